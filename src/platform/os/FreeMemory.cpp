// Stands in for the Windows heap's own compaction: glibc keeps freed blocks inside its arenas until asked.
#include "os/FreeMemory.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace peltra::os {

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it (and the heap's trim
    // threshold with it) each time a large block is freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace peltra::os
