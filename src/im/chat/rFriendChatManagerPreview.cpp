// The chat manager's peer details, previews, time texts and unread counts.
#include "im/chat/rFriendChatManager.h"

#include "imvex/RCustomItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RTextItem.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RTextTemplate.h"
#include "service/requests/UserDetailCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfoManager.h"

#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QtPromise>

namespace {

// The account whose notice texts ("a#b#c") the lists do not show.
const QString kNoticeAccount = QStringLiteral("10004");
// Looked for with contains(), so a longer text that includes this sentence counts as the note too.
const QString kRechargeChannelNote = QStringLiteral("用户通过大额充值通道打开了客服页");

// Compiled once, on first use. The notice test and the card parser share it and so split alike:
// "12#5|abc" gives "12", "5" and "abc".
const QRegularExpression& cardSeparators()
{
    static const QRegularExpression separators(QStringLiteral("[#|]"));
    return separators;
}

// Every field the details reply may carry; a missing field gets the reader's
// default (the flags other than the potential-user flag default to set).
ChatUserInfo readChatUserInfo(const RProtoBufMessage& msg)
{
    ChatUserInfo info;
    msg.getInt32(QStringLiteral("friendStatus"), info.friendStatus, 0);
    msg.getBool(QStringLiteral("isBlackList"), info.isBlackList, true);
    msg.getBool(QStringLiteral("isCancellation"), info.isCancellation, true);
    msg.getInt32(QStringLiteral("vipLv"), info.vipLv, 0);
    msg.getBool(QStringLiteral("liveFocus"), info.liveFocus, true);
    msg.getString(QStringLiteral("headUrl"), info.headUrl);
    msg.getString(QStringLiteral("nickName"), info.nickName);
    msg.getInt32(QStringLiteral("nobleId"), info.nobleId, 0);
    msg.getInt64(QStringLiteral("miaiCPOverTime"), info.miaiCPOverTime, 0);
    msg.getString(QStringLiteral("friendRemark"), info.friendRemark);
    // This id, and not the one asked for, becomes the key in m_chatUsers.
    msg.getString(QStringLiteral("userId"), info.userId);
    msg.getInt32(QStringLiteral("sex"), info.sex, 0);
    msg.getInt64(QStringLiteral("intimateTime"), info.intimateTime, 0);
    msg.getInt32(QStringLiteral("age"), info.age, 0);
    msg.getString(QStringLiteral("background"), info.background);
    msg.getInt32(QStringLiteral("vipType"), info.vipType, 0);
    msg.getBool(QStringLiteral("isPotentialUser"), info.isPotentialUser, false);
    msg.getString(QStringLiteral("heartBeatIcon"), info.heartBeatIcon);
    msg.getInt32(QStringLiteral("heartBeatLevel"), info.heartBeatLevel, 0);
    return info;
}

// Tells whether the text must be kept from the signed-in account: the note is shown to customer
// service accounts only. The text is checked first, so ordinary messages cost no lookup of the
// account.
bool hidesRechargeNote(const QString& text)
{
    if (!text.contains(kRechargeChannelNote)) {
        return false;
    }
    const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    return !rUserInfoManager::getInstance()->isCustomerServiceId(self);
}

} // namespace

ChatUserInfo rFriendChatManager::getChatUserInfo(const QString& userId, int sourceType)
{
    if (userId.isEmpty()) {
        return ChatUserInfo();
    }
    const auto cached = m_chatUsers.constFind(userId);
    if (cached == m_chatUsers.constEnd()) {
        // Nobody waits for this request, so the empty handler takes up a rejection. The caller
        // goes on with the default record, and a later call finds the cached one once the reply
        // has been stored.
        requestChatUserInfo(userId, sourceType).fail([] {});
        return ChatUserInfo();
    }
    return *cached;
}

QtPromise::QPromise<void> rFriendChatManager::requestChatUserInfo(const QString& userId, int sourceType)
{
    // A promise that never settles would hold its callers' steps for ever.
    if (userId.isEmpty()) {
        return QtPromise::QPromise<void>::reject(
            RRPromiseError(QStringLiteral("UserDetailCmd_getChatUserInfo: empty user id"), -1));
    }
    QPointer<rFriendChatManager> self(this);
    return UserDetailCmd_getChatUserInfo(userId, sourceType).then([self](const RRServerResponse& response) {
        if (response.state != 1) {
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }
        // Success without a body is made an error as well; otherwise the callers' next steps would
        // run as if the details had been cached.
        if (!response.message) {
            throw RRPromiseError(
                QStringLiteral("UserDetailCmd_getChatUserInfo为空，status = %1!").arg(response.state), response.state);
        }
        const ChatUserInfo info = readChatUserInfo(*response.message);
        // When the manager is gone only the caching is skipped; the promise still resolves.
        if (self) {
            self->m_chatUsers.insert(info.userId, info);
        }
    });
}

QSharedPointer<RImMsg> rFriendChatManager::getLastMsg(const QString& convId) const
{
    if (convId.isEmpty()) {
        return {};
    }
    const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(convId);
    // Conversations of any other type give no preview here, even when their model exists.
    if (!model || model->getConvType() != kVUZConv_C2C) {
        return {};
    }
    const RImMsgModel::MsgMap& messages = model->getMsgList();
    // The walk starts one past the last entry, so the iterator steps back before it is read; an
    // empty map never enters the loop. With messages A, B and a hidden C, C is passed over and B
    // is returned.
    for (auto it = messages.constEnd(); it != messages.constBegin();) {
        --it;
        // Cards are allowed here, since getBriefText has a preview for them.
        if (isMessageVisible(it.value(), false)) {
            return it.value();
        }
    }
    return {};
}

bool rFriendChatManager::isMessageVisible(const QSharedPointer<RImMsg>& message, bool hideCards) const
{
    if (!message) {
        return false;
    }
    // One item that must not be shown hides the whole message. A message without items, or with
    // only images and the like, stays visible.
    for (RMsgItem* item : message->getMsgList()) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            // Three parts or more make a notice: "a#b#c" is hidden and "a#b" is shown. The test
            // applies to this one conversation, so the same text from another peer stays visible.
            if (message->convId == kNoticeAccount && text->text.split(cardSeparators()).size() >= 3) {
                return false;
            }
            if (hidesRechargeNote(text->text)) {
                return false;
            }
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            if (hidesRechargeNote(custom->displayText)) {
                return false;
            }
            // An empty kindTag marks a card that is described by its payload. Custom items that
            // have a tag remain visible even with hideCards.
            if (hideCards && custom->kindTag.isEmpty()) {
                return false;
            }
        }
    }
    return true;
}

QString rFriendChatManager::getBriefText(const QSharedPointer<RImMsg>& message) const
{
    if (!message) {
        return QString();
    }
    QString brief;
    for (RMsgItem* item : message->getMsgList()) {
        if (!item) {
            continue;
        }
        // The casts below are static and trust itemType, while isMessageVisible asks the object
        // itself. A new item class must therefore carry the right itemType before it gets a case
        // here.
        switch (item->itemType) {
        case RMsgItem::kText: {
            const QString text = static_cast<RTextItem*>(item)->text;
            // The marker replaces the item's whole text, not just the word.
            brief += text.contains(QLatin1String("shareLive")) ? QStringLiteral("分享了一个房间") : text;
            break;
        }
        case RMsgItem::kImage:
            brief += QStringLiteral("[图片]");
            break;
        case RMsgItem::kVoice:
            brief += QStringLiteral("[语音]");
            break;
        case RMsgItem::kFace:
            brief += QStringLiteral("[表情]");
            break;
        case RMsgItem::kCustom: {
            const auto* custom = static_cast<RCustomItem*>(item);
            // The same test on kindTag as in isMessageVisible: a tagged item brings its own
            // display text, an untagged one is read from its payload.
            brief += custom->kindTag.isEmpty() ? getCustomBriefText(message, custom->payload) : custom->displayText;
            break;
        }
        default:
            break;
        }
    }
    // Joins the lines and trims the ends so that the preview fits one row: "a\n  b " becomes "a
    // b".
    return brief.simplified();
}

QString rFriendChatManager::getCustomBriefText(const QSharedPointer<RImMsg>& message, const QString& payload) const
{
    const QStringList parts = payload.split(cardSeparators());
    if (!message || parts.size() < 2) {
        return QString();
    }
    // value() yields an empty string when there is no third field, where at() would need it to
    // exist. So "12#5|abc" previews as "abc" and "12#5" as nothing.
    const QString second = parts.value(2);
    // A kind that is not a number converts to 0 and ends in the default case.
    switch (parts.at(0).toInt()) {
    case 8:
        return RTextTemplate::fillNumbered(
            RMessageMgr::getInstance()->getMessageInfoById(parts.at(1)).templateText, { second });
    case 11:
        return QStringLiteral("房间分享");
    case 12:
        return second;
    case 16:
        return message->isSelf ? QStringLiteral("刚刚你给TA送了礼物")
                               : QStringLiteral("刚刚TA给你送了礼物，等待查收哦");
    case 17:
        return parts.at(1);
    case 20:
        return QStringLiteral("[石头剪刀布]");
    case 21:
        return QStringLiteral("[占卜屋送给您的礼物，请查收]");
    case 35:
        return QStringLiteral("[婚礼请柬]");
    case 99:
        return QStringLiteral("[心动匹配]");
    default:
        return rFriendChatManager::kUnsupportedCard;
    }
}

QString rFriendChatManager::formatMsgTime(qint64 seconds)
{
    // Ages are measured against the server's clock, so a wrong local clock does not shift them.
    // The dates themselves are in the local time zone.
    const qint64 nowSeconds = RLiveMgr::getInstance()->getServerTime();
    // Whole 64-bit seconds: a time after 2038 stays where it is.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(nowSeconds);
    const QDateTime time = seconds == 0 ? now : QDateTime::fromSecsSinceEpoch(seconds);
    if (time.date() == now.date()) {
        return time.toString(QStringLiteral("hh:mm"));
    }
    // Calendar days are counted, not spans of 24 hours: a message of 23:50 read at 00:10 is
    // already "1天前". Seven days back still reads "7天前", eight days back gives a date.
    const qint64 days = time.date().daysTo(now.date());
    if (days <= 7) {
        return QStringLiteral("%1天前").arg(days);
    }
    // The year is left out only within the current one: a message of 28 December read on 10
    // January shows its year although it is 13 days old.
    if (time.date().year() == now.date().year()) {
        return time.toString(QStringLiteral("MM-dd"));
    }
    return time.toString(QStringLiteral("yyyy-MM-dd"));
}

// Adds up the unread numbers of the section's current members on every call; nothing is cached. An
// unknown kind or a list that does not exist yet counts as 0.
int rFriendChatManager::getUnreadCount(int kind) const
{
    RLiveMgr* live = RLiveMgr::getInstance();
    rUserListModel* model = nullptr;
    switch (kind) {
    case 1:
        model = live->getStrangerListModel();
        break;
    case 2:
        model = live->getFriendListModel();
        break;
    case 3:
        model = live->getCloseFriendListModel();
        break;
    default:
        return 0;
    }
    if (!model) {
        return 0;
    }
    quint64 unread = 0;
    for (const QString& userId : model->userList()) {
        // The peer's user id is also the id of the one-to-one conversation. Members without a
        // conversation add nothing.
        if (const QSharedPointer<RImMsgModel> conversation = RImMgr::getInstance()->getImMsgModelById(userId)) {
            unread += conversation->getUnReadNum();
        }
    }
    return static_cast<int>(unread);
}

int rFriendChatManager::getTotalUnreadCount() const
{
    return getUnreadCount(1) + getUnreadCount(2) + getUnreadCount(3);
}
