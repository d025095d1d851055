// The phone binding dialog ("实名认证"): binds a mobile number with an SMS
// code. Actions reserved for users with a bound phone ask checkPhoneBound first.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class LabelToast;
class QLabel;
class QLineEdit;
class QPushButton;

class rCertificationWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;

    // The one dialog, made hidden on the first call.
    static rCertificationWidget* getInstance();
    // False, after opening the dialog, when the configuration entry `define`
    // holds "0" and no phone is bound; true (the action may go on) otherwise.
    static bool checkPhoneBound(int define);

    explicit rCertificationWidget(QWidget* parent = nullptr);
    ~rCertificationWidget() override;

    void showWindow();
    void resetPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

protected slots:
    void sltpTimerOut();
    void sltGetCaptcha();
    void sltBindPhone();
    void sltStartTimer();

private:
    void onPhoneChanged(const QString& text);

    struct Ui
    {
        QLabel* label_top = nullptr;
        QPushButton* pushButton_close = nullptr;
        QLabel* label_text = nullptr;
        QLineEdit* lineEdit_phone = nullptr;
        QLineEdit* lineEdit_number = nullptr;
        QPushButton* pushButton_get = nullptr;
        QPushButton* pushButton_ok = nullptr;
        QWidget* widget_labelToast = nullptr;
        LabelToast* labelToast = nullptr;
    } ui;
    QTimer m_countdownTimer;
    int m_countdown = kCountdownSeconds;
    QTimer m_closeTimer;
};
