/*
 * Exercises `_StrArray`, which numbers texts, and `_Premium`, which holds rate tables, age lists,
 * marks and comparison rows. The row tests lean on two levels of position: rows stay where they
 * were stored, while an order index, rearranged by `Sort`, says which row comes at each place.
 * `Row` and `Fill` build stores whose premiums rise with storage position, so an ascending premium
 * sort keeps storage order and a reversed one turns it round. `ClearResults` has to come before
 * rows can be read, and it leaves the row count alone, so the count is set separately.
 */
#include "engine/quote/premium/premium.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/quote_records.h"
#include "tests/support/error_text.h"

namespace {

// Starts from `EmptyCompResult` so that fields a test does not name hold the store's own empty
// values. `snprintf` is bounded by the size of each code field, so a long company text is cut and
// still ends in a null.
CompResult Row(const char* company, double premium, int16_t tieBreak = 0) {
    CompResult row = EmptyCompResult();
    std::snprintf(row.CompanyCode, sizeof row.CompanyCode, "%s", company);
    std::snprintf(row.ProductCode, sizeof row.ProductCode, "T10");
    row.Premium = premium;
    row.TieBreak = tieBreak;
    return row;
}

// A store whose rows are put at positions 0..n-1 with the companies given.
void Fill(_Premium& store, const std::vector<const char*>& companies) {
    store.ClearResults();
    // Premium and tie break both follow the position: the third company gets premium 102 and tie
    // break 2.
    for (size_t i = 0; i < companies.size(); ++i)
        store.PutRow(static_cast<int>(i), Row(companies[i], 100.0 + i, static_cast<int16_t>(i)));
    // `ClearResults` keeps the old count, so without this call a store filled earlier with more
    // rows would go on reporting them.
    store.SetRowCount(static_cast<int>(companies.size()));
}

// Reads through `RowAtOrder`, so the list shows the effect of `Sort` and `DeleteRow` on the order
// index; `RowAt` would show storage order instead.
std::vector<std::string> CompaniesInOrder(const _Premium& store) {
    std::vector<std::string> out;
    for (int i = 0; i < store.GetRowCount(); ++i) out.emplace_back(store.RowAtOrder(i)->CompanyCode);
    return out;
}

}  // namespace

TEST(PremiumStrArray, AddsFindsAndGrowsByTwenty) {
    _StrArray names;
    EXPECT_EQ(names.Capacity(), 100);
    EXPECT_EQ(names.Add("Acme Term 10"), 0);
    EXPECT_EQ(names.FindOrAdd("Midland Term 10"), 1);
    EXPECT_EQ(names.FindOrAdd("Acme Term 10"), 0);
    EXPECT_EQ(names.Find("acme term 10"), -1);  // equal means byte for byte
    // Two names are in already, so this adds 99 at indexes 2 to 100. The 101st is the first not to
    // fit in 100 places, and one step of twenty gives 120. Each text comes from a temporary string
    // that is gone after the statement, so reading "Name 100" back later needs the array to hold
    // its own copy.
    for (int i = 2; i < 101; ++i) names.Add(("Name " + std::to_string(i)).c_str());
    EXPECT_EQ(names.Count(), 101);
    EXPECT_EQ(names.Capacity(), 120);
    EXPECT_STREQ(names.Get(0), "Acme Term 10");
    EXPECT_STREQ(names.Get(100), "Name 100");
    names.Clear();
    EXPECT_EQ(names.Count(), 0);
    EXPECT_EQ(names.Find("Acme Term 10"), -1);
}

TEST(PremiumStrArray, AfterClearTextsAreNumberedAfreshInTheOrderTheyComeBack) {
    _StrArray names;
    names.FindOrAdd("Acme Term 10");
    names.FindOrAdd("Midland Term 10");
    names.Clear();
    // This text had number 1 before the clear; getting 0 now shows that no number survives it.
    EXPECT_EQ(names.FindOrAdd("Midland Term 10"), 0);
    EXPECT_EQ(names.Find("Acme Term 10"), -1);
    EXPECT_EQ(names.Add("Zenith Term 20"), 1);
    EXPECT_EQ(names.FindOrAdd("Acme Term 10"), 2);
    // An equal text added again gets an entry of its own but is found at its first.
    EXPECT_EQ(names.Add("Midland Term 10"), 3);
    EXPECT_EQ(names.Find("Midland Term 10"), 0);
    EXPECT_EQ(names.Count(), 4);
    EXPECT_STREQ(names.Get(0), "Midland Term 10");
    EXPECT_STREQ(names.Get(1), "Zenith Term 20");
    EXPECT_STREQ(names.Get(2), "Acme Term 10");
    EXPECT_STREQ(names.Get(3), "Midland Term 10");
    // With four entries the valid indexes are 0 to 3, so 4 is the first one outside.
    EXPECT_EQ(MessageOf([&] { names.Get(4); }), "Index out of range for string");
}

TEST(PremiumStrArray, EachRoundAfterAClearNumbersAsAFreshArrayWould) {
    // Rounds as lookups ask: the same names in the same order, then reordered,
    // shorter, longer, with repeats, an empty name and prefixes of others.
    const std::vector<std::vector<std::string>> rounds = {
        {"Acme Term 10", "Midland Term 10", "Acme Term 10", "Zenith"},
        {"Acme Term 10", "Midland Term 10", "Acme Term 10", "Zenith"},
        {"Midland Term 10", "Acme Term 10", "Zenith", "Acme Term 10", "Acme Term 1"},
        {"Acme Term 1", ""},
        {"Acme Term 10", "Midland Term 10", "Acme Term 10", "Zenith", "", "Zenith", "New Name"},
        {},
        {"Acme Term 10", "Midland Term 10"},
    };
    // One array goes through all the rounds, so anything it still holds from an earlier round
    // could affect the next. A newly built array given the same texts supplies the expected
    // numbers.
    _StrArray names;
    for (size_t r = 0; r < rounds.size(); ++r) {
        names.Clear();
        _StrArray fresh;
        for (const std::string& name : rounds[r])
            EXPECT_EQ(names.FindOrAdd(name.c_str()), fresh.FindOrAdd(name.c_str())) << r << ' ' << name;
        // Stops the test on a mismatch, because the loop below reads `names` up to the count of
        // `fresh` and an index past its end would throw.
        ASSERT_EQ(names.Count(), fresh.Count()) << r;
        for (int i = 0; i < fresh.Count(); ++i) EXPECT_STREQ(names.Get(i), fresh.Get(i)) << r << ' ' << i;
        // "Nowhere" is in no round and the others are missing from some, so texts known only from
        // an earlier round must be reported as not found.
        for (const char* name : {"Acme Term 10", "Zenith", "", "Nowhere"})
            EXPECT_EQ(names.Find(name), fresh.Find(name)) << r << ' ' << name;
    }
}

TEST(PremiumStrArray, MinusOneIsEmptyAndOtherIndexesOutsideThrow) {
    _StrArray names;
    names.Add("Only");
    EXPECT_STREQ(names.Get(-1), "");
    // With a single entry, 1 is just past the end and -2 just below the special index -1.
    for (int index : {1, -2, 5000})
        EXPECT_EQ(MessageOf([&] { names.Get(index); }), "Index out of range for string") << index;
}

TEST(PremiumTables, SetValueWidensTheFilledAgesOnlyForNonZeroValues) {
    _Premium tables;
    EXPECT_TRUE(tables.IsTableEmpty(0));
    // An empty table reports an inverted range, first 100 and last 0. The entries below at ages 40
    // and 35 turn it into 35 to 40.
    EXPECT_EQ(tables.FirstFilledAge(0), 100);
    EXPECT_EQ(tables.LastFilledAge(0), 0);
    tables.SetValue(0, 0, 40, 0, 0.0);
    EXPECT_TRUE(tables.IsTableEmpty(0));
    tables.SetValue(0, 0, 40, 0, 120.5);
    // Uses another kind and column than the entry before, yet moves the same first age: the filled
    // range belongs to the client, not to a single column.
    tables.SetValue(0, 1, 35, 2, 3.25);
    EXPECT_FALSE(tables.IsTableEmpty(0));
    EXPECT_TRUE(tables.IsTableEmpty(1));
    EXPECT_EQ(tables.FirstFilledAge(0), 35);
    EXPECT_EQ(tables.LastFilledAge(0), 40);
    EXPECT_DOUBLE_EQ(tables.GetValue(0, 0, 40, 0), 120.5);
    EXPECT_DOUBLE_EQ(tables.GetValue(0, 1, 35, 2), 3.25);
}

TEST(PremiumTables, EntriesOutsideTheTableAreNeitherStoredNorRead) {
    _Premium tables;
    // Each entry breaks just one limit and keeps the other indexes valid, so a missing check
    // cannot hide behind another. The table spans clients 0 and 1, kinds 0 and 1, ages 0 to 100
    // and columns 0 to 2.
    struct Entry {
        int client, kind, age, column;
    } outside[] = {{2, 0, 40, 0}, {-1, 0, 40, 0}, {0, 2, 40, 0}, {0, 0, 101, 0}, {0, 0, -1, 0}, {0, 0, 40, 3}};
    for (const Entry& e : outside) {
        tables.SetValue(e.client, e.kind, e.age, e.column, 9.0);
        EXPECT_EQ(tables.GetValue(e.client, e.kind, e.age, e.column), 0.0);
    }
    // A refused entry must not widen the filled ages either, or the table would count as filled
    // with nothing in it.
    EXPECT_TRUE(tables.IsTableEmpty(0));
    EXPECT_TRUE(tables.IsTableEmpty(1));
    tables.SetValue(0, 1, 100, 2, 1.0);  // the last entry of the table is inside
    EXPECT_EQ(tables.GetValue(0, 1, 100, 2), 1.0);
}

TEST(PremiumTables, ClearingWholeTablesAndOneClient) {
    _Premium tables;
    tables.SetValue(0, 0, 30, 0, 1.0);
    tables.SetValue(1, 1, 50, 2, 2.0);
    // Clears the values and also puts the filled ages back to their empty state, while client 0
    // keeps its entry.
    tables.ClearClientTable(1);
    EXPECT_EQ(tables.GetValue(1, 1, 50, 2), 0.0);
    EXPECT_TRUE(tables.IsTableEmpty(1));
    EXPECT_EQ(tables.FirstFilledAge(1), 100);
    EXPECT_EQ(tables.GetValue(0, 0, 30, 0), 1.0);

    tables.SetValue(1, 1, 50, 2, 2.0);
    // The first argument is the age to clear from and the second the client, with -1 standing for
    // both clients.
    tables.ClearTables(0, -1);
    EXPECT_EQ(tables.GetValue(0, 0, 30, 0), 0.0);
    EXPECT_EQ(tables.GetValue(1, 1, 50, 2), 0.0);
    EXPECT_TRUE(tables.IsTableEmpty(0));
    EXPECT_TRUE(tables.IsTableEmpty(1));

    tables.SetValue(0, 0, 30, 0, 1.0);
    tables.ClearTables(0, 0);  // age 0 with one client: that client's table
    EXPECT_TRUE(tables.IsTableEmpty(0));
    EXPECT_EQ(tables.GetValue(0, 0, 30, 0), 0.0);
}

TEST(PremiumTables, ClearingFromAnAgeEndsTheTableThere) {
    _Premium tables;
    // Each value equals its age, so a read shows at once which ages were kept.
    for (int age = 30; age <= 60; ++age)
        for (int client = 0; client < 2; ++client) tables.SetValue(client, 0, age, 1, age);
    tables.ClearTables(45, -1);
    for (int client = 0; client < 2; ++client) {
        EXPECT_EQ(tables.GetValue(client, 0, 44, 1), 44.0);
        EXPECT_EQ(tables.GetValue(client, 0, 45, 1), 0.0);
        EXPECT_EQ(tables.GetValue(client, 0, 60, 1), 0.0);
        // The last filled age becomes the age clearing started from, although that entry is now 0.
        // The last age that still has a value is 44.
        EXPECT_EQ(tables.LastFilledAge(client), 45);
        EXPECT_EQ(tables.FirstFilledAge(client), 30);
    }
    // An age before the first filled one clears from the first filled age.
    tables.ClearTables(10, 1);
    EXPECT_EQ(tables.GetValue(1, 0, 30, 1), 0.0);
    EXPECT_EQ(tables.GetValue(1, 0, 44, 1), 0.0);
    // Clearing from 10 starts at the first filled age, 30, so the range ends at 30 and not at 10.
    EXPECT_EQ(tables.LastFilledAge(1), 30);
    EXPECT_EQ(tables.GetValue(0, 0, 44, 1), 44.0);
}

TEST(PremiumTables, CopyColumnCopiesTheRangeThroughSetValue) {
    _Premium tables;
    tables.SetValue(0, 0, 40, 0, 10.0);
    tables.SetValue(0, 1, 41, 0, 11.0);
    tables.SetValue(1, 0, 40, 0, 20.0);
    // The arguments are first and last client, first and last age, first and last kind, then
    // source and target column. Here column 0 is copied to column 1 for ages 40 and 41 of both
    // clients and kinds.
    tables.CopyColumn(0, 1, 40, 41, 0, 1, 0, 1);
    EXPECT_EQ(tables.GetValue(0, 0, 40, 1), 10.0);
    EXPECT_EQ(tables.GetValue(0, 1, 41, 1), 11.0);
    EXPECT_EQ(tables.GetValue(1, 0, 40, 1), 20.0);
    EXPECT_EQ(tables.GetValue(1, 1, 41, 1), 0.0);
    // Clients, ages and columns past the table are skipped.
    tables.CopyColumn(0, 5, 99, 150, 0, 3, 1, 7);
    // Column 2 exists this time, so the ages from 101 up, the clients from 2 up and the kinds from
    // 2 up are what must be skipped. Age 40 lies before the range and stays untouched.
    tables.CopyColumn(0, 5, 99, 150, 0, 3, 0, 2);
    EXPECT_EQ(tables.GetValue(0, 0, 40, 2), 0.0);
}

TEST(PremiumTables, RoundTablesRoundsCurrentAndGuaranteedToTheCent) {
    _Premium tables;
    struct Case {
        double value, rounded;
    } cases[] = {{12.344, 12.34}, {12.345, 12.35}, {0.004, 0.0}, {1234.5678, 1234.57}};
    // Each case gets an age of its own, 20 to 23, so one rounding pass covers them all without one
    // value overwriting another.
    int age = 20;
    for (const Case& c : cases) {
        tables.SetValue(0, 0, age, 0, c.value);
        tables.SetValue(0, 1, age, 1, c.value);
        tables.SetValue(0, 0, age, 2, c.value);
        ++age;
    }
    tables.RoundTables();
    age = 20;
    for (const Case& c : cases) {
        // Cents have no exact binary form, hence the tolerance. Column 2 is compared exactly,
        // since its values must not change at all.
        EXPECT_NEAR(tables.GetValue(0, 0, age, 0), c.rounded, 1e-9) << c.value;
        EXPECT_NEAR(tables.GetValue(0, 1, age, 1), c.rounded, 1e-9) << c.value;
        EXPECT_EQ(tables.GetValue(0, 0, age, 2), c.value) << "the waiver column stays";
        ++age;
    }
}

TEST(PremiumAges, ThreeListsWithNegativeClientAsTheCombinedOne) {
    _Premium ages;
    ages.SetNumAges(0, 3);
    ages.SetNumAges(1, 4);
    ages.SetNumAges(-1, 7);
    EXPECT_EQ(ages.GetNumAges(0), 3);
    EXPECT_EQ(ages.GetNumAges(1), 4);
    EXPECT_EQ(ages.GetNumAges(-1), 7);
    // Client 2 reads the list written through -1: a number other than 0 or 1 leads to the combined
    // list.
    EXPECT_EQ(ages.GetNumAges(2), 7);

    ages.SetAge(0, 0, 35);
    // Index 99 is the last of the 100 places in a list; index 100 is refused on writing and reads
    // as 0.
    ages.SetAge(0, 99, 90);
    ages.SetAge(1, 0, 40);
    ages.SetAge(-1, 1, 45);
    ages.SetAge(0, 100, 12);  // past the list: not stored
    ages.SetAge(0, -1, 12);
    EXPECT_EQ(ages.GetAge(0, 0), 35);
    EXPECT_EQ(ages.GetAge(0, 99), 90);
    EXPECT_EQ(ages.GetAge(1, 0), 40);
    EXPECT_EQ(ages.GetAge(2, 1), 45);
    EXPECT_EQ(ages.GetAge(0, 100), 0);
    EXPECT_EQ(ages.GetAge(0, -1), 0);

    ages.ClearAges(0);
    EXPECT_EQ(ages.GetAge(0, 0), 0);
    EXPECT_EQ(ages.GetAge(0, 99), 0);
    EXPECT_EQ(ages.GetAge(1, 0), 40);
}

namespace {
// Derives from `_Premium` to set and read its two mark arrays directly, so the clearing calls can
// be judged by what they leave behind.
class MarksProbe : public _Premium {
public:
    void SetAll() { marks_[0] = marks_[1] = queryMarks_[0] = queryMarks_[1] = 1; }
    int First(int c) const { return marks_[c]; }
    int Second(int c) const { return queryMarks_[c]; }
};
}  // namespace

TEST(PremiumMarks, SecondMarksClearOnlyForTheFirstClients) {
    MarksProbe probe;
    probe.SetAll();
    // The argument is a number of clients, not a client index: 1 clears client 0 only.
    probe.ClearSecondMarks(1);
    EXPECT_EQ(probe.Second(0), 0);
    EXPECT_EQ(probe.Second(1), 1);
    // A count above the two clients clears both second marks and still leaves the first marks set.
    probe.ClearSecondMarks(5);
    EXPECT_EQ(probe.Second(1), 0);
    EXPECT_EQ(probe.First(0), 1);
    probe.ClearMarks();
    EXPECT_EQ(probe.First(0) + probe.First(1), 0);
}

TEST(PremiumStore, NothingIsReadBeforeTheRowsExist) {
    _Premium store;
    // A count alone makes no rows while `ClearResults` has not been called. Pointers come back
    // null and the other readers give their defaults, such as -1 for the reject reason and 2 for
    // the health code.
    store.SetRowCount(5);
    EXPECT_EQ(store.RowAt(0), nullptr);
    EXPECT_EQ(store.RowAtOrder(0), nullptr);
    EXPECT_EQ(store.GetAbsComp(0), 0);
    EXPECT_EQ(store.GetSortComp(3), 0);
    EXPECT_EQ(store.GetCompRejectReason(0), -1);
    EXPECT_FALSE(store.ShowInYellow(0));
    EXPECT_EQ(store.FeeReducedFound(0), 0);
    char code[5] = "xxxx";
    EXPECT_FALSE(store.GetF3CompCode(0, code));
    EXPECT_EQ(store.GetRowHealthCode(0), 2);
}

TEST(PremiumStore, PositionsOutsideTheStoreThrowAndBeyondTheCountGiveNoRow) {
    _Premium store;
    Fill(store, {"ACME", "MIDL"});
    // Valid positions run from 0 to 5999. Outside them the store throws, while a position inside
    // the store but past the count gives a null row.
    for (int position : {-1, 6000, 32767}) {
        EXPECT_EQ(MessageOf([&] { store.RowAt(position); }), "Accssing past Comparsison Results Array");
        EXPECT_EQ(MessageOf([&] { store.PutRow(position, Row("XXXX", 1.0)); }),
                  "Accssing past Comparsison Results Array");
        EXPECT_EQ(MessageOf([&] { store.DeleteRow(position); }), "Accssing past Comparsison Results Array");
    }
    EXPECT_NE(store.RowAt(1), nullptr);
    EXPECT_EQ(store.RowAt(2), nullptr);
    EXPECT_EQ(store.RowAt(5999), nullptr);
    // Readers by order position answer their defaults outside the rows.
    for (int position : {-1, 2, 6000, 40000}) {
        EXPECT_EQ(store.GetAbsComp(position), 0);
        EXPECT_EQ(store.GetCompRejectReason(position), -1);
        EXPECT_EQ(store.GetRowHealthCode(position), 2);
        EXPECT_EQ(store.FeeReducedFound(position), 0);
        char code[5] = "";
        EXPECT_FALSE(store.GetF3CompCode(position, code));
    }
    // The count is held between 0 and 6000 without an error, so 7000 becomes 6000 and -3 becomes
    // 0.
    store.SetRowCount(7000);
    EXPECT_EQ(store.GetRowCount(), 6000);
    store.SetRowCount(-3);
    EXPECT_EQ(store.GetRowCount(), 0);
}

TEST(PremiumStore, ClearResultsEmptiesRowsAndNamesButKeepsTheCount) {
    _Premium store;
    Fill(store, {"ACME", "MIDL", "ZETA"});
    store.ProductNames().Add("Acme Term 10");
    store.ClearResults();
    EXPECT_EQ(store.GetRowCount(), 3);
    EXPECT_EQ(store.ProductNames().Count(), 0);
    const CompResult* row = store.RowAt(1);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->CompanyCode, "");
    EXPECT_STREQ(row->ProductCode, "");
    // An empty row carries -1 here, the index `_StrArray::Get` answers with an empty text, so its
    // name can be looked up without throwing.
    EXPECT_EQ(row->NameIndex, -1);
    EXPECT_EQ(row->Status, 0);
    EXPECT_EQ(row->Premium, -1.0);
}

// Clearing reaches only the rows written since the last clear; every way a
// row is written must count, or an old row would come back with a later count.
TEST(PremiumStore, ClearingReachesEveryRowWrittenSinceTheLastClear) {
    _Premium store;
    store.ClearResults();
    // Written with no count covering it, so `PutRow` itself must make the next clear reach
    // position 40.
    store.PutRow(40, Row("PUTR", 1.0));
    store.SetRowCount(60);
    store.RowAt(55)->Premium = 2.0;  // written through the count
    // Dropping the count before clearing is the point: a clear that went only by the current count
    // would miss rows 40 and 55, and both would reappear under the count of 100.
    store.SetRowCount(0);
    store.ClearResults();
    store.SetRowCount(100);
    for (int i = 0; i < 100; ++i) {
        const CompResult* row = store.RowAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_STREQ(row->CompanyCode, "") << i;
        EXPECT_EQ(row->Premium, -1.0) << i;
    }
}

// A new store makes its rows empty only when they are first reached: whichever
// way a row is reached first, it and the rows before it read as empty, not as
// the allocation left them.
TEST(PremiumStore, RowsNeverReachedReadAsEmptyEveryWay) {
    // Each case pairs a description with a function that reaches a row in its own way and returns
    // it; that row must then read as empty.
    const struct {
        const char* way;
        std::function<const CompResult*(_Premium&)> reach;
    } cases[] = {
        {"a row written further in", [](_Premium& store) {
             store.PutRow(3000, Row("FARR", 5.0));
             store.SetRowCount(3001);
             return store.RowAt(1500);
         }},
        {"the count alone", [](_Premium& store) {
             store.SetRowCount(3001);
             return store.RowAt(3000);
         }},
        {"the order after sorting", [](_Premium& store) {
             store.SetRowCount(3001);
             store.Sort(ResultOrder(SortByPremium, SortByPremium, "", store.ProductNames()));
             return store.RowAtOrder(2000);
         }},
        {"a row moved down by a deletion", [](_Premium& store) {
             store.SetRowCount(3001);
             // Reaches row 0 only, so the deletion moves down a row that nothing has touched yet.
             store.RowAt(0);
             store.DeleteRow(0);
             return store.RowAt(0);
         }},
    };
    for (const auto& c : cases) {
        // A new store for each case, since rows reached by an earlier case would already have been
        // made empty.
        _Premium store;
        store.ClearResults();
        const CompResult* row = c.reach(store);
        ASSERT_NE(row, nullptr) << c.way;
        EXPECT_STREQ(row->CompanyCode, "") << c.way;
        EXPECT_EQ(row->NameIndex, -1) << c.way;
        EXPECT_EQ(row->Status, 0) << c.way;
        EXPECT_EQ(row->Premium, -1.0) << c.way;
    }
}

TEST(PremiumStore, OrderIndexMapsBothWays) {
    _Premium store;
    Fill(store, {"ACME", "MIDL", "ZETA"});
    for (int i = 0; i < 3; ++i) {
        // `GetAbsComp` turns an order position into a storage position and `GetSortComp` goes the
        // other way. Before any sort the two are equal.
        EXPECT_EQ(store.GetAbsComp(i), i);
        EXPECT_EQ(store.GetSortComp(i), i);
    }
    // Row 3 lies past the count but the order index beyond it reads 0 from the
    // start, so the search over all 6000 entries finds no 3.
    EXPECT_EQ(store.GetSortComp(3), 0);
    // A failed search also gives 0, so the result alone does not tell "not found" from the first
    // place in the order.
    EXPECT_EQ(store.GetSortComp(-5), 0);
}

TEST(PremiumStore, DeletingARowKeepsTheOrderOfTheOthers) {
    _Premium store;
    Fill(store, {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"});
    // Reverse the order so that deletion has to find the entry, not assume it.
    store.Sort(ResultOrder(SortByPremium | SortReversed, SortByPremium | SortReversed, "", store.ProductNames()));
    ASSERT_EQ(CompaniesInOrder(store),
              (std::vector<std::string>{"R9", "R8", "R7", "R6", "R5", "R4", "R3", "R2", "R1", "R0"}));
    // The argument is a storage position, so R3 goes and R4 to R9 each move down one. The order
    // index, 9 down to 0, loses its 3 and has each larger entry lowered by one, which leaves 8
    // down to 0.
    store.DeleteRow(3);
    EXPECT_EQ(store.GetRowCount(), 9);
    EXPECT_EQ(CompaniesInOrder(store),
              (std::vector<std::string>{"R9", "R8", "R7", "R6", "R5", "R4", "R2", "R1", "R0"}));
    EXPECT_STREQ(store.RowAt(3)->CompanyCode, "R4");
    EXPECT_STREQ(store.RowAt(8)->CompanyCode, "R9");
    EXPECT_EQ(store.GetSortComp(8), 0);
    EXPECT_EQ(store.GetSortComp(3), 5);
    EXPECT_EQ(store.GetSortComp(0), 8);
    // A position past the rows deletes nothing.
    store.DeleteRow(9);
    EXPECT_EQ(store.GetRowCount(), 9);
}

TEST(PremiumStore, RowReadersGoThroughTheOrder) {
    _Premium store;
    Fill(store, {"ACME", "MIDL", "ZETA"});
    CompResult* midl = store.RowAt(1);
    midl->Status = DABOVE_AGE;
    midl->Premium = NoPremium;
    midl->FeeFlag = 1;
    midl->HealthLetter = 'I';
    midl->ClientFlags[0] = RowShowInYellow;
    CompResult* zeta = store.RowAt(2);
    // Both this row and MIDL carry the yellow flag, so the different answers below come from
    // MIDL's status alone.
    zeta->ClientFlags[0] = RowShowInYellow;
    zeta->HealthLetter = 'N';
    store.Sort(ResultOrder(SortByPremium | SortReversed, SortByPremium | SortReversed, "", store.ProductNames()));
    // Order: ZETA (102), ACME (100), then MIDL with its status after the quoted rows.
    char code[5] = "";
    ASSERT_TRUE(store.GetF3CompCode(0, code));
    EXPECT_STREQ(code, "ZETA");
    EXPECT_TRUE(store.ShowInYellow(0));
    // The letters decide the code: 'N' gives 1 and 'I' gives 3, while a missing row gives 2.
    EXPECT_EQ(store.GetRowHealthCode(0), 1);
    EXPECT_EQ(store.GetCompRejectReason(0), 0);
    ASSERT_TRUE(store.GetF3CompCode(2, code));
    EXPECT_STREQ(code, "MIDL");
    EXPECT_FALSE(store.ShowInYellow(2)) << "a rejected row is never shown in yellow";
    EXPECT_EQ(store.GetCompRejectReason(2), DABOVE_AGE);
    EXPECT_EQ(store.FeeReducedFound(2), 1);
    EXPECT_EQ(store.GetRowHealthCode(2), 3);
}

TEST(PremiumStore, AFailingComparisonLeavesTheIndexInStorageOrder) {
    _Premium store;
    Fill(store, {"ZETA", "ACME", "MIDL"});
    // Sorting first by company puts the index in an order other than storage order, so the reset
    // after the failure can be seen.
    store.Sort(ResultOrder(SortByCompany, SortByCompany, "", store.ProductNames()));
    ASSERT_EQ(CompaniesInOrder(store), (std::vector<std::string>{"ACME", "MIDL", "ZETA"}));
    store.RowAt(2)->NameIndex = 7;  // no such product name
    std::string error =
        MessageOf([&] { store.Sort(ResultOrder(SortByName, SortByName, "", store.ProductNames())); });
    // The comparison puts its own name in front of the message thrown by the name lookup, so both
    // parts are expected.
    EXPECT_EQ(error, "\nEngine::CompareByPremium Index out of range for string");
    // Neither the earlier company order nor a half-sorted one remains: the index falls back to
    // storage order and still reaches each row once.
    EXPECT_EQ(CompaniesInOrder(store), (std::vector<std::string>{"ZETA", "ACME", "MIDL"}));
}
