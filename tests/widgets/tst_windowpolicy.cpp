// The window rules the client keeps on any desktop: who owns a window the
// host opens, the shape of a window that draws only part of its rectangle, and
// where a window without a place opens.
#include "rnetwork/RGlobalConfig.h"
#include "support/EventRounds.h"
#include "support/TestMain.h"
#include "widgets/Arrival.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A main window as the home and the live window are.
std::unique_ptr<QWidget> makeMain(const QRect& place)
{
    std::unique_ptr<QWidget> main(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint));
    main->setGeometry(place);
    peltra::markMainWindow(main.get());
    return main;
}

// A 200 x 120 window whose frame is drawn with round corners of 20 px inside
// a clear margin of 10 px, as the client's frameless dialogs are.
class RoundDialog : public QDialog
{
public:
    explicit RoundDialog(QWidget* parent = nullptr)
        : QDialog(parent)
    {
        setFixedSize(200, 120);
        auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
        QWidget* frame = shell->addFrame(
            { QStringLiteral("frame"), {}, QStringLiteral("#frame{background:#3366CC;border-radius:20px;}") },
            QMargins(10, 10, 10, 10));
        Q_UNUSED(frame);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::function<QWidget*(QWidget*)>)

class TestWindowPolicy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { peltra::installWindowPolicy(); }

    // Each kind of window the host opens gets the owner the desktop keeps it
    // above, noted on its native window as it is shown.
    void windowsTheHostOpensAreOwned_data()
    {
        QTest::addColumn<std::function<QWidget*(QWidget*)>>("open");
        QTest::addColumn<bool>("ownedByMain");
        using Open = std::function<QWidget*(QWidget*)>;
        QTest::newRow("dialog with the main window as parent")
            << Open([](QWidget* main) -> QWidget* { return new QDialog(main); }) << true;
        QTest::newRow("parentless dialog named to the main window") << Open([](QWidget* main) -> QWidget* {
            auto* dialog = new QDialog;
            peltra::setOwnerWindow(dialog, main);
            return dialog;
        }) << true;
        QTest::newRow("parentless dialog while the host is in the main window")
            << Open([](QWidget*) -> QWidget* { return new QDialog; }) << true;
        QTest::newRow("parentless frameless tool window")
            << Open([](QWidget*) -> QWidget* { return new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint); })
            << true;
        QTest::newRow("plain frameless window of the host's")
            << Open([](QWidget*) -> QWidget* { return new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint); })
            << true;
        QTest::newRow("message box") << Open([](QWidget*) -> QWidget* {
            auto* box = new MyMessageBox(nullptr, QStringLiteral("提示"), QStringLiteral("确定删除？"),
                QStringLiteral("确定"), QStringLiteral("取消"), QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                QDialogButtonBox::Ok);
            box->setWindowModality(Qt::NonModal);
            return box;
        }) << true;
        QTest::newRow("window minimised by itself") << Open([](QWidget*) -> QWidget* {
            auto* window = new QWidget(nullptr, Qt::Window);
            peltra::minimisedByItself(window);
            return window;
        }) << false;
    }
    void windowsTheHostOpensAreOwned()
    {
        QFETCH(std::function<QWidget*(QWidget*)>, open);
        QFETCH(bool, ownedByMain);
        std::unique_ptr<QWidget> main = makeMain(QRect(100, 100, 800, 600));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->activateWindow();
        QTRY_VERIFY(main->isActiveWindow());

        std::unique_ptr<QWidget> window(open(main.get()));
        window->resize(300, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWindow* transientParent = window->windowHandle()->transientParent();
        if (ownedByMain) {
            QCOMPARE(peltra::ownerWindowOf(window.get()), main.get());
            QCOMPARE(transientParent, main->windowHandle());
            // The desktop reads the owner of a dialog or a tool window only.
            QVERIFY(window->windowHandle()->type() != Qt::Window);
        } else {
            QCOMPARE(peltra::ownerWindowOf(window.get()), static_cast<QWidget*>(nullptr));
            QCOMPARE(transientParent, static_cast<QWindow*>(nullptr));
        }
        window.reset();
    }

    // What arrives by itself lies inside the main window the host is in: the
    // live window while it is shown (minimised or not), else the home window;
    // never in a dialog, whoever made it. A room's part named with its window
    // lies there however the host is.
    void arrivalsGoToTheMainWindowTheHostIsIn_data()
    {
        QTest::addColumn<QString>("live"); // "shown", "minimised", "hidden"
        QTest::addColumn<bool>("homeShown");
        QTest::addColumn<QString>("madeIn"); // "", "dialog", "live", or "part" (named with the live window)
        QTest::addColumn<QString>("liesIn");

        QTest::newRow("on air") << "shown" << true << ""
                                << "live";
        QTest::newRow("on air, minimised") << "minimised" << true << ""
                                           << "live";
        QTest::newRow("off air") << "hidden" << true << ""
                                 << "home";
        QTest::newRow("off air, made by a dialog") << "hidden" << true << "dialog"
                                                   << "home";
        QTest::newRow("on air, made by a dialog") << "shown" << true << "dialog"
                                                  << "live";
        QTest::newRow("off air, made by the live window") << "hidden" << true << "live"
                                                          << "home";
        QTest::newRow("no window shown, made by the live window") << "hidden" << false << "live"
                                                                  << "live";
        QTest::newRow("no window shown") << "hidden" << false << ""
                                         << "live";
        QTest::newRow("a part of the hidden live window") << "hidden" << true << "part"
                                                          << "live";
    }
    void arrivalsGoToTheMainWindowTheHostIsIn()
    {
        QFETCH(QString, live);
        QFETCH(bool, homeShown);
        QFETCH(QString, madeIn);
        QFETCH(QString, liesIn);
        std::unique_ptr<QWidget> home = makeMain(QRect(20, 20, 320, 560));
        std::unique_ptr<QWidget> room = makeMain(QRect(60, 40, 700, 500));
        peltra::markLiveWindow(room.get());
        if (homeShown)
            home->show();
        if (live == QLatin1String("shown"))
            room->show();
        else if (live == QLatin1String("minimised"))
            room->showMinimized();
        std::unique_ptr<QDialog> dialog(new QDialog(live == QLatin1String("shown") ? room.get() : home.get()));
        dialog->resize(300, 200);
        dialog->show();

        QWidget* parent = madeIn == QLatin1String("dialog") ? static_cast<QWidget*>(dialog.get())
            : madeIn == QLatin1String("live")               ? room.get()
                                                            : nullptr;
        auto* popup = new QWidget(parent);
        popup->resize(200, 100);
        QWidget* holder = peltra::arrive(popup,
            madeIn == QLatin1String("part") ? peltra::ArrivalKind::RoomOverlay : peltra::ArrivalKind::Result,
            madeIn == QLatin1String("part") ? room.get() : nullptr);
        QWidget* expected = liesIn == QLatin1String("live") ? room.get() : home.get();
        QCOMPARE(holder, expected);
        QVERIFY(!popup->isWindow());
        QCOMPARE(peltra::overlayWindowOf(popup), expected);
        QCOMPARE(popup->window(), expected);
        delete popup;
    }

    // An arrival larger than the window it would lie in is a window of its
    // own: a tool window of that main window, shown without the keys, beside
    // it (on the side the screen has room on) inside the work area.
    void arrivalTooLargeLiesBesideItsWindow_data()
    {
        QTest::addColumn<QPoint>("mainAt"); // a 300 x 400 main window on the 800 x 600 screen
        QTest::addColumn<QPoint>("expected"); // the 350 x 450 arrival's place

        QTest::newRow("room on the right") << QPoint(50, 50) << QPoint(358, 50);
        QTest::newRow("room on the left only") << QPoint(430, 50) << QPoint(72, 50);
        QTest::newRow("room on neither side") << QPoint(250, 50) << QPoint(450, 50);
        QTest::newRow("low on the screen") << QPoint(50, 180) << QPoint(358, 150);
    }
    void arrivalTooLargeLiesBesideItsWindow()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, expected);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
        std::unique_ptr<QWidget> main = makeMain(QRect(mainAt, QSize(300, 400)));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));

        std::unique_ptr<QWidget> notice(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint));
        notice->resize(350, 450);
        QCOMPARE(peltra::arrive(notice.get()), main.get());
        notice->show();
        QVERIFY(QTest::qWaitForWindowExposed(notice.get()));
        QVERIFY(notice->isWindow());
        QCOMPARE(notice->windowType(), Qt::Tool);
        QCOMPARE(peltra::kindOf(notice.get()), peltra::WindowKind::Arrival);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(peltra::ownerWindowOf(notice.get()), main.get());
        QCOMPARE(notice->windowHandle()->transientParent(), main->windowHandle());
        QCOMPARE(notice->pos(), expected);
        QVERIFY(peltra::isResult(notice.get()));

        // Once it fits (the same page arriving again in a larger window) it
        // lies inside that window.
        main->resize(500, 500);
        notice->resize(300, 300);
        peltra::arrive(notice.get());
        QVERIFY(!notice->isWindow());
        QCOMPARE(peltra::overlayWindowOf(notice.get()), main.get());
        QVERIFY(notice->isVisible());
    }

    // Beside its window it never lies over a window the host opened: while
    // one lies where it would show, it waits hidden, and shows once that
    // window moved away or closed.
    void arrivalBesideItsWindowWaitsForTheHostsWindows()
    {
        std::unique_ptr<QWidget> main = makeMain(QRect(50, 50, 300, 400));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // The host's dialog, centred on its owner and wider than it.
        std::unique_ptr<QDialog> payment(new QDialog(main.get()));
        payment->setGeometry(0, 100, 500, 300);
        payment->show();
        QVERIFY(QTest::qWaitForWindowExposed(payment.get()));

        std::unique_ptr<QWidget> notice(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint));
        notice->resize(350, 450);
        peltra::arrive(notice.get());
        notice->show();
        QTRY_VERIFY(notice->isHidden());
        QVERIFY(peltra::waitsBeneath(notice.get()));
        payment->move(0, 470);
        payment->resize(340, 100);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->pos(), QPoint(358, 50));
        payment->move(300, 200);
        QTRY_VERIFY(notice->isHidden());
        payment->close();
        QTRY_VERIFY(notice->isVisible());
        // Closed by the host, it stays closed.
        notice->close();
        QVERIFY(peltra::test::runPosted());
        QVERIFY(notice->isHidden());
        QVERIFY(peltra::resultsOf(main.get()).isEmpty());
    }

    // A window hidden while it was minimised with its owner comes back as its
    // owner is, not iconic (a desktop would take the owner along).
    void ownedWindowsShownAgainAreNotMinimised()
    {
        std::unique_ptr<QWidget> main = makeMain(QRect(100, 100, 800, 600));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QWidget chat(main.get(), Qt::Tool | Qt::FramelessWindowHint);
        chat.resize(200, 100);
        chat.setWindowState(Qt::WindowMinimized);
        chat.show();
        QVERIFY(!chat.isMinimized());
        QVERIFY(!chat.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    }

    // A window opened from another that then closes (the welcome words from
    // the room settings) belongs to the closed one's owner, as does one opened
    // from a window already hidden: a desktop keeps a window of a window that
    // is not on the screen apart (it stayed up while the live window was
    // minimised).
    void windowsOfAClosedWindowGoToItsOwner()
    {
        std::unique_ptr<QWidget> main = makeMain(QRect(100, 100, 800, 600));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QWidget settings(main.get(), Qt::Dialog | Qt::FramelessWindowHint);
        settings.resize(300, 200);
        settings.show();
        QWidget words(&settings, Qt::Dialog | Qt::FramelessWindowHint);
        words.resize(200, 100);
        words.show();
        QCOMPARE(words.windowHandle()->transientParent(), settings.windowHandle());
        settings.hide();
        QCOMPARE(words.windowHandle()->transientParent(), main->windowHandle());
        QWidget later(&settings, Qt::Dialog | Qt::FramelessWindowHint);
        later.resize(200, 100);
        later.show();
        QCOMPARE(later.windowHandle()->transientParent(), main->windowHandle());
    }

    // Main windows belong to nobody, however they are opened.
    void mainWindowsAreNobodysOwn()
    {
        std::unique_ptr<QWidget> home = makeMain(QRect(1500, 20, 300, 700));
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home.get()));
        home->activateWindow();
        QTRY_VERIFY(home->isActiveWindow());
        std::unique_ptr<QWidget> live = makeMain(QRect(100, 100, 800, 600));
        live->show();
        QVERIFY(QTest::qWaitForWindowExposed(live.get()));
        QCOMPARE(peltra::ownerWindowOf(live.get()), static_cast<QWidget*>(nullptr));
        QCOMPARE(live->windowHandle()->transientParent(), static_cast<QWindow*>(nullptr));
    }

    // A window with round corners is opaque and masked to what it draws: its
    // clear margin and corners are outside, its body inside, so no desktop
    // shows black or white corners.
    void roundWindowsAreOpaqueAndShaped()
    {
        RoundDialog dialog;
        QVERIFY(peltra::paintsOpaque(&dialog));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRegion mask = peltra::shapeOf(&dialog);
        QVERIFY(!mask.isEmpty());
        // The margin, the corners of the frame, the body and its edges.
        QVERIFY(!mask.contains(QPoint(3, 60)));
        QVERIFY(!mask.contains(QPoint(12, 12)));
        QVERIFY(!mask.contains(QPoint(187, 107)));
        QVERIFY(mask.contains(QPoint(100, 60)));
        QVERIFY(mask.contains(QPoint(11, 60)));
        QVERIFY(mask.contains(QPoint(100, 11)));
        // Resized, the shape follows.
        dialog.setFixedSize(300, 200);
        QTRY_VERIFY(peltra::shapeOf(&dialog).contains(QPoint(250, 150)));
        QVERIFY(!peltra::shapeOf(&dialog).contains(QPoint(295, 150)));
    }

    // What a shaped window does not draw is filled with the colour of its
    // outline, so a desktop that ignores the shape shows its corners in that
    // colour, never black; one that draws nothing opaque takes its palette's
    // colour, opaque. Only its native window is shaped: the window's own
    // pixels, as it hands them to the desktop, are painted outside the shape
    // too (a widget's mask would leave them unpainted).
    void shapedWindowsFillWhatTheyDoNotDraw()
    {
        RoundDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(peltra::shapeFillOf(&dialog), QColor(0x33, 0x66, 0xCC));
        QVERIFY(dialog.mask().isEmpty());
        QVERIFY(!peltra::shapeOf(&dialog).contains(QPoint(1, 1)));
        const QImage rendered = dialog.grab().toImage();
        // (The offscreen desktop's picture of the window: what was flushed.)
        const QImage handedOver = dialog.screen()->grabWindow(dialog.winId()).toImage();
        QCOMPARE(handedOver.size(), dialog.size());
        for (const QPoint corner : { QPoint(1, 1), QPoint(12, 12), QPoint(198, 118), QPoint(3, 60) }) {
            QCOMPARE(QColor(rendered.pixel(corner)), QColor(0x33, 0x66, 0xCC));
            QCOMPARE(QColor(handedOver.pixel(corner)), QColor(0x33, 0x66, 0xCC));
        }
        // What it draws itself is as it was.
        QCOMPARE(QColor(handedOver.pixel(100, 60)), QColor(0x33, 0x66, 0xCC));

        QWidget empty(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        empty.setStyleSheet(QStringLiteral("background: transparent;"));
        empty.resize(100, 80);
        peltra::shapeToWhatItDraws(&empty);
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        QCOMPARE(peltra::shapeFillOf(&empty).alpha(), 255);
        QCOMPARE(QColor(empty.grab().toImage().pixel(50, 40)).alpha(), 255);
    }

    // A part shown or hidden later renews the shape where it reaches the
    // shape's edge; the shape stays as it is for a part inside it.
    void partsChangeTheShapeWhereTheyReachItsEdge()
    {
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window.resize(300, 200);
        peltra::shapeToWhatItDraws(&window);
        auto* body = new QFrame(&window);
        body->setStyleSheet(QStringLiteral("background:#3060C0;"));
        body->setGeometry(20, 20, 260, 160);
        auto* inside = new QFrame(body);
        inside->setStyleSheet(QStringLiteral("background:#C03060;"));
        inside->setGeometry(50, 50, 60, 40);
        auto* tab = new QFrame(&window);
        tab->setStyleSheet(QStringLiteral("background:#30C060;"));
        tab->setGeometry(100, 0, 80, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(peltra::shapeOf(&window).contains(QPoint(140, 10)));
        const QRegion withTab = peltra::shapeOf(&window);
        tab->hide();
        QTRY_VERIFY(!peltra::shapeOf(&window).contains(QPoint(140, 10)));
        QVERIFY(peltra::shapeOf(&window).contains(QPoint(140, 30)));
        inside->hide();
        inside->show();
        QCoreApplication::processEvents();
        QCOMPARE(peltra::shapeOf(&window), withTab - QRegion(100, 0, 80, 20));
        tab->show();
        QTRY_COMPARE(peltra::shapeOf(&window), withTab);
    }

    // The owner a window without one of its own falls back to is the main
    // window the host is in: not the dialog the host is in, nor a window of
    // the room lying over the main window (the chat input).
    void theFallbackOwnerIsTheMainWindowTheHostIsIn_data()
    {
        QTest::addColumn<bool>("dialogIsParented");
        QTest::newRow("the dialog is the main window's child") << true;
        QTest::newRow("the dialog is named to the main window") << false;
    }

    void theFallbackOwnerIsTheMainWindowTheHostIsIn()
    {
        QFETCH(bool, dialogIsParented);
        std::unique_ptr<QWidget> main = makeMain(QRect(100, 100, 800, 600));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        std::unique_ptr<QDialog> dialog(new QDialog(dialogIsParented ? main.get() : nullptr));
        if (!dialogIsParented) {
            peltra::setOwnerWindow(dialog.get(), main.get());
        }
        dialog->resize(300, 200);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog.get());

        std::unique_ptr<QWidget> opened(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint));
        opened->resize(200, 100);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
        QCOMPARE(peltra::ownerWindowOf(opened.get()), main.get());
        QCOMPARE(opened->windowHandle()->transientParent(), main->windowHandle());
    }

    // A window of no main window (the login window before the home window)
    // with the host in a dialog of its own has no owner to fall back to
    // through that dialog, which belongs to it: the search ends.
    void aWindowWithoutMainWindowFindsNoOwnerThroughItsOwnDialog()
    {
        std::unique_ptr<QWidget> login(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint));
        login->resize(400, 300);
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
        std::unique_ptr<QDialog> dialog(new QDialog(login.get()));
        dialog->resize(200, 100);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog.get());
        QCOMPARE(peltra::ownerWindowOf(dialog.get()), login.get());
        QCOMPARE(peltra::ownerWindowOf(login.get()), static_cast<QWidget*>(nullptr));
    }

    // What another program draws into the window (an embedded page) and what
    // paints itself later (the video) are part of the shape though the window
    // draws nothing there yet.
    void embeddedAndSelfPaintedAreasArePartOfTheShape()
    {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.resize(300, 200);
        peltra::shapeToWhatItDraws(&window);
        auto* painted = new QFrame(&window);
        painted->setStyleSheet(QStringLiteral("background:#202020;"));
        painted->setGeometry(0, 0, 100, 100);
        auto* video = new QWidget(&window);
        video->setAttribute(Qt::WA_OpaquePaintEvent);
        video->setGeometry(150, 0, 100, 100);
        auto* native = new QWidget(&window);
        native->setAttribute(Qt::WA_NativeWindow);
        native->setGeometry(0, 120, 100, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRegion mask = peltra::shapeOf(&window);
        QVERIFY(mask.contains(QPoint(50, 50)));
        QVERIFY(mask.contains(QPoint(200, 50)));
        QVERIFY(mask.contains(QPoint(50, 150)));
        QVERIFY(!mask.contains(QPoint(200, 150)));
        // A part shown later is taken into the shape.
        auto* later = new QFrame(&window);
        later->setStyleSheet(QStringLiteral("background:#CC3333;"));
        later->setGeometry(150, 120, 100, 60);
        later->show();
        QTRY_VERIFY(peltra::shapeOf(&window).contains(QPoint(200, 150)));
    }

    // A frame drawn around another window leaves that window's area out of
    // its shape, though its picture covers it; moved with the window, the
    // area follows.
    void aFrameLeavesItsWindowsAreaOut()
    {
        QWidget frame(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        frame.setStyleSheet(QStringLiteral("background:#3060C0;"));
        frame.resize(300, 200);
        peltra::shapeToWhatItDraws(&frame);
        peltra::leaveOutOfShape(&frame, QRect(40, 20, 220, 160));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(peltra::shapeOf(&frame).contains(QPoint(10, 100)));
        QVERIFY(peltra::shapeOf(&frame).contains(QPoint(150, 190)));
        QVERIFY(!peltra::shapeOf(&frame).contains(QPoint(150, 100)));
        peltra::leaveOutOfShape(&frame, QRect(0, 0, 150, 200));
        QVERIFY(peltra::shapeOf(&frame).contains(QPoint(200, 100)));
        QVERIFY(!peltra::shapeOf(&frame).contains(QPoint(10, 100)));
    }

    // The region of what is drawn, row runs merged: half alpha is drawn,
    // less is not.
    void opaqueRegionOfAnImage_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("clear") << 0 << false;
        QTest::newRow("faint shadow") << 90 << false;
        QTest::newRow("half") << 128 << true;
        QTest::newRow("opaque") << 255 << true;
    }
    void opaqueRegionOfAnImage()
    {
        QFETCH(int, alpha);
        QFETCH(bool, drawn);
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(5, 5, 20, 10), QColor(255, 0, 0, alpha));
            painter.fillRect(QRect(30, 20, 5, 5), Qt::black);
        }
        const QRegion region = peltra::opaqueRegion(image);
        QCOMPARE(region.contains(QRect(5, 5, 20, 10)), drawn);
        QCOMPARE(region.intersects(QRect(0, 0, 40, 5)), false);
        QVERIFY(region.contains(QRect(30, 20, 5, 5)));
        QCOMPARE(region.intersects(QRect(25, 5, 5, 10)), false);
    }

    // A window the client shows without a place opens centred on its owner;
    // one with a place keeps it, inside the work area.
    void windowsWithoutAPlaceOpenOnTheirOwner()
    {
        std::unique_ptr<QWidget> main = makeMain(QRect(100, 100, 800, 600));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QDialog unplaced(main.get());
        unplaced.setFixedSize(300, 200);
        unplaced.show();
        QVERIFY(QTest::qWaitForWindowExposed(&unplaced));
        // (Centres of even and odd sizes differ by a pixel.)
        const QPoint off = unplaced.frameGeometry().center() - main->frameGeometry().center();
        QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2 off").arg(off.x()).arg(off.y())));

        QDialog placed(main.get());
        placed.setFixedSize(300, 200);
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        placed.move(work.right() - 100, work.top() + 50);
        placed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed));
        QVERIFY(work.contains(placed.frameGeometry()));
    }

    // The windows of the live window open centred on the main screen's
    // rectangle the configuration keeps, not on the screen the toolkit
    // reports; a rectangle reaching past the work area still leaves the
    // window inside it.
    void centredOnTheConfiguredMainScreen_data()
    {
        QTest::addColumn<QRect>("pc");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("the whole screen")
            << work << QSize(200, 100)
            << QPoint(work.x() + (work.width() - 200) / 2, work.y() + (work.height() - 100) / 2);
        QTest::newRow("part of it") << QRect(work.x() + 100, work.y() + 50, 401, 301) << QSize(200, 100)
                                    << QPoint(work.x() + 100 + 100, work.y() + 50 + 100);
        QTest::newRow("past the right edge") << QRect(work.right() + 1 - 100, work.y(), 400, 300) << QSize(300, 100)
                                             << QPoint(work.right() + 1 - 300, work.y() + 100);
    }

    void centredOnTheConfiguredMainScreen()
    {
        QFETCH(QRect, pc);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        const PCInfo kept = screen;
        screen.x = pc.x();
        screen.y = pc.y();
        screen.width = pc.width();
        screen.height = pc.height();
        QWidget window;
        window.resize(size);
        peltra::centreOnMainScreen(&window);
        screen = kept;
        QCOMPARE(window.pos(), expected);
    }
};

PELTRA_TEST_MAIN(TestWindowPolicy)
#include "tst_windowpolicy.moc"
