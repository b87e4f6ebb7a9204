// Preparing the process: the engine over the program folder, the first-run
// marker, the lock of an earlier run, the quote dates and the error display.

#include "frame/core/process_setup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/core/engine_wrappers.h"
#include "frame/core/named_settings.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Starts the program over folders in different states and checks what is left behind: the exit
// code, files, context fields and recorded boxes. Files and the clock are arranged before
// StartProgram where set-up itself has to see them. Later tests build on the running program for
// the quote dates and the data path, while the message tests need just the services that the
// fixture installs.
class ProcessSetUp : public FrameTest {};

TEST_F(ProcessSetUp, StartsTheEngineOverTheDemoData) {
    WriteDemoSet();
    // Stands for the lock of an earlier run; start-up must remove it and carry on.
    folder_.WriteFile("pell.lck", "");
    ASSERT_EQ(StartProgram(), 0);
    EXPECT_FALSE(folder_.Exists("pell.lck"));
    EXPECT_TRUE(folder_.Exists("email.tmp"));  // first run: no Morva.prm yet
    EXPECT_STREQ(Util::Context().IndexName, "PELL.PRM");
    // Compares the first 21 characters, the length of the expected name, so text after it does not
    // matter.
    EXPECT_EQ(std::string(Util::Context().Agency).substr(0, 21), "Demo Insurance Agency");
    EXPECT_STREQ(Util::Context().Agent, "Demo Agent");
    EXPECT_TRUE(Util::Context().EditAgent);
    EXPECT_TRUE(Util::Context().AutoDown);
    EXPECT_TRUE(Util::Context().QueryUser);
    EXPECT_NE(Util::InfoRec(), nullptr);
    EXPECT_TRUE(prompter_.boxes.empty());
}

TEST_F(ProcessSetUp, OverAnEmptyFolderTellsTheUserAndEndsWithCodeOne) {
    EXPECT_EQ(StartProgram(), 1);
    // Calling back on an empty vector is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(prompter_.boxes.empty());
    const auto& last = prompter_.boxes.back();
    EXPECT_EQ(last.kind, "error");
    // The phone number is left out of the comparison because it is a setting.
    EXPECT_EQ(last.text.rfind("Could Not Initialize system (Bad Pell.prm). Please call Vellomark at ", 0), 0u)
        << last.text;
}

TEST_F(ProcessSetUp, CopiesTheProgramIniToThePick12IniOnlyWhenThatIsMissing) {
    WriteDemoSet();
    folder_.WriteFile("Morva.prm", "[Prm]\r\nHint_1=1\r\n");
    ASSERT_EQ(StartProgram(), 0);
    EXPECT_FALSE(folder_.Exists("email.tmp"));
    EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[Prm]\r\nHint_1=1\r\n");
    // The running engine is taken down before the second start over the same folder.
    CallEngineDestructor(-1);
    // The hint goes from 1 to 0 in the program ini, yet Pick12.prm must keep 1 because it already
    // exists by the second start.
    folder_.WriteFile("Morva.prm", "[Prm]\r\nHint_1=0\r\n");
    ASSERT_EQ(StartProgram(), 0);
    EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[Prm]\r\nHint_1=1\r\n");
}

TEST_F(ProcessSetUp, TheFirstRunMarkerIsOneFileWhateverItsCase) {
    WriteDemoSet();
    // Without a Morva.prm this is a first run that wants a marker. The existing one differs in
    // case alone, and on a case-sensitive file system a careless check would add a second file.
    folder_.WriteFile("Email.tmp", "");
    ASSERT_EQ(StartProgram(), 0);
    EXPECT_TRUE(folder_.Exists("Email.tmp"));
    EXPECT_FALSE(folder_.Exists("email.tmp"));
}

TEST_F(ProcessSetUp, AProgramPathWithoutFoldersGivesAnEmptyProgramFolder) {
    WriteDemoSet();
    // Called directly because StartProgram would put the folder in front of the name. The start
    // still succeeds, as the working folder is the program folder.
    ASSERT_EQ(Util::ProcessSetUp("vellomark"), 0);
    EXPECT_STREQ(Util::Context().cwd, "");
}

// The dates printouts show, for rate data of a given date and a given today.
TEST_F(ProcessSetUp, QuoteDatesNeverPassTheNewestRateData) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    // The usable date is the earlier of the data date and today: data of 10 January read on 5
    // January gives 5 January. The last rate update lies one month before the data date, cut to
    // the length of that month, so 31 March gives 28 February, or 29 in 2024.
    struct Case {
        const char* topDate;
        LocalTime today;
        CalendarDate lastRateUpdate, usable;
        const char* print;
    } cases[] = {
        {"20260315", {2026, 3, 20}, {2026, 2, 15}, {2026, 3, 15}, "March 15, 2026"},
        {"20260110", {2026, 1, 5}, {2025, 12, 10}, {2026, 1, 5}, "January 5, 2026"},
        {"20260331", {2026, 4, 1}, {2026, 2, 28}, {2026, 3, 31}, "March 31, 2026"},
        {"20240331", {2024, 4, 1}, {2024, 2, 29}, {2024, 3, 31}, "March 31, 2024"},
    };
    for (const Case& c : cases) {
        std::snprintf(Util::InfoRec()->xtop_date, 11, "%s", c.topDate);
        // CalcDates reads today from this clock, so the clock and the record's date must both be
        // set before the call.
        clock_.now = c.today;
        Util::CalcDates();
        EXPECT_EQ(Util::Context().LastRateUpdate, c.lastRateUpdate) << c.topDate;
        EXPECT_EQ(Util::Context().UsableDate, c.usable) << c.topDate;
        EXPECT_EQ(PrintDateText(Util::Context()), c.print);
        char expected[9];
        std::snprintf(expected, sizeof expected, "%04d%02d%02d", c.usable.year, c.usable.month, c.usable.day);
        // The usable date also goes back into the engine's record as eight digits, 20260105 for
        // the second row.
        EXPECT_STREQ(Util::InfoRec()->xdate, expected);
    }
    // The context still holds the last row: data of 31 March 2024 seen on 1 April.
    EXPECT_EQ(Util::FormatMonthYear(Util::Context().LastRateUpdate), "February 2024");
    EXPECT_EQ(Util::FormatLongDate(Util::Context().MaxDate), "March 31, 2024");
    EXPECT_EQ(Util::FormatLongDate(Util::Context().Today), "April 1, 2024");
}

TEST_F(ProcessSetUp, TheCanadianEditionAlsoWritesTheFrenchPrintDate) {
    WriteDemoSet(true);
    // Set before the start, since set-up already works out the dates.
    clock_.now = {2026, 12, 16};
    ASSERT_EQ(StartProgram(), 0);
    // The demo data date is 1 December 2026, before today.
    EXPECT_EQ(PrintDateText(Util::Context()), "December 1, 2026");
    // The flag alone changes between the two reads; CalcDates is not run again.
    Util::Context().IsFrench = -1;
    EXPECT_EQ(PrintDateText(Util::Context()), "le 1 d\xE9" "cembre, 2026");
}

TEST_F(ProcessSetUp, EngineMessagesShowWithTheSupportLine) {
    // The text decides the form: a leading info only is cut off and no help line added, a %s is
    // replaced by the help line, and without either the help line follows on a new line. Just the
    // first %s is replaced.
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"info only Index rebuilt", " Index rebuilt"},
        {"Bad rate file", "Bad rate file\n\rPlease call Vellomark at 1-800-555-0142"},
        {"Update failed, %s today", "Update failed, Please call Vellomark at 1-800-555-0142 today"},
        // Outside text after the help line's place is shown as it is, never
        // read as a format.
        {"File C:\\%d%n%x %s and %s", "File C:\\%d%n%x Please call Vellomark at 1-800-555-0142 and %s"},
    };
    for (const Case& c : cases) {
        // Emptied so that the count of one covers this message alone.
        prompter_.boxes.clear();
        Util::DisplayCharMessage(c.message);
        ASSERT_EQ(prompter_.boxes.size(), 1u);
        EXPECT_EQ(prompter_.boxes[0].kind, "message");
        EXPECT_EQ(prompter_.boxes[0].text, c.shown);
    }
}

TEST_F(ProcessSetUp, TheSupportNumberIsASetting) {
    Util::SetIniPaths("");
    // Written after the paths are set and still honoured, so the number is looked up when help is
    // shown.
    folder_.WriteFile("app.prm", "[Support]\r\nPhone=1-888-555-0100\r\n");
    Util::ShowHelp("Stuck? ");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "Stuck? Help is a toll-free call away. Please call 1-888-555-0100 for assistance.");
}

TEST_F(ProcessSetUp, OnlyALoggedInNetworkUserReachesTheDataTwoFoldersUp) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    TInfoRec& record = *Util::InfoRec();
    // Both conditions are needed: a network number alone is not enough when the user is the
    // master.
    struct Case {
        uint8_t network;
        bool master;
        const char* prefix;
    } cases[] = {{0, false, ".\\"}, {1, true, ".\\"}, {1, false, "..\\..\\"}};
    for (const Case& c : cases) {
        record.Network = c.network;
        record.Master = c.master;
        EXPECT_EQ(Util::PrePendPath(), c.prefix);
    }
    SetClosingFlag(-1);
    // The last row left a network user who is not the master, so this true is the closing guard's
    // answer and not the record's.
    EXPECT_TRUE(Util::IsMaster());
}

}  // namespace
