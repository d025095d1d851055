// PurgeHelper: started by the client right before it ends; once no client
// runs from the current folder any more, it empties the client's temporary
// picture cache ("res/temp/", files only, symbolic links left alone), which
// the client fills again on demand. A client still running after --wait-ms
// milliseconds (default 10000) means another one uses the cache: nothing is
// removed then. Its log is "log/purge_log_<date>.txt".
//
//   PurgeHelper [--wait-ms <ms>]
#include "ToolFiles.h"
#include "ToolLog.h"

#include "os/ProcessInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Clients (programs called "peltra") whose current folder is ours.
bool clientRunsHere(const QString& here)
{
    for (const peltra::os::ProcessEntry& entry : peltra::os::processSnapshot()) {
        if (entry.exeFile == QLatin1String("peltra")
            && QFileInfo(QStringLiteral("/proc/%1/cwd").arg(entry.pid)).canonicalFilePath() == here) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption waitOption(
        QStringLiteral("wait-ms"), QStringLiteral("wait-ms"), QStringLiteral("ms"), QStringLiteral("10000"));
    parser.addOption(waitOption);
    parser.parse(app.arguments()); // the client adds a stray argument: ignored
    ToolLog log(QStringLiteral("purge_log"));

    const QString here = QDir::current().canonicalPath();
    QDeadlineTimer deadline(parser.value(waitOption).toInt());
    while (clientRunsHere(here)) {
        if (deadline.hasExpired()) {
            log.line(QStringLiteral("a client still runs in %1: nothing purged").arg(here));
            return 0;
        }
        QThread::msleep(100);
    }

    const QString cache = toolfiles::realFolder(QStringLiteral("res/temp"));
    int removed = 0;
    if (!cache.isEmpty()) {
        QDirIterator it(cache, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (toolfiles::isInside(cache, it.fileInfo().canonicalFilePath()) && QFile::remove(path)) {
                ++removed;
            }
        }
    }
    log.line(QStringLiteral("purged %1 cached pictures from %2")
                 .arg(removed)
                 .arg(cache.isEmpty() ? QStringLiteral("res/temp (missing)") : cache));
    return 0;
}
