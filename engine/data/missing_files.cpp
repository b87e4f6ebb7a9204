#include "engine/data/missing_files.h"

#include <dirent.h>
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

MissingFiles::Folder MissingFiles::SettledFolder(const char* path) { return SettledFolderAt(FolderOf(path)); }

MissingFiles::Folder MissingFiles::SettledFolderAt(const std::string& folder) {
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

std::optional<bool> MissingFiles::Listed(const char* path) {
    const Folder folder = SettledFolder(path);
    if (folder.time < 0) return std::nullopt;
    const std::string where = FolderOf(path);
    if (!(listing_.identity == folder) || listing_.folder != where) {
        listing_ = {};
        DIR* dir = ::opendir(where.c_str());
        if (!dir) return std::nullopt;
        auto names = std::make_shared<std::vector<std::string>>();
        while (const dirent* entry = ::readdir(dir)) names->emplace_back(entry->d_name);
        ::closedir(dir);
        listing_ = {where, folder, std::move(names)};
    }
    const std::string name = path;
    const size_t slash = name.find_last_of("\\/");
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const std::string& listed : *listing_.names)
        if (EqualNoCase(listed.c_str(), last.c_str())) return true;
    return false;
}

bool MissingFiles::Exists(const char* path, FolderNames* names) {
    if (!path) return false;
    if (KnownMissing(path)) return false;
    // The engine's start reads each folder once for all it asks; what it
    // read of a settled folder is kept as if read here, for the lookups after.
    if (names) {
        if (names->Exists(path)) return true;
        const std::string where = FolderOf(path);
        const Folder folder = SettledFolderAt(where);
        if (folder.time >= 0)
            if (auto listed = names->NamesOf(folder.device, folder.inode, folder.time))
                listing_ = {where, folder, std::move(listed)};
        NoteMissing(path, folder);
        return false;
    }
    struct stat st {};
    if (::stat(NativeSeparators(path).c_str(), &st) == 0) return true;
    // Spelt otherwise, or absent: the folder's names tell which.
    if (Listed(path) != false && FileExists(path)) return true;
    NoteMissing(path);
    return false;
}
