/*
 * Keeps the agent's face amounts as normalised text in numeric order and moves such lists to and
 * from the program ini. Add passes each value through NormaliseFaceValue before comparing, so
 * equal amounts written differently meet as the same text. ReadFaceList and WriteFaceList work on
 * plain vectors and do not normalise.
 */
#include "quote/client/face_value_list.h"

#include <algorithm>

#include "frame/core/text_routines.h"
#include "platform/ini_file.h"
#include "frame/core/trimmed_text.h"

namespace {

// Skips the commas, so "1,000,000" compares as 1000000 and not as text.
unsigned long long Amount(const std::string& value) {
    unsigned long long amount = 0;
    for (char c : value)
        if (c >= '0' && c <= '9') amount = amount * 10 + static_cast<unsigned>(c - '0');
    return amount;
}

}  // namespace

const std::vector<std::string>& FactoryFaceValues() {
    static const std::vector<std::string> values = {
        "0",         "050,000",   "100,000",   "150,000",   "200,000",    "250,000",
        "300,000",   "350,000",   "400,000",   "500,000",   "750,000",    "1,000,000",
        "2,000,000", "3,000,000", "5,000,000", "10,000,000", "15,000,000", "25,000,000"};
    return values;
}

std::optional<std::string> NormaliseFaceValue(const std::string& text) {
    std::string value = Trimmed(text);
    int caret = 0;
    Util::RemoveCommas(value, caret);
    if (!value.empty() && value.back() == ',') value.pop_back();
    const size_t significant = value.find_first_not_of('0');
    // Leading zeros do not count towards the 8: "0012345678" passes, while "123456789" is refused.
    // Text of zeros alone has no significant digit and skips both this test and the erase.
    if (significant != std::string::npos && value.size() - significant > 8) return std::nullopt;
    if (significant != std::string::npos) value.erase(0, significant);
    Util::InsertCommas(value, caret);
    Util::RemoveLZeros(value, caret);
    return value;
}

bool CheckFaceEdit(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    // An empty or blank text passes, since all_of is true for an empty range.
    return std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

bool FaceValueList::Add(const std::string& value) {
    const std::optional<std::string> normal = NormaliseFaceValue(value);
    if (!normal) return false;
    // A duplicate counts as success; false is kept for a refused value.
    if (std::find(values_.begin(), values_.end(), *normal) != values_.end()) return true;
    // Inserting before the first larger amount keeps the order: 150,000 goes between 100,000 and
    // 200,000.
    const auto at = std::find_if(values_.begin(), values_.end(),
                                 [&](const std::string& v) { return Amount(v) > Amount(*normal); });
    values_.insert(at, *normal);
    return true;
}

void FaceValueList::RemoveAt(int index) {
    if (index >= 0 && index < Count()) values_.erase(values_.begin() + index);
}

void FaceValueList::RestoreFactoryDefaults() {
    values_.clear();
    // Going through Add normalises the factory texts, so "050,000" is listed as "50,000".
    for (const std::string& value : FactoryFaceValues()) Add(value);
}

std::vector<std::string> ReadFaceList(const IniFile& ini) {
    const int count = ini.ReadInteger(FaceListSection, "FaceCount", 0);
    std::vector<std::string> values;
    if (count < 1) {
        const std::vector<std::string>& factory = FactoryFaceValues();
        // The factory values are only defaults here; a stored Face entry still replaces the one at
        // its index.
        for (size_t i = 0; i < factory.size(); ++i)
            values.push_back(ini.ReadString(FaceListSection, "Face" + std::to_string(i), factory[i]));
    } else {
        // FaceCount is the last index, not the number of values, hence the <=: a count of 2 reads
        // Face0, Face1 and Face2.
        for (int i = 0; i <= count; ++i)
            values.push_back(ini.ReadString(FaceListSection, "Face" + std::to_string(i), "100,000"));
    }
    return values;
}

void WriteFaceList(const std::vector<std::string>& values, IniFile& ini) {
    ini.WriteInteger(FaceListSection, "FaceCount", static_cast<int>(values.size()) - 1);
    for (size_t i = 0; i < values.size(); ++i) ini.WriteString(FaceListSection, "Face" + std::to_string(i), values[i]);
}
