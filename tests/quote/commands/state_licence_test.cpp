// The state list of a product's availability page and the agent's licence
// numbers: the code lists, the "Set" buttons, the clipboard text, the state
// code array and "State.Lic".

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quote/commands/licensed_states.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks how a state check list converts to and from comma lists of codes, clipboard text and a
// bit array, and how licence numbers go to and from a file with one line per entry. A check mark
// means the product is not approved in that state, so the approved list is built from the
// unchecked entries. Loading a list from any of these forms replaces the earlier checks. The
// helper adds each entry's position from 1 to its code, which keeps the two "NY" entries apart.
std::vector<std::string> CheckedCodes(const StateCheckList& list) {
    std::vector<std::string> codes;
    for (int n = 0; n < list.Count(); ++n)
        if (list.Checked(n)) codes.push_back(list.Entry(n).code + "#" + std::to_string(n + 1));
    return codes;
}

// Matches the whole display text and gives -1 when no entry has it.
int IndexOf(const StateCheckList& list, const std::string& text) {
    for (int n = 0; n < list.Count(); ++n)
        if (list.Entry(n).text == text) return n;
    return -1;
}

}  // namespace

TEST(StateLicence, ListsFollowTheSetting) {
    const StateCheckList us = StateCheckList::ForSetting(false);
    const StateCheckList canada = StateCheckList::ForSetting(true);
    EXPECT_EQ(us.Count(), 56);
    EXPECT_EQ(canada.Count(), 13);
    // Both New York entries show as "NY".
    EXPECT_GE(IndexOf(us, "NY New York"), 0);
    EXPECT_GE(IndexOf(us, "NY NY Non-Bus"), 0);
}

TEST(StateLicence, NotApprovedSetChecksBothNewYorkEntriesOnly) {
    StateCheckList list = StateCheckList::ForSetting(false);
    // This check on the first entry must be gone afterwards, since setting from a list replaces
    // the checks and does not add to them.
    list.SetChecked(0, true);
    // Codes match regardless of case, and one code checks each entry that carries it.
    list.SetFromNotApprovedStateList("ny");
    const std::vector<std::string> checked = CheckedCodes(list);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].substr(0, 3), "NY#");
    EXPECT_EQ(checked[1].substr(0, 3), "NY#");
    // Every code is followed by a comma, the last one included, and a code shared by two entries
    // appears twice.
    EXPECT_EQ(list.NotApprovedText(), "NY,NY,");
}

TEST(StateLicence, ApprovedSetIsTheReverse) {
    StateCheckList list = StateCheckList::ForSetting(false);
    list.SetFromApprovedStateList("ca,tx");
    // The two named states end up unchecked and the other 54 checked.
    EXPECT_EQ(static_cast<int>(CheckedCodes(list).size()), 56 - 2);
    EXPECT_EQ(list.ApprovedText(), "CA,TX,");
}

TEST(StateLicence, ProductOfferedEverywhereHasAnEmptyNotApprovedList) {
    StateCheckList list = StateCheckList::ForSetting(false);
    const StateCodeArray none{};
    list.SetFromStateCodes(none.data());
    EXPECT_EQ(list.NotApprovedText(), "");
    const std::string approved = list.ApprovedText();
    // One comma per entry makes the comma count equal to the entry count.
    EXPECT_EQ(std::count(approved.begin(), approved.end(), ','), 56);
    EXPECT_EQ(approved.back(), ',');
    for (int n = 0; n < list.Count(); ++n)
        EXPECT_NE(approved.find(list.Entry(n).code + ","), std::string::npos) << n;
}

TEST(StateLicence, ClipboardCopyAndPasteRestoreTheChecks) {
    StateCheckList list = StateCheckList::ForSetting(false);
    for (int n : {2, 9, 33, 55}) list.SetChecked(n, true);
    const std::vector<std::string> before = CheckedCodes(list);
    const std::string copied = list.ClipboardText();
    // Checking everything first proves that pasting also clears the entries the copied text does
    // not name.
    list.SetAll(true);
    list.PasteFrom(copied);
    EXPECT_EQ(CheckedCodes(list), before);
    // Text without usable content leaves nothing checked; the earlier checks are not kept.
    list.PasteFrom("nothing of the kind");
    EXPECT_TRUE(CheckedCodes(list).empty());
}

// Entry n, counted from 0, is bit n % 8 of byte n / 8, lowest bit first. Entry 7 gives 0x80 in
// byte 0, entry 8 gives 0x01 in byte 1, and entry 55 gives 0x80 in byte 6.
TEST(StateLicence, StateCodeArrayBitsFollowTheEntries) {
    struct Case {
        bool canadian;
        std::vector<int> entries;
        StateCodeArray bytes;
    };
    const Case cases[] = {
        {false, {0}, {0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
        {false, {7, 8}, {0x80, 0x01, 0, 0, 0, 0, 0, 0, 0}},
        {false, {55}, {0, 0, 0, 0, 0, 0, 0x80, 0, 0}},
        {true, {12}, {0, 0x10, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        StateCheckList list = StateCheckList::ForSetting(c.canadian);
        for (int n : c.entries) list.SetChecked(n, true);
        EXPECT_EQ(list.BuildupStateCodeArray(), c.bytes) << c.entries.front();
        // A fresh list is loaded from the expected bytes, so reading is checked separately from
        // building.
        StateCheckList back = StateCheckList::ForSetting(c.canadian);
        back.SetFromStateCodes(c.bytes.data());
        EXPECT_EQ(CheckedCodes(back), CheckedCodes(list));
    }
    // All thirteen provinces use bits 0 to 12 and nothing beyond.
    StateCheckList canada = StateCheckList::ForSetting(true);
    canada.SetAll(true);
    EXPECT_EQ(canada.BuildupStateCodeArray(), (StateCodeArray{0xFF, 0x1F, 0, 0, 0, 0, 0, 0, 0}));
    const StateCodeArray all{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    canada.SetFromStateCodes(all.data());
    // Bits past the last province are dropped on loading: byte 1 comes back as 0x1F, bits 8 to 12,
    // although 0xFF went in.
    EXPECT_EQ(canada.BuildupStateCodeArray()[1], 0x1F);
}

TEST(StateLicence, LicenceFileWrittenWholeWithCrLfLines) {
    TempFolder folder;
    const std::string path = folder.PathOf("State.Lic");
    StateLicences licences;
    licences[2] = "AZ-123456";
    ASSERT_TRUE(WriteStateLicences(path, licences));
    std::string expected;
    for (int k = 1; k <= 56; ++k) expected += (k == 3 ? "AZ-123456" : "") + std::string("\r\n");
    EXPECT_EQ(folder.ReadFile("State.Lic"), expected);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(folder.Exists("State.Lic.tmp"));
    EXPECT_EQ(ReadStateLicences(path), licences);
}

TEST(StateLicence, LicenceFileReadCutAndShort) {
    TempFolder folder;
    const std::string path = folder.PathOf("State.Lic");
    // Covers an overlong number, a blank line that must hold its place, and a last line ending in
    // a bare line feed.
    folder.WriteFile("State.Lic", "12345678901234567890\r\n\r\nshort\n");
    const StateLicences read = ReadStateLicences(path);
    // The 20 digits are cut to the first 14.
    EXPECT_EQ(read[0], "12345678901234");
    EXPECT_EQ(read[1], "");
    EXPECT_EQ(read[2], "short");
    for (size_t k = 3; k < read.size(); ++k) EXPECT_EQ(read[k], "") << k;
    // A missing file reads as a full set of empty numbers.
    EXPECT_EQ(ReadStateLicences(folder.PathOf("missing.lic")), StateLicences{});
    // A number longer than 14 is written cut.
    StateLicences longer;
    longer[0] = std::string(20, '9');
    ASSERT_TRUE(WriteStateLicences(path, longer));
    EXPECT_EQ(ReadStateLicences(path)[0], std::string(14, '9'));
}
