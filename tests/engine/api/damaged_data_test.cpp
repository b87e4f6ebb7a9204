// Damaged or missing data files at start-up: the agent is told which file is
// at fault, and nothing that a later start needs is lost on the way.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

using namespace export_fixture;

class DamagedData : public DemoExportTest {
protected:
    int Start() {
        const int started = VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM");
        CallEngineDestructor(0);
        return started;
    }

    bool Reported(const std::string& text) const {
        for (const std::string& report : g_reports)
            if (report.find(text) != std::string::npos) return true;
        return false;
    }

};

}  // namespace

TEST_F(DamagedData, AFailedIndexRebuildIsTriedAgainAtTheNextStart) {
    namespace fs = std::filesystem;
    const fs::path comp = folder.PathOf("COMP.D03");
    fs::copy_file(comp, folder.PathOf("comp.good"));
    fs::resize_file(comp, 100);
    Start();
    EXPECT_TRUE(Reported("RebuildProductIndex"));
    EXPECT_TRUE(folder.Exists("index.tmp"));

    // Mended, the next start rebuilds and quotes.
    fs::rename(folder.PathOf("comp.good"), comp);
    g_reports.clear();
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_FALSE(folder.Exists("index.tmp"));
    EXPECT_GT(GetWinCatCount(), 0);
}

TEST_F(DamagedData, AStartWithoutUsableCategoriesOrCompaniesNamesTheFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        bool empty;  // else missing
    } cases[] = {{"ZEB.PRM", false}, {"ZEB.PRM", true}, {"COMPANY.DAT", true}, {"COMPANY.DAT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.empty ? " empty" : " missing"));
        const fs::path path = folder.PathOf(c.file);
        fs::copy_file(path, folder.PathOf("saved"), fs::copy_options::overwrite_existing);
        if (c.empty) fs::resize_file(path, 0);
        else fs::remove(path);
        g_reports.clear();
        EXPECT_EQ(Start(), 0);
        EXPECT_TRUE(Reported(c.file)) << (g_reports.empty() ? "no report" : g_reports.front());
        fs::rename(folder.PathOf("saved"), path);
    }
    g_reports.clear();
    EXPECT_EQ(Start(), 1) << (g_reports.empty() ? "" : g_reports.front());
}

TEST_F(DamagedData, DamagedOptionalFilesAreReportedOnceAndLeftOut) {
    namespace fs = std::filesystem;
    // A folder where the tax file should be, and a return-of-premium file cut short.
    fs::remove(folder.PathOf("PROVTAX.INI"));
    fs::create_directory(folder.PathOf("PROVTAX.INI"));
    fs::resize_file(folder.PathOf("ROPFT.000"), 40);
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_TRUE(Reported("Starting without")) << g_reports.front();
    EXPECT_TRUE(Reported("PROVTAX.INI"));
    EXPECT_TRUE(Reported("ROPFT.000"));
    // Return of premium is then not offered, as when its file is missing.
    EXPECT_EQ(ROPAvailable(), 0);
}

namespace {

// One program's start and client save on the shared folder: exits 0 when the
// engine started, reported nothing and saved the client.
[[noreturn]] void StartAndSave(const std::string& folder, int who) {
    g_reports.clear();
    SetErrorCallBack(Collect);
    int ok = VellomarkInit(nullptr, '0', (folder + "/").c_str(), "PELL.PRM");
    if (ok) {
        _clientinfo client{};
        std::snprintf(client.Name, sizeof client.Name, "Agent %d", who);
        client.ActualAge = client.NearestAge = static_cast<int16_t>(30 + who);
        client.FaceAmount = 100000;
        uint8_t state = 0;
        GetPutClientInfo(1, 0, 0, &client, &state);
        CallEngineDestructor(0);
    }
    for (const std::string& report : g_reports) std::fprintf(stderr, "program %d: %s\n", who, report.c_str());
    _exit(ok && g_reports.empty() ? 0 : 1);
}

}  // namespace

TEST_F(DamagedData, TwoProgramsStartingTogetherLoseNoIndexAndNoSave) {
    constexpr int kPairs = 200;
    int failed = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Every fourth pair starts after an update, both asked to rebuild.
        if (pair % 4 == 0) folder.WriteFile("index.tmp", "");
        pid_t children[2];
        for (int who = 0; who < 2; ++who) {
            children[who] = fork();
            ASSERT_GE(children[who], 0);
            if (children[who] == 0) StartAndSave(folder.Path(), who);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    }
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    const std::string name = GetInfoRecPtr()->ClientInfo[0].Name;
    EXPECT_TRUE(name == "Agent 0" || name == "Agent 1") << name;
}

TEST_F(DamagedData, ADamagedJointSetLeavesTheSingleLifeStartAlone) {
    ASSERT_EQ(Start(), 1) << (g_reports.empty() ? "" : g_reports.front());
    std::filesystem::resize_file(folder.PathOf("PELL.PR1"), 100);
    g_reports.clear();
    EXPECT_EQ(Start(), 1) << (g_reports.empty() ? "" : g_reports.front());
    // The joint set itself says which file is at fault.
    g_reports.clear();
    EXPECT_EQ(VellomarkInit(nullptr, '1', (folder.Path() + "/").c_str(), "PELL.PRM"), 0);
    CallEngineDestructor(0);
    EXPECT_TRUE(Reported("PELL.PR1")) << (g_reports.empty() ? "no report" : g_reports.front());
}
