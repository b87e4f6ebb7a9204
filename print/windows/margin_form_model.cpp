/*
 * Keeps the dialog's texts in step with the page recorder and with the ini section. The recorder
 * owns the four margins and the unit; the logo widths and the footer space live only as texts
 * here. EditChange pushes typed margins into the recorder and takes back what it kept, UnitChange
 * converts, and the ini methods load and save both kinds. MarginOutline draws from the texts,
 * turned into inches. MarginNumber and MarginText are the way between text and number throughout.
 */
#include "print/windows/margin_form_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "print/windows/pick12_style_editor.h"
#include "print/pages/printer_device.h"

namespace {

constexpr const char* kSection = "Printer:";
// DrawMargins sizes its paper by this scale, and the notch depth of 20 in MarginOutline is one
// inch of it; change them together.
constexpr int kPicturePixelsPerInch = 20;
constexpr const char* kMarginsTitle = "Margins";

// LoadStoredMargins compares with the spelling "Millimeters" and takes anything else for inches.
const char* UnitName(TMeasureUnit unit) { return unit == TMeasureUnit::muMillimeters ? "Millimeters" : "Inches"; }

// From the stored unit into the recorder's.
double Converted(double value, TMeasureUnit stored, TMeasureUnit current) {
    // Equal units return the value untouched, so loading and saving in one unit adds no rounding.
    if (stored == current) return value;
    return current == TMeasureUnit::muMillimeters ? value * kMillimetresPerInch : value / kMillimetresPerInch;
}

}  // namespace

std::string MarginText(double value) {
    char text[64];
    // This format drops trailing zeros and hides binary noise: 1.0 gives "1", and 0.1 + 0.2 gives
    // "0.3".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Spaces around the number are allowed, but the rest must be read to its end: " 1.5 " gives 1.5,
// while "1.5in" stops at the "i" and throws. Infinity and NaN throw as well. The range is not
// checked, so a negative number passes.
double MarginNumber(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    char* end = nullptr;
    const double value = trimmed.empty() ? 0 : std::strtod(trimmed.c_str(), &end);
    // The empty case is tested first because end is still null then.
    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size() || !std::isfinite(value))
        throw std::invalid_argument("'" + text + "' is not a valid floating point value");
    return value;
}

StoredLogoWidths LoadStoredMargins(TPagePrinter& prn, const IniFile& ini, const char* logoDefault) {
    const TMeasureUnit current = prn.GetMeasureUnit();
    const TMeasureUnit stored = ini.ReadString(kSection, "MeasureUnit", "Inches") == "Millimeters"
                                    ? TMeasureUnit::muMillimeters
                                    : TMeasureUnit::muInches;
    auto margin = [&](const char* key, double now) {
        // A missing key keeps the recorder's margin, which is already in the current unit and must
        // not be converted.
        if (!ini.ValueExists(kSection, key)) return now;
        const double value = ini.ReadFloat(kSection, key, now);
        return Converted(value, stored, current);
    };
    // All four are read before the first is set, so each fallback is the recorder's margin from
    // before the load.
    const double top = margin("TopMargin", prn.GetMarginTop());
    const double left = margin("LeftMargin", prn.GetMarginLeft());
    const double right = margin("RightMargin", prn.GetMarginRight());
    const double bottom = margin("BottomMargin", prn.GetMarginBottom());
    prn.SetMarginTop(top);
    prn.SetMarginLeft(left);
    prn.SetMarginRight(right);
    prn.SetMarginBottom(bottom);
    // In the same unit the text comes back exactly as stored. Otherwise it is converted, and a
    // text that is not a number is returned unchanged so that it does not stop the load. The
    // default counts as being in the stored unit.
    auto logo = [&](const char* key) {
        std::string text = ini.ReadString(kSection, key, logoDefault);
        if (stored == current) return text;
        try {
            return MarginText(Converted(MarginNumber(text), stored, current));
        } catch (const std::invalid_argument&) {
            return text;
        }
    };
    // The footer space is not converted, in line with UnitChange, which converts only the two logo
    // widths.
    return {logo("TopLeftMargin"), logo("TopRightMargin"), ini.ReadString(kSection, "AfterGrid", logoDefault)};
}

MarginFormModel::MarginFormModel(TPagePrinter& prn, Prompter* prompter, Pick12StyleEditor* styleEditor,
                                 const ProgramContext& context)
    : prn_(prn), prompter_(prompter), styleEditor_(styleEditor), context_(context) {
    // MarginNumber throws on empty text, so the boxes start with something it can read.
    texts_.fill("0");
}

// Updating is false on return even if it was true before, so a caller with a guarded block of its
// own has to finish that first, as LoadFormIni does.
void MarginFormModel::SetMarginsFromRecorder() {
    Updating = true;
    SetText(MarginEdit::Top, MarginText(prn_.GetMarginTop()));
    SetText(MarginEdit::Left, MarginText(prn_.GetMarginLeft()));
    SetText(MarginEdit::Right, MarginText(prn_.GetMarginRight()));
    SetText(MarginEdit::Bottom, MarginText(prn_.GetMarginBottom()));
    Updating = false;
}

void MarginFormModel::Show() { SetMarginsFromRecorder(); }

void MarginFormModel::UnitChange(TMeasureUnit unit) {
    // Choosing the current unit again must not convert the logo widths a second time.
    if (unit == prn_.GetMeasureUnit()) return;
    // The recorder converts its margins in this call, so they are only read back at the end; the
    // logo widths are unknown to it and are converted here.
    prn_.SetMeasureUnit(unit);
    for (MarginEdit edit : {MarginEdit::TopLeft, MarginEdit::TopRight}) {
        const double value = MarginNumber(Text(edit));
        SetText(edit, MarginText(unit == TMeasureUnit::muMillimeters ? value * kMillimetresPerInch
                                                                     : value / kMillimetresPerInch));
    }
    SetMarginsFromRecorder();
}

void MarginFormModel::EditChange() {
    if (Updating) return;
    // An emptied box counts as zero, since MarginNumber would throw on it. The footer space is
    // left out because it is not read as a number here.
    for (MarginEdit edit : {MarginEdit::Top, MarginEdit::TopLeft, MarginEdit::TopRight, MarginEdit::Left,
                            MarginEdit::Right, MarginEdit::Bottom})
        if (Text(edit).empty()) SetText(edit, "0.0");
    // The refusal comes before the recorder is touched; the flag makes the dialog close.
    if (prn_.GetPrinting()) {
        if (prompter_) prompter_->Message(kMarginsTitle, "Can't Change margins while printing");
        CancelRequested = true;
        return;
    }
    // All four texts are read before the first margin is set, so a wrong one throws while the
    // recorder is still unchanged.
    const double top = MarginNumber(Text(MarginEdit::Top));
    const double left = MarginNumber(Text(MarginEdit::Left));
    const double right = MarginNumber(Text(MarginEdit::Right));
    const double bottom = MarginNumber(Text(MarginEdit::Bottom));
    prn_.SetMarginTop(top);
    prn_.SetMarginLeft(left);
    prn_.SetMarginRight(right);
    prn_.SetMarginBottom(bottom);
    const struct {
        MarginEdit edit;
        double entered;
        double kept;
    } margins[] = {{MarginEdit::Top, top, prn_.GetMarginTop()},
                   {MarginEdit::Left, left, prn_.GetMarginLeft()},
                   {MarginEdit::Right, right, prn_.GetMarginRight()},
                   {MarginEdit::Bottom, bottom, prn_.GetMarginBottom()}};
    // Only a margin the recorder changed is rewritten, so an accepted "0.50" stays as typed and
    // does not turn into "0.5".
    for (const auto& m : margins)
        if (m.entered != m.kept) SetText(m.edit, MarginText(m.kept));
}

void MarginFormModel::VarFontSizeClick(bool checked) {
    VarFontSize = checked;
    // The style editor has to follow, because SaveFormIni prefers its value to VarFontSize.
    if (styleEditor_) styleEditor_->SetVariableFontSize(checked);
}

void MarginFormModel::LoadFormIni(const IniFile& ini) {
    if (prn_.GetPrinting()) {
        if (prompter_) prompter_->Message(kMarginsTitle, "At Margins LoadFormIni, Tried to load margins while printing");
        return;
    }
    const IniFile::Batch batch(ini);
    const StoredLogoWidths logos = LoadStoredMargins(prn_, ini, "0");
    Updating = true;
    SetText(MarginEdit::TopLeft, logos.left);
    SetText(MarginEdit::TopRight, logos.right);
    SetText(MarginEdit::AfterGrid, logos.afterGrid);
    Updating = false;
    // The margins went straight into the recorder, so their boxes are filled from there.
    SetMarginsFromRecorder();
    const bool variable = ini.ReadBool(kSection, "Variable Font Size", true);
    if (styleEditor_) styleEditor_->SetVariableFontSize(variable);
    // The setting is read back so that VarFontSize shows what the editor holds; without an editor
    // the ini value counts.
    VarFontSize = styleEditor_ ? styleEditor_->VariableFontSize() : variable;
    ForceGutter = ini.ReadBool(kSection, "ForceGutter", false);
}

// The margins come from the recorder, not from the boxes, so a typed margin that was never applied
// is not stored. The logo widths and the footer space are stored as their texts.
void MarginFormModel::SaveFormIni(IniFile& ini) const {
    const IniFile::Batch batch(ini);
    ini.WriteString(kSection, "TopMargin", MarginText(prn_.GetMarginTop()));
    ini.WriteString(kSection, "LeftMargin", MarginText(prn_.GetMarginLeft()));
    ini.WriteString(kSection, "RightMargin", MarginText(prn_.GetMarginRight()));
    ini.WriteString(kSection, "BottomMargin", MarginText(prn_.GetMarginBottom()));
    // LoadStoredMargins needs the unit to read the numbers: a "TopMargin" of 12.7 is half an inch
    // only with "Millimeters" beside it.
    ini.WriteString(kSection, "MeasureUnit", UnitName(prn_.GetMeasureUnit()));
    ini.WriteString(kSection, "TopLeftMargin", Text(MarginEdit::TopLeft));
    ini.WriteString(kSection, "TopRightMargin", Text(MarginEdit::TopRight));
    ini.WriteString(kSection, "AfterGrid", Text(MarginEdit::AfterGrid));
    ini.WriteBool(kSection, "Variable Font Size", styleEditor_ ? styleEditor_->VariableFontSize() : VarFontSize);
    ini.WriteBool(kSection, "ForceGutter", ForceGutter);
}

void MarginFormModel::LoadDefaultFormIni() {
    // Without an ini name nothing is loaded, and the recorder and the texts keep their values.
    if (context_.Pick12IniFile.empty()) return;
    LoadFormIni(IniFile(context_.Pick12IniFile));
}

void MarginFormModel::SaveDefaultFormIni() const {
    if (context_.Pick12IniFile.empty()) return;
    IniFile ini(context_.Pick12IniFile);
    SaveFormIni(ini);
}

// Without a style editor the paper counts as portrait.
bool MarginFormModel::Portrait() const { return styleEditor_ ? styleEditor_->Portrait() : true; }

// A text that is not a number counts as 0, so the picture can still be drawn.
double MarginFormModel::Inches(MarginEdit edit) const {
    double value = 0;
    try {
        value = MarginNumber(Text(edit));
    } catch (const std::invalid_argument&) {
    }
    return prn_.GetMeasureUnit() == TMeasureUnit::muMillimeters ? value / kMillimetresPerInch : value;
}

// Lengths are rounded to whole pixels. On 170 by 220 with all margins at 0.5 inch and both logo
// widths at 1 inch, margins are 10 pixels and logos 20. The line starts at (30,10), runs to
// (140,10), drops to (140,30), steps out to (160,30), goes round by (160,210) and (10,210) up to
// (10,30), and returns by (30,30). The first point is repeated because drawPolyline does not close
// the shape.
QPolygon MarginFormModel::MarginOutline(int width, int height) const {
    auto px = [this](MarginEdit edit) { return static_cast<int>(std::lround(Inches(edit) * kPicturePixelsPerInch)); };
    const int top = px(MarginEdit::Top), left = px(MarginEdit::Left), right = px(MarginEdit::Right);
    const int bottom = px(MarginEdit::Bottom), logoLeft = px(MarginEdit::TopLeft), logoRight = px(MarginEdit::TopRight);
    // The logo areas show as notches one inch deep at the top corners.
    return QPolygon({QPoint(logoLeft + left, top), QPoint(width - logoRight - right, top),
                     QPoint(width - logoRight - right, top + 20), QPoint(width - right, top + 20),
                     QPoint(width - right, height - bottom), QPoint(left, height - bottom), QPoint(left, top + 20),
                     QPoint(logoLeft + left, top + 20), QPoint(logoLeft + left, top)});
}
