// The live manager's handlers of single broadcasts: each reads one broadcast
// by field name and updates the caches, the manager's members and models, or
// opens a window, or emits a signal.
#include "live/manager/RLiveMgr.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rWeddingStyleWidget.h"
#include "im/chat/rContactManager.h"
#include "live/manager/LiveBroadcastSupport.h"
#include "live/manager/RLiveRequest.h"
#include "live/manager/RLiveWindowHooks.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "room/settings/rBanManager.h"
#include "rutility/RTextTemplate.h"
#include "rutility/RUrlCodec.h"
#include "service/ConfigValue.h"
#include "service/requests/BagCmd.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/rSignalsMgr.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

using namespace livebroadcast;

namespace {

using peltra::config;

// The result can be null, for instance for a user who isn't cached, so the handlers below test it
// before they use it.
QSharedPointer<rUserInfo> cachedUser(const QString& userId)
{
    return rUserInfoManager::getInstance()->getUserInfo(userId);
}

// Reads a field only when the message carries it.
void readStr(const RProtoMsgPtr& msg, const char* name, QString& out)
{
    // Without the field, out keeps the value the caller gave it. Callers therefore set their
    // defaults beforehand, and an absent field can be told from one that was sent empty.
    if (msg->hasField(QLatin1String(name))) {
        msg->getString(QLatin1String(name), out, out);
    }
}

// The ban texts, by the report's prohibitionType.
const QStringList& banTexts()
{
    // The position is the meaning: type 3 gives the 24-hour ban, type 6 the permanent one, and
    // types 0 and 7 the same plain text. Valid types run from 0 to 8, so the order must not change
    // and a new text goes at the end.
    static const QStringList texts { QStringLiteral("禁播"), QStringLiteral("禁播6小时"), QStringLiteral("禁播12小时"),
        QStringLiteral("禁播24小时"), QStringLiteral("禁播48小时"), QStringLiteral("禁播72小时"),
        QStringLiteral("永久禁播"), QStringLiteral("禁播"), QStringLiteral("禁播1小时") };
    return texts;
}

} // namespace

// Takes the branches that sltRecvBroadCast has no case for. True means that the branch belongs
// here, whether or not its handler found something to do; false means that it is unknown here too.
bool RLiveMgr::handleSingleBroadcast(int branch, const RProtoMsgPtr& msg)
{
    // A null message counts as handled. The handlers below read the message without testing it, so
    // it has to be caught before the switch.
    if (!msg) {
        return true;
    }
    switch (branch) {
    case CenturyWedding:
        centuryWeddingBroadcast(msg);
        return true;
    case UserService:
        userServiceBroadcast(msg);
        return true;
    case HandleRoomReport:
        roomReportBroadcast(msg);
        return true;
    case ActivityInTime:
        activityInTimeBroadcast(msg);
        return true;
    case CommonBroadCast:
        guardNoticeBroadcast(msg);
        return true;
    case UpdateAttributes:
        updateAttributesBroadcast(msg);
        return true;
    case ShowMessage:
        showMessageBroadcast(msg);
        return true;
    case UploadLog:
        uploadLogBroadcast(msg);
        return true;
    case NewMessage:
        newMessageBroadcast(msg);
        return true;
    case MemberInfo:
        memberInfoBroadcast(msg);
        return true;
    case CommonResultBroadcast:
        reviewResultBroadcast(msg);
        return true;
    case AmendRoomOnlines:
        amendRoomOnlinesBroadcast(msg);
        return true;
    case RoomVote:
        roomVoteBroadcast(msg);
        return true;
    case ShowDialogOrToast:
        dialogOrToastBroadcast(msg);
        return true;
    case UserCommonInfo:
        userCommonInfoBroadcast(msg);
        return true;
    case FirstRecharge:
        firstRechargeBroadcast(msg);
        return true;
    case PlatHonorVip:
        platHonorVipBroadcast(msg);
        return true;
    case HeartbeatSignal:
        heartbeatSignalBroadcast(msg);
        return true;
    case WarriorCloak:
        warriorCloakPropBroadcast(msg);
        return true;
    case ShowConfirmWindows:
        showConfirmWindowsBroadcast(msg);
        return true;
    case SafeModeNotice:
        safeModeNoticeBroadcast(msg);
        return true;
    case Intimate:
        rContactManager::getInstance()->onIntimateBroadcast(msg);
        return true;
    case AtmosphereGift:
        // The live window shows the ambience gifts (it lies above this floor).
        if (m_livePanel) {
            // Called by name through the meta-object system, so the panel's class needn't be known
            // here. The method name and the argument type are matched at run time: renaming the
            // slot breaks this call without a compile error. The direct connection runs it before
            // this call returns.
            QMetaObject::invokeMethod(
                m_livePanel, "showPublicGiftEffect", Qt::DirectConnection, Q_ARG(RProtoMsgPtr, msg));
        }
        return true;
    default:
        return false;
    }
}

// Reads the wedding's data and then either starts the banner (status 1) or stops it (any other
// status, including a message without one).
void RLiveMgr::centuryWeddingBroadcast(const RProtoMsgPtr& msg)
{
    QString userId, userName, userHeadUrl, anchorId, anchorName, anchorHeadUrl, roomId;
    qint32 countDown = 0;
    qint32 status = 0;
    readStr(msg, "userId", userId);
    readStr(msg, "userName", userName);
    readStr(msg, "userHeadUrl", userHeadUrl);
    readStr(msg, "anchorId", anchorId);
    readStr(msg, "anchorName", anchorName);
    readStr(msg, "anchorHeadUrl", anchorHeadUrl);
    readInt(msg, QStringLiteral("countDown"), countDown);
    readStr(msg, "roomId", roomId);
    readInt(msg, QStringLiteral("status"), status);
    // The banner shows in a live room only: out of one (a live's summary,
    // the time between lives) a wedding that starts is not shown.
    if (status == 1 && config("roomId").isEmpty()) {
        qInfo() << "CenturyWeddingBroadCast out of a room, not shown" << roomId;
        return;
    }
    // Created on first use, as a child of the live panel, and used again by later broadcasts. A
    // stop can be the first to arrive, so the creation stands before the choice between start and
    // stop.
    if (!m_weddingWidget) {
        m_weddingWidget = new rWeddingStyleWidget(m_livePanel);
    }
    if (status == 1) {
        m_weddingWidget->move(306, 85);
        m_weddingWidget->setWeddingInfo(
            userId, anchorId, userHeadUrl, anchorHeadUrl, countDown, roomId, userName, anchorName);
    } else {
        m_weddingWidget->stop();
    }
}

// Enters a user into the caches in a fixed order: first the profile, then the room and the list
// model, then the details of the room member. It is called from onEnterRoomBroadcast, which has
// already turned away mode 0.
void RLiveMgr::enterRoomBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    QString roomId;
    readStr(msg, "roomId", roomId);
    rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
    // A user who is already in the room ends the handler here, so a repeated broadcast neither
    // adds the user again nor sends requests or signals.
    if (rooms->isUserInRoom(roomId, userId)) {
        return;
    }
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // Runs before the look-up below, so that a user first met through this broadcast can be found
    // in the cache.
    users->updateUserInfo(msg.data(), false);
    const QSharedPointer<rUserInfo> user = cachedUser(userId);
    if (msg->hasField(QStringLiteral("buyFansMaxDay"))) {
        const QString anchorId = getLiveAnchorId();
        if (!anchorId.isEmpty() && user) {
            // The days are stored under the live anchor's id, since a user can be a fan of several
            // anchors. Without a known anchor there is no key to store them under, and the value
            // is left out.
            user->m_FanList.insert(anchorId, int32(msg, QStringLiteral("buyFansMaxDay")));
        }
    }
    // Identity 2 raises the level to 1. Another identity, or none in the message, leaves the level
    // as it is; it is not set back here.
    if (msg->hasField(QStringLiteral("identity")) && int32(msg, QStringLiteral("identity")) == 2 && user
        && user->m_nVipLevel != 1) {
        user->m_nVipLevel = 1;
    }
    // Must come before getRoomUserInfo below, which looks for the member record of the user added
    // here.
    rooms->addChatUser(roomId, userId);
    getRoomUserListModel2()->addUser(userId);
    const QString anchorId = getLiveAnchorId();
    // If the one who enters is the live anchor, the anchor's data is requested as well. The test
    // for an empty id keeps two unset ids from counting as a match.
    if (!userId.isEmpty() && userId == anchorId) {
        users->requestUserOptList(anchorId, true);
    }
    if (const QSharedPointer<rRoomUserInfo> member = rooms->getRoomUserInfo(roomId, userId)) {
        // A message without jobId gives the member job 30, and one without a score gives 0, so
        // values of an earlier stay are not carried over.
        member->jobId = int32(msg, QStringLiteral("jobId"), 30);
        qint64 score = 0;
        msg->getInt64(QStringLiteral("score"), score, 0);
        member->score = score;
        emit sigLiveUserInfoUpdated();
    }
    if (!special(userId)) {
        qInfo().noquote() << (user ? user->m_strNickName : userId) << "进入房间";
    }
    // Sent even if no member record was found, because the list itself has changed.
    emit sigOnlineMemberSort(QString());
}

// Acts on a notice from the content supervision by its type: 1 and 4 force this client offline
// with the given text, 3 shows the text, and 7 sets a mask ban. Other types are just logged.
void RLiveMgr::userServiceBroadcast(const RProtoMsgPtr& msg)
{
    const qint32 serviceType = int32(msg, QStringLiteral("serviceType"));
    const QString data = str(msg, QStringLiteral("data"));
    const QString userId = str(msg, QStringLiteral("userId"));
    const QString extParam = str(msg, QStringLiteral("extParam"));
    qInfo() << "内容监管通知:" << serviceType << data << userId << extParam;
    switch (serviceType) {
    case 1:
    case 4:
        emit sigForceOffLine(data);
        break;
    case 3:
        emit sigSystemNotify(data);
        break;
    case 7: {
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(extParam.toUtf8(), &error);
        // The ban needs a valid JSON object with a numeric maskTime. A value of 300 is passed on
        // as 300, while the string "300" or an absent key fails isDouble and sets no ban.
        if (error.error == QJsonParseError::NoError && json.object().value(QStringLiteral("maskTime")).isDouble()) {
            rBanManager::getInstance()->setMaskBan(userId, json.object().value(QStringLiteral("maskTime")).toInt());
        }
        // The ban above is recorded for whichever user is named, but the notice with the countdown
        // of 60 is for this account alone. It shows even if extParam could not be parsed.
        if (userId == ownUserId()) {
            emit sigSystemNotifyWithCountdown(data, 60);
        }
        break;
    }
    default:
        break;
    }
}

// Read from the configuration on each call, so the text built from it in roomReportBroadcast
// carries the current value.
QString RLiveMgr::supportGroupNumber()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("SupportGroupNumber"));
}

// Narrows a report down step by step: a live must be running, the report must be for the current
// room, and it must concern this account. What passes, with a known handType, stops the room with
// an explaining text.
void RLiveMgr::roomReportBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    const QString roomId = str(msg, QStringLiteral("roomId"));
    const qint32 handType = int32(msg, QStringLiteral("handType"));
    qint32 prohibitionType = 0;
    readInt(msg, QStringLiteral("prohibitionType"), prohibitionType);
    QString content;
    readStr(msg, "content", content);
    if (m_liveStatus == 0) {
        qInfo() << "房间举报:不在房间";
        return;
    }
    if (roomId != config("roomId")) {
        qInfo() << "房间举报:不在该房间";
        return;
    }
    // A report about another user doesn't stop anything here; its content, if there is any, is
    // shown in a box and the handler ends.
    if (userId != ownUserId()) {
        qInfo() << "房间举报:非当前用户" << content;
        if (!content.isEmpty()) {
            emit rSignalsMgr::getInstance()->sigTitleMessageBox(content);
        }
        return;
    }
    QString text;
    switch (handType) {
    case 1075:
    case 1076:
    case 1077:
        // The server's text comes first. The built-in sentence is the fallback, and it ends in a
        // colon that the support group number completes.
        text = !content.isEmpty()
            ? content
            : QStringLiteral("因您涉嫌违反平台规则，官方对您进行关闭了部分权限，如有疑问，请添加Q群咨询：")
                + supportGroupNumber();
        break;
    case 1103:
    case 1104:
        // The fallback template is filed under the handType itself, written as a decimal number,
        // for example "1103".
        text = !content.isEmpty()
            ? content
            : RMessageMgr::getInstance()->getMessageInfoById(QString::number(handType, 10)).templateText;
        // Keeps at() inside the list; with a type out of range the text goes out unfilled. Type 2,
        // for instance, puts the 12-hour ban into the placeholder. It applies to the server's
        // content as well as to the template.
        if (prohibitionType >= 0 && prohibitionType < banTexts().size()) {
            text = RTextTemplate::fillNumbered(text, { banTexts().at(prohibitionType) });
        }
        break;
    default:
        // The return matters: falling through would emit the signal and stop the room for a
        // handType that isn't known here.
        return;
    }
    emit sigForceStopRoom(text);
}

void RLiveMgr::activityInTimeBroadcast(const RProtoMsgPtr& msg)
{
    if (!msg->hasField(QStringLiteral("userId"))) {
        return;
    }
    const QSharedPointer<rUserInfo> user = cachedUser(str(msg, QStringLiteral("userId")));
    if (!user) {
        qInfo() << "处理活动通知：用户信息不存在!";
        return;
    }
    // The user object takes its medals from the message itself. The pointer is borrowed from msg,
    // which keeps the ownership.
    user->setMedalData(msg.data());
}

// Handles the purchase of a guard membership: userId bought it for targetId, and param holds the
// number of days. The two fan models, the user's fan list and the member count are then brought up
// to date.
void RLiveMgr::guardNoticeBroadcast(const RProtoMsgPtr& msg)
{
    QString userId;
    qint32 noticeType = 0;
    readStr(msg, "userId", userId);
    // The field is looked up by this exact spelling; changing it here alone would miss the field.
    readInt(msg, QStringLiteral("noticType"), noticeType);
    if (noticeType != 1) {
        return;
    }
    QString targetId, param;
    readStr(msg, "targetId", targetId);
    readStr(msg, "param", param);
    // The days arrive as text, and a text that isn't a number counts as 0.
    const int days = param.toInt(nullptr, 10);
    // Shared by both models, so that a new row has the same content in each.
    auto fanRow = [&] {
        FansInfo info;
        info.userId = userId;
        info.buyFansMaxDay = days;
        return info;
    };
    // Stands before the look-up of the cached user because it doesn't need one: a fan of this
    // account enters the second model even if the user is unknown to the cache.
    if (!getFansModel2()->contains(userId) && targetId == ownUserId()) {
        getFansModel2()->indexFan(userId, fanRow());
    }
    const QSharedPointer<rUserInfo> user = cachedUser(userId);
    if (!user) {
        return;
    }
    qInfo().noquote() << QStringLiteral("守护团通用通知! %1购买了%2").arg(userId, targetId);
    user->m_FanList.insert(targetId, days);
    // The first model's own index tells a new guard from a renewal, so a repeated notice doesn't
    // raise the member count again.
    if (!getFansModel()->contains(userId)) {
        // A purchase by this account itself adds the row but leaves the member count alone.
        if (userId != ownUserId()) {
            m_fansGroupInfo.memberCount += 1;
        }
        emit sigUpdateGuardsNum(0);
        getFansModel()->indexFan(userId, fanRow());
        emit sigExistGuards();
    } else {
        FansInfo& row = getFansModel()->fanIndex()[userId];
        // A renewal can raise the stored days but not lower them: with 30 stored, a notice of 7
        // changes nothing and one of 90 sets 90.
        if (days > row.buyFansMaxDay) {
            row.buyFansMaxDay = days;
        }
    }
}

// Takes account balances from two parallel lists, in which the id at one position belongs to the
// value at the same position. Id 108 is the diamond count, 103 the R币 count, and other ids are
// passed over.
void RLiveMgr::updateAttributesBroadcast(const RProtoMsgPtr& msg)
{
    QVector<qint32> ids;
    QVector<qint64> values;
    if (msg->getFiledSize(QStringLiteral("attrIds")) > 0) {
        msg->getRepeatedInt32(QStringLiteral("attrIds"), ids);
    }
    if (msg->getFiledSize(QStringLiteral("attrValues")) > 0) {
        msg->getRepeatedInt64(QStringLiteral("attrValues"), values);
    }
    qInfo() << "更新配置属性" << ids << values;
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // Ends with the shorter list, so an id without a value, or a value without an id, is ignored
    // and at() stays in range.
    for (int i = 0; i < ids.size() && i < values.size(); ++i) {
        if (ids.at(i) == 108) {
            qInfo() << "更新配置：钻石" << values.at(i);
            users->setDiamondCount(values.at(i));
        } else if (ids.at(i) == 103) {
            qInfo() << "更新配置：R币" << values.at(i);
            // Whole units only: the server sends hundredths.
            users->setBlackBeanCount(static_cast<double>(values.at(i) / 100));
        }
    }
}

// Builds the text on this side: the message names a template by msgId and brings the parameters
// for its numbered placeholders.
void RLiveMgr::showMessageBroadcast(const RProtoMsgPtr& msg)
{
    QString msgId;
    readStr(msg, "msgId", msgId);
    QStringList params;
    if (msg->getFiledSize(QStringLiteral("msgParams")) > 0) {
        msg->getRepeatedString(QStringLiteral("msgParams"), params);
    }
    // value() answers an unknown msgId with a default-built entry, so such a message doesn't stop
    // the handler.
    const QString text
        = RTextTemplate::fillNumbered(RMessageMgr::getInstance()->getMessageMap().value(msgId).templateText, params);
    emit sigErrorMessage(text, false);
    qInfo() << "Message广播:" << text;
}

void RLiveMgr::newMessageBroadcast(const RProtoMsgPtr& msg)
{
    QString msgId;
    readStr(msg, "msgId", msgId);
    QStringList params;
    if (msg->getFiledSize(QStringLiteral("msgParams")) > 0) {
        msg->getRepeatedString(QStringLiteral("msgParams"), params);
    }
    // Unlike showMessageBroadcast, the id and the parameters are passed on as they came, and the
    // text is left to the receiver of the signal.
    emit sigSysMessageRedPoint(msgId, params);
}

void RLiveMgr::memberInfoBroadcast(const RProtoMsgPtr& msg)
{
    const QString memberId = str(msg, QStringLiteral("memberId"));
    // Looked up in the room this client is in, as the room is not read from the message. A user
    // who has no record there is skipped, but the list is still asked to sort again.
    if (const QSharedPointer<rRoomUserInfo> member
        = rRoomInfoManager::getInstance()->getRoomUserInfo(config("roomId"), memberId)) {
        qint64 score = 0;
        msg->getInt64(QStringLiteral("score"), score, 0);
        member->score = score;
    }
    emit sigOnlineMemberSort(QString());
}

void RLiveMgr::reviewResultBroadcast(const RProtoMsgPtr& msg)
{
    const qint32 type = int32(msg, QStringLiteral("type"));
    QStringList params;
    msg->getRepeatedString(QStringLiteral("params"), params);
    qInfo() << "审核结果通知" << type << params;
    // The type decides what the parameters mean. The cases that use first() test for an empty list
    // before it, because first() must not be called on one.
    switch (type) {
    case 10002:
        if (!params.isEmpty()) {
            emit rSignalsMgr::getInstance()->sigRequestChangeSloganFinsh(params.first());
        }
        break;
    case 20005:
        // Takes the whole list, also an empty one, which clears the previous welcome words.
        m_welcomeWords = params;
        break;
    case 20007: {
        const QString anchorId = getLiveAnchorId();
        // The new name is kept just when this account is the live anchor. The test for an empty
        // anchor id prevents a match when neither id is set.
        if (!params.isEmpty() && !anchorId.isEmpty() && anchorId == ownUserId()) {
            m_fansGroupName = params.first();
        }
        break;
    }
    case 20009:
        if (!params.isEmpty()) {
            emit sigShowPublicNotify(params.first(), QString());
        }
        break;
    case 40008:
        if (!params.isEmpty()) {
            rSignalsMgr* hub = rSignalsMgr::getInstance();
            // "true" in any letter case turns the switch on, and any other text, "1" included,
            // turns it off. It is stored before the signal, which carries no value, so its slots
            // can read the new state from the hub.
            hub->m_potentialUserSwitch = params.first().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            emit hub->sigPotentialUserSwitch();
        }
        break;
    default:
        break;
    }
}

void RLiveMgr::amendRoomOnlinesBroadcast(const RProtoMsgPtr& msg)
{
    onAmendRoomOnlines(msg);
}

void RLiveMgr::roomVoteBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    const qint32 type = int32(msg, QStringLiteral("type"));
    qInfo() << "投票广播通知类型" << type;
    // Type 0 is shown whoever is named in the message, while the success notice of type 1 is for
    // the user who published the topic.
    if (type == 0) {
        emit sigShowToast(QStringLiteral("主题审核中，请稍后"));
    } else if (type == 1 && userId == ownUserId()) {
        emit sigShowToast(QStringLiteral("发布成功"));
    }
}

void RLiveMgr::dialogOrToastBroadcast(const RProtoMsgPtr& msg)
{
    qint32 showType = 0;
    QString content;
    readInt(msg, QStringLiteral("showType"), showType);
    readStr(msg, "content", content);
    qInfo() << "提示用户广播" << showType << content;
    if (showType == 1) {
        emit sigPopupNotify(content);
    } else if (showType == 2) {
        // A toast goes out twice, through this manager's signal and through the shared signal hub
        // for the audience panel, since the two have separate listeners.
        emit sigShowToast(content);
        emit rSignalsMgr::getInstance()->sigAudiencePanelShowToast(content);
    }
}

// Works like updateAttributesBroadcast on paired lists, but the values are strings: ids 3 and 4
// carry mute messages and id 5 a switch.
void RLiveMgr::userCommonInfoBroadcast(const RProtoMsgPtr& msg)
{
    QVector<qint32> ids;
    QStringList values;
    if (msg->getFiledSize(QStringLiteral("attrIds")) > 0) {
        msg->getRepeatedInt32(QStringLiteral("attrIds"), ids);
    }
    if (msg->getFiledSize(QStringLiteral("attrValues")) > 0) {
        msg->getRepeatedString(QStringLiteral("attrValues"), values);
    }
    qInfo() << "用户通用信息广播" << ids << values;
    rUserInfoManager* users = rUserInfoManager::getInstance();
    for (int i = 0; i < ids.size() && i < values.size(); ++i) {
        switch (ids.at(i)) {
        case 3:
            users->setPublicMuteMsg(values.at(i));
            break;
        case 4:
            users->setMuteMsg(values.at(i));
            break;
        case 5:
            // QVariant reads an empty string, "0" and "false" as false and any other string as
            // true, so "1" silences the user and "0" lifts it.
            users->m_bIsSilent = QVariant(values.at(i)).toBool();
            break;
        default:
            break;
        }
    }
}

// Runs after a payment: records the charge level and opens the recharge page, whatever the level
// is.
void RLiveMgr::firstRechargeBroadcast(const RProtoMsgPtr& msg)
{
    qint32 level = 0;
    bool isFirst = false;
    readInt(msg, QStringLiteral("level"), level);
    if (msg->hasField(QStringLiteral("isFirst"))) {
        msg->getBool(QStringLiteral("isFirst"), isFirst, false);
    }
    rActivityWebResultManager::getInstance()->setEverCharge(level);
    qInfo() << "charge success" << level << isFirst;
    QUrl address(rH5WebConfigMgr::getInstance()->getURLByDefine(45));
    if (level == 1) {
        // Starts from the address's own query so that its items survive: "a=1" becomes
        // "a=1&isOneYuan=true". Setting a query with the new item alone would drop them.
        QUrlQuery query(address);
        query.addQueryItem(QStringLiteral("isOneYuan"), QStringLiteral("true"));
        address.setQuery(query);
    }
    // The page comes up by itself after a payment, while the host may still
    // have the payment box open.
    rActivityWebResultManager::getInstance()->nextPageArrivesByItself();
    // Emitted after the mark has been set, because the mark is meant for the next page that opens.
    emit sigOpenBrowser(address.toString(), true, false);
}

void RLiveMgr::showConfirmWindowsBroadcast(const RProtoMsgPtr& msg)
{
    // The security windows keep the toast; a new broadcast replaces the last one.
    const RLiveWindowHooks::SecurityNotices& notices = RLiveWindowHooks::securityNotices();
    // The window code registers this function from outside, so it may not be set; in that case the
    // broadcast is logged and dropped.
    if (!notices.showConfirmWindows) {
        qWarning().noquote() << "confirm-window broadcast, but no security notices are registered";
        return;
    }
    notices.showConfirmWindows(msg);
}

void RLiveMgr::safeModeNoticeBroadcast(const RProtoMsgPtr& msg)
{
    const RLiveWindowHooks::SecurityNotices& notices = RLiveWindowHooks::securityNotices();
    // Tested apart from the hook for the confirm window, since one of the two can be registered
    // without the other.
    if (!notices.showSafeModePopup) {
        qWarning().noquote() << "safe-mode broadcast, but no security notices are registered";
        return;
    }
    notices.showSafeModePopup(msg);
}

void RLiveMgr::platHonorVipBroadcast(const RProtoMsgPtr& msg)
{
    // A message without the field counts as true, both through the start value and through the
    // fallback of getBool.
    bool isVip = true;
    msg->getBool(QStringLiteral("isVip"), isVip, true);
    rUserInfoManager::getInstance()->setExclusiveService(isVip);
    qInfo() << "专属客服广播" << isVip;
}

void RLiveMgr::heartbeatSignalBroadcast(const RProtoMsgPtr& msg)
{
    HeartbeatSignalInfo info;
    readStr(msg, "uniqueId", info.uniqueId);
    readInt(msg, QStringLiteral("clickNum"), info.clickNum);
    readStr(msg, "anchorHeadUrl", info.anchorHeadUrl);
    readStr(msg, "userHeadUrl", info.userHeadUrl);
    readStr(msg, "anchorNickName", info.anchorNickName);
    readStr(msg, "userNickName", info.userNickName);
    // The test for the field lets the struct's own default stand when the field is absent, in
    // place of the fallback 0 of getInt64.
    if (msg->hasField(QStringLiteral("finishTaskClickTimes"))) {
        msg->getInt64(QStringLiteral("finishTaskClickTimes"), info.finishTaskClickTimes, 0);
    }
    readInt(msg, QStringLiteral("remainSecond"), info.remainSecond);
    if (msg->hasField(QStringLiteral("anchorShowEffect"))) {
        msg->getBool(QStringLiteral("anchorShowEffect"), info.anchorShowEffect, false);
    }
    // Taken from the local clock, in seconds like remainSecond, because the remaining time alone
    // doesn't tell from when it counts.
    info.receiveTime = QDateTime::currentSecsSinceEpoch();
    // The id is required: without one the signal is logged and dropped before it reaches the web
    // result manager.
    if (info.uniqueId.isEmpty()) {
        qInfo() << "receive HeartbeatSignalResult.HeartbeatSignalInfo, but uniqueId is empty";
        return;
    }
    qInfo() << "receive HeartbeatSignalResult.HeartbeatSignalInfo: " << info.uniqueId << info.clickNum
            << info.anchorNickName << info.userNickName << info.finishTaskClickTimes << info.remainSecond
            << info.anchorShowEffect << info.receiveTime;
    rActivityWebResultManager::getInstance()->addHeartbeatSignalsInfo(info);
}

void RLiveMgr::warriorCloakPropBroadcast(const RProtoMsgPtr& msg)
{
    const QString userId = str(msg, QStringLiteral("userId"));
    // For this account the user manager's signal does the work and the cached entry isn't touched;
    // for another user the cached entry is changed and announced.
    if (userId == ownUserId()) {
        emit rUserInfoManager::getInstance()->sigCloakVisible(true);
        return;
    }
    if (const QSharedPointer<rUserInfo> user = cachedUser(userId)) {
        user->m_cloak = false;
        emit user->dataChanged(DataUpdateProfile);
    }
}

void RLiveMgr::parseGiftNamingDetail(const RProtoMsgPtr& msg)
{
    // Each answer replaces the earlier entries as a whole. A null message therefore leaves the map
    // empty, and the signal still goes out so that listeners drop what they show.
    m_giftNamingInfos.clear();
    if (msg) {
        const QVector<RProtoMsgPtr> details = msg->getMutableRepeatedPtrField(QStringLiteral("giftNamingDetail"));
        for (const RProtoMsgPtr& detail : details) {
            GiftNamingInfo info;
            info.userId = str(detail, QStringLiteral("userId"));
            info.userName = str(detail, QStringLiteral("userName"));
            info.giftId = str(detail, QStringLiteral("giftId"));
            info.userHeadUrl = str(detail, QStringLiteral("userHeadUrl"));
            info.title = str(detail, QStringLiteral("title"));
            // Keyed by gift, so if two details name the same giftId the later one replaces the
            // earlier.
            m_giftNamingInfos.insert(info.giftId, info);
        }
    }
    emit sigUpdateGiftNamingInfos();
}

void RLiveMgr::getActGiftNamingInfo()
{
    // The answer arrives later, and parsing is reached on success alone: a failed request is
    // logged under the given label and leaves the current entries in place. The callback uses
    // this, so the manager has to live until then.
    RLiveRequest::logFailures(BagCmd_getActGiftNamingInfo().then([this](const RRServerResponse& response) {
        parseGiftNamingDetail(RLiveRequest::checkedMessage(response));
    }),
        QStringLiteral("getActGiftNamingInfo fail"));
}

// Cuts the text so that each occurrence of a key becomes a segment of its own, then fills in the
// replacements. With the key "{a}", "Hi {a}!" gives "Hi ", "{a}" and "!", which lets a caller
// treat the filled key apart from the text around it.
QStringList RLiveMgr::splitTemplate(QString text, QStringList keys, QMap<QString, QString> replacements)
{
    if (text.isEmpty()) {
        return QStringList();
    }
    QStringList segments { text };
    for (const QString& key : qAsConst(keys)) {
        // Must be skipped: indexOf finds an empty string at the cursor itself, the cursor would
        // then move on by 0, and the inner loop would not end.
        if (key.isEmpty()) {
            continue;
        }
        QStringList next;
        // Each key goes over all segments left by the keys before it, including those that are
        // keys themselves. Keys should not contain one another: "ab" followed by "b" cuts the
        // segment "ab" into "a" and "b".
        for (const QString& segment : qAsConst(segments)) {
            int cursor = 0;
            for (int hit = segment.indexOf(key, cursor); hit >= 0; hit = segment.indexOf(key, cursor)) {
                // Avoids empty segments when a key stands at the start or directly after another
                // one.
                if (hit > cursor) {
                    next << segment.mid(cursor, hit - cursor);
                }
                next << key;
                cursor = hit + key.size();
            }
            // Takes the rest after the last hit. In a segment without the key the cursor is still
            // 0, so the segment passes through whole.
            if (cursor < segment.size()) {
                next << segment.mid(cursor);
            }
        }
        segments = next;
    }
    // Filled after all the cutting, so that a replacement which happens to contain a key is not
    // cut apart, and the number and order of the segments stay as they are.
    for (QString& segment : segments) {
        segment = RTextTemplate::fill(segment, replacements);
    }
    return segments;
}
