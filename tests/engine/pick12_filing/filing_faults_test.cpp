// A filing into the comparison that is cut short, by a kill at any of its
// writes or by a disk that fills part-way, leaves every column as it was or
// as filed, and what it left beside pick.dat goes at the next filing.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/write_faults.h"
#include "tests/engine/pick12_filing/filing_fixture.h"

using namespace filing_fixture;

namespace {

namespace fs = std::filesystem;

// What the Pick 12 window shows of a comparison: each client's column
// headings, annual premiums and titles, and what the agent was told.
struct Shown {
    std::vector<std::string> columns;
    std::vector<std::string> reports;
    bool operator==(const Shown&) const = default;
};

Shown Show() {
    g_reports.clear();
    Shown shown;
    OpenPick5(0, 0, 0, 0, 1, '3');
    for (int client = 0; client < 2; ++client) {
        CalcProdDetail(static_cast<int16_t>(client), 0, 1, 0, 0, -1, 60);
        D_ResultT results{};
        GetResults(&results);
        for (int k = 0; k < Pick5Columns; ++k) {
            _ColHeader heading{};
            int16_t ren = 0, conv = 0, nearest = 0;
            GetColInfo(client, k, &heading, &ren, &conv, &nearest);
            std::string column = heading.Valid ? std::string(heading.P5CompName) + " / " + heading.P5ProdName : "";
            for (int year = 0; heading.Valid && year < 60; ++year)
                column += " " + std::to_string(results.Results[k][year]);
            column += std::string(" ") + results.TitleG[k];
            shown.columns.push_back(column);
        }
    }
    ClosePick5();
    shown.reports = g_reports;
    return shown;
}

// Copies of pick.dat a change made beside it.
int CopiesBeside(const std::string& folder) {
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        copies += name.rfind("pick.dat.", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".new~";
    }
    return copies;
}

// What a kill at a write would leave: a killed program does nothing more,
// so the folder as it stands when the write is asked for is what it leaves.
// The hook keeps pick.dat and the number of copies beside it at each write.
struct LeftAtKill {
    std::string pick;
    int copies = 0;
};
std::vector<LeftAtKill> g_leftAtKills;
std::string g_folder;

WriteFault RecordWhatAKillLeaves(const char*) {
    std::string pick;
    if (FILE* file = std::fopen("pick.dat", "rb")) {
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) pick.append(block, n);
        std::fclose(file);
    }
    g_leftAtKills.push_back({pick, CopiesBeside(g_folder)});
    return WriteFault::None;
}

// A full disk from the filing's write n on (the writes of pick.dat, its copy
// and the copy's renaming): that write fails, and every later one.
int g_writes = 0;
int g_fullFrom = 0;
WriteFault DiskFullFromWrite(const char* what) {
    if (std::strncmp(what, "pick.dat", 8) != 0) return WriteFault::None;
    return ++g_writes >= g_fullFrom ? WriteFault::DiskFull : WriteFault::None;
}

class Pick12FilingFaults : public Pick12Filing {
protected:
    void SetUp() override {
        Pick12Filing::SetUp();
        products = QuotedProducts(TwentyYearTerm());
        ASSERT_GE(products.size(), 3u);
        SetClient(1, "Second Life", 40);
        GetInfoRecPtr()->NumberInsured = 2;
        twoLives = products[2];
        twoLives.ProductIndexes[1] = twoLives.ProductIndexes[0];
        twoLives.ProductOffsets[1] = twoLives.ProductOffsets[0];
        twoLives.BestFitNeeded[1] = twoLives.BestFitNeeded[0];
    }
    void TearDown() override {
        SetWriteFaultHook(nullptr);
        Pick12Filing::TearDown();
    }

    // The filings cut short: a third product over the second one-life column,
    // and a two-life quote, which empties the one-life comparison first.
    struct Filing {
        const char* name;
        std::function<int()> file;
    };
    std::vector<Filing> Filings() {
        return {{"one life over column 2", [this] { return File(products[2], 1); }},
                {"two lives over one", [this] { return File(twoLives, 1, OptionBit(ODMultiLife)); }}};
    }

    // The comparison before the filing: two one-life columns.
    std::string Arrange() {
        std::remove("pick.dat");
        EXPECT_EQ(File(products[0], 0), 0);
        EXPECT_EQ(File(products[1], 1), 1);
        return folder.ReadFile("pick.dat");
    }

    std::vector<TDCompProdIndexes> products;
    TDCompProdIndexes twoLives{};
};

}  // namespace

TEST_F(Pick12FilingFaults, AFilingKilledAtAnyWriteLeavesEachColumnAsItWasOrAsFiled) {
    g_folder = folder.Path();
    int kills = 0;
    const std::vector<Filing> filings = Filings();
    for (size_t f = 0; f < filings.size(); ++f) {
        const Filing& filing = filings[f];
        SCOPED_TRACE(filing.name);
        const std::string before = Arrange();
        const Shown asItWas = Show();
        ASSERT_TRUE(filing.file() >= 0);
        const std::string filed = folder.ReadFile("pick.dat");
        const Shown asFiled = Show();
        ASSERT_NE(asFiled, asItWas);
        ASSERT_TRUE(asFiled.reports.empty());

        // The filing again, what a kill would leave taken at each of its
        // writes: the copy of pick.dat, every record, and the copy's renaming.
        folder.WriteFile("pick.dat", before);
        g_leftAtKills.clear();
        SetWriteFaultHook(RecordWhatAKillLeaves);
        filing.file();
        SetWriteFaultHook(nullptr);
        ASSERT_EQ(folder.ReadFile("pick.dat"), filed);
        ASSERT_GE(g_leftAtKills.size(), 10u);
        for (size_t n = 0; n < g_leftAtKills.size(); ++n) {
            // Byte for byte the comparison as it was (shown above); the
            // filing's copy at most beside it.
            EXPECT_EQ(g_leftAtKills[n].pick, before) << "killed at write " << n + 1;
            EXPECT_LE(g_leftAtKills[n].copies, 1) << "killed at write " << n + 1;
        }
        kills += static_cast<int>(g_leftAtKills.size());
        RecordProperty(std::string("kills, ") + filing.name, static_cast<int>(g_leftAtKills.size()));

        // A real kill, at the copy's renaming (once: a child of a program
        // this size is slow to make): what it leaves beside pick.dat goes
        // with the next filing.
        if (f > 0) continue;
        folder.WriteFile("pick.dat", before);
        const int last = static_cast<int>(g_leftAtKills.size());
        const pid_t child = ::fork();
        if (child == 0) {
            g_writes = 0;
            g_fullFrom = last;
            SetWriteFaultHook([](const char*) {
                if (++g_writes == g_fullFrom) ::_exit(0);
                return WriteFault::None;
            });
            filing.file();
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(folder.ReadFile("pick.dat"), before);
        EXPECT_EQ(CopiesBeside(folder.Path()), 1);
        EXPECT_EQ(Show(), asItWas);
        filing.file();
        EXPECT_EQ(folder.ReadFile("pick.dat"), filed);
        EXPECT_EQ(CopiesBeside(folder.Path()), 0);
    }
    RecordProperty("kills", kills);
}

// The disk fills at the first write (the copy of pick.dat), at a write of
// the records, at the last before the copy replaces pick.dat, and at that.
TEST_F(Pick12FilingFaults, AFullDiskPartWayLeavesNoColumnThatShowsLater) {
    for (const Filing& filing : Filings()) {
        SCOPED_TRACE(filing.name);
        const std::string before = Arrange();
        const Shown asItWas = Show();
        g_writes = 0;
        g_fullFrom = 1 << 30;
        SetWriteFaultHook(DiskFullFromWrite);
        filing.file();
        SetWriteFaultHook(nullptr);
        const int writes = g_writes;
        ASSERT_GE(writes, 10);
        for (const int n : {1, writes / 2, writes - 1, writes}) {
            folder.WriteFile("pick.dat", before);
            g_writes = 0;
            g_fullFrom = n;
            g_reports.clear();
            SetWriteFaultHook(DiskFullFromWrite);
            EXPECT_EQ(filing.file(), 0) << "full from write " << n;
            SetWriteFaultHook(nullptr);
            ASSERT_FALSE(g_reports.empty()) << "full from write " << n;
            // The reason, and that nothing was filed.
            const std::string& told = g_reports.front();
            EXPECT_NE(told.find(std::strerror(ENOSPC)), std::string::npos) << told;
            EXPECT_EQ(told.substr(told.size() - 20), "; nothing was filed.") << told;
            EXPECT_EQ(folder.ReadFile("pick.dat"), before) << "full from write " << n;
            EXPECT_EQ(CopiesBeside(folder.Path()), 0) << "full from write " << n;
        }
        // Every column shows as it was, and nothing is named damaged.
        EXPECT_EQ(Show(), asItWas);
    }
}
