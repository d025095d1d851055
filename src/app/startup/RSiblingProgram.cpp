/*
 * Finds a program by bare name beside the running executable and starts it by absolute path;
 * startDetached goes through path, so both follow the same name rules.
 */
#include "app/startup/RSiblingProgram.h"

#include "os/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace RSiblingProgram {

QString path(const QString& name)
{
    // A separator could lead out of the folder, as "../tool" would.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return QString();
    }
    // The exact name is tried first: "RUpdate.exe", then "RUpdate" with the last four characters
    // cut.
    QStringList candidates { name };
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        candidates << name.left(name.size() - 4);
    }
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : candidates) {
        const QFileInfo info(folder.filePath(candidate));
        if (info.isFile() && info.isExecutable()) {
            return info.absoluteFilePath();
        }
    }
    return QString();
}

bool startDetached(const QString& name, const QStringList& arguments)
{
    const QString program = path(name);
    if (program.isEmpty()) {
        qInfo().noquote() << "sibling program missing:" << name;
        return false;
    }
    return peltra::os::startDetached(program, arguments);
}

} // namespace RSiblingProgram
