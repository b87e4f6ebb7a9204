/*
 * Checks the questionnaire's navigation without any window: which page follows which, given the
 * ticked sections and the answers so far. The flow is built over a TQuestionnaireAnswers that the
 * test goes on writing to, so an answer given on one page decides where the next press leads. The
 * table test replays Next and Back walks and compares the state and the Finish caption after the
 * presses. The other two tests cover sections taken from saved answers and the clearing of
 * dependent answers. ResetAnswers comes before the flow is made, and SetInitialState before the
 * first press.
 */
#include "health/core/questionnaire_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "health/core/health_clients.h"

namespace {

// A walk: the sections ticked, answers given on the way (by the state the
// answer is given on), the Next/Back presses and the states shown after each.
struct FlowStep {
    bool next;  // else Back
    TQuestionnaireState shown;
    // Left out in most steps of the table, which then expect the caption to be something other
    // than Finish.
    bool finishCaption = false;
};

struct FlowCase {
    const char* name;
    std::vector<HealthSection> sections;
    // Called before every press, Back included, with the page being left; it must test the state
    // itself, or it would answer on pages where the question is not asked.
    std::function<void(TQuestionnaireState, TQuestionnaireAnswers&)> answer;
    std::vector<FlowStep> steps;
};

void NoAnswers(TQuestionnaireState, TQuestionnaireAnswers&) {}

}  // namespace

TEST(QuestionnaireFlow, WalksOnlyTheStatesTheAnswersAskFor) {
    const FlowCase cases[] = {
        {"driving without a conviction skips the conviction years both ways",
         {SectionDriving},
         NoAnswers,
         {{true, qnDrivingRecord1},
          {true, qnDrivingRecord2},
          {true, qnFinish, true},
          {false, qnDrivingRecord2},
          {false, qnDrivingRecord1},
          {false, qnMain}}},
        {"a conviction asks its years",
         {SectionDriving},
         [](TQuestionnaireState state, TQuestionnaireAnswers& qa) {
             // Set while qnDrivingRecord2 is still shown, so the Next that leaves it already leads
             // to qnDrivingRecord3 instead of qnFinish.
             if (state == qnDrivingRecord2) qa.DwiConviction = 1;
         },
         {{true, qnDrivingRecord1}, {true, qnDrivingRecord2}, {true, qnDrivingRecord3}, {true, qnFinish, true}}},
        {"two deaths and unknown contractions add two member pages",
         {SectionFamily, SectionSubstanceAbuse},
         [](TQuestionnaireState state, TQuestionnaireAnswers& qa) {
             if (state != qnFamilyHistory) return;
             qa.NumDeaths = 2;
             // -1 stands for Don't Know and adds no page: with two deaths the walk has two death
             // pages and goes straight on to qnSubstanceAbuse.
             qa.NumContracted = -1;
         },
         {{true, qnFamilyHistory},
          {true, qnFamilyDeath1},
          {true, qnFamilyDeath2},
          {true, qnSubstanceAbuse, true},
          {true, qnSubstanceAbuse, true}}},
        {"back to the first page asks the family numbers again",
         {SectionFamily},
         [](TQuestionnaireState state, TQuestionnaireAnswers& qa) {
             if (state == qnFamilyHistory) qa.NumContracted = 1;
         },
         {{true, qnFamilyHistory},
          {true, qnFamilyContracted1, true},
          {false, qnFamilyHistory},
          {false, qnMain},
          {true, qnFamilyHistory},
          {true, qnFamilyContracted1, true}}},
        {"nothing ticked goes to the end",
         {},
         NoAnswers,
         {{true, qnFinish, true}}},
        {"the last page says Finish, unless its answers can add pages",
         {SectionHeightWeight, SectionTobacco},
         [](TQuestionnaireState state, TQuestionnaireAnswers& qa) {
             // The sections are listed with height and weight first, yet the tobacco page comes
             // first: the order of ticking does not set the order of pages.
             if (state == qnMain) qa.AllowTobacco = 1;
         },
         {{true, qnSmokingTobaccoUse}, {true, qnHeightWeightTables, true}, {false, qnSmokingTobaccoUse}}},
    };
    for (const FlowCase& c : cases) {
        TQuestionnaireAnswers qa{};
        ResetAnswers(qa);
        QuestionnaireFlow flow(qa);
        flow.SetInitialState();
        for (HealthSection section : c.sections) flow.SetSection(section, true);
        int step = 0;
        for (const FlowStep& s : c.steps) {
            c.answer(flow.State(), qa);
            if (s.next) {
                // A Next on a Finish caption ends the walk where it is.
                if (flow.Next()) {
                    EXPECT_EQ(flow.State(), s.shown) << c.name << ", step " << step;
                    break;
                }
            } else {
                flow.Back();
            }
            EXPECT_EQ(flow.State(), s.shown) << c.name << ", step " << step;
            EXPECT_EQ(flow.FinishCaption(), s.finishCaption) << c.name << ", step " << step;
            ++step;
        }
    }
}

TEST(QuestionnaireFlow, StartsFromTheSavedSectionsAndEndsOnFinish) {
    TQuestionnaireAnswers qa{};
    ResetAnswers(qa);
    // Set before SetInitialState, which turns the saved flags into ticked sections; no SetSection
    // call is needed. The walk is then tobacco, cigars, cholesterol, and the fourth Next returns
    // true.
    qa.AllowTobacco = 1;
    qa.AllowCigars = 1;
    qa.AllowCholesterol = 1;
    QuestionnaireFlow flow(qa);
    flow.SetInitialState();
    EXPECT_EQ(flow.State(), qnMain);
    EXPECT_FALSE(flow.BackEnabled());
    EXPECT_TRUE(flow.InSet(qnCigars));
    EXPECT_FALSE(flow.InSet(qnCigarettes));
    EXPECT_FALSE(flow.Next());
    EXPECT_EQ(flow.State(), qnSmokingTobaccoUse);
    EXPECT_FALSE(flow.Next());
    EXPECT_EQ(flow.State(), qnCigars);
    EXPECT_FALSE(flow.Next());
    EXPECT_EQ(flow.State(), qnCholesterol);
    EXPECT_TRUE(flow.Next());
}

TEST(QuestionnaireFlow, ClearingTobaccoOnTheFirstPageDropsTheKinds) {
    TQuestionnaireAnswers qa{};
    ResetAnswers(qa);
    qa.AllowTobacco = 1;
    qa.AllowPipes = 1;
    QuestionnaireFlow flow(qa);
    flow.SetInitialState();
    // The walk began with tobacco and pipes in it. Dropping the section must also reset the stored
    // pipes answer, so that neither the page nor the answer outlives it.
    qa.AllowTobacco = 0;
    flow.SetSection(SectionTobacco, false);
    EXPECT_FALSE(flow.Next());
    EXPECT_EQ(flow.State(), qnFinish);
    EXPECT_FALSE(qa.AllowPipes);
    EXPECT_FALSE(flow.InSet(qnPipes));
}
