#pragma once
// Runs a step of a test in a child process as an unprivileged user, so that
// permissions hold (the tests run as root, whom none stops). The step answers
// text lines, which come back to the test; gtest checks belong in the parent.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace as_nobody {

constexpr uid_t kNobody = 65534;

inline std::vector<std::string> Run(const std::function<std::vector<std::string>()>& step) {
    int ends[2];
    if (::pipe(ends) != 0) return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string out;
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            for (const std::string& line : step()) out += line + "\n";
        } else {
            out = "could not become nobody\n";
        }
        const ssize_t written = ::write(ends[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string in;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < in.size(); at = end + 1) {
        end = in.find('\n', at);
        if (end == std::string::npos) end = in.size();
        lines.push_back(in.substr(at, end - at));
    }
    return lines;
}

}  // namespace as_nobody
