/*
 * Drives real windows that carry a FramelessShell and checks what can be seen from outside: flags,
 * fonts, drags, Escape, closing, centring and the mask over an owner. A typical test attaches a
 * shell, often through buildForm, shows the window, sends it mouse or key events and reads back
 * its state. Drags are judged by the number of moves the window asks for, and closing by a count
 * of close events, so closing and mere hiding can be told apart. Slots with a _data twin run once
 * per row and build their own windows each time.
 */
#include "support/TestMain.h"

#include "MouseDrive.h"
#include "support/Placement.h"

#include "widgets/FramelessShell.h"
#include "widgets/MaskWidget.h"
#include "widgets/WindowPolicy.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace peltra::test;

// Lets the enum be held as a Qt metatype, which the rule column needs for addColumn and QFETCH. It
// stands outside the unnamed namespace because the macro specialises a global template.
Q_DECLARE_METATYPE(FramelessShell::Escape)

namespace {

// Counts the close events that reach the window.
template <class Base> class Counting : public Base
{
public:
    using Base::Base;
    // Public so that tests read it directly. Nothing resets it, so an exact count needs a freshly
    // made window.
    int closeEvents = 0;

protected:
    // Counts first, then lets Base handle the event, so the window closes just as it would without
    // the counter. A plain hide() sends no close event and leaves the count alone.
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        Base::closeEvent(event);
    }
};

using CountingDialog = Counting<QDialog>;
using CountingWidget = Counting<QWidget>;

// A 300 x 210 form as dialogs build it: frame, strip, name, close button and a
// body with a line edit.
struct Form
{
    // buildForm fills all five pointers. The struct deletes nothing, so use them only while the
    // window they were built in lives.
    FramelessShell* shell = nullptr;
    QLabel* strip = nullptr;
    QLabel* title = nullptr;
    QPushButton* close = nullptr;
    QLineEdit* edit = nullptr;
};

// Works on a QDialog as well as on a plain QWidget. The object names given here are what the tests
// later search for, so renaming one breaks findChild lookups and data rows elsewhere.
Form buildForm(QWidget* window)
{
    Form form;
    window->resize(300, 210);
    // Keeps only the window type bits of the flags: a QDialog stays Qt::Dialog, and the frameless
    // hint has to come from the shell.
    form.shell = new FramelessShell(window, window->windowFlags() & Qt::WindowType_Mask);
    form.shell->addFrame({ QStringLiteral("frame"), {}, QStringLiteral("#frame{background:white;}") });
    form.strip = form.shell->addStrip({ QStringLiteral("label"), QRect(0, 0, 300, 36) });
    // The name covers x 20 to 75 and y 10 to 23, wholly over the 300 x 36 strip, so a press on it
    // tests whether the strip is still dragged through a label lying on it.
    form.title
        = form.shell->addTitle({ QStringLiteral("label_name"), QRect(20, 10, 56, 14), {}, QStringLiteral("操作提示") });
    form.close = form.shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24) });
    form.edit = new QLineEdit(form.shell->frame());
    form.edit->setGeometry(20, 80, 200, 24);
    return form;
}

} // namespace

// QTest runs the private slots in the order declared and takes the rows of a slot from the one
// with the same name plus _data.
class TestFramelessShell : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNamesPlacesAndFlagsItIsGiven()
    {
        QDialog dialog;
        const Form form = buildForm(&dialog);
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        // The cast gives both sides of QCOMPARE one type. Searching for a QFrame also shows that
        // the default panel is a real QFrame and not just a QWidget.
        QCOMPARE(static_cast<QWidget*>(dialog.findChild<QFrame*>(QStringLiteral("frame"))), form.shell->frame());
        QCOMPARE(form.strip->parentWidget(), form.shell->frame());
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->geometry(), QRect(270, 6, 24, 24));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("操作提示"));
        QCOMPARE(form.shell->frame()->styleSheet(), QStringLiteral("#frame{background:white;}"));

        // A parentless QWidget would be a Qt::Window by itself, so finding Qt::Tool shows that the
        // type handed to the constructor is the one applied.
        QWidget plain;
        FramelessShell translucent(&plain, Qt::Tool, FramelessShell::Translucent);
        QCOMPARE(plain.windowType(), Qt::Tool);
        // Opaque and cut to what it draws: a desktop without compositing would
        // show a translucent window black where it is clear.
        QVERIFY(peltra::paintsOpaque(&plain));
        QVERIFY(plain.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // The font the window sets reaches the form inside the frame, also when
    // the window's or the frame's style sheet styles the frame.
    void theFormInsideAPlainFrameTakesTheWindowFont_data()
    {
        QTest::addColumn<QString>("windowStyle");
        QTest::addColumn<QString>("frameStyle");
        // The row without style sheets is the base case. The sheets of the other two set only
        // colours and no font, so if just those fail, the style sheet has cut off font
        // inheritance.
        QTest::newRow("no style sheet") << QString() << QString();
        QTest::newRow("window style sheet") << QStringLiteral("QLabel{color:white;}") << QString();
        QTest::newRow("frame style sheet") << QString() << QStringLiteral("#widget_container{background:#0D0C1A;}");
    }
    void theFormInsideAPlainFrameTakesTheWindowFont()
    {
        QFETCH(QString, windowStyle);
        QFETCH(QString, frameStyle);
        QWidget window;
        FramelessShell shell(&window, Qt::Window);
        QFont font = window.font();
        // Only weight and size are set on the copy. Qt passes on just the attributes set
        // explicitly, and these two are the ones read back at the end.
        font.setBold(true);
        font.setPointSize(17);
        // Font and style sheet are set before the frame and the label exist, so both must pick
        // them up when they are added.
        window.setFont(font);
        window.setStyleSheet(windowStyle);
        QWidget* frame = shell.addFrame(
            { QStringLiteral("widget_container"), {}, frameStyle }, {}, QString(), FramelessShell::Panel::Widget);
        const FramelessShell::Column column
            = shell.addColumn({ QStringLiteral("title") }, 48, { QStringLiteral("widget") });
        QCOMPARE(column.body->parentWidget(), frame);
        // The label sits three levels down, window, frame, body, label, so the font has to pass
        // through each of them.
        auto* text = FramelessShell::label(
            { QStringLiteral("label_fps"), QRect(36, 133, 70, 20), {}, QStringLiteral("帧率：") }, column.body);
        // Showing polishes the widgets, which is when Qt applies style sheets. Read before that,
        // the font could still miss their effect.
        window.show();
        QVERIFY(text->font().bold());
        QCOMPARE(text->font().pointSize(), 17);
    }

    void aDragThatStartsOnTheStripMovesTheWindow_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("moves");
        QTest::newRow("strip") << "label" << true;
        QTest::newRow("name lying on the strip") << "label_name" << true;
        // Row for a widget that lies over the strip but needs the press for itself.
        QTest::newRow("close button") << "pushButton_close" << false;
        QTest::newRow("body") << "frame" << false;
    }

    void aDragThatStartsOnTheStripMovesTheWindow()
    {
        QFETCH(QString, pressed);
        QFETCH(bool, moves);
        QWidget window;
        buildForm(&window);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The name in the row is the object name set by buildForm. At (2, 2) on the close button
        // the press is at (272, 8) of the form, still within the strip's area, so the button
        // itself must keep the drag from starting.
        auto* target = window.findChild<QWidget*>(pressed);
        QVERIFY(target);
        // A point of the target that lies outside the strip's children, below
        // the strip for the body.
        const QPoint at = pressed == QLatin1String("frame") ? QPoint(150, 150) : QPoint(2, 2);
        // (The window manager moves it: asked once, or not at all.)
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(target, at, QPoint(30, 20)); }), moves ? 1 : 0);
    }

    void aColumnIsDraggedByItsStrip()
    {
        QWidget window;
        window.resize(370, 357);
        FramelessShell shell(&window, Qt::Window);
        const FramelessShell::Column column
            = shell.addColumn({ QStringLiteral("widget_liveOptionTitle") }, 48, { QStringLiteral("widget") });
        window.move(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The strip takes the 48 pixels asked for and the full width; the body gets the rest of
        // the height, 357 - 48 = 309.
        QCOMPARE(column.strip->geometry(), QRect(0, 0, 370, 48));
        QCOMPARE(column.body->geometry(), QRect(0, 48, 370, 309));

        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(column.body, QPoint(10, 10), QPoint(30, 30)); }), 0);
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(column.strip, QPoint(10, 10), QPoint(30, 20)); }), 1);

        // A hidden strip no longer takes the window.
        column.strip->hide();
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 10), QPoint(30, 30)); }), 0);
    }

    // The left-button-only rule reaches the drag whether it is set before or
    // after the strip is named, and stays for a strip named later.
    void theDragCanAskForTheLeftButtonAlone_data()
    {
        QTest::addColumn<bool>("beforeStrip");
        QTest::addColumn<bool>("leftOnly");
        QTest::newRow("any left, set before") << true << false;
        QTest::newRow("left alone, set before") << true << true;
        QTest::newRow("left alone, set after") << false << true;
    }

    void theDragCanAskForTheLeftButtonAlone()
    {
        QFETCH(bool, beforeStrip);
        QFETCH(bool, leftOnly);
        QWidget window;
        window.resize(300, 200);
        FramelessShell shell(&window, Qt::Window);
        // Set first, the rule has to be remembered until a strip exists; set afterwards, it has to
        // change a drag already in place.
        if (beforeStrip) {
            shell.setDragLeftButtonOnly(leftOnly);
        }
        // Here the strip is a rectangle of the window and not a widget, so the presses below go to
        // the window itself.
        shell.dragBy(QRect(0, 0, 300, 40));
        if (!beforeStrip) {
            shell.setDragLeftButtonOnly(leftOnly);
        }
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Left and right are held together at a point inside the 40-pixel strip. The left button
        // is among them, so the window moves unless left alone is required.
        QCOMPARE(
            movesAsked(&window,
                [&] { pressMoveRelease(&window, QPoint(10, 10), QPoint(20, 20), Qt::LeftButton | Qt::RightButton); }),
            leftOnly ? 0 : 1);

        // A strip named afterwards keeps the rule.
        shell.dragBy(QRect(0, 0, 300, 60));
        // y = 50 lies outside the first strip (0 to 39) but inside the new one (0 to 59). One move
        // in the row without the rule shows that the new rectangle counts; no move in the others
        // shows that the rule was kept.
        QCOMPARE(
            movesAsked(&window,
                [&] { pressMoveRelease(&window, QPoint(10, 50), QPoint(10, 10), Qt::LeftButton | Qt::MiddleButton); }),
            leftOnly ? 0 : 1);
    }

    void escapeFollowsTheRule_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<FramelessShell::Escape>("rule");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("closeEvents");
        QTest::newRow("dialog, toolkit rule: hidden without a close event")
            << true << FramelessShell::Escape::Default << false << 0;
        QTest::newRow("dialog, closes") << true << FramelessShell::Escape::Closes << false << 1;
        QTest::newRow("dialog, ignored") << true << FramelessShell::Escape::Ignored << true << 0;
        // A plain QWidget does nothing with Escape by itself, so the toolkit rule leaves it open,
        // where a QDialog would be rejected.
        QTest::newRow("window, toolkit rule") << false << FramelessShell::Escape::Default << true << 0;
        QTest::newRow("window, closes") << false << FramelessShell::Escape::Closes << false << 1;
        QTest::newRow("window, ignored") << false << FramelessShell::Escape::Ignored << true << 0;
    }

    void escapeFollowsTheRule()
    {
        QFETCH(bool, dialog);
        QFETCH(FramelessShell::Escape, rule);
        QFETCH(bool, staysOpen);
        QFETCH(int, closeEvents);
        // Both windows are made and only one is used. That way each counter can be read through
        // its own type, while the rest works on a QWidget pointer.
        CountingDialog asDialog;
        CountingWidget asWindow;
        QWidget* window = dialog ? static_cast<QWidget*>(&asDialog) : &asWindow;
        const Form form = buildForm(window);
        form.shell->setEscape(rule);
        QSignalSpy rejected(&asDialog, &QDialog::rejected);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        // QLineEdit does not accept Escape, so the key travels up through its parents, as it does
        // when a user is typing in the form.
        form.edit->setFocus();

        // The key reaches the window from the focused line edit.
        QTest::keyClick(form.edit, Qt::Key_Escape);
        QCOMPARE(window->isVisible(), staysOpen);
        QCOMPARE(dialog ? asDialog.closeEvents : asWindow.closeEvents, closeEvents);
        if (dialog) {
            // One rejection is expected both for the toolkit rule and for Closes, because QDialog
            // answers a close event while visible with reject().
            QCOMPARE(rejected.count(), staysOpen ? 0 : 1);
        }
        // Other keys pass as before.
        if (staysOpen) {
            QTest::keyClicks(form.edit, QStringLiteral("ab"));
            QCOMPARE(form.edit->text(), QStringLiteral("ab"));
        }
    }

    void theCloseButtonClosesTheWindowUnlessTheCallerTakesIt()
    {
        CountingDialog dialog;
        const Form form = buildForm(&dialog);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QTest::mouseClick(form.close, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.closeEvents, 1);
        QCOMPARE(finished.count(), 1);
        // First argument of the first emission: closing by the button counts as a rejection for
        // code waiting on the dialog's result.
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));

        CountingWidget window;
        FramelessShell shell(&window, Qt::Window);
        // The final false leaves the click to the caller. With nullptr as parent and no frame
        // added, the button lands directly in the window.
        QPushButton* kept
            = shell.addCloseButton({ QStringLiteral("pushButton_close"), QRect(0, 0, 20, 20) }, nullptr, false);
        QCOMPARE(kept->parentWidget(), &window);
        QCOMPARE(kept->cursor().shape(), Qt::PointingHandCursor);
        window.show();
        QTest::mouseClick(kept, Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(window.closeEvents, 0);
    }

    void centresOnTheWindowItBelongsTo()
    {
        // Fixes the PC screen rectangle, so the case without parent or owner has a known answer on
        // any machine.
        const PcRectGuard pc(QRect(40, 30, 1000, 600));

        QWidget owner;
        owner.setGeometry(200, 100, 600, 400);
        auto* inner = new QWidget(&owner);
        inner->setGeometry(10, 10, 100, 100);

        // A dialog with a parent: its parent's top-level window, also when the
        // parent is a child widget.
        QDialog child(inner);
        child.resize(300, 200);
        FramelessShell::centre(&child);
        // Owner position plus half the spare room: (600 - 300) / 2 = 150 and (400 - 200) / 2 =
        // 100.
        QCOMPARE(child.pos(), QPoint(200 + 150, 100 + 100));

        // A window without a parent that names its owner.
        QWidget named;
        named.resize(100, 50);
        FramelessShell::centre(&named, inner);
        QCOMPARE(named.pos(), QPoint(200 + 250, 100 + 175));

        // Neither: the PC screen rectangle of the configuration.
        QWidget alone;
        alone.resize(200, 100);
        FramelessShell::centre(&alone);
        QCOMPARE(alone.pos(), QPoint(40 + 400, 30 + 250));

        // A child widget in its parent.
        auto* piece = new QWidget(&owner);
        piece->resize(100, 40);
        FramelessShell::centre(piece);
        // Relative to the parent, so the owner's own position does not enter: (600 - 100) / 2 =
        // 250 and (400 - 40) / 2 = 180.
        QCOMPARE(piece->pos(), QPoint(250, 180));
    }

    void keepsCentredWindowsInsideTheScreen_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // QRect::right() and bottom() name the last pixel inside, so the edge itself is one
        // further; hence the + 1 in the rows.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // An owner at the right edge (the home window, docked there): the
        // window ends at the edge instead of 50 pixels past it.
        QTest::newRow("right edge") << QRect(screen.right() + 1 - 360, 20, 360, 640) << QSize(460, 500)
                                    << QPoint(screen.right() + 1 - 460, 20 + 70);
        QTest::newRow("bottom edge") << QRect(100, screen.bottom() + 1 - 100, 400, 100) << QSize(200, 300)
                                     << QPoint(200, screen.bottom() + 1 - 300);
        // Plain centring would give x = -300 + 50 = -250 and y = -200 + 50 = -150, so both
        // coordinates are brought back to the screen's corner.
        QTest::newRow("left and top, dragged off")
            << QRect(-300, -200, 400, 300) << QSize(300, 200) << QPoint(screen.left(), screen.top());
        // Larger than the screen: its top left corner stays on it.
        QTest::newRow("larger than the screen")
            << QRect(0, 0, 100, 100) << QSize(screen.width() + 200, 50) << QPoint(screen.left(), 25);
        QTest::newRow("well inside") << QRect(100, 100, 400, 300) << QSize(200, 100) << QPoint(200, 200);
    }

    void keepsCentredWindowsInsideTheScreen()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QWidget ownerWindow;
        // The owner is never shown, so its geometry stays as set, even where it lies partly off
        // the screen.
        ownerWindow.setGeometry(owner);
        QWidget window;
        window.resize(size);
        FramelessShell::centre(&window, &ownerWindow);
        QCOMPARE(window.pos(), expected);
    }

    void centresEachTimeItIsShown()
    {
        const PcRectGuard pc(QRect(0, 0, 800, 600));
        QWidget owner;
        owner.setGeometry(100, 100, 400, 300);

        QWidget popup;
        popup.resize(200, 100);
        FramelessShell shell(&popup, Qt::Tool);
        shell.setCentreOnShow(true, &owner);
        popup.show();
        QCOMPARE(popup.pos(), QPoint(200, 200));
        // Dragged away, hidden, opened again: centred again, on where the owner is now.
        popup.move(0, 0);
        popup.hide();
        owner.move(300, 100);
        popup.show();
        QCOMPARE(popup.pos(), QPoint(400, 200));

        // Without an owner: the PC screen rectangle.
        popup.hide();
        // Calling it again without an owner drops the earlier one: (800 - 200) / 2 = 300 and (600
        // - 100) / 2 = 250 within the PC rectangle.
        shell.setCentreOnShow(true);
        popup.show();
        QCOMPARE(popup.pos(), QPoint(300, 250));
        // Turned off: where it was put.
        popup.hide();
        shell.setCentreOnShow(false);
        popup.move(5, 6);
        popup.show();
        QCOMPARE(popup.pos(), QPoint(5, 6));
    }

    void theMaskCoversTheOwnerWhileTheWindowIsShown_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("close button") << "close";
        QTest::newRow("Escape, toolkit rule (hidden without a close event)") << "escape";
        QTest::newRow("hide") << "hide";
        QTest::newRow("destroyed") << "delete";
    }

    void theMaskCoversTheOwnerWhileTheWindowIsShown()
    {
        QFETCH(QString, closedBy);
        QWidget owner;
        owner.resize(500, 400);
        owner.show();
        // On the heap, so that the last row can delete the dialog while its owner lives on.
        auto* dialog = new QDialog(&owner);
        const Form form = buildForm(dialog);
        form.shell->setOwnerMask();
        // The mask is a child of the owner, which outlives the dialog here. The QPointer turning
        // null therefore shows that the mask goes with the dialog and is not left behind.
        const QPointer<MaskWidget> mask = form.shell->ownerMask();
        QVERIFY(mask);
        QCOMPARE(mask->parentWidget(), &owner);
        QVERIFY(!mask->isVisible());

        dialog->show();
        QVERIFY(mask->isVisible());
        QCOMPARE(mask->geometry(), owner.rect());
        // The owner grows: the mask with it.
        owner.resize(640, 480);
        QCOMPARE(mask->geometry(), QRect(0, 0, 640, 480));

        if (closedBy == QLatin1String("close")) {
            form.close->click();
        } else if (closedBy == QLatin1String("escape")) {
            dialog->activateWindow();
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (closedBy == QLatin1String("hide")) {
            dialog->hide();
        } else {
            delete dialog;
            QVERIFY(!mask);
            // Leaves at once: the dialog is gone, and the pointers in form with it.
            return;
        }
        QVERIFY(!dialog->isVisible());
        QVERIFY(!mask->isVisible());
        // Shown again: the mask again.
        dialog->show();
        QVERIFY(mask->isVisible());
        delete dialog;
        QVERIFY(!mask);
    }

    void aWindowWithoutOwnerHasNoMask()
    {
        QDialog dialog;
        FramelessShell shell(&dialog);
        // With no parent there is nothing to cover. The call makes no mask, and the dialog still
        // opens normally.
        shell.setOwnerMask();
        QVERIFY(!shell.ownerMask());
        dialog.show();
        QVERIFY(dialog.isVisible());
    }
};

PELTRA_TEST_MAIN(TestFramelessShell)
#include "tst_framelessshell.moc"
