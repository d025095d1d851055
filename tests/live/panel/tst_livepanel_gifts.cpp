// The live window's gift, stamp, noble, guard and souvenir-card broadcasts:
// the items they put on the chat pages and the banners they queue (names that
// hold markup escaped wherever they enter rich text), gift combos on a test
// clock with old combos dropped, the moving banner's threshold, lucky gifts,
// the big-spender label, gift animations, the stamp overlay's queue and the
// souvenir card (colours checked before they reach a style sheet).
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/RUserStampMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/chat/RAmbienceGiftEffectWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "room/effects/rBarrageHeadIcon.h"
#include "room/effects/rSouvenirCardWidget.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/Placement.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

namespace {

// This id goes into the config as the current room and into each record gift() builds. A record
// that carries another id, such as 29999, therefore counts as one from another room.
const QString kRoomId = QStringLiteral("20001");
const QString kViewer = QStringLiteral("30001");
// The two spellings of one name go together. Page items take names as data and are compared with
// kMarkup, while rich text (banners, bubbles, notices) must hold kEscaped. Change one and the
// other has to follow, character for character.
const QString kMarkup = QStringLiteral("<b>小&明</b>");
const QString kEscaped = QStringLiteral("&lt;b&gt;小&amp;明&lt;/b&gt;");

// Capture starts in initTestCase() and init() clears it before every data row, so logged() returns
// just the banners of the row that is running.
peltra::test::LogCapture g_log;

// The texts logged after a marker ("添加横幅:" for the scrolling banner,
// "添加移动横幅:" for the moving one), oldest first.
QStringList logged(const QString& marker)
{
    // Returns what follows the marker, trimmed, for each captured line that holds it. The two
    // markers don't overlap: "添加移动横幅:" has 移动 in the middle and so doesn't contain "添加横幅:", which
    // lets a case check for one kind of banner and the absence of the other.
    QStringList result;
    for (const QString& line : g_log.lines()) {
        const int at = line.indexOf(marker);
        if (at >= 0) {
            result << line.mid(at + marker.size()).trimmed();
        }
    }
    return result;
}

// Builds a complete record from the viewer to the signed-in user, so a row sets only what it is
// about. Fields not set here (totalGiftDiamond, luckyGiftId, spGiftType, sendAllMic and others)
// keep the defaults of the struct. In the rows below type 1 is an ordinary gift, and types 0 and 2
// are banners.
SendGiftBroadCast gift(int type, const QString& giftId, int giftNum = 1, int groupNum = 1)
{
    SendGiftBroadCast record;
    record.type = type;
    record.roomId = kRoomId;
    record.giftId = giftId;
    record.giftNum = giftNum;
    record.groupNum = groupNum;
    record.fromUserId = kViewer;
    record.fromNickName = QStringLiteral("观众甲");
    record.toUserId = LocalServerFixture::kSignedInUser;
    record.toNickName = QStringLiteral("主播乙");
    return record;
}

// Finds the cards among all widgets of the application, so hidden ones and those waiting beneath
// another are counted too. QApplication::allWidgets() gives no useful order; a case that needs the
// top card takes it from peltra::resultsOf() instead.
QList<rSouvenirCardWidget*> openCards()
{
    QList<rSouvenirCardWidget*> cards;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* card = qobject_cast<rSouvenirCardWidget*>(widget)) {
            cards << card;
        }
    }
    return cards;
}

} // namespace

// All cases share one panel, built in initTestCase(). A case hands a record or a broadcast to a
// slot of the panel, then reads the outcome from the two page recorders, the captured log or the
// animation queue. Qt Test runs the slots in the order they are declared and the singletons keep
// their state between them, so moving a case can change what it finds.
class TestLivePanelGifts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        // The signed-in user's id decides where a name is replaced by "你", and the room id decides
        // which gifts belong to this room. Both are set before the panel is built.
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        // The image server's address is kept because the expected picture URLs are put together
        // from it, for the lucky bubble, the new stamp's icon and the head picture.
        m_images = config->getConfig(QStringLiteral("ImageResServer"));
        // The expected texts come from these bundled tables: gift names such as 玫瑰 and 跑车, the
        // stamp names, and which gifts have an animation. A changed table row can therefore fail a
        // case here although the panel is unchanged.
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/SystemConfig.json")));
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/PublicConfig.json")));
        QVERIFY(RUserStampMgr::getInstance()->loadUserStampTable(QStringLiteral(":/world/dataTable/UserStamp.json")));
        QVERIFY(RFlashConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/FlashConfig.json")));
        // A message table with one row of its own keeps the noble notices independent of the
        // bundled texts. Its template has three placeholders, so a broadcast with two params shows
        // what becomes of the third.
        const QString messages
            = peltra::test::writeTable(QStringLiteral("res/dataTable/Message_gifts.json"), QStringLiteral("Message"),
                QJsonArray { QJsonObject { { "msgId", "900" }, { "tabType", 17 },
                    { "templateText", "<font color=#FFD700>{1}</font> 开通了{2}{3}" } } });
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(messages));

        // giftLine() expects these cached levels, 3 and 7, for the sender. nobles() overwrites the
        // noble level later in the run, so giftLine() has to stay ahead of it.
        auto viewer = QSharedPointer<rUserInfo>::create(kViewer);
        viewer->m_nNobilityLevel = 3;
        viewer->m_nCharmNum = 7;
        rUserInfoManager::getInstance()->addUserInfo(viewer);

        m_panel = new RLivePanel(nullptr);
        // The lambda reads m_now at every call, so a case moves the panel's combo time just by
        // assigning the member. The clock counts whole seconds.
        m_panel->setGiftComboClock([this] { return m_now; });
        // The names mislead a little: ui.web_public is the gift-message page, while the public
        // chat page belongs to widget_liveRoomChat. Gift lines and stamps are read from the first,
        // lucky gifts, noble notices and system lines from the second.
        m_giftPage = new PageItems(m_panel->ui.web_public);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
    }

    void cleanupTestCase()
    {
        // Cards still open go first, then the recorders, and only then the panel whose pages they
        // were built on. The server stops last, after the panel that talks to it is gone.
        qDeleteAll(openCards());
        delete m_giftPage;
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    void init()
    {
        m_now += 1000; // every case starts without running combos
        // The recorders and the log start empty for each row, so a count of 1 means one item from
        // this row, and first() is the item it caused.
        m_giftPage->items.clear();
        m_publicPage->items.clear();
        g_log.clear();
    }

    // The line on the gift-message page: who sent what to whom, with the
    // cached levels; page items carry names as data, not markup.
    void giftLine_data()
    {
        QTest::addColumn<SendGiftBroadCast>("record");
        QTest::addColumn<QJsonObject>("expected"); // empty: no line

        const QString me = LocalServerFixture::kSignedInUser;
        // Three pieces in two groups: the expected combo is 3, not 6, because a combo counts
        // giftNum and leaves groupNum out. The nickname is expected with its markup unchanged,
        // since it reaches the page as a JSON value.
        SendGiftBroadCast plain = gift(1, QStringLiteral("A101G01"), 3, 2);
        plain.fromNickName = kMarkup;
        plain.fromFunlevel = 4;
        QTest::newRow("viewer to the anchor")
            << plain
            << QJsonObject { { "type", 2 }, { "giftName", "玫瑰" }, { "giftNum", 3 }, { "groupNum", 2 },
                   { "giftCombo", 3 }, { "sendAllMic", false }, { "luckyGiftId", "" },
                   { "fromInfo",
                       QJsonObject { { "userId", kViewer }, { "nickName", kMarkup }, { "funLevel", 4 },
                           { "nobleLevel", 3 }, { "charmLevel", 7 } } },
                   { "toInfo",
                       QJsonObject { { "userId", me }, { "nickName", "你" }, { "cloak", false }, { "nobleLevel", 0 },
                           { "charmLevel", 0 } } } };

        // The signed-in user is the sender this time, so "你" replaces the sender's name and the
        // receiver's stays. Only the fields this row is about are listed; giftLine() doesn't look
        // at the others.
        SendGiftBroadCast own = gift(1, QStringLiteral("A117G01"));
        own.fromUserId = me;
        own.toUserId = QStringLiteral("30002");
        own.isWarriorCloak = true;
        QTest::newRow("own gift, receiver in the cloak")
            << own
            << QJsonObject { { "giftName", "跑车" },
                   { "fromInfo", QJsonObject { { "userId", me }, { "nickName", "你" } } },
                   { "toInfo", QJsonObject { { "nickName", "主播乙" }, { "cloak", true } } } };

        // Without a receiver id the receiver's name has to come from sendAllMic, as the fixed text
        // for everyone on mic.
        SendGiftBroadCast allMic = gift(1, QStringLiteral("A101G01"));
        allMic.sendAllMic = true;
        allMic.toUserId.clear();
        QTest::newRow("to everyone on mic")
            << allMic
            << QJsonObject { { "sendAllMic", true }, { "toInfo", QJsonObject { { "nickName", "麦上所有主播" } } } };

        SendGiftBroadCast otherRoom = gift(1, QStringLiteral("A101G01"));
        otherRoom.roomId = QStringLiteral("29999");
        QTest::newRow("another room") << otherRoom << QJsonObject();

        // The special type alone suppresses the line. luckyGifts() sends the same spGiftType
        // together with a luckyGiftId, and there the line does appear.
        SendGiftBroadCast special = gift(1, QStringLiteral("A101G01"));
        special.spGiftType = 2;
        QTest::newRow("special gift without a lucky gift") << special << QJsonObject();

        QTest::newRow("unknown type") << gift(3, QStringLiteral("A101G01")) << QJsonObject();
    }

    void giftLine()
    {
        QFETCH(SendGiftBroadCast, record);
        QFETCH(QJsonObject, expected);
        // The spies have to exist before the slot is called, because a QSignalSpy records only
        // what is emitted after it was made.
        QSignalSpy sent(rSignalsMgr::getInstance(), &rSignalsMgr::sigSendGiftBroadCast);
        QSignalSpy detail(rSignalsMgr::getInstance(), &rSignalsMgr::sigSendGiftDetail);

        m_panel->sltSendGiftBroadCast(record);

        // This signal goes out for every record, also for those of another room or of an unknown
        // type that add no line, so it is checked before the rows part. Its first argument is the
        // gift id.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first().toString(), record.giftId);
        if (expected.isEmpty()) {
            QVERIFY(m_giftPage->items.isEmpty());
            // A gift that puts no line on the page must not announce a gift detail either.
            QCOMPARE(detail.size(), 0);
            return;
        }
        QCOMPARE(m_giftPage->items.size(), 1);
        const QJsonObject item = m_giftPage->items.first();
        QCOMPARE(item.value("type").toInt(), 2);
        // Nested objects are compared field by field, so a row can name two fields of fromInfo and
        // ignore the rest. A field that is missing from the item yields an undefined value, which
        // equals none of the expected ones, so it fails as well.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            if (it.value().isObject()) {
                const QJsonObject want = it.value().toObject();
                const QJsonObject inner = item.value(it.key()).toObject();
                for (auto field = want.constBegin(); field != want.constEnd(); ++field) {
                    QVERIFY2(inner.value(field.key()) == field.value(), qPrintable(it.key() + "." + field.key()));
                }
            } else {
                QVERIFY2(item.value(it.key()) == it.value(), qPrintable(it.key()));
            }
        }
        // The picture is compared with the table's own lookup, so the row doesn't have to repeat a
        // URL.
        QCOMPARE(item.value("giftUrl").toString(), RGiftListMgr::getInstance()->getGiftImageUrlById(record.giftId));
        QCOMPARE(detail.size(), 1);
    }

    // A gift of this room shows the room's gift list over the shown window;
    // once the user closed it, the live's further gifts leave it closed.
    void giftListStaysClosedOnceClosed()
    {
        m_panel->resize(1400, 860);
        m_panel->show();
        // The window must really be on screen: the list appears over a shown window only, and the
        // positions compared below need a finished layout.
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        RRoomShowGiftList* list = m_panel->findChild<RRoomShowGiftList*>();
        QVERIFY(list);
        // The gifts of the earlier cases may have left the list shown or marked as closed. Hiding
        // it and clearing the mark makes the next gift the one that opens it.
        list->hide();
        list->clearClosedByUser();
        m_panel->sltSendGiftBroadCast(gift(1, QStringLiteral("A101G01")));
        QVERIFY(list->isVisible());
        // Drawn inside the live window, centred on its middle column; its
        // page takes the clicks where it draws, the live window the others.
        peltra::test::verifyInOverlayOf(list, m_panel);
        // A failed check inside a helper function returns from the helper only. Without this test
        // the case would run on after the failure.
        if (QTest::currentTestFailed())
            return;
        QWidget* layer = peltra::overlayLayer(m_panel, peltra::OverlayKind::Popups);
        QCOMPARE(list->parentWidget(), layer);
        // The page reports a rectangle in its own coordinates, and the layer's mask holds it
        // shifted by the list's position. With the list at (300, 200), for instance, the rectangle
        // at (10, 20) would lie at (310, 220) in the mask, still 100 by 50.
        list->setPageShape(QJsonObject { { QStringLiteral("rects"),
            QJsonArray { QJsonObject { { QStringLiteral("x"), 10 }, { QStringLiteral("y"), 20 },
                { QStringLiteral("width"), 100 }, { QStringLiteral("height"), 50 } } } } });
        // The mask may be updated only once the event loop has run, so the comparison is repeated
        // until it holds or times out.
        QTRY_COMPARE(layer->mask(), QRegion(list->pos().x() + 10, list->pos().y() + 20, 100, 50));
        QWidget* mid = m_panel->ui.widget_mid;
        // The list and the middle column have different parents, so their centres can be compared
        // only in global coordinates.
        QCOMPARE(list->mapToGlobal(list->rect().center()), mid->mapToGlobal(mid->rect().center()));

        list->closeByPage();
        QVERIFY(!list->isVisible());
        // Almost three hours pass on the combo clock, so the next gift starts a new combo. The
        // list stays closed because of the user's close, not because a combo is still running.
        m_now += 10000;
        m_panel->sltSendGiftBroadCast(gift(1, QStringLiteral("A101G01")));
        QVERIFY(!list->isVisible());
        QVERIFY(list->isClosedByUser());

        // A new live clears the close: its first gift shows the list again.
        list->clearClosedByUser();
        m_panel->sltSendGiftBroadCast(gift(1, QStringLiteral("A101G01")));
        QVERIFY(list->isVisible());
        // The panel was shown for this case only. It is hidden again, so the following cases start
        // with a hidden window as the earlier ones did.
        list->hide();
        m_panel->hide();
    }

    // Combos on the test clock: gifts of one key less than 6 s apart add up,
    // a gap of 6 s or more (or another group count) starts again, a clock
    // that went back counts as no gap.
    void giftCombos_data()
    {
        // The three lists run in parallel, one entry per gift: when it is sent, counted in seconds
        // from the start of the row, its group count, and the combo its line must show. Each gift
        // has 10 pieces, so a combo of 30 stands for three gifts added up.
        QTest::addColumn<QList<int>>("seconds"); // time of each gift after the first
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<int>>("combos");

        QTest::newRow("three gifts 2 s apart, then 7 s later")
            << QList<int> { 0, 2, 4, 11 } << QList<int> { 1, 1, 1, 1 } << QList<int> { 10, 20, 30, 10 };
        // The two gaps stand on either side of the limit. 5 s after the first gift the sum grows
        // to 20; the third comes 6 s after the second, which is already too late, and it starts
        // again at 10.
        QTest::newRow("5 s adds, 6 s starts again")
            << QList<int> { 0, 5, 11 } << QList<int> { 1, 1, 1 } << QList<int> { 10, 20, 10 };
        // The second gift is stamped 7 s before the first and still adds up to 20. The next one, a
        // second later, makes 30. A clock that is set back must not break a running combo.
        QTest::newRow("clock went back") << QList<int> { 10, 3, 4 } << QList<int> { 1, 1, 1 }
                                         << QList<int> { 10, 20, 30 };
        // The group count is part of the key. The gift with 10 groups opens a combo of its own at
        // 10 and doesn't end the other one, which the third gift carries on to 20.
        QTest::newRow("other group count, own combo")
            << QList<int> { 0, 1, 2 } << QList<int> { 1, 10, 1 } << QList<int> { 10, 10, 20 };
    }

    void giftCombos()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(QList<int>, groups);
        QFETCH(QList<int>, combos);
        const qint64 start = m_now;
        for (int i = 0; i < seconds.size(); ++i) {
            m_now = start + seconds.at(i);
            m_panel->sltSendGiftBroadCast(gift(1, QStringLiteral("A101G01"), 10, groups.at(i)));
            // Every gift adds a line of its own to the page; a running combo raises the number in
            // the new line and doesn't merge the lines.
            QCOMPARE(m_giftPage->items.size(), i + 1);
            QCOMPARE(m_giftPage->items.last().value("giftCombo").toInt(), combos.at(i));
        }
        // Leaves the clock beyond the largest offset of the rows, also after the row in which it
        // went back.
        m_now = start + 100;
    }

    // The combo map holds running combos only: a thousand senders leave no
    // entry behind once their window has passed.
    void giftCombosArePruned()
    {
        const qint64 start = m_now;
        // A thousand different senders make a thousand keys. All are counted in the same second,
        // so none can drop out while the map fills. The method is called directly, which keeps the
        // page out of it.
        for (int i = 0; i < 1000; ++i) {
            SendGiftBroadCast record = gift(1, QStringLiteral("A101G01"));
            record.fromUserId = QString::number(40000 + i);
            m_panel->countGiftCombo(record);
        }
        // The count is exact because init() moved the clock 1000 s ahead: combos of earlier cases
        // have run out and are dropped when the first gift is counted.
        QCOMPARE(m_panel->giftComboEntries(), 1000);
        m_now = start + 5;
        m_panel->countGiftCombo(gift(1, QStringLiteral("A102G01")));
        QCOMPARE(m_panel->giftComboEntries(), 1001); // still inside the window
        m_now = start + 6;
        // At 6 s the thousand senders have run out and are removed while this gift is counted. The
        // A102G01 entry is one second old and stays, and with the new A103G01 that makes 2. The
        // return value is the combo itself, here the 4 pieces just sent.
        QCOMPARE(m_panel->countGiftCombo(gift(1, QStringLiteral("A103G01"), 4)), 4);
        QCOMPARE(m_panel->giftComboEntries(), 2);
        m_now = start + 100;
        m_panel->countGiftCombo(gift(1, QStringLiteral("A103G01")));
        // After 94 more seconds both entries have run out. A102G01 is removed and A103G01 starts
        // again, which leaves the entry of the gift just counted.
        QCOMPARE(m_panel->giftComboEntries(), 1);
    }

    // Banners: the whole-server banner of a gift with a banner animation,
    // the moving banner with its threshold on both sides, names escaped in
    // both, the table's phrases and the template kept.
    void giftBanners_data()
    {
        QTest::addColumn<SendGiftBroadCast>("record");
        QTest::addColumn<QString>("scrolling"); // empty: none
        QTest::addColumn<QString>("moving"); // empty: none

        // A type 0 record whose gift has a banner animation goes to the scrolling banner and
        // leaves the moving one alone. The markup name shows that the template's own font tag is
        // kept while the name is escaped.
        SendGiftBroadCast car = gift(0, QStringLiteral("A117G01"));
        car.fromNickName = kMarkup;
        QTest::newRow("whole-server banner")
            << car << QStringLiteral("<font color=#fff>全服广播：%1送给主播乙一辆跑车</font>").arg(kEscaped)
            << QString();

        SendGiftBroadCast allMic = car;
        allMic.sendAllMic = true;
        QTest::newRow("whole-server banner to all on mic")
            << allMic << QStringLiteral("<font color=#fff>全服广播：%1送给麦上所有主播一辆跑车</font>").arg(kEscaped)
            << QString();

        // Type 2 goes to the moving banner only. The total decides its heading: 49999 diamonds
        // still give 美女直播广播, and from 50000 on it is 全服广播.
        SendGiftBroadCast below = gift(2, QStringLiteral("A101G01"));
        below.toNickName = kMarkup;
        below.totalGiftDiamond = 49999;
        QTest::newRow("moving banner below the threshold")
            << below << QString() << QStringLiteral("美女直播广播：观众甲送给%1玫瑰，共49999钻").arg(kEscaped);

        SendGiftBroadCast at = below;
        at.totalGiftDiamond = 50000;
        QTest::newRow("moving banner at the threshold")
            << at << QString() << QStringLiteral("全服广播：观众甲送给%1玫瑰，共50000钻").arg(kEscaped);

        // The sender's name has the form of the template's own placeholders. It must come out as
        // it was sent, so a value that has been filled in may not be searched for placeholders
        // again.
        SendGiftBroadCast lookalike = below;
        lookalike.fromNickName = QStringLiteral("(3)(4)");
        lookalike.toNickName = QStringLiteral("乙");
        QTest::newRow("moving banner, names like placeholders")
            << lookalike << QString() << QStringLiteral("美女直播广播：(3)(4)送给乙玫瑰，共49999钻");

        // Type 0 again, but this gift has no banner animation. With a total of 520 diamonds it
        // falls back to the moving banner.
        SendGiftBroadCast plain = gift(0, QStringLiteral("A101G01"));
        plain.totalGiftDiamond = 520;
        QTest::newRow("banner gift without banner animation")
            << plain << QString() << QStringLiteral("美女直播广播：观众甲送给主播乙玫瑰，共520钻");

        // The same gift without a total has nothing to announce, so neither banner is queued.
        SendGiftBroadCast free = gift(0, QStringLiteral("A101G01"));
        QTest::newRow("no animation, no diamonds") << free << QString() << QString();

        QTest::newRow("moving banner without gift") << gift(2, QString()) << QString() << QString();
    }

    void giftBanners()
    {
        QFETCH(SendGiftBroadCast, record);
        QFETCH(QString, scrolling);
        QFETCH(QString, moving);
        m_panel->sltSendGiftBroadCast(record);
        // The scrolling banner is compared as a whole list, so a second banner or an unexpected
        // one fails too. The expected texts are written without isolates, which is why the logged
        // ones pass through withoutIsolates() first.
        QCOMPARE(peltra::test::withoutIsolates(logged(QStringLiteral("添加横幅:"))),
            scrolling.isEmpty() ? QStringList() : QStringList { scrolling });
        const QStringList moved = logged(QStringLiteral("添加移动横幅:"));
        if (moving.isEmpty()) {
            QVERIFY(moved.isEmpty());
        } else {
            QCOMPARE(moved.size(), 1);
            // The log line of a moving banner ends with a blank and the total, so the text for
            // 49999 diamonds is followed by " 49999".
            QCOMPARE(peltra::test::withoutIsolates(moved.first()),
                moving + QLatin1Char(' ') + QString::number(record.totalGiftDiamond));
        }
    }

    // The moving banner takes the gift's name from the table escaped, as it
    // takes the names.
    void movingBannerEscapesTheGiftName()
    {
        const QString name = QStringLiteral("<img src=x>玫瑰");
        // A gift table with this single row takes the place of the bundled one. It keeps the id
        // A101G01, so the record is an ordinary one and only the name differs.
        const QString table
            = peltra::test::writeTable(QStringLiteral("res/dataTable/GiftList_markup.json"), QStringLiteral("GiftList"),
                QJsonArray { QJsonObject { { "giftId", "A101G01" }, { "giftName", name }, { "giftKind", 0 },
                    { "price", 1 }, { "imageName", "A101G01.png" }, { "version", "1" }, { "isShow", true } } });
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(table));
        SendGiftBroadCast record = gift(2, QStringLiteral("A101G01"));
        record.totalGiftDiamond = 520;
        m_panel->sltSendGiftBroadCast(record);
        const QStringList moved = logged(QStringLiteral("添加移动横幅:"));
        // The bundled table is loaded back before the result is compared. A failing QCOMPARE
        // leaves the function at once, and the cases after it would then look up their gifts in
        // the one-row table.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(QStringLiteral(":/world/dataTable/GiftList.json")));
        QCOMPARE(peltra::test::withoutIsolates(moved),
            QStringList { QStringLiteral("美女直播广播：观众甲送给主播乙&lt;img src=x&gt;玫瑰，共520钻 520") });
    }

    // Lucky gifts: a single one is a lucky item on the public page, more
    // are a system bubble with the names escaped; a banner's lucky gift is
    // the big one, and its line still reaches the gift-message page.
    void luckyGifts_data()
    {
        QTest::addColumn<SendGiftBroadCast>("record");
        // publicType is the item type expected on the public page, 3 for the lucky item and 1 for
        // the system bubble. higher tells the big bag from the small one, and giftLines counts the
        // lines on the gift-message page.
        QTest::addColumn<int>("publicType");
        QTest::addColumn<bool>("higher");
        QTest::addColumn<int>("giftLines");

        // The gift sent is A130G01 and the one that came out of it is A117G01. Every other row is
        // a copy with one or two fields changed, so the four rows cover one or five pieces, each
        // as an ordinary gift and as a banner.
        SendGiftBroadCast single = gift(1, QStringLiteral("A130G01"));
        single.luckyGiftId = QStringLiteral("A117G01");
        single.spGiftType = 2;
        single.fromNickName = kMarkup;
        QTest::newRow("one lucky gift") << single << 3 << false << 1;

        SendGiftBroadCast five = single;
        five.giftNum = 5;
        QTest::newRow("five lucky gifts") << five << 1 << false << 1;

        // Type 0 on the same record makes it the big lucky gift, with the big bubble picture and
        // the higher flag. The line on the gift-message page stays, although this is a banner.
        SendGiftBroadCast upgrade = single;
        upgrade.type = 0;
        QTest::newRow("lucky gift of a banner") << upgrade << 3 << true << 1;

        SendGiftBroadCast upgradeMany = five;
        upgradeMany.type = 0;
        QTest::newRow("lucky gifts of a banner") << upgradeMany << 1 << true << 1;
    }

    void luckyGifts()
    {
        QFETCH(SendGiftBroadCast, record);
        QFETCH(int, publicType);
        QFETCH(bool, higher);
        QFETCH(int, giftLines);
        RGiftListMgr* gifts = RGiftListMgr::getInstance();
        // The bubble picture depends only on whether the gift is the big one, not on the number of
        // pieces, so the URL is built once for both kinds of item.
        const QString bubble = m_images
            + QStringLiteral("/app/images/nineImage/lucky_bag_%1_bg2.9.png?imageMogr2/thumbnail/x42?v-1")
                  .arg(higher ? QStringLiteral("big") : QStringLiteral("small"));

        m_panel->sltSendGiftBroadCast(record);

        QCOMPARE(m_giftPage->items.size(), giftLines);
        QCOMPARE(m_publicPage->items.size(), 1);
        const QJsonObject item = m_publicPage->items.first();
        QCOMPARE(item.value("type").toInt(), publicType);
        QCOMPARE(item.value("bubbleUrl").toString(), bubble);
        // The lucky item carries the names as data and therefore unescaped. giftUrl is the picture
        // of the gift that was sent, luckyUrl that of the gift that came out.
        if (publicType == 3) {
            QCOMPARE(item.value("fromName").toString(), kMarkup);
            QCOMPARE(item.value("toName").toString(), QStringLiteral("主播乙"));
            QCOMPARE(item.value("luckyUrl").toString(), gifts->getGiftImageUrlById("A117G01"));
            QCOMPARE(item.value("giftUrl").toString(), gifts->getGiftImageUrlById("A130G01"));
            QCOMPARE(item.value("higher").toBool(), higher);
        } else {
            // The system bubble is rich text, so the same name has to be escaped inside its
            // coloured span and must not turn up raw anywhere else in the text.
            const QString text = item.value("text").toString();
            QVERIFY2(peltra::test::withoutIsolates(text).contains(
                         QStringLiteral("<span style=\"color:#C3FAFF;\">%1</span>").arg(kEscaped)),
                qPrintable(text));
            QVERIFY(!text.contains(kMarkup));
            QVERIFY(text.contains(QStringLiteral("送出5个")));
            // The opening congratulation belongs to the big lucky gift alone. Comparing with
            // higher also checks that the small one doesn't have it.
            QCOMPARE(text.startsWith(QStringLiteral("<p style='color:#FFFFFF;'>哇噻，欧皇在此！！恭喜")), higher);
        }
    }

    // The big-spender total, three digits to a group.
    void bigSpender_data()
    {
        QTest::addColumn<int>("income");
        QTest::addColumn<QString>("label");
        QTest::newRow("seven digits") << 1234567 << QStringLiteral("豪客榜:1,234,567");
        // Six digits are the edge case of the grouping: the length is a multiple of three, and no
        // comma may stand in front of the first group.
        QTest::newRow("six digits") << 123456 << QStringLiteral("豪客榜:123,456");
        QTest::newRow("three digits") << 999 << QStringLiteral("豪客榜:999");
        QTest::newRow("zero") << 0 << QStringLiteral("豪客榜:0");
        // The sign isn't counted as a digit, so four digits with a minus give -1,234.
        QTest::newRow("negative") << -1234 << QStringLiteral("豪客榜:-1,234");
    }

    void bigSpender()
    {
        QFETCH(int, income);
        QFETCH(QString, label);
        SendGiftBroadCast record;
        record.income = income;
        // This is sltGiftBroadCast(), not the sltSendGiftBroadCast() that the other gift cases
        // use. It reads the income and writes the total to label_todayPop.
        m_panel->sltGiftBroadCast(record);
        QCOMPARE(m_panel->ui.label_todayPop->text(), label);
    }

    // A gift's own animation: animated kinds only, from the gift table.
    void giftAnimation_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<bool>("queued");
        QTest::newRow("animated gift") << QStringLiteral("A117G01") << true;
        QTest::newRow("prank gift (kind 5)") << QStringLiteral("A132G01") << true;
        QTest::newRow("plain gift") << QStringLiteral("A101G01") << false;
        // The id is looked up in the gift table, so one that has no row there queues nothing,
        // whatever its text looks like.
        QTest::newRow("unknown gift") << QStringLiteral("../../etc") << false;
    }

    void giftAnimation()
    {
        QFETCH(QString, giftId);
        QFETCH(bool, queued);
        rFlashManager* queue = topQueue();
        QVERIFY(queue);
        // The queue belongs to the panel and outlives a case. It is emptied before the call, so
        // the count stands for this gift alone, and again at the end for the next case.
        queue->stopAll();
        m_panel->addGiftFlash(giftId);
        QCOMPARE(queue->queuedCount(), queued ? 1 : 0);
        if (queued) {
            RGiftListMgr* gifts = RGiftListMgr::getInstance();
            // An added item becomes the current one at once and is still part of the count, so a
            // single gift gives a count of 1 with its own data in currentItem().
            const FlashQueueItem item = queue->currentItem();
            QCOMPARE(item.name, gifts->getGiftAnimationNameById(giftId));
            QCOMPARE(item.url, gifts->getGiftAnimationUrlById(giftId));
            QCOMPARE(item.filePath, gifts->getGiftAnimationPathById(giftId));
            // QCOMPARE wants the same type on both sides; the cast brings the table's scale to the
            // item's float.
            QCOMPARE(item.scale, float(gifts->getGiftInfoById(giftId).scale));
        }
        queue->stopAll();
    }

    // A gift sent in this room plays its effect once: the love-letter card
    // for the love-confession gifts (the verse's number, 5 when none), nothing
    // for the gift whose effect is left out, the gift's own animation for the
    // animated kinds; banners and other rooms play none.
    void giftEffects_data()
    {
        QTest::addColumn<SendGiftBroadCast>("record");
        QTest::addColumn<QString>("queued"); // "card", an animation name, or empty
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("ownEffectLeftOut"); // playLoveConfessionEffect's answer

        // The verse arrives as a string, "10", and has to leave as the number 10 in the card's
        // params. The name with markup shows that the params take it unescaped.
        SendGiftBroadCast letter = gift(1, QStringLiteral("A134G01"));
        letter.loveTemplateId = QStringLiteral("10");
        letter.sendTime = 1781234567000;
        letter.fromNickName = kMarkup;
        QTest::newRow("letter with verse 10") << letter << "card" << 10 << true;
        // The record has no verse at first, then "0", then a text that isn't a number. All three
        // must end up as verse 5.
        SendGiftBroadCast best = gift(1, QStringLiteral("A135G01"));
        QTest::newRow("best letter without a verse") << best << "card" << 5 << true;
        best.loveTemplateId = QStringLiteral("0");
        QTest::newRow("best letter, verse 0") << best << "card" << 5 << true;
        best.loveTemplateId = QStringLiteral("x");
        QTest::newRow("best letter, verse not a number") << best << "card" << 5 << true;
        // Nothing is queued for this gift, and yet the answer is true: it tells the caller that
        // the effect is dealt with, so the gift's own animation isn't tried either.
        QTest::newRow("gift whose effect is left out") << gift(1, QStringLiteral("A234G23")) << "" << 0 << true;
        QTest::newRow("animated gift") << gift(1, QStringLiteral("A117G01"))
                                       << RGiftListMgr::getInstance()->getGiftAnimationNameById("A117G01") << 0
                                       << false;
        QTest::newRow("plain gift") << gift(1, QStringLiteral("A101G01")) << "" << 0 << false;
        // The slot plays nothing for another room, while a direct call of
        // playLoveConfessionEffect() still answers true. The room is thus checked before that
        // method, which looks at the gift and not at the room.
        SendGiftBroadCast otherRoom = letter;
        otherRoom.roomId = QStringLiteral("29999");
        QTest::newRow("letter in another room") << otherRoom << "" << 0 << true;
        SendGiftBroadCast banner = gift(0, QStringLiteral("A117G01"));
        QTest::newRow("banner of an animated gift") << banner << "" << 0 << false;
    }

    void giftEffects()
    {
        QFETCH(SendGiftBroadCast, record);
        QFETCH(QString, queued);
        QFETCH(int, verse);
        QFETCH(bool, ownEffectLeftOut);
        rFlashManager* queue = topQueue();
        QVERIFY(queue);
        queue->stopAll();

        m_panel->sltSendGiftBroadCast(record);

        if (queued.isEmpty()) {
            QCOMPARE(queue->queuedCount(), 0);
        } else {
            QCOMPARE(queue->queuedCount(), 1);
            const FlashQueueItem item = queue->currentItem();
            if (queued == QLatin1String("card")) {
                // Both letter gifts use this one animation name. The custom key is what makes the
                // queue show a widget for the item, which the last check of this branch finds
                // among the queue's children.
                QCOMPARE(item.name, QStringLiteral("gift_lagb520_gbqs_100_02"));
                QCOMPARE(item.customKey, QStringLiteral("RLoveConfessionSeasonEffectWidget"));
                // The whole object is compared, so an additional or missing param fails too.
                // sendTime doesn't fit into 32 bits; it is passed as a QJsonValue made from the
                // record's own value.
                const QJsonObject expected { { "giftId", record.giftId }, { "senderId", record.fromUserId },
                    { "sendName", record.fromNickName }, { "receiverId", record.toUserId },
                    { "recvName", record.toNickName }, { "loveTemplateId", verse },
                    { "sendTime", QJsonValue(record.sendTime) } };
                QCOMPARE(item.params, expected);
                QVERIFY(queue->findChild<RLoveConfessionSeasonEffectWidget*>());
            } else {
                QCOMPARE(item.name, queued);
                QVERIFY(item.customKey.isEmpty());
            }
        }
        queue->stopAll();
        // The method is called a second time by itself, for its answer. This can queue another
        // card, so the queue is emptied before the call and after it.
        QCOMPARE(m_panel->playLoveConfessionEffect(record), ownEffectLeftOut);
        queue->stopAll();
    }

    // A gift box sent in the room: its gifts' animations play once the boxes
    // are fetched, for every box waiting then; fresh boxes play at once; the
    // boxes' age runs on a steady clock, so midnight changes nothing.
    void giftBoxes()
    {
        rFlashManager* queue = topQueue();
        QVERIFY(queue);
        queue->stopAll();
        rGiftManager* gifts = rGiftManager::getInstance();
        qint64 now = 1000000; // ms on the steady clock
        // The gift manager is a singleton and the lambda refers to a local variable, so the clock
        // has to be taken out again before this function ends.
        gifts->setGiftBoxClock([&now] { return now; });
        const QString box = QStringLiteral("A131G01"); // yields two animated gifts of three
        const QString fetch = QStringLiteral("MyCmd.getGiftBoxTabInfo");
        QSignalSpy updated(gifts, &rGiftManager::sigGiftBoxInfoUpdate);

        // Boxes never fetched (or stale): two boxes sent before the reply
        // come back wait, and each plays once when the boxes arrive.
        const int before = m_server.requests(fetch).size();
        // An earlier fetch may still count as fresh. Moving the clock 61 s on makes the boxes
        // stale, so the gifts below have to wait for a reply in either case.
        if (!gifts->isSendIntervalPassed()) {
            now += 61 * 1000;
        }
        m_panel->sltSendGiftBroadCast(gift(1, box));
        m_panel->sltSendGiftBroadCast(gift(1, box));
        QCOMPARE(queue->queuedCount(), 0);
        QVERIFY(m_server.waitForRequest(fetch, before + 1));
        // Each of the two gifts sends its own request, so two updates arrive. Four animations are
        // queued, two boxes with two animated gifts each. The count would be higher if a later
        // reply played the waiting boxes again.
        QTRY_COMPARE(updated.size(), 2);
        QCOMPARE(queue->queuedCount(), 4);
        QCOMPARE(queue->currentItem().name, RGiftListMgr::getInstance()->getGiftAnimationNameById("A117G01"));

        // Within the interval: no fetch, the box plays at once.
        queue->stopAll();
        // The clock has stood still since the replies, so the boxes are now exactly 60 s old,
        // which still counts as fresh. The two animations are there without waiting, and the
        // number of requests hasn't grown.
        now += 60 * 1000;
        m_panel->sltSendGiftBroadCast(gift(1, box));
        QCOMPARE(queue->queuedCount(), 2);
        QCOMPARE(m_server.requests(fetch).size(), before + 2);

        // A fresh fetch is old 61 s later, not 60 s later.
        queue->stopAll();
        const int fetched = updated.size();
        gifts->updateGiftBoxs();
        QTRY_COMPARE(updated.size(), fetched + 1);
        // The clock doesn't move while the reply is on its way, so this is the exact time of the
        // fetch. It can be set to 61 s and then back to 60 s because each question compares the
        // time anew.
        const qint64 fetchedAt = now;
        now = fetchedAt + 61 * 1000;
        QVERIFY(gifts->isSendIntervalPassed());
        now = fetchedAt + 60 * 1000;
        QVERIFY(!gifts->isSendIntervalPassed());
        // Passing nullptr removes the test clock from the singleton before the local variable
        // behind it goes out of scope.
        gifts->setGiftBoxClock(nullptr);
        queue->stopAll();
    }

    // A naming broadcast reaches the live manager through the panel's general slot. A message
    // without giftNamingInfo is ignored and emits nothing. One with it emits a single update, and
    // its details are stored under their gift id, so A117G01 leads to the title that was sent.
    void giftNaming()
    {
        const QString name = QStringLiteral("BagResult.GiftNamingBroadcast");
        QSignalSpy updated(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateGiftNamingInfos);
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, QJsonObject { { "other", 1 } }));
        QCOMPARE(updated.size(), 0);
        const QJsonObject naming { { "giftNamingDetail",
            QJsonArray { QJsonObject { { "userId", kViewer }, { "userName", "观众甲" }, { "giftId", "A117G01" },
                { "title", "跑车冠名" } } } } };
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, { { "giftNamingInfo", naming } }));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(RLiveMgr::getInstance()->m_giftNamingInfos.value("A117G01").title, QStringLiteral("跑车冠名"));
    }

    // Stamps on the gift-message page: the classic one names the own user
    // "你" and needs a stamp id; the new one keeps the names it was given.
    void stamps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QJsonObject>("expected"); // empty: no item

        const QString classic = QStringLiteral("UserResult.stampBroadcast");
        const QString fresh = QStringLiteral("UserResult.stampNewBroadcast");
        const QString me = LocalServerFixture::kSignedInUser;
        // This is kMarkup percent-encoded as UTF-8. The page must get the decoded name, not the
        // encoded one and not an HTML-escaped one.
        const QString encoded = QStringLiteral("%3Cb%3E%E5%B0%8F%26%E6%98%8E%3C%2Fb%3E");
        // The classic broadcast carries no stamp name; it is looked up in the stamp table by its
        // id. Action type 1 lasts 30 minutes and type 0 lasts 60.
        QTest::newRow("classic, 30 minutes")
            << classic
            << QJsonObject { { "userId", me }, { "stampId", 2 }, { "stampActionType", 1 }, { "sendUserId", kViewer },
                   { "sendNickName", encoded }, { "nickName", "主播" } }
            << QJsonObject { { "type", 4 }, { "fromName", kMarkup }, { "toName", "你" }, { "stampName", "人气王" },
                   { "duration", 30 } };
        QTest::newRow("classic, put on oneself, 60 minutes")
            << classic
            << QJsonObject { { "userId", me }, { "stampId", 1 }, { "stampActionType", 0 }, { "sendUserId", me } }
            << QJsonObject { { "type", 4 }, { "fromName", "你" }, { "toName", "你" }, { "stampName", "最佳主播" },
                   { "duration", 60 } };
        QTest::newRow("classic without stamp id")
            << classic << QJsonObject { { "userId", kViewer }, { "sendUserId", me } } << QJsonObject();
        QTest::newRow("classic with stamp id 0")
            << classic << QJsonObject { { "userId", kViewer }, { "stampId", 0 } } << QJsonObject();
        // Sender and receiver are both the signed-in user here, and still the names stay as sent.
        // This broadcast brings the stamp's name and icon along; the icon's path is put behind the
        // image server's address. Without an action type the duration is 30 minutes.
        QTest::newRow("new, default 30 minutes")
            << fresh
            << QJsonObject { { "userId", me }, { "nickName", "主播" }, { "sendUserId", me },
                   { "sendNickName", encoded }, { "stampName", "最佳主播" },
                   { "icon", "app/images/stamp/stamp_1.png" } }
            << QJsonObject { { "type", 4 }, { "fromName", kMarkup }, { "toName", "主播" }, { "stampName", "最佳主播" },
                   { "duration", 30 }, { "emoteUrl", QStringLiteral("%1app/images/stamp/stamp_1.png").arg(m_images) } };
        // Names that are missing from the message become empty strings and don't hold the item
        // back.
        QTest::newRow("new, 60 minutes") << fresh << QJsonObject { { "userId", kViewer }, { "stampActionType", 2 } }
                                         << QJsonObject { { "type", 4 }, { "fromName", "" }, { "toName", "" },
                                                { "duration", 60 } };
    }

    void stamps()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonObject, expected);
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        if (expected.isEmpty()) {
            QVERIFY(m_giftPage->items.isEmpty());
            return;
        }
        QCOMPARE(m_giftPage->items.size(), 1);
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QVERIFY2(m_giftPage->items.first().value(it.key()) == it.value(), qPrintable(it.key()));
        }
    }

    // A classic stamp writes the cached receiver's stamp, also without a
    // stamp id (then 0), its end in server time after 30 or 60 minutes.
    void classicStampUpdatesTheCache_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("stampId");
        QTest::addColumn<int>("minutes");
        QTest::newRow("30 minutes") << QJsonObject { { "stampId", 2 }, { "stampActionType", 1 } } << 2 << 30;
        QTest::newRow("60 minutes") << QJsonObject { { "stampId", 1 }, { "stampActionType", 0 } } << 1 << 60;
        QTest::newRow("no stamp id") << QJsonObject { { "stampActionType", 3 } } << 0 << 60;
    }

    void classicStampUpdatesTheCache()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, stampId);
        QFETCH(int, minutes);
        const QString name = QStringLiteral("UserResult.stampBroadcast");
        fields.insert("userId", kViewer);
        const QSharedPointer<rUserInfo> viewer = rUserInfoManager::getInstance()->getUserInfo(kViewer);
        // No row expects stamp 99, so the check fails if the broadcast leaves the cache alone.
        // This matters most for the row without a stamp id, where 0 has to replace it.
        viewer->setStamp(99, 1);
        // Server time moves on while the slot runs, so the end can't be known to the second. It
        // must lie between the two readings, each with the duration added in seconds: 30 minutes
        // are 1800.
        const qint64 before = RLiveMgr::getInstance()->getServerTime();
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        const qint64 after = RLiveMgr::getInstance()->getServerTime();
        QCOMPARE(viewer->m_nStampId, stampId);
        // The end time is compared only where a stamp was set; with id 0 the check stops at the
        // id.
        if (stampId > 0) {
            QVERIFY(viewer->m_nStampOverTime >= before + minutes * 60);
            QVERIFY(viewer->m_nStampOverTime <= after + minutes * 60);
        }
    }

    // The new stamp's overlay sits over the gift-message page, made once.
    void newStampOverlay()
    {
        const QString name = QStringLiteral("UserResult.stampNewBroadcast");
        const QJsonObject fields { { "userId", kViewer }, { "icon", "app/images/stamp/stamp_1.png" },
            { "receiverHeadUrl", m_images + "image/head/30001.png" } };
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        rBarrageHeadIcon* overlay = m_panel->barrageHeadIcon();
        QVERIFY(overlay);
        // The cast gives both sides the type QWidget*, which QCOMPARE needs.
        QCOMPARE(overlay->parentWidget(), static_cast<QWidget*>(m_panel->ui.web_public));
        QCOMPARE(overlay->pos(), QPoint(8, 170));
        QVERIFY(!overlay->isIdle());
        QVERIFY(!overlay->isHidden());
        // Stamps of earlier cases may still be waiting in the overlay. The second stamp is
        // therefore measured against the count just before it: one more is waiting, and the
        // overlay is still the same object.
        const int pending = overlay->pendingCount();
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        QCOMPARE(m_panel->barrageHeadIcon(), overlay);
        QCOMPARE(overlay->pendingCount(), pending + 1);
    }

    // The overlay's queue: a stamp during a show waits, the show ends after
    // 3 s, and the next one plays even when its icon cannot be fetched.
    void stampOverlayQueue()
    {
        QWidget host;
        // The overlay lives on the stack and has a parent on the stack. It must be declared after
        // the host: it is then destroyed first and leaves the host's list of children before the
        // host would delete it.
        rBarrageHeadIcon overlay(&host);
        qint64 now = 1000000;
        // The overlay measures its show by this clock, in milliseconds. While the test waits
        // further down, a real timer tick changes nothing, because the clock stands still.
        overlay.setClock([&now] { return now; });
        const QString missing = QStringLiteral("http://127.0.0.1:9/none.png");
        // setIcon() puts a stamp in the queue and startTimer() begins a show if none is running.
        // The first pair starts the show, the second leaves its stamp waiting, so one is pending.
        overlay.setIcon(QString(), missing, kViewer);
        overlay.startTimer();
        QVERIFY(!overlay.isIdle());
        overlay.setIcon(QString(), missing, kViewer);
        overlay.startTimer(); // a show runs: nothing more
        QCOMPARE(overlay.pendingCount(), 1);

        now += 2999;
        // The slot is called by its name in place of waiting for the timer. At 2999 ms the show
        // goes on and the second stamp keeps waiting; one millisecond later it ends and the second
        // is taken from the queue.
        QVERIFY(QMetaObject::invokeMethod(&overlay, "sltTimeout"));
        QCOMPARE(overlay.pendingCount(), 1);
        now += 1;
        QVERIFY(QMetaObject::invokeMethod(&overlay, "sltTimeout"));
        QCOMPARE(overlay.pendingCount(), 0);
        QVERIFY(!overlay.isIdle());
        // The failed download still starts the queued show.
        QTRY_VERIFY(!overlay.isHidden());
        now += 3000;
        QVERIFY(QMetaObject::invokeMethod(&overlay, "sltTimeout"));
        // The second show ends with an empty queue, so the overlay goes idle and hides itself.
        QVERIFY(overlay.isIdle());
        QVERIFY(overlay.isHidden());
    }

    // Noble broadcasts: the notice from the message table with its params
    // decoded and escaped, placeholders without a param left, the banner
    // once the head image settled, the cached level in every case.
    void nobles_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("notice"); // empty: no line and no banner
        QTest::addColumn<int>("cachedLevel");

        // The param is decoded first and escaped afterwards, and the template's own font tag stays
        // markup. With two params for three placeholders, {3} remains in the text.
        QTest::newRow("two params, one percent-encoded")
            << QJsonObject { { "userId", kViewer }, { "nobleId", 3 }, { "roomId", kRoomId }, { "msgId", "900" },
                   { "params", QJsonArray { "%3Cb%3E%E5%B0%8F%26%E6%98%8E%3C%2Fb%3E", "黄金贵族" } },
                   { "nobleInfo", QJsonObject { { "userBase", QJsonObject { { "nickName", "观众甲" } } } } } }
            << QStringLiteral("<font color=#FFD700>%1</font> 开通了黄金贵族{3}").arg(kEscaped) << 3;
        QTest::newRow("three params") << QJsonObject { { "userId", kViewer }, { "nobleId", 5 }, { "msgId", "900" },
            { "params", QJsonArray { "甲", "钻石贵族", "<i>!</i>" } } }
                                      << QStringLiteral(
                                             "<font color=#FFD700>甲</font> 开通了钻石贵族&lt;i&gt;!&lt;/i&gt;")
                                      << 5;
        // The first param reads "{2}" and must stay that way. If the placeholders were replaced
        // one after the other over the whole text, the second param would end up in its place.
        QTest::newRow("a param that looks like a placeholder")
            << QJsonObject { { "userId", kViewer }, { "nobleId", 2 }, { "msgId", "900" },
                   { "params", QJsonArray { "{2}", "白银贵族" } } }
            << QStringLiteral("<font color=#FFD700>{2}</font> 开通了白银贵族{3}") << 2;
        // A percent sign without two hex digits behind it isn't an encoding, so the whole param
        // stays as it was sent. It is still escaped like any other param.
        QTest::newRow("a cjk param with a percent sign, not escaped")
            << QJsonObject { { "userId", kViewer }, { "nobleId", 3 }, { "msgId", "900" },
                   { "params", QJsonArray { "小满 100%", "<img src=x>" } } }
            << QStringLiteral("<font color=#FFD700>小满 100%</font> 开通了&lt;img src=x&gt;{3}") << 3;
        // "caf%E9" would decode to a lone byte that isn't valid UTF-8, so it is left alone. The
        // other param does decode and ends in {3}; this one and the template's own {3} both
        // remain, hence two of them in the expected text.
        QTest::newRow("an escaped param that is not utf-8 stays as sent")
            << QJsonObject { { "userId", kViewer }, { "nobleId", 3 }, { "msgId", "900" },
                   { "params", QJsonArray { "caf%E9", "%E5%B0%8F%E6%BB%A1%7B3%7D" } } }
            << QStringLiteral("<font color=#FFD700>caf%E9</font> 开通了小满{3}{3}") << 3;
        // Level 0 ends the title. The cache is updated, but although the message id is present no
        // notice appears.
        QTest::newRow("title expired") << QJsonObject { { "userId", kViewer }, { "nobleId", 0 }, { "msgId", "900" } }
                                       << QString() << 0;
    }

    void nobles()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, notice);
        QFETCH(int, cachedLevel);
        const QString name = QStringLiteral("NobleResult.NobleBroadcastResult");
        const QSharedPointer<rUserInfo> viewer = rUserInfoManager::getInstance()->getUserInfo(kViewer);
        // No row sends level 1, so each broadcast really changes the cached level and the single
        // dataChanged belongs to it.
        viewer->m_nNobilityLevel = 1;
        QSignalSpy changed(viewer.data(), &rUserInfo::dataChanged);
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));

        QCOMPARE(viewer->m_nNobilityLevel, cachedLevel);
        QCOMPARE(changed.size(), 1);
        if (notice.isEmpty()) {
            QVERIFY(m_publicPage->items.isEmpty());
        } else {
            QCOMPARE(m_publicPage->items.size(), 1);
            QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items.first().value("text").toString()), notice);
            // The chat line is there as soon as the slot returns, the banner only after the head
            // image has loaded or failed. That is why only the banner is waited for. It is the
            // same notice inside a white font tag.
            QTRY_COMPARE(peltra::test::withoutIsolates(logged(QStringLiteral("添加横幅:"))),
                QStringList { QStringLiteral("<font color=#fff>%1</font>").arg(notice) });
        }
    }

    // Guard charms: the banner text with the user values escaped, "{4}"
    // wherever it stands; the system line for type 1 even without a banner.
    void guards_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("banner"); // empty: none
        QTest::addColumn<bool>("systemLine");

        // {1} is useName, {2} propName, {3} anchorName and {4} streakCount. The template uses {4}
        // twice and both become 7. useName is decoded before it is escaped, and the angle brackets
        // in anchorName are escaped too.
        QTest::newRow("banner with every placeholder")
            << QJsonObject { { "useName", "%3Cb%3E%E5%B0%8F%26%E6%98%8E%3C%2Fb%3E" }, { "propName", "守护符" },
                   { "anchorName", "主播<乙>" }, { "streakCount", 7 }, { "resourceName", "banner_bg_gift" },
                   { "text", "{1}对{3}使用了{2}，{4}连胜，还是{4}" } }
            << QStringLiteral("<font color=#fff>%1对主播&lt;乙&gt;使用了守护符，7连胜，还是7</font>").arg(kEscaped)
            << false;
        // The name itself is "{4}" and stays, while the template's {4} becomes 7.
        QTest::newRow("a name that looks like a placeholder")
            << QJsonObject { { "useName", "{4}" }, { "streakCount", 7 }, { "text", "{1}:{4}" } }
            << QStringLiteral("<font color=#fff>{4}:7</font>") << false;
        // "100%" isn't an encoding and stays as sent. The anchor's name decodes to a text that
        // ends in {1}, which isn't filled with the user's name afterwards.
        QTest::newRow("cjk names with percent signs and placeholders")
            << QJsonObject { { "useName", "小满 100%" }, { "anchorName", "%E4%B8%BB%E6%92%AD%7B1%7D" },
                   { "propName", "守护符" }, { "streakCount", 3 }, { "text", "{1}对{3}使用了{2}" } }
            << QStringLiteral("<font color=#fff>小满 100%对主播{1}使用了守护符</font>") << false;
        QTest::newRow("type 1 with banner") << QJsonObject { { "type", 1 }, { "text", "守护" } }
                                            << QStringLiteral("<font color=#fff>守护</font>") << true;
        // The system line depends on type 1 and the banner on the text, so either can come without
        // the other.
        QTest::newRow("type 1 without text") << QJsonObject { { "type", 1 } } << QString() << true;
        QTest::newRow("nothing to show") << QJsonObject { { "type", 2 } } << QString() << false;
    }

    void guards()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, banner);
        QFETCH(bool, systemLine);
        const QString name = QStringLiteral("LiveResult.UserGuardBroadcast");
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        // The guard banner is expected at once, without the wait that the noble banner needs.
        QCOMPARE(peltra::test::withoutIsolates(logged(QStringLiteral("添加横幅:"))),
            banner.isEmpty() ? QStringList() : QStringList { banner });
        QCOMPARE(m_publicPage->items.size(), systemLine ? 1 : 0);
        if (systemLine) {
            QCOMPARE(m_publicPage->items.first().value("text").toString(),
                QStringLiteral("对方使用了守护符，未终结TA的连胜"));
        }
    }

    // Every souvenir card broadcast opens a card; names are plain text and
    // a colour that is not "#" with 3 to 8 hex digits falls back to the
    // default; "go look" asks for the toast and closes the card.
    void souvenirCards_data()
    {
        QTest::addColumn<QString>("nameColor");
        QTest::addColumn<QString>("applied");
        // A valid colour goes into the style sheet exactly as sent, with its mix of upper and
        // lower case.
        QTest::newRow("valid colour") << QStringLiteral("#FF00aa") << QStringLiteral("#FF00aa");
        QTest::newRow("empty colour") << QString() << QStringLiteral("#6E0101");
        // The value goes into the middle of a style sheet, where a semicolon would end the colour
        // and begin another property. It is therefore dropped as a whole and not cut to its first
        // word.
        QTest::newRow("style injection") << QStringLiteral("red; background-image: url(/etc/passwd)")
                                         << QStringLiteral("#6E0101");
        QTest::newRow("too many digits") << QStringLiteral("#1234567890123") << QStringLiteral("#6E0101");
        QTest::newRow("no hash") << QStringLiteral("FF00AA") << QStringLiteral("#6E0101");
    }

    void souvenirCards()
    {
        QFETCH(QString, nameColor);
        QFETCH(QString, applied);
        // Every row ends with one card still open. Removing the leftovers first makes the counts
        // of two and then one exact.
        qDeleteAll(openCards());
        // Cards come over the shown live window, inside it.
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        const QString name = QStringLiteral("UserItemsResult.SouvenirCardInfo");
        // The left word is empty on purpose: its label has to be hidden while the right one shows.
        // The left name holds markup for the plain-text check.
        const QJsonObject fields { { "leftUserName", kMarkup }, { "rightUserName", "乙" }, { "cardTime", "2026.12.14" },
            { "nameColor", nameColor }, { "leftWord", "" }, { "rightWord", "四下皆是你" },
            { "dressFile", "pop_fjdc_rjqrj02" } };
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        QList<rSouvenirCardWidget*> cards = openCards();
        QCOMPARE(cards.size(), 2);
        // One at a time: the second lies over the first, which waits beneath it.
        const QList<QWidget*> results = peltra::resultsOf(m_panel);
        QCOMPARE(results.size(), 2);
        // resultsOf() lists the windows from the bottom to the top, so last() is the card in front
        // and first() the one that waits.
        auto* card = static_cast<rSouvenirCardWidget*>(results.last());
        QVERIFY(card->isVisible());
        QVERIFY(peltra::waitsBeneath(results.first()));
        QCOMPARE(card->windowTitle(), QStringLiteral("纪念卡"));
        // It comes by itself: drawn inside the live window, centred on its
        // middle column, beneath what the host has open.
        peltra::test::verifyInOverlayOf(card, m_panel);
        if (QTest::currentTestFailed())
            return;
        QWidget* mid = m_panel->ui.widget_mid;
        QCOMPARE(card->mapToGlobal(card->rect().center()), mid->mapToGlobal(mid->rect().center()));
        QCOMPARE(card->nameLabel(0)->text(), kMarkup);
        // The name stays unescaped here and the label's format does the work. With the automatic
        // format Qt would take the tags as markup.
        QCOMPARE(card->nameLabel(0)->textFormat(), Qt::PlainText);
        QVERIFY2(card->nameLabel(0)->styleSheet().contains(QStringLiteral("color: %1;").arg(applied)),
            qPrintable(card->nameLabel(0)->styleSheet()));
        QCOMPARE(card->timeLabel()->text(), QStringLiteral("2026.12.14"));
        QVERIFY(card->wordLabel(0)->isHidden());
        QVERIFY(!card->wordLabel(1)->isHidden());
        QVERIFY(!card->heartPicture()->isHidden());

        QSignalSpy toast(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        // A QPointer turns null when its object is destroyed. The card isn't deleted inside the
        // click, so the check further down waits for the event loop to do it.
        QPointer<rSouvenirCardWidget> clicked(card);
        card->goLookButton()->click();
        QCOMPARE(toast.size(), 1);
        QCOMPARE(toast.first().first().toString(), QStringLiteral("请前往APP查看"));
        QTRY_VERIFY(!clicked);
        QCOMPARE(openCards().size(), 1);
        // The one beneath comes up.
        QVERIFY(results.first()->isVisible());
    }

    // Ambience gifts, handed over by the live manager: events of other rooms
    // and without time are skipped, the names in the strip shortened and
    // escaped, and an empty list closes the banner.
    void ambienceGifts_data()
    {
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QString>("strip"); // text of the first event shown; empty: strip hidden
        QTest::addColumn<int>("remainMs"); // 0: nothing shown
        QTest::addColumn<int>("pending");

        const QString font = QStringLiteral(
            "<font style='font-family:MicrosoftYaHei;font-size:12px;color:rgba(255, 255, 255, 80%);'>%1</font>");
        // Each [] in effectStr takes the next entry of strParam. The first name is longer than the
        // strip allows: it is cut to "<b>小…" and escaped after that, since a cut through the
        // escaped text could split an entity.
        const QJsonObject here { { "roomId", kRoomId }, { "remainTime", 3000 }, { "animation", "banner_bg_gift" },
            { "effect", "app/images/gift/bg/banner_bg.png" }, { "effectStr", "[] 为 [] 送出[]" },
            { "strParam", QJsonArray { "<b>小&明</b>", "主播", "跑车x1" } } };
        QTest::newRow("own room, names shortened and escaped")
            << QJsonArray { here } << font.arg(QStringLiteral("&lt;b&gt;小… 为 主播 送出跑车x1")) << 3000 << 0;
        QJsonObject elsewhere = here;
        elsewhere.insert("roomId", "29999");
        // showScope 3 lets an event through although its room is another one. The empty effectStr
        // leaves the animation without a strip, and the 2000 ms tell this event from the one
        // skipped before it.
        QJsonObject everywhere = elsewhere;
        everywhere.insert("showScope", 3);
        everywhere.insert("remainTime", 2000);
        everywhere.insert("effectStr", "");
        QTest::newRow("another room skipped, shown everywhere kept")
            << QJsonArray { elsewhere, everywhere } << QString() << 2000 << 0;
        // The event without time is dropped and doesn't take up a place in the queue. Of the other
        // two, one is shown and one waits, so a single event is pending.
        QJsonObject noTime = here;
        noTime.insert("remainTime", 0);
        QTest::newRow("no time left, then one of the room")
            << QJsonArray { noTime, here, here } << font.arg(QStringLiteral("&lt;b&gt;小… 为 主播 送出跑车x1")) << 3000
            << 1;
        QTest::newRow("no events") << QJsonArray() << QString() << 0 << 0;
    }

    void ambienceGifts()
    {
        QFETCH(QJsonArray, events);
        QFETCH(QString, strip);
        QFETCH(int, remainMs);
        QFETCH(int, pending);
        const QString name = QStringLiteral("BagResult.AtmosphereGiftEventBroadcast");
        // The message goes to the live manager's slot and not to the panel's, so the hand-over
        // between them is tested too. A direct connection means the slot has finished when the
        // call returns.
        QVERIFY(QMetaObject::invokeMethod(RLiveMgr::getInstance(), "sltRecvBroadCast", Qt::DirectConnection,
            Q_ARG(int, messageId(name)),
            Q_ARG(RProtoMsgPtr, LocalServerFixture::message(name, QJsonObject { { "events", events } }))));
        RAmbienceGiftEffectWidget* effect = m_panel->ambienceGiftEffect();
        QVERIFY(effect);
        QCOMPARE(effect->parentWidget(), m_panel->ui.widget_mid);
        QCOMPARE(effect->pos(), QPoint(186, 3));
        if (remainMs == 0) {
            // An empty list closes a banner that a previous row left open. The wait allows for a
            // close that takes a moment, and the timer has to be stopped as well, or it would
            // later act on a closed banner.
            QTRY_VERIFY(effect->isHidden());
            QVERIFY(!effect->remainTimer().isActive());
            return;
        }
        // The timer of the previous case may still run: wait for this case's.
        QTRY_COMPARE(effect->remainTimer().interval(), remainMs);
        QVERIFY(effect->remainTimer().isActive());
        QVERIFY(!effect->isHidden());
        QCOMPARE(effect->pendingCount(), pending);
        // isHidden() tells whether the strip itself was hidden, whatever its parents do, so the
        // check holds with the panel shown or not.
        QCOMPARE(!effect->strip()->isHidden(), !strip.isEmpty());
        if (!strip.isEmpty()) {
            QCOMPARE(peltra::test::withoutIsolates(effect->stripText()->text()), strip);
        }
    }

private:
    // The panel can hold several animation queues. The right one is an embedded child of the
    // effects layer, not a window of its own. The search returns null when there is none, so each
    // caller checks the pointer before using it.
    rFlashManager* topQueue() const
    {
        // The gift animations of the whole window, in its effects overlay.
        QWidget* effects = peltra::overlayLayer(m_panel, peltra::OverlayKind::Effects);
        for (rFlashManager* queue : m_panel->findChildren<rFlashManager*>()) {
            if (queue->parentWidget() == effects && !queue->isWindow()) {
                return queue;
            }
        }
        return nullptr;
    }

    LocalServerFixture m_server;
    // The panel and the two recorders are created in initTestCase() and deleted in
    // cleanupTestCase(). They start as null, so deleting them does no harm if the setup stopped
    // early.
    RLivePanel* m_panel = nullptr;
    PageItems* m_giftPage = nullptr;
    PageItems* m_publicPage = nullptr;
    QString m_images;
    // Seconds on the combo clock, which move only when a case or init() changes them. The start
    // value is large, so the rows that go back in time stay well above zero.
    qint64 m_now = 1760000000;
};

PELTRA_TEST_MAIN(TestLivePanelGifts)
#include "tst_livepanel_gifts.moc"
