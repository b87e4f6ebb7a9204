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

namespace Util {

// The program folder in the engine's Windows form, with a trailing "\\".
extern char cwd[256];
// The same folder; companion programs start in it.
extern std::string cwdu;
// Name of a lock file left by an earlier run.
extern char lf[256];
// The engine's settings file ("PELL.PRM" needs nine bytes with its zero).
extern char IndexName[9];

// Full paths of the ini files, in the engine's Windows form.
extern std::string IniFile;
extern std::string AppInifile;
extern std::string Pick12IniFile;
extern std::string HealthIniFile;
extern std::string formsiniFile;

// While set, no named setting or window layout is read or written.
extern bool DelIni;
extern bool SmallFonts;
extern bool SmallFontsLoaded;
extern bool EditAgent;

extern char Agency[53];
extern char Agent[43];
extern char pxtQuoteLocation[257];
extern char PXTuserID[5];
extern char PXTagentID[4];
extern char PXTICMID[11];

extern CalendarDate Today;
extern CalendarDate MaxDate;
extern CalendarDate UsableDate;
extern CalendarDate LastRateUpdate;
extern std::string sCurrentDate;
extern std::string sMaxDate;
extern std::string sPrintDate;
extern std::string sFrPrintDate;
extern std::string sLastRateUpdate;

extern bool CoInitialized;
extern int Doshwnd;

// Quoting mode and printout language: 0 or -1.
extern int16_t IsJoint;
extern int16_t IsCI;
extern int16_t IsFrench;

extern bool AutoDown;
extern bool QueryUser;
extern bool PrinterBusy;
extern bool PrintPreviewing;
extern bool LastEngineCallFromF3;
extern bool StillIllustrate;

// Back to the state of a process that has not run its set-up (for tests).
void ResetProcessState();

}  // namespace Util
