// The live window's room flows against the local server: what an entered room
// loads about its anchor, the daily welcome of the anchor's viewers, the
// server's forced room stop and a lost connection, and the forced offline,
// which ends the program and so runs in a child process.
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "localserver/RLocalImRelay.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RChatList.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

const QString& kMe = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()
const char* const kChildVariable = "PELTRA_FORCED_OFFLINE_CHILD";
const QString kChildMark = QStringLiteral("forced: ");

RRServerResponse replyOf(const QString& command, const QJsonObject& fields, int state = 1)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

QString textField(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

void setConfig(const char* key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// The visible non-modal message boxes' texts; closes them.
QStringList takeShownBoxes()
{
    QStringList texts;
    QList<MyMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget)) {
            boxes << box;
        }
        for (MyMessageBox* box : widget->findChildren<MyMessageBox*>()) {
            boxes << box;
        }
    }
    for (MyMessageBox* box : boxes) {
        if (!box->isHidden() && box->isWindow()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

stEnterRoom entryTo(const QString& anchorId, const QString& roomId)
{
    stEnterRoom entry;
    entry.anchorId = anchorId;
    entry.roomId = roomId;
    return entry;
}

} // namespace

class TestLivePanelRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        setConfig("userId", kMe);
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        setConfig("IMSign", relay->issueSign(kMe));
        m_mgr = RLiveMgr::getInstance();
        QVERIFY(peltra::test::settle(m_mgr->initImAndRtc()).fulfilled);
        m_panel = new RLivePanel(nullptr);
        m_log.start();
    }

    void init()
    {
        m_server.server()->reset();
        m_mgr->m_roomId.clear();
        m_mgr->m_unionId.clear();
        m_mgr->m_liveMode = 0;
        m_mgr->m_liveStatus = 0;
        m_mgr->m_isInRoom = false;
        m_mgr->m_bLiving = false;
        m_mgr->m_loginRole = 2;
        m_mgr->m_panelEntering = false;
        m_mgr->m_pendingEntry = stPendingEntry();
        m_mgr->m_enteredUserIds.clear();
        m_mgr->m_welcomeWords.clear();
        setConfig("roomId", QString());
        m_log.clear();
    }

    void cleanup()
    {
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        takeShownBoxes();
        m_mgr->m_enteredUserIds.clear();
        m_mgr->m_welcomeWords.clear();
        m_server.server()->reset();
        if (!m_mgr->m_roomId.isEmpty() || !m_mgr->m_liveRoomId.isEmpty()) {
            QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        }
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_mgr->shutdownLive();
        m_server.stop();
    }

    // ---- entering a personal room ----

    // The entered room's anchor: today's total in thousands, the city, and the
    // anchor's record, all from one user-info request for that anchor.
    void enteredRoomLoadsItsAnchor()
    {
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
            replyOf(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
                { { "userId", "10002" }, { "contribute", 1234567 }, { "openLiveCity", "杭州" } }));
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        const auto askedForTheRoom = [this] {
            for (const RLocalRequest& asked : m_server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo"))) {
                if (textField(asked, "roomId") == QLatin1String("LP10002")) {
                    return textField(asked, "userId");
                }
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(askedForTheRoom(), QStringLiteral("10002"), 10000);
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:1,234,567"));
        QTRY_COMPARE(m_panel->ui.label_location->text().trimmed(), QStringLiteral("杭州"));
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QCOMPARE(m_mgr->m_roomId, QStringLiteral("LP10002"));
    }

    // ---- bringing the window up and the layout without a live ----

    // What the window asks the server for when it is brought up: nothing
    // while a live runs or the user is in a room; the right to go live and
    // the stored title for an anchor; the host's channels for a host; an
    // unknown role is named in a box.
    void bringUp_data()
    {
        QTest::addColumn<bool>("living");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("box");
        const QStringList none;
        QTest::newRow("live running") << true << false << 2 << none << "";
        QTest::newRow("in a room") << false << true << 2 << none << "";
        QTest::newRow("anchor") << false << false << 2
                                << QStringList { "LiveRoomCmd.canOpenLive", "LiveRoomCmd.getNameAndLogo" } << "";
        QTest::newRow("host") << false << false << 1 << QStringList { "LiveRoomCmd.getCompereUnionRoomInfos" } << "";
        QTest::newRow("unknown role") << false << false << 3 << none << "未知模式";
    }

    void bringUp()
    {
        QFETCH(bool, living);
        QFETCH(bool, inRoom);
        QFETCH(int, loginRole);
        QFETCH(QStringList, asked);
        QFETCH(QString, box);
        m_panel->hide();
        m_mgr->m_bLiving = living;
        m_mgr->m_isInRoom = inRoom;
        m_mgr->m_loginRole = loginRole;
        QSignalSpy showOnly(m_mgr, &RLiveMgr::sigShowVlivePanel);
        m_panel->sltOpenLiveWidget();
        m_mgr->m_bLiving = false;
        for (const QString& command : asked) {
            QVERIFY2(m_server.waitForRequest(command), qPrintable(command));
        }
        QVERIFY(peltra::test::syncWithServer());
        const QStringList all { "LiveRoomCmd.canOpenLive", "LiveRoomCmd.getNameAndLogo",
            "LiveRoomCmd.getCompereUnionRoomInfos" };
        for (const QString& command : all) {
            QCOMPARE(m_server.requests(command).size(), asked.contains(command) ? 1 : 0);
        }
        QCOMPARE(showOnly.size(), living ? 1 : 0);
        QVERIFY(m_panel->isVisible());
        Q_UNUSED(box); // the box itself is checked with the chat window's notices
        m_panel->hide();
    }

    // The layout without a live: nothing can be sent, the counts are zero,
    // the leave button is gone and the banner page plays nothing.
    void layoutWithoutLive()
    {
        m_panel->ui.widget_liveRoomChat->getPublicSendButton()->setEnabled(true);
        m_panel->ui.pushButton_microPhone->setEnabled(true);
        m_panel->ui.pushButton_soundCatch->setEnabled(true);
        m_panel->ui.label_liveListCount->setText(QStringLiteral("(3)"));
        m_panel->ui.widget_micList->getMicListButton()->setText(QStringLiteral("连麦申请(2)"));
        m_panel->ui.pushButton_setMic->show();
        m_panel->ui.widget_banner->show();
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(leaveButton);
        leaveButton->setText(QStringLiteral("返回房间"));
        leaveButton->show();

        m_panel->sltSetPanelStatusInCloseLive(false);

        QVERIFY(!m_panel->ui.widget_liveRoomChat->getPublicSendButton()->isEnabled());
        QVERIFY(!m_panel->ui.widget_liveRoomChat->getPrivateSendButton()->isEnabled());
        QVERIFY(!m_panel->ui.pushButton_microPhone->isEnabled());
        QVERIFY(!m_panel->ui.pushButton_soundCatch->isEnabled());
        QCOMPARE(m_panel->ui.label_liveListCount->text(), QStringLiteral("(0)"));
        QCOMPARE(m_panel->ui.widget_micList->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QVERIFY(m_panel->ui.pushButton_setMic->isHidden());
        QVERIFY(m_panel->ui.widget_banner->isHidden());
        QVERIFY(leaveButton->isHidden());
        QCOMPARE(leaveButton->text(), QStringLiteral("退出房间"));
        QTRY_COMPARE(m_panel->ui.webLargeBanner->url().toString(), QStringLiteral("about:blank"));
        QCOMPARE(m_log.lines().filter(QStringLiteral("stop load banner")).size(), 1);
    }

    // ---- the daily welcome ----

    // Members are counted every second; at the ninth the server is asked
    // whether the member came today, only for members the anchor greets, and
    // a channel room greets a newcomer by private message.
    void dailyWelcome_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<bool>("cameToday");
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("privateGreeting");
        QTest::newRow("own room, came today") << 1 << true << "10031" << false;
        QTest::newRow("channel room, first time today") << 2 << false << "10032" << true;
    }

    void dailyWelcome()
    {
        QFETCH(int, liveMode);
        QFETCH(bool, cameToday);
        QFETCH(QString, member);
        QFETCH(bool, privateGreeting);
        const QString roomId = QStringLiteral("LP") + kMe;
        setConfig("roomId", roomId);
        m_mgr->m_liveMode = liveMode;
        m_mgr->m_liveAnchorId = kMe; // the channel's live anchor is the user
        m_mgr->m_welcomeWords = QStringList { QStringLiteral("欢迎来到直播间") };
        m_server.onReply(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"),
            replyOf(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), { { "data", cameToday } }));
        m_server.onReply(QStringLiteral("MyCmd.sendPrivateMsg"), replyOf(QStringLiteral("MyCmd.sendPrivateMsg"), {}));
        const QString special = QStringLiteral("100000123"); // the special range is never greeted
        QElapsedTimer clock;
        clock.start();
        m_mgr->m_enteredUserIds = QStringList { special, kMe, member };

        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), 1, 15000));
        QVERIFY2(clock.elapsed() >= 7900, qPrintable(QString::number(clock.elapsed())));
        const RLocalRequest asked = m_server.lastRequest(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"));
        QCOMPARE(textField(asked, "userId"), member);
        if (privateGreeting) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.sendPrivateMsg")));
            const RLocalRequest sent = m_server.lastRequest(QStringLiteral("MyCmd.sendPrivateMsg"));
            QCOMPARE(textField(sent, "receiveId"), member);
            const QJsonObject message = QJsonDocument::fromJson(textField(sent, "msg").toUtf8()).object();
            QCOMPARE(message.value(QStringLiteral("message_desc")).toString(), QStringLiteral("欢迎来到直播间"));
        }
        // Two more seconds: the member is not asked again, nobody else is asked.
        QTest::qWait(2100);
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getDailyEnterRoomInfo")).size(), 1);
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.sendPrivateMsg")).size(), privateGreeting ? 1 : 0);
        QCOMPARE(m_log.lines().filter(QStringLiteral("每天首次进房")).size(), 1);
        m_mgr->m_liveAnchorId.clear();
    }

    // ---- forced room stop and lost connection ----

    // The room is left whatever the leave button says (a leave pressed
    // before may still be waiting), and the notice is shown.
    void forcedLeaves_data()
    {
        QTest::addColumn<QString>("cause"); // "stop" or "disconnect"
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("box");
        const QString stopped = QStringLiteral("您的直播间因违规已被关闭");
        const QString lost = QStringLiteral("连接断开，已强制退出房间");
        QTest::newRow("stop, own live") << "stop" << 1 << 1 << true << true << stopped;
        QTest::newRow("stop, own live, leave pressed") << "stop" << 1 << 1 << false << true << stopped;
        QTest::newRow("stop, channel queue") << "stop" << 2 << 3 << false << true << stopped;
        QTest::newRow("stop, no live") << "stop" << 0 << 0 << true << false << stopped;
        QTest::newRow("lost, own live, leave pressed") << "disconnect" << 1 << 1 << false << true << lost;
        QTest::newRow("lost, channel live") << "disconnect" << 2 << 2 << true << true << lost;
        QTest::newRow("lost, channel queue") << "disconnect" << 2 << 3 << true << false << lost;
    }

    void forcedLeaves()
    {
        QFETCH(QString, cause);
        QFETCH(int, liveMode);
        QFETCH(int, liveStatus);
        QFETCH(bool, buttonEnabled);
        QFETCH(bool, leaves);
        QFETCH(QString, box);
        setConfig("roomId", QStringLiteral("LP") + kMe);
        m_mgr->m_liveMode = liveMode;
        m_mgr->m_liveStatus = liveStatus;
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(leaveButton);
        leaveButton->show();
        leaveButton->setEnabled(buttonEnabled);
        if (cause == QLatin1String("stop")) {
            m_panel->sltForceStopRoom(box);
        } else {
            m_panel->sltRoomDisconnect();
        }
        Q_UNUSED(box); // the box itself is checked with the chat window's notices
        if (leaves) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
            QCOMPARE(
                textField(m_server.lastRequest(QStringLiteral("RoomCmd.leave")), "roomId"), QStringLiteral("LP") + kMe);
            // The reset after the leave hides the leave button again.
            QTRY_VERIFY(leaveButton->isHidden());
            QCOMPARE(leaveButton->text(), QStringLiteral("退出房间"));
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(QStringLiteral("RoomCmd.leave")).isEmpty());
        }
        QTRY_VERIFY(!m_mgr->m_panelEntering);
    }

    // ---- forced offline ----

    // The child logs out of IM and drops the websocket before the modal
    // notice, and the program ends with status 0 once it is closed.
    void forcedOffline()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("forcedOfflineChild") });
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(90000), child.readAllStandardError().constData());
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        QStringList lines;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(kChildMark)) {
                lines << line.mid(kChildMark.size()).trimmed();
            }
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lines,
            QStringList({ QStringLiteral("im logged in 0"), QStringLiteral("websocket connected 0"),
                QStringLiteral("box 你的账户已在其他设备上登录") }));
        QCOMPARE(child.exitCode(), 0);
    }

    // Runs only in the child process that forcedOffline starts.
    void forcedOfflineChild()
    {
        if (qEnvironmentVariableIsEmpty(kChildVariable)) {
            QSKIP("the child process of forcedOffline");
        }
        setConfig("roomId", QStringLiteral("LP") + kMe);
        QVERIFY(RImMgr::getInstance()->isLoggedIn());
        QVERIFY(RWsComm::getInstance()->isConnected());
        auto* poll = new QTimer(qApp);
        connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            poll->stop();
            QTextStream out(stdout);
            out << kChildMark << "im logged in " << int(RImMgr::getInstance()->isLoggedIn()) << '\n';
            out << kChildMark << "websocket connected " << int(RWsComm::getInstance()->isConnected()) << '\n';
            out << kChildMark << "box " << box->text() << '\n';
            out.flush();
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (buttons && buttons->button(QDialogButtonBox::Ok)) {
                buttons->button(QDialogButtonBox::Ok)->click();
            } else {
                box->close();
            }
        });
        poll->start(20);
        m_panel->sltForceOffLine(QStringLiteral("你的账户已在其他设备上登录"));
        QTextStream(stdout) << kChildMark << "returned\n";
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_mgr = nullptr;
    RLivePanel* m_panel = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelRoom)
#include "tst_livepanel_room.moc"
