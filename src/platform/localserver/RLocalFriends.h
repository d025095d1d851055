// The signed-in anchor's contacts on the embedded server: friends, close
// friends, remark names and the answers given to friend requests. They start
// from the world's "friends.json" and change as the friend commands change
// them, kept across restarts as the section "contacts" of the server's
// RLocalAccountState; the user details, the room's user records and the
// message centre's request list read them from here. One per server (a child
// of it); safe to use from any thread.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class RLocalAccountState;
class RLocalServer;

class RLocalFriends : public QObject
{
    Q_OBJECT

public:
    // What a friend request listed by the message centre shows once answered.
    static constexpr int kRequestAgreed = 1;
    static constexpr int kRequestRefused = 2;

    // The server's contacts, made (from its world) on first use.
    static RLocalFriends* of(RLocalServer& server);

    // Forgets every change: the contacts are the world's again.
    void reset(const QJsonObject& world);

    // "friends.json" as the world gives it (blacklist, fans, online friends...).
    QJsonObject world() const;
    QStringList friends() const;
    QStringList closeFriends() const;
    // A friend or a close friend.
    bool isFriend(const QString& userId) const;
    bool isCloseFriend(const QString& userId) const;
    // The remark name given to the friend; empty when none.
    QString remark(const QString& userId) const;

    // Adds the user to the friends unless already a friend or close friend.
    void addFriend(const QString& userId);
    // Drops the user from both lists with its remark.
    void removeFriend(const QString& userId);
    // Moves a friend to the close friends; false when the user is no friend.
    bool makeCloseFriend(const QString& userId);
    // Sets the remark of a friend; false when the user is no friend.
    bool setRemark(const QString& userId, const QString& remark);

    // Remembers the answer to the user's friend request; an agreed request
    // makes the user a friend.
    void answerRequest(const QString& userId, bool agreed);
    // The status a friend request of the user listed with listedStatus has
    // now: the remembered answer for a request still open (0), else as listed.
    int requestStatus(const QString& userId, int listedStatus) const;

private:
    explicit RLocalFriends(QObject* parent);
    bool isFriendLocked(const QString& userId) const;
    QJsonObject keptSection() const;
    // Takes back a kept section; none (an empty one) leaves the world's contacts.
    void restore(const QJsonObject& section);
    void changed();

    mutable QMutex m_lock;
    QJsonObject m_world;
    QStringList m_friends;
    QStringList m_closeFriends;
    QJsonObject m_remarks;
    QHash<QString, int> m_answers; // requester id -> kRequestAgreed or kRequestRefused
    RLocalAccountState* m_state = nullptr;
};
