/*
 * Runs CheckAllClients on a single product and looks at the refusal codes it raises. A test shapes
 * a product record, Build writes it with its company and loads it into a new engine, Client
 * describes the insured person and derives a TFraggle, and Check clears the old marks and runs the
 * checks. That order is fixed, since Client and Check both work on the engine that Build makes.
 * The engine's state word outlives a call of Check, so tests of state refusals reset it
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/option_set.h"
#include "engine/data/company_info_writer.h"
#include "engine/data/rop_writer.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

// A ten-year term of company ACME: non-smoker rates of 1.00 per thousand at
// every age from 18 to 99, one band from 50,000, no policy fee, minimum
// premium 100.00.
ProductRecord FlatRecord() {
    ProductRecord record = LevelTermRecord("ACME", "A10N", "Acme Term 10", {50000}, 0, false);
    record.minimumPremium.set(100);
    return record;
}

RateBlockWriter FlatRates() {
    RateBlockWriter block;
    // One rate for all ages makes the premium depend on the face amount alone: 200,000 gives
    // 200.00, well above the minimum, so other checks can be tested without a premium refusal.
    block.SetRates(0, 0, 0, 0, [](int, int, int) { return 1.00; });
    return block;
}

class ClientChecks : public ::testing::Test {
protected:
    // A bestRating of 0 stands for a company without a rating.
    void Build(const ProductRecord& record, int bestRating = 0) {
        data.Write();
        CompanyInfoWriter companies;
        CompanyInfoRecord acme;
        acme.code = "ACME";
        acme.name = "Acme Life";
        acme.bestRating = bestRating;
        companies.AddCompany(acme);
        XRDateTime date;
        date.SetDate(2015, 12, 14);
        companies.AddLastBestDate(date);
        companies.Save("COMPANY.DAT");
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = 10;
        products.AddProduct(record, FlatRates());
        products.Save("COMP.D0A", "RATE.D0A");
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        // ASSERT_TRUE leaves with a bare return on failure, so Build has to return void.
        ASSERT_TRUE(engine->SettingsLoaded());
        // Naming the base class picks its own OpenFiles. The files of category A must be open
        // before LoadProduct can read from them.
        engine->_ProdRate::OpenFiles('A');
        // Product numbers count from 1 here: the file holds a single product, and it is number 1.
        engine->LoadProduct(1, true);
    }

    TFraggle Client(double face, int age) {
        _clientinfo& client = engine->GetInfoRec()->ClientInfo[0];
        // A float holds whole numbers exactly up to 16,777,216, so faces such as 99,996 lose
        // nothing.
        client.FaceAmount = static_cast<float>(face);
        // Both ages are the same, so the result does not depend on which one the product goes by.
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = 0;
        TFraggle fraggle{};
        fraggle.ClientNum = 0;
        // Comes after the client's fields are set, because the fraggle is derived from them.
        engine->GetClientFraggle(fraggle, 0);
        return fraggle;
    }

    // Runs the checks for one product; returns CheckAllClients' result.
    int Check(TFraggle fraggle, int16_t* secondPass = nullptr) {
        // Clearing marks and counts first lets a test call Check several times and see the
        // refusals of the last run alone.
        engine->ClearMarks();
        engine->Clear();
        engine->Raise(0);
        uint8_t in[4] = {}, out[4] = {};
        int16_t pass = 0;
        const int result = engine->CheckAllClients(fraggle, out, pass, in, false);
        if (secondPass) *secondPass = pass;
        return result;
    }

    // The member hides the free function of the same name, so the qualifier is needed to reach
    // that one and avoid endless recursion.
    bool Raised(int code) { return engine_fixture::Raised(*engine, code); }

    // engine is declared last so that it is destroyed before the folder and data it was built
    // over.
    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
};

}  // namespace

TEST_F(ClientChecks, BestRatingRejectsWorseAndUnratedCompanies) {
    // A smaller number is a better rating, and an equal one passes: 3 against 3 is accepted, 5 is
    // not. 0 needs a rule of its own, since by size it would look better than 1.
    struct Case {
        int companyRating;
        char wanted;
        bool rejected;
    } cases[] = {
        {5, 16, false},  // 16 asks for no limit
        {0, 16, false},
        {5, 3, true},  // numbers run from best to worst
        {0, 3, true},  // no rating at all
        {2, 3, false},
        {3, 3, false},
    };
    for (const Case& c : cases) {
        // The trace packs both inputs into one number: company rating 5 with 16 wanted shows as
        // 516.
        SCOPED_TRACE(c.companyRating * 100 + c.wanted);
        Build(FlatRecord(), c.companyRating);
        TFraggle fraggle = Client(200000, 35);
        fraggle.RatingType = 'B';
        fraggle.CompanyRating = c.wanted;
        EXPECT_EQ(Check(fraggle), c.rejected ? 1 : 0);
        EXPECT_EQ(Raised(21), c.rejected);
        // The engine goes before the next pass, where Build writes the same files again.
        engine.reset();
    }
}

TEST_F(ClientChecks, WeissRatingComesFromTheProductRecord) {
    ProductRecord record = FlatRecord();
    record.weissRating = 6;
    Build(record);
    TFraggle fraggle = Client(200000, 35);
    fraggle.RatingType = 'W';
    // The product's 6 is worse than the wanted 5, so it is refused.
    fraggle.CompanyRating = 5;
    EXPECT_EQ(Check(fraggle), 1);
    EXPECT_TRUE(Raised(RejectWeissRating));
    fraggle.CompanyRating = 17;  // no limit
    EXPECT_EQ(Check(fraggle), 0);
    EXPECT_EQ(engine->Count(), 0);
}

TEST_F(ClientChecks, FirstYearPremiumWithinHalfACentOfTheMinimumPasses) {
    // The border lies at a premium of 99.995. Both near cases keep clear of it, so rounding in the
    // sum does not decide the result.
    Build(FlatRecord());
    // Rate 1.00 per thousand, no fee: the premium is face / 1000.
    EXPECT_EQ(Check(Client(99996, 35)), 0);  // 99.996 + 0.005 reaches 100
    EXPECT_FALSE(Raised(17));
    EXPECT_EQ(Check(Client(99990, 35)), 1);  // 99.99 + 0.005 does not
    EXPECT_TRUE(Raised(17));
    EXPECT_EQ(Check(Client(150000, 35)), 0);
    EXPECT_EQ(engine->Count(), 0);
}

TEST_F(ClientChecks, StateRefusalIsListedOnceUntilTheStateWordIsReset) {
    ProductRecord record = FlatRecord();
    // State n of the first eight is bit n - 1 of byte 0, so state 5 is bit 4.
    record.statesNotOffered[0] = 1 << 4;  // state 5
    Build(record);
    TFraggle fraggle = Client(200000, 35);
    fraggle.StateNum = 5;
    EXPECT_EQ(Check(fraggle), 1);
    EXPECT_TRUE(Raised(15));
    EXPECT_EQ(engine->GetStateWord(), 1);
    // The product is still not offered in state 5, but the state word left at 1 by the first
    // refusal keeps it from being listed again. Check does not reset that word.
    EXPECT_EQ(Check(fraggle), 0);
    EXPECT_FALSE(Raised(15));
    engine->SetStateWord(0);
    EXPECT_EQ(Check(fraggle), 1);
    EXPECT_TRUE(Raised(15));
    fraggle.StateNum = 6;
    // Reset once more, so that the pass for state 6 comes from its clear bit and not from the
    // state word.
    engine->SetStateWord(0);
    EXPECT_EQ(Check(fraggle), 0);
}

TEST_F(ClientChecks, ReturnOfPremiumProductWithoutFactorsIsRejected) {
    // The category must be marked as well as the product record, and before Build writes the
    // categories to disk.
    data.categories[0].SpecialCase = 'Y';
    data.categories[0].SpecialCaseLetter = 'R';
    data.categories[0].Term = 10;
    ProductRecord record = FlatRecord();
    record.specialCase = 1;
    // The factor file is saved under a bare name, so the temporary folder must be the working
    // folder by then.
    folder.Enter();
    RopRecordValues rop;
    rop.codes = "ZZZN";  // another product's factors only
    rop.category = 'A';
    rop.bandLimits = {50000};
    rop.tables = {{"MN1101.RAT", std::vector<double>(58, 1.5)}};
    RopWriter::Save("ROPFT.000", {rop});
    Build(record);
    // These two checks make sure that the factors were found and the product recognised, so the
    // refusal below can be put down to the missing factor.
    ASSERT_TRUE(engine->ROPAvailable());
    ASSERT_TRUE(engine->IsROPProduct());
    EXPECT_EQ(Check(Client(200000, 35)), 1);
    EXPECT_EQ(engine->GetCurrent(), RejectNoROPFactor);
}

TEST_F(ClientChecks, ProductOutsideReturnOfPremiumCategoryIsNotChecked) {
    ProductRecord record = FlatRecord();
    // The record carries the same mark as in the test above, but its category does not, so no
    // factor is looked for.
    record.specialCase = 1;
    Build(record);
    EXPECT_FALSE(engine->IsROPProduct());
    EXPECT_EQ(Check(Client(200000, 35)), 0);
}

TEST_F(ClientChecks, TwoLifeQuoteChecksTheFraggleTwice) {
    Build(FlatRecord());
    // ODMultiLife is a bit number, not a mask, hence the shift.
    engine->SetOptionSet(1u << ODMultiLife);
    int16_t secondPass = 0;
    EXPECT_EQ(Check(Client(200000, 35), &secondPass), 0);
    EXPECT_EQ(secondPass, 1);

    engine->SetOptionSet(0);
    secondPass = 0;
    EXPECT_EQ(Check(Client(200000, 35), &secondPass), 0);
    EXPECT_EQ(secondPass, 0);
}

TEST_F(ClientChecks, WaiverIsAllowedOnlyWithinItsAgesFaceAndState) {
    ProductRecord record = FlatRecord();
    record.waiverOffered = 1;
    record.waiverFirstAge = 18;
    record.waiverLastIssueAge = 55;
    record.waiverMaximumFace.set(500000);
    record.waiver.durationTables = 1;
    record.waiver.bandCount = 1;
    record.waiverLastRateAgePlus1 = 60;
    Build(record);
    struct Case {
        int age;
        double face;
        bool allowed;
    } cases[] = {{35, 200000, true}, {56, 200000, false}, {35, 600000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        // CheckAllClients settles whether the waiver applies, so it is run for that effect and its
        // result is not used.
        Check(Client(c.face, c.age));
        EXPECT_EQ(engine->WaiverWanted(), c.allowed);
    }
}
