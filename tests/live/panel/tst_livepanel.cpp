// The live window as built: its form and object names, the camera area's
// halves, the one big-spender restore of construction, the layout pass's
// video split, closing, and frames arriving on another thread while the GUI
// thread rebinds both video views.
#include "kestra/FlashAnimation.h"
#include "kestra/FlashFrameCache.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/VideoRender.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/pk/RPkLevel.h"
#include "rutility/IniSettings.h"
#include "support/FreedHeap.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"
#include "widgets/RSliderWidget.h"
#include "widgets/RTitleFollower.h"

#include <QAbstractButton>
#include <QAtomicInt>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QThread>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// A frame whose every pixel carries one byte value, so a view's picture tells
// whose frame it painted.
struct MarkedFrame
{
    explicit MarkedFrame(unsigned char mark)
        : pixels(64 * 36 * 4, static_cast<char>(mark))
    {
        frame.bufferType = 1;
        frame.pixelFormat = 4;
        frame.width = 64;
        frame.height = 36;
        frame.length = static_cast<std::uint32_t>(pixels.size());
        frame.data = reinterpret_cast<const unsigned char*>(pixels.constData());
    }
    QByteArray pixels;
    TRTCVideoFrame frame;
};

// The first byte of the newest frame a view holds (0 when it holds none).
int latestFrameMark(VideoRender* view)
{
    const VideoFrameSlot& slot = view->frameBuffer().readFrame();
    return slot.length > 0 ? slot.data[0] : 0;
}

VideoRender* secondView(RLivePanel* panel)
{
    for (VideoRender* view : panel->ui.widget_cameraContainer->findChildren<VideoRender*>()) {
        if (view != panel->ui.widget_camera)
            return view;
    }
    return nullptr;
}

} // namespace

class TestLivePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        // The signed-in user's saved volumes and PK switch (the microphone's is not saved).
        IniSettings& settings = RLiveMgr::getInstance()->m_settings;
        const QString user = LocalServerFixture::kSignedInUser;
        settings.setValue(user, QStringLiteral("VoiceValue"), QStringLiteral("70"));
        settings.remove(user, QStringLiteral("MicValue"));
        settings.setValue(user, QStringLiteral("BgValue"), QStringLiteral("20"));
        settings.setValue(user, QStringLiteral("pkfight_open"), QStringLiteral("TRUE"));
        QSignalSpy restore(RLiveMgr::getInstance(), &RLiveMgr::sigRestoreTyrantData);
        QSignalSpy pkIcon(RLiveMgr::getInstance(), &RLiveMgr::sigUpdatePkIcon);
        m_panel = new RLivePanel(nullptr);
        m_restoreCount = restore.count();
        m_pkIconAtConstruction = pkIcon;
        for (const char* key : { "VoiceValue", "BgValue", "pkfight_open" }) {
            settings.remove(user, QLatin1String(key));
        }
    }

    void cleanupTestCase()
    {
        delete m_panel; // gone already unless a test stopped early
        QVERIFY(!RLiveMgr::getInstance()->m_livePanel);
        m_server.stop();
    }

    void constructionNamesTheForm_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : { "widget_title", "widget_camera", "widget_cameraContainer", "widget_mid",
                 "widget_left", "widget_publicShowArea", "web_public", "widget_liveRoomChat", "widget_pkLevel",
                 "label_help", "label_location_ico", "label_setRedPoint", "widget_banner", "splitter", "splitter_2",
                 "splitter_3", "pushButton_close", "pushButton_min", "pushButton_max", "pushButton_potentialUser",
                 "widget_potentialUser", "widget_micList", "widget_micList_2nd", "widget_liveOrderList",
                 "pushButton_unionLiveButton", "pushButton_addAnchor", "pushButton_setMic", "pushButton_roomOptions",
                 "pushButton_closeLive", "widget_onLines", "widget_bar" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void constructionNamesTheForm()
    {
        QFETCH(QString, name);
        QVERIFY2(m_panel->findChild<QObject*>(name), qPrintable(name));
    }

    void constructionState()
    {
        QCOMPARE(m_panel->objectName(), QStringLiteral("RLivePanel"));
        QCOMPARE(m_panel->minimumWidth(), 1295);
        QVERIFY(m_panel->isHidden());
        QCOMPARE(RLiveMgr::getInstance()->m_livePanel, m_panel);
        QVERIFY(RLiveMgr::getInstance()->m_carEnterWidget);
        QVERIFY(RLiveMgr::getInstance()->m_nobleEnterWidget);
        QCOMPARE(RLiveMgr::getInstance()->m_carEnterWidget->parentWidget(), m_panel->ui.widget_publicShowArea);
        // The big-spender data is restored exactly once while the window is built.
        QCOMPARE(m_restoreCount, 1);
        auto* closeLive = m_panel->findChild<QAbstractButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(closeLive);
        QCOMPARE(closeLive->text(), QStringLiteral("退出房间"));
        QCOMPARE(closeLive->parentWidget(), m_panel->ui.widget_title);
        QVERIFY(!m_panel->ui.widget_pkLevel->isVisibleTo(m_panel));
        QCOMPARE(m_panel->ui.stackedWidget_liveList->currentIndex(), 0);
        QCOMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:0"));
    }

    // The volumes and the PK switch come from the signed-in user's settings,
    // with the defaults where nothing is saved.
    void userSettingsAtConstruction()
    {
        // The three volume popups are windows of their own, members of the
        // window in the order sound, microphone, background music.
        QList<RSliderWidget*> sliders;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* slider = qobject_cast<RSliderWidget*>(widget)) {
                sliders << slider;
            }
        }
        std::sort(sliders.begin(), sliders.end(), std::less<RSliderWidget*>());
        QList<int> volumes;
        for (RSliderWidget* slider : qAsConst(sliders)) {
            volumes << slider->value();
        }
        QCOMPARE(volumes, (QList<int> { 70, 50, 20 }));
        QCOMPARE(m_pkIconAtConstruction.size(), 1);
        QCOMPARE(m_pkIconAtConstruction.first(), (QList<QVariant> { true, false }));
    }

    void secondVideoTakesHalfTheContainer()
    {
        VideoRender* second = secondView(m_panel);
        QVERIFY(second);
        QVERIFY(second->isHidden());
        m_panel->resize(1401, 908);
        m_panel->locateWidgets();
        const int cw = m_panel->ui.widget_cameraContainer->width();
        QCOMPARE(second->width(), cw / 2);
        QCOMPARE(second->x(), cw / 2);
        // Without PK or connect-mic video the main view has the whole width.
        QCOMPARE(m_panel->ui.widget_camera->maximumWidth(), 16777215);
    }

    // Frames of two users arrive on a worker thread while the GUI thread keeps
    // swapping which view shows whom: each view only ever paints the frames of
    // the user it is bound to at that moment, and nothing crashes.
    void framesDuringRebindReachOnlyTheirUser()
    {
        VideoRender* main = m_panel->ui.widget_camera;
        VideoRender* second = secondView(m_panel);
        QVERIFY(second);
        main->startRender(QStringLiteral("501"));
        second->startRender(QStringLiteral("502"));

        QAtomicInt stop(0);
        QAtomicInt fed(0); // pairs of frames sent
        QThread* feeder = QThread::create([this, &stop, &fed] {
            MarkedFrame a(0x11);
            MarkedFrame b(0x22);
            while (!stop.loadAcquire()) {
                emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("501"), a.frame);
                emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("502"), b.frame);
                fed.fetchAndAddRelease(1);
            }
        });
        feeder->start();
        const auto endFeeder = [&] {
            stop.storeRelease(1);
            feeder->wait();
            delete feeder;
            feeder = nullptr;
        };
        const auto endFeederOnFailure = qScopeGuard([&] {
            if (feeder)
                endFeeder();
        });
        QTRY_VERIFY(fed.loadAcquire() > 0); // the frames arrive while the views swap
        for (int round = 0; round < 200; ++round) {
            const bool swapped = round % 2;
            main->startRender(swapped ? QStringLiteral("502") : QStringLiteral("501"));
            second->startRender(swapped ? QStringLiteral("501") : QStringLiteral("502"));
            QCoreApplication::processEvents();
        }
        main->startRender(QStringLiteral("501"));
        second->startRender(QStringLiteral("502"));
        // Frames go on arriving after the last swap, while the GUI thread runs.
        const int fedBefore = fed.loadAcquire();
        QTRY_VERIFY(fed.loadAcquire() > fedBefore + 100);
        endFeeder();
        // Now frames of each user reach only their view: keep feeding until
        // the ring hands out the newest ones (the ring publishes a slot only
        // when the next frame starts, and may hold the previous binding's frames).
        MarkedFrame a(0x11);
        MarkedFrame b(0x22);
        const auto feedAndRead = [&a, &b](VideoRender* view) {
            emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("501"), a.frame);
            emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("502"), b.frame);
            return latestFrameMark(view);
        };
        for (int frame = 0; frame < 3; ++frame) { // every slot of both rings rewritten
            emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("501"), a.frame);
            emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("502"), b.frame);
        }
        QTRY_COMPARE(feedAndRead(main), 0x11);
        QTRY_COMPARE(feedAndRead(second), 0x22);
        // Once settled, further frames never change that.
        for (int round = 0; round < 6; ++round) {
            QCOMPARE(feedAndRead(main), 0x11);
            QCOMPARE(feedAndRead(second), 0x22);
        }
        main->stopRender();
        second->stopRender();
    }

    void closeRefusedWhileLive()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        m_panel->show();
        mgr->m_bLiving = true;
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->inherits("QDialog"))
                    w->close();
            }
        });
        m_panel->sltClose();
        QVERIFY(m_panel->isVisible());
        mgr->m_bLiving = false;
        m_panel->sltClose();
        QVERIFY(m_panel->isHidden());
    }

    // What a live freed goes back to the system when the live ends: the
    // second live does not start where the first one ended.
    void freedMemoryGoesBackWhenTheLiveEnds()
    {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
        QSKIP("the sanitizer's or another C library's allocator decides what it keeps");
#endif
        using peltra::test::FreedHeap;
        FreedHeap live(2048, 64 * 1024);
        const qint64 held = FreedHeap::anonymousBytes();
        const qint64 freed = live.freeEveryOther();
        const qint64 kept = FreedHeap::anonymousBytes();
        // The heap keeps what the live freed until someone asks for it.
        QVERIFY2(
            held - kept < freed / 4, qPrintable(QStringLiteral("%1 MB went back by itself").arg((held - kept) >> 20)));
        // The end of the live takes some of it again for what it builds anew
        // (the chat pages, the room's lists).
        m_panel->sltCloseLive();
        QTRY_VERIFY2(kept - FreedHeap::anonymousBytes() >= freed / 2,
            qPrintable(QStringLiteral("%1 MB of %2 MB went back")
                           .arg((kept - FreedHeap::anonymousBytes()) >> 20)
                           .arg(freed >> 20)));
    }

    // The frames the room's animations decoded go with the live: the next
    // live does not start with the last minutes of the first one's effects.
    void animationFramesGoWhenTheLiveEnds()
    {
        kestra::FlashFrameCache& cache = kestra::FlashFrameCache::instance();
        cache.clear();
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("effect-frame.png"));
        QVERIFY(picture.save(path));
        kestra::FlashFrame frame;
        frame.path = path;
        frame.width = picture.width();
        frame.height = picture.height();
        QVERIFY(!cache.image(frame, nullptr).isNull());
        QVERIFY(cache.usedBytes() > 0);
        m_panel->sltCloseLive();
        QTRY_COMPARE(cache.usedBytes(), 0);
    }

    // The pictures the room's windows drew into the shared pixmap cache go
    // with the live; one still shown keeps its own copy.
    void cachedPicturesGoWhenTheLiveEnds()
    {
        QPixmap badge(64, 64);
        badge.fill(Qt::blue);
        QVERIFY(QPixmapCache::insert(QStringLiteral("room-badge-7"), badge));
        QPixmap shown(32, 32);
        shown.fill(Qt::green);
        QVERIFY(QPixmapCache::insert(QStringLiteral("room-badge-8"), shown));
        QPixmap found;
        QVERIFY(QPixmapCache::find(QStringLiteral("room-badge-7"), &found));
        m_panel->sltCloseLive();
        QTRY_VERIFY(!QPixmapCache::find(QStringLiteral("room-badge-7"), &found));
        QVERIFY(!QPixmapCache::find(QStringLiteral("room-badge-8"), &found));
        QCOMPARE(shown.toImage().pixelColor(5, 5), QColor(Qt::green));
    }

    // Frames keep arriving on the media thread while the window is destroyed
    // (it goes last): none of them reaches the dead window.
    void framesWhileTheWindowGoes()
    {
        m_panel->ui.widget_camera->startRender(QStringLiteral("501"));
        QAtomicInt stop(0);
        QAtomicInt sent(0);
        QThread* feeder = QThread::create([&stop, &sent] {
            MarkedFrame a(0x11);
            while (!stop.loadAcquire()) {
                emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("501"), a.frame);
                sent.fetchAndAddRelaxed(1);
            }
        });
        feeder->start();
        QTRY_VERIFY(sent.loadRelaxed() > 100);
        delete m_panel;
        m_panel = nullptr;
        const int atDeletion = sent.loadRelaxed();
        QTRY_VERIFY(sent.loadRelaxed() > atDeletion + 100);
        stop.storeRelease(1);
        feeder->wait();
        delete feeder;
        QVERIFY(!RLiveMgr::getInstance()->m_livePanel);
    }

private:
    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    int m_restoreCount = -1;
    QList<QList<QVariant>> m_pkIconAtConstruction;
};

PELTRA_TEST_MAIN(TestLivePanel)
#include "tst_livepanel.moc"
