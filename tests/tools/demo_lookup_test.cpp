// The all-companies lookup over the demo data set: what an agent sees when he
// asks every company's price for a 35-year-old male non-smoker at 250,000.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

// Runs the all-companies lookup against real engines over one generated data set and checks the
// rows it leaves behind. The data set and engine live in a process-wide market object, while the
// fixture refills the client record and swaps in an error recorder around each test. A test sets
// its risk class, asks for an engine, runs a lookup and then reads the rows back by order number,
// so the class must be set before the engine is requested. Another lookup or a change of engine
// mode replaces what the engine holds, so rows are copied out first.
constexpr float kLookupFace = 250000;

// Two weeks after the demo set's data date, 12:00 UTC.
int64_t LookupQuoteDay() { return 1797336000; }

// Filled by the hook while a test runs; SetUp empties it and TearDown fails the test if anything
// was recorded.
std::vector<std::string> g_errors;
void RecordError(const char* text) { g_errors.emplace_back(text); }

// Both flags false means the regular class; the preferred plus client of the later tests sets
// both.
struct Class {
    bool preferred = false;
    bool plus = false;
};

// One demo set, and one engine at a time (the engine is process-wide), shared
// by every test: writing the set and building the indexes is the slow part.
class LookupMarket {
public:
    // The clock is pinned and the folder entered before anything is written, because WriteDemoData
    // is given no path of its own.
    LookupMarket() {
        SetEngineClock(LookupQuoteDay);
        folder_.Enter();
        WriteDemoData(DemoOptions{1, false});
    }
    // The engine goes first, while the clock is still pinned and the folder still exists; the
    // members are destroyed only after this body.
    ~LookupMarket() {
        engine_.reset();
        SetEngineClock(nullptr);
    }

    // Reuses the engine while the mode stays the same. A change of mode destroys it, so a
    // reference returned earlier must not be used after asking for another mode.
    _Engine& Engine(char mode) {
        if (!engine_ || mode_ != mode) {
            // Without this reset, make_unique would construct the new engine while the old one was
            // still alive.
            engine_.reset();
            engine_ = std::make_unique<_Engine>("", "PELL.PRM", mode, "");
            mode_ = mode;
        }
        return *engine_;
    }

private:
    PinnedTimeZone zone_{"UTC"};
    TempFolder folder_;
    std::unique_ptr<_Engine> engine_;
    char mode_ = 0;
};

LookupMarket& SharedLookupMarket() {
    static LookupMarket market;
    return market;
}

int16_t AcceptEverything(int16_t, const char*) { return 1; }

class DemoLookup : public ::testing::Test {
protected:
    // Keeps the hook that was in place so that TearDown can put it back.
    void SetUp() override {
        g_errors.clear();
        previousHook_ = SetEngineErrorCallback(RecordError);
    }
    void TearDown() override {
        SetEngineErrorCallback(previousHook_);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(g_errors.empty()) << g_errors.front();
    }

    // Rewrites the client fields on every call because the engine carries over from test to test.
    // A later change to riskClass has no effect until this is called again.
    _Engine& Engine(char set) {
        _Engine& engine = SharedLookupMarket().Engine(set);
        TInfoRec& info = *engine.GetInfoRec();
        info.NumberInsured = 1;
        info.xno_pref_nonpref = false;
        _clientinfo& client = info.ClientInfo[0];
        client.FaceAmount = kLookupFace;
        client.ActualAge = client.NearestAge = 35;
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = riskClass.preferred ? 1 : 0;
        client.Plus = riskClass.plus ? 1 : 0;
        // The second life is a copy of the first, so a two-life lookup prices two identical
        // clients.
        info.ClientInfo[1] = client;
        return engine;
    }

    // Returns the number of rows, which the tests then read by position from 0. Each character of
    // categories is one category letter; perCategoryMax is used here together with mode 2.
    int LookUp(_Engine& engine, int16_t mode, const std::string& categories, TOptionSet options = OptionBit(ODAnnual),
               int16_t perCategoryMax = 0) {
        TDFraggleArray clients{};
        clients.Fraggle[1].ClientNum = 1;
        THealthLookupRecord health{};
        int16_t count = 0;
        return LookUpAllCompanies(engine, mode, categories.c_str(), options, clients, count, nullptr, false,
                                  perCategoryMax, "", 0, health);
    }

    std::vector<CompResult> Rows(_Engine& engine, int rows) {
        std::vector<CompResult> out;
        for (int i = 0; i < rows; ++i) out.push_back(*engine.RowAtOrder(i));
        return out;
    }

    // Rows per product record (company, product family, class letter).
    static std::map<std::string, int> RowsPerProduct(const std::vector<CompResult>& rows) {
        // The key is eight characters, such as four of company, three of product and one class
        // letter. The lengths are given explicitly, so the fourth product character stays out of
        // the key.
        std::map<std::string, int> counts;
        for (const CompResult& row : rows)
            ++counts[std::string(row.CompanyCode, 4) + std::string(row.ProductCode, 3) + row.ClassLetters[0]];
        return counts;
    }

    Class riskClass;

private:
    EngineErrorCallback previousHook_ = nullptr;
};

class DemoLookupByCategory : public DemoLookup, public ::testing::WithParamInterface<const DemoCategory*> {};

// Stores addresses, so the objects behind DemoCategories() must outlive the whole test run.
std::vector<const DemoCategory*> LookupCategories() {
    std::vector<const DemoCategory*> categories;
    for (const DemoCategory& category : DemoCategories()) categories.push_back(&category);
    return categories;
}

// Test names may hold only letters, digits and underscores, so a short name like "10 Yr" in set
// '0' would become "0_10_Yr".
std::string LookupCategoryName(const ::testing::TestParamInfo<const DemoCategory*>& info) {
    std::string name = std::string(1, info.param->set) + "_" + info.param->shortName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace

// Every category quotes, its rows come ordered by premium, and each row's
// premium is what the single-product quote of the same product and class
// gives: the guaranteed premium when there is one, else the current, plus the
// waiver.
TEST_P(DemoLookupByCategory, RowsAreOrderedAndPricedAsTheSingleProductQuote) {
    const DemoCategory& category = *GetParam();
    _Engine& engine = Engine(category.set);
    for (TOptionSet options : {OptionBit(ODAnnual), OptionBit(ODAnnual) | OptionBit(ODDoWaiver)}) {
        const bool waiver = HasOption(options, ODDoWaiver);
        const int rows = LookUp(engine, 0, std::string(1, category.letter), options);
        ASSERT_GE(rows, 3);
        const std::vector<CompResult> found = Rows(engine, rows);

        double previous = 0;
        int quoted = 0, withoutWaiver = 0;
        for (const CompResult& row : found) {
            withoutWaiver += row.Status == DNO_WAIVER;
            // Rows that did not quote are left out of the ordering check, and previous keeps the
            // last quoted premium.
            if (row.Status != 0) continue;
            EXPECT_GE(row.Premium, previous) << "waiver " << waiver;
            previous = row.Premium;
            ++quoted;
        }
        // Categories whose products offer no waiver show each as "no waiver".
        if (waiver && quoted == 0)
            EXPECT_EQ(withoutWaiver, rows);
        else
            EXPECT_GE(quoted, 3) << "waiver " << waiver;

        // Goes by index because GetSingleProductInfo takes the row's order number to fill in the
        // product and clients for the single quote.
        for (int i = 0; i < rows; ++i) {
            const CompResult& row = found[static_cast<size_t>(i)];
            if (row.Status != 0) continue;
            TDCompProdIndexes indexes{};
            TDFraggleArray clients{};
            clients.Fraggle[0].ClientNum = 0;
            clients.Fraggle[1].ClientNum = 1;
            ASSERT_EQ(GetSingleProductInfo(engine, indexes, clients, i), category.letter);
            TDFamilyRates work{};
            const int lines =
                engine.QuoteSingleProduct(work, clients, indexes, options, false, AcceptEverything, 0, false, true);
            ASSERT_GT(lines, 0) << row.CompanyCode << " " << row.ProductCode;
            TRowResult line{};
            engine.GetOneWorkLine(line, 0, 0);
            // With a guaranteed premium of 300, a current one of 280 and a waiver of 12, the row
            // should show 300 without the waiver option and 312 with it. A guaranteed premium of 0
            // falls back to 280.
            const double expected =
                (line.BasicPremGuar != 0 ? line.BasicPremGuar : line.BasicPremCurr) + (waiver ? line.Waiver : 0);
            EXPECT_NEAR(row.Premium, expected, 0.005)
                << row.CompanyCode << " " << row.ProductCode << " waiver " << waiver;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllCategories, DemoLookupByCategory, ::testing::ValuesIn(LookupCategories()), LookupCategoryName);

// What the comparison shows is a believable market: the regular class of a
// 35-year-old man costs what such cover costs, the companies compete within a
// sensible spread, and longer guarantees cost more.
TEST_F(DemoLookup, CheapestAndDearestAreBelievable) {
    // Bounds in annual premium for the whole 250,000 face, not per thousand.
    struct Expect {
        char letter;
        double cheapestAtLeast;
        double dearestAtMost;
    } expects[] = {
        {'3', 100, 800},     // 10 year term
        {'5', 150, 1200},    // 20 year term
        {'D', 1500, 8000},   // whole life
    };
    _Engine& engine = Engine('0');
    std::map<char, double> cheapest;
    for (const Expect& expect : expects) {
        const int rows = LookUp(engine, 0, std::string(1, expect.letter));
        ASSERT_GE(rows, 3) << expect.letter;
        // If no row quoted, these starting values would fail the 1.1 ratio check below, so an
        // empty market cannot pass.
        double low = 1e12, high = 0;
        for (const CompResult& row : Rows(engine, rows)) {
            if (row.Status != 0) continue;
            low = std::min(low, row.Premium);
            high = std::max(high, row.Premium);
        }
        EXPECT_GE(low, expect.cheapestAtLeast) << expect.letter;
        EXPECT_LE(high, expect.dearestAtMost) << expect.letter;
        EXPECT_GT(high, 1.1 * low) << expect.letter;
        // With a cheapest premium of 200, the dearest must lie above 220 and below 500.
        EXPECT_LT(high, 2.5 * low) << expect.letter;
        cheapest[expect.letter] = low;
    }
    EXPECT_LT(cheapest['3'], cheapest['5']);
    EXPECT_LT(cheapest['5'], cheapest['D']);
}

TEST_F(DemoLookup, ClassWalkRowsPerProduct) {
    riskClass = {true, true};
    _Engine& engine = Engine('0');
    const int walked = LookUp(engine, 0, "5");
    const std::map<std::string, int> all = RowsPerProduct(Rows(engine, walked));
    int twice = 0;
    for (const auto& [product, count] : all) {
        EXPECT_LE(count, 2) << product;
        if (count == 2) ++twice;
    }
    // Some products give the preferred plus client a preferred and a regular row.
    EXPECT_GT(twice, 0);

    // Cherry picking leaves one row per product, so the total must fall below the walk that gave
    // some products two.
    const int picked = LookUp(engine, 0, "5", OptionBit(ODAnnual) | OptionBit(ODCherryPick));
    for (const auto& [product, count] : RowsPerProduct(Rows(engine, picked))) EXPECT_EQ(count, 1) << product;
    EXPECT_LT(picked, walked);

    // Only the client's own class is tried: every row is a preferred-level row.
    engine.GetInfoRec()->xno_pref_nonpref = true;
    const int own = LookUp(engine, 0, "5");
    // The flag sits in the shared engine's record, so it is put back as soon as the lookup is
    // done.
    engine.GetInfoRec()->xno_pref_nonpref = false;
    EXPECT_LT(own, walked);
    for (const CompResult& row : Rows(engine, own)) {
        EXPECT_NE(RowClassType(row, 0), ClassRegular) << row.CompanyCode << " " << row.ProductCode;
        EXPECT_NE(RowClassType(row, 0), ClassRegularPlus) << row.CompanyCode << " " << row.ProductCode;
    }
}

TEST_F(DemoLookup, PerCategoryModeOverThreeCategories) {
    _Engine& engine = Engine('0');
    // Counts the quoted rows of each category on its own first, as the yardstick for the combined
    // lookup.
    std::vector<int> quoted;
    for (char letter : {'3', '5', 'D'}) {
        int ok = 0;
        for (const CompResult& row : Rows(engine, LookUp(engine, 0, std::string(1, letter)))) ok += row.Status == 0;
        quoted.push_back(ok);
    }
    const int rows = LookUp(engine, 2, "35D", OptionBit(ODAnnual), 10);
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        // With the cap of 10, a category with 14 quoted rows keeps 10 and one with 7 keeps all 7;
        // rows that did not quote are not counted.
        EXPECT_EQ(engine.GetNumProdsPerCat(i), std::min(10, quoted[static_cast<size_t>(i)])) << i;
        total += engine.GetNumProdsPerCat(i);
    }
    EXPECT_EQ(rows, total);
    // The rows of each category stand together in the order of the text.
    int at = 0;
    // The position runs on across categories: with counts of 10, 7 and 10, rows 0 to 9 are '3', 10
    // to 16 are '5' and 17 to 26 are 'D'.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < engine.GetNumProdsPerCat(i); ++k, ++at)
            EXPECT_EQ(engine.RowAtOrder(at)->Category, "35D"[i]) << at;
}

TEST_F(DemoLookup, TwoLivesKeepOneRowPerProductFamily) {
    riskClass = {true, true};
    _Engine& engine = Engine('0');
    // The one-life count is the upper limit for the two-life lookup that follows.
    const int single = LookUp(engine, 0, "5");
    const int rows = LookUp(engine, 0, "5", OptionBit(ODAnnual) | OptionBit(ODMultiLife));
    ASSERT_GT(rows, 0);
    EXPECT_LE(rows, single);
    std::set<std::string> families;
    double previous = 0;
    for (const CompResult& row : Rows(engine, rows)) {
        // The key leaves out the class letter, so a second row of the same family fails even when
        // its class differs; insert reports false for a repeat.
        EXPECT_TRUE(families.insert(std::string(row.CompanyCode, 4) + std::string(row.ProductCode, 3)).second)
            << row.CompanyCode << " " << row.ProductCode;
        // Unlike the single-life checks, no row is skipped here: each one returned must have
        // quoted.
        EXPECT_EQ(row.Status, 0);
        EXPECT_GE(row.Premium, previous);
        previous = row.Premium;
    }
}
