/*
 * Sends requests through RRServerComm to a local server and checks how each one ends: a matched
 * reply, a failure state or a rejection. The fixture starts before and stops after each test
 * function, while RRServerComm, RWsComm and RNetTimings are shared by all of them. A test that
 * needs an answer prepares it on the server first, sends, and then waits in a QTRY macro, because
 * replies, heartbeats and notices arrive through the event loop. send() and makeMessage() take
 * over the repeated part: the first turns a promise into a record that can be polled, the second
 * builds an empty message from its type name.
 */
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rutility/RRPromiseError.h"

using peltra::test::LocalServerFixture;

namespace {

// Sends a request and records its outcome.
struct Outcome
{
    // Both handlers set done last, so a test that has waited for it finds the other two fields
    // filled in. On a rejection response stays as constructed.
    bool done = false;
    bool rejected = false;
    RRServerResponse response;
};

// Both handlers hold the shared pointer, so the record outlives the function that sent the request
// if a failed check returns from it before the reply comes.
QSharedPointer<Outcome> send(const QString& command, const RProtoBufMessage& message)
{
    auto outcome = QSharedPointer<Outcome>::create();
    RRServerComm::getInstance()
        ->requestRRServer(command, message, false, false)
        .then([outcome](const RRServerResponse& response) {
            outcome->response = response;
            outcome->done = true;
        })
        .fail([outcome](const RRPromiseError&) {
            outcome->rejected = true;
            outcome->done = true;
        });
    return outcome;
}

RProtoBufMessage* makeMessage(const QString& type)
{
    auto* message = new RProtoBufMessage();
    message->make(type.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), type);
    return message;
}

} // namespace

class TestRRServerComm : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void requestCarriesFieldsAndReplyComesBack();
    void messageOnlyFormIsNamedByItsType();
    void repliesAreMatchedInAnyOrder();
    void unknownCommandFailsClearly();
    void failureStates_data();
    void failureStates();
    void heartBeatReportsServerTime();
    void lostSessionAsksForReLogon();
    void serverNotices();

private:
    LocalServerFixture m_server;
};

void TestRRServerComm::requestCarriesFieldsAndReplyComesBack()
{
    m_server.on(QStringLiteral("BagCmd.sendGiftNew"), [](const RLocalRequest& request) {
        QString roomId;
        request.message->getString(QStringLiteral("roomId"), roomId);
        auto reply
            = LocalServerFixture::message(QStringLiteral("BagCmd.sendGiftNew"), { { QStringLiteral("echo"), roomId } });
        return RRServerResponse(1, 9, reply, QStringLiteral("ok text"), QStringLiteral("second"));
    });

    QScopedPointer<RProtoBufMessage> message(makeMessage(QStringLiteral("BagCmd.sendGiftNew")));
    message->setString(QStringLiteral("roomId"), QStringLiteral("20001"));
    // A zero that was set explicitly must still arrive as a present field; the hasField check on
    // the server's copy below fails if it is left out on the way.
    message->setInt32(QStringLiteral("giftNum"), 0);
    message->setInt64(QStringLiteral("userId"), 10001);
    auto outcome = send(QStringLiteral("BagCmd.sendGiftNew"), *message);
    message.reset(); // the request has taken what it needs

    QTRY_VERIFY(outcome->done);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->response.state, 1);
    QCOMPARE(outcome->response.code, 9);
    QCOMPARE(outcome->response.text, QStringLiteral("ok text"));
    QCOMPARE(outcome->response.errorText, QStringLiteral("second"));
    QVERIFY(outcome->response.message);
    QString echo;
    outcome->response.message->getString(QStringLiteral("echo"), echo);
    QCOMPARE(echo, QStringLiteral("20001"));

    const RLocalRequest received = m_server.lastRequest(QStringLiteral("BagCmd.sendGiftNew"));
    QCOMPARE(received.message->getProtoName(), QStringLiteral("BagCmd.sendGiftNew"));
    QVERIFY(received.message->hasField(QStringLiteral("giftNum")));
    QCOMPARE(received.message->getFieldType(QStringLiteral("userId")), int(RProtoBufMessage::TYPE_INT64));
    QCOMPARE(RRServerComm::getInstance()->pendingRequestCount(), 0);
}

void TestRRServerComm::messageOnlyFormIsNamedByItsType()
{
    m_server.onReply(QStringLiteral("MyCmd.getUserOptList"), LocalServerFixture::reply(1));
    QScopedPointer<RProtoBufMessage> message(makeMessage(QStringLiteral("MyCmd.getUserOptList")));
    message->addString(QStringLiteral("userIds"), QStringList { QStringLiteral("1"), QStringLiteral("2") });
    bool done = false;
    RRServerComm::getInstance()->requestRRServer(message.data(), false, false).then([&](const RRServerResponse& r) {
        done = r.state == 1;
    });
    QTRY_VERIFY(done);
    QCOMPARE(m_server.lastRequest(QStringLiteral("MyCmd.getUserOptList"))
                 .message->getRepeatedString(QStringLiteral("userIds")),
        (QStringList { QStringLiteral("1"), QStringLiteral("2") }));

    // A message without a type cannot be sent at all.
    bool rejected = false;
    RProtoBufMessage nameless;
    // Code 0 is part of the check: a rejection with another code leaves the flag false and the
    // wait below runs out.
    RRServerComm::getInstance()->requestRRServer(nameless, false, false).fail([&](const RRPromiseError& e) {
        rejected = e.getCode() == 0;
    });
    QTRY_VERIFY(rejected);
}

void TestRRServerComm::repliesAreMatchedInAnyOrder()
{
    for (const QString& command : { QStringLiteral("A.slow"), QStringLiteral("A.fast") }) {
        m_server.on(command, [command](const RLocalRequest&) {
            return LocalServerFixture::reply(
                1, LocalServerFixture::message(command, { { QStringLiteral("who"), command } }));
        });
    }
    // A.slow is sent first but answered 150 ms late, so the replies come back in the reverse order
    // of the requests.
    m_server.setReplyDelay(QStringLiteral("A.slow"), 150);

    QStringList order;
    RProtoBufMessage message;
    message.make(QStringLiteral("A.proto"), QStringLiteral("A.x"));
    for (const QString& command : { QStringLiteral("A.slow"), QStringLiteral("A.fast") }) {
        RRServerComm::getInstance()
            ->requestRRServer(command, message, false, false)
            .then([&order, command](const RRServerResponse& r) {
                QString who;
                r.message->getString(QStringLiteral("who"), who);
                // If replies were paired with requests by order of arrival, the promise for A.slow
                // would get A.fast here. A failed compare returns from the lambda before the
                // append, so the count of two below is not reached either.
                QCOMPARE(who, command);
                order.append(who);
            });
    }
    QTRY_COMPARE(order.size(), 2);
    QCOMPARE(order, (QStringList { QStringLiteral("A.fast"), QStringLiteral("A.slow") }));
}

void TestRRServerComm::unknownCommandFailsClearly()
{
    RProtoBufMessage message;
    message.make(QStringLiteral("Nope.proto"), QStringLiteral("Nope.nothing"));
    // No handler is registered for this command. The server's answer is an ordinary response whose
    // text names the command, so a caller sees it in then() like any other reply.
    auto outcome = send(QStringLiteral("Nope.nothing"), message);
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->response.state, RLocalServer::kStateUnknownCommand);
    QVERIFY(outcome->response.text.contains(QStringLiteral("Nope.nothing")));
}

void TestRRServerComm::failureStates_data()
{
    // failure selects what is broken and at which moment; timeout selects the expected state,
    // below -1300 when the wait runs out and exactly -200 when there is no connection.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("timeout");

    QTest::newRow("no reply in time") << QStringLiteral("hold") << true;
    QTest::newRow("connection lost while waiting") << QStringLiteral("cut") << false;
    QTest::newRow("connection refused") << QStringLiteral("stop") << false;
    QTest::newRow("connection closed by the client") << QStringLiteral("destroy") << false;
}

void TestRRServerComm::failureStates()
{
    QFETCH(QString, failure);
    QFETCH(bool, timeout);

    RNetTimings::requestTimeoutMs = 200;
    m_server.holdReplies(QStringLiteral("Slow.cmd"));
    // These two failures have to be in place before the request is sent. For stop the client's
    // connection is closed first, so that the request needs a new one and finds nobody listening.
    if (failure == QLatin1String("stop")) {
        RWsComm::getInstance()->closeConnection();
        m_server.server()->stop();
    } else if (failure == QLatin1String("destroy")) {
        RWsComm::getInstance()->destroy();
    }
    RProtoBufMessage message;
    message.make(QStringLiteral("Slow.proto"), QStringLiteral("Slow.cmd"));
    auto outcome = send(QStringLiteral("Slow.cmd"), message);
    // Cutting after the server has the request puts the loss in the wait for the reply; cutting
    // earlier could hit the send instead.
    if (failure == QLatin1String("cut")) {
        QVERIFY(m_server.waitForRequest(QStringLiteral("Slow.cmd")));
        m_server.cutConnection();
    }
    QTRY_VERIFY(outcome->done);
    // A failed exchange still fulfils the promise, with a negative state and no message. Callers
    // therefore have to look at state in then() and cannot rely on fail().
    QVERIFY(!outcome->rejected);
    if (timeout) {
        QVERIFY(outcome->response.state < -1300);
    } else {
        QCOMPARE(outcome->response.state, -200);
    }
    QVERIFY(!outcome->response.message);
    QCOMPARE(RRServerComm::getInstance()->pendingRequestCount(), 0);
}

void TestRRServerComm::heartBeatReportsServerTime()
{
    RNetTimings::heartBeatIntervalMs = 50;
    QSignalSpy spy(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    RRServerComm::getInstance()->startHeartBeat();
    QVERIFY(RRServerComm::getInstance()->isHeartBeatRunning());
    QTRY_VERIFY(spy.count() >= 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QVERIFY(spy.at(0).at(1).toLongLong() >= before);
    RRServerComm::getInstance()->stopHeartBeat();
    QVERIFY(!RRServerComm::getInstance()->isHeartBeatRunning());
}

void TestRRServerComm::lostSessionAsksForReLogon()
{
    RNetTimings::heartBeatIntervalMs = 50;
    RNetTimings::reconnectDelayMs = 20;
    QSignalSpy limit(RRServerComm::getInstance(), &RRServerComm::sigSessionTimeLimit);
    QSignalSpy status(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus);
    RRServerComm::getInstance()->startHeartBeat();
    // The heartbeat has to be running and reported once before the cut, because a loss without it
    // is the other case, checked at the end.
    QTRY_VERIFY(status.count() >= 1);
    m_server.cutConnection();
    // The connection comes back by itself; the server session did not.
    QTRY_COMPARE(limit.count(), 1);
    QVERIFY(m_server.waitForClient());
    RRServerComm::getInstance()->stopHeartBeat();

    // Without a running heartbeat a lost connection asks for nothing.
    m_server.cutConnection();
    QVERIFY(m_server.waitForClient());
    QCOMPARE(limit.count(), 1);
}

void TestRRServerComm::serverNotices()
{
    QSignalSpy limit(RRServerComm::getInstance(), &RRServerComm::sigSessionTimeLimit);
    QSignalSpy protoError(RRServerComm::getInstance(), &RRServerComm::sigProtoError);
    m_server.server()->sendSessionLimit();
    QTRY_COMPARE(limit.count(), 1);

    // A frame the server cannot read comes back as a protocol error.
    RWsComm::getInstance()->sendFrame(QByteArray("not cbor"));
    QTRY_COMPARE(protoError.count(), 1);
    QVERIFY(!protoError.at(0).at(0).toString().isEmpty());
}

PELTRA_TEST_MAIN(TestRRServerComm)
#include "tst_rrservercomm.moc"
