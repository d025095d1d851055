// The live manager's fans-group, ranking, noble and red-envelope rain requests.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "records/RTyrantRankModel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rNobleUserListModel.h"
#include "rutility/RUrlCodec.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/RFansModel.h"
#include "widgets/rSignalsMgr.h"

using QtPromise::QPromise;

namespace {

// The reply code for which setFansGroupName shows no toast. The caller still gets the rejection.
constexpr int kStateRenameQuiet = 2000;

using peltra::ownUserId;

// The message is dereferenced without a test, so it must not be null. The rows may be, which is
// why the loops over them skip null entries.
QVector<RProtoMsgPtr> rowsOf(const RProtoMsgPtr& message, const char* field)
{
    return message->getMutableRepeatedPtrField(QLatin1String(field));
}

} // namespace

// Created on first use and kept; getNobleList adds its rows to this one model.
rNobleUserListModel* RLiveMgr::getNobleUserListModel()
{
    if (!m_nobleUserListModel) {
        m_nobleUserListModel = new rNobleUserListModel(this);
    }
    return m_nobleUserListModel;
}

// Loads the fans group of an anchor into m_fansGroupInfo. From there it is copied to
// m_ownFansGroupInfo when the anchor is the own user, and its name to m_fansGroupName when the
// anchor is the one of the current room.
QPromise<void> RLiveMgr::getFansGroupData(const QString& liveUserId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getFansGroupData"));
    request->setString(QStringLiteral("liveUserId"), liveUserId);
    return RLiveRequest::settle(request.send().then([this, liveUserId](const RRServerResponse& response) {
        const RProtoMsgPtr reply = RLiveRequest::checkedMessage(response);
        // A field the reply lacks keeps the value it had.
        reply->getString(QStringLiteral("fansGroupName"), &m_fansGroupInfo.name);
        reply->getInt64(QStringLiteral("fansGroupCount"), &m_fansGroupInfo.memberCount);
        m_fansGroupInfo.name = decodeReplyName(m_fansGroupInfo.name);
        reply->getInt64(QStringLiteral("myOvertime"), &m_fansGroupInfo.ownExpiry);
        m_fansGroupInfo.anchorId = liveUserId;
        // Copied after the fields above are complete, so the own record does not mix two groups.
        if (liveUserId == ownUserId()) {
            m_ownFansGroupInfo = m_fansGroupInfo;
        }
        // The room's anchor's group: its badges in the room carry this name
        // (a room whose data named no group would leave them blank).
        bool isSelf = false;
        // The test for an empty id is needed because getLiveAnchorIdAndSelf returns an empty id in
        // some states, and two empty ids would compare equal.
        if (reply->hasField(QStringLiteral("fansGroupName")) && !liveUserId.isEmpty()
            && liveUserId == getLiveAnchorIdAndSelf(&isSelf)) {
            m_fansGroupName = m_fansGroupInfo.name;
        }
    }),
        QStringLiteral("getFansGroupData fail"));
}

// Loads one range of an anchor's fans and adds it to what the model already holds; nothing is
// cleared here. An empty range ends the step before the sorting and the signal.
QPromise<void> RLiveMgr::getFansGroupList(const QString& liveUserId, int start, int end)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getFansGroupList"));
    request->setString(QStringLiteral("liveUserId"), liveUserId);
    request->setInt32(QStringLiteral("start"), start);
    request->setInt32(QStringLiteral("end"), end);
    return RLiveRequest::settle(request.send().then([this, liveUserId](const RRServerResponse& response) {
        const QVector<RProtoMsgPtr> rows = rowsOf(RLiveRequest::checkedMessage(response), "list");
        if (rows.isEmpty()) {
            return;
        }
        // Fans of the own group are put into m_fansModel2 as well.
        const bool own = liveUserId == ownUserId();
        for (const RProtoMsgPtr& row : rows) {
            if (!row) {
                continue;
            }
            FansInfo info;
            row->getBool(QStringLiteral("isWarriorCloak"), &info.isWarriorCloak);
            row->getInt32(QStringLiteral("contribute"), &info.contribute);
            row->getInt32(QStringLiteral("buyFansMaxDay"), &info.buyFansMaxDay);
            // The user's own fields come from "baseVo" when the entry has one.
            const RProtoMsgPtr base = row->getMutableMessage(QStringLiteral("baseVo"));
            const RProtoMsgPtr& user = base ? base : row;
            user->getString(QStringLiteral("userId"), &info.userId);
            user->getString(QStringLiteral("headUrl"), &info.headUrl);
            user->getString(QStringLiteral("nickName"), &info.nickName);
            info.nickName = decodeReplyName(info.nickName);
            // Needs both the user id and the picture URL, so it comes after they have been read.
            info.headImage = cacheHeadImage(info.userId, info.headUrl);
            // Overlapping ranges bring the same fan twice. The first entry stays, and a later one
            // is not used to refresh it.
            if (!m_fansModel->contains(info.userId)) {
                m_fansModel->addFan(info);
            }
            // Tested on its own: a fan already in the first model can still be new to the second.
            if (own && !m_fansModel2->contains(info.userId)) {
                m_fansModel2->addFan(info);
            }
        }
        // Sorted once after the loop and not per row, since the whole model is ordered, earlier
        // ranges included.
        m_fansModel->sortFans();
        if (m_fansModel->rowCount() > 0) {
            emit sigExistGuards();
        }
    }),
        QStringLiteral("getFansGroupList fail"));
}

// Renames the own fans group. The failure is shown to the user here and then passed on, so a
// caller need not show a toast of its own.
QPromise<void> RLiveMgr::setFansGroupName(const QString& name)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.setFansGroupName"));
    request->setString(QStringLiteral("name"), name);
    return RLiveRequest::settle(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("修改守护团名称失败"))
        .fail([this](const RRPromiseError& error) {
            if (error.getCode() != kStateRenameQuiet) {
                emit sigShowToast(error.getText());
            }
            // Thrown again because returning from this handler would turn the failed rename into a
            // resolved promise.
            throw error;
        });
}

// Hands back the raw reply. The state is not checked here, so the caller has to look at it before
// treating the purchase as done.
QPromise<RRServerResponse> RLiveMgr::buyFansGroup(const QString& id, const QString& anchorId)
{
    RLiveRequest request(QStringLiteral("ShopCmd.buyFansGroup"));
    request->setString(QStringLiteral("id"), id);
    request->setString(QStringLiteral("anchorId"), anchorId);
    return request.send();
}

// Fills the ranking model for one range of a ranking type. Rows are added in the order the server
// sends them.
QPromise<void> RLiveMgr::getTyrantRankList(int rankType, int start, int end)
{
    // Emptied at once: a failed request leaves the ranking empty.
    m_tyrantRankModel->clearRanks();
    RLiveRequest request(QStringLiteral("CenterCmd.getLiveRoomRankList"));
    // With m_liveStatus 1 the current room is asked for. In the other states the id is built from
    // the live anchor's user id, so the ranking is that of the anchor's personal room.
    request->setString(QStringLiteral("roomId"), m_liveStatus == 1 ? m_roomId : toLpRoomId(getLiveAnchorId()));
    request->setInt32(QStringLiteral("rankType"), rankType);
    request->setInt32(QStringLiteral("start"), start);
    request->setInt32(QStringLiteral("end"), end);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr reply = RLiveRequest::checkedMessage(response);
        qint32 totalRank = 0;
        // The total is passed on when the reply names it; a reply without it makes no call.
        if (reply->getInt32(QStringLiteral("totalRank"), &totalRank)) {
            m_tyrantRankModel->setTotalRank(totalRank);
        }
        for (const RProtoMsgPtr& row : rowsOf(reply, "list")) {
            if (!row) {
                continue;
            }
            TyrantRankInfo info;
            row->getInt32(QStringLiteral("rank"), &info.rank);
            row->getDouble(QStringLiteral("rankScore"), &info.rankScore);
            row->getString(QStringLiteral("userId"), &info.userId);
            row->getString(QStringLiteral("roomId"), &info.roomId);
            row->getInt32(QStringLiteral("funLevel"), &info.funLevel);
            row->getInt32(QStringLiteral("vipLevel"), &info.vipLevel);
            row->getBool(QStringLiteral("isAnonymous"), &info.isAnonymous);
            row->getString(QStringLiteral("userName"), &info.userName);
            info.userName = decodeReplyName(info.userName);
            const QString anonymousHead = QStringLiteral(":/Room/RoomInfo/smr.png");
            QString headUrl;
            if (row->getString(QStringLiteral("headUrl"), &headUrl)) {
                // An anonymous row gets the built-in picture, and the picture URL the server sent
                // is neither stored in the row nor requested.
                if (info.isAnonymous) {
                    info.headPath = anonymousHead;
                } else {
                    // Completes the URL in place. It has to come before the path is built, because
                    // the path depends on the URL.
                    rUserImageInfoManager::getFullImageUrl(headUrl);
                    info.headUrl = headUrl;
                    // The cache file is named after the user id and the URL's
                    // digest; an id that is no plain name is replaced by its digest.
                    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
                    info.headPath = images->getLogoFilePath(info.userId, headUrl);
                    // The first three places are drawn apart and load their own pictures.
                    if (info.rank > 3 && !info.headPath.isEmpty()) {
                        images->requestImageFile(info.headPath, headUrl, true); // settles either way
                    }
                }
            }
            // Outside the URL branch, so that an anonymous row without a URL shows the built-in
            // picture too.
            if (info.isAnonymous) {
                info.headUrl = anonymousHead;
            }
            m_tyrantRankModel->addRank(info);
        }
    }),
        QStringLiteral("getTyrankRankData fail"));
}

// Uses the same server command as getTyrantRankList but keeps a single result, the user id of the
// first place, in m_topContributorId. The ranking model is not touched.
QPromise<void> RLiveMgr::getLiveRoomRankList(const QString& roomId, int rankType, int start, int end)
{
    RLiveRequest request(QStringLiteral("CenterCmd.getLiveRoomRankList"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setInt32(QStringLiteral("rankType"), rankType);
    request->setInt32(QStringLiteral("start"), start);
    request->setInt32(QStringLiteral("end"), end);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const QVector<RProtoMsgPtr> rows = rowsOf(RLiveRequest::checkedMessage(response), "list");
        // An empty ranking has no first place, so the id is cleared. A ranking with rows but none
        // of rank 1 leaves the former id in place.
        if (rows.isEmpty()) {
            m_topContributorId.clear();
            return;
        }
        for (const RProtoMsgPtr& row : rows) {
            qint32 rank = 0;
            // The row is found by its rank and not by its position: with ranks 2, 1, 3 the second
            // row is taken and the loop ends there.
            if (row && row->getInt32(QStringLiteral("rank"), &rank) && rank == 1) {
                // Cleared first, so a first place without a user id does not leave the former one
                // behind.
                m_topContributorId.clear();
                row->getString(QStringLiteral("userId"), &m_topContributorId);
                return;
            }
        }
    }),
        QStringLiteral("获取getLiveRoomRankList失败"));
}

// Adds one page of nobles to the model and keeps m_nobleCount in step with it. The page is chosen
// by the index, and rows of earlier pages stay.
QPromise<void> RLiveMgr::getNobleList(const QString& roomId, int index)
{
    RLiveRequest request(QStringLiteral("RoomCmd.getNobleList"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setInt32(QStringLiteral("index"), index);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        // Checks the state alone, because a reply without a message is a valid answer here and
        // ends quietly below.
        RLiveRequest::checkState(response);
        if (!response.message) {
            return; // no nobles to add
        }
        const RProtoMsgPtr reply = response.message;
        // A page that does not name the size keeps the count from before, including the rows
        // already subtracted from it.
        if (reply->hasField(QStringLiteral("nobleSize"))) {
            reply->getInt32(QStringLiteral("nobleSize"), m_nobleCount, 0);
        }
        // With no nobles announced, rows in the reply are ignored.
        if (m_nobleCount <= 0) {
            return;
        }
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        for (const RProtoMsgPtr& row : rowsOf(reply, "nobleList")) {
            if (!row) {
                continue;
            }
            NobleUserInfo info;
            row->getBool(QStringLiteral("isWarriorCloak"), &info.isWarriorCloak);
            // The user's fields are in this part. A row without it is skipped and does not change
            // the count.
            const RProtoMsgPtr base = row->getMutableMessage(QStringLiteral("userBase"));
            if (!base) {
                continue;
            }
            base->getString(QStringLiteral("userId"), &info.userId);
            if (base->getString(QStringLiteral("nickName"), &info.nickName)) {
                info.nickName = urlDecode(info.nickName);
            }
            base->getString(QStringLiteral("headUrl"), &info.headUrl);
            base->getString(QStringLiteral("headFrameId"), &info.headFrameId);
            base->getInt32(QStringLiteral("nobleId"), &info.nobleId);
            base->getInt32(QStringLiteral("funLevel"), &info.funLevel);
            if (!info.headUrl.isEmpty()) {
                // The URL is recorded first so that the path is the one the download writes.
                info.headPath = cacheHeadImage(info.userId, info.headUrl);
            }
            if (!info.headFrameId.isEmpty()) {
                // The frame id is recorded before the load is requested, as the request names the
                // user and not the frame.
                images->setHeadFrameId(info.userId, info.headFrameId);
                images->requestLoadImage(info.userId, LoadHeadFrame, true);
            }
            // The server's size includes users whose nobleId is 0. They are not listed and are
            // taken off the count: a size of 5 with one such row ends as 4.
            if (info.nobleId != 0) {
                getNobleUserListModel()->addNobleUser(info);
            } else {
                --m_nobleCount;
            }
        }
    }),
        QStringLiteral("获取贵族列表错误"));
}

// Appends the ranking of a red-envelope rain to its model and then announces it. A failed request
// rejects the promise and sends no signal.
QPromise<void> RLiveMgr::getHongBaoRainRank(const QString& hongbaoId)
{
    RLiveRequest request(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"));
    request->setString(QStringLiteral("hongbaoId"), hongbaoId);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const QVector<RProtoMsgPtr> rows = rowsOf(RLiveRequest::checkedMessage(response), "rankList");
        for (const RProtoMsgPtr& row : rows) {
            if (!row) {
                continue;
            }
            RainResultInfo info;
            QString headUrl;
            row->getString(QStringLiteral("userId"), &info.userId);
            row->getString(QStringLiteral("nickName"), &info.nickName);
            info.nickName = decodeReplyName(info.nickName);
            if (row->getString(QStringLiteral("headUrl"), &headUrl)) {
                // Completes the URL in place before it goes to cacheHeadImage below. Without the
                // field the URL stays empty.
                rUserImageInfoManager::getFullImageUrl(headUrl);
            }
            row->getInt32(QStringLiteral("gotNum"), &info.gotNum);
            info.headImage = cacheHeadImage(info.userId, headUrl);
            m_rainModel->addRow(info);
        }
        // Sent after the rows are in the model. The number is that of the rows received, so it is
        // 0 for an empty ranking and also counts null entries that were skipped.
        emit rSignalsMgr::getInstance()->sigRequestHongBaoRainResultRankFinsh(rows.size());
    }),
        QStringLiteral("HongBaoRainResultRank fail"));
}
