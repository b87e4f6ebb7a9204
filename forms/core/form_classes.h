#pragma once
// The form classes of the forms library ("formscls.dat"): each a one-character
// token, a foreground and a background colour (0x00BBGGRR) and a name, always
// kept together; and the classes dialog's ticks, whose defaults live in the
// forms ini (section "Classes", key the class name).

#include <cstdint>
#include <string>
#include <vector>

class IniFile;

struct FormClass {
    std::string token;  // empty for a comment line read as a class
    uint32_t foreground = 0;
    uint32_t background = 0xFFFFFF;
    std::string name;
    bool ticked = false;
};

class FormClassTable {
public:
    static constexpr size_t MaxClasses = 256;

    // Reads the file (a missing one gives the three built-in classes); a first
    // line beginning with "#" is dropped; classes past MaxClasses are ignored.
    void Load(const std::string& fileName);
    void LoadLines(std::vector<std::string> lines);

    const std::vector<FormClass>& Classes() const { return classes_; }
    std::vector<FormClass>& Classes() { return classes_; }
    // The first class with the token; null when none.
    const FormClass* Find(char token) const;
    // TClassesForm::GetClassName: the name of the first class with the token, "" when none.
    std::string GetClassName(const std::string& token) const;

    // TClassesForm::GetDefaults: ticks from the ini (default false); true when any is ticked.
    bool GetDefaults(const IniFile& ini);
    // "Save as default".
    void SaveDefaults(IniFile& ini) const;
    bool AnyTicked() const;

private:
    std::vector<FormClass> classes_;
};
