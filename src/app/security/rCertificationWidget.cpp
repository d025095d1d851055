/*
 * Asks for a mobile number and an SMS code and binds the number to the account. A usable phone
 * text enables the code button; sltGetCaptcha requests the code, and its success goes out through
 * the signal hub and comes back to sltStartTimer, which runs the resend countdown. A typed code
 * enables the submit button; sltBindPhone sends both values and on success starts m_closeTimer,
 * which closes the dialog. closeEvent puts the form, the countdown and that timer back, so the
 * single instance can be shown again.
 */
#include "app/security/rCertificationWidget.h"

#include "app/security/RSecurityTimes.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/LabelToast.h"
#include "widgets/Present.h"
#include "widgets/rSignalsMgr.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Serves as toast text and also as a marker written into the phone box. onPhoneChanged and
// eventFilter compare the box with it, so it must not pass for a number the user typed.
const QString kPhonePrompt = QStringLiteral("请先输入手机号");
// Set on the phone box itself, these two override only the colour and border; font, padding and
// background still come from kFrameStyle.
const QString kNormalPhoneStyle = QStringLiteral("color:rgb(255,255,255);border:1px solid rgba(221,221,221,1);");
const QString kErrorPhoneStyle = QStringLiteral("color:rgba(255,49,49,1);border:1px solid rgba(255,49,49,1);");
const QString kBadPhone = QStringLiteral("请输入正确的手机号码!");

const char* const kFrameStyle
    = "#frame{background: #1B1A2C;border-radius: 6px;}\n"
      "#label_top{font: 20px \"微软雅黑\";color: white;}\n"
      "#label_text{font: 15px \"微软雅黑\";color: rgba(255,255,255,0.9);}\n"
      "QLineEdit{font: 12px \"微软雅黑\";color: white;padding-left: 16px;background: rgba(255,255,255,0.1);"
      "border-radius: 18px;}\n"
      "#pushButton_close{border-image: url(:/mainpanel/mainpanel/ico_gb.png);}\n"
      "#pushButton_get{font: 12px \"微软雅黑\";color: white;background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
      "y2:0, stop:0 #CC38FF, stop:1 #1693FF);border-radius: 9px;}\n"
      "#pushButton_get:disabled{background: #1693FF;}\n"
      "#pushButton_ok{font: 14px \"微软雅黑\";color: white;background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
      "y2:0, stop:0 #CC38FF, stop:1 #1693FF);border-radius: 18px;}\n"
      "#pushButton_ok:disabled{background: #1693FF;}\n"
      "#labelToast{font-size: 12px;color: white;padding-left: 20px;padding-right: 20px;"
      "background: rgba(0,0,0,0.8);border-radius: 6px;}";

} // namespace

rCertificationWidget* rCertificationWidget::getInstance()
{
    static QPointer<rCertificationWidget> instance;
    return instanceUntilQuit(instance, [] { return new rCertificationWidget(nullptr); });
}

// Answers false only when the setting is "0" and the user has no phone number, and brings up the
// dialog in that case. A binding made afterwards does not change the answer already given, so the
// caller has to ask again.
bool rCertificationWidget::checkPhoneBound(int define)
{
    const RSystemConfigInfo info = RSystemConfigMgr::getInstance()->getInfoByDefine(define);
    if (info.configValue == QLatin1String("0") && !rUserInfoManager::getInstance()->hasPhoneNumber()) {
        rCertificationWidget* dialog = getInstance();
        dialog->showWindow();
        return false;
    }
    return true;
}

rCertificationWidget::rCertificationWidget(QWidget* parent)
    : QWidget(parent)
{
    m_countdown = kCountdownSeconds;
    setObjectName(QStringLiteral("certificationWidget"));
    resize(432, 329);
    setWindowTitle(QStringLiteral("实名认证"));
    // Dragged by the top 62 px of its title band.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame"), QRect(0, 0, 432, 329), QLatin1String(kFrameStyle), {}, true },
            QMargins(), QStringLiteral("gridLayout"));
    shell->dragBy(QRect(0, 0, 432, 62));
    shell->addShadow(5, Qt::black);

    ui.label_top
        = shell->addTitle({ QStringLiteral("label_top"), QRect(0, 0, 432, 72), {}, QStringLiteral("实名认证"), true });
    ui.label_top->setAlignment(Qt::AlignCenter);
    ui.pushButton_close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(400, 10, 22, 22), {}, {}, true });
    ui.label_text = new QLabel(
        QStringLiteral("根据《互联网直播服务管理规定》，共同维护安全、绿色、和谐的网络环境，需要您绑定手机"), frame);
    ui.label_text->setObjectName(QStringLiteral("label_text"));
    ui.label_text->setGeometry(32, 72, 368, 55);
    ui.label_text->setAlignment(Qt::AlignCenter);
    ui.label_text->setWordWrap(true);
    ui.lineEdit_phone = new QLineEdit(frame);
    ui.lineEdit_phone->setObjectName(QStringLiteral("lineEdit_phone"));
    ui.lineEdit_phone->setGeometry(92, 134, 248, 36);
    ui.lineEdit_phone->setPlaceholderText(QStringLiteral("请输入手机号"));
    ui.lineEdit_number = new QLineEdit(frame);
    ui.lineEdit_number->setObjectName(QStringLiteral("lineEdit_number"));
    ui.lineEdit_number->setGeometry(92, 187, 248, 36);
    ui.lineEdit_number->setPlaceholderText(QStringLiteral("请输入验证码"));
    ui.pushButton_get = new QPushButton(QStringLiteral("获取"), frame);
    ui.pushButton_get->setObjectName(QStringLiteral("pushButton_get"));
    // Lies inside the right end of the code box: 280 + 53 = 333, while the box ends at 92 + 248 =
    // 340. Made after the box, the button stacks above it and gets the clicks there.
    ui.pushButton_get->setGeometry(280, 196, 53, 19);
    ui.pushButton_get->setCursor(Qt::PointingHandCursor);
    ui.pushButton_get->setAutoDefault(false);
    ui.pushButton_ok = new QPushButton(QStringLiteral("提交资料"), frame);
    ui.pushButton_ok->setObjectName(QStringLiteral("pushButton_ok"));
    ui.pushButton_ok->setGeometry(92, 247, 248, 36);
    ui.pushButton_ok->setCursor(Qt::PointingHandCursor);
    ui.widget_labelToast = new QWidget(frame);
    ui.widget_labelToast->setObjectName(QStringLiteral("widget_labelToast"));
    ui.widget_labelToast->setGeometry(0, 146, 432, 37);
    ui.widget_labelToast->setFixedSize(432, 37);
    auto* row = new QHBoxLayout(ui.widget_labelToast);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal expanding spacers on both sides keep the toast label in the middle whatever its text
    // length.
    row->addItem(new QSpacerItem(127, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.labelToast = new LabelToast(ui.widget_labelToast);
    ui.labelToast->setObjectName(QStringLiteral("labelToast"));
    ui.labelToast->setEnabled(false);
    ui.labelToast->setAlignment(Qt::AlignCenter);
    ui.labelToast->setWordWrap(false);
    ui.labelToast->clear();
    row->addWidget(ui.labelToast);
    row->addItem(new QSpacerItem(127, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.labelToast->hide();

    ui.lineEdit_number->installEventFilter(this);
    ui.lineEdit_phone->installEventFilter(this);
    // The toast strip spans y 146 to 183 and so overlaps the phone box, which ends at 170. Without
    // this attribute it would take the clicks meant for the box.
    ui.widget_labelToast->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(ui.pushButton_get, &QPushButton::clicked, this, &rCertificationWidget::sltGetCaptcha);
    connect(ui.pushButton_ok, &QPushButton::clicked, this, &rCertificationWidget::sltBindPhone);

    // One validator serves both boxes and lets only digits be typed. Whether the number is a valid
    // mobile number is tested when a button is clicked.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this);
    ui.lineEdit_phone->setValidator(digits);
    ui.lineEdit_number->setValidator(digits);
    // The limit also applies to setText: the 7 characters of kPhonePrompt fit. A prompt longer
    // than 11 would be cut and no longer match the comparisons.
    ui.lineEdit_phone->setMaxLength(11);
    ui.lineEdit_number->setMaxLength(4);
    ui.lineEdit_phone->setContextMenuPolicy(Qt::NoContextMenu);
    ui.lineEdit_number->setContextMenuPolicy(Qt::NoContextMenu);
    // Keeps input-method composition out of the code box.
    ui.lineEdit_number->setAttribute(Qt::WA_InputMethodEnabled, false);

    connect(ui.lineEdit_phone, &QLineEdit::textChanged, this, &rCertificationWidget::onPhoneChanged);
    // Any non-empty code enables the button; its length is not tested here.
    connect(ui.lineEdit_number, &QLineEdit::textChanged, this,
        [this](const QString& code) { ui.pushButton_ok->setEnabled(!code.isEmpty()); });

    // Qt's default coarse timers may be off by about five percent, which would show in a countdown
    // of seconds.
    m_countdownTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_countdownTimer, &QTimer::timeout, this, &rCertificationWidget::sltpTimerOut);
    // The countdown starts on the hub's signal, so it runs no matter which sender emitted it.
    connect(
        rSignalsMgr::getInstance(), &rSignalsMgr::sigStartGetCaptchaTimer, this, &rCertificationWidget::sltStartTimer);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);

    // Last, when the widgets and the connections it relies on exist.
    resetPage();
}

rCertificationWidget::~rCertificationWidget() = default;

void rCertificationWidget::showWindow()
{
    // An open dialog is only brought forward, so what the user has typed is kept.
    if (isVisible()) {
        peltra::present(this);
        return;
    }
    // Needed although closeEvent resets too: when closeEvent stops a running countdown it leaves
    // pushButton_get enabled, and this disables it again.
    resetPage();
    peltra::present(this);
}

// Returns the boxes, toast and buttons to the empty state. The countdown is left alone; closeEvent
// handles it.
void rCertificationWidget::resetPage()
{
    ui.lineEdit_number->clear();
    ui.lineEdit_phone->clear();
    ui.lineEdit_phone->setStyleSheet(kNormalPhoneStyle);
    ui.labelToast->close();
    // Set explicitly, because clearing a box that is already empty emits no textChanged and the
    // handlers would not run.
    ui.pushButton_get->setEnabled(false);
    ui.pushButton_ok->setEnabled(false);
}

// Keeps the code box in step with the phone box: without a phone text, or with the prompt standing
// in it, the code box is emptied and read-only. Even "138" counts as usable here.
void rCertificationWidget::onPhoneChanged(const QString& text)
{
    const bool usable = !text.isEmpty() && text != kPhonePrompt;
    ui.pushButton_get->setEnabled(usable);
    ui.lineEdit_number->setReadOnly(!usable);
    if (!usable && !ui.lineEdit_number->text().isEmpty()) {
        ui.lineEdit_number->clear();
    }
}

bool rCertificationWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui.lineEdit_number) {
            // An empty phone box turns a click on the code box into a reminder. Writing the prompt
            // triggers onPhoneChanged, which sees the marker and keeps the code button disabled.
            // On the next click the box is no longer empty, so the toast is not repeated.
            if (ui.lineEdit_phone->text().isEmpty()) {
                ui.labelToast->showText(kPhonePrompt);
                ui.lineEdit_number->setReadOnly(true);
                ui.lineEdit_phone->setStyleSheet(kErrorPhoneStyle);
                // setText does not pass the validator: the prompt stands in the box.
                ui.lineEdit_phone->setText(kPhonePrompt);
            }
            // The press is consumed, so the box does not move its cursor to the clicked point.
            return true;
        }
        if (watched == ui.lineEdit_phone) {
            // Only the prompt is removed; a number the user typed stays. Clearing runs
            // onPhoneChanged again, with empty text, so the code box remains read-only until a
            // digit is entered.
            if (ui.lineEdit_phone->text() == kPhonePrompt) {
                ui.lineEdit_phone->clear();
                ui.lineEdit_phone->setStyleSheet(kNormalPhoneStyle);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void rCertificationWidget::sltGetCaptcha()
{
    const QString phone = ui.lineEdit_phone->text();
    if (!rrUtility::IsValidPhoneNumber(phone)) {
        ui.labelToast->showText(kBadPhone);
        return;
    }
    // Stays disabled after a successful request, until sltpTimerOut ends the countdown. Only a
    // failure enables it again at once, so the user can retry.
    ui.pushButton_get->setEnabled(false);
    QPointer<rCertificationWidget> self(this);
    RLiveMgr::getInstance()
        ->sendGetMsgCode(phone, 5)
        .then([] { emit rSignalsMgr::getInstance()->sigStartGetCaptchaTimer(); })
        .fail([self](const RRPromiseError& error) {
            // The reply may come after the dialog has been destroyed, so the guard is tested
            // before any member is touched.
            if (self) {
                self->ui.labelToast->showText(error.getText());
                self->ui.pushButton_get->setEnabled(true);
            }
        });
}

void rCertificationWidget::sltStartTimer()
{
    // A further signal during a countdown is ignored; otherwise the direct call below would take
    // off an extra second.
    if (m_countdownTimer.isActive()) {
        return;
    }
    m_countdownTimer.start(RSecurityTimes::tickMs);
    // Called at once, so that the button shows a number without waiting for the first tick.
    sltpTimerOut();
}

void rCertificationWidget::sltpTimerOut()
{
    // If kCountdownSeconds were 3, the direct call would show 2s, the next two ticks 1s and 0s,
    // and the third tick would reach -1 and reset, three full ticks in all. The text "-1s" is
    // replaced within the same call and is not painted.
    --m_countdown;
    ui.pushButton_get->setText(QStringLiteral("%1s").arg(m_countdown));
    if (m_countdown < 0) {
        m_countdownTimer.stop();
        // Refilled here for the next run, because sltStartTimer does not set it.
        m_countdown = kCountdownSeconds;
        ui.pushButton_get->setText(QStringLiteral("获取"));
        ui.pushButton_get->setEnabled(true);
    }
}

// The phone is checked again, since it can have been edited after the code was requested. The code
// is not empty when this runs from a click, as the button is disabled then.
void rCertificationWidget::sltBindPhone()
{
    const QString phone = ui.lineEdit_phone->text();
    if (!rrUtility::IsValidPhoneNumber(phone)) {
        ui.labelToast->showText(kBadPhone);
        return;
    }
    const QString code = ui.lineEdit_number->text();
    ui.pushButton_ok->setEnabled(false);
    QPointer<rCertificationWidget> self(this);
    RLiveMgr::getInstance()
        ->bindMobile(phone, code)
        .then([self] {
            if (self) {
                self->ui.labelToast->showText(QStringLiteral("绑定成功"));
                // A short delay, 500 ms by default, lets the success text be read before the
                // dialog closes.
                self->m_closeTimer.start(RSecurityTimes::bindCloseMs);
            }
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                self->ui.labelToast->showText(error.getText());
            }
        })
        .finally([self] {
            if (self) {
                // Runs after both outcomes; after a failure the user can submit again.
                self->ui.pushButton_ok->setEnabled(true);
            }
        });
}

void rCertificationWidget::closeEvent(QCloseEvent* event)
{
    resetPage();
    // Stops a running countdown and refills it, so a reopened dialog starts with the plain button
    // text and a full count.
    if (m_countdownTimer.isActive()) {
        m_countdown = kCountdownSeconds;
        ui.pushButton_get->setText(QStringLiteral("获取"));
        ui.pushButton_get->setEnabled(true);
        m_countdownTimer.stop();
    }
    if (m_closeTimer.isActive()) {
        // When the user closes the dialog before the timer fires, a timer still running would
        // close it again if it were reopened within that delay.
        m_closeTimer.stop();
    }
    QWidget::closeEvent(event);
}
