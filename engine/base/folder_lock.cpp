#include "engine/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"

namespace {

struct Held {
    int fd = -1;
    int depth = 0;
};

// flock locks belong to an open file, so a second open in this process would
// wait on its own lock: nested holders count on the one descriptor.
std::mutex g_mutex;
std::map<std::string, Held>& HeldLocks() {
    static std::map<std::string, Held> locks;
    return locks;
}

std::string LockPathFor(const char* file) {
    // Only the folder is looked up: the file is often not there yet, and
    // finding a name absent means reading the whole folder.
    std::filesystem::path folder = std::filesystem::path(NativeSeparators(file)).parent_path();
    folder = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(NativePath(folder.c_str()));
    return std::filesystem::absolute(folder).lexically_normal().string();
}

}  // namespace

FolderLock::FolderLock(const char* file) : path_(LockPathFor(file)) {
    std::lock_guard<std::mutex> guard(g_mutex);
    Held& held = HeldLocks()[path_];
    if (held.depth++ > 0) return;
    // The folder itself carries the lock, so no file is added to it.
    held.fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held.fd < 0) return;  // no folder: the write that follows fails and says so
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMilliseconds);
    while (::flock(held.fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
            const int error = errno;
            ::close(held.fd);
            HeldLocks().erase(path_);
            throw ExceptionError("Could not lock", path_.c_str(), std::strerror(error));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FolderLock::~FolderLock() {
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = HeldLocks().find(path_);
    if (it == HeldLocks().end() || --it->second.depth > 0) return;
    if (it->second.fd >= 0) {
        ::flock(it->second.fd, LOCK_UN);
        ::close(it->second.fd);
    }
    HeldLocks().erase(it);
}
