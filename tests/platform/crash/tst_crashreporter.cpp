/*
 * Runs a separate crash_child program in several modes and checks what it leaves in its working
 * folder: a report and a started restart tool after a reported crash, neither of them otherwise.
 * Two further tests call MiniDmpSender and the crashreport name functions inside the test process
 * itself. The mode string of a data row is both the child's argument and the name of its folder,
 * so rows do not see each other's files. The in-process tests work on process-wide state, the
 * active sender and the global configuration.
 */
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include "crash/CrashReportNames.h"
#include "crash/MiniDmpSender.h"
#include "rnetwork/RGlobalConfig.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

using peltra::test::readFile;

namespace {

// The child program lies beside the test.
QString crashChild()
{
    // An absolute path, since the child is started with a working directory other than the test's.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/crash_child");
}

} // namespace

// Qt Test runs the private slots in the order declared here, and runs a test once for each row
// that its _data slot adds.
class TestCrashReporter : public QObject
{
    Q_OBJECT

private slots:
    void crashLeavesReportAndStartsRestartTool_data();
    void crashLeavesReportAndStartsRestartTool();
    void noCrashNoReport_data();
    void noCrashNoReport();
    void settingsAreKept();
    void namesComeFromConfiguration();
};

void TestCrashReporter::crashLeavesReportAndStartsRestartTool_data()
{
    QTest::addColumn<QString>("mode");
    // Serves twice: as the exit code expected of the child and as the number expected in
    // report.txt.
    QTest::addColumn<int>("signal");
    QTest::newRow("segmentation fault") << QStringLiteral("segv") << SIGSEGV;
    QTest::newRow("abort") << QStringLiteral("abort") << SIGABRT;
    QTest::newRow("fault in another thread") << QStringLiteral("thread") << SIGSEGV;
}

void TestCrashReporter::crashLeavesReportAndStartsRestartTool()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    // The check for exactly one report relies on this folder holding none from before.
    const QString work = QDir::current().filePath(mode);
    QDir().mkpath(work + QStringLiteral("/log"));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Must exist before the child starts, as its content is looked for among the report's files
    // later.
    QFile log(work + QStringLiteral("/log/restart_log_%1.txt").arg(date));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("earlier restart\n");
    log.close();

    QProcess child;
    child.setWorkingDirectory(work);
    child.start(crashChild(), { mode });
    QVERIFY(child.waitForStarted());
    // Read before waitForFinished, because QProcess gives 0 once the process has ended.
    const qint64 pid = child.processId();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // On Unix, QProcess gives the signal number as the exit code of a crashed process. The child
    // must therefore still die of its own signal after reporting: 11 for SIGSEGV on Linux, not a
    // normal exit.
    QCOMPARE(child.exitCode(), signal);

    const QStringList reports = QDir(work + QStringLiteral("/log/crash")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(reports.size(), 1);
    const QString report = work + QStringLiteral("/log/crash/") + reports.first();
    QVERIFY(QFile::exists(report + QStringLiteral("/complete")));

    const QByteArray summary = readFile(report + QStringLiteral("/report.txt"));
    QVERIFY(summary.contains("database=nalvex\n"));
    QVERIFY(summary.contains("application=Peltra\n"));
    QVERIFY(summary.contains("version=1.2.3\n"));
    QVERIFY(summary.contains("flags=0x2013\n"));
    // The closing space makes the number match whole: "signal=6 " is not found in "signal=64 ".
    // The line break after the pid does the same.
    QVERIFY(summary.contains(QStringLiteral("signal=%1 ").arg(signal).toUtf8()));
    QVERIFY(summary.contains(QStringLiteral("pid=%1\n").arg(pid).toUtf8()));
    QVERIFY(!readFile(report + QStringLiteral("/backtrace.txt")).isEmpty());
    QVERIFY(readFile(report + QStringLiteral("/maps.txt")).contains("crash_child"));
    QVERIFY(readFile(report + QStringLiteral("/user.txt")).startsWith("name=10086\n"));

    // The attached logs: the one that exists is copied, the other listed as missing.
    QCOMPARE(readFile(report + QStringLiteral("/files/restart_log_%1.txt").arg(date)), QByteArray("earlier restart\n"));
    const QByteArray files = readFile(report + QStringLiteral("/files.txt"));
    QVERIFY(files.contains(QStringLiteral("log_helper_%1.txt\tmissing").arg(date).toUtf8()));

    // The restart tool was started with the log server and the credentials,
    // the key on its standard input.
    const QString args = work + QStringLiteral("/RRestartProcess_args.txt");
    // The tool is a process of its own and may still be at work when the child has ended, so its
    // file is polled for.
    QTRY_VERIFY(QFile::exists(args));
    // The whole list is compared, so an extra argument, another order or a trailing line break
    // fails, as would the key appearing among the arguments.
    QCOMPARE(QString::fromUtf8(readFile(args)).split(QLatin1Char('\n')),
        (QStringList { QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1/applog/appLogData.do"),
            QStringLiteral("--appId"), QStringLiteral("app-1"), QStringLiteral("--appKey-stdin"),
            QStringLiteral("--cid"), QStringLiteral("10"), QStringLiteral("--label"), QStringLiteral("2"),
            QStringLiteral("stdin:key-1") }));
}

void TestCrashReporter::noCrashNoReport_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("crashes");
    QTest::newRow("clean exit") << QStringLiteral("none") << false;
    // The child must still crash here, which shows that the missing report is not due to a clean
    // exit.
    QTest::newRow("crash after the reporter is gone") << QStringLiteral("uninstalled") << true;
}

void TestCrashReporter::noCrashNoReport()
{
    QFETCH(QString, mode);
    QFETCH(bool, crashes);
    const QString work = QDir::current().filePath(mode);
    QDir().mkpath(work);
    QProcess child;
    child.setWorkingDirectory(work);
    child.start(crashChild(), { mode });
    // Also fails if the child could not start; exitStatus alone would not tell, as it is
    // NormalExit by default.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), crashes ? QProcess::CrashExit : QProcess::NormalExit);
    QVERIFY(!QDir(work + QStringLiteral("/log/crash")).exists());
    QVERIFY(!QFile::exists(work + QStringLiteral("/RRestartProcess_args.txt")));
}

void TestCrashReporter::settingsAreKept()
{
    MiniDmpSender first(L"nalvex", L"Peltra", L"1.0", nullptr, 0x2013);
    QCOMPARE(MiniDmpSender::active(), &first);
    {
        MiniDmpSender second(L"other", L"Other", L"2.0", nullptr, 0);
        // The sender constructed last becomes the active one; the first stays usable but does not
        // become active again when the second is destroyed.
        QCOMPARE(MiniDmpSender::active(), &second);
        QCOMPARE(second.database(), QStringLiteral("other"));
    }
    QVERIFY(!MiniDmpSender::active()); // the later one took over and is gone
    first.setDefaultUserName(L"用户");
    first.sendAdditionalFile(L"/tmp/a.txt");
    // A null path adds no entry: the list compared below holds just the one file.
    first.sendAdditionalFile(nullptr);
    QCOMPARE(first.userName(), QStringLiteral("用户"));
    QCOMPARE(first.additionalFiles(), QStringList { QStringLiteral("/tmp/a.txt") });
    QCOMPARE(first.application(), QStringLiteral("Peltra"));
}

void TestCrashReporter::namesComeFromConfiguration()
{
    // Checked before either key is set, as the same calls return the configured values afterwards.
    QCOMPARE(crashreport::databaseName(), QStringLiteral("nalvex"));
    QCOMPARE(crashreport::applicationName(), QStringLiteral("Peltra"));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("CrashReportDatabase"), QStringLiteral("staging"));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("CrashReportApplication"), QStringLiteral("PeltraBeta"));
    QCOMPARE(crashreport::databaseName(), QStringLiteral("staging"));
    QCOMPARE(crashreport::applicationName(), QStringLiteral("PeltraBeta"));
    // The configuration object outlives this test, so both keys are emptied again.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("CrashReportDatabase"), QString());
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("CrashReportApplication"), QString());
}

PELTRA_TEST_MAIN(TestCrashReporter)
#include "tst_crashreporter.moc"
