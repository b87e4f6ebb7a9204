#pragma once
// The two settings of the Pick 12 style editor that printing reads and sets:
// the printout's orientation and whether its font size may vary. The Pick 12
// printing window provides the real one; until it does, IniPick12StyleEditor
// keeps them, starting from "Portrait" and "Variable Font Size" of section
// "Printer:" of the Pick 12 ini.

#include <string>

class Pick12StyleEditor {
public:
    virtual ~Pick12StyleEditor() = default;
    virtual bool Portrait() const = 0;
    virtual void SetPortrait(bool portrait) = 0;
    virtual bool VariableFontSize() const = 0;
    virtual void SetVariableFontSize(bool variable) = 0;
};

class IniPick12StyleEditor : public Pick12StyleEditor {
public:
    // iniPath in the engine's form; an empty path starts from the defaults
    // (landscape, variable font size).
    explicit IniPick12StyleEditor(const std::string& iniPath);
    bool Portrait() const override { return portrait_; }
    void SetPortrait(bool portrait) override { portrait_ = portrait; }
    bool VariableFontSize() const override { return variable_; }
    void SetVariableFontSize(bool variable) override { variable_ = variable; }

private:
    bool portrait_ = false;
    bool variable_ = true;
};
