// Starting sibling programs: always with an argument list, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace peltra::os {

// Where a sibling program named like "RRestartProcess.exe" lives: the file of
// that name, or of that name without ".exe", in the application's own folder,
// as an absolute path; empty when it is not there. Neither the working
// directory nor the system's search path is looked at: a program of that name
// put there by someone else is never the one started. An absolute path is
// taken as given; any other path is refused (empty).
QString siblingProgramPath(const QString& name);

// Starts a program detached from this process with the given arguments; the
// program name goes through siblingProgramPath (a program that is not there is
// logged and not started). Returns true when it started.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString(),
    qint64* pid = nullptr);

// Starts a command text detached: the text is split into program and
// arguments by the toolkit's rules (blanks separate, double quotes group),
// never handed to a shell. Returns false for an empty text or a failed start.
bool startCommandDetached(const QString& commandLine);

// Result codes of winExec, as the Windows call gives them.
enum WinExecResult : unsigned {
    WinExecFileNotFound = 2,
    WinExecPathNotFound = 3,
    WinExecOk = 33, // anything above 31 means started
};

// Windows-only: WinExec's show state has no meaning here and batch files
// would need a shell; it starts the command detached (startCommandDetached)
// and refuses ".bat"/".cmd" files with WinExecFileNotFound.
unsigned winExec(const QString& commandLine, int showCommand = 0);

} // namespace peltra::os
