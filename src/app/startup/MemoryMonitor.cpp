/*
 * Logs a warning with the process's memory figures when its working set passes a rising threshold.
 * A worker thread waits out a start delay, then reads the counters once per period until the
 * shared stop flag is set, either by stopAndWait, which joins it, or by the destructor, which lets
 * it run out alone.
 */
#include "app/startup/MemoryMonitor.h"

#include <QDebug>

#include <chrono>
#include <cstdio>

namespace {

// Sleeps in small steps so that a stop is seen soon.
void sleepFor(int ms, const std::atomic_bool& stop)
{
    // The steady clock keeps the wait independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin(ms, 50)));
    }
}

} // namespace

MemoryMonitor::MemoryMonitor()
    : MemoryMonitor([] { return peltra::os::processMemoryCounters(); }, Timing())
{ }

// The worker gets copies of all it needs and no pointer to the monitor, so it may outlive it.
// m_stop must be declared before m_worker, whose initialiser reads it.
MemoryMonitor::MemoryMonitor(Reader reader, Timing timing)
    : m_stop(std::make_shared<std::atomic_bool>(false))
    , m_worker(&MemoryMonitor::run, m_stop, std::move(reader), timing)
{ }

MemoryMonitor::~MemoryMonitor()
{
    *m_stop = true;
    std::fputs("mem mon end", stdout);
    std::fflush(stdout);
    // The worker holds its own share of the flag and ends at its next check.
    if (m_worker.joinable()) {
        m_worker.detach();
    }
}

void MemoryMonitor::stopAndWait()
{
    *m_stop = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

// Raises the threshold one step per call and never lowers it. A working set 2.5 steps above it
// returns true on three calls in a row, then false.
bool MemoryMonitor::checkThreshold(quint64 workingSet, quint64& threshold)
{
    if (workingSet > threshold) {
        threshold += kThresholdStep;
        return true;
    }
    return false;
}

void MemoryMonitor::run(std::shared_ptr<std::atomic_bool> stop, Reader reader, Timing timing)
{
    sleepFor(timing.startDelayMs, *stop);
    quint64 threshold = kFirstThreshold;
    while (!*stop) {
        const peltra::os::ProcessMemoryCounters counters = reader();
        if (checkThreshold(counters.workingSetSize, threshold)) {
            qWarning().noquote() << "[MEM_MON]"
                                 << "WorkingSetSize:" << counters.workingSetSize
                                 << " QuotaPagedPoolUsage:" << counters.quotaPagedPoolUsage
                                 << " QuotaNonPagedPoolUsage:" << counters.quotaNonPagedPoolUsage
                                 << " PrivateUsage:" << counters.privateUsage
                                 << " PageFaultCount:" << counters.pageFaultCount;
        }
        sleepFor(timing.periodMs, *stop);
    }
}
