#pragma once
// The client hand-over files "client.prm" and "client.ini" that outside
// programs drop into the working folder: their clients, agent, state, menu
// choice, printer switches, filing server and interest-adjusted cost data go
// into the settings record, and each file is deleted once read.

#include <optional>
#include <string>

#include "frame/core/program_context.h"

class QuoteWindows;

namespace Util {

// Imports and deletes the hand-over files of the context's folder (the
// agent and the agency system's identifiers go into the context) and has the
// quote windows, when given, show the imported clients; nothing while the
// engine is closing or the program ini is switched off. True when a file came in.
bool LoadClientIni(ProgramContext& context, QuoteWindows* quote);

// A "Birthdate" of the hand-over ("dd/mm/yy", the year at characters 9-10 of a
// longer text): a year 99 or more before today is a century later, a date
// after today a century earlier. Nothing for a text that holds no date.
std::optional<CalendarDate> HandOverBirthDate(const std::string& text, const CalendarDate& today);

}  // namespace Util
