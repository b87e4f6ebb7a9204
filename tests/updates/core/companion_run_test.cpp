// The lock-file protocol of companion programs, with real child processes.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "updates/core/companion_run.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_launcher.h"

namespace {

// Runs small shell scripts as companions and checks when the lock file appears, when it goes and
// what the caller is told. QuickRunProgram makes the lock and starts the child, and WaitForUnLock
// then polls through a callback until the lock is released. Timing tells apart the two ways a wait
// can end, while recording prompters and launchers stand in for message boxes and real restarts.
// ShowActive is checked from the other side, with the test itself listening on the companion's
// socket.
double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// The wait ends when the program deletes the lock, or when it ended and left it.
TEST(LockFileProtocol, WaitEndsWhenTheLockGoesOrItsProgramEnds) {
    TempFolder folder;
    struct Case {
        const char* script;
        // The first script drops the lock after 0.3 s but runs on to about 3.3 s, so the 2 s limit
        // below proves that the wait follows the lock, not the process. The second leaves the lock
        // behind, and the wait has to remove it.
        bool stillRuns;
    } cases[] = {{"sleep 0.3; rm -f pell.lck; sleep 3", true}, {"sleep 0.3", false}};
    for (const Case& c : cases) {
        CompanionRun run(folder.PathOf("pell.lck"));
        RecordingPrompter prompter;
        ASSERT_TRUE(run.QuickRunProgram("/bin/sh", {"-c", c.script}, folder.Path(), prompter, {}));
        EXPECT_TRUE(folder.Exists("pell.lck"));
        EXPECT_TRUE(run.Locked());
        int pumps = 0;
        // The callback must really sleep for the time it is given, or the wait would spin.
        const double seconds = SecondsOf([&] { run.WaitForUnLock([&pumps](int ms) { ++pumps, usleep(ms * 1000); }); });
        EXPECT_LT(seconds, 2.0) << c.script;
        EXPECT_GE(pumps, 2) << c.script;
        EXPECT_FALSE(folder.Exists("pell.lck")) << c.script;
        EXPECT_TRUE(prompter.boxes.empty());
    }
}

TEST(LockFileProtocol, FailedStartLeavesNoLockAndALeftLockSavesTheSettingsFirst) {
    TempFolder folder;
    CompanionRun run(folder.PathOf("pell.lck"));
    RecordingPrompter prompter;
    EXPECT_FALSE(run.QuickRunProgram(folder.PathOf("zebtrans.exe"), {}, folder.Path(), prompter, {}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "could not execute " + folder.PathOf("zebtrans.exe"));
    EXPECT_FALSE(folder.Exists("pell.lck"));
    EXPECT_FALSE(run.Locked());

    // A lock with no program behind it doesn't block a new start; the settings callback runs once.
    folder.WriteFile("pell.lck", "");
    int saved = 0;
    CompanionRun second(folder.PathOf("pell.lck"));
    ASSERT_TRUE(second.QuickRunProgram("/bin/sh", {"-c", "rm -f pell.lck"}, folder.Path(), prompter,
                                       [&saved] { ++saved; }));
    EXPECT_EQ(saved, 1);
    second.WaitForUnLock({});
    EXPECT_FALSE(folder.Exists("pell.lck"));
}

// The portable-copy program starts the program again only when the program
// closed for the transfer: a cancelled one would make a second copy.
TEST(LockFileProtocol, APortableTransferStartsTheProgramAgainOnlyWhenItWentAhead) {
    TempFolder folder;
    for (const bool wentAhead : {false, true}) {
        folder.WriteFile("pell.lck", "go ahead");
        RecordingLauncher launcher;
        EndPortableTransfer(folder.PathOf("pell.lck"), wentAhead, launcher);
        EXPECT_FALSE(folder.Exists("pell.lck"));
        // The lock goes in both cases; only the launch depends on wentAhead.
        ASSERT_EQ(launcher.calls.size(), wentAhead ? 1u : 0u);
        if (wentAhead) {
            EXPECT_EQ(launcher.calls[0].program, "./vellomark");
        }
    }
}

TEST(LockFileProtocol, ShowActiveAsksTheCompanionToRaiseItsWindow) {
    TempFolder runtime;
    // Set before CompanionSocketPath is asked, since the listener must be bound where ShowActive
    // will look.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    TempFolder folder;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the field keeps the terminator from the zeroed address.
    std::strncpy(address.sun_path, CompanionRun::CompanionSocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The backlog lets ShowActive connect before accept is called, so one thread can play both
    // sides.
    ASSERT_EQ(listen(listener, 1), 0);

    CompanionRun run(folder.PathOf("pell.lck"));
    EXPECT_FALSE(run.ShowActive());  // nothing runs under the lock
    RecordingPrompter prompter;
    ASSERT_TRUE(run.QuickRunProgram("/bin/sh", {"-c", "sleep 2"}, folder.Path(), prompter, {}));
    ASSERT_TRUE(run.ShowActive());
    const int client = accept(listener, nullptr, nullptr);
    ASSERT_GE(client, 0);
    uint32_t message[3] = {};
    // A stream may deliver the 12 bytes in pieces; MSG_WAITALL waits for them all.
    ASSERT_EQ(recv(client, message, sizeof message, MSG_WAITALL), static_cast<ssize_t>(sizeof message));
    EXPECT_EQ(message[0], 0xB000u);
    EXPECT_EQ(message[1], 0u);
    EXPECT_EQ(message[2], 0u);
    close(client);
    close(listener);
    folder.WriteFile("dummy", "");
    std::remove(folder.PathOf("pell.lck").c_str());
    unsetenv("XDG_RUNTIME_DIR");
}
