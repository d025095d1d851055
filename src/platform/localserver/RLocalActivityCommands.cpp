// Answers of the embedded server to the room's activity popups. A click on a
// heartbeat signal is accepted for a signal the world knows ("heartbeat.json",
// where "${LIVE}" in an id stands for the number of the live running now, as
// in the live's scenario) and refused with a text otherwise; the scenario "heartbeat.json" pushes the
// broadcasts of that signal. The activity popup box asked for after sign-in
// is acknowledged, and the world's popup activity ("activitypopup.json": the
// page's path under the page server) is pushed to that connection as
// "ActivityResult.PopupBox".
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kStateUnknownSignal = 3001;

bool isKnownSignal(RLocalServer* server, const QString& uniqueId)
{
    if (uniqueId.isEmpty()) {
        return false;
    }
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("heartbeat.json"), &ok);
    if (!ok) {
        return false;
    }
    const QJsonArray signalList = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("signals")).toArray();
    for (const QJsonValue& signal : signalList) {
        QString known = signal.toObject().value(QStringLiteral("uniqueId")).toString();
        known.replace(QStringLiteral("${LIVE}"), QString::number(server->liveNumber()));
        if (known == uniqueId) {
            return true;
        }
    }
    return false;
}

} // namespace

void installLocalActivityCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    const QString click = QStringLiteral("HeartbeatSignalCmd.clickHeartbeatSignal");
    server->on(click, [server, click](const RLocalRequest& request) {
        if (!isKnownSignal(server, localreply::field(request, "uniqueId"))) {
            return localreply::failed(kStateUnknownSignal, QStringLiteral("心动信号任务已结束"));
        }
        return localreply::ok(click);
    });
    const QString popupBox = QStringLiteral("ActivityCmd.getActivityPopupBox");
    server->on(popupBox, [server, popupBox](const RLocalRequest& request) {
        bool ok = false;
        const QByteArray bytes = server->world().readFile(QStringLiteral("activitypopup.json"), &ok);
        const QString path
            = ok ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("url")).toString() : QString();
        if (!path.isEmpty()) {
            // Once the handler has returned.
            const int client = request.client;
            QTimer::singleShot(0, server, [server, client, path] {
                RProtoBufMessage box;
                box.make(QStringLiteral("ActivityResult.proto"), QStringLiteral("ActivityResult.PopupBox"));
                box.setString(QStringLiteral("url"), path);
                server->pushTo(client, QStringLiteral("ActivityResult.PopupBox"), box);
            });
        }
        return localreply::ok(popupBox);
    });
}
