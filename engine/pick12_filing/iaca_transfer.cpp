/*
 * Cuts a list of premiums by age into bands of equal premium, each stored with the policy year it
 * runs to. Rows are translated to ages by the table's two readers, which give 0 for an age outside
 * it, and the bands left over are zeroed.
 */
#include "engine/pick12_filing/iaca_transfer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/info_rec.h"

namespace {

constexpr double IacaHighestPremium = 10000000;

}  // namespace

// The row itself is not checked and must be one the table holds; only its age is.
double IacaPremiumTable::Current(int row) const {
    const int age = rowAges[static_cast<size_t>(row)];
    return age >= 0 && age < Ages ? current[static_cast<size_t>(age)] : 0;
}

double IacaPremiumTable::Guaranteed(int row) const {
    const int age = rowAges[static_cast<size_t>(row)];
    return age >= 0 && age < Ages ? guaranteed[static_cast<size_t>(age)] : 0;
}

namespace IacaTransfer {

void SetPremsAndYear(TInfoRec& settings, int slot, bool guaranteedScale, bool twoScales,
                     const IacaPremiumTable& table, int endAge, int issueAge) {
    const int p = slot == 0 ? 0 : 1;
    // When the current scale of a two-scale product is filed, rows without a current premium
    // borrow the guaranteed one.
    const bool fillFromGuaranteed = twoScales && !guaranteedScale;
    const int rows = std::clamp(table.rows, 0, Bands);
    auto premiumOf = [&](int row) {
        if (guaranteedScale) return table.Guaranteed(row);
        const double current = table.Current(row);
        return fillFromGuaranteed && current == 0 ? table.Guaranteed(row) : current;
    };
    int bands = 0;
    int row = 0;
    while (row < rows && bands < Bands) {
        const double premium = premiumOf(row);
        int next = row + 1;
        while (next < rows) {
            // A borrowed premium counts as equal too, so a band can run on from current into
            // guaranteed rows.
            const bool equal = guaranteedScale ? table.Guaranteed(next) == premium
                                               : table.Current(next) == premium ||
                                                     (fillFromGuaranteed && table.Current(next) == 0 &&
                                                      table.Guaranteed(next) == premium);
            if (!equal) break;
            ++next;
        }
        // A band ends where the next begins, the last at endAge. Rows at ages 45 and 65 with issue
        // age 45 and endAge 100 give years 20 and 55.
        const int toYear = next >= rows ? endAge - issueAge : table.rowAges[static_cast<size_t>(next)] - issueAge;
        settings.xa_to_year[p][bands] = static_cast<int16_t>(std::max(toYear, 1));
        // A premium of 10000000 or more is filed as 0.
        settings.xa_premium[p][bands] = premium >= IacaHighestPremium ? 0 : premium;
        ++bands;
        row = next;
        // A band that reaches the last year available ends the list.
        if (toYear >= Bands) break;
    }
    settings.xa_max_fld_ptr[p] = static_cast<int16_t>(bands);
    for (int i = bands; i < Bands; ++i) {
        settings.xa_to_year[p][i] = 0;
        settings.xa_premium[p][i] = 0;
    }
}

}  // namespace IacaTransfer
