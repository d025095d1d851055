/*
 * Relays instant messages between the clients signed in to the embedded server, and speaks for
 * simulated peers. A login ties a connection to a user through a signature handed out before;
 * sending, joining and quitting then take the user from the connection. Each message becomes one
 * push with checked items. A one-to-one push goes to the receiver's connection or waits in a queue
 * for the next login, while a group push reaches only the members of that moment. Scenario
 * messages also carry a content key, kept with the account state once delivered, so that a later
 * run does not repeat them.
 */
#include "localserver/RLocalImRelay.h"

#include "imvex/RImWire.h"
#include "imvex/RMsgItem.h"
#include "imvex/VUZConvType.h"
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalPeople.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace {

// Used both to register the GET handler and to build the links in storeFile, so the two stay in
// step.
const QString kFilePath = QStringLiteral("/im/file");
const QString kForceOfflineText = QStringLiteral("你的账户已在其他设备上登录");
// Names the section for reading and for writing; under another name the keys kept by earlier runs
// would not be found and their messages would be played again.
const QString kDeliveredSection = QStringLiteral("imDelivered");

// What names a one-to-one message of a scenario whichever run plays it: its
// sender, receiver and items.
QString worldKeyOf(const QJsonObject& im)
{
    // Only these three fields count, so a change elsewhere in the step leaves the key as it is.
    // Two steps with the same sender, receiver and items share one key, and the second is then
    // taken for a repeat.
    const QJsonObject content { { QStringLiteral("from"), im.value(QStringLiteral("from")) },
        { QStringLiteral("to"), im.value(QStringLiteral("to")) },
        { QStringLiteral("items"), im.value(QStringLiteral("items")) } };
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(content).toJson(QJsonDocument::Compact), QCryptographicHash::Sha1)
            .toHex());
}

using localreply::success;
using RImWire::failure;

QString stringField(const RProtoBufMessage& message, const char* name)
{
    QString value;
    message.getString(QLatin1String(name), value);
    return value;
}

// What a chat line says of its speaker, as an entry names her: her name,
// wealth level, head, sex and room job.
QJsonObject speakerOf(const QJsonArray& items)
{
    for (const QJsonValue& item : items) {
        const QString payload
            = item.toObject().value(QStringLiteral("custom")).toObject().value(QStringLiteral("payload")).toString();
        // A payload such as "20#{...}" is not JSON as a whole, gives an empty object and is passed
        // over. The first payload that is a filled object decides, even if it has none of the
        // names below.
        const QJsonObject line = QJsonDocument::fromJson(payload.toUtf8()).object();
        if (line.isEmpty()) {
            continue;
        }
        QJsonObject known;
        const QList<QPair<QString, QString>> names { { QStringLiteral("userName"), QStringLiteral("nickName") },
            { QStringLiteral("level"), QStringLiteral("funLevel") },
            { QStringLiteral("thirdIconurl"), QStringLiteral("thirdIconurl") },
            { QStringLiteral("sex"), QStringLiteral("sex") }, { QStringLiteral("jobId"), QStringLiteral("jobId") } };
        for (const auto& name : names) {
            // Only what the line holds is copied: {"userName":"A","level":5} becomes
            // {"nickName":"A","funLevel":5}, with no empty entries for the head, sex or job.
            if (line.contains(name.first)) {
                known.insert(name.second, line.value(name.first));
            }
        }
        return known;
    }
    return QJsonObject();
}

// Also used on the user ids of one-to-one messages, as a plain check that the id is neither empty
// nor longer than 64 characters.
bool isGroupId(const QString& id)
{
    return !id.isEmpty() && id.size() <= 64;
}

// Expects the format in lower case. "jpg" needs its own case because the MIME name is image/jpeg;
// "png" simply becomes image/png.
QByteArray imageContentType(const QByteArray& format)
{
    if (format == "jpg" || format == "jpeg") {
        return QByteArrayLiteral("image/jpeg");
    }
    return QByteArrayLiteral("image/") + format;
}

} // namespace

void installLocalImRelay(RLocalServer& server)
{
    // The server is the parent and so owns the relay; of() finds it again as a direct child of the
    // server.
    new RLocalImRelay(&server);
}

RLocalImRelay::RLocalImRelay(RLocalServer* server)
    : QObject(server)
    , m_server(server)
{
    server->on(RImWire::kLogin, [this](const RLocalRequest& request) { return login(request); });
    server->on(RImWire::kJoinGroup, [this](const RLocalRequest& request) { return joinGroup(request); });
    server->on(RImWire::kQuitGroup, [this](const RLocalRequest& request) { return quitGroup(request); });
    server->on(RImWire::kSendMsg, [this](const RLocalRequest& request) { return sendMsg(request); });
    connect(server, &RLocalServer::sigReplied, this, &RLocalImRelay::sltReplied);
    connect(server, &RLocalServer::sigClientDisconnected, this, &RLocalImRelay::sltClientGone);
    server->onScenarioStep(QStringLiteral("im"), [this](const QJsonObject& step) { playStep(step); });
    // Made while the server starts, after the kept state was read.
    RLocalAccountState* kept = RLocalAccountState::of(*server);
    restore(kept->restored(kDeliveredSection));
    // Registered after restore, so a section asked for from here on already includes the keys of
    // earlier runs instead of replacing them with an empty list.
    kept->keep(kDeliveredSection, [this] { return keptSection(); });
    server->http().on(QStringLiteral("GET"), kFilePath, [this](const RLocalHttpRequest& request) {
        const auto it = m_files.constFind(request.query.queryItemValue(QStringLiteral("id")));
        // This also happens to a link that was good once, after storeFile has dropped its picture
        // to make room.
        if (it == m_files.constEnd()) {
            return RLocalHttpResponse::error(404, "not found");
        }
        RLocalHttpResponse response;
        response.contentType = it->contentType;
        response.body = it->bytes;
        return response;
    });
}

RLocalImRelay* RLocalImRelay::of(RLocalServer* server)
{
    return server ? server->findChild<RLocalImRelay*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString RLocalImRelay::userOf(int client) const
{
    QString result;
    // The lambda fills a local by reference, so this and the queries below rely on onServerThread
    // not returning before it has run. A client that is not signed in gives an empty string.
    m_server->onServerThread([&] { result = m_sessions.value(client); });
    return result;
}

bool RLocalImRelay::isOnline(const QString& userId) const
{
    bool result = false;
    m_server->onServerThread([&] { result = m_online.contains(userId); });
    return result;
}

int RLocalImRelay::queuedFor(const QString& userId) const
{
    int result = 0;
    m_server->onServerThread([&] { result = m_queued.value(userId).size(); });
    return result;
}

QString RLocalImRelay::issueSign(const QString& userId)
{
    // The signature stays in m_signs after a login, so a client can sign in again with it, and one
    // user may hold several.
    const QString sign = QStringLiteral("local-im-") + QUuid::createUuid().toString(QUuid::Id128);
    m_server->onServerThread([&] { m_signs.insert(sign, userId); });
    return sign;
}

QStringList RLocalImRelay::members(const QString& groupId) const
{
    QStringList list;
    m_server->onServerThread([&] { list = m_groups.value(groupId).values(); });
    // The members come from a set, which has no fixed order; sorting makes the result the same
    // from call to call.
    list.sort();
    return list;
}

void RLocalImRelay::setMuted(const QString& groupId, const QString& userId, bool muted)
{
    // Muting is stored apart from membership: it needs no joined user, and it still holds after
    // the user quits or signs out and joins again.
    m_server->onServerThread([&] {
        if (muted) {
            m_muted[groupId].insert(userId);
        } else {
            m_muted[groupId].remove(userId);
        }
    });
}

// The account login hands out the IM signature; remember whose it is.
void RLocalImRelay::sltReplied(const RLocalRequest& request, const RRServerResponse& response)
{
    // Only a login that succeeded counts, and the message pointer is tested here because it is
    // dereferenced just below.
    if ((request.command != QLatin1String("UserCmd.login") && request.command != QLatin1String("UserCmd.logon"))
        || !response.isSuccess() || !response.message) {
        return;
    }
    const QString userId = stringField(*response.message, "userId");
    const QString sign = stringField(*response.message, "tlsSig");
    if (!userId.isEmpty() && !sign.isEmpty()) {
        m_signs.insert(sign, userId);
    }
}

// --- sessions ---

RRServerResponse RLocalImRelay::login(const RLocalRequest& request)
{
    const QString userId = stringField(*request.message, "userId");
    const QString sign = stringField(*request.message, "sign");
    // An unknown signature looks up as an empty string, so the test for an empty userId must stay:
    // without it an empty user with an unknown signature would match.
    if (userId.isEmpty() || m_signs.value(sign) != userId) {
        qWarning().noquote() << "RLocalImRelay: refused IM login of" << userId << "on client" << request.client;
        return failure(RImWire::kErrBadSign);
    }
    // Must come before the lookup of the previous connection. If client 7 signs in again as the
    // same user, this clears the user's entry, previous is 0, and the client is not told that it
    // was forced offline by itself.
    signOut(request.client);
    // 0 stands for "no connection" here and wherever m_online is read, so a client number is taken
    // to be non-zero.
    const int previous = m_online.value(userId, 0);
    if (previous) {
        RProtoMsgPtr push = RImWire::newMessage(RImWire::kPushForceOffline);
        push->setString(QStringLiteral("text"), kForceOfflineText);
        m_server->pushTo(previous, RImWire::kPushForceOffline, *push);
        // Signing out the old connection also takes the user out of all groups, so the new
        // connection has to join them again. It must happen before the inserts below, or it would
        // remove the user's new entry state with the old one.
        signOut(previous);
    }
    m_sessions.insert(request.client, userId);
    m_online.insert(userId, request.client);
    qInfo().noquote() << "RLocalImRelay:" << userId << "signed in on client" << request.client;
    // Messages kept while the user was away follow the login's reply.
    QTimer::singleShot(0, this, [this, userId] { flushQueue(userId); });
    return success();
}

void RLocalImRelay::signOut(int client)
{
    // Taking the entry makes a second call harmless: a client that was pushed out by a newer login
    // and disconnects later finds nothing here and returns.
    const QString userId = m_sessions.take(client);
    if (userId.isEmpty()) {
        return;
    }
    // The online entry is removed only if it still points to this client, so that an older
    // connection can't take a newer one offline.
    if (m_online.value(userId) == client) {
        m_online.remove(userId);
    }
    // A group exists only while it has members. erase returns the next iterator, so the loop must
    // not advance it a second time.
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        it->remove(userId);
        it = it->isEmpty() ? m_groups.erase(it) : std::next(it);
    }
}

void RLocalImRelay::sltClientGone(int client)
{
    signOut(client);
}

bool RLocalImRelay::isKnownUser(const QString& userId) const
{
    const RLocalWorld& world = m_server->world();
    // Cheap lookups come first; the two files below are read only when none of them knows the
    // user. An account counts only if its own userId field equals the id asked for.
    if (m_online.contains(userId) || !world.user(userId).isEmpty()
        || world.account(userId).value(QStringLiteral("userId")).toString() == userId) {
        return true;
    }
    // The viewers of "service.json" (the world's people beyond "users.json":
    // fans, friends, those who ask to be friends) and the simulated chat
    // peers of "imchat.json" are users too.
    bool read = false;
    const QJsonArray viewers = QJsonDocument::fromJson(world.readFile(QStringLiteral("service.json"), &read))
                                   .object()
                                   .value(QStringLiteral("viewers"))
                                   .toArray();
    for (const QJsonValue& viewer : viewers) {
        if (viewer.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return true;
        }
    }
    const QJsonObject chat = QJsonDocument::fromJson(world.readFile(QStringLiteral("imchat.json"), &read)).object();
    // Only a peer with an entry of its own under "answers" is known by this file; having
    // "defaultAnswers" there makes nobody a user.
    return read && chat.value(QStringLiteral("answers")).toObject().contains(userId);
}

// --- groups ---

RRServerResponse RLocalImRelay::joinGroup(const RLocalRequest& request)
{
    const QString userId = m_sessions.value(request.client);
    const QString groupId = stringField(*request.message, "groupId");
    if (userId.isEmpty()) {
        return failure(RImWire::kErrNotLoggedIn);
    }
    if (!isGroupId(groupId)) {
        return failure(RImWire::kErrBadMessage);
    }
    // The first join creates the group, so no group has to be set up beforehand. Joining twice
    // changes nothing, as the members are a set.
    m_groups[groupId].insert(userId);
    return success();
}

RRServerResponse RLocalImRelay::quitGroup(const RLocalRequest& request)
{
    const QString userId = m_sessions.value(request.client);
    if (userId.isEmpty()) {
        return failure(RImWire::kErrNotLoggedIn);
    }
    const QString groupId = stringField(*request.message, "groupId");
    // Looked up with find so that quitting an unknown group does not create it. Quitting a group
    // one is not in still answers success.
    const auto it = m_groups.find(groupId);
    if (it != m_groups.end()) {
        it->remove(userId);
        if (it->isEmpty()) {
            m_groups.erase(it);
        }
    }
    return success();
}

// --- messages ---

RRServerResponse RLocalImRelay::sendMsg(const RLocalRequest& request)
{
    // The sender is whoever signed in on this connection, whatever the
    // message says.
    const QString senderId = m_sessions.value(request.client);
    if (senderId.isEmpty()) {
        return failure(RImWire::kErrNotLoggedIn);
    }
    qint32 convType = 0;
    request.message->getInt32(QStringLiteral("convType"), convType);
    const QString convId = stringField(*request.message, "convId");
    if (convType == kVUZConv_C2C) {
        // Nobody can write to themselves; the second test bounds the length of the receiver's id
        // before it is looked up.
        if (convId == senderId || !isGroupId(convId)) {
            return failure(RImWire::kErrBadMessage);
        }
        if (!isKnownUser(convId)) {
            return failure(RImWire::kErrNoUser);
        }
    } else if (convType == kVUZConv_Group) {
        // value() gives an empty set for a group that doesn't exist, so that case answers "not a
        // member" as well. Membership is tested before muting, so a muted outsider also gets this
        // error.
        if (!m_groups.value(convId).contains(senderId)) {
            return failure(RImWire::kErrNotMember);
        }
        if (m_muted.value(convId).contains(senderId)) {
            return failure(RImWire::kErrMuted);
        }
    } else {
        return failure(RImWire::kErrBadMessage);
    }

    // The push is written from the receiver's side: when "a" writes to "b", b must find it in the
    // conversation with "a", so convId is the sender. A group message keeps the group's id.
    const RProtoMsgPtr push = newPush(senderId, convType, convType == kVUZConv_C2C ? senderId : convId);
    QStringList imageUrls;
    QStringList thumbUrls;
    // All items are checked before anything is delivered, so one bad item stops the whole message.
    // The push already drew its id by then, which only leaves a gap in the numbering.
    if (const int error = takeItems(*request.message, *push, &imageUrls, &thumbUrls)) {
        return failure(error);
    }
    if (convType == kVUZConv_C2C) {
        deliverC2C(convId, push);
        // A simulated answer is meant only for a receiver who is not signed in; someone online
        // answers in person.
        if (!m_online.contains(convId)) {
            answerLater(convId, senderId);
        }
    } else {
        deliverGroup(convId, senderId, push);
    }
    RProtoMsgPtr reply = RImWire::newMessage(RImWire::kSendMsg);
    quint64 uniqueId = 0;
    qint64 msgTime = 0;
    // Id and time are read back from the push, so sender and receiver know the message by the same
    // values.
    push->getUint64(QStringLiteral("uniqueId"), uniqueId);
    push->getInt64(QStringLiteral("msgTime"), msgTime);
    reply->setUint64(QStringLiteral("uniqueId"), uniqueId);
    reply->setInt64(QStringLiteral("msgTime"), msgTime);
    // Both lists have one entry per image item, in the order of the items, so the sender can match
    // them by position.
    reply->addString(QStringLiteral("imageUrl"), imageUrls);
    reply->addString(QStringLiteral("thumbUrl"), thumbUrls);
    return success(reply);
}

RProtoMsgPtr RLocalImRelay::newPush(const QString& senderId, int convType, const QString& convId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The last id is passed in and replaced by the result, so pushes to users and to groups, from
    // clients and from simulated peers, share one sequence.
    m_lastId = RImWire::nextUniqueId(m_lastId, now, false);
    RProtoMsgPtr push = RImWire::newMessage(RImWire::kPushNewMsg);
    push->setUint64(QStringLiteral("uniqueId"), m_lastId);
    // Milliseconds are cut to whole seconds: 1700000000123 becomes 1700000000.
    push->setInt64(QStringLiteral("msgTime"), now / 1000);
    push->setString(QStringLiteral("senderId"), senderId);
    push->setInt32(QStringLiteral("convType"), convType);
    push->setString(QStringLiteral("convId"), convId);
    return push;
}

int RLocalImRelay::takeItems(
    const RProtoBufMessage& request, RProtoBufMessage& target, QStringList* imageUrls, QStringList* thumbUrls)
{
    const QVector<RProtoMsgPtr> items = request.getMutableRepeatedPtrField(QStringLiteral("items"));
    if (items.isEmpty() || items.size() > kMaxItems) {
        return RImWire::kErrBadMessage;
    }
    for (const RProtoMsgPtr& item : items) {
        if (!item) {
            return RImWire::kErrBadMessage;
        }
        qint32 type = -1;
        item->getInt32(QStringLiteral("type"), type);
        // Each item is rebuilt field by field instead of being passed on, so the receiver gets
        // only fields that were checked here.
        RProtoMsgPtr copy = RImWire::newMessage(QStringLiteral("ImCmd.Item"));
        copy->setInt32(QStringLiteral("type"), type);
        switch (type) {
        case RMsgItem::kText: {
            const QString text = stringField(*item, "text");
            if (text.size() > kMaxTextLength) {
                return RImWire::kErrBadMessage;
            }
            copy->setString(QStringLiteral("text"), text);
            break;
        }
        case RMsgItem::kFace: {
            qint32 index = -1;
            item->getInt32(QStringLiteral("faceIndex"), index);
            if (index < 0 || index > 9999) {
                return RImWire::kErrBadMessage;
            }
            copy->setInt32(QStringLiteral("faceIndex"), index);
            break;
        }
        case RMsgItem::kCustom: {
            const QString payload = stringField(*item, "payload");
            const QString displayText = stringField(*item, "displayText");
            const QString kindTag = stringField(*item, "kindTag");
            if (payload.size() > kMaxPayloadLength || displayText.size() > kMaxTextLength || kindTag.size() > 64) {
                return RImWire::kErrBadMessage;
            }
            copy->setString(QStringLiteral("payload"), payload);
            copy->setString(QStringLiteral("displayText"), displayText);
            copy->setString(QStringLiteral("kindTag"), kindTag);
            break;
        }
        case RMsgItem::kImage: {
            QByteArray data;
            item->getBytes(QStringLiteral("data"), data);
            QString imageUrl;
            QString thumbUrl;
            // Besides returning the links for the sender's reply, takeImage writes them into the
            // copy; the raw picture data is not passed on.
            if (const int error = takeImage(data, *copy, &imageUrl, &thumbUrl)) {
                return error;
            }
            imageUrls->append(imageUrl);
            thumbUrls->append(thumbUrl);
            break;
        }
        default:
            // Voice and other kinds are not sent by clients.
            return RImWire::kErrBadMessage;
        }
        // Reached only by an item that passed. After an error the target may hold the items before
        // it, so the caller has to discard the target.
        target.addMessage(QStringLiteral("items"), copy);
    }
    return 0;
}

int RLocalImRelay::takeImage(const QByteArray& data, RProtoBufMessage& item, QString* imageUrl, QString* thumbUrl)
{
    // Tested before the data is opened, so that an oversized upload costs no decoding.
    if (data.size() > RImWire::kMaxImageBytes) {
        return RImWire::kErrFileTooLarge;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // No format is set on the reader, so it is told from the data itself. Both spellings of JPEG
    // are brought to "jpg", the one used in the list below and in the item.
    QByteArray format = reader.format().toLower();
    if (format == "jpeg") {
        format = "jpg";
    }
    static const QList<QByteArray> formats { "png", "jpg", "gif", "bmp", "webp" };
    // The size is asked for before the picture is decoded, so one with huge sides is refused
    // without allocating its pixels. A size that can't be told is invalid and refused too.
    const QSize size = reader.size();
    if (!formats.contains(format) || !size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        return RImWire::kErrBadMessage;
    }
    QImage image;
    // The full decode shows that the data really is a picture before it is stored. What is stored
    // is the data as sent, not the decoded image.
    if (!reader.read(&image)) {
        return RImWire::kErrBadMessage;
    }
    *imageUrl = storeFile(data, imageContentType(format));
    *thumbUrl = *imageUrl;
    // A picture that fits in the square uses one file for both links. A larger one gets a second
    // file that keeps its proportions: if the side were 200, a 400x100 picture would become
    // 200x50. The thumbnail is a PNG whatever the original was.
    if (image.width() > kThumbSide || image.height() > kThumbSide) {
        QByteArray thumb;
        QBuffer out(&thumb);
        out.open(QIODevice::WriteOnly);
        image.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&out, "PNG");
        *thumbUrl = storeFile(thumb, imageContentType("png"));
    }
    item.setString(QStringLiteral("imageUrl"), *imageUrl);
    item.setString(QStringLiteral("thumbUrl"), *thumbUrl);
    // This is the format of the full picture, not of its thumbnail.
    item.setString(QStringLiteral("format"), QString::fromLatin1(format));
    return 0;
}

QString RLocalImRelay::storeFile(const QByteArray& bytes, const QByteArray& contentType)
{
    // The oldest pictures go when the store grows past its limit.
    while (!m_fileOrder.isEmpty() && m_storedBytes + bytes.size() > kMaxStoredBytes) {
        // The map, the order list and the byte count must change together. With a limit of 100 and
        // two files of 40, a new one of 30 would make 110, so the first goes and 70 are held. The
        // loop also ends when the store is empty, so a file above the limit on its own is still
        // taken.
        m_storedBytes -= m_files.take(m_fileOrder.takeFirst()).bytes.size();
    }
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    m_files.insert(id, StoredFile { bytes, contentType });
    m_fileOrder.append(id);
    m_storedBytes += bytes.size();
    return m_server->httpUrl() + kFilePath + QStringLiteral("?id=") + id;
}

void RLocalImRelay::deliverC2C(const QString& toUserId, const RProtoMsgPtr& push)
{
    const int client = m_online.value(toUserId, 0);
    // A push that fails falls through to the queue just as for an absent user, so the message
    // waits for the next login.
    if (client && m_server->pushTo(client, RImWire::kPushNewMsg, *push)) {
        sent(push);
        return;
    }
    QList<RProtoMsgPtr>& queue = m_queued[toUserId];
    queue.append(push);
    while (queue.size() > kMaxQueued) {
        quint64 dropped = 0;
        queue.takeFirst()->getUint64(QStringLiteral("uniqueId"), dropped);
        // The dropped message will not be delivered, so its key goes too; otherwise
        // isDeliveredOrQueued would go on reporting it as queued and its scenario step could not
        // send it again.
        m_worldKeys.remove(dropped);
    }
}

void RLocalImRelay::sent(const RProtoMsgPtr& push)
{
    quint64 id = 0;
    push->getUint64(QStringLiteral("uniqueId"), id);
    // Only scenario messages have a key; for others this is empty and nothing is recorded. Taking
    // it moves the key from the waiting ones to the delivered ones.
    const QString key = m_worldKeys.take(id);
    if (key.isEmpty()) {
        return;
    }
    {
        QMutexLocker locker(&m_deliveredLock);
        if (m_delivered.contains(key)) {
            return;
        }
        m_delivered.append(key);
        // The oldest keys go first. A message whose key has been dropped counts as new when its
        // step is played again.
        while (m_delivered.size() > kMaxDeliveredKept) {
            m_delivered.removeFirst();
        }
    }
    // Called after the lock is released, because keptSection, the getter given to the account
    // state, takes the same lock.
    RLocalAccountState::of(*m_server)->changed();
}

bool RLocalImRelay::isDeliveredOrQueued(const QString& worldKey) const
{
    {
        QMutexLocker locker(&m_deliveredLock);
        if (m_delivered.contains(worldKey)) {
            return true;
        }
    }
    // The map runs from message id to key, so finding a key means walking the values. These are
    // the messages still waiting for their receiver.
    for (auto it = m_worldKeys.constBegin(); it != m_worldKeys.constEnd(); ++it) {
        if (it.value() == worldKey) {
            return true;
        }
    }
    return false;
}

QJsonValue RLocalImRelay::keptSection() const
{
    QMutexLocker locker(&m_deliveredLock);
    // Written oldest first, the order restore relies on when it trims from the front.
    return QJsonArray::fromStringList(m_delivered);
}

void RLocalImRelay::restore(const QJsonValue& section)
{
    QStringList keys;
    for (const QJsonValue& value : section.toArray()) {
        // A key is a SHA-1 in hex; anything else was not written here.
        const QString key = value.toString();
        // Repeated keys are left out, and the order of the others is kept. Upper-case hex is
        // refused, since worldKeyOf writes lower case and a key is compared as text.
        if (key.size() == 40 && !keys.contains(key) && std::all_of(key.begin(), key.end(), [](QChar c) {
                return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
            })) {
            keys.append(key);
        }
    }
    while (keys.size() > kMaxDeliveredKept) {
        keys.removeFirst();
    }
    QMutexLocker locker(&m_deliveredLock);
    m_delivered = keys;
}

void RLocalImRelay::deliverGroup(const QString& groupId, const QString& exceptUserId, const RProtoMsgPtr& push)
{
    // Works on a copy of the set, so a sign-out during a push can't disturb the loop. Members are
    // signed in, because signOut removes them from their groups; nothing is queued for a group.
    const QSet<QString> members = m_groups.value(groupId);
    for (const QString& member : members) {
        if (member != exceptUserId) {
            m_server->pushTo(m_online.value(member, 0), RImWire::kPushNewMsg, *push);
        }
    }
}

void RLocalImRelay::flushQueue(const QString& userId)
{
    const int client = m_online.value(userId, 0);
    // The timer set by login runs this later, when the user may be gone again; the queue is then
    // left untouched for the next login.
    if (!client) {
        return;
    }
    // The queue is emptied in one step and sent from the front, so messages arrive in the order
    // they were queued.
    const QList<RProtoMsgPtr> queue = m_queued.take(userId);
    for (const RProtoMsgPtr& push : queue) {
        if (m_server->pushTo(client, RImWire::kPushNewMsg, *push)) {
            sent(push);
        }
    }
}

// --- simulated peers ---

// A chat line's payload names its speaker ("userId"): a speaker of the world
// is told as the world holds the speaker now (a level reached while the
// server runs included); any other payload stays as it is.
static QString withSpeakerOfNow(const RLocalWorld& world, const QString& payload)
{
    QJsonObject line = QJsonDocument::fromJson(payload.toUtf8()).object();
    if (!localpeople::tellLineAsNow(world, line)) {
        // The original string goes back rather than the parsed object, which would come out with
        // its keys sorted and would lose a payload that is not a JSON object.
        return payload;
    }
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

bool RLocalImRelay::peerItems(const QJsonArray& items, RProtoBufMessage& target) const
{
    if (items.isEmpty()) {
        return false;
    }
    for (const QJsonValue& value : items) {
        const QJsonObject object = value.toObject();
        RProtoMsgPtr item = RImWire::newMessage(QStringLiteral("ImCmd.Item"));
        // The first key found decides the kind, in the order text, face, custom, image, voice: an
        // item with both "text" and "face" is sent as text.
        if (object.contains(QStringLiteral("text"))) {
            item->setInt32(QStringLiteral("type"), RMsgItem::kText);
            item->setString(QStringLiteral("text"), object.value(QStringLiteral("text")).toString());
        } else if (object.contains(QStringLiteral("face"))) {
            item->setInt32(QStringLiteral("type"), RMsgItem::kFace);
            item->setInt32(QStringLiteral("faceIndex"), object.value(QStringLiteral("face")).toInt());
        } else if (object.contains(QStringLiteral("custom"))) {
            const QJsonObject custom = object.value(QStringLiteral("custom")).toObject();
            item->setInt32(QStringLiteral("type"), RMsgItem::kCustom);
            item->setString(QStringLiteral("payload"),
                withSpeakerOfNow(m_server->world(), custom.value(QStringLiteral("payload")).toString()));
            item->setString(QStringLiteral("displayText"), custom.value(QStringLiteral("displayText")).toString());
            item->setString(QStringLiteral("kindTag"), custom.value(QStringLiteral("kindTag")).toString());
        } else if (object.contains(QStringLiteral("image")) || object.contains(QStringLiteral("voice"))) {
            const bool image = object.contains(QStringLiteral("image"));
            const QString file = object.value(image ? QStringLiteral("image") : QStringLiteral("voice")).toString();
            // A missing file fails the whole message, not just this item, so no receiver gets a
            // link without a file behind it.
            if (m_server->world().filePath(file).isEmpty()) {
                qWarning().noquote() << "RLocalImRelay: no world file" << file;
                return false;
            }
            // The client fetches the file by GET, so besides existing it has to lie in one of the
            // served folders. A world picture is its own thumbnail; none is made for it.
            const QString url = m_server->httpUrl() + QLatin1Char('/') + file;
            const QString format = QFileInfo(file).suffix().toLower();
            if (image) {
                item->setInt32(QStringLiteral("type"), RMsgItem::kImage);
                item->setString(QStringLiteral("imageUrl"), url);
                item->setString(QStringLiteral("thumbUrl"), url);
            } else {
                item->setInt32(QStringLiteral("type"), RMsgItem::kVoice);
                item->setString(QStringLiteral("url"), url);
                item->setString(QStringLiteral("fileName"), QFileInfo(file).fileName());
                item->setInt32(QStringLiteral("duration"), object.value(QStringLiteral("duration")).toInt());
            }
            item->setString(QStringLiteral("format"), format);
        } else {
            // An item of no known kind fails the message. As in takeItems, the target may be
            // partly filled by then and must not be sent.
            return false;
        }
        target.addMessage(QStringLiteral("items"), item);
    }
    return true;
}

quint64 RLocalImRelay::sendFromPeer(const QString& fromUserId, const QString& toUserId, const QJsonArray& items)
{
    quint64 result {};
    // For callers outside the server's thread. The empty key means the message is not remembered
    // as delivered, so the same text may be sent any number of times.
    m_server->onServerThread([&] { result = sendFromPeerHere(fromUserId, toUserId, items, QString()); });
    return result;
}

quint64 RLocalImRelay::sendFromPeerHere(
    const QString& fromUserId, const QString& toUserId, const QJsonArray& items, const QString& worldKey)
{
    // Whether the receiver is known is not tested: a message to anyone not signed in is simply
    // queued under that id.
    if (fromUserId.isEmpty() || !isGroupId(toUserId) || fromUserId == toUserId) {
        return 0;
    }
    const RProtoMsgPtr push = newPush(fromUserId, kVUZConv_C2C, fromUserId);
    if (!peerItems(items, *push)) {
        return 0;
    }
    quint64 id = 0;
    push->getUint64(QStringLiteral("uniqueId"), id);
    // The key must be in place before deliverC2C, which calls sent() at once for a receiver who is
    // online; added afterwards, it would stay among the waiting keys and not be recorded as
    // delivered.
    if (!worldKey.isEmpty()) {
        m_worldKeys.insert(id, worldKey);
    }
    deliverC2C(toUserId, push);
    // A non-zero id means the message was accepted, be it pushed or queued; 0 means it was
    // refused.
    return id;
}

quint64 RLocalImRelay::sendToGroupFromPeer(const QString& fromUserId, const QString& groupId, const QJsonArray& items)
{
    quint64 result {};
    m_server->onServerThread([&] { result = sendToGroupFromPeerHere(fromUserId, groupId, items); });
    return result;
}

quint64 RLocalImRelay::sendToGroupFromPeerHere(
    const QString& fromUserId, const QString& groupId, const QJsonArray& items)
{
    // Unlike sendMsg, this asks for neither membership nor an unmuted sender, so a simulated peer
    // can speak without having joined the relay's group.
    if (fromUserId.isEmpty() || !isGroupId(groupId)) {
        return 0;
    }
    const RProtoMsgPtr push = newPush(fromUserId, kVUZConv_Group, groupId);
    if (!peerItems(items, *push)) {
        return 0;
    }
    deliverGroup(groupId, fromUserId, push);
    quint64 id = 0;
    push->getUint64(QStringLiteral("uniqueId"), id);
    return id;
}

void RLocalImRelay::answerLater(const QString& peerId, const QString& toUserId)
{
    // Users with an account of their own are people who sign in: they answer
    // themselves, never the world.
    if (m_server->world().account(peerId).value(QStringLiteral("userId")).toString() == peerId) {
        return;
    }
    bool read = false;
    const QJsonObject chat
        = QJsonDocument::fromJson(m_server->world().readFile(QStringLiteral("imchat.json"), &read)).object();
    if (!read) {
        return;
    }
    // Answers written for this peer come first; the default ones are used only when the peer has
    // none.
    QJsonArray answers = chat.value(QStringLiteral("answers")).toObject().value(peerId).toArray();
    if (answers.isEmpty() && isKnownUser(peerId)) {
        answers = chat.value(QStringLiteral("defaultAnswers")).toArray();
    }
    if (answers.isEmpty()) {
        return;
    }
    const int turn = m_answerTurns.value(peerId);
    m_answerTurns.insert(peerId, turn + 1);
    // The answers take turns: with three of them, turns 0, 1, 2 and 3 pick 0, 1, 2 and 0 again.
    // The turn belongs to the peer, so everyone who writes to that peer moves it on.
    const QJsonArray items = answers.at(turn % answers.size()).toArray();
    // The relay is the timer's context, so a pending answer is dropped if the relay is destroyed.
    // It goes the normal way through deliverC2C, and is queued if the user has left in the
    // meantime.
    QTimer::singleShot(chat.value(QStringLiteral("answerDelayMs")).toInt(1200), this, [this, peerId, toUserId, items] {
        if (!sendFromPeer(peerId, toUserId, items)) {
            qWarning() << "RLocalImRelay: answer not sent:" << peerId << items;
        }
    });
}

void RLocalImRelay::playStep(const QJsonObject& step)
{
    const QJsonObject im = step.value(QStringLiteral("im")).toObject();
    const QString from = im.value(QStringLiteral("from")).toString();
    const QJsonArray items = im.value(QStringLiteral("items")).toArray();
    const bool group = im.contains(QStringLiteral("group"));
    // Only one-to-one messages get a key. Group messages have none and are played on every run,
    // since they reach only those present.
    const QString worldKey = group ? QString() : worldKeyOf(im);
    if (!group && isDeliveredOrQueued(worldKey)) {
        qInfo().noquote() << "RLocalImRelay: the message of" << from << "to"
                          << im.value(QStringLiteral("to")).toString() << "was delivered before; not sent again";
        return;
    }
    if (group) {
        // One speaks in a room only while in it.
        m_server->bringIntoRoom(im.value(QStringLiteral("group")).toString(), from, speakerOf(items));
    }
    // The one-to-one branch calls the inner function directly because only that one takes the key.
    // It uses the relay's maps without switching threads, so steps have to be played on the
    // server's thread.
    const quint64 id = group ? sendToGroupFromPeer(from, im.value(QStringLiteral("group")).toString(), items)
                             : sendFromPeerHere(from, im.value(QStringLiteral("to")).toString(), items, worldKey);
    // A message that was merely queued has an id and gives no warning; 0 means a bad sender or
    // receiver, or items that peerItems refused.
    if (!id) {
        qWarning() << "RLocalImRelay: scenario message not sent:" << im;
    }
}
