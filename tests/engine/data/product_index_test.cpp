/*
 * Checks the product index that _Index keeps behind the settings in one file: building it from
 * category and product files, reading it back, and refusing bad data. The fixture tests write
 * small data files into a temporary folder, run RebuildProductIndex, then compare raw bytes or
 * query the reader. Rebuild failures arrive as text in the shared g_reports, while failed loads
 * throw and are caught through MessageOf. SetupCompNameCodes comes before company lookups, and
 * Load before entries or presence bits are read. The plain tests at the end cover category
 * letters, category names and amount texts without a data folder.
 */
#include "engine/data/product_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/info_base.h"
#include "engine/data/product_writer.h"
#include "engine/data/record_scramble.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/support/engine_callbacks.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace product_test;

namespace fs = std::filesystem;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

// Holds borrowed pointers only: the strings behind them must stay alive and unmoved until
// WriteCompFile returns.
struct Product {
    const char* company;
    const char* code;
};

// The code doubles as the product name, so an index entry is expected to show the same text in
// both fields. Records keep the order of the list and the index numbers them from 1: in {ZETA,
// ACME, ACME} the ACME products are records 2 and 3.
void WriteCompFile(const char* name, const std::vector<Product>& products) {
    ProductFileWriter writer;
    for (const Product& p : products) writer.AddProduct(NewProductRecord(p.company, p.code, p.code));
    writer.Save(name, nullptr);
}

// A settings file as the engine writes it: the record image alone.
void WriteSettings(const char* name, const TInfoRec& record) {
    // SaveAs below then works on a file that already exists.
    xrfile created;
    created.Create(name, true);
    created.Close();
    InfoClass writer;
    *writer.GetInfoRec() = record;
    writer.SaveAs(name, "", true);
}

// The working folder is the temporary folder; the data set lives in "data\\".
class ProductIndexFiles : public ::testing::Test {
protected:
    // The order matters: the relative names only work after Enter, and "data" must exist before
    // WriteSettings puts a file there. g_reports outlives a single test, so reports of an earlier
    // one are dropped here.
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
        context.dataFolder = "data\\";
        settings = TInfoRec{};
        // Gives the otherwise zeroed settings some recognisable bytes, so a rebuild that blanked
        // them would show in the comparison.
        std::strcpy(settings.xagent_name, "Agent Smith");
        WriteSettings("data\\PELL.PRM", settings);
        g_reports.clear();
        previous = SetEngineErrorCallback(Collect);
    }
    // Puts back the callback that SetUp replaced, so later tests in the same program do not report
    // into g_reports.
    void TearDown() override { SetEngineErrorCallback(previous); }

    // Categories B, A and a second B; B's products come first in the index.
    void WriteSharedDataSet() {
        // The letter B occurs twice, yet its product file must be indexed once: the expected total
        // is 3 + 2 = 5 products, not 8.
        CategoryWriter::Save("data\\ZEB.PRM", {MakeCategory('B', "Twenty"), MakeCategory('A', "Ten"),
                                               MakeCategory('B', "Twenty again")});
        WriteCompFile("data\\COMP.D0B", {{"ZETA", "Z1BA"}, {"ACME", "A1BA"}, {"ACME", "A1BB"}});
        WriteCompFile("data\\COMP.D0A", {{"ACME", "A1AA"}, {"MIDL", "M1AA"}});
        // A stray file in the working folder is not the data set's.
        WriteCompFile("COMP.D0A", {{"DECO", "D1AA"}});
    }

    // Reads the file from disk again at each call, so a copy taken before a rebuild can be
    // compared with the state after it.
    std::string IndexBytes() { return folder.ReadFile("data/PELL.PRM"); }

    // Declared first and therefore destroyed last, after the context and a category file it may
    // still hold.
    TempFolder folder;
    TestEngineContext context;
    TInfoRec settings{};
    EngineErrorCallback previous = nullptr;
};

// Reads a little-endian 16-bit number: 299 is stored as 2B 01, and 0x2B + 0x01 x 256 = 299. The
// casts to uint8_t keep a byte of 0x80 or more from being sign-extended into the upper half.
int16_t Short(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

TEST_F(ProductIndexFiles, RebuildWritesCompaniesSortedAndProductsGroupedAfterTheSettings) {
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_EQ(context.openedCategoryFiles, std::vector<std::string>{"data\\ZEB.PRM"});

    const std::string bytes = IndexBytes();
    // 3 companies and 5 products: 3646 + 50 x 8.
    ASSERT_EQ(bytes.size(), 3646u + 50 * 8);
    // The rebuild replaces the whole file, so the settings in front of the index must come through
    // byte for byte.
    EXPECT_EQ(bytes.substr(0, InfoRecSize),
              std::string(reinterpret_cast<const char*>(&settings), InfoRecSize));
    EXPECT_EQ(Short(bytes, 3637), 3);
    EXPECT_EQ(Short(bytes, 3639), 5);
    // The two counts fill bytes 3637 to 3640; five zero bytes follow, and the entries begin at
    // 3646.
    EXPECT_EQ(bytes.substr(3641, 5), std::string(5, '\0'));
    // The new file is built under this second name, which must be gone after a successful rebuild.
    EXPECT_FALSE(folder.Exists("data/PELL.PRM.tmp"));

    // Companies by code bytes, each with its first product and count.
    struct Company {
        // The first product is the running total of the counts before it: ACME has three, so MIDL
        // starts at 3 and ZETA at 3 + 1 = 4.
        const char* code;
        int first;
        int count;
    } companies[] = {{"ACME", 0, 3}, {"MIDL", 3, 1}, {"ZETA", 4, 1}};
    for (int k = 0; k < 3; ++k) {
        const size_t at = 3646 + 50 * static_cast<size_t>(k);
        // Company entries are stored plain, unlike the product entries below, so their bytes can
        // be compared directly.
        EXPECT_EQ(bytes.substr(at, 5), std::string(5, '\0'));
        EXPECT_EQ(bytes.substr(at + 5, 5), std::string(companies[k].code) + '\0');
        EXPECT_EQ(Short(bytes, at + 10), companies[k].first);
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 12]), companies[k].count);
        EXPECT_EQ(bytes.substr(at + 13, 37), std::string(37, '\0'));
    }
    // ACME's products: category B's records in order, then category A's.
    struct Entry {
        // The record number counts within the category's own file: Z1BA is record 1 of COMP.D0B
        // although its company sorts last.
        const char* code;
        char category;
        int record;
    } products[] = {{"A1BA", 'B', 2}, {"A1BB", 'B', 3}, {"A1AA", 'A', 1}, {"M1AA", 'A', 2}, {"Z1BA", 'B', 1}};
    for (int k = 0; k < 5; ++k) {
        IndexProductEntry entry;
        // The 150 bytes skipped are the three company entries. The entry is copied out because the
        // next call changes it in place.
        std::memcpy(&entry, bytes.data() + 3646 + 150 + 50 * k, sizeof entry);
        // Running the scramble over the stored bytes gives the plain fields back.
        ScrambleIndexProductEntry(entry);
        EXPECT_EQ(entry.reserved0, 0);
        EXPECT_STREQ(entry.name, products[k].code);
        EXPECT_STREQ(entry.code, products[k].code);
        EXPECT_EQ(entry.category, products[k].category);
        EXPECT_EQ(entry.recordNumber.get(), products[k].record);
    }
}

TEST_F(ProductIndexFiles, FindsEveryOneOfManyCompaniesAtItsPosition) {
    CategoryWriter::Save("data\\ZEB.PRM", {MakeCategory('A', "Ten")});
    // Codes that differ in one byte only, in each of the four places.
    std::vector<std::string> codes;
    // Makes AAAA, BABB, AABA, BBBB and so on: 2 x 26 codes, 54 with the two added below. They are
    // not in sorted order, so the rebuild has to sort them.
    for (char c = 'A'; c <= 'Z'; ++c)
        for (const std::string& code : {std::string("AA") + c + "A", std::string("B") + c + "BB"})
            codes.push_back(code);
    codes.push_back("CCCA");
    codes.push_back("DCCC");
    std::vector<Product> products;
    // The pointers are taken once the list is complete, and the file is written before the sort
    // below; growing or sorting the vector could move the characters they point to.
    for (const std::string& code : codes) products.push_back({code.c_str(), "P1AA"});
    WriteCompFile("data\\COMP.D0A", products);
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    index.SetupCompNameCodes();
    ASSERT_EQ(index.NumCompanies(), static_cast<int>(codes.size()));
    // Positions follow the codes' order.
    std::sort(codes.begin(), codes.end());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(index.FindCompany(codes[i].c_str()), static_cast<int>(i)) << codes[i];
    // These fall before, between and after the stored codes. The last one ends at its zero byte,
    // so as a C string it is just "AA", which must not match as a prefix.
    for (const char* absent : {"AAAB", "ZZZZ", "CCCB", "BABA", "AA\0A"})
        EXPECT_EQ(index.FindCompany(absent), -1) << absent;
}

TEST_F(ProductIndexFiles, ReaderFindsCompaniesAndProductsAtTheComputedPositions) {
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    index.SetupCompNameCodes();
    // SetupCompNameCodes closes the file again; the lookups up to Load work with the file closed.
    EXPECT_FALSE(index.IsOpen());
    EXPECT_EQ(index.NumCompanies(), 3);
    EXPECT_EQ(index.FindCompany("MIDL"), 1);
    EXPECT_EQ(index.FindCompany("DECO"), -1);
    // Two letters are enough here, while FindCompany is given the full four.
    EXPECT_EQ(index.GetCompanyIndex("ZE"), 2);
    EXPECT_EQ(index.GetNumProducts("ACME"), 3);
    // An unknown company counts zero products instead of being an error.
    EXPECT_EQ(index.GetNumProducts("NONE"), 0);
    char code[5];
    index.GetCompanyCode(2, code);
    EXPECT_STREQ(code, "ZETA");

    // Entry n of the selected company lies at (n + first + C) x 50 + 3646.
    const std::string bytes = IndexBytes();
    // Entries are read by number from an open file, so Load comes first, then SelectCompany, whose
    // choice holds until the next one.
    index.Load();
    index.SelectCompany("MIDL");
    char category, name[41], productCode[5];
    index.GetProductEntry(0, category, name, productCode);
    IndexProductEntry raw;
    // (0 + 3 + 3) x 50 + 3646 = 3946: MIDL's only product lies behind three company entries and
    // ACME's three products.
    std::memcpy(&raw, bytes.data() + (0 + 3 + 3) * 50 + 3646, sizeof raw);
    ScrambleIndexProductEntry(raw);
    EXPECT_STREQ(productCode, raw.code);
    EXPECT_STREQ(productCode, "M1AA");
    EXPECT_EQ(category, 'A');
    index.SelectCompany("ACME");
    index.GetProductEntry(2, category, name, productCode);
    EXPECT_STREQ(name, "A1AA");
    index.Close();
}

TEST_F(ProductIndexFiles, CompanyProductsFillTheRecordAndTheProductTable) {
    WriteSharedDataSet();
    // The context has no category file until this call.
    context.LoadCategories();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    index.SetupCompNameCodes();

    // 'b' names the second B category; it resolves to the letter B.
    TDCompProdIndexes record{};
    // The -1 values are no valid slots or record numbers, so the checks below prove that the call
    // filled both places.
    record.ProductIndexes[0] = record.ProductIndexes[1] = -1;
    record.ProductOffsets[0] = record.ProductOffsets[1] = -1;
    // The two letters complete "A1B" to a full code: A1BB is ACME's slot 1 and record 3, A1BA is
    // slot 0 and record 2. The slot goes to ProductIndexes, the record number to ProductOffsets.
    index.LoadCompanyProducts(record, 'B', 'A', "ACME", "A1B", 'b');
    // The unary plus makes a temporary value, so EXPECT_EQ does not bind a reference to the
    // record's own field.
    EXPECT_EQ(+record.ProductIndexes[0], 1);
    EXPECT_EQ(+record.ProductOffsets[0], 3);
    EXPECT_EQ(+record.ProductIndexes[1], 0);
    EXPECT_EQ(+record.ProductOffsets[1], 2);
    ASSERT_EQ(index.ProductTable().size(), 3u);
    EXPECT_EQ(index.ProductTable()[2].category, 'A');
    EXPECT_EQ(index.ProductTable()[2].productNumber, 1);
    EXPECT_FALSE(index.IsOpen());

    // A company the index does not hold selects nothing and changes nothing.
    TDCompProdIndexes untouched = record;
    // The table still holds ACME's three products afterwards, so a caller cannot tell from its
    // size that the company was unknown.
    index.LoadCompanyProducts(record, 'A', 'B', "NONE", "A1B", 'B');
    EXPECT_EQ(0, std::memcmp(&record, &untouched, sizeof record));
    EXPECT_EQ(index.ProductTable().size(), 3u);

    // Product slots: the exact number, else the smallest of the letter not above it.
    struct Case {
        // For number 5 and letter B, records 2 and 3 are candidates and the smaller, in slot 0,
        // wins. Slot 0 also comes back when nothing fits, as for number 1 with B or the unused
        // letter C, so it does not prove a match.
        int number;
        char category;
        int slot;
    } cases[] = {{3, 'B', 1}, {1, 'A', 2}, {5, 'B', 0}, {1, 'B', 0}, {999999, 'B', 0}, {7, 'C', 0}};
    for (const Case& c : cases) EXPECT_EQ(index.FindProductSlot(c.number, c.category), c.slot) << c.number;
}

TEST_F(ProductIndexFiles, ThreeHundredthCompanyIsReportedAndTheFileStaysAsItWas) {
    WriteSharedDataSet();
    _Index first("PELL.PRM", context);
    first.RebuildProductIndex('0');
    const std::string before = IndexBytes();

    std::vector<Product> many;
    std::vector<std::string> codes;
    for (int i = 0; i < 300; ++i) {
        // Adding 1000 and cutting the first digit pads the number with zeros: 7 becomes "C007",
        // and the codes run from C000 to C299.
        codes.push_back("C" + std::to_string(1000 + i).substr(1));
    }
    for (const std::string& code : codes) many.push_back({code.c_str(), "P1AA"});
    WriteCompFile("data\\COMP.D0A", many);

    _Index index("PELL.PRM", context);
    // Category B comes first and has already brought in ZETA and ACME, so the limit is met before
    // the last code of this file.
    index.RebuildProductIndex('0');
    // A single report shows that the rebuild stops at the limit instead of complaining about each
    // further company.
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "RebuildProductIndex Maximum limit of 300 companies was reached");
    EXPECT_EQ(IndexBytes(), before);

    // 299 companies fit.
    many.pop_back();
    WriteCompFile("data\\COMP.D0A", many);
    // Without emptying this file, ZETA and ACME would raise the total to 301.
    WriteCompFile("data\\COMP.D0B", {});
    g_reports.clear();
    index.RebuildProductIndex('0');
    EXPECT_TRUE(g_reports.empty());
    EXPECT_EQ(Short(IndexBytes(), 3637), 299);
}

TEST_F(ProductIndexFiles, ProductLimitsAreReportedAndTheFileStaysAsItWas) {
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    const std::string before = IndexBytes();

    // A row must break just one limit, since exactly one report is expected for it.
    struct Case {
        int companies;
        int products;
        const char* message;
    } cases[] = {
        // One company's count is a single byte in the index.
        {1, 256, "RebuildProductIndex Maximum limit of 255 products for one company was reached"},
        {30, 5284, "RebuildProductIndex Maximum limit of 5284 products was reached"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> codes;
        for (int i = 0; i < c.companies; ++i) {
            codes.push_back("K" + std::to_string(1000 + i).substr(1));
        }
        std::vector<Product> products;
        // Deals the products out in turn. 5284 = 30 x 176 + 4, so no company gets more than 177,
        // which is below 255, and only the total can go over.
        for (int i = 0; i < c.products; ++i) products.push_back({codes[static_cast<size_t>(i % c.companies)].c_str(), "P1AA"});
        WriteCompFile("data\\COMP.D0A", products);
        g_reports.clear();
        index.RebuildProductIndex('0');
        ASSERT_EQ(g_reports.size(), 1u);
        EXPECT_EQ(g_reports[0], c.message);
        EXPECT_EQ(IndexBytes(), before);
    }

    // 255 products of one company are held.
    std::vector<Product> full(255, Product{"FULL", "P1AA"});
    WriteCompFile("data\\COMP.D0A", full);
    // Category B is emptied so that FULL is the only company and its entry the first one at 3646.
    WriteCompFile("data\\COMP.D0B", {});
    g_reports.clear();
    index.RebuildProductIndex('0');
    EXPECT_TRUE(g_reports.empty());
    // The count is byte 12 of the entry. Without the cast, 255 would read as -1 where char is
    // signed.
    EXPECT_EQ(static_cast<uint8_t>(IndexBytes()[3646 + 12]), 255);
}

TEST_F(ProductIndexFiles, DamagedProductFileIsReportedMissingOrOtherVersionsSkipped) {
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    const std::string before = IndexBytes();

    // A count the file cannot hold.
    fs::resize_file(folder.PathOf("data/COMP.D0B"), 1024 + 2 * 1024 + 100);
    index.RebuildProductIndex('0');
    ASSERT_EQ(g_reports.size(), 1u);
    // Finding the text at position 0 checks the start of the message only, since the rest varies.
    EXPECT_EQ(g_reports[0].rfind("RebuildProductIndex Read past end of file:", 0), 0u) << g_reports[0];
    EXPECT_EQ(IndexBytes(), before);

    // Another version, or no file at all: the category is left out.
    ProductFileWriter old;
    // Only the version text differs; the file is well formed otherwise, so the version alone makes
    // the rebuild pass over it without a report.
    std::memcpy(old.Header().version, "V5.00", 5);
    old.AddProduct(NewProductRecord("OLDC", "O1BA", "Old"));
    old.Save("data\\COMP.D0B", nullptr);
    fs::remove(folder.PathOf("data/COMP.D0A"));
    g_reports.clear();
    index.RebuildProductIndex('0');
    EXPECT_TRUE(g_reports.empty());
    // With no products left, an empty index is still written: the settings and nine bytes of
    // counts, no entries.
    EXPECT_EQ(Short(IndexBytes(), 3637), 0);
    EXPECT_EQ(IndexBytes().size(), 3646u);
}

// The index shares its file with the live settings: a new index that cannot be
// written completely must not touch the old one.
TEST_F(ProductIndexFiles, FailureWhileWritingLeavesTheOldIndex) {
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    const std::string before = IndexBytes();

    // The added company would change the index, so equal bytes afterwards really mean that the old
    // file was kept.
    WriteCompFile("data\\COMP.D0A", {{"ACME", "A1AA"}, {"NEWC", "N1AA"}});
    // Nothing can be created where the new file would go.
    folder.MakeFolder("data/PELL.PRM.tmp");
    index.RebuildProductIndex('0');
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("RebuildProductIndex Could not Create", 0), 0u) << g_reports[0];
    EXPECT_EQ(IndexBytes(), before);
}

TEST_F(ProductIndexFiles, MissingIndexFileIsReported) {
    WriteSharedDataSet();
    fs::remove(folder.PathOf("data/PELL.PRM"));
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("RebuildProductIndex Could not open", 0), 0u) << g_reports[0];
    // The rebuild needs the settings already in the file, so it does not start a new one in their
    // absence.
    EXPECT_FALSE(folder.Exists("data/PELL.PRM"));
}

TEST_F(ProductIndexFiles, OtherDataSetsUseTheirOwnFiles) {
    WriteSettings("data\\PELL.PR2", settings);
    CategoryWriter::Save("data\\ZEB.PR2", {MakeCategory('C', "Joint ten")});
    WriteCompFile("data\\COMP.D2C", {{"JOIN", "J1CA"}});
    _Index index("PELL.PRM", context);
    // The character passed here picks the data set, not the name given to the constructor: '2'
    // leads to PELL.PR2, ZEB.PR2 and COMP.D2C.
    index.RebuildProductIndex('2');
    EXPECT_TRUE(g_reports.empty());
    EXPECT_EQ(context.openedCategoryFiles, std::vector<std::string>{"data\\ZEB.PR2"});
    // The settings file of set 0 has no index and must not have gained one.
    EXPECT_EQ(folder.ReadFile("data/PELL.PRM").size(), static_cast<size_t>(InfoRecSize));

    // A joint engine reads the index of its own data set.
    context.options.SetUsingJoint(-1);
    context.modeChar = '2';
    index.SetupCompNameCodes();
    EXPECT_EQ(index.FindCompany("JOIN"), 0);
}

TEST_F(ProductIndexFiles, WithoutCategoryFileTheIndexedCategoriesComeFromTheSettings) {
    // Bit 1 from data_disk ('1') and bit 29 from the first Categ byte ('T').
    settings.data_disk[0] = 0x02;
    settings.Categ[0] = 1;
    // SetUp saved the settings before the two bits were set, so they are written again.
    WriteSettings("data\\PELL.PRM", settings);
    WriteCompFile("data\\COMP.D01", {{"ONEC", "O1AA"}});
    WriteCompFile("data\\COMP.D0T", {{"TEEC", "T1AA"}});
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    // The index object has not loaded the settings yet and knows of no category. This rebuild
    // still matters: it adds the counts, without which Load would fail.
    EXPECT_EQ(Short(IndexBytes(), 3637), 0);

    index.Load();
    index.Close();
    char letters[CategoryLettersSize];
    index.GetCategoryLetters(letters);
    EXPECT_STREQ(letters, "1T");
    // Now that Load has brought in the presence bits, the same call finds COMP.D01 and COMP.D0T.
    index.RebuildProductIndex('0');
    EXPECT_TRUE(g_reports.empty());
    index.SetupCompNameCodes();
    EXPECT_EQ(index.NumCompanies(), 2);
    EXPECT_EQ(index.FindCompany("TEEC"), 1);
}

TEST_F(ProductIndexFiles, SettingsFileWithoutIndexFailsToLoad) {
    _Index index("PELL.PRM", context);
    // SetUp's file ends with the settings, so there are no counts to read. The failed load must
    // also leave the file closed.
    EXPECT_EQ(MessageOf([&] { index.Load(); }), "\nBad Load Error data\\PELL.PRM");
    EXPECT_FALSE(index.IsOpen());

    // Counts that the file cannot hold.
    WriteCompFile("data\\COMP.D0A", {{"ACME", "A1AA"}, {"ACME", "A1AB"}});
    CategoryWriter::Save("data\\ZEB.PRM", {MakeCategory('A', "Ten")});
    index.RebuildProductIndex('0');
    // One company and two products need three entries; the file is cut to two while its counts
    // stay as they were.
    fs::resize_file(folder.PathOf("data/PELL.PRM"), 3646 + 50 * 2);
    EXPECT_EQ(MessageOf([&] { index.Load(); }), "\nBad Load Error data\\PELL.PRM");
    EXPECT_EQ(MessageOf([&] { index.SetupCompNameCodes(); }), "\nBad Load Error data\\PELL.PRM");
}

TEST_F(ProductIndexFiles, CategoryPresenceAndLetters) {
    // Bits 2, 4 and 9 to 16.
    settings.data_disk[0] = 0x14;
    settings.data_disk[1] = 0xFE;
    settings.data_disk[2] = 0x01;
    WriteSettings("data\\PELL.PRM", settings);
    _Index index("PELL.PRM", context);
    // Run for the counts it appends, which Load insists on; there are no product files to index.
    index.RebuildProductIndex('0');
    index.Load();
    index.Close();

    // Outside Canada category 12 shares bit 4.
    EXPECT_TRUE(index.IsCategoryPresent(12));
    // Bit 11 itself is set, so this answer shows that outside Canada the category does not go by
    // its own bit.
    EXPECT_FALSE(index.IsCategoryPresent(11));
    char letters[CategoryLettersSize];
    index.GetCategoryLetters(letters);
    EXPECT_STREQ(letters, "24");

    // Takes effect without another Load: the country is applied when a question is asked, not when
    // the bits are read.
    context.canadian = true;
    EXPECT_TRUE(index.IsCategoryPresent(11));
    EXPECT_FALSE(index.IsCategoryPresent(3));
    index.GetCategoryLetters(letters);
    // Bits 10 to 16 come out as A to G, after the digits 2, 4 and 9.
    EXPECT_STREQ(letters, "249ABCDEFG");
}

// The head of the file is read whole from its start, whatever the open file's
// position: the category bytes of the settings, the presence bits and the
// counts come from their own places, and a file too short for the counts is
// a bad load.
TEST_F(ProductIndexFiles, LoadReadsTheHeadFromItsStartWhereverTheFileStands) {
    settings.Categ[0] = 1;  // bit 29 set
    settings.Categ[5] = 0;  // bit 34 cleared
    settings.data_disk[0] = 0x04;
    // Bit 2 of the fourth byte is 3 x 8 + 2 = 26.
    settings.data_disk[3] = 0x04;  // bits 2 and 26; 29 to 34 come from the categories
    WriteSettings("data\\PELL.PRM", settings);
    WriteSharedDataSet();
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
    index.Load();
    // Still open after its head: loaded again, and the companies read after.
    index.Load();
    index.SetupCompNameCodes();
    EXPECT_EQ(index.NumCompanies(), 3);
    EXPECT_EQ(index.FindCompany("ZETA"), 2);
    for (int bit : {2, 26, 29}) EXPECT_TRUE(index.IsCategoryPresent(bit)) << bit;
    // Neighbours of the set bits are tested as well, to catch a shift by one, and both ends of the
    // cleared category bytes.
    for (int bit : {3, 25, 30, 34}) EXPECT_FALSE(index.IsCategoryPresent(bit)) << bit;

    // Three bytes hold the company count and half of the product count.
    fs::resize_file(folder.PathOf("data/PELL.PRM"), IndexCountsOffset + 3);
    EXPECT_EQ(MessageOf([&] { index.Load(); }), "\nBad Load Error data\\PELL.PRM");
}

// An index of more companies than one is built with, as another program may
// have written it: every company is read, past what the first read takes.
TEST_F(ProductIndexFiles, MoreCompaniesThanAnIndexIsBuiltWithAreReadWhole) {
    constexpr int kCompanies = IndexMaxCompanies + 2;
    // The settings are taken from the file SetUp wrote; everything behind them is made by hand,
    // because RebuildProductIndex refuses this many companies.
    std::string bytes = IndexBytes().substr(0, InfoRecSize);
    IndexCounts counts{};
    counts.companies.set(kCompanies);
    counts.products.set(kCompanies);
    bytes.append(reinterpret_cast<const char*>(&counts), sizeof counts);
    for (int i = 0; i < kCompanies; ++i) {
        IndexCompanyEntry entry{};
        // The codes rise with i, which keeps the entries in the sorted order that a rebuilt index
        // has. Four characters and the terminator fill the field exactly.
        std::snprintf(entry.code, sizeof entry.code, "C%03d", i);
        entry.firstProduct.set(static_cast<int16_t>(i));
        entry.productCount = 1;
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    // The product entries may stay zero, as only their place in the file counts here.
    bytes.append(static_cast<size_t>(kCompanies) * IndexEntrySize, '\0');
    folder.WriteFile("data/PELL.PRM", bytes);

    _Index index("PELL.PRM", context);
    index.SetupCompNameCodes();
    EXPECT_FALSE(index.IsOpen());
    ASSERT_EQ(index.NumCompanies(), kCompanies);
    // Looks at both ends and on either side of the usual maximum, where a second read has to
    // continue.
    for (int i : {0, IndexMaxCompanies - 1, IndexMaxCompanies, kCompanies - 1}) {
        char code[5];
        std::snprintf(code, sizeof code, "C%03d", i);
        EXPECT_EQ(index.FindCompany(code), i) << code;
        EXPECT_EQ(index.GetNumProducts(code), 1) << code;
    }

    // The last company's product lies past the end: a bad load, as ever.
    bytes[IndexEntriesOffset + (kCompanies - 1) * IndexEntrySize + 12] = 2;
    folder.WriteFile("data/PELL.PRM", bytes);
    _Index damaged("PELL.PRM", context);
    EXPECT_EQ(MessageOf([&] { damaged.SetupCompNameCodes(); }), "\nBad Load Error data\\PELL.PRM");
    EXPECT_FALSE(damaged.IsOpen());
}

TEST(ProductIndexCategories, LettersAndBits) {
    EXPECT_EQ(_Index::CategoryBit('9'), 9);
    // Lower case is accepted, but z is not an error like '0': it yields 0, which is no valid bit,
    // since letters start from 1.
    EXPECT_EQ(_Index::CategoryBit('z'), 0);
    EXPECT_EQ(_Index::CategoryBit('a'), 10);
    EXPECT_EQ(_Index::CategoryBit('Y'), 34);
    EXPECT_EQ(MessageOf([] { _Index::CategoryBit('0'); }), "unknown Catagory type");
    EXPECT_EQ(_Index::CategoryLetter(1), '1');
    EXPECT_EQ(_Index::CategoryLetter(10), 'A');
    EXPECT_EQ(_Index::CategoryLetter(34), 'Y');
    // CategoryLetter names the bad number in its message, while CategoryBit does not.
    EXPECT_EQ(MessageOf([] { _Index::CategoryLetter(35); }), "unknown Catagory type, BitNum = 35");
    EXPECT_EQ(MessageOf([] { _Index::CategoryLetter(0); }), "unknown Catagory type, BitNum = 0");
}

TEST(ProductIndexCategories, NamesWithoutCategoryFile) {
    // A null name marks a number that must throw. The same number can mean different products by
    // country: 10 is a guaranteed five year term outside Canada and a term to age 65 inside it.
    struct Case {
        bool canadian;
        int n;
        const char* name;
    } cases[] = {
        {false, 1, "1 Year Level Term"},
        {true, 7, "30 Year Level Term"},
        {false, 8, "Other Term"},
        {false, 9, "9 Year Level Term"},
        {false, 10, "5 Year Level Term Guaranteed"},
        {false, 15, "30 Year Level Term Guaranteed"},
        {false, 16, "To age 100 Level (No Lapse U/L)"},
        {false, 17, "5 Year Return of Premium"},
        {false, 21, "25 Year Return of Premium"},
        {false, 23, "Other Return of Premium"},
        {false, 31, "To age 75 Level Guaranteed"},
        {false, 32, "To age 65 Return of Premium"},
        {true, 10, "Level Term to Age 65"},
        {true, 15, "Whole Life Adjustable 20 Pay"},
        {true, 16, "Whole Life Adjustable Quick Pay"},
        {true, 20, "Whole Life Guaranteed Quick Pay"},
        {true, 21, "U/L T100 - Minimum Premium"},
        {true, 24, "Term to 100 Adjustable Quick Pay"},
        {true, 25, "Term to 100 Guaranteed Life Pay"},
        {false, 24, nullptr},
        {true, 29, nullptr},
        {false, 0, nullptr},
        {true, 35, nullptr},
    };
    for (const Case& c : cases) {
        TestEngineContext context;
        context.canadian = c.canadian;
        _Index index("PELL.PRM", context);
        xrstring name;
        if (c.name) {
            index.GetCategoryName(c.n, name);
            EXPECT_STREQ(name.GetData(), c.name) << c.n;
        } else {
            EXPECT_EQ(MessageOf([&] { index.GetCategoryName(c.n, name); }), "unknown Catagory type") << c.n;
        }
    }
}

TEST(ProductIndexAmounts, ParseAmountText) {
    // Commas are dropped, and a minus counts wherever it stands: "1-0" gives -10, and two of them
    // cancel out, so "--3" gives 3. Reading ends at the first other character, which leaves 12.5
    // from "12.5abc" and 0 from "$5".
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1,234,567", 1234567}, {"-1,000", -1000}, {"1,000-", -1000}, {"", 0},         {"  12.5", 12.5},
        {"12.5abc", 12.5},      {"abc", 0},        {"1-0", -10},      {"$5", 0},       {"--3", 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseAmountText(c.text), c.value) << c.text;
}

}  // namespace
