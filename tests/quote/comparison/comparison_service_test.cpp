// The comparison service over the demo data: its typed rows hold the engine's
// figures and show as the engine's result texts, for a table of clients, and a
// new order only rearranges them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/money_text.h"
#include "engine/base/option_set.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/program_context.h"
#include "quote/comparison/comparison_categories.h"
#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_service.h"
#include "tests/quote/comparison/demo_quote_fixture.h"
#include "tools/demo_data/demo_tables.h"

namespace {

// The demo set's level term categories of the single-life set, by years.
char TermCategoryLetter(int years) {
    // The first match wins. The set is compared as the character '0', not the number 0.
    for (const DemoCategory& category : DemoCategories())
        if (category.set == '0' && category.kind == PlanKind::LevelTerm && category.years == years)
            return category.letter;
    // Zero stands for no such category. Put into a request it would still make a string of one
    // character, so TypedRowsShowAsTheEnginesTexts asserts on it before building one.
    return 0;
}

// The first five fields go to the engine through SetClient; the options travel separately in the
// request.
struct ServiceClient {
    int age;
    bool male, smoker, preferred;
    float face;
    TOptionSet options;
};

// The engine's answers are read through free functions and static members that take no service
// object. They describe the engine's current result and order, so each comparison has to follow
// directly on the lookup or sort it is meant for.
class ComparisonServiceTest : public DemoQuoteTest {
protected:
    // English names.
    const ProgramContext context_{};

    static void SetClient(const ServiceClient& c) { SetFirstClient(c.age, c.male, c.smoker, c.preferred, c.face); }

    static ComparisonRequest Request(const std::string& categories, TOptionSet options) {
        // Mode and perCategory keep their defaults, which suit a single category;
        // SeveralCategoriesCountTheirRows sets both itself.
        ComparisonRequest request;
        request.categories = categories;
        request.options = options;
        return request;
    }

    // Each typed row against the engine's texts and flags at its order position.
    static void ExpectRowsAreTheTexts(const std::vector<ComparisonRow>& rows, int count, const std::string& what) {
        // Read at the time of the call, so the texts are in the order that the last lookup or
        // SetSortKey left.
        const std::vector<ComparisonResultLine> texts = ComparisonService::ReadTexts(count);
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps the loop
        // from indexing past the shorter of the two lists.
        ASSERT_EQ(rows.size(), texts.size()) << what;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ComparisonRow& row = rows[i];
            const ComparisonResultLine& text = texts[i];
            // The engine functions below take a place in the current order, not the row number
            // that AbsoluteRow gives.
            const int position = static_cast<int>(i);
            const std::string where = what + " row " + std::to_string(i);
            EXPECT_EQ(row.companyCode, text.companyCode) << where;
            EXPECT_EQ(row.companyName, text.companyName) << where;
            EXPECT_EQ(row.productCode, text.productCode) << where;
            EXPECT_EQ(row.productName, text.productName) << where;
            EXPECT_EQ(row.classText, text.classText) << where;
            EXPECT_EQ(row.classLetters, text.classLetters) << where;
            EXPECT_EQ(row.rating, text.rating) << where;
            EXPECT_EQ(row.healthLetter, text.healthLetter) << where;
            EXPECT_EQ(row.status, GetCompRejectReason(position)) << where;
            // The engine answers with a number, the row with a bool, hence the comparison with 0.
            EXPECT_EQ(row.yellow, ShowInYellow(position) != 0) << where;
            EXPECT_EQ(row.feeReduced, FeeReducedFound(position) != 0) << where;
            // A figure is the engine's number: the text's to the cent shown,
            // and it shows as the engine wrote it.
            if (row.premium) {
                // Half a cent is the most that rounding to cents can move a figure: 123.456 is
                // shown as 123.46, a difference of 0.004. The text is read without a check, so a
                // row with a premium must have a text that parses.
                EXPECT_NEAR(*row.premium, *ParsePremiumFigure(text.premium1), 0.005) << where;
            }
            if (row.modalPremium) {
                EXPECT_NEAR(*row.modalPremium, *ParsePremiumFigure(text.premium2), 0.005) << where;
            }
            // A status of 0 does not promise a premium. A row that was not rejected may still show
            // "N/A", and then the figure must be empty.
            EXPECT_EQ(row.premium.has_value(), row.status == 0 && text.premium1 != "N/A") << where;
            // This covers the rows without a figure too, where the cell shows "N/A" or the reject
            // reason.
            EXPECT_EQ(PremiumCellText(row, row.premium), text.premium1) << where;
            EXPECT_EQ(PremiumCellText(row, row.modalPremium), text.premium2) << where;
            // For a rejected row the engine puts the reason where the first premium would stand.
            if (row.status != 0) {
                EXPECT_EQ(row.rejectReason, text.premium1) << where;
            }
        }
    }
};

// Each figure makes the round trip from text to number and back to the same text, commas included.
// One wrong character refuses the whole text: "1,2a4.00" gives no value rather than the part
// before the letter.
TEST(ComparisonServiceFigures, FiguresReadAndWrittenAsTheEngineWritesThem) {
    struct Case {
        const char* text;
        bool figure;
        double value;
    } cases[] = {
        {"1,234.56", true, 1234.56}, {"0.50", true, 0.5},    {"12,345,678.00", true, 12345678.0},
        {"999.99", true, 999.99},    {"N/A", false, 0},      {"Not Available", false, 0},
        {"", false, 0},              {"1,2a4.00", false, 0}, {"No Waiver", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ParsePremiumFigure(c.text);
        // An ASSERT, because the lines below read the value and must not do so when it is absent.
        ASSERT_EQ(value.has_value(), c.figure) << c.text;
        if (!c.figure) continue;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        EXPECT_EQ(MoneyText::PremiumField(*value), c.text);
    }
    // Rounded to cents, as the engine rounds.
    EXPECT_EQ(MoneyText::PremiumField(999.999), "1,000.00");
    // Zero is a figure like any other and is written out, not shown as "N/A".
    EXPECT_EQ(MoneyText::PremiumField(0), "0.00");

    ComparisonRow row;
    // A new row has status 0, so a missing figure reads "N/A"; once the status is not 0, the
    // reject reason takes its place.
    EXPECT_EQ(PremiumCellText(row, std::nullopt), "N/A");
    row.status = 7;
    row.rejectReason = "Max Issue Age";
    EXPECT_EQ(PremiumCellText(row, std::nullopt), "Max Issue Age");
}

// Clients across ages, classes and amounts, with and without waivers, and one
// past the issue ages so that rows carry reject reasons.
TEST_F(ComparisonServiceTest, TypedRowsShowAsTheEnginesTexts) {
    const char twenty = TermCategoryLetter(20);
    ASSERT_NE(twenty, 0);
    const TOptionSet annual = OptionBit(ODAnnual);
    const TOptionSet waiver = OptionBit(ODAnnual) | OptionBit(ODDoWaiver);
    // Two premium columns: the annual premium beside the monthly one.
    const TOptionSet monthly = OptionBit(ODMonthly) | OptionBit(ODAnnualModal);
    const ServiceClient clients[] = {
        {35, true, false, false, 250000, annual},   {45, false, true, false, 1000000, annual},
        {28, true, false, true, 100000, waiver},    {60, false, false, true, 2500000, monthly},
        {50, true, true, false, 500000, waiver},    {85, true, true, false, 250000, annual},
    };
    // Without these two flags the test would also pass if no client ever produced a reject reason
    // or a modal premium.
    bool sawReason = false, sawFigure = false;
    for (const ServiceClient& client : clients) {
        SetClient(client);
        // A new service for each client, so no rows carry over from the client before.
        ComparisonService service(context_);
        // The request names its categories by letter, one character each; here it is a string of a
        // single letter.
        const int count = service.LookUp(Request(std::string(1, twenty), client.options));
        const std::string what = "age " + std::to_string(client.age);
        ASSERT_GT(count, 0) << what;
        EXPECT_EQ(service.Count(), count);
        const std::vector<ComparisonRow> rows = service.Rows();
        ExpectRowsAreTheTexts(rows, count, what);
        for (const ComparisonRow& row : rows) {
            sawReason = sawReason || !row.rejectReason.empty();
            sawFigure = sawFigure || row.modalPremium.has_value();
        }
    }
    EXPECT_TRUE(sawReason);
    EXPECT_TRUE(sawFigure);
}

// The rows are read once; a new order rearranges them as the engine orders
// them, and the progress callback hears the lookup.
TEST_F(ComparisonServiceTest, NewOrderRearrangesTheRowsRead) {
    ComparisonService service(context_);
    std::vector<std::string> captions;
    const int count = service.LookUp(Request(std::string(1, TermCategoryLetter(20)), OptionBit(ODAnnual)),
                                     [&](int, const char* text) { captions.emplace_back(text); });
    // At least four rows are wanted, since with one or two a new order could hardly be told from
    // the old.
    ASSERT_GT(count, 3);
    EXPECT_FALSE(captions.empty());
    ExpectRowsAreTheTexts(service.Rows(), count, "by premium");
    // There is no new lookup in this loop. Each pass orders the result that the pass before left,
    // and the row count must stay the same.
    for (int sortCol : {ComparisonColumns::Product, ComparisonColumns::Company, ComparisonColumns::Premium}) {
        service.SetSortKey(sortCol, ComparisonColumns::PremiumSortKey(sortCol, true));
        ExpectRowsAreTheTexts(service.Rows(), count, "sorted by " + std::to_string(sortCol));
        // AbsoluteRow turns a place in the order into a row and OrderPosition turns it back, so
        // the pair must return the place it started from after every sort.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(ComparisonService::OrderPosition(ComparisonService::AbsoluteRow(i)), i);
    }
}

TEST_F(ComparisonServiceTest, SeveralCategoriesCountTheirRows) {
    ComparisonService service(context_);
    // The braces make a string of two letters, the 10 year category first, and the counts come
    // back in two parts.
    ComparisonRequest request = Request({TermCategoryLetter(10), TermCategoryLetter(20)}, OptionBit(ODAnnual));
    request.mode = ATB_MULTI_CAT;
    // A limit for each category, not for the whole result: two categories can give up to six rows
    // together.
    request.perCategory = 3;
    const int count = service.LookUp(request);
    const std::vector<int> counts = service.CountsPerCategory();
    ASSERT_EQ(counts.size(), 2u);
    // The rows form one flat list over both categories. The counts are what divides it, so they
    // must add up to the total.
    EXPECT_EQ(counts[0] + counts[1], count);
    EXPECT_LE(counts[0], 3);
    ExpectRowsAreTheTexts(service.Rows(), count, "two categories");
}

// A cancelled lookup makes no engine call and forgets the earlier rows.
TEST_F(ComparisonServiceTest, CancelledLookupGivesNoRows) {
    ComparisonService service(context_);
    const ComparisonRequest request = Request(std::string(1, TermCategoryLetter(20)), OptionBit(ODAnnual));
    // A normal lookup first fills the rows; otherwise the empty list at the end would prove
    // nothing about clearing them.
    ASSERT_GT(service.LookUp(request), 0);
    ASSERT_FALSE(service.Rows().empty());
    int asked = 0;
    // No progress callback is given. The cancel callback says yes the first time it is asked, and
    // the count of 1 shows that it is not asked again.
    EXPECT_EQ(service.LookUp(request, {}, [&] { return ++asked > 0; }), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(service.Rows().empty());
    // The running state must be cleared on the cancelled path too.
    EXPECT_FALSE(service.Running());
}

}  // namespace
