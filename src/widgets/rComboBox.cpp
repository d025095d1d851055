/*
 * Emits each signal before passing the call to QComboBox, so a slot directly connected to sigPopup
 * can still change the items the popup will show.
 */
#include "widgets/rComboBox.h"

rComboBox::rComboBox(QWidget* parent)
    : QComboBox(parent)
{ }

rComboBox::~rComboBox() = default;

void rComboBox::showPopup()
{
    emit sigPopup();
    QComboBox::showPopup();
}

void rComboBox::hidePopup()
{
    emit sigHidePopup();
    QComboBox::hidePopup();
}

void rComboBox::enterEvent(QEvent* event)
{
    emit sigMouseEnter();
    QComboBox::enterEvent(event);
}

void rComboBox::leaveEvent(QEvent* event)
{
    emit sigMouseLeave();
    QComboBox::leaveEvent(event);
}
