/*
 * Searches folders for files whose names start with "month" or "updat" and offers to copy each
 * verified one to the starting folder. SearchHardDrive walks the starting folder's tree first,
 * then the root without that tree. SearchFolder handles one folder and calls itself for the
 * subfolders, OfferFiles picks the names and Offer talks to the user. The walks share visited_,
 * device_ and SearchQuickExit; once that flag is set, the loops and the recursion unwind without
 * further offers.
 */
#include "quote/commands/update_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frame/core/process_setup.h"
#include "platform/prompter.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestShownPath = 65;
constexpr size_t kShownHead = 10;
constexpr size_t kShownTail = 50;

// Only the name is lowered, so prefix must be given in lower case: "Update.zip" matches "updat".
bool StartsWithNoCase(const std::string& name, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= name.size()) return false;
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    }
    return true;
}

// Entries of a folder by name, links left out: a link to a folder could lead
// back up the tree and the search would never end.
std::vector<fs::directory_entry> Entries(const std::string& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // Stepping with increment(error) ends the loop on a read failure, where ++ would throw; the
    // entries read so far are kept.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        if (it->is_symlink(statusError) || statusError) continue;
        entries.push_back(*it);
    }
    // Directory order is unspecified, so sorting gives the user the same order of questions on
    // each run.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

bool SameFolder(const std::string& a, const std::string& b) {
    // Compares the folders themselves, not their spelling, so two paths to one folder match. A
    // failed comparison counts as different.
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

}  // namespace

std::string UpdateSearch::ShownPath(const std::string& path) {
    if (path.size() <= kLongestShownPath) return path;
    // The head, the five characters of " ... " and the tail make 10 + 5 + 50 = 65, just the
    // longest length shown uncut.
    return path.substr(0, kShownHead) + " ... " + path.substr(path.size() - kShownTail);
}

void UpdateSearch::SearchHardDrive(const std::string& startFolder, const std::string& root) {
    start_ = startFolder;
    SearchQuickExit = false;
    visited_.clear();
    if (hooks_.status) hooks_.status("Searching");
    device_ = kNoDevice;
    SearchFolder(start_, false);
    if (SearchQuickExit) return;
    std::error_code error;
    if (!fs::is_directory(root, error) || error) {
        if (hooks_.prompter) hooks_.prompter->Message(Util::ApplicationTitle, "Cannot find directory");
        return;
    }
    // Opened only to learn whether the root can be read. Entries skips a folder without permission
    // silently, so the user would otherwise see a search that finds nothing and gives no reason.
    fs::directory_iterator probe(root, error);
    if (error) {
        if (hooks_.prompter) hooks_.prompter->Message(Util::ApplicationTitle, "Cannot find directory");
        return;
    }
    // Cleared again because the root may lie on another volume than the starting folder; the first
    // folder of each walk sets the volume. visited_ is kept, so folders of the first walk are not
    // searched twice.
    device_ = kNoDevice;
    SearchFolder(root, true);
}

void UpdateSearch::SearchFolder(const std::string& folder, bool skipStartTree) {
    if (SearchQuickExit) return;
    if (skipStartTree && SameFolder(folder, start_)) return;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return;
    // One volume at a time, as a drive is: the mounted ones are offered on
    // their own, and system folders such as /proc are never walked.
    if (device_ == kNoDevice) device_ = static_cast<unsigned long>(info.st_dev);
    if (static_cast<unsigned long>(info.st_dev) != device_) return;
    // A folder reached twice (through a bind mount) is searched once.
    if (!visited_.insert({static_cast<unsigned long>(info.st_dev), static_cast<unsigned long>(info.st_ino)}).second)
        return;
    if (hooks_.status) hooks_.status(ShownPath(folder));
    if (hooks_.processEvents) hooks_.processEvents();
    OfferFiles(folder, "month");
    OfferFiles(folder, "updat");
    for (const fs::directory_entry& entry : Entries(folder)) {
        if (SearchQuickExit) return;
        std::error_code error;
        const std::string name = entry.path().filename().string();
        // Names starting with a dot are left out, so hidden folders are not entered.
        if (name.empty() || name[0] == '.' || !entry.is_directory(error) || error) continue;
        SearchFolder(entry.path().string(), skipStartTree);
    }
}

void UpdateSearch::OfferFiles(const std::string& folder, const char* prefix) {
    for (const fs::directory_entry& entry : Entries(folder)) {
        if (SearchQuickExit) return;
        std::error_code error;
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || error || !StartsWithNoCase(name, prefix)) continue;
        Offer(folder, name);
    }
}

void UpdateSearch::Offer(const std::string& folder, const std::string& name) {
    // A file of the starting folder is already where the copy would go.
    if (SameFolder(folder, start_)) return;
    const std::string found = (fs::path(folder) / name).string();
    // Only an answer of 1 lets the file through; without a verify hook nothing is offered.
    if (!hooks_.verify || hooks_.verify(found) != 1) return;
    Prompter* prompter = hooks_.prompter;
    if (!prompter) return;
    const std::string question = "Located the vellomark file \"" + name + "\" in the above directory" +
                                 " Would you like to copy it to the vellomark directory?";
    if (prompter->AskYesNo(Util::ApplicationTitle, question)) {
        const std::string copy = (fs::path(start_) / name).string();
        if (hooks_.copy) hooks_.copy(found, copy);
        // The old copy goes only when the new one is whole.
        std::error_code error;
        // file_size answers the same huge value on each failure, so two failures would compare
        // equal; the closing check of error rules that out before removal is offered.
        const bool copied = fs::exists(copy, error) && fs::file_size(copy, error) == fs::file_size(found, error) &&
                            !error;
        if (copied && prompter->AskYesNo(Util::ApplicationTitle, "Remove old copy? (Recommended)"))
            fs::remove(found, error);
    }
    // Asked after each offer, whether or not the copy was accepted. A No stops both walks, as
    // SearchHardDrive tests the flag before it turns to the root.
    if (!prompter->AskYesNo(Util::ApplicationTitle, "Continue Searching?")) SearchQuickExit = true;
}
