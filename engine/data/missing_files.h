#pragma once
// Files of the data folder found missing, remembered while the folder is
// unchanged: finding that a file is not there means reading the whole folder
// (names match without regard to case), and a lookup asks for the same absent
// lists and choice files at every category. An answer is kept only while the
// folder's modification time is the one it had then and was settled (older
// than two seconds, as a change in the same tick would not show). A folder read
// whole to look for one name answers for every other name asked for there.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/folder_names.h"

class MissingFiles {
public:
    // True when path was found missing and its folder has not changed since.
    bool KnownMissing(const char* path) const;
    // Notes path found missing (kept only when its folder's time is settled).
    void NoteMissing(const char* path);
    // Whether the file exists, remembering an absence; names, when given,
    // answers for the folder instead of reading it again.
    bool Exists(const char* path, FolderNames* names = nullptr);
    void Clear() { entries_.clear(); }

private:
    // The folder holding a file as it was: which folder (the working folder
    // may change) and its modification time in nanoseconds, -1 when it cannot
    // be told or is not settled.
    struct Folder {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t time = -1;
        bool operator==(const Folder&) const = default;
    };
    struct Entry {
        std::string path;
        Folder folder;
    };
    // The status of the folder holding path, false when it cannot be taken;
    // status.folder is left empty unless it was taken of the folder as spelt.
    static bool StatusOfFolder(const char* path, FolderNames::FolderStatus& status);
    static Folder SettledFrom(const struct stat& status);
    static Folder SettledFolder(const char* path);
    void NoteMissing(const char* path, const Folder& folder);

    std::vector<Entry> entries_;
    FolderNames names_;
};
