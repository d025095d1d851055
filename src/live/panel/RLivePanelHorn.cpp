// Horn shouts (the mall horn and the gala's thousand-mile horn) shown in the
// horn strip over the room chat, and the gala's rocket box: its state goes to
// the box widget, each winner into the public chat.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "room/chat/RChatList.h"
#include "room/effects/RHornChat.h"
#include "rutility/RUrlCodec.h"
#include "widgets/OutsideText.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QStackedWidget>

using livepanel::text;

namespace {

// The shout text comes as %XX escapes of its UTF-8 bytes.
QString shoutContent(const RProtoMsgPtr& msg)
{
    return urlDecode(text(msg, "content"));
}

// While the horn strip shows over the top of the chat list area, the chat
// pages give up that band, so that the strip covers none of their lines; they
// take it back when the strip hides or goes (it goes at the end of a live).
class HornBand : public QObject
{
public:
    HornBand(QWidget* horn, QStackedWidget* area)
        : QObject(horn)
        , m_area(area)
    {
        horn->installEventFilter(this);
    }
    ~HornBand() override
    {
        // A deleted strip sends no hide event.
        if (m_area) {
            setBand(0);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // (ShowToParent and HideToParent come while the window is hidden too.)
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::Show || type == QEvent::Hide
            || type == QEvent::Move || type == QEvent::Resize) {
            auto* horn = static_cast<QWidget*>(watched);
            if (m_area) {
                setBand(horn->isVisibleTo(m_area) ? horn->geometry().bottom() + 1 : 0);
            }
        }
        return false;
    }

private:
    void setBand(int band)
    {
        for (int i = 0; i < m_area->count(); ++i) {
            if (QLayout* layout = m_area->widget(i)->layout()) {
                QMargins margins = layout->contentsMargins();
                if (margins.top() != band) {
                    margins.setTop(band);
                    layout->setContentsMargins(margins);
                }
            }
        }
    }

    QPointer<QStackedWidget> m_area;
};

} // namespace

void RLivePanel::hornBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    HornInfo info;
    info.userId = text(msg, "userId");
    info.nickName = text(msg, "nickName");
    info.content = shoutContent(msg);
    info.roomId = text(msg, "roomId");
    info.giftId = text(msg, "giftId");
    emit sigHornBroadcast(info);
    qInfo() << "商城喊话消息" << info.userId << info.nickName << info.content << info.roomId << info.giftId;
}

void RLivePanel::thousandHornBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    qInfo() << "千里传音广播";
    HornInfo info;
    info.userId = text(msg, "userId");
    info.nickName = text(msg, "nickName");
    info.content = shoutContent(msg);
    info.roomId = text(msg, "roomId");
    emit sigThousandBroadcast(info);
    qInfo() << "千里传音公屏消息" << info.userId << info.nickName << info.content << info.roomId;
}

void RLivePanel::sltShowThousandBroadcast(HornInfo info)
{
    if (m_hornChat.isNull()) {
        RChatList* chat = ui.widget_liveRoomChat;
        QStackedWidget* area = chat ? chat->getChatListArea() : nullptr;
        if (!area) {
            return;
        }
        m_hornChat.reset(new RHornChat(area));
        new HornBand(m_hornChat.data(), area);
        connect(chat, &RChatList::sigRaiseHornChat, m_hornChat.data(), &QWidget::raise);
        m_hornChat->setProperty("SplitterFixed", true);
        m_hornChat->move(9, 0);
    }
    m_hornChat->addHorn(info);
    m_hornChat->raise();
    m_hornChat->show();
}

void RLivePanel::rocketBoxInfoBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    ActivityInfo info;
    msg->getInt32(QStringLiteral("boxNum"), info.num, info.num);
    msg->getInt32(QStringLiteral("overTime"), info.overTime, info.overTime);
    msg->getBool(QStringLiteral("isOpen"), info.isOpen, info.isOpen);
    info.boxId = text(msg, "boxId");
    qInfo() << "穿云箭广播" << info.overTime << info.num << info.isOpen << info.boxId;
    emit RLiveMgr::getInstance()->sigRocketBoxInfoUpdate(info);
}

void RLivePanel::openBoxResult(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString awardId = text(msg, "awardId");
    qint32 awardNum = 0;
    msg->getInt32(QStringLiteral("awardNum"), awardNum, 0);
    const QString userId = text(msg, "userId");
    const QString nickName = urlDecode(text(msg, "nickName"));
    qInfo() << "穿云箭中奖用户信息" << userId << nickName << awardId << awardNum;
    const QString giftName = RGiftListMgr::getInstance()->getGiftNameById(awardId);
    insertSystemBubbleMsg(
        QStringLiteral("<font color=#fff>%1抢到了%2%3个</font>")
            .arg(outsidetext::escaped(nickName), outsidetext::escaped(giftName), QString::number(awardNum)),
        QString(), QString(), 0);
}
