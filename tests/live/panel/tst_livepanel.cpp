// The live window as built: its form and object names, the camera area's
// halves, the one big-spender restore of construction, the layout pass's
// video split, closing, and frames arriving on another thread while the GUI
// thread rebinds both video views.
#include "live/manager/RLiveMgr.h"
#include "live/media/VideoRender.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/pk/RPkLevel.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"
#include "widgets/RTitleFollower.h"

#include <QAbstractButton>
#include <QAtomicInt>
#include <QLabel>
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
        QSignalSpy restore(RLiveMgr::getInstance(), &RLiveMgr::sigRestoreTyrantData);
        m_panel = new RLivePanel(nullptr);
        m_restoreCount = restore.count();
    }

    void cleanupTestCase()
    {
        delete m_panel;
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
        QThread* feeder = QThread::create([this, &stop] {
            MarkedFrame a(0x11);
            MarkedFrame b(0x22);
            while (!stop.loadAcquire()) {
                emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("501"), a.frame);
                emit rrARTCController::getInstance()->sigVideoSinkRender(QStringLiteral("502"), b.frame);
            }
        });
        feeder->start();
        for (int round = 0; round < 200; ++round) {
            const bool swapped = round % 2;
            main->startRender(swapped ? QStringLiteral("502") : QStringLiteral("501"));
            second->startRender(swapped ? QStringLiteral("501") : QStringLiteral("502"));
            QCoreApplication::processEvents();
        }
        main->startRender(QStringLiteral("501"));
        second->startRender(QStringLiteral("502"));
        QTest::qWait(50);
        stop.storeRelease(1);
        feeder->wait();
        delete feeder;

        QTRY_COMPARE(latestFrameMark(main), 0x11);
        QTRY_COMPARE(latestFrameMark(second), 0x22);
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

private:
    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    int m_restoreCount = -1;
};

PELTRA_TEST_MAIN(TestLivePanel)
#include "tst_livepanel.moc"
