#include "frame/core/named_settings.h"

#include <array>

#include "frame/core/frame_files.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"

namespace Util {

namespace {

constexpr const char* PrmSection = "Prm";

// The keys in the order of TPrmName; the two mode-dependent members are
// answered in GetPrmStr.
constexpr std::array<const char*, IGNOREMSTART + 1> Keys = {
    "Include License In Printouts",
    "Comparison Pages to print",
    "Summary Pages to print",
    "Comparison Print Guaranteed Only",
    "Single Product Print Guaranteed Only",
    "Interest Adjusted Indexes on Single Product Proposals",
    "Print Vertical Lines",
    "Show Waivers",
    "Hint",
    "Pick5 Header",
    "Single Product Print Year By Year",
    "Single Product Print Current when same as Guaranteed",
    "Number of days between checks",
    "Single max per print page",
    "Single Print Second Renewal Page",
    "French on Printouts",
    nullptr,
    nullptr,
    "Cross Category Selection",
    "Comparison Last Mode",
    "Forms Email Subject",
    "Forms Email Body",
    "Forms Email Signoff",
    "PDF Email Body",
    "PDF Email Subject",
    "PDF AutoOpen",
    "PDF Allow File",
    "PDF Allow Email",
    "FORCE Outlook Express",
    "FORCE Outlook",
    "SHOW BULLETIN",
    "SHOW UPDATE",
    "Prt Additional Info",
    "Use Proxy",
    "Proxy Port",
    "Proxy Address",
    "Print dollar signs",
    "Refile Maintain Premium Classes",
    "Refile Choose Best Class",
    "Proxy UserID",
    "Proxy Password",
    "JOINT1st2Die",
    "JOINTLast2Die",
    "JTLast2DIEP",
    "pnSmall Fonts",
    "Number Results",
    "SDCard Drive",
    "SDCard Reminder",
    "FlashDrive",
    "FlashReminder",
    "Last MidMonth Day Check",
    "Last MidMonth Month Check",
    "LastMidMonth Year Check",
    "CreateDateDay",
    "CreateDateMonth",
    "CreateDateYear",
    "Retain Default Mode",
    "AMB1",
    "Ignore M Start",
};

std::string KeyOf(const ProgramContext& context, int name) {
    if (name == ATB_MAX_NUM_RESULTS) {
        if (context.IsJoint) return "Multiple Joint Categories Max Number of Results";
        if (context.IsCI) return "Multiple CI Categories Max Number of Results";
        return "Multiple Categories Max Number of Results";
    }
    if (name == MULTI_CAT_SELECTIONS) {
        if (context.IsJoint) return "Multiple Joint Categories Selection";
        if (context.IsCI) return "Multiple CI Categories Selection";
        return "Multiple Categories Selection";
    }
    if (name < 0 || name > IGNOREMSTART) return "Unknown Variable";
    return Keys[static_cast<size_t>(name)];
}

}  // namespace

std::string GetPrmStr(const ProgramContext& context, int index, int name) {
    std::string key = KeyOf(context, name);
    if (index >= 0 && !key.empty()) key += "_" + std::to_string(index);
    return key;
}

bool LoadPrmIniBool(const ProgramContext& context, int index, TPrmName name, bool fallback, const ::IniFile& ini) {
    return ini.ReadBool(PrmSection, GetPrmStr(context, index, name), fallback);
}
int LoadPrmIniInt(const ProgramContext& context, int index, TPrmName name, int fallback, const ::IniFile& ini) {
    return ini.ReadInteger(PrmSection, GetPrmStr(context, index, name), fallback);
}
double LoadPrmIniDouble(const ProgramContext& context, int index, TPrmName name, double fallback,
                        const ::IniFile& ini) {
    return ini.ReadFloat(PrmSection, GetPrmStr(context, index, name), fallback);
}
std::string LoadPrmIniStr(const ProgramContext& context, int index, TPrmName name, const std::string& fallback,
                          const ::IniFile& ini) {
    return ini.ReadString(PrmSection, GetPrmStr(context, index, name), fallback);
}
void SavePrmIniBool(const ProgramContext& context, int index, TPrmName name, bool value, ::IniFile& ini) {
    ini.WriteBool(PrmSection, GetPrmStr(context, index, name), value);
}
void SavePrmIniInt(const ProgramContext& context, int index, TPrmName name, int value, ::IniFile& ini) {
    ini.WriteInteger(PrmSection, GetPrmStr(context, index, name), value);
}
void SavePrmIniDouble(const ProgramContext& context, int index, TPrmName name, double value, ::IniFile& ini) {
    ini.WriteFloat(PrmSection, GetPrmStr(context, index, name), value);
}
void SavePrmIniStr(const ProgramContext& context, int index, TPrmName name, const std::string& value, ::IniFile& ini) {
    ini.WriteString(PrmSection, GetPrmStr(context, index, name), value);
}

bool LoadPrmBool(const ProgramContext& context, int index, TPrmName name, bool fallback) {
    if (context.DelIni) return false;
    return LoadPrmIniBool(context, index, name, fallback, ::IniFile(context.IniFile));
}
int LoadPrmInt(const ProgramContext& context, int index, TPrmName name, int fallback) {
    if (context.DelIni) return 0;
    return LoadPrmIniInt(context, index, name, fallback, ::IniFile(context.IniFile));
}
double LoadPrmDouble(const ProgramContext& context, int index, TPrmName name, double fallback) {
    if (context.DelIni) return 0.0;
    return LoadPrmIniDouble(context, index, name, fallback, ::IniFile(context.IniFile));
}
std::string LoadPrmStr(const ProgramContext& context, int index, TPrmName name, const std::string& fallback) {
    if (context.DelIni) return {};
    return LoadPrmIniStr(context, index, name, fallback, ::IniFile(context.IniFile));
}
void SavePrmBool(const ProgramContext& context, int index, TPrmName name, bool value) {
    if (context.DelIni) return;
    ::IniFile ini(context.IniFile);
    SavePrmIniBool(context, index, name, value, ini);
}
void SavePrmInt(const ProgramContext& context, int index, TPrmName name, int value) {
    if (context.DelIni) return;
    ::IniFile ini(context.IniFile);
    SavePrmIniInt(context, index, name, value, ini);
}
void SavePrmDouble(const ProgramContext& context, int index, TPrmName name, double value) {
    if (context.DelIni) return;
    ::IniFile ini(context.IniFile);
    SavePrmIniDouble(context, index, name, value, ini);
}
void SavePrmStr(const ProgramContext& context, int index, TPrmName name, const std::string& value) {
    if (context.DelIni) return;
    ::IniFile ini(context.IniFile);
    SavePrmIniStr(context, index, name, value, ini);
}

bool LoadFrmIniBool(const ProgramContext& context, const std::string& section, TPrmName name, bool fallback,
                    const ::IniFile& ini) {
    return ini.ReadBool(section, GetPrmStr(context, -1, name), fallback);
}

std::unique_ptr<::IniFile> CreateMyIni(const ProgramContext& context, const std::string& name) {
    return std::make_unique<::IniFile>(name.empty() ? context.IniFile : name);
}

void SetIniPaths(ProgramContext& context, const std::string& folder) {
    context.IniFile = folder + "Morva.prm";
    context.AppInifile = folder + "app.prm";
    context.formsiniFile = folder + "Forms\\forms.prm";
    context.HealthIniFile = folder + "Health.prm";
    context.Pick12IniFile = folder + "Pick12.prm";

    FrameFiles::MakeFolder(folder + "Forms");
    FrameFiles::CopyIfMissing(folder + "Morva.ini", context.IniFile);
    FrameFiles::CopyIfMissing(folder + "App.ini", context.AppInifile);
    FrameFiles::CopyIfMissing(folder + "Forms\\forms.ini", context.formsiniFile);
    if (FrameFiles::CopyIfMissing(folder + "Health.ini", context.HealthIniFile))
        FrameFiles::Delete(folder + "Health.ini");
    FrameFiles::CopyIfMissing(folder + "Pick12.ini", context.Pick12IniFile);
}

}  // namespace Util
