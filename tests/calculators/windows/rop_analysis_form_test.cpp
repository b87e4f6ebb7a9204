/*
 * Works the return-of-premium window as a user would and checks its labels, its model and the
 * messages it raises. The fixture gets the window through IncomeCalculatorWindows, whose ini
 * callback opens a file in a temporary folder, so a premium filed there before the window is shown
 * appears in its edits. Accepted premiums lead to a new cost difference, while refused ones lead
 * to a message and the return of the earlier text.
 */
#include "calculators/windows/rop_analysis_form.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "calculators/windows/income_calculator_windows.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "tests/support/temp_folder.h"

namespace {

// Messages and errors land in one list, so the tests check the wording and the count but not which
// of the two calls was used. Questions are answered no.
struct RopFormPrompter : Prompter {
    void Message(const std::string&, const std::string& text) override { said.push_back(text); }
    void Error(const std::string&, const std::string& text) override { said.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> said;
};

class RopFormTest : public ::testing::Test {
protected:
    RopFormTest() {
        IncomeCalculatorWindows::Needs needs;
        needs.prompter = &prompter;
        needs.programIni = [this] { return std::make_unique<IniFile>(folder.PathOf("Morva.ini")); };
        windows = std::make_unique<IncomeCalculatorWindows>(context, std::move(needs));
    }
    template <typename T>
    T& Child(TRopAnalysis& form, const char* name) {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    ProgramContext context{};
    TempFolder folder;
    RopFormPrompter prompter;
    std::unique_ptr<IncomeCalculatorWindows> windows;
};

}  // namespace

// A premium filed by a quote window shows when the window opens.
TEST_F(RopFormTest, ShowingLoadsTheFiledPremiumsAndRecalculateReads) {
    IniFile(folder.PathOf("Morva.ini")).WriteFloat("ROP", "Basic Premium", 1350.25);
    TRopAnalysis& form = windows->RopAnalysis();
    EXPECT_EQ(&form, &windows->RopAnalysis());
    form.show();
    EXPECT_EQ(Child<QLineEdit>(form, "ebROPBasicPrem").text(), "1,350.25");
    // The other premium stands at 2,000 here: 2,000 - 1,350.25 = 649.75.
    EXPECT_EQ(Child<QLabel>(form, "lbCostDiff").text(), "649.75");
    EXPECT_TRUE(Child<QLabel>(form, "lbROPIntRate").text().endsWith(" %"));

    QLineEdit& basic = Child<QLineEdit>(form, "ebROPBasicPrem");
    // More than the other premium of 2,000, so nothing is left as a cost difference: the rate
    // label reads N/A and one message is raised.
    basic.setText("2,500");
    QTest::mouseClick(&Child<QPushButton>(form, "btnROPRecalculate"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(form, "lbROPIntRate").text(), "N/A");
    ASSERT_EQ(prompter.said.size(), 1u);
    EXPECT_EQ(prompter.said[0].rfind("Please Note:", 0), 0u);

    Child<QComboBox>(form, "cbxROPYears").setCurrentText("10");
    EXPECT_EQ(Child<QLineEdit>(form, "ebROPTotalPremiums").text(), "0");
    EXPECT_EQ(Child<QLabel>(form, "lbROPTotalPrem").text(), "Total Premiums return in 10 years");
    form.hide();
}

// A premium edit refuses letters and amounts past the calculators' limit
// with a message and gets its text from before typing back, so the cost
// difference is worked out from it; an amount typed is grouped.
TEST_F(RopFormTest, APremiumEditRefusesWhatTheCalculatorsRefuseAndGroupsWhatItTakes) {
    TRopAnalysis& form = windows->RopAnalysis();
    form.show();
    form.activateWindow();
    // Keyboard focus is given only inside an active window, and the edits are checked when they
    // lose it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit& withFeature = Child<QLineEdit>(form, "ebROPPremRider");
    QLineEdit& basic = Child<QLineEdit>(form, "ebROPBasicPrem");
    // selectAll makes the keys replace the old text, Tab leaves the edit and so starts its check,
    // and processEvents lets work queued by the focus change finish before the caller looks.
    auto typeAndLeave = [](QLineEdit& edit, const char* text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    typeAndLeave(basic, "1350");
    EXPECT_EQ(basic.text(), "1,350.00");
    EXPECT_DOUBLE_EQ(form.Model().Difference(), 650);
    for (auto [edit, typed, said] : {std::tuple{&withFeature, "12x00", "is not a valid amount"},
                                     {&basic, "150000000", "is more than 99,999,999.99"},
                                     {&basic, "-500", "is less than 0"}}) {
        const QString before = edit->text();
        // Cleared on each pass, so the one message counted below belongs to this entry.
        prompter.said.clear();
        typeAndLeave(*edit, typed);
        ASSERT_EQ(prompter.said.size(), 1u) << typed;
        EXPECT_NE(prompter.said[0].find(std::string("'") + typed + "' " + said), std::string::npos)
            << prompter.said[0];
        EXPECT_EQ(edit->text(), before) << typed;
        EXPECT_DOUBLE_EQ(form.Model().Difference(), 650) << typed;
        // A refused edit has the focus again, although Tab had just left it.
        EXPECT_TRUE(edit->hasFocus()) << typed;
    }
    // Grouped, a typed amount is longer than the edits let the keyboard type;
    // it is shown and used whole.
    typeAndLeave(withFeature, "234567.89");
    typeAndLeave(basic, "123456.78");
    EXPECT_EQ(withFeature.text(), "234,567.89");
    EXPECT_EQ(basic.text(), "123,456.78");
    // 234,567.89 - 123,456.78 = 111,111.11, which comes out only if neither amount was cut short.
    EXPECT_DOUBLE_EQ(form.Model().Difference(), 111111.11);
    form.hide();
}
