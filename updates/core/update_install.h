#pragma once
// What the installer does with the archives it is given: checks every one as
// the main window did (marker, edition, signature) and every member name,
// unpacks into a staging folder inside the program folder, renames the files
// into place (an existing file of the same name in any case is replaced),
// writes index.tmp, dates MONTHLY.DAT or UPDATE.DAT and deletes the archive.
// Any refusal installs nothing of any archive.

#include <string>
#include <vector>

#include "updates/core/update_archive.h"

class Prompter;

inline constexpr const char* UpdateStagingFolder = "update.staging";

// folder is the program folder; archives are paths of .cmp files. True when
// everything was installed.
bool InstallUpdateArchives(const std::string& folder, const std::vector<std::string>& archives,
                           const ArchiveKey& publicKey, Prompter& prompter);
