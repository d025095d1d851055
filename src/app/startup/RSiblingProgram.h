// Starts the client's sibling programs ("RRestartProcess.exe", "RUpdate.exe",
// "AvSideTool.exe", ...) from the application's own folder only, with an
// argument list: never through the program search path or a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace RSiblingProgram {

// Absolute path of the program in the application's folder (the name, or the
// name without ".exe"); empty when it is not there.
QString path(const QString& name);

// Starts it detached; false when it is missing or did not start.
bool startDetached(const QString& name, const QStringList& arguments);

} // namespace RSiblingProgram
