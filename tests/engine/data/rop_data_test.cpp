/*
 * Checks the ROP factor data from the stored file to the factor a client gets. Most tests write
 * records with RopWriter, load the file into a ROPInfoFile_, put one record in use by product code
 * and category letter, and then ask for bands, tables or factors. That order matters, since the
 * lookups answer from the record in use and a failed request leaves none. Other tests cover the
 * walk that makes a table for every qualifying class, copying and moving a record with its tables
 * in order, and the errors that damaged or shortened files must give.
 */
#include "engine/data/rop_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/sectioned_writer.h"
#include "engine/base/typed_record_writer.h"
#include "engine/data/rop_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// Factors 1 + age / 1000 from the first issue age, so every age's factor is
// told apart: age 40 of a table from 18 is 1.040.
std::vector<double> FactorsByAge(int firstAge, int lastAge, double shift = 0) {
    // Both ends are included, so ages 18 to 75 give 58 factors. The shift tells tables apart at
    // the same age: with 0.5, age 40 is 1.540.
    std::vector<double> factors;
    for (int age = firstAge; age <= lastAge; ++age) factors.push_back(1 + age / 1000.0 + shift);
    return factors;
}

// Fields not set here keep the defaults of RopRecordValues. The category among them is R, which is
// why most tests ask for their records with that letter.
RopRecordValues Record(const char* codes, std::vector<RopTableValues> tables = {}) {
    RopRecordValues record;
    record.codes = codes;
    record.tables = std::move(tables);
    return record;
}

RopTableValues TableOf(const char* name, double shift = 0, int firstAge = 18, int lastAge = 75) {
    return {name, FactorsByAge(firstAge, lastAge, shift)};
}

// The default face amount falls into the one band of a plain record. WorkingAge stays zero, and
// the lookups are given the age to use as an argument of their own.
TFraggle RopClient(int age, int sex, bool smoker, bool preferred, float face = 100000) {
    TFraggle client{};
    client.OrigAge = static_cast<int16_t>(age);
    client.SexNum = static_cast<int16_t>(sex);
    client.Smoker = smoker ? 1 : 0;
    client.Pref = preferred ? 1 : 0;
    client.FaceAmount = face;
    return client;
}

// A missing table gets a text of its own, so a failed comparison prints it and no null pointer is
// followed.
std::string TableName(const Rat* table) { return table ? table->Name().GetData() : "(none)"; }

// Front to back, which is the order a lookup tries the tables in and the reverse of the order they
// were pushed in.
std::vector<std::string> TableNames(const RatList_& list) {
    std::vector<std::string> names;
    for (const Rat* table = list.First(); table; table = table->Next()) names.push_back(table->Name().GetData());
    return names;
}

class RopDataTest : public ::testing::Test {
protected:
    // The tests name their files without a path, so the folder is entered before any of them is
    // written or read.
    void SetUp() override { folder.Enter(); }

    // Writes ROPFT.000 and loads it as the engine does.
    ROPInfoFile_& LoadFile(const std::vector<RopRecordValues>& records) {
        RopWriter::Save("ROPFT.000", records);
        // This destroys the object of the call before, and with it what an earlier returned
        // reference pointed to. Tests that load a second time therefore go on through data and not
        // through their old reference.
        data = std::make_unique<ROPInfoFile_>();
        // A fatal ASSERT returns without a value and would not compile in a function that returns
        // a reference, so a failed load is only noted here.
        EXPECT_TRUE(data->Load("", '0'));
        return *data;
    }

    // One record, loaded by its first code.
    ROPInfoFile_& LoadRecord(const RopRecordValues& record) {
        LoadFile({record});
        // The first code is the first four characters; the category goes along because it is part
        // of the stored key.
        EXPECT_TRUE(data->LoadRecordFor(record.codes.substr(0, 4).c_str(), record.category));
        return *data;
    }

    // Members are destroyed in reverse order, so data is gone before the folder is.
    TempFolder folder;
    std::unique_ptr<ROPInfoFile_> data;
};

}  // namespace

TEST_F(RopDataTest, KeysCarryTheCategoryAfterEveryCode) {
    struct Case {
        const char* codes;
        char category;
        const char* key;
    };
    // The letter is put in after each four-character code, at a comma or at the end: ABCD,EFGH
    // with R becomes ABCDR and EFGHR. A text of three characters has no such place and is stored
    // without its letter.
    const Case cases[] = {
        {"ABCD,EFGH", 'R', "ABCDR,EFGHR"},
        {"WXYZ", 'T', "WXYZT"},
        {"ABCD,EFGH,IJKL", 'R', "ABCDR,EFGHR,IJKLR"},
        {"ABC", 'R', "ABC"},  // no code boundary at position 4
        {"", 'R', ""},
    };
    std::vector<RopRecordValues> records;
    for (const Case& c : cases) {
        records.push_back(Record(c.codes));
        records.back().category = c.category;
    }
    ROPInfoFile_& rop = LoadFile(records);
    ASSERT_EQ(rop.Count(), 5);
    // All records stand in one file, so this also shows that the index keeps the order of the
    // file.
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(rop.IndexKeyText(i), cases[i].key) << cases[i].codes;

    // A product is found by its code followed by its category letter.
    ASSERT_TRUE(rop.LoadRecordFor("EFGH", 'R'));
    // EFGHR occurs in the first and in the third key; the record that comes first in the file is
    // the one put in use.
    EXPECT_STREQ(rop.CurrentKey().GetData(), "ABCDR,EFGHR");
    xrstring name;
    rop.GetName(name);
    EXPECT_STREQ(name.GetData(), "ROP:ABCDR,EFGHR");
    ASSERT_TRUE(rop.LoadRecordFor("WXYZ", 'T'));
    EXPECT_EQ(rop.Category(), 'T');
    // A record read before comes back whole, key and all, without the file.
    ASSERT_TRUE(rop.LoadRecordFor("ABCD", 'R'));
    EXPECT_STREQ(rop.CurrentKey().GetData(), "ABCDR,EFGHR");
    EXPECT_EQ(rop.Category(), 'R');
    rop.GetName(name);
    EXPECT_STREQ(name.GetData(), "ROP:ABCDR,EFGHR");
    // The code is in the file, but under R. The letter is searched for along with the code, so a
    // wrong category finds nothing.
    EXPECT_FALSE(rop.LoadRecordFor("EFGH", 'T'));
    EXPECT_FALSE(rop.LoadRecordFor("QQQQ", 'R'));
    // The file is closed again after the reads, so it is not held open between requests.
    EXPECT_FALSE(rop.Reader().IsOpen());

    // The first record whose key holds the code and letter anywhere, whatever
    // their length and whatever was asked before.
    const struct {
        const char* code;
        char category;
        const char* key;  // null: none
    } asked[] = {
        {"IJKL", 'R', "ABCDR,EFGHR,IJKLR"}, {"BCD", 'R', "ABCDR,EFGHR"}, {"AB", 'C', "ABCDR,EFGHR"},
        {"HR,I", 'J', "ABCDR,EFGHR,IJKLR"}, {"XYZ", 'T', "WXYZT"},       {"WXYZ", '\0', "WXYZT"},
        {"", '\0', "ABCDR,EFGHR"},         {"ZT", 'Q', nullptr},         {"DR,EFGHR,", 'I', "ABCDR,EFGHR,IJKLR"},
    };
    for (const auto& a : asked) {
        EXPECT_EQ(rop.LoadRecordFor(a.code, a.category), a.key != nullptr) << a.code << a.category;
        if (a.key) {
            EXPECT_STREQ(rop.CurrentKey().GetData(), a.key) << a.code << a.category;
        }
    }
}

TEST_F(RopDataTest, AProductWithoutARecordKeepsNoneOfTheLastOnesFactors) {
    ROPInfoFile_& rop = LoadFile({Record("ABCD", {TableOf("MN1101.RAT", 0, 20, 70)})});
    const TFraggle client = RopClient(35, 0, false, false);
    ASSERT_TRUE(rop.LoadRecordFor("ABCD", 'R'));
    ASSERT_TRUE(rop.FindFactor(client, 35).has_value());
    // The failed request has to drop the record in use. Otherwise the next product would be quoted
    // with the factors of ABCD.
    EXPECT_FALSE(rop.LoadRecordFor("QQQQ", 'R'));
    EXPECT_FALSE(rop.FindFactor(client, 35).has_value());
    // With no record in use there are no bands either, so the answer is -1 and not band 0.
    EXPECT_EQ(rop.GetBandIndex(100000), -1);
    EXPECT_FALSE(rop.IsIssueAgeValid(35));
    // The record comes back when its product is quoted again.
    ASSERT_TRUE(rop.LoadRecordFor("ABCD", 'R'));
    EXPECT_TRUE(rop.FindFactor(client, 35).has_value());
}

TEST_F(RopDataTest, EachRecordPutInUseInTurnGivesWhatItGivesPutInUseAlone) {
    const std::vector<RopRecordValues> records = {
        Record("AAAA", {TableOf("MN1101.RAT")}),
        Record("BBBB", {TableOf("FN1101.RAT", 0.25, 20, 70)}),
        Record("CCCC", {TableOf("MN1101.RAT", 0.5), TableOf("MS1101.RAT", 0.75)}),
        Record("DDDD", {TableOf("MN1101.RAT", 0.1, 30, 60)}),
    };
    ROPInfoFile_& rop = LoadFile(records);
    const TFraggle clients[] = {RopClient(40, 0, false, false), RopClient(40, 1, false, false), RopClient(40, 0, true, false),
                                RopClient(25, 0, false, false), RopClient(65, 1, false, false)};
    // Records with as many tables as the one before and with more or fewer,
    // with and without a record between.
    for (const char* code : {"AAAA", "BBBB", "AAAA", "DDDD", "CCCC", "AAAA", "CCCC", "QQQQ", "DDDD", "CCCC", "BBBB"}) {
        // A new object has had no record in use before, so its answers are the ones to compare
        // with.
        ROPInfoFile_ alone;
        ASSERT_TRUE(alone.Load("", '0'));
        const bool found = alone.LoadRecordFor(code, 'R');
        ASSERT_EQ(rop.LoadRecordFor(code, 'R'), found) << code;
        // The loop over names below ends with the shorter list, so the number of tables is
        // compared first.
        EXPECT_EQ(rop.GetRatList().Count(), alone.GetRatList().Count()) << code;
        for (const Rat *a = rop.FirstRat(), *b = alone.FirstRat(); a && b; a = a->Next(), b = b->Next())
            EXPECT_STREQ(a->Name().GetData(), b->Name().GetData()) << code;
        for (const TFraggle& client : clients) {
            // The optionals are compared whole: two missing factors are equal, and a factor on one
            // side only is a failure.
            EXPECT_EQ(rop.FindFactor(client, client.OrigAge), alone.FindFactor(client, client.OrigAge))
                << code << " age " << client.OrigAge << " sex " << client.SexNum << " smoker " << int(client.Smoker);
        }
    }
}

TEST_F(RopDataTest, ReadsTheRecordFieldsAndItsTables) {
    RopRecordValues record = Record("ABCD", {TableOf("MN1101.RAT", 0, 20, 70), TableOf("MS1101.RAT", 0.5, 20, 70)});
    // N is the opposite of the default, which is to apply to the premium, so the test can tell a
    // field that was read from one left alone. The ages 20 and 70 and the three bands differ from
    // their defaults for the same reason.
    record.appliesToPremium = 'N';
    record.rounding = 'U';
    record.applyFactorToPolicyFee = 'Y';
    record.applyFactorToWaiver = 'Y';
    record.usesMaleAndFemale = 'Y';
    record.usesUniSex = 'Y';
    record.smokingTable = 'Y';
    record.prefTable = 'Y';
    record.issueAgeMin = 20;
    record.issueAgeMax = 70;
    record.numBands = 3;
    record.bandLimits = {0, 100000, 250000};
    ROPInfoFile_& rop = LoadRecord(record);

    EXPECT_STREQ(rop.Codes().GetData(), "ABCDR");
    EXPECT_EQ(rop.Category(), 'R');
    EXPECT_FALSE(rop.AppliesToPremium());
    EXPECT_EQ(rop.Rounding(), 'U');
    EXPECT_TRUE(rop.ApplyToFee());
    EXPECT_TRUE(rop.ApplyToWaiver());
    EXPECT_TRUE(rop.UsesMaleAndFemale());
    EXPECT_TRUE(rop.UsesUniSex());
    EXPECT_TRUE(rop.SmokingTable());
    EXPECT_TRUE(rop.PrefTable());
    EXPECT_EQ(rop.IssueAgeMin(), 20);
    EXPECT_EQ(rop.IssueAgeMax(), 70);
    EXPECT_EQ(rop.NumBands(), 3);
    EXPECT_DOUBLE_EQ(rop.GetBandLimit(0, 2), 250000);
    EXPECT_EQ(rop.NumTables(), 2);
    // Both ends of the issue age range are valid ages.
    EXPECT_FALSE(rop.IsIssueAgeValid(19));
    EXPECT_TRUE(rop.IsIssueAgeValid(20));
    EXPECT_TRUE(rop.IsIssueAgeValid(70));
    EXPECT_FALSE(rop.IsIssueAgeValid(71));

    // Each table is pushed as read, so the file's last stands first; each
    // holds one value per issue age from IssueAgeMin.
    EXPECT_EQ(TableNames(rop.GetRatList()), (std::vector<std::string>{"MS1101.RAT", "MN1101.RAT"}));
    const Rat* smoker = rop.FindRat("MS1101.RAT");
    ASSERT_NE(smoker, nullptr);
    EXPECT_EQ(smoker->FirstAge(), 20);
    // The count includes both ends: 70 - 20 + 1 is 51, so the last index is 50 and index 51 reads
    // as 0.
    EXPECT_EQ(smoker->Count(), 51);
    EXPECT_DOUBLE_EQ(smoker->Value(0), 1.52);    // age 20: 1 + 0.020 + 0.5
    EXPECT_DOUBLE_EQ(smoker->Value(50), 1.57);   // age 70
    EXPECT_DOUBLE_EQ(smoker->Value(51), 0.0);
    // The flag is not stored with the table; it follows from the S in the name.
    EXPECT_EQ(smoker->Combination().smoker, 1);
}

TEST_F(RopDataTest, DefaultsBeforeAnyRecord) {
    // The base class needs no file, so these are the values in force until a record is read.
    RopBaseData_ rop;
    EXPECT_TRUE(rop.AppliesToPremium());
    EXPECT_EQ(rop.IssueAgeMin(), 18);
    EXPECT_EQ(rop.IssueAgeMax(), 75);
    EXPECT_EQ(rop.NumBands(), 1);
    EXPECT_EQ(rop.NumTables(), 0);
    // One band starting at 0 means that even a face amount of 0 falls into a band.
    EXPECT_EQ(rop.GetBandIndex(0), 0);
    EXPECT_EQ(rop.GetType(), 10);
    EXPECT_EQ(rop.GetNumVariants(), 1);
    EXPECT_FALSE(rop.UsesAllClasses());
    // The longest table allowed. A record whose issue ages ask for 201 values is refused on load,
    // as the damaged records below show.
    EXPECT_EQ(rop.MaxValues(), 200);
}

TEST_F(RopDataTest, FaceAmountsFallIntoBands) {
    // The shift of 1 or 2 marks the tables of the second and third band, whose names carry 2 and 3
    // as the fourth character.
    RopRecordValues record = Record("ABCD", {TableOf("MN1101.RAT"), TableOf("MN1201.RAT", 1), TableOf("MN1301.RAT", 2)});
    record.numBands = 3;
    record.bandLimits = {0, 100000, 250000};
    ROPInfoFile_& rop = LoadRecord(record);
    struct Case {
        double face;
        int band;
        const char* table;
    };
    // Each limit belongs to the band it opens: 99999 is still in band 0 and 100000 is the first
    // amount of band 1.
    const Case cases[] = {
        {50000, 0, "MN1101.RAT"},  {99999, 0, "MN1101.RAT"},  {100000, 1, "MN1201.RAT"},
        {249999, 1, "MN1201.RAT"}, {250000, 2, "MN1301.RAT"}, {300000, 2, "MN1301.RAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rop.GetBandIndex(c.face), c.band) << c.face;
        // The client holds its face amount as a float; whole amounts of this size fit into one
        // exactly, so the cast does not move any across a limit.
        EXPECT_EQ(TableName(rop.FindFactorRat(RopClient(40, 0, false, false, static_cast<float>(c.face)), 40)), c.table)
            << c.face;
    }

    // Below the first band's lower limit there is no band and no factor.
    record.bandLimits = {25000, 100000, 250000};
    LoadRecord(record);
    EXPECT_EQ(data->GetBandIndex(10000), -1);
    const TFraggle small = RopClient(40, 0, false, false, 10000);
    EXPECT_EQ(data->FindFactorRat(small, 40), nullptr);
    EXPECT_FALSE(data->FindFactor(small, 40).has_value());
}

TEST_F(RopDataTest, FactorIsTheTableValueOfTheAge) {
    ROPInfoFile_& rop = LoadRecord(Record("ABCD", {TableOf("MN1101.RAT")}));
    // Age 40 of a table from 18 is entry 22: 1 + 40 / 1000.
    const std::optional<double> factor = rop.FindFactor(RopClient(30, 0, false, false), 40);
    ASSERT_TRUE(factor.has_value());
    EXPECT_DOUBLE_EQ(*factor, 1.040);
    // Age 0 stands for the client's issue age.
    EXPECT_DOUBLE_EQ(rop.FindFactor(RopClient(30, 0, false, false), 0).value_or(0), 1.030);
    // Outside the table's ages there is no factor.
    EXPECT_FALSE(rop.FindFactor(RopClient(30, 0, false, false), 76).has_value());
    EXPECT_FALSE(rop.FindFactor(RopClient(30, 0, false, false), 17).has_value());
}

TEST_F(RopDataTest, ClassWithoutATableHasNoFactorRatherThanOne) {
    // Smoker tables are separate, but the data has none: a smoker has no factor
    // (a lookup that answered 1 would quote the product without its factor).
    RopRecordValues record = Record("ABCD", {TableOf("MN1101.RAT")});
    record.smokingTable = 'Y';
    ROPInfoFile_& rop = LoadRecord(record);
    EXPECT_TRUE(rop.FindFactor(RopClient(40, 0, false, false), 40).has_value());
    // The S class is asked for because the record keeps smoker tables apart, and the lookup does
    // not fall back to the N table.
    EXPECT_EQ(rop.FindFactorRat(RopClient(40, 0, true, false), 40), nullptr);
    EXPECT_FALSE(rop.FindFactor(RopClient(40, 0, true, false), 40).has_value());

    // Without separate smoker tables the smoker takes the one table there is.
    record.smokingTable = 'N';
    LoadRecord(record);
    EXPECT_DOUBLE_EQ(data->FindFactor(RopClient(40, 0, true, false), 40).value_or(0), 1.040);
}

TEST_F(RopDataTest, TablesChosenBySexAndClass) {
    // Pushing reverses the order of the file, so the lookup tries MP, then FN, then MN.
    const std::vector<RopTableValues> tables = {TableOf("MN1101.RAT", 0), TableOf("FN1101.RAT", 0.1),
                                                TableOf("MP1101.RAT", 0.2)};
    struct Case {
        char usesMaleAndFemale, prefTable;
        int sex;
        bool preferred;
        const char* table;
    };
    const Case cases[] = {
        // Without separate male and female tables both sexes take the male table.
        {'N', 'N', 0, false, "MN1101.RAT"},
        {'N', 'N', 1, false, "MN1101.RAT"},
        {'Y', 'N', 1, false, "FN1101.RAT"},
        // The preferred table stands first (read last): a preferred client takes it,
        // a regular one never does.
        {'Y', 'Y', 0, true, "MP1101.RAT"},
        {'Y', 'Y', 0, false, "MN1101.RAT"},
        // A preferred woman has no preferred table of her own: the regular one.
        {'Y', 'Y', 1, true, "FN1101.RAT"},
    };
    for (const Case& c : cases) {
        RopRecordValues record = Record("ABCD", tables);
        record.usesMaleAndFemale = c.usesMaleAndFemale;
        record.prefTable = c.prefTable;
        LoadRecord(record);
        // With usesMaleAndFemale at N the client's sex is set aside, so a woman gets the male
        // table although a female one is in the file.
        EXPECT_EQ(TableName(data->FindFactorRat(RopClient(40, c.sex, false, c.preferred), 40)), c.table)
            << "sexes " << c.usesMaleAndFemale << " sex " << c.sex << " preferred " << c.preferred;
    }
}

TEST_F(RopDataTest, LaterTableOfTheSameNameReplacesTheEarlier) {
    ROPInfoFile_& rop = LoadRecord(Record("ABCD", {TableOf("MN1101.RAT", 0), TableOf("MN1101.RAT", 0.5)}));
    // The list holds one table per name, while NumTables still gives the two that the file holds.
    // The factor 1.540 is 1 + 0.040 + 0.5 and comes from the later table.
    EXPECT_EQ(rop.GetRatList().Count(), 1);
    EXPECT_EQ(rop.NumTables(), 2);
    EXPECT_DOUBLE_EQ(rop.FindFactor(RopClient(40, 0, false, false), 40).value_or(0), 1.540);
}

TEST_F(RopDataTest, PolicyFeeIsFactoredOnlyWhenTheRecordSaysSo) {
    struct Case {
        double fee, factor;
        char rounding, applyToFee;
        double expected;
    };
    // The fee is rounded in whole cents after the factor: 50 x 1.2345 is 61.725, which N and U
    // turn into 61.73 and D into 61.72. With applyToFee at N the fee comes back unchanged.
    const Case cases[] = {
        {60, 1.2345, 'N', 'Y', 74.07},  // 7406.99999... cents rounds to 7407
        {60, 1.2345, 'N', 'N', 60},
        {50, 1.2345, 'N', 'Y', 61.73},  // 6172.4999... cents: nearest (with its tolerance) 6173
        {50, 1.2345, 'U', 'Y', 61.73},
        {50, 1.2345, 'D', 'Y', 61.72},
    };
    for (const Case& c : cases) {
        // No tables are needed, as the factor is handed to FactorPolicyFee directly.
        RopRecordValues record = Record("ABCD");
        record.rounding = c.rounding;
        record.applyFactorToPolicyFee = c.applyToFee;
        LoadRecord(record);
        // The tolerance takes up the error of binary fractions and is far smaller than the cent
        // that a wrong rounding would cost.
        EXPECT_NEAR(data->FactorPolicyFee(c.fee, c.factor), c.expected, 1e-9)
            << c.fee << " x " << c.factor << " " << c.rounding << c.applyToFee;
    }
}

TEST_F(RopDataTest, QualifiesOnlyTheClassesTheRecordHasTablesFor) {
    RopRecordValues record = Record("ABCD");
    record.numBands = 2;
    record.bandLimits = {0, 100000};
    struct Case {
        char usesMaleAndFemale, usesUniSex, smokingTable, prefTable;
        int sex, column, band;
        char letter;
        bool qualifies;
    };
    // Women need separate tables and no unisex ones, S needs smokingTable, P needs prefTable, and
    // X needs both. Two bands allow bands 0 and 1.
    const Case cases[] = {
        {'N', 'N', 'N', 'N', 0, 0, 0, 'N', true},
        {'N', 'N', 'N', 'N', 0, 1, 0, 'N', false},  // column 0 only
        {'N', 'N', 'N', 'N', 0, 0, 1, 'N', true},
        {'N', 'N', 'N', 'N', 0, 0, 2, 'N', false},  // past the bands
        {'N', 'N', 'N', 'N', 1, 0, 0, 'N', false},
        {'Y', 'N', 'N', 'N', 1, 0, 0, 'N', true},
        {'Y', 'Y', 'N', 'N', 1, 0, 0, 'N', false},  // unisex tables serve women too
        {'N', 'N', 'N', 'N', 0, 0, 0, 'S', false},
        {'N', 'N', 'Y', 'N', 0, 0, 0, 'S', true},
        {'N', 'N', 'Y', 'N', 0, 0, 0, 'X', false},
        {'N', 'N', 'Y', 'Y', 0, 0, 0, 'X', true},
        {'N', 'N', 'N', 'Y', 0, 0, 0, 'P', true},
    };
    for (const Case& c : cases) {
        record.usesMaleAndFemale = c.usesMaleAndFemale;
        record.usesUniSex = c.usesUniSex;
        record.smokingTable = c.smokingTable;
        record.prefTable = c.prefTable;
        LoadRecord(record);
        ClassCombination combination;
        combination.sex = c.sex;
        combination.column = c.column;
        combination.band = c.band;
        combination.classLetter = c.letter;
        // The flags are derived from the letter, so the combination is as consistent as one parsed
        // from a name.
        Rat::ClassFlags(c.letter, combination.preferred, combination.smoker);
        EXPECT_EQ(data->Qualifies(combination), c.qualifies)
            << c.usesMaleAndFemale << c.usesUniSex << c.smokingTable << c.prefTable << " sex " << c.sex
            << " column " << c.column << " band " << c.band << " " << c.letter;
    }
}

TEST_F(RopDataTest, ClassWalkMakesATableForEveryQualifyingClass) {
    RopRecordValues record = Record("ABCD");
    record.smokingTable = 'Y';
    record.numBands = 2;
    record.bandLimits = {0, 100000};
    record.issueAgeMin = 20;
    record.issueAgeMax = 60;
    ROPInfoFile_& rop = LoadRecord(record);

    // A table kept for reuse is taken with its values instead of a new one.
    ClassCombination kept;
    Rat::ParseName(kept, "MS1101.RAT");
    // One age and the value 1.75 mark this table, since a new one made by the walk would have 41
    // ages.
    kept.numAges = 1;
    auto reused = std::make_unique<Rat>(kept);
    const double value = 1.75;
    reused->SetValues(1, &value);
    // Kept before the move, because the list owns the table afterwards and the test must recognise
    // the same object.
    const Rat* reusedTable = reused.get();
    rop.ReusableRats().Push(std::move(reused));

    // Step 0 goes on through the whole walk: men only, the standard classes
    // with tables (N, and S as smoker tables are kept), both bands.
    EXPECT_FALSE(rop.ForEachRateClass(0, nullptr));
    // The walk makes MN11, MN12, MS11 and MS12 in that order, taking every band of a class before
    // the next class; each is pushed in front, so the list reads backwards.
    EXPECT_EQ(TableNames(rop.GetRatList()),
              (std::vector<std::string>{"MS1201.RAT", "MS1101.RAT", "MN1201.RAT", "MN1101.RAT"}));
    EXPECT_EQ(rop.NumTables(), 4);
    EXPECT_EQ(rop.FindRat("MS1101.RAT"), reusedTable);
    EXPECT_DOUBLE_EQ(rop.FindRat("MS1101.RAT")->Value(0), 1.75);
    // A reused table moves from one list to the other, so it has one owner throughout.
    EXPECT_EQ(rop.ReusableRats().Count(), 0);
    const Rat* made = rop.FindRat("MN1201.RAT");
    EXPECT_EQ(made->FirstAge(), 20);
    // Ages 20 to 60, both included, are 41 values.
    EXPECT_EQ(made->Count(), 41);

    // The class's table is found by its combination.
    ClassCombination smokerBand1;
    // A combination parsed from a name has no ages set by the test, so the table is found by its
    // class and not by its range.
    Rat::ParseName(smokerBand1, "MS1201.RAT");
    EXPECT_EQ(rop.FindRatForClass(smokerBand1), rop.FindRat("MS1201.RAT"));

    // Steps 1 to 3 stop at the first qualifying class and add nothing.
    EXPECT_TRUE(rop.ForEachRateClass(1, nullptr));
    EXPECT_EQ(rop.GetRatList().Count(), 4);
    EXPECT_FALSE(rop.ForEachRateClass(4, nullptr));
}

namespace {

// Starts a second walk from inside the first.
class NestedWalk : public RopBaseData_ {
public:
    // Called by the walk for a qualifying class. Returning true ends the outer walk, which is why
    // one walk counts one call.
    bool AddRatForClass(int, ClassCombination&, void*) override {
        ++calls;
        // Without the guard this would come back into the same method again and again with no end.
        innerResult = ForEachRateClass(1, nullptr);
        return true;
    }
    int calls = 0;
    // Starts as true, so a false value afterwards must have come from the inner walk.
    bool innerResult = true;
};

// Another kind of rate source.
class OtherKind : public RopBaseData_ {
public:
    // Differs from the 10 of the base class, and CopyFrom goes by this number to refuse the
    // source.
    int GetType() const override { return 11; }
};

}  // namespace

TEST_F(RopDataTest, AWalkInsideAWalkDoesNothing) {
    NestedWalk walk;
    EXPECT_TRUE(walk.ForEachRateClass(1, nullptr));
    EXPECT_EQ(walk.calls, 1);
    EXPECT_FALSE(walk.innerResult);
    // The guard is down again after the walk.
    EXPECT_TRUE(walk.ForEachRateClass(1, nullptr));
    EXPECT_EQ(walk.calls, 2);
}

TEST_F(RopDataTest, CloneAndCopyKeepFieldsAndTableOrder) {
    // The preferred table is read last and stands first. A preferred client gets 1.240 from it; a
    // copy with its tables turned round would give 1.040 from the regular one.
    RopRecordValues record = Record("ABCD,EFGH", {TableOf("MN1101.RAT", 0), TableOf("MP1101.RAT", 0.2)});
    record.prefTable = 'Y';
    record.applyFactorToPolicyFee = 'Y';
    record.numBands = 2;
    record.bandLimits = {0, 50000};
    ROPInfoFile_& rop = LoadRecord(record);

    std::unique_ptr<BaseRateClass_> clone = rop.Clone();
    // Clone returns the general base type, so the cast also proves that the copy is ROP data.
    auto* copy = dynamic_cast<RopBaseData_*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->Codes().GetData(), "ABCDR,EFGHR");
    EXPECT_TRUE(copy->ApplyToFee());
    EXPECT_EQ(copy->NumBands(), 2);
    EXPECT_DOUBLE_EQ(copy->GetBandLimit(0, 1), 50000);
    EXPECT_EQ(copy->NumTables(), 2);
    // The record's raw items are copied along with the tables, one for each field.
    EXPECT_EQ(copy->Items().Count(), static_cast<int>(RopField::Count));
    // The same order, so a preferred client finds the same table as in the original.
    EXPECT_EQ(TableNames(copy->GetRatList()), TableNames(rop.GetRatList()));
    const TFraggle preferred = RopClient(40, 0, false, true, 10000);
    ASSERT_TRUE(rop.FindFactor(preferred, 40).has_value());
    EXPECT_EQ(copy->FindFactor(preferred, 40), rop.FindFactor(preferred, 40));
    // Equal names but other objects: the clone owns tables of its own.
    EXPECT_NE(copy->FirstRat(), rop.FirstRat());

    RopBaseData_ target;
    target.CopyFrom(rop);
    EXPECT_STREQ(target.Codes().GetData(), "ABCDR,EFGHR");
    EXPECT_EQ(TableNames(target.GetRatList()), TableNames(rop.GetRatList()));

    OtherKind other;
    EXPECT_EQ(MessageOf([&] { target.CopyFrom(other); }), "unexpected type in copy ");

    // Taking moves the same record and tables, in the same order, and leaves
    // the source without them.
    const std::vector<std::string> names = TableNames(target.GetRatList());
    RopBaseData_ taker;
    taker.TakeRecordFrom(target);
    EXPECT_STREQ(taker.Codes().GetData(), "ABCDR,EFGHR");
    EXPECT_TRUE(taker.ApplyToFee());
    EXPECT_EQ(taker.Items().Count(), static_cast<int>(RopField::Count));
    EXPECT_EQ(TableNames(taker.GetRatList()), names);
    EXPECT_EQ(taker.FindFactor(preferred, 40), rop.FindFactor(preferred, 40));
    EXPECT_EQ(target.GetRatList().First(), nullptr);
    EXPECT_EQ(target.Items().Count(), 0);
}

TEST_F(RopDataTest, AddOrUpdateRatReplacesValuesOrAddsACopy) {
    ROPInfoFile_& rop = LoadRecord(Record("ABCD", {TableOf("MN1101.RAT")}));
    ClassCombination c;
    Rat::ParseName(c, "MN1101.RAT");
    c.numAges = 2;
    // This table has two values and belongs to no list; the call below takes over its values and
    // not the object.
    Rat update(c);
    const double values[] = {2.5, 2.6};
    update.SetValues(2, values);
    Rat* existing = rop.FindRat("MN1101.RAT");
    rop.AddOrUpdateRat(update);
    // The table in the list stays the same object, so pointers to it remain valid after an update.
    EXPECT_EQ(rop.FindRat("MN1101.RAT"), existing);
    EXPECT_EQ(existing->Count(), 2);
    EXPECT_DOUBLE_EQ(existing->Value(1), 2.6);

    Rat::ParseName(c, "MS1101.RAT");
    // The argument is a temporary that ends with this statement, so the list must hold a copy of
    // it.
    rop.AddOrUpdateRat(Rat(c));
    EXPECT_EQ(rop.GetRatList().Count(), 2);
    EXPECT_STREQ(rop.FirstRat()->Name().GetData(), "MS1101.RAT");
}

TEST_F(RopDataTest, MissingFileLeavesTheDataAbsent) {
    // The critical-illness code becomes the first digit of the extension, with two zeros after it.
    EXPECT_STREQ(ROPInfoFile_::FileNameFor("..\\..\\", '4').GetData(), "..\\..\\ROPFT.400");
    EXPECT_STREQ(ROPInfoFile_::FileNameFor("", '0').GetData(), "ROPFT.000");

    ROPInfoFile_ rop;
    // A missing file gives false and no exception, unlike a damaged one.
    EXPECT_FALSE(rop.Load("", '0'));
    EXPECT_FALSE(rop.IsLoaded());
    EXPECT_EQ(rop.Count(), 0);
    EXPECT_FALSE(rop.LoadRecordFor("ABCD", 'R'));

    // The data folder leads the name; the critical-illness code picks the file.
    folder.MakeFolder("data");
    RopWriter::Save("data\\ROPFT.400", {Record("ABCD"), Record("EFGH")});
    // The folder now exists but holds the file of code 4 only, so code 0 still finds nothing.
    EXPECT_FALSE(rop.Load("data\\", '0'));
    ASSERT_TRUE(rop.Load("data\\", '4'));
    EXPECT_EQ(rop.Count(), 2);
    EXPECT_FALSE(rop.Reader().IsOpen());
    EXPECT_TRUE(rop.LoadRecordFor("EFGH", 'R'));
    EXPECT_TRUE(rop.LoadRecordFor("ABCD", 'R'));

    // Loading another file forgets what the first one's keys answered.
    RopWriter::Save("data\\ROPFT.000", {Record("WXYZ")});
    ASSERT_TRUE(rop.Load("data\\", '0'));
    // ABCD was found a moment ago, so an answer remembered from the first file would show up here.
    EXPECT_FALSE(rop.LoadRecordFor("ABCD", 'R'));
    EXPECT_TRUE(rop.LoadRecordFor("WXYZ", 'R'));
    ASSERT_TRUE(rop.Load("data\\", '4'));

    // Only the engine's load indexes the file.
    rop.Reader().Open("data\\ROPFT.400", true);
    ROPInfoFile_ fresh;
    fresh.BuildIndex(rop.Reader());
    EXPECT_EQ(fresh.Count(), 0);
    rop.Reader().Close();
}

// Issue ages far apart in the wrong order once overflowed the age count and
// sized a table of 200 ages from factors the file does not have (found by
// fuzzing, fuzz/corpus/rop_data/crash-277b07ab...). A reversed range has no ages.
TEST_F(RopDataTest, ReversedIssueAgesGiveEmptyTablesWhateverTheirDistance) {
    // The count is last - first + 1, which gives 0 for 18 to 17 and -56 for 75 to 18. For the last
    // pair, 32-bit arithmetic would wrap round to 2. All of them must come out as 0.
    struct Case {
        int32_t first, last;
    } cases[] = {{18, 17}, {75, 18}, {58564, -2147483573}, {INT32_MAX, INT32_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
        RopRecordValues record = Record("ABCD", {TableOf("MN1101.RAT")});
        record.issueAgeMin = c.first;
        record.issueAgeMax = c.last;
        ROPInfoFile_& rop = LoadRecord(record);
        const Rat* table = rop.FindRat("MN1101.RAT");
        ASSERT_NE(table, nullptr);
        // The file holds 58 factors for this table, but the issue ages decide how many are taken.
        EXPECT_EQ(table->Count(), 0);
        ClassCombination combination;
        rop.GetAgeRange(combination);
        // The first age is passed on as stored; the number of ages is what marks the range as
        // empty.
        EXPECT_EQ(combination.firstAge, c.first);
        EXPECT_EQ(combination.numAges, 0);
    }
}

TEST_F(RopDataTest, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(SectionedWriter&)> write;
        const char* message;
    };
    const auto write = [](SectionedWriter& out, const RopRecordValues& record) { RopWriter(out).WriteRecord(record); };
    // Cuts a record to its first items and leaves it well formed otherwise, so the error comes
    // from the missing field and not from broken bytes.
    const auto firstItems = [](const RopRecordValues& record, int count) {
        const vStruct all = RopWriter::RecordItems(record);
        vStruct items;
        for (int i = 0; i < count; ++i) items.AppendItem(*all.ItemAt(i));
        return items;
    };
    const RopRecordValues good = Record("ABCD", {TableOf("MN1101.RAT"), TableOf("MS1101.RAT")});
    const Case cases[] = {
        {"more tables claimed than the file holds",
         [&](SectionedWriter& out) {
             // Two tables are written and three announced, so the reader reaches the end of the
             // file while it still expects a table.
             RopRecordValues record = good;
             record.numberOfRats = 3;
             write(out, record);
         },
         "Corrupt file"},
        {"more tables claimed than come before the next record",
         [&](SectionedWriter& out) {
             // Here bytes do follow, but they are the next record. Its table must not be taken as
             // the third of this one.
             RopRecordValues record = good;
             record.numberOfRats = 3;
             write(out, record);
             write(out, Record("EFGH", {TableOf("FN1101.RAT")}));
         },
         "Corrupt file"},
        {"seven bands",
         [&](SectionedWriter& out) {
             RopRecordValues record = good;
             record.numBands = 7;
             write(out, record);
         },
         "Corrupt file"},
        {"negative band count",
         [&](SectionedWriter& out) {
             RopRecordValues record = good;
             record.numBands = -1;
             write(out, record);
         },
         "Corrupt file"},
        {"201 issue ages",
         [&](SectionedWriter& out) {
             RopRecordValues record = good;
             // From the default first age of 18 this makes 218 - 18 + 1 = 201 values, one more
             // than MaxValues allows.
             record.issueAgeMax = 218;
             write(out, record);
         },
         "Corrupt file"},
        {"record cut short of its band limits",
         [&](SectionedWriter& out) { RopWriter(out).WriteRecordSection(firstItems(good, 13)); },
         "fetching past end of array"},
        {"record cut short of its flags",
         [&](SectionedWriter& out) { RopWriter(out).WriteRecordSection(firstItems(good, 8)); },
         "Accessing past end of struct"},
        {"a number where a letter belongs",
         [&](SectionedWriter& out) {
             // The number of items and their order stay as they were; one item changes its type,
             // so the check of types is what must catch it.
             vStruct items = RopWriter::RecordItems(good);
             items.SetItemType(static_cast<int>(RopField::AppliesToPremium), 'N', "");
             RopWriter(out).WriteRecordSection(items);
         },
         "Accessing different Type"},
        {"table section ending where it starts",
         [&](SectionedWriter& out) {
             RopRecordValues record = good;
             record.numberOfRats = 1;
             RopWriter(out).WriteRecordSection(RopWriter::RecordItems(record));
             // The header states where its section ends. Giving the current position makes an
             // empty section although a full table record follows.
             out.WriteSectionHeader(out.Position(), rop_format::RateTag);
             TypedRecordWriter(out).WriteRecord(RopWriter::TableItems(good.tables[0]));
         },
         "Corrupt file"},
        {"table record running past its section's end",
         [&](SectionedWriter& out) {
             RopRecordValues record = good;
             record.numberOfRats = 1;
             RopWriter(out).WriteRecordSection(RopWriter::RecordItems(record));
             const int32_t start = out.Position();
             // The end is set 20 bytes after the start, too near for the 58 factors of the table.
             out.WriteSectionHeader(start + 20, rop_format::RateTag);
             TypedRecordWriter(out).WriteRecord(RopWriter::TableItems(good.tables[0]));
         },
         "Corrupt file"},
    };
    for (const Case& c : cases) {
        SectionedWriter out;
        c.write(out);
        out.Save("ROPFT.000");
        ROPInfoFile_ rop;
        const std::string message = MessageOf([&] { rop.Load("", '0'); });
        // Compares the start of the message, so texts with details after it pass as well.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
        // After the error the object holds no half-read index and the file is closed.
        EXPECT_FALSE(rop.IsLoaded()) << c.what;
        EXPECT_FALSE(rop.Reader().IsOpen()) << c.what;
    }
}

TEST_F(RopDataTest, TruncatedFileIsRefusedAtEveryCut) {
    SectionedWriter out;
    RopWriter writer(out);
    writer.WriteRecord(Record("ABCD", {TableOf("MN1101.RAT"), TableOf("MS1101.RAT")}));
    const int32_t firstEnd = out.Position();
    writer.WriteRecord(Record("EFGH", {TableOf("FN1101.RAT")}));
    const std::vector<unsigned char>& bytes = out.Bytes();

    // Starts at one byte and stops one short of the whole file, so every cut really removes
    // something and leaves something.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        folder.WriteFile("ROPFT.000", std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        ROPInfoFile_ rop;
        bool loaded = false;
        std::string message;
        try {
            loaded = rop.Load("", '0');
        } catch (const ExceptionError& e) {
            message = e.GetData();
        }
        // Only a cut between the two records leaves a whole file: the first record.
        if (static_cast<int32_t>(cut) == firstEnd) {
            EXPECT_TRUE(loaded) << cut << ": " << message;
            EXPECT_EQ(rop.Count(), 1);
        } else {
            EXPECT_FALSE(loaded) << "cut at " << cut;
            // A message must be there too: a shortened file has to raise an error and not pass for
            // a missing one, which gives a plain false.
            EXPECT_FALSE(message.empty()) << "cut at " << cut;
        }
    }
}

TEST_F(RopDataTest, DamagedBytesGiveAnErrorOrAFileNeverACrash) {
    SectionedWriter out;
    RopWriter writer(out);
    // Three factors per table keep the file small, since each of its bytes is damaged three times
    // and the file is loaded anew each time.
    writer.WriteRecord(Record("ABCD", {TableOf("MN1101.RAT", 0, 18, 20)}));
    writer.WriteRecord(Record("EFGH", {TableOf("FN1101.RAT", 0, 18, 20)}));
    const std::vector<unsigned char> bytes = out.Bytes();

    for (size_t at = 0; at < bytes.size(); ++at) {
        // As the top byte of a signed number, 0x7F gives a very large value and 0xFF a negative
        // one, which tries counts and offsets at both extremes.
        for (unsigned char value : {0x00, 0x7F, 0xFF}) {
            std::string damaged(bytes.begin(), bytes.end());
            damaged[at] = static_cast<char>(value);
            folder.WriteFile("ROPFT.000", damaged);
            // A new object each time, so nothing read from the last damaged file can affect this
            // one.
            ROPInfoFile_ rop;
            try {
                if (rop.Load("", '0')) {
                    const TFraggle client = RopClient(18, 0, false, false);
                    for (int i = 0; i < rop.Count(); ++i) {
                        // The stored key already contains the category, so a zero letter is
                        // passed. Damage may still make the request fail; the result is ignored
                        // because only the kind of failure counts here.
                        rop.LoadRecordFor(rop.IndexKeyText(i), '\0');
                        rop.FindFactor(client, 18);
                    }
                }
            } catch (const ExceptionError&) {
            } catch (...) {
                // An ExceptionError is an accepted outcome. Anything else, such as a failed
                // allocation from a damaged count, is reported with the byte that caused it.
                ADD_FAILURE() << "byte " << at << " set to " << int(value) << " threw something else";
            }
        }
    }
}
