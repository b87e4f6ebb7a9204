#pragma once
// The named settings of the program ini (section "Prm" of Morva.prm), keyed by
// TPrmName and an optional index, and the ini files' names and their takeover
// from older names.

#include <memory>
#include <string>

#include "platform/ini_file.h"

struct ProgramContext;

namespace Util {

enum TPrmName {
    STATE_LICENSE,
    COMP_PRINT,
    SUM_PRINT,
    COMPGUARONLY,
    SINGGUARONLY,
    INTADJIND,
    COMPPRINTVERTLINES,
    SHOW_WAIVERS,
    XRHINT,
    P5HEADER,
    SING_PRINT_YEARBYYEAR,
    SING_PRINT_CURR_WHEN_GUAR,
    DAYS_CHECK,
    SING_MAX_PER_PAGE,
    SING_SEC_REN_PAGE,
    FRENCH_PRINTOUTS,
    ATB_MAX_NUM_RESULTS,
    MULTI_CAT_SELECTIONS,
    CROSS_CAT_SELECTIONS,
    F3LastMode,
    FORMSEMAILSUBJECT,
    FORMSEMAILBODY,
    FORMSEMAILSIGNOFF,
    PDFEMAILBODY,
    PDFEMAILSUBJECT,
    PDFAUTOOPEN,
    PDFALLOWFILE,
    PDFALLOWEMAIL,
    FORCENOTOUTLOOK,
    FORCEOUTLOOK,
    SHOWBULLETIN,
    SHOWMIDMONTH,
    PRTADDITIONALINFO,
    PRXUSE,
    PRXPORT,
    PRXVALUE,
    PRTDOLLAR,
    REFILEMAINTAIN,
    REFILECHOOSE,
    PRXUSERID,
    PRXPASSWORD,
    JT1st2DIE,
    JTLast2DIE,
    JTLast2DIEP,
    pnSMALLFONTS,
    NUMBERF3RESULTS,
    SDCARDDRIVE,
    SDCARDReminder,
    FLASHDRIVE,
    FLASHReminder,
    LASTMIDMONTHDAY,
    LASTMIDMONTHMONTH,
    LASTMIDMONTHYEAR,
    BUILDDAY,
    BUILDMONTH,
    BUILDYEAR,
    RETAINDEFAULTMODE,
    F3SHOWAMB,
    IGNOREMSTART,
};

// The key of the setting: its text, with "_" and the index when index >= 0.
// The keys of ATB_MAX_NUM_RESULTS and MULTI_CAT_SELECTIONS follow the quoting
// mode (IsJoint, IsCI). Any other value gives "Unknown Variable".
std::string GetPrmStr(const ProgramContext& context, int index, int name);

// On the program ini, opened and closed around the one read or write. While
// DelIni is set a load gives False, 0, 0.0 or empty and a save writes nothing.
bool LoadPrmBool(const ProgramContext& context, int index, TPrmName name, bool fallback);
int LoadPrmInt(const ProgramContext& context, int index, TPrmName name, int fallback);
double LoadPrmDouble(const ProgramContext& context, int index, TPrmName name, double fallback);
std::string LoadPrmStr(const ProgramContext& context, int index, TPrmName name, const std::string& fallback);
void SavePrmBool(const ProgramContext& context, int index, TPrmName name, bool value);
void SavePrmInt(const ProgramContext& context, int index, TPrmName name, int value);
void SavePrmDouble(const ProgramContext& context, int index, TPrmName name, double value);
void SavePrmStr(const ProgramContext& context, int index, TPrmName name, const std::string& value);

// The same on an ini the caller holds, without the DelIni test.
bool LoadPrmIniBool(const ProgramContext& context, int index, TPrmName name, bool fallback, const ::IniFile& ini);
int LoadPrmIniInt(const ProgramContext& context, int index, TPrmName name, int fallback, const ::IniFile& ini);
double LoadPrmIniDouble(const ProgramContext& context, int index, TPrmName name, double fallback, const ::IniFile& ini);
std::string LoadPrmIniStr(const ProgramContext& context, int index, TPrmName name, const std::string& fallback,
                          const ::IniFile& ini);
void SavePrmIniBool(const ProgramContext& context, int index, TPrmName name, bool value, ::IniFile& ini);
void SavePrmIniInt(const ProgramContext& context, int index, TPrmName name, int value, ::IniFile& ini);
void SavePrmIniDouble(const ProgramContext& context, int index, TPrmName name, double value, ::IniFile& ini);
void SavePrmIniStr(const ProgramContext& context, int index, TPrmName name, const std::string& value, ::IniFile& ini);

// A Boolean from a section the caller names.
bool LoadFrmIniBool(const ProgramContext& context, const std::string& section, TPrmName name, bool fallback,
                    const ::IniFile& ini);

// An ini on the name, or on the program ini when the name is empty.
std::unique_ptr<::IniFile> CreateMyIni(const ProgramContext& context, const std::string& name);
inline void DelMyIni(std::unique_ptr<::IniFile>& ini) { ini.reset(); }

// Names the ini files in folder (Windows form, trailing "\\"), takes over
// older files where the new ones are missing and makes the "Forms" folder.
void SetIniPaths(ProgramContext& context, const std::string& folder);

}  // namespace Util
