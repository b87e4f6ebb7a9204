/*
 * Checks the path helpers, first on plain strings and then against a real file in a temporary
 * folder, because NativePath takes its spelling from what is on disk.
 */
#include "engine/base/case_insensitive_path.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

TEST(CaseInsensitivePath, SeparatorsAndDrivesBecomeNative) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"users\\bob\\pell.prm", "users/bob/pell.prm"},
        {"..\\..\\", "../../"},
        {"C:\\data\\x.dat", "/data/x.dat"},
        {"d:rel.dat", "rel.dat"},
        {"/already/native", "/already/native"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NativeSeparators(c.name), c.expected) << c.name;
}

TEST(CaseInsensitivePath, MatchesEachComponentWithoutCase) {
    TempFolder folder;
    folder.Enter();
    folder.WriteFile("Users/Bob/pell.prm", "x");
    EXPECT_EQ(NativePath("USERS\\bob\\PELL.PRM"), "Users/Bob/pell.prm");
    // What does not exist keeps the caller's spelling from there on.
    EXPECT_EQ(NativePath("users\\BOB\\New\\File.DAT"), "Users/Bob/New/File.DAT");
    // The dot-dot component passes through unresolved and matching goes on after it, so the second
    // USERS is again respelled as Users.
    EXPECT_EQ(NativePath("users\\..\\USERS\\bob"), "Users/../Users/Bob");
    EXPECT_EQ(NativePath((folder.Path() + "/USERS/BOB").c_str()), folder.Path() + "/Users/Bob");
}

TEST(CaseInsensitivePath, EqualNoCaseComparesAsciiLettersOnly) {
    EXPECT_TRUE(EqualNoCase("PELL.PRM", "pell.prm"));
    EXPECT_FALSE(EqualNoCase("pell.prm", "pell.pr"));
    // In Latin-1 these bytes are the two cases of one letter and differ by 0x20, just as ASCII
    // cases do, so folding by that bit alone would fail here.
    EXPECT_FALSE(EqualNoCase("\xC9", "\xE9"));
}
