// The crash reporter: installed once at start; on a crash it starts the
// restart tool with the log-upload address, names the user and attaches the
// day's logs.
#pragma once

#include <QString>
#include <QStringList>

class MiniDmpSender;

void installCrashReporter();
// Holds the memory the reporter frees for itself when the process crashes
// (20 MB, touched so that it is really held). Kept apart from the install
// because touching it takes a while: the start does it once the login window
// is on screen.
void reserveCrashReporterMemory();
bool crashReportCallback(unsigned int code, void* value1, void* value2);
MiniDmpSender* crashReporter();

namespace CrashReporter {
// The log-upload address handed to the restart tool, from "ApiLogServer".
QString uploadAddress();
// The restart tool's arguments; the application key goes on its standard input.
QStringList restartArguments();
// Starts the restart tool with those arguments and hands it the key.
void startRestartTool();
} // namespace CrashReporter
