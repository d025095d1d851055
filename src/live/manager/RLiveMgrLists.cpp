// The live manager's channel and union requests: the channel entry answer,
// the union lists of the union-live and host modes, union room details and
// anchors, anchor grades, the blackboard, channel settings and the lobby's
// first room.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "records/RAnchorModel.h"
#include "records/RUnionGradeModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/CenterCmd.h"
#include "service/requests/ChannelCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

using QtPromise::QPromise;

namespace {

constexpr int kStateShowBox = 244; // a failure whose text the user sees in a box
constexpr int kChannelListType = 32;
constexpr qint64 kUnionUserOptType = 4096;
constexpr int kNoToastCode = 2000;

// The state check that first shows the error text in a box for state 244.
void checkStateShowing244(const RRServerResponse& response)
{
    if (response.state == kStateShowBox) {
        MyMessageBox::showTip(getResponseErrorText(response));
    }
    RLiveRequest::checkState(response);
}

// A head image named by a reply: recorded in the image cache, downloaded, and
// its local path handed back.
QString headImagePath(const QString& userId, const QString& url)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    if (!url.isEmpty()) {
        images->setImageUrl(userId, url, LoadHeadImage);
    }
    images->requestLoadImage(userId, LoadHeadImage, true);
    return images->getImagePath(userId, LoadHeadImage);
}

// The channel entry verdict of one channel row for the user's job j.
int channelVerdict(bool open, bool needPwd, int job)
{
    if (!open && (job == 30 || job == 1000)) {
        return 2;
    }
    if (needPwd && job > 8) {
        return 3;
    }
    return 1;
}

// Reads "ChannelCmd.getChannelList": the verdict of the row of roomId, 0 when
// the union has no such channel.
int channelListVerdict(const RRServerResponse& response, const QString& roomId, int myJobId)
{
    if (response.state != 1) {
        qInfo() << "getChannelList fail" << response.state;
    }
    const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
    for (const RProtoMsgPtr& row : msg->getMutableRepeatedPtrField(QStringLiteral("channels"))) {
        QString rowRoomId;
        row->getString(QStringLiteral("roomId"), rowRoomId);
        if (rowRoomId != roomId) {
            continue;
        }
        bool needPwd = false;
        bool open = false;
        int jobId = -1;
        row->getBool(QStringLiteral("needPwd"), &needPwd);
        row->getBool(QStringLiteral("open"), &open);
        row->getInt32(QStringLiteral("jobId"), &jobId);
        return channelVerdict(open, needPwd, jobId != -1 ? jobId : myJobId);
    }
    return 0;
}

// The getChannelList stage of the channel entry answer. It always resolves:
// a failed check answers enterState 0.
QPromise<stChannelDetail> channelEntryAnswer(const QString& unionId, const QString& roomId, int myJobId)
{
    RLiveRequest request(QStringLiteral("ChannelCmd.getChannelList"));
    request->setString(QStringLiteral("unionId"), unionId);
    request->setInt32(QStringLiteral("type"), kChannelListType);
    const stChannelDetail failed { roomId, unionId, 0, -1 };
    return request.send()
        .then([unionId, roomId, myJobId](const RRServerResponse& response) {
            return stChannelDetail { roomId, unionId, channelListVerdict(response, roomId, myJobId), myJobId };
        })
        .fail([failed](const RRPromiseError& error) {
            RLiveRequest::logFailure(QStringLiteral("getChannelList fail1"), error);
            return failed;
        })
        .fail([failed](const QString& text) {
            qInfo() << "getChannelList fail2" << text;
            return failed;
        });
}

// One union of the union-channel reply.
stUnionInfo readChannelUnion(const RProtoMsgPtr& element)
{
    stUnionInfo info;
    element->getString(QStringLiteral("unionId"), info.unionId);
    element->getString(QStringLiteral("unionName"), info.unionName);
    info.unionName = urlDecode(info.unionName);
    element->getBool(QStringLiteral("isMember"), info.isMember);
    for (const RProtoMsgPtr& roomMsg : element->getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        stUnionRoom room;
        roomMsg->getString(QStringLiteral("roomName"), room.roomName);
        roomMsg->getString(QStringLiteral("roomId"), room.roomId);
        roomMsg->getBool(QStringLiteral("needPwd"), &room.needPwd);
        info.rooms.append(room);
    }
    return info;
}

// One union of the host reply; its rooms also update the room cache.
stUnionInfo readHostUnion(const RProtoMsgPtr& element)
{
    stUnionInfo info;
    element->getString(QStringLiteral("unionId"), info.unionId);
    element->getString(QStringLiteral("unionName"), info.unionName);
    element->getInt32(QStringLiteral("jobId"), info.jobId, -1);
    for (const RProtoMsgPtr& roomMsg : element->getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        if (!roomMsg) {
            continue;
        }
        stUnionRoom room;
        roomMsg->getString(QStringLiteral("roomId"), room.roomId);
        roomMsg->getString(QStringLiteral("roomName"), room.roomName);
        roomMsg->getBool(QStringLiteral("needPwd"), room.needPwd, false);
        info.rooms.append(room);
        if (const QSharedPointer<rRoomInfo> cached = rRoomInfoManager::getInstance()->getRoomInfo(room.roomId)) {
            cached->setNeedPwd(room.needPwd);
            cached->setRoomName(room.roomName);
        }
    }
    return info;
}

// The room-detail reply: the channel settings into the cached room. Every
// field is stored, an absent one with its default; a reply without a message
// leaves the room as it was.
void applyRoomDetail(const RRServerResponse& response, const QString& roomId)
{
    RLiveRequest::checkState(response);
    const RProtoMsgPtr& msg = response.message;
    const QSharedPointer<rRoomInfo> room = msg ? rRoomInfoManager::getInstance()->getRoomInfo(roomId) : nullptr;
    if (!room) {
        return;
    }
    QString name;
    bool needPwd = false;
    bool approve = false;
    bool open = false;
    bool vistorChannel = false;
    qint32 micTime = 0;
    qint32 pchatMinSpend = 0;
    bool speakSwitch = false;
    qint32 anchorMicTime = 0;
    msg->getString(QStringLiteral("roomName"), name, QString());
    msg->getBool(QStringLiteral("needPwd"), needPwd, false);
    msg->getBool(QStringLiteral("approve"), approve, false);
    msg->getBool(QStringLiteral("open"), open, false);
    msg->getBool(QStringLiteral("vistorChannel"), vistorChannel, false);
    msg->getInt32(QStringLiteral("micTime"), micTime, 0);
    msg->getInt32(QStringLiteral("pchatMinSpend"), pchatMinSpend, 0);
    msg->getBool(QStringLiteral("speakSwitch"), speakSwitch, false);
    msg->getInt32(QStringLiteral("anchorMicTime"), anchorMicTime, 0);
    room->setRoomName(name);
    room->setNeedPwd(needPwd);
    room->setApprove(approve);
    room->setOpen(open);
    room->setVistorChannel(vistorChannel);
    room->setMicTime(micTime);
    room->setPchatMinSpend(pchatMinSpend);
    room->setSpeakSwitch(speakSwitch);
    room->setAnchorMicTime(anchorMicTime);
}

} // namespace

QPromise<stChannelDetail> RLiveMgr::getUnionInfo(const QString& unionId, const QString& roomId)
{
    const bool whiteHorse = getInstance()->m_isWhiteHorse;
    if (unionId.isEmpty() || whiteHorse) {
        return QtPromise::resolve(stChannelDetail { roomId, unionId, 1, whiteHorse ? 0 : -1 });
    }
    RLiveRequest request(QStringLiteral("UnionCmd.getUnionInfo"));
    request->setString(QStringLiteral("unionId"), unionId);
    // A failing state of this stage is not an error: the check goes on
    // without the user's job. A rejected request reaches the caller.
    return RLiveRequest::settle(request.send().then([unionId, roomId](const RRServerResponse& response) {
        int myJobId = -1;
        if (response.state == 1 && response.message) {
            response.message->getInt32(QStringLiteral("myJobId"), &myJobId);
        }
        return channelEntryAnswer(unionId, roomId, myJobId);
    }),
        QStringLiteral("getUnionInfo fail"));
}

QPromise<void> RLiveMgr::getUnionChannelInfos()
{
    m_unionList.clear();
    const int pcType = m_loginRole == 2 ? 1 : (m_loginRole == 1 ? 2 : 3);
    const QPromise<void> chain
        = LiveRoomCmd_getUnionChannelInfos(pcType)
              .then([this](const RRServerResponse& response) {
                  checkStateShowing244(response);
                  const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
                  for (const RProtoMsgPtr& element : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                      m_unionList.append(readChannelUnion(element));
                  }
              })
              .fail([this](const RRPromiseError& error) {
                  m_unionList.clear();
                  return QPromise<void>::reject(error);
              });
    return RLiveRequest::settle(chain, QStringLiteral("获取公会开播信息失败"));
}

QPromise<void> RLiveMgr::getCompereUnionRoomInfos()
{
    return RLiveRequest::settle(LiveRoomCmd_getCompereUnionRoomInfos().then([this](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            qInfo() << "主持获取公会列表空";
            return;
        }
        m_unionList.clear();
        for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            if (element) {
                m_unionList.append(readHostUnion(element));
            }
        }
    }),
        QStringLiteral("getCompereUnionRoomInfos fail"));
}

QPromise<void> RLiveMgr::getUnionVideoRoomDetail(const QString& unionId, const QString& roomId)
{
    if (unionId.isEmpty() || roomId.isEmpty()) {
        return QtPromise::resolve();
    }
    return RLiveRequest::settle(
        LiveRoomCmd_getUnionVideoRoomDetail(unionId, roomId).then([roomId](const RRServerResponse& response) {
            applyRoomDetail(response, roomId);
        }),
        QStringLiteral("getUnionVideoRoomDetail fail"));
}

QPromise<void> RLiveMgr::getUnionLiveRoomAnchors(const QString& unionId, const QString& roomId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getUnionLiveRoomAnchors"));
    request->setString(QStringLiteral("unionId"), unionId);
    request->setString(QStringLiteral("roomId"), roomId);
    const QPromise<void> chain
        = request.send()
              .then([](const RRServerResponse& response) {
                  if (response.state == 1 && !response.message) {
                      MyMessageBox::showTip(QStringLiteral("获取失败，当前没有主播在此频道"));
                  }
                  checkStateShowing244(response);
                  return RLiveRequest::checkedMessage(response)->getRepeatedString(QStringLiteral("anchorList"));
              })
              .then([unionId](const QStringList& anchorIds) { // getRecommendAnchorList
                  qDebug() << "RLiveMgr::getRecommendAnchorList";
                  RLiveRequest options(QStringLiteral("MyCmd.getUnionUserOptList"));
                  for (const QString& id : anchorIds) {
                      options->addString(QStringLiteral("userIds"), id);
                  }
                  options->setInt64(QStringLiteral("type"), kUnionUserOptType);
                  options->setString(QStringLiteral("unionId"), unionId);
                  return options.send();
              })
              .then([this](const RRServerResponse& response) {
                  const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
                  for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                      AnchorListInfo row;
                      entry->getString(QStringLiteral("userId"), row.userId);
                      entry->getString(QStringLiteral("nickName"), row.nickName);
                      row.nickName = decodeReplyName(row.nickName);
                      if (!entry->getString(QStringLiteral("thirdIconurl"), &row.thirdIconUrl)) {
                          entry->getString(QStringLiteral("thirdIconUrl"), &row.thirdIconUrl);
                      }
                      entry->getInt32(QStringLiteral("funLevel"), row.funLevel);
                      entry->getInt32(QStringLiteral("anchorLevel"), row.anchorLevel);
                      rUserInfoManager::getInstance()->updateUserInfo(entry.data(), false);
                      row.headImage = headImagePath(row.userId, row.thirdIconUrl);
                      if (!m_anchorModel->contains(row.userId)) {
                          m_anchorModel->addAnchor(row);
                      }
                  }
              });
    return RLiveRequest::settle(chain, QStringLiteral("获取推荐主播列表失败"));
}

void RLiveMgr::getAnchorsLevel(bool bReset)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getAnchorsLevel"));
    request->setString(QStringLiteral("unionLiveRoomId"), m_roomId);
    RLiveRequest::logFailures(request.send().then([this, bReset, roomId = m_roomId](const RRServerResponse& response) {
        // The grades of a room left meanwhile are not the present room's.
        if (roomId != m_roomId) {
            qInfo() << "RLiveMgr::getAnchorsLevel ignored for a room left" << roomId;
            return;
        }
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        QVector<UnionGradeInfo> rows;
        for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("anchorsLevelList"))) {
            UnionGradeInfo row;
            entry->getString(QStringLiteral("userId"), row.userId);
            entry->getInt32(QStringLiteral("receivedMoney"), row.receivedMoney);
            entry->getInt32(QStringLiteral("requireMoney"), row.requireMoney);
            entry->getInt32(QStringLiteral("level"), row.level);
            entry->getBool(QStringLiteral("isCurrentAnchor"), row.isCurrentAnchor);
            entry->getString(QStringLiteral("nickName"), row.nickName);
            row.nickName = decodeReplyName(row.nickName);
            entry->getString(QStringLiteral("headUrl"), row.headUrl);
            entry->getInt32(QStringLiteral("funlevel"), row.funlevel);
            entry->getInt32(QStringLiteral("livelevel"), row.livelevel);
            rUserInfoManager::getInstance()->updateUserInfo(entry.data(), false);
            row.headImage = headImagePath(row.userId, row.headUrl);
            rows.append(row);
        }
        if (rows.isEmpty()) {
            m_unionGradeModel->clearGrades();
        } else {
            m_unionGradeModel->setGrades(rows, bReset);
        }
    }),
        QStringLiteral("getAnchorsLevel fail"));
}

QPromise<RRServerResponse> RLiveMgr::getCurrentAnchorLevel()
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"));
    request->setString(QStringLiteral("liveRoomId"), m_roomId);
    return request.send();
}

QPromise<QString> RLiveMgr::getBlackboard(const QString& unionId)
{
    if (unionId.isEmpty()) {
        qInfo() << "getBlackboard unionId empty";
        return QPromise<QString>::reject(RRPromiseError(QStringLiteral("getBlackboard unionId empty"), 0));
    }
    RLiveRequest request(QStringLiteral("UnionCmd.getBlackboard"));
    request->setString(QStringLiteral("unionId"), unionId);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        QString data;
        if (!RLiveRequest::checkedMessage(response)->getString(QStringLiteral("data"), &data)) {
            throw QStringLiteral("getBlackboard result no data");
        }
        return data;
    }),
        RLiveRequest::Steps { QStringLiteral("getBlackboard fail1") }
            .withTextTag(QStringLiteral("getBlackboard fail2"))
            .withContext(unionId));
}

QPromise<void> RLiveMgr::modifyChannel(
    const QString& unionId, const QString& roomId, const QStringList& keys, const QStringList& values)
{
    const QPromise<void> chain = ChannelCmd_modifyChannel(unionId, roomId, keys, values)
                                     .then([unionId, roomId](const RRServerResponse& response) {
                                         RLiveRequest::checkState(response);
                                         if (!unionId.isEmpty() && !roomId.isEmpty()) {
                                             // Refreshes the room's cached settings; not waited for.
                                             getUnionVideoRoomDetail(unionId, roomId);
                                         }
                                     })
                                     .fail([this, unionId, roomId, keys, values](const RRPromiseError& error) {
                                         if (error.getCode() != kNoToastCode) {
                                             emit sigShowToast(error.getText());
                                         }
                                         // A channel password never reaches the log.
                                         QStringList shown = values;
                                         for (int i = 0; i < keys.size() && i < shown.size(); ++i) {
                                             if (keys.at(i) == QLatin1String("password")) {
                                                 shown[i] = maskSecret(shown.at(i));
                                             }
                                         }
                                         qInfo() << "频道设置失败" << unionId << roomId << keys << shown;
                                         return QPromise<void>::reject(error);
                                     });
    return RLiveRequest::settle(chain, QStringLiteral("modifyChannel fail"));
}

void RLiveMgr::getLiveRoomList()
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    qInfo() << "获取第一个房间且进入" << userId;
    RLiveRequest::logFailures(CenterCmd_getLiveRoomList(userId, 0, 0, 1).then([this](const RRServerResponse& response) {
        const QVector<RProtoMsgPtr> infos
            = RLiveRequest::checkedMessage(response)->getMutableRepeatedPtrField(QStringLiteral("infos"));
        if (infos.isEmpty()) {
            return;
        }
        stEnterRoom room;
        infos.first()->getString(QStringLiteral("roomId"), room.roomId);
        emit sigEnterRoomByPanel(room);
    }),
        QStringLiteral("CenterCmd_getLiveRoomList fail"));
}
