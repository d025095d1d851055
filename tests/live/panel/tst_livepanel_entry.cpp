// The live window's room changes against the local server: the checks of a
// room entry asked for from elsewhere, the channel's access rule with its
// password dialog, the pending entry and its replay once the live is closed,
// union lives and host joins completed from the server, bad replies, the
// room's gift list following the room shown, and a vote the anchor publishes
// in the own live reaching the window.
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "live/panel/rLiveGradeButton.h"
#include "localserver/RLocalImRelay.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteConfig.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/rVoting.h"
#include "room/vote/voteMenu.h"
#include "service/users/rUserInfoManager.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RImageLabelGif.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using peltra::test::intField;
using peltra::test::LocalServerFixture;
using peltra::test::textField;

namespace {

const QString& kMe = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()

RRServerResponse replyOf(const QString& command, const QJsonObject& fields, int state = 1)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

// Acts on the next modal widget as soon as it is up (a box or a dialog that
// the code under test runs with exec()).
struct ModalHandler
{
    bool handled = false;
    QString boxText; // the text of a message box, when it was one
};

std::shared_ptr<ModalHandler> onNextModal(std::function<void(QWidget*)> act)
{
    auto state = std::make_shared<ModalHandler>();
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, state, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))) {
            state->boxText = label->text();
        }
        state->handled = true;
        act(modal);
    });
    poll->start(20);
    return state;
}

void pressBoxButton(QWidget* modal, QDialogButtonBox::StandardButton which)
{
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    QVERIFY(buttons && buttons->button(which));
    buttons->button(which)->click();
}

// Types a password into the room-password dialog and confirms it.
void typePassword(QWidget* modal, const QString& password)
{
    auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"));
    QVERIFY(edit);
    edit->setText(password);
    modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
}

void cancelDialog(QWidget* modal)
{
    modal->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
}

stEnterRoom entryTo(const QString& anchorId, const QString& roomId, const QString& unionId = QString())
{
    stEnterRoom entry;
    entry.anchorId = anchorId;
    entry.roomId = roomId;
    entry.unionId = unionId;
    return entry;
}

stOpenUnionLive unionRequest(
    const QString& roomId, const QString& unionId = QString(), int needPwd = -1, int jobId = -1)
{
    stOpenUnionLive request;
    request.roomId = roomId;
    request.unionId = unionId;
    request.needPwd = needPwd;
    request.jobId = jobId;
    return request;
}

QJsonObject worldFile(RLocalServer& server, const QString& name)
{
    return QJsonDocument::fromJson(server.world().readFile(name)).object();
}

// The anchor the world puts on air in a channel's hall.
QString hallOnAir(RLocalServer& server, const QString& hall)
{
    return worldFile(server, QStringLiteral("carousel.json"))
        .value(QStringLiteral("rooms"))
        .toObject()
        .value(hall)
        .toObject()
        .value(QStringLiteral("liveUserId"))
        .toString();
}

// An anchor's grade of her union as a hall's header shows it: "received/required".
QString gradeOf(RLocalServer& server, const QString& anchorId)
{
    for (const QJsonValue& value :
        worldFile(server, QStringLiteral("pk.json")).value(QStringLiteral("anchorsLevel")).toArray()) {
        const QJsonObject grade = value.toObject();
        if (grade.value(QStringLiteral("userId")).toString() == anchorId) {
            return QStringLiteral("%1/%2")
                .arg(grade.value(QStringLiteral("receivedMoney")).toInt())
                .arg(grade.value(QStringLiteral("requireMoney")).toInt());
        }
    }
    return QString();
}

} // namespace

class TestLivePanelEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* settings = RGlobalConfig::getInstance();
        settings->setConfig(QStringLiteral("userId"), kMe);
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        settings->setConfig(QStringLiteral("IMSign"), relay->issueSign(kMe));
        m_mgr = RLiveMgr::getInstance();
        QVERIFY(peltra::test::settle(m_mgr->initImAndRtc()).fulfilled);
        // The pending entry as it stands when the close is asked for, taken
        // before any slot of the window can replay it.
        connect(m_mgr, &RLiveMgr::sigCloseLiveRoom, this, [this] {
            m_pendingAtClose = m_mgr->m_pendingEntry;
            m_enteringAtClose = m_mgr->m_panelEntering;
        });
        // The room's gift-list page: each load is noted with the room the page
        // is told when it asks the client for its room ("getRoomId").
        RRoomShowGiftList::PageViewHook giftList;
        giftList.create = [](QWidget* parent) { return new QWidget(parent); };
        giftList.loadUrl = [this](QWidget*, const QString&) { m_giftListLoads << m_mgr->m_roomId; };
        giftList.setWindowFlags = [](QWidget*, int) {};
        RRoomShowGiftList::setPageViewHook(giftList);
        m_panel = new RLivePanel(nullptr);
        m_log.start();
    }

    void init()
    {
        m_server.server()->reset();
        peltra::test::resetLiveSession(m_mgr); // no room
        m_mgr->m_unionId.clear();
        m_mgr->m_loginRole = 2;
        m_mgr->m_hosterOnMic = false;
        m_mgr->m_isWhiteHorse = false;
        m_mgr->m_roomPassword.clear();
        m_mgr->m_panelEntering = false;
        m_mgr->m_pendingEntry = stPendingEntry();
        m_pendingAtClose = stPendingEntry();
        m_enteringAtClose = false;
        m_log.clear();
    }

    void cleanup()
    {
        if (m_replayDetached) {
            attachReplayedSlots();
        }
        // An accepted entry is replayed by the window as soon as the close is
        // asked for; it runs on until its chain has settled.
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        peltra::test::takeBoxTexts();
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

    // ---- the checks before anything is sent ----

    void refusedEntries_data()
    {
        QTest::addColumn<stEnterRoom>("entry");
        QTest::addColumn<QString>("currentRoom");
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("box");

        stEnterRoom busy = entryTo("10002", "LP10002");
        busy.bCheckOwnLive = true;
        stEnterRoom withUrl = entryTo("10002", "LP10002");
        withUrl.videoUrl = QStringLiteral("rtmp://x/y");
        QTest::newRow("no room") << entryTo("10002", "") << "" << 0 << 2 << "ignore by room empty"
                                 << "";
        QTest::newRow("voice room, even the current one")
            << entryTo("10002", "A77") << "A77" << 0 << 2 << "ignore by room audio"
            << "语音房领域未开拓，敬请期待~";
        QTest::newRow("play address") << withUrl << "" << 0 << 2 << "ignore by url not support"
                                      << "主播未开播";
        QTest::newRow("current room") << entryTo("10002", "LP10002") << "LP10002" << 0 << 2 << "ignore by room same"
                                      << "您已在房间中~";
        QTest::newRow("own live running") << busy << "" << 1 << 2 << "Anchor in live"
                                          << "正在开播，无法进入其他房间";
        QTest::newRow("on air in a channel") << busy << "" << 4 << 2 << "Anchor in live"
                                             << "正在开播，无法进入其他房间";
        QTest::newRow("host on the mic") << busy << "" << 0 << 1 << "Hoster in live"
                                         << "正在麦上，无法进入其他房间";
    }

    void refusedEntries()
    {
        QFETCH(stEnterRoom, entry);
        QFETCH(QString, currentRoom);
        QFETCH(int, liveStatus);
        QFETCH(int, loginRole);
        QFETCH(QString, logged);
        QFETCH(QString, box);
        m_mgr->m_roomId = currentRoom;
        m_mgr->m_liveStatus = liveStatus;
        m_mgr->m_loginRole = loginRole;
        m_mgr->m_hosterOnMic = loginRole == 1;
        std::shared_ptr<ModalHandler> modal;
        if (!box.isEmpty()) {
            modal = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Ok); });
        }
        m_panel->sltEnterRoomByPanel(entry);
        if (modal) {
            QTRY_VERIFY(modal->handled);
            QCOMPARE(modal->boxText, box);
        }
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_log.lines().filter(QStringLiteral("RLivePanel::sltEnterRoomByPanel ") + logged).size(), 1);
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getRoomBase")).isEmpty());
        QVERIFY(!m_mgr->m_panelEntering);
        QVERIFY(!m_mgr->m_pendingEntry.pending);
    }

    // Asked whether to leave the room: No sends nothing; Yes goes on.
    void askBeforeLeaving()
    {
        scriptChannel(1);
        stEnterRoom entry = entryTo("10002", "LP10002");
        entry.bConfirmSwitch = true;
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        auto no = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::No); });
        m_panel->sltEnterRoomByPanel(entry);
        QTRY_VERIFY(no->handled);
        QCOMPARE(no->boxText, QStringLiteral("是否退出当前直播间，前往对方直播间？"));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getRoomBase")).isEmpty());

        auto yes = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Yes); });
        m_panel->sltEnterRoomByPanel(entry);
        QTRY_VERIFY(yes->handled);
        QTRY_COMPARE(close.size(), 1);
    }

    // ---- the channel's access rule and the pending entry ----

    void channelAccess_data()
    {
        QTest::addColumn<int>("accessKind"); // 1 free, 2 visitors barred, 3 password
        QTest::addColumn<QString>("dialog"); // "accept", "cancel" or none
        QTest::addColumn<QString>("micHolder"); // connect-mic: "" none, "me", another user
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("micAction"); // RoomCmd.action actType sent, -1 none

        QTest::newRow("free entry") << 1 << ""
                                    << "" << true << "" << -1;
        QTest::newRow("visitors barred") << 2 << ""
                                         << "" << false << "" << -1;
        QTest::newRow("password accepted") << 3 << "accept"
                                           << "" << true << "2468" << -1;
        QTest::newRow("password cancelled") << 3 << "cancel"
                                            << "" << false << "" << -1;
        QTest::newRow("own connect-mic ended") << 1 << "" << kMe << true << "" << 2;
        QTest::newRow("own application withdrawn") << 1 << ""
                                                   << "10007" << true << "" << 4;
    }

    void channelAccess()
    {
        QFETCH(int, accessKind);
        QFETCH(QString, dialog);
        QFETCH(QString, micHolder);
        QFETCH(bool, accepted);
        QFETCH(QString, password);
        QFETCH(int, micAction);

        scriptChannel(accessKind);
        m_server.on(QStringLiteral("RoomCmd.checkPwd"), [](const RLocalRequest& request) {
            return textField(request, "password") == QLatin1String("2468")
                ? replyOf(QStringLiteral("RoomCmd.checkPwd"), {})
                : LocalServerFixture::reply(3023, RProtoMsgPtr(), QStringLiteral("密码错误"));
        });
        m_server.onReply(QStringLiteral("RoomCmd.action"), replyOf(QStringLiteral("RoomCmd.action"), {}));
        m_mgr->m_roomPassword = QStringLiteral("stale");
        if (!micHolder.isEmpty()) {
            m_mgr->m_roomId = QStringLiteral("LP10001");
            m_mgr->m_connectMicType = 3;
            m_mgr->m_connectMicUserId = micHolder;
            m_mgr->m_connectMicPosition = 3;
        }
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        QSignalSpy closeFull(m_mgr, &RLiveMgr::sigCloseConnectMicBroadCastFull);
        QSignalSpy closeAlone(m_mgr, &RLiveMgr::sigCloseConnectMicBroadCast);

        std::shared_ptr<ModalHandler> modal;
        if (accessKind == 2) {
            modal = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Ok); });
        } else if (dialog == QLatin1String("accept")) {
            modal = onNextModal([](QWidget* w) { typePassword(w, QStringLiteral("2468")); });
        } else if (dialog == QLatin1String("cancel")) {
            modal = onNextModal(cancelDialog);
        }
        m_panel->sltEnterRoomByPanel(entryTo("10002", "LP10002", "U9"));
        if (modal) {
            QTRY_VERIFY(modal->handled);
        }
        if (accessKind == 2) {
            QCOMPARE(modal->boxText, QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
        } else if (dialog == QLatin1String("cancel")) {
            QVERIFY(modal->boxText.isEmpty()); // the dialog, no message box
        }
        if (accepted) {
            QTRY_COMPARE(close.size(), 1);
            QCOMPARE(close.at(0).at(0).toBool(), true);
            QCOMPARE(closeFull.size(), 1);
            QVERIFY(m_enteringAtClose);
            QVERIFY(m_pendingAtClose.pending);
            QCOMPARE(m_pendingAtClose.anchorId, QStringLiteral("10002"));
            QCOMPARE(m_pendingAtClose.roomId, QStringLiteral("LP10002"));
            QCOMPARE(m_pendingAtClose.unionId, QStringLiteral("U9")); // the channel's union
            QCOMPARE(m_pendingAtClose.password, password);
            QVERIFY(m_pendingAtClose.unionLiveRoomId.isEmpty() && m_pendingAtClose.hostJoinRoomId.isEmpty());
            // A free room forgets a password typed for another room.
            QCOMPARE(m_mgr->m_roomPassword, accessKind == 3 ? password : QString());
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(close.size(), 0);
            QCOMPARE(closeFull.size(), 0);
            QVERIFY(!m_mgr->m_panelEntering);
            QVERIFY(!m_mgr->m_pendingEntry.pending);
            QCOMPARE(m_mgr->m_roomPassword, QStringLiteral("stale"));
        }
        QVERIFY(peltra::test::takeBoxTexts().isEmpty());

        QVERIFY(peltra::test::syncWithServer());
        const QList<RLocalRequest> actions = m_server.requests(QStringLiteral("RoomCmd.action"));
        if (micAction < 0) {
            QVERIFY(actions.isEmpty());
            QCOMPARE(closeAlone.size(), 0);
        } else {
            QCOMPARE(actions.size(), 1);
            QCOMPARE(intField(actions.at(0), "actType"), micAction);
            QCOMPARE(intField(actions.at(0), "position"), 3);
            // Ending the own connect-mic names the mic holder; withdrawing
            // the own application names the signed-in user, never the other.
            QCOMPARE(textField(actions.at(0), "targetId"), kMe);
            QCOMPARE(closeAlone.size(), micAction == 4 ? 1 : 0);
        }
    }

    // A reply without message, a failed reply or a failed channel lookup are
    // logged and change nothing.
    void badRoomBaseReplies_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no message") << 1 << false << "getRoomBase fail2 \"ProtoMessage is null, state = 1\"";
        QTest::newRow("refused") << 1201 << true << "getRoomBase fail1 \"服务器错误\" 1201";
    }

    void badRoomBaseReplies()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QString, logged);
        m_server.onReply(QStringLiteral("RoomCmd.getRoomBase"),
            withMessage ? replyOf(QStringLiteral("RoomCmd.getRoomBase"), { { "unionId", "U9" } }, state)
                        : LocalServerFixture::reply(state));
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        m_panel->sltEnterRoomByPanel(entryTo("10002", "LP10002"));
        QTRY_COMPARE(m_log.lines().filter(QStringLiteral("RLivePanel::sltEnterRoomByPanel ") + logged).size(), 1);
        QCOMPARE(m_log.lines().filter(QStringLiteral("\"LP10002\"")).filter(QStringLiteral("fail")).size(), 1);

        m_panel->sltOpenUnionLiveExt(unionRequest(QStringLiteral("30001")));
        QTRY_COMPARE(m_log.lines().filter(QStringLiteral("sltOpenUnionLiveExt ") + logged).size(), 1);

        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("UnionCmd.getUnionInfo")).isEmpty());
        QCOMPARE(close.size(), 0);
        QVERIFY(!m_mgr->m_panelEntering);
        QVERIFY(!m_mgr->m_pendingEntry.pending);
        QVERIFY(peltra::test::takeBoxTexts().isEmpty());
    }

    // The embedded server's union rooms: a free one, one barred to visitors
    // and one locked by its password.
    void worldChannels()
    {
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        m_panel->sltEnterRoomByPanel(entryTo("", "30001"));
        QTRY_COMPARE(close.size(), 1);
        QCOMPARE(m_pendingAtClose.unionId, QStringLiteral("U100"));

        m_mgr->m_panelEntering = false;
        auto barred = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Ok); });
        m_panel->sltEnterRoomByPanel(entryTo("", "30003"));
        QTRY_VERIFY(barred->handled);
        QCOMPARE(barred->boxText, QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));

        auto locked = onNextModal([](QWidget* w) { typePassword(w, QStringLiteral("1234")); });
        m_panel->sltEnterRoomByPanel(entryTo("", "30002"));
        QTRY_COMPARE(close.size(), 2);
        QVERIFY(locked->handled);
        QCOMPARE(m_pendingAtClose.roomId, QStringLiteral("30002"));
        QCOMPARE(m_pendingAtClose.password, QStringLiteral("1234"));
    }

    // ---- the replay once the live has closed ----

    void closeReplaysPending_data()
    {
        QTest::addColumn<QString>("kind"); // "entry", "union", "host" or "" (nothing pending)
        QTest::newRow("room entry") << "entry";
        QTest::newRow("union live") << "union";
        QTest::newRow("host join") << "host";
        QTest::newRow("nothing pending") << "";
    }

    void closeReplaysPending()
    {
        QFETCH(QString, kind);
        // Only the replayed signals are looked at here, not what they start.
        detachReplayedSlots();
        stPendingEntry pending;
        pending.pending = !kind.isEmpty();
        pending.anchorId = QStringLiteral("10002");
        pending.roomId = QStringLiteral("LP10002");
        pending.unionId = QStringLiteral("U9");
        pending.streamUrl = QStringLiteral("rtmp://s");
        pending.bCheckFightRoom = true;
        pending.password = QStringLiteral("pw1");
        if (kind == QLatin1String("union")) {
            pending.unionLiveRoomId = QStringLiteral("30001");
        } else if (kind == QLatin1String("host")) {
            pending.hostJoinRoomId = QStringLiteral("30002");
        }
        m_mgr->m_pendingEntry = pending;
        m_mgr->m_panelEntering = true;
        QSignalSpy enter(m_mgr, &RLiveMgr::sigEnterRoom);
        QSignalSpy unionLive(m_mgr, &RLiveMgr::sigOpenUnionLivePure);
        QSignalSpy hostJoin(m_mgr, &RLiveMgr::sigHosterJoinRoomPure);

        m_panel->sltCloseLiveRoom(false);
        QCOMPARE(enter.size(), kind == QLatin1String("entry") ? 1 : 0);
        QCOMPARE(unionLive.size(), kind == QLatin1String("union") ? 1 : 0);
        QCOMPARE(hostJoin.size(), kind == QLatin1String("host") ? 1 : 0);
        QVERIFY(!m_mgr->m_pendingEntry.pending);
        QCOMPARE(m_mgr->m_roomPassword, kind.isEmpty() ? QString() : QStringLiteral("pw1"));
        // The flag stays up while a replayed entry runs; nothing pending lowers it.
        QCOMPARE(m_mgr->m_panelEntering, !kind.isEmpty());

        // Consumed once: a second close replays nothing and, finding nothing
        // pending, lowers the flag.
        m_panel->sltCloseLiveRoom(false);
        QCOMPARE(enter.size() + unionLive.size() + hostJoin.size(), kind.isEmpty() ? 0 : 1);
        QVERIFY(!m_mgr->m_panelEntering);
        if (kind == QLatin1String("entry")) {
            const stEnterRoom entry = enter.at(0).at(0).value<stEnterRoom>();
            QCOMPARE(entry.anchorId, QStringLiteral("10002"));
            QCOMPARE(entry.roomId, QStringLiteral("LP10002"));
            QCOMPARE(entry.unionId, QStringLiteral("U9"));
            QCOMPARE(entry.videoUrl, QStringLiteral("rtmp://s"));
            QVERIFY(entry.bExtraFlag);
            QVERIFY(!entry.bConfirmSwitch && !entry.bCheckOwnLive);
        }
        if (kind == QLatin1String("union") || kind == QLatin1String("host")) {
            const stOpenUnionLive info
                = (kind == QLatin1String("union") ? unionLive : hostJoin).at(0).at(0).value<stOpenUnionLive>();
            QCOMPARE(info.roomId, kind == QLatin1String("union") ? QStringLiteral("30001") : QStringLiteral("30002"));
            QVERIFY(info.unionId.isEmpty());
            QCOMPARE(info.needPwd, -1);
            QCOMPARE(info.jobId, -1);
            QVERIFY(!info.fromChooser);
        }
        attachReplayedSlots();
    }

    // The whole road: an accepted entry parks itself and asks for the close,
    // which replays it at once as no live runs; a second entry is ignored
    // while the first runs, the room is entered and the flag comes down when
    // the entry has settled.
    void entryRoundTrip()
    {
        scriptChannel(1, QString());
        m_server.setReplyDelay(QStringLiteral("RoomCmd.enter"), 1000); // the entry stays in flight meanwhile
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        QSignalSpy enter(m_mgr, &RLiveMgr::sigEnterRoom);
        QSignalSpy after(m_panel, &RLivePanel::sigAfterEnterRoom);
        m_panel->sltEnterRoomByPanel(entryTo("10002", "LP10002"));
        QTRY_COMPARE(close.size(), 1);
        QVERIFY(m_pendingAtClose.pending);
        QVERIFY(m_enteringAtClose);
        QCOMPARE(enter.size(), 1); // the window's close slot took the parked entry
        QVERIFY(!m_mgr->m_pendingEntry.pending);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        QVERIFY(m_mgr->m_panelEntering);

        m_panel->sltEnterRoomByPanel(entryTo("10001", "LP10001"));
        QCOMPARE(m_log.lines().filter(QStringLiteral("RLivePanel::sltEnterRoomByPanel ignore by reenter")).size(), 1);

        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QCOMPARE(m_mgr->m_roomId, QStringLiteral("LP10002"));
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.enter")).size(), 1);
        QCOMPARE(enter.size(), 1);
        QCOMPARE(after.size(), 1);
        // Entering connected the room's broadcasts exactly once.
        QVERIFY(QObject::disconnect(
            RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, m_panel, &RLivePanel::sltRecvBroadCast));
        QVERIFY(!QObject::disconnect(
            RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, m_panel, &RLivePanel::sltRecvBroadCast));
    }

    // The room's gift list shows the room the window shows: its page is
    // loaded again for the own live, for another anchor's room entered from
    // it, and for the own live opened again after that room.
    void giftListFollowsTheRoom()
    {
        const QString ownRoom = QStringLiteral("LP") + kMe;
        openOwnLive();
        QTRY_VERIFY_WITH_TIMEOUT(m_mgr->m_bLiving, 10000);
        QCOMPARE(m_mgr->m_roomId, ownRoom);
        QTRY_COMPARE(m_giftListLoads.value(m_giftListLoads.size() - 1), ownRoom);

        m_giftListLoads.clear();
        m_panel->sltEnterRoomByPanel(entryTo("10002", "LP10002"));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("LP10002"), 10000);
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QTRY_COMPARE(m_giftListLoads.value(m_giftListLoads.size() - 1), QStringLiteral("LP10002"));

        QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        m_mgr->m_isInRoom = false;
        m_mgr->m_liveMode = 0;
        m_mgr->m_bLiving = false;
        openOwnLive();
        QTRY_VERIFY_WITH_TIMEOUT(m_mgr->m_bLiving && m_mgr->m_roomId == ownRoom, 10000);
        QTRY_COMPARE(m_giftListLoads.value(m_giftListLoads.size() - 1), ownRoom);
        QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        m_mgr->m_bLiving = false;
    }

    // The anchor publishes a vote in the own live: the room hears it start,
    // the live window says "发布成功", and a vote panel showing the current
    // vote shows the new one (its own periodic refresh is out of the way
    // here: only the room's broadcast can bring it); a hidden panel stays
    // hidden.
    void publishedVoteReachesTheLiveWindow_data()
    {
        QTest::addColumn<bool>("panelShown");
        QTest::newRow("vote panel on the current vote") << true;
        QTest::newRow("vote panel closed") << false;
    }

    void publishedVoteReachesTheLiveWindow()
    {
        QFETCH(bool, panelShown);
        const int refreshMs = voteMenu::s_votingInfoRefreshMs;
        voteMenu::s_votingInfoRefreshMs = 3600 * 1000;
        voteMenu* votes = voteMenu::getInstance();
        const auto restore = qScopeGuard([votes, refreshMs] {
            votes->close();
            voteMenu::s_votingInfoRefreshMs = refreshMs;
        });
        openOwnLive();
        QTRY_VERIFY_WITH_TIMEOUT(m_mgr->m_bLiving, 10000);
        if (panelShown) {
            votes->openVoteMenu(VoteTab_Voting, false);
            QTRY_VERIFY(!votes->isRequestingVoteInfo());
            QVERIFY(!votes->votingWidget()->hasVoting());
        }
        QSignalSpy toasts(m_mgr, &RLiveMgr::sigShowToast);
        rVoteConfig config;
        config.subjectType = 1;
        config.votingType = 1;
        config.title = QStringLiteral("下一首唱什么");
        config.options = { { QString(), QStringLiteral("晚风") }, { QString(), QStringLiteral("星河") } };
        rPostPoll::createVoteSubject(config);
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("发布成功"));
        if (panelShown) {
            QTRY_VERIFY(votes->votingWidget()->hasVoting());
            QCOMPARE(votes->votingWidget()->votingItems().size(), 2);
            QCOMPARE(votes->findChild<QLabel*>(QStringLiteral("label_item"))->text(), config.title);
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(!votes->isVisible());
        }

        // The anchor ends it; its result pops up over the room.
        QVERIFY(peltra::test::settle(rPostPoll::getInstance()->overVoteSubject()).fulfilled);
        QTRY_VERIFY(m_panel->voteResult() && m_panel->voteResult()->isVisible());
        m_panel->voteResult()->close();
        QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        m_mgr->m_bLiving = false;
    }

    // A channel's hall joined after the own room: the header shows the hall's
    // on-air anchor, not the own one the window showed before, and the room
    // left before leaves no on-air anchor behind.
    void hallHeaderShowsItsOnAirAnchor()
    {
        // The own room, whose data names the host on air.
        m_mgr->m_roomId = QStringLiteral("LP10001");
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_mgr->m_roomId);
        m_mgr->getLiveRoomData();
        QTRY_COMPARE(m_mgr->m_liveAnchorId, kMe);
        QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        QVERIFY(m_mgr->m_liveAnchorId.isEmpty());
        QVERIFY(m_mgr->m_liveAnchorIds.isEmpty());

        // Both anchors are known already (the hall's from an earlier visit).
        const QString onAir = hallOnAir(*m_server.server(), QStringLiteral("30001"));
        QVERIFY(!onAir.isEmpty() && onAir != kMe);
        for (const QString& known : { kMe, onAir }) {
            QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserOptList(known, true)).fulfilled);
        }
        m_panel->sltShowUserInfoEx(kMe, true);
        RImageLabelGif* logo = m_panel->ui.label_liveMasterLogo;
        QVERIFY2(logo->currentUrl().contains(QStringLiteral("head/10001")), qPrintable(logo->currentUrl()));

        // The hall's mic order comes after its members, who change records meanwhile.
        m_server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), 1500);
        m_panel->sltHosterJoinRoomPure(unionRequest(QStringLiteral("30001"), QStringLiteral("U100")));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("30001"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_liveAnchorId, onAir, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            logo->currentUrl().contains(QStringLiteral("head/") + onAir), qPrintable(logo->currentUrl()), 10000);
    }

    // The host's own potential-user button stays out of a channel hall's
    // header: hidden as the hall is entered, and neither the answer asked for
    // in the own room before nor one asked for in the hall shows it again.
    void hallHeaderHasNoOwnPotentialButton()
    {
        rPotentialUserBtnWidget* button = m_panel->ui.widget_potentialUser;
        button->show(); // as the own room showed it
        const auto ignored
            = [this] { return m_log.lines().filter(QStringLiteral("refreshPotentialUserButton ignored")).size(); };
        m_server.setReplyDelay(QStringLiteral("PotentialUserCmd.getHidePotentialFlag"), 1500);
        m_server.setReplyDelay(QStringLiteral("RoomCmd.enter"), 3000); // the entry is under way at the answer
        m_panel->refreshPotentialUserButton();
        QVERIFY(m_server.waitForRequest(QStringLiteral("PotentialUserCmd.getHidePotentialFlag")));
        m_panel->sltHosterJoinRoomPure(unionRequest(QStringLiteral("30001"), QStringLiteral("U100")));
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        QVERIFY(button->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(ignored(), 1, 10000);
        QVERIFY(button->isHidden());

        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("30001"), 10000);
        m_server.setReplyDelay(QStringLiteral("PotentialUserCmd.getHidePotentialFlag"), 0);
        m_panel->refreshPotentialUserButton(); // as a public configuration update asks in the hall
        QTRY_COMPARE_WITH_TIMEOUT(ignored(), 2, 10000);
        QVERIFY(button->isHidden());
        QVERIFY(m_log.lines().filter(QStringLiteral("rPotentialUserBtnWidget initFlash")).isEmpty());
    }

    // From a hall with an anchor on air into one with nobody on air: the
    // header keeps nothing of the hall left (the anchor's picture, grade and
    // big-spender total), shows no anchor's figures (not the host's own
    // either), and the left hall's total, answered late, does not fill it.
    // By the room list of the hall, or leaving and joining the other hall.
    void hallWithNobodyOnAirShowsNoAnchor_data()
    {
        QTest::addColumn<bool>("byRoomList");
        QTest::newRow("room list") << true;
        QTest::newRow("leave and join") << false;
    }

    void hallWithNobodyOnAirShowsNoAnchor()
    {
        QFETCH(bool, byRoomList);
        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        QVERIFY(grade);
        auto* progress = grade->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(progress);
        RImageLabelGif* logo = m_panel->ui.label_liveMasterLogo;
        QLabel* total = m_panel->ui.label_todayPop;

        // 星光一厅, its anchor on air: her picture, grade and total.
        const QString onAir = hallOnAir(*m_server.server(), QStringLiteral("30001"));
        QVERIFY(!onAir.isEmpty() && !gradeOf(*m_server.server(), onAir).isEmpty());
        m_panel->sltHosterJoinRoomPure(unionRequest(QStringLiteral("30001"), QStringLiteral("U100")));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("30001"), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            logo->currentUrl().contains(QStringLiteral("head/") + onAir), qPrintable(logo->currentUrl()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(progress->format(), gradeOf(*m_server.server(), onAir), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(total->text() != QStringLiteral("豪客榜:0"), 10000);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getLiveUserInfo")));

        // The hall's total asked for once more (as a change on air asks),
        // answered only once the next hall is entered.
        const int totals = m_server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size();
        m_server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), 4000);
        emit m_mgr->sigClearTyrantData(1);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), totals + 1));

        if (byRoomList) {
            auto locked = onNextModal([](QWidget* w) { typePassword(w, QStringLiteral("1234")); });
            m_panel->sltEnterRoomByPanel(entryTo(QString(), QStringLiteral("30002")));
            QTRY_VERIFY(locked->handled);
        } else {
            m_panel->sltCloseLiveRoom(false);
            QTRY_VERIFY_WITH_TIMEOUT(m_mgr->m_roomId.isEmpty(), 10000);
            m_mgr->m_roomPassword = QStringLiteral("1234");
            m_panel->sltHosterJoinRoomPure(unionRequest(QStringLiteral("30002"), QStringLiteral("U100")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("30002"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_mgr->m_panelEntering, 10000);
        // The hall's answers are in, the left hall's late one too, once one
        // asked after them has come.
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList")));
        QVERIFY(peltra::test::settle(RLiveMgr::getLiveUserInfo(kMe, QStringLiteral("30001")), 15000).fulfilled);
        QVERIFY(m_mgr->m_liveAnchorId.isEmpty());
        QVERIFY2(logo->currentUrl().isEmpty(), qPrintable(logo->currentUrl()));
        QCOMPARE(progress->format(), QStringLiteral("0/0"));
        QCOMPARE(total->text(), QStringLiteral("豪客榜:0"));
        // (The late answer did reach the window.)
        QCOMPARE(
            m_log.lines().filter(QStringLiteral("sltClearTyrantData RLivePanel::showTodayContribution ignored")).size(),
            1);
        m_server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), 0);
    }

    // A failed entry lowers the flag too, a refused room says why, and the
    // header, cleared as the entry began, is the host's own again.
    void failedEntryLowersFlag()
    {
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserOptList(kMe, true)).fulfilled);
        m_server.onReply(QStringLiteral("RoomCmd.enter"),
            LocalServerFixture::reply(1201, RProtoMsgPtr(), QStringLiteral("房间不存在")));
        m_mgr->m_panelEntering = true;
        auto box = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Ok); });
        m_panel->sltEnterRoom(entryTo("10002", "LP10002"));
        QTRY_VERIFY(box->handled);
        QCOMPARE(box->boxText, QStringLiteral("房间不存在"));
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QCOMPARE(m_log.lines().filter(QStringLiteral("连麦进入房间失败")).size(), 1);
        QTRY_COMPARE(m_panel->ui.label_liveRoomName->text(), QStringLiteral("夏天的风的直播间"));
        QTRY_VERIFY2(m_panel->ui.label_liveMasterLogo->currentUrl().contains(QStringLiteral("head/10001")),
            qPrintable(m_panel->ui.label_liveMasterLogo->currentUrl()));
    }

    // ---- union lives and host joins ----

    void pureRequestsCompleteUnion_data()
    {
        QTest::addColumn<stOpenUnionLive>("request");
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("roomBase"); // "world", "refused" or "" (not asked)
        QTest::addColumn<QString>("enteredUnion");
        QTest::addColumn<bool>("channelAsked");

        QTest::newRow("union id known: no room base")
            << unionRequest(QStringLiteral("30001"), QStringLiteral("U100")) << true << ""
            << "U100" << false;
        QTest::newRow("channel room base names its union") << unionRequest(QStringLiteral("30001")) << true << "world"
                                                           << "U100" << false;
        QTest::newRow("personal room has no union") << unionRequest(QStringLiteral("LP10002")) << true << "world"
                                                    << "" << false;
        QTest::newRow("refused room base goes on without union")
            << unionRequest(QStringLiteral("30001")) << true << "refused"
            << "" << false;
        QTest::newRow("union live asks the channel")
            << unionRequest(QStringLiteral("30001"), QStringLiteral("U100")) << false << ""
            << "U100" << true;
        QTest::newRow("chooser request knows everything")
            << unionRequest(QStringLiteral("30001"), QStringLiteral("U100"), 0, 5) << false << ""
            << "U100" << false;
    }

    void pureRequestsCompleteUnion()
    {
        QFETCH(stOpenUnionLive, request);
        QFETCH(bool, host);
        QFETCH(QString, roomBase);
        QFETCH(QString, enteredUnion);
        QFETCH(bool, channelAsked);
        // The entry is refused quietly: only what was sent is looked at.
        m_server.onReply(QStringLiteral("RoomCmd.enter"), LocalServerFixture::reply(2000));
        if (roomBase == QLatin1String("refused")) {
            m_server.onReply(QStringLiteral("RoomCmd.getRoomBase"), LocalServerFixture::reply(5));
        }
        m_mgr->m_unionId = QStringLiteral("before");
        if (host) {
            m_panel->sltHosterJoinRoomPure(request);
        } else {
            m_panel->sltOpenUnionLivePure(request);
        }
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        QCOMPARE(textField(m_server.lastRequest(QStringLiteral("RoomCmd.enter")), "roomId"), request.roomId);
        QCOMPARE(m_mgr->m_unionId, enteredUnion);
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getRoomBase")).size(), roomBase.isEmpty() ? 0 : 1);
        QCOMPARE(m_server.requests(QStringLiteral("UnionCmd.getUnionInfo")).size(), channelAsked ? 1 : 0);
        if (roomBase == QLatin1String("refused")) {
            QCOMPARE(
                m_log.lines().filter(QStringLiteral("sltHosterJoinRoomPure getRoomBase fail \"30001\"")).size(), 1);
        }
        QVERIFY(peltra::test::takeBoxTexts().isEmpty()); // code 2000 is silent
    }

    // A union live completed from the channel: a barred channel is not
    // locked; a locked one asks for the password, and cancelling sends nothing.
    void unionLivePassword_data()
    {
        QTest::addColumn<int>("accessKind");
        QTest::addColumn<bool>("asked");
        QTest::newRow("visitors barred counts as not locked") << 2 << false;
        QTest::newRow("free") << 1 << false;
        QTest::newRow("locked, cancelled") << 3 << true;
    }

    void unionLivePassword()
    {
        QFETCH(int, accessKind);
        QFETCH(bool, asked);
        scriptChannel(accessKind);
        m_server.onReply(QStringLiteral("RoomCmd.enter"), LocalServerFixture::reply(2000));
        std::shared_ptr<ModalHandler> dialog;
        if (asked) {
            dialog = onNextModal(cancelDialog);
        }
        m_panel->sltOpenUnionLivePure(unionRequest(QStringLiteral("30009"), QStringLiteral("U9")));
        if (asked) {
            QTRY_VERIFY(dialog->handled);
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(QStringLiteral("RoomCmd.enter")).isEmpty());
        } else {
            QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        }
    }

    // Requests from elsewhere park themselves and close the current live.
    void extRequestsPark_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("currentRoom");
        QTest::addColumn<QString>("box"); // empty: accepted
        QTest::newRow("union live") << false << "30001"
                                    << "LP10001"
                                    << "";
        QTest::newRow("host join") << true << "30002"
                                   << "LP10001"
                                   << "";
        QTest::newRow("voice room") << false << "A5"
                                    << ""
                                    << "语音房领域未开拓，敬请期待~";
        QTest::newRow("same room") << true << "30001"
                                   << "30001"
                                   << "您已在房间中~";
        QTest::newRow("no room") << true << ""
                                 << ""
                                 << "";
    }

    void extRequestsPark()
    {
        QFETCH(bool, host);
        QFETCH(QString, roomId);
        QFETCH(QString, currentRoom);
        QFETCH(QString, box);
        m_mgr->m_roomId = currentRoom;
        // The window's close slot replays the parked request at once (no live
        // runs); only the replayed signal is looked at, not what it starts.
        detachReplayedSlots();
        QSignalSpy close(m_mgr, &RLiveMgr::sigCloseLiveRoom);
        QSignalSpy unionLive(m_mgr, &RLiveMgr::sigOpenUnionLivePure);
        QSignalSpy hostJoin(m_mgr, &RLiveMgr::sigHosterJoinRoomPure);
        const stOpenUnionLive request = unionRequest(roomId);
        if (host) {
            m_panel->sltHosterJoinRoomExt(request);
        } else {
            m_panel->sltOpenUnionLiveExt(request);
        }
        const bool accepted = box.isEmpty() && !roomId.isEmpty();
        if (accepted) {
            QTRY_COMPARE(close.size(), 1);
            QCOMPARE(m_pendingAtClose.unionLiveRoomId, host ? QString() : roomId);
            QCOMPARE(m_pendingAtClose.hostJoinRoomId, host ? roomId : QString());
            QVERIFY(m_pendingAtClose.roomId.isEmpty());
            QSignalSpy& replayed = host ? hostJoin : unionLive;
            QCOMPARE(replayed.size(), 1);
            QCOMPARE(replayed.at(0).at(0).value<stOpenUnionLive>().roomId, roomId);
            QCOMPARE(unionLive.size() + hostJoin.size(), 1);
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(close.size(), 0);
            QCOMPARE(unionLive.size() + hostJoin.size(), 0);
            QCOMPARE(peltra::test::takeBoxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
        }
        attachReplayedSlots();
        m_mgr->m_roomId.clear();
    }

    // ---- closing the live ----

    void closeByLiveState_data()
    {
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("box");
        QTest::newRow("queued, asked by the user") << 3 << false << ""
                                                   << "请先退出排麦或下播";
        QTest::newRow("queued, forced") << 3 << true << "退出公会直播间——重连后强制退出上麦的公会直播间"
                                        << "";
    }

    void closeByLiveState()
    {
        QFETCH(int, liveStatus);
        QFETCH(bool, force);
        QFETCH(QString, logged);
        QFETCH(QString, box);
        m_mgr->m_liveStatus = liveStatus;
        m_mgr->m_pendingEntry.pending = true;
        std::shared_ptr<ModalHandler> modal;
        if (!box.isEmpty()) {
            modal = onNextModal([](QWidget* w) { pressBoxButton(w, QDialogButtonBox::Ok); });
        }
        detachReplayedSlots();
        m_panel->sltCloseLiveRoom(force);
        if (modal) {
            QTRY_VERIFY(modal->handled);
            QCOMPARE(modal->boxText, box);
            QVERIFY(m_mgr->m_pendingEntry.pending); // nothing closed, nothing replayed
        } else {
            QCOMPARE(m_log.lines().filter(logged).size(), 1);
            QTRY_VERIFY(!m_mgr->m_pendingEntry.pending); // replayed after the leave
        }
        attachReplayedSlots();
    }

    void pkInviteWithdrawal_data()
    {
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QString>("invitee");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("logged");
        QTest::newRow("answered") << false << "10004" << 1 << "cancelRandomInviteFight success \"10004\"";
        QTest::newRow("refused") << false << "10004" << 3041
                                 << "cancelRandomInviteFight fail1 \"邀请已过期\" 3041 \"10004\"";
        QTest::newRow("in a joined room") << true << "10004" << 1 << "";
        QTest::newRow("nobody invited") << false << "" << 1 << "";
    }

    void pkInviteWithdrawal()
    {
        QFETCH(bool, inRoom);
        QFETCH(QString, invitee);
        QFETCH(int, state);
        QFETCH(QString, logged);
        m_server.onReply(QStringLiteral("LiveRoomCmd.cancelInvite"),
            LocalServerFixture::reply(state, LocalServerFixture::message(QStringLiteral("LiveRoomCmd.cancelInvite")),
                QStringLiteral("邀请已过期")));
        m_mgr->m_isInRoom = inRoom;
        m_panel->withdrawPkInvite(invitee);
        QVERIFY(peltra::test::syncWithServer());
        const QList<RLocalRequest> sent = m_server.requests(QStringLiteral("LiveRoomCmd.cancelInvite"));
        if (logged.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(textField(sent.at(0), "inviteeId"), invitee);
        QTRY_COMPARE(m_log.lines().filter(logged).size(), 1);
    }

private:
    // Starts the own live from the window, as the start button does.
    void openOwnLive()
    {
        m_panel->findChild<QRadioButton*>(QStringLiteral("radioButton_independMode"))->setChecked(true);
        m_panel->findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"))->setText(QStringLiteral("晚间"));
        m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"))->setEnabled(true);
        m_giftListLoads.clear();
        m_panel->sltOpenLive();
    }

    // The room base names union U9 (none for an empty union); the channel
    // check answers the access kind for the signed-in user's job 30.
    void scriptChannel(int accessKind, const QString& unionId = QStringLiteral("U9"))
    {
        QJsonObject base { { "roomName", "测试厅" } };
        if (!unionId.isEmpty()) {
            base.insert(QStringLiteral("unionId"), unionId);
        }
        m_server.onReply(QStringLiteral("RoomCmd.getRoomBase"), replyOf(QStringLiteral("RoomCmd.getRoomBase"), base));
        m_server.onReply(QStringLiteral("UnionCmd.getUnionInfo"),
            replyOf(QStringLiteral("UnionCmd.getUnionInfo"), { { "myJobId", 30 } }));
        QJsonObject row { { "roomId", "LP10002" }, { "open", accessKind != 2 }, { "needPwd", accessKind == 3 } };
        QJsonArray rows { row };
        row.insert(QStringLiteral("roomId"), QStringLiteral("30009"));
        rows.append(row);
        m_server.onReply(QStringLiteral("ChannelCmd.getChannelList"),
            replyOf(QStringLiteral("ChannelCmd.getChannelList"), { { "channels", rows } }));
    }

    void detachReplayedSlots()
    {
        m_replayDetached = true;
        QVERIFY(QObject::disconnect(m_mgr, &RLiveMgr::sigEnterRoom, m_panel, &RLivePanel::sltEnterRoom));
        QObject::disconnect(m_mgr, &RLiveMgr::sigOpenUnionLivePure, m_panel, &RLivePanel::sltOpenUnionLivePure);
        QObject::disconnect(m_mgr, &RLiveMgr::sigHosterJoinRoomPure, m_panel, &RLivePanel::sltHosterJoinRoomPure);
    }

    void attachReplayedSlots()
    {
        m_replayDetached = false;
        QObject::connect(m_mgr, &RLiveMgr::sigEnterRoom, m_panel, &RLivePanel::sltEnterRoom);
        QObject::connect(m_mgr, &RLiveMgr::sigOpenUnionLivePure, m_panel, &RLivePanel::sltOpenUnionLivePure);
        QObject::connect(m_mgr, &RLiveMgr::sigHosterJoinRoomPure, m_panel, &RLivePanel::sltHosterJoinRoomPure);
    }

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_mgr = nullptr;
    QStringList m_giftListLoads; // the room current at each load of the gift-list page
    RLivePanel* m_panel = nullptr;
    stPendingEntry m_pendingAtClose;
    bool m_enteringAtClose = false;
    bool m_replayDetached = false; // put back by cleanup() when a test stopped early
};

PELTRA_TEST_MAIN(TestLivePanelEntry)
#include "tst_livepanel_entry.moc"
