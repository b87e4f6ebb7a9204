// The shared text routines: dates, amounts, commas, hexadecimal, file-name
// cleaning, key filters, the amount edits' keys and the touch abilities.

#include "frame/core/text_routines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>

#include "frame/core/amount_edit_keys.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/touch_capabilities.h"
#include "engine/api/exports.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Checks the helpers that turn dates, amounts and typed keys into text and back, mostly through
// tables of input and expected result. Routines that edit a field take the text and the caret
// together, so both are checked after each call. The first tests need no running program. Those on
// TextRoutinesWithEngine call Start first, then set fields of the shared InfoRec record and read
// the text made from them, with files placed in the fixture's folder and messages collected by its
// prompter.
TEST(TextRoutines, BasicDateStringSpacesTheFirstDayOfAMonth) {
    struct Case {
        TBasicDate date;
        int maxLength;
        const char* expected;
    } cases[] = {
        {{2015, 1, 1}, 40, "Jan  1, 2015"},
        {{2015, 1, 5}, 40, "Jan 05, 2015"},
        {{2015, 11, 1}, 40, "Nov  1, 2015"},
        {{2001, 3, 15}, 40, "Mar 15, 2001"},
        {{2015, 1, 1}, 6, "Jan  1"},
        {{2015, 13, 1}, 40, ""},
    };
    for (const Case& c : cases) {
        // Room for the longest limit used, 40 characters, and the closing null.
        char text[41];
        Util::SetBasicDateString(c.date, text, c.maxLength);
        EXPECT_STREQ(text, c.expected);
    }
}

// The width counts digits before the point: width 8 caps at 99,999,999.99 and width 10 at
// 9,999,999,999.99. Negative amounts and empty text give 0.
TEST(TextRoutines, StrippedTextToDoubleCapsAndFloors) {
    struct Case {
        const char* text;
        int width;
        double expected;
    } cases[] = {
        {"123,456,789.50", 8, 99999999.99},
        {"123,456,789.50", 10, 123456789.5},
        {"99,999,999,999", 10, 9999999999.99},
        {"-5", 8, 0},
        {"", 8, 0},
        {"1,000.25", 8, 1000.25},
        {" 12 ", 8, 12},
        {".5", 8, 0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Util::StrippedTextToDouble(c.text, c.width), c.expected) << c.text;
    // Text that is no plain number throws instead of counting as 0, and that includes "inf" and
    // "nan", which the C library's own parser accepts.
    for (const char* bad : {"abc", "12x", "inf", "nan", "1.2.3", "-", "+"})
        EXPECT_THROW(Util::StrippedTextToDouble(bad, 8), ConversionError) << bad;
}

// Pads to two places before the point but never cuts there; 1234.567 is rounded to 1234.57.
TEST(TextRoutines, MaskEditStringHasTwoDecimalsAndTwoPlaces) {
    EXPECT_EQ(Util::GetMaskEditString(5), "05.00");
    EXPECT_EQ(Util::GetMaskEditString(0.5), "00.50");
    EXPECT_EQ(Util::GetMaskEditString(12), "12.00");
    EXPECT_EQ(Util::GetMaskEditString(1234.567), "1234.57");
}

// A locale whose decimal separator is a comma, as on a French desktop.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(TextRoutines, NumberTextsUseAFullStopWhateverTheLocale) {
    // The locale owns the facet and deletes it. The global locale is shared by the whole process,
    // so the one before is kept and put back for the tests that follow.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(Util::GetMaskEditString(6.25), "06.25");
    EXPECT_DOUBLE_EQ(Util::StrippedTextToDouble("1,234.5", 8), 1234.5);
    std::locale::global(before);
}

TEST(TextRoutines, CommasGoInAndOutOfFaceAmounts) {
    std::string text = "250000";
    int caret = 6;
    // The digits are first padded to eight, "00250000", and then take a comma before each group of
    // three.
    Util::InsertCommas(text, caret);
    EXPECT_EQ(text, "00,250,000");
    EXPECT_EQ(caret, 10);  // two pads, two commas before it

    caret = 1;
    text = "1234";
    Util::InsertCommas(text, caret);
    EXPECT_EQ(text, "00,001,234");
    EXPECT_EQ(caret, 6);  // four pads and the first comma; the second comes after it

    text = "1,000,";
    caret = 6;
    Util::RemoveCommas(text, caret);
    EXPECT_EQ(text, "1000,");  // the comma just typed stays
    EXPECT_EQ(caret, 5);

    text = "00,250,000";
    // The caret stands just behind the first comma, so losing that comma moves it back by one; the
    // later comma does not affect it.
    caret = 3;
    Util::RemoveCommas(text, caret);
    EXPECT_EQ(text, "00250000");
    EXPECT_EQ(caret, 2);
}

// Commas and full stops among the leading zeros go too: "00,250,000" loses three characters and
// the caret moves from 10 to 7. In "0.5" two go, and the caret stops at 0. Text longer than ten
// keeps its last ten characters, with the caret left at 12.
TEST(TextRoutines, RemoveLZerosKeepsOneCharacterAndAtMostTen) {
    struct Case {
        const char* text;
        int caret;
        const char* expected;
        int expectedCaret;
    } cases[] = {
        {"00,250,000", 10, "250,000", 7},
        {"0.5", 1, "5", 0},
        {"0", 1, "0", 1},
        {"000", 0, "0", 0},
        {"123456789012", 12, "3456789012", 12},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        int caret = c.caret;
        Util::RemoveLZeros(text, caret);
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(caret, c.expectedCaret) << c.text;
    }
}

// An x starts the number afresh, so "0x1F" is 31 and "1x2" is 2. Blanks around the digits are
// skipped, and text with no digits gives 0.
TEST(TextRoutines, HextoIntReadsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"0x1F", 31}, {"1G", 1}, {"", 0}, {" ff ", 255}, {"1x2", 2}, {"7FFFFFFF", 0x7FFFFFFF}};
    for (const Case& c : cases) EXPECT_EQ(Util::HextoInt(c.text), c.expected) << c.text;
}

// Width 5 means six characters in all. OneSizeTxt returns padding and trimmed text; OneSize
// returns the padding alone, 6 - 3 = 3 blanks for "12*", and reports the star. Text longer than
// the room gives no padding.
TEST(TextRoutines, OneSizePadsToOneMoreThanTheWidth) {
    bool star = false;
    EXPECT_EQ(Util::OneSizeTxt(5, " abc ", star), "   abc");
    EXPECT_FALSE(star);
    EXPECT_EQ(Util::OneSize(5, "12*", star), "   ");
    EXPECT_TRUE(star);
    EXPECT_EQ(Util::OneSize(2, "abcdef", star), "");
}

TEST(TextRoutines, TextCleaningAndSearching) {
    EXPECT_EQ(Util::Strfixup("a/b:c"), "a-b-c");
    EXPECT_EQ(Util::Strfixup("/\\:*\"<>|ok"), "--------ok");

    std::string text = "Dear {client1}, {Client1}";
    // The search ignores case and replaces the first match only, so "{client1}" goes and the exact
    // "{Client1}" after it stays.
    EXPECT_TRUE(Util::SearchReplace(text, "{Client1}", "Ann"));
    EXPECT_EQ(text, "Dear Ann, {Client1}");
    EXPECT_FALSE(Util::SearchReplace(text, "{Agent}", "Bob"));
    EXPECT_FALSE(Util::SearchReplace(text, "", "Bob"));

    // The literal is split because a hex escape takes every hex digit after it and would swallow
    // the e of "end". The item starting with that character is dropped, but "b" behind it stays.
    std::vector<std::string> items = {"a", "", "\x1A" "end", "b"};
    Util::CleanUpWemb(items);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
}

TEST(TextRoutines, DecimalAlignPutsThePoint5PixelsFromTheEdge) {
    const Util::TextWidth sevenEach = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
    // "123.00" is 42 pixels: 100 - 42 - 5.
    EXPECT_EQ(Util::DecimalAlign("123.4", sevenEach, {10, 100}), 53);
    // Text without decimals is measured as if it had two, so it lines up with "123.4".
    EXPECT_EQ(Util::DecimalAlign("123", sevenEach, {10, 100}), 53);
    // Measured as it stands: 100 - 35 - 5 = 60.
    EXPECT_EQ(Util::DecimalAlignNoDec("123.4", sevenEach, {10, 100}), 60);
    // 50 - 42 - 5 would be 3, left of the rectangle's 10, and the result is 0.
    EXPECT_EQ(Util::DecimalAlign("123.4", sevenEach, {10, 50}), 0);
}

TEST(TextRoutines, WritestringWritesSingleBytes) {
    std::ostringstream out;
    // The count is in bytes: the accented letter is one byte, not the two of UTF-8, and
    // WritestringLn counts its "\r\n" as well.
    EXPECT_EQ(Util::Writestring(out, "Caf\xE9"), 4);
    EXPECT_EQ(Util::WritestringLn(out, "!"), 3);
    EXPECT_EQ(out.str(), "Caf\xE9!\r\n");
}

TEST(TextRoutines, NamesAndSigns) {
    EXPECT_EQ(Util::GetProvinceText('>'), "Alberta");
    EXPECT_EQ(Util::GetProvinceText('H'), "Quebec");
    EXPECT_EQ(Util::GetProvinceText('J'), "Yukon Territories");
    EXPECT_EQ(Util::GetProvinceText('K'), "Canada");
    EXPECT_EQ(Util::GetProvinceText('='), "Canada");
    EXPECT_EQ(Util::CircleR(), "\xAE");
    EXPECT_EQ(Util::CircleC(), "\xA9");
}

// False does not mean refused: separators, backspace and Enter return false yet keep their
// character. A refused key is the one set to 0.
TEST(TextRoutines, NumberKeysPassAndOthersBecomeZero) {
    struct Case {
        char key;
        bool digit;
        char after;
    } cases[] = {{'5', true, '5'}, {'.', false, '.'}, {',', false, ','}, {'\b', false, '\b'},
                 {'\r', false, '\r'}, {'a', false, 0}, {'-', false, 0}};
    for (const Case& c : cases) {
        char key = c.key;
        EXPECT_EQ(Util::DoNumbersOnKeyPress(key), c.digit) << int(c.key);
        EXPECT_EQ(key, c.after) << int(c.key);
    }
    // Text with no digit other than zero collapses to a single "0".
    for (const char* zero : {"", ",", ".", "0.00", "0,000"}) EXPECT_EQ(Util::ebZeroOutInvalid(zero, 10), "0") << zero;
    EXPECT_EQ(Util::ebZeroOutInvalid("12", 10), "12");
}

TEST(TextRoutines, AmountEditKeysOverwriteAndCutAtTheFullStop) {
    using Util::AmountKey;
    struct Case {
        const char* text;
        int caret;
        bool insert;
        AmountKey key;
        const char* expected;
        int selStart, selLength;
    } cases[] = {
        // Leading zeros go; the character at the caret is selected for typing over.
        {"00,250,000", 0, false, AmountKey::Digit, "250,000", 0, 1},
        // A comma at the caret: the rest goes.
        {"1,000", 1, false, AmountKey::Digit, "1", 1, 0},
        {"12,500", 2, false, AmountKey::FullStop, "12", 2, 0},
        // A full edit types over even in insert mode; the caret at 10 steps back.
        {"12,345,678", 10, true, AmountKey::Digit, "12,345,678", 9, 1},
        {"1234", 2, true, AmountKey::FullStop, "12", 2, 0},
        {"1234", 2, true, AmountKey::Digit, "1234", 2, 0},
        {"0", 0, false, AmountKey::Digit, "", 0, 0},
        // Arrows step over commas.
        {"1,000", 0, false, AmountKey::Right, "1,000", 1, 0},
        {"1,000", 2, false, AmountKey::Left, "1,000", 1, 0},
        {"1,000", 3, false, AmountKey::Left, "1,000", 3, 0},
    };
    // The routine only prepares the edit for the key, it does not type it. A selection of length 1
    // makes the coming digit replace that character, and a lone "0" is emptied so the digit stands
    // alone. Left from 2 in "1,000" moves to 1, past the comma; from 3 there is no comma to pass
    // and the caret stays.
    for (const Case& c : cases) {
        Util::EditState edit{c.text, c.caret, 0};
        bool insert = c.insert;
        Util::ebGeneralKeyDown(edit, insert, c.key);
        EXPECT_EQ(edit.text, c.expected) << c.text << " at " << c.caret;
        EXPECT_EQ(edit.selStart, c.selStart) << c.text << " at " << c.caret;
        EXPECT_EQ(edit.selLength, c.selLength) << c.text << " at " << c.caret;
        // Of these keys only Insert switches the mode, as the check after the loop shows.
        EXPECT_EQ(insert, c.insert);
    }
    Util::EditState edit{"1", 0, 0};
    bool insert = false;
    Util::ebGeneralKeyDown(edit, insert, AmountKey::Insert);
    EXPECT_TRUE(insert);
}

TEST(TextRoutines, TouchCapabilitiesFollowTheInputDevices) {
    using Util::InputDeviceInfo;
    const auto of = [](std::vector<InputDeviceInfo> devices) { return Util::TouchCapabilitiesOf(devices); };
    EXPECT_TRUE(of({}).Empty());
    // A touch pad alone does not count as touch, whatever its number.
    EXPECT_TRUE(of({{InputDeviceInfo::Mouse, 1}, {InputDeviceInfo::TouchPad, 5}}).Empty());

    const Util::TTouchCapabilities screen = of({{InputDeviceInfo::Mouse, 1}, {InputDeviceInfo::TouchScreen, 10}});
    for (auto c : {Util::tcTabletPC, Util::tcIntTouch, Util::tcMultiTouch, Util::tcReady}) EXPECT_TRUE(screen.Has(c));
    for (auto c : {Util::tcExtTouch, Util::tcIntPen, Util::tcExtPen}) EXPECT_FALSE(screen.Has(c));

    const Util::TTouchCapabilities pen = of({{InputDeviceInfo::Pen, 1}});
    EXPECT_TRUE(pen.Has(Util::tcTabletPC));
    EXPECT_TRUE(pen.Has(Util::tcIntPen));
    EXPECT_FALSE(pen.Has(Util::tcIntTouch));
}

class TextRoutinesWithEngine : public FrameTest {
protected:
    // The demo set is written first, for the program to start on. Tests call this themselves
    // rather than through SetUp.
    void Start() {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
    }
};

TEST_F(TextRoutinesWithEngine, StateLicenseLineComesFromTheStatesLine) {
    Start();
    EXPECT_EQ(Util::VellomarkName(), "Vellomark Software, Inc.");
    // State 0 gives an empty line without looking for the file: the single box counted below comes
    // from state 33.
    Util::InfoRec()->xstate_num = 0;
    EXPECT_EQ(Util::GetStateLicenseNum(), "");

    Util::InfoRec()->xstate_num = 33;
    EXPECT_EQ(Util::GetStateLicenseNum(), "");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    // rfind from position 0 asks whether the text starts this way; what follows is left open.
    EXPECT_EQ(prompter_.boxes[0].text.rfind("File: \"state.lic\" appears to be missing Please call Vellomark at ", 0), 0u);

    {
        // The name differs in case from the "state.lic" asked for and must still be found. Binary
        // mode keeps "\r\n" as written on Windows.
        std::ofstream file(folder_.PathOf("State.LIC"), std::ios::binary);
        for (int line = 1; line < 33; ++line) file << "\r\n";
        file << "NY-123 \r\nlast\r\n";
    }
    // The blank at the end of the file's line is kept.
    EXPECT_EQ(Util::GetStateLicenseNum(), "NY(B) Life License Number NY-123 ");
    Util::InfoRec()->xstate_num = 2;  // a blank line
    EXPECT_EQ(Util::GetStateLicenseNum(), "");
    EXPECT_EQ(Util::GetFileLine("state.lic", 34), "last");
    EXPECT_EQ(Util::GetFileLine("state.lic", 35), "");
    EXPECT_EQ(Util::GetFileLine("state.lic", 0), "");
    // Blank lines and line numbers outside the file give empty text quietly; the only box is still
    // the one for the missing file.
    EXPECT_EQ(prompter_.boxes.size(), 1u);
}

TEST_F(TextRoutinesWithEngine, FaceAmountTextLosesItsLeadingZerosAndCommas) {
    Start();
    Util::InfoRec()->ClientInfo[0].FaceAmount = 250000;
    EXPECT_EQ(Util::GetFaceAmountStr(0), "250,000");
    // A zero amount keeps one "0" rather than becoming empty.
    Util::InfoRec()->ClientInfo[0].FaceAmount = 0;
    EXPECT_EQ(Util::GetFaceAmountStr(0), "0");
    EXPECT_EQ(Util::MorvaDate(), (CalendarDate{2026, 12, 16}));
}

}  // namespace
