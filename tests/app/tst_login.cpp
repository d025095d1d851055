/*
 * Runs the client's login, renewal and logout against a local server that answers requests, and
 * checks three sides of the result: what was sent, what the client's singletons hold afterwards
 * and what was logged. A case sets up replies or delays on the server, starts the action through
 * the login manager or by emitting a network signal, then turns the event loop until the promise
 * settles or the request arrives. The singletons and the captured log outlive a case, so the setup
 * before a case resets login state, role and log, and cases that change room state put it back
 * themselves.
 */
#include "app/login/RLoginIng.h"
#include "app/login/RLoginOutMgr.h"
#include "app/login/RrLoginOut.h"
#include "live/manager/RGroupNotify.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RNetWork.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// Looks for a substring in the lines captured since the last clear. As init() clears the log, a
// hit belongs to the running case.
bool logged(const QString& part)
{
    for (const QString& line : g_log.lines()) {
        if (line.contains(part)) {
            return true;
        }
    }
    return false;
}

// Settles a promise by running the event loop; true when it was fulfilled.
template <class P> bool settle(P promise, RRPromiseError* error = nullptr, int timeoutMs = 15000)
{
    // The promise needs the event loop to progress, so the result is collected in flags that the
    // loop below watches. done means settled either way, while ok is set by fulfilment alone.
    bool done = false;
    bool ok = false;
    promise.then([&] { done = ok = true; })
        .fail([&](const RRPromiseError& e) {
            // Callers that don't care about the reason pass no error. Those that do start with an
            // empty text and code 0, which stay as they are after a timeout or a rejection that
            // carries no RRPromiseError.
            if (error) {
                *error = e;
            }
            done = true;
        })
        .fail([&] { done = true; });
    QElapsedTimer timer;
    timer.start();
    // Events are handled in slices of up to 20 ms so the deadline is checked between them. On a
    // timeout ok is still false, so the caller sees the same result as for a rejection.
    while (!done && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return ok;
}

// Joins the request's two parallel lists, paramKey and paramValue, by index. The hash loses the
// order and folds repeated keys into one, so a check of the order has to read the key list itself.
QHash<QString, QString> params(const RLocalRequest& request)
{
    const QStringList keys = request.message->getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = request.message->getRepeatedString(QStringLiteral("paramValue"));
    QHash<QString, QString> map;
    for (int i = 0; i < keys.size(); ++i) {
        // value(i) gives an empty string when there are fewer values than keys, where at(i) would
        // assert.
        map.insert(keys.at(i), values.value(i));
    }
    return map;
}

} // namespace

// QtTest runs initTestCase() once, then init() and cleanup() around each case and each data row.
// The private helpers below are not slots, so they are not run as cases.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        // A real restart would start this test program again and end it.
        QObject::disconnect(rSignalsMgr::getInstance(), &rSignalsMgr::sigReStart, RLiveMgr::getInstance(), nullptr);
    }

    void init()
    {
        QVERIFY(m_server.start());
        RLoginOutMgr::getInstance()->resetLoginState();
        RLiveMgr::getInstance()->m_loginRole = 2;
        // Cleared last, so lines logged while the server starts and the state is reset can't
        // satisfy a case's check.
        g_log.clear();
    }

    void cleanup()
    {
        RRServerComm::getInstance()->stopHeartBeat();
        m_server.stop();
    }

    void loginChainSignsInAndStoresTheSession()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("deviceId"), QStringLiteral("AA:BB"));
        // Differs from the 2 that init() sets, so the roleType "1" checked below must come from
        // this field.
        RLiveMgr::getInstance()->m_loginRole = 1;
        RRPromiseError error(QString(), 0);
        QVERIFY2(
            settle(RLoginOutMgr::getInstance()->login(QStringLiteral("13800000001"), QStringLiteral("123456")), &error),
            qPrintable(error.getText()));

        const RLocalRequest request = m_server.lastRequest(QStringLiteral("UserCmd.login"));
        const QStringList keys = request.message->getRepeatedString(QStringLiteral("paramKey"));
        // Compares the list, not the hash, so the order of the 14 keys is checked as well as their
        // presence.
        QCOMPARE(keys,
            (QStringList { "fromSite", "phoneNumber", "password", "version", "appId", "deviceId", "deviceType", "mcId",
                "scId", "source", "product", "osVersion", "terminalType", "roleType" }));
        const QHash<QString, QString> sent = params(request);
        QCOMPARE(sent.value("phoneNumber"), QStringLiteral("13800000001"));
        QCOMPARE(sent.value("password"), QStringLiteral("E1DB6F0379E148A24BE84916D1457BD0"));
        QCOMPARE(sent.value("deviceId"), QStringLiteral("AA:BB"));
        QCOMPARE(sent.value("roleType"), QStringLiteral("1"));
        QVERIFY(sent.value("osVersion").startsWith("win "));

        RGlobalConfig* config = RGlobalConfig::getInstance();
        QCOMPARE(config->getConfig("userId"), QStringLiteral("10001"));
        QVERIFY(!config->getConfig("sessionId").isEmpty());
        QVERIFY(!config->getConfig("IMSign").isEmpty());
        QVERIFY(!config->getConfig("TRTCSign").isEmpty());
        QVERIFY(!RLiveMgr::getInstance()->m_tickToken.isEmpty());
        QVERIFY(RLoginOutMgr::getInstance()->service().isLoggedIn());
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserOptList")));
        QVERIFY(logged(QStringLiteral("登录程序成功")));
    }

    // The account alone picks the server's refusal, since refusalCodes() sends the same password
    // for every row. The expected code need not match the account's digits: the one ending in 902
    // must surface as -2.
    void refusalCodes_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("network") << "13800000433" << 433 << QStringLiteral("网络异常，建议稍后重试");
        QTest::newRow("retry") << "13800000902" << -2 << QStringLiteral("登录服务繁忙，是否重试？");
        QTest::newRow("no text") << "13800000500" << 500 << QString();
        QTest::newRow("wrong password") << "10002x" << 1002 << QStringLiteral("账号或密码错误");
    }

    void refusalCodes()
    {
        QFETCH(QString, account);
        QFETCH(int, code);
        QFETCH(QString, text);
        RRPromiseError error(QString(), 0);
        QVERIFY(!settle(RLoginOutMgr::getInstance()->login(account, QStringLiteral("123456")), &error));
        QCOMPARE(error.getCode(), code);
        QCOMPARE(error.getText(), text);
        QVERIFY(!RLoginOutMgr::getInstance()->service().isLoggedIn());
        QVERIFY(RLoginOutMgr::getInstance()->service().getUserId().isEmpty());
    }

    // The logging-in window turns each code into what the user sees.
    void refusalPresentation()
    {
        RLoginIng window;
        QSignalSpy cancel(&window, &RLoginIng::sigCancelLogin);
        QSignalSpy retry(&window, &RLoginIng::sigRetryLogin);

        QString shown;
        // The message box is modal and holds up the emit below until it closes, so the answer has
        // to be scheduled beforehand. The timer fires inside the box's own event loop, notes the
        // text and rejects it.
        QTimer::singleShot(100, [&shown] {
            if (auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->reject();
            }
        });
        // With an empty text the box has to fall back on the code, hence "登陆失败,500". Dismissing it
        // must not cancel the login.
        emit rSignalsMgr::getInstance()->sigLoginErrorSignals(RRPromiseError(QString(), 500));
        QVERIFY(shown.contains(QStringLiteral("登陆失败,500")));
        QCOMPARE(cancel.count(), 0);

        peltra::test::answerNextModal(QStringLiteral("重试"));
        // Code -2 offers a retry. Choosing it emits both signals once: the running attempt is
        // cancelled and a new one is asked for.
        emit rSignalsMgr::getInstance()->sigLoginErrorSignals(RRPromiseError(QStringLiteral("busy"), -2));
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(retry.count(), 1);
    }

    void replyWithoutMessageIsAFailure()
    {
        // The reply has result code 1 but no message to read a session from. The login must be
        // rejected, and that 1 becomes the error's code.
        m_server.onReply(QStringLiteral("UserCmd.login"), LocalServerFixture::reply(1));
        RRPromiseError error(QString(), 0);
        QVERIFY(!settle(RLoginOutMgr::getInstance()->login("10001", "123456"), &error));
        QCOMPARE(error.getCode(), 1);
        QVERIFY(!RLoginOutMgr::getInstance()->service().isLoggedIn());
    }

    void cancelWhileRequestInFlight()
    {
        // The 300 ms delay keeps the reply outstanding, so the cancel lands before the login can
        // finish.
        m_server.setReplyDelay(QStringLiteral("UserCmd.login"), 300);
        auto promise = RLoginOutMgr::getInstance()->login("10001", "123456");
        RLoginOutMgr::getInstance()->setLoginCanceled();
        RRPromiseError error(QString(), 0);
        QVERIFY(!settle(promise, &error));
        QCOMPARE(error.getText(), QStringLiteral("CancelLogin"));
        QVERIFY(!RLoginOutMgr::getInstance()->service().isLoggedIn());
        QVERIFY(logged(QStringLiteral("登录过程出现失败")));
    }

    void cancelBetweenStepsStopsTheChain()
    {
        m_server.setReplyDelay(QStringLiteral("MyCmd.getUserOptList"), 300);
        auto promise = RLoginOutMgr::getInstance()->login("10001", "123456");
        // Seeing this request proves that the login step has passed and the chain is waiting on a
        // later one. The cancel therefore falls between steps, and checkSimplePwd, counted before
        // and after, must not be sent.
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserOptList")));
        RLoginOutMgr::getInstance()->setLoginCanceled();
        const int checks = m_server.requests(QStringLiteral("MyCmd.checkSimplePwd")).size();
        RRPromiseError error(QString(), 0);
        QVERIFY(!settle(promise, &error));
        QCOMPARE(error.getText(), QStringLiteral("CancelLogin"));
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.checkSimplePwd")).size(), checks);
    }

    void reLogonReentersTheRoom()
    {
        signIn();
        RLiveMgr* live = RLiveMgr::getInstance();
        // Being in a room with a password is what the renewal has to restore: RoomCmd.enter must
        // carry "roompw" again.
        live->m_roomId = QStringLiteral("r1");
        live->m_roomPassword = QStringLiteral("roompw");
        live->m_isInRoom = true;
        m_server.on(QStringLiteral("UserCmd.logon"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(
                1, LocalServerFixture::message("UserCmd.logon", { { "sessionId", "s2" }, { "roomId", "r1" } }));
        });
        m_server.onReply(QStringLiteral("RoomCmd.enter"), LocalServerFixture::reply(1));
        QSignalSpy session(rSignalsMgr::getInstance(), &rSignalsMgr::sigSessionIdChanged);

        emit RRServerComm::getInstance()->sigSessionTimeLimit();
        // The second signal comes while the first renewal is under way. It must be dropped with a
        // log line, leaving one UserCmd.logon.
        emit RRServerComm::getInstance()->sigSessionTimeLimit();
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.logon")).size(), 1);
        QVERIFY(logged(QStringLiteral("重登太频繁")));

        const QHash<QString, QString> sent = params(m_server.lastRequest(QStringLiteral("UserCmd.logon")));
        QCOMPARE(sent.size(), 18);
        QCOMPARE(sent.value("userId"), QStringLiteral("10001"));
        QCOMPARE(sent.value("phoneNumber"), QStringLiteral("10001"));
        // signIn() stored the password already hashed. The value equals the one in the first
        // login's request, so the renewal must not hash it again.
        QCOMPARE(sent.value("password"), QStringLiteral("E1DB6F0379E148A24BE84916D1457BD0"));
        QCOMPARE(sent.value("reLogon"), QStringLiteral("true"));
        QCOMPARE(sent.value("refToken"), QStringLiteral("false"));

        const RLocalRequest enter = m_server.lastRequest(QStringLiteral("RoomCmd.enter"));
        QString password;
        int pcType = 0;
        enter.message->getString("password", password);
        enter.message->getInt32("pcType", pcType);
        QCOMPARE(password, QStringLiteral("roompw"));
        QCOMPARE(pcType, 3);
        QCOMPARE(RGlobalConfig::getInstance()->getConfig("sessionId"), QStringLiteral("s2"));
        QCOMPARE(session.count(), 1);
        // The live manager is shared by the cases, so a later renewal would otherwise try to enter
        // this room too.
        live->m_isInRoom = false;
        live->m_roomId.clear();
        // The running flag is static and would carry over to the next case, so the renewal is
        // waited out here.
        QTRY_VERIFY(!RrLoginOut::isLogonRunning());
    }

    void failedReLogonRestarts()
    {
        signIn();
        m_server.onReply(QStringLiteral("UserCmd.logon"), LocalServerFixture::reply(1003, {}, "登录已失效"));
        // initTestCase() cut the live manager off from this signal, so the spy can see the restart
        // requested without the program restarting.
        QSignalSpy restart(rSignalsMgr::getInstance(), &rSignalsMgr::sigReStart);
        peltra::test::answerNextModal(QStringLiteral("pushButtonClose"), 15000);
        emit RRServerComm::getInstance()->sigSessionTimeLimit();
        QVERIFY(restart.wait(10000));
        QVERIFY(logged(QStringLiteral("网络出现异常，请重新登录")));
        QTRY_VERIFY(!RrLoginOut::isLogonRunning());
    }

    void logoutStopsRenewal()
    {
        signIn();
        QVERIFY(settle(RLoginOutMgr::getInstance()->logout()));
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.offline")));
        QVERIFY(!RLoginOutMgr::getInstance()->isLoggedIn());
        emit RRServerComm::getInstance()->sigSessionTimeLimit();
        // Proving that nothing was sent needs a flush first: posted calls are run, then the client
        // syncs with the server. Without both, a count of 0 might just mean that the request was
        // still on its way.
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.logon")).size(), 0);
        // A second logout has nothing to end.
        RRPromiseError error(QString(), 0);
        QVERIFY(!settle(RLoginOutMgr::getInstance()->logout(), &error));
        QCOMPARE(error.getText(), QStringLiteral("LogoutError"));
    }

    void tableSyncReloadsOneTable()
    {
        RGroupNotify::getInstance()->connectBroadcasts();
        // Connecting twice must not double the handling. One broadcast has to give one "系统通知更新"
        // line, counted below.
        RGroupNotify::getInstance()->connectBroadcasts();
        m_server.broadcast(QStringLiteral("CommonResult.SyncDataBroadcast"),
            *LocalServerFixture::message(
                "CommonResult.SyncDataBroadcast", { { "name", "GiftList" }, { "version", 12 } }));
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("礼物数据表")), 10000);
        QCOMPARE(RDataTableMgr::getInstance()->getTableVersion(EDataTable::GiftList), 12);
        int lines = 0;
        for (const QString& line : g_log.lines()) {
            lines += line.contains(QStringLiteral("系统通知更新")) ? 1 : 0;
        }
        QCOMPARE(lines, 1);

        // A table outside the reloaded set only records its version.
        g_log.clear();
        m_server.broadcast(QStringLiteral("CommonResult.SyncDataBroadcast"),
            *LocalServerFixture::message(
                "CommonResult.SyncDataBroadcast", { { "name", "AnchorLevel" }, { "version", 5 } }));
        QTRY_VERIFY(logged(QStringLiteral("系统通知更新")));
        QCOMPARE(RDataTableMgr::getInstance()->getTableVersion(EDataTable::AnchorLevel), 5);
        QVERIFY(!RGroupNotify::isSyncedTable(EDataTable::AnchorLevel));
    }

private:
    // Brings the client to the state that renewal and logout start from. Besides the login itself,
    // that takes the manager's logged-in mark and the hashed password in the config.
    void signIn()
    {
        QVERIFY(settle(RLoginOutMgr::getInstance()->login("10001", "123456")));
        RLoginOutMgr::getInstance()->setLoggedIn();
        RGlobalConfig::getInstance()->setConfig("password", RrLoginOut::hashPassword("123456"));
    }

    LocalServerFixture m_server;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
PELTRA_TEST_MAIN(TestLogin)
#include "tst_login.moc"
