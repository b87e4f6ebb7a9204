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

std::string MissingFiles::FolderOf(const char* path) {
    const std::string name = path ? path : "";
    const size_t slash = name.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string(".") : NativePath(name.substr(0, slash + 1).c_str());
    return folder.empty() ? std::string(".") : folder;
}

MissingFiles::Folder MissingFiles::SettledFolder(const char* path) {
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {};
    if (st.st_mtim.tv_sec + kSettleSeconds >= std::time(nullptr)) return {};
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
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
    const Folder folder = SettledFolder(path);
    // The names of a settled folder, once read, answer for every absent name
    // asked for there while it stays as it was; what the engine's start read
    // serves the lookups after it, as if read here.
    FolderNames* listing = names ? names : folder.time >= 0 ? &names_ : nullptr;
    const bool found = listing ? listing->Exists(path) : FileExists(path);
    if (names && folder.time >= 0) names_ = *names;
    if (found) return true;
    NoteMissing(path, folder);
    return false;
}
