/*
 * Turns amounts, dates, names and record fields into display text, and typed text back into
 * numbers. InsertCommas, RemoveCommas and RemoveLZeros edit a face amount in place and move the
 * caret along with it. StrippedTextToDouble does the parsing, and ebZeroOutInvalid relies on it
 * for its zero test. The licence line and the smoker word come from the InfoRec record and cope
 * with its absence.
 */
#include "frame/core/text_routines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ostream>

#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/print_strings.h"
#include "frame/core/process_setup.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/base/money_text.h"
#include "engine/base/text_codes.h"
#include "frame/core/trimmed_text.h"

namespace {

// Two decimals, "." whatever the locale.
std::string FixedTwo(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

constexpr const char* ShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

namespace Util {

std::string VellomarkName() { return std::string("Vellomark Software") + (IsCanadian() ? " Inc." : ", Inc."); }

std::string CircleR() { return "\xAE"; }
std::string CircleC() { return "\xA9"; }

// The characters from ">" to "J" index the table in order, so "A", three past ">", gives Manitoba.
// The range check must match the table's length.
std::string GetProvinceText(char c) {
    static constexpr const char* Provinces[] = {
        "Alberta",       "British Columbia", "Labrador",     "Manitoba",
        "New Brunswick", "Newfoundland",     "North West Territories",
        "Nova Scotia",   "Ontario",          "Prince Edward Island",
        "Quebec",        "Saskatchewan",     "Yukon Territories"};
    if (c < '>' || c > 'J') return "Canada";
    return Provinces[c - '>'];
}

std::string GetFileLine(const std::string& fileName, int n) {
    // The file is opened before n is checked, so a missing file is reported even for n below 1.
    std::ifstream file(NativePath(fileName.c_str()));
    if (!file) {
        VellomarkCallError("File: \"" + fileName + "\" appears to be missing", 0);
        return {};
    }
    if (n < 1) return {};
    std::string line;
    for (int i = 0; i < n; ++i) {
        if (!std::getline(file, line)) return {};
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The state number is also the line number in state.lic, so the order of that file's lines
// matters. A line of blanks counts as no licence; any other is appended untrimmed.
std::string GetStateLicenseNum() {
    const TInfoRec* record = InfoRec();
    if (!record || record->xstate_num == 0 || IsCanadian()) return {};
    const std::string line = GetFileLine("state.lic", record->xstate_num);
    if (TrimmedWhite(line).empty()) return {};
    return LocGetStateCode(record->xstate_num) + " Life License Number " + line;
}

// Birth-date values and proposed file names read it deep inside windows that
// hold no clock of their own yet: the run's clock answers.
LocalTime MorvaNow() {
    Clock* clock = RunServices().clock;
    return clock ? clock->Now() : SystemClock().Now();
}

// The clock is read once, so year, month and day belong to the same moment even around midnight.
CalendarDate MorvaDate() {
    const LocalTime now = MorvaNow();
    return {now.year, now.month, now.day};
}

// The destination needs room for maxLength + 1 characters, since the zero follows the copied text.
// A month outside 1 to 12 gives an empty text.
void SetBasicDateString(const TBasicDate& date, char* destination, int maxLength) {
    if (!destination || maxLength < 0) return;
    std::string text;
    if (date.Month >= 1 && date.Month <= 12) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s %02d, %04d", ShortMonths[date.Month - 1], date.Day, date.Year);
        text = buffer;
        const size_t one = text.find(" 01");
        if (one != std::string::npos) text.replace(one, 3, "  1");
    }
    const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(maxLength));
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

// Commas go first, so "1,234.50" gives 1234.5 and "," gives 0, while a text of blanks only is
// trimmed to nothing and raises the error. With width 8, "150,000,000" is cut to 99999999.99.
double StrippedTextToDouble(const std::string& text, int width) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    if (digits.empty()) digits = "0";
    const std::string number = TrimmedWhite(digits);
    const char* begin = number.data();
    const char* end = begin + number.size();
    if (begin != end && *begin == '+') ++begin;
    const char* start = begin != end && *begin == '-' ? begin + 1 : begin;
    double value = 0;
    // from_chars takes no leading plus, hence the skip above, but it would read "inf" and "nan";
    // asking for a digit or point after the sign turns those away.
    const bool numeric = start != end && (IsDigit(*start) || *start == '.');
    const auto result = numeric ? std::from_chars(begin, end, value, std::chars_format::general)
                                : std::from_chars_result{begin, std::errc::invalid_argument};
    if (result.ec != std::errc() || result.ptr != end)
        throw ConversionError("'" + text + "' is not a valid floating point value");
    const double cap = width == 8 ? 99999999.99 : 9999999999.99;
    if (value > cap) value = cap;
    if (value < 0) value = 0;
    return value;
}

std::string GetMaskEditString(double amount) {
    const std::string text = FixedTwo(amount);
    return amount < 10 ? "0" + text : text;
}

std::string GetFaceAmountStr(int client) {
    const double face = LocGetFaceAmountFigure(static_cast<int16_t>(client));
    return face < 0 ? std::string() : MoneyText::Amount(face, 0);
}

// Returns only the blanks, not the text: width 10 and "1,234*" give five. star is set but never
// cleared, so one flag can gather several calls and the caller must start it at false.
std::string OneSize(int width, const std::string& text, bool& star) {
    if (text.find('*') != std::string::npos) star = true;
    const int blanks = width + 1 - static_cast<int>(text.size());
    return blanks > 0 ? std::string(static_cast<size_t>(blanks), ' ') : std::string();
}

std::string OneSizeTxt(int width, const std::string& text, bool& star) {
    const std::string trimmed = TrimmedWhite(text);
    return OneSize(width, trimmed, star) + trimmed;
}

int DecimalAlignNoDec(const std::string& text, const TextWidth& width, CellSpan cell) {
    const int offset = cell.right - width(text) - 5;
    return offset < cell.left ? 0 : offset;
}

// Decimals are replaced by ".00" for measuring, so amounts with differing decimals still line up.
// With the cell's right edge at 100 and a measured width of 60, the offset is 35.
int DecimalAlign(const std::string& text, const TextWidth& width, CellSpan cell) {
    return DecimalAlignNoDec(text.substr(0, text.find('.')) + ".00", width, cell);
}

// "250000" with caret 3 is padded to "00250000" with caret 5, then becomes "00,250,000" with caret
// 6. The text must come without commas and with at most eight digits to get this shape.
void InsertCommas(std::string& text, int& caret) {
    while (text.size() < 8) {
        text.insert(text.begin(), '0');
        ++caret;
    }
    // Position 6 already counts the comma just put in at 2.
    for (size_t at : {size_t{2}, size_t{6}}) {
        text.insert(at, 1, ',');
        if (caret > static_cast<int>(at)) ++caret;
    }
}

void RemoveCommas(std::string& text, int& caret) {
    // A comma in the last place stays: the user has just typed it.
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] != ',') {
            ++i;
            continue;
        }
        text.erase(i, 1);
        if (caret > static_cast<int>(i)) --caret;
    }
}

// "00,250,000" becomes "250,000" and "00,000,000" becomes "0", since the last character is kept.
void RemoveLZeros(std::string& text, int& caret) {
    while (text.size() > 1 && (text[0] == '0' || text[0] == ',' || text[0] == '.')) {
        text.erase(0, 1);
        if (caret > 0) --caret;
    }
    if (text.size() > 10) text.erase(0, text.size() - 10);
}

bool SearchReplace(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty() || find.size() > text.size()) return false;
    for (size_t at = 0; at + find.size() <= text.size(); ++at) {
        bool same = true;
        for (size_t i = 0; same && i < find.size(); ++i)
            same = Cp1252ToUpper(text[at + i]) == Cp1252ToUpper(find[i]);
        if (same) {
            text.replace(at, find.size(), replacement);
            return true;
        }
    }
    return false;
}

std::string Strfixup(std::string text) {
    for (char& c : text)
        if (std::strchr("/\\:*\"<>|", c) && c != '\0') c = '-';
    return text;
}

std::string PlainFileName(const std::string& name, size_t maxLength) {
    std::string plain;
    for (char c : Strfixup(name)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        if (c == '?') c = '-';
        // Tested against the result so far, so control characters in front cannot shield a dot.
        // "..\report" ends up as "-report".
        if (plain.empty() && (c == '.' || c == ' ')) continue;
        plain += c;
    }
    // The cut comes before trailing blanks and dots are dropped, because it may itself leave one
    // at the end.
    if (plain.size() > maxLength) plain.resize(maxLength);
    while (!plain.empty() && (plain.back() == ' ' || plain.back() == '.')) plain.pop_back();
    return plain;
}

// "0x1F" starts over at X and gives 31; "12G" stops at G and gives 18. Unsigned arithmetic makes
// more than eight digits wrap instead of overflowing.
int HextoInt(const std::string& text) {
    unsigned value = 0;
    for (char c : TrimmedWhite(text)) {
        c = Cp1252ToUpper(c);
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + static_cast<unsigned>(c - 'A' + 10);
        else if (c == 'X')
            value = 0;
        else
            break;
    }
    return static_cast<int>(value);
}

int Writestring(std::ostream& stream, const std::string& text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return stream ? static_cast<int>(text.size()) : 0;
}

int WritestringLn(std::ostream& stream, const std::string& text) {
    return Writestring(stream, text) + Writestring(stream, "\r\n");
}

void CleanUpWemb(std::vector<std::string>& items) {
    std::erase_if(items, [](const std::string& item) { return item.empty() || item[0] == '\x1A'; });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// False also comes back for the other keys that are kept, so a refusal shows only in key being 0.
bool DoNumbersOnKeyPress(char& key) {
    if (IsDigit(key)) return true;
    if (key != '.' && key != ',' && key != '\b' && key != '\r') key = 0;
    return false;
}

// Text with a nonzero amount comes back as typed, neither reformatted nor capped; a negative
// amount counts as zero. The ConversionError for text that is no number passes through to the
// caller.
std::string ebZeroOutInvalid(const std::string& text, int width) {
    if (text.empty() || text == "," || text == ".") return "0";
    return StrippedTextToDouble(text, width) == 0 ? "0" : text;
}

std::string GetSmokerStr(const ProgramContext& context, int client) {
    const TInfoRec* record = InfoRec();
    // Without a record, or for a client outside 0 to 4, the word is that of a non-smoker.
    const bool smoker = record && client >= 0 && client < 5 && record->ClientInfo[client].Smoker;
    return (smoker ? "" : "Non-") + GetPrintString(context, PS_SMOKER);
}

// Each word brings its own trailing blank, so the label ends in one. With pref, French puts the
// smoker word first and English puts it last; without pref it comes first in both.
std::string BuildPPStr(bool french, bool pref, bool plus, bool smoker) {
    const std::string smokerWord = (smoker ? "" : "Non-") + GetPrintString(french, PS_SMOKER) + " ";
    const std::string prefWord = pref ? GetPrintString(french, PS_PREFERRED) + " " : "";
    const std::string plusWord = plus ? "Plus " : "";
    if (!pref) return smokerWord + plusWord;
    return french ? smokerWord + prefWord + plusWord : prefWord + plusWord + smokerWord;
}

std::string BuildPPStr(const ProgramContext& context, bool pref, bool plus, bool smoker) {
    return BuildPPStr(context.IsFrench != 0, pref, plus, smoker);
}

}  // namespace Util
