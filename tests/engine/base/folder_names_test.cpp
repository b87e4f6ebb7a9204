#include "engine/base/folder_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/base/xrfile.h"
#include "tests/support/temp_folder.h"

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
