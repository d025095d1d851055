/*
 * Turns small generated movies and a still WebP picture into sprite sheets with VideoMovieUtils
 * and compares the frame files pixel by pixel with the pictures that went in. Conversion is tried
 * both ways: a direct call that returns the sheet, and a call that works in the background and
 * answers through a callback on the event loop. Sheets are handed over as raw pointers that the
 * receiver must delete, so the tests wrap them in unique_ptr or delete them by hand.
 */
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TestMovie.h"

#include "rutility/VideoMovieUtils.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QThreadPool>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace VideoMovieUtils;
using peltra::test::readFile;

namespace {

using peltra::test::writeMovie;

QImage testFrame(int i)
{
    return peltra::test::testMovieFrame(i);
}

// The pixels of a frame file read back as the canvas region they cover.
QImage frameImage(const SpriteFrameVo* frame)
{
    const QByteArray raw = readFile(frame->path);
    // The image borrows the bytes of raw and does not own them; a row is width * 4 bytes, as RGBA
    // has four bytes a pixel.
    QImage image(reinterpret_cast<const uchar*>(raw.constData()), frame->width, frame->height, frame->width * 4,
        QImage::Format_RGBA8888);
    // A deep copy is needed because raw is destroyed on return.
    return image.copy();
}

} // namespace

class TestVideoMovie : public QObject
{
    Q_OBJECT

private slots:
    void saveFolder()
    {
        QCOMPARE(getSaveFolderFromFilePath(QStringLiteral("res/mp4/ABC.mp4")), QStringLiteral("res/mp4/ABC/"));
        QCOMPARE(getSaveFolderFromFilePath(QStringLiteral("/tmp/x/gift.webp")), QStringLiteral("/tmp/x/gift/"));
    }

    void movieToTrimmedSheetPixelForPixel()
    {
        QDir().mkpath(QStringLiteral("res/mp4"));
        const QString movie = QStringLiteral("res/mp4/TEST.mp4");
        QVERIFY(writeMovie(movie, 3));
        const QString folder = getSaveFolderFromFilePath(movie);

        SpriteSheetVo* got = nullptr;
        bool called = false;
        // The callback writes to locals by reference, so the function has to wait for it before it
        // returns.
        convertMovieFileToPngs(this, QStringLiteral("mp42png"), movie, folder, true, [&](SpriteSheetVo* sheet) {
            called = true;
            got = sheet;
        });
        QVERIFY(!called); // the work goes on elsewhere; the answer comes later on this thread
        // This runs the event loop while waiting, without which the answer could not be delivered.
        QTRY_VERIFY(called);
        QVERIFY(got);
        std::unique_ptr<SpriteSheetVo> sheet(got);
        QCOMPARE(sheet->frames.size(), 3);
        QCOMPARE(sheet->interval, 40);
        QCOMPARE(sheet->width, 10);
        QCOMPARE(sheet->height, 8);
        for (int i = 0; i < 3; ++i) {
            const SpriteFrameVo* f = sheet->frames.at(i);
            // Trimmed to the visible area: the transparent border is gone, the offset says where it was.
            QCOMPARE(f->x, 1 + i);
            // The left edge moves right by i and the width shrinks by i, so the right edge stays
            // at 9: frame 2 has x = 3 and width 6. Rows 1 to 6 of the 8 are visible.
            QCOMPARE(f->y, 1);
            QCOMPARE(f->width, 8 - i);
            QCOMPARE(f->height, 6);
            QCOMPARE(frameImage(f), testFrame(i).copy(f->x, f->y, f->width, f->height));
        }

        // Found again on disk, and a clone is a deep copy.
        SpriteSheetVo* found = nullptr;
        QVERIFY(getSpriteSheet(folder, &found, true));
        std::unique_ptr<SpriteSheetVo> again(found);
        QCOMPARE(again->frames.size(), 3);
        std::unique_ptr<SpriteSheetVo> copy(again->clone());
        QVERIFY(copy->frames.at(0) != again->frames.at(0));
        // The clone has its own frame objects, but they name the same files on disk.
        QCOMPARE(copy->frames.at(2)->path, again->frames.at(2)->path);
        // The untrimmed sheet is another one and is not there yet.
        SpriteSheetVo* none = nullptr;
        // The last argument picks the trimmed or untrimmed sheet; on failure the pointer stays
        // null.
        QVERIFY(!getSpriteSheet(folder, &none, false));
        QVERIFY(!none);
    }

    void untrimmedFramesCoverTheCanvas()
    {
        const QString movie = QStringLiteral("full.mp4");
        QVERIFY(writeMovie(movie, 2));
        std::unique_ptr<SpriteSheetVo> sheet(
            convertMovieFile(QStringLiteral("mp42png"), movie, QStringLiteral("full/"), false));
        QVERIFY(sheet);
        QCOMPARE(sheet->frames.size(), 2);
        QCOMPARE(sheet->frames.at(1)->x, 0);
        QCOMPARE(frameImage(sheet->frames.at(1)), testFrame(1));
    }

    void webpToSheet()
    {
        QImage picture(6, 4, QImage::Format_RGBA8888);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The largest values are 40 * 5 = 200 and 60 * 3 = 180, so the colours stay in
                // range and every pixel differs from the others.
                picture.setPixelColor(x, y, QColor(40 * x, 60 * y, 200, 255));
            }
        }
        QImageWriter writer(QStringLiteral("still.webp"), "webp");
        writer.setQuality(100); // lossless
        QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
        std::unique_ptr<SpriteSheetVo> sheet(convertMovieFile(
            QStringLiteral("webp2png"), QStringLiteral("still.webp"), QStringLiteral("still/"), false));
        QVERIFY(sheet);
        QCOMPARE(sheet->frames.size(), 1);
        QCOMPARE(frameImage(sheet->frames.at(0)), picture);
    }

    void brokenMovieGivesNoSheet()
    {
        QFile bad(QStringLiteral("bad.mp4"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(1000, 'x'));
        bad.close();
        bool called = false;
        // Any value but null will do: it shows that the callback really passed null and did not
        // leave the variable alone. It is never dereferenced.
        SpriteSheetVo* got = reinterpret_cast<SpriteSheetVo*>(1);
        convertMovieFileToPngs(this, QStringLiteral("mp42png"), QStringLiteral("bad.mp4"), QStringLiteral("bad/"), true,
            [&](SpriteSheetVo* sheet) {
                called = true;
                got = sheet;
            });
        QTRY_VERIFY(called);
        QVERIFY(!got);
        SpriteSheetVo* none = nullptr;
        QVERIFY(!getSpriteSheet(QStringLiteral("bad/"), &none, true));
    }

    void goneContextGetsNoCallback()
    {
        QVERIFY(writeMovie(QStringLiteral("late.mp4"), 2));
        bool called = false;
        auto* context = new QObject;
        convertMovieFileToPngs(context, QStringLiteral("mp42png"), QStringLiteral("late.mp4"), QStringLiteral("late/"),
            true, [&](SpriteSheetVo* sheet) {
                called = true;
                delete sheet;
            });
        // Control has not gone back to the event loop since the call, so no answer can have been
        // delivered yet.
        delete context;
        // The conversion still finishes and leaves its sheet on disk, but nobody is called.
        // (QTRY_VERIFY evaluates its expression once more after it held.)
        const auto sheetReadsBack = [] {
            SpriteSheetVo* sheet = nullptr;
            const bool read = getSpriteSheet(QStringLiteral("late/"), &sheet, true);
            // Every successful read allocates a new sheet, and the wait below reads repeatedly.
            delete sheet;
            return read;
        };
        QTRY_VERIFY(sheetReadsBack());
        // The sheet can be on disk before the worker has ended. Waiting for the pool and then
        // delivering the posted events gives a late callback its chance to show up before the
        // check.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }
};

PELTRA_TEST_MAIN(TestVideoMovie)
#include "tst_videomovie.moc"
