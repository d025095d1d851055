// The live media widgets: the video view's frame buffer and its binding to a
// user, the open-live settings' controls, the live-over summary and the
// player window's control strip.
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/media/RPlayerSlider.h"
#include "live/media/RRPlayer.h"
#include "live/media/VideoRender.h"
#include "live/media/VideoResolutionPresets.h"
#include "live/media/rVideoParamSet.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/settings/rBanManager.h"
#include "room/settings/rBanMask.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// A frame of one colour, bytes in the engine's order (the view reverses each
// group of four into R, G, B, A).
struct SolidFrame
{
    std::vector<unsigned char> pixels;
    TRTCVideoFrame frame;

    SolidFrame(int width, int height, QColor colour)
        : pixels(size_t(width) * size_t(height) * 4)
    {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 255; // alpha
            pixels[i + 1] = uchar(colour.blue());
            pixels[i + 2] = uchar(colour.green());
            pixels[i + 3] = uchar(colour.red());
        }
        frame.pixelFormat = 4;
        frame.data = pixels.data();
        frame.length = uint32_t(pixels.size());
        frame.width = uint32_t(width);
        frame.height = uint32_t(height);
    }
};

QColor pixelAt(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

} // namespace

class TestLiveMedia : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;

private slots:
    void initTestCase() { m_log.start(); }

    void init() { m_log.clear(); }

    // Whatever the order of writes and reads, a read shows the newest frame
    // written before it (0 = nothing, k = the k-th frame): frames written
    // while nothing reads are never held back behind an older one.
    void frameBufferHandsOverTheNewestFrame_data()
    {
        QTest::addColumn<QString>("steps"); // w: a frame written, r: a read
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("nothing written") << "rr" << QList<int> { 0, 0 };
        QTest::newRow("one") << "wrr" << QList<int> { 1, 1 };
        QTest::newRow("two before a read") << "wwrr" << QList<int> { 2, 2 };
        QTest::newRow("three before a read") << "wwwr" << QList<int> { 3 };
        QTest::newRow("four before a read") << "wwwwr" << QList<int> { 4 };
        QTest::newRow("each frame read") << "wrwrwrwr" << QList<int> { 1, 2, 3, 4 };
        QTest::newRow("two frames between reads") << "wrwwrwrwwwr" << QList<int> { 1, 3, 4, 7 };
    }

    void frameBufferHandsOverTheNewestFrame()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, shown);
        auto buffer = std::make_unique<VideoFrameBuffer>();
        int written = 0;
        QList<int> seen;
        for (QChar step : steps) {
            if (step == QLatin1Char('w')) {
                ++written;
                const unsigned char pixel[4] = { uchar(written), uchar(written), uchar(written), uchar(written) };
                QVERIFY(buffer->writeFrame(pixel, 4, 1, 1));
            } else {
                const VideoFrameSlot& slot = buffer->readFrame();
                seen << (slot.length == 0 ? 0 : int(slot.data[0]));
            }
        }
        QCOMPARE(seen, shown);
    }

    void frameBufferCopiesFramesAndRefusesOversize()
    {
        auto buffer = std::make_unique<VideoFrameBuffer>();
        const unsigned char pixels[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
        QVERIFY(buffer->writeFrame(pixels, 8, 2, 1));
        const VideoFrameSlot& slot = buffer->readFrame();
        QCOMPARE(
            QByteArray(reinterpret_cast<const char*>(slot.data), 8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08"));

        std::vector<unsigned char> big(VideoFrameSlot::kCapacity, 7);
        QVERIFY(buffer->writeFrame(big.data(), VideoFrameSlot::kCapacity - 1, 1, 1));
        QVERIFY(m_log.lines().filter(QStringLiteral("视频长度错误")).isEmpty());
        QVERIFY(!buffer->writeFrame(big.data(), VideoFrameSlot::kCapacity, 1, 1));
        QVERIFY(!buffer->writeFrame(big.data(), 0, 1, 1));
        QCOMPARE(m_log.lines().filter(QStringLiteral("视频长度错误")).size(), 2);
        QVERIFY(!buffer->writeFrame(nullptr, 4, 1, 1));
    }

    // Large frames land byte for byte, through odd tails, and a shorter
    // frame written over a longer one leaves zeros behind it in every slot.
    void largeFramesAreCopiedExactly_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("full HD") << 1920 * 1080 * 4;
        QTest::newRow("1 MiB") << (1 << 20);
        QTest::newRow("tail of 36 bytes") << (1 << 20) + 100;
        QTest::newRow("partial last group") << (1 << 20) + 66;
    }

    void largeFramesAreCopiedExactly()
    {
        QFETCH(int, length);
        std::vector<unsigned char> from(size_t(length) + 64);
        for (size_t i = 0; i < from.size(); ++i)
            from[i] = uchar(i * 131 + 7);
        auto buffer = std::make_unique<VideoFrameBuffer>();
        // The source need not be aligned.
        const unsigned char* source = from.data() + 3;
        QVERIFY(buffer->writeFrame(source, unsigned(length), 1, 1));
        const VideoFrameSlot& slot = buffer->readFrame();
        QCOMPARE(slot.length, length);
        QVERIFY(std::equal(source, source + length, slot.data));

        // Short frames written and read one by one pass through every slot,
        // the large frame's among them: none keeps anything of it.
        const unsigned char pixel[4] = { 1, 2, 3, 4 };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(buffer->writeFrame(pixel, 4, 1, 1));
            const VideoFrameSlot& shortSlot = buffer->readFrame();
            QCOMPARE(shortSlot.length, 4);
            QCOMPARE(int(shortSlot.data[0]), 1);
            QVERIFY(std::all_of(shortSlot.data + 4, shortSlot.data + length, [](unsigned char b) { return b == 0; }));
        }
    }

    // A frame shown at its own height is painted pixel for pixel in its
    // colours, opaque whatever its fourth byte says (a camera's picture has
    // no see-through parts).
    void framePaintedInItsColours_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque") << 255;
        QTest::newRow("fourth byte half") << 128;
        QTest::newRow("fourth byte zero") << 0;
    }

    void framePaintedInItsColours()
    {
        QFETCH(int, alpha);
        auto view = std::make_unique<VideoRender>();
        view->resize(64, 36);
        view->startRender(QStringLiteral("7"));
        SolidFrame solid(64, 36, QColor(10, 120, 250));
        for (size_t i = 0; i < solid.pixels.size(); i += 4)
            solid.pixels[i] = uchar(alpha);
        // One pixel of other colours, to see the picture is not shifted.
        solid.pixels[(5 * 64 + 9) * 4 + 1] = 33; // blue
        solid.pixels[(5 * 64 + 9) * 4 + 2] = 66; // green
        solid.pixels[(5 * 64 + 9) * 4 + 3] = 99; // red
        QVERIFY(view->renderFrame(QStringLiteral("7"), solid.frame));
        const QImage shown = view->grab().toImage();
        QCOMPARE(shown.pixelColor(0, 0), QColor(10, 120, 250));
        QCOMPARE(shown.pixelColor(63, 35), QColor(10, 120, 250));
        QCOMPARE(shown.pixelColor(9, 5), QColor(99, 66, 33));
        QCOMPARE(shown.pixelColor(10, 5), QColor(10, 120, 250));
    }

    void renderFrameChecksUserAndFormat_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<int>("lengthDelta");
        QTest::addColumn<int>("bufferType");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("mismatchLogged");
        QTest::newRow("bound user, exact length") << "7" << 4 << 0 << 1 << true << false;
        QTest::newRow("one byte more") << "7" << 4 << 1 << 1 << false << true;
        QTest::newRow("one byte less") << "7" << 4 << -1 << 1 << false << true;
        QTest::newRow("another user") << "8" << 4 << 0 << 1 << false << false;
        QTest::newRow("empty user") << "" << 4 << 0 << 1 << false << false;
        QTest::newRow("another buffer kind") << "7" << 4 << 0 << 2 << false << false;
    }

    void renderFrameChecksUserAndFormat()
    {
        QFETCH(QString, userId);
        QFETCH(int, pixelFormat);
        QFETCH(int, lengthDelta);
        QFETCH(int, bufferType);
        QFETCH(bool, accepted);
        QFETCH(bool, mismatchLogged);
        auto view = std::make_unique<VideoRender>();
        view->startRender(QStringLiteral("7"));
        SolidFrame solid(1280, 720, Qt::red);
        std::vector<unsigned char> longer(solid.pixels.size() + 1);
        solid.frame.data = longer.data();
        solid.frame.pixelFormat = pixelFormat;
        solid.frame.bufferType = bufferType;
        solid.frame.length = uint32_t(int(solid.pixels.size()) + lengthDelta);
        QCOMPARE(view->renderFrame(userId, solid.frame), accepted);
        QCOMPARE(!m_log.lines().filter(QStringLiteral("视频数据与格式不符")).isEmpty(), mismatchLogged);
    }

    // An I420 frame of the right length is taken but never painted as four
    // bytes a pixel: the view shows its background.
    void i420FrameOfMatchingLengthIsTaken()
    {
        auto view = std::make_unique<VideoRender>();
        view->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
        view->resize(320, 180);
        view->startRender(QStringLiteral("7"));
        std::vector<unsigned char> planes(640 * 360 * 3 / 2, 200);
        TRTCVideoFrame frame;
        frame.pixelFormat = 1;
        frame.data = planes.data();
        frame.length = uint32_t(planes.size());
        QVERIFY(view->renderFrame(QStringLiteral("7"), frame));
        QCOMPARE(pixelAt(*view, 160, 90), QColor(0, 0, 255));
    }

    // A size whose byte count wraps in 32 bits to the frame's length is
    // refused, and so is a frame of an unchecked format too large to paint.
    void wrappingOrOversizedFramesAreNotPainted()
    {
        auto view = std::make_unique<VideoRender>();
        view->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
        view->resize(320, 180);
        view->startRender(QStringLiteral("7"));
        std::vector<unsigned char> pixels(262144, 90);
        TRTCVideoFrame frame;
        frame.pixelFormat = 4;
        frame.data = pixels.data();
        frame.width = 65536;
        frame.height = 16385; // 65536 x 16385 x 4 is 262144 modulo 2^32
        frame.length = uint32_t(pixels.size());
        QVERIFY(!view->renderFrame(QStringLiteral("7"), frame));
        QVERIFY(!m_log.lines().filter(QStringLiteral("视频数据与格式不符")).isEmpty());
        frame.pixelFormat = 0; // not checked against its length
        QVERIFY(view->renderFrame(QStringLiteral("7"), frame));
        QCOMPARE(pixelAt(*view, 160, 90), QColor(0, 0, 255));
    }

    // A ban masks the shown user's picture for its seconds; the signed-in
    // user's own picture, other users and zero seconds are never masked.
    void banMaskFollowsTheShownUser_data()
    {
        QTest::addColumn<QString>("banned");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("masked");
        QTest::newRow("shown user") << "7" << 30 << true;
        QTest::newRow("zero seconds") << "7" << 0 << false;
        QTest::newRow("another user") << "8" << 30 << false;
        QTest::newRow("signed-in user") << "10001" << 30 << false;
        QTest::newRow("empty id") << "" << 30 << false;
    }

    void banMaskFollowsTheShownUser()
    {
        QFETCH(QString, banned);
        QFETCH(int, seconds);
        QFETCH(bool, masked);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        VideoRender view;
        view.resize(320, 180);
        view.show();
        view.startRender(banned == QLatin1String("10001") ? banned : QStringLiteral("7"));
        QVERIFY(!view.banMask()->isVisible());
        emit rBanManager::getInstance()->sigMaskBanInfo(banned, seconds);
        QCOMPARE(view.banMask()->isVisible(), masked);
        if (masked) {
            QVERIFY(view.banMask()->remainingMs() > 29000);
            QCOMPARE(view.banMask()->geometry(), view.rect());
            QCOMPARE(view.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
            view.stopRender();
            QVERIFY(!view.banMask()->isVisible());
        }
    }

    // Stopping frees the view: the id is empty, a late frame of the old user
    // is dropped and only the background is painted.
    void stopRenderUnbindsAndClears()
    {
        auto view = std::make_unique<VideoRender>();
        view->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
        view->resize(320, 180);
        QVERIFY(view->isStopped());
        view->startRender(QStringLiteral("7"));
        QCOMPARE(view->getUserId(), QStringLiteral("7"));
        SolidFrame solid(64, 36, Qt::red);
        QVERIFY(view->renderFrame(QStringLiteral("7"), solid.frame));
        QCOMPARE(pixelAt(*view, 160, 90), QColor(Qt::red));
        view->stopRender();
        QVERIFY(view->isStopped());
        QVERIFY(view->getUserId().isEmpty());
        QVERIFY(!view->renderFrame(QStringLiteral("7"), solid.frame));
        QCOMPARE(pixelAt(*view, 160, 90), QColor(0, 0, 255));
    }

    // A frame is scaled to the view's height and centred: black bars on a
    // wide view, equal parts cut on a narrow one.
    void paintScalesToHeightAndCentres()
    {
        auto view = std::make_unique<VideoRender>();
        view->startRender(QStringLiteral("7"));
        SolidFrame solid(1280, 720, Qt::green);
        view->resize(800, 300);
        QVERIFY(view->renderFrame(QStringLiteral("7"), solid.frame));
        QImage wide = view->grab().toImage();
        // 1280 x 720 at 300 pixels high is about 533 wide: bars of about 133.
        QCOMPARE(wide.pixelColor(100, 150), QColor(Qt::black));
        QCOMPARE(wide.pixelColor(700, 150), QColor(Qt::black));
        QCOMPARE(wide.pixelColor(400, 150), QColor(Qt::green));
        QCOMPARE(wide.pixelColor(140, 150), QColor(Qt::green));

        view->resize(400, 300);
        QImage narrow = view->grab().toImage();
        QCOMPARE(narrow.pixelColor(0, 150), QColor(Qt::green));
        QCOMPARE(narrow.pixelColor(399, 150), QColor(Qt::green));
    }

    // Frames of the previous user keep arriving on another thread while the
    // GUI thread rebinds the view: after the rebind, nothing of the previous
    // user is ever painted.
    void rebindNeverPaintsThePreviousUsersFrame()
    {
        auto view = std::make_unique<VideoRender>();
        view->resize(64, 36);
        SolidFrame oldUser(64, 36, Qt::red);
        SolidFrame newUser(64, 36, Qt::blue);
        std::atomic<bool> running { true };
        view->startRender(QStringLiteral("old"));
        VideoRender* target = view.get();
        std::unique_ptr<QThread> engine(QThread::create([&] {
            while (running)
                target->renderFrame(QStringLiteral("old"), oldUser.frame);
        }));
        engine->start();
        // A failure is noted and checked once the engine's thread has ended:
        // leaving with the thread still running would abort the whole test.
        QString failure;
        for (int round = 0; round < 40 && failure.isEmpty(); ++round) {
            view->startRender(QStringLiteral("old"));
            QThread::yieldCurrentThread();
            view->stopRender();
            view->startRender(QStringLiteral("new"));
            for (int paint = 0; paint < 3; ++paint) {
                if (pixelAt(*view, 32, 18) == QColor(Qt::red)) {
                    failure = QStringLiteral("the previous user's frame was painted in round %1").arg(round);
                    break;
                }
                view->renderFrame(QStringLiteral("new"), newUser.frame);
            }
        }
        running = false;
        engine->wait();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Every control the live-room window looks up by name is there, and the
    // widget builds without a parent or a signed-in user.
    void openLiveOptionsNamedControls()
    {
        ROpenLiveOptions options;
        QVERIFY(options.findChild<QPushButton*>(QStringLiteral("pushButton_openLive")));
        QVERIFY(options.findChild<QPushButton*>(QStringLiteral("pushButton_hide")));
        QVERIFY(options.findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle")));
        QVERIFY(options.findChild<QLabel*>(QStringLiteral("label_liveLogo")));
        QVERIFY(options.findChild<QComboBox*>(QStringLiteral("comboBox_camera")));
        QVERIFY(options.findChild<QCheckBox*>(QStringLiteral("checkBox_orientation")));
        for (const char* name :
            { "radioButton_independMode", "radioButton_unionMode", "radioButton_beautyLive", "radioButton_gameLive" })
            QVERIFY2(options.findChild<QRadioButton*>(QString::fromLatin1(name)), name);
        QCOMPARE(options.findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"))->maxLength(), 10);
        QVERIFY(options.findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"))->isChecked());
        QVERIFY(options.findChild<QRadioButton*>(QStringLiteral("radioButton_independMode"))->isChecked());
        QVERIFY(!options.findChild<QLabel*>(QStringLiteral("label_liveLogo"))->pixmap()->isNull());
    }

    // Switching the live type refills the resolution box in that type's order
    // and proposes the first entry's frame rate and bit rate.
    void liveTypeRefillsResolutions()
    {
        ROpenLiveOptions options;
        auto* beauty = options.findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"));
        auto* game = options.findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
        auto* box = options.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
        game->setChecked(true);
        QCOMPARE(box->count(), 5);
        QCOMPARE(box->itemText(0), QStringLiteral("高清1280*720(16:9)"));
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->value(), 20);
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"))->value(), 1600);
        beauty->setChecked(true);
        QStringList texts;
        QList<int> positions;
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
            positions << box->itemData(i, Qt::UserRole).toInt();
        }
        QCOMPARE(texts,
            QStringList({ QStringLiteral("标清640*480(4:3)"), QStringLiteral("标清640*360(16:9)"),
                QStringLiteral("标清960*540(16:9)"), QStringLiteral("高清960*720(4:3)"),
                QStringLiteral("高清1280*720(16:9)") }));
        QCOMPARE(positions, QList<int>({ 4, 0, 1, 5, 2 }));
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->value(), 15);
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"))->value(), 600);
        QCOMPARE(VideoResolutionPresets::keyOfSize(1024, 768), 62);
    }

    // The place lists of the shipped files: every province with its cities,
    // "其他" left out, and every city with coordinates; loading twice lists
    // nothing twice; a missing file keeps the tables.
    void placeFilesLoad()
    {
        ROpenLiveOptions options;
        QVERIFY(
            options.loadJSFile(QStringLiteral("Config/city_source.json"), QStringLiteral("Config/city_location.json")));
        const QStringList provinces = options.provinces();
        QVERIFY(provinces.size() >= 30);
        QVERIFY(
            options.loadJSFile(QStringLiteral("Config/city_source.json"), QStringLiteral("Config/city_location.json")));
        QCOMPARE(options.provinces(), provinces);
        for (const QString& province : provinces) {
            QVERIFY2(!options.citiesOf(province).contains(QStringLiteral("其他")), qPrintable(province));
            for (const QString& city : options.citiesOf(province)) {
                const QVector<double> point = options.coordinatesOf(city);
                QVERIFY2(point.size() == 2 && point[0] > 73 && point[0] < 136 && point[1] > 3 && point[1] < 54,
                    qPrintable(city));
            }
        }
        QVERIFY(!options.loadJSFile(QStringLiteral("Config/none.json"), QStringLiteral("Config/city_location.json")));
        QCOMPARE(options.provinces(), provinces);
        QVERIFY(!m_log.lines().filter(QStringLiteral("loadJSFile：打开文件失败")).isEmpty());
    }

    // Picks: a province opens its cities (the list's height follows their
    // number), a city stores the place with the widget's offset, a city
    // without coordinates stores (0, 0), "外星球" stores (0, 0) and closes.
    void placePicks()
    {
        {
            QFile list(QStringLiteral("places.json"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(R"({"citys":[{"name":"甲省","city":[{"name":"一"},{"name":"二"},{"name":"其他"},{"name":"三"}]},
                {"name":"乙省","city":[{"name":"四"},{"name":"五"},{"name":"六"},{"name":"七"}]},
                {"name":"丙省","city":[{"name":"八"},{"name":"九"},{"name":"十"},{"name":"十一"},{"name":"十二"}]}]})");
            QFile points(QStringLiteral("points.json"));
            QVERIFY(points.open(QIODevice::WriteOnly));
            points.write(R"({"一":{"lng":110.5,"lat":30.25},"二":{"lng":"x"}})");
        }
        ROpenLiveOptions options;
        QVERIFY(options.loadJSFile(QStringLiteral("places.json"), QStringLiteral("points.json")));
        QCOMPARE(options.citiesOf(QStringLiteral("甲省")), QStringList({ "一", "二", "三" }));
        auto* button = options.findChild<QPushButton*>(QStringLiteral("cityButton"));
        RLiveMgr* manager = RLiveMgr::getInstance();

        options.updateLocation();
        QListView* provinces = options.provinceView();
        QVERIFY(provinces && provinces->isVisible());
        QCOMPARE(provinces->model()->rowCount(), 4);
        QCOMPARE(provinces->model()->index(0, 0).data().toString(), QStringLiteral("外星球"));
        // Dark rows on a light list, also in the dark live window.
        QCOMPARE(provinces->grab().toImage().pixelColor(20, provinces->height() - 4), QColor(Qt::white));
        const QList<int> heights { 106, 138, 150 };
        for (int row = 1; row <= 3; ++row) {
            options.updateCombox(provinces->model()->index(row, 0));
            QVERIFY(options.cityView()->isVisible());
            QCOMPARE(options.cityView()->height(), heights.at(row - 1));
        }
        options.updateCombox(provinces->model()->index(1, 0));
        QCOMPARE(button->text(), QStringLiteral("甲省 "));
        options.sltShowClick(options.cityView()->model()->index(0, 0));
        QCOMPARE(button->text(), QStringLiteral("甲省 一"));
        QCOMPARE(manager->m_location, QStringLiteral("甲省 一"));
        QCOMPARE(manager->m_longitude, 110.5 + options.locationOffset());
        QCOMPARE(manager->m_latitude, 30.25 + options.locationOffset());
        QVERIFY(options.locationOffset() >= 0 && options.locationOffset() < 0.5);
        QVERIFY(!options.cityView()->isVisible() && !provinces->isVisible());

        options.updateLocation();
        options.updateCombox(provinces->model()->index(1, 0));
        options.sltShowClick(options.cityView()->model()->index(2, 0)); // 三: no coordinates
        QCOMPARE(manager->m_location, QStringLiteral("甲省 三"));
        QCOMPARE(manager->m_longitude, 0.0);
        QCOMPARE(manager->m_latitude, 0.0);

        options.updateLocation();
        options.updateLocation(); // a second press closes the lists
        QVERIFY(!provinces->isVisible());
        options.updateLocation();
        options.updateCombox(provinces->model()->index(0, 0));
        QCOMPARE(button->text(), QStringLiteral("外星球 "));
        QCOMPARE(manager->m_location, QStringLiteral("外星球"));
        QCOMPARE(manager->m_longitude, 0.0);
        QVERIFY(manager->m_bHasLocation);
        QVERIFY(!provinces->isVisible());
        manager->m_location.clear();
    }

    // "开始直播" hands resolution, frame rate, bit rate and orientation to the
    // controller in that order; the orientation box acts at once.
    void openLiveAppliesInOrder()
    {
        ROpenLiveOptions options;
        rrARTCController* controller = rrARTCController::getInstance();
        controller->setPortrait(false);
        auto* game = options.findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
        game->setChecked(true); // 1280 x 720 first, 20 fps, 1600 kbps
        options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->setValue(18);
        QSignalSpy updated(controller, &rrARTCController::sigVideoParamUpdate);
        const QStringList before = m_log.lines();
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("pushButton_openLive")), Qt::LeftButton);
        QCOMPARE(updated.count(), 3);
        const auto config = controller->videoEncoderConfiguration();
        QCOMPARE(QList<int>({ config.width, config.height, config.frameRate, config.bitrate, config.orientationMode }),
            QList<int>({ 1280, 720, 18, 1600, 1 }));
        const QRegularExpression step(QStringLiteral("设置(分辨率|帧率|码率|竖屏)"));
        QStringList steps;
        for (const QString& line : m_log.lines().mid(before.size())) {
            const auto match = step.match(line);
            if (match.hasMatch())
                steps << match.captured(0);
        }
        QCOMPARE(steps, QStringList({ "设置分辨率", "设置帧率", "设置码率", "设置竖屏" }));

        QTest::mouseClick(options.findChild<QCheckBox*>(QStringLiteral("checkBox_orientation")), Qt::LeftButton);
        QCOMPARE(controller->videoEncoderConfiguration().orientationMode, 2);
        QCOMPARE(controller->videoEncoderConfiguration().width, 720);
        controller->setPortrait(false);
        controller->setResolution(640, 480);
    }

    // The quality window lists the live type's sizes with the controller's
    // current one chosen, proposes values for another size without applying
    // them, saves on "保存" and applies nothing from an empty box.
    void qualityWindow()
    {
        rrARTCController* controller = rrARTCController::getInstance();
        RLiveMgr* manager = RLiveMgr::getInstance();
        controller->setPortrait(false);
        controller->setResolution(960, 540);
        controller->setFPS(18);
        controller->setBitrate(900);
        manager->m_liveType = 1;
        rVideoParamSet window;
        window.showParams();
        auto* box = window.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
        auto* fps = window.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"));
        auto* bitrate = window.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"));
        auto* tips = window.findChild<QLabel*>(QStringLiteral("label_tips"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_type"))->text(), QStringLiteral("游戏直播"));
        QCOMPARE(box->currentText(), QStringLiteral("标清960*540(16:9)"));
        QCOMPARE(fps->value(), 18);
        QCOMPARE(bitrate->value(), 900);
        QCOMPARE(tips->text(), QStringLiteral("画质参数960*540，建议帧率15，码率850"));

        window.sltResolutionActivated(0); // 高清1280*720(16:9)
        QCOMPARE(fps->value(), 20);
        QCOMPARE(bitrate->value(), 1600);
        QCOMPARE(tips->text(), QStringLiteral("画质参数1280*720，建议帧率20，码率1600"));
        QCOMPARE(controller->videoEncoderConfiguration().width, 960);
        box->setCurrentIndex(0);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_save")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        const auto config = controller->videoEncoderConfiguration();
        QCOMPARE(QList<int>({ config.width, config.height, config.frameRate, config.bitrate }),
            QList<int>({ 1280, 720, 20, 1600 }));

        manager->m_liveType = 7;
        window.showParams();
        QCOMPARE(box->count(), 0);
        QSignalSpy updated(controller, &rrARTCController::sigVideoParamUpdate);
        window.applyParams();
        QCOMPARE(updated.count(), 0);
        QVERIFY(window.isVisible());
        window.close();
        manager->m_liveType = 0;
        controller->setResolution(640, 480);
    }

    void overLiveSummaryShowsAndResets()
    {
        ROverLiveTotalInfo summary;
        RLiveMgr* manager = RLiveMgr::getInstance();
        manager->m_liveDuration = (3600 + 2 * 60 + 3) * 1000;
        manager->m_overLiveDiamondTotal = 3000000000LL;
        manager->m_overLiveNewFriendCount = 12;
        emit manager->sigGetOverLiveTotalInfoFinished();
        auto text
            = [&summary](const char* name) { return summary.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        QCOMPARE(text("label_duration"), QStringLiteral("01:02:03"));
        QCOMPARE(text("label_diamond"), QStringLiteral("3000000000"));
        QCOMPARE(text("label_maxOnlineCount"), QStringLiteral("12"));

        // A day or more keeps counting the hours.
        manager->m_liveDuration = ((25 * 60 + 3) * 60 + 10) * 1000;
        emit manager->sigGetOverLiveTotalInfoFinished();
        QCOMPARE(text("label_duration"), QStringLiteral("25:03:10"));

        summary.show();
        QSignalSpy accepted(&summary, &QDialog::accepted);
        QTest::mouseClick(summary.findChild<QPushButton*>(QStringLiteral("pushButton_restart")), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!summary.isVisible());
        QCOMPARE(text("label_duration"), QStringLiteral("00:00:00"));
        QCOMPARE(text("label_diamond"), QStringLiteral("0"));
        QCOMPARE(text("label_maxOnlineCount"), QStringLiteral("0"));
        manager->m_liveDuration = 0;
        manager->m_overLiveDiamondTotal = 0;
        manager->m_overLiveNewFriendCount = 0;
    }

    void playerTimeText_data()
    {
        QTest::addColumn<qlonglong>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "00:00";
        QTest::newRow("negative") << -5000LL << "00:00";
        QTest::newRow("65 s") << 65000LL << "01:05";
        QTest::newRow("59:59") << qlonglong((59 * 60 + 59) * 1000) << "59:59";
        QTest::newRow("1:02:05") << qlonglong((3600 + 125) * 1000) << "1:02:05";
        QTest::newRow("10 h") << qlonglong(36000) * 1000 << "10:00:00";
    }

    void playerTimeText()
    {
        QFETCH(qlonglong, ms);
        QFETCH(QString, text);
        QCOMPARE(RPlayerSlider::formatTime(ms), text);
    }

    // Pressing and releasing the slider without moving it resumes playing
    // without a seek, also after a pause from the button.
    void sliderPressReleaseResumesWithoutSeek()
    {
        RPlayerSlider slider;
        QSignalSpy play(&slider, &RPlayerSlider::sigPlay);
        QSignalSpy seek(&slider, &RPlayerSlider::sigSeek);
        auto* button = slider.findChild<QPushButton*>(QStringLiteral("pushButton_play"));
        auto* bar = slider.findChild<QSlider*>(QStringLiteral("horizontalSlider_player"));
        button->click();
        QCOMPARE(button->text(), QStringLiteral("播放"));
        emit bar->sliderPressed();
        emit bar->sliderReleased();
        QCOMPARE(seek.count(), 0);
        QCOMPARE(play.last().at(0).toBool(), true);
        QCOMPARE(button->text(), QStringLiteral("暂停"));

        slider.sltSetTotalTime(100000);
        emit bar->sliderPressed();
        bar->setValue(5000);
        emit bar->sliderReleased();
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.first().at(0).toInt(), 5000);
        QCOMPARE(seek.first().at(1).toInt(), RPlayerSlider::kScale);
    }

    void playerRefusesEmptyUrlAndPlacesStrip()
    {
        RRPlayer player;
        player.playUrl(QString());
        QVERIFY(!player.isVisible());
        QVERIFY(!m_log.lines().filter(QStringLiteral("视频地址空")).isEmpty());
        player.resize(1400, 800);
        player.show();
        QTRY_COMPARE(player.slider().y(), 800 - player.slider().height() - 10);
        QCOMPARE(player.slider().width(), 1400);
    }
};

PELTRA_TEST_MAIN(TestLiveMedia)
#include "tst_livemedia.moc"
