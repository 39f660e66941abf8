#pragma once

#include <cstddef>
#include <functional>

namespace heap {

// Every heap, the main thread's and each other thread's, grows by at least
// `bytes` more than an allocation needs, so a thread that makes many small
// blocks asks the system for memory (a system call each time) less often.
// Pages nobody touches take no memory. Call before the threads start.
void growInStepsOf(std::size_t bytes);

// Makes the next `bytes` of this thread's heap resident now, a page at a time,
// until `enough` returns true, and keeps blocks of up to `bytes` on the heap
// (not in mappings of their own) from then on. The allocations that follow
// are then served from pages already there: each first touch of a page costs
// a page fault of a microsecond or two. Meant for a thread that would
// otherwise wait idle. Does nothing where the C library is not glibc.
void faultIn(std::size_t bytes, const std::function<bool()> &enough);

} // namespace heap
