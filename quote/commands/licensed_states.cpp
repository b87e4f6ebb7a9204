/*
 * Holds a check mark for each state or province and converts the marks to and from a bit array,
 * code lists and clipboard text. A checked entry counts as not approved in the code lists. The
 * setters replace earlier marks instead of adding to them. Licence numbers are read and written
 * separately, one per line in array order.
 */
#include "quote/commands/licensed_states.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/zebutil.h"

namespace {
constexpr int kStates = 56;
constexpr int kProvinces = 13;
constexpr size_t kStateNameSize = 80;
constexpr size_t kStateTextBuffer = 101;

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// checked_ takes its size from entries_, so entries_ must stay declared before it in the class.
StateCheckList::StateCheckList(std::vector<StateEntry> entries)
    : entries_(std::move(entries)), checked_(entries_.size(), false) {}

StateCheckList StateCheckList::ForSetting(bool canadian) {
    std::vector<StateEntry> entries;
    const int count = canadian ? kProvinces : kStates;
    // The engine numbers states from 1, while the list counts from 0: entry n is number n + 1.
    for (int number = 1; number <= count; ++number) {
        char code[kStateTextBuffer] = {};
        char name[kStateTextBuffer] = {};
        GetStateCode(canadian, number, code);
        GetStateText(canadian, number, name, false);
        std::string shown = code;
        // Both New York entries show and match as "NY".
        if (shown.rfind("NY", 0) == 0) shown = "NY";
        std::string text = name;
        if (text.size() > kStateNameSize) text.resize(kStateNameSize);
        entries.push_back({shown, shown + " " + text});
    }
    return StateCheckList(std::move(entries));
}

void StateCheckList::SetAll(bool checked) { std::fill(checked_.begin(), checked_.end(), checked); }

void StateCheckList::SetFromStateCodes(const uint8_t* codes) {
    // Bit n % 8 of byte n / 8 belongs to entry n, lowest bit first: entry 10 is bit 2 of byte 1.
    // BuildupStateCodeArray uses the same layout, and the two must change together.
    for (int n = 0; n < Count() && n / 8 < StateCodeArraySize; ++n) SetChecked(n, (codes[n / 8] >> (n % 8)) & 1);
}

StateCodeArray StateCheckList::BuildupStateCodeArray() const {
    StateCodeArray codes{};
    for (int n = 0; n < Count() && n / 8 < StateCodeArraySize; ++n)
        if (Checked(n)) codes[static_cast<size_t>(n / 8)] |= static_cast<uint8_t>(1u << (n % 8));
    return codes;
}

std::string StateCheckList::NotApprovedText() const {
    std::string text;
    // Each code is followed by a comma, the last one too; with both New York entries checked,
    // "NY," appears twice.
    for (int n = 0; n < Count(); ++n)
        if (Checked(n)) text += Entry(n).code + ",";
    return text;
}

std::string StateCheckList::ApprovedText() const {
    std::string text;
    for (int n = 0; n < Count(); ++n)
        if (!Checked(n)) text += Entry(n).code + ",";
    return text;
}

void StateCheckList::SetFromNotApprovedStateList(const std::string& text) {
    const std::string upper = Upper(text);
    // The two New York entries share a code, so a single "ny" in the text checks both.
    for (int n = 0; n < Count(); ++n) SetChecked(n, upper.find(Entry(n).code) != std::string::npos);
}

void StateCheckList::SetFromApprovedStateList(const std::string& text) {
    const std::string upper = Upper(text);
    // The reverse test: a code absent from the text becomes checked.
    for (int n = 0; n < Count(); ++n) SetChecked(n, upper.find(Entry(n).code) == std::string::npos);
}

std::string StateCheckList::ClipboardText() const {
    std::string text;
    for (int n = 0; n < Count(); ++n)
        if (Checked(n)) text += " " + Entry(n).text;
    return text;
}

void StateCheckList::PasteFrom(const std::string& text) {
    // Needs the entry's whole text, code and name, in the same case, as ClipboardText writes it.
    for (int n = 0; n < Count(); ++n) SetChecked(n, text.find(Entry(n).text) != std::string::npos);
}

StateLicences ReadStateLicences(const std::string& path) {
    StateLicences licences;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (auto& licence : licences) {
        // A missing or short file leaves the remaining licences empty.
        if (!file || !std::getline(file, line)) break;
        // Binary mode keeps the carriage return that WriteStateLicences puts before each newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > LicenceNumberSize) line.resize(LicenceNumberSize);
        licence = line;
    }
    return licences;
}

bool WriteStateLicences(const std::string& path, const StateLicences& licences) {
    // Writing to a temporary file first keeps the old licences intact if the write fails.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& licence : licences) file << licence.substr(0, LicenceNumberSize) << "\r\n";
        // Flushing brings buffered write errors into the stream state before it is tested.
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // The block above has closed the stream by now; Windows may refuse to rename a file that is
    // still open.
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}
