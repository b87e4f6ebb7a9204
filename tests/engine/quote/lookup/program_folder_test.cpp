/*
 * Checks GetProgramFolder, which takes an address inside a loaded module, or null for the main
 * program, and writes that module's folder with backslashes, a trailing one included. Expected
 * values are worked out separately from the /proc link to the running executable, which ties these
 * tests to Linux. A failed lookup must return 0 and, when the buffer has room, leave empty text in
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "engine/base/case_insensitive_path.h"
#include "engine/quote/lookup/program_folder.h"

namespace {

std::string ExecutablePath() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length; a failure
    // gives -1 and therefore an empty string.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path));
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// "/a/b/prog" as the engine keeps it: "\\a\\b\\".
std::string WindowsFolderOf(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the folder is empty, which the first test rejects.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    for (char& c : folder)
        if (c == '/') c = '\\';
    return folder;
}

void FunctionOfThisProgram() {}

TEST(ProgramFolder, MainProgramGivesItsFolderWithTrailingBackslash) {
    const std::string expected = WindowsFolderOf(ExecutablePath());
    ASSERT_FALSE(expected.empty());
    const void* modules[] = {nullptr, reinterpret_cast<const void*>(&FunctionOfThisProgram)};
    for (const void* module : modules) {
        char buffer[260] = "old";
        EXPECT_EQ(GetProgramFolder(module, buffer, sizeof(buffer)), static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(buffer), expected);
    }
}

TEST(ProgramFolder, FolderOfASharedLibraryExists) {
    char buffer[PATH_MAX];
    // ::getpid lives in the C library, a module of its own.
    const void* inLibrary = reinterpret_cast<const void*>(&::getpid);
    ASSERT_GT(GetProgramFolder(inLibrary, buffer, sizeof(buffer)), 0);
    const std::string folder = buffer;
    EXPECT_NE(folder, WindowsFolderOf(ExecutablePath()));
    EXPECT_EQ(folder.back(), '\\');
    struct stat st;
    ASSERT_EQ(::stat(NativeSeparators(folder.c_str()).c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(ProgramFolder, NoModuleAtTheAddressGivesZeroAndEmptyText) {
    const auto heap = std::make_unique<int>(7);
    char buffer[260] = "old";
    EXPECT_EQ(GetProgramFolder(heap.get(), buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "");
}

// A name cut off by a short buffer would name some other folder.
TEST(ProgramFolder, NameThatDoesNotFitGivesZero) {
    const std::string path = ExecutablePath();
    // The buffer must hold the whole path and its terminator, though the result is shorter:
    // "/a/b/prog" needs 10 bytes while its folder takes 6.
    const int exact = static_cast<int>(path.size()) + 1;
    std::string buffer(static_cast<size_t>(exact), 'x');
    EXPECT_EQ(GetProgramFolder(nullptr, buffer.data(), exact - 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_GT(GetProgramFolder(nullptr, buffer.data(), exact), 0);
    EXPECT_STREQ(buffer.c_str(), WindowsFolderOf(path).c_str());
    EXPECT_EQ(GetProgramFolder(nullptr, nullptr, 260), 0);
    EXPECT_EQ(GetProgramFolder(nullptr, buffer.data(), 0), 0);
}

}  // namespace
