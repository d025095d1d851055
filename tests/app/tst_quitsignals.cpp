// The client program signed in and ended by a signal, as a desktop that logs
// out or shuts down, a terminal's Ctrl+C or a closed terminal end it: it
// quits as from its tray, with status 0, and closes its chat history (nothing
// is left in the write-ahead log for the next start to recover).
#include "support/TestMain.h"

#include "imvex/RImStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

const QString kAccount = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("123456");

QString historyOf(const QString& folder)
{
    const QStringList users = QDir(folder + QStringLiteral("/res/im")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return users.size() == 1 ? folder + QStringLiteral("/res/im/") + users.first() + QStringLiteral("/im.db")
                             : QString();
}

} // namespace

class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signalQuitsAsTheTrayDoes_data();
    void signalQuitsAsTheTrayDoes();
    void cleanup();

private:
    QProcess m_client;
};

void TestQuitSignals::initTestCase()
{
    // The client runs beside its skins, as from its build folder.
    QVERIFY(QFile::link(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
}

void TestQuitSignals::signalQuitsAsTheTrayDoes_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestQuitSignals::signalQuitsAsTheTrayDoes()
{
    QFETCH(int, signal);
    const QString folder = QDir::currentPath();
    QDir(folder + QStringLiteral("/res/im")).removeRecursively();
    QDir(folder + QStringLiteral("/log")).removeRecursively();
    const QString outputFile = folder + QStringLiteral("/client-output.txt");
    QFile::remove(outputFile);
    // What the client printed, then its log.
    const auto output = [&folder, &outputFile] {
        QStringList files { outputFile };
        QDirIterator logs(
            folder + QStringLiteral("/log"), { QStringLiteral("*.log") }, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            files << logs.next();
        }
        QByteArray all;
        for (const QString& path : qAsConst(files)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                all += file.readAll();
            }
        }
        return all;
    };

    // Signed in from the command line, the password on standard input, as
    // the restart tool does.
    m_client.setProgram(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/peltra"));
    m_client.setArguments({ QStringLiteral("--username"), kAccount, QStringLiteral("--password-stdin") });
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.setStandardOutputFile(outputFile);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    m_client.setProcessEnvironment(environment);
    m_client.start();
    QVERIFY(m_client.waitForStarted(30000));
    m_client.write(kPassword.toUtf8() + '\n');
    m_client.closeWriteChannel();

    // Signed in: the home window is there (made right after the login's
    // request for the activity popup), the history is open and written to
    // (its log is not empty).
    QString history;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     history = historyOf(folder);
                     const QByteArray log = output();
                     return m_client.state() == QProcess::Running && log.contains("[IM] history of")
                         && log.contains("ActivityCmd.getActivityPopupBox")
                         && QFileInfo(history + QStringLiteral("-wal")).size() > 0;
                 },
                 90000),
        output().right(6000).constData());

    // The start tries no program this system lacks, and the people the
    // signed-in client was told of have levels it takes.
    QVERIFY2(!output().contains("sibling program missing"), output().right(6000).constData());
    QVERIFY2(!output().contains("set error funlevel"), output().right(6000).constData());

    QCOMPARE(::kill(pid_t(m_client.processId()), signal), 0);
    QVERIFY2(m_client.waitForFinished(60000), output().right(6000).constData());
    QCOMPARE(m_client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_client.exitCode() == 0, output().right(6000).constData());
    // The tray's way out: signed out, then ended.
    QVERIFY2(output().contains("已完成注销流程，退出"), output().right(6000).constData());

    // The history was closed: its log went into the file, which opens sound.
    QVERIFY(!QFileInfo::exists(history + QStringLiteral("-wal")));
    RImStore store(QStringLiteral("after-signal"));
    QVERIFY(store.open(history));
    QVERIFY(store.setAsidePath().isEmpty());
}

void TestQuitSignals::cleanup()
{
    if (m_client.state() != QProcess::NotRunning) {
        m_client.kill();
        m_client.waitForFinished(5000);
    }
}

PELTRA_TEST_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
