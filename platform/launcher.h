#pragma once
// Starts another program: a program file and its arguments, never a command
// line for a shell, so nothing in an argument can change what runs.

#include <string>
#include <vector>

class Launcher {
public:
    virtual ~Launcher() = default;
    // program is a native path; folder the working folder of the new process
    // (empty: this process's). Does not wait. False when it could not start.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) = 0;
};

// Starts the program as a child process with posix_spawn.
class ProcessLauncher : public Launcher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override;
};
