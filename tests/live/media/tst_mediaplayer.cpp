// The media player engine and its window on movies served over loopback
// HTTP: duration, frames, positions, rewind, pause and seek, the null image at
// the end, refused URLs, quick restarts, a stop that runs no events of the
// caller, a start that waits for a stuck run, a failing source, and the
// embedded server's sample movie.
#include "live/media/FFPlayer.h"
#include "live/media/RRPlayer.h"
#include "localserver/RLocalServer.h"
#include "support/EventRounds.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TestMovie.h"
#include "support/TinyHttpServer.h"

#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

using peltra::test::TinyHttpServer;

namespace {

QByteArray movieBytes(int frames, bool withSound)
{
    const QString path = QStringLiteral("movie-%1-%2.nut").arg(frames).arg(withSound);
    if (!peltra::test::writeMovie(path, frames, withSound))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a player emitted, taken on the GUI thread.
struct Watch
{
    QList<QImage> frames;
    QList<qlonglong> positions;
    QList<qlonglong> totals;
    QObject context;

    explicit Watch(FFPlayer& player)
    {
        QObject::connect(&player, &FFPlayer::sig_GetOneFrame, &context, [this](QImage image) { frames << image; });
        QObject::connect(&player, &FFPlayer::sigSetCurrentTime, &context, [this](qlonglong ms) { positions << ms; });
        QObject::connect(&player, &FFPlayer::sigSetTotalTime, &context, [this](qlonglong ms) { totals << ms; });
    }
    int pictures() const
    {
        return int(std::count_if(frames.cbegin(), frames.cend(), [](const QImage& i) { return !i.isNull(); }));
    }
};

// A player whose run stays until released, as a run stuck in a read would.
class StuckPlayer : public FFPlayer
{
public:
    peltra::test::Gate release;
    std::atomic<int> runs { 0 };

protected:
    void run() override
    {
        ++runs;
        (void)release.waitOpen();
    }
};

// Lets the player's run go round its loop the given number of times: a call
// queued to an object of its thread runs at the top of each round, so once
// it has run, what the round before it read has been sent. A loaded machine
// makes the rounds slower, never fewer.
bool runRounds(QObject* onPlayerThread, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        const auto ran = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(
            onPlayerThread, [ran] { *ran = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([ran] { return ran->load(); }, 5000))
            return false;
    }
    return peltra::test::runPosted();
}

} // namespace

class TestMediaPlayer : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;
    TinyHttpServer* m_http = nullptr;
    QString m_movie; // 60 frames with sound
    QString m_silent; // 30 frames, no sound

private slots:
    void initTestCase()
    {
        m_log.start();
        m_http = new TinyHttpServer(this);
        const QByteArray movie = movieBytes(60, true);
        const QByteArray silent = movieBytes(30, false);
        QVERIFY(!movie.isEmpty() && !silent.isEmpty());
        m_http->route(QStringLiteral("/movie.nut"), 200, movie, "video/x-nut");
        m_http->route(QStringLiteral("/silent.nut"), 200, silent, "video/x-nut");
        // The header and a little more: streams are known, pictures never come.
        m_http->route(QStringLiteral("/broken.nut"), 200, movie.left(200), "video/x-nut");
        m_movie = m_http->url(QStringLiteral("/movie.nut")).toString();
        m_silent = m_http->url(QStringLiteral("/silent.nut")).toString();
    }

    void init() { m_log.clear(); }

    // A movie with sound: its whole seconds as the duration, its pictures as
    // sent, positions that go back when it starts over, and a null image
    // when stopped. Without a sound device it plays silently.
    void playsFramesPositionsAndRewinds()
    {
        FFPlayer player;
        Watch watch(player);
        player.startPlay(m_movie);
        QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 3, 10000);
        QCOMPARE(watch.totals, QList<qlonglong>({ 2000 }));
        QCOMPARE(watch.frames.first().size(), QSize(10, 8));
        const QImage expected = peltra::test::testMovieFrame(0).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(watch.frames.first().pixel(4, 3), expected.pixel(4, 3));
        // The end starts the movie over: a position lower than one before.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int i = 1; i < watch.positions.size(); ++i) {
                    if (watch.positions.at(i) + 1000 < watch.positions.at(i - 1))
                        return true;
                }
                return false;
            }(),
            20000);
        QVERIFY(!m_log.lines().filter(QStringLiteral("av_read_frame < 0")).isEmpty());
        player.stopPlay();
        QVERIFY(player.wait(5000));
        QTRY_VERIFY(watch.frames.last().isNull()); // the run's last picture comes queued
        QVERIFY(!m_log.lines().filter(QStringLiteral("ffplayer end")).isEmpty());
    }

    // Paused, the player reads nothing; a seek to the middle resumes there.
    void pauseAndSeek()
    {
        FFPlayer player;
        Watch watch(player);
        player.startPlay(m_movie);
        QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 1, 10000);
        QObject onPlayerThread;
        onPlayerThread.moveToThread(&player);
        player.sltPlay(false);
        // What was being read as it paused may still come.
        QVERIFY(runRounds(&onPlayerThread, 1));
        const int shown = watch.pictures();
        // Playing, ten rounds read ten packets, several of them pictures.
        QVERIFY(runRounds(&onPlayerThread, 10));
        QCOMPARE(watch.pictures(), shown);
        QVERIFY(player.isPaused());
        watch.positions.clear();
        player.sltSeek(5000, 10000); // half of 2.4 s, from the sync point before it
        player.sltPlay(true);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.positions.isEmpty(), 5000);
        QVERIFY2(watch.positions.first() >= 600, qPrintable(QString::number(watch.positions.first())));
        player.stopPlay();
        QVERIFY(player.wait(5000));
    }

    void refusedUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("empty") << QString() << "ffplayer url is empty";
        QTest::newRow("file scheme") << "file:///etc/hostname"
                                     << "ffplayer refused url";
        QTest::newRow("bare path") << "/etc/hostname"
                                   << "ffplayer refused url";
        QTest::newRow("data scheme") << "data:video/x-nut;base64,AAAA"
                                     << "ffplayer refused url";
    }

    void refusedUrls()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        FFPlayer player;
        Watch watch(player);
        player.startPlay(url);
        QVERIFY(player.wait(5000));
        QCoreApplication::processEvents();
        QVERIFY(watch.frames.isEmpty() && watch.totals.isEmpty());
        QCOMPARE(m_log.lines().filter(logged).size(), 1);
        QVERIFY(m_log.lines().filter(QStringLiteral("ffplayer start")).isEmpty());
    }

    // A second play right after the first waits for the first run: the
    // second URL plays, and the runs never overlap.
    void twoQuickPlaysPlayTheSecond()
    {
        FFPlayer player;
        Watch watch(player);
        player.startPlay(m_movie);
        player.startPlay(m_silent);
        QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 2, 10000);
        const QStringList runs = m_log.lines().filter(QRegularExpression(QStringLiteral("ffplayer (start|end)")));
        QVERIFY(!runs.isEmpty());
        QVERIFY(runs.last().contains(QStringLiteral("ffplayer start")));
        QVERIFY(runs.last().contains(m_silent));
        // The first run, if it began, ended before the second began.
        const int second = m_log.lines().indexOf(runs.last());
        const int first = m_log.lines().indexOf(QRegularExpression(QStringLiteral("ffplayer start.*movie.nut")));
        if (first >= 0) {
            const QStringList between = m_log.lines().mid(first, second - first);
            QVERIFY(!between.filter(QRegularExpression(QStringLiteral("ffplayer end|can't open"))).isEmpty());
        }
        player.stopPlay();
        QVERIFY(player.wait(5000));
    }

    // Stopping only asks the run to end: no events of the caller run inside
    // it (a nested event loop would let other code in mid-call), and the run
    // ends on its own.
    void stopRunsNoEventsOfTheCaller()
    {
        FFPlayer player;
        Watch watch(player);
        player.startPlay(m_movie);
        QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 1, 10000);
        bool ranInside = false;
        QTimer::singleShot(0, &player, [&ranInside] { ranInside = true; });
        player.stopPlay();
        QVERIFY(!ranInside);
        QVERIFY(!player.isPlaying());
        QVERIFY(player.wait(5000));
        QTRY_VERIFY(!watch.frames.isEmpty() && watch.frames.last().isNull());
    }

    // A run that does not end in time holds up the next start only until it
    // ends: the caller returns, the start waits and then plays; a later start
    // replaces the waiting one, and a stop drops it.
    void startWaitsForAStuckRun()
    {
        StuckPlayer player;
        player.startPlay(QStringLiteral("http://127.0.0.1:9/a"));
        QTRY_COMPARE(player.runs.load(), 1);
        player.startPlay(QStringLiteral("http://127.0.0.1:9/b"));
        QVERIFY(player.hasPendingStart());
        player.startPlay(QStringLiteral("http://127.0.0.1:9/c"));
        QVERIFY(player.hasPendingStart());
        QCOMPARE(player.runs.load(), 1);
        player.release.open();
        QTRY_COMPARE(player.runs.load(), 2);
        QCOMPARE(player.currentUrl(), QStringLiteral("http://127.0.0.1:9/c"));
        QVERIFY(player.wait(5000));

        player.release.close();
        player.startPlay(QStringLiteral("http://127.0.0.1:9/d"));
        QTRY_COMPARE(player.runs.load(), 3);
        player.startPlay(QStringLiteral("http://127.0.0.1:9/e"));
        QVERIFY(player.hasPendingStart());
        player.stopPlay();
        QVERIFY(!player.hasPendingStart());
        player.release.open();
        QVERIFY(player.wait(5000));
        QSignalSpy ended(&player, &QThread::finished);
        QVERIFY(!ended.wait(200)); // nothing more starts
        QCOMPARE(player.runs.load(), 3);
    }

    // A source that gives no pictures is tried again after a pause, logged
    // once, and given up after a few failures in a row.
    void failingSourceEndsTheRun()
    {
        FFPlayer player;
        player.setRetryPauseMs(20);
        Watch watch(player);
        player.startPlay(m_http->url(QStringLiteral("/broken.nut")).toString());
        QVERIFY(player.wait(10000));
        QCoreApplication::processEvents();
        const QStringList read = m_log.lines().filter(QStringLiteral("av_read_frame < 0"));
        const QStringList opened = m_log.lines().filter(QStringLiteral("can't open the file"));
        QVERIFY2(read.size() == 1 || opened.size() == 1, qPrintable(m_log.lines().join('\n')));
        if (read.size() == 1) {
            QVERIFY(!m_log.lines().filter(QStringLiteral("ffplayer gives up")).isEmpty());
            QCOMPARE(watch.pictures(), 0);
            QVERIFY(!watch.frames.isEmpty() && watch.frames.last().isNull());
        }

        m_log.clear();
        player.startPlay(m_http->url(QStringLiteral("/missing.nut")).toString());
        QVERIFY(player.wait(10000));
        QCOMPARE(m_log.lines().filter(QStringLiteral("can't open the file")).size(), 1);
    }

    // The window: an empty URL changes nothing; a play shows the window and
    // its pictures; closing stops and clears the picture.
    void windowPlaysAndCloses()
    {
        RRPlayer window;
        window.playUrl(QString());
        QVERIFY(!window.isVisible());
        QCOMPARE(m_log.lines().filter(QStringLiteral("视频地址空")).size(), 1);
        window.playUrl(m_silent);
        QVERIFY(window.isVisible());
        auto* label = window.findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label);
        QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).height(), window.height());
        window.close();
        QVERIFY(window.player().wait(5000));
        QTRY_VERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    }

    // The embedded server's sample movie has pictures and sound and plays.
    void serverSampleMoviePlays()
    {
        RLocalServer server;
        QVERIFY(server.start());
        FFPlayer player;
        Watch watch(player);
        player.startPlay(server.httpUrl() + QStringLiteral("/media/sample.nut"));
        QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 2, 15000);
        QCOMPARE(watch.frames.first().size(), QSize(320, 180));
        QVERIFY(watch.totals.value(0) >= 5000);
        QVERIFY(m_log.lines().filter(QStringLiteral("Didn't find a audio stream")).isEmpty());
        QVERIFY(m_log.lines().filter(QStringLiteral("Codec audio not found")).isEmpty());
        player.stopPlay();
        QVERIFY(player.wait(5000));
        server.stop();
    }
};

PELTRA_TEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
