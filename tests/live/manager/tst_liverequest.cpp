// The request frame of the live manager against the local server: the reply
// check, the failure steps and that every chain settles.
#include "live/manager/RLiveRequest.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QtTest>

using peltra::test::LocalServerFixture;
using QtPromise::QPromise;

// Qt Test keeps column values in a QVariant, so the type must be known to the meta-type system
// before a table can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(RLiveRequest::Steps)

namespace {

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// What became of a watched promise. While settled is false the other two fields say nothing yet;
// after a success the error keeps its default value.
struct Outcome
{
    bool settled = false;
    bool resolved = false;
    RRPromiseError error;
};

// The caller owns the returned object and must keep it until the promise settles, because both
// callbacks write through the bare pointer. The failure callback accepts only an RRPromiseError: a
// rejection of another type would leave settled false, and the waiting case would time out.
template <typename T> Outcome* watch(const QPromise<T>& promise)
{
    auto* outcome = new Outcome();
    promise
        .then([outcome] {
            outcome->settled = true;
            outcome->resolved = true;
        })
        .fail([outcome](const RRPromiseError& error) {
            outcome->settled = true;
            outcome->error = error;
        });
    return outcome;
}

// A request whose handler reads the reply's "name".
QPromise<QString> readName()
{
    RLiveRequest request(QStringLiteral("RoomCmd.getName"));
    request->setString(QStringLiteral("roomId"), QStringLiteral("900"));
    // The handler runs inside the chain given to settle(), so whatever checkedMessage() throws is
    // logged under the tag and passed on. The list names a state that is accepted besides the
    // normal success state 1.
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        QString name;
        RLiveRequest::checkedMessage(response, { 1016 })->getString(QStringLiteral("name"), name);
        return name;
    }),
        QStringLiteral("readName fail"));
}

} // namespace

// One server and one log serve all cases. Each case sets the reply it needs before it sends a
// request.
class TestLiveRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The log starts first and stops last, so it also covers the server's start and stop.
        g_log.start();
        QVERIFY(m_server.start());
    }

    void cleanupTestCase()
    {
        m_server.stop();
        g_log.stop();
    }

    // This runs before every case and every table row. Several of them expect exactly one line
    // with the same tag, so lines of an earlier run would spoil the count.
    void init() { g_log.clear(); }

    void successResolvesThroughTheHandler()
    {
        m_server.onReply(QStringLiteral("RoomCmd.getName"),
            LocalServerFixture::reply(1, LocalServerFixture::message("RoomCmd.getName", { { "name", "Lobby" } })));
        QString name;
        bool handlerRanFirst = false;
        QPromise<QString> promise = readName();
        // A continuation the caller attaches at once runs after the handler.
        promise.then([&](const QString& value) {
            name = value;
            // The flag turns true only if the value is already filled in when this continuation
            // runs, which means that the handler has read the reply by then.
            handlerRanFirst = !value.isEmpty();
        });
        // Waiting here keeps the event loop turning for the reply, and keeps the locals alive that
        // the continuation captured by reference.
        QTRY_VERIFY(handlerRanFirst);
        QCOMPARE(name, QStringLiteral("Lobby"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getName")));
        QCOMPARE(m_server.lastRequest(QStringLiteral("RoomCmd.getName")).message->getProtoName(),
            QStringLiteral("RoomCmd.getName"));
        QVERIFY(!g_log.lines().join('\n').contains(QStringLiteral("readName fail")));
    }

    // The text "x" stands for whatever the server sends along. The first five states must replace
    // it, 3373 with an empty text, while 4001 has no text of its own and passes the server's on.
    void failingStatesRejectWithTheSharedText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("network") << -200 << "x" << QStringLiteral("网络错误，请稍后再试");
        QTest::newRow("time-out") << -1305 << "x" << QStringLiteral("超时，请稍后再试");
        QTest::newRow("sound card") << -1302 << "x" << QStringLiteral("检测声卡失败，请检查本地声卡!");
        QTest::newRow("2000") << 2000 << "x" << QStringLiteral("失败");
        QTest::newRow("3373 is blank") << 3373 << "x" << QString();
        QTest::newRow("server text") << 4001 << QStringLiteral("房间已关闭") << QStringLiteral("房间已关闭");
    }

    void failingStatesRejectWithTheSharedText()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        m_server.onReply(QStringLiteral("RoomCmd.getName"), LocalServerFixture::reply(state, {}, text));
        QScopedPointer<Outcome> outcome(watch(readName()));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(!outcome->resolved);
        QCOMPARE(outcome->error.getText(), expected);
        QCOMPARE(outcome->error.getCode(), state);
        // The failure is logged once and the line ends with the state, so it can be identified
        // even for 3373, where the text is blank.
        const QStringList lines = g_log.lines().filter(QStringLiteral("readName fail"));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(QString::number(state)));
    }

    // State 1016 is not the usual success, but readName() lists it as accepted, so its message is
    // read as for state 1.
    void acceptedStateTakesTheSuccessBranch()
    {
        m_server.onReply(QStringLiteral("RoomCmd.getName"),
            LocalServerFixture::reply(1016, LocalServerFixture::message("RoomCmd.getName", { { "name", "B" } })));
        QScopedPointer<Outcome> outcome(watch(readName()));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->resolved);
    }

    void nullMessageAndStrayErrorsStillSettle()
    {
        // The state says success but there is no message to read. That is a failure as well: the
        // state appears only in the error's text, while its code is 0.
        m_server.onReply(QStringLiteral("RoomCmd.getName"), LocalServerFixture::reply(1));
        QScopedPointer<Outcome> nullMessage(watch(readName()));
        QTRY_VERIFY(nullMessage->settled);
        QCOMPARE(nullMessage->error.getText(), QStringLiteral("ProtoMessage is null, state = 1"));
        QCOMPARE(nullMessage->error.getCode(), 0);

        // A handler that throws something else still ends in an RRPromiseError.
        QScopedPointer<Outcome> stray(watch(RLiveRequest::settle(
            QtPromise::resolve(1).then([](int) -> int { throw 42; }), QStringLiteral("stray fail"))));
        QTRY_VERIFY(stray->settled);
        QVERIFY(!stray->resolved);
        // The thrown 42 is not taken over as the code; an error made from a foreign exception has
        // code 0.
        QCOMPARE(stray->error.getCode(), 0);
        QCOMPARE(g_log.lines().filter(QStringLiteral("stray fail")).size(), 1);
    }

    // Each failure is written as one line in the form its steps ask for, and
    // the caller always gets an RRPromiseError.
    void failureLinesFollowTheSteps_data()
    {
        // The columns are the steps under test, which kind of exception the handler throws, the
        // log line and the code the caller gets. A thrown text has no code, so its rows expect 0
        // and their lines carry no number.
        QTest::addColumn<RLiveRequest::Steps>("steps");
        QTest::addColumn<bool>("thrownText"); // else an RRPromiseError("refused", 7)
        QTest::addColumn<QString>("line"); // empty: nothing logged
        QTest::addColumn<int>("code");

        using Steps = RLiveRequest::Steps;
        QTest::newRow("error: tag, text, code") << Steps { "t fail" } << false << "t fail refused 7" << 7;
        // The context comes last, after the code: tag "t fail1", text "refused", code 7, then
        // "U1".
        QTest::newRow("error with context")
            << Steps { "t fail1" }.withContext("U1") << false << "t fail1 refused 7 U1" << 7;
        QTest::newRow("error: tag alone") << Steps { "排麦" }.errorTagOnly() << false << "排麦" << 7;
        QTest::newRow("text: the error tag") << Steps { "t fail" } << true << "t fail broken" << 0;
        QTest::newRow("text: its own tag")
            << Steps { "t fail1" }.withTextTag("t fail2").withContext("U1") << true << "t fail2 broken U1" << 0;
        // An empty text tag leaves out the tag and does not fall back to the error tag, so only
        // "broken" is written.
        QTest::newRow("text without a tag") << Steps { "t fail1" }.withTextTag(QString()) << true << "broken" << 0;
        // Switching off the log line does not swallow the error: the caller still receives code 7.
        QTest::newRow("error not logged") << Steps { "t fail", false, true } << false << "" << 7;
    }

    void failureLinesFollowTheSteps()
    {
        QFETCH(RLiveRequest::Steps, steps);
        QFETCH(bool, thrownText);
        QFETCH(QString, line);
        QFETCH(int, code);
        const QPromise<int> chain = QtPromise::resolve(1).then([thrownText](int) -> int {
            if (thrownText) {
                throw QStringLiteral("broken");
            }
            throw RRPromiseError(QStringLiteral("refused"), 7);
        });
        QScopedPointer<Outcome> outcome(watch(RLiveRequest::settle(chain, steps)));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(!outcome->resolved);
        QCOMPARE(outcome->error.getCode(), code);
        QCOMPARE(outcome->error.getText(), thrownText ? QStringLiteral("broken") : QStringLiteral("refused"));
        // The filter looks for the error's text here, because an empty filter string would match
        // every line.
        if (line.isEmpty()) {
            QCOMPARE(g_log.lines().filter(QStringLiteral("refused")).size(), 0);
        } else {
            QCOMPARE(g_log.lines().filter(line).size(), 1);
            // Exactly that line: the whole of it, once.
            QVERIFY(g_log.lines().filter(line).first().endsWith(line));
        }
    }

    void lostConnectionRejects()
    {
        // Holding the reply keeps the request open, and waiting until the server has it makes sure
        // the connection is cut in the middle of a request and not before it.
        m_server.holdReplies(QStringLiteral("RoomCmd.getName"));
        QScopedPointer<Outcome> outcome(watch(readName()));
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getName")));
        m_server.cutConnection();
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->error.getCode(), -200);
        // The hold is lifted and the client's return awaited, so that this case leaves the shared
        // server usable.
        m_server.holdReplies(QStringLiteral("RoomCmd.getName"), false);
        QVERIFY(m_server.waitForClient());
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestLiveRequest)
#include "tst_liverequest.moc"
