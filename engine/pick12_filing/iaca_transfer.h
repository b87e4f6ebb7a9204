#pragma once
// The interest-adjusted cost analysis (IACA) fields of the settings record as
// the filing of a quote fills them: the premium bands of one product from the
// quote's premium rows. Its amount texts ("00,250,000") are MoneyText::FaceField.

#include <array>
#include <cstdint>

struct TInfoRec;

// A copy of the quote's premium table for the transfer: premiums by age,
// and the ages at which the rows of the quote start.
struct IacaPremiumTable {
    static constexpr int Ages = 100;
    std::array<double, Ages> current{};
    std::array<double, Ages> guaranteed{};
    std::array<int16_t, Ages> rowAges{};
    int rows = 0;

    double Current(int row) const;
    double Guaranteed(int row) const;
};

namespace IacaTransfer {

inline constexpr int Bands = 57;
inline constexpr const char* ZeroAmount = "00,000,000";

// SetIACAPremsAndYear: bands of equal premiums of product slot 0 or 1 (any
// other counts as 1), to-years counted from the issue age, the last one ending
// at endAge. guaranteedScale files the guaranteed premiums; twoScales fills a
// zero current premium from the guaranteed one.
void SetPremsAndYear(TInfoRec& settings, int slot, bool guaranteedScale, bool twoScales,
                     const IacaPremiumTable& table, int endAge, int issueAge);

}  // namespace IacaTransfer
