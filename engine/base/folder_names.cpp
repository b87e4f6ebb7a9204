#include "engine/base/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/xrfile.h"

const FolderNames::Listing* FolderNames::ListingOf(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    Listing* kept = nullptr;
    for (Listing& listing : listings_)
        if (listing.device == st.st_dev && listing.inode == st.st_ino) {
            if (listing.modified.tv_sec == st.st_mtim.tv_sec && listing.modified.tv_nsec == st.st_mtim.tv_nsec)
                return &listing;
            kept = &listing;
        }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    auto names = std::make_shared<std::vector<std::string>>();
    while (dirent* entry = ::readdir(dir)) names->emplace_back(entry->d_name);
    ::closedir(dir);
    // A folder read again takes the place of what it held before.
    if (!kept) kept = &listings_.emplace_back();
    *kept = {st.st_dev, st.st_ino, st.st_mtim, std::move(names)};
    return kept;
}

bool FolderNames::Exists(const char* name) {
    const std::string path = NativeSeparators(name);
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) return true;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const Listing* listing = last.empty() || last == "." || last == ".." ? nullptr : ListingOf(folder);
    // A folder that is not there as spelt is matched component by component.
    if (!listing) return FileExists(name);
    // As a whole-path match would: the first of several in byte order, and
    // none when the exact name is there but unusable (a dangling link).
    const std::string* found = nullptr;
    for (const std::string& entry : *listing->names) {
        if (!EqualNoCase(entry.c_str(), last.c_str())) continue;
        if (entry == last) return false;
        if (!found || entry < *found) found = &entry;
    }
    const std::string prefix = slash == std::string::npos ? std::string() : folder;
    return found && ::stat((prefix + *found).c_str(), &st) == 0;
}
