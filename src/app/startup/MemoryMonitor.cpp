#include "app/startup/MemoryMonitor.h"

#include <QDebug>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Sleeps in small steps so that a stop is seen soon.
void sleepFor(int ms, const std::atomic_bool& stop)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin(ms, 50)));
    }
}

} // namespace

MemoryMonitor::MemoryMonitor()
    : MemoryMonitor([] { return peltra::os::processMemoryCounters(); }, Timing())
{ }

MemoryMonitor::MemoryMonitor(Reader reader, Timing timing)
    : m_stop(std::make_shared<std::atomic_bool>(false))
{
    std::thread(&MemoryMonitor::run, m_stop, std::move(reader), timing).detach();
}

MemoryMonitor::~MemoryMonitor()
{
    *m_stop = true;
    std::fputs("mem mon end", stdout);
    std::fflush(stdout);
}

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
