/*
 * Shows the toasts, the dialog mask and the wait overlay for real and checks where they lie, how
 * wide they are and when they go away. Time is part of what is tested: the closing time is
 * shortened once at the start, waits poll until a widget has gone, and lower limits leave a little
 * room for early timers. The process-wide toast is one object kept across the tests, so a test
 * that leaves it up would disturb the next. The wait overlay blocks in its own event loop, and its
 * test therefore acts from timers.
 */
#include "support/TestMain.h"

#include "widgets/LabelToast.h"
#include "widgets/LabelToastAuto.h"
#include "widgets/MaskWidget.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RToast.h"
#include "widgets/ToastTiming.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rToastWidget.h"
#include "widgets/rWaitWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

class TestToasts : public QObject
{
    Q_OBJECT

private slots:
    // Set before a toast is shown. The tests that give no time of their own would otherwise wait
    // for the normal closing time; QTRY_VERIFY polls for 5 seconds by default.
    void initTestCase() { peltra::setToastCloseMs(200); }

    void toastIgnoresBlankTextAndExtendsWhileShown()
    {
        QWidget owner;
        owner.resize(300, 200);
        RToast toast(&owner);
        // A toast made with an owner covers the owner's whole area from the start.
        QCOMPARE(toast.geometry(), QRect(0, 0, 300, 200));
        auto* label = toast.findChild<QLabel*>(QStringLiteral("label_toast"));
        QVERIFY(label);

        toast.showToast(QStringLiteral("   "), 200);
        QVERIFY(!toast.isVisible());
        // Blank text is refused before the label is touched, so it keeps the text it was built
        // with.
        QCOMPARE(label->text(), QStringLiteral("提示文本"));

        // A child widget counts as visible only while its window is, so the owner has to be up
        // before the toast is checked.
        owner.show();
        toast.showToast(QStringLiteral("第一条"), 300);
        QVERIFY(toast.isVisible());
        QElapsedTimer clock;
        clock.start();
        // Time has to pass here: the second call must come while the first
        // one's 300 ms run, so that closing on the first one's time is told
        // from closing on the second's.
        QTest::qWait(100);
        QVERIFY(toast.isVisible());
        // A second call 100 ms later restarts the 300 ms: up 400 ms in all.
        const qint64 secondAt = clock.elapsed();
        toast.showToast(QStringLiteral("第二条"), 300);
        QCOMPARE(label->text(), QStringLiteral("第二条"));
        QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 2000);
        // Counted from the second call: made at about 100 ms, it must keep the toast up to at
        // least 380, while closing on the first call's time would come near 300. The 20 ms taken
        // off 300 allow for a timer that fires early.
        QVERIFY2(clock.elapsed() >= secondAt + 280, qPrintable(QString::number(clock.elapsed())));
    }

    void processWideToastIsOneWindow()
    {
        RToast* toast = RToast::getInstance();
        QCOMPARE(RToast::getInstance(), toast);
        QVERIFY(toast->isWindow());
        // Its own 50 ms are passed in, so the shortened closing time does not matter here.
        toast->showToast(QStringLiteral("全局提示"), 50);
        QVERIFY(toast->isVisible());
        QTRY_VERIFY(!toast->isVisible());
    }

    // The process-wide toast is a window of the client's over the window the
    // host is in: a tool window of that window, centred on it, that takes
    // neither the keys nor the top of other programs' windows.
    void processWideToastLiesOverTheHostsWindow_data()
    {
        QTest::addColumn<QRect>("place");
        // (The test screen is 800x600, narrower than the toast: it keeps
        // inside the screen, across the window.)
        QTest::newRow("live window") << QRect(0, 0, 800, 600);
        QTest::newRow("user card") << QRect(420, 100, 360, 420);
    }
    void processWideToastLiesOverTheHostsWindow()
    {
        QFETCH(QRect, place);
        QWidget host;
        host.setWindowTitle(QStringLiteral("直播"));
        host.setGeometry(place);
        host.show();
        // The toast picks the window the host is working in, so this one has to be active before
        // the toast is shown.
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));

        RToast* toast = RToast::getInstance();
        toast->showToast(QStringLiteral("今天点赞过啦"), 5000);
        // The toast outlives this test and was given 5 seconds. The guard takes it down even when
        // a failed check returns early, so that the next row starts with it hidden.
        const auto hide = qScopeGuard([toast] { toast->hide(); });
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->windowType(), Qt::Tool);
        QVERIFY(!toast->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(toast->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(toast->testAttribute(Qt::WA_ShowWithoutActivating));
        // The transient parent is what keeps a tool window above the host's window without staying
        // on top of other programs.
        QCOMPARE(toast->windowHandle()->transientParent(), host.windowHandle());
        QCOMPARE(toast->frameGeometry().center().y(), host.frameGeometry().center().y());
        QVERIFY(toast->frameGeometry().intersects(host.frameGeometry()));
    }

    // Over a window wide enough to hold it, the process-wide toast is drawn
    // inside that window: in its effects overlay (clicks go through to what
    // lies beneath), centred, moving with it. Once that window goes, the next
    // toast is a window of its own again.
    void processWideToastIsDrawnInsideAWideWindow()
    {
        // Held by a pointer because the window has to be destroyed in the middle of the test. The
        // button fills it, so a click that the toast lets through has a receiver.
        auto host = std::make_unique<QWidget>();
        host->setGeometry(0, 0, 1000, 500);
        auto* beneath = new QPushButton(host.get());
        beneath->setGeometry(host->rect());
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));

        RToast* toast = RToast::getInstance();
        toast->showToast(QStringLiteral("今天点赞过啦"), 5000);
        QVERIFY(toast->isVisible());
        QVERIFY(!toast->isWindow());
        QCOMPARE(toast->parentWidget(), peltra::overlayLayer(host.get(), peltra::OverlayKind::Effects));
        QCOMPARE(toast->geometry().center(), host->rect().center());
        QSignalSpy clicks(beneath, &QPushButton::clicked);
        // Sent to the native window, so that Qt looks for the widget under the mouse itself; a
        // click sent straight to the button would prove nothing about the toast above it.
        QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, host->rect().center());
        QCOMPARE(clicks.count(), 1);
        const QPoint before = toast->mapToGlobal(QPoint(0, 0));
        host->move(host->pos() + QPoint(20, 10));
        // A window system may carry out a move later, hence the polling. The toast has to shift by
        // the same 20 and 10 as its window.
        QTRY_COMPARE(toast->mapToGlobal(QPoint(0, 0)), before + QPoint(20, 10));

        host->hide();
        // Hiding the window already gives the toast back as a hidden window of its own. That has
        // to come before the window is destroyed, since a Qt parent deletes its children and the
        // shared toast would go with it.
        QVERIFY(toast->isWindow());
        QVERIFY(!toast->isVisible());
        host.reset();
        QCOMPARE(RToast::getInstance(), toast);
        toast->showToast(QStringLiteral("全局提示"), 50);
        QVERIFY(toast->isWindow());
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->windowType(), Qt::Tool);
        QTRY_VERIFY(!toast->isVisible());
    }

    void labelToastClosesAndClearsItsText()
    {
        LabelToast toast;
        toast.showText(QStringLiteral("已复制"));
        QVERIFY(toast.isVisible());
        QCOMPARE(toast.text(), QStringLiteral("已复制"));
        QTRY_VERIFY(!toast.isVisible());
        // Closing also empties the text, so nothing of the old message is left for the next
        // showing.
        QVERIFY(toast.text().isEmpty());
    }

    void autoToastWidthFollowsItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("margin");
        QTest::newRow("no margin") << QStringLiteral("关注成功") << 0;
        QTest::newRow("margin 10") << QStringLiteral("已经成功发送了礼物") << 10;
        QTest::newRow("empty") << QString() << 4;
    }

    void autoToastWidthFollowsItsText()
    {
        QFETCH(QString, text);
        QFETCH(int, margin);
        LabelToastAuto toast;
        toast.setMargin(margin);
        toast.showText(text);
        auto* label = toast.findChild<QLabel*>(QStringLiteral("label_toastAuto"));
        QCOMPARE(label->text(), text);
        // Text width plus the margin on both sides plus 6. The empty row with margin 4 gives 0 + 8
        // + 6 = 14, so even a toast with no text has a width.
        const int expected = QFontMetrics(label->font()).horizontalAdvance(text) + 2 * margin + 6;
        QCOMPARE(toast.width(), expected);
        QVERIFY(toast.testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY(!toast.isVisible());
        QVERIFY(label->text().isEmpty());
    }

    void bubbleFitsItsWidestLine()
    {
        rToastWidget toast;
        auto* label = toast.findChild<QLabel*>(QStringLiteral("label"));
        const QString text = QStringLiteral("短\n这一行要长得多");
        toast.showToast(text);
        const QMargins m = label->contentsMargins();
        // The second line is the longer one; measuring the whole string or its first line would
        // give another width.
        const int widest = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("这一行要长得多"));
        QCOMPARE(label->minimumWidth(), widest + m.left() + m.right());

        rToastWidget empty;
        empty.showToast(QString());
        // Empty text still gives a label 24 px wide.
        QCOMPARE(empty.findChild<QLabel*>(QStringLiteral("label"))->minimumWidth(), 24);
        QTRY_VERIFY(!toast.isVisible());
    }

    void maskCoversItsParentWhileTheDialogRuns()
    {
        QWidget window;
        window.resize(400, 300);
        window.show();
        MaskWidget mask;
        QDialog early;
        mask.showForDialog(&early);
        // With no parent set there is nothing to cover, so the mask stays hidden although a dialog
        // was passed.
        QVERIFY(!mask.isVisible());

        mask.setMaskParent(&window);
        QCOMPARE(mask.parentWidget(), &window);
        QCOMPARE(mask.geometry(), QRect(0, 0, 400, 300));
        window.resize(500, 350);
        mask.setMaskParent(&window); // the same parent: nothing changes
        // The mask keeps 400 x 300 although the window is now 500 x 350: its size is taken when
        // the parent changes, not when the same one is set again.
        QCOMPARE(mask.geometry(), QRect(0, 0, 400, 300));

        QDialog dialog;
        // Called before the dialog opens; the mask shows at once and is taken down by the dialog's
        // end, with no call from here.
        mask.showForDialog(&dialog);
        QVERIFY(mask.isVisible());
        dialog.open();
        dialog.accept();
        QVERIFY(!mask.isVisible());
    }

    void waitOverlayReportsANetworkErrorAfterItsTimeout()
    {
        // Set for the class before the overlay is made, to keep the wait at 300 ms.
        rWaitWidget::setTimeoutMs(300);
        QWidget owner;
        owner.resize(352, 490);
        owner.show();
        rWaitWidget wait(&owner);
        QVERIFY(wait.findChild<QLabel*>(QStringLiteral("image"))->movie());

        bool closedBeforeTimeout = false;
        QString boxText;
        // A press while waiting does nothing; after the timeout the box shows,
        // and when it is answered the overlay closes.
        QTimer::singleShot(100, this, [&] {
            QTest::mouseClick(&wait, Qt::LeftButton);
            closedBeforeTimeout = !wait.isVisible();
        });
        // exec() below does not return while the overlay waits, so the box can be answered only
        // from a timer that runs inside the nested event loops.
        auto* answer = new QTimer(this);
        answer->setInterval(20);
        connect(answer, &QTimer::timeout, this, [&, answer] {
            // The active modal widget may be none or the overlay itself; the cast gives null for
            // both and the timer tries again after 20 ms.
            if (auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget())) {
                // Stopped before the click, so that no later tick handles a box that is already
                // answered.
                answer->stop();
                boxText = box->text();
                box->standardButton(QDialogButtonBox::Ok)->click();
            }
        });
        answer->start();
        QElapsedTimer clock;
        clock.start();
        wait.exec();
        // 300 ms with 20 allowed for an early timer; a shorter run would mean that the press at
        // 100 ms or something else ended the wait.
        QVERIFY(clock.elapsed() >= 280);
        QVERIFY(!closedBeforeTimeout);
        QCOMPARE(boxText, QStringLiteral("网络异常，建议稍后重试"));
        QVERIFY(!wait.isVisible());
    }
};

PELTRA_TEST_MAIN(TestToasts)
#include "tst_toasts.moc"
