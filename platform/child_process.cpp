/*
 * Starts a program with posix_spawn and polls whether it has ended, with ended_ deciding whether
 * there is a child left to wait for.
 */
#include "platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

ChildProcess::~ChildProcess() {
    // Still running: leave it to run on, and reap it when it ends.
    if (!ended_) std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder) {
    // One object watches one child at a time; another start works only after Running has seen the
    // first one end.
    if (!ended_) return false;
    std::vector<std::string> copies(arguments);
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int result = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ended_ = result != 0;
    return result == 0;
}

bool ChildProcess::Running() {
    if (ended_) return false;
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child runs, and its pid once it has been
    // reaped.
    if (waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
    return !ended_;
}
