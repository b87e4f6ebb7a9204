// The About box: the version made from the build date, the data's dates, the
// click on the version, and the mail to support.

#include "app/windows/about_box_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/core/about_box.h"
#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "frame/core/process_setup.h"
#include "engine/api/exports.h"
#include "platform/ini_file.h"
#include "platform/mail_hand_off.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

// Checks the caption, click and contact rules as plain functions, then the window over a started
// demo program. The window tests share a fixture that puts a recording mail service among the
// program's services before the box is made, so a click on the mail button ends in a list the test
// can read. They compare the version label with VersionCaption of the real compile date, whose
// form the first test pins with fixed dates.
class RecordingMail : public MailHandOff {
public:
    bool Send(const MailMessage& message, std::string&) override {
        sent.push_back(message);
        return true;
    }
    std::vector<MailMessage> sent;
};

// The month and the time keep their leading zeros, the day drops its own, and of the seconds just
// the tens digit remains: Jan 5 at 08:07:06 gives 01.5 and ends in 08.07.0. The year is cut to 15
// for 2015 and to 9 for 2009, while 2026 stays whole.
TEST(AboutBoxVersion, IsMadeFromTheBuildDate) {
    struct Case {
        const char* compiled;
        const char* caption;
    } cases[] = {
        {"Dec 14 2015 11:56:03", "8.00.12.14.15.11.56.0"},
        {"Jan  5 2009 08:07:06", "8.00.01.5.9.08.07.0"},
        {"Jun 30 2026 23:59:59", "8.00.06.30.2026.23.59.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(About::VersionCaption(c.compiled), c.caption) << c.compiled;
}

TEST(AboutBoxVersion, AClickBetweenTheTwoWidthsShowsTheBuildDate) {
    struct Case {
        int x;
        bool shows;
    } cases[] = {{29, false}, {30, true}, {33, true}, {34, false}};
    // Both widths belong to the range: with 30 and 33, clicks at 30 and 33 count, those at 29 and
    // 34 do not.
    for (const Case& c : cases) EXPECT_EQ(About::ClickShowsCompileDate(c.x, 30, 33), c.shows) << c.x;
}

TEST(AboutBoxContact, SupportLinesComeFromTheGivenContextsSettings) {
    TempFolder folder;
    folder.WriteFile("app.prm", "[Support]\nPhone=1-800-555-0199\nEmail=help@agency.example\n");
    ProgramContext context{};
    context.AppInifile = folder.PathOf("app.prm");
    const std::vector<std::string> lines = About::ContactLines(context);
    // With fewer than two lines, size() - 2 below would wrap round to a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Support: help@agency.example");
    EXPECT_EQ(lines.back(), "Telephone: 1-800-555-0199");
}

class AboutBox : public FrameTest {
protected:
    void SetUp() override {
        WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        // The services hold a pointer to this fixture's member, so it is good only while the
        // fixture lives.
        TestProgram::Services().mail = &mail_;
        box_ = std::make_unique<TAboutBox>(TestProgram::Context(), TestProgram::Services());
        box_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    }
    void TearDown() override { box_.reset(); }
    RecordingMail mail_;
    std::unique_ptr<TAboutBox> box_;
};

TEST_F(AboutBox, ShowsTodayTheRateUpdateTheVersionAndTheLastDataUpdate) {
    EXPECT_EQ(box_->windowTitle(), "About Vellomark Quotation System");
    EXPECT_EQ(box_->TodayDate()->text().toStdString(), Util::FormatLongDate(TestProgram::Context().Today));
    EXPECT_EQ(box_->ReleaseDate()->text().toStdString(), Util::FormatMonthYear(TestProgram::Context().LastRateUpdate));
    EXPECT_EQ(box_->Version()->text().toStdString(), About::VersionCaption(About::CompileDate()));
    char updated[81] = {};
    GetLastUpdatedDate(updated, sizeof updated);
    // The demo data must carry a date, since without one the mid-month line would be hidden.
    ASSERT_STRNE(updated, "");
    EXPECT_TRUE(box_->MidMonthLabel()->isVisible());
    EXPECT_EQ(box_->MidMonthDate()->text().toStdString(), updated);
    EXPECT_EQ(box_->EmailButton()->text(), "support@vellomark.example");
    EXPECT_EQ(box_->Version()->textFormat(), Qt::PlainText);
}

TEST_F(AboutBox, HidesTheMidMonthLineWithoutADataUpdate) {
    box_->ShowTexts({"December 16, 2026", "December 2026", "", false});
    EXPECT_FALSE(box_->MidMonthLabel()->isVisible());
    EXPECT_FALSE(box_->MidMonthDate()->isVisible());
}

TEST_F(AboutBox, ClickingTheVersionAtItsSecondPointShowsTheBuildDate) {
    const QFontMetrics metrics(box_->Version()->font());
    // Measured in the label's own font, so the click lands at the end of "8.00." whatever font the
    // platform picks.
    const int x = metrics.horizontalAdvance("8.00.");
    QTest::mouseClick(box_->Version(), Qt::LeftButton, {}, QPoint(x, 2));
    EXPECT_EQ(box_->Version()->text().toStdString(), "Compiled " + About::CompileDate());
    QTest::mouseClick(box_->Version(), Qt::LeftButton, {}, QPoint(1, 2));
    EXPECT_EQ(box_->Version()->text().toStdString(), About::VersionCaption(About::CompileDate()));
}

TEST_F(AboutBox, TheMailButtonWritesToSupportWithTheVersionAndContactText) {
    QTest::mouseClick(box_->EmailButton(), Qt::LeftButton);
    ASSERT_EQ(mail_.sent.size(), 1u);
    const MailMessage& sent = mail_.sent[0];
    EXPECT_EQ(sent.to, (std::vector<std::string>{"support@vellomark.example"}));
    EXPECT_EQ(sent.subject, "about morva");
    const std::string version = About::VersionCaption(About::CompileDate());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with check.
    EXPECT_EQ(sent.body.rfind("Morva version " + version + "\n", 0), 0u) << sent.body;
    EXPECT_NE(sent.body.find("Support: support@vellomark.example\nTelephone: 1-800-555-0142\nUS Edition"),
              std::string::npos)
        << sent.body;

    // The extra text joins the version line as given, its own leading blank separating the two.
    box_->AboutsEmailWemb(" sample ABC missing");
    EXPECT_EQ(mail_.sent[1].body.rfind("Morva version " + version + " sample ABC missing\n", 0), 0u);
}

TEST_F(AboutBox, KeepsItsPlaceInTheProgramIni) {
    box_->move(120, 130);
    box_->hide();
    ::IniFile ini(TestProgram::Context().IniFile);
    // The default -1 marks a missing key, so 120 shows that the place was written by the time the
    // box was hidden.
    EXPECT_EQ(ini.ReadInteger("AboutBox", "Left", -1), 120);
    EXPECT_FALSE(ini.ValueExists("AboutBox", "Width"));
    box_->show();
    EXPECT_EQ(box_->pos(), QPoint(120, 130));
}

}  // namespace
