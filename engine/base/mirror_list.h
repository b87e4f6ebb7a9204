#pragma once
// The download sources of the data updates, read from "MIRROR.PRM" in the program
// folder: mirrors of the monthly and of the mid-month updates, the names of the
// mid-month update files and the subscription entries. The values come with each
// data update. The process holds at most one list, loaded on demand by MirrorLoad
// and kept until MirrorDestroy.
//
// "MIRROR.PRM" is a sectioned data file in the binary form (file_data_node.h) with
// the sections of MirrorSectionNames, in that order, each holding:
//   uint16  count
//   count stored strings of at most MirrorEntryMax characters
// Tests and the demo data write it with mirror_list_writer.h.

#include <cstdint>
#include <vector>

#include "engine/base/xrstring.h"

inline constexpr const char* MirrorSectionNames[] = {"Monthly", "MidMonth", "MidMonth Filename",
                                                      "Subscription"};
inline constexpr int MirrorEntryMax = 1024;

class MirrorList {
public:
    // The lists in file order; each indexes MirrorSectionNames.
    enum Which { Monthly, MidMonth, MidMonthFilename, Subscription, kListCount };

    // One entry; the list owns its text.
    struct Data {
        uint8_t Owned = 1;
        xrstring Text;
    };

    // Reads the four lists from a Windows-form file name, each section searched from
    // where the previous one ended. A missing section or a damaged file throws
    // ExceptionError; the lists are then incomplete and the object is to be dropped.
    void Read(const char* name);

    int Count(Which which) const { return static_cast<int>(lists_[which].size()); }
    // The i-th text (0-based), owned by the list; null outside the list.
    const char* Text(Which which, int i) const;

private:
    std::vector<Data> lists_[kListCount];
};

// The process's list, or null until MirrorLoad succeeds.
MirrorList* LoadedMirrorList();

// 1 when a list is loaded, already or now from name; 0 when the file is missing,
// cannot be opened, lacks a section or is damaged (nothing stays loaded). Never throws.
int MirrorLoad(const char* name);
void MirrorDestroy();
// The counts of the four lists (any output may be null); returns the Subscription
// count. All 0 without a loaded list.
int MirrorCounts(int* monthly, int* midMonth, int* midMonthFilename, int* subscription);
// The i-th text of one list, owned by the list; null without a loaded list or
// when i is not below the list's count.
const char* GetMirrorMonthly(int i);
const char* GetMirrorMidMonth(int i);
const char* GetMirrorMidMonthFilename(int i);
const char* GetMirrorSubScription(int i);

// The name of a downloaded update file. type: 0 (or 2) monthly, 1 mid-month;
// installed: the file the installed data leaves; kind 0 or 3: the ".NET" name, 1 or
// 2: the ".DAT" name. Not installed, the mid-month name is the first MidMonth
// Filename entry of the loaded list ("" without one). Other combinations give
// "Bad Parameter".
const char* DownloadFileName(int type, bool installed, int kind);
