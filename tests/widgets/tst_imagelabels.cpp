/*
 * Checks the widgets that show downloaded pictures against an HTTP server inside the test process,
 * which serves plain-coloured PNGs and a GIF. A test asks a label to load an address, lets the
 * event loop run until the download lands, and tells by the colour of the middle pixel which
 * picture is shown. The downloader, the picture cache and the user records are singletons that
 * outlive a single test, so several tests use their own query strings or user ids to avoid earlier
 * entries. Where a late picture must change nothing, the test first waits until the downloads and
 * their continuations are over.
 */
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "support/TableFixture.h"

#include "rglobal/RFunLevelMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/RFileDownloader.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/RAsynLabel.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RImageLabel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/RLogoFrame.h"

#include <QBuffer>
#include <QMovie>
#include <QSignalSpy>

using peltra::test::LocalServerFixture;
using peltra::test::pngBytes;
using peltra::test::TinyHttpServer;
using peltra::test::writeFile;

namespace {

// Reads the animation from the Qt resources compiled into the program. If the resource can't be
// opened the result is empty, and the tests that wait for a movie would time out.
QByteArray gif()
{
    QFile file(QStringLiteral(":/login_error.gif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A label without a picture gives an invalid QColor, which equals none of the expected colours, so
// a QTRY_COMPARE on it keeps waiting. For a picture of 40x40 the pixel read is (20, 20).
QColor centre(const QLabel* label)
{
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Every download has ended and what waited for it has run.
bool downloadsDone()
{
    // The order matters: a finished download may have only queued the call that hands its picture
    // over, so posted events are run after the count reaches zero. On a timeout of ten seconds the
    // result is false and that second step is skipped.
    return QTest::qWaitFor([] { return RFileDownloader::getInstance()->runningCount() == 0; }, 10000)
        && peltra::test::runPosted();
}

} // namespace

class TestImageLabels : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase() and owned by the test object. Its request list grows across
    // all tests, so they compare it with an earlier count.
    TinyHttpServer* m_http = nullptr;

    QString url(const QString& path) const { return m_http->url(path).toString(); }

private slots:
    // Runs once before the other slots; url() can't be used until m_http is set here.
    void initTestCase()
    {
        m_http = new TinyHttpServer(this);
        m_http->route(QStringLiteral("/red.png"), 200, pngBytes(Qt::red, QSize(40, 40)));
        m_http->route(QStringLiteral("/blue.png"), 200, pngBytes(Qt::blue, QSize(40, 40)));
        // Twice as wide as high, so that keeping and ignoring the aspect ratio give different
        // sizes.
        m_http->route(QStringLiteral("/wide.png"), 200, pngBytes(Qt::green, QSize(100, 50)));
        m_http->route(QStringLiteral("/face.gif"), 200, gif());
        // Relative picture addresses are completed against the image server.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), url(QStringLiteral("/")));
    }

    void roundLabelShowsTheServedPicture()
    {
        RImageLabel label;
        label.resize(40, 40);
        // A bare file name, unlike the full addresses of the other loadImage() tests, so this also
        // covers completion against ImageResServer.
        label.loadImage(QStringLiteral("red.png"), QString());
        QTRY_COMPARE(centre(&label), QColor(Qt::red));
        const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.width(), 40);
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0); // round: the corner is cut away
    }

    void failedDownloadKeepsThePlaceholder()
    {
        RImageLabel label;
        label.resize(40, 40);
        QPixmap placeholder(40, 40);
        placeholder.fill(Qt::gray);
        label.setPixmap(placeholder);
        const int before = m_http->requests().size();
        label.loadImage(url(QStringLiteral("/missing.png")), QString());
        // Waiting for the request comes first: before the download has started the running count
        // could still be zero, and downloadsDone() would return too early to prove anything.
        QTRY_COMPARE(m_http->requests().size(), before + 1);
        QVERIFY(downloadsDone());
        QCOMPARE(centre(&label), QColor(Qt::gray));
    }

    void onlyTheLatestRequestIsShown()
    {
        // The second picture is in the cache already and shows at once; the
        // first one's download finishes later and must not replace it.
        const QString blue = url(QStringLiteral("/blue.png"));
        // Puts the file where the label will look for this address, so no download is needed for
        // it.
        QVERIFY(writeFile(
            rUserImageInfoManager::getInstance()->getLogoFilePath(QString(), blue), pngBytes(Qt::blue, QSize(40, 40))));
        // The query makes this a different address from the plain red.png that an earlier test
        // loads, so it has a cache path of its own and really is downloaded.
        const QString red = url(QStringLiteral("/red.png")) + QStringLiteral("?late");
        const QString redPath = rUserImageInfoManager::getInstance()->getLogoFilePath(QString(), red);
        RImageLabel label;
        label.resize(40, 40);
        label.loadImage(red, QString());
        label.loadImage(blue, QString());
        // Compared without waiting: the cached picture is set within loadImage() itself.
        QCOMPARE(centre(&label), QColor(Qt::blue));
        // The file on disk shows that the older request did complete. Without this the last check
        // could pass merely because the red picture had not arrived yet.
        QTRY_VERIFY(QFile::exists(redPath));
        QVERIFY(downloadsDone());
        QCOMPARE(centre(&label), QColor(Qt::blue));
    }

    void labelGoneBeforeTheDownloadEnds()
    {
        const QString address = url(QStringLiteral("/red.png")) + QStringLiteral("?gone");
        const QString path = rUserImageInfoManager::getInstance()->getLogoFilePath(QString(), address);
        auto* label = new RImageLabel;
        label->loadImage(address, QString());
        // The label goes before control returns to the event loop, while its request is still
        // open. Getting through the rest without a crash is the actual result.
        delete label;
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY(downloadsDone()); // the continuation ran into a guarded pointer
    }

    void normalLabelScalesByTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        QTest::newRow("ignore") << int(Qt::IgnoreAspectRatio) << QSize(60, 60);
        // Fitting 100x50 into 60x60 uses the smaller factor, 60/100 = 0.6, which gives 60x30.
        QTest::newRow("keep") << int(Qt::KeepAspectRatio) << QSize(60, 30);
    }

    void normalLabelScalesByTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QSize, size);
        RImageLabelNormal label;
        label.resize(60, 60);
        // The mode travels through the data table as an int and is cast back here.
        label.loadImage(url(QStringLiteral("/wide.png")), QString(), Qt::AspectRatioMode(mode));
        QTRY_VERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), size);
    }

    void headImageLoadsOncePerAddress()
    {
        RImageLabelGif label;
        label.resize(40, 40);
        const QString face = url(QStringLiteral("/face.gif"));
        label.loadUserLogo(face, QStringLiteral("70001"));
        // loadUserLogo() appends a thumbnail query to the address, so currentUrl() differs from
        // what was passed in.
        QCOMPARE(label.currentUrl(), face + QStringLiteral("?imageMogr2/thumbnail/!100x100r"));
        QTRY_VERIFY(label.currentMovie());
        // Counted only once the movie exists, so the first load's own request is already included.
        const int requests = m_http->requests().size();
        QMovie* movie = label.currentMovie();
        label.loadUserLogo(face, QStringLiteral("70001"));
        // The same address again is a no-op: the movie object stays and its playback isn't
        // restarted.
        QCOMPARE(label.currentMovie(), movie);
        label.clearImage();
        // Clearing also forgets the address; otherwise the next call would count as a repeat and
        // show nothing.
        QVERIFY(label.currentUrl().isEmpty());
        label.loadUserLogo(face, QStringLiteral("70001"));
        QVERIFY(label.currentMovie() != movie); // shown again, from the cache
        QCOMPARE(m_http->requests().size(), requests);
    }

    void headImagePlaysOnlyForVipKinds_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("vipType");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("playing");
        QTest::newRow("vip 180") << "71001" << 180 << true << true;
        QTest::newRow("vip 0") << "71002" << 0 << true << false;
        // No user record is added for this row, so its vipType of 0 goes unused. An unknown user's
        // picture plays, while a known user of kind 0 gets a still one.
        QTest::newRow("not cached") << "71003" << 0 << false << true;
    }

    void headImagePlaysOnlyForVipKinds()
    {
        QFETCH(QString, userId);
        QFETCH(int, vipType);
        QFETCH(bool, cached);
        QFETCH(bool, playing);
        // Records stay in the shared manager after the row ends, which is why each row has its own
        // user id.
        if (cached) {
            QSharedPointer<rUserInfo> record(new rUserInfo(userId));
            record->m_eVipType = vipType;
            rUserInfoManager::getInstance()->addUserInfo(record);
        }
        RImageLabelGif label;
        label.resize(40, 40);
        label.loadUserLogo(url(QStringLiteral("/face.gif")), userId);
        QTRY_VERIFY(label.currentMovie());
        // Any state other than Running, paused included, counts as not playing.
        QCOMPARE(label.currentMovie()->state() == QMovie::Running, playing);
    }

    void keyedPicturesReachTheLastBoundLabel()
    {
        RAsynLabelManager manager;
        QLabel first;
        QLabel second;
        manager.bindLabel(QStringLiteral("medal"), &first);
        // Binding a key again replaces its label instead of adding a second one, so the picture
        // set below reaches this label alone.
        manager.bindLabel(QStringLiteral("medal"), &second);
        // Asking twice for one key must give the same object, or connections made through the
        // first would miss later pictures.
        QCOMPARE(manager.getSignal(QStringLiteral("medal")), manager.getSignal(QStringLiteral("medal")));
        QCOMPARE(manager.getSignal(QStringLiteral("medal"))->key(), QStringLiteral("medal"));
        QPixmap red(4, 4);
        red.fill(Qt::red);
        manager.setPixmapByKey(QStringLiteral("medal"), red);
        QVERIFY(first.pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(centre(&second), QColor(Qt::red));
    }

    void deliveredPictureGoesToItsOwnLabelOnly()
    {
        RAsynLabelManager manager;
        RAsynLabel label;
        label.resize(20, 20);
        label.setScaled(true);
        QLabel other;
        // The signal reaches every connected label and names the target in its first argument; the
        // slot has to compare that with itself.
        connect(&manager, &RAsynLabelManager::sigSetPixmap, &label, &RAsynLabel::sltSetPixmap, Qt::UniqueConnection);
        const QString path = QStringLiteral("delivered.png");
        QVERIFY(writeFile(path, pngBytes(Qt::blue, QSize(40, 20))));

        // Another label's picture and an empty path must both be passed over, and neither may log
        // anything.
        emit manager.sigSetPixmap(&other, path);
        emit manager.sigSetPixmap(&label, QString());
        QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
        // Has to be set before the emit. Qt Test also fails the test if the announced message
        // never comes, so this checks the logging as well.
        QTest::ignoreMessage(QtInfoMsg, "RAsynLabel图片不存在 missing.png");
        emit manager.sigSetPixmap(&label, QStringLiteral("missing.png"));
        QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
        emit manager.sigSetPixmap(&label, path);
        // With scaling on, the 40x20 picture is fitted into the 20x20 label with its ratio kept: a
        // factor of 0.5 gives 20x10.
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(20, 10));
    }

    void logoFrameSizesByItsFrame()
    {
        // Registers the head picture's address for this user beforehand, since setUserLogo() is
        // given only the id.
        rUserImageInfoManager::getInstance()->setImageUrl(
            QStringLiteral("72001"), url(QStringLiteral("/red.png")), LoadHeadImage);
        RLogoFrame plain;
        plain.setUserLogo(QStringLiteral("72001"), QString(), QString());
        QCOMPARE(plain.size(), QSize(18, 18));
        auto* logo = plain.findChild<QLabel*>(QStringLiteral("label_logo"));
        QCOMPARE(logo->pos(), QPoint(0, 0));
        QTRY_COMPARE(centre(logo), QColor(Qt::red));

        RLogoFrame framed;
        framed.setUserLogo(QStringLiteral("72001"), QStringLiteral("3"), QString());
        // With a frame id the widget grows by 2 pixels on each side, 18 + 2 * 2 = 22, and the
        // picture and head stamp move in by the same 2.
        QCOMPARE(framed.size(), QSize(22, 22));
        QCOMPARE(framed.findChild<QLabel*>(QStringLiteral("label_logo"))->pos(), QPoint(2, 2));
        QCOMPARE(framed.findChild<QLabel*>(QStringLiteral("label_headStamp"))->pos(), QPoint(2, 2));
    }

    void logoFrameShowsTheHeadStamp()
    {
        // The stamp's address is built from the id passed as the third argument, here 9, so the
        // route must exist before setUserLogo() asks for it.
        m_http->route(QStringLiteral("/app/images/activity/headStamp/9.png"), 200, pngBytes(Qt::yellow, QSize(40, 40)));
        RLogoFrame frame;
        frame.setUserLogo(QStringLiteral("72002"), QString(), QStringLiteral("9"));
        auto* stamp = frame.findChild<QLabel*>(QStringLiteral("label_headStamp"));
        QTRY_COMPARE(centre(stamp), QColor(Qt::yellow));
    }

    void tooltipsCarryTheOwnPointsToTheNextStep()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        server.onReply(QStringLiteral("MyCmd.getMyLevelInfo"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("MyCmd.getMyLevelInfo"),
                    { { QStringLiteral("funLevelNextPoint"), 1200 }, { QStringLiteral("charmLevelNextPoint"), 30 } })));
        // Blocks until the reply is in, because the tooltips below read the stored points: 1200
        // for the fun level and 30 for charm.
        rUserInfoManager::getInstance()->requestMyLevelInfo().wait();
        QJsonArray rows;
        for (int level = 1; level <= 40; ++level) {
            QJsonObject row;
            row.insert(QStringLiteral("level"), level);
            row.insert(QStringLiteral("levelName"), QStringLiteral("子爵%1").arg(level));
            row.insert(QStringLiteral("tierName"), QStringLiteral("子爵"));
            rows.append(row);
        }
        // The names come from this table, so it must be loaded before the tooltips are built;
        // level 35 then reads 子爵35.
        QVERIFY(RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(
            peltra::test::writeTable(QStringLiteral("tables/FunLevel.json"), QStringLiteral("FunLevel"), rows)));
        QCOMPARE(RFunLevelIcon::toolTipText(35, false), QStringLiteral("子爵35"));
        // The second argument adds the points still missing to the level's name.
        QCOMPARE(RFunLevelIcon::toolTipText(35, true), QStringLiteral("子爵35，升级到下个段位还需要1200点财富"));
        QCOMPARE(RCharmLevel::toolTipText(0, false), QStringLiteral("初来乍到0级"));
        // In these cases the number shown is the last digit of the level: 12 reads as 2 and 26 as
        // 6, each under its own title.
        QCOMPARE(RCharmLevel::toolTipText(12, false), QStringLiteral("闪耀之星2级"));
        QCOMPARE(RCharmLevel::toolTipText(26, true), QStringLiteral("倾国倾城6级，升级到下个段位还需要30点魅力"));
        server.stop();
    }
};

PELTRA_TEST_MAIN(TestImageLabels)
#include "tst_imagelabels.moc"
