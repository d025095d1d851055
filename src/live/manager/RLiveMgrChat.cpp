// The live manager's chat: the server's word check and word filter, room chat
// and friend messages sent through the filter over IM, the anchor's private
// message, chat records, and the dispatch of incoming IM messages.
#include "live/manager/RLiveMgr.h"

#include "im/chat/rContactManager.h"
#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RTextItem.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveRequest.h"
#include "records/RConstTables.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RUserStampMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/prank/NewPrankInfo.h"
#include "service/ConfigValue.h"
#include "service/requests/SensitiveWordCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

using QtPromise::QPromise;

namespace {

// Second argument of uploadChatRecord. Room records pass the room id and an empty peer, friend
// records an empty room and the peer id.
constexpr int kRecordRoomChat = 2;
constexpr int kRecordFriendChat = 5;
const QString kSystemNoticeAccount = QStringLiteral("10004");

using peltra::config;

// Refreshes the cached options of a user the signed-in account just wrote to.
void refreshChatPeer(const QString& peerId)
{
    // Best effort: the message has already been handed over by the time this runs, so a failed
    // refresh is swallowed. onC2CMessage calls it as well, for the peer of an incoming message.
    RLiveMgr::getInstance()->getUserOptList(QStringList { peerId }).fail([](const RRPromiseError&) {});
}

// A friend chat record: texts, custom data and face names in element order.
QString friendRecordText(const RImMsg& message)
{
    // Items of other kinds add nothing, so a message made up only of those gives an empty record,
    // which sendFriendMsg then does not upload.
    QString record;
    for (RMsgItem* item : message.getMsgList()) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            record += text->text;
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            record += custom->payload;
        } else if (auto* face = qobject_cast<RFaceItem*>(item)) {
            record += RConstTables::emoticonNames.value(face->faceIndex);
        }
    }
    return record;
}

// The signed-in user's colourful number, while it lasts.
void insertColorfulId(QJsonObject& json)
{
    // An expiry equal to the current time already counts as over. In that case neither key is
    // written, so a reader has to treat missing colours as a plain number.
    const ColorfulIdInfo colorful = rUserInfoManager::getInstance()->getColorfulIdInfo();
    if (colorful.propId.isEmpty() || QDateTime::currentDateTime() >= colorful.expiry) {
        return;
    }
    QStringList colors;
    QString fontColor;
    parseColorfulIdColors(colorful.idColors, colors, fontColor);
    json.insert(QStringLiteral("vipIDColor"), fontColor);
    json.insert(QStringLiteral("vipIDGradientColors"), QJsonArray::fromStringList(colors));
}

// The show card behind the number the sender shows (the pretty number when
// there is one), and whether an outer show card is worn.
void insertShowCards(QJsonObject& json, const rUserInfo& me, const QString& userId)
{
    // The type, not the number, decides which id is shown: with m_cuteType empty the card is built
    // for userId even if m_cuteId holds a value. Image and width must use the same id.
    const stVipIdBgInfo card = me.getVipIdBgInfo();
    if (card.isValid()) {
        const QString shownId = me.m_cuteType.isEmpty() ? userId : me.m_cuteId;
        const QString fontColor = card.getFontColor();
        json.insert(QStringLiteral("vipIDBg"), card.getBgImageUrl(shownId));
        json.insert(QStringLiteral("vipIDBgWidth"), card.getBgWidth(shownId));
        json.insert(QStringLiteral("vipIDBgFontColor"), fontColor.isEmpty() ? QStringLiteral("#FFFFFF") : fontColor);
    }
    const NumberSkinInfo outer = rUserInfoManager::getInstance()->getIdOuterShowCard();
    // Written only when true; a missing key means no outer card.
    if (!outer.ext.isEmpty() && outer.leftTime > 0) {
        json.insert(QStringLiteral("hasOutShowCard"), true);
    }
}

} // namespace

// Resolves with the server's flag. Any state other than success is shown as a toast through both
// signals and then rejects the promise, so callers need not show the text again.
QPromise<bool> RLiveMgr::checkSensitiveWord(const QString& checkContent, int sourceType)
{
    return SensitiveWordCmd_checkSensitiveWord(checkContent, sourceType).then([this](const RRServerResponse& response) {
        if (response.state != RRServerResponse::kStateSuccess) {
            emit sigShowToast(response.text);
            emit rSignalsMgr::getInstance()->sigAudiencePanelShowToast(response.text);
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }
        // Starts as true, so a successful reply without a message body counts as true.
        bool value = true;
        if (response.message) {
            response.message->getBool(QStringLiteral("data"), value, true);
        }
        return value;
    });
}

// Three kinds of outcome: an accepted text resolves; a masked one rejects with kFilterMasked and
// the masked line as the error text; everything else rejects as a failure. Callers must compare
// the code with kFilterMasked before treating a rejection as an error.
QPromise<QString> RLiveMgr::filterSensitiveWord(
    const QString& checkContent, const QString& senderId, const QString& receiverId, int sensitiveType, int sourceType)
{
    return SensitiveWordCmd_sensitiveWordFilter(checkContent, senderId, receiverId, sensitiveType, sourceType)
        .then([this, checkContent](const RRServerResponse& response) {
            // A refusal carries no text and raises no toast here, unlike the other failures below.
            if (response.state == kFilterRefused) {
                throw RRPromiseError(QString(), kFilterRefused);
            }
            if (response.state == RRServerResponse::kStateSuccess || response.state == kFilterMasked) {
                // The fallback for a reply without a body is a row of stars as long as the input,
                // so the unchecked text is never returned in its place: "hello" becomes "*****".
                QString filtered(checkContent.size(), QLatin1Char('*'));
                if (response.message) {
                    response.message->getString(QStringLiteral("data"), filtered, filtered);
                }
                if (response.state == kFilterMasked) {
                    // Masked text travels as a rejection so that the caller's then-branch, which
                    // really sends, is skipped. Both branches return a QPromise because the lambda
                    // needs a single return type.
                    return QPromise<QString>::reject(RRPromiseError(filtered, kFilterMasked));
                }
                return QPromise<QString>::resolve(filtered);
            }
            emit sigShowToast(response.text);
            throw RRPromiseError(getResponseErrorText(response), response.state);
        });
}

// The returned promise resolves both when the line goes out and when it is only echoed to the
// sender in masked form, so a caller cannot tell these two apart.
QPromise<void> RLiveMgr::sendRoomChatMsg(const QString& text, const QStringList& atIds, const QStringList& atNames)
{
    // Both ids are taken before the asynchronous check; the captured room id is compared with the
    // current one when the answer arrives.
    const QString userId = config("userId");
    const QString roomId = config("roomId");
    // Out of a room (a live just ended) there is no room chat to write to.
    if (roomId.isEmpty()) {
        qInfo() << "sendRoomChatMsg: not in a room, nothing sent";
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("sendRoomChatMsg: not in a room"), 0));
    }
    return QPromise<void>([this, text, userId, roomId, atIds, atNames](const QtPromise::QPromiseResolve<void>& resolve,
                              const QtPromise::QPromiseReject<void>& reject) {
        // The room stands in as the receiver. Room lines use type 2 and source 1001, friend
        // messages in sendFriendMsg 1 and 1002.
        filterSensitiveWord(text, userId, roomId, 2, 1001)
            .then([this, text, roomId, atIds, atNames, resolve, reject](const QString& filtered) {
                // The live may have ended while the line was checked.
                if (config("roomId") != roomId) {
                    qInfo() << "sendRoomChatMsg: the room was left, nothing sent";
                    reject(RRPromiseError(QStringLiteral("sendRoomChatMsg: not in a room"), 0));
                    return;
                }
                // From here the current room equals the captured one. That matters because
                // buildRoomChatMsg reads roomId from the config again and would otherwise address
                // the line to a newly entered room.
                if (!filtered.isEmpty()) {
                    // The record holds the filtered text, and the flag tells whether the filter
                    // changed it: typed "abc" and returned "a*c" gives true.
                    uploadChatRecord(filtered, kRecordRoomChat, roomId, m_speakSwitch, QString(), filtered != text, 0);
                }
                RImMgr::getInstance()->sendImMsg(buildRoomChatMsg(filtered, atIds, atNames));
                // Resolves once the message is handed to IM; delivery is not awaited.
                resolve();
            })
            .fail([this, atIds, atNames, text, roomId, resolve, reject](const RRPromiseError& error) {
                // Refusals and server errors reach the caller unchanged; only the masked case is
                // handled below.
                if (error.getCode() != kFilterMasked) {
                    reject(error);
                    return;
                }
                // Only the sender sees the masked line; the record keeps what was typed.
                const QSharedPointer<RImMsg> message = buildRoomChatMsg(error.getText(), atIds, atNames);
                // Set before the signal so that directly connected slots already see the status.
                message->sendStatus = 2;
                emit sigRecvLiveRoomMsg(message);
                // Here the changed flag stays false and the last argument is 1, where a sent line
                // passes 0.
                uploadChatRecord(text, kRecordRoomChat, roomId, m_speakSwitch, QString(), false, 1);
                resolve();
            })
            .fail([reject](const QString& failure) { reject(RRPromiseError(failure, 0)); })
            .fail([reject] { reject(RRPromiseError(QStringLiteral("sendRoomChatMsg fail"), 0)); });
    });
}

// Builds the line without sending it. Sender and room come from the config at call time, and the
// JSON written here is what onGroupMessage parses on the receiving side.
QSharedPointer<RImMsg> RLiveMgr::buildRoomChatMsg(
    const QString& text, const QStringList& atIds, const QStringList& atNames, const QMap<QString, QJsonValue>& extra)
{
    const QString userId = config("userId");
    const QString roomId = config("roomId");
    // The deleter defers destruction to the event loop, so dropping the last reference inside a
    // slot does not destroy the object at once.
    QSharedPointer<RImMsg> message(new RImMsg(nullptr), &QObject::deleteLater);
    message->convId = roomId; // the room's IM group
    message->convType = kVUZConv_Group;
    message->senderId = userId;

    QJsonObject json;
    if (!atIds.isEmpty()) {
        QJsonArray names;
        // Names pair with ids by position, so an empty name keeps its slot: names "Ann" and ""
        // become "@Ann" and "". Surplus names are cut, while all ids are written even when there
        // are fewer names.
        for (int i = 0; i < atNames.size() && i < atIds.size(); ++i) {
            names.append(atNames.at(i).isEmpty() ? QString() : QStringLiteral("@") + atNames.at(i));
        }
        json.insert(QStringLiteral("extAt"),
            QJsonObject {
                { QStringLiteral("atIds"), QJsonArray::fromStringList(atIds) }, { QStringLiteral("atNames"), names } });
    }
    json.insert(QStringLiteral("text"), text);
    // Must equal the IM sender, as onGroupMessage drops a line whose userId differs.
    json.insert(QStringLiteral("userId"), userId);

    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    // A missing profile does not stop the message: it still goes out with its text, user id and
    // medal fields, just without the profile keys.
    if (!me) {
        qInfo() << "send public failed, empty user info";
    } else {
        const QString anchorId = getLiveAnchorId();
        // m_FanList is keyed by anchor id, so the fan club keys appear only for a fan of the
        // current live's anchor.
        if (me->m_FanList.contains(anchorId)) {
            json.insert(QStringLiteral("buyFansMaxDay"), me->m_FanList.value(anchorId));
            json.insert(QStringLiteral("fansClubName"), m_fansGroupName);
        }
        json.insert(QStringLiteral("author"), me->getNickName());
        json.insert(QStringLiteral("userName"), me->getNickName());
        json.insert(QStringLiteral("viplv"), me->getVipLevel());
        json.insert(QStringLiteral("vipType"), me->getVipType());
        json.insert(QStringLiteral("sex"), me->m_nSex);
        json.insert(QStringLiteral("level"), me->m_nFunLevel);
        json.insert(QStringLiteral("livelevel"), me->m_nLiveLevel);
        json.insert(QStringLiteral("stampName"),
            RUserStampMgr::getInstance()->getStampNameById(QString::number(me->getStampId())));
        json.insert(QStringLiteral("isTyrant"), m_topContributorId == userId);
        json.insert(QStringLiteral("isNewUser"), me->m_bIsNewUser);
        if (!me->m_stampIcon.isEmpty()) {
            // insert replaces the value set above: a stamp with an icon is sent with an empty
            // name, so this block has to come after the first stampName.
            json.insert(QStringLiteral("stampName"), QString());
            json.insert(QStringLiteral("stampIcon"), me->m_stampIcon);
            json.insert(QStringLiteral("stampIconWidth"), me->m_stampIconWidth);
            json.insert(QStringLiteral("stampIconHeight"), me->m_stampIconHeight);
            json.insert(QStringLiteral("stampIconUpdateTime"), me->m_stampIconUpdateTime);
        }
        QJsonArray medals;
        for (const rrMedalInfo& medal : me->m_MedalContent.medals) {
            medals.append(QJsonObject { { QStringLiteral("id"), medal.id }, { QStringLiteral("type"), medal.type },
                { QStringLiteral("size"), medal.size }, { QStringLiteral("showUserId"), medal.showUserId } });
        }
        json.insert(QStringLiteral("activityMedalIdList"), medals);
        json.insert(QStringLiteral("fontColor"), me->m_MedalContent.fontColor);
        json.insert(QStringLiteral("hasNoobGift"), me->m_MedalContent.hasFreeGift);
        json.insert(QStringLiteral("isWeekStar"), me->m_bIsWeekStar);
        json.insert(QStringLiteral("anchorLevel"), me->m_nAnchorLevel);
        json.insert(QStringLiteral("logoTime"), me->m_nLogoTime);
        json.insert(QStringLiteral("headFrameId"), me->m_strImageFrame);
        json.insert(QStringLiteral("thirdIconurl"), me->m_strThirdIconUrl);
        const QString bubble = rUserInfoManager::getInstance()->getUseBubble().useBubble;
        if (!bubble.isEmpty()) {
            json.insert(QStringLiteral("chatBubbleId"), bubble);
        }
        json.insert(QStringLiteral("nobleId"), me->m_nNobilityLevel);
        const QString headStamp = RHeadStampDataMgr::getInstance()->findUserHeadStamp(me->m_userId);
        if (!headStamp.isEmpty()) {
            json.insert(QStringLiteral("headStamp"), headStamp);
        }
        if (!me->m_cuteType.isEmpty()) {
            json.insert(QStringLiteral("cuteType"), me->m_cuteType);
            json.insert(QStringLiteral("cuteNumber"), me->m_cuteId);
        }
        json.insert(QStringLiteral("isWarriorCloak"), me->m_cloak);
        insertShowCards(json, *me, userId);
    }
    // Kept outside the profile branch because it reads its own data and applies without a profile
    // too.
    insertColorfulId(json);
    const QSharedPointer<rRoomUserInfo> member = rRoomInfoManager::getInstance()->getRoomUserInfo(roomId, userId);
    if (member) {
        json.insert(QStringLiteral("jobId"), member->jobId);
    } else {
        qInfo() << "send public failed, empty room info";
    }
    // Tags prank lines for readers of the JSON. onGroupMessage itself does not look at this type;
    // it searches the text for the markers.
    if (text.contains(kPrankMenuMarker) || text.contains(kPrankItemMarker)) {
        json.insert(QStringLiteral("type"), 99);
    }
    json.insert(QStringLiteral("renderMedal"), m_fansMedal.renderMedal);
    json.insert(QStringLiteral("medalLevel"), m_fansMedal.medalLevel);
    json.insert(QStringLiteral("medalName"), m_fansMedal.medalName);
    json.insert(QStringLiteral("medalIcon"), m_fansMedal.medalIcon);
    json.insert(QStringLiteral("medalBg"), m_fansMedal.medalBg);
    json.insert(QStringLiteral("isCustomMedal"), m_fansMedal.isCustomMedal);
    json.insert(QStringLiteral("customMedalIcon"), m_fansMedal.customMedalIcon);
    // Last on purpose: insert overwrites, so an extra entry wins over any key set above. An extra
    // "userId" that differs from the sender would make receivers drop the line.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        json.insert(it.key(), it.value());
    }
    message->addCustomItem(
        QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)), text, RImMsg::kKindText);
    return message;
}

QSharedPointer<RImMsg> RLiveMgr::buildFriendTextMsg(const QString& userId, const QString& text) const
{
    QSharedPointer<RImMsg> message(new RImMsg(nullptr), &QObject::deleteLater);
    message->convType = kVUZConv_C2C;
    message->convId = userId;
    message->senderId = config("userId");
    // Integer division turns milliseconds into whole seconds: 1700000000999 gives 1700000000.
    message->msgTime = getServerTimeMs() / 1000;
    message->addCustomItem(rContactManager::getInstance()->buildUserDataJson(false, false), text, RImMsg::kKindText);
    return message;
}

// Hands the text straight to IM. The word filter, the chat record and the peer refresh belong to
// sendFriendMsg.
void RLiveMgr::sendFriendTextMsg(const QString& userId, const QString& text)
{
    RImMgr::getInstance()->sendImMsg(buildFriendTextMsg(userId, text));
}

// Changes the caller's message: its text is replaced by the filtered or masked one. The two early
// rejections carry a QString and the filter's carry an RRPromiseError, so a caller that wants the
// reason needs a handler for each type.
QPromise<void> RLiveMgr::sendFriendMsg(QSharedPointer<RImMsg> message)
{
    if (!message) {
        return QPromise<void>::reject(QStringLiteral("好友消息为空"));
    }
    if (message->convType != kVUZConv_C2C) {
        qInfo() << "好友发送消息失败，类型必须为C2C" << message->convType;
        return QPromise<void>::reject(QStringLiteral("好友发送消息失败，类型必须为C2C"));
    }
    // Copied before setPureText overwrites it; the comparison with the filtered text and the
    // masked record both need what was typed.
    const QString text = message->getPureText();
    const QString peerId = message->convId;
    return filterSensitiveWord(text, config("userId"), peerId, 1, 1002)
        .then([this, message, text, peerId](const QString& filtered) {
            // Must come before the record is built, so that record and sent message hold the same
            // filtered text.
            message->setPureText(filtered);
            const QString record = friendRecordText(*message);
            if (!record.isEmpty()) {
                uploadChatRecord(record, kRecordFriendChat, QString(), false, peerId, filtered != text, 0);
            }
            RImMgr::getInstance()->sendImMsg(message);
            refreshChatPeer(peerId);
        })
        .fail([this, message, text, peerId](const RRPromiseError& error) {
            if (error.getCode() != kFilterMasked) {
                return QPromise<void>::reject(error);
            }
            message->setPureText(error.getText());
            // The masked path calls sendFakeMsg in place of sendImMsg, records the typed text and
            // skips the peer refresh. It resolves, so the caller sees a success.
            RImMgr::getInstance()->sendFakeMsg(message);
            uploadChatRecord(text, kRecordFriendChat, QString(), false, peerId, false, 1);
            return QPromise<void>::resolve();
        });
}

QPromise<void> RLiveMgr::sendPrivateMsg(QString receiveId, const QString& msg)
{
    RLiveRequest request(QStringLiteral("MyCmd.sendPrivateMsg"));
    request->setString(QStringLiteral("receiveId"), receiveId);
    request->setString(QStringLiteral("msg"), msg);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        if (response.state != RRServerResponse::kStateSuccess) {
            // The box appears before the throw, so the user has already seen the server's reason
            // when the caller gets the rejection.
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), getResponseErrorText(response), false, QString());
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }
        qInfo() << "发送私聊信息成功";
    }),
        QStringLiteral("发送私聊信息失败"));
}

// Names "Ann" and "Bob" with the text "hi" give "@Ann @Bob hi"; without names the text comes back
// unchanged.
QString RLiveMgr::formatAtText(const QString& text, const QStringList& names)
{
    QString result;
    for (const QString& name : names) {
        result += QStringLiteral("@") + name + QStringLiteral(" ");
    }
    return result + text;
}

void RLiveMgr::onC2CMessage(QSharedPointer<RImMsg> msg)
{
    for (RMsgItem* item : msg->getMsgList()) {
        auto* textItem = qobject_cast<RTextItem*>(item);
        if (!textItem) {
            continue;
        }
        // A notice needs at least three parts, which keeps at(1) valid and the remainder
        // non-empty. "5#newMsg,8,a,b" emits "8" with the list "a", "b".
        const QStringList parts = textItem->text.split(QLatin1Char(','));
        // Only the notice account's own messages are notices, not the user's to it.
        if (msg->convId == kSystemNoticeAccount && msg->senderId == kSystemNoticeAccount && parts.size() >= 3
            && textItem->text.contains(QLatin1String("5#newMsg"))) {
            emit sigSysMessageRedPoint(parts.at(1), parts.mid(2));
            if (RMessageMgr::getInstance()->getMessageTabType(parts.at(1)) == 17) {
                // The handler takes no argument and so swallows every failure type; the red point
                // has already been signalled.
                rUserInfoManager::getInstance()->requestNobleInfo(config("userId")).fail([] {});
            }
            // A notice ends here and does not reach sigRecvFriendMsg as a chat message.
            return;
        }
    }
    qInfo() << "IM kVUZConv_C2C" << msg->convId;
    emit sigRecvFriendMsg(msg);
    refreshChatPeer(msg->convId);
}

void RLiveMgr::onGroupMessage(QSharedPointer<RImMsg> msg)
{
    // Messages of other groups are ignored, including late ones from a room the user has since
    // left.
    if (msg->convId != config("roomId")) {
        return;
    }
    for (RMsgItem* item : msg->getMsgList()) {
        auto* custom = qobject_cast<RCustomItem*>(item);
        if (!custom) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(custom->payload.toUtf8());
        if (!document.isObject()) {
            // One custom item that is not a JSON object drops the whole message, not just that
            // item.
            return;
        }
        const QJsonObject json = document.object();
        // The chat line names its author; a line claiming another user than
        // the IM sender is not shown.
        if (json.value(QStringLiteral("userId")).toString() != msg->senderId) {
            // This check runs before the prank branches, so it covers them as well. A payload
            // without userId yields an empty string and fails for any non-empty sender.
            qInfo() << "IM kVUZConv_Group sender mismatch, dropped" << msg->senderId;
            return;
        }
        QString text = json.value(QStringLiteral("text")).toString();
        if (text.contains(kPrankMenuMarker)) {
            // A prank menu announcement is never a chat line. Its sender
            // announces the own menu (the marker followed by the sender's
            // id); one naming another user's menu is dropped, so nobody can
            // announce a menu in someone else's name.
            const QString sender = msg->senderId;
            // Everything after the first marker counts as the id, less surrounding spaces: marker
            // plus " 42 " gives "42" and passes only from sender 42, while marker plus "42 hi" is
            // dropped.
            const QString menuOf = text.mid(text.indexOf(kPrankMenuMarker) + kPrankMenuMarker.size()).trimmed();
            if (!sender.isEmpty() && menuOf == sender) {
                QJsonObject menu = json;
                // Overwrites any anchorId in the payload, so receivers of the signal get the
                // checked sender.
                menu.insert(QStringLiteral("anchorId"), sender);
                emit sigSendOrRecvPrankMenu(menu);
            } else {
                qInfo() << "IM kVUZConv_Group prank menu of another user than its sender dropped" << sender;
            }
            return;
        }
        if (text.contains(kPrankItemMarker)) {
            // remove edits text in place, so the signal's second argument lacks the marker while
            // json keeps the original text. A line with both markers never gets here, as the menu
            // branch returns first.
            emit sigSelectedPrankItem(json, text.remove(kPrankItemMarker));
            return;
        }
    }
    qInfo() << "IM kVUZConv_Group" << msg->convId;
    // Reached only when no item dropped the message or turned out to be a prank.
    emit sigRecvLiveRoomMsg(msg);
}
