// The money texts, each variant on one table: zeros and their signs, the
// rounding at the half cent, separators, and the largest amounts.

#include "engine/base/money_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct AmountCase {
    double value;
    int decimals;
    const char* amount;   // Amount
    const char* dollars;  // Dollars
    const char* sign;     // SignedAmount
};

// 1.005 and 2.675 lie just below their halves as doubles and round down; 0.125
// and 0.375 are exact halves and round to the even cent.
const AmountCase kAmounts[] = {
    {0, 2, "0.00", "$0.00", "0.00"},
    {0, 0, "0", "$0", "0"},
    {-0.0, 2, "0.00", "$0.00", "0.00"},
    {-0.004, 2, "0.00", "$0.00", "-0.00"},
    {-0.4, 0, "0", "$0", "0"},
    {-0.6, 0, "-1", "-$1", "-1"},
    {0.005001, 2, "0.01", "$0.01", "0.01"},
    {-0.005001, 2, "-0.01", "-$0.01", "-0.01"},
    {1.005, 2, "1.00", "$1.00", "1.00"},
    {2.675, 2, "2.67", "$2.67", "2.67"},
    {0.125, 2, "0.12", "$0.12", "0.12"},
    {0.375, 2, "0.38", "$0.38", "0.38"},
    {999.995, 2, "1,000.00", "$1,000.00", "1,000.00"},
    {123, 0, "123", "$123", "123"},
    {-123, 0, "-123", "-$123", "-123"},
    {1234, 0, "1,234", "$1,234", "1,234"},
    {-1234.5, 2, "-1,234.50", "-$1,234.50", "-1,234.50"},
    {-999999, 0, "-999,999", "-$999,999", "-999,999"},
    {1234567.891, 2, "1,234,567.89", "$1,234,567.89", "1,234,567.89"},
    {1234.5, 3, "1,234.500", "$1,234.500", "1,234.500"},
    {9999999999.99, 2, "9,999,999,999.99", "$9,999,999,999.99", "9,999,999,999.99"},
    {-9999999999.99, 2, "-9,999,999,999.99", "-$9,999,999,999.99", "-9,999,999,999.99"},
    {1e15, 0, "1,000,000,000,000,000", "$1,000,000,000,000,000", "1,000,000,000,000,000"},
};

TEST(MoneyText, AmountsDollarsAndSignedAmounts) {
    for (const AmountCase& c : kAmounts) {
        EXPECT_EQ(MoneyText::Amount(c.value, c.decimals), c.amount) << c.value << " at " << c.decimals;
        EXPECT_EQ(MoneyText::Dollars(c.value, c.decimals), c.dollars) << c.value << " at " << c.decimals;
        EXPECT_EQ(MoneyText::SignedAmount(c.value, c.decimals), c.sign) << c.value << " at " << c.decimals;
    }
}

// The variants of one argument. Bracketed: a negative amount in brackets,
// never "(0.00)". PremiumField: the signed amount up to 99,999,999.99, past
// it the plain text cut to eleven characters before the separators go in.
// FaceField: the last eight digits, rounded to the dollar.
TEST(MoneyText, BracketedPremiumFieldAndFaceField) {
    using Variant = std::string (*)(double);
    const struct {
        Variant variant;
        double value;
        const char* text;
    } cases[] = {
        {MoneyText::Bracketed, 1234.56, "1,234.56"},
        {MoneyText::Bracketed, -1234.56, "(1,234.56)"},
        {MoneyText::Bracketed, -0.004, "0.00"},
        {MoneyText::Bracketed, 0, "0.00"},
        {MoneyText::Bracketed, -9999999999.99, "(9,999,999,999.99)"},
        {MoneyText::PremiumField, 0, "0.00"},
        {MoneyText::PremiumField, -0.004, "-0.00"},
        {MoneyText::PremiumField, 999.999, "1,000.00"},
        {MoneyText::PremiumField, 1234.56, "1,234.56"},
        {MoneyText::PremiumField, -1234.5, "-1,234.50"},
        {MoneyText::PremiumField, 99999999.99, "99,999,999.99"},
        {MoneyText::PremiumField, 123456789.5, "12,345,6789.5"},
        {MoneyText::PremiumField, 9999999999.99, "99,999,99999."},
        {MoneyText::FaceField, 0, "00,000,000"},
        {MoneyText::FaceField, 5000, "00,005,000"},
        {MoneyText::FaceField, 1500000, "01,500,000"},
        {MoneyText::FaceField, 249999.6, "00,250,000"},
        {MoneyText::FaceField, 99999999, "99,999,999"},
        {MoneyText::FaceField, 100000000, "00,000,000"},
        {MoneyText::FaceField, 123456789, "23,456,789"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.variant(c.value), c.text) << c.value;
}

TEST(MoneyText, NoNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(MoneyText::Amount(nan, 2), "out of range");
    EXPECT_EQ(MoneyText::Amount(-inf, 2), "out of range");
    EXPECT_EQ(MoneyText::Dollars(inf, 2), "out of range");
    EXPECT_EQ(MoneyText::Bracketed(-inf), "out of range");
    EXPECT_EQ(MoneyText::SignedAmount(nan, 2), "nan");
    EXPECT_EQ(MoneyText::SignedAmount(-inf, 0), "-inf");
    EXPECT_EQ(MoneyText::PremiumField(inf), "inf");
}

}  // namespace
