#include "engine/base/file_ini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/error_text.h"
#include "tests/support/temp_folder.h"

namespace {

class FileIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        folder.WriteFile("provtax.ini",
                         "ignored line\r\n"
                         "0=before any section\r\n"
                         "[Tax]\r\n"
                         "1=0.05\r\n"
                         "1=0.07\r\n"
                         " 1=0.09\r\n"
                         "x=y=z\r\n"
                         "bad=abc\r\n"
                         "[Broken\r\n"
                         "2=still Tax\r\n"
                         "junk [Other] junk\r\n"
                         "1=0.13\r\n"
                         "empty=\r\n");
    }
    TempFolder folder;
};

}  // namespace

TEST_F(FileIniTest, LastOfEqualKeysWinsAndKeysAreTakenAsWritten) {
    FileIni ini("PROVTAX.INI");
    ASSERT_TRUE(ini.IsLoaded());
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // null: absent
    };
    const Case cases[] = {
        {"Tax", "1", "0.07"},            // the later of two equal keys
        {"Tax", " 1", "0.09"},           // a leading blank makes another key
        {"Tax", "x", "y=z"},             // split at the first "="
        {"Tax", "2", "still Tax"},       // "[" without "]" changes nothing
        {"Other", "1", "0.13"},          // the section is the text between the brackets
        {"Other", "empty", ""},
        {"", "0", "before any section"},
        {"tax", "1", nullptr},           // case counts
        {"Tax", "x=y", nullptr},
        {"Tax", "ignored line", nullptr},
    };
    for (const Case& c : cases) {
        xrstring value("unchanged");
        const bool found = ini.GetString(c.section, c.key, value);
        EXPECT_EQ(found, c.value != nullptr) << c.section << "/" << c.key;
        EXPECT_STREQ(value.GetData(), c.value ? c.value : "unchanged") << c.section << "/" << c.key;
    }
}

TEST_F(FileIniTest, GetFloatConvertsOrLeavesTheValue) {
    FileIni ini("provtax.ini");
    float value = -1;
    EXPECT_TRUE(ini.GetFloat("Tax", "1", value));
    EXPECT_FLOAT_EQ(value, 0.07f);
    EXPECT_TRUE(ini.GetFloat("Tax", "bad", value));
    EXPECT_EQ(value, 0.0f);
    value = -1;
    EXPECT_FALSE(ini.GetFloat("Tax", "3", value));
    EXPECT_EQ(value, -1.0f);
}

TEST_F(FileIniTest, MissingFileLoadsNothingAndLoadReadsAgain) {
    FileIni missing("nothere.ini");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Find("Tax", "1"), nullptr);

    folder.WriteFile("later.ini", "[A]\nk=1\n");
    FileIni later("later.ini");
    folder.WriteFile("later.ini", "[A]\nk=2\n");
    later.Load();
    xrstring value;
    ASSERT_TRUE(later.GetString("A", "k", value));
    EXPECT_STREQ(value.GetData(), "2");  // the old entries were dropped
}

// Only a file that is not there loads nothing quietly: a folder in its place
// is reported.
TEST_F(FileIniTest, AFolderInPlaceOfTheFileIsReported) {
    folder.MakeFolder("folder.ini");
    EXPECT_EQ(MessageOf([] { FileIni ini("folder.ini"); }), "Could not open folder.ini (a folder, not a file)");
}

// Lines are taken as a line reader of 4,096 characters gives them: carriage
// returns anywhere in a line go, the rest of a longer line is lost, a zero
// byte ends the line, and the last line needs no line feed. The long line
// also carries the file past the first read of 4 KB.
TEST_F(FileIniTest, LinesAreCutAsALineReaderCutsThem) {
    const std::string longValue(5000, 'v');
    const std::string zero(1, '\0');
    folder.WriteFile("cut.ini", "[A]\nc\rr=x\ry\r\nlong=" + longValue + "\nnul=ab" + zero + "=cd\nn" + zero +
                                    "ul2=1\n[B]\nlast=end");
    FileIni ini("cut.ini");
    struct Case {
        const char* section;
        const char* key;
        std::string value;  // "-": absent
    };
    const Case cases[] = {
        {"A", "cr", "xy"},
        {"A", "long", std::string(4096 - 5, 'v')},
        {"A", "nul", "ab"},
        {"A", "n", "-"},
        {"A", "ul2", "-"},
        {"B", "last", "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        xrstring value("-");
        EXPECT_EQ(ini.GetString(c.section, c.key, value), c.value != "-");
        EXPECT_EQ(std::string(value.GetData()), c.value);
    }
}

TEST_F(FileIniTest, AFileWithoutEntriesIsNotLoaded) {
    folder.WriteFile("none.ini", "[Tax]\r\n; no entry\r\n\r\n");
    FileIni ini("none.ini");
    EXPECT_FALSE(ini.IsLoaded());
    folder.WriteFile("empty.ini", "");
    FileIni empty("empty.ini");
    EXPECT_FALSE(empty.IsLoaded());
}

// Values convert exactly as the C library converts them, whether written
// plainly or not; the random ones reach the longest plain values converted
// without the library.
TEST_F(FileIniTest, ValuesConvertAsTheCLibraryConvertsThem) {
    std::vector<std::string> values = {"2.0", "13", "0.075", "5.", ".5", ".", "", "0", "007.50", "-1.5", "+2",
                                       " 3", "1e2", "2.0 %", "1.2.3", "0x10", "inf", "nan", "abc",
                                       "9007199254740991", "9007199254740993", "0.1000000000000000000001",
                                       "1.0000000000000000000000", "123456789012345.678901"};
    std::mt19937_64 random(20);
    for (int i = 0; i < 2000; ++i) {
        std::string digits = std::to_string(random() % 100000000000000000ull);
        const size_t point = random() % (digits.size() + 1);
        values.push_back(digits.insert(point, "."));
    }
    std::string text = "[V]\n";
    for (size_t i = 0; i < values.size(); ++i) text += std::to_string(i) + "=" + values[i] + "\n";
    folder.WriteFile("values.ini", text);
    FileIni ini("values.ini");
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        float value = -1;
        ASSERT_TRUE(ini.GetFloat("V", std::to_string(i).c_str(), value));
        const float expected = static_cast<float>(std::strtod(values[i].c_str(), nullptr));
        EXPECT_TRUE(std::memcmp(&value, &expected, sizeof value) == 0 || (value != value && expected != expected));
    }
}
