#pragma once
// A lock that another process of this user sees: an advisory lock on a file
// of the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the
// user's own, mode 0700, in the temporary folder).
// The lock goes with the process, so a copy that crashed leaves none behind.

#include <string>

class LockFile {
public:
    explicit LockFile(std::string name);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without waiting; false when another process holds it.
    bool TryLock();
    void Unlock();
    bool Held() const { return fd_ >= 0; }
    // Whether some process, this one included, holds it.
    static bool HeldElsewhere(const std::string& name);
    static std::string PathOf(const std::string& name);

private:
    std::string path_;
    int fd_ = -1;
};
