#pragma once
// A companion program run under the lock file "pell.lck": the program deletes
// the file when it ends; meanwhile the main window waits with its events
// running, and brings the companion forward when it is activated.

#include <functional>
#include <string>
#include <vector>

#include "platform/child_process.h"

class Launcher;
class Prompter;

class CompanionRun {
public:
    // lockPath is the working folder's "pell.lck".
    explicit CompanionRun(std::string lockPath) : lockPath_(std::move(lockPath)) {}

    // Saves the settings first (saveSettings) when a lock is left; creates the
    // lock and starts the program. A failed start: "could not execute " and
    // the program, and no lock.
    bool QuickRunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, Prompter& prompter, const std::function<void()>& saveSettings);
    // The lock still holds: it exists and its program runs. A program that
    // ended and left it has its lock removed.
    bool Locked();
    // Waits until Locked is false, testing every 100 ms; pump runs pending
    // window events between tests.
    void WaitForUnLock(const std::function<void(int milliseconds)>& pump);
    // While locked, asks the companion over its local socket to raise its
    // window (message 0xB000). False when nobody answered.
    bool ShowActive();
    // Waits, with pump between tests, until the companion says its work goes
    // ahead (true) or ends without saying so (false: ended and reaped, no
    // lock left behind).
    bool WaitForGoAhead(const std::function<void(int milliseconds)>& pump);

    // The socket a companion listens on for the raise request.
    static std::string CompanionSocketPath();
    static constexpr unsigned ShowActiveMessage = 0xB000;

private:
    std::string lockPath_;
    ChildProcess child_;
};

// The companion's side of WaitForGoAhead: the lock it runs under says that
// its work goes ahead.
void SayGoAhead(const std::string& lockPath);

// The portable-copy program's end: its lock goes, and a transfer that went
// ahead (the program closed for it) starts the program again; one cancelled
// before that starts nothing, so the copy that started it stays the only one.
void EndPortableTransfer(const std::string& lockPath, bool wentAhead, Launcher& launcher);

// The companion's side of ShowActive: listens on CompanionSocketPath and
// tells when a raise request (ShowActiveMessage) came. One listener per user
// at a time; a socket left by a crashed companion is replaced.
class ShowActiveListener {
public:
    ShowActiveListener();
    ~ShowActiveListener();
    ShowActiveListener(const ShowActiveListener&) = delete;
    ShowActiveListener& operator=(const ShowActiveListener&) = delete;

    bool Listening() const { return fd_ >= 0; }
    // The listening socket, for the caller's event loop to watch.
    int Fd() const { return fd_; }
    // Takes every waiting request without blocking; true when one of them
    // asked to raise the window.
    bool TakeRaiseRequests();

private:
    int fd_ = -1;
    std::string path_;
};
