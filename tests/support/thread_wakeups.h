#pragma once
// How often a thread of this process has woken from a sleep, as the kernel counts it.

namespace quillon::test {

// The thread's voluntary context switches so far (one per return from a blocking
// wait); -1 when the thread is gone. tid: the kernel's thread id (gettid).
long voluntary_switches(long tid);

}  // namespace quillon::test
