/*
 * Builds the texts of the policy summary by running the store once for each payment mode and
 * picking one product's first-year premium out of the results. Store and result buffer are shared
 * by those runs, so each amount is taken before the next run starts. A last run with the window's
 * own options supplies the guarantee text. Separately, a rating page template is filled with
 * escaped texts.
 */
#include "pick12/core/pick_summary.h"

#include "engine/base/money_text.h"
#include "frame/core/trimmed_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_grid.h"
#include "pick12/core/pick_store.h"

namespace PickSummary {

namespace {

// The caller's text ends in "with a", so the yearly answer starts with "n" to give "with an
// annual", while the others start with a blank, as in "with a monthly".
std::string ModeWords(int perYear) {
    switch (perYear) {
        case 2: return " semi-annual";
        case 4: return " quarterly";
        case 12: return " monthly";
        default: return "n annual";
    }
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not replaced again. The placeholder must not be empty: an empty one matches everywhere and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string EscapedHtml(const std::string& text) {
    std::string escaped;
    // One pass over the source characters, so the "&" of an entity just added is not escaped a
    // second time.
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

void SplitGuarantee(const std::string& text, std::string& first, std::string& rest) {
    constexpr size_t Line = 60;
    rest.clear();
    if (text.size() <= Line) {
        first = text;
        return;
    }
    // Index 59 is the 60th character. A blank at index 63 makes a first part of 63 characters, so
    // that part can be longer than 60; the blank itself belongs to neither part.
    const size_t blank = text.find(' ', Line - 1);
    if (blank == std::string::npos) {
        first = text.substr(0, Line);
        rest = text.substr(Line);
    } else {
        first = text.substr(0, blank);
        rest = text.substr(blank + 1);
    }
}

PickSummaryTexts Describe(Pick12Store& store, const PickDisplayOptions& options, const PickSummaryView& view) {
    PickSummaryTexts texts;
    const _ColHeader heading = store.ColumnInfo(view.client, view.column);
    texts.compCode = TrimmedField(heading.CompanyCode, sizeof heading.CompanyCode);
    texts.rateCategory = view.rateCategory;
    texts.productFamily = view.productFamily;
    // An invalid heading ends here with the code, class and family filled in, valid still false
    // and the store not recomputed.
    if (!heading.Valid) return texts;
    texts.valid = true;
    const int c = view.column;
    texts.company = TrimmedField(heading.P5CompName, sizeof heading.P5CompName);
    texts.productInfo1 = "Renewable to age " + std::to_string(heading.RenAge);
    if (heading.ConvAge >= 1) texts.productInfo1 += ", convertible to age " + std::to_string(heading.ConvAge);
    texts.productInfo1 += heading.IsNearest ? " (age nearest)" : " (age last)";

    D_ResultT results{};
    // One mode's first-year premium, 0 when the product does not offer it.
    auto premium = [&](int perYear, bool waiver) {
        // Each call replaces the contents of results, which is why the lambda hands back a plain
        // number and not a reference into them.
        store.ClearResultType(options.interestRate, options.taxRate);
        store.Recompute(view.client, false, perYear, waiver, false, view.yearsToPrint);
        store.Results(results);
        // The product must be marked with exactly 1 and have a premium above zero; otherwise the 0
        // returned keeps the mode's amount and caption hidden.
        return results.Display[c] == 1 && results.Results[c][0] > 0 ? results.Results[c][0] : 0.0;
    };
    auto money = [](double value) { return MoneyText::Dollars(value, 2); };
    const double annual = premium(1, false);
    texts.showAnnual = annual > 0;
    if (texts.showAnnual) texts.annual = money(annual);
    if (const double total = premium(1, true); total > 0) {
        texts.showWaiver = true;
        texts.totalWithWaiver = money(total);
        // The waiver's price is the difference of two runs: 530 with the waiver and 500 without
        // give 30.
        texts.waiver = money(total - annual);
    }
    if (const double monthly = premium(12, false); monthly > 0) {
        texts.showMonthly = true;
        texts.monthly = money(monthly);
    }
    if (const double semi = premium(2, false); semi > 0) {
        texts.showSemiAnnual = true;
        texts.semiAnnual = money(semi);
    }
    if (const double quarterly = premium(4, false); quarterly > 0) {
        texts.showQuarterly = true;
        texts.quarterly = money(quarterly);
    }

    // The guarantee in the window's own mode.
    store.ClearResultType(options.interestRate, options.taxRate);
    // This run comes last, so the store ends up holding results for the window's own mode, waiver
    // and accumulation choices, not for the last mode tried above.
    store.Recompute(view.client, false, options.perYear, options.ShowWaiver(), options.ShowPVAccum(),
                    view.yearsToPrint);
    store.Results(results);
    const std::string title = TrimmedField(results._Title[c], sizeof results._Title[c]);
    std::string guarantee;
    if (!title.empty()) {
        const int years = results.GuarFor[c];
        guarantee = title + " level term with a" + ModeWords(results.Display[c] ? options.perYear : 1) +
                    " premium of " + texts.annual + " guaranteed for " + std::to_string(years) +
                    (years < 2 ? " year" : " years");
    }
    // With no title the guarantee is empty; the split then leaves both lines empty and the third
    // line stays hidden.
    SplitGuarantee(guarantee, texts.productInfo2, texts.productInfo3);
    texts.showInfo3 = !texts.productInfo3.empty();

    std::string first, second;
    store.Rating(view.bestRatings ? -1 : 0, view.client, c, first, second);
    texts.showBestGuide = !first.empty() || !second.empty();
    texts.best1 = (texts.showBestGuide ? "A.M. Best Ratings ** " : "") + first + "  " + second;
    return texts;
}

std::string RatingGuidePage(std::string page, const std::string& company, const std::string& ratings) {
    ReplaceAll(page, "$companyname$", EscapedHtml(company));
    ReplaceAll(page, "$ambest$", EscapedHtml(ratings));
    return page;
}

}  // namespace PickSummary
