// The printed texts in both languages and the language helpers.

#include "frame/core/print_strings.h"

#include <gtest/gtest.h>

#include "frame/core/program_context.h"

namespace {

// Checks the text table behind GetPrintString and two small language helpers. The language comes
// from IsFrench in the fixture's own context, 0 for English and -1 for French, so no engine or
// program folder is involved. GoogleTest builds a new fixture for each test, so a flag left at
// French does not reach the next one.
class PrintedTexts : public ::testing::Test {
protected:
    // A new context has to start in English: the language pair test reads Annual before it sets
    // the flag.
    ProgramContext context_;
};

TEST_F(PrintedTexts, ComeInEnglishOrFrenchByTheFlag) {
    // French literals are split after an escape when the next letter is a hex digit, as in Pr\xE9
    // followed by f. The two unused values give empty text, and the first illness warning is
    // English in both languages.
    struct Case {
        TPrintString value;
        const char* english;
        const char* french;  // Windows-1252
    } cases[] = {
        {PS_RENEWABLE, "Renewable to ", "Renouvelable \xE0 l'\xE2ge "},
        {PS_SF_MALE, " M", " H"},
        {PS_SF_FEMALE, " F", " F"},
        {PS_SMOKER, "Smoker", "fumeur"},
        {PS_PREFERRED, "Preferred", "Pr\xE9""f\xE9r\xE9"},
        {PS_BY, " by ", " par "},
        {PS_UNUSED46, "", ""},
        {PS_UNUSED47, "", ""},
        {PS_INDICATES, "* indicates a rate with a projected value (not guaranteed)",
         "* indiqu\xE9""e une prime projet\xE9 (pas garantie)"},
        {PS_ULWARNING2, "based upon a \"Term to 100 (T100)\" Cost of Insurance (COI).  Most life",
         "sont bas\xE9""es sur un \"Term \xE0 100 (T100)\" ; Co\xFBt d'assurance (COI). La plupart des"},
        {PS_CIWARNING1, "WARNING: The above is a price comparison ONLY of Critical Illness Insurance policies.",
         "WARNING: The above is a price comparison ONLY of Critical Illness Insurance policies."},
        {PS_HEALTH, "'X' Failed Health Q & A, '?' Insufficient data to Analyze Health",
         "' X' Echec de la Sant\xE9 Q & A,'?' Donn\xE9""es insuffisantes pour analyser la sant\xE9"},
    };
    for (const Case& c : cases) {
        // Set on each pass because the previous row ended in French.
        context_.IsFrench = 0;
        EXPECT_EQ(Util::GetPrintString(context_, c.value), c.english) << c.value;
        context_.IsFrench = -1;
        EXPECT_EQ(Util::GetPrintString(context_, c.value), c.french) << c.value;
    }
}

TEST_F(PrintedTexts, TheThirdIllnessWarningIsBoldInBothLanguages) {
    // Starting from a std::string makes the plus signs join text; a character added to a bare
    // literal would move its pointer instead.
    const std::string bold = std::string(1, BoldOn) +
                             "The definition for a covered condition in one policy may be different from one in "
                             "another policy." +
                             BoldOff;
    EXPECT_EQ(Util::GetPrintString(context_, PS_CIWARNING3), bold);
    context_.IsFrench = -1;
    EXPECT_EQ(Util::GetPrintString(context_, PS_CIWARNING3), bold);
}

TEST_F(PrintedTexts, EveryNamedValueHasATextInEachLanguage) {
    for (int language : {0, -1}) {
        context_.IsFrench = static_cast<int16_t>(language);
        // Walks the whole enum, so a value added before PS_COUNT without a text in both languages
        // fails here.
        for (int v = 0; v < PS_COUNT; ++v) {
            if (v == PS_UNUSED46 || v == PS_UNUSED47) continue;
            EXPECT_FALSE(Util::GetPrintString(context_, static_cast<TPrintString>(v)).empty()) << v;
        }
    }
    // PS_COUNT is one past the last text and must give an empty string, not a read beyond the
    // table.
    EXPECT_EQ(Util::GetPrintString(context_, PS_COUNT), "");
}

TEST_F(PrintedTexts, LanguagePairsFollowTheFlag) {
    EXPECT_EQ(Util::GetLangStr(context_, "Annual", "Annuelle"), "Annual");
    // This helper takes a plain bool, so the -1 flag is turned into one by the comparison with
    // zero.
    EXPECT_EQ(Util::StrReverseIfFrench(context_.IsFrench != 0, "Face", "Amount"), "Face Amount");
    context_.IsFrench = -1;
    EXPECT_EQ(Util::GetLangStr(context_, "Annual", "Annuelle"), "Annuelle");
    EXPECT_EQ(Util::StrReverseIfFrench(context_.IsFrench != 0, "Face", "Amount"), "Amount Face");
}

}  // namespace
