#pragma once
// Starts another program: a program file and its arguments, never a command
// line for a shell, so nothing in an argument can change what runs.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class Launcher {
public:
    virtual ~Launcher() = default;
    // program is a native path; folder the working folder of the new process
    // (empty: this process's). Does not wait. False when it could not start.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) = 0;
    // As Start, then gives the program up to waitMs to fail: false also when
    // it ends within that time with a failure status. A program still
    // running then counts as started.
    virtual bool StartAndCheck(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& folder, int waitMs) {
        (void)waitMs;
        return Start(program, arguments, folder);
    }
};

// Starts the program as a child process with posix_spawn.
class ProcessLauncher : public Launcher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override;
    bool StartAndCheck(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder, int waitMs) override;

private:
    // The child's pid, or -1; reaped in the background, its exit status
    // reaching status when it ends.
    pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                std::function<void(int)> status);
};
