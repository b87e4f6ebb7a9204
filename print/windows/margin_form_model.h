#pragma once
// The behaviour of the "Margins" dialog: its edit boxes' texts against the
// page recorder's margins, the logo widths and the space above a footer,
// the unit switch, and the "Printer:" section of an ini that keeps them.
// Margins are stored with "MeasureUnit" beside them, so they come back in
// the unit they were written in; a section without it is in inches.

#include <QPolygon>

#include "print/pages/page_printer.h"

#include <array>
#include <string>

class IniFile;
class Pick12StyleEditor;
class Prompter;
struct ProgramContext;

enum class MarginEdit { Top, TopLeft, TopRight, Left, Right, AfterGrid, Bottom };
inline constexpr int kMarginEditCount = 7;

class MarginFormModel {
public:
    // The context names the Pick 12 ini, where the margins are kept.
    MarginFormModel(TPagePrinter& prn, Prompter* prompter, Pick12StyleEditor* styleEditor,
                    const ProgramContext& context);

    const std::string& Text(MarginEdit edit) const { return texts_[static_cast<int>(edit)]; }
    void SetText(MarginEdit edit, const std::string& text) { texts_[static_cast<int>(edit)] = text; }
    bool ForceGutter = false;
    bool VarFontSize = true;
    // Set while the dialog writes into its own boxes: EditChange does nothing.
    bool Updating = false;
    // Set when a change was refused while printing; the dialog closes as cancelled.
    bool CancelRequested = false;

    // On show: the margin boxes from the recorder.
    void Show();
    // Switches the recorder's unit, which converts its margins, and the logo widths.
    void UnitChange(TMeasureUnit unit);
    // Leaving a box: applies the boxes to the recorder and shows what it kept.
    // A text that is not a number throws std::invalid_argument.
    void EditChange();
    void VarFontSizeClick(bool checked);

    void LoadFormIni(const IniFile& ini);
    void SaveFormIni(IniFile& ini) const;
    void LoadDefaultFormIni();
    void SaveDefaultFormIni() const;

    // The usable-area outline on the paper picture at 20 pixels per inch.
    QPolygon MarginOutline(int paperWidth, int paperHeight) const;
    bool Portrait() const;

private:
    void SetMarginsFromRecorder();
    double Inches(MarginEdit edit) const;

    TPagePrinter& prn_;
    Prompter* prompter_;
    Pick12StyleEditor* styleEditor_;
    const ProgramContext& context_;
    std::array<std::string, kMarginEditCount> texts_;
};

// The margin text as the dialog shows it: up to 15 significant digits.
std::string MarginText(double value);
// The edit box's number; throws std::invalid_argument "'x' is not a valid
// floating point value" when it is none.
double MarginNumber(const std::string& text);
// Reads the stored margins of section "Printer:" in the recorder's current
// unit (converting from the stored "MeasureUnit") and sets them; the logo
// widths come back converted the same way. Shared by the preview window's
// style loading.
struct StoredLogoWidths {
    std::string left, right, afterGrid;
};
StoredLogoWidths LoadStoredMargins(TPagePrinter& prn, const IniFile& ini, const char* logoDefault);
