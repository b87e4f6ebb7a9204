#include "frame/core/util_state.h"

#include <cstring>

#include "frame/core/frame_services.h"

namespace Util {

char cwd[256];
std::string cwdu;
char lf[256];
char IndexName[9];
std::string IniFile;
std::string AppInifile;
std::string Pick12IniFile;
std::string HealthIniFile;
std::string formsiniFile;
bool DelIni;
bool SmallFonts;
bool SmallFontsLoaded;
bool EditAgent;
char Agency[53];
char Agent[43];
char pxtQuoteLocation[257];
char PXTuserID[5];
char PXTagentID[4];
char PXTICMID[11];
CalendarDate Today;
CalendarDate MaxDate;
CalendarDate UsableDate;
CalendarDate LastRateUpdate;
std::string sCurrentDate;
std::string sMaxDate;
std::string sPrintDate;
std::string sFrPrintDate;
std::string sLastRateUpdate;
bool CoInitialized;
int Doshwnd;
int16_t IsJoint;
int16_t IsCI;
int16_t IsFrench;
bool AutoDown;
bool QueryUser;
bool PrinterBusy;
bool PrintPreviewing;
bool LastEngineCallFromF3;
bool StillIllustrate;

FrameServices& Services() {
    static FrameServices services;
    return services;
}

void ResetProcessState() {
    std::memset(cwd, 0, sizeof cwd);
    cwdu.clear();
    std::memset(lf, 0, sizeof lf);
    std::memset(IndexName, 0, sizeof IndexName);
    IniFile.clear();
    AppInifile.clear();
    Pick12IniFile.clear();
    HealthIniFile.clear();
    formsiniFile.clear();
    DelIni = SmallFonts = SmallFontsLoaded = EditAgent = false;
    std::memset(Agency, 0, sizeof Agency);
    std::memset(Agent, 0, sizeof Agent);
    std::memset(pxtQuoteLocation, 0, sizeof pxtQuoteLocation);
    std::memset(PXTuserID, 0, sizeof PXTuserID);
    std::memset(PXTagentID, 0, sizeof PXTagentID);
    std::memset(PXTICMID, 0, sizeof PXTICMID);
    Today = MaxDate = UsableDate = LastRateUpdate = CalendarDate{};
    sCurrentDate.clear();
    sMaxDate.clear();
    sPrintDate.clear();
    sFrPrintDate.clear();
    sLastRateUpdate.clear();
    CoInitialized = false;
    Doshwnd = 0;
    IsJoint = IsCI = IsFrench = 0;
    AutoDown = QueryUser = PrinterBusy = PrintPreviewing = LastEngineCallFromF3 = StillIllustrate = false;
}

}  // namespace Util
