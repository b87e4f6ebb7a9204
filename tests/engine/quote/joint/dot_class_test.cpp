#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/quote/joint/dot_class.h"
#include "engine/quote/joint/joint_array.h"
#include "engine/quote/joint/joint_rules.h"
#include "tests/engine/quote/joint/fake_joint_engine.h"

namespace {

class FakeProduct : public FakeJointEngine {
public:
    explicit FakeProduct(const char* code) : FakeJointEngine(code, nullptr) {}
};

TEST(DotClass, ClientsAreTheFirstTwoRecords) {
    _clientinfo clients[2] = {};
    DotClass dot(clients);
    EXPECT_EQ(&clients[0], dot.Clients[0]);
    EXPECT_EQ(reinterpret_cast<char*>(&clients[0]) + 70, reinterpret_cast<char*>(dot.Clients[1]));
}

TEST(DotClass, ProductRulesByJointType) {
    struct Case {
        char type;
        const char* code;
        int nearest0, nearest1;
        int result, equivalentAge;
    } cases[] = {
        {'1', "NOSR", 40, 40, 1, -1}, {'2', "INDU", 40, 40, 1, -1}, {'3', "NOSR", 40, 40, 0, 0},
        {'1', "STAT", 40, 40, 1, -1}, {'2', "STAT", 40, 40, 0, 0},  {'3', "STAT", 40, 40, 0, 0},
        {'1', "ROYA", 40, 64, 1, -1}, {'1', "ROEY", 64, 40, 1, -1}, {'1', "ROYA", 40, 65, 0, 0},
        {'2', "ROYA", 40, 64, 0, 0},  {'1', "ABCD", 40, 40, 0, 0},
    };
    for (const Case& c : cases) {
        _clientinfo clients[2] = {};
        clients[0].NearestAge = static_cast<int16_t>(c.nearest0);
        clients[1].NearestAge = static_cast<int16_t>(c.nearest1);
        DotClass dot(clients);
        dot.JointType = c.type;
        dot.EquivalentAge = 33;
        JointAgeEntry entry{};
        entry.Age = 0;
        TFraggle fraggle{};
        FakeProduct product(c.code);
        EXPECT_EQ(c.result, dot.ApplyProductRule(0, fraggle, entry, product)) << c.type << c.code;
        EXPECT_EQ(c.equivalentAge, dot.EquivalentAge) << c.type << c.code;
        EXPECT_EQ(c.equivalentAge, entry.Age) << c.type << c.code;
    }
}

TEST(DotClass, ClassRankPutsWomenAndNonSmokersFirst) {
    EXPECT_EQ(1, DotClass::ClassRank(1, 0));
    EXPECT_EQ(2, DotClass::ClassRank(1, 1));
    EXPECT_EQ(3, DotClass::ClassRank(0, 0));
    EXPECT_EQ(4, DotClass::ClassRank(0, 1));
}

// Two clients for the premium search: first life client 0, second life client 1.
struct SearchClients {
    _clientinfo clients[2] = {};
    SearchClients(bool male0, int age0, bool male1, int age1) {
        clients[0].Male = male0, clients[0].NearestAge = static_cast<int16_t>(age0);
        clients[1].Male = male1, clients[1].NearestAge = static_cast<int16_t>(age1);
        clients[0].FaceAmount = 250000;
        clients[1].FaceAmount = 100000;
    }
};

int FirstSearchAge(const FakeJointEngine& engine) {
    // The two lives' own premiums come first; the search's ages follow.
    return engine.priced.size() > 2 ? engine.priced[2].age : -1;
}

TEST(DotClassSearch, YoungMenCountAsThirtyOne) {
    // Male 25 counts as 31 for his own premium and for the start age: with a
    // female partner of 40 the search starts at 31 - 5 = 26.
    SearchClients lives(true, 25, false, 40);
    DotClass dot(lives.clients);
    FakeJointEngine engine("TRPA", lives.clients);
    TFraggle fraggle{};
    JointAgeEntry entry{};
    ASSERT_EQ(1, dot.FindEquivalentAge(0, fraggle, entry, engine));
    ASSERT_GE(engine.priced.size(), 3u);
    EXPECT_EQ(1, engine.priced[0].client);
    EXPECT_EQ(40, engine.priced[0].age);
    EXPECT_EQ(0, engine.priced[1].client);
    EXPECT_EQ(31, engine.priced[1].age);
    EXPECT_EQ(26, FirstSearchAge(engine));
    // Premium = age in every class: target 0.95 x (31 + 40) = 67.45, nearest 67;
    // all four classes tie, and the female non-smoker has the smallest rank.
    EXPECT_EQ(67, dot.EquivalentAge);
    EXPECT_EQ(67, entry.Age);
    EXPECT_EQ(67, fraggle.OrigAge);
    EXPECT_EQ(1, fraggle.SexNum);
    EXPECT_EQ(0, fraggle.Smoker);
}

TEST(DotClassSearch, StartAgeNeverBelowZero) {
    SearchClients lives(false, 3, false, 9);
    DotClass dot(lives.clients);
    FakeJointEngine engine("TRPA", lives.clients);
    TFraggle fraggle{};
    JointAgeEntry entry{};
    ASSERT_EQ(1, dot.FindEquivalentAge(0, fraggle, entry, engine));
    EXPECT_EQ(0, FirstSearchAge(engine));
}

TEST(DotClassSearch, ChoosesTheNearestClassThenTheSmallerRank) {
    struct Case {
        const char* name;
        double offset[2][2];  // added to the age, by [sex][smoker]
        bool belowTarget[2][2];  // the class's premiums never reach the target
        int sex, smoker;
    } cases[] = {
        {"tie goes to female non-smoker", {{0, 0}, {0, 0}}, {}, 1, 0},
        {"tie among smokers goes to the female", {{0.2, 0}, {0.2, 0}}, {}, 1, 1},
        {"strictly nearer male wins", {{0, 0.5}, {0.5, 0.5}}, {}, 0, 0},
        {"a class below the target gives no candidate", {{0, 0.5}, {0.5, 0.5}}, {{true, false}, {false, false}}, 1, 0},
    };
    for (const Case& c : cases) {
        SearchClients lives(false, 40, false, 40);
        DotClass dot(lives.clients);
        FakeJointEngine engine("TRPA", lives.clients);
        // Both lives' own premiums are 40 (offsets start at 60): target 0.95 x 80 = 76;
        // a class's candidate is 76 + its offset.
        engine.formula = [&c](const TFraggle& f, int age) {
            if (age < 60) return double(age);
            if (c.belowTarget[f.SexNum][f.Smoker != 0]) return 50.0;
            return age + c.offset[f.SexNum][f.Smoker != 0];
        };
        TFraggle fraggle{};
        JointAgeEntry entry{};
        ASSERT_EQ(1, dot.FindEquivalentAge(0, fraggle, entry, engine)) << c.name;
        EXPECT_EQ(c.sex, fraggle.SexNum) << c.name;
        EXPECT_EQ(c.smoker, fraggle.Smoker) << c.name;
        EXPECT_EQ(c.sex == 0, (entry.Flags & kJointMale) != 0) << c.name;
        EXPECT_EQ(c.smoker == 1, (entry.Flags & kJointSmoker) != 0) << c.name;
        EXPECT_EQ(entry.Flags, dot.CurrentEntry.Flags) << c.name;
    }
}

TEST(DotClassSearch, RegularPassRunsWhenNoPreferredRates) {
    SearchClients lives(false, 40, false, 40);
    DotClass dot(lives.clients);
    FakeJointEngine engine("TRPA", lives.clients);
    engine.rates[1][0] = engine.rates[1][1] = false;
    TFraggle fraggle{};
    JointAgeEntry entry{};
    ASSERT_EQ(1, dot.FindEquivalentAge(0, fraggle, entry, engine));
    EXPECT_EQ(76, entry.Age);
    // Neither client is preferred: both are made preferred for the search, so
    // the class stays unsubstituted and the life is preferred plus (TRPA, first-to-die).
    EXPECT_EQ(1, fraggle.Pref);
    EXPECT_EQ(1, fraggle.Plus);
    EXPECT_EQ(kJointPreferred | kJointPlus, entry.Flags & (kJointPreferred | kJointPlus));

    engine.rates[0][0] = engine.rates[0][1] = false;
    EXPECT_EQ(0, dot.FindEquivalentAge(0, fraggle, entry, engine));
}

TEST(DotClassSearch, FailsWhenALifeCannotBePriced) {
    SearchClients lives(false, 40, false, 40);
    DotClass dot(lives.clients);
    FakeJointEngine engine("TRPA", lives.clients);
    engine.formula = [](const TFraggle& f, int age) { return f.ClientNum == 1 && age == 40 ? -1.0 : age; };
    TFraggle fraggle{};
    JointAgeEntry entry{};
    EXPECT_EQ(0, dot.FindEquivalentAge(0, fraggle, entry, engine));
    EXPECT_EQ(1u, engine.priced.size());
}

TEST(DotClassSearch, ClientsAreRestoredAfterTheSearch) {
    for (int notPreferred : {0, 1}) {
        SearchClients lives(false, 40, true, 45);
        lives.clients[1].Preferred = 0;
        lives.clients[0].Preferred = 0;
        lives.clients[0].Plus = 1;
        DotClass dot(lives.clients);
        FakeJointEngine engine("TRAE", lives.clients);
        TFraggle fraggle{};
        JointAgeEntry entry{};
        dot.FindEquivalentAge(static_cast<int16_t>(notPreferred), fraggle, entry, engine);
        // During the search: both lives preferred plus, or neither when not preferred.
        ASSERT_EQ(2u, engine.flagsSeen.size());
        EXPECT_EQ(notPreferred ? 0 : 3, engine.flagsSeen[0]);
        // The second life is priced on the first life's face...
        EXPECT_EQ(250000.0f, engine.faceSeen[1]);
        // ...but its own face, and both lives' classes, are back afterwards, so
        // the settings record saves what the agent entered.
        EXPECT_EQ(100000.0f, +lives.clients[1].FaceAmount);
        EXPECT_EQ(0, lives.clients[0].Preferred);
        EXPECT_EQ(1, lives.clients[0].Plus);
        EXPECT_EQ(0, lives.clients[1].Preferred);
        EXPECT_EQ(0, lives.clients[1].Plus);
    }
}

TEST(DotClassSearch, TheSearchProductsBecomeUsableForAnyCategory) {
    SearchClients lives(false, 40, false, 40);
    DotClass dot(lives.clients);
    dot.JointType = '1';
    FakeJointEngine engine("TRSA", lives.clients);
    TFraggle fraggle{};
    JointAgeEntry entry{};
    entry.Category = '.';
    EXPECT_EQ(1, dot.ApplyProductRule(0, fraggle, entry, engine));
    EXPECT_EQ('Z', entry.Category);
    EXPECT_EQ(76, dot.EquivalentAge);
    // Last-to-die never searches.
    dot.JointType = '2';
    entry.Category = '.';
    EXPECT_EQ(0, dot.ApplyProductRule(0, fraggle, entry, engine));
    EXPECT_EQ('.', entry.Category);
}

TEST(JointArray, HoldsThreeHundredNinetyNineEntries) {
    std::vector<JointAgeEntry> entries(JointArray::Capacity);
    JointArray array(entries.data(), JointArray::Capacity);
    array.FillTemplate();
    for (int i = 0; i < JointArray::Capacity - 1; ++i) {
        array.Start("ABCD");
        array.Keep();
    }
    EXPECT_EQ(399, array.Count());
    // The 400th is refused before anything is written past the array.
    array.Start("LAST");
    try {
        array.Keep();
        FAIL() << "the 400th entry was accepted";
    } catch (const ExceptionError& error) {
        EXPECT_STREQ("Joint Array Entries Table exceeded", error.GetData());
    }
    EXPECT_EQ(399, array.Count());
    EXPECT_THROW(AddDotEntries(array, {"MORE"}), ExceptionError);
}

TEST(JointArray, TemplateSortAndSavedCategories) {
    std::vector<JointAgeEntry> entries(8);
    JointArray array(entries.data(), 8);
    array.FillTemplate();
    EXPECT_EQ(' ', entries[7].Category);
    EXPECT_EQ(kJointMale | kJointPreferred | kJointPlus, entries[7].Flags);
    AddDotEntries(array, {"TRPA", "AETN", "MUNT", "AETM"});
    entries[1].Category = 'Z';
    SaveJointCategories(entries.data(), array.Count());
    SortJointEntries(entries.data(), array.Count());
    const char* order[] = {"AETM", "AETN", "MUNT", "TRPA"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0, std::memcmp(entries[i].ProductCode, order[i], 4)) << i;
    EXPECT_EQ('Z', entries[1].SavedCategory);
    EXPECT_EQ('.', entries[0].SavedCategory);
    EXPECT_EQ(kJointMale | kJointPreferred | kJointPlus, entries[0].Flags);
}

}  // namespace
