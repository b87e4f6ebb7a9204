#pragma once
// "Summary of Policy": one product of the comparison described, opened by a
// click on the product strip. Texts come from PickSummary.

#include <QDialog>

#include <functional>
#include <string>

#include "pick12/core/pick_summary.h"

struct ProgramContext;

class QLabel;
class QPlainTextEdit;
class QPushButton;
class DesktopOpener;
class Prompter;

struct SummaryLinks {
    // The company's address lines from the company information file.
    std::function<std::string(const std::string& code)> companyInformation;
    std::function<bool(const std::string& code)> hasForms;
    std::function<void(const std::string& code)> showForms;
};

class TPick5Summary : public QDialog {
public:
    TPick5Summary(SummaryLinks links, DesktopOpener* opener, Prompter& prompter, const ProgramContext& context,
                  QWidget* parent = nullptr);
    void Fill(const PickSummaryTexts& texts);
    // Writes the rating guide page from the template "ambest.htm" and opens it.
    void BestGuideClick();

    QLabel *Company, *ProductFamily, *RateCategory, *ProductInfo1, *ProductInfo2, *ProductInfo3, *Best1;
    QLabel *AnnualCaption, *WaiverCaption, *TotalCaption, *MonthlyCaption, *SemiAnnualCaption, *QuarterlyCaption;
    QLabel *Annual, *Waiver, *TotalwWaiver, *Monthly, *semiannual, *Quarterly;
    QPlainTextEdit* Memo1;
    QPushButton *BestGuide, *Forms;
    std::string CompCode;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Placed where it first shows, unless a stored layout says otherwise; the layout is stored on hiding.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SummaryLinks links_;
    DesktopOpener* opener_;
    Prompter& prompter_;
    const ProgramContext& context_;
    std::string company_, best_;
};
