/*
 * Explains to the user why a file cannot be written. WhyNotWritable examines the folder, the
 * target and the free space, and returns an empty string when it finds no obstacle. RefusalOf then
 * falls back on the caller's own words, and OutputRefusal wraps the reason into the full sentence.
 */
#include "print/pages/output_refusal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/case_insensitive_path.h"

namespace fs = std::filesystem;

namespace {

// Error 0 gives an empty text, which callers read as no reason found.
std::string ReasonOf(int error, const std::string& folder) {
    switch (error) {
        case EACCES:
        case EPERM: return "you may not write in the folder " + folder;
        case EROFS: return "the folder " + folder + " is on a read-only disk";
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case 0: return {};
        default: return std::strerror(error);
    }
}

}  // namespace

std::string OutputRefusal(const std::string& chosenName, const std::string& why) {
    return "Could not write " + chosenName + ": " + why + ". Choose another name or folder.";
}

// The checks run from the plainest cause to the least, and the first hit is the answer. The
// caller's error counts only once they have all passed.
std::string WhyNotWritable(const std::string& chosenName, int error, std::uintmax_t bytes) {
    const fs::path native(NativePath(chosenName.c_str()));
    const fs::path parent = native.has_parent_path() ? native.parent_path() : fs::path(".");
    // The folder as the agent wrote it, for the message.
    std::string folder = chosenName;
    const size_t slash = folder.find_last_of("/\\");
    // "/a.prn" gives "/", "docs\a.prn" gives "docs", and a bare name gives ".".
    folder = slash == std::string::npos ? std::string(".") : slash == 0 ? folder.substr(0, 1) : folder.substr(0, slash);
    std::error_code code;
    const fs::file_status status = fs::status(parent, code);
    if (!fs::exists(status)) return "the folder " + folder + " does not exist";
    if (!fs::is_directory(status)) return folder + " is not a folder";
    if (fs::is_directory(native, code)) return "it is a folder, not a file";
    // A file made and removed again in the folder says what the system
    // thinks of writing there.
    std::string probe = (parent / ".vellomark-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    // The probe's own error outranks the one passed in, as it tells how the folder stands now.
    if (fd < 0) return ReasonOf(errno, folder);
    ::close(fd);
    ::unlink(probe.c_str());
    // Free space is checked only when the caller has no error and names a size. f_bavail counts
    // the blocks open to ordinary users, in units of f_frsize.
    struct statvfs disk {};
    if (error == 0 && bytes > 0 && ::statvfs(parent.c_str(), &disk) == 0 &&
        static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize < bytes)
        error = ENOSPC;
    return ReasonOf(error, folder);
}

std::string RefusalOf(const std::string& chosenName, int error, const std::string& otherwise) {
    const std::string why = WhyNotWritable(chosenName, error);
    return OutputRefusal(chosenName, why.empty() ? otherwise : why);
}
