#pragma once
// What the installer does with the archives it is given: checks every one as
// the main window did (marker, edition, signature) and every member name,
// unpacks into a staging folder inside the program folder, renames the files
// into place (an existing file of the same name in any case is replaced),
// writes index.tmp, dates MONTHLY.DAT or UPDATE.DAT and deletes the archive.
// Any refusal installs nothing of any archive; it is shown through the
// prompter and, when failure is given, kept there for the program to show.

#include <string>
#include <vector>

#include "updates/core/update_archive.h"
#include "updates/core/update_failure.h"

class Prompter;

inline constexpr const char* UpdateStagingFolder = "update.staging";

// folder is the program folder; archives are paths of .cmp files. True when
// everything was installed; otherwise failure (when given) holds the message
// and the archives it concerns: the one at fault, or all of them when the
// folder could not take the files.
bool InstallUpdateArchives(const std::string& folder, const std::vector<std::string>& archives,
                           const ArchiveKey& publicKey, Prompter& prompter, UpdateFailure* failure = nullptr);
