#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/quote/joint/joint_table.h"
#include "engine/quote/joint/joint_table_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// A cell that tells its ages apart and stays within a byte, with a male bit on
// odd b and a smoker bit on even a + b.
JointCell Telling(int a, int b) {
    JointCell cell;
    cell.Age = static_cast<int8_t>((a - 18) + (b - 18) / 2);
    cell.Male = b % 2 == 1;
    cell.Smoker = (a + b) % 2 == 0;
    return cell;
}

JointCellSource Constant(int value) {
    return [value](int, int) {
        JointCell cell;
        cell.Age = static_cast<int8_t>(value);
        return cell;
    };
}

class JointTableTest : public ::testing::Test {
protected:
    void SetUp() override { folder_.Enter(); }
    void Write(const JointTableWriter& writer) { writer.Write("joint.tab"); }
    TempFolder folder_;
    _JT reader_;
};

TEST_F(JointTableTest, MemberNamesMatchInAnyCase) {
    JointMemberShape shape;
    JointTableWriter writer;
    writer.AddMember("AETN.JL1", shape, {{'1', Constant(40)}})
        .AddMember("AMER.JL1", shape, {{'1', Constant(50)}});
    Write(writer);
    reader_.Open();
    ASSERT_TRUE(reader_.IsOpen());
    ASSERT_EQ(1, reader_.FindMember("AMER.jl1"));
    EXPECT_EQ(50, reader_.LookUp('1', '1', 30, 40));
    ASSERT_EQ(1, reader_.FindMember("aetn.JL1"));
    EXPECT_EQ(40, reader_.LookUp('1', '1', 30, 40));
    EXPECT_EQ(0, reader_.FindMember("AETN.JL2"));
    reader_.Close();
}

TEST_F(JointTableTest, MissingFileLeavesTheReaderClosed) {
    reader_.Open();
    EXPECT_FALSE(reader_.IsOpen());
    EXPECT_EQ(0, reader_.FindMember("AETN.JL1"));
    EXPECT_EQ(-1, reader_.LookUp('1', '1', 30, 30));
}

TEST_F(JointTableTest, TriangularAndRectangularAddressing) {
    // Equal ranges 18-85: the triangular row for first age 20 starts at 20 and has
    // 68 - 2 = 66 cells; rectangular rows all start at 18 with 68 cells.
    JointMemberShape shape;
    JointTableWriter writer;
    writer.AddMember("T.JL1", shape, {{'1', Telling}, {'2', Telling}, {'5', Telling}, {'0', Telling}});
    Write(writer);
    reader_.Open();
    ASSERT_EQ(1, reader_.FindMember("T.JL1"));

    JointTableHeader header{};
    header.FirstMinAge = 18;
    header.FirstMaxAge = 85;
    header.SecondMinAge = 18;
    header.SecondMaxAge = 85;
    EXPECT_EQ(66, JointRowLength(header, '1', 2));
    EXPECT_EQ(68, JointRowLength(header, '2', 2));
    EXPECT_EQ(68 * 69 / 2, JointTableCells(header, '8'));
    EXPECT_EQ(68 * 68, JointTableCells(header, '3'));

    struct Case { char code; int a; int b; int expected; } cases[] = {
        {'1', 20, 20, Telling(20, 20).Age}, {'1', 20, 85, Telling(20, 85).Age},
        {'1', 85, 85, Telling(85, 85).Age}, {'1', 20, 19, -1},  // below the diagonal
        {'2', 20, 18, Telling(20, 18).Age}, {'2', 85, 85, Telling(85, 85).Age},
        {'5', 40, 41, Telling(40, 41).Age}, {'0', 60, 70, Telling(60, 70).Age},
        {'1', 86, 86, -1}, {'1', 17, 30, -1}, {'2', 30, 86, -1},  // out of range
        {'3', 30, 30, -1},  // a table the member does not hold
        {'x', 30, 40, Telling(30, 40).Age},  // an unknown code counts as '1'
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, reader_.LookUp(c.code, '1', c.a, c.b)) << c.code << " " << c.a << "/" << c.b;
}

TEST_F(JointTableTest, UnequalRangesFollowTheRowRule) {
    // First ages 20-29 (10 rows), second 18-22 (5 columns): triangular rows have
    // 5, 4, 3, 2, 1 cells and then none, 15 cells in all, so table '2' after it
    // starts 15 bytes on.
    JointMemberShape shape{20, 29, 18, 22, false, false};
    JointTableWriter writer;
    writer.AddMember("U.JL1", shape, {{'1', Telling}, {'2', Constant(77)}});
    Write(writer);
    reader_.Open();
    ASSERT_EQ(1, reader_.FindMember("U.JL1"));
    EXPECT_EQ(Telling(24, 22).Age, reader_.LookUp('1', '1', 24, 22));
    EXPECT_EQ(-1, reader_.LookUp('1', '1', 25, 22));
    EXPECT_EQ(77, reader_.LookUp('2', '1', 29, 18));
}

TEST_F(JointTableTest, BitmapsRunOnAcrossRows) {
    // 18-20 on both sides, triangular: rows of 3, 2, 1 cells, bits 0-2, 3-4, 5.
    // The second row's bits share the first byte with the first row's.
    JointMemberShape shape{18, 20, 18, 20, true, true};
    JointTableWriter writer;
    writer.AddMember("B.JL1", shape, {{'1', Telling}, {'4', Telling}});
    Write(writer);
    const std::string& bytes = writer.Bytes();
    // Table '1' cells start after the 17-byte member header and 97-byte table header.
    size_t male = 17 + 97 + 6;
    // Male bits, row order: b = 18,19,20 | 19,20 | 20 -> 0 1 0 1 0 0.
    EXPECT_EQ(0x50, static_cast<uint8_t>(bytes[male]));
    // Smoker bits: a+b even -> (18,18)(18,20)(19,19)(20,20) -> 1 0 1 1 0 1.
    EXPECT_EQ(0xB4, static_cast<uint8_t>(bytes[male + 1]));

    reader_.Open();
    ASSERT_EQ(1, reader_.FindMember("B.JL1"));
    for (char code : {'1', '4'}) {
        for (int a = 18; a <= 20; ++a) {
            for (int b = 18; b <= 20; ++b) {
                bool cell = code == '4' || b >= a;
                EXPECT_EQ(cell ? Telling(a, b).Age : -1, reader_.LookUp(code, '1', a, b));
                EXPECT_EQ(cell ? int(Telling(a, b).Male) : -1, reader_.LookUp(code, '2', a, b))
                    << code << " " << a << "/" << b;
                EXPECT_EQ(cell ? int(Telling(a, b).Smoker) : -1, reader_.LookUp(code, '3', a, b))
                    << code << " " << a << "/" << b;
            }
        }
    }
}

TEST_F(JointTableTest, LargeBitmapsAreRead) {
    // 0-99 rectangular: 10,000 cells, a bitmap of 1,250 bytes.
    JointMemberShape shape{0, 99, 0, 99, true, false};
    JointTableWriter writer;
    writer.AddMember("L.JL1", shape, {{'2', [](int a, int b) {
                                          JointCell cell;
                                          cell.Age = static_cast<int8_t>(a);
                                          cell.Male = a == 99 && b == 98;
                                          return cell;
                                      }}});
    Write(writer);
    reader_.Open();
    ASSERT_EQ(1, reader_.FindMember("L.JL1"));
    EXPECT_EQ(1, reader_.LookUp('2', '2', 99, 98));
    EXPECT_EQ(0, reader_.LookUp('2', '2', 99, 99));
    EXPECT_EQ(-1, reader_.LookUp('2', '3', 99, 98));  // no smoker bitmap
}

TEST_F(JointTableTest, NameWithoutZeroByteIsRead) {
    JointMemberShape shape;
    std::string data = JointTableWriter::MemberData(shape, {{'1', Constant(33)}});
    JointTableWriter writer;
    writer.AddRawMember("ABCDEFGHIJKLM", static_cast<int32_t>(data.size()), data)
        .AddMember("NEXT.JL1", shape, {{'1', Constant(44)}});
    Write(writer);
    reader_.Open();
    ASSERT_EQ(1, reader_.FindMember("NEXT.JL1"));
    EXPECT_EQ(44, reader_.LookUp('1', '1', 20, 20));
    ASSERT_EQ(1, reader_.FindMember("abcdefghijklm"));
    EXPECT_EQ(33, reader_.LookUp('1', '1', 20, 20));
}

TEST_F(JointTableTest, DamagedFilesThrow) {
    JointMemberShape shape;
    std::string data = JointTableWriter::MemberData(shape, {{'1', Constant(33)}});
    struct Case { const char* what; int32_t length; std::string data; } cases[] = {
        {"negative length", -17, data},
        {"length past the end", static_cast<int32_t>(data.size()) + 1, data},
    };
    for (const Case& c : cases) {
        JointTableWriter writer;
        writer.AddRawMember("BAD.JL1", c.length, c.data);
        Write(writer);
        _JT reader;
        reader.Open();
        EXPECT_THROW(reader.FindMember("OTHER.JL1"), ExceptionError) << c.what;
    }
    // Tables announced but not stored: the lookup must not read past the member.
    std::string cut = data.substr(0, 97 + 100);
    JointTableWriter writer;
    writer.AddRawMember("CUT.JL1", static_cast<int32_t>(cut.size()), cut);
    Write(writer);
    _JT reader;
    reader.Open();
    ASSERT_EQ(1, reader.FindMember("CUT.JL1"));
    EXPECT_EQ(33, reader.LookUp('1', '1', 18, 19));
    EXPECT_THROW(reader.LookUp('1', '1', 60, 60), ExceptionError);
    // A short final header ends the search without a member.
    JointTableWriter shortWriter;
    shortWriter.AddMember("A.JL1", shape, {{'1', Constant(1)}});
    std::string bytes = shortWriter.Bytes() + std::string("ZZZ", 3);
    folder_.WriteFile("joint.tab", bytes);
    _JT shortReader;
    shortReader.Open();
    EXPECT_EQ(0, shortReader.FindMember("Z.JL1"));
}

}  // namespace
