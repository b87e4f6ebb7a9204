#include "calculators/windows/ifca_ria_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "calculators/windows/ifca_ria_transfer.h"
#include "calculators/windows/prem_entry_form.h"
#include "frame/widgets/xr_spin_edit.h"

namespace {

class CalcFormTest : public ::testing::Test {
protected:
    CalcFormTest() {
        TIfcaRiaForm::Services services;
        services.entryGrid = &grid;
        services.transfer = &transfer;
        services.runModal = [this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); };
        form = std::make_unique<TIfcaRiaForm>(std::move(services));
        form->Prepare('7', 45);
    }
    template <typename T>
    T& Child(const char* name) {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    void Click(const char* name) { QTest::mouseClick(&Child<QPushButton>(name), Qt::LeftButton); }

    TfrmPremEntry grid;
    TIFCARIAXFer transfer;
    std::function<int(QDialog&)> answer;
    std::unique_ptr<TIfcaRiaForm> form;
};

}  // namespace

TEST_F(CalcFormTest, OpeningShowsTheClientsAgesAndTheDefaults) {
    EXPECT_EQ(form->Pages().currentIndex(), 0);
    EXPECT_EQ(Child<TxrSpinEdit>("BreadwinnerAge").GetValue(), 45);
    EXPECT_EQ(Child<TxrSpinEdit>("NumYearsRequired").GetValue(), 19);
    EXPECT_EQ(Child<TxrSpinEdit>("seRetirementAge").GetValue(), 65);
    EXPECT_EQ(Child<TxrSpinEdit>("clYearsToInvest").GetValue(), 20);
    EXPECT_EQ(Child<QComboBox>("cbxGrossAnnualIncome").currentText(), "25000");
    EXPECT_EQ(Child<QComboBox>("cbxPercentageForDependents").currentText(), "80");
}

TEST_F(CalcFormTest, LeavingTheInflationRewritesItAndProposesTheInterest) {
    QLineEdit& inflation = Child<QLineEdit>("edIRCInflationRate");
    inflation.clear();
    QTest::keyClicks(&inflation, "4");
    emit inflation.editingFinished();
    EXPECT_EQ(inflation.text(), "04.00");
    EXPECT_EQ(Child<QLineEdit>("edIRCInterestRate").text(), "07.00");
}

TEST_F(CalcFormTest, VariableIncomeGridCancelledChangesNothingAndOkStoresIt) {
    Child<QComboBox>("cbxIFCAChoice").setCurrentIndex(3);
    ASSERT_EQ(form->Model().cbxIFCAChoice, 3);
    const int years = form->Model().NumYearsRequired1;
    answer = [this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &grid);
        EXPECT_EQ(grid.ActualValueChoice().text(), "Actual Value at 3.00% Inflation");
        grid.Grid().item(0, 2)->setText("1,000");
        grid.Grid().item(0, 1)->setText("2");
        return int(QDialog::Rejected);
    };
    Click("btVarIncome");
    EXPECT_EQ(form->Model().Pvac().GetPvAmount(0), 0);
    EXPECT_EQ(form->Model().NumYearsRequired1, years);

    answer = [this](QDialog&) {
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
        EXPECT_EQ(transfer.windowTitle(), "Transfer Capital to Retirement Investment Goal");
        transfer.Combo().setCurrentText("5,000");
        return int(QDialog::Accepted);
    };
    Click("XferToGoal");
    EXPECT_EQ(form->Pages().currentIndex(), 3);
    EXPECT_EQ(Child<QComboBox>("cbxInitial").currentText(), "5,000");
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
    EXPECT_EQ(grid.result(), int(QDialog::Rejected));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(radio.hasFocus());
    grid.hide();
}
