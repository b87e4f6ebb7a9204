// Starting another program: arguments reach it as they are, no shell reads them.

#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

TEST(Launcher, PassesEachArgumentAsItIsInTheFolderGiven) {
    TempFolder folder;
    ProcessLauncher launcher;
    // A shell would split this name and run "rm".
    const std::string name = "a b;rm -rf x$(echo y)";
    folder.WriteFile("x", "kept");
    ASSERT_TRUE(launcher.Start("/usr/bin/touch", {name}, folder.Path()));
    for (int i = 0; i < 200 && !folder.Exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(folder.Exists(name));
    EXPECT_TRUE(folder.Exists("x"));
}

TEST(Launcher, AProgramThatDoesNotExistIsReported) {
    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.Start("/nonexistent/zebdown", {"d"}, ""));
}

}  // namespace
