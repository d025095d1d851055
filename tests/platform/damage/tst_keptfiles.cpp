// Files the client and its embedded server keep from one start to the next,
// on a disk that fills up: a write that fails leaves the previous file whole,
// the host is told once what was not saved and why, and the next write after
// room was made goes through.
#include "support/SmallDisk.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalServer.h"
#include "rutility/IniSettings.h"
#include "rutility/RKeptFile.h"
#include "rutility/RLog.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <climits>

using peltra::test::readFile;
using peltra::test::SmallDisk;

namespace {

enum class Kept { AccountState, Settings, LoginSettings, History };

QString payload(int version)
{
    return QStringLiteral("第%1版 ").arg(version).repeated(300);
}

// Read as a plain INI reader reads it, through a copy under a name no
// settings object of this process has seen (they share what they read).
QVariant iniValue(const QString& path, const QString& key)
{
    static int copies = 0;
    const QString copy = QDir::currentPath() + QStringLiteral("/ini-copy-%1.ini").arg(++copies);
    if (!QFile::copy(path, copy)) {
        return QVariant();
    }
    return QSettings(copy, QSettings::IniFormat).value(key);
}

// One kept file of each kind, written and read back as its owner does.
class KeptFile
{
public:
    KeptFile(Kept kind, const QString& folder)
        : m_kind(kind)
        , m_folder(folder)
    {
        if (kind == Kept::AccountState) {
            m_state = RLocalAccountState::of(m_server);
            m_state->setFile(path());
            m_state->keep(QStringLiteral("wallets"), [this] { return QJsonValue(m_current); });
        } else if (kind == Kept::History) {
            m_history.open(path());
        }
    }

    QString path() const
    {
        switch (m_kind) {
        case Kept::AccountState:
            return m_folder + QStringLiteral("/state.json");
        case Kept::Settings:
            return m_folder + QStringLiteral("/Tqsetting.ini");
        case Kept::LoginSettings:
            return m_folder + QStringLiteral("/login.ini");
        case Kept::History:
            return m_folder + QStringLiteral("/im.db");
        }
        return QString();
    }

    bool write(int version)
    {
        m_current = payload(version);
        switch (m_kind) {
        case Kept::AccountState:
            m_state->changed();
            return m_state->flush();
        case Kept::Settings: {
            IniSettings settings(path());
            settings.setValue(QStringLiteral("10001"), QStringLiteral("Payload"), m_current);
            return settings.sync();
        }
        case Kept::LoginSettings: {
            QSettings settings(path(), RKeptFile::iniFormat());
            settings.setValue(
                QStringLiteral("config/accounts"), QStringList { m_current, QStringLiteral("13800000001") });
            return RKeptFile::sync(settings, QStringLiteral("登录记录"));
        }
        case Kept::History: {
            RImMsg msg;
            msg.convId = QStringLiteral("10002");
            msg.convType = kVUZConv_C2C;
            msg.senderId = msg.convId;
            msg.msgTime = 1700000000 + version;
            msg.uniqueId = quint64(version);
            msg.sendStatus = RImMsg::kSendSuccess;
            msg.addTextItem(m_current);
            return m_history.saveMessage(msg);
        }
        }
        return false;
    }

    // The versions the file holds, as its owner reads them at the next start.
    QList<int> versions() const
    {
        QStringList texts;
        switch (m_kind) {
        case Kept::AccountState:
            texts << QJsonDocument::fromJson(readFile(path()))
                         .object()
                         .value(QStringLiteral("sections"))
                         .toObject()
                         .value(QStringLiteral("wallets"))
                         .toString();
            break;
        case Kept::Settings:
            texts << iniValue(path(), QStringLiteral("10001/Payload")).toString();
            break;
        case Kept::LoginSettings:
            texts << iniValue(path(), QStringLiteral("config/accounts")).toStringList().value(0);
            break;
        case Kept::History: {
            RImStore reader(QStringLiteral("kept-reader"));
            const QString copy = QDir::currentPath() + QStringLiteral("/history-copy");
            QDir(copy).removeRecursively();
            QDir().mkpath(copy);
            for (const char* suffix : { "", "-wal" }) {
                QFile::copy(path() + QLatin1String(suffix), copy + QStringLiteral("/im.db") + QLatin1String(suffix));
            }
            if (reader.open(copy + QStringLiteral("/im.db"))) {
                for (const auto& msg : reader.loadMessages(QStringLiteral("10002"), 0, INT_MAX, QString())) {
                    texts << QString::number(msg->uniqueId);
                }
            }
            QList<int> ids;
            for (const QString& id : texts) {
                ids << id.toInt();
            }
            return ids;
        }
        }
        QList<int> found;
        for (int version = 1; version < 10; ++version) {
            if (texts.contains(payload(version))) {
                found << version;
            }
        }
        return found;
    }

private:
    Kept m_kind;
    QString m_folder;
    QString m_current;
    RLocalServer m_server;
    RLocalAccountState* m_state = nullptr;
    RImStore m_history { QStringLiteral("kept-history") };
};

} // namespace

Q_DECLARE_METATYPE(Kept)

class TestKeptFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_notices.clear();
        RKeptFile::resetNotice();
        RKeptFile::setNoticeHook([this](const QString& text) { m_notices << text; });
    }
    void cleanup() { RKeptFile::setNoticeHook(nullptr); }
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void signInNamesAFullDisk();
    void damageFoundBeforeTheHookWaitsForIt();
    void logSaysOnceItCannotWrite();
    void iniFormatIsQtsOwn_data();
    void iniFormatIsQtsOwn();
    void earlierSettingsFilesReadAsStored_data();
    void earlierSettingsFilesReadAsStored();
    void rewritingAFileKeepsWhatItHolds();
    void unreadFileIsNotWrittenOver();

private:
    QStringList m_notices;
};

void TestKeptFiles::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<Kept>("kind");
    QTest::addColumn<QString>("what"); // how the host's notice names it
    QTest::addColumn<QList<int>>("afterFailure"); // the versions kept when the third write failed
    QTest::addColumn<QList<int>>("afterRoom"); // and when room was made for the fourth
    QTest::addColumn<qint64>("room"); // left on the full disk: the settings' lock file fits, the file does not
    QTest::newRow("account state") << Kept::AccountState << QStringLiteral("账号数据") << QList<int> { 1 }
                                   << QList<int> { 4 } << qint64(0);
    QTest::newRow("settings") << Kept::Settings << QStringLiteral("设置（Tqsetting.ini）") << QList<int> { 1 }
                              << QList<int> { 4 } << qint64(4096);
    QTest::newRow("settings, no room at all") << Kept::Settings << QStringLiteral("设置（Tqsetting.ini）")
                                              << QList<int> { 1 } << QList<int> { 4 } << qint64(0);
    QTest::newRow("login settings") << Kept::LoginSettings << QStringLiteral("登录记录") << QList<int> { 1 }
                                    << QList<int> { 4 } << qint64(4096);
    QTest::newRow("private-chat history")
        << Kept::History << QStringLiteral("聊天记录") << QList<int> { 1 } << QList<int> { 1, 4 } << qint64(0);
}

// The file is written once, the disk filled, and written twice more: each
// write fails, the file holds the first version whole, nothing is left beside
// it, and the host hears once that the disk is full and what was not saved.
// With room made, the next write is kept.
void TestKeptFiles::fullDiskKeepsThePreviousFile()
{
    QFETCH(Kept, kind);
    QFETCH(QString, what);
    QFETCH(QList<int>, afterFailure);
    QFETCH(QList<int>, afterRoom);
    QFETCH(qint64, room);
    SmallDisk disk(QDir::currentPath() + QStringLiteral("/disk-") + QString::fromLatin1(QTest::currentDataTag()),
        kind == Kept::History ? "320k" : "64k");
    if (!disk.mounted()) {
        QSKIP("cannot mount a small file system here");
    }
    KeptFile file(kind, disk.folder());
    QVERIFY(file.write(1));
    QCOMPARE(file.versions(), QList<int> { 1 });
    const QStringList before = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(disk.fill(room));

    QVERIFY(!file.write(2));
    QVERIFY(!file.write(3));
    QCOMPARE(file.versions(), afterFailure);
    QStringList after = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
    after.removeOne(QStringLiteral("filler"));
    QCOMPARE(after, before);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices.first().contains(QStringLiteral("磁盘空间已满")) && m_notices.first().contains(what),
        qPrintable(m_notices.first()));

    disk.free();
    QVERIFY(file.write(4));
    QCOMPARE(file.versions(), afterRoom);
    QCOMPARE(m_notices.size(), 1);
}

// A history that cannot be made on a full disk: the sign-in's words name the cause.
void TestKeptFiles::signInNamesAFullDisk()
{
    SmallDisk disk(QDir::currentPath() + QStringLiteral("/disk-signin"), "64k");
    if (!disk.mounted()) {
        QSKIP("cannot mount a small file system here");
    }
    QVERIFY(QDir().mkpath(disk.folder() + QStringLiteral("/10001")));
    QVERIFY(disk.fill());
    RImMgr mgr;
    mgr.setDataFolder(disk.folder());
    QVERIFY(!mgr.initIM(QStringLiteral("10001")));
    const QString notice = mgr.takeHistoryNotice();
    QVERIFY2(notice.contains(QStringLiteral("磁盘空间已满")), qPrintable(notice));
}

// The embedded server reads its kept state before the client registers how
// the host is told: what it found damaged waits, and is told once, after the
// step that registered the hook.
void TestKeptFiles::damageFoundBeforeTheHookWaitsForIt()
{
    RKeptFile::setNoticeHook(nullptr);
    RKeptFile::reportDamaged(QStringLiteral("账号数据已损坏"));
    RKeptFile::setNoticeHook([this](const QString& text) { m_notices << text; });
    QVERIFY(m_notices.isEmpty());
    QTRY_COMPARE(m_notices, QStringList { QStringLiteral("账号数据已损坏") });
    RKeptFile::setNoticeHook([this](const QString& text) { m_notices << text; });
    QCoreApplication::processEvents();
    QCOMPARE(m_notices.size(), 1);
}

// The log's folder on a full disk: standard error says so once, not once a line.
void TestKeptFiles::logSaysOnceItCannotWrite()
{
    if (qEnvironmentVariableIsSet("PELTRA_FULL_LOG_CHILD")) {
        rlog::setFolder(qEnvironmentVariable("PELTRA_FULL_LOG_CHILD"));
        initRLog(true, false);
        for (int i = 0; i < 5; ++i) {
            qInfo() << "a line for a full disk" << i;
        }
        uninitRLog();
        return;
    }
    SmallDisk disk(QDir::currentPath() + QStringLiteral("/disk-log"), "64k");
    if (!disk.mounted()) {
        QSKIP("cannot mount a small file system here");
    }
    QVERIFY(disk.fill());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PELTRA_FULL_LOG_CHILD"), disk.folder());
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("logSaysOnceItCannotWrite") });
    QVERIFY(child.waitForFinished(60000));
    const QString console = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(console.count(QStringLiteral("cannot write the log file")) == 1, qPrintable(console));
    QVERIFY2(console.contains(QStringLiteral("No space left on device")), qPrintable(console));
}

void TestKeptFiles::iniFormatIsQtsOwn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("utf8"); // the file Qt writes holds UTF-8 rather than escapes, as the client's older ones
    QTest::newRow("plain text") << "10001/VoiceValue" << QVariant(QStringLiteral("80")) << false;
    QTest::newRow("spaces around") << "g/k" << QVariant(QStringLiteral("  a b ")) << false;
    QTest::newRow("separators") << "g/k" << QVariant(QStringLiteral("a,b;c=d")) << false;
    QTest::newRow("quotes and backslashes") << "g/k" << QVariant(QStringLiteral("say \"hi\" C:\\path\\")) << false;
    QTest::newRow("control characters") << "g/k" << QVariant(QStringLiteral("one\ntwo\tthree\r\x01")) << false;
    QTest::newRow("Chinese") << "g/k" << QVariant(QStringLiteral("磁盘空间已满")) << false;
    QTest::newRow("Chinese in UTF-8") << "g/k" << QVariant(QStringLiteral("磁盘空间已满")) << true;
    QTest::newRow("hex digits after an escape") << "g/k" << QVariant(QStringLiteral("é1a中F")) << false;
    QTest::newRow("at sign first") << "g/k" << QVariant(QStringLiteral("@home")) << false;
    QTest::newRow("empty text") << "g/k" << QVariant(QString()) << false;
    QTest::newRow("number") << "g/k" << QVariant(42) << false;
    QTest::newRow("bool") << "g/k" << QVariant(true) << false;
    QTest::newRow("list") << "config/id" << QVariant(QStringList { "a", " b c", "d,e", "中" }) << false;
    QTest::newRow("one-item list") << "config/id" << QVariant(QStringList { "only" }) << false;
    QTest::newRow("empty list") << "config/id" << QVariant(QStringList()) << false;
    QTest::newRow("bytes") << "g/k" << QVariant(QByteArray("\x00\x01\xff ab,c", 8)) << false;
    QTest::newRow("date and time") << "g/k" << QVariant(QDateTime(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC)) << false;
    QTest::newRow("key without group") << "userPwd" << QVariant(QStringLiteral("x")) << false;
    QTest::newRow("key with slashes") << "a/b/c" << QVariant(QStringLiteral("x")) << false;
    QTest::newRow("group named General") << "General/key" << QVariant(QStringLiteral("x")) << false;
    QTest::newRow("key of other characters") << "用户 1/a b%c=d" << QVariant(QStringLiteral("x")) << false;
}

// The kept INI format writes what QSettings::IniFormat reads as it reads its
// own file, and reads QSettings::IniFormat's files as QSettings does.
void TestKeptFiles::iniFormatIsQtsOwn()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, utf8);
    const QString folder = QDir::currentPath() + QStringLiteral("/ini-") + QString::fromLatin1(QTest::currentDataTag());
    QDir().mkpath(folder);
    const QString byQt = folder + QStringLiteral("/qt.ini");
    const QString byKept = folder + QStringLiteral("/kept.ini");
    {
        QSettings qt(byQt, QSettings::IniFormat);
        if (utf8) {
            qt.setIniCodec("UTF-8");
        }
        qt.setValue(QStringLiteral("other/one"), 1);
        qt.setValue(key, value);
        qt.sync();
        QSettings kept(byKept, RKeptFile::iniFormat());
        kept.setValue(QStringLiteral("other/one"), 1);
        kept.setValue(key, value);
        QVERIFY(RKeptFile::sync(kept, QStringLiteral("设置")));
    }
    // Each read through a copy: settings of one process share what they read of a file.
    const auto copyOf = [&folder](const QString& path, const QString& name) {
        const QString copy = folder + QLatin1Char('/') + name;
        return QFile::copy(path, copy) ? copy : QString();
    };
    QSettings qtReadsQt(copyOf(byQt, QStringLiteral("a.ini")), QSettings::IniFormat);
    QSettings qtReadsKept(copyOf(byKept, QStringLiteral("b.ini")), QSettings::IniFormat);
    if (utf8) {
        qtReadsQt.setIniCodec("UTF-8");
        qtReadsKept.setIniCodec("UTF-8");
    }
    QSettings keptReadsQt(copyOf(byQt, QStringLiteral("c.ini")), RKeptFile::iniFormat());
    const QVariant expected = qtReadsQt.value(key);
    QVERIFY(expected.isValid() || value.toStringList().isEmpty());
    QCOMPARE(qtReadsKept.allKeys(), qtReadsQt.allKeys());
    QCOMPARE(keptReadsQt.allKeys(), qtReadsQt.allKeys());
    QCOMPARE(qtReadsKept.value(key), expected);
    QCOMPARE(keptReadsQt.value(key), expected);
}

namespace {

// A copy of a settings file under tests/platform/damage/fixtures, under a
// name no settings object of this process has seen.
QString fixtureCopy(const QString& name)
{
    static int copies = 0;
    const QString copy = QDir::currentPath() + QStringLiteral("/fixture-%1-%2").arg(++copies).arg(name);
    QFile::remove(copy);
    return QFile::copy(peltra::test::sourceDir() + QStringLiteral("/tests/platform/damage/fixtures/") + name, copy)
        ? copy
        : QString();
}

} // namespace

// The settings files clients wrote before: settings-escaped.ini as the kept
// format wrote it (texts in ASCII with escapes), settings-utf8.ini as the INI
// format with the "System" codec did before that (UTF-8 in the values). Both
// hold the kinds of keys the client stores: lists of accounts, groups named
// after an account or an alias, per-user values, device names.
void TestKeptFiles::earlierSettingsFilesReadAsStored_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    const QString escaped = QStringLiteral("settings-escaped.ini");
    const QString utf8 = QStringLiteral("settings-utf8.ini");
    const auto row = [](const QString& file, const char* key, const QVariant& value) {
        QTest::addRow("%s: %s", qPrintable(file), key) << file << QString::fromUtf8(key) << value;
    };
    row(escaped, "config/accounts", QStringList { "13800000001", "小明的号", "a, b" });
    row(escaped, "config/phones", QStringLiteral("13800000001"));
    row(escaped, "config/empty", QVariant());
    row(escaped, "config/id", QStringList { "小明", "Ann;Lee", " spaced " });
    row(escaped, "13800000001/userPwd", QStringLiteral("cXdlcnR5MTIz=="));
    row(escaped, "13800000001/lastLoginTime", QStringLiteral("2024-05-01 12:30:00"));
    row(escaped, "小明/userId", QStringLiteral("10001"));
    row(escaped, "Ann;Lee/userId", QStringLiteral("10002"));
    row(escaped, "a b/userId", QStringLiteral("10003"));
    row(escaped, "VideoParams/FPS", QStringLiteral("15"));
    row(escaped, "10001/123456789012", QStringLiteral("true"));
    row(escaped, "Video/CameraId", QStringLiteral("集成摄像头 (0c45:6a0f)"));
    row(escaped, "LuckyId/B1001", QStringLiteral("2024-05-01"));
    row(escaped, "odd/quotes", QStringLiteral("say \"hi\" C:\\path\\"));
    row(escaped, "odd/lines", QStringLiteral("one\ntwo\tthree"));
    row(escaped, "odd/at", QStringLiteral("@home"));
    row(escaped, "odd/hexAfterEscape", QStringLiteral("é1a中F"));
    row(escaped, "odd/bytes", QByteArray("\x00\x01\xff ab,c", 8));
    row(escaped, "General/key", QStringLiteral("in a group named General"));
    row(escaped, "noGroup", QStringLiteral("top"));
    row(escaped, "a/b/c", QStringLiteral("nested"));
    row(escaped, "用户 1/a b%c=d", QStringLiteral("key of other characters"));
    row(utf8, "config/id", QStringList { "小明", "Ann;Lee" });
    row(utf8, "小明/userId", QStringLiteral("10001"));
    row(utf8, "Video/CameraId", QStringLiteral("集成摄像头 (0c45:6a0f)"));
    row(utf8, "odd/hexAfterEscape", QStringLiteral("é1a中F"));
}

void TestKeptFiles::earlierSettingsFilesReadAsStored()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString copy = fixtureCopy(file);
    QVERIFY(!copy.isEmpty());
    const QSettings kept(copy, RKeptFile::iniFormat());
    QCOMPARE(kept.status(), QSettings::NoError);
    QCOMPARE(kept.value(key), value);
}

// A file written again without a change holds the same bytes (what the kept
// format writes is what it read); a change of one key leaves every other key
// as it was, in the file's UTF-8 form too.
void TestKeptFiles::rewritingAFileKeepsWhatItHolds()
{
    for (const QString& file : { QStringLiteral("settings-escaped.ini"), QStringLiteral("settings-utf8.ini") }) {
        const QString copy = fixtureCopy(file);
        QVERIFY(!copy.isEmpty());
        QSettings before(fixtureCopy(file), QSettings::IniFormat);
        before.setIniCodec("UTF-8");
        {
            QSettings kept(copy, RKeptFile::iniFormat());
            kept.setValue(QStringLiteral("10001/VoiceValue"), QStringLiteral("80"));
            QVERIFY(RKeptFile::sync(kept, QStringLiteral("设置")));
        }
        if (file == QLatin1String("settings-escaped.ini")) {
            QCOMPARE(readFile(copy), readFile(fixtureCopy(file)));
        }
        {
            QSettings kept(copy, RKeptFile::iniFormat());
            kept.setValue(QStringLiteral("10001/VoiceValue"), QStringLiteral("55"));
            QVERIFY(RKeptFile::sync(kept, QStringLiteral("设置")));
        }
        const QString again = copy + QStringLiteral(".again");
        QVERIFY(QFile::copy(copy, again));
        const QSettings after(again, RKeptFile::iniFormat());
        QCOMPARE(after.allKeys(), before.allKeys());
        for (const QString& key : before.allKeys()) {
            const bool changed = key == QLatin1String("10001/VoiceValue");
            QCOMPARE(after.value(key), changed ? QVariant(QStringLiteral("55")) : before.value(key));
        }
    }
}

// Settings whose file could not be read (its temporary copy could not be
// made: the temporary folder is not one) hold nothing of it: the file is not
// replaced by what was set since, also once temporary files can be made
// again, and the host hears that the settings were not saved.
void TestKeptFiles::unreadFileIsNotWrittenOver()
{
    const QString copy = fixtureCopy(QStringLiteral("settings-escaped.ini"));
    QVERIFY(!copy.isEmpty());
    const QByteArray before = readFile(copy);
    const QByteArray tmp = qgetenv("TMPDIR");
    const auto restore = [&tmp] {
        if (tmp.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", tmp);
        }
    };
    const auto restoreAtEnd = qScopeGuard(restore);
    const QString notAFolder = QDir::currentPath() + QStringLiteral("/not-a-folder");
    QVERIFY(QFile(notAFolder).open(QIODevice::WriteOnly));
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    QSettings kept(copy, RKeptFile::iniFormat());
    restore();
    QVERIFY(!kept.contains(QStringLiteral("config/accounts")));
    kept.setValue(QStringLiteral("10001/VoiceValue"), QStringLiteral("55"));
    QVERIFY(!RKeptFile::sync(kept, QStringLiteral("设置")));
    QCOMPARE(readFile(copy), before);
    QCOMPARE(m_notices.size(), 1);
}

PELTRA_TEST_MAIN(TestKeptFiles)
#include "tst_keptfiles.moc"
