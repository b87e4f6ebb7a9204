#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"
#include "engine/quote/dot_class.h"
#include "engine/quote/joint_array.h"
#include "engine/quote/joint_rules.h"

namespace {

class FakeProduct : public JointProductEngine {
public:
    explicit FakeProduct(const char* code) : code_(code) {}
    bool IsProdCodeIn(std::initializer_list<const char*> codes) const override {
        for (const char* code : codes)
            if (code_ == code) return true;
        return false;
    }

private:
    std::string code_;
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

TEST(JointArray, HoldsThreeHundredNinetyNineEntries) {
    std::vector<JointAgeEntry> entries(JointArray::kSize);
    JointArray array(entries.data(), JointArray::kSize);
    array.FillTemplate();
    for (int i = 0; i < JointArray::kSize - 1; ++i) {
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
