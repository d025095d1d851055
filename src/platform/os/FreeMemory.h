// Handing freed heap memory back to the system.
#pragma once

namespace peltra::os {

// Returns the pages of the process's heaps that hold nothing any more to the
// system, so a large cache dropped shows as a smaller process. Nothing where
// the C library has no such call.
void releaseFreeMemory();

// Large blocks (pictures, animation frames, window buffers) get pages of
// their own from here on, which go back to the system as soon as the block is
// freed. Otherwise the C library moves them into the heap once a first one is
// freed, where a small block allocated after them keeps their pages. Called
// once at start; nothing where the C library has no such setting.
void keepLargeBlocksApart();

// The size from which keepLargeBlocksApart() gives a block pages of its own.
constexpr int kLargeBlockBytes = 128 * 1024;

} // namespace peltra::os
