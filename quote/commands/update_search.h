#pragma once
// The search of the disks for a downloaded data update ("month*.*",
// "updat*.*"): first the starting folder's tree, then the chosen volume's,
// each found file checked by the main window's update check and, when the
// user agrees, copied into the starting folder. Neither pass leaves its
// volume or follows a link.

#include <functional>
#include <set>
#include <string>
#include <utility>

class Prompter;

class UpdateSearch {
public:
    struct Hooks {
        // The main window's update check with the search flag: 1 accepted.
        std::function<int(const std::string& path)> verify;
        // The search panel's label.
        std::function<void(const std::string& text)> status;
        // Lets pending window messages run.
        std::function<void()> processEvents;
        std::function<void(const std::string& from, const std::string& to)> copy;
        Prompter* prompter = nullptr;
    };

    explicit UpdateSearch(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Both passes. The second starts at root and passes over the starting
    // folder's tree; a root that is not a readable folder gives the warning
    // "Cannot find directory".
    void SearchHardDrive(const std::string& startFolder, const std::string& root);

    // Set by "No" at "Continue Searching?" and by the window's Cancel.
    bool SearchQuickExit = false;

    // A path of 66 characters or more: its first 10, " ... " and its last 50.
    static std::string ShownPath(const std::string& path);

private:
    void SearchFolder(const std::string& folder, bool skipStartTree);
    void OfferFiles(const std::string& folder, const char* prefix);
    void Offer(const std::string& folder, const std::string& name);

    Hooks hooks_;
    std::string start_;
    static constexpr unsigned long kNoDevice = ~0ul;
    std::set<std::pair<unsigned long, unsigned long>> visited_;
    // The volume the pass walks.
    unsigned long device_ = kNoDevice;
};
