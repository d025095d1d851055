// Answers of the embedded server to the anchor's contacts: the friend and
// close-friend pages, friend requests, confirmations and deletions, close-friend
// marks, remark names, the stranger-message check, the friend blacklist and
// the fans page. The contacts are the server's RLocalFriends (from the world's
// "friends.json", changed by these requests); the users' profiles come from
// "users.json" and the viewers of "service.json".
#include "localserver/RLocalFriends.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWorld.h"
#include "rutility/RUrlCodec.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchUser;
using localreply::number;
using localreply::ok;

constexpr int kStateNotFriend = 4101;

// A user of the world: an account's user or a viewer; empty when unknown.
QJsonObject profileOf(RLocalServer* server, const QString& userId)
{
    const QJsonObject user = server->world().user(userId);
    if (!user.isEmpty()) {
        return user;
    }
    const QJsonObject service = server->world().readObject(QStringLiteral("service.json"));
    for (const QJsonValue& viewer : service.value(QStringLiteral("viewers")).toArray()) {
        if (viewer.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return viewer.toObject();
        }
    }
    return QJsonObject();
}

QJsonObject friendRecord(RLocalServer* server, const RLocalFriends& state, const QString& userId)
{
    const QJsonObject user = profileOf(server, userId);
    const QString remark = state.remark(userId);
    return QJsonObject { { QStringLiteral("friendId"), userId },
        { QStringLiteral("remark"), remark.isEmpty() ? user.value(QStringLiteral("nickName")).toString() : remark },
        { QStringLiteral("online"),
            RLocalWorld::texts(state.world().value(QStringLiteral("onlineFriends"))).contains(userId) },
        { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
        { QStringLiteral("sex"), user.value(QStringLiteral("sex")).toInt() },
        { QStringLiteral("age"), user.value(QStringLiteral("age")).toInt() } };
}

// A page of a contact list: the total in "friendCount", the records from index on.
RRServerResponse friendPage(
    RLocalServer* server, const RLocalFriends& state, const QStringList& ids, const RLocalRequest& request)
{
    const int index = qMax(0, number(request, "index"));
    const int size = qMax(0, number(request, "size"));
    QJsonArray list;
    for (const QString& id : ids.mid(index, size)) {
        list.append(friendRecord(server, state, id));
    }
    return ok(request.command, { { QStringLiteral("friendCount"), ids.size() }, { QStringLiteral("list"), list } });
}

// The fans page of the signed-in anchor: rows after lastId ("f" + position),
// size of them. The fans are the world's who still follow the anchor, then
// those who followed it while the server ran (RLocalRoomLedger).
RRServerResponse fansPage(RLocalServer* server, const RLocalFriends& state, const RLocalRequest& request)
{
    const QJsonObject world = state.world();
    const RLocalRoomLedger* ledger = RLocalRoomLedger::of(*server);
    QStringList fans;
    for (const QString& fan : RLocalWorld::texts(world.value(QStringLiteral("fans")))) {
        if (ledger->follows(request.userId, fan)) {
            fans << fan;
        }
    }
    fans << ledger->newFollowers(request.userId);
    const QString lastId = field(request, "lastId");
    int start = 0;
    if (lastId.startsWith(QLatin1Char('f'))) {
        start = lastId.mid(1).toInt() + 1;
    }
    const int size = qMax(0, number(request, "size"));
    // "fansVip" gives the days of VIP membership a fan has left; the reply
    // carries its end in milliseconds since the epoch.
    const QJsonObject vip = world.value(QStringLiteral("fansVip")).toObject();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QJsonArray list;
    for (int i = start; i < fans.size() && i < start + size; ++i) {
        const QJsonObject user = profileOf(server, fans.at(i));
        list.append(QJsonObject { { QStringLiteral("userId"), fans.at(i) },
            { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
            { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
            { QStringLiteral("slogan"), user.value(QStringLiteral("slogan")).toString() },
            { QStringLiteral("sex"), user.value(QStringLiteral("sex")).toInt() },
            { QStringLiteral("age"), user.value(QStringLiteral("age")).toInt() },
            { QStringLiteral("funLevel"), user.value(QStringLiteral("funLevel")).toInt() },
            { QStringLiteral("vip"),
                vip.contains(fans.at(i)) ? double(now + qint64(vip.value(fans.at(i)).toInt()) * 86400000) : 0.0 },
            { QStringLiteral("headFrameId"), user.value(QStringLiteral("headFrameId")).toVariant().toString() },
            { QStringLiteral("id"), QStringLiteral("f%1").arg(i) } });
    }
    return ok(request.command, { { QStringLiteral("list"), list } });
}

} // namespace

void installLocalFriendCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    // Made here, on the server's thread, with what an earlier run kept.
    RLocalFriends::of(server);
    const auto state = [self]() -> RLocalFriends& { return *RLocalFriends::of(*self); };

    server.on(QStringLiteral("FriendCmd.getFriendPageList"),
        [self, state](const RLocalRequest& request) { return friendPage(self, state(), state().friends(), request); });
    server.on(QStringLiteral("FriendCmd.getCloseFriendPageList"), [self, state](const RLocalRequest& request) {
        return friendPage(self, state(), state().closeFriends(), request);
    });

    // A friend request goes to the other side, who answers it later.
    server.on(QStringLiteral("MyCmd.addFriend"), [self](const RLocalRequest& request) {
        if (profileOf(self, field(request, "friendId")).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), 1 } });
    });
    // The answer to a request is remembered: the message centre lists the
    // request answered from then on, and an agreed requester is a friend.
    server.on(QStringLiteral("MyCmd.confirmAddFriend"), [self, state](const RLocalRequest& request) {
        const QString id = field(request, "friendId");
        bool passed = false;
        request.message->getBool(QStringLiteral("passed"), passed, false);
        if (profileOf(self, id).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        state().answerRequest(id, passed);
        return ok(request.command);
    });
    const auto unfriend = [state](const RLocalRequest& request) {
        state().removeFriend(field(request, "friendId"));
        return ok(request.command);
    };
    server.on(QStringLiteral("MyCmd.delFriend"), unfriend);
    server.on(QStringLiteral("CloseFriendCmd.DelCloseFriend"), unfriend);
    server.on(QStringLiteral("CloseFriendCmd.AddCloseFriend"), [state](const RLocalRequest& request) {
        if (!state().makeCloseFriend(field(request, "friendId"))) {
            return failed(kStateNotFriend, QStringLiteral("对方还不是你的好友"));
        }
        return ok(request.command);
    });
    // The friend-remark dialog sends its remark URL-encoded.
    const auto remark = [state](const char* idField, bool encoded) {
        return [state, idField, encoded](const RLocalRequest& request) {
            const QString text = field(request, "friendRemark");
            if (!state().setRemark(field(request, idField), encoded ? urlDecode(text) : text)) {
                return failed(kStateNotFriend, QStringLiteral("对方还不是你的好友"));
            }
            return ok(request.command);
        };
    };
    server.on(QStringLiteral("MyCmd.setFriendRemark"), remark("userId", true));
    server.on(QStringLiteral("CloseFriendCmd.AddCloseFriendRemark"), remark("friendId", false));

    server.on(QStringLiteral("MyCmd.addStrangerMsg"), [state](const RLocalRequest& request) {
        const QStringList blocked = RLocalWorld::texts(state().world().value(QStringLiteral("blackFriends")));
        return ok(
            request.command, { { QStringLiteral("canSendMsg"), !blocked.contains(field(request, "strangerId")) } });
    });
    server.on(QStringLiteral("MyCmd.getBlackFriendList"), [state](const RLocalRequest& request) {
        return ok(
            request.command, { { QStringLiteral("userIds"), state().world().value(QStringLiteral("blackFriends")) } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveFriendList"),
        [self, state](const RLocalRequest& request) { return fansPage(self, state(), request); });
}
