#include "updates/checks/running_edition_check.h"

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "updates/core/update_verify.h"

namespace Util {

ArchiveKey ConfiguredArchiveKey() {
    ::IniFile settings(Util::Context().IniFile);
    if (const auto key = KeyFromHex(settings.ReadString("Updates", "PublicKey", DefaultArchivePublicKey))) return *key;
    return *KeyFromHex(DefaultArchivePublicKey);
}

int VerifyUpdateFile(const std::string& path, bool searching) {
    const TInfoRec* record = Util::InfoRec();
    Prompter* prompter = Util::Services().prompter;
    if (!record || !prompter) return -1;
    return VerifyUpdateArchive(path, record->xtop_date, ConfiguredArchiveKey(), searching, *prompter);
}

}  // namespace Util
