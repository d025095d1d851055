#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace peltra::test {

QString sourceDir()
{
    const QByteArray env = qgetenv("PELTRA_SOURCE_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists()) {
        return false;
    }
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(target) && ok;
        } else {
            QFile::remove(target);
            ok = QFile::copy(path, target) && ok;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return ok;
}

QString enterTemporaryWorkingDirectory()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/peltra-test-XXXXXX"));
    if (!dir.isValid()) {
        qFatal("cannot create a temporary working directory");
    }
    QDir::setCurrent(dir.path());
    copyTree(sourceDir() + QStringLiteral("/Config"), dir.path() + QStringLiteral("/Config"));
    return dir.path();
}

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The stacks of every thread of process pid, through gdb; empty without it.
QByteArray threadStacks(qint64 pid)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty()) {
        return QByteArray();
    }
    QProcess dump;
    dump.setProcessChannelMode(QProcess::MergedChannels);
    dump.start(gdb,
        { QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid), QStringLiteral("-ex"),
            QStringLiteral("thread apply all bt 30") });
    if (!dump.waitForFinished(30000)) {
        dump.kill();
        dump.waitForFinished();
    }
    return dump.readAll();
}

void watchForStuckPrograms(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The client says so just before it ends the program.
    static const QRegularExpression stuck(QStringLiteral("the page program \\(pid (\\d+)\\) did not answer"));
    const QRegularExpressionMatch match = stuck.match(message);
    if (match.hasMatch()) {
        const qint64 pid = match.captured(1).toLongLong();
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (QFileInfo(program).fileName() == QLatin1String("libRRCefView")) {
            const QByteArray stacks = threadStacks(pid);
            const QString path = QDir::tempPath() + QStringLiteral("/peltra-unanswering-page-program-%1.txt").arg(pid);
            QFile file(path);
            if (!stacks.isEmpty() && file.open(QIODevice::WriteOnly)) {
                file.write(stacks);
                file.close();
                // The main thread's stack, where a view is made, in the test's output too.
                const int first = stacks.indexOf("\nThread 1 ");
                fprintf(stderr, "stacks of the page program that did not answer: %s\n%s\n", qPrintable(path),
                    first >= 0 ? stacks.mid(first, 4000).constData() : "");
            }
        }
    }
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
    }
}

} // namespace

void keepEvidenceOfStuckPrograms()
{
    g_previousHandler = qInstallMessageHandler(watchForStuckPrograms);
}

void prepareApplicationAttributes(bool webEngine)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The media players of the tests, and of the client programs they start,
    // play into a null sink: a run is the same with or without a sound server
    // and plays nothing aloud on a developer's desktop.
    if (qEnvironmentVariableIsEmpty("QT_GSTREAMER_PLAYBIN_AUDIOSINK")) {
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    }
    if (!webEngine) {
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    // Tests run without the sandbox: renderers are started directly, as the
    // client starts them then (RStartupSteps::webEngineFlags).
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-zygote");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A shown view draws through Qt Quick; the offscreen platform has no GL.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
}

} // namespace peltra::test
