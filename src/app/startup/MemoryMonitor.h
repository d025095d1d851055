// Watches the process's working set from a worker thread and logs a
// "[MEM_MON]" warning each time it passes a threshold that starts at 300 MiB
// and rises by 100 MiB after every warning.
#pragma once

#include "os/ProcessInfo.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class MemoryMonitor
{
public:
    struct Timing
    {
        int startDelayMs = 5000;
        int periodMs = 2000;
    };
    using Reader = std::function<peltra::os::ProcessMemoryCounters()>;

    MemoryMonitor();
    // Tests give their own reader and shorter times.
    MemoryMonitor(Reader reader, Timing timing);
    // Asks the worker to stop and returns at once, without waiting for it.
    ~MemoryMonitor();

    // Asks the worker to stop and waits until it has ended (within one of its
    // short sleeps): the program's exit calls it, so that the worker never
    // logs while the process is torn down.
    void stopAndWait();

    static constexpr quint64 kFirstThreshold = 314572800;
    static constexpr quint64 kThresholdStep = 104857600;

    // One cycle's decision: whether to warn for this working set; raises the threshold.
    static bool checkThreshold(quint64 workingSet, quint64& threshold);

private:
    static void run(std::shared_ptr<std::atomic_bool> stop, Reader reader, Timing timing);

    std::shared_ptr<std::atomic_bool> m_stop;
    std::thread m_worker;
};
