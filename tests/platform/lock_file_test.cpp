// Locks seen across processes, in a runtime folder of the test's own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/lock_file.h"
#include "tests/support/temp_folder.h"

TEST(LockFile, HeldUntilReleasedOrTheHolderEnds) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    {
        LockFile lock("MyMutex1");
        EXPECT_FALSE(LockFile::HeldElsewhere("MyMutex1"));
        ASSERT_TRUE(lock.TryLock());
        EXPECT_TRUE(LockFile::HeldElsewhere("MyMutex1"));
        LockFile other("MyMutex1");
        EXPECT_FALSE(other.TryLock());
        lock.Unlock();
        EXPECT_TRUE(other.TryLock());
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        LockFile held("MyMutex1");
        const char c = held.TryLock() ? '1' : '0';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    EXPECT_TRUE(LockFile::HeldElsewhere("MyMutex1"));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(LockFile::HeldElsewhere("MyMutex1"));
    close(ready[0]);
    close(ready[1]);
    unsetenv("XDG_RUNTIME_DIR");
}
