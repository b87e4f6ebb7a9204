#pragma once
// Lets a test running as root meet file permissions as an agent does: while
// the object lives, the calling thread does without the capabilities that
// read and write past a file's or folder's mode. Other users are unchanged.

class OrdinaryFileAccess {
public:
    OrdinaryFileAccess();
    ~OrdinaryFileAccess();
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

private:
    bool dropped_ = false;
    unsigned effective_[2] = {0, 0};
};
