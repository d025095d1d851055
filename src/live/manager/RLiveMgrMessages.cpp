// The live manager's message-centre, follow and user requests, and the small
// reply helpers its social requests share (names and head images).
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "records/RMessageModel.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

using QtPromise::QPromise;

namespace {

constexpr int kStateFollowAccepted = 1016;

MessageInfo readMessage(const RProtoBufMessage& row)
{
    MessageInfo info;
    row.getString(QStringLiteral("id"), &info.id);
    row.getString(QStringLiteral("receiveId"), &info.receiveId);
    row.getString(QStringLiteral("senderId"), &info.senderId);
    row.getString(QStringLiteral("thirdpartyId"), &info.thirdpartyId);
    row.getBool(QStringLiteral("read"), &info.read);
    row.getInt32(QStringLiteral("status"), &info.status);
    row.getString(QStringLiteral("msgId"), &info.msgId);
    row.getString(QStringLiteral("msgTitle"), &info.msgTitle);
    if (row.getFiledSize(QStringLiteral("msgParams")) > 0) {
        info.msgParams = row.getRepeatedString(QStringLiteral("msgParams"));
    }
    row.getInt64(QStringLiteral("createTime"), &info.createTime);
    row.getString(QStringLiteral("viewSenderId"), &info.viewSenderId);
    return info;
}

void logNullMessage(const QString& tag, const RRServerResponse& response)
{
    qInfo().noquote() << tag << QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
}

} // namespace

QString RLiveMgr::decodeReplyName(const QString& name)
{
    return urlDecode(name);
}

QString RLiveMgr::cacheHeadImage(const QString& userId, const QString& headUrl)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    if (!headUrl.isEmpty()) {
        images->setImageUrl(userId, headUrl, LoadHeadImage);
    }
    const QString path = images->getImagePath(userId, LoadHeadImage);
    images->requestLoadImage(userId, LoadHeadImage, true);
    return path;
}

QPromise<void> RLiveMgr::getMsgList(const QString& lastId, int msgNum, int tabType, int origin)
{
    RLiveRequest request(QStringLiteral("MessageCmd.getMsgList"));
    request->setString(QStringLiteral("lastId"), lastId);
    request->setInt32(QStringLiteral("msgNum"), msgNum);
    request->setInt32(QStringLiteral("tabType"), tabType);
    request->setInt32(QStringLiteral("origin"), origin);
    return RLiveRequest::settle(request.send().then([this, lastId, tabType](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            // Nothing to show: the models keep their rows and the caller goes on.
            logNullMessage(QStringLiteral("获取消息列表失败: "), response);
            return;
        }
        const QVector<RProtoMsgPtr> rows = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
        if (rows.isEmpty()) {
            return;
        }
        RMessageModel* model = messageModelOfTab(tabType);
        if (!model) {
            return;
        }
        if (lastId.isEmpty()) {
            model->clearMessages();
        }
        for (const RProtoMsgPtr& row : rows) {
            if (row) {
                model->addMessage(readMessage(*row));
            }
        }
    }),
        QStringLiteral("getMsgList fail"));
}

QPromise<MessageInfo> RLiveMgr::getLastNewMsg(int tabType, int origin)
{
    RLiveRequest request(QStringLiteral("MessageCmd.getLastNewMsg"));
    request->addInt32(QStringLiteral("tabTypes"), QVector<qint32> { tabType });
    request->setInt32(QStringLiteral("origin"), origin);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        MessageInfo info;
        if (!response.message) {
            logNullMessage(QString(), response);
            return info;
        }
        const RProtoBufMessage& reply = *response.message;
        const QVector<RProtoMsgPtr> rows = reply.getMutableRepeatedPtrField(QStringLiteral("list"));
        if (rows.isEmpty()) {
            return info;
        }
        // Every entry writes into the one record: the last one present wins.
        // The programme id of a subscription comes with it: the home window's
        // subscription link enters the programme's room by it.
        for (const RProtoMsgPtr& row : rows) {
            if (!row) {
                continue;
            }
            row->getString(QStringLiteral("senderId"), &info.senderId);
            row->getString(QStringLiteral("thirdpartyId"), &info.thirdpartyId);
            row->getBool(QStringLiteral("read"), &info.read);
            row->getString(QStringLiteral("msgId"), &info.msgId);
            if (row->hasField(QStringLiteral("msgParams"))) {
                info.msgParams = row->getRepeatedString(QStringLiteral("msgParams"));
            }
        }
        const QVector<qint32> newNum = reply.getRepeatedInt32(QStringLiteral("newNum"));
        if (!newNum.isEmpty()) {
            info.newNum = newNum.first();
        }
        return info;
    }),
        QStringLiteral("getLastNewMsg fail"));
}

QPromise<void> RLiveMgr::addFollow(const QString& userId, bool flag)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.addFollow"));
    request->setString(QStringLiteral("userId"), userId);
    request->setBool(QStringLiteral("flag"), flag);
    return RLiveRequest::settle(request.send().then([this, userId, flag](const RRServerResponse& response) {
        if (response.state != RRServerResponse::kStateSuccess && response.state != kStateFollowAccepted) {
            const QString text = getResponseErrorText(response);
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString());
            throw RRPromiseError(text, response.state);
        }
        rUserInfoManager* users = rUserInfoManager::getInstance();
        if (users->hasUserInfo(userId)) {
            const QSharedPointer<rUserInfo> user = users->getUserInfo(userId);
            if (user && user->m_livefocus != flag) {
                user->m_livefocus = flag;
                emit user->dataChanged(DataUpdateProfile);
            }
        }
        emit sigAddFollow(userId, flag);
        emit sigShowToast(flag ? QStringLiteral("关注成功") : QStringLiteral("已取消关注"));
    }),
        QStringLiteral("addFollow fail"));
}

QPromise<void> RLiveMgr::getUserInfo(const QString& userId)
{
    RLiveRequest request(QStringLiteral("MyCmd.getUserInfo"));
    request->setString(QStringLiteral("userId"), userId);
    return RLiveRequest::settle(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("getUserInfo fail"));
}

QPromise<RRServerResponse> RLiveMgr::getLiveUserInfo(const QString& userId, const QString& roomId)
{
    return LiveRoomCmd_getLiveUserInfo(userId, roomId);
}

RMessageModel* messageModelOfTab(int tabType)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    switch (tabType) {
    case 2:
        return live->getMessageModel1();
    case 16:
        return live->getMessageModel2();
    case 17:
        return live->getMessageModel3();
    case 18:
        return live->getMessageModel4();
    case 19:
        return live->getMessageModel5();
    default:
        return nullptr;
    }
}
