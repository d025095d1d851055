/*
 * Qt messages pass through one handler, which formats each on the calling thread and, under a
 * single mutex, appends it to the file of the day. Before an append the open file is checked
 * against the line's date and the size limit; when either no longer fits, it is closed, old files
 * are trimmed and another name is opened. Start, stop and the setters share that state and take
 * the same mutex, while the helpers marked as locked expect their caller to hold it. Lines kept
 * before the start are replayed into the first file.
 */
#include "RLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

// Lines kept before the log is set up; more than enough for the start-up.
constexpr int kMaxEarlyLines = 500;
// A log that cannot be written is tried again at most this often.
constexpr qint64 kReopenPauseMs = 60 * 1000;

// Read and changed only under mutex. The date, part and fallback together choose the next file
// name; clearing date makes the next opening begin again at part 0 without a fall-back.
struct LogState
{
    QMutex mutex;
    QString folder = QStringLiteral("./log/darizu");
    qint64 maxFileSize = 20 * 1024 * 1024;
    qint64 folderBudget = 200 * 1024 * 1024;
    std::function<QDateTime()> clock;
    QFile file;
    QString date;
    int part = 0;
    // The name that replaces a part that could not be opened (empty: none).
    QString fallback;
    QDateTime failedAt; // when no file at all could be opened
    QtMessageHandler previous = nullptr;
    bool installed = false;
    bool writeFile = true;
    bool writeFailing = false; // the last line could not be written (said once on stderr)
    bool echo = false;
    bool early = false; // keeping lines until initRLog
    QStringList earlyLines;
};

// Allocated once and never deleted, so a message logged while static objects are being destroyed
// still finds a live mutex and file.
LogState& state()
{
    static LogState* s = new LogState();
    return *s;
}

QString partPath(const LogState& s, const QString& date, int part)
{
    const QString base = s.folder + QLatin1Char('/') + date;
    return part == 0 ? base + QStringLiteral(".log") : base + QStringLiteral("_%1.log").arg(part);
}

// Writes straight to the stream and not through qWarning: the callers hold the mutex, and a Qt
// message from here would come back to the handler and wait for that same mutex forever.
void sayOnStderr(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The log's own files: "<yyyy-MM-dd>.log" and its parts and fall-back names.
bool isLogFileName(const QString& name)
{
    // "<date>.log", "<date>_2.log" and "<date>-4321.log" match, "notes.log" does not, so foreign
    // files in the folder are neither counted nor removed.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([_-].*)?\\.log$"));
    return pattern.match(name).hasMatch();
}

// Removes the oldest log files until the folder fits its budget. Locked.
void keepToBudget(LogState& s)
{
    QDir dir(s.folder);
    QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const QFileInfo& f) { return !isLogFileName(f.fileName()); }),
        files.end());
    qint64 total = 0;
    for (const QFileInfo& f : qAsConst(files)) {
        total += f.size();
    }
    if (total <= s.folderBudget) {
        return;
    }
    // Oldest first: by the date in the name, then by the time of the last write.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Zero-padded year-month-day text sorts as the dates do, so comparing the ten characters
        // is enough.
        const QString da = a.fileName().left(10);
        const QString db = b.fileName().left(10);
        if (da != db) {
            return da < db;
        }
        return a.lastModified() < b.lastModified();
    });
    const QString current = s.file.isOpen() ? QFileInfo(s.file.fileName()).absoluteFilePath() : QString();
    for (const QFileInfo& f : qAsConst(files)) {
        if (total <= s.folderBudget) {
            break;
        }
        if (f.absoluteFilePath() == current) {
            continue;
        }
        // Only a removal that succeeded lowers the total. With a budget of 200 and files of 90, 80
        // and 70, losing the 90 leaves 150 and the loop ends; if the 90 cannot be removed, the 80
        // goes and leaves 160.
        if (QFile::remove(f.absoluteFilePath())) {
            total -= f.size();
        }
    }
}

// Opens the file for the date, moving to the next part while a part is full;
// a file that cannot be opened gives way to another name in the same folder. Locked.
void openFor(LogState& s, const QString& date, const QDateTime& now)
{
    if (s.file.isOpen()) {
        s.file.close();
    }
    // A new day also ends the pause after a failure, so its file is tried at once.
    if (date != s.date) {
        s.date = date;
        s.part = 0;
        s.fallback.clear();
        s.failedAt = QDateTime();
    }
    // Returning with the file closed makes writeLine drop the line, so a folder where nothing
    // opens costs one attempt a minute and not one for each message.
    if (s.failedAt.isValid() && s.failedAt.msecsTo(now) < kReopenPauseMs) {
        return;
    }
    QDir().mkpath(s.folder);
    keepToBudget(s);
    // A fall-back name stays in use while it has room and opens; after that it is forgotten and
    // the regular name gets another chance below.
    if (!s.fallback.isEmpty()) {
        s.file.setFileName(s.fallback);
        if (QFileInfo(s.fallback).size() < s.maxFileSize && s.file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return;
        }
        s.fallback.clear();
    }
    // After a restart this finds the part to continue: with the first file full and "_1" half
    // full, it stops at 1 and appends there. A missing file has size 0 and the limit is at least
    // 1, so the loop ends at the first unused part.
    while (QFileInfo(partPath(s, date, s.part)).size() >= s.maxFileSize) {
        ++s.part;
    }
    const QString wanted = partPath(s, date, s.part);
    s.file.setFileName(wanted);
    if (s.file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        s.failedAt = QDateTime();
        return;
    }
    const QString reason = s.file.errorString();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // With process id 4321 the names tried are "<date>-4321.log", "<date>-4321-1.log" and
    // "<date>-4321-2.log"; a full one is passed over.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString other = s.folder + QLatin1Char('/') + date + QLatin1Char('-') + pid
            + (attempt ? QStringLiteral("-%1").arg(attempt) : QString()) + QStringLiteral(".log");
        if (QFileInfo(other).size() >= s.maxFileSize) {
            continue;
        }
        s.file.setFileName(other);
        if (s.file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            s.fallback = other;
            s.failedAt = QDateTime();
            sayOnStderr(QStringLiteral("RLog: cannot write the log file %1 (%2); writing to %3 instead")
                            .arg(QDir::toNativeSeparators(wanted), reason, QDir::toNativeSeparators(other)));
            return;
        }
    }
    s.failedAt = now;
    sayOnStderr(QStringLiteral("RLog: cannot write the log file %1 (%2) nor another one in %3; no log is written")
                    .arg(QDir::toNativeSeparators(wanted), reason, QDir::toNativeSeparators(s.folder)));
}

char levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 'D';
    case QtInfoMsg:
        return 'I';
    case QtWarningMsg:
        return 'W';
    case QtCriticalMsg:
        return 'C';
    case QtFatalMsg:
        return 'F';
    }
    return '?';
}

// Must run on the thread that logged, since it asks for the current thread's id, written in
// hexadecimal. The message is put in last, so a "%1" inside it stays as it is.
QString formatLine(const QDateTime& now, QtMsgType type, const QString& message)
{
    return QStringLiteral("%1 [%2] [%3] %4\n")
        .arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
        .arg(QLatin1Char(levelLetter(type)))
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16)
        .arg(message);
}

// Writes a line to the file of its date. Locked.
void writeLine(LogState& s, const QDateTime& now, const QString& line)
{
    const QString date = now.toString(QStringLiteral("yyyy-MM-dd"));
    if (!s.file.isOpen() || date != s.date || s.file.size() >= s.maxFileSize) {
        // Only a full file moves on to the next part; a change of day is left to openFor, which
        // resets the part. The size is checked before the write, so a file can pass the limit by
        // its last line.
        if (s.file.isOpen() && date == s.date && s.file.size() >= s.maxFileSize) {
            if (s.fallback.isEmpty()) {
                ++s.part;
            } else {
                s.fallback.clear();
            }
        }
        openFor(s, date, now);
    }
    if (s.file.isOpen()) {
        const QByteArray bytes = line.toUtf8();
        const bool written = s.file.write(bytes) == bytes.size() && s.file.flush();
        if (!written && !s.writeFailing) {
            // Said once until a line reaches the file again.
            sayOnStderr(QStringLiteral("RLog: cannot write the log file %1 (%2); log lines are lost until it can be "
                                       "written again")
                            .arg(QDir::toNativeSeparators(s.file.fileName()), s.file.errorString()));
        }
        s.writeFailing = !written;
        if (!written) {
            // What stays in the buffer is not written later in the middle of another line.
            s.file.close();
        }
    }
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogState& s = state();
    // The previous handler is copied under the lock but called after it is released, so slow
    // output there does not hold up other threads that are logging.
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&s.mutex);
        const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
        if (s.early) {
            previous = s.previous;
            if (s.earlyLines.size() < kMaxEarlyLines) {
                s.earlyLines.append(formatLine(now, type, message));
            }
        } else {
            previous = s.echo ? s.previous : nullptr;
            if (s.writeFile) {
                writeLine(s, now, formatLine(now, type, message));
            }
        }
    }
    if (previous) {
        previous(type, context, message);
    }
}

} // namespace

void initRLog(bool bWriteFile, bool bEchoConsole)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.writeFile = bWriteFile;
    s.echo = bEchoConsole;
    // When keepEarlyLines has already installed the handler, installing it again would return the
    // handler itself as the previous one, and passing a line on would never end.
    if (!s.installed) {
        s.previous = qInstallMessageHandler(handler);
        s.installed = true;
    }
    const QStringList early = s.earlyLines;
    s.early = false;
    s.earlyLines.clear();
    if (!s.writeFile) {
        return;
    }
    const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
    if (!s.file.isOpen()) {
        openFor(s, now.toString(QStringLiteral("yyyy-MM-dd")), now);
    }
    // The mutex is still held, so lines from other threads land after the kept ones. These go to
    // the file of the present day but keep the times at which they were logged.
    for (const QString& line : early) {
        writeLine(s, now, line);
    }
}

void uninitRLog()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.installed) {
        qInstallMessageHandler(s.previous);
        s.installed = false;
        s.previous = nullptr;
    }
    if (s.file.isOpen()) {
        s.file.close();
    }
    s.early = false;
    s.earlyLines.clear();
    s.date.clear();
    s.part = 0;
    s.fallback.clear();
    s.failedAt = QDateTime();
}

namespace rlog {

void keepEarlyLines()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.installed) {
        return;
    }
    s.previous = qInstallMessageHandler(handler);
    s.installed = true;
    s.early = true;
}

// Can also be called while logging: the next line finds the file closed and opens one in the new
// folder.
void setFolder(const QString& folder)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = folder;
    if (s.file.isOpen()) {
        s.file.close();
    }
    s.date.clear();
    s.fallback.clear();
    s.failedAt = QDateTime();
}

QString folder()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.folder;
}

void setMaxFileSize(qint64 bytes)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    // The lower bound of 1 matters to openFor: with a limit of 0 a missing file would count as
    // full and its search for a part would not end.
    s.maxFileSize = qMax<qint64>(1, bytes);
}

void setFolderBudget(qint64 bytes)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folderBudget = qMax<qint64>(1, bytes);
}

// The function is called with the mutex held, so it must not log or call back into rlog. An empty
// one brings back the local clock.
void setClock(std::function<QDateTime()> now)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.clock = std::move(now);
}

QString filePathForDate(const QString& date)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return partPath(s, date, 0);
}

QString currentFilePath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.file.isOpen() ? s.file.fileName() : QString();
}

void flush()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen()) {
        s.file.flush();
    }
}

} // namespace rlog
