/*
 * Checks an update archive against the running edition by handing the date of the settings record
 * and the configured key to VerifyUpdateArchive.
 */
#include "updates/checks/running_edition_check.h"

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "platform/ini_file.h"
#include "updates/core/update_verify.h"

namespace Util {

ArchiveKey ConfiguredArchiveKey(const std::string& iniFile) {
    ::IniFile settings(iniFile);
    if (const auto key = KeyFromHex(settings.ReadString("Updates", "PublicKey", DefaultArchivePublicKey))) return *key;
    // Reached when the setting's text is not a valid key. The built-in text must itself stay valid
    // hex of full length, since its result is used untested.
    return *KeyFromHex(DefaultArchivePublicKey);
}

int VerifyUpdateFile(const std::string& path, bool searching, const std::string& iniFile, Prompter* prompter) {
    const TInfoRec* record = Util::InfoRec();
    if (!record || !prompter) return -1;
    return VerifyUpdateArchive(path, record->xtop_date, ConfiguredArchiveKey(iniFile), searching, *prompter);
}

}  // namespace Util
