#include "engine/base/file_data_node.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/sectioned_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

class FileDataNodeTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }

    // Three sections: "Monthly" with a count and two strings, "Other" with a
    // byte and a 32-bit count, "Rates" with one 16-bit number.
    void WriteThreeSections() {
        SectionedWriter out;
        monthlyAt = out.Position();
        out.BeginSection("Monthly");
        out.WriteInt16(2);
        out.WriteString("http://one.example");
        out.WriteString("http://two.example");
        out.EndSection();
        otherAt = out.Position();
        out.BeginSection("Other");
        out.WriteByte(0xFE);
        out.WriteCount(4000000000u);
        out.EndSection();
        ratesAt = out.Position();
        out.BeginSection("Rates");
        out.WriteInt16(65535);
        out.EndSection();
        out.Save("data.dat");
    }

    TempFolder folder;
    int32_t monthlyAt = 0, otherAt = 0, ratesAt = 0;
};

}  // namespace

TEST_F(FileDataNodeTest, FindSectionStandsAtTheFieldsOfTheNamedSection) {
    WriteThreeSections();
    FileDataNodeIn node;
    node.Open("DATA.DAT", true);

    int32_t position = -1;
    ASSERT_TRUE(node.FindSection(position, "Rates"));
    EXPECT_EQ(position, ratesAt);
    uint16_t number = 0;
    EXPECT_EQ(node.ReadInt16(number), 65535);
    EXPECT_EQ(number, 65535);

    // Searching again from the start: the first section's fields follow.
    node.Seek(0);
    ASSERT_TRUE(node.FindSection(position, "Monthly"));
    EXPECT_EQ(position, monthlyAt);
    EXPECT_EQ(node.ReadInt16(number), 2);
    char text[100];
    EXPECT_EQ(node.ReadString(text, 99), 18);
    EXPECT_STREQ(text, "http://one.example");
    EXPECT_EQ(node.ReadString(text, 99), 18);
    EXPECT_STREQ(text, "http://two.example");

    // "other" stops at the first section named differently.
    node.Seek(monthlyAt);
    ASSERT_TRUE(node.FindSection(position, "Monthly", true));
    EXPECT_EQ(position, otherAt);
    uint8_t byte = 0;
    uint32_t count = 0;
    EXPECT_EQ(node.ReadByte(byte), 0xFE);
    EXPECT_EQ(node.ReadCount(count), 4000000000u);
}

TEST_F(FileDataNodeTest, AbsentSectionLeavesThePositionWhereTheSearchBegan) {
    WriteThreeSections();
    FileDataNodeIn node;
    node.Open("data.dat", true);
    node.Seek(otherAt);
    int32_t position = 77;
    EXPECT_FALSE(node.FindSection(position, "Monthly"));  // lies before the search
    EXPECT_FALSE(node.FindSection(position, "Nowhere"));
    EXPECT_EQ(node.Where(), otherAt);
    EXPECT_EQ(position, 77);
}

TEST_F(FileDataNodeTest, EndOffsetThatDoesNotAdvanceEndsTheSearch) {
    struct Case {
        const char* what;
        int32_t endOffset;  // relative to the damaged section's own start
    };
    const Case cases[] = {{"points at its own start", 0}, {"points back", -4}, {"negative", -1000}};
    for (const Case& c : cases) {
        SectionedWriter out;
        out.BeginSection("First");
        out.EndSection();
        const int32_t loopAt = out.Position();
        out.WriteSectionHeader(loopAt + c.endOffset, "Loop");
        out.BeginSection("Later");
        out.EndSection();
        out.Save("loop.dat");

        FileDataNodeIn node;
        node.Open("loop.dat", true);
        int32_t position = 0;
        EXPECT_FALSE(node.FindSection(position, "Later")) << c.what;
        EXPECT_EQ(node.Where(), 0) << c.what;
        // The damaged section itself is still found by its name.
        EXPECT_TRUE(node.FindSection(position, "Loop")) << c.what;
        EXPECT_EQ(position, loopAt) << c.what;
        node.Close();
    }
}

TEST_F(FileDataNodeTest, IsSectionWantsTheExactName) {
    WriteThreeSections();
    FileDataNodeIn node;
    node.Open("data.dat", true);
    node.Seek(ratesAt);
    int32_t end = 0;
    EXPECT_FALSE(node.IsSection(end, "Rate"));
    EXPECT_EQ(node.Where(), ratesAt);
    EXPECT_FALSE(node.IsSection(end, "Rates2"));
    EXPECT_EQ(node.Where(), ratesAt);
    ASSERT_TRUE(node.IsSection(end, "Rates"));
    EXPECT_EQ(end, node.Size());

    // At the end of the file there is no header to read.
    node.Seek(node.Size());
    char name[100] = "unchanged";
    EXPECT_FALSE(node.ReadSectionHeader(end, name));
    EXPECT_STREQ(name, "unchanged");
    EXPECT_FALSE(node.IsSection(end, "Rates"));
}

TEST_F(FileDataNodeTest, DamagedBinaryFieldsThrowTheFileErrors) {
    SectionedWriter out;
    out.WriteString(std::string(99, 'x').c_str());
    out.WriteString(std::string(100, 'y').c_str());
    out.Save("strings.dat");
    FileDataNodeIn node;
    node.Open("strings.dat", true);
    char text[100];
    EXPECT_EQ(node.ReadString(text, 99), 99);
    EXPECT_EQ(MessageOf([&] { node.ReadString(text, 99); }), "Corrupt file");
    node.Close();

    // A header that ends with its end offset; a string cut short; a number cut short.
    SectionedWriter headerOnly;
    headerOnly.WriteInt32(100);
    headerOnly.Save("header.dat");
    node.Open("header.dat", true);
    int32_t end = 0;
    EXPECT_EQ(MessageOf([&] { node.ReadSectionHeader(end, text); }), "Section name without end...");
    node.Close();

    SectionedWriter cut;
    cut.WriteCount(10);
    cut.WriteBytes("abc", 3);
    cut.Save("cut.dat");
    node.Open("cut.dat", true);
    EXPECT_EQ(MessageOf([&] { node.ReadString(text, 99); }), "Read past end of file: cut.dat");
    node.Seek(4 + 3 - 1);
    uint16_t number = 0;
    EXPECT_EQ(MessageOf([&] { node.ReadInt16(number); }), "Read past end of file: cut.dat");
}

TEST_F(FileDataNodeTest, OpeningResetsTheTextForm) {
    WriteThreeSections();
    FileDataNodeIn node(true);
    EXPECT_EQ(node.TextForm, 1);
    node.Open("data.dat", true);
    EXPECT_EQ(node.TextForm, 0);
}

namespace {

// Text-form files are plain text; there is no writer for them because the
// engine only ever reads the binary form.
class FileDataNodeText : public FileDataNodeTest {
protected:
    void Open(const std::string& content) {
        folder.WriteFile("text.dat", content);
        node.Open("text.dat", true);
        node.TextForm = 1;
    }
    FileDataNodeIn node;
};

}  // namespace

TEST_F(FileDataNodeText, HeaderWithDigitsGivesTheEndOffsetAndName) {
    Open("{00001234Rates\r\n\"1\"\n");
    int32_t end = 0;
    char name[100];
    ASSERT_TRUE(node.ReadSectionHeader(end, name));
    EXPECT_EQ(end, 1234);
    EXPECT_STREQ(name, "Rates");
    EXPECT_EQ(node.Where(), 16);  // just after the header line
}

TEST_F(FileDataNodeText, HeaderWithoutDigitsEndsAfterItsClosingLine) {
    const std::string content = "{Rates\n\"12\"\n}Rates\n{Next\n}Next\n";
    Open(content);
    int32_t end = 0;
    char name[100];
    ASSERT_TRUE(node.ReadSectionHeader(end, name));
    EXPECT_STREQ(name, "Rates");
    EXPECT_EQ(end, static_cast<int32_t>(content.find("{Next")));
    EXPECT_EQ(node.Where(), 7);

    // The search walks from one section to the next by those offsets.
    node.Seek(0);
    int32_t position = 0;
    ASSERT_TRUE(node.FindSection(position, "Next"));
    EXPECT_EQ(position, end);
}

TEST_F(FileDataNodeText, BadHeadersThrowTheirMessages) {
    const std::string content = "{Rates\n\"12\"\n}Other\n";
    Open(content);
    int32_t end = 0;
    char name[100];
    EXPECT_EQ(MessageOf([&] { node.ReadSectionHeader(end, name); }),
              "End of section Rates doesn't match near offset " + std::to_string(content.size()));
    node.Close();

    Open("{Rates\n\"12\"\n");
    EXPECT_EQ(MessageOf([&] { node.ReadSectionHeader(end, name); }),
              "End of section Rates doesn't match near offset 12");
    node.Close();

    Open("Rates\n");
    EXPECT_EQ(MessageOf([&] { node.ReadSectionHeader(end, name); }),
              "Not at the start of a section on FindSection, near Rates");
}

TEST_F(FileDataNodeText, StringsNumbersAndAbsentFields) {
    Open("value: \"say \\\"hi\\\" \\\\ now\" rest\n"
         " \"70000\"\n"
         "\"-2\"\n"
         "after\n");
    char text[100] = "";
    // Every backslash goes, a quote after one stays, the next quote ends it.
    EXPECT_EQ(node.ReadString(text, 99), 13);
    EXPECT_STREQ(text, "say \"hi\"  now");

    uint16_t number = 0;
    EXPECT_EQ(node.ReadInt16(number), 70000);
    EXPECT_EQ(number, 70000 - 65536);
    EXPECT_EQ(node.ReadInt16(number), -2);
    EXPECT_EQ(number, 65534);

    // Bytes and counts are not in the text form: nothing is read or changed.
    const int32_t here = node.Where();
    uint8_t byte = 9;
    uint32_t count = 9;
    EXPECT_EQ(node.ReadByte(byte), 9);
    EXPECT_EQ(node.ReadCount(count), 9u);
    EXPECT_EQ(node.Where(), here);

    node.SkipLine();
    EXPECT_TRUE(node.AtEnd());
    // No quote left: the buffer stays as it was.
    EXPECT_EQ(node.ReadString(text, 99), -1);
    EXPECT_STREQ(text, "say \"hi\"  now");
}

TEST_F(FileDataNodeText, LongTextIsCutToItsMaximum) {
    Open("\"abcdefghij\"\nnext\n");
    char text[5];
    EXPECT_EQ(node.ReadString(text, 4), 4);
    EXPECT_STREQ(text, "abcd");
    char line[10];
    node.ReadLine(line, sizeof line);
    EXPECT_STREQ(line, "next");
}
