// The client window's fixed tables: health classes, rating filter, keys,
// ages and name tidying.

#include <gtest/gtest.h>

#include "quote/client/client_ages.h"
#include "quote/client/client_choices.h"
#include "quote/client/client_entry.h"
#include "quote/client/client_keys.h"

namespace {

// Checks the tables behind the client window by calling their functions directly, with no window
// and no started program. The health and rating tests go both ways, from list index to stored
// value and back, because two list entries can store the same value and the way back then has to
// settle on one. The age and name tests cover typed text, including text that is too long, out of
// range or no number. The cases are independent of one another and share no state.
TEST(ClientEntryHealth, ListEntriesMapToTheRecordAndBack) {
    const struct {
        ClientMode mode;
        int index;
        bool preferred;
        bool plus;
        int reloaded;
    } cases[] = {
        {ClientMode::SingleLife, 0, true, true, 0},
        {ClientMode::SingleLife, 1, true, false, 1},
        {ClientMode::SingleLife, 2, false, true, 2},
        {ClientMode::SingleLife, 3, false, false, 3},
        // "Health Analyzer (P+)" stores Preferred Plus and reloads as it.
        {ClientMode::SingleLife, 4, true, true, 0},
        {ClientMode::CriticalIllness, 2, false, true, 2},
        {ClientMode::JointLife, 0, true, false, 0},
        {ClientMode::JointLife, 1, false, false, 1},
    };
    for (const auto& c : cases) {
        const HealthClass health = HealthClassOf(c.mode, c.index);
        EXPECT_EQ(health.preferred, c.preferred) << c.index;
        EXPECT_EQ(health.plus, c.plus) << c.index;
        EXPECT_EQ(HealthIndexOf(c.mode, health), c.reloaded) << c.index;
    }
    // Any preferred record is "Preferred" in joint mode.
    EXPECT_EQ(HealthIndexOf(ClientMode::JointLife, {true, true}), 0);
    EXPECT_EQ(HealthEntries(ClientMode::JointLife), (std::vector<std::string>{"Preferred", "Regular"}));
    EXPECT_EQ(HealthEntries(ClientMode::SingleLife).at(HealthAnalyzerIndex), "Health Analyzer (P+)");
}

TEST(ClientEntryRating, ListIndexAndStoredRating) {
    // Sizes are asserted first because the indexes below run up to the last entry: 17 for the
    // ratings and 16 for the sizes.
    ASSERT_EQ(RatingEntries().size(), 18u);
    ASSERT_EQ(SizeEntries().size(), 17u);
    const struct {
        int index;
        int rating;
    } stored[] = {{0, 0}, {1, 16}, {2, 1}, {16, 15}, {17, 16}};
    // Stored ratings are not the list indexes. Index 0 stores 0, index 1 stores 16, and from index
    // 2 on the rating is one less than the index, so 2 gives 1 and 17 gives 16 again.
    for (const auto& c : stored) EXPECT_EQ(RatingOfIndex(c.index), c.rating) << c.index;
    const struct {
        int rating;
        int current;
        int selected;
    } loaded[] = {
        {16, 0, 1},  {16, 17, 17}, {16, 1, 1}, {1, 0, 2}, {15, 3, 16},
        {0, 5, 0},   {99, 5, 0},   {-1, 0, 0},
    };
    // Rating 16 belongs to both index 1 and index 17, so the current selection decides: it stays
    // at 17 if it was there and otherwise becomes 1. Ratings 1 and 15 go to the next higher index,
    // 2 and 16. The values 0, 99 and -1 select entry 0.
    for (const auto& c : loaded) EXPECT_EQ(RatingIndexFor(c.rating, c.current), c.selected) << c.rating;
}

// The argument here is the stored rating, not the list index: 1 gives the top class and 16 the
// entry for any rated company. The value 17 is a valid list index but no stored rating, so its
// text is empty.
TEST(ClientEntryRating, PrintedFilterTexts) {
    EXPECT_EQ(BestRatingText(0), "Quote all companies");
    EXPECT_EQ(BestRatingText(1), "A++ Superior");
    EXPECT_EQ(BestRatingText(16), "Quote all with Best Rating");
    EXPECT_EQ(BestRatingText(17), "");
    EXPECT_EQ(BestCategoryText(0), "Quote all companies");
    EXPECT_EQ(BestCategoryText(1), "Class XV    2,000 or more");
    EXPECT_EQ(BestCategoryText(16), "Quote all with Best category");
    EXPECT_EQ(BestCategoryText(17), "");
}

TEST(ClientEntryKeys, KeyTable) {
    using K = ClientKeyAction;
    const struct {
        ClientKey key;
        K::Kind kind;
        char choice;
    } cases[] = {
        {ClientKey::Enter, K::NextControl, 0}, {ClientKey::Up, K::NextControl, 0},
        {ClientKey::Escape, K::MenuChoice, ' '}, {ClientKey::Home, K::MenuChoice, ' '},
        {ClientKey::F1, K::MenuChoice, '1'},     {ClientKey::F2, K::MenuChoice, '2'},
        {ClientKey::F3, K::MenuChoice, '3'},     {ClientKey::F4, K::SwapClients, 0},
        {ClientKey::F5, K::MenuChoice, '5'},     {ClientKey::F6, K::MenuChoice, '6'},
        {ClientKey::F7, K::MenuChoice, '7'},     {ClientKey::F8, K::Swallow, 0},
        {ClientKey::F9, K::BirthDate, 0},        {ClientKey::Other, K::PassOn, 0},
    };
    for (const auto& c : cases) {
        const K action = ClientKeyFor(c.key);
        EXPECT_EQ(action.kind, c.kind) << static_cast<int>(c.key);
        EXPECT_EQ(action.choice, c.choice) << static_cast<int>(c.key);
        // F3 is the one key in the table that also forces the results; the others must leave the
        // flag off.
        EXPECT_EQ(action.forceResults, c.key == ClientKey::F3);
    }
}

TEST(ClientEntryAges, TypedActualAge) {
    const struct {
        const char* text;
        std::optional<int> age;
    } cases[] = {{"123", 12}, {"100", 99}, {"1000", 99}, {"", 0}, {"45", 45}, {"4x", std::nullopt}};
    // An age ends up at 99 at most. "1000" is cut to "100" and then limited to 99, while "123" is
    // cut to "12" and stays 12. Empty text counts as age 0, but text with a letter gives no age,
    // which callers must tell apart from 0.
    for (const auto& c : cases) EXPECT_EQ(ActualAgeFromText(c.text), c.age) << c.text;
    EXPECT_EQ(CutAgeText("123"), "12");
    EXPECT_EQ(CutAgeText("1000"), "100");
}

// For an actual age of 40 the nearest age may be 40 or 41. The two functions treat a value above
// that differently: pairing 45 falls back to the actual age, 40, while typing "45" gives the upper
// bound, 41. Below the range both give 40.
TEST(ClientEntryAges, NearestStaysWithinActualAndOneMore) {
    EXPECT_EQ(PairNearestAge(40, 45), 40);
    EXPECT_EQ(PairNearestAge(40, 41), 41);
    EXPECT_EQ(PairNearestAge(40, 40), 40);
    EXPECT_EQ(PairNearestAge(40, 39), 40);
    EXPECT_EQ(NearestAgeFromText("45", 40), 41);
    EXPECT_EQ(NearestAgeFromText("3", 40), 40);
    EXPECT_EQ(NearestAgeFromText("x", 40), std::nullopt);
}

TEST(ClientEntryNames, TidyNameReplacesFileNameCharacters) {
    EXPECT_EQ(TidyName("A/B:C"), "A-B-C");
    EXPECT_EQ(TidyName("a\\b*c\"d<e>f|g"), "a-b-c-d-e-f-g");
}

TEST(ClientEntryStates, DesignedListAndCodes) {
    const std::vector<std::string>& states = DesignedStateEntries();
    ASSERT_EQ(states.size(), 57u);
    EXPECT_EQ(states.front(), "ALL");
    EXPECT_EQ(StateCodeOfEntry("ALL"), "??");
    EXPECT_EQ(StateCodeOfEntry("CA      California"), "CA");
    // The code is the text before the first blank, so a bracketed suffix stays part of it; "ALL"
    // has a code of its own.
    EXPECT_EQ(StateCodeOfEntry("NY(NB) "), "NY(NB)");
}

}  // namespace
