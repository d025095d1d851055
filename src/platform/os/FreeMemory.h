// Handing freed heap memory back to the system.
#pragma once

namespace peltra::os {

// Returns the pages of the process's heaps that hold nothing any more to the
// system, so a large cache dropped shows as a smaller process. Nothing where
// the C library has no such call.
void releaseFreeMemory();

} // namespace peltra::os
