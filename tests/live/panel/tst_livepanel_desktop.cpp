// The live window's windows on a real desktop: it opens centred in the work
// area at its first start, its chat input is a part of it (no window of its
// own), what opens over it is centred on
// it as it is now, whatever the record of its place says, a window that opens
// before any live goes over the home window, and the official broadcast strip
// is mapped only with a message, and drawn while it is.
#include "activity/rActivityWebResultManager.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/prank/rNewPrank.h"
#include "room/settings/RRoomPassword.h"
#include "support/LocalServerFixture.h"
#include "support/Placement.h"
#include "support/TestMain.h"
#include "support/XPlace.h"
#include "web/rGlobalWidgetManager.h"
#include "widgets/FrameLess.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using peltra::test::LocalServerFixture;

namespace {

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

Q_DECLARE_METATYPE(std::function<QWidget*()>)

// What the host did with the live window during the live, before its end.
enum class Before { Nothing, MinimiseRestore, Move, Maximise, MaximiseRestore };
Q_DECLARE_METATYPE(Before)

class TestLivePanelDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X desktop (tests/support/on-desktop.sh)");
        RStartupHooks::install();
        rGlobalWidgetManager::getInstance(); // the activity pages' popup
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        // As the client makes it once signed in: hidden until the first live.
        m_panel = new RLivePanel(nullptr);
        new FrameLess(m_panel);
        m_panel->hide();
    }

    void init()
    {
        if (m_panelPlaced || QTest::currentTestFunction() == QByteArrayLiteral("opensCentredAtItsFirstStart"))
            return;
        m_panelPlaced = true;
        m_panel->setGeometry(140, 90, 1400, 860);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        activatePanel();
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_server.stop();
    }

    // The first live shows the window the client made at sign-in, never
    // placed: it opens centred in the work area, not where the window
    // manager puts a window of no place (a corner), and beside the home window
    // along the screen's right edge, not under it (the window manager may
    // keep that above it, over the live window's own buttons).
    void opensCentredAtItsFirstStart()
    {
        std::unique_ptr<QWidget> home(new QWidget(nullptr, Qt::FramelessWindowHint));
        home->setWindowTitle(QStringLiteral("主页"));
        home->setGeometry(1575, 20, 325, 752);
        peltra::markMainWindow(home.get());
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect besideHome(free.left(), free.top(), home->x() - free.left(), free.height());
        QTRY_COMPARE(peltra::test::xPlaceOf(m_panel), peltra::centredPlace(m_panel, besideHome));
        const QRect live = peltra::test::xRectOf(m_panel);
        QVERIFY2(free.contains(live), qPrintable(describe(live) + " outside " + describe(free)));
        QVERIFY2(
            !live.intersects(peltra::test::xRectOf(home.get())), qPrintable(describe(live) + " under the home window"));
    }

    // The chat input is a part of the live window: no window of its own for
    // the window manager to list, stack or give the keys to; the host clicks
    // into it and types there.
    void chatInputIsPartOfTheLiveWindow()
    {
        RChatList* chat = m_panel->ui.widget_liveRoomChat;
        QTextEdit* input = chat->getSendTextEdit();
        QTRY_VERIFY(input->isVisible());
        QVERIFY(!input->isWindow());
        QCOMPARE(input->window(), static_cast<QWidget*>(m_panel));
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible() || !window->inherits("QTextEdit"), qPrintable(window->objectName()));
        activatePanel();
        input->clear();
        const QPoint at = input->mapToGlobal(input->rect().center());
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1") });
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(input));
        QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("hello") });
        QTRY_COMPARE(input->toPlainText(), QStringLiteral("hello"));
        input->clear();
    }

    // What opens over the live window is centred on it as it is on the
    // screen now, not on an old record of its place.
    void opensCentredOnTheLiveWindowAsItIsNow_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::newRow("activity page") << std::function<QWidget*()>([]() -> QWidget* {
            stBrowserPageInfo page;
            page.url = QStringLiteral("h5/activity/popup.html");
            rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
            hub->openBrowserPage(page);
            return hub->activityBrowser();
        });
        QTest::newRow("locked room") << std::function<QWidget*()>([]() -> QWidget* {
            static QPointer<RRoomPassword> dialog;
            if (!dialog)
                dialog = new RRoomPassword();
            dialog->setRoomId(QStringLiteral("LP20002"), false);
            dialog->setWindowModality(Qt::NonModal);
            dialog->show();
            return dialog;
        });
    }
    void opensCentredOnTheLiveWindowAsItIsNow()
    {
        QFETCH(std::function<QWidget*()>, open);
        // The record still says where the live window was before the host
        // moved it.
        m_panel->move(260, 140);
        QTRY_COMPARE(peltra::test::xPlaceOf(m_panel), QPoint(260, 140));
        const peltra::test::PcRectGuard stale(QRect(40, 30, 1400, 860));
        activatePanel();
        QPointer<QWidget> window = open();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect live = peltra::test::xRectOf(m_panel);
        const QPoint expected = peltra::centredPlace(window, live);
        QTRY_COMPARE(peltra::test::xPlaceOf(window), expected);
        QVERIFY2(live.contains(peltra::test::xRectOf(window).center(), false),
            qPrintable(describe(peltra::test::xRectOf(window)) + " over " + describe(live)));
        // The screen as the host sees it, when a folder for pictures is given.
        const QString folder = qEnvironmentVariable("PELTRA_GRAB_DIR");
        if (!folder.isEmpty()) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '_');
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(
                folder + QStringLiteral("/livepanel_desktop_%1.png").arg(name)));
        }
        window->close();
    }

    // A window the client shows without a place of its own opens on the main
    // window the host is in: the prank menu editor on the live window; the
    // activity notice that comes after sign-in, before any live, on the home
    // window (not on the record of the hidden live window's place).
    void opensOnTheMainWindowTheHostIsIn_data()
    {
        QTest::addColumn<bool>("liveOnScreen");
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::newRow("prank menu editor from the live window") << true << std::function<QWidget*()>([]() -> QWidget* {
            static QPointer<rNewPrank> editor;
            if (!editor)
                editor = new rNewPrank(nullptr);
            editor->showEditor(false);
            editor->activateWindow();
            return editor;
        });
        QTest::newRow("activity notice before any live") << false << std::function<QWidget*()>([]() -> QWidget* {
            stBrowserPageInfo page;
            page.url = QStringLiteral("h5/activity/popup.html");
            rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
            hub->openBrowserPage(page);
            return hub->activityBrowser();
        });
    }
    void opensOnTheMainWindowTheHostIsIn()
    {
        QFETCH(bool, liveOnScreen);
        QFETCH(std::function<QWidget*()>, open);
        // The record of the live window's place is not where it is.
        const peltra::test::PcRectGuard stale(QRect(0, 0, 1295, 908));
        const auto showLive = qScopeGuard([this] {
            m_panel->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        });
        std::unique_ptr<QWidget> home;
        if (!liveOnScreen) {
            m_panel->hide();
            QTRY_VERIFY(!m_panel->isVisible());
            // The home window where the client puts it.
            home.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
            home->setWindowTitle(QStringLiteral("主页"));
            home->setGeometry(1575, 20, 325, 752);
            peltra::markMainWindow(home.get());
            home->show();
            QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        }
        QWidget* main = liveOnScreen ? static_cast<QWidget*>(m_panel) : home.get();
        main->raise();
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());
        QPointer<QWidget> window = open();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = peltra::test::xRectOf(main);
        QTRY_COMPARE(peltra::test::xPlaceOf(window), peltra::centredPlace(window, area));
        QVERIFY2(area.intersects(peltra::test::xRectOf(window)),
            qPrintable(describe(peltra::test::xRectOf(window)) + " beside " + describe(area)));
        window->close();
    }

    // The official broadcast strip is drawn inside the live window, no window
    // of its own; its bar shows only while it has a message.
    void broadcastStripLiesInTheLiveWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->inherits("RStateRadioMessage"), qPrintable(window->windowTitle()));
        auto* strip = m_panel->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        QCOMPARE(peltra::overlayWindowOf(strip), m_panel);
        auto* bar = strip->findChild<QWidget*>(QStringLiteral("widget_container"));
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        const int saved = RStateRadioMessage::s_maxShowMs;
        RStateRadioMessage::s_maxShowMs = 300;
        m_panel->sltStartOfficialBroadcast(QStringLiteral("官方消息"), 1);
        QVERIFY(bar->isVisible());
        // The message ends: the bar goes.
        QTRY_VERIFY(!bar->isVisible());
        RStateRadioMessage::s_maxShowMs = saved;
    }

    // The strip shows its bar on the screen over the live window: with its
    // first message, and on when a second message comes while the first still
    // scrolls.
    void broadcastStripIsDrawnWithItsMessage()
    {
        auto* strip = m_panel->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        QVERIFY(strip->message().isEmpty());
        // Points along the bar above and below the text, clear of its round ends.
        const auto undrawn = [strip] {
            if (!strip->isVisible() || strip->message().isEmpty())
                return QStringLiteral("not shown");
            const QImage own = strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint origin = strip->mapToGlobal(QPoint(0, 0));
            const QImage screen = QGuiApplication::primaryScreen()
                                      ->grabWindow(0, origin.x(), origin.y(), strip->width(), strip->height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            QStringList wrong;
            for (int y : { 3, strip->height() - 4 }) {
                for (int x = 24; x < strip->width() - 24; x += 40) {
                    const QColor mine = own.pixelColor(QPoint(x, y) * own.devicePixelRatio());
                    const QColor shown = screen.pixelColor(x, y);
                    if (qAbs(mine.red() - shown.red()) > 8 || qAbs(mine.green() - shown.green()) > 8
                        || qAbs(mine.blue() - shown.blue()) > 8)
                        wrong << QStringLiteral("(%1,%2) %3 for %4").arg(x).arg(y).arg(shown.name(), mine.name());
                }
            }
            return wrong.join(QStringLiteral(", "));
        };
        // The first message scrolls on until the three-minute limit (a count of
        // 0): however slow the machine, it still runs while the checks are made
        // (two passes, about 23 s, ran out on a loaded machine before them).
        m_panel->sltStartOfficialBroadcast(QStringLiteral("官方公告：绿色直播，文明互动，请勿发布违规内容"), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(undrawn().isEmpty(), qPrintable(undrawn()), 10000);
        m_panel->sltStartOfficialBroadcast(QStringLiteral("今晚20:00星光之夜开启，快来为喜欢的主播打榜"), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(undrawn().isEmpty(), qPrintable(undrawn()), 10000);
        // It stays drawn while the first message runs on.
        const bool gone = QTest::qWaitFor([&] { return !undrawn().isEmpty(); }, 3000);
        QVERIFY2(!gone, qPrintable(undrawn()));
    }

    // The end of a live: the summary shows at once with zeros, and its
    // figures come with the server's answer a moment later, also after the
    // host minimised and restored, moved or maximised the live window during
    // the live. The screen shows the figures the summary has painted.
    void summaryOnTheScreenShowsTheLivesFigures_data()
    {
        QTest::addColumn<Before>("before");
        QTest::newRow("as shown") << Before::Nothing;
        QTest::newRow("after minimise and restore") << Before::MinimiseRestore;
        QTest::newRow("after a move") << Before::Move;
        QTest::newRow("maximised") << Before::Maximise;
        QTest::newRow("after maximise and restore") << Before::MaximiseRestore;
    }
    void summaryOnTheScreenShowsTheLivesFigures()
    {
        QFETCH(Before, before);
        activatePanel();
        const QString id = QString::number(m_panel->winId());
        const QRect normal = peltra::test::xRectOf(m_panel);
        switch (before) {
        case Before::Nothing:
            break;
        case Before::Move: {
            const QPoint to = m_panel->pos() + QPoint(40, 30);
            m_panel->move(to);
            QTRY_COMPARE_WITH_TIMEOUT(peltra::test::xPlaceOf(m_panel), to, 10000);
            break;
        }
        case Before::MinimiseRestore:
            QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowminimize"), id });
            QTRY_VERIFY_WITH_TIMEOUT(m_panel->isMinimized(), 10000);
            QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), id });
            QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isMinimized() && m_panel->windowHandle()->isExposed(), 10000);
            break;
        case Before::Maximise:
        case Before::MaximiseRestore:
            m_panel->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(peltra::test::xRectOf(m_panel).width() > normal.width(), 10000);
            if (before == Before::MaximiseRestore) {
                m_panel->showNormal();
                QTRY_COMPARE_WITH_TIMEOUT(peltra::test::xRectOf(m_panel).size(), normal.size(), 10000);
            }
            break;
        }
        auto* summary = m_panel->findChild<ROverLiveTotalInfo*>();
        QVERIFY(summary);
        auto* duration = summary->findChild<QLabel*>(QStringLiteral("label_duration"));
        auto* diamonds = summary->findChild<QLabel*>(QStringLiteral("label_diamond"));
        auto* followers = summary->findChild<QLabel*>(QStringLiteral("label_maxOnlineCount"));
        QVERIFY(duration && diamonds && followers);
        // As the live window shows it when an own live ends.
        summary->sltRestartLive();
        summary->show();
        summary->raise();
        m_panel->sltSetPanelStatusInCloseLive(true);
        m_panel->locateWidgets();
        const auto unlike = [&] {
            QRect figures;
            for (QLabel* label : { duration, diamonds, followers })
                figures |= QRect(label->mapTo(m_panel, QPoint(0, 0)), label->size());
            const QImage drawn = m_panel->grab(figures).toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint at = peltra::test::xPlaceOf(m_panel) + figures.topLeft();
            const QImage screen = QGuiApplication::primaryScreen()
                                      ->grabWindow(0, at.x(), at.y(), figures.width(), figures.height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            int wrong = 0;
            for (int y = 0; y < figures.height(); ++y) {
                for (int x = 0; x < figures.width(); ++x) {
                    const QRgb mine = drawn.pixel(QPoint(x, y) * drawn.devicePixelRatio());
                    wrong += qAbs(qGray(mine) - qGray(screen.pixel(x, y))) > 60 ? 1 : 0;
                }
            }
            return wrong;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(unlike() < 10,
            qPrintable(QStringLiteral("the zeros: %1 pixels differ on the screen").arg(unlike())), 10000);
        RLiveMgr* manager = RLiveMgr::getInstance();
        manager->m_liveDuration = 3723000;
        manager->m_overLiveDiamondTotal = 4321;
        manager->m_overLiveNewFriendCount = 17;
        emit manager->sigGetOverLiveTotalInfoFinished();
        QCOMPARE(duration->text(), QStringLiteral("01:02:03"));
        QTRY_VERIFY2_WITH_TIMEOUT(unlike() < 10,
            qPrintable(QStringLiteral("the figures: %1 pixels differ on the screen").arg(unlike())), 10000);
        if (!qEnvironmentVariableIsEmpty("PELTRA_GRAB_DIR"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                qEnvironmentVariable("PELTRA_GRAB_DIR") + QStringLiteral("/summary_%1.png").arg(int(before)));
        summary->hide();
        if (m_panel->isMaximized()) {
            m_panel->showNormal();
            QTRY_COMPARE_WITH_TIMEOUT(peltra::test::xRectOf(m_panel).size(), normal.size(), 10000);
        }
    }

private:
    // The host turns to the live window once what the last row opened has
    // gone (a window manager gives the keys to an owned window that is still
    // closing), clicking it as on any desktop.
    void activatePanel()
    {
        const auto othersShown = [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != m_panel && window->isVisible() && peltra::kindOf(window) != peltra::WindowKind::Unmanaged
                    && peltra::kindOf(window) != peltra::WindowKind::Effect) {
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!othersShown(), 20000);
        m_panel->activateWindow();
        QProcess::execute(
            QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QString::number(m_panel->winId()) });
        QTRY_VERIFY_WITH_TIMEOUT(m_panel->isActiveWindow(), 20000);
    }

    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    bool m_panelPlaced = false;
};

PELTRA_TEST_MAIN(TestLivePanelDesktop)
#include "tst_livepanel_desktop.moc"
