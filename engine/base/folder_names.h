#pragma once
// The names folders held when first read, for a run of questions whether a
// file exists in any case of letters: the engine's start asks several, and
// each absent name would otherwise read its whole folder again. Made for such
// a run and dropped at its end; a folder whose modification time moved since
// it was read is read again.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class FolderNames {
public:
    // What FileExists(name) answers: the exact name first, then a name of
    // its folder equal to it without regard to case.
    bool Exists(const char* name);

private:
    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        struct timespec modified {};
        std::shared_ptr<const std::vector<std::string>> names;
    };
    const Listing* ListingOf(const std::string& folder);

    std::vector<Listing> listings_;
};
