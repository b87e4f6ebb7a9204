// The demo data's health criteria through the exports and the all-companies
// lookup: a 35-year-old male non-smoker of 260 lb at 5 ft 8 in is validated
// against every product, and the comparison's health column shows who takes him.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "engine/api/exports.h"
#include "engine/api/health_exports.h"
#include "engine/base/xrdatetime.h"
#include "engine/health/health_info.h"
#include "tests/engine/health/health_test_support.h"
#include "tools/demo_data/demo_data.h"

namespace {

using namespace health_test;

// Two weeks after the demo set's data date, 12:00 UTC.
int64_t QuoteDay() { return 1797336000; }
int16_t kEachCategory = 2;
int16_t kMaxRows = 300;

// Anything without a case of its own, hrDoNotKnow included, falls through to 'M', so an unexpected
// code also reads as M.
char LetterOf(int code) {
    switch (code) {
        case hrGo: return 'G';
        case hrNoGo: return 'N';
        case hrNoGoCigs: return 'I';
        case hrDoNotKnowCigs: return 'H';
        default: return 'M';
    }
}

class HealthDemo : public HealthFolderTest {
protected:
    void SetUp() override {
        SetEngineClock(QuoteDay);
        HealthFolderTest::SetUp();
        WriteDemoData(DemoOptions{});
        SetErrorCallBack(Collect);
    }
    // GoogleTest runs this even when an ASSERT has ended the test body early, so the health object
    // and the engine are torn down before the base fixture finishes.
    void TearDown() override {
        CSideHealthClassDestruct();
        CallEngineDestructor(0);
        SetEngineClock(nullptr);
        HealthFolderTest::TearDown();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the zone holds for the
    // whole test.
    PinnedTimeZone zone{"UTC"};
};

TEST_F(HealthDemo, DemoCriteriaLoadWithSharedAndMissingProducts) {
    health::_HealthInfo info("health.dat");
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_GT(info.GetNumHeaders(), 400);
    EXPECT_EQ(info.GetNumHeaders() % 4, 0);  // every status of each product
    int shared = 0;
    // i % 4 serves as the status, which relies on the four headers of a product lying together in
    // status order: header 5 must be status 1 of the second product.
    for (int i = 0; i < info.GetNumHeaders(); ++i) {
        char code[5];
        info.GetProdCode(i, code);
        THealthProdRecord record;
        ASSERT_TRUE(info.ReadProdRecord(code, i % 4, record, false)) << code;
        shared += record.ProductHeader.HdrBase.NumSecondaryCodes;
    }
    EXPECT_GT(shared, 0);
}

TEST_F(HealthDemo, LookupShowsWhoTakesAHeavyClient) {
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    _clientinfo person{};
    std::strcpy(person.Name, "Heavy Client");
    // Both ages are 35, so the outcome does not depend on which one a product goes by.
    person.ActualAge = person.NearestAge = 35;
    person.FaceAmount = 250000;
    person.Male = 1;
    uint8_t state = 0;
    _clientinfo ignored{};
    // The first call gets a throwaway record, so nothing it writes can reach person, while state
    // carries over from one call to the next.
    GetPutClientInfo(0, 0, 0, &ignored, &state);
    GetPutClientInfo(1, 0, 0, &person, &state);

    ASSERT_EQ(CSideHealthClassInit(0), 1);
    THealthClient client = DefaultClient();
    client.ci = person;
    client.QA.AllowHeightWeight = 1;
    client.QA.Weight = 260;
    client.QA.HeightFeet = 5;
    client.QA.HeightInches = 8;
    // Must run before the lookup and the comparison below, because CSideGetHealthResult only
    // returns verdicts that a validation has stored.
    CSideDoProductValidation(1, "", 0, &client, 35, 1);

    char letters[2] = {GetCatILetter(0), 0};
    TDFraggleArray clients{};
    ASSERT_NE(LoadFraggle(&clients.Fraggle[0], 0), nullptr);
    LoadFraggle(&clients.Fraggle[1], 1);
    THealthLookupRecord health{};
    health.Valid[0] = 1;  // slot 0 in MappedID
    int16_t count = 0;
    const int rows = F3LookUp(kEachCategory, letters, 0, &clients, &count, nullptr, 0, kMaxRows, "", 0, &health);
    ASSERT_GT(rows, 0);

    std::map<char, int> seen;
    for (int i = 0; i < rows; ++i) {
        char t[10][101] = {};
        GetSingleProductLine(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], i);
        // Rejected rows are neither counted nor compared.
        if (GetCompRejectReason(i) != 0) continue;
        const char health_letter = t[8][0];
        ++seen[health_letter];
        // The row's code with its class letter, regular non-smoker.
        const std::string code = std::string(t[4]).substr(0, 3) + t[5][0];
        // Compares the letter shown in the row with the verdict held by the health object, so the
        // two paths have to agree row by row.
        EXPECT_EQ(health_letter, LetterOf(CSideGetHealthResult(code.c_str(), 1, 0))) << code;
    }
    // All three letters must occur, so a column showing one letter everywhere would fail. Indexing
    // a letter that was not seen adds it with a count of 0.
    EXPECT_GT(seen['N'], 0) << seen['G'] << " G, " << seen['M'] << " M";
    EXPECT_GT(seen['G'], 0);
    EXPECT_GT(seen['M'], 0);
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

}  // namespace
