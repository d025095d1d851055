/*
 * Tests the shared configuration object and the start and stop of the network layer around it.
 * Configuration comes from a file, from single setters and from the SDK-init reply, and all three
 * write into the same set of keys. That set belongs to a singleton and survives from test to test,
 * so tests load or set the keys they depend on. The last test starts the embedded server, talks to
 * it over WebSocket and HTTP, and shuts both sides down again.
 */
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "localserver/RLocalServer.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"

#include <QScreen>
#include <QTcpServer>

#include <minizip/zip.h>

namespace {

// Writes a ZIP archive with the given entries (name -> content).
bool writeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    // The C interface wants the path as bytes, so it is encoded the way the file system expects.
    // APPEND_STATUS_CREATE starts a new archive instead of extending one.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info {};
        // Once ok is false the && keeps the remaining zip calls from running, while the loop still
        // ends normally and reaches the close below.
        ok = ok
            && zipOpenNewFileInZip64(zip, entry.first.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                   Z_DEFAULT_COMPRESSION, 0)
                == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands first so that it runs even after a failed entry; with ok in front, the &&
    // would skip it and leave the archive open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace

// The slots run in the order they are declared here, and Qt Test pairs each _data slot with the
// test of the same name.
class TestRGlobalConfig : public QObject
{
    Q_OBJECT

private slots:
    void loadsFlatConfiguration();
    void numbersBecomeTexts_data();
    void numbersBecomeTexts();
    void damagedFileIsNamed_data();
    void damagedFileIsNamed();
    void secretsComeFromConfiguration();
    void sdkInitReply_data();
    void sdkInitReply();
    void webPageAddresses_data();
    void webPageAddresses();
    void screenRectangles();
    void unZipFile();
    void unZipFileRefusesEscapingEntries_data();
    void unZipFileRefusesEscapingEntries();
    void initStartsTheEmbeddedServer();
};

void TestRGlobalConfig::loadsFlatConfiguration()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    QVERIFY(config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json")));
    QCOMPARE(config->getConfig(QStringLiteral("server")), QStringLiteral("local"));
    // An unknown key gives an empty text, so a caller cannot tell it from a key that is set to
    // nothing.
    QVERIFY(config->getConfig(QStringLiteral("no such key")).isEmpty());
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    QCOMPARE(config->getConfig(QStringLiteral("userId")), QStringLiteral("10001"));

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(R"({"n": 3, "f": 1.5, "b": true, "o": {"a": 1}})");
    // Closing flushes the content; the file itself stays until the object is destroyed, so it can
    // be opened again by name.
    file.close();
    QVERIFY(config->loadConfigFromFile(file.fileName()));
    QCOMPARE(config->getConfig(QStringLiteral("n")), QStringLiteral("3"));
    QCOMPARE(config->getConfig(QStringLiteral("f")), QStringLiteral("1.5"));
    QCOMPARE(config->getConfig(QStringLiteral("b")), QStringLiteral("true"));
    // A nested object is kept as one compact JSON text, without the blank that stood in the file.
    QCOMPARE(config->getConfig(QStringLiteral("o")), QStringLiteral("{\"a\":1}"));
    QCOMPARE(config->getConfig(QStringLiteral("userId")), QStringLiteral("10001")); // kept
    QVERIFY(!config->loadConfigFromFile(QStringLiteral("missing.json")));
}

void TestRGlobalConfig::numbersBecomeTexts_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << QByteArray("3") << "3";
    QTest::newRow("fraction") << QByteArray("1.5") << "1.5";
    // Seven digits on purpose: the default precision of QString::number() is six and would give
    // 0.123457.
    QTest::newRow("fraction, every digit kept") << QByteArray("0.1234567") << "0.1234567";
    // -2^63 is the smallest value a signed 64-bit integer holds, so all its digits survive.
    QTest::newRow("lowest 64-bit") << QByteArray("-9223372036854775808") << "-9223372036854775808";
    // One past the signed 64-bit range, so the value is handled as a double. The shortest digits
    // that identify it are 9223372036854776, filled up with zeros.
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << "9223372036854776000";
    // Would fit an integer, but the nearest double is 2^63, so it gives the same text as the row
    // above.
    QTest::newRow("highest 64-bit, read as 2^63") << QByteArray("9223372036854775807") << "9223372036854776000";
    QTest::newRow("below the lowest") << QByteArray("-1e19") << "-1e+19";
    QTest::newRow("huge") << QByteArray("1e300") << "1e+300";
}

// Both the file and the SDK-init reply may carry any JSON number.
void TestRGlobalConfig::numbersBecomeTexts()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, text);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("{\"fromFile\": " + number + "}");
    file.close();
    QVERIFY(config->loadConfigFromFile(file.fileName()));
    QCOMPARE(config->getConfig(QStringLiteral("fromFile")), text);
    // The same number now arrives nested under data.config of a reply with state 1, and has to
    // become the same text as from the file.
    QVERIFY(config->parseSDKInit(R"({"state":1,"data":{"config":{"fromReply":)" + number + "}}}"));
    QCOMPARE(config->getConfig(QStringLiteral("fromReply")), text);
}

void TestRGlobalConfig::damagedFileIsNamed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << false << "is empty";
    QTest::newRow("truncated") << QByteArray(R"({"server": "lo)") << false << "is not valid JSON";
    QTest::newRow("top-level array") << QByteArray(R"(["server", "local"])") << false
                                     << "holds an array, not an object";
    // Reported as invalid JSON, unlike the array above, which is parsed and then refused for its
    // kind.
    QTest::newRow("top-level text") << QByteArray(R"("local")") << false << "is not valid JSON";
    // Wrong members do not stop the load: the result is true and the damage is still recorded. The
    // message lists WSUrlServer first, although the file has sdkinit first, because capitals sort
    // before small letters.
    QTest::newRow("wrong member types") << QByteArray(R"({"server": "local", "sdkinit": null, "WSUrlServer": [1]})")
                                        << true << "member \"WSUrlServer\" is an array, member \"sdkinit\" is null";
    // 50 << 20 is 52428800 bytes. The fixed seed below gives the same junk in each run, so a
    // failure can be repeated.
    QByteArray junk(50 << 20, '\0');
    QRandomGenerator generator(18);
    for (char& c : junk) {
        c = char(generator.bounded(256));
    }
    QTest::newRow("50 MB of junk") << junk << false << "is not valid JSON";
}

// A damaged configuration file is logged at error level with its path and
// what is wrong with it, and stays recorded for the start-up to show.
void TestRGlobalConfig::damagedFileIsNamed()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(QString, reason);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    // A good load comes first. It clears the damage left by the previous row and puts "local"
    // under the server key for the check further down.
    QVERIFY(config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json")));
    QVERIFY(config->damage().isEmpty());

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(content);
    file.close();
    const QString expected = file.fileName() + QStringLiteral(": ") + reason;
    // Has to be announced before the load that logs it, and the test fails if the message never
    // comes. The path is escaped since its dots would otherwise match any character.
    QTest::ignoreMessage(QtCriticalMsg,
        QRegularExpression(
            QStringLiteral("^RGlobalConfig: damaged configuration ") + QRegularExpression::escape(expected)));
    QCOMPARE(config->loadConfigFromFile(file.fileName()), loaded);
    QVERIFY2(config->damage().startsWith(expected), qPrintable(config->damage()));
    // Holds for each row: a refused file leaves the earlier value alone, and the one file that
    // loads brings the same value.
    QCOMPARE(config->getConfig(QStringLiteral("server")), QStringLiteral("local"));

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("cannot be opened")));
    QVERIFY(!config->loadConfigFromFile(QStringLiteral("missing.json")));
    // The record now names the later file, so damage() speaks of the most recent failure.
    QVERIFY(config->damage().startsWith(QStringLiteral("missing.json: cannot be opened")));
}

void TestRGlobalConfig::secretsComeFromConfiguration()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("APPKey"), QStringLiteral("k1"));
    config->setConfig(QStringLiteral("AgoraAPPKey"), QString());
    QCOMPARE(config->getAPPKey(), QStringLiteral("k1"));
    // A key set to nothing comes back as nothing; no built-in value steps in.
    QVERIFY(config->getAgoraAPPKey().isEmpty());
}

// The only accepted row carries the values sdkInitReply() compares with; another accepted row
// would need its expected values as columns.
void TestRGlobalConfig::sdkInitReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("update offered") << QByteArray(
        R"({"state":1,"data":{"updateState":1,"updateType":2,"packageUrl":"http://p/x.zip",
                      "version":"2.0","updateText":"new","notice":"n","config":{"WSUrlServer":"ws://h:1"}}})")
                                    << true;
    QTest::newRow("failed state") << QByteArray(R"({"state":0,"data":{}})") << false;
    QTest::newRow("not json") << QByteArray("<html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRGlobalConfig::sdkInitReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    // A marker value: an accepted reply must overwrite it through its config object, and a refused
    // one must leave it as it is.
    config->setConfig(QStringLiteral("WSUrlServer"), QStringLiteral("before"));
    QCOMPARE(config->parseSDKInit(reply), accepted);
    if (accepted) {
        const RInitInfo& info = config->getSDKInit();
        QCOMPARE(info.updateState, 1);
        QCOMPARE(info.updateType, 2);
        QCOMPARE(info.packageUrl, QStringLiteral("http://p/x.zip"));
        QCOMPARE(info.updateText, QStringLiteral("new"));
        QCOMPARE(info.notice, QStringLiteral("n"));
        QCOMPARE(config->getConfig(QStringLiteral("WSUrlServer")), QStringLiteral("ws://h:1"));
    } else {
        QCOMPARE(config->getConfig(QStringLiteral("WSUrlServer")), QStringLiteral("before"));
    }
}

void TestRGlobalConfig::webPageAddresses_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");

    QTest::newRow("relative") << "giftpanel"
                              << "h5/gift/index.html"
                              << ""
                              << "http://h5/h5/gift/index.html";
    QTest::newRow("with query") << "giftpanel"
                                << "h5/gift/index.html"
                                << "a=1"
                                << "http://h5/h5/gift/index.html?a=1";
    // A complete address is used as it stands, without the H5WebServer base. Since it already has
    // a query, the leading "?" of the new part gives way to "&".
    QTest::newRow("query joins an existing one") << "rank"
                                                 << "https://x/r?t=2"
                                                 << "?a=1"
                                                 << "https://x/r?t=2&a=1";
    // Without a configured address the result stays empty; the query is not returned on its own.
    QTest::newRow("unknown page") << "nothing"
                                  << ""
                                  << "a=1"
                                  << "";
}

void TestRGlobalConfig::webPageAddresses()
{
    QFETCH(QString, page);
    QFETCH(QString, configured);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5/"));
    // getCefUrl() finds a page under its name with this prefix, so "rank" is read from
    // "CefPage_rank".
    config->setConfig(QStringLiteral("CefPage_") + page, configured);
    QCOMPARE(config->getCefUrl(page, query), expected);
}

void TestRGlobalConfig::screenRectangles()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const PCInfo& info = config->getPCInfo();
    // The comparison with the screen has to come before the assignments below, since those change
    // the records of the shared object.
    QCOMPARE(info.width, screen.width());
    QCOMPARE(info.height, screen.height());
    QCOMPARE(info.x, screen.x());
    QCOMPARE(info.y, screen.y());

    QCOMPARE(config->getPCInfo_Hall().width, screen.width());
    // The getter returns a reference, so this writes into the stored record, and the next call
    // must not fill it from the screen again.
    config->getPCInfo_Hall().width = 800;
    QCOMPARE(config->getPCInfo_Hall().width, 800);

    // A rectangle written into the record (the live window's geometry) is kept.
    config->getPCInfo() = PCInfo { 640, 480, 30, 20 };
    const PCInfo& kept = config->getPCInfo();
    // PCInfo lists width and height before x and y, while QRect takes the position first: { 640,
    // 480, 30, 20 } is the rectangle at (30, 20) of size 640 by 480.
    QCOMPARE(QRect(kept.x, kept.y, kept.width, kept.height), QRect(30, 20, 640, 480));
}

void TestRGlobalConfig::unZipFile()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("anim.zip"));
    // The entry "sub/" stands for a directory and has no content; the file after it has to end up
    // inside.
    QVERIFY(writeZip(zip, { { "a.txt", "alpha" }, { "sub/", "" }, { "sub/b.txt", "beta" } }));

    // With true the content goes into a folder named after the archive, so anim.zip unpacks to
    // anim/. With false, as further down, it lands right beside the archive.
    QVERIFY(RGlobalConfig::unZipFile(zip, true));
    QFile a(dir.filePath(QStringLiteral("anim/a.txt")));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("alpha"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("anim/sub/b.txt"))));

    QVERIFY(RGlobalConfig::unZipFile(zip, false));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/b.txt"))));
    QVERIFY(!RGlobalConfig::unZipFile(dir.filePath(QStringLiteral("missing.zip")), true));
}

// Different spellings of a target outside the unpack folder. "ok/../../evil.txt" starts inside and
// climbs out only at the second step, so looking at the start of the name is not enough.
void TestRGlobalConfig::unZipFileRefusesEscapingEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("parent") << QByteArray("../evil.txt");
    QTest::newRow("parent inside") << QByteArray("ok/../../evil.txt");
    // The backslash and drive forms have to be refused even where the platform treats them as
    // ordinary file names.
    QTest::newRow("backslash parent") << QByteArray("..\\evil.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/evil.txt");
    QTest::newRow("drive") << QByteArray("C:/evil.txt");
}

void TestRGlobalConfig::unZipFileRefusesEscapingEntries()
{
    QFETCH(QByteArray, entry);
    QTemporaryDir dir;
    // The archive sits one level down, so that "../evil.txt" would land in the temporary
    // directory, where the check below can see it.
    QDir(dir.path()).mkpath(QStringLiteral("inner"));
    const QString zip = dir.filePath(QStringLiteral("inner/pack.zip"));
    // The harmless entry comes first: unpacking one by one would already have written it when the
    // bad one turns up. All names therefore have to be checked before the first write.
    QVERIFY(writeZip(zip, { { "first.txt", "1" }, { entry, "evil" } }));

    QVERIFY(!RGlobalConfig::unZipFile(zip, false));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
    // Nothing is unpacked from an archive with a bad entry.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("inner/first.txt"))));
}

// Walks through the whole life of the network layer: configuration, start, a request over the
// socket, the SDK-init exchange, a timeout and the shutdown. The steps build on each other, so
// their order matters.
void TestRGlobalConfig::initStartsTheEmbeddedServer()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    QVERIFY(config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json")));
    config->setConfig(QStringLiteral("LocalScenario"), QString());
    QVERIFY(initRNetWork());
    const QString ws = config->getConfig(QStringLiteral("WSUrlServer"));
    // The start has put the address of the embedded server into the configuration. Only the
    // loopback prefix is checked, since the port is not fixed here.
    QVERIFY2(ws.startsWith(QStringLiteral("ws://127.0.0.1:")), qPrintable(ws));
    // A remaining "${" would mean a placeholder that was not replaced with its value.
    QVERIFY(!config->getConfig(QStringLiteral("ImageResServer")).contains(QStringLiteral("${")));
    // The connection completes through the event loop, so this polls while events are processed; a
    // plain QVERIFY would look too early.
    QTRY_VERIFY(RWsComm::getInstance()->isConnected());
    QCOMPARE(RWsComm::getInstance()->serverUrl(), ws);

    // The server answers the client's requests and keeps none of them: the
    // running client never reads them, and through a long live they piled up.
    RProtoBufMessage ask;
    QVERIFY(ask.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserOptList")));
    bool answered = false;
    RRServerComm::getInstance()->requestRRServer(ask, false, true).then([&](const RRServerResponse&) {
        answered = true;
    });
    QTRY_VERIFY(answered);
    QVERIFY(RLocalServer::embedded()->requests().isEmpty());

    // The SDK-initialisation exchange of the login window, against the embedded server.
    bool timedOut = true;
    const QByteArray reply = RHttpComm::getInstance()->postAndGetSync(
        QUrl(config->getConfig(QStringLiteral("sdkinit")) + QStringLiteral("?appId=peltra-local")), QByteArray(),
        timedOut);
    QVERIFY(!timedOut);
    QVERIFY(config->parseSDKInit(reply));
    // The reply may overwrite this key, so it has to name the very server the client is already
    // connected to.
    QCOMPARE(config->getConfig(QStringLiteral("WSUrlServer")), ws);

    // A synchronous request that gets no answer in time says so (a port that accepts and stays silent).
    RNetTimings::syncHttpTimeoutMs = 100;
    // Listening is enough for the system to complete the connection; no code here ever reads or
    // answers it.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    RHttpComm::getInstance()->postAndGetSync(
        QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort())), QByteArray(), timedOut);
    // The flag was false after the earlier exchange, so true can only come from this request.
    QVERIFY(timedOut);
    RNetTimings::reset();

    unInitRNetWork();
    // Stopping has to take down both ends: the client connection and the embedded server it talked
    // to.
    QVERIFY(!RWsComm::getInstance()->isConnected());
    QVERIFY(!RLocalServer::embedded()->isRunning());
}

PELTRA_TEST_MAIN(TestRGlobalConfig)
#include "tst_rglobalconfig.moc"
