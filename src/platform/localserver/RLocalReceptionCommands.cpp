// Answers of the embedded server's reception service: a room's most recent
// public messages, oldest first, from the world's "reception.json" (object
// "rooms": room id -> array of stored messages). A room without an entry has
// no messages. A stored message names its people by id; what it shows of them
// (name, head picture, wealth and VIP level, sex) is taken from their records
// as the world holds them when the history is asked for, as in a new line,
// never the copy the file was written with.
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>

#include <initializer_list>
#include <utility>

namespace {

// Sets each of the fields (message field -> record field) the person's record
// has; a person the world does not know keeps the stored values.
void fillFromRecord(const RLocalWorld& world, const QString& userId, QJsonObject& target,
    std::initializer_list<std::pair<const char*, const char*>> fields)
{
    const QJsonObject user = userId.isEmpty() ? QJsonObject() : world.user(userId);
    if (user.isEmpty()) {
        return;
    }
    for (const auto& [field, recordField] : fields) {
        const QJsonValue value = user.value(QLatin1String(recordField));
        if (!value.isUndefined() && !value.isNull()) {
            target.insert(QLatin1String(field), value);
        }
    }
}

// A chat line (type 1): its speaker under "msgContent"/"data".
QJsonObject currentChatLine(const RLocalWorld& world, QJsonObject content)
{
    QJsonObject msg = content.value(QStringLiteral("msgContent")).toObject();
    QJsonObject data = msg.value(QStringLiteral("data")).toObject();
    if (data.isEmpty()) {
        return content;
    }
    fillFromRecord(world, data.value(QStringLiteral("userId")).toString(), data,
        { { "author", "nickName" }, { "thirdIconurl", "headUrl" }, { "funLevel", "funLevel" }, { "viplv", "vipLevel" },
            { "sex", "sex" } });
    msg.insert(QStringLiteral("data"), data);
    content.insert(QStringLiteral("msgContent"), msg);
    return content;
}

// A gift line (type 2): its sender and receivers; the line's receiver level
// is the first receiver's.
QJsonObject currentGiftLine(const RLocalWorld& world, QJsonObject content)
{
    fillFromRecord(world, content.value(QStringLiteral("fromUserId")).toString(), content,
        { { "fromNickName", "nickName" }, { "fromFunlevel", "funLevel" } });
    QJsonArray receivers = content.value(QStringLiteral("receiverInfos")).toArray();
    for (int i = 0; i < receivers.size(); ++i) {
        QJsonObject receiver = receivers.at(i).toObject();
        const QString toUserId = receiver.value(QStringLiteral("toUserId")).toString();
        fillFromRecord(world, toUserId, receiver, { { "toNickName", "nickName" } });
        if (i == 0 && content.contains(QStringLiteral("toFunlevel"))) {
            fillFromRecord(world, toUserId, content, { { "toFunlevel", "funLevel" } });
        }
        receivers.replace(i, receiver);
    }
    if (!receivers.isEmpty()) {
        content.insert(QStringLiteral("receiverInfos"), receivers);
    }
    return content;
}

QJsonArray currentLines(const RLocalWorld& world, const QJsonArray& stored)
{
    QJsonArray lines;
    for (const QJsonValue& value : stored) {
        QJsonObject line = value.toObject();
        const QJsonObject content = line.value(QStringLiteral("content")).toObject();
        switch (line.value(QStringLiteral("type")).toInt()) {
        case 1:
            line.insert(QStringLiteral("content"), currentChatLine(world, content));
            break;
        case 2:
            line.insert(QStringLiteral("content"), currentGiftLine(world, content));
            break;
        default:
            break;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace

void installLocalReceptionCommands(RLocalServer& server)
{
    bool readable = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("reception.json"), &readable);
    const auto rooms = QSharedPointer<QJsonObject>::create(
        readable ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("rooms")).toObject() : QJsonObject());

    RLocalServer* self = &server;
    server.http().on(QStringLiteral("GET"), QStringLiteral("/reception/getMessage"),
        [self, rooms](const RLocalHttpRequest& request) {
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            if (roomId.isEmpty()) {
                return RLocalHttpResponse::json(
                    QByteArrayLiteral("{\"code\":1,\"msg\":\"roomId is empty\",\"data\":[]}"));
            }
            const QJsonObject reply { { QStringLiteral("code"), 0 }, { QStringLiteral("msg"), QStringLiteral("ok") },
                { QStringLiteral("data"), currentLines(self->world(), rooms->value(roomId).toArray()) } };
            return RLocalHttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        });
}
