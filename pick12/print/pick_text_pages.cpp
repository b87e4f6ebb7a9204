// The summary of policies and the PVAC explanation: pages written through
// the text layer and laid out under the Pick 12 heading.

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/money_text.h"
#include "engine/base/text_codes.h"
#include "frame/core/print_strings.h"
#include "frame/core/trimmed_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_print_options.h"
#include "pick12/core/pick_store.h"
#include "pick12/print/pick_printout.h"
#include "print/pages/page_printer.h"
#include "print/pages/print_fonts.h"
#include "print/text/print_text.h"

namespace {

// Works byte by byte, which fits the single-byte Windows-1252 text used here, so accented French
// letters are lowered too. It puts a mode name in the middle of a sentence.
std::string SumPageLower(std::string text) {
    for (char& c : text) c = Cp1252ToLower(c);
    return text;
}

// The same suffix serves "year" and "année". Counts of 0 and 1 take no "s", so 1 gives "1 year"
// and 10 gives "10 years".
std::string SumPagePlural(int count) { return count > 1 ? "s" : ""; }

// Pads on the left with blanks and never cuts: "7" in width 3 becomes two blanks and "7", while
// text wider than the column pushes the rest of the row to the right. The result lines up only in
// a fixed-pitch font.
std::string SumPageRightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Any count other than 2, 4 or 12, including 1, reads as annual.
std::string SumPageModeText(int perYear, bool french) {
    switch (perYear) {
        case 2: return Util::GetPrintString(french, PS_SEMI);
        case 4: return Util::GetPrintString(french, PS_QUARTERLY);
        case 12: return Util::GetPrintString(french, PS_MONTHLY);
        default: return Util::GetPrintString(french, PS_ANNUAL);
    }
}

// The store's client of a client view: 0, 1, or -1 for the multi-life views.
int SumPageStoreClient(int clientView) { return clientView == 0 || clientView == 1 ? clientView : -1; }

// Right justification is a state of the text layer, so it has to be ended after the text. Empty
// text returns before that state is touched.
void SumPageRight(TPrintText& t, int column, const std::string& text) {
    if (text.empty()) return;
    t.RightJustifyColN(column);
    t.WrTxt(text);
    t.EndRightJustifyColN();
}

void SumPageLeft(TPrintText& t, int column, const std::string& text) {
    t.LeftJustifyColN(column);
    t.WrTxt(text);
}

}  // namespace

// Builds the text lines of one product as plain strings, recomputing the store on the way. An item
// past the last column, or one whose column is not valid, gives all lines empty; the caller knows
// such a product by its empty title. The strings are copies, so a later call that recomputes the
// store does not change them.
PickPrintout::ProductLines PickPrintout::DescribeProductLine(int client, int item, int years) {
    ProductLines lines;
    if (item >= Pick5Columns) return lines;
    const _ColHeader heading = store_.ColumnInfo(0, item);
    if (!heading.Valid) return lines;
    const bool waiver = options_.ShowWaiver(), presentValue = options_.ShowPVAccum();
    D_ResultT results{};
    // Refills the shared results for one payment mode. Whatever is read from results afterwards
    // belongs to the latest mode computed, so values of the chosen mode must be taken before the
    // other modes are run.
    auto compute = [&](int perYear) {
        store_.ClearResultType(options_.interestRate, options_.taxRate);
        store_.Recompute(client, false, perYear, waiver, presentValue, years);
        store_.Results(results);
    };
    compute(options_.perYear);
    const int mode = printOptions_.bestRatings ? -1 : 0;
    store_.Rating(mode, 0, item, lines.rating1, lines.rating2);
    // The ratings are emptied when they are not to be printed, so the caller can pass them on
    // without a check of its own.
    if (!printOptions_.bestRatings) lines.rating1.clear(), lines.rating2.clear();

    lines.title = TrimmedField(heading.P5CompName, sizeof heading.P5CompName);
    TPick5ExtraInfo extra{};
    // The family name with its rate category is preferred, for instance "Term (Preferred)"; the
    // column's product name stands in when there is no extra information.
    if (store_.ExtraInfo(0, item, extra)) {
        lines.description = TrimmedField(extra.ProductFamName, sizeof extra.ProductFamName);
        const std::string category = TrimmedField(extra.RateCategory, sizeof extra.RateCategory);
        if (!category.empty()) lines.description += " (" + category + ")";
    } else {
        lines.description = TrimmedField(heading.P5ProdName, sizeof heading.P5ProdName);
    }
    // With an empty family name the category alone would leave a leading blank, as in "
    // (Preferred)"; this trim removes it.
    lines.description = Trimmed(lines.description);

    const std::string six(6, ' ');
    // Only a single client has ages to show; for the multi-life views, where client is -1, the
    // renewal line stays empty. A conversion age of 0 leaves that part out. With ages 75 and 70
    // the English line reads "Renewable to 75, convertible to 70    (age nearest)".
    if (client <= 1 && client >= 0) {
        lines.renewal = six + Util::GetLangStr(settings_.french, "Renewable to ", "r\xE9nouvable \xE0 ") +
                        std::to_string(results.RenAge[item]);
        if (results.ConvAge[item] != 0)
            lines.renewal += ", " + Util::GetLangStr(settings_.french, "convertible to ", "transformable \xE0 ") +
                             std::to_string(results.ConvAge[item]);
        lines.renewal +=
            "    (" +
            (results.IsNearest[item] ? Util::GetLangStr(settings_.french, "age nearest", "\xE2ge plus pr\xE8s")
                                     : Util::GetLangStr(settings_.french, "age last", "\xE2ge dernier")) +
            ")";
    }

    // Copied out here because the loop over the other modes overwrites results, and the test for a
    // zero premium at the end must still see the chosen mode's figure.
    const double premium = results.Results[item][0];
    const std::string title = TrimmedField(results._Title[item], sizeof results._Title[item]);
    std::string line = six;
    if (!title.empty()) {
        line += title + Util::GetLangStr(settings_.french, " level term with a", " term \xE9gal avec une prime");
        if (results.Display[item]) {
            // English needs "an" before "annual" but "a" before the other modes: "with a" plus "n"
            // plus " annual", against "with a monthly". French adds nothing.
            if (options_.perYear == 1) line += Util::GetLangStr(settings_.french, "n", "");
            line += " " + SumPageLower(SumPageModeText(options_.perYear, settings_.french));
        } else {
            line += Util::GetLangStr(settings_.french, "n annual", "");
        }
    }
    line += Util::GetLangStr(settings_.french, " premium of ", " de ") + MoneyText::Dollars(premium, 2);
    const int guarFor = results.GuarFor[item];
    const int waiverEnds = results.WaiverEnds[item];
    // When the waiver ends before the guarantee does, the line gives the waiver's years in place
    // of the guarantee's. With 10 and 20 it names the waiver for 10 years; with 20 and 20 it reads
    // "guaranteed for 20 years".
    if (waiver && waiverEnds < guarFor) {
        line += " (" + Util::GetPrintString(settings_.french, PS_WAIVER) + " " +
                Util::GetLangStr(settings_.french, "for ", "pour ") + std::to_string(waiverEnds) +
                Util::GetLangStr(settings_.french, " year", " ann\xE9""e") + SumPagePlural(waiverEnds) + ")";
    } else {
        line += Util::GetLangStr(settings_.french, " guaranteed ", " garanti ") +
                Util::GetLangStr(settings_.french, "for ", "pour ") + std::to_string(guarFor) +
                Util::GetLangStr(settings_.french, " year", " ann\xE9""e") + SumPagePlural(guarFor);
    }
    lines.premium = line;

    if (printOptions_.modalPrem) {
        std::string modal = six;
        bool first = true;
        // Lists the premium in the modes other than the chosen one, always in this order: for a
        // monthly choice, annual, then quarterly, then semi-annual. The store is left at the last
        // mode computed, which is harmless to the next product because it begins with its own
        // compute.
        for (int perYear : {1, 12, 4, 2}) {
            if (perYear == options_.perYear) continue;
            compute(perYear);
            // A mode the product does not display is skipped before the label is written, so the
            // label goes in front of the first mode that really prints and commas separate the
            // rest.
            if (!results.Display[item]) continue;
            modal += first ? Util::GetLangStr(settings_.french, "       Other Modes: ", "       Autre Modes: ") : ",";
            first = false;
            modal += " " + SumPageModeText(perYear, settings_.french) + " " + MoneyText::Dollars(results.Results[item][0], 2);
        }
        lines.modal = modal;
    }
    // A product without a premium keeps its title, description and renewal line but loses the
    // sentences that would quote an amount of zero.
    if (premium == 0) lines.premium.clear(), lines.modal.clear();
    // The multi-life views have no renewal line, so the other two move up one place. The caller
    // prints the three fields in order and would otherwise show a gap under the description.
    if (client < 0) {
        lines.renewal = lines.premium;
        lines.premium = lines.modal;
        lines.modal.clear();
    }
    return lines;
}

// Writes the whole page into the text layer and places it with one call at the end. In portrait
// firstItem selects the products of this page; in landscape the list starts at product 0 whatever
// firstItem is.
void PickPrintout::SummaryPage(int p, const PickPagePlan& plan, int clientView, int firstItem, int top) {
    const int client = SumPageStoreClient(clientView);
    QFont font = ElementFont(style_.summaryBody);
    const int years = printOptions_.GetYearsToPrint();
    const int n = settings_.columns;
    const bool portrait = style_.printer.portrait;
    TPrintText t(printer_);
    if (portrait) {
        t.SetRelativeColWidth(0, {50, 2300});
        t.SetRelativeColWidth(1, {0, 70, 110});
    } else {
        t.SetRelativeColWidth(0, {40, 1130, 100, n > 4 ? 1130 : 1430});
        // The last three stops are the first three moved by 1230, so the right-hand product of a
        // pair is indented like the left one: 0, 50 and 80 become 1230, 1280 and 1310.
        t.SetRelativeColWidth(1, {0, 50, 80, 1230, 1280, 1310});
    }
    t.WrLnTxt(".po 0");
    t.Set12Pitch();
    t.LF();
    t.LF();
    t.WrTxt(Util::GetPrintString(settings_.french, PS_POLICY));
    bool bestHeading = false;
    if (printOptions_.bestRatings) {
        const int mode = -1;
        // Looks for the first product for which Rating returns 1. One is enough: the loop stops
        // there, and bestHeading later brings in the matching note at the foot of the page. If
        // none is found, that note is left out.
        for (int item = firstItem; item < n; ++item) {
            std::string first, second;
            store_.ClearResultType(options_.interestRate, options_.taxRate);
            store_.Recompute(client, false, options_.perYear, options_.ShowWaiver(), options_.ShowPVAccum(), years);
            if (store_.Rating(mode, 0, item, first, second) != 1) continue;
            if (!portrait) {
                SumPageRight(t, 1, "A.M. Best Ratings**");
                if (n > 6) SumPageLeft(t, 3, Util::GetPrintString(settings_.french, PS_POLICY));
            }
            if (n > 6) {
                t.RightJustify();
                t.WrTxt("A.M.Best Ratings**");
            }
            bestHeading = true;
            break;
        }
    } else {
        t.LF();
    }
    t.LF();

    std::vector<std::pair<int, int>> items;  // left item, right partner or -1
    // One product to a row, at most kPortraitSummaryItems on a page; the bound n shortens the last
    // page.
    if (portrait) {
        for (int item = firstItem; item < std::min(firstItem + kPortraitSummaryItems, n); ++item)
            items.emplace_back(item, -1);
    } else {
        // Six rows at most, each pairing a product with the one six places on: item 1 stands
        // beside item 7, numbered "2-" and "8-". A partner outside the store's columns or not
        // valid becomes -1 and leaves the right half blank.
        for (int item = 0; item < std::min(n, 6); ++item) {
            const bool partner = item + 6 < Pick5Columns && store_.ColumnInfo(0, item + 6).Valid;
            items.emplace_back(item, partner ? item + 6 : -1);
        }
    }
    for (const auto& [left, right] : items) {
        const ProductLines a = DescribeProductLine(client, left, years);
        const ProductLines b = right >= 0 ? DescribeProductLine(client, right, years) : ProductLines{};
        auto titleAt = [&](const ProductLines& lines, int item, int numberStop, int titleStop, int ratingStop) {
            if (lines.title.empty()) return;
            SumPageRight(t, numberStop, std::to_string(item + 1) + "-");
            t.Set16Pitch();
            t.BoldOn();
            SumPageLeft(t, titleStop, lines.title);
            // Bold is switched off only if the body itself is not bold; otherwise the lines after
            // the title would lose their weight.
            if (!style_.summaryBody.bold) t.BoldOff();
            t.Set12Pitch();
            SumPageRight(t, ratingStop, lines.rating1);
        };
        titleAt(a, left, 0, 1, 1);
        if (right >= 0) titleAt(b, right, 2, 4, 3);
        t.LF();
        SumPageLeft(t, 1, a.description);
        if (printOptions_.bestRatings && !a.description.empty()) SumPageRight(t, 1, a.rating2);
        if (right >= 0) {
            SumPageLeft(t, 4, b.description);
            if (printOptions_.bestRatings && !b.description.empty()) SumPageRight(t, 3, b.rating2);
        }
        t.LF();
        // All three lines are advanced even when empty, so every product takes six lines with its
        // title, description and closing blank, and the two halves of a landscape row stay level.
        for (auto part : {&ProductLines::renewal, &ProductLines::premium, &ProductLines::modal}) {
            SumPageLeft(t, 2, a.*part);
            if (right >= 0) SumPageLeft(t, 5, b.*part);
            t.LF();
        }
        t.LF();
    }
    // Brings the notes to the same line however few products the page holds.
    if (portrait) t.LFToLineNum(53);
    if (bestHeading) {
        t.AddSpaces(5);
        t.WrLnTxt(Util::GetPrintString(settings_.french, PS_BEST));
    } else {
        // A blank line takes the place of the missing note, so the lines below keep their
        // position.
        t.LF();
    }
    t.Set12Pitch();
    t.AddSpaces(5);
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT1));
    t.AddSpaces(5);
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT2));
    int ten = 10, twelve = 12, sixteen = 16;
    const QPoint position(printer_.StartingLeft(), top);
    t.printTextBlock(settings_.header, p, plan.NumPages, style_.printer.variableFontSize, position, &font, ten, twelve,
                     sixteen);
}

// Shows the first policy's capital being used up over 20 years.
void PickPrintout::PvacPage(int p, const PickPagePlan& plan, int clientView) {
    const int client = SumPageStoreClient(clientView);
    D_ResultT results{};
    // Always annual premiums over 20 years, whatever mode and period the user chose, because the
    // table below reads one yearly premium for each of its 20 rows.
    store_.Recompute(client, false, 1, options_.ShowWaiver(), options_.ShowPVAccum(), 20);
    store_.Results(results);
    const bool portrait = style_.printer.portrait;
    TPrintText t(printer_);
    t.WrLnTxt(".po 1");
    t.Set16Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrLnTxt("$99$");
    t.AddSpaces(12);
    t.WrTxt(Util::GetLangStr(settings_.french, "PVAC - Summary and Explanation", "VAPA - Sommaire et Explanation"));
    t.RightJustify();
    t.WrLnTxt("Page $4$ " + Util::GetPrintString(settings_.french, PS_OF) + " $5$");
    t.Set12Pitch();
    t.LF();
    const bool french = settings_.french;
    const char* english[] = {
        "PVAC is the \"Present Value Accumulated Cost\" of a life insurance policy, ",
        "for a given period of time, for a given interest and tax assumption. ",
        "To better understand this concept in layman's terms, PVAC is the lump ",
        "sum of money necessary to pay the future annual premiums of the policy ",
        "for the time period indicated.  This assumes that the lump sum of money ",
        "is invested each year at the specified interest rate (less any tax ",
        "assumption) throughout the period.  The following example is based upon ",
        "the first policy from the preceding illustration. "};
    // Some literals are split after an escape, as in "pr\xE9" "cis", because a hex escape takes in
    // every hex digit that follows; an unsplit "c" or "e" would be read as part of the character
    // code.
    const char* frenchText[] = {
        "VAPA est la \"Valeur Actuelle des Prix Amass\xE9s\" d'une police, ",
        "a temps pr\xE9""cis, pour un imp\xF4t et un int\xE9r\xEAt sp\xE9""cifiques.  ",
        "Pour simplicit\xE9, VAPA est la somme d'argent n\xE9""cessaire pour ",
        "payer les primes annuelles f\xFBtures de la police pour le temps ",
        "indiqu\xE9.  Celui-ci suppose la somme d'argent sera invest\xE9 ",
        "chaque ann\xE9""e au taux d'int\xE9r\xEAt sp\xE9""cifique (moins des imp\xF4ts)",
        "durant la periode.  L'exemple suivant s'applique \xE0 la ",
        "premi\xE9re police par l'illustration aneterieure."};
    std::string paragraph;
    // The pieces join into one paragraph that is wrapped again to the page's width, so their own
    // line ends do not matter. Both languages must keep exactly eight pieces.
    for (int i = 0; i < 8; ++i) paragraph += french ? frenchText[i] : english[i];
    t.WrWrapTxt(portrait ? 80 : 120, paragraph);
    t.LF();
    t.LF();

    // In a multi-life view client is -1, which is no client of the store, so the names come from
    // client 0.
    const _ColHeader heading = store_.ColumnInfo(client < 0 ? 0 : client, 0);
    t.WrLnTxt(TrimmedField(heading.P5CompName, sizeof heading.P5CompName) + " - " +
              TrimmedField(heading.P5ProdName, sizeof heading.P5ProdName));
    const double rate = options_.interestRate, tax = options_.taxRate;
    // Tax is a percentage of the interest, not of the capital: a rate of 6 with a tax of 25 gives
    // 4.5. Without tax the rate stays as it is.
    const double afterTax = rate * (1 - tax / 100);
    double capital = results.Indices[0][3];
    t.WrTxt(Util::GetLangStr(settings_.french, "Initial Capital ", "Capital Inital ") + MoneyText::Dollars(capital, 2));
    t.Tab();
    t.WrLnTxt(Util::GetLangStr(settings_.french, "Initial Premium ", "Prime Initiale ") +
              MoneyText::Dollars(results.Results[0][0], 2));
    t.WrTxt(Util::GetLangStr(settings_.french, "Interest ", "Int\xE9r\xEAt ") + PickFixed2(rate));
    if (tax != 0) {
        t.WrTxt(Util::GetLangStr(settings_.french, "  Taxation ", "  Imp\xF4t ") + PickFixed2(tax));
        t.Tab();
        t.WrTxt(Util::GetLangStr(settings_.french, "After Tax Interest ", "L'int\xE9r\xEAt apr\xE8s-imp\xF4ts ") +
                PickFixed2(afterTax));
    }
    t.LF();
    t.LF();
    t.WrLnTxt(".pl");
    t.WrTxt(Util::GetLangStr(settings_.french, "Year     Investment                     Capital left to",
                             "Ann\xE9""e  Capital pour                   Capital qui reste"));
    t.Tab();
    t.WrLnTxt(Util::GetLangStr(settings_.french, "     Interest", "      Int\xE9r\xEAt"));
    t.WrTxt(Util::GetLangStr(settings_.french, "            Capital      Premium          Earn Interest",
                             "      Investissment        Prime  pour gagner l'int\xE9r\xEAt"));
    t.Tab();
    t.WrLnTxt(Util::GetLangStr(settings_.french, "    After Tax", "Net Apr\xE8s Imp\xF2t"));
    t.WrLnTxt(".pl");
    // These six lines stand beside years 15 to 20, indexed by year less 15, so their number is
    // tied to the last six rows of the table.
    const std::array<const char*, 6> landscapeRemark = {
        french ? "C'est evident que VAPA est une bonne" : "As you can see, the PVAC is a good indication",
        french ? "inidication du coute vertable total d'une" : "of the total real cost of a life insurance",
        french ? "police, parce qu'il utilise la valeur-temps" : "policy as it takes into account the time",
        french ? "d'argent.  Vapa est une bonne fa\xE7on de" : "value of money.  The PVAC is a good basis",
        french ? "comparer des polices et les coutes" : "upon which to compare insurance policy costs",
        french ? "d'une produit contre des autres." : "from one product to another."};
    // The premium leaves the capital first and only the rest earns interest. With a capital of
    // 1000, a premium of 100 and 4.5 percent after tax, 900 is left, it earns 40.50, and the next
    // year opens with 940.50.
    for (int year = 1; year <= 20; ++year) {
        const double premium = results.Results[0][year - 1];
        const double left = capital - premium;
        const double interest = left * afterTax / 100;
        const std::string leftText = MoneyText::Dollars(left, 2);
        // The widths 3, 16, 13 and 22 put the right edges of the columns at characters 3, 19, 32
        // and 54; a remaining capital that starts with a minus sign gets one character more.
        std::string row = SumPageRightAligned(std::to_string(year), 3) +
                          SumPageRightAligned(MoneyText::Dollars(capital, 2), 16) +
                          SumPageRightAligned(MoneyText::Dollars(premium, 2), 13) +
                          SumPageRightAligned(leftText, leftText[0] == '-' ? 23 : 22);
        t.WrTxt(row);
        t.Tab();
        t.WrTxt(SumPageRightAligned(MoneyText::Dollars(interest, 2), 13));
        if (!portrait && year >= 15) t.WrTxt("    " + std::string(landscapeRemark[year - 15]));
        t.LF();
        // Interest is rounded to the cent before it is carried over, so fractions of a cent do not
        // build up from row to row: 40.52475 adds 40.52.
        capital = left + std::round(interest * 100) / 100;
    }
    if (portrait) {
        t.LF();
        const char* remark[] = {
            french ? "C'est evident que VAPA est une bonne inidication du coute vertable"
                   : "As you can see, the PVAC is a good indication of the total real cost of",
            french ? "total d'une police, parce qu'il utilise la valeur-temps d'argent."
                   : "a life insurance policy as it takes into account the time value of",
            french ? "Vapa est une bonne fa\xE7on de comparer des polices et les coutes"
                   : "money.  The PVAC is a good basis upon which to compare insurance policy",
            french ? "d'une produit contre des autres." : "costs from one product to another."};
        for (const char* line : remark) t.WrLnTxt(line);
        t.LFToLineNum(66 - printer_.GetCanvasPosition().y() / 15);
        t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT1));
        t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT2));
    }
    int ten = 10, twelve = 12, sixteen = 16;
    // The table is aligned with blanks, so it needs a fixed-pitch font rather than the style's
    // body font that the summary page uses.
    const QFont fixed = PrintFont("Courier New", 10);
    t.printTextBlock(settings_.header, p, plan.NumPages, style_.printer.variableFontSize,
                     printer_.GetCanvasPosition(), &fixed, ten, twelve, sixteen);
}
