#include "engine/base/sectioned_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/sectioned_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// The same walk over a file as the category reader makes, told as text:
// what each call answered and, at the end, the message that stopped it.
template <typename Reader>
std::string Walk(Reader& reader) {
    std::string told;
    try {
        int32_t position = -1;
        told += reader.FindSection(position, "Head") ? "head@" + std::to_string(position) : "no head";
        uint32_t count = 0;
        told += " count " + std::to_string(reader.ReadCount(count));
        for (uint32_t i = 0; i < count && i < 4; ++i) {
            if (!reader.FindSection(position, "Item")) {
                told += " no item";
                break;
            }
            char text[6];
            const int length = reader.ReadString(text, 5);
            uint8_t byte = 0;
            reader.ReadByte(byte);
            told += " item@" + std::to_string(position) + " " + std::string(text, static_cast<size_t>(length)) +
                    "/" + std::to_string(byte);
        }
    } catch (const ExceptionError& e) {
        told += std::string(" thrown: ") + e.GetData();
    }
    return told;
}

// Sections to skip, a name that only begins as the one looked for, a string
// longer than the buffer takes; with backFirst, an end offset that points back.
std::vector<unsigned char> SampleFile(bool backFirst) {
    SectionedWriter out;
    out.BeginSection("Other section, its name longer than a word");
    out.WriteString("skipped");
    out.EndSection();
    out.BeginSection("Head");
    out.WriteCount(4);
    out.EndSection();
    out.BeginSection("Item");
    out.WriteString("abc");
    out.WriteByte(7);
    out.EndSection();
    if (backFirst) out.WriteSectionHeader(0, "Back");
    out.BeginSection("Items");
    out.EndSection();
    out.BeginSection("Item");
    out.WriteString("toolong");
    out.WriteByte(9);
    out.EndSection();
    return out.Bytes();
}

}  // namespace

// Every cut of a sample file, and the sample with each end offset and length
// spoilt, read by both readers: the same answers and the same messages.
TEST(SectionedBytesTest, AnswersAsTheStreamReaderDoes) {
    TempFolder folder;
    folder.Enter();
    std::vector<std::string> samples;
    for (bool backFirst : {false, true}) {
        const std::vector<unsigned char> whole = SampleFile(backFirst);
        for (size_t cut = 0; cut <= whole.size(); ++cut) samples.emplace_back(whole.begin(), whole.begin() + cut);
        for (size_t at = 0; at < whole.size(); ++at) {
            std::string spoilt(whole.begin(), whole.end());
            spoilt[at] = static_cast<char>(spoilt[at] ^ 0x40);
            samples.push_back(spoilt);
        }
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        folder.WriteFile("data.dat", samples[i]);
        FileDataNodeIn stream;
        stream.Open("data.dat", true);
        SectionedBytes bytes(samples[i].data(), samples[i].size(), "data.dat");
        const std::string expected = Walk(stream);
        EXPECT_EQ(Walk(bytes), expected);
    }
    // The whole samples reach what they were written for.
    const std::vector<unsigned char> plain = SampleFile(false);
    const std::vector<unsigned char> back = SampleFile(true);
    SectionedBytes plainReader(reinterpret_cast<const char*>(plain.data()), plain.size(), "data.dat");
    SectionedBytes backReader(reinterpret_cast<const char*>(back.data()), back.size(), "data.dat");
    EXPECT_NE(Walk(plainReader).find("abc/7 thrown: Corrupt file"), std::string::npos);
    EXPECT_NE(Walk(backReader).find("abc/7 no item"), std::string::npos);
}
