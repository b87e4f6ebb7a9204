#include "engine/base/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/settled_times.h"
#include "engine/base/xrfile.h"

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Bears(const FolderNames::Snapshot& snapshot, const struct stat& st) {
    return snapshot.device == static_cast<uint64_t>(st.st_dev) && snapshot.inode == static_cast<uint64_t>(st.st_ino) &&
           SameTime(snapshot.modified, st.st_mtim) && SameTime(snapshot.changed, st.st_ctim);
}

bool Settled(const struct stat& st) {
    return TimesSettled(st.st_mtim.tv_sec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec, FolderNames::SettleSeconds);
}

}  // namespace

const FolderNames::Listing* FolderNames::ListingOf(const std::string& folder, const FolderStatus* known) {
    struct stat st {};
    if (known && known->folder == folder)
        st = known->status;
    else if (::stat(folder.c_str(), &st) != 0)
        return nullptr;
    if (!S_ISDIR(st.st_mode)) return nullptr;
    Listing* kept = nullptr;
    for (Listing& listing : listings_)
        if (listing.snapshot.device == static_cast<uint64_t>(st.st_dev) &&
            listing.snapshot.inode == static_cast<uint64_t>(st.st_ino)) {
            if (Bears(listing.snapshot, st)) return &listing;
            kept = &listing;
        }
    // Judged before the folder is read: a change while it is read would not
    // show in times already past their tick.
    const bool settled = Settled(st);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    auto names = std::make_shared<std::vector<std::string>>();
    while (dirent* entry = ::readdir(dir)) names->emplace_back(entry->d_name);
    ::closedir(dir);
    // A folder read again takes the place of what it held before.
    if (!kept) kept = &listings_.emplace_back();
    kept->snapshot = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), st.st_mtim, st.st_ctim,
                      std::move(names)};
    kept->settled = settled;
    kept->adopted = false;
    return kept;
}

void FolderNames::Adopt(Snapshot snapshot) {
    if (!snapshot.names) return;
    for (Listing& listing : listings_)
        if (listing.snapshot.device == snapshot.device && listing.snapshot.inode == snapshot.inode) {
            listing = {std::move(snapshot), false, true};
            return;
        }
    listings_.push_back({std::move(snapshot), false, true});
}

std::optional<FolderNames::Snapshot> FolderNames::SettledListing(const std::string& folder) const {
    bool any = false;
    for (const Listing& listing : listings_) any |= listing.settled && !listing.adopted;
    if (!any) return std::nullopt;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    for (const Listing& listing : listings_)
        if (Bears(listing.snapshot, st)) {
            if (!listing.settled || listing.adopted) return std::nullopt;
            return listing.snapshot;
        }
    return std::nullopt;
}

bool FolderNames::Holds(const std::string& name) const {
    for (const Listing& listing : listings_)
        for (const std::string& entry : *listing.snapshot.names)
            if (entry.size() == name.size() && EqualNoCase(entry.c_str(), name.c_str())) return true;
    return false;
}

const FolderNames::Listing* FolderNames::Standing(const struct stat& st) const {
    if (!S_ISDIR(st.st_mode)) return nullptr;
    // Only a listing of a settled folder (an adopted one was settled when
    // kept): a file added in the tick the folder was read leaves its times
    // as they were.
    for (const Listing& listing : listings_)
        if ((listing.settled || listing.adopted) && Bears(listing.snapshot, st)) return &listing;
    return nullptr;
}

bool FolderNames::Exists(const char* name, const FolderStatus* known) {
    const std::string path = NativeSeparators(name);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool plain = !last.empty() && last != "." && last != "..";
    if (known && known->folder != folder) known = nullptr;
    // A name no listing holds in any case of letters is most likely absent: the
    // folder's status, which a present name would need only if it were not
    // found as spelt, tells whether a listing still stands for the folder, and
    // then that listing answers alone.
    FolderStatus taken;
    if (plain && !listings_.empty() && !Holds(last)) {
        if (!known && ::stat(folder.c_str(), &taken.status) == 0) {
            taken.folder = folder;
            known = &taken;
        }
        if (known && Standing(known->status)) return false;
    }
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0) return true;
    const Listing* listing = plain ? ListingOf(folder, known) : nullptr;
    // A folder that is not there as spelt is matched component by component.
    if (!listing) return FileExists(name);
    // As a whole-path match would: the first of several in byte order, and
    // none when the exact name is there but unusable (a dangling link).
    const std::string* found = nullptr;
    for (const std::string& entry : *listing->snapshot.names) {
        if (!EqualNoCase(entry.c_str(), last.c_str())) continue;
        if (entry == last) return false;
        if (!found || entry < *found) found = &entry;
    }
    const std::string prefix = slash == std::string::npos ? std::string() : folder;
    return found && ::stat((prefix + *found).c_str(), &st) == 0;
}
