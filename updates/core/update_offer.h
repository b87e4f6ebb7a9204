#pragma once
// The offer of waiting update archives and the hand-over to the installer:
// which archives of the working folder match the open dialog's name, the one
// question, the check of each, and the installer's start with one argument
// per archive.

#include <string>
#include <vector>

#include "updates/core/update_archive.h"

class Launcher;
class Prompter;
class SecondCopyGuard;

struct UpdateOfferContext {
    std::string folder;  // the working folder
    std::vector<std::string> arguments;  // the program's command line
    std::string currentDate;  // xtop_date
    ArchiveKey publicKey{};
    Prompter* prompter = nullptr;
    SecondCopyGuard* copies = nullptr;
};

// Names of the folder matching pattern ("monthly.cmp", "Update*.cmp"): "*"
// and "?" wildcards, letters without regard to case; sorted.
std::vector<std::string> MatchingArchives(const std::string& folder, const std::string& pattern);

// The matching names less the archives refused before and kept unchanged
// since: those are not offered again unasked.
std::vector<std::string> OfferableArchives(const std::string& folder, const std::string& pattern);

// Full paths of the accepted archives; empty when nothing is to be installed
// (none found, the user said No, another copy runs, or none passed the check).
std::vector<std::string> AcceptedArchives(const UpdateOfferContext& context, const std::string& pattern);

// Whether the next start shows the bulletin page (a monthly archive among
// them) rather than the mid-month notes.
bool InstallShowsBulletin(const std::vector<std::string>& archives);

// Starts decompw.exe of the folder with the character 8, "w" and one argument
// per archive. False, with "decompw.exe missing", when it is not there.
bool StartInstaller(const std::string& folder, const std::vector<std::string>& archives, Launcher& launcher,
                    Prompter& prompter);
