// The horn strip: which shout is on screen, for how long, the queue order by
// kind, the skins, and the room request of a click.
#include "support/TestMain.h"

#include "live/manager/RLiveMgr.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/effects/RHornChat.h"
#include "room/settings/stEnterRoom.h"
#include "support/Isolates.h"
#include "widgets/RImageLabelNormal.h"

#include <QFrame>
#include <QSignalSpy>

namespace {

HornInfo horn(const QString& nick, const QString& kind = QString(), const QString& room = QStringLiteral("20002"))
{
    HornInfo info;
    info.userId = QStringLiteral("1");
    info.nickName = nick;
    info.content = QStringLiteral("hi");
    info.roomId = room;
    info.giftId = kind;
    return info;
}

QStringList names(const RHornChat& chat)
{
    QStringList out;
    for (const HornQueueItem& item : chat.queue()) {
        out << item.nickName;
    }
    return out;
}

} // namespace

class TestHornChat : public QObject
{
    Q_OBJECT

private:
    QDateTime m_now = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    void advance(int ms) { m_now = m_now.addMSecs(ms); }
    void clocked(RHornChat& chat)
    {
        chat.setClock([this] { return m_now; });
    }
    static void timeout(RHornChat& chat) { QMetaObject::invokeMethod(&chat, "sltTimeoutShow"); }

private slots:
    void priorities_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("priority");
        QTest::newRow("ordinary") << QString() << 0;
        QTest::newRow("sdtx") << QStringLiteral("SDTXHorn") << 1;
        QTest::newRow("love") << QStringLiteral("LoveDeclarationHorn") << 2;
        QTest::newRow("confession") << QStringLiteral("ConfessionsHorn") << 0;
        QTest::newRow("case matters") << QStringLiteral("sdtxhorn") << 0;
    }
    void priorities()
    {
        QFETCH(QString, kind);
        QFETCH(int, priority);
        QCOMPARE(RHornChat::hornPriority(kind), priority);
    }

    // A horn alone stays 30 s, then the strip hides.
    void aloneStaysThirtySeconds()
    {
        RHornChat chat;
        clocked(chat);
        chat.show();
        chat.addHorn(horn(QStringLiteral("a")));
        QCOMPARE(chat.showTimer().interval(), 30000);
        QVERIFY(chat.showTimer().isActive());
        QCOMPARE(chat.roomId(), QStringLiteral("20002"));
        timeout(chat);
        QVERIFY(chat.queue().isEmpty());
        QVERIFY(chat.isHidden());
    }

    // Two ordinary horns 1 s apart: the first keeps the 2 s left of its 3 s,
    // the second then shows for 30 s.
    void followerShortensToThreeSeconds()
    {
        RHornChat chat;
        clocked(chat);
        chat.addHorn(horn(QStringLiteral("a")));
        advance(1000);
        chat.addHorn(horn(QStringLiteral("b")));
        QCOMPARE(chat.showTimer().interval(), 2000);
        QCOMPARE(names(chat), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
        advance(2000);
        timeout(chat);
        QCOMPARE(names(chat), QStringList { QStringLiteral("b") });
        QVERIFY(peltra::test::withoutIsolates(chat.shownText()).contains(QStringLiteral("b: hi")));
        QCOMPARE(chat.showTimer().interval(), 30000);
    }

    // A shouter's name of 2,000 characters is cut to a width: the shout
    // itself follows it at once.
    void longNameIsCut()
    {
        RHornChat chat;
        clocked(chat);
        chat.addHorn(horn(QStringLiteral("超长昵称").repeated(500)));
        const QString shown = peltra::test::withoutIsolates(chat.shownText());
        QVERIFY2(
            shown.contains(QStringLiteral("超长昵称")) && shown.contains(QStringLiteral("…: hi")), qPrintable(shown));
        QVERIFY2(shown.size() < 400, qPrintable(QString::number(shown.size())));
    }

    // An ordinary horn up 10 s gives way at once to a horn that outranks it.
    void outrankedHornGivesWay()
    {
        RHornChat chat;
        clocked(chat);
        chat.addHorn(horn(QStringLiteral("a")));
        advance(10000);
        chat.addHorn(horn(QStringLiteral("s"), QStringLiteral("SDTXHorn")));
        QCOMPARE(names(chat), QStringList { QStringLiteral("s") });
        QVERIFY(peltra::test::withoutIsolates(chat.shownText()).contains(QStringLiteral("s: hi")));
    }

    // A lower horn after 1 s restarts the 30 s of the love horn; after 5 s it
    // leaves the running period alone.
    void lowerHornWaits()
    {
        RHornChat chat;
        clocked(chat);
        chat.addHorn(horn(QStringLiteral("love"), QStringLiteral("LoveDeclarationHorn")));
        advance(1000);
        chat.addHorn(horn(QStringLiteral("a")));
        QCOMPARE(chat.showTimer().interval(), 30000);
        QCOMPARE(chat.queue().size(), 2);

        RHornChat later;
        clocked(later);
        later.addHorn(horn(QStringLiteral("love"), QStringLiteral("LoveDeclarationHorn")));
        const int before = later.showTimer().remainingTime();
        advance(5000);
        // The running period has counted down on the timer's own clock: a
        // restart would put its remaining time back up.
        QTRY_VERIFY(later.showTimer().remainingTime() < before);
        const int running = later.showTimer().remainingTime();
        later.addHorn(horn(QStringLiteral("a")));
        QCOMPARE(later.queue().size(), 2);
        QVERIFY(later.showTimer().remainingTime() <= running);
    }

    // Waiting horns stay ordered by priority, then arrival; entry 0 stays.
    void queueOrder()
    {
        RHornChat chat;
        clocked(chat);
        chat.addHorn(horn(QStringLiteral("shown")));
        chat.addHorn(horn(QStringLiteral("s1"), QStringLiteral("SDTXHorn")));
        chat.addHorn(horn(QStringLiteral("o1")));
        chat.addHorn(horn(QStringLiteral("o2")));
        chat.addHorn(horn(QStringLiteral("love"), QStringLiteral("LoveDeclarationHorn")));
        chat.addHorn(horn(QStringLiteral("s2"), QStringLiteral("SDTXHorn")));
        chat.addHorn(horn(QStringLiteral("o3")));
        QCOMPARE(names(chat),
            QStringList({ QStringLiteral("shown"), QStringLiteral("love"), QStringLiteral("s1"), QStringLiteral("s2"),
                QStringLiteral("o1"), QStringLiteral("o2"), QStringLiteral("o3") }));
    }

    // The skin of each kind; the shouter's name and content are both text:
    // markup in either is shown, never applied.
    void skins_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QPoint>("iconAt");
        QTest::newRow("thousand-mile") << QString() << QStringLiteral("horn_bg1") << QStringLiteral("#E2AB48")
                                       << QPoint(10, 10);
        QTest::newRow("confession") << QStringLiteral("ConfessionsHorn") << QStringLiteral("horn_bg2")
                                    << QStringLiteral("#FFFB4F") << QPoint(10, 10);
        QTest::newRow("birthday") << QStringLiteral("BirthdayHorn") << QStringLiteral("horn_bg3")
                                  << QStringLiteral("#FFFB4F") << QPoint(10, 4);
        QTest::newRow("love") << QStringLiteral("LoveDeclarationHorn") << QStringLiteral("horn_bg5")
                              << QStringLiteral("#FFF>") << QPoint(10, 4);
    }
    void skins()
    {
        QFETCH(QString, kind);
        QFETCH(QString, background);
        QFETCH(QString, colour);
        QFETCH(QPoint, iconAt);
        RHornChat chat;
        HornInfo info = horn(QStringLiteral("<b>n</b>"), kind);
        info.content = QStringLiteral("<b>bold</b>");
        chat.addHorn(info);
        QVERIFY(chat.frame()->styleSheet().contains(background));
        QVERIFY(peltra::test::withoutIsolates(chat.shownText()).contains(colour));
        QCOMPARE(chat.iconLabel()->pos(), iconAt);
        QVERIFY(!chat.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(peltra::test::withoutIsolates(chat.shownText())
                    .contains(QStringLiteral("&lt;b&gt;n&lt;/b&gt;: &lt;b&gt;bold&lt;/b&gt;")));
    }

    // The shout scrolls out of sight beside the horn icon, never across it:
    // at no moment of the scroll does a text pixel lie on the icon or left of it.
    void textStaysRightOfTheIcon_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("icon high") << QString();
        QTest::newRow("icon low, centred background") << QStringLiteral("BirthdayHorn");
        QTest::newRow("icon low, white text") << QStringLiteral("LoveDeclarationHorn");
    }
    void textStaysRightOfTheIcon()
    {
        QFETCH(QString, kind);
        RHornChat chat;
        HornInfo info = horn(QStringLiteral("橘子汽水"), kind);
        info.content = QStringLiteral("我喜欢这里 & 你");
        chat.addHorn(info);
        chat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat));
        auto* text = chat.findChild<RMarqueeLabel*>(QStringLiteral("labelText"));
        QVERIFY(text);
        const int iconRight = chat.iconLabel()->mapTo(&chat, QPoint(chat.iconLabel()->width() - 1, 0)).x();
        for (int at : { 10, -30 }) {
            QTRY_VERIFY_WITH_TIMEOUT(text->offset() <= at, 10000);
            const QImage withText = chat.grab().toImage();
            text->hide(); // a hidden label keeps its place
            const QImage without = chat.grab().toImage();
            text->show();
            int leftmost = withText.width();
            for (int y = 0; y < withText.height(); ++y) {
                for (int x = 0; x < withText.width(); ++x) {
                    if (withText.pixel(x, y) != without.pixel(x, y)) {
                        leftmost = qMin(leftmost, x);
                        break;
                    }
                }
            }
            QVERIFY2(leftmost < withText.width(), "no text drawn");
            QVERIFY2(leftmost > iconRight,
                qPrintable(QStringLiteral("at offset %1 text at x %2, icon up to %3")
                               .arg(text->offset())
                               .arg(leftmost)
                               .arg(iconRight)));
        }
    }

    void clickAsksForTheRoom()
    {
        RHornChat chat;
        chat.resize(244, 64);
        chat.addHorn(horn(QStringLiteral("a"), QString(), QStringLiteral("30002")));
        QSignalSpy spy(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        QTest::mouseClick(&chat, Qt::RightButton);
        QTest::mouseClick(&chat, Qt::MiddleButton);
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(&chat, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        const auto request = spy.at(0).at(0).value<stEnterRoom>();
        QCOMPARE(request.roomId, QStringLiteral("30002"));
        QVERIFY(request.bConfirmSwitch);
    }
};

PELTRA_TEST_MAIN(TestHornChat)
#include "tst_hornchat.moc"
