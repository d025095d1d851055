// Answers of the embedded server to grabbing room red packets: the detail of
// a red packet and the grab itself. The red packets are the world's
// "redpacket.json" ("packets"): each has its sender, blessing, whether the
// anchor must be followed first, and one award per share. Every account gets
// one share of a packet (asking again answers the same share); when the
// shares are gone a grab answers that it is all gone.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateNotFound = 2000;

struct RedPacketState
{
    QHash<QString, QJsonObject> packets; // id -> packet
    QHash<QString, QHash<QString, int>> shares; // id -> (user id -> index of the share)
};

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

    server.on(QStringLiteral("RedPacketCmd.openRedPacket"), [state](const RLocalRequest& request) {
        const QString id = field(request, "redPacketId");
        const auto packet = state->packets.constFind(id);
        if (id.isEmpty() || packet == state->packets.constEnd()) {
            return failed(kStateNotFound, QStringLiteral("红包不存在"));
        }
        const QJsonArray awards = packet->value(QStringLiteral("awards")).toArray();
        QHash<QString, int>& taken = state->shares[id];
        int share = taken.value(request.userId, -1);
        if (share < 0) {
            if (taken.size() >= awards.size()) {
                return ok(request.command, { { QStringLiteral("succeed"), false } });
            }
            share = taken.size();
            taken.insert(request.userId, share);
        }
        QJsonObject award = awards.at(share).toObject();
        award.insert(QStringLiteral("succeed"), true);
        award.insert(QStringLiteral("sender"), packet->value(QStringLiteral("sender")));
        award.insert(QStringLiteral("senderId"), packet->value(QStringLiteral("senderId")));
        award.insert(QStringLiteral("headUrl"), packet->value(QStringLiteral("headUrl")));
        return ok(request.command, award);
    });
}
