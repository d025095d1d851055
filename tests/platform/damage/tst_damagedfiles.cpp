// Files the client reads that are damaged, one at a time: each is named with
// its reason, set aside or fetched again as its kind asks, and nothing that
// was stored is lost.
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "imvex/RImStore.h"
#include "rglobal/RTableResource.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RJsonFile.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rutility/RLog.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QtTest>

using peltra::test::LogCapture;
using peltra::test::TinyHttpServer;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray pngBytes()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray randomBytes()
{
    QByteArray bytes(4096, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char((i * 7919 + 13) % 251);
    }
    return bytes;
}

} // namespace

class TestDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_log.start(); }
    void startUpFilesAreNamed_data();
    void startUpFilesAreNamed();
    void wrongFieldTypesAreNamed();
    void damagedHistoryIsKeptAside_data();
    void damagedHistoryIsKeptAside();
    void damagedPictureIsFetchedAgain();
    void unopenableLogFileGivesWayToAnother();

private:
    LogCapture m_log;
};

void TestDamagedFiles::startUpFilesAreNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QString config = QStringLiteral("Config/GlobalConfig.json");
    const QString keys = QStringLiteral("Config/ProtoKey.json");
    const QString types = QStringLiteral("Config/ProtoFieldTypes.json");
    QTest::newRow("config truncated") << config << QByteArray(R"({"server": "local", "sdkin)")
                                      << QStringLiteral("is not valid JSON (");
    QTest::newRow("config random bytes") << config << randomBytes() << QStringLiteral("at byte ");
    QTest::newRow("config empty") << config << QByteArray() << QStringLiteral("is empty");
    QTest::newRow("config array") << config << QByteArray("[1, 2]") << QStringLiteral("holds an array");
    QTest::newRow("keys truncated") << keys << QByteArray(R"({"RoomResult.EnterRoomBroadcast": 10)")
                                    << QStringLiteral("at byte ");
    QTest::newRow("keys array") << keys << QByteArray("[]") << QStringLiteral("holds an array");
    QTest::newRow("keys without ids") << keys << QByteArray(R"({"a": "x"})") << QStringLiteral("names no broadcast");
    QTest::newRow("types truncated") << types << QByteArray(R"({"A.B": {"x": )") << QStringLiteral("at byte ");
}

// Each is named with its reason and position, so that the start can stop
// with them; the file itself is left as it was, and a sound one clears it.
void TestDamagedFiles::startUpFilesAreNamed()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QByteArray sound = readAll(file);
    QVERIFY(!sound.isEmpty());
    QVERIFY(writeAll(file, content));
    const auto load = [&file] {
        if (file.endsWith(QLatin1String("GlobalConfig.json"))) {
            return RGlobalConfig::getInstance()->loadConfigFromFile(file);
        }
        if (file.endsWith(QLatin1String("ProtoKey.json"))) {
            return RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(file);
        }
        return RProtoBufMessage::loadFieldTypes(file);
    };
    m_log.clear();
    QVERIFY(!load());
    const QStringList damaged = rDamagedStartupFiles();
    QCOMPARE(damaged.size(), 1);
    QVERIFY2(damaged.first().startsWith(file + QStringLiteral(": ")), qPrintable(damaged.first()));
    QVERIFY2(damaged.first().contains(reason), qPrintable(damaged.first()));
    // The log says the same.
    QVERIFY(!m_log.lines().filter(file).filter(reason).isEmpty());
    QCOMPARE(readAll(file), content);

    QVERIFY(writeAll(file, sound));
    QVERIFY(load());
    QVERIFY(rDamagedStartupFiles().isEmpty());
}

void TestDamagedFiles::wrongFieldTypesAreNamed()
{
    const QString file = QStringLiteral("types.json");
    QVERIFY(
        writeAll(file, R"({"Probe.one": {"good": 5, "text": "int", "half": 5.5, "unknown": 999}, "Probe.two": 7})"));
    m_log.clear();
    QVERIFY(RProtoBufMessage::loadFieldTypes(file));
    const QStringList lines = m_log.lines().filter(file);
    for (const char* name : { "text", "half", "unknown", "Probe.two" }) {
        QVERIFY2(!lines.filter(QLatin1String(name)).isEmpty(), name);
    }
    QVERIFY(lines.filter(QStringLiteral("good")).isEmpty());
    QVERIFY(rDamagedStartupFiles().isEmpty());
}

void TestDamagedFiles::damagedHistoryIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("random bytes") << randomBytes();
    QTest::newRow("text") << QByteArray("not a database at all\n");
    QByteArray header("SQLite format 3");
    header.append('\0');
    header.append(QByteArray(200, '\x7f'));
    QTest::newRow("torn header") << header;
}

// A history that does not open is moved aside with a time stamp (kept as it
// was), a fresh one takes its place and works.
void TestDamagedFiles::damagedHistoryIsKeptAside()
{
    QFETCH(QByteArray, content);
    const QString folder = QDir::currentPath() + QStringLiteral("/im/") + QString::fromLatin1(QTest::currentDataTag());
    QDir(folder).removeRecursively();
    const QString path = folder + QStringLiteral("/im.db");
    QVERIFY(writeAll(path, content));
    RImStore store(QStringLiteral("damaged-history"));
    QVERIFY(store.open(path));
    const QString aside = store.setAsidePath();
    QVERIFY2(QFileInfo(aside).fileName().startsWith(QStringLiteral("im.db.damaged-")), qPrintable(aside));
    QCOMPARE(readAll(aside), content);
    RImStore::Conversation row;
    row.convId = QStringLiteral("10002");
    row.convType = 1;
    row.lastTime = 5;
    QVERIFY(store.saveConversation(row));
    QCOMPARE(store.conversations().size(), 1);
    store.close();
    // Opened again, the fresh store is sound: nothing more is set aside.
    QVERIFY(store.open(path));
    QVERIFY(store.setAsidePath().isEmpty());
    QCOMPARE(store.conversations().size(), 1);
    QCOMPARE(QDir(folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files).size(), 1);
}

// A kept picture that no longer decodes is removed and fetched again; a sound
// one is left alone.
void TestDamagedFiles::damagedPictureIsFetchedAgain()
{
    TinyHttpServer server;
    const QByteArray png = pngBytes();
    server.route(QStringLiteral("/torn.png"), 200, png, "image/png");
    server.route(QStringLiteral("/sound.png"), 200, png, "image/png");
    QVERIFY(writeAll(QStringLiteral("res/torn.png"), png.left(png.size() / 2)));
    QVERIFY(writeAll(QStringLiteral("res/sound.png"), png));
    QObject context;
    int written = -1;
    RTableResource::fetchMissing(&context,
        { { server.url(QStringLiteral("/torn.png")).toString(), QStringLiteral("res/torn.png") },
            { server.url(QStringLiteral("/sound.png")).toString(), QStringLiteral("res/sound.png") } },
        [&written](int n) { written = n; });
    QTRY_COMPARE_WITH_TIMEOUT(written, 1, 10000);
    QCOMPARE(readAll(QStringLiteral("res/torn.png")), png);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!m_log.lines().filter(QStringLiteral("res/torn.png")).filter(QStringLiteral("does not decode")).isEmpty());
}

// A log file that cannot be opened gives way to another name in the same
// folder, and standard error says so.
void TestDamagedFiles::unopenableLogFileGivesWayToAnother()
{
    if (qEnvironmentVariableIsSet("PELTRA_BLOCKED_LOG_CHILD")) {
        // The child runs in a working directory of its own: the parent names the folder.
        rlog::setFolder(qEnvironmentVariable("PELTRA_BLOCKED_LOG_CHILD"));
        initRLog(true, false);
        qInfo() << "a line that must not be lost";
        uninitRLog();
        return;
    }
    const QString folder = QDir::currentPath() + QStringLiteral("/log/blocked");
    QDir(folder).removeRecursively();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A folder where the day's file belongs: it cannot be opened as a file.
    QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + today + QStringLiteral(".log")));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PELTRA_BLOCKED_LOG_CHILD"), folder);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("unopenableLogFileGivesWayToAnother") });
    QVERIFY(child.waitForFinished(60000));
    const QString console = QString::fromLocal8Bit(child.readAllStandardError());
    const QStringList others = QDir(folder).entryList({ today + QStringLiteral("-*.log") }, QDir::Files, QDir::Name);
    QCOMPARE(others.size(), 1);
    QVERIFY2(console.contains(QStringLiteral("cannot write the log file")) && console.contains(others.first()),
        qPrintable(console));
    QVERIFY(QString::fromUtf8(readAll(folder + QLatin1Char('/') + others.first()))
                .contains(QStringLiteral("a line that must not be lost")));
}

PELTRA_TEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
