// Answers of the embedded server to grabbing room red packets: the detail of
// a red packet and the grab itself. The red packets are the world's
// "redpacket.json" ("packets"): each has its sender, blessing, whether the
// anchor must be followed first, and one award per share. Every account gets
// one share of a packet (asking again answers the same share); when the
// shares are gone a grab answers that it is all gone.
//
// A red packet sent of one of the world's options ("list") joins them: it is
// announced in the anchor's live room ("LP" and the anchor's id) at once, its
// shares are the option's value split over its number, and when its time is
// up ("after" seconds, a minute when it names none, ten minutes at the most) the
// room hears who grabbed what and the packet is gone. The room's viewers (its
// members in "service.json") grab shares while it runs. At most 50 sent
// packets run at once.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTime>
#include <QTimer>
#include <QtMath>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNotFound;
using localreply::kStateShortOfDiamonds;
using localreply::ok;

constexpr int kDefaultGrabSeconds = 60;
constexpr int kLongestGrabSeconds = 600;
// Sent packets running at once at the most; a send beyond is refused.
constexpr int kMostRunningPackets = 50;
constexpr int kStateTooMany = 2001;
// A viewer of the room grabs a share of a sent packet this often (ms).
constexpr int kGrabEveryMs = 1500;
// Shares of a sent packet at the most: a big one gives its value in fewer, larger shares.
constexpr int kMostShares = 20;

// The gift a sent packet's shares are paid in.
const QString kShareGiftId = QStringLiteral("A101G01");

struct RedPacketState
{
    QHash<QString, QJsonObject> packets; // id -> packet
    QHash<QString, QHash<QString, int>> shares; // id -> (user id -> index of the share)
    QHash<QString, QJsonArray> grabs; // id -> who grabbed what of a running sent packet, in order
    QHash<QString, qint64> sentAt; // id -> when a running sent packet was sent (ms since the epoch)
    QHash<QString, qint64> lastGrabAfter; // id -> ms from its send to the last grab of a running sent packet
    QHash<QString, QString> roomOf; // id -> the live room a running sent packet was announced in
    QHash<QString, qint64> endsAt; // id -> when a running sent packet's time is up (ms since the epoch)
    int sent = 0;
    // The share gift as the world's gift table has it.
    QString shareGiftName = QStringLiteral("玫瑰");
    int shareGiftPrice = 1;
};

QJsonObject optionOf(const QJsonObject& world, const QString& id)
{
    for (const QJsonValue& option : world.value(QStringLiteral("list")).toArray()) {
        if (!id.isEmpty() && option.toObject().value(QStringLiteral("id")).toString() == id) {
            return option.toObject();
        }
    }
    return QJsonObject();
}

// The packet a user sends of an option, with its shares.
QJsonObject sentPacket(RLocalServer& server, const RedPacketState& state, const QString& packetId,
    const QJsonObject& option, const QString& senderId, const QString& anchorId, bool needFocus)
{
    const QJsonObject sender = server.world().user(senderId);
    const QJsonObject anchor = server.world().user(anchorId);
    const QString senderName = sender.value(QStringLiteral("nickName")).toString();
    const int count = qBound(1, option.value(QStringLiteral("num")).toInt(), kMostShares);
    // A share is a number of the share gift and worth what they cost, so it
    // says what the gift panel says the gift costs.
    const int price = qMax(1, state.shareGiftPrice);
    const int gifts = qMax(count, option.value(QStringLiteral("value")).toInt() / price);
    const int value = gifts * price;
    QJsonArray awards;
    for (int i = 0; i < count; ++i) {
        // The first share takes what does not divide evenly.
        const int share = gifts / count + (i == 0 ? gifts % count : 0);
        awards.append(
            QJsonObject { { QStringLiteral("giftName"), QStringLiteral("%1x%2").arg(state.shareGiftName).arg(share) },
                { QStringLiteral("giftId"), kShareGiftId }, { QStringLiteral("giftType"), 4 },
                { QStringLiteral("value"), share * price },
                { QStringLiteral("text"), QStringLiteral("谢谢%1的红包！").arg(senderName) } });
    }
    return QJsonObject { { QStringLiteral("id"), packetId }, { QStringLiteral("sender"), senderName },
        { QStringLiteral("senderId"), senderId },
        { QStringLiteral("headUrl"), sender.value(QStringLiteral("headUrl")) },
        { QStringLiteral("anchorId"), anchorId },
        { QStringLiteral("anchor"), anchor.value(QStringLiteral("nickName")) },
        { QStringLiteral("anchorHeadUrl"), anchor.value(QStringLiteral("headUrl")) },
        { QStringLiteral("moral"), option.value(QStringLiteral("moral")) }, { QStringLiteral("needFocus"), needFocus },
        { QStringLiteral("value"), value }, { QStringLiteral("awards"), awards } };
}

// What the room hears when a sent packet's time is up: type 1 when every
// share was taken, with the minutes (rounded up) the last one took after the
// send; type 2 with what was taken when some are left.
QJsonObject noticeOf(const QJsonObject& packet, const QJsonArray& grabs, const QString& roomId, qint64 lastGrabAfterMs)
{
    int grabbed = 0;
    for (const QJsonValue& grab : grabs) {
        grabbed += grab.toObject().value(QStringLiteral("value")).toInt();
    }
    const int shares = packet.value(QStringLiteral("awards")).toArray().size();
    const bool allTaken = shares > 0 && grabs.size() >= shares;
    const int minutes = int(qMax<qint64>(1, (lastGrabAfterMs + 59999) / 60000));
    return QJsonObject { { QStringLiteral("roomId"), roomId }, { QStringLiteral("type"), allTaken ? 1 : 2 },
        { QStringLiteral("time"), allTaken ? minutes : 0 }, { QStringLiteral("totalNum"), shares },
        { QStringLiteral("totalValue"), packet.value(QStringLiteral("value")) },
        { QStringLiteral("num"), grabs.size() }, { QStringLiteral("value"), grabbed }, { QStringLiteral("userNum"), 0 },
        { QStringLiteral("sender"), packet.value(QStringLiteral("sender")) },
        { QStringLiteral("headUrl"), packet.value(QStringLiteral("headUrl")) },
        { QStringLiteral("moral"), packet.value(QStringLiteral("moral")) }, { QStringLiteral("userList"), grabs } };
}

// The share of a packet a user takes (the one taken before when the user
// asks again); -1 when every share is gone. A sent packet's running list
// learns who took what.
int takeShare(RedPacketState& state, const QString& id, const QString& userId, const QJsonObject& person)
{
    const QJsonArray awards = state.packets.value(id).value(QStringLiteral("awards")).toArray();
    QHash<QString, int>& taken = state.shares[id];
    int share = taken.value(userId, -1);
    if (share >= 0) {
        return share;
    }
    if (taken.size() >= awards.size()) {
        return -1;
    }
    share = taken.size();
    taken.insert(userId, share);
    const auto grabs = state.grabs.find(id);
    if (grabs != state.grabs.end()) {
        grabs->append(QJsonObject { { QStringLiteral("userId"), userId },
            { QStringLiteral("name"), person.value(QStringLiteral("nickName")) },
            { QStringLiteral("headUrl"), person.value(QStringLiteral("headUrl")) },
            { QStringLiteral("value"), awards.at(share).toObject().value(QStringLiteral("value")) },
            { QStringLiteral("createTime"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) } });
        state.lastGrabAfter.insert(id, QDateTime::currentMSecsSinceEpoch() - state.sentAt.value(id));
    }
    return share;
}

// The viewers in a room who grab the shares of a packet sent there, in the
// order they grab: the room's members the world lists, the anchor and the
// sender left out, each with the profile the world gives it.
QList<QJsonObject> grabbersOf(
    RLocalServer& server, const QString& roomId, const QString& senderId, const QString& anchorId)
{
    bool readable = false;
    const QJsonObject service
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("service.json"), &readable)).object();
    QHash<QString, QJsonObject> people;
    for (const QJsonValue& viewer : service.value(QStringLiteral("viewers")).toArray()) {
        people.insert(viewer.toObject().value(QStringLiteral("userId")).toString(), viewer.toObject());
    }
    QList<QJsonObject> grabbers;
    for (const QJsonValue& member : service.value(QStringLiteral("roomMembers")).toObject().value(roomId).toArray()) {
        const QString id = member.toObject().value(QStringLiteral("memberId")).toString();
        if (id.isEmpty() || id == senderId || id == anchorId) {
            continue;
        }
        QJsonObject person = server.world().user(id);
        if (person.isEmpty()) {
            person = people.value(id);
        }
        if (!person.isEmpty()) {
            person.insert(QStringLiteral("userId"), id);
            grabbers.append(person);
        }
    }
    return grabbers;
}

// What the room's red-packet box shows once a sent packet is gone: the
// packets still running there, the newest one to open with the seconds it
// has left, or none (num 0) so that the box goes away.
QJsonObject roomPacketsOf(const RedPacketState& state, const QString& roomId, double pace)
{
    int running = 0;
    QString newest;
    for (auto it = state.roomOf.constBegin(); it != state.roomOf.constEnd(); ++it) {
        if (it.value() != roomId) {
            continue;
        }
        ++running;
        if (newest.isEmpty() || state.sentAt.value(it.key()) > state.sentAt.value(newest)) {
            newest = it.key();
        }
    }
    QJsonObject info { { QStringLiteral("roomId"), roomId }, { QStringLiteral("num"), running } };
    if (running > 0) {
        // The time left on the world's clock, which runs at the scenario pace.
        const qint64 leftMs = qMax<qint64>(0, state.endsAt.value(newest) - QDateTime::currentMSecsSinceEpoch());
        info.insert(QStringLiteral("redPacketId"), newest);
        info.insert(QStringLiteral("endTime"), int(qCeil(leftMs * pace / 1000.0)));
    }
    return info;
}

const QStringList& detailKeys()
{
    static const QStringList keys { QStringLiteral("sender"), QStringLiteral("headUrl"), QStringLiteral("anchorId"),
        QStringLiteral("anchor"), QStringLiteral("anchorHeadUrl"), QStringLiteral("moral") };
    return keys;
}

} // namespace

void installLocalRedPacketCommands(RLocalServer& server)
{
    auto state = QSharedPointer<RedPacketState>::create();
    bool readable = false;
    const QJsonObject world
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("redpacket.json"), &readable)).object();
    for (const QJsonValue& value : world.value(QStringLiteral("packets")).toArray()) {
        const QJsonObject packet = value.toObject();
        state->packets.insert(packet.value(QStringLiteral("id")).toString(), packet);
    }
    const QJsonArray giftRows
        = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("dataTable/GiftList.json"), &readable))
              .object()
              .value(QStringLiteral("rows"))
              .toArray();
    for (const QJsonValue& row : giftRows) {
        if (row.toObject().value(QStringLiteral("giftId")).toString() == kShareGiftId) {
            state->shareGiftName = row.toObject().value(QStringLiteral("giftName")).toString(state->shareGiftName);
            state->shareGiftPrice = qMax(1, row.toObject().value(QStringLiteral("price")).toInt(1));
        }
    }

    server.on(QStringLiteral("RedPacketCmd.getRedPacketDetail"), [state](const RLocalRequest& request) {
        const QString id = field(request, "redPacketId");
        const auto packet = state->packets.constFind(id);
        if (id.isEmpty() || packet == state->packets.constEnd()) {
            return failed(kStateNotFound, QStringLiteral("红包不存在"));
        }
        QJsonObject detail { { QStringLiteral("id"), id },
            { QStringLiteral("canOpen"), !packet->value(QStringLiteral("needFocus")).toBool() } };
        for (const QString& key : detailKeys()) {
            detail.insert(key, packet->value(key));
        }
        return ok(request.command, detail);
    });

    server.on(QStringLiteral("RedPacketCmd.openRedPacket"), [state, server = &server](const RLocalRequest& request) {
        const QString id = field(request, "redPacketId");
        const auto packet = state->packets.constFind(id);
        if (id.isEmpty() || packet == state->packets.constEnd()) {
            return failed(kStateNotFound, QStringLiteral("红包不存在"));
        }
        const QJsonArray awards = packet->value(QStringLiteral("awards")).toArray();
        const int share = takeShare(*state, id, request.userId, server->world().user(request.userId));
        if (share < 0) {
            return ok(request.command, { { QStringLiteral("succeed"), false } });
        }
        QJsonObject award = awards.at(share).toObject();
        award.insert(QStringLiteral("succeed"), true);
        award.insert(QStringLiteral("sender"), packet->value(QStringLiteral("sender")));
        award.insert(QStringLiteral("senderId"), packet->value(QStringLiteral("senderId")));
        award.insert(QStringLiteral("headUrl"), packet->value(QStringLiteral("headUrl")));
        return ok(request.command, award);
    });

    server.on(
        QStringLiteral("RedPacketCmd.sendRedPacket"), [state, world, server = &server](const RLocalRequest& request) {
            const QJsonObject option = optionOf(world, field(request, "id"));
            if (option.isEmpty()) {
                return failed(kStateNotFound, QStringLiteral("红包档位不存在"));
            }
            if (state->grabs.size() >= kMostRunningPackets) {
                return failed(kStateTooMany, QStringLiteral("红包太多了，请稍后再发"));
            }
            QString anchorId = field(request, "anchorId");
            if (anchorId.isEmpty()) {
                anchorId = request.userId;
            }
            bool needFocus = false;
            request.message->getBool(QStringLiteral("needFocus"), needFocus, false);
            qint32 after = 0;
            request.message->getInt32(QStringLiteral("after"), after, 0);
            const int seconds = after > 0 ? qMin(int(after), kLongestGrabSeconds) : kDefaultGrabSeconds;
            // The sender pays the packet's value, and its client learns the new balance.
            const qint64 value = qint64(option.value(QStringLiteral("value")).toDouble());
            RLocalWallets* wallets = RLocalWallets::of(*server);
            if (value < 0 || !wallets->spendDiamonds(request.userId, value)) {
                return failed(kStateShortOfDiamonds, QStringLiteral("余额不足，请充值"));
            }
            wallets->pushDiamonds(*server, request.userId);
            const QString roomId = QStringLiteral("LP") + anchorId;
            const QString packetId = QStringLiteral("RP-%1-S%2").arg(roomId).arg(++state->sent);
            state->packets.insert(
                packetId, sentPacket(*server, *state, packetId, option, request.userId, anchorId, needFocus));
            state->grabs.insert(packetId, QJsonArray());
            state->sentAt.insert(packetId, QDateTime::currentMSecsSinceEpoch());
            state->roomOf.insert(packetId, roomId);
            state->endsAt.insert(packetId, QDateTime::currentMSecsSinceEpoch() + server->scenarioDelay(seconds * 1000));
            // The room's viewers grab shares while it runs, one every
            // kGrabEveryMs on the world's clock, as long as shares are left.
            const QList<QJsonObject> grabbers = grabbersOf(*server, roomId, request.userId, anchorId);
            for (int i = 0; i < grabbers.size(); ++i) {
                const int atMs = (i + 1) * kGrabEveryMs;
                if (atMs >= seconds * 1000) {
                    break;
                }
                const QJsonObject person = grabbers.at(i);
                QTimer::singleShot(server->scenarioDelay(atMs), server, [state, packetId, person] {
                    if (state->packets.contains(packetId)) {
                        takeShare(*state, packetId, person.value(QStringLiteral("userId")).toString(), person);
                    }
                });
            }
            // Announced once the send is answered; the result when its time is
            // up (on the world's clock, which runs at the scenario pace), when
            // the packet is gone.
            QPointer<RLocalServer> guard(server);
            QTimer::singleShot(0, server, [guard, roomId, packetId, seconds] {
                if (guard) {
                    guard->playStep(QJsonObject {
                        { QStringLiteral("broadcast"), QStringLiteral("RedPacketResult.RoomRedPacketInfo") },
                        { QStringLiteral("message"),
                            QJsonObject { { QStringLiteral("roomId"), roomId }, { QStringLiteral("num"), 1 },
                                { QStringLiteral("redPacketId"), packetId },
                                { QStringLiteral("endTime"), seconds } } } });
                }
            });
            QTimer::singleShot(server->scenarioDelay(seconds * 1000), server, [guard, state, roomId, packetId] {
                const QJsonObject notice = noticeOf(state->packets.value(packetId), state->grabs.value(packetId),
                    roomId, state->lastGrabAfter.value(packetId));
                state->packets.remove(packetId);
                state->sentAt.remove(packetId);
                state->lastGrabAfter.remove(packetId);
                state->shares.remove(packetId);
                state->grabs.remove(packetId);
                state->roomOf.remove(packetId);
                state->endsAt.remove(packetId);
                if (guard) {
                    guard->playStep(QJsonObject {
                        { QStringLiteral("broadcast"), QStringLiteral("RedPacketResult.RedPacketNotice") },
                        { QStringLiteral("message"), notice } });
                    // The packet is gone: the room's box shows what is left.
                    guard->playStep(QJsonObject {
                        { QStringLiteral("broadcast"), QStringLiteral("RedPacketResult.RoomRedPacketInfo") },
                        { QStringLiteral("message"), roomPacketsOf(*state, roomId, guard->scenarioPace()) } });
                }
            });
            return ok(request.command);
        });
}
