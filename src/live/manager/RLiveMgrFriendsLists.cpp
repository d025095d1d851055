// The live manager's three contact sections, rebuilt from the server: friends
// and close friends page by page from the friend service, strangers from the
// one-to-one IM conversations whose users' options are fetched in batches.
// A user id is in at most one section: close friend ranks above friend, and
// friend above stranger. Each section re-sorts itself a moment after changes.
#include "live/manager/RLiveMgr.h"

#include "imvex/RImMgr.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveRequest.h"
#include "service/requests/FriendCmd.h"
#include "service/requests/MyCmd.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/sortOnlineUsers.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <functional>

using QtPromise::QPromise;
using QtPromise::QPromiseReject;
using QtPromise::QPromiseResolve;

int RLiveMgr::s_friendListRetryMs = 30000;
int RLiveMgr::s_friendListSortDelayMs = 1000;

namespace {

const QStringList kSystemAccounts { QStringLiteral("10004"), QStringLiteral("lorvan_admin") };

// Runs step(index) ... step(count - 1) one after another: the next starts
// only once the previous one resolved; the first rejection ends the loop.
QPromise<bool> runInSequence(int count, const std::function<QPromise<bool>(int)>& step, int index = 0)
{
    if (index >= count) {
        return QPromise<bool>::resolve(true);
    }
    return step(index).then([count, step, index](bool) { return runInSequence(count, step, index + 1); });
}

// The count probe's reply: "friendCount", 0 without a message or the field.
int readFriendCount(const RRServerResponse& response)
{
    RLiveRequest::checkState(response);
    qint32 count = 0;
    if (response.message && response.message->hasField(QStringLiteral("friendCount"))) {
        response.message->getInt32(QStringLiteral("friendCount"), count, 0);
    }
    return count;
}

// The friend records of a page reply, special-range ids left out, each
// stored in the user cache first.
QStringList readFriendPage(const RRServerResponse& response)
{
    RLiveRequest::checkState(response);
    QStringList ids;
    if (!response.message) {
        return ids;
    }
    for (const RProtoMsgPtr& record : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        QString friendId;
        record->getString(QStringLiteral("friendId"), friendId, QString());
        if (rUserInfoManager::isSpecialRangeId(friendId)) {
            continue;
        }
        rUserInfoManager::getInstance()->updateFriendInfo(record.data());
        ids << friendId;
    }
    return ids;
}

// One paged rebuild of the friend or the close-friend section: the count
// probe, the pages one after another, then the stranger rebuild; a failure
// keeps what earlier pages added and runs the rebuild again a while later.
struct SectionRebuild
{
    bool* idle = nullptr; // the section's idle flag, false while this runs
    QTimer* retryTimer = nullptr;
    std::function<QPromise<RRServerResponse>(int index, int size)> requestPage;
    std::function<void(const QStringList& ids)> takeIds; // one page read
    std::function<void()> announceEmpty;
    const char* startLine = "";
    const char* doneLine = "";
    const char* failLine = "";
};

void runSectionRebuild(RLiveMgr* mgr, const SectionRebuild& rebuild)
{
    constexpr int pageSize = RLiveMgr::kFriendPageSize;
    const auto readPage = [rebuild](const RRServerResponse& response) {
        const QStringList ids = readFriendPage(response);
        if (response.message) {
            rebuild.takeIds(ids);
        }
        return true;
    };
    // The idle flag is set back by the completion and the failure steps
    // themselves, so that no late step can free a rebuild started since.
    const auto failed = [rebuild] {
        *rebuild.idle = true;
        rebuild.retryTimer->start(RLiveMgr::s_friendListRetryMs);
    };
    rebuild.requestPage(0, 1)
        .then([](const RRServerResponse& response) { return readFriendCount(response); })
        .then([rebuild, readPage](int count) {
            if (count <= 0) {
                rebuild.announceEmpty();
                return QPromise<bool>::resolve(true);
            }
            qInfo() << rebuild.startLine << count;
            const int pages = count / pageSize + (count % pageSize ? 1 : 0);
            return runInSequence(pages, [rebuild, readPage](int page) {
                return rebuild.requestPage(pageSize * page, pageSize).then(readPage);
            });
        })
        .then([mgr, rebuild](bool) {
            qInfo() << rebuild.doneLine;
            *rebuild.idle = true;
            mgr->updateStrangerList();
        })
        .fail([rebuild, failed](const RRPromiseError& error) {
            qInfo() << rebuild.failLine << error.getText() << error.getCode();
            failed();
        })
        .fail([rebuild, failed] {
            qInfo() << rebuild.failLine;
            failed();
        });
}

void sortSection(rUserListModel* model, const char* logLine)
{
    qInfo() << logLine;
    model->sortUsers([](QVector<QString>& ids) { stableSortUsers(ids, friendUserLessThan); });
}

} // namespace

void RLiveMgr::initFriendLists()
{
    const auto makeTimer = [this](int intervalMs) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(intervalMs);
        return timer;
    };
    m_friendListRetryTimer = makeTimer(s_friendListRetryMs);
    m_closeFriendListRetryTimer = makeTimer(s_friendListRetryMs);
    connect(m_friendListRetryTimer, &QTimer::timeout, this, &RLiveMgr::updateFriendList);
    connect(m_closeFriendListRetryTimer, &QTimer::timeout, this, &RLiveMgr::updateCloseFriendList);
    connect(RImMgr::getInstance(), &RImMgr::sigUpdateConvList, this, &RLiveMgr::updateStrangerList);

    // A burst of sort requests sorts once, a moment after the last.
    m_friendSortTimer = makeTimer(s_friendListSortDelayMs);
    m_closeFriendSortTimer = makeTimer(s_friendListSortDelayMs);
    m_strangerSortTimer = makeTimer(s_friendListSortDelayMs);
    const auto debounce = [this](void (RLiveMgr::*signal)(), QTimer* timer) {
        connect(this, signal, timer, [timer] { timer->start(s_friendListSortDelayMs); });
    };
    debounce(&RLiveMgr::sigFriendListSort, m_friendSortTimer);
    debounce(&RLiveMgr::sigCloseFriendListSort, m_closeFriendSortTimer);
    debounce(&RLiveMgr::sigStrangerListSort, m_strangerSortTimer);
    connect(m_friendSortTimer, &QTimer::timeout, this, [this] { sortSection(m_friendListModel, "sort friend"); });
    connect(m_closeFriendSortTimer, &QTimer::timeout, this,
        [this] { sortSection(m_closeFriendListModel, "sort close friend"); });
    connect(m_strangerSortTimer, &QTimer::timeout, this, [this] { sortSection(m_strangerListModel, "sort stranger"); });
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        [this](const QString& userId, E_DataUpdateType type) { requestUserListSort(userId, int(type)); });
}

void RLiveMgr::requestUserListSort(const QString& userId, int kind)
{
    if (userId.isEmpty() || kind != 2) {
        return;
    }
    if (m_friendListModel->contains(userId)) {
        emit sigFriendListSort();
    }
    if (m_closeFriendListModel->contains(userId)) {
        emit sigCloseFriendListSort();
    }
    if (m_strangerListModel->contains(userId)) {
        emit sigStrangerListSort();
    }
}

void RLiveMgr::updateFriendList()
{
    if (!m_canUpdateFriendList) {
        qInfo() << "请求更新好友列表太频繁";
        return;
    }
    m_canUpdateFriendList = false;
    qInfo() << "更新好友列表请求";
    m_friendListModel->clearUsers();
    m_strangerListModel->clearUsers();
    rUserInfoManager::getInstance()->requestFirstCustomerService();
    SectionRebuild rebuild;
    rebuild.idle = &m_canUpdateFriendList;
    rebuild.retryTimer = m_friendListRetryTimer;
    rebuild.requestPage = FriendCmd_getFriendPageList;
    rebuild.takeIds = [this](const QStringList& ids) {
        for (const QString& friendId : ids) {
            m_strangerListModel->removeUser(friendId);
            if (!m_friendListModel->contains(friendId) && !m_closeFriendListModel->contains(friendId)) {
                m_friendListModel->addUser(friendId);
            }
        }
        emit sigFriendListSort();
    };
    rebuild.announceEmpty = [this] { emit sigFinishGetFirList(); };
    rebuild.startLine = "开始获取好友列表";
    rebuild.doneLine = "好友列表更新完成";
    rebuild.failLine = "更新好友列表失败";
    runSectionRebuild(this, rebuild);
}

void RLiveMgr::updateCloseFriendList()
{
    if (!m_canUpdateCloseFriendList) {
        qInfo() << "更新亲密好友列表请求";
        return;
    }
    m_canUpdateCloseFriendList = false;
    qInfo() << "更新亲密好友列表请求";
    m_closeFriendListModel->clearUsers();
    SectionRebuild rebuild;
    rebuild.idle = &m_canUpdateCloseFriendList;
    rebuild.retryTimer = m_closeFriendListRetryTimer;
    rebuild.requestPage = FriendCmd_getCloseFriendPageList;
    rebuild.takeIds = [this](const QStringList& ids) {
        for (const QString& friendId : ids) {
            m_strangerListModel->removeUser(friendId);
            m_friendListModel->removeUser(friendId);
            m_closeFriendListModel->addUser(friendId);
        }
        emit sigCloseFriendListSort();
    };
    rebuild.announceEmpty = [this] { emit sigFinishGetCloseFirList(); };
    rebuild.startLine = "开始获取亲密好友列表";
    rebuild.doneLine = "亲密好友列表更新完成";
    rebuild.failLine = "更新亲密好友列表失败";
    runSectionRebuild(this, rebuild);
}

void RLiveMgr::updateStrangerList()
{
    if (!m_canUpdateFriendList || !m_canUpdateCloseFriendList) {
        return;
    }
    QStringList ids = RImMgr::getInstance()->getConvIds(kVUZConv_C2C);
    ids.removeDuplicates();
    if (ids.isEmpty()) {
        return;
    }
    if (!m_canUpdateStrangerList) {
        qInfo() << "请求更新陌生人列表太频繁";
        return;
    }
    m_canUpdateStrangerList = false;
    qInfo() << "更新陌生人列表请求";
    QList<QStringList> batches;
    for (int i = 0; i < ids.size(); i += kStrangerBatchSize) {
        batches << ids.mid(i, kStrangerBatchSize);
    }
    qInfo() << "开始更新陌生人资料" << ids.size();
    runInSequence(batches.size(),
        [this, batches](int index) {
            return getUserOptList(batches.at(index))
                .then([] { return true; })
                .fail([](const RRPromiseError& error) -> bool {
                    qInfo() << "陌生人分页获取失败" << error.getText() << error.getCode();
                    throw error;
                });
        })
        .then([](bool) { qInfo() << "陌生人列表更新完成"; })
        .fail(
            [](const RRPromiseError& error) { qInfo() << "更新陌生人列表失败" << error.getText() << error.getCode(); })
        .fail([] { qInfo() << "更新陌生人列表失败"; })
        .finally([this] { m_canUpdateStrangerList = true; });
}

QPromise<void> RLiveMgr::getUserOptList(const QStringList& userIds)
{
    QStringList ids = userIds;
    ids.removeDuplicates();
    const auto listed = [this](const QString& id) {
        return m_strangerListModel->contains(id) || m_friendListModel->contains(id)
            || m_closeFriendListModel->contains(id) || kSystemAccounts.contains(id);
    };
    ids.erase(std::remove_if(ids.begin(), ids.end(), listed), ids.end());
    if (ids.isEmpty()) {
        return QtPromise::resolve();
    }
    const auto chain = MyCmd_getUserOptList(ids, kStrangerOptionType).then([this](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        if (!response.message) {
            throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
        }
        if (response.message->getFiledSize(QStringLiteral("list")) <= 0) {
            return;
        }
        for (const RProtoMsgPtr& record : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            QString userId;
            if (record->hasField(QStringLiteral("userId"))) {
                record->getString(QStringLiteral("userId"), userId, QString());
            }
            rUserInfoManager::getInstance()->updateUserInfo(record.data(), true);
            if (!m_friendListModel->contains(userId) && !m_closeFriendListModel->contains(userId)) {
                m_strangerListModel->addUser(userId);
            }
        }
        emit sigStrangerListSort();
    });
    return QPromise<void>(
        [chain, ids](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
            chain.then([resolve] { resolve(); })
                .fail(
                    [reject](const RRPromiseError& error) {
                        qInfo().noquote()
                            << QStringLiteral("请求陌生人信息失败===>%1 %2").arg(error.getCode()).arg(error.getText());
                        reject(error);
                    })
                .fail([reject](const QString& text) {
                    qInfo().noquote() << QStringLiteral("请求陌生人信息失败===>%1").arg(text);
                    reject(RRPromiseError(text, 0));
                })
                .fail(
                    [reject, ids] {
                        qInfo().noquote()
                            << QStringLiteral("请求陌生人信息失败===>%1 unknown error").arg(ids.join(QLatin1Char(',')));
                        reject(RRPromiseError(QStringLiteral("请求陌生人信息错误"), 0));
                    });
        });
}
