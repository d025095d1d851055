// The server's confirm toast: a title, a message and two buttons whose answer
// goes back to the server; confirming the password prompt (type 1) opens the
// password change, or the phone binding when no phone is bound.
#pragma once

#include "app/security/stConfirmWindowInfo.h"

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class rPassWordToast : public QWidget
{
    Q_OBJECT
public:
    explicit rPassWordToast(QWidget* parent = nullptr);
    ~rPassWordToast() override;

    // Called once before the toast is shown: keeps the content, adds the two
    // buttons and fills the labels.
    void addButtons(stConfirmWindowInfo info);

private slots:
    void sltEnterChangePassWord();
    void sltCancel();
    void sltOk();

private:
    void answer(bool ok);

    struct Ui
    {
        QLabel* label_title = nullptr;
        QPushButton* pushButton_close = nullptr;
        QLabel* label_content = nullptr;
        QWidget* widget_pushButton = nullptr;
        QHBoxLayout* horizontalLayout_button = nullptr;
    } ui;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
    stConfirmWindowInfo m_info;
};
