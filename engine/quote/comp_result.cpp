/*
 * Classifies a comparison row for one client: the flag word decides whether the class counts as
 * plus, and that answer together with the preferred flag picks one of four class types. The health
 * letter is turned into a number on its own.
 */
#include "engine/quote/comp_result.h"

namespace {

uint16_t Flags(const CompResult& row, int client) {
    // Another client number reads as no flags at all, which ends as ClassRegular.
    return client == 0 || client == 1 ? row.ClientFlags[client] : 0;
}

}  // namespace

CompResult EmptyCompResult() {
    CompResult row{};
    row.NameIndex = -1;
    row.Premium = NoPremium;
    return row;
}

bool IsRowPlus(const CompResult& row, int client) {
    uint16_t flags = Flags(row, client);
    if (!(flags & RowPlus)) return false;
    bool preferred = flags & RowPreferred;
    bool smoker = flags & RowSmoker;
    // Variant A is enough alone, B needs neither preferred nor smoker, D non-preferred, C
    // preferred.
    return (flags & RowPlusVariantA) || ((flags & RowPlusVariantB) && !preferred && !smoker) ||
           ((flags & RowPlusVariantD) && !preferred) || ((flags & RowPlusVariantC) && preferred);
}

int RowClassType(const CompResult& row, int client) {
    bool plus = IsRowPlus(row, client);
    if (Flags(row, client) & RowPreferred) return plus ? ClassPreferredPlus : ClassPreferred;
    return plus ? ClassRegularPlus : ClassRegular;
}

int RowHealthCode(const CompResult& row) {
    switch (row.HealthLetter) {
        case 'G': return 0;
        case 'N': return 1;
        case 'I': return 3;
        case 'H': return 4;
        default: return 2;
    }
}
