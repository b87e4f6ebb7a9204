// The single-product query's best fit: asked to, it quotes the class variant
// of the product family that fits the client's class, and quotes the client
// in the class of the variant it chose.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

using engine_callbacks::AcceptAll;

struct ClientClass {
    bool preferred;
    bool plus;
    bool smoker;
};

// Rates per thousand at 35: 1.85 for a regular non-smoker (1.00 at 18, 0.05 a
// year more), times the class's factor; a face of 100,000 and no fee make the
// premium the rate times 100.
double ClassFactor(int preferred, int smoker, bool plus) {
    if (plus) return 0.6;
    return smoker ? (preferred ? 2.0 : 2.5) : (preferred ? 0.8 : 1.0);
}

double PremiumAt35(int preferred, int smoker, bool plus) {
    return std::round((1.00 + 0.05 * 17) * ClassFactor(preferred, smoker, plus) * 100) / 100 * 100;
}

// A variant of a family: the classes it has rates for; the preferred
// non-smoker class is the "plus" one when asked.
ProductRecord Variant(const char* company, const char* code, bool preferredNonSmoker, bool nonSmoker,
                      bool preferredSmoker, bool smoker, bool plus = false) {
    ProductRecord record = LevelTermRecord(company, code, code, {50000}, 0, smoker);
    record.hasPreferredNonSmoker = preferredNonSmoker ? 1 : 0;
    record.hasNonSmoker = nonSmoker ? 1 : 0;
    record.hasPreferredSmoker = preferredSmoker ? 1 : 0;
    record.hasSmoker = smoker ? 1 : 0;
    record.preferredPlus = plus ? 1 : 0;
    return record;
}

RateBlockWriter ClassRates(const ProductRecord& record) {
    RateBlockWriter block;
    const uint8_t has[2][2] = {{record.hasNonSmoker, record.hasSmoker},
                               {record.hasPreferredNonSmoker, record.hasPreferredSmoker}};
    for (int preferred = 0; preferred < 2; ++preferred)
        for (int smoker = 0; smoker < 2; ++smoker) {
            if (!has[preferred][smoker]) continue;
            const double factor = ClassFactor(preferred, smoker, preferred && !smoker && record.preferredPlus);
            block.SetRates(0, 0, preferred, smoker,
                           [factor](int, int, int age) { return (1.00 + 0.05 * (age - 18)) * factor; });
        }
    return block;
}

// Category A, in file order:
//   1 ACME A10P  preferred plus non-smoker only   } family A10
//   2 ACME A10S  every standard class             }
//   3 ACME A20S  non-smoker and smoker             family A20, ACME's last in A
//   4 MIDL M10S  preferred and regular non-smoker  family M10, no smoker class
//   5 MIDL M20S  regular non-smoker only          family M20
// Category B: 1 ACME B10S, every standard class.
class BestFit : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
        data.Write();
        WriteCategory("COMP.D0A", "RATE.D0A",
                      {Variant("ACME", "A10P", true, false, false, false, true),
                       Variant("ACME", "A10S", true, true, true, true), Variant("ACME", "A20S", false, true, false, true),
                       Variant("MIDL", "M10S", true, true, false, false),
                       Variant("MIDL", "M20S", false, true, false, false)});
        WriteCategory("COMP.D0B", "RATE.D0B", {Variant("ACME", "B10S", true, true, true, true)});
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
    }
    void TearDown() override {
        engine.reset();
        SetEngineErrorCallback(previous_);
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    }

    static void WriteCategory(const char* products, const char* rates, const std::vector<ProductRecord>& records) {
        ProductFileWriter writer;
        writer.Header().termFile = 1;
        writer.Header().yearLimit = 10;
        for (const ProductRecord& record : records) writer.AddProduct(record, ClassRates(record));
        writer.Save(products, rates);
    }

    // A product's position in its company's product list.
    int Slot(const char* company, int record, char category) {
        engine->SelectCompany(company);
        TDCompProdIndexes scratch{};
        engine->LoadCompanyProducts(scratch, 0, 0, company, "", 0);
        return engine->FindProductSlot(record, category);
    }

    // Quotes client 0 of the class asking for a best fit, starting from the
    // product at that position; the number of year lines.
    int Quote(const char* company, int slot, ClientClass asked, int16_t offset = -1) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        client.ActualAge = client.NearestAge = 35;
        client.FaceAmount = 100000;
        client.Male = 255;
        client.Preferred = asked.preferred ? 1 : 0;
        client.Plus = asked.plus ? 1 : 0;
        client.Smoker = asked.smoker ? 1 : 0;
        fraggles = TDFraggleArray{};
        for (int i = 0; i < 2; ++i) engine->GetClientFraggle(fraggles.Fraggle[i], i);
        fraggles.Fraggle[0].ClientNum = 0;
        fraggles.Fraggle[1].ClientNum = 1;
        fraggles.Fraggle[0].Pref = asked.preferred ? 1 : 0;
        fraggles.Fraggle[0].Plus = asked.plus ? 1 : 0;
        fraggles.Fraggle[0].Smoker = asked.smoker ? 1 : 0;
        indexes = TDCompProdIndexes{};
        std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "%s", company);
        indexes.BestFitNeeded[0] = -1;  // a 16-bit true
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = static_cast<int16_t>(slot);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = offset;
        indexes._ProductCategory = 'A';
        TDFamilyRates work{};
        const int lines =
            engine->QuoteSingleProduct(work, fraggles, indexes, OptionBit(ODAnnual), false, AcceptAll, 0, false, true);
        selected = -1;
        for (int i = 0; i < _ProdRate::FamilySize; ++i)
            if (work.CommonProductFamily.ExpRisk[i].Selected) selected = work.CommonProductFamily.ExpRisk[i].Offset;
        return lines;
    }

    double FirstYearPremium() {
        TRowResult line{};
        engine->GetOneWorkLine(line, 0, 0);
        return line.BasicPremCurr;
    }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    TDFraggleArray fraggles{};
    TDCompProdIndexes indexes{};
    int selected = -1;  // record number of the family entry left selected
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

// The cheapest variant whose class is no better than the client's: the plus
// record for a preferred plus client, the standard record for the others; a
// class the family does not have goes to the next class down.
TEST_F(BestFit, ChoosesTheVariantOfTheClientsClassAndQuotesItsClass) {
    struct Case {
        const char* name;
        int startRecord;
        ClientClass asked;
        int chosenRecord;
        ClientClass quoted;
    } cases[] = {
        {"preferred plus", 2, {true, true, false}, 1, {true, true, false}},
        {"preferred", 1, {true, false, false}, 2, {true, false, false}},
        {"regular", 1, {false, false, false}, 2, {false, false, false}},
        {"preferred smoker", 2, {true, false, true}, 2, {true, false, true}},
        {"smoker", 1, {false, false, true}, 2, {false, false, true}},
        // No non-smoker plus variant: the regular non-smoker one.
        {"non-smoker plus", 2, {false, true, false}, 2, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int lines = Quote("ACME", Slot("ACME", c.startRecord, 'A'), c.asked);
        EXPECT_GT(lines, 0);
        EXPECT_EQ(selected, c.chosenRecord);
        EXPECT_EQ(+indexes.ProductIndexes[0], Slot("ACME", c.chosenRecord, 'A'));
        const TFraggle& quoted = fraggles.Fraggle[0];
        EXPECT_EQ(quoted.Pref != 0, c.quoted.preferred);
        EXPECT_EQ(quoted.Plus != 0, c.quoted.plus);
        EXPECT_EQ(quoted.Smoker != 0, c.quoted.smoker);
        // The year lines are those of the chosen class.
        EXPECT_NEAR(FirstYearPremium(),
                    PremiumAt35(c.quoted.preferred, c.quoted.smoker, c.quoted.preferred && c.quoted.plus), 0.005);
    }
}

// A product number that is not one of the category's (none, or another
// category's) starts from the product the slot search gives for 999999: the
// company's product of the category with the smallest number (A10P, so family
// A10); a product offset already set starts from the settings record's last
// product whatever the product number says.
TEST_F(BestFit, StartsFromTheCategorysFirstProductOrTheLastUsedOne) {
    const ClientClass regular{false, false, false};
    const int a10s = Slot("ACME", 2, 'A');
    const int a20s = Slot("ACME", 3, 'A');
    struct Case {
        const char* name;
        int slot;
        int16_t offset;
        int lastUsed;
        int chosenRecord;
    } cases[] = {
        {"a product of the category", a20s, -1, a10s, 3},
        {"no product", -1, -1, a20s, 2},
        {"another category's product", Slot("ACME", 1, 'B'), -1, a20s, 2},
        {"offset already set", a20s, 1, a10s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->GetInfoRec()->LastUsed[0].LastProdUsed = static_cast<int16_t>(c.lastUsed);
        EXPECT_GT(Quote("ACME", c.slot, regular, c.offset), 0);
        EXPECT_EQ(selected, c.chosenRecord);
        EXPECT_EQ(+indexes.ProductIndexes[0], Slot("ACME", c.chosenRecord, 'A'));
        EXPECT_NEAR(FirstYearPremium(), PremiumAt35(0, 0, false), 0.005);
    }
}

// A family without a variant of the client's class or a worse one: the first
// family of the sort order (the non-smoker ones, cheapest first) is taken,
// and the client is quoted in its class.
TEST_F(BestFit, FamilyWithoutTheClientsClassTakesTheFirstOfTheSortOrder) {
    EXPECT_GT(Quote("MIDL", Slot("MIDL", 4, 'A'), {false, false, true}), 0);
    EXPECT_EQ(selected, 4);
    const TFraggle& quoted = fraggles.Fraggle[0];
    EXPECT_EQ(+quoted.Pref, 1);
    EXPECT_EQ(+quoted.Smoker, 0);
    EXPECT_EQ(+quoted.Plus, 0);
    EXPECT_NEAR(FirstYearPremium(), PremiumAt35(1, 0, false), 0.005);
}

// A family that has neither the client's class nor a preferred non-smoker
// variant: the first of the sort order is then the family table's empty
// preferred non-smoker entry (no record, no class bits). Taking it would move
// to the company's first product (another family) and ask it for a preferred
// plus smoker, giving the client no lines at all; the choice keeps to the
// family asked for and to a class it has no better than the client's.
TEST_F(BestFit, FamilyWithoutAPreferredVariantKeepsToItsOwnFamily) {
    Quote("MIDL", Slot("MIDL", 5, 'A'), {false, false, true});
    EXPECT_EQ(selected, 5);
    EXPECT_EQ(+indexes.ProductIndexes[0], Slot("MIDL", 5, 'A'));
    EXPECT_EQ(+fraggles.Fraggle[0].Pref, 0);
    EXPECT_EQ(+fraggles.Fraggle[0].Plus, 0);
}
