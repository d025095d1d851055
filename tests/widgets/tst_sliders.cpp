/*
 * Drives a slider, a slider popup and a progress bar with synthetic mouse, wheel and leave events
 * and checks the values, signals, icons and pixels that come out. Signal spies feed values(),
 * which turns the recorded emissions into a list, so that the order of announcements is compared
 * and not just their number. The tests build their own widgets; the hide test also goes through
 * the hub object that rSignalsMgr hands out. Icons and the bar are compared as off-screen images.
 */
#include "support/TestMain.h"

#include "widgets/CustomSlider.h"
#include "widgets/RSliderWidget.h"
#include "widgets/rProgressBar.h"
#include "widgets/rSignalsMgr.h"

#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

QList<int> values(const QSignalSpy& spy)
{
    QList<int> result;
    for (const auto& args : spy) {
        result << args.at(0).toInt();
    }
    return result;
}

// delta is the vertical angle, 120 for one notch of a common wheel. sendEvent delivers at once, so
// the new value can be read on return.
void wheel(QWidget* w, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

QImage iconImage(QPushButton* button)
{
    // Same size as in resourceImage(), so two renderings of one picture can compare equal; the On
    // state is the one asked for.
    return button->icon().pixmap(QSize(25, 25), QIcon::Normal, QIcon::On).toImage();
}

QImage resourceImage(const QString& path)
{
    return QIcon(path).pixmap(QSize(25, 25)).toImage();
}

} // namespace

// Qt Test runs the private slots in declaration order; a slot ending in _data fills the table
// whose rows the slot of the same name fetches.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    void sliderJumpsToTheClickedPosition_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        QTest::newRow("middle") << 65 << 50;
        QTest::newRow("top") << 0 << 100;
        // One pixel of 130 above the bottom is 0.77 of 100; the expected 0 means the fraction is
        // dropped, not rounded up to 1.
        QTest::newRow("near the bottom") << 129 << 0;
    }

    void sliderJumpsToTheClickedPosition()
    {
        QFETCH(int, y);
        QFETCH(int, expected);
        CustomSlider slider;
        slider.setOrientation(Qt::Vertical);
        slider.setRange(0, 100);
        slider.resize(14, 130);
        QSignalSpy clicked(&slider, &CustomSlider::costomSliderClicked);
        QSignalSpy released(&slider, &CustomSlider::costomSliderRelease);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(7, y));
        QCOMPARE(slider.value(), expected);
        QCOMPARE(slider.m_lastY, y);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(7, y));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(released.count(), 1);

        CustomSlider horizontal;
        horizontal.setOrientation(Qt::Horizontal);
        horizontal.setRange(0, 100);
        horizontal.resize(200, 14);
        QTest::mousePress(&horizontal, Qt::LeftButton, {}, QPoint(50, 7));
        QCOMPARE(horizontal.value(), 25);
    }

    void settingTheSameValueIsStillAnnounced()
    {
        RSliderWidget popup;
        QSignalSpy changed(&popup, &RSliderWidget::sigValueChanged);
        popup.setValue(30);
        popup.setValue(30);
        // A Qt slider emits nothing for an unchanged value, so the repeat goes to 29 and back to
        // 30.
        QCOMPARE(values(changed), QList<int>({ 30, 29, 30 }));
        QCOMPARE(popup.value(), 30);
        changed.clear();
        popup.setValue(0);
        popup.setValue(0);
        // At the minimum there is no room below, so the detour goes up to 1.
        QCOMPARE(values(changed), QList<int>({ 0, 1, 0 }));
    }

    void wheelStepsByTwoWithinTheRange()
    {
        RSliderWidget popup;
        popup.setValue(99);
        QSignalSpy changed(&popup, &RSliderWidget::sigValueChanged);
        wheel(&popup, 120);
        QCOMPARE(popup.value(), 100);
        wheel(&popup, 120);
        QCOMPARE(popup.value(), 100);
        // 99 + 2 is held at 100; the second notch changes nothing and is announced by the detour
        // through 99.
        QCOMPARE(values(changed), QList<int>({ 100, 99, 100 }));
        popup.setValue(1);
        changed.clear();
        wheel(&popup, -120);
        QCOMPARE(values(changed), QList<int>({ 0 }));
    }

    void muteRemembersTheVolume()
    {
        RSliderWidget popup;
        popup.setIconType(RSliderWidget::Speaker);
        popup.setValue(40);
        auto* button = popup.findChild<QPushButton*>(QStringLiteral("pushButton"));
        QCOMPARE(iconImage(button), resourceImage(QStringLiteral(":/sound.png")));
        QSignalSpy changed(&popup, &RSliderWidget::sigValueChanged);
        button->click();
        // Muting announces 0 twice, with no detour through 1; the next click brings back 40, so
        // the volume outlives the zero.
        QCOMPARE(values(changed), QList<int>({ 0, 0 }));
        QCOMPARE(iconImage(button), resourceImage(QStringLiteral(":/sound_closed.png")));
        changed.clear();
        button->click();
        QCOMPARE(values(changed), QList<int>({ 40, 40 }));
        QCOMPARE(iconImage(button), resourceImage(QStringLiteral(":/sound.png")));

        RSliderWidget fresh;
        fresh.setIconType(RSliderWidget::Microphone);
        QSignalSpy freshChanged(&fresh, &RSliderWidget::sigValueChanged);
        fresh.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        // With no volume set before, muting announces a single 0.
        QCOMPARE(values(freshChanged), QList<int>({ 0 }));
        QCOMPARE(iconImage(fresh.findChild<QPushButton*>(QStringLiteral("pushButton"))),
            resourceImage(QStringLiteral(":/microphone_closed.png")));
    }

    void updateMovesOnlyASilentSlider()
    {
        RSliderWidget popup;
        popup.setValue(25);
        popup.updateValue(60);
        // 25 is not silent, so 60 is refused; from 0 it is taken. setLastValue then moves the
        // slider although it stands at 60.
        QCOMPARE(popup.value(), 25);
        popup.setValue(0);
        popup.updateValue(60);
        QCOMPARE(popup.value(), 60);
        popup.setLastValue(7);
        QCOMPARE(popup.value(), 7);
    }

    void popupHidesOnLeaveAndOnTheHubSignal()
    {
        RSliderWidget popup;
        popup.show();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&popup, &leave);
        QVERIFY(!popup.isVisible());
        popup.show();
        emit rSignalsMgr::getInstance()->sigSliderHide();
        QVERIFY(!popup.isVisible());
    }

    void progressChunkCoversWhatTheValueSays()
    {
        // A 200 x 20 bar: radius 10.
        QCOMPARE(rProgressBar::chunkPath(200, 20, 0).boundingRect().width(), 0.0);
        const QRectF half = rProgressBar::chunkPath(200, 20, 100).boundingRect();
        QCOMPARE(half, QRectF(0, 0, 100, 20));
        const QRectF full = rProgressBar::chunkPath(200, 20, 200).boundingRect();
        QCOMPARE(full, QRectF(0, 0, 200, 20));
        const QRectF cap = rProgressBar::chunkPath(200, 20, 5).boundingRect();
        // 5 px is less than the 10 px radius, so the chunk has to be cut out of the rounded end;
        // 0.01 allows for curve arithmetic.
        QVERIFY(cap.right() <= 5.01);
        QVERIFY(cap.width() > 0);

        rProgressBar bar;
        bar.resize(200, 20);
        bar.setRange(0, 100);
        const auto paint = [&bar] {
            QImage image(bar.size(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, so it is filled before the bar is rendered into
            // it.
            image.fill(Qt::white);
            bar.render(&image);
            return image;
        };
        bar.setValue(0);
        QCOMPARE(paint().pixelColor(150, 10), QColor(73, 73, 75));
        bar.setValue(100);
        const QImage full100 = paint();
        QVERIFY(full100.pixelColor(150, 10) != QColor(73, 73, 75));
        // 195 lies in the last 10 px, where the end is rounded; at half height it is still
        // covered.
        QVERIFY(full100.pixelColor(195, 10) != QColor(73, 73, 75));
    }
};

PELTRA_TEST_MAIN(TestSliders)
#include "tst_sliders.moc"
