// The agent's face amount list and its stored form.

#include "quote/client/face_value_list.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks the list of face amounts from typed text to settings file. Typed text is first brought to
// one form, digits grouped by commas, and the list keeps its values in that form, in numeric order
// and without duplicates. The store then writes the values under numbered keys with a count, and
// reading falls back to the factory values when nothing usable is there.
TEST(FaceAmountListValues, NormalisedForm) {
    const struct {
        const char* typed;
        std::optional<std::string> value;
    } cases[] = {
        {"1000000", "1,000,000"}, {"", "0"},          {"050,000", "50,000"},    {"0", "0"},
        {"12,5000", "125,000"},   {" 75000 ", "75,000"}, {"99999999", "99,999,999"},
        {"000000001", "1"},
        // More than 8 digits is no amount the field can hold.
        {"123456789", std::nullopt},
    };
    // Commas may stand anywhere in the typed text, since the digits are grouped anew: "12,5000"
    // becomes 125000 and then "125,000". The limit of eight counts digits after leading zeros are
    // dropped, so "000000001" is accepted as 1.
    for (const auto& c : cases) EXPECT_EQ(NormaliseFaceValue(c.typed), c.value) << c.typed;
}

TEST(FaceAmountListValues, OnlyDigitsAndCommasPassTheCheck) {
    EXPECT_TRUE(CheckFaceEdit(" 1,000 "));
    EXPECT_TRUE(CheckFaceEdit(""));
    EXPECT_FALSE(CheckFaceEdit("12a00"));
    EXPECT_FALSE(CheckFaceEdit("1.5"));
}

TEST(FaceAmountListValues, AddedOnceInNumericOrder) {
    FaceValueList list;
    list.RestoreFactoryDefaults();
    ASSERT_EQ(list.Count(), 18);
    EXPECT_EQ(list.Values()[1], "50,000");
    // Adding a value that is already in the list succeeds without changing the count; false is
    // kept for text that is no valid amount.
    EXPECT_TRUE(list.Add("1000000"));
    EXPECT_EQ(list.Count(), 18);  // already there
    EXPECT_TRUE(list.Add("800000"));
    ASSERT_EQ(list.Count(), 19);
    EXPECT_EQ(list.Values()[10], "750,000");
    // Order is by number, not by text: as text, "1,000,000" would come before "750,000".
    EXPECT_EQ(list.Values()[11], "800,000");
    EXPECT_EQ(list.Values()[12], "1,000,000");
    EXPECT_FALSE(list.Add("123456789"));
    EXPECT_EQ(list.Count(), 19);
}

TEST(FaceAmountListStore, ReadAndWrite) {
    TempFolder folder;
    IniFile ini(folder.PathOf("Morva.prm"));
    // Missing: the factory values.
    EXPECT_EQ(ReadFaceList(ini), FactoryFaceValues());
    FaceValueList list;
    list.RestoreFactoryDefaults();
    WriteFaceList(list.Values(), ini);
    // FaceCount holds the index of the last value, not how many there are: 18 values are written
    // as keys 0 to 17.
    EXPECT_EQ(ini.ReadInteger("Clientform", "FaceCount", -1), 17);
    EXPECT_EQ(ini.ReadString("Clientform", "Face1", ""), "50,000");
    WriteFaceList({"100,000", "250,000", "5,000,000"}, ini);
    EXPECT_EQ(ReadFaceList(ini), (std::vector<std::string>{"100,000", "250,000", "5,000,000"}));
    // A single stored value reads back as the factory list.
    ini.EraseSection("Clientform");
    // One value gives a FaceCount of 0, which the reader treats like a missing list.
    WriteFaceList({"0"}, ini);
    EXPECT_EQ(ini.ReadInteger("Clientform", "FaceCount", -1), 0);
    EXPECT_EQ(ReadFaceList(ini), FactoryFaceValues());
    // A count past the stored keys fills with 100,000.
    ini.WriteInteger("Clientform", "FaceCount", 2);
    // A count of 2 asks for Face0 to Face2. Just Face0 was written after the section was erased,
    // so the other two take the default.
    EXPECT_EQ(ReadFaceList(ini), (std::vector<std::string>{"0", "100,000", "100,000"}));
}

}  // namespace
