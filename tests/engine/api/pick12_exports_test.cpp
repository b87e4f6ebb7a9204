// The comparison exports while the Pick 12 window has no comparison open, the
// filing of a quote into the comparison, and the company-code lookup.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

using namespace export_fixture;

const std::string kNoStoreReport = "Comparison store not available";

// Rates rise 0.05 a year from 1.00 per thousand at 18, so a face of 100,000 at
// 35 costs (1.00 + 0.05 * 17) * 100 = 185.00 a year, with no policy fee.
constexpr double kPremiumAt35 = 185.00;


class Pick12Exports : public ExportTest {
protected:

    // Category A holds ACME's level term product, number 0; client 0 is a male
    // non-smoker of 35 asking 100,000, client 1 one of 45.
    void Start(const std::vector<std::pair<std::string, std::string>>& companies = {}) {
        data.Write();
        if (!companies.empty()) WriteCompanies("COMPANY.DAT", companies);
        ProductFileWriter products;
        products.Header().termFile = 1;
        products.Header().yearLimit = 10;
        RateBlockWriter rates;
        rates.SetRates(0, 0, 0, 0, [](int, int, int age) { return 1.00 + 0.05 * (age - 18); });
        products.AddProduct(LevelTermRecord("ACME", "A10N", "Acme Term 10", {50000}, 0, false), rates);
        products.Save("COMP.D0A", "RATE.D0A");
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
        SetClient(0, 35);
        SetClient(1, 45);
    }
    void SetClient(int n, int age) {
        _clientinfo& client = ApiEngine()->GetInfoRec()->ClientInfo[n];
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.FaceAmount = 100000;
        client.Male = 255;
        client.Smoker = client.Preferred = client.Plus = 0;
    }
    static TDCompProdIndexes AcmeTerm() {
        TDCompProdIndexes indexes{};
        std::memcpy(indexes.CompanyCode, "ACME", 4);
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = 0;
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = 'A';
        return indexes;
    }
    static TDFraggleArray Clients(int16_t clientNum) {
        TDFraggleArray clients{};
        LoadFraggle(&clients.Fraggle[0], 0);
        LoadFraggle(&clients.Fraggle[1], 1);
        clients.Fraggle[0].ClientNum = clientNum;
        clients.Fraggle[1].ClientNum = 1;
        return clients;
    }

    TempFolder folder;
    DataSet data{folder};
};

// Every comparison export, once without an engine and once with one, while the
// Pick 12 window has no comparison open: what it answers, whether it wrote
// into the caller's records, and what it reported.
TEST_F(Pick12Exports, EveryExportAnswersAsWithNoComparison) {
    struct Case {
        const char* name;
        std::function<std::string()> call;
        std::string withoutEngine;
        std::string withEngine;
        // The report the call makes with an engine, if any.
        const char* operation = nullptr;
    };
    // Records filled with a marker byte: an export that writes into them shows.
    D_ResultT results;
    _ColHeader heading;
    TPick5Header header;
    TPick5Headings headings;
    auto markAll = [&] {
        std::memset(&results, 0x5a, sizeof results);
        std::memset(static_cast<void*>(&heading), 0x5a, sizeof heading);
        std::memset(static_cast<void*>(&header), 0x5a, sizeof header);
        std::memset(&headings, 0x5a, sizeof headings);
    };
    auto marked = [](const void* record, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        for (size_t i = 0; i < size; ++i)
            if (bytes[i] != 0x5a) return "written";
        return "untouched";
    };
    int16_t renAge = 7, convAge = 7, nearest = 7;
    char letter[2] = "x", text1[41] = "x", text2[41] = "x", extra[82] = "x";
    TDCompProdIndexes indexes{};
    TDFraggleArray clients{};
    TFraggle fraggle{};

    const Case cases[] = {
        {"GetNumColumns", [] { return Num(GetNumColumns()); }, "0", "0"},
        {"GetResults", [&] { GetResults(&results); return marked(&results, sizeof results); }, "untouched",
         "untouched"},
        {"ClearResultType", [&] { ClearResultType(5, 30); return marked(&results, sizeof results); }, "untouched",
         "untouched"},
        {"CalcProdDetail", [] { return Num(CalcProdDetail(0, 0, 1, 0, 0, -1, 20)); }, "0", "0"},
        {"GetColInfo",
         [&] {
             GetColInfo(0, 0, &heading, &renAge, &convAge, &nearest);
             return marked(&heading, sizeof heading) + Num(renAge + convAge + nearest);
         },
         "untouched21", "untouched21"},
        {"GetRatingInfo",
         [&] {
             GetRatingInfo(-1, 0, 0, letter, text1, text2);
             return std::string(letter) + text1 + text2;
         },
         "", ""},
        {"ReadExtraPickInfo", [&] { return Num(ReadExtraPickInfo(extra, 0, 0)) + extra; }, "0", "0"},
        {"LoadPick5Header", [&] { LoadPick5Header(&header, 0); return marked(&header, sizeof header); },
         "untouched", "untouched"},
        {"GetWidest", [] { return Num(static_cast<long long>(GetWidest(0, 0, 9, 10))); }, "0", "0"},
        {"CheckIsGuar", [] { return Num(CheckIsGuar()); }, "0", "0"},
        {"CheckForRefile", [] { return Num(CheckForRefile()); }, "0", "0"},
        {"NumPickClients", [] { return Num(NumPickClients()); }, "0", "0"},
        // Without an open pick window the moves use a temporary one, which must
        // not stay open.
        {"SwapFromTo", [] { SwapFromTo(0, 0, 1); return Num(GetNumColumns()) + Num(BatchOk()); }, "00", "00"},
        {"DelCol", [] { DelCol(0, 0); return Num(GetNumColumns()) + Num(BatchOk()); }, "00", "00"},
        {"DelAllCol", [] { DelAllCol(); return Num(GetNumColumns()); }, "0", "0"},
        {"FileInfoToPick5",
         [&] {
             indexes = AcmeTerm();
             return Num(FileInfoToPick5(&indexes, &clients, OptionBit(ODAnnual), 7));
         },
         "7", "7"},
        {"RefilePick5", [] { RefilePick5(1, AcceptAll); return std::string("done"); }, "done", "done"},
        // The analysis's fields live in the settings record, not the comparison.
        {"File2IACA", [&] { return Num(File2IACA(&fraggle, 0, 0, -1)); }, "0", "1"},
        {"BatchOk", [] { return Num(BatchOk()); }, "0", "0"},
        {"BatchCreated", [] { return Num(BatchCreated()); }, "0", "0"},
        {"GetDescription", [] { return std::string(GetDescription(0) ? "pointer" : "null"); }, "null", "null"},
        {"SaveBatch", [] { return Num(SaveBatch(0, "Morning comparison")); }, "0", "0"},
        {"RetrieveBatch", [] { return Num(RetrieveBatch(0)); }, "0", "0"},
        {"ReloadBatch", [] { ReloadBatch(); return Num(BatchOk()); }, "0", "0"},
        {"DelBatch", [] { return Num(DelBatch(0)); }, "0", "0"},
        // The engine's own store reads the column filed above.
        {"GetPick5Heading",
         [&] {
             const std::string answer = Num(GetPick5Heading(&headings, 0));
             return answer + marked(&headings, sizeof headings);
         },
         "0untouched", "1written"},
    };

    folder.Enter();
    for (const bool engine : {false, true}) {
        if (engine) {
            Start();
            clients = Clients(0);
        }
        ASSERT_EQ(ApiEngine() != nullptr, engine);
        for (const Case& c : cases) {
            ClosePick5();
            markAll();
            g_reports.clear();
            EXPECT_EQ(c.call(), engine ? c.withEngine : c.withoutEngine) << c.name << " engine " << engine;
            std::vector<std::string> expected;
            if (engine && c.operation) expected.push_back(std::string(c.operation) + " " + kNoStoreReport);
            EXPECT_EQ(g_reports, expected) << c.name << " engine " << engine;
        }
        // Emptying every column makes "pick.dat" (DelAllCol); without an
        // engine nothing is filed into it.
        EXPECT_TRUE(folder.Exists("pick.dat"));
        if (!engine) {
            OpenPick5(0, 0, 0, 0, 1, 51);
            EXPECT_EQ(GetNumColumns(), 0);
            ClosePick5();
            std::remove((folder.Path() + "/pick.dat").c_str());
        }
    }
}

TEST_F(Pick12Exports, FilingQuotesTheFirstClientAndGivesTheOptionsBack) {
    Start();
    _Engine& engine = *ApiEngine();
    // Options other than the filing's are in force beforehand.
    engine._Options::SetOptionSet(OptionBit(ODAnnual));
    // The caller asks for both clients; the filing quotes the first alone.
    TDFraggleArray clients = Clients(-1);
    TDCompProdIndexes indexes = AcmeTerm();
    const TOptionSet monthly = OptionBit(ODMonthly);

    folder.Enter();
    EXPECT_EQ(FileInfoToPick5(&indexes, &clients, monthly, 3), 3);

    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_EQ(+clients.Fraggle[0].ClientNum, 0);
    // The quote ran: ACME's product is current and client 0's level premium is
    // stored from 35; client 1 (45) was not quoted.
    char code[5] = {};
    GetThisProdCode(code);
    EXPECT_STREQ(code, "A10N");
    EXPECT_DOUBLE_EQ(engine.GetValue(0, 0, 35, 0), kPremiumAt35);
    EXPECT_DOUBLE_EQ(engine.GetValue(1, 0, 45, 0), 0);
    EXPECT_STREQ(indexes.CompanyCode, "ACME");
    // The filing's option set is the engine's afterwards: monthly, modal.
    EXPECT_EQ(engine.OptionSet(), monthly | OptionBit(ODModalPremiums));
    EXPECT_EQ(engine.GetModeNumber(), 1);
}

TEST_F(Pick12Exports, IndexFromCodeIsTheCompanyFileRecord) {
    EXPECT_EQ(GetIndexFromCode("ACME"), -1);  // no engine

    // Written out of alphabetical order: the index is the record's place in the file.
    Start({{"MIDL", "Midland Mutual"}, {"ZETA", "Zeta Assurance"}, {"ACME", "Acme Life"}});
    const struct {
        const char* code;
        int index;
        const char* name;
    } cases[] = {
        {"MIDL", 0, "Midland Mutual"}, {"ZETA", 1, "Zeta Assurance"}, {"ACME", 2, "Acme Life"},
        {"ACM", -1, nullptr},          {"NONE", -1, nullptr},         {"", -1, nullptr},
        {nullptr, -1, nullptr},
    };
    for (const auto& c : cases) {
        const char* shown = c.code ? c.code : "(null)";
        const int index = GetIndexFromCode(c.code);
        EXPECT_EQ(index, c.index) << shown;
        if (index < 0) continue;
        // The same number loads that company's record for the other exports.
        ASSERT_EQ(CompanyDataLoadIndex(index), 1) << shown;
        char fields[_VisibleEngine::CompanyFieldLines][_VisibleEngine::CompanyFieldSize];
        MoveCompInfo(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7], fields[8],
                     fields[9], fields[10]);
        EXPECT_STREQ(fields[0], c.name) << shown;
    }
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

}  // namespace
