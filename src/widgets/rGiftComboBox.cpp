#include "widgets/rGiftComboBox.h"

#include <QFrame>

rGiftComboBox::rGiftComboBox(QWidget* parent)
    : QComboBox(parent)
{ }

rGiftComboBox::~rGiftComboBox() = default;

void rGiftComboBox::showPopup()
{
    emit sigPopup();
    QComboBox::showPopup();
    // The popup container drops 4 px below where the combo box put it.
    if (auto* container = findChild<QFrame*>()) {
        container->move(container->x(), container->y() + 4);
    }
}

void rGiftComboBox::hidePopup()
{
    emit sigHidePopup();
    QComboBox::hidePopup();
}
