#pragma once

#include <QComboBox>

// A plain combo box that reports its popup opening and closing and the mouse
// entering and leaving it.
class rComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit rComboBox(QWidget* parent = nullptr);
    ~rComboBox() override;

    void showPopup() override;
    void hidePopup() override;

signals:
    void sigPopup();
    void sigHidePopup();
    void sigMouseEnter();
    void sigMouseLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
