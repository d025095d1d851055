// The image cache: user picture records, downloads into "res/" from the
// local server with relative URLs completed, shared transfers, failed writes,
// the retry throttle, the own avatar, unsafe names and animation packages.
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/images/RCachePath.h"
#include "service/images/RFileDownloader.h"
#include "service/images/rCuteInfoManager.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::settle;

// Tests run against one local HTTP server, and each request path that reaches it is collected in
// m_httpPaths, so a test can tell a real download from an answer out of the cache by counting. The
// managers are singletons and "res/" stays on disk between tests, which is why tests that need a
// fresh picture use a user id or URL of their own. initTestCase() has to run first because it
// starts the server and reads the address that expected URLs are built from; init() then empties
// the request list for each test.
class TestImageCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needed so that QSignalSpy can store the enum argument of a signal;
        // picturesThatArriveAreAnnounced() reads it back with value<E_LoadImageType>().
        qRegisterMetaType<E_LoadImageType>("E_LoadImageType");
        QVERIFY(m_server.start());
        m_imageServer = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
        // A loopback address proves that relative picture URLs will be completed to the local
        // server. A run with any other address stops here, before a test downloads.
        QVERIFY(m_imageServer.startsWith(QStringLiteral("http://127.0.0.1:")));
        // The test object is the context, so the slot runs in its thread and the connection ends
        // with it.
        connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, this,
            [this](const RLocalHttpRequest& request) { m_httpPaths << request.path; });
    }

    void cleanupTestCase() { m_server.stop(); }

    // Qt Test calls this before each test function and also before each data row, so request
    // counts start at zero every time. Records held by the managers and files under "res/" are
    // left as they are.
    void init() { m_httpPaths.clear(); }

    // Three kinds on one record show that completion depends on the kind as well as on the URL:
    // the relative head URL gets the server address in front, the relative frame URL is kept as
    // given, and an absolute URL is left alone.
    void recordsCompleteRelativeHeadAndIconUrls()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(QStringLiteral("r1"), QStringLiteral("image/head/10001.png"), LoadHeadImage);
        images->setImageUrl(QStringLiteral("r1"), QStringLiteral("frame/2.png"), LoadHeadFrame);
        images->setImageUrl(QStringLiteral("r1"), QStringLiteral("https://cdn/x.png"), LoadCuteIcon);
        const auto info = images->getImageInfo(QStringLiteral("r1"));
        QCOMPARE(info->getImageUrl(LoadHeadImage), m_imageServer + QStringLiteral("image/head/10001.png"));
        QCOMPARE(info->getImageUrl(LoadHeadFrame), QStringLiteral("frame/2.png"));
        QCOMPARE(info->getImageUrl(LoadCuteIcon), QStringLiteral("https://cdn/x.png"));
        // An empty key must not create a record, otherwise pictures without an owner would all
        // meet in the same entry.
        images->setHeadFrameId(QString(), QStringLiteral("1"));
        QVERIFY(!images->hasImageInfo(QString()));
        QVERIFY(!images->getImageInfo(QStringLiteral("never")));
    }

    // A head picture is named by user id plus URL digest, so a new URL leads to a new file. An
    // icon is named without the user, so p1 and p2 share one copy. The comparisons are textual,
    // which makes the double slash in "res/logo//" part of the expected result.
    void pathsFollowTheFileNameRules()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        QVERIFY(images->getImagePath(QStringLiteral("unknown"), LoadHeadImage).isEmpty());
        images->setImageUrl(QStringLiteral("p1"), QStringLiteral("http://a/b.png"), LoadHeadImage);
        images->setImageUrl(QStringLiteral("p1"), QStringLiteral("http://a/cute.png"), LoadCuteIcon);
        images->setImageUrl(QStringLiteral("p2"), QStringLiteral("http://a/cute.png"), LoadCuteIcon);
        QCOMPARE(images->getImagePath(QStringLiteral("p1"), LoadHeadImage),
            QStringLiteral("res/logo//p1_") + RCachePath::digest(QStringLiteral("http://a/b.png")));
        QCOMPARE(images->getImagePath(QStringLiteral("p1"), LoadCuteIcon),
            images->getImagePath(QStringLiteral("p2"), LoadCuteIcon));
        // p2 has a record, made by its icon URL, but no head URL, so it gets the built-in picture.
        // The id "unknown" above has no record at all and gets an empty path.
        QCOMPARE(images->getImagePath(QStringLiteral("p2"), LoadHeadImage), QStringLiteral(":/default.jpg"));
        QCOMPARE(images->getTempImagePath(QStringLiteral("http://a/b.png")),
            QStringLiteral("res/temp/") + RCachePath::digest(QStringLiteral("http://a/b.png")));
    }

    void unsafeIdsStayInsideTheCache_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("parent folders") << "../../etc/passwd";
        QTest::newRow("absolute") << "/tmp/x";
        // After C++ escaping the id is ..\..\x, which covers the separator used on Windows.
        QTest::newRow("backslash") << "..\\..\\x";
    }

    // The user id becomes part of a file name, so each id must still give a path below "res/logo"
    // without "..". The rule is checked on the path text first and then on a real download.
    void unsafeIdsStayInsideTheCache()
    {
        QFETCH(QString, userId);
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(userId, QStringLiteral("image/head/10002.png"), LoadHeadImage);
        const QString path = images->getImagePath(userId, LoadHeadImage);
        QVERIFY(!path.isEmpty());
        QVERIFY(RCachePath::isUnder(QStringLiteral("res/logo"), path));
        QVERIFY(!path.contains(QStringLiteral("..")));
        // The own avatar has its own path rule, so it is checked separately; the built-in logo is
        // the one accepted answer outside the folder.
        QVERIFY(RCachePath::isUnder(QStringLiteral("res/logo"), images->getMyLogoPath(userId))
            || images->getMyLogoPath(userId) == QStringLiteral(":/logo.png"));
        // The download has to end up at the very path that getImagePath() reported, so both must
        // turn the id into a file name in the same way.
        QVERIFY(settle(images->requestLoadImage(userId, LoadHeadImage, true)).fulfilled);
        QVERIFY(RCachePath::isReadableImage(path));
    }

    void headImageDownloadsIntoTheCacheFromARelativeUrl()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(QStringLiteral("10001"), QStringLiteral("image/head/10001.png"), LoadHeadImage);
        const QString path = images->getImagePath(QStringLiteral("10001"), LoadHeadImage);
        // The file must be absent at the start. With the check flag set, a readable copy already
        // on disk would answer the request and the server would see nothing.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(settle(images->requestLoadImage(QStringLiteral("10001"), LoadHeadImage, true)).fulfilled);
        QVERIFY(RCachePath::isReadableImage(path));
        QCOMPARE(m_httpPaths, QStringList { QStringLiteral("/image/head/10001.png") });
        // No temporary file is left beside the picture.
        QCOMPARE(
            QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("10001_")).size(), 1);

        // A readable copy is enough with the check flag; without it the picture comes again.
        QVERIFY(settle(images->requestLoadImage(QStringLiteral("10001"), LoadHeadImage, true)).fulfilled);
        QCOMPARE(m_httpPaths.size(), 1);
        QVERIFY(settle(images->requestLoadImage(QStringLiteral("10001"), LoadHeadImage, false)).fulfilled);
        QCOMPARE(m_httpPaths.size(), 2);
    }

    // With the check flag set, a file that merely exists is not enough: it must also be readable
    // as a picture. The single request at the end proves that the damaged copy was rejected and
    // replaced.
    void truncatedCopyIsFetchedAgain()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(QStringLiteral("10002"), QStringLiteral("image/head/10002.png"), LoadHeadImage);
        const QString path = images->getImagePath(QStringLiteral("10002"), LoadHeadImage);
        // QFile::open() creates a file but no folders, so the folder has to be made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The hex escape ends at P, which is no hex digit, so six bytes are written: 0x89, P, N,
        // G, CR and LF. A full PNG signature has eight, so no decoder can accept this file.
        file.write("\x89PNG\r\n");
        // Closing flushes the bytes, so the manager finds the broken file on disk and not an empty
        // one.
        file.close();
        QVERIFY(settle(images->requestLoadImage(QStringLiteral("10002"), LoadHeadImage, true)).fulfilled);
        QVERIFY(RCachePath::isReadableImage(path));
        QCOMPARE(m_httpPaths.size(), 1);
    }

    void concurrentRequestsShareOneTransfer()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(QStringLiteral("10003"), QStringLiteral("image/head/10003.png"), LoadHeadImage);
        // The three calls are made before anything is awaited, so the first transfer is still open
        // when the others arrive. Passing false rules out an answer from disk, which leaves
        // sharing as the explanation for a single request.
        auto first = images->requestLoadImage(QStringLiteral("10003"), LoadHeadImage, false);
        auto second = images->requestLoadImage(QStringLiteral("10003"), LoadHeadImage, false);
        // This call names the target path and a relative URL instead of a user. It can join the
        // running transfer only if it comes down to the same download as the other two.
        auto third = images->requestImageFile(images->getImagePath(QStringLiteral("10003"), LoadHeadImage),
            QStringLiteral("image/head/10003.png"), false);
        QVERIFY(settle(first).fulfilled);
        QVERIFY(settle(second).fulfilled);
        QVERIFY(settle(third).fulfilled);
        QCOMPARE(m_httpPaths.size(), 1);
    }

    void failedDownloadRejectsAndWritesNothing()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->setImageUrl(QStringLiteral("f1"), QStringLiteral("image/head/missing.png"), LoadHeadImage);
        const QString path = images->getImagePath(QStringLiteral("f1"), LoadHeadImage);
        // The spy is set before the first request, so it covers both the promise call and the
        // signal-driven call below.
        QSignalSpy finished(images, &rUserImageInfoManager::sigDownLoadImageFinsh);
        const auto outcome = settle(images->requestLoadImage(QStringLiteral("f1"), LoadHeadImage, true));
        QVERIFY(outcome.hasText);
        QVERIFY(outcome.text.startsWith(QStringLiteral("图片下载失败 ")));
        QVERIFY(!QFileInfo::exists(path));
        images->downLoadImageBySignals(QStringLiteral("f1"), LoadHeadImage, true);
        QVERIFY(m_server.waitForClient());
        // One request came from the promise call and one from the signal-driven call. Two in total
        // shows that a failure is not remembered as an answer: the next call asks the server
        // again.
        QTRY_COMPARE(m_httpPaths.size(), 2);
        // A count of zero means little if it is read too early, so the exchange with the server is
        // finished first.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(finished.count(), 0);
        // requestImageFile never rejects: it answers the path all the same.
        QCOMPARE(settle(images->requestImageFile(path, QStringLiteral("image/head/missing.png"), true)).value, path);
    }

    void unwritableTargetRejectsInsteadOfResolving()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // A file stands where the folder of the target should be.
        QFile blocker(QStringLiteral("res/blocked"));
        // The blocker is a plain file inside "res", so that folder must exist before open() can
        // create it.
        QDir().mkpath(QStringLiteral("res"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The URL is passed in full here, and the target "res/blocked/pic.png" cannot be created
        // because its parent is a file. The failure to write has to reach the caller as a
        // rejection with a text.
        const auto outcome = settle(images->downloadImageFile(
            QStringLiteral("res/blocked/pic.png"), m_imageServer + QStringLiteral("image/head/10004.png"), false));
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.hasText);
    }

    void headWithoutUrlAnswersTheDefaultPicture()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // Setting a frame id creates a record without any URL. That separates this case, a known
        // user with no picture, from "nobody" below, who has no record and gets a different error
        // text.
        images->setHeadFrameId(QStringLiteral("d1"), QStringLiteral("0"));
        QCOMPARE(images->getImagePath(QStringLiteral("d1"), LoadHeadImage), QStringLiteral(":/default.jpg"));
        QVERIFY(settle(images->requestLoadImage(QStringLiteral("d1"), LoadHeadImage, true)).fulfilled);
        QSignalSpy finished(images, &rUserImageInfoManager::sigDownLoadImageFinsh);
        images->downLoadImageBySignals(QStringLiteral("d1"), LoadHeadImage, true);
        // The count is read straight after the call, so the signal must be emitted before
        // downLoadImageBySignals() returns when the default picture is the answer.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(1).toString(), QStringLiteral(":/default.jpg"));
        QVERIFY(m_httpPaths.isEmpty());
        // Any other kind without a URL is a failure.
        QCOMPARE(settle(images->requestLoadImage(QStringLiteral("d1"), LoadCuteIcon, true)).text,
            QStringLiteral("requestLoadImage下载错误：fileName或者url空"));
        QCOMPARE(settle(images->requestLoadImage(QStringLiteral("nobody"), LoadHeadImage, true)).text,
            QStringLiteral("requestLoadImage下载失败：uKeyId错误"));
    }

    // Every download of a user's picture says when the file is there, so
    // that a list which drew its row before can show it; the card signal
    // stays with the signal-driven download alone. A picture already on disk
    // or one the server does not have is not announced.
    void picturesThatArriveAreAnnounced_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<bool>("cardSignal");
        // Values must be streamed in the order of the columns and with exactly their types, hence
        // the conversion to QString. The tag also serves as the source of the user id in the test.
        const auto row = [](const char* tag, const char* way, const char* url, bool arrives, bool cardSignal) {
            QTest::newRow(tag) << QString::fromLatin1(way) << QString::fromLatin1(url) << arrives << cardSignal;
        };
        row("promise", "promise", "image/head/10108.png", true, false);
        row("throttled reload", "reload", "image/head/10109.png", true, false);
        row("signals", "signals", "image/head/10112.png", true, true);
        row("promise, not on the server", "promise", "image/head/none-3.png", false, false);
    }

    void picturesThatArriveAreAnnounced()
    {
        QFETCH(QString, way);
        QFETCH(QString, url);
        QFETCH(bool, arrives);
        QFETCH(bool, cardSignal);
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // Each row gets its own user, for example "throttled reload" becomes "a-throttled-reload".
        // No row can then find a file, a record or a retry count left by another.
        const QString userId = QStringLiteral("a-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        images->setImageUrl(userId, url, LoadHeadImage);
        const QString path = images->getImagePath(userId, LoadHeadImage);
        QVERIFY(!QFileInfo::exists(path));
        QSignalSpy ready(images, &rUserImageInfoManager::sigImageFileReady);
        QSignalSpy card(images, &rUserImageInfoManager::sigDownLoadImageFinsh);
        // Only the promise branch waits for the result. The other two return while the transfer
        // may still be running, so the checks after load() have to wait for the request and for
        // the downloader to become idle.
        const auto load = [&] {
            if (way == QLatin1String("promise")) {
                settle(images->requestLoadImage(userId, LoadHeadImage, true));
            } else if (way == QLatin1String("reload")) {
                images->reloadImageLimited(userId, LoadHeadImage, true);
            } else {
                images->downLoadImageBySignals(userId, LoadHeadImage, true);
            }
        };
        load();
        QTRY_COMPARE(m_httpPaths.count(QLatin1Char('/') + url), 1);
        QTRY_COMPARE(RFileDownloader::getInstance()->runningCount(), 0);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(RCachePath::isReadableImage(path), arrives);
        // When 0 is expected this check passes at once, so it relies on the waits above to give an
        // unwanted signal time to show up.
        QTRY_COMPARE(ready.size(), arrives ? 1 : 0);
        if (arrives) {
            QCOMPARE(ready.first().at(0).toString(), userId);
            QCOMPARE(ready.first().at(1).toString(), path);
            QCOMPARE(ready.first().at(2).value<E_LoadImageType>(), LoadHeadImage);
        }
        QCOMPARE(card.size(), cardSignal ? 1 : 0);

        // A copy on disk asks nothing of the server and announces nothing new.
        if (arrives && way != QLatin1String("reload")) {
            load();
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(m_httpPaths.count(QLatin1Char('/') + url), 1);
            QCOMPARE(ready.size(), 1);
        }
    }

    // A clock driven by the test replaces real waiting. Attempts go out at seconds 0, 4, 8 and so
    // on up to 36, which makes ten; the slots from 40 to 56 are also four seconds apart but are
    // refused because the maximum is reached.
    void retryThrottleAllowsTenAttemptsFourSecondsApart()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        qint64 now = 1000;
        // The lambda holds a reference to the local variable, so advancing now in the loop moves
        // the manager's clock as well.
        images->setClock([&now] { return now; });
        images->setImageUrl(QStringLiteral("t1"), QStringLiteral("image/head/none-1.png"), LoadHeadImage);
        images->setImageUrl(QStringLiteral("t1"), QStringLiteral("image/head/none-2.png"), LoadCuteIcon);
        int expected = 0;
        for (int second = 0; second < 60; ++second, ++now) {
            images->reloadImageLimited(QStringLiteral("t1"), LoadHeadImage, true);
            if (second % 4 == 0 && expected < rUserImageInfoManager::kReloadMaxCount) {
                ++expected;
            }
            QTRY_COMPARE(m_httpPaths.count(QStringLiteral("/image/head/none-1.png")), expected);
            // The transfer must be over before the next second starts, because a new attempt could
            // otherwise join the running one and not appear as a request of its own.
            QTRY_COMPARE(RFileDownloader::getInstance()->runningCount(), 0);
        }
        // The loop follows kReloadMaxCount, so this line is what fixes the limit at ten.
        QCOMPARE(expected, 10);
        // The other kind has its own count; a clock set back holds everything.
        images->reloadImageLimited(QStringLiteral("t1"), LoadCuteIcon, true);
        QTRY_COMPARE(m_httpPaths.count(QStringLiteral("/image/head/none-2.png")), 1);
        // The loop left the clock at 1060, when the icon was first tried, and it now reads 960.
        // The elapsed time is -100, which is below four seconds, so the attempt is held.
        now -= 100;
        images->reloadImageLimited(QStringLiteral("t1"), LoadCuteIcon, true);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_httpPaths.count(QStringLiteral("/image/head/none-2.png")), 1);
        // The clock lambda refers to a local variable and must be gone from the singleton before
        // this function returns.
        images->setClock({});
    }

    void ownAvatarIsFoundWhereItWasSaved()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Only the id is passed to downLoadMyLogo() below, so the relative picture URL is stored
        // with the user's details beforehand.
        users->updateUserInfo(LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
                                  { { "userId", "10005" }, { "headUrl", "image/head/10005.png" } })
                                  .data(),
            false);
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        images->downLoadMyLogo(QStringLiteral("10005"));
        // The saved avatar is named by the id alone, without a URL digest, so getMyLogoPath() can
        // find it from nothing but the id.
        const QString loginAvatar = QStringLiteral("res/logo//myLogo/10005");
        QTRY_VERIFY(RCachePath::isReadableImage(loginAvatar));
        QCOMPARE(images->getMyLogoPath(QStringLiteral("10005")), loginAvatar);

        images->downLoadMyLogo(QStringLiteral("nobody"));
        // This id was never downloaded, yet the answer is the path where its avatar would be, so a
        // returned path does not prove that the file exists.
        QCOMPARE(images->getMyLogoPath(QStringLiteral("nobody2")), QStringLiteral("res/logo//myLogo/nobody2"));
        QCOMPARE(settle(images->requestUserLogoPath(QString(), QStringLiteral("x"), true)).value,
            QStringLiteral(":/default.jpg"));
    }

    void temporaryImagesAndDecodedPictures()
    {
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        const QString url = QStringLiteral("image/head/10101.png");
        // The first call starts the download and answers null; the caller is expected to ask again
        // later.
        QVERIFY(images->getTempImageOrDownload(url).isNull());
        QVERIFY(images->getTempImageOrDownload(url).isNull()); // still under way
        // The digest is taken from the completed URL, so the server address has to be put in front
        // here, while getTempImageOrDownload() takes the relative form and completes it itself.
        const QString path = images->getTempImagePath(m_imageServer + url);
        QTRY_VERIFY(QFileInfo::exists(path));
        QTRY_COMPARE(images->getTempImageOrDownload(url), path);

        const auto picture = settle(images->requestImageByUrl(url));
        QVERIFY(picture.fulfilled);
        QCOMPARE(picture.value.size(), QSize(96, 96));
        const auto empty = settle(images->requestImageByUrl(QString()));
        QVERIFY(empty.hasError);
        QCOMPARE(empty.error.getText(), QStringLiteral("url is empty"));
        // An empty URL is fulfilled here, whereas requestImageByUrl() above treats it as an error.
        // Callers cannot rely on one rule for both.
        QVERIFY(settle(images->requestImageData(QString())).fulfilled);
    }

    void animationPackageIsUnpackedBeforeTheAnswer()
    {
        // The route has to be registered before the request is made, or the server has no package
        // to hand out.
        serveZip(QStringLiteral("fire.zip"));
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        auto first = images->requestDownLoadAnimation(QStringLiteral("fire.zip"));
        auto second = images->requestDownLoadAnimation(QStringLiteral("fire.zip"));
        const auto outcome = settle(first);
        QVERIFY2(outcome.fulfilled, qPrintable(m_httpPaths.join(QLatin1Char(','))));
        // The answer is the package folder followed by the base name without an extension:
        // "fire.zip" gives "fire/fire", and the file on disk is "fire.json". Callers have to add
        // the suffix themselves.
        QCOMPARE(outcome.value, QStringLiteral("res/animation//fire/fire"));
        // Unpacked inside the package folder by the time the promise resolves.
        QVERIFY(QFileInfo::exists(QStringLiteral("res/animation/fire/fire.json")));
        QVERIFY(QFileInfo::exists(QStringLiteral("res/animation/fire/frames/1.txt")));
        QCOMPARE(settle(second).value, outcome.value);
        QCOMPARE(m_httpPaths.size(), 1);

        QCOMPARE(settle(images->requestDownLoadAnimation(QString())).text,
            QStringLiteral("rUserImageInfoManager::requestDownLoadAnimation下载失败，参数为空 destFileName="));
    }

    // The package must be rejected as a whole. By the naming seen with "fire.zip" it belongs in
    // "res/animation/evil", so the three places checked are two levels up, three levels up (the
    // working folder) and one level up.
    void packageThatWouldLeaveItsFolderIsRefused()
    {
        serveZip(QStringLiteral("evil.zip"));
        const auto outcome
            = settle(rUserImageInfoManager::getInstance()->requestDownLoadAnimation(QStringLiteral("evil.zip")));
        QVERIFY(outcome.rejected);
        QVERIFY(!QFileInfo::exists(QStringLiteral("res/escaped.txt")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("escaped.txt")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("res/animation/escaped.txt")));
    }

    // The same URL must give different files for types 1 and 2, so a user's icon and a room's icon
    // never overwrite each other. Type 4 falls back to the common "cute" folder, and its digest is
    // taken from the relative URL as given.
    void prettyNumberIconsNameTheirOwnerKind()
    {
        rCuteInfoManager* cute = rCuteInfoManager::getInstance();
        stCuteImageInfo user;
        user.url = QStringLiteral("app/images/cute/8888.png");
        user.type = 1;
        stCuteImageInfo room = user;
        room.type = 2;
        stCuteImageInfo other = user;
        other.type = 4;
        QVERIFY(cute->getCuteImagePath(user) != cute->getCuteImagePath(room));
        QCOMPARE(cute->getCuteImagePath(other),
            QStringLiteral("res/logo//cute/") + RCachePath::digest(QStringLiteral("app/images/cute/8888.png")));
        const auto fetched = settle(cute->requestCuteImagePath(room));
        QCOMPARE(fetched.value, cute->getCuteImagePath(room));
        QVERIFY(RCachePath::isReadableImage(fetched.value));
        // A default-constructed entry still settles, with an empty path, so callers must test the
        // path before they load it.
        QVERIFY(settle(cute->requestCuteImagePath(stCuteImageInfo())).value.isEmpty());
    }

private:
    // Publishes a package from the fixtures folder in the source tree under "/app/logo/magic/",
    // the path that requestDownLoadAnimation() asks for when given the bare file name.
    void serveZip(const QString& name)
    {
        QFile file(peltra::test::sourceDir() + QStringLiteral("/tests/service/images/fixtures/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The handler runs long after this function has returned, so it captures the bytes by
        // value.
        m_server.server()->http().on(
            QStringLiteral("GET"), QStringLiteral("/app/logo/magic/") + name, [bytes](const RLocalHttpRequest&) {
                RLocalHttpResponse response;
                response.contentType = "application/zip";
                response.body = bytes;
                return response;
            });
    }

    LocalServerFixture m_server;
    // Ends with a slash, because tests append relative paths such as "image/head/10001.png"
    // directly.
    QString m_imageServer;
    // Request paths in order of arrival since the last init(). They start with a slash, so
    // comparisons against a relative URL must add one.
    QStringList m_httpPaths;
};

PELTRA_TEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
