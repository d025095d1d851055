// The change-password dialog: the anchor proves the bound phone with an SMS
// code, then sets a new password that passes the password rules, with a
// strength meter under the first password box.
#pragma once

#include "widgets/LabelToastAuto.h"
#include "widgets/RMonLayer.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class rChangePassWord : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;
    enum class Strength { Weak, Medium, Strong };

    // The one dialog, made hidden on the first call.
    static rChangePassWord* getInstance();

    explicit rChangePassWord(QWidget* parent = nullptr);
    ~rChangePassWord() override;

    void showWindow();
    void resetWindow();
    void showToast(const QString& text, int y);
    void startCountdown();
    // The acceptance rules; shows the toast of the first rule that fails.
    bool checkPassword(const QString& password);

    // The first rule a password breaks, as its toast text; empty when it passes.
    static QString passwordRuleFailure(const QString& password);
    static Strength strengthOf(const QString& password);
    // The upper-case hexadecimal MD5 of the UTF-8 bytes: the form the server takes.
    static QString passwordDigest(const QString& password);

protected slots:
    void sltEnterGetCaptchaWidget();
    void sltEnterChangePwdWidget();
    void sltChangePwd();
    void sltpTimerOut();
    void sltGetCaptcha();
    void sltOnPwdChanged();

private:
    void buildForm();

    struct Ui
    {
        QPushButton* pushButton_close = nullptr;
        QLabel* label_step[4] = {};
        QLabel* label_line[3] = {};
        QStackedWidget* stackedWidget = nullptr;
        QWidget* page_get = nullptr;
        QWidget* page_set = nullptr;
        QWidget* page_change = nullptr;
        QLabel* label_phone = nullptr;
        QPushButton* pushButton_get = nullptr;
        QLabel* label_setPhone = nullptr;
        QPushButton* pushButton_getY = nullptr;
        QLineEdit* lineEdit_number = nullptr;
        QPushButton* pushButton_set = nullptr;
        QLineEdit* lineEdit_pwdOne = nullptr;
        QLineEdit* lineEdit_pwdTwo = nullptr;
        QPushButton* pushButton_ok = nullptr;
        QPushButton* pushButton_one = nullptr;
        QPushButton* pushButton_two = nullptr;
        QLabel* label_tipText = nullptr;
        QWidget* widget_safety = nullptr;
        QLabel* label_bar = nullptr;
        QLabel* label_intensityText = nullptr;
        QLabel* label_warnText = nullptr;
    } ui;
    LabelToastAuto m_toast;
    QString m_phoneNumber;
    QString m_msgCode;
    QTimer m_countdownTimer;
    int m_countdown = kCountdownSeconds;
    RMonLayer m_monLayer;
};
