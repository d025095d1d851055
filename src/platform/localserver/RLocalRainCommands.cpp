// Answers of the embedded server to the rain result popups, from the world's
// "rainresults.json": a red-envelope rain's result with its winners, an
// activity rain's award with its skin and winners, and the winners of an
// annual-gala red-packet rain's box. A rain the world does not know ended
// without winners. The activity rain's award page asks for the same award
// list over HTTP ("/h5/activity/rainAward?rainId=").
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject rainData(RLocalServer* server)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("rainresults.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

// The entry of the list whose id field holds the id; an empty object when none does.
QJsonObject entryOf(const QJsonArray& list, const QString& idField, const QString& id)
{
    for (const QJsonValue& value : list) {
        const QJsonObject entry = value.toObject();
        if (!id.isEmpty() && entry.value(idField).toString() == id) {
            return entry;
        }
    }
    return QJsonObject();
}

// The activity rain's award with its winners; an unknown rain had none.
QJsonObject activityRainAward(RLocalServer* server, const QString& rainId)
{
    const QJsonObject award
        = entryOf(rainData(server).value(QStringLiteral("activityRains")).toArray(), QStringLiteral("rainId"), rainId);
    if (!award.isEmpty()) {
        return award;
    }
    return { { QStringLiteral("rainId"), rainId }, { QStringLiteral("rankList"), QJsonArray() } };
}

} // namespace

void installLocalRainCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    server->on(QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"), [server](const RLocalRequest& request) {
        const QString id = localreply::field(request, "hongbaoId");
        QJsonObject result = entryOf(
            rainData(server).value(QStringLiteral("hongBaoRains")).toArray(), QStringLiteral("hongbaoId"), id);
        if (result.isEmpty()) {
            result
                = { { QStringLiteral("hongbaoId"), id }, { QStringLiteral("text"), QStringLiteral("本场红包雨已结束") },
                      { QStringLiteral("rankList"), QJsonArray() } };
        }
        return localreply::ok(request.command, result);
    });
    // The awarded user's own award, or the rain's award list for everyone else.
    server->on(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), [server](const RLocalRequest& request) {
        QJsonObject award = activityRainAward(server, localreply::field(request, "rainId"));
        bool awarded = false;
        request.message->getBool(QStringLiteral("awarded"), awarded);
        award.insert(QStringLiteral("sendThanksMsg"), awarded);
        return localreply::ok(request.command, award);
    });
    server->http().on(
        QStringLiteral("GET"), QStringLiteral("/h5/activity/rainAward"), [server](const RLocalHttpRequest& request) {
            const QJsonObject award
                = activityRainAward(server, request.query.queryItemValue(QStringLiteral("rainId"), QUrl::FullyDecoded));
            return RLocalHttpResponse::json(QJsonDocument(award).toJson(QJsonDocument::Compact));
        });
    server->on(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult"), [server](const RLocalRequest& request) {
        const QString id = localreply::field(request, "rainId");
        QJsonObject result
            = entryOf(rainData(server).value(QStringLiteral("annualBoxRains")).toArray(), QStringLiteral("rainId"), id);
        if (result.isEmpty()) {
            result = { { QStringLiteral("rainId"), id }, { QStringLiteral("type"), 1 },
                { QStringLiteral("resultList"), QJsonArray() } };
        }
        return localreply::ok(request.command, result);
    });
    // The snow activity's task progress of a gift receiver: the world's
    // figures for the user, else the default entry's.
    server->on(QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail"), [server](const RLocalRequest& request) {
        const QJsonObject tasks = rainData(server).value(QStringLiteral("snowTasks")).toObject();
        const QString userId = localreply::field(request, "userId");
        QJsonObject task = tasks.value(userId).toObject();
        if (userId.isEmpty() || task.isEmpty()) {
            task = tasks.value(QStringLiteral("default")).toObject();
        }
        return localreply::ok(request.command,
            { { QStringLiteral("userId"), userId },
                { QStringLiteral("score"), task.value(QStringLiteral("score")).toDouble() },
                { QStringLiteral("nextLimit"), task.value(QStringLiteral("nextLimit")).toDouble() } });
    });
}
