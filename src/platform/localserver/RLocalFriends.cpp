/*
 * Holds one server's contact lists, remarks and request answers behind a single mutex and hands
 * out copies of them. The object is filled from the world first, then a kept section may replace
 * the lists, and only after that is it tied to the account state. The public methods that change
 * something edit under m_lock, release it, and then report through changed(). The account state
 * gets the data to keep from keptSection(), which takes the same lock.
 */
#include "localserver/RLocalFriends.h"

#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWorld.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Used both to read the kept section and to register its supplier, so the two must stay under one
// key.
const QString kFriendsSection = QStringLiteral("contacts");

// The user ids of a kept list: texts, each once.
QStringList keptIds(const QJsonValue& value)
{
    // Order is kept, and non-text or empty items are dropped: ["a", "", 7, "b", "a"] gives a, b.
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (item.isString() && !item.toString().isEmpty() && !list.contains(item.toString())) {
            list << item.toString();
        }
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
        // reset() has to come before restore(), which leaves the lists alone when no usable
        // section was kept. m_state is still null here, so the changed() inside reset() reports
        // nothing while loading.
        friends->reset(readable ? QJsonDocument::fromJson(bytes).object() : QJsonObject());
        RLocalAccountState* state = RLocalAccountState::of(server);
        friends->restore(state->restored(kFriendsSection).toObject());
        state->keep(kFriendsSection, [friends] { return friends->keptSection(); });
        friends->m_state = state;
    }
    return friends;
}

// m_world is left out, so the blacklist, fans and online friends come from the world's file again
// on the next start.
QJsonObject RLocalFriends::keptSection() const
{
    QMutexLocker locker(&m_lock);
    QJsonObject answers;
    for (auto it = m_answers.constBegin(); it != m_answers.constEnd(); ++it) {
        answers.insert(it.key(), it.value());
    }
    return { { QStringLiteral("friends"), QJsonArray::fromStringList(m_friends) },
        { QStringLiteral("closeFriends"), QJsonArray::fromStringList(m_closeFriends) },
        { QStringLiteral("remarks"), m_remarks }, { QStringLiteral("answers"), answers } };
}

void RLocalFriends::restore(const QJsonObject& section)
{
    // Both lists must be arrays, even if empty; otherwise nothing is replaced, remarks and answers
    // included.
    if (!section.value(QStringLiteral("friends")).isArray()
        || !section.value(QStringLiteral("closeFriends")).isArray()) {
        return;
    }
    QMutexLocker locker(&m_lock);
    // Close friends are read first so that an id kept in both lists ends up only among the close
    // friends.
    m_closeFriends = keptIds(section.value(QStringLiteral("closeFriends")));
    m_friends.clear();
    for (const QString& id : keptIds(section.value(QStringLiteral("friends")))) {
        if (!m_closeFriends.contains(id)) {
            m_friends << id;
        }
    }
    m_remarks = QJsonObject();
    const QJsonObject remarks = section.value(QStringLiteral("remarks")).toObject();
    for (auto it = remarks.constBegin(); it != remarks.constEnd(); ++it) {
        // Needs both lists already filled: a remark for someone who is in neither is dropped.
        if (it.value().isString() && isFriendLocked(it.key())) {
            m_remarks.insert(it.key(), it.value());
        }
    }
    m_answers.clear();
    const QJsonObject answers = section.value(QStringLiteral("answers")).toObject();
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it) {
        // A value that is no number reads as 0 and is skipped like any unknown answer.
        const int answer = it.value().toInt();
        if (answer == kRequestAgreed || answer == kRequestRefused) {
            m_answers.insert(it.key(), answer);
        }
    }
}

void RLocalFriends::changed()
{
    if (m_state) {
        m_state->changed();
    }
}

void RLocalFriends::reset(const QJsonObject& world)
{
    QMutexLocker locker(&m_lock);
    m_world = world;
    m_friends = RLocalWorld::texts(world.value(QStringLiteral("friends")));
    m_closeFriends = RLocalWorld::texts(world.value(QStringLiteral("closeFriends")));
    m_remarks = world.value(QStringLiteral("remarks")).toObject();
    m_answers.clear();
    locker.unlock();
    changed();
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

// The caller must hold m_lock. QMutex is not recursive, so locked code calls this one; isFriend()
// would deadlock there.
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
        locker.unlock();
        changed();
    }
}

void RLocalFriends::removeFriend(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    m_friends.removeAll(userId);
    m_closeFriends.removeAll(userId);
    m_remarks.remove(userId);
    // Released before changed(), because a call back into keptSection() would otherwise block on
    // m_lock. The answer in m_answers stays, so an agreed request still shows as agreed after the
    // friend is removed.
    locker.unlock();
    changed();
}

bool RLocalFriends::makeCloseFriend(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    if (!isFriendLocked(userId)) {
        return false;
    }
    m_friends.removeAll(userId);
    // Someone already a close friend keeps their place in the list, and the call still succeeds.
    if (!m_closeFriends.contains(userId)) {
        m_closeFriends.append(userId);
    }
    locker.unlock();
    changed();
    return true;
}

bool RLocalFriends::setRemark(const QString& userId, const QString& remark)
{
    QMutexLocker locker(&m_lock);
    if (!isFriendLocked(userId)) {
        return false;
    }
    m_remarks.insert(userId, remark);
    locker.unlock();
    changed();
    return true;
}

void RLocalFriends::answerRequest(const QString& userId, bool agreed)
{
    QMutexLocker locker(&m_lock);
    // A later answer replaces the earlier one. Refusing does not remove a user who is already a
    // friend.
    m_answers.insert(userId, agreed ? kRequestAgreed : kRequestRefused);
    if (agreed && !userId.isEmpty() && !isFriendLocked(userId)) {
        m_friends.append(userId);
    }
    locker.unlock();
    changed();
}

int RLocalFriends::requestStatus(const QString& userId, int listedStatus) const
{
    QMutexLocker locker(&m_lock);
    // With a remembered refusal, a listed 0 becomes 2, while a listed 1 stays 1; with no answer
    // remembered, 0 stays 0.
    return listedStatus == 0 ? m_answers.value(userId, listedStatus) : listedStatus;
}
