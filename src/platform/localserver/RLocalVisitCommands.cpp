// The world's rooms as a visitor finds them. A signed-in user who enters a
// room that is not the own one hears that room's life: the world's scenario
// "scenarios/room-<room id>.json" (when it has one) plays for that connection
// from the entry until it leaves the room, enters another or goes. And the
// anchor on air in a room is in the room's RTC channel with picture and sound
// once the server has named it to a client (the room data of a personal
// room, the mic order of a channel room), so a visitor's video plays; the
// other side of a room's PK fight is there too once the room's fight data
// named it.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/SimulatedRtcEngine.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

namespace {

using agora::rtc::SimulatedRtcEngine;
using localreply::field;

struct Visit
{
    QString roomId;
    QList<QPointer<QTimer>> timers;
};

struct VisitState
{
    QHash<int, Visit> visits; // connection -> the room it visits
    QHash<QString, QString> onAir; // RTC channel -> the world's anchor put there
    QHash<QString, QString> opponents; // RTC channel -> the other side of the room's PK fight
};

// The RTC channel a client joins for the room: the number the client makes
// of the room id (its kind letter and the server type set the high bits).
QString channelOf(const QString& roomId)
{
    if (roomId.isEmpty()) {
        return QString();
    }
    const QChar kind = roomId.at(0);
    const int serverType = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ServerType")).toInt();
    const int n = roomId.mid(2).toInt();
    qint64 number = roomId.toInt();
    if (kind == QLatin1Char('L')) {
        number = n | (serverType == 1002 ? 0x10000000 : serverType == 1000 ? 0x20000000 : 0x30000000);
    } else if (kind == QLatin1Char('U')) {
        number = n | (serverType == 1002 ? 0x40000000 : serverType == 1000 ? 0x50000000 : 0x60000000);
    }
    return number > 0 ? QString::number(number) : QString();
}

// Puts a person of the world into the room's channel with picture and sound,
// in a place the world keeps by channel (the room's anchor on air, the other
// side of its PK fight); whoever the world had in that place before leaves
// the channel. An empty id only empties the place.
void putInChannel(QHash<QString, QString>& places, const QString& roomId, const QString& userId)
{
    const QString channel = channelOf(roomId);
    if (channel.isEmpty()) {
        return;
    }
    const QString before = places.value(channel);
    if (!before.isEmpty() && before != userId) {
        SimulatedRtcEngine::remoteUserLeave(channel, agora::rtc::UserId(before.toULongLong()));
        places.remove(channel);
    }
    const agora::rtc::UserId uid = agora::rtc::UserId(userId.toULongLong());
    if (uid == 0 || SimulatedRtcEngine::remoteUsers(channel).contains(uid)) {
        return;
    }
    SimulatedRtcEngine::RemoteUser user;
    user.uid = uid;
    user.video = true;
    user.audio = true;
    SimulatedRtcEngine::remoteUserJoin(channel, user);
    places.insert(channel, userId);
}

void endVisit(VisitState& state, int client)
{
    const Visit visit = state.visits.take(client);
    int left = 0;
    for (const QPointer<QTimer>& timer : visit.timers) {
        if (timer) {
            ++left;
            delete timer.data();
        }
    }
    if (!visit.roomId.isEmpty()) {
        qInfo() << "RLocalServer: the visit of client" << client << "to" << visit.roomId << "ended," << left
                << "steps left unplayed";
    }
}

// Schedules a step for the visit: a plain step once, a repeat's steps in
// rounds every "every" ms for as long as the visit lasts.
void scheduleStep(RLocalServer* server, Visit& visit, const QJsonObject& step, int delayMs)
{
    auto* timer = new QTimer(server);
    timer->setSingleShot(true);
    if (step.contains(QStringLiteral("repeat"))) {
        const QJsonObject repeat = step.value(QStringLiteral("repeat")).toObject();
        const int every = repeat.value(QStringLiteral("every")).toInt();
        const QJsonArray steps = repeat.value(QStringLiteral("steps")).toArray();
        if (every < RLocalServer::kShortestRound || steps.isEmpty()) {
            qWarning() << "RLocalServer: a visit's repeat needs steps and a round of" << RLocalServer::kShortestRound
                       << "ms or more";
            delete timer;
            return;
        }
        QPointer<QTimer> rounds(timer);
        QObject::connect(timer, &QTimer::timeout, server, [server, rounds, repeat, every] {
            if (!rounds) {
                return;
            }
            // One round: each step at its time within the round, on timers
            // that go with the round's timer.
            for (const QJsonValue& value : RLocalServer::repeatRound(repeat, 0)) {
                const QJsonObject inner = value.toObject();
                QTimer::singleShot(server->scenarioDelay(inner.value(QStringLiteral("at")).toInt()), rounds.data(),
                    [server, inner] { server->playStep(inner); });
            }
            rounds->setSingleShot(false);
            rounds->start(server->scenarioDelay(every));
        });
    } else {
        QObject::connect(timer, &QTimer::timeout, server, [server, step] {
            if (!server->playStep(step)) {
                qWarning() << "RLocalServer: a visit's step of no known kind skipped:" << step;
            }
        });
    }
    timer->start(qMax(0, delayMs));
    visit.timers.append(timer);
}

void startVisit(RLocalServer* server, VisitState& state, int client, const QString& roomId)
{
    endVisit(state, client);
    Visit visit;
    visit.roomId = roomId;
    bool read = false;
    const QByteArray bytes
        = server->world().readFile(QStringLiteral("scenarios/room-") + roomId + QStringLiteral(".json"), &read);
    const QJsonDocument scenario = read ? QJsonDocument::fromJson(bytes) : QJsonDocument();
    if (read && !scenario.isArray()) {
        qWarning() << "RLocalServer: the scenario of room" << roomId << "is not a list of steps";
    }
    for (const QJsonValue& value : scenario.array()) {
        const QJsonObject step = value.toObject();
        scheduleStep(server, visit, step, server->scenarioDelay(step.value(QStringLiteral("at")).toInt()));
    }
    if (!visit.timers.isEmpty()) {
        qInfo() << "RLocalServer: client" << client << "visits" << roomId << "with" << visit.timers.size()
                << "steps of its life";
    }
    state.visits.insert(client, visit);
}

} // namespace

void installLocalVisitCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    auto state = QSharedPointer<VisitState>::create();

    QObject::connect(self, &RLocalServer::sigReplied, self,
        [self, state](const RLocalRequest& request, const RRServerResponse& response) {
            const QString& command = request.command;
            if (command == QLatin1String("RoomCmd.enter")) {
                const QString roomId = field(request, "roomId");
                if (!response.isSuccess() || request.userId.isEmpty()) {
                    return;
                }
                if (self->world().anchorOfRoom(roomId) == request.userId) {
                    endVisit(*state, request.client);
                    return;
                }
                startVisit(self, *state, request.client, roomId);
            } else if (command == QLatin1String("RoomCmd.leave")) {
                if (state->visits.value(request.client).roomId == field(request, "roomId")) {
                    endVisit(*state, request.client);
                }
            } else if (command == QLatin1String("UserCmd.offline")) {
                endVisit(*state, request.client);
            } else if ((command == QLatin1String("LiveRoomCmd.getLiveRoomData")
                           || command == QLatin1String("LiveRoomCmd.getLiveRoomLiveList"))
                && response.isSuccess() && response.message) {
                // The anchor the server names as on air in the room is there.
                QString onAir;
                response.message->getString(QStringLiteral("liveUserId"), onAir, QString());
                const QString roomId = field(request, "roomId");
                if (!onAir.isEmpty() && onAir != request.userId && !roomId.isEmpty()) {
                    putInChannel(state->onAir, roomId, onAir);
                }
            } else if (command == QLatin1String("LiveRoomCmd.getLiveRoomFightData")) {
                // A visitor told of the room's fight sees its other side too.
                // The anchor's own room is left to the anchor's own fights.
                const QString roomId = field(request, "roomId");
                const QString anchor = self->world().anchorOfRoom(roomId);
                if (roomId.isEmpty() || anchor.isEmpty() || anchor == request.userId) {
                    return;
                }
                QString inviter;
                QString invitee;
                if (response.isSuccess() && response.message) {
                    response.message->getString(QStringLiteral("inviterId"), inviter, QString());
                    response.message->getString(QStringLiteral("inviteeId"), invitee, QString());
                }
                const QString opponent = inviter == anchor ? invitee : invitee == anchor ? inviter : QString();
                putInChannel(state->opponents, roomId, opponent == request.userId ? QString() : opponent);
            }
        });
    QObject::connect(
        self, &RLocalServer::sigClientDisconnected, self, [state](int client) { endVisit(*state, client); });
}
