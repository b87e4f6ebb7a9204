/*
 * Holds the caption, visibility and enabled flag of the update items in one array, which the
 * windows read back through Item. Captions are set at construction; after that ApplyAutoDownload
 * touches only visibility and EnableGetUpdateMenu only captions and the enabled flag, so neither
 * call undoes the other's work.
 */
#include "updates/core/update_menu_model.h"

std::string DaysCheckCaption(int days) {
    return "Number of days between update checks (" + std::to_string(days) + ")";
}

UpdateMenuModel::UpdateMenuModel() {
    At(UpdateItem::GetMonthly).caption = GetMonthlyCaption;
    At(UpdateItem::GetMidMonth).caption = GetMidMonthCaption;
    At(UpdateItem::ManualMonthly).caption = "Manual Monthly Update";
    At(UpdateItem::ManualMidMonth).caption = "Manual Mid-Month Update";
    At(UpdateItem::PalmSdCard).caption = "Update Palm SD card";
    At(UpdateItem::FindDownloaded).caption = "Find downloaded file from Internet";
    At(UpdateItem::Interval).caption = "Number of days between midmonth checks";
}

// Switching off hides just the monthly download; the other items keep the visibility they had from
// the last call with on set.
void UpdateMenuModel::ApplyAutoDownload(bool on, bool downloaderPresent) {
    autoDownload_ = on;
    if (on) {
        At(UpdateItem::Interval).visible = true;
        At(UpdateItem::GetMidMonth).visible = downloaderPresent;
        At(UpdateItem::GetMonthly).visible = downloaderPresent;
        At(UpdateItem::ManualMonthly).visible = downloaderPresent;
    } else {
        At(UpdateItem::GetMonthly).visible = false;
    }
}

// kind matters only while disabling: a value other than 'M' or 'U' still greys the five items but
// leaves both captions alone.
void UpdateMenuModel::EnableGetUpdateMenu(bool enabled, char kind) {
    inProgress_ = !enabled;
    for (UpdateItem item : {UpdateItem::GetMonthly, UpdateItem::GetMidMonth, UpdateItem::ManualMidMonth,
                            UpdateItem::ManualMonthly, UpdateItem::FindDownloaded})
        At(item).enabled = enabled;
    if (enabled) {
        At(UpdateItem::GetMonthly).caption = GetMonthlyCaption;
        At(UpdateItem::GetMidMonth).caption = GetMidMonthCaption;
    } else if (kind == 'M') {
        At(UpdateItem::GetMonthly).caption = InProgressCaption;
    } else if (kind == 'U') {
        At(UpdateItem::GetMidMonth).caption = InProgressCaption;
    }
}
