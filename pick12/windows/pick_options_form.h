#pragma once
// "Display Options": a thin dialog over PickDisplayOptions. Every click sets
// the options and runs their SetupFlags; the window reads the options.

#include <QDialog>

#include <functional>

struct ProgramContext;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PickDisplayOptions;

class TPickOptions : public QDialog {
public:
    // changed: the window recomputes and redraws.
    TPickOptions(PickDisplayOptions& options, std::function<void()> changed, const ProgramContext& context,
                 QWidget* parent = nullptr);
    // Shows the options' state.
    void Reflect();

    QCheckBox *ShowDecimals, *ShowDollars, *HighlightLowest, *Accumulations, *Waivers, *Show5Summary;
    QRadioButton *Annual, *SemiAnnual, *Quarterly, *Monthly, *Index, *PVAC;
    QLineEdit *IntRateME, *TaxRateME;
    QLabel* NetAfterTAx;
    QPushButton* Button1;
    // "Save as default": the window saves its style with the display options.
    std::function<void()> SaveAsDefault;

protected:
    // Placed where it first shows, unless a stored layout says otherwise; the layout is stored on hiding.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Take();
    void IntRateMEExit();

    PickDisplayOptions& options_;
    std::function<void()> changed_;
    const ProgramContext& context_;
    bool reflecting_ = false;
};
