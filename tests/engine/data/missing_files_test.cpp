#include "engine/data/missing_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/folder_names.h"
#include "tests/support/temp_folder.h"

namespace {

// Dates a folder back, as an installed data folder is some time after its install.
void Settle(const std::string& path) {
    const time_t when = time(nullptr) - 3600;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class MissingFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
        folder.MakeFolder("other");
        Settle(folder.PathOf("data"));
        Settle(folder.PathOf("other"));
    }

    TempFolder folder;
    MissingFiles missing;
};

TEST_F(MissingFilesTest, AnAbsenceIsRememberedWhileTheFolderStaysAsItWas) {
    EXPECT_FALSE(missing.Exists("data\\COMP.INC"));
    EXPECT_TRUE(missing.KnownMissing("data\\COMP.INC"));
    // Another name in the same folder is still looked for.
    EXPECT_FALSE(missing.KnownMissing("data\\A.DIS"));
}

// Writing a file into the folder moves the folder's time, so the file is seen
// at once, whatever its spelling.
TEST_F(MissingFilesTest, AFileWrittenAfterItWasFoundMissingIsFound) {
    EXPECT_FALSE(missing.Exists("data\\COMP.INC"));
    folder.WriteFile("data/comp.inc", "ACME");
    EXPECT_FALSE(missing.KnownMissing("data\\COMP.INC"));
    EXPECT_TRUE(missing.Exists("data\\COMP.INC"));
}

// The folder read whole for one absent name still finds the others, in any
// spelling, and still misses what it lacks.
TEST_F(MissingFilesTest, AFolderReadForOneNameAnswersForTheOthers) {
    folder.WriteFile("data/prod.d05", "x");
    Settle(folder.PathOf("data"));
    EXPECT_FALSE(missing.Exists("data\\COMP.INC"));
    EXPECT_TRUE(missing.Exists("data\\PROD.D05"));
    EXPECT_TRUE(missing.Exists("data\\prod.d05"));
    EXPECT_FALSE(missing.Exists("data\\PROD.D06"));
    EXPECT_TRUE(missing.KnownMissing("data\\PROD.D06"));
    // Another folder is read for itself.
    folder.WriteFile("other/Comp.Inc", "ACME");
    Settle(folder.PathOf("other"));
    EXPECT_TRUE(missing.Exists("other\\COMP.INC"));
}

// The names the engine's start found for a settled folder answer the lookups'
// questions after it while the folder bears the times they were taken at.
// Here they come from a listing kept from an earlier run that lacks a file
// the folder holds: that file is not seen under another spelling, which shows
// the folder was not read again.
TEST_F(MissingFilesTest, TheNamesTheStartReadServeTheQuestionsAfterIt) {
    folder.WriteFile("data/prod.d05", "x");
    Settle(folder.PathOf("data"));
    struct stat now {};
    ASSERT_EQ(::stat(folder.PathOf("data").c_str(), &now), 0);
    FolderNames names;
    names.Adopt({static_cast<uint64_t>(now.st_dev), static_cast<uint64_t>(now.st_ino), now.st_mtim, now.st_ctim,
                 std::make_shared<std::vector<std::string>>(std::vector<std::string>{".", ".."})});
    EXPECT_FALSE(missing.Exists("data\\COMP.INC", &names));
    EXPECT_TRUE(missing.KnownMissing("data\\COMP.INC"));
    // The listing lacks the file in every case of letters, and stands while
    // the folder bears its times: it answers alone.
    EXPECT_FALSE(missing.Exists("data\\PROD.D05"));
    EXPECT_FALSE(missing.Exists("data\\prod.d05"));
    // Changed since: read again.
    folder.WriteFile("data/other.d05", "x");
    const time_t older = time(nullptr) - 7200;
    const struct timespec times[2] = {{older, 0}, {older, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf("data").c_str(), times, 0), 0);
    EXPECT_TRUE(missing.Exists("data\\prod.d05"));
}

// A folder changed in the last seconds could change again within the same tick
// without its time showing it: nothing is remembered then.
TEST_F(MissingFilesTest, AnAbsenceInAFolderJustChangedIsNotRemembered) {
    folder.WriteFile("data/other.txt", "x");
    EXPECT_FALSE(missing.Exists("data\\COMP.INC"));
    EXPECT_FALSE(missing.KnownMissing("data\\COMP.INC"));
}

// A name without a folder belongs to the working folder of the moment: another
// working folder is another folder, even when dated alike.
TEST_F(MissingFilesTest, ANameOfTheWorkingFolderIsLookedForAgainInAnotherOne) {
    ASSERT_EQ(::chdir(folder.PathOf("data").c_str()), 0);
    EXPECT_FALSE(missing.Exists("COMP.INC"));
    EXPECT_TRUE(missing.KnownMissing("COMP.INC"));

    folder.WriteFile("other/COMP.INC", "ACME");
    Settle(folder.PathOf("other"));
    ASSERT_EQ(::chdir(folder.PathOf("other").c_str()), 0);
    EXPECT_FALSE(missing.KnownMissing("COMP.INC"));
    EXPECT_TRUE(missing.Exists("COMP.INC"));
}

// A folder spelt otherwise than on disk is found as a file in it would be,
// and an absence there is remembered as well.
TEST_F(MissingFilesTest, AFolderSpeltInAnotherCaseIsFoundAsFileExistsFindsIt) {
    folder.WriteFile("data/Comp.Inc", "ACME");
    Settle(folder.PathOf("data"));
    EXPECT_TRUE(missing.Exists("DATA\\comp.inc"));
    EXPECT_TRUE(missing.Exists("Data\\COMP.INC"));
    EXPECT_FALSE(missing.Exists("DATA\\A.DIS"));
    EXPECT_TRUE(missing.KnownMissing("DATA\\A.DIS"));
    EXPECT_TRUE(missing.Exists(folder.PathOf("data/COMP.INC").c_str()));
}

}  // namespace
