/*
 * Drives small widgets and their helpers with synthetic input and compares what they then report.
 * A test builds its widgets locally, sends mouse, wheel or hover events or emits signals, and
 * reads back getters, signal spies or a picture drawn off screen. Results that come through the
 * event loop are awaited with the QTRY macros, while direct calls are checked at once. Qt Test
 * calls initTestCase before the other slots, and a slot with a _data partner runs once per row.
 * The signal hub and the handler table are shared by the whole process, so what a test leaves
 * there outlives it.
 */
#include "support/TestMain.h"

#include "MouseDrive.h"

#include "widgets/AccountItem.h"
#include "widgets/GIFLabel.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/ImageView.h"
#include "widgets/Present.h"
#include "widgets/QMyLabel.h"
#include "widgets/RFirstExposure.h"
#include "widgets/RGifLabel.h"
#include "widgets/RNewVersion.h"
#include "widgets/WidgetResources.h"
#include "widgets/rSignalsMgr.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QToolButton>
#include <QWheelEvent>

using namespace peltra::test;

namespace {

// Needs Q_OBJECT because the handler test identifies the object it gets back with qobject_cast.
class EffectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EffectWidget(QWidget* parent = nullptr)
        : QWidget(parent)
    { }
};

// Lets the first-exposure test see whether a paint had already happened when its task ran.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Sends one vertical wheel turn straight to the widget. A positive delta turns away from the user,
// and 120 is one notch of a common wheel. sendEvent returns after the widget has handled the
// event, so callers can compare sizes on the next line and the event can live on the stack.
void wheel(QWidget* w, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Draws the widget into an image, even when it is not on screen. Passing DrawChildren without
// DrawWindowBackground leaves the window background out, so pixels the widget does not paint keep
// alpha 0, which the corner checks rely on.
QImage render(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this fill the alpha checks would read
    // garbage.
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestMisc : public QObject
{
    Q_OBJECT

private slots:
    // Comes before the tests that load pictures from ":/" paths.
    void initTestCase() { peltra::initWidgetResources(); }

    // A window the host asks for comes before the host from wherever it was:
    // not yet shown, on the task bar (maximised or not), behind another
    // window; it is shown, restored (keeping its maximised state), and takes
    // the keys.
    void presentBringsTheWindowBack_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<Qt::WindowStates>("stateBefore");
        // The explicit Qt::WindowStates is needed: the bare enumerator has another type than the
        // column, and Qt Test rejects such a row. Combining two states with | already gives the
        // flags type.
        QTest::newRow("never shown") << false << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("minimised") << true << Qt::WindowStates(Qt::WindowMinimized);
        QTest::newRow("maximised, minimised") << true << (Qt::WindowMaximized | Qt::WindowMinimized);
        QTest::newRow("behind another") << true << Qt::WindowStates(Qt::WindowNoState);
    }
    void presentBringsTheWindowBack()
    {
        QFETCH(bool, shownBefore);
        QFETCH(Qt::WindowStates, stateBefore);
        QWidget window;
        window.resize(200, 120);
        // The "never shown" row skips this, so present() meets a window without any earlier
        // show().
        if (shownBefore) {
            window.show();
            window.setWindowState(stateBefore);
        }
        // A second window takes the activation first; otherwise the last check could pass without
        // present() having done anything.
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        peltra::present(&window);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        // True just for the "maximised, minimised" row: the minimised flag goes, the maximised one
        // stays.
        QCOMPARE(window.isMaximized(), stateBefore.testFlag(Qt::WindowMaximized));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        // A null window has to be accepted; the check is that the call returns.
        peltra::present(nullptr);
    }

    void hubDeliversToItsReceivers()
    {
        rSignalsMgr* hub = rSignalsMgr::getInstance();
        QCOMPARE(rSignalsMgr::getInstance(), hub);
        QSignalSpy toast(hub, &rSignalsMgr::sigLiveToast);
        emit hub->sigLiveToast(QStringLiteral("开播成功"));
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.at(0).at(0).toString(), QStringLiteral("开播成功"));

        // The room-search pixmap signal is connected queued by its signature.
        QSignalSpy pixmap(hub, SIGNAL(sigRoomSearchResultItemSetPixmap(qint32, QString, QString)));
        // Signatures given as text are looked up at run time, so a changed parameter list still
        // compiles and shows up here as an invalid spy.
        QVERIFY(pixmap.isValid());
        QVERIFY(QSignalSpy(hub, SIGNAL(sigShowVotingInfo(const stVotingInfo&))).isValid());
        QVERIFY(QSignalSpy(hub, SIGNAL(sigSetPkWarn(bool, bool))).isValid());

        // Record values travel through queued connections.
        QString received;
        // Declared after the string the lambda writes to, so it is destroyed first and takes the
        // connection with it.
        QObject context;
        connect(
            hub, &rSignalsMgr::sigLoginErrorSignals, &context,
            [&](RRPromiseError error) { received = error.getText(); }, Qt::QueuedConnection);
        // The queued connection copies the error into an event, so the text arrives once
        // QTRY_COMPARE lets the event loop run.
        emit hub->sigLoginErrorSignals(RRPromiseError(QStringLiteral("密码错误"), 3));
        QTRY_COMPARE(received, QStringLiteral("密码错误"));
        QVERIFY(!hub->m_potentialUserSwitch);
    }

    void namedHandlersMakeRegisteredEffectsOnly()
    {
        QVERIFY(!findGlobalNamedHandler(QStringLiteral("EffectWidget")));
        // Holds only while nothing has been registered in this process; a test that registers a
        // handler earlier would break it.
        QCOMPARE(globalNamedHandlers().size(), 0);

        registerGlobalNamedHandler<EffectWidget>();
        bool secondFactoryUsed = false;
        auto& handlers = globalNamedHandlers();
        // Registration should have taken this name, so the block is skipped. If it had used
        // another key, the null factory would go in and the checks below would fail.
        if (!handlers.contains(QStringLiteral("EffectWidget"))) {
            handlers.insert(QStringLiteral("EffectWidget"), [&] {
                secondFactoryUsed = true;
                return static_cast<QObject*>(nullptr);
            });
        }
        // Registering the same class again must not add a second entry.
        registerGlobalNamedHandler<EffectWidget>();
        QCOMPARE(handlers.size(), 1);
        // The caller owns the new object, which has no parent to delete it.
        std::unique_ptr<QObject> made(findGlobalNamedHandler(QStringLiteral("EffectWidget")));
        QVERIFY(qobject_cast<EffectWidget*>(made.get()));
        QVERIFY(!secondFactoryUsed);
        QVERIFY(!made->parent());

        // A name whose handler is empty gives null, just as an unknown name does.
        handlers.insert(QStringLiteral("Empty"), GlobalNamedHandler());
        QVERIFY(!findGlobalNamedHandler(QStringLiteral("Empty")));
        QVERIFY(!findGlobalNamedHandler(QStringLiteral("Unknown")));
    }

    void accountRowPicksAndForgets()
    {
        AccountItem item;
        item.setAccount(3, QStringLiteral("anchor01"));
        QCOMPARE(item.getIndex(), 3);
        QCOMPARE(item.getAccountText(), QStringLiteral("anchor01"));
        QSignalSpy picked(&item, &AccountItem::signalShowAccountInfo);
        QSignalSpy removed(&item, &AccountItem::signalRemoveAccount);

        // A release without a press before it picks nothing.
        QTest::mouseRelease(&item, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(picked.count(), 0);
        QTest::mousePress(&item, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&item, Qt::LeftButton, {}, QPoint(30, 10));
        // The press is used up by the first release, so press, release, release counts as one
        // pick.
        QTest::mouseRelease(&item, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0), QVariantList({ 3, QStringLiteral("anchor01") }));

        // The label may show something else: forgetting uses the stored name.
        item.findChild<QLabel*>()->setText(QStringLiteral("other"));
        item.findChild<QToolButton*>()->click();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0), QVariantList({ 3, QStringLiteral("anchor01") }));
    }

    void newVersionCardButtons()
    {
        RNewVersion card;
        card.setUpdateText(QStringLiteral("修复了若干问题"));
        QCOMPARE(card.findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText(),
            QStringLiteral("修复了若干问题"));
        card.show();
        QSignalSpy cancelled(&card, &RNewVersion::sigCancleUpdate);
        QSignalSpy update(&card, &RNewVersion::sigUpdateAndExit);
        card.findChild<QPushButton*>(QStringLiteral("pushButton_version_update"))->click();
        QCOMPARE(update.count(), 1);
        // Asking for the update leaves the card open, whereas cancelling hides it.
        QVERIFY(card.isVisible());
        card.findChild<QPushButton*>(QStringLiteral("pushButton_version_cancle"))->click();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!card.isVisible());
    }

    void forcedUpdateLeavesOnlyTheCentredUpdateButton()
    {
        RNewVersion card;
        card.show();
        card.setForceUpdate();
        auto* update = card.findChild<QPushButton*>(QStringLiteral("pushButton_version_update"));
        QVERIFY(card.findChild<QPushButton*>(QStringLiteral("pushButton_version_close"))->isHidden());
        QVERIFY(card.findChild<QPushButton*>(QStringLiteral("pushButton_version_cancle"))->isHidden());
        // 77 + 106 + 77 = 260, so this x and width put the button in the middle of a card 260 px
        // wide.
        QCOMPARE(update->width(), 106);
        QCOMPARE(update->x(), 77);
        QCOMPARE(update->y(), 234);
    }

    void wrapEvery12InsertsLineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("feeds");
        QTest::newRow("empty") << QString() << QList<int>();
        // The first feed lands at index 12 and takes a place itself; the next twelve characters
        // fill 13 to 24, so the second feed is at 25. Six characters remain, and the text grows
        // from 30 to 32.
        QTest::newRow("30 characters") << QString(30, QLatin1Char('a')) << QList<int>({ 12, 25 });
        QTest::newRow("13 characters") << QString(13, QLatin1Char('a')) << QList<int>({ 12 });
    }

    void wrapEvery12InsertsLineFeeds()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, feeds);
        // Taken before the call, because wrapEvery12 changes the text in place.
        const int length = text.size();
        RNewVersion::wrapEvery12(text);
        QCOMPARE(text.size(), length + feeds.size());
        QList<int> found;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('\n')) {
                found << i;
            }
        }
        QCOMPARE(found, feeds);
    }

    void hoverLabelLightsItsBorderOnlyInMode1()
    {
        QMyLabel label;
        QSignalSpy pressed(&label, &QMyLabel::Mypressed);
        // The right button is used on purpose: the signal is not limited to the left one.
        QTest::mousePress(&label, Qt::RightButton);
        QCOMPARE(pressed.count(), 1);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&label, &enter);
        QVERIFY(label.styleSheet().isEmpty());
        label.setHoverBorder(1);
        QApplication::sendEvent(&label, &enter);
        QCOMPARE(label.styleSheet(), QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0.5);"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&label, &leave);
        // Leaving makes the border transparent but keeps its 1 px width.
        QCOMPARE(label.styleSheet(), QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0);"));
    }

    void imageViewZoomsWithinItsLimits()
    {
        ImageView view;
        view.resize(200, 200);
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::blue);
        view.setImage(image);
        const QSize fitted = view.currentSize();
        // The fitted picture covers the 200 px view by its shorter side and overhangs in width,
        // rather than shrinking to 200 x 100.
        QCOMPARE(fitted, QSize(400, 200));
        wheel(&view, 120);
        // Multiplied before dividing, in whole numbers: 4800 / 11 gives 436 and 2400 / 11 gives
        // 218. Writing 12 / 11 first would give 1.
        QCOMPARE(view.currentSize(), QSize(400 * 12 / 11, 200 * 12 / 11));
        // Zoom in until past three times the fitted size: further steps away
        // are ignored, steps towards the user still zoom out.
        for (int i = 0; i < 40; ++i) {
            // At 12/11 a step, 400 px passes 1200 at about the 13th step, so 40 steps surely reach
            // the limit.
            wheel(&view, 120);
        }
        const QSize biggest = view.currentSize();
        // The last accepted step overshoots the limit; the size is not cut back to exactly three
        // times.
        QVERIFY(biggest.width() > fitted.width() * 3);
        wheel(&view, 120);
        QCOMPARE(view.currentSize(), biggest);
        wheel(&view, -120);
        QVERIFY(view.currentSize().width() < biggest.width());
    }

    void imageViewDragsOnlyALargePicture()
    {
        QImage tiny(50, 40, QImage::Format_RGB32);
        tiny.fill(Qt::red);
        ImageView view;
        view.resize(300, 300);
        view.setImage(tiny);
        (void)render(&view);
        press(&view, QPoint(10, 10));
        moveHeld(&view, QPoint(40, 40));
        release(&view, QPoint(40, 40));
        (void)render(&view);
        // The 50 x 40 picture is smaller than the view, so a drag of 30 px each way leaves it in
        // place.
        QCOMPARE(view.pan(), QPoint(0, 0));

        // 400 px wide in a 200 px view: dragged, and held within half the excess.
        ImageView wide;
        wide.resize(200, 200);
        QImage landscape(400, 200, QImage::Format_RGB32);
        landscape.fill(Qt::green);
        wide.setImage(landscape);
        (void)render(&wide);
        press(&wide, QPoint(10, 10));
        moveHeld(&wide, QPoint(60, 10));
        (void)render(&wide);
        // From x 10 to x 60 is 50 px, below the limit of (400 - 200) / 2 = 100.
        QCOMPARE(wide.pan(), QPoint(50, 0));
        moveHeld(&wide, QPoint(260, 10));
        (void)render(&wide);
        // The cursor is now 250 px from the press, but the pan stops at 100.
        QCOMPARE(wide.pan(), QPoint(100, 0));
        release(&wide, QPoint(260, 10));
    }

    void gifLabelShowsReadablePicturesOnly()
    {
        GIFLabel label;
        label.resize(42, 42);
        label.setImage(QStringLiteral(":/login_error.gif"));
        QVERIFY(label.movie());
        // The animation runs as soon as the picture is set, before the label is shown; hiding
        // stops it.
        QCOMPARE(label.gifMovie().state(), QMovie::Running);
        label.show();
        label.hide();
        QCOMPARE(label.gifMovie().state(), QMovie::NotRunning);

        label.setImage(QStringLiteral(":/default.jpg"));
        QVERIFY(!label.movie());
        QVERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label.alignment(), Qt::AlignCenter);

        QTemporaryFile junk;
        QVERIFY(junk.open());
        junk.write("not a picture");
        // Closing flushes the text to disk, and the file itself stays until junk is destroyed, so
        // the label can still open it.
        junk.close();
        label.setImage(junk.fileName());
        // An unreadable file also clears the picture shown before.
        QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!label.movie());

        label.setRadius(-1);
        // A negative radius falls back to 8, while a negative border width becomes 0.
        QCOMPARE(label.gifStyle().radius(), 8);
        label.setBorderWidth(-2);
        QCOMPARE(label.gifStyle().borderWidth(), 0);
        label.setRadius(3);
        QCOMPARE(label.gifStyle().radius(), 3);
    }

    void roundTopLabelKeepsItsBottomCornersSquare()
    {
        RGifLabel empty;
        empty.resize(40, 40);
        QCOMPARE(render(&empty).pixelColor(20, 20).alpha(), 0);

        RGifLabel label;
        label.resize(40, 40);
        QPixmap red(40, 40);
        red.fill(Qt::red);
        label.setPixmap(red);
        label.setPlayOptions(true, 10);
        const QImage image = render(&label);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // top-left rounded off
        QCOMPARE(image.pixelColor(39, 0).alpha(), 0); // top-right rounded off
        QCOMPARE(image.pixelColor(0, 39), QColor(Qt::red)); // bottom corners square
        QCOMPARE(image.pixelColor(39, 39), QColor(Qt::red));
    }

    // Start-up work waits for the first paint of a window; it must run once,
    // whether the window shows, goes away first or never shows.
    void firstExposureRunsTheTaskOnceAfterThePaint()
    {
        PaintCounter window;
        window.resize(60, 40);
        int runs = 0;
        // Starts at -1 so that a task that ran before any paint, which would store 0, differs from
        // one that did not run.
        int paintsAtRun = -1;
        window.winId(); // a window that is not on screen yet
        RFirstExposure::whenExposed(&window, [&] {
            ++runs;
            paintsAtRun = window.paints;
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        window.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsAtRun >= 1);
        // A second exposure must not run the task again; the events are processed first so that a
        // repeat would be counted.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);

        // On a window already on screen: queued, not run inside the call.
        RFirstExposure::whenExposed(&window, [&] { ++runs; });
        QCOMPARE(runs, 1);
        QTRY_COMPARE(runs, 2);
    }

    void firstExposureRunsTheTaskForAWindowThatNeverShows()
    {
        int runs = 0;
        auto* gone = new QWidget;
        gone->winId();
        RFirstExposure::whenExposed(gone, [&runs] { ++runs; });
        // Deleting the window while the task waits must still lead to one run, so the task must
        // not use the window.
        delete gone;
        QTRY_COMPARE(runs, 1);

        QWidget hidden;
        hidden.winId();
        // No show() follows, so this run cannot come from an exposure.
        RFirstExposure::whenExposed(
            &hidden, [&runs] { ++runs; }, 50);
        QTRY_COMPARE(runs, 2);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 2);
    }
};

// Classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them.
PELTRA_TEST_MAIN(TestMisc)
#include "tst_misc.moc"
