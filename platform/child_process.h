#pragma once
// A program started and watched: whether it still runs. The process is
// reaped when it has ended and Running was asked, or when the object goes.

#include <string>
#include <vector>
#include <sys/types.h>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // An argument list, never a shell line. False when it could not start.
    bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);
    bool Running();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool ended_ = true;
};
