// The live manager's rocket treasure box of the annual event (its state and
// opening it) and the "inquire" prop of the PK action bar.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

using QtPromise::QPromise;

namespace {

// Each tag heads both the success line and the failure log of its request, so the two outcomes can
// be found by the same words.
const QString kBoxInfoTag = QStringLiteral("更新穿云箭宝箱信息");
const QString kBoxOpenTag = QStringLiteral("穿云箭打开数据");

// Whoever opens a box in a room follows the room's live anchor.
void followLiveAnchor(RLiveMgr* live)
{
    // Someone who opened an own room through openLiveRoom has not had m_isInRoom set by it,
    // whereas enterLive sets it.
    if (!live->m_isInRoom) {
        return;
    }
    const QString anchorId = live->getLiveAnchorId();
    const QSharedPointer<rUserInfo> anchor = rUserInfoManager::getInstance()->getUserInfo(anchorId);
    // The request is skipped when the record says the anchor is already followed. An anchor
    // without a record counts as not followed.
    if (anchor && anchor->m_livefocus) {
        return;
    }
    // Its outcome is logged by the request itself.
    live->addFollow(anchorId, true).fail([](const RRPromiseError&) {});
}

} // namespace

// Asks for the state of the rocket box in the current room and sends it on by signal. The room id
// comes from the configuration, which is emptied when a room is left, hence the test before the
// request.
void RLiveMgr::getRoomACRocketBoxInfo()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo().noquote() << kBoxInfoTag + QStringLiteral(":房间号为空");
        return;
    }
    RLiveRequest request(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"));
    request->setString(QStringLiteral("roomId"), roomId);
    RLiveRequest::logFailures(request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        // Fields missing from the reply fall back to the values a new ActivityInfo starts with.
        ActivityInfo info;
        msg->getInt32(QStringLiteral("boxNum"), info.num, info.num);
        msg->getInt32(QStringLiteral("overTime"), info.overTime, info.overTime);
        msg->getBool(QStringLiteral("isOpen"), info.isOpen, info.isOpen);
        msg->getString(QStringLiteral("boxId"), info.boxId, info.boxId);
        qInfo().noquote() << kBoxInfoTag << info.overTime << info.num << info.isOpen << info.boxId;
        emit sigRocketBoxInfoUpdate(info);
    }),
        kBoxInfoTag);
}

// Opens a box and reports the outcome through sigOpenRocketBox. A refusal by the server is
// signalled with false and an empty result; a request that ends without a reply is logged and
// sends no signal.
void RLiveMgr::shareAnnualCeremonyRocketBox(const QString& boxId)
{
    RLiveRequest request(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox"));
    request->setString(QStringLiteral("roomId"), RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    request->setString(QStringLiteral("boxId"), boxId);
    RLiveRequest::logFailures(request.send().then([this](const RRServerResponse& response) {
        // Runs before the state is looked at, so the anchor is followed even when the server
        // refuses the box.
        followLiveAnchor(getInstance());
        // Tested by hand ahead of checkedMessage, which would turn the refusal into a logged
        // failure and leave the listeners without their false signal.
        if (response.state != RRServerResponse::kStateSuccess) {
            emit getInstance()->sigOpenRocketBox(false, RocketBoxOpenInfo());
            return;
        }
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        RocketBoxOpenInfo info;
        msg->getString(QStringLiteral("giftId"), info.giftId, info.giftId);
        msg->getInt32(QStringLiteral("count"), info.count, info.count);
        msg->getInt32(QStringLiteral("worth"), info.worth, info.worth);
        qInfo().noquote() << kBoxOpenTag << info.giftId << info.count << info.worth;
        emit sigOpenRocketBox(true, info);
    }),
        kBoxOpenTag);
}

// Returns the raw reply; judging its state is left to the caller.
QPromise<RRServerResponse> RLiveMgr::sendInquire(const QString& roomId)
{
    RLiveRequest request(QStringLiteral("BagCmd.sendInquire"));
    request->setString(QStringLiteral("roomId"), roomId);
    return request.send();
}
