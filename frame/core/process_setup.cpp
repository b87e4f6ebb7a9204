/*
 * Starts and ends a run around the engine, and supplies the dates and message boxes used in
 * between. ProcessSetUp notes the context and services, installs DisplayCharMessage as the
 * engine's callback, starts the engine and then works out the dates. The message functions reach
 * the prompter through the noted services, so these must be noted before the engine can report
 * anything. ProcessTearDown goes the other way and lets go of them only after the engine has been
 * shut down.
 */
#include "frame/core/process_setup.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_exception.h"
#include "frame/core/frame_files.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/support_contact.h"
#include "engine/api/exports.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"

namespace Util {

namespace {

// Both month tables are indexed by month - 1. In the French one "d\xE9" and "cembre" are separate
// literals because c and e are hex digits and would be read as part of the escape.
constexpr const char* EnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
// The system's own French names, Windows-1252.
constexpr const char* FrenchMonths[12] = {"janvier", "f\xE9vrier", "mars",    "avril",   "mai",      "juin",
                                          "julliet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\xE9" "cembre"};


// The month must already be 1 to 12, as it indexes the table unchecked. February has 29 days in
// 2000 and 28 in 1900.
int DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The month range is tested before DaysInMonth is called, which keeps its table index in bounds.
bool ValidDate(const CalendarDate& date) {
    return date.year > 0 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// "yyyymmdd" as the settings record keeps dates; an invalid date when the
// text is not one.
CalendarDate ParseStoredDate(const char* text) {
    // The test stops at the first character that is not a digit, so a short text fails at its
    // terminating null and is not read past it.
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9') return {};
    auto number = [text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    // "20240315" becomes 2024, 3, 15. Only digits are checked here, so "20241399" passes and it
    // takes ValidDate to refuse it.
    return {number(0, 4), number(4, 2), number(6, 2)};
}

CalendarDate MonthBefore(const CalendarDate& date) {
    CalendarDate earlier = date;
    if (--earlier.month == 0) {
        earlier.month = 12;
        --earlier.year;
    }
    // The day is cut back after month and year are settled, since the length of February depends
    // on the year: 31 March 2024 gives 29 February 2024.
    earlier.day = std::min(earlier.day, DaysInMonth(earlier.year, earlier.month));
    return earlier;
}

void Show(const FrameServices& services, const std::string& text) {
    if (Prompter* prompter = services.prompter) prompter->Message(ApplicationTitle, text);
}

void ShowError(const FrameServices& services, const std::string& text) {
    if (Prompter* prompter = services.prompter) prompter->Error(ApplicationTitle, text);
}

std::string CallErrorText(const std::string& text, const std::string& phone) {
    return text + " Please call Vellomark at " + phone;
}

// The program's path in the engine's Windows form.
std::string WindowsForm(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace

std::string FormatLongDate(const CalendarDate& date) {
    if (!ValidDate(date)) return {};
    return std::string(EnglishMonths[date.month - 1]) + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

// The day is not printed but must still be valid, or the result is empty.
std::string FormatMonthYear(const CalendarDate& date) {
    if (!ValidDate(date)) return {};
    return std::string(EnglishMonths[date.month - 1]) + " " + std::to_string(date.year);
}

std::string FormatFrenchDate(const CalendarDate& date) {
    if (!ValidDate(date)) return {};
    return "le " + std::to_string(date.day) + " " + FrenchMonths[date.month - 1] + ", " + std::to_string(date.year);
}

void DisplayCharMessage(const char* text) {
    std::string message = text ? text : "";
    const std::string help = "Please call Vellomark at " + RunPhoneNum();
    if (message.rfind("info only", 0) == 0) {
        // The mark is nine characters long and only these go: "info only Done" shows as " Done",
        // without the help line.
        message.erase(0, 9);
    } else if (const size_t at = message.find("%s"); at == std::string::npos) {
        message += "\n\r" + help;
    } else {
        // Engine messages carry outside text (file names, data): the help line
        // goes in as text, never through a printf format.
        message.replace(at, 2, help);
    }
    Show(RunServices(), message);
}

void VellomarkCallError(const std::string& text, int /*helpContext*/) {
    ShowError(RunServices(), CallErrorText(text, RunPhoneNum()));
}

void ShowHelp(const ProgramContext& context, const std::string& text) {
    Show(RunServices(), text + "Help is a toll-free call away. Please call " + PhoneNum(context) + " for assistance.");
}

void NoResourcesException() { Show(RunServices(), "Out of resources error (close some programs)"); }

bool Locked() { return FrameFiles::Exists("pell.lck"); }

// During closing the answer is true without reading the settings record.
bool IsMaster() {
    if (GetClosingFlag() != 0) return true;
    const TInfoRec* record = InfoRec();
    return record->Network == 0 || record->Master;
}

std::string PrePendPath() { return IsMaster() ? ".\\" : "..\\..\\"; }

// UsableDate becomes the earlier of today and the record's rate date. With a rate date of 15 March
// 2024, a run on 20 March quotes for 15 March and one on 10 March for 10 March; LastRateUpdate is
// 15 February in both.
void CalcDates(ProgramContext& context, const Clock* clock) {
    const LocalTime now = clock ? clock->Now() : SystemClock().Now();
    context.Today = {now.year, now.month, now.day};
    context.UsableDate = context.Today;

    char date[11] = {}, topDate[11] = {};
    LocGetPutDateString(false, date, topDate);
    context.MaxDate = ParseStoredDate(topDate);
    // A record without a rate date cannot hold quotes back: quote today.
    if (!ValidDate(context.MaxDate)) context.MaxDate = context.Today;
    // MonthBefore needs a real month, which the fallback to today has just ensured.
    context.LastRateUpdate = MonthBefore(context.MaxDate);
    if (context.UsableDate > context.MaxDate) context.UsableDate = context.MaxDate;

    char stored[11];
    // The remainder holds the year to four digits, so the text is eight characters: 5 March 2024
    // is stored as "20240305".
    std::snprintf(stored, sizeof stored, "%04d%02d%02d", context.UsableDate.year % 10000, context.UsableDate.month,
                  context.UsableDate.day);
    LocGetPutDateString(true, stored, topDate);
}

int ProcessSetUp(ProgramContext& context, const FrameServices& services, const std::string& programPath) {
    SetClosingFlag(0);
    NoteRunContext(&context);
    NoteRunServices(&services);
    context.QueryUser = true;
    std::snprintf(context.IndexName, sizeof context.IndexName, "%s", "PELL.PRM");
    context.pxtQuoteLocation[0] = '\0';

    const std::string path = WindowsForm(programPath);
    // The last backslash stays on the folder because file names are appended directly; a path
    // without one gives an empty folder.
    const size_t slash = path.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);

    // The lock of an earlier run lies in the program folder (there are no
    // drives to name it by here).
    SetErrorCallBack(DisplayCharMessage);
    FrameFiles::Delete(folder + "pell.lck");

    std::snprintf(context.cwd, sizeof context.cwd, "%s", folder.c_str());
    LocSetCWD(context, context.cwd);

    if (!FrameFiles::Exists(context.IniFile)) FrameFiles::CreateEmpty("email.tmp");
    FrameFiles::CopyIfMissing(context.IniFile, context.Pick12IniFile);

    // A run that does not start ends at once: nothing may reach its context
    // or services after main has let them go.
    auto fail = [] {
        NoteRunContext(nullptr);
        NoteRunServices(nullptr);
        return 1;
    };
    try {
        // The engine can fail by returning false or by throwing; either way the user sees an error
        // and the caller gets 1.
        if (!LocWinInit(context, '0')) {
            ShowError(services, CallErrorText("Could Not Initialize system (Bad Pell.prm).", PhoneNum(context)));
            return fail();
        }
    } catch (const std::exception& e) {
        ShowError(services, e.what());
        return fail();
    }

    char agent[41] = {};
    LocGetPutAgencyData(false, 0, context.Agency, agent);
    std::snprintf(context.Agent, sizeof context.Agent, "%s", agent);
    context.EditAgent = true;

    // CalcDates reads and writes the record through the engine, so it has to wait until the engine
    // has started.
    CalcDates(context, services.clock);
    // This fixes the decimal point as "." for the C library's number functions, whatever the
    // system's language.
    std::setlocale(LC_NUMERIC, "C");
    context.AutoDown = true;
    return 0;
}

void ProcessTearDown(ProgramContext& context) {
    // The engine goes first, while a message it sends through the callback can still find the
    // services.
    CallEngineDestructor(-1);
    NoteRunContext(nullptr);
    NoteRunServices(nullptr);
    context.IniFile.clear();
    context.AppInifile.clear();
    context.Pick12IniFile.clear();
    context.HealthIniFile.clear();
    context.formsiniFile.clear();
}

}  // namespace Util
