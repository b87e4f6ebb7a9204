/*
 * Drives a TfrmIACA window through its named controls and checks what reaches the settings record
 * it was built on. The window's outside effects come in through its Services: saving is a counter,
 * and a dialog the window would run modally goes to the test's `answer` function instead. A test
 * therefore sets `answer` before clicking the button that opens the dialog, does the user's part
 * inside it and returns the dialog result. The checks after the click then read the record, where
 * both products' values are kept by index, 0 for product 1 and 1 for product 2.
 */
#include "calculators/windows/iaca_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "calculators/windows/iaca_report_form.h"
#include "calculators/windows/prem_entry_form.h"
#include "engine/base/info_rec.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// The record covers ages 40 to 96, which is 96 - 40 + 1 = 57 years, and holds one premium range
// for product 1: 500 up to year 10.
class IacaFormTest : public ::testing::Test {
protected:
    IacaFormTest() {
        settings = std::make_unique<TInfoRec>();
        // Zero bytes make every number 0 and every character array an empty string, so only the
        // fields set below carry a value.
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
        settings->IACAClientInfo.ActualAge = 40;
        settings->xa_end_age = 96;
        settings->xa_interest_rate = 8;
        settings->xa_to_year[0][0] = 10;
        settings->xa_premium[0][0] = 500;
        TfrmIACA::Services services;
        services.entryGrid = &grid;
        services.saveSettings = [this] { ++saves; };
        // `answer` is read at each call, not when the window is built, so a test can change it
        // between clicks. With none set, a dialog counts as cancelled.
        services.runModal = [this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); };
        form = std::make_unique<TfrmIACA>(context, *settings, std::move(services));
    }
    template <typename T>
    T& Child(const char* name) {
        // findChild matches the type as well as the object name, so a control that changed its
        // class is reported missing too.
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    ProgramContext context{};
    std::unique_ptr<TInfoRec> settings;
    TfrmPremEntry grid;
    int saves = 0;
    std::function<int(QDialog&)> answer;
    // Declared last so that it is destroyed first: the window was given the record, the grid and
    // callbacks into this fixture.
    std::unique_ptr<TfrmIACA> form;
};

}  // namespace

TEST_F(IacaFormTest, SpinArrowsFollowTheAgeRulesAndTheTaxShowsTheAfterTaxRate) {
    form->show();
    QSpinBox& age = Child<QSpinBox>("seAge");
    QSpinBox& endAge = Child<QSpinBox>("seEndAge");
    // The end age is already at its limit, so the step up does nothing. Lowering the age from 40
    // to 39 takes the end age along to 95, and the span stays 57 years.
    endAge.stepBy(1);
    EXPECT_EQ(endAge.value(), 96);
    age.stepBy(-1);
    EXPECT_EQ(age.value(), 39);
    EXPECT_EQ(endAge.value(), 95);

    QLineEdit& after = Child<QLineEdit>("AfterTax");
    EXPECT_FALSE(after.isVisible());
    // Typed key by key from the start of the edit, as the user does.
    QLineEdit& tax = Child<QLineEdit>("TaxRate");
    tax.setFocus();
    // The cursor goes to the start without selecting anything: the four digits overtype the ones
    // shown and the point stays where it is, giving 25.00. The after-tax rate is then 8 x (1 -
    // 0.25) = 6.
    tax.home(false);
    QTest::keyClicks(&tax, "2500");
    EXPECT_EQ(tax.text(), "25.00");
    EXPECT_TRUE(after.isVisible());
    EXPECT_EQ(after.text(), "06.00");
}

TEST_F(IacaFormTest, ClosingStoresTheValuesAndPremiumEntryStoresTheRanges) {
    form->show();
    Child<QComboBox>("Face2").setEditText("1,500,000");
    // Plays the user in the premium grid: the record's single range arrives as one row, and a
    // second one for years 11 to 20 is added to the model. ShowRows brings the table in line with
    // the model before the dialog is accepted.
    answer = [this](QDialog& dialog) {
        EXPECT_EQ(&dialog, &grid);
        EXPECT_EQ(grid.Model().rows.size(), 1u);
        EXPECT_EQ(grid.Model().MaxYearsConsidered, 57);
        // The analysis's premiums have no present/actual switch.
        EXPECT_TRUE(grid.findChild<QWidget*>("PVAV")->isHidden());
        grid.Model().rows.push_back({"11", "20", "250.00"});
        grid.ShowRows();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(&Child<QPushButton>("PremiumEntry1"), Qt::LeftButton);
    EXPECT_EQ(settings->xa_to_year[0][1], 20);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][1], 250);
    // Stored with leading zeros, ten characters wide, and already in the record before the window
    // is closed.
    EXPECT_STREQ(settings->xa_2_face, "01,500,000");
    form->close();
    EXPECT_GE(saves, 2);
}

// From an empty window, with nothing ever filed into it, an agent types the
// analysis in: each product's premium grid opens with a range to fill, and
// the analysis shows the premiums typed.
TEST_F(IacaFormTest, AnIacaEnteredByHandFromAnEmptyWindowAnalysesThePremiumsTyped) {
    // Clears the ages and the premium range the fixture filled in, before show() brings the window
    // up.
    std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Selecting the old content first makes the typing replace it. The keys go to the widget that
    // holds the focus, which is why the window has to be active, and Tab leaves the box so that
    // its entry is taken.
    auto typeAndLeave = [](QWidget& box, const char* text) {
        box.setFocus();
        if (auto* spin = qobject_cast<QSpinBox*>(&box)) spin->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(&box)) edit->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(&box)) combo->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    typeAndLeave(Child<QLineEdit>("ClientName"), "Ada Client");
    typeAndLeave(Child<QSpinBox>("seAge"), "45");
    typeAndLeave(Child<QSpinBox>("seEndAge"), "54");
    QLineEdit& interest = Child<QLineEdit>("InterestRate");
    interest.setFocus();
    interest.home(false);
    QTest::keyClicks(&interest, "0500");
    typeAndLeave(Child<QLineEdit>("Company1"), "North Life");
    typeAndLeave(Child<QLineEdit>("Product1"), "Term 10");
    typeAndLeave(Child<QComboBox>("Face1"), "250000");
    typeAndLeave(Child<QLineEdit>("Company2"), "South Life");
    typeAndLeave(Child<QLineEdit>("Product2"), "Level 10");
    typeAndLeave(Child<QComboBox>("Face2"), "250000");
    EXPECT_EQ(Child<QComboBox>("Face1").currentText(), "250,000");

    const char* premium = nullptr;
    // Serves both products: `premium` is captured by reference and set before each click.
    answer = [this, &premium](QDialog& dialog) {
        EXPECT_EQ(&dialog, &grid);
        QTableWidget& cells = grid.Grid();
        EXPECT_EQ(cells.rowCount(), 1);
        // An EXPECT does not stop the function, so this return keeps the item() calls below from
        // using a row that isn't there.
        if (cells.rowCount() != 1) return int(QDialog::Rejected);
        EXPECT_EQ(cells.item(0, 0)->text(), "1");
        EXPECT_EQ(cells.item(0, 1)->text(), "10");  // ages 45 to 54
        EXPECT_EQ(cells.item(0, 2)->text(), "0.00");
        grid.show();
        grid.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
        const QModelIndex amount = cells.model()->index(0, 2);
        cells.setCurrentIndex(amount);
        cells.edit(amount);
        QTest::keyClicks(QApplication::focusWidget(), premium);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (QPushButton* button : grid.findChildren<QPushButton*>())
            if (button->text().remove('&') == "OK") QTest::mouseClick(button, Qt::LeftButton);
        // Hands back the result the OK button left, so the premium is stored only if the click
        // really accepted the dialog.
        return grid.result();
    };
    premium = "845";
    QTest::mouseClick(&Child<QPushButton>("PremiumEntry1"), Qt::LeftButton);
    premium = "900";
    QTest::mouseClick(&Child<QPushButton>("PremiumEntry2"), Qt::LeftButton);
    EXPECT_EQ(settings->xa_to_year[0][0], 10);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][0], 845);
    EXPECT_DOUBLE_EQ(settings->xa_premium[1][0], 900);

    answer = [](QDialog& dialog) {
        auto* report = qobject_cast<TfrmIACAReport*>(&dialog);
        EXPECT_NE(report, nullptr);
        if (!report) return int(QDialog::Rejected);
        QTableWidget& rows = report->Grid();
        EXPECT_EQ(rows.rowCount(), 10);
        if (rows.rowCount() != 10) return int(QDialog::Rejected);
        // Year 1: premiums 845 and 900; the 55 a year saved by product 1
        // lost at 5 %: -55 x 1.05 = -57.75.
        EXPECT_EQ(rows.item(0, 2)->text(), "845.00");
        EXPECT_EQ(rows.item(0, 3)->text(), "900.00");
        EXPECT_EQ(rows.item(0, 4)->text(), "-55.00");
        EXPECT_EQ(rows.item(0, 5)->text(), "-57.75");
        // The last row is year 10: 45 + 9 = 54, the end age included.
        EXPECT_EQ(rows.item(9, 1)->text(), "54");
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(&Child<QPushButton>("DisplayYearByYear"), Qt::LeftButton);
    EXPECT_STREQ(settings->xa_1_comp_name, "North Life");
    grid.hide();
}

// Closing the window from a box is leaving it: an amount the box refuses is
// not stored, the earlier one is.
TEST_F(IacaFormTest, ClosingFromABoxWithARefusedAmountStoresTheEarlierAmount) {
    RecordingPrompter prompter;
    TfrmIACA::Services services;
    services.prompter = &prompter;
    // Set before the window is built, so this is the earlier amount the box starts from.
    std::strcpy(settings->xa_2_face, "00,300,000");
    TfrmIACA window(context, *settings, std::move(services));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QComboBox* face = window.findChild<QComboBox*>("Face2");
    face->setFocus();
    face->lineEdit()->selectAll();
    QTest::keyClicks(face, "150000000");
    window.close();
    // Runs what closing may have queued before the messages are counted; exactly one is expected.
    QCoreApplication::processEvents();
    EXPECT_STREQ(settings->xa_2_face, "00,300,000");
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text.rfind("Product #2 Face Amount: '150000000' is more than 99,999,999", 0), 0u)
        << prompter.boxes[0].text;
}
