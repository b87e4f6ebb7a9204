/*
 * Works a TIfcaRiaForm as an agent would, by typing, leaving boxes and clicking, and compares the
 * boxes shown with the figures in its Model(). The premium entry grid and the transfer dialog are
 * real objects, but the form runs them through the test's `answer` function, which fills them in
 * and returns the dialog result. Messages go to a recording prompter, so a refused entry is
 * checked by the text it produced. Tests that depend on focus must first show and activate the
 * window, because an amount is judged when its box is left.
 */
#include "calculators/windows/ifca_ria_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "calculators/core/calc_texts.h"
#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/prem_entry_form.h"
#include "engine/base/money_text.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Opens the form for a client aged 45. Tests that need no focus use it unshown; the others call
// ShowActive first and enter amounts with TypeAndLeave.
class CalcFormTest : public ::testing::Test {
protected:
    CalcFormTest() {
        TIfcaRiaForm::Services services;
        services.entryGrid = &grid;
        services.transfer = &transfer;
        // Looks `answer` up at each call, so a test can give the same button a different reply the
        // second time. Without one the dialog counts as cancelled.
        services.runModal = [this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); };
        services.prompter = &prompter;
        form = std::make_unique<TIfcaRiaForm>(context, std::move(services));
        form->Prepare('7', 45);
    }
    template <typename T>
    T& Child(const char* name) {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    void Click(const char* name) { QTest::mouseClick(&Child<QPushButton>(name), Qt::LeftButton); }
    // The window shown and active, so that the focus moves as an agent moves it.
    void ShowActive() {
        form->show();
        form->activateWindow();
        // ASSERT returns from the function it stands in, so these helpers have to return void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Types the text over a box's text and leaves it with Tab.
    void TypeAndLeave(QComboBox& box, const char* text) {
        box.setFocus();
        ASSERT_TRUE(box.hasFocus());
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), text);
        // Tab goes to whichever widget has the focus. Leaving the box is what makes the form take
        // or refuse the text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Runs what leaving the box queued, so that the caller sees the final text, messages and
        // focus.
        QCoreApplication::processEvents();
    }

    ProgramContext context{};
    TfrmPremEntry grid;
    std::function<int(QDialog&)> answer;
    RecordingPrompter prompter;
    // Takes the prompter's address, so the prompter is declared before it; the form comes last and
    // is destroyed before the objects it was given.
    TIFCARIAXFer transfer{&prompter};
    std::unique_ptr<TIfcaRiaForm> form;
};

}  // namespace

TEST_F(CalcFormTest, OpeningShowsTheClientsAgesAndTheDefaults) {
    EXPECT_EQ(form->Pages().currentIndex(), 0);
    EXPECT_EQ(Child<TxrSpinEdit>("BreadwinnerAge").GetValue(), 45);
    EXPECT_EQ(Child<TxrSpinEdit>("NumYearsRequired").GetValue(), 19);
    EXPECT_EQ(Child<TxrSpinEdit>("seRetirementAge").GetValue(), 65);
    // The years to invest follow from the ages: 65 - 45 = 20.
    EXPECT_EQ(Child<TxrSpinEdit>("clYearsToInvest").GetValue(), 20);
    EXPECT_EQ(Child<QComboBox>("cbxGrossAnnualIncome").currentText(), "25000");
    EXPECT_EQ(Child<QComboBox>("cbxPercentageForDependents").currentText(), "80");
}

TEST_F(CalcFormTest, LeavingTheInflationRewritesItAndProposesTheInterest) {
    QLineEdit& inflation = Child<QLineEdit>("edIRCInflationRate");
    inflation.clear();
    QTest::keyClicks(&inflation, "4");
    // The window isn't shown, so the box has no focus to lose; the signal is sent by hand instead.
    // The 4 is rewritten as 04.00, and the interest proposed is 3 points above it, 07.00.
    emit inflation.editingFinished();
    EXPECT_EQ(inflation.text(), "04.00");
    EXPECT_EQ(Child<QLineEdit>("edIRCInterestRate").text(), "07.00");
}

TEST_F(CalcFormTest, VariableIncomeGridCancelledChangesNothingAndOkStoresIt) {
    Child<QComboBox>("cbxIFCAChoice").setCurrentIndex(3);
    ASSERT_EQ(form->Model().cbxIFCAChoice, 3);
    // Kept to show that neither the cancelled nor the accepted grid changes the length of the
    // period.
    const int years = form->Model().NumYearsRequired1;
    answer = [this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &grid);
        EXPECT_EQ(grid.ActualValueChoice().text(), "Actual Value at 3.00% Inflation");
        // Changes both the amount and the last year of the first range, so a cancel that let
        // either through would be noticed below.
        grid.Grid().item(0, 2)->setText("1,000");
        grid.Grid().item(0, 1)->setText("2");
        return int(QDialog::Rejected);
    };
    Click("btVarIncome");
    // The present/actual switch belongs to this calculator's use of the grid, so it must not be
    // hidden here.
    EXPECT_FALSE(grid.findChild<QWidget*>("PVAV")->isHidden());
    EXPECT_EQ(form->Model().Pvac().GetPvAmount(0), 0);
    EXPECT_EQ(form->Model().NumYearsRequired1, years);

    answer = [this](QDialog&) {
        // The range's last year is left alone this time, so the 1,000 has to apply from the first
        // year, index 0, through the last, index years - 1.
        grid.Grid().item(0, 2)->setText("1,000");
        return int(QDialog::Accepted);
    };
    Click("btVarIncome");
    EXPECT_DOUBLE_EQ(form->Model().Pvac().GetPvAmount(0), 1000);
    EXPECT_DOUBLE_EQ(form->Model().Pvac().GetPvAmount(years - 1), 1000);
    EXPECT_EQ(form->Model().NumYearsRequired1, years);
    EXPECT_NE(Child<QComboBox>("cbxInitial1").currentText(), "0.00");
}

TEST_F(CalcFormTest, TransferToTheGoalOpensTheInvestmentPage) {
    Child<TxrSpinEdit>("seRetirementAge1").SetValue(65);
    form->Pages().setCurrentIndex(1);
    answer = [this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &transfer);
        // The same dialog serves more than one transfer, so its title tells which one the form
        // prepared.
        EXPECT_EQ(transfer.windowTitle(), "Transfer Capital to Retirement Investment Goal");
        transfer.Combo().setCurrentText("5,000");
        return int(QDialog::Accepted);
    };
    Click("XferToGoal");
    EXPECT_EQ(form->Pages().currentIndex(), 3);
    EXPECT_EQ(Child<QComboBox>("cbxInitial").currentText(), "5,000.00");
    // The goal is the capital worked out on the page the transfer started from, while the 5,000
    // entered in the dialog becomes the initial amount.
    EXPECT_EQ(Child<QComboBox>("cbxInvestmentGoal").currentText(), Child<QComboBox>("cbxInitial1").currentText());
}

// Outside its grid the entry window moves the focus on Enter (never pressing
// OK) and back on Ctrl+B.
TEST_F(CalcFormTest, EnterAndCtrlBMoveBetweenTheEntryWindowsControls) {
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QWidget& radio = grid.ActualValueChoice();
    radio.setFocus();
    ASSERT_TRUE(radio.hasFocus());
    QTest::keyClick(&radio, Qt::Key_Return);
    EXPECT_FALSE(radio.hasFocus());
    EXPECT_TRUE(grid.isVisible());
    // Rejected is also a fresh dialog's result, so this shows that Enter accepted nothing; the
    // check above shows that it didn't close the window either.
    EXPECT_EQ(grid.result(), int(QDialog::Rejected));
    // Sent to the widget Enter moved to, since stepping back has to start from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(radio.hasFocus());
    grid.hide();
}

// A restart brings the boxes back from the ini after the labels were worked
// out from the defaults: they are worked out again from what is shown.
TEST(CalcFormRestart, LabelsAndResultsFollowTheRestoredBoxes) {
    TempFolder folder;
    const std::string path = folder.PathOf("settings.ini");
    ProgramContext context{};
    auto open = [&path, &context] {
        TIfcaRiaForm::Services services;
        // Each call opens the same path anew, so the second form can only know the first one's
        // entries through the file.
        services.ini = [&path] { return std::make_unique<IniFile>(path); };
        auto form = std::make_unique<TIfcaRiaForm>(context, std::move(services));
        form->Prepare('7', 35);
        return form;
    };
    {
        auto first = open();
        first->show();
        first->findChild<QComboBox*>("cbxGrossAnnualIncome")->setCurrentText("62500");
        first->findChild<TxrSpinEdit*>("NumYearsRequired")->SetValue(20);
        // 62,500 x 80 % = 50,000, against 20,000 from the default income of 25,000. A label left
        // at the defaults would therefore show after the restart.
        ASSERT_EQ(first->Model().lbNetReplacementForDependents, "50,000.00");
        // The first form is hidden and then destroyed at the end of this block, before the second
        // one opens and reads the file.
        first->hide();
    }
    auto second = open();
    second->show();
    EXPECT_EQ(second->findChild<QComboBox*>("cbxGrossAnnualIncome")->currentText(), "62500");
    EXPECT_EQ(second->findChild<QLabel*>("lbReplacementIncome")->text(), "50,000.00");
    EXPECT_EQ(second->findChild<QLabel*>("lbNetReplacementForDependents")->text(), "50,000.00");
    // The Income Replacement report's capital: 50,000 indexed for 20 years.
    second->Model().PrepareIncomeReplacement();
    // The figure matches 20 payments at the start of each year, rising 3 % and discounted at 6 %:
    // 50,000 x (1 - (1.03 / 1.06)^20) / (1 - 1.03 / 1.06).
    EXPECT_EQ(MoneyText::Amount(second->Model().Pvac().GetCapital(), 2), "771,761.23");
    second->hide();
}

TEST_F(CalcFormTest, LeavingAnAmountRecalculatesThePage) {
    ShowActive();
    form->Pages().setCurrentIndex(1);
    ASSERT_EQ(form->Model().cbxIFCAChoice, 1);  // capital from income and time
    QComboBox& capital = Child<QComboBox>("cbxInitial1");
    // A copy of the text from before the entry; the new income must give a different capital.
    const QString before = capital.currentText();
    TypeAndLeave(Child<QComboBox>("cbxIncome"), "60000");
    EXPECT_EQ(form->Model().cbxIncome, "60,000.00");
    EXPECT_EQ(Child<QComboBox>("cbxIncome").currentText(), "60,000.00");
    EXPECT_NE(capital.currentText(), before);
    // The box must show the calculator's own capital, formatted to two decimals, not merely some
    // new number.
    EXPECT_EQ(capital.currentText().toStdString(), MoneyText::Amount(form->Model().Pvac().GetCapital(), 2));
    EXPECT_DOUBLE_EQ(form->Model().Pvac().GetIncome(), 60000);
    EXPECT_TRUE(prompter.boxes.empty());
}

// Letters in an amount are named in a message; the box keeps its previous
// value and gets the focus back, and nothing is worked out from the letters.
TEST_F(CalcFormTest, LettersInAnAmountAreRefusedWithAMessage) {
    ShowActive();
    form->Pages().setCurrentIndex(1);
    QComboBox& income = Child<QComboBox>("cbxIncome");
    const QString capital = Child<QComboBox>("cbxInitial1").currentText();
    const std::string previous = form->Model().cbxIncome;
    // The second text has the letter O in place of a zero. It starts with a valid digit, so it
    // also catches a reading that stops at the first letter and takes the 2.
    for (const char* typed : {"abc", "2O000"}) {
        // Emptied for each entry, so that the count below is of this entry's messages alone.
        prompter.boxes.clear();
        TypeAndLeave(income, typed);
        ASSERT_EQ(prompter.boxes.size(), 1u) << typed;
        EXPECT_EQ(prompter.boxes[0].kind, "error");
        EXPECT_NE(prompter.boxes[0].text.find("Income"), std::string::npos) << prompter.boxes[0].text;
        EXPECT_NE(prompter.boxes[0].text.find(std::string("'") + typed + "'"), std::string::npos)
            << prompter.boxes[0].text;
        EXPECT_EQ(form->Model().cbxIncome, previous);
        EXPECT_EQ(income.currentText().toStdString(), previous);
        EXPECT_EQ(Child<QComboBox>("cbxInitial1").currentText(), capital);
        // The focus must be back in the box, otherwise the agent would have to find the refused
        // amount again.
        EXPECT_TRUE(income.hasFocus());
    }
    form->Pages().setCurrentIndex(0);
    QComboBox& gross = Child<QComboBox>("cbxGrossAnnualIncome");
    TypeAndLeave(gross, "abc");
    EXPECT_EQ(gross.currentText(), "25000");
    // Still 25,000 x 80 % = 20,000: the refused letters left the dependents' figure on the first
    // page alone.
    EXPECT_EQ(form->Model().lbNetReplacementForDependents, "20,000.00");
}

// A refused entry (letters, or more than the calculators take) brings back
// the box's value from before it was typed into, and what was worked out
// from it, not a part of the entry the box took on the way.
TEST_F(CalcFormTest, ARefusedAmountBringsBackTheValueFromBeforeTyping) {
    ShowActive();
    form->Pages().setCurrentIndex(1);
    Child<QComboBox>("cbxIFCAChoice").setCurrentIndex(0);  // income from capital and time
    QComboBox& capital = Child<QComboBox>("cbxInitial1");
    QComboBox& income = Child<QComboBox>("cbxIncome");
    TypeAndLeave(capital, "740000");
    ASSERT_EQ(capital.currentText(), "740,000.00");
    // In this mode the income is worked out from the capital, so it would move if part of a
    // refused entry had been used on the way.
    const QString incomeShown = income.currentText();
    // Each text passes through acceptable amounts while it is typed: 12 before the x, or
    // 12,000,000 before the last zero. Falling back to such a part instead of 740,000.00 is what
    // the checks below rule out.
    for (const char* typed : {"12x00", "120000000", "2,345,678,901.23"}) {
        prompter.boxes.clear();
        TypeAndLeave(capital, typed);
        ASSERT_EQ(prompter.boxes.size(), 1u) << typed;
        EXPECT_NE(prompter.boxes[0].text.find(std::string("'") + typed + "'"), std::string::npos)
            << prompter.boxes[0].text;
        EXPECT_EQ(capital.currentText(), "740,000.00") << typed;
        EXPECT_EQ(income.currentText(), incomeShown) << typed;
        EXPECT_DOUBLE_EQ(form->Model().Pvac().GetCapital(), 740000) << typed;
        EXPECT_TRUE(capital.hasFocus());
    }
    // After the loop the list holds the message for the last entry, which is refused for its size,
    // so the limit must be named in it.
    EXPECT_NE(prompter.boxes[0].text.find("99,999,999.99"), std::string::npos) << prompter.boxes[0].text;
}

// The transfer dialog's amount goes into a box: it refuses what the box would.
TEST_F(CalcFormTest, TheTransferDialogRefusesAnAmountTheBoxesRefuse) {
    // Filled from the form's model and used directly, without the form's button, so that the OK
    // button alone decides the result.
    transfer.SetValues(form->Model().RiaTransferRequest());
    QPushButton* ok = nullptr;
    for (QPushButton* button : transfer.findChildren<QPushButton*>())
        if (button->text() == "OK") ok = button;
    ASSERT_NE(ok, nullptr);
    // Sets a known starting result: if it is still Rejected after the click, OK did not accept the
    // amount.
    transfer.setResult(QDialog::Rejected);
    transfer.Combo().setCurrentText("150000000");
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // rfind from position 0 finds the text only at the very start, so this checks how the message
    // begins and leaves its ending open.
    EXPECT_EQ(prompter.boxes[0].text.rfind("Remaining Capital: '150000000' is more than 99,999,999.99", 0), 0u)
        << prompter.boxes[0].text;
    EXPECT_EQ(transfer.result(), int(QDialog::Rejected));
    transfer.Combo().setCurrentText("25000");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(transfer.result(), int(QDialog::Accepted));
    // Passes the accepted values on by hand, because no form button ran the dialog. The typed
    // 25000 arrives formatted like the boxes' own amounts.
    form->Model().ApplyRiaTransfer(transfer.Values());
    EXPECT_EQ(form->Model().cbxRemaingCap, "25,000.00");
}

// Enter ends the cell's edit with the typed value, then moves on.
TEST_F(CalcFormTest, EnterInTheEntryGridKeepsTheTypedValue) {
    EntryGridRequest request;
    request.maxYears = 56;
    request.lastYear = 57;
    // With the same amount in every year, the first row reaches to year 56, the request's
    // maxYears.
    request.values.fill(1000);
    grid.SetupForCalculator(request);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QTableWidget& cells = grid.Grid();
    ASSERT_GE(cells.rowCount(), 1);
    ASSERT_EQ(cells.item(0, 1)->text(), "56");
    cells.setCurrentCell(0, 1);
    cells.editItem(cells.item(0, 1));
    // Editing a cell puts a line edit over it that takes the focus. The keys must go to that
    // editor, because the typed text is there until the edit ends.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "30");
    QTest::keyClick(editor, Qt::Key_Return);
    // Ending the edit and moving on may be queued one after the other, so events are run twice
    // before the cell and the current column are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The value must have reached the model as well as the table's cell; the current cell then
    // moves from column 1 to the amount in column 2.
    EXPECT_EQ(grid.Model().rows[0].to, "30");
    EXPECT_EQ(cells.item(0, 1)->text(), "30");
    EXPECT_EQ(cells.currentColumn(), 2);
    grid.hide();
}
