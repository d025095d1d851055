/*
 * Leaves all dragging to one RWindowDrag, set up once in the constructor.
 */
#include "widgets/MoveWidget.h"

#include "widgets/RWindowDrag.h"

MoveWidget::MoveWidget(QWidget* parent)
    : QWidget(parent)
    , m_drag(new RWindowDrag(this))
{
    m_drag->setLeftButtonOnly(true);
    m_drag->setKeptInsideParent(true);
}

MoveWidget::~MoveWidget() = default;
