#include "localserver/RLocalFriends.h"

#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        list << item.toString();
    }
    return list;
}

} // namespace

RLocalFriends::RLocalFriends(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("RLocalFriends"));
}

RLocalFriends* RLocalFriends::of(RLocalServer& server)
{
    // Made under a lock of its own: the server's worker and a test's thread
    // may ask for it at the same time.
    static QMutex creation;
    QMutexLocker locker(&creation);
    auto* friends = server.findChild<RLocalFriends*>(QStringLiteral("RLocalFriends"), Qt::FindDirectChildrenOnly);
    if (!friends) {
        friends = new RLocalFriends(&server);
        bool readable = false;
        const QByteArray bytes = server.world().readFile(QStringLiteral("friends.json"), &readable);
        friends->reset(readable ? QJsonDocument::fromJson(bytes).object() : QJsonObject());
    }
    return friends;
}

void RLocalFriends::reset(const QJsonObject& world)
{
    QMutexLocker locker(&m_lock);
    m_world = world;
    m_friends = strings(world.value(QStringLiteral("friends")));
    m_closeFriends = strings(world.value(QStringLiteral("closeFriends")));
    m_remarks = world.value(QStringLiteral("remarks")).toObject();
    m_answers.clear();
}

QJsonObject RLocalFriends::world() const
{
    QMutexLocker locker(&m_lock);
    return m_world;
}

QStringList RLocalFriends::friends() const
{
    QMutexLocker locker(&m_lock);
    return m_friends;
}

QStringList RLocalFriends::closeFriends() const
{
    QMutexLocker locker(&m_lock);
    return m_closeFriends;
}

bool RLocalFriends::isFriendLocked(const QString& userId) const
{
    return m_friends.contains(userId) || m_closeFriends.contains(userId);
}

bool RLocalFriends::isFriend(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    return isFriendLocked(userId);
}

bool RLocalFriends::isCloseFriend(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    return m_closeFriends.contains(userId);
}

QString RLocalFriends::remark(const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    return m_remarks.value(userId).toString();
}

void RLocalFriends::addFriend(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    if (!userId.isEmpty() && !isFriendLocked(userId)) {
        m_friends.append(userId);
    }
}

void RLocalFriends::removeFriend(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    m_friends.removeAll(userId);
    m_closeFriends.removeAll(userId);
    m_remarks.remove(userId);
}

bool RLocalFriends::makeCloseFriend(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    if (!isFriendLocked(userId)) {
        return false;
    }
    m_friends.removeAll(userId);
    if (!m_closeFriends.contains(userId)) {
        m_closeFriends.append(userId);
    }
    return true;
}

bool RLocalFriends::setRemark(const QString& userId, const QString& remark)
{
    QMutexLocker locker(&m_lock);
    if (!isFriendLocked(userId)) {
        return false;
    }
    m_remarks.insert(userId, remark);
    return true;
}

void RLocalFriends::answerRequest(const QString& userId, bool agreed)
{
    QMutexLocker locker(&m_lock);
    m_answers.insert(userId, agreed ? kRequestAgreed : kRequestRefused);
    if (agreed && !userId.isEmpty() && !isFriendLocked(userId)) {
        m_friends.append(userId);
    }
}

int RLocalFriends::requestStatus(const QString& userId, int listedStatus) const
{
    QMutexLocker locker(&m_lock);
    return listedStatus == 0 ? m_answers.value(userId, listedStatus) : listedStatus;
}
