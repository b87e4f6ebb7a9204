#pragma once
// What the program knows of its run: where it runs and which ini files it
// keeps, the agency and agent, the quote dates, the quoting mode and the few
// switches the windows share. The program fills one at start (ProcessSetUp)
// and hands it to the windows and services that read it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/core/quoting_modes.h"

// A calendar date without time of day.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// Members keep the names the engine's callers have always used for them.
struct ProgramContext {
    // The command line after the program's name, as main received it.
    std::vector<std::string> arguments;
    // The program folder in the engine's Windows form, with a trailing "\\".
    char cwd[256]{};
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

    // The licensee, as the engine stores them; the agent line is printed
    // when EditAgent is set.
    char Agency[53]{};
    char Agent[43]{};
    bool EditAgent{};
    // Where an illustration hand-over from the agency system is picked up,
    // and its user, agent and case identifiers.
    char pxtQuoteLocation[257]{};
    char PXTuserID[5]{};
    char PXTagentID[4]{};
    char PXTICMID[11]{};

    // The clock's date at start; the last date the rate data may quote
    // (from the engine's record); the date quotes are made and printed as
    // (today, held to MaxDate); the month of the newest rates.
    CalendarDate Today{};
    CalendarDate MaxDate{};
    CalendarDate UsableDate{};
    CalendarDate LastRateUpdate{};

    // The quoting modes and the one the program is in. IsJoint and IsCI are
    // that mode's family as the engine's callers read it (0 or -1), set with
    // each switch of the table.
    QuotingModes Modes;
    int16_t IsJoint{};
    int16_t IsCI{};
    // The printout language: 0 or -1.
    int16_t IsFrench{};

    // The small-fonts layout switch, and whether it has been read yet.
    bool SmallFonts{};
    bool SmallFontsLoaded{};
    // Whether the data update may download by itself.
    bool AutoDown{};
    // Whether questions raised while quoting are put to the user (off while
    // a printout quotes again).
    bool QueryUser{};
    // Set while a printout is being sent to the printer.
    bool PrinterBusy{};
    // Whether the engine's last lookup was the comparison's (F3), so a
    // single-product printout must quote again.
    bool LastEngineCallFromF3{};
    // The answer, while a quote runs, to whether a declined product is
    // illustrated anyway.
    bool StillIllustrate{};
};

// The date printouts show: the usable date, in French when the printouts are.
std::string PrintDateText(const ProgramContext& context);

// The table's switch (QuotingModes::Switch), with IsJoint and IsCI set to the
// mode the program is in afterwards, whether the switch was made or refused.
bool SwitchQuotingMode(ProgramContext& context, QuotingMode to,
                       const std::function<bool(const QuotingModeState&)>& start);
