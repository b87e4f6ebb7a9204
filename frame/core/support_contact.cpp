/*
 * Looks a support contact up in the ini file named by the context and falls back to the built-in
 * default when that file has no name or the stored value is empty.
 */
#include "frame/core/support_contact.h"

#include "frame/core/program_context.h"
#include "platform/ini_file.h"

namespace Util {

namespace {

constexpr const char* DefaultSupportPhone = "1-800-555-0142";
constexpr const char* DefaultSupportEmail = "support@vellomark.example";

std::string SupportSetting(const char* key, const char* fallback) {
    if (Context().AppInifile.empty()) return fallback;
    std::string value = ::IniFile(Context().AppInifile).ReadString("Support", key, "");
    return value.empty() ? fallback : value;
}

}  // namespace

std::string PhoneNum() { return SupportSetting("Phone", DefaultSupportPhone); }

std::string SupportEmail() { return SupportSetting("Email", DefaultSupportEmail); }

}  // namespace Util
