// The live room's gift widgets: the animation queue (order, limit, guard
// timers, custom effects, clearing), the gift bar's buttons and the shown-gift
// page window.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/MP4View.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rCustomAnimationBase.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftBar.h"
#include "room/gift/rGiftManager.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/rSignalsMgr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LogCapture;
using peltra::test::writeTable;

// An effect that does nothing until the test makes it report.
class TestEffect : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit TestEffect(QWidget* parent = nullptr)
        : rCustomAnimationBase(parent)
    { }
    void setFlashInfo(const FlashQueueItem& item) override
    {
        m_item = item;
        s_last = this;
    }
    void stopAnimation() override { ++s_stopped; }
    void finish() { emit sigAnimationEvent(1); }
    void start() { emit sigAnimationEvent(0); }

    FlashQueueItem m_item;
    static inline int s_stopped = 0;
    static inline QPointer<TestEffect> s_last;
};

// A registered name whose object is not an effect.
class NotAnEffect : public QObject
{
    Q_OBJECT
public:
    explicit NotAnEffect(QObject* parent = nullptr)
        : QObject(parent)
    { }
};

namespace {

FlashQueueItem effect(const QString& name = QStringLiteral("e"), int area = 0)
{
    FlashQueueItem item;
    item.name = name;
    item.customKey = QStringLiteral("TestEffect");
    item.displayArea = area;
    return item;
}

// Puts the frames of a movie where the movie download looks first, so the
// movie plays without fetching anything: frameCount frames of 2 x 2 pixels.
void prepareMovie(const QString& folder, const QString& url, int frameCount)
{
    const QString movie = QDir(folder).absoluteFilePath(
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper()));
    QDir().mkpath(movie);
    QJsonArray frames;
    for (int i = 0; i < frameCount; ++i) {
        const QString file = QStringLiteral("f%1.raw").arg(i);
        QFile raw(movie + QLatin1Char('/') + file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(QByteArray(16, char(0x7F)));
        frames.append(QJsonObject { { "x", 0 }, { "y", 0 }, { "w", 2 }, { "h", 2 }, { "file", file } });
    }
    QFile sheet(movie + QStringLiteral("/sheet_trim.json"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write(QJsonDocument(QJsonObject { { "interval", 10 }, { "width", 2 }, { "height", 2 }, { "frames", frames } })
                    .toJson());
}

void setPublicConfig(const QJsonArray& rows)
{
    QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
        writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"), rows)));
}

} // namespace

class TestGiftWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        registerGlobalNamedHandler<TestEffect>();
        registerGlobalNamedHandler<NotAnEffect>();
    }

    void cleanupTestCase() { m_log.stop(); }

    void init()
    {
        m_log.clear();
        rFlashManager::startTimeoutMs = 20000;
        rFlashManager::endTimeoutMs = 30000;
    }

    void defaults()
    {
        const FlashQueueItem item;
        QCOMPARE(item.playCount, 1);
        QCOMPARE(item.scale, 0.5f);
        QCOMPARE(item.displayArea, 0);
        QCOMPARE(item.flag, false);
        // Cheap to build without parent; the queue's folder exists.
        rFlashManager queue;
        QVERIFY(QDir(QStringLiteral("res/flashext")).exists());
        QCOMPARE(queue.queuedCount(), 0);
    }

    // The first entry starts at once, later ones wait their turn in order.
    void playsInOrder()
    {
        rFlashManager queue;
        QSignalSpy started(&queue, &rFlashManager::sigStartPlay);
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        queue.addFlash(effect(QStringLiteral("a"), 1));
        QCOMPARE(started.count(), 1);
        QCOMPARE(queue.playArea(), 1);
        QPointer<TestEffect> first = TestEffect::s_last;
        QCOMPARE(first->m_item.name, QStringLiteral("a"));
        QCOMPARE(first->parentWidget(), &queue); // embedded
        queue.addFlash(effect(QStringLiteral("b"), 0));
        QCOMPARE(started.count(), 1);
        QCOMPARE(queue.queuedCount(), 2);

        QSignalSpy begun(&queue, &rFlashManager::sigBegingPlay);
        first->start();
        QCOMPARE(begun.count(), 1);
        QCOMPARE(begun.at(0).at(0).toString(), QStringLiteral("a"));
        const int stopped = TestEffect::s_stopped;
        first->finish();
        QCOMPARE(TestEffect::s_stopped, stopped + 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(started.count(), 2);
        QCOMPARE(queue.playArea(), 0);
        QCOMPARE(TestEffect::s_last->m_item.name, QStringLiteral("b"));
    }

    void normalisedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("playedName");
        QTest::addColumn<QString>("playedPath");
        QTest::newRow("zip suffix, derived folder") << "rose.zip"
                                                    << ""
                                                    << "rose"
                                                    << "res/flashext/rose_7";
        QTest::newRow("upper-case ZIP is kept") << "rose.ZIP"
                                                << ""
                                                << "rose.ZIP"
                                                << "res/flashext/rose.ZIP_7";
        QTest::newRow("every zip goes") << "a.zip.ZIP"
                                        << ""
                                        << "a"
                                        << "res/flashext/a_7";
        QTest::newRow("own folder kept") << "rose.zip"
                                         << "gifts/rose"
                                         << "rose"
                                         << "gifts/rose";
    }

    void normalisedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, playedName);
        QFETCH(QString, playedPath);
        rFlashManager queue;
        FlashQueueItem item = effect(name);
        item.filePath = path;
        item.id = QStringLiteral("7");
        queue.addFlash(item);
        QCOMPARE(TestEffect::s_last->m_item.name, playedName);
        QCOMPARE(TestEffect::s_last->m_item.filePath, playedPath);
    }

    // At most 100 wait behind the one in play; a finished entry frees a place.
    void queueLimit()
    {
        rFlashManager queue;
        for (int i = 0; i < 101; ++i) {
            queue.addFlash(effect(QString::number(i)));
        }
        QCOMPARE(queue.queuedCount(), 101);
        QVERIFY(m_log.lines().filter(QStringLiteral("动画队列太多,无法添加")).isEmpty());
        queue.addFlash(effect(QStringLiteral("dropped")));
        QCOMPARE(queue.queuedCount(), 101);
        QCOMPARE(m_log.lines().filter(QStringLiteral("动画队列太多,无法添加")).size(), 1);
        TestEffect::s_last->finish();
        QCOMPARE(queue.queuedCount(), 100);
        queue.addFlash(effect(QStringLiteral("accepted")));
        QCOMPARE(queue.queuedCount(), 101);
    }

    // Entries that cannot play are skipped with sigFinished, never block.
    void skippedEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("no name, no key") << ""
                                         << "";
        QTest::newRow("unregistered key") << "x"
                                          << "NoSuchEffect";
        QTest::newRow("key of a non-effect") << "x"
                                             << "NotAnEffect";
    }

    void skippedEntries()
    {
        rFlashManager queue;
        QSignalSpy started(&queue, &rFlashManager::sigStartPlay);
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        QFETCH(QString, name);
        QFETCH(QString, key);
        FlashQueueItem bad;
        bad.name = name;
        bad.customKey = key;
        queue.addFlash(bad);
        queue.addFlash(effect(QStringLiteral("next")));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(queue.queuedCount(), 1);
        QCOMPARE(TestEffect::s_last->m_item.name, QStringLiteral("next"));
        QCOMPARE(started.count(), key.isEmpty() ? 1 : 2);
    }

    // The guards end an entry that never starts, or never ends.
    void guardTimers()
    {
        rFlashManager::startTimeoutMs = 50;
        rFlashManager::endTimeoutMs = 80;
        rFlashManager queue;
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        queue.addFlash(effect(QStringLiteral("silent")));
        queue.addFlash(effect(QStringLiteral("endless")));
        QVERIFY(finished.wait(2000));
        QVERIFY(!m_log.lines().filter(QStringLiteral("播放flash超时:")).isEmpty());
        QCOMPARE(TestEffect::s_last->m_item.name, QStringLiteral("endless"));
        TestEffect::s_last->start();
        QVERIFY(finished.wait(2000));
        QVERIFY(!m_log.lines().filter(QStringLiteral("结束flash超时:")).isEmpty());
        QCOMPARE(queue.queuedCount(), 0);
    }

    void stopAllClears()
    {
        rFlashManager queue;
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        queue.addFlash(effect(QStringLiteral("a"), 1));
        queue.addFlash(effect(QStringLiteral("b")));
        QPointer<TestEffect> playing = TestEffect::s_last;
        const int stopped = TestEffect::s_stopped;
        queue.stopAll();
        QCOMPARE(queue.queuedCount(), 0);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(queue.playArea(), 1);
        QCOMPARE(TestEffect::s_stopped, stopped + 1);
        QTRY_VERIFY(!playing);
        // An end reported now is ignored, and the queue takes new entries.
        queue.addFlash(effect(QStringLiteral("c")));
        QCOMPARE(TestEffect::s_last->m_item.name, QStringLiteral("c"));
    }

    // A Flash animation that cannot be fetched ends its entry through the player.
    void unloadableFlashEnds()
    {
        rFlashManager queue;
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        FlashQueueItem item;
        item.name = QStringLiteral("missing");
        item.url = QStringLiteral("http://127.0.0.1:1/missing.zip");
        queue.addFlash(item);
        QVERIFY(finished.wait(10000));
        QCOMPARE(queue.queuedCount(), 0);
    }

    // A movie entry plays its frames in the movie view, then frees the queue.
    void movieEntryPlays()
    {
        const QString url = QStringLiteral("http://127.0.0.1:1/gift.mp4");
        prepareMovie(QStringLiteral("movies"), url, 3);
        rFlashManager queue;
        QSignalSpy begun(&queue, &rFlashManager::sigBegingPlay);
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        FlashQueueItem item;
        item.name = QStringLiteral("gift.mp4");
        item.url = url;
        item.filePath = QStringLiteral("movies");
        queue.addFlash(item);
        QTRY_COMPARE(begun.count(), 1);
        QVERIFY(queue.player()->movieView()->isVisibleTo(&queue));
        QVERIFY(!queue.player()->flashView()->isVisibleTo(&queue));
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(queue.player()->movieView()->currentUrl().isEmpty());
    }

    // A movie of one pass ends by itself; one without end runs until stopped.
    void movieLoops()
    {
        const QString url = QStringLiteral("http://127.0.0.1:1/loop.mp4");
        prepareMovie(QStringLiteral("movies"), url, 3);
        MP4View view;
        QSignalSpy events(&view, &MP4View::onEvent);
        view.play(url, QStringLiteral("movies"), 1.0f, 1);
        QTRY_COMPARE(events.count(), 2);
        QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Start);
        QCOMPARE(events.at(1).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Finish);
        QVERIFY(!view.isPlaying());

        view.play(url, QStringLiteral("movies"), 1.0f, 0);
        QTRY_COMPARE(view.frameIndex(), 2);
        QTRY_COMPARE(view.frameIndex(), 0); // wrapped round, still playing
        QVERIFY(view.isPlaying());
        view.stop();
        QCOMPARE(events.count(), 3); // stop reports nothing
    }

    void movieBadArguments_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QString>("message");
        QTest::newRow("no url") << "" << 1.0f << 1 << "url is empty";
        QTest::newRow("tiny scale") << "http://127.0.0.1:1/a.mp4" << 0.05f << 1 << "scale is empty";
        QTest::newRow("negative loops") << "http://127.0.0.1:1/a.mp4" << 1.0f << -1 << "loop is empty";
    }

    void movieBadArguments()
    {
        QFETCH(QString, url);
        QFETCH(float, scale);
        QFETCH(int, loops);
        QFETCH(QString, message);
        MP4View view;
        QSignalSpy events(&view, &MP4View::onEvent);
        view.play(url, QString(), scale, loops);
        QCOMPARE(events.count(), 1);
        QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Finish);
        QVERIFY(!m_log.lines().filter(message).isEmpty());
    }

    void giftBarButtons()
    {
        setPublicConfig(QJsonArray {});
        rGiftBar bar;
        bar.show();
        auto* vote = bar.findChild<QPushButton*>(QStringLiteral("pushButton_vote"));
        QVERIFY(!vote->isVisible());

        QSignalSpy prank(RLiveMgr::getInstance(), &RLiveMgr::sigPrankPanelPushButton);
        bar.findChild<QPushButton*>(QStringLiteral("pushButton_prank"))->click();
        QCOMPARE(prank.count(), 1);
        QSignalSpy bonus(rSignalsMgr::getInstance(), &rSignalsMgr::sigSendBonusWidget);
        bar.findChild<QPushButton*>(QStringLiteral("pushButton_bonus"))->click();
        QCOMPARE(bonus.count(), 1);
        QList<int> openedTabs;
        rGiftManager::setGiftPanelOpener([&openedTabs](int tab, const QString& userId, const QString& giftId) {
            QVERIFY(userId.isEmpty() && giftId.isEmpty());
            openedTabs.append(tab);
        });
        bar.findChild<QPushButton*>(QStringLiteral("pushButton_gift"))->click();
        QCOMPARE(openedTabs, QList<int> { 0 }); // the default tab
        // Any other sender of the request opens the panel through the bar too.
        emit rGiftManager::getInstance()->sigShowGiftPanel();
        QCOMPARE(openedTabs.size(), 2);
        rGiftManager::setGiftPanelOpener({});
    }

    void bonusVisibility_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing") << QJsonArray {} << false;
        QTest::newRow("one") << QJsonArray { QJsonObject { { "configId", "375" }, { "configValue", "1" } } } << true;
        QTest::newRow("leading zero") << QJsonArray { QJsonObject { { "configId", "375" }, { "configValue", "01" } } }
                                      << false;
        QTest::newRow("true") << QJsonArray { QJsonObject { { "configId", "375" }, { "configValue", "true" } } }
                              << false;
    }

    // The red-packet button follows every reload of the public configuration.
    void bonusVisibility()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(bool, shown);
        setPublicConfig(QJsonArray {});
        rGiftBar bar;
        bar.show();
        auto* bonus = bar.findChild<QPushButton*>(QStringLiteral("pushButton_bonus"));
        QVERIFY(!bonus->isVisible());
        setPublicConfig(rows);
        QCOMPARE(bonus->isVisible(), shown);
    }

    void bonusIconState()
    {
        rGiftBar bar;
        auto* bonus = bar.findChild<QPushButton*>(QStringLiteral("pushButton_bonus"));
        const QString normal = bonus->styleSheet();
        bar.setBonusIconState(1);
        const QString skin = bonus->styleSheet();
        QVERIFY(skin.contains(QStringLiteral("bonus_ico_tigger.png")));
        bar.setBonusIconState(0);
        bar.setBonusIconState(3);
        QCOMPARE(bonus->styleSheet(), skin);
        bar.setBonusIconState(2);
        QCOMPARE(bonus->styleSheet(), normal);
    }

    // Without a registered web view the window stays empty but still shows.
    void showGiftListWindow()
    {
        RRoomShowGiftList list;
        list.loadPage();
        QVERIFY(!list.pageView());
        list.showPanel();
        QCOMPARE(list.size(), QSize(388, 756));
        QVERIFY(list.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(list.isVisible());
        // Its page is drawn by its own view, which takes the clicks where the
        // page draws (the list's mask): the list does not let them through
        // there, also when shown again with its flags set afresh.
        QVERIFY(!list.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(!list.testAttribute(Qt::WA_TransparentForMouseEvents));
        list.hide();
        list.showPanel();
        QVERIFY(!list.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));

        QString loaded;
        int flags = 0;
        RRoomShowGiftList::PageViewHook hook;
        hook.create = [](QWidget* parent) { return new QWidget(parent); };
        hook.loadUrl = [&loaded](QWidget*, const QString& url) { loaded = url; };
        int flagged = 0;
        hook.setWindowFlags = [&flags, &flagged](QWidget*, int f) {
            flags = f;
            ++flagged;
        };
        RRoomShowGiftList::setPageViewHook(hook);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("CefPage_RoomShowGiftList"), "http://127.0.0.1/g.html");
        RRoomShowGiftList second;
        second.loadPage();
        second.showPanel();
        QVERIFY(second.pageView());
        QCOMPARE(loaded, QStringLiteral("http://127.0.0.1/g.html"));
        // It never takes the focus from where the anchor types, and is not
        // kept above every window (the dialogs the host opens go over it).
        QCOMPARE(flags, int(Qt::WindowDoesNotAcceptFocus));
        // The next gifts leave the shown window where it is among the others
        // (flags set again would map it anew, above a box the host has open).
        int hides = 0;
        struct HideCounter : QObject
        {
            int* hides;
            explicit HideCounter(int* count)
                : hides(count)
            { }
            bool eventFilter(QObject*, QEvent* event) override
            {
                *hides += event->type() == QEvent::Hide ? 1 : 0;
                return false;
            }
        } counter(&hides);
        second.installEventFilter(&counter);
        second.showPanel();
        second.showPanel();
        QCOMPARE(hides, 0);
        QCOMPARE(flagged, 1);
        QVERIFY(second.isVisible());
        // Its page closed the view (a page's generic close): the next gift
        // makes a view again, with the page loaded in it.
        second.removeEventFilter(&counter);
        loaded.clear();
        delete second.pageView();
        QVERIFY(!second.pageView());
        second.showPanel();
        QVERIFY(second.pageView());
        QCOMPARE(loaded, QStringLiteral("http://127.0.0.1/g.html"));
        QCOMPARE(flagged, 2);
        RRoomShowGiftList::setPageViewHook({});
    }

    // The window shows and takes clicks only where its page draws, as the page
    // reports it (cut to the window); a page being loaded draws nothing yet;
    // the page's close action hides the window.
    void giftListTakesThePageShape_data()
    {
        QTest::addColumn<QJsonArray>("rects");
        QTest::addColumn<QRect>("shape"); // its bounding rectangle; null: nothing of the window
        QTest::newRow("one card") << QJsonArray { QJsonObject { { "x", 0 }, { "y", 0 }, { "width", 188 },
            { "height", 120 } } } << QRect(0, 0, 188, 120);
        QTest::newRow("beyond the window")
            << QJsonArray { QJsonObject { { "x", 300 }, { "y", 700 }, { "width", 500 }, { "height", 500 } } }
            << QRect(300, 700, 88, 56);
        QTest::newRow("no card") << QJsonArray() << QRect();
        QTest::newRow("outside the window")
            << QJsonArray { QJsonObject { { "x", -50 }, { "y", -50 }, { "width", 40 }, { "height", 40 } } } << QRect();
    }
    void giftListTakesThePageShape()
    {
        QFETCH(QJsonArray, rects);
        QFETCH(QRect, shape);
        QMap<QString, std::function<void(const QJsonObject&)>> calls;
        QRegion sent;
        RRoomShowGiftList::PageViewHook hook;
        hook.create = [](QWidget* parent) { return new QWidget(parent); };
        hook.loadUrl = [](QWidget*, const QString&) {};
        hook.setWindowFlags = [](QWidget*, int) {};
        hook.onPageCall = [&calls](QWidget*, const QString& name, std::function<void(const QJsonObject&)> handler) {
            calls.insert(name, handler);
        };
        hook.setShape = [&sent](QWidget*, const QRegion& region) { sent = region; };
        RRoomShowGiftList::setPageViewHook(hook);
        RRoomShowGiftList list;
        list.loadPage();
        list.showPanel();
        QVERIFY(calls.contains(QStringLiteral("roomGiftListShape")));
        QVERIFY(calls.contains(QStringLiteral("roomGiftListClose")));
        // Nothing drawn yet: nothing of the window shows or takes clicks.
        QVERIFY(!list.mask().isEmpty());
        QVERIFY(!list.mask().intersects(list.rect()));
        QCOMPARE(sent, list.mask());

        calls.value(QStringLiteral("roomGiftListShape"))(QJsonObject { { QStringLiteral("rects"), rects } });
        QWidget* view = list.pageView();
        if (shape.isNull()) {
            QVERIFY(list.pageShape().isEmpty());
            QVERIFY(!list.mask().intersects(list.rect()));
            QCOMPARE(view->geometry(), QRect(0, 0, 1, 1));
        } else {
            QCOMPARE(list.pageShape().boundingRect(), shape);
            QCOMPARE(list.mask(), list.pageShape());
            // The browser's window covers what the page draws, no more (the
            // rest of a shaped window may be drawn black over the room).
            QCOMPARE(view->geometry(), shape);
        }
        QCOMPARE(sent.translated(view->pos()), list.mask());

        // A reload starts from nothing again.
        list.loadPage();
        QVERIFY(list.pageShape().isEmpty());
        QVERIFY(!list.mask().intersects(list.rect()));

        QVERIFY(list.isVisible());
        QVERIFY(!list.isClosedByUser());
        calls.value(QStringLiteral("roomGiftListClose"))(QJsonObject());
        QVERIFY(!list.isVisible());
        QVERIFY(list.isClosedByUser());
        list.clearClosedByUser();
        QVERIFY(!list.isClosedByUser());
        RRoomShowGiftList::setPageViewHook({});
    }

private:
    LogCapture m_log;
};

PELTRA_TEST_MAIN(TestGiftWidgets)
#include "tst_giftwidgets.moc"
