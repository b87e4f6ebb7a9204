#pragma once
// The process-wide state of the frame's shared unit Util: folders and ini
// paths, agency and agent, quote dates, mode flags and the switches other
// windows share. One copy per process, used on the GUI thread only.

#include <cstdint>
#include <string>

// A calendar date without time of day.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The state the frame keeps for the whole process: the program folder and
// ini paths, agency and agent, quote dates, mode flags and the switches the
// windows share. One object per process, used on the GUI thread only; its
// members keep the names the rest of the program knows them by, and each is
// also reachable as Util::<name>.
struct ProcessState {
    // The program folder in the engine's Windows form, with a trailing "\\".
    char cwd[256]{};
    // The same folder; companion programs start in it.
    std::string cwdu;
    // Name of a lock file left by an earlier run.
    char lf[256]{};
    // The engine's settings file ("PELL.PRM" needs nine bytes with its zero).
    char IndexName[9]{};

    // Full paths of the ini files, in the engine's Windows form.
    std::string IniFile;
    std::string AppInifile;
    std::string Pick12IniFile;
    std::string HealthIniFile;
    std::string formsiniFile;

    // While set, no named setting or window layout is read or written.
    bool DelIni{};
    bool SmallFonts{};
    bool SmallFontsLoaded{};
    bool EditAgent{};

    char Agency[53]{};
    char Agent[43]{};
    char pxtQuoteLocation[257]{};
    char PXTuserID[5]{};
    char PXTagentID[4]{};
    char PXTICMID[11]{};

    CalendarDate Today{};
    CalendarDate MaxDate{};
    CalendarDate UsableDate{};
    CalendarDate LastRateUpdate{};
    std::string sCurrentDate;
    std::string sMaxDate;
    std::string sPrintDate;
    std::string sFrPrintDate;
    std::string sLastRateUpdate;

    bool CoInitialized{};
    int Doshwnd{};

    // Quoting mode and printout language: 0 or -1.
    int16_t IsJoint{};
    int16_t IsCI{};
    int16_t IsFrench{};

    bool AutoDown{};
    bool QueryUser{};
    bool PrinterBusy{};
    bool PrintPreviewing{};
    bool LastEngineCallFromF3{};
    bool StillIllustrate{};
};

namespace Util {

// The one process state, and its members by their own names.
extern ProcessState Process;

constinit inline char (&cwd)[256] = Process.cwd;
constinit inline std::string& cwdu = Process.cwdu;
constinit inline char (&lf)[256] = Process.lf;
constinit inline char (&IndexName)[9] = Process.IndexName;
constinit inline std::string& IniFile = Process.IniFile;
constinit inline std::string& AppInifile = Process.AppInifile;
constinit inline std::string& Pick12IniFile = Process.Pick12IniFile;
constinit inline std::string& HealthIniFile = Process.HealthIniFile;
constinit inline std::string& formsiniFile = Process.formsiniFile;
constinit inline bool& DelIni = Process.DelIni;
constinit inline bool& SmallFonts = Process.SmallFonts;
constinit inline bool& SmallFontsLoaded = Process.SmallFontsLoaded;
constinit inline bool& EditAgent = Process.EditAgent;
constinit inline char (&Agency)[53] = Process.Agency;
constinit inline char (&Agent)[43] = Process.Agent;
constinit inline char (&pxtQuoteLocation)[257] = Process.pxtQuoteLocation;
constinit inline char (&PXTuserID)[5] = Process.PXTuserID;
constinit inline char (&PXTagentID)[4] = Process.PXTagentID;
constinit inline char (&PXTICMID)[11] = Process.PXTICMID;
constinit inline CalendarDate& Today = Process.Today;
constinit inline CalendarDate& MaxDate = Process.MaxDate;
constinit inline CalendarDate& UsableDate = Process.UsableDate;
constinit inline CalendarDate& LastRateUpdate = Process.LastRateUpdate;
constinit inline std::string& sCurrentDate = Process.sCurrentDate;
constinit inline std::string& sMaxDate = Process.sMaxDate;
constinit inline std::string& sPrintDate = Process.sPrintDate;
constinit inline std::string& sFrPrintDate = Process.sFrPrintDate;
constinit inline std::string& sLastRateUpdate = Process.sLastRateUpdate;
constinit inline bool& CoInitialized = Process.CoInitialized;
constinit inline int& Doshwnd = Process.Doshwnd;
constinit inline int16_t& IsJoint = Process.IsJoint;
constinit inline int16_t& IsCI = Process.IsCI;
constinit inline int16_t& IsFrench = Process.IsFrench;
constinit inline bool& AutoDown = Process.AutoDown;
constinit inline bool& QueryUser = Process.QueryUser;
constinit inline bool& PrinterBusy = Process.PrinterBusy;
constinit inline bool& PrintPreviewing = Process.PrintPreviewing;
constinit inline bool& LastEngineCallFromF3 = Process.LastEngineCallFromF3;
constinit inline bool& StillIllustrate = Process.StillIllustrate;

// Back to the state of a process that has not run its set-up (for tests).
void ResetProcessState();

}  // namespace Util
