// The movie player's frame cache and late sheets, the shared movie download,
// and the queue's guard against unsafe names and leftover effect widgets.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/AnimationWidget.h"
#include "room/gift/MP4View.h"
#include "room/gift/rCustomAnimationBase.h"
#include "room/gift/rFlashManager.h"
#include "rutility/VideoMovieUtils.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "widgets/GlobalNamedHandlers.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;
using peltra::test::TinyHttpServer;

// An effect that stays silent until the test makes it report; it counts the
// live instances so a test sees one outliving its entry.
class CountedEffect : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit CountedEffect(QWidget* parent = nullptr)
        : rCustomAnimationBase(parent)
    {
        ++s_alive;
    }
    ~CountedEffect() override { --s_alive; }
    void setFlashInfo(const FlashQueueItem&) override { s_last = this; }
    void stopAnimation() override { ++s_stops; }
    void finish() { emit sigAnimationEvent(1); }
    void start() { emit sigAnimationEvent(0); }

    static inline int s_alive = 0;
    static inline int s_stops = 0;
    static inline QPointer<CountedEffect> s_last;
};

namespace {

QString md5Name(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Writes a frame folder where the movie download looks first, frames of the
// given size, each a solid colour, so a movie plays without any transfer.
void seedMovie(const QString& folder, const QString& url, int frames, QSize size, int interval = 20)
{
    const QString movie = QDir(folder).absoluteFilePath(md5Name(url));
    QDir(movie).removeRecursively();
    QDir().mkpath(movie);
    QJsonArray list;
    for (int i = 0; i < frames; ++i) {
        QImage image(size, QImage::Format_RGBA8888);
        image.fill(QColor::fromHsv((i * 47) % 360, 200, 230, 255));
        // A diagonal line, so a wrong scale or offset shows.
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawLine(0, 0, size.width() - 1, size.height() - 1);
        p.end();
        const QString file = QStringLiteral("f%1.rgba").arg(i);
        QFile raw(movie + QLatin1Char('/') + file);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        list.append(
            QJsonObject { { "x", 0 }, { "y", 0 }, { "w", size.width() }, { "h", size.height() }, { "file", file } });
    }
    QFile sheet(movie + QStringLiteral("/sheet_trim.json"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write(QJsonDocument(QJsonObject { { "interval", interval }, { "width", size.width() },
                                  { "height", size.height() }, { "frames", list } })
                    .toJson());
}

void setBudgetKB(qint64 kb)
{
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("MovieFrameCacheKB"), QString::number(kb));
}

void appendChunk(QByteArray& out, const char* fourcc, const QByteArray& payload)
{
    out.append(fourcc, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(payload.size()), size);
    out.append(size, 4);
    out.append(payload);
    if (payload.size() % 2) {
        out.append('\0');
    }
}

void append24(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char((v >> 16) & 0xFF));
}

// An animated WebP of solid frames, put together from Qt's still WebPs.
QByteArray animatedWebp(const QList<QColor>& colours, QSize size, int delayMs)
{
    QByteArray body("WEBP");
    QByteArray vp8x;
    vp8x.append(char(0x12));
    vp8x.append(3, '\0');
    append24(vp8x, quint32(size.width() - 1));
    append24(vp8x, quint32(size.height() - 1));
    appendChunk(body, "VP8X", vp8x);
    appendChunk(body, "ANIM", QByteArray(6, '\0'));
    for (const QColor& c : colours) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(c);
        QBuffer still;
        still.open(QIODevice::WriteOnly);
        QImageWriter writer(&still, "webp");
        writer.setQuality(100);
        if (!writer.write(image)) {
            return QByteArray();
        }
        const QByteArray file = still.data();
        QByteArray chunks;
        for (int at = 12; at + 8 <= file.size();) {
            const quint32 n = qFromLittleEndian<quint32>(file.constData() + at + 4);
            const QByteArray cc = file.mid(at, 4);
            if (cc == "VP8L" || cc == "VP8 " || cc == "ALPH") {
                chunks.append(file.mid(at, 8 + int(n + n % 2)));
            }
            at += 8 + int(n + n % 2);
        }
        QByteArray anmf;
        append24(anmf, 0);
        append24(anmf, 0);
        append24(anmf, quint32(size.width() - 1));
        append24(anmf, quint32(size.height() - 1));
        append24(anmf, quint32(delayMs));
        anmf.append(char(0x02));
        anmf.append(chunks);
        appendChunk(body, "ANMF", anmf);
    }
    QByteArray out("RIFF");
    char n[4];
    qToLittleEndian<quint32>(quint32(body.size()), n);
    out.append(n, 4);
    out.append(body);
    return out;
}

// The view's picture with its frame index moved to index.
QImage paintedFrame(MP4View& view, int index)
{
    view.seekFrame(index);
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

FlashQueueItem countedEffect(const QString& name = QStringLiteral("e"))
{
    FlashQueueItem item;
    item.name = name;
    item.customKey = QStringLiteral("CountedEffect");
    return item;
}

} // namespace

class TestAnimationPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        registerGlobalNamedHandler<CountedEffect>();
    }
    void cleanupTestCase() { m_log.stop(); }
    void init()
    {
        m_log.clear();
        setBudgetKB(64 * 1024);
        rFlashManager::startTimeoutMs = 20000;
        rFlashManager::endTimeoutMs = 30000;
    }

    // A cached frame paints exactly what the read-from-disk paint shows, and
    // the cache still paints it when the file is gone.
    // The gift animation window floats over the live window as a tool window
    // of its own: the user's clicks and keys go through it to the window
    // beneath, also after its owner set its window flags afresh.
    void animationWindowTakesNoInput()
    {
        QWidget owner;
        owner.resize(400, 300);
        owner.show();
        auto* animations = new rFlashManager(&owner);
        animations->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        animations->resize(300, 200);
        animations->show();
        QVERIFY(animations->windowHandle());
        const auto takesNoInput = [animations] {
            const Qt::WindowFlags flags = animations->windowHandle()->flags();
            return flags.testFlag(Qt::WindowTransparentForInput) && flags.testFlag(Qt::WindowDoesNotAcceptFocus);
        };
        QVERIFY(takesNoInput());
        QVERIFY(animations->testAttribute(Qt::WA_ShowWithoutActivating));
        animations->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        animations->show();
        QVERIFY(takesNoInput());
        // Inside another widget it is no window and passes clicks through there.
        auto* inner = new rFlashManager(&owner);
        QVERIFY(inner->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void cachedPaintMatchesDiskPaint_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("viewSize");
        QTest::newRow("half, view larger") << 0.5f << QSize(80, 60);
        QTest::newRow("full, canvas clipped") << 1.0f << QSize(30, 50);
        QTest::newRow("odd scale") << 0.37f << QSize(41, 41);
    }

    void cachedPaintMatchesDiskPaint()
    {
        QFETCH(float, scale);
        QFETCH(QSize, viewSize);
        const QString url = QStringLiteral("http://127.0.0.1:1/paint.mp4");
        seedMovie(QStringLiteral("movies"), url, 4, QSize(48, 36), 5000);

        setBudgetKB(0); // no cache: every paint reads the file
        MP4View disk;
        disk.resize(viewSize);
        disk.play(url, QStringLiteral("movies"), scale, 0);
        QVERIFY(disk.isPlaying());
        QCOMPARE(disk.cachedFrameCount(), 0);
        QVector<QImage> expected;
        for (int i = 0; i < 4; ++i) {
            expected.append(paintedFrame(disk, i));
        }

        setBudgetKB(1024);
        MP4View cached;
        cached.resize(viewSize);
        cached.play(url, QStringLiteral("movies"), scale, 0);
        QTRY_COMPARE(cached.cachedFrameCount(), 4);
        QDir(QDir(QStringLiteral("movies")).absoluteFilePath(md5Name(url))).removeRecursively();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(paintedFrame(cached, i), expected.at(i));
        }
    }

    // Past the budget only a window of coming frames is held, and it moves
    // on with the frames shown.
    void budgetKeepsAWindow()
    {
        const QString url = QStringLiteral("http://127.0.0.1:1/window.mp4");
        const QSize size(64, 64); // 16 KB a frame at scale 1
        seedMovie(QStringLiteral("movies"), url, 10, size, 5000);
        setBudgetKB(50); // room for three frames
        MP4View view;
        QSignalSpy cachedSpy(&view, &MP4View::frameCached);
        view.play(url, QStringLiteral("movies"), 1.0f, 0);
        QTRY_COMPARE(view.cachedFrameCount(), 3);
        QVERIFY(view.isFrameCached(0) && view.isFrameCached(1) && view.isFrameCached(2));
        QVERIFY(view.cachedBytes() <= 50 * 1024);
        // Ticking on: the frames passed are dropped, the coming ones decoded.
        for (int i = 0; i < 8; ++i) {
            QMetaObject::invokeMethod(&view, "sltIndexUpdate");
        }
        QCOMPARE(view.frameIndex(), 8);
        QTRY_VERIFY(view.isFrameCached(8) && view.isFrameCached(9) && view.isFrameCached(0));
        QVERIFY(!view.isFrameCached(5));
        QVERIFY(view.cachedBytes() <= 50 * 1024);
    }

    void stopDropsTheCache()
    {
        const QString url = QStringLiteral("http://127.0.0.1:1/stop.mp4");
        seedMovie(QStringLiteral("movies"), url, 5, QSize(16, 16), 5000);
        MP4View view;
        view.play(url, QStringLiteral("movies"), 1.0f, 0);
        QTRY_COMPARE(view.cachedFrameCount(), 5);
        view.stop();
        QCOMPARE(view.cachedFrameCount(), 0);
        QCOMPARE(view.cachedBytes(), 0);
    }

    // A broken frame file is drawn as background, asked for once, and the
    // movie plays on.
    void brokenFrameIsSkipped()
    {
        const QString url = QStringLiteral("http://127.0.0.1:1/broken.mp4");
        seedMovie(QStringLiteral("movies"), url, 3, QSize(16, 16), 5000);
        setBudgetKB(1); // one frame at a time
        MP4View view;
        view.play(url, QStringLiteral("movies"), 1.0f, 0);
        QTRY_VERIFY(view.isFrameCached(0));
        // Cut frame 1 short after the sheet was read, before it is decoded.
        QVERIFY(QFile::resize(
            QDir(QStringLiteral("movies")).absoluteFilePath(md5Name(url) + QStringLiteral("/f1.rgba")), 10));
        QSignalSpy unreadable(&view, &MP4View::frameUnreadable);
        QMetaObject::invokeMethod(&view, "sltIndexUpdate");
        QVERIFY(unreadable.wait(2000));
        QCOMPARE(unreadable.at(0).at(0).toInt(), 1);
        QVERIFY(!view.isFrameCached(1));
        QCOMPARE(view.cachedFrameCount(), 0);
        QVERIFY(!paintedFrame(view, 1).isNull());
        QVERIFY(view.isPlaying());
        QMetaObject::invokeMethod(&view, "sltIndexUpdate");
        QTRY_VERIFY(view.isFrameCached(2));
    }

    // A sheet that arrives for an earlier play leaves the current movie alone.
    void lateSheetOfAnEarlierPlayIsDropped()
    {
        setBudgetKB(0);
        TinyHttpServer http;
        http.route(QStringLiteral("/slow.mp4"), 404, QByteArray());
        const QString slow = http.url(QStringLiteral("/slow.mp4")).toString();
        const QString ready = QStringLiteral("http://127.0.0.1:1/ready.mp4");
        seedMovie(QStringLiteral("movies"), ready, 4, QSize(8, 8), 5000);
        MP4View view;
        QSignalSpy events(&view, &MP4View::onEvent);
        view.play(slow, QStringLiteral("movies"), 1.0f, 1); // its download fails later
        view.play(ready, QStringLiteral("movies"), 1.0f, 1);
        QCOMPARE(events.count(), 1);
        QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Start);
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("late sheet dropped")).isEmpty());
        QCOMPARE(events.count(), 1);
        QVERIFY(view.isPlaying());
        QCOMPARE(view.currentUrl(), ready);
    }

    // A sheet arriving after stop raises no event: the queue's head has moved on.
    void sheetAfterStopRaisesNothing()
    {
        TinyHttpServer http;
        http.route(QStringLiteral("/gone.mp4"), 404, QByteArray());
        MP4View view;
        QSignalSpy events(&view, &MP4View::onEvent);
        view.play(http.url(QStringLiteral("/gone.mp4")).toString(), QStringLiteral("movies"), 1.0f, 1);
        view.stop();
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("late sheet dropped")).isEmpty());
        QCOMPARE(events.count(), 0);
    }

    // A movie routed by name: ".mp4" and ".webp" play in the movie view.
    void movieNamesPlayInTheMovieView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("movie");
        QTest::newRow("mp4") << "gift.mp4" << true;
        QTest::newRow("webp") << "gift.webp" << true;
        QTest::newRow("upper-case MP4 is Flash") << "gift.MP4" << false;
        QTest::newRow("flash") << "gift" << false;
    }

    void movieNamesPlayInTheMovieView()
    {
        QFETCH(QString, name);
        QFETCH(bool, movie);
        const QString url = QStringLiteral("http://127.0.0.1:1/") + name;
        seedMovie(QStringLiteral("movies"), url, 2, QSize(8, 8), 5000);
        AnimationWidget player;
        player.play(name, url, QStringLiteral("movies"), 1.0f, 1, false);
        QCOMPARE(player.movieView()->isPlaying(), movie);
        QCOMPARE(player.movieView()->isHidden(), !movie);
        player.stop();
    }

    // Two plays of one URL share one transfer; the animated WebP it brings
    // gives all its frames; its file and frames are complete under their names.
    void sharedTransferOfAnAnimatedWebp()
    {
        const QByteArray webp = animatedWebp({ Qt::red, Qt::green, Qt::blue }, QSize(12, 10), 70);
        QVERIFY(!webp.isEmpty());
        TinyHttpServer http;
        http.route(QStringLiteral("/anim.webp"), 200, webp, QByteArrayLiteral("image/webp"));
        const QString url = http.url(QStringLiteral("/anim.webp")).toString();
        const QString folder = QDir(QStringLiteral("shared")).absolutePath();
        QDir(folder).removeRecursively();
        MP4View first;
        MP4View second;
        QSignalSpy firstEvents(&first, &MP4View::onEvent);
        QSignalSpy secondEvents(&second, &MP4View::onEvent);
        first.play(url, folder, 1.0f, 0);
        second.play(url, folder, 1.0f, 0);
        QTRY_COMPARE(firstEvents.count(), 1);
        QTRY_COMPARE(secondEvents.count(), 1);
        QCOMPARE(firstEvents.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Start);
        QCOMPARE(secondEvents.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Start);
        QCOMPARE(http.requests().size(), 1);
        QCOMPARE(first.frameCount(), 3);
        QCOMPARE(second.frameCount(), 3);
        // Only finished names are left: the movie, its frame folder, no parts.
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.filter(QStringLiteral(".part")).isEmpty());
        // A third play finds the frames on disk and asks for nothing.
        MP4View third;
        QSignalSpy thirdEvents(&third, &MP4View::onEvent);
        third.play(url, folder, 1.0f, 0);
        QCOMPARE(thirdEvents.count(), 1);
        QCOMPARE(http.requests().size(), 1);
    }

    // A movie that does not convert leaves nothing on disk; every waiter
    // gets its end.
    void failedConversionLeavesNothing()
    {
        TinyHttpServer http;
        http.route(QStringLiteral("/bad.webp"), 200, QByteArray("RIFF\x04\0\0\0WEBPnot a picture", 24));
        const QString url = http.url(QStringLiteral("/bad.webp")).toString();
        const QString folder = QDir(QStringLiteral("failed")).absolutePath();
        QDir(folder).removeRecursively();
        MP4View first;
        MP4View second;
        QSignalSpy firstEvents(&first, &MP4View::onEvent);
        QSignalSpy secondEvents(&second, &MP4View::onEvent);
        first.play(url, folder, 1.0f, 1);
        second.play(url, folder, 1.0f, 1);
        QTRY_COMPARE(firstEvents.count(), 1);
        QTRY_COMPARE(secondEvents.count(), 1);
        QCOMPARE(firstEvents.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Finish);
        QCOMPARE(secondEvents.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Finish);
        QCOMPARE(http.requests().size(), 1);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Every movie gift of the built-in world is served and turns into frames.
    void worldMoviesPlay()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        QFile table(QStringLiteral(":/world/dataTable/GiftList.json"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        int movies = 0;
        for (const QJsonValue& row : QJsonDocument::fromJson(table.readAll()).object().value("rows").toArray()) {
            const QString name = row.toObject().value("animationName").toString();
            if (!name.endsWith(QLatin1String(".mp4")) && !name.endsWith(QLatin1String(".webp"))) {
                continue;
            }
            ++movies;
            const QString url = server.server()->httpUrl() + QStringLiteral("/app/movie/") + name;
            MP4View view;
            QSignalSpy events(&view, &MP4View::onEvent);
            view.play(url, QStringLiteral("world-movies"), 0.5f, 1);
            QVERIFY2(events.wait(20000) || events.count() > 0, qPrintable(name));
            QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEvent_Start);
            QVERIFY2(view.frameCount() >= 10, qPrintable(name));
        }
        QVERIFY(movies >= 5);
    }

    // Names and versions that would lead out of the animation folder end
    // their entry with sigFinished; the queue plays on.
    void unsafeNamesAreSkipped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("played");
        QTest::newRow("plain") << "rose"
                               << "1"
                               << "" << true;
        QTest::newRow("zip form") << "rose.zip"
                                  << "1"
                                  << "" << true;
        QTest::newRow("parent in name") << "../rose"
                                        << "1"
                                        << "" << false;
        QTest::newRow("slash in name") << "a/b"
                                       << "1"
                                       << "" << false;
        QTest::newRow("backslash in name") << "a\\b"
                                           << "1"
                                           << "" << false;
        QTest::newRow("parent in version") << "rose"
                                           << "../../x"
                                           << "" << false;
        QTest::newRow("version with own folder") << "rose"
                                                 << "../x"
                                                 << "gifts/rose" << true;
        QTest::newRow("name with own folder") << "../rose"
                                              << "1"
                                              << "gifts/rose" << true;
    }

    void unsafeNamesAreSkipped()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QString, path);
        QFETCH(bool, played);
        rFlashManager queue;
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        CountedEffect::s_last = nullptr;
        FlashQueueItem item = countedEffect(name);
        item.id = version;
        item.filePath = path;
        queue.addFlash(item);
        QCOMPARE(finished.count(), played ? 0 : 1);
        QCOMPARE(CountedEffect::s_last.isNull(), !played);
        queue.addFlash(countedEffect(QStringLiteral("next")));
        QVERIFY(CountedEffect::s_last);
    }

    // No effect widget outlives its entry, whether it ends, times out or is
    // cleared.
    void effectWidgetsDieWithTheirEntries()
    {
        rFlashManager::startTimeoutMs = 40;
        rFlashManager::endTimeoutMs = 60;
        QTRY_COMPARE(CountedEffect::s_alive, 0);
        {
            rFlashManager queue;
            QSignalSpy finished(&queue, &rFlashManager::sigFinished);
            queue.addFlash(countedEffect(QStringLiteral("ends")));
            queue.addFlash(countedEffect(QStringLiteral("never starts")));
            queue.addFlash(countedEffect(QStringLiteral("never ends")));
            queue.addFlash(countedEffect(QStringLiteral("cleared")));
            const int stops = CountedEffect::s_stops;
            CountedEffect::s_last->start();
            CountedEffect::s_last->finish();
            QCOMPARE(CountedEffect::s_stops, stops + 1); // stopped once, not again on deletion
            QTRY_COMPARE(CountedEffect::s_alive, 1);
            QVERIFY(finished.wait(2000)); // start guard
            QTRY_COMPARE(CountedEffect::s_alive, 1);
            CountedEffect::s_last->start();
            QVERIFY(finished.wait(2000)); // end guard
            QTRY_COMPARE(CountedEffect::s_alive, 1);
            queue.stopAll();
            QTRY_COMPARE(CountedEffect::s_alive, 0);
            QCOMPARE(finished.count(), 3);
        }
    }

private:
    LogCapture m_log;
};

PELTRA_TEST_MAIN(TestAnimationPlayer)
#include "tst_animationplayer.moc"
