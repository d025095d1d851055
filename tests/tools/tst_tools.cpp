/*
 * Runs the side programs from the build folder as real processes on throwaway folders and checks
 * what they leave behind: exit codes, files removed or kept, requests sent and text logged. The
 * cases build their trees with makeSandbox under the temporary working directory. The event loop
 * has to keep turning while a program runs, because the test's HTTP server answers from it; run()
 * and the QTRY checks see to that. In the restart cases client_double takes the client's place,
 * and the file it leaves shows how it was called.
 */
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "os/ProcessInfo.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTimer>

using peltra::test::readFile;

namespace {

// The sibling programs are built into the build folder's root; the client double lies beside the test.
QString tool(const char* name)
{
    return QString::fromLocal8Bit(qgetenv("PELTRA_BUILD_DIR")) + QLatin1Char('/') + QLatin1String(name);
}

QString clientDouble()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/client_double");
}

// A folder of its own for each case, holding the files named, each with the given age in days.
QString makeSandbox(const QString& name, const QMap<QString, int>& filesAgedDays)
{
    const QString root = QDir::current().filePath(name);
    // Clears what an earlier case of the same name left. With no files given the folder is not
    // made again, so such callers create it themselves.
    QDir(root).removeRecursively();
    for (auto it = filesAgedDays.begin(); it != filesAgedDays.end(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.flush(); // a later flush would make the file new again
        // The time can only be set while the file is open, so this comes before it closes at the
        // end of the loop body.
        file.setFileTime(QDateTime::currentDateTime().addDays(-it.value()), QFileDevice::FileModificationTime);
    }
    return root;
}

// Runs a program to its end while this process's event loop keeps serving
// (the test's HTTP server lives on it).
int run(const QString& program, const QStringList& arguments, const QString& folder, QByteArray* errors = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QEventLoop loop;
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    // A program that cannot be started never sends finished, so the error has to end the wait too.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // A program that hangs is given up after a minute; it is then still running, which gives -1
    // below.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    // When the start has already failed, its signal came before the loop ran, and exec() would sit
    // out the whole minute.
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    // Stands for a timeout or a crash; a normal exit code lies between 0 and 255, so -1 can't
    // match one.
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    if (errors) {
        *errors = process.readAllStandardError();
    }
    return process.exitCode();
}

// Parts of a multipart/form-data body by name; files by their file name.
QMap<QString, QByteArray> formParts(const RLocalHttpRequest& request)
{
    QMap<QString, QByteArray> parts;
    const QByteArray type = request.headers.value("content-type");
    // The 9 skips "boundary=" itself. In the body each delimiter has two more dashes in front, so
    // a header with boundary="abc" is searched for as --abc.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
    int from = request.body.indexOf(boundary);
    while (from >= 0) {
        // The 2 skips the line break after the delimiter. After the closing delimiter no further
        // one is found, which ends the loop.
        const int start = from + boundary.size() + 2;
        const int next = request.body.indexOf(boundary, start);
        if (next < 0) {
            break;
        }
        // The line break before the next delimiter belongs to the delimiter, not to the content,
        // so two bytes come off the end.
        const QByteArray part = request.body.mid(start, next - start - 2);
        const int split = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(split);
        const QByteArray body = part.mid(split + 4);
        const int fileAt = head.indexOf("filename=\"");
        const int nameAt = head.indexOf("name=\"");
        // The file name is looked for first, so a file part is keyed by it rather than by its
        // field name. 10 and 6 are the lengths of filename=" and name=", which puts the start just
        // behind the opening quote.
        const int at = fileAt >= 0 ? fileAt + 10 : nameAt + 6;
        parts[QString::fromUtf8(head.mid(at, head.indexOf('"', at) - at))] = body;
        from = next;
    }
    return parts;
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test skips the other cases, so a wrong build folder shows up once
        // and by name.
        QVERIFY2(QFileInfo(tool("AvSideTool")).isExecutable(), "PELTRA_BUILD_DIR must name the build folder");
    }
    void sideToolRemovesOnlyOldFilesInsideItsFolders_data();
    void sideToolRemovesOnlyOldFilesInsideItsFolders();
    void restartToolWaitsUploadsAndRestarts();
    void restartToolWithoutServerOnlyRestarts();
    void restartToolReadsStandardInputOnlyOnRequest();
    void updaterReportsTheAnnouncedVersion();
    void purgeHelperEmptiesOnlyTheTemporaryPictures();
};

// Each row holds the arguments, the exit code and the files that must be gone, relative to the
// work folder. An @ stands for that folder's absolute path, which is known only once the test has
// made it.
void TestTools::sideToolRemovesOnlyOldFilesInsideItsFolders_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("removed");

    // The files of 30 days in log, its subfolder and res/temp. log/two-days.txt is missing here,
    // so these rows also expect the default age limit to be more than two days.
    const QStringList all { QStringLiteral("log/old.txt"), QStringLiteral("log/darizu/old.log"),
        QStringLiteral("res/temp/ABCDEF") };
    QTest::newRow("both folders") << QStringList { QStringLiteral("clearOldFiles") } << 0 << all;
    // Only the named folder is cleaned: log/old.txt is just as old and must stay.
    QTest::newRow("the client's call with an absolute folder") << QStringList { QStringLiteral("clearOldFiles"),
        QStringLiteral("@/log/darizu") } << 0 << QStringList { QStringLiteral("log/darizu/old.log") };
    // Resolves to res/temp itself, so a path may not be refused merely for containing dots.
    QTest::newRow("relative folder with a harmless ..") << QStringList { QStringLiteral("clearOldFiles"),
        QStringLiteral("res/temp/../temp") } << 0 << QStringList { QStringLiteral("res/temp/ABCDEF") };
    // Begins with log/ but resolves to Config beside it; comparing the start of the text would let
    // it through.
    QTest::newRow(".. out of the log folder")
        << QStringList { QStringLiteral("clearOldFiles"), QStringLiteral("log/../Config") } << 2 << QStringList();
    // Three steps up from log/darizu lead to the folder above work, where outside.txt lies.
    QTest::newRow(".. out of the working folder")
        << QStringList { QStringLiteral("clearOldFiles"), QStringLiteral("@/log/darizu/../../..") } << 2
        << QStringList();
    // res is the parent of the allowed res/temp and holds the old logo/old.png, so being close to
    // an allowed folder is not enough.
    QTest::newRow("absolute folder elsewhere")
        << QStringList { QStringLiteral("clearOldFiles"), QStringLiteral("@/res") } << 2 << QStringList();
    // With a limit of one day the file of two days goes as well, while log/today.txt stays.
    QTest::newRow("a younger age limit") << QStringList { QStringLiteral("clearOldFiles"),
        QStringLiteral("--max-age-days"), QStringLiteral("1") }
                                         << 0 << (all + QStringList { QStringLiteral("log/two-days.txt") });
    // An unknown command gives 1, a refused folder 2.
    QTest::newRow("unknown command") << QStringList { QStringLiteral("formatDisk") } << 1 << QStringList();
}

void TestTools::sideToolRemovesOnlyOldFilesInsideItsFolders()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, removed);
    // The logo, the configuration and outside.txt are as old as the files to be removed, so only
    // their place can keep them.
    const QMap<QString, int> files { { QStringLiteral("work/log/old.txt"), 30 },
        { QStringLiteral("work/log/two-days.txt"), 2 }, { QStringLiteral("work/log/today.txt"), 0 },
        { QStringLiteral("work/log/darizu/old.log"), 30 }, { QStringLiteral("work/res/temp/ABCDEF"), 30 },
        { QStringLiteral("work/res/logo/old.png"), 30 }, { QStringLiteral("work/Config/GlobalConfig.json"), 30 },
        { QStringLiteral("outside.txt"), 30 } };
    const QString sandbox = makeSandbox(QStringLiteral("side"), files);
    const QString work = sandbox + QStringLiteral("/work");
    // A link inside the log folder to an old file outside it: neither is removed.
    QVERIFY(QFile::link(sandbox + QStringLiteral("/outside.txt"), work + QStringLiteral("/log/link.txt")));
    for (QString& argument : arguments) {
        argument.replace(QLatin1Char('@'), work);
    }

    QCOMPARE(run(tool("AvSideTool"), arguments, work), exitCode);
    for (auto it = files.begin(); it != files.end(); ++it) {
        // Cutting the 5 characters of "work/" turns work/log/old.txt into log/old.txt, the form
        // the rows use. A file outside work matches no row and so must survive.
        const QString relative = it.key().startsWith(QLatin1String("work/")) ? it.key().mid(5) : QString();
        const bool gone = removed.contains(relative);
        // Fails in both directions: when a file that should be gone is still there, and when one
        // that should stay has vanished.
        QVERIFY2(QFile::exists(sandbox + QLatin1Char('/') + it.key()) != gone, qPrintable(it.key()));
    }
    // isSymLink looks at the link itself, where exists() would follow it to its target.
    QVERIFY(QFileInfo(work + QStringLiteral("/log/link.txt")).isSymLink());
    QVERIFY(QDir(work + QStringLiteral("/log/darizu")).exists()); // folders stay
}

void TestTools::restartToolWaitsUploadsAndRestarts()
{
    // The file named complete marks the first crash folder as finished; the second has none and
    // must not be uploaded.
    const QString work = makeSandbox(QStringLiteral("restart"),
        { { QStringLiteral("log/crash/20240101-000000_1/report.txt"), 0 },
            { QStringLiteral("log/crash/20240101-000000_1/complete"), 0 },
            { QStringLiteral("log/crash/20240101-000000_1/files/restart_log.txt"), 0 },
            { QStringLiteral("log/crash/20231231-000000_9/report.txt"), 1 } });
    peltra::test::TinyHttpServer server;
    server.route(QStringLiteral("/applog/appLogData.do"), 200, "{\"state\":1}", "application/json");

    // The old client: still running when the tool starts; the upload must wait for its end.
    QProcess old;
    // A real process stands for the old client, so that its pid can be watched.
    old.start(QStringLiteral("sleep"), { QStringLiteral("0.5") });
    QVERIFY(old.waitForStarted());
    const qint64 oldPid = old.processId();
    // Starts as true, so the check below passes only if a request came and found the old process
    // gone.
    bool oldRanAtUpload = true;
    connect(&server, &peltra::test::TinyHttpServer::requestReceived, this,
        [&] { oldRanAtUpload = peltra::os::processExists(oldPid); });

    QProcess restart;
    restart.setWorkingDirectory(work);
    restart.start(tool("RRestartProcess"),
        { QStringLiteral("--server"), server.url(QStringLiteral("/applog/appLogData.do")).toString(),
            QStringLiteral("--appId"), QStringLiteral("app-1"), QStringLiteral("--appKey-stdin"),
            QStringLiteral("--cid"), QStringLiteral("10"), QStringLiteral("--label"), QStringLiteral("2"),
            QStringLiteral("--username"), QStringLiteral("10086"), QStringLiteral("--role"), QStringLiteral("2"),
            QStringLiteral("--password-stdin"), QStringLiteral("--pid"), QString::number(oldPid),
            QStringLiteral("--client"), clientDouble() });
    QVERIFY(restart.waitForStarted());
    restart.write("key-1\np4ssw0rd\n"); // the key, then the password
    restart.closeWriteChannel();
    // waitForFinished would block the event loop, and with it the server whose answer the tool
    // needs.
    QTRY_VERIFY_WITH_TIMEOUT(restart.state() == QProcess::NotRunning, 30000);
    QCOMPARE(restart.exitCode(), 0);

    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!oldRanAtUpload);
    const RLocalHttpRequest& request = server.requests().first();
    QCOMPARE(request.method, QStringLiteral("POST"));
    QVERIFY(!request.body.contains("key-1")); // the key signs, it is never sent
    const QMap<QString, QByteArray> parts = formParts(request);
    QCOMPARE(parts.value(QStringLiteral("appId")), QByteArray("app-1"));
    QCOMPARE(parts.value(QStringLiteral("cid")), QByteArray("10"));
    QCOMPARE(parts.value(QStringLiteral("label")), QByteArray("2"));
    QCOMPARE(parts.value(QStringLiteral("report")), QByteArray("20240101-000000_1"));
    // The signature covers these fields in this order, a line break after each but the last. The
    // timestamp is the tool's own choice, so it is taken from the request.
    const QByteArray signedText = "app-1\n10\n2\n20240101-000000_1\n" + parts.value(QStringLiteral("timestamp"));
    // HMAC-SHA256 over that text with the key from standard input, sent as hexadecimal.
    QCOMPARE(parts.value(QStringLiteral("sign")),
        QMessageAuthenticationCode::hash(signedText, "key-1", QCryptographicHash::Sha256).toHex());
    QVERIFY(parts.contains(QStringLiteral("files/restart_log.txt")));
    QVERIFY(parts.contains(QStringLiteral("report.txt")));
    QVERIFY(QFile::exists(work + QStringLiteral("/log/crash/20240101-000000_1/uploaded")));
    QVERIFY(!QFile::exists(work + QStringLiteral("/log/crash/20231231-000000_9/uploaded"))); // not finished

    // The client was started again with the account it had; the password
    // reached it on its standard input, not on its command line.
    const QString args = work + QStringLiteral("/client_double_args.txt");
    // The tool need not outlast the client it starts, so the file may appear only after its exit.
    QTRY_VERIFY(QFile::exists(args));
    // Comparing the whole list also shows that the server, key and pid options are not handed on
    // to the client.
    QCOMPARE(QString::fromUtf8(readFile(args)).split(QLatin1Char('\n')),
        (QStringList { QStringLiteral("--username"), QStringLiteral("10086"), QStringLiteral("--role"),
            QStringLiteral("2"), QStringLiteral("--password-stdin"), QStringLiteral("stdin:p4ssw0rd") }));
    // Matches any entry of that name in the shared temporary folder, so one left by another run
    // fails this as well.
    QVERIFY(QDir::temp().entryList({ QStringLiteral("peltra-restart-*") }).isEmpty());

    // Its log names what it did, never the key or the password.
    const QByteArray log = readFile(work
        + QStringLiteral("/log/restart_log_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QVERIFY(log.contains("upload of 20240101-000000_1"));
    QVERIFY(!log.contains("key-1"));
    QVERIFY(!log.contains("p4ssw0rd"));
}

void TestTools::restartToolWithoutServerOnlyRestarts()
{
    const QString work = makeSandbox(QStringLiteral("restart-plain"), {});
    QDir().mkpath(work);
    // The pid lies above the highest that Linux gives out (4194304), so there is no old client to
    // wait for.
    QCOMPARE(
        run(tool("RRestartProcess"),
            { QStringLiteral("--pid"), QStringLiteral("999999999"), QStringLiteral("--client"), clientDouble() }, work),
        0);
    QTRY_VERIFY(QFile::exists(work + QStringLiteral("/client_double_args.txt")));
    // No account was given, so the client gets no arguments. The check above matters here, as
    // readFile returns the same for a missing file.
    QCOMPARE(readFile(work + QStringLiteral("/client_double_args.txt")), QByteArray());

    // A client that cannot be started must show in the exit code.
    QCOMPARE(run(tool("RRestartProcess"),
                 { QStringLiteral("--pid"), QStringLiteral("999999999"), QStringLiteral("--client"),
                     QStringLiteral("/no/such/client") },
                 work),
        1);

    // Started by a client that has crashed since: nothing reads its output
    // any more, and it starts the client all the same.
    QFile::remove(work + QStringLiteral("/client_double_args.txt"));
    // (The reader is gone before the tool writes its first line.)
    const QString command = QStringLiteral("(sleep 0.5; exec '%1' --pid 999999999 --client '%2') 2>&1 | true")
                                .arg(tool("RRestartProcess"), clientDouble());
    // The pipe's reader, true, ends at once, and the tool starts half a second later. The shell
    // returns the exit code of true, so this 0 says nothing about the tool; the file does, as it
    // was removed beforehand.
    QCOMPARE(run(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), command }, work), 0);
    QTRY_VERIFY(QFile::exists(work + QStringLiteral("/client_double_args.txt")));
}

// Without --password-stdin the tool reads nothing and the client is not told
// to read a password: neither waits for a line that never comes.
void TestTools::restartToolReadsStandardInputOnlyOnRequest()
{
    const QString work = makeSandbox(QStringLiteral("restart-account"), {});
    QDir().mkpath(work);
    QProcess restart;
    restart.setWorkingDirectory(work);
    restart.start(tool("RRestartProcess"),
        { QStringLiteral("--username"), QStringLiteral("10086"), QStringLiteral("--role"), QStringLiteral("1"),
            QStringLiteral("--pid"), QStringLiteral("999999999"), QStringLiteral("--client"), clientDouble() });
    QVERIFY(restart.waitForStarted());
    // Standard input stays open: a tool that read it would never end.
    QTRY_VERIFY_WITH_TIMEOUT(restart.state() == QProcess::NotRunning, 30000);
    QCOMPARE(restart.exitCode(), 0);
    const QString args = work + QStringLiteral("/client_double_args.txt");
    QTRY_VERIFY(QFile::exists(args));
    // Neither --password-stdin nor a line beginning with stdin: may appear.
    QCOMPARE(QString::fromUtf8(readFile(args)).split(QLatin1Char('\n')),
        (QStringList {
            QStringLiteral("--username"), QStringLiteral("10086"), QStringLiteral("--role"), QStringLiteral("1") }));
}

void TestTools::updaterReportsTheAnnouncedVersion()
{
    const QString work = makeSandbox(QStringLiteral("update"), {});
    QDir().mkpath(work);
    peltra::test::TinyHttpServer server;
    // The address ends in .zip, yet the answer is the JSON announcement.
    server.route(QStringLiteral("/update/peltra.zip"), 200,
        R"({"version":"2.1.0","url":"http://example.invalid/p.zip"})", "application/json");
    // The client's command text: address and update text, split by the start call's rules.
    const QString command = QStringLiteral("RUpdate.exe \"%1 \"修复若干问题 and more\"")
                                .arg(server.url(QStringLiteral("/update/peltra.zip")).toString());
    QByteArray errors;
    // The quotes in the text close early: splitting gives the program name, then the address, a
    // space and 修复若干问题 as one argument, then "and" and "more". mid(1) drops the program name, and
    // the tool has to separate the address and join the rest again.
    const int exitCode = run(tool("RUpdate"), QProcess::splitCommand(command).mid(1), work, &errors);
    QVERIFY2(exitCode == 0, errors.constData());
    QVERIFY(errors.contains("announces version 2.1.0"));
    QVERIFY(errors.contains("not supported"));
    QVERIFY(errors.contains("修复若干问题 and more"));
    // Counted before the calls below, as the first of them asks the same server again.
    QCOMPARE(server.requests().size(), 1);

    // An address that answers with an error gives 1; an unusable or missing argument gives 2.
    QCOMPARE(run(tool("RUpdate"), { server.url(QStringLiteral("/missing")).toString() }, work), 1);
    QCOMPARE(run(tool("RUpdate"), { QStringLiteral("not-an-address") }, work), 2);
    QCOMPARE(run(tool("RUpdate"), {}, work), 2);
}

void TestTools::purgeHelperEmptiesOnlyTheTemporaryPictures()
{
    // All files are new, so unlike the side tool's cleaning this one may not depend on age.
    const QString work = makeSandbox(QStringLiteral("purge"),
        { { QStringLiteral("res/temp/ABC"), 0 }, { QStringLiteral("res/temp/sub/DEF"), 0 },
            { QStringLiteral("res/logo/face.png"), 0 }, { QStringLiteral("log/today.txt"), 0 } });
    QCOMPARE(run(tool("PurgeHelper"), { QStringLiteral("") }, work), 0);
    QVERIFY(!QFile::exists(work + QStringLiteral("/res/temp/ABC")));
    // Files in subfolders go too.
    QVERIFY(!QFile::exists(work + QStringLiteral("/res/temp/sub/DEF")));
    // Lies in res but outside res/temp, so it must stay.
    QVERIFY(QFile::exists(work + QStringLiteral("/res/logo/face.png")));
    QVERIFY(QFile::exists(work + QStringLiteral("/log/today.txt")));
}

// The main() made here enters the temporary folder before it creates the test object, so the
// sandboxes, which start from the current folder, never land in the source tree.
PELTRA_TEST_MAIN(TestTools)
#include "tst_tools.moc"
