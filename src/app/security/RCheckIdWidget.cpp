#include "app/security/RCheckIdWidget.h"

#include "app/security/RSecurityTimes.h"
#include "app/security/RUnlockFrame.h"
#include "service/requests/UserCmd.h"
#include "widgets/RToast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
const QString kCheckText = QStringLiteral("开始认证");
const QString kIdCheckFailText = QStringLiteral("认证失败，请重新输入");
} // namespace

RCheckIdWidget::RCheckIdWidget(QWidget* parent)
    : QWidget(parent)
{
    RUnlockFrame frame(
        this, QStringLiteral("RCheckIdWidget"), QStringLiteral("身份认证"), 318, 256, QRect(119, 20, 80, 28));
    ui.widget_bg = frame.bg;
    ui.pushButton_close = frame.close;
    ui.pushButton_back = frame.back;
    ui.label_title = frame.title;
    ui.label_txt = frame.addRichLabel("label_txt", QRect(20, 72, 278, 39), QStringLiteral("你已完成实名认证，请输入"),
        QStringLiteral("身份证后四位数字"), QStringLiteral("进行身份认证"));
    ui.lineEdit_code
        = frame.addLineEdit("lineEdit_code", QRect(35, 128, 248, 36), QStringLiteral("请输入身份证后四位数字"));
    ui.pushButton_check = frame.addButton("pushButton_check", QRect(35, 184, 248, 36), kCheckText);
    setStyleSheet(RUnlockFrame::styleSheet(
        QStringLiteral("#lineEdit_phone, #lineEdit_code"), QString(), QStringLiteral("rgba(255,255,255,0.5)"), false));

    ui.lineEdit_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9]{0,4}")), ui.lineEdit_code));

    connect(ui.pushButton_back, &QPushButton::clicked, this, &RCheckIdWidget::onBack);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &RCheckIdWidget::onClose);
    connect(ui.pushButton_check, &QPushButton::clicked, this, &RCheckIdWidget::onCheck);

    m_toast = frame.makeToast();
}

RCheckIdWidget::~RCheckIdWidget() = default;

void RCheckIdWidget::showWindow()
{
    ui.lineEdit_code->clear();
    raise();
    show();
}

void RCheckIdWidget::onBack()
{
    if (m_canClose) {
        close();
        emit sigBack();
    }
}

void RCheckIdWidget::onClose()
{
    if (m_canClose) {
        close();
    }
}

void RCheckIdWidget::onCheck()
{
    const QString code = ui.lineEdit_code->text();
    if (code.size() < 4) {
        m_toast->showToast(QStringLiteral("请输入正确的身份证后四位数字"), RSecurityTimes::toastMs);
        return;
    }
    RUnlockFrame::runCheck(this, m_toast, ui.pushButton_check, &m_canClose, UserCmd_unlockChatSafeModeByIdCard(code),
        { QStringLiteral("认证成功"), kIdCheckFailText, kCheckText });
}
