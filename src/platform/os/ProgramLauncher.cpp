// Windows-only: WinExec's window show state is ignored, and batch files (".bat", ".cmd") are not run because they need
// a shell.
#include "os/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace peltra::os {

namespace {

// Tries the name as given first, then without ".exe", and returns the first match as an absolute
// path.
QString findIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) {
        return QString();
    }
    QStringList candidates { name };
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        // Cuts the four characters of the suffix in whatever case it has: "RRestartProcess.EXE"
        // also looks for "RRestartProcess".
        candidates << name.left(name.size() - 4);
    }
    for (const QString& candidate : candidates) {
        const QFileInfo info(QDir(folder).filePath(candidate));
        // Folders usually carry the execute bit too, so that bit alone would let a folder of this
        // name through.
        if (info.isFile() && info.isExecutable()) {
            return info.absoluteFilePath();
        }
    }
    return QString();
}

} // namespace

QString siblingProgramPath(const QString& name)
{
    if (name.isEmpty()) {
        return QString();
    }
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        // A path of its own is taken as given when it is absolute.
        return QDir::isAbsolutePath(name) && !name.contains(QLatin1Char('\\')) ? name : QString();
    }
    // applicationDirPath() needs the application object; before it exists a bare name can't be
    // placed and counts as not found.
    if (!QCoreApplication::instance()) {
        return QString();
    }
    return findIn(QCoreApplication::applicationDirPath(), name);
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory, qint64* pid)
{
    if (program.isEmpty()) {
        return false;
    }
    // An absolute path comes back without a check that the file exists, so a wrong one shows up as
    // a failed start further down, not here.
    const QString path = siblingProgramPath(program);
    if (path.isEmpty()) {
        qInfo().noquote() << "startDetached: no program" << program << "beside the application";
        return false;
    }
    const bool ok = QProcess::startDetached(path, arguments, workingDirectory, pid);
    if (!ok) {
        qInfo().noquote() << "startDetached failed:" << path;
    }
    return ok;
}

bool startCommandDetached(const QString& commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) {
        return false;
    }
    // Takes the program off the list, so that what is left is exactly its arguments.
    const QString program = parts.takeFirst();
    return startDetached(program, parts);
}

unsigned winExec(const QString& commandLine, int showCommand)
{
    Q_UNUSED(showCommand)
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) {
        return WinExecPathNotFound;
    }
    // The split removes quotes, so a quoted batch file name is recognised by its ending as well.
    // Only this first word is tested, not the arguments.
    const QString program = parts.first();
    if (program.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive)
        || program.endsWith(QLatin1String(".cmd"), Qt::CaseInsensitive)) {
        qInfo().noquote() << "winExec: batch files are not run here:" << program;
        return WinExecFileNotFound;
    }
    // The whole text is passed on and split again by the same rules, so the program started is the
    // one tested above. A missing program and a failed start both give WinExecFileNotFound.
    return startCommandDetached(commandLine) ? unsigned(WinExecOk) : unsigned(WinExecFileNotFound);
}

} // namespace peltra::os
