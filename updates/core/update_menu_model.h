#pragma once
// The state of the main window's update items: the update menu of "&Install
// Next Update", the automatic-download switch and the interval item of the
// options menu, and "Find downloaded file from Internet" of the product
// database menu. The main window and its update menu show what it says.

#include <array>
#include <string>

enum class UpdateItem {
    GetMonthly,
    GetMidMonth,
    ManualMonthly,
    ManualMidMonth,
    PalmSdCard,
    FindDownloaded,
    Interval,
};
inline constexpr int UpdateItemCount = 7;

struct UpdateItemState {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

// "Number of days between update checks (" + days + ")".
std::string DaysCheckCaption(int days);

class UpdateMenuModel {
public:
    UpdateMenuModel();

    // The automatic-download switch (creation step or a click): on shows the
    // interval item and shows the two download items and "Manual Monthly
    // Update" exactly when the downloader exists; off hides "Get Monthly
    // Update from Internet".
    void ApplyAutoDownload(bool on, bool downloaderPresent);
    bool AutoDownload() const { return autoDownload_; }
    // The update-in-progress state: disabled, the item of kind ('M' or 'U')
    // reads "In Progress..."; enabled, both download items get their captions back.
    void EnableGetUpdateMenu(bool enabled, char kind);
    bool InProgress() const { return inProgress_; }

    const UpdateItemState& Item(UpdateItem item) const { return items_[static_cast<int>(item)]; }

private:
    UpdateItemState& At(UpdateItem item) { return items_[static_cast<int>(item)]; }

    std::array<UpdateItemState, UpdateItemCount> items_;
    bool autoDownload_ = true;
    bool inProgress_ = false;
};

inline constexpr const char* GetMonthlyCaption = "Get Monthly Update from Internet";
inline constexpr const char* GetMidMonthCaption = "Get Mid-Month Update from Internet";
inline constexpr const char* InProgressCaption = "In Progress...";
