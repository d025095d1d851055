/*
 * Makes a strip the grip for dragging another widget; setFollowWidget replaces the drag object in
 * m_drag, a null widget only ends the old drag, and the destructor deletes what is left.
 */
#include "widgets/RTitleFollower.h"

#include "widgets/RWindowDrag.h"
#include "widgets/StyledBackground.h"

RTitleFollower::RTitleFollower(QWidget* parent)
    : QWidget(parent)
{ }

RTitleFollower::~RTitleFollower()
{
    delete m_drag.data();
}

void RTitleFollower::setFollowWidget(QWidget* widget)
{
    if (widget == m_followWidget) {
        return;
    }
    delete m_drag.data();
    m_followWidget = widget;
    if (!widget) {
        return;
    }
    m_drag = RWindowDrag::byGrip(widget, this);
}

void RTitleFollower::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
