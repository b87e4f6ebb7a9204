// The road of a quote through the flat functions alone, over the demo data:
// start the engine, store a client, compare all companies of a category, read
// every row, quote one row's product year by year, end. The same figures are
// then worked out through the engine objects directly and must agree.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

using namespace export_fixture;

// The lookup mode that counts the rows of each category, and its row limit.
constexpr int16_t kEachCategory = 2;
constexpr int16_t kMaxRows = 200;

// One result row as both passes read it. A reject reason of 0 marks a row that was quoted; the
// defaulted comparison covers the reason as well as the texts.
struct Row {
    std::string classText, code, company, product, productCode, classLetters, premium, secondPremium;
    int32_t reject = 0;
    bool operator==(const Row&) const = default;
};

// The amounts are compared exactly, without a tolerance, because both passes are expected to do
// the same arithmetic on the same data.
struct YearLine {
    int age;
    double current, guaranteed, waiver;
    bool operator==(const YearLine&) const = default;
};

// Everything one pass collects. The test fills one through the exports and one through the engine
// objects, then compares them member by member.
struct Quote {
    int rows = 0;
    int16_t perCategory = 0;
    std::vector<Row> table;
    int lines = 0;
    std::vector<YearLine> years;
};

// Fields not set here are zero. Both ages are 35, so the first year line is expected at 35
// whichever age a product goes by.
_clientinfo DemoClient() {
    _clientinfo client{};
    std::strcpy(client.Name, "Road Test");
    client.ActualAge = client.NearestAge = 35;
    client.FaceAmount = 250000;
    client.Male = 255;
    return client;
}

using MainRoad = DemoExportTest;

// The row quoted year by year: the first row a product was quoted for.
int FirstQuotedRow(const std::vector<Row>& table) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].reject == 0) return static_cast<int>(i);
    // Reached when the table is empty or every row was rejected.
    return -1;
}

}  // namespace

// The export pass copies its figures out and ends its engine before the direct pass builds its own
// over the same folder. Only the category letter is carried from one pass to the other.
TEST_F(MainRoad, ExportsAgreeWithTheEngineObjects) {
    Quote exported;
    // One category letter and the terminating null, which the initialiser supplies.
    char letters[2] = {};
    {
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
        _clientinfo client = DemoClient();
        uint8_t state = 0;
        _clientinfo ignored{};
        // A first argument of 0 reads and 1 stores. The read is made only to fetch the state
        // number that the store has to pass on; the client it returns is dropped.
        GetPutClientInfo(0, 0, 0, &ignored, &state);
        GetPutClientInfo(1, 0, 0, &client, &state);

        letters[0] = GetCatILetter(0);
        TDFraggleArray clients{};
        ASSERT_NE(LoadFraggle(&clients.Fraggle[0], 0), nullptr);
        LoadFraggle(&clients.Fraggle[1], 1);
        int16_t count = 0;
        THealthLookupRecord health{};
        exported.rows = F3LookUp(kEachCategory, letters, 0, &clients, &count, nullptr, 0, kMaxRows, "", 0, &health);
        exported.perCategory = GetNumProdsPerCat(0);
        for (int i = 0; i < exported.rows; ++i) {
            // The export fills ten texts, but only the first eight have a place in Row.
            char t[10][101] = {};
            GetSingleProductLine(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], i);
            exported.table.push_back({t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], GetCompRejectReason(i)});
        }

        const int row = FirstQuotedRow(exported.table);
        ASSERT_GE(row, 0);
        TDCompProdIndexes indexes{};
        char category = 0;
        // Turns the row number into the product indexes that the year-by-year quote takes, so it
        // has to come after the lookup and before Do1WorkF2.
        XRayGetSingleProductInfo(&indexes, &clients, row, &category);
        // Client number 0 limits the quote to the first client.
        clients.Fraggle[0].ClientNum = 0;
        exported.lines = Do1WorkF2(&indexes, 0, &clients, AcceptAll, 1, 0);
        for (int n = 0; n < exported.lines; ++n) {
            TRowResult line{};
            Get1WorkLine(&line, 0, n, 0);
            exported.years.push_back({line.Age, line.BasicPremCurr, line.BasicPremGuar, line.Waiver});
        }
        CallEngineDestructor(0);
        EXPECT_EQ(ApiEngine(), nullptr);
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    // Two empty results would agree as well, so the export pass must have produced rows and lines
    // before agreement means anything.
    ASSERT_GT(exported.rows, 0);
    EXPECT_EQ(exported.perCategory, exported.rows);
    ASSERT_GT(exported.lines, 0);
    EXPECT_EQ(exported.years.front().age, 35);
    EXPECT_GT(exported.years.front().current, 0);

    Quote direct;
    {
        _Engine engine((folder.Path() + "/").c_str(), "PELL.PRM", '0', "");
        // The direct pass makes this call itself; the export pass has no counterpart to it after
        // VellomarkInit.
        engine.RefillCategories();
        _clientinfo client = DemoClient();
        // The same number the export pass obtained through its reading call.
        uint8_t state = engine.GetInfoRec()->xstate_num;
        engine.GetPutClientInfo(true, false, 0, client, state);
        TDFraggleArray clients{};
        engine.GetClientFraggle(clients.Fraggle[0], 0);
        engine.GetClientFraggle(clients.Fraggle[1], 1);
        // Set by hand before the lookup, whereas the export pass leaves the rating type as
        // LoadFraggle and F3LookUp have it.
        clients.Fraggle[0].RatingType = 'B';
        int16_t count = 0;
        THealthLookupRecord health{};
        direct.rows =
            LookUpAllCompanies(engine, kEachCategory, letters, 0, clients, count, nullptr, false, kMaxRows, "", 0, health);
        direct.perCategory = engine.GetNumProdsPerCat(0);
        for (int i = 0; i < direct.rows; ++i) {
            ProductLineTexts t{};
            engine.GetSingleProductLine(i, t);
            direct.table.push_back({t.ClassText, t.CompanyCode, t.CompanyName, t.ProductName, t.ProductCode,
                                    t.ClassLetters, t.Premium, t.SecondPremium, engine.GetCompRejectReason(i)});
        }
        const int row = FirstQuotedRow(direct.table);
        TDCompProdIndexes indexes{};
        GetSingleProductInfo(engine, indexes, clients, row);
        clients.Fraggle[0].ClientNum = 0;
        TDFamilyRates work{};
        direct.lines = engine.QuoteSingleProduct(work, clients, indexes, 0, true, AcceptAll, 0, false, true);
        for (int n = 0; n < direct.lines; ++n) {
            TRowResult line{};
            engine.GetOneWorkLine(line, n, 0);
            direct.years.push_back({line.Age, line.BasicPremCurr, line.BasicPremGuar, line.Waiver});
        }
    }
    EXPECT_EQ(exported.rows, direct.rows);
    EXPECT_EQ(exported.perCategory, direct.perCategory);
    // The whole tables are compared in order, so a row that merely moved fails the test just as a
    // changed one does.
    EXPECT_TRUE(exported.table == direct.table);
    EXPECT_EQ(exported.lines, direct.lines);
    EXPECT_TRUE(exported.years == direct.years);
}

namespace {

// Starts the engine over the demo data with the demo client stored.
void StartWithDemoClient(const TempFolder& folder) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    _clientinfo client = DemoClient();
    uint8_t state = 0;
    _clientinfo ignored{};
    GetPutClientInfo(0, 0, 0, &ignored, &state);
    GetPutClientInfo(1, 0, 0, &client, &state);
}

}  // namespace

// The same data gives 1 and then 0 from the export once the Canadian setting is on, while the
// engine's own answer stays true: the setting is applied in the export and not in the engine's
// method.
TEST_F(MainRoad, ReturnOfPremiumIsNeverOfferedInCanadianMode) {
    StartWithDemoClient(folder);
    ASSERT_TRUE(ApiEngine()->ROPAvailable());  // the demo set has return-of-premium data
    EXPECT_EQ(ROPAvailable(), 1);
    // Changes the running engine's settings record, so the next call sees it without a restart.
    GetInfoRecPtr()->xCanadian = StoredBool16(true);
    EXPECT_EQ(ROPAvailable(), 0);
    EXPECT_TRUE(ApiEngine()->ROPAvailable());  // the premium layers still use it
}

// The single-product window passes the position of its company list, which
// lists the enabled companies only.
TEST_F(MainRoad, FamilyRatesAreOfTheCompanyAtTheListPosition) {
    StartWithDemoClient(folder);
    char letters[2] = {GetCatILetter(0), 0};
    TDFraggleArray clients{};
    LoadFraggle(&clients.Fraggle[0], 0);
    LoadFraggle(&clients.Fraggle[1], 1);
    int16_t count = 0;
    THealthLookupRecord health{};
    const int rows = F3LookUp(kEachCategory, letters, 0, &clients, &count, nullptr, 0, kMaxRows, "", 0, &health);

    // A quoted row of a company that is not the first of the product index.
    char first[5] = {};
    // The company at position 0 of the product index, which the row chosen below must not belong
    // to.
    GetCollectedCode(0, first);
    int row = -1;
    char code[5] = {};
    // The loop ends at the first match, which leaves that row's company in code for the steps
    // below.
    for (int i = 0; i < rows && row < 0; ++i)
        if (GetCompRejectReason(i) == 0 && GetF3CompCode(code, i) && std::strcmp(code, first) != 0) row = i;
    ASSERT_GE(row, 0);

    // With this company alone enabled, it stands at position 0 of the company list though it is
    // not first in the product index. The two numberings now disagree, which is what the test
    // needs.
    ApiEngine()->SetIncludedFromText(code);
    ASSERT_EQ(GetNumberOfCompanies(1), 1);
    char listed[5] = {};
    ASSERT_STREQ(SetCompanyCodeFromSelectedCompanyIndex(0, listed), code);

    TDCompProdIndexes indexes{};
    char category = 0;
    XRayGetSingleProductInfo(&indexes, &clients, row, &category);
    clients.Fraggle[0].ClientNum = 0;
    ASSERT_GT(Do1WorkF2(&indexes, 0, &clients, AcceptAll, 1, 0), 0);

    TDFamilyRates rates{};
    // Position 0 must lead to the company in code; read as a place in the product index, it would
    // lead to the company in first instead.
    LoadProductFamilyRates(&rates, category, &clients, 0, 0);
    // Checked with ASSERT because Selected is used as an array index on the next line.
    ASSERT_GE(rates.Selected, 0);
    EXPECT_GT(rates.PremiumAAmounts[rates.Selected], 0);
    char current[5] = {};
    GetCompCode(current);
    EXPECT_STREQ(current, code);  // the selected family's product stays the current one
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}
