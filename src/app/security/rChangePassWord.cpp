#include "app/security/rChangePassWord.h"

#include "app/security/RSecurityTimes.h"
#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RSecretMask.h"
#include "service/requests/MyCmd.h"
#include "service/requests/ServiceCmd.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kLit = QStringLiteral("background: #5D3EFF;");
const QString kUnlitCircle = QStringLiteral("background: #FFFFFF;");
const QString kUnlitLine = QStringLiteral("background: rgba(255,255,255,0.2);");
const QString kTipText = QStringLiteral("为保障您的账号安全，请定期更换密码");
constexpr int kRuleToastY = 146;
constexpr int kServerToastY = 176;
constexpr int kMismatchToastY = 202;

const char* const kFormStyle
    = "#frame{background: #1B1A2C;border-radius: 6px;}\n"
      "#label_step1, #label_step2, #label_step3, #label_step4{font: 13px \"微软雅黑\";color: black;"
      "background: white;border-radius: 12px;}\n"
      "#label_line1, #label_line2, #label_line3{background: rgba(255,255,255,0.2);}\n"
      "#label_s1, #label_s2, #label_s3, #label_s4{font: 11px \"微软雅黑\";color: white;}\n"
      "#page_get, #page_set, #page_change{border: none;background: transparent;}\n"
      "#label_phone, #lineEdit_number, #lineEdit_pwdOne, #lineEdit_pwdTwo{font: 12px \"微软雅黑\";color: white;"
      "padding-left: 16px;background: rgba(255,255,255,0.1);border-radius: 18px;}\n"
      "#pushButton_get, #pushButton_set, #pushButton_ok{font: 14px \"微软雅黑\";color: white;"
      "background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #CC38FF, stop:1 #1693FF);"
      "border-radius: 18px;}\n"
      "#pushButton_getY{font: 12px \"微软雅黑\";color: white;background: #5D3EFF;border-radius: 9px;}\n"
      "#label_setPhone{font: 12px \"微软雅黑\";color: white;}\n"
      "#pushButton_close{border-image: url(:/mainpanel/mainpanel/ico_gb.png);}\n"
      "#pushButton_one, #pushButton_two{border-image: url(:/mainpanel/mainpanel/login_ic_eye_closes.png);}\n"
      "#pushButton_one:checked, #pushButton_two:checked{border-image: "
      "url(:/mainpanel/mainpanel/login_ic_eye_open.png);}\n"
      "#label_tipText{color: white;font-size: 10px;}\n"
      "#widget_safety QLabel{font-size: 11px;color: white;}\n"
      "#widget_safetyBar{border: 1px solid rgba(225, 225, 225, 127);border-radius: 7px;}";

const char* const kBarStyle = "border-radius: 5px;background-color: qlineargradient(spread: pad, x1:0, y1:0, x2:1, "
                              "y2:0, stop:0 %1, stop:0.33 %2, stop:0.34 %3, stop:0.66 %4, stop:0.67 %5, stop:1 %6);";
const QString kRed = QStringLiteral("rgba(255, 51, 51, 1)");
const QString kOrange = QStringLiteral("rgba(255, 153, 0, 1)");
const QString kGreen = QStringLiteral("rgba(103, 255, 138, 1)");
const QString kClear = QStringLiteral("rgba(0, 0, 0, 0)");

// Which kinds of ASCII characters a password holds.
struct Kinds
{
    bool lower = false;
    bool upper = false;
    bool digit = false;
};

Kinds kindsOf(const QString& password)
{
    static const QRegularExpression lowerRe(QStringLiteral("[a-z]"));
    static const QRegularExpression upperRe(QStringLiteral("[A-Z]"));
    static const QRegularExpression digitRe(QStringLiteral("[0-9]"));
    return { lowerRe.match(password).hasMatch(), upperRe.match(password).hasMatch(),
        digitRe.match(password).hasMatch() };
}

template <typename W> W* placeNew(QWidget* parent, const char* name, const QRect& geometry, bool fixed = false)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    if (fixed) {
        w->setFixedSize(geometry.size());
    }
    return w;
}

QLabel* textLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& value, bool fixed = false)
{
    auto* label = placeNew<QLabel>(parent, name, geometry, fixed);
    label->setText(value);
    return label;
}

QPushButton* push(QWidget* parent, const char* name, const QRect& geometry, const QString& value, bool fixed = false)
{
    auto* button = placeNew<QPushButton>(parent, name, geometry, fixed);
    button->setText(value);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry, const QString& placeholder)
{
    auto* line = placeNew<QLineEdit>(parent, name, geometry);
    line->setPlaceholderText(placeholder);
    return line;
}

QWidget* page(QStackedWidget* stack, const char* name)
{
    auto* w = new QWidget();
    w->setObjectName(QLatin1String(name));
    stack->addWidget(w);
    return w;
}

} // namespace

rChangePassWord* rChangePassWord::getInstance()
{
    static QPointer<rChangePassWord> instance;
    return instanceUntilQuit(instance, [] { return new rChangePassWord(nullptr); });
}

rChangePassWord::rChangePassWord(QWidget* parent)
    : QWidget(parent)
{
    buildForm();

    m_toast.setParent(this);
    m_toast.setLabelStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:12px;"
                                              "font: 12px Microsoft YaHei;padding-left:16px;padding-right:16px;"));
    m_toast.setMargin(16);
    m_toast.setFixedHeight(24);
    m_toast.hide();

    m_monLayer.setParent(this);
    m_monLayer.resize(size());
    m_monLayer.hide();

    ui.lineEdit_pwdOne->setMaxLength(20);
    ui.lineEdit_pwdTwo->setMaxLength(20);
    ui.lineEdit_number->setMaxLength(4);
    ui.lineEdit_number->setAttribute(Qt::WA_InputMethodEnabled, false);
    static auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9]+$")), qApp);
    for (QLineEdit* box : { ui.lineEdit_pwdOne, ui.lineEdit_pwdTwo, ui.lineEdit_number }) {
        box->setValidator(validator);
        box->setContextMenuPolicy(Qt::NoContextMenu);
    }
    setTabOrder(ui.lineEdit_pwdOne, ui.lineEdit_pwdTwo);

    connect(ui.pushButton_get, &QPushButton::clicked, this, &rChangePassWord::sltEnterGetCaptchaWidget);
    connect(ui.pushButton_set, &QPushButton::clicked, this, &rChangePassWord::sltEnterChangePwdWidget);
    connect(ui.pushButton_ok, &QPushButton::clicked, this, &rChangePassWord::sltChangePwd);
    connect(ui.pushButton_getY, &QPushButton::clicked, this, &rChangePassWord::sltGetCaptcha);
    connect(ui.lineEdit_pwdOne, &QLineEdit::textChanged, this, &rChangePassWord::sltOnPwdChanged);
    ui.widget_safety->hide();
    const auto eye = [](QPushButton* button, QLineEdit* box) {
        connect(button, &QPushButton::clicked, box,
            [button, box] { box->setEchoMode(button->isChecked() ? QLineEdit::Normal : QLineEdit::Password); });
    };
    eye(ui.pushButton_one, ui.lineEdit_pwdOne);
    eye(ui.pushButton_two, ui.lineEdit_pwdTwo);
    m_countdownTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_countdownTimer, &QTimer::timeout, this, &rChangePassWord::sltpTimerOut);
}

rChangePassWord::~rChangePassWord() = default;

void rChangePassWord::buildForm()
{
    setObjectName(QStringLiteral("changePwd"));
    resize(432, 329);
    setWindowTitle(QStringLiteral("修改密码"));
    // Dragged from anywhere.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->dragBy(this);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame"), QRect(0, 0, 432, 329), {}, {}, true });
    setStyleSheet(QLatin1String(kFormStyle));

    ui.pushButton_close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(400, 10, 22, 22), {}, {}, true });
    ui.pushButton_close->setToolTip(QStringLiteral("关闭"));
    const char* stepNames[] = { "label_step1", "label_step2", "label_step3", "label_step4" };
    const char* lineNames[] = { "label_line1", "label_line2", "label_line3" };
    for (int i = 0; i < 4; ++i) {
        ui.label_step[i] = textLabel(frame, stepNames[i], QRect(60 + 96 * i, 35, 24, 24), QString::number(i + 1), true);
        ui.label_step[i]->setAlignment(Qt::AlignCenter);
    }
    ui.label_step[0]->setStyleSheet(kLit);
    for (int i = 0; i < 3; ++i) {
        ui.label_line[i] = textLabel(frame, lineNames[i], QRect(84 + 96 * i, 46, 72, 2), QString());
    }
    textLabel(frame, "label_s1", QRect(29, 65, 80, 12), QStringLiteral("确认绑定手机号"));
    textLabel(frame, "label_s2", QRect(146, 65, 54, 12), QStringLiteral("校验手机"));
    textLabel(frame, "label_s3", QRect(238, 65, 60, 12), QStringLiteral("设置新密码"));
    textLabel(frame, "label_s4", QRect(348, 65, 30, 12), QStringLiteral("完成"));

    ui.stackedWidget = placeNew<QStackedWidget>(frame, "stackedWidget", QRect(0, 100, 432, 200), true);
    ui.page_get = page(ui.stackedWidget, "page_get");
    ui.page_set = page(ui.stackedWidget, "page_set");
    ui.page_change = page(ui.stackedWidget, "page_change");

    ui.label_phone = textLabel(ui.page_get, "label_phone", QRect(92, 50, 248, 36), QString(), true);
    ui.pushButton_get = push(ui.page_get, "pushButton_get", QRect(92, 110, 248, 36), QStringLiteral("获取验证码"));

    ui.label_setPhone = textLabel(ui.page_set, "label_setPhone", QRect(92, 24, 248, 16), QString());
    ui.lineEdit_number = edit(ui.page_set, "lineEdit_number", QRect(92, 50, 248, 36), QStringLiteral("填写验证码"));
    ui.pushButton_getY = push(ui.page_set, "pushButton_getY", QRect(280, 59, 53, 19), QStringLiteral("发送"));
    ui.pushButton_getY->setAutoDefault(false);
    ui.pushButton_getY->raise();
    ui.pushButton_set = push(ui.page_set, "pushButton_set", QRect(92, 110, 248, 36), QStringLiteral("下一步"));

    ui.lineEdit_pwdOne = edit(
        ui.page_change, "lineEdit_pwdOne", QRect(92, 21, 248, 36), QStringLiteral("新密码 (8~20位，数字+字母格式)"));
    ui.lineEdit_pwdOne->setEchoMode(QLineEdit::Password);
    ui.lineEdit_pwdTwo = edit(ui.page_change, "lineEdit_pwdTwo", QRect(92, 77, 248, 36),
        QStringLiteral("确认新密码 (8~20位，数字+字母格式）"));
    ui.lineEdit_pwdTwo->setEchoMode(QLineEdit::Password);
    ui.pushButton_ok = push(ui.page_change, "pushButton_ok", QRect(92, 154, 248, 36), QStringLiteral("确定"));
    ui.pushButton_one = push(ui.page_change, "pushButton_one", QRect(320, 32, 16, 16), QString(), true);
    ui.pushButton_one->setCheckable(true);
    ui.pushButton_two = push(ui.page_change, "pushButton_two", QRect(320, 88, 16, 16), QString(), true);
    ui.pushButton_two->setCheckable(true);
    ui.label_tipText = textLabel(ui.page_change, "label_tipText", QRect(131, 121, 175, 10), kTipText);
    ui.widget_safety = placeNew<QWidget>(ui.page_change, "widget_safety", QRect(96, 120, 300, 30));
    auto* bar = placeNew<QWidget>(ui.widget_safety, "widget_safetyBar", QRect(52, 0, 178, 14));
    ui.label_bar = textLabel(bar, "label_bar", QRect(2, 2, 174, 10), QString());
    ui.label_bar->setStyleSheet(QLatin1String(kBarStyle).arg(kRed, kRed, kOrange, kOrange, kGreen, kGreen));
    textLabel(ui.widget_safety, "label_text", QRect(0, 1, 54, 12), QStringLiteral("密码强弱"));
    ui.label_intensityText
        = textLabel(ui.widget_safety, "label_intensityText", QRect(237, 1, 54, 12), QStringLiteral("强"));
    ui.label_warnText = textLabel(
        ui.widget_safety, "label_warnText", QRect(70, 15, 150, 12), QStringLiteral("建议密码包含大小写字母"));
    ui.stackedWidget->setCurrentWidget(ui.page_change);
}

void rChangePassWord::showWindow()
{
    if (isVisible()) {
        peltra::present(this);
        return;
    }
    resetWindow();
    m_phoneNumber = rUserInfoManager::getInstance()->getPhoneNumber();
    if (m_phoneNumber.size() < 11) {
        qInfo() << "无效手机号" << maskPhoneNumber(m_phoneNumber);
        return;
    }
    ui.label_phone->setText(QStringLiteral("绑定的手机号: %1").arg(maskPhoneNumber(m_phoneNumber)));
    peltra::present(this);
}

void rChangePassWord::resetWindow()
{
    for (QLabel* line : ui.label_line) {
        line->setStyleSheet(kUnlitLine);
    }
    for (int i = 1; i < 4; ++i) {
        ui.label_step[i]->setStyleSheet(kUnlitCircle);
    }
    ui.stackedWidget->setCurrentWidget(ui.page_get);
    ui.label_setPhone->clear();
    ui.label_setPhone->hide();
    ui.lineEdit_number->clear();
    ui.lineEdit_pwdOne->clear();
    ui.lineEdit_pwdTwo->clear();
    ui.pushButton_one->setChecked(false);
    ui.pushButton_two->setChecked(false);
    ui.lineEdit_pwdOne->setEchoMode(QLineEdit::Password);
    ui.lineEdit_pwdTwo->setEchoMode(QLineEdit::Password);
    m_countdown = kCountdownSeconds;
    if (m_countdownTimer.isActive()) {
        m_countdownTimer.stop();
    }
    ui.pushButton_getY->setGeometry(280, 59, 53, 19);
    ui.pushButton_getY->setText(QStringLiteral("发送"));
    ui.pushButton_getY->setEnabled(true);
}

void rChangePassWord::showToast(const QString& value, int y)
{
    m_toast.showText(value);
    m_toast.move(96, y);
}

void rChangePassWord::sltEnterGetCaptchaWidget()
{
    ui.label_line[0]->setStyleSheet(kLit);
    ui.label_step[1]->setStyleSheet(kLit);
    ui.label_setPhone->setText(QStringLiteral("已发送验证码至 %1").arg(maskPhoneNumber(m_phoneNumber)));
    ui.stackedWidget->setCurrentWidget(ui.page_set);
}

void rChangePassWord::sltGetCaptcha()
{
    ui.pushButton_getY->setEnabled(false);
    QPointer<rChangePassWord> self(this);
    RLiveMgr::getInstance()
        ->sendGetMsgCode(m_phoneNumber, 16)
        .then([self] {
            if (self) {
                self->ui.label_setPhone->show();
                self->startCountdown();
            }
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                self->showToast(error.getText(), kServerToastY);
            }
        })
        .finally([self] {
            if (self) {
                self->ui.pushButton_getY->setEnabled(true);
            }
        });
}

void rChangePassWord::startCountdown()
{
    if (m_countdownTimer.isActive()) {
        return;
    }
    m_countdownTimer.start(RSecurityTimes::tickMs);
    ui.pushButton_getY->setGeometry(280, 59, 53, 19);
    sltpTimerOut();
}

void rChangePassWord::sltpTimerOut()
{
    --m_countdown;
    ui.pushButton_getY->setText(QStringLiteral("%1s").arg(m_countdown));
    if (m_countdown < 0) {
        m_countdownTimer.stop();
        m_countdown = kCountdownSeconds;
        ui.pushButton_getY->setGeometry(261, 59, 72, 19);
        ui.pushButton_getY->setText(QStringLiteral("重新发送"));
        ui.pushButton_getY->setEnabled(true);
    }
}

void rChangePassWord::sltEnterChangePwdWidget()
{
    m_msgCode = ui.lineEdit_number->text();
    if (m_msgCode.isEmpty()) {
        showToast(QStringLiteral("验证码不能为空"), kServerToastY);
        return;
    }
    // The SMS code is a credential: only its mask reaches the log.
    qInfo() << "ServiceCmd_checkMatchSms request " << maskPhoneNumber(m_phoneNumber) << maskSecret(m_msgCode);
    QPointer<rChangePassWord> self(this);
    ServiceCmd_checkMatchSms(m_phoneNumber, m_msgCode)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state == 1) {
                self->ui.label_line[1]->setStyleSheet(kLit);
                self->ui.label_step[2]->setStyleSheet(kLit);
                self->ui.stackedWidget->setCurrentWidget(self->ui.page_change);
                return;
            }
            qInfo() << "ServiceCmd_checkMatchSms request fail " << response.state << response.text;
            self->showToast(response.text, kServerToastY);
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "ServiceCmd_checkMatchSms request fail " << error.getCode() << error.getText();
        })
        .fail([] { qInfo() << "ServiceCmd_checkMatchSms request fail: unknown error"; });
}

void rChangePassWord::sltChangePwd()
{
    const QString first = ui.lineEdit_pwdOne->text();
    if (!checkPassword(first)) {
        return;
    }
    const QString second = ui.lineEdit_pwdTwo->text();
    if (second != first) {
        showToast(QStringLiteral("两次密码不匹配，请核对后重新输入"), kMismatchToastY);
        return;
    }
    const QString digest = passwordDigest(second);
    // Neither the password nor its digest is written out in the clear.
    qInfo() << "MyCmd_changePwd request " << maskPhoneNumber(m_phoneNumber) << maskSecret(m_msgCode)
            << maskSecret(digest);
    QPointer<rChangePassWord> self(this);
    MyCmd_changePwd(m_phoneNumber, m_msgCode, digest)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state == 1) {
                self->ui.label_line[2]->setStyleSheet(kLit);
                self->ui.label_step[3]->setStyleSheet(kLit);
                self->m_monLayer.show();
                MyMessageBox::showMessage(
                    self, QStringLiteral("提示"), QStringLiteral("修改密码成功"), true, QString());
                if (self) {
                    self->m_monLayer.hide();
                    self->close();
                }
                return;
            }
            qInfo() << "MyCmd_changePwd request fail " << response.state << response.text;
            self->showToast(response.text, kServerToastY);
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "MyCmd_changePwd request fail " << error.getCode() << error.getText();
        })
        .fail([] { qInfo() << "MyCmd_changePwd request fail: unknown error"; });
}

QString rChangePassWord::passwordDigest(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString rChangePassWord::passwordRuleFailure(const QString& password)
{
    if (password.size() < 8 || password.size() > 20) {
        return QStringLiteral("请输入8~20位数字或字母");
    }
    bool digit = false;
    bool letter = false;
    for (const QChar c : password) {
        digit = digit || c.isDigit();
        letter = letter || c.isLetter();
    }
    if (!digit || !letter) {
        return QStringLiteral("密码需包含字母和数字两种组合");
    }
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]"));
    if (other.match(password).hasMatch()) {
        return QStringLiteral("密码只能使用字母+数字");
    }
    for (int i = 0; i + 4 <= password.size(); ++i) {
        const QStringRef run = password.midRef(i, 4);
        if (!std::all_of(run.begin(), run.end(), [](QChar c) { return c.isDigit(); })) {
            continue;
        }
        bool rising = true;
        bool falling = true;
        for (int k = 1; k < 4; ++k) {
            const int step = run.at(k).digitValue() - run.at(k - 1).digitValue();
            rising = rising && step == 1;
            falling = falling && step == -1;
        }
        if (rising || falling) {
            return QStringLiteral("您的密码请不要设置4位及以上的连续数字");
        }
    }
    return QString();
}

bool rChangePassWord::checkPassword(const QString& password)
{
    const QString failure = passwordRuleFailure(password);
    if (!failure.isEmpty()) {
        showToast(failure, kRuleToastY);
        return false;
    }
    return true;
}

rChangePassWord::Strength rChangePassWord::strengthOf(const QString& password)
{
    const Kinds kinds = kindsOf(password);
    if (password.size() >= 12 && kinds.lower && kinds.upper && kinds.digit) {
        return Strength::Strong;
    }
    if (password.size() >= 8 && kinds.digit && (kinds.lower || kinds.upper)) {
        return Strength::Medium;
    }
    return Strength::Weak;
}

void rChangePassWord::sltOnPwdChanged()
{
    const QString password = ui.lineEdit_pwdOne->text();
    const Strength level = strengthOf(password);
    ui.widget_safety->setVisible(!password.isEmpty());
    ui.label_tipText->setVisible(password.isEmpty());
    const Kinds kinds = kindsOf(password);
    ui.label_warnText->setVisible(!(kinds.lower && kinds.upper && kinds.digit));
    switch (level) {
    case Strength::Weak:
        ui.label_intensityText->setText(QStringLiteral("弱"));
        ui.label_bar->setStyleSheet(QLatin1String(kBarStyle).arg(kRed, kRed, kClear, kClear, kClear, kClear));
        break;
    case Strength::Medium:
        ui.label_intensityText->setText(QStringLiteral("中"));
        ui.label_bar->setStyleSheet(QLatin1String(kBarStyle).arg(kRed, kRed, kOrange, kOrange, kClear, kClear));
        break;
    case Strength::Strong:
        ui.label_intensityText->setText(QStringLiteral("强"));
        ui.label_bar->setStyleSheet(QLatin1String(kBarStyle).arg(kRed, kRed, kOrange, kOrange, kGreen, kGreen));
        break;
    }
}
