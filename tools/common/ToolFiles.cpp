/*
 * Compares real paths as text and polls for the end of a process.
 */
#include "ToolFiles.h"

#include "os/ProcessInfo.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace toolfiles {

QString realFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool isInside(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty()) {
        return false;
    }
    // The added slash keeps siblings apart: /a/bc is not inside /a/b.
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

bool waitForProcessEnd(qint64 pid, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (peltra::os::processExists(pid)) {
        // The process is looked for first, so a timeout of 0 still gives one look.
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

} // namespace toolfiles
