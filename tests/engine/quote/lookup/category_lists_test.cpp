/*
 * Checks the helpers that fill and read one CompResult row, then runs an _Engine over data files
 * written to a temporary folder. The fixture tests share one order: write the data, call Build,
 * have CalcForListProductCategory make a list, then read its lines with GetProductCategoryLine or
 * store choices through the StoreDisabled calls. What the engine reports lands in the global
 * g_reports, which SetUp empties so that each test sees its own reports. FillRow keeps a
 * remembered name index between calls, outside the rows, so its tests start with ResetFillMemo.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/data/company_info_writer.h"
#include "engine/quote/premium/comp_result.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

using namespace engine_fixture;

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

TEST(RowOperations, HealthLettersAndCodesMapBothWays) {
    const struct {
        int code;
        char letter;
        int codeBack;
    } cases[] = {{0, 'G', 0}, {1, 'N', 1}, {2, 'M', 2}, {3, 'I', 3}, {4, 'H', 4}, {7, 'M', 2}, {-1, 'M', 2}};
    for (const auto& c : cases) {
        CompResult row = EmptyCompResult();
        SetRowHealthLetter(row, c.code);
        EXPECT_EQ(row.HealthLetter, c.letter) << c.code;
        EXPECT_EQ(RowHealthCode(row), c.codeBack) << c.code;
    }
    // A letter that no code produces reads as 2, the same as 'M', so a damaged row never yields an
    // unknown code.
    CompResult row = EmptyCompResult();
    row.HealthLetter = 'X';
    EXPECT_EQ(RowHealthCode(row), 2);
}

TEST(RowOperations, TwoClientsHealthCodesCombine) {
    // Code 1 for either life wins; 4 only when both are 4; 3 and 4 together
    // read as 3; any other code that is not 0 reads as 2.
    const struct {
        // The order of the two lives makes no difference: 3,4 and 4,3 both give 3. A 3 beside a 0
        // falls to 2, because 3 counts just when the other life is 3 or 4.
        int a, b, combined;
    } cases[] = {{1, 0, 1}, {4, 1, 1}, {4, 4, 4}, {3, 4, 3}, {4, 3, 3}, {3, 3, 3},
                 {3, 0, 2}, {0, 2, 2}, {2, 4, 2}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CombineHealthCodes(c.a, c.b), c.combined) << c.a << "," << c.b;
}

TEST(RowOperations, PlusRuleGivesClassTypes) {
    // RowPlus alone does not give a plus class. It needs variant C on a preferred row, or variant
    // B on a non-smoker row that is not preferred; any other pairing here falls back to the class
    // without plus.
    const struct {
        uint16_t flags;
        int classType;
    } cases[] = {
        {RowPreferred | RowPlus | RowPlusVariantC, ClassPreferredPlus},
        {RowPlus | RowPlusVariantC, ClassRegular},
        {RowPlus | RowPlusVariantB, ClassRegularPlus},
        {RowPlus | RowSmoker | RowPlusVariantB, ClassRegular},
        {RowPreferred | RowPlus, ClassPreferred},
    };
    for (const auto& c : cases) {
        CompResult row = EmptyCompResult();
        // The flags go to client 1 and the class is asked for client 1, so a lookup that ignored
        // its client index would miss them.
        row.ClientFlags[1] = c.flags;
        EXPECT_EQ(RowClassType(row, 1), c.classType) << c.flags;
    }
}

TEST(RowOperations, FillClearAndReadBack) {
    CompResult row = EmptyCompResult();
    // Four bytes take the closing zero along with the three characters of the product code.
    std::memcpy(row.ProductCode, "A10", 4);
    SetRowClassLetter(row, 0, 'P');
    SetRowClassLetter(row, 1, 'S');
    SetRowClassLetter(row, 2, 'Z');  // no third client: nothing changes
    // Room for three characters of product code, one class letter and the closing zero.
    char code[5];
    GetRowVariantCode(row, 0, code);
    EXPECT_STREQ(code, "A10P");
    GetRowVariantCode(row, 1, code);
    EXPECT_STREQ(code, "A10S");
    // A client index beyond the row's two gives the bare product code, without a class letter.
    GetRowVariantCode(row, 5, code);
    EXPECT_STREQ(code, "A10");

    // Status and health letter are set away from their starting values first, so the checks below
    // show that InitRowPremium resets them as well as storing the premium.
    row.Status = 4;
    row.HealthLetter = 'M';
    InitRowPremium(row, 321.5);
    EXPECT_EQ(row.Status, 0);
    EXPECT_EQ(row.Premium, 321.5);
    EXPECT_EQ(row.HealthLetter, 'G');
    SetRowPremiums(row, 10, 20);
    EXPECT_EQ(row.SecondPremium, 20);

    std::memcpy(row.CompanyCode, "ACME", 5);
    row.NameIndex = 3;
    // An empty row is marked by a name index of -1 and by NoPremium, not by zeros, since 0 can be
    // a real index.
    ClearRow(row);
    EXPECT_STREQ(row.CompanyCode, "");
    EXPECT_STREQ(row.ProductCode, "");
    EXPECT_EQ(row.NameIndex, -1);
    EXPECT_EQ(row.Premium, NoPremium);
}

TEST(RowOperations, TimeToBasicDateTakesLocalDateFrom1980) {
    // 315595673 is 1 January 1980, 17:27:53 UTC: still the 1st west of Greenwich
    // and in Europe, already the 2nd nine hours east.
    const struct {
        // POSIX zone strings count hours west of Greenwich as positive: EST5 is five hours behind
        // UTC and JST-9 nine hours ahead.
        const char* zone;
        int64_t time;
        int year, month, day;
    } cases[] = {
        {"EST5", 0, 1980, 1, 1},
        {"CET-1", -5, 1980, 1, 1},
        {"JST-9", 0, 1980, 1, 2},
        {"EST5", 315595672, 1980, 1, 1},
        // 2015-03-07 03:00 UTC is still the 6th in New York.
        {"EST5", 1425697200, 2015, 3, 6},
        {"UTC0", 1425697200, 2015, 3, 7},
    };
    // A time below 315595673 is raised to it before the local date is taken. Time 0 under JST-9
    // becomes 17:27:53 plus nine hours, which is 02:27:53 on 2 January, and not a date in 1970.
    for (const auto& c : cases) {
        // The zone object lives for one pass of the loop, so each case is converted under its own
        // zone.
        PinnedTimeZone zone(c.zone);
        TBasicDate date{};
        TimeToBasicDate(c.time, date);
        EXPECT_EQ(date.Year, c.year) << c.zone << " " << c.time;
        EXPECT_EQ(date.Month, c.month) << c.zone << " " << c.time;
        EXPECT_EQ(date.Day, c.day) << c.zone << " " << c.time;
    }
}

// An engine over the fixture data set, with a second category whose products
// belong to both companies.
class CategoryLists : public ::testing::Test {
protected:
    // The error hook and g_reports are global to the process, so the old hook is kept for TearDown
    // to put back and reports of an earlier test are dropped.
    void SetUp() override {
        g_reports.clear();
        previous_ = SetEngineErrorCallback(Collect);
    }
    void TearDown() override { SetEngineErrorCallback(previous_); }

    // data.Write must come first: on its own it already leaves a category A file with two
    // products, which a.Save then replaces with the records given here.
    void WriteData(const std::vector<ProductRecord>& categoryA) {
        data.Write();
        ProductFileWriter a;
        for (const ProductRecord& record : categoryA) a.AddProduct(record);
        a.Save("COMP.D0A", "RATE.D0A");
        ProductFileWriter b;
        b.AddProduct(NewProductRecord("ACME", "A20N", "Acme Term 20"));
        b.AddProduct(NewProductRecord("MIDL", "M20N", "Midland Term 20"));
        b.Save("COMP.D0B", "RATE.D0B");
    }

    // Tests write the product files before this call; the .DIS and .INC choice files may also be
    // written afterwards, as several tests do.
    void Build() { engine = std::make_unique<_Engine>("", "PELL.PRM", '0', ""); }

    // The order of these members matters. data is built from folder, so folder comes first, and
    // engine follows both so that it is destroyed before them.
    TempFolder folder;
    DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    EngineErrorCallback previous_ = nullptr;
};

// Each date gets its own moment, so a list that mixed them up would show it: the rate card falls
// in March 2015, the creation date is raised to 1980 and the change falls in July 2015.
ProductRecord DatedRecord(const char* company, const char* code, const char* name) {
    ProductRecord record = NewProductRecord(company, code, name);
    // With no closing zero in the field, a reader has to stop after 12 bytes by itself.
    std::memcpy(record.rateCardReference, "RC-2015-03-A", 12);  // all 12 bytes used
    record.rateCardDate.set(1425697200);                       // 2015-03-07 03:00 UTC
    record.enteredDate.set(0);                                 // before 1980: raised
    record.changedDate.set(1436000000);                        // 2015-07-04 UTC
    // Bits in the first and the last of the nine bytes show that the whole array is copied.
    record.statesNotOffered[0] = 0x81;
    record.statesNotOffered[8] = 0x40;
    // Differs from the state byte 0x81, so a test can tell which of the two arrays a list took.
    record.provincesNotOffered[0] = 0x07;
    return record;
}

TEST_F(CategoryLists, ListKindsFillTheirFields) {
    // The rate card date is 03:00 UTC on the 7th, which is still the 6th in New York. Without a
    // fixed zone the day checked below would depend on the machine.
    PinnedTimeZone zone("UTC0");
    WriteData({DatedRecord("ACME", "A10N", "Acme Term 10 with a name longer than forty bytes"),
               DatedRecord("MIDL", "M10N", "Midland Term 10")});
    // A disabled product takes six bytes: its four-character code, a carriage return and a line
    // feed.
    folder.WriteFile("A.DIS", "M10N\r\n");
    Build();

    // Kind 3 fills both the rate card and the product dates but leaves the name code empty.
    ASSERT_EQ(engine->CalcForListProductCategory('A', 3), 2);
    const TListProdInfo* first = engine->GetProductCategoryLine(0);
    ASSERT_NE(first, nullptr);
    // The name is cut at forty characters, in the middle of the word "forty".
    EXPECT_STREQ(first->ProductName, "Acme Term 10 with a name longer than for");
    EXPECT_STREQ(first->CompanyCode, "ACME");
    EXPECT_STREQ(first->ProdCode, "A10N");
    EXPECT_STREQ(first->RateCardRef, "RC-2015-03-A");
    EXPECT_EQ(+first->DateOfRateCard.Year, 2015);
    EXPECT_EQ(+first->DateOfRateCard.Day, 7);
    EXPECT_EQ(+first->DateProdCreated.Year, 1980);
    EXPECT_EQ(+first->DateProdChanged.Month, 7);
    EXPECT_STREQ(first->NameCode, "");
    // Unary plus promotes a byte to int, so a failed check prints a number and not a character.
    EXPECT_EQ(+first->StateCodes[0], 0x81);
    EXPECT_EQ(+first->StateCodes[8], 0x40);
    EXPECT_FALSE(first->IsDisabled);
    const TListProdInfo* second = engine->GetProductCategoryLine(1);
    ASSERT_NE(second, nullptr);
    // True is held as -1, with all bits set, and not as 1; a plain truth test would not show the
    // difference.
    EXPECT_EQ(+second->IsDisabled.raw, -1);
    // Positions in the product file count from 0, so the second record is at 1.
    EXPECT_EQ(+second->DiskPosn, 1);
    EXPECT_EQ(engine->GetProductCategoryLine(2), nullptr);
    EXPECT_EQ(engine->GetProductCategoryLine(-1), nullptr);

    // Kind 2 leaves the product dates out, kind 1 the rate card, and fills the name code.
    ASSERT_EQ(engine->CalcForListProductCategory('A', 2), 2);
    // Lines are fetched anew after each CalcForListProductCategory and not read through first and
    // second, which point into the earlier list.
    EXPECT_STREQ(engine->GetProductCategoryLine(0)->RateCardRef, "RC-2015-03-A");
    // A year of 0 means the date was left unfilled, as a converted date is at least 1980.
    EXPECT_EQ(+engine->GetProductCategoryLine(0)->DateProdChanged.Year, 0);
    ASSERT_EQ(engine->CalcForListProductCategory('A', 1), 2);
    EXPECT_STREQ(engine->GetProductCategoryLine(0)->RateCardRef, "");
    EXPECT_NE(engine->GetProductCategoryLine(0)->NameCode[0], '\0');

    engine->DelListProdInfoFromMem();
    EXPECT_EQ(engine->GetProductCategoryLine(0), nullptr);
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(CategoryLists, CanadianListTakesProvinces) {
    WriteData({DatedRecord("ACME", "A10N", "Acme Term 10")});
    Build();
    // Set before the list is made, because the choice between states and provinces is made while
    // its lines are filled.
    engine->InfoRec().xCanadian = 1;
    ASSERT_TRUE(engine->IsCanadian());
    ASSERT_EQ(engine->CalcForListProductCategory('A', 0), 1);
    const TListProdInfo* row = engine->GetProductCategoryLine(0);
    EXPECT_EQ(+row->StateCodes[0], 0x07);
    // The state array has 0x40 in this byte, so a 0 shows that no part of it was mixed into the
    // provinces.
    EXPECT_EQ(+row->StateCodes[8], 0);
}

TEST_F(CategoryLists, MissingCategoryFileReportsAndGivesNoList) {
    data.Write();  // no product file for category B
    Build();
    // A good list of category A is made first, so the null line at the end proves that the failed
    // request for B also drops the earlier list.
    ASSERT_EQ(engine->CalcForListProductCategory('A', 0), 2);
    EXPECT_EQ(engine->CalcForListProductCategory('B', 0), 0);
    ASSERT_EQ(g_reports.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // report begins with the method's name.
    EXPECT_EQ(g_reports[0].rfind("CalcForListProductCategory", 0), 0u) << g_reports[0];
    EXPECT_EQ(engine->GetProductCategoryLine(0), nullptr);
}

TEST_F(CategoryLists, IncludeListOfAllOrNoneIsDeleted) {
    WriteData({NewProductRecord("ACME", "A10N", "Acme Term 10")});
    Build();
    // Each character stands for one company in index order, '1' meaning chosen. "01" keeps MIDL;
    // "1" keeps ACME and leaves the company it does not reach unchosen. All or none chosen amounts
    // to no restriction, so the file is removed.
    const struct {
        const char* choices;
        const char* stored;  // null: no include file
        int included;
    } cases[] = {{"00", nullptr, 0}, {"11", nullptr, 0}, {"01", "MIDL", 1}, {"1", "ACME", 1}, {"", nullptr, 0}};
    for (const auto& c : cases) {
        // An include file of both companies is put back on each pass, so its absence afterwards
        // shows a deletion and not a file that was never there.
        folder.WriteFile("COMP.INC", "ACMEMIDL");
        // The second argument selects the include list at 0 and disabling at 1; the third selects
        // companies at 0 and the lines of the current product list at 1.
        engine->StoreDisabledCompProdChanges(c.choices, 0, 0);
        if (c.stored)
            EXPECT_EQ(folder.ReadFile("COMP.INC"), c.stored) << c.choices;
        else
            EXPECT_FALSE(folder.Exists("COMP.INC")) << c.choices;
        EXPECT_EQ(engine->IncludedCount(), c.included) << c.choices;
    }
    // With an include list in force only the listed company is enabled.
    engine->StoreDisabledCompProdChanges("01", 0, 0);
    EXPECT_EQ(engine->GetNumberOfCompanies(true), 1);
}

// The disabled-companies pass walks the categories the product index reports
// present, here the level term categories 1 and 2.
TEST_F(CategoryLists, DisabledCompaniesRewriteEveryCategorysProducts) {
    // Categories and settings have to be in place before data.Write puts them on disk; 0x06 is 2 +
    // 4, the bits for the two categories.
    data.categories = {Category('1', "One Year Term"), Category('2', "Two Year Term")};
    TInfoRec settings = SettingsToNormalise();
    settings.data_disk[0] = 0x06;  // presence bits 1 and 2
    data.Write(settings);
    ProductFileWriter one;
    one.AddProduct(NewProductRecord("ACME", "A10N", "Acme Term 10"));
    one.AddProduct(NewProductRecord("MIDL", "M10N", "Midland 10"));
    one.AddProduct(NewProductRecord("MIDL", "M15N", "Midland 15"));
    one.Save("COMP.D01", "RATE.D01");
    ProductFileWriter two;
    two.AddProduct(NewProductRecord("ACME", "A20N", "Acme Term 20"));
    two.Save("COMP.D02", "RATE.D02");
    Build();
    folder.WriteFile("1.DIS", "A10N\r\n");  // an earlier per-product choice
    folder.WriteFile("2.DIS", "A20N\r\n");

    // Disabling MIDL replaces the per-product files and does not merge with them: A10N leaves
    // 1.DIS, and each product of MIDL enters it in file order.
    engine->StoreDisabledCompProdChanges("01", 1, 0);
    EXPECT_EQ(folder.ReadFile("COMP.DIS"), "MIDL");
    EXPECT_EQ(folder.ReadFile("1.DIS"), "M10N\r\nM15N\r\n");
    EXPECT_FALSE(folder.Exists("2.DIS"));  // no product of Midland there
    EXPECT_TRUE(engine->IsCompDisabled("MIDL"));
    EXPECT_FALSE(engine->IsCompDisabled("ACME"));

    // The file is written again so that the next call has something to delete in category 2 as
    // well.
    folder.WriteFile("2.DIS", "A20N\r\n");
    engine->StoreDisabledCompProdChanges("00", 1, 0);
    EXPECT_FALSE(folder.Exists("COMP.DIS"));
    EXPECT_FALSE(folder.Exists("1.DIS"));
    EXPECT_FALSE(folder.Exists("2.DIS"));
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

TEST_F(CategoryLists, ProductChoicesOfTheListAreStored) {
    WriteData({NewProductRecord("ACME", "A10N", "Acme Term 10"), NewProductRecord("MIDL", "M10N", "Midland 10")});
    Build();
    ASSERT_EQ(engine->CalcForListProductCategory('A', 0), 2);
    engine->StoreDisabledCompProdChanges("01", 1, 1);
    EXPECT_EQ(folder.ReadFile("A.DIS"), "M10N\r\n");
    EXPECT_TRUE(engine->GetProductCategoryLine(1)->IsDisabled);
    engine->StoreDisabledCompProdChanges("0", 1, 1);
    EXPECT_FALSE(folder.Exists("A.DIS"));
}

timespec ModifiedTime(const std::string& path) {
    // The word struct is needed because a function named stat hides the type. Zeroing it first
    // makes the time read as 0 if the call fails.
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtim;
}

TEST_F(CategoryLists, StatesAreWrittenOnlyWhenTheyChange) {
    WriteData({DatedRecord("ACME", "A10N", "Acme Term 10"), DatedRecord("MIDL", "M10N", "Midland 10")});
    Build();
    ASSERT_EQ(engine->CalcForListProductCategory('A', 0), 2);
    const std::string path = folder.PathOf("COMP.D0A");
    // An old time stamp shows any write, even of the same bytes.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    const std::string before = folder.ReadFile("COMP.D0A");

    uint8_t states[9];
    // states is an array here, so sizeof gives all nine bytes; through a pointer it would not.
    std::memcpy(states, engine->GetProductCategoryLine(1)->StateCodes, sizeof states);
    engine->StoreDisabledStates(states, 1);
    EXPECT_EQ(ModifiedTime(path).tv_sec, 1000000000);
    EXPECT_EQ(folder.ReadFile("COMP.D0A"), before);

    // This byte was 0 in both records, so the new bit is a real change and is easy to look for in
    // the other product.
    states[3] = 0x10;
    engine->StoreDisabledStates(states, 1);
    EXPECT_NE(ModifiedTime(path).tv_sec, 1000000000);
    EXPECT_EQ(+engine->GetProductCategoryLine(1)->StateCodes[3], 0x10);
    // The record itself took the bytes: a new list reads them back, and the
    // other product is as it was.
    ASSERT_EQ(engine->CalcForListProductCategory('A', 0), 2);
    EXPECT_EQ(std::memcmp(engine->GetProductCategoryLine(1)->StateCodes, states, sizeof states), 0);
    EXPECT_EQ(+engine->GetProductCategoryLine(0)->StateCodes[3], 0);
    EXPECT_STREQ(engine->GetProductCategoryLine(1)->ProductName, "Midland 10");
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
}

// FillRow keeps the name index of the first row of a company, product family
// and category for the rows after it.
TEST_F(CategoryLists, FillRowSharesTheNameIndexOfAFamily) {
    WriteData({NewProductRecord("ACME", "A10N", "Acme Term 10")});
    Build();
    TFraggle fraggle{};
    fraggle.RatingType = 'W';
    CompResult first = EmptyCompResult(), second = EmptyCompResult(), third = EmptyCompResult();

    ResetFillMemo();
    // The company code is cut to four characters, and A10P is split into the product A10 and the
    // class letter P, which goes to the slot of the client given, here 0.
    engine->FillRow(first, fraggle, 0, "ACMEX", "A10P", 1, 'A', 'A', 0, 100.0, 0, 7);
    engine->FillRow(second, fraggle, 1, "ACME", "A10S", 2, 'A', 'A', 3, 200.0, 1, 8);
    EXPECT_EQ(first.NameIndex, 7);
    // The index passed was 8, but company ACME, family A10 and category A match the row before, so
    // the remembered 7 wins.
    EXPECT_EQ(second.NameIndex, 7);
    EXPECT_STREQ(first.CompanyCode, "ACME");
    EXPECT_STREQ(second.ProductCode, "A10");
    EXPECT_EQ(first.ClassLetters[0], 'P');
    EXPECT_EQ(second.ClassLetters[1], 'S');
    EXPECT_EQ(second.Status, 3);
    EXPECT_EQ(second.TieBreak, 2);
    EXPECT_EQ(second.FeeFlag, 1);

    // Another category, or a reset memory, takes the index given.
    engine->FillRow(third, fraggle, 0, "ACME", "A10P", 3, 'B', 'B', 0, 100.0, 0, 9);
    EXPECT_EQ(third.NameIndex, 9);
    // Without the reset, the next call would match the remembered family and return 9 in place of
    // 10.
    ResetFillMemo();
    engine->FillRow(third, fraggle, 0, "ACME", "A10P", 3, 'B', 'B', 0, 100.0, 0, 10);
    EXPECT_EQ(third.NameIndex, 10);
    // ClearRow forgets the product family.
    ClearRow(first);
    engine->FillRow(third, fraggle, 0, "ACME", "A10P", 3, 'B', 'B', 0, 100.0, 0, 11);
    EXPECT_EQ(third.NameIndex, 11);
}

TEST_F(CategoryLists, FillRowTakesTheLoadedCompanysRating) {
    data.Write();
    CompanyInfoWriter writer;
    CompanyInfoRecord acme;
    acme.code = "ACME";
    acme.name = "Acme Life";
    acme.bestCode = "0123456";
    acme.bestRating = 2;   // "A+  Superior"
    acme.bestMod = 4;      // "p"
    acme.bestCat = 3;      // "Class XIII"
    acme.bestDate = 1425697200;
    writer.AddCompany(acme);
    writer.Save("COMPANY.DAT");
    Build();
    // FillRow takes the rating from the company loaded at that moment, so the company must be
    // loaded before the row is filled.
    engine->LoadCompInfo(-1, "ACME");

    TFraggle fraggle{};
    fraggle.RatingType = 'B';
    fraggle.CompanyCateg = 1;
    CompResult row = EmptyCompResult();
    ResetFillMemo();
    engine->FillRow(row, fraggle, 0, "ACME", "A10N", 0, 'A', 'A', 0, 1.0, 0, 0);
    // The number field keeps five characters, while the rating line below shows all seven.
    EXPECT_STREQ(row.RatingNumber, "01234");
    EXPECT_STREQ(row.RatingLine, "AMB # 0123456 A+ p XIII (3-7-15)");
    // The short codes come from longer texts: "A+  Superior" is cut to "A+" and "Class XIII" loses
    // its first word.
    EXPECT_STREQ(row.RatingCodes[0], "A+");
    EXPECT_STREQ(row.RatingCodes[1], "p");
    EXPECT_STREQ(row.RatingCodes[2], "XIII");
}

}  // namespace
