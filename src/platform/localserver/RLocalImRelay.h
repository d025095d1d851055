#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>

class RLocalServer;
struct RLocalRequest;
struct RRServerResponse;

// The local server's IM service. Connections sign in to IM with the
// signature their account login handed out ("tlsSig"); the relay then takes
// each message's sender from the signed-in connection, never from the
// message, delivers one-to-one messages to the receiver's connection (kept
// for a receiver that is offline until it signs in) and group messages to
// the members of the group who are online, and serves the pictures sent.
// Simulated peers of the world send through sendFromPeer and
// sendToGroupFromPeer, or through scenario steps
//   {"at": ms, "im": {"from": id, "to": id | "group": id, "items": [...]}}
// whose items are {"text": t}, {"face": n}, {"custom": {"payload", "displayText",
// "kindTag"}}, {"image": world file} or {"voice": world file, "duration": s}.
// A one-to-one message of a scenario is one message of the world, whichever
// run plays it: once it reached its receiver's connection it is not sent
// again, in this run or a later one (the section "imDelivered" of the
// server's RLocalAccountState); one that never got there is sent again.
// A simulated user of the world (one without an account) whom the world
// file "imchat.json" gives answers ("answers" by user id, else
// "defaultAnswers") answers each one-to-one message sent to it, with its
// next answer in turn, after "answerDelayMs".
//
// It lives on its server's thread; its public members may be called from any thread.
class RLocalImRelay : public QObject
{
    Q_OBJECT

public:
    explicit RLocalImRelay(RLocalServer* server);

    // The relay of a server (made when the server starts).
    static RLocalImRelay* of(RLocalServer* server);

    // A signature with which userId can sign in to IM, as a login hands out.
    QString issueSign(const QString& userId);
    // The IM user signed in on a connection; empty when none.
    QString userOf(int client) const;
    bool isOnline(const QString& userId) const;
    QStringList members(const QString& groupId) const;
    // A muted member's group messages are refused (code 10017).
    void setMuted(const QString& groupId, const QString& userId, bool muted);
    int queuedFor(const QString& userId) const;

    // Messages from simulated peers; the message's id, or 0 when refused.
    quint64 sendFromPeer(const QString& fromUserId, const QString& toUserId, const QJsonArray& items);
    quint64 sendToGroupFromPeer(const QString& fromUserId, const QString& groupId, const QJsonArray& items);

    static constexpr int kMaxItems = 64;
    static constexpr int kMaxTextLength = 10000;
    static constexpr int kMaxPayloadLength = 64 * 1024;
    static constexpr int kMaxQueued = 500;
    static constexpr int kMaxImageSide = 8000;
    static constexpr int kThumbSide = 240;
    static constexpr qint64 kMaxStoredBytes = 256 * 1024 * 1024;
    // Delivered messages of the world remembered at the most.
    static constexpr int kMaxDeliveredKept = 1000;

private:
    // Public members called from another thread run on the server's thread
    // and wait for it (RLocalServer::onServerThread).

    struct StoredFile
    {
        QByteArray bytes;
        QByteArray contentType;
    };

    RRServerResponse login(const RLocalRequest& request);
    RRServerResponse joinGroup(const RLocalRequest& request);
    RRServerResponse quitGroup(const RLocalRequest& request);
    RRServerResponse sendMsg(const RLocalRequest& request);
    void sltReplied(const RLocalRequest& request, const RRServerResponse& response);
    void sltClientGone(int client);
    void playStep(const QJsonObject& step);
    // The next answer of a simulated peer to a message it was sent, later.
    void answerLater(const QString& peerId, const QString& toUserId);

    void signOut(int client);
    bool isKnownUser(const QString& userId) const;
    // Checks and copies the items a client sent, storing its pictures; the
    // error code, or 0.
    int takeItems(
        const RProtoBufMessage& request, RProtoBufMessage& target, QStringList* imageUrls, QStringList* thumbUrls);
    int takeImage(const QByteArray& data, RProtoBufMessage& item, QString* imageUrl, QString* thumbUrl);
    bool peerItems(const QJsonArray& items, RProtoBufMessage& target) const;
    QString storeFile(const QByteArray& bytes, const QByteArray& contentType);
    RProtoMsgPtr newPush(const QString& senderId, int convType, const QString& convId);
    quint64 sendToGroupFromPeerHere(const QString& fromUserId, const QString& groupId, const QJsonArray& items);
    quint64 sendFromPeerHere(
        const QString& fromUserId, const QString& toUserId, const QJsonArray& items, const QString& worldKey);
    void deliverC2C(const QString& toUserId, const RProtoMsgPtr& push);
    // The push reached its receiver: a message of the world is not sent again.
    void sent(const RProtoMsgPtr& push);
    // Whether the scenario's message of the world was delivered, or is on its way.
    bool isDeliveredOrQueued(const QString& worldKey) const;
    QJsonValue keptSection() const;
    void restore(const QJsonValue& section);
    void deliverGroup(const QString& groupId, const QString& exceptUserId, const RProtoMsgPtr& push);
    void flushQueue(const QString& userId);

    RLocalServer* m_server;
    QHash<int, QString> m_sessions; // connection -> IM user
    QHash<QString, int> m_online; // IM user -> connection
    QHash<QString, QString> m_signs; // signature -> user
    QHash<QString, QSet<QString>> m_groups;
    QHash<QString, QSet<QString>> m_muted;
    QHash<QString, QList<RProtoMsgPtr>> m_queued;
    QHash<QString, StoredFile> m_files;
    QList<QString> m_fileOrder;
    qint64 m_storedBytes = 0;
    quint64 m_lastId = 0;
    QHash<QString, int> m_answerTurns; // peer -> answers given
    QHash<quint64, QString> m_worldKeys; // message id -> its world key, while on its way
    mutable QMutex m_deliveredLock; // the kept state reads m_delivered when it writes
    QStringList m_delivered; // world keys of the scenario messages delivered, oldest first
};
