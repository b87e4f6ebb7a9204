#pragma once
// TPick5StyleForm, the style editor: a thin dialog over PickStyleEditorModel
// with its two faces (display and print). The font, colour and
// justification choices go through PickStyleChoosers, which tests replace.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "pick12/core/pick_style_editor_model.h"

struct ProgramContext;

class QCheckBox;
class QFont;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TJustForm;

class PickStyleChoosers {
public:
    virtual ~PickStyleChoosers() = default;
    // The font dialog from the element's font; false when cancelled.
    virtual bool ChooseFont(PickElementStyle& element) = 0;
    // The colour dialog with its sample in the given colours; false when cancelled.
    virtual bool ChooseColours(PickColour& font, PickColour& background) = 0;
    // The justification dialog for an item; false when cancelled.
    virtual bool ChooseJustify(const std::string& item, PickJustify& justify) = 0;
};

// The font dialog's answer into an element.
void TakeChosenFont(const QFont& chosen, PickElementStyle& element);

// The program's: the font dialog, TSel16Col and TJustForm.
class QtPickStyleChoosers : public PickStyleChoosers {
public:
    // The context keeps the colour dialog's place.
    explicit QtPickStyleChoosers(ProgramContext& context);
    ~QtPickStyleChoosers() override;
    bool ChooseFont(PickElementStyle& element) override;
    bool ChooseColours(PickColour& font, PickColour& background) override;
    bool ChooseJustify(const std::string& item, PickJustify& justify) override;

private:
    ProgramContext& context_;
    // Made on first use and kept, so it opens where the agent last left it.
    std::unique_ptr<TJustForm> justForm_;
};

// What the editor asks of the Pick 12 window.
struct PickStyleFormLinks {
    // Before a change: the window hands over what the user resized.
    std::function<void()> beforeChange;
    // After a change: the window shows the style.
    std::function<void()> changed;
    std::function<void()> saveCurrentStyle;
    // "Load Style" and "Save Style": the window's named style commands.
    std::function<void()> loadStyle;
    std::function<void()> saveStyle;
    // The editor was hidden.
    std::function<void()> closed;
    std::function<void()> setMargins;
    std::function<void()> preview;
    // "Number of Years Per Page" changed by the user.
    std::function<void(int years)> yearsPerPage;
};

class TPick5StyleForm : public QDialog {
public:
    // The context keeps the editor's place.
    TPick5StyleForm(PickStyles& styles, PickStyleChoosers& choosers, ProgramContext& context, PickStyleFormLinks links,
                    QWidget* parent = nullptr);

    PickStyleEditorModel& Model() { return model_; }
    void SetPrintervisible(bool value);
    bool PrinterVisible() const { return model_.PrinterVisible; }

    // Picks an item as the active element (the pop-up of the grid too).
    void SetActiveLabel(const std::string& item);
    void SetColorClick();
    void SetFontClick();
    void SetJustificationClick();
    void SetColumnsSameClick();
    void AllColumnWidthsClick();
    void RowHeightsChanged(int height);
    void PanelClick(int x, int y);
    // The print face's controls from the style in force, and back.
    void ReflectPrinter();
    void TakePrinter();

    QComboBox* StyleItems;
    QLabel* Sample;
    QWidget* Panel;
    QPushButton *SetColor, *SetFont, *SetJustification, *SameAsColumn1, *LoadStyle, *SaveStyle, *OK;
    QWidget *PrintFace, *DisplayFace;
    QRadioButton *Portrait, *Landscape, *Horizontal5, *HorizontalAll, *NoHorizontal, *SingleColumn, *DoubleColumn;
    QSpinBox *YearsPerPage, *RowHeights;
    QCheckBox *VariableFontSize, *AboveBelow, *LineBetween, *OutsideEdge, *Vertical, *LeftJustified;
    QPushButton *Preview, *SetMargins, *AllColumnWidths;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the items in their elements' looks and the active one in the sample.
    void ShowLooks();
    void Change(const std::function<void()>& edit);

    PickStyles& styles_;
    PickStyleEditorModel model_;
    PickStyleChoosers& choosers_;
    ProgramContext& context_;
    PickStyleFormLinks links_;
    bool reflecting_ = false;
};
