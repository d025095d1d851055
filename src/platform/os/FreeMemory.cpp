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

} // namespace peltra::os
