/*
 * Installs a margin-free layout on a window and puts one framed child in it; the window must not
 * have a layout yet, since Qt refuses a second one.
 */
#include "widgets/OuterFrame.h"

#include <QFrame>
#include <QVBoxLayout>

QFrame* addOuterFrame(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    return frame;
}
