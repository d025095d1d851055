// A combo box that announces its popup opening and closing.
#pragma once

#include <QComboBox>

class rGiftComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit rGiftComboBox(QWidget* parent = nullptr);
    ~rGiftComboBox() override;

    void showPopup() override;
    void hidePopup() override;

signals:
    void sigPopup();
    void sigHidePopup();
};
