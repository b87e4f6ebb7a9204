#include "engine/base/file_ini.h"

#include <langinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/base/whole_file.h"

namespace {

constexpr size_t kLineMax = 4096;  // characters kept of a line

// Whole numbers below this are exact in a double, as are the powers of ten
// up to kExactPowers: one division of the two is then rounded once, as the
// library's conversion rounds.
constexpr uint64_t kExactWhole = uint64_t{1} << 53;
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A value written as plain digits with at most one point ("2.0", "13",
// "0.075"), converted without the library's general conversion, which cost
// more than the rest of the file. False for anything else (signs, blanks,
// exponents, text after the number, a point that is not the locale's), which
// the library converts.
bool PlainDecimal(const char* text, double& value) {
    uint64_t whole = 0;
    int decimals = 0;
    bool point = false;
    bool digits = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9') return false;
        digits = true;
        whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        if (whole >= kExactWhole) return false;
        if (point && ++decimals >= static_cast<int>(std::size(kExactPowers))) return false;
    }
    if (!digits) return false;
    if (point && std::strcmp(nl_langinfo(RADIXCHAR), ".") != 0) return false;
    value = static_cast<double>(whole) / kExactPowers[decimals];
    return true;
}

// Sections of a file mostly differ in their first character and keys repeat
// from section to section: that character settles most comparisons without
// a call to compare the rest.
bool Same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

}  // namespace

FileIni::FileIni(const char* name) : name_(name) { Load(); }

void FileIni::Load() {
    lines_.clear();
    if (!ReadWholeFile(name_, text_)) {
        text_.clear();
        return;
    }
    Parse();
}

void FileIni::Parse() {
    const size_t size = text_.size();
    // Room for the zero byte that ends a last line without its line feed.
    text_.push_back('\0');
    lines_.reserve(static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
    char* const text = text_.data();
    std::string_view section;
    // Each line is copied down over itself: carriage returns anywhere in it
    // go, characters past the longest line go, and a zero byte ends it where
    // its line feed stood. A zero byte within a line ends it there too.
    size_t out = 0;
    for (size_t at = 0; at < size;) {
        char* const line = text + out;
        size_t stored = 0;
        while (at < size) {
            const char c = text[at++];
            if (c == '\r') continue;
            if (c == '\n') break;
            if (stored < kLineMax) line[stored++] = c;
        }
        line[stored] = '\0';
        out += stored + 1;
        if (const char* equals = std::strchr(line, '=')) {
            lines_.push_back({section, std::string_view(line, static_cast<size_t>(equals - line)), equals + 1});
        } else if (const char* open = std::strchr(line, '[')) {
            if (const char* close = std::strchr(open + 1, ']'))
                section = std::string_view(open + 1, static_cast<size_t>(close - open - 1));
        }
    }
}

const FileIni::Line* FileIni::Find(const char* section, const char* key) const {
    const std::string_view wantedSection = section ? section : "";
    const std::string_view wantedKey = key ? key : "";
    for (auto entry = lines_.rbegin(); entry != lines_.rend(); ++entry)
        if (Same(entry->section, wantedSection) && Same(entry->key, wantedKey)) return &*entry;
    return nullptr;
}

bool FileIni::GetString(const char* section, const char* key, xrstring& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    value = entry->value;
    return true;
}

bool FileIni::GetFloat(const char* section, const char* key, float& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    double number = 0;
    if (!PlainDecimal(entry->value, number)) number = std::strtod(entry->value, nullptr);
    value = static_cast<float>(number);
    return true;
}
