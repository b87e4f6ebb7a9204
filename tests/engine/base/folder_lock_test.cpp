#include "engine/base/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Whether the folder is locked for a second open of it, as for another process.
bool LockedElsewhere(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << folder;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked) ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

}  // namespace

// Holders nested in one process share the lock however they spell the folder
// (a holder that did not would wait on its own lock); it goes with the last.
TEST(FolderLock, HoldersNestedUnderAnySpellingShareTheLock) {
    TempFolder folder;
    folder.Enter();
    folder.MakeFolder("Data");
    {
        FolderLock outer("data\\index.tmp");
        EXPECT_TRUE(LockedElsewhere("Data"));
        EXPECT_FALSE(LockedElsewhere("."));
        {
            FolderLock absolute((folder.PathOf("Data") + "/PELL.PRM").c_str());
            FolderLock relative("./DATA/x.dat");
            FolderLock other("x.dat");
            EXPECT_TRUE(LockedElsewhere("."));
        }
        EXPECT_FALSE(LockedElsewhere("."));
        EXPECT_TRUE(LockedElsewhere("Data"));
    }
    EXPECT_FALSE(LockedElsewhere("Data"));
    // No folder: nothing is held and nothing thrown; the write that follows fails.
    FolderLock none("nosuch\\x.dat");
    EXPECT_FALSE(LockedElsewhere("."));
}
