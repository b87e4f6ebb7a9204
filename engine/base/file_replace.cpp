/*
 * Puts new content in place by writing a file beside the old one and renaming it over, and handles
 * the names of work copies made on the same pattern. ReplaceFileContents takes the folder lock
 * itself and uses one fixed temporary name. WorkCopyName instead builds the process number into
 * the name, and RemoveDeadWorkCopies parses it back out to decide whether the maker still runs.
 */
#include "engine/base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/folder_lock.h"
#include "engine/base/xrfile.h"

void ReplaceFileContents(const char* name, const void* bytes, size_t count) {
    std::string native = NativePath(name);
    // Every program on the folder writes through the same temporary name, so
    // only one of them may be between writing it and renaming it.
    FolderLock lock(name);
    // Same folder, hence normally the same file system, which rename needs to swap the file in one
    // step.
    std::string temp = native + ".tmp";
    struct stat old;
    bool haveMode = ::stat(native.c_str(), &old) == 0;
    try {
        xrfile out;
        out.Create(temp.c_str(), true);
        if (count) out.Write(bytes, static_cast<int>(count));
        out.Close();
        // fsync flushes the file whichever descriptor wrote it. It must precede the rename, or a
        // crash could leave the final name on data not yet on disk.
        int fd = ::open(temp.c_str(), O_RDONLY);
        bool synced = fd >= 0 && ::fsync(fd) == 0;
        // Kept now because close may overwrite errno.
        int error = errno;
        if (fd >= 0) ::close(fd);
        if (!synced) throw ExceptionError("Could not write ", name, std::strerror(error));
        // The mask drops the file type bits: 0100644 becomes 0644.
        if (haveMode) ::chmod(temp.c_str(), old.st_mode & 07777);
        if (std::rename(temp.c_str(), native.c_str()) != 0)
            throw ExceptionError("Could not replace ", name, std::strerror(errno));
    } catch (const ExceptionError&) {
        ::unlink(temp.c_str());
        throw;
    }
}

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
    // prefix comes in lower case with its closing dot. With prefix "tax.ini.", the name
    // "Tax.ini.4711-0.new~" leaves the middle "4711-0" and gives 4711.
    if (name.size() <= prefix.size() + kSuffix.size()) return 0;
    if (Lower(name.substr(0, prefix.size())) != prefix) return 0;
    if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return 0;
    const std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) return 0;
    long process = 0;
    // The digits must reach the dash exactly, so "47x-0" is refused.
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + dash, process);
    if (error != std::errc() || end != middle.data() + dash || process <= 0) return 0;
    for (const char c : middle.substr(dash + 1))
        if (c < '0' || c > '9') return 0;
    return static_cast<pid_t>(process);
}

}  // namespace

std::string WorkCopyName(const std::string& path) {
    // Atomic, so threads of one process get different names.
    static std::atomic<unsigned> counter{0};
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
        // Signal 0 delivers nothing and only tests for the process; only ESRCH proves it gone,
        // while EPERM means it exists under another user.
        if (::kill(process, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}
