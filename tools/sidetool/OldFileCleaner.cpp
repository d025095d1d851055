/*
 * Deletes files below fixed roots by their modification time. Both clear and clearAll resolve
 * folders to real paths before clearInside walks them, and clearInside checks each file against
 * its root again. The two counts keep adding up over calls on one object.
 */
#include "OldFileCleaner.h"

#include "ToolFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QStringList OldFileCleaner::allowedRoots()
{
    return { QStringLiteral("log"), QStringLiteral("res/temp") };
}

bool OldFileCleaner::clear(const QString& folder, QString* why)
{
    const QString real = toolfiles::realFolder(folder);
    if (real.isEmpty()) {
        if (why)
            *why = QStringLiteral("no such folder");
        return false;
    }
    for (const QString& root : allowedRoots()) {
        const QString realRoot = toolfiles::realFolder(root);
        if (toolfiles::isInside(realRoot, real)) {
            // True means the folder was accepted; files that could not be removed show only in
            // m_failed.
            clearInside(real, realRoot);
            return true;
        }
    }
    if (why)
        *why = QStringLiteral("outside the log and temporary folders");
    return false;
}

bool OldFileCleaner::clearAll()
{
    for (const QString& root : allowedRoots()) {
        const QString realRoot = toolfiles::realFolder(root);
        // A root that does not exist is skipped without affecting the result.
        if (!realRoot.isEmpty()) {
            clearInside(realRoot, realRoot);
        }
    }
    return true;
}

void OldFileCleaner::clearInside(const QString& realFolder, const QString& root)
{
    // NoSymLinks: links are neither followed nor removed.
    QDirIterator it(realFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !toolfiles::isInside(root, info.canonicalFilePath())) {
            continue;
        }
        // The limit itself is kept: with a limit of 12:00, a file modified at 12:00 stays and one
        // from 11:59 goes.
        if (info.lastModified() >= m_olderThan) {
            continue;
        }
        if (QFile::remove(path)) {
            ++m_removed;
        } else {
            ++m_failed;
        }
    }
}
