#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/health_info.h"
#include "engine/quote/lookup/joint_class.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

using engine_callbacks::AcceptAll;
int16_t DeclineAll(int16_t, const char*) { return 0; }

// Rates rise 0.05 a year from 1.00 per thousand at 18, so a face of 100,000
// at 35 costs (1.00 + 0.05 * 17) * 100 = 185.00, without policy fee.
constexpr double kPremiumAt35 = 185.00;

RateBlockWriter RisingMaleRates() {
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, [](int, int, int age) { return 1.00 + 0.05 * (age - 18); });
    return block;
}

ProductRecord TermProduct(const char* company, const char* code, const char* name) {
    return LevelTermRecord(company, code, name, {50000}, 0, false);
}

// A health analysis that answers one code for every product.
class FixedHealth : public HealthResultSource {
public:
    explicit FixedHealth(int16_t code) : code_(code) {}
    int16_t GetHealthResult(const char*, int, int16_t) override { return code_; }

private:
    int16_t code_;
};

class SingleQuery : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previous_);
    }

    // Writes the data set with the products (all of category A), builds the
    // engine and sets client 0 to a 35-year-old male non-smoker asking 100,000.
    void Build(const std::vector<ProductRecord>& records, bool canadian = false, bool termFile = true,
               const RateBlockWriter& rates = RisingMaleRates()) {
        TInfoRec settings = SettingsToNormalise();
        settings.xCanadian = StoredBool16(canadian);
        data.Write(settings);
        ProductFileWriter products;
        products.Header().termFile = termFile ? 1 : 0;
        products.Header().yearLimit = termFile ? 10 : 0;
        for (const ProductRecord& record : records) products.AddProduct(record, rates);
        products.Save("COMP.D0A", "RATE.D0A");
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        SetClient(0, 35, 100000);
        SetClient(1, 45, 100000);
    }

    void SetClient(int n, int age, double face) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[n];
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.FaceAmount = static_cast<float>(face);
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = 0;
        client.Plus = 0;
    }

    TDFraggleArray Clients(int clientNum = 0) {
        TDFraggleArray fraggles{};
        for (int i = 0; i < 2; ++i) engine->GetClientFraggle(fraggles.Fraggle[i], i);
        fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(clientNum);
        fraggles.Fraggle[1].ClientNum = 1;
        return fraggles;
    }

    static TDCompProdIndexes Product(const char* company, int number) {
        TDCompProdIndexes indexes{};
        std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "%s", company);
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = static_cast<int16_t>(number);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = 'A';
        return indexes;
    }

    // The single-product window's query; the number of year lines.
    int Quote(const char* company, int number, TOptionSet options = OptionBit(ODAnnual), int clientNum = 0) {
        TDFraggleArray fraggles = Clients(clientNum);
        return Quote(fraggles, company, number, options);
    }
    int Quote(TDFraggleArray& fraggles, const char* company, int number, TOptionSet options,
              RejectCallback reject = AcceptAll) {
        TDCompProdIndexes indexes = Product(company, number);
        TDFamilyRates work{};
        return engine->QuoteSingleProduct(work, fraggles, indexes, options, false, reject, 0, false, true);
    }

    // The lookup's query of product `record` (from 1) of category A; the row
    // it stored, or null.
    const CompResult* LookupRow(int record, TOptionSet options = OptionBit(ODAnnual), int sequence = 0) {
        // Opening positions the product file at its first record; the lookup reads
        // the records in turn from there.
        engine->OpenFiles('A');
        engine->SetupFromHeader();
        for (int i = 1; i < record; ++i) engine->ReadProduct(-1);
        TDFraggleArray fraggles = Clients();
        TDCompProdIndexes indexes = Product("", -1);
        const int16_t before = engine->NextRowPosition();
        lookupResult = engine->ProcessSingleProductQuery(fraggles, indexes, options, false, AcceptAll, sequence,
                                                         true, true, false);
        const int position = sequence == 0 ? 0 : before;
        if (engine->NextRowPosition() == position) return nullptr;
        engine->SetRowCount(position + 1);
        return engine->RowAt(position);
    }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    int lookupResult = 0;
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

TEST(QueryClassBit, FollowsTheClassOfTheClientClientNumSelects) {
    struct Case {
        int clientNum;
        char pref, plus, smoker;
        int bit;
    } cases[] = {
        {0, 1, 0, 0, 2}, {0, 0, 0, 0, 8}, {0, 1, 0, 1, 32}, {0, 0, 0, 1, 128},
        {0, 1, 1, 0, 1}, {0, 0, 1, 0, 4}, {0, 1, 1, 1, 16}, {0, 0, 1, 1, 64},
        {1, 1, 0, 0, 2},  // client 1's class, set on fraggle 1 only
        {-1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        TDFraggleArray fraggles{};
        fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(c.clientNum);
        TFraggle& quoted = fraggles.Fraggle[c.clientNum == 1 ? 1 : 0];
        quoted.Pref = c.pref;
        quoted.Plus = c.plus;
        quoted.Smoker = c.smoker;
        EXPECT_EQ(_Processer::GetClassBit(fraggles), c.bit);
    }
}

TEST_F(SingleQuery, QuotesTheProductYearByYearUnlessItsCompanyIsDisabled) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        Build({TermProduct("ACME", "A10N", "Acme Term 10"), TermProduct("MIDL", "M10N", "Midland Term 10")});
        if (disabled) engine->WriteDisabledCompaniesFile({"ACME"});
        const int lines = Quote("ACME", 0);
        if (disabled) {
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_EQ(lines, 6);
            EXPECT_EQ(engine->GetAge(0, 0), 35);
            EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 35, 0), kPremiumAt35);
            // Level for ten years at a time: 35, 45, ... 85 before the renewal age 95.
            EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 44, 0), kPremiumAt35);
            EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 45, 0), 235.00);
        }
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        engine.reset();
    }
}

TEST_F(SingleQuery, OlderLayoutProductIsQuotedWithItsValuesAndAgeBasis) {
    ProductRecord record = TermProduct("ACME", "A10N", "Acme Whole Life");
    record.nearestAge = 1;
    Build({record}, false, false);
    TDFraggleArray fraggles = Clients();
    TDCompProdIndexes indexes = Product("ACME", 0);
    TDFamilyRates work{};
    const int lines =
        engine->QuoteSingleProduct(work, fraggles, indexes, OptionBit(ODAnnual), false, AcceptAll, 0, false, true);
    // Rates are read once for the whole term: one level premium to age 94.
    EXPECT_EQ(lines, 1);
    EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 35, 0), kPremiumAt35);
    EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 94, 0), kPremiumAt35);
    // The caller learns the product's age basis: nearest birthday.
    EXPECT_EQ(+fraggles.Fraggle[0].WorkingAge, 1);
    EXPECT_STREQ(indexes.CompanyCode, "ACME");
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(SingleQuery, ProductPastTheCompanysListIsReportedAndNotPriced) {
    Build({TermProduct("ACME", "A10N", "Acme Term 10"), TermProduct("MIDL", "M10N", "Midland Term 10")});
    ASSERT_GT(Quote("ACME", 0), 0);
    ASSERT_FALSE(engine->IsTableEmpty(0));

    // The entry does not load: the product read last must not be priced again.
    EXPECT_EQ(Quote("ACME", 5), 0);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0],
              "SetupAndReadTheProductEntry Trying to open product 5 past end of product list for client 0, only 1 "
              "products available");
    EXPECT_TRUE(engine->IsTableEmpty(0));
    EXPECT_EQ(engine->GetNumAges(0), 0);
}

TEST_F(SingleQuery, BothClientsAreQuotedAndTheirAgesCombined) {
    Build({TermProduct("ACME", "A10N", "Acme Term 10")});
    const TOptionSet options = OptionBit(ODAnnual) | OptionBit(ODMultiLife);
    const int lines = Quote("ACME", 0, options, -1);
    // Client 0 (35) changes premium at 45, 55, ... 85, client 1 (45) at 55, ...
    // 85 (six and five ages of their own); together: 45, 55, 65, 75, 85.
    EXPECT_EQ(engine->GetNumAges(0), 6);
    EXPECT_EQ(engine->GetNumAges(1), 5);
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(engine->GetNumAges(-1), 5);
    EXPECT_EQ(engine->GetAge(-1, 0), 45);
    EXPECT_EQ(engine->GetAge(-1, 4), 85);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(SingleQuery, CanadianTaxUsesTheFixedRateForItsProducts) {
    struct Case {
        const char* code;
        int province;
        double rate;
    } cases[] = {
        {"SUUL", 11, 2.35},  // Quebec
        {"CANA", 11, 2.35},
        {"SUUL", 9, 5.0},  // elsewhere the provincial table's rate
        {"CANM", 9, 2.35},  // everywhere
        {"CANM", 11, 2.35},
        {"ZZUL", 11, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.province));
        data.categories[0].SpecialCase = 'Y';
        data.categories[0].SpecialCaseLetter = 'U';
        ProductRecord record = TermProduct("ACME", c.code, "Acme Universal");
        record.specialCase = 1;
        record.taxRounding = 'N';
        Build({record}, true);
        engine->GetInfoRec()->xstate_num = static_cast<uint8_t>(c.province);
        // What PROVTAX.INI would have set for both provinces.
        engine->SetProvTax(9, 5.0);
        engine->SetProvTax(11, 5.0);
        const double taxed = RoundValue(kPremiumAt35 / (1 - c.rate * 0.01) * 100, 'N') * 0.01;

        const CompResult* row = LookupRow(1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Status, 0);
        EXPECT_DOUBLE_EQ(row->Premium, taxed);
        engine->ForceCloseFiles();

        // The single-product window shows the same taxed premium as the row.
        ASSERT_GT(Quote("ACME", 0), 0);
        EXPECT_DOUBLE_EQ(engine->GetValue(0, 0, 35, 0), taxed);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        engine.reset();
    }
}

TEST_F(SingleQuery, LookupStoresAProductWithoutWaiverRatesAsNoWaiver) {
    Build({TermProduct("ACME", "A10N", "Acme Term 10")});
    const CompResult* row = LookupRow(1, OptionBit(ODAnnual) | OptionBit(ODDoWaiver));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(lookupResult, 1);
    EXPECT_EQ(row->Status, DNO_WAIVER);
    EXPECT_EQ(row->Premium, NoPremium);
    EXPECT_STREQ(row->CompanyCode, "ACME");
    EXPECT_STREQ(row->ProductCode, "A10");

    row = LookupRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Status, 0);
    EXPECT_DOUBLE_EQ(row->Premium, kPremiumAt35);
}

TEST_F(SingleQuery, NoRedXDeclinesProductsTheHealthAnalysisRefuses) {
    struct Case {
        int16_t code;
        bool noRedX;
        int32_t status;
        char letter;
    } cases[] = {
        {0, true, 0, 'G'}, {1, true, DNO_PREMIUM, 'N'}, {3, true, DNO_PREMIUM, 'I'},
        {4, true, 0, 'H'}, {2, true, 0, 'M'},          {1, false, 0, 'N'},
    };
    Build({TermProduct("ACME", "A10N", "Acme Term 10")});
    THealthLookupRecord health{};
    health.Valid[0] = 1;
    engine->SetHealthLookup(health);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.noRedX);
        FixedHealth source(c.code);
        HealthResultSource* before = SetHealthResultSource(&source);
        engine->SetNoRedX(c.noRedX);
        const CompResult* row = LookupRow(1);
        SetHealthResultSource(before);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Status, c.status);
        EXPECT_EQ(row->HealthLetter, c.letter);
        EXPECT_EQ(row->Premium, c.status ? NoPremium : kPremiumAt35);
    }
}

TEST_F(SingleQuery, RowsPastTheResultStoreAreRefused) {
    Build({TermProduct("ACME", "A10N", "Acme Term 10")});
    engine->EnsureResults();
    engine->SetNextRowPosition(_Premium::MaxRows - 1);
    const CompResult* last = LookupRow(1, OptionBit(ODAnnual), 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(lookupResult, 1);
    EXPECT_DOUBLE_EQ(last->Premium, kPremiumAt35);
    EXPECT_EQ(engine->NextRowPosition(), _Premium::MaxRows);

    EXPECT_EQ(LookupRow(1, OptionBit(ODAnnual), 2), nullptr);
    EXPECT_EQ(lookupResult, 0);
    EXPECT_EQ(engine->NextRowPosition(), _Premium::MaxRows);
}

TEST_F(SingleQuery, SettingsFileIsWrittenOnlyWhenTheLastUsedProductChanges) {
    Build({TermProduct("ACME", "A10N", "Acme Term 10"), TermProduct("ACME", "A20N", "Acme Term 20")});
    ASSERT_GT(Quote("ACME", 0), 0);
    // Backdate the file so that any rewrite shows in its time.
    const std::string path = folder.PathOf("PELL.PRM");
    utimbuf old{1000000, 1000000};
    ASSERT_EQ(utime(path.c_str(), &old), 0);
    const std::string bytes = folder.ReadFile("PELL.PRM");
    auto modified = [&] {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mtime;
    };

    ASSERT_GT(Quote("ACME", 0), 0);
    EXPECT_EQ(modified(), 1000000);
    EXPECT_EQ(folder.ReadFile("PELL.PRM"), bytes);

    ASSERT_GT(Quote("ACME", 1), 0);
    EXPECT_NE(modified(), 1000000);
    EXPECT_EQ(+engine->GetInfoRec()->LastUsed[0].LastProdUsed, 1);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// A first-to-die couple of 40 and 50, both regular non-smokers, quoted for the
// joint term product TRPA, which prices them as the one life whose rate comes
// nearest to 0.95 x (2.10 + 2.60) = 4.465: a smoker of 43, at 2 x 2.25 = 4.50.
TEST_F(SingleQuery, JointQueryOfAnEquivalentLife) {
    RateBlockWriter rates;
    for (int smoker = 0; smoker < 2; ++smoker)
        rates.SetRates(0, 0, 0, smoker,
                       [smoker](int, int, int age) { return (1.00 + 0.05 * (age - 18)) * (1 + smoker); });
    ProductRecord record = LevelTermRecord("ACME", "TRPA", "Acme Joint Term", {50000}, 60, true);
    record.provincesNotOffered[0] = 1 << 4;  // not sold in province 5
    // No premium-duration tables: the row's duration is looked up for the
    // equivalent life, a woman here, whose table would lie past the rates.
    record.noDurationGeometry = 1;
    Build({record}, true, true, rates);
    // The same products as the first-to-die data set, whose index the next
    // engine builds.
    engine.reset();
    for (auto [from, to] : {std::pair{"COMP.D0A", "COMP.D1A"}, {"RATE.D0A", "RATE.D1A"}, {"ZEB.PRM", "ZEB.PR1"},
                              {"PELL.PRM", "PELL.PR1"}})
        folder.WriteFile(to, folder.ReadFile(from));
    folder.WriteFile("index.tmp", "");
    engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
    engine = std::make_unique<_Engine>("", "PELL.PRM", '1', "");
    ASSERT_TRUE(engine->SettingsLoaded());
    TInfoRec& info = *engine->GetInfoRec();
    info.FirstToDie = '1';
    info.NumberInsured = 2;
    SetClient(0, 40, 100000);
    SetClient(1, 50, 100000);
    engine->SetEngineJoint(true);
    const TOptionSet joint = OptionBit(ODAnnual) | OptionBit(ODUsingJoint);

    // The row shows the class the couple was priced at, not the clients' own.
    const CompResult* row = LookupRow(1, joint);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(engine->Joint()->GetCurrentEntry(), 43);
    EXPECT_EQ(row->Status, 0);
    EXPECT_NEAR(row->Premium, 4.50 * 100 + 60, 1e-6);
    EXPECT_EQ(row->ClientFlags[0] & (RowPreferred | RowSmoker), RowSmoker);
    engine->ForceCloseFiles();

    // The window's query starts its lines at the equivalent age. In a province
    // the product is not sold in, the couple is still priced as that life (the
    // search does not stop at a province) but refused when the agent declines,
    // and the caller keeps the client's own age.
    struct Case {
        uint8_t province;
        bool quoted;
        int16_t age;
    } cases[] = {{0, true, 43}, {5, false, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(+c.province);
        info.xstate_num = c.province;
        TDFraggleArray fraggles = Clients();
        EXPECT_EQ(Quote(fraggles, "ACME", 0, joint, DeclineAll) > 0, c.quoted);
        EXPECT_EQ(engine->Joint()->GetCurrentEntry(), 43);
        EXPECT_EQ(+fraggles.Fraggle[0].OrigAge, c.age);
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
