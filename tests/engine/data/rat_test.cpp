/*
 * Checks rate tables named by client class, from the name up to the lists that hold them. A
 * ClassCombination is turned into a ten-character name and parsed back, and a table built from
 * such a combination then decides by age, band, sex, smoking and preferred status whether a client
 * may use it. A list puts each pushed table in front and a lookup takes the first match, so the
 * order of pushes decides which table a client gets. The helpers build combinations, clients and
 * tables from a few plain values, so that a case reads as one row.
 */
#include "engine/data/rat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/exception_error.h"

namespace {

// The preferred and smoker flags are left as the type sets them; the tests compare the flags
// ParseName derives from the letter with values of their own.
ClassCombination Combination(int sex, char letter, int column, int band, int variant) {
    ClassCombination c;
    c.sex = sex;
    c.classLetter = letter;
    c.column = column;
    c.band = band;
    c.variant = variant;
    return c;
}

std::string NameOf(const ClassCombination& c) {
    xrstring name;
    Rat::BuildName(c, name);
    return name.GetData();
}

// Everything not set here is zero, WorkingAge included, so matching goes by OrigAge unless a test
// sets the other.
TFraggle Client(int age, int sex, bool smoker, bool preferred) {
    TFraggle client{};
    client.OrigAge = static_cast<int16_t>(age);
    client.SexNum = static_cast<int16_t>(sex);
    client.Smoker = smoker ? 1 : 0;
    client.Pref = preferred ? 1 : 0;
    return client;
}

// A table of n values from a first age, made as the table owners make them.
std::unique_ptr<Rat> Table(const char* name, int firstAge, int n) {
    ClassCombination c;
    // The name holds no ages, so the range is added after parsing and before the table is made
    // from it.
    Rat::ParseName(c, name);
    c.firstAge = firstAge;
    c.numAges = n;
    return std::make_unique<Rat>(c);
}

std::vector<std::string> Names(const RatList_& list) {
    std::vector<std::string> names;
    // The text is copied out of each table, so the names outlive the list they came from.
    for (const Rat* table = list.First(); table; table = table->Next()) names.push_back(table->Name().GetData());
    return names;
}

}  // namespace

TEST(RatName, BuildsTenCharactersAndParsesBack) {
    struct Case {
        ClassCombination combination;
        const char* name;
        int preferred, smoker;
    };
    // Column and band are written one higher than they are held, and the variant takes two digits:
    // sex 1, X, column 0, band 2, variant 7 gives F, X, 1, 3, 07.
    const Case cases[] = {
        {Combination(1, 'X', 0, 2, 7), "FX1307.RAT", 1, 1},
        {Combination(0, 'N', 0, 0, 1), "MN1101.RAT", 0, 0},
        {Combination(2, 'P', 7, 5, 10), "UP8610.RAT", 1, 0},
        {Combination(0, 'S', 3, 1, 99), "MS4299.RAT", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(c.combination), c.name);
        ClassCombination parsed;
        Rat::ParseName(parsed, c.name);
        EXPECT_EQ(parsed.sex, c.combination.sex) << c.name;
        EXPECT_EQ(parsed.classLetter, c.combination.classLetter) << c.name;
        EXPECT_EQ(parsed.column, c.combination.column) << c.name;
        EXPECT_EQ(parsed.band, c.combination.band) << c.name;
        EXPECT_EQ(parsed.variant, c.combination.variant) << c.name;
        EXPECT_EQ(parsed.preferred, c.preferred) << c.name;
        EXPECT_EQ(parsed.smoker, c.smoker) << c.name;
    }
}

TEST(RatName, FillsGapsOfTheCombination) {
    // No class letter is named as the non-smoker class; an unknown sex as male.
    EXPECT_EQ(NameOf(Combination(0, 0, 0, 0, 1)), "MN1101.RAT");
    EXPECT_EQ(NameOf(Combination(5, 'S', 0, 0, 1)), "MS1101.RAT");
    // A variant of more than two digits keeps its first two.
    EXPECT_EQ(NameOf(Combination(0, 'N', 0, 0, 123)), "MN1112.RAT");

    // Any first character but F and U parses as male.
    ClassCombination parsed;
    Rat::ParseName(parsed, "QN1101.RAT");
    EXPECT_EQ(parsed.sex, 0);
}

TEST(RatName, ClassLettersGiveThePreferredAndSmokerFlags) {
    struct Case {
        char letter;
        int preferred, smoker;
    };
    const Case cases[] = {
        {'E', 1, 0}, {'F', 1, 0}, {'G', 1, 0}, {'P', 1, 0}, {'K', 0, 0}, {'L', 0, 0}, {'M', 0, 0},
        {'N', 0, 0}, {'S', 0, 1}, {'T', 0, 1}, {'U', 0, 1}, {'X', 1, 1}, {'Y', 1, 1}, {'Z', 1, 1},
    };
    for (const Case& c : cases) {
        // The letter alone changes; the rest is a valid male name of column 0, band 0, variant 1.
        const char name[] = {'M', c.letter, '1', '1', '0', '1', '.', 'R', 'A', 'T', '\0'};
        ClassCombination parsed;
        Rat::ParseName(parsed, name);
        EXPECT_EQ(parsed.preferred, c.preferred) << c.letter;
        EXPECT_EQ(parsed.smoker, c.smoker) << c.letter;
    }
}

TEST(RatName, ShortNamesFromADamagedFileParseWithoutReadingPastTheirEnd) {
    for (const char* name : {"", "F", "FX", "FX1", "FX13", "FX130"}) {
        ClassCombination parsed;
        Rat::ParseName(parsed, name);
        EXPECT_EQ(parsed.sex, name[0] == 'F' ? 1 : 0) << name;
    }
    // A table named from such a name never matches, and reads nothing past it.
    ClassCombination c;
    Rat::ParseName(c, "F");
    c.numAges = 10;
    Rat table(c);
    // The client is a woman, as the F asks, so her sex is not what rules the table out.
    EXPECT_FALSE(table.Matches(Client(0, 1, false, false), 0));
}

TEST(RatWalkSteps, ClassLettersAndColumns) {
    // Without all classes only the four standard classes take part.
    std::string all, standard;
    for (int index = 0; index < Rat::ClassCount; ++index) {
        ClassCombination c;
        c.classIndex = index;
        // One character is added per index, so the expected text also fixes ClassCount at 14.
        all += Rat::ClassLetter(c, true);
        // A class that is not standard gives 0 and is skipped; the others keep their order.
        if (const char letter = Rat::ClassLetter(c, false)) standard += letter;
    }
    EXPECT_EQ(all, "GFEPMLKNZYXUTS");
    EXPECT_EQ(standard, "PNXS");

    ClassCombination outside;
    outside.classIndex = 14;
    EXPECT_EQ(Rat::ClassLetter(outside, true), 0);

    EXPECT_EQ(Rat::NextColumn(0), 1);
    EXPECT_EQ(Rat::NextColumn(6), 7);
    // The last column gives an end mark and no error, while a start outside 0 to 7 throws.
    EXPECT_EQ(Rat::NextColumn(7), Rat::ColumnsEnd);
    for (int bad : {-1, 8, 100}) {
        // Caught by hand because EXPECT_THROW would check the type of the error but not its text.
        try {
            Rat::NextColumn(bad);
            ADD_FAILURE() << bad << " gave no error";
        } catch (const ExceptionError& e) {
            EXPECT_STREQ(e.GetData(), "PRTCOL out of range");
        }
    }
}

TEST(RatTable, SetValuesReplacesEveryValue) {
    auto table = Table("MN1101.RAT", 18, 5);
    // Before any values are set, the count is the one the combination asked for.
    EXPECT_EQ(table->Count(), 5);
    EXPECT_EQ(table->FirstAge(), 18);
    const double first[] = {1.1, 1.2, 1.3, 1.4, 1.5};
    table->SetValues(5, first);
    const double second[] = {2.1, 2.2};
    table->SetValues(2, second);
    // The second call shrinks the table from five values to two, and an index past the count reads
    // as 0.
    EXPECT_EQ(table->Count(), 2);
    EXPECT_DOUBLE_EQ(table->Value(1), 2.2);
    EXPECT_DOUBLE_EQ(table->Value(2), 0.0);  // the earlier 1.3 is gone

    // One more than a table takes. The refused call leaves the count of 2 as it was.
    std::vector<double> tooMany(201, 1.0);
    EXPECT_THROW(table->SetValues(201, tooMany.data()), ExceptionError);
    EXPECT_EQ(table->Count(), 2);

    // A copy carries the values and rebuilds its name from the combination.
    Rat copy(*table);
    EXPECT_STREQ(copy.Name().GetData(), "MN1101.RAT");
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_DOUBLE_EQ(copy.Value(0), 2.1);
    EXPECT_EQ(copy.Next(), nullptr);
}

TEST(RatMatches, AgesOfTheTableOnly) {
    // 58 values from age 18 cover ages 18 to 75.
    auto table = Table("MN1101.RAT", 18, 58);
    struct Case {
        int age;
        bool matches;
    };
    for (const Case c : {Case{17, false}, Case{18, true}, Case{75, true}, Case{76, false}})
        EXPECT_EQ(table->Matches(Client(c.age, 0, false, false), 0), c.matches) << c.age;

    // The working age, when set, is the age tried.
    TFraggle client = Client(17, 0, false, false);
    // Issue age 17 lies below the table, so a match can come from the working age alone; 80 then
    // lies above the last age, 75.
    client.WorkingAge = 40;
    EXPECT_TRUE(table->Matches(client, 0));
    client.WorkingAge = 80;
    EXPECT_FALSE(table->Matches(client, 0));
}

TEST(RatMatches, BandSexSmokerAndPreferredClass) {
    struct Case {
        const char* table;
        int band, sex;
        bool smoker, preferred, matches;
    };
    // Smoking has to agree exactly, while preferred works one way: a P or X table asks for a
    // preferred client, an N table takes both.
    const Case cases[] = {
        {"MN1201.RAT", 1, 0, false, false, true},
        {"MN1201.RAT", 0, 0, false, false, false},  // the band is the fourth character
        {"FN1101.RAT", 0, 0, false, false, false},
        {"FN1101.RAT", 0, 1, false, false, true},
        {"UN1101.RAT", 0, 0, false, false, true},  // unisex takes either sex
        {"UN1101.RAT", 0, 1, false, false, true},
        {"MS1101.RAT", 0, 0, false, false, false},
        {"MS1101.RAT", 0, 0, true, false, true},
        {"MN1101.RAT", 0, 0, true, false, false},
        {"MP1101.RAT", 0, 0, false, false, false},  // a regular client never takes a preferred table
        {"MP1101.RAT", 0, 0, false, true, true},
        {"MN1101.RAT", 0, 0, false, true, true},  // a preferred client may take the regular one
        {"MX1101.RAT", 0, 0, true, true, true},
        {"MX1101.RAT", 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        auto table = Table(c.table, 18, 58);
        EXPECT_EQ(table->Matches(Client(40, c.sex, c.smoker, c.preferred), c.band), c.matches)
            << c.table << " band " << c.band << " sex " << c.sex << " smoker " << c.smoker << " preferred "
            << c.preferred;
    }
}

TEST(RatListTest, FirstMatchingTableInListOrderWins) {
    // A preferred client matches the regular table when it comes first.
    RatList_ list;
    // The last table pushed stands first, so MN1101 is tried before MP1101 though both accept this
    // client.
    list.Push(Table("MP1101.RAT", 18, 58));
    list.Push(Table("MN1101.RAT", 18, 58));
    const TFraggle preferred = Client(40, 0, false, true);
    const Rat* found = nullptr;
    for (const Rat* table = list.First(); table && !found; table = table->Next())
        if (table->Matches(preferred, 0)) found = table;
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->Name().GetData(), "MN1101.RAT");
}

TEST(RatListTest, CopyFromPutsReversedCopiesAhead) {
    RatList_ source;
    source.Push(Table("MS1101.RAT", 18, 1));
    source.Push(Table("MP1101.RAT", 18, 1));
    source.Push(Table("MN1101.RAT", 18, 1));
    ASSERT_EQ(Names(source), (std::vector<std::string>{"MN1101.RAT", "MP1101.RAT", "MS1101.RAT"}));

    RatList_ list;
    list.Push(Table("FN1101.RAT", 18, 1));
    // The result is that of reading the source from its front and pushing each copy: MN, MP and MS
    // go in and stand as MS, MP, MN ahead of FN.
    list.CopyFrom(source);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"MS1101.RAT", "MP1101.RAT", "MN1101.RAT", "FN1101.RAT"}));
    EXPECT_EQ(list.Count(), 4);
    // Copies, not the source's tables.
    EXPECT_NE(list.FindByName("MN1101.RAT"), source.FindByName("MN1101.RAT"));
    EXPECT_EQ(source.Count(), 3);
}

TEST(RatListTest, FindUnlinkAndRemove) {
    RatList_ list;
    list.Push(Table("MS1101.RAT", 18, 1));
    list.Push(Table("MP1101.RAT", 18, 1));
    list.Push(Table("MN1101.RAT", 18, 1));

    EXPECT_EQ(list.FindByName("MX1101.RAT"), nullptr);
    Rat* middle = list.FindByName("MP1101.RAT");
    ASSERT_NE(middle, nullptr);

    // Unlink hands the table over to the caller. Here taken keeps it alive, so middle is still a
    // valid pointer when it is offered to Unlink again below.
    std::unique_ptr<Rat> taken = list.Unlink(middle);
    EXPECT_EQ(taken.get(), middle);
    EXPECT_EQ(taken->Next(), nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"MN1101.RAT", "MS1101.RAT"}));
    // Not in the list any more.
    EXPECT_EQ(list.Unlink(middle), nullptr);
    EXPECT_EQ(list.UnlinkByName("MP1101.RAT"), nullptr);

    // The result tells whether a table of that name was there, so removing the same name twice
    // gives true and then false.
    EXPECT_TRUE(list.RemoveByName("MS1101.RAT"));
    EXPECT_FALSE(list.RemoveByName("MS1101.RAT"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"MN1101.RAT"}));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
}
