/*
 * Keeps a per-server record of what happens in the rooms: gifts, lives, follows, first visits,
 * stays of the day and who came in or went out. The single ledger is made on demand by of(), which
 * loads the world's fans and people first, then the kept section, because restoring filters
 * against the fans. The methods that use the lists take m_lock themselves, while those ending in
 * "Locked" expect the caller to hold it. Lasting changes are reported to the account state after
 * the lock is released, and keptSection() turns them into JSON that restore() reads back. Presence
 * in rooms lives in memory only. The rank lists merge the world's scores with the gifts recorded
 * here.
 */
#include "localserver/RLocalRoomLedger.h"

#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Names the section in the account state for both reading and writing; with two different names
// the ledger would not find what it had kept.
const QString kRoomsSection = QStringLiteral("rooms");
// 64 bits wide so that multiplying by a number of days stays in range: 30 days are already
// 2,592,000,000 ms, more than a 32-bit int holds.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// The part of [from, to) that [start, end) covers, in ms.
qint64 overlap(qint64 start, qint64 end, qint64 from, qint64 to)
{
    // Spans that don't meet give a negative difference, which counts as 0. [10, 40) against [20,
    // 30) gives 30 - 20 = 10; [10, 15) against [20, 30) gives 15 - 20 = -5, so 0.
    return qMax<qint64>(0, qMin(end, to) - qMax(start, from));
}

} // namespace

RLocalRoomLedger::RLocalRoomLedger(QObject* parent)
    : QObject(parent)
{
    // of() finds the ledger by this name; without it each call would build another one.
    setObjectName(QStringLiteral("RLocalRoomLedger"));
}

// Returns the server's one ledger, building it on the first call. It is a child of the server,
// which owns and deletes it, so callers must not.
RLocalRoomLedger* RLocalRoomLedger::of(RLocalServer& server)
{
    // The server's worker and a test's thread may ask at the same time.
    static QMutex creation;
    // Held through the whole set-up, so a second caller waits and gets a ledger that is already
    // filled.
    QMutexLocker locker(&creation);
    auto* ledger = server.findChild<RLocalRoomLedger*>(QStringLiteral("RLocalRoomLedger"), Qt::FindDirectChildrenOnly);
    if (!ledger) {
        ledger = new RLocalRoomLedger(&server);
        bool readable = false;
        const QByteArray bytes = server.world().readFile(QStringLiteral("friends.json"), &readable);
        // Has to be filled before restore(), which uses the fans to sort out the kept followers
        // and unfollowed. An unreadable file parses to an empty list, leaving no fans.
        for (const QJsonValue& fan : QJsonDocument::fromJson(bytes).object().value(QStringLiteral("fans")).toArray()) {
            ledger->m_worldFans.insert(fan.toString());
        }
        // The file, not the world as it is now: a viewer the server gave a
        // record of its own (a level reached) is still one of the crowd.
        const QByteArray users = server.world().readFile(QStringLiteral("users.json"), &readable);
        for (const QJsonValue& user : QJsonDocument::fromJson(users).array()) {
            const QString userId = user.toObject().value(QStringLiteral("userId")).toString();
            if (!userId.isEmpty()) {
                ledger->m_worldPeople.insert(userId);
            }
        }
        RLocalAccountState* state = RLocalAccountState::of(server);
        const QJsonObject kept = state->restored(kRoomsSection).toObject();
        ledger->restore(kept);
        // The state calls this back whenever it wants the section's present content. The callback
        // holds a bare pointer and so relies on the ledger being alive.
        state->keep(kRoomsSection, [ledger] { return QJsonValue(ledger->keptSection()); });
        ledger->m_state = state;
        // keptSection() writes "lives" even when the list is empty, so the world's past lives are
        // added only to a state that has never kept any, not once more at each start.
        if (!kept.contains(QStringLiteral("lives"))) {
            ledger->addWorldLives(
                server.world().readObject(QStringLiteral("roomdata.json")).value(QStringLiteral("lives")).toObject(),
                QDateTime::currentMSecsSinceEpoch());
        }
    }
    return ledger;
}

// Call it without holding m_lock: keptSection() takes that lock itself when the state asks for the
// content.
void RLocalRoomLedger::changed()
{
    // Null until of() has connected the state; a change before that is not reported.
    if (m_state) {
        m_state->changed();
    }
}

// The caller must hold m_lock. kKeptDays has to reach back at least as far as the longest period
// asked for, such as the week's rank list, or gifts would vanish from it.
void RLocalRoomLedger::dropOldLocked(qint64 nowMs)
{
    const qint64 oldest = nowMs - kKeptDays * kDayMs;
    // Runs backwards so that removing an entry does not shift those still to be looked at.
    for (int i = m_gifts.size() - 1; i >= 0; --i) {
        if (m_gifts.at(i).atMs < oldest) {
            m_gifts.removeAt(i);
        }
    }
    for (int i = m_lives.size() - 1; i >= 0; --i) {
        // A negative end marks a live still running, which stays however long ago it opened.
        if (m_lives.at(i).endedMs >= 0 && m_lives.at(i).endedMs < oldest) {
            m_lives.removeAt(i);
        }
    }
}

// Ignores a gift without anchor, sender or positive value. Old entries are dropped measured from
// the gift's own time, not from the clock.
void RLocalRoomLedger::addGift(const QString& anchorId, const QString& senderId, qint64 diamonds, qint64 atMs)
{
    if (anchorId.isEmpty() || senderId.isEmpty() || diamonds <= 0) {
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        dropOldLocked(atMs);
        m_gifts.append({ anchorId, senderId, diamonds, atMs });
    }
    changed();
}

// Sums the gifts per sender from fromMs on, that moment included. The diamonds stored with a live
// are left out, since they name no sender.
QHash<QString, qint64> RLocalRoomLedger::givenSince(const QString& anchorId, qint64 fromMs) const
{
    QMutexLocker locker(&m_lock);
    QHash<QString, qint64> given;
    for (const Gift& gift : m_gifts) {
        if (gift.anchorId == anchorId && gift.atMs >= fromMs) {
            given[gift.senderId] += gift.diamonds;
        }
    }
    return given;
}

qint64 RLocalRoomLedger::receivedBetween(const QString& anchorId, qint64 fromMs, qint64 toMs) const
{
    QMutexLocker locker(&m_lock);
    qint64 diamonds = 0;
    for (const Gift& gift : m_gifts) {
        // The end is excluded, so a gift exactly on the border of two adjoining periods counts in
        // the later one only.
        if (gift.anchorId == anchorId && gift.atMs >= fromMs && gift.atMs < toMs) {
            diamonds += gift.diamonds;
        }
    }
    // A live's own diamonds count whole in the period in which it opened, even if it ran on past
    // toMs. addGift() does not add to them, so a recorded gift is not counted twice here.
    for (const Live& live : m_lives) {
        if (live.anchorId == anchorId && live.openedMs >= fromMs && live.openedMs < toMs) {
            diamonds += live.diamonds;
        }
    }
    return diamonds;
}

void RLocalRoomLedger::openLive(const QString& anchorId, qint64 atMs)
{
    if (anchorId.isEmpty()) {
        return;
    }
    // Closes a live still running for this anchor first, since liveOpenedAt() returns the first
    // open one it finds and would otherwise give the old start.
    endLive(anchorId, atMs);
    {
        QMutexLocker locker(&m_lock);
        m_lives.append({ anchorId, atMs, -1 });
    }
    changed();
}

void RLocalRoomLedger::endLive(const QString& anchorId, qint64 atMs)
{
    bool ended = false;
    {
        QMutexLocker locker(&m_lock);
        for (Live& live : m_lives) {
            if (live.anchorId == anchorId && live.endedMs < 0) {
                // The end is never put before the opening; restore() would throw such a live away.
                live.endedMs = qMax(live.openedMs, atMs);
                ended = true;
            }
        }
    }
    if (ended) {
        changed();
    }
}

// Returns -1 when the anchor is not live, which rankList() takes as having no period to count.
qint64 RLocalRoomLedger::liveOpenedAt(const QString& anchorId) const
{
    QMutexLocker locker(&m_lock);
    for (const Live& live : m_lives) {
        if (live.anchorId == anchorId && live.endedMs < 0) {
            return live.openedMs;
        }
    }
    return -1;
}

// Looks at ended lives only: a running one does not change the answer, and -1 means that none has
// ended within the kept days.
qint64 RLocalRoomLedger::lastLiveEndedAt(const QString& anchorId) const
{
    QMutexLocker locker(&m_lock);
    qint64 last = -1;
    for (const Live& live : m_lives) {
        if (live.anchorId == anchorId && live.endedMs >= 0) {
            last = qMax(last, live.endedMs);
        }
    }
    return last;
}

qint64 RLocalRoomLedger::airTimeBetween(const QString& anchorId, qint64 fromMs, qint64 toMs) const
{
    QMutexLocker locker(&m_lock);
    qint64 air = 0;
    for (const Live& live : m_lives) {
        if (live.anchorId == anchorId) {
            // A running live is taken to last until toMs. Opened at 10:00 and asked about 9:00 to
            // 10:30, it gives 30 minutes.
            air += overlap(live.openedMs, live.endedMs < 0 ? toMs : live.endedMs, fromMs, toMs);
        }
    }
    return air;
}

// Returns true only when the user did not follow before. follows() takes the lock itself and is
// therefore asked before this method locks.
bool RLocalRoomLedger::follow(const QString& anchorId, const QString& userId)
{
    if (anchorId.isEmpty() || userId.isEmpty() || anchorId == userId || follows(anchorId, userId)) {
        return false;
    }
    {
        QMutexLocker locker(&m_lock);
        // The world's fans follow every anchor unless listed in m_unfollowed, so following again
        // just strikes out that exception. Anyone else is appended to the anchor's list.
        if (m_worldFans.contains(userId)) {
            m_unfollowed[anchorId].remove(userId);
        } else {
            m_followers[anchorId].append(userId);
        }
    }
    changed();
    return true;
}

void RLocalRoomLedger::unfollow(const QString& anchorId, const QString& userId)
{
    {
        QMutexLocker locker(&m_lock);
        m_followers[anchorId].removeAll(userId);
        // Removing a world fan from the followers has no effect, as fans are not listed there;
        // only an entry in m_unfollowed makes follows() answer no.
        if (m_worldFans.contains(userId)) {
            m_unfollowed[anchorId].insert(userId);
        }
    }
    changed();
}

bool RLocalRoomLedger::follows(const QString& anchorId, const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    if (m_worldFans.contains(userId)) {
        return !m_unfollowed.value(anchorId).contains(userId);
    }
    return m_followers.value(anchorId).contains(userId);
}

// Gives only those who followed through the ledger, in the order they did; the world's fans are
// not among them.
QStringList RLocalRoomLedger::newFollowers(const QString& anchorId) const
{
    QMutexLocker locker(&m_lock);
    return m_followers.value(anchorId);
}

// Returns true only on a user's first visit ever to this anchor and remembers it. The anchor and
// the people of the world's file never count as new.
bool RLocalRoomLedger::enterRoom(const QString& anchorId, const QString& userId)
{
    if (anchorId.isEmpty() || userId.isEmpty() || anchorId == userId) {
        return false;
    }
    {
        QMutexLocker locker(&m_lock);
        if (m_worldPeople.contains(userId) || m_visitors.value(anchorId).contains(userId)) {
            return false;
        }
        m_visitors[anchorId].insert(userId);
    }
    changed();
    return true;
}

bool RLocalRoomLedger::hasBeenIn(const QString& anchorId, const QString& userId) const
{
    QMutexLocker locker(&m_lock);
    return anchorId == userId || m_worldPeople.contains(userId) || m_visitors.value(anchorId).contains(userId);
}

// Who is in a room now is not part of the kept section, so neither this nor goOut() reports a
// change.
void RLocalRoomLedger::comeIn(const QString& roomId, const QString& userId)
{
    QMutexLocker locker(&m_lock);
    m_wentOut[roomId].remove(userId);
    QStringList& came = m_cameIn[roomId];
    // Someone already inside keeps the old place in the order of arrival; after goOut() she joins
    // again at the end.
    if (!came.contains(userId)) {
        came.append(userId);
    }
}

void RLocalRoomLedger::goOut(const QString& roomId, const QString& userId)
{
    QMutexLocker locker(&m_lock);
    m_cameIn[roomId].removeAll(userId);
    // Noted even for a user who never came in through comeIn(), so people placed in the room by
    // other means can be marked as gone too.
    m_wentOut[roomId].insert(userId);
}

QStringList RLocalRoomLedger::cameIn(const QString& roomId) const
{
    QMutexLocker locker(&m_lock);
    return m_cameIn.value(roomId);
}

QStringList RLocalRoomLedger::roomsCameInto() const
{
    QMutexLocker locker(&m_lock);
    QStringList rooms;
    for (auto it = m_cameIn.constBegin(); it != m_cameIn.constEnd(); ++it) {
        // goOut() leaves an empty list behind when the last one goes; such a room is skipped.
        if (!it.value().isEmpty()) {
            rooms << it.key();
        }
    }
    return rooms;
}

QSet<QString> RLocalRoomLedger::wentOut(const QString& roomId) const
{
    QMutexLocker locker(&m_lock);
    return m_wentOut.value(roomId);
}

namespace {

// Joins room and user into one string, as room "7" and user "42" give "7/42", so that the counts
// can be written directly as the keys of a JSON object.
QString stayKey(const QString& roomId, const QString& userId)
{
    return roomId + QLatin1Char('/') + userId;
}

} // namespace

// The caller must hold m_lock. The day's records are cleared on the first use after midnight
// rather than by a timer, so this has to run before either of them is touched.
void RLocalRoomLedger::startDayLocked(const QDate& today)
{
    if (m_staysDay != today) {
        m_staysDay = today;
        m_staysToday.clear();
        m_askedToday.clear();
    }
}

void RLocalRoomLedger::noteStay(const QString& roomId, const QString& userId)
{
    if (roomId.isEmpty() || userId.isEmpty()) {
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        startDayLocked(QDate::currentDate());
        ++m_staysToday[stayKey(roomId, userId)];
    }
    changed();
}

// Asking changes the answer: each question is remembered, so it must be put once per entry. One
// noted stay and a first question give false; a second question, or two stays noted before the
// first, gives true.
bool RLocalRoomLedger::wasInEarlierToday(const QString& roomId, const QString& userId)
{
    bool earlier = false;
    {
        QMutexLocker locker(&m_lock);
        startDayLocked(QDate::currentDate());
        const QString key = stayKey(roomId, userId);
        int& stays = m_staysToday[key];
        // The question itself stands for the present stay if none was noted. A count of 0 becomes
        // 1, so a stay noted later makes 2 and counts as a return.
        stays = qMax(stays, 1);
        earlier = stays > 1 || m_askedToday.contains(key);
        m_askedToday.insert(key);
    }
    changed();
    return earlier;
}

// Forgets only who is inside or gone; visits, follows and the day's stays remain.
void RLocalRoomLedger::emptyRooms()
{
    QMutexLocker locker(&m_lock);
    m_cameIn.clear();
    m_wentOut.clear();
}

QJsonObject RLocalRoomLedger::keptSection() const
{
    QMutexLocker locker(&m_lock);
    QJsonArray gifts;
    for (const Gift& gift : m_gifts) {
        gifts.append(
            QJsonObject { { QStringLiteral("anchorId"), gift.anchorId }, { QStringLiteral("senderId"), gift.senderId },
                { QStringLiteral("diamonds"), double(gift.diamonds) }, { QStringLiteral("at"), double(gift.atMs) } });
    }
    // A live still running when the state is written is kept as ending then:
    // a server that stops ends it.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Only the written copy gets an end, at the present time or at the opening if that is later;
    // the live in memory runs on.
    QJsonArray lives;
    for (const Live& live : m_lives) {
        lives.append(QJsonObject { { QStringLiteral("anchorId"), live.anchorId },
            { QStringLiteral("opened"), double(live.openedMs) },
            { QStringLiteral("ended"), double(live.endedMs < 0 ? qMax(live.openedMs, now) : live.endedMs) },
            { QStringLiteral("diamonds"), double(live.diamonds) } });
    }
    QJsonObject followers;
    for (auto it = m_followers.constBegin(); it != m_followers.constEnd(); ++it) {
        followers.insert(it.key(), QJsonArray::fromStringList(it.value()));
    }
    QJsonObject unfollowed;
    for (auto it = m_unfollowed.constBegin(); it != m_unfollowed.constEnd(); ++it) {
        unfollowed.insert(it.key(), QJsonArray::fromStringList(it.value().values()));
    }
    QJsonObject visitors;
    for (auto it = m_visitors.constBegin(); it != m_visitors.constEnd(); ++it) {
        QStringList users = it.value().values();
        // A set has no fixed order; sorting makes the same visitors give the same text each time.
        users.sort();
        visitors.insert(it.key(), QJsonArray::fromStringList(users));
    }
    QJsonObject stays;
    for (auto it = m_staysToday.constBegin(); it != m_staysToday.constEnd(); ++it) {
        stays.insert(it.key(), it.value());
    }
    QStringList asked = m_askedToday.values();
    asked.sort();
    // The date goes along with the stays so that restore() can tell whether they are still
    // today's.
    const QJsonObject today { { QStringLiteral("date"), m_staysDay.toString(Qt::ISODate) },
        { QStringLiteral("stays"), stays }, { QStringLiteral("asked"), QJsonArray::fromStringList(asked) } };
    return { { QStringLiteral("gifts"), gifts }, { QStringLiteral("lives"), lives },
        { QStringLiteral("followers"), followers }, { QStringLiteral("unfollowed"), unfollowed },
        { QStringLiteral("visitors"), visitors }, { QStringLiteral("today"), today } };
}

// Adds to what is there without clearing it, so it is meant for a fresh ledger whose world fans
// are loaded. Entries that are incomplete or out of range are skipped one by one, and the rest is
// still taken.
void RLocalRoomLedger::restore(const QJsonObject& section)
{
    QMutexLocker locker(&m_lock);
    double diamonds = 0;
    double at = 0;
    double opened = 0;
    double ended = 0;
    for (const QJsonValue& value : section.value(QStringLiteral("gifts")).toArray()) {
        const QJsonObject gift = value.toObject();
        const QString anchorId = gift.value(QStringLiteral("anchorId")).toString();
        const QString senderId = gift.value(QStringLiteral("senderId")).toString();
        if (!anchorId.isEmpty() && !senderId.isEmpty()
            && RLocalAccountState::plainNumber(gift.value(QStringLiteral("diamonds")), &diamonds) && diamonds > 0
            && RLocalAccountState::plainNumber(gift.value(QStringLiteral("at")), &at)) {
            m_gifts.append({ anchorId, senderId, qint64(diamonds), qint64(at) });
        }
    }
    for (const QJsonValue& value : section.value(QStringLiteral("lives")).toArray()) {
        const QJsonObject live = value.toObject();
        const QString anchorId = live.value(QStringLiteral("anchorId")).toString();
        // Both times are required and must be in order, so no restored live is running. Missing or
        // negative diamonds merely count as 0.
        if (!anchorId.isEmpty() && RLocalAccountState::plainNumber(live.value(QStringLiteral("opened")), &opened)
            && RLocalAccountState::plainNumber(live.value(QStringLiteral("ended")), &ended) && ended >= opened) {
            if (!RLocalAccountState::plainNumber(live.value(QStringLiteral("diamonds")), &diamonds) || diamonds < 0) {
                diamonds = 0;
            }
            m_lives.append({ anchorId, qint64(opened), qint64(ended), qint64(diamonds) });
        }
    }
    const QJsonObject followers = section.value(QStringLiteral("followers")).toObject();
    for (auto it = followers.constBegin(); it != followers.constEnd(); ++it) {
        for (const QJsonValue& user : it.value().toArray()) {
            // Keeps the two ways of following apart: a world fan must not also stand among the new
            // followers, and nobody stands there twice.
            if (!user.toString().isEmpty() && !m_worldFans.contains(user.toString())
                && !m_followers.value(it.key()).contains(user.toString())) {
                m_followers[it.key()].append(user.toString());
            }
        }
    }
    const QJsonObject unfollowed = section.value(QStringLiteral("unfollowed")).toObject();
    for (auto it = unfollowed.constBegin(); it != unfollowed.constEnd(); ++it) {
        for (const QJsonValue& user : it.value().toArray()) {
            // An exception makes sense only for a fan of the world; for anyone else, not being in
            // the followers list already says it.
            if (m_worldFans.contains(user.toString())) {
                m_unfollowed[it.key()].insert(user.toString());
            }
        }
    }
    const QJsonObject visitors = section.value(QStringLiteral("visitors")).toObject();
    for (auto it = visitors.constBegin(); it != visitors.constEnd(); ++it) {
        for (const QJsonValue& user : it.value().toArray()) {
            if (!it.key().isEmpty() && !user.toString().isEmpty()) {
                m_visitors[it.key()].insert(user.toString());
            }
        }
    }
    // Who was in which room today counts only on the day it was kept.
    const QJsonObject today = section.value(QStringLiteral("today")).toObject();
    // A missing or unreadable date does not match either. The day then stays unset, and
    // startDayLocked() begins a new one at the next use.
    if (QDate::fromString(today.value(QStringLiteral("date")).toString(), Qt::ISODate) == QDate::currentDate()) {
        m_staysDay = QDate::currentDate();
        const QJsonObject stays = today.value(QStringLiteral("stays")).toObject();
        for (auto it = stays.constBegin(); it != stays.constEnd(); ++it) {
            // The upper limit keeps the conversion to int in range; a count below 1 would say
            // nothing.
            if (RLocalAccountState::plainNumber(it.value(), &at) && at >= 1 && at < 1e6) {
                m_staysToday.insert(it.key(), int(at));
            }
        }
        for (const QJsonValue& key : today.value(QStringLiteral("asked")).toArray()) {
            if (!key.toString().isEmpty()) {
                m_askedToday.insert(key.toString());
            }
        }
    }
    // The server may have been stopped for days, so entries can have grown too old since they were
    // written.
    dropOldLocked(QDateTime::currentMSecsSinceEpoch());
}

// The world gives its lives as ages, not dates, so they are always recent relative to nowMs. An
// age of 120 minutes and a length of 90 make a live that ended 30 minutes ago.
void RLocalRoomLedger::addWorldLives(const QJsonObject& lives, qint64 nowMs)
{
    {
        QMutexLocker locker(&m_lock);
        for (auto it = lives.constBegin(); it != lives.constEnd(); ++it) {
            for (const QJsonValue& value : it.value().toArray()) {
                const QJsonObject live = value.toObject();
                const qint64 opened
                    = nowMs - qint64(qMax(0.0, live.value(QStringLiteral("ageMinutes")).toDouble())) * 60 * 1000;
                // Cut off at the present: an age of 30 minutes with a length of 90 would end an
                // hour from now, and ends now instead. None of these lives is left running.
                const qint64 ended = qMin(
                    nowMs, opened + qint64(qMax(0.0, live.value(QStringLiteral("minutes")).toDouble())) * 60 * 1000);
                m_lives.append(
                    { it.key(), opened, ended, qint64(qMax(0.0, live.value(QStringLiteral("diamonds")).toDouble())) });
            }
        }
        // The entries come grouped by anchor; sorting puts them in order of opening.
        std::sort(m_lives.begin(), m_lives.end(), [](const Live& a, const Live& b) { return a.openedMs < b.openedMs; });
        dropOldLocked(nowMs);
    }
    changed();
}

// The world's entry goes first; without an anchor there, "LP42" gives "42", and a room of another
// kind gives an empty string.
QString RLocalRoomLedger::anchorOfRoom(RLocalServer& server, const QString& roomId)
{
    const QString anchor = server.world().room(roomId).value(QStringLiteral("anchorId")).toString();
    if (!anchor.isEmpty()) {
        return anchor;
    }
    return roomId.startsWith(QLatin1String("LP")) && roomId.size() > 2 ? roomId.mid(2) : QString();
}

qint64 RLocalRoomLedger::startOfWeek(const QDateTime& now)
{
    // The week begins on Monday at local midnight. dayOfWeek() counts Monday as 1, so on a
    // Wednesday, 3, it goes back 1 - 3 = -2 days.
    return QDateTime(now.date().addDays(1 - now.date().dayOfWeek()), QTime(0, 0)).toMSecsSinceEpoch();
}

QJsonArray RLocalRoomLedger::rankList(RLocalServer& server, const QString& roomId, int rankType)
{
    // Each room has lists of its own: a room the world gives none of a
    // period has only what was given there since.
    const QJsonArray world = server.world()
                                 .readObject(QStringLiteral("roomdata.json"))
                                 .value(QStringLiteral("rankLists"))
                                 .toObject()
                                 .value(roomId)
                                 .toObject()
                                 .value(QString::number(rankType))
                                 .toArray();
    const QString anchorId = anchorOfRoom(server, roomId);
    const QDateTime now = QDateTime::currentDateTime();
    // Stays -1 for an unknown rank type and for the live's list while the anchor is off air; the
    // world's list is then returned with nothing added.
    qint64 from = -1;
    if (rankType == kTodaysRank) {
        from = QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch();
    } else if (rankType == kWeeksRank) {
        from = startOfWeek(now);
    } else if (rankType == kLivesRank) {
        from = of(server)->liveOpenedAt(anchorId);
    }
    QList<QJsonObject> entries;
    for (const QJsonValue& value : world) {
        entries << value.toObject();
    }
    if (from >= 0 && !anchorId.isEmpty()) {
        const QHash<QString, qint64> given = of(server)->givenSince(anchorId, from);
        for (auto it = given.constBegin(); it != given.constEnd(); ++it) {
            bool listed = false;
            for (QJsonObject& entry : entries) {
                if (entry.value(QStringLiteral("userId")).toString() == it.key()) {
                    // Only the score is replaced, the entry's other fields stay. A world score of
                    // 500 and 120 diamonds given since make 620.
                    entry.insert(QStringLiteral("rankScore"),
                        entry.value(QStringLiteral("rankScore")).toDouble() + double(it.value()));
                    listed = true;
                }
            }
            if (!listed) {
                entries << QJsonObject { { QStringLiteral("userId"), it.key() },
                    { QStringLiteral("rankScore"), double(it.value()) } };
            }
        }
    }
    // Highest score first. The stable sort leaves equal scores as they were, so the world's
    // entries come before givers added here.
    std::stable_sort(entries.begin(), entries.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("rankScore")).toDouble() > b.value(QStringLiteral("rankScore")).toDouble();
    });
    QJsonArray ranked;
    for (const QJsonObject& entry : qAsConst(entries)) {
        ranked.append(entry);
    }
    return ranked;
}

// rankList() does not shorten its list, so the sum covers every giver, the scores the world sets
// for today included.
qint64 RLocalRoomLedger::todaysTotal(RLocalServer& server, const QString& roomId)
{
    double total = 0;
    for (const QJsonValue& entry : rankList(server, roomId, kTodaysRank)) {
        total += entry.toObject().value(QStringLiteral("rankScore")).toDouble();
    }
    return qint64(total);
}
