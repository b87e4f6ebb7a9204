/*
 * Holds the hook in one atomic pointer shared by all threads.
 */
#include "engine/base/write_faults.h"

#include <atomic>
#include <cerrno>

namespace {

std::atomic<WriteFaultHook> g_hook{nullptr};

}  // namespace

WriteFaultHook SetWriteFaultHook(WriteFaultHook hook) { return g_hook.exchange(hook); }

WriteFault CheckWrite(const char* what) {
    // Loaded once, so the pointer tested is the one called despite a concurrent swap.
    const WriteFaultHook hook = g_hook.load();
    if (!hook) return WriteFault::None;
    const WriteFault fault = hook(what ? what : "");
    if (fault == WriteFault::DiskFull) errno = ENOSPC;
    return fault;
}
