/*
 * Leads a user out of account safe mode over three stacked pages: a notice, an unlock form and a
 * success message. showPage picks the page from outside, and the notice's settle button also opens
 * the form. Opening the form requests an SMS code at once and starts the countdown that keeps the
 * resend button disabled; sltUnlockSafeMode then sends the typed code and turns to the success
 * page when the server accepts it. The timer slot and the SMS reply share m_countdown to decide
 * how long the "code sent" label may show.
 */
#include "app/security/rSafeModePopup.h"

#include "app/security/RSecurityTimes.h"
#include "app/startup/RNetworkCode.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RSecretMask.h"
#include "service/requests/UserCmd.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const QString kDefaultText = QStringLiteral("您的账号现在处于安全模式中，不能进行任何消费等敏感操作");
// These constants are initialised in the order of their definition, so kFont must stay above the
// styles that append it; moved below them, it would be read before it is constructed.
const QString kFont = QStringLiteral("font-family: \"微软雅黑\";");
const QString kTitleStyle = QStringLiteral("font-weight: 600;color: #5D3EFF;font-size: 16px;") + kFont;
const QString kGradientStyle
    = QStringLiteral(
          "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #CC38FF, stop:1 #1693FF);"
          "border: 1px solid rgba(151,151,151,0.2);border-radius: 14px;color: #FFFFFF;font-size: 12px;")
    + kFont;
const QString kToastStyle = QStringLiteral("background: rgba(0, 0, 0, 0.6);font-size: 12px;") + kFont
    + QStringLiteral("color: rgba(255, 255, 255, 1);border-radius: 12px;");
const QString kContentStyle
    = QStringLiteral("font-size: 12px;") + kFont + QStringLiteral("color: rgba(255, 255, 255, 1);");
const QString kSettleTextStyle = QStringLiteral("font-weight: 400;color: #FFFFFF;font-size: 12px;") + kFont;
const QString kCloseStyle = QStringLiteral("border-image: url(:/Activity/Activity/safePopupClose.png);");

// Places the label by fixed coordinates within its parent. The pages have no layouts, so a longer
// text does not push its neighbours aside; it has to fit the given rectangle or wrap inside it.
QLabel* popupLabel(
    QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QString& style, bool centred)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    if (centred) {
        l->setAlignment(Qt::AlignCenter);
    }
    return l;
}

// Connects nothing; the constructor wires up each button it gets back.
QPushButton* popupButton(
    QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QString& style)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setStyleSheet(style);
    return b;
}

// The height depends on the page: 180 for the notice and the success message, 226 for the unlock
// form, which fills the whole popup. On the shorter pages the lower 46 px have no panel. The style
// rule names the panel, so its background does not spread to the children.
QWidget* panel(QWidget* page, const char* name, int height)
{
    auto* p = new QWidget(page);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(0, 0, 264, height);
    p->setStyleSheet(QStringLiteral("#%1{background: #1B1A2C;border-radius: 6px;}").arg(QLatin1String(name)));
    return p;
}

} // namespace

// Builds all three pages once and leaves the notice showing. No request goes out from here, so a
// popup can be made without sending an SMS; the first code is requested when the unlock page is
// opened.
rSafeModePopup::rSafeModePopup(QWidget* parent)
    : QWidget(parent)
{
    // Dragged from anywhere.
    auto* shell = new FramelessShell(this, windowFlags() | Qt::Dialog, FramelessShell::Translucent);
    shell->dragBy(this);
    setObjectName(QStringLiteral("rSafeModePopup"));
    resize(264, 226);
    setWindowTitle(QStringLiteral("rSafeModePopup"));
    QWidget* widget
        = shell->addFrame({ QStringLiteral("widget") }, QMargins(), QString(), FramelessShell::Panel::Widget);
    ui.stackedWidget = new QStackedWidget(widget);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui.stackedWidget->setGeometry(0, 0, 264, 226);
    // The pages are made without a parent; addWidget hands each one to the stack, which then owns
    // and deletes it.
    ui.page_safe = new QWidget();
    ui.page_safe->setObjectName(QStringLiteral("page_safe"));
    ui.page_safeSettle = new QWidget();
    ui.page_safeSettle->setObjectName(QStringLiteral("page_safeSettle"));
    ui.page_succeed = new QWidget();
    ui.page_succeed->setObjectName(QStringLiteral("page_succeed"));
    ui.stackedWidget->addWidget(ui.page_safe);
    ui.stackedWidget->addWidget(ui.page_safeSettle);
    ui.stackedWidget->addWidget(ui.page_succeed);

    // Notice page.
    QWidget* safe = panel(ui.page_safe, "widget_safePopup", 180);
    popupLabel(safe, "label_SafeTitle", QRect(74, 10, 120, 18), QStringLiteral("温馨提示"), kTitleStyle, true);
    // Without a cursor of its own the button shows its parent's, like the close buttons that
    // popupButton makes for the other pages.
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(238, 12, 14, 14), kCloseStyle }, safe)
        ->unsetCursor();
    ui.label_safeContent
        = popupLabel(safe, "label_safeContent", QRect(24, 64, 216, 34), kDefaultText, kContentStyle, true);
    ui.label_safeContent->setWordWrap(true);
    // The two buttons sit symmetrically in the 264 px width: 38 px from the left edge to this one,
    // 264 - (142 + 84) = 38 px from the other to the right edge, and 20 px between them.
    QPushButton* cancel = popupButton(safe, "pushButton_canel", QRect(38, 130, 84, 28), QStringLiteral("取消"),
        QStringLiteral("#pushButton_canel{border: 1px solid #5D3EFF;color: #FFFFFF;"
                       "border-radius: 14px;font-size: 12px;")
            + kFont + QStringLiteral("}"));
    QPushButton* settle = popupButton(safe, "pushButton_settle", QRect(142, 130, 84, 28), QStringLiteral("去解决"),
        QStringLiteral("#pushButton_settle{%1}").arg(kGradientStyle));

    // Unlock page.
    QWidget* settlePanel = panel(ui.page_safeSettle, "widget_safeSettle", 226);
    popupLabel(settlePanel, "label_settleTitle", QRect(80, 20, 104, 18), QStringLiteral("安全解锁"), kTitleStyle, true);
    QPushButton* settleClose
        = popupButton(settlePanel, "pushButton_SettleClose", QRect(238, 12, 14, 14), QString(), kCloseStyle);
    popupLabel(settlePanel, "label_settleContent", QRect(24, 56, 216, 34),
        QStringLiteral("为了确保是本人提交，系统需要验证账号的安全性"), kSettleTextStyle, false)
        ->setWordWrap(true);
    popupLabel(settlePanel, "label", QRect(24, 96, 84, 16), QStringLiteral("已发送验证码至"), kSettleTextStyle, false);
    ui.label_phone = popupLabel(settlePanel, "label_phone", QRect(112, 96, 240, 16), QStringLiteral("13800000000"),
        QStringLiteral("font-weight: bold;color: #FFFFFF;font-size: 12px;") + kFont, false);
    auto* codeBox = new QWidget(settlePanel);
    codeBox->setObjectName(QStringLiteral("widget_verificationCode"));
    codeBox->setGeometry(24, 122, 216, 36);
    codeBox->setStyleSheet(
        QStringLiteral("#widget_verificationCode{background: rgba(255, 255, 255, 0.1);border-radius: 18px;}"));
    ui.lineEdit_code = new QLineEdit(codeBox);
    ui.lineEdit_code->setObjectName(QStringLiteral("lineEdit_code"));
    ui.lineEdit_code->setGeometry(16, 8, 90, 20);
    ui.lineEdit_code->setStyleSheet(QStringLiteral("#lineEdit_code{background: rgba(255, 255, 255, 0);border:none;"
                                                   "font-size: 12px;")
        + kFont + QStringLiteral("color: rgba(255, 255, 255, 1);}"));
    const QString getCodeStyle = QStringLiteral("font-size: 12px;") + kFont
        + QStringLiteral("color: #FFFFFF;background: #5D3EFF;border-radius: 10px;");
    ui.pushButton_getCode
        = popupButton(codeBox, "pushButton_getCode", QRect(128, 8, 72, 20), QStringLiteral("重新发送"),
            QStringLiteral("#pushButton_getCode{%1}\n#pushButton_getCode::disabled{%1}").arg(getCodeStyle));
    ui.pushButton_relieveSafe = popupButton(settlePanel, "pushButton_relieveSafe", QRect(24, 176, 216, 28),
        QStringLiteral("解锁安全模式"), QStringLiteral("#pushButton_relieveSafe{%1}").arg(kGradientStyle));
    // The two short-lived labels overlap the code box and are made after it, because later
    // siblings are drawn on top. This one covers y 152 to 176, while the box reaches down to 122 +
    // 36 = 158.
    ui.label_error = popupLabel(
        settlePanel, "label_error", QRect(24, 152, 92, 24), QStringLiteral("验证码有误"), kToastStyle, true);
    ui.label_codeSended = popupLabel(
        settlePanel, "label_codeSended", QRect(80, 100, 92, 24), QStringLiteral("验证码已发送"), kToastStyle, true);
    ui.label_codeSended->hide(); // until a code was requested and the server accepted

    // Success page.
    QWidget* succeed = panel(ui.page_succeed, "widget_succeed", 180);
    popupLabel(succeed, "label_succeedTitle", QRect(106, 20, 52, 16), QStringLiteral("提示"), kTitleStyle, true);
    popupLabel(succeed, "label_succeedContent", QRect(24, 64, 216, 34), QStringLiteral("安全模式解锁成功"),
        kContentStyle, true);
    QPushButton* succeedClose
        = popupButton(succeed, "pushButton_succeedClose", QRect(238, 12, 14, 14), QString(), kCloseStyle);
    QPushButton* succeedOk
        = popupButton(succeed, "pushButton_succeedOk", QRect(90, 130, 84, 28), QStringLiteral("确定"), kGradientStyle);
    ui.stackedWidget->setCurrentWidget(ui.page_safeSettle);

    for (QPushButton* closer : { settleClose, succeedClose, succeedOk, cancel }) {
        connect(closer, &QPushButton::clicked, this, &QWidget::close);
    }
    connect(ui.pushButton_getCode, &QPushButton::clicked, this, &rSafeModePopup::sltReGetVerificationCode);
    connect(ui.pushButton_relieveSafe, &QPushButton::clicked, this, &rSafeModePopup::sltUnlockSafeMode);
    connect(settle, &QPushButton::clicked, this, &rSafeModePopup::sltSwitchSafeUI);
    connect(&m_errorTimer, &QTimer::timeout, this, &rSafeModePopup::sltToastHide);
    connect(&m_countdownTimer, &QTimer::timeout, this, &rSafeModePopup::sltCodeSendCountdown);

    ui.stackedWidget->setCurrentWidget(ui.page_safe);
    ui.label_safeContent->setText(kDefaultText);
    ui.label_error->hide();
}

rSafeModePopup::~rSafeModePopup() = default;

// Kind 2 goes through showSettlePage and so requests a new code on each call, provided the phone
// number is long enough; kinds 1 and 3 only switch the page. The text goes to the notice label
// whatever the kind is, so an empty text with kind 3 also puts the notice back to its default.
void rSafeModePopup::showPage(int kind, const QString& text)
{
    if (kind == 1) {
        ui.stackedWidget->setCurrentWidget(ui.page_safe);
    } else if (kind == 2) {
        showSettlePage();
    } else if (kind == 3) {
        ui.stackedWidget->setCurrentWidget(ui.page_succeed);
    }
    ui.label_safeContent->setText(text.isEmpty() ? kDefaultText : text);
}

void rSafeModePopup::showSettlePage()
{
    ui.stackedWidget->setCurrentWidget(ui.page_safeSettle);
    ui.label_error->hide();
    const QString phone = rUserInfoManager::getInstance()->getPhoneNumber();
    // A number of fewer than 11 characters, an empty one included, ends here: the page is shown,
    // but no code is requested and no countdown starts.
    if (phone.size() < 11) {
        qInfo() << "无效手机号" << phone;
        return;
    }
    // Only the masked form is shown, while the request below needs the full number.
    ui.label_phone->setText(maskPhoneNumber(phone));
    requestCode(phone);
}

// Starts the countdown without waiting for the reply, so the resend button is locked as soon as
// the request is made. A new call sets the count back to 60, and start() on a running timer
// restarts it, so two calls do not leave two countdowns running.
void rSafeModePopup::requestCode(const QString& phone)
{
    // "Code sent" shows once the server has accepted to send one, for what is
    // left of its four seconds; a refusal or a lost request shows nothing.
    ui.label_codeSended->hide();
    QPointer<rSafeModePopup> self(this);
    // The handler reads m_countdown as it stands when the reply arrives: a reply at 58 shows the
    // label, one at 56 comes too late. The tick that reaches 56 hides it, so the label can show
    // during the counts 60, 59, 58 and 57.
    UserCmd_sendUnlockSafeModeSms(phone).then([self](const RRServerResponse& response) {
        if (self && RNetworkCode::getInstance()->isSuccess(response.code) && self->m_countdown >= 57) {
            self->ui.label_codeSended->show();
        }
    });
    ui.pushButton_getCode->setText(QStringLiteral("%1S").arg(kCountdownSeconds));
    ui.pushButton_getCode->setEnabled(false);
    m_countdown = kCountdownSeconds;
    m_countdownTimer.start(RSecurityTimes::tickMs);
}

void rSafeModePopup::sltSwitchSafeUI()
{
    showSettlePage();
}

// With a number, the whole cycle of request and countdown starts again. Without one, nothing can
// be sent, so the countdown ends and the button is free for another try.
void rSafeModePopup::sltReGetVerificationCode()
{
    const QString phone = rUserInfoManager::getInstance()->getPhoneNumber();
    if (!phone.isEmpty()) {
        requestCode(phone);
        return;
    }
    ui.label_codeSended->hide();
    ui.pushButton_getCode->setText(QStringLiteral("重新发送"));
    ui.pushButton_getCode->setEnabled(true);
    m_countdownTimer.stop();
}

// From 60, the first tick shows 59S and the sixtieth 0S. The sixty-first brings the count to -1,
// which stops the timer, frees the button and sets the count to 0. Resting at 0 also keeps a very
// late reply from showing the "code sent" label, since 0 is below 57.
void rSafeModePopup::sltCodeSendCountdown()
{
    --m_countdown;
    if (m_countdown < 57 && ui.label_codeSended->isVisible()) {
        ui.label_codeSended->hide();
    }
    if (m_countdown < 0) {
        m_countdown = 0;
        m_countdownTimer.stop();
        ui.pushButton_getCode->setText(QStringLiteral("重新发送"));
        ui.pushButton_getCode->setEnabled(true);
        return;
    }
    ui.pushButton_getCode->setText(QStringLiteral("%1S").arg(m_countdown));
}

// start() on a running timer begins the wait anew, so a second error gets its full time on screen.
// The timer repeats by default, which is why sltToastHide stops it.
void rSafeModePopup::showError(const QString& text)
{
    ui.label_error->setText(text);
    ui.label_error->show();
    m_errorTimer.start(RSecurityTimes::toastMs);
}

// An empty code is answered here without a request. The page changes only in the reply handler, so
// a refused code leaves the form and the typed text in place for another try.
void rSafeModePopup::sltUnlockSafeMode()
{
    const QString code = ui.lineEdit_code->text();
    if (code.isEmpty()) {
        showError(QStringLiteral("验证码为空"));
        return;
    }
    const QString phone = rUserInfoManager::getInstance()->getPhoneNumber();
    QPointer<rSafeModePopup> self(this);
    UserCmd_unlockSafeMode(phone, code).then([self](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (!RNetworkCode::getInstance()->isSuccess(response.code)) {
            if (response.code == 1006 || response.code == 1007) {
                self->showError(QStringLiteral("验证码有误"));
            }
            // Leaves the handler, so the success page below is reached only when the server has
            // accepted the code.
            throw RRPromiseError(response.errorText, response.code);
        }
        self->ui.stackedWidget->setCurrentWidget(self->ui.page_succeed);
        self->ui.label_safeContent->setText(kDefaultText);
    });
}

void rSafeModePopup::sltToastHide()
{
    m_errorTimer.stop();
    ui.label_error->hide();
}
