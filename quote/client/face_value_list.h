#pragma once
// The agent's face amount choices: values "NN,NNN,NNN" without leading
// zeros, at most 8 digits, kept once each in numeric order, and their
// stored form in section "Clientform" of the program ini.

#include <optional>
#include <string>
#include <vector>

class IniFile;

inline constexpr const char* FaceListSection = "Clientform";

// The 18 values as the field is designed with them ("0", "050,000", ...).
const std::vector<std::string>& FactoryFaceValues();

// The list's form of a value ("" gives "0", "1000000" gives "1,000,000");
// no value for more than 8 significant digits.
std::optional<std::string> NormaliseFaceValue(const std::string& text);
// True when the trimmed text holds only digits and commas.
bool CheckFaceEdit(const std::string& text);

class FaceValueList {
public:
    // Adds the normalised value unless it is already there; false when refused.
    bool Add(const std::string& value);
    void RemoveAt(int index);
    void Clear() { values_.clear(); }
    void RestoreFactoryDefaults();
    const std::vector<std::string>& Values() const { return values_; }
    int Count() const { return static_cast<int>(values_.size()); }

private:
    std::vector<std::string> values_;
};

// The field's list as the program ini holds it: "FaceCount" below 1 (or
// missing) gives the factory values, else Face0 to Face<FaceCount>.
std::vector<std::string> ReadFaceList(const IniFile& ini);
// "FaceCount" = count - 1 and Face0, Face1, ...
void WriteFaceList(const std::vector<std::string>& values, IniFile& ini);
