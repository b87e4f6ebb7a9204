#pragma once
// An advisory lock (flock) on a data folder, held while a
// process reads and replaces files that other processes on the same folder
// share (the settings record, the product indexes). Holders nested in one
// process share the lock, however each spells the folder. A second process
// waits for it, up to a bound, and then fails with an ExceptionError rather
// than racing.

class FolderLock {
public:
    // file: any file of the folder to lock (Windows-form name allowed).
    explicit FolderLock(const char* file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr int WaitMilliseconds = 30000;

private:
    // The descriptor carrying the lock this holder shares; -1 for none.
    int fd_ = -1;
};
