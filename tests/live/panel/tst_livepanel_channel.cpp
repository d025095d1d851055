// The live window's channel settings window, the running pranks' badges and
// buyers, and the noble centre opened at a level, against the local server.
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "membership/rNobleMainWidget.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/mic/RHostSetVC.h"
#include "room/prank/PrankClock.h"
#include "room/prank/rPrankHeadIcon.h"
#include "room/prank/rPrankVoiceUserList.h"
#include "rtc/SimulatedRtcEngine.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "web/rGlobalWidgetManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/QMyButton.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

using agora::rtc::SimulatedRtcEngine;
using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxTexts;

namespace {

const QString kPrankList = QStringLiteral("ActivityCmd.getPrankSoundAnchorList");
const QString& kSelf = LocalServerFixture::kSignedInUser;
const QString kHost = QStringLiteral("10007");
const QString kGuest = QStringLiteral("10008");

qint64 g_now = 1700000000000;

void loadPrankDefines(const QString& voice, const QString& sticker)
{
    QJsonArray rows;
    rows.append(QJsonObject { { "configId", "173" }, { "configValue", voice } });
    rows.append(QJsonObject { { "configId", "174" }, { "configValue", sticker } });
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
        peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), rows)));
}

QJsonObject entry(const QString& anchorId, int prankType, qint64 endOffset, int buyers = 0)
{
    QJsonArray info;
    for (int i = 0; i < buyers; ++i) {
        info.append(QJsonObject { { "sendUserId", QStringLiteral("2000%1").arg(i) }, { "sendUserHeadUrl", "" } });
    }
    return { { "anchorId", anchorId }, { "prankType", prankType }, { "endTime", QJsonValue(g_now + endOffset) },
        { "info", info } };
}

RProtoMsgPtr prankList(const QJsonArray& entries)
{
    return LocalServerFixture::message(kPrankList, { { "info", entries } });
}

QList<rPrankHeadIcon*> badgesOf(RLivePanel* panel)
{
    return panel->findChildren<rPrankHeadIcon*>();
}

// The users of the shown badges, sorted.
QStringList shownBadgeUsers(RLivePanel* panel)
{
    QStringList users;
    for (rPrankHeadIcon* badge : badgesOf(panel)) {
        if (badge->isVisible()) {
            users << badge->m_anchorId;
        }
    }
    users.sort();
    return users;
}

template <typename W> QList<W*> shownWindows()
{
    QList<W*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible()) {
            windows << window;
        }
    }
    return windows;
}

} // namespace

class TestLivePanelChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prankclock::source() = [] { return g_now; };
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
        m_panel = new RLivePanel(nullptr);
        m_panel->show();
        // The RTC identity as the login hands it over.
        stSdkSign sign;
        sign.userId = LocalServerFixture::kSignedInUser.toUInt();
        rrARTCController::getInstance()->setSdkSign(sign);
        QVERIFY(rrARTCController::getInstance()->isEngineReady());
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_server.stop();
    }

    void init()
    {
        m_live->m_liveMode = 1;
        m_live->m_isInRoom = false;
        m_live->m_micAdminId.clear();
        m_live->m_connectMicUserId.clear();
        m_server.server()->clearRequests();
    }

    // Every opening asks for the channel's detail, then builds a new window
    // from the refreshed room record, centred on the screen record; closing
    // the channel live hides it.
    void channelSettingsOpenFreshEachTime()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("30002"));
        m_live->m_unionId = QStringLiteral("U100");
        emit m_live->sigShowChannelWidget();
        QTRY_COMPARE(shownWindows<RHostSetVC>().size(), 1);
        QPointer<RHostSetVC> first = shownWindows<RHostSetVC>().first();
        QCOMPARE(first->findChild<QLabel*>(QStringLiteral("label_pwd"))->text(), QStringLiteral("******"));
        const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        // Centred, as far as the screen's free area lets it (the test's
        // screen may be smaller than the screen record).
        const QPoint centred(
            (screen.width - first->width()) / 2 + screen.x, (screen.height - first->height()) / 2 + screen.y);
        QCOMPARE(first->pos(),
            peltra::insideArea(centred, first->frameGeometry().size(), first->screen()->availableGeometry()));
        emit m_live->sigShowChannelWidget();
        QTRY_VERIFY(!first);
        QCOMPARE(shownWindows<RHostSetVC>().size(), 1);
        // Closing the channel live hides the window.
        m_panel->sltCloseUnionLive();
        QTRY_COMPARE(shownWindows<RHostSetVC>().size(), 0);
    }

    // A refused channel list for the host and a refused right to go live
    // show the server's text in a box that does not hold up the window.
    void optionPanelRefusals_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("slot");
        QTest::newRow("host's channels") << "LiveRoomCmd.getCompereUnionRoomInfos"
                                         << "sltOpenHosterOptionPanel";
        QTest::newRow("anchor's right to go live") << "LiveRoomCmd.canOpenLive"
                                                   << "sltOpenAnchorOptionPanel";
    }
    void optionPanelRefusals()
    {
        QFETCH(QString, command);
        QFETCH(QString, slot);
        m_server.onReply(command, LocalServerFixture::reply(3001, RProtoMsgPtr(), QStringLiteral("暂无权限")));
        QVERIFY(QMetaObject::invokeMethod(m_panel, slot.toLatin1().constData()));
        QTRY_COMPARE(visibleBoxTexts(), QStringList { QStringLiteral("暂无权限") });
        for (MyMessageBox* box : shownWindows<MyMessageBox>()) {
            QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose)); // shown, not waited for
            box->close();
        }
    }

    // Voice-prank lists on a table: which head images get a badge, what the
    // own voice becomes, and how many buyers the strip lists.
    void voicePrankBadges_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<int>("preset"); // -1: unchanged
        QTest::addColumn<int>("rows");
        QTest::newRow("own room: the anchor is the signed-in user")
            << 1 << QJsonArray { entry(kSelf, 2, 60000, 3) } << QStringList { kSelf } << 0x2020700 << 2;
        QTest::newRow("host and on-mic guest") << 1 << QJsonArray { entry(kHost, 1, 60000), entry(kGuest, 3, 60000) }
                                               << QStringList { kHost, kGuest } << -1 << 0;
        QTest::newRow("joined room: a stranger changes nothing")
            << 2 << QJsonArray { entry(QStringLiteral("10099"), 1, 60000) } << QStringList() << -1 << 0;
        QTest::newRow("own prank already over: badge without voice")
            << 1 << QJsonArray { entry(kSelf, 1, -1000, 1) } << QStringList { kSelf } << -1 << 0;
        QTest::newRow("no entries: everything goes") << 1 << QJsonArray() << QStringList() << -1 << 0;
    }
    void voicePrankBadges()
    {
        QFETCH(int, liveMode);
        QFETCH(QJsonArray, entries);
        QFETCH(QStringList, badges);
        QFETCH(int, preset);
        QFETCH(int, rows);
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("0"));
        m_live->m_liveMode = liveMode;
        m_live->m_micAdminId = kHost;
        m_live->m_connectMicUserId = kGuest;
        m_live->m_roomAnchorId = QStringLiteral("10001");
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        rrARTCController::getInstance()->setAudioEffectPreset(0x1234);
        m_panel->prankVoiceChangeBroadcast(prankList(entries));
        QCOMPARE(shownBadgeUsers(m_panel), badges);
        QCOMPARE(badgesOf(m_panel).size(), 3);
        QTRY_COMPARE(engine->audioEffectPreset(), preset < 0 ? 0x1234 : preset);
        auto* strip = m_panel->findChild<rPrankVoiceUserList*>();
        QVERIFY(strip);
        QCOMPARE(strip->pos(), QPoint(891, 548));
        QVERIFY(!strip->isVisible());
        if (badges.contains(kSelf)) {
            QCOMPARE(strip->rowCount(), rows);
        }
    }

    // A prank's badges belong to the live: its end takes every one down,
    // the buyer strip too, and gives the host's own voice back, so neither
    // the live's summary nor the next preview shows a countdown.
    void prankBadgesEndWithTheLive()
    {
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("0"));
        m_live->m_micAdminId = kHost;
        m_live->m_connectMicUserId = kGuest;
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        m_panel->prankVoiceChangeBroadcast(
            prankList({ entry(kSelf, 2, 60000, 3), entry(kHost, 1, 60000), entry(kGuest, 3, 60000) }));
        QCOMPARE(shownBadgeUsers(m_panel), (QStringList { kSelf, kHost, kGuest }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0x2020700);
        auto* strip = m_panel->findChild<rPrankVoiceUserList*>();
        QVERIFY(strip);
        strip->show(); // as the host unfolded it

        m_panel->sltCloseLive();
        QTRY_COMPARE(shownBadgeUsers(m_panel), QStringList());
        QVERIFY(strip->isHidden());
        QCOMPARE(engine->audioEffectPreset(), 0);
        m_panel->findChild<ROverLiveTotalInfo*>()->hide();
    }

    // A prank a room scenario buys is in the room's list until it runs out.
    void scenarioPrankIsListed()
    {
        m_server.server()->reset();
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("0"));
        const QString room = QStringLiteral("LP") + kSelf;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("prank-XXXXXX.json")));
        QVERIFY(file.open());
        const QJsonObject prank { { "roomId", room }, { "anchorId", kSelf }, { "prankType", 1 },
            { "remainingSeconds", 30 },
            { "senders",
                QJsonArray { QJsonObject { { "sendUserId", "10003" } }, QJsonObject { { "sendUserId", "10004" } } } } };
        file.write(QJsonDocument(QJsonArray { QJsonObject { { "at", 0 }, { "prank", prank } } }).toJson());
        file.close();
        QVERIFY(m_server.server()->playScenario(file.fileName()));
        QVERIFY(peltra::test::syncWithServer());
        m_panel->getPrankSoundAnchorList();
        QTRY_COMPARE(shownBadgeUsers(m_panel), QStringList { kSelf });
        QCOMPARE(m_panel->findChild<rPrankVoiceUserList*>()->rowCount(), 1);
        QTRY_COMPARE(SimulatedRtcEngine::instance()->audioEffectPreset(), 0x2020200);
        // Another room hears of none.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP99999"));
        m_panel->getPrankSoundAnchorList();
        QTRY_COMPARE(shownBadgeUsers(m_panel), QStringList());
    }

    // The end of the own voice badge gives the voice back and asks for the
    // current list; a sticker list without the own entry ends its voice.
    void ownPrankEnds()
    {
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("1"));
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        m_server.onReply(kPrankList, LocalServerFixture::reply(1, prankList({})));
        m_panel->prankVoiceChangeBroadcast(prankList({ entry(kSelf, 2, 3000) }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0x2020700);
        rPrankHeadIcon* own = nullptr;
        for (rPrankHeadIcon* badge : badgesOf(m_panel)) {
            own = badge->m_anchorId == kSelf ? badge : own;
        }
        QVERIFY(own);
        g_now += 3000;
        QVERIFY(QMetaObject::invokeMethod(own, "sltOnTimeout"));
        QTRY_COMPARE(engine->audioEffectPreset(), 0);
        QVERIFY(m_server.waitForRequest(kPrankList));
        QVERIFY(!own->isVisible());

        m_panel->dragonBoatAnchorListBroadcast(prankList({ entry(kSelf, 4, 60000) }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0x2020400);
        m_panel->dragonBoatAnchorListBroadcast(prankList({ entry(kHost, 4, 60000) }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0);
        QCOMPARE(RLivePanel::prankTypeToVoicePreset(6), 0);
    }

    // The noble centre at a level: the live manager's level, the button's own
    // level; an own level of a special kind opens the bought or trial level.
    void nobleCentreLevel_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("ownLevel");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("shown");
        QTest::newRow("a level asked for") << 3 << 0 << QJsonObject() << 3;
        QTest::newRow("own level") << 0 << 4 << QJsonObject() << 4;
        QTest::newRow("own level special: the bought one") << 0 << 110 << QJsonObject { { "nobleId", 2 } } << 2;
        QTest::newRow("own level special: the trial wins")
            << 0 << 90 << QJsonObject { { "nobleId", 2 }, { "experienceNobleId", 5 } } << 5;
        QTest::newRow("no noble at all opens level 1") << 0 << 0 << QJsonObject() << 1;
    }
    void nobleCentreLevel()
    {
        QFETCH(int, asked);
        QFETCH(int, ownLevel);
        QFETCH(QJsonObject, record);
        QFETCH(int, shown);
        rUserInfoManager* users = rUserInfoManager::getInstance();
        if (!users->getMyUserInfo()) {
            QVERIFY(peltra::test::settle(users->requestUserDetail(kSelf, false, 0)).fulfilled);
        }
        QVERIFY(users->getMyUserInfo());
        users->getMyUserInfo()->m_nNobilityLevel = ownLevel;
        m_server.onReply(QStringLiteral("NobleCmd.getNobleInfo"),
            LocalServerFixture::reply(1, LocalServerFixture::message(QStringLiteral("NobleCmd.getNobleInfo"), record)));
        rNobleMainWidget* page = rGlobalWidgetManager::getInstance()->getNobleMainWidget();
        page->close();
        if (asked == 0) {
            QMyButton* button = m_panel->ui.label_nobility->findChild<QMyButton*>();
            QVERIFY(button);
            button->click();
        } else {
            emit m_live->sigOpenNobleIntroduce(asked, false);
        }
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->nobleLevel(), shown);
        // One tab per level of the table but the supernova, the shown one checked.
        const QList<int> ids = RNobilityListMgr::getInstance()->getListNobleId();
        const int tabs = ids.size() - int(ids.contains(100));
        QCOMPARE(page->findChildren<QRadioButton*>().size(), tabs);
        page->close();
    }

private:
    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
    RLivePanel* m_panel = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelChannel)
#include "tst_livepanel_channel.moc"
