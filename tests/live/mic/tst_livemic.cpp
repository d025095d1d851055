// The live manager's mic queue against the local server: the room actions
// and the fields they send, their replies (mic-list refreshes, connect-mic
// signals, texts), the mic list and mic settings, and the room-action
// broadcast as every member of the room receives it.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/SimulatedRtcEngine.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RoomCmd.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <functional>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxes;
using QtPromise::QPromise;

namespace {

// A command name is used twice in the cases: onReply sets the canned answer under it, and requests
// or lastRequest find what was sent under it. The room actions share kAction and differ in their
// actType field. kSelf is the signed-in user, so a row that targets it tests the branch for the
// own user. kRoom is the room of the manager's session and kConfiguredRoom the one in the global
// config. They differ on purpose: the room a request carries shows which source the method read.
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kMicList = QStringLiteral("LiveRoomCmd.getLiveRoomMicList");
const QString kOpenMic = QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic");
const QString kBroadcast = QStringLiteral("RoomResult.RoomActionBroadcast");
const QString kSelf = QStringLiteral("10001");
const QString kRoom = QStringLiteral("LD10001");
const QString kConfiguredRoom = QStringLiteral("CFG1");

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// The match is by substring over the lines captured since init() cleared them, so a short text
// also finds its longer forms. For example "主持人上麦" is found in "主持人上麦失败" too, which is why rows
// that wait for a short text also need their other columns to tell success from failure.
bool logged(const QString& text)
{
    return !g_log.lines().filter(text).isEmpty();
}

// Every connect-mic signal of the manager, as "name(args)" in emission order.
QStringList* record(RLiveMgr* live, QObject* context)
{
    // The list lives on the heap because the slots below write to it after this function has
    // returned. The context object owns it: its destruction frees the list and also ends the
    // connections, so no slot can write to freed memory. The returned pointer is therefore valid
    // just as long as the context lives, and callers must read it before that goes out of scope.
    auto* events = new QStringList();
    QObject::connect(context, &QObject::destroyed, [events] { delete events; });
    // The outer lambda runs here and may capture by reference. The inner one stays connected, so
    // it copies the list pointer and the name, which is a string literal and outlives the
    // connection. A slot without parameters may be connected to a signal that has some, so any
    // arguments are dropped and the name alone is recorded.
    const auto plain = [&](auto signal, const char* name) {
        QObject::connect(live, signal, context, [events, name] { *events << QLatin1String(name); });
    };
    // Records the first argument as well, so sigShowToast with "own words" becomes
    // "sigShowToast(own words)". Both values go into one arg call, which fills the two places in a
    // single pass; a percent sign in a text from the server is then not taken for another place
    // marker.
    const auto text = [&](auto signal, const char* name) {
        QObject::connect(live, signal, context, [events, name](const QString& value) {
            *events << QStringLiteral("%1(%2)").arg(QLatin1String(name), value);
        });
    };
    plain(&RLiveMgr::sigMicListUpdated, "sigMicListUpdated");
    plain(&RLiveMgr::sigNotConnectMic, "sigNotConnectMic");
    plain(&RLiveMgr::sigConnectMicButton, "sigConnectMicButton");
    plain(&RLiveMgr::sigAskMsgToVideoConnetMic, "sigAskMsgToVideoConnetMic");
    plain(&RLiveMgr::sigShowConnectMicVideo, "sigShowConnectMicVideo");
    plain(&RLiveMgr::sigHideConnectMicVideo, "sigHideConnectMicVideo");
    plain(&RLiveMgr::sigCloseConnectMicBroadCast, "sigCloseConnectMicBroadCast");
    plain(&RLiveMgr::sigConnectMic, "sigConnectMic");
    plain(&RLiveMgr::sigConnectMicStopStream, "sigConnectMicStopStream");
    plain(&RLiveMgr::sigMyselfUpLiveSuccess, "sigMyselfUpLiveSuccess");
    plain(&RLiveMgr::sigMyselfDownLiveSuccess, "sigMyselfDownLiveSuccess");
    plain(&RLiveMgr::sigApplyUpLive, "sigApplyUpLive");
    plain(&RLiveMgr::sigUpLiveFlag, "sigUpLiveFlag");
    text(&RLiveMgr::sigAskMsgToConnetMic, "sigAskMsgToConnetMic");
    text(&RLiveMgr::sigShowToast, "sigShowToast");
    text(&RLiveMgr::sigForceStopRoom, "sigForceStopRoom");
    text(&RLiveMgr::sigAudienceUpMicSuccess, "sigAudienceUpMicSuccess");
    text(&RLiveMgr::sigAudienceDownMicSuccess, "sigAudienceDownMicSuccess");
    text(&RLiveMgr::sigAudienceOpenMicSuccess, "sigAudienceOpenMicSuccess");
    text(&RLiveMgr::sigConnectMicPushStream, "sigConnectMicPushStream");
    QObject::connect(live, &RLiveMgr::sigAudienceCloseMicSuccess, context, [events](const QString& value) {
        // The sentinel that ends a broadcast test is not an event of the test.
        if (value != QLatin1String("sentinel")) {
            *events << QStringLiteral("sigAudienceCloseMicSuccess(%1)").arg(value);
        }
    });
    // A bool is formatted as a number, so the expected texts in the data tables say
    // sigLiveRoomControlMic(0) for off and (1) for on, not false and true.
    QObject::connect(live, &RLiveMgr::sigLiveRoomControlMic, context,
        [events](bool on) { *events << QStringLiteral("sigLiveRoomControlMic(%1)").arg(on); });
    // The parts are the type, the other side's id and the invitation flag. An application to be
    // confirmed thus reads sigConfirmRequestConnectMic(2,A,0), while an invitation ends in 1.
    QObject::connect(
        live, &RLiveMgr::sigConfirmRequestConnectMic, context, [events](int type, const QString& anchor, bool invite) {
            *events << QStringLiteral("sigConfirmRequestConnectMic(%1,%2,%3)").arg(type).arg(anchor).arg(invite);
        });
    // The income is recorded after the manager has parsed it, so a broadcast whose param is "abc"
    // shows up here as sigGiftBroadCast(0).
    QObject::connect(live, &RLiveMgr::sigGiftBroadCast, context, [events](const SendGiftBroadCast& gift) {
        *events << QStringLiteral("sigGiftBroadCast(%1)").arg(gift.income);
    });
    QObject::connect(live, &RLiveMgr::sigUpdateIncome, context, [events](const QString& user, const QString& value) {
        *events << QStringLiteral("sigUpdateIncome(%1,%2)").arg(user, value);
    });
    return events;
}

// Finds the label by its object name. A box without such a label gives an empty text, so the
// comparison in the case fails with a readable message where a null label would crash the run.
QString labelOf(MyMessageBox* box)
{
    auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"));
    return label ? label->text() : QString();
}

using Call = std::function<void(RLiveMgr*)>;
using PromiseCall = std::function<QPromise<void>(RLiveMgr*)>;

} // namespace

// Qt Test keeps column values by meta type, so a std::function has to be declared before addColumn
// and QFETCH use it. The macro specialises a Qt template and must stand at global scope, which is
// why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(PromiseCall)

class TestLiveMic : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first case. The log capture starts first so that it also sees the
    // start of the server. The user id is configured before the manager is fetched. If the server
    // does not start, QVERIFY leaves this function with m_live still null, and Qt Test then skips
    // the cases.
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
    }

    // The server stops before the capture ends, so what is logged while it shuts down still goes
    // to the capture.
    void cleanupTestCase()
    {
        m_server.stop();
        g_log.stop();
    }

    // Runs before each case and before each row of a data-driven one. The manager is one object
    // for the whole run and the cases write straight into its fields, so what a row left behind
    // has to be undone here. The exact counts further down, such as one action request or one log
    // line, hold only when a row starts from nothing.
    void init()
    {
        g_log.clear();
        m_server.server()->reset();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kConfiguredRoom);
        peltra::test::resetLiveSession(m_live, { kRoom, true, 1, 1 });
    }

    // Qt Test calls this after a failed row as well. A box left open would otherwise be counted by
    // visibleBoxes() in the next row and fail a case that has nothing to do with it.
    void cleanup() { closeBoxes(); }

    // A row is one call of the manager and the fields its request must carry. The position column
    // holds whatever the action puts in that field: the number handed in for confirmMic-like
    // calls, a time such as 120 for the audience mic time, or 1 and 0 for a switch. An empty
    // targetId means that the field must be absent.
    void actionsSendTheirFields_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<int>("actType");
        QTest::addColumn<QString>("targetId");
        QTest::addColumn<int>("position");
        const QString room = kRoom;
        // Differs from the session's room and from the configured one, so a row that expects it
        // proves that the argument was used. The calls run long after this function has returned;
        // lambdas that need this local therefore copy it with [=], since a reference would dangle.
        const QString given = QStringLiteral("R7");
        // Qt Test turns a streamed C string into a QString, so "u1" fits the targetId column.
        // Other values must have exactly the type of their column, hence the explicit Call around
        // the lambda. The third argument, "cam0", is not among the fields compared.
        QTest::newRow("confirm") << Call([](RLiveMgr* m) { m->confirmApplyMic("u1", 2, "cam0"); }) << room << 1 << "u1"
                                 << 2;
        QTest::newRow("disconnect") << Call([](RLiveMgr* m) { m->disconnectMic("u1", 2, false, false); }) << room << 2
                                    << "u1" << 2;
        QTest::newRow("apply") << Call([](RLiveMgr* m) { m->applyMic("u1", 1); }) << room << 3 << "u1" << 1;
        QTest::newRow("refuse") << Call([](RLiveMgr* m) { m->refuseMic("u1", 2, true); }) << room << 4 << "u1" << 2;
        // The last argument of connectMicRoomAction picks the action: false declines a connection
        // that was to be confirmed and sends 5, true declines an invitation and sends 6, as the
        // next row shows.
        QTest::newRow("decline confirmed")
            << Call([](RLiveMgr* m) { m->connectMicRoomAction("u1", 2, false); }) << room << 5 << "u1" << 2;
        QTest::newRow("decline invitation")
            << Call([](RLiveMgr* m) { m->connectMicRoomAction("u1", 1, true); }) << room << 6 << "u1" << 1;
        QTest::newRow("accept") << Call([](RLiveMgr* m) { m->acceptMic("u1", 2); }) << room << 7 << "u1" << 2;
        // The id has not been put into the user cache by this test, in contrast to the cloaked
        // user below. inviteMic must send the invitation even though there is no such record to
        // consult.
        QTest::newRow("invite uncached") << Call([](RLiveMgr* m) { m->inviteMic("u-unknown", 1); }) << room << 8
                                         << "u-unknown" << 1;
        QTest::newRow("double mic time") << Call([](RLiveMgr* m) { m->doubleMicTime("u1", 0); }) << room << 9 << "u1"
                                         << 0;
        QTest::newRow("audience switch") << Call([=](RLiveMgr* m) { m->roomAction10(given, true); }) << given << 10
                                         << "" << 1;
        QTest::newRow("close mic") << Call([](RLiveMgr* m) { m->closeUserMic("u1", 3); }) << room << 11 << "u1" << 3;
        QTest::newRow("open mic") << Call([](RLiveMgr* m) { m->openUserMic("u1", 3); }) << room << 12 << "u1" << 3;
        // userRoomAction maps its flag to two different actions. With true it sends 13 and
        // position 60, with false it sends 14 and position 0; the next row covers the second half.
        QTest::newRow("mute in given room")
            << Call([=](RLiveMgr* m) { m->userRoomAction("u1", given, true); }) << given << 13 << "u1" << 60;
        QTest::newRow("unmute") << Call([=](RLiveMgr* m) { m->userRoomAction("u1", given, false); }) << given << 14
                                << "u1" << 0;
        QTest::newRow("audience mic time")
            << Call([=](RLiveMgr* m) { m->setAudienceMicTime(given, 120); }) << given << 17 << "" << 120;
        // The carousel calls come in two forms. Those that take a room act for the signed-in user,
        // so the target is kSelf and the position 2. Those that take a user id act on that user in
        // the session's room. Joining and adding share action 19, leaving and removing share 20.
        QTest::newRow("join carousel") << Call([=](RLiveMgr* m) { m->joinCarouselList(given); }) << given << 19 << kSelf
                                       << 2;
        QTest::newRow("add anchor") << Call([](RLiveMgr* m) { m->addAnchorToCarousel("u5"); }) << room << 19 << "u5"
                                    << 2;
        QTest::newRow("leave carousel") << Call([](RLiveMgr* m) { m->leaveCarouselList("u5", 4); }) << room << 20
                                        << "u5" << 4;
        QTest::newRow("remove from carousel")
            << Call([=](RLiveMgr* m) { m->removeFromCarouselList(given); }) << given << 20 << kSelf << 2;
        QTest::newRow("double live time")
            << Call([](RLiveMgr* m) { m->doubleLiveTime("u5", 1); }) << room << 21 << "u5" << 1;
        // Takes no arguments at all: the room comes from the session, the target is the signed-in
        // user and the position is fixed at 2. refuseHugUp below is built the same way with action
        // 26.
        QTest::newRow("agree hug up") << Call([](RLiveMgr* m) { m->agreeHugUp(); }) << room << 22 << kSelf << 2;
        QTest::newRow("hug down") << Call([](RLiveMgr* m) { m->hugDownMic("u5", 1); }) << room << 23 << "u5" << 1;
        QTest::newRow("request hug down")
            << Call([=](RLiveMgr* m) { m->requestHugDown(given); }) << given << 23 << kSelf << 2;
        QTest::newRow("hug up") << Call([](RLiveMgr* m) { m->hugUpMic("u5", 1); }) << room << 24 << "u5" << 1;
        QTest::newRow("refuse hug up") << Call([](RLiveMgr* m) { m->refuseHugUp(); }) << room << 26 << kSelf << 2;
        QTest::newRow("agree queue") << Call([](RLiveMgr* m) { m->agreeEnterMicQueue("u5", 3); }) << room << 27 << "u5"
                                     << 3;
        QTest::newRow("refuse queue") << Call([](RLiveMgr* m) { m->refuseEnterMicQueue("u5", 3); }) << room << 28
                                      << "u5" << 3;
        QTest::newRow("approve mode off")
            << Call([=](RLiveMgr* m) { m->roomAction29(given, false); }) << given << 29 << "" << 0;
        // Actions 30 and 31 take their room from the global config, not from the session, so CFG1
        // is expected and not LD10001. Position 0 leaves the host mic and 1 takes it.
        QTest::newRow("host off mic") << Call([](RLiveMgr* m) { m->roomAction30Pos0(); }) << kConfiguredRoom << 30
                                      << kSelf << 0;
        QTest::newRow("host on mic") << Call([](RLiveMgr* m) { m->roomAction30Pos1(); }) << kConfiguredRoom << 30
                                     << kSelf << 1;
        QTest::newRow("host mic control")
            << Call([](RLiveMgr* m) { m->roomAction31(true); }) << kConfiguredRoom << 31 << "" << 1;
        QTest::newRow("anchor mic time") << Call([=](RLiveMgr* m) { m->roomAction32(given, 90); }) << given << 32 << ""
                                         << 90;
        QTest::newRow("talent show") << Call([=](RLiveMgr* m) { m->talentShowAction(given, 45); }) << given << 33 << ""
                                     << 45;
        QTest::newRow("speak switch") << Call([=](RLiveMgr* m) { m->roomAction34(given, true); }) << given << 34 << ""
                                      << 1;
    }

    // Makes the call, waits for the request to reach the server and reads the fields back from the
    // message received there. The checks therefore cover what was really sent, not what the
    // manager meant to send.
    void actionsSendTheirFields()
    {
        QFETCH(Call, call);
        QFETCH(QString, roomId);
        QFETCH(int, actType);
        QFETCH(QString, targetId);
        QFETCH(int, position);
        m_server.onReply(kAction, LocalServerFixture::reply(1));
        call(m_live);
        QVERIFY(m_server.waitForRequest(kAction));
        QCOMPARE(m_server.requests(kAction).size(), 1);
        const RProtoMsgPtr sent = m_server.lastRequest(kAction).message;
        QString sentRoom;
        QString sentTarget;
        // Starting at -1 keeps a field that could not be read from passing for a real value, since
        // no row expects -1.
        qint32 sentType = -1;
        qint32 sentPosition = -1;
        sent->getString(QStringLiteral("roomId"), sentRoom);
        sent->getString(QStringLiteral("targetId"), sentTarget);
        sent->getInt32(QStringLiteral("actType"), sentType);
        // The position is checked for presence as well as for its value. Rows such as "unmute" and
        // "host off mic" expect 0, and this makes sure that the 0 was sent and is not just how a
        // missing field reads.
        QVERIFY(sent->hasField(QStringLiteral("position")));
        sent->getInt32(QStringLiteral("position"), sentPosition);
        QCOMPARE(sentRoom, roomId);
        QCOMPARE(sentType, actType);
        // An empty target is left out, not sent as an empty text.
        QCOMPARE(sent->hasField(QStringLiteral("targetId")), !targetId.isEmpty());
        QCOMPARE(sentTarget, targetId);
        QCOMPARE(sentPosition, position);
    }

    // The cloak is looked up in the user cache, so the record has to be added there before the
    // call. The toast is checked with no wait in between: the refusal happens inside inviteMic,
    // without a round trip to the server.
    void cloakedUserIsNotInvited()
    {
        auto user = QSharedPointer<rUserInfo>::create(QStringLiteral("u-cloaked"));
        user->m_cloak = true;
        rUserInfoManager::getInstance()->addUserInfo(user);
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);
        m_live->inviteMic(QStringLiteral("u-cloaked"), 1);
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.first().first().toString(), QStringLiteral("TA身披勇士斗篷，无法被邀请上麦噢~"));
        // Nothing went out: the next request is the first one the server sees.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kAction).isEmpty());
        // The text is the common start of the success and failure lines of an invitation, so this
        // one check rules out both.
        QVERIFY(!logged(QStringLiteral("邀请连麦")));
    }

    // A row is a call, the state the server answers with and what the manager must do with it: the
    // line it logs, whether it asks for the mic list again, the signals in order, and the
    // connect-mic type afterwards. That type is set to 7 beforehand, so 7 in the last column means
    // the handler left it alone, 0 that it was cleared, and another number that the call's own
    // type was stored.
    void repliesUpdateTheQueue_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("doneLog");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("micType");
        // Must equal the text that the case puts into the reply. Finding it in a signal shows that
        // the server's own words were passed on and not replaced by a fixed text.
        const QString own = QStringLiteral("own words");
        const QString ask = QStringLiteral("sigAskMsgToConnetMic(%1)").arg(own);
        // The four rows for applyMic cover its branches. Success stores the type 2 and refreshes
        // the list. State 3036 passes the server's text to sigAskMsgToConnetMic, 3042 raises a
        // signal of its own without text, and any other failure, here 5000, ends in a toast.
        QTest::newRow("apply ok") << Call([](RLiveMgr* m) { m->applyMic("u1", 2); }) << 1 << "申请连麦成功" << true
                                  << QStringList { "sigConnectMicButton" } << 2;
        QTest::newRow("apply queue full") << Call([](RLiveMgr* m) { m->applyMic("u1", 2); }) << 3036 << "申请连麦失败"
                                          << false << QStringList { ask } << 7;
        QTest::newRow("apply no real name") << Call([](RLiveMgr* m) { m->applyMic("u1", 2); }) << 3042 << "申请连麦失败"
                                            << false << QStringList { "sigAskMsgToVideoConnetMic" } << 7;
        QTest::newRow("apply other failure")
            << Call([](RLiveMgr* m) { m->applyMic("u1", 2); }) << 5000 << "申请连麦失败" << false
            << QStringList { QStringLiteral("sigShowToast(%1)").arg(own) } << 7;
        QTest::newRow("confirm ok") << Call([](RLiveMgr* m) { m->confirmApplyMic("u1", 3, "c"); }) << 1
                                    << "确认申请连麦成功" << true << QStringList() << 3;
        // State 3045 is handled as a success with a remark: the success line is logged, the list
        // is refreshed and type 3 is stored just as for state 1, but the server's text is shown in
        // addition.
        QTest::newRow("confirm already") << Call([](RLiveMgr* m) { m->confirmApplyMic("u1", 3, "c"); }) << 3045
                                         << "确认申请连麦成功" << true << QStringList { ask } << 3;
        QTest::newRow("confirm fails") << Call([](RLiveMgr* m) { m->confirmApplyMic("u1", 3, "c"); }) << 5000
                                       << "确认申请连麦失败" << false << QStringList { ask } << 7;
        QTest::newRow("refuse quietly") << Call([](RLiveMgr* m) { m->refuseMic("u1", 2, false); }) << 1
                                        << "拒绝连麦成功" << true << QStringList() << 7;
        // The last argument decides whether the own side is told. With true the signal goes out
        // and the type drops from 7 to 0; with false, in the row above, the reply leads to a
        // refresh and nothing else.
        QTest::newRow("refuse notifies") << Call([](RLiveMgr* m) { m->refuseMic("u1", 2, true); }) << 1
                                         << "拒绝连麦成功" << true << QStringList { "sigNotConnectMic" } << 0;
        // The two flags of disconnectMic are independent. The third argument suppresses the
        // refresh of the mic list, the fourth asks for sigNotConnectMic and clears the type. Both
        // matter on success alone: the failing row below sets the fourth and still expects no
        // signal and an untouched 7.
        QTest::newRow("disconnect skip refresh") << Call([](RLiveMgr* m) { m->disconnectMic("u1", 2, true, false); })
                                                 << 1 << "断开连麦成功" << false << QStringList() << 7;
        QTest::newRow("disconnect notifies") << Call([](RLiveMgr* m) { m->disconnectMic("u1", 2, false, true); }) << 1
                                             << "断开连麦成功" << true << QStringList { "sigNotConnectMic" } << 0;
        QTest::newRow("disconnect fails") << Call([](RLiveMgr* m) { m->disconnectMic("u1", 2, false, true); }) << 5000
                                          << "断开连麦失败" << false << QStringList() << 7;
        QTest::newRow("accept ok") << Call([](RLiveMgr* m) { m->acceptMic("u1", 2); }) << 1 << "接受连麦成功" << true
                                   << QStringList() << 7;
        QTest::newRow("accept fails") << Call([](RLiveMgr* m) { m->acceptMic("u1", 2); }) << 5000 << "接受连麦失败"
                                      << false << QStringList { ask } << 7;
        QTest::newRow("invite fails") << Call([](RLiveMgr* m) { m->inviteMic("u1", 1); }) << 5000 << "邀请连麦失败"
                                      << false << QStringList { ask } << 7;
        // Actions 5 and 6 share one log text, so this line does not tell which of the two was
        // declined.
        QTest::newRow("decline ok") << Call([](RLiveMgr* m) { m->connectMicRoomAction("u1", 1, true); }) << 1
                                    << "拒绝确认连麦or拒绝邀请连麦成功" << true << QStringList() << 7;
        // This text is also the start of the failure line in the next row. What separates the two
        // outcomes is the refresh and the empty list of signals.
        QTest::newRow("host on mic ok") << Call([](RLiveMgr* m) { m->roomAction30Pos1(); }) << 1 << "主持人上麦" << true
                                        << QStringList() << 7;
        QTest::newRow("host on mic fails")
            << Call([](RLiveMgr* m) { m->roomAction30Pos1(); }) << 5000 << "主持人上麦失败" << false
            << QStringList { QStringLiteral("sigShowToast(%1)").arg(own) } << 7;
        QTest::newRow("host off mic fails")
            << Call([](RLiveMgr* m) { m->roomAction30Pos0(); }) << 5000 << "主持人下麦失败" << false
            << QStringList { QStringLiteral("sigShowToast(%1)").arg(own) } << 7;
        // The control signal is sent once the server has agreed, with the requested value, and no
        // mic list is fetched. When the server refuses, as in the next row, there is neither a
        // signal nor a toast and the log line is the only trace.
        QTest::newRow("control off") << Call([](RLiveMgr* m) { m->roomAction31(false); }) << 1 << "主持人控麦状态"
                                     << false << QStringList { "sigLiveRoomControlMic(0)" } << 7;
        QTest::newRow("control fails") << Call([](RLiveMgr* m) { m->roomAction31(true); }) << 5000 << "主持人控麦失败"
                                       << false << QStringList() << 7;
        QTest::newRow("double time no refresh") << Call([](RLiveMgr* m) { m->doubleMicTime("u1", 1); }) << 1
                                                << "时长加倍成功" << false << QStringList() << 7;
    }

    // Puts known values into the connect-mic fields, lets the server answer with the row's state
    // and compares signals, fields and follow-up requests once the reply has been handled.
    void repliesUpdateTheQueue()
    {
        QFETCH(Call, call);
        QFETCH(int, state);
        QFETCH(QString, doneLog);
        QFETCH(bool, refresh);
        QFETCH(QStringList, events);
        QFETCH(int, micType);
        // None of the calls passes 7, so a stored type cannot be mistaken for this one. The peer
        // and the position are filled for the same reason: a field that was empty from the start
        // could not show that it was cleared, or that it was kept.
        m_live->m_connectMicType = 7;
        m_live->m_connectMicUserId = QStringLiteral("peer");
        m_live->m_connectMicPosition = 2;
        m_server.onReply(kAction, LocalServerFixture::reply(state, {}, QStringLiteral("own words")));
        // The refresh is made to fail so that it stays without effect. A good reply would rebuild
        // the list and add its own signals, sigMicListUpdated among them, to the recorded events.
        m_server.onReply(kMicList, LocalServerFixture::reply(5000, {}, QStringLiteral("later")));
        QObject context;
        QStringList* seen = record(m_live, &context);
        call(m_live);
        // The reply arrives through the event loop, so the log line serves as the sign that it has
        // been handled. QTRY_VERIFY keeps the loop running while it waits.
        QTRY_VERIFY(logged(doneLog));
        // A request sent now reaches the server after any refresh of the handler.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kMicList).size(), refresh ? 1 : 0);
        QCOMPARE(*seen, events);
        QCOMPARE(m_live->m_connectMicType, micType);
        // Only a successful disconnect forgets the peer. This does not depend on the flags: the
        // row that skips the refresh keeps type 7 and still loses its user id. A refusal that
        // notifies does the opposite, clearing the type but keeping "peer".
        if (state == 1 && doneLog == QStringLiteral("断开连麦成功")) {
            QVERIFY(m_live->m_connectMicUserId.isEmpty());
            QCOMPARE(m_live->m_connectMicPosition, 0);
        } else {
            QCOMPARE(m_live->m_connectMicUserId, QStringLiteral("peer"));
        }
        // State 3045 is left out together with 1 because confirmApplyMic logs it as a success,
        // without a state number at the end.
        if (state != 1 && state != 3045) {
            // The failure step logs the shared error text and the state.
            const QStringList lines = g_log.lines().filter(doneLog);
            QVERIFY(!lines.isEmpty());
            if (doneLog == QStringLiteral("主持人下麦失败")) {
                // The host's own step logs the text alone: the toast already showed it.
                QVERIFY(lines.last().contains(QStringLiteral("own words")));
                QVERIFY(!lines.last().contains(QString::number(state)));
            } else {
                QVERIFY(lines.last().endsWith(QString::number(state)));
            }
        }
    }

    // Lists failures that may open a message box. An empty boxText means that the failure must
    // stay in the log with no box shown.
    void failureBoxes_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("doneLog");
        QTest::addColumn<QString>("boxText");
        // For state 3042 the box shows a fixed text of the client. The reply says "server says
        // no", so seeing that text here would mean the special case was missed.
        QTest::newRow("invite no real name")
            << Call([](RLiveMgr* m) { m->inviteMic("u1", 1); }) << 3042 << "邀请连麦失败"
            << "用户未实名认证，无法连麦";
        QTest::newRow("close mic") << Call([](RLiveMgr* m) { m->closeUserMic("u1", 1); }) << 5000 << "禁麦失败"
                                   << "server says no";
        QTest::newRow("open mic") << Call([](RLiveMgr* m) { m->openUserMic("u1", 1); }) << 5000 << "放麦失败"
                                  << "server says no";
        QTest::newRow("double time") << Call([](RLiveMgr* m) { m->doubleMicTime("u1", 1); }) << 5000 << "时长加倍失败"
                                     << "server says no";
        // hugUpMic and userRoomAction show the server's text for state 386 and keep silent on the
        // screen for other failures such as 5000. Each of them has a row for both sides.
        QTest::newRow("hug up without right")
            << Call([](RLiveMgr* m) { m->hugUpMic("u1", 1); }) << 386 << "主持人让主播上播失败"
            << "server says no";
        QTest::newRow("hug up other failure")
            << Call([](RLiveMgr* m) { m->hugUpMic("u1", 1); }) << 5000 << "主持人让主播上播失败"
            << "";
        QTest::newRow("mute without right")
            << Call([](RLiveMgr* m) { m->userRoomAction("u1", kRoom, true); }) << 386 << "禁言直播间用户失败"
            << "server says no";
        QTest::newRow("mute other failure")
            << Call([](RLiveMgr* m) { m->userRoomAction("u1", kRoom, true); }) << 5000 << "禁言直播间用户失败"
            << "";
    }

    // Waits for the failure line and then looks at the open boxes once, so a box has to be up by
    // the time that line is seen.
    void failureBoxes()
    {
        QFETCH(Call, call);
        QFETCH(int, state);
        QFETCH(QString, doneLog);
        QFETCH(QString, boxText);
        m_server.onReply(kAction, LocalServerFixture::reply(state, {}, QStringLiteral("server says no")));
        QSignalSpy ask(m_live, &RLiveMgr::sigAskMsgToConnetMic);
        call(m_live);
        QTRY_VERIFY(logged(doneLog));
        const QList<MyMessageBox*> boxes = visibleBoxes();
        if (boxText.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(labelOf(boxes.first()), boxText);
        }
        // A failure reported by a box, or kept to the log, must not be sent through the text
        // signal as well; the user would be told twice.
        QCOMPARE(ask.count(), 0);
    }

    // Covers which calls pass a failure on to their caller and which swallow it. The code column
    // counts for rejected rows alone, so the 0 in the resolved ones is a filler. The failing rows
    // use different states, 5001 to 5007, so a matching code must come from the reply of that very
    // row.
    void promisesSettle_data()
    {
        QTest::addColumn<PromiseCall>("call");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<int>("code");
        using P = PromiseCall;
        // The variables are declared as P and not with auto: a column accepts its exact type, and
        // a bare lambda has a type of its own.
        const P close = [](RLiveMgr* m) { return m->closeUserMic("u1", 1); };
        const P open = [](RLiveMgr* m) { return m->openUserMic("u1", 1); };
        const P add = [](RLiveMgr* m) { return m->addAnchorToCarousel("u1"); };
        const P join = [](RLiveMgr* m) { return m->joinCarouselList("R7"); };
        const P hugDown = [](RLiveMgr* m) { return m->requestHugDown("R7"); };
        const P remove = [](RLiveMgr* m) { return m->removeFromCarouselList("R7"); };
        // getLiveMicTime is static and takes its room as an argument, so the manager passed in is
        // not needed.
        const P micTime = [](RLiveMgr*) { return RLiveMgr::getLiveMicTime("R8"); };
        QTest::newRow("close ok") << close << kAction << 1 << true << 0;
        QTest::newRow("close fails") << close << kAction << 5001 << false << 5001;
        QTest::newRow("open fails") << open << kAction << 5002 << false << 5002;
        QTest::newRow("add anchor ok") << add << kAction << 1 << true << 0;
        QTest::newRow("add anchor fails") << add << kAction << 5003 << false << 5003;
        QTest::newRow("join fails") << join << kAction << 5004 << false << 5004;
        // requestHugDown and removeFromCarouselList fulfil their promise even when the server
        // refuses. A caller cannot learn of the failure from the promise, and code chained after
        // it runs in either case.
        QTest::newRow("hug down resolves on failure") << hugDown << kAction << 5005 << true << 0;
        QTest::newRow("remove resolves on failure") << remove << kAction << 5006 << true << 0;
        QTest::newRow("mic time fails") << micTime << "LiveRoomCmd.getLiveMicTime" << 5007 << false << 5007;
    }

    void promisesSettle()
    {
        using P = PromiseCall;
        QFETCH(P, call);
        QFETCH(QString, command);
        QFETCH(int, state);
        QFETCH(bool, resolved);
        QFETCH(int, code);
        m_server.onReply(command, LocalServerFixture::reply(state, {}, QStringLiteral("nope")));
        // settle() turns the promise into a plain outcome. It is checked for having settled first,
        // because a promise still pending would otherwise look the same as a rejected one in the
        // comparison below.
        const auto outcome = peltra::test::settle(call(m_live));
        QVERIFY(outcome.settled());
        QCOMPARE(outcome.fulfilled, resolved);
        if (!resolved) {
            QVERIFY(outcome.hasError);
            QCOMPARE(outcome.error.getCode(), code);
        }
    }

    // A failed carousel request logs its tag alone and still hands the whole
    // error to the caller.
    void carouselFailureLogsTheTagAlone()
    {
        m_server.onReply(kAction, LocalServerFixture::reply(5004, {}, QStringLiteral("queue closed")));
        const auto outcome = peltra::test::settle(m_live->joinCarouselList(QStringLiteral("R7")));
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getCode(), 5004);
        QCOMPARE(outcome.error.getText(), QStringLiteral("queue closed"));
        const QStringList lines = g_log.lines().filter(QStringLiteral("排麦请求失败！"));
        // Exactly one line with the tag is allowed, and the checks below keep both text and state
        // out of it. This differs from the queue actions above, whose failure line ends in the
        // state number.
        QCOMPARE(lines.size(), 1);
        QVERIFY(!lines.first().contains(QStringLiteral("queue closed")));
        QVERIFY(!lines.first().contains(QStringLiteral("5004")));
    }

    // The mic time is stored with its default; a reply without a message
    // leaves the cached room alone.
    void micTimeReplies_data()
    {
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("micTime");
        QTest::newRow("value") << true << QJsonObject { { "micTime", 180 } } << 180;
        // A reply that has a message but no micTime counts as an answer of 0 and overwrites the
        // cached 75. Without any message there is nothing to store and 75 stays.
        QTest::newRow("absent value stores 0") << true << QJsonObject() << 0;
        QTest::newRow("no message keeps the room") << false << QJsonObject() << 75;
    }

    void micTimeReplies()
    {
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, fields);
        QFETCH(int, micTime);
        const QString command = QStringLiteral("LiveRoomCmd.getLiveMicTime");
        const QString roomId = QStringLiteral("R-mic-default");
        // 75 appears in no reply of the table, so finding it later proves that the record was not
        // written. It has to be set before the request is made.
        rRoomInfoManager::getInstance()->getRoomInfo(roomId)->setMicTime(75);
        // A null message pointer stands for a reply with state 1 and no body, which is different
        // from a message with no fields in it.
        m_server.onReply(command,
            LocalServerFixture::reply(1, withMessage ? LocalServerFixture::message(command, fields) : RProtoMsgPtr()));
        // The promise is fulfilled in all three rows, also without a message. getLiveRoomIsOpenMic
        // is stricter and rejects in that case.
        QVERIFY(peltra::test::settle(RLiveMgr::getLiveMicTime(roomId)).fulfilled);
        QCOMPARE(rRoomInfoManager::getInstance()->getRoomInfo(roomId)->getMicTime(), micTime);
    }

    // Follows one value through both directions: the room id given to the static method must be in
    // the request, and the 240 from the reply must end up in the record of that same room.
    void micTimeFillsTheRoomRecord()
    {
        const QString roomId = QStringLiteral("R-mic-time");
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveMicTime"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getLiveMicTime"), { { "micTime", 240 } })));
        QVERIFY(peltra::test::settle(RLiveMgr::getLiveMicTime(roomId)).fulfilled);
        QString sent;
        m_server.lastRequest(QStringLiteral("LiveRoomCmd.getLiveMicTime"))
            .message->getString(QStringLiteral("roomId"), sent);
        QCOMPARE(sent, roomId);
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId);
        QVERIFY(room);
        QCOMPARE(room->getMicTime(), 240);
    }

    // The flag column counts when the promise resolves and the code column when it is rejected;
    // the other one is a filler. A message without the flag field is read as closed, not as an
    // error.
    void openMicFlag_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("code");
        QTest::newRow("open") << 1 << QJsonObject { { "flag", true } } << true << true << true << 0;
        QTest::newRow("closed") << 1 << QJsonObject { { "flag", false } } << true << true << false << 0;
        QTest::newRow("flag missing") << 1 << QJsonObject() << true << true << false << 0;
        QTest::newRow("failing state") << 4002 << QJsonObject() << false << false << false << 4002;
        // Success without a message cannot answer the question, so the promise is rejected
        // although the state was 1. The code is then 0, which tells this case from a refusal,
        // where the code is the server's state, as 4002 above.
        QTest::newRow("no message") << 1 << QJsonObject() << false << false << false << 0;
    }

    void openMicFlag()
    {
        QFETCH(int, state);
        QFETCH(QJsonObject, fields);
        QFETCH(bool, withMessage);
        QFETCH(bool, resolved);
        QFETCH(bool, flag);
        QFETCH(int, code);
        m_server.onReply(kOpenMic,
            LocalServerFixture::reply(
                state, withMessage ? LocalServerFixture::message(kOpenMic, fields) : RProtoMsgPtr()));
        const auto outcome = peltra::test::settle(RLiveMgr::getLiveRoomIsOpenMic(QStringLiteral("R9")));
        QVERIFY(outcome.settled());
        QCOMPARE(outcome.fulfilled, resolved);
        if (resolved) {
            QCOMPARE(outcome.value, flag);
        } else {
            QVERIFY(outcome.hasError);
            QCOMPARE(outcome.error.getCode(), code);
        }
        QString sent;
        m_server.lastRequest(kOpenMic).message->getString(QStringLiteral("roomId"), sent);
        QCOMPARE(sent, QStringLiteral("R9"));
    }

    // Gives the rows in the order the server sends them and the order the manager must keep them
    // in. Status 2 marks a connected user; the others come after those.
    void micListReplyRebuildsTheList_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QString>("videoSignal");
        const auto row = [](const char* userId, int status, int micType) {
            return QJsonObject { { "userId", userId }, { "status", status }, { "micType", micType },
                { "micTime", 30 } };
        };
        // Traced row by row: A waits and is appended, B is connected and goes to the front, giving
        // B A. C is connected too and goes before B, giving C B A, and D is appended, giving C B A
        // D. Connected users thus end up in reverse order and waiting ones in the order received.
        // The video shows because C is connected with micType 2; A has that type as well but is
        // not connected.
        QTest::newRow("connected first, reversed")
            << QJsonArray { row("A", 4, 2), row("B", 2, 1), row("C", 2, 2), row("D", 4, 1) }
            << QStringList { "C", "B", "A", "D" } << QList<int> { 2, 2, 4, 4 } << "sigShowConnectMicVideo";
        QTest::newRow("audio-only connection hides video")
            << QJsonArray { row("A", 4, 2), row("B", 2, 1) } << QStringList { "B", "A" } << QList<int> { 2, 4 }
            << "sigHideConnectMicVideo";
        // A missing status reads as 0, so B counts as not connected and is appended; A then goes
        // in front of it. The video signal is due to A, since B's micType 2 does not matter
        // without a connection.
        QTest::newRow("no status is appended")
            << QJsonArray { QJsonObject { { "userId", "B" }, { "micType", 2 } }, row("A", 2, 2) }
            << QStringList { "A", "B" } << QList<int> { 2, 0 } << "sigShowConnectMicVideo";
        // An empty list is a valid answer: it removes the old rows, hides the video and still
        // reports an update.
        QTest::newRow("empty") << QJsonArray() << QStringList() << QList<int>() << "sigHideConnectMicVideo";
    }

    void micListReplyRebuildsTheList()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, statuses);
        QFETCH(QString, videoSignal);
        // A row the server does not send back. It must be gone afterwards, which shows that the
        // reply replaces the list and is not merged into it.
        m_live->m_micApplyList.append(stMicInfo { QStringLiteral("stale"), 4, 1, 0, false });
        m_server.onReply(
            kMicList, LocalServerFixture::reply(1, LocalServerFixture::message(kMicList, { { "list", rows } })));
        QObject context;
        QStringList* seen = record(m_live, &context);
        m_live->getLiveRoomMicList();
        QTRY_VERIFY(seen->contains(QStringLiteral("sigMicListUpdated")));
        // The video signal comes first and sigMicListUpdated last, so waiting for the latter is
        // enough to have both. The extra parentheses are needed because the commas inside the
        // braces would otherwise split the macro's arguments.
        QCOMPARE(*seen, (QStringList { videoSignal, QStringLiteral("sigMicListUpdated") }));
        QString sent;
        m_server.lastRequest(kMicList).message->getString(QStringLiteral("roomId"), sent);
        QCOMPARE(sent, kRoom);

        QStringList ids;
        QList<int> states;
        for (const stMicInfo& info : *m_live->getMicApplyList()) {
            ids << info.userId;
            states << info.status;
            // The rows of the reply carry no such field, so the flag must come out as false.
            QVERIFY(!info.anchorForbidMic);
        }
        QCOMPARE(ids, order);
        QCOMPARE(states, statuses);
        // The stored flag has to agree with the signal that was sent, since either may be used to
        // learn whether the video is showing.
        QCOMPARE(m_live->m_isConnectMicVideo, videoSignal == QLatin1String("sigShowConnectMicVideo"));
    }

    // The reverse of the rebuild: an error reply must neither empty the list nor send a signal, so
    // the last known queue stays in place.
    void failedMicListKeepsTheList()
    {
        m_live->m_micApplyList = { stMicInfo { QStringLiteral("kept"), 2, 2, 10, false } };
        m_server.onReply(kMicList, LocalServerFixture::reply(5000, {}, QStringLiteral("busy")));
        QObject context;
        QStringList* seen = record(m_live, &context);
        m_live->getLiveRoomMicList();
        QVERIFY(m_server.waitForRequest(kMicList));
        QVERIFY(peltra::test::syncWithServer());
        // Nothing visible happens when the reply is ignored, so the logged error text is the sign
        // that it has been handled. Checking earlier would pass even if the handler were about to
        // clear the list.
        QTRY_VERIFY(logged(QStringLiteral("busy")));
        QVERIFY(seen->isEmpty());
        QCOMPARE(m_live->getMicApplyList()->size(), 1);
        QCOMPARE(m_live->getMicApplyList()->first().userId, QStringLiteral("kept"));
    }

    // A row is one broadcast, the state of this client before it, whether the mic list is fetched
    // afterwards and the signals in order. The same action is often listed for the own user and
    // for another one, because the handlers compare the target, and for action 4 also the sender,
    // with the signed-in user.
    void broadcastReachesItsHandler_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("ownMicType"); // before
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("events");
        const QString room = kRoom;
        const QString self = kSelf;
        // userId is the one who acted and targetId the one it was done to. The lambda captures by
        // reference, which is fine since it is called just while the rows are built.
        const auto action = [&](int actType, const QString& userId, const QString& targetId, int position = 0) {
            return QJsonObject { { "roomId", room }, { "actType", actType }, { "userId", userId },
                { "targetId", targetId }, { "position", position } };
        };
        // The signals carry A, the one who accepted, and not the target. sigConnectMic and the
        // push of the stream follow because the target is the own user.
        QTest::newRow("1 own target") << action(1, "A", self, 2) << 0 << true << true
                                      << QStringList { "sigAudienceUpMicSuccess(A)", "sigConnectMic",
                                             "sigConnectMicPushStream(A)" };
        QTest::newRow("3 own apply") << action(3, self, self) << 0 << true << true
                                     << QStringList { "sigConnectMicButton" };
        // Here A removed the own user, so the connection is closed and the reason shown. In the
        // next row the user withdrew by itself: sender and target are the same, and the refresh is
        // all that remains.
        QTest::newRow("4 removed by other") << action(4, "A", self) << 2 << true << true
                                            << QStringList { "sigNotConnectMic", "sigCloseConnectMicBroadCast",
                                                   "sigAskMsgToConnetMic(管理员将您的麦序移除)" };
        QTest::newRow("4 by self") << action(4, self, self) << 2 << true << true << QStringList();
        // A client outside the room still follows the end of a connection between others: it gets
        // the down signal and a text with A's id, but nothing that touches its own stream.
        QTest::newRow("2 other, not in room")
            << action(2, "A", "B") << 0 << false << true
            << QStringList { "sigAudienceDownMicSuccess(A)", "sigAskMsgToConnetMic(A 已断开连麦)" };
        // The own user was on the mic, so its stream is stopped, the connection reset and the own
        // mic reported as open again, with 10001 as argument. The text differs from the one others
        // get.
        QTest::newRow("2 own, in room") << action(2, "A", self) << 2 << true << true
                                        << QStringList { "sigAudienceDownMicSuccess(A)", "sigConnectMicStopStream",
                                               "sigNotConnectMic", "sigAudienceOpenMicSuccess(10001)",
                                               "sigAskMsgToConnetMic(连麦已断开)" };
        QTest::newRow("5 declined, not in room") << action(
            5, "A", self) << 0 << false << true << QStringList { "sigAskMsgToConnetMic(A 暂时不方便连麦，换下一个吧)" };
        // Actions 7 and 8 lead to the same question and differ in the last argument: 0 for an
        // application that was accepted, 1 for an invitation. The position field becomes the type
        // in the first argument. No refresh is started, as nothing has changed in the queue yet.
        QTest::newRow("7 asks to confirm")
            << action(7, "A", self, 2) << 0 << true << false << QStringList { "sigConfirmRequestConnectMic(2,A,0)" };
        QTest::newRow("8 invitation") << action(8, "A", self, 1) << 0 << true << false
                                      << QStringList { "sigConfirmRequestConnectMic(1,A,1)" };
        QTest::newRow("8 for another") << action(8, "A", "B", 1) << 0 << true << false << QStringList();
        QTest::newRow("9 refreshes") << action(9, "A", "B") << 0 << true << true << QStringList();
        QTest::newRow("11 close mic") << action(11, "A", "B") << 0 << true << false
                                      << QStringList { "sigAudienceCloseMicSuccess(B)" };
        QTest::newRow("15 kick other") << action(15, "A", "B") << 0 << true << false << QStringList();
        QTest::newRow("15 kick self") << action(15, "A", self) << 0 << true << false
                                      << QStringList { "sigForceStopRoom(您已被踢出房间)" };
        QTest::newRow("202 dissolved") << action(202, "A", "") << 0 << true << false
                                       << QStringList { "sigForceStopRoom(房间已解散)" };
        // The cleared list is handled locally and not fetched again, hence no refresh. That the
        // stored rows really go is checked in broadcastUpdatesTheConnectMicState.
        QTest::newRow("18 empty list") << action(18, "A", "") << 0 << true << false
                                       << QStringList { "sigAudienceDownMicSuccess(A)", "sigNotConnectMic",
                                              "sigCloseConnectMicBroadCast" };
        QTest::newRow("24 hug up self") << action(24, "A", self) << 0 << true << false
                                        << QStringList { "sigApplyUpLive" };
        QTest::newRow("26 refused") << action(26, "A", self) << 0 << true << false << QStringList { "sigUpLiveFlag" };
        // The same action and target as "15 kick self", which would force the user out. The room
        // alone makes the difference, so this row guards the room check.
        QTest::newRow("other room") << QJsonObject { { "roomId", "elsewhere" }, { "actType", 15 }, { "userId", "A" },
            { "targetId", self } } << 0
                                    << true << false << QStringList();
        QTest::newRow("missing actType") << QJsonObject { { "roomId", room }, { "userId", "A" }, { "targetId", self } }
                                         << 0 << true << false << QStringList();
        // Action 202 would report the room as dissolved. Without a roomId the message cannot be
        // matched to the current room and must be dropped.
        QTest::newRow("missing roomId") << QJsonObject { { "actType", 202 }, { "userId", "A" } } << 0 << true << false
                                        << QStringList();
        // Action 200 is accepted although it names another room, so it has to be handled ahead of
        // the room check. For the own user the param is parsed as a number, and "abc" gives 0; for
        // another user, in the next row, the text is handed on as it came.
        QTest::newRow("200 own income not a number")
            << QJsonObject { { "roomId", "elsewhere" }, { "actType", 200 }, { "userId", self }, { "param", "abc" } }
            << 0 << true << false << QStringList { "sigGiftBroadCast(0)" };
        QTest::newRow("200 other income")
            << QJsonObject { { "roomId", "elsewhere" }, { "actType", 200 }, { "userId", "A" }, { "param", "25" } } << 0
            << true << false << QStringList { "sigUpdateIncome(A,25)" };
    }

    // Sets the state, sends the row's broadcast followed by a sentinel, and compares what was
    // recorded up to the sentinel.
    void broadcastReachesItsHandler()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, ownMicType);
        QFETCH(bool, inRoom);
        QFETCH(bool, refresh);
        QFETCH(QStringList, events);
        m_live->m_connectMicType = ownMicType;
        m_live->m_isInRoom = inRoom;
        m_server.onReply(kMicList, LocalServerFixture::reply(5000));
        QObject context;
        QStringList* seen = record(m_live, &context);
        QSignalSpy sentinel(m_live, &RLiveMgr::sigAudienceCloseMicSuccess);
        m_server.broadcast(kBroadcast, *LocalServerFixture::message(kBroadcast, fields));
        // Many rows expect no signal at all, and waiting for nothing would either take long or end
        // too soon. Broadcasts arrive in the order they were sent, so once the sentinel has been
        // seen the one before it is done. It uses action 11 in kRoom because that one leads to a
        // single signal with the target as its argument; record() leaves it out.
        m_server.broadcast(kBroadcast,
            *LocalServerFixture::message(
                kBroadcast, { { "roomId", kRoom }, { "actType", 11 }, { "userId", "x" }, { "targetId", "sentinel" } }));
        QTRY_VERIFY(!sentinel.isEmpty() && sentinel.last().first().toString() == QLatin1String("sentinel"));
        QCOMPARE(*seen, events);
        // A refresh the handler started reaches the server before this one.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kMicList).size(), refresh ? 1 : 0);
    }

    // Checks the fields behind the signals: who is on the mic, at which position, and what a
    // cleared list leaves behind.
    void broadcastUpdatesTheConnectMicState()
    {
        m_server.onReply(kMicList, LocalServerFixture::reply(5000));
        QSignalSpy updated(m_live, &RLiveMgr::sigMicListUpdated);
        QSignalSpy down(m_live, &RLiveMgr::sigAudienceDownMicSuccess);
        m_server.broadcast(kBroadcast,
            *LocalServerFixture::message(kBroadcast,
                { { "roomId", kRoom }, { "actType", 1 }, { "userId", "A" }, { "targetId", "B" }, { "position", 2 } }));
        QTRY_COMPARE(m_live->m_connectMicUserId, QStringLiteral("B"));
        QCOMPARE(m_live->m_connectMicPosition, 2);
        // The target B is someone else, so the peer is remembered but the own type stays 0. When
        // the own user is the target the type is stored, as the case with the built-in server
        // shows.
        QCOMPARE(m_live->m_connectMicType, 0);

        // The mic list is cleared: the peer goes, the list empties once.
        m_live->m_micApplyList = { stMicInfo { QStringLiteral("B"), 2, 2, 0, false } };
        m_live->m_isConnectMicVideo = true;
        m_server.broadcast(kBroadcast,
            *LocalServerFixture::message(kBroadcast, { { "roomId", kRoom }, { "actType", 18 }, { "userId", "A" } }));
        // The refresh after the first broadcast was answered with 5000 and sends no update, so
        // this single one belongs to the clearing of the list.
        QTRY_COMPARE(updated.count(), 1);
        QVERIFY(m_live->m_connectMicUserId.isEmpty());
        QVERIFY(m_live->getMicApplyList()->isEmpty());
        QVERIFY(!m_live->m_isConnectMicVideo);
        QCOMPARE(down.count(), 1);
    }

    // No reply is set for the actions here, so the server's own queue answers. The user invites
    // itself, which lets one client play both the anchor and the guest.
    void localServerKeepsTheQueueAndAnnouncesActions()
    {
        // The built-in handlers: each action changes the room's queue and
        // comes back to the room as a broadcast.
        m_live->m_roomId = QStringLiteral("LP10001"); // the signed-in user's room
        QSignalSpy confirm(m_live, &RLiveMgr::sigConfirmRequestConnectMic);
        QSignalSpy updated(m_live, &RLiveMgr::sigMicListUpdated);
        m_live->inviteMic(kSelf, 2);
        QTRY_COMPARE(confirm.count(), 1);
        QCOMPARE(confirm.first().at(0).toInt(), 2);
        QCOMPARE(confirm.first().at(2).toBool(), true);
        QTRY_VERIFY(logged(QStringLiteral("邀请连麦成功")));
        m_live->confirmApplyMic(kSelf, 2, QString());
        QTRY_COMPARE(m_live->m_connectMicUserId, kSelf);
        // Replies and broadcasts both start a refresh, and how many have come in by now depends on
        // timing; a lower bound is all that can be asked. An early refresh may still hold the old
        // queue, so the row itself is waited for below.
        QTRY_VERIFY(updated.count() >= 2);
        const auto onMic = [this] {
            const auto* list = m_live->getMicApplyList();
            return std::any_of(list->cbegin(), list->cend(),
                [](const stMicInfo& row) { return row.userId == kSelf && row.status == 2; });
        };
        QTRY_VERIFY(onMic());
        QCOMPARE(m_live->m_connectMicType, 2);
    }

    // The built-in server refuses an action the user has no right to in the
    // room, whatever the client checked: a visitor acts only for itself.
    void localServerChecksTheRight_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("targetId");
        QTest::addColumn<int>("actType");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("state");
        const QString other = QStringLiteral("LP10002"); // anchored by 10002
        const QString own = QStringLiteral("LP10001"); // anchored by the signed-in user
        QTest::newRow("accept in another's room") << other << "10004" << 7 << 2 << 386;
        QTest::newRow("drop in another's room") << other << "10004" << 2 << 2 << 386;
        QTest::newRow("close a mic in another's room") << other << "10004" << 11 << 2 << 386;
        QTest::newRow("double a time in another's room") << other << "10004" << 9 << 2 << 386;
        QTest::newRow("take the host mic there") << other << "" << 30 << 1 << 386;
        QTest::newRow("control the mic there") << other << "" << 31 << 1 << 386;
        QTest::newRow("channel mode there") << other << "" << 29 << 1 << 386;
        QTest::newRow("live duration there") << other << "" << 32 << 60 << 386;
        QTest::newRow("chat lock there") << other << "" << 34 << 1 << 386;
        QTest::newRow("apply for itself there") << other << kSelf << 3 << 1 << 1;
        QTest::newRow("withdraw its own there") << other << kSelf << 4 << 1 << 1;
        QTest::newRow("leave its own mic there") << other << kSelf << 2 << 1 << 1;
        QTest::newRow("apply for someone else") << other << "10004" << 3 << 1 << 386;
        QTest::newRow("accept in the own room") << own << "10004" << 7 << 1 << 1;
        QTest::newRow("channel mode in the own room") << own << "" << 29 << 1 << 1;
    }
    void localServerChecksTheRight()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, targetId);
        QFETCH(int, actType);
        QFETCH(int, position);
        QFETCH(int, state);
        // Calls roomAction directly, so no check of the more specific methods can step in before
        // the server. The position comes before the action type in the arguments, both are
        // numbers, and swapping them would compile.
        const auto outcome = peltra::test::settle(m_live->roomAction(roomId, targetId, position, actType));
        // A refusal does not reject this promise. It is fulfilled with the reply, and the caller
        // has to look at the state, unlike with closeUserMic, whose promise is rejected.
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value.state, state);
    }

    // The host mic and the control of the mic come back as their own
    // broadcasts, which set the room's host and control-mic user.
    void localServerAnnouncesHostAndControlMic()
    {
        m_live->m_roomId = QStringLiteral("LP10001");
        // Set for this case alone and put back to 1 at its end.
        m_live->m_liveMode = 2;
        QSignalSpy up(m_live, &RLiveMgr::sigHosterUpMicSuccess);
        QSignalSpy control(m_live, &RLiveMgr::sigLiveRoomControlMic);
        // The target is left empty. The signal below names the signed-in user, so the host is
        // taken from whoever sent the action. Position 1 takes the mic and 0, further down, leaves
        // it.
        m_live->roomAction(QStringLiteral("LP10001"), QString(), 1, 30);
        QTRY_COMPARE(up.count(), 1);
        QCOMPARE(up.first().at(0).toString(), kSelf);
        QCOMPARE(m_live->m_micAdminId, kSelf);
        m_live->roomAction(QStringLiteral("LP10001"), QString(), 1, 31);
        QTRY_COMPARE(m_live->m_controlMicId, kSelf);
        QTRY_VERIFY(!control.isEmpty());
        QCOMPARE(control.last().at(0).toBool(), true);
        m_live->roomAction(QStringLiteral("LP10001"), QString(), 0, 31);
        // Position 0 gives up the control, and the stored id must become empty again, not keep the
        // last user.
        QTRY_VERIFY(m_live->m_controlMicId.isEmpty());
        QSignalSpy down(m_live, &RLiveMgr::sigHosterDownMicSuccess);
        m_live->roomAction(QStringLiteral("LP10001"), QString(), 0, 30);
        QTRY_COMPARE(down.count(), 1);
        QVERIFY(m_live->m_micAdminId.isEmpty());
        m_live->m_liveMode = 1;
    }

    // Another world anchor's room takes applications: its anchor accepts,
    // and the visitor is asked to confirm.
    void worldAnchorAcceptsAVisitor()
    {
        const QString room = QStringLiteral("LP10002");
        // The room is entered on the server before the application is made, and the wait makes
        // sure that this request has arrived. Setting m_roomId afterwards points the manager's own
        // calls, which read their room from there, at the same room.
        RoomCmd_enter(room, 1, QString());
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        m_live->m_roomId = room;
        QSignalSpy confirm(m_live, &RLiveMgr::sigConfirmRequestConnectMic);
        m_live->applyMic(kSelf, 2);
        // The server's anchor answers by itself, so this waits up to 8 seconds, longer than the 5
        // seconds of the plain QTRY macros.
        QTRY_COMPARE_WITH_TIMEOUT(confirm.count(), 1, 8000);
        QCOMPARE(confirm.first().at(0).toInt(), 2);
        QCOMPARE(confirm.first().at(1).toString(), QStringLiteral("10002"));
        // False marks the answer to an application of one's own; an invitation would bring true
        // here.
        QCOMPARE(confirm.first().at(2).toBool(), false);
        m_live->refuseMic(kSelf, 2, true);
        // The visit ends: back outside, the anchor hears its own rooms again.
        m_live->sendRoomLeave(room).fail([] {});
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
    }

    // A scenario's viewer applies in the anchor's room: an open request, which
    // the anchor may accept (not one shown waiting); once accepted it
    // confirms, goes on the mic and joins the room's RTC channel until it is
    // dropped, and not before.
    void scenarioViewerGoesOnTheMic()
    {
        using agora::rtc::SimulatedRtcEngine;
        const QString room = QStringLiteral("LP10001");
        m_live->m_roomId = room;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("apply.json"));
        // The scenario is a list of steps with a time and a room action. Here 10006 is both the
        // sender and the target of action 3, which makes it an application for itself, due at
        // once.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonArray { QJsonObject { { "at", 0 },
                                     { "roomAction",
                                         QJsonObject { { "roomId", room }, { "userId", "10006" }, { "actType", 3 },
                                             { "targetId", "10006" }, { "position", 2 } } } } })
                       .toJson());
        // Closing writes the buffered text to disk. The server opens the file by its path in the
        // next step and would otherwise find it incomplete.
        file.close();
        QVERIFY(m_server.server()->playScenario(path));
        const auto applied = [this] {
            const auto* list = m_live->getMicApplyList();
            return std::any_of(list->cbegin(), list->cend(),
                [](const stMicInfo& row) { return row.userId == QStringLiteral("10006"); });
        };
        QTRY_VERIFY(applied());
        // The RTC channel is named after the number derived from the room id, written as text, so
        // the same conversion is needed to ask the engine about this room.
        const QString channel = QString::number(RLiveMgr::toSdkRoomNumber(room));
        for (const stMicInfo& row : *m_live->getMicApplyList()) {
            if (row.userId == QStringLiteral("10006")) {
                // Status 2 would mean that the viewer is already connected. The status is printed
                // on failure, as the check alone would not tell which value was found.
                QVERIFY2(row.status != 2 && row.status != 4, qPrintable(QString::number(row.status)));
            }
        }
        QVERIFY(!SimulatedRtcEngine::remoteUsers(channel).contains(10006u));
        m_live->acceptMic(QStringLiteral("10006"), 2);
        // Accepting is just the first step: the viewer still has to confirm, and the broadcast
        // that follows sets the peer. The longer limit leaves time for that exchange.
        QTRY_COMPARE_WITH_TIMEOUT(m_live->m_connectMicUserId, QStringLiteral("10006"), 8000);
        QVERIFY(SimulatedRtcEngine::remoteUsers(QString::number(RLiveMgr::toSdkRoomNumber(room))).contains(10006u));
        // On the mic for the room's mic time, not for none.
        m_live->getLiveRoomMicList();
        // Gives the mic time of the viewer's connected row, or -1 while there is no such row. Both
        // -1 and 0 keep the wait below going, so a list that arrives late is no failure, but a
        // time of 0 is.
        const auto micTime = [this] {
            for (const stMicInfo& row : *m_live->getMicApplyList()) {
                if (row.userId == QStringLiteral("10006") && row.status == 2) {
                    return row.micTime;
                }
            }
            return -1;
        };
        QTRY_VERIFY(micTime() > 0);
        m_live->disconnectMic(QStringLiteral("10006"), 2, false, false);
        // Leaving the channel takes a round trip through the server, so the engine is polled until
        // the viewer is gone.
        QTRY_VERIFY(
            !SimulatedRtcEngine::remoteUsers(QString::number(RLiveMgr::toSdkRoomNumber(room))).contains(10006u));
        m_server.server()->stopScenario();
    }

private:
    LocalServerFixture m_server;
    // The manager is a singleton that the test does not own, so it is not deleted here. It is
    // fetched in initTestCase(), and the data functions do not use it: they store calls that
    // receive it as an argument later.
    RLiveMgr* m_live = nullptr;
};

// Supplies the program's main function. The moc output is included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
PELTRA_TEST_MAIN(TestLiveMic)
#include "tst_livemic.moc"
