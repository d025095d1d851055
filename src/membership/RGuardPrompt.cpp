#include "membership/RGuardPrompt.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entry 36: "0" when a guard purchase needs a bound phone number.
constexpr int kStateLackDiamond = 2006;

const char* const kViolet = "stop:0 rgba(176, 125, 238, 1), stop:1 rgba(248, 112, 194, 1)";
const char* const kBlueStops = "stop:0 rgba(51, 85, 255, 1), stop:1 rgba(25, 178, 255, 1)";
const char* const kCancelStyle = "background: rgb(245, 247, 250); color: rgb(34, 34, 52); border-radius: 4px;";
const char* const kVioletButton = "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(174, 107, 255, 1), "
                                  "stop:1 rgba(248, 112, 194, 1)); color: white; border-radius: 4px;";
const char* const kBlueButton = "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(49, 67, 255, 1), "
                                "stop:1 rgba(25, 178, 255, 1)); color: white; border-radius: 4px;";

QLabel* bodyLabel(QWidget* body, const char* name, const QString& text, const QRect& place, bool bold = false)
{
    QLabel* label = FramelessShell::label({ QLatin1String(name), place,
                                              QStringLiteral("font-size: 14px; color: rgb(34, 35, 36);%1")
                                                  .arg(bold ? QStringLiteral(" font-weight: bold;") : QString()),
                                              text },
        body);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

RGuardPromptBase::RGuardPromptBase(QWidget* parent, const Look& look)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("购买守护"));
    new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    auto* layer = new QWidget(this);
    layer->setObjectName(QStringLiteral("widget_mengceng"));
    layer->setAttribute(Qt::WA_StyledBackground);
    layer->setStyleSheet(QStringLiteral("#widget_mengceng { background: rgba(0, 0, 0, 0.5); }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layer);
    auto* centre = new QVBoxLayout(layer);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(layer);
    box->setObjectName(QStringLiteral("widget_bg"));
    box->setFixedSize(look.box);
    centre->addWidget(box, 0, Qt::AlignCenter);
    auto* title = new QWidget(box);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setGeometry(0, 0, look.box.width(), 46);
    title->setStyleSheet(QStringLiteral("#widget_title { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, %1); "
                                        "border-top-left-radius: 4px; border-top-right-radius: 4px; }")
                             .arg(QLatin1String(look.gradient)));
    FramelessShell::label({ QStringLiteral("label_titlename"), QRect(20, 12, 200, 22),
                              QStringLiteral("font-size: 16px; font-weight: bold; color: white;"), look.title },
        title);
    m_close = FramelessShell::button({ QStringLiteral("pushButton_close"), QRect(look.box.width() - 35, 12, 23, 23),
                                         QStringLiteral("border-image: url(:/panel_close.png);") },
        title);
    m_body = new QWidget(box);
    m_body->setObjectName(QStringLiteral("widget_body"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_body->setGeometry(0, 46, look.box.width(), look.box.height() - 46);
    m_body->setStyleSheet(QStringLiteral("#widget_body { background: white; border-bottom-left-radius: 4px; "
                                         "border-bottom-right-radius: 4px; }"));
}

QPushButton* RGuardPromptBase::addButton(const char* name, const QString& text, const QRect& place, const char* style)
{
    return FramelessShell::button({ QLatin1String(name), place, QLatin1String(style), text }, m_body);
}

// ---- RGuardPrompt ----

RGuardPrompt::RGuardPrompt(QWidget* parent)
    : RGuardPromptBase(parent, { QSize(340, 246), kViolet, QStringLiteral("购买守护") })
{
    m_line1 = bodyLabel(body(), "label_line1", QStringLiteral("确认购买 的守护"), QRect(0, 50, 340, 20));
    m_line1->setTextFormat(Qt::RichText);
    m_line2 = bodyLabel(body(), "label_line2", QStringLiteral("成为TA的守护天使360天？"), QRect(0, 80, 340, 20));
    QPushButton* cancel = addButton("pushButton_cancel", QStringLiteral("取消"), QRect(80, 140, 80, 28), kCancelStyle);
    m_ok = addButton("pushButton_ok", QStringLiteral("确定"), QRect(180, 140, 80, 28), kVioletButton);
    connect(closeButton(), &QPushButton::clicked, this, &RGuardPrompt::sltPushButtonClose);
    connect(cancel, &QPushButton::clicked, this, &RGuardPrompt::sltPushButtonClose);
    connect(m_ok, &QPushButton::clicked, this, &RGuardPrompt::sltPushButtonOK);
}

bool RGuardPrompt::setPromptInfo(QString anchorId, QString name, int days, QString durationId, bool bRenew)
{
    m_anchorId = anchorId;
    m_durationId = durationId;
    m_bRenew = bRenew;
    // The name is the anchor's own: shown as text inside the line's markup.
    const QString line = bRenew ? QStringLiteral("确定续费<font color=\"#9950FF\">%1</font>的守护")
                                : QStringLiteral("确认购买<font color=\"#9950FF\">%1</font>的守护");
    m_line1->setText(line.arg(outsidetext::escaped(name)));
    m_line2->setText(QStringLiteral("成为TA的守护天使%1天？").arg(days));
    m_ok->setEnabled(true);
    return true;
}

void RGuardPrompt::sltPushButtonClose()
{
    hide();
}

void RGuardPrompt::sltPushButtonOK()
{
    if (rPhoneBinding::isRequired(E_SysConfig_PrivateChatNoPhone)) {
        rPhoneBinding::show();
        return;
    }
    m_ok->setEnabled(false);
    qInfo() << "RGuardPrompt::sltPushButtonOK begin" << m_anchorId << m_durationId;
    RLiveMgr::buyFansGroup(m_durationId, m_anchorId)
        .then(this,
            [this](const RRServerResponse& response) {
                if (response.state == RRServerResponse::kStateSuccess) {
                    qInfo() << "buyFansGroup succeed";
                    emit RLiveMgr::getInstance()->sigUpdateFansGroupData();
                    rUserInfoManager::getInstance()->requestWallet();
                    emit sigGuardBuySuccess(m_bRenew);
                    return;
                }
                if (response.state == kStateLackDiamond) {
                    qInfo() << "buyFansGroup LackDiamond";
                    emit sigGuardBuyFail();
                    return;
                }
                const QString text = getResponseErrorText(response);
                MyMessageBox::showMessage(this, QStringLiteral("提示"), text, true, QString());
                throw RRPromiseError(text, response.state);
            })
        .fail(
            [](const RRPromiseError& error) { qInfo() << "buyFansGroup fail1" << error.getText() << error.getCode(); })
        .fail([](const QString& text) { qInfo() << "buyFansGroup fail2" << text; })
        .finally(this, [this] { m_ok->setEnabled(true); });
}

// ---- RGuardPromptFail ----

RGuardPromptFail::RGuardPromptFail(QWidget* parent)
    : RGuardPromptBase(parent, { QSize(340, 246), kBlueStops, QStringLiteral("提示") })
{
    bodyLabel(
        body(), "label_guardtext", QStringLiteral("对不起，您的账户余额不足，请充值！"), QRect(0, 60, 340, 20), true);
    QPushButton* cancel = addButton("pushButton_cancel", QStringLiteral("取消"), QRect(80, 140, 80, 28), kCancelStyle);
    QPushButton* ok = addButton("pushButton_ok", QStringLiteral("前往充值"), QRect(180, 140, 80, 28), kBlueButton);
    connect(closeButton(), &QPushButton::clicked, this, &RGuardPromptFail::sltPushButtonClose);
    connect(cancel, &QPushButton::clicked, this, &RGuardPromptFail::sltPushButtonClose);
    connect(ok, &QPushButton::clicked, this, &RGuardPromptFail::sltPushButtonOK);
}

void RGuardPromptFail::sltPushButtonClose()
{
    hide();
}

void RGuardPromptFail::sltPushButtonOK()
{
    hide();
    emit sigPromptChongzhi();
}

// ---- RGuardPromptDone ----

RGuardPromptDone::RGuardPromptDone(QWidget* parent, const QString& text)
    : RGuardPromptBase(parent, { QSize(304, 203), kViolet, QStringLiteral("购买守护") })
{
    FramelessShell::label({ QStringLiteral("label_guardicon"), QRect(126, 14, 52, 52),
                              QStringLiteral("border-image: url(:/ic_guard.png);") },
        body());
    bodyLabel(body(), "label_guardtext", text, QRect(0, 76, 304, 20));
    QPushButton* ok = addButton("pushButton_ok", QStringLiteral("确定"), QRect(112, 112, 80, 28), kVioletButton);
    connect(closeButton(), &QPushButton::clicked, this, &RGuardPromptDone::sltPushButtonOK);
    connect(ok, &QPushButton::clicked, this, &RGuardPromptDone::sltPushButtonOK);
}

void RGuardPromptDone::sltPushButtonOK()
{
    emit sigCloseGuardsSuggest();
}

RGuardPromptSuccess::RGuardPromptSuccess(QWidget* parent)
    : RGuardPromptDone(parent, QStringLiteral("恭喜你，成功加入守护团！"))
{ }

RGuardPromptRenew::RGuardPromptRenew(QWidget* parent)
    : RGuardPromptDone(parent, QStringLiteral("恭喜你，续费成功"))
{ }
