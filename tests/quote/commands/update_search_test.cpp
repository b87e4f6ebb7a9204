// The search for a downloaded update over a temporary folder tree: links are
// not followed, only files the update check accepts are offered, the copy
// lands in the starting folder, and "No" at "Continue Searching?" ends both
// passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quote/commands/update_search.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Answers each question in turn from answers (then yes), recording them.
class ScriptedPrompter : public RecordingPrompter {
public:
    std::vector<bool> answers;
    bool AskYesNo(const std::string& title, const std::string& text) override {
        RecordingPrompter::AskYesNo(title, text);
        if (asked_ >= answers.size()) return true;
        return answers[asked_++];
    }

private:
    size_t asked_ = 0;
};

struct Tree {
    TempFolder temp;
    std::string start, root;
    std::vector<std::string> checked;
    std::vector<std::string> statuses;
    ScriptedPrompter prompter;

    Tree() {
        // root/program is the starting folder; root/downloads holds the update,
        // root/loop links back to root.
        root = temp.Path();
        start = temp.PathOf("program");
        temp.MakeFolder("program");
        temp.MakeFolder("downloads");
        temp.MakeFolder("downloads/deeper");
        temp.MakeFolder(".hidden");
        temp.WriteFile("downloads/deeper/Update0612.cmp", "accepted archive");
        temp.WriteFile("downloads/monthly.txt", "rejected");
        temp.WriteFile(".hidden/monthly.cmp", "never seen");
        temp.WriteFile("program/monthly.cmp", "already here");
        fs::create_directory_symlink(root, temp.PathOf("downloads/loop"));
        fs::create_directory_symlink(temp.PathOf("downloads"), temp.PathOf("program/down"));
    }

    UpdateSearch Search() {
        UpdateSearch::Hooks hooks;
        hooks.verify = [this](const std::string& path) {
            checked.push_back(fs::path(path).filename().string());
            return path.find("Update0612") != std::string::npos ? 1 : 0;
        };
        hooks.status = [this](const std::string& text) { statuses.push_back(text); };
        hooks.processEvents = [] {};
        hooks.copy = [](const std::string& from, const std::string& to) { fs::copy_file(from, to); };
        hooks.prompter = &prompter;
        return UpdateSearch(std::move(hooks));
    }

    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& box : prompter.boxes) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace

TEST(UpdateSearch, FindsCopiesAndRemovesTheAcceptedFileWithoutFollowingLinks) {
    Tree tree;
    UpdateSearch search = tree.Search();
    search.SearchHardDrive(tree.start, tree.root);
    EXPECT_FALSE(search.SearchQuickExit);
    // The starting folder's own file is neither checked nor offered; the
    // rejected one is checked and passed over; the hidden folder is not entered.
    EXPECT_EQ(tree.checked, (std::vector<std::string>{"monthly.txt", "Update0612.cmp"}));
    EXPECT_EQ(tree.Questions(),
              (std::vector<std::string>{"Located the vellomark file \"Update0612.cmp\" in the above directory"
                                        " Would you like to copy it to the vellomark directory?",
                                        "Remove old copy? (Recommended)", "Continue Searching?"}));
    EXPECT_EQ(tree.temp.ReadFile("program/Update0612.cmp"), "accepted archive");
    EXPECT_FALSE(tree.temp.Exists("downloads/deeper/Update0612.cmp"));
    EXPECT_EQ(tree.temp.ReadFile("program/monthly.cmp"), "already here");
    EXPECT_EQ(tree.statuses.front(), "Searching");
}

TEST(UpdateSearch, NoAtContinueSearchingStopsBothPasses) {
    Tree tree;
    // A second accepted file in the starting folder's tree and one beside it.
    tree.temp.MakeFolder("program/sub");
    tree.temp.WriteFile("program/sub/Update0612.cmp", "first");
    UpdateSearch search = tree.Search();
    // Copy: no; continue: no.
    tree.prompter.answers = {false, false};
    search.SearchHardDrive(tree.start, tree.root);
    EXPECT_TRUE(search.SearchQuickExit);
    EXPECT_EQ(tree.checked, (std::vector<std::string>{"Update0612.cmp"}));
    EXPECT_EQ(tree.Questions().size(), 2u);
    EXPECT_TRUE(tree.temp.Exists("program/sub/Update0612.cmp"));
    EXPECT_TRUE(tree.temp.Exists("downloads/deeper/Update0612.cmp"));
}

TEST(UpdateSearch, MissingRootWarnsAfterTheFirstPass) {
    Tree tree;
    UpdateSearch search = tree.Search();
    search.SearchHardDrive(tree.start, tree.temp.PathOf("no such volume"));
    ASSERT_FALSE(tree.prompter.boxes.empty());
    EXPECT_EQ(tree.prompter.boxes.back().text, "Cannot find directory");
    EXPECT_TRUE(tree.checked.empty());
}

TEST(UpdateSearch, LongPathsAreShownShortened) {
    const std::string at65(65, 'a');
    EXPECT_EQ(UpdateSearch::ShownPath(at65), at65);
    std::string at66 = "/0123456789" + std::string(55, 'b');
    ASSERT_EQ(at66.size(), 66u);
    const std::string shown = UpdateSearch::ShownPath(at66);
    EXPECT_EQ(shown.size(), 65u);
    EXPECT_EQ(shown, "/012345678 ... " + at66.substr(16));
}
