/*
 * Prepares the texts of the About box and decides whether a click on the version falls on its
 * hidden spot. The dates come from two places: the context gives today and the last rate update,
 * the engine gives the data update and its own build date. Engine texts arrive in zeroed character
 * buffers and are cut at the first null, so an empty answer becomes an empty string.
 */
#include "app/core/about_box.h"

#include <array>
#include <cstring>

#include "frame/core/process_setup.h"
#include "frame/core/support_contact.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "frame/core/trimmed_text.h"

namespace About {

namespace {

void ReplaceAll(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
}

}  // namespace

std::string VersionCaption(const std::string& compileDate) {
    static constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string s = compileDate;
    const std::string month = s.substr(0, 3);
    s.erase(0, std::min<size_t>(4, s.size()));
    for (size_t i = 0; i < Months.size(); ++i) {
        if (month != Months[i]) continue;
        s.insert(0, std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + ".");
    }
    // 2000 to 2009 keep one digit of the year, 2010 to 2019 keep two: "2009" gives "9", "2015"
    // gives "15".
    if (const size_t at = s.find("200"); at != std::string::npos) s.erase(at, 3);
    if (const size_t at = s.find("201"); at != std::string::npos) s.erase(at, 2);
    ReplaceAll(s, ' ', '.');
    // A one-digit day is padded with a blank, so "Jan  5" has become "01..5" here and is reduced
    // to "01.5".
    for (size_t at; (at = s.find("..")) != std::string::npos;) s.erase(at, 1);
    ReplaceAll(s, '$', '.');
    ReplaceAll(s, '/', '.');
    ReplaceAll(s, ':', '.');
    // Overwrites the last digit of the seconds with a blank, which Trimmed then removes: "03" ends
    // as "0".
    if (!s.empty()) s.back() = ' ';
    return "8.00." + Trimmed(s);
}

AboutTexts ActivationTexts(const ProgramContext& context) {
    AboutTexts texts;
    texts.today = Util::FormatLongDate(context.Today);
    texts.releaseDate = Util::FormatMonthYear(context.LastRateUpdate);
    char updated[81] = {};
    GetLastUpdatedDate(updated, sizeof updated);
    texts.midMonthDate = std::string(updated, strnlen(updated, sizeof updated));
    texts.midMonthShown = !texts.midMonthDate.empty();
    return texts;
}

std::vector<std::string> ContactLines(const ProgramContext& context) {
    return {
        "Vellomark Quotation System for life insurance agents.",
        "Copyright Vellomark. All rights reserved.",
        "Premiums shown are for comparison; the issuing company's",
        "own illustration and contract are what bind.",
        "Support: " + Util::SupportEmail(context),
        "Telephone: " + Util::PhoneNum(context),
    };
}

bool ClickShowsCompileDate(int x, int shortWidth, int longWidth) { return x >= shortWidth && x <= longWidth; }

std::string CompileDate() {
    char buffer[64] = {};
    GetCompileDate(buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

}  // namespace About
