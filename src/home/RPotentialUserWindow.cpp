/*
 * Gives the potential-user windows their common shell: dragging by the title strip, a frameless
 * shape with a shadow, and one named frame for the content. A subclass calls addFrame() first,
 * then decorate() on the result.
 */
#include "home/RPotentialUserWindow.h"

#include "widgets/RWindowDrag.h"
#include "widgets/WidgetResources.h"
#include "widgets/WindowPolicy.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMouseEvent>

RPotentialUserWindow::RPotentialUserWindow(QWidget* parent)
    : QWidget(parent)
{
    (new RWindowDrag(this, [](const QMouseEvent& press) {
        return press.pos().y() > 0 && press.pos().y() < kTitleHeight;
    }))->setKeepsMouse(true);
    peltra::initWidgetResources();
}

RPotentialUserWindow::~RPotentialUserWindow() = default;

void RPotentialUserWindow::decorate(QWidget* panel, bool ownMinimiseButton)
{
    // setWindowFlags() replaces the earlier flags and hides a window already showing, so decorate
    // before show().
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    if (ownMinimiseButton) {
        // (Its own button minimises it.)
        peltra::minimisedByItself(this);
    }
    peltra::shapeToWhatItDraws(this);
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    panel->setGraphicsEffect(shadow);
}

QFrame* RPotentialUserWindow::addFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    auto* frame = new QFrame(this);
    // Style sheets and findChild() look the frame up by this name.
    frame->setObjectName(QStringLiteral("frame"));
    grid->addWidget(frame, 0, 0);
    return frame;
}
