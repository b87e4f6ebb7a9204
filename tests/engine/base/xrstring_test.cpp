/*
 * Checks the xrstring text type and the free helpers that parse numbers and join texts. Much of it
 * is tables of calls with the text they must give. TextOf copies an xrstring by its own Length, so
 * a wrong length shows up as a wrong text. Calls such as Trim and ReplaceAll change the object in
 * place, so later lines of a test start from the result of earlier ones.
 */
#include "engine/base/xrstring.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "tests/support/temp_folder.h"

namespace {
std::string TextOf(const xrstring& s) { return std::string(s.GetData(), s.Length()); }
}  // namespace

TEST(XrString, InsertDeleteAndAssignSubKeepWithinTheText) {
    struct Case {
        const char* what;
        xrstring (*apply)();
        const char* expected;
    };
    // A start past the end is handled differently by each call: Delete and Insert leave the text
    // alone, AssignSub falls back to the last character (start 9 of ABCDEFG gives G), and
    // AssignText gives an empty text. Counts are cut at the end, so 0x8000 takes all the rest
    // here.
    const Case cases[] = {
        {"delete to end with -1", [] { return xrstring("abcdef").Delete(2, -1); }, "ab"},
        {"delete past end", [] { return xrstring("abcdef").Delete(2, 99); }, "ab"},
        {"delete beyond length", [] { return xrstring("abcdef").Delete(7, 1); }, "abcdef"},
        {"delete count 0", [] { return xrstring("abcdef").Delete(1, 0); }, "abcdef"},
        {"delete negative position", [] { return xrstring("abcdef").Delete(-1, 2); }, "abcdef"},
        {"delete middle", [] { return xrstring("abcdef").Delete(1, 2); }, "adef"},
        {"insert at length appends", [] { return xrstring("abcdef").Insert(6, "x"); }, "abcdefx"},
        {"insert beyond length", [] { return xrstring("abcdef").Insert(7, "x"); }, "abcdef"},
        {"insert at front", [] { return xrstring("abcdef").Insert(0, "xy"); }, "xyabcdef"},
        {"assign sub to end", [] { return xrstring().AssignSub("ABCDEFG", 3, 0x8000); }, "DEFG"},
        {"assign sub past end", [] { return xrstring().AssignSub("ABCDEFG", 5, 10); }, "FG"},
        {"assign sub start beyond", [] { return xrstring().AssignSub("ABCDEFG", 9, 2); }, "G"},
        {"assign sub middle", [] { return xrstring().AssignSub("ABCDEFG", 1, 3); }, "BCD"},
        {"piece constructor", [] { return xrstring(xrstring("ABCDEFG"), 2, 0x8000); }, "CDEFG"},
        {"assign text count", [] { return xrstring().AssignText("ABCDEFG", 2, 3); }, "CDE"},
        {"assign text rest", [] { return xrstring().AssignText("ABCDEFG", 2, 0x8000); }, "CDEFG"},
        {"assign text stops at end", [] { return xrstring().AssignText("AB", 1, 50); }, "B"},
        {"assign text start beyond", [] { return xrstring().AssignText("AB", 5, 1); }, ""},
    };
    for (const Case& c : cases) {
        xrstring s = c.apply();
        EXPECT_EQ(TextOf(s), c.expected) << c.what;
        EXPECT_EQ(s.Length(), static_cast<int>(std::string(c.expected).size())) << c.what;
    }
}

TEST(XrString, SetFixedAndFormatNumber) {
    struct Case {
        double value;
        int width, decimals;
        bool commas;
        bool format;  // FormatNumber rather than SetFixed
        const char* expected;
    };
    // Width pads on the left and is applied before the commas: -1234 in width 6 gets one blank,
    // and the comma then makes seven characters. The -123 case guards against a comma straight
    // after the sign.
    const Case cases[] = {
        {0.05, 0, 2, false, false, "0.05"},
        {0, 0, 0, false, false, "0"},
        {0, 0, 2, false, false, "0.00"},
        {-3.5, 0, 1, false, false, "-3.5"},
        {12.345, 8, 2, false, false, "   12.35"},
        // A text longer than the width keeps width + 1 characters.
        {123456.0, 3, 0, false, false, "1234"},
        {1234567.5, 0, 2, true, true, "1,234,567.50"},
        {1234.5, 0, 2, true, true, "1,234.50"},
        {250000, 0, 0, true, true, "250,000"},
        {-123, 0, 0, true, true, "-123"},
        {-1234, 6, 0, true, true, " -1,234"},
        {1234, 0, 0, true, true, "1,234"},
        {-12345.25, 0, 2, true, true, "-12,345.25"},
        {1234.5, 0, 2, false, true, "1234.50"},
        {7, 4, 0, true, true, "   7"},
    };
    for (const Case& c : cases) {
        xrstring s;
        if (c.format)
            s.FormatNumber(c.value, c.width, c.decimals, c.commas);
        else
            s.SetFixed(c.value, c.width, c.decimals);
        EXPECT_EQ(TextOf(s), c.expected) << c.value << " w" << c.width << " d" << c.decimals;
    }
    xrstring appended("Face ");
    appended.AppendNumber(250000, 0, 0);
    EXPECT_EQ(TextOf(appended), "Face 250,000");
    xrstring f;
    EXPECT_EQ(TextOf(f.SetFloat(2.5f)), "2.50000");
}

TEST(XrString, FormatDigitsLaysDigitsIntoPicture) {
    struct Case {
        const char* text;
        const char* picture;
        const char* expected;
    };
    // N takes the next digit and * all the digits left. Other picture characters are copied even
    // after the digits run out, so 12345 ends in a bare hyphen. Non-digits in the text are
    // skipped, and digits beyond the picture are dropped.
    const Case cases[] = {
        {"123.456.7890", "(NNN) NNN-NNNN", "(123) 456-7890"},
        {"12345", "(NNN) NNN-NNNN", "(123) 45-"},
        {"1234567890123", "(NNN) NNN-NNNN", "(123) 456-7890"},
        {"1-2-3-4-5", "N.*", "1.2345"},
        {"", "NN/NN", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(xrstring(c.text).FormatDigits(c.picture)), c.expected);
}

TEST(XrString, ToDoubleKeepsTheSign) {
    struct Case {
        const char* text;
        double expected;
    };
    // A minus counts only before the first digit, so 3-4 gives 34, and a second point is ignored,
    // so 1.2.3 gives 1.23.
    const Case cases[] = {
        {"1,234.50", 1234.5}, {"-12.25", -12.25}, {"$ -7", -7}, {"3-4", 34},
        {"1.2.3", 1.23},      {"", 0},            {".5", 0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(xrstring(c.text).ToDouble(), c.expected) << c.text;
}

TEST(XrString, FindCompareAndReplace) {
    xrstring s("Term Life TERM");
    EXPECT_EQ(s.Find("Term"), 0);
    EXPECT_EQ(s.Find("Term", 1), -1);
    EXPECT_EQ(s.Find("x", 99), -1);
    EXPECT_EQ(s.FindNoCase("term", 1), 10);
    EXPECT_EQ(s.FindLast("e"), 8);
    const char* any[] = {"whole", "LIFE", nullptr};
    EXPECT_TRUE(s.ContainsAnyNoCase(any));

    EXPECT_LT(xrstring("ab").Compare("abc"), 0);
    EXPECT_GT(xrstring("\xE9").Compare("z"), 0);  // bytes compare unsigned
    EXPECT_TRUE(xrstring("x") == "x");

    xrstring r("aaa");
    EXPECT_EQ(TextOf(r.ReplaceAll("a", "aa")), "aaaaaa");  // replaced text is not rescanned
    EXPECT_EQ(TextOf(r.ReplaceAll("", "b")), "aaaaaa");
    xrstring n("Hello hELLO");
    EXPECT_EQ(TextOf(n.ReplaceAllNoCase("hello", "bye")), "bye bye");
    // The list holds a text and its replacement in turn and ends with a null pair. zzz is not
    // found, so BYE is the first match, and its replacement goes in at both places.
    const char* pairs[] = {"zzz", "1", "BYE", "ciao", nullptr, nullptr};
    EXPECT_TRUE(n.ReplaceFirstPairNoCase(pairs));
    EXPECT_EQ(TextOf(n), "ciao ciao");
}

TEST(XrString, CaseTrimReverseAndIndex) {
    xrstring s(" \t\xE9t\xE9 d'or \r\n");
    EXPECT_EQ(TextOf(s.Trim()), "\xE9t\xE9 d'or");
    EXPECT_EQ(TextOf(s.ToUpper()), "\xC9T\xC9 D'OR");
    // The argument picks one character by index: T becomes t, and the letters after it stay upper
    // case.
    EXPECT_EQ(TextOf(s.ToLower(1)), "\xC9t\xC9 D'OR");
    EXPECT_EQ(TextOf(xrstring("abc").Reverse()), "cba");

    xrstring idx("xyz");
    idx.SetIndex(1);
    EXPECT_EQ(idx.CurrentChar(), 'y');
    // Index 3, the length, is allowed and gives the closing zero; 4 lies beyond it and puts the
    // index back to 0.
    idx.SetIndex(3);
    EXPECT_EQ(idx.CurrentChar(), '\0');
    idx.SetIndex(4);
    EXPECT_EQ(idx.CurrentChar(), 'x');
    EXPECT_EQ(xrstring().LastChar(), '\0');
}

TEST(XrString, WideTextReadsCodePage437Letters) {
    // WideText takes 0x82 for the letter that ToUpper knows as 0xE9, so the two read bytes by
    // different tables. 158 passes through with its number unchanged.
    xrstring s("\x82\x8F\x9E\xA6Z");
    const char16_t* wide = s.WideText();
    EXPECT_EQ(wide[0], u'\u00E9');
    EXPECT_EQ(wide[1], u'\u00E5');  // 143 reads like 134
    EXPECT_EQ(wide[2], char16_t(158));
    EXPECT_EQ(wide[3], u'\u00A9');
    EXPECT_EQ(wide[4], u'Z');
    EXPECT_EQ(wide[5], 0);
}

// In the packed bits a 1 adds one to the entry number, 01 adds eight and 00 ends the character. So
// 1 00 is entry 1, "e", and a bare 00 is entry 0, the blank.
TEST(XrString, DecodePackedBitStream) {
    // 0x20 = 00 100 00 0: blank, "e", blank, and a lone 0 that is dropped.
    const unsigned char one[] = {0x20};
    xrstring s;
    s.DecodePacked(1, one);
    EXPECT_EQ(TextOf(s), " e ");
    EXPECT_EQ(s.Length(), 3);

    // "c" is entry 9: 01 (8) then 1 (1) then 00; "C" is entry 10: 01 1 1 00.
    // Bits 011 00 0111 00 00 0 = 0x63 0x80 -> "c", "C", two blanks, a dropped 0.
    const unsigned char two[] = {0x63, 0x80};
    s.DecodePacked(2, two);
    EXPECT_EQ(TextOf(s), "cC  ");

    // Thirty-two "01" steps run past the alphabet: a damaged text, not a read outside it.
    const unsigned char bad[] = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x00};
    EXPECT_THROW(s.DecodePacked(9, bad), ExceptionError);

    // Zero bytes are four blanks each, the most characters a byte can hold:
    // as many as the decoder keeps at hand, and one byte more.
    for (int count : {64, 65, 2048}) {
        const std::string zeros(static_cast<size_t>(count), '\0');
        s.DecodePacked(count, reinterpret_cast<const unsigned char*>(zeros.data()));
        EXPECT_EQ(TextOf(s), std::string(static_cast<size_t>(count) * 4, ' ')) << count;
    }
}

TEST(XrString, ParseIntAndJoinTexts) {
    int out = 99;
    const char* text = " -0x1F,7";
    const char* next = ParseInt(text, out);
    EXPECT_EQ(out, -31);
    // The number ends at index 6, and the comma there is passed over too. The end of the text is
    // not: for "12" the result points at the closing zero.
    EXPECT_EQ(next, text + 7);

    const char* twelve = "12";
    EXPECT_EQ(ParseInt(twelve, out), twelve + 2);
    EXPECT_EQ(out, 12);
    ParseInt("abc", out);
    EXPECT_EQ(out, 0);

    char buffer[32];
    EXPECT_STREQ(JoinTexts(buffer, "a", "b", "c", "d", "e"), "abcde");
}

TEST(XrString, ReadFileTakesWholeContent) {
    TempFolder folder;
    // The count of 15 takes in the zero byte in the middle and the literal's own closing zero, so
    // ReadFile must go by the file's size and not stop at a zero.
    folder.WriteFile("note.txt", std::string("line one\r\n\0two", 15));
    xrfile file;
    file.Open(folder.PathOf("note.txt").c_str(), true);
    xrstring s;
    s.ReadFile(file);
    EXPECT_EQ(s.Length(), 15);
    EXPECT_EQ(std::string(s.GetData(), 15), std::string("line one\r\n\0two", 15));
}
