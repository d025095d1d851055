// Answers of the embedded server to the anchor's contacts: the friend and
// close-friend pages, friend requests, confirmations and deletions, close-friend
// marks, remark names, the stranger-message check, the friend blacklist, the
// fans page and the totals of a finished live broadcast. The contacts start
// from the world's "friends.json" and change as the requests change them; the
// users' profiles come from "users.json" and the viewers of "service.json".
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "rutility/RUrlCodec.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QStringList>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateNoSuchUser = 1101;
constexpr int kStateNotFriend = 4101;

struct FriendState
{
    bool loaded = false;
    QJsonObject data; // "friends.json"
    QStringList friends;
    QStringList closeFriends;
    QJsonObject remarks;
};

int number(const RLocalRequest& request, const char* name)
{
    qint32 value = 0;
    request.message->getInt32(QLatin1String(name), value, 0);
    return value;
}

QJsonObject readJson(RLocalServer* server, const QString& file)
{
    bool found = false;
    const QByteArray bytes = server->world().readFile(file, &found);
    return found ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        list << item.toString();
    }
    return list;
}

FriendState& stateOf(RLocalServer* server, const QSharedPointer<FriendState>& state)
{
    if (!state->loaded) {
        state->loaded = true;
        state->data = readJson(server, QStringLiteral("friends.json"));
        state->friends = strings(state->data.value(QStringLiteral("friends")));
        state->closeFriends = strings(state->data.value(QStringLiteral("closeFriends")));
        state->remarks = state->data.value(QStringLiteral("remarks")).toObject();
    }
    return *state;
}

// A user of the world: an account's user or a viewer; empty when unknown.
QJsonObject profileOf(RLocalServer* server, const QString& userId)
{
    const QJsonObject user = server->world().user(userId);
    if (!user.isEmpty()) {
        return user;
    }
    const QJsonObject service = readJson(server, QStringLiteral("service.json"));
    for (const QJsonValue& viewer : service.value(QStringLiteral("viewers")).toArray()) {
        if (viewer.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return viewer.toObject();
        }
    }
    return QJsonObject();
}

QJsonObject friendRecord(RLocalServer* server, const FriendState& state, const QString& userId)
{
    const QJsonObject user = profileOf(server, userId);
    const QString remark = state.remarks.value(userId).toString();
    return QJsonObject { { QStringLiteral("friendId"), userId },
        { QStringLiteral("remark"), remark.isEmpty() ? user.value(QStringLiteral("nickName")).toString() : remark },
        { QStringLiteral("online"), strings(state.data.value(QStringLiteral("onlineFriends"))).contains(userId) },
        { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
        { QStringLiteral("sex"), user.value(QStringLiteral("sex")).toInt() },
        { QStringLiteral("age"), user.value(QStringLiteral("age")).toInt() } };
}

// A page of a contact list: the total in "friendCount", the records from index on.
RRServerResponse page(
    RLocalServer* server, const FriendState& state, const QStringList& ids, const RLocalRequest& request)
{
    const int index = qMax(0, number(request, "index"));
    const int size = qMax(0, number(request, "size"));
    QJsonArray list;
    for (const QString& id : ids.mid(index, size)) {
        list.append(friendRecord(server, state, id));
    }
    return ok(request.command, { { QStringLiteral("friendCount"), ids.size() }, { QStringLiteral("list"), list } });
}

// The fans page: rows after lastId ("f" + position), size of them.
RRServerResponse fansPage(RLocalServer* server, const FriendState& state, const RLocalRequest& request)
{
    const QStringList fans = strings(state.data.value(QStringLiteral("fans")));
    const QString lastId = field(request, "lastId");
    int start = 0;
    if (lastId.startsWith(QLatin1Char('f'))) {
        start = lastId.mid(1).toInt() + 1;
    }
    const int size = qMax(0, number(request, "size"));
    // "fansVip" gives the days of VIP membership a fan has left; the reply
    // carries its end in milliseconds since the epoch.
    const QJsonObject vip = state.data.value(QStringLiteral("fansVip")).toObject();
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
    auto state = QSharedPointer<FriendState>::create();

    server.on(QStringLiteral("FriendCmd.getFriendPageList"), [self, state](const RLocalRequest& request) {
        FriendState& s = stateOf(self, state);
        return page(self, s, s.friends, request);
    });
    server.on(QStringLiteral("FriendCmd.getCloseFriendPageList"), [self, state](const RLocalRequest& request) {
        FriendState& s = stateOf(self, state);
        return page(self, s, s.closeFriends, request);
    });

    // A friend request goes to the other side, who answers it later.
    server.on(QStringLiteral("MyCmd.addFriend"), [self](const RLocalRequest& request) {
        if (profileOf(self, field(request, "friendId")).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), 1 } });
    });
    server.on(QStringLiteral("MyCmd.confirmAddFriend"), [self, state](const RLocalRequest& request) {
        FriendState& s = stateOf(self, state);
        const QString id = field(request, "friendId");
        bool passed = false;
        request.message->getBool(QStringLiteral("passed"), passed, false);
        if (profileOf(self, id).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        if (passed && !s.friends.contains(id) && !s.closeFriends.contains(id)) {
            s.friends.append(id);
        }
        return ok(request.command);
    });
    const auto unfriend = [self, state](const RLocalRequest& request) {
        FriendState& s = stateOf(self, state);
        const QString id = field(request, "friendId");
        s.friends.removeAll(id);
        s.closeFriends.removeAll(id);
        s.remarks.remove(id);
        return ok(request.command);
    };
    server.on(QStringLiteral("MyCmd.delFriend"), unfriend);
    server.on(QStringLiteral("CloseFriendCmd.DelCloseFriend"), unfriend);
    server.on(QStringLiteral("CloseFriendCmd.AddCloseFriend"), [self, state](const RLocalRequest& request) {
        FriendState& s = stateOf(self, state);
        const QString id = field(request, "friendId");
        if (!s.friends.contains(id) && !s.closeFriends.contains(id)) {
            return failed(kStateNotFriend, QStringLiteral("对方还不是你的好友"));
        }
        s.friends.removeAll(id);
        if (!s.closeFriends.contains(id)) {
            s.closeFriends.append(id);
        }
        return ok(request.command);
    });
    // The friend-remark dialog sends its remark URL-encoded.
    const auto remark = [self, state](const char* idField, bool encoded) {
        return [self, state, idField, encoded](const RLocalRequest& request) {
            FriendState& s = stateOf(self, state);
            const QString id = field(request, idField);
            if (!s.friends.contains(id) && !s.closeFriends.contains(id)) {
                return failed(kStateNotFriend, QStringLiteral("对方还不是你的好友"));
            }
            const QString text = field(request, "friendRemark");
            s.remarks.insert(id, encoded ? urlDecode(text) : text);
            return ok(request.command);
        };
    };
    server.on(QStringLiteral("MyCmd.setFriendRemark"), remark("userId", true));
    server.on(QStringLiteral("CloseFriendCmd.AddCloseFriendRemark"), remark("friendId", false));

    server.on(QStringLiteral("MyCmd.addStrangerMsg"), [self, state](const RLocalRequest& request) {
        const QStringList blocked = strings(stateOf(self, state).data.value(QStringLiteral("blackFriends")));
        return ok(
            request.command, { { QStringLiteral("canSendMsg"), !blocked.contains(field(request, "strangerId")) } });
    });
    server.on(QStringLiteral("MyCmd.getBlackFriendList"), [self, state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("userIds"), stateOf(self, state).data.value(QStringLiteral("blackFriends")) } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveFriendList"),
        [self, state](const RLocalRequest& request) { return fansPage(self, stateOf(self, state), request); });
    server.on(QStringLiteral("LiveRoomCmd.getOverLiveTotal"), [self, state](const RLocalRequest& request) {
        return ok(request.command, stateOf(self, state).data.value(QStringLiteral("overLive")).toObject());
    });
}
