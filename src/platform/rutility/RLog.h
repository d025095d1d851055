#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// The client's log: a Qt message handler that writes every line, area tags such as
// "[ARTC]" kept as written, to "<folder>/<yyyy-MM-dd>.log" (folder "./log/darizu").
// A new file starts with each day, and when a file reaches the size limit the next
// part "<yyyy-MM-dd>_1.log", "_2", ... is used. The folder keeps to a size budget:
// at start and whenever a new file is opened, the oldest log files go first until
// the folder fits (the file being written is never removed). A file that cannot
// be opened is replaced by "<yyyy-MM-dd>-<process id>.log" in the same folder,
// and standard error says so. Thread-safe.
//
// bWriteFile: write the log files; bEchoConsole: also pass lines to the previous handler.
void initRLog(bool bWriteFile, bool bEchoConsole);
// Flushes, closes the file and puts the previous message handler back.
void uninitRLog();

namespace rlog {
// From this call until initRLog, lines are kept in memory (at most a few hundred)
// as well as passed to the previous handler; initRLog writes them to the log file
// first, so what happened before the log was set up (reading the configuration)
// reaches the file too. initRLog without a file, or uninitRLog, drops them.
void keepEarlyLines();
void setFolder(const QString& folder); // before initRLog; default "./log/darizu"
QString folder();
void setMaxFileSize(qint64 bytes); // default 20 MiB
// The most the log files of the folder may take together; default 200 MiB.
void setFolderBudget(qint64 bytes);
void setClock(std::function<QDateTime()> now); // default the local clock
// The first file of a day's log ("yyyy-MM-dd" date text).
QString filePathForDate(const QString& date);
// The file being written now (empty before the first line).
QString currentFilePath();
void flush();
} // namespace rlog

// Hands the client's log of the given day to a crash reporter: the path is copied into
// the 260-character buffer (cut to fit, zero-terminated) and passed to sendAdditionalFile.
template <class Sender> void addLogFileToBugSplat(std::shared_ptr<Sender> sender, wchar_t* buffer, const QString& date)
{
    if (!sender || !buffer) {
        return;
    }
    rlog::flush();
    const QString path = rlog::filePathForDate(date);
    const int n = qMin(path.size(), 259);
    for (int i = 0; i < 260; ++i) {
        buffer[i] = 0;
    }
    path.left(n).toWCharArray(buffer);
    sender->sendAdditionalFile(buffer);
}
