/*
 * Exercises EnableComps, which keeps three kinds of choice in files: the companies included, the
 * companies disabled and, for each category letter, the products disabled. The include list and
 * the disabled products are loaded into memory by InitializeComps and OpenProdDis, while the
 * disabled companies are read from disk at each question. Tests write files through the class's
 * own writers, damage some of them and check what the object then answers. Reading the include
 * list or the products, and storing products, send errors to g_reports; the other calls tested
 * here throw ExceptionError.
 */
#include "engine/quote/lookup/enable_comps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// The product index's answer comes from the fixture's set of companies.
class TestComps : public EnableComps {
public:
    TestComps(const std::string& folder, char dataSet, std::set<std::string> indexed = {})
        : EnableComps(folder.c_str(), dataSet), indexed_(std::move(indexed)) {}
    // Takes four characters at most, so a code without a closing zero is not read past its end.
    bool IsIndexedCompany(const char* code) override { return indexed_.count(std::string(code, strnlen(code, 4))) > 0; }

private:
    std::set<std::string> indexed_;
};

std::vector<std::string> Codes(int n) {
    std::vector<std::string> codes;
    for (int i = 0; i < n; ++i) {
        // "C000", "C001", ...
        codes.push_back("C" + std::to_string(1000 + i).substr(1));
    }
    return codes;
}

// The row starts zeroed, and snprintf cuts an overlong code to the field and always closes it with
// a zero.
TListProdInfo ListRow(const char* company, const char* product, bool disabled) {
    TListProdInfo row{};
    std::snprintf(row.CompanyCode, sizeof row.CompanyCode, "%s", company);
    std::snprintf(row.ProdCode, sizeof row.ProdCode, "%s", product);
    row.IsDisabled = disabled;
    return row;
}

class EnableCompsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        SetEngineErrorCallback(Collect);
        // EnableComps puts the file name straight after the folder, so the folder needs its own
        // closing slash.
        folder_ = temp_.Path() + "/";
    }
    void TearDown() override { SetEngineErrorCallback(nullptr); }

    // Writes an include file of these codes through the engine's own writer.
    void WriteInclude(const std::vector<std::string>& codes, char dataSet = '0') {
        TestComps writer(folder_, dataSet);
        // The count sets the size of the list, so it must come before the codes: SetIncludedCode
        // refuses an index at or beyond it.
        writer.SetIncludedCount(static_cast<int32_t>(codes.size()));
        for (size_t i = 0; i < codes.size(); ++i) writer.SetIncludedCode(codes[i].c_str(), static_cast<int>(i));
        writer.WriteIncludeFile();
    }

    // Damages a file the writers made, as a foreign program or a failing disk might.
    void AppendBytes(const std::string& name, const std::string& bytes) {
        std::ofstream out(temp_.PathOf(name), std::ios::binary | std::ios::app);
        out << bytes;
    }

    TempFolder temp_;
    std::string folder_;
};

using EnableCompsNames = EnableCompsTest;
using EnableCompsInclude = EnableCompsTest;
using EnableCompsDisabled = EnableCompsTest;
using EnableCompsProducts = EnableCompsTest;

// The suite names are aliases of one fixture class, so they share its set-up but are listed apart.
TEST_F(EnableCompsNames, FilesAreNamedPerDataSetInTheWorkingFolder) {
    struct Case {
        char dataSet;
        const char* include;
        const char* prodDis;
    };
    // Data sets 1 to 3 have include files of their own; 0, 4 and 5 share COMP.INC. The product
    // file takes the digit as a prefix except for set 0, and COMP.DIS is the same for all six.
    const Case cases[] = {
        {'0', "COMP.INC", "L.DIS"},   {'1', "COMP.I1C", "1L.DIS"}, {'2', "COMP.I2C", "2L.DIS"},
        {'3', "COMP.I3C", "3L.DIS"},  {'4', "COMP.INC", "4L.DIS"}, {'5', "COMP.INC", "5L.DIS"},
    };
    // The expected names carry no folder, so the files land in the working folder, which has to be
    // the temporary one.
    temp_.Enter();
    const TListProdInfo rows[] = {ListRow("AAAA", "AAA1", true)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataSet);
        TestComps comps("", c.dataSet);
        EXPECT_STREQ(comps.IncludeFilePath(), c.include);
        EXPECT_STREQ(comps.ProdDisFilePath('L'), c.prodDis);
        EXPECT_STREQ(comps.DisabledCompaniesFilePath(), "COMP.DIS");

        comps.SetIncludedCount(1);
        comps.SetIncludedCode("AAAA", 0);
        comps.WriteIncludeFile();
        comps.StoreProdCode(rows, 1, 'L');
        EXPECT_TRUE(temp_.Exists(c.include));
        EXPECT_TRUE(temp_.Exists(c.prodDis));
        // Sets 0, 4 and 5 use the same include file, so one left behind would satisfy the
        // existence check of a later pass.
        comps.DeleteIncludeFile();
        comps.DeleteProdDisFile('L');
        EXPECT_FALSE(temp_.Exists(c.include));
        EXPECT_FALSE(temp_.Exists(c.prodDis));
    }
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(EnableCompsNames, OtherDataSetsShareTheMainIncludeList) {
    WriteInclude({"AAAA"}, '5');
    TestComps main(folder_, '0', {"AAAA", "BBBB"});
    main.InitializeComps();
    EXPECT_EQ(main.IncludedCount(), 1);
    EXPECT_FALSE(main.IsCompanyIncluded("BBBB"));

    // Data set 2 looks for COMP.I2C, which was not written. Without an include list, a company in
    // the index counts as included.
    TestComps joint(folder_, '2', {"AAAA", "BBBB"});
    joint.InitializeComps();
    EXPECT_EQ(joint.IncludedCount(), 0);
    EXPECT_TRUE(joint.IsCompanyIncluded("BBBB"));
}

TEST_F(EnableCompsInclude, WriterLaysCodesBackToBack) {
    WriteInclude({"AAAA", "BBBB", "CC"});
    // A short code is padded with blanks so no zero lands inside the list.
    EXPECT_EQ(temp_.ReadFile("COMP.INC"), std::string("AAAABBBBCC  "));
}

TEST_F(EnableCompsInclude, OnlyListedIndexedCompaniesAreIncluded) {
    WriteInclude({"AAAA", "BBBB", "GONE"});
    TestComps comps(folder_, '0', {"AAAA", "BBBB", "CCCC"});
    // Constructing the object reads no list; InitializeComps does that.
    EXPECT_FALSE(comps.IsEnabledSet());
    comps.InitializeComps();
    // The count covers listed codes, even GONE, which the index does not know. In memory each code
    // ends in a newline, unlike in the file.
    EXPECT_EQ(comps.IncludedCount(), 3);
    EXPECT_STREQ(comps.IncludeList(), "AAAA\nBBBB\nGONE\n");
    EXPECT_TRUE(comps.IsEnabledSet());

    EXPECT_TRUE(comps.IsCompanyIncluded("AAAA"));
    EXPECT_TRUE(comps.IsCompanyIncluded("BBBB"));
    EXPECT_FALSE(comps.IsCompanyIncluded("CCCC"));
    EXPECT_FALSE(comps.IsCompanyIncluded("GONE"));  // listed, but not in the product index
    // A code must match in full; the first three characters of a listed one are not enough.
    EXPECT_FALSE(comps.IsCompanyIncluded("AAA"));

    // Quoting all companies sets the include list aside but not the product index, so GONE stays
    // out.
    comps.SetQuoteAllCompanies(1);
    EXPECT_TRUE(comps.IsCompanyIncluded("CCCC"));
    EXPECT_FALSE(comps.IsCompanyIncluded("GONE"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(EnableCompsInclude, ReadsTheFullTwoHundredFiftyCodes) {
    // 250 codes of four bytes fill 1,000 bytes, the most the reader accepts.
    std::vector<std::string> codes = Codes(250);
    WriteInclude(codes);
    std::set<std::string> indexed(codes.begin(), codes.end());
    TestComps comps(folder_, '0', indexed);
    comps.InitializeComps();
    EXPECT_EQ(comps.IncludedCount(), 250);
    EXPECT_TRUE(comps.IsCompanyIncluded("C249"));
    EXPECT_TRUE(g_reports.empty());
}

// Whatever the new file is, the earlier list must not survive it, and the list
// and its count must agree.
TEST_F(EnableCompsInclude, UnusableFileLeavesNoList) {
    struct Case {
        const char* name;
        bool remove;
        std::string appended;
        const char* report;
    };
    const Case cases[] = {
        {"missing", true, "", nullptr},
        {"empty", false, "", nullptr},
        // 1,002 bytes: not a whole number of codes.
        {"corrupt", false, "XX", "InitializeComps COMP.INC COMP.INC file is corrupt"},
        // 1,004 bytes: 251 codes.
        {"too many", false, "ZZZZ", "InitializeComps COMP.INC Maximum number of companies indexed exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports.clear();
        WriteInclude({"AAAA"});
        // A valid list is loaded first and shown to keep BBBB out, so there is something that a
        // bad file could wrongly leave in place.
        TestComps comps(folder_, '0', {"AAAA", "BBBB"});
        comps.InitializeComps();
        ASSERT_EQ(comps.IncludedCount(), 1);
        ASSERT_FALSE(comps.IsCompanyIncluded("BBBB"));

        if (c.remove) {
            comps.DeleteIncludeFile();
        } else if (c.appended.empty()) {
            WriteInclude({});
        } else {
            WriteInclude(Codes(250));
            AppendBytes("COMP.INC", c.appended);
        }
        comps.Reinitialize();
        EXPECT_EQ(comps.IncludedCount(), 0);
        EXPECT_EQ(comps.IncludeList(), nullptr);
        // A refused file counts as no list at all, so BBBB is included again.
        EXPECT_TRUE(comps.IsCompanyIncluded("BBBB"));
        EXPECT_FALSE(comps.IsEnabledSet());
        if (c.report) {
            ASSERT_EQ(g_reports.size(), 1u);
            EXPECT_EQ(g_reports[0], c.report);
        } else {
            EXPECT_TRUE(g_reports.empty());
        }
    }
}

TEST_F(EnableCompsInclude, WritingMoreThanTheReaderTakesIsRefused) {
    WriteInclude({"AAAA"});
    TestComps comps(folder_, '0');
    std::vector<std::string> codes = Codes(251);
    comps.SetIncludedCount(251);
    for (int i = 0; i < 251; ++i) comps.SetIncludedCode(codes[static_cast<size_t>(i)].c_str(), i);
    try {
        comps.WriteIncludeFile();
        // FAIL returns from the test, so the check of the file below is reached just when the
        // error was thrown.
        FAIL() << "no error";
    } catch (const ExceptionError& error) {
        // ExceptionError converts to a C string, which lets it be compared directly.
        EXPECT_STREQ(error, "Maximum number of companies indexed exceeded");
    }
    // The limit is tested before the file is replaced, so the earlier list is still there.
    EXPECT_EQ(temp_.ReadFile("COMP.INC"), "AAAA");
}

TEST_F(EnableCompsInclude, TextOfCodesBecomesTheList) {
    struct Case {
        const char* text;
        int count;
        const char* list;
    };
    const Case cases[] = {
        {"AAAA,BBBB", 2, "AAAA\nBBBB\n"},
        {"AAAA,BBBB,", 2, "AAAA\nBBBB\n"},
        {"AAAA BBBB;CCCC", 3, "AAAA\nBBBB\nCCCC\n"},
        {"AAAA,BB", 1, "AAAA\n"},
        {"", 0, ""},
    };
    // A comma, blank or semicolon may separate codes and a closing one adds nothing; an incomplete
    // code at the end, such as BB, is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestComps comps(folder_, '0', {"AAAA", "BBBB", "CCCC", "DDDD"});
        EXPECT_EQ(comps.SetIncludedFromText(c.text), c.count);
        EXPECT_EQ(comps.IncludedCount(), c.count);
        // Empty text gives an empty list, not a missing one. With the list present but holding
        // nothing, no company is included, whereas a null list would include them all.
        ASSERT_NE(comps.IncludeList(), nullptr);
        EXPECT_STREQ(comps.IncludeList(), c.list);
        EXPECT_EQ(comps.IsCompanyIncluded("BBBB"), std::strstr(c.list, "BBBB") != nullptr);
        EXPECT_FALSE(comps.IsCompanyIncluded("DDDD"));
    }
}

TEST_F(EnableCompsInclude, CodeOutsideTheListIsRefused) {
    TestComps comps(folder_, '0');
    // With a count of 2 the valid indexes are 0 and 1.
    comps.SetIncludedCount(2);
    EXPECT_THROW(comps.SetIncludedCode("AAAA", 2), ExceptionError);
    EXPECT_THROW(comps.SetIncludedCode("AAAA", -1), ExceptionError);
    // A count of 0 releases the list, so no index is valid and the pointer is null.
    comps.SetIncludedCount(0);
    EXPECT_THROW(comps.SetIncludedCode("AAAA", 0), ExceptionError);
    EXPECT_EQ(comps.IncludeList(), nullptr);
}

TEST_F(EnableCompsDisabled, FileIsReadAtEachTest) {
    TestComps comps(folder_, '0', {"AAAA", "BBBB", "CCCC"});
    EXPECT_FALSE(comps.IsCompanyDisabled("AAAA"));  // no file

    comps.WriteDisabledCompaniesFile({"AAAA", "BBBB"});
    EXPECT_EQ(temp_.ReadFile("COMP.DIS"), "AAAABBBB");
    EXPECT_TRUE(comps.IsCompanyDisabled("AAAA"));
    EXPECT_TRUE(comps.IsCompanyDisabled("BBBB"));
    EXPECT_FALSE(comps.IsCompanyDisabled("CCCC"));
    EXPECT_FALSE(comps.IsCompanyDisabled("AAA"));

    // No reload is called between writing and asking: each question reads the file again, so the
    // new list counts at once.
    comps.WriteDisabledCompaniesFile({"CCCC"});
    EXPECT_FALSE(comps.IsCompanyDisabled("AAAA"));
    EXPECT_TRUE(comps.IsCompanyDisabled("CCCC"));

    comps.SetQuoteAllCompanies(1);
    EXPECT_FALSE(comps.IsCompanyDisabled("CCCC"));
    comps.SetQuoteAllCompanies(0);

    comps.WriteDisabledCompaniesFile({});
    EXPECT_FALSE(comps.IsCompanyDisabled("CCCC"));
    comps.DeleteDisabledCompaniesFile();
    EXPECT_FALSE(temp_.Exists("COMP.DIS"));
    EXPECT_FALSE(comps.IsCompanyDisabled("CCCC"));
}

TEST_F(EnableCompsDisabled, BadFileErrorsGoToTheCaller) {
    TestComps comps(folder_, '0', {"AAAA"});
    std::string path = folder_ + "COMP.DIS";
    struct Case {
        int codes;
        std::string appended;
        std::string message;
    };
    // One code and an extra byte make 5 bytes, not a multiple of four. 250 codes and four bytes
    // more make 1,004, which is 251 codes.
    const Case cases[] = {
        {1, "X", path + " file is corrupt"},
        {250, "ZZZZ", "Maximum number of companies indexed exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        comps.WriteDisabledCompaniesFile(Codes(c.codes));
        AppendBytes("COMP.DIS", c.appended);
        try {
            comps.IsCompanyDisabled("AAAA");
            // ADD_FAILURE records the failure and goes on, so the second case still runs; FAIL
            // would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ExceptionError& error) {
            EXPECT_EQ(std::string(error), c.message);
        }
    }
    // Unlike a bad include file, a bad file of disabled companies is thrown and not reported as
    // well.
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(EnableCompsDisabled, WritingMoreThanTheReaderTakesIsRefused) {
    TestComps comps(folder_, '0', {"C000"});
    comps.WriteDisabledCompaniesFile({"C000"});
    EXPECT_THROW(comps.WriteDisabledCompaniesFile(Codes(251)), ExceptionError);
    // The refused write left the earlier file, so C000 is still disabled and C001 from the new set
    // is not.
    EXPECT_TRUE(comps.IsCompanyDisabled("C000"));
    EXPECT_FALSE(comps.IsCompanyDisabled("C001"));
}

TEST_F(EnableCompsProducts, StoredRowsAreTheDisabledProducts) {
    TestComps comps(folder_, '0', {"AAAA", "BBBB"});
    const TListProdInfo rows[] = {
        ListRow("AAAA", "AAA1", true),
        ListRow("AAAA", "AAA2", false),
        ListRow("BBBB", "BBB1", true),
    };
    comps.StoreProdCode(rows, 3, 'L');
    EXPECT_EQ(temp_.ReadFile("L.DIS"), "AAA1\r\nBBB1\r\n");

    // Storing writes the file but loads nothing; products count as disabled after OpenProdDis has
    // read them.
    EXPECT_FALSE(comps.IsEnabledSet());
    EXPECT_EQ(comps.OpenProdDis('L'), 2);
    EXPECT_TRUE(comps.IsEnabledSet());
    EXPECT_TRUE(comps.IsProductDisabled("AAA1", "AAAA", false));
    EXPECT_FALSE(comps.IsProductDisabled("AAA2", "AAAA", false));
    EXPECT_TRUE(comps.IsProductDisabled("BBB1", "BBBB", true));

    // With the company test, a company left out of the include list takes all its products along.
    comps.SetIncludedFromText("BBBB");
    // The last argument adds the company test. AAA2 is not in the file, but AAAA is missing from
    // the include list, so the answer depends on that argument.
    EXPECT_TRUE(comps.IsProductDisabled("AAA2", "AAAA", true));
    EXPECT_FALSE(comps.IsProductDisabled("AAA2", "AAAA", false));

    comps.SetQuoteAllCompanies(1);
    EXPECT_FALSE(comps.IsProductDisabled("AAA1", "AAAA", true));
    EXPECT_FALSE(comps.IsProductDisabled("BBB1", "BBBB", false));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(EnableCompsProducts, NoDisabledRowLeavesNoFile) {
    TestComps comps(folder_, '5', {"AAAA"});
    const TListProdInfo rows[] = {ListRow("AAAA", "AAA1", true), ListRow("AAAA", "AAA2", false)};
    comps.StoreProdCode(rows, 2, 'L');
    ASSERT_TRUE(temp_.Exists("5L.DIS"));
    ASSERT_EQ(comps.OpenProdDis('L'), 1);

    // Passing rows + 1 hands over the enabled row alone. With nothing to disable, the file from
    // the first store is deleted, not left empty.
    comps.StoreProdCode(rows + 1, 1, 'L');
    EXPECT_FALSE(temp_.Exists("5L.DIS"));
    EXPECT_EQ(comps.OpenProdDis('L'), 0);
    EXPECT_FALSE(comps.IsProductDisabled("AAA1", "AAAA", false));
    EXPECT_FALSE(comps.IsEnabledSet());
    EXPECT_TRUE(g_reports.empty());
}

// One category's disabled products must never stand for the next one's.
TEST_F(EnableCompsProducts, UnusableFileHoldsNoProducts) {
    struct Case {
        const char* name;
        int records;  // -1: no file
        std::string appended;
        const char* report;
    };
    const Case cases[] = {
        {"missing", -1, "", nullptr},
        {"empty", 0, "", nullptr},
        // 13 bytes: two records and one byte.
        {"corrupt", 2, "X", "OpenProdDis Bad Prod.Dis file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_reports.clear();
        TestComps comps(folder_, '0', {"AAAA"});
        const TListProdInfo earlier[] = {ListRow("AAAA", "AAA1", true)};
        // Category T is loaded first, so AAA1 is in memory when the file for L turns out to be
        // unusable.
        comps.StoreProdCode(earlier, 1, 'T');
        ASSERT_EQ(comps.OpenProdDis('T'), 1);

        comps.DeleteProdDisFile('L');
        if (c.records >= 0) {
            ASSERT_TRUE(comps.OpenProdDisFile('L', true));
            // The second argument is the record's position, counted from 0; each record takes six
            // bytes.
            for (int k = 0; k < c.records; ++k) comps.WriteProdDisRecord("BBB1", k);
            // The file must be finished before bytes are appended by name, or they would not
            // follow the records.
            comps.CloseProdDisFile();
            AppendBytes("L.DIS", c.appended);
        }
        EXPECT_EQ(comps.OpenProdDis('L'), 0);
        EXPECT_FALSE(comps.IsProductDisabled("AAA1", "AAAA", false));
        // Both whole records of the damaged file are dropped too; a bad length rejects the file as
        // a whole.
        EXPECT_FALSE(comps.IsProductDisabled("BBB1", "AAAA", false));
        EXPECT_FALSE(comps.IsEnabledSet());
        if (c.report) {
            ASSERT_EQ(g_reports.size(), 1u);
            EXPECT_EQ(g_reports[0], c.report);
        } else {
            EXPECT_TRUE(g_reports.empty());
        }
        // The object is still usable afterwards.
        EXPECT_EQ(comps.OpenProdDis('T'), 1);
    }
}

TEST_F(EnableCompsProducts, FailedStoreIsReportedAndKeepsWorking) {
    // This folder does not exist, so the file cannot be created.
    TestComps comps(folder_ + "missing/", '0', {"AAAA"});
    const TListProdInfo rows[] = {ListRow("AAAA", "AAA1", true)};
    comps.StoreProdCode(rows, 1, 'L');
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("StoreProdCode ", 0), 0u) << g_reports[0];
    EXPECT_EQ(comps.OpenProdDis('L'), 0);
    // No file is open after the failed store, and writing a record without one throws.
    EXPECT_THROW(comps.WriteProdDisRecord("AAA1", 0), ExceptionError);
}

TEST_F(EnableCompsTest, WriteOnAFullDiskLeavesEachFileAsItWas) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    TestComps comps(folder_, '0', {"AAAA", "BBBB"});
    const TListProdInfo rows[] = {ListRow("AAAA", "AAA1", true), ListRow("BBBB", "BBB1", true)};
    WriteInclude({"AAAA"});
    comps.WriteDisabledCompaniesFile({"BBBB"});
    // A count of 1 stores the first row alone, so the later write of two rows would change the
    // file if it got through.
    comps.StoreProdCode(rows, 1, 'L');
    struct Case {
        const char* file;
        std::function<void()> write;
    } cases[] = {
        {"COMP.INC", [&] { WriteInclude({"AAAA", "BBBB"}); }},
        {"COMP.DIS", [&] { comps.WriteDisabledCompaniesFile({"AAAA", "BBBB"}); }},
        {"L.DIS", [&] { comps.StoreProdCode(rows, 2, 'L'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_reports.clear();
        const std::string before = temp_.ReadFile(c.file);
        // Every write to /dev/full fails with "No space left on device".
        const std::string temporary = temp_.PathOf(std::string(c.file) + ".tmp");
        // The writers fill a file with .tmp added to its name before replacing the real one. A
        // link placed under that name sends their output to the full device.
        std::filesystem::create_symlink("/dev/full", temporary);
        try {
            c.write();
        } catch (const ExceptionError&) {
            // A thrown error is counted beside the reported ones, so one check covers both ways
            // and also catches a failure told twice.
            g_reports.push_back("thrown");
        }
        EXPECT_EQ(g_reports.size(), 1u) << "the failure is thrown or reported";
        EXPECT_EQ(temp_.ReadFile(c.file), before);
        // symlink_status looks at the link itself. A plain exists would follow it to /dev/full and
        // find that instead.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    }
}

TEST(EnableCompsBlankFill, WritesBlanksAndAZero) {
    struct Case {
        int16_t n;
        const char* text;
    };
    const Case cases[] = {{5, "     "}, {0, ""}, {1, " "}};
    for (const Case& c : cases) {
        char buffer[8];
        // Filling with 'x' makes any byte that BlankFill writes visible.
        std::memset(buffer, 'x', sizeof buffer);
        BlankFill(buffer, c.n);
        EXPECT_STREQ(buffer, c.text);
        // n blanks and the zero take n + 1 bytes: for 5, the blanks are at 0 to 4, the zero at 5,
        // and index 6 must still hold 'x'.
        EXPECT_EQ(buffer[c.n + 1], 'x');  // nothing written beyond the zero
    }
}

}  // namespace
