// What the anchors' rooms of the embedded server went through: the gifts each
// anchor received (who gave how many diamonds, and when), the lives it ran
// (from their opening to their end), the users who follow it and the users
// who have been in it. The room's
// big-spender lists (rankList) and its total of today, the live-time summary
// of the message centre, the fans page and the follows of a live's viewers
// read it; the gift, live and follow commands and the live scenarios write it. What it holds is kept across restarts as
// the section "rooms" of the server's RLocalAccountState; gifts and lives older than kKeptDays are dropped. A world
// with nothing kept starts with the lives the world says its anchors ran before ("lives" of "roomdata.json", each
// opened "ageMinutes" before the server first ran, lasting "minutes", with the "diamonds" it received), so their times
// stay where they were in every later run. The users
// who follow an anchor start with the world's fans
// ("fans" of "friends.json", whose contacts are those of the anchor signed in).
//
// One per server (a child of it); safe to use from any thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class RLocalAccountState;
class RLocalServer;

class RLocalRoomLedger : public QObject
{
    Q_OBJECT

public:
    // Gifts and ended lives older than this are forgotten (a week and a day:
    // the longest period a figure counts).
    static constexpr int kKeptDays = 8;

    // The server's ledger, made on first use.
    static RLocalRoomLedger* of(RLocalServer& server);

    // The big-spender lists by period (rank types): today, this week, the running live.
    static constexpr int kTodaysRank = 16;
    static constexpr int kWeeksRank = 17;
    static constexpr int kLivesRank = 19;
    // The big-spender list of a period of the room, the most first: the
    // room's own list of that kind in "roomdata.json" ("rankLists", by room
    // id, then by rank type; none when the world gives none), what was given
    // before the server ran, with the gifts the room's anchor received in the
    // period.
    static QJsonArray rankList(RLocalServer& server, const QString& roomId, int rankType);
    // The room's big-spender total of today: what today's list adds up to.
    static qint64 todaysTotal(RLocalServer& server, const QString& roomId);
    // The anchor whose room this is: the world's room's anchor, or the user id
    // of an anchor's own room ("LP" and the id); empty when neither.
    static QString anchorOfRoom(RLocalServer& server, const QString& roomId);
    // Monday, 00:00 of the week of now (ms since the epoch).
    static qint64 startOfWeek(const QDateTime& now);

    // The anchor received diamonds' worth of gifts from the sender at atMs (ms since the epoch).
    void addGift(const QString& anchorId, const QString& senderId, qint64 diamonds, qint64 atMs);
    // The diamonds each sender gave the anchor from fromMs on.
    QHash<QString, qint64> givenSince(const QString& anchorId, qint64 fromMs) const;
    // The diamonds the anchor received between fromMs and toMs (with what the
    // world's lives of before opened in that time received).
    qint64 receivedBetween(const QString& anchorId, qint64 fromMs, qint64 toMs) const;

    // The anchor's live opened at atMs (one that was running ends there first).
    void openLive(const QString& anchorId, qint64 atMs);
    // The anchor's running live ended at atMs; nothing when none runs.
    void endLive(const QString& anchorId, qint64 atMs);
    // When the anchor's running live opened; -1 when none runs.
    qint64 liveOpenedAt(const QString& anchorId) const;
    // When the anchor's latest ended live ended; -1 when it ended none.
    qint64 lastLiveEndedAt(const QString& anchorId) const;
    // How long (ms) the anchor was on air between fromMs and toMs, a running
    // live counted up to toMs.
    qint64 airTimeBetween(const QString& anchorId, qint64 fromMs, qint64 toMs) const;

    // Makes the user a follower of the anchor; false when the user already
    // follows it (or is the anchor).
    bool follow(const QString& anchorId, const QString& userId);
    void unfollow(const QString& anchorId, const QString& userId);
    bool follows(const QString& anchorId, const QString& userId) const;
    // The users who followed the anchor while the server ran, in that order
    // (the world's fans not among them).
    QStringList newFollowers(const QString& anchorId) const;

    // The user came into the anchor's room: true when that is the first time
    // (a room calls such a viewer new). The world's own people ("users.json")
    // were there before the server first ran, and an anchor is never new in
    // her own room. A room without an anchor (a channel's hall) is named
    // "room <its id>" in the place of the anchor.
    bool enterRoom(const QString& anchorId, const QString& userId);
    bool hasBeenIn(const QString& anchorId, const QString& userId) const;

    // Who changed places in a room (by its id) since the live opened, beside
    // the audience the world lists for it ("roomMembers" of "service.json"),
    // which sits in it from the start: the people who came in, in the order
    // they came, and those of the listed audience who went out. Not kept
    // across restarts: a new live starts with the listed audience alone.
    void comeIn(const QString& roomId, const QString& userId);
    void goOut(const QString& roomId, const QString& userId);
    QStringList cameIn(const QString& roomId) const;
    QSet<QString> wentOut(const QString& roomId) const;
    // The rooms someone came into since their lives opened.
    QStringList roomsCameInto() const;
    // Everyone who came into a room goes, and the listed audience is back.
    void emptyRooms();

    // The room greets a viewer on her first entry of the day. Each entry into
    // a room (by its id) starts a stay; one of the listed audience, there from
    // the start, is on her first stay when first asked about. True when she
    // has been in the room today before her present stay, or the room was
    // asked about her today already. Kept across restarts for the day.
    void noteStay(const QString& roomId, const QString& userId);
    bool wasInEarlierToday(const QString& roomId, const QString& userId);

private:
    struct Gift
    {
        QString anchorId;
        QString senderId;
        qint64 diamonds = 0;
        qint64 atMs = 0;
    };
    struct Live
    {
        QString anchorId;
        qint64 openedMs = 0;
        qint64 endedMs = -1; // -1 while it runs
        qint64 diamonds = 0; // received before the server kept gifts (a live of the world's)
    };

    explicit RLocalRoomLedger(QObject* parent);
    QJsonObject keptSection() const;
    void restore(const QJsonObject& section);
    void addWorldLives(const QJsonObject& lives, qint64 nowMs);
    void dropOldLocked(qint64 nowMs);
    void startDayLocked(const QDate& today);
    void changed();

    mutable QMutex m_lock;
    QList<Gift> m_gifts;
    QList<Live> m_lives;
    QSet<QString> m_worldFans; // the signed-in anchor's fans of the world
    QHash<QString, QStringList> m_followers; // anchor id -> users who followed it here
    QHash<QString, QSet<QString>> m_unfollowed; // anchor id -> world fans who stopped following
    QSet<QString> m_worldPeople; // the users of the world's file, long since in every room
    QHash<QString, QSet<QString>> m_visitors; // anchor id -> other users who came into its room
    QHash<QString, QStringList> m_cameIn; // room id -> who came in since the live opened
    QHash<QString, QSet<QString>> m_wentOut; // room id -> who of its listed audience went out
    QDate m_staysDay; // the day the two below count
    QHash<QString, int> m_staysToday; // room id "/" user id -> her stays in it that day
    QSet<QString> m_askedToday; // room id "/" user id -> asked about that day
    RLocalAccountState* m_state = nullptr;
};
