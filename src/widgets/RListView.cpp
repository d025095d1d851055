/*
 * Emits its signals before handing the event to QListView, so directly connected slots run before
 * the view itself reacts to it.
 */
#include "widgets/RListView.h"

RListView::RListView(QWidget* parent)
    : QListView(parent)
{ }

RListView::~RListView() = default;

void RListView::focusOutEvent(QFocusEvent* event)
{
    emit sigHidePopup();
    QListView::focusOutEvent(event);
}

void RListView::mousePressEvent(QMouseEvent* event)
{
    emit sigMousePress();
    QListView::mousePressEvent(event);
}

void RListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
}
