#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// The client's log: a Qt message handler that writes every line, area tags such as
// "[ARTC]" kept as written, to "<folder>/<yyyy-MM-dd>.log" (folder "./log/darizu").
// A new file starts with each day, and when a file reaches the size limit the next
// part "<yyyy-MM-dd>_1.log", "_2", ... is used. Thread-safe.
//
// bWriteFile: write the log files; bEchoConsole: also pass lines to the previous handler.
void initRLog(bool bWriteFile, bool bEchoConsole);
// Flushes, closes the file and puts the previous message handler back.
void uninitRLog();

namespace rlog {
void setFolder(const QString& folder); // before initRLog; default "./log/darizu"
QString folder();
void setMaxFileSize(qint64 bytes); // default 20 MiB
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
