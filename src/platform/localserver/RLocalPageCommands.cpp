// Answers of the embedded server for the browser-view pages: the colourful
// account-number card a page asks the client to refresh, the link a page
// names to be told when it closes, and the notice a sample page subscribes
// to (pushed when the page asks for it, so nothing else ever sees it unasked).
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char kPageNoticeBroadcast[] = "ActivityResult.ActivityNotifyBroadcast";

} // namespace

void installLocalPageCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;

    const QString colorfulId = QStringLiteral("PropCardCmd.getMyColorfulIdInfo");
    server->on(colorfulId, [colorfulId](const RLocalRequest&) {
        const QJsonObject colors { { QStringLiteral("colors"), QJsonArray { "#FF5A5A", "#FFB547" } },
            { QStringLiteral("fontColor"), QStringLiteral("#FFFFFF") } };
        return localreply::ok(colorfulId,
            { { QStringLiteral("propId"), QStringLiteral("colorful-1") }, { QStringLiteral("leftTime"), 7 * 86400 },
                { QStringLiteral("idColors"),
                    QString::fromUtf8(QJsonDocument(colors).toJson(QJsonDocument::Compact)) } });
    });

    // A page's close-link: acknowledged; the body carries the session id.
    server->http().on(
        QStringLiteral("POST"), QStringLiteral("/h5/bridge/closed"), [](const RLocalHttpRequest& request) {
            qInfo().noquote() << "local page closed, session given:" << request.body.startsWith("sessionId=");
            return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":1}"));
        });

    // The sample page's subscribed broadcast, sent to the signed-in clients.
    server->http().on(QStringLiteral("POST"), QStringLiteral("/h5/bridge/notify"), [server](const RLocalHttpRequest&) {
        RProtoBufMessage message;
        message.make(QStringLiteral("ActivityResult.proto"), QLatin1String(kPageNoticeBroadcast));
        message.setString(QStringLiteral("text"), QStringLiteral("活动进行中"));
        message.setInt64(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
        server->broadcast(QLatin1String(kPageNoticeBroadcast), message);
        return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":1}"));
    });
}
