/*
 * Tells whether other copies of the program run by means of two locks: one held by the first copy
 * alone, the other shared by the later ones.
 */
#include "updates/core/second_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/prompter.h"

namespace {

int SharedLock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

SecondCopyGuard::SecondCopyGuard() {
    if (!first_.TryLock()) notFirst_ = SharedLock(LockFile::PathOf("MyMutex2"));
}

SecondCopyGuard::~SecondCopyGuard() {
    if (notFirst_ >= 0) close(notFirst_);
}

bool SecondCopyGuard::OnlyOneOpen(Prompter* prompter) {
    // A copy started later becomes the first once the first has ended.
    bool alone = first_.TryLock();
    if (alone) {
        if (notFirst_ >= 0) {
            // The own share is given up first, so that the test below can only find other copies.
            close(notFirst_);
            notFirst_ = -1;
        }
        alone = !LockFile::HeldElsewhere("MyMutex2");
    }
    if (!alone && prompter != nullptr) prompter->Message("Vellomark Quotation System", SecondCopyMessage);
    return alone;
}
