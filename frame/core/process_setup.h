#pragma once
// Preparing the process before the main window: the engine's settings file
// name, a stale lock, the error display, the working folder and its ini files,
// the engine itself and the dates that printouts show. Also the standard
// messages (errors with the support line of support_contact.h, help, out of
// resources) and the tests of who is working (IsMaster, PrePendPath).

#include <string>

#include "frame/core/program_context.h"

namespace Util {

// Runs the set-up for the program file programPath (native or Windows form).
// Returns 0 when the program may go on, else the exit code (1): the engine
// could not be created and the user has been told.
int ProcessSetUp(const std::string& programPath);
// Destroys the engine.
void ProcessTearDown();

// Today, the date of the newest rate data and the dates printouts show.
void CalcDates();

// The engine's error callback: shows the text with the support line.
void DisplayCharMessage(const char* text);
void VellomarkCallError(const std::string& text, int helpContext);
void ShowHelp(const std::string& text);
void NoResourcesException();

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
