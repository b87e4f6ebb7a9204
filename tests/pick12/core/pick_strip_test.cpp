// The product strip and the labels of the Pick 12 window.

#include <gtest/gtest.h>

#include <cstring>

#include "pick12/core/pick_strip.h"
#include "tests/pick12/core/fake_pick12_store.h"

namespace {

TEST(PickStripRules, RowsCodesAndBlankColumns) {
    FakePick12Store store;
    // The trailing spaces are there to be trimmed: the strip shows the name without them, after
    // the column's number.
    store.File(0, 0, "Acme Life  ", "Term 20", true, true);
    store.File(0, 2, "Beta", "Level 20");
    // A filled family name takes the place of the filed product name, so this column reads Beta
    // Level instead of Level 20.
    std::strcpy(store.extra[0][2].ProductFamName, "Beta Level");
    const PickStrip strip = PickStripText::Load(store, 0, 3, false);
    ASSERT_EQ(strip.rows.size(), 3u);
    EXPECT_EQ(strip.rows[0].cells[0], "1) Acme Life");
    EXPECT_EQ(strip.rows[0].cells[1], "Term 20");
    EXPECT_EQ(strip.rows[0].cells[3], " P+");
    // Column 1 was never filed but lies below column 2, so it keeps its row as a blank one.
    EXPECT_FALSE(strip.rows[1].valid);
    EXPECT_EQ(strip.rows[1].cells[0], " ");
    EXPECT_EQ(strip.rows[2].cells[1], "Beta Level");
    EXPECT_EQ(strip.rows[2].cells[3], " Rg");
    EXPECT_EQ(strip.counts.prefplus, 1);
    // The blank column must not be counted as regular, or this would be 2.
    EXPECT_EQ(strip.counts.reg, 1);
}

TEST(PickStripRules, BothClientsJoinDifferingClassTexts) {
    FakePick12Store store;
    store.clients = 2;
    store.File(0, 0, "Acme", "Term 20", true, false);
    store.File(1, 0, "Acme", "Term 20", false, false);
    store.File(0, 1, "Beta", "Level 20");
    store.File(1, 1, "Beta", "Level 20");
    // Passing -1 as the client asks for both clients in one strip.
    const PickStrip strip = PickStripText::Load(store, -1, 2, false);
    EXPECT_NE(strip.rows[0].cells[2].find(" / "), std::string::npos) << strip.rows[0].cells[2];
    // The first client's code comes first, preferred and then regular.
    EXPECT_EQ(strip.rows[0].cells[3], " Pf Rg");
    // Both clients have the same class in this column, so its text appears once, without the
    // separator.
    EXPECT_EQ(strip.rows[1].cells[2].find(" / "), std::string::npos) << strip.rows[1].cells[2];
}

TEST(PickStripRules, FaceTexts) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Leading zeros are dropped, but an all-zero amount keeps one digit, and an empty one leaves
    // the dollar sign alone.
    const Case cases[] = {{"00250000", "$250,000"}, {"00000000", "$0"}, {"12345678", "$12,345,678"},
                          {"00001500", "$1,500"}, {"", "$"}};
    for (const Case& c : cases) EXPECT_EQ(PickStripText::FaceText(c.stored, 9), c.shown) << c.stored;
}

}  // namespace
