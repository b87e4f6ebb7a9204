/*
 * Runs a program as a child process and learns in the background how it ended. Both public starts
 * go through Spawn, which returns without waiting for the child to end; a detached thread waits
 * instead and hands the raw wait status to the callback, if there is one.
 */
#include "platform/launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

pid_t ProcessLauncher::Spawn(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder, std::function<void(int)> status) {
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    // argv needs writable strings, so the arguments are copied; the vector must not grow after
    // this, or the pointers taken from it could dangle.
    std::vector<std::string> copies(arguments);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int result = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return -1;
    // Nobody waits for the programs we start; reap each when it ends, without
    // touching how the rest of the process handles its children.
    std::thread([child, status = std::move(status)] {
        int code = 0;
        if (waitpid(child, &code, 0) != child) code = -1;
        if (status) status(code);
    }).detach();
    return child;
}

bool ProcessLauncher::Start(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& folder) {
    return Spawn(program, arguments, folder, {}) > 0;
}

bool ProcessLauncher::StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& folder, std::function<void(bool succeeded)> ended) {
    return Spawn(program, arguments, folder, [ended = std::move(ended)](int code) {
               // The code is still encoded as waitpid gives it: exit status 3 arrives as 768 and
               // counts as failure, as do death by a signal and the -1 of a failed wait.
               if (ended) ended(code >= 0 && WIFEXITED(code) && WEXITSTATUS(code) == 0);
           }) > 0;
}
