#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A folder only this user may enter: a real folder (not a link), owned by
// the user, closed to everyone else (tightened when it was not). Made when
// missing.
bool OwnPrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
    return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

// The user's runtime folder; without one, a folder of the user's own in
// the temporary folder, so that no other user can hold or plant a lock
// there; failing that, one in the home folder.
std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return runtime;
    const char* temporary = std::getenv("TMPDIR");
    if (temporary == nullptr || *temporary == '\0') temporary = "/tmp";
    const std::string user = std::to_string(getuid());
    const std::string shared = std::string(temporary) + "/vellomark-" + user;
    if (OwnPrivateFolder(shared)) return shared;
    const char* home = std::getenv("HOME");
    const std::string own = std::string(home != nullptr && *home != '\0' ? home : ".") + "/.vellomark-" + user;
    if (OwnPrivateFolder(own)) return own;
    return shared;
}

}  // namespace

std::string LockFile::PathOf(const std::string& name) {
    return LockFolder() + "/vellomark-" + std::to_string(getuid()) + "-" + name;
}

LockFile::LockFile(std::string name) : path_(PathOf(name)) {}

LockFile::~LockFile() { Unlock(); }

bool LockFile::TryLock() {
    if (fd_ >= 0) return true;
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void LockFile::Unlock() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

bool LockFile::HeldElsewhere(const std::string& name) {
    const int fd = open(PathOf(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) flock(fd, LOCK_UN);
    close(fd);
    return held;
}
