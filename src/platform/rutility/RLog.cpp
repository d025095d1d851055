#include "RLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

namespace {

struct LogState
{
    QMutex mutex;
    QString folder = QStringLiteral("./log/darizu");
    qint64 maxFileSize = 20 * 1024 * 1024;
    std::function<QDateTime()> clock;
    QFile file;
    QString date;
    int part = 0;
    QtMessageHandler previous = nullptr;
    bool installed = false;
    bool writeFile = true;
    bool echo = false;
};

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

// Opens the file for the date, moving to the next part while a part is full. Locked.
void openFor(LogState& s, const QString& date)
{
    if (s.file.isOpen()) {
        s.file.close();
    }
    if (date != s.date) {
        s.date = date;
        s.part = 0;
    }
    QDir().mkpath(s.folder);
    while (QFileInfo(partPath(s, date, s.part)).size() >= s.maxFileSize) {
        ++s.part;
    }
    s.file.setFileName(partPath(s, date, s.part));
    s.file.open(QIODevice::WriteOnly | QIODevice::Append);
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

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogState& s = state();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&s.mutex);
        previous = s.echo ? s.previous : nullptr;
        if (s.writeFile) {
            const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
            const QString date = now.toString(QStringLiteral("yyyy-MM-dd"));
            if (!s.file.isOpen() || date != s.date || s.file.size() >= s.maxFileSize) {
                if (s.file.isOpen() && date == s.date && s.file.size() >= s.maxFileSize) {
                    ++s.part;
                }
                openFor(s, date);
            }
            if (s.file.isOpen()) {
                const QString line = QStringLiteral("%1 [%2] [%3] %4\n")
                                         .arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
                                         .arg(QLatin1Char(levelLetter(type)))
                                         .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16)
                                         .arg(message);
                s.file.write(line.toUtf8());
                s.file.flush();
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
    if (!s.installed) {
        s.previous = qInstallMessageHandler(handler);
        s.installed = true;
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
    s.date.clear();
    s.part = 0;
}

namespace rlog {

void setFolder(const QString& folder)
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.folder = folder;
    if (s.file.isOpen()) {
        s.file.close();
    }
    s.date.clear();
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
    s.maxFileSize = qMax<qint64>(1, bytes);
}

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
