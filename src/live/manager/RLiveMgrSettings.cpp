// The live manager's room settings and moderation: the private-chat minimum,
// welcome words, slogan, picture aspect ratio, the room blacklist, field
// control and kicking users out.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveMgrSettingsSteps.h"
#include "live/manager/RLiveRequest.h"
#include "records/BlackListInfo.h"
#include "records/RBlackListModel.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "widgets/MyMessageBox.h"

#include <QDateTime>
#include <QUrl>

using QtPromise::QPromise;
using RLiveMgrSteps::withPopup;

namespace {

constexpr int kJobFieldControl = 401;
constexpr int kJobRemoveFieldControl = 1000;
constexpr int kJobMember = 110;
constexpr int kStateFieldControlRefused = 386;
constexpr int kActKickOut = 15;
constexpr int kActRemoveKick = 16;

} // namespace

QPromise<int> RLiveMgr::getLiveRoomSpeakSpend(QString roomId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"));
    request->setString(QStringLiteral("roomId"), roomId);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        qint32 value = 0;
        if (msg->hasField(QStringLiteral("data"))) {
            msg->getInt32(QStringLiteral("data"), value);
        }
        return int(value);
    }),
        RLiveRequest::Steps { QStringLiteral("getLiveRoomSpeakSpend fail") }.withTextTag(
            QStringLiteral("获取个人开播私聊最低消费失败: ")));
}

QPromise<void> RLiveMgr::updateLiveRoomSpeakSpend(QString roomId, int chatMinSend)
{
    RLiveRequest request(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setInt32(QStringLiteral("chatMinSend"), chatMinSend);
    return RLiveRequest::settle(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("setLiveRoomSpeakSpend fail"));
}

QPromise<void> RLiveMgr::getPCRoomWelcomeWord(QString userId)
{
    m_welcomeWords.clear();
    RLiveRequest request(QStringLiteral("RoomCmd.getPCRoomWeclcomeWord"));
    request->setString(QStringLiteral("userId"), userId);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        m_welcomeWords = msg->getRepeatedString(QStringLiteral("infos"));
    }),
        QStringLiteral("getRoomWelcomeWord fail"));
}

QPromise<void> RLiveMgr::updatePCRoomWelcomeWord(QString userId, QStringList words)
{
    RLiveRequest request(QStringLiteral("RoomCmd.updatePCRoomWclcomeWord"));
    request->setString(QStringLiteral("userId"), userId);
    for (const QString& word : words) {
        request->addString(QStringLiteral("words"), word);
    }
    return withPopup(request.send().then([this, words](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        m_welcomeWords = words;
    }),
        QStringLiteral("设置用户欢迎词失败:"), RLiveMgrSteps::kCodeOnlyFailed);
}

QPromise<void> RLiveMgr::setSlogan(QString slogan)
{
    RLiveRequest request(QStringLiteral("MyCmd.setSlogan"));
    request->setString(QStringLiteral("slogan"), slogan);
    return withPopup(request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("设置个性签名失败:"), RLiveMgrSteps::kCodeOnlyFailed);
}

void RLiveMgr::updateRoomAspectRatioType(int aspectRatioType)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.updateRoomAspectRatioType"));
    request->setInt32(QStringLiteral("aspectRatioType"), aspectRatioType);
    const QString tag = QStringLiteral("通知服务器修改分辨率失败");
    request.send()
        .then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "通知服务器修改分辨率成功";
        })
        .fail([tag](const RRPromiseError& error) { qInfo().noquote() << tag << error.getCode() << error.getText(); })
        .fail([tag] { qInfo().noquote() << tag; });
}

QPromise<void> RLiveMgr::listKickMember(QString roomId, qint64 operationTime)
{
    RLiveRequest request(QStringLiteral("RoomCmd.listKickMember"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setInt64(QStringLiteral("operationTime"), operationTime);
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
        const QVector<RProtoMsgPtr> infos = msg->getMutableRepeatedPtrField(QStringLiteral("kickInfos"));
        if (infos.isEmpty()) {
            return;
        }
        const qint64 receiveTime = QDateTime::currentMSecsSinceEpoch();
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        for (const RProtoMsgPtr& info : infos) {
            BlackListInfo row;
            const auto read = [&info](const char* name, QString& out) {
                if (info->hasField(QLatin1String(name))) {
                    info->getString(QLatin1String(name), out);
                }
            };
            read("userId", row.userId);
            read("userName", row.userName);
            if (info->hasField(QStringLiteral("userImg"))) {
                info->getString(QStringLiteral("userImg"), row.userImg);
                images->setImageUrl(row.userId, row.userImg, LoadHeadImage);
            }
            read("operateName", row.operateName);
            read("kickTime", row.kickTime);
            read("leftTime", row.leftTime);
            if (info->hasField(QStringLiteral("operationTime"))) {
                info->getInt64(QStringLiteral("operationTime"), row.operationTime);
            }
            row.userName = decodeReplyName(row.userName);
            row.operateName = decodeReplyName(row.operateName);
            row.headPath = images->getImagePath(row.userId, LoadHeadImage);
            images->requestLoadImage(row.userId, LoadHeadImage, true);
            row.receiveTime = receiveTime;
            m_blackListModel->addBlackUser(row);
        }
    }),
        RLiveRequest::Steps { QString(), false, true });
}

QPromise<void> RLiveMgr::removeKickMember(QString roomId, QString userId)
{
    return RLiveRequest::settle(
        roomAction(roomId, userId, 0, kActRemoveKick).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
        }),
        QStringLiteral("removeKickMember fail"));
}

void RLiveMgr::setRoomMember(QString userId, const QString& roomId, bool set)
{
    qInfo() << "场控直播间用户" << userId << roomId << set;
    const QString tag = QStringLiteral("场控直播间用户失败");
    RLiveRequest::logFailures(
        RoomCmd_setRoomMember(roomId, userId, set ? kJobFieldControl : kJobRemoveFieldControl)
            .then([this, roomId, userId, set](const RRServerResponse& response) {
                if (response.state != RRServerResponse::kStateSuccess) {
                    if (response.state == kStateFieldControlRefused) {
                        MyMessageBox::showMessage(
                            nullptr, MyMessageBox::kTipTitle, getResponseErrorText(response), false, QString());
                    }
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                if (const auto record = rRoomInfoManager::getInstance()->getRoomUserInfo(roomId, userId)) {
                    record->jobId = set ? kJobFieldControl : kJobMember;
                }
                emit sigLiveUserInfoUpdated();
                if (set) {
                    MyMessageBox::showMessage(
                        nullptr, MyMessageBox::kTipTitle, QStringLiteral("设置场控成功"), false, QString());
                }
                qInfo() << "场控直播间用户成功";
            }),
        tag);
}

void RLiveMgr::kickOut(QString userId, int position)
{
    qInfo() << "踢出直播间" << userId << position;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, kActKickOut).then([](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                MyMessageBox::showMessage(
                    nullptr, MyMessageBox::kTipTitle, getResponseErrorText(response), false, QString());
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            qInfo() << "踢出直播间成功";
        }),
        QStringLiteral("踢出直播间失败"));
}
