// Signing in with a private-chat history that is damaged, half moved by an
// earlier run, or unreadable, against the local server as the client signs
// in: a damaged history is set aside whole or left exactly as it was found,
// the host reads which and why, what a run left half done is put together
// at the next sign-in, and every row that can be read is there after.
#include "support/HistoryFiles.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/ReadRights.h"
#include "support/SmallDisk.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include "imvex/RImMgr.h"
#include "imvex/RImMsgModel.h"
#include "imvex/RImStore.h"
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalImRelay.h"
#include "rnetwork/RGlobalConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

using peltra::test::freshFolder;
using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;
using peltra::test::messagesSqliteReads;
using peltra::test::readFile;
using peltra::test::walFrames;
using peltra::test::writeFile;
using peltra::test::writeOpenHistory;

namespace {

const QString kSelf = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
constexpr int kMessages = 7;

struct SignIn
{
    bool ok = false;
    QString text; // why it failed
};

// The history's files in its folder, the kept history's stem named "kept"
// (or "kept2" for a second one).
QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList stems;
    for (const QString& name : qAsConst(names)) {
        if (name.startsWith(QLatin1String("im.db.damaged-"))) {
            const QString stem = name.section(QLatin1Char('-'), 0, 2);
            if (!stems.contains(stem)) {
                stems << stem;
            }
        }
    }
    for (QString& name : names) {
        for (int i = 0; i < stems.size(); ++i) {
            if (name.startsWith(stems.at(i))) {
                name.replace(0, stems.at(i).size(), i == 0 ? QStringLiteral("kept") : QStringLiteral("kept2"));
            }
        }
    }
    names.sort();
    return names;
}

// A damaged history of kMessages messages left open (with its log and the
// log's shared memory), its log's middle frame damaged: SQLite reads the
// messages before it. Answers the bytes of the history and of its log.
QMap<QString, QByteArray> writeDamagedHistory(const QString& path)
{
    if (!writeOpenHistory(path, kMessages, false)) {
        return {};
    }
    QByteArray wal = readFile(path + QStringLiteral("-wal"));
    const auto frames = walFrames(wal);
    const int at = frames.offset(frames.count / 2) + 24 + 2000;
    wal[at] = char(wal.at(at) ^ 0x5a);
    if (!writeFile(path + QStringLiteral("-wal"), wal)) {
        return {};
    }
    return { { QStringLiteral("im.db"), readFile(path) }, { QStringLiteral("im.db-wal"), wal } };
}

} // namespace

class TestHistorySignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_folder = QDir::currentPath() + QStringLiteral("/res/im/") + kSelf;
    }

    void cleanupTestCase()
    {
        RImStore::setRename(nullptr);
        m_server.stop();
    }

    void init()
    {
        m_log.clear();
        m_renames = 0;
        m_failing.clear();
        RImStore::setRename([this](const QString& from, const QString& to) {
            ++m_renames;
            if (m_failing.contains(m_renames)) {
                return EACCES;
            }
            return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
        });
        // The account's history is let go of, and made anew by the case.
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10009")));
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }

    void cleanup()
    {
        RImStore::setRename(nullptr);
        peltra::test::closeBoxes();
        RImMgr::getInstance()->setDataFolder(QStringLiteral("res/im"));
    }

    void renamesThatFailLeaveNothingHalfDone_data();
    void renamesThatFailLeaveNothingHalfDone();
    void logWithoutItsHistoryIsKeptAndRead_data();
    void logWithoutItsHistoryIsKeptAndRead();
    void freshHistoryThatCannotBeMadePutsAllBack();
    void unreadableHistoryNamesItsCause_data();
    void unreadableHistoryNamesItsCause();

private:
    // Signs in as the client does: the history, then the IM server.
    SignIn signIn()
    {
        const auto outcome = peltra::test::settle(
            RLiveMgr::getInstance()->initIm(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf)));
        SignIn result;
        result.ok = outcome.fulfilled;
        result.text = outcome.hasText ? outcome.text : outcome.error.getText();
        return result;
    }

    int shownMessages() const
    {
        const QSharedPointer<RImMsgModel> model = RImMgr::getInstance()->getImMsgModelById(kPeer);
        return model ? model->getMsgList().size() : 0;
    }

    // Signed in with the damaged history found, set aside whole: the host is
    // told where it was kept and how many messages were read of it; one kept
    // history holds the files as they were found.
    void checkKeptWhole(const QMap<QString, QByteArray>& found, int readable)
    {
        const SignIn last = signIn();
        QVERIFY2(last.ok, qPrintable(last.text));
        QCOMPARE(shownMessages(), readable);
        const QStringList kept = QDir(m_folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files);
        QCOMPARE(kept.size(), 3);
        const QString stem = kept.first();
        QCOMPARE(filesIn(m_folder).filter(QStringLiteral("kept")),
            (QStringList { QStringLiteral("kept"), QStringLiteral("kept-shm"), QStringLiteral("kept-wal") }));
        QCOMPARE(readFile(m_folder + QLatin1Char('/') + stem), found.value(QStringLiteral("im.db")));
        QCOMPARE(readFile(m_folder + QLatin1Char('/') + stem + QStringLiteral("-wal")),
            found.value(QStringLiteral("im.db-wal")));
        const QStringList boxes = peltra::test::takeBoxTexts();
        QVERIFY2(boxes.size() == 1 && boxes.first().contains(QStringLiteral("已另存为 ") + stem)
                && boxes.first().contains(QStringLiteral("保留了其中仍可读取的 %1 条消息").arg(readable)),
            qPrintable(boxes.join(QStringLiteral(" | "))));
    }

    LocalServerFixture m_server;
    LogCapture m_log;
    QString m_folder;
    int m_renames = 0;
    QList<int> m_failing; // the renames of this sign-in that fail, counted from 1
};

void TestHistorySignIn::renamesThatFailLeaveNothingHalfDone_data()
{
    QTest::addColumn<QList<int>>("failing"); // at the first sign-in
    QTest::addColumn<QStringList>("left"); // the files it leaves
    QTest::addColumn<QList<int>>("again"); // the renames failing at the second sign-in
    // Setting aside moves the history (1), its log (2) and shared memory (3),
    // and moves back, last first, what went when one does not go.
    const QStringList found { "im.db", "im.db-shm", "im.db-wal" };
    QTest::newRow("the history does not move") << QList<int> { 1 } << found << QList<int>();
    QTest::newRow("its log does not move") << QList<int> { 2 } << found << QList<int>();
    QTest::newRow("its shared memory does not move") << QList<int> { 3 } << found << QList<int>();
    QTest::newRow("the log does not move, nor the history back")
        << QList<int> { 2, 3 } << QStringList { "im.db-shm", "im.db-wal", "kept" } << QList<int>();
    QTest::newRow("the shared memory does not move, nor the log back")
        << QList<int> { 3, 4 } << QStringList { "im.db", "im.db-shm", "kept-wal" } << QList<int>();
    QTest::newRow("the shared memory does not move, nor the history back")
        << QList<int> { 3, 5 } << QStringList { "im.db-shm", "im.db-wal", "kept" } << QList<int>();
    QTest::newRow("nothing goes back") << QList<int> { 3, 4, 5 } << QStringList { "im.db-shm", "kept", "kept-wal" }
                                       << QList<int>();
    // Putting it together fails too: left as the first sign-in left it.
    QTest::newRow("the log does not join its history")
        << QList<int> { 2, 3 } << QStringList { "im.db-shm", "im.db-wal", "kept" } << QList<int> { 1 };
    QTest::newRow("the shared memory does not join its history")
        << QList<int> { 2, 3 } << QStringList { "im.db-shm", "im.db-wal", "kept" } << QList<int> { 2 };
    QTest::newRow("the log does not come back to its history")
        << QList<int> { 3, 4 } << QStringList { "im.db", "im.db-shm", "kept-wal" } << QList<int> { 1 };
}

// Each rename of setting a damaged history aside fails in turn, with the
// renames back after it: the sign-in stops and says why and whether every
// file is where it was found; what it could not put back is put together at
// the next sign-in, which goes on with every message that can be read.
void TestHistorySignIn::renamesThatFailLeaveNothingHalfDone()
{
    QFETCH(QList<int>, failing);
    QFETCH(QStringList, left);
    QFETCH(QList<int>, again);
    const QString path = m_folder + QStringLiteral("/im.db");
    const QMap<QString, QByteArray> found = writeDamagedHistory(path);
    QVERIFY(!found.isEmpty());
    const int readable = messagesSqliteReads(path);
    QVERIFY(readable > 0 && readable < kMessages);
    const bool undone = left.contains(QStringLiteral("im.db")) && left.contains(QStringLiteral("im.db-wal"));

    m_failing = failing;
    const SignIn first = signIn();
    QVERIFY(!first.ok);
    QCOMPARE(filesIn(m_folder), left);
    QVERIFY2(first.text.startsWith(QStringLiteral("IM初始化失败：本地聊天记录已损坏，无法另存为 im.db.damaged-"))
            && first.text.contains(QStringLiteral("没有权限")),
        qPrintable(first.text));
    if (undone) {
        QVERIFY2(first.text.contains(QStringLiteral("聊天记录文件保持原样")), qPrintable(first.text));
        QCOMPARE(readFile(path), found.value(QStringLiteral("im.db")));
        QCOMPARE(readFile(path + QStringLiteral("-wal")), found.value(QStringLiteral("im.db-wal")));
        QCOMPARE(m_log.lines().filter(QStringLiteral("left as it was found")).size(), 1);
    } else {
        // Each file that stayed moved is named with why.
        QVERIFY2(first.text.contains(QStringLiteral("（没有权限）未能移回原处")), qPrintable(first.text));
        QCOMPARE(m_log.lines().filter(QStringLiteral("left half moved")).size(), 1);
        QVERIFY(m_log.lines().filter(QStringLiteral("left as it was found")).isEmpty());
    }

    if (!again.isEmpty()) {
        m_failing = again;
        m_renames = 0;
        const SignIn second = signIn();
        QVERIFY(!second.ok);
        QVERIFY2(second.text.contains(QStringLiteral("没有权限"))
                && second.text.contains(QStringLiteral("聊天记录文件保持原样")),
            qPrintable(second.text));
        QCOMPARE(filesIn(m_folder), left);
    }
    m_failing.clear();
    checkKeptWhole(found, readable);
}

void TestHistorySignIn::logWithoutItsHistoryIsKeptAndRead_data()
{
    QTest::addColumn<bool>("olderKept"); // a history kept before the log was last written lies beside
    QTest::newRow("alone") << false;
    QTest::newRow("beside a history kept before") << true;
}

// The history gone and its log there: the log is not dropped (SQLite drops
// a log beside a new file) but kept aside with its shared memory, read as
// far as it can be, and a fresh history holds what it held. A history kept
// before the log was last written is not taken for its own.
void TestHistorySignIn::logWithoutItsHistoryIsKeptAndRead()
{
    QFETCH(bool, olderKept);
    const QString path = m_folder + QStringLiteral("/im.db");
    QVERIFY(writeOpenHistory(path, kMessages, false));
    QVERIFY(QFile::remove(path));
    const QByteArray wal = readFile(path + QStringLiteral("-wal"));
    const QString older = m_folder + QStringLiteral("/im.db.damaged-20200101-120000");
    if (olderKept) {
        QVERIFY(writeFile(older, QByteArray("an older damaged history")));
    }

    const SignIn signedIn = signIn();
    QVERIFY2(signedIn.ok, qPrintable(signedIn.text));
    QCOMPARE(shownMessages(), kMessages);
    const QStringList keptLogs = QDir(m_folder).entryList({ QStringLiteral("im.db-wal.damaged-*") }, QDir::Files);
    QCOMPARE(keptLogs.size(), 1);
    QCOMPARE(readFile(m_folder + QLatin1Char('/') + keptLogs.first()), wal);
    QCOMPARE(QDir(m_folder).entryList({ QStringLiteral("im.db-shm.damaged-*") }, QDir::Files).size(), 1);
    if (olderKept) {
        QCOMPARE(QDir(m_folder).entryList({ QStringLiteral("im.db.damaged-*") }, QDir::Files),
            QStringList { QFileInfo(older).fileName() });
    }
    const QStringList boxes = peltra::test::takeBoxTexts();
    QVERIFY2(boxes.size() == 1 && boxes.first().contains(keptLogs.first())
            && boxes.first().contains(QStringLiteral("保留了其中仍可读取的 %1 条消息").arg(kMessages)),
        qPrintable(boxes.join(QStringLiteral(" | "))));
}

// Every file moved, the fresh history cannot be made (the disk is full):
// they all go back, the host reads why, and once there is room the sign-in
// sets the history aside whole.
void TestHistorySignIn::freshHistoryThatCannotBeMadePutsAllBack()
{
    peltra::test::SmallDisk disk(QDir::currentPath() + QStringLiteral("/disk-fresh"), "512k");
    if (!disk.mounted()) {
        QSKIP("cannot mount a small file system here");
    }
    RImMgr::getInstance()->setDataFolder(disk.folder());
    m_folder = disk.folder() + QLatin1Char('/') + kSelf;
    const auto restoreFolder
        = qScopeGuard([this] { m_folder = QDir::currentPath() + QStringLiteral("/res/im/") + kSelf; });
    const QString path = m_folder + QStringLiteral("/im.db");
    const QMap<QString, QByteArray> found = writeDamagedHistory(path);
    QVERIFY(!found.isEmpty());
    const int readable = messagesSqliteReads(path);
    const QStringList before = filesIn(m_folder);
    QVERIFY(disk.fill());

    const SignIn full = signIn();
    QVERIFY(!full.ok);
    QVERIFY2(full.text.contains(QStringLiteral("另存后无法新建聊天记录（磁盘空间已满）"))
            && full.text.contains(QStringLiteral("聊天记录文件保持原样")),
        qPrintable(full.text));
    QCOMPARE(m_renames, 6); // three moves and three moves back
    QCOMPARE(filesIn(m_folder), before);
    QCOMPARE(readFile(path), found.value(QStringLiteral("im.db")));
    QCOMPARE(readFile(path + QStringLiteral("-wal")), found.value(QStringLiteral("im.db-wal")));

    disk.free();
    checkKeptWhole(found, readable);
}

void TestHistorySignIn::unreadableHistoryNamesItsCause_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folder"); // a folder in its place; else a file the client may not read
    QTest::addColumn<QString>("cause");
    QTest::newRow("history is a folder") << "im.db" << true << "是一个文件夹，不是文件";
    QTest::newRow("log is a folder") << "im.db-wal" << true << "是一个文件夹，不是文件";
    QTest::newRow("history may not be read") << "im.db" << false << "没有读取权限";
    QTest::newRow("log may not be read") << "im.db-wal" << false << "没有读取权限";
}

// A history the client cannot read: the sign-in stops naming the file and
// why, nothing is moved or made; once it can be read, every message is there.
void TestHistorySignIn::unreadableHistoryNamesItsCause()
{
    QFETCH(QString, file);
    QFETCH(bool, folder);
    QFETCH(QString, cause);
    const QString path = m_folder + QStringLiteral("/im.db");
    QVERIFY(writeOpenHistory(path, kMessages, false));
    const QString target = m_folder + QLatin1Char('/') + file;
    const QString away = QDir::currentPath() + QStringLiteral("/away-") + file;
    QFile::remove(away);
    if (folder) {
        QVERIFY(QFile::rename(target, away));
        QVERIFY(QDir().mkpath(target));
    } else {
        QVERIFY(QFile::setPermissions(target, QFileDevice::Permissions()));
    }
    const QStringList before = filesIn(m_folder);

    SignIn refused;
    {
        peltra::test::WithoutReadOverride asAnyUser;
        refused = signIn();
    }
    QVERIFY(!refused.ok);
    QCOMPARE(refused.text,
        QStringLiteral("IM初始化失败：无法读取本地聊天记录（%1：%2），聊天记录未打开。请检查该文件后重新登录。")
            .arg(file, cause));
    QCOMPARE(filesIn(m_folder), before);
    QCOMPARE(m_renames, 0);
    QVERIFY(!m_log.lines().filter(QLatin1Char('/') + file + QStringLiteral(" cannot be read")).isEmpty());

    if (folder) {
        QVERIFY(QDir(target).removeRecursively());
        QVERIFY(QFile::rename(away, target));
    } else {
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const SignIn signedIn = signIn();
    QVERIFY2(signedIn.ok, qPrintable(signedIn.text));
    QCOMPARE(shownMessages(), kMessages);
    QVERIFY(QDir(m_folder).entryList({ QStringLiteral("*.damaged-*") }).isEmpty());
}

PELTRA_TEST_MAIN(TestHistorySignIn)
#include "tst_historysignin.moc"
