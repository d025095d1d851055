// The account safe-mode popup: the server's notice, then the unlock by an SMS
// code sent to the bound phone, then the success page.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class rSafeModePopup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;

    explicit rSafeModePopup(QWidget* parent = nullptr);
    ~rSafeModePopup() override;

    // kind 1: notice page, 2: unlock page, 3: success page; other kinds keep
    // the page. The notice text becomes text, or the default when empty.
    void showPage(int kind, const QString& text);
    void showSettlePage();

private slots:
    void sltReGetVerificationCode();
    void sltUnlockSafeMode();
    void sltSwitchSafeUI();
    void sltToastHide();
    void sltCodeSendCountdown();

private:
    void requestCode(const QString& phone);
    void showError(const QString& text);

    struct Ui
    {
        QStackedWidget* stackedWidget = nullptr;
        QWidget* page_safe = nullptr;
        QWidget* page_safeSettle = nullptr;
        QWidget* page_succeed = nullptr;
        QLabel* label_safeContent = nullptr;
        QLabel* label_phone = nullptr;
        QLineEdit* lineEdit_code = nullptr;
        QPushButton* pushButton_getCode = nullptr;
        QPushButton* pushButton_relieveSafe = nullptr;
        QLabel* label_error = nullptr;
        QLabel* label_codeSended = nullptr;
    } ui;
    QTimer m_errorTimer;
    QTimer m_countdownTimer;
    int m_countdown = kCountdownSeconds;
};
