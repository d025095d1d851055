/*
 * Fills a frame with one empty label that paints half-transparent black, while the frame itself
 * stays transparent. A layout without margins lets the label follow the frame's size.
 */
#include "widgets/RMonLayer.h"
#include "widgets/WindowPolicy.h"

#include "widgets/OuterFrame.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

RMonLayer::RMonLayer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMonLayer"));
    setWindowTitle(QStringLiteral("RMonLayer"));
    resize(265, 380);
    QFrame* frame = addOuterFrame(this);
    frame->setStyleSheet(QStringLiteral("#frame {\n\tborder-radius: 4px;\n\tbackground-color: transparent;\n}"));
    auto* verticalLayout2 = new QVBoxLayout(frame);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label_monlayer"));
    // The dark colour comes only from here, so the opacity of the cover is set in this one place.
    label->setStyleSheet(QStringLiteral("\n\tborder-radius: 4px;\n\tbackground-color: rgba(0, 0, 0, 50%);"));
    verticalLayout2->addWidget(label);

    peltra::shapeToWhatItDraws(this);
}

RMonLayer::~RMonLayer() = default;
