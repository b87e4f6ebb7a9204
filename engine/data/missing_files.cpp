#include "engine/data/missing_files.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/folder_names.h"
#include "engine/base/xrfile.h"

namespace {

constexpr int64_t kSettleSeconds = 2;
// A lookup asks for a handful of absent files; a folder of many is not kept whole.
constexpr size_t kMaxEntries = 64;

}  // namespace

bool MissingFiles::StatusOfFolder(const char* path, FolderNames::FolderStatus& status) {
    const std::string name = path ? path : "";
    const size_t slash = name.find_last_of("\\/");
    if (slash == std::string::npos) {
        status.folder.assign(1, '.');
        return ::stat(".", &status.status) == 0;
    }
    // As spelt first: a folder there needs no look without regard to case,
    // and the status serves the question of the name that follows.
    const std::string prefix = name.substr(0, slash + 1);
    status.folder = NativeSeparators(prefix.c_str());
    if (::stat(status.folder.c_str(), &status.status) == 0) return true;
    status.folder.clear();
    const std::string resolved = NativePath(prefix.c_str());
    return ::stat(resolved.empty() ? "." : resolved.c_str(), &status.status) == 0;
}

MissingFiles::Folder MissingFiles::SettledFrom(const struct stat& st) {
    if (st.st_mtim.tv_sec + kSettleSeconds >= std::time(nullptr)) return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

MissingFiles::Folder MissingFiles::SettledFolder(const char* path) {
    FolderNames::FolderStatus status;
    return StatusOfFolder(path, status) ? SettledFrom(status.status) : Folder{};
}

bool MissingFiles::KnownMissing(const char* path) const {
    if (!path) return false;
    for (const Entry& entry : entries_)
        if (entry.path == path) return entry.folder.time >= 0 && SettledFolder(path) == entry.folder;
    return false;
}

void MissingFiles::NoteMissing(const char* path) {
    if (!path) return;
    NoteMissing(path, SettledFolder(path));
}

void MissingFiles::NoteMissing(const char* path, const Folder& folder) {
    for (Entry& entry : entries_)
        if (entry.path == path) {
            entry.folder = folder;
            return;
        }
    if (folder.time < 0) return;
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back({path, folder});
}

bool MissingFiles::Exists(const char* path, FolderNames* names) {
    if (!path) return false;
    if (KnownMissing(path)) return false;
    FolderNames::FolderStatus status;
    const bool stated = StatusOfFolder(path, status);
    const Folder folder = stated ? SettledFrom(status.status) : Folder{};
    // The names of a settled folder, once read, answer for every absent name
    // asked for there while it stays as it was; what the engine's start read
    // serves the lookups after it, as if read here.
    FolderNames* listing = names ? names : folder.time >= 0 ? &names_ : nullptr;
    const bool found = listing ? listing->Exists(path, stated && !status.folder.empty() ? &status : nullptr)
                               : FileExists(path);
    if (names && folder.time >= 0) names_ = *names;
    if (found) return true;
    NoteMissing(path, folder);
    return false;
}
