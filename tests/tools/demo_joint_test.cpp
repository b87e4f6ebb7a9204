// The joint-life sets of the demo data: an engine in each joint mode builds
// over them, finds the joint products in its joint array, and prices a couple
// the way the joint rules say.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/joint_class.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

constexpr double kJointFace = 250000;
const DemoOptions kOptions{5, false};

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

using engine_callbacks::AcceptAll;

// A rate as the rate file stores it: to the cent.
double Stored(double rate) { return std::round(rate * 100) / 100; }

class DemoJoint : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
        folder_.Enter();
        WriteDemoData(kOptions);
        // The first engine rebuilds every data set's product index.
        _Engine first("", "PELL.PRM", '0', "");
        ASSERT_TRUE(first.SettingsLoaded());
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previous_);
    }

    // An engine in joint mode `type` for a husband of 45 and his wife of 43,
    // both preferred non-smokers; ages actual and nearest alike.
    void Build(char type) {
        engine = std::make_unique<_Engine>("", "PELL.PRM", type, "");
        ASSERT_TRUE(engine->SettingsLoaded());
        TInfoRec& info = *engine->GetInfoRec();
        info.FirstToDie = type;
        info.NumberInsured = 2;
        SetClient(0, 45, true);
        SetClient(1, 43, false);
        engine->SetEngineJoint(true);
    }

    void SetClient(int n, int age, bool male) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[n];
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.FaceAmount = static_cast<float>(kJointFace);
        client.Male = male ? 255 : 0;
        client.Smoker = 0;
        client.Preferred = 1;
        client.Plus = 0;
    }

    // The joint array, by product code: (category, age) of each entry.
    std::multimap<std::string, std::pair<char, int>> Entries() {
        std::multimap<std::string, std::pair<char, int>> entries;
        TDJointEqu entry{};
        for (int i = 0; engine->GetJointEqu(i, entry); ++i)
            entries.emplace(entry.CompanyCode, std::make_pair(entry.Categ, entry.Age == 255 ? -1 : int{entry.Age}));
        return entries;
    }

    // The single-product window's quote of the company's first product in the
    // category; the annual premium at the age the quote starts from.
    double Quote(const char* company, char category, int& issueAge) {
        TDFraggleArray fraggles{};
        for (int i = 0; i < 2; ++i) engine->GetClientFraggle(fraggles.Fraggle[i], i);
        fraggles.Fraggle[0].ClientNum = 0;
        fraggles.Fraggle[1].ClientNum = 1;
        TDCompProdIndexes indexes{};
        std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "%s", company);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = category;
        TDFamilyRates work{};
        const int lines = engine->QuoteSingleProduct(work, fraggles, indexes, OptionBit(ODAnnual) | OptionBit(ODUsingJoint), false, AcceptAll,
                                                     0, false, true);
        EXPECT_GT(lines, 0) << company;
        issueAge = engine->GetAge(0, 0);
        return engine->GetValue(0, 0, issueAge, 0);
    }

    std::unique_ptr<_Engine> engine;
    PinnedTimeZone zone_{"UTC"};
    TempFolder folder_;
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

TEST_F(DemoJoint, EachJointModeIndexesItsSetAndFindsItsProductsInTheJointArray) {
    // Husband 45 male non-smoker (class 0), wife 43 female non-smoker (class
    // 2): the order rule keeps them so, and their tables are code '3'.
    struct Case {
        char type;
        std::vector<std::string> companies;
        std::map<std::string, int> tableAges;  // products whose age comes from joint.tab
        std::set<std::string> others;          // products with an entry of some other kind
    } cases[] = {
        {'1',
         {"BRMW", "CDHL", "HRBV", "NGMU", "SLVP"},
         // STUT's adjusted lookup puts the wife on a male basis first (43 - 4)
         // and reads the male table: the same cell as the class pair's.
         {{"AETN", DemoJointTableAge('1', 0, 45, 2, 43)}, {"STUT", DemoJointTableAge('1', 0, 39, 0, 45)}},
         {"CAPH", "SUTL", "TORD"}},
        {'2', {"HRBV", "NGMU"}, {{"BMTR", DemoJointTableAge('2', 0, 45, 2, 43)}}, {"DESJ"}},
        {'3', {"HRBV", "NGMU"}, {{"INDW", DemoJointTableAge('3', 0, 45, 2, 43)}}, {"DESJ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Build(c.type);
        ASSERT_TRUE(engine->IsUsingJoint());
        EXPECT_EQ(engine->GetJointClassFirstToDie(), c.type);
        ASSERT_EQ(engine->NumCompanies(), static_cast<int>(c.companies.size()));
        for (int i = 0; i < engine->NumCompanies(); ++i) {
            char code[5] = {};
            engine->GetCompanyCode(i, code);
            EXPECT_EQ(code, c.companies[static_cast<size_t>(i)]);
            EXPECT_EQ(engine->GetNumProducts(code), 1) << code;
        }

        const auto entries = Entries();
        for (const auto& [code, age] : c.tableAges) {
            ASSERT_GT(age, 0) << code;
            auto found = entries.find(code);
            ASSERT_NE(found, entries.end()) << code;
            EXPECT_EQ(found->second.first, 'Z') << code;
            EXPECT_EQ(found->second.second, age) << code;
        }
        for (const std::string& code : c.others) EXPECT_TRUE(entries.count(code)) << code;
        engine.reset();
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// First-to-die: AETN is priced as one male preferred non-smoker at the joint
// table's age; SUTL and TORD from both lives, each at its own age and sex,
// with the policy fee charged once.
TEST_F(DemoJoint, FirstToDieQuotePricesTheEquivalentLifeAndBothLives) {
    Build('1');
    // Band 2 of the term bands (250,000 is the second limit); band 3 of the
    // permanent bands.
    const auto rate = [](const char* code, int sex, int band, int age) {
        return Stored(DemoJointRate(kOptions, code, '1', sex, DemoClass::Preferred, band, age));
    };

    int issue = 0;
    const int equivalent = DemoJointTableAge('1', 0, 45, 2, 43);
    const double aetn = Quote("HRBV", '5', issue);
    EXPECT_EQ(issue, equivalent);
    EXPECT_NEAR(aetn, rate("AETN", 0, 2, equivalent) * kJointFace / 1000 + DemoJointPolicyFee(kOptions, "AETN", '1'),
                0.005);

    // The older life's premium with its fee, plus the younger life's without.
    const double sutlFee = DemoJointPolicyFee(kOptions, "SUTL", '1');
    const double sutl = Quote("BRMW", 'G', issue);
    EXPECT_EQ(issue, 45);
    EXPECT_NEAR(sutl, (rate("SUTL", 0, 3, 45) + rate("SUTL", 1, 3, 43)) * kJointFace / 1000 + sutlFee, 0.005);

    // TORD takes 5% off the two lives' premiums before the fee.
    const double tordFee = DemoJointPolicyFee(kOptions, "TORD", '1');
    const double tord = Quote("SLVP", 'G', issue);
    EXPECT_NEAR(tord,
                RoundToCents((rate("TORD", 0, 3, 45) + rate("TORD", 1, 3, 43)) * kJointFace / 1000 * 0.95) + tordFee,
                0.005);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
