// Lifts the chat restriction with a code sent by SMS to a mobile number, with a
// 60-second resend countdown on the code button.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class RToast;

class RCheckMsgWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;

    explicit RCheckMsgWidget(QWidget* parent = nullptr);
    ~RCheckMsgWidget() override;

    // Empties both boxes, raises the window and shows it; the countdown goes on.
    void showWindow();
    // The input check of both buttons; shows its toast and answers false on bad input.
    bool checkInput(bool checkCode);
    void resetCountdown();
    void handleUnlockSuccess();

signals:
    void sigBack();

private:
    void onBack();
    void onClose();
    void onGetCode();
    void onCheck();
    void onCountdown();
    void onCloseTimer();

    struct Ui
    {
        QWidget* widget_bg = nullptr;
        QPushButton* pushButton_close = nullptr;
        QPushButton* pushButton_back = nullptr;
        QLabel* label_title = nullptr;
        QLineEdit* lineEdit_phone = nullptr;
        QLineEdit* lineEdit_code = nullptr;
        QPushButton* pushButton_code = nullptr;
        QPushButton* pushButton_check = nullptr;
    } ui;
    RToast* m_toast = nullptr;
    QTimer m_closeTimer;
    QTimer m_countdownTimer;
    int m_countdown = kCountdownSeconds;
};
