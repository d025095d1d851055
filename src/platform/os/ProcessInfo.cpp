// Windows-only: the paged and non-paged pool quotas have no Linux counterpart and read 0; the rest comes from /proc.
#include "os/ProcessInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace peltra::os {

namespace {

// An id of 0 or below reads the calling process through /proc/self, so functions that must not
// fall back to it, such as processExecutableName and processExists, reject such ids first.
QString procPath(qint64 pid, const char* leaf)
{
    const QString id = pid > 0 ? QString::number(pid) : QStringLiteral("self");
    return QStringLiteral("/proc/%1/%2").arg(id, QLatin1String(leaf));
}

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Callers can't tell an unreadable file from an empty one; both count as no data.
        return QByteArray();
    }
    return file.readAll(); // /proc files report size 0: read to the end
}

// Fields of /proc/<pid>/stat after the command name, which sits in
// parentheses and may itself hold blanks and parentheses.
struct StatFields
{
    QString comm;
    QList<QByteArray> rest; // rest[0] is the state (field 3 of the file)
};

// True guarantees that rest[0] to rest[17] exist. False covers a process that is gone, a line
// without parentheses and one that is too short.
bool readStat(qint64 pid, StatFields* out)
{
    const QByteArray stat = readProcFile(procPath(pid, "stat"));
    const int open = stat.indexOf('(');
    // Searching from the end keeps a name with parentheses whole: "7 (a) b) S 1" gives the name
    // "a) b" and the rest "S", "1".
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open) {
        return false;
    }
    out->comm = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1));
    out->rest = stat.mid(close + 1).simplified().split(' ');
    return out->rest.size() > 17;
}

// The result is in bytes: "VmRSS:   2048 kB" is read as 2048 and returned as 2097152. A key that
// is not listed gives 0.
quint64 statusKiB(const QByteArray& status, const QByteArray& key)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key + ':')) {
            const QList<QByteArray> parts = line.mid(key.size() + 1).simplified().split(' ');
            return parts.isEmpty() ? 0 : parts.first().toULongLong() * 1024;
        }
    }
    return 0;
}

} // namespace

ProcessMemoryCounters processMemoryCounters(qint64 pid)
{
    ProcessMemoryCounters counters;
    const QByteArray status = readProcFile(procPath(pid, "status"));
    StatFields stat;
    // Both files are needed. If the process ends between the two reads, the counters go back
    // untouched, with valid still false.
    if (status.isEmpty() || !readStat(pid, &stat)) {
        return counters;
    }
    counters.valid = true;
    counters.workingSetSize = statusKiB(status, "VmRSS");
    counters.privateUsage = statusKiB(status, "RssAnon") + statusKiB(status, "VmSwap");
    // Fields 10 (minflt) and 12 (majflt) of the file; rest[0] is field 3.
    counters.pageFaultCount = stat.rest.value(7).toULongLong() + stat.rest.value(9).toULongLong();
    return counters;
}

QString processExecutableName(qint64 pid)
{
    // Without this check procPath would turn 0 into this process and return its own name.
    if (pid <= 0) {
        return QString();
    }
    const QFileInfo exe(procPath(pid, "exe"));
    const QString target = exe.symLinkTarget();
    if (!target.isEmpty()) {
        return QFileInfo(target).fileName();
    }
    // The exe link can't be read for kernel threads or, without the rights, for other users'
    // processes. The command name stands in, which Linux cuts to 15 characters.
    StatFields stat;
    return readStat(pid, &stat) ? stat.comm : QString();
}

QVector<ProcessEntry> processSnapshot()
{
    QVector<ProcessEntry> entries;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVector<qint64> ids;
    for (const QString& name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        // Drops the entries of /proc that are not processes, such as "sys".
        if (ok && pid > 0) {
            ids.append(pid);
        }
    }
    // Sorted as numbers, since by name "10" would come before "9".
    std::sort(ids.begin(), ids.end());
    for (qint64 pid : ids) {
        StatFields stat;
        if (!readStat(pid, &stat)) {
            continue; // ended while we were looking
        }
        ProcessEntry entry;
        entry.pid = pid;
        // rest[1] is field 4 of the file, the parent's id; rest[17] below is field 20, the thread
        // count.
        entry.parentPid = stat.rest.value(1).toLongLong();
        entry.threadCount = stat.rest.value(17).toInt();
        const QString target = QFileInfo(procPath(pid, "exe")).symLinkTarget();
        entry.exeFile = target.isEmpty() ? stat.comm : QFileInfo(target).fileName();
        entries.append(entry);
    }
    return entries;
}

bool processExists(qint64 pid)
{
    if (pid <= 0) {
        return false;
    }
    StatFields stat;
    if (!readStat(pid, &stat)) {
        return false;
    }
    // A zombie keeps its /proc entry until its parent collects it, so a readable stat file alone
    // does not prove that the process still runs.
    const QByteArray state = stat.rest.value(0);
    return state != "Z" && state != "X";
}

} // namespace peltra::os
