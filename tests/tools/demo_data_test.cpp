/*
 * Writes demo data sets into temporary folders and checks them from two sides: the files and
 * counts the writer yields, and what an engine started over those files finds. Writer and engine
 * both work from the current folder, so a test calls WriteInto first and builds engines while that
 * folder still exists. Expected engine counts come from CountPlan, which derives them from the
 * same options without reading the files. The engine's error reports gather in the shared
 * g_reports. The rate test needs no files and compares curves and factors directly.
 */
#include "tools/demo_data/demo_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/info_base.h"
#include "engine/quote/lookup/engine.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_rates.h"

namespace {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// Every file of a folder by name.
std::map<std::string, std::string> FolderContents(const TempFolder& folder) {
    std::map<std::string, std::string> files;
    // The fetched demo forms lie in Forms/<code>/.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_directory()) continue;
        // Names relative to the folder let the contents of two differently named folders be
        // compared key by key.
        const std::string name = std::filesystem::relative(entry.path(), folder.Path()).string();
        files[name] = folder.ReadFile(name);
    }
    return files;
}

// The folder stays the working folder after the return, which the engine's relative file name
// relies on.
DemoSummary WriteInto(TempFolder& folder, const DemoOptions& options) {
    folder.Enter();
    return WriteDemoData(options);
}

// What the engine should find, taken from the product plan; a company with several illness
// products counts once in the set.
struct PlannedCounts {
    std::map<std::string, int> productsByCompany;  // single-life set
    std::set<std::string> illnessCompanies;
    int products = 0;
};

PlannedCounts CountPlan(const DemoOptions& options) {
    // The company list must have the length the options call for, since each product refers to its
    // company by index into it.
    const std::vector<DemoCompany> companies =
        DemoCompanyList(options.largest ? LargestCompanyCount : static_cast<int>(DemoCompanies().size()));
    PlannedCounts counts;
    for (const DemoProduct& product : PlanProducts(options, companies)) {
        const std::string& code = companies[static_cast<size_t>(product.company)].code;
        // Set '0' is the single-life set; a product of another set only marks its company as an
        // illness company.
        if (product.category->set == '0') {
            ++counts.productsByCompany[code];
            ++counts.products;
        } else {
            counts.illnessCompanies.insert(code);
        }
    }
    return counts;
}

class DemoDataSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is shared by the whole test program, so reports of an earlier test would
        // otherwise fail this one.
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override { SetEngineErrorCallback(previous_); }

    // The file name is relative: WriteInto must have run, and its folder must still be entered.
    std::unique_ptr<_Engine> Build(char mode) { return std::make_unique<_Engine>("", "PELL.PRM", mode, ""); }

    // As a member it is in force before SetUp and until after TearDown, so dates come out the same
    // on any machine.
    PinnedTimeZone zone{"UTC"};
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

TEST_F(DemoDataSet, SameSeedWritesIdenticalBytesAndAnotherSeedOtherRates) {
    // Each WriteInto enters its own folder; destruction in reverse order steps back from third to
    // second to first to the starting folder.
    TempFolder first, second, third;
    const DemoSummary summary = WriteInto(first, {7, false});
    WriteInto(second, {7, false});
    WriteInto(third, {8, false});

    const auto a = FolderContents(first);
    const auto b = FolderContents(second);
    ASSERT_EQ(a.size(), summary.files.size());
    // Equal sizes, together with each name of the first set being found in the second, mean that
    // both hold the same names.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole files.
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs of the same seed";
    }
    // The seed matters: companies price differently.
    const auto c = FolderContents(third);
    EXPECT_FALSE(c.count("RATE.D03") && a.at("RATE.D03") == c.at("RATE.D03"));
}

TEST_F(DemoDataSet, OrdinarySetHasTheSizeOfARealMonthlyUpdate) {
    // The lambda ends the folder's life as soon as the counts are known; nothing below reads the
    // files.
    const DemoSummary summary = [] {
        TempFolder folder;
        return WriteInto(folder, {1, false});
    }();
    EXPECT_EQ(summary.companies, 25);
    EXPECT_GE(summary.products, 150);
    EXPECT_LE(summary.products, 300);
    EXPECT_GT(summary.illnessProducts, 0);

    // Codes are four capital letters and unique; product codes unique per company.
    std::set<std::string> codes;
    for (const DemoCompany& company : DemoCompanyList(LargestCompanyCount)) {
        ASSERT_EQ(company.code.size(), 4u);
        for (char c : company.code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << company.code;
        // insert reports false in second for a code already seen.
        EXPECT_TRUE(codes.insert(company.code).second) << company.code;
    }
}

TEST_F(DemoDataSet, EngineBuildsOverTheSetAndFindsCompaniesAndCategories) {
    TempFolder folder;
    const DemoOptions options{3, false};
    WriteInto(folder, options);
    const PlannedCounts planned = CountPlan(options);
    {
        auto engine = Build('0');
        ASSERT_TRUE(engine->SettingsLoaded());
        EXPECT_FALSE(folder.Exists("index.tmp"));
        // Only companies with a product in set '0' are expected here, while the company list
        // checked below holds all 25.
        EXPECT_EQ(engine->NumCompanies(), static_cast<int>(planned.productsByCompany.size()));
        for (const auto& [code, count] : planned.productsByCompany)
            EXPECT_EQ(engine->GetNumProducts(code.c_str()), count) << code;
        EXPECT_EQ(engine->EnglishCompanyInfo().GetNumCompanies(), 25);
        EXPECT_EQ(engine->EnglishCompanyInfo().FindCode("HRBV"), 0);

        ASSERT_EQ(engine->WinCatCount(), 10);
        char name[101];
        engine->CategoryName(0, name);
        EXPECT_STREQ(name, "10 Year Level Term");
        const TWinCat* returnOfPremium = engine->WinCatByLetter('K');
        // Stops the test here on null, before the pointer is used.
        ASSERT_NE(returnOfPremium, nullptr);
        EXPECT_EQ(returnOfPremium->SpecialCase, 'Y');
        EXPECT_EQ(returnOfPremium->SpecialCaseLetter, 'R');
        EXPECT_EQ(engine->GetTermFromCat('K'), 20);
        EXPECT_TRUE(engine->ROPAvailable());
        EXPECT_STREQ(engine->LastUpdateText(), "Nov 15 2026");

        // Loads the settings file afresh, so the checksum compared is the one on disk and not the
        // engine's copy in memory.
        InfoClass stored;
        stored.LoadFrom("PELL.PRM", "");
        uint32_t checksum = 0;
        // Copying the bytes avoids reading a uint32_t through a pointer that may not be aligned
        // for it.
        std::memcpy(&checksum, reinterpret_cast<const uint8_t*>(stored.GetInfoRec()) + CompanyChecksumOffset, 4);
        EXPECT_EQ(checksum, engine->CompanyFileChecksum());
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();

    // The checksum is stored: the next start rebuilds nothing and is accepted,
    // also in the critical-illness mode, whose index was rebuilt alongside.
    EXPECT_NO_THROW(Build('0'));
    auto illness = Build('4');
    ASSERT_TRUE(illness->SettingsLoaded());
    EXPECT_EQ(illness->WinCatCount(), 3);
    EXPECT_EQ(illness->NumCompanies(), static_cast<int>(planned.illnessCompanies.size()));
    // Ends this engine before the variants are built; each of those likewise ends with its loop
    // pass.
    illness.reset();
    // Each critical-illness variant of the client window has a set of its
    // own: the plain set's categories and companies.
    for (const char mode : {'5', '6', '7'}) {
        auto variant = Build(mode);
        ASSERT_TRUE(variant->SettingsLoaded()) << mode;
        EXPECT_EQ(variant->WinCatCount(), 3) << mode;
        EXPECT_EQ(variant->NumCompanies(), static_cast<int>(planned.illnessCompanies.size())) << mode;
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(DemoDataSet, LargestSetFillsTheProductIndexToItsLimits) {
    TempFolder folder;
    const DemoOptions options{1, true};
    const DemoSummary summary = WriteInto(folder, options);
    EXPECT_EQ(summary.companies, LargestCompanyCount);
    EXPECT_EQ(summary.products, LargestProductCount);

    auto engine = Build('0');
    ASSERT_TRUE(engine->SettingsLoaded());
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_EQ(engine->NumCompanies(), LargestCompanyCount);
    int indexed = 0;
    for (int i = 0; i < engine->NumCompanies(); ++i) {
        // Four letters and the closing null.
        char code[5];
        engine->GetCompanyCode(i, code);
        indexed += engine->GetNumProducts(code);
    }
    // Summing over the companies shows that no product was lost on the way into the index, even at
    // full size.
    EXPECT_EQ(indexed, LargestProductCount);
}

// The rates follow a mortality-like curve: dearer with age and longer level
// periods, cheaper for better classes, women and larger faces.
TEST(DemoRates, RiseWithAgeTermAndClassAndFallWithBand) {
    const std::vector<DemoCategory>& categories = DemoCategories();
    auto curve = [&](char set, char letter) {
        for (const DemoCategory& category : categories)
            if (category.set == set && category.letter == letter) return LevelRateCurve(category);
        // Records the failure without leaving the lambda, which must still return a curve; the
        // first category's stands in so the test can go on.
        ADD_FAILURE() << letter;
        return LevelRateCurve(categories.front());
    };
    const LevelRateCurve ten = curve('0', '3'), twenty = curve('0', '5'), thirty = curve('0', '7');
    const LevelRateCurve toHundred = curve('0', 'P'), wholeLife = curve('0', 'D');
    // Ages 20 to 49, with age + 1 reaching 50. Only the ten-year curve is checked for rising with
    // age; the others are ranked against each other at the same age.
    for (int age = 20; age < 50; ++age) {
        EXPECT_LT(ten.At(age), ten.At(age + 1)) << age;
        EXPECT_LT(ten.At(age), twenty.At(age)) << age;
        EXPECT_LT(twenty.At(age), thirty.At(age)) << age;
        EXPECT_LT(thirty.At(age), toHundred.At(age)) << age;
        EXPECT_LT(toHundred.At(age), wholeLife.At(age)) << age;
    }
    // A 35-year-old regular non-smoker pays well under a dollar a thousand for
    // ten years, as real term products charge.
    EXPECT_GT(ten.At(35), 0.3);
    EXPECT_LT(ten.At(35), 1.5);

    EXPECT_LT(ClassFactor(DemoClass::PreferredPlus), ClassFactor(DemoClass::Preferred));
    EXPECT_LT(ClassFactor(DemoClass::Preferred), ClassFactor(DemoClass::Regular));
    EXPECT_LT(ClassFactor(DemoClass::Regular), ClassFactor(DemoClass::PreferredSmoker));
    EXPECT_LT(ClassFactor(DemoClass::PreferredSmoker), ClassFactor(DemoClass::Smoker));
    EXPECT_LT(FemaleFactor(PlanKind::LevelTerm), 1.0);
    // Compares the five neighbouring pairs of bands 1 to 6, so each larger band must be strictly
    // cheaper.
    for (int band = 1; band < 6; ++band) EXPECT_LT(BandFactor(band + 1), BandFactor(band));
    // The oldest, dearest class still fits the rate tables.
    EXPECT_LT(wholeLife.At(80) * ClassFactor(DemoClass::Smoker) * 1.14 * 1.03, MaximumStoredRate);
}
