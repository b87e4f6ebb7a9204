#include "engine/base/folder_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/xrfile.h"
#include "tests/support/temp_folder.h"

namespace {

// A listing of folder bearing the times it bears now, as a start-up image keeps it.
FolderNames::Snapshot SnapshotOf(const char* folder, std::vector<std::string> names) {
    struct stat st {};
    EXPECT_EQ(::stat(folder, &st), 0);
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), st.st_mtim, st.st_ctim,
            std::make_shared<const std::vector<std::string>>(std::move(names))};
}

}  // namespace

// One listing answers every question as reading the folder each time would.
TEST(FolderNames, AnswersAsFileExistsDoes) {
    TempFolder folder;
    folder.Enter();
    folder.WriteFile("Forms.Dat", "x");
    folder.WriteFile("Sub/Inner.txt", "x");
    ASSERT_EQ(::symlink("nowhere", "dangling.lnk"), 0);
    const std::string names[] = {
        "Forms.Dat", "forms.dat", "FORMS.DAT", folder.PathOf("FORMS.dat"), "index.tmp", folder.PathOf("index.tmp"),
        "sub\\INNER.TXT", "SUB/inner.txt", "Sub/missing.txt", "nosuch\\x.dat", "dangling.lnk", "Dangling.LNK",
        "", ".", "Sub/",
    };
    FolderNames listed;
    for (const std::string& name : names) EXPECT_EQ(listed.Exists(name.c_str()), FileExists(name.c_str())) << name;
}

// A folder changed since it was read is read again, so that a file added in
// another case of letters is found.
TEST(FolderNames, AFolderChangedSinceItWasReadIsReadAgain) {
    TempFolder folder;
    folder.Enter();
    const struct timespec earlier[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ".", earlier, 0), 0);
    FolderNames listed;
    EXPECT_FALSE(listed.Exists("comp.inc"));
    folder.WriteFile("COMP.INC", "");
    EXPECT_TRUE(listed.Exists("comp.inc"));
    EXPECT_TRUE(listed.Exists(folder.PathOf("Comp.Inc").c_str()));
}

// What a start may keep for the next: only a listing it read itself, of a
// folder settled then and unchanged since; a kept listing stands for its
// folder only while the folder bears its times.
TEST(FolderNames, OnlyASettledFolderReadInThisRunIsOfferedForKeeping) {
    TempFolder folder;
    folder.Enter();
    FolderNames fresh;
    EXPECT_FALSE(fresh.Exists("comp.inc"));
    EXPECT_FALSE(fresh.SettledListing(".")) << "a folder changed moments ago";

    const struct timespec earlier[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ".", earlier, 0), 0);
    AwaitNextFileTimeTick();
    FolderNames settled;
    EXPECT_FALSE(settled.Exists("comp.inc"));
    const std::optional<FolderNames::Snapshot> kept = settled.SettledListing(".");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::find(kept->names->begin(), kept->names->end(), "..") != kept->names->end());

    FolderNames next;
    next.Adopt(*kept);
    EXPECT_FALSE(next.Exists("comp.inc"));
    EXPECT_FALSE(next.SettledListing(".")) << "adopted, not read";

    // Kept before the folder changed: read again.
    folder.WriteFile("COMP.INC", "");
    FolderNames later;
    later.Adopt(*kept);
    EXPECT_TRUE(later.Exists("comp.inc"));
    EXPECT_FALSE(settled.SettledListing("."));
}

// A folder's status handed in stands for the name's own folder only: one of
// another folder is not taken for it, though it matches a listing held.
TEST(FolderNames, AStatusHandedInServesOnlyTheNamesOwnFolder) {
    TempFolder folder;
    folder.Enter();
    folder.WriteFile("data/Comp.Inc", "x");
    folder.WriteFile("other/x.dat", "x");
    FolderNames::FolderStatus data{"data/"}, other{"other/"};
    ASSERT_EQ(::stat("data/", &data.status), 0);
    ASSERT_EQ(::stat("other/", &other.status), 0);
    struct Case {
        const char* name;
        const FolderNames::FolderStatus* known;
        bool exists;
    };
    // In this order: the first reads the listing of "data".
    const Case cases[] = {
        {"data\\A.DIS", &data, false},
        {"other\\COMP.INC", &data, false},
        {"other\\X.DAT", &data, true},
        {"data\\comp.inc", &data, true},
        {"data\\COMP.INC", &other, true},
        {"other\\comp.inc", &other, false},
    };
    FolderNames listed;
    for (const Case& c : cases)
        EXPECT_EQ(listed.Exists(c.name, c.known), c.exists) << c.name << " with " << c.known->folder;
}

// A listing still standing for its folder answers alone for a name it lacks in
// every case of letters, under any spelling of the folder; a name it holds is
// looked at, so that a dangling link is no file; a folder changed since the
// listing was taken is read again.
TEST(FolderNames, AListingStandingForItsFolderAnswersForTheNamesItLacks) {
    TempFolder folder;
    folder.Enter();
    folder.WriteFile("Forms.Dat", "x");
    folder.WriteFile("Sub/Inner.txt", "x");
    // There, but left out of the listing: only the listing can answer false.
    folder.WriteFile("hidden.dat", "x");
    ASSERT_EQ(::symlink("nowhere", "dangling.lnk"), 0);
    // Dated back, so that the file added below moves the folder's time.
    const struct timespec earlier[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ".", earlier, 0), 0);
    FolderNames listed;
    listed.Adopt(SnapshotOf(".", {".", "..", "Forms.Dat", "Sub", "dangling.lnk"}));
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"hidden.dat", false},     {folder.PathOf("HIDDEN.DAT"), false},  {"index.tmp", false},
        {folder.PathOf("index.tmp"), false}, {"forms.dat", true},          {folder.PathOf("FORMS.DAT"), true},
        {"dangling.lnk", false},   {"Dangling.Lnk", false},                {"sub\\INNER.TXT", true},
        {"Sub/hidden.dat", false},
    };
    for (const Case& c : cases) EXPECT_EQ(listed.Exists(c.name.c_str()), c.exists) << c.name;

    folder.WriteFile("COMP.INC", "");
    EXPECT_TRUE(listed.Exists("hidden.dat"));
    EXPECT_TRUE(listed.Exists("comp.inc"));
    EXPECT_TRUE(listed.Exists(folder.PathOf("Comp.Inc").c_str()));
    EXPECT_FALSE(listed.Exists("index.tmp"));
}
