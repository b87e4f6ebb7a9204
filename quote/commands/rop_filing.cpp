/*
 * Carries a quote's ages, years and premiums into the ini section of the analysis, and asks before
 * going there with a premium at zero. File works out the years, compares them and the age with
 * what the analysis window or, without one, the ini holds, saves in one batch and only then
 * updates the window. GoTo reads the same section through GoToQuestion, so a zero written by File
 * can bring up the question later.
 */
#include "quote/commands/rop_filing.h"

#include <charconv>
#include <cstring>

#include "frame/core/process_setup.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "quote/commands/quote_window_keys.h"

namespace {

// A whole number at the start of the trimmed text, as the grid and the combo
// show it; false when there is none.
bool LeadingInteger(const std::string& text, int& value) {
    // Only leading spaces are skipped and trailing text is ignored: " 20 years" gives 20, "years"
    // answers false.
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const char* begin = text.data() + start;
    return std::from_chars(begin, text.data() + text.size(), value).ec == std::errc();
}

}  // namespace

int RopFiling::Years(const RopQuote& quote, int age) {
    if (quote.engineTerm != UnknownTerm) return quote.engineTerm;
    const char letter = quote.categoryLetter;
    if (letter == '1') return 1;
    // strchr matches the ending null too, so a letter of 0 is kept out of these tests and reaches
    // the last return.
    if (letter && std::strchr("2A", letter)) return 5;
    if (letter && std::strchr("3BI", letter)) return 10;
    if (letter && std::strchr("4CJ", letter)) return 15;
    if (letter && std::strchr("5DK", letter)) return 20;
    if (letter && std::strchr("6E", letter)) return 25;
    if (letter && std::strchr("7FM", letter)) return 30;
    // Here the years are counted between ages: a second row at age 65 and an age of 45 give 20.
    // Without a second row the final renewal age takes its place.
    if (letter && std::strchr("8NTUVWXY", letter)) {
        return (quote.secondRowAge ? *quote.secondRowAge : quote.finalRenewalAge) - age;
    }
    return 2;
}

bool RopFiling::File(const RopQuote& quote, IniFile& ini, RopAnalysisView* analysis, Prompter& prompter) {
    const int a = quote.actualAge;
    const int age = quote.ageNearest ? quote.nearestAge : a;
    if (!quote.premium) {
        // A product not quoted (a rejection): filing it would store a premium of 0.
        prompter.Error(Util::ApplicationTitle, NotIllustrated);
        return false;
    }
    const double premium = *quote.premium;
    const int years = Years(quote, age);

    int storedLevel = 20;
    int storedAge = 30;
    if (analysis) {
        // Unreadable text counts as level 0, not as the 20 set above.
        if (!LeadingInteger(analysis->LevelPeriodText(), storedLevel)) storedLevel = 0;
        storedAge = analysis->Age();
    } else {
        storedLevel = ini.ReadInteger(Section, "Level Period", 20);
        storedAge = ini.ReadInteger(Section, "Age", 30);
    }

    const bool changed = a != storedAge || years != storedLevel;
    {
        // One save for the whole filing: the analysis is told only of what
        // the file holds.
        IniFile::Batch batch(ini);
        if (changed) {
            ini.WriteInteger(Section, "Age", age);
            ini.WriteInteger(Section, "AgeA", a);
            ini.WriteInteger(Section, "Level Period", years);
        }
        ini.WriteInteger(Section, "Years", years);
        // For 20 years at a premium of 500 the total is 10000. The other plan's premium is zeroed
        // only when changed is set; otherwise it stays, so both plans can stand side by side in
        // the section.
        if (quote.ropProduct) {
            ini.WriteFloat(Section, "Rider Premium", premium);
            ini.WriteFloat(Section, "Total Premium", years * premium);
            if (changed) ini.WriteFloat(Section, "Basic Premium", 0);
        } else {
            ini.WriteFloat(Section, "Basic Premium", premium);
            if (changed) {
                ini.WriteFloat(Section, "Rider Premium", 0);
                ini.WriteFloat(Section, "Total Premium", 0);
            }
        }
        // The file named and the reason go to the agent through the ini file's report.
        if (!batch.Commit()) return false;
    }
    if (analysis) {
        if (changed) analysis->ShowYearsAndAge(years, age);
        analysis->ShowYears(years);
        analysis->RecalculateWhenShown();
    }
    return true;
}

std::string RopFiling::GoToQuestion(const IniFile& ini) {
    const bool noBasic = ini.ReadFloat(Section, "Basic Premium", 0) == 0;
    const bool noRider = ini.ReadFloat(Section, "Rider Premium", 0) == 0;
    if (!noBasic && !noRider) return {};
    // With both premiums at 0 the text names the non-Return of Premium plan, as only noBasic picks
    // the wording.
    return std::string("It appears that you have not filed a ") + (noBasic ? "non-" : "") +
           "Return of Premium plan to the analysis.\rAre you sure you want to go to the Return of Premium Analysis?";
}

bool RopFiling::ConfirmGoTo(const IniFile& ini, Prompter& prompter) {
    const std::string question = GoToQuestion(ini);
    return question.empty() || prompter.AskYesNo(Util::ApplicationTitle, question);
}

bool RopFiling::GoTo(const IniFile& ini, Prompter& prompter, const std::function<void()>& setQuickExits,
                     const std::function<void(int)>& mainWindowKey) {
    if (!ConfirmGoTo(ini, prompter)) return false;
    // Set before the key goes out, so the quote windows already have their order to hide when the
    // main window handles it.
    if (setQuickExits) setQuickExits();
    if (mainWindowKey) mainWindowKey(RopAnalysisKey);
    return true;
}
