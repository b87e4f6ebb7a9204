#pragma once
// The start-up's decision whether to hand over to the downloader before any
// window exists: after day 27 of the month, or when the interval kept in
// download.dat is due, unless a switch, a multi-user installation, a missing
// downloader or a waiting archive says otherwise.

#include <string>
#include <vector>

struct UpdateLaunchInputs {
    std::vector<std::string> arguments;
    bool downloaderPresent = false;
    int network = 0;          // the settings record's Network byte
    bool archiveWaiting = false;  // monthly.cmp, updateU.cmp or updateC.cmp
    bool after27Days = false;
    bool intervalDue = false;  // DoNDaysCheck(1)
};

// The downloader's argument ("d" or "cu"), or empty: no launch.
std::string DecideUpdateLaunch(const UpdateLaunchInputs& inputs);

// The two warnings shown when the downloader is missing; programFolder is
// the program's folder without a trailing separator.
std::vector<std::string> MissingDownloaderMessages(const std::string& programFolder);

// Any of the three archives in the folder, names matched without regard to case.
bool UpdateArchiveWaiting(const std::string& folder);
