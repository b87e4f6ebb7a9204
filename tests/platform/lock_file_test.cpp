// Locks seen across processes, in a runtime folder of the test's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

// Without a runtime folder the locks go into a folder of the user's own in
// the temporary folder: a lock file someone planted in the shared temporary
// folder under the old name, and held, blocks nothing; a planted link or an
// open folder in its place is not trusted.
TEST(LockFile, WithoutRuntimeFolderLocksStayInAFolderOfTheUsersOwn) {
    TempFolder temporary;
    TempFolder home;
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime = savedRuntime ? savedRuntime : "";
    const char* savedHome = std::getenv("HOME");
    const std::string realHome = savedHome ? savedHome : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.Path().c_str(), 1);
    setenv("HOME", home.Path().c_str(), 1);
    const std::string user = std::to_string(getuid());
    const std::string own = temporary.PathOf("vellomark-" + user);

    const std::string planted = temporary.PathOf("vellomark-" + user + "-MyMutex1");
    const int plantedFd = open(planted.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(plantedFd, 0);
    ASSERT_EQ(flock(plantedFd, LOCK_EX | LOCK_NB), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        pause();
        _exit(0);
    }
    close(plantedFd);
    // The holder goes whatever the checks find.
    struct Reap {
        pid_t pid;
        ~Reap() {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reap{holder};
    {
        LockFile lock("MyMutex1");
        EXPECT_TRUE(lock.TryLock());
        EXPECT_EQ(LockFile::PathOf("MyMutex1").rfind(own + "/", 0), 0u) << LockFile::PathOf("MyMutex1");
        struct stat info {};
        ASSERT_EQ(lstat(own.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }

    // An open folder is closed; a link in its place sends the locks home.
    ASSERT_EQ(chmod(own.c_str(), 0777), 0);
    LockFile::PathOf("MyMutex1");
    struct stat info {};
    ASSERT_EQ(lstat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::filesystem::remove_all(own);
    TempFolder elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.Path(), own);
    EXPECT_EQ(LockFile::PathOf("MyMutex1").rfind(home.PathOf(".vellomark-" + user) + "/", 0), 0u)
        << LockFile::PathOf("MyMutex1");
    std::filesystem::remove(own);

    unsetenv("TMPDIR");
    setenv("HOME", realHome.c_str(), 1);
    if (!runtime.empty()) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}
