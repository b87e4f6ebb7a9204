/*
 * Fixes by example how bytes are converted between code page 437, Windows-1252 and UTF-8, and how
 * letters change case within Windows-1252. Tables give an input with its expected output, while
 * loops cover ranges where one rule holds for all bytes. UTF-8 that is malformed or has no
 * Windows-1252 equivalent turns into question marks and raises no error, and the tests fix how
 * many marks.
 */
#include "engine/base/text_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints because a value above 127, such as 0xC3, could not be listed as a char without a
// narrowing error where char is signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

}  // namespace

TEST(TextCodesOem, MapsCodePage437ToWindows1252) {
    struct Case {
        int oem;
        int ansi;
    } cases[] = {
        {0, 0},     {65, 65},   {127, 127}, {15, 164},  {20, 182},  {21, 167},  // signs among controls
        {128, 199}, {130, 233}, {143, 197}, {144, 201}, {154, 220}, {158, 80},
        {159, 131}, {160, 225}, {165, 209}, {166, 170}, {168, 191}, {176, 166},
        {179, 166}, {191, 43},  {196, 45},  {197, 43},  {205, 45},  {218, 43},
        {219, 166}, {220, 95},  {223, 175}, {224, 97},  {225, 223}, {230, 181},
        {240, 61},  {241, 177}, {246, 247}, {248, 176}, {253, 178}, {255, 160},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OemToAnsiChar(static_cast<unsigned char>(c.oem)), c.ansi) << c.oem;
}

TEST(TextCodesOem, PlainAsciiIsUnchanged) {
    for (int b = 1; b < 128; ++b) {
        if (b == 15 || b == 20 || b == 21) continue;
        EXPECT_EQ(OemToAnsiChar(static_cast<unsigned char>(b)), b);
    }
}

// This is not the mapping of OemToAnsiChar: byte 143 gives 229 here and 197 there, and 158 stays
// 158 here but becomes 80 there, so the two cannot share one table.
TEST(TextCodesWide, ReadsOnlyBytes128To167AsCodePage437) {
    struct Case {
        int byte;
        int wide;
    } cases[] = {
        {0, 0},     {65, 65},   {127, 127}, {128, 199}, {134, 229}, {143, 229},
        {142, 196}, {155, 162}, {158, 158}, {159, 402}, {165, 209}, {166, 169},
        {167, 174}, {168, 168}, {200, 200}, {255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(WideCharOf(static_cast<unsigned char>(c.byte))), c.wide) << c.byte;
}

TEST(TextCodesCase, UpperAndLowerIncludeAccentedLetters) {
    struct Case {
        int lower;
        int upper;
    } pairs[] = {
        {'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xF6, 0xD6}, {0xF8, 0xD8},
        {0xFE, 0xDE}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},
    };
    for (const Case& c : pairs) {
        // The distance between the cases varies: 0x20 for 0xE9, 0x10 for 0x9A and 0x60 for 0xFF.
        // The casts to unsigned char keep bytes above 127 from comparing as negative numbers.
        EXPECT_EQ(static_cast<unsigned char>(Cp1252ToUpper(static_cast<char>(c.lower))), c.upper);
        EXPECT_EQ(static_cast<unsigned char>(Cp1252ToLower(static_cast<char>(c.upper))), c.lower);
    }
}

TEST(TextCodesCase, NonLettersAndCaselessLettersStay) {
    // ÷ and × sit among the letters; ß and µ have no single-byte capital.
    for (int b : {0x31, 0x40, 0x5B, 0x80, 0xB5, 0xD7, 0xDF, 0xF7, 0x00}) {
        // 0xD7 and 0xF7 are 0x20 apart like a letter pair, so a plain range rule would turn one
        // into the other.
        EXPECT_EQ(static_cast<unsigned char>(Cp1252ToUpper(static_cast<char>(b))), b) << b;
        EXPECT_EQ(static_cast<unsigned char>(Cp1252ToLower(static_cast<char>(b))), b) << b;
    }
}

TEST(TextCodesCase, EveryCaseChangeReverses) {
    // Without these counts, functions that changed nothing would pass the loop.
    int changedUp = 0;
    int changedDown = 0;
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        if (Cp1252ToUpper(c) != c) {
            ++changedUp;
            EXPECT_EQ(Cp1252ToLower(Cp1252ToUpper(c)), c) << b;
        }
        if (Cp1252ToLower(c) != c) {
            ++changedDown;
            EXPECT_EQ(Cp1252ToUpper(Cp1252ToLower(c)), c) << b;
        }
    }
    // 26 ASCII, 30 of 0xE0-0xFE, and š œ ž ÿ.
    EXPECT_EQ(changedUp, 60);
    EXPECT_EQ(changedDown, 60);
}

TEST(TextCodesUtf8, Windows1252RangeFrom80To9F) {
    std::string bytes;
    for (int b = 0x80; b <= 0x9F; ++b) bytes += static_cast<char>(b);
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and come out as the code
    // points of the same number.
    EXPECT_EQ(Cp1252ToUtf8(bytes),
              "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
              "\u0090‘’“”•–—˜™š›œ\u009DžŸ");
}

TEST(TextCodesUtf8, ConvertsToUtf8) {
    EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
    // The literal is split because a hex escape takes in every hex digit that follows, and b, e
    // and c are hex digits.
    EXPECT_EQ(Cp1252ToUtf8("Qu\xE9" "bec"), "Québec");
    EXPECT_EQ(Cp1252ToUtf8("\xCEle \xA0\xFF"), "Île \u00A0ÿ");
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(TextCodesUtf8, EveryByteSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << b;
    }
}

// One mark replaces one character, whatever its length in UTF-8: the four-byte emoji and each
// three-byte ideograph give a single question mark.
TEST(TextCodesUtf8, ConvertsFromUtf8) {
    struct Case {
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"Québec", "Qu\xE9" "bec"},
        {"5 € – “x”", "5 \x80 \x96 \x93x\x94"},
        {"\u0081\u009D", "\x81\x9D"},
        {"\u0080\u009F", "??"},  // C1 controls the code page uses for other letters
        {"中文", "??"},
        {"a😀b", "a?b"},
        {"ŁĀ", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.utf8;
}

// E2 82 could begin a character, so together they give one mark; E0 80 could not, so E0, 80 and AF
// each give their own.
TEST(TextCodesUtf8, MalformedUtf8BecomesQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string expected;
    } cases[] = {
        {Bytes({0xC3}), "?"},                        // cut off at the end
        {Bytes({'a', 0xC3, 'b'}), "a?b"},            // the breaking byte is kept
        {Bytes({0xE2, 0x82, 'x'}), "?x"},            // one mark for the valid beginning
        {Bytes({0x80, 0xBF}), "??"},                 // stray continuation bytes
        {Bytes({0xC0, 0xAF}), "??"},                 // overlong '/'
        {Bytes({0xE0, 0x80, 0xAF}), "???"},          // overlong three-byte form
        {Bytes({0xED, 0xA0, 0x80}), "???"},          // surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), "????"},   // above U+10FFFF
        {Bytes({0xF5, 'a'}), "?a"},
        {Bytes({0xFF, 0xC3, 0xA9}), "?\xE9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected);
}
