// Filing the single-product window's product into the return-of-premium
// analysis (section "ROP" of the program ini) and the question before going
// to the analysis.

#include "quote/commands/rop_filing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Runs quotes through RopFiling and reads the results back from a real ini file in a temporary
// folder. A filing works out the years, compares age and level period with those held by the
// analysis window or, without one, the ini, and then stores the premium as basic or rider. A
// changed age or period zeroes the premium of the other kind. The last test covers the step after
// filing, where zero premiums decide whether a question is asked.
class RopFilingTest : public FrameTest {
protected:
    IniFile ini_{folder_.PathOf("Morva.prm")};
};


// Actual and nearest age differ on purpose, so a filed age of 40 shows that the actual age was
// used. The engine term and second row age keep their defaults unless a test sets them.
RopQuote Quote(char letter, std::optional<double> premium, bool ropProduct = false) {
    RopQuote quote;
    quote.actualAge = 40;
    quote.nearestAge = 41;
    quote.premium = premium;
    quote.categoryLetter = letter;
    quote.ropProduct = ropProduct;
    quote.finalRenewalAge = 95;
    return quote;
}

// An engine term of 255 means the term is unknown, and the letter decides. 'L' shows both paths:
// 10 years with engine term 10, but 2 years with 255.
TEST_F(RopFilingTest, YearsComeFromTheEngineElseTheCategoryLetter) {
    struct Case {
        uint8_t term;
        char letter;
        std::optional<int> secondRowAge;
        int years;
    } cases[] = {
        {10, 'L', {}, 10},  // the engine knows the term
        {255, '1', {}, 1},   {255, 'A', {}, 5},  {255, '3', {}, 10}, {255, 'J', {}, 15},
        {255, 'D', {}, 20},  {255, '6', {}, 25}, {255, 'M', {}, 30}, {255, 'L', {}, 2},
        {255, 'T', 65, 25},  // to age 65 from age 40
        {255, 'Y', {}, 55},  // one line: the final renewal age 95 less 40
    };
    for (const Case& c : cases) {
        RopQuote quote = Quote(c.letter, 1);
        quote.engineTerm = c.term;
        quote.secondRowAge = c.secondRowAge;
        // The cast makes the term print as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(RopFiling::Years(quote, 40), c.years) << c.letter << " " << int(c.term);
    }
}

TEST_F(RopFilingTest, LevelTermOfUnknownTermFilesTwoYearsAsBasicPremium) {
    ini_.WriteFloat("ROP", "Rider Premium", 75);
    // With no analysis window passed, the earlier age and period can only come from the ini, which
    // holds neither here.
    ASSERT_TRUE(RopFiling::File(Quote('L', 1350.25), ini_, nullptr, prompter_));
    EXPECT_EQ(ini_.ReadInteger("ROP", "Level Period", 0), 2);
    EXPECT_EQ(ini_.ReadInteger("ROP", "Years", 0), 2);
    EXPECT_EQ(ini_.ReadInteger("ROP", "Age", 0), 40);
    EXPECT_EQ(ini_.ReadInteger("ROP", "AgeA", 0), 40);
    // The default of -1 tells a stored zero from a key that was never written, which matters for
    // the two cleared premiums below.
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Basic Premium", -1), 1350.25);
    // The age and level period changed: the rider filed earlier is cleared.
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Rider Premium", -1), 0);
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Total Premium", -1), 0);
    EXPECT_TRUE(prompter_.boxes.empty());
}

TEST_F(RopFilingTest, ReturnOfPremiumProductFilesRiderAndTotalPremium) {
    // A basic plan filed before for the same age and period stays.
    ini_.WriteInteger("ROP", "Age", 40);
    ini_.WriteInteger("ROP", "Level Period", 20);
    ini_.WriteFloat("ROP", "Basic Premium", 300);
    // The engine term of 20 set next takes precedence over the letter '5'.
    RopQuote quote = Quote('5', 500, true);
    quote.engineTerm = 20;
    ASSERT_TRUE(RopFiling::File(quote, ini_, nullptr, prompter_));
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Rider Premium", -1), 500);
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Total Premium", -1), 10000);  // 20 years x 500
    // Age 40 and period 20 match the stored values, so filing the rider leaves the basic premium
    // alone.
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Basic Premium", -1), 300);
    EXPECT_EQ(ini_.ReadInteger("ROP", "Years", 0), 20);
    // On the next change of age the basic premium is cleared.
    quote.actualAge = 45;
    ASSERT_TRUE(RopFiling::File(quote, ini_, nullptr, prompter_));
    EXPECT_DOUBLE_EQ(ini_.ReadFloat("ROP", "Basic Premium", -1), 0);
    EXPECT_EQ(ini_.ReadInteger("ROP", "Age", 0), 45);
}

// The missing premium is noticed before anything is written, so not even an empty section appears
// in the ini.
TEST_F(RopFilingTest, QuoteWithoutPremiumsSaysSoAndFilesNothing) {
    ASSERT_FALSE(RopFiling::File(Quote('5', std::nullopt), ini_, nullptr, prompter_));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Premiums not illustrated");
    EXPECT_FALSE(ini_.SectionExists("ROP"));
}

TEST_F(RopFilingTest, OpenAnalysisWindowGivesTheStoredPeriodAndShowsTheFiling) {
    // Stands in for an open window showing period 20 and age 40. These answers stay fixed, so both
    // filings below are compared with 20/40 whatever was filed before.
    struct Analysis : RopAnalysisView {
        std::string LevelPeriodText() const override { return "20"; }
        int Age() const override { return 40; }
        void ShowYearsAndAge(int y, int a) override { shown = std::to_string(y) + "/" + std::to_string(a); }
        void ShowYears(int y) override { years = y; }
        void RecalculateWhenShown() override { recalculate = true; }
        std::string shown;
        int years = 0;
        bool recalculate = false;
    } analysis;
    // The ini says otherwise; the window holds what the agent sees.
    ini_.WriteInteger("ROP", "Level Period", 10);
    RopQuote quote = Quote('5', 500, true);
    quote.engineTerm = 20;
    ASSERT_TRUE(RopFiling::File(quote, ini_, &analysis, prompter_));
    EXPECT_EQ(analysis.shown, "");  // same age and period: nothing changed
    // The period is written only on a change. The filing's 20 equals the window's 20, so the ini
    // keeps its 10, while the years are still shown and the recalculation still requested.
    EXPECT_EQ(ini_.ReadInteger("ROP", "Level Period", 0), 10);
    EXPECT_EQ(analysis.years, 20);
    EXPECT_TRUE(analysis.recalculate);
    quote.engineTerm = 10;
    ASSERT_TRUE(RopFiling::File(quote, ini_, &analysis, prompter_));
    // Period 10 differs from the window's 20, so the new pair is shown. A comparison with the ini,
    // which holds 10, would have found no change.
    EXPECT_EQ(analysis.shown, "10/40");
}

TEST_F(RopFilingTest, AFilingThatCannotBeSavedFailsAndTheAnalysisKeepsItsFigures) {
    // Each call that would alter the window sets the flag, so one check proves that a failed
    // filing left it untouched.
    struct Analysis : RopAnalysisView {
        std::string LevelPeriodText() const override { return "2"; }
        int Age() const override { return 40; }
        void ShowYearsAndAge(int, int) override { told = true; }
        void ShowYears(int) override { told = true; }
        void RecalculateWhenShown() override { told = true; }
        bool told = false;
    };
    struct Case {
        const char* fault;
        void (*arrange)(TempFolder&);
        const char* what;
        const char* reason;
    } cases[] = {
        {"read-only file", [](TempFolder& f) { chmod(f.PathOf("Morva.prm").c_str(), 0444); }, "Cannot save",
         ": the file is read-only."},
        {"folder in its place",
         [](TempFolder& f) {
             // The file has to go first, because a folder cannot be created under a name that a
             // file still holds.
             std::filesystem::remove(f.PathOf("Morva.prm"));
             f.MakeFolder("Morva.prm/x");
         },
         "Cannot read", ": Is a directory. Nothing was saved to it."},
    };
    std::vector<std::string> told;
    // The report handler is shared by all IniFile objects and keeps a reference to the local
    // vector.
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder folder;
        // Age 40 and period 2 match what letter 'L' files for this quote, so only the premium
        // would change.
        folder.WriteFile("Morva.prm", "[ROP]\r\nAge=40\r\nLevel Period=2\r\nBasic Premium=900\r\n");
        c.arrange(folder);
        told.clear();
        IniFile ini(folder.PathOf("Morva.prm"));
        Analysis analysis;
        // Filed twice: each filing that fails says so.
        EXPECT_FALSE(RopFiling::File(Quote('L', 1234.56), ini, &analysis, prompter_));
        EXPECT_FALSE(RopFiling::File(Quote('L', 1234.56), ini, &analysis, prompter_));
        EXPECT_FALSE(analysis.told);
        const std::string problem = std::string(c.what) + " \"" + folder.PathOf("Morva.prm") + "\"" + c.reason;
        EXPECT_EQ(told, std::vector<std::string>(2, problem));
        // Only the read-only case still has a file to read. The old 900 must come back through the
        // same object whose save failed, not the 1234.56 it was given.
        if (std::filesystem::is_regular_file(folder.PathOf("Morva.prm"))) {
            EXPECT_DOUBLE_EQ(ini.ReadFloat("ROP", "Basic Premium", 0), 900);
        }
    }
    // Must be reached before the vector goes out of scope, or a later problem would write to a
    // dead object. That is why the loop uses EXPECT and no ASSERT, which would return early.
    IniFile::SetProblemReport(nullptr);
}

TEST_F(RopFilingTest, GoingToTheAnalysisAsksWhenAPremiumIsZero) {
    const std::string tail = "Return of Premium plan to the analysis.\rAre you sure you want to go to the Return of "
                             "Premium Analysis?";
    // With both premiums at zero, the missing basic plan is asked about first. Once it is filed,
    // the question turns to the rider.
    EXPECT_EQ(RopFiling::GoToQuestion(ini_), "It appears that you have not filed a non-" + tail);
    ini_.WriteFloat("ROP", "Basic Premium", 300);
    EXPECT_EQ(RopFiling::GoToQuestion(ini_), "It appears that you have not filed a " + tail);
    prompter_.answerYes = false;
    std::vector<std::string> steps;
    auto quickExits = [&] { steps.push_back("quick exit"); };
    auto key = [&](int f) { steps.push_back("F" + std::to_string(f)); };
    // Answering no stops before either callback runs.
    EXPECT_FALSE(RopFiling::GoTo(ini_, prompter_, quickExits, key));
    EXPECT_TRUE(steps.empty());
    ini_.WriteFloat("ROP", "Rider Premium", 500);
    EXPECT_EQ(RopFiling::GoToQuestion(ini_), "");
    // The prompter would still answer no, but with both premiums filed the question is empty and
    // no box opens. The single box counted below comes from the refused attempt.
    EXPECT_TRUE(RopFiling::GoTo(ini_, prompter_, quickExits, key));
    // The quick exit has to come before the F9 key is sent.
    EXPECT_EQ(steps, (std::vector<std::string>{"quick exit", "F9"}));
    EXPECT_EQ(prompter_.boxes.size(), 1u);
}

}  // namespace
