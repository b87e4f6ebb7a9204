#pragma once
// The names folders held when first read, for a run of questions whether a
// file exists in any case of letters: the engine's start asks several, and
// each absent name would otherwise read its whole folder again. Made for such
// a run and dropped at its end; a folder whose modification or change time
// moved since it was read is read again. A listing kept from an earlier run
// (a snapshot) may be handed in: it answers while the folder still bears the
// times it was taken at.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FolderNames {
public:
    // What a folder held at the times it bore.
    struct Snapshot {
        uint64_t device = 0;
        uint64_t inode = 0;
        struct timespec modified {};
        struct timespec changed {};
        std::shared_ptr<const std::vector<std::string>> names;
    };

    // A folder's status as a caller took it just before asking: the folder
    // as its questions spell it (Windows separators turned) and what stat gave.
    struct FolderStatus {
        std::string folder;
        struct stat status {};
    };

    // What FileExists(name) answers: the exact name first, then a name of
    // its folder equal to it without regard to case; a name that a listing
    // still standing for its folder lacks is absent without a look of its
    // own. known, when it is of the name's folder, stands in for taking the
    // folder's status again.
    bool Exists(const char* name, const FolderStatus* known = nullptr);

    // Takes a snapshot as if its folder had been read now.
    void Adopt(Snapshot snapshot);
    // The names of folder as read in this run, when it was settled then: its
    // modification time two seconds old or more and its change time before
    // the tick the clock stood at, so that any later change shows in either.
    // Nothing for a folder not read, or only adopted.
    std::optional<Snapshot> SettledListing(const std::string& folder) const;

    static constexpr int64_t SettleSeconds = 2;

private:
    struct Listing {
        Snapshot snapshot;
        bool settled = false;
        bool adopted = false;
    };
    const Listing* ListingOf(const std::string& folder, const FolderStatus* known);
    // Whether a listing held, of any folder, has name in any case of letters.
    bool Holds(const std::string& name) const;
    // The settled listing still standing for a folder of that status, if any.
    const Listing* Standing(const struct stat& status) const;

    std::vector<Listing> listings_;
};
