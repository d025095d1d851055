// The anchor's day (tst_anchorday.cpp tells what it walks): the fixture's
// class, its constants and the checks its scenarios share. The fixture is in
// tst_anchorday.cpp, each scenario in tst_anchorday_<scenario>.cpp.
#pragma once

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
inline bool fromTheSurroundings(const LevelLog::Line& line)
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
inline QJsonObject worldFile(RLocalServer* server, const QString& name)
{
    return QJsonDocument::fromJson(server->world().readFile(name)).object();
}

// How many the world lists in a room's audience.
inline int listedAudience(RLocalServer* server, const QString& roomId)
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
    // The same for a list that shows while the pointer rests on a label of
    // the room's header (the first of `shown`): closing what came over it
    // takes the pointer across it, and a list the pointer leaves goes; the
    // anchor then rests on the label again.
    void checkHoverListInTheRoom(QWidget* label, const QList<QWidget*>& shown);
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

// Runs a step of the scenario, which ends when the step failed.
#define DAY_STEP(step)                                                                                                 \
    do {                                                                                                               \
        if (!runStep(#step, &TestAnchorDay::step)) {                                                                   \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
