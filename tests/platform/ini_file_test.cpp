// The ini file as Windows profile files behave: what the program's settings
// and layouts depend on.

#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    IniFileTest() { folder_.Enter(); }
    TempFolder folder_;
};

TEST_F(IniFileTest, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
    folder_.WriteFile("Morva.prm", "[Main Menu]\r\n  Icon Style =  1  \r\n[Prm]\r\nHint_3=0\r\n");
    const IniFile ini("morva.PRM");
    EXPECT_EQ(ini.ReadString("main menu", "ICON STYLE", "x"), "1");
    EXPECT_TRUE(ini.ReadBool("MAIN MENU", "icon style", false));
    EXPECT_FALSE(ini.ReadBool("prm", "hint_3", true));
    EXPECT_EQ(ini.ReadString("Prm", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Nowhere", "Hint_3", "fallback"), "fallback");
}

TEST_F(IniFileTest, ABatchWritesTheFileOnceWhenItGoes) {
    folder_.WriteFile("Pick12.prm", "[Grid]\r\nRow Height 0=16\r\n");
    IniFile ini("Pick12.prm");
    {
        const IniFile::Batch batch(ini);
        ini.WriteInteger("Grid", "Row Height 1", 18);
        {
            const IniFile::Batch inner(ini);
            ini.WriteString("Plans", "Number", "7");
        }
        EXPECT_EQ(ini.ReadInteger("Grid", "Row Height 1", 0), 18);
        EXPECT_EQ(ini.ReadInteger("Plans", "Number", 0), 7);
        EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[Grid]\r\nRow Height 0=16\r\n");
    }
    EXPECT_EQ(IniFile("Pick12.prm").ReadInteger("Plans", "Number", 0), 7);
    EXPECT_EQ(IniFile("Pick12.prm").ReadInteger("Grid", "Row Height 1", 0), 18);
    // A batch that only read leaves the file alone, and nothing is created for it.
    {
        const IniFile missing("Missing.prm");
        const IniFile::Batch reading(missing);
        EXPECT_EQ(missing.ReadString("Plans", "Number", "none"), "none");
    }
    EXPECT_FALSE(folder_.Exists("Missing.prm"));
}

TEST_F(IniFileTest, OfARepeatedKeyTheFirstIsReadReplacedAndDeleted) {
    folder_.WriteFile("a.ini", "[S]\r\nK=first\r\nk=second\r\n");
    IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "first");
    ini.WriteString("S", "K", "changed");
    EXPECT_EQ(folder_.ReadFile("a.ini"), "[S]\r\nK=changed\r\nk=second\r\n");
    ini.DeleteKey("s", "k");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "second");
}

TEST_F(IniFileTest, NumbersThatDoNotParseGiveTheFallback) {
    folder_.WriteFile("a.ini", "[S]\r\nI=12x\r\nJ=-7\r\nF=2.5\r\nG=abc\r\nE=\r\n");
    const IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadInteger("S", "I", 4), 4);
    EXPECT_EQ(ini.ReadInteger("S", "J", 4), -7);
    EXPECT_EQ(ini.ReadInteger("S", "E", 4), 4);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 1), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "G", 1), 1);
}

TEST_F(IniFileTest, WritesCreateTheFileAndAddSectionsAndKeysInPlace) {
    IniFile ini("new.ini");
    EXPECT_FALSE(folder_.Exists("new.ini"));
    ini.WriteBool("Main Menu", "Icon Style", true);
    ini.WriteInteger("MainMenuForm", "Width", 325);
    ini.WriteBool("main menu", "Allow MSPD", false);
    ini.WriteFloat("Prm", "Rate", 0.1);
    EXPECT_EQ(folder_.ReadFile("new.ini"),
              "[Main Menu]\r\nIcon Style=1\r\nAllow MSPD=0\r\n\r\n[MainMenuForm]\r\nWidth=325\r\n\r\n[Prm]\r\n"
              "Rate=0.1\r\n");
    // Written beside and renamed over: nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(IniFileTest, KeepsWindows1252BytesAsTheyAre) {
    IniFile ini("a.ini");
    ini.WriteString("Main Menu", "agency", "Assurances Fr\xE9" "chette");
    EXPECT_EQ(ini.ReadString("Main Menu", "agency", ""), "Assurances Fr\xE9" "chette");
}

TEST_F(IniFileTest, ErasesAWholeSectionAndListsKeysInOrder) {
    folder_.WriteFile("a.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"x", "y"}));
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ValueExists("b", "Z"));
}

}  // namespace
