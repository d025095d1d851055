// Process memory figures and the process list, read from /proc.
#pragma once

#include <QString>
#include <QVector>

namespace peltra::os {

// The counters the memory monitor logs, named as the Windows query names them.
struct ProcessMemoryCounters
{
    bool valid = false;
    quint64 workingSetSize = 0; // resident set (VmRSS)
    quint64 quotaPagedPoolUsage = 0; // no Linux counterpart: always 0
    quint64 quotaNonPagedPoolUsage = 0; // no Linux counterpart: always 0
    quint64 privateUsage = 0; // private memory: anonymous resident + swapped (RssAnon + VmSwap)
    quint64 pageFaultCount = 0; // minor + major page faults
};

// The counters of the given process (0: this process); valid is false when
// /proc can't be read for it.
ProcessMemoryCounters processMemoryCounters(qint64 pid = 0);

struct ProcessEntry
{
    qint64 pid = 0;
    qint64 parentPid = 0;
    int threadCount = 0;
    QString exeFile; // file name of the executable, without folder
};

// Every process visible in /proc, in ascending id order. Empty when /proc
// can't be listed.
QVector<ProcessEntry> processSnapshot();

// The executable's file name of one process; empty when there is no such process.
QString processExecutableName(qint64 pid);

// True while a process with that id exists (zombies count as ended).
bool processExists(qint64 pid);

} // namespace peltra::os
