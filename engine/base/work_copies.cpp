/*
 * Names the temporary copies of a file and deletes those whose process has ended. A copy's name
 * carries its process number and a counter, and the cleanup parses that number back out of the
 * entries in the target's folder. Both sides must keep to the same form, or leftovers go
 * unrecognised.
 */
#include "engine/base/work_copies.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>

namespace {

constexpr std::string_view kSuffix = ".new~";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The process of a copy's name "<file>.<process>-<n>.new~", 0 when the name
// is not one of that form.
pid_t ProcessOf(const std::string& name, const std::string& prefix) {
    // At least one character must remain between prefix and suffix, so the subtraction for the
    // middle cannot wrap.
    if (name.size() <= prefix.size() + kSuffix.size()) return 0;
    if (Lower(name.substr(0, prefix.size())) != prefix) return 0;
    if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return 0;
    const std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) return 0;
    long process = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + dash, process);
    // Digits must run right up to the dash: "12x-0" stops at the x and is refused.
    if (error != std::errc() || end != middle.data() + dash || process <= 0) return 0;
    for (const char c : middle.substr(dash + 1))
        if (c < '0' || c > '9') return 0;
    return static_cast<pid_t>(process);
}

}  // namespace

std::string WorkCopyName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // If the first call in process 412 is for a.dat, it gives a.dat.412-0.new~.
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(kSuffix);
}

void RemoveDeadWorkCopies(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    const std::string prefix = Lower(target.filename().string()) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t process = ProcessOf(entry->d_name, prefix);
        // This process's own copies are in use; a process that answers is
        // alive (or not ours to judge).
        if (process == 0 || process == ::getpid()) continue;
        // Signal 0 delivers nothing and only probes; ESRCH alone proves the process gone, while
        // EPERM means it exists.
        if (::kill(process, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}
