/*
 * Writes small product, rate, category and company files into a temporary folder and checks what
 * the engine classes read back from them. In the usual path a ProductFileWriter collects records
 * and rate blocks, the pair is saved as COMP and RATE, OpenFiles picks the pair by category
 * letter, and LoadProduct fills the record that the accessors then answer from. The order matters:
 * files must be saved before they are opened, and opened before a product is loaded. The fixture's
 * engine object works on the fixture's context, so a test steers it by changing the context's
 * options or folder. An open pair is counted by use, so a test that rewrites the files closes them
 * first or reads through a new object.
 */
#include "engine/data/prod_rate.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/data/company_info_writer.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace product_test;

namespace fs = std::filesystem;

// Products live in "data\\"; the working folder is the temporary folder itself.
class ProdRateFiles : public ::testing::Test {
protected:
    // Entering the folder comes first because the paths used afterwards are relative: "data\\" is
    // looked up from the working folder. The prodRate member already exists at this point, so it
    // has to take the data folder from the context when files open, not when it is constructed.
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
        context.dataFolder = "data\\";
    }

    // The extension carries the selection: in "D0A" the digit is the product set and the last
    // letter the category that OpenFiles is asked for. The names use the engine's backslash, while
    // tests that reach the same files through std::filesystem write "data/COMP.D0A".
    void Save(const ProductFileWriter& writer, const std::string& extension = "D0A", const char* base = "") {
        std::string comp = std::string("data\\COMP") + base + "." + extension;
        std::string rate = std::string("data\\RATE") + base + "." + extension;
        writer.Save(comp.c_str(), rate.c_str());
    }

    // One product with the block given, opened and loaded with its rate header.
    _ProdRate& LoadOne(ProductRecord record, const RateBlockWriter& block, bool termFile = false) {
        // The writer is local, so a call replaces the D0A pair on disk with a file holding this
        // one product.
        ProductFileWriter writer;
        writer.Header().termFile = termFile ? 1 : 0;
        writer.AddProduct(record, block);
        Save(writer);
        // If prodRate still has category A open, this call merely adds a use and the new files are
        // not opened. Tests that call LoadOne repeatedly therefore call ForceCloseFiles in
        // between.
        prodRate.OpenFiles('A');
        prodRate.LoadProduct(1, true);
        return prodRate;
    }

    // Declaration order is also construction order: the context must exist before prodRate is
    // built on it, and destruction runs in reverse, so prodRate goes before the context and the
    // folder goes last.
    TempFolder folder;
    TestEngineContext context;
    _ProdRate prodRate{context};
};

// The use count is -1 while closed. The first open makes it 0 and returns 1 for files really
// opened; the second makes it 1 and returns 0. The first close brings it back to 0 with both files
// still open, and the second reaches -1 and closes them.
TEST_F(ProdRateFiles, OpenFilesTwiceCountsAndTheFilesCloseOnTheSecondRelease) {
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Term"));
    Save(writer);

    EXPECT_EQ(prodRate.OpenFiles('A'), 1);
    EXPECT_EQ(prodRate.OpenFiles('A'), 0);
    prodRate.CloseFiles();
    EXPECT_TRUE(prodRate.ProductFile().IsOpen());
    EXPECT_TRUE(prodRate.RateFile().IsOpen());
    prodRate.CloseFiles();
    EXPECT_FALSE(prodRate.ProductFile().IsOpen());
    EXPECT_FALSE(prodRate.RateFile().IsOpen());
    EXPECT_EQ(prodRate.UseCount(), -1);

    // Opening anew after the pair closed opens the files again.
    EXPECT_EQ(prodRate.OpenFiles('A'), 1);
    prodRate.ForceCloseFiles();
    EXPECT_FALSE(prodRate.ProductFile().IsOpen());
}

// Category A is opened twice, so its count stands at 1. Asking for B must drop both uses at once:
// the result is 1 for a real open, and the count is 0, as after a single first open, not 2.
TEST_F(ProdRateFiles, OpeningAnotherCategoryReleasesThePairFirst) {
    ProductFileWriter a, b;
    a.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    b.AddProduct(NewProductRecord("ACME", "T20A", "Twenty"));
    Save(a, "D0A");
    Save(b, "D0B");

    prodRate.OpenFiles('A');
    prodRate.OpenFiles('A');
    EXPECT_EQ(prodRate.OpenFiles('B'), 1);
    EXPECT_EQ(prodRate.UseCount(), 0);
    prodRate.LoadProduct(1, false);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T20A");
    // Room for the three characters of the extension and the terminating null.
    char extension[4];
    prodRate.GetCurrentExtension(extension);
    EXPECT_STREQ(extension, "D0B");
}

// Rows one and two show that the first-to-die digit '2' counts only with the joint option: the
// same '2' gives D0A without it and D2A with it. Modal types 1, 2 and 3 put M, Q or H after COMP
// and RATE, and 0 adds nothing.
TEST_F(ProdRateFiles, FileNamesFollowTheSetDigitAndTheModalType) {
    struct Case {
        bool joint;
        char firstToDie;
        char ci;
        int modalType;
        const char* comp;
        const char* rate;
    } cases[] = {
        {false, '2', '0', 0, "data\\COMP.D0A", "data\\RATE.D0A"},
        {true, '2', '0', 0, "data\\COMP.D2A", "data\\RATE.D2A"},
        {false, '1', '5', 0, "data\\COMP.D5A", "data\\RATE.D5A"},
        {false, '1', '0', 1, "data\\COMPM.D0A", "data\\RATEM.D0A"},
        {false, '1', '0', 2, "data\\COMPQ.D0A", "data\\RATEQ.D0A"},
        {false, '1', '0', 3, "data\\COMPH.D0A", "data\\RATEH.D0A"},
    };
    for (const Case& c : cases) {
        // A context of its own for each row, so that no option set for one case carries over into
        // the next.
        TestEngineContext local;
        local.dataFolder = "data\\";
        // Option flags are set as -1 for true and 0 for false, here and where French printing is
        // switched on.
        local.options.SetUsingJoint(c.joint ? -1 : 0);
        local.options.SetCI(c.ci);
        local.info.FirstToDie = c.firstToDie;
        ProductFileWriter writer;
        writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
        writer.Save(c.comp, c.rate);

        _ProdRate files(local);
        // The modal type must be set before the open, because it becomes part of the file names
        // being opened.
        files.SetModalType(c.modalType);
        files.OpenFiles('A');
        EXPECT_STREQ(files.ProductFile().FileName(), c.comp);
        EXPECT_STREQ(files.RateFile().FileName(), c.rate);
    }
}

// The failure happens in OpenFiles, before any product is asked for. The message gives the file's
// version by its first four characters, V5.0 for V5.00, and the expected version in full.
TEST_F(ProdRateFiles, ProductFileOfAnotherVersionGivesTheVersionMessage) {
    ProductFileWriter writer;
    // Copies five characters without a terminating null; the header field is a run of characters,
    // not a C string.
    std::memcpy(writer.Header().version, "V5.00", 5);
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    Save(writer);

    EXPECT_EQ(MessageOf([&] { prodRate.OpenFiles('A'); }),
              "Data disk is for data version V5.0; version V6.00 is expected.");
    // A refused file does not stay open and does not count as a use, so no CloseFiles is owed
    // after the exception.
    EXPECT_FALSE(prodRate.ProductFile().IsOpen());
    EXPECT_EQ(prodRate.UseCount(), -1);
}

// Two category records share the letter B. The first is reached as 'B' and the second as the
// internal letter 'b', yet both read the files ending in B. GetCategory returns the letter asked
// for, GetCategoryUsed the letter that went into the file name.
TEST_F(ProdRateFiles, InternalLettersResolveThroughTheCategoryFile) {
    CategoryWriter::Save("data\\ZEB.PRM", {MakeCategory('A', "Ten"), MakeCategory('B', "Twenty"),
                                           MakeCategory('B', "Twenty guaranteed")});
    context.LoadCategories();
    // Pairs exist for A and B alone, so the internal letter 'b' can open something only after it
    // has been turned into 'B'.
    for (const char* extension : {"D0A", "D0B"}) {
        ProductFileWriter writer;
        writer.AddProduct(NewProductRecord("ACME", extension, "Any"));
        Save(writer, extension);
    }

    prodRate.OpenFiles('b');
    EXPECT_EQ(prodRate.GetCategory(), 'b');
    EXPECT_EQ(prodRate.GetCategoryUsed(), 'B');
    EXPECT_STREQ(context.currentCategory->Name, "Twenty guaranteed");

    // A letter naming no record takes the first record's letter.
    prodRate.OpenFiles('Q');
    EXPECT_EQ(prodRate.GetCategoryUsed(), 'A');
    EXPECT_STREQ(context.currentCategory->Name, "Ten");

    // A category file without records cannot resolve anything.
    prodRate.ForceCloseFiles();
    // NONE.PRM is not written by this test, so the reader holds no records. The fallback to the
    // first record then has nothing to fall back on, and even 'B', which resolved before, ends in
    // the error.
    context.categories = std::make_unique<_WinCatBinIn>("data\\NONE.PRM", 'G');
    EXPECT_EQ(MessageOf([&] { prodRate.OpenFiles('B'); }), "Category Not Found");

    // Without a category file the letter is used as given.
    context.categories.reset();
    prodRate.OpenFiles('B');
    EXPECT_EQ(prodRate.GetCategoryUsed(), 'B');
}

// LoadProduct counts from 1: with two records, 1 and 2 are valid, while 0, 3 and -1 are refused
// with the same message. TryLoadProduct applies the same range but answers false where LoadProduct
// throws.
TEST_F(ProdRateFiles, ProductNumbersOutsideTheFileAreBadProdnum) {
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    writer.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
    Save(writer);
    prodRate.OpenFiles('A');

    EXPECT_EQ(MessageOf([&] { prodRate.LoadProduct(0, false); }), "Loading Bad prodnum");
    EXPECT_EQ(MessageOf([&] { prodRate.LoadProduct(3, false); }), "Loading Bad prodnum");
    EXPECT_EQ(MessageOf([&] { prodRate.LoadProduct(-1, false); }), "Loading Bad prodnum");
    prodRate.LoadProduct(2, false);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T10B");
    EXPECT_STREQ(prodRate.GetProductName(), "Ten B");
    EXPECT_EQ(prodRate.CurrentProduct(), 2);
    EXPECT_FALSE(prodRate.TryLoadProduct(3));
    EXPECT_TRUE(prodRate.TryLoadProduct(1));
}

// Product n starts at n x 1024 because the header takes the first 1024 bytes. Record 2 would fill
// bytes 2048 to 3071; cutting the file at 2548 leaves 500 of them, so its start passes a check
// against the file size and the short read itself has to be noticed.
TEST_F(ProdRateFiles, TruncatedRecordFailsWithTheProductIndex) {
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    writer.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
    Save(writer);
    // Half of record 2 is left: 2 x 1024 is below the size, the read is short.
    fs::resize_file(folder.PathOf("data/COMP.D0A"), 2 * 1024 + 500);
    prodRate.OpenFiles('A');

    std::string message = MessageOf([&] { prodRate.LoadProduct(2, false); });
    // rfind with position 0 matches at the start only, so this is a prefix test. The rest of the
    // message carries the index counted from zero: product 2 is reported as 1.
    EXPECT_EQ(message.rfind("Read past end of file:", 0), 0u) << message;
    EXPECT_NE(message.find("ProdIndex error 1"), std::string::npos) << message;
    EXPECT_FALSE(prodRate.TryLoadProduct(2));
}

// The same record with secondScale set is read from two kinds of file. The term file reports two
// premium scales; the other file reports one, because there the flag in the record is not enough
// by itself.
TEST_F(ProdRateFiles, SecondPremiumScaleOnlyInTermFiles) {
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    record.secondScale = 1;
    LoadOne(record, RateBlockWriter(), true);
    EXPECT_EQ(prodRate.GetNumPremiumScales(), 2);
    EXPECT_TRUE(prodRate.IsExtendedFormat());

    // A second object, since prodRate still holds the term pair open.
    _ProdRate wholeLife(context);
    ProductFileWriter writer;
    writer.AddProduct(record);
    Save(writer, "D0W");
    wholeLife.OpenFiles('W');
    wholeLife.LoadProduct(1, false);
    EXPECT_EQ(wholeLife.GetNumPremiumScales(), 1);
}

// The mode index runs monthly, quarterly, semi-annual: 0 gives 0.0875, 1 gives 0.265 and 2 gives
// 0.52. The three factors differ so that a swap of two modes would show, and the rounding letter N
// must travel with the quarterly factor.
TEST_F(ProdRateFiles, ModalBlocksExpandByModeIndex) {
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    record.monthly.factor.set(0.0875);
    record.semiAnnual.factor.set(0.52);
    record.quarterly.factor.set(0.265);
    record.quarterly.rounding = 'N';
    LoadOne(record, RateBlockWriter());
    EXPECT_DOUBLE_EQ(prodRate.ModalFactor(0).factor, 0.0875);
    EXPECT_DOUBLE_EQ(prodRate.ModalFactor(1).factor, 0.265);
    EXPECT_EQ(prodRate.ModalFactor(1).rounding, 'N');
    EXPECT_DOUBLE_EQ(prodRate.ModalFactor(2).factor, 0.52);
}

// The fee tables have no fixed position: they start where the last comment record ends, and
// comment records vary in length. The cases vary French texts, number of comments and which tables
// are present, so that each part moves what comes after it.
TEST_F(ProdRateFiles, FeeTablesFollowTheLastCommentRecord) {
    struct Case {
        bool french;
        int comments;
        bool first;
        bool second;
    } cases[] = {
        {false, 0, true, true}, {true, 0, true, false}, {false, 1, false, true},
        {true, 3, true, true},  {false, 2, true, false},
    };
    for (const Case& c : cases) {
        RateBlockWriter block;
        if (c.french) block.SetFrenchTexts("Cie", "Produit", "Courant", "Garanti");
        // The last record has a different number of lines from the others.
        for (int i = 0; i < c.comments; ++i)
            block.AddComment(i == 0 ? "CEMYY0" : i == 1 ? "AEMYY0" : "CEFYY0",
                             std::vector<std::string>(static_cast<size_t>(i + 1), "line"));
        // A table left out must read as zeros even when the other one is stored, as in the third
        // case, where table 0 is absent and table 1 is filled with 0x22.
        if (c.first) block.SetPolicyFeeTable(0, std::vector<uint8_t>(289, 0x11));
        if (c.second) block.SetPolicyFeeTable(1, std::vector<uint8_t>(289, 0x22));
        block.SetClassName(0, 13, "Smoker Standard");
        ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
        record.hasSmoker = 1;

        _ProdRate& files = LoadOne(record, block);
        EXPECT_EQ(files.PolicyFeeTable(0)[0], c.first ? 0x11 : 0);
        // Bytes 0 and 288 are the two ends of a 289-byte table. A start that is off by a few bytes
        // can still look right at one end, but then takes in foreign bytes at the other.
        EXPECT_EQ(files.PolicyFeeTable(0)[288], c.first ? 0x11 : 0);
        EXPECT_EQ(files.PolicyFeeTable(1)[288], c.second ? 0x22 : 0);
        EXPECT_STREQ(files.ClassName(0, 13), "Smoker Standard");
        // Drops the pair so that the next LoadOne opens the files it has just rewritten.
        files.ForceCloseFiles();
    }
}

// The writer is given names for all fourteen slots in both languages, but the reader may fill only
// those the four counts select. Slots 4, 5 and 12 must stay empty, and the names after such a gap
// must still land in their own slots.
TEST_F(ProdRateFiles, FullClassNamesAreReadByGroupCounts) {
    RateBlockWriter block;
    block.SetFrenchTexts("Cie", "Produit", "Courant", "Garanti");
    for (int slot = 0; slot < 14; ++slot) {
        block.SetClassName(0, slot, ("E" + std::to_string(slot)).c_str());
        // "\x82" is e acute in the DOS character set of the rate files.
        block.SetClassName(1, slot, ("F\x82" + std::to_string(slot)).c_str());
    }
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    // Switches from the built-in or single class names to the full list, whose extent the four
    // counts below decide.
    record.fullClassNames = 1;
    // a = 4: slots 0-3; b = 2: 6, 7; c = 13: 8, 9, 10; d = 3: 11, 13 (12 needs > 12).
    record.classCounts[0] = 4;
    record.classCounts[1] = 2;
    record.classCounts[2] = 13;
    record.classCounts[3] = 3;
    LoadOne(record, block);

    const std::vector<int> stored = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 13};
    for (int slot = 0; slot < 14; ++slot) {
        // The expected name is built in a temporary string. Its c_str() stays valid through the
        // comparison because the macro compares within the same full expression.
        const bool expected = std::find(stored.begin(), stored.end(), slot) != stored.end();
        EXPECT_STREQ(prodRate.ClassName(0, slot), expected ? ("E" + std::to_string(slot)).c_str() : "") << slot;
        // The stored byte 0x82 must come back as 0xE9: French names are converted from the DOS
        // character set to the Windows one while they are read.
        EXPECT_STREQ(prodRate.ClassName(1, slot), expected ? ("F\xE9" + std::to_string(slot)).c_str() : "")
            << slot;
    }
}

// With no names in the block, the class flags of the record choose built-in ones. The smoker flag
// is not set here, so slot 13 stays empty like slot 0. The plus flag changes all three names, and
// the word does not sit in the same place in each: "Preferred Plus Non-Smoker" but "Non-Smoker
// Plus".
TEST_F(ProdRateFiles, BuiltInClassNamesWhenTheBlockStoresNone) {
    // The French literals are split after \xE9 where the letter f follows: f is a hexadecimal
    // digit, so without the split it would be taken into the escape.
    struct Case {
        bool plus;
        const char* english[4];
        const char* french[4];
    } cases[] = {
        {false,
         {"Preferred Non-Smoker", "Non-Smoker", "Preferred Smoker", ""},
         {"Non-fumeur Pr\xE9" "f\xE9r\xE9", "Non-fumeur", "Fumeur Pr\xE9" "f\xE9r\xE9", ""}},
        {true,
         {"Preferred Plus Non-Smoker", "Non-Smoker Plus", "Preferred Plus Smoker", ""},
         {"Non-fumeur Pr\xE9" "f\xE9r\xE9 Plus", "Non-fumeur Plus", "Fumeur Pr\xE9" "f\xE9r\xE9 Plus", ""}},
    };
    // One slot for each column of the name tables above: preferred non-smoker 3, non-smoker 7,
    // preferred smoker 10, smoker 13.
    const int slots[4] = {3, 7, 10, 13};
    for (const Case& c : cases) {
        ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
        record.hasPreferredNonSmoker = record.hasNonSmoker = record.hasPreferredSmoker = 1;
        record.preferredPlus = c.plus ? 1 : 0;
        _ProdRate& files = LoadOne(record, RateBlockWriter());
        for (int i = 0; i < 4; ++i) {
            EXPECT_STREQ(files.ClassName(0, slots[i]), c.english[i]);
            EXPECT_STREQ(files.ClassName(1, slots[i]), c.french[i]);
        }
        EXPECT_STREQ(files.ClassName(0, 0), "");
        files.ForceCloseFiles();
    }
}

// The extra digits are a second table with the same layout as the rates and its own directory of
// offsets. The test checks that loading the product also loads that directory, and that an offset
// in it leads to the packed digits.
TEST_F(ProdRateFiles, ExtraDigitTableIsReadWithTheProduct) {
    RateBlockWriter block;
    block.SetRateTables(0, 0, 0, 0, PackRateTable(20, 21, {1.5, 1.6}));
    block.SetExtraDigitTables(0, 0, 0, 0, PackRateTable(20, 21, {0.12, 0.34}));
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    ProductFileWriter writer;
    writer.AddProduct(record, block);
    Save(writer);
    prodRate.OpenFiles('A');
    // Without asking for the rate header: the extra digits bring it along.
    prodRate.LoadProduct(1, false);

    const ProductRecord& loaded = prodRate.Record();
    // The test does not set this flag on its record; it comes back as 1 because an extra digit
    // table went into the block.
    EXPECT_EQ(loaded.extraDigits[0], 1);
    const uint16_t rates = loaded.rateOffsets[0][0][0][0].get();
    const uint16_t extra = prodRate.ExtraDigits().offsets[0][0][0][0].get();
    // The rate table holds two ages, 20 and 21, at two bytes each, so the extra table begins 4
    // bytes after it. An offset of 0xFFFF marks a combination for which no table is stored.
    EXPECT_EQ(extra, rates + 4);
    EXPECT_EQ(prodRate.ExtraDigits().offsets[1][0][0][0].get(), 0xFFFF);
    // Offsets are relative to the product's rateBase, so the position in the file is the sum of
    // the two. The first value, 0.12, is packed as the bytes 00 and 12, which read low byte first
    // as 0x1200.
    EXPECT_EQ(prodRate.ReadShortAt(loaded.rateBase.get() + extra), 0x1200);
}

// The product file stays whole throughout, so every failure here has to come from reading the rate
// block. Each must end in the read error and not in values taken from beyond the data.
TEST_F(ProdRateFiles, DamagedRateBlocksThrowInsteadOfReadingOutside) {
    RateBlockWriter block;
    block.AddComment("CEMYY0", {"one"});
    // At 289 bytes this table alone is longer than the 100 bytes the first cut leaves.
    block.SetPolicyFeeTable(0, std::vector<uint8_t>(289, 1));
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"), block);
    Save(writer);

    // Cut inside the fee table, then inside the directory.
    for (int size : {100, 4}) {
        fs::resize_file(folder.PathOf("data/RATE.D0A"), size);
        _ProdRate files(context);
        files.OpenFiles('A');
        std::string message = MessageOf([&] { files.LoadProduct(1, true); });
        EXPECT_EQ(message.rfind("Read past end of file:", 0), 0u) << message;
        // TryLoadProduct fails as well although the product record is intact, so its answer covers
        // the rate block and not just the record.
        EXPECT_FALSE(files.TryLoadProduct(1));
    }

    // A rate base past the end: product 2's block is missing from a rate file
    // written for product 1 alone.
    ProductFileWriter two, one;
    two.AddProduct(NewProductRecord("ACME", "T10A", "Ten"), block);
    two.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"), block);
    one.AddProduct(NewProductRecord("ACME", "T10A", "Ten"), block);
    // The null rate name leaves RATE.D0A to the next line. That line sends its own product file to
    // D0X, so that the two-product COMP.D0A is not overwritten.
    two.Save("data\\COMP.D0A", nullptr);
    one.Save("data\\COMP.D0X", "data\\RATE.D0A");
    _ProdRate files(context);
    files.OpenFiles('A');
    files.LoadProduct(1, true);
    EXPECT_GT(files.Record().directoryCount, 0);
    std::string message = MessageOf([&] { files.LoadProduct(2, true); });
    EXPECT_EQ(message.rfind("Read past end of file:", 0), 0u) << message;
    TComment comment{};
    // Unlike LoadProduct, the search does not throw when the block lies outside the file; it
    // reports the entry as unreadable.
    EXPECT_EQ(files.FindRateEntry("CEMYY0", &comment), _ProdRate::EntryUnreadable);
}

// Missing and unreadable are separate answers: missing means the directory has no such key,
// unreadable means the key is there but its record could not be used.
TEST_F(ProdRateFiles, FindRateEntryReportsFoundMissingAndUnreadable) {
    RateBlockWriter block;
    block.AddComment("CEMYY1", {"alpha", "beta"});
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), block);

    TComment comment{};
    EXPECT_EQ(prodRate.FindRateEntry("CEMYY1", &comment), _ProdRate::EntryFound);
    // The count is kept as a digit character, so two lines give '2' and not the number 2.
    EXPECT_EQ(comment.NumComments, '2');
    EXPECT_STREQ(comment.CommentLine2, "beta");
    EXPECT_EQ(prodRate.FindRateEntry("CEMYY2", &comment), _ProdRate::EntryMissing);
    // A record of no lines is one byte: not more than a line was read.
    prodRate.ForceCloseFiles();
    RateBlockWriter empty;
    empty.AddComment("CEMYY1", {});
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), empty);
    EXPECT_EQ(prodRate.FindRateEntry("CEMYY1", &comment), _ProdRate::EntryUnreadable);
}

// Comment keys: kind, language, sex, smoker, preferred, band digit.
TEST_F(ProdRateFiles, TermCommentKeysFollowTheClientAndTheBands) {
    // The band digit counts the limits the face amount has reached. With limits 100000 and 500000,
    // 250000 gives 1 and 600000 gives 2; exactly 100000 gives 1, so a limit belongs to the band it
    // opens. In the fourth row unisex wins over female and the sex letter becomes U.
    struct Case {
        bool french;
        bool female;
        bool unisex;
        bool smoker;
        bool preferred;
        float face;
        const char* key;
    } cases[] = {
        {false, false, false, false, true, 250000, "CEMNY1"},
        {true, false, false, true, true, 250000, "CFMYY1"},
        {false, true, false, true, false, 600000, "CEFYN2"},
        {false, true, true, true, true, 150000, "CEUYY1"},
        {false, false, false, false, false, 100000, "CEMNN1"},
    };
    for (const Case& c : cases) {
        RateBlockWriter block;
        // c.key + 1 skips the leading C, so "CEMNY1" becomes "AEMNY1": the agent record has the
        // same key as the product record but for its first letter.
        std::string agentKey = std::string("A") + (c.key + 1);
        block.AddComment(agentKey.c_str(), {"agent"});
        block.AddComment(c.key, {"product one", std::string("for ") + c.key});
        ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
        // These flags let the letters follow the client. Where they are not set, the letters stay
        // M, Y, Y whatever the client is, as the keys ending in "MYY" in the later tests show.
        record.commentsBySex = record.commentsUnisex = record.commentsNonSmoker = record.commentsPreferred = 1;
        record.commentBandCount = 2;
        record.commentBandLimits[0].set(100000);
        record.commentBandLimits[1].set(500000);
        LoadOne(record, block);

        // The context is changed after the product was loaded, which works because
        // BuildTermComments looks at the language, sex and unisex state when it is called.
        context.options.SetPrintingFrench(c.french ? -1 : 0);
        context.clientMale[1] = !c.female;
        context.unisex = c.unisex;
        TFraggle fraggle{};
        // Selects clientMale[1], the entry set just above, as the sex of this client.
        fraggle.ClientInfoNum = 1;
        fraggle.Smoker = c.smoker;
        fraggle.Pref = c.preferred;
        fraggle.FaceAmount = c.face;
        prodRate.BuildTermComments(fraggle);

        EXPECT_STREQ(prodRate.CommentKey(), c.key);
        EXPECT_STREQ(prodRate.GetTermComment(0), "product one");
        // Comparing with a std::string compares the text and not the pointers.
        EXPECT_EQ(prodRate.GetTermComment(1), std::string("for ") + c.key);
        EXPECT_STREQ(prodRate.GetTermComment(2), "");
        EXPECT_EQ(prodRate.ProductComments().NumComments, '2');
        EXPECT_EQ(prodRate.AgentComments().NumComments, '1');
        EXPECT_STREQ(prodRate.AgentComments().CommentLine1, "agent");
        prodRate.ForceCloseFiles();
    }
}

// Records for digits 2 and 0 are both present in the block, so the empty result comes from the
// face amount of 50000 lying below the first limit of 100000, not from a key that could not be
// found.
TEST_F(ProdRateFiles, FaceBelowTheFirstBandLeavesTheProductCommentsEmpty) {
    RateBlockWriter block;
    block.AddComment("AEMYY2", {"agent"});
    block.AddComment("CEMYY2", {"product"});
    block.AddComment("CEMYY0", {"band zero"});
    ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
    record.commentBandCount = 2;
    record.commentBandLimits[0].set(100000);
    record.commentBandLimits[1].set(500000);
    LoadOne(record, block);

    TFraggle fraggle{};
    fraggle.FaceAmount = 50000;
    prodRate.BuildTermComments(fraggle);
    // The digit stays the number of bands; neither record is read.
    EXPECT_STREQ(prodRate.CommentKey(), "CEMYY2");
    EXPECT_EQ(prodRate.ProductComments().NumComments, '0');
    EXPECT_EQ(prodRate.AgentComments().NumComments, '0');
    EXPECT_STREQ(prodRate.GetTermComment(0), "");
}

// An empty block has no directory to search. The counts must then be the character '0', and the
// lines must be empty strings that can still be asked for.
TEST_F(ProdRateFiles, NoDirectoryLeavesBothCommentCountsZero) {
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), RateBlockWriter());
    TFraggle fraggle{};
    fraggle.FaceAmount = 100000;
    prodRate.BuildTermComments(fraggle);
    EXPECT_EQ(prodRate.ProductComments().NumComments, '0');
    EXPECT_EQ(prodRate.AgentComments().NumComments, '0');
    for (int line = 0; line < 4; ++line) EXPECT_STREQ(prodRate.GetTermComment(line), "");
    // The four lines are numbered 0 to 3; the numbers just outside, 4 and -1, throw and do not
    // return an empty text.
    EXPECT_EQ(MessageOf([&] { prodRate.GetTermComment(4); }), "Comment Line Number out of range");
    EXPECT_EQ(MessageOf([&] { prodRate.GetTermComment(-1); }), "Comment Line Number out of range");
}

// The agent and product records are looked up separately, so the missing one does not clear the
// other. Without comment bands the digit of the key is 0.
TEST_F(ProdRateFiles, MissingProductCommentRecordEmptiesTheProductComments) {
    RateBlockWriter block;
    block.AddComment("AEMYY0", {"agent only"});
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), block);
    TFraggle fraggle{};
    prodRate.BuildTermComments(fraggle);
    EXPECT_EQ(prodRate.AgentComments().NumComments, '1');
    EXPECT_EQ(prodRate.ProductComments().NumComments, '0');
    EXPECT_STREQ(prodRate.GetTermComment(0), "");
}

// An exception inside BuildTermComments does not reach the caller. It goes to the engine's error
// callback, with the method name put in front of the exception's text.
TEST_F(ProdRateFiles, ErrorsWhileBuildingCommentsAreReported) {
    // Static because a lambda converts to a plain function pointer only when it captures nothing,
    // and such a lambda can still reach a static. It is cleared because its value would survive
    // into a repeated run of the test.
    static std::string reported;
    reported.clear();
    EngineErrorCallback previous = SetEngineErrorCallback([](const char* text) { reported = text; });
    RateBlockWriter block;
    block.AddComment("CEMYY0", {"one"});
    // Called here for the files it writes; the object under test is the one built on the throwing
    // context below.
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), block);
    TFraggle fraggle{};
    // A lookup that throws in the engine's client check.
    struct Throwing : TestEngineContext {
        bool CheckUnisexState(const TFraggle&) override { throw ExceptionError("client gone"); }
    } throwing;
    throwing.dataFolder = "data\\";
    _ProdRate files(throwing);
    files.OpenFiles('A');
    files.LoadProduct(1, true);
    // Changes the loaded record in memory only. Without this flag the client's unisex state is not
    // needed for the key, and the throwing check would not be reached.
    files.EditRecord().commentsUnisex = 1;
    files.BuildTermComments(fraggle);
    // The callback is shared by the whole process, so the previous one is put back before the test
    // ends.
    SetEngineErrorCallback(previous);
    EXPECT_EQ(reported, "BuildTermComments() client gone");
}

// The product number is padded with blanks to four places: 123 gives " 123", while 4567 fills the
// field. Term files take the prefix from the kind and the year figures from the header, so kind 3
// with 5 years gives "T 5-". The other files append the way of paying: LP, P with years or age, or
// QP, with no dash before it in the last two rows.
TEST_F(ProdRateFiles, NameCodesByFileKind) {
    struct Case {
        bool term;
        char kind;
        uint8_t yearLimit, termYears;
        char payKind;
        uint8_t payYears, payToAge;
        uint16_t number;
        const char* expected;
    } cases[] = {
        {true, '1', 10, 0, 0, 0, 0, 123, "RCT- 123-T10"},
        {true, '2', 10, 0, 0, 0, 0, 123, "YLT- 123"},
        {true, '3', 10, 5, 0, 0, 0, 123, "T 5- 123"},
        {true, '4', 10, 0, 0, 0, 0, 4567, "YDT-4567"},
        {false, '1', 0, 0, '1', 0, 0, 45, "AWL-  45-LP"},
        {false, '2', 0, 0, '2', 20, 0, 45, "GWL-  45-P20"},
        {false, '3', 0, 0, '3', 0, 65, 45, "AT1-  45P65"},
        {false, '4', 0, 0, '4', 0, 0, 45, "GT1-  45QP"},
    };
    for (const Case& c : cases) {
        ProductFileWriter writer;
        writer.Header().termFile = c.term ? 1 : 0;
        writer.Header().kind = static_cast<uint8_t>(c.kind);
        writer.Header().yearLimit = c.yearLimit;
        writer.Header().termYears = c.termYears;
        writer.Header().payKind = static_cast<uint8_t>(c.payKind);
        writer.Header().payYears = c.payYears;
        writer.Header().payToAge = c.payToAge;
        ProductRecord record = NewProductRecord("ACME", "T10A", "Ten");
        record.nameCodeNumber.set(c.number);
        writer.AddProduct(record);
        Save(writer);
        // A new object for each row, because the D0A pair has just been rewritten with a different
        // header.
        _ProdRate files(context);
        files.OpenFiles('A');
        files.LoadProduct(1, false);
        char code[NameCodeSize];
        files.CalcAndSetNameCode(code);
        EXPECT_STREQ(code, c.expected);
    }
}

// Before any file is opened the year limit is 77. Opening the term file replaces it with that
// header's 20, and opening the other file afterwards leaves it alone.
TEST_F(ProdRateFiles, HeaderFlagsAndYearLimit) {
    ProductFileWriter term;
    term.Header().termFile = 1;
    term.Header().kind = '3';
    term.Header().yearLimit = 20;
    term.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    Save(term, "D0A");
    ProductFileWriter whole;
    // 51 is also the character code of '3', so both headers hold the same kind byte. What tells
    // the two files apart is the term flag, and 51 is the first value above 50.
    whole.Header().kind = 51;
    whole.AddProduct(NewProductRecord("ACME", "W10A", "Whole"));
    Save(whole, "D0B");

    EXPECT_EQ(prodRate.GetYearLimit(), 77);
    prodRate.OpenFiles('A');
    EXPECT_EQ(prodRate.GetYearLimit(), 20);
    EXPECT_FALSE(prodRate.CheckHeaderType());
    prodRate.OpenFiles('B');
    EXPECT_FALSE(prodRate.IsExtendedFormat());
    EXPECT_TRUE(prodRate.IsKindAbove50());
    EXPECT_TRUE(prodRate.GetKindBit());
    // A file of another kind keeps the year limit of the last term file.
    EXPECT_EQ(prodRate.GetYearLimit(), 20);
}

// The block's French texts are used when it has them, converted from the DOS character set: 0x82
// becomes 0xE9 and 0x8A becomes 0xE8. Without them the company name comes from the company file,
// and the product name and column labels come from the record.
TEST_F(ProdRateFiles, FrenchTextsFromTheBlockOrFromTheRecord) {
    RateBlockWriter block;
    block.SetFrenchTexts("Cie G\x82n\x82rale", "Vie enti\x8Are", "Courant", "Garanti");
    LoadOne(NewProductRecord("ACME", "T10A", "Ten"), block);
    prodRate.LoadFrenchNames();
    EXPECT_STREQ(prodRate.GetFrenchCompanyName(), "Cie G\xE9n\xE9rale");
    EXPECT_STREQ(prodRate.GetFrenchProductName(), "Vie enti\xE8re");
    EXPECT_STREQ(prodRate.GetFrenchColumnLabel(0), "Courant");
    EXPECT_STREQ(prodRate.GetFrenchColumnLabel(1), "Garanti");
    prodRate.ForceCloseFiles();

    CompanyInfoWriter companies;
    CompanyInfoRecord acme;
    acme.code = "ACME";
    acme.name = "Acme Life";
    companies.AddCompany(acme);
    companies.Save("data\\COMPANY.DAT");
    context.LoadCompanies(false);
    ProductRecord record = NewProductRecord("ACME", "T10A", "Level Ten");
    std::strcpy(record.scale[0].label, "Current");
    std::strcpy(record.scale[1].label, "Guaranteed");
    LoadOne(record, RateBlockWriter());
    EXPECT_STREQ(prodRate.GetCompanyName().GetData(), "Acme Life");
    // Called again after the second load, so that the fallback texts take the place of those read
    // from the first block.
    prodRate.LoadFrenchNames();
    EXPECT_STREQ(prodRate.GetFrenchCompanyName(), "Acme Life");
    EXPECT_STREQ(prodRate.GetFrenchProductName(), "Level Ten");
    EXPECT_STREQ(prodRate.GetFrenchColumnLabel(1), "Guaranteed");

    // Printing French asks the French company information, which is missing.
    context.options.SetPrintingFrench(-1);
    EXPECT_STREQ(prodRate.GetCompanyName().GetData(), "");
}

// WriteProductRecord counts from 0 while LoadProduct counts from 1: product 2 is loaded with 2 and
// written back with 1. Index 2 is therefore past the end of this file and is refused.
TEST_F(ProdRateFiles, WriteProductRecordReplacesOneRecordOnly) {
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    writer.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
    Save(writer);
    prodRate.OpenFiles('A');
    prodRate.LoadProduct(2, false);
    prodRate.EditRecord().statesNotOffered[0] = 0x05;
    prodRate.WriteProductRecord(1);
    EXPECT_TRUE(prodRate.ProductFile().IsReadOnly());

    EXPECT_EQ(MessageOf([&] { prodRate.WriteProductRecord(2); }), "Loading Bad prodnum");
    // The header and two records make 3 x 1024 bytes. The size is unchanged, so the write replaced
    // a record in place and the refused one added nothing.
    EXPECT_EQ(fs::file_size(folder.PathOf("data/COMP.D0A")), 3u * 1024);

    // A separate object opens the file itself, so what it sees is what reached the disk and not
    // the writer's copy in memory.
    _ProdRate reader(context);
    reader.OpenFiles('A');
    reader.LoadProduct(2, false);
    EXPECT_EQ(reader.Record().statesNotOffered[0], 0x05);
    EXPECT_STREQ(reader.RecordProductCode(), "T10B");
    reader.LoadProduct(1, false);
    EXPECT_STREQ(reader.RecordProductCode(), "T10A");
    EXPECT_EQ(reader.Record().statesNotOffered[0], 0);
}

// With the files kept in memory (installed an hour ago, so that the engine
// keeps them), records and rates are read from the kept images, a record
// written back is what the writer and the next reader read, and reopening the
// unchanged files reads nothing again.
TEST_F(ProdRateFiles, KeptImagesReadAsTheFilesAndAWrittenRecordIsNeverStale) {
    // The cache is a local that goes away before the fixture's prodRate does, which is why the
    // files are closed again before the test ends.
    CategoryFileCache cache;
    context.categoryFiles = &cache;
    ProductFileWriter writer;
    writer.AddProduct(NewProductRecord("ACME", "T10A", "Ten"));
    writer.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
    Save(writer);
    // 3600 seconds back. The same time is given as both access and modification time.
    const time_t when = time(nullptr) - 3600;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    for (const char* name : {"data/COMP.D0A", "data/RATE.D0A"})
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf(name).c_str(), times, 0), 0);
    AwaitNextFileTimeTick();

    prodRate.OpenFiles('A');
    // The product file (this rate file is empty).
    const int64_t reads = cache.FileReads();
    EXPECT_EQ(reads, 1);
    // An argument of -1 reads the next record in file order: the first call gives T10A, the second
    // T10B. Closing and opening again starts over at T10A.
    prodRate.ReadProduct(-1);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T10A");
    EXPECT_STREQ(prodRate.GetProductName(), "Ten");
    prodRate.ReadProduct(-1);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T10B");
    prodRate.ForceCloseFiles();
    prodRate.OpenFiles('A');
    // The count has not moved, so the second open was served from the kept image.
    EXPECT_EQ(cache.FileReads(), reads);
    prodRate.ReadProduct(-1);
    EXPECT_STREQ(prodRate.RecordProductCode(), "T10A");

    // Product 2 for LoadProduct and index 1 for WriteProductRecord are the same record. Loading it
    // again afterwards must show the new byte; the image kept from before the write would still
    // show 0.
    prodRate.LoadProduct(2, false);
    prodRate.EditRecord().statesNotOffered[0] = 0x05;
    prodRate.WriteProductRecord(1);
    prodRate.LoadProduct(2, false);
    EXPECT_EQ(prodRate.Record().statesNotOffered[0], 0x05);
    prodRate.ForceCloseFiles();

    _ProdRate reader(context);
    reader.OpenFiles('A');
    reader.LoadProduct(2, false);
    EXPECT_EQ(reader.Record().statesNotOffered[0], 0x05);
    EXPECT_STREQ(reader.RecordProductCode(), "T10B");
}

// A large kept product file keeps its records as stored and their texts in a
// table beside them: each record reads as it does through the stream, and a
// file an update renames into place is read anew.
TEST_F(ProdRateFiles, AKeptProductFileReadsAsTheStreamAndARenamedOneAnew) {
    constexpr int64_t kLarge = 256 * 1024;
    // 262144 bytes at 1024 a record are 256 records. The header comes on top, so the file ends up
    // just over kLarge.
    const int count = kLarge / ProductRecordSize;
    // Writes the pair under the extension NEW and then renames it over D0A, which swaps in a
    // complete file. Both installs give files of the same size with nearly the same time, so the
    // size cannot tell the cache that the file was replaced. ASSERT inside the lambda leaves the
    // lambda, not the test.
    const auto install = [&](const char* company, const char* name) {
        ProductFileWriter writer;
        for (int i = 0; i < count; ++i) {
            // With i up to 255 the codes run from P100 to P355, so no two records share one; the
            // byte stored below also differs from record to record.
            const std::string code = "P" + std::to_string(100 + i % 900);
            const std::string product = std::string(name) + " " + std::to_string(i);
            ProductRecord record = NewProductRecord(company, code.c_str(), product.c_str());
            record.maximumIssueAge[0][0] = static_cast<uint8_t>(i);
            writer.AddProduct(record);
        }
        Save(writer, "NEW");
        const time_t when = time(nullptr) - 3600;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf("data/COMP.NEW").c_str(), times, 0), 0);
        fs::rename(folder.PathOf("data/COMP.NEW"), folder.PathOf("data/COMP.D0A"));
        fs::rename(folder.PathOf("data/RATE.NEW"), folder.PathOf("data/RATE.D0A"));
        AwaitNextFileTimeTick();
    };
    CategoryFileCache cache;
    // This context has the cache while the fixture's has none, so kept reads from memory and
    // prodRate from the stream, both on the same file.
    TestEngineContext keeping;
    keeping.dataFolder = "data\\";
    keeping.categoryFiles = &cache;
    _ProdRate kept(keeping);
    const auto readAll = [&](const char* company, const char* name) {
        kept.OpenFiles('A');
        prodRate.OpenFiles('A');
        // Guards the premise of the test: with a smaller file the comparison would not cover the
        // handling of large ones.
        ASSERT_GE(kept.ProductFileSize(), kLarge);
        for (int i = 0; i < count; ++i) {
            kept.ReadProduct(i);
            prodRate.ReadProduct(i);
            // Compares whole records byte by byte, so a difference in a field that no accessor
            // below looks at would also be caught.
            ASSERT_EQ(0, std::memcmp(&kept.Record(), &prodRate.Record(), sizeof(ProductRecord))) << i;
            ASSERT_EQ(0, std::memcmp(&kept.RecordTexts(), &prodRate.RecordTexts(), sizeof(ProductRecordTexts))) << i;
            EXPECT_EQ(std::string(kept.RecordCompanyCode()), company);
            EXPECT_EQ(std::string(kept.GetProductName()), std::string(name) + " " + std::to_string(i));
            EXPECT_EQ(kept.Record().maximumIssueAge[0][0], static_cast<uint8_t>(i));
        }
        // A copy to change keeps the texts of the record it was made from.
        kept.ReadProduct(count - 1);
        kept.EditRecord().statesNotOffered[0] = 1;
        EXPECT_EQ(std::string(kept.RecordProductCode()), std::string(prodRate.RecordProductCode()));
        kept.ForceCloseFiles();
        prodRate.ForceCloseFiles();
    };
    install("ACME", "Old");
    readAll("ACME", "Old");
    readAll("ACME", "Old");
    // Two full passes over the file, each with its own open and close, cost a single read. After
    // the renamed file is installed the count must rise by exactly one.
    EXPECT_EQ(cache.FileReads(), 1);
    install("NEWC", "New");
    readAll("NEWC", "New");
    EXPECT_EQ(cache.FileReads(), 2);
}

// The list is read up to its null: "EQUT" placed after the null is not seen. A code must match as
// a whole, so "EQU" does not match "EQUT".
TEST_F(ProdRateFiles, ProductCodeListsEndAtNull) {
    LoadOne(NewProductRecord("ACME", "EQUT", "Ten"), RateBlockWriter());
    EXPECT_TRUE(prodRate.IsProdCodeIn({"EQUJ", "EQUT", nullptr}));
    EXPECT_FALSE(prodRate.IsProdCodeIn({"EQUJ", nullptr, "EQUT"}));
    EXPECT_FALSE(prodRate.IsProdCodeIn({"EQU", nullptr}));
}

}  // namespace

// A rate file is read whole when it opens, unless it is larger than the limit;
// either way a read gives the file's bytes and a read past its end throws.
TEST(RateFile, ReadsTheSameBytesWholeOrFromTheStream) {
    TempFolder folder;
    folder.Enter();
    // The second size is one byte over the limit, the smallest file that is not held in memory.
    const struct {
        const char* name;
        std::uintmax_t size;
    } files[] = {{"RATE.D0A", 4096}, {"RATE.D0B", static_cast<std::uintmax_t>(_Rate::InMemoryLimit) + 1}};
    for (const auto& f : files) {
        {
            // The inner block closes the stream, so its bytes are on disk before the file is
            // resized.
            std::ofstream out(f.name, std::ios::binary);
            out << "\x12\x34";
        }
        fs::resize_file(f.name, f.size);  // sparse: costs no disk
        {
            // Opening for both reading and writing keeps the contents; opening for output alone
            // would empty the file and lose the first two bytes.
            std::fstream patch(f.name, std::ios::binary | std::ios::in | std::ios::out);
            patch.seekp(static_cast<std::streamoff>(f.size - 2));
            patch << "\x56\x78";
        }
        _Rate rate;
        rate.OpenRateFile(f.name);
        // Shorts are stored low byte first: the bytes 12 34 read as 0x3412.
        EXPECT_EQ(rate.ReadShortAt(0), 0x3412) << f.name;
        // The last valid position is size - 1. One further must throw, and after Close even
        // position 0 must, so no kept bytes are served from a closed file.
        EXPECT_EQ(rate.ReadByteAt(static_cast<int64_t>(f.size) - 1), 0x78) << f.name;
        EXPECT_THROW(rate.ReadByteAt(static_cast<int64_t>(f.size)), ExceptionError) << f.name;
        rate.Close();
        EXPECT_THROW(rate.ReadByteAt(0), ExceptionError) << f.name;
    }
}
