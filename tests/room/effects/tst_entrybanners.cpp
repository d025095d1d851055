#include "support/EventRounds.h"
#include "support/TestMain.h"

#include "rglobal/RFunLevelMgr.h"
#include "room/effects/BabyWidgetPalyer.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rSignalsMgr.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
// Gives QPixmapCache::totalUsed(), the megabytes the shared cache holds.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

namespace {

stUserEnterInfo entry(const QString& userId, qint64 at, int showType = 0)
{
    stUserEnterInfo info;
    info.userId = userId;
    info.nickName = QStringLiteral("昵称") + userId;
    info.enterTime = at;
    info.showType = showType;
    return info;
}

QString text(const QWidget* widget, const char* name)
{
    const auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

} // namespace

class TestEntryBanners : public QObject
{
    Q_OBJECT

private slots:
    // A default record carries the values both banners rely on.
    void defaultRecord()
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const stUserEnterInfo info;
        QCOMPARE(info.showType, -1);
        QVERIFY(info.enterTime >= before);
        QVERIFY(!info.enterText.isNull());
        QVERIFY(info.enterText.isEmpty());
        QVERIFY(!info.enterTextStyle.isNull());
        QVERIFY(!info.userData);
    }

    // The head of each queue shows at once; later records wait their turn.
    void queueShowsHeadAndKeepsTheRest()
    {
        QWidget area;
        area.resize(600, 400);
        RDynamicCarWidget car(&area);
        RDynamicEnterWidget noble(&area);
        area.show();
        const qint64 t = QDateTime::currentMSecsSinceEpoch();
        noble.addUserInfo(entry(QStringLiteral("a"), t));
        noble.addUserInfo(entry(QStringLiteral("b"), t + 5));
        QVERIFY(!noble.findChild<QWidget*>(QStringLiteral("widget_info"))->isHidden());
        QCOMPARE(noble.queueView().length, 2);
        QCOMPARE(noble.queueView().head.userId, QStringLiteral("a"));
        noble.endCurrentShow();
        QCOMPARE(noble.queueView().head.userId, QStringLiteral("b"));
        noble.stopShow();
        QCOMPARE(noble.queueView().length, 0);
        QVERIFY(noble.findChild<QWidget*>(QStringLiteral("widget_info"))->isHidden());
    }

    // The plain bar's picture follows the entrant's wealth level, back and
    // forth, while its style sheet is set once: a new sheet per entry would
    // load the pictures again each time, into a cache a long live never
    // empties.
    void plainBarSkinFollowsTheLevel()
    {
        QWidget area;
        area.resize(600, 400);
        RDynamicEnterWidget noble(&area);
        area.show();
        QWidget* info = noble.findChild<QWidget*>(QStringLiteral("widget_info"));
        QVERIFY(info);
        const auto showAt = [&](int level) {
            stUserEnterInfo record = entry(QStringLiteral("u%1").arg(level), QDateTime::currentMSecsSinceEpoch());
            record.funLevel = level;
            noble.addUserInfo(record);
            const QImage look = info->grab().toImage();
            noble.endCurrentShow();
            return look;
        };
        const QImage low = showAt(5);
        const QString sheet = info->parentWidget()->styleSheet();
        QVERIFY(sheet.contains(QLatin1String("levelSkin")));
        const QImage middle = showAt(25);
        const QImage high = showAt(35);
        QVERIFY(low != middle);
        QVERIFY(middle != high);
        QCOMPARE(showAt(5), low);
        QCOMPARE(showAt(35), high);
        QCOMPARE(showAt(25), middle);
        QCOMPARE(info->parentWidget()->styleSheet(), sheet);
    }

    // The plain bar's wealth badge widens with the name of its level (three
    // to five characters with the level's digits): the nickname starts
    // beside it, never over its digits, cut to the room left there, and
    // "进入了直播间" follows it inside the bar.
    void plainNameStaysBesideTheLevelBadge_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("guard");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one digit, short name") << 5 << false << QStringLiteral("小满") << false;
        QTest::newRow("two digits, long CJK name") << 20 << false << QStringLiteral("星河万里长风破浪会有时") << true;
        QTest::newRow("two digits, guard, long CJK name")
            << 20 << true << QStringLiteral("星河万里长风破浪会有时") << true;
        QTest::newRow("three digits, wide latin name") << 170 << false << QStringLiteral("WWWWWWWWWWWW") << true;
        QTest::newRow("three digits, guard, short name") << 110 << true << QStringLiteral("阿杰") << false;
    }

    void plainNameStaysBesideTheLevelBadge()
    {
        QFETCH(int, level);
        QFETCH(bool, guard);
        QFETCH(QString, nickName);
        QFETCH(bool, cut);
        QVERIFY(
            RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(QStringLiteral(":/world/dataTable/FunLevel.json")));
        QWidget area;
        area.resize(600, 400);
        RDynamicEnterWidget noble(&area);
        area.show();
        stUserEnterInfo record = entry(QStringLiteral("w"), QDateTime::currentMSecsSinceEpoch());
        record.funLevel = level;
        record.nickName = nickName;
        if (guard)
            record.fansClubName = QStringLiteral("星团");
        noble.addUserInfo(record);
        auto* info = noble.findChild<QWidget*>(QStringLiteral("widget_info"));
        auto* badge = noble.findChild<RFunLevelIcon*>(QStringLiteral("widget_funlevel"));
        auto* name = noble.findChild<QLabel*>(QStringLiteral("label_name"));
        auto* come = noble.findChild<QLabel*>(QStringLiteral("label_come"));
        QVERIFY(info && badge && name && come);
        QVERIFY(info->isVisible() && badge->isVisible() && name->isVisible());
        const QString where = QStringLiteral("badge %1-%2, name %3+%4 \"%5\", come at %6")
                                  .arg(badge->x())
                                  .arg(badge->geometry().right())
                                  .arg(name->x())
                                  .arg(name->width())
                                  .arg(name->text())
                                  .arg(come->x());
        QVERIFY2(name->x() > badge->geometry().right(), qPrintable(where));
        const int drawn = QFontMetrics(name->font()).horizontalAdvance(name->text());
        QVERIFY2(drawn <= name->width(), qPrintable(where));
        QVERIFY2(come->x() >= name->x() + drawn - 1 && come->x() > badge->geometry().right(), qPrintable(where));
        QVERIFY2(come->geometry().right() < info->width(), qPrintable(where));
        QCOMPARE(name->text() != nickName, cut);
        if (cut)
            QVERIFY(name->text().endsWith(QChar(0x2026)));
        noble.stopShow();
    }

    // Entries of changing levels, back and forth, load each skin's picture
    // once: the shared pixmap cache holds no more after many of them than
    // after each level was shown once (a sheet parsed again at each change
    // adds another copy of the picture each time, until the cache is full).
    void levelChangesLoadNoPictureAgain()
    {
        QPixmapCache::clear();
        QWidget area;
        area.resize(600, 400);
        RDynamicEnterWidget noble(&area);
        area.show();
        QWidget* info = noble.findChild<QWidget*>(QStringLiteral("widget_info"));
        QVERIFY(info);
        int serial = 0;
        const auto showAt = [&](int level) {
            stUserEnterInfo record = entry(QStringLiteral("u%1").arg(++serial), QDateTime::currentMSecsSinceEpoch());
            record.funLevel = level;
            noble.addUserInfo(record);
            info->grab();
            noble.endCurrentShow();
        };
        const int levels[] = { 5, 15, 25, 35 };
        for (int level : levels)
            showAt(level);
        const int afterOneRound = QPixmapCache::totalUsed();
        // The cache counts whole megabytes: enough changes to fill several.
        for (int round = 0; round < 60; ++round) {
            for (int level : levels)
                showAt(level);
        }
        QCOMPARE(QPixmapCache::totalUsed(), afterOneRound);
    }

    // A banner whose head entered later than the other banner's head waits;
    // at the same moment for two users the car banner goes first, so one
    // always shows; the same user shows on both at once. Entries on both
    // sides of midnight keep the order they came in.
    void ordering_data()
    {
        QTest::addColumn<qint64>("base");
        QTest::addColumn<int>("carOffsetMs");
        QTest::addColumn<int>("nobleOffsetMs");
        QTest::addColumn<QString>("carUser");
        QTest::addColumn<QString>("nobleUser");
        QTest::addColumn<bool>("carWaits");
        QTest::addColumn<bool>("nobleWaits");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 midnight = QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59, 995)).toMSecsSinceEpoch();
        QTest::newRow("car before midnight") << midnight << 0 << 10 << "x"
                                             << "y" << false << true;
        QTest::newRow("noble before midnight") << midnight << 10 << 0 << "x"
                                               << "y" << true << false;
        QTest::newRow("noble earlier") << now << 10 << 0 << "x"
                                       << "y" << true << false;
        QTest::newRow("car earlier") << now << 0 << 10 << "x"
                                     << "y" << false << true;
        QTest::newRow("tie, two users") << now << 0 << 0 << "x"
                                        << "y" << false << true;
        QTest::newRow("tie, one user") << now << 0 << 0 << "x"
                                       << "x" << false << false;
    }

    void ordering()
    {
        QFETCH(qint64, base);
        QFETCH(int, carOffsetMs);
        QFETCH(int, nobleOffsetMs);
        QFETCH(QString, carUser);
        QFETCH(QString, nobleUser);
        QFETCH(bool, carWaits);
        QFETCH(bool, nobleWaits);
        QWidget area;
        area.resize(600, 400);
        RDynamicCarWidget car(&area);
        RDynamicEnterWidget noble(&area);
        area.show();
        const qint64 t = base;
        QSignalSpy carRetry(&car, &RDynamicCarWidget::sigEndTimerStartRetry);
        QSignalSpy nobleRetry(&noble, &RDynamicEnterWidget::sigEndTimerStartRetry);
        stUserEnterInfo carRecord = entry(carUser, t + carOffsetMs);
        carRecord.carResource = QStringLiteral("car.flash");
        noble.addUserInfo(entry(nobleUser, t + nobleOffsetMs));
        nobleRetry.clear();
        car.addUserInfo(carRecord);
        noble.toSetValue();
        QCOMPARE(carRetry.count() > 0, carWaits);
        QCOMPARE(nobleRetry.count() > 0, nobleWaits);
        QVERIFY(!(carWaits && nobleWaits));
        car.stopShow();
        noble.stopShow();
    }

    // More than ten records in both queues shorten the show and speed it up.
    void busyQueuesShowShorter()
    {
        QWidget area;
        area.resize(600, 400);
        RDynamicCarWidget car(&area);
        RDynamicEnterWidget noble(&area);
        area.show();
        const qint64 t = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < 5; ++i) {
            car.addUserInfo(entry(QStringLiteral("c%1").arg(i), t + i));
        }
        for (int i = 0; i < 6; ++i) {
            noble.addUserInfo(entry(QStringLiteral("n%1").arg(i), t + 100 + i));
        }
        car.toSetValue();
        QCOMPARE(car.showInterval(), 1000);
        QCOMPARE(car.speed(), 2);
        car.endCurrentShow();
        QCOMPARE(car.showInterval(), 10000);
        QCOMPARE(car.speed(), 1);
        car.stopShow();
        noble.stopShow();
    }

    // The car banner's animation end stops that user's noble entry too;
    // a stop for another user changes nothing.
    void stopCarEndsOnlyTheHeadUser()
    {
        QWidget area;
        area.resize(600, 400);
        RDynamicEnterWidget noble(&area);
        area.show();
        const qint64 t = QDateTime::currentMSecsSinceEpoch();
        noble.addUserInfo(entry(QStringLiteral("a"), t));
        noble.addUserInfo(entry(QStringLiteral("b"), t + 1));
        emit rSignalsMgr::getInstance()->sigStopCar(QStringLiteral("b"));
        QCOMPARE(noble.queueView().head.userId, QStringLiteral("a"));
        emit rSignalsMgr::getInstance()->sigStopCar(QStringLiteral("a"));
        QCOMPARE(noble.queueView().head.userId, QStringLiteral("b"));
        noble.stopShow();
    }

    // The formatted entry text: the bracketed part becomes the styled
    // nickname; texts without brackets are refused; markup in a nickname
    // stays text.
    void enterText_data()
    {
        QTest::addColumn<QString>("enterText");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("prefix, name, suffix") << "欢迎[昵称]来到直播间"
                                              << "小满" << true << "欢迎"
                                              << "来到直播间";
        QTest::newRow("no brackets") << "欢迎光临"
                                     << "小满" << false << ""
                                     << "";
        QTest::newRow("markup name") << "欢迎[x]光临"
                                     << "<b>x</b>" << true << "欢迎"
                                     << "光临";
    }

    void enterText()
    {
        QFETCH(QString, enterText);
        QFETCH(QString, nickName);
        QFETCH(bool, applied);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        RDynamicEnterWidget noble;
        QCOMPARE(noble.applyEnterText(enterText, QStringLiteral("color:#FF0000"), nickName), applied);
        if (!applied) {
            return;
        }
        QCOMPARE(text(&noble, "label_nobility"), prefix);
        QCOMPARE(text(&noble, "label_come_2"), suffix);
        const QString name = text(&noble, "label_name_2");
        QVERIFY(name.contains(QStringLiteral("color:#FF0000")));
        QVERIFY(!name.contains(QStringLiteral("<b>")));
    }

    // Noble records stand in place for showType 2 and slide in otherwise.
    void nobleInPlaceDoesNotSlide()
    {
        QWidget area;
        area.resize(400, 300);
        RDynamicEnterWidget noble(&area);
        area.show();
        stUserEnterInfo record = entry(QStringLiteral("n"), QDateTime::currentMSecsSinceEpoch(), 2);
        record.nobleId = 100;
        noble.addUserInfo(record);
        QCOMPARE(noble.pos(), QPoint(0, -20));
        QCOMPARE(text(&noble, "label_nobility"), QStringLiteral("归旅者"));
        noble.moveStep();
        QCOMPARE(noble.pos(), QPoint(0, -20));
        noble.stopShow();
        noble.addUserInfo(entry(QStringLiteral("p"), QDateTime::currentMSecsSinceEpoch(), 0));
        QCOMPARE(noble.pos(), QPoint(400, 0));
        noble.moveStep();
        QCOMPARE(noble.pos(), QPoint(400, 0));
        noble.moveStep();
        QCOMPARE(noble.pos(), QPoint(399, 0));
        noble.stopShow();
    }

    // A burst of entries on both banners: the slide ticks come from each
    // banner's own worker thread and move the banner on the GUI thread.
    // stopShow in the middle of a show ends the thread, empties the queue
    // and clears the display; the next entry starts the thread again; a
    // banner destroyed while it slides leaves nothing running.
    void slideTicksComeFromAWorkerThread()
    {
        QWidget area;
        area.resize(800, 400);
        auto* car = new RDynamicCarWidget(&area);
        auto* noble = new RDynamicEnterWidget(&area);
        area.show();
        const qint64 t = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < 60; ++i) {
            const stUserEnterInfo record = entry(QString::number(i), t + i, 0);
            car->addUserInfo(record);
            noble->addUserInfo(record);
        }
        QCOMPARE(car->queueView().length, 60);
        QCOMPARE(noble->queueView().length, 60);
        for (const entrybanners::MoveTicker* ticker : { &car->moveTicker(), &noble->moveTicker() }) {
            QVERIFY(ticker->isRunning());
            QVERIFY(ticker->timer()->thread() == ticker->thread());
            QVERIFY(ticker->thread() != QThread::currentThread());
        }
        // The plain noble entry slides in from the right edge, one step a tick.
        QCOMPARE(noble->pos(), QPoint(800, 0));
        QTRY_VERIFY(noble->x() < 790);
        QVERIFY(noble->thread() == QThread::currentThread());

        car->stopShow();
        noble->stopShow();
        for (const entrybanners::MoveTicker* ticker : { &car->moveTicker(), &noble->moveTicker() }) {
            QVERIFY(!ticker->isRunning());
            QVERIFY(!ticker->timer()->isActive());
        }
        QCOMPARE(car->queueView().length, 0);
        QCOMPARE(noble->queueView().length, 0);
        QVERIFY(car->findChild<QWidget*>(QStringLiteral("widget_bg"))->isHidden());
        QVERIFY(noble->findChild<QWidget*>(QStringLiteral("widget_info"))->isHidden());
        QCoreApplication::processEvents(); // ticks already handed on
        const QPoint stopped = noble->pos();
        QVERIFY(peltra::test::passTimers(60)); // about seven ticks' time: none comes
        QCOMPARE(noble->pos(), stopped);

        noble->addUserInfo(entry(QStringLiteral("again"), QDateTime::currentMSecsSinceEpoch(), 0));
        QVERIFY(noble->moveTicker().isRunning());
        QTRY_VERIFY(noble->x() < 790);
        delete noble;
        delete car;
    }

    // The pendant reads its entries, shows the first, and rotates with two.
    void pendantShowsAndRotatesEntries()
    {
        QWidget panel;
        panel.resize(800, 600);
        auto* pendant = new BabyWidgetPalyer(&panel);
        panel.show();
        QVERIFY(pendant->isHidden());
        auto message = RProtoMsgPtr::create();
        message->make(QStringLiteral("ActivityResult.proto"), QStringLiteral("ActivityResult.fullMoonEnterRoomList"));
        message->fromJsonObject(QJsonObject {
            { QStringLiteral("currentFullMoonInfos"),
                QJsonArray { QJsonObject { { QStringLiteral("userName"), QStringLiteral("用户") },
                    { QStringLiteral("anchorName"), QStringLiteral("主播") }, { QStringLiteral("type"), 5 },
                    { QStringLiteral("activityDate"), QStringLiteral("5月20日") } } } },
            { QStringLiteral("allFullMoonInfos"),
                QJsonArray {
                    QJsonObject { { QStringLiteral("type"), 1 }, { QStringLiteral("countdownTime"), 30 } } } } });
        // No server here: the button-state request fails quietly.
        pendant->updateFullMoonInfos(message);
        QVERIFY(!pendant->isHidden());
        QCOMPARE(pendant->showInfos().size(), 2);
        QCOMPARE(text(pendant->frontCard(), "label_name"), QStringLiteral("主播&用户"));
        QCOMPARE(text(pendant->frontCard(), "label_time"), QStringLiteral("5月20日"));
        pendant->rotateCards();
        QVERIFY(text(pendant->frontCard(), "label_time").startsWith(QStringLiteral("倒数")));

        // A later message that leaves the current entries unchanged keeps them.
        auto update = RProtoMsgPtr::create();
        update->make(QStringLiteral("ActivityResult.proto"), QStringLiteral("ActivityResult.fullMoonEnterRoomList"));
        update->fromJsonObject(QJsonObject { { QStringLiteral("currentFullMoonInfosEmpty"), true },
            { QStringLiteral("allFullMoonInfos"), QJsonArray {} } });
        pendant->updateFullMoonInfos(update);
        QCOMPARE(pendant->showInfos().size(), 1);
        QCOMPARE(pendant->showInfos().at(0).userName, QStringLiteral("用户"));
    }
};

PELTRA_TEST_MAIN(TestEntryBanners)
#include "tst_entrybanners.moc"
