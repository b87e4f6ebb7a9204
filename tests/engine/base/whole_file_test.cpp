#include "engine/base/whole_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/error_text.h"
#include "tests/support/temp_folder.h"

namespace {

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    TempFolder folder;
};

// Bytes that differ at every offset, so that a lost or repeated chunk shows.
std::string Pattern(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

}  // namespace

// One read takes a file smaller than its buffer; larger files take more, and
// one that fills the buffer exactly needs the read that finds nothing.
TEST_F(WholeFileTest, EverySizeReadsWhole) {
    for (size_t size : {0u, 1u, 196u, 4095u, 4096u, 4097u, 8192u, 10000u}) {
        SCOPED_TRACE(size);
        const std::string written = Pattern(size);
        folder.WriteFile("data.bin", written);
        std::string bytes = "left over";
        ASSERT_TRUE(ReadWholeFile("data.bin", bytes));
        EXPECT_EQ(bytes, written);
    }
}

TEST_F(WholeFileTest, NamesAsTheEngineWritesThem) {
    folder.MakeFolder("Data");
    folder.WriteFile("Data/PROVTAX.INI", "[ON]\r\n");
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"Data\\PROVTAX.INI", true},
        {"data\\provtax.ini", true},  // any case of letters
        {"Data/PROVTAX.INI", true},
        {"Data\\MISSING.INI", false},
        {"Missing\\PROVTAX.INI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = "left over";
        EXPECT_EQ(ReadWholeFile(c.name, bytes), c.found);
        EXPECT_EQ(bytes, c.found ? "[ON]\r\n" : "");
    }
}

TEST_F(WholeFileTest, AFolderInPlaceOfTheFileIsReported) {
    folder.MakeFolder("folder.ini");
    std::string bytes;
    EXPECT_EQ(MessageOf([&] { ReadWholeFile("folder.ini", bytes); }),
              "Could not open folder.ini (a folder, not a file)");
}
