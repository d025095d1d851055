// The widgets a private chat is made of: the fitted text bubble and its
// decoration, the picture label and its downloads, the viewer's sizes and
// formats and its zoomable labels, the two room cards, the conversation
// column's row, the emoji and sticker picker, the sticker tip, the match
// card and the wedding invitation.
#include "im/chat/CustomEmotionWindow.h"
#include "im/chat/FriendMatchItem.h"
#include "im/chat/rChatEmojiTip.h"
#include "im/items/rChatImageLabel.h"
#include "im/items/rChatImageView.h"
#include "im/items/rChatItemWidget.h"
#include "im/items/rChatRoomShare.h"
#include "im/items/rChatShareRoom.h"
#include "im/items/rChatTextBrowser.h"
#include "im/items/rViewGifLabel.h"
#include "im/items/rViewImageLabel.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RDoutuMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/effects/rWeddingInvitation.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtMath>
#include <QtTest>

#include <algorithm>

using peltra::test::TinyHttpServer;

namespace {

// This id is set as the configured user and passed to initIM. It also appears in the chat file
// paths and in the match.ini key, so those places must agree.
const QString kSelf = QStringLiteral("10001");

// Encodes a one-colour picture of the given size in memory. The tests use the bytes both as server
// replies and as files on disk, and only the dimensions matter to the checks.
QByteArray png(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates missing folders, replaces earlier content and returns the absolute path. A relative path
// lands under the working directory, and the data rows of the viewer tests reuse one name, so each
// row overwrites the last.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return QFileInfo(path).absoluteFilePath();
}

// Gives a relative path inside the signed-in user's chat files, the place where a picture label is
// expected to accept downloads.
QString imFile(const QString& name)
{
    return QStringLiteral("res/im/%1/files/%2").arg(kSelf, name);
}

// A GIF89a of the size: two colours, one pixel of data (readers fill the rest).
QByteArray tinyGif(const QSize& size)
{
    QByteArray gif("GIF89a");
    // Sixteen-bit values go low byte first, as GIF requires: 1060 is 0x0424 and is appended as
    // 0x24, 0x04.
    const auto put16 = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char((value >> 8) & 0xFF));
    };
    put16(size.width());
    put16(size.height());
    gif.append(char(0x80)).append(char(0)).append(char(0));
    // The explicit length is needed because the data starts with zero bytes; without it the
    // QByteArray would stop at the first one and be empty.
    gif.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    gif.append(char(0x2C));
    put16(0);
    put16(0);
    // The size is written a second time for the frame itself, so the single frame covers the whole
    // canvas declared above.
    put16(size.width());
    put16(size.height());
    gif.append(char(0));
    // LZW: minimum code size 2, then clear, pixel 0, end.
    gif.append(QByteArray("\x02\x02\x44\x01\x00\x3B", 6));
    return gif;
}

// Fake clock, in seconds, for the picture labels. Tests only move it forward, and its value
// carries over from one test to the next, so each test adds its own gap before loading.
qint64 g_now = 1000;
qint64 testSeconds()
{
    return g_now;
}

// Builds a wheel event with only an angle delta; 120 is one notch of an ordinary mouse wheel, and
// the sign gives the direction.
QWheelEvent wheel(int delta)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
}

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the test it is named after. The server, the log, the fake clock and the application's
// singletons live across all tests, so request counts are compared with a number taken at the
// start of a test and not with zero.
class TestChatWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The user id and image server are configured before initIM runs. If the check on initIM
    // fails, Qt Test skips all the test functions, so none runs with a half-prepared client.
    void initTestCase()
    {
        m_log.start();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // Pictures named by a relative path are looked for on the local test server:
        // image/room/c.png is expected there as /image/room/c.png.
        RGlobalConfig::getInstance()->setConfig(
            QStringLiteral("ImageResServer"), m_http.url(QStringLiteral("/")).toString());
        QVERIFY(RImMgr::getInstance()->initIM(kSelf));
        // Replaces the labels' time source through a static function pointer, so one assignment
        // serves every label and the two-second limit can be tested without waiting.
        rChatImageLabel::s_nowSeconds = testSeconds;
    }

    void cleanupTestCase() { m_log.stop(); }

    // Runs before each test function and each data row, so a check on a log line cannot be
    // satisfied by a line from an earlier test.
    void init() { m_log.clear(); }

    // A bubble is as wide as its text, at least 32 and at most its maximum;
    // wrapped text makes it taller.
    void bubbleFitsItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QString>("expect"); // "min", "max" or "natural"
        QTest::newRow("one letter") << "a" << 300 << "min";
        // Eighty wide characters exceed 300 pixels in any readable font: even at 10 pixels each
        // they need 800. The bubble therefore has to stop at the maximum and wrap.
        QTest::newRow("long paragraph") << QString(80, QChar(0x6C49)) << 300 << "max";
        // A maximum of 0 means no limit, so the same text is expected on a single long line.
        QTest::newRow("no maximum") << QString(80, QChar(0x6C49)) << 0 << "natural";
        QTest::newRow("short line") << "你好呀，朋友" << 300 << "natural";
        QTest::newRow("digits among CJK") << "第4条" << 300 << "natural";
        QTest::newRow("latin words") << "see you at nine" << 300 << "natural";
    }

    // Works out the expected size independently of the bubble: a scratch document gets the same
    // font and HTML, is laid out without a width limit, and the bubble's margins are added.
    void bubbleFitsItsText()
    {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(QString, expect);
        rChatTextBrowser bubble(QSharedPointer<RImMsg>(), nullptr);
        bubble.setBubbleId(QStringLiteral("0"));
        bubble.setPlainText(text);
        bubble.setMaxWidth(maxWidth);
        const QMargins m = bubble.contentsMargins();
        QTextDocument scratch;
        scratch.setDefaultFont(bubble.document()->defaultFont());
        scratch.setHtml(bubble.document()->toHtml());
        // Rounding up matters because a box even a fraction too narrow would wrap the last word: a
        // text of 100.2 needs 101 pixels.
        const int natural = qCeil(scratch.size().width()) + m.left() + m.right();
        if (expect == QLatin1String("min")) {
            // Confirms that the text really is narrower than 32; otherwise the width check below
            // could pass without the minimum being applied.
            QVERIFY(natural < 32);
            QCOMPARE(bubble.width(), 32);
        } else if (expect == QLatin1String("max")) {
            QCOMPARE(bubble.width(), maxWidth);
            // The text gets the maximum less the side margins. Wrapping the scratch document at
            // that inner width gives the height the bubble must have.
            scratch.setTextWidth(maxWidth - m.left() - m.right());
            QCOMPARE(bubble.height(), qCeil(scratch.size().height()) + m.top() + m.bottom());
            // Guards against both documents agreeing on an unwrapped text: the bubble must be
            // higher than two lines of its font.
            QVERIFY(bubble.height() > 2 * QFontMetrics(bubble.document()->defaultFont()).height());
        } else {
            QCOMPARE(bubble.width(), qMax(natural, 32));
            // A line that fits stays one line in the box it gets.
            scratch.setTextWidth(bubble.width() - m.left() - m.right());
            // Laying the text out again in the width the bubble really has shows that rounding and
            // margins left enough room.
            QCOMPARE(scratch.lineCount(), 1);
        }
    }

    // Faces take their full size: a shown bubble holds its text and faces
    // whole, nothing cut off at its bottom or its side.
    void bubbleHoldsItsFaces()
    {
        QWidget host;
        // The host is wider than both maximums used below, so the bubble's own limit decides its
        // width and not the host's edge.
        host.resize(500, 200);
        auto* bubble = new rChatTextBrowser(QSharedPointer<RImMsg>(), &host);
        bubble->setBubbleId(QStringLiteral("0"));
        bubble->setHtml(
            QStringLiteral("收到啦，今晚一起连麦吗？<img src=\":/emoji/12@3x.png\" width=\"28\" height=\"28\" />"
                           "<img src=\":/emoji/59@3x.png\" width=\"28\" height=\"28\" />"));
        host.show();
        bubble->setMaxWidth(400);
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QTextDocument* shown = bubble->document();
        // The check is retried while events are processed, because the layout may only follow once
        // the window is shown. The size checks below make sense only when the document is laid out
        // to the viewport's width.
        QTRY_COMPARE(shown->textWidth(), qreal(bubble->viewport()->width()));
        QVERIFY2(shown->size().height() <= bubble->viewport()->height(),
            qPrintable(QStringLiteral("%1 high in %2").arg(shown->size().height()).arg(bubble->viewport()->height())));
        // idealWidth is the width the laid-out text really uses, so this catches a face sticking
        // out at the side.
        QVERIFY(shown->idealWidth() <= bubble->viewport()->width());
        QVERIFY(bubble->height() >= 28);
        // A line that fits its box stays one line: the faces do not wrap.
        QVERIFY2(shown->size().height() < 2 * 28,
            qPrintable(QStringLiteral("%1 high for one line").arg(shown->size().height())));
        // Narrower (a scroll bar came), its text wraps to more lines: still whole.
        bubble->setMaxWidth(150);
        // Width first, then height: the new height can only be judged after the text has been
        // wrapped again at the narrower width.
        QTRY_COMPARE(shown->textWidth(), qreal(bubble->viewport()->width()));
        QTRY_VERIFY2(shown->size().height() <= bubble->viewport()->height(),
            qPrintable(QStringLiteral("%1 high in %2").arg(shown->size().height()).arg(bubble->viewport()->height())));
    }

    // The built-in looks by sender, the table's decoration once its picture
    // is there, one picture request per id, nothing for -1 on a fresh bubble.
    void bubbleDecorations()
    {
        // The table has a single row, for id 3, and is loaded before any bubble asks for that id.
        // Its border width and padding are checked again in the style sheet below.
        QVERIFY(RBubbleConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/BubbleConfig.json"), QStringLiteral("BubbleConfig"),
                QJsonArray { QJsonObject { { "bubbleId", "3" }, { "chatImage", "bubble_3_chat.png" },
                    { "version", "1" }, { "borderWidth", "17" }, { "padding", "-10" } } })));
        m_http.route(QStringLiteral("/app/images/bubble/bubble_3_chat.png"), 200, png(40, 40), "image/png");

        auto own = QSharedPointer<RImMsg>(new RImMsg(nullptr));
        // isSelf selects between the two built-in looks: this message gets the coloured
        // background, while the peer message further down leaves the flag alone and gets the small
        // top left corner.
        own->isSelf = true;
        rChatTextBrowser mine(own, nullptr);
        QVERIFY(mine.styleSheet().isEmpty());
        mine.setBubbleId(QStringLiteral("-1"));
        QVERIFY(mine.styleSheet().isEmpty());
        mine.setBubbleId(QStringLiteral("0"));
        QVERIFY(mine.styleSheet().contains(QStringLiteral("background: #5D3EFF")));
        auto peer = QSharedPointer<RImMsg>(new RImMsg(nullptr));
        rChatTextBrowser theirs(peer, nullptr);
        theirs.setBubbleId(QString());
        QVERIFY(theirs.styleSheet().contains(QStringLiteral("border-top-left-radius:4px")));

        const int before = m_http.requests().size();
        theirs.setBubbleId(QStringLiteral("3"));
        // The id is set a second time before the event loop has run, so the first picture is still
        // on its way. The second call must join that download and not start another.
        theirs.setBubbleId(QStringLiteral("3"));
        // Waits for the picture, since the style sheet gets its border image only after the
        // download. The request count below is read after this point.
        QTRY_VERIFY(theirs.styleSheet().contains(QStringLiteral("border-image")));
        QVERIFY(theirs.styleSheet().contains(QStringLiteral("border-width: 17;padding: -10;")));
        QCOMPARE(m_http.requests().size(), before + 1);

        // The greeting icon of an own bubble sits 12 left of and 12 above it.
        QWidget row;
        auto* hello = new rChatTextBrowser(own, &row);
        hello->move(100, 50);
        hello->setBubbleId(QStringLiteral("0"));
        hello->showHelloIcon();
        // The expected place follows from the move above: 100 - 12 = 88 and 50 - 12 = 38.
        QCOMPARE(hello->helloIcon()->pos(), QPoint(88, 38));
        // The row is never shown, so isVisible would be false for any child of it; isHidden tells
        // whether the icon itself was hidden.
        QVERIFY(!hello->helloIcon()->isHidden());
    }

    // "加载中" until a picture arrives; the thumbnail about 70 on its shorter side.
    void pictureLabelSizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // The shorter side decides the scale: 350 becomes 70, a factor of 0.2, so 700 becomes 140.
        QTest::newRow("wide") << QSize(700, 350) << QSize(140, 70);
        QTest::newRow("tall") << QSize(70, 140) << QSize(70, 140);
        // Small pictures are enlarged by the same rule: 35 becomes 70, a factor of 2.
        QTest::newRow("small") << QSize(35, 35) << QSize(70, 70);
    }

    void pictureLabelSizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        // The size is part of the name, so each row has its own route and its own file and cannot
        // pick up the picture of another row.
        const QString name = QStringLiteral("/pic/%1x%2.png").arg(picture.width()).arg(picture.height());
        m_http.route(name, 200, png(picture.width(), picture.height()), "image/png");
        rChatImageLabel label(nullptr);
        QCOMPARE(label.text(), QStringLiteral("加载中"));
        // Moves well past the two-second limit, so a load in an earlier row or test cannot hold
        // this one back.
        g_now += 10;
        // mid(5) drops the leading "/pic/", leaving for example 700x350.png as the file name.
        label.loadImage(imFile(name.mid(5)), m_http.url(name).toString());
        QTRY_COMPARE(label.size(), shown);
        // The label shows still pictures through its movie as well, so a valid movie means that
        // the PNG was read.
        QVERIFY(label.movie()->isValid());
    }

    // Downloads: one per two seconds, an error page writes no file and a
    // click retries; a path outside the chat's files is never written, an
    // address that is not on the web never fetched.
    void pictureLabelDownloads()
    {
        const QString path = imFile(QStringLiteral("missing.png"));
        // A file left by an earlier run would make the later check for its absence fail and could
        // spare the label a download.
        QFile::remove(path);
        m_http.route(QStringLiteral("/pic/missing.png"), 404, QByteArrayLiteral("<html>not found</html>"), "text/html");
        rChatImageLabel label(nullptr);
        g_now += 10;
        const int before = m_http.requests().size();
        label.loadImage(path, m_http.url(QStringLiteral("/pic/missing.png")).toString());
        // The fake clock has not moved since the line above, so this load falls within the two
        // seconds and must not add a request.
        label.loadImage(path, m_http.url(QStringLiteral("/pic/missing.png")).toString());
        QTRY_COMPARE(m_http.requests().size(), before + 1);
        // The server has seen the request, but the reply may still be under way. Only after it has
        // been handled does a missing file prove that the error page was not saved.
        settleDownloads();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(label.text(), QStringLiteral("加载中"));

        m_http.route(QStringLiteral("/pic/missing.png"), 200, png(20, 20), "image/png");
        // One second after the load is still inside the limit, so the click below must send
        // nothing. The further two seconds added later make three, and then a click may try again.
        g_now += 1;
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(m_http.requests().size(), before + 1);
        g_now += 2;
        QTest::mouseClick(&label, Qt::LeftButton);
        // The click retries with the path and address remembered from loadImage; the route now
        // serves a real picture, so the file appears.
        QTRY_VERIFY(QFile::exists(path));
        QTRY_VERIFY(label.movie()->isValid());
        // A label that shows its picture sends nothing on a click.
        g_now += 10;
        QTest::mouseClick(&label, Qt::LeftButton);
        // Two requests in all: the failed first one and the successful retry.
        QCOMPARE(m_http.requests().size(), before + 2);

        // The address is a good one, so the refusal can only come from the path, which lies in the
        // working directory and not among the chat's files. Neither a request nor a file may
        // result.
        const QString outside = QDir::current().absoluteFilePath(QStringLiteral("outside.png"));
        rChatImageLabel escaping(nullptr);
        g_now += 10;
        escaping.loadImage(outside, m_http.url(QStringLiteral("/pic/missing.png")).toString());
        QVERIFY(!QFile::exists(outside));
        QCOMPARE(m_http.requests().size(), before + 2);
        QVERIFY(!m_log.lines().filter(QStringLiteral("not written")).isEmpty());

        rChatImageLabel local(nullptr);
        g_now += 10;
        // The reverse case: the path is acceptable and the address is refused because it names a
        // local file.
        local.loadImage(imFile(QStringLiteral("local.png")), QStringLiteral("file:///etc/hostname"));
        QVERIFY(!m_log.lines().filter(QStringLiteral("not a web address")).isEmpty());

        rChatImageLabel nowhere(nullptr);
        // This label was never given a path or an address, so a click has nothing to retry and
        // shows the failure text instead.
        QTest::mouseClick(&nowhere, Qt::LeftButton);
        QCOMPARE(nowhere.text(), QStringLiteral("加载失败"));
        QSignalSpy doubled(&nowhere, &rChatImageLabel::sigMouseDoubleClick);
        QTest::mouseDClick(&nowhere, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    // The format by the first bytes, whatever the name says.
    void viewerFormats_data()
    {
        QTest::addColumn<QByteArray>("head");
        // Expected results: 0 for a still picture, 1 for a GIF, -1 for anything not recognised.
        QTest::addColumn<int>("type");
        QTest::newRow("bmp") << QByteArray("BM\x00\x00\x00\x00", 6) << 0;
        // The two JPEG rows differ only in their fourth byte, so that byte is part of the
        // decision.
        QTest::newRow("jpeg e2") << QByteArray("\xFF\xD8\xFF\xE2\x00\x10", 6) << 0;
        QTest::newRow("jpeg ee") << QByteArray("\xFF\xD8\xFF\xEE\x00\x10", 6) << -1;
        QTest::newRow("png") << QByteArray("\x89PNG\r\n", 6) << 0;
        QTest::newRow("gif89a named .png") << QByteArray("GIF89a") << 1;
        QTest::newRow("gif87a") << QByteArray("GIF87a") << 1;
        QTest::newRow("text") << QByteArray("hello!") << -1;
    }

    void viewerFormats()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, type);
        // Ten zero bytes bring each file to 16, so a reader that wants more than the six given
        // bytes still gets them. The name always ends in .png, which shows that it plays no part.
        const QString path = writeFile(QStringLiteral("viewer/picture.png"), head + QByteArray(10, '\0'));
        QCOMPARE(rChatImageView::checkImageType(path), type);
        // A file that does not exist gives the same answer as an unknown format.
        QCOMPARE(rChatImageView::checkImageType(QStringLiteral("viewer/none.png")), -1);
    }

    // The still-picture area by the picture's size on a 1920 x 1080 desktop.
    void viewerSizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("area");
        // Pictures below the smallest area get the fixed 464 x 522 instead of an area shrunk
        // around them; the small square shows the same.
        QTest::newRow("small") << QSize(300, 200) << QSize(464, 522);
        QTest::newRow("wide, fits") << QSize(600, 300) << QSize(600, 300);
        // The width is cut to 1320 and the height follows in proportion: 900 * 1320 / 1600 =
        // 742.5, truncated to 742.
        QTest::newRow("wide, too wide") << QSize(1600, 900) << QSize(1320, 742);
        // In proportion the height would be 825, but a picture that is also too high gets both
        // limits, 1320 and 960, so the area does not keep its shape.
        QTest::newRow("wide, too high as well") << QSize(1600, 1000) << QSize(1320, 960);
        // Scaling to 960 high would leave a strip only 48 wide, so the expected area has a width
        // of 912 instead.
        QTest::newRow("very tall") << QSize(100, 2000) << QSize(912, 960);
        // Here the proportion is kept: 1200 becomes 960, a factor of 0.8, and 800 becomes 640.
        QTest::newRow("tall") << QSize(800, 1200) << QSize(640, 960);
        // A large square is reduced to 500 x 500, while one of 480 keeps its own size.
        QTest::newRow("big square") << QSize(800, 800) << QSize(500, 500);
        QTest::newRow("square") << QSize(480, 480) << QSize(480, 480);
        QTest::newRow("small square") << QSize(400, 400) << QSize(464, 522);
    }

    void viewerSizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, area);
        const QString path = writeFile(QStringLiteral("viewer/still.png"), png(picture.width(), picture.height()));
        rChatImageView viewer(nullptr);
        // Fixes the desktop size before the picture is opened, because the expected areas hold
        // only for 1920 x 1080 and not for the screen the test runs on.
        viewer.setDesktopSize(1920, 1080);
        viewer.toShowImageView(path);
        QVERIFY(!viewer.imageArea()->isHidden());
        // Equal minimum and maximum sizes pin the area, so a layout cannot stretch or squeeze it.
        QCOMPARE(viewer.imageArea()->minimumSize(), area);
        QCOMPARE(viewer.imageArea()->maximumSize(), area);
    }

    void viewerGifSizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // The longer side is brought down to 530: 1060 is halved, and so is 530, to 265. Smaller
        // GIFs are not enlarged.
        QTest::newRow("wide") << QSize(1060, 530) << QSize(530, 265);
        QTest::newRow("small") << QSize(200, 100) << QSize(200, 100);
        // 300 / 1060 in single precision times 530 is just under 150: truncated.
        QTest::newRow("tall") << QSize(300, 1060) << QSize(149, 530);
    }

    void viewerGifSizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        const QByteArray bytes = tinyGif(picture);
        // The file holds GIF data under a .png name, so reaching the GIF area also shows that the
        // viewer picks its display by content.
        const QString path = writeFile(QStringLiteral("viewer/anim.png"), bytes);
        rChatImageView viewer(nullptr);
        viewer.toShowImageView(path);
        QVERIFY(!viewer.gifArea()->isHidden());
        QCOMPARE(viewer.gifLabel()->displaySize(), shown);
    }

    // Zoom steps of the still picture and of the GIF, and the drag limits.
    void viewLabels()
    {
        rViewImageLabel still;
        still.resize(400, 300);
        still.setImage(QImage(1000, 500, QImage::Format_RGB32));
        // The picture is fitted by height: 500 becomes 300, a factor of 0.6, so the width of 600
        // is wider than the label.
        QCOMPARE(still.pictureSize(), QSize(600, 300));
        // grab paints the label without showing it, so the origin read next is that of a finished
        // paint. Centring 600 in 400 gives (400 - 600) / 2 = -100.
        still.grab();
        QCOMPARE(still.origin(), QPoint(-100, 0));
        QTest::mousePress(&still, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        // A move with the left button held (QTest's move carries no button).
        QMouseEvent drag(QEvent::MouseMove, QPointF(400, 150), QPointF(still.mapToGlobal(QPoint(400, 150))),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&still, &drag);
        // Painted again so that the offset is read after the drag has been drawn.
        still.grab();
        // The mouse moved 200 to the right, but only 100 of the picture is hidden on the left, so
        // the offset stops at 100 and no gap opens.
        QCOMPARE(still.offset().x(), 100);
        QTest::mouseRelease(&still, Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));

        rViewImageLabel small;
        small.resize(400, 300);
        small.setImage(QImage(300, 200, QImage::Format_RGB32));
        QCOMPARE(small.pictureSize(), QSize(300, 200));
        QWheelEvent up = wheel(120);
        QApplication::sendEvent(&small, &up);
        // One notch up enlarges by 9 percent: 300 * 1.09 = 327 and 200 * 1.09 = 218.
        QCOMPARE(small.pictureSize(), QSize(327, 218));

        rViewGifLabel gif;
        gif.setMaxSize(500, 500);
        gif.setSize(130, 100);
        QWheelEvent down = wheel(-120);
        QApplication::sendEvent(&gif, &down);
        // The GIF zooms in steps of 10 in width: 130 becomes 120, and the next notch down leaves
        // it at that lower limit.
        QCOMPARE(gif.displaySize().width(), 120);
        QApplication::sendEvent(&gif, &down);
        QCOMPARE(gif.displaySize().width(), 120);
        gif.setSize(495, 100);
        QApplication::sendEvent(&gif, &up);
        // A step that starts below the maximum is taken in full, so 495 becomes 505 although the
        // maximum is 500. The next notch up then brings it to exactly 500.
        QCOMPARE(gif.displaySize().width(), 505);
        QApplication::sendEvent(&gif, &up);
        QCOMPARE(gif.displaySize().width(), 500);
        QSignalSpy doubled(&gif, &rViewGifLabel::sigMouseDoubleClick);
        QTest::mouseDClick(&gif, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    // The card of kind 11: cover from the image server without "http",
    // caption plain, any click enters its room; bad JSON keeps the form.
    void roomShareCard()
    {
        m_http.route(QStringLiteral("/image/room/c.png"), 200, png(195, 195), "image/png");
        // Remembers how many requests there were, which is also the index of the next one; the
        // cover's path is read from that place below.
        const int before = m_http.requests().size();
        rChatRoomShare card(QStringLiteral(
            "{\"roomLogoUrl\":\"image/room/c.png\",\"type\":1,\"roomId\":\"20002\",\"desc\":\"<b>来玩</b>\"}"));
        QCOMPARE(card.roomId(), QStringLiteral("20002"));
        QCOMPARE(card.textLabel()->text(), QStringLiteral("<b>来玩</b>"));
        QCOMPARE(card.textLabel()->textFormat(), Qt::PlainText);
        // The cover arrives asynchronously, so the label has no pixmap until the event loop has
        // handled the reply.
        QTRY_VERIFY(card.imageLabel()->pixmap(Qt::ReturnByValue).isNull() == false);
        QCOMPARE(m_http.requests().at(before).path, QStringLiteral("/image/room/c.png"));
        // Cards enter a room by a signal of the shared manager, so the spy listens there and not
        // on the card. It is created just before the click and counts only from then on.
        QSignalSpy entered(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        QTest::mouseClick(&card, Qt::RightButton);
        QCOMPARE(entered.count(), 1);
        const stEnterRoom entry = entered.first().first().value<stEnterRoom>();
        QCOMPARE(entry.roomId, QStringLiteral("20002"));
        QVERIFY(entry.bConfirmSwitch);

        rChatRoomShare broken(QStringLiteral("{not json"));
        QCOMPARE(broken.textLabel()->text(), QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？"));
        QVERIFY(!m_log.lines().filter(QStringLiteral("房间分享解析失败")).isEmpty());
        // Braces are needed here: with round brackets this line would declare a function and
        // create no card.
        rChatRoomShare empty { QString() };
        QVERIFY(!m_log.lines().filter(QStringLiteral("房间分享数据空")).isEmpty());
    }

    // Share texts: the key in the right kind of item and more than five
    // fields; the caption plain; a double click on either part enters.
    void shareTextCard_data()
    {
        QTest::addColumn<QString>("kind"); // "text" or "custom"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("roomId");
        // Split at the percent signs this text has six fields; the last is the key, the one before
        // it the room id, and the one before that the cover. The next row drops one field and must
        // be ignored.
        QTest::newRow("live share") << "text"
                                    << "看直播%1%2%image/room/c.png%20003%shareLive_rR"
                                    << "20003";
        QTest::newRow("five fields") << "text"
                                     << "看直播%1%image/room/c.png%20003%shareLive_rR"
                                     << "";
        QTest::newRow("voice share in a text") << "text"
                                               << "语音%1%2%image/room/c.png%30001%shareVoiceRoom_rR"
                                               << "";
        // The voice room key counts only in a custom item and the live key only in a text item.
        // The rows before and after this one swap them and expect no room id.
        QTest::newRow("voice share") << "custom"
                                     << "语音%1%2%image/room/c.png%30001%shareVoiceRoom_rR"
                                     << "30001";
        QTest::newRow("live share in a custom item") << "custom"
                                                     << "看直播%1%2%image/room/c.png%20003%shareLive_rR"
                                                     << "";
    }

    // Puts the row's text into the chosen kind of message item, hands it to a card, and compares
    // the room id the card found and the one it sends.
    void shareTextCard()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, roomId);
        QSharedPointer<RImMsg> msg(new RImMsg(nullptr));
        if (kind == QLatin1String("text")) {
            msg->addTextItem(text);
        } else {
            msg->addCustomItem(QString(), text, QStringLiteral("type:text"));
        }
        rChatShareRoom card(nullptr);
        card.setMessage(msg);
        QCOMPARE(card.roomId(), roomId);
        QSignalSpy entered(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        QTest::mouseClick(card.textLabel(), Qt::LeftButton);
        // A single click must not enter, unlike on the other room card.
        QCOMPARE(entered.count(), 0);
        QTest::mouseDClick(card.textLabel(), Qt::LeftButton);
        // The signal is expected for refused texts as well; it then carries an empty room id, as
        // the next check shows.
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.first().first().value<stEnterRoom>().roomId, roomId);
        if (!roomId.isEmpty()) {
            QCOMPARE(card.coverUrl(), m_http.url(QStringLiteral("/image/room/c.png")).toString());
            // The caption is the first field alone, for example 看直播.
            QCOMPARE(card.textLabel()->text(), text.section(QLatin1Char('%'), 0, 0));
        }
    }

    // The conversation row: counter, hover, close button, the service name, elision.
    void conversationRow()
    {
        // The user is registered before the row is built. The test keeps the pointer and later
        // changes the nickname on the same object, so no second registration is needed.
        QSharedPointer<rUserInfo> user(new rUserInfo(QStringLiteral("10003")));
        user->m_strNickName = QStringLiteral("一个非常非常非常非常非常长的昵称");
        rUserInfoManager::getInstance()->addUserInfo(user);
        rChatItemWidget row(QStringLiteral("10003"), false);
        row.updateInfo(QStringLiteral("10003"), 1, false);
        auto* name = row.findChild<QLabel*>(QStringLiteral("labelName"));
        // U+2026 is the single ellipsis character, the sign that the long name was cut. The next
        // check makes sure the cut text, ellipsis included, really fits the label.
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(name->font()).horizontalAdvance(name->text()) <= name->width());
        auto* remain = row.findChild<QPushButton*>(QStringLiteral("pushButtonRemain"));
        auto* close = row.findChild<QPushButton*>(QStringLiteral("pushButtonClose"));
        QVERIFY(!remain->isEnabled());
        QEvent enter(QEvent::Enter);
        // Hover is simulated by sending the event directly, as the row is never shown. While the
        // pointer is over the row, the close button takes the place of the counter.
        QApplication::sendEvent(&row, &enter);
        QVERIFY(!close->isHidden());
        QVERIFY(remain->isHidden());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&row, &leave);
        QVERIFY(close->isHidden());
        QSignalSpy deleted(&row, &rChatItemWidget::sigDeleteItem);
        // click works on a hidden button as long as it is enabled, so the row need not be hovered
        // again.
        close->click();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().first().toString(), QStringLiteral("10003"));

        // Another user's change, or a kind 2 change, leaves the row.
        user->m_strNickName = QStringLiteral("短名");
        row.updateInfo(QStringLiteral("10004"), 1, false);
        row.updateInfo(QStringLiteral("10003"), 2, false);
        // The new name is short and needs no ellipsis, so an ellipsis here proves that the old
        // text is still shown.
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        row.updateInfo(QStringLiteral("10003"), 1, false);
        QCOMPARE(name->text(), QStringLiteral("短名"));
    }

    // Pages: the sticker groups in key order, then the faces, then the text
    // emoticons; a cell's place gives its sticker, face or text.
    void pickerPages()
    {
        QJsonArray rows;
        // Group 3 is written before group 1, so a picker that kept the table's order would fail
        // the page checks below.
        for (int group : { 3, 1 }) {
            // Thirteen stickers in six columns fill two rows and put one in a third, which tests a
            // partly filled last row.
            for (int i = 0; i < (group == 1 ? 13 : 2); ++i) {
                rows.append(QJsonObject { { "group", group }, { "index", i },
                    { "imageName", QStringLiteral("d_%1_%2.gif").arg(group).arg(i) }, { "version", "1" } });
            }
        }
        QVERIFY(RDoutuMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/Doutu.json"), QStringLiteral("Doutu"), rows)));
        for (int i = 0; i < 13; ++i) {
            // Only group 1 gets files. Group 3 still gets its page, but its cells must stay empty.
            writeFile(RDoutuMgr::getInstance()->getImagePathById(1, i), png(60, 60));
        }
        CustomEmotionWindow picker;
        picker.loadDoutuStickers();
        QStackedWidget* pages = picker.pages();
        // Two sticker groups, one page of faces and one of text emoticons.
        QCOMPARE(pages->count(), 4);
        // Gives a null pointer if a page is not a table, so the checks below depend on every page
        // being a QTableWidget.
        auto page = [pages](int index) { return qobject_cast<QTableWidget*>(pages->widget(index)); };
        QCOMPARE(page(0)->property("group").toInt(), 1);
        QCOMPARE(page(1)->property("group").toInt(), 3);
        QCOMPARE(page(0)->columnCount(), 6);
        QCOMPARE(page(0)->rowCount(), 3);
        QCOMPARE(page(2)->columnCount(), 11);
        QCOMPARE(page(2)->rowCount(), 11);
        QVERIFY(picker.findChild<QFrame*>(QStringLiteral("frameScroll"))->isHidden());

        QSignalSpy sticker(&picker, &CustomEmotionWindow::sigCustomEmotion);
        QSignalSpy face(&picker, &CustomEmotionWindow::sigEmotionIndex);
        QSignalSpy text(&picker, &CustomEmotionWindow::sigFaceText);
        picker.show();
        // The table's signal is emitted directly, which avoids depending on cell positions on
        // screen. Row 2, column 0 is index 2 * 6 + 0 = 12, the last sticker of group 1.
        emit page(0)->itemClicked(page(0)->item(2, 0));
        QCOMPARE(sticker.count(), 1);
        QCOMPARE(sticker.first().at(0).toString(), RDoutuMgr::getInstance()->getImagePathById(1, 12));
        QCOMPARE(sticker.first().at(1).toBool(), false);
        QVERIFY(picker.isHidden());
        // Group 3's files are missing: its cells hold no item.
        QVERIFY(!page(1)->item(0, 0));
        emit page(2)->itemClicked(page(2)->item(1, 3));
        // Faces are counted row by row over 11 columns: 1 * 11 + 3 = 14.
        QCOMPARE(face.first().first().toInt(), 14);
        emit page(3)->itemClicked(page(3)->item(0, 2));
        // The escapes keep the leading no-break space visible; it is part of the emoticon and must
        // arrive unchanged.
        QCOMPARE(text.first().first().toString(), QString::fromUtf8(u8"\u00A0( \uFF61\u1EDB \u2083\u1EDD)\u06BE"));

        // A second load changes nothing.
        picker.loadDoutuStickers();
        QCOMPARE(pages->count(), 4);
    }

    // The sticker tip: a click on a sticker that has arrived sends it and
    // closes the strip; an empty list never shows.
    void stickerTip()
    {
        rChatEmojiTip tip;
        // No paths have been set yet, so the call must leave the strip hidden.
        tip.showTip();
        QVERIFY(tip.isHidden());
        m_http.route(QStringLiteral("/tip/a.gif"), 200, png(40, 40), "image/png");
        tip.setStickerPaths({ QStringLiteral("tip/a.gif") });
        tip.show();
        tip.showTip();
        QVERIFY(tip.isVisible());
        const QList<QPushButton*> buttons = tip.findChildren<QPushButton*>();
        QPushButton* sticker = nullptr;
        for (QPushButton* button : buttons) {
            // The sticker button has no fixed name to search for, so it is found as the one button
            // that is not the close button.
            if (button->objectName() != QLatin1String("pushButton_close")) {
                sticker = button;
            }
        }
        QVERIFY(sticker);
        QSignalSpy selected(&tip, &rChatEmojiTip::sigSelectEmotion);
        // The path property stays empty until the sticker has been downloaded, so the click has to
        // wait for it.
        QTRY_VERIFY(!sticker->property("path").toString().isEmpty());
        sticker->click();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(1).toBool(), false);
        QVERIFY(tip.isHidden());
    }

    // The match card's bubble shows once a day per matched user.
    void matchCard()
    {
        FriendMatchItem card;
        // Without a match the card must stay hidden and must not create match.ini. The check for
        // the file needs a working directory with no match.ini from an earlier run.
        card.updateView();
        QVERIFY(card.findChild<QFrame*>(QStringLiteral("frame_bg"))->isHidden());
        QVERIFY(!QFile::exists(QStringLiteral("match.ini")));
        // Two lines, one with a room and one without; the third label must therefore stay hidden.
        card.setMatch(QStringLiteral("10003"), 87,
            { MatchLine { 1, QStringLiteral("<b>正在直播</b>"), QStringLiteral("20002") },
                MatchLine { 0, QStringLiteral("同城"), QString() } });
        card.updateView();
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("label_progress"))->text(), QStringLiteral("匹配度:87%"));
        QVERIFY(!card.findChild<QFrame*>(QStringLiteral("frame_bg"))->isHidden());
        auto* first = card.findChild<QLabel*>(QStringLiteral("label1"));
        // The label holds rich text because of its link, so the line's own text must arrive
        // escaped or its tags would take effect.
        QVERIFY(first->text().contains(QStringLiteral("&lt;b&gt;正在直播")));
        QVERIFY(first->text().contains(QStringLiteral("跟随进房")));
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("label3"))->isHidden());
        QSignalSpy entered(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        // Emits the label's signal in place of a real click on the link. The room entered must be
        // the one stored with the first line.
        emit first->linkActivated(QStringLiteral("跟随进房"));
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.first().first().value<stEnterRoom>().roomId, QStringLiteral("20002"));
        card.findChild<QPushButton*>(QStringLiteral("pushButton_matchClose"))->click();
        QVERIFY(card.findChild<QFrame*>(QStringLiteral("frame_bg"))->isHidden());
        QVERIFY(!card.canShowToday());
        QSettings match(QStringLiteral("match.ini"), QSettings::IniFormat);
        // The entry is kept per pair of users, here 10001/10003, so another account or another
        // match has its own day.
        QVERIFY(!match.value(kSelf + QStringLiteral("/10003")).toString().isEmpty());
    }

    // The invitation's colours follow its animation; the invited name stays text.
    void weddingInvitationColours()
    {
        rWeddingInvitation red;
        // The animation's file name selects the colour set; the pink invitation below passes a
        // different name and expects the other colours.
        red.setInvitationInfo(QStringLiteral("甲"), QStringLiteral("乙"), QString(), QString(),
            QStringLiteral("pop_eyqrj_zsqj.mp4"), QStringLiteral("<b>丙</b>"), 1767225600000);
        QVERIFY(
            red.findChild<QLabel*>(QStringLiteral("label_name1"))->styleSheet().contains(QStringLiteral("#CC1210")));
        QVERIFY(red.findChild<QLabel*>(QStringLiteral("label_date"))->styleSheet().contains(QStringLiteral("#BA4A06")));
        const QString desc = red.findChild<QLabel*>(QStringLiteral("label_desc"))->text();
        // The description carries its own font size markup and is therefore rich text, so the tags
        // in the invited name have to be escaped to show as written.
        QVERIFY(desc.contains(QStringLiteral("&lt;b&gt;丙&lt;/b&gt;")));
        QVERIFY(desc.contains(QStringLiteral("font-size:10px")));
        rWeddingInvitation pink;
        pink.setInvitationInfo(QString(), QString(), QString(), QString(), QStringLiteral("other"), QString(), 0);
        QVERIFY(
            pink.findChild<QLabel*>(QStringLiteral("label_name2"))->styleSheet().contains(QStringLiteral("#C12BB8")));
    }

private:
    // Waits until every download of the client's network access has ended
    // and been handled.
    void settleDownloads()
    {
        // Replies are children of the access manager that created them, so searching its children
        // finds the downloads still alive without the labels' help.
        QNetworkAccessManager* network = RHttpComm::getInstance()->getNetworkManager();
        const auto allFinished = [network] {
            // The list is fetched anew on every try, because replies may be deleted between two
            // tries and a kept pointer would dangle. An empty list counts as finished, so the
            // caller must first wait until its request has been sent.
            const QList<QNetworkReply*> replies = network->findChildren<QNetworkReply*>();
            return std::all_of(
                replies.cbegin(), replies.cend(), [](QNetworkReply* reply) { return reply->isFinished(); });
        };
        // On a timeout the macro marks the test as failed but returns only from this helper; the
        // calling test goes on.
        QTRY_VERIFY(allFinished());
        // Gives handlers still queued behind the finished replies a turn before the caller looks
        // at their results.
        QCoreApplication::processEvents();
    }

    // One server serves the whole run and keeps its routes, so tests use separate paths; setting a
    // route again, as the retry test does, replaces its answer.
    TinyHttpServer m_http;
    peltra::test::LogCapture m_log;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it.
PELTRA_TEST_MAIN(TestChatWidgets)
#include "tst_privatechatwidgets.moc"
