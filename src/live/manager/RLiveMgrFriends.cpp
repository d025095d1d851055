// The live manager's friend and stranger requests, one user at a time: asking,
// confirming and deleting friends, marking close friends, remark names, the
// stranger-message check, the friend blacklist, and the moves of a user into
// the friend or close-friend section once the user's options are fresh.
#include "live/manager/RLiveMgr.h"

#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveRequest.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>

#include <functional>

using QtPromise::QPromise;
using QtPromise::QPromiseReject;
using QtPromise::QPromiseResolve;

namespace {

// The end of a friend request chain. onError sees an RRPromiseError, onText a
// text thrown by a handler, onOther anything else; each logs as it likes and
// gives the error the caller's promise rejects with, so every chain settles
// and only ever with an RRPromiseError.
template <typename T, typename OnError, typename OnText, typename OnOther>
QPromise<T> settleWith(const QPromise<T>& chain, OnError onError, OnText onText, OnOther onOther)
{
    return QPromise<T>([=](const QPromiseResolve<T>& resolve, const QPromiseReject<T>& reject) {
        const auto handled = [&] {
            if constexpr (std::is_void_v<T>) {
                return chain.then([resolve] { resolve(); });
            } else {
                return chain.then([resolve](const T& value) { resolve(value); });
            }
        }();
        handled.fail([=](const RRPromiseError& error) { reject(onError(error)); })
            .fail([=](const QString& text) { reject(onText(text)); })
            .fail([=] { reject(onOther()); });
    });
}

// The pass-through step (the server's error as it is, no log line) with the
// untagged text step (the text alone in the log).
template <typename T> QPromise<T> passThrough(const QPromise<T>& chain, const QString& tag)
{
    return settleWith(
        chain, [](const RRPromiseError& error) { return error; },
        [](const QString& text) {
            qInfo().noquote() << text;
            return RRPromiseError(text, 0);
        },
        [tag] {
            qInfo().noquote() << tag << "unknown error";
            return RRPromiseError(tag, 0);
        });
}

// The state-only reply check shared by the remark requests.
QPromise<void> remarkRequest(const QString& command, const char* idField, const QString& id, const QString& remark)
{
    RLiveRequest request(command);
    request->setString(QLatin1String(idField), id);
    request->setString(QStringLiteral("friendRemark"), remark);
    return passThrough(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        command.section(QLatin1Char('.'), 1) + QStringLiteral(" fail"));
}

// What the two friend deletions do once the server agreed.
void forgetFriend(RLiveMgr* mgr, const QString& friendId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(friendId);
    if (user && !user->m_strRemarkName.isEmpty()) {
        user->m_strRemarkName.clear();
        emit user->dataChanged(DataUpdateProfile);
    }
    mgr->getFriendListModel()->removeUser(friendId);
    mgr->getCloseFriendListModel()->removeUser(friendId);
    RImMgr::getInstance()->removeConv(friendId);
    rFriendChatManager::getInstance()->notifyUpdate();
}

// Forces a refresh of the user's options and moves the user once it is in;
// a failed refresh leaves the sections as they are.
void refreshThenMove(const QString& userId, const std::function<void()>& move)
{
    if (userId.isEmpty() || rUserInfoManager::isSpecialRangeId(userId)) {
        return;
    }
    rUserInfoManager::getInstance()->requestUserOptList(userId, true).then(move).fail([] {});
}

} // namespace

QPromise<void> RLiveMgr::addFriend(const QString& friendId)
{
    RLiveRequest request(QStringLiteral("MyCmd.addFriend"));
    request->setString(QStringLiteral("friendId"), friendId);
    return passThrough(request.send().then([this, friendId](const RRServerResponse& response) {
        if (response.state != 1) {
            const QString text = getResponseErrorText(response);
            MyMessageBox::showTip(response.state == 134 ? QStringLiteral("已向对方申请加为好友") : text);
            throw RRPromiseError(text, response.state);
        }
        if (rUserInfoManager::isSpecialRangeId(friendId)) {
            MyMessageBox::showTip(QStringLiteral("已向对方申请加为好友"));
            return;
        }
        if (!response.message) {
            return;
        }
        qint32 data = 0;
        response.message->getInt32(QStringLiteral("data"), data, 0);
        if (data == 1) {
            MyMessageBox::showTip(QStringLiteral("已向对方申请加为好友"));
        } else if (data == 2) {
            emit sigToSendFriText(friendId);
            emit sigFinishGetFirList();
        }
    }),
        QStringLiteral("addFriend fail"));
}

QPromise<void> RLiveMgr::delFriend(const QString& friendId)
{
    RLiveRequest request(QStringLiteral("MyCmd.delFriend"));
    request->setString(QStringLiteral("friendId"), friendId);
    return passThrough(request.send().then([this, friendId](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        forgetFriend(this, friendId);
    }),
        QStringLiteral("delFriend fail"));
}

QPromise<void> RLiveMgr::confirmAddFriend(const QString& friendId, bool passed)
{
    if (passed && (m_closeFriendListModel->contains(friendId) || m_friendListModel->contains(friendId))) {
        const QString text = QStringLiteral("已经是好友了");
        MyMessageBox::showTip(text);
        return QPromise<void>::reject(RRPromiseError(text, 0));
    }
    RLiveRequest request(QStringLiteral("MyCmd.confirmAddFriend"));
    request->setString(QStringLiteral("friendId"), friendId);
    request->setBool(QStringLiteral("passed"), passed);
    return RLiveRequest::settle(request.send().then([this, friendId, passed](const RRServerResponse& response) {
        if (response.state != 1) {
            const QString text = getResponseErrorText(response);
            MyMessageBox::showTip(text);
            throw RRPromiseError(text, response.state);
        }
        if (passed) {
            requestUserOptForRoom(friendId);
        }
    }),
        QStringLiteral("confirmAddFriend fail"));
}

QPromise<void> RLiveMgr::addCloseFriend(const QString& friendId)
{
    RLiveRequest request(QStringLiteral("CloseFriendCmd.AddCloseFriend"));
    request->setString(QStringLiteral("friendId"), friendId);
    const auto chain = request.send().then([this, friendId](const RRServerResponse& response) {
        if (response.state != 1) {
            const QString text = getResponseErrorText(response);
            qDebug().noquote() << QStringLiteral("添加标记：失败1 %1 %2").arg(response.state).arg(text);
            MyMessageBox::showTip(text);
            throw RRPromiseError(text, response.state);
        }
        qDebug().noquote() << QStringLiteral("添加标记：添加成功");
        MyMessageBox::showTip(QStringLiteral("添加成功"));
        requestUserOpt(friendId);
        emit sigFinishGetCloseFirList();
    });
    return settleWith(
        chain,
        [](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("添加标记：失败2 %1 %2").arg(error.getCode()).arg(error.getText());
            if (error.getCode() == -200) {
                MyMessageBox::showTip(QStringLiteral("网络异常，建议稍后重试"));
            }
            return error;
        },
        [](const QString& text) {
            qInfo().noquote() << QStringLiteral("添加标记：失败2 ") << text;
            return RRPromiseError(text, 0);
        },
        [] {
            qInfo().noquote() << QStringLiteral("添加标记：失败2 unknown error");
            return RRPromiseError(QStringLiteral("addCloseFriend fail"), 0);
        });
}

QPromise<void> RLiveMgr::delCloseFriend(const QString& friendId)
{
    RLiveRequest request(QStringLiteral("CloseFriendCmd.DelCloseFriend"));
    request->setString(QStringLiteral("friendId"), friendId);
    return passThrough(request.send().then([this, friendId](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        forgetFriend(this, friendId);
    }),
        QStringLiteral("delCloseFriend fail"));
}

QPromise<void> RLiveMgr::setCloseFriendRemark(const QString& friendId, const QString& friendRemark)
{
    return remarkRequest(QStringLiteral("CloseFriendCmd.AddCloseFriendRemark"), "friendId", friendId, friendRemark);
}

QPromise<void> RLiveMgr::setFriendRemark(const QString& userId, const QString& friendRemark)
{
    return remarkRequest(QStringLiteral("MyCmd.setFriendRemark"), "userId", userId, friendRemark);
}

QPromise<bool> RLiveMgr::addStrangerMsg(const QString& strangerId)
{
    if (strangerId.isEmpty()) {
        return QPromise<bool>::reject(RRPromiseError(QStringLiteral("用户信息为空"), 0));
    }
    RLiveRequest request(QStringLiteral("MyCmd.addStrangerMsg"));
    request->setString(QStringLiteral("strangerId"), strangerId);
    const auto chain = request.send().then([](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
        }
        bool canSendMsg = false;
        if (response.message->hasField(QStringLiteral("canSendMsg"))) {
            response.message->getBool(QStringLiteral("canSendMsg"), canSendMsg, false);
        }
        return canSendMsg;
    });
    return settleWith(
        chain,
        [strangerId](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("发送陌生人消息失败===>%1 %2 %3")
                                     .arg(strangerId)
                                     .arg(error.getCode())
                                     .arg(error.getText());
            return error;
        },
        [strangerId](const QString& text) {
            qInfo().noquote() << QStringLiteral("发送陌生人消息失败===>%1 %2").arg(strangerId, text);
            return RRPromiseError(text, 0);
        },
        [strangerId] {
            qInfo().noquote() << QStringLiteral("发送陌生人消息失败===>%1 unknown error").arg(strangerId);
            return RRPromiseError(QStringLiteral("发送陌生人消息错误"), 0);
        });
}

QPromise<void> RLiveMgr::getBlackFriendList()
{
    m_blackFriendIds.clear();
    RLiveRequest request(QStringLiteral("MyCmd.getBlackFriendList"));
    // A reply without a message rejects and leaves the list emptied.
    return RLiveRequest::settle(request.send().then([this](const RRServerResponse& response) {
        m_blackFriendIds = RLiveRequest::checkedMessage(response)->getRepeatedString(QStringLiteral("userIds"));
    }),
        RLiveRequest::Steps { QStringLiteral("getBlackFriendList fail") }.withTextTag(
            QStringLiteral("获取拉黑名单失败: ")));
}

void RLiveMgr::requestUserOpt(const QString& userId)
{
    // The close-friend move: out of the lower sections, into the close friends.
    refreshThenMove(userId, [this, userId] {
        m_strangerListModel->removeUser(userId);
        m_friendListModel->removeUser(userId);
        m_closeFriendListModel->addUser(userId);
        emit sigCloseFriendListSort();
        emit sigFinishGetCloseFirList();
    });
}

void RLiveMgr::requestUserOptForRoom(const QString& userId)
{
    // The friend move: a close friend stays a close friend.
    refreshThenMove(userId, [this, userId] {
        m_strangerListModel->removeUser(userId);
        if (!m_friendListModel->contains(userId) && !m_closeFriendListModel->contains(userId)) {
            m_friendListModel->addUser(userId);
        }
        emit sigFriendListSort();
        emit sigFinishGetFirList();
    });
}
