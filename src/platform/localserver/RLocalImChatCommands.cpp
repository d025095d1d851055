// The embedded server's commands around private chats: whether a message may
// be sent (refusals per receiver from "imchat.json"), the potential user's
// binding, the greeting, the finger-guessing game and the biu with the
// intimacy it counts per pair of users.
#include "localserver/RLocalImRelay.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>

namespace {

// Held through a shared pointer by the handler that counts, so it outlives the install call. The
// counts are in memory only and start again from zero when the server is built anew.
struct ImChatState
{
    QMutex lock;
    QHash<QString, int> intimacy; // "<from>|<to>" -> bius counted
};

// Asked of the world at every call. A file that can't be read, or that holds no JSON object, gives
// an empty object, and the callers' lookups then fall back to their defaults.
QJsonObject chatData(RLocalServer* server)
{
    bool read = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("imchat.json"), &read);
    return read ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

} // namespace

void installLocalImChatCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    const auto state = QSharedPointer<ImChatState>::create();
    using localreply::field;
    using localreply::ok;

    // A receiver may refuse messages: a state of its own (4013 is not shown)
    // with the text the client shows.
    server.on(QStringLiteral("MyCmd.canSendMsg"), [self](const RLocalRequest& request) {
        // The chain is refuseSend, then the receiver's id, then the refusal; a step that is
        // missing gives an empty object, which means the message may be sent.
        const QJsonObject refusal = chatData(self)
                                        .value(QStringLiteral("refuseSend"))
                                        .toObject()
                                        .value(field(request, "targetId"))
                                        .toObject();
        if (!refusal.isEmpty()) {
            return localreply::failed(
                refusal.value(QStringLiteral("state")).toInt(4013), refusal.value(QStringLiteral("text")).toString());
        }
        return ok(request.command);
    });
    server.on(QStringLiteral("PotentialUserCmd.bindPotentialUser"),
        [](const RLocalRequest& request) { return ok(request.command); });
    server.on(QStringLiteral("MessageCmd.sendRandomPrivateMsg"), [self](const RLocalRequest& request) {
        const QString target = field(request, "toUserId");
        if (target.isEmpty()) {
            return localreply::failed(1002, QStringLiteral("用户不存在"));
        }
        // Without a "randomGreeting" the text is empty and still goes out as one text item. The
        // requesting user is the sender here, unlike in the game below.
        const QString text = chatData(self).value(QStringLiteral("randomGreeting")).toString();
        if (RLocalImRelay* relay = RLocalImRelay::of(self)) {
            relay->sendFromPeer(
                request.userId, target, QJsonArray { QJsonObject { { QStringLiteral("text"), text } } });
        }
        return ok(request.command);
    });
    // The game's outcome comes to the player as a magic emoticon card.
    server.on(QStringLiteral("ActivityCmd.getRecreations"), [self](const RLocalRequest& request) {
        const QString target = field(request, "toUserId");
        bool imMsg = false;
        request.message->getBool(QStringLiteral("imMsg"), imMsg, false);
        // Outside a private chat, or without a target, the game is only acknowledged and no card
        // is sent.
        if (imMsg && !target.isEmpty()) {
            if (RLocalImRelay* relay = RLocalImRelay::of(self)) {
                // The hash is unsigned, so the remainder is 0, 1 or 2; a remainder of 2 ends the
                // card with "results":[2]}.
                const QString card = QStringLiteral("20#{\"recreationId\":\"2\",\"results\":[%1]}")
                                         .arg(qHash(QString::number(request.seq)) % 3);
                // The other user is given as the sender, so the card turns up in the player's chat
                // with that user.
                relay->sendFromPeer(target, request.userId,
                    QJsonArray { QJsonObject {
                        { QStringLiteral("custom"), QJsonObject { { QStringLiteral("payload"), card } } } } });
            }
        }
        return ok(request.command);
    });
    server.on(QStringLiteral("InteractiveCmd.sendIntimate"), [state](const RLocalRequest& request) {
        const QString target = field(request, "toUserId");
        if (target.isEmpty()) {
            return localreply::failed(1002, QStringLiteral("用户不存在"));
        }
        int count = 0;
        {
            QMutexLocker locker(&state->lock);
            // A new pair starts at 0, so its first biu answers 1. The key has a direction: "a|b"
            // and "b|a" count apart.
            count = ++state->intimacy[request.userId + QLatin1Char('|') + target];
        }
        return ok(request.command, { { QStringLiteral("data"), count } });
    });
    server.on(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast"),
        [](const RLocalRequest& request) { return ok(request.command); });
}
