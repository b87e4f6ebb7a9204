#pragma once
// The texts of the "Summary of Policy" dialog for one product of the
// comparison: company, family, class, ages, the premium in every payment
// mode, the guarantee and the best ratings.

#include <string>

class Pick12Store;
class PickDisplayOptions;

struct PickSummaryTexts {
    bool valid = false;
    std::string company, productFamily, rateCategory, compCode;
    std::string productInfo1, productInfo2, productInfo3;
    bool showInfo3 = false;
    std::string best1;
    bool showBestGuide = false;
    // Each amount with its caption, shown only when the product offers the mode.
    std::string annual, waiver, totalWithWaiver, monthly, semiAnnual, quarterly;
    bool showAnnual = false, showWaiver = false, showMonthly = false, showSemiAnnual = false, showQuarterly = false;
};

// What the summary reads of the window.
struct PickSummaryView {
    int client = 0;
    int column = 0;
    int yearsToPrint = 20;
    // "Include Best Ratings in Summary".
    bool bestRatings = true;
    // The product strip's product and class cells of the row.
    std::string productFamily, rateCategory;
};

namespace PickSummary {

PickSummaryTexts Describe(Pick12Store& store, const PickDisplayOptions& options, const PickSummaryView& view);
// A guarantee text longer than 60 characters is cut at its first blank at or
// after the 60th character; without one, at the 60th character.
void SplitGuarantee(const std::string& text, std::string& first, std::string& rest);
// The template's "$companyname$" and "$ambest$" replaced by the texts, which
// are escaped for HTML.
std::string RatingGuidePage(std::string page, const std::string& company, const std::string& ratings);

}  // namespace PickSummary
