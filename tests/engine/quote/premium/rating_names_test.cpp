#include <gtest/gtest.h>

#include <cstring>

#include "engine/data/modal_conversion.h"
#include "engine/quote/premium/rating_names.h"

namespace {

struct NameCase {
    int code;
    const char* text;
};

TEST(RatingNames, BestRatingTextsByCode) {
    const NameCase cases[] = {
        {0, "Quote all companies"},
        {1, "A++ Superior"},
        {2, "A+  Superior"},
        {4, "A-  Excellent"},
        {14, "E   Under State Supervision"},
        {15, "F   In Liquidation"},
        {16, "Not Assigned (show all with Best rating)"},
        {17, ""},
        {19, ""},
        {20, "NA-1   Special Data Filing"},
        {25, "NA-6   Reinsured by Unrated Reinsurer"},
        {26, "NA-8   Incomplete Financial Information"},
        {28, "NA-11  Rating Suspended"},
        {29, ""},
        {255, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(BestRatingName(c.code), c.text) << "code " << c.code;
}

TEST(RatingNames, BestSizeCategoryTextsByCode) {
    const NameCase cases[] = {
        {0, "Quote all companies"},
        {1, "Class XV    2,000 or more"},
        {5, "Class XI    750 to 1,000"},
        {8, "Class VIII  100 to 250"},
        {15, "Class I     Up to 1"},
        {16, "Not Assigned (show all with Best category)"},
        {-1, "Not Assigned (show all with Best category)"},
        {1000, "Not Assigned (show all with Best category)"},
    };
    for (const auto& c : cases) EXPECT_STREQ(BestSizeCategoryName(c.code), c.text) << "code " << c.code;
}

// The rating line prints a category from its seventh character, after "Class ",
// so every real category must carry that prefix.
TEST(RatingNames, BestSizeCategoriesShareTheClassPrefix) {
    for (int code = 1; code <= 15; ++code) {
        const char* name = BestSizeCategoryName(code);
        EXPECT_EQ(std::strncmp(name, "Class ", 6), 0) << "code " << code;
        EXPECT_NE(name[6], ' ') << "code " << code;
    }
}

TEST(RatingNames, WeissTextsKeepTheirBlanks) {
    const NameCase cases[] = {
        {0, "Quote all companies  "},
        {1, "A+ "},
        {2, "A  "},
        {12, "D- "},
        {13, "E+ Weak"},
        {15, "E- Weak"},
        {16, "F "},
        {17, "Unrated"},
        {-3, "Unrated"},
    };
    for (const auto& c : cases) EXPECT_STREQ(WeissRatingName(c.code), c.text) << "code " << c.code;
}

ModalFactorRecord Record(double factor, double divisor, double fee, char rounding) {
    ModalFactorRecord record{};
    record.factor = factor;
    record.divisor = divisor;
    record.modalFee = fee;
    record.rounding = rounding;
    return record;
}

struct ModalCase {
    const char* what;
    double premium;
    double factor;
    double divisor;
    double fee;
    char rounding;
    bool round;
    bool asIs;
    double expected;
};

TEST(ConvertToModal, TableOfRecords) {
    const ModalCase cases[] = {
        // An annual record hands the premium back without any rounding.
        {"annual, rounded", 1000.004, 1, 1, 0, 'U', true, false, 1000.004},
        {"annual, not rounded", 1000.004, 1, 1, 0, 'N', false, false, 1000.004},
        // As-is skips the shortcut: 1000.004 x 1 = 1000.004, up to cents 1000.01.
        {"annual as-is, rounded up", 1000.004, 1, 1, 0, 'U', true, true, 1000.01},
        {"annual as-is, not rounded", 1000.004, 1, 1, 0, 'U', false, true, 1000.004},
        // A fee makes the record non-annual: 1000.004 to cents 1000.00, x 1.
        {"factor 1 with a fee", 1000.004, 1, 1, 2.5, 'N', false, false, 1000.00},
        // 1000.004 to cents 1000.00, x 0.09 = 90.00.
        {"monthly", 1000.004, 0.09, 1, 0, 'N', false, false, 90.00},
        // As-is keeps the fraction of a cent: 1000.004 x 0.09 = 90.00036.
        {"monthly as-is", 1000.004, 0.09, 1, 0, 'N', false, true, 90.00036},
        // 123.45 x 0.0875 = 10.801875 cents-rounded by the record's letter.
        {"nearest", 123.45, 0.0875, 1, 0, 'N', true, false, 10.80},
        {"up", 123.45, 0.0875, 1, 0, 'U', true, false, 10.81},
        {"down", 123.45, 0.0875, 1, 0, 'D', true, false, 10.80},
        // 123.51 x 0.0875 = 10.807125.
        {"nearest goes up", 123.51, 0.0875, 1, 0, 'N', true, false, 10.81},
        {"other letter goes down", 123.51, 0.0875, 1, 0, ' ', true, false, 10.80},
        // 1000.005 to cents 1000.01 (halves up), x 1, to cents, / 4 = 250.0025.
        {"quarterly by divisor", 1000.005, 1, 4, 0, 'N', false, false, 250.0025},
        {"quarterly by divisor, nearest", 1000.005, 1, 4, 0, 'N', true, false, 250.00},
        {"quarterly by divisor, up", 1000.005, 1, 4, 0, 'U', true, false, 250.01},
        // 200 x 0.5 = 100, divisor 0 read as 1.
        {"divisor 0", 200, 0.5, 0, 0, 'N', true, false, 100.00},
        // As-is: 100.004 x 0.26 = 26.00104, to cents 26.00 before the divide, / 3.
        {"factor and divisor", 100.004, 0.26, 3, 0, 'D', false, true, 26.00 / 3},
        {"factor and divisor, down", 100.004, 0.26, 3, 0, 'D', true, true, 8.66},
        {"factor 0", 500, 0, 1, 0, 'N', true, false, 0},
    };
    for (const auto& c : cases) {
        ModalFactorRecord record = Record(c.factor, c.divisor, c.fee, c.rounding);
        EXPECT_NEAR(ConvertToModal(c.premium, record, c.round, c.asIs), c.expected, 1e-9) << c.what;
    }
}

// The divisor is mended in the record, so a record of factor 1 and divisor 0
// becomes an annual one: the first call rounds to cents, the second does not.
TEST(ConvertToModal, DivisorZeroIsStoredBackAsOne) {
    ModalFactorRecord record = Record(1, 0, 0, 'N');
    EXPECT_NEAR(ConvertToModal(100.004, record, false, false), 100.00, 1e-9);
    EXPECT_EQ(record.divisor, 1.0);
    EXPECT_EQ(ConvertToModal(100.004, record, false, false), 100.004);
}

TEST(ConvertToModal, OnlyTheDivisorIsChanged) {
    ModalFactorRecord record = Record(0.09, 12, 1.5, 'U');
    record.minimumModalPremium = 25;
    const ModalFactorRecord before = record;
    ConvertToModal(1000, record, true, false);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0);
}

TEST(ConvertToModal, ModalPremiumWithFeeRoundsThenAddsTheFee) {
    // 1000.004 to cents 1000.00, x 0.0875 = 87.50, + 2.25 = 89.75.
    ModalFactorRecord monthly = Record(0.0875, 1, 2.25, 'N');
    EXPECT_NEAR(ModalPremiumWithFee(1000.004, monthly, false), 89.75, 1e-9);
    // 123.45 x 0.0875 = 10.801875, up to 10.81, + 2.25 = 13.06.
    ModalFactorRecord roundedUp = Record(0.0875, 1, 2.25, 'U');
    EXPECT_NEAR(ModalPremiumWithFee(123.45, roundedUp, false), 13.06, 1e-9);
    // An annual record has no fee and takes no rounding.
    ModalFactorRecord annual = Record(1, 1, 0, 'U');
    EXPECT_EQ(ModalPremiumWithFee(1000.004, annual, false), 1000.004);
    // As-is with the annual record still rounds: up to 1000.01.
    EXPECT_NEAR(ModalPremiumWithFee(1000.004, annual, true), 1000.01, 1e-9);
}

TEST(ConvertToModal, PlainAndAnnualRecordTests) {
    struct {
        double factor;
        double divisor;
        double fee;
        bool plain;
        bool annual;
    } const cases[] = {
        {1, 1, 0, true, true},
        {1, 1, 3, true, false},
        {0, 1, 0, true, false},
        {0.09, 0, 0, true, false},
        {0, 0, 0, true, false},
        {0.09, 1, 0, false, false},
        {1, 12, 0, false, false},
        {2, 2, 0, false, false},
    };
    for (const auto& c : cases) {
        const ModalFactorRecord record = Record(c.factor, c.divisor, c.fee, 'N');
        EXPECT_EQ(IsPlainModalRecord(record), c.plain) << c.factor << " / " << c.divisor << " + " << c.fee;
        EXPECT_EQ(IsAnnualModalRecord(record), c.annual) << c.factor << " / " << c.divisor << " + " << c.fee;
    }
}

}  // namespace
