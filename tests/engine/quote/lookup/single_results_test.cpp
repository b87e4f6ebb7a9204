// The single-product results: year lines, extra product values, the premium
// detail and the product's options, read from the premium tables a quote leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/zebutil.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

constexpr double kFace = 100000;

// A ten-year level term product of company ACME: rates from issue age 18 to 99,
// two bands (50,000 and 250,000), a single policy fee of 60.00, renewable to 95,
// convertible for 30 years up to age 70, waiver at 0.10 per thousand to age 59;
// monthly 0.0875, quarterly 0.26, semi-annual 0.51, all rounded to the nearest cent.
ProductRecord ConvertibleTermRecord() {
    ProductRecord record = ModalWaiverTermRecord();
    std::memcpy(record.scale[0].label, "Current", 8);
    std::memcpy(record.scale[1].label, "Guaranteed", 11);
    record.conversionYearsFromSplit = 30;
    record.conversionCapFromSplit = 70;
    return record;
}

// The same product with a guaranteed scale of one band.
ProductRecord TwoScaleRecord(const char* guaranteedLabel = "Guaranteed") {
    ProductRecord record = ConvertibleTermRecord();
    record.secondScale = 1;
    std::memset(record.scale[1].label, 0, sizeof record.scale[1].label);
    std::memcpy(record.scale[1].label, guaranteedLabel, std::strlen(guaranteedLabel));
    RateScaleSection& scale = record.scale[1];
    scale.core.durationTables = 1;
    scale.ownDurationTables = 1;
    scale.core.bandCount = 1;
    scale.core.bandLimits[0].set(50000);
    scale.singleFee = 1;
    scale.feeTable1[0].set(60);
    return record;
}

// Band 1 per thousand: 1.00 at 18, 0.05 more each year of age; band 2 0.20 less;
// smokers double; the guaranteed scale 1.5 times the current one.
double TermRate(int band, int age, bool smoker) {
    const double rate = (band == 2 ? 0.80 : 1.00) + 0.05 * (age - 18);
    return smoker ? 2 * rate : rate;
}

RateBlockWriter TermRates(bool twoScales) {
    RateBlockWriter block;
    for (int smoker = 0; smoker < 2; ++smoker) {
        block.SetRates(0, 0, 0, smoker, [smoker](int band, int, int age) { return TermRate(band, age, smoker); });
        if (twoScales)
            block.SetRates(1, 0, 0, smoker,
                           [smoker](int band, int, int age) { return 1.5 * TermRate(band, age, smoker); });
    }
    block.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.10; });
    return block;
}

// The guaranteed rate as the rate file keeps it, in cents per thousand.
double GuaranteedRate(int age) { return std::round(150 * TermRate(1, age, false)) / 100; }

// The annual premium of a non-smoker of 100,000 (band 1) at an attained age:
// the rate is read at issue and every ten years after, times 100, plus the fee.
double ExpectedAnnual(int issueAge, int age) {
    const int rateAge = issueAge + 10 * ((age - issueAge) / 10);
    return TermRate(1, rateAge, false) * kFace / 1000 + 60;
}

class SingleResults : public ::testing::Test {
protected:
    void Build(const ProductRecord& record, bool termFile = true) {
        data.Write();
        ProductFileWriter products;
        products.Header().termFile = termFile ? 1 : 0;
        products.Header().yearLimit = 10;
        products.AddProduct(record, TermRates(record.secondScale != 0));
        products.Save("COMP.D0A", "RATE.D0A");
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        engine->_ProdRate::OpenFiles('A');
        engine->LoadProduct(1, true);
    }

    void SetClient(int n, int age) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[n];
        client.FaceAmount = static_cast<float>(kFace);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = 0;
    }

    // Leaves the premium tables and stored ages as a one-life query of client 0 would.
    void QuoteOne(int age, TOptionSet options = OptionBit(ODAnnual), bool waiver = false) {
        engine->SetOptionSet(options);
        engine->SetNumberInsured(1);
        engine->ChooseOlderClient();
        engine->SelectModalRecord(engine->GetModeNumber());
        engine->SetWaiverWanted(waiver);
        SetClient(0, age);
        Calculate(0, false);
    }

    // Both clients of a two-life query: the older one's ages head the combined list.
    void QuoteTwo(int age0, int age1, TOptionSet options = OptionBit(ODAnnual)) {
        engine->SetOptionSet(options | OptionBit(ODMultiLife));
        engine->SetNumberInsured(2);
        SetClient(0, age0);
        SetClient(1, age1);
        engine->ChooseOlderClient();
        engine->SelectModalRecord(engine->GetModeNumber());
        Calculate(-1, true);
    }

    void Calculate(int client, bool multiLife) {
        engine->ClearMarks();
        engine->Clear();
        fraggles = TDFraggleArray{};
        for (int i = 0; i < 2; ++i) {
            engine->GetClientFraggle(fraggles.Fraggle[i], i);
            fraggles.Fraggle[i].DoingMultiLife = multiLife;
        }
        TFraggle fraggle = fraggles.Fraggle[0];
        fraggle.ClientNum = static_cast<int16_t>(client);
        fraggles.Fraggle[0].ClientNum = static_cast<int16_t>(client);
        const uint8_t classes[4] = {};
        int lastYear = _OneProd::NoYearLimit;
        engine->CalcClientPremiums(false, 1, lastYear, false, classes, fraggle, 0);
        engine->RoundTables();
    }

    int16_t ColumnSetup(int client, bool waiver = false) {
        singleColumn = -1;
        return engine->UniqueAgeAndColumnSetup(fraggles, singleColumn, info, client, waiver);
    }

    TRowResult Line(int n, int client) {
        TRowResult line{};
        engine->GetOneWorkLine(line, n, client);
        return line;
    }

    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    TDFraggleArray fraggles{};
    TExtraProductInfo info{};
    int16_t singleColumn = -1;
};

}  // namespace

TEST_F(SingleResults, ColumnLabelsAndSingleColumn) {
    struct Case {
        bool twoScales;
        const char* guaranteedLabel;
        bool reentry;
        int16_t singleColumn;
        const char* secondHeading;
    };
    const Case cases[] = {
        {false, "Maximum", false, 1, ""},
        {true, "Guaranteed", false, 0, ""},
        {true, " Guaranteed ", false, 0, ""},
        {true, "Maximum", false, 0, "Maximum"},
        {false, "Maximum", true, 0, ""},
    };
    for (const Case& c : cases) {
        ProductRecord record = TwoScaleRecord(c.guaranteedLabel);
        record.secondScale = c.twoScales ? 1 : 0;
        record.scale[0].core.reentryFlag = c.reentry ? 1 : 0;
        engine.reset();
        Build(record);
        QuoteOne(35);
        ASSERT_GT(ColumnSetup(0), 0) << c.guaranteedLabel;
        EXPECT_EQ(singleColumn, c.singleColumn) << c.guaranteedLabel << " " << c.reentry;
        EXPECT_STREQ(info.PrintOutCol1, "Current");
        EXPECT_STREQ(info.PrintOutCol2, c.secondHeading) << c.guaranteedLabel;
        EXPECT_EQ(static_cast<bool>(info.UseAst), c.reentry);
    }
}

TEST_F(SingleResults, ProductWithoutNameHasNoLines) {
    ProductRecord record = ConvertibleTermRecord();
    ProductRecordTexts texts = ProductTexts(record);
    std::memset(texts.name, 0, sizeof texts.name);
    SetProductTexts(record, texts);
    Build(record);
    QuoteOne(35);
    EXPECT_EQ(ColumnSetup(0), 0);
}

TEST_F(SingleResults, ExtraValuesOfATermProduct) {
    ProductRecord record = ConvertibleTermRecord();
    record.firstYearDiscount = 1;
    record.discountOnlyWithAnnual = 1;
    record.discountPercent.set(15);
    record.childrensRider = 1;
    record.soldByFamily = 1;
    record.facePerUnit = 5;
    record.minimumUnits = 1;
    record.maximumUnits = 4;
    record.maximumChildren = 6;
    record.pricePerUnit.set(12.5);
    Build(record);
    QuoteOne(35);
    // The term comments the query builds for the client.
    TFraggle fraggle = fraggles.Fraggle[0];
    engine->BuildTermComments(fraggle);

    // Level for ten years from 35, renewable to 95: lines at 35, 45, ..., 85.
    EXPECT_EQ(ColumnSetup(0, true), 6);
    EXPECT_TRUE(HasOption(engine->OptionSet(), ODDoWaiver));
    EXPECT_EQ(+info.RenAge, 95);
    EXPECT_EQ(+info.ConAge, 65);  // 35 + 30, below the cap of 70
    EXPECT_TRUE(info.IsTermProduct);
    EXPECT_FALSE(info.IsTypeCSVPUV);
    EXPECT_STREQ(info.ProductCode, "A10N");
    EXPECT_STREQ(info.Phrase, "");  // no rating asked for
    EXPECT_TRUE(info.FirstPremiumDiscount);
    EXPECT_TRUE(info.AnnualDiscountOnly);
    EXPECT_FLOAT_EQ(info.DiscountPercent, 15);
    EXPECT_TRUE(info.ChildrensRider);
    EXPECT_TRUE(info.SoldByFamily);
    EXPECT_EQ(+info.FaceAmountPerUnit, 5);
    EXPECT_EQ(+info.MinNumUnits, 1);
    EXPECT_EQ(+info.MaxNumUnits, 4);
    EXPECT_EQ(+info.MaxNumChildren, 6);
    EXPECT_FLOAT_EQ(info.PricePerUnit, 12.5f);
    EXPECT_FALSE(info.IsROP);
}

TEST_F(SingleResults, CommentsRatingAndROPCategory) {
    data.categories[0].SpecialCase = 'Y';
    data.categories[0].SpecialCaseLetter = 'R';
    data.Write();
    CompanyInfoWriter companies;
    CompanyInfoRecord acme;
    acme.code = "ACME";
    acme.name = "Acme Life";
    acme.bestCode = "123456";
    acme.bestRating = 3;  // "A   Excellent"
    acme.bestDate = 1450094400;
    companies.AddCompany(acme);
    XRDateTime date;
    date.SetDate(2015, 12, 14);
    companies.AddLastBestDate(date);
    companies.Save("COMPANY.DAT");

    ProductFileWriter products;
    products.Header().termFile = 1;
    products.Header().yearLimit = 10;
    ProductRecord record = ConvertibleTermRecord();
    RateBlockWriter block = TermRates(false);
    block.AddComment("CEMYY0", {"Renewable to 95", "Convertible to 70"});
    block.AddComment("AEMYY0", {"Agent note"});
    products.AddProduct(record, block);
    products.Save("COMP.D0A", "RATE.D0A");
    engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
    engine->_ProdRate::OpenFiles('A');
    engine->LoadProduct(1, true);
    QuoteOne(35);
    TFraggle fraggle = fraggles.Fraggle[0];
    engine->BuildTermComments(fraggle);
    fraggles.Fraggle[0].RatingType = 'B';

    ColumnSetup(0);
    EXPECT_STREQ(info.CommentLine1, "Renewable to 95");
    EXPECT_STREQ(info.CommentLine2, "Convertible to 70");
    EXPECT_STREQ(info.CommentLine3, "");
    // The rating line without its closing " **", the grade, and the first four
    // characters of the rating number.
    const std::string phrase = info.Phrase;
    EXPECT_EQ(phrase.rfind("AMB # 123456 A ", 0), 0u) << phrase;
    EXPECT_EQ(phrase.back(), ')') << phrase;
    EXPECT_STREQ(info.BestGrade, "A");
    EXPECT_STREQ(info.BestNumber, "1234");
    EXPECT_TRUE(info.IsROP);

    TProdDetail detail{};
    engine->GetProductDetail(detail);
    EXPECT_STREQ(detail.ProductComments.CommentLine1, "Renewable to 95");
    EXPECT_STREQ(detail.AgentComments.CommentLine1, "Agent note");
}

TEST_F(SingleResults, ValueTablesOfAnOlderLayoutProduct) {
    ProductRecord record = ConvertibleTermRecord();
    record.noDurationGeometry = 1;
    record.durationEndAge = 65;
    record.durationYears = 40;
    Build(record, false);
    QuoteOne(35);
    // The premium duration the query works out: the shorter of 40 years and
    // the 30 years to age 65.
    TFraggle fraggle = fraggles.Fraggle[0];
    ASSERT_EQ(engine->CalcPremDuration(fraggle), 0);

    ColumnSetup(0);
    EXPECT_FALSE(info.IsTermProduct);
    EXPECT_TRUE(info.IsTypeCSVPUV);
    EXPECT_EQ(+info.PremDuration, 30);
    // The waiver's rates end before 60: 25 years from 35.
    EXPECT_EQ(+info.WaivDuration, 25);
    EXPECT_EQ(+info.WPRen2Age, 60);
    // Table 0 is headed by scale 1's label, table 1 by scale 0's.
    EXPECT_STREQ(info.CSVPUVHeading[0], "Guaranteed");
    EXPECT_STREQ(info.CSVPUVHeading[1], "Current");
    for (int table = 0; table < 2; ++table) {
        EXPECT_TRUE(info.AreValuesEmpty[table]) << table;
        EXPECT_FALSE(info.IsTwoCol[table]) << table;
    }
}

TEST_F(SingleResults, WorkLinesOfEachClientAndOfBoth) {
    Build(TwoScaleRecord());
    QuoteTwo(35, 48);
    // Each client's own lines: its issue age and every ten years after.
    for (int client = 0; client < 2; ++client) {
        const int issue = client == 0 ? 35 : 48;
        const int count = engine->GetNumAges(client);
        ASSERT_GT(count, 1) << client;
        for (int n = 0; n < count; ++n) {
            const TRowResult line = Line(n, client);
            EXPECT_EQ(+line.Age, issue + 10 * n) << client << " " << n;
            EXPECT_NEAR(line.BasicPremCurr, ExpectedAnnual(issue, line.Age), 1e-6) << client << " " << n;
            EXPECT_NEAR(line.BasicPremGuar, GuaranteedRate(issue + 10 * n) * 100 + 60, 1e-6);
            EXPECT_EQ(+line.DiscountFlag, 0);
        }
    }

    // Both: the older client (48) heads the sum; the younger one is 13 years
    // younger at every policy year.
    const int lines = ColumnSetup(-1);
    ASSERT_GT(lines, 1);
    EXPECT_EQ(+Line(0, -1).Age, 48);
    for (int n = 0; n < lines; ++n) {
        const TRowResult line = Line(n, -1);
        const int year = line.Age - 48;
        const double younger = year + 35 < 95 ? ExpectedAnnual(35, 35 + year) : 0;
        const double older = line.Age < 95 ? ExpectedAnnual(48, line.Age) : 0;
        EXPECT_NEAR(line.BasicPremCurr, older + younger, 1e-6) << +line.Age;
    }
}

TEST_F(SingleResults, BothClientsOfAOneLifeQuoteReadAsClientZero) {
    Build(ConvertibleTermRecord());
    QuoteOne(35);
    const int lines = ColumnSetup(0);
    ASSERT_EQ(ColumnSetup(-1), lines);
    for (int n = 0; n < lines; ++n) {
        const TRowResult both = Line(n, -1);
        const TRowResult first = Line(n, 0);
        EXPECT_EQ(+both.Age, +first.Age) << n;
        EXPECT_NEAR(both.BasicPremCurr, first.BasicPremCurr, 1e-9) << n;
        EXPECT_NEAR(both.Column5, first.Column5, 1e-9) << n;
    }
}

TEST_F(SingleResults, ModalLineAddsTheWaiver) {
    Build(ConvertibleTermRecord());
    QuoteOne(35, OptionBit(ODMonthly) | OptionBit(ODDoWaiver), true);
    ColumnSetup(0, true);
    const TRowResult line = Line(0, 0);
    EXPECT_EQ(+line.Age, 35);
    // Annual 1.85 x 100 + 60 = 245.00; monthly 245.00 x 0.0875 = 21.4375 -> 21.44.
    // Waiver 0.10 x 100 = 10.00 a year, 0.875 -> 0.88 a month.
    EXPECT_NEAR(line.BasicPremCurr, 245.00, 1e-6);
    EXPECT_NEAR(line.Waiver, 0.88, 1e-6);
    EXPECT_NEAR(line.Column5, 21.44 + 0.88, 1e-6);
    // One scale: no guaranteed premium, the waiver alone.
    EXPECT_NEAR(line.Column6, 0.88, 1e-6);
}

TEST_F(SingleResults, ValueOptionsLeaveWaiverAndModalColumns) {
    Build(ConvertibleTermRecord());
    struct Case {
        int client;
        bool twoLives;
    };
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{1, true}, Case{-1, true}}) {
        if (c.twoLives)
            QuoteTwo(35, 48, OptionBit(ODAccumOn));
        else
            QuoteOne(35, OptionBit(ODAccumOn));
        ASSERT_TRUE(engine->IsPVOrAccum());
        ColumnSetup(c.client);
        TRowResult line{};
        line.Waiver = line.Column5 = line.Column6 = -7;
        line.BasicPremCurr = -7;
        engine->GetOneWorkLine(line, 0, c.client);
        EXPECT_EQ(+line.Waiver, -7) << c.client;
        EXPECT_EQ(+line.Column5, -7) << c.client;
        EXPECT_EQ(+line.Column6, -7) << c.client;
        EXPECT_GT(+line.Age, 0) << c.client;
        // The premiums belong to steps that a single client always writes, both
        // clients only outside value options.
        if (c.client >= 0 || !c.twoLives)
            EXPECT_GT(+line.BasicPremCurr, 0) << c.client;
        else
            EXPECT_EQ(+line.BasicPremCurr, -7);
    }
}

TEST_F(SingleResults, AccumulationsAndIndexesFromTheFirstAge) {
    Build(ConvertibleTermRecord());
    QuoteOne(35, OptionBit(ODAccumOn));
    for (auto& row : info.AccumInfo) row.AccumYear = -1;
    info.AccumInfo[0].AccumYear = 5;
    info.AccumInfo[1].AccumYear = 12;
    ColumnSetup(0);
    // Plain sums, and the 0.001 that the capital solver leaves after the last
    // payment: 5 x 245.00, then 10 x 245.00 + 2 x 295.00 (the rate at 45 is 2.35).
    EXPECT_NEAR(info.AccumInfo[0].AccumInfo[0], 1225.001, 1e-6);
    EXPECT_NEAR(info.AccumInfo[1].AccumInfo[0], 2450.00 + 590.00 + 0.001, 1e-6);
    EXPECT_EQ(+info.AccumInfo[2].AccumInfo[0], 0);

    // Interest-adjusted indexes alone: a level premium gives its own amount per
    // thousand, 245.00 / 100 = 2.45, for any duration inside the level period.
    engine->GetPVorAccums(35, info);
    EXPECT_EQ(engine->OptionSet(), OptionBit(ODIntAdjIndex) | OptionBit(ODAnnual) | OptionBit(ODPVOrAccum));
    EXPECT_NEAR(info.AccumInfo[0].AccumInfo[0], 2.45, 0.001);
}

TEST_F(SingleResults, ProductDetailAtTheIssueAge) {
    PinnedTimeZone zone{"Pacific/Honolulu"};
    ProductRecord record = ConvertibleTermRecord();
    std::memcpy(record.rateCardReference, "RC-2015-0012", 12);
    record.rateCardDate.set(0);
    record.enteredDate.set(1450051200);  // 14 December 2015 00:00 UTC
    record.changedDate.set(315595672);   // a second before the earliest date shown
    Build(record);

    struct Case {
        TOptionSet mode;
    };
    for (const Case c : {Case{OptionBit(ODAnnual)}, Case{OptionBit(ODQuarterly)}}) {
        QuoteOne(35, c.mode);
        const int modeBefore = engine->GetModeNumber();
        const int indexBefore = engine->ModalIndex();
        TProdDetail detail{};
        detail.ClientNum = 0;
        engine->GetProductDetail(detail);
        // Band 1 from 50,000 to 249,999; 1.85 per thousand at 35.
        EXPECT_NEAR(detail.RatePerThousand, 1.85, 1e-6);
        EXPECT_EQ(+detail.BandFrom, 50000);
        EXPECT_EQ(+detail.BandTo, 249999);
        EXPECT_NEAR(detail.PolicyFee, 60.00, 1e-6);
        EXPECT_NEAR(detail.TotalPremium, 245.00, 1e-6);
        EXPECT_NEAR(detail.TotalPremWithoutPolicyFee, 185.00, 1e-6);
        // 245.00 x 0.0875 = 21.4375; x 0.26 = 63.70; x 0.51 = 124.95.
        EXPECT_NEAR(detail.MonthlyPremium, 21.44, 1e-6) << c.mode;
        EXPECT_NEAR(detail.QuartPremium, 63.70, 1e-6);
        EXPECT_NEAR(detail.SemiPremium, 124.95, 1e-6);
        EXPECT_STREQ(detail.RateCardRef, "RC-2015-0012");
        EXPECT_FALSE(detail.FeeReduced);
        // Nothing of the quote's own mode changed.
        EXPECT_EQ(engine->GetModeNumber(), modeBefore);
        EXPECT_EQ(engine->ModalIndex(), indexBefore);

        // 0 and any moment before shows as 1 January 1980; dates are local.
        const TBasicDate expected[3] = {{1980, 1, 1}, {2015, 12, 13}, {1980, 1, 1}};
        const TBasicDate got[3] = {detail.DateOfRateCard, detail.DateEnteredByVellomark,
                                   detail.DateLastChangedByVellomark};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(+got[i].Year, expected[i].Year) << i;
            EXPECT_EQ(+got[i].Month, expected[i].Month) << i;
            EXPECT_EQ(+got[i].Day, expected[i].Day) << i;
        }
    }
}

TEST_F(SingleResults, ModesOfferedAndTheFamily) {
    ProductRecord record = ConvertibleTermRecord();
    record.quarterly.factor.set(0);
    Build(record);
    engine->LoadProductFamily(1, false, 0);
    TCommonProd options{};
    engine->GetThisProdOptions(options);
    EXPECT_TRUE(options.MonthlyAvail);
    EXPECT_FALSE(options.QuarterlyAvail);
    EXPECT_TRUE(options.HalfAvail);
    // The non-smoker and smoker variants head their groups.
    EXPECT_STREQ(options.RGNS()[0].Text, "Non-Smoker");
    EXPECT_STREQ(options.RGSM()[0].Text, "Smoker");
    EXPECT_TRUE(options.RGNS()[0].Available);
    EXPECT_FALSE(options.PFNS()[0].Available);
}
