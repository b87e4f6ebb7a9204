#pragma once
// Where every test of the exported functions starts: reports collected from the
// error callback, no engine left by an earlier test, and the process-wide state
// that outlives engines reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"

namespace export_fixture {

inline std::vector<std::string> g_reports;
inline void Collect(const char* text) { g_reports.emplace_back(text); }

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

}  // namespace export_fixture
