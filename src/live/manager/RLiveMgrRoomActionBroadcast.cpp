// The live manager's handling of "RoomResult.RoomActionBroadcast": every room
// action anyone takes comes back to all members of the room, and turns into
// mic-list and live-list refreshes, connect-mic state, signals and notices.
#include "live/manager/RLiveMgr.h"

#include "live/media/rrARTCController.h"
#include "records/RUnionGradeModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/ConfigValue.h"
#include "service/MessageFields.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>

namespace {

using peltra::ownUserId;

using peltra::config;

using peltra::text;

// The cached nickname, or the id itself.
QString displayName(const QString& userId)
{
    const QString name = rUserInfoManager::cachedNickName(userId);
    return name.isEmpty() ? userId : name;
}

} // namespace

void RLiveMgr::onRoomActionBroadcast(const RProtoMsgPtr& msg)
{
    if (!msg->hasField(QStringLiteral("actType")) || !msg->hasField(QStringLiteral("roomId"))) {
        qInfo() << "RoomActionBroadcast without actType or roomId, ignored";
        return;
    }
    const QString roomId = text(msg, "roomId");
    qint32 actType = 0;
    qint32 position = 0;
    msg->getInt32(QStringLiteral("actType"), actType, 0);
    msg->getInt32(QStringLiteral("position"), position, 0);
    const QString userId = text(msg, "userId");
    const QString targetId = text(msg, "targetId");
    const QString self = ownUserId();

    if (actType == 200) {
        // An income notice, whatever the room.
        const QString param = text(msg, "param");
        if (userId == self) {
            SendGiftBroadCast gift;
            gift.income = param.toInt(nullptr, 10);
            emit sigGiftBroadCast(gift);
        } else {
            emit sigUpdateIncome(userId, param);
        }
        return;
    }
    // Only the room the manager is in; outside a room nothing matches.
    if (m_roomId.isEmpty() || roomId != m_roomId) {
        return;
    }

    // The own account lost its connect-mic: stop pushing, reopen the own mic.
    const auto selfOffMic = [this, &self] {
        emit sigConnectMicStopStream();
        emit sigNotConnectMic();
        m_connectMicType = 0;
        emit sigAudienceOpenMicSuccess(self);
    };
    // Someone else removed the own account from the mic queue.
    const auto removedFromQueue = [this] {
        emit sigNotConnectMic();
        emit sigCloseConnectMicBroadCast();
        if (m_connectMicType > 0) {
            emit sigAskMsgToConnetMic(QStringLiteral("管理员将您的麦序移除"));
        }
        m_connectMicType = 0;
    };
    const auto takenOffText = [&userId] {
        return rRoomInfoManager::getInstance()->isUserInRoom(config("roomId"), userId)
            ? QStringLiteral("管理员抱您下麦了")
            : QStringLiteral("连麦已断开");
    };
    const auto declineNotice = [this, &userId] {
        if (!m_isInRoom && (m_liveStatus == 1 || m_liveStatus == 4)) {
            emit sigAskMsgToConnetMic(QStringLiteral("%1 暂时不方便连麦，换下一个吧").arg(displayName(userId)));
        }
    };
    // A user joining the carousel becomes a chat user of the room; an unknown
    // one is fetched.
    const auto addChatUser = [this, &roomId](const QString& user) { addRoomChatUser(roomId, user).fail([] {}); };
    const auto logAction
        = [&](const QString& label) { qInfo() << label << "userId" << userId << "targetId" << targetId; };
    const auto logWithName = [&](const QString& label) {
        const QString name = rUserInfoManager::cachedNickName(targetId);
        if (name.isEmpty()) {
            qInfo() << label << targetId;
        } else {
            qInfo() << label << targetId << name;
        }
    };

    switch (actType) {
    case 3:
        logAction(QStringLiteral("观众申请上麦"));
        getLiveRoomMicList();
        if (userId == self) {
            emit sigConnectMicButton();
        }
        break;
    case 6:
        logAction(QStringLiteral("观众拒绝进入连麦队列"));
        getLiveRoomMicList();
        declineNotice();
        break;
    case 5:
        getLiveRoomMicList();
        declineNotice();
        break;
    case 4:
        logAction(QStringLiteral("观众移出麦序列表"));
        if (targetId == self && userId != self) {
            removedFromQueue();
        }
        getLiveRoomMicList();
        break;
    case 1:
        logAction(QStringLiteral("观众上麦成功:"));
        m_connectMicUserId = targetId;
        m_connectMicPosition = position;
        if (userId == self || targetId == self) {
            m_connectMicType = position;
        }
        emit sigAudienceUpMicSuccess(userId);
        if (targetId == self) {
            emit sigConnectMic();
            emit sigConnectMicPushStream(userId);
        }
        getLiveRoomMicList();
        break;
    case 2:
        logAction(QStringLiteral("观众下麦成功:"));
        m_connectMicUserId.clear();
        m_connectMicPosition = 0;
        emit sigAudienceDownMicSuccess(userId);
        if (targetId == self) {
            selfOffMic();
        }
        if (m_isInRoom) {
            if (targetId == self && userId != self) {
                emit sigAskMsgToConnetMic(takenOffText());
            }
        } else if (userId != self) {
            emit sigAskMsgToConnetMic(QStringLiteral("%1 已断开连麦").arg(displayName(userId)));
        }
        getLiveRoomMicList();
        break;
    case 22: {
        const QString name = rUserInfoManager::cachedNickName(targetId);
        const QString shown = name.isEmpty() ? targetId : name;
        if (!name.isEmpty()) {
            qDebug() << "上播" << targetId << name;
        }
        qInfo() << "上播" << targetId << shown;
        if (m_talentTime > 0) {
            emit sigStartTalentTime(shown, m_talentTime - 1);
        }
        getLiveRoomLiveList(true);
        getAnchorsLevel(false);
        if (targetId == self) {
            emit sigMyselfUpLiveSuccess();
        }
        emit sigControlBanditButton(true);
        emit sigClearTyrantData(0);
        getAnchorFightInfo(targetId).fail([] {});
        if (m_isInRoom) {
            emit sigShowInfoUI_UpLive();
        }
        if (m_liveMode == 2) {
            emit sigHideLabelNoAnchor();
        }
        break;
    }
    case 23:
        if (targetId == m_liveAnchorId) {
            m_fansGroupName.clear();
            m_liveAnchorIds.clear();
            m_liveAnchorId.clear();
            m_liveTime = 0;
            m_anchorLiveTime = 0;
        }
        m_unionGradeModel->clearGrades();
        if (const QString name = rUserInfoManager::cachedNickName(targetId); name.isEmpty()) {
            qDebug() << "下播" << targetId;
        } else {
            qDebug() << "下播" << targetId << name;
        }
        getLiveRoomLiveList(false);
        if (targetId == self) {
            emit sigMyselfDownLiveSuccess();
        } else {
            emit rrARTCController::getInstance()->sigRemoteVideoAvailable(targetId, false, true);
        }
        emit sigControlBanditButton(false);
        if (m_isInRoom) {
            emit sigHideInfoUI_DownLive();
        }
        if (m_liveMode == 2) {
            emit sigShowLabelNoAnchor(true);
        }
        break;
    case 19:
        logWithName(QStringLiteral("加入轮播列表"));
        addChatUser(targetId);
        getLiveRoomLiveList(false);
        break;
    case 26:
        emit sigUpLiveFlag();
        break;
    case 20:
        logWithName(QStringLiteral("离开轮播列表"));
        getLiveRoomLiveList(false);
        break;
    case 21:
        qInfo() << "时长加倍";
        getLiveRoomLiveList(false);
        break;
    case 24:
        qInfo() << "抱上播广播" << roomId << userId << targetId;
        if (targetId == self) {
            qInfo() << "主持人抱你上播";
            emit sigApplyUpLive();
        }
        break;
    case 27:
        qInfo() << "同意进入麦序列表" << targetId;
        addChatUser(targetId);
        getLiveRoomLiveList(false);
        break;
    case 28:
        qInfo() << "拒绝进入麦序列表" << targetId;
        getLiveRoomLiveList(false);
        break;
    case 11:
        qInfo() << "用户闭麦通知" << targetId;
        emit sigAudienceCloseMicSuccess(targetId);
        break;
    case 12:
        qInfo() << "用户开麦通知" << targetId;
        emit sigAudienceOpenMicSuccess(targetId);
        break;
    case 9:
        qInfo() << "麦序时长加倍" << targetId;
        getLiveRoomMicList();
        break;
    case 7:
    case 8:
        if (targetId == self) {
            emit sigConfirmRequestConnectMic(position, userId, actType == 8);
        }
        break;
    case 15:
        qInfo().noquote() << QStringLiteral("%1踢人操作:%2").arg(userId, targetId);
        if (targetId != self) {
            qInfo() << "踢人操作目标非当前用户:";
            break;
        }
        emit sigForceStopRoom(QStringLiteral("您已被踢出房间"));
        break;
    case 202:
        qInfo().noquote() << QStringLiteral("房间已解散:%1").arg(roomId);
        emit sigForceStopRoom(QStringLiteral("房间已解散"));
        break;
    case 18: {
        logAction(QStringLiteral("清空麦列表"));
        const QString peer = m_connectMicUserId;
        m_connectMicUserId.clear();
        m_connectMicPosition = 0;
        emit sigAudienceDownMicSuccess(userId);
        if (peer != self) {
            if (userId != self) {
                removedFromQueue();
            }
        } else {
            selfOffMic();
            emit sigAskMsgToConnetMic(
                m_isInRoom ? takenOffText() : QStringLiteral("%1 已断开连麦").arg(displayName(userId)));
        }
        if (!m_micApplyList.isEmpty()) {
            m_micApplyList.clear();
            m_isConnectMicVideo = false;
            emit sigHideConnectMicVideo();
            emit sigMicListUpdated();
        }
        break;
    }
    default:
        break;
    }
}
