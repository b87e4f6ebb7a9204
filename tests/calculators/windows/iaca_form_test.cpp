#include "calculators/windows/iaca_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "calculators/windows/prem_entry_form.h"
#include "engine/base/info_rec.h"
#include "frame/core/program_context.h"

namespace {

class IacaFormTest : public ::testing::Test {
protected:
    IacaFormTest() {
        settings = std::make_unique<TInfoRec>();
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
        settings->IACAClientInfo.ActualAge = 40;
        settings->xa_end_age = 96;
        settings->xa_interest_rate = 8;
        settings->xa_to_year[0][0] = 10;
        settings->xa_premium[0][0] = 500;
        TfrmIACA::Services services;
        services.entryGrid = &grid;
        services.saveSettings = [this] { ++saves; };
        services.runModal = [this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); };
        form = std::make_unique<TfrmIACA>(context, *settings, std::move(services));
    }
    template <typename T>
    T& Child(const char* name) {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    ProgramContext context{};
    std::unique_ptr<TInfoRec> settings;
    TfrmPremEntry grid;
    int saves = 0;
    std::function<int(QDialog&)> answer;
    std::unique_ptr<TfrmIACA> form;
};

}  // namespace

TEST_F(IacaFormTest, SpinArrowsFollowTheAgeRulesAndTheTaxShowsTheAfterTaxRate) {
    form->show();
    QSpinBox& age = Child<QSpinBox>("seAge");
    QSpinBox& endAge = Child<QSpinBox>("seEndAge");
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
    tax.home(false);
    QTest::keyClicks(&tax, "2500");
    EXPECT_EQ(tax.text(), "25.00");
    EXPECT_TRUE(after.isVisible());
    EXPECT_EQ(after.text(), "06.00");
}

TEST_F(IacaFormTest, ClosingStoresTheValuesAndPremiumEntryStoresTheRanges) {
    form->show();
    Child<QComboBox>("Face2").setEditText("1,500,000");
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
    EXPECT_STREQ(settings->xa_2_face, "01,500,000");
    form->close();
    EXPECT_GE(saves, 2);
}
