// The anchor's day, walked through the client's real windows against the
// embedded local server, with the live scenarios played at a faster pace:
// sign in through the login window, the home window, the open-live settings,
// on air with the simulated camera, a viewer's chat line and one of our own, a
// gift sent from the web gift panel with its animation, a horn shout coming
// back to the room, a PK to its result,
// the room's vote, a theme vote the anchor posts from the room settings and
// follows to its result, a top-up from the room's bar paid by QR code, a red
// packet, the end of the live with its summary, the warrior cloak and a fans
// club application from the home window, a live in the guild channel's locked
// room with the channel's rooms in the room list, a second live, signing out
// and in again, then a visit to another anchor's room from a subscription
// notice and back, and a seat in a channel's hall where another anchor is on
// air.
//
// The day is a set of scenarios, one test function each, that each start
// from the anchor signed in on a world of its own (a fresh local-server world
// and a sign-in through the login window): a fault fails its scenario, which
// it names, and the other scenarios still run. A scenario runs its steps in
// order, each ending with the checks a user would make: the windows and
// controls of the step are shown and not covered by another window of the
// client, no text shows an unfilled placeholder, and the log holds no
// warning, unknown command or failed download of ours. A subsystem that
// joins the anchor's road adds its step to a scenario here.
#include "DayHelpers.h"

#include "activity/HeartBeatSignals.h"
#include "activity/RocketBoxWidget.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rAnnualEvent.h"
#include "activity/rBonusBox.h"
#include "activity/rBonusCheckWidget.h"
#include "activity/rBonusCheckWidgetTigger.h"
#include "activity/rBonusResult.h"
#include "activity/rCloakButton.h"
#include "activity/rDragonOver.h"
#include "activity/rLoveBox.h"
#include "activity/rRedEnveLopeBox.h"
#include "activity/rRedEnvelopeExplain.h"
#include "activity/rSendBonusWidget.h"
#include "activity/rStarLevelUpWidget.h"
#include "activity/rWeddingStyleWidget.h"

#include "app/login/RLoginOutMgr.h"
#include "app/login/RLoginWidget.h"
#include "app/startup/RLauncher.h"
#include "app/startup/RStartupHooks.h"
#include "im/chat/CustomEmotionWindow.h"
#include "im/chat/rFriendChatManager.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/friends/IMToolBox.h"
#include "im/friends/rIMToolBoxChild.h"
#include "im/items/rChatImageLabel.h"
#include "im/items/rChatRoomShare.h"
#include "im/items/rChatTextBrowser.h"
#include "im/msgcenter/RMessageItem.h"
#include "im/msgcenter/RMessageWarnWidget.h"
#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImageItem.h"
#include "imvex/RTextItem.h"
#include "imvex/RVoiceItem.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/media/VideoRender.h"
#include "live/media/rVideoParamSet.h"
#include "live/panel/RLivePanel.h"
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalImRelay.h"
#include "localserver/RLocalServer.h"
#include "membership/NoblePayment.h"
#include "membership/RGuardPrompt.h"
#include "membership/RGuardsSuggest.h"
#include "membership/rCreateFans.h"
#include "membership/rNobleMainWidget.h"
#include "membership/rPayment.h"
#include "membership/rPaymentSuccess.h"
#include "membership/rQRCode.h"
#include "os/ForegroundWindow.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/RNobilityList.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/RTyrantList.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/audience/rInterestCardWidget.h"
#include "room/audience/rMedalWallWidget.h"
#include "room/audience/rOnlineListLiveDelegate.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/audience/rrTextEdit.h"
#include "room/chat/RChatList.h"
#include "room/chat/RSoundMsg.h"
#include "room/chat/RWelcomeWordWidget.h"
#include "room/connectmic/RUnionLivePanel.h"
#include "room/effects/BabyWidgetPalyer.h"
#include "room/effects/HornRandom.h"
#include "room/effects/RCherryCertificateEffect.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/effects/RHornChat.h"
#include "room/effects/rBarrageHeadIcon.h"
#include "room/effects/rEnterCarCustom.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rChatGiftPanel.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftItem.h"
#include "room/gift/rGiftManager.h"
#include "room/pk/RCameraLoadingWidget.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkScheduleWidget.h"
#include "room/prank/rNewPrank.h"
#include "room/prank/rNewPrankItem.h"
#include "room/prank/rNewPrankModel.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RFrameItem.h"
#include "room/settings/RMarkItem.h"
#include "room/settings/RMarkWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/RRoomPassword.h"
#include "room/settings/RRoomSearchComboBox.h"
#include "room/settings/RRoomSearchResult.h"
#include "room/settings/RSetLiveMicWidget.h"
#include "room/settings/RSetLiveRoomSpeakSpend.h"
#include "room/settings/rBanMask.h"
#include "room/settings/rNewUserList.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteRecord.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/rVoteResultItem.h"
#include "room/vote/rVoteThemeWidget.h"
#include "room/vote/rVotedUserList.h"
#include "room/vote/rVoting.h"
#include "room/vote/rVotingItem.h"
#include "room/vote/voteMenu.h"
#include "rtc/SimulatedRtcEngine.h"
#include "rutility/RLog.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/FastScenario.h"
#include "support/Isolates.h"
#include "support/ModalAnswer.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "web/RCefGiftPanel.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/WebConnect.h"
#include "web/rActivityWeb.h"
#include "web/rBrowser.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rTitleBrowser.h"
#include "web/rWebLobby.h"
#include "widgets/CaptureScreen.h"
#include "widgets/QMyButton.h"
#include "widgets/RListView.h"
#include "widgets/RLiveNotifyBar.h"
#include "widgets/RMonLayer.h"
#include "widgets/WidgetResources.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rToastWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace peltra::test::day;
using peltra::test::scaledMs;

namespace {

// The scenarios run this many times as fast as written: two minutes of a
// room's events take half a minute.
constexpr double kScenarioPace = 4.0;
// The live's own events come this many times sooner again: a room spreads
// them over half an hour, the day's live takes them in its first minute, and
// the steps that look at an event bring it about themselves.
constexpr double kLiveEventsPace = 16.0;

const QString kAccount = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("123456");
const QString kAnchorId = QStringLiteral("10001");
// The anchor's live room, and its chat group.
const QString kRoomId = QStringLiteral("LP10001");
const QString kAnchorNickName = QStringLiteral("夏天的风");
// The server's answers that show the world contradicting its own broadcasts.
constexpr int kStateNoFight = 3040; // "当前没有PK"
constexpr int kStateNoVote = 3246; // "投票不存在"
// How long the day waits, by what it waits for; each is multiplied by the
// build's time factor (scaledMs). A wait fails after its time, so the short
// ones are short: the long ones are what a shared two-core machine under a
// build has needed.
// A widget the client changes at once on the anchor's input or on a local
// event (Qt's own default).
constexpr int kShownMs = 5000;
// A check that something did or did not follow at once.
constexpr int kGlanceMs = 3000;
// A key, a click or a window that goes through the window system, a page's
// script, a widget that settles.
constexpr int kSettledMs = 10000;
// A server's reply and what the client does with it (a window it opens, a
// list it fills), or a renderer of the web engine that starts or ends.
constexpr int kReplyMs = 20000;
// Going on air or into a room (the camera, the media channel, the room's chat
// group and pages), or an event the world's scenario brings during a live.
constexpr int kRoomMs = 30000;
// The sign-in: the web engine starts meanwhile.
constexpr int kSignInMs = 60000;
// What a scenario of the world brings in its own time (a fight's scores, a
// vote's result, another room's viewers talking), a payment's confirmation,
// a media channel emptied.
constexpr int kScenarioMs = 60000;
// A fight or the room's effects played to their end.
constexpr int kPlayedOutMs = 120000;
// A web page's load, which is the web engine's own work: on two cores shared
// with a build it has taken most of a minute, and more than that is still the
// client being slow, not the client being wrong.
constexpr int kPageLoadMs = 120000;

const QString kViewerLine = QStringLiteral("主播晚上好，今天唱什么？");
// A vote of the room still running when the first live ends, and its options.
const QString kFirstLiveVote = QStringLiteral("V9002");
const QStringList kFirstLiveVoteOptions { QStringLiteral("散场曲甲"), QStringLiteral("散场曲乙") };

// Log lines that come from the test's own surroundings, not from the client:
// the headless platform answers window calls it cannot carry out.
bool fromTheSurroundings(const LevelLog::Line& line)
{
    static const QStringList platform { QStringLiteral("This plugin does not support"), QStringLiteral("QOffscreen"),
        QStringLiteral("propagateSizeHints") };
    for (const QString& text : platform) {
        if (line.text.contains(text)) {
            return true;
        }
    }
    // The test's own look at which window is under a point walks the X
    // server's window tree; a window that goes meanwhile fails the walk.
    if (line.text.contains(QLatin1String("XCB error: 3 (BadWindow)"))
        && line.text.contains(QLatin1String("(TranslateCoords)"))) {
        return true;
    }
    // The web engine's own console lines of pages are its, not ours, unless
    // they are page errors.
    return line.category == QLatin1String("js") && line.type != QtCriticalMsg && line.type != QtFatalMsg;
}

template <typename T> T* named(QWidget* in, const char* name)
{
    return in ? in->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The shown top-level window of that class, or null.
template <typename T> T* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// One of the world's files, as the server reads it.
QJsonObject worldFile(RLocalServer* server, const QString& name)
{
    return QJsonDocument::fromJson(server->world().readFile(name)).object();
}

// How many the world lists in a room's audience.
int listedAudience(RLocalServer* server, const QString& roomId)
{
    return worldFile(server, QStringLiteral("service.json"))
        .value(QStringLiteral("roomMembers"))
        .toObject()
        .value(roomId)
        .toArray()
        .size();
}

} // namespace

class TestAnchorDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each scenario starts from the anchor signed in on a world of its own:
    // a fresh local-server world and a sign-in through the login window.
    void init();
    void cleanup();
    // The scenarios of the day. Each runs its steps in order and stops at the
    // first one that fails; the next scenario starts afresh.
    void liveWithItsPopups();
    void endOfTheLiveAndTheSecondLive();
    void homeWindowsWindows();
    void privateChat();
    void otherRoomsAndChannelHalls();
    void rechargeAndMemberships();
    void signOutAndIn();
    void cleanupTestCase();

private:
    // The steps of the scenarios.
    void homeWindow();
    void openLiveSettings();
    void onAir();
    void problemReport();
    void chat();
    void roomSettingsCells();
    void roomListAndSearch();
    void maskBanFromTheScenario();
    void audienceListsAndCards();
    void minimisedAndBack();
    void giftFromTheWebPanel();
    void pkToItsResult();
    void roomVote();
    void anchorsOwnVote();
    void rechargeOnAir();
    void nobleFromTheChatOnAir();
    void guardFromTheGuardCardOnAir();
    void redPacketOnAir();
    void roomEffectsOnAir();
    void activityPopupsOnAir();
    void prankMenuOnAir();
    void privateChatFromAUserCard();
    void endOfTheLive();
    void cloakFromTheHomeWindow();
    void privateChatFromTheHomeWindow();
    void newFriendFromTheMessages();
    void fansClubFromTheHomeWindow();
    void healthScoreFromTheHomeWindow();
    void lockedRoomAndChannelRooms();
    void secondLive();
    void signOutAndInAgain();
    void anotherAnchorsRoomFromASubscription();
    void channelHallWithItsVideo();
    // The anchor closes the live window that shows an ended live's summary.
    void closeTheLiveWindow();
    // The next live plays the live's scenarios without their rains.
    void liveWithoutRains();

    // The fixture. Signs in through the login window (the one the client
    // started with, later a new one) as the anchor.
    void signIn();
    // Leaves what the scenario before left (a live, a room, windows), signs
    // out and gives the server a fresh world; what went wrong, or nothing.
    QString freshWorld();
    // Runs one step: the step's own checks, then the checks that end every
    // step. False when the step failed: the scenario stops there.
    bool runStep(const char* name, void (TestAnchorDay::*step)());
    const char* m_step = "";
    bool m_signedIn = false;

private:
    // The checks that end every step.
    void checkWhatTheUserSees(const QList<QWidget*>& shown);
    // With PELTRA_DAY_SHOTS naming a folder, every shown window of the client
    // is saved there as the user sees it at this point of the day, for a
    // person to look at.
    void saveShots();
    RLivePanel* livePanel() const { return qobject_cast<RLivePanel*>(RLiveMgr::getInstance()->m_livePanel); }
    QWidget* home() const { return RLiveMgr::getInstance()->m_mainPanel; }
    // Goes on air from the open-live settings.
    void goOnAir();
    // Collects the room's vote broadcasts the client hears from now on.
    QMetaObject::Connection hearRoomVotes(QList<QJsonObject>& heard);
    // From the summary of an ended live, the anchor turns back to the live
    // window and restarts: the open-live settings show, and are given back.
    void restartFromTheSummary(QWidget*& options);
    // Closes what the room's events opened over the live window (results,
    // activity pages, cards, the room's gift list), as the anchor does before
    // looking at the room; the windows of the widgets to keep stay.
    void dismissRoomPopups(const QList<QWidget*>& keep = {});
    // A rain falling: its page lies over the room until it ends.
    static void waitOutFallingRain();
    // Ends the live with its leave button; the summary shows.
    void endLive();
    // From the home window's messages page, opens "订阅消息" and finds where
    // the "进入直播间" link of 星河主播's notice is drawn.
    struct SubscriptionLink
    {
        RMessageWarnWidget* window = nullptr;
        QTextBrowser* browser = nullptr;
        QPoint at;
    };
    void findSubscriptionLink(SubscriptionLink& found);
    // On air, a subscription's room link is refused and the live goes on.
    void subscriptionRefusedOnAir();
    // The public chat page shows the text.
    bool chatPageShows(const QString& text) const;
    bool chatPageIsUp() const;
    // A viewer says the line in the room's chat once the anchor's client has
    // joined the room's chat group (on a loaded machine the live scenario's
    // own line may come before it has).
    void viewerSays(const QString& line);
    // The viewer sends the line to the room's chat group once the client is
    // in it; false when the client never joined.
    bool viewerSends(const QString& line);
    QString chatPageText() const;
    // The text of the room's gift and notice chat page.
    QString giftChatText() const;
    // Plays now the step of the world's scenario that sends this broadcast
    // (the first, or a later one).
    bool playScenarioStep(const QString& scenario, const QString& broadcast, int occurrence = 0);
    // What the public chat page shows, for a failed check.
    QByteArray chatPageReport() const;
    // The browser views for a page that did not come: every page window with
    // its address, the given view's link, and the views' link log of the day.
    QByteArray browserViewsReport(QWidget* view) const;
    // Whether the server answered a command with this state since the mark.
    bool answeredSince(int mark, int state) const;
    // Every shown window of the client that is not one of these.
    QStringList otherShownWindows(const QList<QWidget*>& expected) const;
    // What an ended live still shows in the live window beside its summary:
    // the room's banners, boxes and badges, the fight's bar, the preview's
    // note.
    QStringList leftoversOfTheLive() const;
    // The boxes waiting for the host that a window of the client lies over.
    QStringList boxesUnderOtherWindows() const;
    // The state of the server's last answer to the command since the mark, -1 without one.
    int lastStateSince(int mark, const QString& command) const;
    // The shown message box whose text holds this.
    static QWidget* shownBoxWith(const QString& text);
    // The shown "知道了" button of a message box, null without one.
    static QAbstractButton* okButtonOf(QWidget* box);
    // Opens the room settings from the live window (null when they did not show).
    RRoomOptionPanel* openRoomOptions();
    void chooseFromNextMenu(const QString& text);
    // The checks of a step that works in the live room while the room's
    // events keep opening pages over it: the anchor first closes what the
    // room opened, except the windows of the widgets to look at.
    void checkInTheRoom(const QList<QWidget*>& shown);
    // Back from a room, the home window has the keys: the anchor types there
    // without a click first.
    void checkTheKeysAreHome();
    rFriendChatWidget* chatFromTheFriendsList(const QString& peer);

    BrowserViews m_offscreenViews;
    BrowserViews m_nativeViews;
    WindowOrder m_order;
    RLocalServer* m_server = nullptr;
    int m_shot = 0;
    QPoint m_livePlace; // where the live window stood in the first live
    int m_logMark = 0;
    int m_stepMark = 0; // the log's length when the running step began
    QStringList m_unknownCommands;
    // Every command's answer state, in order.
    QList<QPair<QString, int>> m_replies;
    QStringList m_failedDownloads;
    QStringList m_httpRequests;
    QStringList m_pagesRequested; // every path asked of the web server, for a failed page check
    QTemporaryFile m_liveEvents; // the live's scenarios, as one faster file
    QTemporaryFile m_secondLiveEvents; // the same without the rains
};

// A check of the room's chat page: the page's report is made only when the
// check fails.
#define VERIFY_CHAT_PAGE(condition)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            QFAIL(chatPageReport().constData());                                                                       \
        }                                                                                                              \
    } while (false)

void TestAnchorDay::initTestCase()
{
    // The client starts as its main function starts it, beside its skin
    // folder.
    QVERIFY(QFile::link(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
    peltra::initWidgetResources();
    RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("server")), QStringLiteral("local"));
    initRLog(true, false);
    LevelLog::instance().start();
    // The browser views' pages run here; no program is started for them.
    RCefProcessManager::setProgramName(peltra::test::pageProgramStandIn());
    QVERIFY(m_offscreenViews.listen(RCefProcessManager::getInstance()->offscreenViewProcess()->serverName(), 1));
    QVERIFY(m_nativeViews.listen(RCefProcessManager::getInstance()->nativeViewProcess()->serverName(), 0));
    // The gift panel's check that the user turned away runs often, so a
    // wrong close would show within the step.
    RCefGiftPanel::s_activeCheckDelayMs = 300;
    RCefGiftPanel::s_activeCheckMs = 100;
    // Headless, the client is the only program on the screen: when none of
    // its windows is active (the offscreen platform activates every window it
    // shows and leaves none active when that one hides), no other program is
    // in front of it either. On a desktop the X server tells.
    if (!onXDesktop()) {
        peltra::os::setForegroundWindowProvider([] {
            peltra::os::ForegroundWindow own;
            own.exists = true;
            own.pid = QCoreApplication::applicationPid();
            return own;
        });
    }

    // A shared, loaded machine may hold the window thread for seconds while
    // the web engine starts: no request of the day may time out on that.
    RNetTimings::requestTimeoutMs = 60000;
    // The day starts from the world as first given, whatever an earlier run kept.
    QVERIFY(initRNetWork(true));
    m_server = RLocalServer::embedded();
    QVERIFY(m_server->isRunning());
    // The day checks what the client sent: the server records it again.
    RLocalServer::Limits limits = m_server->limits();
    limits.maxRecordedRequests = RLocalServer::Limits().maxRecordedRequests;
    m_server->setLimits(limits);
    m_server->setScenarioPace(kScenarioPace);
    // On the desktop a rain's page lies over the whole room while its rain
    // falls, and takes the clicks of whatever step it comes in: there the
    // live plays no rains (the headless day keeps them; their pages are
    // walked in the rain tests), nor the results of those rains, whose
    // popups take the keyboard as the rain's page did.
    const QSet<QString> rains { QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast"),
        QStringLiteral("ActivityRainResult.RainStartBroadcast"),
        QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
        QStringLiteral("ActivityRainResult.RainAwardBroadcast") };
    const QString liveScenario = m_server->liveScenario();
    QVERIFY(peltra::test::writeFastLiveScenario(
        liveScenario, kLiveEventsPace, m_liveEvents, onXDesktop() ? rains : QSet<QString> {}));
    // The second live plays no rains anywhere: the first live's steps have
    // had theirs, and the second live's steps click in the home window, which
    // a rain's page coming in meanwhile would block.
    QVERIFY(peltra::test::writeFastLiveScenario(liveScenario, kLiveEventsPace, m_secondLiveEvents, rains));
    m_server->setLiveScenario(m_liveEvents.fileName());
    connect(m_server, &RLocalServer::sigReplied, this,
        [this](const RLocalRequest& request, const RRServerResponse& response) {
            m_replies.append({ request.command, response.state });
            if (response.state == RLocalServer::kStateUnknownCommand) {
                m_unknownCommands << request.command;
            }
        });
    connect(&m_server->http(), &RLocalHttpServer::sigRequest, this, [this](const RLocalHttpRequest& request) {
        m_httpRequests << request.method + QLatin1Char(' ') + request.path;
        m_pagesRequested << request.path;
    });
    // Whatever the client or a page asked for that the server could not give.
    connect(
        &m_server->http(), &RLocalHttpServer::sigAnswered, this, [this](const RLocalHttpRequest& request, int status) {
            if (status >= 400) {
                m_failedDownloads << QStringLiteral("%1 %2 %3").arg(request.method, request.path).arg(status);
            }
        });
    RSingleton<RProtoKeyMgr>::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));
    RLiveMgr::getInstance();
    rGlobalWidgetManager::getInstance();
    RStartupHooks::install();
    RLauncher::getInstance()->sltStart();
}

void TestAnchorDay::init()
{
    m_step = "";
    if (m_signedIn) {
        const QString left = freshWorld();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
    QVERIFY(runStep("signIn", &TestAnchorDay::signIn));
    m_signedIn = true;
}

void TestAnchorDay::cleanup()
{
    // The next scenario signs in again on a world of its own, whatever this
    // one left (freshWorld, at its start).
    m_step = "";
}

bool TestAnchorDay::runStep(const char* name, void (TestAnchorDay::*step)())
{
    m_step = name;
    m_stepMark = LevelLog::instance().mark();
    std::fprintf(stderr, "--- %s: %s ---\n", QTest::currentTestFunction(), name);
    (this->*step)();
    // What the desktop's clicks found wrong belongs to the step that made
    // them, whether or not it came to its checks.
    const QStringList faults = desktopFaults();
    desktopFaults().clear();
    if (!faults.isEmpty()) {
        QTest::qFail(qPrintable(faults.join(QLatin1Char('\n'))), __FILE__, __LINE__);
    }
    // After a step on air no window the host did not open lies over a box
    // that waits for the host (a box the step left, or one the room brought).
    if (RLiveMgr::getInstance()->m_bLiving && !QTest::currentTestFailed()) {
        const QStringList covered = boxesUnderOtherWindows();
        if (!covered.isEmpty()) {
            QTest::qFail(qPrintable(covered.join(QLatin1Char('\n'))), __FILE__, __LINE__);
        }
    }
    if (!QTest::currentTestFailed()) {
        return true;
    }
    // A failed step names itself and shows what the client logged meanwhile
    // (the log file goes with the test's working folder), and the screen as
    // the step left it, beside the shots of its checks.
    saveShots();
    const QList<LevelLog::Line> lines = LevelLog::instance().linesSince(m_stepMark);
    std::fprintf(stderr, "--- %s failed in its step %s; the client's log during the step (last %d of %d lines) ---\n",
        QTest::currentTestFunction(), name, int(qMin(lines.size(), 150)), int(lines.size()));
    for (int i = qMax(0, lines.size() - 150); i < lines.size(); ++i) {
        std::fprintf(stderr, "%s\n", qPrintable(lines.at(i).text));
    }
    return false;
}

// Runs a step of the scenario, which ends when the step failed.
#define DAY_STEP(step)                                                                                                 \
    do {                                                                                                               \
        if (!runStep(#step, &TestAnchorDay::step)) {                                                                   \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

QString TestAnchorDay::freshWorld()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    // What the scenario before left open goes, and its live ends (a fight
    // hides the leave button until its end; the button still ends the live).
    if (panel) {
        dismissRoomPopups();
        if (mgr->m_bLiving) {
            auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
            if (!leave || !peltra::test::dayWait([leave] { return leave->isEnabled(); }, kPlayedOutMs)) {
                return QStringLiteral("the live of the scenario before cannot be left");
            }
            leave->click();
            if (!peltra::test::dayWait([mgr] { return !mgr->m_bLiving; }, kReplyMs)) {
                return QStringLiteral("the live of the scenario before did not end");
            }
        }
        dismissRoomPopups();
        // The live window (a summary, another anchor's room, a hall) is put away.
        if (panel->isVisible()) {
            QWidget* title = named<QWidget>(panel, "widget_title");
            if (auto* close = named<QPushButton>(title, "pushButton_close")) {
                close->click();
            }
            if (!peltra::test::dayWait([panel] { return !panel->isVisible(); }, kReplyMs)) {
                return QStringLiteral("the live window of the scenario before did not close");
            }
        }
    }
    // Whatever else the scenario before left on the screen (a failed one
    // stops where its fault was: a box, a chat, a page) is closed as the
    // anchor would close it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != home() && window != panel && !window->inherits("QSystemTrayIconSys")
            && !(panel && window == panel->findChild<RChatList*>()->getSendTextEdit())) {
            window->close();
        }
    }
    // The open-live settings keep the anchor's last choice while the client
    // runs; a client just started goes live in the own room.
    if (auto* ownMode = panel ? named<QRadioButton>(panel, "radioButton_independMode") : nullptr) {
        ownMode->setChecked(true);
    }
    // The home window shows its friends page, where it starts.
    if (home()) {
        auto* friends = named<QRadioButton>(home(), "radioButton_fri");
        if (friends && !friends->isChecked()) {
            friends->click();
        }
    }
    // Signed out, the client's connection is turned to a new server on a
    // fresh world: the accounts' kept state is forgotten with the old one.
    bool signedOut = false;
    bool refused = false;
    RLoginOutMgr::getInstance()->logout().then([&] { signedOut = true; }).fail([&] { refused = true; });
    if (!peltra::test::dayWait([&] { return signedOut || refused; }, kReplyMs)) {
        return QStringLiteral("the sign-out did not end");
    }
    // The chat service's connection is lost with the old server (it warns of
    // it): the client has noticed before the new world's log begins.
    const bool imOnline = RImMgr::getInstance()->isLoggedIn();
    const int stopMark = LevelLog::instance().mark();
    m_server->stop();
    const auto imNoticed = [stopMark] {
        for (const LevelLog::Line& line : LevelLog::instance().linesSince(stopMark)) {
            if (line.text.startsWith(QLatin1String("[IM] connection lost; trying again"))) {
                return true;
            }
        }
        return false;
    };
    if (imOnline && !peltra::test::dayWait(imNoticed, kReplyMs)) {
        return QStringLiteral("the chat service's connection outlived its server");
    }
    RLocalAccountState::of(*m_server)->resetFile();
    m_server->setScenarioPace(kScenarioPace);
    if (!m_server->start()) {
        return QStringLiteral("the server did not start on a fresh world");
    }
    RGlobalConfig* config = RGlobalConfig::getInstance();
    m_server->fillConfig(config);
    m_server->playScenario(config->getConfig(QStringLiteral("LocalScenario")));
    m_server->setLiveScenario(m_liveEvents.fileName());
    RWsComm::getInstance()->setServerUrl(config->getConfig(QStringLiteral("WSUrlServer")));
    // The live window's room pages came from the old world's server: the
    // window is set as a room left sets it, which loads them again from the
    // new one (a client's embedded server never moves while it runs).
    if (panel) {
        panel->sltSetPanelStatusInCloseLive(false);
    }
    // What the world before heard and answered is its own; so are the
    // warnings of leaving it (the log keeps them).
    m_replies.clear();
    m_unknownCommands.clear();
    m_failedDownloads.clear();
    m_httpRequests.clear();
    m_pagesRequested.clear();
    m_livePlace = QPoint();
    m_logMark = LevelLog::instance().mark();
    return QString();
}

void TestAnchorDay::signIn()
{
    // The first sign-in is in the login window the client started with;
    // after a sign-out a new login window shows, remembering the account.
    QPointer<RLoginWidget> login = RLauncher::getInstance()->m_loginWidget;
    const bool again = m_signedIn;
    if (again) {
        login = new RLoginWidget(nullptr);
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
    }
    const auto closeLogin = qScopeGuard([login, again] {
        if (again && login) {
            login->close();
        }
    });
    QVERIFY(login);
    QSignalSpy finished(login.data(), &RLoginWidget::sigLoginFinished);
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), scaledMs(kShownMs));
    auto* account = named<QComboBox>(login, "comboBox_userName");
    auto* password = named<QLineEdit>(login, "lineEdit_password");
    auto* button = named<QPushButton>(login, "pushButton_login");
    QVERIFY(account && password && button);
    // Shown the first time, the login window lies under its mask while it
    // asks whether an update is out: the anchor types once the mask is gone.
    auto* mask = login->findChild<RMonLayer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!mask || !mask->isVisible(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ account, password, button });

    if (!again) {
        account->clearEditText();
        userKeys(account->lineEdit(), kAccount);
    } else {
        QVERIFY(account->currentText() == kAccount || account->currentText() == kAnchorId);
    }
    password->clear();
    userKeys(password, kPassword);
    userClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, scaledMs(kSignInMs));
    QCOMPARE(finished.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->isVisible(), scaledMs(kSignInMs));
    QTRY_VERIFY_WITH_TIMEOUT(!login || !login->isVisible() || again, scaledMs(kShownMs));
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), kAnchorId);
    if (again && login) {
        login->close();
    }
    if (!again) {
        // The activity notice the server sends after the client's sign-in
        // comes by itself over the home window, shown without taking the keys
        // (the headless platform gives them to every window shown); the anchor
        // reads it and closes it (a half page: its page closes it).
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(hub->arrivedPage() && hub->arrivedPage()->isVisible(), scaledMs(kReplyMs));
        const QPointer<QWidget> notice = hub->arrivedPage();
        QCOMPARE(peltra::kindOf(notice), peltra::WindowKind::Arrival);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        notice->close();
        QTRY_VERIFY_WITH_TIMEOUT(!notice || !notice->isVisible(), scaledMs(kShownMs));
    }
    checkWhatTheUserSees({ home() });
}

void TestAnchorDay::liveWithItsPopups()
{
    // On air in the own room: the room's tools, its lists and cards, the
    // gifts, the fight, the votes, the red packet and what the room's events
    // bring over the live window.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(problemReport);
    DAY_STEP(chat);
    DAY_STEP(roomSettingsCells);
    DAY_STEP(roomListAndSearch);
    DAY_STEP(maskBanFromTheScenario);
    DAY_STEP(audienceListsAndCards);
    DAY_STEP(minimisedAndBack);
    DAY_STEP(giftFromTheWebPanel);
    DAY_STEP(pkToItsResult);
    DAY_STEP(roomVote);
    DAY_STEP(anchorsOwnVote);
    DAY_STEP(redPacketOnAir);
    DAY_STEP(roomEffectsOnAir);
    DAY_STEP(activityPopupsOnAir);
    DAY_STEP(prankMenuOnAir);
}

void TestAnchorDay::endOfTheLiveAndTheSecondLive()
{
    // The live ends with a vote still running and its summary; the second
    // live from the summary shows nothing of the first.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endOfTheLive);
    DAY_STEP(secondLive);
}

void TestAnchorDay::homeWindowsWindows()
{
    // What the home window opens off air.
    DAY_STEP(homeWindow);
    DAY_STEP(cloakFromTheHomeWindow);
    DAY_STEP(fansClubFromTheHomeWindow);
    DAY_STEP(healthScoreFromTheHomeWindow);
}

void TestAnchorDay::privateChat()
{
    // A private chat started on air from a viewer's card; after the live,
    // one from the home window's friends and one with a new friend.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(privateChatFromAUserCard);
    DAY_STEP(endLive);
    DAY_STEP(privateChatFromTheHomeWindow);
    DAY_STEP(newFriendFromTheMessages);
}

void TestAnchorDay::otherRoomsAndChannelHalls()
{
    // After a live, a live in the channel's locked room; then, with the live
    // window put away, another anchor's room as a viewer and a seat in the
    // channel's hall.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endLive);
    DAY_STEP(lockedRoomAndChannelRooms);
    DAY_STEP(closeTheLiveWindow);
    DAY_STEP(anotherAnchorsRoomFromASubscription);
    DAY_STEP(channelHallWithItsVideo);
}

void TestAnchorDay::rechargeAndMemberships()
{
    // On air: a top-up from the room's bar, a noble title from the chat (at
    // the anchor's mark on its own gift line: the anchor sends a gift first)
    // and a guard from the guard card. The live plays no rains: their pages
    // would come over the payment's windows at their own time (the rains'
    // pages are walked in liveWithItsPopups).
    DAY_STEP(liveWithoutRains);
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(giftFromTheWebPanel);
    DAY_STEP(rechargeOnAir);
    DAY_STEP(nobleFromTheChatOnAir);
    DAY_STEP(guardFromTheGuardCardOnAir);
}

void TestAnchorDay::signOutAndIn()
{
    // After a live the anchor closes the live window, signs out and in again.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endLive);
    DAY_STEP(signOutAndInAgain);
}

void TestAnchorDay::homeWindow()
{
    QVERIFY(home());
    // The home window is filled from the server: the anchor's own profile,
    // the friend sections and the message previews.
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    auto* nickName = named<QLabel>(home(), "label_nickName");
    auto* systemPreview = named<QLabel>(home(), "label_sysMsgContent");
    QVERIFY(start && nickName && systemPreview);
    QTRY_COMPARE_WITH_TIMEOUT(nickName->text(), kAnchorNickName, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->getFriendListModel()->rowCount() > 0, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!systemPreview->text().isEmpty(), scaledMs(kShownMs));
    // The live window waits hidden until the anchor goes live.
    QVERIFY(livePanel());
    QVERIFY(!livePanel()->isVisible());
    // The wallet is known from the start.
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->getDiamondCount() > 0, scaledMs(kShownMs));
    const QString shots = qEnvironmentVariable("PELTRA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        home()->grab().save(shots + QStringLiteral("/day-home.png"));
    }
    checkWhatTheUserSees({ start, nickName });
}

void TestAnchorDay::openLiveSettings()
{
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    QVERIFY(start);
    userClick(start, Qt::LeftButton);
    RLivePanel* panel = livePanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    QVERIFY(options);
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QVERIFY(title && go && camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 0, scaledMs(kShownMs));
    checkWhatTheUserSees({ title, go, camera });
}

void TestAnchorDay::onAir()
{
    goOnAir();
    m_livePlace = livePanel()->pos();
}

void TestAnchorDay::goOnAir()
{
    RLivePanel* panel = livePanel();
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    QVERIFY(options->isVisible());
    // The anchor picks the camera (the list starts at "请选择摄像头"), its
    // preview starts, and the start button becomes usable.
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QVERIFY(camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    QVERIFY(go->isEnabled());
    if (title->text().trimmed().isEmpty()) {
        typeText(title, QStringLiteral("晚上好"));
    }
    userClick(go, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->m_bLiving, scaledMs(kRoomMs));
    QTRY_VERIFY_WITH_TIMEOUT(!options->isVisible(), scaledMs(kShownMs));
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QVERIFY(leave);
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));
    QCOMPARE(leave->text(), QStringLiteral("退出房间"));
    // The simulated camera's picture reaches the window.
    auto* video = panel->findChild<VideoRender*>();
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(!video->isStopped(), scaledMs(kReplyMs));
    auto* chatInput = panel->findChild<RChatList*>()->getSendTextEdit();
    checkWhatTheUserSees({ leave, video, chatInput });
}

void TestAnchorDay::problemReport()
{
    // "问题反馈" sends today's log, where the client writes it.
    auto* report = named<QPushButton>(livePanel(), "pushButton_report");
    QVERIFY(report);
    QVERIFY(!RLivePanel::todayLogFiles().isEmpty());
    m_httpRequests.clear();
    // The live window acknowledges it in its own toast, which closes by
    // itself after a while: looked for before the upload is waited for (on a
    // loaded machine the upload can take longer than the toast stays).
    const auto acknowledged = [this] {
        for (rToastWidget* toast : livePanel()->findChildren<rToastWidget*>()) {
            auto* label = toast->findChild<QLabel*>(QStringLiteral("label"));
            if (toast->isVisible() && label && label->text() == QStringLiteral("已自动反馈问题")) {
                return true;
            }
        }
        return false;
    };
    userClick(report, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(acknowledged(), scaledMs(kShownMs));
    checkWhatTheUserSees({ report });
    QTRY_VERIFY_WITH_TIMEOUT(m_httpRequests.contains(QStringLiteral("POST /resource/upload")), scaledMs(kReplyMs));
}

QString TestAnchorDay::chatPageText() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    return runScript(page->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

bool TestAnchorDay::chatPageIsUp() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    QWebChannel* channel = page->page()->webChannel();
    auto* bridge
        = channel ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content"))) : nullptr;
    if (!bridge || bridge->waitingTexts() > 0) {
        return false;
    }
    const QVariant lines = runScript(page->page(),
        QStringLiteral("String((document.getElementById('list') || {childNodes: []}).childNodes.length)"));
    return lines.toString().toInt() > 0;
}

bool TestAnchorDay::viewerSends(const QString& line)
{
    // The viewer speaks once the client is in the room's chat group: the
    // server has it among the group's members, and the client takes the
    // group's lines as the room's.
    RLocalImRelay* relay = RLocalImRelay::of(m_server);
    const auto joined = [relay] {
        return relay->members(kRoomId).contains(kAnchorId) && RImMgr::getInstance()->joinedGroups().contains(kRoomId)
            && RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")) == kRoomId;
    };
    if (!peltra::test::dayWait(joined, kRoomMs)) {
        qInfo() << "the client is not in the room's chat group";
        return false;
    }
    const QJsonObject payload { { QStringLiteral("userId"), QStringLiteral("10003") }, { QStringLiteral("text"), line },
        { QStringLiteral("userName"), QStringLiteral("路过的鲸鱼") }, { QStringLiteral("level"), 20 },
        { QStringLiteral("thirdIconurl"), QStringLiteral("image/head/10003.png") }, { QStringLiteral("charmLevel"), 3 },
        { QStringLiteral("sex"), 1 }, { QStringLiteral("jobId"), 30 }, { QStringLiteral("isVip"), 0 },
        { QStringLiteral("vipType"), 0 }, { QStringLiteral("chatBubbleId"), QStringLiteral("0") } };
    const QJsonObject custom { { QStringLiteral("payload"),
                                   QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)) },
        { QStringLiteral("displayText"), line }, { QStringLiteral("kindTag"), QString() } };
    return relay->sendToGroupFromPeer(
               QStringLiteral("10003"), kRoomId, QJsonArray { QJsonObject { { QStringLiteral("custom"), custom } } })
        != 0;
}

void TestAnchorDay::viewerSays(const QString& line)
{
    // The room's chat page comes up some time after the live opens: on a
    // loaded machine the web engine may not even start loading it for half a
    // minute. Texts the client sends meanwhile wait for it; the viewer speaks
    // once the page has taken them and shows lines.
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageIsUp(); }, kPageLoadMs));
    const auto received = [&line](const QList<QVariantList>& spied) {
        for (const QVariantList& args : spied) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            for (RMsgItem* item : message ? message->getMsgList() : QVector<RMsgItem*>()) {
                auto* custom = qobject_cast<RCustomItem*>(item);
                if (custom && custom->payload.contains(line)) {
                    return true;
                }
            }
        }
        return false;
    };
    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RLiveMgr::getInstance(), &RLiveMgr::sigRecvLiveRoomMsg);
    QVERIFY(viewerSends(line));
    QVERIFY2(peltra::test::dayWait([&] { return received(arrived); }, kReplyMs),
        "the viewer's line, sent once the client was in the room's group, never reached the client");
}

bool TestAnchorDay::chatPageShows(const QString& text) const
{
    return chatPageText().contains(text);
}

QByteArray TestAnchorDay::browserViewsReport(QWidget* view) const
{
    QStringList report { QStringLiteral("the page did not come; the page windows:") };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* page = qobject_cast<QWebEngineView*>(window)) {
            report << QStringLiteral("  %1 (%2)")
                          .arg(page->page() ? page->page()->url().toString(QUrl::RemoveQuery)
                                            : QStringLiteral("no page"),
                              page->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
    }
    if (auto* link = qobject_cast<RCefWidgetAbstract*>(view)) {
        report << QStringLiteral("its view: remote window %1, last call from %2")
                      .arg(link->remoteWindowHandle())
                      .arg(link->currentPageUrl().toString(QUrl::RemoveQuery));
    } else {
        report << QStringLiteral("it has no browser view");
    }
    // How the views reached the page program, from the start of the day.
    QStringList links;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(0)) {
        const bool link = (line.text.startsWith(QLatin1String("[CEFLOG]"))
                              && !line.text.startsWith(QLatin1String("[CEFLOG] sendToWeb")))
            || line.text.startsWith(QLatin1String("sltProcess")) || line.text.startsWith(QLatin1String("stlProcess"))
            || line.text.startsWith(QLatin1String("RRoomShowGiftList"));
        if (link) {
            links << line.time.toString(QStringLiteral("HH:mm:ss.zzz ")) + line.text.left(160);
        }
    }
    report << QStringLiteral("the views' links (last %1 of %2):").arg(qMin(links.size(), 80)).arg(links.size());
    report << links.mid(qMax(0, links.size() - 80));
    return report.join(QLatin1Char('\n')).toUtf8();
}

QByteArray TestAnchorDay::chatPageReport() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    const QVariant state = runScript(page->page(),
        QStringLiteral("JSON.stringify({ready: document.readyState, channel: typeof QWebChannel, transport: "
                       "typeof qt, age: Math.round(performance.now()), lines: document.getElementById('list') ? "
                       "document.getElementById('list').childNodes.length : -1, text: document.body ? "
                       "document.body.innerText.slice(-400) : ''})"));
    // Texts the client holds until the page's bridge connects.
    QWebChannel* channel = page->page()->webChannel();
    auto* bridge
        = channel ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content"))) : nullptr;
    const QByteArray held = bridge ? QByteArray::number(bridge->waitingTexts()) : QByteArrayLiteral("no bridge");
    // The view's web channels (the page's own and any left from an earlier
    // load), and where the bridge's texts go.
    const int channels = page->findChildren<QWebChannel*>().size();
    std::fprintf(stderr, "--- the chat view has %d web channels; the bridge's connections: ---\n", channels);
    if (bridge) {
        bridge->dumpObjectInfo();
    }
    // The page's loads, the room's lines and the clears since the page was
    // last loaded, with how many texts the client sent to its pages.
    QStringList marks;
    int sent = 0;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(0)) {
        if (line.text.contains(QLatin1String("loadChatWeb"))) {
            marks.clear();
            sent = 0;
        }
        sent += line.text.startsWith(QLatin1String("WebConnect<sendToJs>")) ? 1 : 0;
        static const QStringList kinds { QStringLiteral("loadChatWeb"), QStringLiteral("房间公聊"),
            QStringLiteral("{\"type\":0}"), QStringLiteral("完成退出房间"), QStringLiteral("WebConnect<JsToCpp>"),
            QStringLiteral("\"type\":10") };
        if (std::any_of(
                kinds.cbegin(), kinds.cend(), [&line](const QString& kind) { return line.text.contains(kind); })) {
            marks << QStringLiteral("%1 %2").arg(line.time.toString(QStringLiteral("mm:ss.zzz")), line.text.left(90));
        }
    }
    std::fprintf(stderr, "--- at %s, the chat page since its last load: %d texts sent to pages ---\n%s\n",
        qPrintable(QTime::currentTime().toString(QStringLiteral("mm:ss.zzz"))), sent,
        qPrintable(marks.mid(qMax(0, marks.size() - 40)).join(QLatin1Char('\n'))));
    // Whether the web engine answers scripts at all: a blank page of its own.
    QWebEnginePage blank;
    const QVariant blankAnswer = runScript(&blank, QStringLiteral("String(1+1)"));
    return QStringLiteral("the public chat page %1 (%2, life-cycle state %3, %4x%5, a blank page answers \"%6\"): %7")
               .arg(page->url().toString(), page->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
               .arg(int(page->page()->lifecycleState()))
               .arg(page->width())
               .arg(page->height())
               .arg(blankAnswer.toString(), state.isValid() ? state.toString() : QStringLiteral("no answer"))
               .toUtf8()
        + "; texts held for the page: " + held + "; the web server was asked for the page's script "
        + QByteArray::number(m_pagesRequested.count(QStringLiteral("/h5/qwebchannel.js"))) + " times, last: "
        + m_pagesRequested.mid(qMax(0, m_pagesRequested.size() - 12)).join(QLatin1Char(' ')).toUtf8();
}

void TestAnchorDay::chat()
{
    // A viewer's line arrives in the public chat.
    viewerSays(kViewerLine);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageShows(kViewerLine); }, kRoomMs));
    // The anchor answers.
    RChatList* chat = livePanel()->findChild<RChatList*>();
    QTextEdit* input = chat->getSendTextEdit();
    const QString answer = QStringLiteral("欢迎大家来到直播间");
    input->setFocus();
    typeText(input, answer);
    userKey(input, Qt::Key_Return);
    // The box empties as the line goes out. When it has not, the key went
    // elsewhere (a window of the room that came up took the keyboard): the
    // anchor clicks into the box and presses it again.
    if (!peltra::test::dayWait([input] { return input->toPlainText().isEmpty(); }, kGlanceMs)) {
        qInfo().noquote() << "the answer's Return did not send it; the keyboard was with"
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                          : "none of the client's widgets");
        // (The key that went astray is told above; the anchor's second one
        // is the one judged.)
        for (const QString& fault : desktopFaults().filter(QStringLiteral("a key for "))) {
            qInfo().noquote() << fault;
            desktopFaults().removeOne(fault);
        }
        userClick(input);
        userKey(input, Qt::Key_Return);
    }
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(answer); }, kReplyMs));
    QVERIFY(input->toPlainText().isEmpty());
    dismissRoomPopups();
    checkWhatTheUserSees({ input, chat->getPublicChatWeb() });
}

QWidget* TestAnchorDay::shownBoxWith(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != QLatin1String("MyMessageBox")) {
            continue;
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().contains(text)) {
                return window;
            }
        }
    }
    return nullptr;
}

QAbstractButton* TestAnchorDay::okButtonOf(QWidget* box)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == QStringLiteral("知道了")) {
            return button;
        }
    }
    return nullptr;
}

int TestAnchorDay::lastStateSince(int mark, const QString& command) const
{
    for (int i = m_replies.size() - 1; i >= mark; --i) {
        if (m_replies.at(i).first == command) {
            return m_replies.at(i).second;
        }
    }
    return -1;
}

void TestAnchorDay::checkInTheRoom(const QList<QWidget*>& shown)
{
    // A rain falling has its page over the room until it ends, and its
    // results come up then, over whatever the anchor opened meanwhile: the
    // anchor waits for the rain to end, then puts its results away. (The
    // room's lists may make their rows anew meanwhile: a step that finds its
    // widgets waits out a rain first, see waitOutFallingRain.)
    QList<QPointer<QWidget>> guarded;
    for (QWidget* widget : shown) {
        guarded << widget;
    }
    waitOutFallingRain();
    for (int i = 0; i < guarded.size(); ++i) {
        QVERIFY2(guarded.at(i) || !shown.at(i),
            qPrintable(QStringLiteral("widget %1 to look at went while a rain fell: find it after waitOutFallingRain()")
                           .arg(i)));
    }
    dismissRoomPopups(shown);
    checkWhatTheUserSees(shown);
}

void TestAnchorDay::waitOutFallingRain()
{
    if (rainPageUp(nullptr)) {
        (void)peltra::test::dayWait([] { return !rainPageUp(nullptr); }, kRoomMs);
    }
}

RRoomOptionPanel* TestAnchorDay::openRoomOptions()
{
    RLivePanel* panel = livePanel();
    auto* optionsButton = named<QPushButton>(panel, "pushButton_roomOptions");
    if (!optionsButton || !peltra::test::dayWait([optionsButton] { return optionsButton->isVisible(); }, kSettledMs)) {
        return nullptr;
    }
    userClick(optionsButton, Qt::LeftButton);
    auto* roomOptions = panel->findChild<RRoomOptionPanel*>();
    if (!roomOptions || !peltra::test::dayWait([roomOptions] { return roomOptions->isVisible(); }, kSettledMs)) {
        return nullptr;
    }
    return roomOptions;
}

void TestAnchorDay::roomSettingsCells()
{
    // On air the anchor opens the room settings and uses each cell its role
    // shows: every window opens filled from the server's answer and closes
    // again. (The vote cell is walked with the anchor's own vote.)
    dismissRoomPopups();
    RRoomOptionPanel* options = openRoomOptions();
    QVERIFY(options);
    const QStringList cells { "widget_setWelcome", "widget_setSpead", "widget_mark", "widget_setBlackList",
        "widget_setMic", "widget_mic", "widget_videoSet" };
    QList<QWidget*> shownCells;
    for (const QString& name : cells) {
        QWidget* cell = options->cell(name);
        QVERIFY2(cell && cell->isVisible(), qPrintable(name));
        shownCells << cell;
    }
    // An anchor on air has no channel job and no talent show.
    QVERIFY(!options->cell(QStringLiteral("widget_setChannel"))->isVisible());
    QVERIFY(!options->cell(QStringLiteral("widget_perform"))->isVisible());
    checkInTheRoom(shownCells);
    const auto press = [this](const char* name) {
        dismissRoomPopups();
        RRoomOptionPanel* panel = openRoomOptions();
        QWidget* cell = panel ? panel->cell(QLatin1String(name)) : nullptr;
        if (cell) {
            QTest::mousePress(cell, Qt::LeftButton);
        }
        return cell != nullptr;
    };
    options->close();

    // Welcome words: the stored words, asked of the server.
    int mark = m_replies.size();
    QVERIFY(press("widget_setWelcome"));
    RWelcomeWordWidget* welcome = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((welcome = shownWindow<RWelcomeWordWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.getPCRoomWeclcomeWord")) == 1
            || lastStateSince(mark, QStringLiteral("RoomCmd.getPCRoomWeclcomeWord")) == 3143,
        true);
    checkInTheRoom({ welcome });
    welcome->close();

    // The lowest spend of a private chat: the room's value, saved again.
    mark = m_replies.size();
    QVERIFY(press("widget_setSpead"));
    RSetLiveRoomSpeakSpend* spend = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((spend = shownWindow<RSetLiveRoomSpeakSpend>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.getLiveRoomSpeakSpend")), 1);
    auto* spendNum = named<QLineEdit>(spend, "lineEdit_setSpendNum");
    QVERIFY(spendNum && !spendNum->text().isEmpty());
    checkInTheRoom({ spendNum, named<QPushButton>(spend, "pushButton_setSpendSave") });
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(named<QPushButton>(spend, "pushButton_setSpendSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("设置成功!")));
    QTRY_VERIFY_WITH_TIMEOUT(!spend->isVisible(), scaledMs(kShownMs));

    // Decoration: the owned corner marks and room frames; one mark put on.
    mark = m_replies.size();
    QVERIFY(press("widget_mark"));
    RMarkWidget* decoration = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((decoration = shownWindow<RMarkWidget>()), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(decoration->labelCount() > 0 && decoration->frameCount() > 0, scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("UserItemsCmd.getAnchorLabelInfo")), 1);
    QCOMPARE(lastStateSince(mark, QStringLiteral("UserItemsCmd.getRoomFrameInfo")), 1);
    QList<RMarkItem*> marks = decoration->findChildren<RMarkItem*>();
    QVERIFY(!marks.isEmpty());
    // The cells of an answer join the shown page on the next turn of the
    // event loop, which the answer may have arrived just before.
    QTRY_VERIFY_WITH_TIMEOUT(marks.last()->isVisible(), scaledMs(kShownMs));
    // The last mark is not worn yet: the anchor puts it on.
    userClick(marks.last(), Qt::LeftButton);
    auto* saveMark = named<QPushButton>(named<QWidget>(decoration, "page_mark"), "pushButton");
    QVERIFY(saveMark);
    checkInTheRoom({ marks.last(), saveMark });
    mark = m_replies.size();
    userClick(saveMark, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("MyCmd.setAnchorLabelInfo")), 1, scaledMs(kReplyMs));
    // The list is asked for again with the mark's new state.
    QTRY_COMPARE_WITH_TIMEOUT(
        lastStateSince(mark, QStringLiteral("UserItemsCmd.getAnchorLabelInfo")), 1, scaledMs(kReplyMs));
    userClick(named<QPushButton>(decoration, "pushButton_frame"), Qt::LeftButton);
    waitOutFallingRain();
    QList<RFrameItem*> frames = decoration->findChildren<RFrameItem*>();
    QVERIFY(!frames.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(frames.first()->isVisible(), scaledMs(kShownMs));
    checkInTheRoom({ frames.first() });
    userClick(named<QPushButton>(decoration, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!decoration->isVisible(), scaledMs(kShownMs));

    // The blacklist: a kicked member is let back in.
    mark = m_replies.size();
    QVERIFY(press("widget_setBlackList"));
    RBlacklistWidget* blacklist = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((blacklist = shownWindow<RBlacklistWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.listKickMember")), 1);
    auto* kicked = named<QListView>(blacklist, "listView");
    QVERIFY(kicked && kicked->model());
    QTRY_VERIFY_WITH_TIMEOUT(kicked->model()->rowCount() >= 2, scaledMs(kShownMs));
    const int rowsBefore = kicked->model()->rowCount();
    checkInTheRoom({ kicked });
    const QRect row = kicked->visualRect(kicked->model()->index(0, 0));
    mark = m_replies.size();
    userClick(kicked->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 40, row.center().y()));
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("RoomCmd.action")), 1, scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(kicked->model()->rowCount(), rowsBefore - 1, scaledMs(kReplyMs));
    QWidget* lifted = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((lifted = shownBoxWith(QStringLiteral("成功解除"))), scaledMs(kReplyMs));
    checkInTheRoom({ lifted, kicked });
    lifted->close();
    userClick(named<QPushButton>(blacklist, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!blacklist->isVisible(), scaledMs(kShownMs));

    // The viewers' connect-mic setting: the room's mic time, saved.
    mark = m_replies.size();
    QVERIFY(press("widget_setMic"));
    RSetLiveMicWidget* micSetting = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((micSetting = shownWindow<RSetLiveMicWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("LiveRoomCmd.getLiveMicTime")), 1);
    auto* micTime = named<QLineEdit>(micSetting, "lineEdit_timerNum");
    auto* micSave = named<QPushButton>(micSetting, "pushButton_micSave");
    QVERIFY(micTime && micSave);
    checkInTheRoom({ micTime, micSave });
    if (micSave->isEnabled()) {
        mark = m_replies.size();
        userClick(micSave, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("RoomCmd.action")), 1, scaledMs(kReplyMs));
        QTRY_VERIFY_WITH_TIMEOUT(!micSetting->isVisible(), scaledMs(kReplyMs));
    } else {
        userClick(named<QPushButton>(micSetting, "pushButton_micCancel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!micSetting->isVisible(), scaledMs(kShownMs));
    }

    // Applying for the mic in the own live only explains why not.
    QVERIFY(press("widget_mic"));
    QWidget* notNow = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((notNow = shownBoxWith(QStringLiteral("开播中不能连麦哦"))), scaledMs(kReplyMs));
    checkInTheRoom({ notNow });
    notNow->close();

    // The video parameters, in the live window's own dialog.
    QVERIFY(press("widget_videoSet"));
    rVideoParamSet* video = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((video = shownWindow<rVideoParamSet>()), scaledMs(kReplyMs));
    checkInTheRoom({ video, named<QPushButton>(video, "pushButton_save") });
    userClick(named<QPushButton>(video, "pushButton_cancel"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!video->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!options->isVisible(), scaledMs(kShownMs));
}

void TestAnchorDay::roomListAndSearch()
{
    // The room list beside the chat: the room's members by name under the
    // room's name and online count; the search line finds a member by name
    // and the list selects it.
    RLivePanel* panel = livePanel();
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), scaledMs(kShownMs));
    QListView* members = list->liveView();
    QTRY_VERIFY_WITH_TIMEOUT(members->model() && members->model()->rowCount() >= 3, scaledMs(kRoomMs));
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(kRoomId);
    QVERIFY(room);
    auto* title = named<QLabel>(list, "labelTitle");
    auto* onlines = named<QLabel>(list, "labelOnlines");
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), room->getRoomName(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(onlines->text(), QString::number(room->getOnline()), scaledMs(kShownMs));
    // The count is the room's: every member it counts is listed.
    QTRY_COMPARE_WITH_TIMEOUT(members->model()->rowCount(), room->getOnline(), scaledMs(kReplyMs));
    // Every member shows a name of its own, not its id.
    QString viewerName;
    QString viewerId;
    const auto allNamed = [&] {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QString id = members->model()->index(row, 0).data().toString();
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(id);
            const QString name = user ? rOnlineListLiveDelegate::shownName(*user) : QString();
            if (name.isEmpty() || name == id) {
                return false;
            }
            if (id != kAnchorId && viewerId.isEmpty()) {
                viewerId = id;
                viewerName = name;
            }
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allNamed(), scaledMs(kReplyMs));
    QVERIFY(!viewerId.isEmpty());
    checkInTheRoom({ members, title, onlines });

    RRoomSearchComboBox* search = list->searchBox();
    members->clearSelection();
    members->setCurrentIndex(QModelIndex());
    typeText(search->lineEdit(), viewerName);
    QTRY_VERIFY_WITH_TIMEOUT(!search->items().isEmpty(), scaledMs(kSettledMs));
    QTRY_VERIFY_WITH_TIMEOUT(search->searchResult()->isOpen(), scaledMs(kShownMs));
    // Its rows show once laid out.
    QTRY_VERIFY_WITH_TIMEOUT(
        search->items().first()->isVisible() && !search->items().first()->visibleRegion().isEmpty(),
        scaledMs(kShownMs));
    checkInTheRoom({ search->lineEdit(), search->searchResult() });
    userClick(search->goButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(members->currentIndex().data().toString(), viewerId, scaledMs(kShownMs));
    // The popup closes by its size.
    QTRY_VERIFY_WITH_TIMEOUT(!search->searchResult()->isOpen(), scaledMs(kShownMs));
    search->lineEdit()->clear();
    checkInTheRoom({ members });
}

void TestAnchorDay::maskBanFromTheScenario()
{
    // A viewer links in with video and shows beside the anchor; the room's
    // supervision bans that picture for a few seconds, and the picture goes
    // dark until the ban ends. The viewer is one the room's own scenarios
    // never link in or out, so their timing cannot end the link mid-step.
    RLivePanel* panel = livePanel();
    auto* engine = agora::rtc::SimulatedRtcEngine::instance();
    QVERIFY(engine);
    const QString channel = engine->channelName();
    QVERIFY(!channel.isEmpty());
    const QString viewer = QStringLiteral("10004");
    // The room's own fight may still be winding down (its opponent's picture
    // goes a while after the result): the viewer links in once no other
    // user's picture shows beside the anchor's.
    const QString anchorId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const auto onlyTheAnchorShows = [panel, &anchorId] {
        for (VideoRender* render : panel->findChildren<VideoRender*>()) {
            if (render->isVisible() && !render->getUserId().isEmpty() && render->getUserId() != anchorId) {
                return false;
            }
        }
        return true;
    };
    // Nor is anyone else in the channel (the media scenario's guest, whose
    // picture may be hidden while the fight winds down, would take the
    // viewer's place as a third stream).
    QTRY_VERIFY_WITH_TIMEOUT(
        onlyTheAnchorShows() && agora::rtc::SimulatedRtcEngine::remoteUsers(channel).isEmpty(), scaledMs(kScenarioMs));
    // The viewer takes the mic with video as a viewer does (the room's mic
    // list has it, so a refresh of the list keeps its picture), and leaves it
    // at the step's end.
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const auto micAction = [&roomId, &viewer](int actType) {
        return QJsonObject { { "roomAction",
            QJsonObject { { "roomId", roomId }, { "userId", viewer }, { "actType", actType }, { "targetId", viewer },
                { "position", 2 } } } };
    };
    QVERIFY(m_server->playStep(micAction(1)));
    const auto leave = qScopeGuard([this, &micAction] { m_server->playStep(micAction(2)); });
    VideoRender* picture = nullptr;
    const auto viewersPicture = [panel, &viewer] {
        for (VideoRender* render : panel->findChildren<VideoRender*>()) {
            if (render->getUserId() == viewer && render->isVisible()) {
                return render;
            }
        }
        return static_cast<VideoRender*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((picture = viewersPicture()), scaledMs(kReplyMs));
    QVERIFY(!picture->banMask()->isVisible());
    QVERIFY(m_server->playScenario(QStringLiteral("liveroom-maskban.json")));
    QTRY_VERIFY_WITH_TIMEOUT(picture->banMask()->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(picture->banMask()->maskedUserId(), viewer);
    QCOMPARE(picture->banMask()->geometry(), picture->rect());
    // The anchor's own picture stays.
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        if (render != picture) {
            QVERIFY(!render->banMask()->isVisible());
        }
    }
    checkInTheRoom({ picture, picture->banMask() });
    // The ban's seconds run out.
    QTRY_VERIFY_WITH_TIMEOUT(!picture->banMask()->isVisible(), scaledMs(kReplyMs));
}

// Answers the next popup menu by clicking its entry of that text (inside an
// entry's submenu too), or closes it when there is no such entry.
void TestAnchorDay::chooseFromNextMenu(const QString& text)
{
    auto* timer = new QTimer(this);
    QElapsedTimer clock;
    clock.start();
    connect(timer, &QTimer::timeout, this, [timer, text, clock] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (clock.elapsed() > 30000) {
                timer->deleteLater();
            }
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && action->text() == text) {
                timer->deleteLater();
                userClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
            if (action->isVisible() && action->menu()) {
                for (QAction* inner : action->menu()->actions()) {
                    if (inner->text() == text) {
                        timer->deleteLater();
                        inner->trigger();
                        menu->close();
                        return;
                    }
                }
            }
        }
        timer->deleteLater();
        menu->close();
    });
    timer->start(50);
}

void TestAnchorDay::audienceListsAndCards()
{
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* list = panel->findChild<rNewUserList*>();
    QListView* members = list->liveView();
    QVERIFY(members->model());
    // A viewer's row (not the anchor's, nor the one whose card the anchor
    // looks at later), by name.
    const QString cardUser = QStringLiteral("10003"); // with an interest card and medals
    QString viewerId;
    const auto findViewer = [&] {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QString id = members->model()->index(row, 0).data().toString();
            if (id != kAnchorId && id != cardUser && rUserInfoManager::getInstance()->getUserInfo(id)) {
                viewerId = id;
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findViewer(), scaledMs(kReplyMs));
    const auto rowOf = [members](const QString& userId) {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QModelIndex index = members->model()->index(row, 0);
            if (index.data().toString() == userId) {
                members->scrollTo(index);
                return members->visualRect(index).center();
            }
        }
        return QPoint();
    };
    const auto rightPress = [&](const QString& userId) {
        QPoint at;
        QTRY_VERIFY_WITH_TIMEOUT(!(at = rowOf(userId)).isNull(), scaledMs(kShownMs));
        userClick(members->viewport(), Qt::RightButton, {}, at);
    };

    // Moderation from the right-click menu: field control given and taken
    // again (the menu offers what the member's relation says) and a mute,
    // each answered by the server. Field control given says so in a box,
    // which the anchor closes before going on (it holds the live window).
    const QString setMember = QStringLiteral("RoomCmd.setRoomMember");
    struct Entry
    {
        QString text;
        QString command;
        QString box;
    };
    const QList<Entry> entries { { QStringLiteral("设置为场控"), setMember, QStringLiteral("设置场控成功") },
        { QStringLiteral("取消场控"), setMember, QString() },
        { QStringLiteral("禁言"), QStringLiteral("RoomCmd.action"), QString() } };
    for (const Entry& entry : entries) {
        const int mark = m_replies.size();
        chooseFromNextMenu(entry.text);
        rightPress(viewerId);
        QTRY_COMPARE_WITH_TIMEOUT(
            lastStateSince(mark, QStringLiteral("LiveRoomCmd.getLiveUserInfo")), 1, scaledMs(kReplyMs));
        QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, entry.command), 1, scaledMs(kReplyMs));
        if (!entry.box.isEmpty()) {
            QWidget* box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((box = shownBoxWith(entry.box)), scaledMs(kReplyMs));
            QAbstractButton* ok = okButtonOf(box);
            QVERIFY(ok);
            // (The box deletes itself once closed.)
            const QPointer<QWidget> shown(box);
            userClick(ok);
            QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), scaledMs(kShownMs));
        }
    }
    dismissRoomPopups();
    checkInTheRoom({ members });

    // The noble seats, on a hover over the noble count.
    auto* nobleButton = panel->ui.label_nobility->findChild<QMyButton*>();
    QVERIFY(nobleButton);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(nobleButton, &enter);
    auto* nobles = panel->findChild<RNobilityList*>();
    QTRY_VERIFY_WITH_TIMEOUT(nobles->isVisible(), scaledMs(kReplyMs));
    auto* nobleRows = nobles->findChild<QListView*>();
    QTRY_VERIFY_WITH_TIMEOUT(nobleRows->model()->rowCount() > 0, scaledMs(kReplyMs));
    checkInTheRoom({ nobles, nobleRows });
    nobles->hide();

    // The big spenders of the day, on a hover over the room's popularity.
    auto* rankButton = panel->ui.label_todayPop->findChild<QMyButton*>();
    QVERIFY(rankButton);
    QApplication::sendEvent(rankButton, &enter);
    auto* spenders = panel->findChild<RTyrantList*>();
    QTRY_VERIFY_WITH_TIMEOUT(spenders->isVisible(), scaledMs(kReplyMs));
    auto* rankRows = spenders->findChild<QListView*>();
    QTRY_VERIFY_WITH_TIMEOUT(rankRows->model() && rankRows->model()->rowCount() > 0, scaledMs(kReplyMs));
    // The podium's first seat is taken.
    const auto emptySeats = [spenders] {
        QStringList names;
        for (QLabel* label : spenders->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == QStringLiteral("虚位以待")) {
                names << label->text();
            }
        }
        return names;
    };
    QTRY_VERIFY_WITH_TIMEOUT(emptySeats().size() < 3, scaledMs(kReplyMs));
    checkInTheRoom({ spenders });
    spenders->hide();

    // The viewer's card, from the menu, with the interest card and the
    // medal wall.
    int mark = m_replies.size();
    chooseFromNextMenu(QStringLiteral("查看资料"));
    rightPress(cardUser);
    RUserInfoPanel* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = rUserInfoPanelManager::getInstance()->panel(cardUser)) && card->isVisible(), scaledMs(kReplyMs));
    const auto closeCard = qScopeGuard([&card] { card->close(); });
    checkInTheRoom({ card });
    userClick(named<QPushButton>(card, "pushButton_interest"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->interestCard() && card->interestCard()->isVisible(), scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        lastStateSince(mark, QStringLiteral("UserDetailCmd.getUserInterestCardInfo")), 1, scaledMs(kReplyMs));
    rInterestCardWidget* interest = card->interestCard();
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(interest, "label_name")->text().isEmpty(), scaledMs(kShownMs));
    // The anchor likes it, once.
    auto* heart = named<QPushButton>(interest, "pushButton_heart");
    QVERIFY(heart);
    // The card has content: its heart shows.
    QTRY_VERIFY_WITH_TIMEOUT(heart->isVisible(), scaledMs(kShownMs));
    if (!interest->cardInfo().isLike) {
        const int likes = interest->cardInfo().likes;
        mark = m_replies.size();
        userClick(heart, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            lastStateSince(mark, QStringLiteral("UserDetailCmd.likeUserInterestCard")), 1, scaledMs(kReplyMs));
        QTRY_COMPARE_WITH_TIMEOUT(
            named<QLabel>(interest, "label_likeValue")->text(), QString::number(likes + 1), scaledMs(kShownMs));
    }
    // (The card stays open beside it: the anchor goes on to its medal wall.)
    checkInTheRoom({ card, interest });
    card->interestCard()->close();
    userClick(named<QPushButton>(card, "pushButton_medalWall"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->medalWall() && card->medalWall()->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(card->medalWall(), "label_name")->text().isEmpty(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(
        named<QLabel>(card->medalWall(), "label_value")->text() != QStringLiteral("拥有0枚勋章"), scaledMs(kReplyMs));
    checkInTheRoom({ card, card->medalWall() });
    card->medalWall()->close();
    card->close();

    // A report from the online list, with a screenshot of the screen.
    chooseFromNextMenu(QStringLiteral("举报"));
    rightPress(viewerId);
    RReportUserWidget* report = RReportUserWidget::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(report->reportUserId(), viewerId);
    QCOMPARE(report->reportEntrance(), 23);
    userClick(named<QPushButton>(report, "pushButton_reportScreen"), Qt::LeftButton);
    CaptureScreen* capture = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((capture = shownWindow<CaptureScreen>()), scaledMs(kReplyMs));
    // A click takes the whole screen; "完成" keeps it.
    userClick(capture, Qt::LeftButton, {}, QPoint(20, 20));
    auto* finish = named<QPushButton>(capture, "finishBtn");
    QVERIFY(finish);
    QTRY_VERIFY_WITH_TIMEOUT(finish->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ finish });
    userClick(finish, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(report->imageCount(), 1, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!capture->isVisible(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(report, "radioButton_report1"), Qt::LeftButton);
    auto* detail = report->findChild<rrTextEdit*>();
    QVERIFY(detail);
    typeText(detail, QStringLiteral("直播间里刷屏骂人"));
    auto* send = named<QPushButton>(report, "pushButton_reportSure");
    checkInTheRoom({ report, send });
    mark = m_replies.size();
    userClick(send, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("MyCmd.reportUserWarn")), 1, scaledMs(kRoomMs));
    const QJsonObject sent = m_server->lastRequest(QStringLiteral("MyCmd.reportUserWarn")).message->toJsonObject();
    QCOMPARE(sent.value(QStringLiteral("entrance")).toInt(), 23);
    QCOMPARE(sent.value(QStringLiteral("imgsUrl")).toArray().size(), 1);
    QVERIFY(!sent.value(QStringLiteral("imgsUrl")).toArray().first().toString().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!report->isVisible(), scaledMs(kShownMs));
    // The client says so in a box of its own once the answer is in; the
    // anchor acknowledges it (left up, it would hold every later click).
    QWidget* submitted = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((submitted = shownBoxWith(QStringLiteral("举报内容已提交"))), scaledMs(kReplyMs));
    QAbstractButton* acknowledge = okButtonOf(submitted);
    QVERIFY(acknowledge);
    const QPointer<QWidget> box(submitted);
    userClick(acknowledge);
    QTRY_VERIFY_WITH_TIMEOUT(!box || !box->isVisible(), scaledMs(kShownMs));
    checkInTheRoom({ members });
}

void TestAnchorDay::minimisedAndBack()
{
    // The anchor puts the live window away with its own button and brings it
    // back from the home window: it comes back as it was and stays, with its
    // chat box and the windows that float over it (which went away with it).
    // Only a window manager minimises and stacks windows: headless the step
    // has nothing to do (a skip would skip the rest of its scenario).
    if (!onXDesktop()) {
        std::fprintf(stderr, "minimisedAndBack: needs a window manager, left out headless\n");
        return;
    }
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* minimise = named<QPushButton>(panel, "pushButton_min");
    QVERIFY(minimise);
    userClick(minimise);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isMinimized(), scaledMs(kReplyMs));
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    QVERIFY(start);
    userClick(start);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isMinimized() && panel->isVisible(), scaledMs(kReplyMs));
    QTextEdit* input = panel->findChild<RChatList*>()->getSendTextEdit();
    QTRY_VERIFY_WITH_TIMEOUT(input->isVisible(), scaledMs(kReplyMs));
    // A round trip to the server lets the window manager answer what the
    // client asked of it meanwhile. (The next step sends a gift whose
    // animation window shows over the live window.)
    const int mark = m_replies.size();
    rUserInfoManager::getInstance()->requestMyBubbleInfo();
    QTRY_VERIFY_WITH_TIMEOUT(m_replies.size() > mark, scaledMs(kReplyMs));
    QVERIFY(!panel->isMinimized());
    checkInTheRoom({ input, panel->findChild<VideoRender*>() });
}

void TestAnchorDay::giftFromTheWebPanel()
{
    RLivePanel* panel = livePanel();
    // What came by itself over the room since the last step (a rain's
    // result, the annual event's) is put away first, as the anchor would.
    dismissRoomPopups();
    // A step that stops half-way leaves neither the panel nor the room's gift
    // list over the room for the steps after it.
    QPointer<RRoomShowGiftList> receivedList;
    const auto leaveNothingOver = qScopeGuard([&receivedList] {
        if (!QTest::currentTestFailed()) {
            return;
        }
        if (RCefGiftPanel* left = RCefGiftPanel::currentPanel()) {
            left->close();
        }
        if (receivedList) {
            receivedList->close();
        }
    });
    auto* giftButton = named<QPushButton>(panel, "pushButton_gift");
    QVERIFY(giftButton);
    QTRY_VERIFY_WITH_TIMEOUT(giftButton->isVisible(), scaledMs(kShownMs));
    userClick(giftButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        RCefGiftPanel::currentPanel() && RCefGiftPanel::currentPanel()->isVisible(), scaledMs(kShownMs));
    QPointer<RCefGiftPanel> giftPanel = RCefGiftPanel::currentPanel();
    // The panel's view is looked up on every use: a view the panel replaces
    // while its page loads must not be used after it is gone.
    const auto pageView = [] { return BrowserViews::pageView(QStringLiteral("/h5/giftpanel/index.html")); };
    QTRY_VERIFY_WITH_TIMEOUT(pageView(), scaledMs(kPageLoadMs));
    // Someone to send to, and the wallet the account has. (A page answers in
    // its own time: these waits go by the clock, not by rounds.)
    const auto pageNumber = [&pageView](const char* script) {
        QWebEngineView* view = pageView();
        return view ? runScript(view->page(), QString::fromLatin1(script)).toString().toLongLong() : -1;
    };
    // (The page may still be loading: its elements may not be there yet.)
    const char* receivers = "String((document.getElementById('receiver') || {options: []}).options.length)";
    const char* balance = "(document.getElementById('balance') || {textContent: ''}).textContent";
    QVERIFY(peltra::test::dayWait([&] { return pageNumber(receivers) > 0; }, kPageLoadMs));
    QVERIFY(peltra::test::dayWait([&] { return pageNumber(balance) > 0; }, kPageLoadMs));
    const qint64 before = pageNumber(balance);
    // The sports car: a gift with its own animation.
    const QString giftId = QStringLiteral("A117G01");
    QVERIFY(peltra::test::dayWait(
        [&] { return clickElement(pageView(), QStringLiteral("#gift-") + giftId); }, kPageLoadMs));
    QVERIFY(peltra::test::dayWait(
        [&] { return runScript(pageView()->page(), QStringLiteral("selected()")).toString() == giftId; }, kSettledMs));
    QVERIFY(panel->flashManager());
    QSignalSpy animations(panel->flashManager(), &rFlashManager::sigBegingPlay);
    const int sendsBefore = m_server->requests(QStringLiteral("BagCmd.sendGiftNew")).size();
    QVERIFY(clickElement(pageView(), QStringLiteral("#send")));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("BagCmd.sendGiftNew")).size(), sendsBefore + 1, scaledMs(kReplyMs));
    // The wallet went down by what the gift cost.
    QVERIFY2(peltra::test::dayWait([&] { return pageNumber(balance) == before - 1314; }, kReplyMs),
        qPrintable(QStringLiteral("the page shows %1 diamonds, %2 before the send; the client's wallet holds %3")
                       .arg(pageNumber(balance))
                       .arg(before)
                       .arg(rUserInfoManager::getInstance()->getDiamondCount())));
    QVERIFY(runScript(pageView()->page(), QStringLiteral("document.getElementById('status').textContent"))
                .toString()
                .contains(QStringLiteral("已送出")));
    // Its animation plays in the live window.
    const auto animationStarted = [&animations] {
        for (const QList<QVariant>& started : animations) {
            if (started.value(0).toString() == QLatin1String("gift_A117G01")) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(animationStarted(), scaledMs(kReplyMs));
    // The anchor's car went to someone in the room; a viewer gives the anchor
    // one too. The room's gift list shows what this live received, that car
    // among it, on a part of its window only.
    QVERIFY(m_server->playStep(QJsonObject { { "roomGift",
        QJsonObject { { "roomId", kRoomId }, { "type", 1 }, { "fromUserId", "10003" }, { "giftId", giftId },
            { "giftNum", 1 }, { "groupNum", 1 },
            { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", kAnchorId } } } } } } }));
    RRoomShowGiftList* received = panel->findChild<RRoomShowGiftList*>();
    if (!received) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<RRoomShowGiftList*>(window)) {
                received = list;
            }
        }
    }
    QVERIFY(received);
    receivedList = received;
    QTRY_VERIFY_WITH_TIMEOUT(received->isVisible(), scaledMs(kShownMs));
    QWebEngineView* listPage = nullptr;
    // (Its page is a web page's load, which a loaded machine slows.)
    const bool listPageCame = peltra::test::dayWait(
        [&] { return (listPage = BrowserViews::pageView(QStringLiteral("/h5/gift/showgiftlist.html"))) != nullptr; },
        kPageLoadMs);
    QVERIFY2(listPageCame, browserViewsReport(received->pageView()).constData());
    QVERIFY(peltra::test::dayWait(
        [&] {
            return runScript(listPage->page(), QStringLiteral("document.body ? document.body.innerText : ''"))
                .toString()
                .contains(QStringLiteral("跑车"));
        },
        kPageLoadMs));
    // It came up without taking the focus from the panel the anchor works in
    // (headless, every window shown is made the active one).
    QVERIFY(!onXDesktop() || QApplication::activeWindow() != listPage);
    QTRY_VERIFY_WITH_TIMEOUT(!received->pageShape().isEmpty(), scaledMs(kShownMs));
    QVERIFY(received->pageShape().boundingRect().height() < received->height() / 2);
    // The list's view, which draws the page inside the live window, takes
    // the page's shape once it has been told it (in its own coordinates: it
    // covers the shape's bounds).
    QTRY_COMPARE_WITH_TIMEOUT(received->pageView()->mask(),
        received->pageShape().translated(-received->pageShape().boundingRect().topLeft()), scaledMs(kSettledMs));
    // A horn shout, sent as the horn chooser sends one, is charged and
    // comes back to the room's horn strip.
    const QString shout = QStringLiteral("关注主播不迷路");
    rGiftManager::getInstance()->sendHornGift(QStringLiteral("A136G01"), HornRandom::encodeText(shout));
    const auto shouted = [this, &shout] {
        const RHornChat* horns = livePanel()->findChild<RHornChat*>();
        if (!horns || !horns->isVisible()) {
            return false;
        }
        for (const HornQueueItem& item : horns->queue()) {
            if (item.content == shout
                && item.userId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(peltra::test::dayWait(shouted, kReplyMs));
    // The panel stayed while the user worked in it and in the live window.
    QVERIFY(giftPanel && giftPanel->isVisible());
    // The list pops up over the room whenever a gift comes in; where it lies
    // over the gift panel (a small screen moves the panel over the live
    // window's middle) the anchor closes it with its ✕, and it stays closed.
    QVERIFY(clickElement(listPage, QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!received->isVisible(), scaledMs(kShownMs));
    // Headless, the last window shown counts as the top one, and the room
    // keeps bringing results and pages while the anchor works in the panel
    // (on a loaded machine for long): the anchor puts them away first. On a
    // desktop they stay beneath the panel by themselves.
    if (!onXDesktop()) {
        dismissRoomPopups({ giftPanel });
    }
    checkWhatTheUserSees({ giftPanel });
    // Done with it, the anchor closes the panel with its ✕.
    QVERIFY(clickElement(pageView(), QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!giftPanel || !giftPanel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!pageView() || !pageView()->isVisible(), scaledMs(kShownMs));
}

void TestAnchorDay::pkToItsResult()
{
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    const int replies = m_replies.size();
    // The room's scripted fight, at once and from its start: the one the live
    // began with may be over by now.
    QTemporaryFile fight(QDir::tempPath() + QStringLiteral("/liveroom-pk-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastScenario(QStringLiteral("liveroom-pk.json"), 1, fight, true));
    QVERIFY(m_server->playScenario(fight.fileName()));
    // The invitation waits for the anchor, who takes it up ("应战").
    RpkAcceptorThumbnailWidget* invitation = panel->pkAcceptorThumb();
    QVERIFY(invitation);
    QTRY_VERIFY_WITH_TIMEOUT(invitation->isVisible(), scaledMs(kRoomMs));
    auto* takeUp = named<QPushButton>(invitation, "pushButton_sure");
    QVERIFY(takeUp);
    QTRY_VERIFY_WITH_TIMEOUT(takeUp->isVisible() && takeUp->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ invitation, takeUp });
    const int accepts = m_server->requests(QStringLiteral("LiveRoomCmd.agreeInvite")).size();
    userClick(takeUp, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("LiveRoomCmd.agreeInvite")).size(), accepts + 1, scaledMs(kReplyMs));
    // The battle bar shows both sides' scores.
    QTRY_VERIFY_WITH_TIMEOUT(panel->pkSchedule() && panel->pkSchedule()->isVisible(), scaledMs(kRoomMs));
    RpkScheduleWidget* bar = panel->pkSchedule();
    QLabel* mine = named<QLabel>(bar, "label_myNum");
    QLabel* peer = named<QLabel>(bar, "label_peerNum");
    QVERIFY(mine && peer);
    const bool scored = peltra::test::dayWait(
        [&] { return peer->text() == QLatin1String("1300") && mine->text() == QLatin1String("4100"); }, kScenarioMs);
    QVERIFY2(scored,
        qPrintable(QStringLiteral("scores %1 : %2%3")
                       .arg(mine->text(), peer->text(),
                           answeredSince(replies, kStateNoFight)
                               ? QStringLiteral(", and the server knew no fight while the client fought")
                               : QString())));
    checkWhatTheUserSees({ mine, peer });
}

void TestAnchorDay::roomVote()
{
    // The room's running vote shows in the vote panel (a vote the test starts
    // in the room, at once and lasting 30 s: the world starts none there by
    // itself).
    const int replies = m_replies.size();
    QTemporaryFile vote(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(peltra::test::roomVoteSteps(kRoomId), 4, vote, true));
    QVERIFY(m_server->playScenario(vote.fileName()));
    voteMenu* votes = voteMenu::getInstance();
    const auto closeVotes = qScopeGuard([votes] { votes->close(); });
    votes->openVoteMenu(VoteTab_Voting);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    auto* running = votes->findChild<rVoting*>();
    QVERIFY(running);
    const auto showsTheVote = [running] {
        return running->hasVoting() && running->getVoteId() == QLatin1String("V9001") && running->isVisible();
    };
    QVERIFY2(peltra::test::dayWait(showsTheVote, kScenarioMs),
        answeredSince(replies, kStateNoVote) ? "the server did not know the vote its broadcast announced" : "");
    // Its three options, each a row the anchor sees.
    const auto shownOptions = [running] {
        QStringList ids;
        for (rVotingItem* row : running->findChildren<rVotingItem*>()) {
            if (row->isVisible()) {
                ids << row->optionId();
            }
        }
        ids.sort();
        return ids.join(QLatin1Char(' '));
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownOptions(), QStringLiteral("V9001-1 V9001-2 V9001-3"), scaledMs(kShownMs));
    checkWhatTheUserSees({ running });
}

void TestAnchorDay::anchorsOwnVote()
{
    // The scenario's vote ends by itself; its result pops up over the room.
    RLivePanel* panel = livePanel();
    voteMenu* votes = voteMenu::getInstance();
    const auto closeVotes = qScopeGuard([votes] { votes->close(); });
    const auto resultShown = [panel] { return panel->voteResult() && panel->voteResult()->isVisible(); };
    QTRY_VERIFY_WITH_TIMEOUT(resultShown() && !panel->voteResult()->items().isEmpty(), scaledMs(kScenarioMs));
    panel->voteResult()->close();
    votes->close();

    // The anchor opens the room settings from the live room and presses
    // "发布投票": with no vote running, the theme editor opens.
    auto* optionsButton = named<QPushButton>(panel, "pushButton_roomOptions");
    QVERIFY(optionsButton);
    QTRY_VERIFY_WITH_TIMEOUT(optionsButton->isVisible() && optionsButton->isEnabled(), scaledMs(kShownMs));
    userClick(optionsButton, Qt::LeftButton);
    auto* roomOptions = panel->findChild<RRoomOptionPanel*>();
    QVERIFY(roomOptions);
    QTRY_VERIFY_WITH_TIMEOUT(roomOptions->isVisible(), scaledMs(kShownMs));
    QWidget* voteCell = roomOptions->cell(QStringLiteral("widget_vote"));
    QVERIFY(voteCell);
    QTRY_VERIFY_WITH_TIMEOUT(voteCell->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ voteCell });
    const int configs = m_server->requests(QStringLiteral("RoomCmd.getRoomVoteConfig")).size();
    userClick(voteCell, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("RoomCmd.getRoomVoteConfig")).size() > configs, scaledMs(kReplyMs));
    rPostPoll* post = rPostPoll::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(post->isVisible(), scaledMs(kReplyMs));
    QVERIFY(!roomOptions->isVisible());
    rVoteThemeWidget* editor = post->themeWidget();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), scaledMs(kShownMs));

    // A theme vote of three songs, single choice, until the anchor ends it.
    const QString title = QStringLiteral("今晚最后一首");
    const QStringList songs { QStringLiteral("晴天"), QStringLiteral("稻香"), QStringLiteral("七里香") };
    typeText(editor->textEdit_item, title);
    QCOMPARE(editor->textEdit_item->toPlainText(), title);
    // "添加选项" adds a row for the third song.
    while (editor->optionEdits().size() < songs.size()) {
        const int rows = editor->optionEdits().size();
        userClick(editor->radioButton_addItem, Qt::LeftButton);
        QCOMPARE(editor->optionEdits().size(), rows + 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(editor->optionEdits().last()->isVisible(), scaledMs(kShownMs));
    for (int i = 0; i < songs.size(); ++i) {
        typeText(editor->optionEdits().at(i), songs.at(i));
    }
    QCOMPARE(editor->pushButton_selectType->text(), QStringLiteral("单选"));
    checkWhatTheUserSees({ post, editor->textEdit_item, editor->optionEdits().last(), editor->pushButton_voting });
    const int creates = m_server->requests(QStringLiteral("RoomCmd.createVoteSubject")).size();
    userClick(editor->pushButton_voting, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!post->isVisible(), scaledMs(kRoomMs));
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.createVoteSubject")).size(), creates + 1);
    QCOMPARE(m_server->lastRequest(QStringLiteral("RoomCmd.createVoteSubject"))
                 .message->getRepeatedString(QStringLiteral("options")),
        songs);

    // The vote panel follows the posted vote as the room's voters give
    // tickets.
    votes->openVoteMenu(VoteTab_Voting);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    rVoting* running = votes->votingWidget();
    QTRY_VERIFY_WITH_TIMEOUT(running->hasVoting() && running->votingItems().size() == songs.size()
            && named<QLabel>(running, "label_item")->text() == title,
        scaledMs(kRoomMs));
    const QString voteId = running->getVoteId();
    QVERIFY(voteId != QLatin1String("V9001"));
    const auto ticket = [this](const char* userId, int optionIndex, int tickets) {
        return m_server->playStep(QJsonObject { { "vote",
            QJsonObject { { "ticket",
                QJsonObject { { "roomId", kRoomId }, { "userId", userId }, { "optionIndex", optionIndex },
                    { "ticketNum", tickets } } } } } });
    };
    QVERIFY(ticket("10003", 1, 7));
    QVERIFY(ticket("10004", 2, 2));
    // The tickets show as they arrive (the live's other voters may add
    // theirs): at least two voters, and the second song's row counts at least
    // the seven tickets given to it.
    const auto leadingNumber = [](const QString& text) {
        static const QRegularExpression number(QStringLiteral("(\\d+)"));
        return number.match(text).captured(1).toInt();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(leadingNumber(running->personButton()->text()) >= 2,
        qPrintable(running->personButton()->text()), scaledMs(kRoomMs));
    const auto ticketsOf = [running, &leadingNumber](const QString& optionId) {
        for (rVotingItem* row : running->votingItems()) {
            if (row->optionId() == optionId) {
                return leadingNumber(named<QLabel>(row, "label_ticket")->text());
            }
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ticketsOf(voteId + QStringLiteral("-2")) >= 7, scaledMs(kRoomMs));
    checkWhatTheUserSees({ running, running->personButton(), running->cancelButton() });

    // Who voted.
    userClick(running->personButton(), Qt::LeftButton);
    rVotedUserList* voters = running->votedUserList();
    QTRY_VERIFY_WITH_TIMEOUT(voters->isVisible() && voters->rowCount() >= 2, scaledMs(kReplyMs));
    checkWhatTheUserSees({ voters });
    voters->close();

    // The anchor ends it, confirms, and sees its result.
    const QPointer<rVoteResult> scenarioResult = panel->voteResult();
    userClick(running->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(running->cancelEdit()->isVisible(), scaledMs(kShownMs));
    auto* yes = named<QPushButton>(running->cancelEdit(), "pushButton_ok");
    QVERIFY(yes);
    checkWhatTheUserSees({ yes });
    userClick(yes, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!votes->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(panel->voteResult() && panel->voteResult() != scenarioResult && resultShown()
            && panel->voteResult()->items().size() == songs.size(),
        scaledMs(kRoomMs));
    checkWhatTheUserSees({ panel->voteResult() });
    panel->voteResult()->close();

    // The record tab lists it first, above the scenario's.
    votes->openVoteMenu(VoteTab_Record);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(votes->recordWidgets().size() >= 2 && votes->recordWidgets().at(0)->voteId() == voteId
            && votes->recordWidgets().at(1)->voteId() == QLatin1String("V9001"),
        scaledMs(kRoomMs));
    rVoteRecord* record = votes->recordWidgets().at(0);
    QTRY_VERIFY_WITH_TIMEOUT(record->isVisible(), scaledMs(kShownMs));
    QCOMPARE(named<QLabel>(record, "label_item")->text(), title);
    checkWhatTheUserSees({ record });
}

void TestAnchorDay::rechargeOnAir()
{
    // The anchor tops up from the room's bar: a WeChat order of the first
    // package shows its QR code, the client asks after the order until the
    // server marks it paid, says "支付成功", and the balance grows. What came
    // by itself over the room is put away first, as the anchor would.
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* charge = named<QPushButton>(panel, "pushButton_charge");
    QVERIFY(charge);
    QTRY_VERIFY_WITH_TIMEOUT(charge->isVisible(), scaledMs(kShownMs));
    const qlonglong before = rUserInfoManager::getInstance()->getDiamondCount();
    userClick(charge, Qt::LeftButton);
    rPayment& payment = rPayment::getInstance();
    const auto closePayment = qScopeGuard([&payment] { payment.close(); });
    QTRY_VERIFY_WITH_TIMEOUT(payment.isVisible(), scaledMs(kShownMs));
    QWidget* frame = payment.findChild<QWidget*>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
    QVERIFY(frame);
    auto* weChat = named<QRadioButton>(frame, "radioButtonWeChatPay");
    auto* confirm = named<QPushButton>(frame, "pushButtonConfirm");
    QVERIFY(weChat && confirm);
    userClick(weChat, Qt::LeftButton);
    QVERIFY(weChat->isChecked());
    QRadioButton* package = nullptr;
    const auto firstPackage = [frame] {
        QGridLayout* grid = frame->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        for (int i = 0; grid && i < grid->count(); ++i) {
            if (auto* button = qobject_cast<QRadioButton*>(grid->itemAt(i)->widget()); button && button->isVisible()) {
                return button;
            }
        }
        return static_cast<QRadioButton*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((package = firstPackage()), scaledMs(kReplyMs));
    userClick(package, Qt::LeftButton);
    QVERIFY(package->isChecked());
    checkWhatTheUserSees({ &payment, package, confirm });
    userClick(confirm, Qt::LeftButton);
    auto* code = payment.findChild<rQRCode*>();
    QVERIFY(code);
    QTRY_VERIFY_WITH_TIMEOUT(code->isVisible() && payment.isPolling(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ code });
    auto* paid = payment.findChild<rPaymentSuccess*>();
    QVERIFY(paid);
    QTRY_VERIFY_WITH_TIMEOUT(paid->isVisible(), scaledMs(kScenarioMs));
    QVERIFY(!code->isVisible());
    QCOMPARE(named<QLabel>(paid, "labelResult")->text(), QStringLiteral("支付成功"));
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->getDiamondCount() > before, scaledMs(kReplyMs));
    checkWhatTheUserSees({ paid });
    // One of the anchor's first paid orders brings the first-recharge gift's
    // page; the anchor reads it and closes it.
    rBrowser* giftPage = nullptr;
    if (peltra::test::dayWait([&giftPage] { return (giftPage = shownWindow<rBrowser>()) != nullptr; }, kSettledMs)) {
        const QPointer<rBrowser> shown = giftPage;
        giftPage->close();
        QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), scaledMs(kShownMs));
    }
}

void TestAnchorDay::nobleFromTheChatOnAir()
{
    // The anchor's own noble mark on its gift line (the one it sent from the
    // web gift panel) opens the noble centre at its level (the room's noble
    // label is a viewer's, hidden on air); the purchase sheet renews the
    // level with 琥晶, "NobleCmd.buyNoble" takes them, and the anchor is told
    // "支付成功".
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    auto* chatPage = named<rWebLobby>(panel, "web_public");
    QVERIFY(chatPage);
    // The anchor's own mark, found as the user reads it: the mark right
    // before "你" on its own line.
    const QString markScript
        = QStringLiteral("(function(){var all=document.querySelectorAll('span.act');for(var i=all.length-1;i>=0;--i){"
                         "var next=all[i].nextSibling;if(/^\\[贵族\\d+\\]$/.test(all[i].textContent)&&next&&"
                         "next.textContent.indexOf('你')===0){all[i].id='day-noble-mark';return all[i].textContent;}}"
                         "return '';})()");
    QString mark;
    QVERIFY2(peltra::test::dayWait(
                 [&] { return !(mark = runScript(chatPage->page(), markScript).toString()).isEmpty(); }, kReplyMs),
        qPrintable(giftChatText().right(300)));
    const int level = mark.mid(3, mark.size() - 4).toInt();
    QVERIFY2(level > 0, qPrintable(mark));
    QVERIFY(clickElement(chatPage, QStringLiteral("#day-noble-mark")));
    rNobleMainWidget* centre = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((centre = shownWindow<rNobleMainWidget>()) != nullptr, scaledMs(kReplyMs));
    const auto closeCentre = qScopeGuard([centre] { centre->close(); });
    auto* pay = named<QPushButton>(centre, "pushButtonBuy");
    QVERIFY(pay);
    QTRY_VERIFY_WITH_TIMEOUT(pay->isVisible() && pay->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ centre, pay });
    userClick(pay, Qt::LeftButton);
    NoblePayment* sheet = centre->payment();
    QTRY_VERIFY_WITH_TIMEOUT(sheet->isVisible(), scaledMs(kReplyMs));
    auto* buy = named<QPushButton>(sheet, "pushButtonBuy");
    QTRY_VERIFY_WITH_TIMEOUT(!buy->text().isEmpty(), scaledMs(kShownMs));
    checkWhatTheUserSees({ sheet, buy });
    const int buys = m_server->requests(QStringLiteral("NobleCmd.buyNoble")).size();
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(buy, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("NobleCmd.buyNoble")).size(), buys + 1, scaledMs(kReplyMs));
    qint32 bought = 0;
    m_server->lastRequest(QStringLiteral("NobleCmd.buyNoble")).message->getInt32(QStringLiteral("nobleId"), bought, 0);
    QCOMPARE(bought, level);
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::lastModalTexts().contains(QStringLiteral("支付成功")),
        qPrintable(peltra::test::lastModalTexts().join(QLatin1Char('|'))));
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ centre });
}

void TestAnchorDay::guardFromTheGuardCardOnAir()
{
    // The guard mark of the room's header opens the guard card of the room's
    // anchor, here the host: nobody guards itself, so the card offers no
    // renewal, and a month confirmed in its prompt is refused by the server
    // in a box that tells why, with no diamonds spent.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    auto* guardMark = named<QLabel>(panel, "label_guard");
    QVERIFY(guardMark);
    QTRY_VERIFY_WITH_TIMEOUT(guardMark->isVisible(), scaledMs(kShownMs));
    auto* open = guardMark->findChild<QPushButton*>();
    QVERIFY(open && open->isVisible());
    userClick(open, Qt::LeftButton);
    RGuardsSuggest* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((card = shownWindow<RGuardsSuggest>()) != nullptr, scaledMs(kReplyMs));
    const auto closeCard = qScopeGuard([card] { card->close(); });
    auto* month = named<QRadioButton>(card, "radioButton_ktsc1");
    auto* join = named<QPushButton>(card, "pushButton_join");
    QVERIFY(month && join);
    QTRY_VERIFY_WITH_TIMEOUT(join->isVisible() && join->isEnabled(), scaledMs(kShownMs));
    QCOMPARE(join->text(), QStringLiteral("立即加入"));
    QVERIFY(!named<QLabel>(card, "label_xufei")->isVisible());
    userClick(month, Qt::LeftButton);
    QVERIFY(month->isChecked());
    checkWhatTheUserSees({ card, month, join });
    const qlonglong before = rUserInfoManager::getInstance()->getDiamondCount();
    userClick(join, Qt::LeftButton);
    auto* prompt = card->findChild<RGuardPrompt*>();
    QVERIFY(prompt);
    QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), scaledMs(kShownMs));
    auto* ok = named<QPushButton>(prompt, "pushButton_ok");
    QTRY_VERIFY_WITH_TIMEOUT(ok->isVisible() && ok->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ ok });
    const int buys = m_server->requests(QStringLiteral("ShopCmd.buyFansGroup")).size();
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(ok, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("ShopCmd.buyFansGroup")).size(), buys + 1, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::lastModalTexts().contains(QStringLiteral("不能守护自己")),
        qPrintable(peltra::test::lastModalTexts().join(QLatin1Char('|'))));
    for (RGuardPromptDone* done : card->findChildren<RGuardPromptDone*>()) {
        QVERIFY(!done->isVisible());
    }
    QVERIFY(!card->findChild<RGuardPromptFail*>()->isVisible());
    QCOMPARE(rUserInfoManager::getInstance()->getDiamondCount(), before);
    checkWhatTheUserSees({ card });
}

void TestAnchorDay::endLive()
{
    RLivePanel* panel = livePanel();
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    // A fight with another room hides the leave button until the fight is
    // over: the anchor waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kPlayedOutMs));
    // (A page put away with the window before a short live may still be
    // coming back in its renderer.)
    QWebEnginePage* chatPage = panel->findChild<RChatList*>()->getPublicChatWeb()->page();
    QTRY_VERIFY_WITH_TIMEOUT(chatPage->renderProcessPid() > 0, scaledMs(kRoomMs));
    const qint64 chatRenderer = chatPage->renderProcessPid();
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !RLiveMgr::getInstance()->m_bLiving, qPrintable(desktopFaults().join(QLatin1Char('\n'))), scaledMs(kReplyMs));
    // The live window stays, with the summary.
    QVERIFY(panel->isVisible());
    auto* summary = panel->findChild<ROverLiveTotalInfo*>();
    QVERIFY(summary);
    QTRY_VERIFY_WITH_TIMEOUT(summary->isVisible(), scaledMs(kShownMs));
    // The renderer that held the live's chat lines ends: the next live's chat
    // pages start in one of their own, not in a heap the lines left large.
    const auto pagesInRenderer = [chatRenderer] {
        QStringList pages;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWebEnginePage* page : window->findChildren<QWebEnginePage*>()) {
                if (page->renderProcessPid() == chatRenderer) {
                    pages << page->parent()->objectName() + QLatin1Char(' ') + page->url().toString();
                }
            }
        }
        return pages.join(QStringLiteral(", "));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        ::kill(static_cast<pid_t>(chatRenderer), 0) != 0, qPrintable(pagesInRenderer()), scaledMs(kReplyMs));
    QCOMPARE(named<QLabel>(summary, "label_liveOver")->text(), QStringLiteral("直播已结束"));
    // The live's length, in whole seconds (a live shorter than a second shows
    // none).
    QLabel* duration = named<QLabel>(summary, "label_duration");
    static const QRegularExpression clock(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    QVERIFY2(clock.match(duration->text()).hasMatch(), qPrintable(duration->text()));
    if (RLiveMgr::getInstance()->m_liveDuration >= 1000) {
        QTRY_VERIFY_WITH_TIMEOUT(duration->text() != QLatin1String("00:00:00"), scaledMs(kShownMs));
    }
    // Nothing of the live is left on screen: only the home window and the
    // live window with its summary (and its chat's input box, a window of its
    // own lying on the live window's chat).
    const QList<QWidget*> expected { home(), panel, panel->findChild<RChatList*>()->getSendTextEdit() };
    QTRY_VERIFY2_WITH_TIMEOUT(otherShownWindows(expected).isEmpty(),
        qPrintable(otherShownWindows(expected).join(QStringLiteral(", "))), scaledMs(kShownMs));
    // Nor inside the live window: the room's banners, boxes and badges, the
    // fight's bar and the live's vote are gone; the preview's note does not
    // lie over the summary (there is no preview); the window keeps its title.
    QTRY_VERIFY2_WITH_TIMEOUT(leftoversOfTheLive().isEmpty(),
        qPrintable(leftoversOfTheLive().join(QStringLiteral(", "))), scaledMs(kShownMs));
    auto* note = panel->findChild<RLiveNotifyBar*>();
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    QCOMPARE(named<QLabel>(panel, "label_liveRoomName")->text(), kAnchorNickName + QStringLiteral("的直播间"));
    QVERIFY(!named<QLabel>(panel, "label_liveRoomId")->text().isEmpty());
    checkWhatTheUserSees({ summary, named<QPushButton>(summary, "pushButton_restart") });
}

QMetaObject::Connection TestAnchorDay::hearRoomVotes(QList<QJsonObject>& heard)
{
    return connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast")) {
            heard << message->toJsonObject();
        }
    });
}

void TestAnchorDay::endOfTheLive()
{
    // The room's vote still runs when the anchor ends the live.
    QList<QJsonObject> heard;
    const QMetaObject::Connection listening = hearRoomVotes(heard);
    const auto stopListening = qScopeGuard([listening] { disconnect(listening); });
    QJsonArray options;
    for (int i = 0; i < kFirstLiveVoteOptions.size(); ++i) {
        options << QJsonObject { { "option",
            QJsonObject { { "optionId", QStringLiteral("%1-%2").arg(kFirstLiveVote).arg(i + 1) },
                { "content", kFirstLiveVoteOptions.at(i) } } } };
    }
    const QJsonObject vote { { "config",
                                 QJsonObject { { "voteId", kFirstLiveVote }, { "roomId", kRoomId },
                                     { "subjectType", 1 }, { "title", "散场前投一票" }, { "votingType", 1 },
                                     { "mulipleLimit", 1 }, { "autoOverDuration", 600 } } },
        { "options", options } };
    QVERIFY(m_server->playStep(QJsonObject { { "vote", QJsonObject { { "start", vote } } } }));
    QTRY_VERIFY_WITH_TIMEOUT(
        !heard.isEmpty() && heard.last().value("voteId").toString() == kFirstLiveVote, scaledMs(kReplyMs));

    endLive();

    // A while later nothing of the live has come back, and no clock of it
    // has asked the server about the room's vote or fight.
    RLivePanel* panel = livePanel();
    const QList<QWidget*> expected { home(), panel, panel->findChild<RChatList*>()->getSendTextEdit() };
    const QStringList ofTheRoom { QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"),
        QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), QStringLiteral("LiveRoomCmd.getLiveRoomFightData") };
    const auto asked = [this, &ofTheRoom] {
        int count = 0;
        for (const QString& command : ofTheRoom) {
            count += m_server->requests(command).size();
        }
        return count;
    };
    const int askedAtTheEnd = asked();
    const auto cameBack = [&] {
        return !otherShownWindows(expected).isEmpty() || !leftoversOfTheLive().isEmpty() || asked() > askedAtTheEnd
            || panel->findChild<RLiveNotifyBar*>()->isVisible();
    };
    // (The vote panel asks every 5 s while it runs.)
    QVERIFY2(!peltra::test::dayWait(cameBack, 6000),
        qPrintable(QStringLiteral("after the live: windows %1; in the live window %2; %3 requests about the room; "
                                  "the preview's note %4")
                       .arg(otherShownWindows(expected).join(QStringLiteral(", ")),
                           leftoversOfTheLive().join(QStringLiteral(", ")))
                       .arg(asked() - askedAtTheEnd)
                       .arg(panel->findChild<RLiveNotifyBar*>()->isVisible() ? "shown" : "hidden")));
    checkWhatTheUserSees({ panel->findChild<ROverLiveTotalInfo*>() });
}

void TestAnchorDay::cloakFromTheHomeWindow()
{
    // The gala's rain gave the anchor the warrior cloak: the server announces
    // it (the live's scenario may have done so already) and the home window
    // shows its switch.
    QVERIFY(m_server->playStep(QJsonObject { { "broadcast", "BroadcastResult.getWarriorCloakPropBroadcast" },
        { "message", QJsonObject { { "userId", "10001" } } } }));
    auto* cloak = home()->findChild<rCloakButton*>();
    QVERIFY(cloak);
    QTRY_VERIFY_WITH_TIMEOUT(cloak->isVisible(), scaledMs(kShownMs));
    auto* picture = named<QLabel>(cloak, "label_image");
    const QImage off = QPixmap(QStringLiteral(":/Activity/Activity/annual_button_off.png")).toImage();
    const QImage on = QPixmap(QStringLiteral(":/Activity/Activity/annual_button_on.png")).toImage();
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), off);
    // The anchor turns to the home window, which the live window's summary
    // may cover.
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    checkWhatTheUserSees({ cloak });
    // Out of the room the anchor puts it on and takes it off again, a
    // second apart.
    qint64 seconds = QDateTime::currentSecsSinceEpoch();
    rCloakButton::s_clock = [&seconds] { return seconds; };
    auto restoreClock = qScopeGuard([] { rCloakButton::s_clock = [] { return QDateTime::currentSecsSinceEpoch(); }; });
    userClick(cloak, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->isMyCloakOn(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(picture->pixmap(Qt::ReturnByValue).toImage(), on, scaledMs(kShownMs));
    seconds += 1;
    userClick(cloak, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(!rUserInfoManager::getInstance()->isMyCloakOn(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(picture->pixmap(Qt::ReturnByValue).toImage(), off, scaledMs(kShownMs));
}

void TestAnchorDay::fansClubFromTheHomeWindow()
{
    // The anchor applies for a fans club from the home window; the server
    // takes the name for review and approves it at the next look.
    auto* create = named<QPushButton>(home(), "pushButton_createFans");
    QVERIFY(create);
    QTRY_VERIFY_WITH_TIMEOUT(create->isVisible(), scaledMs(kShownMs));
    home()->raise();
    home()->activateWindow();
    userClick(create, Qt::LeftButton);
    rCreateFans* club = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((club = home()->findChild<rCreateFans*>()) && club->isVisible(), scaledMs(kReplyMs));
    auto* nameEdit = named<QLineEdit>(club, "textEdit");
    auto* apply = named<QPushButton>(club, "pushButton");
    auto* status = named<QLabel>(club, "label_zt");
    QVERIFY(nameEdit && apply && status);
    QCOMPARE(apply->text(), QStringLiteral("创建"));
    checkWhatTheUserSees({ nameEdit, apply });
    const QString name = QStringLiteral("星河");
    typeText(nameEdit, name);
    const auto shownBox = [](const QString& text) -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->objectName() != QLatin1String("MyMessageBox")) {
                continue;
            }
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().contains(text)) {
                    return window;
                }
            }
        }
        return nullptr;
    };
    userClick(apply, Qt::LeftButton);
    QWidget* box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = shownBox(QStringLiteral("等待审核"))), scaledMs(kReplyMs));
    QString sent;
    m_server->lastRequest(QStringLiteral("FansClubCmd.createFansClub"))
        .message->getString(QStringLiteral("medalName"), sent);
    QCOMPARE(sent, name);
    checkWhatTheUserSees({ box });
    box->close();
    // The window asks again at once: the application is under review. (Wait
    // for it: the server approves at its next look, and the anchor's next
    // look could otherwise overtake this answer.)
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("状态: 审核中"), scaledMs(kReplyMs));
    // The next look finds it approved.
    userClick(create, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("状态: 审核通过"), scaledMs(kReplyMs));
    checkWhatTheUserSees({ status });
    club->close();
}

void TestAnchorDay::healthScoreFromTheHomeWindow()
{
    // On the home window's messages page the anchor opens "主播健康分": the
    // world's page shows in its own window, which its close button puts away.
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    auto* messages = named<QRadioButton>(home(), "radioButton_msg");
    QVERIFY(messages);
    userClick(messages, Qt::LeftButton);
    auto* health = named<QPushButton>(home(), "pushButton_healtyScore");
    QVERIFY(health);
    QTRY_VERIFY_WITH_TIMEOUT(health->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ health });
    userClick(health, Qt::LeftButton);
    RLiveMgr* live = RLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->m_healthScoreBrowser && live->m_healthScoreBrowser->isVisible(), scaledMs(kReplyMs));
    QPointer<rTitleBrowser> window = live->m_healthScoreBrowser.data();
    auto* view = window->findChild<rWebLobby*>(QStringLiteral("webEngineView"));
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QStringLiteral("/h5/anchorHealth/index.html"), scaledMs(kPageLoadMs));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("主播健康分"), scaledMs(kPageLoadMs));
    auto* close = named<QPushButton>(window, "pushButton");
    QVERIFY(close);
    checkWhatTheUserSees({ view, close });
    userClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), scaledMs(kShownMs));
    // Back to the friends page, where the later steps start.
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
}

void TestAnchorDay::privateChatFromTheHomeWindow()
{
    // On the home window the anchor opens the friends, double-clicks one,
    // says hello in the chat window and gets the friend's answer; then sends a
    // face from the picker and a picture from the disk, plays the voice
    // message the friend sends, opens the chat's gift panel and sends a gift,
    // and sees the friend's shared room card.
    const QString peer = QStringLiteral("10101");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->getFriendListModel()->contains(peer), scaledMs(kShownMs));
    rFriendChatWidget* chat = chatFromTheFriendsList(peer);
    QVERIFY2(chat, "the friend's chat did not open from the friends list");
    QWidget* window = chat->window();
    const auto closeChat = qScopeGuard([window] { window->close(); });
    auto* input = named<QTextEdit>(chat, "textEditSend");
    auto* send = named<QPushButton>(chat, "pushButtonSend");
    auto* name = named<QLabel>(chat, "labelName");
    QVERIFY(input && send && name);
    // The header shows the friend from the start, never the form's placeholder.
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("ID:") + peer);
    QVERIFY(!name->text().isEmpty() && name->text() != QStringLiteral("昵称"));
    checkWhatTheUserSees({ input, send, name });

    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
    // A message of the conversation, the anchor's own or the friend's, that
    // holds an item of that kind.
    const auto messageWith = [&arrived, &peer](bool own, auto isKind) -> QSharedPointer<RImMsg> {
        for (const QList<QVariant>& args : arrived) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            if (!message || message->isSelf != own || message->convId != peer) {
                continue;
            }
            for (RMsgItem* item : message->getMsgList()) {
                if (isKind(item)) {
                    return message;
                }
            }
        }
        return {};
    };
    const auto anyItem = [](RMsgItem*) { return true; };
    input->setFocus();
    typeText(input, QStringLiteral("晚上好，一起连麦吗？"));
    userClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(input->toPlainText().isEmpty(), scaledMs(kShownMs));
    // The friend answers.
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(false, anyItem).isNull(); }, kRoomMs),
        "the friend did not answer");
    // The answer shows below the anchor's line.
    QTRY_VERIFY_WITH_TIMEOUT(chat->findChildren<rChatTextBrowser*>().size() >= 2, scaledMs(kReplyMs));
    // A friend: no stranger notice, no add-friend button.
    QTRY_VERIFY_WITH_TIMEOUT(chat->isPeerHeaderFilled(), scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(chat, "labelStranger")->isVisible());
    QVERIFY(!named<QPushButton>(chat, "pushButtonAddFriend")->isVisible());
    checkWhatTheUserSees({ input, send, name });

    // A face from the picker's face page.
    auto* faces = named<QPushButton>(chat, "pushButtonEmoji");
    userClick(faces, Qt::LeftButton);
    auto* picker = chat->findChild<CustomEmotionWindow*>();
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), scaledMs(kShownMs));
    auto* pages = named<QStackedWidget>(picker, "stackedWidget");
    QTableWidget* facePage = nullptr;
    for (int i = 0; i < pages->count(); ++i) {
        auto* page = qobject_cast<QTableWidget*>(pages->widget(i));
        if (page && page->property("EmotionType").value<E_EmotionType>() == E_EmotionEmoji) {
            facePage = page;
            QList<QRadioButton*> tabs
                = named<QWidget>(picker, "scrollAreaWidgetContents")->findChildren<QRadioButton*>();
            QVERIFY(i < tabs.size());
            userClick(tabs.at(i), Qt::LeftButton);
        }
    }
    QVERIFY(facePage);
    QTRY_VERIFY_WITH_TIMEOUT(facePage->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ facePage });
    QTableWidgetItem* smile = facePage->item(0, 3);
    QVERIFY(smile);
    userClick(facePage->viewport(), Qt::LeftButton, {}, facePage->visualItemRect(smile).center());
    QTRY_VERIFY_WITH_TIMEOUT(input->toHtml().contains(QStringLiteral(":/emoji/3@3x.png")), scaledMs(kShownMs));
    picker->hide();
    userClick(send, Qt::LeftButton);
    const auto isFace = [](RMsgItem* item) { return qobject_cast<RFaceItem*>(item) != nullptr; };
    QVERIFY2(
        peltra::test::dayWait([&] { return !messageWith(true, isFace).isNull(); }, kRoomMs), "the face was not sent");

    // A picture chosen in the file dialog.
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(80, 140, 220));
    const QString picturePath = QDir::current().absoluteFilePath(QStringLiteral("day-photo.png"));
    QVERIFY(picture.save(picturePath));
    // The anchor types the file's name in the dialog and presses its open
    // button (usable once the dialog has looked at the folder); a dialog still
    // open after half a minute is cancelled, so that the step fails instead of
    // waiting for ever.
    bool dialogAnswered = false;
    QElapsedTimer dialogTime;
    QTimer answerDialog;
    answerDialog.setInterval(100);
    connect(&answerDialog, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* fileName = named<QLineEdit>(dialog, "fileNameEdit");
        auto* buttons = named<QDialogButtonBox>(dialog, "buttonBox");
        if (!fileName || !buttons || !dialog->isVisible()) {
            if (dialogAnswered) {
                answerDialog.stop();
            }
            return;
        }
        if (!dialogTime.isValid()) {
            dialogTime.start();
        }
        if (dialogTime.hasExpired(30000)) {
            qInfo() << "the file dialog took no answer:" << fileName->text();
            answerDialog.stop();
            dialog->reject();
            return;
        }
        if (fileName->text() != picturePath) {
            fileName->clear();
            typeText(fileName, picturePath);
        }
        // The names the dialog completes drop down over its buttons: the
        // anchor puts the list away first.
        if (QWidget* completions = QApplication::activePopupWidget()) {
            // (On the desktop the list holds the keyboard; without one the key
            // is given to it.)
            if (onXDesktop()) {
                userKey(fileName, Qt::Key_Escape);
            } else {
                QTest::keyClick(completions, Qt::Key_Escape);
            }
            if (!peltra::test::dayWait([] { return !QApplication::activePopupWidget(); }, kShownMs)) {
                desktopFaults() << QStringLiteral("Escape left the file dialog's completions open");
                completions->hide();
            }
            return;
        }
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        if (open && open->isEnabled()) {
            dialogAnswered = true;
            userClick(open, Qt::LeftButton);
        }
    });
    answerDialog.start();
    userClick(named<QPushButton>(chat, "pushButton_photo"), Qt::LeftButton);
    QVERIFY2(dialogAnswered, "the file dialog did not take the picture");
    const auto isPicture = [](RMsgItem* item) { return qobject_cast<RImageItem*>(item) != nullptr; };
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(true, isPicture).isNull(); }, kRoomMs),
        "the picture was not sent");
    // The picture shows (no longer "加载中").
    const auto pictureShown = [chat, picturePath] {
        for (rChatImageLabel* label : chat->findChildren<rChatImageLabel*>()) {
            if (label->localPath() == picturePath && label->movie()->isValid() && label->isVisible()) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictureShown(), scaledMs(kShownMs));
    checkWhatTheUserSees({ input, send });

    // The friend sends a voice message, which the anchor plays.
    RLocalImRelay* relay = RLocalImRelay::of(m_server);
    QVERIFY(relay->sendFromPeer(peer, kAnchorId,
                QJsonArray { QJsonObject { { QStringLiteral("voice"), QStringLiteral("voice/chat_hello.wav") },
                    { QStringLiteral("duration"), 3 } } })
        != 0);
    const auto isVoice = [](RMsgItem* item) { return qobject_cast<RVoiceItem*>(item) != nullptr; };
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(false, isVoice).isNull(); }, kRoomMs),
        "the voice did not arrive");
    RVoiceItem* voice = nullptr;
    for (RMsgItem* item : messageWith(false, isVoice)->getMsgList()) {
        voice = voice ? voice : qobject_cast<RVoiceItem*>(item);
    }
    QVERIFY(voice);
    QTRY_COMPARE_WITH_TIMEOUT(voice->downloadState, int(RMsgItem::kLevelReady), scaledMs(kReplyMs));
    RSoundMsg* bubble = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (bubble = chat->findChild<RSoundMsg*>()) != nullptr && bubble->isVisible(), scaledMs(kShownMs));
    // A picture of the conversation that finishes loading may still move the
    // bubble from under the mouse (the press then lands on its row): the
    // anchor clicks it again where it now is.
    for (int attempt = 0; attempt < 3 && !bubble->isPlaying() && !bubble->prompt()->isVisible(); ++attempt) {
        chat->scrollToBottomLater(0);
        QVERIFY(settled(bubble));
        userClick(bubble, Qt::LeftButton, {}, QPoint(), 1, true);
        (void)peltra::test::dayWait(
            [bubble] { return bubble->isPlaying() || bubble->prompt()->isVisible(); }, kGlanceMs);
    }
    if (!bubble->isPlaying()) {
        // The first voice asks whether the microphone may go off.
        QTRY_VERIFY_WITH_TIMEOUT(bubble->prompt()->isVisible(), scaledMs(kShownMs));
        auto* playAnyway = named<QPushButton>(bubble->prompt(), "pushButton_ok");
        checkWhatTheUserSees({ playAnyway });
        userClick(playAnyway, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(bubble->isPlaying(), scaledMs(kShownMs));
    checkWhatTheUserSees({ bubble });

    // The chat's gift panel, filled, and a gift sent from it.
    userClick(named<QPushButton>(chat, "pushButton_gift"), Qt::LeftButton);
    rChatGiftPanel* gifts = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((gifts = shownWindow<rChatGiftPanel>()) != nullptr, scaledMs(kShownMs));
    const auto closeGifts = qScopeGuard([&gifts] {
        if (gifts) {
            gifts->close();
        }
    });
    // The panel's gift cells (those of an earlier opening go later).
    const auto firstGift = [&gifts]() -> rGiftItem* {
        for (rGiftItem* cell : gifts->findChildren<rGiftItem*>()) {
            if (cell->isVisible()) {
                return cell;
            }
        }
        return nullptr;
    };
    rGiftItem* gift = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((gift = firstGift()) != nullptr, scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(gifts, "label_diamond")->text().isEmpty());
    auto* giveGift = named<QPushButton>(gifts, "pushButton_send");
    checkWhatTheUserSees({ gift, giveGift });
    userClick(gift, Qt::LeftButton);
    const int sentMark = m_replies.size();
    userClick(giveGift, Qt::LeftButton);
    const auto giftAnswered = [this, sentMark] {
        for (int i = sentMark; i < m_replies.size(); ++i) {
            if (m_replies.at(i).first == QLatin1String("BagCmd.sendGiftByChat")) {
                return m_replies.at(i).second;
            }
        }
        return 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(giftAnswered(), int(RRServerResponse::kStateSuccess), scaledMs(kReplyMs));
    checkWhatTheUserSees({ giveGift });
    gifts->close();

    // The friend shares a live room: its card shows in the conversation.
    const QString share
        = QStringLiteral("11#{\"roomLogoUrl\":\"app/images/room/cover_LP10002.png\",\"type\":1,\"roomId\":\"LP10002\","
                         "\"desc\":\"我在星河主播的直播间，快来一起玩\"}");
    QVERIFY(relay->sendFromPeer(peer, kAnchorId,
                QJsonArray { QJsonObject { { QStringLiteral("custom"),
                    QJsonObject { { QStringLiteral("payload"), share }, { QStringLiteral("displayText"), QString() },
                        { QStringLiteral("kindTag"), QString() } } } } })
        != 0);
    rChatRoomShare* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = chat->findChild<rChatRoomShare*>()) != nullptr && card->isVisible(), scaledMs(kRoomMs));
    // With the room's cover.
    auto* cover = named<QLabel>(card, "label_image");
    QTRY_VERIFY_WITH_TIMEOUT(!cover->pixmap(Qt::ReturnByValue).isNull(), scaledMs(kReplyMs));
    chat->scrollToBottomLater(0);
    // Every line of text and faces shows whole in its bubble.
    for (rChatTextBrowser* bubble : chat->findChildren<rChatTextBrowser*>()) {
        QTRY_VERIFY2_WITH_TIMEOUT(bubble->document()->size().height() <= bubble->viewport()->height()
                && bubble->geometry().bottom() < bubble->parentWidget()->height(),
            qPrintable(bubble->toPlainText() + QStringLiteral(" is cut off")), scaledMs(kShownMs));
    }
    checkWhatTheUserSees({ card, input });
}

// Opens a friend's chat as the anchor does: the friends section of the home
// window unfolded, the friend's row double-clicked. Null when it did not open.
rFriendChatWidget* TestAnchorDay::chatFromTheFriendsList(const QString& peer)
{
    rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
    IMToolBox* section = nullptr;
    for (IMToolBox* box : home()->findChildren<IMToolBox*>()) {
        if (box->listView()->model() == friends) {
            section = box;
        }
    }
    if (!section) {
        return nullptr;
    }
    RListView* list = section->listView();
    if (!list->isVisible()) {
        userClick(section->findChild<rIMToolBoxChild*>(), Qt::LeftButton);
    }
    const QModelIndex row = friends->indexOfUser(peer);
    if (!peltra::test::dayWait([list] { return list->isVisible(); }, kShownMs) || !row.isValid()) {
        return nullptr;
    }
    list->scrollTo(row);
    // The sections of the page scroll as one: the row is brought into the
    // page's view as well (a long friends list reaches below the window).
    for (QWidget* up = list->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget()) {
            const QRect rect = list->visualRect(row);
            const QPoint middle = list->viewport()->mapTo(area->widget(), rect.center());
            area->ensureVisible(middle.x(), middle.y(), rect.width() / 2, rect.height());
            break;
        }
    }
    if (!settled(list->viewport())) {
        return nullptr;
    }
    // A double click (headless, a click and a second press: the test library
    // sends a widget only the second).
    userDoubleClick(list->viewport(), list->visualRect(row).center());
    rFriendChatWidget* chat = nullptr;
    const bool open = peltra::test::dayWait(
        [&] { return (chat = rFriendChatManager::getInstance()->chatWindow(peer)) && chat->isVisible(); }, kReplyMs);
    return open ? chat : nullptr;
}

void TestAnchorDay::newFriendFromTheMessages()
{
    // On the messages page the anchor opens "好友验证", agrees to 雪橙's
    // request and writes to the new friend, who answers: nothing the anchor
    // sends is marked as failed.
    const QString peer = QStringLiteral("10108");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(home(), "radioButton_msg"), Qt::LeftButton);
    auto* requests = named<QPushButton>(home(), "pushButton_friMsg");
    QVERIFY(requests);
    QTRY_VERIFY_WITH_TIMEOUT(requests->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ requests });
    // The messages page's rows open on a double click.
    userDoubleClick(requests);
    RMessageWarnWidget* window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = shownWindow<RMessageWarnWidget>()) != nullptr && window->kind() == 2, scaledMs(kReplyMs));
    const auto closeWindow = qScopeGuard([guard = QPointer<RMessageWarnWidget>(window)] {
        if (guard) {
            guard->close();
        }
    });
    // Her request, once the list has her name.
    const auto requestOf = [window](const QString& name) -> QWidget* {
        for (QWidget* item : window->items()) {
            auto* label = item->findChild<QLabel*>(QStringLiteral("label_userName"));
            if (label && label->text() == name) {
                return item;
            }
        }
        return nullptr;
    };
    QWidget* request = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((request = requestOf(QStringLiteral("雪橙"))) != nullptr, scaledMs(kReplyMs));
    auto* agree = named<QPushButton>(request, "pushButton_agree");
    QVERIFY(agree);
    window->scrollArea()->ensureWidgetVisible(request);
    QVERIFY(settled(agree));
    checkWhatTheUserSees({ agree });

    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
    const auto textsOf = [&arrived, &peer](bool own) {
        QStringList texts;
        for (const QList<QVariant>& args : arrived) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            if (!message || message->isSelf != own || message->convId != peer) {
                continue;
            }
            for (RMsgItem* item : message->getMsgList()) {
                if (auto* text = qobject_cast<RTextItem*>(item)) {
                    texts << text->text;
                }
            }
        }
        return texts;
    };
    userClick(agree, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        named<QLabel>(request, "label_result")->isVisible() && agree->isHidden(), scaledMs(kReplyMs));
    QCOMPARE(named<QLabel>(request, "label_result")->text(), QStringLiteral("已同意"));
    // She is a friend now; the client greets her and she thanks the anchor.
    rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
    QTRY_VERIFY_WITH_TIMEOUT(friends->contains(peer), scaledMs(kReplyMs));
    QVERIFY2(
        peltra::test::dayWait(
            [&] { return textsOf(false).contains(QStringLiteral("谢谢通过好友验证，以后常来看你直播~")); }, kRoomMs),
        "the new friend did not answer the greeting");
    window->close();

    // The anchor writes to her from the friends list.
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
    rFriendChatWidget* chat = chatFromTheFriendsList(peer);
    QVERIFY2(chat, "the new friend's chat did not open from the friends list");
    const auto closeChat = qScopeGuard([guard = QPointer<QWidget>(chat->window())] {
        if (guard) {
            guard->close();
        }
    });
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("ID:") + peer);
    auto* input = named<QTextEdit>(chat, "textEditSend");
    auto* send = named<QPushButton>(chat, "pushButtonSend");
    QVERIFY(input && send);
    const int answers = textsOf(false).size();
    input->setFocus();
    typeText(input, QStringLiteral("欢迎你，雪橙！"));
    userClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(input->toPlainText().isEmpty(), scaledMs(kShownMs));
    QVERIFY2(peltra::test::dayWait([&] { return textsOf(false).size() > answers; }, kRoomMs),
        "the new friend did not answer");
    // A friend: no stranger notice; the greeting, her thanks, the anchor's
    // line and her answer, none of them failed.
    QTRY_VERIFY_WITH_TIMEOUT(chat->isPeerHeaderFilled(), scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(chat, "labelStranger")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(chat->findChildren<rChatTextBrowser*>().size() >= 4, scaledMs(kReplyMs));
    for (QLabel* mark : chat->findChildren<QLabel*>(QStringLiteral("failureMark"))) {
        QVERIFY2(mark->isHidden(), "a message to the new friend is marked as failed");
    }
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(m_stepMark)) {
        QVERIFY2(!line.text.contains(QStringLiteral("sending to ") + peer), qPrintable(line.text));
    }
    checkWhatTheUserSees({ input, send });
}

void TestAnchorDay::lockedRoomAndChannelRooms()
{
    // Off air, the anchor goes live in a room of the guild's channel instead
    // of the own room. The members' hall is locked: a wrong password is
    // refused with its text, the right one lets the anchor in. Inside, the
    // room list shows the channel's rooms with their names and online counts.
    // Then the anchor ends that live, which closes the live window, and goes
    // back to the own room: from the home window, a short live there ends
    // with its summary, where the day goes on.
    const QString lockedRoom = QStringLiteral("30002");
    const QString channel = QStringLiteral("U100");
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    QWidget* options = nullptr;
    restartFromTheSummary(options);
    QVERIFY(options);
    auto* unionMode = named<QRadioButton>(options, "radioButton_unionMode");
    auto* ownMode = named<QRadioButton>(options, "radioButton_independMode");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    QVERIFY(unionMode && ownMode && go);
    // The camera first, as for the own room's live.
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    userClick(unionMode, Qt::LeftButton);
    QVERIFY(unionMode->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(go->isEnabled(), scaledMs(kShownMs));
    userClick(go, Qt::LeftButton);

    // The chooser lists the anchor's guild and the rooms of its channel she
    // may go on air in, the locked one marked so; the hall closed to her is
    // not offered.
    auto* chooser = panel->findChild<RUnionLivePanel*>();
    QVERIFY(chooser);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->isVisible(), scaledMs(kReplyMs));
    QListWidget* unions = chooser->unionList();
    QListWidget* rooms = chooser->channelList();
    QPushButton* start = chooser->startButton();
    const auto itemNamed = [](QListWidget* list, const QString& text) -> QListWidgetItem* {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().trimmed() == text) {
                return list->item(row);
            }
        }
        return nullptr;
    };
    QListWidgetItem* guild = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((guild = itemNamed(unions, QStringLiteral("星光公会"))) != nullptr, scaledMs(kShownMs));
    userClick(unions->viewport(), Qt::LeftButton, {}, unions->visualItemRect(guild).center());
    QListWidgetItem* hall = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hall = itemNamed(rooms, QStringLiteral("星光会员厅"))) != nullptr, scaledMs(kShownMs));
    QCOMPARE(rooms->count(), 2);
    QVERIFY(!itemNamed(rooms, QStringLiteral("星光贵宾厅")));
    QVERIFY(!hall->icon().isNull());
    QVERIFY(itemNamed(rooms, QStringLiteral("星光一厅"))->icon().isNull());
    QVERIFY(!start->isEnabled());
    userClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(hall).center());
    QVERIFY(start->isEnabled());
    checkWhatTheUserSees({ unions, rooms, start });

    // The password dialog and the boxes over it run event loops of their own
    // while the start button's click is under way: the anchor answers each
    // from a timer as it comes to the front.
    const QString wrongPassword = QStringLiteral("4321");
    int stage = 0;
    QStringList refusals; // the texts of the refusal boxes, in order
    bool typedKept = false;
    bool focusBack = false;
    QString stuck;
    QPointer<RRoomPassword> dialog;
    QPointer<QWidget> lastBox;
    const int checkMark = m_server->requests(QStringLiteral("RoomCmd.checkPwd")).size();
    QElapsedTimer spent;
    spent.start();
    QElapsedTimer backAtTheDialog;
    QTimer answer;
    answer.setInterval(50);
    // The timer only looks; the anchor's keys and clicks follow from a turn of
    // the event loop of their own. On the desktop they wait for the X server,
    // and a box their click brings may run its loop within that wait: the
    // timer, which never fires while its own handler runs, must not be the
    // one waiting there, or nobody answers the box.
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* password = qobject_cast<RRoomPassword*>(modal);
        QWidget* box = modal && modal->objectName() == QLatin1String("MyMessageBox") ? modal : nullptr;
        if (spent.hasExpired(60000)) {
            answer.stop();
            stuck
                = QStringLiteral("stage %1 under %2").arg(stage).arg(modal ? modal->metaObject()->className() : "none");
            if (box) {
                box->close();
            }
            if (dialog) {
                dialog->close();
            }
            return;
        }
        if (stage == 0 && password && password->isVisible()) {
            // The dialog, empty, over the live window.
            dialog = password;
            auto* edit = named<QLineEdit>(dialog, "lineEdit_pwd");
            auto* ok = named<QPushButton>(dialog, "pushButton_ok");
            stage = 1;
            QTimer::singleShot(0, this, [this, edit, ok, &dialog, &wrongPassword] {
                checkWhatTheUserSees({ edit, ok, named<QLabel>(dialog, "label_titlename") });
                userKeys(edit, wrongPassword);
                userClick(ok, Qt::LeftButton);
            });
        } else if (stage == 1 && box && box != lastBox && okButtonOf(box)) {
            // A refused password shows "密码错误", once.
            QStringList texts;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            refusals << texts.join(QLatin1Char('|'));
            lastBox = box;
            stage = 3;
            QTimer::singleShot(0, this, [this, button = QPointer<QAbstractButton>(okButtonOf(box))] {
                checkWhatTheUserSees({ button });
                userClick(button, Qt::LeftButton);
            });
        } else if (stage == 3 && password == dialog && dialog) {
            // Back at the dialog, the typed text kept and the box focused:
            // the anchor types the right password over it. (The box's loop
            // may hand the dialog back a moment before its focus is set.)
            auto* edit = named<QLineEdit>(dialog, "lineEdit_pwd");
            if (!backAtTheDialog.isValid()) {
                backAtTheDialog.start();
            }
            if (dialog->focusWidget() != edit && !backAtTheDialog.hasExpired(2000)) {
                return;
            }
            typedKept = edit->text() == wrongPassword;
            focusBack = dialog->focusWidget() == edit;
            stage = 4;
            answer.stop();
            edit->clear();
            QTimer::singleShot(0, this, [this, edit, ok = named<QPushButton>(dialog, "pushButton_ok")] {
                userKeys(edit, QStringLiteral("1234"));
                userClick(ok, Qt::LeftButton);
            });
        }
    });
    answer.start();
    userClick(start, Qt::LeftButton);
    answer.stop();
    QVERIFY2(stuck.isEmpty(), qPrintable(QStringLiteral("the password walk got stuck at ") + stuck));
    QCOMPARE(stage, 4);
    QVERIFY(dialog && !dialog->isVisible());
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.at(0).contains(QStringLiteral("密码错误")), qPrintable(refusals.join(QLatin1Char('/'))));
    QVERIFY(typedKept);
    QVERIFY(focusBack);
    const QList<RLocalRequest> checks = m_server->requests(QStringLiteral("RoomCmd.checkPwd"));
    QCOMPARE(checks.size() - checkMark, 2);
    QCOMPARE(checks.last().message->toJsonObject().value(QStringLiteral("roomId")).toString(), lockedRoom);

    // The anchor is live in the locked room, its name in the window's title.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_bLiving, scaledMs(kRoomMs));
    QCOMPARE(mgr->m_liveMode, 2);
    QCOMPARE(mgr->m_roomId, lockedRoom);
    QCOMPARE(mgr->m_unionId, channel);
    const RLocalRequest entered = m_server->lastRequest(QStringLiteral("RoomCmd.enter"));
    QCOMPARE(entered.message->toJsonObject().value(QStringLiteral("roomId")).toString(), lockedRoom);
    QCOMPARE(entered.message->toJsonObject().value(QStringLiteral("password")).toString(), QStringLiteral("1234"));
    auto* roomName = named<QLabel>(panel, "label_liveRoomName");
    auto* roomId = named<QLabel>(panel, "label_liveRoomId");
    QTRY_COMPARE_WITH_TIMEOUT(roomName->text(), QStringLiteral("星光会员厅"), scaledMs(kShownMs));
    // The header names the channel by its pretty number, in gold.
    QTRY_COMPARE_WITH_TIMEOUT(roomId->text(), QStringLiteral("<font color=#FFE400>ID:8888</font>"), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(named<QLabel>(panel, "label_cuteIcon")->isVisible(), scaledMs(kShownMs));
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));

    // The room list shows the channel's rooms, each with its name and online
    // count, the anchor's own branch open with the anchor in it.
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    QTreeView* tree = list->treeView();
    QTRY_VERIFY_WITH_TIMEOUT(tree->isVisible(), scaledMs(kReplyMs));
    auto* model = qobject_cast<rUserTreeModel*>(tree->model());
    QVERIFY(model);
    struct ChannelRoom
    {
        QString id;
        QString name;
        int online;
    };
    // Each hall's audience is the one the world lists for it, the anchor now
    // among the locked hall's.
    const auto audience = [this](const QString& hall) { return listedAudience(m_server, hall); };
    const QList<ChannelRoom> channelRooms { { QStringLiteral("30001"), QStringLiteral("星光一厅"),
                                                audience(QStringLiteral("30001")) },
        { lockedRoom, QStringLiteral("星光会员厅"), audience(lockedRoom) + 1 },
        { QStringLiteral("30003"), QStringLiteral("星光贵宾厅"), audience(QStringLiteral("30003")) } };
    QVERIFY(channelRooms.at(0).online > 0);
    const auto shownRooms = [model] {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            ids << model->index(row, 0).data().toString();
        }
        ids.sort();
        return ids;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownRooms(), QStringList({ "30001", "30002", "30003" }), scaledMs(kReplyMs));
    for (const ChannelRoom& expected : channelRooms) {
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(expected.id);
        QVERIFY(room);
        QTRY_COMPARE_WITH_TIMEOUT(room->getRoomName(), expected.name, scaledMs(kShownMs));
        QTRY_COMPARE_WITH_TIMEOUT(room->getOnline(), expected.online, scaledMs(kShownMs));
        QCOMPARE(room->isNeedPwd(), expected.id == lockedRoom);
    }
    const QModelIndex own = model->indexOf(lockedRoom, QString());
    QVERIFY(own.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(tree->isExpanded(own), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(model->contains(lockedRoom, kAnchorId), scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(own), channelRooms.at(1).online, scaledMs(kShownMs));
    // The icon of another room opens its branch once its members are in.
    const QModelIndex other = model->indexOf(channelRooms.at(0).id, QString());
    QVERIFY(other.isValid());
    QVERIFY(!tree->isExpanded(other));
    tree->scrollTo(other);
    const QRect otherRow = tree->visualRect(other);
    userClick(tree->viewport(), Qt::LeftButton, {}, QPoint(otherRow.left() + 20, otherRow.center().y()));
    QTRY_VERIFY_WITH_TIMEOUT(tree->isExpanded(other), scaledMs(kReplyMs));
    QCOMPARE(model->rowCount(other), channelRooms.at(0).online);
    checkWhatTheUserSees({ roomName, roomId, tree, leave });

    // Leaving the channel's room closes the live window; the anchor starts
    // the own room's live from the home window and ends it.
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_roomId != lockedRoom, scaledMs(kShownMs));
    // Put away, the live window's pages give back what they hold (the second
    // live's chat lines show that they come back).
    for (rWebLobby* view : panel->findChildren<rWebLobby*>()) {
        QTRY_COMPARE_WITH_TIMEOUT(
            view->page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded, scaledMs(kShownMs));
    }
    auto* playLive = named<QAbstractButton>(home(), "pushButton_playLive");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    checkWhatTheUserSees({ playLive });
    userClick(playLive, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    userClick(ownMode, Qt::LeftButton);
    QVERIFY(ownMode->isChecked());
    // This short live plays none of the room's events, which would still be
    // coming in during the second live.
    const QString scenario = m_server->liveScenario();
    m_server->setLiveScenario(QString());
    {
        const auto restoreScenario = qScopeGuard([this, scenario] { m_server->setLiveScenario(scenario); });
        goOnAir();
    }
    QCOMPARE(mgr->m_liveMode, 1);
    QCOMPARE(mgr->m_roomId, kRoomId);
    endLive();
    // Leaving a live reloads the live window's chat pages: the anchor waits
    // until the room's chat is back before going on air again.
    const auto chatPageBack = [this] {
        rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
        QWebChannel* channel = page->page()->webChannel();
        auto* bridge = channel
            ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content")))
            : nullptr;
        return bridge && bridge->waitingTexts() == 0
            && runScript(page->page(), QStringLiteral("String(!!document.getElementById('list'))")).toString()
            == QLatin1String("true");
    };
    VERIFY_CHAT_PAGE(peltra::test::dayWait(chatPageBack, kPageLoadMs));
}

void TestAnchorDay::restartFromTheSummary(QWidget*& options)
{
    options = nullptr;
    RLivePanel* panel = livePanel();
    auto* summary = panel->findChild<ROverLiveTotalInfo*>();
    panel->raise();
    panel->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QPushButton>(summary, "pushButton_restart"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!summary->isVisible(), scaledMs(kShownMs));
    QWidget* shown = named<QWidget>(panel, "ROpenLiveOptions");
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), scaledMs(kShownMs));
    options = shown;
}

void TestAnchorDay::secondLive()
{
    // The anchor turns back to the live window: its preview shows nothing of
    // the lives before.
    QWidget* options = nullptr;
    restartFromTheSummary(options);
    QVERIFY(options);
    QVERIFY2(leftoversOfTheLive().isEmpty(), qPrintable(leftoversOfTheLive().join(QStringLiteral(", "))));
    // The preview says it is one.
    QVERIFY(livePanel()->findChild<RLiveNotifyBar*>()->isVisible());
    checkWhatTheUserSees({ named<QPushButton>(options, "pushButton_openLive") });
    // The live window was hidden and shown again between the lives (the
    // channel room's live): it came back where the anchor had it.
    if (!m_livePlace.isNull()) {
        QCOMPARE(livePanel()->pos(), m_livePlace);
    }
    QList<QJsonObject> heard;
    const QMetaObject::Connection listening = hearRoomVotes(heard);
    const auto stopListening = qScopeGuard([listening] { disconnect(listening); });
    m_server->setLiveScenario(m_secondLiveEvents.fileName());
    goOnAir();
    // On air the preview's note is gone.
    QVERIFY(!livePanel()->findChild<RLiveNotifyBar*>()->isVisible());
    // The room lives again: a viewer speaks.
    viewerSays(kViewerLine);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageShows(kViewerLine); }, kRoomMs));
    // A vote starts in this live (the test starts it, as in the first live);
    // the first live's vote, which that live ended, is never heard of again,
    // nor shown as a result.
    QTemporaryFile vote(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(peltra::test::roomVoteSteps(kRoomId), kLiveEventsPace, vote, true));
    QVERIFY(m_server->playScenario(vote.fileName()));
    const auto startedHere = [&heard] {
        return std::any_of(
            heard.cbegin(), heard.cend(), [](const QJsonObject& vote) { return vote.value("type").toInt() == 1; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(startedHere(), scaledMs(kRoomMs));
    for (const QJsonObject& vote : qAsConst(heard)) {
        QVERIFY2(vote.value("voteId").toString() != kFirstLiveVote,
            qPrintable(QJsonDocument(vote).toJson(QJsonDocument::Compact)));
    }
    if (rVoteResult* result = livePanel()->voteResult()) {
        for (rVoteResultItem* row : result->items()) {
            QVERIFY2(!kFirstLiveVoteOptions.contains(row->nameText()), qPrintable(row->nameText()));
        }
    }
    subscriptionRefusedOnAir();
    endLive();
}

void TestAnchorDay::subscriptionRefusedOnAir()
{
    // On air, "进入直播间" of a subscription notice is refused: the live goes
    // on in the own room, nothing is left or entered.
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString ownRoom = mgr->m_roomId;
    QVERIFY(mgr->m_bLiving && !mgr->m_isInRoom);
    const int leaves = m_server->requests(QStringLiteral("RoomCmd.leave")).size();
    const int roomBases = m_server->requests(QStringLiteral("RoomCmd.getRoomBase")).size();
    SubscriptionLink found;
    findSubscriptionLink(found);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto closeWindow = qScopeGuard([guard = QPointer<RMessageWarnWidget>(found.window)] {
        if (guard) {
            guard->close();
        }
    });
    // The refusal is a modal box: a timer answers it from within its loop.
    const QString refusal = QStringLiteral("正在开播，无法进入其他房间");
    bool refused = false;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* box = shownBoxWith(refusal);
        if (!box || refused) {
            return;
        }
        refused = true;
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* ok = okButtonOf(box)) {
                ok->click();
            } else {
                box->close();
            }
        });
    });
    answer.start();
    userClick(found.browser->viewport(), Qt::LeftButton, {}, found.at);
    QTRY_VERIFY_WITH_TIMEOUT(refused && !shownBoxWith(refusal), scaledMs(kReplyMs));
    answer.stop();
    QVERIFY(mgr->m_bLiving && !mgr->m_isInRoom);
    QCOMPARE(mgr->m_roomId, ownRoom);
    QVERIFY(!mgr->m_panelEntering && !mgr->m_pendingEntry.pending);
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.leave")).size(), leaves);
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.getRoomBase")).size(), roomBases);
    // Back to the live window, which the refusal brought to the front.
    found.window->close();
    livePanel()->raise();
    livePanel()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(livePanel()->isActiveWindow(), scaledMs(kShownMs));
}

// The picture of this user that a video view of the live window shows: the
// view bound to the user has taken frames.
static VideoRender* playingVideoOf(QWidget* panel, const QString& userId)
{
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        if (render->isVisible() && render->getUserId() == userId && render->frameBuffer().lastSerial() > 0) {
            return render;
        }
    }
    return nullptr;
}

static QString videoReport(QWidget* panel)
{
    QStringList views;
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        views << QStringLiteral("%1 shown %2 user '%3' frames %4")
                     .arg(render->objectName())
                     .arg(render->isVisible())
                     .arg(render->getUserId())
                     .arg(render->frameBuffer().lastSerial());
    }
    return views.join(QStringLiteral("; "));
}

void TestAnchorDay::findSubscriptionLink(SubscriptionLink& found)
{
    // What the world pushed meanwhile (an official notice) is put away first.
    dismissRoomPopups();
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(home(), "radioButton_msg"), Qt::LeftButton);
    auto* subscriptions = named<QPushButton>(home(), "pushButton_subscribeService");
    QVERIFY(subscriptions);
    QTRY_VERIFY_WITH_TIMEOUT(subscriptions->isVisible(), scaledMs(kShownMs));
    // The messages page's rows open on a double click.
    userDoubleClick(subscriptions);
    RMessageWarnWidget* window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = shownWindow<RMessageWarnWidget>()) != nullptr && window->kind() == 18, scaledMs(kReplyMs));
    const auto noticeOf = [window](const QString& text) -> RMessageItem* {
        for (QWidget* item : window->items()) {
            auto* entry = qobject_cast<RMessageItem*>(item);
            if (entry && peltra::test::withoutIsolates(entry->textBrowser()->toPlainText()).contains(text)) {
                return entry;
            }
        }
        return nullptr;
    };
    RMessageItem* notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (notice = noticeOf(QStringLiteral("你订阅的主播星河主播开播了"))) != nullptr, scaledMs(kReplyMs));
    window->scrollArea()->ensureWidgetVisible(notice);
    QVERIFY(settled(notice));
    dismissRoomPopups({ window });
    // The link, where the notice draws it.
    found.window = window;
    QTextBrowser* browser = found.browser = notice->textBrowser();
    QPoint link;
    for (QTextBlock block = browser->document()->begin(); block.isValid() && link.isNull(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                QTextCursor cursor(browser->document());
                cursor.setPosition(it.fragment().position() + 1);
                link = browser->cursorRect(cursor).center();
                break;
            }
        }
    }
    QVERIFY2(!link.isNull(), qPrintable(browser->toHtml()));
    found.at = link;
}

void TestAnchorDay::anotherAnchorsRoomFromASubscription()
{
    // Off air, on the messages page the anchor opens "订阅消息" and follows
    // "进入直播间" of 星河主播's notice into that anchor's room as a viewer:
    // the anchor's picture plays, the header names that anchor, the room's
    // viewers talk and the anchor's own line arrives, none marked as failed.
    // Leaving the room brings the home window back.
    const QString star = QStringLiteral("10002");
    const QString starRoom = QStringLiteral("LP10002");
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    QVERIFY(!mgr->m_bLiving);
    SubscriptionLink found;
    findSubscriptionLink(found);
    if (QTest::currentTestFailed()) {
        return;
    }
    auto* subscriptions = named<QPushButton>(home(), "pushButton_subscribeService");
    checkWhatTheUserSees({ found.browser });
    userClick(found.browser->viewport(), Qt::LeftButton, {}, found.at);

    // The live window shows that anchor's room.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_roomId == starRoom && !mgr->m_panelEntering, scaledMs(kRoomMs));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QVERIFY(mgr->m_isInRoom);
    QTRY_COMPARE_WITH_TIMEOUT(
        named<QLabel>(panel, "label_liveRoomName")->text(), QStringLiteral("星河主播的直播间"), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        named<QLabel>(panel, "label_liveRoomId")->text(), QStringLiteral("ID:") + star, scaledMs(kShownMs));
    auto* logo = named<QWidget>(panel, "label_liveMasterLogo");
    QVERIFY(logo && logo->isVisible());
    // The anchor's picture plays; nothing still says it is connecting.
    VideoRender* picture = nullptr;
    QVERIFY2(peltra::test::dayWait([&] { return (picture = playingVideoOf(panel, star)) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    // The anchor stands in a PK against 小满, an anchor of her own room: the
    // other side's picture plays beside the anchor's, not an empty second side.
    QVERIFY2(peltra::test::dayWait([&] { return playingVideoOf(panel, QStringLiteral("10006")) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    for (RCameraLoadingWidget* loading : panel->findChildren<RCameraLoadingWidget*>()) {
        QVERIFY2(!loading->isVisible(), qPrintable(videoReport(panel)));
    }
    // The room's last lines, then its viewers speaking now, none failed.
    VERIFY_CHAT_PAGE(peltra::test::dayWait(
        [this] { return chatPageShows(QStringLiteral("晚上好，主播今天唱什么？")); }, kScenarioMs));
    VERIFY_CHAT_PAGE(
        peltra::test::dayWait([this] { return chatPageShows(QStringLiteral("星河今天唱什么歌呀？")); }, kScenarioMs));
    // The anchor says hello there.
    RChatList* chat = panel->findChild<RChatList*>();
    QTextEdit* input = chat->getSendTextEdit();
    const QString hello = QStringLiteral("星河晚上好，来听歌啦");
    input->setFocus();
    typeText(input, hello);
    userKey(input, Qt::Key_Return);
    if (!peltra::test::dayWait([input] { return input->toPlainText().isEmpty(); }, kGlanceMs)) {
        userClick(input);
        userKey(input, Qt::Key_Return);
    }
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(hello); }, kReplyMs));
    VERIFY_CHAT_PAGE(!chatPageShows(QStringLiteral("发送失败")));
    QVERIFY(RLocalImRelay::of(m_server)->members(starRoom).contains(kAnchorId));
    found.window->close();
    dismissRoomPopups();
    checkWhatTheUserSees({ picture, input, chat->getPublicChatWeb() });

    // The anchor leaves the room: the home window is back, the room is left.
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QVERIFY(leave->isVisible() && leave->isEnabled());
    const int leaves = m_server->requests(QStringLiteral("RoomCmd.leave")).size();
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving && mgr->m_roomId.isEmpty(), scaledMs(kShownMs));
    QVERIFY(m_server->requests(QStringLiteral("RoomCmd.leave")).size() > leaves);
    QCOMPARE(m_server->lastRequest(QStringLiteral("RoomCmd.leave")).message->toJsonObject().value("roomId").toString(),
        starRoom);
    QTRY_VERIFY_WITH_TIMEOUT(home()->isVisible(), scaledMs(kShownMs));
    checkTheKeysAreHome();
    checkWhatTheUserSees({ subscriptions });
}

void TestAnchorDay::checkTheKeysAreHome()
{
    if (!onXDesktop()) {
        return;
    }
    const auto keys = [] {
        const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
        return QStringLiteral("the keys in %1 (%2), the client's active window %3")
            .arg(front.exists ? front.title : QStringLiteral("no window"))
            .arg(front.windowId, 0, 16)
            .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        peltra::os::foregroundWindow().windowId == home()->winId(), qPrintable(keys()), scaledMs(kSettledMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), home(), scaledMs(kShownMs));
}

void TestAnchorDay::channelHallWithItsVideo()
{
    // The anchor takes a seat in the channel's first hall, where the anchor
    // the world puts on its mic is on air: the hall's header, the member list
    // with the anchor in it, the mic order counting down the turn on air, the
    // on-air member's picture, and none of the own room's boxes. Leaving
    // closes the live window.
    const QString hallId = QStringLiteral("30001");
    const QString star = worldFile(m_server, QStringLiteral("carousel.json"))
                             .value(QStringLiteral("rooms"))
                             .toObject()
                             .value(hallId)
                             .toObject()
                             .value(QStringLiteral("liveUserId"))
                             .toString();
    QVERIFY(!star.isEmpty());
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    // The start button is on the friends page (the visit before left the
    // messages page open).
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
    userClick(named<QAbstractButton>(home(), "pushButton_playLive"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    auto* unionMode = named<QRadioButton>(options, "radioButton_unionMode");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    if (title->text().isEmpty()) {
        typeText(title, QStringLiteral("夏天的风的直播间"));
    }
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    userClick(unionMode, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(go->isEnabled(), scaledMs(kShownMs));
    userClick(go, Qt::LeftButton);
    auto* chooser = panel->findChild<RUnionLivePanel*>();
    QVERIFY(chooser);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->isVisible(), scaledMs(kReplyMs));
    const auto itemNamed = [](QListWidget* list, const QString& text) -> QListWidgetItem* {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().trimmed() == text) {
                return list->item(row);
            }
        }
        return nullptr;
    };
    QListWidget* unions = chooser->unionList();
    QListWidget* rooms = chooser->channelList();
    QListWidgetItem* guild = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((guild = itemNamed(unions, QStringLiteral("星光公会"))) != nullptr, scaledMs(kShownMs));
    userClick(unions->viewport(), Qt::LeftButton, {}, unions->visualItemRect(guild).center());
    QListWidgetItem* hall = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hall = itemNamed(rooms, QStringLiteral("星光一厅"))) != nullptr, scaledMs(kShownMs));
    userClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(hall).center());
    QTRY_VERIFY_WITH_TIMEOUT(chooser->startButton()->isEnabled(), scaledMs(kShownMs));
    userClick(chooser->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_bLiving && mgr->m_roomId == hallId, scaledMs(kRoomMs));
    QCOMPARE(mgr->m_liveMode, 2);

    // The hall's header: its name and the channel's pretty number.
    auto* roomName = named<QLabel>(panel, "label_liveRoomName");
    auto* roomId = named<QLabel>(panel, "label_liveRoomId");
    QTRY_COMPARE_WITH_TIMEOUT(roomName->text(), QStringLiteral("星光一厅"), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(roomId->text(), QStringLiteral("<font color=#FFE400>ID:8888</font>"), scaledMs(kShownMs));
    // The anchor is among the hall's members.
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    auto* model = qobject_cast<rUserTreeModel*>(list->treeView()->model());
    QVERIFY(model);
    QTRY_VERIFY_WITH_TIMEOUT(model->contains(hallId, kAnchorId), scaledMs(kReplyMs));
    // The hall's audience is the one the world lists for it, with the anchor:
    // the live's own events, which happen in the own room, take nobody away.
    const int listed = listedAudience(m_server, hallId);
    QVERIFY(listed > 0);
    const QModelIndex hallRow = model->indexOf(hallId, QString());
    QVERIFY(hallRow.isValid());
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(hallRow), listed + 1, scaledMs(kReplyMs));
    QVERIFY(model->contains(hallId, star));
    // The mic order names that anchor on air with the turn's time left,
    // which runs down.
    QLabel* timer = nullptr;
    const auto onAirTimer = [&] {
        for (QLabel* label : panel->findChildren<QLabel*>(QStringLiteral("label_timer"))) {
            if (label->isVisible()) {
                return label;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((timer = onAirTimer()) != nullptr, scaledMs(kReplyMs));
    const auto secondsOf = [](const QLabel* label) { return label->text().chopped(1).toInt(); };
    QVERIFY2(timer->text().endsWith(QLatin1Char('s')) && secondsOf(timer) > 0, qPrintable(timer->text()));
    const int first = secondsOf(timer);
    QTRY_VERIFY_WITH_TIMEOUT((timer = onAirTimer()) && secondsOf(timer) < first, scaledMs(kSettledMs));
    QCOMPARE(mgr->getLiveAnchorId(), star);
    // Her picture plays.
    VideoRender* picture = nullptr;
    QVERIFY2(peltra::test::dayWait([&] { return (picture = playingVideoOf(panel, star)) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    // The hall's members talk there.
    VERIFY_CHAT_PAGE(
        peltra::test::dayWait([this] { return chatPageShows(QStringLiteral("晚晴唱得真好听～")); }, kScenarioMs));
    // The own room's rocket box is not here.
    auto* rocket = panel->findChild<RocketBoxWidget*>();
    QVERIFY(!rocket || !rocket->isVisible());
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));
    dismissRoomPopups();
    checkWhatTheUserSees({ roomName, roomId, picture, leave });

    // Leaving the hall closes the live window.
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!model->contains(hallId, kAnchorId) || mgr->m_roomId != hallId, scaledMs(kShownMs));
    checkTheKeysAreHome();
}

void TestAnchorDay::liveWithoutRains()
{
    m_server->setLiveScenario(m_secondLiveEvents.fileName());
}

void TestAnchorDay::closeTheLiveWindow()
{
    QWidget* title = named<QWidget>(livePanel(), "widget_title");
    QVERIFY(title);
    userClick(named<QPushButton>(title, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!livePanel()->isVisible(), scaledMs(kShownMs));
}

void TestAnchorDay::signOutAndInAgain()
{
    // The anchor closes the live window with its summary.
    closeTheLiveWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    // Signing out: the client tells the server, which forgets the connection's account.
    const int offline = m_server->requests(QStringLiteral("UserCmd.offline")).size();
    bool signedOut = false;
    RLoginOutMgr::getInstance()->logout().then([&] { signedOut = true; }).fail([] {});
    QTRY_VERIFY_WITH_TIMEOUT(signedOut, scaledMs(kReplyMs));
    QCOMPARE(m_server->requests(QStringLiteral("UserCmd.offline")).size(), offline + 1);

    // Signing in again, through the login window a new start shows: the
    // account is remembered.
    const int logins = m_server->requests(QStringLiteral("UserCmd.login")).size();
    auto* login = new RLoginWidget(nullptr);
    login->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<RLoginWidget> guard(login);
    QSignalSpy finished(login, &RLoginWidget::sigLoginFinished);
    login->show();
    auto* account = named<QComboBox>(login, "comboBox_userName");
    auto* password = named<QLineEdit>(login, "lineEdit_password");
    auto* button = named<QPushButton>(login, "pushButton_login");
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), scaledMs(kShownMs));
    QVERIFY(account->currentText() == kAccount || account->currentText() == kAnchorId);
    // The new login window lies under its mask while it asks for an update.
    auto* mask = login->findChild<RMonLayer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!mask || !mask->isVisible(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ account, password, button });
    password->clear();
    userKeys(password, kPassword);
    userClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, scaledMs(kSignInMs));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(m_server->requests(QStringLiteral("UserCmd.login")).size(), logins + 1);
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), kAnchorId);
    if (guard) {
        guard->close();
    }
    checkWhatTheUserSees({ home() });
}

void TestAnchorDay::redPacketOnAir()
{
    // The anchor sends a red packet from the room's bar, grabs a share of it
    // from the box that shows in the room, and sees the award, then who
    // grabbed what when its time is up.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    auto* bonus = named<QPushButton>(panel, "pushButton_bonus");
    QVERIFY(bonus);
    QTRY_VERIFY_WITH_TIMEOUT(bonus->isVisible(), scaledMs(kShownMs));
    userClick(bonus, Qt::LeftButton);
    const auto shownSendDialog = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<rSendBonusWidget*>(window); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return static_cast<rSendBonusWidget*>(nullptr);
    };
    rSendBonusWidget* send = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((send = shownSendDialog()), scaledMs(kReplyMs));
    const QPointer<rSendBonusWidget> sendGuard(send);
    // The shortest grab time, so the result comes soon.
    QRadioButton* soonest = named<QWidget>(send, "frame_time_button")->findChildren<QRadioButton*>().value(0);
    QVERIFY(soonest);
    userClick(soonest, Qt::LeftButton);
    auto* confirm = named<QPushButton>(send, "pushButton_confirm");
    QVERIFY(confirm->isEnabled());
    checkWhatTheUserSees({ send, confirm });
    userClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sendGuard || !sendGuard->isVisible(), scaledMs(kReplyMs));

    const auto resultShown = [panel] {
        return panel->bonusResult() ? static_cast<QWidget*>(panel->bonusResult()) : panel->bonusResultTigger();
    };
    const QPointer<QWidget> earlierResult = resultShown();
    rBonusBox* box = panel->bonusBox();
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible() && box->redPacketId().contains(QLatin1String("-S")), scaledMs(kReplyMs));
    checkWhatTheUserSees({ box });
    userClick(box, Qt::LeftButton);
    QWidget* grab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (grab = panel->bonusCheck() ? static_cast<QWidget*>(panel->bonusCheck()) : panel->bonusCheckTigger())
            && grab->isVisible(),
        scaledMs(kReplyMs));
    auto* open = named<QPushButton>(grab, "pushButton_open");
    QTRY_VERIFY_WITH_TIMEOUT(open->isVisible() && open->isEnabled(), scaledMs(kShownMs));
    userClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(named<QStackedWidget>(grab, "stackedWidget")->currentIndex(), 1, scaledMs(kReplyMs));
    QVERIFY(!named<QLabel>(grab, "label_gift")->text().isEmpty());
    checkWhatTheUserSees({ grab });
    grab->close();

    // A new result dialog replaces any earlier one.
    QWidget* result = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (result = resultShown()) && result != earlierResult && result->isVisible(), scaledMs(kScenarioMs));
    checkWhatTheUserSees({ result });
    result->close();
}

void TestAnchorDay::roomEffectsOnAir()
{
    // Viewers enter (a car, a noble, a custom car) and show in the car and
    // noble banners in the order they came; horns of two kinds shout in their
    // skins; a head sticker shows in the chat and a stamp flies to the
    // anchor; a certificate, a wedding invitation and the custom car play;
    // the pendant turns its cards. Then the anchor puts a head sticker on a
    // viewer and shouts a horn from the chooser the web gift panel opens.
    RLivePanel* panel = livePanel();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QVERIFY(mgr->m_bLiving);
    dismissRoomPopups();
    // The lucky dragon's result the live's scenario brought lies over the
    // video until the anchor closes it: the effects play there.
    if (rDragonOver* dragon = panel->dragonOver(); dragon && dragon->isVisible()) {
        userClick(named<QPushButton>(dragon, "pushButton_close"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dragon->isVisible(), scaledMs(kShownMs));
    }
    const QPointer<RDynamicCarWidget> car = mgr->m_carEnterWidget;
    const QPointer<RDynamicEnterWidget> noble = mgr->m_nobleEnterWidget;
    QVERIFY(car && noble && panel->flashManager());
    // The live's own entrants have passed first (an idle banner hides its
    // plate, not itself).
    const auto showing = [](QWidget* banner) {
        for (const char* plate : { "widget_bg", "widget_nobility_bg" }) {
            if (QWidget* shown = named<QWidget>(banner, plate); shown && shown->isVisible()) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!showing(car) && !showing(noble), scaledMs(kPlayedOutMs));

    const QStringList entrants { QStringLiteral("橘子汽水"), QStringLiteral("路过的鲸鱼"), QStringLiteral("喜帖小猫") };
    // The head sticker and the stamp are the festival's of the world's date:
    // out of every festival's days the scenario has none.
    QString festivalSticker;
    for (const QJsonValue& value :
        QJsonDocument::fromJson(m_server->world().readFile(QStringLiteral("scenarios/roomeffects.json"))).array()) {
        const QJsonObject step = value.toObject();
        if (step.value(QStringLiteral("broadcast")).toString() == QLatin1String("HeadStampResult.HeadStampBroadcast")
            && RLocalServer::isOnItsDates(step, QDate::currentDate())) {
            festivalSticker
                = step.value(QStringLiteral("message")).toObject().value(QStringLiteral("stampName")).toString();
        }
    }
    const int effectsSeen = festivalSticker.isEmpty() ? 1 : 2; // the custom car, the stamp
    QStringList shownNames; // in the order they first showed
    QSet<QString> seen;
    QSet<QString> pendantCards;
    QSet<QString> hornKinds;
    QStringList effectKeys; // of the animations the room's effect queue started
    const QMetaObject::Connection started = connect(panel->flashManager(), &rFlashManager::sigStartPlay, this,
        [&effectKeys, panel] { effectKeys << panel->flashManager()->currentItem().customKey; });
    const auto stopWatching = qScopeGuard([started] { disconnect(started); });
    const auto sample = [&] {
        for (QWidget* banner : { static_cast<QWidget*>(car.data()), static_cast<QWidget*>(noble.data()) }) {
            if (!banner || !banner->isVisible() || !showing(banner)) {
                continue;
            }
            // (A noble's plate may hold the name inside the server's entry text.)
            for (QLabel* label : banner->findChildren<QLabel*>()) {
                for (const QString& name : entrants) {
                    if (label->isVisible() && label->text().contains(name) && !shownNames.contains(name)) {
                        shownNames << name;
                    }
                }
            }
        }
        if (car && car->findChild<rEnterCarCustom*>() && car->findChild<rEnterCarCustom*>()->isVisible()) {
            seen << QStringLiteral("custom car");
        }
        if (panel->barrageHeadIcon() && panel->barrageHeadIcon()->isVisible()) {
            seen << QStringLiteral("stamp");
        }
        if (auto* pendant = panel->findChild<BabyWidgetPalyer*>(); pendant && pendant->isVisible()) {
            pendantCards << pendant->frontCard()->info().userId;
        }
        if (RHornChat* horns = panel->hornChat(); horns && horns->isVisible()) {
            for (const HornQueueItem& item : horns->queue()) {
                if (item.showTime.isValid()) {
                    hornKinds << item.giftId;
                }
            }
        }
        return shownNames.size() == entrants.size() && seen.size() == effectsSeen && pendantCards.size() >= 2
            && hornKinds.contains(QStringLiteral("ConfessionsHorn"))
            && hornKinds.contains(QStringLiteral("BirthdayHorn"))
            && effectKeys.contains(QString::fromLatin1(RCherryCertificateEffect::staticMetaObject.className()))
            && effectKeys.contains(QString::fromLatin1(rWeddingInvitation::staticMetaObject.className()));
    };
    QVERIFY(m_server->playScenario(QStringLiteral("roomeffects.json")));
    const bool all = peltra::test::dayWait(sample, kPlayedOutMs);
    QVERIFY2(all,
        qPrintable(QStringLiteral("banners %1; seen %2; pendant %3; horns %4; effects %5")
                       .arg(shownNames.join(QLatin1Char(',')), QStringList(seen.values()).join(QLatin1Char(',')),
                           QStringList(pendantCards.values()).join(QLatin1Char(',')),
                           QStringList(hornKinds.values()).join(QLatin1Char(',')), effectKeys.join(QLatin1Char(',')))));
    QCOMPARE(shownNames, entrants);
    // The sticker the scenario put on shows in the gift and notice chat.
    if (!festivalSticker.isEmpty()) {
        QVERIFY2(peltra::test::dayWait(
                     [this, festivalSticker] {
                         return giftChatText().contains(QStringLiteral("戴上了头章 ") + festivalSticker);
                     },
                     kReplyMs),
            qPrintable(giftChatText().right(300)));
    }
    checkWhatTheUserSees({ panel->hornChat(), panel->findChild<BabyWidgetPalyer*>() });

    // The anchor puts a head sticker on a viewer: paid, worn, told in the chat.
    RHeadStampDataMgr* stickers = RHeadStampDataMgr::getInstance();
    const int stickerSends = m_server->requests(QStringLiteral("HeadStampCmd.sendHeadStamp")).size();
    rGiftManager::getInstance()->sendFunStamp(QStringLiteral("1002"), QStringLiteral("10003"));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("HeadStampCmd.sendHeadStamp")).size(), stickerSends + 1, scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        stickers->getUserHeadStampId(QStringLiteral("10003")), QStringLiteral("1002"), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::dayWait(
                 [this] { return giftChatText().contains(QStringLiteral("你 给 路过的鲸鱼 戴上了头章 新年大吉")); },
                 kReplyMs),
        qPrintable(giftChatText().right(300)));

    // A horn from the chooser the web gift panel opens comes back as a shout.
    auto* giftButton = named<QPushButton>(panel, "pushButton_gift");
    userClick(giftButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        RCefGiftPanel::currentPanel() && RCefGiftPanel::currentPanel()->isVisible(), scaledMs(kShownMs));
    const QPointer<RCefGiftPanel> giftPanel = RCefGiftPanel::currentPanel();
    const auto closePanel = qScopeGuard([&giftPanel] {
        if (giftPanel) {
            giftPanel->close();
        }
    });
    const auto pageView = [] { return BrowserViews::pageView(QStringLiteral("/h5/giftpanel/index.html")); };
    QTRY_VERIFY_WITH_TIMEOUT(pageView(), scaledMs(kPageLoadMs));
    const QString hornGift = QStringLiteral("A136G01");
    QVERIFY(peltra::test::dayWait(
        [&] { return clickElement(pageView(), QStringLiteral("#gift-") + hornGift); }, kPageLoadMs));
    QVERIFY(peltra::test::dayWait(
        [&] {
            return pageView() && runScript(pageView()->page(), QStringLiteral("selected()")).toString() == hornGift;
        },
        kSettledMs));
    QVERIFY(clickElement(pageView(), QStringLiteral("#special button:first-child")));
    HornRandom* chooser = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((chooser = shownWindow<HornRandom>()) != nullptr, scaledMs(kReplyMs));
    const QPointer<HornRandom> chooserGuard(chooser);
    QTRY_VERIFY_WITH_TIMEOUT(
        !chooser->contentList().isEmpty() && chooser->buttonGroup()->button(0), scaledMs(kReplyMs));
    const QString shout = chooser->contentList().first();
    userClick(chooser->buttonGroup()->button(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->sendButton()->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ chooser, chooser->sendButton() });
    userClick(chooser->sendButton(), Qt::LeftButton);
    const QString ownId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const auto shouted = [&] {
        const RHornChat* horns = panel->hornChat();
        if (!horns || !horns->isVisible()) {
            return false;
        }
        return std::any_of(horns->queue().cbegin(), horns->queue().cend(), [&](const HornQueueItem& item) {
            return item.content == shout && item.userId == ownId && item.giftId == hornGift;
        });
    };
    QVERIFY(peltra::test::dayWait(shouted, kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!chooserGuard || !chooserGuard->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ panel->hornChat() });
}

void TestAnchorDay::activityPopupsOnAir()
{
    // The room's activities bring their popups one after the other, each
    // looked at and put away again: the heartbeat task, the red-envelope rain
    // box with its explanation, the rain's result, the annual event's results,
    // the lucky-bag box, the star level-up, the wedding banner, and a rocket
    // box the anchor opens for its prize.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();

    QVERIFY(m_server->playScenario(QStringLiteral("heartbeat.json")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->heartBeatWidget() && hub->heartBeatWidget()->isVisible(), scaledMs(kReplyMs));
    // The task's progress comes to the same popup; the anchor closes it.
    const QPointer<HeartBeatSignals> heartbeat = hub->heartBeatWidget();
    QTRY_COMPARE_WITH_TIMEOUT(heartbeat->heartBeatSignalInfo().clickNum, 3, scaledMs(kReplyMs));
    QVERIFY(heartbeat->isVisible());
    auto* closeHeartbeat = named<QPushButton>(heartbeat, "pushButton_close");
    checkInTheRoom({ heartbeat, closeHeartbeat });
    userClick(closeHeartbeat, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!heartbeat || !heartbeat->isVisible(), scaledMs(kShownMs));

    // The rain box in the room's corner; a click on it explains the rains.
    auto* rainBox = panel->findChild<rRedEnveLopeBox*>();
    auto* explain = panel->findChild<rRedEnvelopeExplain*>();
    QVERIFY(rainBox && explain);
    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.RoomCornerRainInfo")));
    QTRY_VERIFY_WITH_TIMEOUT(rainBox->isVisible(), scaledMs(kReplyMs));
    QWidget* rainIcon = named<QWidget>(rainBox, "webEngineView");
    QTRY_VERIFY_WITH_TIMEOUT(rainIcon->isVisible(), scaledMs(kShownMs));
    // The room's pendant may lie over the box's middle: the anchor clicks
    // the part of the rain that shows.
    dismissRoomPopups();
    userClick(rainIcon, Qt::LeftButton, {}, uncoveredPoint(rainIcon));
    QTRY_VERIFY_WITH_TIMEOUT(explain->isVisible(), scaledMs(kReplyMs));
    // The room's rains, one row each, and no more of the video than the rows.
    QTRY_COMPARE_WITH_TIMEOUT(explain->findChildren<rExplainItem*>().size(), 2, scaledMs(kShownMs));
    QCOMPARE(
        named<QLabel>(explain->findChildren<rExplainItem*>().at(0), "label_e2")->text(), QStringLiteral("夏天的风"));
    QCOMPARE(explain->height(), 2 * 28);
    checkInTheRoom({ rainBox, explain });
    explain->hide();

    // A candy rain's page comes over the whole room while the anchor is
    // typing in the chat: it came by itself, so the keys stay in the chat
    // input. The anchor puts the page away with its "关闭". (The page would
    // end itself some seconds on: that end is held off here, so that what
    // closes it is the click.)
    QTextEdit* chatInput = panel->findChild<RChatList*>()->getSendTextEdit();
    if (onXDesktop()) {
        userClick(chatInput);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), chatInput->window(), scaledMs(kShownMs));
    }
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(rainPageUp(nullptr), scaledMs(kPageLoadMs));
    const QPointer<QWidget> rainPage = panel->activityWeb();
    QVERIFY(rainPage && rainPage->isVisible());
    QCOMPARE(rainPage->windowTitle(), QStringLiteral("活动页面"));
    // Drawn inside the live window over all of it, no window of its own.
    QVERIFY(!rainPage->isWindow());
    QCOMPARE(rainPage->window(), static_cast<QWidget*>(panel));
    QCOMPARE(rainPage->geometry(), panel->rect());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && window->windowTitle() == QStringLiteral("活动页面");
    }));
    auto* rainView = named<QWebEngineView>(rainPage, "activityWeb");
    QVERIFY(rainView);
    QTRY_COMPARE_WITH_TIMEOUT(rainView->title(), QStringLiteral("活动详情"), scaledMs(kPageLoadMs));
    if (onXDesktop()) {
        // On the screen the room shows through the margins, dimmed, not
        // black.
        auto* margin = named<QWidget>(rainPage, "widget_left");
        const QPoint at = screenPointOf(margin, QPoint(0, 0));
        const auto marginIsBlack = [&] {
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, at.x(), at.y(), margin->width(), margin->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < shown.height(); y += 4) {
                for (int x = 0; x < shown.width(); x += 4) {
                    if (qGray(shown.pixel(x, y)) > 8) {
                        return false;
                    }
                }
            }
            return true;
        };
        QVERIFY2(
            peltra::test::dayWait([&] { return !marginIsBlack(); }, kSettledMs), "the room is black beside the page");
        // And the page draws itself where it lies: the screen shows what the
        // page's view holds.
        const QPoint pageAt = screenPointOf(rainView, QPoint(0, 0));
        const auto pageShows = [&] {
            const QImage drawn = rainView->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, pageAt.x(), pageAt.y(), rainView->width(), rainView->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            if (drawn.size() != shown.size()) {
                return false;
            }
            for (int y = drawn.height() / 8; y < drawn.height(); y += drawn.height() / 4) {
                for (int x = drawn.width() / 8; x < drawn.width(); x += drawn.width() / 4) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = shown.pixel(x, y);
                    if (qAbs(qRed(a) - qRed(b)) > 12 || qAbs(qGreen(a) - qGreen(b)) > 12
                        || qAbs(qBlue(a) - qBlue(b)) > 12) {
                        return false;
                    }
                }
            }
            return true;
        };
        QVERIFY2(peltra::test::dayWait(pageShows, kSettledMs), "the page is not drawn where it lies");
    }
    QVERIFY(runScript(rainView->page(),
        QStringLiteral("(function(){var last=setTimeout(function(){},0);for(var i=0;i<=last;++i)clearTimeout(i);"
                       "return true;})()"))
                .toBool());
    checkWhatTheUserSees({ rainView });
    if (onXDesktop()) {
        // However long the desktop takes to settle, the keys do not move to
        // the page, and what the anchor types lands in the chat input.
        const auto keysElsewhere
            = [chatInput] { return peltra::os::foregroundWindow().windowId != chatInput->window()->winId(); };
        QVERIFY2(peltra::test::dayWait([&] { return !keysElsewhere(); }, kSettledMs),
            qPrintable(QStringLiteral("the keys in %1").arg(peltra::os::foregroundWindow().title)));
        QVERIFY2(!peltra::test::dayWait(keysElsewhere, 3500),
            qPrintable(QStringLiteral("the keys in %1").arg(peltra::os::foregroundWindow().title)));
        chatInput->clear();
        QVERIFY(xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("hello") }));
        QTRY_COMPARE_WITH_TIMEOUT(chatInput->toPlainText(), QStringLiteral("hello"), scaledMs(kSettledMs));
        chatInput->clear();
        QCOMPARE(QApplication::activeWindow(), chatInput->window());
    }
    QVERIFY(clickElement(rainView, QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!rainPage || !rainPage->isVisible(), scaledMs(kSettledMs));
    QVERIFY(!rainPageUp(nullptr));
    if (onXDesktop()) {
        // The click on the page gave the live window the keys; with the page
        // gone the anchor types in the chat input again.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), chatInput->window(), scaledMs(kSettledMs));
        QVERIFY(xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("again") }));
        QTRY_COMPARE_WITH_TIMEOUT(chatInput->toPlainText(), QStringLiteral("again"), scaledMs(kSettledMs));
        chatInput->clear();
    }

    // The next rain ends while its page is up, the anchor's missed: the page
    // goes and the rain's card comes over the live window.
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(rainPageUp(nullptr), scaledMs(kPageLoadMs));
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->textResult() && hub->textResult()->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!rainPageUp(nullptr), scaledMs(kShownMs));
    QCOMPARE(hub->textResult()->windowTitle(), QStringLiteral("活动详情"));
    checkInTheRoom({ hub->textResult() });
    hub->textResult()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->annualBoxAward() && panel->annualBoxAward()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->annualBoxAward() });
    panel->annualBoxAward()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("ActivityResult.ActivityEndResultList")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->annualEvent() && hub->annualEvent()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ hub->annualEvent() });
    hub->annualEvent()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("ActivityResult.LuckyBagDoubleTipsBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->luckyBagBox() && panel->luckyBagBox()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->luckyBagBox() });

    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-dragon.json"), QStringLiteral("UserResult.StarLevelUpBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->starLevelUpWidget() && panel->starLevelUpWidget()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->starLevelUpWidget() });
    panel->starLevelUpWidget()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("BroadcastResult.CenturyWeddingBroadCast")));
    rWeddingStyleWidget* wedding = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (wedding = panel->findChild<rWeddingStyleWidget*>()) && wedding->isVisible(), scaledMs(kReplyMs));
    // The ceremony is two minutes away ("countDown" is in milliseconds).
    const QString countdown = named<QLabel>(wedding, "label_time")->text();
    static const QRegularExpression seconds(QStringLiteral("^倒数(\\d+)s$"));
    const QRegularExpressionMatch match = seconds.match(countdown);
    QVERIFY2(match.hasMatch() && match.captured(1).toInt() > 60, qPrintable(countdown));
    checkInTheRoom({ wedding });
    // Its end comes the same way.
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("BroadcastResult.CenturyWeddingBroadCast"), 1));
    QTRY_VERIFY_WITH_TIMEOUT(!wedding->isVisible(), scaledMs(kReplyMs));

    // The rocket box: one click (a burst counts once) opens it for its prize.
    auto* rocket = panel->findChild<RocketBoxWidget*>();
    QVERIFY(rocket);
    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-horn.json"), QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo")));
    QTRY_VERIFY_WITH_TIMEOUT(
        rocket->isVisible() && !rocket->isOpen() && !rocket->boxId().isEmpty(), scaledMs(kReplyMs));
    checkInTheRoom({ rocket });
    const int openings = m_server->requests(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox")).size();
    dismissRoomPopups();
    // (Two quick presses: a double click.)
    userDoubleClick(rocket);
    RocketBoxSuccessWidget* prize = rocket->successWidget();
    QTRY_VERIFY_WITH_TIMEOUT(prize->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(m_server->requests(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox")).size(), openings + 1);
    QVERIFY(rocket->isOpen());
    QVERIFY(!rocket->failedWidget()->isVisible());
    checkInTheRoom({ prize });
    prize->close();
    dismissRoomPopups();
}

bool TestAnchorDay::playScenarioStep(const QString& scenario, const QString& broadcast, int occurrence)
{
    bool readable = false;
    const QByteArray bytes = m_server->world().readFile(QStringLiteral("scenarios/") + scenario, &readable);
    for (const QJsonValue& step : QJsonDocument::fromJson(bytes).array()) {
        if (step.toObject().value(QStringLiteral("broadcast")).toString() == broadcast && occurrence-- == 0) {
            return m_server->playStep(step.toObject());
        }
    }
    qWarning() << "no step" << broadcast << "in" << scenario << readable;
    return false;
}

QString TestAnchorDay::giftChatText() const
{
    auto* notices = named<rWebLobby>(livePanel(), "web_public");
    return notices
        ? runScript(notices->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString()
        : QString();
}

void TestAnchorDay::prankMenuOnAir()
{
    // The anchor opens the prank editor from the gift bar, adds an item to the
    // menu, changes it and sends the menu into the room's chat.
    userClick(named<QPushButton>(livePanel(), "pushButton_prank"), Qt::LeftButton);
    rNewPrank* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = shownWindow<rNewPrank>()) != nullptr, scaledMs(kShownMs));
    const auto closeEditor = qScopeGuard([&editor] {
        if (editor->itemDialog()) {
            editor->itemDialog()->close();
        }
        editor->close();
    });
    rNewPrankModel* menu = RLiveMgr::getInstance()->getNewPrankModel();
    QTRY_VERIFY_WITH_TIMEOUT(menu->rowCount() > 0, scaledMs(kShownMs));
    checkWhatTheUserSees({ named<QPushButton>(editor, "pushButtonAdd"), named<QPushButton>(editor, "pushButtonSend") });

    const auto fillAndConfirm = [this, editor](const QString& content, const QString& count, bool pickGift) {
        rNewPrankItem* dialog = editor->itemDialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), scaledMs(kShownMs));
        if (pickGift) {
            auto* gifts = named<QListWidget>(dialog, "listWidget");
            QTRY_VERIFY_WITH_TIMEOUT(gifts->count() > 0, scaledMs(kShownMs));
            gifts->setCurrentRow(0);
        }
        named<QComboBox>(dialog, "comboBoxContent")->setEditText(content);
        named<QComboBox>(dialog, "comboBoxNum")->setEditText(count);
        checkWhatTheUserSees({ named<QPushButton>(dialog, "pushButtonConfirm") });
        userClick(named<QPushButton>(dialog, "pushButtonConfirm"), Qt::LeftButton);
    };
    userClick(named<QPushButton>(editor, "pushButtonAdd"), Qt::LeftButton);
    fillAndConfirm(QStringLiteral("唱一首歌"), QStringLiteral("5"), true);
    const auto rowOf = [menu](const QString& content) {
        for (int row = 0; row < menu->rowCount(); ++row) {
            if (menu->getPrankItemAt(row).prankContent == content) {
                return row;
            }
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("唱一首歌")) >= 0, scaledMs(kReplyMs));
    const int added = rowOf(QStringLiteral("唱一首歌"));

    auto* list = named<QListView>(editor, "listView");
    list->setCurrentIndex(menu->index(added, 0));
    userClick(named<QPushButton>(editor, "pushButtonModify"), Qt::LeftButton);
    fillAndConfirm(QStringLiteral("唱两首歌"), QStringLiteral("6"), false);
    const QString addedId = menu->getPrankItemAt(added).id;
    QTRY_VERIFY_WITH_TIMEOUT(
        menu->getPrankItem(addedId).prankContent == QStringLiteral("唱两首歌"), scaledMs(kReplyMs));

    userClick(named<QPushButton>(editor, "pushButtonSend"), Qt::LeftButton);
    // The menu shows in the room's gift and notice chat.
    auto* notices = named<rWebLobby>(livePanel(), "web_public");
    QVERIFY(notices);
    const auto noticesText = [notices] {
        return runScript(notices->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    };
    QVERIFY2(
        peltra::test::dayWait([&] { return noticesText().contains(QStringLiteral("夏天的风 的整蛊菜单")); }, kReplyMs),
        qPrintable(noticesText().right(300)));

    // A viewer announces the own menu in the room: it shows among the notices
    // as the viewer's menu, never as the protocol's text in the chat.
    const QString viewersMenu = QStringLiteral("[/////整蛊菜单/////]===10003");
    QVERIFY(viewerSends(viewersMenu));
    QVERIFY2(peltra::test::dayWait(
                 [&] { return noticesText().contains(QStringLiteral("路过的鲸鱼 的整蛊菜单")); }, kReplyMs),
        qPrintable(noticesText().right(300)));
    // (A chat line after it: once it shows, the menu would have shown before.)
    const QString after = QStringLiteral("整蛊菜单看到了");
    viewerSays(after);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(after); }, kRoomMs));
    QVERIFY2(!chatPageText().contains(QStringLiteral("[/////")), qPrintable(chatPageText().right(300)));
}

void TestAnchorDay::privateChatFromAUserCard()
{
    // A viewer speaks in the room; the anchor clicks the viewer's name in the
    // chat, and from the user card that opens starts a private chat with the
    // viewer, a friend.
    const QString viewer = QStringLiteral("10003");
    const QString viewerName = QStringLiteral("路过的鲸鱼");
    const QString line = QStringLiteral("主播，下播后私聊你一下");
    viewerSays(line);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(line); }, kRoomMs));
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    const QString mark = QStringLiteral(
        "(function(){var found=false;document.querySelectorAll('.line').forEach(function(l){"
        "if(l.textContent.indexOf('%1')<0)return;var n=l.querySelector('.name');"
        "if(n&&n.textContent==='%2'){document.querySelectorAll('#day-card-target').forEach(function(o){o.id='';});"
        "n.id='day-card-target';found=true;}});return found;})()")
                             .arg(line, viewerName);
    QVERIFY(runScript(page->page(), mark).toBool());
    RUserInfoPanel* card = nullptr;
    const auto cardShown
        = [&] { return (card = rUserInfoPanelManager::getInstance()->panel(viewer)) != nullptr && card->isVisible(); };
    // The room's chat scrolls on as lines come: a click that found the line
    // gone from under it is given again. Before each, the anchor closes the
    // results lying over the room (with the keys kept in the live window, a
    // result of the rains stays up until closed, and results shown side by
    // side may reach over the chat column).
    for (int attempt = 0; attempt < 3 && !cardShown(); ++attempt) {
        dismissRoomPopups();
        QVERIFY(
            peltra::test::dayWait([&] { return clickElement(page, QStringLiteral("#day-card-target")); }, kReplyMs));
        (void)peltra::test::dayWait(cardShown, kShownMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(cardShown(), scaledMs(kReplyMs));
    auto* chatButton = named<QPushButton>(card, "pushButton_chating");
    QVERIFY(chatButton);
    // A friend's card offers the chat, not the friend request.
    QTRY_VERIFY_WITH_TIMEOUT(chatButton->isVisible(), scaledMs(kShownMs));
    QVERIFY(!named<QPushButton>(card, "pushButton_addFri")->isVisible());
    checkWhatTheUserSees({ chatButton });

    userClick(chatButton, Qt::LeftButton);
    rFriendChatWidget* chat = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (chat = rFriendChatManager::getInstance()->chatWindow(viewer)) && chat->isVisible(), scaledMs(kReplyMs));
    QWidget* window = chat->window();
    const auto closeChat = qScopeGuard([window] { window->close(); });
    QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), scaledMs(kShownMs));
    auto* name = named<QLabel>(chat, "labelName");
    // The viewer's pretty number, in its red.
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("<font color=#FF1E44>ID:66666</font>"));
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), viewerName, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(chat, "labelStranger")->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ name, named<QTextEdit>(chat, "textEditSend") });
}

void TestAnchorDay::cleanupTestCase()
{
    // As the client ends: what it does when its event loop ends (the home and
    // live windows go with their pages before the web engine does), then its
    // last steps.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    rGlobalWidgetManager::getInstance()->release();
    unInitRNetWork();
}

void TestAnchorDay::checkWhatTheUserSees(const QList<QWidget*>& shown)
{
    for (QWidget* widget : shown) {
        QVERIFY(widget);
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + QStringLiteral(" is not shown")));
        const QStringList over = coveringWindows(widget, m_order);
        // (With where the X server has the windows and which one has the keys.)
        QVERIFY2(over.isEmpty(),
            qPrintable(QStringLiteral("%1 is covered by %2; the keys in %3; %4")
                           .arg(widget->objectName(), over.join(QStringLiteral(", ")),
                               QApplication::activeWindow()
                                   ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                   : QStringLiteral("none of the client's"),
                               onXDesktop() ? whatLiesAt(widget->mapToGlobal(widget->rect().center())) : QString())));
    }
    const QStringList unfilled = unfilledTexts();
    QVERIFY2(unfilled.isEmpty(), qPrintable(unfilled.join(QLatin1Char('\n'))));
    saveShots();
    // A box just shown may wait a moment for the window system to raise it.
    QStringList boxesCovered;
    (void)peltra::test::dayWait(
        [&] {
            boxesCovered = boxesUnderOtherWindows();
            return boxesCovered.isEmpty();
        },
        kGlanceMs);
    QVERIFY2(boxesCovered.isEmpty(), qPrintable(boxesCovered.join(QLatin1Char('\n'))));
    const QStringList onTheDesktop = desktopProblems(shown);
    QVERIFY2(onTheDesktop.isEmpty(), qPrintable(onTheDesktop.join(QLatin1Char('\n'))));

    QStringList warnings;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(m_logMark)) {
        // (Information lines rank after the fatal ones in QtMsgType.)
        const bool warning = line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg;
        if (warning && !fromTheSurroundings(line)) {
            warnings << line.text;
        }
    }
    m_logMark = LevelLog::instance().mark();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY2(m_unknownCommands.isEmpty(), qPrintable(m_unknownCommands.join(QStringLiteral(", "))));
    m_unknownCommands.clear();
    QVERIFY2(m_failedDownloads.isEmpty(), qPrintable(m_failedDownloads.join(QStringLiteral(", "))));
    m_failedDownloads.clear();
}

void TestAnchorDay::saveShots()
{
    const QString folder = qEnvironmentVariable("PELTRA_DAY_SHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    ++m_shot;
    if (onXDesktop()) {
        // The whole screen, as the X server composes it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/%2-%3-screen.png")
                .arg(folder)
                .arg(m_shot, 2, 10, QLatin1Char('0'))
                .arg(QString::fromLatin1(QTest::currentTestFunction())));
        // Beside it, the client's shown windows as the X server places them,
        // to tell which one a picture shows.
        QFile list(QStringLiteral("%1/%2-%3-windows.txt")
                       .arg(folder)
                       .arg(m_shot, 2, 10, QLatin1Char('0'))
                       .arg(QString::fromLatin1(QTest::currentTestFunction())));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&list);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) {
                    const QRect frame = window->frameGeometry();
                    out << window->metaObject()->className() << ' ' << window->objectName() << ' ' << frame.x() << ','
                        << frame.y() << ' ' << frame.width() << 'x' << frame.height() << ' ' << Qt::hex
                        << window->winId() << Qt::dec << '\n';
                }
            }
            // And the X server's own tree, native child windows included.
            QProcess tree;
            tree.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
            if (tree.waitForFinished(5000)) {
                out << tree.readAllStandardOutput();
            }
        }
        return;
    }
    int n = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty()) {
            continue;
        }
        const QString name
            = QStringLiteral("%1/%2-%3-%4-%5.png")
                  .arg(folder)
                  .arg(m_shot, 2, 10, QLatin1Char('0'))
                  .arg(QString::fromLatin1(QTest::currentTestFunction()))
                  .arg(++n)
                  .arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                      : window->objectName());
        window->grab().save(name);
    }
}

void TestAnchorDay::dismissRoomPopups(const QList<QWidget*>& keep)
{
    RLivePanel* panel = livePanel();
    QList<QPointer<QWidget>> kept;
    for (QWidget* widget : keep) {
        kept << widget;
    }
    waitOutFallingRain();
    QList<QWidget*> live { home(), panel, panel->findChild<RChatList*>()->getSendTextEdit() };
    for (const QPointer<QWidget>& widget : qAsConst(kept)) {
        if (widget) {
            live << widget->window();
        }
    }
    // Closing a window can take others with it: each is looked at only while
    // it is still there.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows << window;
    }
    for (const QPointer<QWidget>& window : qAsConst(windows)) {
        if (!window || !window->isVisible() || live.contains(window)) {
            continue;
        }
        // The live window's own floating parts stay; its dialogs (an activity
        // page over the room) and every other window go. So does the room's
        // gift list: its window lets clicks through, but its page (a browser
        // view of its own) lies over the video.
        bool part = false;
        for (QWidget* parent = window->parentWidget(); parent && !part; parent = parent->parentWidget()) {
            part = parent == panel;
        }
        part = part && !qobject_cast<QDialog*>(window);
        const bool giftList = qobject_cast<RRoomShowGiftList*>(window) != nullptr;
        if (giftList || (!clickableArea(window).isEmpty() && !part && !isBrowserView(window))) {
            qInfo().noquote() << "the anchor closes" << window->metaObject()->className();
            window->close();
        }
    }
    // So do the results and cards that came by themselves inside the live
    // window (its overlay), by their own close buttons: they lie over the
    // room's own buttons. The results show one at a time: closing the one on
    // top shows the one that waited beneath it.
    const auto nextShown = [panel, &kept]() -> QWidget* {
        for (QObject* child : peltra::overlayLayer(panel, peltra::OverlayKind::Popups)->children()) {
            auto* popup = qobject_cast<QWidget*>(child);
            const bool keep = std::any_of(kept.cbegin(), kept.cend(),
                [popup](const QPointer<QWidget>& widget) { return widget == popup || popup->isAncestorOf(widget); });
            if (popup && !popup->isHidden() && !keep) {
                return popup;
            }
        }
        return nullptr;
    };
    for (int round = 0; round < 30; ++round) {
        QWidget* popup = nextShown();
        if (!popup) {
            break;
        }
        // (One that draws nothing yet, as the room's gift list until its
        // page has drawn, is nothing the anchor sees: it is put away.)
        if (!popup->mask().isEmpty() && !popup->mask().intersects(popup->rect())) {
            popup->close();
            continue;
        }
        // (A close button that a window of the host's lies over is out of
        // the anchor's reach: the popup is put away.)
        QAbstractButton* close = closeButtonOf(popup);
        QString under;
        if (close && onXDesktop() && !reaches(close, screenPointOf(close, close->rect().center()), &under)) {
            dayNote(QStringLiteral("the anchor puts away %1 in the live window: its close button lies under %2")
                        .arg(widgetName(popup), under));
            popup->close();
            continue;
        }
        if (!closeArrival(popup, QStringLiteral("in the live window"), true)) {
            break;
        }
    }
}

bool TestAnchorDay::answeredSince(int mark, int state) const
{
    for (int i = mark; i < m_replies.size(); ++i) {
        if (m_replies.at(i).second == state) {
            return true;
        }
    }
    return false;
}

QStringList TestAnchorDay::boxesUnderOtherWindows() const
{
    QStringList found;
    // Only a window system stacks windows; offscreen, the order of showing
    // says nothing about what lies over a box.
    if (!onXDesktop()) {
        return found;
    }
    for (QWidget* box : boxesWaitingForTheHost()) {
        const QStringList over = windowsOverBox(box, m_order);
        if (!over.isEmpty()) {
            found << QStringLiteral("the box %1 (%2) lies under %3")
                         .arg(box->objectName(), QString::fromLatin1(box->metaObject()->className()),
                             over.join(QStringLiteral(", ")));
        }
    }
    return found;
}

QStringList TestAnchorDay::leftoversOfTheLive() const
{
    static const QStringList ofTheLive { QStringLiteral("rWeddingStyleWidget"), QStringLiteral("rLoveBox"),
        QStringLiteral("rLoveBoxPlayer"), QStringLiteral("RpkScheduleWidget"), QStringLiteral("RocketBoxWidget"),
        QStringLiteral("rRedEnveLopeBox"), QStringLiteral("rBonusBox"), QStringLiteral("rDragonButton"),
        QStringLiteral("RHornChat"), QStringLiteral("RLoveConfessionWidget"), QStringLiteral("BabyWidgetPalyer") };
    // (The preview's note is looked at by the steps: it belongs to a preview.)
    QStringList found = shownInside(livePanel(), ofTheLive);
    // The live's vote: neither its panel nor a result of it.
    if (voteMenu::getInstance()->isVisible()) {
        found << QStringLiteral("the vote panel");
    }
    if (livePanel()->voteResult()) {
        found << QStringLiteral("a vote result%1").arg(livePanel()->voteResult()->isVisible() ? " (shown)" : "");
    }
    if (voteMenu::getInstance()->votingWidget()->hasVoting()) {
        found << QStringLiteral("the vote panel's running vote");
    }
    return found;
}

QStringList TestAnchorDay::otherShownWindows(const QList<QWidget*>& expected) const
{
    QStringList others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || expected.contains(window) || clickableArea(window).isEmpty()) {
            continue;
        }
        // (The tray icon's window lies in the desktop's tray, not over it.)
        if (window->inherits("QSystemTrayIconSys")) {
            continue;
        }
        others << QStringLiteral("%1 (%2)").arg(window->objectName(), window->metaObject()->className());
    }
    return others;
}

PELTRA_TEST_MAIN(TestAnchorDay)
#include "tst_anchorday.moc"
