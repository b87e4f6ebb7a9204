/*
 * Builds small sectioned files in a temporary folder and checks the index that InfoData_ makes of
 * the sections carrying its tag. WriteCompanies notes where each tagged section begins; BuildIndex
 * then walks the file through the node, takes a key and a secondary key from the overridden
 * methods, and the tests compare its positions and keys with what was written. A second group of
 * checks covers the limits: numbers out of range, an empty index and a full one. The last tests
 * step through records without an index and read the text form of a file.
 */
#include "engine/base/info_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// Records of a code (the key) and a name (the secondary key), as the company
// records are read.
class CompanyRecords : public InfoData_ {
public:
    CompanyRecords() : InfoData_("CI") {}
    // The record stays in the member after the read because SecondaryKey gets no file: it answers
    // for whichever record was loaded last, so it must be called after this. The counter lets a
    // test prove how many reads a call costs.
    xrstring ReadRecord(FileDataNode& file) override {
        record.Load(file);
        ++reads;
        xrstring code;
        record.GetTextByName("Code", code, 0);
        return code;
    }
    // A record of one field has no name. Returning false leaves its secondary key empty in the
    // index, as the test shows for BBBB.
    bool SecondaryKey(xrstring& value, xrstring& fieldName) override {
        if (record.Count() < 2) return false;
        record.GetTextByName("Name", value, 1);
        fieldName = "Name";
        return true;
    }
    vStruct record;
    int reads = 0;
};

// The same records without a secondary key.
class CodesOnly : public CompanyRecords {
public:
    bool SecondaryKey(xrstring&, xrstring&) override { return false; }
};

struct Company {
    std::string code;
    std::string name;  // empty: the record has the code only
};

class InfoDataTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }

    // One "CI" section per company; "Other" sections between them and a
    // "LastBestDate" at the end. Remembers where each record begins.
    void WriteCompanies(const std::vector<Company>& companies) {
        SectionedWriter out;
        TypedRecordWriter writer(out);
        // A test may write a second, longer file with the same fixture, so the positions of the
        // first must not stay in front.
        positions.clear();
        for (size_t i = 0; i < companies.size(); ++i) {
            // The foreign section goes before each odd record: with four companies, before records
            // 1 and 3. An index that counted every section would get both the count and the
            // positions wrong.
            if (i % 2 == 1) {
                out.BeginSection("Other");
                out.WriteString("skipped");
                out.EndSection();
            }
            // Taken before BeginSection, so this is the offset of the section's opening and not of
            // the record inside it. Position and FirstRecord report the same offset.
            positions.push_back(out.Position());
            out.BeginSection("CI");
            vStruct record;
            record.SetText(0, companies[i].code.c_str(), "");
            // Field 1 is left out altogether rather than written empty, so that Count() is 1 and
            // SecondaryKey returns false.
            if (!companies[i].name.empty()) record.SetText(1, companies[i].name.c_str(), "");
            writer.WriteRecord(record);
            out.EndSection();
        }
        // This section is written even when there are no companies, which gives the empty-index
        // test a file that is not empty and a second tag to index.
        out.BeginSection("LastBestDate");
        vStruct last;
        last.SetText(0, "", "");
        writer.WriteRecord(last);
        out.EndSection();
        out.Save("company.dat");
        // The node is a member and may still hold the file of an earlier call, so it is closed
        // before the newly saved file is opened.
        node.Close();
        node.Open("company.dat", true);
    }

    TempFolder folder;
    FileDataNodeIn node;
    std::vector<int32_t> positions;
};

}  // namespace

TEST_F(InfoDataTest, IndexesRecordsOfTheTagInFileOrder) {
    WriteCompanies({{"AAAA", "Alpha Life"}, {"BBBB", ""}, {"CCCC", "Gamma Mutual"}, {"AAAA", "Later Alpha"}});
    CompanyRecords index;
    index.BuildIndex(node);
    ASSERT_EQ(index.Count(), 4);

    // The expected offsets come from the writer, so this ties reading to writing without fixed
    // numbers in the test.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(index.Position(i), positions[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(index.FindKey("CCCC"), 2);
    EXPECT_EQ(index.FindKey("AAAA"), 0);  // the first of two equal keys
    // Keys match in full and with regard to case: neither "aaaa" nor the shortened "CCC" finds a
    // record.
    EXPECT_EQ(index.FindKey("aaaa"), -1);
    EXPECT_EQ(index.FindKey("CCC"), -1);
    EXPECT_STREQ(index.IndexKeyText(1), "BBBB");
    EXPECT_STREQ(index.SecondaryIndexKeyText(2), "Gamma Mutual");
    EXPECT_STREQ(index.SecondaryIndexKeyText(1), "");  // gave none
    xrstring text;
    // Record 3 repeats the key AAAA, so FindKey cannot reach it, but by number it still has its
    // own secondary key.
    index.SecondaryIndexKey(3, text);
    EXPECT_STREQ(text.GetData(), "Later Alpha");

    // Loading by number is one seek and one read.
    const int readsBefore = index.reads;
    EXPECT_STREQ(index.LoadByIndex(2, node).GetData(), "CCCC");
    // Building the index has already read records, so only the difference counts.
    EXPECT_EQ(index.reads, readsBefore + 1);
    EXPECT_STREQ(index.CurrentKey().GetData(), "CCCC");
    EXPECT_STREQ(index.record.GetTextPtr(1), "Gamma Mutual");
}

TEST_F(InfoDataTest, NumbersPastTheCountAreRefused) {
    WriteCompanies({{"AAAA", "Alpha"}, {"BBBB", "Beta"}});
    CompanyRecords index;
    index.BuildIndex(node);
    xrstring text;
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // With two records the valid numbers are 0 and 1. Positions and loading refuse with one
    // message, the key calls with another, so comparing the text also shows which check refused.
    const Case cases[] = {
        {"position at the count", [&] { index.Position(2); }, "Index req > then Index avail"},
        {"negative position", [&] { index.Position(-1); }, "Index req > then Index avail"},
        {"load at the count", [&] { index.LoadByIndex(2, node); }, "Index req > then Index avail"},
        {"key at the count", [&] { index.IndexKey(2, text); }, "Accessing past end of struct"},
        {"key text at the count", [&] { index.IndexKeyText(2); }, "Accessing past end of struct"},
        {"secondary key at the count", [&] { index.SecondaryIndexKey(2, text); }, "Accessing past end of struct"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf(c.action), c.message) << c.what;

    // Without a secondary key every record's is empty.
    CodesOnly codes;
    // The node was already read through by the first index and is not reopened; building must find
    // the sections again from the top.
    codes.BuildIndex(node);
    EXPECT_EQ(codes.Count(), 2);
    EXPECT_STREQ(codes.SecondaryIndexKeyText(1), "");
}

TEST_F(InfoDataTest, FileWithoutTheTagGivesAnEmptyIndex) {
    WriteCompanies({});
    CompanyRecords index;
    index.BuildIndex(node);
    EXPECT_EQ(index.Count(), 0);
    // With nothing indexed even the empty key is not found, so an unused entry must not pass for a
    // match.
    EXPECT_EQ(index.FindKey(""), -1);
    EXPECT_EQ(index.FindKey("AAAA"), -1);

    // The same object indexes another tag after SetTag.
    index.SetTag("LastBestDate");
    index.BuildIndex(node);
    EXPECT_EQ(index.Count(), 1);
}

TEST_F(InfoDataTest, ThousandRecordsAreIndexedAndOneMoreIsRefused) {
    std::vector<Company> companies;
    // Keys run from C0 to C999, so the digits of a key equal its record number.
    for (int i = 0; i < 1000; ++i) companies.push_back({"C" + std::to_string(i), "Name " + std::to_string(i)});
    WriteCompanies(companies);
    CompanyRecords index;
    index.BuildIndex(node);
    EXPECT_EQ(index.Count(), 1000);
    EXPECT_EQ(index.FindKey("C999"), 999);
    EXPECT_EQ(index.Position(999), positions.back());

    companies.push_back({"C1000", "One too many"});
    WriteCompanies(companies);
    CompanyRecords full;
    // The limit is met inside BuildIndex, at record 1001, after 1000 records were accepted.
    EXPECT_EQ(MessageOf([&] { full.BuildIndex(node); }), "Maximum index reached! ( 1000 )");
    // The build did not finish: nothing is counted.
    EXPECT_EQ(full.Count(), 0);
    EXPECT_EQ(full.FindKey("C0"), -1);
}

TEST_F(InfoDataTest, FirstAndNextRecordWalkTheTaggedSections) {
    WriteCompanies({{"AAAA", "Alpha"}, {"BBBB", "Beta"}});
    CompanyRecords index;
    int32_t position = -1;
    ASSERT_TRUE(index.FirstRecord(position, node));
    EXPECT_EQ(position, positions[0]);
    EXPECT_STREQ(index.CurrentKey().GetData(), "AAAA");
    // The "Other" section lies between the two records, so this step has to pass over it.
    ASSERT_TRUE(index.NextRecord(position, node));
    EXPECT_EQ(position, positions[1]);
    EXPECT_FALSE(index.NextRecord(position, node));
    // At the end the position keeps the last record found instead of being cleared.
    EXPECT_EQ(position, positions[1]);
    // FirstRecord starts over from the top wherever the file stands.
    ASSERT_TRUE(index.FirstRecord(position, node));
    EXPECT_EQ(position, positions[0]);
}

TEST_F(InfoDataTest, TextFormRecordsSkipTheirClosingLine) {
    const std::string content =
        "{CI\n"
        "T\n2\nCode:S\nAAAA\nName:S\nAlpha Life\n"
        "}CI\n"
        "{Other\n"
        "\"skipped\"\n"
        "}Other\n"
        "{CI\n"
        "T\n1\nCode:S\nBBBB\n"
        "}CI\n";
    folder.WriteFile("company.txt", content);
    node.Open("company.txt", true);
    // Set before BuildIndex, since the content is lines of text and not the binary form the other
    // tests write.
    node.TextForm = 1;
    CompanyRecords index;
    index.BuildIndex(node);
    ASSERT_EQ(index.Count(), 2);
    EXPECT_STREQ(index.IndexKeyText(1), "BBBB");
    // The closing line "}CI" does not match "{CI", so the last match is the opening of the second
    // section.
    EXPECT_EQ(index.Position(1), static_cast<int32_t>(content.rfind("{CI")));
    EXPECT_STREQ(index.SecondaryIndexKeyText(0), "Alpha Life");
}
