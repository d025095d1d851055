#pragma once

#include "service/rooms/stRoomSearchItem.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtPromise>

class QAbstractItemModel;
class QTimer;
class rRoomInfo;
class rRoomUserInfo;
class rUserListModel;
class rUserTreeModel;
struct RRServerResponse;

// The process-wide cache of rooms and room members. It hands out the shared
// room and member records, keeps the member models of the current room in
// step, re-sorts them after bursts of changes, loads members page by page,
// refreshes the current room's members every few minutes and checks the
// union room's mic order against the server's.
class rRoomInfoManager : public QObject
{
    Q_OBJECT

public:
    static rRoomInfoManager* getInstance();
    ~rRoomInfoManager() override;

    QSharedPointer<rRoomInfo> getRoomInfo(const QString& roomId);
    QSharedPointer<rRoomUserInfo> getRoomUserInfo(const QString& roomId, const QString& userId);
    bool isUserInRoom(const QString& roomId, const QString& userId) const;
    QVector<QString> getMemberIds(const QString& roomId) const;
    // The member list in live mode 1, the member tree in live mode 2, else null.
    QAbstractItemModel* getCurrentMemberModel() const;
    rUserListModel* getChatUserListModel() const { return m_chatUserModel; }
    void addChatUser(const QString& roomId, const QString& userId);
    void removeUserFromRoom(const QString& roomId, const QString& userId);
    void clearRoomMembers(const QString& roomId);
    void clearAllRoomInfo();
    QVector<stRoomSearchItem> searchRooms(const QString& text, bool searchRoomsToo);
    void requestFunUnionChannelList(const QString& unionId);
    void requestUnionCuteInfo(const QString& unionId);
    QString getUnionCuteNumber(const QString& unionId) const { return m_unionCuteNumbers.value(unionId); }
    int getMicSyncState() const { return m_micSyncState; }
    void setMicSyncState(int state) { m_micSyncState = state; }

    // Members from the server.
    QtPromise::QPromise<QStringList> requestOnlineMembers(const QString& roomId, bool clearFirst);
    QtPromise::QPromise<QStringList> requestMemberPages(const QString& roomId, int offset, int limit);
    QtPromise::QPromise<QStringList> requestMemberDetails(const QString& roomId, int count);
    QtPromise::QPromise<QStringList> removeSpecialRangeMembers(const QString& roomId, int count);
    void refreshMicOrder();

    // While the host points into a member list its rows keep still: the
    // re-sorts asked for meanwhile wait (the burst limit too), and one that
    // waited runs a sort delay after the last holder has let go; a member who
    // leaves meanwhile keeps her row until then (the rows below it would move
    // up), though the room no longer counts her in it. A holder that goes
    // lets go.
    void holdSort(const QObject* holder, bool held);
    bool isSortHeld() const { return !m_sortHolders.isEmpty(); }

    // Timings; a test may shorten them and call applyTimings.
    static int sortDelayMs;
    static int memberRefreshIntervalMs;
    static int micOrderIntervalMs;
    static int micOrderReplyTimeoutMs;
    static constexpr int kMemberPageSize = 30;
    static constexpr int kSortBurstLimit = 100;
    static constexpr int kMemberDetailsLimit = 100;
    void applyTimings();

signals:
    void sigRoomDataUpdate(QString roomId);
    void sigUnionCuteInfoUpdate(QString unionId);

private:
    explicit rRoomInfoManager(QObject* parent = nullptr);
    void requestSort();
    void sortMembers();
    void refreshCurrentRoomMembers();
    QStringList applyMemberPage(
        const QString& roomId, const QStringList& accumulated, const RRServerResponse& response);
    int liveMode() const;
    QString currentRoomId() const;
    bool isCurrentRoom(const QString& roomId) const;
    void removeMemberRow(const QString& roomId, const QString& userId);

    QMap<QString, QSharedPointer<rRoomInfo>> m_rooms;
    rUserListModel* m_memberListModel = nullptr;
    rUserTreeModel* m_memberTreeModel = nullptr;
    rUserListModel* m_chatUserModel = nullptr;
    int m_sortCount = 0;
    QTimer* m_sortTimer = nullptr;
    QSet<const QObject*> m_sortHolders;
    bool m_sortWaiting = false; // a sort was asked for while held
    // Members who left while the sort was held, by room: their rows go when it is let go.
    QHash<QString, QSet<QString>> m_leftWhileHeld;
    bool m_channelListIdle = true;
    QTimer* m_memberRefreshTimer = nullptr;
    int m_micSyncState = 2;
    QTimer* m_micOrderTimer = nullptr;
    QMap<QString, QString> m_unionCuteNumbers;
};
