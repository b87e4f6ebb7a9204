// The IACA fields the filing of a quote writes: premium bands and amount texts.

#include "engine/pick12_filing/iaca_transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/info_rec.h"
#include "engine/base/money_text.h"

namespace {

class IacaTransferTest : public ::testing::Test {
protected:
    IacaTransferTest() {
        settings = std::make_unique<TInfoRec>();
        std::memset(static_cast<void*>(settings.get()), 0, sizeof(TInfoRec));
    }
    // Rows at consecutive ages from first, one premium each.
    static IacaPremiumTable Rows(int first, std::initializer_list<double> current,
                                 std::initializer_list<double> guaranteed = {}) {
        IacaPremiumTable table;
        int age = first;
        for (double premium : current) {
            table.rowAges[static_cast<size_t>(table.rows++)] = static_cast<int16_t>(age);
            table.current[static_cast<size_t>(age++)] = premium;
        }
        age = first;
        for (double premium : guaranteed) table.guaranteed[static_cast<size_t>(age++)] = premium;
        return table;
    }
    std::unique_ptr<TInfoRec> settings;
};

}  // namespace

TEST_F(IacaTransferTest, EqualPremiumsFormBandsEndingAtTheNextRowOrTheEndAge) {
    settings->xa_to_year[0][5] = 9;
    IacaTransfer::SetPremsAndYear(*settings, 0, false, false, Rows(40, {100, 100, 120, 120, 120}), 45, 40);
    EXPECT_EQ(settings->xa_max_fld_ptr[0], 2);
    EXPECT_EQ(settings->xa_to_year[0][0], 2);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][0], 100);
    EXPECT_EQ(settings->xa_to_year[0][1], 5);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][1], 120);
    EXPECT_EQ(settings->xa_to_year[0][5], 0);
    EXPECT_EQ(settings->xa_max_fld_ptr[1], 0);
}

TEST_F(IacaTransferTest, ScalesAndLimits) {
    // A current premium of 0 continues a band whose premium its guaranteed one equals.
    const IacaPremiumTable table = Rows(40, {130, 0, 0, 150}, {140, 130, 130, 180});
    IacaTransfer::SetPremsAndYear(*settings, 1, false, true, table, 50, 40);
    EXPECT_EQ(settings->xa_max_fld_ptr[1], 2);
    EXPECT_EQ(settings->xa_to_year[1][0], 3);
    EXPECT_DOUBLE_EQ(settings->xa_premium[1][0], 130);
    EXPECT_DOUBLE_EQ(settings->xa_premium[1][1], 150);
    EXPECT_EQ(settings->xa_to_year[1][1], 10);
    IacaTransfer::SetPremsAndYear(*settings, 1, true, true, table, 50, 40);
    EXPECT_EQ(settings->xa_max_fld_ptr[1], 3);
    EXPECT_EQ(settings->xa_to_year[1][0], 1);
    EXPECT_DOUBLE_EQ(settings->xa_premium[1][0], 140);
    EXPECT_EQ(settings->xa_to_year[1][1], 3);
    EXPECT_DOUBLE_EQ(settings->xa_premium[1][2], 180);

    // A premium out of range files 0; the end age below the issue age still
    // gives a to-year of 1.
    IacaTransfer::SetPremsAndYear(*settings, 0, false, false, Rows(40, {20000000}), 40, 40);
    EXPECT_EQ(settings->xa_to_year[0][0], 1);
    EXPECT_DOUBLE_EQ(settings->xa_premium[0][0], 0);
}

// The transfer files the face and the cash value in whole dollars, the cents cut.
TEST_F(IacaTransferTest, AmountTexts) {
    EXPECT_EQ(MoneyText::FaceField(std::floor(250000)), "00,250,000");
    EXPECT_EQ(MoneyText::FaceField(std::floor(1500000)), "01,500,000");
    EXPECT_EQ(MoneyText::FaceField(std::floor(5000)), "00,005,000");
    EXPECT_EQ(MoneyText::FaceField(std::floor(12345.67)), "00,012,345");
    EXPECT_EQ(MoneyText::FaceField(std::floor(0)), "00,000,000");
}
