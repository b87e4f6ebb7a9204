/*
 * Checks how questionnaire answers travel between HealthClients and the INI file Health.prm. Most
 * tests fill a slot, save it with HealthIni::SaveSlot or SaveAll, then load the file into new
 * HealthClients or inspect its keys and text. Slot n is stored in the section numbered n + 1, so
 * slot 0 is "Health Analyzer Client 1". Loading is expected to drop a part holding an impossible
 * value, and saving to leave a file alone when it cannot be read or written.
 */
#include "health/core/health_ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "platform/ini_file.h"
#include "tests/support/file_permissions.h"
#include "tests/support/temp_folder.h"

namespace {

// Every section answered, with values away from the defaults.
TQuestionnaireAnswers FullAnswers() {
    // Starting from the defaults gives every field not assigned below a defined value. The numbers
    // must stay within what loading accepts, or the round trip would lose the part they belong to.
    TQuestionnaireAnswers qa{};
    ResetAnswers(qa);
    qa.QAValid = 1;
    qa.AllowTobacco = qa.AllowHeightWeight = qa.AllowBloodPressure = qa.AllowCholesterol = 1;
    qa.AllowDriving = qa.AllowFamily = qa.AllowSubAbuse = 1;
    qa.AllowCigarettes = qa.AllowCigars = qa.AllowPipes = qa.AllowChewingTobacco = qa.AllowNicotinePatches = 1;
    qa.CurrCigarettes = 0;
    qa.AvgCigarettes = 20;
    qa.LastCigarettes = 4;
    qa.AvgCigars = 3;
    qa.LastPipe = 2;
    qa.CurrChewingTobacco = 0;
    qa.LastChewingTobacco = 9;
    qa.LastNicotinePatches = 1;
    qa.Weight = 260;
    qa.HeightFeet = 6;
    qa.HeightInches = 1;
    qa.SystolicPressure = 145;
    qa.DystolicPressure = 95;
    qa.CurrBloodPressureMed = 0;
    qa.BloodPressureControlDuration = 3;
    qa.TreatedForHighBloodPressure = 1;
    qa.LastTreatedHighBloodPressure = 5;
    qa.CholesterolLevel = 240;
    qa.HDLRatio = 4.25;
    qa.CholesterolControlDuration = 7;
    qa.TreatedForHighCholesterol = 1;
    qa.LastTreatedHighCholesterol = 8;
    for (int i = 0; i < 5; ++i) qa.MovingViolations[i] = static_cast<int16_t>(i + 1);
    qa.RecklessConviction = 1;
    qa.LastRecklessConviction = 2;
    qa.DwiConviction = 1;
    qa.LastDwiConviction = 6;
    qa.MoreThanOneAccident = 1;
    qa.LastMoreThanOneAccident = 3;
    qa.NumDeaths = 3;
    qa.NumContracted = 3;
    // Entries 0 to 2 are the three deaths and 3 to 5 the three contracted cases. Ages and diseases
    // depend on m, so a member saved under another's key shows up.
    for (int m = 0; m < 6; ++m) {
        qa.FamilyAttrib[m].AgeDied = static_cast<int16_t>(40 + m);
        qa.FamilyAttrib[m].AgeContracted = static_cast<int16_t>(30 + m);
        qa.FamilyAttrib[m].IsParent = m % 2;
        qa.FamilyAttrib[m].Diseases[m] = 1;
        qa.FamilyAttrib[m].Diseases[OvarianCancer] = 1;
    }
    qa.DrugAbuse = {1, 11};
    qa.AlcAbuse = {1, 4};
    return qa;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder_
// and sees no Health.prm from another.
class HealthIniTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_.PathOf("Health.prm"); }
    TempFolder folder_;
};

}  // namespace

TEST_F(HealthIniTest, EveryAnswerComesBackAfterSavingASlot) {
    HealthClients saved;
    saved.Client(1).QA = FullAnswers();
    IniFile ini(Path());
    HealthIni::SaveSlot(ini, saved, 1);
    // The key's digits are group and member: group 1 starts at entry 3, so member 2 is entry 5,
    // and its AgeDied is 40 + 5 = 45.
    EXPECT_EQ(ini.ReadInteger("Health Analyzer Client 2", "AgeDied12", 0), 45);  // third contracted member
    EXPECT_EQ(ini.ReadString("Health Analyzer Client 2", "HDL Ratio", ""), "4.25");
    EXPECT_FALSE(ini.SectionExists("Health Analyzer Client 1"));

    HealthClients loaded;
    // The first IniFile is still open here, so the answers must have reached the disk by the time
    // SaveSlot returned.
    HealthIni::Load(IniFile(Path()), loaded);
    // Comparing the raw bytes covers the whole struct, so a field added later is checked too,
    // provided FullAnswers gives it a value other than its default.
    EXPECT_EQ(std::memcmp(&loaded.Client(1).QA, &saved.Client(1).QA, sizeof(TQuestionnaireAnswers)), 0);
    EXPECT_FALSE(loaded.Client(0).QA.QAValid);
}

TEST_F(HealthIniTest, OnlyTheKeysOfAnsweredPartsAreWritten) {
    HealthClients saved;
    TQuestionnaireAnswers& qa = saved.Client(0).QA;
    qa.AllowDriving = 1;
    qa.DwiConviction = 1;
    qa.AllowFamily = 1;
    qa.NumDeaths = 1;
    // The unknown count is itself written as -1, but no contracted member's keys follow it.
    qa.NumContracted = -1;
    IniFile ini(Path());
    HealthIni::SaveSlot(ini, saved, 0);
    const std::string section = "Health Analyzer Client 1";
    // The test never sets QAValid itself, yet the saved section must read as valid.
    EXPECT_TRUE(ini.ReadBool(section, "Is Valid", false));
    EXPECT_TRUE(ini.ValueExists(section, "Last Dwi Conviction"));
    EXPECT_FALSE(ini.ValueExists(section, "Last Reckless Conviction"));
    EXPECT_FALSE(ini.ValueExists(section, "Weight"));
    EXPECT_FALSE(ini.ValueExists(section, "Allow Cigarettes"));
    // One death means that only member 0 of group 0 is written: 01 would be a second death and 10
    // the first contracted case.
    EXPECT_TRUE(ini.ValueExists(section, "CVD00"));
    EXPECT_FALSE(ini.ValueExists(section, "CVD01"));
    EXPECT_FALSE(ini.ValueExists(section, "CVD10"));
    EXPECT_EQ(ini.ReadInteger(section, "Number Contracted", 0), -1);
}

TEST_F(HealthIniTest, AnInvalidSectionLoadsTheDefaults) {
    folder_.WriteFile("Health.prm",
                      "[Health Analyzer Client 1]\nIs Valid=0\nAllow Weight=1\nWeight=300\n"
                      "[Health Analyzer Client 2]\nIs Valid=1\nAllow Driving=1\nMore Than One Accident=1\n"
                      "Last More Than One Accident=3\nReckless Conviction=0\nLast Reckless Conviction=4\n");
    HealthClients clients;
    // 99 is neither the file's 300 nor the default 150, so the 150 expected below proves that Load
    // resets the slot rather than skipping it.
    clients.Client(0).QA.Weight = 99;
    HealthIni::Load(IniFile(Path()), clients);
    EXPECT_FALSE(clients.Client(0).QA.QAValid);
    EXPECT_FALSE(clients.Client(0).QA.AllowHeightWeight);
    EXPECT_EQ(clients.Client(0).QA.Weight, 150);
    const TQuestionnaireAnswers& second = clients.Client(1).QA;
    EXPECT_TRUE(second.QAValid);
    EXPECT_TRUE(second.MoreThanOneAccident);
    EXPECT_EQ(second.LastMoreThanOneAccident, 3);
    // A year without its conviction is not read.
    EXPECT_EQ(second.LastRecklessConviction, 0);
}

TEST_F(HealthIniTest, ClosingAfterASwitchRewritesBothSectionsUnderTheirNewNumbers) {
    HealthClients clients;
    clients.Client(0).QA = FullAnswers();
    clients.Client(1).QA.QAValid = 1;
    clients.Client(1).QA.AllowHeightWeight = 1;
    clients.Client(1).QA.Weight = 123;
    clients.CopyClients(_clientinfo{}, _clientinfo{});
    {
        // The braces close this IniFile before SaveAll works on the same path. At this point
        // section 1 holds weight 260 and section 2 holds 123.
        IniFile ini(Path());
        HealthIni::SaveSlot(ini, clients, 0);
        HealthIni::SaveSlot(ini, clients, 1);
    }
    clients.SwapHealthClients(0, 1);
    // The callback takes a slot number and tells whether that client has changed; false for both
    // keeps both analyses. The swap happened only in memory, so SaveAll has to rewrite both
    // sections.
    HealthIni::SaveAll(Path(), clients, [](int) { return false; });

    HealthClients loaded;
    HealthIni::Load(IniFile(Path()), loaded);
    EXPECT_EQ(loaded.Client(0).QA.Weight, 123);
    EXPECT_EQ(loaded.Client(1).QA.Weight, 260);
    EXPECT_EQ(loaded.Client(1).QA.NumDeaths, 3);
}

TEST_F(HealthIniTest, ClosingInvalidatesAChangedClientAndDeletesAFileWithNothingToKeep) {
    HealthClients clients;
    clients.Client(0).QA = FullAnswers();
    clients.Client(1).QA = FullAnswers();
    clients.CopyClients(_clientinfo{}, _clientinfo{});
    {
        IniFile ini(Path());
        HealthIni::SaveSlot(ini, clients, 0);
        HealthIni::SaveSlot(ini, clients, 1);
    }
    // Client 2 changed: its section turns invalid, client 1's stays.
    HealthIni::SaveAll(Path(), clients, [](int n) { return n == 1; });
    EXPECT_TRUE(IniFile(Path()).ReadBool("Health Analyzer Client 1", "Is Valid", false));
    // The fallback is true, so a missing key would fail here: the section has to say false itself.
    EXPECT_FALSE(IniFile(Path()).ReadBool("Health Analyzer Client 2", "Is Valid", true));
    // SaveAll also drops the changed client's analysis from memory, not just from the file. The
    // deletion below depends on it, since only slot 0 is reset by hand.
    EXPECT_FALSE(clients.HealthAnalysisValid(1));

    // Now neither holds a valid analysis: the file goes.
    clients.ResetQA(0);
    HealthIni::SaveAll(Path(), clients, [](int) { return false; });
    EXPECT_FALSE(folder_.Exists("Health.prm"));
}

namespace {

// Values the questionnaire cannot enter, as a hand-edited or damaged file may
// hold them. Each makes its part unanswered, so no product is judged on it
// (an "HDL Ratio=nan" passed every product's cholesterol check; "Weight=70000"
// was read as 4,464), and every other part keeps its answers.
TEST_F(HealthIniTest, ValuesTheQuestionnaireCannotEnterLeaveTheirPartUnanswered) {
    // The order must match the answered array below, which is indexed by these values. Parts is
    // both the number of parts and the mark for a case where none is refused.
    enum Part { Tobacco, Weight, Pressure, Cholesterol, Driving, Family, Abuse, Parts };
    struct Case {
        const char* key;
        const char* value;
        Part part;  // Parts: a value it can enter, every part answered
    } cases[] = {
        {"HDL Ratio", "nan", Cholesterol},
        {"HDL Ratio", "inf", Cholesterol},
        {"HDL Ratio", "-5", Cholesterol},
        {"HDL Ratio", "100", Cholesterol},
        {"HDL Ratio", "9.5", Parts},
        {"Cholesterol Level", "1000", Cholesterol},
        {"Weight", "70000", Weight},
        {"Weight", "-150", Weight},
        {"Feet", "9", Weight},
        {"Inches", "12", Weight},
        {"Systolic Pressure", "-1", Pressure},
        {"Last Blood Pressure", "10", Pressure},
        {"Average Cigarettes", "0", Tobacco},
        {"Last Cigars", "255", Tobacco},
        {"Moving Violations 0", "12", Driving},
        {"Last Dwi Conviction", "-1", Driving},
        {"Number of Deaths", "7", Family},
        {"AgeDied00", "150", Family},
        {"DrugYearsSinceTreatment", "12", Abuse},
    };
    HealthClients saved;
    saved.Client(0).QA = FullAnswers();
    {
        IniFile ini(Path());
        HealthIni::SaveSlot(ini, saved, 0);
    }
    const std::string sound = folder_.ReadFile("Health.prm");
    for (const Case& c : cases) {
        // The file as saved, with the one line changed.
        std::string text = sound;
        // The leading newline ties the key to the start of a line; without it "Weight=" would also
        // be found inside "Allow Weight=".
        const size_t at = text.find("\n" + std::string(c.key) + "=");
        ASSERT_NE(at, std::string::npos) << c.key;
        const size_t end = text.find_first_of("\r\n", at + 1);
        // Only the text between the line breaks is replaced. For "Weight=260" end - at - 1 is 10,
        // the length of that line, so the line ending stays as saved.
        text.replace(at + 1, end - at - 1, std::string(c.key) + "=" + c.value);
        folder_.WriteFile("Health.prm", text);
        HealthClients loaded;
        HealthIni::Load(IniFile(Path()), loaded);
        const TQuestionnaireAnswers& qa = loaded.Client(0).QA;
        const TQuestionnaireAnswers& full = saved.Client(0).QA;
        const uint8_t answered[Parts] = {qa.AllowTobacco, qa.AllowHeightWeight, qa.AllowBloodPressure,
                                         qa.AllowCholesterol, qa.AllowDriving, qa.AllowFamily, qa.AllowSubAbuse};
        // part never reaches Parts, so a case marked Parts expects 1 for every part, while the
        // others expect 0 for exactly one.
        for (int part = 0; part < Parts; ++part)
            EXPECT_EQ(answered[part], part == c.part ? 0 : 1) << c.key << "=" << c.value << ", part " << part;
        // One refused part does not invalidate the section, because the other six are still
        // answered.
        EXPECT_TRUE(qa.QAValid) << c.key;
        // The refused value itself is never taken in.
        EXPECT_TRUE(std::isfinite(qa.HDLRatio)) << c.key;
        EXPECT_TRUE(qa.Weight >= 0 && qa.Weight <= 999) << c.key;
        // A refused part need not keep its saved value, so it is not compared. Parts is left out
        // as well, because there 9.5 rightly replaces the saved 4.25.
        if (c.part != Cholesterol && c.part != Parts) {
            EXPECT_EQ(qa.HDLRatio, full.HDLRatio) << c.key;
        }
        if (c.part != Weight) {
            EXPECT_EQ(qa.Weight, full.Weight) << c.key;
        }
        if (c.part != Family) {
            EXPECT_EQ(qa.FamilyAttrib[0].AgeDied, full.FamilyAttrib[0].AgeDied) << c.key;
        }
    }
}

}  // namespace

TEST_F(HealthIniTest, AnswersInAFileThatCannotBeReadOrWrittenAreNeverLost) {
    // Client 2's answers are in the file; this copy of the program could not
    // read it and so holds no analysis for anyone.
    HealthClients saved;
    saved.Client(1).QA = FullAnswers();
    saved.CopyClients(_clientinfo{}, _clientinfo{});
    {
        IniFile ini(Path());
        ASSERT_TRUE(HealthIni::SaveSlot(ini, saved, 1));
    }
    // The file's text before any fault; both cases must leave it exactly like this.
    const std::string earlier = folder_.ReadFile("Health.prm");
    struct Case {
        const char* fault;
        mode_t mode;
        const char* told;
    } cases[] = {
        {"unreadable", 0000, "\": Permission denied. Nothing was saved to it."},
        {"read-only", 0444, "\": the file is read-only."},
    };
    std::vector<std::string> told;
    // The report handler is shared by all IniFile objects, and this one writes into a local
    // vector, so it is removed again at the end of the test.
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Messages from the case before would otherwise still be at told[0], which is checked
        // below.
        told.clear();
        {
            // Permission bits do not hold back a process running as root, so the modes set below
            // only matter under ordinary file access.
            const OrdinaryFileAccess asAnAgent;
            chmod(Path().c_str(), c.mode);
            HealthClients clients;
            clients.Client(0).QA = FullAnswers();
            clients.CopyClients(_clientinfo{}, _clientinfo{});
            // Opened after the chmod, so that mode 0000 already blocks reading the earlier
            // answers.
            IniFile ini(Path());
            EXPECT_FALSE(HealthIni::SaveSlot(ini, clients, 0));
            if (c.mode == 0000) {
                // At closing, nothing seems worth keeping: the file stays all the same.
                HealthClients none;
                // With no analysis in either slot SaveAll would normally delete the file, as the
                // closing test above shows. A file that could not be read must not be taken for an
                // empty one.
                EXPECT_FALSE(HealthIni::SaveAll(Path(), none, [](int) { return false; }));
            }
            // Readable again before the comparison below, which has to open the file.
            chmod(Path().c_str(), 0644);
        }
        EXPECT_EQ(folder_.ReadFile("Health.prm"), earlier);
        ASSERT_FALSE(told.empty());
        // Only the first message is compared, as the unreadable case makes two save attempts and
        // may report more than once. The told text begins with the quote that closes the path.
        EXPECT_EQ(told[0], "Cannot " + std::string(c.mode == 0000 ? "read" : "save") + " \"" + Path() + c.told);
    }
    IniFile::SetProblemReport(nullptr);
}
