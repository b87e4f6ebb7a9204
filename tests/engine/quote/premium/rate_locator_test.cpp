#include "engine/quote/premium/rate_locator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "engine/data/prod_rate.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace product_test;

// A term product of one class (non-smoker, issue ages 20 to 40, rates to 40)
// with one duration table in one band; tests widen what they need.
ProductRecord LocatorTermRecord() {
    ProductRecord record = NewProductRecord("ACME", "T10A", "Level Ten");
    record.lastRateAge = 40;
    record.hasNonSmoker = 1;
    record.firstIssueAge[0][0] = 20;
    record.maximumIssueAge[0][0] = 40;
    RateScaleSection& scale = record.scale[0];
    scale.core.durationTables = 1;
    scale.ownDurationTables = 1;
    scale.core.bandCount = 1;
    scale.femaleRates = 1;
    scale.unisexRates = 1;
    return record;
}

// Rates that name where they were read: band × 10 + table index + age / 100
// (band 0 for the tables all bands share).
double NamingRate(int band, int table, int age) { return band * 10 + table + age / 100.0; }

TFraggle Client(int column, int sex = 0, bool smoker = false, bool preferred = false, int age = 30) {
    TFraggle fraggle{};
    fraggle.PrColNum = static_cast<int16_t>(column);
    fraggle.SexNum = static_cast<int16_t>(sex);
    fraggle.Smoker = smoker ? 1 : 0;
    fraggle.Pref = preferred ? 1 : 0;
    fraggle.OrigAge = fraggle.WorkingAge = static_cast<int16_t>(age);
    return fraggle;
}

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// Products live in "data\\" of a temporary working folder; the product under
// test is the second of its file and its block starts with a comment record, so
// that neither its rate base nor its table offsets are 0.
class RateLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
        context.dataFolder = "data\\";
    }

    const ProductRecord& Load(const ProductRecord& record, const RateBlockWriter& block) {
        prodRate.ForceCloseFiles();
        ProductFileWriter writer;
        RateBlockWriter first;
        first.SetFrenchTexts("Autre", "Autre produit", "Courant", "Garanti");
        writer.AddProduct(NewProductRecord("ACME", "X01A", "Other"), first);
        RateBlockWriter shifted = block;
        shifted.AddComment("CEMYY0", {"Level premiums"});
        writer.AddProduct(record, shifted);
        writer.Save("data\\COMP.D0A", "data\\RATE.D0A");
        prodRate.OpenFiles('A');
        prodRate.LoadProduct(2, true);
        return prodRate.Record();
    }

    struct Found {
        int64_t offset;
        int firstAge;
    };
    Found Locate(TFraggle& fraggle, int band, int duration, bool extra = false) {
        locator.SetDurationIndex(fraggle.PrColNum, duration);
        int firstAge = -99;
        const int64_t offset = locator.LocateRate(prodRate, band, 0, firstAge, fraggle, extra);
        return {offset, firstAge};
    }

    // The 4-digit packed rate of an age, in hundredths.
    double RateAt(const Found& found, int age) {
        unsigned char bytes[2];
        prodRate.ReadAt(found.offset + 2 * (age - found.firstAge), 2, bytes);
        return ReadPackedDigits(bytes, 2, 2);
    }

    // Where an entry's rate tables start in the rate file.
    int64_t TablesOf(int column, int sex, int preferred, int smoker) const {
        const ProductRecord& record = prodRate.Record();
        return int64_t{record.rateBase.get()} + record.rateOffsets[column][sex][preferred][smoker].get();
    }

    TempFolder folder;
    TestEngineContext context;
    _ProdRate prodRate{context};
    RateLocator locator;
};

// Two bands with two tables of their own each, then two shared tables; age step
// 5 from issue age 20, so table i holds ages 20 + 5i to 40: 42, 32, 22, 12 bytes.
// File order: band 1 t0 t1, band 2 t0 t1, shared t2 t3.
TEST_F(RateLocatorTest, OwnAndSharedDurationTablesFollowTheBandAndDuration) {
    ProductRecord record = LocatorTermRecord();
    record.scale[0].core.durationTables = 4;
    record.scale[0].ownDurationTables = 2;
    record.scale[0].core.bandCount = 2;
    record.scale[0].ageStep = 5;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    Load(record, block);
    ASSERT_GT(prodRate.Record().rateBase.get(), 0u);

    struct Case {
        int band, duration, age;
        int64_t skipped;
        int firstAge;
        double rate;
    } cases[] = {
        {1, 1, 33, 0, 20, 10.33},
        {2, 2, 33, 42 + 32 + 42, 25, 21.33},  // band 1's tables, then band 2's t0
        {2, 3, 33, 2 * (42 + 32), 30, 2.33},  // every band's own tables
        {1, 3, 33, 2 * (42 + 32), 30, 2.33},  // a shared table is the same for all bands
        {1, 4, 38, 2 * (42 + 32) + 22, 35, 3.38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " duration " << c.duration);
        TFraggle client = Client(0);
        const Found found = Locate(client, c.band, c.duration);
        EXPECT_EQ(found.offset, TablesOf(0, 0, 0, 0) + c.skipped);
        EXPECT_EQ(found.firstAge, c.firstAge);
        EXPECT_EQ(locator.FirstAge(0), c.firstAge);
        EXPECT_EQ(locator.LastAge(0), 40);
        EXPECT_DOUBLE_EQ(RateAt(found, c.age), c.rate);
    }
}

// Preferred rates exist below duration index 3 only (section +167), so a band
// holds two preferred tables of 42 bytes but three regular ones.
TEST_F(RateLocatorTest, PreferredClientTurnsRegularAtThePreferredDurationLimit) {
    ProductRecord record = LocatorTermRecord();
    record.hasPreferredNonSmoker = 1;
    record.firstIssueAge[1][0] = 20;
    record.maximumIssueAge[1][0] = 40;
    RateScaleSection& scale = record.scale[0];
    scale.core.durationTables = 3;
    scale.ownDurationTables = 3;
    scale.core.bandCount = 2;
    scale.preferredLimit[0] = 3;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    block.SetRates(0, 0, 1, 0, [](int band, int table, int age) { return 50 + NamingRate(band, table, age); });
    Load(record, block);

    struct Case {
        bool preferred;
        int band, duration;
        double rate;
    } cases[] = {
        {true, 1, 1, 60.30},
        {true, 2, 2, 71.30},  // skips band 1's two preferred tables and band 2's t0: 126 bytes
        {true, 2, 3, 22.30},  // at the limit: the regular table of the same band and duration
        {false, 2, 3, 22.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preferred " << c.preferred << " duration " << c.duration);
        TFraggle client = Client(0, 0, false, c.preferred);
        EXPECT_DOUBLE_EQ(RateAt(Locate(client, c.band, c.duration), 30), c.rate);
    }
    TFraggle preferred = Client(0, 0, false, true);
    EXPECT_EQ(Locate(preferred, 2, 2).offset, TablesOf(0, 0, 1, 0) + 3 * 42);
}

TEST_F(RateLocatorTest, PreferredClientWithoutPreferredTableTakesTheRegularOneOrNone) {
    ProductRecord record = LocatorTermRecord();
    RateBlockWriter regularOnly;
    regularOnly.SetRates(0, 0, 0, 0, NamingRate);
    Load(record, regularOnly);
    TFraggle client = Client(0, 0, false, true);
    EXPECT_DOUBLE_EQ(RateAt(Locate(client, 1, 1), 30), 10.30);

    // Without regular non-smoker rates the preferred table is not refused, and
    // a missing one is no rate rather than the offset 0xFFFF.
    record.hasNonSmoker = 0;
    Load(record, regularOnly);
    client = Client(0, 0, false, true);
    EXPECT_EQ(Locate(client, 1, 1).offset, -1);
}

// Scale without female rates: the male table starts the female setback earlier
// (20 - 3 = 17) and a woman reads it three years younger.
TEST_F(RateLocatorTest, FemaleWithoutOwnRatesReadsTheMaleTableAtHerSetbackAge) {
    ProductRecord record = LocatorTermRecord();
    RateScaleSection& scale = record.scale[0];
    scale.femaleRates = 0;
    scale.femaleSetback = 3;
    scale.core.durationTables = 2;
    scale.ownDurationTables = 2;
    scale.ageStep = 5;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    Load(record, block);

    TFraggle woman = Client(0, 1);
    const int shift = locator.GetAgeShift(prodRate, woman, 0, false);
    EXPECT_EQ(shift, 3);
    Found found = Locate(woman, 1, 1);
    EXPECT_EQ(woman.SexNum, 0);
    EXPECT_EQ(found.firstAge, 17);
    EXPECT_DOUBLE_EQ(RateAt(found, 30 - shift), 10.27);

    // Table 0 holds ages 17 to 40: 48 bytes.
    found = Locate(woman, 1, 2);
    EXPECT_EQ(found.offset, TablesOf(0, 0, 0, 0) + 48);
    EXPECT_EQ(found.firstAge, 22);
    EXPECT_EQ(locator.GetAgeShift(prodRate, Client(0, 0), 0, false), 0);
}

// First issue age 2, female setback 5, unisex setback 7: the scale's setback is
// the larger, 7. Table i starts at max(0, 2 + 5i - 7): 0, 0, 5; 82 bytes each for
// the first two.
TEST_F(RateLocatorTest, TablesBelowAgeZeroStartAtZero) {
    ProductRecord record = LocatorTermRecord();
    record.firstIssueAge[0][0] = 2;
    RateScaleSection& scale = record.scale[0];
    scale.femaleRates = 0;
    scale.femaleSetback = 5;
    scale.unisexRates = 0;
    scale.unisexSetback = 7;
    scale.core.durationTables = 3;
    scale.ownDurationTables = 3;
    scale.ageStep = 5;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    Load(record, block);

    struct Case {
        int sex, duration, shift, firstAge;
        int64_t skipped;
    } cases[] = {
        {0, 1, 0, 0, 0},
        {1, 1, 5, 0, 0},
        {2, 2, 7, 0, 82},
        {2, 3, 7, 5, 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sex " << c.sex << " duration " << c.duration);
        TFraggle client = Client(0, c.sex);
        EXPECT_EQ(locator.GetAgeShift(prodRate, client, 0, false), c.shift);
        const Found found = Locate(client, 1, c.duration);
        EXPECT_EQ(found.firstAge, c.firstAge);
        EXPECT_EQ(found.offset, TablesOf(0, 0, 0, 0) + c.skipped);
        EXPECT_DOUBLE_EQ(RateAt(found, 20 - c.shift), NamingRate(1, c.duration - 1, 20 - c.shift));
    }
}

// No tables of a band's own: every band reads the shared tables of band 1.
TEST_F(RateLocatorTest, ScaleWithoutOwnBandTablesAlwaysReadsBandOne) {
    ProductRecord record = LocatorTermRecord();
    RateScaleSection& scale = record.scale[0];
    scale.core.bandCount = 3;
    scale.ownDurationTables = 0;
    scale.core.durationTables = 2;
    scale.ageStep = 5;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    Load(record, block);

    for (int band = 1; band <= 3; ++band) {
        TFraggle client = Client(0);
        EXPECT_EQ(Locate(client, band, 1).offset, TablesOf(0, 0, 0, 0));
        const Found second = Locate(client, band, 2);
        EXPECT_EQ(second.offset, TablesOf(0, 0, 0, 0) + 42);
        EXPECT_DOUBLE_EQ(RateAt(second, 30), 1.30);
    }
}

TEST_F(RateLocatorTest, MissingTablesGiveNoOffset) {
    ProductRecord record = LocatorTermRecord();
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    // A guaranteed table on file does not count while scale 1 has no tables.
    block.SetRateTables(1, 0, 0, 0, PackRateTable(20, 40, {1.0}));
    Load(record, block);
    ASSERT_NE(prodRate.Record().rateOffsets[1][0][0][0].get(), 0xFFFF);

    struct Case {
        const char* what;
        TFraggle client;
        bool extra;
    } cases[] = {
        {"smoker class without table", Client(0, 0, true), false},
        {"guaranteed column of one scale", Client(1), false},
        {"extra digits the record does not have", Client(0), true},
        {"sex out of range", Client(0, 5), false},
        {"column out of range", Client(9), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Locate(c.client, 1, 1, c.extra).offset, -1);
    }
}

// Hundreds digits from age 35 to last age 40: (40 - 35 + 4) / 4 = 2, so 4 bytes
// after each table's rates; table 0 (ages 20 to 40) takes 42 + 4 = 46 bytes.
TEST_F(RateLocatorTest, HundredsDigitsFollowEachTableAndAreCountedInItsSize) {
    ProductRecord record = LocatorTermRecord();
    RateScaleSection& scale = record.scale[0];
    scale.hundredsTable = 1;
    scale.hundredsFirstAge = 35;
    scale.core.durationTables = 2;
    scale.ownDurationTables = 2;
    scale.ageStep = 5;
    auto rate = [](int, int table, int age) {
        return age >= 35 ? 100 * (age - 34 + table) + age / 100.0 : 1 + table + age / 100.0;
    };
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, rate);
    Load(record, block);

    TFraggle client = Client(0);
    for (int duration = 1; duration <= 2; ++duration) {
        const Found found = Locate(client, 1, duration);
        EXPECT_EQ(found.offset, TablesOf(0, 0, 0, 0) + (duration - 1) * 46);
        EXPECT_EQ(locator.HundredsFirstAge(0), 35);
        for (int age : {30, 35, 36, 40}) {
            SCOPED_TRACE(testing::Message() << "duration " << duration << " age " << age);
            const double read = RateAt(found, age) + 100 * locator.ReadHundredsDigit(prodRate, 0, found.offset, age);
            EXPECT_NEAR(read, rate(1, duration - 1, age), 1e-9);
        }
    }
}

// Extra digits lie at the same band-and-duration places from their own start.
TEST_F(RateLocatorTest, ExtraDigitTablesAreLocatedLikeTheRates) {
    ProductRecord record = LocatorTermRecord();
    RateScaleSection& scale = record.scale[0];
    scale.core.bandCount = 2;
    scale.ownDurationTables = 1;
    scale.core.durationTables = 2;
    scale.ageStep = 5;
    RateBlockWriter block;
    block.SetRates(0, 0, 0, 0, NamingRate);
    block.SetExtraDigits(0, 0, 0, 0, [](int band, int table, int age) { return band * 1000 + table * 100 + age; });
    Load(record, block);
    ASSERT_EQ(prodRate.Record().extraDigits[0], 1);

    struct Case {
        int band, duration, digits;
    } cases[] = {{1, 1, 1030}, {2, 1, 2030}, {2, 2, 130}};
    for (const Case& c : cases) {
        TFraggle client = Client(0);
        const Found rates = Locate(client, c.band, c.duration);
        const Found extra = Locate(client, c.band, c.duration, true);
        ASSERT_GT(extra.offset, rates.offset);
        EXPECT_EQ(extra.firstAge, rates.firstAge);
        EXPECT_NEAR(RateAt(extra, 30) * 100, c.digits, 1e-9);
        EXPECT_DOUBLE_EQ(RateAt(rates, 30), NamingRate(c.duration == 1 ? c.band : 0, c.duration - 1, 30));
    }
}

// Waiver ages 20 to 30 (byte 841 = 31): 22 bytes a table, two tables a band.
TEST_F(RateLocatorTest, WaiverTablesGoByBandAndDurationOfTheWaiverSection) {
    ProductRecord record = LocatorTermRecord();
    record.waiverFirstAge = 20;
    record.waiverLastRateAgePlus1 = 31;
    record.waiver.durationTables = 2;
    record.waiver.bandCount = 2;
    record.waiverPreferred = 1;
    record.hasPreferredNonSmoker = 1;
    RateBlockWriter block;
    block.SetRates(2, 0, 0, 0, NamingRate);
    block.SetRates(2, 0, 1, 0, [](int band, int table, int age) { return 50 + NamingRate(band, table, age); });
    Load(record, block);

    struct Case {
        int sex;
        bool smoker, preferred;
        int band, duration;
        int64_t skipped;
        double rate;
    } cases[] = {
        {0, false, false, 2, 2, 44 + 22, 21.25},
        {1, true, false, 1, 1, 0, 10.25},  // no female or smoker waiver rates: the male non-smoker table
        {0, false, true, 1, 2, 22, 61.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " duration " << c.duration);
        TFraggle client = Client(2, c.sex, c.smoker, c.preferred);
        const Found found = Locate(client, c.band, c.duration);
        EXPECT_EQ(client.SexNum, 0);
        EXPECT_EQ(found.firstAge, 20);
        EXPECT_EQ(locator.LastAge(2), 30);
        EXPECT_EQ(found.offset, TablesOf(2, 0, c.preferred ? 1 : 0, 0) + c.skipped);
        EXPECT_DOUBLE_EQ(RateAt(found, 25), c.rate);
    }
}

TEST_F(RateLocatorTest, PremiumDurationWithoutGeometryComesFromTheRecord) {
    struct Case {
        int years, endAge;
        bool takeLarger;
        char term, maxAge;
        int issueAge, expected;
    } cases[] = {
        {20, 65, false, 0, 'n', 50, 15},   // min(min(20, 100 - 50), 65 - 50)
        {20, 65, true, 0, 'n', 50, 20},    // max(20, 15)
        {99, 0, true, 0, 'y', 30, 70},     // limited to 100 - 30 unless the category says so
        {99, 0, true, 10, 'y', 30, 99},    // Term and MaxAge 'y' keep all 99 years
        {99, 0, true, 10, 'n', 30, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "years " << c.years << " issue age " << c.issueAge);
        ProductRecord record = LocatorTermRecord();
        record.noDurationGeometry = 1;
        record.durationYears = static_cast<uint8_t>(c.years);
        record.durationEndAge = static_cast<uint8_t>(c.endAge);
        record.durationTakeLarger = c.takeLarger ? 1 : 0;
        Load(record, RateBlockWriter());
        TWinCat category = MakeCategory('A', "Whole Life");
        category.Term = c.term;
        category.MaxAge = c.maxAge;
        PremDurationQuote quote;
        quote.category = &category;
        TFraggle client = Client(0, 0, false, false, c.issueAge);
        client.ClientNum = 1;
        EXPECT_EQ(locator.CalcPremDuration(prodRate, context, client, quote), 0);
        EXPECT_EQ(locator.GetPremDuration(1), c.expected);
    }
}

// Premium-duration digits of a product with classes non-smoker (issue ages 20 to
// 40), smoker (18 to 40) and preferred non-smoker (25 to 30): they start at the
// lowest first issue age, 18, and run to 40, 23 bytes a table. The header has
// female, smoker and preferred tables, so a band holds 2 sexes × (non-smoker,
// smoker, preferred non-smoker) = 6 tables.
class RateLocatorDurationTest : public RateLocatorTest {
protected:
    static int Years(int band, int preferred, int smoker, int sex, int age) {
        return band * 30 + preferred * 15 + smoker * 6 + sex * 3 + age % 3;
    }

    void SetUp() override {
        RateLocatorTest::SetUp();
        ProductRecord record = LocatorTermRecord();
        record.hasSmoker = 1;
        record.hasPreferredNonSmoker = 1;
        record.firstIssueAge[0][1] = 18;
        record.maximumIssueAge[0][1] = 40;
        record.firstIssueAge[1][0] = 25;
        record.maximumIssueAge[1][0] = 30;
        record.firstIssueAge[1][1] = 10;  // not offered: maximum issue age 0
        record.scale[0].unisexSetback = 2;
        WholeLifeValues values;
        values.header.bandCount = 2;
        values.header.faceLimits[0].set(50000);
        values.header.faceLimits[1].set(250000);
        values.header.femaleTables = 1;
        values.header.smokerTables = 1;
        values.header.preferredTables = 1;
        values.years = Years;
        RateBlockWriter block;
        block.SetWholeLifeValues(values);
        Load(record, block);
    }
};

TEST_F(RateLocatorDurationTest, DigitsAreReadForTheClientsClassSexBandAndIssueAge) {
    struct Case {
        const char* what;
        bool male, unisex, smoker, preferred;
        double face;
        int age, expected;
    } cases[] = {
        {"male non-smoker, band 1", true, false, false, false, 100000, 30, Years(1, 0, 0, 0, 30)},
        {"female smoker, band 2", false, false, true, false, 300000, 31, Years(2, 0, 1, 1, 31)},
        {"female preferred", false, false, false, true, 60000, 27, Years(1, 1, 0, 1, 27)},
        // No unisex tables: the male one, two years younger (scale 0's setback).
        {"unisex", true, true, false, false, 100000, 31, Years(1, 0, 0, 0, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.clientMale[0] = c.male;
        context.unisex = c.unisex;
        TFraggle client = Client(0, 0, c.smoker, c.preferred, c.age);
        client.FaceAmount = static_cast<float>(c.face);
        EXPECT_EQ(locator.CalcPremDuration(prodRate, context, client, PremDurationQuote()), 0);
        EXPECT_EQ(locator.GetPremDuration(0), c.expected);
        EXPECT_EQ(locator.GetDurationIndex(3), 1);
    }
}

// Female preferred non-smoker in band 2: one male table, then the non-smoker and
// smoker groups (4 tables), then band 1's 6 tables: 23 × (1 + 4 + 6) = 253.
TEST_F(RateLocatorDurationTest, DigitOffsetSkipsSexClassAndBandTables) {
    TFraggle client = Client(3, 1, false, true);
    const Found found = Locate(client, 2, 1);
    const ProductRecord& record = prodRate.Record();
    EXPECT_EQ(found.offset - record.rateBase.get() - record.durationDigits.get(), 253);
    EXPECT_EQ(found.firstAge, 18);
    EXPECT_EQ(Locate(client, 3, 1).offset, -1);
}

TEST_F(RateLocatorDurationTest, FaceBelowTheFirstBandOrAnAgeOutsideTheDigitsHasNoDuration) {
    TFraggle client = Client(0, 0, false, false, 30);
    client.FaceAmount = 10000;
    EXPECT_EQ(locator.CalcPremDuration(prodRate, context, client, PremDurationQuote()), 1);
    client.FaceAmount = 100000;
    client.OrigAge = 17;
    EXPECT_EQ(locator.CalcPremDuration(prodRate, context, client, PremDurationQuote()), 1);
}

TEST_F(RateLocatorDurationTest, JointQuoteUsesTheFirstClientsFaceAndTheJointSex) {
    TFraggle client = Client(0, 0, false, false, 30);
    client.ClientNum = 1;
    client.FaceAmount = 0;
    PremDurationQuote quote;
    quote.joint = true;
    quote.firstClientFace = 300000;
    quote.jointSexNum = 1;
    EXPECT_EQ(locator.CalcPremDuration(prodRate, context, client, quote), 0);
    EXPECT_EQ(locator.GetPremDuration(0), Years(2, 0, 0, 1, 30));
}

// Whole-life values for issue ages 20 to 40 (21 a sub-table), face 200,000:
//   table 0 (column 4): 1 band, layouts "DSNDDD" and "SSSSSS", width 2, single
//     entries 3 ages longer (24): (42+24+0+42+42+42) + 6 × 24 = 336 values
//   table 1 (column 5): none
//   table 2 (column 6): 2 bands, "DDDDDD" and "NNNNNN", width 3
//   table 3 (column 7): 1 band, "SDSDSD" and "NNNNNN" reversed, width 2
// The premium-duration digits before them take 1 band × 1 table × 21 bytes.
class RateLocatorValueTest : public RateLocatorTest {
protected:
    static int64_t Value(int table, int band, int position, int direction, int sub, int age) {
        return (table == 2 ? band * 100000 : 0) + position * 1000 + direction * 500 + sub * 100 + (age - 20);
    }
    // What the table holds for 1,000 of face, times 200 for the face.
    static double Amount(int64_t value, int width) { return (width == 3 ? value * 0.01 : value) * 200; }

    static ValueTableGeometry Geometry(int bands, const char* layout0, const char* layout1, int width) {
        ValueTableGeometry geometry{};
        geometry.bandCount = static_cast<uint8_t>(bands);
        geometry.faceLimits[1].set(100000);
        std::strcpy(geometry.layout[0], layout0);
        std::strcpy(geometry.layout[1], layout1);
        geometry.entryWidth = static_cast<uint8_t>(width);
        return geometry;
    }

    void SetUp() override {
        RateLocatorTest::SetUp();
        ProductRecord record = LocatorTermRecord();
        record.valueTables[0] = record.valueTables[2] = record.valueTables[3] = 1;
        WholeLifeValues values;
        values.header.bandCount = 1;
        values.years = [](int, int, int, int, int) { return 12; };
        values.tables[0] = Geometry(1, "DSNDDD", "SSSSSS", 2);
        values.tables[0].singleAgeOffset = 3;
        values.tables[2] = Geometry(2, "DDDDDD", "NNNNNN", 3);
        values.tables[3] = Geometry(1, "SDSDSD", "NNNNNN", 2);
        values.tables[3].reversed = 1;
        values.value = Value;
        RateBlockWriter block;
        block.SetWholeLifeValues(values);
        Load(record, block);
    }

    TFraggle Issued() { return Client(0, 0, false, false, 30); }
};

TEST_F(RateLocatorValueTest, ValueTableOffsetSkipsDigitsEarlierTablesAndEntries) {
    // Column 7, entry 1, direction 1 (layout "SDSDSD" through the reversal): the
    // digits (21), table 0 (336 values × 2 bytes), table 2 (6 × 42 values × 3
    // bytes × 2 bands), and in table 3 position 0's single entry (21 × 2).
    TFraggle client = Client(7);
    int firstAge = 0;
    const int64_t offset = locator.LocateRate(prodRate, 1, 1, firstAge, client, false);
    const ProductRecord& record = prodRate.Record();
    EXPECT_EQ(offset - record.rateBase.get() - record.durationDigits.get(), 21 + 672 + 1512 + 42);
    EXPECT_EQ(firstAge, 20);

    // An 'N' position, a missing table and a band the table lacks have none.
    client = Client(4);
    EXPECT_EQ(locator.LocateRate(prodRate, 1, 2, firstAge, client, false), -1);
    client = Client(5);
    EXPECT_EQ(locator.LocateRate(prodRate, 1, 0, firstAge, client, false), -1);
    client = Client(6);
    EXPECT_EQ(locator.LocateRate(prodRate, 3, 0, firstAge, client, false), -1);
}

TEST_F(RateLocatorValueTest, FillReadsBothAmountsOfDoubleEntriesAndOneOfSingleEntries) {
    const int16_t ages[6] = {10, 15, 20, 65, 70, 75};
    EXPECT_TRUE(locator.FillCSVPUV(prodRate, false, 6, 200000, ages, Issued()));

    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(testing::Message() << "entry " << j);
        // Table 0 row 0 is column 6: band 2 (face 200,000 is above 100,000), all 'D'.
        EXPECT_EQ(locator.GetCSVPUVKind(0, 0, j), ages[j]);
        EXPECT_NEAR(locator.GetCSVPUVAmount(0, 0, j, 0), Amount(Value(2, 2, j, 0, 0, 30), 3), 1e-6);
        EXPECT_NEAR(locator.GetCSVPUVAmount(0, 0, j, 1), Amount(Value(2, 2, j, 0, 1, 30), 3), 1e-6);
        // Row 1 is column 7: 'S' at even positions, 'D' at odd ones.
        EXPECT_NEAR(locator.GetCSVPUVAmount(0, 1, j, 0), Amount(Value(3, 1, j, 1, 0, 30), 2), 1e-6);
        EXPECT_NEAR(locator.GetCSVPUVAmount(0, 1, j, 1), j % 2 ? Amount(Value(3, 1, j, 1, 1, 30), 2) : 0, 1e-6);
        // Table 1 row 1 is the missing column 5.
        EXPECT_EQ(locator.GetCSVPUVAmount(1, 1, j, 0), 0);
    }
    // Table 1 row 0 is column 4, "DSNDDD".
    EXPECT_NEAR(locator.GetCSVPUVAmount(1, 0, 0, 1), Amount(Value(0, 1, 0, 0, 1, 30), 2), 1e-6);
    EXPECT_NEAR(locator.GetCSVPUVAmount(1, 0, 1, 0), Amount(Value(0, 1, 1, 0, 0, 30), 2), 1e-6);
    EXPECT_EQ(locator.GetCSVPUVAmount(1, 0, 1, 1), 0);
    EXPECT_EQ(locator.GetCSVPUVAmount(1, 0, 2, 0), 0);
    EXPECT_EQ(locator.GetCSVPUVKind(1, 0, 2), 20);
    EXPECT_NEAR(locator.GetCSVPUVAmount(1, 0, 5, 0), Amount(Value(0, 1, 5, 0, 0, 30), 2), 1e-6);

    EXPECT_TRUE(locator.HasCSVPUVValues(0, 0));
    EXPECT_TRUE(locator.HasCSVPUVValues(0, 1));
    EXPECT_TRUE(locator.HasCSVPUVValues(1, 0));
    EXPECT_FALSE(locator.HasCSVPUVValues(1, 1));

    locator.ClearCSVPUV();
    EXPECT_EQ(locator.GetCSVPUVAmount(0, 0, 0, 0), 0);
    EXPECT_FALSE(locator.HasCSVPUVValues(0, 0));
}

TEST_F(RateLocatorValueTest, SortOrdersEachRowByKindAndOnlyCountEntriesAreFilled) {
    const int16_t ages[6] = {60, 10, 20, 65, 15, 30};
    locator.FillCSVPUV(prodRate, true, 6, 200000, ages, Issued());
    const int order[6] = {1, 4, 2, 5, 0, 3};  // positions by ascending kind
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(locator.GetCSVPUVKind(1, 0, j), ages[order[j]]);
        const int position = order[j];
        const double expected = position == 2 ? 0 : Amount(Value(0, 1, position, 0, 0, 30), 2);
        EXPECT_NEAR(locator.GetCSVPUVAmount(1, 0, j, 0), expected, 1e-6);
    }

    locator.FillCSVPUV(prodRate, false, 2, 200000, ages, Issued());
    EXPECT_NE(locator.GetCSVPUVAmount(0, 0, 1, 0), 0);
    EXPECT_EQ(locator.GetCSVPUVAmount(0, 0, 2, 0), 0);
    EXPECT_EQ(locator.GetCSVPUVKind(0, 0, 2), 0);
}

TEST_F(RateLocatorValueTest, GetCSVPUVStructCopiesAnEntryAndReportsABadPosition) {
    const int16_t ages[6] = {10, 15, 20, 65, 70, 75};
    locator.FillCSVPUV(prodRate, false, 6, 200000, ages, Issued());
    TValues entry{};
    locator.GetCSVPUVStruct(0, 0, 3, entry);
    EXPECT_EQ(entry.Age, 65);
    EXPECT_EQ(+entry.Values[0], locator.GetCSVPUVAmount(0, 0, 3, 0));
    EXPECT_EQ(+entry.Values[1], locator.GetCSVPUVAmount(0, 0, 3, 1));

    g_reports.clear();
    EngineErrorCallback previous = SetEngineErrorCallback(Collect);
    TValues untouched{};
    untouched.Age = 7;
    locator.GetCSVPUVStruct(0, 0, 6, untouched);
    SetEngineErrorCallback(previous);
    EXPECT_EQ(untouched.Age, 7);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("GetCSVPUVStruct", 0), 0u);
}

// Damaged data must end in an ExceptionError, never a read outside the file.
TEST_F(RateLocatorTest, DamagedRateBlocksThrow) {
    auto truncateRateFile = [&](int64_t size) {
        prodRate.ForceCloseFiles();
        std::filesystem::resize_file(folder.PathOf("data/RATE.D0A"), static_cast<uintmax_t>(size));
        prodRate.OpenFiles('A');
        prodRate.LoadProduct(2, false);
    };

    struct Case {
        const char* what;
        std::function<void(ProductRecord&, RateBlockWriter&)> build;
        std::function<void()> use;
    } cases[] = {
        {"table past the end of a cut rate file",
         [](ProductRecord& record, RateBlockWriter& block) {
             record.scale[0].core.bandCount = 2;
             block.SetRates(0, 0, 0, 0, NamingRate);
         },
         [&] {
             truncateRateFile(TablesOf(0, 0, 0, 0) + 10);
             TFraggle client = Client(0);
             Locate(client, 2, 1);
         }},
        {"duration table starting past the last age",
         [](ProductRecord& record, RateBlockWriter& block) {
             // Tables start at 20, 35 and 50; the last age is 40.
             record.scale[0].core.durationTables = 3;
             record.scale[0].ownDurationTables = 3;
             record.scale[0].ageStep = 15;
             std::vector<uint8_t> tables = PackRateTable(20, 40, {1.0});
             std::vector<uint8_t> second = PackRateTable(35, 40, {2.0});
             tables.insert(tables.end(), second.begin(), second.end());
             block.SetRateTables(0, 0, 0, 0, tables);
         },
         [&] {
             TFraggle client = Client(0);
             Locate(client, 1, 3);
         }},
        {"waiver whose last age lies before its first",
         [](ProductRecord& record, RateBlockWriter& block) {
             record.waiverFirstAge = 30;
             record.waiverLastRateAgePlus1 = 20;
             block.SetRateTables(2, 0, 0, 0, PackRateTable(20, 30, {1.0}));
         },
         [&] {
             TFraggle client = Client(2);
             Locate(client, 1, 1);
         }},
        {"value header with nine face bands",
         [](ProductRecord&, RateBlockWriter& block) {
             WholeLifeValues values;
             values.header.bandCount = 9;
             block.SetWholeLifeValues(values);
         },
         [&] {
             TFraggle client = Client(0);
             client.FaceAmount = 100000;
             locator.CalcPremDuration(prodRate, context, client, PremDurationQuote());
         }},
        {"value table of entry width 0",
         [](ProductRecord& record, RateBlockWriter& block) {
             record.valueTables[0] = 1;
             WholeLifeValues values;
             values.header.bandCount = 1;
             values.tables[0].bandCount = 1;
             values.tables[0].entryWidth = 2;
             std::strcpy(values.tables[0].layout[0], "SSSSSS");
             block.SetDurationDigits(PackWholeLifeData(record, values));
             values.tables[0].entryWidth = 0;
             block.SetWholeLifeValues(PackValueGeometry(record, values));
         },
         [&] {
             const int16_t ages[6] = {10, 20, 30, 40, 50, 60};
             locator.FillCSVPUV(prodRate, false, 6, 100000, ages, Client(0));
         }},
        {"value geometry past the end of a cut rate file",
         [](ProductRecord& record, RateBlockWriter& block) {
             record.valueTables[0] = 1;
             WholeLifeValues values;
             values.header.bandCount = 1;
             values.tables[0].bandCount = 1;
             values.tables[0].entryWidth = 2;
             std::strcpy(values.tables[0].layout[0], "DDDDDD");
             block.SetWholeLifeValues(values);
         },
         [&] {
             const ProductRecord& record = prodRate.Record();
             truncateRateFile(int64_t{record.rateBase.get()} + record.wholeLifeHeader.get() + 40);
             const int16_t ages[6] = {10, 20, 30, 40, 50, 60};
             locator.FillCSVPUV(prodRate, false, 6, 100000, ages, Client(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductRecord record = LocatorTermRecord();
        RateBlockWriter block;
        c.build(record, block);
        Load(record, block);
        EXPECT_THROW(c.use(), ExceptionError);
    }
}

}  // namespace
