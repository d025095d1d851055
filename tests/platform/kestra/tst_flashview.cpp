/*
 * Exercises FlashView together with the sheet loader and the frame cache behind it. The usual path
 * is to write a small sprite sheet under the working directory, load it with reload, start it with
 * play, let the event loop run through the QTRY macros, and compare the events gathered by an
 * EventLog with the frame left on show. Package downloads are served by a local TinyHttpServer.
 * FlashFrameCache and RGlobalConfig are singletons that outlive a single test, so tests that
 * depend on them count decodes from a baseline, empty the cache first, or put changed settings
 * back.
 */
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "kestra/FlashAnimation.h"
#include "kestra/FlashFrameCache.h"
#include "kestra/FlashView.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/VideoMovieUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <zip.h>

using namespace kestra;

namespace {

// Frame i of a written sheet gets colour i % 10, so one pixel tells which frame was drawn. The
// colours stay unambiguous up to 10 frames, the length of the longest sheet used below.
const QColor kColours[] = { Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::darkRed, Qt::darkGreen,
    Qt::darkBlue, Qt::gray };

// A sprite sheet of raw frames, each 8 x 6 of one colour at offset (2, 1) on a canvas 8 high.
void writeSpriteSheet(const QString& folder, const QString& name, int frames, int intervalMs = 20, int canvasWidth = 12)
{
    QDir().mkpath(folder);
    FlashAnimation sheet;
    sheet.canvas = QSize(canvasWidth, 8);
    sheet.intervalMs = intervalMs;
    for (int i = 0; i < frames; ++i) {
        // A row of 8 RGBA pixels is 32 bytes, already a multiple of four, so QImage adds no
        // padding and the buffer is exactly the 8 * 6 * 4 = 192 bytes written below.
        QImage image(8, 6, QImage::Format_RGBA8888);
        image.fill(kColours[i % 10]);
        FlashFrame frame;
        frame.path = QDir(folder).absoluteFilePath(QStringLiteral("%1.rgba").arg(i));
        frame.raw = true;
        frame.x = 2;
        frame.y = 1;
        frame.width = 8;
        frame.height = 6;
        QFile file(frame.path);
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(image.constBits()), 8 * 6 * 4);
        sheet.frames << frame;
    }
    // QVERIFY in a helper returns from the helper only: the test is marked as failed, but its body
    // goes on. The macro also needs the helper to return void.
    QVERIFY(sheet.save(QDir(folder).filePath(name + QStringLiteral(".json"))));
}

void writeJson(const QString& path, const QByteArray& json)
{
    // Creates the parent folder too, so a caller can pass a path in a folder that doesn't exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

// Builds the archive in a file, since zipOpen64 works on a path, and returns its bytes for the
// HTTP server. Entry names go in exactly as given, with no check on "..", and the test of escaping
// packages relies on that. The random number keeps archives made in the same directory apart.
QByteArray makeZip(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    const QString path
        = QDir::current().filePath(QStringLiteral("package-%1.zip").arg(QRandomGenerator::global()->generate()));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    for (const auto& entry : entries) {
        zip_fileinfo info {};
        zipOpenNewFileInZip64(
            zip, entry.first.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory of the archive, so the file can be read back only after
    // this.
    zipClose(zip, nullptr);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Event codes of a view, with the frame each one was on and its reason.
struct EventLog
{
    explicit EventLog(FlashView* view)
    {
        // The view is the context object, so the connection ends with it. View and log live in one
        // thread, which makes delivery direct: an event is in the lists before the call that
        // raised it returns. The lambda holds this, so a log must not be copied or moved while its
        // view can still emit. The three lists grow together, and entry i of each belongs to the
        // same event.
        QObject::connect(view, &FlashView::onEvent, view, [this](FlashViewEvent event, FlashViewEventData* data) {
            codes << int(event);
            frames << data->frameIndex;
            reasons << QString::fromStdString(data->reason);
        });
    }
    QList<int> codes;
    QList<int> frames;
    QStringList reasons;
};

} // namespace

// Qt Test runs the private slots in the order declared here and calls a test once per row of the
// slot named like it with _data added. Views are made anew inside each test, but the working
// directory and the singletons carry over, so the tests keep to folder names of their own.
class TestFlashView : public QObject
{
    Q_OBJECT

private slots:
    void playsAndFinishes_data();
    void playsAndFinishes();
    void playWithoutEndUntilUnloaded();
    void stopFrameEndsPlayingThere();
    void frameFolderPlaysInNaturalOrder();
    void sharesTheSheetOfMovieFrames();
    void paintsTheFrameScaledAndMirrored();
    void brokenAnimationsAreRefused_data();
    void brokenAnimationsAreRefused();
    void frameBrokenWhilePlayingFinishesAtOnce();
    void asynchronousReloadFromDisk();
    void asynchronousReloadDownloadsThePackage();
    void packagesThatWouldLeaveTheirFolderAreRefused();
    void packagesComeOnlyFromResourceServers_data();
    void packagesComeOnlyFromResourceServers();
    void viewsOfOnePackageShareFrames();
    void changedFrameFilesAreReadAgain_data();
    void changedFrameFilesAreReadAgain();
    void frameCacheDropsTheLeastRecentlyUsed();
    void frameCacheLetsIdleFramesGo();
    void frameCacheLetsAFrameGoSoonAfterItsIdleTime();
    void hiddenViewLetsItsLastFrameGo_data();
    void hiddenViewLetsItsLastFrameGo();
};

void TestFlashView::playsAndFinishes_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<QList<int>>("expected");
    // A loop event closes each pass, the last one included, so one pass already gives start, loop,
    // finish, and two passes give two loops before the finish.
    QTest::newRow("one pass") << 1 << QList<int> { FlashViewEventStart, FlashViewEventLoop, FlashViewEventFinish };
    QTest::newRow("two passes") << 2
                                << QList<int> { FlashViewEventStart, FlashViewEventLoop, FlashViewEventLoop,
                                       FlashViewEventFinish };
}

void TestFlashView::playsAndFinishes()
{
    QFETCH(int, loops);
    QFETCH(QList<int>, expected);
    writeSpriteSheet(QStringLiteral("anim/gift"), QStringLiteral("gift"), 4);
    FlashView view;
    EventLog log(&view);
    QVERIFY(view.reload("gift", "anim/gift", 0.5f));
    QCOMPARE(view.frameCount(), 4);
    QVERIFY(!view.play("other", loops)); // only the loaded animation plays
    QVERIFY(log.codes.isEmpty());
    QVERIFY(view.play("gift", loops));
    QCOMPARE(log.codes, QList<int> { FlashViewEventStart }); // start is reported from inside play
    // Runs the event loop until the lists match: four frames of 20 ms make about 80 ms a pass. The
    // whole list is compared, so an extra or misplaced event fails the test.
    QTRY_COMPARE(log.codes, expected);
    QVERIFY(!view.isPlaying());
    QCOMPARE(view.currentFrame(), 3); // the last frame stays on show
}

void TestFlashView::playWithoutEndUntilUnloaded()
{
    writeSpriteSheet(QStringLiteral("anim/loop"), QStringLiteral("loop"), 3, 10);
    FlashView view;
    EventLog log(&view);
    QVERIFY(view.reload("loop", "anim/loop", 1.0f));
    // A loop count of 0 means play without end. Three loop events with no finish among them are
    // taken as proof below.
    QVERIFY(view.play("loop", 0));
    QTRY_VERIFY(log.codes.count(FlashViewEventLoop) >= 3);
    QVERIFY(!log.codes.contains(FlashViewEventFinish));
    // Unloading stops it and reports nothing.
    const int before = log.codes.size();
    // An empty name and folder unload the view, and this counts as success: reload returns true
    // although nothing is loaded afterwards.
    QVERIFY(view.reload("", "", 1.0f));
    QVERIFY(!view.isPlaying());
    QVERIFY(!view.isLoaded());
    QCOMPARE(log.codes.size(), before);
    QVERIFY(!view.play("loop", 1));
}

void TestFlashView::stopFrameEndsPlayingThere()
{
    writeSpriteSheet(QStringLiteral("anim/dice"), QStringLiteral("dice"), 10, 5);
    FlashView view;
    EventLog log(&view);
    QVERIFY(view.reload("dice", "anim/dice", 0.5f));
    // Set between reload and play. The sheet has ten frames, so finishing on frame 3 shows that
    // the pass was cut short there.
    view.stopWithIndex(3);
    QVERIFY(view.play("dice", 1));
    QTRY_VERIFY(log.codes.contains(FlashViewEventFinish));
    QCOMPARE(log.frames.last(), 3);
    QCOMPARE(view.currentFrame(), 3);

    // The still picture of that frame, from raw pixels.
    const QString picture = QString::fromStdString(view.getImageFileName(3));
    QVERIFY(picture.endsWith(QLatin1String(".png")));
    // Pixel (0, 0) already has the frame's colour, so the picture holds the 8 x 6 frame alone. On
    // the canvas that corner would be empty, because the frame starts at (2, 1).
    QCOMPARE(QImage(picture).pixelColor(0, 0), kColours[3]);
    // Valid indices are 0 to 9, so 10 is the first one beyond the end and gives an empty name.
    QVERIFY(view.getImageFileName(10).empty());

    // A stop frame beyond the end means the last frame.
    QVERIFY(view.reload("dice", "anim/dice", 0.5f));
    view.stopWithIndex(99);
    // With 0 loops this would play for ever without a stop frame, so the fact that it ends at all
    // shows that 99 was taken as frame 9.
    QVERIFY(view.play("dice", 0));
    QTRY_VERIFY(!view.isPlaying());
    QCOMPARE(view.currentFrame(), 9);
}

void TestFlashView::frameFolderPlaysInNaturalOrder()
{
    QDir().mkpath(QStringLiteral("anim/pngs"));
    // The map sorts its keys as text, giving 1, 10, 2, so the files are not even created in the
    // order expected. There is no JSON in the folder: the pictures themselves are the frames, and
    // their numbers must decide the order, 2 before 10.
    const QMap<QString, QColor> files { { QStringLiteral("1.png"), Qt::red }, { QStringLiteral("2.png"), Qt::green },
        { QStringLiteral("10.png"), Qt::blue } };
    for (auto it = files.begin(); it != files.end(); ++it) {
        QImage image(5, 5, QImage::Format_ARGB32);
        image.fill(it.value());
        QVERIFY(image.save(QStringLiteral("anim/pngs/") + it.key()));
    }
    FlashView view;
    QVERIFY(view.reload("pngs", "anim/pngs", 1.0f));
    QCOMPARE(view.frameCount(), 3);
    QVERIFY(QString::fromStdString(view.getImageFileName(1)).endsWith(QLatin1String("/2.png")));
    QVERIFY(QString::fromStdString(view.getImageFileName(2)).endsWith(QLatin1String("/10.png")));
}

void TestFlashView::sharesTheSheetOfMovieFrames()
{
    // A sheet as the movie frames come with it plays here...
    QDir().mkpath(QStringLiteral("anim/movie"));
    QImage image(4, 2, QImage::Format_RGBA8888);
    image.fill(Qt::red);
    for (const char* file : { "0000.rgba", "0001.rgba" }) {
        QFile raw(QStringLiteral("anim/movie/") + QLatin1String(file));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(reinterpret_cast<const char*>(image.constBits()), 4 * 2 * 4);
    }
    // The frame files hold 4 x 2 pixels of four bytes, 32 bytes each, which has to agree with "w"
    // and "h" here.
    writeJson(QStringLiteral("anim/movie/sheet.json"),
        R"({"interval":30,"width":6,"height":4,"frames":[{"x":1,"y":1,"w":4,"h":2,"file":"0000.rgba"},)"
        R"({"x":1,"y":1,"w":4,"h":2,"file":"0001.rgba"}]})");
    FlashView view;
    QVERIFY(view.reload("movie", "anim/movie", 1.0f));
    QCOMPARE(view.frameCount(), 2);
    QVERIFY(view.play("movie", 1));

    // ...and a sheet written here reads as one of theirs.
    writeSpriteSheet(QStringLiteral("anim/written"), QStringLiteral("sheet"), 3);
    VideoMovieUtils::SpriteSheetVo* sheet = nullptr;
    // On success the pointer is filled with a sheet that the caller deletes. The interval of 20
    // compared below is the default of writeSpriteSheet.
    QVERIFY(VideoMovieUtils::getSpriteSheet(QStringLiteral("anim/written"), &sheet, false));
    QCOMPARE(sheet->frames.size(), 3);
    QCOMPARE(sheet->frames.first()->width, 8);
    QCOMPARE(sheet->interval, 20);
    delete sheet;
}

void TestFlashView::paintsTheFrameScaledAndMirrored()
{
    // The canvas is 14 wide instead of the default 12. At 12 the frame would have margins of 2 on
    // both sides, and a mirrored picture would look the same as the plain one.
    writeSpriteSheet(QStringLiteral("anim/paint"), QStringLiteral("paint"), 1, 20, 14);
    FlashView view;
    view.resize(48, 32);
    QVERIFY(view.reload("paint", "anim/paint", 2.0f));
    QVERIFY(view.play("paint", 1));
    // Canvas 28 x 16 centred: x 10..37, y 8..23. The frame, 16 x 12 at
    // (4, 2) inside it: x 14..29, y 10..21; margins of 4 on the left, 8 on the right.
    const int y = 15;
    QImage shot = view.grab().toImage();
    QCOMPARE(shot.pixelColor(14, y), kColours[0]);
    QCOMPARE(shot.pixelColor(29, y), kColours[0]);
    // The points that must not be coloured lie on the canvas but outside the frame: x 12 in the
    // left margin 10..13, x 31 in the right margin 30..37, and y 9 in the top margin 8..9.
    QVERIFY(shot.pixelColor(12, y) != kColours[0]);
    QVERIFY(shot.pixelColor(31, y) != kColours[0]);
    QVERIFY(shot.pixelColor(20, 9) != kColours[0]);

    // Mirrored about the canvas's middle: the frame moves to x 18..33.
    view.setHorizontalMirroring(true);
    shot = view.grab().toImage();
    QCOMPARE(shot.pixelColor(18, y), kColours[0]);
    QCOMPARE(shot.pixelColor(33, y), kColours[0]);
    QVERIFY(shot.pixelColor(16, y) != kColours[0]);
    QVERIFY(shot.pixelColor(35, y) != kColours[0]);
}

void TestFlashView::brokenAnimationsAreRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("missing folder") << QStringLiteral("anim/none") << QByteArray();
    QTest::newRow("empty folder") << QStringLiteral("anim/empty") << QByteArray();
    QTest::newRow("broken JSON") << QStringLiteral("anim/b1") << QByteArray("{\"frames\": [");
    QTest::newRow("no frames") << QStringLiteral("anim/b2") << QByteArray("{\"frames\": []}");
    // The test writes small.rgba but no 0.rgba, so this frame points at nothing.
    QTest::newRow("missing frame file") << QStringLiteral("anim/b3")
                                        << QByteArray(R"({"frames": [{"file": "0.rgba", "width": 2, "height": 2}]})");
    QTest::newRow("frame outside the folder") << QStringLiteral(
        "anim/b4") << QByteArray(R"({"frames": [{"file": "../secret.rgba", "width": 1, "height": 1}]})");
    QTest::newRow("absolute frame path") << QStringLiteral(
        "anim/b5") << QByteArray(R"({"frames": [{"file": "/etc/hostname", "width": 1, "height": 1}]})");
    // A raw frame of 4 x 4 needs 64 bytes, and small.rgba has 4.
    QTest::newRow("raw frame of the wrong size")
        << QStringLiteral("anim/b6") << QByteArray(R"({"frames": [{"file": "small.rgba", "width": 4, "height": 4}]})");
    // Here the file fits its frame, 1 x 1 pixel in four bytes, which leaves the interval of 0 as
    // the thing to refuse.
    QTest::newRow("bad interval") << QStringLiteral(
        "anim/b7") << QByteArray(R"({"interval": 0, "frames": [{"file": "small.rgba", "w": 1, "h": 1}]})");
}

void TestFlashView::brokenAnimationsAreRefused()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, description);
    // The missing folder must really stay missing, so it is the one that isn't created.
    if (folder != QLatin1String("anim/none")) {
        QDir().mkpath(folder);
    }
    // Four bytes: one pixel; next to the folder, a file a frame might try to reach.
    QFile small(folder + QStringLiteral("/small.rgba"));
    // The description is tested first because open would create the file, and the "empty folder"
    // row needs a folder with nothing in it.
    if (!description.isEmpty() && small.open(QIODevice::WriteOnly)) {
        small.write("\x01\x02\x03\x04", 4);
        small.close();
        // This file exists and has the size of the 1 x 1 frame that points at it, so the row about
        // a frame outside the folder can't pass merely because the file is missing.
        QFile secret(QStringLiteral("anim/secret.rgba"));
        secret.open(QIODevice::WriteOnly);
        secret.write("\x01\x02\x03\x04", 4);
    }
    if (!description.isEmpty()) {
        writeJson(folder + QStringLiteral("/broken.json"), description);
    }
    FlashView view;
    EventLog log(&view);
    // Qt Test fails a test when an ignored message never arrives, so this also checks that the
    // refusal is logged. Each call covers one message, hence the second one before the
    // asynchronous load.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("\\[FlashView\\] can't load \"broken\": .+")));
    QVERIFY(!view.reload("broken", folder.toStdString(), 1.0f));
    QVERIFY(!view.isLoaded());
    QVERIFY(!view.play("broken", 1));

    // The asynchronous load answers false, later, never before it returns.
    bool answered = false;
    // Starts as true, so the false checked at the end can only have come from the callback.
    bool ready = true;
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("\\[FlashView\\] can't load \"broken\": .+")));
    view.reload(
        "broken", folder.toStdString(), "",
        [&](bool ok) {
            answered = true;
            ready = ok;
        },
        1.0f);
    QVERIFY(!answered);
    QTRY_VERIFY(answered);
    QVERIFY(!ready);
    QVERIFY(log.codes.isEmpty());
}

void TestFlashView::frameBrokenWhilePlayingFinishesAtOnce()
{
    writeSpriteSheet(QStringLiteral("anim/torn"), QStringLiteral("torn"), 6, 10);
    FlashView view;
    EventLog log(&view);
    QVERIFY(view.reload("torn", "anim/torn", 1.0f));
    // Cut from 192 bytes to 10. This has to come after reload, which refuses raw frames of the
    // wrong size, and before play reaches frame 2, since pixels already cached might hide the
    // damage.
    QFile::resize(QStringLiteral("anim/torn/2.rgba"), 10); // damaged after loading
    QVERIFY(view.play("torn", 1));
    QTRY_VERIFY(log.codes.contains(FlashViewEventFinish));
    // No loop event: the pass never reached its end. The finish carries frame 1, the last one that
    // could be shown, and its reason names the file that failed.
    QCOMPARE(log.codes, (QList<int> { FlashViewEventStart, FlashViewEventFinish }));
    QCOMPARE(log.frames.last(), 1);
    QVERIFY(log.reasons.last().contains(QLatin1String("2.rgba")));
}

void TestFlashView::asynchronousReloadFromDisk()
{
    writeSpriteSheet(QStringLiteral("anim/a"), QStringLiteral("a"), 2);
    writeSpriteSheet(QStringLiteral("anim/b"), QStringLiteral("b"), 2);
    FlashView view;
    int answersA = 0;
    int answersB = 0;
    view.reload(
        "a", "anim/a", "", [&](bool) { ++answersA; }, 1.0f);
    // Called before the event loop has run again, so the answer for "a" is still outstanding when
    // "b" replaces it.
    view.reload(
        "b", "anim/b", "", [&](bool ok) { answersB += ok ? 1 : 100; }, 1.0f);
    QTRY_COMPARE(answersB, 1);
    QCOMPARE(answersA, 0); // superseded: never answered
    QCOMPARE(view.loadedName(), QStringLiteral("b"));
    QVERIFY(view.play("b", 1));

    // A view that is gone answers nothing.
    auto* doomed = new FlashView;
    bool called = false;
    doomed->reload(
        "a", "anim/a", "", [&](bool) { called = true; }, 1.0f);
    // Deleted before the event loop turns, while the load is still pending. The callback refers to
    // a local variable, so an answer that came after all would show in it.
    delete doomed;
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

void TestFlashView::asynchronousReloadDownloadsThePackage()
{
    // The source folder differs from the target res/flashext/fire, so the files found there later
    // can only have come out of the package.
    writeSpriteSheet(QStringLiteral("src/fire"), QStringLiteral("fire"), 3);
    QList<QPair<QByteArray, QByteArray>> entries;
    for (const QString& file : QDir(QStringLiteral("src/fire")).entryList(QDir::Files)) {
        entries << qMakePair(file.toUtf8(), peltra::test::readFile(QStringLiteral("src/fire/") + file));
    }
    peltra::test::TinyHttpServer server;
    server.route(QStringLiteral("/app/logo/flash/fire"), 200, makeZip(entries));
    // Makes the local server a resource server, which is what isResourceAddress looks for in a
    // package's address.
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("ImageResServer"), server.url(QStringLiteral("/")).toString());

    FlashView view;
    EventLog log(&view);
    bool answered = false;
    bool ready = false;
    view.reload(
        "fire", "res/flashext/fire", server.url(QStringLiteral("/app/logo/flash/fire")).toString().toStdString(),
        [&](bool ok) {
            answered = true;
            ready = ok;
            // Playing from inside the callback must work, so the view has to be fully loaded
            // before it answers.
            QVERIFY(view.play("fire", 1));
        },
        1.0f);
    QTRY_VERIFY(answered);
    QVERIFY(ready);
    QVERIFY(QFile::exists(QStringLiteral("res/flashext/fire/fire.json")));
    QTRY_VERIFY(log.codes.contains(FlashViewEventFinish));

    // The next time it is on disk: no request.
    const int requests = server.requests().size();
    answered = false;
    view.reload(
        "fire", "res/flashext/fire", server.url(QStringLiteral("/app/logo/flash/fire")).toString().toStdString(),
        [&](bool ok) { answered = ok; }, 1.0f);
    QTRY_VERIFY(answered);
    QCOMPARE(server.requests().size(), requests);

    // A failed download answers false and leaves nothing behind.
    bool failed = false;
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("downloading.*")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("can't load \"gone\".*HTTP 404.*")));
    view.reload(
        "gone", "res/flashext/gone", server.url(QStringLiteral("/nothing")).toString().toStdString(),
        [&](bool ok) { failed = !ok; }, 1.0f);
    QTRY_VERIFY(failed);
    // A folder left over here could be mistaken for a package already on disk at the next reload.
    QVERIFY(!QDir(QStringLiteral("res/flashext/gone")).exists());
}

void TestFlashView::packagesThatWouldLeaveTheirFolderAreRefused()
{
    peltra::test::TinyHttpServer server;
    server.route(QStringLiteral("/evil"), 200,
        makeZip({ qMakePair(QByteArray("evil.json"), QByteArray("{}")),
            qMakePair(QByteArray("../../escaped.txt"), QByteArray("gotcha")) }));
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("ImageResServer"), server.url(QStringLiteral("/")).toString());
    FlashView view;
    bool answered = false;
    bool ready = true;
    // From pkg/inner/evil the entry ../../escaped.txt leads to pkg/escaped.txt, which is where the
    // test looks for it.
    view.reload(
        "evil", "pkg/inner/evil", server.url(QStringLiteral("/evil")).toString().toStdString(),
        [&](bool ok) {
            answered = true;
            ready = ok;
        },
        1.0f);
    QTRY_VERIFY(answered);
    QVERIFY(!ready);
    QVERIFY(!QFile::exists(QStringLiteral("pkg/escaped.txt")));
    QVERIFY(!QFile::exists(QStringLiteral("pkg/inner/evil/evil.json")));
}

void TestFlashView::packagesComeOnlyFromResourceServers_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    // Scheme, host and port must equal those of a configured server, while the path is free. Each
    // refused row differs from a server in at least one of the three.
    QTest::newRow("image server") << QStringLiteral("http://res.peltra.test:8080/app/flash/a.zip") << true;
    QTest::newRow("host in capitals") << QStringLiteral("http://RES.peltra.test:8080/app/flash/a.zip") << true;
    QTest::newRow("second server") << QStringLiteral("https://cdn.peltra.test/x.zip") << true;
    QTest::newRow("other port") << QStringLiteral("http://res.peltra.test:9090/app/flash/a.zip") << false;
    QTest::newRow("other host") << QStringLiteral("http://evil.test:8080/app/flash/a.zip") << false;
    // Begins with the name of a permitted host, so comparing by prefix would let it through.
    QTest::newRow("look-alike host") << QStringLiteral("http://res.peltra.test.evil.test:8080/a.zip") << false;
    QTest::newRow("other scheme") << QStringLiteral("http://cdn.peltra.test/x.zip") << false;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
}

void TestFlashView::packagesComeOnlyFromResourceServers()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    // One address ends in a slash and the other doesn't. The rows for both servers show that
    // either form is accepted.
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://res.peltra.test:8080/"));
    config->setConfig(QStringLiteral("ResURLServer"), QStringLiteral("https://cdn.peltra.test"));
    config->setConfig(QStringLiteral("RRResServer"), QString());
    QCOMPARE(FlashView::isResourceAddress(QUrl(url)), allowed);
    // The configuration outlives this row and this test, so the second server is taken out again.
    config->setConfig(QStringLiteral("ResURLServer"), QString());
}

void TestFlashView::viewsOfOnePackageShareFrames()
{
    writeSpriteSheet(QStringLiteral("anim/shared"), QStringLiteral("shared"), 3);
    FlashFrameCache& cache = FlashFrameCache::instance();
    const quint64 before = cache.decodeCount();
    FlashView first;
    FlashView second;
    QVERIFY(first.reload("shared", "anim/shared", 1.0f));
    // A different scale on purpose: the cached pixels must not depend on the scale of the view
    // that asked for them.
    QVERIFY(second.reload("shared", "anim/shared", 0.5f));
    QVERIFY(first.play("shared", 0));
    QVERIFY(second.play("shared", 0));
    // Start shows frame 0 from inside play, and no event loop runs between the calls, so neither
    // view can have moved on to frame 1.
    QCOMPARE(cache.decodeCount() - before, quint64(1)); // frame 0, once for both views

    // The pixels themselves are one copy.
    FlashAnimation a;
    FlashAnimation b;
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/shared"), QStringLiteral("shared"), &a, nullptr));
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/shared"), QStringLiteral("shared"), &b, nullptr));
    // Equal cache keys mean that both QImage objects refer to the same pixel data, although the
    // two animations were loaded separately.
    QCOMPARE(a.frameImage(2).cacheKey(), b.frameImage(2).cacheKey());
    QCOMPARE(b.frameImage(2).pixelColor(0, 0), kColours[2]);
}

void TestFlashView::changedFrameFilesAreReadAgain_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("sameSize"); // only the modification time tells the change
    QTest::newRow("raw pixels, same size") << true << true;
    QTest::newRow("picture, other size") << false << false;
    QTest::newRow("picture, same size") << false << true;
}

void TestFlashView::changedFrameFilesAreReadAgain()
{
    QFETCH(bool, raw);
    QFETCH(bool, sameSize);
    // Each row gets a folder of its own, so frames cached for one row can't answer for another.
    const QString folder = QStringLiteral("anim/changed-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    QDir().mkpath(folder);
    const QString file = folder + (raw ? QStringLiteral("/0.rgba") : QStringLiteral("/0.png"));
    auto write = [&](const QColor& colour, int side) {
        QImage image(side, side, QImage::Format_RGBA8888);
        image.fill(colour);
        if (raw) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        } else {
            QVERIFY(image.save(file, "PNG"));
        }
    };
    write(Qt::red, 4);
    // Raw pixels carry no size, so their sheet has to give it. A picture brings its own, and the
    // canvas of 8 x 8 has room for both sizes written here, 4 and 6.
    writeJson(folder + QStringLiteral("/c.json"),
        raw ? QByteArray(R"({"width":8,"height":8,"frames":[{"file":"0.rgba","w":4,"h":4}]})")
            : QByteArray(R"({"width":8,"height":8,"frames":[{"file":"0.png"}]})"));
    FlashAnimation animation;
    QVERIFY(FlashAnimation::load(folder, QStringLiteral("c"), &animation, nullptr));
    QCOMPARE(animation.frameImage(0).pixelColor(1, 1), QColor(Qt::red));

    const QDateTime stamp = QFileInfo(file).lastModified();
    write(Qt::blue, sameSize ? 4 : 6);
    if (sameSize) {
        // Rewritten within the same instant: move the time on as a later write would.
        QFile touched(file);
        // ReadWrite leaves the content alone, where WriteOnly would empty the file. The file has
        // to be open for its time to be set.
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(stamp.addSecs(2), QFileDevice::FileModificationTime));
    }
    QVERIFY(FlashAnimation::load(folder, QStringLiteral("c"), &animation, nullptr));
    QCOMPARE(animation.frameImage(0).pixelColor(1, 1), QColor(Qt::blue));
    if (!raw) {
        QCOMPARE(animation.frames[0].width, sameSize ? 4 : 6); // the picture's own size, read again
    }
}

void TestFlashView::frameCacheDropsTheLeastRecentlyUsed()
{
    writeSpriteSheet(QStringLiteral("anim/lru"), QStringLiteral("lru"), 3);
    FlashAnimation animation;
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/lru"), QStringLiteral("lru"), &animation, nullptr));
    FlashFrameCache& cache = FlashFrameCache::instance();
    const int budget = cache.budgetBytes();
    cache.clear();
    cache.setBudgetBytes(2 * 8 * 6 * 4); // two frames
    auto decodesFor = [&](int index) {
        const quint64 before = cache.decodeCount();
        // The count is read before and after: 1 means decoded, 0 means served from the cache. A
        // frame that can't be read gives -1, so it isn't taken for a hit.
        const QImage image = animation.frameImage(index);
        return image.isNull() ? -1 : int(cache.decodeCount() - before);
    };
    // The second use of 0 is what matters: it leaves 1 as the older of the two. Dropping by age of
    // entry would push out 0 instead, and the fifth request would decode again.
    const QList<int> order { 0, 1, 0, 2, 0, 1 };
    const QList<int> expected { 1, 1, 0, 1, 0, 1 }; // 2 pushes out 1, the one used least recently
    QList<int> decodes;
    for (int index : order) {
        decodes << decodesFor(index);
    }
    QVERIFY(cache.usedBytes() <= cache.budgetBytes());
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the tiny budget to the tests that follow.
    cache.setBudgetBytes(budget);
    QCOMPARE(decodes, expected);
}

void TestFlashView::frameCacheLetsIdleFramesGo()
{
    writeSpriteSheet(QStringLiteral("anim/idle"), QStringLiteral("idle"), 3);
    FlashAnimation animation;
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/idle"), QStringLiteral("idle"), &animation, nullptr));
    FlashFrameCache& cache = FlashFrameCache::instance();
    const int idle = cache.idleReleaseMs();
    // The guard runs on every way out of the function, a failed check included, so the idle time
    // never leaks into later tests.
    const auto restore = qScopeGuard([&] { cache.setIdleReleaseMs(idle); });
    cache.clear();
    const int frameBytes = 8 * 6 * 4;

    // Frames in use within the idle time stay, and are not decoded again.
    cache.setIdleReleaseMs(60 * 60 * 1000);
    QVERIFY(!animation.frameImage(0).isNull());
    QVERIFY(!animation.frameImage(1).isNull());
    QCOMPARE(cache.usedBytes(), 2 * frameBytes);
    QCOMPARE(cache.releaseIdle(), 0);
    QCOMPARE(cache.usedBytes(), 2 * frameBytes);
    quint64 before = cache.decodeCount();
    QVERIFY(!animation.frameImage(1).isNull());
    QCOMPARE(cache.decodeCount(), before);

    // Past it they go, and a later play decodes them again.
    cache.setIdleReleaseMs(0);
    // With an idle time of 0 both frames count as idle at once. The return value is the number of
    // frames let go.
    QCOMPARE(cache.releaseIdle(), 2);
    QCOMPARE(cache.usedBytes(), 0);
    before = cache.decodeCount();
    QCOMPARE(animation.frameImage(1).pixelColor(0, 0), kColours[1]);
    QCOMPARE(cache.decodeCount(), before + 1);

    // Nobody has to ask: the cache lets them go by itself on the event loop.
    QVERIFY(cache.usedBytes() > 0);
    // The idle time is still 0. The wait runs the event loop, and without it the cache's own
    // release could not happen.
    QTRY_COMPARE_WITH_TIMEOUT(cache.usedBytes(), 0, 30000);
}

// A frame last used between two passes goes when its own idle time is over,
// not only at the pass after the one that found it still in use: through a
// live the cache held frames up to twice the idle time, and its level swung
// with the phase of the passes.
void TestFlashView::frameCacheLetsAFrameGoSoonAfterItsIdleTime()
{
    writeSpriteSheet(QStringLiteral("anim/due"), QStringLiteral("due"), 2);
    FlashAnimation animation;
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/due"), QStringLiteral("due"), &animation, nullptr));
    FlashFrameCache& cache = FlashFrameCache::instance();
    const int idle = cache.idleReleaseMs();
    const auto restore = qScopeGuard([&] { cache.setIdleReleaseMs(idle); });
    cache.clear();
    const int frameBytes = 8 * 6 * 4;
    const int idleMs = 6000;
    cache.setIdleReleaseMs(idleMs);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!animation.frameImage(0).isNull());
    // The second frame is used half an idle time later, so the pass that lets
    // the first one go finds it still in use.
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= idleMs / 2, idleMs);
    QVERIFY(!animation.frameImage(1).isNull());
    const qint64 secondUsed = clock.elapsed();
    // One frame's bytes left means that the first frame has gone and the second is still held. The
    // next wait sees the second one go.
    QTRY_COMPARE_WITH_TIMEOUT(cache.usedBytes(), frameBytes, 4 * idleMs);
    QTRY_COMPARE_WITH_TIMEOUT(cache.usedBytes(), 0, 4 * idleMs);
    const qint64 kept = clock.elapsed() - secondUsed;
    // The limit is 9 s. Passes coming only every 6 s would let the first frame go at 6 s, find the
    // second just 3 s old, and drop it at 12 s, 9 s after its use.
    QVERIFY2(kept < idleMs * 3 / 2,
        qPrintable(QStringLiteral("kept %1 ms after its last use, idle time %2 ms").arg(kept).arg(idleMs)));
}

void TestFlashView::hiddenViewLetsItsLastFrameGo_data()
{
    QTest::addColumn<bool>("hideWhilePlaying");
    QTest::newRow("hidden after it stopped") << false;
    QTest::newRow("hidden while it played") << true;
}

// The effect windows of a live are hidden when it ends and the frame cache is
// emptied; a stopped view must not keep its last frame's pixels through the
// next live, and must draw that frame again once shown.
void TestFlashView::hiddenViewLetsItsLastFrameGo()
{
    QFETCH(bool, hideWhilePlaying);
    writeSpriteSheet(QStringLiteral("anim/hidden"), QStringLiteral("hidden"), 4, 5);
    FlashFrameCache& cache = FlashFrameCache::instance();
    cache.clear();
    FlashView view;
    view.resize(24, 16);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    EventLog log(&view);
    QVERIFY(view.reload("hidden", "anim/hidden", 1.0f));
    view.stopWithIndex(2);
    QVERIFY(view.play("hidden", 1));
    if (hideWhilePlaying) {
        // Hidden straight after play, before the event loop turns, so the remaining frames pass
        // while the view is hidden. Hiding must not stop it.
        view.hide();
        QVERIFY(view.isPlaying());
    }
    QTRY_VERIFY(log.codes.contains(FlashViewEventFinish));
    QCOMPARE(view.currentFrame(), 2);

    // A second holder of the cached pixels tells whether the view still holds them.
    FlashAnimation animation;
    QVERIFY(FlashAnimation::load(QStringLiteral("anim/hidden"), QStringLiteral("hidden"), &animation, nullptr));
    // QImage shares its pixels by reference count. At this point the cache, this variable and
    // possibly the view refer to the same data.
    const QImage held = animation.frameImage(2);
    QVERIFY(!held.isNull());
    // Takes the cache out of the count, so the view is the one other holder left to test for.
    cache.clear();
    if (!hideWhilePlaying) {
        QVERIFY(!held.isDetached()); // on show, the view keeps its frame
        view.hide();
    }
    // Detached means that held is now the sole owner, so the view has given up its frame. This is
    // checked right after hide, with no event loop in between.
    QVERIFY(held.isDetached());

    // Shown again it draws the same frame: canvas 12 x 8 centred at (6, 4),
    // the frame 8 x 6 at (2, 1) inside it.
    view.show();
    // The cache was emptied and the view had dropped its pixels, so painting has to fetch frame 2
    // anew.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.grab().toImage();
    // The frame covers x 8..15 and y 5..10 in the view, and the two points are its opposite
    // corners, so a shifted or scaled frame would miss one of them.
    QCOMPARE(shot.pixelColor(8, 5), kColours[2]);
    QCOMPARE(shot.pixelColor(15, 10), kColours[2]);
    QCOMPARE(view.currentFrame(), 2);
}

// The test class is defined in this source file, so the code that moc generates for Q_OBJECT has
// to be included here as well, after the class.
PELTRA_TEST_MAIN(TestFlashView)
#include "tst_flashview.moc"
