// Answers of the embedded server to the mic queue of a room: room actions
// (checked against the acting user's role in the room; they change the room's
// connect-mic list and come back to the room's clients as
// "RoomResult.RoomActionBroadcast"), the mic list, the mic-order time and
// whether the room's connect-mic is open. The starting data is the world's
// "mic.json"; an anchor's own room ("LD"/"LR"/"LP" + user id) takes the entry
// of the anchor's user id. A channel room's mic order (the anchor on air, the
// anchors waiting and the applicants) starts from "carousel.json", or from
// "service.json"'s "liveLists" for a room it does not list, and follows the
// carousel, hug and approval actions; the grades of a hall's anchors put
// the one on air first. One who goes out of a room leaves its mic list and
// its order.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "rtc/SimulatedRtcEngine.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchRoom;
using localreply::number;
using localreply::ok;

// The acting user's role in the room does not allow the action.
constexpr int kStateNoRight = 386;

// A room's mic data as it changes while the server runs.
struct MicRoom
{
    int micTime = 0;
    bool openMic = true;
    bool speakLocked = false; // only administrators may speak
    // userId, status, micType, micTime, anchorForbidMic; the status: 1 applied
    // (an open request the anchor answers), 2 connected, 4 accepted or invited
    // and waiting for the viewer
    QList<QJsonObject> rows;
};

// The states of a row of a room's mic list.
constexpr int kApplied = 1;
constexpr int kWaiting = 4;

// A channel room's mic order as it changes while the server runs.
struct Carousel
{
    QString liveUserId; // on air
    QStringList liveList; // waiting, in order
    QStringList applicants;
    int liveTime = 0; // seconds an anchor's turn on air lasts
    qint64 onAirSinceMs = 0; // when the anchor on air went on air
    bool approval = false; // joining needs the host's approval
};

// The seconds left of the turn of the anchor on air, by the clock.
int secondsLeft(const Carousel& carousel)
{
    if (carousel.liveUserId.isEmpty()) {
        return 0;
    }
    const qint64 played = (QDateTime::currentMSecsSinceEpoch() - carousel.onAirSinceMs) / 1000;
    return int(qBound<qint64>(0, carousel.liveTime - played, carousel.liveTime));
}

struct MicState
{
    QJsonObject world; // the "rooms" object of mic.json
    int defaultMicTime = 300;
    QHash<QString, MicRoom> rooms;
    QJsonObject carouselWorld; // the "rooms" object of carousel.json
    QJsonObject liveLists; // service.json's on-air anchor by room
    QHash<QString, Carousel> carousels;
    QSet<QString> scenarioViewers; // users the world plays: in its mic lists or acting in a scenario
};

// How long a world anchor takes to accept an application in its room, and a
// scenario viewer to confirm after the anchor accepted it.
constexpr int kAutoAcceptMs = 1500;
constexpr int kViewerConfirmMs = 1000;

bool isOwnRoom(const QString& roomId)
{
    return roomId.size() > 2
        && (roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
            || roomId.startsWith(QLatin1String("LP")));
}

MicRoom& micRoomOf(MicState& state, const QString& roomId)
{
    auto it = state.rooms.find(roomId);
    if (it != state.rooms.end()) {
        return it.value();
    }
    QJsonObject data = state.world.value(roomId).toObject();
    if (data.isEmpty() && isOwnRoom(roomId)) {
        data = state.world.value(roomId.mid(2)).toObject();
    }
    MicRoom room;
    room.micTime = data.value(QStringLiteral("micTime")).toInt(state.defaultMicTime);
    room.openMic = data.value(QStringLiteral("openMic")).toBool(true);
    for (const QJsonValue& row : data.value(QStringLiteral("micList")).toArray()) {
        room.rows << row.toObject();
    }
    return state.rooms.insert(roomId, room).value();
}

int rowOf(const MicRoom& room, const QString& userId)
{
    for (int i = 0; i < room.rows.size(); ++i) {
        if (room.rows.at(i).value(QStringLiteral("userId")).toString() == userId) {
            return i;
        }
    }
    return -1;
}

void setRow(MicRoom& room, const QString& userId, int status, int micType)
{
    QJsonObject row { { QStringLiteral("userId"), userId }, { QStringLiteral("status"), status },
        { QStringLiteral("micType"), micType }, { QStringLiteral("micTime"), 0 },
        { QStringLiteral("anchorForbidMic"), false } };
    const int index = rowOf(room, userId);
    if (index < 0) {
        room.rows << row;
        return;
    }
    row.insert(QStringLiteral("micTime"), room.rows.at(index).value(QStringLiteral("micTime")));
    room.rows[index] = row;
}

void setRowField(MicRoom& room, const QString& userId, const QString& name, const QJsonValue& value)
{
    const int index = rowOf(room, userId);
    if (index >= 0) {
        room.rows[index].insert(name, value);
    }
}

QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        list << item.toString();
    }
    return list;
}

Carousel& carouselOf(MicState& state, const QString& roomId)
{
    auto it = state.carousels.find(roomId);
    if (it != state.carousels.end()) {
        return it.value();
    }
    Carousel carousel;
    const QJsonObject data = state.carouselWorld.value(roomId).toObject();
    if (!data.isEmpty()) {
        carousel.liveUserId = data.value(QStringLiteral("liveUserId")).toString();
        carousel.liveList = texts(data.value(QStringLiteral("liveList")));
        carousel.applicants = texts(data.value(QStringLiteral("applicants")));
        carousel.liveTime = data.value(QStringLiteral("liveTime")).toInt();
        carousel.approval = data.value(QStringLiteral("approval")).toBool();
    } else {
        carousel.liveUserId = state.liveLists.value(roomId).toString();
        if (!carousel.liveUserId.isEmpty()) {
            carousel.liveList << carousel.liveUserId;
        }
    }
    carousel.onAirSinceMs = QDateTime::currentMSecsSinceEpoch();
    return state.carousels.insert(roomId, carousel).value();
}

// What one carousel, hug or approval action does to the room's mic order.
void applyCarousel(MicState& state, const QString& roomId, int actType, const QString& targetId)
{
    if (targetId.isEmpty()) {
        return;
    }
    Carousel& carousel = carouselOf(state, roomId);
    switch (actType) {
    case 19: // joins the order, or asks to
        if (targetId != carousel.liveUserId && !carousel.liveList.contains(targetId)
            && !carousel.applicants.contains(targetId)) {
            (carousel.approval ? carousel.applicants : carousel.liveList) << targetId;
        }
        break;
    case 20: // leaves the order
        carousel.liveList.removeAll(targetId);
        carousel.applicants.removeAll(targetId);
        break;
    case 22: // agreed to go on air
        carousel.liveList.removeAll(targetId);
        carousel.liveUserId = targetId;
        carousel.onAirSinceMs = QDateTime::currentMSecsSinceEpoch();
        break;
    case 23: // off air: the next in the order follows
        if (carousel.liveUserId == targetId) {
            carousel.liveUserId = carousel.liveList.isEmpty() ? QString() : carousel.liveList.takeFirst();
            carousel.onAirSinceMs = QDateTime::currentMSecsSinceEpoch();
        }
        break;
    case 21:
        carousel.liveTime *= 2;
        break;
    case 27: // approved
        if (carousel.applicants.removeAll(targetId) > 0) {
            carousel.liveList << targetId;
        }
        break;
    case 28: // refused
        carousel.applicants.removeAll(targetId);
        break;
    default:
        break;
    }
}

// The channel settings a room action changes: the mic-order mode and the
// live mic-order duration.
void applyChannelSetting(MicState& state, const QString& roomId, int actType, int position)
{
    switch (actType) {
    case 29:
        carouselOf(state, roomId).approval = position == 1;
        break;
    case 32:
        carouselOf(state, roomId).liveTime = position;
        break;
    case 34:
        micRoomOf(state, roomId).speakLocked = position == 1;
        break;
    default:
        break;
    }
}

// What one action does to the room's mic data.
void apply(MicState& state, const QString& roomId, int actType, const QString& targetId, int position)
{
    MicRoom& room = micRoomOf(state, roomId);
    switch (actType) {
    case 3: // apply
        setRow(room, targetId, kApplied, position);
        break;
    case 7: // accepted, waiting for the confirmation
    case 8: // invited
        setRow(room, targetId, kWaiting, position);
        break;
    case 1: // confirmed: on the mic, for the room's mic time
        setRow(room, targetId, 2, position);
        if (const int index = rowOf(room, targetId);
            room.rows.at(index).value(QStringLiteral("micTime")).toInt() <= 0) {
            room.rows[index].insert(QStringLiteral("micTime"), room.micTime);
        }
        break;
    case 2: // disconnected
    case 4: // refused
    case 5: // declined after acceptance
    case 6: // declined the invitation
        if (const int index = rowOf(room, targetId); index >= 0) {
            room.rows.removeAt(index);
        }
        break;
    case 9: {
        const int index = rowOf(room, targetId);
        if (index >= 0) {
            const int time = room.rows.at(index).value(QStringLiteral("micTime")).toInt();
            room.rows[index].insert(QStringLiteral("micTime"), qMax(time, room.micTime) * 2);
        }
        break;
    }
    case 10:
        room.openMic = position != 0;
        break;
    case 11:
    case 12:
        setRowField(room, targetId, QStringLiteral("anchorForbidMic"), actType == 11);
        break;
    case 17:
        room.micTime = position;
        break;
    default:
        break;
    }
}

// The user who acts: the target for the actions a user takes on its own
// behalf, the room's anchor for the others.
QString operatorOf(
    RLocalServer* server, const QString& roomId, int actType, const QString& targetId, const QString& requesterId)
{
    switch (actType) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 19:
    case 22:
    case 26:
        return targetId;
    case 20:
    case 23:
        return requesterId.isEmpty() ? targetId : requesterId;
    case 2: // a viewer leaving its own mic, or withdrawing its own application
    case 4:
        if (!requesterId.isEmpty() && requesterId == targetId) {
            return targetId;
        }
        [[fallthrough]];
    default: {
        const QString anchor = server->world().anchorOfRoom(roomId);
        return anchor.isEmpty() ? targetId : anchor;
    }
    }
}

// Whether userId may take the action in the room: a user acts for itself
// (applying, confirming, declining, withdrawing its own application); the
// room's anchor and its host act on others.
bool mayAct(RLocalServer* server, const QString& roomId, int actType, const QString& targetId, const QString& userId)
{
    switch (actType) {
    case 1: // confirms after the acceptance
    case 3: // applies
    case 22:
    case 26: // declines being put on live
        return targetId.isEmpty() || targetId == userId;
    case 19: // joins the mic order
    case 20: // leaves it
    case 23: // goes off air
        if (targetId == userId) {
            return true;
        }
        break;
    case 5: // declines the confirmation (target: the anchor)
    case 6: // declines the invitation (target: the anchor)
        return true;
    case 2: // leaves the mic it is on
    case 4: // refuses an application, or withdraws its own
        if (targetId == userId) {
            return true;
        }
        break;
    default:
        break;
    }
    if (userId == server->world().anchorOfRoom(roomId)) {
        return true;
    }
    const QJsonObject room = server->world().room(roomId);
    return !userId.isEmpty()
        && (room.value(QStringLiteral("micAdminId")).toString() == userId
            || room.value(QStringLiteral("controlMicId")).toString() == userId);
}

// The host mic and the control of the mic are announced by broadcasts of
// their own: "LiveResult.LiveRoomManagerMicBroadcast" when a host goes on or
// off the host mic, "LiveResult.LiveRoomControlMicBroadcast" when a manager
// takes or gives back the control of the mic.
void sendMicBroadcast(RLocalServer* server, const QString& roomId, int actType, int position, const QString& userId)
{
    RProtoBufMessage notice;
    if (actType == 30) {
        notice.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast"));
        notice.fromJsonObject({ { QStringLiteral("roomId"), roomId }, { QStringLiteral("flag"), position == 1 },
            { QStringLiteral("managerId"), userId } });
    } else if (actType == 31) {
        notice.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.LiveRoomControlMicBroadcast"));
        notice.fromJsonObject({ { QStringLiteral("roomId"), roomId }, { QStringLiteral("flag"), position == 1 },
            { QStringLiteral("controlUserId"), position == 1 ? userId : QString() } });
    } else {
        return;
    }
    server->broadcastToRoom(roomId, notice.getProtoName(), notice);
}

// Carries out a room action of userId when the user may take it: the room's
// mic data change and the room's clients hear of it.
// The RTC channel of a room, as the client names it when it joins.
QString rtcChannelOf(const QString& roomId)
{
    const QChar kind = roomId.isEmpty() ? QChar() : roomId.at(0);
    const int n = roomId.mid(2).toInt();
    if (kind == QLatin1Char('L')) {
        return QString::number(n | 0x30000000);
    }
    if (kind == QLatin1Char('U')) {
        return QString::number(n | 0x60000000);
    }
    return QString::number(roomId.toInt());
}

bool act(RLocalServer* server, const QSharedPointer<MicState>& shared, const QString& roomId, int actType,
    const QString& targetId, int position, const QString& userId, bool fromInside = true);

// What the world does after an action: a world anchor whose room takes
// applications accepts them, a scenario viewer confirms once accepted and
// then speaks (and shows its camera for a video mic) in the room's RTC
// channel until dropped.
void followUp(RLocalServer* server, const QSharedPointer<MicState>& shared, const QString& roomId, int actType,
    const QString& targetId, int position)
{
    MicState& state = *shared;
    const bool viewer = state.scenarioViewers.contains(targetId);
    const QString anchor = server->world().anchorOfRoom(roomId);
    if (actType == 3 && !anchor.isEmpty() && targetId != anchor
        && state.world.value(roomId).toObject().value(QStringLiteral("autoAccept")).toBool()) {
        QTimer::singleShot(kAutoAcceptMs, server, [server, shared, roomId, targetId, anchor] {
            // The application as it stands then: withdrawn, or made again.
            const MicRoom& room = micRoomOf(*shared, roomId);
            const int row = rowOf(room, targetId);
            if (row >= 0) {
                act(server, shared, roomId, 7, targetId, room.rows.at(row).value(QStringLiteral("micType")).toInt(),
                    anchor);
            }
        });
    } else if (actType == 7 && viewer) {
        QTimer::singleShot(kViewerConfirmMs, server, [server, shared, roomId, targetId] {
            const MicRoom& room = micRoomOf(*shared, roomId);
            const int row = rowOf(room, targetId);
            if (row >= 0) {
                act(server, shared, roomId, 1, targetId, room.rows.at(row).value(QStringLiteral("micType")).toInt(),
                    targetId);
            }
        });
    } else if (actType == 1 && viewer) {
        agora::rtc::SimulatedRtcEngine::RemoteUser user;
        user.uid = agora::rtc::UserId(targetId.toUInt());
        user.video = position == 2;
        if (user.uid != 0) {
            agora::rtc::SimulatedRtcEngine::remoteUserJoin(rtcChannelOf(roomId), user);
        }
    } else if ((actType == 2 || actType == 4) && viewer && targetId.toUInt() != 0) {
        agora::rtc::SimulatedRtcEngine::remoteUserLeave(rtcChannelOf(roomId), agora::rtc::UserId(targetId.toUInt()));
    }
}

bool act(RLocalServer* server, const QSharedPointer<MicState>& shared, const QString& roomId, int actType,
    const QString& targetId, int position, const QString& userId, bool fromInside)
{
    MicState& state = *shared;
    if (!mayAct(server, roomId, actType, targetId, userId)) {
        return false;
    }
    // Declining names the anchor as target; the row is the decliner's.
    const bool declines = actType == 5 || actType == 6;
    apply(state, roomId, actType, declines && !userId.isEmpty() ? userId : targetId, position);
    applyCarousel(state, roomId, actType, targetId);
    applyChannelSetting(state, roomId, actType, position);
    sendMicBroadcast(server, roomId, actType, position, userId);

    RProtoBufMessage notice;
    notice.make(QStringLiteral("RoomResult.proto"), QStringLiteral("RoomResult.RoomActionBroadcast"));
    notice.fromJsonObject({ { QStringLiteral("roomId"), roomId }, { QStringLiteral("actType"), actType },
        { QStringLiteral("userId"), operatorOf(server, roomId, actType, targetId, userId) },
        { QStringLiteral("targetId"), targetId }, { QStringLiteral("position"), position } });
    server->broadcastToRoom(roomId, notice.getProtoName(), notice, fromInside);
    followUp(server, shared, roomId, actType, targetId, position);
    return true;
}
// One who goes out of a room leaves its mic: her application or her place on
// the mic, and her place in a hall's order or on its air. The room's viewers
// hear it as the actions she would have taken herself.
void leaveMics(
    RLocalServer* server, const QSharedPointer<MicState>& shared, const QString& roomId, const QString& userId)
{
    MicState& state = *shared;
    if (roomId.isEmpty() || userId.isEmpty()) {
        return;
    }
    if (state.rooms.contains(roomId) || state.world.contains(roomId)
        || (isOwnRoom(roomId) && state.world.contains(roomId.mid(2)))) {
        const MicRoom& room = micRoomOf(state, roomId);
        if (const int row = rowOf(room, userId); row >= 0) {
            const QJsonObject data = room.rows.at(row);
            const int actType = data.value(QStringLiteral("status")).toInt() == 2 ? 2 : 4;
            act(server, shared, roomId, actType, userId, data.value(QStringLiteral("micType")).toInt(), userId, false);
        }
    }
    auto carousel = state.carousels.constFind(roomId);
    if (carousel == state.carousels.constEnd()) {
        return;
    }
    if (carousel->liveList.contains(userId) || carousel->applicants.contains(userId)) {
        act(server, shared, roomId, 20, userId, 0, userId, false);
    }
    if (carousel->liveUserId == userId) {
        act(server, shared, roomId, 23, userId, 0, userId, false);
    }
}
} // namespace

void installLocalMicCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    auto state = QSharedPointer<MicState>::create();
    bool read = false;
    const QJsonObject data
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("mic.json"), &read)).object();
    state->world = data.value(QStringLiteral("rooms")).toObject();
    state->defaultMicTime = data.value(QStringLiteral("defaultMicTime")).toInt(300);
    // The viewers in the world's mic lists are played by the world too.
    for (const QJsonValue& room : state->world) {
        for (const QJsonValue& row : room.toObject().value(QStringLiteral("micList")).toArray()) {
            state->scenarioViewers.insert(row.toObject().value(QStringLiteral("userId")).toString());
        }
    }
    state->carouselWorld = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("carousel.json"), &read))
                               .object()
                               .value(QStringLiteral("rooms"))
                               .toObject();
    state->liveLists = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("service.json"), &read))
                           .object()
                           .value(QStringLiteral("liveLists"))
                           .toObject();

    server.on(QStringLiteral("RoomCmd.action"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (roomId.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        if (!act(self, state, roomId, number(request, "actType"), field(request, "targetId"),
                number(request, "position"), request.userId)) {
            return failed(kStateNoRight, QStringLiteral("您没有权限进行该操作"));
        }
        return ok(request.command);
    });

    QObject::connect(self, &RLocalServer::sigWentOut, self,
        [self, state](const QString& roomId, const QString& userId) { leaveMics(self, state, roomId, userId); });
    QObject::connect(self, &RLocalServer::sigReplied, self,
        [self, state](const RLocalRequest& request, const RRServerResponse& response) {
            if (request.command == QLatin1String("RoomCmd.leave") && response.isSuccess()) {
                leaveMics(self, state, field(request, "roomId"), request.userId);
            }
        });

    // A scenario's viewer acting in a room as if it had sent the action
    // itself: {"roomAction": {"roomId", "userId", "actType", "targetId", "position"}}.
    server.onScenarioStep(QStringLiteral("roomAction"), [self, state](const QJsonObject& step) {
        const QJsonObject action = step.value(QStringLiteral("roomAction")).toObject();
        const QString roomId = action.value(QStringLiteral("roomId")).toString();
        const QString userId = action.value(QStringLiteral("userId")).toString();
        if (!userId.isEmpty()) {
            state->scenarioViewers.insert(userId);
        }
        if (roomId.isEmpty()
            || !act(self, state, roomId, action.value(QStringLiteral("actType")).toInt(),
                action.value(QStringLiteral("targetId")).toString(userId),
                action.value(QStringLiteral("position")).toInt(), userId)) {
            qWarning() << "RLocalServer: scenario room action refused:" << action;
        }
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), [state](const RLocalRequest& request) {
        QJsonArray list;
        const QString roomId = field(request, "roomId");
        if (!roomId.isEmpty()) {
            for (const QJsonObject& row : micRoomOf(*state, roomId).rows) {
                list << row;
            }
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveMicTime"), [state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (roomId.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        return ok(request.command, { { QStringLiteral("micTime"), micRoomOf(*state, roomId).micTime } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic"), [state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (roomId.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        return ok(request.command, { { QStringLiteral("flag"), micRoomOf(*state, roomId).openMic } });
    });

    // "liveHeadStampList" runs parallel to "liveList": the head sticker each
    // anchor of the list wears now, empty for none.
    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), [state, &server](const RLocalRequest& request) {
        const Carousel& carousel = carouselOf(*state, field(request, "roomId"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QJsonArray stamps;
        for (const QString& userId : carousel.liveList) {
            const QJsonObject user = server.world().user(userId);
            const bool worn = qint64(user.value(QStringLiteral("headStampUntil")).toDouble()) > now;
            stamps.append(worn ? user.value(QStringLiteral("headStampId")).toString() : QString());
        }
        return ok(request.command,
            { { QStringLiteral("liveUserId"), carousel.liveUserId },
                { QStringLiteral("liveList"), QJsonArray::fromStringList(carousel.liveList) },
                { QStringLiteral("liveTime"), secondsLeft(carousel) },
                { QStringLiteral("liveHeadStampList"), stamps } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"), [state](const RLocalRequest& request) {
        const Carousel& carousel = carouselOf(*state, field(request, "roomId"));
        return ok(request.command, { { QStringLiteral("datas"), QJsonArray::fromStringList(carousel.applicants) } });
    });

    // The grades of the union's anchors ("pk.json"), under the world's names:
    // the anchor on air in the hall is the current anchor and comes first
    // (the hall's header shows the first one's grade).
    server.on(QStringLiteral("LiveRoomCmd.getAnchorsLevel"), [state, self](const RLocalRequest& request) {
        bool read = false;
        const QJsonArray grades = QJsonDocument::fromJson(self->world().readFile(QStringLiteral("pk.json"), &read))
                                      .object()
                                      .value(QStringLiteral("anchorsLevel"))
                                      .toArray();
        const QString hall = field(request, "unionLiveRoomId");
        const QString onAir = hall.isEmpty() ? QString() : carouselOf(*state, hall).liveUserId;
        QJsonArray levels;
        for (const QJsonValue& value : grades) {
            QJsonObject entry = value.toObject();
            const QString userId = entry.value(QStringLiteral("userId")).toString();
            const QString name = self->world().user(userId).value(QStringLiteral("nickName")).toString();
            if (!name.isEmpty()) {
                entry.insert(QStringLiteral("nickName"), name);
            }
            const bool current = !onAir.isEmpty() && userId == onAir;
            entry.insert(QStringLiteral("isCurrentAnchor"), current);
            if (current) {
                levels.prepend(entry);
            } else {
                levels.append(entry);
            }
        }
        return ok(request.command, { { QStringLiteral("anchorsLevelList"), levels } });
    });
}
