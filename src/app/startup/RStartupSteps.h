// Steps of the program's start that are worth keeping apart from main.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace RStartupSteps {

// A free-space figure as the start-up log writes it: "1.05G", "1023M", "1K", "0B".
QString formatDiskSize(quint64 bytes);

// Logs the free space of the installation drive and runs the 1 MiB write test;
// a failed test shows the (non-modal) disk-space notice.
void checkDisk();

// Starts "AvSideTool.exe clearOldFiles" on the log folder; nothing waits for it.
void clearOldLogs();

// The options "username", "password" and "role" of the command line. The user
// name and role go into the configuration; the password is kept only for the
// login window's one command-line login and never logged.
void readCommandLine(const QStringList& arguments);

// The option "--reset-world" of the command line: the embedded server forgets
// what earlier runs kept and starts from its first world.
bool resetWorldRequested(const QStringList& arguments);
extern const char* const kResetWorldOption;

// Registers the fonts of the skin's font folder ("%1/font/%2" in folder):
// "seguiemj.ttf", then "unifont.ttf". Where the folder has no emoji font of
// its own, the colour emoji font of the system (Debian's Noto Color Emoji)
// takes its place. Where the skin's face ("微软雅黑") is not installed, its
// texts get a Chinese system face and then that emoji face, so that every
// emoji shows in colour. Answers the family registered for emoji; empty when none.
QString registerFonts(const QString& folder = QStringLiteral("ui/"));

// The Quick windows draw in software, and the web engine then composites its
// pages in software too: the OpenGL context it would make while the
// application object is built loads the system's OpenGL driver for nothing,
// which cost the start more than anything else before the login window. On
// X11, unless the user chose a GL integration, none is loaded: sets
// QT_XCB_GL_INTEGRATION to "none" before the application object exists and
// answers whether it did.
bool skipOpenGlOnX11();
// The toolkit's one notice that it made no OpenGL context, expected then.
bool isNoOpenGlNotice(const QString& text);

// Loads Qt's own Chinese texts ("qtbase_zh_CN" from Qt's translation folder)
// into the application, so that the toolkit's dialogs (file and picture
// choosers, standard buttons) speak the client's language. Answers whether
// they were found; without them those dialogs stay in English.
bool installQtTranslations();

// What the login window's first show waits for the first time anything in
// the process does it, done on the global thread pool while the start goes
// on: reading a first picture makes the toolkit load every picture-format
// plug-in and ask each whether it reads the file (even a PNG it reads
// itself); laying out a first text reads the system's font configuration and
// looks for the faces that draw Chinese. The login window then waits only for
// what is left of it.
void prepareLoginWindowAside();

// The web engine's switches (QTWEBENGINE_CHROMIUM_FLAGS, read by the client
// and by the browser-view program it starts): the client's own, then those
// given (the variable's value at start, a run comparing engine settings). The
// script engine's flags of both go into one "--js-flags", the client's first,
// as the engine reads only the last one. Switches are apart at spaces; a
// quoted part is one switch, as the engine reads them. Without the sandbox
// (sandboxed false) each page's renderer is started directly, not forked by
// the engine's zygote, which only the sandbox needs: on a loaded machine a
// fork through it was seen to hold a page's first load for minutes, the
// page's window white meanwhile.
QByteArray webEngineFlags(const QByteArray& given, bool sandboxed = true);

// Where the web views' remote debugging listens: the configuration value
// "WebRemoteDebuggingPort"; empty (off) unless configured.
QString remoteDebuggingPort();

} // namespace RStartupSteps
