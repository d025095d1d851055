// Answers of the embedded server to room settings and administration (the
// private-chat minimum, welcome words, slogan, aspect ratio, blacklist, field
// control), to upload slots, reports and gift naming, and the HTTP endpoints
// of resource uploads and chat records. Data comes from the world's
// "settings.json"; what the client changes is kept while the server runs.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::ok;

struct SettingsState
{
    QJsonObject data;
    QHash<QString, int> speakSpend; // room id -> minimum spend
    QHash<QString, QStringList> welcomeWords; // user id -> words
    QHash<QString, QJsonArray> kicked; // room id -> blacklist rows
    int nextUpload = 1;
    QHash<QString, int> uploads; // uploaded file path -> size
};

QString text(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

int number(const RLocalRequest& request, const char* name)
{
    qint32 value = 0;
    request.message->getInt32(QLatin1String(name), value, 0);
    return value;
}

QJsonArray kickedOf(SettingsState& state, const QString& roomId)
{
    if (!state.kicked.contains(roomId)) {
        state.kicked.insert(roomId, state.data.value(QStringLiteral("kickInfos")).toArray());
    }
    return state.kicked.value(roomId);
}

void installSettingsCommands(RLocalServer& server, const QSharedPointer<SettingsState>& state)
{
    server.on(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), [state](const RLocalRequest& request) {
        const int spend
            = state->speakSpend.value(text(request, "roomId"), state->data.value(QStringLiteral("speakSpend")).toInt());
        return ok(request.command, { { QStringLiteral("data"), spend } });
    });
    server.on(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"), [state](const RLocalRequest& request) {
        if (number(request, "chatMinSend") < 0) {
            return failed(2, QStringLiteral("参数错误"));
        }
        state->speakSpend.insert(text(request, "roomId"), number(request, "chatMinSend"));
        return ok(request.command);
    });
    server.on(QStringLiteral("RoomCmd.getPCRoomWeclcomeWord"), [state](const RLocalRequest& request) {
        // An anchor who never saved words has none: the reply says so with 3143.
        const QString userId = text(request, "userId");
        if (!state->welcomeWords.contains(userId)) {
            return failed(3143, QStringLiteral("未设置欢迎词"));
        }
        return ok(request.command,
            { { QStringLiteral("infos"), QJsonArray::fromStringList(state->welcomeWords.value(userId)) } });
    });
    server.on(QStringLiteral("RoomCmd.updatePCRoomWclcomeWord"), [state](const RLocalRequest& request) {
        state->welcomeWords.insert(
            text(request, "userId"), request.message->getRepeatedString(QStringLiteral("words")));
        return ok(request.command);
    });
    server.on(QStringLiteral("MyCmd.setSlogan"), [](const RLocalRequest& request) {
        return text(request, "slogan").size() > 64 ? failed(2, QStringLiteral("签名过长")) : ok(request.command);
    });
    server.on(QStringLiteral("LiveRoomCmd.updateRoomAspectRatioType"),
        [](const RLocalRequest& request) { return ok(request.command); });
    server.on(QStringLiteral("RoomCmd.listKickMember"), [state](const RLocalRequest& request) {
        // A cursor of 0 asks for the first page; later pages are empty.
        qint64 cursor = 0;
        request.message->getInt64(QStringLiteral("operationTime"), cursor, 0);
        const QJsonArray rows = cursor == 0 ? kickedOf(*state, text(request, "roomId")) : QJsonArray();
        return ok(request.command, { { QStringLiteral("kickInfos"), rows } });
    });
    server.on(QStringLiteral("RoomCmd.setRoomMember"), [](const RLocalRequest& request) {
        const int jobId = number(request, "jobId");
        return jobId == 401 || jobId == 1000 ? ok(request.command) : failed(2, QStringLiteral("参数错误"));
    });
}

void installUploadCommands(RLocalServer& server, const QSharedPointer<SettingsState>& state)
{
    server.on(QStringLiteral("ResourceCmd.createLogoUploadInfo"), [state](const RLocalRequest& request) {
        const QString filePath
            = QStringLiteral("app/rr/roomLogo/%1/%2.png").arg(text(request, "target")).arg(state->nextUpload++);
        return ok(request.command,
            { { QStringLiteral("logoType"), QStringLiteral("rr_img") }, { QStringLiteral("filePath"), filePath } });
    });
    server.on(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), [state](const RLocalRequest& request) {
        const int review = state->data.value(QStringLiteral("coverReviewState")).toInt(1);
        if (!state->uploads.contains(text(request, "newUrl"))) {
            return failed(2, QStringLiteral("封面未上传"));
        }
        return RRServerResponse(review, review, ok(request.command).message, QString(), QString());
    });
    server.on(QStringLiteral("ResourceCmd.createUploadChannel"), [state](const RLocalRequest& request) {
        QJsonArray infos;
        for (int i = 0; i < qBound(0, number(request, "targetNum"), 9); ++i) {
            infos.append(QJsonObject { { QStringLiteral("logoType"), QStringLiteral("rr_img") },
                { QStringLiteral("filePath"),
                    QStringLiteral("app/rr/report/%1/%2.png")
                        .arg(text(request, "target"))
                        .arg(state->nextUpload++) } });
        }
        return ok(request.command, { { QStringLiteral("infos"), infos } });
    });
    server.on(QStringLiteral("MyCmd.reportUserWarn"), [](const RLocalRequest& request) {
        return text(request, "illegalId").isEmpty() ? failed(2, QStringLiteral("举报对象不存在")) : ok(request.command);
    });
    server.on(QStringLiteral("BagCmd.getActGiftNamingInfo"), [state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("giftNamingDetail"), state->data.value(QStringLiteral("giftNaming")).toArray() } });
    });
    server.on(QStringLiteral("LiveRoomCmd.changeLiveCover"),
        [](const RLocalRequest& request) { return ok(request.command); });

    // The upload answer is a number: 0 accepted, 1 refused.
    static const QRegularExpression signForm(QStringLiteral("^[0-9A-F]{32}$"));
    server.http().on(
        QStringLiteral("POST"), QStringLiteral("/resource/upload"), [state](const RLocalHttpRequest& request) {
            RLocalHttpResponse response;
            response.contentType = QByteArrayLiteral("text/plain;charset=UTF-8");
            const QString filePath = request.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
            const bool complete = !request.query.queryItemValue(QStringLiteral("userId")).isEmpty()
                && !filePath.isEmpty()
                && signForm.match(request.query.queryItemValue(QStringLiteral("sign"))).hasMatch()
                && !request.body.isEmpty();
            if (complete) {
                state->uploads.insert(filePath, request.body.size());
            }
            response.body = complete ? QByteArrayLiteral("0") : QByteArrayLiteral("1");
            return response;
        });
}

} // namespace

void installLocalSettingsCommands(RLocalServer& server)
{
    auto state = QSharedPointer<SettingsState>::create();
    bool found = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("settings.json"), &found);
    state->data = found ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
    installSettingsCommands(server, state);
    installUploadCommands(server, state);
}
