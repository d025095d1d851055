/*
 * Caches room records, feeds the member models from server replies, and runs the timers that sort
 * and refresh them. Member pages pass through addChatUser into the models, while job and score go
 * into the room's member records. The live mode picks the model: 1 fills a flat list for the
 * current room, 2 a tree grouped by room. Removal and sorting share one hold state: while a holder
 * is registered, the rows of leaving members stay and sorts wait, and the release of the last
 * holder catches up on both.
 */
#include "service/rooms/rRoomInfoManager.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/ChannelCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/UnionCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeItem.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/rooms/sortOnlineUsers.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

using QtPromise::QPromise;

// The sort delay and the reply time-out are read again at each use. The two repeating intervals
// reach their timers just in the constructor and in applyTimings, so a change to them has no
// effect until applyTimings is called.
int rRoomInfoManager::sortDelayMs = 800;
int rRoomInfoManager::memberRefreshIntervalMs = 180000;
int rRoomInfoManager::micOrderIntervalMs = 5000;
int rRoomInfoManager::micOrderReplyTimeoutMs = 1000;

using peltra::config;

rRoomInfoManager* rRoomInfoManager::getInstance()
{
    static rRoomInfoManager instance;
    return &instance;
}

rRoomInfoManager::rRoomInfoManager(QObject* parent)
    : QObject(parent)
    , m_memberListModel(new rUserListModel())
    , m_memberTreeModel(new rUserTreeModel())
    , m_chatUserModel(new rUserListModel())
    , m_sortTimer(new QTimer(this))
    , m_memberRefreshTimer(new QTimer(this))
    , m_micOrderTimer(new QTimer(this))
{
    m_sortTimer->setInterval(sortDelayMs);
    m_sortTimer->setSingleShot(true);
    connect(m_sortTimer, &QTimer::timeout, this, &rRoomInfoManager::sortMembers, Qt::UniqueConnection);
    // Queued, so requestSort runs later from the event loop and not inside the emitter's call.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigOnlineMemberSort, this, &rRoomInfoManager::requestSort,
        Qt::QueuedConnection);
    m_memberRefreshTimer->setInterval(memberRefreshIntervalMs);
    connect(m_memberRefreshTimer, &QTimer::timeout, this, &rRoomInfoManager::refreshCurrentRoomMembers);
    m_memberRefreshTimer->start();
    m_micOrderTimer->setInterval(micOrderIntervalMs);
    connect(m_micOrderTimer, &QTimer::timeout, this, &rRoomInfoManager::refreshMicOrder);
    m_micOrderTimer->start();
    if (QCoreApplication::instance()) {
        // Nothing is sent while the application shuts down.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            m_sortTimer->stop();
            m_memberRefreshTimer->stop();
            m_micOrderTimer->stop();
        });
    }
}

rRoomInfoManager::~rRoomInfoManager()
{
    m_rooms.clear();
    // The models are created without a parent and have to be deleted by hand; the timers are
    // children of this object and go with it.
    delete m_memberListModel;
    delete m_memberTreeModel;
    delete m_chatUserModel;
}

void rRoomInfoManager::applyTimings()
{
    m_sortTimer->setInterval(sortDelayMs);
    // Starting a running timer restarts it, so the next tick comes a full interval after this
    // call. The sort timer above just takes its new interval, as no sort has been asked for.
    m_memberRefreshTimer->start(memberRefreshIntervalMs);
    m_micOrderTimer->start(micOrderIntervalMs);
}

int rRoomInfoManager::liveMode() const
{
    return RLiveMgr::getInstance()->m_liveMode;
}

QString rRoomInfoManager::currentRoomId() const
{
    return config("roomId");
}

bool rRoomInfoManager::isCurrentRoom(const QString& roomId) const
{
    const QString current = currentRoomId();
    // Without the emptiness test an empty room id would count as the current room whenever no room
    // is configured.
    return !current.isEmpty() && roomId == current;
}

// ---------------------------------------------------------------- records

QSharedPointer<rRoomInfo> rRoomInfoManager::getRoomInfo(const QString& roomId)
{
    // An empty id is the one case that yields null. An unknown id gets a new record, so even a
    // plain lookup adds to m_rooms; use m_rooms.value where that is not wanted, as searchRooms
    // does.
    if (roomId.isEmpty()) {
        return {};
    }
    if (const QSharedPointer<rRoomInfo> room = m_rooms.value(roomId)) {
        return room;
    }
    auto room = QSharedPointer<rRoomInfo>(new rRoomInfo(roomId));
    // Relays the room's signal through the manager, so a listener can connect once here instead of
    // to each room.
    connect(room.data(), &rRoomInfo::sigRoomDataUpdate, this, &rRoomInfoManager::sigRoomDataUpdate);
    m_rooms.insert(roomId, room);
    qInfo().noquote() << "创建房间信息对象" << roomId;
    return room;
}

QSharedPointer<rRoomUserInfo> rRoomInfoManager::getRoomUserInfo(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty() || userId.isEmpty()) {
        return {};
    }
    // The room id is known to be non-empty here, so getRoomInfo cannot return null; both the room
    // and the member record are made when missing.
    return getRoomInfo(roomId)->getMember(userId);
}

// ---------------------------------------------------------------- member models

QAbstractItemModel* rRoomInfoManager::getCurrentMemberModel() const
{
    switch (liveMode()) {
    case 1:
        return m_memberListModel;
    case 2:
        return m_memberTreeModel;
    default:
        return nullptr;
    }
}

void rRoomInfoManager::addChatUser(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty()) {
        return;
    }
    const bool current = isCurrentRoom(roomId);
    // The user's own id is kept out of the chat list, though it does enter the member list or tree
    // below.
    if (current && userId != config("userId")) {
        m_chatUserModel->addUser(userId);
    }
    // One who left while the rows were held and comes in again keeps her row.
    if (!userId.isEmpty() && m_leftWhileHeld.contains(roomId)) {
        QSet<QString>& left = m_leftWhileHeld[roomId];
        left.remove(userId);
        // Rooms with nobody left to remove are dropped, so the hash holds just those with rows
        // waiting.
        if (left.isEmpty()) {
            m_leftWhileHeld.remove(roomId);
        }
    }
    const int mode = liveMode();
    if (mode == 1) {
        if (current && !userId.isEmpty()) {
            m_memberListModel->addUser(userId);
        }
    } else if (mode == 2) {
        m_memberTreeModel->addUser(roomId, userId);
    }
}

void rRoomInfoManager::removeUserFromRoom(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty()) {
        return;
    }
    const QSharedPointer<rRoomInfo> room = getRoomInfo(roomId);
    if (!userId.isEmpty()) {
        room->removeMember(userId);
    }
    if (isCurrentRoom(roomId)) {
        m_chatUserModel->removeUser(userId);
    }
    // isUserInRoom has to be asked before the insert, because it answers false once the id is in
    // the set. The record and the chat row are already gone at this point; just the row in the
    // member model waits for the release.
    if (!userId.isEmpty() && isSortHeld() && isUserInRoom(roomId, userId)) {
        m_leftWhileHeld[roomId].insert(userId);
        return;
    }
    if (userId.isEmpty()) {
        m_leftWhileHeld.remove(roomId);
    }
    removeMemberRow(roomId, userId);
}

// The member's row in the member model of the mode (every member row of the
// room's group for an empty user id).
void rRoomInfoManager::removeMemberRow(const QString& roomId, const QString& userId)
{
    const int mode = liveMode();
    if (mode == 2) {
        // The tree takes the room id and can remove from any group. The flat list knows no rooms,
        // so a removal for another room must be kept away from it, or it would take out a current
        // member with the same id.
        m_memberTreeModel->removeUser(roomId, userId);
    } else if (mode == 1 && isCurrentRoom(roomId) && !userId.isEmpty()) {
        m_memberListModel->removeUser(userId);
    }
}

void rRoomInfoManager::clearRoomMembers(const QString& roomId)
{
    if (roomId.isEmpty()) {
        return;
    }
    // Clearing does not wait for a hold: the rows go at once, and the ids waiting for this room
    // are dropped with them, so the later release has nothing to do for it.
    getRoomInfo(roomId)->clearMembers();
    m_leftWhileHeld.remove(roomId);
    const bool current = isCurrentRoom(roomId);
    if (current) {
        m_chatUserModel->clearUsers();
    }
    const int mode = liveMode();
    if (mode == 1 && current) {
        m_memberListModel->clearUsers();
        qInfo().noquote() << "清除个人房列表" << roomId;
    } else if (mode == 2) {
        qInfo().noquote() << "清除公会房列表" << roomId;
        m_memberTreeModel->removeUser(roomId, QString());
    }
}

bool rRoomInfoManager::isUserInRoom(const QString& roomId, const QString& userId) const
{
    // Membership is judged by the rows of the mode's model, less those who left during a hold. The
    // room's record map is no proof, since getMember makes a record for whatever id it is asked
    // for.
    if (roomId.isEmpty() || userId.isEmpty() || m_leftWhileHeld.value(roomId).contains(userId)) {
        return false;
    }
    switch (liveMode()) {
    case 1:
        return isCurrentRoom(roomId) && m_memberListModel->contains(userId);
    case 2:
        return m_memberTreeModel->contains(roomId, userId);
    default:
        return false;
    }
}

QVector<QString> rRoomInfoManager::getMemberIds(const QString& roomId) const
{
    // Ids come back in the order the model gives them, which removeSpecialRangeMembers relies on
    // when it works from the end. A room without a group in the tree gives an empty result, as
    // does a live mode other than 1 and 2.
    if (roomId.isEmpty()) {
        return {};
    }
    QVector<QString> ids;
    QSet<QString> left;
    switch (liveMode()) {
    case 1:
        ids = m_memberListModel->userList();
        left = m_leftWhileHeld.value(currentRoomId());
        break;
    case 2:
        if (rUserTreeItem* group = m_memberTreeModel->rootItem()->findChild(roomId)) {
            ids = group->childIds();
        }
        left = m_leftWhileHeld.value(roomId);
        break;
    default:
        return {};
    }
    // (Members who left while the rows were held still have theirs.)
    if (!left.isEmpty()) {
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&left](const QString& id) { return left.contains(id); }),
            ids.end());
    }
    return ids;
}

void rRoomInfoManager::clearAllRoomInfo()
{
    // A record that is still held elsewhere survives this and stays connected to the manager's
    // signal, but the next getRoomInfo for its id makes a separate new record. Holders and a
    // running sort timer are left as they are.
    m_rooms.clear();
    m_leftWhileHeld.clear();
    m_memberListModel->clearUsers();
    m_memberTreeModel->clearAll();
    m_chatUserModel->clearUsers();
    m_unionCuteNumbers.clear();
    qInfo().noquote() << "清除所有房间信息";
}

// ---------------------------------------------------------------- sorting

void rRoomInfoManager::holdSort(const QObject* holder, bool held)
{
    if (!holder) {
        return;
    }
    if (held) {
        // Holders form a set, so holding twice counts once and a single release ends it. The test
        // also keeps the destroyed signal from being connected a second time.
        if (!m_sortHolders.contains(holder)) {
            m_sortHolders.insert(holder);
            // The pointer serves as a key. When destroyed is emitted the derived part of the
            // holder is already gone, but its QObject part still exists, which is enough for the
            // disconnect below.
            connect(holder, &QObject::destroyed, this, [this, holder] { holdSort(holder, false); });
        }
        return;
    }
    // A release from an object that held nothing stops here, so it cannot trigger the catching up
    // below.
    if (!m_sortHolders.remove(holder)) {
        return;
    }
    disconnect(holder, &QObject::destroyed, this, nullptr);
    if (!m_sortHolders.isEmpty()) {
        return;
    }
    // The waiting ids are moved out before a row goes, so code that runs in response to a removal
    // finds none pending, and the loop walks its own copy.
    const QHash<QString, QSet<QString>> left = std::exchange(m_leftWhileHeld, {});
    for (auto room = left.constBegin(); room != left.constEnd(); ++room) {
        for (const QString& userId : room.value()) {
            removeMemberRow(room.key(), userId);
        }
    }
    // m_sortCount keeps what it gathered during the hold. After 130 held requests one sort is due
    // 800 ms from now; should another request come before that, the count of 131 is over the limit
    // and it sorts at once.
    if (m_sortWaiting) {
        m_sortWaiting = false;
        m_sortTimer->start(sortDelayMs);
    }
}

void rRoomInfoManager::requestSort()
{
    // Each request restarts the single-shot timer, so a burst ends in one sort 800 ms after its
    // last change. A steady stream would put the sort off for ever, hence the count: requests 1 to
    // 100 restart the timer, the 101st stops it and sorts directly, and sortMembers sets the count
    // back to 0. Stopping the timer first avoids a second sort from the timeout still pending.
    ++m_sortCount;
    if (isSortHeld()) {
        m_sortWaiting = true;
        return;
    }
    if (m_sortCount <= kSortBurstLimit) {
        m_sortTimer->start(sortDelayMs);
        return;
    }
    m_sortTimer->stop();
    sortMembers();
}

void rRoomInfoManager::sortMembers()
{
    // (The pointer came into a list while the sort was on its way.)
    if (isSortHeld()) {
        m_sortWaiting = true;
        return;
    }
    m_sortCount = 0;
    const QString roomId = currentRoomId();
    const QString anchorId = RLiveMgr::getInstance()->getLiveAnchorId();
    const int mode = liveMode();
    // Room and anchor are captured by value, so the list and the chat model are ordered by the
    // same pair. In mode 2 just the current room's group is sorted; the chat list is sorted
    // whatever the mode.
    const auto byScore = [roomId, anchorId](QVector<QString>& ids) { sortOnlineUsers(ids, roomId, anchorId); };
    if (mode == 1) {
        m_memberListModel->sortUsers(byScore);
    } else if (mode == 2) {
        m_memberTreeModel->sortGroup(roomId);
    }
    m_chatUserModel->sortUsers(byScore);
}

// ---------------------------------------------------------------- search

QVector<stRoomSearchItem> rRoomInfoManager::searchRooms(const QString& text, bool searchRoomsToo)
{
    QVector<stRoomSearchItem> byRoomId;
    QVector<stRoomSearchItem> byRoomName;
    bool numeric = false;
    // The whole text has to parse as an int: "12a" or "3000000000", which is beyond 32 bits, is
    // not numeric and is matched against names alone.
    text.toInt(&numeric);
    if (searchRoomsToo) {
        for (auto it = m_rooms.constBegin(); it != m_rooms.constEnd(); ++it) {
            const QSharedPointer<rRoomInfo>& room = it.value();
            if (!room) {
                continue;
            }
            stRoomSearchItem item;
            item.type = 9;
            item.id = room->getRoomId();
            item.name = room->getRoomName();
            // Room ids match anywhere in the id, while member ids below must start with the text.
            // Empty text is not numeric but is contained in every name, so it lists all cached
            // rooms; the member pass is skipped for it.
            if (numeric && item.id.contains(text)) {
                byRoomId.append(item);
            } else if (item.name.contains(text)) {
                byRoomName.append(item);
            }
        }
    }
    QVector<stRoomSearchItem> byCute;
    QVector<stRoomSearchItem> byUserId;
    QVector<stRoomSearchItem> byNickName;
    const QString roomId = currentRoomId();
    // Looked up directly because getRoomInfo would create a record for a room that is not cached.
    const QSharedPointer<rRoomInfo> room = m_rooms.value(roomId);
    if (!text.isEmpty() && !roomId.isEmpty() && room) {
        for (const QString& memberId : room->memberIds()) {
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(memberId);
            if (!user) {
                continue;
            }
            stRoomSearchItem item;
            item.type = 3;
            item.id = memberId;
            item.cuteNumber = user->m_cuteId;
            item.name = user->getNickName();
            item.parentId = roomId;
            // The first matching test wins, so a member appears once. For "12", one with cute
            // number "123" and id "1256" goes to byCute and not to byUserId as well.
            if (numeric && !item.cuteNumber.isEmpty() && item.cuteNumber.startsWith(text)) {
                byCute.append(item);
            } else if (numeric && memberId.startsWith(text)) {
                byUserId.append(item);
            } else if (item.name.contains(text)) {
                byNickName.append(item);
            }
        }
    }
    // The order of the groups is the ranking: rooms before members, and id matches before name
    // matches.
    return byRoomId + byRoomName + byCute + byUserId + byNickName;
}

// ---------------------------------------------------------------- union channels

void rRoomInfoManager::requestFunUnionChannelList(const QString& unionId)
{
    // One channel list request runs at a time. A call made meanwhile is dropped, not queued, and
    // the finally step reopens the gate after success and failure alike.
    if (unionId.isEmpty() || !m_channelListIdle) {
        return;
    }
    m_channelListIdle = false;
    ChannelCmd_getFunUnionChannelList(unionId, 32, 0)
        .then([this, unionId](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                qInfo().noquote() << QStringLiteral("请求频道列表失败===>%1 %2 %3")
                                         .arg(unionId)
                                         .arg(response.state)
                                         .arg(getResponseErrorText(response));
                return;
            }
            if (!response.message) {
                return;
            }
            for (const RProtoMsgPtr& channel :
                response.message->getMutableRepeatedPtrField(QStringLiteral("channelInfo"))) {
                if (!channel) {
                    continue;
                }
                QString roomId;
                channel->getString(QStringLiteral("roomId"), roomId, QString());
                const QSharedPointer<rRoomInfo> room = getRoomInfo(roomId);
                // An element without a room id gives a null record and is skipped.
                if (!room) {
                    continue;
                }
                room->applyChannelInfo(*channel);
                // With an empty user id the tree in mode 2 is given the room alone, and the member
                // list in mode 1 is left as it is.
                addChatUser(roomId, QString());
            }
        })
        .fail([unionId]() { qInfo().noquote() << QStringLiteral("请求频道列表失败===>%1 unknown error").arg(unionId); })
        .finally([this]() { m_channelListIdle = true; });
}

void rRoomInfoManager::requestUnionCuteInfo(const QString& unionId)
{
    if (unionId.isEmpty()) {
        return;
    }
    // The reply can arrive after the manager has been destroyed; the QPointer is null then and the
    // handler returns before touching a member.
    QPointer<rRoomInfoManager> self(this);
    UnionCmd_getUnionCuteInfo(unionId).then([self, unionId](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (response.state != RRServerResponse::kStateSuccess) {
            qInfo().noquote() << "获取公会id靓号失败" << unionId << response.state << response.text;
            return;
        }
        if (!response.message) {
            return;
        }
        QString cuteNumber;
        QString type;
        QString icon;
        response.message->getString(QStringLiteral("cuteNumber"), cuteNumber, QString());
        response.message->getString(QStringLiteral("type"), type, QString());
        response.message->getString(QStringLiteral("icon"), icon, QString());
        // The number and the icon are stored before the signal, so a listener that calls
        // getUnionCuteNumber in its slot reads the new value.
        self->m_unionCuteNumbers.insert(unionId, cuteNumber);
        rUserImageInfoManager::getInstance()->setImageUrl(unionId, icon, LoadCuteIcon);
        emit self->sigUnionCuteInfoUpdate(unionId);
        qInfo().noquote() << "设置公会靓号" << unionId << cuteNumber << type << icon;
    });
}

// ---------------------------------------------------------------- members from the server

QPromise<QStringList> rRoomInfoManager::requestOnlineMembers(const QString& roomId, bool clearFirst)
{
    if (roomId.isEmpty()) {
        qInfo().noquote() << "请求更新房间成员列表错误，roomId为空";
        return QPromise<QStringList>::resolve(QStringList());
    }
    return RoomCmd_getOnlines(roomId, 4)
        .then([this, roomId](const RRServerResponse& response) {
            // Throws on a failed reply, which rejects the promise; the steps after it are skipped
            // and the caller gets the error.
            requireSuccess(response);
            if (!response.message) {
                qInfo().noquote() << "房间成员列表空";
                return 0;
            }
            const QVector<qint32> datas = response.message->getRepeatedInt32(QStringLiteral("datas"));
            const int count = datas.isEmpty() ? 0 : datas.first();
            getRoomInfo(roomId)->setOnline(count);
            return count;
        })
        .then([this, roomId, clearFirst](int count) {
            if (count <= 0) {
                return QPromise<QStringList>::resolve(QStringList());
            }
            // Clearing waits until a positive count has come in, so a failed request or a count of
            // 0 leaves the present members in place.
            if (clearFirst) {
                clearRoomMembers(roomId);
            }
            return requestMemberPages(roomId, 0, count);
        });
}

QPromise<QStringList> rRoomInfoManager::requestMemberPages(const QString& roomId, int offset, int limit)
{
    // Rounds up to whole pages: a limit of 61 gives (61 + 29) / 30 = 3. A limit of 0 or less gives
    // no pages, and the promise resolves with an empty list.
    const int pages = limit > 0 ? (limit + kMemberPageSize - 1) / kMemberPageSize : 0;
    qInfo().noquote() << "开始获取房间成员" << roomId << offset << limit;
    auto chain = QPromise<QStringList>::resolve(QStringList());
    for (int i = 0; i < pages; ++i) {
        // Positions start at 1. With offset 0 the pages ask for 1 to 31, 31 to 61 and 61 to 91, so
        // neighbours share a boundary position.
        const int start = offset + kMemberPageSize * i + 1;
        // Each page is requested after the one before it has been applied, and the list gathered
        // so far is handed along. A page that fails rejects the chain, and the later pages are not
        // requested.
        chain = chain.then([this, roomId, start](const QStringList& accumulated) {
            return RoomCmd_getOnlineMembers(roomId, start, start + kMemberPageSize)
                .then([this, roomId, accumulated](
                          const RRServerResponse& response) { return applyMemberPage(roomId, accumulated, response); });
        });
    }
    return chain;
}

QStringList rRoomInfoManager::applyMemberPage(
    const QString& roomId, const QStringList& accumulated, const RRServerResponse& response)
{
    requireSuccess(response);
    if (!response.message) {
        // A page without a message adds nothing but keeps what earlier pages gathered, and the
        // chain goes on.
        return accumulated;
    }
    QStringList result = accumulated;
    for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(QStringLiteral("members"))) {
        if (!element) {
            continue;
        }
        QString memberId;
        element->getString(QStringLiteral("memberId"), memberId, QString());
        // The user's data is passed on before addChatUser, so it is there by the time a row for
        // the member is added.
        rUserInfoManager::getInstance()->updateUserInfo(element.data(), false);
        addChatUser(roomId, memberId);
        // Null for an element without a member id, so job and score are set just for a named
        // member.
        if (const QSharedPointer<rRoomUserInfo> member = getRoomUserInfo(roomId, memberId)) {
            qint32 jobId = 30;
            element->getInt32(QStringLiteral("jobId"), jobId, 30);
            member->jobId = jobId;
            qint64 score = 0;
            element->getInt64(QStringLiteral("score"), score, 0);
            member->score = score;
        }
        // Pages meet at their ends: a member on both pages is listed once.
        if (!memberId.isEmpty() && !result.contains(memberId)) {
            result.append(memberId);
        }
        RHeadStampDataMgr::getInstance()->setHeadStampFromMessage(memberId, element.data());
    }
    return result;
}

QPromise<QStringList> rRoomInfoManager::requestMemberDetails(const QString& roomId, int count)
{
    if (roomId.isEmpty() || count <= 0) {
        return QPromise<QStringList>::resolve(QStringList());
    }
    const QVector<QString> listed = getMemberIds(roomId);
    if (listed.isEmpty()) {
        return QPromise<QStringList>::resolve(QStringList());
    }
    // Goes on behind the members already listed. With 60 listed and a count of 200 the limit is
    // 100, which makes 4 pages starting at 61, 91, 121 and 151. Pages are requested whole, so more
    // than 100 members may come back.
    return requestMemberPages(roomId, listed.size(), qMin(count, kMemberDetailsLimit));
}

QPromise<QStringList> rRoomInfoManager::removeSpecialRangeMembers(const QString& roomId, int count)
{
    QStringList removed;
    if (roomId.isEmpty() || count <= 0) {
        return QPromise<QStringList>::resolve(removed);
    }
    const QVector<QString> listed = getMemberIds(roomId);
    // Works from the end of the list, so the last-placed members go first, until count have been
    // removed. The ids are a copy, so removing rows does not shift the index.
    for (int i = listed.size() - 1; i >= 0 && removed.size() < count; --i) {
        if (rUserInfoManager::isSpecialRangeId(listed.at(i))) {
            removeUserFromRoom(roomId, listed.at(i));
            removed.append(listed.at(i));
        }
    }
    return QPromise<QStringList>::resolve(removed);
}

void rRoomInfoManager::refreshCurrentRoomMembers()
{
    const QString roomId = currentRoomId();
    if (!roomId.isEmpty()) {
        // Without clearing first, the refresh adds members and updates their data but does not
        // take out those missing from the reply.
        requestOnlineMembers(roomId, false);
    }
}

void rRoomInfoManager::refreshMicOrder()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString roomId = currentRoomId();
    // Asks just in mode 2, inside a room, and while the user's own id is among the live anchors.
    if (live->m_liveMode != 2 || roomId.isEmpty() || !live->getLiveAnchorIds().contains(config("userId"))) {
        return;
    }
    qInfo().noquote() << "定时刷新麦序" << roomId;
    QPointer<rRoomInfoManager> self(this);
    // The reply time-out of 1000 ms is shorter than the 5000 ms between ticks, so by default a
    // slow request is given up before the next one starts. Errors end in the empty handler below;
    // the next tick is the retry.
    LiveRoomCmd_getLiveRoomLiveList(roomId)
        .timeout(micOrderReplyTimeoutMs)
        .then([self, roomId](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                qInfo().noquote() << "定时刷新麦序失败" << roomId << response.state << response.text;
                return;
            }
            if (!response.message) {
                return;
            }
            QString liveUserId;
            response.message->getString(QStringLiteral("liveUserId"), liveUserId, QString());
            const bool serverHasMe = liveUserId == config("userId");
            RLiveMgr* live = RLiveMgr::getInstance();
            // A signal goes out just where the local state and the server disagree: state 2 while
            // the server names this user, or state 1 while it does not. Other combinations do
            // nothing. The state is not changed here; that is left to setMicSyncState, and until
            // it is called the same signal can be sent again on the next tick.
            if (self->m_micSyncState == 2 && serverHasMe) {
                emit live->sigMyselfUpLiveSuccess();
                qInfo().noquote() << "同步麦序后上麦";
            } else if (self->m_micSyncState == 1 && !serverHasMe) {
                emit live->sigMyselfDownLiveSuccess();
                qInfo().noquote() << "同步麦序后下麦";
            }
        })
        .fail([]() {});
}
