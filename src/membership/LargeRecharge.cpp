/*
 * Builds a fixed-size dialog in code and fills its three account rows from the system
 * configuration. The values are read once, in the constructor, so an open or reused instance keeps
 * what it was made with. Callers reach it through getInstance(), as the constructor is private.
 * Its one action button leads to onServiceClicked(), which closes the dialog, opens the
 * customer-service chat and sends a notice to the service contact.
 */
#include "membership/LargeRecharge.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The selectors match the object names given in the constructor; a widget renamed there loses its
// look without an error.
const char* const kRechargeStyle
    = "#frame{background:rgba(27, 26, 44, 1);border-radius:8px;}\n"
      "#widgetTop{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 0.15), "
      "stop:1 rgba(230, 8, 234, 0.15));border-top-left-radius:8px;border-top-right-radius:8px;}\n"
      "#label{font-size:16px;font-weight:bold;color:white;}\n"
      "#pushButtonClose{border-image:url(:/panel_close.png);}\n"
      "#pushButtonClose:hover{background:#4C455D;border-radius:4px;}\n"
      "#widgetMain{background:rgba(27, 26, 44, 1);border-bottom-left-radius:8px;border-bottom-right-radius:8px;}\n"
      "#labelInfo{font-size:12px;color:rgba(255,255,255,80%);}\n"
      "#label_5, #label_6, #label_7{font-size:14px;color:rgba(255, 227, 180, 1);}\n"
      "#labelName, #labelAccount, #labelLocation{font-size:14px;color:white;}\n"
      "#pushButtonService{background:#FFE3B4;border-radius:20px;font-size:16px;font-family:\"微软雅黑\";"
      "color:rgba(44, 23, 16, 1);}\n"
      "#pushButtonService:hover{background:#FFEEC0;}";

const char* const kServiceNotice = "系统通知：用户通过大额充值通道打开了客服页，请咨询下他是否需要大额充值";

} // namespace

// The guarded pointer turns null when the dialog is destroyed, so a stale address is not used
// again. Callers should fetch the reference anew rather than keep it, since it is good only as
// long as that dialog lives.
LargeRecharge& LargeRecharge::getInstance()
{
    static QPointer<LargeRecharge> instance;
    return *instanceUntilQuit(instance, [] { return new LargeRecharge(nullptr); });
}

LargeRecharge::LargeRecharge(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LargeRecharge"));
    setWindowTitle(QStringLiteral("大额支付"));
    setFixedSize(424, 316);
    setStyleSheet(QLatin1String(kRechargeStyle));
    auto* shell = new FramelessShell(this, windowFlags() | Qt::Dialog, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame") }, QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    const FramelessShell::Column column
        = shell->addColumn({ QStringLiteral("widgetTop") }, 54, { QStringLiteral("widgetMain") }, frame);
    shell->addTitle({ QStringLiteral("label"), QRect(24, 16, 101, 22), {}, QStringLiteral("大额支付") }, column.strip);
    QPushButton* close
        = shell->addCloseButton({ QStringLiteral("pushButtonClose"), QRect(384, 16, 24, 24) }, column.strip);
    // The button was laid out 24 pixels high; the cap shrinks it to 22 at once, so it has to
    // follow the call that sets the geometry.
    close->setMaximumHeight(22);
    shell->setEscape(FramelessShell::Escape::Closes);

    QWidget* main = column.body;
    QLabel* info = FramelessShell::label(
        { QStringLiteral("labelInfo"), QRect(32, 24, 381, 35), {},
            QStringLiteral("如需大额充值请使用网银转账到官方银行账号，充值后联系客服查询\n到账的情况") },
        main);
    info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    FramelessShell::label({ QStringLiteral("label_5"), QRect(32, 78, 70, 20), {}, QStringLiteral("开户姓名：") }, main);
    FramelessShell::label(
        { QStringLiteral("label_6"), QRect(32, 110, 70, 20), {}, QStringLiteral("银行账号：") }, main);
    FramelessShell::label(
        { QStringLiteral("label_7"), QRect(32, 142, 70, 20), {}, QStringLiteral("开户支行：") }, main);
    RSystemConfigMgr* config = RSystemConfigMgr::getInstance();
    // One row per value. The y positions repeat those of the captions above, and x 102 is where a
    // caption ends (32 + 70), so a moved caption needs its row moved too.
    const struct
    {
        const char* name;
        int y;
        int define;
    } values[] = { { "labelName", 78, 55 }, { "labelAccount", 110, 56 }, { "labelLocation", 142, 57 } };
    for (const auto& value : values) {
        QLabel* label = FramelessShell::label({ QLatin1String(value.name), QRect(102, value.y, 311, 20), {},
                                                  config->getInfoByDefine(value.define).configValue },
            main);
        // The text comes from configuration, so it is shown literally; with the automatic format,
        // something that looks like markup would be rendered.
        label->setTextFormat(Qt::PlainText);
        // Lets the user mark and copy the account details instead of typing them.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QPushButton* service = FramelessShell::button(
        { QStringLiteral("pushButtonService"), QRect(110, 200, 179, 40), {}, QStringLiteral("大额充值客服管家") },
        main);
    connect(service, &QPushButton::clicked, this, &LargeRecharge::onServiceClicked);
}

LargeRecharge::~LargeRecharge() = default;

// Nothing after close() touches a member of the dialog. A chat that does not open is only logged,
// and the notice still goes out.
void LargeRecharge::onServiceClicked()
{
    close();
    if (!MyMessageBox::openCustomerService()) {
        qInfo() << "LargeRecharge: no customer-service chat";
    }
    const QString serviceId = rUserInfoManager::getInstance()->getCustomerServiceId();
    // Without a known service contact there is nobody to write to, and the notice is left out.
    if (!serviceId.isEmpty()) {
        RLiveMgr::getInstance()->sendFriendTextMsg(serviceId, QString::fromUtf8(kServiceNotice));
    }
}
