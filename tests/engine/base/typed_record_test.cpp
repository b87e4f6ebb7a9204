/*
 * Takes typed records through their two stored forms and tests access to them in memory. A binary
 * record is written by TypedRecordWriter into a SectionedWriter, saved, opened with FileDataNodeIn
 * and loaded into a vStruct; the text form goes from a literal through the same Load once TextForm
 * is set. Items are then reached by position or name and checked by kind letter, and failures are
 * compared by the exact message that MessageOf returns.
 */
#include "engine/base/typed_record.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// Lets one test make the nothrow array allocation fail; otherwise it behaves
// as the standard one.
bool failNothrowArrays = false;

}  // namespace

// Replaces the nothrow array new of the whole test program, not just of this file, so the flag
// must be off except during the one call under test.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (failNothrowArrays) return nullptr;
    try {
        // Memory comes from the ordinary array new, so the ordinary array delete can release it.
        // The catch is needed because an exception leaving this noexcept function would end the
        // program.
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

std::string Text(const xrstring& s) { return std::string(s.GetData(), s.Length()); }

std::string BlockText(const vstructData* data) {
    return data ? std::string(reinterpret_cast<const char*>(data->Bytes()), data->Length()) : "(none)";
}

// Every test has its own fixture object and so its own TempFolder, entered before the test body;
// the bare file names used below depend on that.
class TypedRecordTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }

    // Reads the first record of a file written by out.
    vStruct ReadBack(const SectionedWriter& out) {
        out.Save("record.dat");
        FileDataNodeIn node;
        node.Open("record.dat", true);
        vStruct record;
        record.Load(node);
        // Load must take exactly the bytes that were written: one left over means that writer and
        // reader disagree on an item's length.
        EXPECT_TRUE(node.AtEnd());
        return record;
    }

    std::string LoadMessage(const SectionedWriter& out) {
        out.Save("record.dat");
        FileDataNodeIn node;
        node.Open("record.dat", true);
        vStruct record;
        // Only Load runs inside MessageOf; an error from saving or opening would escape and fail
        // the test instead of passing for the expected message.
        return MessageOf([&] { record.Load(node); });
    }

    TempFolder folder;
};

}  // namespace

TEST_F(TypedRecordTest, EveryKindSurvivesWriterAndReader) {
    std::string everyByte;
    // Counting down puts the zero last, so the text built from c_str() still holds the other 255
    // bytes.
    for (int b = 255; b >= 0; --b) everyByte += static_cast<char>(b);
    // Repetitive enough that zlib shrinks it well below its 2,000 bytes.
    std::string block;
    for (int i = 0; i < 2000; ++i) block += static_cast<char>('A' + i % 7);
    const double factors[] = {1.25, 0.5, 2};
    XRDateTime date;
    date.EncodeDateTime(2015, 12, 14, 8, 30, 0, 0);

    vStruct inner;
    inner.SetText(0, "nested", "Inner");
    vStruct record;
    record.AppendItem(vStruct::vItem('Y', "Flag"));
    record.AppendItem(vStruct::vItem(-123456, "Number"));
    record.AppendItem(vStruct::vItem(date, "Date"));
    record.AppendItem(vStruct::vItem(xrstring(everyByte.c_str()), "Every"));
    record.AppendItem(vStruct::vItem(xrstring(""), "Empty"));
    record.AppendItem(vStruct::vItem(vstructData(block.data(), static_cast<int>(block.size())), "Block"));
    record.AppendItem(vStruct::vItem(ArrayStore(3, factors), "Factors"));
    record.AppendItem(vStruct::vItem(inner, "Inner"));

    SectionedWriter out;
    TypedRecordWriter(out).WriteRecord(record);
    vStruct read = ReadBack(out);

    ASSERT_EQ(read.Count(), 8);
    const char kinds[] = "CNTSSDAV";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(read.ItemAt(i)->Kind(), kinds[i]) << i;
        EXPECT_EQ(Text(read.ItemAt(i)->Name()), "") << "binary items carry no names";
    }
    char c = 0;
    int32_t n = 0;
    XRDateTime d;
    xrstring s;
    read.GetChar(0, c);
    read.GetInt(1, n);
    read.GetDate(2, d);
    EXPECT_EQ(c, 'Y');
    EXPECT_EQ(n, -123456);
    EXPECT_EQ(d.GetValue(), date.GetValue());
    read.GetText(3, s);
    // Every byte but the terminating zero (the writer's own test packs that one).
    EXPECT_EQ(Text(s), everyByte.substr(0, 255));
    EXPECT_STREQ(read.GetTextPtr(4), "");
    EXPECT_EQ(BlockText(read.ItemAt(5)->DataValue()), block);
    ArrayStore array;
    read.GetArray(6, array);
    double values[3];
    ASSERT_EQ(array.GetValues(3, values), 3);
    EXPECT_EQ(std::vector<double>(values, values + 3), std::vector<double>(factors, factors + 3));
    ASSERT_NE(read.ItemAt(7)->RecordValue(), nullptr);
    EXPECT_STREQ(read.ItemAt(7)->RecordValue()->GetTextPtr(0), "nested");
}

TEST_F(TypedRecordTest, ShortFormsLoadAsTheirLongKinds) {
    SectionedWriter out;
    TypedRecordWriter writer(out);
    // The header states the item count before the items follow. With 2 here, bytes would be left
    // over and the AtEnd check in ReadBack would fail; with 4, Load would run past the end.
    writer.WriteRecordHeader(3);
    writer.WriteShortText("");
    writer.WriteShortText("Acme Life");
    writer.WriteShortBlock("abcabcabc", 9);
    vStruct read = ReadBack(out);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.ItemAt(0)->Kind(), 'S');
    EXPECT_STREQ(read.GetTextPtr(0), "");
    EXPECT_STREQ(read.GetTextPtr(1), "Acme Life");
    EXPECT_EQ(read.ItemAt(2)->Kind(), 'D');
    EXPECT_EQ(BlockText(read.ItemAt(2)->DataValue()), "abcabcabc");

    // Copies keep the kinds.
    vStruct copy(read);
    EXPECT_EQ(copy.ItemAt(1)->Kind(), 'S');
    EXPECT_EQ(copy.ItemAt(2)->Kind(), 'D');
    EXPECT_EQ(BlockText(copy.ItemAt(2)->DataValue()), "abcabcabc");
}

TEST_F(TypedRecordTest, DamagedItemsThrowTheirMessages) {
    // zlib's own streams, one inflating past the 2,048 bytes an item may hold.
    auto compressed = [](const std::string& bytes) {
        // compressBound gives the largest size the output can need; compress then stores the real
        // size in length, and the buffer is cut to that.
        uLongf length = compressBound(bytes.size());
        std::vector<unsigned char> packed(length);
        compress(packed.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
        packed.resize(length);
        return packed;
    };
    const std::vector<unsigned char> tooLong = compressed(std::string(2049, 'x'));
    const std::vector<unsigned char> justFits = compressed(std::string(2048, 'x'));
    std::vector<unsigned char> damaged = justFits;
    // XOR with 0xFF changes the byte whatever its value. The stored length stays right, so the
    // damage shows only when the block is inflated.
    damaged[damaged.size() / 2] ^= 0xFF;

    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the compressed bytes
        // are passed as an argument.
        void (*write)(SectionedWriter&, const std::vector<unsigned char>&);
        const std::vector<unsigned char>* bytes;
        const char* message;
    };
    // An item is its kind letter, a 16-bit length and the data; for a block that is the packed
    // length, not the 2,048 bytes it inflates to.
    auto block = [](SectionedWriter& out, const std::vector<unsigned char>& b) {
        out.WriteByte('D');
        out.WriteInt16(static_cast<int>(b.size()));
        out.WriteBytes(b.data(), static_cast<int>(b.size()));
    };
    const std::vector<unsigned char> none;
    const Case cases[] = {
        {"inflates past 2,048", block, &tooLong, "bad uncompress"},
        {"damaged stream", block, &damaged, "bad uncompress"},
        {"text longer than 2,048",
         [](SectionedWriter& out, const std::vector<unsigned char>&) {
             out.WriteByte('S');
             // No text follows, yet the message is the one for corruption and not for the end of
             // the file: the length is checked before any text is read.
             out.WriteInt16(2049);
         },
         &none, "Corrupted file"},
        {"negative block length",
         [](SectionedWriter& out, const std::vector<unsigned char>&) {
             out.WriteByte('D');
             out.WriteInt16(-1);
         },
         &none, "Corrupted file"},
        {"unknown kind", [](SectionedWriter& out, const std::vector<unsigned char>&) { out.WriteByte('Z'); },
         &none, "Loading unknown type"},
        {"field past the end",
         [](SectionedWriter& out, const std::vector<unsigned char>&) {
             out.WriteByte('N');
             out.WriteInt16(7);
         },
         &none, "Read past end of file: record.dat"},
        {"text past the end",
         [](SectionedWriter& out, const std::vector<unsigned char>&) {
             out.WriteByte('S');
             // 40 is within the limit of 2,048, so it is the 38 missing bytes that raise the
             // error.
             out.WriteInt16(40);
             out.WriteBytes("ab", 2);
         },
         &none, "Read past end of file: record.dat"},
    };
    for (const Case& c : cases) {
        SectionedWriter out;
        TypedRecordWriter(out).WriteRecordHeader(1);
        c.write(out, *c.bytes);
        EXPECT_EQ(LoadMessage(out), c.message) << c.what;
    }

    // The largest block that fits is read.
    SectionedWriter out;
    TypedRecordWriter(out).WriteRecordHeader(1);
    block(out, justFits);
    EXPECT_EQ(ReadBack(out).ItemAt(0)->DataValue()->Length(), 2048);
}

TEST_F(TypedRecordTest, NestingBeyondItsLimitIsTakenAsDamage) {
    // Both writer and out fill the same buffer, so the letters written through out fall between
    // the headers. Depth 2 gives a record holding a record holding an empty one: the limit counts
    // the levels below the outermost.
    auto nested = [](int depth) {
        SectionedWriter out;
        TypedRecordWriter writer(out);
        for (int i = 0; i < depth; ++i) {
            writer.WriteRecordHeader(1);
            out.WriteByte('V');
        }
        writer.WriteRecordHeader(0);
        return out;
    };
    EXPECT_EQ(ReadBack(nested(record_format::MaxRecordNesting)).Count(), 1);
    EXPECT_EQ(LoadMessage(nested(record_format::MaxRecordNesting + 1)), "Corrupted file");
}

TEST(TypedRecord, AccessChecksIndexAndKind) {
    vStruct record("CNSDA");
    EXPECT_EQ(record.Count(), 5);
    char c = 0;
    int32_t n = 0;
    record.GetChar(0, c);
    record.GetInt(1, n);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(n, 1);

    struct Case {
        const char* what;
        void (*access)(const vStruct&);
        const char* message;
    };
    // GetArray words an index past the end differently from the other getters, and it accepts a
    // block as well as an array, while the char, number and text getters refuse the other kinds
    // tried here.
    const Case cases[] = {
        {"char of a number", [](const vStruct& r) { char x; r.GetChar(1, x); }, "Accessing different Type"},
        {"number of a text", [](const vStruct& r) { int32_t x; r.GetInt(2, x); }, "Accessing different Type"},
        {"text of an array", [](const vStruct& r) { r.GetTextPtr(4); }, "Accessing different Type"},
        {"past the end", [](const vStruct& r) { char x; r.GetChar(5, x); }, "Accessing past end of struct"},
        {"negative index", [](const vStruct& r) { int32_t x; r.GetInt(-1, x); }, "Accessing past end of struct"},
        {"array past the end", [](const vStruct& r) { ArrayStore a; r.GetArray(5, a); }, "fetching past end of array"},
        {"array of a char", [](const vStruct& r) { ArrayStore a; r.GetArray(0, a); }, "Accessing different Type"},
        {"a block may be read as an array", [](const vStruct& r) { ArrayStore a; r.GetArray(3, a); }, "(nothing thrown)"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf([&] { c.access(record); }), c.message) << c.what;
}

TEST(TypedRecord, DefaultsOfEachKind) {
    // Every letter takes a position, even U and the unknown x, whose entries are null; ItemAt can
    // therefore answer null for an index below Count.
    vStruct record("ACNSTVDdUx");
    ASSERT_EQ(record.Count(), 10);
    EXPECT_EQ(record.ItemAt(0)->ArrayValue()->Letter(), 'U');
    EXPECT_EQ(record.ItemAt(1)->CharValue(), 'a');
    EXPECT_EQ(record.ItemAt(2)->IntValue(), 1);
    EXPECT_STREQ(record.GetTextPtr(3), "");
    EXPECT_EQ(record.ItemAt(4)->DateValue().GetValue(), 0);
    EXPECT_EQ(record.ItemAt(5)->RecordValue()->Count(), 0);
    EXPECT_EQ(record.ItemAt(6)->DataValue()->Length(), 0);
    EXPECT_EQ(record.ItemAt(7)->Kind(), 'D');
    EXPECT_EQ(record.ItemAt(8), nullptr);  // U: an empty entry
    EXPECT_EQ(record.ItemAt(9), nullptr);  // unknown letter: empty too

    // Blocks keep no name; the others keep theirs.
    record.SetItemType(6, 'D', "Block");
    record.SetItemType(2, 'N', "Count");
    EXPECT_EQ(Text(record.ItemAt(6)->Name()), "");
    EXPECT_EQ(record.FindName("Count"), 2);

    // AppendItem only at the end; SetText appends there too.
    record.AppendItem(3, 'N', "Ignored");
    // Position 3 is not the end of a record of ten, so the call above was dropped without an
    // error.
    EXPECT_EQ(record.Count(), 10);
    record.SetText(10, "ABCD", "Code");
    EXPECT_EQ(record.Count(), 11);
    EXPECT_EQ(record.FindText("ABCD"), 10);
    // A failed search runs through the whole record, the null entries at 8 and 9 included, and
    // case must match.
    EXPECT_EQ(record.FindText("abcd"), -1);
    EXPECT_EQ(record.FindName("code"), -1);
    record.SetText(3, "changed", "");
    EXPECT_STREQ(record.GetTextPtr(3), "changed");
}

TEST(TypedRecord, ByNameGettersFallBackToAPosition) {
    vStruct record;
    record.AppendItem(vStruct::vItem(xrstring("ABCD"), ""));
    record.AppendItem(vStruct::vItem(xrstring("Acme"), ""));
    record.AppendItem(vStruct::vItem(5, ""));
    record.AppendItem(vStruct::vItem(42, ""));
    record.AppendItem(vStruct::vItem(7, "Rating"));

    int32_t value = -9;
    EXPECT_TRUE(record.GetIntByName("Missing", value, 3));
    EXPECT_EQ(value, 42);
    // A fallback of -1 means there is none: the getter answers false and leaves the variable
    // alone, which the reset to -9 makes visible.
    value = -9;
    EXPECT_FALSE(record.GetIntByName("Missing", value, -1));
    EXPECT_EQ(value, -9);
    EXPECT_TRUE(record.GetIntByName("Rating", value, 2));
    EXPECT_EQ(value, 7);  // the name wins over the fallback
    xrstring text;
    EXPECT_TRUE(record.GetTextByName("Name", text, 1));
    EXPECT_EQ(Text(text), "Acme");
    // A fallback that lies outside the record throws instead of answering false.
    EXPECT_EQ(MessageOf([&] { record.GetIntByName("Missing", value, 9); }), "Accessing past end of struct");
}

TEST(TypedRecord, BlockWithoutMemoryThrowsTheEngineError) {
    const char bytes[] = "abc";
    // While the flag is on, every nothrow array allocation that reaches the replacement fails. It
    // is cleared before the comparison so that the test framework works with normal allocation
    // again.
    failNothrowArrays = true;
    const std::string message = MessageOf([&] { vstructData data(bytes, 3); });
    failNothrowArrays = false;
    EXPECT_EQ(message, "out of memory");
}

TEST_F(TypedRecordTest, TextFormCarriesNamesWithEveryItem) {
    // The file is T, the item count, then for each item a line with name and kind letter and its
    // value below. An array adds a type letter and a count, a block its byte count, and a nested
    // record starts again with T and its own count. Code therefore belongs to Inner, and the outer
    // count is 8.
    folder.WriteFile("text.dat",
                     "T\r\n"
                     "8\r\n"
                     "Flag:C\r\n"
                     "Yes\r\n"
                     "Company:Name:s\r\n"
                     "Acme: Life\r\n"
                     "StateProv:N\r\n"
                     "-12\r\n"
                     "BestDate:T\r\n"
                     "2015/12/14 08:30\r\n"
                     "Factors:A\r\n"
                     "d\r\n"
                     "2\r\n"
                     "0.5,1.25\r\n"
                     "Bytes:D\r\n"
                     "5\r\n"
                     "65 66, 67\r\n"
                     "68,69\r\n"
                     "Inner:V\r\n"
                     "T\r\n"
                     "1\r\n"
                     "Code:S\r\n"
                     "XYZW\r\n"
                     "Empty:D\r\n"
                     "0\r\n"
                     "}tail\r\n");
    FileDataNodeIn node;
    node.Open("text.dat", true);
    // Must be set before Load, which otherwise expects the binary form.
    node.TextForm = 1;
    vStruct record;
    record.Load(node);
    ASSERT_EQ(record.Count(), 8);

    char c = 0;
    int32_t n = 0;
    XRDateTime d, expected;
    xrstring s;
    EXPECT_TRUE(record.GetCharByName("Flag", c, -1));
    EXPECT_EQ(c, 'Y');
    // The name is what comes before the last colon.
    EXPECT_TRUE(record.GetTextByName("Company:Name", s, -1));
    EXPECT_EQ(Text(s), "Acme: Life");
    EXPECT_TRUE(record.GetIntByName("StateProv", n, -1));
    EXPECT_EQ(n, -12);
    EXPECT_TRUE(record.GetDateByName("BestDate", d, -1));
    expected.EncodeDateTime(2015, 12, 14, 8, 30, 0, 0);
    EXPECT_EQ(d.GetValue(), expected.GetValue());
    ArrayStore array;
    record.GetArray(record.FindName("Factors"), array);
    double values[2];
    ASSERT_EQ(array.GetValues(2, values), 2);
    EXPECT_EQ(values[1], 1.25);
    // The five values are spread over two lines and parted by spaces and commas; reading goes on
    // until the stated count is reached.
    EXPECT_EQ(BlockText(record.ItemAt(5)->DataValue()), "ABCDE");
    EXPECT_STREQ(record.ItemAt(6)->RecordValue()->GetTextPtr(0), "XYZW");
    EXPECT_EQ(record.ItemAt(7)->DataValue()->Length(), 0);
    char line[10];
    // The empty block before this line has a count of 0 and no value line, so Load must stop right
    // after that count and leave this line unread.
    node.ReadLine(line, sizeof line);
    EXPECT_STREQ(line, "}tail");
}

TEST_F(TypedRecordTest, TextFormRefusesWhatExceedsTheModel) {
    struct Case {
        const char* content;
        const char* message;
    };
    // A block of 2,049 bytes is refused as in the binary form, and a count larger than the values
    // given runs into the end of the file. A line without a colon is reported as an unknown type,
    // not as corruption.
    const Case cases[] = {
        {"T\n1\nBytes:D\n2049\n", "Corrupted file"},
        {"T\n1\nBytes:D\n3\n1 2\n", "Read past end of file: text.dat"},
        {"T\n70000\n", "Corrupted file"},
        {"T\n1\nOdd:Q\n", "Loading unknown type"},
        {"T\n1\nno colon\n", "Loading unknown type"},
    };
    for (const Case& c : cases) {
        folder.WriteFile("text.dat", c.content);
        FileDataNodeIn node;
        node.Open("text.dat", true);
        node.TextForm = 1;
        vStruct record;
        EXPECT_EQ(MessageOf([&] { record.Load(node); }), c.message) << c.content;
    }
}
