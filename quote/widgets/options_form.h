#pragma once
// The quote value options dialog ("Options"): holder of the display option
// the quote windows share, and the place where the agent sets the present
// value rates, the years compared and guaranteed or current premiums. The
// arithmetic is QuoteValueOptions'.

#include <QDialog>

#include "engine/base/option_set.h"
#include "quote/comparison/quote_value_options.h"

class Prompter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class TxrSpinEdit;
struct ProgramContext;

class TOptionsForm : public QDialog {
public:
    // The context keeps the dialog's place between showings; prompter: told
    // of a year count that is no integer (null: nobody).
    TOptionsForm(ProgramContext& context, Prompter* prompter);

    void SetOption(char option) { fOption_ = option; }
    char GetOption() const { return fOption_; }
    bool Waiver = false;
    TOptionSet F3OptionsFlags = 0;

    // Pages and captions for the current option.
    void ShowOptionsPageControl();
    void MakeExtraTabSheetsVisible(bool visible);
    bool ExtraTabSheetsVisible() const { return extraVisible_; }
    // Controls from the settings record, and the two rates back into it.
    void FormLoadZEBInfo();
    void FormSaveOptions();
    void AdjustCompareToAgeInfo();
    int TotalYears() const { return values_.Years(); }
    // The showing's preparation, also run by showEvent.
    void OnOptionsFormShow();

    QTabBar* OptionsPageControl = nullptr;
    QWidget* PValue = nullptr;
    QLabel* lbPresentValue = nullptr;
    QGroupBox* gbInterestRate = nullptr;
    QLineEdit* meIntRate = nullptr;
    QLineEdit* meTaxRate = nullptr;
    QLabel* lbATIValue = nullptr;
    TxrSpinEdit* seTotalYears2 = nullptr;
    TxrSpinEdit* seCompareToAge2 = nullptr;
    QLineEdit* ebNearestAge2 = nullptr;
    QGroupBox* gbHighLow = nullptr;
    QRadioButton* rbHigh = nullptr;
    QRadioButton* rbLow = nullptr;
    QPushButton* btnOkayClick = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OptionsPageControlChange(int index);
    void meIntRateChange();
    void rbHighLowClick();
    void seTotalYears2Exit();
public:
    // A click on either spin edit's up or down button.
    void Spinner(bool up);

private:
    void ShowValues();
    void StoreYears();
    void ArrangeTabs(const OptionsPageLayout& page);

    ProgramContext& context_;
    QuoteValueOptions values_;
    char fOption_ = 'N';
    bool extraVisible_ = false;
    bool arranging_ = false;
    // The tab of each page: the parameter page and the two switch pages; -1 when absent.
    int pvalueTab_ = -1, sheet1Tab_ = -1, sheet2Tab_ = -1;
    std::string switch1_ = "Accumulated Premiums", switch2_ = "Interest Adjusted Index";
    std::string pvalueCaption_ = "Present Value";
    int position_ = 1;
};
