#include "engine/base/typed_record_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/sectioned_writer.h"

namespace {

std::string Decoded(const std::vector<unsigned char>& packed) {
    xrstring text;
    text.DecodePacked(static_cast<int>(packed.size()), packed.data());
    return std::string(text.GetData(), text.Length());
}

}  // namespace

TEST(TypedRecordWriter, PackedBitsAreMostSignificantFirstAndFilledWithOnes) {
    struct Case {
        const char* text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"", {}},
        {"e", {0x9F}},         // entry 1: 1 00, then 11111
        {" e", {0x27}},        // 00, 1 00, then 111
        {"c", {0x67}},         // entry 9: 01 1 00, then 111
        {"    ", {0x00}},      // four blanks fill one byte exactly
        {"     ", {0x00, 0x3F}},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> packed = TypedRecordWriter::PackText(c.text, static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(packed, c.bytes) << '"' << c.text << '"';
        EXPECT_EQ(Decoded(packed), c.text) << '"' << c.text << '"';
    }
}

TEST(TypedRecordWriter, EveryByteValueRoundTripsAndFillingDecodesToNothing) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Decoded(TypedRecordWriter::PackText(all.data(), 256)), all);
    // Each prefix of a long text: whatever filling its last byte needs adds no character.
    for (size_t n = 0; n <= 40; ++n) {
        const std::string text = all.substr(200, n);
        EXPECT_EQ(Decoded(TypedRecordWriter::PackText(text.data(), static_cast<int>(n))), text) << n;
    }
}

TEST(TypedRecordWriter, RefusesItemsLongerThanTheReaderTakes) {
    SectionedWriter out;
    TypedRecordWriter writer(out);
    // 300 letters 'q' (entry 66: eight "01" pairs, two 1s, 00 = 20 bits) pack to 750 bytes.
    EXPECT_THROW(writer.WriteShortText(std::string(300, 'q').c_str()), ExceptionError);
    // 1,000 of them take 2,500 bytes, over the 2,048 an S item holds.
    EXPECT_THROW(writer.WriteItem(vStruct::vItem(xrstring(std::string(1000, 'q').c_str()), "")), ExceptionError);
    const std::string big(2049, 'x');
    EXPECT_THROW(TypedRecordWriter::CompressBlock(big.data(), 2049), ExceptionError);
    EXPECT_EQ(out.Position(), 0);  // nothing half-written

    vStruct withGap;
    withGap.SetCount(1);
    EXPECT_THROW(writer.WriteRecord(withGap), ExceptionError);
}
