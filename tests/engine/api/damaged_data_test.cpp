// Damaged or missing data files at start-up: the agent is told which file is
// at fault, and nothing that a later start needs is lost on the way.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "tests/engine/api/export_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data/demo_data.h"

namespace {

using namespace export_fixture;

int64_t QuoteDay() { return 1797336000; }

class DamagedData : public ExportTest {
protected:
    void SetUp() override {
        SetEngineClock(QuoteDay);
        folder.Enter();
        WriteDemoData(DemoOptions{});
        ExportTest::SetUp();
    }
    void TearDown() override {
        ExportTest::TearDown();
        SetEngineClock(nullptr);
    }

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

    PinnedTimeZone zone{"UTC"};
    TempFolder folder;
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
    } cases[] = {{"ZEB.PRM", false}, {"ZEB.PRM", true}, {"COMPANY.DAT", true}};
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
    // A folder where the tax file should be counts as no file; a
    // return-of-premium file cut short is reported.
    fs::remove(folder.PathOf("PROVTAX.INI"));
    fs::create_directory(folder.PathOf("PROVTAX.INI"));
    fs::resize_file(folder.PathOf("ROPFT.000"), 40);
    ASSERT_EQ(VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM"), 1)
        << (g_reports.empty() ? "" : g_reports.front());
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_TRUE(Reported("Starting without")) << g_reports.front();
    EXPECT_TRUE(Reported("ROPFT.000"));
    // Return of premium is then not offered, as when its file is missing.
    EXPECT_EQ(ROPAvailable(), 0);
}
