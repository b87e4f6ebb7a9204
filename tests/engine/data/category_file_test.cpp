/*
 * Checks the reader _WinCatBinIn against files made with CategoryWriter and SectionedWriter, then
 * checks the written bytes themselves. A fixture test writes kFile, opens it with a filter
 * character and compares the records and letters the reader gives back. Reading problems arrive
 * through the engine error callback, which the fixture points at Collect, so tests look for them
 * in the shared list g_reports and loops over several files must empty it between rounds. The
 * layout test at the end uses neither fixture nor reader: it pins the format on its own, since a
 * writer and reader wrong in the same way would still agree.
 */
#include "engine/data/category_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"
#include "engine/base/sectioned_writer.h"
#include "engine/data/category_writer.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace {

const char* const kFile = "ZEB.PRM";

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// The struct is zeroed first because tests compare whole records with memcmp, where padding and
// the bytes after a text's end count too. SpecialCase starts as 'N' since a zero there would be
// changed on reading. The name is copied unchecked and must fit Name: 99 characters and the
// terminator.
TWinCat Category(const char* name, char letter, char forMorva = 'Y') {
    TWinCat category;
    std::memset(&category, 0, sizeof category);
    std::strcpy(category.Name, name);
    category.Letter = letter;
    category.ForMorva = forMorva;
    category.SpecialCase = 'N';
    category.SpecialCaseLetter = ' ';
    return category;
}

// One category per letter, named after its position: "0", "1", ...
std::vector<TWinCat> CategoriesWithLetters(const std::string& letters) {
    std::vector<TWinCat> categories;
    for (size_t i = 0; i < letters.size(); ++i)
        categories.push_back(Category(std::to_string(i).c_str(), letters[i]));
    return categories;
}

// Lists what the reader kept, in its order; a record dropped by the filter does not appear.
std::vector<std::string> NamesOf(const _WinCatBinIn& file) {
    std::vector<std::string> names;
    for (int i = 0; i < file.GetCount(); ++i) names.emplace_back(file.GetCategory(i)->Name);
    return names;
}

class CategoryFileTest : public ::testing::Test {
protected:
    // g_reports is global and outlives a test, so it is emptied before the callback is set;
    // reports left by an earlier test would otherwise fail this one.
    void SetUp() override {
        folder.Enter();
        g_reports.clear();
        previous = SetEngineErrorCallback(Collect);
    }
    // Puts back the callback found in SetUp, so tests run later in the same program do not report
    // into g_reports.
    void TearDown() override { SetEngineErrorCallback(previous); }

    TempFolder folder;
    EngineErrorCallback previous = nullptr;
};

TEST_F(CategoryFileTest, EveryFieldReadsBackAsWritten) {
    TWinCat full = Category("Level Term 10 Years", '3');
    std::strcpy(full.SFName, "10 Year");
    std::strcpy(full.FName, "Temporaire 10 ans");
    std::strcpy(full.FSFName, "10 ans");
    std::strcpy(full.FontName, "Arial");
    full.FontStyle = 0x05;
    full.FontColor = 0x00FF8040;
    // The top bit is set, so a colour cut to its lower bits or clamped as a negative number would
    // fail the comparison.
    full.BackColor = 0x80FFFFFF;
    full.GuarOnly = 'Y';
    full.Term = 20;
    full.MaxAge = 'y';
    full.reserved340 = 0xE9;
    full.ForFutureProd1 = '1';
    full.ForFutureProd2 = '2';
    full.ForFutureProd3 = '3';
    full.ForFutureProd4 = '4';
    full.SpecialCase = 'Y';
    full.SpecialCaseLetter = 'U';

    // Every text as long as its buffer allows.
    TWinCat longest = Category("", 'A');
    // Category left these buffers zeroed, so the byte after each fill is the terminator: 99
    // characters and a zero take the 100 bytes of Name, 12 and a zero the 13 of FSFName.
    std::memset(longest.Name, 'N', 99);
    std::memset(longest.SFName, 'S', 12);
    std::memset(longest.FName, 'F', 99);
    std::memset(longest.FSFName, 's', 12);
    std::memset(longest.FontName, 'f', 99);

    CategoryWriter::Save(kFile, {full, longest});
    _WinCatBinIn file(kFile, 'G');
    ASSERT_EQ(file.GetCount(), 2);
    // Comparing all bytes also requires the reader to leave zeros behind each text and in the
    // padding, not just equal strings.
    EXPECT_EQ(std::memcmp(file.GetCategory(0), &full, sizeof full), 0);
    EXPECT_EQ(std::memcmp(file.GetCategory(1), &longest, sizeof longest), 0);
    EXPECT_EQ(file.GetFilter(), 'G');
    EXPECT_TRUE(g_reports.empty());
}

// The first record of a letter keeps it. Later records of a capital letter get it raised by 32 for
// each repeat in the file, so with three 'C' (67) both later ones get 131. Repeated digits are
// raised by 150, and '#' stays as it is. The way back is therefore not exact: with three equal
// letters the second record's own internal letter leads to the third.
TEST_F(CategoryFileTest, InternalLettersAndTheRecordsTheyDenote) {
    struct Case {
        const char* letters;
        std::vector<int> iLetters;  // as unsigned bytes
        std::vector<int> denotes;   // index of the record GetNameFromILetter gives back
    };
    // Raised digits lie between '0' + 150 = 198 and '9' + 150 = 207. 'Z' + 64 = 90 + 64 = 154
    // falls below that range, so it has to be lowered in steps of 32 like other letters.
    const Case cases[] = {
        {"BB", {'B', 'b'}, {0, 1}},
        // '5' + 150 = 203.
        {"55", {'5', '5' + 150}, {0, 1}},
        // Both later 'C' records get 'C' + 32 x 2, which lowers twice: the third.
        {"CCC", {'C', 'C' + 64, 'C' + 64}, {0, 2, 2}},
        // A raised digit always means the second record of that digit.
        {"555", {'5', '5' + 150, '5' + 150}, {0, 1, 1}},
        {"ABA#B#", {'A', 'B', 'a', '#', 'b', '#'}, {0, 1, 2, 3, 4, 3}},
        // 'Z' + 64 = 154 lies above 150 but is no raised digit: it still denotes
        // the third 'Z'.
        {"ZZZ", {'Z', 'Z' + 64, 'Z' + 64}, {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        CategoryWriter::Save(kFile, CategoriesWithLetters(c.letters));
        _WinCatBinIn file(kFile, 'A');
        ASSERT_EQ(file.GetCount(), static_cast<int>(c.iLetters.size()));
        for (int i = 0; i < file.GetCount(); ++i) {
            SCOPED_TRACE(i);
            const char iLetter = file.GetILetter(i);
            // Values above 127 are negative where char is signed: 203 would compare as -53 without
            // the cast.
            EXPECT_EQ(static_cast<unsigned char>(iLetter), c.iLetters[static_cast<size_t>(i)]);
            // Compares pointers, so the same record must come back, not one that merely looks
            // alike.
            EXPECT_EQ(file.GetNameFromILetter(iLetter), file.GetCategory(c.denotes[static_cast<size_t>(i)]));
        }
    }
}

// A letter that is well formed but has too few records gives nullptr, not the nearest record. An
// index outside the records gives '?' here, whereas GetCategory throws for it.
TEST_F(CategoryFileTest, LettersThatNameNoRecord) {
    CategoryWriter::Save(kFile, CategoriesWithLetters("BC5CB"));
    _WinCatBinIn file(kFile, 'A');
    ASSERT_EQ(file.GetCount(), 5);
    EXPECT_EQ(file.GetNameFromILetter('B'), file.GetCategory(0));
    EXPECT_EQ(file.GetNameFromILetter('b'), file.GetCategory(4));
    // Only two 'B': the third does not exist.
    EXPECT_EQ(file.GetNameFromILetter(static_cast<char>('B' + 64)), nullptr);
    EXPECT_EQ(file.GetNameFromILetter(static_cast<char>('5' + 150)), nullptr);
    EXPECT_EQ(file.GetNameFromILetter('D'), nullptr);
    EXPECT_EQ(file.GetNameFromILetter('d'), nullptr);
    EXPECT_EQ(file.GetILetter(-1), '?');
    EXPECT_EQ(file.GetILetter(5), '?');
}

// The third 'A', at index 3, is there to show that the second lookup stops at index 2 and does not
// run on to the last match.
TEST_F(CategoryFileTest, FindsTheFirstAndSecondRecordOfALetter) {
    CategoryWriter::Save(kFile, CategoriesWithLetters("ABAA"));
    _WinCatBinIn file(kFile, 'A');
    EXPECT_EQ(file.FindByLetter('A'), file.GetCategory(0));
    EXPECT_EQ(file.FindSecondByLetter('A'), file.GetCategory(2));
    EXPECT_EQ(file.FindByLetter('B'), file.GetCategory(1));
    EXPECT_EQ(file.FindSecondByLetter('B'), nullptr);
    EXPECT_EQ(file.FindByLetter('Q'), nullptr);
}

// The mark must be exactly 'Y': a lower case 'y', an 'N' and a zero byte are all dropped under
// 'G'.
TEST_F(CategoryFileTest, FilterGKeepsOnlyCategoriesMarkedY) {
    CategoryWriter::Save(kFile, {Category("shown", 'A', 'Y'), Category("no", 'B', 'N'),
                                 Category("lower", 'C', 'y'), Category("shown too", 'D', 'Y'),
                                 Category("blank", 'E', '\0')});
    _WinCatBinIn own(kFile, 'G');
    EXPECT_EQ(NamesOf(own), (std::vector<std::string>{"shown", "shown too"}));

    // The filter character is matched exactly as well: 'g' does not filter, nor does a zero.
    for (char other : {'A', 'g', '\0'}) {
        _WinCatBinIn all(kFile, other);
        EXPECT_EQ(all.GetCount(), 5) << "filter " << static_cast<int>(other);
        EXPECT_EQ(all.GetFilter(), other);
    }
}

TEST_F(CategoryFileTest, InternalLettersCountOnlyTheKeptRecords) {
    // The hidden middle 'B' is gone: the two kept ones are 'B' and 'b'.
    CategoryWriter::Save(kFile, {Category("first", 'B', 'Y'), Category("hidden", 'B', 'N'),
                                 Category("second", 'B', 'Y')});
    // Letters are given after filtering. Were the hidden record counted, there would be three 'B'
    // and the last would get 66 + 64 = 130 instead of 'b'.
    _WinCatBinIn file(kFile, 'G');
    ASSERT_EQ(NamesOf(file), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(file.GetILetter(1), 'b');
    EXPECT_EQ(file.GetNameFromILetter('b'), file.GetCategory(1));
}

// A file whose records are all filtered out is a valid, empty result: lookups find nothing and no
// error is reported.
TEST_F(CategoryFileTest, FilterGWithNoCategoryMarkedYLeavesItEmpty) {
    CategoryWriter::Save(kFile, {Category("a", 'A', 'N'), Category("b", 'B', 'y')});
    _WinCatBinIn file(kFile, 'G');
    EXPECT_EQ(file.GetCount(), 0);
    EXPECT_EQ(file.FindByLetter('A'), nullptr);
    EXPECT_EQ(file.GetNameFromILetter('A'), nullptr);
    EXPECT_EQ(file.GetILetter(0), '?');
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(CategoryFileTest, SpecialCaseOtherThanYOrNBecomesAPlainCategory) {
    struct Case {
        char stored, storedLetter;
        char read, readLetter;
    };
    // An unknown SpecialCase becomes 'N' and its letter is overwritten with the character '0', not
    // a zero byte. A stored 'N' keeps its letter, even 'U'.
    const Case cases[] = {
        {'Y', 'R', 'Y', 'R'}, {'Y', 'U', 'Y', 'U'}, {'N', 'U', 'N', 'U'},
        {'X', 'U', 'N', '0'}, {'y', 'R', 'N', '0'}, {'\0', 'R', 'N', '0'},
    };
    std::vector<TWinCat> categories;
    for (const Case& c : cases) {
        // Category marks the record 'Y' by default, so filter 'G' drops none and index i in the
        // file matches cases[i].
        TWinCat category = Category("c", 'A');
        category.SpecialCase = c.stored;
        category.SpecialCaseLetter = c.storedLetter;
        categories.push_back(category);
    }
    CategoryWriter::Save(kFile, categories);
    _WinCatBinIn file(kFile, 'G');
    ASSERT_EQ(file.GetCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < file.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.GetCategory(i)->SpecialCase, cases[i].read);
        EXPECT_EQ(file.GetCategory(i)->SpecialCaseLetter, cases[i].readLetter);
    }
}

TEST_F(CategoryFileTest, IndexOutsideTheRecordsIsRefused) {
    CategoryWriter::Save(kFile, CategoriesWithLetters("AB"));
    _WinCatBinIn file(kFile, 'G');
    // With two records the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int index : {-1, 2, 1000}) {
        try {
            file.GetCategory(index);
            ADD_FAILURE() << "nothing thrown for " << index;
        } catch (const ExceptionError& e) {
            EXPECT_STREQ(e.GetData(), "Wincat Index Out of Range");
        }
    }
}

// Files that hold no categories, and files whose count and sections disagree:
// no error either way.
TEST_F(CategoryFileTest, CountAndSectionsThatDisagree) {
    struct Case {
        const char* what;
        std::function<void()> write;  // nothing written: no file
        std::vector<std::string> names;
    };
    const auto categories = CategoriesWithLetters("ABC");
    const Case cases[] = {
        {"no file", [] {}, {}},
        {"empty file",
         [] {
             SectionedWriter out;
             out.Save(kFile);
         },
         {}},
        {"no Categories section",
         [&] {
             // A complete record is present, but with no count before it the reader keeps nothing.
             SectionedWriter out;
             CategoryWriter writer(out);
             writer.WriteCategory(categories[0]);
             out.Save(kFile);
         },
         {}},
        {"count 0",
         [&] {
             SectionedWriter out;
             CategoryWriter writer(out);
             writer.WriteCount(0);
             writer.WriteCategory(categories[0]);
             out.Save(kFile);
         },
         {}},
        {"count above the sections",
         [&] {
             SectionedWriter out;
             CategoryWriter writer(out);
             // The count is an upper limit, not a promise: reading ends quietly when the sections
             // run out, so two records are kept.
             writer.WriteCount(0xFFFFFFFF);
             writer.WriteCategory(categories[0]);
             writer.WriteCategory(categories[1]);
             out.Save(kFile);
         },
         {"0", "1"}},
        {"count below the sections",
         [&] {
             SectionedWriter out;
             CategoryWriter writer(out);
             // The limit holds the other way too: one record is read and the two whole ones behind
             // it are ignored.
             writer.WriteCount(1);
             for (const TWinCat& c : categories) writer.WriteCategory(c);
             out.Save(kFile);
         },
         {"0"}},
        {"other sections between",
         [&] {
             SectionedWriter out;
             CategoryWriter writer(out);
             out.BeginSection("Other");
             out.WriteString("before the count");
             out.EndSection();
             writer.WriteCount(3);
             for (const TWinCat& c : categories) {
                 // This name begins with "Category", so matching by prefix would take it for a
                 // record. Names must match in full, and sections with other names are skipped
                 // without using up the count.
                 out.BeginSection("Categorys");
                 out.WriteCount(7);
                 out.EndSection();
                 writer.WriteCategory(c);
             }
             out.Save(kFile);
         },
         {"0", "1", "2"}},
        {"a section that ends where it begins",
         [&] {
             SectionedWriter out;
             CategoryWriter writer(out);
             writer.WriteCount(3);
             writer.WriteCategory(categories[0]);
             // Reading stops at this header without a report, so category "1" behind it is not
             // reached although the count is 3.
             out.WriteSectionHeader(0, "Other");
             writer.WriteCategory(categories[1]);
             out.Save(kFile);
         },
         {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one file name, and the case without a file needs it gone. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(kFile);
        c.write();
        _WinCatBinIn file(kFile, 'G');
        EXPECT_EQ(NamesOf(file), c.names);
        // The front report is evaluated only if the check fails, when the list is not empty.
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
        g_reports.clear();
    }
}

// Damage after the first record: it is kept, the rest is dropped and the
// reason reported.
TEST_F(CategoryFileTest, DamagedFileKeepsTheRecordsReadBeforeTheDamage) {
    // The damage is either in the second record's content (spoil) or a cut at a byte distance from
    // its start (cutAfter). The untouched third record must be lost as well, since reading does
    // not resume after an error.
    struct Case {
        const char* what;
        std::function<void(TWinCat&)> spoil;  // the second record
        int cutAfter;  // bytes of the second record kept; -1 keeps the whole file
        int kept;
        const char* message;
    };
    // Filling a whole buffer leaves no terminator, one character more than the longest text
    // accepted. For the cuts, the section header takes 4 + 4 + 8 = 16 bytes and the name "second"
    // 4 + 6 = 10, so 30 bytes end just after the next text's length, while 4 bytes are exactly the
    // end offset.
    const Case cases[] = {
        {"Name of 100 characters", [](TWinCat& c) { std::memset(c.Name, 'x', sizeof c.Name); }, -1, 1,
         "Corrupt file"},
        {"FSFName of 13 characters", [](TWinCat& c) { std::memset(c.FSFName, 'x', sizeof c.FSFName); }, -1, 1,
         "Corrupt file"},
        {"cut inside the fields", [](TWinCat&) {}, 30, 1, "Read past end of file:"},
        {"cut after the end offset", [](TWinCat&) {}, 4, 1, "Section name without end..."},
        {"cut inside the end offset", [](TWinCat&) {}, 2, 1, "Read past end of file:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SectionedWriter out;
        CategoryWriter writer(out);
        writer.WriteCount(3);
        writer.WriteCategory(Category("first", 'A'));
        // Taken before the second record is written, so it is the file offset where that record
        // starts and the base for the cut.
        const int32_t second = out.Position();
        TWinCat spoilt = Category("second", 'B');
        c.spoil(spoilt);
        writer.WriteCategory(spoilt);
        writer.WriteCategory(Category("third", 'C'));
        out.Save(kFile);
        if (c.cutAfter >= 0) std::filesystem::resize_file(kFile, static_cast<uintmax_t>(second + c.cutAfter));

        g_reports.clear();
        _WinCatBinIn file(kFile, 'G');
        EXPECT_EQ(file.GetCount(), c.kept);
        EXPECT_STREQ(file.GetCategory(0)->Name, "first");
        // Stops the test here if the list is empty, because the next lines read its first entry.
        // One damage must give one report, not one for each record lost.
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_NE(g_reports[0].find(c.message), std::string::npos) << g_reports[0];
        EXPECT_NE(g_reports[0].find(kFile), std::string::npos) << g_reports[0];
    }
}

// A count that is cut short is reported, unlike a missing one, and its remaining bytes are not
// used as a number.
TEST_F(CategoryFileTest, DamagedCountLeavesItEmpty) {
    SectionedWriter out;
    CategoryWriter writer(out);
    writer.WriteCount(2);
    out.Save(kFile);
    // The count's last byte is gone.
    std::filesystem::resize_file(kFile, static_cast<uintmax_t>(out.Position() - 1));
    _WinCatBinIn file(kFile, 'G');
    EXPECT_EQ(file.GetCount(), 0);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("Read past end of file:"), std::string::npos) << g_reports[0];
}

}  // namespace

namespace {

// The layout written once byte by byte; the reader tests above rely on it.
TEST(CategoryFileWriter, ByteLayoutOfACategory) {
    TWinCat category = Category("N", 'B');
    category.FontStyle = 0x03;
    // Four different bytes make the byte order visible: the lowest, 0x44, must come first.
    category.FontColor = 0x11223344;
    category.BackColor = 0x80000001;
    category.GuarOnly = 'Y';
    category.Term = 10;
    category.MaxAge = 'y';
    category.reserved340 = 0xE9;
    // ForFutureProd2 and 3 stay zero, which gives the two zero bytes between '1' and '4' below.
    category.ForFutureProd1 = '1';
    category.ForFutureProd4 = '4';
    category.SpecialCaseLetter = 'U';
    SectionedWriter out;
    CategoryWriter(out).WriteCategory(category);

    // The mask is applied by exclusive or to the characters of texts and of the section name;
    // lengths, numbers and single character fields are stored plain.
    const unsigned char m = record_format::StoredStringMask;
    // The section starts at offset 0, so its end offset equals its size. Numbers are four bytes
    // with the lowest first.
    std::vector<unsigned char> expected = {67, 0, 0, 0, 8, 0, 0, 0};  // end offset, name length
    for (char c : std::string("Category")) expected.push_back(static_cast<unsigned char>(c ^ m));
    // 16 + Name (4 + 1) + four empty texts (4 each) + 3 x 4 + 2 + 2 x 4 + 8 = 67.
    const std::vector<unsigned char> fields = {
        1, 0, 0, 0, static_cast<unsigned char>('N' ^ m), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x03, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x01, 0, 0, 0x80,  // FontStyle, FontColor, BackColor
        'Y', 'B', 10, 0, 0, 0, 'y', 0, 0, 0,                        // GuarOnly, Letter, Term, MaxAge
        'Y', 0xE9, '1', 0, 0, '4', 'N', 'U'};                       // ForMorva ... SpecialCaseLetter
    expected.insert(expected.end(), fields.begin(), fields.end());
    // Comparing the vectors also compares their lengths, so a surplus byte at the end fails.
    EXPECT_EQ(out.Bytes(), expected);
}

}  // namespace
