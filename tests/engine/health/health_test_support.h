#pragma once
// What the health tests share: a temporary working folder with the engine's
// error reports collected, criteria records to fill in, health files written
// by the health store itself, and a client with the questionnaire's defaults.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/vfile.h"
#include "engine/health/bit_class.h"
#include "engine/health/health_records.h"
#include "engine/health/health_store.h"
#include "engine/health/questionnaire_defaults.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace health_test {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

class HealthFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override { SetEngineErrorCallback(previous_); }

    TempFolder folder;

private:
    EngineErrorCallback previous_ = nullptr;
};

inline int32_t Bits(std::initializer_list<int> parts) {
    uint32_t bits = 0;
    for (int part : parts) bits |= 1u << part;
    return static_cast<int32_t>(bits);
}

inline THealthProdRecord NewRecord(const char* code, int status, std::initializer_list<int> parts) {
    THealthProdRecord record;
    std::memset(&record, 0, sizeof record);
    std::snprintf(record.ProductHeader.HdrBase.ProdCode, 5, "%.4s", code);
    record.ProductHeader.HdrBase.HealthStatus = static_cast<uint8_t>(status);
    record.ProductHeader.HdrBase.ValidBits = Bits(parts);
    return record;
}

inline void AddSecondary(THealthProdRecord& record, const char* code) {
    TBaseHealthProdHeader& base = record.ProductHeader.HdrBase;
    std::snprintf(record.ProductHeader.SecondaryCodes[base.NumSecondaryCodes++], 5, "%.4s", code);
}

// Writes the records as records 1, 2, ... of a new file, through the store.
inline void WriteHealthFile(std::vector<THealthProdRecord> records, const char* name = "health.dat") {
    _VFile file;
    file.Open(name, health::HealthFileVersion, true, true);
    health::_Health store;
    store.WriteFileHeader(file);
    int n = 0;
    for (THealthProdRecord& record : records) ASSERT_TRUE(store.WriteHealthProdRecord(file, ++n, record));
    store.CloseFile(file);
}

// A client of slot 0 with the questionnaire's defaults and no section chosen:
// a 35-year-old man.
inline THealthClient DefaultClient() {
    THealthClient client;
    std::memset(&client, 0, sizeof client);
    client.ci.ActualAge = client.ci.NearestAge = 35;
    client.ci.Male = 1;
    client.QA.QAValid = 1;
    ResetAnswers(client.QA);
    return client;
}

}  // namespace health_test
