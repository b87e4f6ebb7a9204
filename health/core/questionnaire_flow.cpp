/*
 * Walks the questionnaire by keeping a set of the states to be shown and moving to the next or
 * previous member in enum order. Section and tobacco choices fill the set, while Next adds the
 * family member pages from the counts answered on the family history page. Both directions read
 * the shared answers record, so a page's answers must be stored there before moving. Next also
 * decides when the button finishes the walk, and returns true only on the call after that.
 */
#include "health/core/questionnaire_flow.h"

namespace {

// Deaths come first and contracted illnesses after; Next relies on this by using m and 3 + m.
constexpr TQuestionnaireState kFamilyMembers[] = {qnFamilyDeath1,      qnFamilyDeath2,      qnFamilyDeath3,
                                                   qnFamilyContracted1, qnFamilyContracted2, qnFamilyContracted3};

// Relies on the enum values following one another without gaps.
TQuestionnaireState After(TQuestionnaireState state, int steps) {
    return static_cast<TQuestionnaireState>(static_cast<int>(state) + steps);
}

}  // namespace

void QuestionnaireFlow::Include(TQuestionnaireState state, bool on) { set_.set(static_cast<size_t>(state), on); }

void QuestionnaireFlow::ResetQuestionnaire() {
    set_.reset();
    Include(qnMain, true);
    Show(qnMain);
}

void QuestionnaireFlow::SetInitialState() {
    ResetQuestionnaire();
    SectionsFromAnswers();
}

void QuestionnaireFlow::SectionsFromAnswers() {
    // The entries follow HealthSection, so a new section needs its place here too. The 0 keeps the
    // hazardous section off.
    const uint8_t sections[HealthSectionCount] = {qa_.AllowTobacco,   qa_.AllowHeightWeight, qa_.AllowBloodPressure,
                                                  qa_.AllowCholesterol, qa_.AllowDriving,    qa_.AllowFamily,
                                                  0,                  qa_.AllowSubAbuse};
    for (int s = 0; s < HealthSectionCount; ++s) SetSection(static_cast<HealthSection>(s), sections[s] != 0);
    // The tobacco kinds are left as they are; SetInitialState has already emptied the set by then.
    if (!qa_.AllowTobacco) return;
    const uint8_t kinds[5] = {qa_.AllowCigarettes, qa_.AllowCigars, qa_.AllowPipes, qa_.AllowChewingTobacco,
                              qa_.AllowNicotinePatches};
    for (int k = 0; k < 5; ++k) SetTobaccoKind(k, kinds[k] != 0);
}

void QuestionnaireFlow::SetSection(HealthSection section, bool on) {
    switch (section) {
    case SectionTobacco: Include(qnSmokingTobaccoUse, on); break;
    case SectionHeightWeight: Include(qnHeightWeightTables, on); break;
    case SectionBloodPressure: Include(qnBloodPressure, on); break;
    case SectionCholesterol: Include(qnCholesterol, on); break;
    case SectionDriving:
        for (TQuestionnaireState state : {qnDrivingRecord1, qnDrivingRecord2, qnDrivingRecord3}) Include(state, on);
        break;
    case SectionFamily:
        Include(qnFamilyHistory, on);
        // Switching the section on adds no member pages, as their number is known only after the
        // counts are answered.
        if (!on)
            for (TQuestionnaireState state : kFamilyMembers) Include(state, false);
        break;
    case SectionHazardous: Include(qnHazardousOccupations, on); break;
    case SectionSubstanceAbuse: Include(qnSubstanceAbuse, on); break;
    case HealthSectionCount: break;
    }
}

void QuestionnaireFlow::SetTobaccoKind(int kind, bool on) {
    if (kind >= 0 && kind < 5) Include(After(qnCigarettes, kind), on);
}

bool QuestionnaireFlow::AnyConviction() const {
    return qa_.RecklessConviction || qa_.DwiConviction || qa_.SuspendedConviction || qa_.MoreThanOneAccident;
}

void QuestionnaireFlow::Show(TQuestionnaireState state) {
    state_ = state;
    finishCaption_ = state == qnFinish;
}

bool QuestionnaireFlow::Next() {
    for (;;) {
        if (finishCaption_ || state_ == qnFinish) return true;
        if (state_ == qnMain && !qa_.AllowTobacco) {
            // The tobacco kinds go with their section.
            uint8_t* kinds[5] = {&qa_.AllowCigarettes, &qa_.AllowCigars, &qa_.AllowPipes, &qa_.AllowChewingTobacco,
                                 &qa_.AllowNicotinePatches};
            for (int k = 0; k < 5; ++k) {
                *kinds[k] = 0;
                SetTobaccoKind(k, false);
            }
        }
        if (state_ == qnFamilyHistory) {
            for (int m = 0; m < 3; ++m) {
                // Two deaths include the first two pages and remove the third; a count of -1 or 0
                // removes all three.
                Include(kFamilyMembers[m], qa_.NumDeaths >= m + 1);
                Include(kFamilyMembers[3 + m], qa_.NumContracted >= m + 1);
            }
        }
        TQuestionnaireState next = qnFinish;
        for (int s = state_ + 1; s < qnFinish; ++s)
            if (InSet(static_cast<TQuestionnaireState>(s))) {
                next = static_cast<TQuestionnaireState>(s);
                break;
            }
        Show(next);
        if (next == qnFinish) return false;
        bool later = false;
        for (int s = next + 1; s < qnFinish; ++s) later = later || InSet(static_cast<TQuestionnaireState>(s));
        // These three pages are excepted because what follows them is not settled yet: tobacco
        // kinds and family members may still join the set, and the third driving page may be
        // skipped. A caption set on that skipped page would make the next turn of the loop return
        // true without showing qnFinish.
        if (!later && next != qnSmokingTobaccoUse && next != qnDrivingRecord3 && next != qnFamilyHistory)
            finishCaption_ = true;
        // The conviction years are asked only for a conviction.
        if (next != qnDrivingRecord3 || AnyConviction()) return false;
    }
}

void QuestionnaireFlow::Back() {
    for (;;) {
        int s = state_ - 1;
        while (s > qnMain && !InSet(static_cast<TQuestionnaireState>(s))) --s;
        if (s < qnMain) s = qnMain;
        Show(static_cast<TQuestionnaireState>(s));
        // Removes the member pages on returning to the first page; Next rebuilds them from the
        // counts when it leaves the family history.
        if (state_ == qnMain)
            for (TQuestionnaireState member : kFamilyMembers) Include(member, false);
        if (state_ != qnDrivingRecord3 || AnyConviction()) return;
    }
}
