// Answers of the embedded server to PK fights and to unions and channels:
// invitations (a friend invitation and a random match are followed by the
// broadcasts of a simulated opponent who accepts, refuses or never answers,
// and an accepted one by a whole fight from the world's "fightScript"), the
// "盘TA" spend against the user's wallet, escapes, the anchors' PK statistics, the fight of a room, the union
// list with its channel rooms, union anchors and their grades (a hall's list
// of grades is the mic order's: "RLocalMicCommands"), the blackboard,
// channel settings and the lobby's room list. The data is the world's
// "pk.json"; channel settings changed by a client are kept while the server runs.
// A live-room scenario's scripted fight and the anchor's own fights never run
// side by side.
#include "localserver/RLocalPkCommands.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWireNames.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QTimer>
#include <QtDebug>
#include <functional>

double RLocalPk::timeScale = 1.0;

namespace {

// A time of the world's PK data at the current pace.
int paced(int ms)
{
    return qMax(0, int(ms * RLocalPk::timeScale));
}

using localreply::failed;
using localreply::field;
using localreply::kStateShortOfDiamonds;
using localreply::ok;

constexpr int kStateNoFight = 3040;
constexpr int kStateNoSuchUnion = 3301;
constexpr int kStateBadInvitee = 3062;
constexpr int kStateNotFoundFightObject = 3063;
constexpr int kStateAnchorBusy = 3060;
// How long a scripted invitation waits for the anchor's answer, when its
// script gives no time of its own.
constexpr int kScriptAnswerMs = 15000;
// The mark a live room's media channel carries over its room number on this
// server; the channel of room "LP10001" is 10001 with this mark.
constexpr qint64 kLiveChannelMark = 0x30000000;
// What one "盘TA" costs in blue diamonds.
constexpr qint64 kInquireCost = 10000;

// A fight the server plays for an anchor against a simulated opponent.
struct RunningFight
{
    int number = 0; // its steps still to come carry this number
    QString own;
    QString peer;
    QString ownRoom;
    QString ownChannel; // the media channel of the anchor's live room
    qint64 battleEndsMs = 0; // after this the punishment phase runs
};

// A fight a live-room scenario plays for an anchor, from its invitation to
// its last step.
struct ScriptedFight
{
    int number = 0; // its steps still to come carry this number
    QString inviterId;
    // The room the script keeps a fight record under, and the pictures it
    // brought into channels, as channel and user.
    QString recordRoom;
    QList<QPair<QString, qint64>> joined;
    // The steps that follow the anchor's acceptance of the script's
    // invitation, and whether they were set going.
    QJsonArray onAccept;
    bool accepted = false;
    // The invitation the script made (an "InviteActionBroadcast" of type 0),
    // so that one left unanswered can be closed as the server would close it.
    QJsonObject invitation;
};

struct PkWorld
{
    QJsonObject data;
    // Per inviting user: the number of the invitation whose broadcasts are
    // still to come, bumped by every new invitation and every withdrawal.
    QHash<QString, int> invitations;
    // Per inviting user: the invitation not yet answered.
    QHash<QString, QJsonObject> pending;
    // Random matches asked for so far; picks the next outcome.
    int randomRequests = 0;
    // Per anchor: the fight being played, and the number of the last one.
    QHash<QString, RunningFight> running;
    QHash<QString, int> fightNumbers;
    // Per anchor: the scripted fight being played, and the number of the last one.
    QHash<QString, ScriptedFight> scripted;
    int scriptNumber = 0;
    // Blue diamonds spent per user on "盘TA" while the server runs.
    QHash<QString, qint64> spent;

    // An anchor in a fight, with an invitation of their own awaiting its
    // answer, or in a scripted fight from its invitation on starts no other.
    bool busy(const QString& anchorId) const
    {
        return running.contains(anchorId) || pending.contains(anchorId) || scripted.contains(anchorId);
    }

    // The record of the fight a room is in. A fight is kept under the room
    // of the side that invited; the other side's room is in the same fight.
    QJsonObject fightOfRoom(const QString& roomId) const
    {
        const QJsonObject fights = data.value(QStringLiteral("fights")).toObject();
        if (roomId.isEmpty() || fights.contains(roomId)) {
            return fights.value(roomId).toObject();
        }
        for (const QJsonValue& fight : fights) {
            for (const QJsonValue& side : fight.toObject().value(QStringLiteral("list")).toArray()) {
                if (side.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                    return fight.toObject();
                }
            }
        }
        return QJsonObject();
    }

    QJsonArray unions() const { return data.value(QStringLiteral("unions")).toArray(); }

    int unionIndex(const QString& unionId) const
    {
        const QJsonArray all = unions();
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).toObject().value(QStringLiteral("unionId")).toString() == unionId) {
                return i;
            }
        }
        return -1;
    }

    QJsonObject unionOf(const QString& unionId) const
    {
        const int index = unionIndex(unionId);
        return index < 0 ? QJsonObject() : unions().at(index).toObject();
    }

    // A room of the union as the union lists show it.
    static QJsonObject listedRoom(const QJsonObject& room)
    {
        return QJsonObject { { QStringLiteral("roomId"), room.value(QStringLiteral("roomId")) },
            { QStringLiteral("roomName"), room.value(QStringLiteral("roomName")) },
            { QStringLiteral("needPwd"), room.value(QStringLiteral("needPwd")) } };
    }

    // Whether the channel is closed to the signed-in anchor: a closed channel
    // refuses an ordinary member (job 30) and one without a job (1000), by
    // the channel's own job when it names one, else the anchor's job in the
    // union. The client reads the same from the channel list when it enters
    // and tells such a member that visitors may not come in.
    static bool closedToMe(const QJsonObject& entry, const QJsonObject& room)
    {
        if (room.value(QStringLiteral("open")).toBool()) {
            return false;
        }
        const int roomJob = room.value(QStringLiteral("jobId")).toInt(-1);
        const int job = roomJob != -1 ? roomJob : entry.value(QStringLiteral("myJobId")).toInt(-1);
        return job == 30 || job == 1000;
    }

    // The unions with the channels the signed-in anchor may go on air in:
    // the go-live choosers can mark a channel that asks for a password, not
    // one that would turn the anchor away, so such a channel is not offered.
    QJsonArray unionList(bool withMembership) const
    {
        QJsonArray list;
        for (const QJsonValue& value : unions()) {
            const QJsonObject entry = value.toObject();
            QJsonArray rooms;
            for (const QJsonValue& room : entry.value(QStringLiteral("rooms")).toArray()) {
                if (!closedToMe(entry, room.toObject())) {
                    rooms.append(listedRoom(room.toObject()));
                }
            }
            QJsonObject listed { { QStringLiteral("unionId"), entry.value(QStringLiteral("unionId")) },
                { QStringLiteral("unionName"), entry.value(QStringLiteral("unionName")) },
                { QStringLiteral("rooms"), rooms } };
            if (withMembership) {
                listed.insert(QStringLiteral("isMember"), entry.value(QStringLiteral("isMember")));
            } else {
                listed.insert(QStringLiteral("jobId"), entry.value(QStringLiteral("jobId")));
            }
            list.append(listed);
        }
        return list;
    }

    // Stores one channel setting; texts that read as numbers or flags are kept as such.
    void setRoomValue(const QString& unionId, const QString& roomId, const QString& key, const QString& value)
    {
        const int index = unionIndex(unionId);
        if (index < 0) {
            return;
        }
        QJsonArray all = unions();
        QJsonObject entry = all.at(index).toObject();
        QJsonArray rooms = entry.value(QStringLiteral("rooms")).toArray();
        for (int i = 0; i < rooms.size(); ++i) {
            QJsonObject room = rooms.at(i).toObject();
            if (room.value(QStringLiteral("roomId")).toString() != roomId) {
                continue;
            }
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            const QJsonValue old = room.value(key);
            if (old.isBool()) {
                room.insert(key, value == QLatin1String("true") || value == QLatin1String("1"));
            } else if (isNumber) {
                room.insert(key, number);
            } else {
                room.insert(key, value);
            }
            rooms.replace(i, room);
        }
        entry.insert(QStringLiteral("rooms"), rooms);
        all.replace(index, entry);
        data.insert(QStringLiteral("unions"), all);
    }
};

// One invitation step as the server announces it to the inviting user.
void pushInviteAction(RLocalServer* server, const QString& userId, const QJsonObject& fields)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.InviteActionBroadcast"));
    message.fromJsonObject(fields);
    server->pushToUser(userId, message.getProtoName(), message);
}

// Only an anchor of the world with a room of her own takes a PK: the room
// her record names is hers.
bool isAnchorWithRoom(RLocalServer* server, const QString& userId)
{
    const QString roomId = server->world().user(userId).value(QStringLiteral("roomId")).toString();
    return !roomId.isEmpty() && server->world().room(roomId).value(QStringLiteral("anchorId")).toString() == userId;
}

// The world's name of the person under idKey, in place of the one under
// nameKey; an id the world does not know keeps the name it came with.
void nameByWorld(RLocalServer* server, QJsonObject& entry, const QString& idKey, const QString& nameKey)
{
    const QString name = server->world().nickName(entry.value(idKey).toString());
    if (!name.isEmpty()) {
        entry.insert(nameKey, name);
    }
}

// A running fight as the world calls its people: both anchors and every
// contributor of either side.
QJsonObject namedFight(RLocalServer* server, QJsonObject fight)
{
    nameByWorld(server, fight, QStringLiteral("inviterId"), QStringLiteral("inviterName"));
    nameByWorld(server, fight, QStringLiteral("inviteeId"), QStringLiteral("inviteeName"));
    QJsonArray sides = fight.value(QStringLiteral("list")).toArray();
    for (int i = 0; i < sides.size(); ++i) {
        QJsonObject side = sides.at(i).toObject();
        QJsonArray users = side.value(QStringLiteral("userInfos")).toArray();
        for (int j = 0; j < users.size(); ++j) {
            QJsonObject user = users.at(j).toObject();
            nameByWorld(server, user, QStringLiteral("userId"), QStringLiteral("userName"));
            users.replace(j, user);
        }
        side.insert(QStringLiteral("userInfos"), users);
        sides.replace(i, side);
    }
    if (fight.contains(QStringLiteral("list"))) {
        fight.insert(QStringLiteral("list"), sides);
    }
    return fight;
}

// Runs the step later unless the user's invitation has changed meanwhile.
void later(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& userId, int number, int delayMs,
    std::function<void()> step)
{
    QTimer::singleShot(paced(delayMs), server, [world, userId, number, step] {
        if (world->invitations.value(userId) == number)
            step();
    });
}

// Fills the "{word}" marks of a script value: a string that is one mark alone
// takes the word's own type (a number stays a number), other strings get the
// words as text.
QJsonValue filled(const QJsonValue& value, const QHash<QString, QJsonValue>& words)
{
    if (value.isString()) {
        QString text = value.toString();
        if (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'))) {
            const auto it = words.constFind(text.mid(1, text.size() - 2));
            if (it != words.constEnd())
                return it.value();
        }
        for (auto it = words.constBegin(); it != words.constEnd(); ++it) {
            text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value().toVariant().toString());
        }
        return text;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(filled(item, words));
        return array;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QJsonObject out;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            out.insert(it.key(), filled(it.value(), words));
        return out;
    }
    return value;
}

// The anchor's own live room as the server's rooms name it.
QString liveRoomOf(const QString& userId)
{
    return QStringLiteral("LP") + userId;
}

// The media channel the anchor's client joins for their live room.
QString liveChannelOf(const QString& userId)
{
    bool numeric = false;
    const qint64 number = userId.toLongLong(&numeric);
    return numeric ? QString::number(number | kLiveChannelMark) : QString();
}

// A score broadcast of a fight moves that side's figures in the fight's
// record, so that the record the room's fight query answers with agrees with
// what the room was told.
void recordScore(const QSharedPointer<PkWorld>& world, const QString& recordRoom, const QJsonObject& score)
{
    QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
    QJsonObject record = fights.value(recordRoom).toObject();
    QJsonArray sides = record.value(QStringLiteral("list")).toArray();
    const QString roomId = score.value(QStringLiteral("roomId")).toString();
    for (int i = 0; i < sides.size(); ++i) {
        QJsonObject side = sides.at(i).toObject();
        if (side.value(QStringLiteral("roomId")).toString() != roomId)
            continue;
        for (auto it = score.constBegin(); it != score.constEnd(); ++it)
            side.insert(it.key(), it.value());
        sides.replace(i, side);
        record.insert(QStringLiteral("list"), sides);
        fights.insert(recordRoom, record);
        world->data.insert(QStringLiteral("fights"), fights);
        return;
    }
}

// Plays one step of a fight of the anchor whose live room is ownRoom. A
// broadcast goes to that room whatever room its message names: the opponent
// is simulated, and what both rooms of a fight hear has to reach the anchor's
// (the opponent's scores name the opponent's room). A score broadcast also
// moves the figures of the record kept under recordRoom. False when the step
// names nothing to play.
bool playFightStep(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& ownRoom,
    const QString& recordRoom, const QJsonObject& step)
{
    if (!step.contains(QStringLiteral("broadcast")))
        return server->playStep(step);
    const QString name = step.value(QStringLiteral("broadcast")).toString();
    const QJsonObject fields = step.value(QStringLiteral("message")).toObject();
    RProtoBufMessage message;
    message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
    if (name.isEmpty() || !message.fromJsonObject(fields))
        return false;
    localwire::encodeNames(name, message);
    server->broadcastToRoom(ownRoom, name, message);
    if (name == QLatin1String("LiveResult.FightRankInfo") && !recordRoom.isEmpty())
        recordScore(world, recordRoom, fields);
    return true;
}

// The anchor's PK figures after one more fight, pushed to the anchor.
void pushAnchorFightInfo(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& anchorId, bool won)
{
    QJsonObject levels = world->data.value(QStringLiteral("fightLevels")).toObject();
    QJsonObject info = levels.value(anchorId).toObject();
    info.insert(QStringLiteral("dayCount"), info.value(QStringLiteral("dayCount")).toInt() + 1);
    info.insert(QStringLiteral("monthCount"), info.value(QStringLiteral("monthCount")).toInt() + 1);
    const int streak = info.value(QStringLiteral("anchorStreakCount")).toInt();
    info.insert(QStringLiteral("anchorStreakCount"), won ? qMax(streak, 0) + 1 : qMin(streak, 0) - 1);
    if (won)
        info.insert(QStringLiteral("monthWinCount"), info.value(QStringLiteral("monthWinCount")).toInt() + 1);
    levels.insert(anchorId, info);
    world->data.insert(QStringLiteral("fightLevels"), levels);
    info.insert(QStringLiteral("anchorId"), anchorId);
    RProtoBufMessage message;
    message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.AnchorFightInfo"));
    message.fromJsonObject(info);
    server->pushToUser(anchorId, message.getProtoName(), message);
}

// Ends the anchor's fight: its steps still to come are dropped, the rooms
// leave the fight list and the opponent's picture leaves the channel.
void endFight(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& own)
{
    const RunningFight fight = world->running.take(own);
    ++world->fightNumbers[own];
    QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
    fights.remove(fight.ownRoom);
    world->data.insert(QStringLiteral("fights"), fights);
    bool numeric = false;
    const qint64 peer = fight.peer.toLongLong(&numeric);
    if (numeric && peer > 0 && !fight.ownChannel.isEmpty()) {
        server->playStep(QJsonObject { { QStringLiteral("rtc"),
            QJsonObject { { QStringLiteral("channel"), fight.ownChannel }, { QStringLiteral("leave"), peer } } } });
    }
}

// Plays the world's "fightScript" for an accepted invitation of the anchor
// `own` against the simulated `peer`. Steps are scenario steps whose "{word}"
// marks name the two sides; {"anchorFightInfo": true} pushes the anchor's new
// figures and {"end": true} ends the fight.
void startFight(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QJsonObject& invitation)
{
    const QJsonObject script = world->data.value(QStringLiteral("fightScript")).toObject();
    const QString own = invitation.value(QStringLiteral("inviterId")).toString();
    const QString peer = invitation.value(QStringLiteral("inviteeId")).toString();
    if (own.isEmpty() || peer.isEmpty())
        return;
    if (world->running.contains(own))
        endFight(server, world, own);
    RunningFight fight;
    fight.number = ++world->fightNumbers[own];
    fight.own = own;
    fight.peer = peer;
    fight.ownRoom = liveRoomOf(own);
    fight.ownChannel = liveChannelOf(own);
    const int battleSeconds = script.value(QStringLiteral("battleSeconds")).toInt(60);
    fight.battleEndsMs = QDateTime::currentMSecsSinceEpoch() + paced(battleSeconds * 1000);
    world->running.insert(own, fight);

    const QHash<QString, QJsonValue> words {
        { QStringLiteral("own"), own },
        { QStringLiteral("ownName"), server->world().nickName(own) },
        { QStringLiteral("ownRoom"), fight.ownRoom },
        { QStringLiteral("ownChannel"), fight.ownChannel },
        { QStringLiteral("ownNumber"), own.toDouble() },
        { QStringLiteral("peer"), peer },
        { QStringLiteral("peerName"), server->world().nickName(peer) },
        // A fight is fought between the two anchors' live rooms.
        { QStringLiteral("peerRoom"), liveRoomOf(peer) },
        { QStringLiteral("peerNumber"), peer.toDouble() },
        { QStringLiteral("ownAvatar"), server->world().user(own).value(QStringLiteral("headUrl")).toString() },
        { QStringLiteral("peerAvatar"), server->world().user(peer).value(QStringLiteral("headUrl")).toString() },
        // The script's heartbeats count down its own battle, whatever length was asked for.
        { QStringLiteral("duration"), battleSeconds },
        { QStringLiteral("isRandom"), invitation.value(QStringLiteral("isRandom")).toBool() },
        { QStringLiteral("title"), invitation.value(QStringLiteral("title")).toString() },
        { QStringLiteral("content"), invitation.value(QStringLiteral("content")).toString() },
    };
    const int number = fight.number;
    for (const QJsonValue& value : script.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject step = filled(value, words).toObject();
        const int at = paced(step.value(QStringLiteral("at")).toInt());
        const QString ownRoom = fight.ownRoom;
        QTimer::singleShot(at, server, [server, world, own, ownRoom, number, step] {
            if (world->fightNumbers.value(own) != number)
                return;
            if (step.value(QStringLiteral("anchorFightInfo")).toBool()) {
                pushAnchorFightInfo(server, world, own, step.value(QStringLiteral("won")).toBool());
            } else if (step.value(QStringLiteral("end")).toBool()) {
                endFight(server, world, own);
            } else if (!playFightStep(server, world, ownRoom, ownRoom, step)) {
                qWarning() << "RLocalServer: fight step names nothing to play" << step;
            }
        });
    }
}

// Ends a scripted fight before its time: its steps still to come are
// dropped, its fight record and the pictures it brought in go.
void dropScriptedFight(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& anchorId)
{
    const ScriptedFight fight = world->scripted.take(anchorId);
    if (!fight.recordRoom.isEmpty()) {
        QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
        fights.remove(fight.recordRoom);
        world->data.insert(QStringLiteral("fights"), fights);
    }
    for (const auto& picture : fight.joined) {
        server->playStep(QJsonObject { { QStringLiteral("rtc"),
            QJsonObject {
                { QStringLiteral("channel"), picture.first }, { QStringLiteral("leave"), picture.second } } } });
    }
}

// Plays steps of the anchor's scripted fight of that number, each timed from
// now; done runs once the last one has played, the fight still being that one.
// (Counted, not timed: timers a millisecond apart may fire in either order,
// and an end timed after the last step could come first and drop it.)
void playScriptSteps(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& anchorId, int number,
    const QJsonArray& steps, const std::function<void()>& done)
{
    auto current = [world, anchorId, number]() -> ScriptedFight* {
        const auto it = world->scripted.find(anchorId);
        return it != world->scripted.end() && it->number == number ? &*it : nullptr;
    };
    const QString ownRoom = liveRoomOf(anchorId);
    const auto remaining = std::make_shared<int>(steps.size());
    if (steps.isEmpty()) {
        QTimer::singleShot(0, server, [current, done] {
            if (current())
                done();
        });
    }
    for (const QJsonValue& value : steps) {
        const QJsonObject inner = value.toObject();
        const int at = qMax(0, inner.value(QStringLiteral("at")).toInt());
        QTimer::singleShot(
            server->scenarioDelay(at), server, [server, world, current, ownRoom, inner, remaining, done] {
                ScriptedFight* fight = current();
                if (!fight)
                    return;
                const QJsonObject change = inner.value(QStringLiteral("fight")).toObject();
                if (!change.isEmpty()) {
                    const bool kept = change.value(QStringLiteral("record")).isObject();
                    fight->recordRoom = kept ? change.value(QStringLiteral("roomId")).toString() : QString();
                }
                const QJsonObject rtc = inner.value(QStringLiteral("rtc")).toObject();
                const QString channel = rtc.value(QStringLiteral("channel")).toString();
                const qint64 uid
                    = qint64(rtc.value(QStringLiteral("join")).toDouble(rtc.value(QStringLiteral("leave")).toDouble()));
                const QPair<QString, qint64> picture(channel, uid);
                if (rtc.contains(QStringLiteral("join")))
                    fight->joined.append(picture);
                else if (rtc.contains(QStringLiteral("leave")))
                    fight->joined.removeAll(picture);
                if (!playFightStep(server, world, ownRoom, fight->recordRoom, inner))
                    qWarning() << "RLocalServer: scripted fight step names nothing to play" << inner;
                if (--*remaining == 0 && current())
                    done();
            });
    }
}

// Plays the steps of a scenario's fight, timed from this step on, unless the anchor is busy with a fight or an
// invitation of their own; while it plays, the anchor starts no fight of their own. Its broadcasts go to the anchor's
// live room ("LP" and the anchor's id), and its record ("fight" step) is kept under the room the step names, which is
// the room the client asks about: the anchor's live room.
//   {"at": 12000, "scriptedFight": {"anchorId": "10001", "inviterId": "10002", "steps": [{"at": 0, ...}, ...]}}
// A fight the anchor is invited to plays its "steps" (the invitation) and waits for the anchor's answer: the steps
// of "onAccept" play, timed from the anchor's acceptance ("LiveRoomCmd.agreeInvite" naming the inviter); a refusal,
// or no answer within "answerWithin" ms of the script's start, drops the fight.
//   {"scriptedFight": {..., "steps": [invitation], "answerWithin": 15000, "onAccept": [{"at": 0, ...}, ...]}}
void playScriptedFight(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QJsonObject& step)
{
    const QJsonObject script = step.value(QStringLiteral("scriptedFight")).toObject();
    const QString anchorId = script.value(QStringLiteral("anchorId")).toString();
    const QJsonArray steps = script.value(QStringLiteral("steps")).toArray();
    if (anchorId.isEmpty() || steps.isEmpty()) {
        qWarning() << "RLocalServer: scripted fight without an anchor or steps ignored";
        return;
    }
    if (world->busy(anchorId)) {
        qInfo() << "RLocalServer: scripted fight skipped, the anchor is busy:" << anchorId;
        return;
    }
    ScriptedFight fight;
    fight.number = ++world->scriptNumber;
    fight.inviterId = script.value(QStringLiteral("inviterId")).toString();
    fight.onAccept = script.value(QStringLiteral("onAccept")).toArray();
    for (const QJsonValue& value : steps) {
        const QJsonObject inner = value.toObject();
        const QJsonObject message = inner.value(QStringLiteral("message")).toObject();
        if (inner.value(QStringLiteral("broadcast")).toString() == QLatin1String("LiveResult.InviteActionBroadcast")
            && message.value(QStringLiteral("type")).toInt(-1) == 0) {
            fight.invitation = message;
        }
    }
    world->scripted.insert(anchorId, fight);
    const int number = fight.number;
    if (fight.onAccept.isEmpty()) {
        playScriptSteps(
            server, world, anchorId, number, steps, [world, anchorId] { world->scripted.remove(anchorId); });
        return;
    }
    playScriptSteps(server, world, anchorId, number, steps, [] {});
    // The anchor answers in its own time, whatever the pace of the scenario.
    const int answerWithin = qMax(1, script.value(QStringLiteral("answerWithin")).toInt(kScriptAnswerMs));
    QTimer::singleShot(answerWithin, server, [server, world, anchorId, number] {
        const auto it = world->scripted.constFind(anchorId);
        if (it != world->scripted.constEnd() && it->number == number && !it->accepted) {
            qInfo() << "RLocalServer: the scripted invitation was not answered in time:" << anchorId;
            QJsonObject unanswered = it->invitation;
            dropScriptedFight(server, world, anchorId);
            // Both sides hear that the invitation went unanswered (type 3), so
            // that no window of it stays open.
            if (!unanswered.isEmpty()) {
                unanswered.insert(QStringLiteral("type"), 3);
                playFightStep(server, world, liveRoomOf(anchorId), QString(),
                    QJsonObject { { QStringLiteral("broadcast"), QStringLiteral("LiveResult.InviteActionBroadcast") },
                        { QStringLiteral("message"), unanswered } });
            }
        }
    });
}

// The anchor accepted the invitation of its scripted fight: the fight plays on.
bool acceptScriptedFight(
    RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& anchorId, const QString& inviterId)
{
    const auto it = world->scripted.find(anchorId);
    if (it == world->scripted.end() || it->inviterId != inviterId || it->onAccept.isEmpty() || it->accepted)
        return false;
    it->accepted = true;
    playScriptSteps(
        server, world, anchorId, it->number, it->onAccept, [world, anchorId] { world->scripted.remove(anchorId); });
    return true;
}

// An invitation's course, as the world's setup for its kind gives it: it is
// pending, announced to the inviter (type 0) after announceAfterMs, and
// answered after "answerAfterMs": "answer" 2 starts the fight, any other
// answer is pushed as the invitation's type. A later step of the inviter's
// (a new invitation, a cancel) drops the steps still to come.
void playInvitation(RLocalServer* self, const QSharedPointer<PkWorld>& world, const QJsonObject& invitation, int number,
    const QJsonObject& setup, int announceAfterMs)
{
    const QString inviterId = invitation.value(QStringLiteral("inviterId")).toString();
    world->pending.insert(inviterId, invitation);
    later(self, world, inviterId, number, announceAfterMs, [self, inviterId, invitation] {
        QJsonObject made = invitation;
        made.insert(QStringLiteral("type"), 0);
        pushInviteAction(self, inviterId, made);
    });
    later(self, world, inviterId, number, setup.value(QStringLiteral("answerAfterMs")).toInt(8000),
        [self, world, inviterId, invitation, setup] {
            const int type = setup.value(QStringLiteral("answer")).toInt(3);
            ++world->invitations[inviterId];
            world->pending.remove(inviterId);
            if (type == 2) {
                startFight(self, world, invitation);
                return;
            }
            QJsonObject answer = invitation;
            answer.insert(QStringLiteral("type"), type);
            pushInviteAction(self, inviterId, answer);
        });
}

// A friend invitation is announced, then the simulated friend answers; a
// random match names an opponent who answers, finds nobody free (state 3063)
// or, for the outcome "-", reports later that no one answered. The timings,
// answers and outcomes are the world's "invitations".
void installInvitationCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("LiveRoomCmd.inviteFight"), [self, world](const RLocalRequest& request) {
        const QJsonObject setup
            = world->data.value(QStringLiteral("invitations")).toObject().value(QStringLiteral("friend")).toObject();
        const QString inviterId = request.userId;
        const QString inviteeId = field(request, "inviteeId");
        if (world->scripted.contains(inviterId))
            return failed(kStateAnchorBusy, QStringLiteral("正在PK中，请稍后再试"));
        if (inviteeId.isEmpty() || inviteeId == inviterId || !isAnchorWithRoom(self, inviteeId)) {
            return failed(kStateBadInvitee, QStringLiteral("对方暂时无法接受邀请"));
        }
        qint32 duration = 0;
        request.message->getInt32(QStringLiteral("duration"), duration, 0);
        const int number = ++world->invitations[inviterId];
        const QJsonObject invitation { { QStringLiteral("inviterId"), inviterId },
            { QStringLiteral("inviterName"), self->world().nickName(inviterId) },
            { QStringLiteral("inviteeId"), inviteeId },
            { QStringLiteral("inviteeName"), self->world().nickName(inviteeId) },
            { QStringLiteral("duration"), duration }, { QStringLiteral("isRandom"), false },
            { QStringLiteral("title"), field(request, "title") },
            { QStringLiteral("content"), field(request, "content") },
            { QStringLiteral("waitFightDuration"), setup.value(QStringLiteral("waitFightDuration")).toInt(15) } };
        playInvitation(
            self, world, invitation, number, setup, setup.value(QStringLiteral("announceAfterMs")).toInt(1000));
        return ok(request.command);
    });
    server.on(QStringLiteral("LiveRoomCmd.randomInviteFight"), [self, world](const RLocalRequest& request) {
        const QJsonObject setup
            = world->data.value(QStringLiteral("invitations")).toObject().value(QStringLiteral("random")).toObject();
        const QJsonArray outcomes = setup.value(QStringLiteral("outcomes")).toArray();
        const QString inviterId = request.userId;
        if (world->scripted.contains(inviterId))
            return failed(kStateAnchorBusy, QStringLiteral("正在PK中，请稍后再试"));
        const int number = ++world->invitations[inviterId];
        const QString opponent
            = outcomes.isEmpty() ? QString() : outcomes.at(world->randomRequests++ % outcomes.size()).toString();
        const int announceAfterMs = setup.value(QStringLiteral("announceAfterMs")).toInt(1500);
        if (opponent.isEmpty() || opponent == inviterId) {
            // Nobody is free right now.
            return failed(kStateNotFoundFightObject, QStringLiteral("暂时没有匹配到对手，请稍后再试"));
        }
        if (opponent == QLatin1String("-")) {
            // No one found: the client waits out the report's time.
            const int overTime = setup.value(QStringLiteral("inviteOverTime")).toInt(15);
            later(self, world, inviterId, number, announceAfterMs, [self, inviterId, overTime] {
                RProtoBufMessage message;
                message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.FightRandomFailBroadcast"));
                message.fromJsonObject({ { QStringLiteral("inviteOverTime"), overTime } });
                self->pushToUser(inviterId, message.getProtoName(), message);
            });
            return ok(request.command);
        }
        const QJsonObject invitation { { QStringLiteral("inviterId"), inviterId },
            { QStringLiteral("inviterName"), self->world().nickName(inviterId) },
            { QStringLiteral("inviteeId"), opponent },
            { QStringLiteral("inviteeName"), self->world().nickName(opponent) },
            { QStringLiteral("duration"), setup.value(QStringLiteral("duration")).toInt(300) },
            { QStringLiteral("isRandom"), true },
            { QStringLiteral("waitFightDuration"), setup.value(QStringLiteral("waitFightDuration")).toInt(10) } };
        playInvitation(self, world, invitation, number, setup, announceAfterMs);
        return ok(request.command);
    });
    // A withdrawal ends the pending invitation: its announced steps stop and
    // the inviter hears of the cancel when one was pending.
    server.on(QStringLiteral("LiveRoomCmd.cancelInvite"), [self, world](const RLocalRequest& request) {
        const QString inviterId = request.userId;
        const QString inviteeId = field(request, "inviteeId");
        QJsonObject cancelled = world->pending.value(inviterId);
        if (inviteeId.isEmpty() || cancelled.value(QStringLiteral("inviteeId")).toString() != inviteeId)
            return ok(request.command);
        world->pending.remove(inviterId);
        const int number = ++world->invitations[inviterId];
        cancelled.insert(QStringLiteral("type"), 1);
        later(self, world, inviterId, number, 300,
            [self, inviterId, cancelled] { pushInviteAction(self, inviterId, cancelled); });
        return ok(request.command);
    });
}

void installFightCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    // Answers that only acknowledge.
    for (const char* command : { "LiveRoomCmd.setOpenFight", "LiveRoomCmd.reparedInvite" }) {
        server.on(QLatin1String(command), [](const RLocalRequest& request) { return ok(request.command); });
    }
    installInvitationCommands(server, world);
    RLocalServer* server_ = &server;
    // Accepting the scripted invitation starts its fight.
    server.on(QStringLiteral("LiveRoomCmd.agreeInvite"), [server_, world](const RLocalRequest& request) {
        acceptScriptedFight(server_, world, request.userId, field(request, "inviterId"));
        return ok(request.command);
    });
    // Refusing the scripted invitation drops the fight it would have started.
    server.on(QStringLiteral("LiveRoomCmd.refuseInvite"), [server_, world](const RLocalRequest& request) {
        const auto it = world->scripted.constFind(request.userId);
        if (it != world->scripted.constEnd() && it->inviterId == field(request, "inviterId"))
            dropScriptedFight(server_, world, request.userId);
        return ok(request.command);
    });
    // Leaving a fight the server plays: during the battle it is an escape the
    // room hears of, afterwards the fight simply ends.
    server.on(QStringLiteral("LiveRoomCmd.exitFight"), [server_, world](const RLocalRequest& request) {
        const QString userId = request.userId;
        if (world->scripted.contains(userId))
            dropScriptedFight(server_, world, userId);
        if (!world->running.contains(userId))
            return ok(request.command);
        const RunningFight fight = world->running.value(userId);
        RProtoBufMessage message;
        if (QDateTime::currentMSecsSinceEpoch() < fight.battleEndsMs) {
            message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.FleeFightBroadcast"));
            message.fromJsonObject({ { QStringLiteral("userId"), userId }, { QStringLiteral("fightId"), fight.peer } });
            server_->broadcastToRoom(fight.ownRoom, message.getProtoName(), message);
            pushAnchorFightInfo(server_, world, userId, false);
        } else {
            message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.FightWinInfoBroadcast"));
            message.fromJsonObject({ { QStringLiteral("userId"), userId }, { QStringLiteral("fightId"), fight.peer },
                { QStringLiteral("type"), 7 } });
            server_->broadcastToRoom(fight.ownRoom, message.getProtoName(), message);
        }
        endFight(server_, world, userId);
        return ok(request.command);
    });
    // "盘TA" costs blue diamonds from the user's wallet ("service.json").
    bool walletsRead = false;
    const QJsonObject wallets
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("service.json"), &walletsRead))
              .object()
              .value(QStringLiteral("wallets"))
              .toObject();
    server.on(QStringLiteral("BagCmd.sendInquire"), [world, wallets](const RLocalRequest& request) {
        const qint64 diamonds
            = qint64(wallets.value(request.userId).toObject().value(QStringLiteral("diamond")).toDouble());
        if (diamonds - world->spent.value(request.userId) < kInquireCost)
            return failed(kStateShortOfDiamonds, QStringLiteral("蓝钻余额不足"));
        world->spent[request.userId] += kInquireCost;
        return ok(request.command);
    });
    server.on(QStringLiteral("LiveRoomCmd.checkFightRoom"), [world](const RLocalRequest& request) {
        const bool fighting = !world->fightOfRoom(field(request, "roomId")).isEmpty();
        return ok(request.command, { { QStringLiteral("data"), fighting } });
    });
    // Every running fight as its two sides: the inviting room's anchor and the invited one.
    RLocalServer* self = &server;
    server.on(QStringLiteral("LiveRoomCmd.getAllFightRoomList"), [world, self](const RLocalRequest& request) {
        const QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
        const QJsonObject levels = world->data.value(QStringLiteral("fightLevels")).toObject();
        auto monthLevel = [&levels](const QString& anchorId) {
            return levels.value(anchorId).toObject().value(QStringLiteral("fightMonthLevel")).toInt();
        };
        QJsonArray list;
        for (auto it = fights.constBegin(); it != fights.constEnd(); ++it) {
            const QJsonObject fight = namedFight(self, it.value().toObject());
            const QJsonArray sides = fight.value(QStringLiteral("list")).toArray();
            const QString inviterId = fight.value(QStringLiteral("inviterId")).toString();
            const QString inviteeId = fight.value(QStringLiteral("inviteeId")).toString();
            list.append(QJsonObject {
                { QStringLiteral("inviterRoomId"), it.key() },
                { QStringLiteral("inviterId"), inviterId },
                { QStringLiteral("inviterName"), fight.value(QStringLiteral("inviterName")) },
                { QStringLiteral("inviterAvatar"), fight.value(QStringLiteral("inviterAvatar")) },
                { QStringLiteral("inviterMonthLevel"), monthLevel(inviterId) },
                { QStringLiteral("inviteeRoomId"),
                    sides.size() > 1 ? sides.at(1).toObject().value(QStringLiteral("roomId")).toString() : QString() },
                { QStringLiteral("inviteeId"), inviteeId },
                { QStringLiteral("inviteeName"), fight.value(QStringLiteral("inviteeName")) },
                { QStringLiteral("inviteeAvatar"), fight.value(QStringLiteral("inviteeAvatar")) },
                { QStringLiteral("inviteeMonthLevel"), monthLevel(inviteeId) },
            });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    // The friend anchors offered for a PK, with their head pictures.
    server.on(QStringLiteral("LiveRoomCmd.getSelectedFightFriendList"), [world, self](const RLocalRequest& request) {
        QJsonArray list;
        for (const QJsonValue& id : world->data.value(QStringLiteral("fightFriends")).toArray()) {
            const QString userId = id.toString();
            list.append(QJsonObject { { QStringLiteral("userId"), userId },
                { QStringLiteral("headUrl"), self->world().user(userId).value(QStringLiteral("headUrl")) } });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"), [world](const RLocalRequest& request) {
        const QString anchorId = field(request, "anchorId");
        QJsonObject info = world->data.value(QStringLiteral("fightLevels")).toObject().value(anchorId).toObject();
        info.insert(QStringLiteral("anchorId"), anchorId);
        return ok(request.command, info);
    });
    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), [world, self](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        QJsonObject fight = namedFight(self, world->fightOfRoom(roomId));
        if (fight.isEmpty()) {
            return failed(kStateNoFight, QStringLiteral("当前没有PK"));
        }
        fight.insert(QStringLiteral("roomId"), roomId);
        return ok(request.command, fight);
    });
}

void installUnionCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("UnionCmd.getUnionInfo"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command,
            { { QStringLiteral("unionId"), entry.value(QStringLiteral("unionId")) },
                { QStringLiteral("unionName"), entry.value(QStringLiteral("unionName")) },
                { QStringLiteral("myJobId"), entry.value(QStringLiteral("myJobId")) } });
    });
    server.on(QStringLiteral("ChannelCmd.getChannelList"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command, { { QStringLiteral("channels"), entry.value(QStringLiteral("rooms")) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionChannelInfos"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->unionList(true) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getCompereUnionRoomInfos"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->unionList(false) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail"), [world](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        for (const QJsonValue& room :
            world->unionOf(field(request, "unionId")).value(QStringLiteral("rooms")).toArray()) {
            if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                return ok(request.command, room.toObject());
            }
        }
        return failed(kStateNoSuchUnion, QStringLiteral("频道不存在"));
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionLiveRoomAnchors"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        return ok(request.command, { { QStringLiteral("anchorList"), entry.value(QStringLiteral("anchors")) } });
    });
    server.on(QStringLiteral("MyCmd.getUnionUserOptList"), [self](const RLocalRequest& request) {
        QJsonArray list;
        for (const QString& userId : request.message->getRepeatedString(QStringLiteral("userIds"))) {
            const QJsonObject user = self->world().user(userId);
            if (user.isEmpty()) {
                continue;
            }
            list.append(QJsonObject { { QStringLiteral("userId"), userId },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                { QStringLiteral("thirdIconUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("funLevel"), user.value(QStringLiteral("funLevel")) },
                { QStringLiteral("anchorLevel"), user.value(QStringLiteral("liveLevel")) } });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    // The grade of the anchor whose room is asked for: the signed-in anchor's
    // own record for their room, another anchor's from the channel anchors'
    // levels (nothing when the world keeps none for them).
    server.on(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"), [world](const RLocalRequest& request) {
        const QString roomId = field(request, "liveRoomId");
        const bool ownKind = roomId.startsWith(QLatin1String("LP")) || roomId.startsWith(QLatin1String("LD"))
            || roomId.startsWith(QLatin1String("LR"));
        const QString anchorId = ownKind ? roomId.mid(2) : QString();
        if (anchorId.isEmpty() || anchorId == request.userId)
            return ok(request.command, world->data.value(QStringLiteral("currentAnchorLevel")).toObject());
        QJsonObject grade;
        for (const QJsonValue& value : world->data.value(QStringLiteral("anchorsLevel")).toArray()) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("userId")).toString() != anchorId)
                continue;
            for (const char* key : { "receivedMoney", "requireMoney", "level" })
                grade.insert(QLatin1String(key), entry.value(QLatin1String(key)));
        }
        return ok(request.command, grade);
    });
    server.on(QStringLiteral("UnionCmd.getBlackboard"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), entry.value(QStringLiteral("blackboard")) } });
    });
    server.on(QStringLiteral("ChannelCmd.modifyChannel"), [world](const RLocalRequest& request) {
        const QString unionId = field(request, "unionId");
        if (world->unionIndex(unionId) < 0) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        const QStringList keys = request.message->getRepeatedString(QStringLiteral("keys"));
        const QStringList values = request.message->getRepeatedString(QStringLiteral("values"));
        for (int i = 0; i < keys.size() && i < values.size(); ++i) {
            world->setRoomValue(unionId, field(request, "roomId"), keys.at(i), values.at(i));
        }
        return ok(request.command);
    });
    server.on(QStringLiteral("CenterCmd.getLiveRoomList"), [self](const RLocalRequest& request) {
        qint32 start = 0;
        qint32 end = 0;
        request.message->getInt32(QStringLiteral("start"), start, 0);
        request.message->getInt32(QStringLiteral("end"), end, 0);
        QStringList roomIds = self->world().roomIds();
        roomIds.sort();
        QJsonArray infos;
        for (int i = qMax(0, start); i < end && i < roomIds.size(); ++i) {
            infos.append(QJsonObject { { QStringLiteral("roomId"), roomIds.at(i) } });
        }
        return ok(request.command, { { QStringLiteral("infos"), infos } });
    });
}

} // namespace

void installLocalPkCommands(RLocalServer& server)
{
    auto world = QSharedPointer<PkWorld>::create();
    bool read = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("pk.json"), &read);
    if (read) {
        world->data = QJsonDocument::fromJson(bytes).object();
    }
    installFightCommands(server, world);
    installUnionCommands(server, world);
    RLocalServer* self = &server;
    server.onScenarioStep(QStringLiteral("scriptedFight"),
        [self, world](const QJsonObject& step) { playScriptedFight(self, world, step); });
    // A scenario step that starts or ends a room's fight, so that the room's
    // fight data follows a PK the scenario plays:
    //   {"at": 20000, "fight": {"roomId": "LP10001", "record": {...}}}
    //   {"at": 90000, "fight": {"roomId": "LP10001"}}   (the fight is over)
    server.onScenarioStep(QStringLiteral("fight"), [world](const QJsonObject& step) {
        const QJsonObject change = step.value(QStringLiteral("fight")).toObject();
        const QString roomId = change.value(QStringLiteral("roomId")).toString();
        if (roomId.isEmpty()) {
            qWarning() << "RLocalServer: fight step without a room ignored";
            return;
        }
        QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
        const QJsonObject record = change.value(QStringLiteral("record")).toObject();
        if (record.isEmpty()) {
            fights.remove(roomId);
        } else {
            fights.insert(roomId, record);
        }
        world->data.insert(QStringLiteral("fights"), fights);
    });
}
