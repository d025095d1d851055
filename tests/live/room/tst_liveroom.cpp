// The live manager's room requests against the local server: entry (with the
// locked-room dialog), exit with its clean-up, room data and members.
#include "app/login/RLoginOutMgr.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "localserver/RLocalImRelay.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RRPromiseError.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxTexts;
using QtPromise::QPromise;

namespace {

// How a promise ended.
struct Outcome
{
    // Set by each of the three endings in watch(), so a test waits on this one and then reads
    // resolved to learn which ending it was.
    bool done = false;
    bool resolved = false;
    QString text;
    // Stays 0 for a resolved promise and also for an error that is not an RRPromiseError. A case
    // that expects code 0 therefore needs resolved or text as well to tell the endings apart.
    int code = 0;
};

// Turns the end of a promise into plain fields that QTRY_VERIFY can poll while it runs the event
// loop. The value of the promise is dropped, so a case that needs it adds a tap() before handing
// the promise over. The outcome is shared with the handlers and stays valid if the promise settles
// after the caller has let go of it.
template <typename T> QSharedPointer<Outcome> watch(const QPromise<T>& promise)
{
    auto outcome = QSharedPointer<Outcome>::create();
    // The then handler takes no argument, which lets one template serve promises of a value and of
    // void. The typed fail has to come before the untyped one: an untyped handler catches whatever
    // reaches it, so the other order would lose text and code.
    promise
        .then([outcome] {
            outcome->resolved = true;
            outcome->done = true;
        })
        .fail([outcome](const RRPromiseError& error) {
            outcome->text = error.getText();
            outcome->code = error.getCode();
            outcome->done = true;
        })
        .fail([outcome] {
            // The marker shows up in the output of a failed text comparison, so an unexpected kind
            // of exception is not mistaken for an error with an empty text.
            outcome->text = QStringLiteral("<not an RRPromiseError>");
            outcome->done = true;
        });
    return outcome;
}

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// Wraps the fields in a message of the given command and gives the reply an error text whatever
// the state is, so a refusal built here has a text to go with it, as the row with state 52 does.
RRServerResponse replyOf(const QString& command, int state, const QJsonObject& fields)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

} // namespace

// The cases share one local server and the one RLiveMgr instance, and many of them write the
// manager's members directly to set a starting point. Qt Test calls cleanup() after each data row
// as well as after each plain case, and the exact request counts compared below depend on that.
class TestLiveRoom : public QObject
{
    Q_OBJECT

private slots:
    // The settings and the IM sign must be in place before initImAndRtc() signs in. A failure here
    // makes Qt Test skip the cases, which is wanted, since they need a signed-in manager.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* settings = RGlobalConfig::getInstance();
        settings->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        settings->setConfig(QStringLiteral("ServerType"), QStringLiteral("1000"));
        // nameAndLogo() expects this address in front of a logo that the server sends as a bare
        // path.
        settings->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("https://img.test"));
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        // The sign is issued for the same id that was stored as userId above.
        settings->setConfig(QStringLiteral("IMSign"), relay->issueSign(QStringLiteral("10001")));
        m_live = RLiveMgr::getInstance();
        const auto signedIn = watch(m_live->initImAndRtc());
        // Waits for resolved and not for done: a rejected sign-in then fails here by time-out and
        // does not pass as finished.
        QTRY_VERIFY(signedIn->resolved);
    }

    // The order matters: the time-outs and the server go back to normal first, then the room is
    // left, then the traces of that leaving are removed.
    void cleanup()
    {
        // Leave whatever a case entered, then forget the server's scripts.
        RLiveMgr::s_leaveTimeoutMs = 3000;
        // Both time-outs are static, so the 100 ms and 0 ms that two of the leave cases set would
        // otherwise reach the cases after them.
        RLiveMgr::s_leaveRtcTimeoutMs = 5000;
        // Drops a scripted refusal or a held reply of RoomCmd.leave, so the leave below meets a
        // server that answers normally.
        m_server.server()->reset();
        const auto left = watch(m_live->leaveRoom());
        QTRY_VERIFY(left->done);
        // Cases also write these two ids by hand, so they are emptied here whatever the leave did
        // with them.
        m_live->m_liveRoomId.clear();
        m_live->m_roomId.clear();
        // A second time, because the leave just made sends requests of its own and the next case
        // counts requests from zero.
        m_server.server()->reset();
    }

    // The manager shuts down while its server is still there to talk to; the server stops after
    // it.
    void cleanupTestCase()
    {
        m_live->shutdownLive();
        m_server.stop();
    }

    // Each request method sends its command with these fields.
    void requestsCarryTheirFields_data()
    {
        // The call column is a key into the table of lambdas in the test function. The fields
        // column lists what is compared; a further field in the sent message does not fail the
        // row.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariantMap>("fields");
        QTest::newRow("enter") << "enter"
                               << "RoomCmd.enter"
                               << QVariantMap { { "roomId", "20001" }, { "password", "1234" }, { "pcType", 3 } };
        QTest::newRow("leave") << "leave"
                               << "RoomCmd.leave" << QVariantMap { { "roomId", "20001" } };
        // This row and the next send the same command. They differ in where the room comes from:
        // refreshSpeakSwitch() gets it as an argument, getLiveRoomData() takes it from m_roomId.
        QTest::newRow("speak switch") << "speakSwitch"
                                      << "LiveRoomCmd.getLiveRoomData" << QVariantMap { { "roomId", "20002" } };
        QTest::newRow("live room data") << "liveRoomData"
                                        << "LiveRoomCmd.getLiveRoomData" << QVariantMap { { "roomId", "20001" } };
        QTest::newRow("daily entry") << "dailyEntry"
                                     << "RoomCmd.getDailyEnterRoomInfo"
                                     << QVariantMap { { "userId", "10003" }, { "roomId", "20001" } };
        // With no fields the comparing loop has nothing to do, so this row checks just that the
        // command is sent.
        QTest::newRow("name and logo") << "nameAndLogo"
                                       << "LiveRoomCmd.getNameAndLogo" << QVariantMap {};
        QTest::newRow("fight data") << "fightData"
                                    << "LiveRoomCmd.getLiveRoomFightData" << QVariantMap { { "roomId", "LP10001" } };
        // The location, lng and lat expected here are not arguments of openLiveRoom(); the lambda
        // puts them into the manager's members first.
        QTest::newRow("open own room") << "openLiveRoom"
                                       << "LiveRoomCmd.openLiveRoom"
                                       << QVariantMap { { "name", "晚间" }, { "aspectRatioType", 0 }, { "pcType", 1 },
                                              { "location", "上海" }, { "lng", 121.5 }, { "lat", 31.25 } };
    }

    // Looks up the row's call, runs it, waits for the command to reach the server and compares the
    // fields of the message that arrived there. How the call ends is not looked at.
    void requestsCarryTheirFields()
    {
        QFETCH(QString, call);
        QFETCH(QString, command);
        QFETCH(QVariantMap, fields);
        // Building the table runs nothing; one lambda is run further down. The empty fail handlers
        // swallow a rejection, since the server has no script for these commands in this case.
        const QHash<QString, std::function<void()>> calls {
            { "enter", [this] { m_live->_tryEnterLive(QStringLiteral("20001"), 3, QStringLiteral("1234")); } },
            { "leave", [this] { m_live->sendRoomLeave(QStringLiteral("20001")); } },
            { "speakSwitch", [this] { m_live->refreshSpeakSwitch(QStringLiteral("20002")).fail([] {}); } },
            { "liveRoomData",
                [this] {
                    m_live->m_roomId = QStringLiteral("20001");
                    m_live->getLiveRoomData();
                } },
            { "dailyEntry",
                [this] {
                    // This promise carries a bool, so its fail handler has to return one, unlike
                    // the handlers of the void promises around it.
                    m_live->getDailyEnterRoomInfo(QStringLiteral("10003"), QStringLiteral("20001")).fail([] {
                        return false;
                    });
                } },
            { "nameAndLogo", [this] { m_live->getNameAndLogo().fail([] {}); } },
            { "fightData", [this] { m_live->loadRoomFightData(QStringLiteral("LP10001"), QString()); } },
            { "openLiveRoom",
                [this] {
                    m_live->m_loginRole = 2;
                    m_live->m_location = QStringLiteral("上海");
                    m_live->m_longitude = 121.5;
                    m_live->m_latitude = 31.25;
                    m_live->openLiveRoom(QStringLiteral("晚间"), QString(), QString(), true).fail([] {});
                } },
        };
        // A call name that is not in the table yields an empty std::function, and calling that
        // throws std::bad_function_call. A new row therefore needs an entry in the table too.
        calls.value(call)();
        // The call returns before the message has crossed to the server, so lastRequest() may be
        // read only after this wait.
        QVERIFY(m_server.waitForRequest(command));
        const RProtoMsgPtr sent = m_server.lastRequest(command).message;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            // Presence is checked apart from the value, so that the output names the missing
            // field.
            QVERIFY2(sent->hasField(it.key()), qPrintable(it.key()));
            // The type of the literal in the row picks the getter: 3 is read with getInt32, 121.5
            // with getDouble, and "20001" as a string. A longitude written as 121 would be read as
            // an integer.
            if (it.value().type() == QVariant::Int) {
                // Starts at -1 because a row expects 0 for aspectRatioType; a getter that wrote
                // nothing would pass with a start of 0.
                qint32 value = -1;
                sent->getInt32(it.key(), value);
                QCOMPARE(value, it.value().toInt());
            } else if (it.value().type() == QVariant::Double) {
                double value = 0;
                sent->getDouble(it.key(), value);
                QCOMPARE(value, it.value().toDouble());
            } else {
                QString value;
                sent->getString(it.key(), value);
                QCOMPARE(value, it.value().toString());
            }
        }
    }

    // The entry reply becomes the entry record, or a rejection.
    void entryReplyFillsTheRecord_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("unionId");
        QTest::addColumn<QString>("videoUrl");
        QTest::addColumn<int>("code"); // -1: resolved
        // The reply names no room, so the record carries the room that was asked for.
        QTest::newRow("plain") << 1 << true << QJsonObject {} << "20001"
                               << ""
                               << "" << -1;
        // The bound union room replaces the requested one: 20001 goes out and the record says U77.
        QTest::newRow("bound union room")
            << 1 << true << QJsonObject { { "bindUnionLiveRoomId", "U77" }, { "unionId", "u7" } } << "U77"
            << "u7"
            << "" << -1;
        // Status 200 with a video address still resolves at this level. It is enterLive() that
        // turns such a record into a rejection, as a later case shows.
        QTest::newRow("anchor not live") << 1 << true
                                         << QJsonObject { { "status", 200 }, { "videoUrl", "http://v.test/a.mp4" } }
                                         << "20001"
                                         << ""
                                         << "http://v.test/a.mp4" << -1;
        // The same status and a video address, but with a union id in the reply: the address is
        // left out of the record.
        QTest::newRow("video of a union room ignored")
            << 1 << true << QJsonObject { { "status", 200 }, { "videoUrl", "http://v" }, { "unionId", "u1" } }
            << "20001"
            << "u1"
            << "" << -1;
        // A refusal passes its state on as the error code, 1201 in and 1201 out.
        QTest::newRow("refused") << 1201 << false << QJsonObject {} << ""
                                 << ""
                                 << "" << 1201;
        // The reply has a message and is still rejected with its own state. enterRoom() treats the
        // same state 52 as success, so the two ways in must not be merged without keeping this
        // difference.
        QTest::newRow("state 52 is not an entry") << 52 << true << QJsonObject {} << ""
                                                  << ""
                                                  << "" << 52;
        // State 1 is not enough for an entry: without a message the promise is rejected, and the
        // code is 0 and not the state.
        QTest::newRow("no message") << 1 << false << QJsonObject {} << ""
                                    << ""
                                    << "" << 0;
    }

    // Scripts one entry reply, calls _tryEnterLive() for room 20001 and compares either the record
    // or the error code, depending on the sign of the code column.
    void entryReplyFillsTheRecord()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, roomId);
        QFETCH(QString, unionId);
        QFETCH(QString, videoUrl);
        QFETCH(int, code);
        m_server.onReply(QStringLiteral("RoomCmd.enter"),
            withMessage ? replyOf(QStringLiteral("RoomCmd.enter"), state, reply)
                        : LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("房间不存在")));
        stEnterRoom record;
        // tap() copies the record out and passes the promise on unchanged, so watch() still sees
        // how it ends.
        const auto outcome
            = watch(m_live->_tryEnterLive(QStringLiteral("20001"), 3, QString()).tap([&](const stEnterRoom& r) {
                  record = r;
              }));
        QTRY_VERIFY(outcome->done);
        if (code < 0) {
            QVERIFY(outcome->resolved);
            QCOMPARE(record.roomId, roomId);
            QCOMPARE(record.unionId, unionId);
            QCOMPARE(record.videoUrl, videoUrl);
        } else {
            QVERIFY(!outcome->resolved);
            QCOMPARE(outcome->code, code);
            QVERIFY(!outcome->text.isEmpty());
        }
    }

    // Both states mean a locked room to _tryEnterLive() and bring up the password dialog, which is
    // what sets them apart from a plain refusal such as 1201.
    void lockedRoomClosedDialogRejects_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("3022") << 3022;
        QTest::newRow("3073") << 3073;
    }

    // Closing the dialog with its cancel button gives the caller the state that opened it, and no
    // second entry is sent.
    void lockedRoomClosedDialogRejects()
    {
        QFETCH(int, state);
        m_server.onReply(QStringLiteral("RoomCmd.enter"),
            LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("房间已加锁")));
        // Arranged before the entry starts, so the answer is waiting by the time the dialog opens.
        peltra::test::answerNextModal(QStringLiteral("pushButton_cancel"));
        const auto outcome = watch(m_live->_tryEnterLive(QStringLiteral("20001"), 3, QString()));
        QTRY_VERIFY(outcome->done);
        // Without this check a rejection that came without a dialog would pass as well, since the
        // code would be the same.
        QVERIFY(peltra::test::lastModalAnswered());
        QCOMPARE(outcome->code, state);
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.enter")).size(), 1);
    }

    // The dialog sends the typed password with its own entry and hands the
    // record of that entry back to the chain.
    void lockedRoomEnteredThroughTheDialog()
    {
        // The first entry has an empty password and gets 3073, which opens the dialog. The second
        // has 2468 and gets the union id u9. One handler serves both, so the test needs no switch
        // of scripts between them.
        m_server.on(QStringLiteral("RoomCmd.enter"), [](const RLocalRequest& request) {
            QString password;
            request.message->getString(QStringLiteral("password"), password);
            if (password != QLatin1String("2468")) {
                return LocalServerFixture::reply(3073, RProtoMsgPtr(), QStringLiteral("房间已加锁"));
            }
            return replyOf(QStringLiteral("RoomCmd.enter"), 1, { { "unionId", "u9" } });
        });
        // The dialog is modal, so the test body cannot drive it in line. A timer can, because its
        // events are also delivered while the dialog runs its own event loop.
        QTimer::singleShot(0, this, [] {
            QTimer* poll = new QTimer();
            QObject::connect(poll, &QTimer::timeout, poll, [poll] {
                QWidget* modal = QApplication::activeModalWidget();
                // Until a modal window with this line edit is up the tick does nothing and the
                // next one, 20 ms later, looks again.
                auto* box = modal ? modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd")) : nullptr;
                if (!box) {
                    return;
                }
                box->setText(QStringLiteral("2468"));
                modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
                // The timer has no parent, so it has to dispose of itself. deleteLater() is used
                // because this code runs inside the timer's own signal.
                poll->deleteLater();
            });
            poll->start(20);
        });
        stEnterRoom record;
        const auto outcome
            = watch(m_live->_tryEnterLive(QStringLiteral("20003"), 3, QString()).tap([&](const stEnterRoom& r) {
                  record = r;
              }));
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->resolved);
        // The reply carries a union id but no room, so the room in the record is the requested
        // one. The union id shows that the record comes from the dialog's entry and not from the
        // refused one.
        QCOMPARE(record.roomId, QStringLiteral("20003"));
        QCOMPARE(record.unionId, QStringLiteral("u9"));
        // The typed password stays in the manager after the entry; leaveRoom() empties it.
        QCOMPARE(m_live->m_roomPassword, QStringLiteral("2468"));
        // One refused entry without the password and one from the dialog. A third would mean that
        // the chain entered again after the dialog had already done so.
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.enter")).size(), 2);
    }

    // The server accepts the entry, but status 200 with a video address stops enterLive() with a
    // text and code 0. The stop comes before the room data is requested, and no entry result is
    // signalled.
    void enterLiveRefusesAnAnchorWhoIsNotLive()
    {
        m_server.onReply(QStringLiteral("RoomCmd.enter"),
            replyOf(QStringLiteral("RoomCmd.enter"), 1, { { "status", 200 }, { "videoUrl", "http://v.test/a.mp4" } }));
        QSignalSpy result(m_live, &RLiveMgr::sigEnterRoomResult);
        const auto outcome = watch(m_live->enterLive(QStringLiteral("LD10002"), QString()));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->text, QStringLiteral("主播未开播"));
        QCOMPARE(outcome->code, 0);
        // The failed entry has to take this flag back; after a successful one it stays set.
        QVERIFY(!m_live->m_isEnteringRoom);
        QCOMPARE(result.count(), 0);
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomData")).isEmpty());
    }

    // A personal room loads its fight data, whose failure does not stop the
    // entry; a failed push address leaves the address empty.
    void enterLivePersonalRoom()
    {
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomRtmpUrl"),
            LocalServerFixture::reply(1201, RProtoMsgPtr(), QStringLiteral("失败")));
        // The spy is set up before the call, since a signal sent earlier than that would not be
        // counted.
        QSignalSpy result(m_live, &RLiveMgr::sigEnterRoomResult);
        stEnterRoom record;
        const auto outcome = watch(
            m_live->enterLive(QStringLiteral("LD10002"), QString()).tap([&](const stEnterRoom& r) { record = r; }));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->resolved, qPrintable(outcome->text));
        QCOMPARE(record.roomId, QStringLiteral("LD10002"));
        QCOMPARE(result.count(), 1);
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomFightData")).size(), 1);
        // A personal room gives 1 for mode and status; the union room below gives 2 for both.
        QCOMPARE(m_live->m_liveMode, 1);
        QCOMPARE(m_live->m_liveStatus, 1);
        QVERIFY(m_live->m_bLiving);
        QVERIFY(m_live->m_isInRoom);
        // Still set although the entry is over. It is leaveRoom() that clears it.
        QVERIFY(m_live->m_isEnteringRoom);
        // This id belongs to an entry under way and is empty once the entry has succeeded, when
        // the room is found in the roomId setting.
        QVERIFY(m_live->m_liveRoomId.isEmpty());
        QCOMPARE(m_live->m_liveAnchorId, QStringLiteral("10002"));
        QVERIFY(m_live->getMixPushUrl().isEmpty());
        QCOMPARE(config("roomId"), QStringLiteral("LD10002"));
        // A resolved entry means that the RTC channel and the IM group have been joined too, so
        // neither needs a wait here.
        QVERIFY(rrARTCController::getInstance()->isInChannel());
        QVERIFY(RImMgr::getInstance()->joinedGroups().contains(QStringLiteral("LD10002")));
    }

    // The server's union id wins over the caller's; a union room loads no
    // fight data and refreshes its speak switch after the entry.
    void enterLiveUnionRoom()
    {
        // The reply says u5 while the call below passes "other", so the stored union id shows
        // which of the two was taken.
        m_server.onReply(
            QStringLiteral("RoomCmd.enter"), replyOf(QStringLiteral("RoomCmd.enter"), 1, { { "unionId", "u5" } }));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomData"),
            replyOf(QStringLiteral("LiveRoomCmd.getLiveRoomData"), 1,
                { { "controlMicId", "10007" }, { "speakSwitch", true }, { "fansGroupName", "a%20b" } }));
        // Set to false so that the true seen at the end can come only from the scripted room data.
        m_live->m_speakSwitch = false;
        const auto outcome = watch(m_live->enterLive(QStringLiteral("20002"), QStringLiteral("other")));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->resolved, qPrintable(outcome->text));
        QCOMPARE(m_live->m_unionId, QStringLiteral("u5"));
        QCOMPARE(m_live->m_liveMode, 2);
        QCOMPARE(m_live->m_liveStatus, 2);
        QCOMPARE(m_live->m_controlMicId, QStringLiteral("10007"));
        // The group name arrives percent-encoded and is stored decoded: "a%20b" becomes "a b".
        QCOMPARE(m_live->m_fansGroupName, QStringLiteral("a b"));
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomFightData")).isEmpty());
        // Needs a wait of its own: the refresh starts after the entry, so its answer may come
        // later than the outcome.
        QTRY_VERIFY(m_live->m_speakSwitch);
        // One request reads the room data during the entry, the other is the refresh of the speak
        // switch.
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomData")).size(), 2);
    }

    // A failing stage ends the entry with the stage's error.
    void enterLiveStageFailures_data()
    {
        // The flag picks one of two failing replies: false gives the refusal 1201 and so code
        // 1201, true gives state 1 with nothing in it and so code 0.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<int>("code");
        QTest::newRow("room data refused") << "LiveRoomCmd.getLiveRoomData" << false << 1201;
        QTest::newRow("room data without message") << "LiveRoomCmd.getLiveRoomData" << true << 0;
    }

    void enterLiveStageFailures()
    {
        QFETCH(QString, command);
        QFETCH(bool, withMessage);
        QFETCH(int, code);
        // The boxes on screen are compared below, so one left over from an earlier case has to go
        // first.
        closeBoxes();
        m_server.onReply(command,
            withMessage ? LocalServerFixture::reply(1) : LocalServerFixture::reply(1201, RProtoMsgPtr(), "失败"));
        const auto outcome = watch(m_live->enterLive(QStringLiteral("LD10002"), QString()));
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->resolved);
        QCOMPARE(outcome->code, code);
        QVERIFY(!m_live->m_isEnteringRoom);
        // The mode is still 0, because the entry ended at the room data that decides on it.
        QCOMPARE(m_live->m_liveMode, 0);
        // The stage before it had set the room under way, so leaving leaves it.
        QCOMPARE(m_live->m_liveRoomId, QStringLiteral("LD10002"));
        // Only a broken reply (a text failure) tells the user; a refusal is the caller's to show.
        const QStringList boxes = visibleBoxTexts();
        // Code 0 marks the empty reply, and its box asks the user to try again later. With code
        // 1201 no box may be open, or the caller's own message would come on top of it.
        if (code == 0) {
            QCOMPARE(boxes, QStringList { QStringLiteral("连麦进入房间数据错误，请稍后再试！") });
        } else {
            QVERIFY(boxes.isEmpty());
        }
        closeBoxes();
    }

    // The room data of an entry: a present field replaces the stored value,
    // an absent one keeps it, except the on-air anchor, which is emptied;
    // the control-mic id is read for a union room only.
    void enterLiveReadsTheRoomData_data()
    {
        QTest::addColumn<QString>("unionId"); // of the entry reply
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("expected"); // mic admin, room mode, on-air anchor, fans group, control mic
        QTest::addColumn<int>("roomDataRequests");

        // The reply has controlMicId 10009, yet the expected value stays old-control: the entry
        // has no union id, so that field is not read. The four other values are replaced.
        QTest::newRow("every field") << QString()
                                     << QJsonObject { { "micAdminId", "10005" }, { "roomMode", 3 },
                                            { "liveUserId", "10002" }, { "fansGroupName", "星河团" },
                                            { "controlMicId", "10009" } }
                                     << QStringList { "10005", "3", "10002", "星河团", "old-control" } << 1;
        // An empty reply leaves admin, mode and fans group at the values the test put in
        // beforehand. The anchor goes from old-anchor to empty.
        QTest::newRow("absent fields keep, the anchor empties")
            << QString() << QJsonObject() << QStringList { "old-admin", "5", "", "old-fans", "old-control" } << 1;
        QTest::newRow("percent-encoded fans group") << QString() << QJsonObject { { "fansGroupName", "%E6%98%9F%20A" } }
                                                    << QStringList { "old-admin", "5", "", "星 A", "old-control" } << 1;
        // Two requests here against one in the rows above: a union room asks again after the entry
        // for its speak switch.
        QTest::newRow("union room re-reads the control mic")
            << "u5" << QJsonObject { { "controlMicId", "10009" } }
            << QStringList { "old-admin", "5", "", "old-fans", "10009" } << 2;
        // Unlike the other stored values, the control mic of a union room does not survive a
        // missing field: old-control becomes empty.
        QTest::newRow("union room without control mic clears it")
            << "u5" << QJsonObject() << QStringList { "old-admin", "5", "", "old-fans", "" } << 2;
    }

    // Fills the manager with recognisable old values, enters room 20002 and compares five members
    // with the row, so that a value that was kept, replaced or emptied can be told apart.
    void enterLiveReadsTheRoomData()
    {
        QFETCH(QString, unionId);
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, expected);
        QFETCH(int, roomDataRequests);
        const QString enter = QStringLiteral("RoomCmd.enter");
        const QString roomData = QStringLiteral("LiveRoomCmd.getLiveRoomData");
        // Without a union id in the row the field is left out of the reply altogether and is not
        // sent as an empty string.
        m_server.onReply(
            enter, replyOf(enter, 1, unionId.isEmpty() ? QJsonObject() : QJsonObject { { "unionId", unionId } }));
        m_server.onReply(roomData, replyOf(roomData, 1, fields));
        // These have to be set before the entry, and none of them equals a value from the replies.
        m_live->m_micAdminId = QStringLiteral("old-admin");
        m_live->m_roomMode = 5;
        m_live->m_liveAnchorId = QStringLiteral("old-anchor");
        m_live->m_fansGroupName = QStringLiteral("old-fans");
        m_live->m_controlMicId = QStringLiteral("old-control");
        QSignalSpy opened(m_live, &RLiveMgr::sigOpenLive);
        const auto outcome = watch(m_live->enterLive(QStringLiteral("20002"), QString()));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->resolved, qPrintable(outcome->text));
        QCOMPARE(opened.count(), 1);
        // Same order as the expected column; the mode is turned into text so that one list
        // comparison covers the five.
        const QStringList got { m_live->m_micAdminId, QString::number(m_live->m_roomMode), m_live->m_liveAnchorId,
            m_live->m_fansGroupName, m_live->m_controlMicId };
        QCOMPARE(got, expected);
        // The union id of the entry reply alone decides the mode here, and the status follows it.
        QCOMPARE(m_live->m_liveMode, unionId.isEmpty() ? 1 : 2);
        QCOMPARE(m_live->m_liveStatus, m_live->m_liveMode);
        // Lets a request that is still on its way arrive before the requests are counted. Without
        // it the second one of a union room could be missed, or an unwanted one overlooked.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(roomData).size(), roomDataRequests);
    }

    // State 52 comes without a message, and enterRoom() goes on all the same and ends in union
    // mode with the push address and the RTC channel ready.
    void enterUnionRoomForTheOwnLive()
    {
        m_server.onReply(QStringLiteral("RoomCmd.enter"), LocalServerFixture::reply(52));
        // A value other than 0, so that the 0 below proves that the entry starts the duration
        // anew.
        m_live->m_liveDuration = 1234;
        const auto outcome = watch(m_live->enterRoom(QStringLiteral("30001"), QStringLiteral("u2")));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->resolved, qPrintable(outcome->text));
        QCOMPARE(m_live->m_liveMode, 2);
        QCOMPARE(m_live->m_liveDuration, 0);
        QVERIFY(m_live->m_pElapsedTimer);
        QCOMPARE(m_live->getMixPushUrl(), QStringLiteral("rtmp://127.0.0.1/live/30001"));
        QVERIFY(rrARTCController::getInstance()->isInChannel());
    }

    // Opens the user's own room with the role set to 2, then leaves it, to see the elapsed timer
    // start with the live and go away with it.
    void openOwnRoom()
    {
        m_live->m_loginRole = 2;
        const auto outcome = watch(m_live->openLiveRoom(QStringLiteral("晚间"), QString(), QString(), false));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->resolved, qPrintable(outcome->text));
        // The call names no room; the id is known only once the opening has succeeded.
        QCOMPARE(m_live->m_roomId, QStringLiteral("LP10001"));
        QCOMPARE(m_live->m_liveMode, 1);
        QCOMPARE(m_live->m_liveStatus, 1);
        QVERIFY(m_live->m_pElapsedTimer);
        // The client role is waited for and not read at once, as it may change after the promise
        // has resolved.
        QTRY_COMPARE(rrARTCController::getInstance()->clientRole(), 1);
        const auto left = watch(m_live->leaveRoom());
        QTRY_VERIFY(left->done);
        QVERIFY(!m_live->m_pElapsedTimer);
        // Just a lower bound, because the length depends on how fast the case runs.
        QVERIFY(m_live->m_liveDuration >= 0);
    }

    // A changed cover goes up before the room opens; an unchanged one sends
    // nothing; a refused upload keeps the room closed.
    void openOwnRoomUploadsAChangedCover_data()
    {
        // The opened column is also what decides the flag afterwards: a changed cover that went up
        // clears m_bCoverChanged, a refused one leaves it set, so the next opening tries the
        // upload again.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("uploadState"); // reply to the upload slot request
        QTest::addColumn<bool>("opened");
        // The upload state has no effect in this row, since no upload slot is requested.
        QTest::newRow("unchanged cover") << false << 1 << true;
        QTest::newRow("changed cover uploaded") << true << 1 << true;
        QTest::newRow("upload refused") << true << 1201 << false;
    }

    void openOwnRoomUploadsAChangedCover()
    {
        QFETCH(bool, changed);
        QFETCH(int, uploadState);
        QFETCH(bool, opened);
        // openLiveRoom() gets the path of a real file, so one is written first. Its content is a
        // few plain bytes and not a picture.
        const QString cover = QDir::current().absoluteFilePath(QStringLiteral("cover.png"));
        QFile file(cover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
        file.close();
        // Sends the upload itself to the local server as well.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ResURLServer"), m_server.server()->httpUrl());
        if (uploadState != 1) {
            m_server.onReply(QStringLiteral("ResourceCmd.createLogoUploadInfo"),
                LocalServerFixture::reply(uploadState, RProtoMsgPtr(), QStringLiteral("上传位不足")));
        }
        m_live->m_bCoverChanged = changed;
        // A union id left from earlier. It has to be gone as soon as openLiveRoom() returns, which
        // is why it is checked before the wait.
        m_live->m_unionId = QStringLiteral("30001");
        const auto outcome = watch(m_live->openLiveRoom(QStringLiteral("晚间"), QString(), cover, true));
        QVERIFY(m_live->m_unionId.isEmpty());
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->resolved, opened);
        // With changed false the count is 0. With changed true it is 1 in both rows, because the
        // refused request was sent too.
        QCOMPARE(m_server.requests(QStringLiteral("ResourceCmd.createLogoUploadInfo")).size(), changed ? 1 : 0);
        // The upload comes first, so a refused slot means that the request to open the room is not
        // sent at all.
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.openLiveRoom")).size(), opened ? 1 : 0);
        // Of the three rows only the refused upload gives true here: changed is true and opened is
        // false.
        QCOMPARE(m_live->m_bCoverChanged, changed && !opened);
        if (changed && opened) {
            QString target;
            m_server.lastRequest(QStringLiteral("ResourceCmd.createLogoUploadInfo"))
                .message->getString(QStringLiteral("target"), target);
            // The slot is requested for the room's id, the same one that openOwnRoom() finds in
            // m_roomId.
            QCOMPARE(target, QStringLiteral("LP10001"));
        }
        // The refused row ends with the flag set, and the next opening would then upload a cover.
        m_live->m_bCoverChanged = false;
    }

    // Whatever the leave request gets (an answer, a refusal, nothing), the
    // room is left: IM group, RTC room, manager state, and the method resolves.
    void leaveAlwaysCleansUp_data()
    {
        // Zero is a mark of this table and not a state sent by the server; the test turns it into
        // a held reply.
        QTest::addColumn<int>("state"); // 0: no answer
        QTest::newRow("left") << 1;
        QTest::newRow("already left") << 53;
        QTest::newRow("refused") << 1201;
        QTest::newRow("no answer") << 0;
    }

    // Enters a room, fills what the clean-up has to empty, leaves with the scripted answer and
    // then checks each part. The expectations are the same for the four rows, as the outcome must
    // not depend on the answer.
    void leaveAlwaysCleansUp()
    {
        QFETCH(int, state);
        const QString roomId = QStringLiteral("LD10002");
        const auto step1 = watch(m_live->enterLive(roomId, QString()));
        QTRY_VERIFY(step1->resolved);
        // Both member lists and the password get content first; an empty list would pass the
        // checks without any clean-up.
        m_live->getRoomUserListModel()->addUser(QStringLiteral("10005"));
        m_live->getRoomUserListModel2()->addUser(QStringLiteral("10006"));
        m_live->m_roomPassword = QStringLiteral("1234");
        if (state == 0) {
            // With the reply held the leave can end only by its time-out. 100 ms keeps the row
            // short, where the usual 3000 ms would use up much of the time QTRY_VERIFY waits.
            RLiveMgr::s_leaveTimeoutMs = 100;
            m_server.holdReplies(QStringLiteral("RoomCmd.leave"));
        } else {
            m_server.onReply(QStringLiteral("RoomCmd.leave"), LocalServerFixture::reply(state));
        }
        QSignalSpy hidden(m_live, &RLiveMgr::sigHideLabelNoAnchor);
        const auto outcome = watch(m_live->leaveRoom());
        QTRY_VERIFY(outcome->done);
        // Resolved also for the refusal and the missing answer: a caller may chain on leaveRoom()
        // without handling a failure of the request.
        QVERIFY(outcome->resolved);
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!m_live->m_isEnteringRoom);
        QVERIFY(!rrARTCController::getInstance()->isInChannel());
        QVERIFY(!RImMgr::getInstance()->joinedGroups().contains(roomId));
        QCOMPARE(m_live->m_liveMode, 0);
        QCOMPARE(m_live->m_liveStatus, 0);
        // The mode of a left room is -1, unlike the live mode and the live status, which go back
        // to 0.
        QCOMPARE(m_live->m_roomMode, -1);
        QVERIFY(!m_live->m_bLiving);
        QVERIFY(!m_live->m_isInRoom);
        QVERIFY(m_live->m_roomId.isEmpty());
        QVERIFY(m_live->m_roomPassword.isEmpty());
        QVERIFY(config("roomId").isEmpty());
        QCOMPARE(m_live->getRoomUserListModel()->rowCount(), 0);
        QCOMPARE(m_live->getRoomUserListModel2()->rowCount(), 0);
        // The end-of-live summary is asked for once, also after a viewer's entry.
        QTRY_COMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.getOverLiveTotal")).size(), 1);
        // Nothing is left to leave.
        const auto again = watch(m_live->leaveRoom());
        QTRY_VERIFY(again->resolved);
        // Still the one request of the first leave: with no room to leave, the second call
        // resolves without asking the server.
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.leave")).size(), 1);
    }

    // The RTC room that never reports being left holds the clean-up back for
    // its time-out only.
    void leaveWithRtcTimeoutStillCleansUp()
    {
        const auto step2 = watch(m_live->enterLive(QStringLiteral("LD10002"), QString()));
        QTRY_VERIFY(step2->resolved);
        // With 0 the wait for the RTC room ends at once, ahead of its report. The room id and the
        // mode must be reset all the same.
        RLiveMgr::s_leaveRtcTimeoutMs = 0;
        const auto outcome = watch(m_live->leaveRoom());
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->resolved);
        QVERIFY(m_live->m_roomId.isEmpty());
        QCOMPARE(m_live->m_liveMode, 0);
    }

    // The setting names 20001 as the current room while an entry into 20002 is under way. The
    // leave has to go to 20002, and the id of the entry is emptied by it.
    void leaveDuringAnEntryLeavesThatRoom()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
        m_live->m_liveRoomId = QStringLiteral("20002");
        const auto step3 = watch(m_live->leaveRoom());
        QTRY_VERIFY(step3->resolved);
        QString sent;
        m_server.lastRequest(QStringLiteral("RoomCmd.leave")).message->getString(QStringLiteral("roomId"), sent);
        QCOMPARE(sent, QStringLiteral("20002"));
        QVERIFY(m_live->m_liveRoomId.isEmpty());
    }

    // The countdown is the talent time less the time the anchor has been on: 60 - (130 - 100) =
    // 30. With 160 the result is 0 and nothing starts. A liveTime of 0 means no live and no
    // countdown. When the reply has no talentTime the stored one counts: 50 - (110 - 100) = 40.
    void liveRoomDataStartsTheTalentCountdown_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("keptTalentTime");
        QTest::addColumn<int>("remaining"); // -1: no countdown
        QTest::newRow("30 left") << QJsonObject { { "liveTime", 100 }, { "anchorLiveTime", 130 }, { "talentTime", 60 } }
                                 << 0 << 30;
        QTest::newRow("talent time over")
            << QJsonObject { { "liveTime", 100 }, { "anchorLiveTime", 160 }, { "talentTime", 60 } } << 0 << -1;
        QTest::newRow("not live") << QJsonObject { { "liveTime", 0 }, { "anchorLiveTime", 10 }, { "talentTime", 60 } }
                                  << 0 << -1;
        QTest::newRow("kept talent time") << QJsonObject { { "liveTime", 100 }, { "anchorLiveTime", 110 } } << 50 << 40;
    }

    void liveRoomDataStartsTheTalentCountdown()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, keptTalentTime);
        QFETCH(int, remaining);
        // The anchor id is part of each reply, because its arrival in the manager is what the test
        // waits for.
        reply.insert(QStringLiteral("liveUserId"), QStringLiteral("99999"));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomData"),
            replyOf(QStringLiteral("LiveRoomCmd.getLiveRoomData"), 1, reply));
        m_live->m_talentTime = keptTalentTime;
        m_live->m_roomId = QStringLiteral("20001");
        // Emptied so that the wait below cannot be satisfied by an old value.
        m_live->m_liveAnchorId.clear();
        QSignalSpy talent(m_live, &RLiveMgr::sigStartTalentTime);
        m_live->getLiveRoomData();
        // getLiveRoomData() is called for its effect and gives the test nothing to wait on, so the
        // stored anchor id shows that the reply has been handled.
        QTRY_COMPARE(m_live->m_liveAnchorId, QStringLiteral("99999"));
        // Gives a signal that is still queued the chance to arrive, which the rows expecting no
        // countdown need in order to mean something.
        QCoreApplication::processEvents();
        if (remaining < 0) {
            QCOMPARE(talent.count(), 0);
        } else {
            QCOMPARE(talent.count(), 1);
            QCOMPARE(talent.first().at(0).toString(), QStringLiteral("99999")); // not cached: the id itself
            QCOMPARE(talent.first().at(1).toInt(), remaining);
        }
    }

    void nameAndLogo_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("roomUrl");
        QTest::addColumn<QString>("logo"); // empty: unchanged
        QTest::addColumn<int>("code"); // -1: resolved
        QTest::newRow("path") << 1 << true << "/c/1.png"
                              << "https://img.test/c/1.png" << -1;
        // An address that is already complete is stored as it came, without the setting in front.
        QTest::newRow("full address") << 1 << true << "https://cdn.test/c/1.png"
                                      << "https://cdn.test/c/1.png" << -1;
        // State 3020 resolves although it is not 1 and brings no message. The stored name, logo
        // and location are left as they were.
        QTest::newRow("no room yet") << 3020 << false << ""
                                     << "" << -1;
        QTest::newRow("refused") << 1201 << false << ""
                                 << "" << 1201;
        // State 1 without a message is a rejection with code 0, unlike the row for 3020.
        QTest::newRow("empty reply") << 1 << false << ""
                                     << "" << 0;
    }

    // The logo column doubles as the mark of a reply that was read: when it is empty, the old logo
    // must still be there and no location may have been noted.
    void nameAndLogo()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QString, roomUrl);
        QFETCH(QString, logo);
        QFETCH(int, code);
        // Old values to compare with: without them, unchanged and never set would look the same.
        m_live->m_roomLogoUrl = QStringLiteral("old");
        m_live->m_bHasLocation = false;
        m_server.onReply(QStringLiteral("LiveRoomCmd.getNameAndLogo"),
            withMessage ? replyOf(QStringLiteral("LiveRoomCmd.getNameAndLogo"), state,
                { { "name", "晚间" }, { "roomUrl", roomUrl }, { "lng", 1.5 }, { "location", "x" } })
                        : LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("失败")));
        const auto outcome = watch(m_live->getNameAndLogo());
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->resolved, code < 0);
        if (code >= 0) {
            QCOMPARE(outcome->code, code);
            if (code == 0) {
                // The text is compared just for the empty reply, whose text the manager supplies
                // itself.
                QCOMPARE(outcome->text, QStringLiteral("直播间标题和LOGO数据空"));
            }
        }
        QCOMPARE(m_live->m_roomLogoUrl, logo.isEmpty() ? QStringLiteral("old") : logo);
        QCOMPARE(m_live->m_bHasLocation, !logo.isEmpty());
        if (!logo.isEmpty()) {
            QCOMPARE(m_live->m_roomName, QStringLiteral("晚间"));
            QCOMPARE(m_live->m_longitude, 1.5);
            QCOMPARE(m_live->m_location, QStringLiteral("x"));
        }
    }

    // A false in the data field is a valid answer and resolves. The two failures reject, with the
    // state 1201 for the refusal and 0 for the missing message.
    void dailyEntry_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<bool>("first");
        QTest::addColumn<int>("code"); // -1: resolved
        QTest::newRow("first entry") << 1 << true << true << -1;
        QTest::newRow("not the first") << 1 << true << false << -1;
        QTest::newRow("refused") << 1201 << false << false << 1201;
        QTest::newRow("empty reply") << 1 << false << false << 0;
    }

    void dailyEntry()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(bool, first);
        QFETCH(int, code);
        m_server.onReply(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"),
            withMessage ? replyOf(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), state, { { "data", first } })
                        : LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("失败")));
        // Starts as the opposite of the expected answer, so a tap that did not run cannot pass.
        bool value = !first;
        const auto outcome
            = watch(m_live->getDailyEnterRoomInfo(QStringLiteral("10001"), QStringLiteral("20001")).tap([&](bool v) {
                  value = v;
              }));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->resolved, code < 0);
        if (code < 0) {
            QCOMPARE(value, first);
        } else {
            QCOMPARE(outcome->code, code);
        }
    }

    // Neither a refusal nor a lost connection may change the stored switch or resolve the promise.
    // The refusal comes first, since it needs the connection that the second part cuts.
    void speakSwitchFailureRejects()
    {
        // Set to true, so that a failure handled as false would be seen.
        m_live->m_speakSwitch = true;
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomData"),
            LocalServerFixture::reply(1201, RProtoMsgPtr(), QStringLiteral("失败")));
        const auto outcome = watch(m_live->refreshSpeakSwitch(QStringLiteral("20001")));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->code, 1201);
        QVERIFY(m_live->m_speakSwitch);
        // A request with no answer in time rejects as well.
        m_server.cutConnection();
        const auto cut = watch(m_live->refreshSpeakSwitch(QStringLiteral("20001")));
        // Given 10 seconds, more than the usual wait, because the request fails when the loss is
        // noticed or its own time runs out.
        QTRY_VERIFY_WITH_TIMEOUT(cut->done, 10000);
        QVERIFY(!cut->resolved);
        // The client has to be connected again before the case ends, or the next one would send
        // into a closed connection.
        QVERIFY(m_server.waitForClient());
    }

    // Members go to the online list only while their room is the current one.
    void onlineMembersOnlyForTheCurrentRoom_data()
    {
        // The members are requested for 20001 in both rows; what changes is the room that the
        // setting calls current when the answer arrives.
        QTest::addColumn<QString>("currentRoom");
        QTest::addColumn<int>("rows");
        QTest::newRow("current room") << "20001" << 2;
        QTest::newRow("room left meanwhile") << "20002" << 0;
    }

    void onlineMembersOnlyForTheCurrentRoom()
    {
        QFETCH(QString, currentRoom);
        QFETCH(int, rows);
        m_server.onReply(QStringLiteral("RoomCmd.getOnlines"),
            replyOf(QStringLiteral("RoomCmd.getOnlines"), 1, { { "datas", QJsonArray { 2 } } }));
        // Two members, which is where the 2 in the first row comes from.
        m_server.onReply(QStringLiteral("RoomCmd.getOnlineMembers"),
            replyOf(QStringLiteral("RoomCmd.getOnlineMembers"), 1,
                { { "members",
                    QJsonArray {
                        QJsonObject { { "memberId", "10005" } }, QJsonObject { { "memberId", "10006" } } } } }));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), currentRoom);
        // Emptied first, so the row count shows just what this answer added.
        m_live->getRoomUserListModel2()->clearUsers();
        QSignalSpy sorted(m_live, &RLiveMgr::sigOnlineMemberSort);
        const auto outcome = watch(m_live->refreshRoomMembers(QStringLiteral("20001")));
        QTRY_VERIFY(outcome->done);
        // Resolved in both rows: a room left meanwhile is no error, its members are simply not
        // taken over.
        QVERIFY(outcome->resolved);
        QCOMPARE(m_live->getRoomUserListModel2()->rowCount(), rows);
        // The sort signal goes with the filling of the list. For a left room it must stay away, or
        // a view would sort for the wrong room.
        QCOMPARE(sorted.count(), rows > 0 ? 1 : 0);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    }

    // The room starts with 5. A broadcast of 9 without a room id belongs to no room and leaves the
    // 5, while one of 3 for room 20001 is stored.
    void onlineCountBroadcast_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<int>("onlineNum");
        QTest::addColumn<int>("stored");
        QTest::newRow("same count") << "20001" << 5 << 5;
        QTest::newRow("no room id") << "" << 9 << 5;
        QTest::newRow("fewer") << "20001" << 3 << 3;
    }

    void onlineCountBroadcast()
    {
        QFETCH(QString, roomId);
        QFETCH(int, onlineNum);
        QFETCH(int, stored);
        // The same room object is read again after the broadcast, so the stored count is seen
        // through the shared pointer.
        const auto room = rRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("20001"));
        QVERIFY(room);
        room->setOnline(5);
        const QString name = QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast");
        QJsonObject fields { { "onlineNum", onlineNum } };
        // An empty id in the row means that the field is missing from the message and not that it
        // is sent empty.
        if (!roomId.isEmpty()) {
            fields.insert(QStringLiteral("roomId"), roomId);
        }
        // The handler is called directly with a message built here, so the server plays no part in
        // delivering it.
        m_live->onAmendRoomOnlines(LocalServerFixture::message(name, fields));
        QCOMPARE(room->getOnline(), stored);
        QCoreApplication::processEvents();
        // None of the three counts makes the manager load the member list again. A request that is
        // still queued gets its chance to go out just before this check.
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).isEmpty());
    }

    // Two shortcuts of addRoomChatUser(): an empty user id and a user already in the user store.
    // Both resolve at once and neither asks for user data.
    void chatUserAlreadyKnownSendsNothing()
    {
        const auto step4 = watch(m_live->addRoomChatUser(QStringLiteral("20001"), QString()));
        QTRY_VERIFY(step4->resolved);
        rUserInfoManager::getInstance()->addUserInfo(QSharedPointer<rUserInfo>::create(QStringLiteral("10077")));
        const auto known = watch(m_live->addRoomChatUser(QStringLiteral("20001"), QStringLiteral("10077")));
        QTRY_VERIFY(known->resolved);
        QVERIFY(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty());
    }

    // The three requests of the live list form a chain. An empty answer to the first must not end
    // it: the applicants still lead to sigLiveListUpdated, and the room data after them to
    // sigOnlineMemberSort.
    void liveListWithoutMessageStillRefreshesApplicantsAndFansGroup()
    {
        const QString list = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        m_server.onReply(list, LocalServerFixture::reply(1));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"),
                    { { "datas", QJsonArray { "10009" } } })));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomData"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getLiveRoomData"), {})));
        QSignalSpy updated(m_live, &RLiveMgr::sigLiveListUpdated);
        QSignalSpy sorted(m_live, &RLiveMgr::sigOnlineMemberSort);
        // A known anchor beforehand, to see that the empty answer does not overwrite it with an
        // empty id.
        m_live->m_liveAnchorId = QStringLiteral("10003");
        m_live->getLiveRoomLiveList(false);
        QTRY_COMPARE(updated.count(), 1);
        QTRY_COMPARE(sorted.count(), 1);
        // Stage one read nothing from an empty reply.
        QCOMPARE(m_live->m_liveAnchorId, QStringLiteral("10003"));
        // Set by hand above, so it is emptied by hand as well.
        m_live->m_liveAnchorId.clear();
    }

    // The live list's head stickers run parallel to its anchors and reach the
    // head-sticker store: a new one is worn, an empty one takes an old one off.
    void liveListHeadStickersReachTheStore()
    {
        // The two arrays are matched by index: 10003 gets sticker 1001, and 10005 gets the empty
        // entry, which removes the 1000 it wore before.
        const QString list = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        m_server.onReply(list,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(list,
                    { { "liveUserId", "10002" }, { "liveList", QJsonArray { "10003", "10005" } },
                        { "liveHeadStampList", QJsonArray { "1001", "" } } })));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"), LocalServerFixture::reply(1));
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomData"), LocalServerFixture::reply(1));
        RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
        stamps->clearHeadStamps();
        // The sticker id comes first and the user second, the other way round from what the name
        // suggests.
        stamps->setUserHeadStamp(QStringLiteral("1000"), QStringLiteral("10005"));
        QSignalSpy updated(m_live, &RLiveMgr::sigLiveListUpdated);
        m_live->getLiveRoomLiveList(false);
        // The stickers are read once the list has been reported as updated; before that the store
        // may still hold the old state.
        QTRY_COMPARE(updated.count(), 1);
        QCOMPARE(stamps->getUserHeadStampId(QStringLiteral("10003")), QStringLiteral("1001"));
        QCOMPARE(stamps->getUserHeadStampId(QStringLiteral("10005")), QString());
        // The store is a single instance shared by the cases, so the stickers are removed again.
        stamps->clearHeadStamps();
        m_live->m_liveAnchorId.clear();
        m_live->m_liveAnchorIds.clear();
    }

    // The live list's chain belongs to the room it was asked for: a room left
    // while one of its answers is on the way is not asked for its data under
    // the empty id (the server knows no such room: a failure in the log), and
    // the left room's state is not written back.
    void liveListOfARoomLeftMeanwhileEndsQuietly_data()
    {
        // One row for each request of the chain, so the room is left once at each point where the
        // chain waits for an answer.
        QTest::addColumn<QString>("leftDuring");
        QTest::newRow("the live list") << QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        QTest::newRow("the applicants") << QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList");
        QTest::newRow("the room's data") << QStringLiteral("LiveRoomCmd.getLiveRoomData");
    }

    // The handler of the chosen command blocks on the server's thread while the test empties the
    // room id, and then lets the answer go. The checks afterwards look at what the chain still
    // asked for and what it wrote.
    void liveListOfARoomLeftMeanwhileEndsQuietly()
    {
        QFETCH(QString, leftDuring);
        peltra::test::LogCapture log;
        log.start();
        const QString list = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        const QString applicants = QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList");
        const QString data = QStringLiteral("LiveRoomCmd.getLiveRoomData");
        const QMap<QString, RRServerResponse> replies {
            { list,
                LocalServerFixture::reply(1,
                    LocalServerFixture::message(
                        list, { { "liveUserId", "10001" }, { "liveList", QJsonArray { "10001" } } })) },
            { applicants,
                LocalServerFixture::reply(
                    1, LocalServerFixture::message(applicants, { { "datas", QJsonArray { "10009" } } })) },
            { data,
                LocalServerFixture::reply(
                    1, LocalServerFixture::message(data, { { "fansGroupName", "left room's group" } })) },
        };
        // The server holds that answer back until the room is left (its
        // handlers run on the server's thread).
        const auto asked = std::make_shared<QSemaphore>();
        // One semaphore tells the test that the request has arrived, the other tells the server
        // that the room is left. Both are held by shared pointers, since the handlers keep using
        // them on another thread.
        const auto left = std::make_shared<QSemaphore>();
        for (auto it = replies.cbegin(); it != replies.cend(); ++it) {
            // Copied, because the handler keeps the reply for itself and must not depend on the
            // local map.
            const RRServerResponse reply = it.value();
            const bool leave = it.key() == leftDuring;
            m_server.on(it.key(), [reply, leave, asked, left](const RLocalRequest&) {
                if (leave) {
                    asked->release();
                    // Limited to 10 seconds, so a case that fails before the release does not
                    // block the server's thread for good.
                    left->tryAcquire(1, 10000);
                }
                return reply;
            });
        }
        m_live->m_roomId = QStringLiteral("LD10001");
        // Emptied, so that the group name of the left room would stand out if the chain wrote it
        // back.
        m_live->m_fansGroupName.clear();
        m_live->m_applyLiveAnchorIds.clear();
        QSignalSpy updated(m_live, &RLiveMgr::sigLiveListUpdated);
        QSignalSpy sorted(m_live, &RLiveMgr::sigOnlineMemberSort);
        m_live->getLiveRoomLiveList(false);
        // The room may be left only after the request is with the server; earlier, the case would
        // test a chain that had not reached this point.
        QTRY_VERIFY_WITH_TIMEOUT(asked->available() > 0, 10000);
        // The host ends the live while that answer is on its way.
        m_live->m_roomId.clear();
        // The state of an ended live, set by hand. A late answer that set the status again would
        // be seen below.
        m_live->m_liveStatus = 0;
        left->release();
        // Whatever the chain would still do has come by now.
        QTest::qWait(300);
        for (const QString& command : { list, applicants, data }) {
            for (const RLocalRequest& request : m_server.requests(command)) {
                QString room;
                if (request.message) {
                    request.message->getString(QStringLiteral("roomId"), room);
                }
                // The applicants request is exempt from the room check. The other two must name
                // the room the chain started with; an empty id means that it went on with the
                // cleared m_roomId.
                QVERIFY2(command == applicants || room == QStringLiteral("LD10001"),
                    qPrintable(command + QStringLiteral(" asked for room \"") + room + QLatin1Char('"')));
            }
        }
        QCOMPARE(m_live->m_liveStatus, 0);
        QVERIFY(m_live->m_fansGroupName.isEmpty());
        QCOMPARE(sorted.count(), 0);
        // When the room is left during the last request, the applicants have been stored and the
        // update signalled before that, so these checks hold just for the two earlier points.
        if (leftDuring != data) {
            QVERIFY(m_live->m_applyLiveAnchorIds.isEmpty());
            QCOMPARE(updated.count(), 0);
            QVERIFY(m_server.requests(data).isEmpty());
        }
        // The log text says that fetching the live list failed. Leaving a room is no failure, so
        // the chain has to end without this line.
        QVERIFY2(log.lines().filter(QStringLiteral("获取排播列表失败")).isEmpty(), qPrintable(log.lines().join('\n')));
        m_live->m_liveAnchorId.clear();
        m_live->m_liveAnchorIds.clear();
        m_live->m_applyLiveAnchorIds.clear();
    }

    // The live panel's entry chains on the union room's live anchor: every
    // failure gives an empty id instead of a rejection.
    void unionLiveAnchorFailuresGiveEmptyId_data()
    {
        // The logLine column holds a piece of the line that the failure has to leave in the log.
        // As the promise resolves in these rows, the log is the one place where the failure shows.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("refusal") << "refusal"
                                 << "getLiveRoomLiveList fail(liveUserId)";
        QTest::newRow("reply without message") << "no message"
                                               << "(liveUserId)";
        QTest::newRow("transport failure") << "transport"
                                           << "(liveUserId)";
    }

    // Brings about one of three failures of the live list request and expects the same from each:
    // a resolved promise with an empty id, and a line in the log.
    void unionLiveAnchorFailuresGiveEmptyId()
    {
        QFETCH(QString, failure);
        QFETCH(QString, logLine);
        peltra::test::LogCapture log;
        log.start();
        const QString list = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        if (failure == QLatin1String("refusal")) {
            m_server.onReply(list, LocalServerFixture::reply(3000, RProtoMsgPtr(), QStringLiteral("拒绝")));
        } else if (failure == QLatin1String("no message")) {
            m_server.onReply(list, LocalServerFixture::reply(1));
        } else {
            // Held back, so the request is still unanswered when the connection is cut further
            // down.
            m_server.holdReplies(list);
        }
        // Tracked by hand and not with watch(), because the value is needed and a rejection has to
        // be told apart from an empty id.
        bool settled = false;
        bool rejected = false;
        // Not empty at the start, so the empty id at the end must have come through the promise.
        QString anchor = QStringLiteral("unset");
        m_live->getLiveRoomLiveUserId(QStringLiteral("LD20001"), QStringLiteral("30001"))
            .then([&](const QString& id) {
                anchor = id;
                settled = true;
            })
            .fail([&] {
                rejected = true;
                settled = true;
            });
        if (failure == QLatin1String("transport")) {
            // The cut comes only after the request has arrived; this way it is a waiting request
            // that fails and not one that was not sent.
            QVERIFY(m_server.waitForRequest(list));
            m_server.cutConnection();
        }
        QTRY_VERIFY_WITH_TIMEOUT(settled, 10000);
        QVERIFY(!rejected);
        QCOMPARE(anchor, QString());
        QVERIFY2(!log.lines().filter(logLine).isEmpty(), qPrintable(log.lines().join('\n')));
        if (failure == QLatin1String("transport")) {
            // As after the other cut, the connection has to be back before the next case uses it.
            QVERIFY(m_server.waitForClient());
        }
    }

    // The socket's signal is emitted by hand while a logout is marked as running. The manager has
    // to pass it on once under its own signal, with the text unchanged.
    void forcedOfflineDuringLogoutIsForwarded()
    {
        RLoginOutMgr::getInstance()->setLoggingOut();
        QSignalSpy forwarded(m_live, &RLiveMgr::sigForceOffLine);
        emit RWsComm::getInstance()->sigForceOffLine(QStringLiteral("账号在别处登录"));
        QTRY_COMPARE(forwarded.count(), 1);
        QCOMPARE(forwarded.first().first().toString(), QStringLiteral("账号在别处登录"));
        // The login state belongs to a single shared instance and would otherwise stay at logging
        // out after this case.
        RLoginOutMgr::getInstance()->resetLoginState();
    }

private:
    LocalServerFixture m_server;
    // Points to the manager's single instance, which is not owned here. It is null until
    // initTestCase() has started the server and made the settings.
    RLiveMgr* m_live = nullptr;
};

// The test class is declared in a source file and not in a header, so the moc output with its
// Q_OBJECT code has to be included below.
PELTRA_TEST_MAIN(TestLiveRoom)
#include "tst_liveroom.moc"
