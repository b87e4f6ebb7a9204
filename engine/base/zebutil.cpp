#include "engine/base/zebutil.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/money_text.h"

namespace {

struct StateEntry {
    const char* code;
    const char* name;
};

// New York appears twice: business (33) and non-business (52); the settings record
// keeps a flag for entry 52.
constexpr StateEntry kStates[] = {
    {"??", "Quote all states"},   {"AL", "Alabama"},          {"AK", "Alaska"},
    {"AZ", "Arizona"},            {"AR", "Arkansas"},         {"CA", "California"},
    {"CO", "Colorado"},           {"CT", "Connecticut"},      {"DE", "Delaware"},
    {"DC", "Dist. Columbia"},     {"FL", "Florida"},          {"GA", "Georgia"},
    {"HI", "Hawaii"},             {"ID", "Idaho"},            {"IL", "Illinois"},
    {"IN", "Indiana"},            {"IA", "Iowa"},             {"KS", "Kansas"},
    {"KY", "Kentucky"},           {"LA", "Louisiana"},        {"ME", "Maine"},
    {"MD", "Maryland"},           {"MA", "Massachusetts"},    {"MI", "Michigan"},
    {"MN", "Minnesota"},          {"MS", "Mississippi"},      {"MO", "Missouri"},
    {"MT", "Montana"},            {"NE", "Nebraska"},         {"NV", "Nevada"},
    {"NH", "New Hampshire"},      {"NJ", "New Jersey"},       {"NM", "New Mexico"},
    {"NY(B)", "New York"},        {"NC", "North Carolina"},   {"ND", "North Dakota"},
    {"OH", "Ohio"},               {"OK", "Oklahoma"},         {"OR", "Oregon"},
    {"PA", "Pennsylvania"},       {"RI", "Rhode Island"},     {"SC", "South Carolina"},
    {"SD", "South Dakota"},       {"TN", "Tennessee"},        {"TX", "Texas"},
    {"UT", "Utah"},               {"VT", "Vermont"},          {"VA", "Virginia"},
    {"WA", "Washington"},         {"WV", "West Virginia"},    {"WI", "Wisconsin"},
    {"WY", "Wyoming"},            {"NY(NB)", "NY Non-Bus"},   {"GU", "Guam"},
    {"PR", "Puerto Rico"},        {"VI", "Virgin Islands"},   {"AS", "American Samoa"},
};
static_assert(std::size(kStates) == 57);

struct ProvinceEntry {
    const char* code;
    const char* name;
    const char* french;
};

// French names are Windows-1252 bytes, like all engine text.
constexpr ProvinceEntry kProvinces[] = {
    {"??", "Quote all Provinces", "citez toutes les provinces"},
    {"AB", "Alberta", "Alberta"},
    {"BC", "British Columbia", "Colombie britannique"},
    {"MB", "Manitoba", "Manitoba"},
    {"NB", "New Brunswick", "Nouveau-Brunswick"},
    {"NL", "Newfoundland and Labrador", "Terre-Neuve-et-Labrador"},
    {"NS", "Nova Scotia", "Nouvelle-\xC9" "cosse"},
    {"NT", "Northwest Territories", "Territoires du Nord-Ouest"},
    {"NU", "Nunavut", "Nunavut"},
    {"ON", "Ontario", "Ontario"},
    {"PE", "Prince Edward Island", "\xCEle-du-Prince-\xC9" "douard"},
    {"QC", "Quebec", "Qu\xE9" "bec"},
    {"SK", "Saskatchewan", "Saskatchewan"},
    {"YT", "Yukon", "Yukon"},
};
static_assert(std::size(kProvinces) == 14);

constexpr int kStateEntries = static_cast<int>(std::size(kStates));
constexpr int kProvinceEntries = static_cast<int>(std::size(kProvinces));

// Same result as stepping by the table size until the index is in range.
int WrapIndex(int index, int entries) {
    int wrapped = index % entries;
    return wrapped < 0 ? wrapped + entries : wrapped;
}

// Cut to the buffer as a formatted copy would, without the formatting: the
// start copies every province's code.
void CopyOut(char* buffer, const char* text) {
    int n = 0;
    for (; text[n] && n < StateTextSize - 1; ++n) buffer[n] = text[n];
    buffer[n] = '\0';
}

int TwoDigits(unsigned char byte) { return (byte >> 4) * 10 + (byte & 0x0F); }

// A double has at most 309 whole digits; with decimals capped the conversion fits
// a fixed working buffer. More than 30 would show only binary noise anyway.
constexpr int kMaxDecimals = 30;
constexpr int kMaxWholeDigits = 309;

int ClampDecimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

// Keeps the last width characters of a longer text, pads a shorter one with
// leading blanks; a width below 1 leaves the text alone.
void JustifyRight(std::string& text, int width) {
    if (width < 1) return;
    size_t w = static_cast<size_t>(width);
    if (text.size() > w)
        text.erase(0, text.size() - w);
    else
        text.insert(0, w - text.size(), ' ');
}

// Writes a finished text; an unjustified text too long for the documented buffer
// keeps its last characters, as a justified one would.
char* Store(std::string text, int width, char* buffer) {
    if (width < 1 && text.size() > static_cast<size_t>(FormatBufferSize - 1))
        JustifyRight(text, FormatBufferSize - 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

std::string FixedText(int decimals, double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    decimals = ClampDecimals(decimals);
    // -0.0 shows no sign; a negative value that rounds to zeros keeps it.
    bool negative = value < 0;
    char fixed[kMaxWholeDigits + 1 + kMaxDecimals + 1];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, std::fabs(value));
    std::string plain = fixed;

    // Digits without point and without leading whole-part zeros, and the point's
    // position among them, as a fixed-point conversion reports them.
    size_t dot = plain.find('.');
    std::string whole = plain.substr(0, dot);
    std::string digits = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    int point = static_cast<int>(digits.size());
    if (dot != std::string::npos) digits += plain.substr(dot + 1);

    std::string text = digits;
    if (decimals > 0) {
        if (point <= 0) {
            text.insert(0, static_cast<size_t>(1 - point), '0');
            point = 1;
        }
        text.insert(static_cast<size_t>(point), 1, '.');
        text.resize(std::min(text.size(), static_cast<size_t>(point + 1 + decimals)));
    }
    if (text.empty())
        text = "0";
    else if (negative)
        text.insert(0, 1, '-');
    return text;
}

}  // namespace

bool SetCWD(char* path) {
    if (!path) return false;
    const char* folder = path;
    if (path[0] != '\0' && path[1] == ':') {
        if (path[0] >= 'a' && path[0] <= 'z') path[0] = static_cast<char>(path[0] - 32);
        // There are no drives here: a bare drive leaves the folder where it is.
        if (path[2] == '\0') return true;
        folder = path + 2;
    }
    if (*folder == '\0') return false;
    return ::chdir(NativePath(folder).c_str()) == 0;
}

double RoundValue(double value, char mode) {
    if (mode == 'N') return std::floor(value + 0.500000001);
    if (mode == 'U') return std::ceil(value);
    return std::floor(value);
}

// Multiplies by 0.01, not divides by 100: the two differ in the last bit for some
// values, and quoted premiums must not move.
double RoundToCents(double value) { return RoundValue(value * 100, 'N') * 0.01; }

bool InRange(double value, double low, double high) { return low <= value && value <= high; }

int GetStateText(bool canadian, int index, char* buffer, bool french) {
    if (canadian) {
        index = WrapIndex(index, kProvinceEntries);
        CopyOut(buffer, french ? kProvinces[index].french : kProvinces[index].name);
    } else {
        index = WrapIndex(index, kStateEntries);
        CopyOut(buffer, kStates[index].name);
    }
    return index;
}

int GetStateCode(bool canadian, int index, char* buffer) {
    if (canadian) {
        index = WrapIndex(index, kProvinceEntries);
        CopyOut(buffer, kProvinces[index].code);
    } else {
        index = WrapIndex(index, kStateEntries);
        CopyOut(buffer, kStates[index].code);
    }
    return index;
}

int GetStateCount(bool canadian) { return canadian ? kProvinceEntries - 1 : kStateEntries - 1; }

int GetStateNum(bool canadian, const char* code) {
    if (!code) return -1;
    int entries = canadian ? kProvinceEntries : kStateEntries;
    for (int i = 0; i < entries; ++i) {
        const char* entry = canadian ? kProvinces[i].code : kStates[i].code;
        if (std::strcmp(entry, code) == 0) return i;
    }
    return -1;
}

double ReadPackedDecimal(const unsigned char* bytes, int type, int kind) {
    double a = TwoDigits(bytes[0]) * 100 + TwoDigits(bytes[1]);
    double b = kind > 2 ? TwoDigits(bytes[2]) : 0;
    double c = kind == 4 ? TwoDigits(bytes[3]) : 0;
    double whole = a * 10000 + b * 100 + c;
    if (type == 4) return whole;
    if (type == 5) return whole / 100;
    if (type == 7) return a / 100 + (kind == 3 ? b / 10000 : 0);
    if (type < 7) return whole / 10000;
    return a / 10000;
}

double ReadPackedDigits(const unsigned char* bytes, int count, int decimals) {
    // Every rate a quote reads comes through here. Powers of ten up to 1e22 are
    // exact doubles, which pow gives exactly too.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = 0;
    for (int i = 0; i < count; ++i) value = value * 100 + TwoDigits(bytes[i]);
    if (decimals >= 0 && decimals < static_cast<int>(std::size(kPowersOfTen))) return value / kPowersOfTen[decimals];
    return value / std::pow(10.0, decimals);
}

char* FormatFixed(int decimals, int width, char* buffer, double value) {
    std::string text = FixedText(decimals, value);
    JustifyRight(text, width);
    return Store(std::move(text), width, buffer);
}

char* FormatWithCommas(int decimals, int width, char* buffer, double value) {
    std::string text = MoneyText::SignedAmount(value, ClampDecimals(decimals));
    // Only a one-decimal text ends in ".d"; it is shown with two decimals.
    if (text.size() >= 2 && text[text.size() - 2] == '.') text += '0';
    JustifyRight(text, width);
    return Store(std::move(text), width, buffer);
}

char* RightJustify(int width, char* buffer) {
    if (width < 1) return buffer;
    std::string text = buffer;
    JustifyRight(text, width);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

char* RightJustifyInt(int width, char* buffer, int value) {
    std::string text = std::to_string(value);
    if (width >= 1) {
        size_t w = static_cast<size_t>(width);
        if (text.size() > w)
            text.resize(w);
        else
            text.insert(0, w - text.size(), ' ');
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

char* IntToText(char* buffer, int value) {
    std::snprintf(buffer, 12, "%d", value);
    return buffer;
}

char* InsertText(int position, char* buffer, const char* text) {
    if (!text || !*text) return buffer;
    std::string result = buffer;
    size_t at = static_cast<size_t>(std::clamp(position, 0, static_cast<int>(result.size())));
    result.insert(at, text);
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return buffer;
}

char* CopyLeft(int count, const char* source, char* buffer) {
    size_t n = source ? strnlen(source, static_cast<size_t>(std::max(count, 0))) : 0;
    if (n) std::memmove(buffer, source, n);
    buffer[n] = '\0';
    return buffer;
}

char* StripLeadingBlanks(char* buffer) {
    size_t blanks = std::strspn(buffer, " ");
    if (blanks) std::memmove(buffer, buffer + blanks, std::strlen(buffer + blanks) + 1);
    return buffer;
}

char* StripTrailingBlanks(char* buffer) {
    size_t n = std::strlen(buffer);
    while (n > 0 && buffer[n - 1] == ' ') --n;
    buffer[n] = '\0';
    return buffer;
}
