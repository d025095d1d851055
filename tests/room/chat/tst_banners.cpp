// The room's banners with shortened timers: the moving strip's queue and a
// receiver that queues or clears from its start signal, the scrolling banner's
// picture prefetch, the official strip's queue and cap, and the marquee's
// arithmetic.
#include "room/chat/MoveBannerInfo.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/ScrollBannerInfo.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "widgets/WindowPolicy.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

MoveBannerInfo moveBanner(const QString& text)
{
    MoveBannerInfo info;
    info.text = text;
    info.value = 9600;
    info.giftCount = 1;
    return info;
}

ScrollBannerInfo scrollBanner(const QString& text, const QStringList& pictures = QStringList())
{
    ScrollBannerInfo info;
    info.text = QStringLiteral("<font color=#fff>%1</font>").arg(text);
    info.imageUrls = pictures;
    return info;
}

// Lets queued continuations run a few hops deep.
void drain()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Columns of area in which the shot has text: white on the strip's bar.
QVector<int> textColumns(const QImage& shot, const QRect& area)
{
    QVector<int> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb pixel = shot.pixel(x, y);
            if (qRed(pixel) > 190 && qGreen(pixel) > 190 && qBlue(pixel) > 190) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

class TestBanners : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;

    QStringList moveSteps() const
    {
        QStringList steps;
        for (const QString& line : m_log.lines()) {
            for (const char* step : { "添加移动横幅:", "播放移动横幅:", "停止移动横幅:" }) {
                if (line.contains(QString::fromUtf8(step)))
                    steps.append(QString::fromUtf8(step) + line.section(QString::fromUtf8(step), 1).trimmed());
            }
        }
        return steps;
    }

private slots:
    void initTestCase()
    {
        m_log.start();
        RMoveAnimation::s_showTimeMs = 150;
    }

    void init() { m_log.clear(); }

    // Banners follow one another in order, each for the show time, and the
    // frame hides after the last.
    void moveQueueOrder()
    {
        RMoveAnimation strip;
        QSignalSpy started(&strip, &RMoveAnimation::sigStartMoveScroll);
        strip.addBanner(moveBanner(QStringLiteral("one")));
        strip.addBanner(moveBanner(QStringLiteral("two")));
        strip.addBanner(moveBanner(QStringLiteral("three")));
        auto* frame = strip.findChild<QFrame*>(QStringLiteral("frame"));
        QVERIFY(!frame->isHidden());
        QTRY_VERIFY(frame->isHidden());
        QCOMPARE(started.count(), 3);
        QCOMPARE(moveSteps(),
            QStringList({ "添加移动横幅:one 9600", "播放移动横幅:one 9600", "添加移动横幅:two 9600",
                "添加移动横幅:three 9600", "停止移动横幅:one 9600", "播放移动横幅:two 9600", "停止移动横幅:two 9600",
                "播放移动横幅:three 9600", "停止移动横幅:three 9600" }));
    }

    // A receiver of the start signal may queue and clear banners: the signal
    // comes after the queue's lock is released.
    void moveStartReceiverUsesTheQueue()
    {
        RMoveAnimation strip;
        int starts = 0;
        connect(&strip, &RMoveAnimation::sigStartMoveScroll, &strip, [&] {
            ++starts;
            if (starts == 1)
                strip.addBanner(moveBanner(QStringLiteral("queued by receiver")));
            else
                strip.clearAll();
        });
        strip.addBanner(moveBanner(QStringLiteral("first")));
        QCOMPARE(strip.queueSize(), 2);
        QTRY_COMPARE(starts, 2);
        QCOMPARE(strip.queueSize(), 0);
        QVERIFY(strip.findChild<QFrame*>(QStringLiteral("frame"))->isHidden());
        QCOMPARE(m_log.lines().filter(QStringLiteral("播放移动横幅: queued by receiver")).size(), 1);
    }

    // A banner with pictures shows once their requests are out, from the event
    // loop; one cleared or replaced meanwhile never shows.
    void scrollPrefetch()
    {
        RScrollAnimation banner;
        const QStringList pictures { QStringLiteral("http://127.0.0.1:9/none.png") };
        banner.addBanner(scrollBanner(QStringLiteral("with picture"), pictures));
        QVERIFY(banner.isPrefetching());
        QVERIFY(banner.isHidden());
        QVERIFY(!banner.timer().isActive());
        QTRY_VERIFY(!banner.isHidden());
        QVERIFY(banner.timer().isActive());
        QCOMPARE(banner.findChild<RMarqueeLabel*>(QStringLiteral("labelText"))->text(),
            scrollBanner(QStringLiteral("with picture")).text);

        // Cleared during the prefetch, then a plain banner: the old one stays away.
        banner.clearAll();
        banner.addBanner(scrollBanner(QStringLiteral("old"), pictures));
        banner.clearAll();
        const ScrollBannerInfo plain = scrollBanner(QStringLiteral("plain"));
        banner.addBanner(plain);
        const int interval = banner.timer().interval();
        drain();
        QCOMPARE(banner.findChild<RMarqueeLabel*>(QStringLiteral("labelText"))->text(), plain.text);
        QCOMPARE(banner.timer().interval(), interval);
        QCOMPARE(m_log.lines().filter(QStringLiteral("播放横幅:<font color=#fff>old")).size(), 0);

        // Deleted during the prefetch: nothing runs on the gone widget.
        auto* doomed = new RScrollAnimation;
        QPointer<RScrollAnimation> guard(doomed);
        doomed->addBanner(scrollBanner(QStringLiteral("doomed"), pictures));
        delete doomed;
        drain();
        QVERIFY(!guard);
        QCOMPARE(m_log.lines().filter(QStringLiteral("播放横幅:<font color=#fff>doomed")).size(), 0);
    }

    // A banner cleared while its picture is still on the way drops the request
    // without reading from it (an aborted request is closed: Qt warns of the
    // read, which the whole live's log would show at each change of banner).
    void clearedWhileItsPictureLoads()
    {
        QTcpServer silent; // takes the request and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ScrollBannerInfo info = scrollBanner(QStringLiteral("slow picture"));
        info.bgImageUrl = QStringLiteral("http://127.0.0.1:%1/slow.png").arg(silent.serverPort());
        RScrollAnimation banner;
        banner.addBanner(info);
        QTRY_VERIFY(silent.hasPendingConnections());
        QTcpSocket* held = silent.nextPendingConnection();
        QTRY_VERIFY(held->bytesAvailable() > 0); // the request is out
        banner.clearAll();
        drain();
        QCOMPARE(m_log.lines().filter(QStringLiteral("device not open")), QStringList());
    }

    // Messages set while one shows follow it in order; each ends after its
    // scroll time or the cap, whichever comes first.
    void officialStripQueue()
    {
        RStateRadioMessage::s_maxShowMs = 200;
        RStateRadioMessage strip;
        auto* text = strip.findChild<RMarqueeLabel*>(QStringLiteral("label_txt"));
        strip.setMessage(QStringLiteral("first"), 1000); // only the cap ends it
        strip.setMessage(QStringLiteral("second"), 1000);
        strip.setMessage(QStringLiteral("third"), 1000);
        QCOMPARE(text->text(), QStringLiteral("first"));
        QCOMPARE(strip.pendingCount(), 2);
        QCOMPARE(strip.stopTimerRef().interval(), 200);
        QTRY_COMPARE(text->text(), QStringLiteral("second"));
        QTRY_COMPARE(text->text(), QStringLiteral("third"));
        QTRY_VERIFY(strip.message().isEmpty());
        QVERIFY(strip.findChild<QWidget*>(QStringLiteral("widget_container"))->isHidden());
        QCOMPARE(strip.pendingCount(), 0);
        RStateRadioMessage::s_maxShowMs = RStateRadioMessage::kMaxShowMs;
    }

    // While a message has passes to come, the next one runs in line behind
    // the one on screen: at no moment does the strip show less than the
    // whole message, not even as a pass ends. The last pass runs alone.
    void officialStripKeepsItsTextInSight_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<bool>("nextRunFollows");
        QTest::newRow("three passes") << 3 << true;
        QTest::newRow("no count: until the cap") << 0 << true;
        QTest::newRow("one pass") << 1 << false;
    }
    void officialStripKeepsItsTextInSight()
    {
        QFETCH(int, repeat);
        QFETCH(bool, nextRunFollows);
        RStateRadioMessage strip;
        strip.setSize(500, 32);
        const QString message = QStringLiteral("<font size=4 color=#fff>官方公告</font>");
        const int w = RMarqueeLabel::textSize(message).width();
        strip.setMessage(message, repeat);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        auto* text = strip.findChild<RMarqueeLabel*>(QStringLiteral("label_txt"));
        const QRect area = text->geometry(); // the container lies at the strip's origin
        QVERIFY(area.width() > 2 * w + 2 * RMarqueeLabel::kStartOffset);

        // The whole message, measured where nothing else is drawn.
        QTRY_VERIFY_WITH_TIMEOUT(text->offset() <= 0, 10000);
        QImage shot = strip.grab().toImage();
        int offset = text->offset();
        const QRect firstRun(area.left() + offset, area.top(), w, area.height());
        const int whole = textColumns(shot, firstRun.intersected(area)).size();
        QVERIFY(whole > w / 2);

        const QList<int> moments = nextRunFollows ? QList<int>({ 0, -w / 2, -w + 6, RMarqueeLabel::kStartOffset / 2 })
                                                  : QList<int>({ 0, -w / 2 });
        for (int i = 0; i < moments.size(); ++i) {
            const int at = moments.at(i);
            if (i > 0 && at > moments.at(i - 1)) // the next pass has begun
                QTRY_VERIFY_WITH_TIMEOUT(text->offset() > at, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(text->offset() <= at, 10000);
            shot = strip.grab().toImage();
            offset = text->offset();
            const QVector<int> columns = textColumns(shot, area);
            if (nextRunFollows) {
                QVERIFY2(columns.size() >= whole,
                    qPrintable(QStringLiteral("at %1: %2 of %3 text columns in sight")
                                   .arg(offset)
                                   .arg(columns.size())
                                   .arg(whole)));
            } else {
                // Nothing right of the text on screen: no run is begun that
                // the end of the message would cut off.
                QVERIFY(!columns.isEmpty());
                QVERIFY2(columns.last() < area.left() + offset + w,
                    qPrintable(QStringLiteral("at %1: text at %2").arg(offset).arg(columns.last())));
            }
        }
    }

    // The strip as a window of its own, shaped to what it draws: the outline
    // it had for one message (or for none) does not keep the next message
    // off the screen.
    void officialStripOutlineFollowsItsMessage_data()
    {
        QTest::addColumn<bool>("endedWhileShown");
        QTest::newRow("laid out before any message") << false;
        QTest::newRow("a message ended, then the next") << true;
    }
    void officialStripOutlineFollowsItsMessage()
    {
        QFETCH(bool, endedWhileShown);
        // (The rules renew a shaped window's mask as it is shown.)
        peltra::installWindowPolicy();
        RStateRadioMessage strip;
        strip.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        peltra::shapeToWhatItDraws(&strip);
        strip.setSize(603, 32);
        const QPoint middle(300, 16);
        if (endedWhileShown) {
            strip.setMessage(QStringLiteral("<font size=4 color=#fff>first</font>"), 1);
            strip.show();
            QVERIFY(QTest::qWaitForWindowExposed(&strip));
            QTRY_VERIFY(peltra::shapeOf(&strip).contains(middle));
            QMetaObject::invokeMethod(&strip, "stopTimer");
            QVERIFY(!strip.isVisible());
        }

        strip.setMessage(QStringLiteral("<font size=4 color=#fff>官方公告：绿色直播，文明互动</font>"), 2);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QTRY_VERIFY2(peltra::shapeOf(&strip).contains(middle),
            qPrintable(QStringLiteral("outline %1 rectangles, bounds %2x%3")
                           .arg(peltra::shapeOf(&strip).rectCount())
                           .arg(peltra::shapeOf(&strip).boundingRect().width())
                           .arg(peltra::shapeOf(&strip).boundingRect().height())));
        // All of the bar, round ends cut off.
        QVERIFY(peltra::shapeOf(&strip).contains(QPoint(16, 2)));
        QVERIFY(peltra::shapeOf(&strip).contains(QPoint(586, 29)));
        QVERIFY(!peltra::shapeOf(&strip).contains(QPoint(0, 0)));
    }

    // The duration of one pass is (text width + 60) ticks of 30 ms; the pass
    // ends with sigLoop and the text restarts at the start offset.
    void marqueeArithmetic()
    {
        QWidget host;
        host.resize(300, 40);
        auto* label = new RMarqueeLabel(&host);
        label->setGeometry(0, 0, 300, 20);
        const QString text = QStringLiteral("<font color=#fff>a</font>");
        label->setText(text);
        const int width = RMarqueeLabel::textSize(text).width();
        QCOMPARE(label->scrollDuration(60), (width + 60) * 30);
        QCOMPARE(label->stepInterval(), 30);

        // Hidden: no ticks count, while a shown label meanwhile moves.
        QWidget shownHost;
        auto* shown = new RMarqueeLabel(&shownHost);
        shown->setText(text);
        shownHost.show();
        QTRY_VERIFY(shown->offset() < RMarqueeLabel::kStartOffset - 3);
        QCOMPARE(label->offset(), RMarqueeLabel::kStartOffset);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy loop(label, &RMarqueeLabel::sigLoop);
        QVERIFY(loop.wait(label->scrollDuration(60) * 3));
        QVERIFY(label->offset() > 0);

        // A new text continues where the old one was; a cleared one starts over.
        QTRY_VERIFY(label->offset() < 40);
        const int at = label->offset();
        label->setText(QStringLiteral("b"));
        QVERIFY(label->offset() <= at);
        label->clearText();
        QCOMPARE(label->offset(), RMarqueeLabel::kStartOffset);
        QVERIFY(!label->isTicking());
        QVERIFY(label->text().isEmpty());
    }
};

PELTRA_TEST_MAIN(TestBanners)
#include "tst_banners.moc"
