// The live window's horn shouts and rocket box: the shout records (content
// decoded), the horn strip made once over the room chat, the box state passed
// on, and the winner line in the public chat (names as text).
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/chat/RChatList.h"
#include "room/effects/RHornChat.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/PageItems.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"

#include <QLayout>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

namespace {

// Hands the message straight to the panel's broadcast slot, so no server round trip is involved.
// The id is derived from the same name the body is built with, which keeps the two in step.
void deliver(RLivePanel* panel, const QString& name, const QJsonObject& fields)
{
    panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
}

} // namespace

// The cases share one panel and Qt Test runs them in declaration order, so state carries over: the
// strip that stripMadeOnce looks for first comes from the shouts of hornRecords, and the case that
// closes the live stands last.
class TestLivePanelHorn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RStartupHooks::install();
        QVERIFY(m_server.start());
        // The winner line's gift name comes from this list: the id A101G01 must resolve to 玫瑰.
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        // The host's own room is 20001, while the horn rows name 20002, so those shouts come from
        // another room.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
        m_panel = new RLivePanel(nullptr);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
    }

    void cleanupTestCase()
    {
        // The page recorder was built on the panel's chat view, so it goes before the panel does.
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    // Both horns become one record each; the thousand-mile horn has no kind.
    void hornRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("giftId");
        // The content is percent-escaped UTF-8, three bytes to a character: E4 BD A0 gives 你 and
        // E5 A5 BD gives 好.
        QTest::newRow("mall horn, escaped UTF-8")
            << QStringLiteral("ActivityResult.HornBroadcast")
            << QJsonObject { { "userId", "1" }, { "nickName", "n" }, { "content", "%E4%BD%A0%E5%A5%BD" },
                   { "roomId", "20002" }, { "giftId", "SDTXHorn" } }
            << QStringLiteral("你好") << QStringLiteral("SDTXHorn");
        // A gift id is sent here on purpose; the record must still come out with an empty one.
        QTest::newRow("thousand-mile horn, plain text")
            << QStringLiteral("ActivityResult.AnnualCeremonyHornVo")
            << QJsonObject { { "userId", "1" }, { "nickName", "n" }, { "content", "plain words" },
                   { "roomId", "20002" }, { "giftId", "ignored" } }
            << QStringLiteral("plain words") << QString();
        // With no fields at all a record is still emitted, with every compared string empty.
        QTest::newRow("empty content") << QStringLiteral("ActivityResult.HornBroadcast") << QJsonObject() << QString()
                                       << QString();
    }
    void hornRecords()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, content);
        QFETCH(QString, giftId);
        QSignalSpy mall(m_panel, &RLivePanel::sigHornBroadcast);
        QSignalSpy thousand(m_panel, &RLivePanel::sigThousandBroadcast);
        deliver(m_panel, name, fields);
        // The sum over both spies must be exactly 1, so one message can't raise both signals or
        // the same one twice. It also guarantees that the spy picked below has an entry to read.
        QCOMPARE(mall.count() + thousand.count(), 1);
        const HornInfo info = (mall.isEmpty() ? thousand : mall).at(0).at(0).value<HornInfo>();
        QCOMPARE(info.content, content);
        QCOMPARE(info.giftId, giftId);
        QCOMPARE(info.roomId, fields.value(QStringLiteral("roomId")).toString());
    }

    // The first shout makes the strip over the chat area; later ones reuse it.
    void stripMadeOnce()
    {
        RHornChat* strip = m_panel->hornChat();
        QVERIFY(strip);
        QCOMPARE(strip->parentWidget(), m_panel->ui.widget_liveRoomChat->getChatListArea());
        QVERIFY(strip->property("SplitterFixed").toBool());
        QCOMPARE(strip->pos(), QPoint(9, 0));
        deliver(m_panel, QStringLiteral("ActivityResult.HornBroadcast"),
            QJsonObject { { "nickName", "again" }, { "content", "x" } });
        QCOMPARE(m_panel->hornChat(), strip);
        // The equal pointer shows the strip was kept; the count also catches a second strip left
        // behind as a child of the panel.
        QCOMPARE(m_panel->findChildren<RHornChat*>().size(), 1);
        QVERIFY(!strip->isHidden());

        // The chat's lines start below the strip while it shows, at the top
        // of the area again once it is gone.
        QStackedWidget* area = m_panel->ui.widget_liveRoomChat->getChatListArea();
        // Activating the layout applies a changed margin at once instead of on a later event. The
        // result is in the area's coordinates, the same ones the strip's geometry uses, as the
        // area is its parent.
        const auto linesTop = [area](int page) {
            QLayout* layout = area->widget(page)->layout();
            layout->activate();
            QWidget* lines = layout->itemAt(0)->widget();
            return lines->mapTo(area, QPoint(0, 0)).y();
        };
        for (int page = 0; page < area->count(); ++page) {
            // QRect::bottom() is top + height - 1, so a strip at y 0 with height h ends at h - 1
            // and lines starting at exactly h pass.
            QVERIFY2(linesTop(page) > strip->geometry().bottom(), qPrintable(QString::number(page)));
        }
        strip->hide();
        for (int page = 0; page < area->count(); ++page) {
            QCOMPARE(linesTop(page), 0);
        }
        strip->show();
    }

    void rocketBoxStatePassedOn()
    {
        QSignalSpy spy(RLiveMgr::getInstance(), &RLiveMgr::sigRocketBoxInfoUpdate);
        deliver(m_panel, QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo"),
            QJsonObject { { "boxNum", 3 }, { "overTime", 90 }, { "isOpen", true }, { "boxId", "b1" } });
        QCOMPARE(spy.count(), 1);
        const ActivityInfo info = spy.at(0).at(0).value<ActivityInfo>();
        QCOMPARE(info.num, 3);
        QCOMPARE(info.overTime, 90);
        QVERIFY(info.isOpen);
        QCOMPARE(info.boxId, QStringLiteral("b1"));
        // The message carries no such field, so the number must arrive as zero and not as leftover
        // memory.
        QCOMPARE(info.value1, 0);
    }

    void winnerLine_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("known gift") << QJsonObject { { "awardId", "A101G01" }, { "awardNum", 5 },
            { "nickName", "%E5%B0%8F%E6%98%8E" } }
                                    << QStringLiteral("<font color=#fff>小明抢到了玫瑰5个</font>");
        // The name is unescaped first, to <b>x, and only then turned into HTML text. The other
        // order would let the tag through to the page. An unknown award leaves its name empty, but
        // the line still appears.
        QTest::newRow("unknown gift, markup in the name") << QJsonObject { { "awardId", "NOPE" }, { "awardNum", 1 },
            { "nickName", "%3Cb%3Ex" } } << QStringLiteral("<font color=#fff>&lt;b&gt;x抢到了1个</font>");
    }
    void winnerLine()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, text);
        // Items pile up across rows, so without clearing the count below would include earlier
        // lines.
        m_publicPage->items.clear();
        deliver(m_panel, QStringLiteral("ActivityResult.OpenBoxResult"), fields);
        // The line reaches the page asynchronously, hence the retrying compare.
        QTRY_COMPARE(m_publicPage->items.size(), 1);
        QCOMPARE(m_publicPage->items.first().value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(
            peltra::test::withoutIsolates(m_publicPage->items.first().value(QStringLiteral("text")).toString()), text);
    }

    // The strip goes when the live ends; the chat pages take back the band
    // it had, so the next live's lines start at the top of the area again.
    void bandGoesWithTheStrip()
    {
        // Sends its own shout, so the strip exists whatever ran before.
        deliver(m_panel, QStringLiteral("ActivityResult.HornBroadcast"),
            QJsonObject { { "nickName", "n" }, { "content", "x" }, { "roomId", "20002" } });
        QVERIFY(m_panel->hornChat());
        QStackedWidget* area = m_panel->ui.widget_liveRoomChat->getChatListArea();
        for (int page = 0; page < area->count(); ++page) {
            // The band is a top margin as high as the strip, set on every page and not just the
            // current one.
            QCOMPARE(area->widget(page)->layout()->contentsMargins().top(), m_panel->hornChat()->height());
        }
        m_panel->sltCloseLive();
        // The strip may go only after the call returns, so this waits. The margins below are
        // compared without waiting and must be back at 0 by then.
        QTRY_VERIFY(!m_panel->hornChat());
        for (int page = 0; page < area->count(); ++page) {
            QCOMPARE(area->widget(page)->layout()->contentsMargins().top(), 0);
        }
    }

private:
    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    PageItems* m_publicPage = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelHorn)
#include "tst_livepanel_horn.moc"
