// What one user bought or did to another in the room: noble titles, guard
// charms, stamps (classic and new), and souvenir cards. Values that users
// chose are escaped before they enter a notice or a banner's rich text; the
// notice templates and the server's texts stay as they are.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RUserStampMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/ScrollBannerInfo.h"
#include "room/effects/rBarrageHeadIcon.h"
#include "room/effects/rSouvenirCardWidget.h"
#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/OutsideText.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QtPromise>

using livepanel::config;
using livepanel::number;
using livepanel::text;
using livepanel::white;

// A nobleId of 0 skips the notice and the banner but still reaches the cached user below, so a
// title that has ended is cleared there. The nickname read from nobleInfo goes into the log line
// alone; names in the notice come from params.
void RLivePanel::nobleBroadcastResult(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    const int nobleId = number(msg, "nobleId");
    const QString roomId = text(msg, "roomId");
    const QString msgId = text(msg, "msgId");
    QStringList params;
    msg->getRepeatedString(QStringLiteral("params"), params);
    QString nickName;
    RProtoMsgPtr nobleInfo = msg->hasField(QStringLiteral("nobleInfo"))
        ? msg->getMutableMessage(QStringLiteral("nobleInfo"))
        : RProtoMsgPtr();
    if (nobleInfo) {
        // The user's fields may sit in a nested userBase or directly in nobleInfo; the second
        // serves when the first is absent.
        const RProtoMsgPtr user = nobleInfo->hasField(QStringLiteral("userBase"))
            ? nobleInfo->getMutableMessage(QStringLiteral("userBase"))
            : nobleInfo;
        if (user) {
            nickName = urlDecode(text(user, "nickName"));
            // The address has to be set before the image's path and its loading are asked for
            // further down, since both go by userId.
            if (user->hasField(QStringLiteral("headUrl"))) {
                rUserImageInfoManager::getInstance()->setImageUrl(userId, text(user, "headUrl"), LoadHeadImage);
            }
        }
    }
    qInfo().noquote() << QStringLiteral("贵族开通/续费/过期广播") << userId << nickName << nobleId;

    if (nobleId != 0) {
        // Placeholders without a param stay in the text.
        QMap<QString, QString> values;
        // The list counts from 0 and the placeholders from 1, so params[0] fills {1}, and entries
        // after the third are ignored. Decoding comes before escaping: in the other order a "%3C"
        // would pass the escaping untouched and become "<" afterwards.
        for (int i = 0; i < 3 && i < params.size(); ++i) {
            params[i] = urlDecode(params.at(i));
            values.insert(QStringLiteral("{%1}").arg(i + 1), outsidetext::escaped(params.at(i)));
        }
        const QString notice
            = RTextTemplate::fill(RMessageMgr::getInstance()->getMessageInfoById(msgId).templateText, values);
        insertSystemBubbleMsg(notice, QString(), QString(), 0);

        ScrollBannerInfo banner;
        banner.roomId = roomId;
        banner.text = white(notice);
        banner.avatarType = 1;
        banner.avatar = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
        banner.bgImageUrl
            = config("ImageResServer") + QStringLiteral("/app/images/nobility/buy_noble_%1@3x.png").arg(nobleId);
        // Both rectangles share one origin: the background covers x 1 to 351 and y 20 to 100, and
        // the head, 38 pixels square from (45, 40), lies inside it.
        banner.bgRect = QRect(1, 20, 350, 80);
        banner.avatarRect = QRect(45, 40, 38, 38);
        // The banner waits for the head image, loaded or not.
        QPointer<RLivePanel> self(this);
        // Loading may end after the host has left the room. The stay is noted now and compared
        // then, so a banner of an earlier stay is dropped.
        const quint64 stay = m_roomStay;
        // The banner is captured by value because this function has returned by the time the
        // promise settles. The panel is tested first, as the other two checks reach through it.
        const auto addBanner = [self, banner, stay] {
            if (self && self->sameRoomStay(stay) && self->m_scrollAnimation) {
                self->m_scrollAnimation->addBanner(banner);
            }
        };
        // One of the two handlers runs: then() when the image has loaded, fail() when it has not,
        // so the banner is added at most once.
        rUserImageInfoManager::getInstance()
            ->requestLoadImage(userId, LoadHeadImage, true)
            .then(addBanner)
            .fail(addBanner);
    }

    const QSharedPointer<rUserInfo> cached = rUserInfoManager::getInstance()->getUserInfo(userId);
    // The signal goes out on a real change alone. With level 3 cached, a renewal at 3 stays
    // silent, while a nobleId of 0 stores 0 and tells the listeners.
    if (cached && cached->m_nNobilityLevel != nobleId) {
        cached->m_nNobilityLevel = nobleId;
        emit cached->dataChanged(DataUpdateProfile);
    }
    // Another user's profile is asked for again; the signed-in user is left out. The empty handler
    // lets a failed request pass without notice.
    if (userId != config("userId")) {
        rUserInfoManager::getInstance()->requestUserOptList(userId, true).fail([] {});
    }
}

void RLivePanel::userGuardBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString useName = urlDecode(text(msg, "useName"));
    const QString propName = text(msg, "propName");
    const QString anchorName = urlDecode(text(msg, "anchorName"));
    const int streakCount = number(msg, "streakCount");
    const QString resourceName = text(msg, "resourceName");
    // The template comes with the message itself. For a text of "{1} x{4}", a useName of "Ann" and
    // a streakCount of 5 give "Ann x5". The two names are escaped on insertion, while propName
    // goes in as the server sent it.
    const QString bannerText = RTextTemplate::fill(text(msg, "text"),
        { { QStringLiteral("{1}"), outsidetext::escaped(useName) }, { QStringLiteral("{2}"), propName },
            { QStringLiteral("{3}"), outsidetext::escaped(anchorName) },
            { QStringLiteral("{4}"), QString::number(streakCount) } });
    // An empty text or a missing animation costs the banner alone; the bubble for type 1 below
    // does not depend on either.
    if (!bannerText.isEmpty() && m_scrollAnimation) {
        RFlashConfigMgr* flashes = RFlashConfigMgr::getInstance();
        ScrollBannerInfo banner;
        // The one resource name yields the effect's name, its local path and its download address,
        // so the three belong together.
        banner.flashName = resourceName;
        banner.flashPath = flashes->getFlashPath(resourceName);
        banner.flashUrl = flashes->getFlashUrl(resourceName);
        banner.text = white(bannerText);
        banner.flashRect = QRect(0, 40, 360, 60);
        banner.textRect = QRect(50, 60, 290, 21);
        m_scrollAnimation->addBanner(banner);
    }
    if (number(msg, "type") == 1) {
        insertSystemBubbleMsg(QStringLiteral("对方使用了守护符，未终结TA的连胜"), QString(), QString(), 0);
    }
}

void RLivePanel::stampBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString userId = text(msg, "userId");
    // Kept apart from stampId because the number alone does not show whether the field was there.
    // The log prints both.
    const bool noStampId = !msg->hasField(QStringLiteral("stampId"));
    const int stampId = number(msg, "stampId");
    const int actionType = number(msg, "stampActionType");
    const QString nickName = urlDecode(text(msg, "nickName"));
    const QString sendUserId = text(msg, "sendUserId");
    const QString sendNickName = urlDecode(text(msg, "sendNickName"));
    // Action 1 lasts 30 minutes and every other value 60. The same figure feeds the expiry, the
    // log and the chat line.
    const int minutes = actionType == 1 ? 30 : 60;

    if (const QSharedPointer<rUserInfo> receiver = rUserInfoManager::getInstance()->getUserInfo(userId)) {
        // The expiry is the server's time plus the duration in seconds, so 30 minutes add 1800.
        // This runs before the id check below, so an id of 0 also reaches the cached user; a user
        // who is not cached is skipped.
        receiver->setStamp(stampId, RLiveMgr::getInstance()->getServerTime() + qint64(minutes) * 60);
    }
    // One arg() call with all the strings fills the places in a single pass. Chained calls would
    // take a "%3" inside a nickname for a placeholder.
    qInfo().noquote() << QStringLiteral("%1(%2)盖章%3(%4)%5(%6)%7(%8)")
                             .arg(sendNickName, sendUserId, nickName, userId, QString::number(stampId),
                                 QString::number(noStampId ? 1 : 0), QString::number(actionType),
                                 QString::number(minutes));
    // The cached user and the log are done by now; without a positive id there is no stamp to
    // name, so the chat gets no line.
    if (noStampId || stampId <= 0) {
        return;
    }
    const QString you = QStringLiteral("你");
    const QString myId = config("userId");
    // Sender and receiver are compared with the signed-in user separately, so either side can read
    // "你", and both do when someone stamps themselves.
    sendToGiftChatWeb(QJsonObject { { QStringLiteral("type"), 4 },
        { QStringLiteral("fromName"), sendUserId == myId ? you : sendNickName },
        { QStringLiteral("toName"), userId == myId ? you : nickName },
        { QStringLiteral("stampName"), RUserStampMgr::getInstance()->getStampNameById(QString::number(stampId)) },
        { QStringLiteral("duration"), minutes } });
}

// Unlike stampBroadcast, this message brings the stamp's name and icon along, so nothing is looked
// up by id and the cached user is not touched.
void RLivePanel::stampNewBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString icon = text(msg, "icon");
    const QString userId = text(msg, "userId");
    const QString headUrl = text(msg, "receiverHeadUrl");
    const int actionType = number(msg, "stampActionType", 1);
    // The same page type as for classic stamps, with the icon's full address added. Action 2 gives
    // 60 minutes and any other value 30.
    sendToGiftChatWeb(QJsonObject { { QStringLiteral("type"), 4 },
        { QStringLiteral("fromName"), urlDecode(text(msg, "sendNickName")) },
        { QStringLiteral("toName"), urlDecode(text(msg, "nickName")) },
        { QStringLiteral("stampName"), text(msg, "stampName") },
        { QStringLiteral("duration"), actionType == 2 ? 60 : 30 },
        { QStringLiteral("emoteUrl"), config("ImageResServer") + icon } });
    // Made at the first stamp as a child of the public chat view, then used again, so a new stamp
    // replaces the icon of the one before.
    if (!m_barrageHeadIcon) {
        m_barrageHeadIcon = new rBarrageHeadIcon(ui.web_public);
    }
    m_barrageHeadIcon->move(8, 170);
    m_barrageHeadIcon->show();
    // The icon goes in as the bare path from the message; the server address was put in front for
    // the page alone.
    m_barrageHeadIcon->setIcon(headUrl, icon, userId);
    m_barrageHeadIcon->startTimer();
}

void RLivePanel::souvenirCardInfo(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // Each broadcast opens a card of its own; the card frees itself when closed,
    // and closes with the live.
    auto* card = new rSouvenirCardWidget(nullptr);
    card->setAttribute(Qt::WA_DeleteOnClose);
    // It comes by itself, whatever the host is doing, and waits for its close
    // button: among the results of the main window the host is in, beneath
    // what the host has open.
    peltra::arrive(card);
    // The card has no parent, so Qt would not delete it along with the panel; that is why it is
    // registered here.
    m_cleanup.add(card);
    card->setCardInfo(text(msg, "cardTime"), text(msg, "leftUserName"), text(msg, "rightUserName"),
        text(msg, "leftHeadUrl"), text(msg, "rightHeadUrl"), text(msg, "btnImg"), text(msg, "nameColor"));
    card->playCardEffect(text(msg, "cardBgUrl"), text(msg, "dressFile"), text(msg, "loveFlash"), text(msg, "leftWord"),
        text(msg, "rightWord"));
    // Each card brings its own connection, which ends with the card or with the panel, whichever
    // goes first.
    connect(card, &rSouvenirCardWidget::sigGoLook, this,
        [] { emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("请前往APP查看")); });
}
