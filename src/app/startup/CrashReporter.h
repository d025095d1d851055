// The crash reporter: installed once at start; on a crash it starts the
// restart tool with the log-upload address, names the user and attaches the
// day's logs.
#pragma once

#include <QString>
#include <QStringList>

class MiniDmpSender;

void installCrashReporter();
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
