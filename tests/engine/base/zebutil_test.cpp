/*
 * Checks the engine's base helpers: entering folders from drive-letter paths, rounding, the state
 * and province tables, packed decimal bytes, number formatting and small text edits. Most tests
 * walk a local table of inputs and expected results, and stream the inputs into the failure
 * message so that a broken row can be found. The helpers work on character buffers owned by the
 * caller, so the tests supply writable arrays, and OnBuffer does this for functions that edit text
 * in place. The SetCWD tests change the current folder of the whole process, so each one works
 * from its own temporary folder.
 */
#include "engine/base/zebutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Resolves links and dots, so that two spellings of one folder compare equal as text.
std::string CurrentFolder() { return fs::canonical(fs::current_path()).string(); }

// Runs a buffer function on a copy of text in a buffer large enough for any case.
template <typename F>
std::string OnBuffer(const std::string& text, F f) {
    char buffer[FormatBufferSize] = {};
    // The copy is needed because f edits in place, and growing edits such as InsertText need the
    // spare room after the text.
    std::strcpy(buffer, text.c_str());
    f(buffer);
    // The result becomes a std::string, cut at the first null, before the local buffer goes away.
    return buffer;
}

}  // namespace

TEST(ZebUtilSetCWD, EntersRelativeFolderMatchingCaseAndUpperCasesDrive) {
    TempFolder folder;
    folder.MakeFolder("Rates/Joint");
    folder.Enter();
    // No backslash follows the colon, so the rest is resolved from the current folder. It is an
    // array and not a literal pointer because SetCWD writes to it.
    char path[] = "c:rates\\JOINT";

    EXPECT_TRUE(SetCWD(path));

    // Only the drive letter is rewritten; the folder names keep the caller's case even though the
    // folder on disk is Rates/Joint.
    EXPECT_STREQ(path, "C:rates\\JOINT");
    EXPECT_EQ(CurrentFolder(), fs::canonical(folder.PathOf("Rates/Joint")).string());
}

TEST(ZebUtilSetCWD, EntersAbsoluteWindowsFormPath) {
    TempFolder folder;
    folder.MakeFolder("Data");
    folder.Enter();
    // Gives a real absolute path in Windows form: a folder /tmp/x would become d:\tmp\x\DATA once
    // the slashes are turned.
    std::string windows = "d:" + fs::canonical(folder.Path()).string() + "/DATA";
    for (char& c : windows)
        if (c == '/') c = '\\';
    std::vector<char> path(windows.begin(), windows.end());
    path.push_back('\0');
    // Leaves the temporary folder first, so that ending in Data shows the path itself was
    // followed.
    fs::current_path("/");

    EXPECT_TRUE(SetCWD(path.data()));

    EXPECT_EQ(path[0], 'D');
    EXPECT_EQ(CurrentFolder(), fs::canonical(folder.PathOf("Data")).string());
}

TEST(ZebUtilSetCWD, MissingFolderFailsAndStaysPut) {
    TempFolder folder;
    folder.Enter();
    std::string before = CurrentFolder();
    char missing[] = "e:\\no\\such\\folder";
    char bareDrive[] = "f:";
    char noDrive[] = "nowhere";

    EXPECT_FALSE(SetCWD(missing));
    // The drive letter is upper-cased even when the call fails.
    EXPECT_STREQ(missing, "E:\\no\\such\\folder");
    // A drive with no folder after it succeeds and moves nowhere, which the last check of this
    // test confirms.
    EXPECT_TRUE(SetCWD(bareDrive));
    EXPECT_STREQ(bareDrive, "F:");
    EXPECT_FALSE(SetCWD(noDrive));
    // Without a colon the first letter is not a drive, so it stays lower case.
    EXPECT_STREQ(noDrive, "nowhere");
    EXPECT_EQ(CurrentFolder(), before);
}

TEST(ZebUtilRound, RoundValueModes) {
    struct Case {
        double value;
        // N rounds to the nearest whole number, U goes up, and D goes down, as do the unknown
        // letters tried here. Down means towards minus infinity, not towards zero: -2.1 gives -3.
        char mode;
        double expected;
    } cases[] = {
        {2.4999999995, 'N', 3},  // within the 1e-9 allowance above a half
        {2.4999999, 'N', 2},
        {2.5, 'N', 3},
        {-2.5, 'N', -2},  // halves go up, not away from zero
        {-2.6, 'N', -3},
        {2.1, 'U', 3},
        {-2.1, 'U', -2},
        {2.9, 'D', 2},
        {2.9, 'n', 2},  // mode letters are case sensitive
        {-2.1, 'X', -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundValue(c.value, c.mode), c.expected) << c.value << " " << c.mode;
}

TEST(ZebUtilRound, RoundToCentsAbsorbsBinaryError) {
    // 1.005 * 100 is 100.49999999999999 and 2.675 * 100 is 267.49999999999997; the
    // 1e-9 allowance carries both up.
    EXPECT_DOUBLE_EQ(RoundToCents(1.005), 1.01);
    EXPECT_DOUBLE_EQ(RoundToCents(2.675), 2.68);
    EXPECT_DOUBLE_EQ(RoundToCents(2.344), 2.34);
    // Halves go up for negative amounts too: -100.5 cents becomes -100, while -100.6 becomes -101.
    EXPECT_DOUBLE_EQ(RoundToCents(-1.005), -1.00);
    EXPECT_DOUBLE_EQ(RoundToCents(-1.006), -1.01);
}

TEST(ZebUtilRound, InRangeIncludesBothEnds) {
    EXPECT_TRUE(InRange(1, 1, 2));
    EXPECT_TRUE(InRange(2, 1, 2));
    EXPECT_FALSE(InRange(0.999, 1, 2));
    EXPECT_FALSE(InRange(2.001, 1, 2));
    // Reversed bounds are not swapped, so nothing lies between them: 1.5 is already below the
    // lower bound of 2.
    EXPECT_FALSE(InRange(1.5, 2, 1));
}

TEST(ZebUtilStates, IndexesWrapAroundTheTable) {
    struct Case {
        bool canadian;
        int index;
        const char* code;
        // The index reduced to the table, which has 57 US entries or 14 Canadian ones, counting
        // entry 0. So 119 - 2 * 57 = 5, and -58 + 2 * 57 = 56.
        int wrapped;
    } cases[] = {
        {false, 57, "??", 0},      {false, -1, "AS", 56},   {false, 119, "CA", 5},
        {false, -58, "AS", 56},    {false, 33, "NY(B)", 33}, {false, 52, "NY(NB)", 52},
        {true, 14, "??", 0},       {true, -1, "YT", 13},    {true, 11, "QC", 11},
        {false, INT_MIN, "IA", 16},  // -2147483648 + 57 * 37675152 = 16
    };
    for (const Case& c : cases) {
        char buffer[StateTextSize];
        EXPECT_EQ(GetStateCode(c.canadian, c.index, buffer), c.wrapped) << c.index;
        EXPECT_STREQ(buffer, c.code) << c.index;
    }
}

TEST(ZebUtilStates, NamesInEnglishAndFrench) {
    struct Case {
        bool canadian;
        int index;
        bool french;
        // Accented letters are single bytes. The literals are split after them because a hex
        // escape swallows every hex digit that follows, and c, d and b are hex digits.
        const char* name;
    } cases[] = {
        {false, 0, false, "Quote all states"},
        {false, 9, false, "Dist. Columbia"},
        {false, 52, false, "NY Non-Bus"},
        {false, 58, false, "Alabama"},
        {false, 11, true, "Georgia"},  // the US table has no French names
        {true, 0, false, "Quote all Provinces"},
        {true, 0, true, "citez toutes les provinces"},
        {true, 5, false, "Newfoundland and Labrador"},
        {true, 6, true, "Nouvelle-\xC9" "cosse"},
        {true, 10, true, "\xCEle-du-Prince-\xC9" "douard"},
        {true, 11, true, "Qu\xE9" "bec"},
        {true, 11, false, "Quebec"},
    };
    for (const Case& c : cases) {
        char buffer[StateTextSize];
        // Names wrap like codes: US index 58 is 58 - 57 = 1, Alabama.
        GetStateText(c.canadian, c.index, buffer, c.french);
        EXPECT_STREQ(buffer, c.name) << c.index;
    }
}

TEST(ZebUtilStates, EveryCodeLooksUpToItsOwnIndex) {
    // Also proves the codes are unique and the counts match the tables.
    for (bool canadian : {false, true}) {
        int count = GetStateCount(canadian);
        EXPECT_EQ(count, canadian ? 13 : 56);
        // The count leaves out entry 0, the one for all states, so the loop must include count
        // itself to reach the last entry.
        for (int i = 0; i <= count; ++i) {
            char code[StateTextSize];
            EXPECT_EQ(GetStateCode(canadian, i, code), i);
            EXPECT_EQ(GetStateNum(canadian, code), i) << code;
        }
    }
}

TEST(ZebUtilStates, CodeLookupIsExact) {
    EXPECT_EQ(GetStateNum(false, "NY(NB)"), 52);
    EXPECT_EQ(GetStateNum(false, "ny(b)"), -1);
    EXPECT_EQ(GetStateNum(false, "NY"), -1);
    EXPECT_EQ(GetStateNum(false, "??"), 0);
    EXPECT_EQ(GetStateNum(false, ""), -1);
    EXPECT_EQ(GetStateNum(false, "QC"), -1);
    EXPECT_EQ(GetStateNum(true, "QC"), 11);
    EXPECT_EQ(GetStateNum(true, "CA"), -1);
}

TEST(ZebUtilPacked, ReadPackedDecimalByTypeAndKind) {
    const unsigned char four[] = {0x12, 0x34, 0x56, 0x78};
    // The two-byte arrays are paired only with kind 2, so no case asks for a byte past their end.
    const unsigned char two[] = {0x12, 0x34};
    const unsigned char bad[] = {0xFF, 0x0A};
    struct Case {
        const unsigned char* bytes;
        // Places the decimal point: the bytes 12 34 56 read as 123456 for type 5, 1234.56 for type
        // 3 and 12.3456 for type 7.
        int type;
        // Limits how many leading bytes count, though the type can stop sooner: type 8 at kind 4
        // still uses only 12 34.
        int kind;
        double expected;
    } cases[] = {
        {four, 4, 4, 12345678},
        {four, 4, 3, 12345600},  // byte 3 ignored below kind 4
        {two, 4, 2, 12340000},
        {four, 5, 3, 123456},
        {four, 7, 3, 12.3456},
        {two, 7, 2, 12.34},
        {four, 7, 4, 12.34},  // only kind 3 adds byte 2
        {two, 6, 2, 1234},
        {four, 6, 4, 1234.5678},
        {four, 3, 3, 1234.56},
        {four, 8, 4, 0.1234},
        {bad, 6, 2, 16510},  // halves above 9 keep their value: 15*10+15, 0*10+10
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadPackedDecimal(c.bytes, c.type, c.kind), c.expected)
            << "type " << c.type << " kind " << c.kind;
}

// Each byte holds two digits, high half first. The first count bytes form one whole number, which
// is then divided by 10 to the power of decimals: 01 23 45 is 12345, and with 4 decimals 1.2345.
TEST(ZebUtilPacked, ReadPackedDigitsScalesByDecimals) {
    const unsigned char bytes[] = {0x01, 0x23, 0x45, 0x99};
    EXPECT_DOUBLE_EQ(ReadPackedDigits(bytes, 3, 0), 12345);
    EXPECT_DOUBLE_EQ(ReadPackedDigits(bytes, 3, 4), 1.2345);
    EXPECT_DOUBLE_EQ(ReadPackedDigits(bytes, 4, 2), 1234599 / 100.0);
    EXPECT_DOUBLE_EQ(ReadPackedDigits(bytes, 0, 2), 0);
}

struct FormatCase {
    int decimals;
    // Zero leaves the text at its natural length; a larger width pads on the left or cuts leading
    // characters.
    int width;
    double value;
    const char* expected;
};

TEST(ZebUtilFormat, FormatFixed) {
    const FormatCase cases[] = {
        {2, 0, 1234.567, "1234.57"},
        {2, 0, 0.05, "0.05"},
        {2, 0, -0.05, "-0.05"},
        {3, 0, 0.0004, "0.000"},
        {1, 0, 9.96, "10.0"},
        {0, 0, 1234.6, "1235"},
        {0, 0, 0.3, "0"},
        {0, 0, -0.3, "0"},      // no digits: no sign
        {2, 0, -0.001, "-0.00"},  // digits remain, so the sign stays
        {2, 0, -0.0, "0.00"},
        {2, 8, 3.5, "    3.50"},
        {2, 4, 1234.5, "4.50"},  // keeps the last width characters
        {0, 3, -5, " -5"},
        {-1, 0, 2.7, "3"},
        {40, 0, 0.5, "0.500000000000000000000000000000"},  // at most 30 decimals
    };
    for (const FormatCase& c : cases) {
        char buffer[FormatBufferSize];
        EXPECT_STREQ(FormatFixed(c.decimals, c.width, buffer, c.value), c.expected)
            << c.value << " decimals " << c.decimals << " width " << c.width;
    }
}

// Commas go in before the width is applied: 12345 becomes 12,345, whose last four characters are
// ",345". The sign does not count as a digit, so -123 gets no comma.
TEST(ZebUtilFormat, FormatWithCommas) {
    const FormatCase cases[] = {
        {2, 0, 1234567.891, "1,234,567.89"},
        {2, 0, -1234, "-1,234.00"},
        {1, 0, 12.5, "12.50"},  // one decimal is shown as two
        {1, 0, 1234.5, "1,234.50"},
        {3, 0, 1234.5, "1,234.500"},
        {0, 0, 1234, "1,234"},
        {0, 0, 999, "999"},
        {0, 0, -123, "-123"},
        {0, 0, -1234, "-1,234"},
        {0, 0, -999999, "-999,999"},
        {0, 0, 1000000, "1,000,000"},
        {2, 10, -1234, " -1,234.00"},
        {0, 4, 12345, ",345"},
    };
    for (const FormatCase& c : cases) {
        char buffer[FormatBufferSize];
        EXPECT_STREQ(FormatWithCommas(c.decimals, c.width, buffer, c.value), c.expected)
            << c.value << " decimals " << c.decimals << " width " << c.width;
    }
}

TEST(ZebUtilFormat, HugeValuesStayInsideTheBuffer) {
    char buffer[FormatBufferSize + 16];
    // The 16 bytes past FormatBufferSize act as a guard; the loop at the end checks that neither
    // call wrote there.
    std::memset(buffer, 'X', sizeof buffer);

    std::string fixed = FormatFixed(2, 0, buffer, 1e300);
    EXPECT_EQ(fixed.size(), 304u);  // 301 digits, point, 2 decimals
    // Only the leading digits are compared, because the double nearest to 1e300 is not exactly
    // that power of ten.
    EXPECT_EQ(fixed.substr(0, 2), "10");
    EXPECT_EQ(fixed.substr(301), ".00");

    // 309 digits, 102 commas, sign, point and 30 decimals would be 443 characters.
    std::string commas = FormatWithCommas(30, 0, buffer, -1.7e308);
    // The text is cut to leave room for the null. The front is dropped, so the point and all 30
    // decimals survive.
    EXPECT_EQ(commas.size(), static_cast<size_t>(FormatBufferSize - 1));
    EXPECT_EQ(commas.substr(commas.size() - 31), "." + std::string(30, '0'));
    for (size_t i = FormatBufferSize; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'X');
}

// Text that is too long keeps its last characters: 123456 at width 4 gives 3456. A width of zero
// or less changes nothing, not even a leading blank.
TEST(ZebUtilText, RightJustify) {
    struct Case {
        int width;
        const char* text;
        const char* expected;
    } cases[] = {
        {4, "123456", "3456"}, {6, "12", "    12"}, {3, "abc", "abc"},
        {0, " abc", " abc"},   {-2, "abc", "abc"},  {3, "", "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnBuffer(c.text, [&](char* b) { RightJustify(c.width, b); }), c.expected)
            << c.text << " width " << c.width;
}

// Unlike RightJustify, a number that is too long loses its end: 12345 at width 3 gives 123, not
// 345.
TEST(ZebUtilText, RightJustifyIntTakesFullInt) {
    struct Case {
        int width;
        int value;
        const char* expected;
    } cases[] = {
        {6, 40000, " 40000"},  // above 32767: no 16-bit wrap to -25536
        {5, 42, "   42"},
        {3, 12345, "123"},  // keeps the first width characters
        {0, -7, "-7"},
        {8, INT_MIN, "-2147483"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        EXPECT_STREQ(RightJustifyInt(c.width, buffer, c.value), c.expected) << c.value;
    }
}

TEST(ZebUtilText, IntToTextTakesFullInt) {
    struct Case {
        int value;
        const char* expected;
    } cases[] = {
        {40000, "40000"}, {-32769, "-32769"}, {0, "0"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        // Exactly enough for the longest value: -2147483648 has 11 characters, plus the null.
        char buffer[12];
        EXPECT_STREQ(IntToText(buffer, c.value), c.expected);
    }
}

TEST(ZebUtilText, InsertText) {
    struct Case {
        // Clamped to the text: 99 appends at the end and -3 inserts at the start.
        int position;
        const char* text;
        const char* insert;
        const char* expected;
    } cases[] = {
        {0, "world", "hello ", "hello world"},
        {2, "abcd", "XY", "abXYcd"},
        {5, "hello", ",", "hello,"},
        {99, "ab", "c", "abc"},
        {-3, "ab", "c", "cab"},
        {1, "ab", "", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnBuffer(c.text, [&](char* b) { InsertText(c.position, b, c.insert); }),
                  c.expected)
            << c.text << " at " << c.position;
}

TEST(ZebUtilText, CopyLeftTerminatesAfterCount) {
    struct Case {
        int count;
        const char* source;
        const char* expected;
    } cases[] = {
        {3, "abcdef", "abc"}, {0, "abc", ""}, {-5, "abc", ""}, {10, "abc", "abc"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with Z makes a missing or misplaced null show up as extra letters, also where
        // the expected result is empty.
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_STREQ(CopyLeft(c.count, c.source, buffer), c.expected) << c.count;
    }
}

TEST(ZebUtilText, StripBlanksRemovesOnlyTheBlankCharacter) {
    auto leading = [](char* b) { StripLeadingBlanks(b); };
    auto trailing = [](char* b) { StripTrailingBlanks(b); };
    EXPECT_EQ(OnBuffer("   a b  ", leading), "a b  ");
    EXPECT_EQ(OnBuffer("\ta", leading), "\ta");
    EXPECT_EQ(OnBuffer("   ", leading), "");
    EXPECT_EQ(OnBuffer("  a b   ", trailing), "  a b");
    EXPECT_EQ(OnBuffer("a\t", trailing), "a\t");
    // With nothing but blanks, the backward scan has to stop at the start of the buffer.
    EXPECT_EQ(OnBuffer("   ", trailing), "");
}
