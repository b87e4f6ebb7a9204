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
    // As Start; ended learns, on a thread of its own, whether the program
    // ended well (exit status 0). A launcher that cannot tell never calls it.
    virtual bool StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, std::function<void(bool succeeded)> ended) {
        (void)ended;
        return Start(program, arguments, folder);
    }
};

// Starts the program as a child process with posix_spawn.
class ProcessLauncher : public Launcher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override;
    bool StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, std::function<void(bool succeeded)> ended) override;

private:
    // The child's pid, or -1; reaped in the background, its exit status
    // reaching status when it ends.
    pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                std::function<void(int)> status);
};
