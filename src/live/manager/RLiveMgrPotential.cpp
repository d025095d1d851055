// The live manager's potential-user requests and the add-friend user search.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "live/manager/RPotentialUserModeNew.h"
#include "live/manager/RPotentialUserModel.h"
#include "records/RSearchUserInfoModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/requests/PotentialUserCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rUserListModel.h"
#include "widgets/rSignalsMgr.h"

using QtPromise::QPromise;

namespace {

// The row that stands for an empty potential-user list.
const QString kNoUserMarker = QStringLiteral("none");

// Log and error text for a reply that lacks its message; state 1 gives "ProtoMessage is null,
// state = 1".
QString nullMessageText(const RRServerResponse& response)
{
    return QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
}

} // namespace

// Adds one page of users to the list without clearing it, so pages pile up until the model is
// cleared elsewhere. The more flag is not sent to the server; it decides only whether this call
// looks after the "none" row.
QPromise<void> RLiveMgr::getPotentialUserList(int type, int index, bool order, bool more)
{
    RLiveRequest request(QStringLiteral("PotentialUserCmd.getList"));
    request->setInt32(QStringLiteral("type"), type);
    request->setInt32(QStringLiteral("index"), index);
    request->setBool(QStringLiteral("order"), order);
    // Remembered before sending and compared in the reply. If the page was asked for at generation
    // 4 and the model stands at 5 when it arrives, the rows belong to the old list and must not be
    // mixed into the new one.
    const int generation = m_potentialUserModel->generation();
    return RLiveRequest::settle(request.send().then([this, more, generation](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        RPotentialUserModel* model = m_potentialUserModel;
        if (model->generation() != generation) {
            // The list was cleared for another day range or order meanwhile.
            qInfo().noquote() << "getPotentialUserList: page of an older list dropped";
            return;
        }
        if (!response.message) {
            // An empty answer is an empty page for the list; the reply is only logged.
            if (more && !model->contains(kNoUserMarker)) {
                // The marker is an ordinary row whose id is "none"; the contains test before it
                // keeps repeated empty pages from adding it twice.
                PotentialUserInfo marker;
                marker.userId = kNoUserMarker;
                model->addPotentialUser(marker);
            }
            qInfo().noquote() << "getPotentialUserList fail" << nullMessageText(response);
            return;
        }
        const QVector<RProtoMsgPtr> rows = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
        // Keeps marker and real rows apart: an empty page adds the marker if it is not there, a
        // page with rows removes it if it is. Without more, the marker is left as it is.
        if (more) {
            if (rows.isEmpty() && !model->contains(kNoUserMarker)) {
                PotentialUserInfo marker;
                marker.userId = kNoUserMarker;
                model->addPotentialUser(marker);
            } else if (!rows.isEmpty() && model->contains(kNoUserMarker)) {
                model->removePotentialUser(kNoUserMarker);
            }
        }
        for (const RProtoMsgPtr& row : rows) {
            // Null entries are skipped, as the reads below dereference the row.
            if (!row) {
                continue;
            }
            PotentialUserInfo info;
            row->getString(QStringLiteral("userId"), &info.userId);
            row->getString(QStringLiteral("nickName"), &info.nickName);
            info.nickName = decodeReplyName(info.nickName);
            row->getInt64(QStringLiteral("rechargeTime"), &info.rechargeTime);
            row->getInt32(QStringLiteral("money"), &info.money);
            row->getString(QStringLiteral("headUrl"), &info.headUrl);
            // Needs both the id and the address, so it comes after they are read.
            info.headImage = cacheHeadImage(info.userId, info.headUrl);
            model->addPotentialUser(info);
        }
    }),
        QStringLiteral("getPotentialUserList fail"));
}

// The resolved text is the message to show: empty when the list was filled or has no users, not
// empty when the server refused. A refusal thus resolves instead of rejecting, and callers must
// look at the string.
QPromise<QString> RLiveMgr::getPotentialUserListNew(int type, int sortType)
{
    // Emptied at once: the reply fills the list from scratch.
    m_potentialUserModelNew->clearPotentialUsers();
    const QString tag = QStringLiteral("getPotentialUserListNew fail");
    return RLiveRequest::settle(
        PotentialUserCmd_getPotentialUserList(type, sortType).then([this, tag](const RRServerResponse& response) {
            RPotentialUserModeNew* model = m_potentialUserModelNew;
            // Used for both kinds of empty answer, a missing message and a list without rows. The
            // model is captured as a pointer, so the marker goes into the shared list.
            const auto showNoUser = [model] {
                if (!model->contains(kNoUserMarker)) {
                    PotentialUserInfoNew marker;
                    marker.userId = kNoUserMarker;
                    model->addPotentialUser(marker);
                }
            };
            // No marker is added on a refusal, so the list stays without the "none" row and the
            // returned text explains why. If the server sent "busy", the caller gets "busy"; with
            // no text it gets the shared one, so the result is not mistaken for success.
            if (response.state != RRServerResponse::kStateSuccess) {
                // The caller shows the server's own words; a refusal without
                // words still is one, so it gets the shared text.
                const QString sharedText = getResponseErrorText(response);
                RLiveRequest::logFailure(tag, RRPromiseError(sharedText, response.state));
                return response.text.isEmpty() ? sharedText : response.text;
            }
            if (!response.message) {
                showNoUser();
                qInfo().noquote() << QStringLiteral("获取潜力用户列表失败: ") << nullMessageText(response);
                return QString();
            }
            const QVector<RProtoMsgPtr> rows = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
            if (rows.isEmpty()) {
                showNoUser();
                return QString();
            }
            // Although the list was cleared before sending, the marker can be back if an empty
            // reply to another call arrived in between.
            if (model->contains(kNoUserMarker)) {
                model->removePotentialUser(kNoUserMarker);
            }
            for (const RProtoMsgPtr& row : rows) {
                if (!row) {
                    continue;
                }
                PotentialUserInfoNew info;
                row->getString(QStringLiteral("userId"), &info.userId);
                row->getString(QStringLiteral("nickName"), &info.nickName);
                info.nickName = decodeReplyName(info.nickName);
                row->getString(QStringLiteral("headUrl"), &info.headUrl);
                row->getString(QStringLiteral("potentialMsg"), &info.potentialMsg);
                row->getInt32(QStringLiteral("type"), &info.type);
                row->getInt32(QStringLiteral("tabType"), &info.tabType);
                info.headImage = cacheHeadImage(info.userId, info.headUrl);
                model->addPotentialUser(info);
            }
            return QString();
        }),
        tag);
}

// Besides resolving with the flag, updates the switch shared through the signal hub, so a call for
// one user changes what every reader of that switch sees.
QPromise<bool> RLiveMgr::getHideFlag(const QString& userId)
{
    RLiveRequest request(QStringLiteral("PotentialUserCmd.getHideFlag"));
    request->setString(QStringLiteral("userId"), userId);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        bool data = false;
        RLiveRequest::checkedMessage(response)->getBool(QStringLiteral("data"), data, false);
        qInfo().noquote() << QStringLiteral("PotentialUserCmd_getHideFlag开启权限：") << data;
        rSignalsMgr* hub = rSignalsMgr::getInstance();
        if (hub->m_potentialUserSwitch != data) {
            hub->m_potentialUserSwitch = data;
        }
        // Emitted even when the value did not change, and only after it is stored, so that slots
        // reading the switch find the new value.
        emit hub->sigPotentialUserSwitch();
        return data;
    }),
        QStringLiteral("getHideFlag fail"));
}

// Unlike getHideFlag, hands on the raw reply and leaves the shared switch alone.
QPromise<RRServerResponse> RLiveMgr::getHidePotentialFlag()
{
    return PotentialUserCmd_getHidePotentialFlag();
}

// Appends the found users to the model chosen by type and announces the result with
// sigUpdateSearchResult. The models are not cleared here, so a new search needs that done
// beforehand.
QPromise<void> RLiveMgr::getRecommendUserInfoList(
    const QString& overLookUserId, const QString& keyword, int start, int end, int type)
{
    RLiveRequest request(QStringLiteral("CenterCmd.getRecommendUserInfoList"));
    request->setString(QStringLiteral("overLookUserId"), overLookUserId);
    request->setString(QStringLiteral("keyword"), keyword);
    request->setInt32(QStringLiteral("start"), start);
    request->setInt32(QStringLiteral("end"), end);
    request->setInt32(QStringLiteral("type"), type);
    return RLiveRequest::settle(request.send().then([this, type](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            // Signalled before the throw, so that listeners learn of the end of the search even
            // without a message.
            emit sigUpdateSearchResult(type);
            throw nullMessageText(response);
        }
        // Type 1 fills the user list, type 2 the anchor list. For other types the rows are still
        // read and their pictures cached, but no list gets them, hence the null test before
        // adding.
        RSearchUserInfoModel* model = type == 1 ? m_searchUserModel : type == 2 ? m_searchAnchorModel : nullptr;
        const QString ownId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        for (const RProtoMsgPtr& row : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            if (!row) {
                continue;
            }
            SearchUserInfo info;
            row->getString(QStringLiteral("userId"), &info.userId);
            row->getString(QStringLiteral("userIdCute"), &info.userIdCute);
            row->getString(QStringLiteral("nickname"), &info.nickname);
            info.nickname = decodeReplyName(info.nickname);
            row->getString(QStringLiteral("headUrl"), &info.headUrl);
            row->getInt32(QStringLiteral("sex"), &info.sex);
            row->getInt32(QStringLiteral("age"), &info.age);
            row->getInt32(QStringLiteral("anchorLevel"), &info.anchorLevel);
            // Counts as a friend when in either friend list, and also when the row is the user's
            // own account, which is in this way marked like an existing friend.
            info.isFriend = m_friendListModel->userList().contains(info.userId)
                || m_closeFriendListModel->userList().contains(info.userId) || info.userId == ownId;
            info.headImage = cacheHeadImage(info.userId, info.headUrl);
            if (model) {
                model->addSearchUser(info);
            }
        }
        // Comes after the loop, so listeners find all rows of this reply in place.
        emit sigUpdateSearchResult(type);
    }),
        QStringLiteral("getRecommendUserInfoList fail"));
}

// Returns the raw reply and fills no model. The id in overLookUserId is the user's own from the
// configuration, whereas getRecommendUserInfoList takes it from its caller.
QPromise<RRServerResponse> RLiveMgr::searchAnchorList(const QString& keyword, int start, int end)
{
    RLiveRequest request(QStringLiteral("CenterCmd.searchAnchorList"));
    request->setString(QStringLiteral("keyword"), keyword);
    request->setInt32(QStringLiteral("start"), start);
    request->setInt32(QStringLiteral("end"), end);
    request->setString(
        QStringLiteral("overLookUserId"), RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    return request.send();
}
