/*
 * Checks how the engine behind the exported functions is created, kept, ended and created again,
 * and what a failed start leaves behind. The tests start it through Init over a temporary folder,
 * then read the outcome from the return value, from ApiEngine and from the messages Collect
 * gathers in g_reports. Engine and reports outlive a single test, so SetUp empties the reports and
 * TearDown ends the engine.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;

using export_fixture::Collect;
using export_fixture::g_reports;

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        SetErrorCallBack(Collect);
    }
    void TearDown() override {
        // Ends the engine while the callback is still set, so that a report made on the way out
        // has somewhere to go.
        CallEngineDestructor(1);
        SetErrorCallBack(nullptr);
    }
    int Init() { return VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"); }

    // Must stay declared before data, which is constructed from it.
    TempFolder folder;
    DataSet data{folder};
};

}  // namespace

// Every export answers its default, touching nothing, while there is no engine.
TEST_F(LifeCycle, ExportsWithoutEngineReturnTheirDefaults) {
    ASSERT_EQ(ApiEngine(), nullptr);
    // Lambdas without captures convert to a plain function pointer, so exports of different return
    // types fit one table; those returning nothing yield 0.
    struct Case {
        const char* name;
        long long (*call)();
        long long expected;
    };
    const Case cases[] = {
        {"WinInit", [] { return static_cast<long long>(WinInit(0)); }, 1},
        {"test", [] { return static_cast<long long>(test(0)); }, 1},
        {"DLLSetFocus", [] { return reinterpret_cast<long long>(DLLSetFocus(nullptr)); }, 0},
        {"SetDataPathAsUser", [] { SetDataPathAsUser(); return 0LL; }, 0},
        {"MarkDownloading", [] { MarkDownloading(); return 0LL; }, 0},
        {"CallEngineDestructor", [] { CallEngineDestructor(0); return 0LL; }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
    EXPECT_TRUE(g_reports.empty());

    // Room for the 20 characters expected below and the terminating null.
    char date[21];
    EXPECT_EQ(std::string(GetCompileDate(date)).size(), 20u);
    EXPECT_EQ(SetClosingFlag(-1), -1);
    EXPECT_EQ(GetClosingFlag(), -1);
    // The flag is kept without an engine, so it is put back to 0 for the tests that follow.
    SetClosingFlag(0);
}

TEST_F(LifeCycle, CreatesDestroysAndCreatesAgain) {
    data.Write();
    ASSERT_EQ(Init(), 1) << (g_reports.empty() ? "" : g_reports.front());
    _Engine* first = ApiEngine();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Init(), 1);  // an engine that exists is kept
    EXPECT_EQ(ApiEngine(), first);
    CallEngineDestructor(0);
    EXPECT_EQ(ApiEngine(), nullptr);
    EXPECT_EQ(Init(), 1);
    // Only non-null is checked: a new engine may well get the address of the old one.
    EXPECT_NE(ApiEngine(), nullptr);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(LifeCycle, BackupRestoresAMissingSettingsFileAndSaysSoOnce) {
    data.Write();
    folder.WriteFile("~pell.prm", folder.ReadFile("PELL.PRM"));
    // The bare name resolves against the working directory, so the data folder has to be the
    // current one here.
    std::remove("PELL.PRM");
    ASSERT_EQ(Init(), 1);
    EXPECT_TRUE(folder.Exists("pell.prm"));
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("It would appear that there was a problem during the processing", 0), 0u);
    EXPECT_NE(g_reports[0].find("%s if this occurs repeatedly"), std::string::npos);
}

TEST_F(LifeCycle, FailedConstructionIsReportedAndReturnedNotEnded) {
    data.Write();
    Init();
    CallEngineDestructor(0);
    // The settings written for the first, complete start stay; only the company file changes, and
    // that makes the second start fail.
    WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"NEWC", "New Company"}});
    g_reports.clear();
    EXPECT_EQ(Init(), 0);
    EXPECT_EQ(ApiEngine(), nullptr);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("Can't assign InfoRec Corrupt program file Error #", 0), 0u) << g_reports[0];
}

TEST_F(LifeCycle, MissingSettingsGiveNoEngine) {
    // Nothing is written into the folder, so there is neither a settings file nor a backup to
    // restore it from.
    folder.Enter();
    EXPECT_EQ(Init(), 0);
    EXPECT_EQ(ApiEngine(), nullptr);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("\nEngine::load", 0), 0u);
}

TEST_F(LifeCycle, NetworkUserWorksTwoFoldersDown) {
    TInfoRec settings = SettingsToNormalise();
    settings.Network = 1;
    settings.Master = false;
    data.Write(settings);
    ASSERT_EQ(Init(), 1);
    SetDataPathAsUser();
    EXPECT_STREQ(ApiEngine()->DataFolder(), "..\\..\\");
    EXPECT_TRUE(Api().userFolder);
}
