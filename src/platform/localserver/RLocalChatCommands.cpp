// Answers of the embedded server to the chat side of a live room: the word
// check and word filter, the anchor's private message, the prank menus (kept
// per connection once edited), the room votes and the rocket box of the
// annual event, the "inquire" prop, the room rave, the gift boxes, the red
// packets and the chat-log records. The data is the world's "chat.json",
// "giftboxes.json" and "redpacket.json".
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RUrlCodec.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <algorithm>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNotFound;
using localreply::number;
using localreply::ok;

constexpr int kStateMasked = 4008;
constexpr int kStateRefused = 4013;
constexpr int kStateNoVote = 3246;
// A scenario's vote that gives no end of its own lasts this long; none lasts
// longer than a day.
constexpr int kScenarioVoteMinutes = 10;
constexpr qint64 kLongestScenarioVoteMs = 24 * 3600 * 1000;
// A simulated voter who found no vote running gives her tickets this long
// after the room's next vote starts (the others at their steps' distances
// from hers), on the scenario's timeline.
constexpr int kWaitingVoterDelayMs = 15000;

// The tickets of a simulated voter who found no vote running: where the step
// lay on the scenario's timeline, and the ticket.
struct WaitingTicket
{
    int at = 0;
    QJsonObject ticket;
};

struct ChatState
{
    QJsonObject data; // "chat.json"
    QHash<QString, QSet<QString>> voters; // vote id -> users who gave tickets to the running vote
    QHash<QString, QHash<QString, QHash<QString, double>>> given; // vote id -> user -> option id -> tickets
    QHash<QString, QHash<QString, int>> freeUsed; // vote id -> user -> free tickets used
    // Room id -> the simulated voters waiting for the room's next vote, and
    // the room's live (counted up when its anchor leaves it: a voter of one
    // live never votes in the next).
    QHash<QString, QVector<WaitingTicket>> waitingVoters;
    QHash<QString, int> liveOfRoom;
    int nextVoteId = 1;
    QHash<QPair<int, QString>, QJsonArray> menus; // (connection, anchor) -> the menu it sees
    QHash<int, QString> owner; // connection -> the anchor whose own menu it loaded last
    int nextPrankId = 1;
    QSet<QPair<QString, QString>> openedRocketBoxes; // (box, user) that opened it
    RLocalAccountState* kept = nullptr; // keeps the votes across restarts

    void changed() const
    {
        if (kept) {
            kept->changed();
        }
    }
};

QStringList words(const QJsonObject& data, const char* key)
{
    QStringList list;
    for (const QJsonValue& value : data.value(QLatin1String(key)).toArray()) {
        list << value.toString();
    }
    return list;
}

// An anchor's menu as one connection sees it: the world's, copied on first use
// so that the connection's edits stay its own.
QJsonArray& menuOf(ChatState& state, int client, const QString& userId)
{
    const auto key = qMakePair(client, userId);
    if (!state.menus.contains(key)) {
        state.menus.insert(key, state.data.value(QStringLiteral("prankMenus")).toObject().value(userId).toArray());
    }
    return state.menus[key];
}

int indexOf(const QJsonArray& menu, const QString& id)
{
    for (int i = 0; i < menu.size(); ++i) {
        if (menu.at(i).toObject().value(QStringLiteral("id")).toString() == id) {
            return i;
        }
    }
    return -1;
}

// Items go out with their text percent-encoded, as the client sends it.
QJsonArray encodedItems(const QJsonArray& items)
{
    QJsonArray out;
    for (const QJsonValue& value : items) {
        QJsonObject item = value.toObject();
        item.insert(QStringLiteral("prankContent"),
            QString::fromLatin1(QUrl::toPercentEncoding(item.value(QStringLiteral("prankContent")).toString())));
        out.append(item);
    }
    return out;
}

// --- room votes ---
//
// A room's running vote is "votes"/<room id>, its ended votes "voteHistory"/
// <room id>, newest first. A scenario runs a vote with "vote" steps; the
// server keeps the vote and derives every broadcast from it, so what the room
// hears and what the vote query answers always agree:
//   {"at": 62000, "vote": {"start": {"config": {"voteId", "roomId", "subjectType", "title", "votingType", ...},
//                                    "options": [{"option": {"optionId", "content"}}, ...]}}}
//   {"at": 66000, "vote": {"ticket": {"voteId", "userId", "optionId", "ticketNum", "isFreeTicket"}}}
//   {"at": 112000, "vote": {"end": "<vote id>"}}
// A vote a scenario started ends by itself when its time is up: "end" beside
// its start gives that time on the step's own timeline,
//   {"at": 62000, "vote": {"start": {...}, "end": {"at": 120000}}}
// (else its "autoOverDuration" in minutes, 10 when absent), at the pace the
// server plays its scenarios. The vote tells that end as its planned end, and
// its "autoOverDuration" the minutes it lasts, so the room's clients count
// down to the end the server makes.
// A start step finds the room without a running vote, or is left out: the
// vote the room's anchor runs ends only when the anchor ends it or its time
// is up.

QJsonObject configOf(const QJsonObject& vote)
{
    return vote.value(QStringLiteral("config")).toObject();
}

QString voteIdOf(const QJsonObject& vote)
{
    return configOf(vote).value(QStringLiteral("voteId")).toString();
}

// The options ranked by their tickets and listed in that order (most first;
// equal counts keep their order), and the vote's total.
QJsonObject ranked(QJsonObject vote)
{
    QJsonArray options = vote.value(QStringLiteral("options")).toArray();
    double total = 0;
    for (const QJsonValue& value : options) {
        total += value.toObject().value(QStringLiteral("optionTicket")).toDouble();
    }
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        const double tickets = option.value(QStringLiteral("optionTicket")).toDouble();
        int rank = 1;
        for (int j = 0; j < options.size(); ++j) {
            const double other = options.at(j).toObject().value(QStringLiteral("optionTicket")).toDouble();
            if (other > tickets || (other == tickets && j < i))
                ++rank;
        }
        option.insert(QStringLiteral("rank"), rank);
        options.replace(i, option);
    }
    // The reply lists the options in their ranking; the client keeps that
    // order and refills its rows by position.
    QVector<QJsonObject> inOrder(options.size());
    for (const QJsonValue& value : options) {
        const QJsonObject option = value.toObject();
        inOrder[option.value(QStringLiteral("rank")).toInt() - 1] = option;
    }
    options = QJsonArray();
    for (const QJsonObject& option : inOrder)
        options.append(option);
    vote.insert(QStringLiteral("options"), options);
    vote.insert(QStringLiteral("totalTicket"), total);
    return vote;
}

// The room that runs the vote, or an empty text.
QString roomOfVote(const ChatState& state, const QString& voteId)
{
    const QJsonObject votes = state.data.value(QStringLiteral("votes")).toObject();
    for (auto it = votes.constBegin(); it != votes.constEnd(); ++it) {
        if (!voteId.isEmpty() && voteIdOf(it.value().toObject()) == voteId)
            return it.key();
    }
    return QString();
}

void pushToRoom(RLocalServer* server, const QString& roomId, const QString& name, const QJsonObject& fields)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("RoomResult.proto"), name);
    message.fromJsonObject(fields);
    server->broadcastToRoom(roomId, name, message);
}

// The start or end of the room's vote as the room hears it (type 1 started,
// 2 its time was up, 3 its anchor ended it), in the name of the one who
// published it (a start) or of the room's anchor (an end).
void pushVoteChange(RLocalServer* server, const QString& roomId, const QJsonObject& vote, int type,
    const QString& publisher = QString())
{
    const QJsonObject config = configOf(vote);
    const QString by = type == 1 ? publisher : RLocalRoomLedger::anchorOfRoom(*server, roomId);
    pushToRoom(server, roomId, QStringLiteral("RoomResult.RoomVoteBroadcast"),
        { { QStringLiteral("voteId"), config.value(QStringLiteral("voteId")) }, { QStringLiteral("roomId"), roomId },
            { QStringLiteral("userId"), by },
            { QStringLiteral("nickName"), by.isEmpty() ? QString() : server->world().nickName(by) },
            { QStringLiteral("title"), config.value(QStringLiteral("title")) }, { QStringLiteral("type"), type } });
}

// Ends the room's running vote: it becomes the newest of the room's history.
// The room hears type 2 when its time is up, 3 when its anchor ended it, and
// nothing when the live it ran in ended (type 0).
void endVote(RLocalServer* server, ChatState& state, const QString& roomId, int type = 2)
{
    QJsonObject votes = state.data.value(QStringLiteral("votes")).toObject();
    QJsonObject vote = votes.take(roomId).toObject();
    if (vote.isEmpty())
        return;
    state.data.insert(QStringLiteral("votes"), votes);
    state.voters.remove(voteIdOf(vote));
    state.freeUsed.remove(voteIdOf(vote));
    QJsonObject config = configOf(vote);
    config.insert(QStringLiteral("status"), 2);
    config.insert(QStringLiteral("realOverTime"), double(QDateTime::currentMSecsSinceEpoch()));
    vote.insert(QStringLiteral("config"), config);
    vote.insert(QStringLiteral("isHidden"), false);
    QJsonObject history = state.data.value(QStringLiteral("voteHistory")).toObject();
    QJsonArray ended = history.value(roomId).toArray();
    ended.prepend(vote);
    history.insert(roomId, ended);
    state.data.insert(QStringLiteral("voteHistory"), history);
    state.changed();
    if (type != 0)
        pushVoteChange(server, roomId, vote, type);
}

// Ends the votes a scenario started whose time is up.
void endExpiredVotes(RLocalServer* server, ChatState& state)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QJsonObject votes = state.data.value(QStringLiteral("votes")).toObject();
    for (auto it = votes.constBegin(); it != votes.constEnd(); ++it) {
        const QJsonObject vote = it.value().toObject();
        const double planOver = configOf(vote).value(QStringLiteral("planOverTime")).toDouble();
        if (state.voters.contains(voteIdOf(vote)) && planOver > 0 && planOver <= now)
            endVote(server, state, it.key());
    }
}

void callWaitingVoters(RLocalServer* server, ChatState& state, const QString& roomId);

// A vote runs for durationMs (0: until its anchor ends it). Its start is heard in the name of publisher: the anchor or
// channel host who asked for it, or whom a scenario's vote names as "publisherId"; a scenario naming nobody publishes
// it in nobody's name, never in the host's.
void startVote(RLocalServer* server, ChatState& state, QJsonObject vote, const QString& publisher, qint64 durationMs)
{
    QJsonObject config = configOf(vote);
    const QString roomId = config.value(QStringLiteral("roomId")).toString();
    const QString voteId = config.value(QStringLiteral("voteId")).toString();
    if (roomId.isEmpty() || voteId.isEmpty()) {
        qWarning() << "RLocalServer: vote step without a room or a vote id ignored";
        return;
    }
    // A vote still running in the room ends first.
    endVote(server, state, roomId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    config.insert(QStringLiteral("status"), 1);
    config.insert(QStringLiteral("createTime"), double(now));
    config.insert(QStringLiteral("planOverTime"), durationMs > 0 ? double(now + durationMs) : 0.0);
    config.remove(QStringLiteral("realOverTime"));
    vote.insert(QStringLiteral("config"), config);
    QJsonArray options = vote.value(QStringLiteral("options")).toArray();
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        option.insert(QStringLiteral("optionTicket"), option.value(QStringLiteral("optionTicket")).toDouble());
        option.insert(QStringLiteral("userJoinTicket"), option.value(QStringLiteral("userJoinTicket")).toDouble());
        options.replace(i, option);
    }
    vote.insert(QStringLiteral("options"), options);
    vote.insert(QStringLiteral("voteMore"), vote.value(QStringLiteral("voteMore")).toInt());
    vote.insert(QStringLiteral("totalJoinNum"), 0);
    QJsonObject votes = state.data.value(QStringLiteral("votes")).toObject();
    votes.insert(roomId, ranked(vote));
    state.data.insert(QStringLiteral("votes"), votes);
    state.voters.insert(voteId, {});
    state.given.remove(voteId);
    state.changed();
    pushVoteChange(server, roomId, vote, 1, publisher);
    callWaitingVoters(server, state, roomId);
    if (durationMs > 0) {
        // The server ends the vote by itself when its time is up. (A precise
        // timer: a coarse one may fire up to 5 % early, before the vote's
        // planned end, and the vote would then never end.)
        QTimer::singleShot(
            durationMs + 50, Qt::PreciseTimer, server, [server, &state] { endExpiredVotes(server, state); });
    }
}

void addTickets(RLocalServer* server, ChatState& state, QJsonObject ticket, int at = 0);

// The voters who waited for the room's vote give their tickets now that one
// runs, as far apart as their steps were; one whose turn comes after the vote
// ended waits again, unless the live ended.
void callWaitingVoters(RLocalServer* server, ChatState& state, const QString& roomId)
{
    const QVector<WaitingTicket> waiting = state.waitingVoters.take(roomId);
    if (waiting.isEmpty())
        return;
    int first = waiting.first().at;
    for (const WaitingTicket& voter : waiting)
        first = qMin(first, voter.at);
    const int live = state.liveOfRoom.value(roomId);
    for (const WaitingTicket& voter : waiting) {
        const int delay = server->scenarioDelay(kWaitingVoterDelayMs + (voter.at - first));
        QTimer::singleShot(delay, server, [server, &state, roomId, live, voter] {
            if (state.liveOfRoom.value(roomId) == live)
                addTickets(server, state, voter.ticket, voter.at);
        });
    }
}

void addTickets(RLocalServer* server, ChatState& state, QJsonObject ticket, int at)
{
    // A simulated voter of whatever vote the room runs names the room and the
    // option's place: {"roomId", "optionIndex", "userId", "ticketNum"}. With
    // no vote running she waits for the room's next one (the anchor's, who
    // may publish it at any time of the live).
    if (!ticket.contains(QStringLiteral("voteId")) && ticket.contains(QStringLiteral("roomId"))) {
        const QString roomId = ticket.value(QStringLiteral("roomId")).toString();
        const QJsonObject running = state.data.value(QStringLiteral("votes")).toObject().value(roomId).toObject();
        const QJsonArray options = running.value(QStringLiteral("options")).toArray();
        if (running.isEmpty() || options.isEmpty()) {
            qInfo() << "RLocalServer: no running vote for the simulated voter, she waits for the next:" << ticket;
            state.waitingVoters[roomId].append({ at, ticket });
            return;
        }
        const int index = qBound(0, ticket.value(QStringLiteral("optionIndex")).toInt(), options.size() - 1);
        ticket.insert(QStringLiteral("voteId"), voteIdOf(running));
        ticket.insert(QStringLiteral("optionId"),
            options.at(index).toObject().value(QStringLiteral("option")).toObject().value(QStringLiteral("optionId")));
    }
    const QString voteId = ticket.value(QStringLiteral("voteId")).toString();
    const QString roomId = roomOfVote(state, voteId);
    if (roomId.isEmpty()) {
        qInfo() << "RLocalServer: tickets for a vote that is not running dropped:" << voteId;
        return;
    }
    QJsonObject votes = state.data.value(QStringLiteral("votes")).toObject();
    QJsonObject vote = votes.value(roomId).toObject();
    QJsonArray options = vote.value(QStringLiteral("options")).toArray();
    const QString optionId = ticket.value(QStringLiteral("optionId")).toString();
    const double count = qMax(0.0, ticket.value(QStringLiteral("ticketNum")).toDouble());
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        const QJsonObject inner = option.value(QStringLiteral("option")).toObject();
        if (inner.value(QStringLiteral("optionId")).toString() != optionId)
            continue;
        option.insert(QStringLiteral("optionTicket"), option.value(QStringLiteral("optionTicket")).toDouble() + count);
        options.replace(i, option);
        vote.insert(QStringLiteral("options"), options);
        const QString userId = ticket.value(QStringLiteral("userId")).toString();
        state.given[voteId][userId][optionId] += count;
        QSet<QString>& voters = state.voters[voteId];
        if (!voters.contains(userId)) {
            voters.insert(userId);
            vote.insert(QStringLiteral("totalJoinNum"), vote.value(QStringLiteral("totalJoinNum")).toInt() + 1);
        }
        votes.insert(roomId, ranked(vote));
        state.data.insert(QStringLiteral("votes"), votes);
        state.changed();
        pushToRoom(server, roomId, QStringLiteral("RoomResult.JoinVoteTicketBroadcast"),
            { { QStringLiteral("voteId"), voteId }, { QStringLiteral("roomId"), roomId },
                { QStringLiteral("userId"), userId }, { QStringLiteral("nickName"), server->world().nickName(userId) },
                { QStringLiteral("subjectType"), configOf(vote).value(QStringLiteral("subjectType")) },
                { QStringLiteral("content"), inner.value(QStringLiteral("content")) },
                { QStringLiteral("ticketNum"), count },
                { QStringLiteral("isFreeTicket"), ticket.value(QStringLiteral("isFreeTicket")).toBool() } });
        return;
    }
    qWarning() << "RLocalServer: vote ticket for an option the vote does not have ignored:" << voteId << optionId;
}

// The votes run, as kept across restarts (the section "votes"): every room's
// history, a vote still running taken as ended now (the client that ran it
// is gone when the server next starts), and the next vote's number.
const QString kVotesSection = QStringLiteral("votes");

QJsonObject keptVotes(const ChatState& state)
{
    QJsonObject history = state.data.value(QStringLiteral("voteHistory")).toObject();
    const QJsonObject running = state.data.value(QStringLiteral("votes")).toObject();
    for (auto it = running.constBegin(); it != running.constEnd(); ++it) {
        QJsonObject vote = it.value().toObject();
        QJsonObject config = configOf(vote);
        config.insert(QStringLiteral("status"), 2);
        config.insert(QStringLiteral("realOverTime"), double(QDateTime::currentMSecsSinceEpoch()));
        vote.insert(QStringLiteral("config"), config);
        vote.insert(QStringLiteral("isHidden"), false);
        QJsonArray ended = history.value(it.key()).toArray();
        ended.prepend(vote);
        history.insert(it.key(), ended);
    }
    return { { QStringLiteral("history"), history }, { QStringLiteral("nextVoteId"), state.nextVoteId } };
}

void restoreVotes(ChatState& state, const QJsonObject& section)
{
    if (section.value(QStringLiteral("history")).isObject()) {
        QJsonObject history;
        const QJsonObject kept = section.value(QStringLiteral("history")).toObject();
        for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
            QJsonArray ended;
            for (const QJsonValue& vote : it.value().toArray()) {
                if (vote.isObject() && !voteIdOf(vote.toObject()).isEmpty())
                    ended.append(vote);
            }
            history.insert(it.key(), ended);
        }
        state.data.insert(QStringLiteral("voteHistory"), history);
    }
    double next = 0;
    if (RLocalAccountState::plainNumber(section.value(QStringLiteral("nextVoteId")), &next) && next >= 1
        && next <= 1000000000)
        state.nextVoteId = int(next);
}

void installVoteSteps(RLocalServer& server, const QSharedPointer<ChatState>& state)
{
    RLocalServer* self = &server;
    // A vote runs in a live: the anchor leaving the own live room ends the
    // room's running vote with it, so that the next live starts without one.
    QObject::connect(self, &RLocalServer::sigReplied, self,
        [self, state](const RLocalRequest& request, const RRServerResponse& response) {
            if (request.command != QLatin1String("RoomCmd.leave") || !response.isSuccess())
                return;
            const QString roomId = field(request, "roomId");
            if (!request.userId.isEmpty() && RLocalRoomLedger::anchorOfRoom(*self, roomId) == request.userId) {
                endVote(self, *state, roomId, 0);
                state->waitingVoters.remove(roomId);
                ++state->liveOfRoom[roomId];
            }
        });
    server.onScenarioStep(QStringLiteral("vote"), [self, state](const QJsonObject& step) {
        const QJsonObject change = step.value(QStringLiteral("vote")).toObject();
        endExpiredVotes(self, *state);
        if (change.value(QStringLiteral("start")).isObject()) {
            // The room's own vote (the anchor's, or one still running) is
            // never ended or replaced by a demo: the step is left out.
            QJsonObject start = change.value(QStringLiteral("start")).toObject();
            const QString publisher = start.take(QStringLiteral("publisherId")).toString();
            const QString roomId = configOf(start).value(QStringLiteral("roomId")).toString();
            const QJsonObject running = state->data.value(QStringLiteral("votes")).toObject().value(roomId).toObject();
            if (!running.isEmpty()) {
                qInfo() << "RLocalServer: the room already runs a vote, the scenario's vote left out:"
                        << voteIdOf(start) << "while" << voteIdOf(running) << "runs in" << roomId;
                return;
            }
            // The time it lasts, on the scenario's timeline.
            const QJsonValue end = change.value(QStringLiteral("end")).toObject().value(QStringLiteral("at"));
            const qint64 lasts = end.isDouble()
                ? qint64(end.toDouble())
                : qint64(configOf(start).value(QStringLiteral("autoOverDuration")).toInt(kScenarioVoteMinutes)) * 60000;
            const qint64 durationMs
                = self->scenarioDelay(int(qBound(qint64(1), lasts, qint64(kLongestScenarioVoteMs))));
            QJsonObject config = configOf(start);
            config.insert(QStringLiteral("autoOverDuration"), int(qMax(qint64(1), (durationMs + 59999) / 60000)));
            start.insert(QStringLiteral("config"), config);
            startVote(self, *state, start, publisher, qMax(qint64(1), durationMs));
        } else if (change.value(QStringLiteral("ticket")).isObject()) {
            addTickets(self, *state, change.value(QStringLiteral("ticket")).toObject(),
                step.value(QStringLiteral("at")).toInt());
        } else if (change.value(QStringLiteral("end")).isString()) {
            const QString roomId = roomOfVote(*state, change.value(QStringLiteral("end")).toString());
            if (!roomId.isEmpty())
                endVote(self, *state, roomId);
        } else {
            qWarning() << "RLocalServer: vote step names nothing to do" << step;
        }
    });
}

// The room's anchor, or an anchor the room lists as one of its channel hosts
// ("unionAnchors"/<room id>), may start, end and hide the room's votes.
bool mayRunVotes(RLocalServer* server, const ChatState& state, const QString& roomId, const QString& userId)
{
    if (userId.isEmpty() || roomId.isEmpty())
        return false;
    if (RLocalRoomLedger::anchorOfRoom(*server, roomId) == userId)
        return true;
    for (const QJsonValue& value :
        state.data.value(QStringLiteral("unionAnchors")).toObject().value(roomId).toArray()) {
        if (value.toObject().value(QStringLiteral("userId")).toString() == userId)
            return true;
    }
    return false;
}

// The running vote as one user sees it: the tickets that user gave each
// option and the free tickets left to the user.
QJsonObject voteAsSeenBy(const ChatState& state, QJsonObject vote, const QString& userId)
{
    const QString voteId = voteIdOf(vote);
    const QHash<QString, double> mine = state.given.value(voteId).value(userId);
    QJsonArray options = vote.value(QStringLiteral("options")).toArray();
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        const QString optionId
            = option.value(QStringLiteral("option")).toObject().value(QStringLiteral("optionId")).toString();
        option.insert(QStringLiteral("userJoinTicket"), mine.value(optionId));
        options.replace(i, option);
    }
    vote.insert(QStringLiteral("options"), options);
    if (state.voters.contains(voteId)) {
        const int freeTicket = configOf(vote).value(QStringLiteral("freeTicket")).toInt();
        vote.insert(QStringLiteral("lessFreeTicket"), qMax(0, freeTicket - state.freeUsed.value(voteId).value(userId)));
    }
    return vote;
}

// The option of the room's running vote, or an empty object.
QJsonObject runningOption(const ChatState& state, const QString& roomId, const QString& optionId)
{
    const QJsonObject vote = state.data.value(QStringLiteral("votes")).toObject().value(roomId).toObject();
    for (const QJsonValue& value : vote.value(QStringLiteral("options")).toArray()) {
        const QJsonObject inner = value.toObject().value(QStringLiteral("option")).toObject();
        if (!optionId.isEmpty() && inner.value(QStringLiteral("optionId")).toString() == optionId)
            return inner;
    }
    return QJsonObject();
}

// "A:5;B:10;" -> [{"giftId": "A", "ticket": 5}, {"giftId": "B", "ticket": 10}];
// an entry that is not a gift id with a positive ticket count is left out.
QJsonArray giftTicketsOf(const QString& text)
{
    QJsonArray tickets;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString giftId = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        bool valid = false;
        const int ticket = entry.section(QLatin1Char(':'), 1, 1).toInt(&valid);
        if (!giftId.isEmpty() && valid && ticket > 0)
            tickets.append(QJsonObject { { QStringLiteral("giftId"), giftId }, { QStringLiteral("ticket"), ticket } });
    }
    return tickets;
}

void installVoteCommands(RLocalServer& server, const QSharedPointer<ChatState>& state)
{
    RLocalServer* self = &server;

    // The room's banner page shows the vote running in the room:
    // GET /h5/room/vote?roomId=<room> answers
    // {"roomId", "running": bool, "voteId", "title"}; the page is loaded
    // again at every start and end of a vote.
    server.http().on(
        QStringLiteral("GET"), QStringLiteral("/h5/room/vote"), [self, state](const RLocalHttpRequest& request) {
            endExpiredVotes(self, *state);
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            const QJsonObject vote = state->data.value(QStringLiteral("votes")).toObject().value(roomId).toObject();
            const QJsonObject config = configOf(vote);
            const QJsonObject answer { { QStringLiteral("roomId"), roomId },
                { QStringLiteral("running"), !vote.isEmpty() },
                { QStringLiteral("voteId"), config.value(QStringLiteral("voteId")).toString() },
                { QStringLiteral("title"), config.value(QStringLiteral("title")).toString() } };
            return RLocalHttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });

    // What the start-vote dialog opens: 1 while a vote runs, else the room's
    // stored configuration ("voteConfigs"/<room id>: -1 to edit, 0 under
    // review), else 2 (a fresh vote).
    server.on(QStringLiteral("RoomCmd.getRoomVoteConfig"), [self, state](const RLocalRequest& request) {
        endExpiredVotes(self, *state);
        const QString roomId = field(request, "roomId");
        if (state->data.value(QStringLiteral("votes")).toObject().contains(roomId))
            return ok(request.command, { { QStringLiteral("configStatus"), 1 } });
        const QJsonObject stored = state->data.value(QStringLiteral("voteConfigs")).toObject().value(roomId).toObject();
        if (!stored.isEmpty())
            return ok(request.command, stored);
        return ok(request.command, { { QStringLiteral("configStatus"), 2 } });
    });

    server.on(QStringLiteral("RoomCmd.createVoteSubject"), [self, state](const RLocalRequest& request) {
        endExpiredVotes(self, *state);
        const QString roomId = field(request, "roomId");
        if (!mayRunVotes(self, *state, roomId, request.userId))
            return failed(kStateRefused, QStringLiteral("只有主播可以发起投票"));
        if (state->data.value(QStringLiteral("votes")).toObject().contains(roomId))
            return failed(kStateRefused, QStringLiteral("当前已有投票进行中"));
        const int subjectType = number(request, "subjectType");
        const int votingType = number(request, "votingType");
        const bool theme = subjectType == 1 && votingType >= 1 && votingType <= 3;
        const bool anchor = subjectType == 2 && votingType >= 3 && votingType <= 5;
        const QString title = field(request, "title");
        const QStringList texts = request.message->getRepeatedString(QStringLiteral("options"));
        if (!theme && !anchor)
            return failed(kStateRefused, QStringLiteral("投票类型错误"));
        if ((theme && title.trimmed().isEmpty()) || texts.isEmpty())
            return failed(kStateRefused, QStringLiteral("投票内容不完整"));
        const QString voteId = QStringLiteral("V%1").arg(9100 + state->nextVoteId++);
        QJsonObject config { { QStringLiteral("voteId"), voteId }, { QStringLiteral("roomId"), roomId },
            { QStringLiteral("subjectType"), subjectType }, { QStringLiteral("title"), title },
            { QStringLiteral("votingType"), votingType },
            { QStringLiteral("autoOverDuration"), number(request, "autoOverDuration") } };
        if (votingType == 2)
            config.insert(QStringLiteral("mulipleLimit"), qMax(1, number(request, "mulipleLimit")));
        if (votingType == 3 || votingType == 4) {
            const QJsonArray tickets = giftTicketsOf(field(request, "giftTickets"));
            if (tickets.isEmpty())
                return failed(kStateRefused, QStringLiteral("请选择刷票礼物"));
            config.insert(QStringLiteral("giftTickets"), tickets);
        }
        if (votingType == 5) {
            qint64 threshold = 0;
            request.message->getInt64(QStringLiteral("diamondThreshold"), threshold, 0);
            config.insert(QStringLiteral("diamondThreshold"), double(threshold));
            config.insert(QStringLiteral("diamondTicket"), 1);
        }
        config.insert(QStringLiteral("freeTicket"), qMax(0, number(request, "freeTicket")));
        QJsonArray options;
        for (int i = 0; i < texts.size(); ++i) {
            QJsonObject option;
            if (anchor) {
                const QJsonObject user = self->world().user(texts.at(i));
                option = { { QStringLiteral("option"),
                               QJsonObject { { QStringLiteral("optionId"), texts.at(i) },
                                   { QStringLiteral("content"), user.value(QStringLiteral("nickName")) } } },
                    { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) } };
            } else {
                option = { { QStringLiteral("option"),
                    QJsonObject { { QStringLiteral("optionId"), QStringLiteral("%1-%2").arg(voteId).arg(i + 1) },
                        { QStringLiteral("content"), texts.at(i) } } } };
            }
            options.append(option);
        }
        startVote(self, *state, { { QStringLiteral("config"), config }, { QStringLiteral("options"), options } },
            request.userId, qint64(qMax(0, number(request, "autoOverDuration"))) * 60 * 1000);
        return ok(request.command);
    });

    server.on(QStringLiteral("RoomCmd.overVoteSubject"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (!mayRunVotes(self, *state, roomId, request.userId))
            return failed(kStateRefused, QStringLiteral("只有主播可以结束投票"));
        endExpiredVotes(self, *state);
        if (!state->data.value(QStringLiteral("votes")).toObject().contains(roomId))
            return failed(kStateNoVote, QStringLiteral("投票不存在"));
        endVote(self, *state, roomId, 3);
        return ok(request.command);
    });

    // Tickets of the signed-in user for an option of the room's running vote.
    const auto give = [self, state](const RLocalRequest& request, double tickets, bool free) {
        endExpiredVotes(self, *state);
        const QString roomId = field(request, "roomId");
        const QString optionId = field(request, "optionId");
        if (runningOption(*state, roomId, optionId).isEmpty())
            return failed(kStateNotFound, QStringLiteral("投票选项不存在"));
        const QJsonObject vote = state->data.value(QStringLiteral("votes")).toObject().value(roomId).toObject();
        addTickets(self, *state,
            { { QStringLiteral("voteId"), voteIdOf(vote) }, { QStringLiteral("userId"), request.userId },
                { QStringLiteral("optionId"), optionId }, { QStringLiteral("ticketNum"), tickets },
                { QStringLiteral("isFreeTicket"), free } });
        return ok(request.command);
    };
    server.on(QStringLiteral("RoomCmd.subjectVote"),
        [give](const RLocalRequest& request) { return give(request, 1, false); });
    server.on(QStringLiteral("RoomCmd.subjectGiftVote"), [give, state](const RLocalRequest& request) {
        const QJsonObject vote
            = state->data.value(QStringLiteral("votes")).toObject().value(field(request, "roomId")).toObject();
        int perGift = 0;
        for (const QJsonValue& value : configOf(vote).value(QStringLiteral("giftTickets")).toArray()) {
            if (value.toObject().value(QStringLiteral("giftId")).toString() == field(request, "giftId"))
                perGift = value.toObject().value(QStringLiteral("ticket")).toInt();
        }
        if (!vote.isEmpty() && perGift <= 0)
            return failed(kStateRefused, QStringLiteral("该礼物不能投票"));
        return give(request, double(qMax(0, number(request, "giftNum"))) * perGift, false);
    });
    server.on(QStringLiteral("RoomCmd.freeTicketVote"), [give, state](const RLocalRequest& request) {
        const QJsonObject vote
            = state->data.value(QStringLiteral("votes")).toObject().value(field(request, "roomId")).toObject();
        const int count = number(request, "ticketNum");
        const QString voteId = voteIdOf(vote);
        const int left = configOf(vote).value(QStringLiteral("freeTicket")).toInt()
            - state->freeUsed.value(voteId).value(request.userId);
        if (!vote.isEmpty() && (count <= 0 || count > left))
            return failed(kStateRefused, QStringLiteral("免费票不足"));
        RRServerResponse answer = give(request, count, true);
        if (answer.state == RRServerResponse::kStateSuccess)
            state->freeUsed[voteId][request.userId] += count;
        return answer;
    });

    // The voters of the running vote, most tickets first.
    server.on(QStringLiteral("RoomCmd.getRoomVoteJoinRank"), [self, state](const RLocalRequest& request) {
        endExpiredVotes(self, *state);
        const QJsonObject vote
            = state->data.value(QStringLiteral("votes")).toObject().value(field(request, "roomId")).toObject();
        if (vote.isEmpty())
            return failed(kStateNoVote, QStringLiteral("投票不存在"));
        QVector<QPair<double, QString>> totals;
        const auto given = state->given.value(voteIdOf(vote));
        for (auto it = given.constBegin(); it != given.constEnd(); ++it) {
            double sum = 0;
            for (double tickets : it.value())
                sum += tickets;
            totals.append({ sum, it.key() });
        }
        std::stable_sort(
            totals.begin(), totals.end(), [](const QPair<double, QString>& a, const QPair<double, QString>& b) {
                return a.first > b.first || (a.first == b.first && a.second < b.second);
            });
        QJsonArray ranks;
        for (const auto& entry : totals) {
            const QJsonObject user = self->world().user(entry.second);
            ranks.append(QJsonObject { { QStringLiteral("userId"), entry.second },
                { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                { QStringLiteral("ticketNum"), entry.first } });
        }
        return ok(request.command, { { QStringLiteral("ranks"), ranks } });
    });

    // The channel anchors of a room the anchor may put into an anchor vote:
    // the room's anchor and its channel hosts.
    server.on(QStringLiteral("LiveRoomCmd.getUnionVideoRoomAnchorInfos"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        QJsonArray list;
        const QString anchorId = RLocalRoomLedger::anchorOfRoom(*self, roomId);
        QStringList ids;
        if (!anchorId.isEmpty())
            ids << anchorId;
        for (const QJsonValue& value :
            state->data.value(QStringLiteral("unionAnchors")).toObject().value(roomId).toArray()) {
            const QString id = value.toObject().value(QStringLiteral("userId")).toString();
            if (!id.isEmpty() && !ids.contains(id))
                ids << id;
        }
        for (const QString& id : ids) {
            const QJsonObject user = self->world().user(id);
            list.append(QJsonObject { { QStringLiteral("userId"), id },
                { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) } });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
}
} // namespace

void installLocalChatCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    auto state = QSharedPointer<ChatState>::create();
    bool readable = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("chat.json"), &readable);
    if (readable) {
        state->data = QJsonDocument::fromJson(bytes).object();
    }
    state->kept = RLocalAccountState::of(server);
    restoreVotes(*state, state->kept->restored(kVotesSection).toObject());
    // Taken on the server's thread, where the votes change.
    state->kept->keep(kVotesSection, [state] { return QJsonValue(keptVotes(*state)); });

    server.on(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), [state](const RLocalRequest& request) {
        // The verdict is true for a text that holds a masked or refused word.
        const QString text = field(request, "checkContent");
        bool refused = false;
        for (const QString& word : words(state->data, "maskedWords") + words(state->data, "refusedWords")) {
            refused = refused || text.contains(word);
        }
        return ok(request.command, { { QStringLiteral("data"), refused } });
    });

    server.on(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"), [state](const RLocalRequest& request) {
        QString text = field(request, "checkContent");
        for (const QString& word : words(state->data, "refusedWords")) {
            if (text.contains(word)) {
                return failed(kStateRefused, QStringLiteral("内容违规"));
            }
        }
        bool masked = false;
        for (const QString& word : words(state->data, "maskedWords")) {
            if (text.contains(word)) {
                text.replace(word, QString(word.size(), QLatin1Char('*')));
                masked = true;
            }
        }
        RRServerResponse response = ok(request.command, { { QStringLiteral("data"), text } });
        if (masked && number(request, "sensitiveType") == 2) {
            // Room chat with forbidden words is shown to its sender only.
            response.state = kStateMasked;
            response.code = kStateMasked;
        }
        return response;
    });

    server.on(QStringLiteral("MyCmd.sendPrivateMsg"), [self](const RLocalRequest& request) {
        const QString receiveId = field(request, "receiveId");
        if (self->world().user(receiveId).isEmpty()) {
            return failed(kStateNotFound, QStringLiteral("用户不存在"));
        }
        return ok(request.command);
    });

    server.on(QStringLiteral("PrankCmd.getPrankList"), [state](const RLocalRequest& request) {
        const QString userId = field(request, "userId");
        if (number(request, "prankListType") == 0) {
            state->owner.insert(request.client, userId); // the anchor's own menu
        }
        const QJsonArray list = menuOf(*state, request.client, userId);
        return ok(request.command,
            { { QStringLiteral("list"), encodedItems(list) },
                { QStringLiteral("popularList"),
                    encodedItems(state->data.value(QStringLiteral("popularPranks")).toArray()) },
                { QStringLiteral("recommendList"),
                    encodedItems(state->data.value(QStringLiteral("recommendPranks")).toArray()) } });
    });

    // The edits change the own menu the connection loaded last, else the
    // first anchor's of the world.
    const auto ownMenu = [state](const RLocalRequest& request) -> QJsonArray& {
        const QString owner = state->owner.value(
            request.client, state->data.value(QStringLiteral("prankMenus")).toObject().keys().value(0));
        return menuOf(*state, request.client, owner);
    };

    server.on(QStringLiteral("PrankCmd.addPrank"), [state, ownMenu](const RLocalRequest& request) {
        QJsonArray& menu = ownMenu(request);
        const QJsonObject item { { QStringLiteral("id"), QStringLiteral("n%1").arg(state->nextPrankId++) },
            { QStringLiteral("prankContent"), urlDecode(field(request, "prankContent")) },
            { QStringLiteral("giftId"), field(request, "giftId") },
            { QStringLiteral("giftNum"), number(request, "giftNum") } };
        const int at = indexOf(menu, field(request, "insertToId"));
        menu.insert(at < 0 ? menu.size() : at, item);
        return ok(request.command);
    });

    server.on(QStringLiteral("PrankCmd.updatePrank"), [ownMenu](const RLocalRequest& request) {
        QJsonArray& menu = ownMenu(request);
        const int at = indexOf(menu, field(request, "id"));
        if (at < 0) {
            return failed(kStateNotFound, QStringLiteral("整蛊项不存在"));
        }
        QJsonObject item = menu.at(at).toObject();
        item.insert(QStringLiteral("prankContent"), urlDecode(field(request, "prankContent")));
        item.insert(QStringLiteral("giftId"), field(request, "giftId"));
        item.insert(QStringLiteral("giftNum"), number(request, "giftNum"));
        menu.replace(at, item);
        return ok(request.command);
    });

    server.on(QStringLiteral("PrankCmd.deletePrank"), [ownMenu](const RLocalRequest& request) {
        QJsonArray& menu = ownMenu(request);
        const int at = indexOf(menu, field(request, "id"));
        if (at < 0) {
            return failed(kStateNotFound, QStringLiteral("整蛊项不存在"));
        }
        menu.removeAt(at);
        return ok(request.command);
    });

    server.on(QStringLiteral("PrankCmd.changePrankOrder"), [ownMenu](const RLocalRequest& request) {
        QJsonArray& menu = ownMenu(request);
        const int from = indexOf(menu, field(request, "changeId"));
        const int to = indexOf(menu, field(request, "targetId"));
        if (from < 0 || to < 0) {
            return failed(kStateNotFound, QStringLiteral("整蛊项不存在"));
        }
        const QJsonValue moved = menu.at(from);
        menu.replace(from, menu.at(to));
        menu.replace(to, moved);
        return ok(request.command);
    });

    installVoteSteps(server, state);
    server.on(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), [self, state](const RLocalRequest& request) {
        endExpiredVotes(self, *state);
        const QJsonObject vote
            = state->data.value(QStringLiteral("votes")).toObject().value(field(request, "roomId")).toObject();
        if (vote.isEmpty()) {
            return failed(kStateNoVote, QStringLiteral("投票不存在"));
        }
        return ok(request.command, voteAsSeenBy(*state, vote, request.userId));
    });

    server.on(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), [self, state](const RLocalRequest& request) {
        endExpiredVotes(self, *state);
        const QJsonArray all
            = state->data.value(QStringLiteral("voteHistory")).toObject().value(field(request, "roomId")).toArray();
        bool showHidden = false;
        request.message->getBool(QStringLiteral("showHidden"), showHidden, false);
        const QString lastId = field(request, "lastId");
        const int num = qMax(1, number(request, "num"));
        bool started = lastId.isEmpty();
        QJsonArray page;
        for (const QJsonValue& value : all) {
            const QJsonObject vote = value.toObject();
            const QString voteId
                = vote.value(QStringLiteral("config")).toObject().value(QStringLiteral("voteId")).toString();
            if (!started) {
                started = voteId == lastId;
                continue;
            }
            if (page.size() < num && (showHidden || !vote.value(QStringLiteral("isHidden")).toBool())) {
                page.append(vote);
            }
        }
        return ok(request.command, { { QStringLiteral("votes"), page } });
    });

    // Marks an ended vote of the room hidden or shown again.
    server.on(QStringLiteral("RoomCmd.hiddenVoteOption"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        const QString voteId = field(request, "voteId");
        if (!mayRunVotes(self, *state, roomId, request.userId))
            return failed(kStateRefused, QStringLiteral("只有主播可以操作投票"));
        bool hidden = false;
        request.message->getBool(QStringLiteral("hidden"), hidden, false);
        QJsonObject history = state->data.value(QStringLiteral("voteHistory")).toObject();
        QJsonArray votes = history.value(roomId).toArray();
        for (int i = 0; i < votes.size(); ++i) {
            QJsonObject vote = votes.at(i).toObject();
            if (vote.value(QStringLiteral("config")).toObject().value(QStringLiteral("voteId")).toString() == voteId) {
                vote.insert(QStringLiteral("isHidden"), hidden);
                votes.replace(i, vote);
                history.insert(roomId, votes);
                state->data.insert(QStringLiteral("voteHistory"), history);
                state->changed();
                return ok(request.command);
            }
        }
        return failed(kStateNotFound, QStringLiteral("投票不存在"));
    });

    installVoteCommands(server, state);

    // The room's rocket box; each user opens a box once: the first opening
    // gives the prize, every later one is refused. The box stands in the
    // room of the anchor it names; any other room has none.
    server.on(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"), [self, state](const RLocalRequest& request) {
        QJsonObject box = state->data.value(QStringLiteral("rocketBox")).toObject();
        const QString owner = box.take(QStringLiteral("anchorId")).toString();
        if (!owner.isEmpty() && RLocalRoomLedger::anchorOfRoom(*self, field(request, "roomId")) != owner) {
            return ok(request.command, { { QStringLiteral("boxNum"), 0 }, { QStringLiteral("overTime"), 0 } });
        }
        const QString boxId = box.value(QStringLiteral("boxId")).toString();
        if (state->openedRocketBoxes.contains(qMakePair(boxId, request.userId))) {
            box.insert(QStringLiteral("isOpen"), true);
        }
        return ok(request.command, box);
    });

    server.on(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox"), [state](const RLocalRequest& request) {
        const QString boxId = field(request, "boxId");
        if (boxId.isEmpty()) {
            return failed(kStateNotFound, QStringLiteral("宝箱不存在"));
        }
        const auto opening = qMakePair(boxId, request.userId);
        if (state->openedRocketBoxes.contains(opening)) {
            return failed(kStateRefused, QStringLiteral("你已打开过这个宝箱"));
        }
        state->openedRocketBoxes.insert(opening);
        return ok(request.command, state->data.value(QStringLiteral("rocketPrize")).toObject());
    });

    // The chat-log server takes the chat records whose sign it can check with
    // the key it shares with the client.
    server.http().on(
        QStringLiteral("POST"), QStringLiteral("/burySite/rrMessageRecord"), [](const RLocalHttpRequest& request) {
            const QUrlQuery form(QString::fromUtf8(request.body));
            const auto field
                = [&form](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
            const QByteArray expected = QCryptographicHash::hash(
                (field("rrId") + field("chatInfo") + field("chatTime")
                    + RGlobalConfig::getInstance()->getConfig(QStringLiteral("ChatLogSignSalt")))
                    .toUtf8(),
                QCryptographicHash::Md5)
                                            .toHex()
                                            .toUpper();
            if (field("sign").toLatin1() != expected) {
                return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":1,\"msg\":\"sign error\"}"));
            }
            return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":0}"));
        });

    // The gift boxes and the gifts each may yield ("giftboxes.json").
    bool boxesReadable = false;
    const QJsonObject boxes
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("giftboxes.json"), &boxesReadable)).object();
    server.on(QStringLiteral("MyCmd.getGiftBoxTabInfo"),
        [boxes](const RLocalRequest& request) { return ok(request.command, boxes); });

    // The red packets a user may put into the room ("redpacket.json"); the
    // send itself is answered with the grabs (RLocalRedPacketCommands.cpp).
    bool packetsReadable = false;
    const QJsonObject packets
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("redpacket.json"), &packetsReadable)).object();
    // The condition names the anchor the packet goes into the room of: the
    // asking anchor's own live room.
    server.on(QStringLiteral("RedPacketCmd.getRedPacketConfig"), [packets, &server](const RLocalRequest& request) {
        QJsonObject config = packets;
        const QJsonObject anchor = server.world().user(request.userId);
        if (!anchor.isEmpty()) {
            config.insert(QStringLiteral("anchorId"), request.userId);
            config.insert(QStringLiteral("anchor"), anchor.value(QStringLiteral("nickName")));
        }
        return ok(request.command, config);
    });

    // Who caught what of a red packet put into the room: this world keeps no
    // catches, so every named packet has an empty list.
    server.on(QStringLiteral("RedPacketCmd.getRedPacketRewardDetailList"), [](const RLocalRequest& request) {
        const QString id = field(request, "redPacketId");
        if (id.isEmpty()) {
            return failed(kStateNotFound, QStringLiteral("红包不存在"));
        }
        return ok(request.command, { { QStringLiteral("redPacketId"), id }, { QStringLiteral("list"), QJsonArray() } });
    });

    // A reminder for a wedding the world announced ("weddings" of "chatcards.json", by id).
    server.on(QStringLiteral("ActivityCmd.subscribeMarry"), [&server](const RLocalRequest& request) {
        qint64 id = 0;
        request.message->getInt64(QStringLiteral("marryInfoId"), id, 0);
        bool read = false;
        const QJsonObject weddings
            = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("chatcards.json"), &read))
                  .object()
                  .value(QStringLiteral("weddings"))
                  .toObject();
        return id > 0 && weddings.contains(QString::number(id)) ? ok(request.command)
                                                                : failed(kStateNotFound, QStringLiteral("婚礼不存在"));
    });

    // The room rave: the line a public message is replaced with while it runs
    // (this world's rave is over, so the typed text goes out).
    server.on(QStringLiteral("ActivityCmd.getRaveInfo"), [state](const RLocalRequest& request) {
        return ok(
            request.command, { { QStringLiteral("data"), state->data.value(QStringLiteral("raveText")).toString() } });
    });
}
