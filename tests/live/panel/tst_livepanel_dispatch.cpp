// The live window's room broadcasts: the notices they put on the gift-message
// page (user values escaped), the state they write, the rain result item, the
// activity animations (the name one path segment), the own entry seen once
// while both feeds are connected, broadcasts arriving from the server, and
// mentions in room messages that never break the item's markup; and the
// routing itself: which branch a broadcast id runs under any key table, the
// routes built again when the key table is reloaded, delivery always queued.
#include "activity/rActivityWebResultManager.h"
#include "app/startup/RStartupHooks.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RChatList.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "support/EventRounds.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "web/BannerWindow.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"
#include "widgets/QMyButton.h"
#include "widgets/rSignalsMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

namespace {

const QString kRoomId = QStringLiteral("20001");
// The trailing slash matters to the expected texts: the bubble address appends its path straight
// after it, while the animation address puts another slash in between and so expects two in a row.
const QString kImages = QStringLiteral("http://127.0.0.1:9/");

// Started once in initTestCase and never emptied, so a check on it has to compare with the number
// of lines seen before its own step.
peltra::test::LogCapture g_log;

RProtoMsgPtr broadcast(const QString& name, const QJsonObject& fields)
{
    return LocalServerFixture::message(name, fields);
}

// The text goes in as it is, so callers pass it already escaped. A percent sign in it, as in "小满
// 100%", is harmless because arg() runs only once on the template.
QString orange(const QString& text)
{
    return QStringLiteral("<font color=#FF9C00>%1</font>").arg(text);
}

// Both values go into one arg() call, which fills the two markers in a single pass. Chained calls
// would let a marker-like sequence in the name be replaced by the source.
QString recommended(const QString& name, const QString& source)
{
    return QStringLiteral("<div style = \"padding-left:10px;padding-right:10px;color:#FFDB80;\"<span>%1<span "
                          "style=\"color:#FFFFFF;\"> 通过系统推荐的 </span><span style=\"color:#6FF1FF;\">%2<span "
                          "style=\"color:#FFFFFF;\"> 进入了房间</span></div>")
        .arg(name, source);
}

// The names the window routes, in the order it must test them: the handler
// table in registration order, then the chain.
const QStringList kTableOrder { "ActivityResult.prankSoundAnchorList", "UserResult.stampNewBroadcast",
    "ActivityResult.LoveMessageInfo", "BagResult.GiftNamingBroadcast", "ActivityRainResult.RoomRainInfo",
    "ActivityRainResult.RainStartBroadcast", "ActivityRainResult.RainAwardBroadcast",
    "ActivityRainResult.RainPublishBroadcast", "BroadcastResult.CertificateDynamicBroadCast",
    "ActivityResult.NewCountDownTipsBroadcast", "UserItemsResult.SouvenirCardInfo", "ActivityResult.valentinePublic",
    "RedPacketResult.RedPacketPublishBroadcast" };
// Position decides which branch wins when two names share an id, so a name moved here changes the
// expected routing and not just the listing.
const QStringList kChainOrder { "RoomResult.EnterRoomBroadcast", "LiveResult.SpeakSwitchBroadcast",
    "LiveResult.LiveRoomControlMicBroadcast", "RankResult.LiveRoomTotalTyrantBroadcast",
    "RoomResult.LeaveRoomBroadcast", "LiveResult.LiveScreenBroadcast", "UserResult.stampBroadcast",
    "LiveResult.InviteActionBroadcast", "LiveResult.FightRandomFailBroadcast", "LiveResult.FightSpecialBroadcast",
    "LiveResult.FightRankInfo", "LiveResult.FightWinInfoBroadcast", "LiveResult.FleeFightBroadcast",
    "LiveResult.FightHeartBeatBroadcast", "BroadcastResult.CommonBroadCast", "RoomResult.OpenLiveBroadcast",
    "LiveResult.TalentTimeBroadcast", "NobleResult.NobleBroadcastResult", "UserResult.IngotsDealBroadcast",
    "ActivityResult.RoomACRocketBoxInfoVo", "ActivityResult.AnnualCeremonyHornVo", "ActivityResult.HornBroadcast",
    "ActivityResult.OpenBoxResult", "RoomResult.RoomActionBroadcast", "RoomResult.UpdateJobIdActionBroadcast",
    "ActivityResult.ActivityAwardNotifyBroadcast", "ActivityResult.ActivityNotifyBroadcast",
    "ActivityResult.LuckyBagDoubleTipsBroadcast", "RankResult.ActivityHeadFrameBroadcat",
    "ActivityResult.ActivityEndResultList", "HongBaoRainResult.RoomCornerRainInfo",
    "HongBaoRainResult.HongBaoRainStartBroadcast", "HongBaoRainResult.HongBaoRainAwardBroadcast",
    "HongBaoRainResult.HongBaoRainOpenResultBroadcast", "RoomResult.RoomVoteBroadcast",
    "RoomResult.JoinVoteTicketBroadcast", "BroadcastResult.AnimationBroadcast", "VoiceRoomPkResult.PkPropUseBroadcast",
    "LiveResult.UserGuardBroadcast", "ActivityResult.BannerTip", "RedPacketResult.RoomRedPacketInfo",
    "RedPacketResult.RedPacketNotice", "RedPacketRainResult.RoomRedPacketRainInfo",
    "RedPacketRainResult.RoomRedPacketRainResultNotice", "RedPacketRainResult.RoomRedPacketRainResult",
    "ActivityResult.DragonTempleJoinBroadcast", "ActivityResult.DragonResultBroadcast",
    "ActivityResult.DragonTempleRankBroadcast", "ActivityResult.DragonRankTopOneBroadcast",
    "UserResult.StarLevelUpBroadcast" };

// Whether every name of part appears in whole, in the same order.
bool inOrder(const QStringList& part, const QStringList& whole)
{
    // Holds the place just after the last match, so each search goes forward only. For B, D in A,
    // B, C, D it goes 0, 2, 4 and succeeds; for D, B it reaches 4 after D and B is not found from
    // there. Names in whole that part leaves out are passed over, so a shorter part still counts
    // as in order.
    int at = 0;
    for (const QString& name : part) {
        at = whole.indexOf(name, at);
        if (at < 0) {
            return false;
        }
        // Steps past the matched entry; otherwise a name listed twice in part would match the same
        // entry of whole twice.
        ++at;
    }
    return true;
}

// A key table: the given names answer the given texts, all others as the
// network library's table does.
using KeyOverrides = QMap<QString, QString>;

std::function<QString(const QString&)> keyTable(const KeyOverrides& overrides)
{
    // The overrides are captured by copy, so the returned function stays usable after the caller's
    // map is gone, which routing relies on when it hands it to the panel.
    return [overrides](const QString& name) {
        // Presence is asked for, not a non-empty value, because an override may be the empty
        // string: that stands for a name without a number and must not fall back to the library's
        // table.
        return overrides.contains(name) ? overrides.value(name) : RProtoKeyMgr::getInstance()->value(name);
    };
}

// The branch a broadcast id runs when the table is tested first (its ids
// those of registration, a later registration replacing an earlier one) and
// then every chain name, resolved anew, in order.
QString branchByTesting(int id, const QList<QPair<QString, int>>& table, const QStringList& chain)
{
    QString found;
    // The loop runs to the end on purpose. With several entries on one id the last one wins, which
    // is how a later registration replaces an earlier one.
    for (const auto& entry : table) {
        if (entry.second == id) {
            found = entry.first;
        }
    }
    // Only when no table entry has the id does the chain get its turn, so a table name beats a
    // chain name on the same number.
    if (!found.isEmpty()) {
        return found;
    }
    for (const QString& name : chain) {
        // Resolves the name through whatever key resolver is set at this moment, so the caller
        // must have the keys under test installed before asking. The first match ends the search,
        // the opposite of the table above.
        if (RLivePanel::broadcastId(name) == id) {
            return name;
        }
    }
    return QString();
}

} // namespace

// One window serves all the slots, and Qt Test runs them in the order they are declared. Feed
// connections, room data and manager fields that init() does not reset carry over from one slot to
// the next, so a check should set the starting values it depends on.
class TestLivePanelDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Logging is captured before anything else starts, so lines written during startup are in
        // the capture as well.
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        // The user, room and image server are written before the window is built, so its
        // constructor already finds them in place.
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), kImages);
        m_panel = new RLivePanel(nullptr);
        // Two separate pages are watched: notices are expected on the gift-message page, rain
        // results and chat messages on the public-chat page. Both watchers need the window's
        // widgets, hence their creation after it.
        m_giftPage = new PageItems(m_panel->ui.web_public);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
    }

    void cleanupTestCase()
    {
        // The watchers go before the window whose pages they were given. If initTestCase stopped
        // early the pointers are still null, which delete accepts.
        delete m_giftPage;
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    // Qt Test calls this before each slot and also before each data row, so a row starts with
    // empty pages and live mode 1 whatever the row before it did.
    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_isInRoom = false;
        mgr->m_roomId = kRoomId;
        mgr->m_liveAnchorId.clear();
        m_giftPage->items.clear();
        m_publicPage->items.clear();
    }

    // Broadcasts that put a notice on the gift-message page: the text (names
    // escaped after decoding) and its bubble, or no notice at all.
    void notices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QString>("text"); // empty: no notice
        QTest::addColumn<QString>("bubble");

        const QString enter = QStringLiteral("RoomResult.EnterRoomBroadcast");
        const QString bubble = kImages + QStringLiteral("app/images/nineImage/newuser_bubble.9.png")
            + QStringLiteral("?imageMogr2/thumbnail/x44");
        // "<b>小&明</b>" as the server percent-encodes it.
        const QString encoded = QStringLiteral("%3Cb%3E%E5%B0%8F%26%E6%98%8E%3C%2Fb%3E");
        // Decoding has to come before escaping. The sent name holds %3C and no bracket, so
        // escaping first would find nothing to replace, and decoding afterwards would put a real
        // tag on the page.
        const QString escaped = QStringLiteral("&lt;b&gt;小&amp;明&lt;/b&gt;");
        // The source text arrives unencoded here and is escaped too, so both user-supplied parts
        // of the notice are covered by one row.
        QTest::newRow("recommended entry, 15")
            << enter
            << QJsonObject { { "userId", "30001" }, { "nickName", encoded }, { "source", 15 },
                   { "sourceParam", "<i>热门</i>" } }
            << 1 << recommended(escaped, QStringLiteral("&lt;i&gt;热门&lt;/i&gt;")) << bubble;
        // Source 21 gives the same notice as 15. With no sourceParam the source part is simply
        // empty and the notice still appears.
        QTest::newRow("recommended entry, 21")
            << enter << QJsonObject { { "userId", "30001" }, { "nickName", "小明" }, { "source", 21 } } << 1
            << recommended(QStringLiteral("小明"), QString()) << bubble;
        QTest::newRow("entry from elsewhere")
            << enter << QJsonObject { { "userId", "30001" }, { "source", 3 } } << 1 << QString() << QString();
        QTest::newRow("entry without a source")
            << enter << QJsonObject { { "userId", "30001" } } << 1 << QString() << QString();
        // Mode 2 alone is not the whole case: notices() also sets the on-air anchor to 30009. The
        // entry itself has source 15, which in mode 1 would give a notice.
        QTest::newRow("entry while another anchor is on air")
            << enter << QJsonObject { { "userId", "30001" }, { "source", 15 } } << 2 << QString() << QString();
        QTest::newRow("entry without a user")
            << enter << QJsonObject { { "nickName", "x" }, { "source", 15 } } << 1 << QString() << QString();
        // Only the notice is held back for such an id. stateBroadcasts sends 100000002 with an
        // online count and expects that count to be taken over.
        QTest::newRow("entry of a special id")
            << enter << QJsonObject { { "userId", "100000001" }, { "source", 15 } } << 1 << QString() << QString();

        const QString speak = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
        QTest::newRow("screen locked") << speak << QJsonObject { { "speakSwitch", true } } << 1
                                       << orange(QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")) << QString();
        // An empty message stands for the unlocked state: an absent speakSwitch reads as false and
        // still produces a notice.
        QTest::newRow("screen unlocked") << speak << QJsonObject() << 1
                                         << orange(QStringLiteral("主持人已解除锁定公屏，当前房间可以进行公聊"))
                                         << QString();
        const QString mic = QStringLiteral("LiveResult.LiveRoomControlMicBroadcast");
        QTest::newRow("mic controlled") << mic << QJsonObject { { "flag", true } } << 1
                                        << orange(QStringLiteral("主持人已控麦")) << QString();
        QTest::newRow("mic released") << mic << QJsonObject { { "flag", false } } << 1
                                      << orange(QStringLiteral("主持人已放麦")) << QString();

        const QString tyrant = QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast");
        // Decodes to "<script>大哥", so the expected texts carry the tag as &lt;script&gt;.
        const QJsonObject spender { { "userId", "30002" }, { "nickName", "%3Cscript%3E%E5%A4%A7%E5%93%A5" } };
        // The same message is sent in both modes, and the mode alone picks the wording: 今日 (today)
        // in mode 1, 本场 (this live) in mode 2.
        QTest::newRow("top spender of the day")
            << tyrant << spender << 1 << orange(QStringLiteral("恭喜&lt;script&gt;大哥成为今日土豪")) << QString();
        QTest::newRow("top spender of the live")
            << tyrant << spender << 2 << orange(QStringLiteral("恭喜&lt;script&gt;大哥成为本场土豪")) << QString();

        // The name is sent as plain text. Its final percent sign starts no valid escape and the
        // Chinese characters are not encoded, so decoding must hand back exactly what came in.
        QTest::newRow("top spender with a cjk name and a percent sign")
            << tyrant << QJsonObject { { "userId", "30002" }, { "nickName", "小满 100%" } } << 1
            << orange(QStringLiteral("恭喜小满 100%成为今日土豪")) << QString();

        const QString screen = QStringLiteral("LiveResult.LiveScreenBroadcast");
        // Type 2 is a share and type 3 a follow. The name "a%26b" becomes "a&b" when decoded and
        // "a&amp;b" when escaped.
        QTest::newRow("shared") << screen << QJsonObject { { "type", 2 }, { "nickName", "a%26b" } } << 1
                                << orange(QStringLiteral("a&amp;b 分享了直播间")) << QString();
        QTest::newRow("followed") << screen << QJsonObject { { "type", 3 }, { "nickName", "%3Cu%3E" } } << 1
                                  << orange(QStringLiteral("&lt;u&gt; 关注了主播")) << QString();
        // The byte E9 opens a three-byte UTF-8 sequence, but a "<" follows it, so the decoded
        // bytes are not valid text. The name is then kept undecoded, with %E9 left in place, and
        // is still escaped.
        QTest::newRow("escapes that are not utf-8 stay as sent")
            << screen << QJsonObject { { "type", 3 }, { "nickName", "caf%E9<i>" } } << 1
            << orange(QStringLiteral("caf%E9&lt;i&gt; 关注了主播")) << QString();
        QTest::newRow("other screen action")
            << screen << QJsonObject { { "type", 4 }, { "nickName", "a" } } << 1 << QString() << QString();

        const QString action = QStringLiteral("RoomResult.RoomActionBroadcast");
        const QString me = LocalServerFixture::kSignedInUser;
        // Three things must hold for a mute notice: the message names this room, the action is 13
        // (muted) or 14 (unmuted), and the target is the signed-in user. The three rows after the
        // unmuted one each break exactly one of them.
        QTest::newRow("muted") << action << QJsonObject { { "roomId", kRoomId }, { "actType", 13 }, { "targetId", me } }
                               << 1 << QStringLiteral("<font color=#FF9C00>您已被禁言</font>") << QString();
        QTest::newRow("unmuted") << action
                                 << QJsonObject { { "roomId", kRoomId }, { "actType", 14 }, { "targetId", me } } << 1
                                 << QStringLiteral("<font color=#FF9C00>您已被解除禁言</font>") << QString();
        QTest::newRow("another user muted")
            << action << QJsonObject { { "roomId", kRoomId }, { "actType", 13 }, { "targetId", "30003" } } << 1
            << QString() << QString();
        QTest::newRow("muted in another room")
            << action << QJsonObject { { "roomId", "29999" }, { "actType", 13 }, { "targetId", me } } << 1 << QString()
            << QString();
        QTest::newRow("other room action")
            << action << QJsonObject { { "roomId", kRoomId }, { "actType", 5 }, { "targetId", me } } << 1 << QString()
            << QString();
    }
    void notices()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, fields);
        QFETCH(int, liveMode);
        QFETCH(QString, text);
        QFETCH(QString, bubble);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Replaces the mode 1 set by init(); the anchor id below matters to the rows that run in
        // mode 2.
        mgr->m_liveMode = liveMode;
        mgr->m_liveAnchorId = QStringLiteral("30009");
        // Calls the slot directly instead of going through a feed, so the notice is on the page
        // when the call returns and no waiting is needed.
        m_panel->sltRecvBroadCast(messageId(name), broadcast(name, fields));
        const QList<QJsonObject> notices = noticesOn(m_giftPage);
        if (text.isEmpty()) {
            // Checked as a count of zero rather than skipped, so a branch that puts up an empty
            // notice fails too.
            QCOMPARE(notices.size(), 0);
            return;
        }
        QCOMPARE(notices.size(), 1);
        // Whole objects are compared, so an extra key fails the row, and a notice without a bubble
        // must still carry bubbleUrl as an empty string.
        QCOMPARE(peltra::test::withoutIsolates(notices.first()),
            (QJsonObject { { "type", 1 }, { "text", text }, { "bubbleUrl", bubble } }));
    }

    // What the broadcasts write: the chat lock, the talent time of the own
    // room only, the top spender, the banner tip, a member's role (30 when none is given) and the room's online
    // count; the member-update signal goes out even without a member record.
    void stateBroadcasts()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Every step below runs its branch synchronously. The steps build on each other, for
        // example the online count goes from 42 to 43 to 0, so their order cannot be changed
        // freely.
        auto send = [this](const QString& name, const QJsonObject& fields) {
            m_panel->sltRecvBroadCast(messageId(name), broadcast(name, fields));
        };
        send(QStringLiteral("LiveResult.SpeakSwitchBroadcast"), QJsonObject { { "speakSwitch", true } });
        QVERIFY(mgr->m_speakSwitch);
        // The lock is on from the step before, so this shows that an absent field writes false and
        // does not merely leave the old value.
        send(QStringLiteral("LiveResult.SpeakSwitchBroadcast"), QJsonObject());
        QVERIFY(!mgr->m_speakSwitch);

        // A value neither message carries, so an unwanted write from the other room's broadcast
        // would show.
        mgr->m_talentTime = 7;
        send(QStringLiteral("LiveResult.TalentTimeBroadcast"),
            QJsonObject { { "roomId", "29999" }, { "talentTime", 60 } });
        QCOMPARE(mgr->m_talentTime, 7);
        send(QStringLiteral("LiveResult.TalentTimeBroadcast"),
            QJsonObject { { "roomId", kRoomId }, { "talentTime", 60 } });
        QCOMPARE(mgr->m_talentTime, 60);

        // Sent without a nickname: the spender's id is stored from userId alone.
        send(QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast"), QJsonObject { { "userId", "30002" } });
        QCOMPARE(mgr->m_topContributorId, QStringLiteral("30002"));

        // The tip count of the banner on show reaches the small banner strip.
        BannerWindow* banner = m_panel->ui.widgetSmallBanner;
        // The tip must name the banner now on show for the badge to appear. With no banners
        // loaded, id 0 stands in.
        const int bannerId = banner->items().isEmpty() ? 0 : banner->items().at(banner->currentIndex()).id;
        send(QStringLiteral("ActivityResult.BannerTip"), QJsonObject { { "id", bannerId }, { "tipNum", 7 } });
        bool badge = false;
        for (const QLabel* label : banner->findChildren<QLabel*>()) {
            // The check uses isHidden() because isVisible() is false for every child of a window
            // that has not been shown. The badge counts as present when a label reads 7 and was
            // not itself hidden.
            badge = badge || (label->text() == QStringLiteral("7") && !label->isHidden());
        }
        QVERIFY(badge);

        // The spy has to exist before the first role message, as it counts only signals sent after
        // its creation.
        QSignalSpy updated(mgr, &RLiveMgr::sigLiveUserInfoUpdated);
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // The pointer is shared with the manager's record, so role changes made by the window can
        // be read through it without asking again.
        const QSharedPointer<rRoomUserInfo> member = rooms->getRoomUserInfo(kRoomId, QStringLiteral("30004"));
        QVERIFY(member);
        member->jobId = 5;
        const QString job = QStringLiteral("RoomResult.UpdateJobIdActionBroadcast");
        send(job, QJsonObject { { "roomId", kRoomId }, { "targetUserId", "30004" }, { "targetJobId", 20 } });
        QCOMPARE(member->jobId, 20);
        // The role stands at 20 here, so reading 30 afterwards proves that the default was
        // written.
        send(job, QJsonObject { { "roomId", kRoomId }, { "targetUserId", "30004" } });
        QCOMPARE(member->jobId, 30);
        send(job, QJsonObject { { "roomId", kRoomId }, { "targetJobId", 20 } });
        // One signal for each of the three role messages, including the last, which names no user
        // and so has no member record to change.
        QCOMPARE(updated.count(), 3);

        const QSharedPointer<rRoomInfo> room = rooms->getRoomInfo(kRoomId);
        send(QStringLiteral("RoomResult.EnterRoomBroadcast"),
            QJsonObject { { "userId", "30005" }, { "onlineNum", 42 } });
        QCOMPARE(room->getOnline(), 42);
        // An entry without onlineNum leaves the count alone: it stays 42 and does not drop to 0.
        send(QStringLiteral("RoomResult.EnterRoomBroadcast"), QJsonObject { { "userId", "30006" } });
        QCOMPARE(room->getOnline(), 42);
        send(QStringLiteral("RoomResult.EnterRoomBroadcast"),
            QJsonObject { { "userId", "100000002" }, { "onlineNum", 43 } });
        QCOMPARE(room->getOnline(), 43);
        // Another room's comings and goings leave this room's count alone.
        send(QStringLiteral("RoomResult.EnterRoomBroadcast"),
            QJsonObject { { "userId", "30007" }, { "roomId", "20002" }, { "onlineNum", 9 } });
        send(QStringLiteral("RoomResult.LeaveRoomBroadcast"),
            QJsonObject { { "userId", "30007" }, { "roomId", "20002" } });
        QCOMPARE(room->getOnline(), 43);
        // Leaving differs from entering: an absent onlineNum is read as 0 and written. A message
        // without a roomId is taken as one for this room.
        send(QStringLiteral("RoomResult.LeaveRoomBroadcast"), QJsonObject());
        QCOMPARE(room->getOnline(), 0);

        // No message, or an id nothing is routed to: nothing happens.
        m_giftPage->items.clear();
        // The id is a routed one, so only the null message can stop the branch. The second call is
        // the reverse: a filled message under an id with no route.
        m_panel->sltRecvBroadCast(messageId(QStringLiteral("RoomResult.EnterRoomBroadcast")), RProtoMsgPtr());
        m_panel->sltRecvBroadCast(987654, broadcast(QStringLiteral("X.Y"), QJsonObject { { "userId", "1" } }));
        QCOMPARE(room->getOnline(), 0);
        QCOMPARE(m_giftPage->items.size(), 0);
    }

    // The routed names are the known ones, in the order they are tested.
    void routedNamesInOrder()
    {
        const QStringList table = m_panel->broadcastTableNames();
        const QStringList chain = RLivePanel::broadcastChainNames();
        QVERIFY2(inOrder(table, kTableOrder), qPrintable(table.join(QLatin1Char(' '))));
        QVERIFY2(inOrder(chain, kChainOrder), qPrintable(chain.join(QLatin1Char(' '))));
        for (const QString& name : table + chain) {
            // An id of 0 is what a name without a number resolves to. Names sharing it would all
            // end in one branch, so every routed name needs a number of its own in the key table.
            QVERIFY2(messageId(name) != 0, qPrintable(name));
        }
    }

    // Which branch a broadcast id runs under a key table: shared ids across
    // and within the two tiers, names without a number (id 0), unknown ids.
    // The answer is the one testing the table and then every chain name
    // anew would give, and is given again after the key table changes.
    void routing_data()
    {
        QTest::addColumn<KeyOverrides>("keys");
        QTest::addColumn<bool>("registerAgain"); // the table registered under these keys
        QTest::addColumn<QString>("probe"); // a name whose id (under the keys) is looked up
        QTest::addColumn<QString>("branch"); // the name whose branch runs; empty: none

        const QString enter = QStringLiteral("RoomResult.EnterRoomBroadcast");
        const QString speak = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
        const QString leave = QStringLiteral("RoomResult.LeaveRoomBroadcast");
        const QString rainResult = QStringLiteral("RedPacketRainResult.RoomRedPacketRainInfo");
        const QString prank = QStringLiteral("ActivityResult.prankSoundAnchorList");
        // The overrides below borrow real numbers taken from the fixture, so the clashes are
        // between ids that are in use.
        const QString prankId = QString::number(messageId(prank));
        const QString speakId = QString::number(messageId(speak));

        QTest::newRow("table entry") << KeyOverrides() << false << prank << prank;
        QTest::newRow("first chain entry") << KeyOverrides() << false << enter << enter;
        QTest::newRow("last chain entry") << KeyOverrides() << false << rainResult << rainResult;
        // The entry name now has the prank table entry's number. The table is asked first, so the
        // prank branch runs even though the probe was the chain name.
        QTest::newRow("chain name on a table id") << KeyOverrides { { enter, prankId } } << false << enter << prank;
        // Both names now have the lock's number. The lock stands before the leave in the chain and
        // takes it.
        QTest::newRow("later chain name on an earlier one's id")
            << KeyOverrides { { leave, speakId } } << false << leave << speak;
        // Here the earlier name moves onto the leave's number and takes the id away from its usual
        // owner: chain position decides, not whose number it was.
        QTest::newRow("earlier chain name on a later one's id")
            << KeyOverrides { { speak, QString::number(messageId(leave)) } } << false << leave << speak;
        // A probe starting with "#" is a literal id. The lock's former number must lead nowhere
        // once its name has moved to 888001, so no route may linger from before.
        QTest::newRow("chain name moved away leaves a miss") << KeyOverrides { { speak, QStringLiteral("888001") } }
                                                             << false << QStringLiteral("#") + speakId << QString();
        // All three values resolve to 0, including "7x", which is not read as 7. Looking up the
        // leave therefore asks for id 0, and the lock, the earliest of the three in the chain,
        // answers.
        QTest::newRow("chain names without a number") << KeyOverrides { { leave, QStringLiteral("x") },
            { speak, QString() }, { rainResult, QStringLiteral("7x") } }
                                                      << false << leave << speak;
        // Registering again gives the table entry the lock's number, and the table then hides the
        // chain's lock branch.
        QTest::newRow("a table name registered on a chain id")
            << KeyOverrides { { prank, speakId } } << true << speak << prank;
        // Both names resolve to 0, and the order of the tiers holds there as well: the table entry
        // wins over the chain entry.
        QTest::newRow("table name without a number before chain names without one")
            << KeyOverrides { { prank, QStringLiteral("none") }, { enter, QStringLiteral("none") } } << true << enter
            << prank;
        QTest::newRow("table name without a number, chain unchanged")
            << KeyOverrides { { prank, QStringLiteral("none") } } << true << prank << prank;
        QTest::newRow("unknown id") << KeyOverrides() << false << QStringLiteral("#987654") << QString();
        // Id 0 has no branch of its own. It leads somewhere only while some name fails to resolve
        // to a number.
        QTest::newRow("id 0 with every name numbered") << KeyOverrides() << false << QStringLiteral("#0") << QString();
    }
    void routing()
    {
        QFETCH(KeyOverrides, keys);
        QFETCH(bool, registerAgain);
        QFETCH(QString, probe);
        QFETCH(QString, branch);
        // Runs even when a comparison below leaves the function early. The resolver is dropped
        // first, so registering again gives the table its usual ids and the next row starts from
        // the normal routes.
        auto restore = qScopeGuard([this] {
            RLivePanel::setBroadcastKeyResolver(nullptr);
            m_panel->reregisterBroadcastHandlers();
        });
        RLivePanel::setBroadcastKeyResolver(keyTable(keys));
        // Table ids are fixed at registration while chain names follow the resolver at once.
        // Without this step only the chain sees the new keys, and some rows want exactly that.
        if (registerAgain) {
            m_panel->reregisterBroadcastHandlers();
        }
        const int id = probe.startsWith(QLatin1Char('#')) ? probe.mid(1).toInt() : RLivePanel::broadcastId(probe);
        QCOMPARE(m_panel->broadcastBranchName(id), branch);

        // Every id any name has, and 0, against testing the names one by one.
        QList<QPair<QString, int>> table;
        for (const QString& name : m_panel->broadcastTableNames()) {
            // Mirrors how the window holds its table: ids under the new keys if it was registered
            // again, otherwise those from before the override.
            table.append({ name, registerAgain ? RLivePanel::broadcastId(name) : messageId(name) });
        }
        const QStringList chain = RLivePanel::broadcastChainNames();
        // Each name adds both its id under the override and its usual one, so numbers that a name
        // has moved away from are checked too, along with 0 and an unknown id.
        QSet<int> ids { 0, 987654 };
        for (const QString& name : kTableOrder + kChainOrder) {
            ids.insert(RLivePanel::broadcastId(name));
            ids.insert(messageId(name));
        }
        for (int each : ids) {
            // The window's own routing is held against the plain one-by-one search. They must
            // agree for every id in the set, not just for the probe of this row.
            QCOMPARE(m_panel->broadcastBranchName(each), branchByTesting(each, table, chain));
        }

        // A miss is dropped without a word.
        const int lines = g_log.lines().size();
        m_panel->sltRecvBroadCast(987654, broadcast(QStringLiteral("X.Y"), QJsonObject { { "userId", "1" } }));
        QCOMPARE(g_log.lines().size(), lines);
    }

    // One broadcast runs exactly one branch: with the lock notice and the
    // leave count sharing an id, only the earlier branch runs; a reloaded key
    // table moves the routes with it.
    void oneBranchPerBroadcast()
    {
        const QString speak = QStringLiteral("LiveResult.SpeakSwitchBroadcast");
        const QString leave = QStringLiteral("RoomResult.LeaveRoomBroadcast");
        const QString mic = QStringLiteral("LiveResult.LiveRoomControlMicBroadcast");
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(kRoomId);
        QVERIFY(room);
        // The message below has no onlineNum, and a leave without one writes 0. A count still at 5
        // therefore proves that the leave branch did not run as well.
        room->setOnline(5);
        auto restore = qScopeGuard([] { RLivePanel::setBroadcastKeyResolver(nullptr); });
        RLivePanel::setBroadcastKeyResolver(keyTable({ { leave, QString::number(messageId(speak)) } }));
        m_panel->sltRecvBroadCast(messageId(speak), broadcast(speak, QJsonObject { { "speakSwitch", true } }));
        QCOMPARE(noticesOn(m_giftPage).size(), 1);
        QCOMPARE(room->getOnline(), 5);
        // The resolver is cleared by hand on the next line, before the second half needs the real
        // key table, so the guard has nothing left to do.
        restore.dismiss();
        RLivePanel::setBroadcastKeyResolver(nullptr);

        // The key table reloaded with the lock and mic ids swapped.
        QFile original(QStringLiteral("Config/ProtoKey.json"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QJsonObject keys = QJsonDocument::fromJson(original.readAll()).object();
        // Kept before the lock's entry is overwritten, both to finish the swap and to send the
        // broadcast under this number later.
        const QJsonValue speakId = keys.value(speak);
        keys.insert(speak, keys.value(mic));
        keys.insert(mic, speakId);
        QTemporaryFile swapped;
        QVERIFY(swapped.open());
        swapped.write(QJsonDocument(keys).toJson());
        // Closing flushes the text to disk so that the loader can read it. The temporary file
        // itself stays until the object is destroyed at the end of the function.
        swapped.close();
        // Loads the usual table again on every way out; otherwise the slots that follow would run
        // with the lock and mic ids exchanged.
        auto reload = qScopeGuard(
            [] { QVERIFY(RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"))); });
        QVERIFY(RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(swapped.fileName()));
        m_giftPage->items.clear();
        // The number was the lock's and now belongs to the mic. Although the message is built
        // under the lock's name, the id picks the branch, which reads flag and announces that the
        // mic is controlled.
        m_panel->sltRecvBroadCast(speakId.toInt(), broadcast(speak, QJsonObject { { "flag", true } }));
        QCOMPARE(noticesOn(m_giftPage),
            (QList<QJsonObject> { QJsonObject {
                { "type", 1 }, { "text", orange(QStringLiteral("主持人已控麦")) }, { "bubbleUrl", "" } } }));
    }

    // Both feeds deliver later, from the event loop, and once however often
    // they were connected.
    void deliveryQueued()
    {
        const QString name = QStringLiteral("LiveResult.LiveScreenBroadcast");
        // Connected twice on purpose: a doubled connection would deliver one signal as two
        // notices. The connection stays in place for the later slots, which share this window.
        m_panel->connectRoomBroadcasts(false);
        m_panel->connectRoomBroadcasts(false);
        const RProtoMsgPtr msg = broadcast(name, QJsonObject { { "type", 2 }, { "nickName", "q" } });
        emit RWsComm::getInstance()->sigRecvBroadCast(messageId(name), msg);
        // A direct connection would have put the notice up during the emit, so an empty page at
        // this point shows that delivery is queued.
        QCOMPARE(noticesOn(m_giftPage).size(), 0);
        QTRY_COMPARE(noticesOn(m_giftPage).size(), 1);
        // The wait above ends at the first notice. Running the remaining events gives a second
        // delivery the chance to appear before the count is taken again.
        QCoreApplication::processEvents();
        QCOMPARE(noticesOn(m_giftPage).size(), 1);

        m_giftPage->items.clear();
        emit RLiveMgr::getInstance()->sigTranRecvBroadCast(messageId(name), msg);
        QCOMPARE(noticesOn(m_giftPage).size(), 0);
        QTRY_COMPARE(noticesOn(m_giftPage).size(), 1);
    }

    // The rain result item reaches the public-chat page only with its id.
    void rainResultItem()
    {
        const QString name = QStringLiteral("HongBaoRainResult.HongBaoRainOpenResultBroadcast");
        // This first message has the activity but neither a period nor an envelope id, and no item
        // may come of it.
        m_panel->sltRecvBroadCast(messageId(name), broadcast(name, QJsonObject { { "activityId", "A1" } }));
        QCOMPARE(m_publicPage->items.size(), 0);
        m_panel->sltRecvBroadCast(messageId(name),
            broadcast(name, QJsonObject { { "activityId", "A1" }, { "periodIndex", 3 }, { "hongbaoId", "h9" } }));
        QCOMPARE(m_publicPage->items.size(), 1);
        QCOMPARE(m_publicPage->items.first(),
            (QJsonObject { { "type", 18 }, { "activityId", "A1" }, { "periodIndex", 3 }, { "hongbaoId", "h9" } }));
    }

    // A red-envelope rain of this room opens its page on the configured page
    // server with the rain's id and level; another room's rain opens nothing.
    void rainStartOpensItsPage()
    {
        const QString name = QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast");
        RGlobalConfig* config = RGlobalConfig::getInstance();
        const QString roomId = config->getConfig(QStringLiteral("roomId"));
        QSignalSpy opened(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigOpenActivityWeb);
        // Another room's id is made by adding a digit, so 20001 becomes 200019; a comparison by
        // prefix alone would wrongly accept it.
        const QJsonObject fields { { "roomId", roomId + QStringLiteral("9") }, { "hongbaoId", "h7" },
            { "h5Url", "h5/rain/index.html?from=pc" }, { "level", 2 } };
        m_panel->sltRecvBroadCast(messageId(name), broadcast(name, fields));
        QCOMPARE(opened.count(), 0);
        // A copy with only the room changed, so the room is the one thing that can account for the
        // page opening now.
        QJsonObject own = fields;
        own.insert(QStringLiteral("roomId"), roomId);
        m_panel->sltRecvBroadCast(messageId(name), broadcast(name, own));
        QCOMPARE(opened.count(), 1);
        const QUrl url(opened.first().first().toString());
        // The server setting and the sent path are joined with nothing between them, so the
        // setting has to bring its own closing slash.
        QCOMPARE(url.toString(QUrl::RemoveQuery),
            config->getConfig(QStringLiteral("H5WebServer")) + QStringLiteral("h5/rain/index.html"));
        const QUrlQuery query(url);
        // The sent address already has a query, and the new values must join it and not start
        // another. From "?from=pc" the result keeps from=pc and gains activityId=h7, taken from
        // hongbaoId, and CandyLv=2, taken from level.
        QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("pc"));
        QCOMPARE(query.queryItemValue(QStringLiteral("activityId")), QStringLiteral("h7"));
        QCOMPARE(query.queryItemValue(QStringLiteral("CandyLv")), QStringLiteral("2"));
    }

    // Activity animations: a name without a PC animation is fetched from the
    // image server as one encoded path segment and kept in one local folder;
    // a PC animation is started by name; nothing without one.
    void animations_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("started"); // the PC animation started, if any
        QTest::addColumn<QStringList>("queued"); // texts of the queued entry's log line, if any

        // Encoding the slashes keeps "../../x y" from climbing out of its folder, both in the
        // address and in the local path. The single arg() call fills only the lowest marker, %1,
        // so the %2F and %20 in the expected text are left as they are.
        QTest::newRow("fetched by name") << QJsonObject { { "pcAnimation", "pc_no_res" }, { "animation", "../../x y" } }
                                         << QString()
                                         << QStringList {
                                                QStringLiteral("%1/app/logo/flash/..%2F..%2Fx%20y\"").arg(kImages),
                                                QStringLiteral("\"res/flashext/..%2F..%2Fx%20y_\"")
                                            };
        // The backslash is encoded like the slash, so it cannot act as a separator in the local
        // path either.
        QTest::newRow("fetched name keeps one folder")
            << QJsonObject { { "pcAnimation", "pc_no_res" }, { "animation", "a/b\\c" } } << QString()
            << QStringList { QStringLiteral("/app/logo/flash/a%2Fb%5Cc\""),
                   QStringLiteral("\"res/flashext/a%2Fb%5Cc_\"") };
        // With no animation name there is nothing to fetch, and the start signal goes out with
        // pc_no_res itself as the name.
        QTest::newRow("no name to fetch")
            << QJsonObject { { "pcAnimation", "pc_no_res" } } << QStringLiteral("pc_no_res") << QStringList();
        QTest::newRow("PC animation") << QJsonObject { { "pcAnimation", "star.mp4" }, { "animation", "s" } }
                                      << QStringLiteral("star.mp4") << QStringList();
        // Fetching depends on pcAnimation being pc_no_res, not on its being absent: without the
        // field nothing is started or queued, even though an animation name was sent.
        QTest::newRow("nothing to play") << QJsonObject { { "animation", "s" } } << QString() << QStringList();
    }
    void animations()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, started);
        QFETCH(QStringList, queued);
        QSignalSpy starts(rSignalsMgr::getInstance(), &rSignalsMgr::sigActivityAnimationStart);
        // Earlier rows leave their lines in the capture, so this count lets mid() below keep only
        // the lines written by this broadcast.
        const int before = g_log.lines().filter(QStringLiteral("添加flash:")).size();
        const QString name = QStringLiteral("BroadcastResult.AnimationBroadcast");
        m_panel->sltRecvBroadCast(messageId(name), broadcast(name, fields));
        const QStringList added = g_log.lines().filter(QStringLiteral("添加flash:")).mid(before);
        if (started.isEmpty()) {
            QCOMPARE(starts.count(), 0);
        } else {
            // What the started animation queues is the animation slot's own.
            QCOMPARE(starts.count(), 1);
            QCOMPARE(starts.first().value(0).toString(), started);
            QCOMPARE(starts.first().value(1).toBool(), true);
            return;
        }
        // Both expected texts, the address and the local path, must be found in one and the same
        // line. This comparison also makes the first() calls below valid, since it ends the row if
        // no line was added.
        QCOMPARE(added.size(), queued.isEmpty() ? 0 : 1);
        for (const QString& text : queued) {
            QVERIFY2(added.first().contains(text), qPrintable(added.first()));
        }
    }

    // The signed-in user's entry reaches the window once: through the live
    // manager before the window listens to the room, and only through the
    // room's feed afterwards.
    void ownEntryHandledOnce()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        const QString name = QStringLiteral("RoomResult.EnterRoomBroadcast");
        // Source 15 is chosen because it makes the entry leave a notice, which is what the counter
        // below looks for.
        const RProtoMsgPtr entry = broadcast(name,
            QJsonObject { { "userId", LocalServerFixture::kSignedInUser }, { "nickName", "me" }, { "source", 15 } });
        auto entries = [this] {
            int count = 0;
            for (const QJsonObject& item : noticesOn(m_giftPage)) {
                // The comparison adds 1 for each notice with the recommendation wording, so other
                // notices on the page do not disturb the count.
                count += item.value(QStringLiteral("text")).toString().contains(QStringLiteral("通过系统推荐的"));
            }
            return count;
        };
        emit mgr->sigTranRecvBroadCast(messageId(name), entry);
        QTRY_COMPARE(entries(), 1);

        m_panel->connectRoomBroadcasts(false);
        m_giftPage->items.clear();
        // The second round sends a separate message object with the same contents, so it does not
        // depend on the one already handled above.
        const RProtoMsgPtr next = entry->clone();
        emit RWsComm::getInstance()->sigRecvBroadCast(messageId(name), next);
        // Both feeds carry the same entry here, as when the server's message reaches the window by
        // either way. Two handlings would show as two notices.
        emit mgr->sigTranRecvBroadCast(messageId(name), next);
        QTRY_COMPARE(entries(), 1);
        // The wait before this can end as soon as one entry is there. Whatever is still posted is
        // run first, so a late duplicate would be counted by the final check.
        QVERIFY(peltra::test::runPosted());
        QCoreApplication::processEvents();
        QCOMPARE(entries(), 1);

        // A broadcast from the server arrives through the room's feed.
        m_giftPage->items.clear();
        m_server.broadcast(QStringLiteral("LiveResult.LiveScreenBroadcast"),
            *broadcast(QStringLiteral("LiveResult.LiveScreenBroadcast"),
                QJsonObject { { "type", 3 }, { "nickName", "fan" } }));
        // Looks for the notice among all those on the page and keeps trying, because the message
        // really travels through the server connection and arrives at no fixed moment.
        QTRY_VERIFY(peltra::test::withoutIsolates(noticesOn(m_giftPage))
                        .contains(QJsonObject { { "type", 1 }, { "text", orange(QStringLiteral("fan 关注了主播")) },
                            { "bubbleUrl", "" } }));
    }

    // In the user's own message every mention is red: a name with markup is
    // shown as text inside the tag, and a name never splits an entity.
    void mentionsInRoomMessages()
    {
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convId = kRoomId;
        msg->senderId = LocalServerFixture::kSignedInUser;
        msg->sendStatus = 2;
        // The two arrays run in parallel: "amp" belongs to 30008 and the name with markup to the
        // signed-in user, who is also the sender.
        const QJsonObject data { { "userName", "甲" },
            { "extAt",
                QJsonObject { { "atIds", QJsonArray { "30008", LocalServerFixture::kSignedInUser } },
                    { "atNames", QJsonArray { "amp", "<b>主播</b>" } } } } };
        msg->addCustomItem(QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)),
            QStringLiteral("a&b @<b>主播</b> amp"), RImMsg::kKindText);
        m_panel->sltNewLiveRoomMsg(msg);
        QCOMPARE(m_publicPage->items.size(), 1);
        const QJsonObject item = m_publicPage->items.first();
        QCOMPARE(item.value(QStringLiteral("isAt")).toBool(), true);
        // The name "amp" also occurs inside the entity that "&" turns into. Only the separate word
        // at the end may be coloured; a tag inside "&amp;" would break the entity. The "@" stays
        // outside the tag.
        QCOMPARE(item.value(QStringLiteral("text")).toString(),
            QStringLiteral("a&amp;b @<font color = #FF0000 >&lt;b&gt;主播&lt;/b&gt;</font> "
                           "<font color = #FF0000 >amp</font>"));
    }

    // The live manager's public notices land on the gift-message page.
    void publicNotices()
    {
        // The notice is read right after the emit with no waiting, so this signal must reach the
        // page directly, unlike the queued broadcasts.
        emit RLiveMgr::getInstance()->sigShowPublicNotify(QStringLiteral("n"), QStringLiteral("b.png"));
        QCOMPARE(noticesOn(m_giftPage),
            (QList<QJsonObject> { QJsonObject { { "type", 1 }, { "text", "n" }, { "bubbleUrl", "b.png" } } }));
    }

    // The big-spender label shows the total; the button laid over it takes
    // the label's size.
    void bigSpenderLabel()
    {
        QLabel* label = m_panel->ui.label_todayPop;
        emit m_panel->sigChangeTodayPop(QStringLiteral("123456"));
        QCOMPARE(label->text(), QStringLiteral("豪客榜:123456"));
        const QList<QMyButton*> buttons = label->findChildren<QMyButton*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(buttons.size(), 1);
        QMyButton* button = buttons.first();
        // Widening the label makes its size differ from the one the button already has, so the
        // checks below can pass only if the next total updates the button.
        label->resize(label->width() + 13, label->height());
        emit m_panel->sigChangeTodayPop(QStringLiteral("1"));
        // Minimum and maximum are both held to the label's size, which leaves a layout no room to
        // give the button another one.
        QCOMPARE(button->minimumSize(), label->size());
        QCOMPARE(button->maximumSize(), label->size());
    }

private:
    static QList<QJsonObject> noticesOn(PageItems* page)
    {
        QList<QJsonObject> notices;
        for (const QJsonObject& item : page->items) {
            // Items of other kinds share the pages and are left out. An item without a type reads
            // as 0 and is left out as well.
            if (item.value(QStringLiteral("type")).toInt() == 1) {
                notices.append(item);
            }
        }
        return notices;
    }

    LocalServerFixture m_server;
    // Owned by this class as plain pointers: created in initTestCase, deleted in cleanupTestCase,
    // and null outside that span only before creation.
    RLivePanel* m_panel = nullptr;
    PageItems* m_giftPage = nullptr;
    PageItems* m_publicPage = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelDispatch)
#include "tst_livepanel_dispatch.moc"
