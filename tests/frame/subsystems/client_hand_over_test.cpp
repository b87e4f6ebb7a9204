// The client hand-over files: what they set in the settings record, what they
// may not set, and that they are gone once read.

#include "frame/subsystems/client_hand_over.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/core/engine_wrappers.h"
#include "tests/support/test_program.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "engine/api/exports.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// A two-digit year yy is first taken as 1900 + yy, and moves to 2000 + yy when 1900 + yy + 99 lies
// before today's year. "15" would move, since 1915 + 99 = 2014, but 5 November 2015 is later than
// 1 June 2015, so 1915 stands. The text is read as day/month/year.
TEST(ClientHandOverDates, TwoDigitYearsFallInTheCenturyThatMakesThemPast) {
    // A fixed date keeps the expected centuries the same whatever day the test runs.
    const CalendarDate today{2015, 6, 1};
    struct Case {
        const char* text;
        CalendarDate date;
    } cases[] = {
        {"05/11/62", {1962, 11, 5}},    // 1962 + 99 is after 2015
        {"05/11/20", {1920, 11, 5}},    // 1920 + 99 is not before 2015
        {"05/11/10", {2010, 11, 5}},    // 1910 + 99 is before 2015
        {"05/11/15", {1915, 11, 5}},    // 2015 would lie after today
        {"05/11/1962", {1962, 11, 5}},  // a longer text: the year's last two digits
    };
    for (const Case& c : cases) {
        const auto date = Util::HandOverBirthDate(c.text, today);
        // The assertion must come first: the next line dereferences the result.
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(*date, c.date) << c.text;
    }
    // Empty text, a day that is no number and a month of 13 give no date at all rather than a
    // corrected one.
    EXPECT_FALSE(Util::HandOverBirthDate("", today));
    EXPECT_FALSE(Util::HandOverBirthDate("xx/11/62", today));
    EXPECT_FALSE(Util::HandOverBirthDate("05/13/62", today));
}

class ClientHandOver : public FrameTest {
protected:
    ClientHandOver() {
        // The ages expected below are counted from this date, so it is set before the program
        // starts.
        clock_.now = {2015, 6, 1, 12, 0, 0};
        WriteDemoSet();
        EXPECT_EQ(StartProgram(), 0);
        record_ = Util::InfoRec();
    }
    // Values from an earlier import stay in the record and the context, so a test that imports
    // several times also sees what a later file leaves alone.
    void Import(const std::string& text, const char* name = "client.prm") {
        folder_.WriteFile(name, text);
        Util::LoadClientIni(context_, TestProgram::Subsystems().quote);
    }

    // As a member it is built before the constructor body, so the recorders are already registered
    // when StartProgram runs. It is destroyed before the base fixture.
    RecordingSubsystems standIns_{&prompter_};
    TInfoRec* record_ = nullptr;
};

// The settings record is packed: its fields are copied before they are compared.
TEST_F(ClientHandOver, AValidFileFillsTheFirstClientAndIsDeleted) {
    // Sections count clients from 1 and the record from 0: [CLIENT 1] lands in ClientInfo[0].
    Import("[CLIENT 1]\r\nName=Jane Doe\r\nBirthdate=05/11/62\r\nSex=F\r\nSmoker=Y\r\nFaceAmount=250000\r\n"
           "[GENERAL]\r\nMenuchoice=3\r\nAgent=Pat Agent\r\n");
    const _clientinfo& client = record_->ClientInfo[0];
    EXPECT_STREQ(client.Name, "Jane Doe");
    // 5 November 1962 on 1 June 2015: 52 last birthday, 53 nearest.
    EXPECT_EQ(int{client.ActualAge}, 52);
    EXPECT_EQ(int{client.NearestAge}, 53);
    // The month counts from 0, so 10 is November, while the year is stored in full and not as
    // years since 1900.
    EXPECT_EQ(int{client.zebBirthDate.tm_mon}, 10);
    EXPECT_EQ(int{client.zebBirthDate.tm_year}, 1962);
    EXPECT_EQ(client.BirthDateInSync, 1);
    EXPECT_EQ(client.Male, 0);
    EXPECT_EQ(client.Smoker, 1);
    EXPECT_EQ(float{client.FaceAmount}, 250000.0f);
    EXPECT_EQ(record_->MenuChoice, '3');
    EXPECT_STREQ(record_->xagent_name, "Pat Agent");
    EXPECT_STREQ(context_.Agent, "Pat Agent");
    EXPECT_FALSE(folder_.Exists("client.prm"));
    // The reload is the last call recorded, so nothing is asked of the subsystems after it.
    EXPECT_EQ(standIns_.log.calls.back(), "QuoteWindows::ReloadClientControls");
}

TEST_F(ClientHandOver, BothNamesAreReadAndNothingWhileClosingOrSwitchedOff) {
    folder_.WriteFile("client.ini", "[CLIENT 2]\r\nName=Second\r\n");
    // With DelIni set the file is neither read nor deleted, which leaves it in place for the
    // second call to find.
    context_.DelIni = true;
    Util::LoadClientIni(context_, TestProgram::Subsystems().quote);
    EXPECT_TRUE(folder_.Exists("client.ini"));
    context_.DelIni = false;
    Util::LoadClientIni(context_, TestProgram::Subsystems().quote);
    EXPECT_STREQ(record_->ClientInfo[1].Name, "Second");
    EXPECT_FALSE(folder_.Exists("client.ini"));
}

TEST_F(ClientHandOver, AMenuChoiceOtherThanAWindowIsIgnored) {
    // A value that none of the choices below equals, so a wrongly accepted one would show.
    record_->MenuChoice = 'b';
    for (const char* choice : {"&", "I", "S", "0", "V"}) {
        Import(std::string("[GENERAL]\r\nMenuchoice=") + choice + "\r\n");
        EXPECT_EQ(record_->MenuChoice, 'b') << choice;
    }
    Import("[GENERAL]\r\nMenuchoice=9\r\n");
    EXPECT_EQ(record_->MenuChoice, '9');
}

TEST_F(ClientHandOver, TheFilingServerMustBeAnExistingFolder) {
    // A folder that does not exist rejects the location, and the UserID from the same file is
    // dropped with it.
    Import("[GENERAL]\r\nQuoteLocation=" + folder_.PathOf("nowhere") + "\r\nUserID=AB12\r\n");
    EXPECT_STREQ(context_.pxtQuoteLocation, "");
    EXPECT_STREQ(context_.PXTuserID, "");
    folder_.MakeFolder("filing");
    Import("[GENERAL]\r\nQuoteLocation=" + folder_.PathOf("filing") + "\r\nUserID=AB12345\r\nAgentID=7\r\n");
    EXPECT_EQ(std::string(context_.pxtQuoteLocation), folder_.PathOf("filing"));
    EXPECT_STREQ(context_.PXTuserID, "AB12");  // cut to its 4 characters
    EXPECT_STREQ(context_.PXTagentID, "7");
}

// The cases depend on their order, because a rejected value leaves the number from the case
// before: "57" still expects 12, and "NY" expects the Nevada number set by "nv".
TEST_F(ClientHandOver, TheStateIsANumberBelowFiftySevenOrACode) {
    char nevada[] = "NV";
    char newYork[] = "NY(B)";
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"57", 12},  // no such state: unchanged
        {"7", 7},
        {"nv", Util::LocGetStateNum(nevada)},
        {"NY", Util::LocGetStateNum(nevada)},  // looked up as a code; the list has none
        {"ny(b)", Util::LocGetStateNum(newYork)},
        {"ALL", 0},
    };
    for (const Case& c : cases) {
        Import(std::string("[GENERAL]\r\nState=") + c.text + "\r\n");
        EXPECT_EQ(record_->xstate_num, c.expected) << c.text;
    }
}

TEST_F(ClientHandOver, AtMostFiftySevenPremiumRowsAreTaken) {
    std::string text = "[IACA PRODUCT 1]\r\nCompanyName=A very long company name that does not fit its field at all\r\n";
    // Row index k holds year k + 1 and premium 100 + k + 0.5. Index 56, with year 57 and 156.5, is
    // the last one taken; indexes 57 to 59 are dropped.
    for (int row = 0; row < 60; ++row)
        text += "Year=" + std::to_string(row + 1) + "\r\nPremium=" + std::to_string(100 + row) + ".5\r\n";
    // A second section after the surplus rows shows that they do not stop the rest of the file
    // from being read.
    text += "[IACA PRODUCT 2]\r\nFaceAmount=1,250,000\r\n";
    Import(text);
    EXPECT_EQ(int{record_->xa_max_fld_ptr[0]}, 57);
    // Row k runs to the year before row k + 1's; the last to 57.
    EXPECT_EQ(int{record_->xa_to_year[0][0]}, 1);
    // Index 55 starts in year 56 and the next row in year 57, so it ends at 56.
    EXPECT_EQ(int{record_->xa_to_year[0][55]}, 56);
    EXPECT_EQ(int{record_->xa_to_year[0][56]}, 57);
    EXPECT_EQ(double{record_->xa_premium[0][56]}, 156.5);
    // The name in the file is longer than 40 characters and is cut there.
    EXPECT_EQ(std::strlen(record_->xa_1_comp_name), 40u);
    // The nine characters "1,250,000" are stored with a zero put in front.
    EXPECT_STREQ(record_->xa_2_face, "01,250,000");
    EXPECT_FALSE(folder_.Exists("client.prm"));
}

}  // namespace
