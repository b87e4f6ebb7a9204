#pragma once
// The manual mid-month question, asked at start when automatic downloading
// is off and the interval since the last check has passed: what the dialog
// shows, the stored date of the last check, and what a Yes does.

#include <string>

#include "updates/core/update_launch.h"

struct ProgramContext;

// What TMidMonthQuery shows.
struct MidMonthQueryText {
    std::string lastCheck;  // "(unknown)" when never checked
    bool showProcessed = false;  // a mid-month update was processed
    std::string processed;
};

// "March 05, 2027": full month name, two-digit day, four-digit year.
std::string MidMonthDateText(const CalendarDay& day);
// lastCheck as stored (its year the default one when never checked);
// processedDate the engine's date of the last processed mid-month update
// (days since 30 December 1899, 0 for none).
MidMonthQueryText MidMonthQueryTexts(const CalendarDay& lastCheck, const CalendarDay& today, double processedDate);

// The program ini's LASTMIDMONTHDAY, LASTMIDMONTHMONTH and LASTMIDMONTHYEAR,
// each defaulting to DefaultLastMidMonthCheck(today).
CalendarDay LoadLastMidMonthCheck(const ProgramContext& context, const CalendarDay& today);
void StoreLastMidMonthCheck(const ProgramContext& context, const CalendarDay& day);

// The dialog's side: true for Yes.
class MidMonthQuestion {
public:
    virtual ~MidMonthQuestion() = default;
    virtual bool Ask(const MidMonthQueryText& text) = 0;
};
