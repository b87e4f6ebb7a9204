#pragma once
// The questionnaire's walk (TfrmHealth's QnSet, Next and Back): which states
// will be shown, the one shown now and the caption of the Next button. The
// window saves a page's answers into the record before it moves on and loads
// the new state's answers after.

#include <bitset>

#include "engine/health/health_records.h"

enum TQuestionnaireState : int {
    qnMain,
    qnSmokingTobaccoUse,
    qnCigarettes,
    qnCigars,
    qnPipes,
    qnChewingTobacco,
    qnNicotinePatches,
    qnHeightWeightTables,
    qnBloodPressure,
    qnCholesterol,
    qnDrivingRecord1,
    qnDrivingRecord2,
    qnDrivingRecord3,
    qnFamilyHistory,
    qnFamilyDeath1,
    qnFamilyDeath2,
    qnFamilyDeath3,
    qnFamilyContracted1,
    qnFamilyContracted2,
    qnFamilyContracted3,
    qnHazardousOccupations,
    qnSubstanceAbuse,
    qnFinish,
    QuestionnaireStateCount
};

// The check boxes of the Main page, in order.
enum HealthSection : int {
    SectionTobacco,
    SectionHeightWeight,
    SectionBloodPressure,
    SectionCholesterol,
    SectionDriving,
    SectionFamily,
    SectionHazardous,
    SectionSubstanceAbuse,
    HealthSectionCount
};

class QuestionnaireFlow {
public:
    explicit QuestionnaireFlow(TQuestionnaireAnswers& answers) : qa_(answers) {}

    // QnSet = {qnMain}, state qnMain.
    void ResetQuestionnaire();
    // qnMain, with the set built from the saved section and tobacco flags.
    void SetInitialState();
    // The Main page's sections and, with tobacco, its kinds, as the answers hold them.
    void SectionsFromAnswers();

    // A Main page check box: its states join or leave the set.
    void SetSection(HealthSection section, bool on);
    // A tobacco kind (0 cigarettes .. 4 nicotine patches).
    void SetTobaccoKind(int kind, bool on);
    bool InSet(TQuestionnaireState state) const { return set_.test(static_cast<size_t>(state)); }

    TQuestionnaireState State() const { return state_; }
    bool FinishCaption() const { return finishCaption_; }
    bool BackEnabled() const { return state_ != qnMain; }

    // The page's answers are saved: true when the questionnaire is to finish,
    // else moves to the next state to show.
    bool Next();
    void Back();

private:
    void Include(TQuestionnaireState state, bool on);
    void Show(TQuestionnaireState state);
    bool AnyConviction() const;

    TQuestionnaireAnswers& qa_;
    std::bitset<QuestionnaireStateCount> set_{1};
    TQuestionnaireState state_ = qnMain;
    bool finishCaption_ = false;
};
