// Answers of the embedded server to the cards of private chats. Gifts and
// wedding invitations sent by chat are collected by their receiver
// ("BagCmd.confirmGiftByChat"); the status query lists those of the asked
// messages the asking user has collected. Mystery-medal rewards are open until
// their user collects them once; a second collection is refused. Both states
// are kept per signed-in user for the life of the server. The animation of a
// wedding invitation comes from the world's "chatcards.json" ("weddings" by
// wedding id).
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateBadRequest = 2;
constexpr int kStateAlreadyCollected = 4201;
constexpr int kStateNoSuchWedding = 4202;

struct CardState
{
    QHash<QString, QSet<QString>> collectedGifts; // user -> message ids
    QHash<QString, QSet<QString>> collectedMedals; // user -> reward ids
};

QJsonObject weddingOf(RLocalServer* server, qint64 marryInfoId)
{
    bool found = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("chatcards.json"), &found);
    if (!found) {
        return QJsonObject();
    }
    const QJsonObject weddings = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("weddings")).toObject();
    return weddings.value(QString::number(marryInfoId)).toObject();
}

} // namespace

void installLocalChatCardCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    auto state = QSharedPointer<CardState>::create();

    const QString giftStatus = QStringLiteral("MessageCmd.getMsgConfirmStatus");
    server->on(giftStatus, [state, giftStatus](const RLocalRequest& request) {
        const QStringList ids = request.message->getRepeatedString(QStringLiteral("msgIdList"));
        const QStringList dates = request.message->getRepeatedString(QStringLiteral("msgDateList"));
        if (ids.size() != dates.size()) {
            return failed(kStateBadRequest, QStringLiteral("消息状态查询参数错误"));
        }
        const QSet<QString> collected = state->collectedGifts.value(request.userId);
        QJsonArray datas;
        for (const QString& id : ids) {
            if (collected.contains(id)) {
                datas.append(id);
            }
        }
        return ok(giftStatus, { { QStringLiteral("datas"), datas } });
    });

    const QString confirmGift = QStringLiteral("BagCmd.confirmGiftByChat");
    server->on(confirmGift, [state, confirmGift](const RLocalRequest& request) {
        const QString msgId = field(request, "msgId");
        if (msgId.isEmpty() || field(request, "giftId").isEmpty()) {
            return failed(kStateBadRequest, QStringLiteral("礼物参数错误"));
        }
        QSet<QString>& collected = state->collectedGifts[request.userId];
        if (collected.contains(msgId)) {
            return failed(kStateAlreadyCollected, QStringLiteral("礼物已经领取过了"));
        }
        collected.insert(msgId);
        return ok(confirmGift);
    });

    const QString medalStatus = QStringLiteral("MessageCmd.getImMessageStatus");
    server->on(medalStatus, [state, medalStatus](const RLocalRequest& request) {
        const QSet<QString> collected = state->collectedMedals.value(request.userId);
        QJsonArray datas;
        for (const QString& id : request.message->getRepeatedString(QStringLiteral("msgId"))) {
            datas.append(collected.contains(id));
        }
        return ok(medalStatus, { { QStringLiteral("datas"), datas } });
    });

    const QString medalReward = QStringLiteral("MessageCmd.sendImMessageReward");
    server->on(medalReward, [state, medalReward](const RLocalRequest& request) {
        const QString msgId = field(request, "msgId");
        if (msgId.isEmpty()) {
            return failed(kStateBadRequest, QStringLiteral("奖励不存在"));
        }
        QSet<QString>& collected = state->collectedMedals[request.userId];
        if (collected.contains(msgId)) {
            return failed(kStateAlreadyCollected, QStringLiteral("奖励已经领取过了"));
        }
        collected.insert(msgId);
        return ok(medalReward);
    });

    const QString invitation = QStringLiteral("ActivityCmd.getInvitationCardAnimation");
    server->on(invitation, [server, invitation](const RLocalRequest& request) {
        qint64 marryInfoId = 0;
        request.message->getInt64(QStringLiteral("marryInfoId"), marryInfoId, 0);
        const QJsonObject wedding = weddingOf(server, marryInfoId);
        if (wedding.isEmpty()) {
            return failed(kStateNoSuchWedding, QStringLiteral("婚礼不存在"));
        }
        QJsonObject fields = wedding;
        // 64-bit on the wire, whatever size the number has.
        fields.remove(QStringLiteral("marryTime"));
        RRServerResponse response = ok(invitation, fields);
        response.message->setInt64(
            QStringLiteral("marryTime"), static_cast<qint64>(wedding.value(QStringLiteral("marryTime")).toDouble()));
        return response;
    });
}
