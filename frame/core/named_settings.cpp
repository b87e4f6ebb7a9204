/*
 * Turns a setting's enum value and an optional index into an ini key, and reads or writes the
 * value under that key. The short loads and saves test DelIni, open an ini on the context's
 * IniFile and hand it to the LoadPrmIni and SavePrmIni forms, which get the key from GetPrmStr.
 * The context is shared state: it supplies the file name, the DelIni switch and the quoting mode.
 * SetIniPaths fills in the file names, so it has to run before a short load or save can find the
 * program ini.
 */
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

// IsJoint is tested before IsCI, so a context with both set gets the joint key. Each mode thus
// keeps its own stored value for these two settings.
std::string KeyOf(int name) {
    if (name == ATB_MAX_NUM_RESULTS) {
        if (Context().IsJoint) return "Multiple Joint Categories Max Number of Results";
        if (Context().IsCI) return "Multiple CI Categories Max Number of Results";
        return "Multiple Categories Max Number of Results";
    }
    if (name == MULTI_CAT_SELECTIONS) {
        if (Context().IsJoint) return "Multiple Joint Categories Selection";
        if (Context().IsCI) return "Multiple CI Categories Selection";
        return "Multiple Categories Selection";
    }
    // The two mode-dependent names must be answered before this point, because their table entries
    // are null and a std::string cannot be built from null. Names outside the table all share the
    // one text returned here.
    if (name < 0 || name > IGNOREMSTART) return "Unknown Variable";
    return Keys[static_cast<size_t>(name)];
}

}  // namespace

// GetPrmStr(2, SUM_PRINT) gives "Summary Pages to print_2", index 0 gives the suffix "_0", and -1
// leaves the bare key. The text is what the ini stores, so rewording a key cuts it off from values
// already saved.
std::string GetPrmStr(int index, int name) {
    std::string key = KeyOf(name);
    if (index >= 0 && !key.empty()) key += "_" + std::to_string(index);
    return key;
}

bool LoadPrmIniBool(int index, TPrmName name, bool fallback, const ::IniFile& ini) {
    return ini.ReadBool(PrmSection, GetPrmStr(index, name), fallback);
}
int LoadPrmIniInt(int index, TPrmName name, int fallback, const ::IniFile& ini) {
    return ini.ReadInteger(PrmSection, GetPrmStr(index, name), fallback);
}
double LoadPrmIniDouble(int index, TPrmName name, double fallback, const ::IniFile& ini) {
    return ini.ReadFloat(PrmSection, GetPrmStr(index, name), fallback);
}
std::string LoadPrmIniStr(int index, TPrmName name, const std::string& fallback, const ::IniFile& ini) {
    return ini.ReadString(PrmSection, GetPrmStr(index, name), fallback);
}
void SavePrmIniBool(int index, TPrmName name, bool value, ::IniFile& ini) {
    ini.WriteBool(PrmSection, GetPrmStr(index, name), value);
}
void SavePrmIniInt(int index, TPrmName name, int value, ::IniFile& ini) {
    ini.WriteInteger(PrmSection, GetPrmStr(index, name), value);
}
void SavePrmIniDouble(int index, TPrmName name, double value, ::IniFile& ini) {
    ini.WriteFloat(PrmSection, GetPrmStr(index, name), value);
}
void SavePrmIniStr(int index, TPrmName name, const std::string& value, ::IniFile& ini) {
    ini.WriteString(PrmSection, GetPrmStr(index, name), value);
}

// DelIni is tested before the file is opened, and the caller's fallback does not count then: a
// fallback of true still gives false. The temporary ini lives until the read has returned.
bool LoadPrmBool(int index, TPrmName name, bool fallback) {
    if (Context().DelIni) return false;
    return LoadPrmIniBool(index, name, fallback, ::IniFile(Context().IniFile));
}
int LoadPrmInt(int index, TPrmName name, int fallback) {
    if (Context().DelIni) return 0;
    return LoadPrmIniInt(index, name, fallback, ::IniFile(Context().IniFile));
}
double LoadPrmDouble(int index, TPrmName name, double fallback) {
    if (Context().DelIni) return 0.0;
    return LoadPrmIniDouble(index, name, fallback, ::IniFile(Context().IniFile));
}
std::string LoadPrmStr(int index, TPrmName name, const std::string& fallback) {
    if (Context().DelIni) return {};
    return LoadPrmIniStr(index, name, fallback, ::IniFile(Context().IniFile));
}
// The ini is a named object here because SavePrmIniBool takes a non-const reference, which a
// temporary cannot bind to.
void SavePrmBool(int index, TPrmName name, bool value) {
    if (Context().DelIni) return;
    ::IniFile ini(Context().IniFile);
    SavePrmIniBool(index, name, value, ini);
}
void SavePrmInt(int index, TPrmName name, int value) {
    if (Context().DelIni) return;
    ::IniFile ini(Context().IniFile);
    SavePrmIniInt(index, name, value, ini);
}
void SavePrmDouble(int index, TPrmName name, double value) {
    if (Context().DelIni) return;
    ::IniFile ini(Context().IniFile);
    SavePrmIniDouble(index, name, value, ini);
}
void SavePrmStr(int index, TPrmName name, const std::string& value) {
    if (Context().DelIni) return;
    ::IniFile ini(Context().IniFile);
    SavePrmIniStr(index, name, value, ini);
}

// The index is fixed at -1, so the key has no suffix, and DelIni is not looked at.
bool LoadFrmIniBool(const std::string& section, TPrmName name, bool fallback, const ::IniFile& ini) {
    return ini.ReadBool(section, GetPrmStr(-1, name), fallback);
}

std::unique_ptr<::IniFile> CreateMyIni(const std::string& name) {
    return std::make_unique<::IniFile>(name.empty() ? Context().IniFile : name);
}

// The names are joined by plain concatenation: "C:\Quotes" without its last backslash would give
// "C:\QuotesMorva.prm". They are set first because the copies below use them as targets.
void SetIniPaths(const std::string& folder) {
    Context().IniFile = folder + "Morva.prm";
    Context().AppInifile = folder + "app.prm";
    Context().formsiniFile = folder + "Forms\\forms.prm";
    Context().HealthIniFile = folder + "Health.prm";
    Context().Pick12IniFile = folder + "Pick12.prm";

    // The folder has to exist before forms.ini can be copied into it.
    FrameFiles::MakeFolder(folder + "Forms");
    FrameFiles::CopyIfMissing(folder + "Morva.ini", Context().IniFile);
    FrameFiles::CopyIfMissing(folder + "App.ini", Context().AppInifile);
    FrameFiles::CopyIfMissing(folder + "Forms\\forms.ini", Context().formsiniFile);
    // Health.ini is deleted only when CopyIfMissing returns true; the other old files stay beside
    // their copies.
    if (FrameFiles::CopyIfMissing(folder + "Health.ini", Context().HealthIniFile)) FrameFiles::Delete(folder + "Health.ini");
    FrameFiles::CopyIfMissing(folder + "Pick12.ini", Context().Pick12IniFile);
}

}  // namespace Util
