/*
 * Lays out the comparison printout as a recorded document with two kinds of page: product blocks
 * two abreast, and a plain list of the grid's rows. PlanInput describes the rows for the page
 * planner; Record takes a plan and runs RecordPages, which writes each page as header, body and
 * footer into one TPrintText. The body has to come before the footer, because it collects the
 * legend flags and, through pageShowsCash_, decides how far down the footer starts. Row numbers in
 * a plan count from 1, and a row with a negative result is a header.
 */
#include "quote/printouts/comparison_printout.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "frame/core/program_context.h"
#include "frame/core/print_strings.h"
#include "print/pages/page_printer.h"
#include "print/text/print_text.h"
#include "frame/core/trimmed_text.h"
#include "print/pages/recorded_document.h"
#include "quote/printouts/printed_health_mark.h"

namespace {

// Blocks: label at the left, the two values right-justified in columns 5
// and 6 (left product) and 8 and 9 (right product); the right product starts
// at the middle of the line.
constexpr std::array<int, 10> kBlockColumns{190, 0, 0, 0, 0, 450, 450, 300, 450, 450};
constexpr std::array<int, 10> kBlockStarts{20, 0, 0, 0, 0, 0, 1185, 2250, 950, 1220};
// Column numbers for the first and second value of a half. WriteBlock also puts the convertible
// text into the second one, so these must match the right-justified entries of kBlockColumns.
constexpr int kLeftValues[2] = {5, 6};
constexpr int kRightValues[2] = {8, 9};

// List pages: company, rating and product from the left; the annual and the
// premium right-justified in columns 5 and 6; the class, the discount mark
// and the health word after them.
constexpr std::array<int, 10> kListColumns{0, 0, 0, 0, 0, 1660, 300, 0, 300, 90};
constexpr std::array<int, 10> kListStarts{20, 820, 900, 0, 0, 0, 0, 2080, 0, 0};
constexpr int kListLastLine = 52;

// The first index is the kind worked out in Title (0 for 'A', 1 for 'V', 2 for 'I'), the second is
// 1 for French. The literals are split after \xE9 because a following e would be read as one more
// hex digit of the escape.
const char* const kOrderedPrefix[3][2] = {
    {"Premium Accumulation Comparison of:  ", "Examen des Primes Accumul\xE9" "es:  "},
    {"Present Value Comparison of:  ", "Examen des Valeurs Pr\xE9sentes:  "},
    {"Interest-Adjusted comparison of: ", "Examen Int\xE9r\xEAt-Ajust\xE9: "},
};

// Indexed by settings_.ciGroup, 0 to 3. Each entry brings its own leading blank, since Title
// appends it directly.
const char* const kCiGroups[4] = {" (Critical Insurance)", " (CI with ROP on Death)", " (CI with ROP)",
                                  " (CI with ROP & ROP on Death)"};

// Each pass removes one blank of the first pair found, so a run of any length shrinks to a single
// blank: three become two, then one. The text gets shorter every time, which ends the loop.
std::string CollapseDoubleBlanks(std::string text) {
    for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
    return text;
}

std::string Cut40(const std::string& text) { return text.substr(0, 40); }

// Empty text returns before the column is opened, so callers can pass blank values freely and the
// line stays as it was.
void RightInColumn(TPrintText& t, int column, const std::string& text) {
    if (text.empty()) return;
    t.RightJustifyColN(column);
    t.WrTxt(text);
    t.EndRightJustifyColN();
}

}  // namespace

std::string JointTypeText(int jointType) {
    switch (jointType) {
        case 1: return "Joint Life first-to-die";
        case 2: return "Joint Life last-to-die, premiums payable to second death";
        case 3: return "Joint Life last-to-die, premiums payable to first death";
        default: return {};
    }
}

ComparisonPrintout::ComparisonPrintout(const ComparisonPrintoutSettings& settings,
                                       const std::vector<ComparisonPrintRow>& rows, ComparisonProductSource& source)
    : settings_(settings), rows_(rows), source_(source) {}

// The three value options that give pages ordered by cost. Title maps the same letters to its
// prefixes, so a new letter has to be added in both places.
bool ComparisonPrintout::OrderedOption() const {
    return settings_.valueOption == 'A' || settings_.valueOption == 'I' || settings_.valueOption == 'V';
}

// Pushes one entry for each row, in the order of rows_. The row numbers that come back in the plan
// are used as rows_[number - 1], so leaving a row out here would shift every later page entry.
ComparisonPlanInput ComparisonPrintout::PlanInput(int compPrint, int sumPrint, bool individualClientPages) const {
    ComparisonPlanInput input;
    bool categories = false, smoker = false;
    for (const ComparisonPrintRow& row : rows_) {
        const bool header = row.grid.result < 0;
        const bool nonSmoker = !header && row.grid.line.nonSmokerRates;
        input.rows.push_back({header, row.valid, row.highlighted, nonSmoker});
        // Only a header with text in its company cell counts as a category; a blank header does
        // not change the layout.
        if (header && !Trimmed(row.grid.Cell(ComparisonColumns::Company)).empty()) categories = true;
        if (nonSmoker) smoker = true;
    }
    // Categories win over the smoker split: a grid with both named headers and non-smoker rows is
    // laid out as MultiCategory.
    input.layout = categories ? ComparisonPrintLayout::MultiCategory
                   : smoker   ? ComparisonPrintLayout::SmokerSplit
                              : ComparisonPrintLayout::Plain;
    input.numValidNonSmoke = settings_.validNonSmokerRows;
    input.compPrint = compPrint;
    input.sumPrint = sumPrint;
    input.guaranteedOnly = settings_.guaranteedOnly;
    input.orderedPage = OrderedOption();
    // Separate pages for each client are passed on only when there are several lives, whatever the
    // caller asked for.
    input.individualClientPages = individualClientPages && MultiLife();
    return input;
}

// The tab code moves to the middle of the line, where the right product starts. A dot marks the
// division when no vertical lines are drawn; with lines, DrawVerticalLines does that job and a
// blank is enough.
std::string ComparisonPrintout::Separator() const {
    return std::string(1, PrintCode::MidTab) + (settings_.verticalLines ? " " : ". ");
}

// Built from the inside out: category text, " Survey" in English only, the insurance group, the
// page's category, and last the ordered prefix in front. With option 'V', English and the category
// text "Term" the result is "Present Value Comparison of:  Term Survey".
std::string ComparisonPrintout::Title(const PlannedPage& page) const {
    std::string title = settings_.categoryText;
    if (!settings_.french) title += " Survey";
    if (settings_.critical && settings_.ciGroup >= 0 && settings_.ciGroup < 4) title += kCiGroups[settings_.ciGroup];
    // The bounds are checked before the lookup because categoryRow counts from 1; a page without a
    // usable category row simply gets no suffix.
    if (page.category >= 0 && page.categoryRow >= 1 && page.categoryRow <= static_cast<int>(rows_.size()))
        title += " - " + Trimmed(rows_[static_cast<size_t>(page.categoryRow - 1)].grid.Cell(ComparisonColumns::Company));
    if (page.ordered) {
        const int kind = settings_.valueOption == 'A' ? 0 : settings_.valueOption == 'V' ? 1 : 2;
        title = kOrderedPrefix[kind][settings_.french ? 1 : 0] + title;
    }
    return title;
}

// One string holds both halves of the line: ages at the left, then a right-justify code, then
// sexes and smoking classes. Clients aged 45 and 42 begin it with "Ages Last: 45/42". The accented
// letters are single bytes, as in the other French literals here.
std::string ComparisonPrintout::GetJointInfoString() const {
    const auto& a = settings_.clients[0];
    const auto& b = settings_.clients[1];
    const bool fr = settings_.french;
    auto sex = [fr](bool male) { return std::string(male ? (fr ? "Homme" : "Male") : (fr ? "Femme" : "Female")); };
    auto cls = [fr](const ComparisonPrintClient& c) {
        // Preferred is tested first, so the smoker flag then only picks between the two preferred
        // wordings.
        if (c.preferred)
            return std::string(c.smoker ? (fr ? "Fumeur pr\xE9" "f\xE9r\xE9" : "Preferred Smoker")
                                        : (fr ? "Non-fumeur pr\xE9" "f\xE9r\xE9" : "Preferred Non-Smoker"));
        return std::string(c.smoker ? (fr ? "Fumeur" : "Smoker") : (fr ? "Non-fumeur" : "Non-Smoker"));
    };
    std::string line = std::string(fr ? "\xE2ges dernier: " : "Ages Last: ") + std::to_string(a.actualAge) + "/" +
                       std::to_string(b.actualAge) + std::string(17, ' ') +
                       (fr ? "\xE2ges plus pr\xE8s: " : "Ages Nearest: ") + std::to_string(a.nearestAge) + "/" +
                       std::to_string(b.nearestAge);
    line += PrintCode::RightJustify;
    line += sex(a.male) + "/" + sex(b.male) + std::string(16, ' ') + cls(a) + "/" + cls(b);
    return line;
}

// Three cases run through the whole header: several lives on one page (clientNum below 0), several
// lives with a page for one client, and a single or joint quote. The $n$ marks are written as they
// stand; the client block, page number and page total are handed over later, in RecordPages.
void ComparisonPrintout::PrintHeader(TPrintText& t, const PlannedPage& page) {
    const bool multi = MultiLife();
    t.Set10Pitch();
    t.WrTxt("$1$");
    if (!settings_.licenseLine.empty() && !settings_.canadian) t.WrTxt(" " + settings_.licenseLine);
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();

    t.UnderLine();
    t.BoldOn();
    t.WrTxt(Title(page));
    t.UnderLine();
    std::string mode = settings_.modeLabel;
    if (settings_.waiver) {
        // The count 12 is the length of "W/Disability" and must change with it. The mark is taken
        // out of the mode label because the waiver wording is added in full just below.
        for (size_t at; (at = mode.find("W/Disability")) != std::string::npos;) mode.erase(at, 12);
        mode = Trimmed(mode) + " " +
               Util::StrReverseIfFrench(settings_.french,
                                        Util::GetLangStr(settings_.french, "Including Disability", "ajout\xE9"),
                                        Util::GetPrintString(settings_.french, PS_WAIVER));
    }
    t.AddSpaces(5);
    t.RightJustify();
    t.WrTxt(mode);
    t.LF();
    if (page.ordered) {
        // Only 'I' is worded as an index; 'A' and 'V' both read as an accumulation.
        const bool index = settings_.valueOption == 'I';
        const std::string years = std::to_string(settings_.totalYears);
        if (settings_.french)
            t.WrTxt(std::string("Par ordre de la plus basse ") + (index ? "index " : "accumulation ") + "de primes " +
                    (settings_.guaranteedHigh ? "garanties, " : "projet\xE9" "es, ") + " pour " + years + " ans.");
        else
            t.WrTxt(std::string("Ordered on ") + (settings_.guaranteedHigh ? "highest" : "lowest") +
                    " projected Premium " + (index ? "index" : "accumulation") + " for " + years + " years.");
    }
    t.LF();
    t.BoldOff();

    // The minimum size is printed only together with a minimum rating; without a rating the whole
    // line is left out.
    if (!settings_.minRating.empty()) {
        t.WrTxt("** Minimum Best Rating: " + CollapseDoubleBlanks(settings_.minRating));
        t.WrTxt("  Minimum size Category: " + CollapseDoubleBlanks(settings_.minSize));
        t.LF();
    }

    const auto& clients = settings_.clients;
    if (multi && page.clientNum < 0) {
        t.WrTxt(Util::GetPrintString(settings_.french, PS_FACEAMOUNTS) + " ");
        t.WrBoldTxt(clients[0].faceAmount + ", " + clients[1].faceAmount, "");
        t.LF();
        t.LF();
        t.WrTxt(Util::GetPrintString(settings_.french, PS_PREPARED_FOR) + clients[0].name + " " + clients[0].summary +
                " & " + clients[1].name + " " + clients[1].summary);
    } else if (multi) {
        // Any client number other than 1 falls back to the first client, so the index stays within
        // the two clients.
        const auto& c = clients[static_cast<size_t>(page.clientNum == 1 ? 1 : 0)];
        t.WrTxt(Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": ");
        t.WrBoldTxt(c.faceAmount, "");
        t.LF();
        t.LF();
        t.WrTxt(Util::GetPrintString(settings_.french, PS_PREPARED_FOR) + c.name);
    } else {
        t.WrTxt(Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": ");
        t.WrBoldTxt("$13$", "");
        if (settings_.joint) t.WrTxt(" - " + JointTypeText(settings_.jointType));
        t.LF();
        t.LF();
        t.WrTxt(Util::GetPrintString(settings_.french, PS_PREPARED_FOR) +
                (settings_.joint ? clients[0].name + " & " + clients[1].name : std::string("$3$")));
    }
    t.RightJustify();
    t.WrTxt("Page $4$ " + Util::GetPrintString(settings_.french, PS_OF) + " $5$");
    t.LF();
    t.WrTxt(Util::GetPrintString(settings_.french, PS_PREPARED_BY) + "$2$");
    t.RightJustify();
    t.WrTxt("$6$");
    t.LF();
    t.LF();

    if (multi && page.clientNum < 0) {
        t.WrTxt(Util::GetPrintString(settings_.french, settings_.multiSpousal ? PS_MULTI_SPOUSAL : PS_MULTI));
    } else if (multi) {
        const auto& c = clients[static_cast<size_t>(page.clientNum == 1 ? 1 : 0)];
        t.WrTxt(Util::GetPrintString(settings_.french, c.male ? PS_MALE : PS_FEMALE) +
                "Age: " + std::to_string(settings_.agesNearest ? c.nearestAge : c.actualAge));
        t.RightJustify();
        std::string smoker = (c.smoker ? "" : "Non-") + Util::GetPrintString(settings_.french, PS_SMOKER);
        // "Plus" is a refinement of preferred and is ignored for a client who is not preferred.
        if (c.preferred) smoker += " " + Util::GetPrintString(settings_.french, PS_PREFERRED) + (c.plus ? " Plus" : "");
        t.WrTxt(smoker);
    } else if (settings_.joint) {
        t.WrTxt(GetJointInfoString());
    } else {
        t.WrTxt("$20$ " + settings_.ageLabel);
        t.RightJustify();
        // A non-smoker page writes the class itself in place of the $21$ mark, since the page
        // shows non-smoker rates whatever the client block says.
        t.WrTxt(page.nonSmoker ? "Non-" + Util::GetPrintString(settings_.french, PS_SMOKER) + " $22$ $23$"
                               : "$21$ $22$ $23$");
    }
    t.LF();
    t.WrLnTxt(".pl");
}

// Writes one block, line by line, across both halves. Either product may be null: its half stays
// blank, but the separator is still written, so the right product keeps its place. Premium rows
// are selected for both sides first, because the number of lines depends on the longer side.
void ComparisonPrintout::WriteBlock(TPrintText& t, const ComparisonPrintedProduct* left,
                                    const ComparisonPrintedProduct* right, bool ordered, PrintoutLegendFlags& flags) {
    const std::string sep = Separator();
    const ComparisonPrintedProduct* products[2] = {left, right};
    PremiumRowChoice choice;
    choice.ordered = ordered;
    choice.modal = settings_.mode != PaymentMode::Annual;
    // Repeated premiums are skipped only for option 'N' without waiver.
    choice.skipRepeats = settings_.valueOption == 'N' && !settings_.waiver;
    choice.waiver = settings_.waiver;
    choice.guaranteedOnly = settings_.guaranteedOnly;
    std::vector<ComparisonPremiumRow> premiumRows[2];
    for (int side = 0; side < 2; ++side)
        if (products[side]) premiumRows[side] = ComparisonPremiumRows::Select(products[side]->grid, choice, flags);

    auto textLine = [&](auto field, bool bold) {
        for (int side = 0; side < 2; ++side) {
            if (side == 1) t.WrTxt(sep);
            if (!products[side]) continue;
            const std::string text = field(*products[side]);
            if (bold)
                t.WrBoldTxt(text, "");
            else
                t.WrTxt(text);
        }
        t.LF();
    };
    // pick is called only for a side that has a product, which is why the lambdas passed in may
    // dereference products[side] without a test.
    auto valuesLine = [&](auto pick) {
        for (int side = 0; side < 2; ++side) {
            if (side == 1) t.WrTxt(sep);
            if (!products[side]) continue;
            const int* columns = side == 0 ? kLeftValues : kRightValues;
            const auto [label, v1, v2] = pick(side);
            t.WrTxt(label);
            RightInColumn(t, columns[0], v1);
            RightInColumn(t, columns[1], v2);
        }
        t.LF();
    };
    // Decides for both halves together: an optional line is printed when either product needs it,
    // and the other half then leaves it blank. Deciding for each side alone would put the two
    // halves out of step.
    auto anyOf = [&](auto test) { return (left && test(*left)) || (right && test(*right)); };

    textLine([](const ComparisonPrintedProduct& p) { return Cut40(p.companyName); }, true);
    textLine([](const ComparisonPrintedProduct& p) { return Cut40(p.productName); }, false);
    textLine([](const ComparisonPrintedProduct& p) { return p.category; }, false);
    if (anyOf([](const ComparisonPrintedProduct& p) { return !p.ratingPhrase.empty(); }))
        textLine([](const ComparisonPrintedProduct& p) { return p.ratingPhrase; }, false);
    valuesLine([&](int side) {
        const ComparisonPrintedProduct& p = *products[side];
        // With guaranteed values only, the first heading is empty and RightInColumn leaves its
        // column out.
        return std::array<std::string, 3>{"", settings_.guaranteedOnly ? std::string() : p.heading1, p.heading2};
    });
    // With cash values only the first premium row is printed, then the cash
    // values; a discounted first year also its second row, the premium of the
    // years after it.
    const bool cash = anyOf([](const ComparisonPrintedProduct& p) { return p.ShowsCashValues(); });
    // Cash values on either side shorten the premium rows of both. The minimum keeps resize from
    // adding blank rows: three rows become two with a discounted first year and one otherwise,
    // while an empty list stays empty.
    if (cash)
        for (int side = 0; side < 2; ++side)
            if (products[side])
                premiumRows[side].resize(std::min(premiumRows[side].size(),
                                                  products[side]->discountedFirstYear ? size_t{2} : size_t{1}));
    // The longer side sets the number of lines. With four rows at the left and two at the right,
    // the right half gets empty text for the last two.
    const size_t lines = std::max(premiumRows[0].size(), premiumRows[1].size());
    for (size_t i = 0; i < lines; ++i)
        valuesLine([&](int side) {
            const auto& rows = premiumRows[side];
            if (i >= rows.size()) return std::array<std::string, 3>{};
            return std::array<std::string, 3>{rows[i].label, rows[i].value1, rows[i].value2};
        });
    if (cash) {
        // Remembered for the whole page: PrintFooter reads it to start lower, even if only one of
        // the blocks shows cash values.
        pageShowsCash_ = true;
        valuesLine([&](int side) {
            const ComparisonPrintedProduct& p = *products[side];
            return std::array<std::string, 3>{"", p.cashHeading, p.paidHeading};
        });
        const size_t cashLines = std::max(products[0] ? products[0]->cashRows.size() : 0,
                                          products[1] ? products[1]->cashRows.size() : 0);
        for (size_t i = 0; i < cashLines; ++i)
            valuesLine([&](int side) {
                const auto& rows = products[side]->cashRows;
                if (i >= rows.size()) return std::array<std::string, 3>{};
                return std::array<std::string, 3>{rows[i].label, rows[i].value1, rows[i].value2};
            });
    }
    t.WrTxt(sep);
    t.LF();
    // Only the first comment of a product is printed, and the line is dropped when it is blank or
    // absent on both sides.
    if (anyOf([](const ComparisonPrintedProduct& p) { return !p.comments.empty() && !Trimmed(p.comments[0]).empty(); }))
        textLine([](const ComparisonPrintedProduct& p) { return p.comments.empty() ? "" : Trimmed(p.comments[0]); },
                 false);
    for (int side = 0; side < 2; ++side) {
        if (side == 1) t.WrTxt(sep);
        if (!products[side]) continue;
        t.WrTxt(products[side]->renewableTo);
        RightInColumn(t, side == 0 ? kLeftValues[1] : kRightValues[1], products[side]->convertibleTo);
    }
    t.LF();
    t.LF();
    t.WrLnTxt(".pl");
}

// Takes the page's rows in pairs, left then right. Five rows make blocks starting at 0, 2 and 4,
// the last with a left product only. A row that is out of range, a header or not quoted leaves its
// half blank instead of moving the next product up.
void ComparisonPrintout::PrintBody(TPrintText& t, const PlannedPage& page, PrintoutLegendFlags& flags) {
    t.SetRelativeColWidth(0, kBlockColumns);
    t.SetRelativeColWidth(1, kBlockStarts);
    for (size_t i = 0; i < page.gridRows.size(); i += 2) {
        ComparisonPrintedProduct products[2];
        bool quoted[2] = {false, false};
        for (size_t side = 0; side < 2 && i + side < page.gridRows.size(); ++side) {
            const int row = page.gridRows[i + side];
            if (row < 1 || row > static_cast<int>(rows_.size())) continue;
            const int result = rows_[static_cast<size_t>(row - 1)].grid.result;
            // The client number goes along with the result, so a page for one client is quoted for
            // that client.
            if (result >= 0) quoted[side] = source_.Quote(result, page.clientNum, products[side]);
            // The rating legend is wanted only when a minimum rating was set and a quoted product
            // on this page has a rating phrase.
            if (quoted[side] && !Trimmed(products[side].ratingPhrase).empty() && !settings_.minRating.empty())
                flags.Best = true;
        }
        WriteBlock(t, quoted[0] ? &products[0] : nullptr, quoted[1] ? &products[1] : nullptr, page.ordered, flags);
    }
}

// Depends on what the body left behind: flags gives the legend and pageShowsCash_ the starting
// line. It must therefore run after the body.
void ComparisonPrintout::PrintFooter(TPrintText& t, const PrintoutLegendFlags& flags) {
    const std::string legend = BuildLegendString(flags, settings_.french);
    const auto [first, second] = SplitLegend(legend);
    int target = pageShowsCash_ ? 63 : settings_.font.family() == "Arial" ? 58 : 57;
    // A second legend line needs room, so the footer starts one line higher and the texts below
    // keep their position: 63 becomes 62 on a page with cash values.
    if (!second.empty()) --target;
    t.LFToLineNum(target);
    if (!first.empty()) t.WrLnTxt(first);
    if (!second.empty()) t.WrLnTxt("    " + second);
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT1));
    t.WrLnTxt(Util::GetPrintString(settings_.french, PS_EFFORT2));
    // The warnings are for Canadian printouts only. Special case 'U' is tested first, so a quote
    // that is also critical gets just the 'U' warnings.
    if (settings_.canadian && settings_.specialCase == 'U') {
        t.LF();
        for (TPrintString s : {PS_ULWARNING1, PS_ULWARNING2, PS_ULWARNING3, PS_ULWARNING4})
            t.WrLnTxt(Util::GetPrintString(settings_.french, s));
        t.LF();
        for (TPrintString s : {PS_ULWARNING5, PS_ULWARNING6, PS_ULWARNING7, PS_ULWARNING8, PS_ULWARNING9})
            t.WrLnTxt(Util::GetPrintString(settings_.french, s));
    } else if (settings_.canadian && settings_.critical) {
        t.LF();
        for (TPrintString s : {PS_CIWARNING1, PS_CIWARNING2, PS_CIWARNING3, PS_CIWARNING4, PS_CIWARNING5, PS_CIWARNING6})
            t.WrLnTxt(Util::GetPrintString(settings_.french, s));
    }
    if (settings_.healthResults) t.WrLnTxt(Util::GetPrintString(settings_.french, PS_HEALTH));
}

// A shorter header for list pages, which always cover all clients: page.clientNum plays no part,
// so the function takes no page.
void ComparisonPrintout::PrintHeader2(TPrintText& t) {
    const auto& clients = settings_.clients;
    const bool multi = MultiLife();
    t.Set10Pitch();
    t.WrTxt("$1$");
    t.RightJustify();
    t.WrTxt("$99$");
    t.LF();
    std::string prepared = "Prepared ";
    // The second name is added only after a first one, and only for several lives or a joint
    // quote; with a blank first name neither is printed.
    if (!Trimmed(clients[0].name).empty()) {
        prepared += "for " + clients[0].name;
        if ((multi || settings_.joint) && !Trimmed(clients[1].name).empty()) prepared += ", " + clients[1].name;
    }
    t.WrTxt(prepared + " by $2$");
    t.RightJustify();
    t.WrTxt("$6$");
    t.LF();
    if (multi) {
        t.WrTxt(Util::GetPrintString(settings_.french, PS_FACEAMOUNTS) + " ");
        t.WrBoldTxt(clients[0].faceAmount + ", " + clients[1].faceAmount, "");
    } else {
        t.WrTxt(Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": ");
        t.WrBoldTxt("$13$", "");
        if (settings_.joint) t.WrTxt(" - " + JointTypeText(settings_.jointType));
    }
    t.RightJustify();
    t.WrTxt("Page $4$ " + Util::GetPrintString(settings_.french, PS_OF) + " $5$");
    t.LF();
    // Joint is tested before several lives here, the reverse of PrintHeader, so the joint line
    // wins if both hold.
    if (settings_.joint) {
        t.WrTxt(GetJointInfoString());
    } else if (multi) {
        for (size_t k = 0; k < 2; ++k) {
            const auto& c = clients[k];
            if (k) t.AddSpaces(4);
            std::string label = "Age: " + std::to_string(settings_.agesNearest ? c.nearestAge : c.actualAge) + " " +
                                Util::GetPrintString(settings_.french, c.male ? PS_MALE : PS_FEMALE) +
                                (c.smoker ? "" : "Non-") + Util::GetPrintString(settings_.french, PS_SMOKER);
            if (c.preferred) label += " " + Util::GetPrintString(settings_.french, PS_PREFERRED);
            t.WrTxt(label);
        }
    } else {
        t.WrTxt("$20$ " + settings_.ageLabel);
        t.RightJustify();
        t.WrTxt("$21$ $22$ $23$");
    }
    t.LF();
    t.WrLnTxt(".pl");
}

// Writes one line for each planned row. Whether the grid has named categories is settled first,
// from all rows and not just this page's, because it decides where the premium column gets its
// heading.
void ComparisonPrintout::PrintBody2(TPrintText& t, const PlannedPage& page, PrintoutLegendFlags& flags) {
    t.SetRelativeColWidth(0, kListColumns);
    t.SetRelativeColWidth(1, kListStarts);
    bool multiCategory = false;
    // The same test as in PlanInput: a header counts only with text in its company cell.
    for (const auto& row : rows_)
        if (row.grid.result < 0 && !Trimmed(row.grid.Cell(ComparisonColumns::Company)).empty()) multiCategory = true;
    const PaymentMode mode = settings_.mode;
    // Any mode other than monthly, half-yearly or quarterly is worded as annual.
    const std::string modeWord = Util::GetPrintString(settings_.french, mode == PaymentMode::Monthly      ? PS_MONTHLY
                                                                       : mode == PaymentMode::HalfYearly ? PS_SHORT_SEMI
                                                                       : mode == PaymentMode::Quarterly  ? PS_QUARTERLY
                                                                                                         : PS_ANNUAL);
    // Without categories the page gets its own heading line here. With them the first header row
    // does this work, so a heading here would print twice.
    if (!multiCategory) {
        t.UnderLine();
        t.WrBoldTxt(settings_.categoryText, "");
        t.UnderLine();
        if (settings_.twoColumn) RightInColumn(t, 5, Util::GetPrintString(settings_.french, PS_ANNUAL));
        RightInColumn(t, 6, modeWord);
        t.LF();
    }
    bool firstHeader = true;
    for (int r : page.gridRows) {
        if (r < 1 || r > static_cast<int>(rows_.size())) continue;
        const ComparisonPrintRow& row = rows_[static_cast<size_t>(r - 1)];
        const ComparisonGridRow& grid = row.grid;
        const bool header = row.grid.result < 0;
        if (header) {
            t.UnderLine();
            t.WrBoldTxt(Trimmed(grid.Cell(ComparisonColumns::Company)) + Trimmed(grid.Cell(ComparisonColumns::Product)), "");
            t.UnderLine();
        } else {
            t.WrTxt(Cut40(Trimmed(grid.Cell(ComparisonColumns::Company))));
        }
        if (settings_.ratingShown && !header) {
            t.LeftJustifyColN(1);
            t.WrTxt(Trimmed(grid.Cell(ComparisonColumns::Rating)));
        }
        if (!header) {
            t.LeftJustifyColN(2);
            t.WrTxt(Cut40(Trimmed(grid.Cell(ComparisonColumns::Product))));
        }
        if (settings_.twoColumn) RightInColumn(t, 5, Trimmed(grid.Cell(ComparisonColumns::FirstPremium)));
        std::string premium = Trimmed(grid.Cell(ComparisonColumns::Premium));
        // The mode word stands as the column heading on the first header of the page only, and
        // never replaces a premium text already in the cell.
        if (header && multiCategory && firstHeader && premium.empty()) premium = modeWord;
        if (!header && row.highlighted) {
            premium += " *";
            // Every mark printed in the list sets its flag, so that the legend explains it; the
            // star here and the "#" below work alike.
            flags.Astericks = true;
        }
        RightInColumn(t, 6, premium);
        if (header) firstHeader = false;
        if (!header) {
            t.LeftJustifyColN(7);
            t.WrTxt(Trimmed(grid.Cell(ComparisonColumns::ClassText)));
            if (row.feeReduced && MultiLife()) {
                RightInColumn(t, 8, "#");
                flags.FeeReduced = true;
            }
            if (settings_.healthResults) RightInColumn(t, 9, PrintedHealthMark(grid.Cell(ComparisonColumns::Health)));
        }
        t.LF();
    }
    // Moves down to a fixed line however few rows were printed, so a short list leaves the footer
    // where a full one does.
    t.LFToLineNum(kListLastLine);
    t.LF();
    t.WrLnTxt(".pl");
}

// The order matters: the body fills flags and may set pageShowsCash_, and the footer uses both.
// The reset at the start keeps cash values on one page from moving the footer of the next.
PrintoutLegendFlags ComparisonPrintout::WriteComparisonPage(TPrintText& t, const PlannedPage& page) {
    PrintoutLegendFlags flags;
    pageShowsCash_ = false;
    PrintHeader(t, page);
    PrintBody(t, page, flags);
    PrintFooter(t, flags);
    return flags;
}

// The list writes no cash values, so after the reset its footer uses the starting line that goes
// with the font.
PrintoutLegendFlags ComparisonPrintout::WriteListPage(TPrintText& t, const PlannedPage& page) {
    PrintoutLegendFlags flags;
    pageShowsCash_ = false;
    PrintHeader2(t);
    PrintBody2(t, page, flags);
    // Only the list's own marks reach its legend.
    PrintoutLegendFlags listFlags;
    listFlags.Astericks = flags.Astericks;
    listFlags.FeeReduced = flags.FeeReduced;
    PrintFooter(t, listFlags);
    return listFlags;
}

void ComparisonPrintout::DrawVerticalLines(TPagePrinter& printer, const TPrintText& t) const {
    if (!t.LinesValid(0) || !t.LinesValid(3)) return;
    QPainter& canvas = printer.GetCanvas();
    canvas.save();
    // Width 0 gives Qt's cosmetic pen, one pixel wide at any scale. The save and restore around it
    // keep this pen from reaching later drawing on the canvas.
    canvas.setPen(QPen(Qt::black, 0));
    // The left side runs between the starting points of the two rules, the right side between
    // their end points.
    canvas.drawLine(t.LinesDrawnFromX[0], t.LinesDrawnFromY[0], t.LinesDrawnFromX[3], t.LinesDrawnFromY[3]);
    canvas.drawLine(t.LinesDrawnToX[0], t.LinesDrawnToY[0], t.LinesDrawnToX[3], t.LinesDrawnToY[3]);
    // The halves split where the separator puts the right product: the
    // middle of the printable width, not of the ruled line, which starts at
    // the margin.
    if (t.LinesValid(2)) {
        const int mid = printer.PixelPrintWidth() / 2;
        canvas.drawLine(mid, t.LinesDrawnFromY[0], mid, t.LinesDrawnFromY[3]);
    }
    canvas.restore();
}

// An empty plan returns before the printer is touched, so neither title nor orientation changes
// and no blank document is recorded.
void ComparisonPrintout::Record(TPagePrinter& printer, const ComparisonPagePlan& plan) {
    if (plan.PageCount() == 0) return;
    printer.SetTitle("Vellomark Comparison");
    printer.SetOrientation(TPrinterOrientation::poPortrait);
    // A quote that fails part way leaves the recorder ready for the next printout.
    RecordDocument(printer, [&] { RecordPages(printer, plan); });
}

// One TPrintText serves all pages, so each turn has to clear what the last one left, both the text
// and the ruled line positions. Old positions would let DrawVerticalLines draw the box of an
// earlier page.
void ComparisonPrintout::RecordPages(TPagePrinter& printer, const ComparisonPagePlan& plan) {
    TPrintText t(printer);
    const int total = plan.PageCount();
    for (int n = 1; n <= total; ++n) {
        const PlannedPage& page = plan.Pages()[static_cast<size_t>(n - 1)];
        // Called between pages only, before the second and each later one, so a plan of three
        // pages makes two calls and no blank page at either end.
        if (n > 1) printer.NewPage();
        t.ClearLinesValid();
        t.cls();
        if (page.kind == PlannedPage::Comparison)
            WriteComparisonPage(t, page);
        else
            WriteListPage(t, page);
        // Set again for every page, so a value changed during the call cannot carry over to the
        // next page.
        int ten = 10, twelve = 12, sixteen = 16;
        t.ClientTxtBlock(settings_.blockClient, settings_.stateNum, n, total, settings_.variableFontSize,
                         printer.GetCanvasPosition(), &settings_.font, ten, twelve, sixteen);
        t.cls();
        // Comes last because it needs this page's line positions. List pages get no vertical
        // lines, since they are not split into halves.
        if (page.kind == PlannedPage::Comparison && settings_.verticalLines) DrawVerticalLines(printer, t);
    }
}
