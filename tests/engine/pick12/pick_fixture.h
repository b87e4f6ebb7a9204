#pragma once
// Comparison files for the store's tests, written by the store itself: a
// settings record with two clients and an agent, and columns of chosen
// premiums filed into pick.dat in a temporary working folder.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/pick12/pick_window.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace pick_fixture {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// A detail record with the same premium on both scales every year up to the
// renewal age (35 + years), no waiver, annual-only modal blocks.
inline PickDetail LevelDetail(float premium, int years = 60, uint8_t renAge = 100) {
    PickDetail detail{};
    detail.RenAge = renAge;
    for (int k = 0; k < years && k < PickDetail::Years; ++k) detail.Premium[0][k] = detail.Premium[1][k] = premium;
    detail.FeeBandYear[0][0] = detail.FeeBandYear[0][1] = PickDetail::NoBandChange;
    return detail;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
        info = TInfoRec{};
        SetClient(0, "Pat Doe", 35, 100000);
        SetClient(1, "Sam Doe", 40, 100000);
        std::strcpy(info.xagent_name, "Agent Smith");
        info.xstate_num = 5;
        settings.info = &info;
    }
    void TearDown() override { SetEngineErrorCallback(previous_); }

    void SetClient(int n, const char* name, int age, float face) {
        _clientinfo& c = info.ClientInfo[n];
        std::strcpy(c.Name, name);
        c.ActualAge = c.NearestAge = static_cast<int16_t>(age);
        c.FaceAmount = face;
        c.Male = 255;
    }

    // Files one column as a filing does: a new pick.dat for client 0 when there
    // is none, then the header, heading, sealed detail and extra information.
    void File(int client, int column, const PickDetail& detail, const char* product,
              void (*dress)(_ColHeader& heading) = nullptr) {
        pickWindow store;
        store.SetSettings(settings);
        if (!folder.Exists("pick.dat")) store.CreatePick5Dat(0);
        store.Open();
        ASSERT_TRUE(store.IsOpen());
        _ColHeader& heading = store.HeadingToFile(column);
        std::memset(static_cast<void*>(&heading), 0, sizeof heading);
        std::strcpy(heading.P5ProdName, product);
        std::strcpy(heading.P5CompName, "Acme Life");
        std::strcpy(heading.ProductCode, "A20N");
        std::strcpy(heading.CompanyCode, "ACME");
        heading.Valid.raw = 1;
        if (dress) dress(heading);
        store.Detail() = detail;
        SealDetail(store.Detail());
        std::memset(&store.ExtraInfo(), 0, sizeof(TPick5ExtraInfo));
        std::strcpy(store.ExtraInfo().ProductFamName, product);
        store.SetHeader(client);
        std::memcpy(store.HeaderToFile().Header, pickWindow::VersionText, 11);
        store.WriteColumn(client, column);
        store.Close();
    }

    // The product names of the client's columns, "" for an empty one.
    std::vector<std::string> ProductNames(int client) {
        pickWindow store(settings, false, false, false, false, true, '3');
        std::vector<std::string> names;
        for (int k = 0; k < pickWindow::Columns; ++k) {
            _ColHeader heading{};
            int16_t ren = 0, conv = 0, nearest = 0;
            store.GetColInfo(client, k, heading, ren, conv, nearest);
            names.push_back(heading.Valid ? heading.P5ProdName : "");
        }
        while (!names.empty() && names.back().empty()) names.pop_back();
        return names;
    }

    TempFolder folder;
    TInfoRec info{};
    PickSettings settings;

private:
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace pick_fixture
