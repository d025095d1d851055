// Files the client reads that are damaged, one at a time: each is named with
// its reason, set aside or fetched again as its kind asks, and nothing that
// was stored is lost.
#include "support/HistoryFiles.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <sys/mount.h>

using peltra::test::copyOpenHistory;
using peltra::test::freshFolder;
using peltra::test::LogCapture;
using peltra::test::messageCount;
using peltra::test::messagesSqliteReads;
using peltra::test::pngBytes;
using peltra::test::readFile;
using peltra::test::TinyHttpServer;
using peltra::test::walFrames;
using peltra::test::WalFrames;
using peltra::test::writeFile;
using peltra::test::writeMessages;
using peltra::test::writeOpenHistory;

namespace {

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
    void damagedPageIsFound_data();
    void damagedPageIsFound();
    void readableRowsOfADamagedPageAreKept();
    void damagedLogIsKeptWithItsHistory_data();
    void damagedLogIsKeptWithItsHistory();
    void crashResidueInTheLogIsNoDamage_data();
    void crashResidueInTheLogIsNoDamage();
    void soundLogIsRead_data();
    void soundLogIsRead();
    void damagedPictureIsFetchedAgain();
    void unopenableLogFileGivesWayToAnother();
    void logShorterThanItsHeaderIsNoDamage_data();
    void logShorterThanItsHeaderIsNoDamage();
    void historyWhoseLogCannotBeMovedStaysShut();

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
    const QByteArray sound = readFile(file);
    QVERIFY(!sound.isEmpty());
    QVERIFY(writeFile(file, content));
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
    QCOMPARE(readFile(file), content);

    QVERIFY(writeFile(file, sound));
    QVERIFY(load());
    QVERIFY(rDamagedStartupFiles().isEmpty());
}

void TestDamagedFiles::wrongFieldTypesAreNamed()
{
    const QString file = QStringLiteral("types.json");
    QVERIFY(
        writeFile(file, R"({"Probe.one": {"good": 5, "text": "int", "half": 5.5, "unknown": 999}, "Probe.two": 7})"));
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
    QVERIFY(writeFile(path, content));
    RImStore store(QStringLiteral("damaged-history"));
    QVERIFY(store.open(path));
    const QString aside = store.setAsidePath();
    QVERIFY2(QFileInfo(aside).fileName().startsWith(QStringLiteral("im.db.damaged-")), qPrintable(aside));
    QCOMPARE(readFile(aside), content);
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

void TestDamagedFiles::damagedPageIsFound_data()
{
    QTest::addColumn<int>("page"); // 0: the last one
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("third page overwritten") << 3 << randomBytes();
    QTest::newRow("last page overwritten") << 0 << randomBytes();
    QTest::newRow("third page's header cleared") << 3 << QByteArray(8, '\0');
}

// A page damaged inside a history that opens and reads well enough: SQLite's
// check of the pages finds it, and the file is kept aside as it was.
void TestDamagedFiles::damagedPageIsFound()
{
    QFETCH(int, page);
    QFETCH(QByteArray, content);
    const QString path = freshFolder(QString::fromLatin1(QTest::currentDataTag())) + QStringLiteral("/im.db");
    {
        RImStore store(QStringLiteral("paged-history"));
        QVERIFY(store.open(path));
        QVERIFY(writeMessages(store, 0, 60));
    }
    // Closed, the log went into the file.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QByteArray bytes = readFile(path);
    const int pageSize = qFromBigEndian<quint16>(bytes.constData() + 16);
    QVERIFY(bytes.size() / pageSize > 5);
    const int index = (page > 0 ? page : bytes.size() / pageSize) - 1;
    bytes.replace(index * pageSize, content.size(), content);
    QVERIFY(writeFile(path, bytes));

    RImStore store(QStringLiteral("paged-history"));
    QVERIFY(store.open(path));
    QVERIFY2(!store.setAsidePath().isEmpty(), "the damaged page went unnoticed");
    QCOMPARE(readFile(store.setAsidePath()), bytes);
    // The fresh history holds what could still be read, and takes more.
    const int kept = store.keptMessages();
    QVERIFY(kept >= 0 && kept <= 60);
    QCOMPARE(messageCount(store), kept);
    QVERIFY(writeMessages(store, 60, 1));
    QCOMPARE(messageCount(store), kept + 1);
}

// A page in the middle of a long history that cannot be read: every message
// on the other pages goes into the fresh history, and the user is told how
// many were kept.
void TestDamagedFiles::readableRowsOfADamagedPageAreKept()
{
    constexpr int kMessages = 3008;
    const QString folder = freshFolder(QStringLiteral("page-in-the-middle")) + QStringLiteral("/10001");
    const QString path = folder + QStringLiteral("/im.db");
    {
        RImStore store(QStringLiteral("long-history"));
        QVERIFY(store.open(path));
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("long-history"));
        QVERIFY(db.transaction());
        QVERIFY(writeMessages(store, 0, kMessages));
        QVERIFY(db.commit());
    }
    QByteArray bytes = readFile(path);
    const int pageSize = qFromBigEndian<quint16>(bytes.constData() + 16);
    // The page that holds message 1500, a leaf of a table (its first byte 13),
    // and the messages on it, each found by its text.
    const int at = bytes.indexOf(QStringLiteral("消息 1500，").toUtf8());
    QVERIFY(at > 0);
    const int page = at / pageSize;
    QCOMPARE(int(bytes.at(page * pageSize)), 13);
    QSet<quint64> lost;
    const QString pageText = QString::fromUtf8(bytes.constData() + page * pageSize, pageSize);
    QRegularExpressionMatchIterator texts = QRegularExpression(QStringLiteral("消息 (\\d+)，")).globalMatch(pageText);
    while (texts.hasNext()) {
        lost.insert(texts.next().captured(1).toULongLong() + 1);
    }
    QVERIFY2(lost.contains(1501) && lost.size() > 1 && lost.size() < 100, qPrintable(QString::number(lost.size())));
    bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\x7f'));
    QVERIFY(writeFile(path, bytes));

    const int kept = kMessages - lost.size();
    {
        RImMgr mgr;
        mgr.setDataFolder(QFileInfo(folder).absolutePath());
        QVERIFY(mgr.initIM(QStringLiteral("10001")));
        const QString notice = mgr.takeHistoryNotice();
        QVERIFY2(notice.contains(QStringLiteral("保留了其中仍可读取的 %1 条消息").arg(kept)), qPrintable(notice));
        QCOMPARE(mgr.getConvIds(kVUZConv_C2C), QStringList { QStringLiteral("10002") });
    }
    RImStore store(QStringLiteral("long-history"));
    QVERIFY(store.open(path));
    QVERIFY(store.setAsidePath().isEmpty());
    const QList<QSharedPointer<RImMsg>> messages
        = store.loadMessages(QStringLiteral("10002"), 0, INT_MAX, QStringLiteral("10001"));
    QCOMPARE(messages.size(), kept);
    for (const QSharedPointer<RImMsg>& msg : messages) {
        QVERIFY(!lost.contains(msg->uniqueId));
        QCOMPARE(msg->msgTime, qint64(1700000000 + msg->uniqueId - 1));
    }
}

void TestDamagedFiles::damagedLogIsKeptWithItsHistory_data()
{
    QTest::addColumn<int>("frame"); // 0: the log's header; -1: the frame in the middle
    QTest::addColumn<int>("offset"); // in the header, or in the frame (its own header first)
    QTest::newRow("header's salt") << 0 << 16;
    QTest::newRow("header's checksum") << 0 << 24;
    QTest::newRow("first frame") << 1 << 24 + 100;
    QTest::newRow("frame in the middle") << 4 << 24 + 2000;
    QTest::newRow("salts of the frame in the middle") << -1 << 8;
}

// A history left with its write-ahead log (the client ended without closing
// it) whose log is damaged: SQLite alone would read the log as far as its
// first bad frame and start it anew at the first write, losing the rest for
// good. The history, its log and the log's shared memory are kept aside
// untouched, a fresh history holds what SQLite could read, and the user is
// told.
void TestDamagedFiles::damagedLogIsKeptWithItsHistory()
{
    QFETCH(int, frame);
    QFETCH(int, offset);
    constexpr int kMessages = 7;
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString folder = freshFolder(tag) + QStringLiteral("/10001");
    const QString path = folder + QStringLiteral("/im.db");
    QVERIFY(writeOpenHistory(path, kMessages, false));
    QByteArray wal = readFile(path + QStringLiteral("-wal"));
    const WalFrames frames = walFrames(wal);
    QVERIFY2(frames.count >= 20, qPrintable(QString::number(frames.count)));
    const int at = frame == 0 ? offset : frames.offset(frame > 0 ? frame : frames.count / 2) + offset;
    wal[at] = char(wal.at(at) ^ 0x5a);
    QVERIFY(writeFile(path + QStringLiteral("-wal"), wal));
    const QByteArray db = readFile(path);
    const int readable = messagesSqliteReads(path);
    QVERIFY(readable >= 0 && readable < kMessages);

    m_log.clear();
    {
        RImMgr mgr;
        mgr.setDataFolder(QFileInfo(folder).absolutePath());
        QVERIFY(mgr.initIM(QStringLiteral("10001")));
        const QStringList kept = QDir(folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.at(1), kept.at(0) + QStringLiteral("-shm"));
        QCOMPARE(kept.at(2), kept.at(0) + QStringLiteral("-wal"));
        QCOMPARE(readFile(folder + QLatin1Char('/') + kept.at(0)), db);
        QCOMPARE(readFile(folder + QLatin1Char('/') + kept.at(2)), wal);
        const QString notice = mgr.takeHistoryNotice();
        QVERIFY2(notice.contains(kept.at(0)), qPrintable(notice));
        QCOMPARE(notice.contains(QStringLiteral("保留了其中仍可读取的 %1 条消息").arg(readable)), readable > 0);
        QVERIFY(!m_log.lines().filter(QStringLiteral("write-ahead log")).isEmpty());

        // Nothing is lost: with the damage undone, the kept files hold every message.
        const QString mended = freshFolder(tag + QStringLiteral("-mended")) + QStringLiteral("/im.db");
        wal[at] = char(wal.at(at) ^ 0x5a);
        QVERIFY(writeFile(mended, db) && writeFile(mended + QStringLiteral("-wal"), wal));
        QCOMPARE(messagesSqliteReads(mended), kMessages);
    }
    RImStore store(QStringLiteral("damaged-log"));
    QVERIFY(store.open(path));
    QCOMPARE(messageCount(store), readable);
}

void TestDamagedFiles::crashResidueInTheLogIsNoDamage_data()
{
    QTest::addColumn<bool>("restarted");
    QTest::addColumn<bool>("cut"); // the frame is cut short, not written over
    QTest::newRow("last frame torn") << false << false;
    QTest::newRow("last frame cut short") << false << true;
    QTest::newRow("last frame of a log started anew torn") << true << false;
}

// What a client killed while it writes leaves at the end of the log's current
// round: a frame torn or cut short, followed by nothing or by frames of the
// log's earlier round. SQLite drops that unfinished transaction; the history
// opens as SQLite reads it and nothing is set aside.
void TestDamagedFiles::crashResidueInTheLogIsNoDamage()
{
    QFETCH(bool, restarted);
    QFETCH(bool, cut);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString folder = freshFolder(tag);
    const QString path = folder + QStringLiteral("/im.db");
    QVERIFY(writeOpenHistory(path, 20, restarted));
    QByteArray wal = readFile(path + QStringLiteral("-wal"));
    const WalFrames frames = walFrames(wal);
    // The last frame of the current round: the last with the header's salts.
    int last = frames.count;
    while (last > 0 && wal.mid(frames.offset(last) + 8, 8) != wal.mid(16, 8)) {
        --last;
    }
    QVERIFY(last > 0);
    QCOMPARE(last < frames.count, restarted);
    if (cut) {
        wal.truncate(frames.offset(last) + frames.size / 2);
    } else {
        const int at = frames.offset(last) + 24 + 1000;
        wal[at] = char(wal.at(at) ^ 0x5a);
    }
    QVERIFY(writeFile(path + QStringLiteral("-wal"), wal));
    const int readable = messagesSqliteReads(path);
    QVERIFY2(readable >= (restarted ? 21 : 19), qPrintable(QString::number(readable)));

    RImStore store(QStringLiteral("crashed-history"));
    QVERIFY(store.open(path));
    QVERIFY2(store.setAsidePath().isEmpty(), qPrintable(store.setAsidePath()));
    QVERIFY(QDir(folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files).isEmpty());
    QCOMPARE(messageCount(store), readable);
}

void TestDamagedFiles::soundLogIsRead_data()
{
    QTest::addColumn<bool>("restarted");
    QTest::newRow("log of an open history") << false;
    QTest::newRow("log started anew over an earlier round") << true;
}

// What an open history leaves is sound: read in full, nothing set aside. A
// log that started anew after a checkpoint still holds frames of its earlier
// round behind the new ones; those are no damage.
void TestDamagedFiles::soundLogIsRead()
{
    QFETCH(bool, restarted);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString source = freshFolder(tag + QStringLiteral("-source")) + QStringLiteral("/im.db");
    const QString path = freshFolder(tag) + QStringLiteral("/im.db");
    {
        RImStore writer(QStringLiteral("writer"));
        QVERIFY(writer.open(source));
        QVERIFY(writeMessages(writer, 0, 20));
        if (restarted) {
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("restart"));
                other.setDatabaseName(source);
                QVERIFY(other.open());
                QSqlQuery checkpoint(other);
                QVERIFY(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(RESTART)")) && checkpoint.next());
                QCOMPARE(checkpoint.value(0).toInt(), 0);
            }
            QSqlDatabase::removeDatabase(QStringLiteral("restart"));
            const qint64 before = QFileInfo(source + QStringLiteral("-wal")).size();
            QVERIFY(writeMessages(writer, 20, 2));
            // The log was written over from its start: it did not grow.
            QCOMPARE(QFileInfo(source + QStringLiteral("-wal")).size(), before);
        }
        QVERIFY(copyOpenHistory(source, path));
    }
    RImStore store(QStringLiteral("sound-history"));
    QVERIFY(store.open(path));
    QVERIFY2(store.setAsidePath().isEmpty(), qPrintable(store.setAsidePath()));
    QCOMPARE(messageCount(store), restarted ? 22 : 20);
}

// A kept picture that no longer decodes is removed and fetched again; a sound
// one is left alone.
void TestDamagedFiles::damagedPictureIsFetchedAgain()
{
    TinyHttpServer server;
    const QByteArray png = pngBytes();
    server.route(QStringLiteral("/torn.png"), 200, png, "image/png");
    server.route(QStringLiteral("/sound.png"), 200, png, "image/png");
    QVERIFY(writeFile(QStringLiteral("res/torn.png"), png.left(png.size() / 2)));
    QVERIFY(writeFile(QStringLiteral("res/sound.png"), png));
    QObject context;
    int written = -1;
    RTableResource::fetchMissing(&context,
        { { server.url(QStringLiteral("/torn.png")).toString(), QStringLiteral("res/torn.png") },
            { server.url(QStringLiteral("/sound.png")).toString(), QStringLiteral("res/sound.png") } },
        [&written](int n) { written = n; });
    QTRY_COMPARE_WITH_TIMEOUT(written, 1, 10000);
    QCOMPARE(readFile(QStringLiteral("res/torn.png")), png);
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
    QVERIFY(QString::fromUtf8(readFile(folder + QLatin1Char('/') + others.first()))
                .contains(QStringLiteral("a line that must not be lost")));
}

namespace {

// A log that says it is longer than it reads: it gives at most `reads` bytes
// (cut while it was looked at).
class ShortLog : public QIODevice
{
public:
    ShortLog(const QByteArray& bytes, qint64 claimed)
        : m_bytes(bytes)
        , m_claimed(claimed)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_claimed; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = qMin<qint64>(max, m_bytes.size() - m_at);
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_claimed = 0;
    qint64 m_at = 0;
};

} // namespace

void TestDamagedFiles::logShorterThanItsHeaderIsNoDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("claimed"); // the size the log says it has
    const QByteArray magic = QByteArray::fromHex("377f0682002de218");
    QTest::newRow("smaller than a header") << magic << qint64(magic.size());
    QTest::newRow("cut while it is read") << magic << qint64(4096);
    QTest::newRow("nothing read") << QByteArray() << qint64(4096);
}

// Fewer bytes than a header: nothing committed is in the log, whatever size
// it gave; no header's word is taken from bytes that are not there.
void TestDamagedFiles::logShorterThanItsHeaderIsNoDamage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, claimed);
    ShortLog log(bytes, claimed);
    const QString damage = RImStore::walDamage(log);
    QVERIFY2(damage.isEmpty(), qPrintable(damage));
}

// A damaged history whose log cannot be moved aside with it (here the log is
// a mount point, which no rename moves): no fresh history is made beside the
// damaged log, the files stay as they were found, and the sign-in says why.
void TestDamagedFiles::historyWhoseLogCannotBeMovedStaysShut()
{
    const QString folder = freshFolder(QStringLiteral("log-stays")) + QStringLiteral("/10001");
    const QString path = folder + QStringLiteral("/im.db");
    QVERIFY(writeOpenHistory(path, 7, false));
    QByteArray wal = readFile(path + QStringLiteral("-wal"));
    const int at = walFrames(wal).offset(1) + 24 + 100;
    wal[at] = char(wal.at(at) ^ 0x5a);
    QVERIFY(writeFile(path + QStringLiteral("-wal"), wal));
    const QByteArray db = readFile(path);
    const QByteArray walPath = QFile::encodeName(path + QStringLiteral("-wal"));
    if (::mount(walPath.constData(), walPath.constData(), nullptr, MS_BIND, nullptr) != 0) {
        QSKIP("cannot bind-mount a file here");
    }
    const auto unmount = qScopeGuard([&walPath] { ::umount2(walPath.constData(), MNT_DETACH); });

    RImMgr mgr;
    mgr.setDataFolder(QFileInfo(folder).absolutePath());
    QVERIFY(!mgr.initIM(QStringLiteral("10001")));
    const QString notice = mgr.takeHistoryNotice();
    QVERIFY2(notice.contains(QStringLiteral("无法另存")), qPrintable(notice));
    QVERIFY(QDir(folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files).isEmpty());
    QCOMPARE(readFile(path), db);
    QCOMPARE(readFile(path + QStringLiteral("-wal")), wal);
}

PELTRA_TEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
