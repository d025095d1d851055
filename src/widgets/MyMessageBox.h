// The client's one message box: a frameless, translucent, always-on-top card
// with a close button, a centred message and a row of buttons.
#pragma once

#include "widgets/MessageBoxBase.h"
#include "widgets/SecondTicker.h"

#include <QTime>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

// Countdown of the OK button: seconds, start time and the button text (empty:
// keep the button's present text).
struct AcceptBtnTimerInfo
{
    int seconds = 0;
    QTime startTime;
    QString text;
};

class MyMessageBox : public MessageBoxBase
{
    Q_OBJECT
public:
    MyMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& acceptText,
        const QString& rejectText, QDialogButtonBox::StandardButtons buttons,
        QDialogButtonBox::StandardButton defaultButton);
    ~MyMessageBox() override;

    // One OK button. Returns the clicked button, Cancel when closed by the close
    // button or suppressed for safe mode, 0 when nothing was shown and always 0
    // for a box that is not modal.
    static int showMessage(QWidget* parent, const QString& title, const QString& text, bool modal = true,
        const QString& okText = QString());
    // The title of a plain prompt.
    static const QString kTipTitle;
    // showMessage titled kTipTitle, of no window and not waited for.
    static void showTip(const QString& text);
    // Modal; the OK button stays disabled for `seconds`.
    static int showMessageEx(
        QWidget* parent, const QString& title, const QString& text, const QString& okText, int seconds);
    // Modal Yes/No question: Yes, No, or Cancel when closed by the close button.
    static int execMessage(QWidget* parent, const QString& title, const QString& text,
        const QString& yesText = QString(), const QString& noText = QString());
    // The text with the customer-service link in place of "[联系客服]".
    static QString formatText(const QString& text);
    // Opens the customer-service chat when the link "联系客服" is clicked. The
    // chat window lives on a higher floor, which registers this at start.
    static void setCustomerServiceOpener(std::function<void()> opener);
    // Opens that chat from elsewhere on a lower floor; false when none is registered.
    static bool openCustomerService();

    void setAcceptBtnTimer(const AcceptBtnTimerInfo& info);
    void setText(const QString& text);
    QString text() const;

private slots:
    void onActTextClicked(QString urlText);
    void sltAcceptBtnTimerTimeout();

private:
    void setupUi();
    static bool isSameActiveBox(const QString& title, const QString& text);
    static int runModal(MyMessageBox& box, QWidget* parent, const QString& originalText);

    QPushButton* m_closeButton = nullptr;
    QLabel* m_label = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;

    int m_countdownSeconds = 0;
    QTime m_countdownStart;
    QString m_acceptText;
    peltra::SecondTick m_acceptTimer;
};
