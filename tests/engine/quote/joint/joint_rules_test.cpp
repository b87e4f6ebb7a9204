#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/info_rec.h"
#include "engine/base/xrfile.h"
#include "engine/quote/joint/joint_rules.h"
#include "engine/quote/joint/joint_table.h"
#include "engine/quote/joint/joint_table_writer.h"
#include "tests/support/temp_folder.h"

namespace {

struct Life {
    bool male = true;
    bool smoker = false;
    int nearest = 40;
    int actual = -1;  // same as nearest when not given
    bool preferred = false;
};

// A table whose cell is the first (lower) age, or the second.
JointCellSource FirstAge() {
    return [](int a, int) { JointCell cell; cell.Age = static_cast<int8_t>(a); return cell; };
}
JointCellSource ConstantAge(int value) {
    return [value](int, int) { JointCell cell; cell.Age = static_cast<int8_t>(value); return cell; };
}
JointCellSource SecondAge() {
    return [](int, int b) { JointCell cell; cell.Age = static_cast<int8_t>(b); return cell; };
}

class JointRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Enter();
        info_ = std::make_unique<TInfoRec>();
    }

    void Lives(const Life& first, const Life& second) {
        const Life* lives[2] = {&first, &second};
        for (int c = 0; c < 2; ++c) {
            _clientinfo& client = info_->ClientInfo[c];
            client.Male = lives[c]->male ? 1 : 0;
            client.Smoker = lives[c]->smoker ? 1 : 0;
            client.Preferred = lives[c]->preferred ? 1 : 0;
            client.NearestAge = static_cast<int16_t>(lives[c]->nearest);
            client.ActualAge = static_cast<int16_t>(lives[c]->actual >= 0 ? lives[c]->actual : lives[c]->nearest);
        }
    }

    // Every one of members gets a table '1' to '0' of the given cells, ages 0-99.
    void Tables(const std::vector<std::string>& members, const JointCellSource& cells) {
        JointMemberShape shape{0, 99, 0, 99, false, false};
        std::map<char, JointCellSource> tables;
        for (char code : std::string("1234567890")) tables[code] = cells;
        JointTableWriter writer;
        for (const std::string& member : members) writer.AddMember(member, shape, tables);
        writer.Write("joint.tab");
    }

    std::vector<JointAgeEntry> Build(char jointType) {
        info_->FirstToDie = jointType;
        std::vector<JointAgeEntry> entries(JointArray::Capacity);
        _JT table;
        int count = table.BuildJointArray(info_.get(), entries.data(), JointArray::Capacity);
        entries.resize(count);
        return entries;
    }

    // The first entry of the product; with kept, the first with an equivalent life
    // (some products also have an entry decided when quoted).
    static std::optional<JointAgeEntry> Find(const std::vector<JointAgeEntry>& entries, const char* code,
                                             bool kept = false) {
        for (const JointAgeEntry& entry : entries)
            if (std::memcmp(entry.ProductCode, code, 4) == 0 && (!kept || entry.Category == 'Z')) return entry;
        return std::nullopt;
    }

    TempFolder folder_;
    std::unique_ptr<TInfoRec> info_;
};

TEST_F(JointRulesTest, UnknownJointTypeBuildsNothing) {
    Lives({}, {});
    EXPECT_TRUE(Build('4').empty());
}

TEST_F(JointRulesTest, FirstToDieWorkedCases) {
    struct Case {
        const char* what;
        Life first, second;
        const char* code;
        int age;  // -128: no entry
        JointCellSource cells;
    } cases[] = {
        // SUNL, actual ages: the smoker's 30 is raised by 7 (25-45) to 37, then by 7
        // (28-45) to 44; the lookup has the lower age first.
        {"SUNL lower", {true, true, 50, 30}, {true, false, 50, 50}, "SUNL", 44, FirstAge()},
        {"SUNL higher", {true, true, 50, 30}, {true, false, 50, 50}, "SUNL", 50, SecondAge()},
        // EQUP: 35 + 6 (difference 5) = 41, and two men gain (2 + 1) / 2 = 1.
        {"EQUP two men", {true, false, 30}, {true, false, 35}, "EQUP", 42, FirstAge()},
        // A woman of 35 counts 31: 31 + 7 (difference 1) = 38, and no points.
        {"EQUP man and woman", {true, false, 30}, {false, false, 35}, "EQUP", 38, FirstAge()},
        // Neither preferred: TRNA makes no entry, TRAT does: 42 + 6 (difference 2) = 48.
        {"TRNA not preferred", {true, false, 40}, {true, false, 42}, "TRNA", -128, FirstAge()},
        {"TRAT", {true, false, 40}, {true, false, 42}, "TRAT", 48, FirstAge()},
        // A preferred life is 2 younger: 38 and 42, 42 + 5 (difference 4) = 47.
        {"TRNA preferred", {true, false, 40, -1, true}, {true, false, 42}, "TRNA", 47, FirstAge()},
        // CANA: men of 30 and 55 differ by 25: 55 + 2; 30 and 56 differ by 26: nothing.
        {"CANA 25 apart", {true, false, 30}, {true, false, 55}, "CANA", 57, FirstAge()},
        {"CANM 25 apart", {true, false, 30}, {true, false, 55}, "CANM", 57, FirstAge()},
        {"CANA 26 apart", {true, false, 30}, {true, false, 56}, "CANA", -128, FirstAge()},
        {"CANM 26 apart", {true, false, 30}, {true, false, 56}, "CANM", -128, FirstAge()},
        // DESJ: 50 + 9, no DEJS from 55 on; at 18 + 9 = 27 a lower life below 21 adds 3,
        // and DEJS is one less.
        {"DESJ", {true, false, 50}, {true, false, 50}, "DESJ", 59, FirstAge()},
        {"DEJS", {true, false, 50}, {true, false, 50}, "DEJS", -128, FirstAge()},
        {"DESJ young", {true, false, 18}, {true, false, 18}, "DESJ", 30, FirstAge()},
        {"DEJS young", {true, false, 18}, {true, false, 18}, "DEJS", 29, FirstAge()},
        // MARI: two men of 60: 60 + 9 (equal ages above 50) + 2 (above 59) = 71.
        {"MARI", {true, false, 60}, {true, false, 60}, "MARI", 71, FirstAge()},
        // MFNT, men of 62: 62 + 9 = 71. A preferred non-smoker of 62 counts 60 for MFPT,
        // 60 + 8 (difference 2) = 70, and 59 for MFOT, 59 + 7 (difference 3) = 69.
        {"MFNT", {true, false, 62, -1, true}, {true, false, 62}, "MFNT", 71, FirstAge()},
        {"MFPT", {true, false, 62, -1, true}, {true, false, 62}, "MFPT", 70, FirstAge()},
        {"MFOT", {true, false, 62, -1, true}, {true, false, 62}, "MFOT", 69, FirstAge()},
        {"MFPT from 72", {true, false, 72, -1, true}, {true, false, 72}, "MFPT", -128, FirstAge()},
        {"MFPT not preferred", {true, false, 62}, {true, false, 62}, "MFOT", -128, FirstAge()},
        // WECA: 40 + 7 = 47; WEGC and WETA copy it.
        {"WETA", {true, false, 40}, {true, false, 40}, "WETA", 47, FirstAge()},
    };
    for (const Case& c : cases) {
        Tables({"SUNL.JL1", "CANA.JL1"}, c.cells);
        Lives(c.first, c.second);
        std::vector<JointAgeEntry> entries = Build('1');
        std::optional<JointAgeEntry> entry = Find(entries, c.code, true);
        if (c.age == -128) {
            EXPECT_FALSE(entry) << c.what;
            continue;
        }
        ASSERT_TRUE(entry) << c.what;
        EXPECT_EQ(c.age, entry->Age) << c.what;
        EXPECT_EQ('Z', entry->Category) << c.what;
    }
}

TEST_F(JointRulesTest, AetnOutsideItsTableLeavesTheSlotToTheNextGroup) {
    // AETN.JL1 covers 18-65; a client of 66 finds no cell and AMER takes slot 0.
    JointMemberShape shape{18, 65, 18, 65, false, false};
    JointMemberShape amer{18, 85, 18, 85, true, true};
    JointTableWriter writer;
    writer.AddMember("AETN.JL1", shape, {{'1', FirstAge()}})
        .AddMember("amer.jl1", amer, {{'1', [](int, int) {
                                          JointCell cell;
                                          cell.Age = 70;
                                          cell.Smoker = true;
                                          return cell;
                                      }}});
    writer.Write("joint.tab");
    Lives({true, false, 40, 66}, {true, false, 40, 40});
    std::vector<JointAgeEntry> entries = Build('1');
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(0, std::memcmp(entries[0].ProductCode, "AMER", 4));
    // Flags from the bitmaps: not male, smoker; preferred and plus as the template left them.
    EXPECT_EQ(kJointSmoker | kJointPreferred | kJointPlus, entries[0].Flags);

    Lives({true, false, 40, 65}, {true, false, 40, 40});
    entries = Build('1');
    EXPECT_EQ(0, std::memcmp(entries[0].ProductCode, "AETN", 4));
    EXPECT_EQ(40, entries[0].Age);
}

TEST_F(JointRulesTest, PairLookupOrdersTheLivesByClass) {
    // A female smoker first and a male non-smoker second: the ages change places
    // and table '4' (MN-FS) is read.
    JointMemberShape shape{0, 99, 0, 99, false, false};
    JointTableWriter writer;
    writer.AddMember("INDW.JL1", shape, {{'1', ConstantAge(1)}, {'4', FirstAge()}});
    writer.Write("joint.tab");
    Lives({false, true, 50}, {true, false, 30});
    std::optional<JointAgeEntry> entry = Find(Build('1'), "INDW");
    ASSERT_TRUE(entry);
    EXPECT_EQ(30, entry->Age);
}

TEST_F(JointRulesTest, NetworkUserReadsTheSharedTable) {
    // A user who is not the master works in users\<name> and reads joint.tab two folders up.
    Tables({"CANA.JL2"}, FirstAge());
    folder_.MakeFolder("users");
    folder_.MakeFolder("users/bob");
    ASSERT_TRUE(EnterFolder("users\\bob"));
    info_->Network = 1;
    Lives({true, false, 50}, {true, false, 60});
    EXPECT_TRUE(Find(Build('2'), "CANA"));
    info_->Master.raw = 255;
    EXPECT_FALSE(Find(Build('2'), "CANA"));
}

TEST_F(JointRulesTest, MissingTableFileKeepsOnlyTheFormulas) {
    Lives({true, false, 40}, {true, false, 40});
    std::vector<JointAgeEntry> entries = Build('1');
    EXPECT_FALSE(Find(entries, "AETN"));
    EXPECT_FALSE(Find(entries, "SUNL", true));
    EXPECT_TRUE(Find(entries, "AXAW"));
    std::optional<JointAgeEntry> dot = Find(entries, "NOSR");
    ASSERT_TRUE(dot);
    EXPECT_EQ('.', dot->Category);
    EXPECT_EQ(kJointMale | kJointPreferred | kJointPlus, dot->Flags);
}

TEST_F(JointRulesTest, LastToDieWorkedCases) {
    struct Case {
        const char* what;
        char type;
        Life first, second;
        const char* code;
        int age;  // -128: no entry
    } cases[] = {
        // CANA.JL2 gives the lower age; at 82 CANA is kept (below 86), CANM is not (not below 81).
        {"CANA 82", '2', {true, false, 82}, {true, false, 82}, "CANA", 82},
        {"CANM 82", '2', {true, false, 82}, {true, false, 82}, "CANM", -128},
        {"CANM 80", '2', {true, false, 80}, {true, false, 80}, "CANM", 80},
        // ENPI, both 62: 62 + 0 - 7 = 55, copied to all but ENPS (at most 60).
        {"ENPI", '2', {true, false, 62}, {true, false, 62}, "ENPI", 55},
        {"EMPU", '2', {true, false, 62}, {true, false, 62}, "EMPU", 55},
        {"ENCT", '2', {true, false, 62}, {true, false, 62}, "ENCT", 55},
        {"ENPS", '2', {true, false, 62}, {true, false, 62}, "ENPS", -128},
        // Two male smokers of 45: 45 + 6 = 51; EQUP 51 - 10 = 41; EQUT 41 + 2.
        {"EQUP", '2', {true, true, 45}, {true, true, 45}, "EQUP", 41},
        {"EQUT", '2', {true, true, 45}, {true, true, 45}, "EQUT", 43},
        // MARI, two men of 60: 60 - 11 = 49; to the first death 49 + 5 = 54.
        {"MARI 2", '2', {true, false, 60}, {true, false, 60}, "MARI", 49},
        {"MARI 3", '3', {true, false, 60}, {true, false, 60}, "MARI", 54},
        // DESJ to the first death, two men of 50: 50 - 8 + 1 + 5 = 48.
        {"DESJ 3", '3', {true, false, 50}, {true, false, 50}, "DESJ", 48},
        // Rows that start from the first-to-die adjustments, from the lower age:
        // AXAW 40 - 7; WECA 40 - 7 (difference 4); MUNT 30 - 10 with MINT from 30;
        // MFPT 60 - 6 (difference 2).
        {"AXAW 2", '2', {true, false, 40}, {true, false, 40}, "AXAW", 33},
        {"WECA 2", '2', {true, false, 40}, {true, false, 44}, "WECA", 33},
        {"MINT 2", '2', {true, false, 30}, {true, false, 30}, "MINT", 20},
        {"MFPT 2", '2', {true, false, 62, -1, true}, {true, false, 62}, "MFPT", 54},
        // AETN: men of 40: 40 - 10 = 30; a woman of 30 counts 24, 24 - 4 (difference 16) = 20.
        {"AETN 2", '2', {true, false, 40}, {true, false, 40}, "AETN", 30},
        {"AETN 2 woman", '2', {false, false, 30}, {true, false, 40}, "AETN", 20},
        // ENPI to the first death, men of 62: 62 + 0 - 1 = 61, no ENPS.
        {"ENPI 3", '3', {true, false, 62}, {true, false, 62}, "ENPI", 61},
        {"ENPS 3", '3', {true, false, 62}, {true, false, 62}, "ENPS", -128},
        // TR: neither preferred, TRNA stays out; TRAT 40 - 8 = 32, TRAA and TRBA likewise.
        {"TRNA", '2', {true, false, 40}, {true, false, 40}, "TRNA", -128},
        {"TRAT", '2', {true, false, 40}, {true, false, 40}, "TRAT", 32},
        {"TRAA", '2', {true, false, 40}, {true, false, 40}, "TRAA", 32},
        {"TRBA", '2', {true, false, 40}, {true, false, 40}, "TRBA", 32},
    };
    Tables({"CANA.JL2"}, FirstAge());
    for (const Case& c : cases) {
        Lives(c.first, c.second);
        std::optional<JointAgeEntry> entry = Find(Build(c.type), c.code);
        if (c.age == -128) {
            EXPECT_FALSE(entry) << c.what;
            continue;
        }
        ASSERT_TRUE(entry) << c.what;
        EXPECT_EQ(c.age, entry->Age) << c.what;
    }
}

TEST_F(JointRulesTest, RoyaIsAlwaysDecidedWhenQuoted) {
    for (int age : {20, 90}) {
        Lives({true, true, age}, {false, false, 40});
        std::optional<JointAgeEntry> entry = Find(Build('2'), "ROYA");
        ASSERT_TRUE(entry);
        EXPECT_EQ('.', entry->Category);
        EXPECT_EQ(49, entry->Age);
        EXPECT_EQ(0, entry->Flags & (kJointMale | kJointSmoker));
    }
}

TEST(JointRulePrimitives, RangesAndLadders) {
    AgeLadder ladder = {{0, 0, 9}, {1, 2, 8}, {3, 999, NoJointEntryIndex}};
    EXPECT_EQ(8, RangeValue(2, ladder));
    EXPECT_EQ(0, RangeValue(-1, ladder));
    EXPECT_EQ(48, CombineAges(true, 40, 39, ladder));
    EXPECT_EQ(47, CombineAges(false, 40, 39, ladder));
    EXPECT_EQ(NoJointEntryIndex, CombineAges(true, 40, 30, ladder));
    EXPECT_EQ(40, CombineAges(true, 40, 30, {{0, 5, 1}}));
}

TEST(JointRulePrimitives, AgeAdjustmentsByClass) {
    _clientinfo clients[2] = {};
    clients[0].Male = 1;
    clients[0].Smoker = 1;
    clients[1].Male = 0;
    clients[1].Smoker = 1;
    JointLives lives(clients);
    int16_t a = 30, b = 30;
    AdjustAges(lives, a, b, 25, 35, 1, 2, 3, 4);
    EXPECT_EQ(32, a);
    EXPECT_EQ(34, b);
    // A value of 0 leaves the age alone.
    SetAges(lives, a, b, 0, 40, 0, 0, 0, 18);
    EXPECT_EQ(32, a);
    EXPECT_EQ(18, b);
    // First range holding the age only.
    a = 40;
    b = 40;
    AdjustMaleSmoker(lives, a, b, {{30, 49, 5}, {45, 60, 6}});
    EXPECT_EQ(45, a);
    EXPECT_EQ(40, b);
    // The SU list tests each range on the age the earlier ones left: a female
    // smoker of 38 gains 2 (21-38) and then 1 (39-46); a male smoker of 1 becomes 3.
    a = 1;
    b = 38;
    AdjustSuulAges(lives, a, b);
    EXPECT_EQ(3, a);
    EXPECT_EQ(41, b);
    // TR last-to-die: the woman smoker of 30 counts 25 + 7 = 32, the man 40 + 7 = 47;
    // the lower 32 + 5 (difference 15) = 37, at most 45 so - 8.
    EXPECT_EQ(32 + 5 - 8, TrLastToDieAge(lives, 40, 30));
}

}  // namespace
