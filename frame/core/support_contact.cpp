#include "frame/core/support_contact.h"

#include "frame/core/program_context.h"
#include "platform/ini_file.h"

namespace Util {

namespace {

constexpr const char* DefaultSupportPhone = "1-800-555-0142";
constexpr const char* DefaultSupportEmail = "support@vellomark.example";

const ProgramContext* runContext = nullptr;

std::string SupportSetting(const ProgramContext& context, const char* key, const char* fallback) {
    if (context.AppInifile.empty()) return fallback;
    std::string value = ::IniFile(context.AppInifile).ReadString("Support", key, "");
    return value.empty() ? fallback : value;
}

}  // namespace

std::string PhoneNum(const ProgramContext& context) { return SupportSetting(context, "Phone", DefaultSupportPhone); }

std::string SupportEmail(const ProgramContext& context) {
    return SupportSetting(context, "Email", DefaultSupportEmail);
}

void NoteRunContext(const ProgramContext* context) { runContext = context; }

std::string RunPhoneNum() { return runContext ? PhoneNum(*runContext) : DefaultSupportPhone; }

}  // namespace Util
