#pragma once
// Where every test of the exported functions starts: reports collected from the
// error callback, no engine left by an earlier test, and the process-wide state
// that outlives engines reset.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace export_fixture {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;
using engine_callbacks::AcceptAll;

// A number as the tables of answers hold it.
inline std::string Num(long long value) { return std::to_string(value); }

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        SetErrorCallBack(Collect);
        Api().userFolder = false;
        CallEngineDestructor(0);
    }
    void TearDown() override {
        CallEngineDestructor(0);
        SetErrorCallBack(nullptr);
    }
};

// Two weeks after the demo set's data date, 12:00 UTC.
inline int64_t DemoQuoteDay() { return 1797336000; }

// Every row of a lookup of one category, one line each: a 45-year-old male
// smoker at 250,000, annual premiums.
inline std::string DemoLookupRows(_Engine& engine, char letter) {
    TInfoRec& info = *engine.GetInfoRec();
    _clientinfo& client = info.ClientInfo[0];
    client.FaceAmount = 250000;
    client.ActualAge = client.NearestAge = 45;
    client.Male = 255;
    client.Smoker = 1;
    info.NumberInsured = 1;
    TDFraggleArray clients{};
    clients.Fraggle[1].ClientNum = 1;
    THealthLookupRecord health{};
    int16_t count = 0;
    const char letters[2] = {letter, '\0'};
    const int rows =
        LookUpAllCompanies(engine, 0, letters, OptionBit(ODAnnual), clients, count, nullptr, false, 0, "", 0, health);
    std::string out;
    char line[200];
    for (int i = 0; i < rows; ++i) {
        const CompResult* row = engine.RowAtOrder(i);
        if (!row) return out + "missing row";
        std::snprintf(line, sizeof line, "%c %.4s %.3s %d %.4f %.4f\n", letter, row->CompanyCode, row->ProductCode,
                      row->Status, row->Premium, row->SecondPremium);
        out += line;
    }
    return out;
}

// The same, over a fresh demo data set in a folder of its own, with the clock
// and time zone pinned.
class DemoExportTest : public ExportTest {
protected:
    void SetUp() override {
        SetEngineClock(DemoQuoteDay);
        folder.Enter();
        WriteDemoData(DemoOptions{});
        ExportTest::SetUp();
    }
    void TearDown() override {
        ExportTest::TearDown();
        SetEngineClock(nullptr);
    }

    PinnedTimeZone zone{"UTC"};
    TempFolder folder;
};

}  // namespace export_fixture
