#pragma once
// The update check of one archive against the running edition: its date
// against the settings record's, its signature against the configured key.

#include <string>

#include "updates/core/update_archive.h"

class Prompter;

namespace Util {
// The key of the "Updates" setting "PublicKey" of the program's ini, or the
// built-in default when the setting is missing or not 64 hex digits.
ArchiveKey ConfiguredArchiveKey(const std::string& iniFile);
// VerifyUpdateArchive for the running edition, with the key of iniFile and
// the questions put through prompter (-1 also without a settings record or
// prompter); the disk search passes searching = true.
int VerifyUpdateFile(const std::string& path, bool searching, const std::string& iniFile, Prompter* prompter);
}  // namespace Util
