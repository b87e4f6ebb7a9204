#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/prod_rate.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace product_test;

// Which standard classes a record has: preferred non-smoker, non-smoker,
// preferred smoker, smoker.
struct Classes {
    bool pfns, ns, pfsm, sm;
};

ProductRecord Variant(const char* company, const char* code, Classes classes) {
    ProductRecord record = NewProductRecord(company, code, code);
    record.hasPreferredNonSmoker = classes.pfns;
    record.hasNonSmoker = classes.ns;
    record.hasPreferredSmoker = classes.pfsm;
    record.hasSmoker = classes.sm;
    return record;
}

class ProdRateFamily : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        context.dataFolder = "";
    }

    void Save(const std::vector<ProductRecord>& records) {
        ProductFileWriter writer;
        for (const ProductRecord& record : records) writer.AddProduct(record);
        writer.Save("COMP.D0A", "RATE.D0A");
        prodRate.OpenFiles('A');
    }

    // The family the tests below share: records 2 to 4 are one family; record 1
    // is another family, record 5 another company, record 6 the family again
    // but beyond the company break.
    void SaveSharedFamily() {
        ProductRecord smoker = Variant("ACME", "T10B", {false, false, false, true});
        smoker.smokerPlus = 1;
        Save({Variant("ACME", "X10A", {true, true, true, true}), Variant("ACME", "T10A", {true, true, false, false}),
              smoker, Variant("ACME", "T10C", {false, false, true, false}),
              Variant("OTHR", "T10D", {true, true, true, true}), Variant("ACME", "T10E", {true, true, true, true})});
    }

    TempFolder folder;
    TestEngineContext context;
    _ProdRate prodRate{context};
};

TEST_F(ProdRateFamily, ScanCollectsTheFamilyUpToTheFirstStranger) {
    SaveSharedFamily();
    EXPECT_EQ(prodRate.LoadProductFamily(3, false, 0), 3);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T10B");
    EXPECT_EQ(prodRate.UseCount(), 0);
    EXPECT_STREQ(prodRate.FamilyName(), "T10A");

    const TExpRisk* family = prodRate.Family();
    struct Expected {
        int index;
        const char* text;
        int16_t bit;
        int16_t offset;
        bool selected;
    } expected[] = {
        {0, "Preferred Non-Smoker", ClassPreferredNonSmoker, 2, false},
        {6, "Non-Smoker", ClassNonSmoker, 2, false},
        {12, "Preferred Smoker", ClassPreferredSmoker, 4, false},
        // Built-in names take the plus form from byte 877 only.
        {15, "Smoker", ClassSmokerPlus, 3, true},
    };
    for (const Expected& e : expected) {
        EXPECT_STREQ(family[e.index].Text, e.text) << e.index;
        EXPECT_EQ(+family[e.index].RGPFType, e.bit) << e.index;
        EXPECT_EQ(+family[e.index].Offset, e.offset) << e.index;
        EXPECT_EQ(static_cast<bool>(family[e.index].Selected), e.selected) << e.index;
        EXPECT_TRUE(family[e.index].Available);
    }
    for (int i : {1, 7, 13, 16}) EXPECT_EQ(+family[i].Offset, 0) << i;
}

TEST_F(ProdRateFamily, OneRecordFamilyHasOneEntryPerClass) {
    Save({Variant("ACME", "W20A", {true, true, true, true})});
    prodRate.LoadProductFamily(1, false, 0);
    const TExpRisk* family = prodRate.Family();
    for (int i = 0; i < _ProdRate::FamilySize; ++i) {
        const bool top = i == 0 || i == 6 || i == 12 || i == 15;
        EXPECT_EQ(+family[i].Offset, top ? 1 : 0) << i;
        EXPECT_EQ(static_cast<bool>(family[i].Selected), top) << i;
    }
}

TEST_F(ProdRateFamily, SwitchTakesTheRequestedClassOrTheFirstOfItsGroupOn) {
    SaveSharedFamily();
    struct Case {
        int classBit;
        int loaded;
        int selectedIndex;
    } cases[] = {
        {ClassPreferredSmoker, 4, 12},      // carried by record 4
        {ClassSmokerPlus, 3, 15},           // carried by record 3
        {ClassSmoker, 3, 15},               // nobody: the smoker group's first
        {ClassPreferredSmokerPlus, 4, 12},  // nobody: preferred smoker group on
        {ClassPreferredNonSmokerPlus, 2, 0},
        {ClassNonSmokerPlus, 2, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prodRate.LoadProductFamily(3, true, c.classBit), c.loaded) << c.classBit;
        EXPECT_EQ(prodRate.CurrentProduct(), c.loaded);
        for (int i = 0; i < _ProdRate::FamilySize; ++i)
            EXPECT_EQ(static_cast<bool>(prodRate.Family()[i].Selected), i == c.selectedIndex) << c.classBit << " " << i;
    }
}

TEST_F(ProdRateFamily, SmokerClassWithoutSmokerVariantsKeepsTheRequestedProduct) {
    Save({Variant("ACME", "W20A", {true, true, true, false})});
    EXPECT_EQ(prodRate.LoadProductFamily(1, true, ClassSmoker), 1);
    EXPECT_EQ(prodRate.LoadProductFamily(1, true, ClassSmokerPlus), 1);
}

// 40 variants of one family, all non-smokers; records 2, 3 and 38 are also
// preferred smokers. From record 20 the scan reaches back 17 records (to 3) and
// forward 17 (to 37).
TEST_F(ProdRateFamily, ScanReachesSeventeenRecordsEachWay) {
    std::vector<ProductRecord> records;
    for (int n = 1; n <= 40; ++n) {
        const bool preferredSmoker = n == 2 || n == 3 || n == 38;
        std::string name = "F10" + std::string(1, static_cast<char>('A' + n % 26));
        records.push_back(Variant("ACME", name.c_str(), {false, true, preferredSmoker, false}));
    }
    Save(records);
    prodRate.LoadProductFamily(20, false, 0);
    const TExpRisk* family = prodRate.Family();
    EXPECT_EQ(+family[12].Offset, 3);
    EXPECT_EQ(+family[13].Offset, 0);
    // The non-smoker group keeps the last six added, the latest on top.
    EXPECT_EQ(+family[6].Offset, 37);
    EXPECT_EQ(+family[11].Offset, 32);
}

TEST_F(ProdRateFamily, MarkingKeepsWhatSomeClientCanTake) {
    SaveSharedFamily();
    prodRate.LoadProductFamily(3, false, 0);
    for (int i : {0, 6, 12, 15}) prodRate.Family()[i].Selected = true;

    TDFraggleArray fraggles{};
    // One client: a regular non-smoker takes only the non-smoker entry.
    fraggles.Fraggle[0].ClientNum = 1;
    prodRate.MarkFamilyForClients(fraggles);
    for (int i : {0, 6, 12, 15})
        EXPECT_EQ(static_cast<bool>(prodRate.Family()[i].Selected), i == 6) << i;
    EXPECT_EQ(+prodRate.Family()[6].ClientNum, 1);

    // Both clients: a preferred non-smoker and a smoker asking for "plus", who
    // also takes plain smoker rates.
    for (int i : {0, 6, 12, 15}) prodRate.Family()[i].Selected = true;
    context.info.NumberInsured = 2;
    fraggles.Fraggle[0].ClientNum = -1;
    fraggles.Fraggle[0].Pref = 1;
    fraggles.Fraggle[1].Smoker = 1;
    fraggles.Fraggle[1].Plus = 1;
    prodRate.MarkFamilyForClients(fraggles);
    for (int i : {0, 6, 12, 15})
        EXPECT_EQ(static_cast<bool>(prodRate.Family()[i].Selected), i == 0 || i == 15) << i;
    EXPECT_EQ(+prodRate.Family()[0].ClientNum, 0);
    EXPECT_EQ(+prodRate.Family()[15].ClientNum, 1);
}

// The second client quoted alone keeps the entries her own class takes,
// whatever the first life (a smoker here) would take.
TEST_F(ProdRateFamily, TheSecondClientQuotedAloneIsMarkedByHerOwnClass) {
    SaveSharedFamily();
    prodRate.LoadProductFamily(3, false, 0);
    for (int i : {0, 6, 12, 15}) prodRate.Family()[i].Selected = true;

    TDFraggleArray fraggles{};
    fraggles.Fraggle[0].Smoker = 1;
    fraggles.Fraggle[0].ClientNum = 1;
    prodRate.MarkFamilyForClients(fraggles);
    for (int i : {0, 6, 12, 15})
        EXPECT_EQ(static_cast<bool>(prodRate.Family()[i].Selected), i == 6) << i;
    EXPECT_EQ(+prodRate.Family()[6].ClientNum, 1);
}

}  // namespace
