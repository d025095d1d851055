// The live manager's broadcast dispatch: the room-wide broadcasts change the
// live session, the models and the caches, and come out as typed signals.
#include "live/manager/RLiveMgr.h"

#include "activity/rActivityWebResultManager.h"

#include "im/chat/rFriendChatManager.h"
#include "im/chat/rrMessageParser.h"
#include "imvex/RImMgr.h"
#include "live/manager/LiveBroadcastSupport.h"
#include "live/media/rrARTCController.h"
#include "records/RUnionGradeModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoFieldView.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <array>
#include <cstring>
#include <vector>

using namespace livebroadcast;

// Rebuilds the table from protocol id to branch number in which sltRecvBroadCast looks up each
// broadcast. The ids are not constants: they are asked from the key manager by name, so a table
// holds for one generation of the keys and has to be built again when the generation moves on.
void RLiveMgr::buildBroadcastBranches()
{
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    // Emptied first, so that an id of the previous generation can't still lead to a branch.
    m_broadcastBranches.clear();
    // Earlier names win when two share an id, as in a first-match chain.
    for (int branch = BranchCount - 1; branch >= 0; --branch) {
        // A value that isn't a decimal number converts to 0, and 0 is kept out of the table. The
        // slot turns protocol id 0 away as well, so 0 can stand for "no id" on both sides.
        const int id = keys->value(QLatin1String(kBroadcastNames[branch])).toInt(nullptr, 10);
        if (id != 0) {
            // insert() replaces an entry with the same id, which is why the loop runs downwards:
            // if branches 3 and 7 share an id, 7 goes in first and 3 then takes its place.
            m_broadcastBranches.insert(id, branch);
        }
    }
    // Noted once the table is filled. While this differs from the key manager's generation, the
    // slot rebuilds the table before each look-up.
    m_broadcastKeyGeneration = keys->generation();
}

// Turns the protocol id into a branch and hands the message to that branch's handler. A few short
// branches are dealt with in place, and those without a case here go on to handleSingleBroadcast.
// An id that isn't in the table is dropped without a log line.
void RLiveMgr::sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    // The handlers called from here use the message without testing it, so a null one has to stop
    // at this point.
    if (protoId == 0 || !pbMsg) {
        return;
    }
    // Compared ahead of the look-up, so the first broadcast after a change of keys is already
    // dispatched by the new ids.
    if (m_broadcastKeyGeneration != RProtoKeyMgr::getInstance()->generation()) {
        buildBroadcastBranches();
    }
    const auto it = m_broadcastBranches.constFind(protoId);
    if (it == m_broadcastBranches.constEnd()) {
        return;
    }
    switch (it.value()) {
    case EnterRoom:
        onEnterRoomBroadcast(protoId, pbMsg);
        break;
    case LeaveRoom:
        onLeaveRoomBroadcast(pbMsg);
        break;
    case Official: {
        const QString content = str(pbMsg, QStringLiteral("content"));
        const qint32 playCount = int32(pbMsg, QStringLiteral("playCount"));
        qInfo() << "官方广播" << content << playCount;
        emit sigStartOfficialBroadcast(content, playCount);
        break;
    }
    case SendGifts:
        onGiftBroadcast(pbMsg);
        break;
    case RoomAction:
        onRoomActionBroadcast(pbMsg);
        break;
    case ManagerMic:
        onManagerMicBroadcast(pbMsg);
        break;
    case ControlMic:
        onControlMicBroadcast(pbMsg);
        break;
    case UpdateRoomMode:
        onRoomModeBroadcast(pbMsg);
        break;
    case ChatMsg:
        onChatMsgBroadcast(pbMsg);
        break;
    case ChangeFriendStatus:
        onFriendStatusBroadcast(pbMsg);
        break;
    case UserOnline:
        onUserOnlineBroadcast(pbMsg);
        break;
    case PetFriendInfo:
        qInfo() << QStringLiteral("宠物好友信息广播——同意加好友：%1").arg(str(pbMsg, QStringLiteral("userId")));
        break;
    case CPMData: {
        const QString text = str(pbMsg, QStringLiteral("text"));
        // The signal depends on the field being there, not on its content: a text that is present
        // but empty is still announced, while an absent one is just logged.
        if (pbMsg->hasField(QStringLiteral("text"))) {
            emit sigPopupNotify(text);
        }
        qInfo() << "弹窗通知:" << text;
        break;
    }
    case AnchorFightInfo:
        onAnchorFightInfo(pbMsg);
        break;
    case Toast:
        onToastBroadcast(pbMsg);
        break;
    case PopupBox:
        onPopupBox(pbMsg);
        break;
    case UpdateCheckSimplePassword:
        rUserInfoManager::getInstance()->setCheckSimplePwd(flag(pbMsg, QStringLiteral("checkSimplePwd")));
        break;
    case IsExistGuard:
        emit sigExistPKGuard(flag(pbMsg, QStringLiteral("status")));
        break;
    case ChatSafeModeNotice:
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        break;
    case UseBubble:
        rUserInfoManager::getInstance()->requestMyBubbleInfo();
        break;
    default:
        // The result isn't used: false means that the branch has no handler there either, and the
        // broadcast ends here.
        handleSingleBroadcast(it.value(), pbMsg);
        break;
    }
}

// Handles a user's entry in three steps: the raw message is passed on if it confirms this
// account's own entry, the caches are updated through enterRoomBroadcast, and the "no anchor"
// label is taken back if the room's anchor has come.
void RLiveMgr::onEnterRoomBroadcast(int protoId, const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    // Has to stay ahead of the mode check below: the own entry must be passed on while m_liveMode
    // is still 0 too.
    if (userId == ownUserId() && m_isEnteringRoom) {
        emit sigTranRecvBroadCast(protoId, msg);
    }
    // In mode 0 the entry leaves the room caches, the models and m_enteredUserIds as they are.
    if (m_liveMode == 0) {
        return;
    }
    if (!special(userId)) {
        qInfo() << "rLiveMgr::EnterRoom" << userId;
    }
    enterRoomBroadcast(msg);
    // Keeps each id in the list once. The leave handler takes out one occurrence, so a second one
    // would outlive the user's leaving.
    if (!m_enteredUserIds.contains(userId)) {
        m_enteredUserIds.append(userId);
    }
    // The counterpart of the label shown in onLeaveRoomBroadcast, under the same conditions. The
    // test for an empty id keeps a message without a userId from matching a room whose anchor id
    // is still empty.
    if (m_isInRoom && !userId.isEmpty() && userId == m_roomAnchorId && m_liveMode == 1) {
        m_noAnchorShown = false;
        emit sigHideLabelNoAnchor();
    }
}

// Takes the user out of the id list, the room cache and both user list models, then works out
// whether the leaving has ended a mic connection. Unlike the entry, it has no early return for
// mode 0, so the removals happen in every mode.
void RLiveMgr::onLeaveRoomBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    const QString roomId = str(msg, QStringLiteral("roomId"));
    if (!special(userId)) {
        qInfo() << "rLiveMgr::LeaveRoom" << userId;
    }
    m_enteredUserIds.removeOne(userId);
    rRoomInfoManager::getInstance()->removeUserFromRoom(roomId, userId);
    m_roomUserListModel->removeUser(userId);
    m_roomUserListModel2->removeUser(userId);
    // Kept in a variable because it decides two things: the label right below, and further down
    // whether a running video connection has lost its anchor.
    const bool isRoomAnchor = m_isInRoom && !userId.isEmpty() && userId == m_roomAnchorId && m_liveMode == 1;
    if (isRoomAnchor) {
        m_noAnchorShown = true;
        emit sigShowLabelNoAnchor(false);
    }
    // When no one is connected m_connectMicUserId is empty, and without the first test a message
    // with an empty userId would count as the peer's leaving.
    const bool micPeerLeft = !m_connectMicUserId.isEmpty() && m_connectMicUserId == userId;
    const bool onAirLeft
        = m_isInRoom && !userId.isEmpty() && userId == m_liveAnchorId && m_liveMode == 2 && m_isConnectMicVideo;
    // A connection ends when its peer leaves, when the room's anchor leaves in mode 1 during a
    // video connection, or when the live anchor leaves in mode 2 during one. The three are joined
    // in one test so that a user who meets two of them, such as a peer who is also the room's
    // anchor, causes one refresh and one notice.
    if (micPeerLeft || (isRoomAnchor && m_isConnectMicVideo) || onAirLeft) {
        getLiveRoomMicList();
        emit sigAskMsgToConnetMic(QStringLiteral("连麦已断开"));
    }
}

namespace {

// The fields of a gift broadcast and of its receiver entry. A gift broadcast
// is read in one walk over the fields it has: a look-up for each of the two
// dozen names, most of them absent, cost more than the rest of the dispatch.
enum GiftField {
    GiftSendAllMic,
    GiftReceiverInfos,
    GiftLoveTemplateId,
    GiftSendTime,
    GiftLuckyGiftId,
    GiftSpGiftType,
    GiftRoomId,
    GiftType,
    GiftFromUserId,
    GiftFromNickName,
    GiftId,
    GiftNum,
    GiftGroupNum,
    GiftIncome,
    GiftFromFunlevel,
    GiftFromLiveLevel,
    GiftFromUserVipLv,
    GiftTotalGiftDiamond,
    GiftBubbleName,
    GiftMsgTemplate,
    // From here on the values belong to the receiver entry. Their names are in
    // giftReceiverFields(), not in giftFields(), since they are met one level deeper in the
    // message.
    ToUserId,
    ToNickName,
    ToFunlevel,
    ToLiveLevel,
    ToUserVipLv,
    ToIsWarriorCloak,
};

// Field names by length, then compared in place: a walk looks up every field
// of every gift broadcast, and hashing each name cost more than the compare.
class FieldNames
{
public:
    // Puts each name into the bucket of its length. A name that is empty or has 32 characters or
    // more is skipped without notice, and value() would then answer -1 for it.
    FieldNames(std::initializer_list<std::pair<QLatin1String, int>> names)
    {
        for (const auto& name : names) {
            const QString text = name.first;
            if (!text.isEmpty() && size_t(text.size()) < kLongest) {
                m_byLength[size_t(text.size())].push_back({ text, name.second });
            }
        }
    }

    // Gives the number stored for a name, or -1 if it isn't known. The enum starts at 0, so -1
    // matches no case and the walk passes over the field. For "giftId" the broadcast's table
    // compares the six-letter names "roomId", "giftId" and "income"; their first letters differ,
    // so memcmp runs for one of them.
    int value(const QString& name) const
    {
        const size_t length = size_t(name.size());
        // Guards two accesses below: an empty name has no first character to read, and a length of
        // 32 or more would index past the end of the array.
        if (length == 0 || length >= kLongest) {
            return -1;
        }
        const QChar* chars = name.constData();
        for (const auto& known : m_byLength[length]) {
            const QChar* knownChars = known.first.constData();
            // Both names have the same length, being from one bucket, so memcmp stays inside both.
            // It counts bytes, hence the factor sizeof(QChar).
            if (chars[0] == knownChars[0] && std::memcmp(chars, knownChars, length * sizeof(QChar)) == 0) {
                return known.second;
            }
        }
        return -1;
    }

private:
    // An exclusive limit: the longest name that fits has 31 characters. It has to grow before a
    // longer field name is added to either table.
    static constexpr size_t kLongest = 32;
    std::array<std::vector<std::pair<QString, int>>, kLongest> m_byLength;
};

// The table is built on the first call and shared by all later ones. A new broadcast field needs
// its enum value, a row here and a case in the walk; without the row its case is not reached.
const FieldNames& giftFields()
{
    static const FieldNames fields {
        { QLatin1String("sendAllMic"), GiftSendAllMic },
        { QLatin1String("receiverInfos"), GiftReceiverInfos },
        { QLatin1String("loveTemplateId"), GiftLoveTemplateId },
        { QLatin1String("sendTime"), GiftSendTime },
        { QLatin1String("luckyGiftId"), GiftLuckyGiftId },
        { QLatin1String("spGiftType"), GiftSpGiftType },
        { QLatin1String("roomId"), GiftRoomId },
        { QLatin1String("type"), GiftType },
        { QLatin1String("fromUserId"), GiftFromUserId },
        { QLatin1String("fromNickName"), GiftFromNickName },
        { QLatin1String("giftId"), GiftId },
        { QLatin1String("giftNum"), GiftNum },
        { QLatin1String("groupNum"), GiftGroupNum },
        { QLatin1String("income"), GiftIncome },
        { QLatin1String("fromFunlevel"), GiftFromFunlevel },
        { QLatin1String("fromLiveLevel"), GiftFromLiveLevel },
        { QLatin1String("fromUserVipLv"), GiftFromUserVipLv },
        { QLatin1String("totalGiftDiamond"), GiftTotalGiftDiamond },
        { QLatin1String("bubbleName"), GiftBubbleName },
        { QLatin1String("msgTemplate"), GiftMsgTemplate },
    };
    return fields;
}

// Kept apart from the broadcast's own table, so that a name is recognised just at the level of the
// message where it belongs.
const FieldNames& giftReceiverFields()
{
    static const FieldNames fields {
        { QLatin1String("toUserId"), ToUserId },
        { QLatin1String("toNickName"), ToNickName },
        { QLatin1String("toFunlevel"), ToFunlevel },
        { QLatin1String("toLiveLevel"), ToLiveLevel },
        { QLatin1String("toUserVipLv"), ToUserVipLv },
        { QLatin1String("isWarriorCloak"), ToIsWarriorCloak },
    };
    return fields;
}

} // namespace

// Collects the gift in one walk, settles the receiver's part once the whole message has been seen,
// emits it, and then brings the sender's cached levels up to date. Fields that the message doesn't
// carry keep the defaults of SendGiftBroadCast.
void RLiveMgr::onGiftBroadcast(const RProtoMsgPtr& msg)
{
    SendGiftBroadCast gift;
    // Read only when the gift goes to exactly one receiver (below).
    QString loveTemplateId;
    qint64 sendTime = 0;
    int receiverCount = 0;
    const FieldNames& fields = giftFields();
    forEachProtoField(*msg, [&](const QString& name, const RProtoFieldView& field) {
        switch (fields.value(name)) {
        case GiftSendAllMic:
            field.getBool(&gift.sendAllMic);
            break;
        case GiftReceiverInfos:
            // The count is kept for the decision after the walk, because sendAllMic may come later
            // in the message than this field. With any other count than one the entries are not
            // read.
            receiverCount = field.messageCount();
            if (receiverCount != 1) {
                break;
            }
            field.forEachField(0, [&gift](const QString& toName, const RProtoFieldView& to) {
                switch (giftReceiverFields().value(toName)) {
                case ToUserId:
                    to.getString(&gift.toUserId);
                    break;
                case ToNickName:
                    to.getString(&gift.toNickName);
                    break;
                case ToFunlevel:
                    to.getInt32(&gift.toFunlevel);
                    break;
                case ToLiveLevel:
                    to.getInt32(&gift.toLiveLevel);
                    break;
                case ToUserVipLv:
                    to.getInt32(&gift.toUserVipLv);
                    break;
                case ToIsWarriorCloak:
                    to.getBool(&gift.isWarriorCloak);
                    break;
                default:
                    break;
                }
            });
            break;
        case GiftLoveTemplateId:
            field.getString(&loveTemplateId);
            break;
        case GiftSendTime:
            field.getInt64(&sendTime);
            break;
        case GiftLuckyGiftId:
            field.getString(&gift.luckyGiftId);
            break;
        case GiftSpGiftType:
            field.getInt32(&gift.spGiftType);
            break;
        case GiftRoomId:
            field.getString(&gift.roomId);
            break;
        case GiftType:
            field.getInt32(&gift.type);
            break;
        case GiftFromUserId:
            field.getString(&gift.fromUserId);
            break;
        case GiftFromNickName:
            field.getString(&gift.fromNickName);
            break;
        case GiftId:
            field.getString(&gift.giftId);
            break;
        case GiftNum:
            field.getInt32(&gift.giftNum);
            break;
        case GiftGroupNum:
            field.getInt32(&gift.groupNum);
            break;
        case GiftIncome:
            field.getInt32(&gift.income);
            break;
        case GiftFromFunlevel:
            field.getInt32(&gift.fromFunlevel);
            break;
        case GiftFromLiveLevel:
            field.getInt32(&gift.fromLiveLevel);
            break;
        case GiftFromUserVipLv:
            field.getInt32(&gift.fromUserVipLv);
            break;
        case GiftTotalGiftDiamond:
            field.getInt32(&gift.totalGiftDiamond);
            break;
        case GiftBubbleName:
            field.getString(&gift.bubbleName);
            break;
        case GiftMsgTemplate:
            field.getString(&gift.msgTemplate);
            break;
        default:
            break;
        }
    });
    // Both values are final here. With one receiver and sendAllMic set, the walk has already
    // filled the receiver's fields and the other branch resets them; with three receivers they
    // were not filled, and the reset changes nothing.
    if (receiverCount == 1 && !gift.sendAllMic) {
        gift.toNickName = urlDecode(gift.toNickName);
        // Placed after the decoding, so that the fixed text goes out as it stands and takes the
        // place of the real name in the signal. The receiver's id is left as it was read.
        if (gift.isWarriorCloak) {
            gift.toNickName = QStringLiteral("身披勇士斗篷的用户");
        }
        gift.loveTemplateId = loveTemplateId;
        gift.sendTime = sendTime;
    } else {
        // With no receiver, several or all on the mic, the receiver's fields stay unread.
        const SendGiftBroadCast unread;
        // Copied from a fresh struct, so the defaults are defined in one place. loveTemplateId and
        // sendTime need no reset, since they stayed in locals and were not written into the gift.
        gift.toUserId = unread.toUserId;
        gift.toNickName = unread.toNickName;
        gift.toFunlevel = unread.toFunlevel;
        gift.toLiveLevel = unread.toLiveLevel;
        gift.toUserVipLv = unread.toUserVipLv;
        gift.isWarriorCloak = unread.isWarriorCloak;
    }
    gift.fromNickName = urlDecode(gift.fromNickName);
    emit sigSendGiftBroadCast(gift);

    // Stops after the signal: a gift from such a sender is announced like any other, but the
    // sender's cached profile stays untouched.
    if (special(gift.fromUserId)) {
        return;
    }
    const QSharedPointer<rUserInfo> sender = rUserInfoManager::getInstance()->getUserInfo(gift.fromUserId);
    if (!sender) {
        return;
    }
    sender->setFunLevel(gift.fromFunlevel);
    // Written and announced on a change alone, so a row of gifts from one sender doesn't trigger a
    // profile update each time.
    if (sender->m_nLiveLevel != gift.fromLiveLevel) {
        sender->m_nLiveLevel = gift.fromLiveLevel;
        emit sender->dataChanged(DataUpdateProfile);
    }
    qInfo() << "sender user funLevel" << gift.fromUserId << gift.fromFunlevel;
}

// The flag tells going up to the mic (true) from leaving it (false). Either way m_micAdminId is
// changed before a signal goes out, so a slot that is called directly already finds the new state.
void RLiveMgr::onManagerMicBroadcast(const RProtoMsgPtr& msg)
{
    const bool up = flag(msg, QStringLiteral("flag"));
    const QString managerId = str(msg, QStringLiteral("managerId"));
    const QString self = ownUserId();
    if (up) {
        qInfo() << "主持人上麦" << managerId;
        m_micAdminId = managerId;
        if (managerId == self) {
            // When this account is the manager, local video is turned off before the change to
            // role 1; leaving the mic changes to role 2. The signals don't wait for the outcome of
            // the role change.
            rrARTCController::getInstance()->disableLocalVideo();
            switchSdkRole(1).fail([](const RRPromiseError&) {});
        } else {
            // Another manager's going up is also reported as this account's going down, ahead of
            // the up signal for the new manager.
            emit sigHosterDownMicSuccess(self);
        }
        emit sigHosterUpMicSuccess(managerId);
        return;
    }
    qInfo() << "主持人下麦" << managerId;
    m_micAdminId.clear();
    emit sigHosterDownMicSuccess(managerId);
    if (managerId == self) {
        switchSdkRole(2).fail([](const RRPromiseError&) {});
    }
}

// Taking control stores the controlling user's id. On release the id is not read, so the empty
// string is stored and clears the previous one.
void RLiveMgr::onControlMicBroadcast(const RProtoMsgPtr& msg)
{
    const bool control = flag(msg, QStringLiteral("flag"));
    QString controlUserId;
    if (control) {
        controlUserId = str(msg, QStringLiteral("controlUserId"));
        qInfo() << "管理员控麦";
    } else {
        qInfo() << "管理员放麦";
    }
    m_controlMicId = controlUserId;
    // The member follows the broadcast in every mode; the signal is limited to mode 2.
    if (m_liveMode == 2) {
        emit sigLiveRoomControlMic(control);
    }
}

void RLiveMgr::onRoomModeBroadcast(const RProtoMsgPtr& msg)
{
    qInfo() << "房间模式改变";
    // The current mode is also passed as the fallback, so a message without roomMode doesn't reset
    // it.
    msg->getInt32(QStringLiteral("roomMode"), m_roomMode, m_roomMode);
    if (m_roomMode == 6) {
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("房间状态改变为审批模式"), false, QString());
    } else if (m_roomMode == 0) {
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("房间状态改变为自由模式"), false, QString());
    }
    // Asked for after any mode broadcast, also for modes other than 0 and 6, which show no message
    // box.
    getLiveRoomLiveList(false);
}

// Checks the receiver, begins the chat with the sender and then passes the message on in the
// chat's JSON form, whether it came as JSON or as plain text.
void RLiveMgr::onChatMsgBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    const QString receiveId = str(msg, QStringLiteral("receiveId"));
    const QString text = str(msg, QStringLiteral("msg"));
    const qint32 type = int32(msg, QStringLiteral("type"), -1);
    qInfo().noquote() << "私聊消息广播: " << userId << receiveId << text << type << str(msg, QStringLiteral("roomId"));
    // A private message meant for another account is not ours to show.
    if (receiveId != ownUserId()) {
        qInfo() << "私聊消息广播 not for this account, dropped";
        return;
    }
    emit sigBeginPrivateChat(userId, true);
    QJsonParseError error;
    // The parse is just a test and its document is thrown away: text that is valid JSON goes on
    // unchanged, while a plain "hello" fails to parse and is wrapped further down.
    QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError) {
        emit sigRecvPrivateMsg(userId, text, true);
        return;
    }
    // Plain text becomes a message of one text element, in the chat's element format.
    const QSharedPointer<rrMessageParser> parser(new rrMessageParser(nullptr));
    // The URL decoding is applied to plain text alone; JSON has already gone out above as it was
    // received.
    parser->addTextElem(urlDecode(text));
    emit sigRecvPrivateMsg(userId, parser->toJsonString(), true);
}

// Follows a friendship by its status: 1 is a request, 2 and 4 an acceptance, 3 a removal. This
// account can be on either side, so each branch compares the ids with its own.
void RLiveMgr::onFriendStatusBroadcast(const RProtoMsgPtr& msg)
{
    qInfo() << "修改好友状态广播";
    const QString initiator = str(msg, QStringLiteral("initiator"));
    const QString accepter = str(msg, QStringLiteral("accepter"));
    const qint32 status = int32(msg, QStringLiteral("status"));
    const QString nickName = urlDecode(str(msg, QStringLiteral("nickName")));
    const QString self = ownUserId();
    if (status == 1) {
        // The notice is for the side that was asked; the account that sent the request gets none.
        if (initiator != self) {
            emit sigToChangeFriMessagePonit(nickName);
        }
    } else if (status == 2 || status == 4) {
        qInfo() << QStringLiteral("修改好友状态广播——同意加好友：[initiator]%1,[accepter]%2").arg(initiator, accepter);
        // Stays empty if this account is neither party, or both, and then nothing is requested.
        // With own id A, both A to B and B to A give B.
        QString other;
        if (initiator == self && accepter != self) {
            other = accepter;
        } else if (accepter == self && initiator != self) {
            other = initiator;
        }
        // The other party enters the friend list (2) or the close-friend list (4).
        if (!other.isEmpty()) {
            if (status == 2) {
                requestUserOptForRoom(other);
            } else {
                requestUserOpt(other);
            }
        }
    } else if (status == 3) {
        qInfo() << QStringLiteral("修改好友状态广播——删除好友：%1").arg(initiator);
        // A removal that this account started itself is not handled here, nor is one without an
        // initiator.
        if (!initiator.isEmpty() && initiator != self) {
            m_friendListModel->removeUser(initiator);
            m_closeFriendListModel->removeUser(initiator);
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(initiator);
            // The remark name and the friend status are reset one by one, each with its own change
            // signal, so a user who had both is announced twice.
            if (user && !user->m_strRemarkName.isEmpty()) {
                user->m_strRemarkName.clear();
                emit user->dataChanged(DataUpdateProfile);
            }
            if (user && user->m_nFriStatus != -1) {
                user->m_nFriStatus = -1;
                emit user->dataChanged(DataUpdateProfile);
            }
            // These steps don't depend on the cached user: the list signal, the removal of the
            // conversation and the chat update also run for a user who isn't cached.
            emit sigUpdataFriList(initiator, QString());
            RImMgr::getInstance()->removeConv(initiator);
            rFriendChatManager::getInstance()->notifyUpdate();
        }
    }
}

void RLiveMgr::onUserOnlineBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    const bool online = flag(msg, QStringLiteral("isOnline"));
    qInfo() << "用户上线下线广播" << userId << online;
    if (userId.isEmpty()) {
        return;
    }
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    // A repeated broadcast with the same state stays silent; the signal marks a real change
    // between online and offline.
    if (user && user->m_bIsOnline != online) {
        user->m_bIsOnline = online;
        emit user->dataChanged(DataUpdateOnline);
    }
}

void RLiveMgr::onAnchorFightInfo(const RProtoMsgPtr& msg)
{
    // A reference to the member, not a local: if the message has no anchorId, the id left by an
    // earlier broadcast is kept, and both the signal and the check below work with it.
    PKLevelInfo& info = m_pkLevelInfo;
    if (msg->hasField(QStringLiteral("anchorId"))) {
        info.anchorId = str(msg, QStringLiteral("anchorId"));
    }
    readInt(msg, QStringLiteral("fightMonthLevel"), info.fightMonthLevel);
    readInt(msg, QStringLiteral("lastFightRank"), info.lastFightRank);
    readInt(msg, QStringLiteral("dayCount"), info.dayCount);
    readInt(msg, QStringLiteral("monthCount"), info.monthCount);
    readInt(msg, QStringLiteral("anchorStreakCount"), info.anchorStreakCount);
    readInt(msg, QStringLiteral("fightWeekScore"), info.fightWeekScore);
    readInt(msg, QStringLiteral("fightWeekRank"), info.fightWeekRank);
    readInt(msg, QStringLiteral("fightMonthScore"), info.fightMonthScore);
    readInt(msg, QStringLiteral("fightMonthRank"), info.fightMonthRank);
    readInt(msg, QStringLiteral("monthWinCount"), info.monthWinCount);
    emit sigChangePkLevelInfo(info);
    // If the figures belong to this account, its cached profile takes over the month level, and
    // the change is announced when the level differs.
    if (info.anchorId == ownUserId()) {
        const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(info.anchorId);
        if (user && user->m_pkLevel != info.fightMonthLevel) {
            user->m_pkLevel = info.fightMonthLevel;
            emit user->dataChanged(DataUpdateProfile);
        }
    }
}

void RLiveMgr::onToastBroadcast(const RProtoMsgPtr& msg)
{
    const qint32 code = int32(msg, QStringLiteral("code"));
    // The flag chooses one of two ways for the same text, the code in decimal: to the page's
    // script or into a message box. The return keeps the box from showing as well.
    if (flag(msg, QStringLiteral("fromAct"))) {
        emit sigSendToastToJs(QString::number(code, 10));
        return;
    }
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QString::number(code, 10), false, QString());
}

void RLiveMgr::onPopupBox(const RProtoMsgPtr& msg)
{
    const QString path = str(msg, QStringLiteral("url"));
    qInfo() << "PopupBox: " << path;
    if (path.isEmpty()) {
        return;
    }
    // The page stays on the configured web server: only the path and query
    // of the server's field are taken, never a host or scheme of its own.
    QUrl url(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl part(path);
    // Having no scheme is not enough to stay on the server: "//host/page" counts as relative for
    // QUrl although it names a host. The host test and the test for the leading slashes cover that
    // form.
    if (!url.isValid() || !part.isRelative() || !part.host().isEmpty() || path.startsWith(QLatin1String("//"))) {
        qInfo() << "PopupBox: address refused" << path;
        return;
    }
    // The path is appended to the server's own: a base path "/h5" with "/a/b?x=1" gives "/h5/a/b"
    // and the query "x=1". The field's query replaces any query of the configured address.
    url.setPath(url.path() + part.path());
    url.setQuery(part.query());
    // The notice comes by itself after sign-in: the host may already have a
    // window of the home window open, which it must not cover.
    rActivityWebResultManager::getInstance()->nextPageArrivesByItself();
    // Comes last because the mark set above applies to the next page, so it has to be in place
    // before this one opens.
    emit sigOpenBrowser(url.toString(), true, true);
}
