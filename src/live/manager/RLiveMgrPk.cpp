// The live manager's PK requests: invitations and their answers, leaving a
// fight, the anchor's PK statistics, the friend anchors that can be invited
// and the fight record of the current room.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "records/RFriAnchorListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RUrlCodec.h"
#include "service/MessageFields.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

using QtPromise::QPromise;

namespace {

// Takes plain literals as field names, which must be Latin-1, and drops getString's result.
// Callers that need to know whether a field was there, as with the picture addresses below, call
// getString themselves. The message must not be null.
void readString(const RProtoMsgPtr& msg, const char* name, QString& out)
{
    msg->getString(QLatin1String(name), &out);
}

using peltra::readInt;

// A failure step with extra effects: runs effect with the error, then passes
// the error on.
template <typename T, typename F> QPromise<T> onError(const QPromise<T>& chain, F effect)
{
    // Rejecting again is what keeps the chain failed: a fail handler that returned normally would
    // count as recovery, and later steps would see success. The effect is copied into the handler
    // because it runs after this call has returned.
    return chain.fail([effect](const RRPromiseError& error) {
        effect(error);
        return QPromise<T>::reject(error);
    });
}

// The state check of the invitation answers: "<name> fail1" or "<name> success"
// with the ids, and RRPromiseError(error text, state) on a failing state.
void checkAnswer(const RRServerResponse& response, const QString& name, const QStringList& ids)
{
    // Only state 1 passes. Called inside a then step, the throw becomes a rejection of that step's
    // promise, so callers need no state test of their own.
    if (response.state != 1) {
        const QString text = getResponseErrorText(response);
        qInfo().noquote() << name + QStringLiteral(" fail1") << text << response.state << ids.join(QLatin1Char(' '));
        throw RRPromiseError(text, response.state);
    }
    qInfo().noquote() << name + QStringLiteral(" success") << ids.join(QLatin1Char(' '));
}

// For commands without parameters. The caller gets the reply with its state unchecked.
QPromise<RRServerResponse> sendRaw(const QString& command)
{
    return RLiveRequest(command).send();
}

// Reads one fighter and links the head picture to the shared image manager. The user id has to be
// read before the picture steps, as it is their key.
stFightUserInfo readFightUser(const RProtoMsgPtr& entry)
{
    stFightUserInfo user;
    readString(entry, "userId", user.userId);
    readString(entry, "userName", user.userName);
    readInt(entry, "funLevel", user.funLevel);
    readInt(entry, "score", user.score);
    // Decoded once here; decoding again further on would damage a name that itself contains a
    // percent sequence.
    user.userName = urlDecode(user.userName);
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The address is registered only when the entry has one, and before the path is asked for, so
    // that the lookup below already works with the new address.
    if (entry->getString(QStringLiteral("userUrl"), &user.userUrl)) {
        images->setImageUrl(user.userId, user.userUrl, LoadHeadImage);
    }
    user.headPath = images->getImagePath(user.userId, LoadHeadImage);
    return user;
}

// Reads one side of the fight with its users, who keep the order of the reply.
stFightSideData readFightSide(const RProtoMsgPtr& entry)
{
    stFightSideData side;
    readString(entry, "roomId", side.roomId);
    readInt(entry, "total", side.total);
    entry->getBool(QStringLiteral("isChange"), &side.isChange);
    readInt(entry, "killMomentStatus", side.killMomentStatus);
    readInt(entry, "remainSecondToEnterKillMoment", side.remainSecondToEnterKillMoment);
    readInt(entry, "pkLeadValue", side.pkLeadValue);
    readInt(entry, "remainSecondToSuccessKill", side.remainSecondToSuccessKill);
    readInt(entry, "targetPkValue", side.targetPkValue);
    for (const RProtoMsgPtr& user : entry->getMutableRepeatedPtrField(QStringLiteral("userInfos"))) {
        side.userInfos.append(readFightUser(user));
    }
    readString(entry, "propName", side.propName);
    readInt(entry, "propCountDown", side.propCountDown);
    readString(entry, "bufferText", side.bufferText);
    return side;
}

// Fills a reset record (state 1) from a fight-data reply.
void fillFightData(stLiveRoomFightData& data, const QString& roomId, const RProtoMsgPtr& msg)
{
    // The whole record is replaced, not just overwritten field by field, because the sides are
    // appended below: without the reset, a second load of a fight with two sides would leave four.
    // State 1 also replaces the -1 that marks a load in progress.
    data = stLiveRoomFightData();
    data.state = 1;
    data.roomId = roomId;
    readString(msg, "inviterId", data.inviterId);
    readString(msg, "inviterName", data.inviterName);
    data.inviterName = urlDecode(data.inviterName);
    readString(msg, "inviteeId", data.inviteeId);
    readString(msg, "inviteeName", data.inviteeName);
    data.inviteeName = urlDecode(data.inviteeName);
    readInt(msg, "type", data.type);
    readInt(msg, "duration", data.duration);
    msg->getBool(QStringLiteral("isRandom"), &data.isRandom);
    readString(msg, "title", data.title);
    readString(msg, "content", data.content);
    readString(msg, "inquireGift", data.inquireGift);
    readInt(msg, "inviterStreakCount", data.inviterStreakCount);
    readInt(msg, "inviteeStreakCount", data.inviteeStreakCount);
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // Pictures are registered under the ids read above, so these steps must stay behind inviterId
    // and inviteeId.
    if (msg->getString(QStringLiteral("inviterAvatar"), &data.inviterAvatar)) {
        images->setImageUrl(data.inviterId, data.inviterAvatar, LoadHeadImage);
    }
    if (msg->getString(QStringLiteral("inviteeAvatar"), &data.inviteeAvatar)) {
        images->setImageUrl(data.inviteeId, data.inviteeAvatar, LoadHeadImage);
    }
    readInt(msg, "pkKillMomentEnd", data.pkKillMomentEnd);
    for (const RProtoMsgPtr& side : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        data.sides.append(readFightSide(side));
    }
}

} // namespace

// Hands back the raw reply: neither the state check nor the failure logging of the answer methods
// below is applied, so the caller must test the state and handle a rejection.
QPromise<RRServerResponse> RLiveMgr::inviteFight(
    const QString& inviteeId, const QString& title, const QString& content, int duration)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.inviteFight"));
    request->setString(QStringLiteral("inviteeId"), inviteeId);
    request->setString(QStringLiteral("title"), title);
    request->setString(QStringLiteral("content"), content);
    request->setInt32(QStringLiteral("duration"), duration);
    return request.send();
}

// Names the invitation by its invitee alone, and like inviteFight leaves the state of the reply to
// the caller.
QPromise<RRServerResponse> RLiveMgr::cancelInvite(const QString& inviteeId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.cancelInvite"));
    request->setString(QStringLiteral("inviteeId"), inviteeId);
    return request.send();
}

QPromise<RRServerResponse> RLiveMgr::randomInviteFight()
{
    return sendRaw(QStringLiteral("LiveRoomCmd.randomInviteFight"));
}

QPromise<RRServerResponse> RLiveMgr::setOpenFight(bool flag)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.setOpenFight"));
    request->setBool(QStringLiteral("flag"), flag);
    return request.send();
}

// Only passes the question on; the verdict is in the reply, and the manager's own fight data is
// not touched.
QPromise<RRServerResponse> RLiveMgr::checkFightRoom(const QString& roomId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.checkFightRoom"));
    request->setString(QStringLiteral("roomId"), roomId);
    return request.send();
}

QPromise<RRServerResponse> RLiveMgr::getAllFightRoomList()
{
    return sendRaw(QStringLiteral("LiveRoomCmd.getAllFightRoomList"));
}

QPromise<RRServerResponse> RLiveMgr::getSelectedFightFriendList()
{
    return sendRaw(QStringLiteral("LiveRoomCmd.getSelectedFightFriendList"));
}

// Sends the acceptance and switches the panel to PK at once, without waiting for the reply. If the
// answer fails later, the panel is switched back and a message is raised, so each start signal
// sent here can be followed by a close signal.
QPromise<void> RLiveMgr::agreeInvite(const QString& inviterId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.agreeInvite"));
    request->setString(QStringLiteral("inviterId"), inviterId);
    const QPromise<void> chain = request.send().then([inviterId](const RRServerResponse& response) {
        checkAnswer(response, QStringLiteral("agreeInviteFight"), { inviterId });
    });
    // The extra effects sit inside settle, so they run on the error before settle deals with it;
    // onError passes the same error on.
    const QPromise<void> result
        = RLiveRequest::settle(onError(chain,
                                   [this](const RRPromiseError&) {
                                       // Reached both when sending fails and when checkAnswer
                                       // refuses the state. QtPromise runs handlers from the event
                                       // loop, never during the call that attaches them, so the
                                       // close signal cannot overtake the start signal emitted
                                       // below.
                                       emit sigSetPanelStatusInClosePk();
                                       emit sigAskMsgToConnetMic(QStringLiteral("接受PK约战失败"));
                                   }),
            QStringLiteral("agreeInviteFight fail2 ") + inviterId);
    // The panel takes the PK layout as soon as the answer is on its way.
    emit sigSetPanelStatusInStartPk();
    return result;
}

// Same check as agreeInvite but without panel signals, since refusing does not change the layout
// beforehand.
QPromise<void> RLiveMgr::refuseInvite(const QString& inviterId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.refuseInvite"));
    request->setString(QStringLiteral("inviterId"), inviterId);
    return RLiveRequest::settle(request.send().then([inviterId](const RRServerResponse& response) {
        checkAnswer(response, QStringLiteral("refuseInviteFight"), { inviterId });
    }),
        RLiveRequest::Steps { QStringLiteral("refuseInviteFight fail2") }.withContext(inviterId));
}

// Needs both ids, and both go into the log lines, separated by a space.
QPromise<void> RLiveMgr::reparedInvite(const QString& inviterId, const QString& inviteeId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.reparedInvite"));
    request->setString(QStringLiteral("inviterId"), inviterId);
    request->setString(QStringLiteral("inviteeId"), inviteeId);
    return RLiveRequest::settle(request.send().then([inviterId, inviteeId](const RRServerResponse& response) {
        checkAnswer(response, QStringLiteral("reparedInviteFight"), { inviterId, inviteeId });
    }),
        RLiveRequest::Steps { QStringLiteral("reparedInviteFight fail2") }.withContext(
            inviterId + QLatin1Char(' ') + inviteeId));
}

// The promise is rejected for a failing state whether or not showError is set; the flag decides
// only about the message box. A request that fails before any reply skips this step and so shows
// no box from here.
QPromise<void> RLiveMgr::exitFight(const QString& roomId, bool showError)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.exitFight"));
    request->setString(QStringLiteral("roomId"), roomId);
    return RLiveRequest::settle(request.send().then([showError](const RRServerResponse& response) {
        if (response.state == 1) {
            return;
        }
        // The text is fetched once and used for both the box and the error, so the two agree.
        const QString text = getResponseErrorText(response);
        if (showError) {
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString());
        }
        throw RRPromiseError(text, response.state);
    }),
        QStringLiteral("exitFight fail"));
}

// The statistics are cleared before the request, so that the numbers of a previous anchor are not
// taken for the new one while the reply is on its way. If the request fails, they stay cleared.
QPromise<void> RLiveMgr::getAnchorFightInfo(const QString& anchorId)
{
    m_pkLevelInfo = PKLevelInfo();
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"));
    request->setString(QStringLiteral("anchorId"), anchorId);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        // The reply carries the fields of the statistics broadcast.
        onAnchorFightInfo(RLiveRequest::checkedMessage(response));
    }),
        QStringLiteral("getAnchorFightInfo fail"));
}

void RLiveMgr::resetFightData()
{
    m_fightData = stLiveRoomFightData();
}

// Resolves with the same success reply in every case: at once without a request when skipId is not
// empty, otherwise after the load, even a failed one. The result therefore says only that the step
// is over; whether there is a fight has to be read from m_fightData.state.
QPromise<RRServerResponse> RLiveMgr::resetAndLoadFightData(const QString& skipId, const QString& roomId)
{
    resetFightData();
    const RRServerResponse success(1, 1, RProtoMsgPtr(), QString(), QString());
    if (!skipId.isEmpty()) {
        return QPromise<RRServerResponse>::resolve(success);
    }
    // The first handler turns the empty result into the success reply, the second turns a
    // rejection into it, so steps chained behind this go on either way.
    return getLiveRoomFightData(roomId).then([success] { return success; }).fail([success] { return success; });
}

// Loads the fight of a room into m_fightData and tells the outcome through its state: 1 for a
// filled record, 0 for reply state 3040, -1 while waiting and after the other outcomes. Some of
// these resolve and some reject, so a resolved promise alone does not mean that there is data.
QPromise<void> RLiveMgr::getLiveRoomFightData(const QString& roomId)
{
    RLiveMgr::getInstance()->m_fightData.state = -1;
    // Taken before sending, as the reference for the end-of-fight test in the reply.
    const QDateTime requestTime = QDateTime::currentDateTime();
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"));
    request->setString(QStringLiteral("roomId"), roomId);
    return RLiveRequest::settle(request.send().then([this, requestTime, roomId](const RRServerResponse& response) {
        stLiveRoomFightData& data = RLiveMgr::getInstance()->m_fightData;
        // A fight that ended while the request was under way makes the reply outdated. Requested
        // at 20:00:00.000, ended at 20:00:00.300, answered at 20:00:00.500: the data is dropped,
        // or the finished fight would come back. Equal times count as ended too.
        if (m_fightEndTime.isValid() && m_fightEndTime >= requestTime) {
            qInfo() << "请求PK数据和异步返回结果之间出现结束PK" << roomId;
            data.state = -1;
            return;
        }
        // Failing states other than 3040 end here quietly: state 2, for example, is logged, leaves
        // -1 and resolves. 3040 is let through to the next test, which rejects.
        if (response.state != 1 && response.state != 3040) {
            qInfo() << "getLiveRoomFightData fail is 2 maybe none" << getResponseErrorText(response) << response.state
                    << roomId;
            data.state = -1;
            return;
        }
        // The one failing state that sets 0 instead of -1, which lets readers of the record tell
        // it from a load without a result.
        if (response.state == 3040) {
            const QString text = getResponseErrorText(response);
            qInfo() << "getLiveRoomFightData fail1 (if 2 maybe none)" << text << response.state << roomId;
            data.state = 0;
            throw RRPromiseError(text, 3040);
        }
        if (!response.message) {
            qInfo() << "getLiveRoomFightData fail by pbMsg null" << roomId;
            data.state = -1;
            throw RRPromiseError(QStringLiteral("getLiveRoomFightData fail by pbMsg null"), 0);
        }
        qInfo() << "getLiveRoomFightData success" << roomId;
        QString replyRoomId;
        readString(response.message, "roomId", replyRoomId);
        // The reply is held against the rooms the manager is in now, not against the requested id,
        // so a change of room while waiting discards it. Each id that is set must match, and at
        // least one must be set. With m_roomId "100" and m_liveRoomId empty, reply "100" passes;
        // with m_liveRoomId "200" it is refused.
        const bool mismatch = replyRoomId.isEmpty() || (!m_roomId.isEmpty() && m_roomId != replyRoomId)
            || (!m_liveRoomId.isEmpty() && m_liveRoomId != replyRoomId)
            || (m_roomId.isEmpty() && m_liveRoomId.isEmpty());
        if (mismatch) {
            const QString text = QStringLiteral("getLiveRoomFightData invalid by roomId mismatch [%1] [%2] [%3]")
                                     .arg(replyRoomId, m_roomId, m_liveRoomId);
            qInfo().noquote() << text;
            // Thrown before the record is filled, so the data of another room never gets into it.
            throw RRPromiseError(text, 0);
        }
        fillFightData(data, replyRoomId, response.message);
    }),
        QStringLiteral("getLiveRoomFightData fail"));
}

// Rebuilds the list of friend anchors: cleared first, then pictures by id, then the rows from the
// reply. When the request fails, the list stays empty.
QPromise<void> RLiveMgr::getFightFriendListInfo(const QStringList& friList)
{
    m_friAnchorListModel->clearFriAnchors();
    if (friList.isEmpty()) {
        // Nothing to ask for: the (empty) list is complete.
        qInfo() << "getFightFriendListInfo friList is empty";
        return QtPromise::resolve();
    }
    RLiveRequest request(QStringLiteral("MyCmd.getUserOptList"));
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    for (const QString& id : friList) {
        request->addString(QStringLiteral("userIds"), id);
        // The path known now is given to the model before any row exists, while the load request
        // runs on its own; the rows added later carry only id and name.
        const QString path = images->getImagePath(id, LoadHeadImage);
        images->requestLoadImage(id, LoadHeadImage, true);
        m_friAnchorListModel->setHeadImage(id, path);
    }
    request->setInt64(QStringLiteral("type"), 0);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            FriAnchorListInfo row;
            entry->getString(QStringLiteral("userId"), row.userId);
            // Ids of the special range are left out, so the list can be shorter than friList.
            if (rUserInfoManager::isSpecialRangeId(row.userId)) {
                continue;
            }
            entry->getString(QStringLiteral("nickName"), row.nickName);
            row.nickName = urlDecode(row.nickName);
            m_friAnchorListModel->addFriAnchor(row);
        }
    }),
        RLiveRequest::Steps { QStringLiteral("getFightFriendListInfo fail1") }.withTextTag(
            QStringLiteral("getFightFriendListInfo fail2")));
}
