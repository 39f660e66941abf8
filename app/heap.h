#pragma once

#include <cstddef>
#include <functional>

namespace heap {

// Sets the C library's heaps up for this program, before its threads start:
// - the main thread's heap grows by at least 1 MiB more than an allocation
//   needs, and each other thread's heap starts with 1 MiB ready, so a thread
//   that makes many small blocks (fontconfig's on the font worker) asks the
//   system for memory, a system call each time, less often; pages nobody
//   touches take no memory;
// - blocks of up to 32 MiB come from the heap, as glibc itself comes to keep
//   them once large blocks have come and gone (it stops moving its limit once
//   any limit is set), and up to 8 MiB of free heap top stays with the
//   program.
// Does nothing where the C library is not glibc.
void setUp();

// Makes the next `bytes` (up to 4 MiB) of this thread's heap resident now, a
// page at a time, until `enough` returns true, and keeps large blocks on the
// heap as setUp does. The allocations that follow are then served from pages
// already there: each first touch of a page costs a page fault of a
// microsecond or two. Meant for a thread that would otherwise wait idle;
// other threads may allocate meanwhile. Does nothing where the C library is
// not glibc.
void faultIn(std::size_t bytes, const std::function<bool()> &enough);

} // namespace heap
