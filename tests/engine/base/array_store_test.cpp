#include "engine/base/array_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

std::vector<double> ValuesOf(const ArrayStore& array) {
    std::vector<double> values(record_format::MaxArrayStore);
    int n = array.GetValues(static_cast<int>(values.size()), values.data());
    values.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return values;
}

}  // namespace

TEST(ArrayStore, ChoosesTheNarrowestEncodingThatGivesTheNumbersBack) {
    struct Case {
        std::vector<double> numbers;
        char letter;
        int storedSize;
    };
    const Case cases[] = {
        {{0, 1, 1, 0}, 'B', 4},       // ceil(4 / 8) + 3
        {{0, 3, 2}, 'Q', 4},          // ceil(3 / 2) + 2
        {{0.5, 1.25}, 'e', 4},        // bytes 50 and 125 at scale 100
        {{300, 2}, 'i', 10},          // 300 is no byte
        {{300, -2}, 'f', 10},         // truncate(-2 + 0.5) is -1: no integer letter
        {{0.1}, 'C', 3},              // 1 at scale 10
        {{1e12}, 'd', 10},            // beyond int32 and float
        {{0.255, 0.001}, 'E', 4},     // bytes 255 and 1 at scale 1000
        {{2.5, 0.125}, 'J', 10},      // 2500 is no byte; 12.5 is no integer at 100
        {{-0.25}, 'f', 6},            // negative: no byte or integer letter
        {{-0.01}, 'g', 6},            // -1 as a float at scale 100
        {{0.1, 0.2, 0.3}, 'C', 5},
        {{0.1 + 0.2}, 'd', 10},       // not exactly 0.3
        {{}, 'B', 3},
        // One or two numbers of 0-3 would need a second Q body byte that the
        // stored size does not keep, so they go to bytes.
        {{3}, 'c', 3},
        {{0, 2}, 'c', 4},
    };
    for (const Case& c : cases) {
        ArrayStore array(static_cast<int>(c.numbers.size()), c.numbers.data());
        EXPECT_EQ(array.Letter(), c.letter) << ::testing::PrintToString(c.numbers);
        EXPECT_EQ(array.StoredSize(), c.storedSize) << ::testing::PrintToString(c.numbers);
        EXPECT_EQ(ValuesOf(array), c.numbers) << ::testing::PrintToString(c.numbers);
    }
}

TEST(ArrayStore, BodyLayoutOfTheBitEncodings) {
    // B: count byte, then bits MSB first: 0 1 1 0 -> 0110 0000.
    const double bits[] = {0, 1, 1, 0};
    ArrayStore b(4, bits);
    EXPECT_EQ(b.Body()[0], 4);
    EXPECT_EQ(b.Body()[1], 0x60);
    // Q: count byte, then two bits each, high first: 00 11 10 00.
    const double quads[] = {0, 3, 2};
    ArrayStore q(3, quads);
    EXPECT_EQ(q.Body()[0], 3);
    EXPECT_EQ(q.Body()[1], 0x38);
    // e: one byte per number, the number times 100.
    const double bytes[] = {0.5, 1.25};
    ArrayStore e(2, bytes);
    EXPECT_EQ(e.Body()[0], 50);
    EXPECT_EQ(e.Body()[1], 125);
}

TEST(ArrayStore, EveryListComesBackExactly) {
    std::vector<double> lists[] = {
        std::vector<double>(200, 1.0),
        {0.001, 0.255, 255, 0},
        {-7, 123456789, 2147483647.0},
        {1e-5, 3.14159, -2.5e10},
        {12345.678, 0.375, 1.0 / 3},
    };
    std::vector<double> ramp;
    for (int i = 0; i < 200; ++i) ramp.push_back(i + 1.0 / 3);
    for (const auto& numbers : lists) {
        ArrayStore array(static_cast<int>(numbers.size()), numbers.data());
        EXPECT_EQ(ValuesOf(array), numbers);
    }
    ArrayStore array(200, ramp.data());
    EXPECT_EQ(array.Letter(), 'd');
    EXPECT_EQ(array.StoredSize(), 1602);
    EXPECT_EQ(ValuesOf(array), ramp);
}

TEST(ArrayStore, RefusesMoreThan200Numbers) {
    std::vector<double> numbers(201, 1.0);
    EXPECT_EQ(MessageOf([&] { ArrayStore array(201, numbers.data()); }),
              "Storing more then MAXARRAYSTORE");
    ArrayStore array;
    EXPECT_EQ(array.Encode(201, numbers.data()), -1);
}

TEST(ArrayStore, GetValuesStopsAtTheSmallerCountAndKnowsNoEncoding) {
    ArrayStore empty;
    double out[3] = {7, 7, 7};
    EXPECT_EQ(empty.Letter(), 'U');
    EXPECT_EQ(empty.StoredSize(), 2);
    EXPECT_EQ(empty.GetValues(3, out), -1);

    const double numbers[] = {300, 2, 5};
    ArrayStore array(3, numbers);
    EXPECT_EQ(array.GetValues(2, out), 2);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 7);

    // A copy of the image is the same store.
    ArrayStore copy(&array.Image());
    EXPECT_EQ(ValuesOf(copy), ValuesOf(array));
}

namespace {

class ArrayStoreFile : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    TempFolder folder;
};

}  // namespace

TEST_F(ArrayStoreFile, LoadReadsLetterCountAndTheStoredBody) {
    const double first[] = {0.5, 1.25, 2};
    const double second[] = {0, 1, 1, 0, 1, 1, 1, 1, 1};
    ArrayStore a(3, first), b(9, second), none;
    SectionedWriter out;
    TypedRecordWriter writer(out);
    writer.WriteArray(a);
    writer.WriteArray(b);
    writer.WriteArray(none);
    out.WriteByte('!');
    out.Save("arrays.dat");
    // Letter first, then count: the reverse of the image.
    EXPECT_EQ(out.Bytes()[0], 'e');
    EXPECT_EQ(out.Bytes()[1], 3);

    FileDataNodeIn node;
    node.Open("arrays.dat", true);
    ArrayStore readA, readB, readNone;
    readA.Load(node);
    readB.Load(node);
    readNone.Load(node);
    EXPECT_EQ(ValuesOf(readA), ValuesOf(a));
    EXPECT_EQ(ValuesOf(readB), ValuesOf(b));
    EXPECT_EQ(readB.Letter(), 'B');
    EXPECT_EQ(readNone.Letter(), 'U');
    char mark = 0;
    node.Read(&mark, 1, true);
    EXPECT_EQ(mark, '!');  // every store read exactly its stored size
}

TEST_F(ArrayStoreFile, LoadRefusesCountsAndLettersThatDoNotFitTheBody) {
    struct Case {
        char letter;
        int count;
        const char* message;
    };
    const Case cases[] = {
        {'d', 201, "Corrupted file"},  // 1,608 body bytes into 1,600
        {'d', 255, "Corrupted file"},
        {'Z', 1, "Corrupted file"},    // no known body size
        {'d', 3, "Read past end of file: bad.dat"},
    };
    for (const Case& c : cases) {
        SectionedWriter out;
        out.WriteByte(c.letter);
        out.WriteByte(c.count);
        out.WriteBytes(std::string(16, '\0').data(), 16);
        out.Save("bad.dat");
        FileDataNodeIn node;
        node.Open("bad.dat", true);
        ArrayStore array;
        EXPECT_EQ(MessageOf([&] { array.Load(node); }), c.message) << c.letter << c.count;
    }
}

TEST_F(ArrayStoreFile, TextFormReadsTheDoubleForm) {
    folder.WriteFile("text.dat", "d\n3\n1.5,2,300\nd\n201\n\nQ\n2\nnext\n");
    FileDataNodeIn node;
    node.Open("text.dat", true);
    node.TextForm = 1;
    ArrayStore array;
    array.Load(node);
    EXPECT_EQ(ValuesOf(array), (std::vector<double>{1.5, 2, 300}));
    EXPECT_EQ(array.Letter(), 'I');  // stored anew in its narrowest form
    EXPECT_EQ(MessageOf([&] { array.Load(node); }), "Storing more then MAXARRAYSTORE");
    char line[10];
    node.ReadLine(line, sizeof line);
    // Other letters hold no numbers in the text form.
    array.Load(node);
    EXPECT_EQ(array.Letter(), 'U');
    node.ReadLine(line, sizeof line);
    EXPECT_STREQ(line, "next");
}
