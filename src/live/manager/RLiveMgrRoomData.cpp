// What the live manager knows of the current room and its members: the speak
// switch, the anchor's live and talent times, the own room's name, logo and
// location, the first entry of the day, and the member lists.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>

using QtPromise::QPromise;

namespace {

using peltra::config;

bool isCurrentRoom(const QString& roomId)
{
    return roomId == config("roomId");
}

} // namespace

QPromise<void> RLiveMgr::refreshSpeakSwitch(const QString& roomId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getLiveRoomData"));
    request->setString(QStringLiteral("roomId"), roomId);
    return RLiveRequest::settle(request.send()
                                    .then([this](const RRServerResponse& response) {
                                        RLiveRequest::checkedMessage(response)->getBool(
                                            QStringLiteral("speakSwitch"), m_speakSwitch, false);
                                    })
                                    .fail([](const QString& text) {
                                        qInfo().noquote() << text;
                                        throw RRPromiseError(text, 0);
                                    }),
        RLiveRequest::Steps { QStringLiteral("RLiveMgr::refreshSpeakSwitch"), false, false });
}

void RLiveMgr::getLiveRoomData()
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getLiveRoomData"));
    request->setString(QStringLiteral("roomId"), m_roomId);
    request.send()
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
            qint32 liveTime = 0;
            qint32 anchorLiveTime = 0;
            QString liveUserId;
            if (msg->getInt32(QStringLiteral("liveTime"), &liveTime)) {
                m_liveTime = liveTime;
            }
            msg->getInt32(QStringLiteral("anchorLiveTime"), &anchorLiveTime);
            msg->getInt32(QStringLiteral("talentTime"), &m_talentTime);
            if (msg->getString(QStringLiteral("liveUserId"), &liveUserId)) {
                m_liveAnchorId = liveUserId;
            }
            QString name = liveUserId;
            if (!liveUserId.isEmpty()) {
                if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(liveUserId)) {
                    name = user->getNickName();
                }
            }
            const int played = anchorLiveTime - liveTime;
            if (liveTime > 0 && played < m_talentTime) {
                emit sigStartTalentTime(name, m_talentTime - played);
            }
        })
        .fail([](const RRPromiseError& error) { qInfo() << error.getText() << error.getCode(); })
        .fail([] {}); // a reply without data changes nothing
}

QPromise<void> RLiveMgr::getNameAndLogo()
{
    const auto chain = LiveRoomCmd_getNameAndLogo().then([this](const RRServerResponse& response) {
        if (response.state == 3020) {
            return; // no room of its own yet
        }
        RLiveRequest::checkState(response);
        if (!response.message) {
            throw QStringLiteral("直播间标题和LOGO数据空");
        }
        const RProtoMsgPtr& msg = response.message;
        msg->getString(QStringLiteral("name"), m_roomName);
        QString roomUrl;
        msg->getString(QStringLiteral("roomUrl"), roomUrl);
        // A full address is kept as it is; a path is put on the image server.
        m_roomLogoUrl = roomUrl.startsWith(QLatin1String("http")) ? roomUrl : config("ImageResServer") + roomUrl;
        msg->getDouble(QStringLiteral("lng"), m_longitude, 0.0);
        msg->getDouble(QStringLiteral("lat"), m_latitude, 0.0);
        msg->getString(QStringLiteral("location"), m_location);
        m_bHasLocation = true;
    });
    return RLiveRequest::settle(chain, QStringLiteral("RLiveMgr::getNameAndLogo fail"));
}

QPromise<bool> RLiveMgr::getDailyEnterRoomInfo(const QString& userId, const QString& roomId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"));
    request->setString(QStringLiteral("userId"), userId);
    request->setString(QStringLiteral("roomId"), roomId);
    const auto chain
        = request.send()
              .then([](const RRServerResponse& response) {
                  bool firstEntry = false;
                  RLiveRequest::checkedMessage(response)->getBool(QStringLiteral("data"), firstEntry, false);
                  return firstEntry;
              })
              .fail([](const RRPromiseError& error) -> bool {
                  RLiveRequest::logFailure(QStringLiteral("getDailyEnterRoomInfo fail"), error);
                  throw error;
              })
              .fail([](const QString& text) -> bool {
                  qInfo() << "获取用户是否第一次进房信息失败: " << text;
                  throw RRPromiseError(text, 0);
              });
    return RLiveRequest::settle(
        chain, RLiveRequest::Steps { QStringLiteral("getDailyEnterRoomInfo fail"), false, false });
}

QPromise<void> RLiveMgr::refreshRoomMembers(const QString& roomId)
{
    return rRoomInfoManager::getInstance()
        ->requestOnlineMembers(roomId, true)
        .then([this, roomId](const QStringList& ids) {
            if (!isCurrentRoom(roomId)) {
                return; // the room was left meanwhile
            }
            for (const QString& id : ids) {
                m_roomUserListModel2->addUser(id);
            }
            emit sigOnlineMemberSort(roomId);
        });
}

void RLiveMgr::onAmendRoomOnlines(const RProtoMsgPtr& msg)
{
    QString roomId;
    qint32 onlineNum = 0;
    msg->getString(QStringLiteral("roomId"), roomId, QString());
    msg->getInt32(QStringLiteral("onlineNum"), onlineNum, 0);
    if (roomId.isEmpty()) {
        return;
    }
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId);
    if (!room) {
        return;
    }
    const int old = room->getOnline();
    room->setOnline(onlineNum);
    qInfo() << "房间人数" << roomId << QStringLiteral("%1->%2").arg(old).arg(onlineNum);
    const int diff = onlineNum - old;
    if (diff > 0) {
        rRoomInfoManager::getInstance()
            ->requestMemberDetails(roomId, diff)
            .then([this, roomId](const QStringList& ids) {
                if (isCurrentRoom(roomId)) {
                    for (const QString& id : ids) {
                        m_roomUserListModel2->addUser(id);
                    }
                }
            })
            .fail([] {});
    } else if (diff < 0) {
        // The members that left are the ones the room cache drops for the count.
        rRoomInfoManager::getInstance()
            ->removeSpecialRangeMembers(roomId, -diff)
            .then([this, roomId](const QStringList& ids) {
                if (isCurrentRoom(roomId)) {
                    for (const QString& id : ids) {
                        m_roomUserListModel->removeUser(id);
                        m_roomUserListModel2->removeUser(id);
                    }
                }
            })
            .fail([] {});
    }
}

QPromise<void> RLiveMgr::addRoomChatUser(const QString& roomId, const QString& userId)
{
    if (userId.isEmpty()) {
        return QtPromise::resolve();
    }
    rRoomInfoManager::getInstance()->addChatUser(roomId, userId);
    if (rUserInfoManager::getInstance()->getUserInfo(userId)) {
        return QtPromise::resolve();
    }
    return rUserInfoManager::getInstance()->requestUserOptList(userId, true).then([roomId, userId] {
        qDebug() << "重新获取缺失信息" << roomId << userId;
    });
}
