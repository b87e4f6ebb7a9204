/*
 * Clears three capabilities from the calling thread's effective set and later puts the saved words
 * back, through raw capget and capset calls whose thread id of 0 means the caller.
 */
#include "tests/support/file_permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Capabilities are a thread's own when set by the system call directly.
bool Get(__user_cap_data_struct data[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct data[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

OrdinaryFileAccess::OrdinaryFileAccess() {
    __user_cap_data_struct data[2]{};
    if (!Get(data)) return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    // The permitted set is left alone, which is what lets the destructor raise the same bits
    // again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    dropped_ = Set(data);
}

OrdinaryFileAccess::~OrdinaryFileAccess() {
    // Nothing changed if the read or the set failed.
    if (!dropped_) return;
    __user_cap_data_struct data[2]{};
    if (!Get(data)) return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    Set(data);
}
