#pragma once
// A companion program run under the lock file "pell.lck": the program deletes
// the file when it ends; meanwhile the main window waits with its events
// running, and brings the companion forward when it is activated.

#include <functional>
#include <string>
#include <vector>

#include "platform/child_process.h"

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

    // The socket a companion listens on for the raise request.
    static std::string CompanionSocketPath();
    static constexpr unsigned ShowActiveMessage = 0xB000;

private:
    std::string lockPath_;
    ChildProcess child_;
};
