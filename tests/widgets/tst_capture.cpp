/*
 * Drives the capture overlay with synthetic mouse and key events over a plain blue full-screen
 * window, then checks the state, selection, clipboard, files and signal arguments that result.
 * Each test gets a fresh overlay from one helper, and the drag helper makes the selection that
 * later steps move, resize, copy or save. Qt Test runs the slots in the order they are declared,
 * which matters here: the tests share the directory res/screen, and one expects it empty before a
 * later one saves into it. The last test needs no overlay and works on the thumbnail item alone.
 */
#include "support/TestMain.h"

#include "MouseDrive.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/CaptureScreen.h"
#include "widgets/ControlWidget.h"
#include "widgets/reportImageItem.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

using namespace peltra::test;

namespace {

// The move is sent with the button held, so the overlay sees press, move and release as from a
// real drag. Coordinates are the widget's own.
void drag(QWidget* w, QPoint from, QPoint to)
{
    press(w, from);
    moveHeld(w, to);
    release(w, to);
}

} // namespace

class TestCapture : public QObject
{
    Q_OBJECT

private:
    // A full-screen window stands for the desktop that the overlay freezes.
    QScopedPointer<QWidget> m_desktop;
    // Declared after the desktop window, so it is destroyed before it.
    QScopedPointer<CaptureScreen> m_capture;

    // Replaces the overlay of an earlier call and deletes it, so a pointer kept from that call
    // dangles. An overlay that is not exposed in time only gives a warning; the test goes on and
    // fails at its own checks.
    CaptureScreen* overlay()
    {
        m_capture.reset(new CaptureScreen);
        m_capture->show();
        if (!QTest::qWaitForWindowExposed(m_capture.data())) {
            qWarning("overlay not exposed");
        }
        return m_capture.data();
    }

    QSize screenSize() const { return QGuiApplication::primaryScreen()->geometry().size(); }

private slots:
    // The blue window must be on screen before any overlay is made, since the saved picture is
    // later checked for this colour.
    void initTestCase()
    {
        m_desktop.reset(new QWidget);
        m_desktop->setStyleSheet(QStringLiteral("background:#3355FF;"));
        m_desktop->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(m_desktop.data()));
    }

    // Runs after each test function and each data row, failed ones too, so no overlay covers the
    // next one's.
    void cleanup() { m_capture.reset(); }

    void selectionIsTheNormalisedRectangle_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        // The end point is left out of the size: 300 - 100 = 200 wide and 250 - 100 = 150 high, so
        // the last column is 299 and the last row 249.
        QTest::newRow("down and right") << QPoint(100, 100) << QPoint(300, 250) << QRect(100, 100, 200, 150);
        QTest::newRow("up and left") << QPoint(300, 250) << QPoint(100, 100) << QRect(100, 100, 200, 150);
        // A drag straight down has no width; the selection is kept one pixel wide instead of
        // empty.
        QTest::newRow("zero width") << QPoint(100, 100) << QPoint(100, 200) << QRect(100, 100, 1, 100);
    }

    void selectionIsTheNormalisedRectangle()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        CaptureScreen* capture = overlay();
        drag(capture, from, to);
        QCOMPARE(capture->state(), int(CaptureScreen::Drawn));
        QCOMPARE(capture->selection(), expected);
        QCOMPARE(capture->capture().size(), expected.size());
        QVERIFY(capture->controlBar()->isVisible());
        // For the 200 x 150 selection, bottomRight() is (299, 249), which puts the bar at (211,
        // 256).
        QCOMPARE(capture->controlBar()->pos(), QPoint(expected.bottomRight().x() - 88, expected.bottomRight().y() + 7));
    }

    void clickSelectsTheMainScreen()
    {
        CaptureScreen* capture = overlay();
        // Press and release at one point, with no move between, take the whole screen as the
        // global config describes it.
        press(capture, QPoint(50, 60));
        release(capture, QPoint(50, 60));
        const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        QCOMPARE(capture->state(), int(CaptureScreen::MainScreen));
        QCOMPARE(capture->selection(), QRect(screen.x, screen.y, screen.width, screen.height));
        QVERIFY(capture->controlBar()->isVisible());
    }

    void movedSelectionStopsAtTheScreenEdge()
    {
        CaptureScreen* capture = overlay();
        drag(capture, QPoint(100, 100), QPoint(300, 250));
        // The press lies inside the selection, so this drag moves it instead of drawing a new one.
        drag(capture, QPoint(150, 150), QPoint(150 + 5000, 150));
        QCOMPARE(capture->state(), int(CaptureScreen::Moved));
        QCOMPARE(capture->selection().right(), screenSize().width());
        // The edge stops the selection without shrinking it.
        QCOMPARE(capture->selection().size(), QSize(200, 150));
        // Moved again from where it now is.
        const QRect moved = capture->selection();
        drag(capture, moved.center(), moved.center() - QPoint(50, 40));
        QCOMPARE(capture->selection().topLeft(), moved.topLeft() - QPoint(50, 40));
    }

    void cornerDraggedPastTheOppositeFlips()
    {
        CaptureScreen* capture = overlay();
        drag(capture, QPoint(100, 100), QPoint(300, 250));
        // The press is on the top left corner, so the bottom right one, (299, 249), stays fixed.
        // Dragged past it to (400, 300), the selection runs from there: 400 - 299 = 101 wide, 300
        // - 249 = 51 high.
        drag(capture, QPoint(100, 100), QPoint(400, 300));
        QCOMPARE(capture->state(), int(CaptureScreen::Resized));
        QCOMPARE(capture->selection(), QRect(299, 249, 101, 51));
    }

    void escapeAndReturnCloseWithoutAFile()
    {
        CaptureScreen* capture = overlay();
        QSignalSpy done(capture, &CaptureScreen::signalCompleteCature);
        drag(capture, QPoint(10, 10), QPoint(60, 50));
        QTest::keyClick(capture, Qt::Key_Escape);
        QVERIFY(!capture->isVisible());

        // This deletes the first overlay; its spy keeps what it recorded and is checked at the
        // end.
        capture = overlay();
        QSignalSpy done2(capture, &CaptureScreen::signalCompleteCature);
        drag(capture, QPoint(10, 10), QPoint(60, 50));
        // Emptied first, so that the image found below can only come from the Return key.
        QApplication::clipboard()->clear();
        QTest::keyClick(capture, Qt::Key_Return);
        QVERIFY(!capture->isVisible());
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(50, 40));
        QVERIFY(done.isEmpty());
        QVERIFY(done2.isEmpty());
        QVERIFY(!QDir(QStringLiteral("res/screen")).exists() || QDir(QStringLiteral("res/screen")).isEmpty());
    }

    void finishSavesThePictureAndHandsItBack()
    {
        CaptureScreen* capture = overlay();
        QSignalSpy done(capture, &CaptureScreen::signalCompleteCature);
        drag(capture, QPoint(20, 30), QPoint(120, 90));
        // click() runs the slots before it returns, so the signal can be counted at once, without
        // waiting.
        capture->controlBar()->findChild<QPushButton*>(QStringLiteral("finishBtn"))->click();
        QCOMPARE(done.count(), 1);
        const QPixmap picture = done.at(0).at(0).value<QPixmap>();
        const QString md5 = done.at(0).at(1).toString();
        const QByteArray bytes = done.at(0).at(2).toByteArray();
        QCOMPARE(picture.size(), QSize(100, 60));
        QVERIFY(!bytes.isEmpty());
        // The digest is the lower-case hex MD5 of the PNG bytes handed over, not of the pixmap.
        QCOMPARE(md5, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        const QImage saved = QImage::fromData(bytes, "PNG");
        // Picture coordinates: (5, 5) is the overlay's (25, 35), inside the selection.
        QCOMPARE(saved.size(), QSize(100, 60));
        // The frozen desktop, not dimmed inside the selection.
        QCOMPARE(saved.pixelColor(5, 5), QColor(QStringLiteral("#3355FF")));
        // Exactly one file, which holds only if nothing was saved there before.
        QCOMPARE(QDir(QStringLiteral("res/screen")).entryList(QDir::Files).size(), 1);
        QVERIFY(!capture->isVisible());
    }

    void cancelButtonAndRightClickClose()
    {
        CaptureScreen* capture = overlay();
        // The press alone closes it, with nothing selected and no release.
        press(capture, QPoint(10, 10), Qt::RightButton);
        QVERIFY(!capture->isVisible());
        capture = overlay();
        drag(capture, QPoint(10, 10), QPoint(60, 50));
        capture->controlBar()->findChild<QToolButton*>(QStringLiteral("cancelBtn"))->click();
        QVERIFY(!capture->isVisible());
    }

    void thumbnailTogglesBetweenAddAndPicture()
    {
        reportImageItem item;
        auto* picture = item.findChild<QWidget*>(QStringLiteral("widget_img"));
        QSignalSpy upload(&item, &reportImageItem::sigUploadClicked);
        QSignalSpy removed(&item, &reportImageItem::sigDeleteImage);
        // The item is never shown, so isVisible() would be false throughout; isHidden() tells the
        // picture's own state.
        QVERIFY(picture->isHidden());
        // A null pixmap leaves the item in its add state.
        item.setImage(QPixmap());
        QVERIFY(!item.hasImage());
        QVERIFY(picture->isHidden());
        item.findChild<QPushButton*>(QStringLiteral("pushButton_add"))->click();
        QCOMPARE(upload.count(), 1);

        QPixmap pixmap(30, 30);
        pixmap.fill(Qt::red);
        item.setImage(pixmap);
        QVERIFY(!picture->isHidden());
        item.findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->click();
        QVERIFY(picture->isHidden());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).value<reportImageItem*>(), &item);
        // Deleting hides the picture and emits the signal, but the item still reports an image.
        QVERIFY(item.hasImage());
    }
};

PELTRA_TEST_MAIN(TestCapture)
#include "tst_capture.moc"
