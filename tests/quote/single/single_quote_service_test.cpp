// The single-product quote service over the demo data: its year lines are the
// engine's, and the grid's typed cells carry the engine's figures, written as
// the window writes them, for a table of clients, products and modes.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/exports.h"
#include "engine/base/money_text.h"
#include "engine/base/option_set.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "quote/comparison/comparison_service.h"
#include "quote/single/single_quote_service.h"
#include "quote/single/single_year_lines.h"
#include "tests/quote/comparison/demo_quote_fixture.h"
#include "tools/demo_data/demo_tables.h"

namespace {

// Picks the first category of set '0' with the wanted kind. A years value of 0 matches whatever
// term the category has, which is how the whole life cases ask. It returns 0 when nothing matches,
// so callers assert on the letter before they look it up.
char SingleServiceCategory(PlanKind kind, int years) {
    for (const DemoCategory& category : DemoCategories())
        if (category.set == '0' && category.kind == kind && (years == 0 || category.years == years))
            return category.letter;
    return 0;
}

// Callback handed to Do1WorkF2. It ignores both arguments and answers 1.
int16_t SingleServiceAccept(int16_t, const char*) { return 1; }

// One client and mode to quote. The options go to the engine while letter and waivers choose the
// grid's columns, so they have to agree: the waiver case sets ODDoWaiver, letter 'W' and waivers
// together.
struct SingleServiceCase {
    int age;
    bool male, smoker;
    float face;
    PlanKind kind;
    int years;
    char letter;
    TOptionSet options;
    bool waivers;
};

class SingleQuoteServiceTest : public DemoQuoteTest {
protected:
    const ProgramContext context_{};

    static void SetClient(const SingleServiceCase& c) { SetFirstClient(c.age, c.male, c.smoker, false, c.face); }

    // The comparison of one category in the options' mode; its row count.
    static int LookUp(ComparisonService& comparison, char letter, TOptionSet options) {
        // Fields of the request not set here keep their defaults. The one-letter string limits the
        // comparison to a single category, so result indexes count rows of that category.
        ComparisonRequest request;
        request.categories = std::string(1, letter);
        request.options = options;
        return comparison.LookUp(request);
    }

    // Quotes the comparison's result as the window does when it opens it;
    // the number of year lines.
    static int QuoteResult(int result, TOptionSet options, TDFraggleArray& lives) {
        // The order matters: the lives are loaded first, the product lookup then takes them to
        // fill the indexes for this result, and the quote needs both. The lives stay with the
        // caller, who passes them on to the column setup. The category letter the lookup returns
        // is not used.
        Util::LoadFraggles(lives);
        TDCompProdIndexes indexes{};
        char category = 0;
        XRayGetSingleProductInfo(&indexes, &lives, result, &category);
        return Do1WorkF2(&indexes, options, &lives, &SingleServiceAccept, -1, 0);
    }
};

// The written text of a cell that holds an engine figure.
void ExpectFigure(const SingleYearCell& cell, double figure, const std::string& where) {
    // An ASSERT in a helper leaves only the helper, so the calling test goes on with its next
    // cell.
    ASSERT_EQ(cell.kind, SingleYearCell::Kind::Amount) << where;
    EXPECT_EQ(cell.value, figure) << where;
    const std::string text = SingleYearCellText(cell);
    EXPECT_EQ(text, MoneyText::SignedAmount(figure, 2) + (cell.marked ? " *" : "")) << where;
    // The written figure reads back as the engine's, to the cent shown.
    const std::optional<double> written = ParsePremiumFigure(MoneyText::SignedAmount(cell.value, 2));
    ASSERT_TRUE(written.has_value()) << where;
    // Two decimals can be off by half a cent at most: 12.344 written as 12.34 reads back 0.004
    // away, which passes.
    EXPECT_NEAR(*written, figure, 0.005) << where;
}

TEST_F(SingleQuoteServiceTest, YearLinesAreTheEnginesAndTheCellsCarryItsFigures) {
    const TOptionSet annual = OptionBit(ODAnnual);
    // The monthly mode is two bits, ODMonthly and ODAnnualModal, here and in the ages test below.
    const TOptionSet monthly = OptionBit(ODMonthly) | OptionBit(ODAnnualModal);
    const TOptionSet accumulated = OptionBit(ODAnnual) | OptionBit(ODAccumOn);
    const TOptionSet waiver = OptionBit(ODAnnual) | OptionBit(ODDoWaiver);
    const SingleServiceCase cases[] = {
        {35, true, false, 250000, PlanKind::LevelTerm, 20, 'N', annual, false},
        {45, false, true, 1000000, PlanKind::LevelTerm, 10, 'M', monthly, false},
        {28, true, false, 100000, PlanKind::LevelTerm, 20, 'W', waiver, true},
        {50, false, false, 500000, PlanKind::WholeLife, 0, 'N', annual, false},
        {60, true, true, 250000, PlanKind::LevelTerm, 20, 'A', accumulated, false},
    };
    // Counts the products really compared. Rows may be skipped below for their status or for
    // giving no lines, and without this count a run that skipped them all would pass.
    int products = 0;
    for (const SingleServiceCase& c : cases) {
        SetClient(c);
        const char letter = SingleServiceCategory(c.kind, c.years);
        ASSERT_NE(letter, 0);
        // Built after SetClient, so that the look-up works on this case's client. A new service
        // for each case keeps no rows of the one before.
        ComparisonService comparison(context_);
        const int count = LookUp(comparison, letter, c.options);
        ASSERT_GT(count, 0) << c.age;
        const std::vector<ComparisonRow> rows = comparison.Rows();
        // At most four rows of each case are quoted, so the five cases can give up to 20 products.
        for (int result = 0; result < count && result < 4; ++result) {
            if (rows[static_cast<size_t>(result)].status != 0) continue;
            const std::string where = "age " + std::to_string(c.age) + " result " + std::to_string(result);
            TDFraggleArray lives{};
            const int quoted = QuoteResult(result, c.options, lives);
            if (quoted <= 0) continue;
            ++products;

            // The engine read directly, as the window read it.
            TExtraProductInfo direct{};
            // The totals' years are an input of the setup call: they have to stand in AccumInfo
            // before it runs. They come from the same letter that Columns gets below, since the
            // two structures are compared whole.
            const auto years = SingleYearGrid::AccumYears(c.letter, 0);
            for (int i = 0; i < SingleYearGrid::AccumEntries; ++i) direct.AccumInfo[i].AccumYear = years[static_cast<size_t>(i)];
            int16_t guaranteedOnly = 0;
            // The engine's flags are integers: waivers go in as -1 or 0, and guaranteedOnly comes
            // back as zero or not zero.
            const int valueLines = UniqueAgeAndColumnSetup(&lives, &guaranteedOnly, &direct, 0, c.waivers ? -1 : 0);

            const SingleQuoteColumns columns = SingleQuoteService::Columns(lives, 0, c.letter, 0, c.waivers);
            EXPECT_EQ(columns.valueLines, valueLines) << where;
            EXPECT_EQ(columns.guaranteedOnly, guaranteedOnly != 0) << where;
            // Compared byte by byte, so that fields which no later cell check reads have to agree
            // too.
            EXPECT_EQ(std::memcmp(&columns.info, &direct, sizeof direct), 0) << where;
            // For the value letters this can be more than the quote's own lines: 20 quoted and 45
            // value lines give 45 for 'A' but 20 for 'N'.
            const int lineCount = SingleQuoteService::LineCount(c.letter, quoted, columns.valueLines);
            const std::vector<TRowResult> lines = SingleQuoteService::Lines(0, lineCount);
            ASSERT_EQ(static_cast<int>(lines.size()), lineCount) << where;
            for (int r = 0; r < lineCount; ++r) {
                TRowResult line{};
                // The call names neither lives nor product: it reads the lines left by the quote
                // QuoteResult just made. Another quote between that call and this loop would
                // change what is compared.
                Get1WorkLine(&line, 0, r, 0);
                EXPECT_EQ(std::memcmp(&line, &lines[static_cast<size_t>(r)], sizeof line), 0) << where << " line " << r;
            }

            SingleYearGrid::Input input;
            input.choice = {c.options, c.letter, c.waivers, HasOption(c.options, ODAnnual)};
            input.info = columns.info;
            input.guaranteedOnly = columns.guaranteedOnly;
            // The number of lines to show is the quote's, although input.lines may hold the longer
            // run of a value letter.
            input.numLinesToShow = quoted;
            input.lines = lines;
            const SingleYearGrid grid = SingleYearGrid::Fill(input);
            // The grid may have more lines than the quote. The check stops the test before the
            // loop indexes past a shorter one.
            ASSERT_GE(grid.lines.size(), static_cast<size_t>(quoted)) << where;
            for (int r = 0; r < quoted; ++r) {
                const TRowResult& line = lines[static_cast<size_t>(r)];
                const SingleYearGrid::Line& typed = grid.lines[static_cast<size_t>(r)];
                const std::string at = where + " line " + std::to_string(r);
                EXPECT_EQ(typed[0], SingleYearCell::Age(line.Age, line.DiscountFlag != 0)) << at;
                // CellText counts the year lines from row 1, while grid.lines counts them from 0.
                // An age with the discount flag is written with "#", so 45 becomes "45#".
                EXPECT_EQ(grid.CellText(r + 1, 0), std::to_string(line.Age) + (line.DiscountFlag ? "#" : "")) << at;
                // For a guaranteed-only product the age cells and the totals are compared, but not
                // the premium columns.
                if (columns.guaranteedOnly) continue;
                if (line.BasicPremGuar != 0) ExpectFigure(typed[2], line.BasicPremGuar, at + " guaranteed");
                // The current premium is checked only where it differs from the guaranteed one;
                // zero figures are left out in all these checks.
                if (line.BasicPremCurr != 0 && line.BasicPremCurr != line.BasicPremGuar)
                    ExpectFigure(typed[1], line.BasicPremCurr, at + " current");
                if (c.waivers && line.Waiver != 0) ExpectFigure(typed[3], line.Waiver, at + " waiver");
                // Column6 includes the waiver, and the monthly cell is expected without it: a
                // Column6 of 21.50 with a waiver of 1.50 should show 20.00. Lines where nothing
                // remains after the subtraction are not checked.
                if (c.letter == 'M' && line.Column6 != 0 && line.Column6 != line.Waiver &&
                    line.Column6 - line.Waiver != 0)
                    ExpectFigure(typed[5], line.Column6 - line.Waiver, at + " monthly");
            }
            // A guaranteed-only product's one total is its first figure.
            if (c.letter == 'A')
                for (int i = 0; i < grid.totals; ++i)
                    if (const SingleYearCell& total = grid.lines[static_cast<size_t>(i)][5]; !total.Empty())
                        ExpectFigure(total, columns.info.AccumInfo[i].AccumInfo[columns.guaranteedOnly ? 0 : 1],
                                     where + " total");
        }
    }
    EXPECT_GE(products, 10);
}

// A whole life product's waiver ends at 65 while its premium runs on: the
// quote counts that age also without "Waivers", the columns then keep it only
// with them. Every year line shown is an age the engine keeps: none reads
// past them (an empty line, age 0), and with waivers the waiver's end is a
// line of its own, also where the premium stays level (the demo products'
// waivers all end at 65).
TEST_F(SingleQuoteServiceTest, YearLinesAreTheAgesTheColumnsKeep) {
    constexpr int kAge = 44;
    SetFirstClient(kAge, false, false, false, 300000);
    const char letter = SingleServiceCategory(PlanKind::WholeLife, 0);
    ASSERT_NE(letter, 0);
    const struct {
        const char* mode;
        TOptionSet options;
    } modes[] = {
        {"annual", OptionBit(ODAnnual)},
        {"monthly", OptionBit(ODMonthly) | OptionBit(ODAnnualModal)},
        {"annual with waivers", OptionBit(ODAnnual) | OptionBit(ODDoWaiver)},
        {"accumulated", OptionBit(ODAnnual) | OptionBit(ODAccumOn)},
    };
    for (const auto& m : modes) {
        ComparisonService comparison(context_);
        const int count = LookUp(comparison, letter, m.options);
        ASSERT_GT(count, 0) << m.mode;
        // The choice is worked out from the options alone, so the test also depends on Of finding
        // the waivers in ODDoWaiver.
        const QuoteChoice choice = QuoteChoice::Of(m.options, 0);
        for (int result = 0; result < count; ++result) {
            const SingleQuote quote = SingleQuoteService::QuoteResultRow(result, choice, 0, SingleQuoteService::AllLines);
            if (!quote.Quoted()) continue;
            const std::string where = std::string(m.mode) + " " + quote.productName;
            const SingleYearGrid grid = quote.Grid();
            // Starting one below the client's age lets the first line be 44 or later. From there
            // each age must be above the last, so a repeated age fails, and so does an empty line
            // with age 0.
            int previous = kAge - 1;
            for (int r = 0; r < quote.lineCount; ++r) {
                const int age = quote.lines[static_cast<size_t>(r)].Age;
                EXPECT_GT(age, previous) << where << " line " << r;
                EXPECT_NE(grid.CellText(r + 1, 0), "0") << where << " line " << r;
                previous = age;
            }
            // Only quotes that start with a waiver are held to this. The last line must then have
            // none, which shows that the waiver's end was kept as an age of its own.
            if (choice.Waivers() && quote.lineCount > 0 && quote.lines[0].Waiver != 0) {
                EXPECT_EQ(quote.lines[static_cast<size_t>(quote.lineCount - 1)].Waiver, 0)
                    << where << ": the waiver's end is a line of its own";
            }
        }
    }
}

// The index totals are the engine's at 10 and 20 years from the first age.
TEST_F(SingleQuoteServiceTest, IndexTotalsAreTheEnginesAtTenAndTwentyYears) {
    // SetClient reads only the age, sex, smoking and face amount; the other values just complete
    // the case.
    SetClient({40, true, false, 500000, PlanKind::LevelTerm, 20, 'N', OptionBit(ODAnnual), false});
    ComparisonService comparison(context_);
    ComparisonRequest request;
    request.categories = std::string(1, SingleServiceCategory(PlanKind::LevelTerm, 20));
    request.options = OptionBit(ODAnnual);
    ASSERT_GT(comparison.LookUp(request), 0);
    TDFraggleArray lives{};
    ASSERT_GT(QuoteResult(0, request.options, lives), 0);
    const SingleQuoteColumns columns = SingleQuoteService::Columns(lives, 0, 'N', 0, false);
    // Works on a copy, so that IndexTotals below still starts from the columns as they were set
    // up. Only the years of the first two entries are changed before the engine works out the
    // totals again.
    TExtraProductInfo direct = columns.info;
    direct.AccumInfo[0].AccumYear = 10;
    direct.AccumInfo[1].AccumYear = 20;
    GetPVorAccums(40, &direct);
    const std::array<double, 4> totals = SingleQuoteService::IndexTotals(40, columns.info);
    // The expected order is both figures at 10 years, then both at 20.
    EXPECT_EQ(totals, (std::array<double, 4>{direct.AccumInfo[0].AccumInfo[0], direct.AccumInfo[0].AccumInfo[1],
                                             direct.AccumInfo[1].AccumInfo[0], direct.AccumInfo[1].AccumInfo[1]}));
    // Two sets of zeros would also be equal, so at least one ten-year total has to be there.
    EXPECT_TRUE(totals[0] != 0 || totals[1] != 0);
}

}  // namespace

// The grid reads the value option's lines only for the value letters, and
// never a negative count.
TEST(SingleQuoteServiceLineCount, ValueLettersTakeTheLongerRun) {
    struct Case {
        char letter;
        int quoted, values, expected;
    };
    // The value letters take the larger of the two counts, whichever it is: 'A' with 20 and 45
    // gives 45, 'V' with 50 and 45 gives 50. The others take the quoted count, with -1 raised to
    // 0.
    const Case cases[] = {
        {'A', 20, 45, 45}, {'I', 20, 45, 45}, {'V', 50, 45, 50}, {'N', 20, 45, 20},
        {'M', 20, 45, 20}, {'W', 20, 45, 20}, {'N', -1, 45, 0},  {'A', -1, 45, 45},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleQuoteService::LineCount(c.letter, c.quoted, c.values), c.expected)
            << c.letter << " " << c.quoted << " " << c.values;
}
