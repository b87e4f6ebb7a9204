#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/base/exception_error.h"
#include "engine/data/dlist.h"
#include "engine/data/rop_writer.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

// A ten-year level term product of company ACME: non-smoker and smoker rates
// from issue age 18 to 99, two bands (50,000 and 250,000), a single policy fee
// of 60.00, renewable to 95, monthly factor 0.0875.
ProductRecord TermRecord() { return ModalWaiverTermRecord(); }

// Band 1: 1.00 at 18 rising 0.05 a year; band 2 0.20 lower; smokers double.
double TermRate(int band, int age, int smoker) {
    const double rate = (band == 2 ? 0.80 : 1.00) + 0.05 * (age - 18);
    return smoker ? 2 * rate : rate;
}

RateBlockWriter TermRates(std::function<double(int, int)> rate = nullptr) {
    RateBlockWriter block;
    for (int smoker = 0; smoker < 2; ++smoker)
        block.SetRates(0, 0, 0, smoker, [smoker, rate](int band, int, int age) {
            return rate ? rate(band, age) * (smoker ? 2 : 1) : TermRate(band, age, smoker);
        });
    block.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.10; });
    return block;
}

class PremiumCalcTest : public ::testing::Test {
protected:
    // Writes the data set with the product (and a separate modal variant when
    // given), builds the engine and loads the product.
    void Build(const ProductRecord& record, const RateBlockWriter& block, int yearLimit = 10,
               const ProductRecord* monthly = nullptr, const RateBlockWriter* monthlyBlock = nullptr) {
        data.Write();
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = static_cast<uint8_t>(yearLimit);
        products.AddProduct(record, block);
        products.Save("COMP.D0A", "RATE.D0A");
        if (monthly) {
            ProductFileWriter modal;
            modal.Header().termFile = 1;
            modal.Header().yearLimit = static_cast<uint8_t>(yearLimit);
            modal.AddProduct(*monthly, *monthlyBlock);
            modal.Save("COMPM.D0A", "RATEM.D0A");
        }
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        engine->_ProdRate::OpenFiles('A');
        engine->LoadProduct(1, true);
    }

    void SetClient(double face, int age, bool smoker = false, bool preferred = false, bool male = true) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        client.FaceAmount = static_cast<float>(face);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = male ? 255 : 0;
        client.Smoker = smoker ? 1 : 0;
        client.Preferred = preferred ? 1 : 0;
    }

    TFraggle Fraggle() {
        TFraggle fraggle{};
        fraggle.ClientNum = 0;
        engine->GetClientFraggle(fraggle, 0);
        return fraggle;
    }

    // Quotes client 0 with the class of the settings record; returns the fraggle.
    TFraggle Quote(double face, int age, bool smoker = false, bool preferred = false, bool male = true) {
        SetClient(face, age, smoker, preferred, male);
        engine->ClearMarks();
        engine->Clear();
        TFraggle fraggle = Fraggle();
        const uint8_t classes[4] = {static_cast<uint8_t>((preferred ? 1 : 0) | (smoker ? 4 : 0)), 0, 0, 0};
        int lastYear = _OneProd::NoYearLimit;
        engine->CalcClientPremiums(false, 0, lastYear, false, classes, fraggle, 0);
        return fraggle;
    }

    double Annual(int age, int column = 0) { return engine->GetValue(0, 0, age, column); }
    double Modal(int age, int column = 0) { return engine->GetValue(0, 1, age, column); }

    std::vector<int> ChangeAges() {
        std::vector<int> ages;
        for (int i = 0; i < engine->GetNumAges(0); ++i) ages.push_back(engine->GetAge(0, i));
        return ages;
    }

    bool Raised(int code) { return engine_fixture::Raised(*engine, code); }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
};

class PremiumCalc : public PremiumCalcTest {};
class LevelSchedule : public PremiumCalcTest {};
class ClientRates : public PremiumCalcTest {};
class ModalPremiums : public PremiumCalcTest {};
class SeparateModal : public PremiumCalcTest {};
class CompanyRules : public PremiumCalcTest {
protected:
    void SetUp() override { Build(TermRecord(), TermRates()); }
    void SetCode(const char* code) { SetCurrentProductCode(*engine, code); }
};

}  // namespace

TEST_F(LevelSchedule, LevelPeriodReadsOneRateEachTenYearsAndCopiesBetween) {
    Build(TermRecord(), TermRates());
    Quote(100000, 35);
    // Band 1 (100,000 is between 50,000 and 250,000). Age 35: rate 1.00 + 17 x
    // 0.05 = 1.85; 1.85 x 100,000 / 1000 + fee 60.00 = 245.00.
    EXPECT_NEAR(Annual(35), 245.00, 1e-9);
    // Ages 36 to 44 copy age 35's rates although the table rises every year.
    EXPECT_DOUBLE_EQ(engine->GetStoredRate(44, 0, 0), 1.85);
    EXPECT_NEAR(Annual(44), 245.00, 1e-9);
    // Age 45 reads afresh: 1.00 + 27 x 0.05 = 2.35 -> 235.00 + 60.00.
    EXPECT_NEAR(Annual(45), 295.00, 1e-9);
    // Renewal at 95: the last premium is the one read at 85 (4.35 -> 495.00).
    EXPECT_NEAR(Annual(94), 495.00, 1e-9);
    EXPECT_EQ(engine->GetRenewalAge(), 95);
    EXPECT_EQ(Annual(95), 0);
    EXPECT_EQ(ChangeAges(), (std::vector<int>{35, 45, 55, 65, 75, 85}));
    // Period counters count the level periods since issue.
    EXPECT_EQ(engine->PeriodCounter(0, 44), 0);
    EXPECT_EQ(engine->PeriodCounter(0, 45), 1);
    EXPECT_EQ(engine->PeriodCounter(0, 94), 5);
    // Product detail: band 1's rate and face limits at the issue age.
    EXPECT_DOUBLE_EQ(engine->ProductDetail().rate, 1.85);
    EXPECT_DOUBLE_EQ(engine->ProductDetail().lowerLimit, 50000);
    EXPECT_DOUBLE_EQ(engine->ProductDetail().upperLimit, 249999);
}

TEST_F(ClientRates, FaceBandsAndFaceLimits) {
    ProductRecord record = TermRecord();
    Build(record, TermRates());
    struct Case {
        double face;
        int band;
        double premium;
        int reason;
    } cases[] = {
        // Exactly on a limit starts that band: 0.80 + 0.85 = 1.65 x 250 + 60.
        {250000, 2, 472.50, 0},
        {249999, 1, 1.85 * 249.999 + 60, 0},
        // Below the first band and the minimum: reason 2, still priced in band 1
        // (1.85 x 40 + 60 = 134.00).
        {40000, 1, 134.00, 2},
        // One dollar above the maximum face: reason 1 and the top band
        // (1.65 x 1000.001 + 60).
        {1000001, 2, 1.65 * 1000.001 + 60, 1},
    };
    for (const Case& c : cases) {
        Quote(c.face, 35);
        SCOPED_TRACE(c.face);
        EXPECT_EQ(engine->GetBand(0), c.band);
        EXPECT_NEAR(Annual(35), c.premium, 1e-6);
        if (c.reason) EXPECT_TRUE(Raised(c.reason));
        else EXPECT_EQ(engine->Count(), 0);
    }
}

TEST_F(ClientRates, BelowTheAbsoluteMinimumOnAProductThatAcceptsLowFaces) {
    ProductRecord record = TermRecord();
    record.belowMinimumFaceAllowed = 1;
    for (auto& minimum : record.minimumFaces) minimum.set(60000);
    Build(record, TermRates());
    // Minimum 60,000 differs from the absolute minimum 50,000 (first band limit)
    // and 40,000 is below both: reason 20, quoted below the minimum in band 1.
    SetClient(40000, 35);
    TFraggle fraggle = Fraggle();
    engine->SetBand(0, 0);
    EXPECT_EQ(engine->CheckMinimumFace(fraggle), 1);
    EXPECT_TRUE(Raised(20));
    EXPECT_FALSE(Raised(2));
    EXPECT_EQ(engine->GetBand(0), 1);
    // 55,000 is below the minimum but not the absolute one: no reason.
    engine->Clear();
    SetClient(55000, 35);
    fraggle = Fraggle();
    EXPECT_EQ(engine->CheckMinimumFace(fraggle), 1);
    EXPECT_EQ(engine->Count(), 0);
}

TEST_F(ModalPremiums, RoundAndCarryWithTheAnnualPremium) {
    ProductRecord record = TermRecord();
    record.monthly.rounding = 'D';
    Build(record, TermRates());
    Quote(100000, 35);
    // Monthly factor 0.0875, letter 'D': 245.00 x 0.0875 = 21.4375, cut to 21.43.
    EXPECT_NEAR(Modal(35), 21.43, 1e-9);
    EXPECT_NEAR(Modal(44), 21.43, 1e-9);
    // 295.00 x 0.0875 = 25.8125 -> 25.81.
    EXPECT_NEAR(Modal(45), 25.81, 1e-9);
    engine->SelectModalRecord(2);
    Quote(100000, 35);
    // Quarterly 0.26, letter 'N' with the column's modal flag clear: not rounded
    // by the letter, then to the cent: 245.00 x 0.26 = 63.70.
    EXPECT_NEAR(Modal(35), 63.70, 1e-9);
}

TEST_F(ModalPremiums, ModeAvailability) {
    ProductRecord record = TermRecord();
    // Quarterly: factor 1, divisor 1, no fee and no separate modal product listed.
    record.quarterly.factor.set(1);
    record.quarterly.divisor.set(1);
    // Semi-annual: no factor at all.
    record.semiAnnual.factor.set(0);
    Build(record, TermRates());
    int monthly = -1, quarterly = -1, semiAnnual = -1;
    engine->GetModalAvailability(monthly, quarterly, semiAnnual);
    EXPECT_EQ(monthly, 0);
    EXPECT_EQ(quarterly, 1);
    EXPECT_EQ(semiAnnual, 1);
}

TEST_F(PremiumCalc, FirstYearDiscountTableRatingAndFlatExtra) {
    ProductRecord record = TermRecord();
    record.firstYearDiscount = 1;
    record.discountPercent.set(10);
    Build(record, TermRates());
    Quote(100000, 35);
    // 245.00 less 10% in the issue year only.
    EXPECT_NEAR(Annual(35), 220.50, 1e-9);
    EXPECT_NEAR(Annual(36), 245.00, 1e-9);

    // A discount given with annual payment only: when asked for, the year
    // after it is priced afresh, not carried forward from the discounted year
    // (the rates are level from 35 to 44); not asked for, no year has it.
    for (const bool asked : {true, false}) {
        record.discountOnlyWithAnnual = 1;
        engine.reset();
        Build(record, TermRates());
        engine->SetOptionSet(OptionBit(ODAnnual) | (asked ? OptionBit(ODAnnualDiscountWanted) : 0));
        Quote(100000, 35);
        EXPECT_NEAR(Annual(35), asked ? 220.50 : 245.00, 1e-9) << asked;
        EXPECT_NEAR(Annual(36), 245.00, 1e-9) << asked;
        EXPECT_NEAR(Annual(44), 245.00, 1e-9) << asked;
    }
    record.discountOnlyWithAnnual = 0;
    engine.reset();
    Build(record, TermRates());

    // Table rating 50% on the premium less the fee, rounded up:
    // 60 + 1.5 x (245 - 60) = 337.50; the discounted year 60 + 1.5 x 160.50.
    engine->SetTableRating(50, 'U', true, false);
    Quote(100000, 35);
    EXPECT_NEAR(Annual(36), 337.50, 1e-9);
    EXPECT_NEAR(Annual(35), 300.75, 1e-9);

    // Table rating at rate level: 100 x 1.85 + 100 x RoundValue(1.85 x 50, 'N')
    // x 0.01 = 185 + 100 x 0.93 (92.5 rounds to 93), plus the fee 60.
    engine->SetTableRating(50, 'N', false, false);
    Quote(100000, 35);
    EXPECT_NEAR(Annual(36), 338.00, 1e-9);

    // Flat extra of 2.50 a thousand for 5 years: ages 35 to 39 only.
    engine->SetFlatExtra(2.5f, 5, 'N', false);
    Quote(100000, 35);
    EXPECT_NEAR(Annual(36), 245.00 + 250.00, 1e-9);
    EXPECT_NEAR(Annual(39), 495.00, 1e-9);
    EXPECT_NEAR(Annual(40), 245.00, 1e-9);
    engine->ClearRatingExtra();
}

TEST_F(PremiumCalc, WaiverColumnAndItsNominalRate) {
    ProductRecord record = TermRecord();
    Build(record, TermRates());
    engine->SetWaiverWanted(true);
    Quote(100000, 35);
    // Waiver per thousand: 0.10 x 100 = 10.00 a year, no fee and no discount;
    // the waiver rates end at age 59.
    EXPECT_NEAR(Annual(35, 2), 10.00, 1e-9);
    EXPECT_NEAR(Annual(59, 2), 10.00, 1e-9);
    EXPECT_EQ(Annual(60, 2), 0);

    // Waiver type 3 stores a nominal rate of 0.01 that reads as 0.000001.
    record.waiverType = 3;
    RateBlockWriter block = TermRates();
    block.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.01; });
    engine.reset();
    Build(record, block);
    TFraggle fraggle = Fraggle();
    fraggle.PrColNum = 2;
    EXPECT_DOUBLE_EQ(engine->ReadRate(1, false, fraggle, 35), 0.000001);
}

TEST_F(LevelSchedule, EntriesAreYearsBelowFiftyAndAgesAbove) {
    ProductRecord record = TermRecord();
    RateScaleCore& core = record.scale[0].core;
    core.scheduleFlag = 1;
    // From issue every 5 years; 10 years after issue every 10; from age 60 every 20.
    const uint8_t entries[6] = {0, 10, 60, 0, 0, 0};
    const uint8_t values[6] = {5, 10, 20, 0, 0, 0};
    std::copy(entries, entries + 6, core.scheduleEntries);
    std::copy(values, values + 6, core.scheduleValues);
    Build(record, TermRates());
    Quote(100000, 35);
    // Fresh reads at 35, 40, 45 (issue + 10), 55, 60 (an age) and 80; the rate
    // rises every year so each read changes the premium.
    EXPECT_EQ(ChangeAges(), (std::vector<int>{35, 40, 45, 55, 60, 80}));
    EXPECT_EQ(engine->LevelPeriod(0), 20);
    // The schedule ages go on in steps of column 0's period (5) between listed
    // entries.
    engine->SetupLevelSchedule(0, 35, 35);
    const int expected[6] = {35, 40, 45, 50, 55, 60};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(engine->ScheduleAge(0, i), expected[i]) << i;
    // The waiver column starts with column 0's period.
    engine->SetupLevelSchedule(2, 35, 35);
    EXPECT_EQ(engine->LevelPeriod(2), 5);
}

TEST_F(ClientRates, ClassChecks) {
    ProductRecord record = TermRecord();
    record.hasSmoker = 0;
    Build(record, TermRates());
    // A preferred non-smoker on a product with only regular non-smoker rates is
    // quoted regular with the class substituted.
    SetClient(100000, 35, false, true);
    TFraggle fraggle = Fraggle();
    EXPECT_EQ(engine->CheckClientClass(fraggle), 0);
    EXPECT_EQ(fraggle.Pref, 0);
    EXPECT_TRUE(engine->GetClassSubstituted());
    // A smoker without smoker rates: reason 32.
    SetClient(100000, 35, true);
    fraggle = Fraggle();
    EXPECT_EQ(engine->CheckClientClass(fraggle), 1);
    EXPECT_TRUE(Raised(RejectNoClassRates));
    // Ages: below the class's first issue age 11, above the maximum 10.
    engine->Clear();
    SetClient(100000, 17);
    fraggle = Fraggle();
    EXPECT_EQ(engine->CheckClientClass(fraggle), 1);
    EXPECT_TRUE(Raised(11));
    engine->Clear();
    SetClient(100000, 76);
    fraggle = Fraggle();
    EXPECT_EQ(engine->CheckClientClass(fraggle), 1);
    EXPECT_TRUE(Raised(10));
}

TEST_F(ClientRates, MaximumIssueAgeByState) {
    ProductRecord record = TermRecord();
    record.maximumIssueAgeState52 = 60;
    Build(record, TermRates());
    TFraggle fraggle = Fraggle();
    fraggle.StateNum = 52;
    EXPECT_EQ(engine->GetMaxIssueAge(fraggle), 60);
    // A state byte of 0 leaves 100, so the class maximum 75 holds.
    fraggle.StateNum = 10;
    EXPECT_EQ(engine->GetMaxIssueAge(fraggle), 75);
}

TEST_F(ClientRates, BudgetFaceBoughtByAPremium) {
    ProductRecord record = TermRecord();
    record.productKind = '3';
    RateScaleSection& guaranteed = record.scale[1];
    guaranteed.core.durationTables = 1;
    guaranteed.ownDurationTables = 1;
    guaranteed.core.bandCount = 1;
    RateBlockWriter block = TermRates();
    block.SetRates(1, 0, 0, 0, [](int, int, int) { return 2.50; });
    Build(record, block);
    // A budget of 500 at a rate of 2.50: 500 x 1000 / (2.50 x 100 + 1000) = 400.
    SetClient(500, 35);
    TFraggle fraggle = Fraggle();
    EXPECT_DOUBLE_EQ(engine->CalcBudgetFace(fraggle), 400);
}

TEST_F(PremiumCalc, ProvincialTaxDividesEveryStoredPremium) {
    Build(TermRecord(), TermRates());
    Quote(100000, 35);
    // 2% tax: 245.00 / 0.98 = 250.00; monthly 21.44 / 0.98 = 21.877... -> 21.88 ('N').
    engine->ApplyPremiumTax(0, 2, 'N');
    EXPECT_NEAR(Annual(35), 250.00, 1e-9);
    EXPECT_NEAR(Modal(35), 21.88, 1e-9);
}

TEST_F(ClientRates, DamagedRateOffsetIsReportedWithTheProduct) {
    ProductRecord record = TermRecord();
    Build(record, TermRates());
    // An offset far past the end of the rate file.
    engine->_Prod::EditRecord().rateOffsets[0][0][0][0].set(0xFFF0);
    SetClient(100000, 35);
    TFraggle fraggle = Fraggle();
    engine->SetBand(0, 1);
    try {
        engine->LoadYearRate(true, fraggle, 35);
        FAIL() << "no error";
    } catch (const ExceptionError& error) {
        EXPECT_NE(std::string(error.GetData()).find("Company Code is ACME"), std::string::npos);
        EXPECT_NE(std::string(error.GetData()).find("Product Code is A10N"), std::string::npos);
    }
}

TEST_F(SeparateModal, MonthlyProductGivesTheMonthlyFactor) {
    ProductRecord record = TermRecord();
    // Monthly and quarterly are published separately; only monthly is listed.
    for (StoredModalBlock* block : {&record.monthly, &record.quarterly}) {
        block->factor.set(1);
        block->divisor.set(1);
        block->separateModalProduct = 1;
        block->rounding = 'N';
    }
    ProductRecord monthly = record;
    monthly.scale[0].feeTable1[0].set(5);
    RateBlockWriter monthlyBlock;
    monthlyBlock.SetRates(0, 0, 0, 0, [](int, int, int age) { return age < 45 ? 0.17 : 0.22; });
    Build(record, TermRates(), 10, &monthly, &monthlyBlock);
    Quote(100000, 35);
    // Monthly variant: 0.17 x 100 + monthly fee 5.00 = 22.00 (factor 22 / 245),
    // carried while the annual premium stays.
    EXPECT_NEAR(Modal(35), 22.00, 1e-9);
    EXPECT_NEAR(Modal(44), 22.00, 1e-9);
    // At 45 the variant's own rate of that year: 0.22 x 100 + 5.00, not the
    // factor of age 35 applied to 295.00.
    EXPECT_NEAR(Modal(45), 27.00, 1e-9);
    // The factor record keeps the last year priced: 85, 27.00 / 495.00.
    EXPECT_NEAR(engine->ModalFactor(0).factor, 27.0 / 495.0, 1e-12);
    // Quarterly has no separate product: no quarterly premium.
    engine->LoadProduct(1, true);
    engine->SelectModalRecord(2);
    Quote(100000, 35);
    EXPECT_EQ(Modal(35), 0);
    engine->SelectModalRecord(1);
}

TEST_F(SeparateModal, PremiumBelowTheMinimumGivesNoFactor) {
    ProductRecord record = TermRecord();
    record.monthly.factor.set(1);
    record.monthly.divisor.set(1);
    record.monthly.separateModalProduct = 1;
    record.monthly.minimumModalPremium.set(25);
    ProductRecord monthly = record;
    monthly.scale[0].feeTable1[0].set(5);
    RateBlockWriter monthlyBlock;
    monthlyBlock.SetRates(0, 0, 0, 0, [](int, int, int) { return 0.17; });
    Build(record, TermRates(), 10, &monthly, &monthlyBlock);
    Quote(100000, 35);
    // 22.00 is below the minimum modal premium of 25.00: factor 0, not 25.
    EXPECT_EQ(engine->ModalFactor(0).factor, 0);
    EXPECT_EQ(Modal(35), 0);
}

TEST_F(CompanyRules, PolicyFeeByFace) {
    // Steps of 30,000 from 250,000: whole dollars 25 down to 1, or 25.75 down
    // by 1.03; below 250,000 and from 999,999 the fee stays.
    struct Case {
        const char* code;
        double face;
        double fee;
    } cases[] = {
        {"MDNN", 249999, 100},   {"MDNN", 250000, 75},    {"MDNN", 279998, 75},   {"MDNN", 279999, 76},
        {"MDNN", 969999, 99},    {"MDNN", 999998, 99},    {"MDNN", 999999, 100},  {"MENN", 250000, 74.25},
        {"SFCP", 279999, 75.28}, {"SFCU", 999998, 98.97}, {"A10N", 250000, 100},
    };
    for (const Case& c : cases) {
        SetCode(c.code);
        EXPECT_NEAR(engine->AdjustPolicyFeeByFace(c.face, 100), c.fee, 1e-9) << c.code << " " << c.face;
    }
}

TEST_F(CompanyRules, AnnualAndMonthlyReductions) {
    struct Case {
        const char* code;
        double face;
        int age;
        int mode;
        double premium;
    } cases[] = {
        // Annual: 250,000 to 499,999 from issue age 35 only.
        {"EQUT", 300000, 35, 0, 490},    {"EQUT", 300000, 34, 0, 500},    {"EQUJ", 500000, 40, 0, 500},
        {"EQPT", 100000, 40, 1, 499.45}, {"EQPT", 300000, 35, 1, 499.90}, {"EQUJ", 600000, 20, 1, 499.50},
        {"EQTU", 300000, 35, 0, 500},
    };
    TFraggle fraggle{};
    for (const Case& c : cases) {
        SetCode(c.code);
        fraggle.FaceAmount = static_cast<float>(c.face);
        fraggle.OrigAge = static_cast<int16_t>(c.age);
        EXPECT_NEAR(engine->AdjustAnnualPremium(500, fraggle, c.mode), c.premium, 1e-9) << c.code;
    }
}

TEST_F(CompanyRules, ModalReductionsAndMonthlyBasedModes) {
    struct Case {
        const char* code;
        double face;
        int mode;
        double annualAmount;
        double premium;
    } cases[] = {
        {"EQTU", 150000, 1, 0, 49.45}, {"EQUT", 600000, 1, 0, 49.25}, {"EQPT", 300000, 2, 0, 49.82},
        {"EQUJ", 600000, 2, 0, 47.57}, {"EQTU", 100000, 3, 0, 49.91}, {"EQTU", 300000, 3, 0, 49.94},
        {"EQTU", 300000, 0, 0, 50},    {"A10N", 150000, 1, 0, 50},
        // Monthly-based: 1000.00 x 0.083333 = 83.3333 cut (never rounded up) to
        // 83.33; the annual premium is 12 of them.
        {"MFNT", 100000, 1, 1000, 83.33}, {"MSNT", 100000, 0, 1000, 999.96}, {"MFNR", 100000, 2, 1000, 249.99},
        {"MFNP", 100000, 3, 1000, 499.98},
    };
    for (const Case& c : cases) {
        SetCode(c.code);
        EXPECT_NEAR(engine->AdjustModalPremium(50, c.face, c.annualAmount, c.mode), c.premium, 1e-9)
            << c.code << " mode " << c.mode;
    }
}

TEST_F(CompanyRules, TaxDivisorsAndPremiumPerPolicy) {
    struct Case {
        const char* code;
        double divisor;
    } cases[] = {{"MUNT", 0.98}, {"EMPU", 0.98}, {"EMUP", 0.93}, {"A10N", 0.97}};
    for (const Case& c : cases) {
        SetCode(c.code);
        EXPECT_DOUBLE_EQ(engine->PremiumTaxDivisor(3), c.divisor) << c.code;
    }
    // Premium per policy: the rate read is the premium.
    SetCode("EQUT");
    EXPECT_DOUBLE_EQ(engine->PremiumFromRate(0, 250000, 42.5), 42.5);
    SetCode("A10N");
    EXPECT_DOUBLE_EQ(engine->PremiumFromRate(0, 250000, 0.5), 125);
}

TEST_F(CompanyRules, JointCombination) {
    struct Case {
        const char* code;
        double joint;
        double premium;
    } cases[] = {
        // RoundToCents(RoundToCents(1.234) x 200 + 50) = 1.23 x 200 + 50.
        {"EQUT", 1.234, 296.00}, {"SSQA", 200, 240.00}, {"FORE", 250, 240.00},
        {"EQNX", 200, 194.00},   {"AXPL", 200, 245.00}, {"A10N", 200, 200.00},
    };
    for (const Case& c : cases) {
        SetCode(c.code);
        EXPECT_NEAR(engine->CombineJointPremium(c.joint, 200000, 50), c.premium, 1e-9) << c.code;
    }
    SetCode("COTL");
    EXPECT_TRUE(engine->IsJointCombinationProduct('2'));
    SetCode("EQNX");
    EXPECT_TRUE(engine->IsJointCombinationProduct('1'));
    EXPECT_FALSE(engine->IsJointCombinationProduct('2'));
}

TEST_F(PremiumCalc, TieredBandsChargeEachSliceAtItsOwnRate) {
    ProductRecord record = TermRecord();
    record.scale[0].tiered = 1;
    Build(record, TermRates());
    Quote(300000, 35);
    // Up to 249,999 at band 1's 1.85, the remaining 50,001 at band 2's 1.65:
    // 462.49815 + 82.50165 + fee 60.
    EXPECT_NEAR(Annual(35), 604.9998, 1e-9);
    EXPECT_NEAR(Annual(44), 604.9998, 1e-9);
    // Below the minimum on a tiered product: reason 3, not 2.
    Quote(40000, 35);
    EXPECT_TRUE(Raised(3));
    EXPECT_FALSE(Raised(2));
}

TEST_F(PremiumCalc, RenewalAndConversionAges) {
    Build(TermRecord(), TermRates());
    ProductRecord& record = engine->_Prod::EditRecord();
    struct Case {
        uint8_t fixed, byPeriods, added, renewal;
        int issue;
        int expected;
    } cases[] = {
        {1, 0, 0, 95, 35, 95},
        // Steps of the level period (10) from the issue age to at least 90.
        {1, 1, 0, 90, 33, 93},
        {0, 0, 20, 95, 35, 55},
        // Issue age + 70 would pass 100: stops at 100.
        {0, 0, 70, 120, 35, 100},
    };
    for (const Case& c : cases) {
        record.fixedRenewal = c.fixed;
        record.renewalByLevelPeriods = c.byPeriods;
        record.renewalYearsAdded = c.added;
        record.renewalAge = c.renewal;
        engine->SetupLevelSchedule(0, c.issue, c.issue);
        EXPECT_EQ(engine->CalcRenewalAge(c.issue), c.expected) << c.issue << " " << int(c.added);
    }
    // Conversion: below the split age 50, issue + 20 capped at 65; at or past
    // the split, issue + 10 capped at 70; never past the renewal age.
    record.conversionSplitAge = 50;
    record.conversionYearsBelowSplit = 20;
    record.conversionCapBelowSplit = 65;
    record.conversionYearsFromSplit = 10;
    record.conversionCapFromSplit = 70;
    record.fixedRenewal = 1;
    record.renewalByLevelPeriods = 0;
    record.renewalAge = 95;
    engine->CalcRenewalAge(35);
    EXPECT_EQ(engine->CalcConversionAge(35), 55);
    EXPECT_EQ(engine->CalcConversionAge(48), 65);
    EXPECT_EQ(engine->CalcConversionAge(62), 70);
    EXPECT_EQ(engine->CalcConversionAge(70), 0);
}

TEST_F(ClientRates, ReturnOfPremiumFactorsApplyForTheCategoryTerm) {
    data.categories[0].SpecialCase = 'Y';
    data.categories[0].SpecialCaseLetter = 'R';
    data.categories[0].Term = 20;
    ProductRecord record = TermRecord();
    record.specialCase = 1;
    folder.Enter();
    RopRecordValues rop;
    rop.codes = "A10N";
    rop.category = 'A';
    rop.applyFactorToPolicyFee = 'Y';
    rop.usesMaleAndFemale = 'Y';
    rop.numBands = 1;
    rop.bandLimits = {50000};
    rop.tables = {{"MN1101.RAT", std::vector<double>(58, 1.5)}};
    RopWriter::Save("ROPFT.000", {rop});
    Build(record, TermRates());
    ASSERT_TRUE(engine->ROPAvailable());
    ASSERT_TRUE(engine->ROPData().LoadRecordFor("A10N", 'A'));

    Quote(100000, 35);
    // Ages 35 to 54 (the category's 20 years): rate x 1.5 and the fee x 1.5:
    // 1.85 x 1.5 x 100 + 90.00 = 367.50; 2.35 x 1.5 x 100 + 90.00 = 442.50.
    EXPECT_NEAR(Annual(35), 367.50, 1e-9);
    EXPECT_NEAR(Annual(45), 442.50, 1e-9);
    // From 55 the plain rate and fee: 2.85 x 100 + 60.
    EXPECT_NEAR(Annual(55), 345.00, 1e-9);
    EXPECT_EQ(engine->Count(), 0);

    // No factor for a woman (no female table): no rate in the return-of-premium
    // years rather than the plain rate, and her fee is refused with reason 29.
    Quote(100000, 35, false, false, false);
    EXPECT_EQ(Annual(35), 0);
    EXPECT_NEAR(Annual(55), 345.00, 1e-9);
    TFraggle woman = Fraggle();
    engine->Clear();
    engine->PolicyFee(woman, 35);
    EXPECT_TRUE(Raised(RejectNoROPFactor));
    // A face below the factors' bands: reason 2.
    SetClient(40000, 35);
    TFraggle small = Fraggle();
    engine->Clear();
    engine->PolicyFee(small, 35);
    EXPECT_TRUE(Raised(2));
}

TEST_F(LevelSchedule, DurationTablesStepAfterTheirRowCount) {
    struct Case {
        uint8_t stepFlag;
        uint8_t stepRows;
        double premiums[4];  // ages 35, 45, 55, 65
    } cases[] = {
        // Stepping from the second read, at most to the third table: table t
        // rates (t + 1) + 0.05 x (age - 18), x 100 + 60.
        {0, 0, {245.00, 395.00, 545.00, 595.00}},
        // Stepping only once more than one row is loaded: 45 keeps table 0.
        {1, 1, {245.00, 295.00, 445.00, 595.00}},
    };
    for (const Case& c : cases) {
        ProductRecord record = TermRecord();
        RateScaleCore& core = record.scale[0].core;
        core.durationTables = 3;
        record.scale[0].ownDurationTables = 3;
        core.stepFlag = c.stepFlag;
        core.stepAges[0] = 99;
        core.stepRows[0] = c.stepRows;
        RateBlockWriter block;
        block.SetRates(0, 0, 0, 0, [](int, int table, int age) { return table + 1.0 + 0.05 * (age - 18); });
        engine.reset();
        Build(record, block);
        Quote(100000, 35);
        const int ages[4] = {35, 45, 55, 65};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Annual(ages[i]), c.premiums[i], 1e-9) << int(c.stepFlag) << " " << ages[i];
    }
}

TEST_F(ModalPremiums, ChangeAgesStopAtTheFirstZeroPremium) {
    ProductRecord record = TermRecord();
    // Rates end at 60: the read due at 65 finds none.
    record.lastRateAge = 60;
    Build(record, TermRates());
    SetClient(100000, 35);
    engine->ClearMarks();
    TFraggle fraggle = Fraggle();
    const uint8_t classes[4] = {};
    int lastYear = _OneProd::NoYearLimit;
    EXPECT_EQ(engine->CalcClientPremiums(false, 1, lastYear, false, classes, fraggle, 0), 1);
    EXPECT_EQ(ChangeAges(), (std::vector<int>{35, 45, 55}));
    EXPECT_EQ(lastYear, 64);
    // Without a stop rule the zero premium is one more change.
    engine->ClearMarks();
    lastYear = _OneProd::NoYearLimit;
    EXPECT_EQ(engine->CalcClientPremiums(false, 0, lastYear, false, classes, fraggle, 0), 0);
    EXPECT_EQ(ChangeAges(), (std::vector<int>{35, 45, 55, 65}));
}

TEST_F(ModalPremiums, AccumulationsArePlainSumsWithoutRates) {
    Build(TermRecord(), TermRates());
    Quote(100000, 35);
    TAccumInfo rows[7] = {};
    const int16_t years[7] = {1, 5, 10, 15, 70, -1, -1};
    for (int i = 0; i < 7; ++i) {
        rows[i].AccumYear = years[i];
        rows[i].AccumInfo[0] = 99;
    }
    engine->GetPVorAccums(0, rows, 35);
    // 245.00 a year for ten years, then 295.00.
    EXPECT_NEAR(rows[0].AccumInfo[0], 245.00, 0.01);
    EXPECT_NEAR(rows[1].AccumInfo[0], 1225.00, 0.01);
    EXPECT_NEAR(rows[2].AccumInfo[0], 2450.00, 0.01);
    EXPECT_NEAR(rows[3].AccumInfo[0], 2450.00 + 5 * 295.00, 0.01);
    // Premiums stop at the renewal age 95, 60 years after issue.
    EXPECT_EQ(+rows[4].AccumInfo[0], 0);
    EXPECT_EQ(+rows[5].AccumInfo[0], 0);
}

TEST_F(ClientRates, ClassAvailability) {
    Build(TermRecord(), TermRates());
    ProductRecord& record = engine->_Prod::EditRecord();
    struct Case {
        const char* what;
        uint8_t flags[6];  // record bytes 768 to 773
        uint8_t preferredPlus;
        char smoker, pref, plus;
        int code;
        char smokerAfter, prefAfter, plusAfter;
        bool substituted;
    } cases[] = {
        {"preferred without preferred rates: regular plus", {1, 1, 0, 0, 0, 0}, 0, 0, 1, 0, 0, 0, 0, 1, true},
        {"preferred on a preferred-plus product", {1, 1, 1, 0, 0, 0}, 1, 0, 1, 0, 0, 0, 0, 1, true},
        {"non-smoker taking the smoker rates", {0, 1, 0, 0, 1, 0}, 0, 0, 0, 0, 0, 1, 0, 0, false},
        {"preferred non-smoker taking preferred smoker", {0, 0, 0, 1, 0, 1}, 0, 0, 1, 0, 0, 1, 1, 0, false},
        {"preferred non-smoker taking regular smoker", {0, 1, 0, 0, 1, 0}, 0, 0, 1, 0, 0, 1, 0, 0, true},
        {"preferred smoker without smoker rates", {1, 0, 1, 0, 0, 0}, 0, 1, 1, 0, RejectPreferredPlus, 1, 1, 0, false},
        {"preferred smoker plus without smoker rates", {1, 0, 1, 0, 0, 0}, 0, 1, 1, 1, 19, 1, 1, 1, false},
        {"preferred rates present", {1, 1, 1, 1, 0, 0}, 0, 0, 1, 0, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(c.flags, c.flags + 6, &record.hasNonSmoker);
        record.preferredPlus = c.preferredPlus;
        engine->SetClassSubstituted(false);
        TFraggle fraggle{};
        fraggle.Smoker = c.smoker;
        fraggle.Pref = c.pref;
        fraggle.Plus = c.plus;
        EXPECT_EQ(engine->CheckClassAvailability(fraggle), c.code);
        EXPECT_EQ(fraggle.Smoker, c.smokerAfter);
        EXPECT_EQ(fraggle.Pref, c.prefAfter);
        EXPECT_EQ(fraggle.Plus, c.plusAfter);
        EXPECT_EQ(engine->GetClassSubstituted(), c.substituted);
    }
}

TEST_F(PremiumCalc, ProvincialTaxInsideTheRates) {
    data.categories[0].SpecialCase = 'Y';
    data.categories[0].SpecialCaseLetter = 'U';
    ProductRecord record = TermRecord();
    record.specialCase = 1;
    record.taxPerRate = 1;
    record.taxRounding = 'N';
    Build(record, TermRates());
    engine->GetInfoRec()->xCanadian = StoredBool16(true);
    engine->GetInfoRec()->xstate_num = 5;
    engine->SetProvTax(5, 2.0);
    Quote(100000, 35);
    // 1.85 / 0.98 = 1.8878 -> 1.89 ('N'); 1.89 x 100 + 60.
    EXPECT_NEAR(Annual(35), 249.00, 1e-9);
    // Without a province the rates stay as read.
    engine->GetInfoRec()->xstate_num = 0;
    Quote(100000, 35);
    EXPECT_NEAR(Annual(35), 245.00, 1e-9);
}

TEST_F(ClientRates, StatesWaiverAgeAndRateSpan) {
    Build(TermRecord(), TermRates());
    ProductRecord& record = engine->_Prod::EditRecord();
    // Not sold in state 10 (bit 9) nor, in Canadian mode, in province 3 (bit 2).
    record.statesNotOffered[1] = 0x02;
    record.provincesNotOffered[0] = 0x04;
    TFraggle fraggle{};
    fraggle.StateNum = 10;
    EXPECT_TRUE(engine->IsExcludedInState(fraggle));
    fraggle.StateNum = 9;
    EXPECT_FALSE(engine->IsExcludedInState(fraggle));
    fraggle.StateNum = 0;
    EXPECT_FALSE(engine->IsExcludedInState(fraggle));
    engine->GetInfoRec()->xCanadian = StoredBool16(true);
    fraggle.StateNum = 3;
    EXPECT_TRUE(engine->IsExcludedInState(fraggle));
    fraggle.StateNum = 10;
    EXPECT_FALSE(engine->IsExcludedInState(fraggle));
    engine->GetInfoRec()->xCanadian = StoredBool16(false);

    // The waiver's last issue age: the class maximum, or its own signed byte.
    fraggle.StateNum = 0;
    record.waiverMaxAgeIsIssueMax = 1;
    EXPECT_EQ(engine->GetWaiverMaxAge(fraggle), 75);
    record.waiverMaxAgeIsIssueMax = 0;
    record.waiverMaxAge = 55;
    EXPECT_EQ(engine->GetWaiverMaxAge(fraggle), 55);

    // One rate for the whole span ('c' period from the issue age) must reach 100.
    RateScaleCore& core = record.scale[0].core;
    core.scheduleFlag = 1;
    core.scheduleEntries[0] = 0;
    core.scheduleValues[0] = 'c';
    record.fixedRenewal = 0;
    record.renewalYearsAdded = 60;
    EXPECT_EQ(engine->PassesRateSpanTest(40), 1);
    EXPECT_EQ(engine->PassesRateSpanTest(39), 0);
    record.fixedRenewal = 1;
    record.renewalAge = 100;
    EXPECT_EQ(engine->PassesRateSpanTest(20), 1);
    core.scheduleValues[0] = 10;
    EXPECT_EQ(engine->PassesRateSpanTest(20), 0);
}
