/*
 * Checks that replacing a file's contents either puts the new bytes under the existing name and
 * mode, or throws and leaves the old bytes alone. Each test runs inside its own TempFolder, which
 * SetUp makes the working folder, so a bare name means the same file to ReplaceFileContents and to
 * the folder helpers. Failures are provoked through the temporary name, the target's name plus
 * .tmp.
 */
#include "engine/base/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/exception_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    TempFolder folder;
};

}  // namespace

TEST_F(FileReplace, NewContentReplacesTheOldAndKeepsItsPermissions) {
    folder.WriteFile("choices.dat", "an older and longer content");
    ::chmod(folder.PathOf("choices.dat").c_str(), 0640);
    // The name on disk starts with a small letter, so the call has to find it without regard to
    // case.
    ReplaceFileContents("Choices.dat", "new", 3);
    EXPECT_EQ(folder.ReadFile("choices.dat"), "new");
    EXPECT_FALSE(folder.Exists("Choices.dat")) << "the existing name is kept";
    EXPECT_FALSE(folder.Exists("choices.dat.tmp"));
    struct stat status {};
    ASSERT_EQ(::stat(folder.PathOf("choices.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(FileReplace, FailedWriteLeavesTheOldFileByteForByte) {
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> arrange;
        bool temporaryRemoved;
    } cases[] = {
        {"the temporary name is taken by a folder", [](TempFolder& f) { f.MakeFolder("choices.dat.tmp"); }, false},
        // Every write to /dev/full fails with "No space left on device".
        {"the disk is full",
         [](TempFolder& f) { fs::create_symlink("/dev/full", f.PathOf("choices.dat.tmp")); }, true},
    };
    // The length is given because of the zero byte: 3 + 1 + 7 + 2 = 13.
    const std::string original("old\0content\r\n", 13);
    const std::string bigger(1 << 20, 'x');  // more than any stream buffer holds
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "the disk is full" && !fs::exists("/dev/full")) continue;
        folder.WriteFile("choices.dat", original);
        c.arrange(folder);
        EXPECT_NE(MessageOf([&] { ReplaceFileContents("choices.dat", bigger.data(), bigger.size()); }),
                  "(nothing thrown)");
        EXPECT_EQ(folder.ReadFile("choices.dat"), original);
        // symlink_status looks at the link itself, where a plain exists would follow it to
        // /dev/full.
        EXPECT_EQ(fs::exists(fs::symlink_status(folder.PathOf("choices.dat.tmp"))), !c.temporaryRemoved);
        fs::remove_all(folder.PathOf("choices.dat.tmp"));
    }
}
