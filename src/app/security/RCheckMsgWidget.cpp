#include "app/security/RCheckMsgWidget.h"

#include "app/security/RSecurityTimes.h"
#include "app/security/RUnlockFrame.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/UserCmd.h"
#include "widgets/RToast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
const QString kGetText = QStringLiteral("获取");

void showError(RToast* toast, const QString& text)
{
    toast->showToast(text, RSecurityTimes::toastMs);
}
} // namespace

RCheckMsgWidget::RCheckMsgWidget(QWidget* parent)
    : QWidget(parent)
{
    RUnlockFrame frame(
        this, QStringLiteral("RCheckMsgWidget"), QStringLiteral("短信认证"), 315, 256, QRect(119, 20, 80, 28));
    ui.widget_bg = frame.bg;
    ui.pushButton_close = frame.close;
    ui.pushButton_back = frame.back;
    ui.label_title = frame.title;
    ui.lineEdit_phone = frame.addLineEdit("lineEdit_phone", QRect(35, 72, 248, 36), QStringLiteral("请输入手机号"));
    ui.lineEdit_code = frame.addLineEdit("lineEdit_code", QRect(35, 128, 248, 36), QStringLiteral("请输入验证码"));
    ui.pushButton_code = frame.addButton("pushButton_code", QRect(223, 137, 53, 19), kGetText);
    ui.pushButton_check = frame.addButton("pushButton_check", QRect(35, 184, 248, 36), QStringLiteral("开始验证"));
    setStyleSheet(RUnlockFrame::styleSheet(QStringLiteral("#lineEdit_phone, #lineEdit_code"),
        QStringLiteral("#pushButton_code{background-color: #5D3EFF;border-radius: "
                       "9px;font: 12px;font-weight: 400;color: white;}\n"),
        QString(), true));

    connect(ui.pushButton_back, &QPushButton::clicked, this, &RCheckMsgWidget::onBack);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &RCheckMsgWidget::onClose);
    connect(ui.pushButton_code, &QPushButton::clicked, this, &RCheckMsgWidget::onGetCode);
    connect(ui.pushButton_check, &QPushButton::clicked, this, &RCheckMsgWidget::onCheck);

    ui.lineEdit_phone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1][0-9]{0,10}")), ui.lineEdit_phone));
    ui.lineEdit_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9]{0,4}")), ui.lineEdit_code));

    m_toast = frame.makeToast();

    m_closeTimer.setSingleShot(true);
    m_countdownTimer.setSingleShot(false);
    connect(&m_closeTimer, &QTimer::timeout, this, &RCheckMsgWidget::onCloseTimer);
    connect(&m_countdownTimer, &QTimer::timeout, this, &RCheckMsgWidget::onCountdown);
}

RCheckMsgWidget::~RCheckMsgWidget() = default;

void RCheckMsgWidget::showWindow()
{
    ui.lineEdit_phone->clear();
    ui.lineEdit_code->clear();
    raise();
    show();
}

bool RCheckMsgWidget::checkInput(bool checkCode)
{
    const QString phone = ui.lineEdit_phone->text();
    if (phone.isEmpty() || phone.size() != 11) {
        showError(m_toast, QStringLiteral("请输入正确的手机号码"));
        return false;
    }
    if (checkCode && ui.lineEdit_code->text().isEmpty()) {
        showError(m_toast, QStringLiteral("请输入正确的验证码"));
        return false;
    }
    return true;
}

void RCheckMsgWidget::resetCountdown()
{
    if (m_countdownTimer.isActive()) {
        m_countdownTimer.stop();
    }
    m_countdown = kCountdownSeconds;
    ui.pushButton_code->setText(kGetText);
}

void RCheckMsgWidget::handleUnlockSuccess()
{
    if (m_closeTimer.isActive()) {
        m_closeTimer.stop();
    }
    m_closeTimer.start(RSecurityTimes::unlockCloseMs);
    showError(m_toast, QStringLiteral("验证成功"));
}

void RCheckMsgWidget::onGetCode()
{
    if (m_closeTimer.isActive() || m_countdownTimer.isActive()) {
        return;
    }
    if (!checkInput(false)) {
        return;
    }
    QPointer<RCheckMsgWidget> self(this);
    UserCmd_sendUnlockChatSafeModeSms(ui.lineEdit_phone->text())
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(response.text, response.state);
            }
            self->m_countdownTimer.start(RSecurityTimes::tickMs);
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                showError(self->m_toast, error.getText());
            }
        })
        .fail([self] {
            if (self) {
                showError(self->m_toast, QStringLiteral("发送解除聊天安全模式短信错误"));
            }
        });
}

void RCheckMsgWidget::onCheck()
{
    if (!checkInput(true)) {
        return;
    }
    QPointer<RCheckMsgWidget> self(this);
    UserCmd_unlockChatSafeMode(ui.lineEdit_phone->text(), ui.lineEdit_code->text())
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(response.text, response.state);
            }
            self->handleUnlockSuccess();
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                showError(self->m_toast, error.getText());
            }
        })
        .fail([self] {
            if (self) {
                showError(self->m_toast, QStringLiteral("解除聊天安全模式错误"));
            }
        });
}

void RCheckMsgWidget::onCountdown()
{
    if (m_countdown < 0) {
        resetCountdown();
        return;
    }
    ui.pushButton_code->setText(QStringLiteral("%1S").arg(m_countdown));
    --m_countdown;
}

void RCheckMsgWidget::onCloseTimer()
{
    resetCountdown();
    close();
}

void RCheckMsgWidget::onBack()
{
    if (m_closeTimer.isActive()) {
        return;
    }
    close();
    resetCountdown();
    emit sigBack();
}

void RCheckMsgWidget::onClose()
{
    if (m_closeTimer.isActive()) {
        m_closeTimer.stop();
    }
    close();
    resetCountdown();
}
