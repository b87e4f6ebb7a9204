/*
 * Pins down the section format from both ends: the exact bytes the writer produces, a saved file
 * read back through FileDataNodeIn, and the calls that throw. A section is opened, filled and
 * closed in that order, and sections may nest. The end offset stands first in a section but
 * depends on everything written before the closing.
 */
#include "engine/base/sectioned_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/record_format.h"
#include "tests/support/temp_folder.h"

TEST(SectionedWriter, ByteLayoutOfASection) {
    SectionedWriter out;
    out.BeginSection("Ab");
    out.WriteInt16(0x1234);
    out.WriteByte(0x7F);
    out.WriteCount(0x01020304);
    out.EndSection();
    const unsigned char m = record_format::StoredStringMask;
    // End offset 4 + 4 + 2 + 2 + 1 + 4 = 17, then the name's length and masked bytes.
    const std::vector<unsigned char> expected = {
        17, 0, 0, 0, 2, 0, 0, 0, static_cast<unsigned char>('A' ^ m), static_cast<unsigned char>('b' ^ m),
        0x34, 0x12, 0x7F, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(out.Bytes(), expected);
}

TEST(SectionedWriter, NestedSectionsEachEndWhereTheyClose) {
    TempFolder folder;
    folder.Enter();
    SectionedWriter out;
    out.BeginSection("Outer");
    out.WriteInt16(1);
    const int32_t innerAt = out.Position();
    out.BeginSection("Inner");
    out.WriteString("x");
    out.EndSection();
    const int32_t innerEnd = out.Position();
    out.WriteInt16(2);
    out.EndSection();
    out.Save("nested.dat");

    FileDataNodeIn node;
    node.Open("nested.dat", true);
    int32_t end = 0;
    char name[100];
    ASSERT_TRUE(node.ReadSectionHeader(end, name));
    EXPECT_STREQ(name, "Outer");
    // Outer is the only top-level section, so its end offset is the file size.
    EXPECT_EQ(end, node.Size());
    uint16_t number = 0;
    node.ReadInt16(number);
    EXPECT_EQ(node.Where(), innerAt);
    // IsSection replaces end with the inner section's own end offset.
    ASSERT_TRUE(node.IsSection(end, "Inner"));
    EXPECT_EQ(end, innerEnd);
}

TEST(SectionedWriter, RefusesWhatTheReaderCouldNotTake) {
    TempFolder folder;
    folder.Enter();
    SectionedWriter out;
    EXPECT_THROW(out.BeginSection(std::string(100, 'n').c_str()), ExceptionError);
    // The refused name above opened nothing: one EndSection closes this section and the next one
    // throws. Ninety-nine characters and a terminator just fill a 100-byte name buffer such as the
    // one in the test above.
    out.BeginSection(std::string(99, 'n').c_str());
    EXPECT_THROW(out.Save("open.dat"), ExceptionError);
    out.EndSection();
    EXPECT_THROW(out.EndSection(), ExceptionError);
    out.Save("open.dat");
    EXPECT_TRUE(folder.Exists("open.dat"));
}
