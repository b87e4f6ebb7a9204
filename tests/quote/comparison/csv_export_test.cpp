// The CSV export of the quote windows' grids: the bytes of the one format,
// the single-product window's two grids, a failed write and the proposed name.

#include "quote/comparison/csv_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "frame/core/frame_exception.h"
#include "quote/comparison/comparison_columns.h"
#include "quote/comparison/comparison_rows.h"
#include "quote/comparison/csv_writer.h"
#include "tests/support/file_permissions.h"
#include "tests/support/temp_folder.h"

namespace {

// A smoker-split comparison laid out as the comparison grid shows it
// (company, product, premium, class), its header row first.
CsvRows SmokerSplitGrid() {
    // Only the first line is marked non-smoker. With the smoker split on, the two lines become
    // four grid rows: a "Non Smoker Rates" heading, Acme, a "Smoker Rates" heading, Zeta.
    std::vector<ComparisonRow> lines(2);
    lines[0].companyCode = "ACME";
    lines[0].companyName = "Acme \"Best\" Life";
    lines[0].productName = "=SUM(A1)";
    lines[0].modalPremium = 1234.5;
    // Each \xE9 stands for one byte. The escape takes in as many hex digits as follow it, so it
    // ends here only because "t" and the closing quote are not hex digits.
    lines[0].classText = "Soci\xE9t\xE9";  // Windows-1252
    lines[1].companyCode = "ZETA";
    lines[1].companyName = "Zeta Life";
    lines[1].productName = "Zeta 10";
    lines[1].modalPremium = -250.0;
    lines[1].classText = "@home";
    lines[0].nonSmokerRates = true;
    ComparisonLayout layout;
    layout.smokerSplit = true;
    const auto rows = ComparisonRows::Build(lines, layout);
    ComparisonColumns columns;
    // The extra row is the header, so grid row r reads rows[r - 1]: grid row 1 is rows[0], the
    // first heading. LogicalAt turns a grid position into the column that Cell expects. The header
    // array has four texts, so a fifth column in ComparisonColumns needs a fifth text here.
    return CsvExport::GridRows(static_cast<int>(rows.size()) + 1, columns.ColCount(), [&](int r, int c) {
        static const char* const header[] = {"Company", "Product Name", "Annual", "Class"};
        if (r == 0) return std::string(header[c]);
        return rows[static_cast<size_t>(r - 1)].Cell(columns.LogicalAt(c));
    });
}

TEST(CsvExport, ComparisonGridIsWrittenQuotedGuardedAndInWindows1252) {
    TempFolder folder;
    const std::string path = folder.PathOf("client.csv");
    CsvExport::Write(path, SmokerSplitGrid());
    // Header rows keep their empty cells; the quote inside a cell is doubled;
    // "=SUM(A1)" and "@home" get the apostrophe, "-250.00" is a number and not.
    EXPECT_EQ(folder.ReadFile("client.csv"),
              "\"Company\",\"Product Name\",\"Annual\",\"Class\"\r\n"
              "\"\",\"Non Smoker Rates\",\"\",\"\"\r\n"
              "\"Acme \"\"Best\"\" Life\",\"'=SUM(A1)\",\"1,234.50\",\"Soci\xE9t\xE9\"\r\n"
              "\"\",\"Smoker Rates\",\"\",\"\"\r\n"
              "\"Zeta Life\",\"Zeta 10\",\"-250.00\",\"'@home\"\r\n");
}

// The first character decides whether a guard is considered at all: "A=1" and "1,234.50 *" pass
// untouched. A leading "=", "@", tab or carriage return is guarded in these cases. A leading "+"
// or "-" is guarded unless the rest is a plain number, so "-1,234.50" and "+.5" stay as they are
// while "-1 *", "-,5" and a lone "-" do not.
TEST(CsvExport, FormulaGuardSparesPlainNumbers) {
    struct Case {
        const char* text;
        bool guarded;
    } cases[] = {
        {"=1+1", true},  {"+1-1", true},    {"-1", false},  {"-1,234.50", false}, {"+.5", false},
        {"-", true},     {"-1 *", true},    {"@A1", true},  {"\tx", true},        {"\rx", true},
        {"1-1", false},  {"", false},       {"A=1", false}, {"-,5", true},        {"1,234.50 *", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvWriter::NeedsFormulaGuard(c.text), c.guarded) << c.text;
}

TEST(CsvExport, SingleProductPutsCashValuesRightAfterTheResults) {
    const CsvRows results = {{"Age", "Current", "Guaranteed", "Waiver", "Curr+W", "Guar+W"},
                             {"40", "1,234.50 *", "1,300.00", "12.00", "1,246.50", "1,312.00"}};
    const CsvRows cash = {{"Cash", "Values", "", "", "", ""}, {"Year", "Age", "CSV", "PUV", "", ""},
                          {"1", "41", "0", "0", "", ""}};
    // The last argument decides whether the cash rows are appended: 2 result rows and 3 cash rows
    // give 5, with the cash heading at index 2. When it is false the cash rows are ignored even
    // though they are passed.
    const CsvRows joined = CsvExport::SingleProductRows(results, cash, true);
    ASSERT_EQ(joined.size(), 5u);
    EXPECT_EQ(joined[2], cash[0]);
    EXPECT_EQ(CsvExport::SingleProductRows(results, cash, false), results);
    // No blank line between the grids; six cells give six quoted fields and five commas.
    EXPECT_EQ(CsvWriter::Format(joined), CsvWriter::Format(results) + CsvWriter::Format(cash));
    EXPECT_EQ(CsvWriter::Format({cash[0]}), "\"Cash\",\"Values\",\"\",\"\",\"\",\"\"\r\n");
}

TEST(CsvExport, FailedWriteLeavesTheEarlierFileAsItWas) {
    TempFolder folder;
    const std::string path = folder.PathOf("quote.csv");
    folder.WriteFile("quote.csv", "old bytes\r\n");
    {
        // A read-only folder: the write cannot start.
        const OrdinaryFileAccess asAnAgent;
        // Mode 0555 removes write permission from the folder, which creating or renaming an entry
        // needs, but does not touch the mode of quote.csv itself. The expected exception therefore
        // depends on the export needing a new entry in the folder, not on the old file being
        // locked.
        chmod(folder.Path().c_str(), 0555);
        EXPECT_THROW(CsvExport::Write(path, {{"new"}}), FrameException);
        // EXPECT_THROW lets the test go on after a mismatch, so this line runs either way. The
        // later export to the same path needs the permission back.
        chmod(folder.Path().c_str(), 0755);
    }
    EXPECT_EQ(folder.ReadFile("quote.csv"), "old bytes\r\n");
    // A folder that does not exist: reported, nothing created.
    EXPECT_THROW(CsvExport::Write(folder.PathOf("missing/quote.csv"), {{"new"}}), FrameException);
    EXPECT_FALSE(folder.Exists("missing"));
    // Once the way is free the file is replaced whole and no temporary is left.
    CsvExport::Write(path, {{"new"}});
    EXPECT_EQ(folder.ReadFile("quote.csv"), "\"new\"\r\n");
    // directory_iterator lists hidden entries too, and leaves out "." and "..", so a leftover
    // temporary in this folder would raise the count to 2.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
}

// Two processes each export 30 times to the same path. No export may throw, and the file at the
// end must be one process's output in full, whichever finished last.
TEST(CsvExport, TwoExportsToOneFileAtOnceBothSucceed) {
    TempFolder folder;
    const std::string path = folder.PathOf("quote.csv");
    std::vector<pid_t> children;
    for (const char* cell : {"first", "second"}) {
        const pid_t child = fork();
        if (child == 0) {
            int failed = 0;
            for (int round = 0; round < 30; ++round) {
                // A failure is counted and the loop goes on, so the exit status tells how many of
                // the 30 rounds failed.
                try {
                    CsvExport::Write(path, {{cell, std::string(4096, 'x')}});
                } catch (const FrameException&) {
                    ++failed;
                }
            }
            // _exit ends the child here, without running destructors or the rest of the test
            // program. The child's copy of folder is thus not destroyed while the other process
            // still writes there. A count from 0 to 30 fits the eight bits of an exit status.
            _exit(failed);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // WEXITSTATUS means something only for a child that exited by itself, so a child ended by
        // a signal is caught by this check first.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed exports";
    }
    const std::string written = folder.ReadFile("quote.csv");
    // Either text is right, since the order of the last two writes is open. A file that is cut
    // short or mixes both outputs equals neither.
    EXPECT_TRUE(written == CsvWriter::Format({{"first", std::string(4096, 'x')}}) ||
                written == CsvWriter::Format({{"second", std::string(4096, 'x')}}));
}

TEST(CsvExport, ProposedNameIsAPlainFileNameWithTheTime) {
    // The fields are year, month, day, hour, minute and second. The stamp puts the month first and
    // pads to two digits: 2026, 3, 7 gives "03-07-26" and 9, 5, 2 gives "(090502)".
    const LocalTime now{2026, 3, 7, 9, 5, 2};
    struct Case {
        std::string client;
        std::string proposed;
    } cases[] = {
        {"John Smith", "John Smith 03-07-26 (090502)"},
        {"../x", "-x 03-07-26 (090502)"},
        {"..\\..\\Windows\\x", "-..-Windows-x 03-07-26 (090502)"},
        {"C:/tmp/a?b*", "C--tmp-a-b- 03-07-26 (090502)"},
        {".hidden\x01\x1f", "hidden 03-07-26 (090502)"},
        {"  ", "03-07-26 (090502)"},
        {std::string(200, 'a'), std::string(CsvExport::MaxNameLength, 'a') + " 03-07-26 (090502)"},
    };
    // Separators and wildcard characters become "-", and dots go only at the start: "../x" gives
    // "-x", but the second ".." of the Windows path stays. A blank client leaves the stamp alone,
    // with no space before it. The length limit applies to the client part, so the stamp is kept
    // whole after 200 letters.
    for (const Case& c : cases) EXPECT_EQ(CsvExport::ProposedName(c.client, now), c.proposed) << c.client;
}

}  // namespace
