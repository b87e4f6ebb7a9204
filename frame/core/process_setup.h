#pragma once
// Preparing the process before the main window: the engine's settings file
// name, a stale lock, the error display, the working folder and its ini files,
// the engine itself and the dates that printouts show. Also the standard
// messages (errors with the support line of support_contact.h, help, out of
// resources) and the tests of who is working (IsMaster, PrePendPath).

#include <string>

#include "frame/core/program_context.h"

class Clock;
struct FrameServices;

namespace Util {

// Runs the set-up for the program file programPath (native or Windows form),
// filling the context, which stays the run's (NoteRunContext) until the tear
// down. Returns 0 when the program may go on, else the exit code (1): the
// engine could not be created and the user has been told through the
// services' prompter.
int ProcessSetUp(ProgramContext& context, const FrameServices& services, const std::string& programPath);
// Destroys the engine and forgets the context's ini files.
void ProcessTearDown(ProgramContext& context);
// Today by the clock (the system's when null), the date of the newest rate
// data and the dates printouts show.
void CalcDates(ProgramContext& context, const Clock* clock);

// The standard messages go to the prompter of the run's services (noted by
// ProcessSetUp) and give the run's support number: the engine's error callback and the text routines that
// raise them hold neither a context nor a prompter.
// The engine's error callback: shows the text with the support line.
void DisplayCharMessage(const char* text);
void VellomarkCallError(const std::string& text, int helpContext);
void NoResourcesException();
// The toll-free help line with the context's number.
void ShowHelp(const ProgramContext& context, const std::string& text);
// Whether "pell.lck" exists in the current folder.
bool Locked();
// True while closing, on a single-user installation, or for the MASTER.
bool IsMaster();
// ".\\" for the master, "..\\..\\" for a logged-in network user.
std::string PrePendPath();

// "Vellomark Quotation System": the application's title and message caption.
inline constexpr const char* ApplicationTitle = "Vellomark Quotation System";

// Date texts of the printouts.
std::string FormatLongDate(const CalendarDate& date);   // "December 1, 2026"
std::string FormatMonthYear(const CalendarDate& date);  // "December 2026"
std::string FormatFrenchDate(const CalendarDate& date); // "le 1 d\xE9cembre, 2026" (Windows-1252)

}  // namespace Util
