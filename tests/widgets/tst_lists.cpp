/*
 * Drives the list and layout widgets through public calls, signals and hand-made Qt events. The
 * layout tests give fixed-size boxes to FlowLayout and compare heights and rectangles. The
 * RWidgetListView tests add entries one by one and watch trimming, scrolling and the signal about
 * unseen entries. The last two tests cover controls that turn mouse and focus events into signals,
 * and a line edit's completer. Each test builds its own widgets, so no state passes between them.
 */
#include "support/EventRounds.h"
#include "support/TestMain.h"

#include "widgets/CompleterDelegate.h"
#include "widgets/FlowLayout.h"
#include "widgets/QMyButton.h"
#include "widgets/RListView.h"
#include "widgets/RWidgetListView.h"
#include "widgets/rGiftComboBox.h"
#include "widgets/rrLineEdit.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

// A fixed-size item for the flow layout.
QWidget* box(QWidget* parent, int w, int h)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(w, h);
    return widget;
}

using Sizes = QList<QSize>;
using Rects = QList<QRect>;

} // namespace

class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void flowLayoutWrapsItemsIntoRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rowAdjust");
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<Rects>("expected");
        QTest::addColumn<int>("height");
        // Layout margin 0, spacing 6 across and 12 down.
        QTest::newRow("one row") << 200 << false << Sizes { { 50, 20 }, { 60, 30 } }
                                 << Rects { { 0, 0, 50, 20 }, { 56, 0, 60, 30 } } << 30;
        // The first two items take 50 + 6 + 60 = 116 of 120. A third would end at 116 + 6 + 40 =
        // 162, so it opens a new row at y = 30 + 12 = 42, and the height is 42 + 20 = 62.
        QTest::newRow("wraps") << 120 << false << Sizes { { 50, 20 }, { 60, 30 }, { 40, 20 } }
                               << Rects { { 0, 0, 50, 20 }, { 56, 0, 60, 30 }, { 0, 42, 40, 20 } } << 62;
        QTest::newRow("wide items never push a row's first item down")
            << 100 << false << Sizes { { 150, 20 }, { 150, 20 } } << Rects { { 0, 0, 150, 20 }, { 0, 32, 150, 20 } }
            << 52;
        // The row is 30 high, so the 20 high box is centred at (30 - 20) / 2 = 5 and then lowered
        // by 12 to 17, while the 30 high box goes from 0 to 12. The reported height stays 30,
        // without that shift.
        QTest::newRow("centred in the row, then down by the spacing")
            << 200 << true << Sizes { { 50, 20 }, { 60, 30 } } << Rects { { 0, 17, 50, 20 }, { 56, 12, 60, 30 } } << 30;
    }

    void flowLayoutWrapsItemsIntoRows()
    {
        QFETCH(int, width);
        QFETCH(bool, rowAdjust);
        QFETCH(Sizes, sizes);
        QFETCH(Rects, expected);
        QFETCH(int, height);
        QWidget container;
        auto* layout = new FlowLayout(&container, 0, 6, 12);
        layout->setRowAdjust(rowAdjust);
        for (const QSize& s : sizes) {
            layout->addWidget(box(&container, s.width(), s.height()));
        }
        QCOMPARE(layout->heightForWidth(width), height);
        layout->setGeometry(QRect(0, 0, width, 400));
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(layout->itemAt(i)->widget()->geometry(), expected.at(i));
        }
    }

    void flowLayoutMarginsAndSpacing()
    {
        QWidget container;
        auto* layout = new FlowLayout(&container, 12, 6, 16);
        layout->addWidget(box(&container, 50, 20));
        layout->addWidget(box(&container, 40, 30));
        QCOMPARE(layout->horizontalSpacing(), 6);
        QCOMPARE(layout->verticalSpacing(), 16);
        // The minimum is the largest item on each axis plus the margin on both sides: the first
        // box gives the width, 50 + 24 = 74, and the second the height, 30 + 24 = 54.
        QCOMPARE(layout->minimumSize(), QSize(50 + 24, 30 + 24));
        QCOMPARE(layout->sizeHint(), layout->minimumSize());
        QVERIFY(layout->hasHeightForWidth());
        QCOMPARE(layout->expandingDirections(), Qt::Orientations());
        // Negative spacing comes from the parent widget's style.
        QWidget owner;
        auto* inherited = new FlowLayout(&owner, 0, -1, -1);
        QCOMPARE(inherited->horizontalSpacing(),
            owner.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &owner));
        FlowLayout orphan(0, -1, -1);
        QCOMPARE(orphan.horizontalSpacing(), -1);
    }

    void flowLayoutItemAccess()
    {
        QWidget container;
        auto* layout = new FlowLayout(&container, 0, 0, 0);
        layout->addWidget(box(&container, 10, 10));
        layout->addWidget(box(&container, 10, 10));
        QCOMPARE(layout->count(), 2);
        QVERIFY(!layout->itemAt(-1));
        QVERIFY(!layout->itemAt(2));
        QVERIFY(!layout->takeAt(2));
        QVERIFY(!layout->takeAt(-1));
        QCOMPARE(layout->count(), 2);
        QLayoutItem* taken = layout->takeAt(0);
        QVERIFY(taken);
        QCOMPARE(layout->count(), 1);
        // takeAt hands the layout item to the caller, who must delete it; the widget inside still
        // belongs to the container.
        delete taken;
    }

    void widgetListTrimsTheOldestHundred_data()
    {
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("left");
        // Going over the maximum drops 100 entries at once, not just the surplus: 151 exceeds 150
        // and leaves 51. Exactly 150 is still within the limit.
        QTest::newRow("max 150, 151 added") << 150 << 151 << 51;
        QTest::newRow("max 150, 150 added") << 150 << 150 << 150;
        // A maximum equal to the 100 entries dropped at a time has no effect, just like -1, so all
        // 130 stay.
        QTest::newRow("max 100 never trims") << 100 << 130 << 130;
        QTest::newRow("no max") << -1 << 130 << 130;
    }

    void widgetListTrimsTheOldestHundred()
    {
        QFETCH(int, maxCount);
        QFETCH(int, added);
        QFETCH(int, left);
        RWidgetListView view;
        view.setMaxCount(maxCount);
        QSignalSpy added_(&view, &RWidgetListView::sigAddNewWidget);
        QList<QPointer<QWidget>> widgets;
        for (int i = 0; i < added; ++i) {
            auto* w = new QWidget;
            w->setObjectName(QString::number(i));
            widgets << w;
            view.addWidget(w);
        }
        // A null widget is ignored: it emits no signal and adds no entry, so the spy still holds
        // exactly one emission per real widget.
        view.addWidget(nullptr);
        QCOMPARE(added_.count(), added);
        QCOMPARE(view.widgets().size(), left);
        QCOMPARE(view.widgets().first()->objectName(), QString::number(added - left));
        // QPointer turns null when its widget dies. The test does not return to the event loop
        // before counting, so trimmed entries must be deleted at once, not through deleteLater.
        QCOMPARE(
            std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget>& w) { return !w; }), added - left);
    }

    void widgetListScrollsToTheNewestUnlessPaused()
    {
        RWidgetListView view;
        view.resize(200, 100);
        view.show();
        for (int i = 0; i < 20; ++i) {
            auto* w = new QWidget;
            w->setFixedHeight(30);
            view.addWidget(w);
        }
        QScrollBar* bar = view.scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());

        bar->setValue(0);
        view.setScrollPaused(true);
        auto* w = new QWidget;
        w->setFixedHeight(30);
        view.addWidget(w);
        // Let time pass before reading the bar. A scroll still waiting on a timer would go
        // unnoticed if the value were read at once.
        QVERIFY(peltra::test::passTimers(250));
        QCOMPARE(bar->value(), 0);
    }

    void widgetListReportsEntriesTheUserHasNotSeen()
    {
        RWidgetListView view;
        view.resize(200, 100);
        view.setTrackNewMessage(true);
        view.show();
        for (int i = 0; i < 20; ++i) {
            auto* w = new QWidget;
            w->setFixedHeight(30);
            view.addWidget(w);
        }
        QScrollBar* bar = view.scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The spy starts once the first scroll has settled, so filling the list is not counted.
        // The signal carries false when an entry arrives while the user is scrolled up, and true
        // when the bottom is reached again or the list is cleared.
        QSignalSpy newMessage(&view, &RWidgetListView::sigExistNewMessage);
        QWidget* contents = view.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));

        QWheelEvent up(QPointF(10, 10), QPointF(contents->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(contents, &up);
        view.addWidget(new QWidget);
        QCOMPARE(newMessage.count(), 1);
        QCOMPARE(newMessage.takeFirst().at(0).toBool(), false);

        bar->setValue(bar->maximum());
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(view.scrollArea(), &pageDown);
        QCOMPARE(newMessage.count(), 1);
        QCOMPARE(newMessage.takeFirst().at(0).toBool(), true);

        view.clearWidgets();
        QCOMPARE(view.widgets().size(), 0);
        QCOMPARE(newMessage.count(), 1);
        QCOMPARE(newMessage.takeFirst().at(0).toBool(), true);
        // Clearing an already empty list emits again: takeFirst has just emptied the spy, and it
        // must hold one emission afterwards.
        view.clearWidgets();
        QCOMPARE(newMessage.count(), 1);
    }

    void buttonsAndViewsAnnounceMouseEvents()
    {
        QMyButton button;
        QSignalSpy shown(&button, &QMyButton::WidgetShow);
        QSignalSpy hidden(&button, &QMyButton::WidgetHide);
        QSignalSpy doubleClicked(&button, &QMyButton::doubleClicked);
        // The button is never shown here, so WidgetShow and WidgetHide must come from the enter
        // and leave events, not from a change of visibility.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QTest::mouseDClick(&button, Qt::RightButton);
        QCOMPARE(doubleClicked.count(), 0);
        QTest::mouseDClick(&button, Qt::LeftButton);
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(hidden.count(), 1);
        QVERIFY(button.isFlat());

        RListView list;
        QSignalSpy pressed(&list, &RListView::sigMousePress);
        QSignalSpy focusLost(&list, &RListView::sigHidePopup);
        // A scroll area receives mouse input through its viewport, so the press goes there, while
        // the focus event goes to the view itself.
        QTest::mousePress(list.viewport(), Qt::LeftButton);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&list, &out);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(focusLost.count(), 1);

        rGiftComboBox combo;
        combo.addItems({ QStringLiteral("1"), QStringLiteral("10") });
        combo.show();
        QSignalSpy popup(&combo, &rGiftComboBox::sigPopup);
        QSignalSpy hidePopup(&combo, &rGiftComboBox::sigHidePopup);
        combo.showPopup();
        combo.hidePopup();
        QCOMPARE(popup.count(), 1);
        QCOMPARE(hidePopup.count(), 1);
    }

    void lineEditCompletesCaseInsensitively()
    {
        rrLineEdit edit;
        edit.setCompleterList({ QStringLiteral("Alice"), QStringLiteral("alan"), QStringLiteral("Bob") });
        QCompleter* completer = edit.completer();
        QVERIFY(completer);
        QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(completer->maxVisibleItems(), 4);
        completer->setCompletionPrefix(QStringLiteral("AL"));
        QCOMPARE(completer->completionCount(), 2);
        auto* delegate = dynamic_cast<CompleterDelegate*>(completer->popup()->itemDelegate());
        QVERIFY(delegate);
        QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), completer->completionModel()->index(0, 0)).height(), 36);
        edit.setCompleterList({ QStringLiteral("x") });
        // A new list brings a new completer. The old pointer is only compared, not followed,
        // because the replacement may have destroyed it.
        QVERIFY(edit.completer() != completer);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included after it, in the same
// translation unit.
PELTRA_TEST_MAIN(TestLists)
#include "tst_lists.moc"
