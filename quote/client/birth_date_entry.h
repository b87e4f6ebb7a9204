#pragma once
// The birth date dialog's behaviour without widgets: the date held as year,
// month and day, the typed MM/DD/YY text read and repaired part by part,
// the century of a two-digit year (a birth date never lies ahead), and the
// dialog's starting date for a client.

#include <string>
#include <vector>

#include "frame/core/simple_birth_date.h"
#include "engine/api/exports.h"

class BirthDateEntry {
public:
    int year = 2000;
    int month = 1;
    int day = 1;
    // The repaired entry text when the last validation had to repair a part.
    std::string ErrorFix;
    // Set by ChooseYear and ChooseCalendarDate when the full year chosen
    // gave a birth date after today, read a century earlier: what the agent
    // is told. A typed two-digit year takes its century silently.
    std::string CenturyNote;

    // Clamps the date, cuts the day to the month and gives the year its
    // century; returns the entry text "MM/DD/YY".
    std::string UpdateAll();
    std::string EntryText() const;

    // Reads the typed text into month, day and year; sets ErrorFix when a
    // part was no number or the text was short.
    void UserValidation(const std::string& text);

    // What the entry shows after a change at caret.
    struct EntryChange {
        bool rewrite = false;  // show text, caret with one character selected
        std::string text;
        int caret = 0;
    };
    EntryChange Changed(const std::string& text, int caret);

    void ChooseMonthTab(int index);
    void ChooseYear(int fullYear);
    void ChooseCalendarDate(int fullYear, int month1to12, int day1to31);

    // The starting date for a client: its stored birth date, or 1 January
    // of the current year - nearest age when the date is not in sync.
    static BirthDateEntry ForClient(const _clientinfo& client);
    // The year list: this year and the 100 before it, newest first.
    static std::vector<std::string> YearList();

    // The client's birth date and ages after OK.
    void ApplyTo(_clientinfo& client) const;

private:
    void NoteCentury(int chosenYear);

    Util::TSimpleBirthDate bd_;
};
