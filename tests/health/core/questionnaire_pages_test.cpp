/*
 * Checks the rows that make up each questionnaire page, again without a window. A row carries its
 * label, its list items and functions that read, store, show or enable an answer; these take the
 * answers as an argument, so one row can be fetched once and asked again after the answers change.
 * The tests store through one row and look at the answers or at other rows. The last test covers
 * the typing rules of the HDL field, which work on plain text and a cursor position.
 */
#include "health/core/questionnaire_pages.h"

#include <gtest/gtest.h>

#include "health/core/health_clients.h"

namespace {

// The row of the state's page with that label.
QuestionRow PageRow(TQuestionnaireState state, const std::string& label) {
    // Returns a copy of the first match, so the row stays usable after the page's list is gone. An
    // unknown label records a failure and gives a default row.
    for (QuestionRow& row : QuestionnairePages::Rows(state))
        if (row.label == label) return row;
    ADD_FAILURE() << "no row " << label;
    return {};
}

TQuestionnaireAnswers DefaultAnswers() {
    TQuestionnaireAnswers qa{};
    ResetAnswers(qa);
    return qa;
}

}  // namespace

TEST(QuestionnairePages, FamilyCountsStoreDontKnowAsMinusOne) {
    TQuestionnaireAnswers qa = DefaultAnswers();
    const QuestionRow deaths =
        PageRow(qnFamilyHistory, "cancer, diabetes, stroke, kidney disease before the age of 70.");
    ASSERT_EQ(deaths.items.front(), "Don't Know");
    // The arguments are list positions, one above the count: item 0 stores -1, item 3 stores 2,
    // and get turns 2 back into 3.
    deaths.set(qa, 0);
    EXPECT_EQ(qa.NumDeaths, -1);
    deaths.set(qa, 3);
    EXPECT_EQ(qa.NumDeaths, 2);
    EXPECT_EQ(deaths.get(qa), 3);
}

TEST(QuestionnairePages, ContractionNeverFollowsDeathOnTheDeathPages) {
    // The age just moved wins and the other gives way only if the order would break. Death moved
    // from 60 to 40 pulls a contraction at 50 down to 40; moved to 55 it leaves 50 alone.
    // Contraction moved to 65 pushes death from 60 up to 65.
    struct Case {
        const char* moved;
        int died, contracted, to;
        int wantDied, wantContracted;
    } cases[] = {
        {"who died due to the named illnesses which follow", 60, 50, 40, 40, 40},
        {"who died due to the named illnesses which follow", 60, 50, 55, 55, 50},
        {"contracted any of the named illnesses which follow", 60, 50, 65, 65, 65},
        {"contracted any of the named illnesses which follow", 60, 50, 45, 60, 45},
    };
    for (const Case& c : cases) {
        TQuestionnaireAnswers qa = DefaultAnswers();
        // Members are counted from 0, so the second death page edits entry 1. The first contracted
        // page edits entry 3.
        qa.FamilyAttrib[1].AgeDied = static_cast<int16_t>(c.died);
        qa.FamilyAttrib[1].AgeContracted = static_cast<int16_t>(c.contracted);
        PageRow(qnFamilyDeath2, c.moved).set(qa, c.to);
        EXPECT_EQ(qa.FamilyAttrib[1].AgeDied, c.wantDied) << c.moved << " to " << c.to;
        EXPECT_EQ(qa.FamilyAttrib[1].AgeContracted, c.wantContracted) << c.moved << " to " << c.to;
    }
    // A contracted member has no age at death to follow.
    TQuestionnaireAnswers qa = DefaultAnswers();
    PageRow(qnFamilyContracted1, "contracted any of the named illnesses which follow").set(qa, 90);
    EXPECT_EQ(qa.FamilyAttrib[3].AgeContracted, 90);
    // 90 is above the default age at death of 70, which on a death page would have been pushed up
    // to 90.
    EXPECT_EQ(qa.FamilyAttrib[3].AgeDied, 70);
}

TEST(QuestionnairePages, AnswersShowTheirFollowUpQuestionsOnly) {
    TQuestionnaireAnswers qa = DefaultAnswers();
    const QuestionRow perDay = PageRow(qnCigarettes, "On average, how many cigarettes per day do you smoke?");
    const QuestionRow last = PageRow(qnCigarettes, "last smoked a cigarette:");
    EXPECT_TRUE(perDay.visible(qa));
    EXPECT_FALSE(last.visible(qa));
    // The value is the list position, not the answer: item 1 is No and stores false.
    PageRow(qnCigarettes, "Do you currently smoke cigarettes? (y or n)").set(qa, 1);  // No
    EXPECT_FALSE(qa.CurrCigarettes);
    EXPECT_FALSE(perDay.visible(qa));
    EXPECT_TRUE(last.visible(qa));
    qa.AvgCigarettes = 150;  // outside the list shows 1
    EXPECT_EQ(perDay.get(qa), 0);

    const QuestionRow lastTreated = PageRow(qnBloodPressure, "were last treated for High Blood Pressure");
    EXPECT_FALSE(lastTreated.visible(qa));  // on medication
    // Both answers are needed here: off medication, but treated at some time.
    qa.CurrBloodPressureMed = 0;
    qa.TreatedForHighBloodPressure = 1;
    EXPECT_TRUE(lastTreated.visible(qa));

    // The years since a treatment stay on the page, greyed until it is ticked.
    const QuestionRow drugYears = QuestionnairePages::Rows(qnSubstanceAbuse)[3];
    ASSERT_EQ(drugYears.label, "Years since last treatment");
    EXPECT_FALSE(drugYears.visible);
    qa.DrugAbuse.UnderGoneTreatment = 0;
    EXPECT_FALSE(drugYears.enabledWhen(qa));
    PageRow(qnSubstanceAbuse, "Have you ever been treated for drug abuse").set(qa, 1);
    EXPECT_TRUE(drugYears.enabledWhen(qa));

    // Both heights lie outside their lists. Feet falls to position 3, inches to position 0.
    qa.HeightFeet = 9;
    qa.HeightInches = 14;
    EXPECT_EQ(PageRow(qnHeightWeightTables, "Please indicate your height in feet").get(qa), 3);  // 7 ft
    EXPECT_EQ(PageRow(qnHeightWeightTables, "inches").get(qa), 0);

    // The total adds up the separate counts: 2 + 3 = 5, with the untouched entries at 0.
    qa.MovingViolations[0] = 2;
    qa.MovingViolations[4] = 3;
    for (const QuestionRow& row : QuestionnairePages::Rows(qnDrivingRecord1)) {
        if (row.text) {
            EXPECT_EQ(row.text(qa), "Total number of tickets is 5");
        }
    }
}

TEST(QuestionnairePages, TheHdlFieldKeepsItsForm) {
    using QuestionnairePages::HdlKey;
    // The cursor counts the characters to its left. In "10.00" at 1 a typed 2 replaces the 0, and
    // the cursor skips the point from 2 to 3. Backspace in "4.25" at 2 finds the point on its
    // left, so it zeroes the 4 before it and ends at 0. Deleting writes a 0 in place of the digit,
    // which keeps two decimals.
    struct Case {
        std::string text;
        int cursor;
        HdlKey key;
        char digit;
        std::string want;
        int wantCursor;
    } cases[] = {
        {"5.00", 0, HdlKey::Digit, '4', "4.00", 2},   // types over and steps past the point
        {"4.00", 2, HdlKey::Digit, '2', "4.20", 3},
        {"4.25", 4, HdlKey::Digit, '9', "4.25", 4},   // nothing beyond the last digit
        {"4.25", 4, HdlKey::Backspace, 0, "4.20", 3},
        {"4.25", 2, HdlKey::Backspace, 0, "0.25", 0},  // over the point
        {"4.25", 1, HdlKey::Delete, 0, "4.05", 2},
        {"4.25", 0, HdlKey::Point, 0, "4.25", 2},
        {"", 0, HdlKey::Digit, '7', "7.00", 2},       // emptied: 0.00 first
        {"10.00", 1, HdlKey::Digit, '2', "12.00", 3},
    };
    for (const Case& c : cases) {
        const QuestionnairePages::HdlText typed = QuestionnairePages::TypeHdl({c.text, c.cursor}, c.key, c.digit);
        EXPECT_EQ(typed.text, c.want) << c.text << " at " << c.cursor;
        EXPECT_EQ(typed.cursor, c.wantCursor) << c.text << " at " << c.cursor;
    }
    EXPECT_EQ(QuestionnairePages::HdlFormat(5.0), "5.00");
    // An emptied number field counts as 0 rather than as an error.
    EXPECT_EQ(QuestionnairePages::NumberFieldValue(""), 0);
    EXPECT_EQ(QuestionnairePages::NumberFieldValue("260"), 260);
}
