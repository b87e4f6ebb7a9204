// The face amount field's keys and the stored form of what it shows.

#include "quote/client/face_amount_field.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/text_routines.h"
#include "quote/client/client_entry.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Types keys as the field does: the key-down handling first, then the
// character replaces the selection (or is inserted at the caret). With
// refresh, the face timer re-normalises the field between keys, as it does
// when the agent types slowly.
FaceFieldState Type(FaceAmountField& field, FaceFieldState state, const std::string& keys, bool refresh) {
    for (char key : keys) {
        const char c = FaceAmountField::FilterTyped(key, state.text);
        if (c == 0) continue;
        field.KeyDown(state, FaceAmountField::Key::Digit);
        EXPECT_FALSE(state.selLength > 0 && state.text[static_cast<size_t>(state.selStart)] == ',')
            << "a digit replaces the comma of " << state.text;
        state.text.replace(static_cast<size_t>(state.selStart), static_cast<size_t>(state.selLength), 1, c);
        state.selStart += 1;
        state.selLength = 0;
        if (refresh) FaceAmountField::Refresh(state);
        EXPECT_NE(state.text, "0") << "after " << key;
    }
    return state;
}

struct TypingCase {
    const char* name;
    const char* text;
    int caret;
    int selected;  // characters selected from the caret
    bool insert;
    const char* keys;
    const char* typed;      // right after the keys, without refreshes between them
    const char* refreshed;  // after the field is re-normalised, at any typing speed
};

const TypingCase typingCases[] = {
    {"IntoEmptyField", "", 0, 0, false, "1234567", "123,4567", "1,234,567"},
    // Typing over the whole text selected, as the window shows it: as many
    // digits as the amount has end as the typed amount.
    {"SixDigitsOverSelectedAmount", "250,000", 0, 7, false, "500000", "500,000", "500,000"},
    {"OtherSixDigitsOverSelectedAmount", "250,000", 0, 7, false, "750000", "750,000", "750,000"},
    {"SevenDigitsOverSelectedAmount", "250,000", 0, 7, false, "5000000", "500,0000", "5,000,000"},
    {"EightDigitsOverSelectedFullField", "25,000,000", 0, 10, false, "12345678", "12,345,678", "12,345,678"},
    {"SixDigitsFromTheStartWithoutSelection", "250,000", 0, 0, false, "500000", "500,000", "500,000"},
    // Full field, caret at the end: the last digit is replaced, again and again.
    {"OverwriteLastDigitOfFullField", "25,000,000", 10, 0, false, "5", "25,000,005", "25,000,005"},
    {"DigitsKeepReplacingInFullField", "25,000,000", 10, 0, false, "123", "25,000,003", "25,000,003"},
    // Caret just before a comma: the digit replaces the digit after it.
    {"CaretBeforeCommaSkipsIt", "250,000", 3, 0, false, "9", "250,900", "250,900"},
    {"OverwriteFirstDigit", "250,000", 0, 0, false, "9", "950,000", "950,000"},
    {"InsertAtCaretInShorterText", "250,000", 3, 0, true, "1", "2501,000", "2,501,000"},
    // A full field in insert mode types over, as in overwrite mode.
    {"InsertModeFullFieldOverwrites", "25,000,000", 10, 0, true, "7", "25,000,007", "25,000,007"},
    {"BlankBecomesZero", "25", 2, 0, true, " ", "250", "250"},
    {"BlankInFullFieldDropped", "25,000,000", 10, 0, false, " ", "25,000,000", "25,000,000"},
    {"LettersRefused", "", 0, 0, false, "a-.", "", "0"},
};

class ClientEntryFaceTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(ClientEntryFaceTyping, ShowsTheTypedAmount) {
    const TypingCase& c = GetParam();
    for (bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "refreshed between keys" : "typed fast");
        FaceAmountField field;
        field.SetInsertMode(c.insert);
        FaceFieldState state = Type(field, {c.text, c.caret, c.selected}, c.keys, refresh);
        if (!refresh) {
            EXPECT_EQ(state.text, c.typed);
        }
        FaceAmountField::Refresh(state);
        EXPECT_EQ(state.text, c.refreshed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientEntryFaceTyping, ::testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClientEntryFaceKeys, ArrowsStepOverCommas) {
    FaceAmountField field;
    FaceFieldState state{"1,234,567", 0, 0};
    field.KeyDown(state, FaceAmountField::Key::Right);  // the edit then moves one more
    EXPECT_EQ(state.selStart, 1);
    state.selStart = 2;
    field.KeyDown(state, FaceAmountField::Key::Backspace);
    EXPECT_EQ(state.selStart, 1);
    state.selStart = 6;
    field.KeyDown(state, FaceAmountField::Key::Left);
    EXPECT_EQ(state.selStart, 5);
    field.KeyDown(state, FaceAmountField::Key::Insert);
    EXPECT_TRUE(field.InsertMode());
}

TEST(ClientEntryFaceKeys, RefreshPutsTheCaretPastAComma) {
    FaceFieldState state{"1234", 1, 0};
    EXPECT_TRUE(FaceAmountField::Refresh(state));
    EXPECT_EQ(state.text, "1,234");
    EXPECT_EQ(state.selStart, 2);
}

TEST(ClientEntryFaceStore, StoredForm) {
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"1,234,567", "01,234,567"}, {"", "00,000,000"},       {"0", "00,000,000"},
        {"250,000", "00,250,000"},   {"25,000,000", "25,000,000"}, {"123456789", "23,456,789"},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceAmountToStore(c.shown), c.stored) << c.shown;
}

class ClientEntryFaceEngine : public FrameTest {};

// What the field stores reaches the engine and comes back as the field shows it.
TEST_F(ClientEntryFaceEngine, StoredFaceReadsBack) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    const struct {
        const char* shown;
        const char* engine;
        const char* reloaded;
    } cases[] = {
        {"1,234,567", "01,234,567", "1,234,567"},
        {"", "00,000,000", "0"},
        {"0", "00,000,000", "0"},
    };
    for (const auto& c : cases) {
        char text[22] = {};
        const std::string stored = FaceAmountToStore(c.shown);
        std::memcpy(text, stored.data(), stored.size());
        Util::LocGetPutFaceAmount(true, text, 0);
        char back[22] = {};
        Util::LocGetPutFaceAmount(false, back, 0);
        EXPECT_STREQ(back, c.engine) << c.shown;
        EXPECT_EQ(Util::GetFaceAmountStr(0), c.reloaded) << c.shown;
    }
}

}  // namespace
