#pragma once
// Where the tests that file demo quotes into the comparison start: the demo
// set in a temporary program folder, an engine over it with a client and an
// agent, and the exported functions the quote windows file with.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/support/demo_filing.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace filing_fixture {

using namespace export_fixture;
using engine_callbacks::AcceptAll;

// Two weeks after the demo set's data date, 12:00 UTC.
inline int64_t QuoteDay() { return 1797336000; }

struct YearPremium {
    int age;
    double premium;
};

class Pick12Filing : public ExportTest {
protected:
    void SetUp() override {
        SetEngineClock(QuoteDay);
        folder.Enter();
        WriteDemoData(DemoOptions{});
        ExportTest::SetUp();
        ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
            << (g_reports.empty() ? "" : g_reports.front());
        SetClient(0, "Road Test", 35);
        std::strcpy(GetInfoRecPtr()->xagent_name, "Agent Smith");
    }
    void TearDown() override {
        ClosePick5();
        ExportTest::TearDown();
        SetEngineClock(nullptr);
    }

    void SetClient(int n, const char* name, int age) {
        _clientinfo client{};
        std::strcpy(client.Name, name);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(age);
        client.FaceAmount = 250000;
        client.Male = 255;
        uint8_t state = GetInfoRecPtr()->xstate_num;
        GetPutClientInfo(1, 0, n, &client, &state);
    }

    static char TwentyYearTerm() { return demo_filing::TwentyYearTerm(); }
    static TDFraggleArray Clients() { return demo_filing::Clients(); }

    // The quoted rows of the category, in order, as product selections.
    std::vector<TDCompProdIndexes> QuotedProducts(char internalLetter) {
        const char letters[2] = {internalLetter, 0};
        TDFraggleArray clients = Clients();
        int16_t count = 0;
        THealthLookupRecord health{};
        const int rows = F3LookUp(2, letters, 0, &clients, &count, nullptr, 0, 200, "", 0, &health);
        std::vector<TDCompProdIndexes> products;
        for (int i = 0; i < rows; ++i) {
            if (GetCompRejectReason(i) != 0) continue;
            TDCompProdIndexes indexes{};
            char category = 0;
            XRayGetSingleProductInfo(&indexes, &clients, i, &category);
            products.push_back(indexes);
        }
        return products;
    }

    // The single-product quote's year lines: annual or, with monthly, the modal
    // premium without waiver.
    std::vector<YearPremium> SingleQuote(TDCompProdIndexes indexes, bool monthly) {
        TDFraggleArray clients = Clients();
        clients.Fraggle[0].ClientNum = 0;
        const TOptionSet options = monthly ? OptionBit(ODMonthly) : OptionBit(ODAnnual);
        const int lines = Do1WorkF2(&indexes, options, &clients, AcceptAll, 1, 0);
        std::vector<YearPremium> years;
        for (int n = 0; n < lines; ++n) {
            TRowResult line{};
            Get1WorkLine(&line, 0, n, 0);
            years.push_back({line.Age, monthly ? line.Column5 - line.Waiver : line.BasicPremCurr});
        }
        return years;
    }

    int File(TDCompProdIndexes indexes, int column, TOptionSet options = OptionBit(ODAnnual)) {
        TDFraggleArray clients = Clients();
        return FileInfoToPick5(&indexes, &clients, options, column);
    }

    D_ResultT Calc(int client, int mode) {
        CalcProdDetail(static_cast<int16_t>(client), 0, static_cast<int16_t>(mode), 0, 0, -1, 60);
        D_ResultT results{};
        GetResults(&results);
        return results;
    }

    PinnedTimeZone zone{"UTC"};
    TempFolder folder;
};


}  // namespace filing_fixture
