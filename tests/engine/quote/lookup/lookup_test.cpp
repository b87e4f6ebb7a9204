// The all-companies lookup over small data sets written for each test: the
// walk's progress report, disabled categories, the per-category mode, its
// counts and its company filter, the bound of the result store, the two-lives
// pass and joint lives.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/quote/joint/joint_table_writer.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

std::vector<std::pair<int, std::string>> g_progress;

void RecordProgress(int16_t count, const char* text) { g_progress.emplace_back(count, text); }

std::vector<std::string> g_errors;

void RecordError(const char* text) { g_errors.emplace_back(text); }

int64_t QuoteDay() { return 1797336000; }

// Rates per thousand rising with age; each product of a category a little
// dearer than the one before, so the order of the rows is known.
RateBlockWriter Rates(double factor, bool smoker) {
    RateBlockWriter block;
    for (int s = 0; s < (smoker ? 2 : 1); ++s)
        block.SetRates(0, 0, 0, s, [factor, s](int band, int, int age) {
            return (s + 1) * factor * ((band == 2 ? 0.80 : 1.00) + 0.05 * (age - 18));
        });
    return block;
}

// One category's products: count level term products of ACME and MIDL in turn,
// each a family of its own (codes <letter>01S, <letter>02S, ...).
struct CategoryPlan {
    char letter;
    std::string name;
    int products;
    // Products from this one on take clients from age 40 only, so that a
    // 35-year-old is rejected (below the issue age) with a row of his own.
    int rejectedFrom = 1000;
    // Smoker rates too (twice the non-smoker rates).
    bool smoker = false;
    // One product code for every product in place of the numbered codes.
    std::string code = "";
    // Monthly premiums at this factor of the annual one (none at 0).
    double monthlyFactor = 0;
};

std::string ProductCode(char letter, int i) {
    char code[5];
    std::snprintf(code, sizeof code, "%c%02uS", letter, static_cast<unsigned>(i + 1) % 100u);
    return code;
}

class LookupTest : public ::testing::Test {
protected:
    LookupTest() {
        SetEngineClock(QuoteDay);
        g_progress.clear();
        g_errors.clear();
        previousHook_ = SetEngineErrorCallback(RecordError);
    }
    ~LookupTest() override {
        engine.reset();
        SetEngineErrorCallback(previousHook_);
        SetEngineClock(nullptr);
    }

    void Build(const std::vector<CategoryPlan>& plans) {
        data.categories.clear();
        for (const CategoryPlan& plan : plans) data.categories.push_back(Category(plan.letter, plan.name.c_str()));
        data.Write();
        for (const CategoryPlan& plan : plans) WriteCategory(plan, 1.0);
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        SetClient(0, 35);
        SetClient(1, 35);
    }

    // The category's product and rate files; every rate times scale.
    void WriteCategory(const CategoryPlan& plan, double scale) {
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = 10;
        for (int i = 0; i < plan.products; ++i) {
            const char* company = i % 2 == 0 ? "ACME" : "MIDL";
            const std::string code = plan.code.empty() ? ProductCode(plan.letter, i) : plan.code;
            ProductRecord record =
                LevelTermRecord(company, code.c_str(), ("Term " + code).c_str(), {50000, 250000}, 60, plan.smoker);
            if (i >= plan.rejectedFrom)
                for (auto& preferred : record.firstIssueAge)
                    for (auto& age : preferred) age = 40;
            if (plan.monthlyFactor > 0) {
                record.monthly.factor.set(plan.monthlyFactor);
                record.monthly.divisor.set(1);
                record.monthly.rounding = 'N';
            }
            products.AddProduct(record, Rates(scale * (1.0 + 0.01 * i), plan.smoker));
        }
        const std::string letter(1, plan.letter);
        products.Save(("COMP.D0" + letter).c_str(), ("RATE.D0" + letter).c_str());
    }

    void SetClient(int n, int age) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[n];
        client.FaceAmount = 250000;
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = 0;
        client.Plus = 0;
    }

    int LookUp(int16_t mode, const std::string& categories, TOptionSet options = OptionBit(ODAnnual),
               int16_t perCategoryMax = 0) {
        THealthLookupRecord health{};
        return LookUp(mode, categories, options, perCategoryMax, health);
    }

    int LookUp(int16_t mode, const std::string& categories, TOptionSet options, int16_t perCategoryMax,
               THealthLookupRecord& health) {
        TDFraggleArray clients{};
        clients.Fraggle[1].ClientNum = 1;
        int16_t count = -1;
        const int rows = LookUpAllCompanies(*engine, mode, categories.c_str(), options, clients, count,
                                            RecordProgress, false, perCategoryMax, "", 0, health);
        EXPECT_EQ(count, rows);
        return rows;
    }

    // Annual premium of each quoted row by product code.
    std::map<std::string, double> PremiumsByProduct(int rows) {
        std::map<std::string, double> premiums;
        for (int i = 0; i < rows; ++i) {
            const CompResult* row = engine->RowAtOrder(i);
            if (row && row->Status == 0) premiums[std::string(row->ProductCode, 3)] = row->Premium;
        }
        return premiums;
    }

    void DisableProducts(char letter, const std::vector<std::string>& codes) {
        engine->OpenProdDisFile(letter, true);
        for (size_t k = 0; k < codes.size(); ++k) engine->WriteProdDisRecord(codes[k].c_str(), static_cast<int>(k));
        engine->CloseProdDisFile();
    }

    PinnedTimeZone zone_{"UTC"};
    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;

private:
    EngineErrorCallback previousHook_ = nullptr;
};

// A health analysis that finds every product good for every client.
class AllGood : public HealthResultSource {
public:
    int16_t GetHealthResult(const char*, int, int16_t) override { return 0; }
};

CompResult Row(const char* company, const char* product, double premium, int32_t status = 0) {
    CompResult row = EmptyCompResult();
    std::snprintf(row.CompanyCode, sizeof row.CompanyCode, "%s", company);
    std::snprintf(row.ProductCode, sizeof row.ProductCode, "%s", product);
    row.Premium = premium;
    row.Status = status;
    return row;
}

}  // namespace

TEST(MarkDearerDuplicates, KeepsTheCheapestQuotedRowOfEachRun) {
    struct Case {
        const char* name;
        std::vector<CompResult> rows;
        std::vector<int32_t> statuses;
    } cases[] = {
        {"first cheapest", {Row("ACME", "A01", 100), Row("ACME", "A01", 120)}, {0, DNOT_PREFERRED}},
        {"later cheaper", {Row("ACME", "A01", 120), Row("ACME", "A01", 100)}, {DNOT_PREFERRED, 0}},
        {"equal keeps the first", {Row("ACME", "A01", 100), Row("ACME", "A01", 100)}, {0, DNOT_PREFERRED}},
        {"later without premium", {Row("ACME", "A01", 100), Row("ACME", "A01", -1, 11)}, {0, DNOT_PREFERRED}},
        // A rejected first record must not take the quoted one with it.
        {"rejected first", {Row("ACME", "A01", -1, 11), Row("ACME", "A01", 130)}, {DNOT_PREFERRED, 0}},
        {"three, middle cheapest",
         {Row("ACME", "A01", 150), Row("ACME", "A01", 90), Row("ACME", "A01", 95)},
         {DNOT_PREFERRED, 0, DNOT_PREFERRED}},
        {"other product or company", {Row("ACME", "A01", 100), Row("ACME", "A02", 120), Row("MIDL", "A02", 110)},
         {0, 0, 0}},
        {"runs only", {Row("ACME", "A01", 100), Row("MIDL", "A01", 90), Row("ACME", "A01", 80)}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        _Premium store;
        store.ClearResults();
        for (size_t i = 0; i < c.rows.size(); ++i) store.PutRow(static_cast<int>(i), c.rows[i]);
        store.SetRowCount(static_cast<int>(c.rows.size()));
        MarkDearerDuplicates(store, 0, static_cast<int>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(store.RowAt(static_cast<int>(i))->Status, c.statuses[i]) << c.name << " row " << i;
    }
}

TEST_F(LookupTest, ReportsSetupCategoryAndIdleWithTheRowsReturned) {
    Build({{'A', "Ten Year Term", 30}});
    const int rows = LookUp(0, "A");
    EXPECT_EQ(rows, 30);
    ASSERT_GE(g_progress.size(), 3u);
    EXPECT_EQ(g_progress.front(), std::make_pair(0, std::string("Engine Setup")));
    EXPECT_EQ(g_progress[1], std::make_pair(0, std::string("Looking up Ten Year Term")));
    // Every 25th row reports again.
    const auto at25 = std::make_pair(25, std::string("Looking up Ten Year Term"));
    EXPECT_NE(std::find(g_progress.begin(), g_progress.end(), at25), g_progress.end());
    EXPECT_EQ(g_progress.back(), std::make_pair(rows, std::string("Idle")));
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();

    // The rows come ordered by premium: product 1 cheapest, then 2, ...
    double previous = 0;
    for (int i = 0; i < rows; ++i) {
        const CompResult* row = engine->RowAtOrder(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Status, 0);
        EXPECT_GT(row->Premium, previous) << i;
        EXPECT_EQ(std::string(row->ProductCode, 3), ProductCode('A', i).substr(0, 3));
        previous = row->Premium;
    }
}

// The engine keeps a category's files in memory between lookups; an update that
// replaces them (here with every rate doubled, the files as long as before)
// is priced at the next lookup, and a rebuild of the indexes drops what was kept.
TEST_F(LookupTest, ReplacedCategoryFilesGiveTheNewPremiumsAtTheNextLookup) {
    const CategoryPlan plan{'A', "Ten Year Term", 3};
    Build({plan});
    // 250 x rate + 60, rate = f x (0.80 + 0.05 x 17) stored to the cent, in the
    // 250,000 band, f = scale x (1 + 0.01 i): rates 1.65, 1.67, 1.68 give 472.50,
    // 477.50, 480.00; doubled 3.30, 3.33, 3.37 give 885.00, 892.50, 902.50.
    const std::map<std::string, double> before{{"A01", 472.50}, {"A02", 477.50}, {"A03", 480.00}};
    const std::map<std::string, double> doubled{{"A01", 885.00}, {"A02", 892.50}, {"A03", 902.50}};
    const auto expectPremiums = [&](const std::map<std::string, double>& expected, const char* when) {
        const std::map<std::string, double> premiums = PremiumsByProduct(LookUp(0, "A"));
        ASSERT_EQ(premiums.size(), expected.size()) << when;
        for (const auto& [code, premium] : expected)
            EXPECT_NEAR(premiums.at(code), premium, 0.005) << code << " " << when;
    };
    // Installed an hour ago, then replaced half an hour ago: old enough times
    // for the engine to keep the files.
    const time_t now = time(nullptr);
    const auto installed = [&](int minutesAgo) {
        const time_t when = now - 60 * minutesAgo;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        for (const char* name : {"COMP.D0A", "RATE.D0A"})
            ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf(name).c_str(), times, 0), 0) << name;
        AwaitNextFileTimeTick();
    };
    installed(60);
    expectPremiums(before, "first");
    const int64_t reads = engine->CategoryFiles()->FileReads();
    expectPremiums(before, "kept");
    EXPECT_EQ(engine->CategoryFiles()->FileReads(), reads);

    WriteCategory(plan, 2.0);
    installed(30);
    expectPremiums(doubled, "replaced");

    // Put back with the time of the replacement (and the same length): the
    // inode change time tells, as does the rebuild that follows an install.
    WriteCategory(plan, 1.0);
    installed(30);
    engine->RebuildAllIndexes();
    expectPremiums(before, "after a rebuild");
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();
}

TEST_F(LookupTest, CategoryNameIsNeverAFormat) {
    // Each progress text carries the name as it stands, in the two-lives pass
    // too, where the text is formatted with the percentage done.
    const std::string name = "Term 100% %s %n";
    Build({{'A', name, 3}});
    LookUp(0, "A", OptionBit(ODAnnual) | OptionBit(ODMultiLife));
    std::vector<std::string> texts;
    for (const auto& [count, text] : g_progress) texts.push_back(text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Looking up " + name), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Looking up Second client " + name + " (0%)"), texts.end());
}

TEST_F(LookupTest, DisabledProductsAreNotQuotedAndAWhollyDisabledCategoryGivesNoRows) {
    Build({{'A', "Ten Year Term", 4}, {'B', "Twenty Year Term", 3}});
    DisableProducts('A', {ProductCode('A', 1)});
    DisableProducts('B', {ProductCode('B', 0), ProductCode('B', 1), ProductCode('B', 2)});

    EXPECT_EQ(LookUp(0, "A"), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::string(engine->RowAtOrder(i)->ProductCode, 3), "A02");

    g_progress.clear();
    EXPECT_EQ(LookUp(0, "B"), 0);
    EXPECT_EQ(g_progress.back(), std::make_pair(0, std::string("Idle")));
}

// Class variants: a product is quoted for a client of a class it has no rates
// for only when it lets the client take another class's rates; the variants
// the client cannot take give no row, for every class of client.
TEST_F(LookupTest, ClassVariantsTheClientCannotTakeGiveNoRow) {
    Build({{'A', "Ten Year Term", 1}});
    struct Variant {
        const char* code;
        bool preferredNonSmoker, nonSmoker, preferredSmoker, smoker;
        bool nonSmokerTakesSmoker, nonSmokerTakesPreferredSmoker;
    };
    const Variant variants[] = {
        {"V01", false, true, false, false, false, false}, {"V02", false, false, false, true, false, false},
        {"V03", false, false, false, true, true, false},  {"V04", false, false, true, true, false, true},
        {"V05", true, false, false, false, false, false}, {"V06", false, true, false, true, false, false},
    };
    ProductFileWriter products;
    products.Header().termFile = 1;
    products.Header().yearLimit = 10;
    for (const Variant& v : variants) {
        ProductRecord record = LevelTermRecord("ACME", v.code, v.code, {50000, 250000}, 60, v.smoker);
        record.hasPreferredNonSmoker = v.preferredNonSmoker;
        record.hasNonSmoker = v.nonSmoker;
        record.hasPreferredSmoker = v.preferredSmoker;
        record.hasSmoker = v.smoker;
        record.nonSmokerMayTakeSmoker = v.nonSmokerTakesSmoker;
        record.nonSmokerMayTakePreferredSmoker = v.nonSmokerTakesPreferredSmoker;
        RateBlockWriter block;
        const bool has[2][2] = {{v.nonSmoker, v.smoker}, {v.preferredNonSmoker, v.preferredSmoker}};
        for (int preferred = 0; preferred < 2; ++preferred)
            for (int smoker = 0; smoker < 2; ++smoker)
                if (has[preferred][smoker])
                    block.SetRates(0, 0, preferred, smoker, [preferred, smoker](int, int, int age) {
                        return (1.0 + smoker) * (preferred ? 0.9 : 1.0) * (1.00 + 0.05 * (age - 18));
                    });
        products.AddProduct(record, block);
    }
    products.Save("COMP.D0A", "RATE.D0A");
    engine->RebuildAllIndexes();

    struct Case {
        bool smoker, preferred;
        // The rows in order: product code and annual premium (250 x rate + 60 in
        // the 250,000 band). A preferred client is looked up in his class, then
        // in the regular class where that found nothing.
        std::vector<std::pair<std::string, double>> rows;
    };
    const Case cases[] = {
        {false, false, {{"V01", 522.50}, {"V06", 522.50}}},
        {false, true, {{"V05", 477.50}, {"V01", 522.50}, {"V06", 522.50}}},
        {true, false, {{"V02", 985.00}, {"V03", 985.00}, {"V04", 985.00}, {"V06", 985.00}}},
        {true, true, {{"V04", 892.50}, {"V02", 985.00}, {"V03", 985.00}, {"V04", 985.00}, {"V06", 985.00}}},
    };
    for (const Case& c : cases) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        client.Smoker = c.smoker ? 1 : 0;
        client.Preferred = c.preferred ? 1 : 0;
        TDFraggleArray clients{};
        clients.Fraggle[0].Smoker = c.smoker ? 1 : 0;
        clients.Fraggle[0].Pref = c.preferred ? 1 : 0;
        clients.Fraggle[1].ClientNum = 1;
        int16_t count = -1;
        THealthLookupRecord health{};
        const int rows = LookUpAllCompanies(*engine, 0, "A", OptionBit(ODAnnual), clients, count, RecordProgress,
                                            false, 0, "", 0, health);
        ASSERT_EQ(rows, static_cast<int>(c.rows.size())) << "smoker " << c.smoker << " preferred " << c.preferred;
        for (int i = 0; i < rows; ++i) {
            const CompResult* row = engine->RowAtOrder(i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Status, 0);
            EXPECT_EQ(std::string(row->ProductCode, 3), c.rows[static_cast<size_t>(i)].first)
                << i << " smoker " << c.smoker << " preferred " << c.preferred;
            EXPECT_NEAR(row->Premium, c.rows[static_cast<size_t>(i)].second, 0.005) << i;
        }
    }
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();
}

TEST_F(LookupTest, AllCategoriesInOneListOrderedByCategoryText) {
    Build({{'A', "Ten Year Term", 4}, {'B', "Twenty Year Term", 3}});
    ASSERT_EQ(LookUp(1, "BA"), 7);
    // Category order follows the text: B's rows first, each category by premium.
    std::string order;
    for (int i = 0; i < 7; ++i) order += engine->RowAtOrder(i)->ProductCode[0];
    EXPECT_EQ(order, "BBBAAAA");
    // Mode 0 quotes the first category only.
    EXPECT_EQ(LookUp(0, "BA"), 3);
}

TEST_F(LookupTest, PerCategoryModeKeepsTheBestRowsOfEachCategory) {
    // B has five products a 35-year-old can buy and one that rejects him; the
    // rejected row sorts after them and ends what B keeps.
    Build({{'A', "Ten Year Term", 12}, {'B', "Twenty Year Term", 6, 5}, {'C', "Thirty Year Term", 12}});
    const int rows = LookUp(2, "ABC", OptionBit(ODAnnual), 10);
    ASSERT_EQ(rows, 25);
    EXPECT_EQ(engine->GetNumProdsPerCat(0), 10);
    EXPECT_EQ(engine->GetNumProdsPerCat(1), 5);
    EXPECT_EQ(engine->GetNumProdsPerCat(2), 10);
    EXPECT_EQ(engine->GetNumProdsPerCat(3), 0);
    // The categories' rows follow each other, each category's cheapest first.
    const std::string expected[] = {"A01", "A10", "B01", "B05", "C01", "C10"};
    const int at[] = {0, 9, 10, 14, 15, 24};
    for (int k = 0; k < 6; ++k) {
        const CompResult* row = engine->RowAtOrder(at[k]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->ProductCode, 3), expected[k]) << at[k];
        EXPECT_EQ(row->Status, 0);
    }
    EXPECT_EQ(g_progress.back(), std::make_pair(rows, std::string("Idle")));
}

TEST_F(LookupTest, CompanyFilterQuotesOnlyItsCompaniesUpToFiftyRowsEach) {
    // Products alternate ACME and MIDL: A has 3 of MIDL, B 2. The filter raises
    // the per-category maximum of 1 to 50.
    Build({{'A', "Ten Year Term", 6}, {'B', "Twenty Year Term", 4}});
    TDFraggleArray clients{};
    THealthLookupRecord health{};
    int16_t count = 0;
    const int rows = LookUpAllCompanies(*engine, 2, "AB", OptionBit(ODAnnual), clients, count, RecordProgress, false, 1,
                                        "MIDL,", 0, health);
    ASSERT_EQ(rows, 5);
    EXPECT_EQ(engine->GetNumProdsPerCat(0), 3);
    EXPECT_EQ(engine->GetNumProdsPerCat(1), 2);
    for (int i = 0; i < rows; ++i) EXPECT_EQ(std::string(engine->RowAtOrder(i)->CompanyCode), "MIDL") << i;
    // The include file is read again afterwards: the next lookup quotes everyone.
    EXPECT_EQ(LookUp(1, "AB"), 10);
}

TEST_F(LookupTest, PerCategoryCountsStopAtFortyCategories) {
    Build({{'A', "Ten Year Term", 2}});
    const std::string text(45, 'A');
    ASSERT_EQ(LookUp(2, text, OptionBit(ODAnnual), 1), 45);
    EXPECT_EQ(engine->GetNumProdsPerCat(39), 1);
    EXPECT_EQ(engine->GetNumProdsPerCat(40), 0);
    // What lies beside the counts is untouched: the keys a per-category run sets.
    EXPECT_EQ(engine->PrimarySortKey(), SortByPremium);
    EXPECT_EQ(engine->SecondarySortKey(), SortByPremium);
}

TEST_F(LookupTest, TheWalkStopsWhenTheStoreIsFull) {
    // 100 walks of a category of 61 products would make 6,100 rows; the 99th
    // walk stores the 6,000th (98 x 61 + 22) and nothing more is quoted.
    Build({{'A', "Ten Year Term", 61}});
    const int rows = LookUp(1, std::string(100, 'A'));
    EXPECT_EQ(rows, _Premium::MaxRows);
    // Each category walked ends with "Sorting".
    EXPECT_EQ(std::count(g_progress.begin(), g_progress.end(), std::make_pair(rows, std::string("Sorting"))), 1);
    int walked = 0;
    for (const auto& [count, text] : g_progress) walked += text == "Sorting";
    EXPECT_EQ(walked, 99);
    ASSERT_NE(engine->RowAtOrder(rows - 1), nullptr);
    EXPECT_EQ(engine->RowAtOrder(rows - 1)->Status, 0);
    EXPECT_EQ(g_progress.back(), std::make_pair(rows, std::string("Idle")));
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();
}

TEST_F(LookupTest, TwoLivesAddTheSecondClientsPremium) {
    Build({{'A', "Ten Year Term", 6}});
    // Each life priced alone, as the one-life lookup sees it.
    SetClient(0, 35);
    const std::map<std::string, double> first = PremiumsByProduct(LookUp(0, "A"));
    SetClient(0, 45);
    const std::map<std::string, double> second = PremiumsByProduct(LookUp(0, "A"));
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 6u);

    SetClient(0, 35);
    SetClient(1, 45);
    const int rows = LookUp(0, "A", OptionBit(ODAnnual) | OptionBit(ODMultiLife));
    ASSERT_EQ(rows, 6);
    double previous = 0;
    for (int i = 0; i < rows; ++i) {
        const CompResult* row = engine->RowAtOrder(i);
        const std::string code(row->ProductCode, 3);
        EXPECT_NEAR(row->Premium, first.at(code) + second.at(code), 0.005) << code;
        EXPECT_GE(row->Premium, previous);
        EXPECT_EQ(row->ClassLetters[1], 'S');
        previous = row->Premium;
    }
}

// Beside the annual premium the two-column modes show the modal one: of two
// lives, both lives' modal premiums added, never the annual sum again.
TEST_F(LookupTest, TwoLivesInATwoColumnModeAddBothModalPremiums) {
    CategoryPlan plan{'A', "Ten Year Term", 4};
    plan.monthlyFactor = 0.0875;
    Build({plan});
    const TOptionSet annualAndMonthly = OptionBit(ODAnnualModal) | OptionBit(ODMonthly);
    auto modalByProduct = [this](int rows) {
        std::map<std::string, double> modal;
        for (int i = 0; i < rows; ++i) {
            const CompResult* row = engine->RowAtOrder(i);
            if (row && row->Status == 0) modal[std::string(row->ProductCode, 3)] = row->SecondPremium;
        }
        return modal;
    };
    SetClient(0, 35);
    const std::map<std::string, double> first = modalByProduct(LookUp(0, "A", annualAndMonthly));
    SetClient(0, 45);
    const std::map<std::string, double> second = modalByProduct(LookUp(0, "A", annualAndMonthly));
    ASSERT_EQ(first.size(), 4u);

    SetClient(0, 35);
    SetClient(1, 45);
    for (const TDOptionState twoLives : {ODMultiSpouse, ODMultiLife}) {
        SCOPED_TRACE(twoLives);
        const int rows = LookUp(0, "A", annualAndMonthly | OptionBit(twoLives));
        ASSERT_EQ(rows, 4);
        for (int i = 0; i < rows; ++i) {
            const CompResult* row = engine->RowAtOrder(i);
            const std::string code(row->ProductCode, 3);
            EXPECT_NEAR(row->SecondPremium, first.at(code) + second.at(code), 0.005) << code;
            EXPECT_LT(row->SecondPremium, row->Premium / 2) << code;
        }
    }
}

TEST_F(LookupTest, TwoLivesDropARowWhoseSecondClientCannotBeQuoted) {
    // The products take clients to age 75 only.
    Build({{'A', "Ten Year Term", 4}});
    SetClient(1, 80);
    EXPECT_EQ(LookUp(0, "A", OptionBit(ODAnnual) | OptionBit(ODMultiLife)), 0);
    EXPECT_EQ(g_progress.back(), std::make_pair(0, std::string("Idle")));
}

TEST_F(LookupTest, HealthPrePassQuotesASmokerAsANonSmokerFirst) {
    Build({{'A', "Ten Year Term", 4, 1000, true}});
    engine->GetInfoRec()->ClientInfo[0].Smoker = 1;
    AllGood analysis;
    HealthResultSource* previous = SetHealthResultSource(&analysis);
    THealthLookupRecord health{};
    health.Valid[0] = 1;
    health.DoNonSmokeLookup = true;
    const int rows = LookUp(0, "A", OptionBit(ODAnnual), 0, health);
    SetHealthResultSource(previous);

    EXPECT_TRUE(health.DoingSmokeNonSmoke);
    EXPECT_EQ(health.NumberOfNonSmoke, 4);
    EXPECT_EQ(health.NumValidNonSmoke, 4);
    ASSERT_EQ(rows, 8);
    // The non-smoker rows of the pre-pass stay in front with their own
    // premiums, then the smoker rows, each group by premium.
    for (int i = 0; i < rows; ++i) {
        const CompResult* row = engine->RowAtOrder(i);
        ASSERT_NE(row, nullptr);
        const bool smoker = i >= 4;
        EXPECT_EQ((row->ClientFlags[0] & RowSmoker) != 0, smoker) << i;
        EXPECT_EQ(std::string(row->ProductCode, 3), ProductCode('A', i % 4).substr(0, 3)) << i;
        EXPECT_GT(row->Premium, 1.0) << i;
    }
    // Smoker rates are twice the non-smoker ones; the 60.00 policy fee is not.
    EXPECT_NEAR(engine->RowAtOrder(4)->Premium, 2 * engine->RowAtOrder(0)->Premium - 60, 0.01);
    EXPECT_EQ(g_progress.back(), std::make_pair(rows, std::string("Idle")));
}

// A first-to-die couple quoted for the joint term product AETN, which prices
// them as one life of the age its joint age table gives: here the mean of the
// two ages. The couple is read at each lookup: after the first client's age
// changes, the next lookup prices the new couple without the joint array
// having been rebuilt by hand.
TEST_F(LookupTest, JointLookupPricesTheCoupleStoredNow) {
    Build({{'A', "Joint Term", 1, 1000, false, "AETN"}});
    // Joint quotes read the joint data set's files of the first-to-die type.
    for (const char* name : {"COMP.D0A", "RATE.D0A"}) {
        std::string joint = name;
        joint[6] = '1';
        folder.WriteFile(joint, folder.ReadFile(name));
    }
    const auto mean = [](int first, int second) {
        JointCell cell;
        cell.Age = static_cast<int8_t>((first + second) / 2);
        return cell;
    };
    std::map<char, JointCellSource> tables;
    for (char code = '0'; code <= '9'; ++code) tables[code] = mean;
    JointTableWriter().AddMember("AETN.JL1", JointMemberShape{}, tables).Write(folder.PathOf("joint.tab").c_str());

    TInfoRec& info = *engine->GetInfoRec();
    info.FirstToDie = '1';
    info.NumberInsured = 2;
    SetClient(0, 40);
    SetClient(1, 50);
    engine->SetEngineJoint(true);
    const auto premium = [this] {
        EXPECT_EQ(LookUp(0, "A", OptionBit(ODAnnual) | OptionBit(ODUsingJoint)), 1);
        const CompResult* row = engine->RowAtOrder(0);
        EXPECT_TRUE(row && row->Status == 0);
        return row ? row->Premium : 0.0;
    };
    const double at45 = premium();
    SetClient(0, 60);
    const double at55 = premium();
    engine->RecalculateJointAge();
    EXPECT_DOUBLE_EQ(premium(), at55);
    // 250 x (0.80 + 0.05 x (age - 18)) + 60: 597.50 at 45, 722.50 at 55.
    EXPECT_NEAR(at45, 597.50, 0.005);
    EXPECT_NEAR(at55, 722.50, 0.005);
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();
}
