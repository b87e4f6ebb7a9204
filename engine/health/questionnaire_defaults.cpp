/*
 * Zeroes an answers record and then fills in the defaults that are not 0, so answers not named
 * here, such as NumDeaths or the Allow flags, start at 0.
 */
#include "engine/health/questionnaire_defaults.h"

#include <cstring>

void ResetAnswers(TQuestionnaireAnswers& qa) {
    // Saved first, because the memset clears it too.
    const uint8_t valid = qa.QAValid;
    std::memset(&qa, 0, sizeof qa);
    qa.QAValid = valid;
    qa.CurrCigarettes = 1;
    qa.AvgCigarettes = 1;
    qa.CurrCigars = 1;
    qa.AvgCigars = 1;
    qa.CurrPipe = 1;
    qa.CurrChewingTobacco = 1;
    qa.CurrNicotinePatches = 1;
    qa.Weight = 150;
    qa.HeightFeet = 5;
    qa.HeightInches = 8;
    qa.SystolicPressure = 120;
    qa.DystolicPressure = 80;
    qa.CurrBloodPressureMed = 1;
    qa.CholesterolLevel = 150;
    qa.HDLRatio = 5.0;
    qa.CurrCholesterolMed = 1;
    for (TFamilyAttrib& member : qa.FamilyAttrib) {
        member.AgeDied = 70;
        member.AgeContracted = 70;
    }
}
