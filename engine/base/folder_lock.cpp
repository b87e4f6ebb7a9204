#include "engine/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
std::vector<Held>& HeldLocks() {
    static std::vector<Held> locks;
    return locks;
}

// The folder as spelt. Only the folder is looked up: the file is often not
// there yet, and finding a name absent means reading the whole folder.
std::string FolderOf(const char* file) {
    const std::filesystem::path folder = std::filesystem::path(NativeSeparators(file)).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// As spelt first: looking the folder up without regard to case takes a
// system call more even when the spelling is right.
int OpenFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    const std::string resolved = NativePath(folder.c_str());
    return resolved == folder ? -1 : ::open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The folder as a failure names it.
std::string AbsoluteFolder(const char* file) {
    return std::filesystem::absolute(NativePath(FolderOf(file).c_str())).lexically_normal().string();
}

// The lock this process holds on the folder open as fd, if any. Two
// spellings of one folder (relative and absolute, or through a link) open
// the same device and inode.
Held* HeldOn(int fd) {
    std::vector<Held>& held = HeldLocks();
    if (held.empty()) return nullptr;
    struct stat wanted {};
    if (::fstat(fd, &wanted) != 0) return nullptr;
    for (Held& lock : held) {
        struct stat st {};
        if (::fstat(lock.fd, &st) == 0 && st.st_dev == wanted.st_dev && st.st_ino == wanted.st_ino) return &lock;
    }
    return nullptr;
}

}  // namespace

FolderLock::FolderLock(const char* file) {
    const std::string folder = FolderOf(file);
    std::lock_guard<std::mutex> guard(g_mutex);
    // The folder itself carries the lock, so no file is added to it.
    const int fd = OpenFolder(folder);
    if (fd < 0) return;  // no folder: the write that follows fails and says so
    if (Held* held = HeldOn(fd)) {
        ::close(fd);
        ++held->depth;
        fd_ = held->fd;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMilliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
            const int error = errno;
            ::close(fd);
            throw ExceptionError("Could not lock", AbsoluteFolder(file).c_str(), std::strerror(error));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    HeldLocks().push_back({fd, 1});
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    std::lock_guard<std::mutex> guard(g_mutex);
    std::vector<Held>& held = HeldLocks();
    const auto it = std::find_if(held.begin(), held.end(), [this](const Held& lock) { return lock.fd == fd_; });
    if (it == held.end() || --it->depth > 0) return;
    ::flock(it->fd, LOCK_UN);
    ::close(it->fd);
    held.erase(it);
}
