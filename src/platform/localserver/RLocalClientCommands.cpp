// Default answers of the embedded server to the client's own housekeeping:
// SDK initialisation, login, re-logon, logout and usage tracking.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalTableVersions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>
#include <QUuid>

namespace {

using localreply::failed;

constexpr int kStateBadLogin = 1002;
constexpr int kStateSessionGone = 1003;

QString newToken()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

// The login's "paramKey"/"paramValue" pairs as a map.
QHash<QString, QString> loginParams(const RProtoBufMessage& message)
{
    const QStringList keys = message.getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = message.getRepeatedString(QStringLiteral("paramValue"));
    QHash<QString, QString> params;
    for (int i = 0; i < keys.size() && i < values.size(); ++i) {
        params.insert(keys.at(i), values.at(i));
    }
    return params;
}

RRServerResponse loginReply(
    const QString& command, const QJsonObject& account, const QString& tickToken, const QString& tableVersions)
{
    const QString userId = account.value(QStringLiteral("userId")).toString();
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("UserCmd.proto"), command);
    message->setString(QStringLiteral("userId"), userId);
    message->setString(QStringLiteral("tickToken"), tickToken);
    message->setString(QStringLiteral("sessionId"), newToken());
    message->setString(QStringLiteral("trtcUserSig"), QStringLiteral("local-rtc-") + newToken());
    message->setString(QStringLiteral("tlsSig"), QStringLiteral("local-im-") + newToken());
    message->setString(QStringLiteral("dataVersionInfo"), tableVersions);
    message->setString(QStringLiteral("roomId"), QString());
    if (account.contains(QStringLiteral("phoneNumber"))) {
        message->setString(QStringLiteral("phoneNumber"), account.value(QStringLiteral("phoneNumber")).toString());
    }
    return RRServerResponse(
        RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess, message, QString(), QString());
}

// user id -> tick token of its last login, for the re-logon. The login's
// password check runs on the server's worker, the re-logon on its thread.
class TickTokens
{
public:
    void insert(const QString& userId, const QString& token)
    {
        QMutexLocker lock(&m_mutex);
        m_tokens.insert(userId, token);
    }
    QString value(const QString& userId) const
    {
        QMutexLocker lock(&m_mutex);
        return m_tokens.value(userId);
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_tokens;
};

} // namespace

void installLocalClientCommands(RLocalServer& server)
{
    auto tickTokens = QSharedPointer<TickTokens>::create();
    RLocalServer* self = &server;

    server.on(QStringLiteral("UserCmd.login"), [self, tickTokens](const RLocalRequest& request) {
        const QHash<QString, QString> params = loginParams(*request.message);
        // The password arrives as its digest; the world keeps only a salted hash of that.
        const QJsonObject account = self->world().signIn(
            params.value(QStringLiteral("phoneNumber")), params.value(QStringLiteral("password")));
        if (account.isEmpty()) {
            return failed(kStateBadLogin, QStringLiteral("账号或密码错误"));
        }
        // Accounts that stand for the server's refusals of a right password.
        if (account.contains(QStringLiteral("refuseState"))) {
            return failed(account.value(QStringLiteral("refuseState")).toInt(),
                account.value(QStringLiteral("refuseText")).toString());
        }
        const QString token = newToken();
        tickTokens->insert(account.value(QStringLiteral("userId")).toString(), token);
        return loginReply(request.command, account, token, localTableVersionText(self->world()));
    });

    server.on(QStringLiteral("UserCmd.logon"), [self, tickTokens](const RLocalRequest& request) {
        const QHash<QString, QString> params = loginParams(*request.message);
        const QString userId = params.value(QStringLiteral("userId"));
        const QJsonObject account = self->world().account(userId);
        const QString token = params.value(QStringLiteral("tickToken"));
        if (account.isEmpty() || token.isEmpty() || tickTokens->value(userId) != token) {
            return failed(kStateSessionGone, QStringLiteral("登录已失效，请重新登录"));
        }
        const QString next = newToken();
        tickTokens->insert(userId, next);
        return loginReply(request.command, account, next, localTableVersionText(self->world()));
    });

    server.on(QStringLiteral("UserCmd.offline"), [](const RLocalRequest&) {
        return RRServerResponse(
            RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess, RProtoMsgPtr(), QString(), QString());
    });

    // SDK initialisation: the client learns where the broadcast channel is.
    server.http().on(QStringLiteral("POST"), QStringLiteral("/sdkinit"), [self](const RLocalHttpRequest&) {
        QJsonObject config { { QStringLiteral("WSUrlServer"), self->wsUrl() } };
        QJsonObject data { { QStringLiteral("updateState"), 0 }, { QStringLiteral("notice"), QString() },
            { QStringLiteral("updateType"), 0 }, { QStringLiteral("packageUrl"), QString() },
            { QStringLiteral("version"), QString() }, { QStringLiteral("updateText"), QString() },
            { QStringLiteral("config"), config } };
        QJsonObject root { { QStringLiteral("state"), 1 }, { QStringLiteral("data"), data } };
        return RLocalHttpResponse::json(QJsonDocument(root).toJson(QJsonDocument::Compact));
    });

    const auto accepted
        = [](const RLocalHttpRequest&) { return RLocalHttpResponse::json(QByteArrayLiteral("{\"state\":1}")); };
    server.http().on(QStringLiteral("POST"), QStringLiteral("/track/banner"), accepted);
    server.http().on(QStringLiteral("POST"), QStringLiteral("/track/event"), accepted);
}
