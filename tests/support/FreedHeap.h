// Heap memory the C library keeps after it was freed: blocks of one size
// allocated one after the other, of which every other one is freed while its
// neighbours stay, so the heap cannot give the freed ones back by shrinking.
// What the process's anonymous memory does then tells whether freed memory
// went back to the system.
#pragma once

#include "os/ProcessInfo.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace peltra::test {

class FreedHeap
{
public:
    // Allocates count blocks of blockBytes, every page touched, so they are
    // resident.
    FreedHeap(int count, int blockBytes)
        : m_blockBytes(blockBytes)
    {
        for (int i = 0; i < count; ++i) {
            void* block = std::malloc(size_t(blockBytes));
            std::memset(block, 0x5a, size_t(blockBytes));
            m_blocks.push_back(block);
        }
    }
    ~FreedHeap()
    {
        for (void* block : m_blocks) {
            std::free(block);
        }
    }
    FreedHeap(const FreedHeap&) = delete;
    FreedHeap& operator=(const FreedHeap&) = delete;

    // Frees every other block (the first, the third, ...); returns the bytes freed.
    qint64 freeEveryOther()
    {
        qint64 freed = 0;
        for (size_t i = 0; i < m_blocks.size(); i += 2) {
            std::free(m_blocks[i]);
            m_blocks[i] = nullptr;
            freed += m_blockBytes;
        }
        return freed;
    }

    // The process's resident anonymous memory in bytes.
    static qint64 anonymousBytes() { return qint64(peltra::os::processMemoryCounters().privateUsage); }

private:
    int m_blockBytes = 0;
    std::vector<void*> m_blocks;
};

} // namespace peltra::test
