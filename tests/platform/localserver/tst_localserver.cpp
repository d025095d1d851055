#include "rtc/SimulatedRtcEngine.h"
#include "support/FastScenario.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include "imvex/RImConnection.h"
#include "imvex/RImWire.h"
#include "live/manager/PotentialUserInfo.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModel.h"
#include "localserver/RLocalImRelay.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"
#include "localserver/RLocalWireNames.h"
#include "records/BlackListInfo.h"
#include "records/RBlackListModel.h"
#include "records/RTyrantRankModel.h"
#include "records/TyrantRankInfo.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/NobleUserInfo.h"
#include "room/audience/rNobleUserListModel.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/FansInfo.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using peltra::test::LocalServerFixture;

namespace {

struct HttpOutcome
{
    bool done = false;
    QByteArray body;
    int errorCode = 0;
};

QSharedPointer<HttpOutcome> watch(QtPromise::QPromise<QByteArray> promise)
{
    auto outcome = QSharedPointer<HttpOutcome>::create();
    promise
        .then([outcome](const QByteArray& body) {
            outcome->body = body;
            outcome->done = true;
        })
        .fail([outcome](const RRPromiseError& error) {
            outcome->errorCode = error.getCode();
            outcome->done = true;
        });
    return outcome;
}

// Sends raw bytes to the HTTP port and returns everything it answers until it closes.
QByteArray rawHttp(quint16 port, const QByteArray& bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        return QByteArray();
    }
    socket.write(bytes);
    QByteArray answer;
    const bool closed = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    if (!closed) {
        qWarning() << "rawHttp: the server kept the connection open";
    }
    return answer + socket.readAll();
}

QString md5Upper(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

RProtoBufMessage* loginMessage(const QString& command, const QList<QPair<QString, QString>>& params)
{
    auto* message = new RProtoBufMessage();
    message->make(QStringLiteral("UserCmd.proto"), command);
    for (const auto& p : params) {
        message->addString(QStringLiteral("paramKey"), p.first);
        message->addString(QStringLiteral("paramValue"), p.second);
    }
    return message;
}

RRServerResponse request(const QString& command, const RProtoBufMessage& message)
{
    // The outcome may come after this has given up waiting (it comes at the
    // latest when the connection closes): it lands in state of its own, never
    // in this finished frame. A sign-in hashes the password, slow in a
    // sanitizer build: the wait is long, and ends as soon as the outcome is in.
    struct Outcome
    {
        RRServerResponse response;
        bool done = false;
    };
    auto outcome = std::make_shared<Outcome>();
    RRServerComm::getInstance()
        ->requestRRServer(command, message, false, false)
        .then([outcome](const RRServerResponse& r) {
            outcome->response = r;
            outcome->done = true;
        });
    if (!QTest::qWaitFor([&] { return outcome->done; }, 60000)) {
        qWarning() << "request: no outcome for" << command;
    }
    return outcome->response;
}

// The "list" of a reply, or nothing when the request failed.
QJsonArray listOf(const QString& command, const RProtoBufMessage& message)
{
    const RRServerResponse response = request(command, message);
    if (!response.message) {
        return {};
    }
    return response.message->toJsonObject().value(QStringLiteral("list")).toArray();
}

// A request naming a room, with any numbers beside it.
RRServerResponse roomRequest(
    const QString& command, const QString& roomId, const QList<QPair<QString, int>>& numbers = {})
{
    RProtoBufMessage message;
    message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
    message.setString(QStringLiteral("roomId"), roomId);
    for (const auto& number : numbers) {
        message.setInt32(number.first, number.second);
    }
    return request(command, message);
}

QJsonObject replyFields(const QString& command, const QString& roomId)
{
    const RRServerResponse reply = roomRequest(command, roomId);
    return reply.state == 1 && reply.message ? reply.message->toJsonObject() : QJsonObject();
}

// The ids of a room's members, as its member pages list them now.
QStringList membersOf(const QString& roomId)
{
    const RRServerResponse page
        = roomRequest(QStringLiteral("RoomCmd.getOnlineMembers"), roomId, { { "start", 1 }, { "end", 1000 } });
    QStringList ids;
    const QJsonObject reply = page.message ? page.message->toJsonObject() : QJsonObject();
    for (const QJsonValue& member : reply.value(QStringLiteral("members")).toArray()) {
        ids << member.toObject().value(QStringLiteral("memberId")).toString();
    }
    return ids;
}

QJsonValue worldJson(const QString& path)
{
    QFile file(QStringLiteral(":/world/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonValue();
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// The anchor the world puts on air in a channel's hall when the server starts.
QString worldsOnAir(const QString& hall)
{
    return worldJson(QStringLiteral("carousel.json"))
        .toObject()
        .value("rooms")
        .toObject()
        .value(hall)
        .toObject()
        .value("liveUserId")
        .toString();
}

// The record of everyone of the world by id: its accounts' users, and its
// viewers that are none of them.
QHash<QString, QJsonObject> worldRecords()
{
    QHash<QString, QJsonObject> records;
    for (const QJsonValue& user : worldJson(QStringLiteral("users.json")).toArray()) {
        records.insert(user.toObject().value("userId").toString(), user.toObject());
    }
    for (const QJsonValue& viewer : worldJson(QStringLiteral("service.json")).toObject().value("viewers").toArray()) {
        const QString id = viewer.toObject().value("userId").toString();
        if (!records.contains(id)) {
            records.insert(id, viewer.toObject());
        }
    }
    return records;
}

// Everyone of the world by id with the name of the person's record.
QHash<QString, QString> worldPeople()
{
    QHash<QString, QString> people;
    const QHash<QString, QJsonObject> records = worldRecords();
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        people.insert(it.key(), it.value().value("nickName").toString());
    }
    return people;
}

// The gift table's prices by gift id.
QHash<QString, qint64> giftPrices()
{
    QHash<QString, qint64> prices;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("dataTable/GiftList.json")).toObject().value("rows").toArray()) {
        prices.insert(row.toObject().value("giftId").toString(), qint64(row.toObject().value("price").toDouble()));
    }
    return prices;
}

// The steps of the scenarios a live plays, their repeats laid out once.
QJsonArray liveSteps()
{
    QJsonArray steps;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "liveroom*.json" }, QDir::Files)) {
        for (const QJsonValue& step : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            steps.append(step);
        }
    }
    return steps;
}

// The broadcast steps named broadcast of every scenario of the world, their
// repeats laid out once, as "file" -> steps.
QMap<QString, QJsonArray> scenarioBroadcasts(const QString& broadcast)
{
    QMap<QString, QJsonArray> found;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonValue& step : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            if (step.toObject().value("broadcast").toString() == broadcast) {
                found[name].append(step);
            }
        }
    }
    return found;
}

// Pairs of fields of one object naming a person: the id and the name.
const QList<QPair<QString, QStringList>>& personFields()
{
    static const QList<QPair<QString, QStringList>> pairs {
        { "userId", { "nickName", "userName", "author", "nickname", "name" } },
        { "fromUserId", { "fromNickName" } },
        { "toUserId", { "toNickName" } },
        { "sendUserId", { "sendNickName", "sendUserName" } },
        { "anchorId", { "anchorName", "anchorNickName" } },
    };
    return pairs;
}

// A field holding a person's head picture ("image/head/<id>.png"): what comes
// before the picture's part of the field's name ("left" of "leftUserHeadUrl")
// and the person's id; no id for any other field.
QPair<QString, QString> pictured(const QString& key, const QJsonValue& value)
{
    static const QRegularExpression head(QStringLiteral("^image/head/([0-9]+)\\.png$"));
    const QRegularExpressionMatch match = head.match(value.toString());
    if (!match.hasMatch()) {
        return {};
    }
    for (const char* part : { "UserHeadUrl", "HeadUrl", "headUrl", "UserIcon", "Icon", "Avatar", "avatar",
             "thirdIconurl", "userUrl", "UserUrl", "Url" }) {
        if (key.endsWith(QLatin1String(part))) {
            return { key.chopped(int(qstrlen(part))), match.captured(1) };
        }
    }
    return {};
}

// The fields beside a picture of that prefix that name its person.
QStringList namesBeside(const QString& prefix)
{
    if (prefix.isEmpty() || prefix == QLatin1String("user")) {
        return { "nickName", "userName", "nickname", prefix + "Name" };
    }
    return { prefix + "UserName", prefix + "NickName", prefix + "Name" };
}

// Every name given to a person the world knows, in an object and the objects
// inside it (chat payloads included), that is not the world's name of that
// person; a cloaked user shows as no one in particular. "where: id name".
void misnamed(const QJsonValue& value, const QHash<QString, QString>& people, const QString& where, QStringList& found)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            misnamed(item, people, where, found);
        }
        return;
    }
    if (!value.isObject()) {
        return;
    }
    const QJsonObject object = value.toObject();
    if (!object.value("isWarriorCloak").toBool()) {
        for (const auto& pair : personFields()) {
            const QString id = object.value(pair.first).toString();
            if (!people.contains(id)) {
                continue;
            }
            for (const QString& key : pair.second) {
                const QString name = object.value(key).toString();
                if (!name.isEmpty() && urlDecode(name) != people.value(id)) {
                    found << QStringLiteral("%1: %2 %3").arg(where, id, name);
                }
            }
        }
        // Where no id stands beside a name, the person's head picture may:
        // "leftUserHeadUrl" tells whose "leftUserName" it is.
        const bool byId = std::any_of(personFields().begin(), personFields().end(),
            [&object](const auto& pair) { return object.contains(pair.first); });
        for (auto it = object.begin(); !byId && it != object.end(); ++it) {
            const auto [prefix, id] = pictured(it.key(), it.value());
            if (!people.contains(id)) {
                continue;
            }
            for (const QString& key : namesBeside(prefix)) {
                const QString name = object.value(key).toString();
                if (!name.isEmpty() && urlDecode(name) != people.value(id)) {
                    found << QStringLiteral("%1: %2 %3 (by %4)").arg(where, id, name, it.key());
                }
            }
        }
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("payload") && it.value().isString()) {
            misnamed(QJsonDocument::fromJson(it.value().toString().toUtf8()).object(), people, where, found);
        } else {
            misnamed(it.value(), people, where, found);
        }
    }
}

// Everyone of the world by id with a figure of the person's record (none
// given: 0), her wealth level ("funLevel") say.
QHash<QString, int> worldFigures(const char* field)
{
    QHash<QString, int> figures;
    const QHash<QString, QJsonObject> records = worldRecords();
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        figures.insert(it.key(), it.value().value(QLatin1String(field)).toInt());
    }
    return figures;
}

// Every wealth level given to a person the world knows, in an object and the
// objects inside it, that is not the level of the person's record: the
// person's own level fields, a gift's sender and receivers, and the "level"
// of a chat line's payload. A cloaked user shows as no one in particular.
// "where: id field=level".
void mislevelled(const QJsonValue& value, const QHash<QString, int>& levels, const QString& where, QStringList& found,
    bool payload = false)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            mislevelled(item, levels, where, found, payload);
        }
        return;
    }
    if (!value.isObject()) {
        return;
    }
    const QJsonObject object = value.toObject();
    const auto check = [&](const QJsonValue& id, const char* field) {
        const QString userId = id.isString() ? id.toString() : QString();
        const QJsonValue level = object.value(QLatin1String(field));
        if (levels.contains(userId) && level.isDouble() && level.toInt() != levels.value(userId)) {
            found << QStringLiteral("%1: %2 %3=%4").arg(where, userId, QLatin1String(field)).arg(level.toInt());
        }
    };
    if (!object.value("isWarriorCloak").toBool()) {
        for (const char* field : { "funLevel", "funlevel" }) {
            check(object.value("userId"), field);
        }
        if (payload) {
            check(object.value("userId"), "level");
        }
        check(object.value("fromUserId"), "fromFunlevel");
        check(object.value("toUserId"), "toFunlevel");
        // A gift's content gives one level for its receivers.
        for (const QJsonValue& receiver : object.value("receiverInfos").toArray()) {
            check(receiver.toObject().value("toUserId"), "toFunlevel");
        }
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("payload") && it.value().isString()) {
            mislevelled(QJsonDocument::fromJson(it.value().toString().toUtf8()).object(), levels, where, found, true);
        } else {
            mislevelled(it.value(), levels, where, found, payload);
        }
    }
}

// The fields of a message (and the messages inside it) the client decodes,
// as "name=value".
void encodedValues(const RProtoBufMessage& message, const QSet<QString>& fields, QStringList& values)
{
    for (const QString& name : message.fieldNames()) {
        if (message.getFieldType(name) == RProtoBufMessage::TYPE_MESSAGE) {
            for (const RProtoMsgPtr& child : message.isRepeated(name)
                    ? message.getMutableRepeatedPtrField(name)
                    : QVector<RProtoMsgPtr> { message.getMutableMessage(name) }) {
                if (child) {
                    encodedValues(*child, fields, values);
                }
            }
        } else if (fields.contains(name) && message.getFieldType(name) == RProtoBufMessage::TYPE_STRING
            && !message.isRepeated(name)) {
            QString value;
            message.getString(name, value);
            values << name + QLatin1Char('=') + value;
        }
    }
}

// A text as it travels when encoded: ASCII only, every "%" starting an escape.
bool looksEncoded(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9_.~-]|%[0-9A-F]{2})*$"));
    return form.match(text).hasMatch();
}

// The world's files, writable, in folder.
bool copyWorld(const QString& folder)
{
    QDirIterator files(QStringLiteral(":/world"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = folder + QLatin1Char('/') + path.mid(QStringLiteral(":/world/").size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target)) {
            return false;
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// What makes a name hostile: an escape the client would decode if the name
// travelled as it is, and after it a "%", a placeholder or markup.
const QString kEscapeInName = QStringLiteral("%E4%BD%A0");

QString hostileName(const QString& name)
{
    static const QStringList tails { QStringLiteral("100%"), QStringLiteral("{2}的%1"), QStringLiteral("<b>&</b>") };
    return name + kEscapeInName + tails.at(int(qHash(name) % uint(tails.size())));
}

// Every name in a world file's value (people, rooms, unions, fans groups,
// the persons of PK fights and lists, the parameters of messages) made
// hostile; the names it gave are added to given. key is the value's own
// key, or what it stands for ("#name", "#groups", "#group").
QJsonValue withHostileNames(const QJsonValue& value, const QString& key, QSet<QString>& given)
{
    static const QSet<QString> nameKeys { "nickName", "nickname", "userName", "roomName", "unionName", "inviterName",
        "inviteeName", "fansGroupName", "#name" };
    if (value.isString() && !value.toString().isEmpty() && nameKeys.contains(key)) {
        const QString name = hostileName(value.toString());
        given.insert(name);
        return name;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            // A message's parameters are names or figures, each shown decoded.
            const QString inner = key == QLatin1String("msgParams") ? QStringLiteral("#name") : key;
            array.replace(i, withHostileNames(array.at(i), inner, given));
        }
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A fans group's own name is its "name".
            QString inner = it.key();
            if (inner == QLatin1String("fansGroups")) {
                inner = QStringLiteral("#groups");
            } else if (key == QLatin1String("#groups")) {
                inner = QStringLiteral("#group");
            } else if (key == QLatin1String("#group") && inner == QLatin1String("name")) {
                inner = QStringLiteral("#name");
            }
            it.value() = withHostileNames(it.value(), inner, given);
        }
        return object;
    }
    return value;
}

// The world in folder with every name of it made hostile (its tables and
// pages aside); the names as they now are.
QSet<QString> makeNamesHostile(const QString& folder)
{
    QSet<QString> given;
    QDirIterator files(folder, { QStringLiteral("*.json") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/dataTable/")) || path.contains(QLatin1String("/h5/"))) {
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        file.close();
        if (doc.isArray()) {
            doc.setArray(withHostileNames(doc.array(), QString(), given).toArray());
        } else if (doc.isObject()) {
            doc.setObject(withHostileNames(doc.object(), QString(), given).toObject());
        } else {
            continue;
        }
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(doc.toJson());
        }
    }
    return given;
}

// The texts of a message's fields of these names, at any depth, repeated
// ones entry by entry.
void textsOf(const RProtoBufMessage& message, const QStringList& fields, QStringList& texts)
{
    for (const QString& name : message.fieldNames()) {
        const int type = message.getFieldType(name);
        if (type == RProtoBufMessage::TYPE_MESSAGE) {
            for (const RProtoMsgPtr& child : message.isRepeated(name)
                    ? message.getMutableRepeatedPtrField(name)
                    : QVector<RProtoMsgPtr> { message.getMutableMessage(name) }) {
                if (child) {
                    textsOf(*child, fields, texts);
                }
            }
        } else if (type == RProtoBufMessage::TYPE_STRING && fields.contains(name)) {
            if (message.isRepeated(name)) {
                texts << message.getRepeatedString(name);
            } else {
                QString value;
                message.getString(name, value);
                texts << value;
            }
        }
    }
}

// A request of these fields: texts, numbers, lists of texts or of numbers.
void fillRequest(RProtoBufMessage& message, const QString& command, const QVariantMap& fields)
{
    message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (it.value().type() == QVariant::Int) {
            message.setInt32(it.key(), it.value().toInt());
        } else if (it.value().type() == QVariant::StringList) {
            message.addString(it.key(), it.value().toStringList());
        } else if (it.value().type() == QVariant::List) {
            QVector<qint32> numbers;
            for (const QVariant& number : it.value().toList()) {
                numbers << number.toInt();
            }
            message.addInt32(it.key(), numbers);
        } else {
            message.setString(it.key(), it.value().toString());
        }
    }
}

// The signed-in anchor opens her own room's live, under a title.
RRServerResponse openOwnLive()
{
    RProtoBufMessage open;
    fillRequest(open, QStringLiteral("LiveRoomCmd.openLiveRoom"), { { "name", "今晚唱歌" } });
    return request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open);
}

// The signed-in user leaves the room (in her own room, that ends her live).
RRServerResponse leaveRoom(const QString& roomId)
{
    return roomRequest(QStringLiteral("RoomCmd.leave"), roomId);
}

} // namespace

class TestLocalServer : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void httpGetServesWorldFiles_data();
    void httpGetServesWorldFiles();
    void httpPostHandlers();
    void bannerAndGiftCommands();
    void activityPopupPushedOnRequest();
    void malformedHttp_data();
    void malformedHttp();
    void byteRanges_data();
    void byteRanges();
    void keepAliveAnswersEachRequest();
    void loginChecksTheWorldsAccounts();
    void scenarioPlaysTimedBroadcasts();
    void scenarioMovesRemoteRtcUsers();
    void scenarioRepeatsItsRounds();
    void liveRoomOpeningPlaysTheLiveScenario();
    void leavingARoomWithdrawsTheApplication();
    void liveScenarioEndsWithTheLive();
    void viewerIsNewOnlyOnHerFirstEntry();
    void roomAudienceFollowsWhoIsInIt_data();
    void roomAudienceFollowsWhoIsInIt();
    void everyoneIsInOnePlaceAtATime();
    void viewersComeAndGoBetweenRounds();
    void shippedLiveHasNobodyLeaveAndComeAtOnce();
    void enteringARoomLeavesTheOthers_data();
    void enteringARoomLeavesTheOthers();
    void prankEndsWhenItWasBoughtToEnd();
    void ownRoomIsSilentWhileInAnotherRoom();
    void visitedRoomPlaysItsOwnLife();
    void onAirAnchorIsInTheRoomsChannel_data();
    void onAirAnchorIsInTheRoomsChannel();
    void guardGroupNamesFitTheirLabel();
    void standingFightShowsBothSides_data();
    void standingFightShowsBothSides();
    void hallMembersAndTimeOnAir();
    void hallChatLockIsTheChannels();
    void hallGradesPutTheAnchorOnAirFirst();
    void goLiveChannelsAreTheOnesOpenToTheAnchor_data();
    void goLiveChannelsAreTheOnesOpenToTheAnchor();
    void scenarioVoteLeavesTheHostsVoteAlone();
    void scenarioVoteEndsWhenItSays();
    void hostsRoomVotesOnlyOnTheHostsVote();
    void scenarioFightStartsOnlyWhenTheHostAccepts_data();
    void scenarioFightStartsOnlyWhenTheHostAccepts();
    void guardsAreTheSameInEveryList_data();
    void guardsAreTheSameInEveryList();
    void anchorIsNoGuardOfItsOwnGroup_data();
    void anchorIsNoGuardOfItsOwnGroup();
    void rocketBoxStandsInItsOwnRoom_data();
    void rocketBoxStandsInItsOwnRoom();
    void shippedLiveScenarioHasOnlyKnownSteps();
    void shippedLiveScenarioPacesItsPopups();
    void roomChatSaysNewThingsEveryRound();
    void liveStartsWithoutAGuest();
    void stepsPlayedOneByOneNameTheServersPictures();
    void worldAgreesWithItself();
    void everyRoomTheWorldNamesIsOneOfItsRooms();
    void worldsChatLinesArePlainText();
    void giftBannersNameTheirGift();
    void visitorSeesEveryAnchorsPictureOnEntry();
    void paidGiftReachesTheRoomAndTheLiveList();
    void fieldControlHoldsForTheMembersRelation();
    void awardBannerTemplatesNameOnlyTheEntrant();
    void ownWorldFolder();
    void potentialUsersRechargedToday();
    void friendStateIsSharedByTheCommands_data();
    void friendStateIsSharedByTheCommands();
    void everyPersonHasOneIdentity();
    void everyIdNamesOneThing();
    void activityNoticesNameTheirRewards();
    void everyPersonHasOneLevel();
    void everyPersonHasOneCharmLevel();
    void noVoteIsPublishedInTheHostsName();
    void redPacketNoticeStaysInItsRoom();
    void bannersNameRoomsByTheirNames();
    void seasonalNoticeSubscribesToAWeddingOfTheWorld();
    void seasonalNoticeShowsItsSeasonsPictures_data();
    void seasonalNoticeShowsItsSeasonsPictures();
    void liveBroadcastsAgreeWithTheWorld();
    void scenarioPeopleAreToldAsTheyAreNow();
    void nobleRankIsTheOneThePersonHolds();
    void hostileNamesArriveIntact();
    void hostileNamesArriveIntactInEveryList_data();
    void hostileNamesArriveIntactInEveryList();
    void hostileNamesReachTheClientsLists();
    void liveFiguresFollowTheRoom();
    void homeFiguresComeFromTheLists();
    void sentRedPacketIsGrabbedByTheRoom();
    void roomBoxFollowsTheRunningPackets();
    void wealthLevelUpComesFromThePoints();
    void roomHistoryTellsPeopleAsTheyAreNow();
    void scenarioGradeUpsAreTheWorldsGrades();
    void bigSpenderListsCountTheRoomsGifts();
    void anotherAnchorsTotalAddsUpHerList();
    void eachRoomsBigSpenderListIsItsOwn_data();
    void eachRoomsBigSpenderListIsItsOwn();
    void everyPkOpponentIsAnAnchorWithARoom();
    void assistantCountsTheWeeksLives();
    void startUpScenarioLeavesTheHostsFiguresAlone();
    void hostReceivesOnlyTheRoomsOwnGifts();
    void bannersBookNothing_data();
    void bannersBookNothing();
    void rainRewardsGoToTheRainsWinners();
    void hostsRainsAreOfPeopleInTheRoom();
    void worldSpeaksOnlyAsItsPeople();
    void rewardNoticesCarryAFigure();
    void everyEndFollowsItsStart();
    void worldNeverActsInTheHostsName();
    void festivalStepsKeepTheirDates();
    void datedStepPlaysOnItsDatesOnly_data();
    void datedStepPlaysOnItsDatesOnly();

private:
    // The link, signed in as the host, joins the room's chat group.
    void joinRoomChat(RImConnection& link, const QString& group);
    // A JSON answer of the server's web side.
    QJsonDocument httpJson(const QString& path);

    LocalServerFixture m_server;
};

QJsonDocument TestLocalServer::httpJson(const QString& path)
{
    auto outcome = watch(RHttpComm::getInstance()->get(QUrl(m_server.server()->httpUrl() + path)));
    [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return outcome->done; }, 10000);
    return QJsonDocument::fromJson(outcome->body);
}

void TestLocalServer::joinRoomChat(RImConnection& link, const QString& group)
{
    QSignalSpy connected(&link, &RImConnection::sigConnected);
    link.open(QUrl(m_server.server()->wsUrl()));
    QVERIFY(connected.wait());
    RProtoBufMessage login;
    fillRequest(login, QStringLiteral("ImCmd.login"),
        { { "userId", LocalServerFixture::kSignedInUser },
            { "sign", RLocalImRelay::of(m_server.server())->issueSign(LocalServerFixture::kSignedInUser) } });
    int loginState = 0;
    link.request(QStringLiteral("ImCmd.login"), login,
        [&loginState](const RRServerResponse& reply) { loginState = reply.state; });
    QTRY_COMPARE(loginState, 1);
    RProtoBufMessage join;
    fillRequest(join, RImWire::kJoinGroup, { { "groupId", group } });
    int joinState = 0;
    link.request(RImWire::kJoinGroup, join, [&joinState](const RRServerResponse& reply) { joinState = reply.state; });
    QTRY_COMPARE(joinState, 1);
}

void TestLocalServer::httpGetServesWorldFiles_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("table") << QByteArray("/dataTable/GiftList.json") << QByteArray("200") << QByteArray("A100G01");
    QTest::newRow("nested folder") << QByteArray("/image/head/10001.png") << QByteArray("200") << QByteArray("PNG");
    QTest::newRow("double slash") << QByteArray("//dataTable/Medal.json") << QByteArray("200") << QByteArray("medal_1");
    QTest::newRow("with query") << QByteArray("/dataTable/Medal.json?v=2") << QByteArray("200")
                                << QByteArray("medal_1");
    QTest::newRow("activity popup page") << QByteArray("/h5/activity/popup.html") << QByteArray("200")
                                         << QByteArray("h5/activity/week.html");
    QTest::newRow("activity page") << QByteArray("/h5/activity/week.html") << QByteArray("200")
                                   << QByteArray("id=\"rules\"");
    QTest::newRow("activity popup picture")
        << QByteArray("/image/activity/popup_top.png") << QByteArray("200") << QByteArray("PNG");
    QTest::newRow("activity popup gift picture")
        << QByteArray("/image/activity/popup_gift.png") << QByteArray("200") << QByteArray("PNG");
    QTest::newRow("banner picture") << QByteArray("/app/images/banner/banner_1.png") << QByteArray("200")
                                    << QByteArray("PNG");
    QTest::newRow("animation package") << QByteArray("/app/flash/app_icon_hbdd01.zip") << QByteArray("200")
                                       << QByteArray("Content-Type: application/zip");
    QTest::newRow("banner page") << QByteArray("/h5/activity/spring.html") << QByteArray("200")
                                 << QByteArray("/h5/qwebchannel.js");
    // The chat page shows the names it is given as text, never as markup.
    QTest::newRow("service chat") << QByteArray("/kchat/1?from=%E4%B8%93%E5%B1%9E%E5%AE%A2%E6%9C%8D&name=%3Cb%3Ex")
                                  << QByteArray("200") << QByteArray("&lt;b&gt;x");
    QTest::newRow("missing") << QByteArray("/nothing.json") << QByteArray("404") << QByteArray();
    QTest::newRow("folder") << QByteArray("/dataTable") << QByteArray("404") << QByteArray();
    QTest::newRow("parent") << QByteArray("/../dataTable/Medal.json") << QByteArray("404") << QByteArray();
    QTest::newRow("escaped parent") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << QByteArray("404") << QByteArray();
    QTest::newRow("parent inside") << QByteArray("/dataTable/%2E%2E/dataTable/Medal.json") << QByteArray("404")
                                   << QByteArray();
    QTest::newRow("backslash") << QByteArray("/dataTable%5c..%5cdataTable%5cMedal.json") << QByteArray("404")
                               << QByteArray();
}

void TestLocalServer::httpGetServesWorldFiles()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, contains);

    const QByteArray answer
        = rawHttp(m_server.server()->http().port(), "GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(60).constData());
    QVERIFY(answer.contains(contains));
}

void TestLocalServer::httpPostHandlers()
{
    RLocalHttpRequest seen;
    m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/pay/order"), [&](const RLocalHttpRequest& r) {
        seen = r;
        return RLocalHttpResponse::json(R"({"state":1,"orderId":"o1"})");
    });
    auto outcome
        = watch(RHttpComm::getInstance()->post(QUrl(m_server.server()->httpUrl() + QStringLiteral("/pay/order?x=1")),
            QByteArray("{\"amount\":6}"), RHttpComm::E_Json));
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->errorCode, 0);
    QVERIFY(outcome->body.contains("o1"));
    QCOMPARE(seen.body, QByteArray("{\"amount\":6}"));
    QCOMPARE(seen.query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
    QVERIFY(seen.headers.value("content-type").startsWith("application/json"));
    QVERIFY(seen.headers.value("user-agent").startsWith("Peltra/"));

    // Only the registered method is answered on a handler's path.
    auto get = watch(RHttpComm::getInstance()->get(QUrl(m_server.server()->httpUrl() + QStringLiteral("/pay/order"))));
    QTRY_VERIFY(get->done);
    QCOMPARE(get->errorCode, 404); // a GET looks for a file
    auto put = rawHttp(m_server.server()->http().port(), "PUT /pay/order HTTP/1.1\r\nConnection: close\r\n\r\n");
    QVERIFY2(put.startsWith("HTTP/1.1 405"), put.constData());

    // The tracking calls post to the configured tracking server.
    QList<RLocalHttpRequest> tracked;
    connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, this,
        [&](const RLocalHttpRequest& r) { tracked.append(r); });
    auto banner = watch(
        RHttpComm::getInstance()->addBannerTrack(QStringLiteral("143"), QStringLiteral("9"), QStringLiteral("win 10")));
    auto event = watch(RHttpComm::getInstance()->addTrack(
        QStringLiteral("7"), QStringLiteral("12"), { { QStringLiteral("diamondentry"), QStringLiteral("2 & 3") } }));
    QTRY_VERIFY(banner->done && event->done);
    QCOMPARE(banner->errorCode, 0);
    QCOMPARE(tracked.size(), 2);
    const auto eventRequest = std::find_if(tracked.cbegin(), tracked.cend(),
        [](const RLocalHttpRequest& r) { return r.path == QLatin1String("/track/event"); });
    QVERIFY(eventRequest != tracked.cend());
    const QUrlQuery form(QString::fromUtf8(eventRequest->body));
    QCOMPARE(form.queryItemValue(QStringLiteral("diamondentry"), QUrl::FullyDecoded), QStringLiteral("2 & 3"));
    QCOMPARE(form.queryItemValue(QStringLiteral("subType")), QStringLiteral("12"));
}

void TestLocalServer::bannerAndGiftCommands()
{
    RProtoBufMessage tips;
    tips.make(QStringLiteral("ActivityCmd.proto"), QStringLiteral("ActivityCmd.getActivityBannerTip"));
    const RRServerResponse tipReply = request(QStringLiteral("ActivityCmd.getActivityBannerTip"), tips);
    QCOMPARE(tipReply.state, 1);
    QVERIFY(tipReply.message);
    const QVector<RProtoMsgPtr> rows = tipReply.message->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(rows.size(), 1);
    qint32 id = 0;
    qint32 tipNum = 0;
    rows.first()->getInt32(QStringLiteral("id"), id, 0);
    rows.first()->getInt32(QStringLiteral("tipNum"), tipNum, 0);
    QCOMPARE(id, 1);
    QCOMPARE(tipNum, 3);

    for (const QString& command : { QStringLiteral("PropCardCmd.getMyColorfulIdInfo"),
             QStringLiteral("BagCmd.sendGiftNew"), QStringLiteral("BagCmd.handleGiftComboEnd") }) {
        RProtoBufMessage message;
        message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
        if (command == QLatin1String("BagCmd.sendGiftNew")) {
            // A gift the wallet pays, to someone else.
            message.setString(QStringLiteral("userId"), QStringLiteral("10002"));
            message.setString(QStringLiteral("giftId"), QStringLiteral("A101G01"));
            message.setInt32(QStringLiteral("giftNum"), 1);
            message.setInt32(QStringLiteral("groupNum"), 1);
        }
        QCOMPARE(request(command, message).state, 1);
    }
}

void TestLocalServer::activityPopupPushedOnRequest()
{
    QStringList events;
    QString url;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("ActivityResult.PopupBox")) {
            message->getString(QStringLiteral("url"), url, QString());
            events << QStringLiteral("push");
        }
    });
    RProtoBufMessage ask;
    ask.make(QStringLiteral("ActivityCmd.proto"), QStringLiteral("ActivityCmd.getActivityPopupBox"));
    RRServerComm::getInstance()
        ->requestRRServer(QStringLiteral("ActivityCmd.getActivityPopupBox"), &ask, false, false)
        .then([&](const RRServerResponse& response) { events << QStringLiteral("reply:%1").arg(response.state); });
    QTRY_COMPARE(events.size(), 2);
    QVERIFY(events.contains(QStringLiteral("reply:1")));
    QCOMPARE(url, QStringLiteral("h5/activity/popup.html"));
}

void TestLocalServer::malformedHttp_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("garbage") << QByteArray("GARBAGE\r\n\r\n") << QByteArray("400");
    QTest::newRow("no version") << QByteArray("GET /users.json\r\n\r\n") << QByteArray("400");
    QTest::newRow("absolute target") << QByteArray("GET http://x/users.json HTTP/1.1\r\n\r\n") << QByteArray("400");
    QTest::newRow("bad header") << QByteArray("GET / HTTP/1.1\r\nno colon\r\n\r\n") << QByteArray("400");
    QTest::newRow("negative length") << QByteArray("POST /x HTTP/1.1\r\nContent-Length: -5\r\n\r\n")
                                     << QByteArray("400");
    QTest::newRow("huge length") << QByteArray("POST /x HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n")
                                 << QByteArray("413");
    QTest::newRow("chunked") << QByteArray("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                             << QByteArray("501");
    QTest::newRow("endless header") << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(70 * 1024, 'a')
                                    << QByteArray("431");
}

void TestLocalServer::malformedHttp()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    const QByteArray answer = rawHttp(m_server.server()->http().port(), request);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(60).constData());
}

// One byte range of a served file, so players can seek; a range past the end
// is refused, and several ranges get the whole file.
void TestLocalServer::byteRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("length"); // -1: to the end
    QTest::newRow("first bytes") << QByteArray("bytes=0-9") << QByteArray("206") << QByteArray("bytes 0-9/") << 0 << 10;
    QTest::newRow("from an offset") << QByteArray("bytes=5-") << QByteArray("206") << QByteArray("bytes 5-") << 5 << -1;
    QTest::newRow("last bytes") << QByteArray("bytes=-4") << QByteArray("206") << QByteArray("bytes ") << -4 << 4;
    QTest::newRow("past the end") << QByteArray("bytes=99999999-") << QByteArray("416") << QByteArray("bytes */") << 0
                                  << 0;
    QTest::newRow("several ranges") << QByteArray("bytes=0-1,4-5") << QByteArray("200") << QByteArray() << 0 << -1;
}

void TestLocalServer::byteRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, contentRange);
    QFETCH(int, first);
    QFETCH(int, length);
    const quint16 port = m_server.server()->http().port();
    const QByteArray whole = rawHttp(port, "GET /dataTable/Medal.json HTTP/1.1\r\nConnection: close\r\n\r\n");
    const QByteArray file = whole.mid(whole.indexOf("\r\n\r\n") + 4);
    QVERIFY(file.size() > 100);
    const QByteArray answer
        = rawHttp(port, "GET /dataTable/Medal.json HTTP/1.1\r\nRange: " + range + "\r\nConnection: close\r\n\r\n");
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(60).constData());
    QCOMPARE(answer.contains("Content-Range: " + contentRange), !contentRange.isEmpty());
    if (status == "416")
        return;
    const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    const int from = first < 0 ? file.size() + first : first;
    QCOMPARE(body, file.mid(from, length));
}

void TestLocalServer::keepAliveAnswersEachRequest()
{
    const QByteArray answer = rawHttp(m_server.server()->http().port(),
        "GET /dataTable/Medal.json HTTP/1.1\r\nHost: x\r\n\r\n"
        "POST /track/event HTTP/1.1\r\nContent-Length: 3\r\n\r\na=1"
        "GET /dataTable/GiftList.json HTTP/1.1\r\nConnection: close\r\n\r\n");
    QCOMPARE(answer.count("HTTP/1.1 200"), 3);
    QVERIFY(answer.contains("{\"state\":1}"));
    QVERIFY(answer.contains("medal_1"));
    QVERIFY(answer.contains("A100G01"));
}

void TestLocalServer::loginChecksTheWorldsAccounts()
{
    const QString good = md5Upper("123456");
    QScopedPointer<RProtoBufMessage> login(loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("fromSite"), QStringLiteral("mobile") },
            { QStringLiteral("phoneNumber"), QStringLiteral("13800000001") }, { QStringLiteral("password"), good } }));
    RRServerResponse reply = request(QStringLiteral("UserCmd.login"), *login);
    QCOMPARE(reply.state, 1);
    QString userId, tickToken, sessionId, roomId;
    QVERIFY(reply.message);
    reply.message->getString(QStringLiteral("userId"), userId);
    reply.message->getString(QStringLiteral("tickToken"), tickToken);
    reply.message->getString(QStringLiteral("sessionId"), sessionId);
    QCOMPARE(userId, QStringLiteral("10001"));
    QVERIFY(!tickToken.isEmpty());
    QVERIFY(!sessionId.isEmpty());
    QVERIFY(reply.message->getString(QStringLiteral("roomId"), roomId));
    QVERIFY(roomId.isEmpty());

    QScopedPointer<RProtoBufMessage> wrong(loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("10001") },
            { QStringLiteral("password"), md5Upper("nope") } }));
    reply = request(QStringLiteral("UserCmd.login"), *wrong);
    QVERIFY(reply.state != 1);
    QVERIFY(!reply.text.isEmpty());

    // The re-logon needs the tick token of the last login, once.
    QScopedPointer<RProtoBufMessage> logon(loginMessage(QStringLiteral("UserCmd.logon"),
        { { QStringLiteral("userId"), userId }, { QStringLiteral("tickToken"), tickToken } }));
    reply = request(QStringLiteral("UserCmd.logon"), *logon);
    QCOMPARE(reply.state, 1);
    QString renewed;
    reply.message->getString(QStringLiteral("sessionId"), renewed);
    QVERIFY(!renewed.isEmpty() && renewed != sessionId);
    reply = request(QStringLiteral("UserCmd.logon"), *logon);
    QVERIFY(reply.state != 1);
}

void TestLocalServer::scenarioPlaysTimedBroadcasts()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(R"([
        {"at": 30, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "2"}},
        {"at": 0, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "1"}},
        {"at": 10, "popup": "hello"},
        {"at": 5, "broadcast": "", "message": {}},
        {"at": 5, "unknown": 1}
    ])");
    file.close();

    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    QSignalSpy popups(RWsComm::getInstance(), &RWsComm::sigPopupNotify);
    QVERIFY(m_server.server()->playScenario(file.fileName()));
    QTRY_COMPARE(broadcasts.count(), 2);
    QCOMPARE(popups.count(), 1);
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QCOMPARE(broadcasts.at(0).at(0).toInt(), keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast")));
    QCOMPARE(broadcasts.at(1).at(0).toInt(), keys->id(QStringLiteral("RoomResult.LeaveRoomBroadcast")));
    QString userId;
    broadcasts.at(1).at(1).value<RProtoMsgPtr>()->getString(QStringLiteral("userId"), userId);
    QCOMPARE(userId, QStringLiteral("2"));

    QVERIFY(!m_server.server()->playScenario(QStringLiteral("missing.json")));
    QVERIFY(m_server.server()->playScenario(QStringLiteral("demo.json"))); // from the built-in world
    m_server.server()->stopScenario();
}

void TestLocalServer::scenarioMovesRemoteRtcUsers()
{
    using agora::rtc::SimulatedRtcEngine;
    SimulatedRtcEngine::clearRemoteUsers();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(R"([
        {"at": 0, "rtc": {"channel": "777", "join": 31, "video": false}},
        {"at": 0, "rtc": {"channel": "777", "join": 32}},
        {"at": 5, "rtc": {"join": 33}},
        {"at": 600, "rtc": {"channel": "777", "leave": 31}}
    ])");
    file.close();
    QVERIFY(m_server.server()->playScenario(file.fileName()));
    QTRY_COMPARE(SimulatedRtcEngine::remoteUsers(QStringLiteral("777")).size(), 2);
    QTRY_COMPARE(SimulatedRtcEngine::remoteUsers(QStringLiteral("777")), QList<agora::rtc::UserId> { 32 });
    m_server.server()->stopScenario();
    SimulatedRtcEngine::clearRemoteUsers();
}

void TestLocalServer::liveRoomOpeningPlaysTheLiveScenario()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    // A viewer not in the room yet enters, applies for the mic on its own
    // behalf, and tries an anchor's action (muting another viewer), which it
    // may not take.
    file.write(R"([
        {"at": 0, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "10006", "roomId": "LP10001"}},
        {"at": 20, "roomAction": {"roomId": "LP10001", "userId": "10006", "actType": 3}},
        {"at": 40, "roomAction": {"roomId": "LP10001", "userId": "10004", "actType": 13, "targetId": "10006"}}
    ])");
    file.close();
    m_server.server()->setLiveScenario(file.fileName());

    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    RProtoBufMessage open;
    open.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.openLiveRoom"));
    // Refused without a title: nothing plays.
    QVERIFY(request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open).state != 1);
    open.setString(QStringLiteral("name"), QStringLiteral("今晚唱歌"));
    QCOMPARE(request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open).state, 1);

    // The signed-in user is the anchor of room LP10001 and hears its room.
    QTRY_COMPARE(broadcasts.count(), 2);
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QCOMPARE(broadcasts.at(0).at(0).toInt(), keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast")));
    QCOMPARE(broadcasts.at(1).at(0).toInt(), keys->id(QStringLiteral("RoomResult.RoomActionBroadcast")));
    // A viewer the world knows is no newcomer, though the step says nothing
    // of it (a room takes an entry that does not say for a newcomer's).
    const RProtoMsgPtr entry = broadcasts.at(0).at(1).value<RProtoMsgPtr>();
    bool newUser = true;
    QVERIFY(entry->hasField(QStringLiteral("isNewUser")));
    entry->getBool(QStringLiteral("isNewUser"), newUser, true);
    QVERIFY(!newUser);
    const RProtoMsgPtr action = broadcasts.at(1).at(1).value<RProtoMsgPtr>();
    qint32 actType = 0;
    QString userId;
    QString targetId;
    action->getInt32(QStringLiteral("actType"), actType);
    action->getString(QStringLiteral("userId"), userId);
    action->getString(QStringLiteral("targetId"), targetId);
    QCOMPARE(actType, 3);
    QCOMPARE(userId, QStringLiteral("10006"));
    QCOMPARE(targetId, QStringLiteral("10006"));

    // The application is in the room's mic list like one the viewer sent.
    RProtoBufMessage list;
    list.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveRoomMicList"));
    list.setString(QStringLiteral("roomId"), QStringLiteral("LP10001"));
    const RRServerResponse mics = request(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), list);
    QCOMPARE(mics.state, 1);
    const QByteArray micsJson = QJsonDocument(mics.message->toJsonObject()).toJson(QJsonDocument::Compact);
    QVERIFY2(micsJson.contains("10006"), micsJson.constData());

    // Once she leaves the room, her application goes with her: the room hears
    // her withdraw it, and the list leaves her out.
    broadcasts.clear();
    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.LeaveRoomBroadcast" },
        { "message", QJsonObject { { "userId", "10006" }, { "roomId", "LP10001" } } } }));
    QTRY_COMPARE(broadcasts.count(), 2);
    QCOMPARE(broadcasts.at(0).at(0).toInt(), keys->id(QStringLiteral("RoomResult.LeaveRoomBroadcast")));
    QCOMPARE(broadcasts.at(1).at(0).toInt(), keys->id(QStringLiteral("RoomResult.RoomActionBroadcast")));
    const RProtoMsgPtr withdrawal = broadcasts.at(1).at(1).value<RProtoMsgPtr>();
    withdrawal->getInt32(QStringLiteral("actType"), actType);
    withdrawal->getString(QStringLiteral("userId"), userId);
    withdrawal->getString(QStringLiteral("targetId"), targetId);
    QCOMPARE(actType, 4);
    QCOMPARE(userId, QStringLiteral("10006"));
    QCOMPARE(targetId, QStringLiteral("10006"));
    const RRServerResponse after = request(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), list);
    QCOMPARE(after.state, 1);
    QVERIFY(!QJsonDocument(after.message->toJsonObject()).toJson(QJsonDocument::Compact).contains("10006"));
    // Nor does she come back in by what her going out did.
    QVERIFY(!membersOf(QStringLiteral("LP10001")).contains(QStringLiteral("10006")));

    m_server.server()->stopScenario();
    m_server.server()->setLiveScenario(QString());
}

// The signed-in user who applied for another anchor's mic and leaves the
// room leaves its mic list too.
void TestLocalServer::leavingARoomWithdrawsTheApplication()
{
    const QString room = QStringLiteral("LP10002");
    const auto listed = [&room] {
        return QJsonDocument(replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), room))
            .toJson(QJsonDocument::Compact)
            .contains("\"10001\"");
    };
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    RProtoBufMessage apply;
    fillRequest(apply, QStringLiteral("RoomCmd.action"),
        { { "roomId", room }, { "actType", 3 }, { "targetId", "10001" }, { "position", 1 } });
    QCOMPARE(request(QStringLiteral("RoomCmd.action"), apply).state, 1);
    QVERIFY(listed());
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), room).state, 1);
    QTRY_VERIFY(!listed());
}

// The live's scenario stops when the anchor leaves its live room (the end of
// the live), and a second live plays it once, not on top of the first.
void TestLocalServer::liveScenarioEndsWithTheLive()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(R"([
        {"at": 0, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "10006", "roomId": "LP10001"}},
        {"at": 1500, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "10006", "roomId": "LP10001"}}
    ])");
    file.close();
    m_server.server()->setLiveScenario(file.fileName());
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    const auto heard = [&](const QString& name) {
        int count = 0;
        for (const QList<QVariant>& b : qAsConst(broadcasts)) {
            count += b.at(0).toInt() == keys->id(name) ? 1 : 0;
        }
        return count;
    };
    // Two opens without an end in between: one run of the scenario.
    QCOMPARE(openOwnLive().state, 1);
    QCOMPARE(openOwnLive().state, 1);
    QTRY_COMPARE(heard(QStringLiteral("RoomResult.EnterRoomBroadcast")), 2);
    QTRY_COMPARE(heard(QStringLiteral("RoomResult.LeaveRoomBroadcast")), 1);

    // The live ends before its second step: the step never comes.
    broadcasts.clear();
    QCOMPARE(openOwnLive().state, 1);
    QTRY_COMPARE(heard(QStringLiteral("RoomResult.EnterRoomBroadcast")), 1);
    QCOMPARE(leaveRoom(QStringLiteral("LP10001")).state, 1);
    // A marker played later than the stopped step's time, by a scenario of
    // its own that the end of the live leaves alone.
    QTemporaryFile marker(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(marker.open());
    marker.write(R"([{"at": 1600, "broadcast": "RoomResult.EnterRoomBroadcast",
        "message": {"userId": "10183", "roomId": "LP10001"}}])");
    marker.close();
    QVERIFY(m_server.server()->playScenario(marker.fileName()));
    QTRY_COMPARE_WITH_TIMEOUT(heard(QStringLiteral("RoomResult.EnterRoomBroadcast")), 2, 10000);
    QCOMPARE(heard(QStringLiteral("RoomResult.LeaveRoomBroadcast")), 0);

    m_server.server()->stopScenario();
    m_server.server()->setLiveScenario(QString());
}

// A viewer is new in a room the first time she comes into it, and never
// again: not on her second entry of a live, not in the next live, whatever
// the steps say. The world's own people have long been there.
void TestLocalServer::viewerIsNewOnlyOnHerFirstEntry()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(R"([
        {"at": 0, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "10177", "roomId": "LP10001"}},
        {"at": 10, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "10003", "roomId": "LP10001"}},
        {"at": 15, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "10177", "roomId": "LP10001"}},
        {"at": 20, "broadcast": "RoomResult.EnterRoomBroadcast",
            "message": {"userId": "10177", "roomId": "LP10001", "isNewUser": true}},
        {"at": 30, "broadcast": "RoomResult.EnterRoomBroadcast",
            "message": {"userId": "10178", "roomId": "LP10001", "isNewUser": false}}
    ])");
    file.close();
    m_server.server()->setLiveScenario(file.fileName());
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    // "userId:new" of every entry heard, in order.
    const auto entries = [&] {
        QStringList heard;
        for (const QList<QVariant>& b : qAsConst(broadcasts)) {
            if (b.at(0).toInt() != keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast"))) {
                continue;
            }
            const RProtoMsgPtr entry = b.at(1).value<RProtoMsgPtr>();
            QString userId;
            bool newUser = true;
            entry->getString(QStringLiteral("userId"), userId);
            entry->getBool(QStringLiteral("isNewUser"), newUser, true);
            heard << userId
                    + (entry->hasField(QStringLiteral("isNewUser")) ? (newUser ? ":new" : ":known") : ":unsaid");
        }
        return heard;
    };
    QCOMPARE(openOwnLive().state, 1);
    QTRY_COMPARE(entries().size(), 4);
    QCOMPARE(leaveRoom(QStringLiteral("LP10001")).state, 1);
    QCOMPARE(entries(),
        (QStringList { QStringLiteral("10177:new"), QStringLiteral("10003:known"), QStringLiteral("10177:known"),
            QStringLiteral("10178:new") }));

    broadcasts.clear();
    QCOMPARE(openOwnLive().state, 1);
    QTRY_COMPARE(entries().size(), 4);
    QCOMPARE(leaveRoom(QStringLiteral("LP10001")).state, 1);
    QCOMPARE(entries(),
        (QStringList { QStringLiteral("10177:known"), QStringLiteral("10003:known"), QStringLiteral("10177:known"),
            QStringLiteral("10178:known") }));

    m_server.server()->stopScenario();
    m_server.server()->setLiveScenario(QString());

    // Another room, a channel's hall (it has no anchor), has not seen her yet;
    // the host hears it while she sits in it.
    RProtoBufMessage enterHall;
    enterHall.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.enter"));
    enterHall.setString(QStringLiteral("roomId"), QStringLiteral("30001"));
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), enterHall).state, 1);
    broadcasts.clear();
    const QJsonObject hallEntry { { QStringLiteral("broadcast"), QStringLiteral("RoomResult.EnterRoomBroadcast") },
        { QStringLiteral("message"),
            QJsonObject { { QStringLiteral("userId"), QStringLiteral("10177") },
                { QStringLiteral("roomId"), QStringLiteral("30001") } } } };
    QVERIFY(m_server.server()->playStep(hallEntry));
    QVERIFY(m_server.server()->playStep(hallEntry));
    QTRY_COMPARE(entries().size(), 2);
    QCOMPARE(entries(), (QStringList { QStringLiteral("10177:new"), QStringLiteral("10177:known") }));
    QCOMPARE(leaveRoom(QStringLiteral("30001")).state, 1);
}

namespace {

QJsonObject entryStep(const QString& userId)
{
    return { { "broadcast", "RoomResult.EnterRoomBroadcast" },
        { "message", QJsonObject { { "userId", userId }, { "roomId", "LP10001" } } } };
}

QJsonObject leaveStep(const QString& userId)
{
    return { { "broadcast", "RoomResult.LeaveRoomBroadcast" },
        { "message", QJsonObject { { "userId", userId }, { "roomId", "LP10001" } } } };
}

QJsonObject chatStep(const QString& userId)
{
    const QJsonObject line { { "userId", userId }, { "text", "晚上好" }, { "userName", "路人" + userId },
        { "level", 3 } };
    return { { "im",
        QJsonObject { { "from", userId }, { "group", "LP10001" },
            { "items",
                QJsonArray { QJsonObject { { "custom",
                    QJsonObject { { "payload", QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) },
                        { "displayText", "晚上好" }, { "kindTag", "" } } } } } } } } };
}

QJsonObject giftStep(const QString& userId)
{
    return { { "roomGift",
        QJsonObject { { "roomId", "LP10001" }, { "fromUserId", userId }, { "giftId", "A101G01" }, { "giftNum", 1 },
            { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", "10001" } } } } } } };
}

// A step of another kind, its body under key.
QJsonObject kindStep(const char* key, const QJsonObject& body)
{
    return { { QString::fromLatin1(key), body } };
}

QJsonObject broadcastStep(const char* name, QJsonObject message)
{
    message.insert("roomId", "LP10001");
    return { { "broadcast", QString::fromLatin1(name) }, { "message", message } };
}

} // namespace

// Who is in a room follows who comes, goes and acts in it: one not in it who
// speaks or gives in its chat comes in first, once; one in it already (the
// audience the world lists for the room among them) goes out before she comes
// in again; and each entry and leave tells the room's count, which the count
// request answers too. A live opens with the listed audience alone (24 in the
// anchor's room, herself among them).
void TestLocalServer::roomAudienceFollowsWhoIsInIt_data()
{
    QTest::addColumn<QJsonArray>("steps");
    // "enter <id> <new|known> <count>", "leave <id> <count>", "gift <id>"
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("one not in the room speaks")
        << QJsonArray { chatStep("10181"), chatStep("10181") } << QStringList { "enter 10181 new 25" };
    QTest::newRow("one not in the room gives")
        << QJsonArray { giftStep("10182") } << QStringList { "enter 10182 new 25", "gift 10182" };
    QTest::newRow("the listed audience speaks and gives")
        << QJsonArray { chatStep("10109"), giftStep("10109") } << QStringList { "gift 10109" };
    QTest::newRow("the anchor speaks in her room") << QJsonArray { chatStep("10001") } << QStringList {};
    // (She sat in the room before the live: no leave of hers is heard first.)
    QTest::newRow("one listed enters") << QJsonArray { entryStep("10109") } << QStringList { "enter 10109 known 24" };
    QTest::newRow("one listed goes out by the world")
        << QJsonArray { kindStep("goesOut", { { "userId", "10109" }, { "roomId", "LP10001" } }), chatStep("10109") }
        << QStringList { "leave 10109 23", "enter 10109 known 24" };
    QTest::newRow("the world takes out nobody who is not in")
        << QJsonArray { kindStep("goesOut", { { "userId", "10184" }, { "roomId", "LP10001" } }) } << QStringList {};
    QTest::newRow("one enters twice") << QJsonArray { entryStep("10185"), entryStep("10185") }
                                      << QStringList { "enter 10185 new 25", "leave 10185 24", "enter 10185 known 25" };
    QTest::newRow("one who entered speaks") << QJsonArray { entryStep("10186"), chatStep("10186"), giftStep("10186") }
                                            << QStringList { "enter 10186 new 25", "gift 10186" };
    QTest::newRow("leaves take away") << QJsonArray {
        entryStep("10187"), leaveStep("10187"), leaveStep("10003"), chatStep("10003")
    } << QStringList { "enter 10187 new 25", "leave 10187 24", "leave 10003 23", "enter 10003 known 24" };
    // Whatever else one does in the room, she does from inside it: the
    // entry comes first, once, and the doer's name is the one the deed gives.
    QTest::newRow("one not in the room stamps another")
        << QJsonArray { broadcastStep("HeadStampResult.HeadStampBroadcast",
                            { { "senderId", "10188" }, { "senderName", "路客10188" }, { "beStampUserId", "10003" },
                                { "stampId", "1000" }, { "stampName", "元宵快乐" }, { "stampType", 1 } }),
               broadcastStep("HeadStampResult.HeadStampBroadcast",
                   { { "senderId", "10188" }, { "beStampUserId", "10004" }, { "stampType", 1 } }) }
        << QStringList { "enter 10188 new 25 路客10188", "does HeadStampResult.HeadStampBroadcast 10188",
               "does HeadStampResult.HeadStampBroadcast 10188" };
    QJsonObject namedGift = giftStep("10194");
    QJsonObject gift = namedGift.value("roomGift").toObject();
    gift.insert("fromNickName", "路客10194");
    namedGift.insert("roomGift", gift);
    QTest::newRow("one not in the room gives under her name")
        << QJsonArray { namedGift } << QStringList { "enter 10194 new 25 路客10194", "gift 10194" };
    QTest::newRow("one not in the room is made a noble")
        << QJsonArray { broadcastStep("NobleResult.NobleBroadcastResult", { { "userId", "10189" }, { "nobleId", 3 } }) }
        << QStringList { "enter 10189 new 25", "does NobleResult.NobleBroadcastResult 10189" };
    QTest::newRow("one not in the room follows")
        << QJsonArray { kindStep("follow", { { "roomId", "LP10001" }, { "userId", "10190" } }) }
        << QStringList { "enter 10190 new 25", "does LiveResult.LiveScreenBroadcast 10190" };
    QTest::newRow("one not in the room buys a prank")
        << QJsonArray { kindStep("prank",
               { { "roomId", "LP10001" }, { "anchorId", "10001" }, { "prankType", 2 }, { "remainingSeconds", 40 },
                   { "senders", QJsonArray { QJsonObject { { "sendUserId", "10191" } } } } }) }
        << QStringList { "enter 10191 new 25", "does ActivityResult.prankSoundAnchorList" };
    QTest::newRow("one not in the room applies for the mic")
        << QJsonArray { kindStep("roomAction", { { "roomId", "LP10001" }, { "userId", "10192" }, { "actType", 3 } }) }
        << QStringList { "enter 10192 new 25", "does RoomResult.RoomActionBroadcast 10192" };
    QTest::newRow("one not in the room votes") << QJsonArray {
        kindStep("vote",
            { { "start",
                QJsonObject { { "config",
                                  QJsonObject { { "voteId", "V9101" }, { "roomId", "LP10001" }, { "subjectType", 1 },
                                      { "title", "下一首" }, { "votingType", 1 }, { "autoOverDuration", 600 } } },
                    { "options",
                        QJsonArray { QJsonObject { { "option",
                                         QJsonObject { { "optionId", "V9101-1" }, { "content", "晴天" } } } },
                            QJsonObject { { "option",
                                QJsonObject { { "optionId", "V9101-2" }, { "content", "稻香" } } } } } } } } }),
        kindStep("vote",
            { { "ticket",
                QJsonObject {
                    { "roomId", "LP10001" }, { "userId", "10193" }, { "optionIndex", 0 }, { "ticketNum", 2 } } } })
    } << QStringList { "enter 10193 new 25", "does RoomResult.JoinVoteTicketBroadcast 10193" };
    QTest::newRow("the listed audience stamps the anchor")
        << QJsonArray { broadcastStep("HeadStampResult.HeadStampBroadcast",
               { { "senderId", "10005" }, { "beStampUserId", "10001" }, { "stampType", 1 } }) }
        << QStringList { "does HeadStampResult.HeadStampBroadcast 10005" };
}

void TestLocalServer::roomAudienceFollowsWhoIsInIt()
{
    QFETCH(QJsonArray, steps);
    QFETCH(QStringList, heard);
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();

    QStringList told;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&told](int, RProtoMsgPtr message) {
        if (!message) {
            return;
        }
        const QJsonObject fields = message->toJsonObject();
        const QString name = message->getProtoName();
        const QString userId = fields.value("userId").toString();
        const QString count = QString::number(fields.value("onlineNum").toInt(-1));
        if (name == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            // The name of one the world has no record of is the name her deed gave.
            const QString entrant = QUrl::fromPercentEncoding(fields.value("nickName").toString().toUtf8());
            told << "enter " + userId + (fields.value("isNewUser").toBool() ? " new " : " known ") + count
                    + (entrant.startsWith(QStringLiteral("路客")) ? " " + entrant : QString());
        } else if (name == QLatin1String("RoomResult.LeaveRoomBroadcast")) {
            told << "leave " + userId + " " + count;
        } else if (name == QLatin1String("LiveResult.LiveRoomSendGiftsBroadcast")) {
            told << "gift " + fields.value("fromUserId").toString();
        } else if (name == QLatin1String("HeadStampResult.HeadStampBroadcast")) {
            told << "does " + name + " " + fields.value("senderId").toString();
        } else if (name == QLatin1String("ActivityResult.prankSoundAnchorList")) {
            told << "does " + name;
        } else if (userId == QLatin1String("10001")) {
            // The anchor's own doings (her room's income) are no viewer's.
        } else if (name == QLatin1String("NobleResult.NobleBroadcastResult")
            || name == QLatin1String("LiveResult.LiveScreenBroadcast")
            || name == QLatin1String("RoomResult.RoomActionBroadcast")
            || name == QLatin1String("RoomResult.JoinVoteTicketBroadcast")) {
            told << "does " + name + " " + userId;
        }
    });
    for (const QJsonValue& step : qAsConst(steps)) {
        QVERIFY(m_server.server()->playStep(step.toObject()));
    }
    // Pushes arrive in order: once the marker is in, every one before it is.
    QVERIFY(m_server.server()->playStep(leaveStep("marker")));
    QTRY_VERIFY(!told.isEmpty() && told.last().startsWith("leave marker "));
    const QString last = told.takeLast();
    QCOMPARE(told, heard);

    // The count request and the last count told agree (the marker was never in).
    RProtoBufMessage count;
    fillRequest(count, QStringLiteral("RoomCmd.getOnlines"), { { "roomIds", QStringList { "LP10001" } } });
    const RRServerResponse counted = request(QStringLiteral("RoomCmd.getOnlines"), count);
    QCOMPARE(counted.state, 1);
    const QJsonArray datas = counted.message->toJsonObject().value("datas").toArray();
    QVERIFY(!datas.isEmpty());
    QCOMPARE("leave marker " + QString::number(datas.first().toInt()), last);
}

namespace {

// The fields of the replies to requests sent together, in their order; none
// for a request that failed.
QVector<QJsonObject> repliesTogether(const std::vector<std::unique_ptr<RProtoBufMessage>>& messages)
{
    const int count = int(messages.size());
    auto replies = std::make_shared<QVector<QJsonObject>>(count);
    auto answered = std::make_shared<int>(0);
    for (int i = 0; i < count; ++i) {
        RRServerComm::getInstance()
            ->requestRRServer(messages.at(size_t(i))->getProtoName(), *messages.at(size_t(i)), false, false)
            .then([replies, answered, i](const RRServerResponse& r) {
                if (r.state == 1 && r.message) {
                    (*replies)[i] = r.message->toJsonObject();
                }
                ++*answered;
            })
            .fail([answered] { ++*answered; });
    }
    if (!QTest::qWaitFor([&] { return *answered == count; }, 60000)) {
        qWarning() << "repliesTogether: no outcome for" << count - *answered << "requests";
    }
    return *replies;
}

// Where the world's people are at one moment, as its rooms tell: the faults,
// each "who: what", where someone is in two places at once. A person sits in
// one room at a time; she is on one room's mic at a time (a hall's mic order,
// on air, waiting or asking, or a room's mic list), and in the room whose mic
// she is on; an anchor live in her own room is in it, on no hall's mic.
QStringList placeFaults()
{
    QStringList rooms;
    QStringList halls;
    QStringList ownRooms;
    for (const QJsonValue& value : worldJson(QStringLiteral("rooms.json")).toArray()) {
        const QJsonObject room = value.toObject();
        rooms << room.value("roomId").toString();
        if (!room.value("unionId").toString().isEmpty()) {
            halls << rooms.last();
        } else if (!room.value("anchorId").toString().isEmpty()) {
            ownRooms << rooms.last();
        }
    }
    for (const QString& roomId :
        worldJson(QStringLiteral("service.json")).toObject().value("roomMembers").toObject().keys()) {
        if (!rooms.contains(roomId)) {
            rooms << roomId;
        }
    }
    // Every room's members, mic list, mic order and applicants, asked for
    // together: the answers tell one moment.
    const QStringList asked { QStringLiteral("RoomCmd.getOnlineMembers"),
        QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"),
        QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList") };
    std::vector<std::unique_ptr<RProtoBufMessage>> messages;
    for (const QString& roomId : qAsConst(rooms)) {
        for (const QString& command : asked) {
            messages.push_back(std::make_unique<RProtoBufMessage>());
            fillRequest(*messages.back(), command, { { "roomId", roomId }, { "start", 1 }, { "end", 1000 } });
        }
    }
    const QVector<QJsonObject> answers = repliesTogether(messages);
    const auto answer = [&](int room, int command) { return answers.value(room * asked.size() + command); };
    QMap<QString, QStringList> roomsOf; // person -> the rooms listing her among their members
    QMap<QString, QStringList> micsOf; // person -> the rooms whose mic she is on
    QSet<QString> sitting; // "room person": who is among each room's members
    QHash<QString, QString> liveIn; // own room -> the anchor live in it
    for (int i = 0; i < rooms.size(); ++i) {
        const QString& roomId = rooms.at(i);
        for (const QJsonValue& member : answer(i, 0).value("members").toArray()) {
            const QString id = member.toObject().value("memberId").toString();
            roomsOf[id] << roomId;
            sitting.insert(roomId + QLatin1Char(' ') + id);
        }
        QStringList onMic;
        for (const QJsonValue& row : answer(i, 1).value("list").toArray()) {
            onMic << row.toObject().value("userId").toString();
        }
        const QJsonObject order = answer(i, 2);
        if (halls.contains(roomId)) {
            onMic << order.value("liveUserId").toString() << order.value("liveList").toVariant().toStringList()
                  << answer(i, 3).value("datas").toVariant().toStringList();
        } else if (ownRooms.contains(roomId)) {
            liveIn.insert(roomId, order.value("liveUserId").toString());
        }
        onMic.removeAll(QString());
        onMic.removeDuplicates();
        for (const QString& id : qAsConst(onMic)) {
            micsOf[id] << roomId;
        }
    }
    QStringList faults;
    for (auto it = roomsOf.constBegin(); it != roomsOf.constEnd(); ++it) {
        if (it.value().size() > 1) {
            faults << it.key() + ": in " + it.value().join(" and ");
        }
    }
    for (auto it = micsOf.constBegin(); it != micsOf.constEnd(); ++it) {
        if (it.value().size() > 1) {
            faults << it.key() + ": on the mics of " + it.value().join(" and ");
        }
        for (const QString& roomId : it.value()) {
            if (!sitting.contains(roomId + QLatin1Char(' ') + it.key())) {
                faults << it.key() + ": on the mic of " + roomId + ", not in it";
            }
        }
    }
    for (const QString& roomId : qAsConst(ownRooms)) {
        const QString live = liveIn.value(roomId);
        if (live.isEmpty()) {
            continue;
        }
        if (!sitting.contains(roomId + QLatin1Char(' ') + live)) {
            faults << live + ": live in " + roomId + ", not in it";
        }
        for (const QString& hall : qAsConst(halls)) {
            if (micsOf.value(live).contains(hall)) {
                faults << live + ": live in " + roomId + " and on the mic of " + hall;
            }
        }
    }
    return faults;
}

} // namespace

// The world is one place: at every moment of a whole live, from before it
// opens through every step its scenarios play, nobody is in two rooms or on
// two mics, and no anchor live in her own room is on a hall's mic as well.
void TestLocalServer::everyoneIsInOnePlaceAtATime()
{
    QMap<QString, QString> faults; // fault -> the first moment it was seen
    const auto look = [&faults](const QString& moment) {
        for (const QString& fault : placeFaults()) {
            if (!faults.contains(fault)) {
                faults.insert(fault, moment);
            }
        }
    };
    look(QStringLiteral("before the live"));
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();
    look(QStringLiteral("the live opened"));
    // The live's steps in the order they come, each of its scenarios' rounds once.
    QList<QJsonObject> steps;
    for (const QJsonValue& step : liveSteps()) {
        steps << step.toObject();
    }
    std::stable_sort(steps.begin(), steps.end(),
        [](const QJsonObject& a, const QJsonObject& b) { return a.value("at").toDouble() < b.value("at").toDouble(); });
    QVERIFY(steps.size() > 100);
    for (const QJsonObject& step : qAsConst(steps)) {
        QVERIFY(m_server.server()->playStep(step));
        QJsonObject shown = step;
        shown.remove(QStringLiteral("at"));
        look(QStringLiteral("at %1 ms, after %2")
                 .arg(step.value("at").toDouble())
                 .arg(QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact).left(160))));
    }
    m_server.server()->stopScenario();
    QStringList told;
    for (auto it = faults.constBegin(); it != faults.constEnd(); ++it) {
        told << it.key() + " (" + it.value() + ")";
    }
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
}

// The room's viewers stay a while and go: over the rounds of the room's life,
// one who comes in again has gone out before, after the last thing she did,
// so nobody in the room is told as coming in (and going out at once) every
// round; and nobody does anything in the room while she is out of it.
// The shipped live's scenarios play beside each other and beside the room's
// rounds, which bring the same viewers in: nobody is heard leaving and coming
// in again at once, and everyone heard coming in is out of the room first.
void TestLocalServer::shippedLiveHasNobodyLeaveAndComeAtOnce()
{
    constexpr double kPace = 25;
    m_server.server()->setScenarioPace(kPace);
    m_server.server()->setLiveScenario(QStringLiteral("liveroom.json"));
    QList<QPair<qint64, QString>> heard; // (ms of the world, "enter id" / "leave id")
    QElapsedTimer clock;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&](int, RProtoMsgPtr message) {
        if (!message) {
            return;
        }
        QString userId;
        QString roomId;
        message->getString(QStringLiteral("userId"), userId);
        message->getString(QStringLiteral("roomId"), roomId);
        if (roomId != QLatin1String("LP10001")) {
            return;
        }
        const QString name = message->getProtoName();
        if (name == QLatin1String("RoomResult.LeaveRoomBroadcast")) {
            heard.append({ qint64(clock.elapsed() * kPace), "leave " + userId });
        } else if (name == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            heard.append({ qint64(clock.elapsed() * kPace), "enter " + userId });
        }
    });
    clock.start();
    QCOMPARE(openOwnLive().state, 1);
    // The first four minutes of the live: its entry parade and the room's
    // first round. What is checked is that something does not happen while
    // the scenarios' timers play beside each other, so their time has to
    // pass (at this pace, under ten seconds).
    QTest::qWait(int(240000 / kPace));
    QCOMPARE(leaveRoom(QStringLiteral("LP10001")).state, 1);
    QVERIFY(heard.size() > 30);
    QStringList faults;
    QHash<QString, qint64> leftAt;
    QSet<QString> in;
    for (const auto& each : qAsConst(heard)) {
        const QString userId = each.second.section(QLatin1Char(' '), 1);
        if (each.second.startsWith(QLatin1String("leave"))) {
            leftAt.insert(userId, each.first);
            in.remove(userId);
            continue;
        }
        // (A world second at this pace is 40 ms.)
        if (leftAt.contains(userId) && each.first - leftAt.value(userId) < 1000) {
            faults << QStringLiteral("%1 left and came in at %2 ms").arg(userId).arg(each.first);
        }
        if (in.contains(userId)) {
            faults << QStringLiteral("%1 came in again at %2 ms").arg(userId).arg(each.first);
        }
        in.insert(userId);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestLocalServer::viewersComeAndGoBetweenRounds()
{
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();
    constexpr int kRounds = 3;
    QList<QJsonObject> steps;
    for (const QJsonValue& step : RLocalServer::unrolledScenario(
             worldJson(QStringLiteral("scenarios/liveroom-life.json")).toArray(), 3000000, kRounds)) {
        steps << step.toObject();
    }
    std::stable_sort(steps.begin(), steps.end(),
        [](const QJsonObject& a, const QJsonObject& b) { return a.value("at").toDouble() < b.value("at").toDouble(); });
    QStringList heard; // "enter id", "leave id"
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&](int, RProtoMsgPtr message) {
        if (!message) {
            return;
        }
        const QString name = message->getProtoName();
        QString userId;
        message->getString(QStringLiteral("userId"), userId);
        if (name == QLatin1String("RoomResult.LeaveRoomBroadcast")) {
            heard << "leave " + userId;
        } else if (name == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            heard << "enter " + userId;
        }
    });
    // What a step makes the room hear: pushes arrive in order, so what comes
    // between two markers played around it.
    const auto hearing = [&](const QJsonObject& step) {
        heard.clear();
        if (!m_server.server()->playStep(leaveStep("before"))) {
            return QStringList { "no marker" };
        }
        if (!QTest::qWaitFor([&] { return heard.contains(QStringLiteral("leave before")); }, 10000)) {
            return QStringList { "no marker" };
        }
        heard.clear();
        m_server.server()->playStep(step);
        m_server.server()->playStep(leaveStep("after"));
        if (!QTest::qWaitFor([&] { return heard.contains(QStringLiteral("leave after")); }, 10000)) {
            return QStringList { "no marker" };
        }
        heard.removeAll(QStringLiteral("leave after"));
        return heard;
    };
    int entries = 0;
    int stays = 0;
    int absences = 0;
    QStringList faults;
    for (const QJsonObject& step : qAsConst(steps)) {
        const QString at = QString::number(step.value("at").toDouble(), 'f', 0) + " ms: ";
        const bool entry = step.value("broadcast").toString() == QLatin1String("RoomResult.EnterRoomBroadcast");
        const QString entrant = step.value("message").toObject().value("userId").toString();
        const QString leaver = step.value("goesOut").toObject().value("userId").toString();
        if (entry) {
            ++entries;
            if (!membersOf(QStringLiteral("LP10001")).contains(entrant)) {
                QVERIFY(m_server.server()->playStep(step));
                continue;
            }
            // One in the room already stays in it: nothing of her is heard.
            ++stays;
            const QStringList told = hearing(step);
            if (!told.filter(entrant).isEmpty()) {
                faults << at + "in the room, told as " + told.join(QLatin1Char(','));
            }
        } else if (!leaver.isEmpty()) {
            const bool inside = membersOf(QStringLiteral("LP10001")).contains(leaver);
            const QStringList told = hearing(step);
            const QStringList expected = inside ? QStringList { "leave " + leaver } : QStringList {};
            if (told != expected) {
                faults << at + leaver + (inside ? " in" : " out") + ", told " + told.join(QLatin1Char(','));
            }
            absences += inside ? 1 : 0;
            if (membersOf(QStringLiteral("LP10001")).contains(leaver)) {
                faults << at + leaver + " still in after her leave";
            }
        } else {
            QVERIFY(m_server.server()->playStep(step));
        }
    }
    m_server.server()->stopScenario();
    QVERIFY(entries > 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Most of those who come in again have gone out before: the room comes
    // and goes, it does not stand still after its first round.
    QVERIFY2(absences > entries / 2 && stays < entries / 3,
        qPrintable(QStringLiteral("%1 entries, %2 absences, %3 stayed").arg(entries).arg(absences).arg(stays)));
}

// A person is in one room at a time: a viewer who comes into a room goes out
// of every other room she sat in, and the viewers there hear her leave; the
// room she came into lists her.
void TestLocalServer::enteringARoomLeavesTheOthers_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("heardFrom"); // a room she sat in, where the signed-in user is
    QTest::newRow("from a hall into an anchor's room") << "10137"
                                                       << "LP10002"
                                                       << "30001";
    QTest::newRow("from an anchor's room into a hall") << "10141"
                                                       << "30001"
                                                       << "LP10002";
    QTest::newRow("from a hall into the host's room") << "10138"
                                                      << "LP10001"
                                                      << "30001";
    QTest::newRow("from the host's room into another hall") << "10003"
                                                            << "30002"
                                                            << "LP10001";
    QTest::newRow("off the host's mic list into an anchor's room") << "10004"
                                                                   << "LP10002"
                                                                   << "LP10001";
}

void TestLocalServer::enteringARoomLeavesTheOthers()
{
    QFETCH(QString, userId);
    QFETCH(QString, into);
    QFETCH(QString, heardFrom);
    const QStringList rooms { QStringLiteral("LP10001"), QStringLiteral("LP10002"), QStringLiteral("30001"),
        QStringLiteral("30002") };
    QStringList satIn;
    for (const QString& room : rooms) {
        if (room != into && membersOf(room).contains(userId)) {
            satIn << room;
        }
    }
    QVERIFY2(satIn.contains(heardFrom), qPrintable(satIn.join(QLatin1Char(' '))));
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), heardFrom).state, 1);
    const auto micRowsOf = [](const QString& roomId) {
        QStringList ids;
        for (const QJsonValue& row :
            replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), roomId).value("list").toArray()) {
            ids << row.toObject().value("userId").toString();
        }
        return ids;
    };
    const bool onTheMicList = micRowsOf(heardFrom).contains(userId);

    QList<RProtoMsgPtr> leaves;
    QList<RProtoMsgPtr> actions;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context,
        [&leaves, &actions](int id, RProtoMsgPtr message) {
            if (message && id == RProtoKeyMgr::getInstance()->id(QStringLiteral("RoomResult.LeaveRoomBroadcast"))) {
                leaves << message;
            } else if (message
                && id == RProtoKeyMgr::getInstance()->id(QStringLiteral("RoomResult.RoomActionBroadcast"))) {
                actions << message;
            }
        });
    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.EnterRoomBroadcast" },
        { "message", QJsonObject { { "userId", userId }, { "roomId", into } } } }));
    QTRY_VERIFY(membersOf(into).contains(userId));
    for (const QString& room : rooms) {
        if (room != into) {
            QVERIFY2(!membersOf(room).contains(userId), qPrintable(room));
        }
    }
    QTRY_COMPARE(leaves.size(), 1);
    QString who;
    QString where;
    leaves.first()->getString(QStringLiteral("userId"), who);
    leaves.first()->getString(QStringLiteral("roomId"), where);
    QCOMPARE(who, userId);
    QCOMPARE(where, heardFrom);
    // Her application goes with her, as if she had withdrawn it: the room's
    // list leaves her out and its viewers hear it.
    QVERIFY(!micRowsOf(heardFrom).contains(userId));
    if (onTheMicList) {
        QTRY_COMPARE(actions.size(), 1);
        qint32 actType = 0;
        actions.first()->getInt32(QStringLiteral("actType"), actType);
        actions.first()->getString(QStringLiteral("targetId"), who);
        QCOMPARE(actType, 4);
        QCOMPARE(who, userId);
    }
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), heardFrom).state, 1);
}

// A prank ends at one time: every answer of the room's prank list, and the
// broadcast of one bought later, gives each running prank the end it had
// when it was first listed or bought, however often and late it is asked for.
void TestLocalServer::prankEndsWhenItWasBoughtToEnd()
{
    // anchor id and prank type -> end time, of every prank listed
    const auto ends = [](const QJsonArray& info) {
        QMap<QString, qint64> out;
        for (const QJsonValue& value : info) {
            const QJsonObject prank = value.toObject();
            out.insert(prank.value("anchorId").toString() + "/" + QString::number(prank.value("prankType").toInt()),
                prank.value("endTime").toVariant().toLongLong());
        }
        return out;
    };
    const auto listed = [&] {
        RProtoBufMessage list;
        fillRequest(list, QStringLiteral("ActivityCmd.getPrankSoundAnchorList"), { { "roomId", "LP10001" } });
        const RRServerResponse reply = request(QStringLiteral("ActivityCmd.getPrankSoundAnchorList"), list);
        return reply.state == 1 ? ends(reply.message->toJsonObject().value("info").toArray()) : QMap<QString, qint64>();
    };
    const QMap<QString, qint64> first = listed();
    QCOMPARE(first.size(), 1);
    QVERIFY(first.first() > QDateTime::currentMSecsSinceEpoch());
    // Asked again once the clock has moved on: the same end.
    const qint64 askedAt = QDateTime::currentMSecsSinceEpoch();
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > askedAt + 20);
    QCOMPARE(listed(), first);

    // One bought joins it; the broadcast and later answers keep both ends.
    QList<QJsonObject> told;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&told](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("ActivityResult.prankSoundAnchorList")) {
            told << message->toJsonObject();
        }
    });
    QVERIFY(m_server.server()->playStep(QJsonObject { { "prank",
        QJsonObject { { "roomId", "LP10001" }, { "anchorId", "10002" }, { "prankType", 1 }, { "remainingSeconds", 40 },
            { "senders", QJsonArray { QJsonObject { { "sendUserId", "10003" } } } } } } }));
    QTRY_COMPARE(told.size(), 1);
    const QMap<QString, qint64> both = ends(told.first().value("info").toArray());
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.value(first.firstKey()), first.first());
    const qint64 boughtAt = QDateTime::currentMSecsSinceEpoch();
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > boughtAt + 20);
    QCOMPARE(listed(), both);
}

// An anchor hears its own live room without entering it, but not while it
// sits in another room (a channel room): that room's broadcasts reach it, its
// own room's come again once it left.
void TestLocalServer::ownRoomIsSilentWhileInAnotherRoom()
{
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    const auto step = [](const QString& roomId, const QString& userId) {
        return QJsonObject { { QStringLiteral("broadcast"), QStringLiteral("RoomResult.EnterRoomBroadcast") },
            { QStringLiteral("message"),
                QJsonObject { { QStringLiteral("roomId"), roomId }, { QStringLiteral("userId"), userId } } } };
    };
    const auto heardUsers = [&] {
        QStringList users;
        for (const QList<QVariant>& b : qAsConst(broadcasts)) {
            if (b.at(0).toInt() == keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast"))) {
                QString userId;
                b.at(1).value<RProtoMsgPtr>()->getString(QStringLiteral("userId"), userId);
                users << userId;
            }
        }
        return users;
    };
    RProtoBufMessage enter;
    enter.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.enter"));
    enter.setString(QStringLiteral("roomId"), QStringLiteral("30001"));
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), enter).state, 1);
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("LP10001"), QStringLiteral("1"))));
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("LP10002"), QStringLiteral("2"))));
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("30001"), QStringLiteral("3"))));
    QTRY_COMPARE(heardUsers(), QStringList { QStringLiteral("3") });

    RProtoBufMessage leave;
    leave.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.leave"));
    leave.setString(QStringLiteral("roomId"), QStringLiteral("30001"));
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), leave).state, 1);
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("30001"), QStringLiteral("4"))));
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("LP10001"), QStringLiteral("5"))));
    QTRY_COMPARE(heardUsers(), (QStringList { QStringLiteral("3"), QStringLiteral("5") }));
}

// Another anchor's room lives for its visitor from the entry on: its viewers
// come in as the room's own scenario has them.
void TestLocalServer::visitedRoomPlaysItsOwnLife()
{
    m_server.server()->setScenarioPace(20);
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    const auto entered = [&] {
        QStringList users;
        for (const QList<QVariant>& b : qAsConst(broadcasts)) {
            QString userId;
            QString roomId;
            const RProtoMsgPtr message = b.at(1).value<RProtoMsgPtr>();
            message->getString(QStringLiteral("userId"), userId);
            message->getString(QStringLiteral("roomId"), roomId);
            if (b.at(0).toInt() == keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast"))) {
                users << roomId + QLatin1Char(':') + userId;
            }
        }
        return users;
    };
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), QStringLiteral("LP10002")).state, 1);
    QTRY_VERIFY(entered().contains(QStringLiteral("LP10002:10003")));
    QTRY_VERIFY(entered().contains(QStringLiteral("LP10002:10004")));
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), QStringLiteral("LP10002")).state, 1);
    m_server.server()->setScenarioPace(1);
}

// The anchor the server names as on air is in the room's RTC channel with its
// picture once a client has been told: an anchor's own room from its room
// data, a channel's hall from its mic order. The asking user itself is never
// put there.
void TestLocalServer::onAirAnchorIsInTheRoomsChannel_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QList<agora::rtc::UserId>>("onAir");
    QTest::newRow("another anchor's room")
        << "LiveRoomCmd.getLiveRoomData"
        << "LP10002" << QString::number(0x30000000 | 10002) << QList<agora::rtc::UserId> { 10002 };
    QTest::newRow("a channel's hall") << "LiveRoomCmd.getLiveRoomLiveList"
                                      << "30001"
                                      << "30001"
                                      << QList<agora::rtc::UserId> { agora::rtc::UserId(
                                             worldsOnAir("30001").toUInt()) };
    QTest::newRow("the own room") << "LiveRoomCmd.getLiveRoomData"
                                  << "LP10001" << QString::number(0x30000000 | 10001) << QList<agora::rtc::UserId>();
}

void TestLocalServer::onAirAnchorIsInTheRoomsChannel()
{
    using agora::rtc::SimulatedRtcEngine;
    QFETCH(QString, command);
    QFETCH(QString, roomId);
    QFETCH(QString, channel);
    QFETCH(QList<agora::rtc::UserId>, onAir);
    SimulatedRtcEngine::clearRemoteUsers();
    QVERIFY(!replyFields(command, roomId).isEmpty());
    QCOMPARE(SimulatedRtcEngine::remoteUsers(channel), onAir);
    // Asked again, the anchor is there once.
    QVERIFY(!replyFields(command, roomId).isEmpty());
    QCOMPARE(SimulatedRtcEngine::remoteUsers(channel), onAir);
    SimulatedRtcEngine::clearRemoteUsers();
}

// A guard group's name is at most four bytes, a Chinese character counting
// two (the rule the client's naming box gives): the guard page's name label
// and the fans badge have room for that much. Every group of the world, as
// its fans-group data names it, keeps to it.
void TestLocalServer::guardGroupNamesFitTheirLabel()
{
    bool read = false;
    const QJsonObject groups = QJsonDocument::fromJson(m_server.server()->world().readFile("social.json", &read))
                                   .object()
                                   .value("fansGroups")
                                   .toObject();
    QVERIFY(read && !groups.isEmpty());
    for (const QString& anchorId : groups.keys()) {
        RProtoBufMessage message;
        fillRequest(message, QStringLiteral("LiveRoomCmd.getFansGroupData"), { { "liveUserId", anchorId } });
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getFansGroupData"), message);
        QCOMPARE(reply.state, 1);
        QString name;
        reply.message->getString(QStringLiteral("fansGroupName"), name);
        name = QUrl::fromPercentEncoding(name.toUtf8());
        int bytes = 0;
        for (const QChar c : qAsConst(name)) {
            bytes += c.unicode() < 0x80 ? 1 : 2;
        }
        QVERIFY2(!name.isEmpty() && bytes <= 4, qPrintable(anchorId + QLatin1Char(':') + name));
    }
}

// The world's standing PK fight, 小满 (LP10006) against 星河主播 (LP10002),
// is the same fight from either room: a visitor of either gets the fight's
// data for that room, naming both anchors and both rooms' scores, and finds
// both anchors in the room's channel with their pictures. When the fight is
// over the other side leaves the channel and the room's anchor stays.
void TestLocalServer::standingFightShowsBothSides_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("opponent");
    QTest::newRow("the inviting anchor's room") << "LP10006"
                                                << "10006"
                                                << "10002";
    QTest::newRow("the invited anchor's room") << "LP10002"
                                               << "10002"
                                               << "10006";
}

void TestLocalServer::standingFightShowsBothSides()
{
    using agora::rtc::SimulatedRtcEngine;
    using agora::rtc::UserId;
    QFETCH(QString, roomId);
    QFETCH(QString, anchor);
    QFETCH(QString, opponent);
    const QString channel = QString::number(0x30000000 | roomId.mid(2).toInt());
    const auto inChannel = [&channel] {
        QList<UserId> users = SimulatedRtcEngine::remoteUsers(channel);
        std::sort(users.begin(), users.end());
        return users;
    };
    const QList<UserId> both = anchor < opponent ? QList<UserId> { UserId(anchor.toUInt()), UserId(opponent.toUInt()) }
                                                 : QList<UserId> { UserId(opponent.toUInt()), UserId(anchor.toUInt()) };
    SimulatedRtcEngine::clearRemoteUsers();

    QVERIFY(!replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), roomId).isEmpty());
    QCOMPARE(replyFields(QStringLiteral("LiveRoomCmd.checkFightRoom"), roomId).value("data").toBool(), true);
    const QJsonObject fight = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), roomId);
    QCOMPARE(fight.value("roomId").toString(), roomId);
    QCOMPARE(fight.value("type").toInt(), 5);
    const QMap<QString, QString> names { { fight.value("inviterId").toString(),
                                             QUrl::fromPercentEncoding(
                                                 fight.value("inviterName").toString().toUtf8()) },
        { fight.value("inviteeId").toString(),
            QUrl::fromPercentEncoding(fight.value("inviteeName").toString().toUtf8()) } };
    QCOMPARE(names,
        (QMap<QString, QString> { { "10002", QStringLiteral("星河主播") }, { "10006", QStringLiteral("小满") } }));
    QMap<QString, int> totals;
    for (const QJsonValue& side : fight.value("list").toArray()) {
        totals.insert(side.toObject().value("roomId").toString(), side.toObject().value("total").toInt());
    }
    QCOMPARE(totals.keys(), (QStringList { "LP10002", "LP10006" }));
    QVERIFY(totals.value("LP10002") > 0 && totals.value("LP10006") > 0);
    QTRY_COMPARE(inChannel(), both);
    // Asked again, each is there once.
    QVERIFY(!replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), roomId).isEmpty());
    QCOMPARE(inChannel(), both);

    // The fight ends; the room asked again has no fight and one picture.
    QVERIFY(m_server.server()->playStep(
        QJsonObject { { "fight", QJsonObject { { "roomId", QStringLiteral("LP10006") } } } }));
    QCOMPARE(roomRequest(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), roomId).state, 3040);
    QCOMPARE(replyFields(QStringLiteral("LiveRoomCmd.checkFightRoom"), roomId).value("data").toBool(), false);
    QTRY_COMPARE(inChannel(), QList<UserId> { UserId(anchor.toUInt()) });
    SimulatedRtcEngine::clearRemoteUsers();
}

// A channel's hall lists the signed-in user among its members while the user
// is inside; the time on air its mic order gives runs down by the clock, and
// its room data leaves who is on air, and for how long, to the mic order.
void TestLocalServer::hallMembersAndTimeOnAir()
{
    QString hall;
    const auto members = [&hall] { return membersOf(hall); };
    // The audience the union's channel list gives each hall is the hall's members.
    const auto listedCounts = [] {
        RProtoBufMessage message;
        message.make(QStringLiteral("ChannelCmd.proto"), QStringLiteral("ChannelCmd.getFunUnionChannelList"));
        message.setString(QStringLiteral("unionId"), QStringLiteral("U100"));
        const RRServerResponse reply = request(QStringLiteral("ChannelCmd.getFunUnionChannelList"), message);
        QHash<QString, int> counts;
        const QJsonObject fields = reply.message ? reply.message->toJsonObject() : QJsonObject();
        for (const QJsonValue& channel : fields.value(QStringLiteral("channelInfo")).toArray()) {
            counts.insert(channel.toObject().value(QStringLiteral("roomId")).toString(),
                channel.toObject().value(QStringLiteral("online")).toInt(-1));
        }
        return counts;
    };
    // Every hall: the people of its mic order are among its members, and
    // the host is listed, and counted, only while in the hall.
    const QString me = LocalServerFixture::kSignedInUser;
    const QList<QPair<QString, QString>> halls { { QStringLiteral("30001"), QString() },
        { QStringLiteral("30002"), QStringLiteral("1234") } }; // hall, its password
    for (const auto& each : halls) {
        hall = each.first;
        const QJsonObject micOrder = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), hall);
        QStringList onMic = micOrder.value("liveList").toVariant().toStringList();
        if (!micOrder.value("liveUserId").toString().isEmpty()) {
            onMic << micOrder.value("liveUserId").toString();
        }
        const QStringList before = members();
        QVERIFY2(!before.isEmpty(), qPrintable(hall));
        for (const QString& person : qAsConst(onMic)) {
            QVERIFY2(before.contains(person), qPrintable(hall + QLatin1Char(' ') + person));
        }
        QVERIFY2(!before.contains(me), qPrintable(hall));
        QCOMPARE(listedCounts().value(hall), before.size());
        RProtoBufMessage enter;
        fillRequest(enter, QStringLiteral("RoomCmd.enter"),
            { { QStringLiteral("roomId"), hall }, { QStringLiteral("password"), each.second } });
        QCOMPARE(request(QStringLiteral("RoomCmd.enter"), enter).state, 1);
        QCOMPARE(members().count(me), 1);
        QCOMPARE(listedCounts().value(hall), before.size() + 1);
        QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), hall).state, 1);
        QVERIFY(!members().contains(me));
        QCOMPARE(listedCounts().value(hall), before.size());
    }
    QCOMPARE(listedCounts().value(QStringLiteral("30003")), 0); // the closed hall

    hall = QStringLiteral("30001");
    const QJsonObject order = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), hall);
    QVERIFY(!worldsOnAir(hall).isEmpty());
    QCOMPARE(order.value("liveUserId").toString(), worldsOnAir(hall));
    const int left = order.value("liveTime").toInt();
    QVERIFY2(left > 0 && left <= 600, qPrintable(QString::number(left)));
    QTRY_VERIFY(replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), hall).value("liveTime").toInt() < left);
    const QJsonObject data = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), hall);
    QVERIFY(!data.isEmpty());
    QVERIFY(!data.contains(QStringLiteral("liveUserId")));
    QVERIFY(!data.contains(QStringLiteral("liveTime")));
}

// Whether a hall's public chat is locked is the hall's own setting, the one
// its channel gives (the own room's lock does not reach the halls), and the
// room data the client reads it from says the same.
void TestLocalServer::hallChatLockIsTheChannels()
{
    for (const QString& hall : { QStringLiteral("30001"), QStringLiteral("30002"), QStringLiteral("30003") }) {
        RProtoBufMessage ask;
        fillRequest(
            ask, QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail"), { { "unionId", "U100" }, { "roomId", hall } });
        const RRServerResponse detail = request(QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail"), ask);
        QCOMPARE(detail.state, 1);
        const QJsonValue channelSays = detail.message->toJsonObject().value(QStringLiteral("speakSwitch"));
        QVERIFY2(channelSays.isBool(), qPrintable(hall));
        const QJsonObject data = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomData"), hall);
        QVERIFY2(!data.isEmpty(), qPrintable(hall));
        QVERIFY2(data.value(QStringLiteral("speakSwitch")).toBool() == channelSays.toBool(), qPrintable(hall));
    }
}

// The grades of a hall's anchors name the one on air there as the current
// anchor, first (the hall's header shows the first one's grade); in a hall
// with nobody on air no one is the current anchor.
void TestLocalServer::hallGradesPutTheAnchorOnAirFirst()
{
    for (const QString& hall : { QStringLiteral("30001"), QStringLiteral("30002") }) {
        const QString onAir
            = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), hall).value("liveUserId").toString();
        RProtoBufMessage ask;
        fillRequest(ask, QStringLiteral("LiveRoomCmd.getAnchorsLevel"), { { "unionLiveRoomId", hall } });
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getAnchorsLevel"), ask);
        QCOMPARE(reply.state, 1);
        const QJsonArray grades = reply.message->toJsonObject().value("anchorsLevelList").toArray();
        QVERIFY2(grades.size() > 1, qPrintable(hall));
        QStringList current;
        for (const QJsonValue& grade : grades) {
            if (grade.toObject().value("isCurrentAnchor").toBool()) {
                current << grade.toObject().value("userId").toString();
            }
        }
        if (onAir.isEmpty()) {
            QVERIFY2(current.isEmpty(), qPrintable(hall + QLatin1Char(' ') + current.join(',')));
        } else {
            QCOMPARE(current, QStringList { onAir });
            QCOMPARE(grades.first().toObject().value("userId").toString(), onAir);
        }
    }
    QVERIFY(!worldsOnAir(QStringLiteral("30001")).isEmpty());
    QCOMPARE(replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), QStringLiteral("30001"))
                 .value("liveUserId")
                 .toString(),
        worldsOnAir(QStringLiteral("30001")));
}

// A vote the anchor runs is the anchor's: the scenario's vote does not end
// or replace it, and plays only in a room without a running vote.
void TestLocalServer::scenarioVoteLeavesTheHostsVoteAlone()
{
    const QString room = QStringLiteral("LP10001");
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    QList<QJsonObject> changes; // the room's vote starts (type 1) and ends (2: time up, 3: by the anchor)
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&changes](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast")) {
                changes << message->toJsonObject();
            }
        });
    const auto heard = [&changes] {
        QStringList seen;
        for (const QJsonObject& change : qAsConst(changes)) {
            seen << QStringLiteral("%1:%2").arg(change.value("voteId").toString()).arg(change.value("type").toInt());
        }
        return seen.join(QLatin1Char(' '));
    };
    const auto running = [&room] {
        return replyFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), room)
            .value("config")
            .toObject()
            .value("voteId")
            .toString();
    };
    const QJsonObject scenarioVote = QJsonDocument::fromJson(R"({"vote": {"start": {
            "config": {"voteId": "V9001", "roomId": "LP10001", "subjectType": 1, "title": "下一首唱什么",
                       "votingType": 1, "autoOverDuration": 600},
            "options": [{"option": {"optionId": "V9001-1", "content": "晴天"}},
                        {"option": {"optionId": "V9001-2", "content": "稻香"}}]}}})")
                                         .object();

    const RRServerResponse created = request(QStringLiteral("RoomCmd.createVoteSubject"),
        *LocalServerFixture::message(QStringLiteral("RoomCmd.createVoteSubject"),
            { { "roomId", room }, { "subjectType", 1 }, { "votingType", 1 }, { "title", QStringLiteral("主播的投票") },
                { "options", QJsonArray { "甲", "乙" } } }));
    QCOMPARE(created.state, 1);
    const QString own = running();
    QVERIFY(!own.isEmpty() && own != QLatin1String("V9001"));
    QTRY_COMPARE(heard(), own + QStringLiteral(":1"));

    QVERIFY(m_server.server()->playStep(scenarioVote));
    QCOMPARE(running(), own);
    QCOMPARE(heard(), own + QStringLiteral(":1"));

    // The anchor ends it; the room is free for the scenario's vote again.
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.overVoteSubject"), room).state, 1);
    QVERIFY(m_server.server()->playStep(scenarioVote));
    QCOMPARE(running(), QStringLiteral("V9001"));
    QTRY_COMPARE(heard(), own + QStringLiteral(":1 ") + own + QStringLiteral(":3 V9001:1"));
}

// A scenario's vote tells the room the end the server makes: its planned end
// is when the server ends it (the end the scenario gives it, at the pace it
// plays), its minutes are those it lasts, and the people who took part are
// the distinct voters, however many tickets each gave.
void TestLocalServer::scenarioVoteEndsWhenItSays()
{
    const QString room = QStringLiteral("LP10001");
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    QList<QPair<qint64, QJsonObject>> heard; // arrival, broadcast
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName().contains(QLatin1String("Vote"))) {
            heard.append({ QDateTime::currentMSecsSinceEpoch(), message->toJsonObject() });
        }
    });
    // When the scenario ends its vote, after its start, and who votes until then.
    const QJsonArray steps = peltra::test::roomVoteSteps(room);
    qint64 startAt = -1;
    qint64 lasts = -1;
    for (const QJsonValue& value : steps) {
        const QJsonObject vote = value.toObject().value("vote").toObject();
        const qint64 at = qint64(value.toObject().value("at").toDouble());
        if (vote.contains("start")) {
            startAt = at;
            if (vote.value("end").isObject()) {
                lasts = qint64(vote.value("end").toObject().value("at").toDouble());
            }
        } else if (vote.value("end").isString() && startAt >= 0 && lasts < 0) {
            lasts = at - startAt;
        }
    }
    QVERIFY(startAt >= 0 && lasts > 0);
    QSet<QString> voters;
    int ticketSteps = 0;
    qint64 tickets = 0;
    for (const QJsonValue& value : steps) {
        const QJsonObject ticket = value.toObject().value("vote").toObject().value("ticket").toObject();
        const qint64 at = qint64(value.toObject().value("at").toDouble());
        if (!ticket.isEmpty() && at > startAt && at < startAt + lasts) {
            voters.insert(ticket.value("userId").toString());
            tickets += ticket.value("ticketNum").toInt();
            ++ticketSteps;
        }
    }
    QVERIFY(voters.size() > 1 && tickets > voters.size());
    // The room's banner page shows the vote while it runs, and only then.
    const QString bannerVote = QStringLiteral("/h5/room/vote?roomId=") + room;
    QCOMPARE(httpJson(bannerVote).object().value("running").toBool(), false);

    QTemporaryFile scenario(QDir::tempPath() + QStringLiteral("/vote-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(steps, 1, scenario));
    m_server.server()->setScenarioPace(20);
    const auto restorePace = qScopeGuard([this] { m_server.server()->setScenarioPace(1); });
    QVERIFY(m_server.server()->playScenario(scenario.fileName()));
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() == 1 + ticketSteps, 20000);
    const QJsonObject running = replyFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), room);
    const QJsonObject config = running.value("config").toObject();
    // (Times are 64-bit numbers, which the message's JSON gives as texts.)
    const qint64 planned = config.value("planOverTime").toVariant().toLongLong();
    const qint64 duration = m_server.server()->scenarioDelay(int(lasts));
    QCOMPARE(planned - config.value("createTime").toVariant().toLongLong(), duration);
    QCOMPARE(config.value("autoOverDuration").toInt(), int(qMax(qint64(1), (duration + 59999) / 60000)));
    QCOMPARE(running.value("totalJoinNum").toInt(), voters.size());
    QCOMPARE(running.value("totalTicket").toVariant().toLongLong(), tickets);
    const QJsonObject shown = httpJson(bannerVote).object();
    QCOMPARE(shown.value("running").toBool(), true);
    QCOMPARE(shown.value("voteId").toString(), config.value("voteId").toString());
    QCOMPARE(shown.value("title").toString(), config.value("title").toString());
    QVERIFY(!shown.value("title").toString().isEmpty());

    // The room hears it end as its time is up, not before.
    QTRY_VERIFY_WITH_TIMEOUT(heard.last().second.value("type").toInt() == 2, 20000);
    QVERIFY2(heard.last().first >= planned, qPrintable(QString::number(planned - heard.last().first)));
    QVERIFY(replyFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), room).value("config").toObject().isEmpty());
    QCOMPARE(httpJson(bannerVote).object().value("running").toBool(), false);
    m_server.server()->stopScenario();
}

// The guard card of a room tells the signed-in user's own membership of the
// room's anchor's group: the host who opens it in its own room has none to
// renew and cannot buy one, while in another anchor's room a month bought
// runs from now on.
void TestLocalServer::anchorIsNoGuardOfItsOwnGroup_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<bool>("own");
    QTest::newRow("the host's own group") << LocalServerFixture::kSignedInUser << true;
    QTest::newRow("another anchor's group") << "10002" << false;
}

void TestLocalServer::anchorIsNoGuardOfItsOwnGroup()
{
    QFETCH(QString, anchorId);
    QFETCH(bool, own);
    const auto myOvertime = [&anchorId] {
        RProtoBufMessage data;
        data.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getFansGroupData"));
        data.setString(QStringLiteral("liveUserId"), anchorId);
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getFansGroupData"), data);
        qint64 end = -1;
        if (reply.state == 1 && reply.message) {
            reply.message->getInt64(QStringLiteral("myOvertime"), end, 0);
        }
        return end;
    };
    QCOMPARE(myOvertime(), qint64(0));

    RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
    const qint64 diamonds = wallets->diamonds(LocalServerFixture::kSignedInUser);
    RProtoBufMessage buy;
    buy.make(QStringLiteral("ShopCmd.proto"), QStringLiteral("ShopCmd.buyFansGroup"));
    buy.setString(QStringLiteral("id"), QStringLiteral("1"));
    buy.setString(QStringLiteral("anchorId"), anchorId);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const RRServerResponse bought = request(QStringLiteral("ShopCmd.buyFansGroup"), buy);
    if (own) {
        // Refused in so many words, with a state the client reads no other
        // meaning into (2006 would send the host to recharge, 2904 is the
        // gift chat's refusal, 2000 and 3373 replace or hide the text).
        static const QSet<int> meaningful { 1, 2006, 2904, 2000, 3373, 3073, 3022, 3042, 1016, -2, -200 };
        QVERIFY2(!meaningful.contains(bought.state), qPrintable(QString::number(bought.state)));
        QCOMPARE(getResponseErrorText(bought), QStringLiteral("不能守护自己"));
        QCOMPARE(wallets->diamonds(LocalServerFixture::kSignedInUser), diamonds);
        QCOMPARE(myOvertime(), qint64(0));
    } else {
        QCOMPARE(bought.state, 1);
        QVERIFY(wallets->diamonds(LocalServerFixture::kSignedInUser) < diamonds);
        QVERIFY(myOvertime() >= before + 30LL * 24 * 3600 * 1000);
    }
}

// The host's room has a vote only once the host publishes one: the live's
// scenarios start none there (nor in the host's name), their viewers give
// tickets only to the vote the host runs, and wait for it while none runs.
void TestLocalServer::hostsRoomVotesOnlyOnTheHostsVote()
{
    const QString room = QStringLiteral("LP10001");
    // Every scenario the world ships, a repeat's steps included.
    std::function<void(const QJsonValue&, const QString&)> noVoteStarted = [&](const QJsonValue& value,
                                                                               const QString& file) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                noVoteStarted(item, file);
            }
            return;
        }
        const QJsonObject step = value.toObject();
        const QJsonObject start = step.value("vote").toObject().value("start").toObject();
        if (!start.isEmpty()) {
            QVERIFY2(start.value("config").toObject().value("roomId").toString() != room, qPrintable(file));
            QVERIFY2(start.value("publisherId").toString() != LocalServerFixture::kSignedInUser, qPrintable(file));
        }
        for (const QJsonValue& inner : step) {
            if (inner.isArray() || inner.isObject()) {
                noVoteStarted(inner, file);
            }
        }
    };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        noVoteStarted(worldJson(QStringLiteral("scenarios/") + name), name);
    }

    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    QStringList heard; // "<vote id>:<type>" of the vote's changes, "ticket:<vote id>" of its tickets, "done"
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (!message) {
            return;
        }
        const QJsonObject fields = message->toJsonObject();
        if (message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast")) {
            heard << QStringLiteral("%1:%2").arg(fields.value("voteId").toString()).arg(fields.value("type").toInt());
        } else if (message->getProtoName().contains(QLatin1String("Vote"))) {
            heard << QStringLiteral("ticket:") + fields.value("voteId").toString();
        } else if (message->getProtoName() == QLatin1String("RoomResult.EnterRoomBroadcast")
            && fields.value("userId").toString() == QLatin1String("done")) {
            heard << QStringLiteral("done");
        }
    });
    // The live's vote scenario, at its own times from its first step on, 200
    // times as fast, and a marker after its last step.
    QJsonArray steps = worldJson(QStringLiteral("scenarios/liveroom-vote.json")).toArray();
    int tickets = 0;
    qint64 ticketCount = 0;
    double first = -1;
    double last = 0;
    for (const QJsonValue& value : qAsConst(steps)) {
        const QJsonObject ticket = value.toObject().value("vote").toObject().value("ticket").toObject();
        tickets += ticket.isEmpty() ? 0 : 1;
        ticketCount += ticket.value("ticketNum").toInt();
        const double at = value.toObject().value("at").toDouble();
        first = first < 0 ? at : qMin(first, at);
        last = qMax(last, at);
    }
    QVERIFY(tickets > 0);
    steps.append(QJsonObject { { "at", last + 1000 }, { "broadcast", "RoomResult.EnterRoomBroadcast" },
        { "message", QJsonObject { { "userId", "done" }, { "roomId", room } } } });
    m_server.server()->setScenarioPace(200);
    const auto restorePace = qScopeGuard([this] { m_server.server()->setScenarioPace(1); });
    const auto play = [&] {
        QTemporaryFile fast(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
        if (!peltra::test::writeFastSteps(steps, 1, fast, true) || !m_server.server()->playScenario(fast.fileName())) {
            return false;
        }
        return QTest::qWaitFor([&heard] { return heard.contains(QLatin1String("done")); }, 20000);
    };
    const auto running = [&room] { return replyFields(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), room); };
    const auto publish = [this, &room, &running] {
        const RRServerResponse created = request(QStringLiteral("RoomCmd.createVoteSubject"),
            *LocalServerFixture::message(QStringLiteral("RoomCmd.createVoteSubject"),
                { { "roomId", room }, { "subjectType", 1 }, { "votingType", 1 },
                    { "title", QStringLiteral("主播的投票") }, { "options", QJsonArray { "甲", "乙", "丙" } } }));
        return created.state == 1 ? running().value("config").toObject().value("voteId").toString() : QString();
    };
    const auto ticketsFor = [tickets](const QString& voteId) {
        QStringList heard;
        for (int i = 0; i < tickets; ++i) {
            heard << QStringLiteral("ticket:") + voteId;
        }
        return heard;
    };

    // No vote runs in the live: the viewers wait for one.
    QVERIFY(play());
    QCOMPARE(heard, QStringList { "done" });
    QVERIFY(running().value("config").toObject().isEmpty());

    // The host publishes a vote later in the live: the viewers vote on it, as
    // far apart as their steps are.
    heard.clear();
    const QString own = publish();
    QVERIFY(!own.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1 + tickets, 10000);
    QCOMPARE(heard, QStringList { own + QStringLiteral(":1") } + ticketsFor(own));
    QCOMPARE(running().value("totalTicket").toVariant().toLongLong(), ticketCount);

    // While it runs, the scenario's viewers give their tickets to it at once.
    heard.clear();
    QVERIFY(play());
    QCOMPARE(heard, ticketsFor(own) << QStringLiteral("done"));
    QCOMPARE(running().value("totalTicket").toVariant().toLongLong(), 2 * ticketCount);

    // The live ends with its vote; the viewers of a live without a vote never
    // vote in the next live.
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), room).state, 1);
    QVERIFY(running().value("config").toObject().isEmpty());
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    heard.clear();
    QVERIFY(play());
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), room).state, 1);
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    const QString next = publish();
    QVERIFY(!next.isEmpty() && next != own);
    heard.clear();
    // (A marker well after the waiting voters would have come.)
    QTemporaryFile marker(QDir::tempPath() + QStringLiteral("/marker-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(
        QJsonArray { QJsonObject { { "at", last - first + 20000 }, { "broadcast", "RoomResult.EnterRoomBroadcast" },
            { "message", QJsonObject { { "userId", "done" }, { "roomId", room } } } } },
        1, marker));
    QVERIFY(m_server.server()->playScenario(marker.fileName()));
    QTRY_VERIFY_WITH_TIMEOUT(heard.contains(QLatin1String("done")), 20000);
    QCOMPARE(heard, QStringList { "done" });
    m_server.server()->stopScenario();
}

// The live's scripted PK invites the host and waits: its fight (the
// acceptance the room hears, the fight record, the heartbeats) comes only
// after the host accepts; a refusal or no answer in time drops it and frees
// the host for a fight of its own.
void TestLocalServer::scenarioFightStartsOnlyWhenTheHostAccepts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("closing"); // what the room hears when no fight comes of it
    QTest::newRow("accepted") << "LiveRoomCmd.agreeInvite" << QStringList();
    QTest::newRow("refused") << "LiveRoomCmd.refuseInvite" << QStringList { "InviteActionBroadcast/0" };
    // Left unanswered, the invitation is closed as unanswered, as the server
    // closes any: the host's answer window does not stay open.
    QTest::newRow("not answered") << QString() << QStringList { "InviteActionBroadcast/0", "InviteActionBroadcast/3" };
}

void TestLocalServer::scenarioFightStartsOnlyWhenTheHostAccepts()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, closing);
    const QString room = QStringLiteral("LP10001");
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    QStringList heard; // "<broadcast>/<type>", the host's own probing invitations left out
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        QString inviter;
        if (message) {
            message->getString(QStringLiteral("inviterId"), inviter, QString());
        }
        if (message && inviter != LocalServerFixture::kSignedInUser
            && (message->getProtoName().contains(QLatin1String("Fight"))
                || message->getProtoName() == QLatin1String("LiveResult.InviteActionBroadcast"))) {
            qint32 type = -1;
            message->getInt32(QStringLiteral("type"), type, -1);
            heard << message->getProtoName().section(QLatin1Char('.'), 1) + QLatin1Char('/') + QString::number(type);
        }
    });
    // The shipped script, twenty times as fast; unanswered, it waits a moment only.
    QJsonObject step = worldJson(QStringLiteral("scenarios/liveroom-pk.json")).toArray().first().toObject();
    QJsonObject script = peltra::test::fasterSteps(step.value("scriptedFight"), 20).toObject();
    QCOMPARE(script.value("anchorId").toString(), LocalServerFixture::kSignedInUser);
    const QString inviterId = script.value("inviterId").toString();
    if (answer.isEmpty()) {
        script.insert("answerWithin", 300);
    }
    step.insert("scriptedFight", script);
    const auto fightRecord
        = [&room] { return roomRequest(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), room).state; };
    const auto hostIsFree = [] {
        RProtoBufMessage invite;
        invite.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.inviteFight"));
        invite.setString(QStringLiteral("inviteeId"), QStringLiteral("10006"));
        if (request(QStringLiteral("LiveRoomCmd.inviteFight"), invite).state != 1) {
            return false;
        }
        RProtoBufMessage cancel;
        cancel.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.cancelInvite"));
        cancel.setString(QStringLiteral("inviteeId"), QStringLiteral("10006"));
        return request(QStringLiteral("LiveRoomCmd.cancelInvite"), cancel).state == 1;
    };

    QVERIFY(m_server.server()->playStep(step));
    QTRY_VERIFY(heard.contains(QStringLiteral("InviteActionBroadcast/0")));
    QCOMPARE(fightRecord(), 3040);
    QVERIFY(!hostIsFree());
    if (!answer.isEmpty()) {
        RProtoBufMessage reply;
        reply.make(QStringLiteral("LiveRoomCmd.proto"), answer);
        reply.setString(QStringLiteral("inviterId"), inviterId);
        QCOMPARE(request(answer, reply).state, 1);
    }
    if (answer == QLatin1String("LiveRoomCmd.agreeInvite")) {
        QTRY_VERIFY(heard.contains(QStringLiteral("InviteActionBroadcast/2")));
        QTRY_VERIFY(heard.contains(QStringLiteral("FightHeartBeatBroadcast/5")));
        QCOMPARE(fightRecord(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(heard.contains(QStringLiteral("FightWinInfoBroadcast/7")), 20000);
        QTRY_VERIFY(hostIsFree());
    } else {
        QTRY_VERIFY(hostIsFree());
        QTRY_COMPARE(heard, closing);
        QCOMPARE(fightRecord(), 3040);
    }
}

// A guard of an anchor is one in the anchor's guard list, in the guard
// memberships of the user's profile and in the membership query. The guard
// medal is the host's guards': they wear it, in the audience list too, and
// nobody else does (the host included).
void TestLocalServer::guardsAreTheSameInEveryList_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("medalMarksGuards");
    QTest::newRow("the host") << "10001"
                              << "LP10001" << true;
    QTest::newRow("another anchor") << "10002"
                                    << "LP10002" << false;
}

void TestLocalServer::guardsAreTheSameInEveryList()
{
    QFETCH(QString, anchorId);
    QFETCH(QString, roomId);
    QFETCH(bool, medalMarksGuards);
    const QString guardMedal = QStringLiteral("4"); // "守护之星" of the medal table
    const auto fields = [](const QString& command, const QJsonObject& values) {
        const RRServerResponse reply = request(command, *LocalServerFixture::message(command, values));
        return reply.state == 1 && reply.message ? reply.message->toJsonObject() : QJsonObject();
    };
    const auto wearsGuardMedal = [&guardMedal](const QJsonObject& user) {
        for (const QJsonValue& medal : user.value(QStringLiteral("medals")).toArray()) {
            if (medal.toObject().value(QStringLiteral("id")).toString() == guardMedal) {
                return true;
            }
        }
        return false;
    };

    // The anchor's guard list.
    QMap<QString, int> guards; // user id -> days bought
    for (const QJsonValue& entry : fields(QStringLiteral("LiveRoomCmd.getFansGroupList"),
             { { "liveUserId", anchorId }, { "start", 1 }, { "end", 100 } })
                                       .value(QStringLiteral("list"))
                                       .toArray()) {
        const QJsonObject member = entry.toObject();
        guards.insert(member.value(QStringLiteral("baseVo")).toObject().value(QStringLiteral("userId")).toString(),
            member.value(QStringLiteral("buyFansMaxDay")).toInt());
    }
    QVERIFY(!guards.isEmpty());
    QVERIFY(!guards.contains(anchorId));

    // Everyone of the guard list and of the room's audience.
    QSet<QString> people(guards.keyBegin(), guards.keyEnd());
    QSet<QString> audience;
    QSet<QString> wearing;
    for (const QJsonValue& entry :
        fields(QStringLiteral("RoomCmd.getOnlineMembers"), { { "roomId", roomId }, { "start", 1 }, { "end", 200 } })
            .value(QStringLiteral("members"))
            .toArray()) {
        const QJsonObject member = entry.toObject();
        const QString memberId = member.value(QStringLiteral("memberId")).toString();
        people.insert(memberId);
        audience.insert(memberId);
        if (wearsGuardMedal(member)) {
            wearing.insert(memberId);
        }
    }
    for (const QString& userId : qAsConst(people)) {
        const QJsonObject profile = fields(QStringLiteral("MyCmd.getUserDetail"), { { "userId", userId } });
        int listed = 0;
        for (const QJsonValue& entry : profile.value(QStringLiteral("fansList")).toArray()) {
            if (entry.toObject().value(QStringLiteral("anchorId")).toString() == anchorId) {
                listed = entry.toObject().value(QStringLiteral("buyFansMaxDay")).toInt();
            }
        }
        const int asked = fields(
            QStringLiteral("LiveRoomCmd.isInFansGroup"), { { "liveUserId", anchorId }, { "targetId", userId } })
                              .value(QStringLiteral("buyFansMaxDay"))
                              .toInt();
        QCOMPARE(QStringLiteral("%1: %2 %3").arg(userId).arg(listed).arg(asked),
            QStringLiteral("%1: %2 %2").arg(userId).arg(guards.value(userId)));
        if (medalMarksGuards) {
            QVERIFY2(wearsGuardMedal(profile) == guards.contains(userId), qPrintable(userId));
        }
    }
    if (medalMarksGuards) {
        // In the room's audience list, exactly its guards wear the medal.
        QStringList guardsInTheRoom;
        for (const QString& userId : qAsConst(audience)) {
            if (guards.contains(userId)) {
                guardsInTheRoom << userId;
            }
        }
        QStringList wearers = wearing.values();
        guardsInTheRoom.sort();
        wearers.sort();
        QVERIFY(!guardsInTheRoom.isEmpty());
        QCOMPARE(wearers, guardsInTheRoom);
    }
}

// The rocket box stands in its anchor's room; the halls and other anchors'
// rooms have none.
void TestLocalServer::rocketBoxStandsInItsOwnRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("boxes");
    QTest::newRow("own live room") << "LP10001" << 1;
    QTest::newRow("an id that is no room") << "20001" << 0;
    QTest::newRow("a channel's hall") << "30001" << 0;
    QTest::newRow("another anchor's room") << "LP10002" << 0;
}

void TestLocalServer::rocketBoxStandsInItsOwnRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, boxes);
    const QJsonObject box = replyFields(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"), roomId);
    QCOMPARE(box.value("boxNum").toInt(), boxes);
    QCOMPARE(box.value("boxId").toString().isEmpty(), boxes == 0);
    QVERIFY(!box.contains(QStringLiteral("anchorId")));
}

// Every step of the live-room scenarios the client ships is one the server
// plays; the room plays the main file and every "liveroom-*.json" beside it.
void TestLocalServer::shippedLiveScenarioHasOnlyKnownSteps()
{
    const QStringList files = QDir(QStringLiteral(":/world/scenarios"))
                                  .entryList({ QStringLiteral("liveroom*.json") }, QDir::Files, QDir::Name);
    QVERIFY(files.contains(QStringLiteral("liveroom.json")));
    int total = 0;
    for (const QString& name : files) {
        QFile file(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray stepList = QJsonDocument::fromJson(file.readAll()).array();
        const int steps = stepList.size();
        QVERIFY2(steps > 0, qPrintable(name));
        // Chat lines go to the IM group the demo anchor's live room joins,
        // each naming its IM sender as its author (the client drops others);
        // the steps a repeat plays each round are held to it too.
        const QJsonArray played = RLocalServer::unrolledScenario(stepList, std::numeric_limits<qint64>::max(), 1);
        QVERIFY2(played.size() >= steps, qPrintable(name));
        for (const QJsonValue& step : played) {
            // The demo anchor's own live has no mic order: a carousel action
            // there (someone else on air, joining or leaving the order, a
            // doubled time) turns it into a channel live for the client.
            const QJsonObject action = step.toObject().value(QStringLiteral("message")).toObject();
            if (step.toObject().value(QStringLiteral("broadcast")).toString()
                    == QLatin1String("RoomResult.RoomActionBroadcast")
                && action.value(QStringLiteral("roomId")).toString() == QLatin1String("LP10001")) {
                const int actType = action.value(QStringLiteral("actType")).toInt();
                QVERIFY2(actType < 19 || actType > 23, qPrintable(name));
            }
            const QJsonObject im = step.toObject().value(QStringLiteral("im")).toObject();
            if (!im.contains(QStringLiteral("group"))) {
                continue;
            }
            QCOMPARE(im.value(QStringLiteral("group")).toString(), QStringLiteral("LP10001"));
            for (const QJsonValue& item : im.value(QStringLiteral("items")).toArray()) {
                const QString payload = item.toObject()
                                            .value(QStringLiteral("custom"))
                                            .toObject()
                                            .value(QStringLiteral("payload"))
                                            .toString();
                QCOMPARE(QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("userId")),
                    im.value(QStringLiteral("from")));
            }
        }
        total += steps;
        peltra::test::LogCapture log;
        log.start();
        QVERIFY(m_server.server()->playScenario(name));
        m_server.server()->stopScenario();
        QVERIFY2(log.lines().filter(QStringLiteral("scenario step skipped")).isEmpty(), qPrintable(name));
        QCOMPARE(log.lines().filter(QStringLiteral("with %1 steps").arg(steps)).size(), 1);
    }

    peltra::test::LogCapture log;
    log.start();
    m_server.server()->setLiveScenario(QStringLiteral("liveroom.json"));
    m_server.server()->playLiveScenarios();
    m_server.server()->stopScenario();
    m_server.server()->setLiveScenario(QString());
    QCOMPARE(log.lines().filter(QStringLiteral("playing scenario")).size(), files.size());
    int played = 0;
    for (const QString& line : log.lines().filter(QStringLiteral("playing scenario"))) {
        played += line.section(QStringLiteral("with "), 1).section(QLatin1Char(' '), 0, 0).toInt();
    }
    QCOMPARE(played, total);
}

namespace {

// Who says what in a chat step of a room.
QPair<QString, QString> speakerAndLine(const QJsonObject& step)
{
    const QJsonObject custom
        = step.value("im").toObject().value("items").toArray().first().toObject().value("custom").toObject();
    const QJsonObject line = QJsonDocument::fromJson(custom.value("payload").toString().toUtf8()).object();
    return { line.value("userName").toString(), line.value("text").toString() };
}

} // namespace

// The room's chat does not say the same things every round: its first round
// is as written, and later rounds keep the round's times and speakers while
// each speaker goes on to lines she has not said yet; nobody says a line
// twice in an hour of a live, and a line said once a live (a greeting, a
// good-bye) comes in the first round only.
void TestLocalServer::roomChatSaysNewThingsEveryRound()
{
    QFile file(QStringLiteral(":/world/scenarios/liveroom-life.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray scenario = QJsonDocument::fromJson(file.readAll()).array();
    QJsonObject repeat;
    for (const QJsonValue& value : scenario) {
        if (value.toObject().value("repeat").toObject().value("every").toInt() == 300000) {
            repeat = value.toObject().value("repeat").toObject();
        }
    }
    QVERIFY(!repeat.isEmpty());
    const QJsonArray written = repeat.value("steps").toArray();
    QSet<QString> once;
    QSet<qint64> chatTimes;
    int chatSteps = 0;
    for (const QJsonValue& value : written) {
        const QJsonObject im = value.toObject().value("im").toObject();
        if (im.contains("group")) {
            ++chatSteps;
            chatTimes.insert(qint64(value.toObject().value("at").toDouble()));
            if (im.value("once").toBool()) {
                once.insert(speakerAndLine(value.toObject()).second);
            }
        }
    }
    QVERIFY(once.contains(QStringLiteral("来了来了，刚下班")));

    // The first round says what is written, when it is written.
    const QJsonArray first = RLocalServer::repeatRound(repeat, 0);
    QCOMPARE(first.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i).toObject().contains("im")) {
            QCOMPARE(speakerAndLine(first.at(i).toObject()), speakerAndLine(written.at(i).toObject()));
        }
        QCOMPARE(first.at(i).toObject().value("at"), written.at(i).toObject().value("at"));
        QVERIFY(!first.at(i).toObject().value("im").toObject().contains("once"));
    }

    QHash<QString, QSet<QString>> said; // speaker -> lines
    QSet<QString> roundOne;
    constexpr int kRounds = 12; // an hour
    for (int round = 0; round < kRounds; ++round) {
        QSet<QString> thisRound;
        int lines = 0;
        for (const QJsonValue& value : RLocalServer::repeatRound(repeat, round)) {
            const QJsonObject step = value.toObject();
            if (!step.value("im").toObject().contains("group")) {
                continue;
            }
            ++lines;
            QVERIFY(chatTimes.contains(qint64(step.value("at").toDouble())));
            const auto who = speakerAndLine(step);
            QVERIFY2(!who.second.isEmpty(), qPrintable(who.first));
            // What the chat shows is what the line says.
            const QJsonObject custom
                = step.value("im").toObject().value("items").toArray().first().toObject().value("custom").toObject();
            QCOMPARE(custom.value("displayText").toString(), who.second);
            QVERIFY2(round == 0 || !once.contains(who.second), qPrintable(who.second));
            QVERIFY2(!said[who.first].contains(who.second),
                qPrintable(QStringLiteral("round %1: %2 says again %3").arg(round).arg(who.first, who.second)));
            said[who.first].insert(who.second);
            thisRound.insert(who.second);
        }
        QCOMPARE(lines, chatSteps);
        if (round == 1) {
            roundOne = thisRound;
        } else if (round > 1) {
            // And the room as a whole does not say one round again.
            QVERIFY(thisRound != roundOne);
        }
    }
}

// The live's scenarios together, their repeats played as the server plays
// them, keep a room of a long live alive as a real room is: viewers speak,
// send gifts and come in every few seconds from the live's start to its end.
// The steps that open a window or an effect over the room come none in the
// first minute, at most two belonging together (a rain's page and its award)
// within 20 s, two minutes or more between one such event and the next, and
// one every few minutes for as long as the live lasts.
void TestLocalServer::shippedLiveScenarioPacesItsPopups()
{
    static const QSet<QString> popups { QStringLiteral("ActivityResult.ActivityEndResultList"),
        QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast"),
        QStringLiteral("ActivityRainResult.RainStartBroadcast"),
        QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
        QStringLiteral("ActivityRainResult.RainAwardBroadcast"),
        QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice"),
        QStringLiteral("RedPacketResult.RedPacketNotice"), QStringLiteral("ActivityResult.DragonResultBroadcast"),
        QStringLiteral("ActivityResult.DragonRankTopOneBroadcast"), QStringLiteral("UserResult.StarLevelUpBroadcast"),
        QStringLiteral("UserItemsResult.SouvenirCardInfo"), QStringLiteral("HeartbeatSignalResult.HeartbeatSignalInfo"),
        QStringLiteral("BroadcastResult.CertificateDynamicBroadCast"),
        QStringLiteral("NobleResult.NobleBroadcastResult"), QStringLiteral("BroadcastResult.CenturyWeddingBroadCast"),
        QStringLiteral("BroadcastResult.FirstRechargeBroadcast") };
    // Step kinds of their own that open windows: a PK invitation, a vote's
    // start and its result; and a viewer who comes in by car.
    const auto isPopup = [](const QJsonObject& step) {
        const QString name = step.value(QStringLiteral("broadcast")).toString();
        if (name == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            return step.value(QStringLiteral("message")).toObject().contains(QStringLiteral("carId"));
        }
        if (step.contains(QStringLiteral("broadcast"))) {
            return popups.contains(name);
        }
        const QJsonObject vote = step.value(QStringLiteral("vote")).toObject();
        return step.contains(QStringLiteral("scriptedFight")) || vote.contains(QStringLiteral("start"))
            || vote.contains(QStringLiteral("end"));
    };
    // What keeps the room alive.
    enum Life { Speaks, Gives, ComesIn };
    const auto lifeOf = [](const QJsonObject& step) {
        if (step.value(QStringLiteral("im")).toObject().value(QStringLiteral("group")).toString()
            == QLatin1String("LP10001")) {
            return int(Speaks);
        }
        if (step.value(QStringLiteral("roomGift")).toObject().value(QStringLiteral("roomId")).toString()
            == QLatin1String("LP10001")) {
            return int(Gives);
        }
        if (step.value(QStringLiteral("broadcast")).toString() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            return int(ComesIn);
        }
        return -1;
    };
    // Longer than the 45 minutes of a long live, so the repeats' later
    // rounds are held to the same pace.
    constexpr qint64 kLive = 90 * 60 * 1000;
    QMap<qint64, QString> times; // ms -> what comes then
    QMap<int, QList<qint64>> life; // kind -> when
    const QStringList files = QDir(QStringLiteral(":/world/scenarios"))
                                  .entryList({ QStringLiteral("liveroom*.json") }, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray steps = RLocalServer::unrolledScenario(QJsonDocument::fromJson(file.readAll()).array(), kLive);
        for (const QJsonValue& value : steps) {
            const QJsonObject step = value.toObject();
            const qint64 at = qint64(step.value(QStringLiteral("at")).toDouble());
            if (isPopup(step)) {
                QVERIFY2(!times.contains(at), qPrintable(name));
                times.insert(
                    at, QStringLiteral("%1 %2 at %3 s").arg(name, step.value("broadcast").toString()).arg(at / 1000));
            }
            if (lifeOf(step) >= 0) {
                life[lifeOf(step)].append(at);
            }
        }
    }
    QVERIFY(times.size() >= 10);
    QVERIFY2(times.firstKey() >= 60000, qPrintable(times.first()));
    qint64 eventStart = -1;
    qint64 previous = -1;
    int inEvent = 0;
    for (auto it = times.constBegin(); it != times.constEnd(); ++it) {
        if (previous >= 0 && it.key() - previous <= 20000) {
            ++inEvent;
            QVERIFY2(inEvent <= 2, qPrintable(it.value()));
        } else {
            QVERIFY2(eventStart < 0 || it.key() - previous >= 120000, qPrintable(it.value()));
            // Every few minutes, to the live's end.
            QVERIFY2(eventStart < 0 || it.key() - eventStart <= 5 * 60 * 1000, qPrintable(it.value()));
            eventStart = it.key();
            inEvent = 1;
        }
        previous = it.key();
    }
    QVERIFY2(kLive - times.lastKey() <= 5 * 60 * 1000, qPrintable(times.last()));

    // Every few seconds, from the live's first half minute to its end.
    for (const int kind : { int(Speaks), int(Gives), int(ComesIn) }) {
        QList<qint64> when = life.value(kind);
        std::sort(when.begin(), when.end());
        QVERIFY2(!when.isEmpty() && when.first() <= 30000, qPrintable(QString::number(kind)));
        QVERIFY2(kLive - when.last() <= 20000, qPrintable(QString::number(kind)));
        for (int i = 1; i < when.size(); ++i) {
            QVERIFY2(when.at(i) - when.at(i - 1) <= 20000,
                qPrintable(QStringLiteral("kind %1: nothing from %2 s to %3 s")
                               .arg(kind)
                               .arg(when.at(i - 1) / 1000)
                               .arg(when.at(i) / 1000)));
        }
    }
}

// A live starts with nobody on the host's mic, so the host's picture stands
// alone: the mic list the world answers once the live is open holds no guest
// on the mic nor one accepted before the live (only requests the host may
// answer), and no step the world plays (from the client's start or the
// live's) puts anyone into the host's RTC channel. A guest's video comes there
// only over the mic road (applies, is accepted, confirms), and a fight's
// opponent only with the fight.
void TestLocalServer::liveStartsWithoutAGuest()
{
    const QString room = QStringLiteral("LP10001");
    RProtoBufMessage open;
    open.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.openLiveRoom"));
    open.setString(QStringLiteral("name"), QStringLiteral("今晚唱歌"));
    QCOMPARE(request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open).state, 1);
    const QJsonObject mics = replyFields(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), room);
    QVERIFY(mics.contains(QStringLiteral("list")));
    for (const QJsonValue& row : mics.value(QStringLiteral("list")).toArray()) {
        const int status = row.toObject().value(QStringLiteral("status")).toInt();
        QVERIFY2(status != 2 && status != 4, qPrintable(row.toObject().value(QStringLiteral("userId")).toString()));
    }
    m_server.server()->stopLiveScenarios();

    const QString channel = QString::number(RLiveMgr::toSdkRoomNumber(room));
    QStringList files = QDir(QStringLiteral(":/world/scenarios"))
                            .entryList({ QStringLiteral("liveroom*.json") }, QDir::Files, QDir::Name);
    files << QStringLiteral("demo.json");
    for (const QString& name : qAsConst(files)) {
        QFile file(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QJsonArray steps = RLocalServer::unrolledScenario(
            QJsonDocument::fromJson(file.readAll()).array(), std::numeric_limits<qint64>::max(), 1);
        for (const QJsonValue& step : steps) {
            const QJsonObject rtc = step.toObject().value(QStringLiteral("rtc")).toObject();
            QVERIFY2(
                !rtc.contains(QStringLiteral("join")) || rtc.value(QStringLiteral("channel")).toString() != channel,
                qPrintable(QStringLiteral("%1 at %2 ms")
                               .arg(name)
                               .arg(step.toObject().value(QStringLiteral("at")).toDouble())));
        }
    }
}

// A repeat plays its steps as a round, again every round's time with the
// contents of each kind of step turned by one, until the scenario stops or
// its rounds are done; a round too short to play is refused.
void TestLocalServer::scenarioRepeatsItsRounds()
{
    const QByteArray scenario = R"([
        {"at": 0, "repeat": {"every": 20000, "steps": [
            {"at": 0, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "1"}},
            {"at": 2000, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "2"}},
            {"at": 4000, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "3"}},
            {"at": 6000, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "9"}}]}},
        {"at": 1000, "repeat": {"every": 20000, "rounds": 2, "steps": [
            {"at": 0, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "8"}}]}},
        {"at": 0, "repeat": {"every": 5, "steps": [
            {"at": 0, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"userId": "7"}}]}}
    ])";
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(scenario);
    file.close();
    RProtoKeyMgr* keys = RProtoKeyMgr::getInstance();
    QStringList entered;
    QStringList left;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&](int id, RProtoMsgPtr message) {
        QString userId;
        message->getString(QStringLiteral("userId"), userId);
        if (id == keys->id(QStringLiteral("RoomResult.EnterRoomBroadcast"))) {
            entered << userId;
        } else if (id == keys->id(QStringLiteral("RoomResult.LeaveRoomBroadcast"))) {
            left << userId;
        }
    });
    m_server.server()->setScenarioPace(100); // a round every 200 ms
    peltra::test::LogCapture log;
    log.start();
    QVERIFY(m_server.server()->playScenario(file.fileName()));
    QCOMPARE(log.lines().filter(QStringLiteral("scenario step skipped")).size(), 1);
    QTRY_VERIFY(entered.size() >= 12);
    m_server.server()->stopScenario();
    // Each round says its three entries in another order.
    QCOMPARE(entered.mid(0, 12), QStringList({ "1", "2", "3", "2", "3", "1", "3", "1", "2", "1", "2", "3" }));
    QVERIFY(!left.contains(QStringLiteral("7")));

    // Nothing comes after the stop: a marker played later than the next
    // round's time arrives alone.
    const int heard = entered.size();
    QTemporaryFile marker(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(marker.open());
    marker.write(R"([{"at": 60000, "broadcast": "RoomResult.EnterRoomBroadcast", "message": {"userId": "marker"}}])");
    marker.close();
    QVERIFY(m_server.server()->playScenario(marker.fileName()));
    QTRY_VERIFY(entered.contains(QStringLiteral("marker")));
    QCOMPARE(entered.size(), heard + 1);
    QCOMPARE(left.count(QStringLiteral("8")), 2);
    m_server.server()->stopScenario();

    // Laid out ahead, the repeats give the same steps at the times the
    // server plays them (written times: the pace is the server's).
    QStringList laidOut;
    for (const QJsonValue& step : RLocalServer::unrolledScenario(QJsonDocument::fromJson(scenario).array(), 45000)) {
        laidOut << QStringLiteral("%1 %2")
                       .arg(step.toObject().value("at").toDouble())
                       .arg(step.toObject().value("message").toObject().value("userId").toString());
    }
    laidOut.sort();
    QStringList expected { "0 1", "2000 2", "4000 3", "6000 9", "20000 2", "22000 3", "24000 1", "26000 9", "40000 3",
        "42000 1", "44000 2", "1000 8", "21000 8" };
    expected.sort();
    QCOMPARE(laidOut, expected);
    // At most the rounds asked for.
    QCOMPARE(RLocalServer::unrolledScenario(QJsonDocument::fromJson(scenario).array(), 45000, 1).size(), 5);
}

// The demo world tells one story: a gift in a red packet is worth what the
// gift table says it costs, and a share of a sent packet too; a packet's
// result says it was all taken only when it was, and its grabs were while it
// was open; the scenarios tell times by the server's clock; the noble's end is one date
// wherever it shows, and it and the guard's end lie ahead of the day the
// server runs on; the live helper's figures pushed to the home page are those
// its list holds.
void TestLocalServer::worldAgreesWithItself()
{
    const auto worldFile = [](const QString& path) {
        QFile file(QStringLiteral(":/world/") + path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    };
    QHash<QString, int> prices;
    for (const QJsonValue& row : worldFile(QStringLiteral("dataTable/GiftList.json")).value("rows").toArray()) {
        prices.insert(row.toObject().value("giftId").toString(), row.toObject().value("price").toInt());
    }
    QVERIFY(prices.contains(QStringLiteral("A101G01")));
    for (const QJsonValue& packet : worldFile(QStringLiteral("redpacket.json")).value("packets").toArray()) {
        for (const QJsonValue& value : packet.toObject().value("awards").toArray()) {
            const QJsonObject award = value.toObject();
            if (award.value("giftType").toInt() == 4) { // a gift
                QVERIFY2(
                    prices.contains(award.value("giftId").toString()), qPrintable(award.value("giftId").toString()));
                QCOMPARE(award.value("value").toInt(), prices.value(award.value("giftId").toString()));
            }
        }
    }

    // A red packet of the world announced in a live's scenario: its result
    // counts the packet's shares and their worth, and says all were taken
    // only when they were.
    QHash<QString, QJsonArray> awardsOf;
    for (const QJsonValue& packet : worldFile(QStringLiteral("redpacket.json")).value("packets").toArray()) {
        awardsOf.insert(packet.toObject().value("id").toString(), packet.toObject().value("awards").toArray());
    }
    int results = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "liveroom*.json" }, QDir::Files)) {
        QFile file(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString packetId;
        qint64 openedAt = 0;
        qint64 closesAt = 0;
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject message = value.toObject().value("message").toObject();
            const QString broadcast = value.toObject().value("broadcast").toString();
            const qint64 at = value.toObject().value("at").toVariant().toLongLong();
            if (broadcast == QLatin1String("RedPacketResult.RoomRedPacketInfo")) {
                packetId = message.value("redPacketId").toString();
                openedAt = at;
                closesAt = at + message.value("endTime").toInt() * 1000;
            } else if (broadcast == QLatin1String("RedPacketResult.RedPacketNotice") && awardsOf.contains(packetId)) {
                ++results;
                // Each grab was while the packet was open, at a time of the
                // live the world fills in ("${TIME-N}", N seconds before the
                // result); all taken says in how many minutes (rounded up).
                qint64 lastGrab = openedAt;
                for (const QJsonValue& grab : message.value("userList").toArray()) {
                    const QString time = grab.toObject().value("createTime").toString();
                    QVERIFY2(time.startsWith(QLatin1String("${TIME-")) && time.endsWith(QLatin1Char('}')),
                        qPrintable(name + QStringLiteral(": ") + time));
                    const qint64 grabbedAt = at - time.mid(7, time.size() - 8).toLongLong() * 1000;
                    QVERIFY2(
                        grabbedAt >= openedAt && grabbedAt <= closesAt, qPrintable(name + QStringLiteral(": ") + time));
                    lastGrab = qMax(lastGrab, grabbedAt);
                }
                if (message.value("type").toInt() == 1) {
                    QCOMPARE(
                        message.value("time").toInt(), int(qMax<qint64>(1, (lastGrab - openedAt + 59999) / 60000)));
                }
                const QJsonArray awards = awardsOf.value(packetId);
                int worth = 0;
                for (const QJsonValue& award : awards) {
                    worth += award.toObject().value("value").toInt();
                }
                QCOMPARE(message.value("totalNum").toInt(), awards.size());
                QCOMPARE(message.value("totalValue").toInt(), worth);
                QCOMPARE(message.value("type").toInt() == 1, message.value("num").toInt() == awards.size());
            }
        }
    }
    QVERIFY(results > 0);

    // The scenarios tell the times of what they say by the server's clock
    // (its marks), never by a date, a time of day or an instant written in.
    const QRegularExpression fixedClock(QStringLiteral("^(\\d{4}[.-]\\d{2}[.-]\\d{2}.*|\\d{2}:\\d{2}(:\\d{2})?)$"));
    std::function<void(const QJsonValue&, const QString&)> noFixedClock
        = [&](const QJsonValue& value, const QString& where) {
              if (value.isObject()) {
                  const QJsonObject object = value.toObject();
                  for (auto it = object.begin(); it != object.end(); ++it) {
                      noFixedClock(it.value(), where + QLatin1Char('.') + it.key());
                  }
              } else if (value.isArray()) {
                  for (const QJsonValue& item : value.toArray()) {
                      noFixedClock(item, where);
                  }
              } else if (value.isString()) {
                  QVERIFY2(!fixedClock.match(value.toString()).hasMatch(),
                      qPrintable(where + QStringLiteral(": ") + value.toString()));
              } else if (value.isDouble()) {
                  QVERIFY2(value.toDouble() < 1e12,
                      qPrintable(where + QStringLiteral(": ") + QString::number(value.toDouble(), 'f', 0)));
              }
          };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        QFile file(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        noFixedClock(QJsonDocument::fromJson(file.readAll()).array(), name);
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    // A packet sent of the world's options: its share is a number of gifts
    // worth their price; one share of ten taken is not "all taken".
    QList<QJsonObject> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName().startsWith(QLatin1String("RedPacketResult."))) {
            heard << message->toJsonObject();
        }
    });
    RProtoBufMessage send;
    send.make(QStringLiteral("RedPacketCmd.proto"), QStringLiteral("RedPacketCmd.sendRedPacket"));
    send.setString(QStringLiteral("id"), QStringLiteral("b1")); // 100 diamonds in 10 shares
    send.setInt32(QStringLiteral("after"), 1);
    QCOMPARE(request(QStringLiteral("RedPacketCmd.sendRedPacket"), send).state, 1);
    QTRY_COMPARE(heard.size(), 1);
    RProtoBufMessage open;
    open.make(QStringLiteral("RedPacketCmd.proto"), QStringLiteral("RedPacketCmd.openRedPacket"));
    open.setString(QStringLiteral("redPacketId"), heard.first().value("redPacketId").toString());
    const RRServerResponse grabbed = request(QStringLiteral("RedPacketCmd.openRedPacket"), open);
    QCOMPARE(grabbed.state, 1);
    const QJsonObject share = grabbed.message->toJsonObject();
    const QString giftName = share.value("giftName").toString();
    QVERIFY2(giftName.startsWith(QStringLiteral("玫瑰x")), qPrintable(giftName));
    const int gifts = giftName.section(QLatin1Char('x'), -1).toInt();
    QCOMPARE(gifts, 10);
    QCOMPARE(share.value("value").toInt(), gifts * prices.value(share.value("giftId").toString()));
    // The notice, then the room's box told that no packet is left.
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 2, 15000);
    const QJsonObject notice = heard.at(1);
    QCOMPARE(notice.value("type").toInt(), 2);
    QCOMPARE(notice.value("totalNum").toInt(), 10);
    QCOMPARE(notice.value("num").toInt(), 1);
    QCOMPARE(notice.value("value").toInt(), 10);

    // The noble's end: one date in every notice of it and in its record,
    // ahead of today.
    const QDate today = QDate::currentDate();
    RProtoBufMessage noble;
    noble.make(QStringLiteral("NobleCmd.proto"), QStringLiteral("NobleCmd.getNobleInfo"));
    noble.setString(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    const RRServerResponse nobleInfo = request(QStringLiteral("NobleCmd.getNobleInfo"), noble);
    QCOMPARE(nobleInfo.state, 1);
    qint64 nobleOver = 0;
    nobleInfo.message->getInt64(QStringLiteral("overTime"), nobleOver);
    const QDate nobleEnd = QDateTime::fromMSecsSinceEpoch(nobleOver).date();
    QVERIFY2(nobleEnd > today, qPrintable(nobleEnd.toString(Qt::ISODate)));
    RProtoBufMessage notices;
    notices.make(QStringLiteral("MessageCmd.proto"), QStringLiteral("MessageCmd.getMsgList"));
    notices.setInt32(QStringLiteral("tabType"), 17);
    notices.setInt32(QStringLiteral("msgNum"), 20);
    const QJsonArray nobleNotices = listOf(QStringLiteral("MessageCmd.getMsgList"), notices);
    QVERIFY(nobleNotices.size() >= 2);
    QSet<QString> dates;
    for (const QJsonValue& row : nobleNotices) {
        for (const QJsonValue& param : row.toObject().value("msgParams").toArray()) {
            if (QDate::fromString(param.toString(), Qt::ISODate).isValid()) {
                dates << param.toString();
            }
        }
    }
    QCOMPARE(dates, QSet<QString> { nobleEnd.toString(Qt::ISODate) });

    // A room's data: the own room's live runs, with a talent show's time
    // left; a channel's hall nobody is on air in has no live time, so no
    // talent show counts down there for an anchor without a name.
    const auto liveRoomData = [](const QString& roomId) {
        RProtoBufMessage data;
        data.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveRoomData"));
        data.setString(QStringLiteral("roomId"), roomId);
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getLiveRoomData"), data);
        return reply.state == 1 && reply.message ? reply.message->toJsonObject() : QJsonObject();
    };
    const QJsonObject ownRoom = liveRoomData(QStringLiteral("LP10001"));
    QCOMPARE(ownRoom.value("liveUserId").toString(), LocalServerFixture::kSignedInUser);
    QVERIFY(ownRoom.value("liveTime").toInt() > 0);
    QVERIFY(ownRoom.value("anchorLiveTime").toInt() - ownRoom.value("liveTime").toInt()
        < ownRoom.value("talentTime").toInt());
    for (const QString& hall : { QStringLiteral("30001"), QStringLiteral("30003") }) {
        const QJsonObject data = liveRoomData(hall);
        QVERIFY2(data.value("liveUserId").toString().isEmpty(), qPrintable(hall));
        QCOMPARE(data.value("liveTime").toInt(), 0);
    }

    // What the home page is told of a notice is what the notice's list says.
    const QJsonObject social = worldFile(QStringLiteral("social.json"));
    int pushedNotices = 0;
    for (const QJsonValue& value : social.value("homePushes").toArray()) {
        const QJsonObject fields = value.toObject().value("fields").toObject();
        if (value.toObject().value("name").toString() != QLatin1String("MessageResult.NewMessageBroadcast")) {
            continue;
        }
        ++pushedNotices;
        QJsonArray listed;
        for (const QJsonValue& tab : social.value("messages").toObject()) {
            for (const QJsonValue& row : tab.toArray()) {
                if (listed.isEmpty() && row.toObject().value("msgId") == fields.value("msgId")) {
                    listed = row.toObject().value("msgParams").toArray();
                }
            }
        }
        QCOMPARE(fields.value("msgParams").toArray(), listed);
    }
    QVERIFY(pushedNotices > 0);
}

// The world's own people type plain text: no chat line of a room's history
// or of a scenario carries markup (a view shows it as typed, tags and all).
void TestLocalServer::worldsChatLinesArePlainText()
{
    const QRegularExpression markup(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^<>]*>"));
    QStringList files { QStringLiteral(":/world/reception.json") };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        files << QStringLiteral(":/world/scenarios/") + name;
    }
    QStringList tagged;
    int lines = 0;
    std::function<void(const QJsonValue&, const QString&)> walk = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                walk(item, where);
            }
            return;
        }
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("desc") && it.value().isString()) {
                ++lines;
                if (markup.match(it.value().toString()).hasMatch()) {
                    tagged << where + QStringLiteral(": ") + it.value().toString();
                }
            } else {
                walk(it.value(), where);
            }
        }
    };
    for (const QString& path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        walk(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), path);
    }
    QVERIFY(lines > 10);
    QVERIFY2(tagged.isEmpty(), qPrintable(tagged.join(QLatin1Char('\n'))));
}

// A gift's banner reads "全服广播：" sender, sender phrase, receiver, receiver
// phrase: the phrases of a gift with a banner name what was given.
void TestLocalServer::giftBannersNameTheirGift()
{
    QFile file(QStringLiteral(":/world/dataTable/GiftList.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList nameless;
    int banners = 0;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object().value("rows").toArray()) {
        const QJsonObject row = value.toObject();
        const QString phrases = row.value("senderPhrase").toString() + row.value("receiverPhrase").toString();
        if (row.value("bgImage").toString().isEmpty() && phrases.isEmpty()) {
            continue;
        }
        ++banners;
        if (!phrases.contains(row.value("giftName").toString())) {
            nameless << row.value("giftId").toString() + QStringLiteral(": ") + phrases;
        }
    }
    QVERIFY(banners >= 13);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
}

// Entering any room of the world shows its anchor's picture: the room's ban
// check answers no ban (a ban comes only from a scenario that starts one).
void TestLocalServer::visitorSeesEveryAnchorsPictureOnEntry()
{
    QFile file(QStringLiteral(":/world/rooms.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rooms = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(rooms.size() > 3);
    for (const QJsonValue& room : rooms) {
        const QString roomId = room.toObject().value("roomId").toString();
        RProtoBufMessage ban;
        fillRequest(ban, QStringLiteral("RoomCmd.getBanStatus"), { { QStringLiteral("roomId"), roomId } });
        const RRServerResponse reply = request(QStringLiteral("RoomCmd.getBanStatus"), ban);
        QCOMPARE(reply.state, 1);
        QVERIFY(reply.message);
        QVERIFY2(reply.message->toJsonObject().value("maskInfos").toArray().isEmpty(), qPrintable(roomId));
    }
}

// Every room the world names is one of its rooms, under one id: a room id
// in any world file, page or scenario step is in the room list, the anchor
// named beside it is the room's anchor, and so is the anchor the client reads
// from an anchor's room id ("LD", "LR" or "LP" and the anchor's user id);
// each anchor has one room, the one its user record names; a room's name is
// the same wherever it is given with its id.
void TestLocalServer::everyRoomTheWorldNamesIsOneOfItsRooms()
{
    const auto worldJson = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    };
    struct Room
    {
        QString anchorId;
        QString name;
    };
    QHash<QString, Room> rooms;
    QHash<QString, QString> roomOfAnchor;
    for (const QJsonValue& value : worldJson(QStringLiteral(":/world/rooms.json")).array()) {
        const QJsonObject room = value.toObject();
        const QString roomId = room.value("roomId").toString();
        const QString anchorId = room.value("anchorId").toString();
        QVERIFY2(!roomId.isEmpty() && !rooms.contains(roomId), qPrintable(roomId));
        rooms.insert(roomId, { anchorId, room.value("roomName").toString() });
        if (!anchorId.isEmpty()) {
            QVERIFY2(!roomOfAnchor.contains(anchorId), qPrintable(anchorId + QStringLiteral(" has two rooms")));
            roomOfAnchor.insert(anchorId, roomId);
        }
    }
    QVERIFY(rooms.size() >= 2);
    QSet<QString> users;
    for (const QJsonValue& value : worldJson(QStringLiteral(":/world/users.json")).array()) {
        const QJsonObject user = value.toObject();
        const QString userId = user.value("userId").toString();
        users << userId;
        QCOMPARE(user.value("roomId").toString(), roomOfAnchor.value(userId));
        // An anchor's room goes by the title the live window gives it.
        if (roomOfAnchor.contains(userId)) {
            QCOMPARE(rooms.value(roomOfAnchor.value(userId)).name,
                user.value("nickName").toString() + QStringLiteral("的直播间"));
        }
    }
    for (auto it = roomOfAnchor.cbegin(); it != roomOfAnchor.cend(); ++it) {
        QVERIFY2(users.contains(it.key()), qPrintable(it.value()));
    }

    QStringList faults;
    const auto named
        = [&](const QString& where, const QString& roomId, const QString& anchorId, const QJsonValue& name) {
              if (roomId.isEmpty() || roomId.contains(QLatin1Char('{'))) {
                  return; // a placeholder the server fills in
              }
              if (!rooms.contains(roomId)) {
                  faults << QStringLiteral("%1: %2 is no room of the world").arg(where, roomId);
                  return;
              }
              const Room room = rooms.value(roomId);
              const bool anchorsRoomId = roomId.startsWith(QLatin1String("LD"))
                  || roomId.startsWith(QLatin1String("LR")) || roomId.startsWith(QLatin1String("LP"));
              if (anchorsRoomId && roomId.mid(2) != room.anchorId) {
                  faults << QStringLiteral("%1: %2 reads as the room of %3").arg(where, roomId, roomId.mid(2));
              }
              if (!anchorId.isEmpty() && anchorId != room.anchorId) {
                  faults << QStringLiteral("%1: %2 with the anchor %3").arg(where, roomId, anchorId);
              }
              if (name.isString() && name.toString() != room.name) {
                  faults << QStringLiteral("%1: %2 named %3").arg(where, roomId, name.toString());
              }
          };
    // Objects whose keys are room ids; "liveLists" holds each room's anchor on air.
    const QSet<QString> byRoom { "rooms", "roomMembers", "liveLists", "votes", "voteHistory", "fights" };
    std::function<void(const QJsonValue&, const QString&)> walk = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                walk(item, where + QStringLiteral("[]"));
            }
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                const QString path = where + QLatin1Char('/') + it.key();
                if (it.key().endsWith(QLatin1String("roomId"), Qt::CaseInsensitive) && it.value().isString()) {
                    named(path, it.value().toString(), object.value("anchorId").toString(),
                        it.key() == QLatin1String("roomId") ? object.value("roomName") : QJsonValue());
                } else if (it.key() == QLatin1String("group") && where.endsWith(QLatin1String("/im"))) {
                    named(path, it.value().toString(), QString(), QJsonValue());
                } else if (it.key() == QLatin1String("showConfigRooms")) {
                    for (const QJsonValue& roomId : it.value().toObject()) {
                        named(path, roomId.toString(), QString(), QJsonValue());
                    }
                } else if (byRoom.contains(it.key()) && it.value().isObject()) {
                    const QJsonObject keyed = it.value().toObject();
                    for (auto room = keyed.begin(); room != keyed.end(); ++room) {
                        named(path, room.key(),
                            it.key() == QLatin1String("liveLists") ? room.value().toString() : QString(), QJsonValue());
                    }
                }
                walk(it.value(), path);
            }
        } else if (value.isString()) {
            const QString text = value.toString();
            // A chat card's text ends "...%<room id>%shareLive_rR"; other cards
            // carry their fields as JSON behind a type mark.
            if (text.endsWith(QLatin1String("%shareLive_rR"))) {
                const QStringList parts = text.split(QLatin1Char('%'));
                named(where, parts.at(parts.size() - 2), QString(), QJsonValue());
            }
            const int brace = text.indexOf(QLatin1Char('{'));
            if (brace > 0) {
                QJsonParseError error;
                const QJsonDocument inner = QJsonDocument::fromJson(text.mid(brace).toUtf8(), &error);
                if (error.error == QJsonParseError::NoError && inner.isObject()) {
                    walk(inner.object(), where + QStringLiteral("/card"));
                }
            }
        }
    };
    int files = 0;
    QDirIterator it(QStringLiteral(":/world"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/dataTable/"))) {
            continue;
        }
        if (path.endsWith(QLatin1String(".json"))) {
            const QJsonDocument document = worldJson(path);
            walk(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), path);
            ++files;
        } else if (path.endsWith(QLatin1String(".html"))) {
            QFile page(path);
            QVERIFY(page.open(QIODevice::ReadOnly));
            static const QRegularExpression kRoomArgument(QStringLiteral("roomId:\\s*'([^']*)'"));
            auto match = kRoomArgument.globalMatch(QString::fromUtf8(page.readAll()));
            while (match.hasNext()) {
                named(path, match.next().captured(1), QString(), QJsonValue());
            }
        }
    }
    QVERIFY(files > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A scenario's steps played one by one (as a test or a handler's own
// timeline plays them) reach the room as the whole scenario would: the
// pictures they name are on this server, none keeps the address placeholder.
void TestLocalServer::stepsPlayedOneByOneNameTheServersPictures()
{
    QFile file(QStringLiteral(":/world/scenarios/liveroom-banners.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("${LOCAL_HTTP}"));
    QStringList heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << QString::fromUtf8(QJsonDocument(message->toJsonObject()).toJson(QJsonDocument::Compact));
        }
    });
    int played = 0;
    for (const QJsonValue& step : QJsonDocument::fromJson(bytes).array()) {
        QVERIFY(m_server.server()->playStep(step.toObject()));
        ++played;
    }
    QVERIFY(played > 0);
    const QString picture = m_server.server()->httpUrl() + QStringLiteral("/app/images/gift/bg/banner_bg.png");
    QTRY_VERIFY(!heard.filter(picture).isEmpty());
    QVERIFY2(heard.filter(QStringLiteral("${LOCAL_HTTP}")).isEmpty(), qPrintable(heard.join('\n')));
    // The picture is there.
    const QByteArray answer = rawHttp(m_server.server()->http().port(),
        "GET /app/images/gift/bg/banner_bg.png HTTP/1.1\r\nConnection: close\r\n\r\n");
    QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
}

// A paid gift sent in a room: the room sees it, the sender learns the new
// balance, and the receiving anchor's live lists it beside the viewers'
// scenario gifts; a new live starts its list empty. The gift panel's
// receivers of an anchor's own room are the anchor and the room's members.
// Field control the anchor gives or takes shows in the member's later
// relation replies in that room only; an unknown job is refused and changes
// nothing.
void TestLocalServer::fieldControlHoldsForTheMembersRelation()
{
    const auto jobOf = [](const QString& roomId) {
        RProtoBufMessage ask;
        ask.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveUserInfo"));
        ask.setString(QStringLiteral("roomId"), roomId);
        ask.setString(QStringLiteral("userId"), QStringLiteral("10003"));
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), ask);
        qint32 job = -1;
        if (reply.state == 1 && reply.message) {
            reply.message->getInt32(QStringLiteral("jobId"), job, 30);
        }
        return job;
    };
    const auto setJob = [](int jobId) {
        RProtoBufMessage set;
        set.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.setRoomMember"));
        set.setString(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        set.setString(QStringLiteral("targetId"), QStringLiteral("10003"));
        set.setInt32(QStringLiteral("jobId"), jobId);
        return request(QStringLiteral("RoomCmd.setRoomMember"), set).state;
    };
    const int before = jobOf(QStringLiteral("LP10001"));
    QVERIFY(before != 401);
    QCOMPARE(setJob(401), 1);
    QCOMPARE(jobOf(QStringLiteral("LP10001")), 401);
    QCOMPARE(jobOf(QStringLiteral("LP10002")), before);
    QCOMPARE(setJob(7), 2);
    QCOMPARE(jobOf(QStringLiteral("LP10001")), 401);
    QCOMPARE(setJob(1000), 1);
    QCOMPARE(jobOf(QStringLiteral("LP10001")), 30);
}

void TestLocalServer::paidGiftReachesTheRoomAndTheLiveList()
{
    QList<QPair<QString, RProtoMsgPtr>> pushes;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&](int, RProtoMsgPtr message) {
        if (message) {
            pushes.append({ message->getProtoName(), message });
        }
    });
    auto pushed = [&pushes](const QString& name) {
        for (const auto& push : pushes) {
            if (push.first == name) {
                return push.second;
            }
        }
        return RProtoMsgPtr();
    };

    RProtoBufMessage enter;
    enter.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.enter"));
    enter.setString(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    request(QStringLiteral("RoomCmd.enter"), enter);
    RProtoBufMessage send;
    send.make(QStringLiteral("BagCmd.proto"), QStringLiteral("BagCmd.sendGiftNew"));
    send.setString(QStringLiteral("userId"), QStringLiteral("10002"));
    send.setString(QStringLiteral("giftId"), QStringLiteral("A103G01")); // 2 diamonds
    send.setInt32(QStringLiteral("giftNum"), 3);
    send.setInt32(QStringLiteral("groupNum"), 2);
    send.setString(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    QCOMPARE(request(QStringLiteral("BagCmd.sendGiftNew"), send).state, 1);

    QTRY_VERIFY(pushed(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast")));
    const RProtoMsgPtr line = pushed(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"));
    QString roomId;
    QString giftId;
    QString fromNickName;
    qint32 giftNum = 0;
    qint32 groupNum = 0;
    qint32 type = -1;
    line->getString(QStringLiteral("roomId"), roomId);
    line->getString(QStringLiteral("giftId"), giftId);
    line->getString(QStringLiteral("fromNickName"), fromNickName);
    line->getInt32(QStringLiteral("giftNum"), giftNum);
    line->getInt32(QStringLiteral("groupNum"), groupNum);
    line->getInt32(QStringLiteral("type"), type);
    QCOMPARE(roomId, QStringLiteral("LP10002"));
    QCOMPARE(giftId, QStringLiteral("A103G01"));
    QCOMPARE(giftNum, 3);
    QCOMPARE(groupNum, 2);
    QCOMPARE(type, 1);
    // Names travel percent-encoded, as the client reads them.
    QCOMPARE(QUrl::fromPercentEncoding(fromNickName.toLatin1()), QStringLiteral("夏天的风"));
    const QVector<RProtoMsgPtr> to = line->getMutableRepeatedPtrField(QStringLiteral("receiverInfos"));
    QCOMPARE(to.size(), 1);
    QString toUserId;
    to.first()->getString(QStringLiteral("toUserId"), toUserId);
    QCOMPARE(toUserId, QStringLiteral("10002"));

    QTRY_VERIFY(pushed(QStringLiteral("UserResult.UpdateAttributes")));
    QVector<qint32> ids;
    QVector<qint64> values;
    pushed(QStringLiteral("UserResult.UpdateAttributes"))->getRepeatedInt32(QStringLiteral("attrIds"), ids);
    pushed(QStringLiteral("UserResult.UpdateAttributes"))->getRepeatedInt64(QStringLiteral("attrValues"), values);
    QCOMPARE(ids, QVector<qint32> { 108 });
    QCOMPARE(values, QVector<qint64> { 36000 - 2 * 6 });

    QJsonArray received = httpJson(QStringLiteral("/h5/gift/received?roomId=LP10002"))
                              .object()
                              .value(QStringLiteral("gifts"))
                              .toArray();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().toObject().value(QStringLiteral("giftId")).toString(), QStringLiteral("A103G01"));
    QCOMPARE(received.first().toObject().value(QStringLiteral("count")).toInt(), 6);
    QCOMPARE(received.first().toObject().value(QStringLiteral("diamonds")).toInt(), 12);
    // Looked at by a visitor of the room, its list holds what the room's
    // history shows was given in the running live too: the list and the
    // history a visitor reads agree (once, however often she looks).
    for (int look = 0; look < 2; ++look) {
        const QJsonArray seen
            = httpJson(QStringLiteral("/h5/gift/received?roomId=LP10002&userId=") + LocalServerFixture::kSignedInUser)
                  .object()
                  .value(QStringLiteral("gifts"))
                  .toArray();
        QMap<QString, int> counts;
        for (const QJsonValue& gift : seen) {
            counts.insert(gift.toObject().value(QStringLiteral("giftId")).toString(),
                gift.toObject().value(QStringLiteral("count")).toInt());
        }
        const QMap<QString, int> expected { { QStringLiteral("A103G01"), 6 }, { QStringLiteral("A101G01"), 10 },
            { QStringLiteral("A100G01"), 99 } };
        QCOMPARE(counts, expected);
    }

    // The viewers' gifts of a live scenario count for the anchor of the room.
    QVERIFY(m_server.server()->playStep(QJsonObject { { QStringLiteral("roomGift"),
        QJsonObject { { QStringLiteral("roomId"), QStringLiteral("LP10001") }, { QStringLiteral("type"), 1 },
            { QStringLiteral("fromUserId"), QStringLiteral("10003") },
            { QStringLiteral("giftId"), QStringLiteral("A101G01") }, { QStringLiteral("giftNum"), 10 },
            { QStringLiteral("groupNum"), 1 },
            { QStringLiteral("receiverInfos"),
                QJsonArray { QJsonObject { { QStringLiteral("toUserId"), QStringLiteral("10001") } } } } } } }));
    received = httpJson(QStringLiteral("/h5/gift/received?roomId=LP10001"))
                   .object()
                   .value(QStringLiteral("gifts"))
                   .toArray();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().toObject().value(QStringLiteral("count")).toInt(), 10);
    QCOMPARE(received.first().toObject().value(QStringLiteral("giftName")).toString(), QStringLiteral("玫瑰"));
    // The live's totals, shown when it ends, are what it received; nobody
    // followed during it (the anchor's own follow does not count).
    const auto overLive = [] {
        RProtoBufMessage total;
        total.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getOverLiveTotal"));
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getOverLiveTotal"), total);
        return reply.message ? reply.message->toJsonObject() : QJsonObject();
    };
    const int roses = received.first().toObject().value(QStringLiteral("diamonds")).toInt();
    QVERIFY(roses > 0);
    RProtoBufMessage follow;
    follow.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.addFollow"));
    follow.setString(QStringLiteral("userId"), QStringLiteral("10001"));
    follow.setBool(QStringLiteral("flag"), true);
    request(QStringLiteral("LiveRoomCmd.addFollow"), follow);
    QCOMPARE(overLive().value(QStringLiteral("diamondTotal")).toInt(), roses);
    QCOMPARE(overLive().value(QStringLiteral("newFriendCount")).toInt(), 0);
    // The live ends (the anchor leaves its live room): the gift list is
    // empty, the summary keeps the live's totals.
    RProtoBufMessage leave;
    leave.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.leave"));
    leave.setString(QStringLiteral("roomId"), QStringLiteral("LP10001"));
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), leave).state, 1);
    QVERIFY(httpJson(QStringLiteral("/h5/gift/received?roomId=LP10001"))
                .object()
                .value(QStringLiteral("gifts"))
                .toArray()
                .isEmpty());
    QCOMPARE(overLive().value(QStringLiteral("diamondTotal")).toInt(), roses);
    // A new live starts with nothing received.
    RProtoBufMessage open;
    open.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.openLiveRoom"));
    open.setString(QStringLiteral("name"), QStringLiteral("晚上好"));
    QCOMPARE(request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open).state, 1);
    m_server.server()->stopScenario();
    QVERIFY(httpJson(QStringLiteral("/h5/gift/received?roomId=LP10001"))
                .object()
                .value(QStringLiteral("gifts"))
                .toArray()
                .isEmpty());
    QCOMPARE(overLive().value(QStringLiteral("diamondTotal")).toInt(), 0);

    QStringList receivers;
    for (const QJsonValue& user : httpJson(QStringLiteral("/h5/giftpanel/receivers?roomId=LP10001")).array()) {
        receivers << user.toObject().value(QStringLiteral("userId")).toString();
    }
    QCOMPARE(receivers.mid(0, 3), (QStringList { "10001", "10003", "10004" }));
}

// The world's potential users recharged today, whatever day the server runs.
void TestLocalServer::potentialUsersRechargedToday()
{
    RProtoBufMessage list;
    list.make(QStringLiteral("PotentialUserCmd.proto"), QStringLiteral("PotentialUserCmd.getList"));
    list.setInt32(QStringLiteral("index"), 0);
    const QJsonArray rows = listOf(QStringLiteral("PotentialUserCmd.getList"), list);
    QVERIFY(!rows.isEmpty());
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue& row : rows) {
        // A 64-bit number comes as its decimal text.
        const QDateTime recharged = QDateTime::fromMSecsSinceEpoch(
            row.toObject().value(QStringLiteral("rechargeTime")).toVariant().toLongLong());
        QCOMPARE(recharged.date(), now.date());
        QVERIFY(recharged <= now);
        QVERIFY(!row.toObject().value(QStringLiteral("nickName")).toString().isEmpty());
    }
}

// The award and entry banners fill "[V]" of their table's templates with the
// entrant's nickname; the world's templates mark the name with it and hold
// no other placeholder, so no banner shows a mark.
void TestLocalServer::awardBannerTemplatesNameOnlyTheEntrant()
{
    // The room's award banners (a common broadcast of notice type 5) fill
    // their effect's "{1}", "{2}", ... with the broadcast's items, the last of
    // which names the effect; every other effect names its user with "[V]".
    QMap<QString, QStringList> awardItems; // effect id -> the items a scenario fills it with
    const QStringList scenarios = QDir(QStringLiteral(":/world/scenarios")).entryList({ QStringLiteral("*.json") });
    QVERIFY(!scenarios.isEmpty());
    for (const QString& name : scenarios) {
        QFile scenario(QStringLiteral(":/world/scenarios/") + name);
        QVERIFY(scenario.open(QIODevice::ReadOnly));
        const QJsonDocument document = QJsonDocument::fromJson(scenario.readAll());
        const QJsonArray steps
            = document.isArray() ? document.array() : document.object().value(QStringLiteral("steps")).toArray();
        for (const QJsonValue& value : steps) {
            const QJsonObject step = value.toObject();
            const QJsonObject message = step.value(QStringLiteral("message")).toObject();
            if (step.value(QStringLiteral("broadcast")).toString() != QLatin1String("BroadcastResult.CommonBroadCast")
                || message.value(QStringLiteral("noticType")).toInt() != 5) {
                continue;
            }
            QStringList items;
            for (const QJsonValue& item : message.value(QStringLiteral("msgParam")).toArray()) {
                items << QUrl::fromPercentEncoding(item.toString().toUtf8());
            }
            QVERIFY2(!items.isEmpty(), qPrintable(name));
            awardItems.insert(items.last(), items);
        }
    }
    QFile file(QStringLiteral(":/world/dataTable/AwardEffect.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
    QVERIFY(!rows.isEmpty());
    QSet<QString> ids;
    for (const QJsonValue& row : rows) {
        const QString id = row.toObject().value(QStringLiteral("id")).toString();
        ids << id;
        QString text = row.toObject().value(QStringLiteral("textTemplate")).toString();
        if (awardItems.contains(id)) {
            QVERIFY2(!text.contains(QStringLiteral("[V]")) && text.contains(QStringLiteral("{1}")), qPrintable(text));
            const QStringList items = awardItems.value(id);
            for (int k = 0; k < items.size(); ++k) {
                text.replace(QStringLiteral("{%1}").arg(k + 1), items.at(k));
            }
        } else {
            QVERIFY2(text.contains(QStringLiteral("[V]")), qPrintable(text));
            text.replace(QStringLiteral("[V]"), QStringLiteral("小满"));
        }
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[\\[\\]{}#]"))), qPrintable(text));
    }
    for (const QString& id : awardItems.keys()) {
        QVERIFY2(ids.contains(id), qPrintable(id));
    }
}

void TestLocalServer::ownWorldFolder()
{
    QTemporaryDir world;
    QFile users(world.filePath(QStringLiteral("users.json")));
    QVERIFY(users.open(QIODevice::WriteOnly));
    users.write(R"([{"userId": "7", "nickName": "n"}, "not an object"])");
    users.close();
    QVERIFY(QDir(world.path()).mkpath(QStringLiteral("dataTable")));
    QFile table(world.filePath(QStringLiteral("dataTable/gift.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write("[]");
    table.close();

    QVERIFY(m_server.start(world.path()));
    QCOMPARE(m_server.server()->world().userIds(), QStringList { QStringLiteral("7") });
    QVERIFY(m_server.server()->world().account(QStringLiteral("10001")).isEmpty());
    auto outcome = watch(
        RHttpComm::getInstance()->get(QUrl(m_server.server()->httpUrl() + QStringLiteral("/dataTable/gift.json"))));
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->body, QByteArray("[]"));
}

// The user details, the friend pages and the message centre's request list
// read one friend state, which the answers to friend requests change.
void TestLocalServer::friendStateIsSharedByTheCommands_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("answer"); // -1 none, 0 refused, 1 agreed
    QTest::addColumn<int>("friendStatus");
    QTest::addColumn<bool>("listedAsFriend");
    QTest::addColumn<int>("requestStatus"); // of the user's request rows; -1 when the user sent none

    QTest::newRow("a friend") << "10102" << -1 << 1 << true << -1;
    QTest::newRow("a close friend") << "10104" << -1 << 1 << false << -1;
    QTest::newRow("a stranger") << "10109" << -1 << -1 << false << -1;
    QTest::newRow("a request still open") << "10108" << -1 << -1 << false << 0;
    QTest::newRow("a request read, not answered") << "10117" << -1 << -1 << false << 0;
    QTest::newRow("a request agreed before") << "10101" << -1 << 1 << true << 1;
    QTest::newRow("a request accepted, then asked again") << "10108" << 1 << 1 << true << 1;
    QTest::newRow("a request refused, then asked again") << "10114" << 0 << -1 << false << 2;
}

void TestLocalServer::friendStateIsSharedByTheCommands()
{
    QFETCH(QString, userId);
    QFETCH(int, answer);
    QFETCH(int, friendStatus);
    QFETCH(bool, listedAsFriend);
    QFETCH(int, requestStatus);

    if (answer >= 0) {
        RProtoBufMessage confirm;
        confirm.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.confirmAddFriend"));
        confirm.setString(QStringLiteral("friendId"), userId);
        confirm.setBool(QStringLiteral("passed"), answer == 1);
        QCOMPARE(request(QStringLiteral("MyCmd.confirmAddFriend"), confirm).state, 1);
    }

    RProtoBufMessage detail;
    detail.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserDetail"));
    detail.setString(QStringLiteral("userId"), userId);
    const RRServerResponse user = request(QStringLiteral("MyCmd.getUserDetail"), detail);
    QCOMPARE(user.state, 1);
    qint32 status = 0;
    QVERIFY(user.message->getInt32(QStringLiteral("friendStatus"), status));
    QCOMPARE(status, friendStatus);
    // The option list, which the chat window's header is filled from, says the same.
    RProtoBufMessage options;
    options.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserOptList"));
    options.addString(QStringLiteral("userIds"), userId);
    const QJsonArray optionList = listOf(QStringLiteral("MyCmd.getUserOptList"), options);
    QCOMPARE(optionList.size(), 1);
    QCOMPARE(optionList.first().toObject().value(QStringLiteral("friendStatus")).toInt(), friendStatus);

    RProtoBufMessage friends;
    friends.make(QStringLiteral("FriendCmd.proto"), QStringLiteral("FriendCmd.getFriendPageList"));
    friends.setInt32(QStringLiteral("index"), 0);
    friends.setInt32(QStringLiteral("size"), 100);
    const QJsonArray list = listOf(QStringLiteral("FriendCmd.getFriendPageList"), friends);
    bool listed = false;
    for (const QJsonValue& row : list) {
        listed = listed || row.toObject().value(QStringLiteral("friendId")).toString() == userId;
    }
    QCOMPARE(listed, listedAsFriend);

    RProtoBufMessage messages;
    messages.make(QStringLiteral("MessageCmd.proto"), QStringLiteral("MessageCmd.getMsgList"));
    messages.setInt32(QStringLiteral("tabType"), 2);
    messages.setInt32(QStringLiteral("msgNum"), 100);
    const QJsonArray rows = listOf(QStringLiteral("MessageCmd.getMsgList"), messages);
    QList<int> statuses;
    for (const QJsonValue& row : rows) {
        if (row.toObject().value(QStringLiteral("senderId")).toString() == userId) {
            statuses << row.toObject().value(QStringLiteral("status")).toInt();
        }
    }
    QCOMPARE(statuses.isEmpty(), requestStatus < 0);
    for (int listedStatus : statuses) {
        QCOMPARE(listedStatus, requestStatus);
    }
}

// One person of the world has one id, one name and one relation to the
// anchor in every file of the world: the customer service is an account of
// its own, the names every file gives agree with the world's people, and
// only people who are not friends yet ask to become friends.
void TestLocalServer::everyPersonHasOneIdentity()
{
    const QHash<QString, QString> people = worldPeople();
    // Nobody shares a name with someone else: a viewer is told by her name.
    QHash<QString, QString> idOfName;
    QStringList shared;
    for (auto it = people.begin(); it != people.end(); ++it) {
        if (idOfName.contains(it.value())) {
            shared << QStringLiteral("%1: %2 and %3").arg(it.value(), idOfName.value(it.value()), it.key());
        }
        idOfName.insert(it.value(), it.key());
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char('\n'))));
    // The accounts' users and the viewers name nobody twice.
    for (const QJsonValue& viewer : worldJson(QStringLiteral("service.json")).toObject().value("viewers").toArray()) {
        const QString id = viewer.toObject().value("userId").toString();
        QCOMPARE(people.value(id), viewer.toObject().value("nickName").toString());
    }

    const QString service = worldJson(QStringLiteral("service.json")).toObject().value("customerService").toString();
    QCOMPARE(people.value(service), QStringLiteral("24小时在线客服"));
    QStringList viewerIds;
    for (const QJsonValue& viewer : worldJson(QStringLiteral("service.json")).toObject().value("viewers").toArray()) {
        viewerIds << viewer.toObject().value("userId").toString();
    }
    QVERIFY(!viewerIds.contains(service));

    // A pretty number, shown in the place of an id, is one user's or one
    // union's, with its own picture.
    QHash<QString, QString> ownerOfNumber;
    for (const char* section : { "cute", "unions" }) {
        const QJsonObject owners = worldJson(QStringLiteral("service.json")).toObject().value(section).toObject();
        for (auto it = owners.begin(); it != owners.end(); ++it) {
            const QString number = it.value().toObject().value("cuteNumber").toString();
            const QString icon = it.value().toObject().value("icon").toString();
            QVERIFY2(!ownerOfNumber.contains(number),
                qPrintable(QStringLiteral("%1: %2 and %3").arg(number, ownerOfNumber.value(number), it.key())));
            ownerOfNumber.insert(number, it.key());
            QVERIFY2(icon.isEmpty() || QFile::exists(QStringLiteral(":/world/") + icon), qPrintable(icon));
        }
    }
    QVERIFY(ownerOfNumber.size() >= 3);

    QStringList found;
    QStringList files = QDir(QStringLiteral(":/world")).entryList({ "*.json" }, QDir::Files);
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        files << QStringLiteral("scenarios/") + name;
    }
    QVERIFY(files.size() > 20);
    for (const QString& file : qAsConst(files)) {
        misnamed(worldJson(file), people, file, found);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    // A friend request still open comes from someone who is no friend, an
    // agreed one (1 or 3, shown "已同意") from a friend, under the name the
    // world gives the sender.
    const QJsonObject friends = worldJson(QStringLiteral("friends.json")).toObject();
    QSet<QString> related;
    QSet<QString> befriended;
    for (const char* list : { "friends", "closeFriends", "blackFriends" }) {
        for (const QJsonValue& id : friends.value(QLatin1String(list)).toArray()) {
            related << id.toString();
            if (qstrcmp(list, "blackFriends") != 0) {
                befriended << id.toString();
            }
        }
    }
    int open = 0;
    int agreed = 0;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("social.json")).toObject().value("messages").toObject().value("2").toArray()) {
        const QJsonObject request = row.toObject();
        const QString sender = request.value("senderId").toString();
        QCOMPARE(request.value("msgParams").toArray().first().toString(), people.value(sender));
        const int status = request.value("status").toInt();
        if (status == 0) {
            ++open;
            QVERIFY2(!related.contains(sender), qPrintable(sender));
        } else if (status == 1 || status == 3) {
            ++agreed;
            QVERIFY2(befriended.contains(sender), qPrintable(sender + QStringLiteral(" agreed, but no friend")));
        }
    }
    QVERIFY(open > 0);
    QVERIFY(agreed > 0);

    // A notice that leads to a person of the world (her room, her card)
    // names her as the world does; a show's notice names the show, never a
    // person, so an anchor is told one way only.
    QHash<QString, int> linkKinds;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("dataTable/Message.json")).toObject().value("rows").toArray()) {
        linkKinds.insert(row.toObject().value("msgId").toString(), row.toObject().value("linkKind").toInt());
    }
    QSet<QString> names;
    for (const QString& name : people) {
        names << name;
    }
    QStringList misnamedNotices;
    int personal = 0;
    int shows = 0;
    const QJsonObject tabs = worldJson(QStringLiteral("social.json")).toObject().value("messages").toObject();
    for (auto tab = tabs.begin(); tab != tabs.end(); ++tab) {
        for (const QJsonValue& value : tab.value().toArray()) {
            const QJsonObject row = value.toObject();
            const QString first = row.value("msgParams").toArray().at(0).toString();
            const int kind = linkKinds.value(row.value("msgId").toString());
            const QString target = row.value("thirdpartyId").toString();
            if ((kind == 1 || kind == 2) && people.contains(target)) {
                ++personal;
                if (first != people.value(target)) {
                    misnamedNotices << QStringLiteral("%1: %2 as %3").arg(row.value("id").toString(), target, first);
                }
            } else if (kind == 6) {
                ++shows;
                if (names.contains(first)) {
                    misnamedNotices << QStringLiteral("%1: a show named as %2").arg(row.value("id").toString(), first);
                }
            }
        }
    }
    QVERIFY(personal > 0 && shows > 0);
    QVERIFY2(misnamedNotices.isEmpty(), qPrintable(misnamedNotices.join(QLatin1Char('\n'))));

    // A friend's profile carries the anchor's remark, so a refreshed record
    // keeps the name the anchor gave.
    RProtoBufMessage detail;
    detail.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserDetail"));
    detail.setString(QStringLiteral("userId"), QStringLiteral("10102"));
    const RRServerResponse profile = request(QStringLiteral("MyCmd.getUserDetail"), detail);
    QCOMPARE(profile.state, 1);
    QString nickName;
    QString remark;
    profile.message->getString(QStringLiteral("nickName"), nickName);
    profile.message->getString(QStringLiteral("friendRemark"), remark);
    QCOMPARE(urlDecode(nickName), people.value(QStringLiteral("10102")));
    QCOMPARE(urlDecode(remark),
        worldJson(QStringLiteral("friends.json")).toObject().value("remarks").toObject().value("10102").toString());
    QVERIFY(!remark.isEmpty());

    // A guard group is kept by its anchor's id, beside no name of the anchor:
    // the group goes by a name of its own, which is no person's name nor a
    // piece of one (its header would give that person a second name), and
    // the group's card names its anchor as the world does.
    const QJsonObject groups = worldJson(QStringLiteral("social.json")).toObject().value("fansGroups").toObject();
    QVERIFY(!groups.isEmpty());
    QStringList groupFaults;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        RProtoBufMessage data;
        fillRequest(data, QStringLiteral("LiveRoomCmd.getFansGroupData"), { { "liveUserId", group.key() } });
        const RRServerResponse reply = request(QStringLiteral("LiveRoomCmd.getFansGroupData"), data);
        QCOMPARE(reply.state, 1);
        QString groupName;
        QString anchorName;
        reply.message->getString(QStringLiteral("fansGroupName"), groupName);
        reply.message->getString(QStringLiteral("anchorName"), anchorName);
        groupName = urlDecode(groupName);
        QVERIFY(!groupName.isEmpty());
        if (anchorName != people.value(group.key())) {
            groupFaults << QStringLiteral("%1's card names %2").arg(group.key(), anchorName);
        }
        for (auto person = people.begin(); person != people.end(); ++person) {
            if (person.value().contains(groupName)) {
                groupFaults << QStringLiteral("%1's group %2 reads as %3 (%4)")
                                   .arg(group.key(), groupName, person.value(), person.key());
            }
        }
    }
    // The club's medal (the badge of the anchor's chat panel, the medals of
    // the club's member list) goes by the group's name: a medal named after
    // someone else reads as that person's name beside the anchor's.
    const auto medal = [&](const QString& anchorId, const QString& medalName, const QString& where) {
        const QString groupName = groups.value(anchorId).toObject().value("name").toString();
        if (!groupName.isEmpty() && medalName != groupName) {
            groupFaults << QStringLiteral("%1: %2's medal %3, her group %4").arg(where, anchorId, medalName, groupName);
        }
        for (auto person = people.begin(); person != people.end(); ++person) {
            if (person.value().contains(medalName)) {
                groupFaults << QStringLiteral("%1: %2's medal %3 reads as %4 (%5)")
                                   .arg(where, anchorId, medalName, person.value(), person.key());
            }
        }
    };
    const QJsonObject badges = worldJson(QStringLiteral("fansbadge.json")).toObject().value("badges").toObject();
    QVERIFY(!badges.isEmpty());
    for (auto badge = badges.begin(); badge != badges.end(); ++badge) {
        medal(badge.key(), badge.value().toObject().value("medalName").toString(), QStringLiteral("fansbadge.json"));
    }
    const QJsonObject clubs = worldJson(QStringLiteral("roomactivity.json")).toObject().value("fansClubs").toObject();
    for (auto club = clubs.begin(); club != clubs.end(); ++club) {
        for (const QJsonValue& member : club.value().toObject().value("vo").toArray()) {
            medal(club.key(), member.toObject().value("medalName").toString(), QStringLiteral("roomactivity.json"));
        }
    }
    QVERIFY2(groupFaults.isEmpty(), qPrintable(groupFaults.join(QLatin1Char('\n'))));
}

// People, rooms and unions are told apart by their ids alone (a channel list
// asked for by union id, a card by user id, an entry by room id): no id of
// one kind is also an id of another, and a room has one name in every list.
void TestLocalServer::everyIdNamesOneThing()
{
    QHash<QString, QString> kindOf; // id -> "person", "room" or "union"
    QStringList clashes;
    const auto name = [&](const QString& id, const QString& kind, const QString& where) {
        if (id.isEmpty()) {
            return;
        }
        if (kindOf.contains(id) && kindOf.value(id) != kind) {
            clashes << QStringLiteral("%1: %2 is a %3 and a %4").arg(where, id, kindOf.value(id), kind);
        }
        kindOf.insert(id, kind);
    };
    for (const QString& id : worldPeople().keys()) {
        name(id, QStringLiteral("person"), QStringLiteral("people"));
    }
    QHash<QString, QString> roomNames;
    const auto room = [&](const QJsonObject& row, const QString& where) {
        const QString id = row.value("roomId").toString();
        name(id, QStringLiteral("room"), where);
        const QString roomName = row.value("roomName").toString();
        if (roomNames.contains(id) && roomNames.value(id) != roomName) {
            clashes << QStringLiteral("%1: room %2 is %3 and %4").arg(where, id, roomNames.value(id), roomName);
        }
        roomNames.insert(id, roomName);
    };
    for (const QJsonValue& row : worldJson(QStringLiteral("rooms.json")).toArray()) {
        room(row.toObject(), QStringLiteral("rooms.json"));
    }
    const QJsonObject unions = worldJson(QStringLiteral("service.json")).toObject().value("unions").toObject();
    QVERIFY(!unions.isEmpty());
    for (auto it = unions.begin(); it != unions.end(); ++it) {
        name(it.key(), QStringLiteral("union"), QStringLiteral("service.json"));
        for (const QJsonValue& channel : it.value().toObject().value("channels").toArray()) {
            room(channel.toObject(), QStringLiteral("service.json"));
        }
    }
    for (const QJsonValue& entry : worldJson(QStringLiteral("pk.json")).toObject().value("unions").toArray()) {
        name(entry.toObject().value("unionId").toString(), QStringLiteral("union"), QStringLiteral("pk.json"));
        for (const QJsonValue& hall : entry.toObject().value("rooms").toArray()) {
            room(hall.toObject(), QStringLiteral("pk.json"));
        }
    }
    QVERIFY(roomNames.contains(QStringLiteral("30001")) && roomNames.contains(QStringLiteral("LP10001")));
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

// An activity's notice tells who won what: each value after the winner's
// name is, or holds, the name of something the tables name (a gift, a mount,
// a head frame, a medal), never a bare term like "7天"; a template notice's
// reward is named by the public-chat page.
void TestLocalServer::activityNoticesNameTheirRewards()
{
    QStringList named;
    for (const auto& table : QList<QPair<QString, QString>> { { "dataTable/GiftList.json", "giftName" },
             { "dataTable/ImageCar.json", "carName" }, { "dataTable/ImageFrame.json", "frameName" },
             { "dataTable/Medal.json", "medalName" } }) {
        for (const QJsonValue& row : worldJson(table.first).toObject().value("rows").toArray()) {
            named << row.toObject().value(table.second).toString();
        }
    }
    QVERIFY(named.size() > 40);
    const auto isNamed = [&named](const QString& value) {
        return std::any_of(named.begin(), named.end(),
            [&value](const QString& name) { return !name.isEmpty() && value.contains(name); });
    };
    // A template notice brings a figure; the chat page names its reward.
    QFile page(QStringLiteral(":/world/h5/pzChatList/index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString pageText = QString::fromUtf8(page.readAll());
    const QString rewardTable
        = QRegularExpression(QStringLiteral("var templateRewards = \\{([^}]*)\\}")).match(pageText).captured(1);
    QHash<QString, QString> templateRewards;
    QRegularExpressionMatchIterator rows
        = QRegularExpression(QStringLiteral("'([0-9]+)': '([^']*)'")).globalMatch(rewardTable);
    while (rows.hasNext()) {
        const QRegularExpressionMatch row = rows.next();
        templateRewards.insert(row.captured(1), row.captured(2));
    }
    QStringList unnamed;
    int rewards = 0;
    const QMap<QString, QJsonArray> notices
        = scenarioBroadcasts(QStringLiteral("ActivityResult.ActivityNotifyBroadcast"));
    for (auto file = notices.begin(); file != notices.end(); ++file) {
        for (const QJsonValue& step : file.value()) {
            const QJsonObject message = step.toObject().value("message").toObject();
            QStringList values;
            for (const QJsonValue& value : message.value("params").toArray()) {
                values << value.toString();
            }
            for (const QJsonValue& param : message.value("newParams").toArray()) {
                if (param.toObject().value("type").toInt() == 1) {
                    values << param.toObject().value("value").toString();
                }
            }
            const QString templateId = message.value("templateId").toString();
            if (QStringList { "94", "95", "96", "97" }.contains(templateId)) {
                ++rewards;
                if (!isNamed(templateRewards.value(templateId))) {
                    unnamed << QStringLiteral("%1 %2: template %3 names no reward")
                                   .arg(file.key(), message.value("activityId").toString(), templateId);
                }
                continue;
            }
            for (const QString& value : values.mid(1)) {
                ++rewards;
                if (!isNamed(value)) {
                    unnamed
                        << QStringLiteral("%1 %2: %3").arg(file.key(), message.value("activityId").toString(), value);
                }
            }
        }
    }
    QVERIFY(rewards > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
}

// A person's charm level is the one of her record (none given: 0) in every
// file and chat line of the world, and on her card.
void TestLocalServer::everyPersonHasOneCharmLevel()
{
    const QHash<QString, int> charm = worldFigures("charmLevel");
    QStringList found;
    std::function<void(const QJsonValue&, const QString&)> check = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                check(item, where);
            }
            return;
        }
        const QJsonObject object = value.toObject();
        const QString id = object.value("userId").toString();
        if (charm.contains(id) && object.contains("charmLevel") && !object.value("isWarriorCloak").toBool()
            && object.value("charmLevel").toInt() != charm.value(id)) {
            found << QStringLiteral("%1: %2 charmLevel=%3").arg(where, id).arg(object.value("charmLevel").toInt());
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("payload") && it.value().isString()) {
                check(QJsonDocument::fromJson(it.value().toString().toUtf8()).object(), where);
            } else {
                check(it.value(), where);
            }
        }
    };
    QStringList files = QDir(QStringLiteral(":/world")).entryList({ "*.json" }, QDir::Files);
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        files << QStringLiteral("scenarios/") + name;
    }
    for (const QString& file : qAsConst(files)) {
        check(worldJson(file), file);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    // The card tells the record's level.
    for (const QString& id : { QStringLiteral("10004"), QStringLiteral("10105") }) {
        RProtoBufMessage detail;
        detail.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserDetail"));
        detail.setString(QStringLiteral("userId"), id);
        const RRServerResponse profile = request(QStringLiteral("MyCmd.getUserDetail"), detail);
        QCOMPARE(profile.state, 1);
        QCOMPARE(profile.message->toJsonObject().value("charmLevel").toInt(), charm.value(id));
    }
    QVERIFY(charm.value(QStringLiteral("10004")) > 0);
}

// A person has one wealth level wherever the world shows it: in every file
// and scenario, and in a viewer's gift whose step gives another.
void TestLocalServer::everyPersonHasOneLevel()
{
    const QHash<QString, int> levels = worldFigures("funLevel");
    QStringList found;
    QStringList files = QDir(QStringLiteral(":/world")).entryList({ "*.json" }, QDir::Files);
    files.removeAll(QStringLiteral("users.json"));
    files.removeAll(QStringLiteral("service.json"));
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        files << QStringLiteral("scenarios/") + name;
    }
    QVERIFY(files.size() > 20);
    for (const QString& file : qAsConst(files)) {
        mislevelled(worldJson(file), levels, file, found);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    // Every person's level is one the level table has, the customer service's too.
    QSet<int> tableLevels;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("dataTable/FunLevel.json")).toObject().value("rows").toArray()) {
        tableLevels.insert(row.toObject().value("level").toInt());
    }
    const QString service = worldJson(QStringLiteral("service.json")).toObject().value("customerService").toString();
    QVERIFY(levels.contains(service));
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it) {
        QVERIFY2(tableLevels.contains(it.value()), qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(it.value())));
    }

    // A viewer's gift is told with the levels of the people's records, not the step's.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
    QList<QJsonObject> gifts;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&gifts](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("LiveResult.LiveRoomSendGiftsBroadcast")) {
            gifts << message->toJsonObject();
        }
    });
    QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
        QJsonObject { { "roomId", "LP10001" }, { "fromUserId", "10004" }, { "fromNickName", "橘子汽水" },
            { "fromFunlevel", 22 }, { "giftId", "A101G01" }, { "giftNum", 1 }, { "groupNum", 1 },
            { "receiverInfos",
                QJsonArray { QJsonObject {
                    { "toUserId", "10001" }, { "toNickName", "夏天的风" }, { "toFunlevel", 3 } } } } } } }));
    QTRY_COMPARE(gifts.size(), 1);
    QCOMPARE(gifts.first().value("fromFunlevel").toInt(), levels.value(QStringLiteral("10004")));
    QCOMPARE(gifts.first().value("receiverInfos").toArray().first().toObject().value("toFunlevel").toInt(),
        levels.value(QStringLiteral("10001")));
}

// In a room only its anchor publishes votes: a vote a scenario starts, even
// in the host's own live, is heard in nobody's name, so the host is not told
// a vote was published; one the anchor starts is heard in the anchor's.
void TestLocalServer::noVoteIsPublishedInTheHostsName()
{
    const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
    QList<QJsonObject> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast")
            && message->toJsonObject().value("type").toInt() == 1) {
            heard << message->toJsonObject();
        }
    });
    int starts = 0;
    QString lastVote;
    // Every vote a scenario starts: one a test starts as a scenario does, and
    // any the world's scenarios start elsewhere.
    QList<QPair<QString, QJsonArray>> scenarios { { QStringLiteral("a test's vote"),
        peltra::test::roomVoteSteps(room) } };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        scenarios.append({ name, worldJson(QStringLiteral("scenarios/") + name).toArray() });
    }
    for (const auto& scenario : qAsConst(scenarios)) {
        const QString& name = scenario.first;
        const QJsonArray steps = RLocalServer::unrolledScenario(scenario.second, std::numeric_limits<qint64>::max(), 1);
        for (const QJsonValue& value : steps) {
            QJsonObject vote = value.toObject().value("vote").toObject();
            if (!vote.value("start").isObject()) {
                continue;
            }
            // Played in the host's own live room, where the host would hear it.
            QJsonObject start = vote.value("start").toObject();
            QJsonObject config = start.value("config").toObject();
            config.insert(QStringLiteral("roomId"), room);
            start.insert(QStringLiteral("config"), config);
            vote.insert(QStringLiteral("start"), start);
            QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", vote } }));
            ++starts;
            QTRY_COMPARE(heard.size(), starts);
            QVERIFY2(heard.last().value("userId").toString() != LocalServerFixture::kSignedInUser,
                qPrintable(name + QStringLiteral(": ") + config.value("voteId").toString()));
            lastVote = config.value("voteId").toString();
        }
    }
    QVERIFY(starts > 0);
    QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", QJsonObject { { "end", lastVote } } } }));

    // The anchor's own vote is the anchor's.
    RProtoBufMessage create;
    create.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.createVoteSubject"));
    create.setString(QStringLiteral("roomId"), room);
    create.setString(QStringLiteral("title"), QStringLiteral("今晚吃什么"));
    create.setInt32(QStringLiteral("subjectType"), 1);
    create.setInt32(QStringLiteral("votingType"), 1);
    create.addString(QStringLiteral("options"), QStringList { QStringLiteral("面"), QStringLiteral("饭") });
    QCOMPARE(request(QStringLiteral("RoomCmd.createVoteSubject"), create).state, 1);
    QTRY_COMPARE(heard.size(), starts + 1);
    QCOMPARE(heard.last().value("userId").toString(), LocalServerFixture::kSignedInUser);
    RProtoBufMessage over;
    over.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.overVoteSubject"));
    over.setString(QStringLiteral("roomId"), room);
    over.setString(QStringLiteral("voteId"), heard.last().value("voteId").toString());
    QCOMPARE(request(QStringLiteral("RoomCmd.overVoteSubject"), over).state, 1);
}

// A red packet's notice names a packet of the world by its sender and goes to
// the room the packet is in: a step naming its room reaches that room only.
void TestLocalServer::redPacketNoticeStaysInItsRoom()
{
    QHash<QString, QJsonObject> packets;
    for (const QJsonValue& value : worldJson(QStringLiteral("redpacket.json")).toObject().value("packets").toArray()) {
        packets.insert(value.toObject().value("id").toString(), value.toObject());
    }
    QVERIFY(!packets.isEmpty());
    const QString notice = QStringLiteral("RedPacketResult.RedPacketPublishBroadcast");
    const QMap<QString, QJsonArray> notices = scenarioBroadcasts(notice);
    QVERIFY(!notices.isEmpty());
    QStringList faults;
    for (auto it = notices.cbegin(); it != notices.cend(); ++it) {
        for (const QJsonValue& value : it.value()) {
            const QJsonObject step = value.toObject();
            const QJsonObject message = step.value("message").toObject();
            const QString id = message.value("redPacketId").toString();
            const QJsonObject packet = packets.value(id);
            const QString room = message.value("roomId").toString(step.value("room").toString());
            if (packet.isEmpty()) {
                faults << QStringLiteral("%1: %2 is no red packet of the world").arg(it.key(), id);
                continue;
            }
            if (step.value("everyone").toBool() || room != QStringLiteral("LP") + packet.value("anchorId").toString()) {
                faults << QStringLiteral("%1: %2 announced to \"%3\"").arg(it.key(), id, room);
            }
            if (!message.value("message").toString().startsWith(packet.value("sender").toString())) {
                faults << QStringLiteral("%1: %2 is not sent by %3")
                              .arg(it.key(), message.value("message").toString(), packet.value("sender").toString());
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The host on air hears the notice of its own room, not another's.
    QStringList heard;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard, notice](int, RProtoMsgPtr message) {
            QString id;
            if (message && message->getProtoName() == notice && message->getString(QStringLiteral("redPacketId"), id)) {
                heard << id;
            }
        });
    const auto step = [notice](const QString& room, const QString& id) {
        return QJsonObject { { "broadcast", notice }, { "room", room },
            { "message",
                QJsonObject { { "redPacketId", id }, { "message", QStringLiteral("发了一个红包，快来抢") } } } };
    };
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("LP10002"), QStringLiteral("elsewhere"))));
    QVERIFY(m_server.server()->playStep(step(QStringLiteral("LP10001"), QStringLiteral("here"))));
    QTRY_VERIFY(heard.contains(QStringLiteral("here")));
    QCOMPARE(heard, QStringList { QStringLiteral("here") });
}

// A banner of the world that points at a room names it as the host reads
// it: filled as the client fills it, no banner text shows a room's id.
void TestLocalServer::bannersNameRoomsByTheirNames()
{
    QStringList roomIds;
    QHash<QString, QString> roomNames;
    for (const QJsonValue& room : worldJson(QStringLiteral("rooms.json")).toArray()) {
        roomIds << room.toObject().value("roomId").toString();
        roomNames.insert(roomIds.last(), room.toObject().value("roomName").toString());
    }
    QVERIFY(roomIds.contains(QStringLiteral("LP10002")));
    // A banner that sends the viewer to its room ("快去<room>围观") names it by its name.
    static const QRegularExpression goesTo(QStringLiteral("快去(.+)围观"));
    int sending = 0;
    static const QRegularExpression anchorsRoom(QStringLiteral("\\b(LP|LD|LR)\\d+"));
    // The room id put into "{2}" of a server-wide announcement.
    const auto trimmed = [](const QString& roomId) {
        return roomId.startsWith(QLatin1String("AU")) ? roomId.mid(2)
            : roomId.startsWith(QLatin1Char('A'))     ? roomId.mid(1)
                                                      : roomId;
    };
    const QMap<QString, QJsonArray> banners = scenarioBroadcasts(QStringLiteral("BroadcastResult.CommonBroadCast"));
    QVERIFY(!banners.isEmpty());
    QStringList faults;
    int pointing = 0;
    for (auto it = banners.cbegin(); it != banners.cend(); ++it) {
        for (const QJsonValue& value : it.value()) {
            const QJsonObject message = value.toObject().value("message").toObject();
            const QString roomId = message.value("inRoomId").toString();
            pointing += roomId.isEmpty() ? 0 : 1;
            QString text = message.value("text").toString();
            const QRegularExpressionMatch goes = goesTo.match(text);
            if (goes.hasMatch()) {
                ++sending;
                if (goes.captured(1) != roomNames.value(roomId)) {
                    faults << QStringLiteral("%1: \"%2\" for %3").arg(it.key(), text, roomId);
                }
            }
            if (message.value("noticType").toInt() == 2) {
                text.replace(QStringLiteral("{0}"), message.value("nickName").toString());
                text.replace(QStringLiteral("{1}"), message.value("param").toString());
                if (!roomId.isEmpty()) {
                    text.replace(QStringLiteral("{2}"), trimmed(roomId));
                }
            }
            QStringList shown { text, message.value("nickName").toString(), message.value("param").toString() };
            for (const QJsonValue& item : message.value("msgParam").toArray()) {
                shown << item.toString();
            }
            for (const QString& words : qAsConst(shown)) {
                const bool namesAnId = words.contains(anchorsRoom)
                    || std::any_of(
                        roomIds.cbegin(), roomIds.cend(), [&words](const QString& id) { return words.contains(id); });
                if (namesAnId) {
                    faults << QStringLiteral("%1: \"%2\"").arg(it.key(), words);
                }
            }
        }
    }
    QVERIFY(pointing > 0);
    QVERIFY(sending > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The seasonal notice's button subscribes to a wedding (its jump reads the
// parameter as a wedding's id): every such notice of the world names a
// wedding the world announces, which the server takes a subscription for;
// an id of no wedding is refused.
void TestLocalServer::seasonalNoticeSubscribesToAWeddingOfTheWorld()
{
    const QJsonObject weddings = worldJson(QStringLiteral("chatcards.json")).toObject().value("weddings").toObject();
    QVERIFY(!weddings.isEmpty());
    const auto subscribe = [](qint64 id) {
        RProtoBufMessage message;
        message.make(QStringLiteral("ActivityCmd.proto"), QStringLiteral("ActivityCmd.subscribeMarry"));
        message.setInt64(QStringLiteral("marryInfoId"), id);
        return request(QStringLiteral("ActivityCmd.subscribeMarry"), message).state;
    };
    const QMap<QString, QJsonArray> notices = scenarioBroadcasts(QStringLiteral("ActivityResult.valentinePublic"));
    QVERIFY(!notices.isEmpty());
    for (auto it = notices.cbegin(); it != notices.cend(); ++it) {
        for (const QJsonValue& value : it.value()) {
            const QString id = value.toObject().value("message").toObject().value("bizId").toString();
            bool number = false;
            const qint64 marryInfoId = id.toLongLong(&number);
            QVERIFY2(number && weddings.contains(id), qPrintable(it.key() + QStringLiteral(": ") + id));
            QCOMPARE(subscribe(marryInfoId), 1);
        }
    }
    QVERIFY(!weddings.contains(QStringLiteral("12")));
    QVERIFY(subscribe(12) != 1);
    QVERIFY(subscribe(0) != 1);
}

// The seasonal notice comes with the pictures of the season it names, in
// every season, and the server has them: a bubble and a button of another
// occasion beside a season's text read as a notice of that occasion.
void TestLocalServer::seasonalNoticeShowsItsSeasonsPictures_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("season");
    QTest::newRow("winter, December") << QDate(2026, 12, 20) << "winter";
    QTest::newRow("winter, February") << QDate(2027, 2, 28) << "winter";
    QTest::newRow("spring") << QDate(2027, 3, 1) << "spring";
    QTest::newRow("summer") << QDate(2027, 7, 7) << "summer";
    QTest::newRow("autumn") << QDate(2027, 11, 30) << "autumn";
}

void TestLocalServer::seasonalNoticeShowsItsSeasonsPictures()
{
    QFETCH(QDate, date);
    QFETCH(QString, season);
    QCOMPARE(RLocalServer::seasonPicturesOf(date), season);
    const QMap<QString, QJsonArray> notices = scenarioBroadcasts(QStringLiteral("ActivityResult.valentinePublic"));
    QVERIFY(!notices.isEmpty());
    QStringList faults;
    QSet<QString> pictures;
    for (auto it = notices.cbegin(); it != notices.cend(); ++it) {
        for (const QJsonValue& value : it.value()) {
            const QJsonObject message = value.toObject().value("message").toObject();
            if (!message.value("content").toString().contains(QStringLiteral("${SEASON}"))) {
                continue;
            }
            const QString filled = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))
                                       .replace(QStringLiteral("${SEASON_ART}"), season);
            const QJsonObject notice = QJsonDocument::fromJson(filled.toUtf8()).object();
            for (const QString& picture :
                { QStringLiteral("app/images/nineImage/") + notice.value("androidBgImg").toString(),
                    notice.value("btnResource").toString() }) {
                if (!picture.contains(season)) {
                    faults << it.key() + QStringLiteral(": not a picture of the season: ") + picture;
                }
                pictures << picture;
            }
        }
    }
    QVERIFY(!pictures.isEmpty());
    for (const QString& picture : qAsConst(pictures)) {
        const QByteArray answer = rawHttp(
            m_server.server()->http().port(), "GET /" + picture.toUtf8() + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        if (!answer.startsWith("HTTP/1.1 200")) {
            faults << picture + QStringLiteral(": ") + QString::fromUtf8(answer.left(40));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Every gift and every name a live's scenarios push, played one by one: a
// gift is worth the gift table's price times its count, a person is called
// by the world's name, and every name the client decodes travels encoded.
void TestLocalServer::liveBroadcastsAgreeWithTheWorld()
{
    const QHash<QString, QString> people = worldPeople();
    const QHash<QString, qint64> prices = giftPrices();
    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << message;
        }
    });

    int played = 0;
    const QJsonArray steps = liveSteps();
    for (const QJsonValue& step : steps) {
        // Every step is played in the anchor's own live room, where it is heard.
        QJsonObject object = step.toObject();
        for (const char* kind : { "roomGift", "message" }) {
            QJsonObject fields = object.value(QLatin1String(kind)).toObject();
            if (fields.contains(QStringLiteral("roomId"))) {
                fields.insert(QStringLiteral("roomId"), QStringLiteral("LP10001"));
                object.insert(QLatin1String(kind), fields);
            }
        }
        object.remove(QStringLiteral("everyone"));
        if (!object.contains(QStringLiteral("roomGift"))
            && localwire::encodedFields(object.value("broadcast").toString()).isEmpty()) {
            continue;
        }
        QVERIFY(m_server.server()->playStep(object));
        ++played;
    }
    // Pushes arrive in order: once the last is in, every one before it is.
    QVERIFY(played > 0);
    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.LeaveRoomBroadcast" },
        { "message", QJsonObject { { "roomId", "LP10001" }, { "userId", "last" } } } }));
    QTRY_VERIFY(!heard.isEmpty() && heard.last()->getProtoName() == QLatin1String("RoomResult.LeaveRoomBroadcast"));
    heard.removeLast();

    QStringList faults;
    int gifts = 0;
    for (const RProtoMsgPtr& message : qAsConst(heard)) {
        const QString name = message->getProtoName();
        QStringList values;
        encodedValues(*message, localwire::encodedFields(name), values);
        for (const QString& value : qAsConst(values)) {
            if (!looksEncoded(value.section(QLatin1Char('='), 1))) {
                faults << name + QStringLiteral(": not encoded: ") + value;
            }
        }
        const QJsonObject fields = message->toJsonObject();
        misnamed(fields, people, name, faults);
        if (name != QLatin1String("LiveResult.LiveRoomSendGiftsBroadcast")) {
            continue;
        }
        ++gifts;
        const qint64 count = qint64(fields.value("giftNum").toInt()) * fields.value("groupNum").toInt()
            * qMax(1, fields.value("receiverInfos").toArray().size());
        const qint64 worth = prices.value(fields.value("giftId").toString()) * count;
        if (qint64(fields.value("totalGiftDiamond").toDouble()) != worth) {
            faults << QStringLiteral("%1 x%2: %3 diamonds, not %4")
                          .arg(fields.value("giftId").toString())
                          .arg(count)
                          .arg(fields.value("totalGiftDiamond").toDouble())
                          .arg(worth);
        }
    }
    QVERIFY(gifts > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Every broadcast, chat line, gift and prank list of the world's scenarios tells
// the people it names as the world holds them when it goes out, not as the
// scenario wrote them: a name, a wealth level and a head picture changed since, and the
// entrant of an entry broadcast whose step leaves them out (a live's first
// entries do).
void TestLocalServer::scenarioPeopleAreToldAsTheyAreNow()
{
    RLocalWorld& world = m_server.server()->world();
    QHash<QString, QString> people = worldPeople();
    QHash<QString, int> levels = worldFigures("funLevel");
    QHash<QString, QString> pictures;
    for (const QString& id : { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10004") }) {
        QJsonObject user = world.user(id);
        QVERIFY(!user.isEmpty());
        user.insert(QStringLiteral("nickName"), user.value("nickName").toString() + QStringLiteral("二号"));
        user.insert(QStringLiteral("funLevel"), user.value("funLevel").toInt() + 3);
        // A picture of her own: a picture tells whose names stand beside it.
        user.insert(QStringLiteral("headUrl"), QStringLiteral("image/head/%1-new.png").arg(id));
        world.setUser(id, user);
        people.insert(id, user.value("nickName").toString());
        levels.insert(id, user.value("funLevel").toInt());
        pictures.insert(id, user.value("headUrl").toString());
    }
    const auto namesOneOfThem = [&pictures](const QJsonObject& step) {
        const QByteArray json = QJsonDocument(step).toJson(QJsonDocument::Compact);
        return std::any_of(pictures.keyBegin(), pictures.keyEnd(),
            [&json](const QString& id) { return json.contains("\"" + id.toUtf8() + "\""); });
    };

    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << message;
        }
    });
    // The host takes the room's chat lines on an IM connection of its own.
    RImConnection imLink;
    joinRoomChat(imLink, QStringLiteral("LP10001"));
    if (QTest::currentTestFailed()) {
        return;
    }
    QList<QJsonObject> lines;
    QObject::connect(&imLink, &RImConnection::sigPush, &context, [&lines](const QString&, const RProtoMsgPtr& message) {
        for (const QJsonValue& item : message->toJsonObject().value("items").toArray()) {
            const QJsonObject line
                = QJsonDocument::fromJson(item.toObject().value("payload").toString().toUtf8()).object();
            if (!line.isEmpty()) {
                lines << line;
            }
        }
    });

    // Every step of every scenario naming one of them, played in the host's room.
    int broadcasts = 0;
    int said = 0;
    int pranks = 0;
    int gifts = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonValue& value : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            QJsonObject step = value.toObject();
            if (!namesOneOfThem(step)) {
                continue;
            }
            step.remove(QStringLiteral("at"));
            step.remove(QStringLiteral("everyone"));
            if (step.contains(QStringLiteral("broadcast"))) {
                QJsonObject message = step.value(QStringLiteral("message")).toObject();
                if (message.contains(QStringLiteral("roomId"))) {
                    message.insert(QStringLiteral("roomId"), QStringLiteral("LP10001"));
                    step.insert(QStringLiteral("message"), message);
                }
                QVERIFY2(m_server.server()->playStep(step), qPrintable(name));
                ++broadcasts;
            } else if (step.value(QStringLiteral("im")).toObject().contains(QStringLiteral("group"))) {
                QJsonObject line = step.value(QStringLiteral("im")).toObject();
                line.insert(QStringLiteral("group"), QStringLiteral("LP10001"));
                QVERIFY2(m_server.server()->playStep(QJsonObject { { "im", line } }), qPrintable(name));
                ++said;
            } else if (step.value(QStringLiteral("roomGift")).toObject().value("roomId") == QLatin1String("LP10001")) {
                QVERIFY2(m_server.server()->playStep(step), qPrintable(name));
                ++gifts;
            } else if (step.contains(QStringLiteral("prank"))) {
                // A prank bought names its buyers in the room's prank list.
                QVERIFY2(m_server.server()->playStep(step), qPrintable(name));
                ++pranks;
            }
        }
    }
    QVERIFY(broadcasts > 20 && said > 3 && pranks > 0 && gifts > 3);
    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.LeaveRoomBroadcast" },
        { "message", QJsonObject { { "roomId", "LP10001" }, { "userId", "last" } } } }));
    QTRY_VERIFY(!heard.isEmpty() && heard.last()->getProtoName() == QLatin1String("RoomResult.LeaveRoomBroadcast"));
    QTRY_VERIFY(lines.size() >= said);

    // A head picture told beside the person's id: "where: id field=picture".
    static const QList<QPair<QString, QStringList>> pictureFields {
        { "userId", { "thirdIconurl", "avatar", "headUrl", "userHeadUrl", "userIcon", "userUrl" } },
        { "sendUserId", { "sendUserHeadUrl" } }, { "anchorId", { "anchorHeadUrl", "anchorIcon" } }
    };
    std::function<void(const QJsonValue&, const QString&, QStringList&)> mispictured
        = [&](const QJsonValue& value, const QString& where, QStringList& found) {
              if (value.isArray()) {
                  for (const QJsonValue& item : value.toArray()) {
                      mispictured(item, where, found);
                  }
                  return;
              }
              const QJsonObject object = value.toObject();
              if (object.value("isWarriorCloak").toBool()) {
                  return;
              }
              for (const auto& pair : pictureFields) {
                  const QString id = object.value(pair.first).toString();
                  for (const QString& field : pair.second) {
                      if (pictures.contains(id) && object.contains(field)
                          && object.value(field).toString() != pictures.value(id)) {
                          found << QStringLiteral("%1: %2 %3=%4").arg(where, id, field, object.value(field).toString());
                      }
                  }
              }
              for (const QJsonValue& inner : object) {
                  if (inner.isObject() || inner.isArray()) {
                      mispictured(inner, where, found);
                  }
              }
          };
    QStringList faults;
    int entrants = 0;
    for (const RProtoMsgPtr& message : qAsConst(heard)) {
        const QString name = message->getProtoName();
        const QJsonObject fields = message->toJsonObject();
        misnamed(fields, people, name, faults);
        mislevelled(fields, levels, name, faults);
        mispictured(fields, name, faults);
        const QString entrant = fields.value("userId").toString();
        if (name == QLatin1String("RoomResult.EnterRoomBroadcast") && pictures.contains(entrant)
            && !fields.value("isWarriorCloak").toBool()) {
            ++entrants;
            if (fields.value("funLevel").toInt() != levels.value(entrant)
                || fields.value("thirdIconurl").toString() != pictures.value(entrant)
                || urlDecode(fields.value("nickName").toString()) != people.value(entrant)) {
                faults << QStringLiteral("entry of %1: %2")
                              .arg(entrant, QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
            }
        }
    }
    for (const QJsonObject& line : qAsConst(lines)) {
        misnamed(line, people, QStringLiteral("chat line"), faults);
        mislevelled(line, levels, QStringLiteral("chat line"), faults, true);
        mispictured(line, QStringLiteral("chat line"), faults);
    }
    QVERIFY(entrants > 5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A person holds one noble rank (none when her record has none) in every
// file and scenario; an entry tells the rank she holds whatever its step
// says, and a viewer made a noble holds the rank from then on.
void TestLocalServer::nobleRankIsTheOneThePersonHolds()
{
    const QHash<QString, int> ranks = worldFigures("nobleId");
    QStringList found;
    std::function<void(const QJsonValue&, const QString&)> check = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                check(item, where);
            }
            return;
        }
        const QJsonObject object = value.toObject();
        // The broadcast that makes someone a noble tells the rank she now takes.
        if (object.value("broadcast").toString() == QLatin1String("NobleResult.NobleBroadcastResult")) {
            return;
        }
        const QString id = object.value("userId").toString();
        for (const char* field : { "nobleId", "currNobleId" }) {
            const QJsonValue rank = object.value(QLatin1String(field));
            const int given = rank.isString() ? rank.toString().toInt() : rank.toInt();
            if (ranks.contains(id) && !rank.isUndefined() && !object.value("isWarriorCloak").toBool()
                && given != ranks.value(id)) {
                found << QStringLiteral("%1: %2 %3=%4").arg(where, id, QLatin1String(field)).arg(given);
            }
        }
        for (const QJsonValue& inner : object) {
            check(inner, where);
        }
    };
    QStringList files = QDir(QStringLiteral(":/world")).entryList({ "*.json" }, QDir::Files);
    files.removeAll(QStringLiteral("users.json"));
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        files << QStringLiteral("scenarios/") + name;
    }
    for (const QString& file : qAsConst(files)) {
        check(worldJson(file), file);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

    RLocalWorld& world = m_server.server()->world();
    const QJsonObject before = world.user(QStringLiteral("10002"));
    QVERIFY(!before.contains(QStringLiteral("nobleId")));
    QCOMPARE(world.user(QStringLiteral("10003")).value("nobleId").toInt(), 3);
    QList<QJsonObject> entries;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&entries](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
                entries << message->toJsonObject();
            }
        });
    const auto enter = [this](const QString& userId, const QJsonValue& noble) {
        QJsonObject message { { "userId", userId }, { "roomId", "LP10001" }, { "jobId", 30 } };
        if (!noble.isUndefined()) {
            message.insert(QStringLiteral("nobleId"), noble);
        }
        return m_server.server()->playStep(
            QJsonObject { { "broadcast", "RoomResult.EnterRoomBroadcast" }, { "message", message } });
    };
    QVERIFY(enter(QStringLiteral("10002"), 5)); // a rank she does not hold
    QVERIFY(enter(QStringLiteral("10003"), QJsonValue::Undefined)); // no rank said
    QTRY_COMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).value("nobleId").toInt(), 0);
    QCOMPARE(entries.at(1).value("nobleId").toInt(), 3);

    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "NobleResult.NobleBroadcastResult" },
        { "message",
            QJsonObject { { "userId", "10002" }, { "nobleId", 2 }, { "roomId", "LP10001" }, { "msgId", "8" } } } }));
    QVERIFY(enter(QStringLiteral("10002"), QJsonValue::Undefined));
    QTRY_COMPARE(entries.size(), 3);
    QCOMPARE(entries.at(2).value("nobleId").toInt(), 2);
    world.setUser(QStringLiteral("10002"), before);
}

// A world whose people have names that look encoded, hold "%", a placeholder
// or markup: each arrives as it is wherever the client decodes it.
void TestLocalServer::hostileNamesArriveIntact()
{
    QTemporaryDir world;
    QVERIFY(world.isValid());
    QVERIFY(copyWorld(world.path()));
    const QHash<QString, QString> hostile { { "10003", QStringLiteral("%E4%BD%A0") },
        { "10004", QStringLiteral("100%") }, { "10102", QStringLiteral("{2}的%1") },
        { "10103", QStringLiteral("<b>大果</b> & %") } };
    for (const QString& file : { QStringLiteral("users.json"), QStringLiteral("service.json") }) {
        QFile in(world.filePath(file));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QJsonDocument doc = QJsonDocument::fromJson(in.readAll());
        in.close();
        QJsonArray people = doc.isArray() ? doc.array() : doc.object().value("viewers").toArray();
        for (int i = 0; i < people.size(); ++i) {
            QJsonObject person = people.at(i).toObject();
            if (hostile.contains(person.value("userId").toString())) {
                person.insert(QStringLiteral("nickName"), hostile.value(person.value("userId").toString()));
                person.insert(QStringLiteral("slogan"), hostile.value(person.value("userId").toString()));
                people.replace(i, person);
            }
        }
        if (doc.isArray()) {
            doc.setArray(people);
        } else {
            QJsonObject object = doc.object();
            object.insert(QStringLiteral("viewers"), people);
            doc.setObject(object);
        }
        QFile out(world.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(doc.toJson());
    }
    QVERIFY(m_server.start(world.path()));

    // The user records the views show.
    rUserInfoManager* users = rUserInfoManager::getInstance();
    for (auto it = hostile.constBegin(); it != hostile.constEnd(); ++it) {
        bool done = false;
        users->requestUserDetail(it.key(), false, 0).then([&done] { done = true; }).fail([&done] { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(users->getUserInfo(it.key()));
        QCOMPARE(users->getUserInfo(it.key())->getNickName(), it.value());
    }

    // A gift of the room names its sender and its receiver as they are.
    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("LiveResult.LiveRoomSendGiftsBroadcast")) {
            heard << message;
        }
    });
    QVERIFY(m_server.server()->playStep(QJsonObject { { QStringLiteral("roomGift"),
        QJsonObject { { QStringLiteral("roomId"), QStringLiteral("LP10001") }, { QStringLiteral("type"), 1 },
            { QStringLiteral("fromUserId"), QStringLiteral("10004") },
            { QStringLiteral("giftId"), QStringLiteral("A101G01") }, { QStringLiteral("giftNum"), 1 },
            { QStringLiteral("groupNum"), 1 },
            { QStringLiteral("receiverInfos"),
                QJsonArray { QJsonObject { { QStringLiteral("toUserId"), QStringLiteral("10003") } } } } } } }));
    QTRY_COMPARE(heard.size(), 1);
    QString from;
    QString to;
    heard.first()->getString(QStringLiteral("fromNickName"), from);
    heard.first()
        ->getMutableRepeatedPtrField(QStringLiteral("receiverInfos"))
        .first()
        ->getString(QStringLiteral("toNickName"), to);
    QCOMPARE(urlDecode(from), hostile.value("10004"));
    QCOMPARE(urlDecode(to), hostile.value("10003"));

    // A line of the room's life: the entry of a viewer.
    heard.clear();
    QList<RProtoMsgPtr> entries;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&entries](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
                entries << message;
            }
        });
    QVERIFY(m_server.server()->playStep(
        QJsonObject { { QStringLiteral("broadcast"), QStringLiteral("RoomResult.EnterRoomBroadcast") },
            { QStringLiteral("message"),
                QJsonObject { { QStringLiteral("roomId"), QStringLiteral("LP10001") },
                    { QStringLiteral("userId"), QStringLiteral("10103") },
                    { QStringLiteral("nickName"), hostile.value("10103") } } } }));
    QTRY_COMPARE(entries.size(), 1);
    QString entrant;
    entries.first()->getString(QStringLiteral("nickName"), entrant);
    QCOMPARE(urlDecode(entrant), hostile.value("10103"));
}

// Every list and record the client fills from a reply that carries names it
// decodes, in a world where every name is hostile: each name arrives as the
// world gives it, through the client's own decoding.
void TestLocalServer::hostileNamesArriveIntactInEveryList_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("names");
    const auto row = [](const char* view, const QString& command, const QVariantMap& fields, const QStringList& names) {
        QTest::newRow(view) << command << fields << names;
    };
    row("noble list", "RoomCmd.getNobleList", { { "roomId", "LP10001" }, { "index", 0 } }, { "nickName" });
    row("big-spender rank", "CenterCmd.getLiveRoomRankList",
        { { "roomId", "LP10001" }, { "rankType", 16 }, { "start", 1 }, { "end", 20 } }, { "userName" });
    row("fans group", "LiveRoomCmd.getFansGroupData", { { "liveUserId", "10001" } }, { "fansGroupName" });
    row("fans group members", "LiveRoomCmd.getFansGroupList",
        { { "liveUserId", "10001" }, { "start", 1 }, { "end", 20 } }, { "nickName" });
    row("kicked members", "RoomCmd.listKickMember", { { "roomId", "LP10001" } }, { "userName" });
    row("potential users", "PotentialUserCmd.getList", { { "type", 1 }, { "index", 0 } }, { "nickName" });
    row("potential user library", "PotentialUserCmd.getPotentialUserList", { { "type", 2 }, { "sortType", 0 } },
        { "nickName" });
    row("room members", "RoomCmd.getOnlineMembers", { { "roomId", "LP10002" }, { "start", 1 }, { "end", 30 } },
        { "nickName" });
    row("anchor panel", "LiveRoomCmd.getLiveUserInfo", { { "userId", "10002" }, { "roomId", "LP10002" } },
        { "nickName" });
    row("union anchors", "MyCmd.getUnionUserOptList",
        { { "userIds", QStringList { "10001", "10002" } }, { "unionId", "U100" } }, { "nickName" });
    row("anchor levels", "LiveRoomCmd.getAnchorsLevel", { { "unionLiveRoomId", "30001" } }, { "nickName" });
    row("user search", "CenterCmd.getRecommendUserInfoList",
        { { "keyword", "100" }, { "overLookUserId", "10001" }, { "start", 1 }, { "end", 50 }, { "type", 1 } },
        { "nickname" });
    row("mic anchor search", "CenterCmd.searchAnchorList",
        { { "keyword", "100" }, { "overLookUserId", "10001" }, { "start", 1 }, { "end", 100 } }, { "nickName" });
    row("interest card", "UserDetailCmd.getUserInterestCardInfo", { { "userId", "10003" } }, { "nickName" });
    row("private chat", "UserDetailCmd.getChatUserInfo", { { "userId", "10003" }, { "sourceType", 2 } },
        { "nickName" });
    row("week star", "BagCmd.getWeekStarGiftInfo", { { "weekStarGiftId", "A101G01" } }, { "charmName", "richName" });
    row("PK fight", "LiveRoomCmd.getLiveRoomFightData", { { "roomId", "LP10006" } },
        { "inviterName", "inviteeName", "userName" });
    row("running PKs", "LiveRoomCmd.getAllFightRoomList", {}, { "inviterName", "inviteeName" });
    row("room title", "RoomCmd.getRoomBase", { { "roomId", "LP10002" } }, { "roomName" });
    row("union channels", "ChannelCmd.getFunUnionChannelList", { { "unionId", "U100" } }, { "roomName" });
    row("unions", "LiveRoomCmd.getUnionChannelInfos", { { "pcType", 1 } }, { "unionName" });
    row("messages", "MessageCmd.getMsgList", { { "tabType", 16 } }, { "msgParams" });
    row("newest messages", "MessageCmd.getLastNewMsg", { { "tabTypes", QVariantList { 2, 16, 17, 18, 19 } } },
        { "msgParams" });
    row("red packet rain rank", "HongBaoRainCmd.getHongBaoRainRank", { { "hongbaoId", "1" } }, { "nickName" });
}

void TestLocalServer::hostileNamesArriveIntactInEveryList()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, names);
    QTemporaryDir world;
    QVERIFY(world.isValid());
    QVERIFY(copyWorld(world.path()));
    const QSet<QString> given = makeNamesHostile(world.path());
    QVERIFY(m_server.start(world.path()));

    RProtoBufMessage ask;
    fillRequest(ask, command, fields);
    const RRServerResponse reply = request(command, ask);
    QCOMPARE(reply.state, 1);
    QVERIFY(reply.message);
    QStringList texts;
    textsOf(*reply.message, names, texts);
    // A name the world gave comes out of the client's decoding as it was
    // given; a text that holds no such name (a figure, a role) shows no
    // trace of one either.
    int intact = 0;
    QStringList faults;
    for (const QString& text : qAsConst(texts)) {
        const QString shown = urlDecode(text);
        const bool isGiven
            = std::any_of(given.cbegin(), given.cend(), [&shown](const QString& name) { return shown.contains(name); });
        if (isGiven) {
            ++intact;
        } else if (text.contains(kEscapeInName) || shown.contains(kEscapeInName)) {
            faults << text + QStringLiteral(" shows as ") + shown;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(intact > 0, qPrintable(QStringLiteral("no name of the world in: ") + texts.join(QStringLiteral(", "))));
}

namespace {

// The names a list of the client holds, one per row.
template <typename Row> QStringList namesIn(const QAbstractItemModel* model, QString Row::*name)
{
    QStringList names;
    for (int i = 0; model && i < model->rowCount(); ++i) {
        names << model->data(model->index(i, 0), Qt::DisplayRole).value<Row>().*name;
    }
    return names;
}

// Waits until the request has settled either way.
bool settled(const QtPromise::QPromise<void>& promise)
{
    auto done = std::make_shared<bool>(false);
    promise.then([done] { *done = true; }).fail([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, 10000);
}

} // namespace

// The lists the live window fills from those replies, in a world where every
// name is hostile: each row holds the name the world gave.
void TestLocalServer::hostileNamesReachTheClientsLists()
{
    QTemporaryDir world;
    QVERIFY(world.isValid());
    QVERIFY(copyWorld(world.path()));
    const QSet<QString> given = makeNamesHostile(world.path());
    QVERIFY(m_server.start(world.path()));

    RLiveMgr* live = RLiveMgr::getInstance();
    QVERIFY(settled(live->getTyrantRankList(16, 1, 20)));
    QVERIFY(settled(live->getNobleList(QStringLiteral("LP10001"), 0)));
    QVERIFY(settled(live->getFansGroupList(QStringLiteral("10001"), 1, 20)));
    QVERIFY(settled(live->getPotentialUserList(1, 0, false, false)));
    QVERIFY(settled(live->listKickMember(QStringLiteral("LP10001"), 0)));
    QVERIFY(settled(live->getFansGroupData(QStringLiteral("10001"))));

    const QMap<QString, QStringList> lists {
        { QStringLiteral("big-spender rank"),
            namesIn<TyrantRankInfo>(live->getTyrantRankModel(), &TyrantRankInfo::userName) },
        { QStringLiteral("noble list"),
            namesIn<NobleUserInfo>(live->getNobleUserListModel(), &NobleUserInfo::nickName) },
        { QStringLiteral("fans group members"),
            namesIn<FansInfo>(live->getFansModel(), &FansInfo::nickName)
                + namesIn<FansInfo>(live->getFansModel2(), &FansInfo::nickName) },
        { QStringLiteral("potential users"),
            namesIn<PotentialUserInfo>(live->getPotentialUserModel(), &PotentialUserInfo::nickName) },
        { QStringLiteral("kicked members"),
            namesIn<BlackListInfo>(live->getBlackListModel(), &BlackListInfo::userName) },
        { QStringLiteral("fans group"), { live->m_fansGroupInfo.name } },
    };
    QStringList faults;
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it) {
        if (it.value().isEmpty()) {
            faults << it.key() + QStringLiteral(": empty");
        }
        for (const QString& name : it.value()) {
            if (!given.contains(name)) {
                faults << it.key() + QStringLiteral(": ") + name;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// What a live shows of itself is what the room did in it: the diamonds of
// its gifts and the viewers who newly followed in its summary (a viewer who
// already follows, a fan of the world or one who followed in the last live,
// does not follow again, nor is the room told so), no wealth level the anchor
// has not earned (the host has points left to the next one), a task of its
// own in each live.
void TestLocalServer::liveFiguresFollowTheRoom()
{
    const QHash<QString, qint64> prices = giftPrices();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(R"([
        {"at": 0, "roomGift": {"roomId": "LP10001", "type": 2, "fromUserId": "10003", "fromNickName": "x",
            "giftId": "A116G01", "giftNum": 1, "groupNum": 1, "totalGiftDiamond": 1314,
            "receiverInfos": [{"toUserId": "10001", "toNickName": "y"}]}},
        {"at": 10, "roomGift": {"roomId": "LP10001", "type": 1, "fromUserId": "10004",
            "giftId": "A101G01", "giftNum": 99, "groupNum": 3, "receiverInfos": [{"toUserId": "10001"}]}},
        {"at": 20, "follow": {"roomId": "LP10001", "userId": "10003", "steps": [
            {"broadcast": "LiveResult.SpeakSwitchBroadcast", "message": {"roomId": "LP10001", "speakSwitch": true}}]}},
        {"at": 30, "follow": {"roomId": "LP10001", "userId": "10004"}},
        {"at": 40, "follow": {"roomId": "LP10001", "userId": "10003", "steps": [
            {"broadcast": "LiveResult.SpeakSwitchBroadcast", "message": {"roomId": "LP10001", "speakSwitch": true}}]}},
        {"at": 45, "follow": {"roomId": "LP10001", "userId": "10108"}},
        {"at": 50, "levelUp": {"roomId": "LP10001", "ingots": 1200, "num": 1}},
        {"at": 60, "broadcast": "HeartbeatSignalResult.HeartbeatSignalInfo",
            "message": {"roomId": "LP10001", "uniqueId": "hb-LP10001-${LIVE}", "clickNum": 1, "finishTaskClickTimes": 5,
                "remainSecond": 40, "userNickName": "${SEASON}"}},
        {"at": 70, "broadcast": "RedPacketResult.RedPacketNotice",
            "message": {"roomId": "LP10001", "type": 2, "num": 2, "value": 2, "userList": [
                {"userId": "10003", "value": 1, "createTime": "${TIME-90}"},
                {"userId": "10004", "value": 1, "createTime": "${TIME-soon}"}]}},
        {"at": 80, "broadcast": "BroadcastResult.CertificateDynamicBroadCast",
            "message": {"roomId": "LP10001", "title": "挚友证书：", "date": "${DATE}", "userNickName": "x"}},
        {"at": 90, "broadcast": "BroadcastResult.AnimationBroadcast",
            "message": {"roomId": "LP10001", "activityId": "A268", "desc": "婚礼邀请", "time": "${EPOCH_MS+604800}"}}
    ])");
    file.close();
    m_server.server()->setLiveScenario(file.fileName());

    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << message;
        }
    });
    const auto pushed = [&heard](const QString& name) {
        QList<RProtoMsgPtr> found;
        for (const RProtoMsgPtr& message : qAsConst(heard)) {
            if (message && message->getProtoName() == name) {
                found << message;
            }
        }
        return found;
    };
    const auto text = [](const RProtoMsgPtr& message, const char* field) {
        QString value;
        message->getString(QLatin1String(field), value);
        return value;
    };
    const auto call = [](const QString& command, const QList<QPair<QString, QString>>& fields) {
        RProtoBufMessage message;
        message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
        for (const auto& field : fields) {
            message.setString(field.first, field.second);
        }
        return request(command, message);
    };

    const int levelBefore = m_server.server()->world().user(QStringLiteral("10001")).value("funLevel").toInt();
    QStringList tasks;
    for (int live = 0; live < 2; ++live) {
        heard.clear();
        QCOMPARE(call(QStringLiteral("LiveRoomCmd.openLiveRoom"), { { "name", "今晚唱歌" } }).state, 1);
        QTRY_COMPARE(pushed(QStringLiteral("HeartbeatSignalResult.HeartbeatSignalInfo")).size(), 1);
        const RProtoMsgPtr task = pushed(QStringLiteral("HeartbeatSignalResult.HeartbeatSignalInfo")).first();
        tasks << text(task, "uniqueId");
        QCOMPARE(text(task, "userNickName"), RLocalServer::seasonOf(QDate::currentDate()));
        QVERIFY(!text(task, "userNickName").contains(QLatin1Char('$')));
        // A grab a minute and a half before the result was at that time of
        // this day; what is not a number of seconds stays as it stands.
        QTRY_COMPARE(pushed(QStringLiteral("RedPacketResult.RedPacketNotice")).size(), 1);
        const QJsonArray grabs = pushed(QStringLiteral("RedPacketResult.RedPacketNotice"))
                                     .first()
                                     ->toJsonObject()
                                     .value("userList")
                                     .toArray();
        QCOMPARE(grabs.size(), 2);
        const QTime grabbedAt = QTime::fromString(grabs.at(0).toObject().value("createTime").toString(), "HH:mm:ss");
        QVERIFY2(grabbedAt.isValid(), qPrintable(grabs.at(0).toObject().value("createTime").toString()));
        const int off = ((QTime::currentTime().addSecs(-90).secsTo(grabbedAt) % 86400) + 86400) % 86400;
        QVERIFY2(qMin(off, 86400 - off) <= 10, qPrintable(grabbedAt.toString()));
        QCOMPARE(grabs.at(1).toObject().value("createTime").toString(), QStringLiteral("${TIME-soon}"));
        // A certificate made now is of today; a wedding a week on is a week
        // from now.
        QTRY_COMPARE(pushed(QStringLiteral("BroadcastResult.AnimationBroadcast")).size(), 1);
        QCOMPARE(text(pushed(QStringLiteral("BroadcastResult.CertificateDynamicBroadCast")).value(0), "date"),
            QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
        qint64 weddingAt = 0;
        pushed(QStringLiteral("BroadcastResult.AnimationBroadcast"))
            .first()
            ->getInt64(QStringLiteral("time"), weddingAt);
        QVERIFY2(qAbs(weddingAt - QDateTime::currentDateTime().addDays(7).toMSecsSinceEpoch()) < 60000,
            qPrintable(QDateTime::fromMSecsSinceEpoch(weddingAt).toString(Qt::ISODate)));
        // The task of the running live is one the world answers clicks of.
        QCOMPARE(
            call(QStringLiteral("HeartbeatSignalCmd.clickHeartbeatSignal"), { { "uniqueId", tasks.last() } }).state, 1);

        // The banner's crown is worth the crown's price, the chat line's roses theirs.
        const QList<RProtoMsgPtr> gifts = pushed(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"));
        QCOMPARE(gifts.size(), 2);
        qint32 crown = 0;
        qint32 roses = 0;
        gifts.at(0)->getInt32(QStringLiteral("totalGiftDiamond"), crown);
        gifts.at(1)->getInt32(QStringLiteral("totalGiftDiamond"), roses);
        QCOMPARE(qint64(crown), prices.value(QStringLiteral("A116G01")));
        QCOMPARE(qint64(roses), 297 * prices.value(QStringLiteral("A101G01")));
        QCOMPARE(urlDecode(text(gifts.at(0), "fromNickName")), QStringLiteral("路过的鲸鱼"));
        // Sent now.
        for (const RProtoMsgPtr& gift : gifts) {
            qint64 sentAt = 0;
            gift->getInt64(QStringLiteral("sendTime"), sentAt);
            QVERIFY2(qAbs(sentAt - QDateTime::currentMSecsSinceEpoch()) < 60000, qPrintable(QString::number(sentAt)));
        }

        // The level-up step played, but the anchor has not spent its way to
        // the next level: no new level is announced, and the profile and the
        // level record keep the one it has.
        QCOMPARE(pushed(QStringLiteral("UserResult.IngotsDealBroadcast")).size(), 0);
        const RRServerResponse profile
            = call(QStringLiteral("MyCmd.getUserDetail"), { { "userId", LocalServerFixture::kSignedInUser } });
        qint32 funLevel = 0;
        profile.message->getInt32(QStringLiteral("funLevel"), funLevel);
        QCOMPARE(funLevel, levelBefore);
        qint32 pointsLeft = 0;
        call(QStringLiteral("MyCmd.getMyLevelInfo"), {})
            .message->getInt32(QStringLiteral("funLevelNextPoint"), pointsLeft);
        QVERIFY(pointsLeft > 0);

        // Who follows is told once, by the world's name, with what the
        // follower says; in the next live nobody follows again.
        QStringList followers;
        for (const RProtoMsgPtr& notice : pushed(QStringLiteral("LiveResult.LiveScreenBroadcast"))) {
            qint32 type = 0;
            notice->getInt32(QStringLiteral("type"), type);
            QCOMPARE(type, 3);
            followers << text(notice, "userId");
            QCOMPARE(urlDecode(text(notice, "nickName")), worldPeople().value(followers.last()));
        }
        QCOMPARE(followers, (live == 0 ? QStringList { "10003", "10004" } : QStringList()));
        QCOMPARE(pushed(QStringLiteral("LiveResult.SpeakSwitchBroadcast")).size(), live == 0 ? 1 : 0);
        // The host's fans are the world's and the new ones, each once.
        RProtoBufMessage page;
        fillRequest(page, QStringLiteral("LiveRoomCmd.getLiveFriendList"), { { "lastId", "" }, { "size", 100 } });
        QStringList fans;
        for (const QJsonValue& fan : listOf(QStringLiteral("LiveRoomCmd.getLiveFriendList"), page)) {
            fans << fan.toObject().value("userId").toString();
        }
        QCOMPARE(fans.count(QStringLiteral("10108")), 1);
        QCOMPARE(fans.count(QStringLiteral("10003")), 1);
        QCOMPARE(fans.count(QStringLiteral("10004")), 1);

        // The live ends: its summary counts the diamonds of the gifts given
        // in the room (the banner only told of one) and the viewers who
        // newly followed, each once.
        QCOMPARE(call(QStringLiteral("RoomCmd.leave"), { { "roomId", "LP10001" } }).state, 1);
        const RRServerResponse total = call(QStringLiteral("LiveRoomCmd.getOverLiveTotal"), {});
        qint32 diamonds = 0;
        qint32 follows = 0;
        total.message->getInt32(QStringLiteral("diamondTotal"), diamonds);
        total.message->getInt32(QStringLiteral("newFriendCount"), follows);
        QCOMPARE(diamonds, roses);
        QCOMPARE(follows, live == 0 ? 2 : 0);
    }
    m_server.server()->stopScenario();
    // Each live's task has an id of its own; the last live's old task is over.
    QCOMPARE(QSet<QString>(tasks.begin(), tasks.end()).size(), 2);
    QVERIFY(
        call(QStringLiteral("HeartbeatSignalCmd.clickHeartbeatSignal"), { { "uniqueId", tasks.first() } }).state != 1);
}

// The home window's figures: the information library's count is the users
// the library lists, the potential users of today, the three days and the seven days
// before are the users of those days, in the order asked, and today's
// big-spender total adds up today's list.
void TestLocalServer::homeFiguresComeFromTheLists()
{
    RProtoBufMessage flag;
    flag.make(QStringLiteral("PotentialUserCmd.proto"), QStringLiteral("PotentialUserCmd.getHidePotentialFlag"));
    const RRServerResponse library = request(QStringLiteral("PotentialUserCmd.getHidePotentialFlag"), flag);
    QString line;
    library.message->getString(QStringLiteral("potentialMsg"), line);

    const QDate today = QDate::currentDate();
    QSet<QString> seen[4];
    for (int type : { 1, 2, 3 }) {
        for (bool order : { false, true }) {
            RProtoBufMessage list;
            list.make(QStringLiteral("PotentialUserCmd.proto"), QStringLiteral("PotentialUserCmd.getList"));
            list.setInt32(QStringLiteral("type"), type);
            list.setInt32(QStringLiteral("index"), 0);
            list.setBool(QStringLiteral("order"), order);
            const QJsonArray rows = listOf(QStringLiteral("PotentialUserCmd.getList"), list);
            QVERIFY2(!rows.isEmpty(), qPrintable(QString::number(type)));
            QList<qint64> times;
            for (const QJsonValue& row : rows) {
                const qint64 time = row.toObject().value("rechargeTime").toVariant().toLongLong();
                const qint64 days = QDateTime::fromMSecsSinceEpoch(time).date().daysTo(today);
                QVERIFY2(type == 1 ? days == 0 : days >= 1 && days <= (type == 2 ? 3 : 7),
                    qPrintable(QString::number(days)));
                times << time;
                seen[type] << row.toObject().value("userId").toString();
            }
            QList<qint64> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            if (!order) {
                std::reverse(sorted.begin(), sorted.end());
            }
            QCOMPARE(times, sorted);
        }
    }
    QVERIFY(!seen[1].intersects(seen[2]));
    QVERIFY(seen[3].contains(seen[2]) && seen[3] != seen[2]);
    // "今日新增 N 位" counts the users of the information library the entry
    // opens (its list of type 2), not the home window's list of today.
    RProtoBufMessage libraryList;
    libraryList.make(QStringLiteral("PotentialUserCmd.proto"), QStringLiteral("PotentialUserCmd.getPotentialUserList"));
    libraryList.setInt32(QStringLiteral("type"), 2);
    libraryList.setInt32(QStringLiteral("sortType"), 0);
    const int inLibrary = listOf(QStringLiteral("PotentialUserCmd.getPotentialUserList"), libraryList).size();
    QVERIFY(inLibrary > 0 && inLibrary != seen[1].size());
    QVERIFY2(line.contains(QStringLiteral(" %1 位").arg(inLibrary)), qPrintable(line));

    qint64 today16 = 0;
    for (const QJsonValue& entry : worldJson(QStringLiteral("roomdata.json"))
                                       .toObject()
                                       .value("rankLists")
                                       .toObject()
                                       .value("LP10001")
                                       .toObject()
                                       .value("16")
                                       .toArray()) {
        today16 += qint64(entry.toObject().value("rankScore").toDouble());
    }
    RProtoBufMessage info;
    info.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveUserInfo"));
    info.setString(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    const RRServerResponse anchor = request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), info);
    QCOMPARE(anchor.state, 1);
    QCOMPARE(anchor.message->toJsonObject().value("contribute").toVariant().toLongLong(), today16);
}

// A red packet the anchor sends is grabbed by the room's viewers while it
// runs: its result names who took what, under the world's names.
void TestLocalServer::sentRedPacketIsGrabbedByTheRoom()
{
    const QHash<QString, QString> people = worldPeople();
    m_server.server()->setScenarioPace(10);
    QList<QJsonObject> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("RedPacketResult.RedPacketNotice")) {
            heard << message->toJsonObject();
        }
    });
    RProtoBufMessage send;
    send.make(QStringLiteral("RedPacketCmd.proto"), QStringLiteral("RedPacketCmd.sendRedPacket"));
    send.setString(QStringLiteral("id"), QStringLiteral("b1")); // 100 diamonds in 10 shares
    send.setInt32(QStringLiteral("after"), 60);
    QCOMPARE(request(QStringLiteral("RedPacketCmd.sendRedPacket"), send).state, 1);
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, 15000);
    m_server.server()->setScenarioPace(1);
    const QJsonObject notice = heard.first();
    const QJsonArray grabbed = notice.value("userList").toArray();
    QVERIFY(notice.value("num").toInt() > 0);
    QCOMPARE(notice.value("num").toInt(), grabbed.size());
    int worth = 0;
    for (const QJsonValue& grab : grabbed) {
        const QString id = grab.toObject().value("userId").toString();
        QVERIFY(id != LocalServerFixture::kSignedInUser);
        QCOMPARE(grab.toObject().value("name").toString(), people.value(id));
        worth += grab.toObject().value("value").toInt();
    }
    QCOMPARE(notice.value("value").toInt(), worth);
    QCOMPARE(notice.value("type").toInt() == 1, grabbed.size() == notice.value("totalNum").toInt());
}

// When a sent packet's time is up the room's box hears what still runs
// there: the other packet, newest first with its time left, and once none
// is left a count of 0, so that no box stays at "0s".
void TestLocalServer::roomBoxFollowsTheRunningPackets()
{
    m_server.server()->setScenarioPace(10);
    QList<QJsonObject> boxes;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&boxes](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("RedPacketResult.RoomRedPacketInfo")) {
            boxes << message->toJsonObject();
        }
    });
    const auto send = [this](int after) {
        RProtoBufMessage packet;
        packet.make(QStringLiteral("RedPacketCmd.proto"), QStringLiteral("RedPacketCmd.sendRedPacket"));
        packet.setString(QStringLiteral("id"), QStringLiteral("b1"));
        packet.setInt32(QStringLiteral("after"), after);
        return request(QStringLiteral("RedPacketCmd.sendRedPacket"), packet).state;
    };
    QCOMPARE(send(10), 1);
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(send(40), 1);
    QTRY_COMPARE(boxes.size(), 2);
    const QString second = boxes.at(1).value("redPacketId").toString();
    QVERIFY(second != boxes.at(0).value("redPacketId").toString());

    // The first (10 s on the world's clock) ends: the second still runs.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 3, 10000);
    QCOMPARE(boxes.at(2).value("roomId").toString(), QStringLiteral("LP") + LocalServerFixture::kSignedInUser);
    QCOMPARE(boxes.at(2).value("num").toInt(), 1);
    QCOMPARE(boxes.at(2).value("redPacketId").toString(), second);
    const int left = boxes.at(2).value("endTime").toInt();
    QVERIFY2(left > 0 && left <= 31, qPrintable(QString::number(left)));

    // The second ends: nothing runs, the box goes.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 4, 10000);
    m_server.server()->setScenarioPace(1);
    QCOMPARE(boxes.at(3).value("num").toInt(), 0);
}

// A viewer's wealth level rises when the viewer's points reach the next level
// of the level table, once: the room hears the new level, and from then on
// the world tells the viewer at that level, whatever a step says; points
// short of the next level tell nothing. The live's scenarios tell no level of
// their own.
void TestLocalServer::wealthLevelUpComesFromThePoints()
{
    const QJsonObject whale = m_server.server()->world().user(QStringLiteral("10003"));
    QCOMPARE(whale.value("funLevel").toInt(), 20);
    int nextLevelPoints = 0;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("dataTable/FunLevel.json")).toObject().value("rows").toArray()) {
        if (row.toObject().value("level").toInt() == 21) {
            nextLevelPoints = row.toObject().value("minPoint").toInt();
        }
    }
    const int pointsLeft = nextLevelPoints - whale.value("funPoint").toInt();
    QVERIFY(pointsLeft > 0);

    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/scenario-XXXXXX.json"));
    QVERIFY(file.open());
    file.write(QStringLiteral(R"([
        {"at": 0, "wealthPoints": {"userId": "10003", "points": %1, "inRoomId": "LP10002"}},
        {"at": 10, "broadcast": "RoomResult.EnterRoomBroadcast",
            "message": {"userId": "10003", "roomId": "LP10001", "nickName": "路过的鲸鱼", "funLevel": 20}},
        {"at": 15, "im": {"from": "10003", "group": "LP10001", "items": [{"custom": {"displayText": "晚上好",
            "payload": "{\"userId\": \"10003\", \"text\": \"晚上好\", \"userName\": \"路过的鲸鱼\", \"level\": 20}"}}]}},
        {"at": 20, "broadcast": "RoomResult.LeaveRoomBroadcast", "message": {"roomId": "LP10001", "userId": "last"}}
    ])")
                   .arg(pointsLeft)
                   .toUtf8());
    file.close();
    m_server.server()->setLiveScenario(file.fileName());
    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << message;
        }
    });
    // The host takes the room's chat lines on an IM connection of its own.
    RImConnection imLink;
    joinRoomChat(imLink, QStringLiteral("LP10001"));
    if (QTest::currentTestFailed()) {
        return;
    }
    int chatLevel = 0;
    QObject::connect(
        &imLink, &RImConnection::sigPush, &context, [&chatLevel](const QString&, const RProtoMsgPtr& message) {
            for (const QJsonValue& item : message->toJsonObject().value("items").toArray()) {
                chatLevel = QJsonDocument::fromJson(item.toObject().value("payload").toString().toUtf8())
                                .object()
                                .value("level")
                                .toInt();
            }
        });
    RProtoBufMessage open;
    fillRequest(open, QStringLiteral("LiveRoomCmd.openLiveRoom"), { { "name", "今晚唱歌" } });
    RProtoBufMessage profile;
    fillRequest(profile, QStringLiteral("MyCmd.getUserInfo"), { { "userId", "10003" } });
    // Two lives: the first raises the viewer to the next level, the second
    // (with the same points again, short of the level after it) does not.
    for (int live = 0; live < 2; ++live) {
        heard.clear();
        chatLevel = 0;
        QCOMPARE(request(QStringLiteral("LiveRoomCmd.openLiveRoom"), open).state, 1);
        QTRY_VERIFY(!heard.isEmpty() && heard.last()->getProtoName() == QLatin1String("RoomResult.LeaveRoomBroadcast"));
        QList<QStringList> levelUps;
        qint32 entryLevel = 0;
        for (const RProtoMsgPtr& message : qAsConst(heard)) {
            qint32 type = 0;
            if (message->getProtoName() == QLatin1String("BroadcastResult.CommonBroadCast")
                && message->getInt32(QStringLiteral("noticType"), type) && type == 3) {
                QStringList items;
                for (const QString& item : message->getRepeatedString(QStringLiteral("msgParam"))) {
                    items << urlDecode(item);
                }
                levelUps << items;
            } else if (message->getProtoName() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
                message->getInt32(QStringLiteral("funLevel"), entryLevel);
            }
        }
        if (live == 0) {
            QCOMPARE(levelUps, (QList<QStringList> { { "路过的鲸鱼", "20", "男爵1", "21" } }));
        } else {
            QVERIFY(levelUps.isEmpty());
        }
        QCOMPARE(entryLevel, 21);
        QTRY_COMPARE(chatLevel, 21);
        qint32 level = 0;
        request(QStringLiteral("MyCmd.getUserInfo"), profile).message->getInt32(QStringLiteral("funLevel"), level);
        QCOMPARE(level, 21);
    }
    m_server.server()->stopScenario();

    // The shipped scenarios leave level-ups to the world.
    QStringList told;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonValue& step : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            const QJsonObject message = step.toObject().value("message").toObject();
            const int type = message.value("noticType").toInt();
            if (step.toObject().value("broadcast").toString() == QLatin1String("BroadcastResult.CommonBroadCast")
                && (type == 3 || type == 4)) {
                told << name + QStringLiteral(": ") + message.value("msgParam").toVariant().toStringList().join(',');
            }
        }
    }
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
}

// A room's history tells each person it names as the world holds the person
// when the history is asked for, as a new line would: a level reached while
// the server runs, a record changed since (name, head picture, VIP level),
// the sender and the receiver of a gift alike; never the file's copy.
void TestLocalServer::roomHistoryTellsPeopleAsTheyAreNow()
{
    RLocalWorld& world = m_server.server()->world();
    const auto history = [this](const QString& roomId) {
        const QByteArray answer = rawHttp(m_server.server()->http().port(),
            "GET /reception/getMessage?roomId=" + roomId.toUtf8() + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object().value("data").toArray();
    };
    // Every field naming a person of the world that differs from the record:
    // "room: id field=value".
    const auto stale = [&world](const QString& roomId, const QJsonArray& lines, QSet<QString>& seen) {
        QStringList found;
        const auto check
            = [&](const QString& userId, const QJsonObject& object, const char* field, const char* recordField) {
                  const QJsonValue record = world.user(userId).value(QLatin1String(recordField));
                  seen.insert(userId);
                  if (object.value(QLatin1String(field)) != record) {
                      found << QStringLiteral("%1: %2 %3=%4 (record %5)")
                                   .arg(roomId, userId, QLatin1String(field),
                                       object.value(QLatin1String(field)).toVariant().toString(),
                                       record.toVariant().toString());
                  }
              };
        for (const QJsonValue& value : lines) {
            const QJsonObject content = value.toObject().value("content").toObject();
            if (value.toObject().value("type").toInt() == 1) {
                const QJsonObject data = content.value("msgContent").toObject().value("data").toObject();
                const QString userId = data.value("userId").toString();
                check(userId, data, "author", "nickName");
                check(userId, data, "thirdIconurl", "headUrl");
                check(userId, data, "funLevel", "funLevel");
                check(userId, data, "viplv", "vipLevel");
            } else {
                const QString fromUserId = content.value("fromUserId").toString();
                check(fromUserId, content, "fromNickName", "nickName");
                check(fromUserId, content, "fromFunlevel", "funLevel");
                const QJsonObject receiver = content.value("receiverInfos").toArray().first().toObject();
                check(receiver.value("toUserId").toString(), receiver, "toNickName", "nickName");
                check(receiver.value("toUserId").toString(), content, "toFunlevel", "funLevel");
            }
        }
        return found;
    };

    // The viewer reaches the next wealth level; a regular renames and comes
    // with a new picture and VIP level; the host rises a level.
    const QJsonObject whale = world.user(QStringLiteral("10003"));
    int nextLevelPoints = 0;
    for (const QJsonValue& row :
        worldJson(QStringLiteral("dataTable/FunLevel.json")).toObject().value("rows").toArray()) {
        if (row.toObject().value("level").toInt() == whale.value("funLevel").toInt() + 1) {
            nextLevelPoints = row.toObject().value("minPoint").toInt();
        }
    }
    QVERIFY(nextLevelPoints > whale.value("funPoint").toInt());
    QVERIFY(m_server.server()->playStep(QJsonObject { { "wealthPoints",
        QJsonObject { { "userId", "10003" }, { "points", nextLevelPoints - whale.value("funPoint").toInt() },
            { "inRoomId", "LP10002" } } } }));
    QTRY_COMPARE(world.user(QStringLiteral("10003")).value("funLevel").toInt(), whale.value("funLevel").toInt() + 1);
    QJsonObject regular = world.user(QStringLiteral("10005"));
    regular.insert(QStringLiteral("nickName"), QStringLiteral("深夜食堂二号店"));
    regular.insert(QStringLiteral("headUrl"), QStringLiteral("image/head/10004.png"));
    regular.insert(QStringLiteral("vipLevel"), regular.value("vipLevel").toInt() + 1);
    world.setUser(QStringLiteral("10005"), regular);
    QJsonObject host = world.user(LocalServerFixture::kSignedInUser);
    host.insert(QStringLiteral("funLevel"), host.value("funLevel").toInt() + 1);
    world.setUser(LocalServerFixture::kSignedInUser, host);

    QSet<QString> seen;
    QStringList found;
    int lines = 0;
    for (const QString& roomId : { QStringLiteral("LP10001"), QStringLiteral("LP10002") }) {
        const QJsonArray shown = history(roomId);
        lines += shown.size();
        found << stale(roomId, shown, seen);
    }
    QVERIFY(lines > 10);
    QVERIFY(seen.contains(QStringLiteral("10003")) && seen.contains(QStringLiteral("10005"))
        && seen.contains(LocalServerFixture::kSignedInUser));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// A grade-up banner of the shipped scenarios congratulates an anchor on the
// grade the world gives that anchor (the one the anchor's room shows).
void TestLocalServer::scenarioGradeUpsAreTheWorldsGrades()
{
    QHash<QString, int> grades;
    for (const QJsonValue& entry : worldJson(QStringLiteral("pk.json")).toObject().value("anchorsLevel").toArray()) {
        grades.insert(entry.toObject().value("userId").toString(), entry.toObject().value("level").toInt());
    }
    QVERIFY(!grades.isEmpty());
    int banners = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonValue& step : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            const QJsonObject message = step.toObject().value("message").toObject();
            if (step.toObject().value("broadcast").toString() != QLatin1String("BroadcastResult.CommonBroadCast")
                || message.value("activityNum").toInt() != 1001) {
                continue;
            }
            ++banners;
            const QString anchor = message.value("userId").toString();
            QVERIFY2(grades.contains(anchor), qPrintable(name + QStringLiteral(": ") + anchor));
            QVERIFY2(message.value("ratedParameters").toVariant().toInt() == grades.value(anchor),
                qPrintable(name + QStringLiteral(": ") + anchor + QStringLiteral(" LV")
                    + message.value("ratedParameters").toVariant().toString()));
        }
    }
    QVERIFY(banners > 0);
}

// The big-spender lists of a room count what the room received: today's and
// this week's add the gifts of today to the world's earlier ones, this live's
// the gifts of the running live; the anchor's total of today, asked for or
// told to the room after each gift, adds up today's list.
void TestLocalServer::bigSpenderListsCountTheRoomsGifts()
{
    const qint64 crown = giftPrices().value(QStringLiteral("A116G01"));
    QVERIFY(crown > 0);
    const auto scores = [](int rankType) {
        RProtoBufMessage list;
        fillRequest(list, QStringLiteral("CenterCmd.getLiveRoomRankList"),
            { { "roomId", "LP10001" }, { "rankType", rankType }, { "start", 1 }, { "end", 50 } });
        QMap<QString, qint64> byUser;
        qint64 last = std::numeric_limits<qint64>::max();
        for (const QJsonValue& entry : listOf(QStringLiteral("CenterCmd.getLiveRoomRankList"), list)) {
            const qint64 score = qint64(entry.toObject().value("rankScore").toDouble());
            if (score > last) {
                qWarning() << "out of order:" << entry;
                return QMap<QString, qint64>();
            }
            last = score;
            byUser.insert(entry.toObject().value("userId").toString(), score);
        }
        return byUser;
    };
    const auto todaysTotal = [] {
        RProtoBufMessage info;
        fillRequest(
            info, QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", LocalServerFixture::kSignedInUser } });
        return request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), info)
            .message->toJsonObject()
            .value("contribute")
            .toVariant()
            .toLongLong();
    };
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();

    const QMap<QString, qint64> today = scores(16);
    const QMap<QString, qint64> week = scores(17);
    const QMap<QString, qint64> thisLive = scores(19);
    QVERIFY(!today.isEmpty());
    // Two crowns of a viewer on today's list already, one of one who is not.
    const QString listed = today.firstKey();
    const QString newcomer = QStringLiteral("10003");
    QVERIFY(!today.contains(newcomer));
    // A step is told to the world as it plays; the room hears its new total after each gift.
    QStringList incomes;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&incomes](int, RProtoMsgPtr message) {
            qint32 action = 0;
            QString param;
            if (message && message->getProtoName() == QLatin1String("RoomResult.RoomActionBroadcast")
                && message->getInt32(QStringLiteral("actType"), action) && action == 200) {
                message->getString(QStringLiteral("param"), param);
                incomes << param;
            }
        });
    for (const QString& sender : { listed, listed, newcomer }) {
        QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
            QJsonObject { { "roomId", "LP10001" }, { "fromUserId", sender }, { "giftId", "A116G01" }, { "giftNum", 1 },
                { "groupNum", 1 }, { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", "10001" } } } } } } }));
    }

    for (const auto& kind : { qMakePair(16, today), qMakePair(17, week), qMakePair(19, thisLive) }) {
        const QMap<QString, qint64> now = scores(kind.first);
        QMap<QString, qint64> expected = kind.second;
        expected[listed] += 2 * crown;
        expected[newcomer] += crown;
        QCOMPARE(now, expected);
    }
    qint64 sum = 0;
    for (qint64 score : scores(16)) {
        sum += score;
    }
    QCOMPARE(todaysTotal(), sum);
    QTRY_COMPARE(incomes.size(), 3);
    QCOMPARE(incomes.last(), QString::number(sum));
}

// Each room has its own big-spender list of today, the world's for that
// room (none where the world gives none), and the header's total of the
// room's anchor on air, asked for in that room, is what that list adds up to.
void TestLocalServer::eachRoomsBigSpenderListIsItsOwn_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("anchorId");
    QTest::newRow("the own room") << "LP10001"
                                  << "10001";
    QTest::newRow("another anchor's room") << "LP10002"
                                           << "10002";
    QTest::newRow("a room without a list of the world") << "LP10006"
                                                        << "10006";
    QTest::newRow("a channel's hall, its anchor on air") << "30001"
                                                         << "10002";
    QTest::newRow("a hall without a list of the world") << "30003"
                                                        << "10002";
}

void TestLocalServer::eachRoomsBigSpenderListIsItsOwn()
{
    QFETCH(QString, roomId);
    QFETCH(QString, anchorId);
    QMap<QString, qint64> world;
    qint64 worldTotal = 0;
    for (const QJsonValue& entry : worldJson(QStringLiteral("roomdata.json"))
                                       .toObject()
                                       .value("rankLists")
                                       .toObject()
                                       .value(roomId)
                                       .toObject()
                                       .value("16")
                                       .toArray()) {
        const qint64 score = qint64(entry.toObject().value("rankScore").toDouble());
        world.insert(entry.toObject().value("userId").toString(), score);
        worldTotal += score;
    }
    RProtoBufMessage list;
    fillRequest(list, QStringLiteral("CenterCmd.getLiveRoomRankList"),
        { { "roomId", roomId }, { "rankType", 16 }, { "start", 1 }, { "end", 50 } });
    QMap<QString, qint64> listed;
    for (const QJsonValue& entry : listOf(QStringLiteral("CenterCmd.getLiveRoomRankList"), list)) {
        listed.insert(
            entry.toObject().value("userId").toString(), qint64(entry.toObject().value("rankScore").toDouble()));
    }
    QCOMPARE(listed, world);

    RProtoBufMessage info;
    fillRequest(info, QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", anchorId }, { "roomId", roomId } });
    const RRServerResponse anchor = request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), info);
    QCOMPARE(anchor.state, 1);
    QCOMPARE(anchor.message->toJsonObject().value("contribute").toVariant().toLongLong(), worldTotal);
}

// A PK's other side is an anchor of the world with a room of her own: the
// standing fights' anchors and rooms, the anchors the PK friend list offers,
// the random match's opponents and every fight a scenario names.
void TestLocalServer::everyPkOpponentIsAnAnchorWithARoom()
{
    QHash<QString, QString> roomOf;
    for (const QJsonValue& value : worldJson(QStringLiteral("users.json")).toArray()) {
        const QString roomId = value.toObject().value("roomId").toString();
        if (!roomId.isEmpty()) {
            roomOf.insert(value.toObject().value("userId").toString(), roomId);
        }
    }
    QHash<QString, QString> anchorOf;
    for (const QJsonValue& value : worldJson(QStringLiteral("rooms.json")).toArray()) {
        anchorOf.insert(value.toObject().value("roomId").toString(), value.toObject().value("anchorId").toString());
    }
    QStringList faults;
    int named = 0;
    const auto anchor = [&](const QString& where, const QString& userId) {
        if (userId.isEmpty() || userId.contains(QLatin1Char('{'))) {
            return; // a placeholder the server fills in
        }
        ++named;
        const QString roomId = roomOf.value(userId);
        if (roomId.isEmpty() || anchorOf.value(roomId) != userId) {
            faults << QStringLiteral("%1: %2 is no anchor with a room").arg(where, userId);
        }
    };
    const QJsonObject pk = worldJson(QStringLiteral("pk.json")).toObject();
    const QJsonObject fights = pk.value("fights").toObject();
    QVERIFY(!fights.isEmpty());
    for (auto it = fights.begin(); it != fights.end(); ++it) {
        const QJsonObject fight = it.value().toObject();
        anchor(QStringLiteral("pk.json/fights"), fight.value("inviterId").toString());
        anchor(QStringLiteral("pk.json/fights"), fight.value("inviteeId").toString());
        QSet<QString> sides;
        for (const QJsonValue& side : fight.value("list").toArray()) {
            sides << side.toObject().value("roomId").toString();
        }
        const QSet<QString> rooms { it.key(), roomOf.value(fight.value("inviterId").toString()),
            roomOf.value(fight.value("inviteeId").toString()) };
        if (sides != rooms) {
            faults << QStringLiteral("pk.json/fights/%1: its sides are not its anchors' rooms").arg(it.key());
        }
    }
    for (const QJsonValue& id : pk.value("fightFriends").toArray()) {
        anchor(QStringLiteral("pk.json/fightFriends"), id.toString());
    }
    for (const QJsonValue& id :
        pk.value("invitations").toObject().value("random").toObject().value("outcomes").toArray()) {
        if (id.toString() != QLatin1String("-")) {
            anchor(QStringLiteral("pk.json/random"), id.toString());
        }
    }
    // A fight a scenario tells of names its anchors as inviter and invitee.
    std::function<void(const QJsonValue&, const QString&)> walk = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                walk(item, where);
            }
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (const char* key : { "inviterId", "inviteeId" }) {
                if (object.value(QLatin1String(key)).isString()) {
                    anchor(where, object.value(QLatin1String(key)).toString());
                }
            }
            for (const QJsonValue& child : object) {
                walk(child, where);
            }
        }
    };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        walk(worldJson(QStringLiteral("scenarios/") + name), QStringLiteral("scenarios/") + name);
    }
    QVERIFY(named > 4);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Another anchor's total of today, as her room's header asks for it and as
// her room is told after a gift there, is what her room's list of today adds
// up to.
void TestLocalServer::anotherAnchorsTotalAddsUpHerList()
{
    const QString star = QStringLiteral("10002");
    const QString room = QStringLiteral("LP10002");
    const auto listed = [&room] {
        RProtoBufMessage list;
        fillRequest(list, QStringLiteral("CenterCmd.getLiveRoomRankList"),
            { { "roomId", room }, { "rankType", 16 }, { "start", 1 }, { "end", 50 } });
        qint64 sum = 0;
        for (const QJsonValue& entry : listOf(QStringLiteral("CenterCmd.getLiveRoomRankList"), list)) {
            sum += qint64(entry.toObject().value("rankScore").toDouble());
        }
        return sum;
    };
    const auto asked = [&star] {
        RProtoBufMessage info;
        fillRequest(info, QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", star } });
        return request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), info)
            .message->toJsonObject()
            .value("contribute")
            .toVariant()
            .toLongLong();
    };
    QCOMPARE(asked(), listed());

    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.enter"), room).state, 1);
    QStringList incomes;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&incomes](int, RProtoMsgPtr message) {
            qint32 action = 0;
            QString param;
            if (message && message->getProtoName() == QLatin1String("RoomResult.RoomActionBroadcast")
                && message->getInt32(QStringLiteral("actType"), action) && action == 200) {
                message->getString(QStringLiteral("param"), param);
                incomes << param;
            }
        });
    QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
        QJsonObject { { "roomId", room }, { "fromUserId", "10003" }, { "giftId", "A106G01" }, { "giftNum", 1 },
            { "groupNum", 1 }, { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", star } } } } } } }));
    // Her room's own life may give her a gift meanwhile: the last notice
    // tells the total of all of them.
    QTRY_VERIFY(!incomes.isEmpty());
    QTRY_COMPARE(incomes.last(), QString::number(listed()));
    QCOMPARE(asked(), listed());
    QCOMPARE(roomRequest(QStringLiteral("RoomCmd.leave"), room).state, 1);
}

// The figures of the live assistant's weekly line in the host's message list:
// the hours on air and the diamonds received this week.
QStringList assistantWeekFigures()
{
    RProtoBufMessage list;
    fillRequest(list, QStringLiteral("MessageCmd.getMsgList"), { { "tabType", 19 }, { "msgNum", 20 } });
    for (const QJsonValue& row : listOf(QStringLiteral("MessageCmd.getMsgList"), list)) {
        if (row.toObject().value("msgId").toString() == QLatin1String("6")) {
            QStringList params;
            for (const QVariant& param : row.toObject().value("msgParams").toArray().toVariantList()) {
                params << urlDecode(param.toString());
            }
            return params;
        }
    }
    return QStringList();
}

// The live assistant's weekly line gives the host's hours on air and the
// diamonds received this week, as the world recorded its lives (those before
// the server ran and its own), in the message list and in the pushed notice
// alike.
void TestLocalServer::assistantCountsTheWeeksLives()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime weekStart(now.date().addDays(1 - now.date().dayOfWeek()), QTime(0, 0));
    if (weekStart.secsTo(now) < 3 * 3600) {
        QSKIP("the week began less than three hours ago: the world's lives of this week are not all in it");
    }
    // A world whose host went on air 2 hours ago for 90 minutes (and 10 days
    // ago, in another week).
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(copyWorld(folder.path()));
    {
        QFile file(folder.filePath(QStringLiteral("roomdata.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        data.insert(QStringLiteral("lives"),
            QJsonObject { { LocalServerFixture::kSignedInUser,
                QJsonArray { QJsonObject { { "ageMinutes", 120 }, { "minutes", 90 }, { "diamonds", 1500 } },
                    QJsonObject { { "ageMinutes", 14400 }, { "minutes", 300 }, { "diamonds", 9000 } } } } });
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(data).toJson());
    }
    m_server.stop();
    QVERIFY(m_server.start(folder.path()));

    QString pushedHours;
    QString pushedDiamonds;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context,
        [&pushedHours, &pushedDiamonds](int, RProtoMsgPtr message) {
            const QStringList params
                = message ? message->getRepeatedString(QStringLiteral("msgParams")) : QStringList();
            if (message && message->getProtoName() == QLatin1String("MessageResult.NewMessageBroadcast")
                && params.size() == 2) {
                pushedHours = urlDecode(params.at(0));
                pushedDiamonds = urlDecode(params.at(1));
            }
        });
    // The home window hears the figures before the host has listed them
    // (once listed, they are read and no news to push).
    RProtoBufMessage flag;
    fillRequest(flag, QStringLiteral("PotentialUserCmd.getHideFlag"), {});
    QCOMPARE(request(QStringLiteral("PotentialUserCmd.getHideFlag"), flag).state, 1);
    QTRY_COMPARE(pushedHours, QStringLiteral("1.5"));
    QCOMPARE(pushedDiamonds, QStringLiteral("1500"));
    const auto listed = [] { return assistantWeekFigures(); };
    QCOMPARE(listed(), (QStringList { "1.5", "1500" }));

    // A live of the server's own: its gifts count at once.
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();
    QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
        QJsonObject { { "roomId", "LP10001" }, { "fromUserId", "10004" }, { "giftId", "A101G01" }, { "giftNum", 10 },
            { "groupNum", 1 }, { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", "10001" } } } } } } }));
    const qint64 roses = 10 * giftPrices().value(QStringLiteral("A101G01"));
    QTRY_COMPARE(listed().value(1), QString::number(1500 + roses));
    QCOMPARE(listed().value(0), QStringLiteral("1.5"));

    // The live ends: the home window hears the week's figures with it (the
    // figures pushed as it opened had none of it).
    pushedDiamonds.clear();
    RProtoBufMessage leave;
    fillRequest(leave, QStringLiteral("RoomCmd.leave"), { { "roomId", "LP10001" } });
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), leave).state, 1);
    QTRY_COMPARE(pushedDiamonds, QString::number(1500 + roses));
    QCOMPARE(listed().value(1), pushedDiamonds);
}

// The scenario the server plays as it starts, before the host goes on air,
// gives the host nothing: the assistant's figures of the week are those of
// the host's lives, so they stay as they were.
void TestLocalServer::startUpScenarioLeavesTheHostsFiguresAlone()
{
    const QStringList before = assistantWeekFigures();
    QCOMPARE(before.size(), 2);
    QTemporaryFile fast(QDir::tempPath() + QStringLiteral("/startup-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastScenario(QStringLiteral("demo.json"), 16, fast));
    int played = 0;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&played](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("BroadcastResult.OfficialBroadcast")) {
                ++played;
            }
        });
    QVERIFY(m_server.server()->playScenario(fast.fileName()));
    QTRY_COMPARE(played, 2); // its last steps
    m_server.server()->stopScenario();
    QCOMPARE(assistantWeekFigures(), before);
}

namespace {

// The figures a room shows of what its anchor received: the room's gift list
// of the running live (its diamonds and the count of each gift), the sums of
// its big-spender lists of the live, of today and of the week, the header's
// total of today, and for the host the live assistant's diamonds of the week.
QMap<QString, qint64> roomFigures(const QString& httpUrl, const QString& roomId, const QString& anchorId)
{
    QMap<QString, qint64> figures;
    auto outcome
        = watch(RHttpComm::getInstance()->get(QUrl(httpUrl + QStringLiteral("/h5/gift/received?roomId=") + roomId)));
    if (!QTest::qWaitFor([&] { return outcome->done; }, 10000)) {
        qWarning() << "roomFigures: no gift list of" << roomId;
    }
    for (const QJsonValue& gift : QJsonDocument::fromJson(outcome->body).object().value("gifts").toArray()) {
        figures[QStringLiteral("gift list")] += qint64(gift.toObject().value("diamonds").toDouble());
        figures[QStringLiteral("gift list: ") + gift.toObject().value("giftId").toString()]
            += qint64(gift.toObject().value("count").toDouble());
    }
    const QList<QPair<int, QString>> ranks { { 19, QStringLiteral("live's list") },
        { 16, QStringLiteral("today's list") }, { 17, QStringLiteral("week's list") } };
    for (const auto& rank : ranks) {
        RProtoBufMessage list;
        fillRequest(list, QStringLiteral("CenterCmd.getLiveRoomRankList"),
            { { "roomId", roomId }, { "rankType", rank.first }, { "start", 1 }, { "end", 50 } });
        qint64& sum = figures[rank.second];
        for (const QJsonValue& entry : listOf(QStringLiteral("CenterCmd.getLiveRoomRankList"), list)) {
            sum += qint64(entry.toObject().value("rankScore").toDouble());
        }
    }
    RProtoBufMessage info;
    fillRequest(info, QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", anchorId }, { "roomId", roomId } });
    const RRServerResponse header = request(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), info);
    figures[QStringLiteral("header's total")]
        = header.message ? header.message->toJsonObject().value("contribute").toVariant().toLongLong() : -1;
    if (anchorId == LocalServerFixture::kSignedInUser) {
        figures[QStringLiteral("assistant's week")] = assistantWeekFigures().value(1).toLongLong();
    }
    return figures;
}

} // namespace

// Over a live of the world's scenarios, with banners of gifts given in other
// rooms among its gifts, what the host received is what the room's own gift
// lines told: the gift list, the big-spender lists and header, the live
// assistant and the live's summary all grow by their worth, each gift once,
// and by nothing else.
void TestLocalServer::hostReceivesOnlyTheRoomsOwnGifts()
{
    const QString host = LocalServerFixture::kSignedInUser;
    const QString room = QStringLiteral("LP10001");
    const QHash<QString, qint64> prices = giftPrices();
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();
    const QMap<QString, qint64> before = roomFigures(m_server.server()->httpUrl(), room, host);

    QList<QJsonObject> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("LiveResult.LiveRoomSendGiftsBroadcast")) {
            heard << message->toJsonObject();
        }
    });
    int played = 0;
    for (const QJsonValue& step : liveSteps()) {
        if (step.toObject().contains(QStringLiteral("roomGift"))) {
            QVERIFY(m_server.server()->playStep(step.toObject()));
            ++played;
        }
    }
    QVERIFY(played > 0);
    QTRY_COMPARE(heard.size(), played);

    // What the room's own lines told, gift by gift; the banners heard beside them.
    qint64 given = 0;
    QMap<QString, qint64> counts;
    int banners = 0;
    for (const QJsonObject& gift : qAsConst(heard)) {
        if (gift.value("type").toInt() != 1) {
            ++banners;
            continue;
        }
        if (gift.value("roomId").toString() != room) {
            continue;
        }
        for (const QJsonValue& receiver : gift.value("receiverInfos").toArray()) {
            if (receiver.toObject().value("toUserId").toString() == host) {
                const qint64 count = qint64(gift.value("giftNum").toInt()) * gift.value("groupNum").toInt();
                given += prices.value(gift.value("giftId").toString()) * count;
                counts[QStringLiteral("gift list: ") + gift.value("giftId").toString()] += count;
            }
        }
    }
    QVERIFY(given > 0);
    QVERIFY(banners > 0);

    const QMap<QString, qint64> after = roomFigures(m_server.server()->httpUrl(), room, host);
    QStringList faults;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const qint64 grown = it.value() - before.value(it.key());
        const qint64 expected = it.key().startsWith(QLatin1String("gift list: ")) ? counts.value(it.key()) : given;
        if (grown != expected) {
            faults << QStringLiteral("%1 grew by %2, not %3").arg(it.key()).arg(grown).arg(expected);
        }
    }
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (!after.contains(it.key())) {
            faults << it.key() + QStringLiteral(" is missing");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The live's summary counts the same.
    RProtoBufMessage leave;
    fillRequest(leave, QStringLiteral("RoomCmd.leave"), { { "roomId", room } });
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), leave).state, 1);
    RProtoBufMessage total;
    fillRequest(total, QStringLiteral("LiveRoomCmd.getOverLiveTotal"), {});
    const RRServerResponse summary = request(QStringLiteral("LiveRoomCmd.getOverLiveTotal"), total);
    QVERIFY(summary.message);
    QCOMPARE(qint64(summary.message->toJsonObject().value("diamondTotal").toDouble()), given);
}

// A whole-site banner tells of a gift given in the room it names: it reaches
// the host wherever it was given, and changes no figure of the host's room
// nor of the room it names (that room's own line booked the gift).
void TestLocalServer::bannersBookNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("luckyGiftId");
    QTest::newRow("banner of another room") << 0 << "LP10002"
                                            << "";
    QTest::newRow("moving banner of another room") << 2 << "LP10006"
                                                   << "";
    QTest::newRow("lucky banner of another room") << 0 << "LP10002"
                                                  << "A118G01";
    QTest::newRow("banner of the host's room") << 0 << "LP10001"
                                               << "";
    QTest::newRow("moving banner of the host's room") << 2 << "LP10001"
                                                      << "";
}

void TestLocalServer::bannersBookNothing()
{
    QFETCH(int, type);
    QFETCH(QString, roomId);
    QFETCH(QString, luckyGiftId);
    const QString host = LocalServerFixture::kSignedInUser;
    const QString anchor = roomId.mid(2);
    QCOMPARE(openOwnLive().state, 1);
    m_server.server()->stopLiveScenarios();
    const QMap<QString, qint64> hostsBefore
        = roomFigures(m_server.server()->httpUrl(), QStringLiteral("LP10001"), host);
    const QMap<QString, qint64> roomsBefore = roomFigures(m_server.server()->httpUrl(), roomId, anchor);

    QList<RProtoMsgPtr> heard;
    QObject context;
    QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
        if (message) {
            heard << message;
        }
    });
    const auto pushed = [&heard](const QString& name) {
        QList<QJsonObject> found;
        for (const RProtoMsgPtr& message : qAsConst(heard)) {
            if (message->getProtoName() == name) {
                found << message->toJsonObject();
            }
        }
        return found;
    };
    QJsonObject gift { { "roomId", roomId }, { "type", type }, { "fromUserId", "10005" }, { "giftId", "A101G01" },
        { "giftNum", 999 }, { "groupNum", 100 },
        { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", anchor } } } } };
    if (!luckyGiftId.isEmpty()) {
        gift.insert(QStringLiteral("luckyGiftId"), luckyGiftId);
        gift.insert(QStringLiteral("spGiftType"), 2);
    }
    QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift", gift } }));
    // Pushes arrive in order: once a later one of the host's room is in, the banner's answer is too.
    QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.LeaveRoomBroadcast" },
        { "message", QJsonObject { { "roomId", "LP10001" }, { "userId", "last" } } } }));
    QTRY_COMPARE(pushed(QStringLiteral("RoomResult.LeaveRoomBroadcast")).size(), 1);
    const QList<QJsonObject> told = pushed(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().value("type").toInt(), type);
    QCOMPARE(told.first().value("roomId").toString(), roomId);
    QCOMPARE(qint64(told.first().value("totalGiftDiamond").toDouble()),
        99900 * giftPrices().value(QStringLiteral("A101G01")));
    // No room was told a new big-spender total.
    QCOMPARE(pushed(QStringLiteral("RoomResult.RoomActionBroadcast")).size(), 0);

    QCOMPARE(roomFigures(m_server.server()->httpUrl(), QStringLiteral("LP10001"), host), hostsBefore);
    QCOMPARE(roomFigures(m_server.server()->httpUrl(), roomId, anchor), roomsBefore);
}

// A rain's rewards are its winners': the host on air is told a rain was won
// only when the world's result of that rain lists the host, and the warrior
// cloak a rain hands out goes to one of the world's winners, never to the
// anchor on air (going on air takes the cloak off).
void TestLocalServer::rainRewardsGoToTheRainsWinners()
{
    const QString host = LocalServerFixture::kSignedInUser;
    const QJsonObject results = worldJson(QStringLiteral("rainresults.json")).toObject();
    QHash<QString, QSet<QString>> winners; // red-envelope rain -> its winners
    QSet<QString> everyWinner;
    const auto addWinners = [&everyWinner](const QJsonArray& rows, QSet<QString>* of) {
        for (const QJsonValue& row : rows) {
            const QString userId = row.toObject().value("userId").toString();
            everyWinner.insert(userId);
            if (of) {
                of->insert(userId);
            }
        }
    };
    for (const QJsonValue& rain : results.value("hongBaoRains").toArray()) {
        addWinners(
            rain.toObject().value("rankList").toArray(), &winners[rain.toObject().value("hongbaoId").toString()]);
    }
    for (const QJsonValue& rain : results.value("activityRains").toArray()) {
        addWinners(rain.toObject().value("rankList").toArray(), nullptr);
    }
    for (const QJsonValue& rain : results.value("annualBoxRains").toArray()) {
        addWinners(rain.toObject().value("resultList").toArray(), nullptr);
    }
    const QJsonArray steps = liveSteps();
    for (const QJsonValue& value : steps) {
        if (value.toObject().value("broadcast").toString()
            == QLatin1String("RedPacketRainResult.RoomRedPacketRainResultNotice")) {
            addWinners(value.toObject().value("message").toObject().value("resultList").toArray(), nullptr);
        }
    }
    QVERIFY(!everyWinner.contains(host));

    QStringList faults;
    int awards = 0;
    int cloaks = 0;
    for (const QJsonValue& value : steps) {
        const QString name = value.toObject().value("broadcast").toString();
        const QJsonObject message = value.toObject().value("message").toObject();
        if (name == QLatin1String("HongBaoRainResult.HongBaoRainAwardBroadcast")) {
            ++awards;
            const QString rain = message.value("hongbaoId").toString();
            if (message.value("hadAward").toBool() != winners.value(rain).contains(host)) {
                faults << rain + QStringLiteral(": hadAward ")
                        + (message.value("hadAward").toBool() ? "true" : "false");
            }
        } else if (name == QLatin1String("BroadcastResult.getWarriorCloakPropBroadcast")) {
            ++cloaks;
            const QString userId = message.value("userId").toString();
            if (userId == host || !everyWinner.contains(userId)) {
                faults << QStringLiteral("the cloak goes to ") + userId;
            }
        }
    }
    QVERIFY(awards > 0);
    QVERIFY(cloaks > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A rain in the host's room is sent, won and thanked for by people who came
// into the room: its results, the line that ends it and the chat's thanks
// name no one who never entered.
void TestLocalServer::hostsRainsAreOfPeopleInTheRoom()
{
    const QString host = LocalServerFixture::kSignedInUser;
    const QJsonArray steps = liveSteps();
    QSet<QString> entered { host };
    for (const QJsonValue& value : steps) {
        const QJsonObject message = value.toObject().value("message").toObject();
        if (value.toObject().value("broadcast").toString() == QLatin1String("RoomResult.EnterRoomBroadcast")
            && message.value("roomId").toString() == QLatin1String("LP10001")) {
            entered << message.value("userId").toString();
        }
    }
    QStringList faults;
    const auto inRoom = [&](const QString& userId, const QString& where) {
        if (!userId.isEmpty() && !entered.contains(userId)) {
            faults << QStringLiteral("%1: %2").arg(where, userId);
        }
    };
    const QJsonObject results = worldJson(QStringLiteral("rainresults.json")).toObject();
    int rains = 0;
    for (const char* kind : { "hongBaoRains", "activityRains" }) {
        for (const QJsonValue& value : results.value(QLatin1String(kind)).toArray()) {
            const QJsonObject rain = value.toObject();
            if (rain.value("anchorId").toString() != host) {
                continue;
            }
            ++rains;
            inRoom(rain.value("userId").toString(), QLatin1String(kind));
            for (const QJsonValue& row : rain.value("rankList").toArray()) {
                inRoom(row.toObject().value("userId").toString(), QLatin1String(kind));
            }
        }
    }
    const QHash<QString, QString> people = worldPeople();
    const auto namesOnlyThoseIn = [&](const QString& text, const QString& where) {
        for (auto it = people.begin(); it != people.end(); ++it) {
            if (text.contains(it.value()) && !entered.contains(it.key())) {
                faults << QStringLiteral("%1: %2 names %3").arg(where, text, it.value());
            }
        }
    };
    for (const QJsonValue& value : steps) {
        const QJsonObject step = value.toObject();
        const QString name = step.value("broadcast").toString();
        const QJsonObject message = step.value("message").toObject();
        if (name == QLatin1String("RedPacketRainResult.RoomRedPacketRainResultNotice")) {
            ++rains;
            for (const QJsonValue& row : message.value("resultList").toArray()) {
                inRoom(row.toObject().value("userId").toString(), name);
            }
        } else if (name == QLatin1String("ActivityRainResult.RainPublishBroadcast")) {
            namesOnlyThoseIn(message.value("message").toString(), name);
        }
        const QJsonObject im = step.value("im").toObject();
        if (im.value("group").toString() == QLatin1String("LP10001")) {
            for (const QJsonValue& item : im.value("items").toArray()) {
                const QString text = item.toObject().value("custom").toObject().value("displayText").toString();
                if (text.contains(QStringLiteral("雨"))) {
                    namesOnlyThoseIn(text, QStringLiteral("chat"));
                }
            }
        }
    }
    QVERIFY(rains >= 3);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The world's people speak as themselves: no line of a live's chat, nor of
// any other scenario, is sent by the signed-in anchor or names the anchor as
// its speaker (only the host's own client speaks as the host).
void TestLocalServer::worldSpeaksOnlyAsItsPeople()
{
    const QString host = LocalServerFixture::kSignedInUser;
    QStringList faults;
    int lines = 0;
    std::function<void(const QJsonValue&, const QString&)> walk = [&](const QJsonValue& value, const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                walk(item, where);
            }
            return;
        }
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != QLatin1String("im") || !it.value().isObject()) {
                walk(it.value(), where);
                continue;
            }
            const QJsonObject im = it.value().toObject();
            ++lines;
            QStringList speakers { im.value("from").toString() };
            for (const QJsonValue& item : im.value("items").toArray()) {
                const QString payload = item.toObject().value("custom").toObject().value("payload").toString();
                speakers << QJsonDocument::fromJson(payload.toUtf8()).object().value("userId").toString();
            }
            if (speakers.contains(host)) {
                faults << where + QStringLiteral(": ")
                        + QString::fromUtf8(QJsonDocument(im).toJson(QJsonDocument::Compact));
            }
        }
    };
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        walk(worldJson(QStringLiteral("scenarios/") + name), name);
    }
    QVERIFY(lines > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A reward line of an activity's template notice shows what was won, a
// figure or a time span, never a clock time.
void TestLocalServer::rewardNoticesCarryAFigure()
{
    static const QRegularExpression figure(QStringLiteral("^[0-9]+(天|小时|分钟|个|钻)?$"));
    int notices = 0;
    QStringList faults;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonValue& step : RLocalServer::unrolledScenario(
                 worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
            const QJsonObject message = step.toObject().value("message").toObject();
            const QStringList params = message.value("params").toVariant().toStringList();
            if (step.toObject().value("broadcast").toString() != QLatin1String("ActivityResult.ActivityNotifyBroadcast")
                || !QStringList { "94", "95", "96", "97" }.contains(message.value("templateId").toString())
                || params.size() < 2) {
                continue;
            }
            ++notices;
            if (!figure.match(params.at(1)).hasMatch()) {
                faults << name + QStringLiteral(": ") + params.at(1);
            }
        }
    }
    QVERIFY(notices > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The steps of a scenario, its repeats laid out once, in the order they play.
QList<QJsonObject> playOrder(const QString& name)
{
    QList<QJsonObject> steps;
    for (const QJsonValue& step : RLocalServer::unrolledScenario(
             worldJson(QStringLiteral("scenarios/") + name).toArray(), std::numeric_limits<qint64>::max(), 1)) {
        steps.append(step.toObject());
    }
    std::stable_sort(steps.begin(), steps.end(),
        [](const QJsonObject& a, const QJsonObject& b) { return a.value("at").toDouble() < b.value("at").toDouble(); });
    return steps;
}

QString stepText(const QJsonObject& step)
{
    return QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact));
}

// Whatever ends or tells the outcome of something comes after its start in
// the same scenario, on the same dates: a rain's award or result after that
// rain began, a head sticker taken off after it was put on. What only a PK
// tells (its heartbeat, ranks, props, result and a guard charm's outcome)
// comes only inside a PK the scenario runs ("scriptedFight").
void TestLocalServer::everyEndFollowsItsStart()
{
    struct End
    {
        const char* broadcast;
        const char* idField; // what ties it to its start (none: any start)
        const char* start;
        QJsonObject startHas; // the start's message holds these too
        QJsonObject endHas; // only such ends need that start
    };
    const QList<End> ends {
        { "HongBaoRainResult.HongBaoRainAwardBroadcast", "hongbaoId", "HongBaoRainResult.HongBaoRainStartBroadcast", {},
            {} },
        { "HongBaoRainResult.HongBaoRainOpenResultBroadcast", "hongbaoId",
            "HongBaoRainResult.HongBaoRainStartBroadcast", {}, {} },
        { "ActivityRainResult.RainAwardBroadcast", "rainId", "ActivityRainResult.RainStartBroadcast", {}, {} },
        { "ActivityRainResult.RainPublishBroadcast", "rainId", "ActivityRainResult.RainStartBroadcast", {}, {} },
        { "RedPacketRainResult.RoomRedPacketRainResult", "rainId", "RedPacketRainResult.RoomRedPacketRainInfo",
            { { "num", 1 } }, {} },
        { "RedPacketRainResult.RoomRedPacketRainResultNotice", nullptr, "RedPacketRainResult.RoomRedPacketRainInfo",
            { { "num", 1 } }, {} },
        { "HeadStampResult.HeadStampBroadcast", "beStampUserId", "HeadStampResult.HeadStampBroadcast",
            { { "stampType", 1 } }, { { "stampType", 2 } } },
    };
    static const QSet<QString> pkOnly { QStringLiteral("LiveResult.UserGuardBroadcast"),
        QStringLiteral("LiveResult.FightWinInfoBroadcast"), QStringLiteral("LiveResult.FightHeartBeatBroadcast"),
        QStringLiteral("LiveResult.FightRankInfo"), QStringLiteral("LiveResult.FightSpecialBroadcast"),
        QStringLiteral("VoiceRoomPkResult.PkPropUseBroadcast") };
    const auto holds = [](const QJsonObject& message, const QJsonObject& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (message.value(it.key()) != it.value()) {
                return false;
            }
        }
        return true;
    };
    // Where a step is heard: the room its message or the step names, or
    // everywhere. An end heard where its start was not tells a viewer of
    // another room (or the host on air in a hall) of a rain that never began.
    const auto heardIn = [](const QJsonObject& step) {
        const QString room = step.value("message").toObject().value("roomId").toString();
        if (step.value("everyone").toBool()) {
            return QStringLiteral("everywhere");
        }
        if (!room.isEmpty()) {
            return room;
        }
        return step.value("room").toString(QStringLiteral("everywhere"));
    };
    QStringList faults;
    int checked = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        const QList<QJsonObject> steps = playOrder(name);
        for (int i = 0; i < steps.size(); ++i) {
            const QJsonObject& step = steps.at(i);
            const QString broadcast = step.value("broadcast").toString();
            const QJsonObject message = step.value("message").toObject();
            if (pkOnly.contains(broadcast)) {
                faults << name + QStringLiteral(": outside a PK: ") + stepText(step);
            }
            for (const End& end : ends) {
                if (broadcast != QLatin1String(end.broadcast) || !holds(message, end.endHas)) {
                    continue;
                }
                ++checked;
                const bool started = std::any_of(steps.begin(), steps.begin() + i, [&](const QJsonObject& before) {
                    const QJsonObject opened = before.value("message").toObject();
                    return before.value("broadcast").toString() == QLatin1String(end.start)
                        && holds(opened, end.startHas)
                        && (!end.idField || opened.value(end.idField) == message.value(end.idField))
                        && (!before.contains("dates") || before.value("dates") == step.value("dates"))
                        && heardIn(before) == heardIn(step);
                });
                if (!started) {
                    faults << name + QStringLiteral(": no start before, heard where it is, ") + stepText(step);
                }
            }
        }
    }
    QVERIFY(checked >= 8);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The world does nothing in the host's name and leaves the host's settings
// alone: no scenario has the host mute, kick or seat anyone, send a gift,
// follow or act in a room, and none turns the host's room's speak switch.
void TestLocalServer::worldNeverActsInTheHostsName()
{
    const QString host = LocalServerFixture::kSignedInUser;
    const QString hostsRoom = QStringLiteral("LP") + host;
    // Step kind or broadcast -> the field naming who acts.
    const QList<QPair<QString, QString>> actors { { "RoomResult.RoomActionBroadcast", "userId" },
        { "roomAction", "userId" }, { "roomGift", "fromUserId" }, { "follow", "userId" },
        { "LiveResult.LiveScreenBroadcast", "userId" }, { "RoomResult.EnterRoomBroadcast", "userId" } };
    static const QSet<QString> hostsSettings { QStringLiteral("LiveResult.SpeakSwitchBroadcast") };
    QStringList faults;
    int acts = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonObject& step : playOrder(name)) {
            const QString broadcast = step.value("broadcast").toString();
            const QJsonObject message = step.value("message").toObject();
            if (hostsSettings.contains(broadcast)
                && (message.value("roomId").toString() == hostsRoom || step.value("room").toString() == hostsRoom)) {
                faults << name + QStringLiteral(": the host's setting: ") + stepText(step);
            }
            for (const auto& actor : actors) {
                const QJsonObject act = broadcast == actor.first ? message : step.value(actor.first).toObject();
                if (act.isEmpty()) {
                    continue;
                }
                ++acts;
                if (act.value(actor.second).toString() == host) {
                    faults << name + QStringLiteral(": in the host's name: ") + stepText(step);
                }
            }
        }
    }
    QVERIFY(acts > 50);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A festival's step plays on the festival's dates only: every step naming a
// festival's stamp carries dates inside the festival's days, and no step
// names a season itself (the world fills "${SEASON}" from its calendar).
void TestLocalServer::festivalStepsKeepTheirDates()
{
    struct Festival
    {
        const char* word;
        const char* from; // the earliest and latest days a step of it may play
        const char* to;
    };
    const QList<Festival> festivals { { "元宵", "01-20", "03-10" }, { "七夕", "07-20", "09-05" },
        { "中秋", "08-25", "10-15" }, { "新年", "12-01", "02-20" } };
    static const QStringList seasons { QStringLiteral("春日"), QStringLiteral("夏日"), QStringLiteral("秋日"),
        QStringLiteral("冬日") };
    // Days as a number of the year's 365 from the festival window's start, so a window over the new year compares.
    const auto dayOf = [](const QString& monthDay) { return QDate::fromString("2001-" + monthDay, "yyyy-MM-dd"); };
    const auto inside = [&dayOf](const QString& from, const QString& to, const Festival& festival) {
        const QDate start = dayOf(QString::fromLatin1(festival.from));
        const auto offset = [&](const QString& day) {
            const int days = int(start.daysTo(dayOf(day)));
            return days < 0 ? days + 365 : days;
        };
        const int span = offset(QString::fromLatin1(festival.to));
        return dayOf(from).isValid() && dayOf(to).isValid() && offset(from) <= offset(to) && offset(to) <= span;
    };
    QStringList faults;
    int dated = 0;
    for (const QString& name : QDir(QStringLiteral(":/world/scenarios")).entryList({ "*.json" }, QDir::Files)) {
        for (const QJsonObject& step : playOrder(name)) {
            QJsonObject content = step;
            const QJsonObject dates = content.take("dates").toObject();
            const QString text = stepText(content);
            for (const QString& season : seasons) {
                if (text.contains(season)) {
                    faults << name + QStringLiteral(": a season of its own: ") + text;
                }
            }
            for (const Festival& festival : festivals) {
                if (!text.contains(QString::fromUtf8(festival.word))) {
                    continue;
                }
                ++dated;
                if (!inside(dates.value("from").toString(), dates.value("to").toString(), festival)) {
                    faults << name + QStringLiteral(": off its festival's dates: ") + stepText(step);
                }
            }
        }
    }
    QVERIFY(dated >= 4);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLocalServer::datedStepPlaysOnItsDatesOnly_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("plays");
    const QDate today = QDate::currentDate();
    const auto day = [](const QDate& date) { return date.toString(QStringLiteral("MM-dd")); };
    QTest::newRow("today only") << day(today) << day(today) << true;
    QTest::newRow("around today") << day(today.addDays(-3)) << day(today.addDays(3)) << true;
    QTest::newRow("ended yesterday") << day(today.addDays(-20)) << day(today.addDays(-1)) << false;
    QTest::newRow("begins tomorrow") << day(today.addDays(1)) << day(today.addDays(20)) << false;
    // From tomorrow round the year to yesterday: every day but today.
    QTest::newRow("all year but today") << day(today.addDays(1)) << day(today.addDays(-1)) << false;
    QTest::newRow("round the year to today") << day(today.addDays(1)) << day(today) << true;
    QTest::newRow("unreadable") << QStringLiteral("13-40") << day(today) << false;
}

// A dated step of a scenario plays when the world's date lies in its window
// and is left out on any other date, however it comes (timed or at once).
void TestLocalServer::datedStepPlaysOnItsDatesOnly()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, plays);
    const QJsonObject step { { "at", 0 }, { "dates", QJsonObject { { "from", from }, { "to", to } } },
        { "broadcast", "BroadcastResult.OfficialBroadcast" },
        { "message", QJsonObject { { "content", "节日快乐" }, { "playCount", 1 } } } };
    QCOMPARE(RLocalServer::isOnItsDates(step, QDate::currentDate()), plays);
    int festive = 0;
    bool done = false;
    QObject context;
    QObject::connect(
        RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&festive, &done](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("BroadcastResult.OfficialBroadcast")) {
                QString content;
                message->getString(QStringLiteral("content"), content, QString());
                if (content == QStringLiteral("节日快乐")) {
                    ++festive;
                } else {
                    done = true;
                }
            }
        });
    // Timed and at once; an undated step timed after them shows when all were heard.
    QTemporaryFile scenario(QDir::tempPath() + QStringLiteral("/dated-XXXXXX.json"));
    QVERIFY(scenario.open());
    const QJsonObject last { { "at", 50 }, { "broadcast", "BroadcastResult.OfficialBroadcast" },
        { "message", QJsonObject { { "content", "晚安" }, { "playCount", 1 } } } };
    scenario.write(QJsonDocument(QJsonArray { step, last }).toJson());
    scenario.close();
    QVERIFY(m_server.server()->playScenario(scenario.fileName()));
    QVERIFY(m_server.server()->playStep(step));
    QTRY_VERIFY(done);
    QCOMPARE(festive, plays ? 2 : 0);
}

// The go-live choosers (a union live, and a host's) offer the channels the
// world lets the anchor in: every channel listed admits her when she enters
// (one that asks for its password carries the lock), and the world's
// channels that would turn her away are not listed.
void TestLocalServer::goLiveChannelsAreTheOnesOpenToTheAnchor_data()
{
    QTest::addColumn<bool>("hostsList");
    QTest::newRow("union live") << false;
    QTest::newRow("host's channels") << true;
}

void TestLocalServer::goLiveChannelsAreTheOnesOpenToTheAnchor()
{
    QFETCH(bool, hostsList);
    RLiveMgr* live = RLiveMgr::getInstance();
    live->m_unionList.clear();
    QVERIFY(settled(hostsList ? live->getCompereUnionRoomInfos() : live->getUnionChannelInfos()));
    QVERIFY(!live->m_unionList.isEmpty());
    // Whether the anchor may enter, as the client finds out when she does.
    const auto verdict = [](const QString& unionId, const QString& roomId) {
        auto state = std::make_shared<int>(-1);
        RLiveMgr::getUnionInfo(unionId, roomId).then([state](const stChannelDetail& detail) {
            *state = detail.enterState;
        });
        return QTest::qWaitFor([state] { return *state >= 0; }, 10000) ? *state : -1;
    };
    QSet<QString> listed;
    for (const stUnionInfo& entry : qAsConst(live->m_unionList)) {
        for (const stUnionRoom& room : entry.rooms) {
            listed.insert(room.roomId);
            const int state = verdict(entry.unionId, room.roomId);
            QVERIFY2(state == 1 || state == 3, qPrintable(room.roomId + QLatin1Char(' ') + QString::number(state)));
            QCOMPARE(room.needPwd, state == 3);
        }
    }
    // Every channel of the world's unions not listed is one that refuses her,
    // and the world has such a one.
    int refused = 0;
    bool read = false;
    const QJsonArray unions
        = QJsonDocument::fromJson(m_server.server()->world().readFile(QStringLiteral("pk.json"), &read))
              .object()
              .value("unions")
              .toArray();
    QVERIFY(read);
    for (const QJsonValue& entry : unions) {
        for (const QJsonValue& room : entry.toObject().value("rooms").toArray()) {
            const QString roomId = room.toObject().value("roomId").toString();
            if (!listed.contains(roomId)) {
                QCOMPARE(verdict(entry.toObject().value("unionId").toString(), roomId), 2);
                ++refused;
            }
        }
    }
    QVERIFY(refused > 0);
    QVERIFY(!listed.isEmpty());
    live->m_unionList.clear();
}

PELTRA_TEST_MAIN(TestLocalServer)
#include "tst_localserver.moc"
