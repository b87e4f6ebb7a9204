#pragma once
// Where every test of the exported functions starts: reports collected from the
// error callback, no engine left by an earlier test, and the process-wide state
// that outlives engines reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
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
