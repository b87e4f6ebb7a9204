/*
 * Decides from the product code and the joint type whether a joint product is priced from both
 * lives, marked by -1 in EquivalentAge and entry.Age, or has no joint age, reported by the return
 * value 0. The code groups are tested in turn, and the first one whose conditions hold settles the
 * answer.
 */
#include "engine/quote/dot_class.h"

#include <cstdlib>

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"

// The second life is the record right after firstClient, so the pointer must lead to two
// neighbouring records.
DotClass::DotClass(_clientinfo* firstClient) : Clients{firstClient, firstClient + 1} {}

int DotClass::ClassRank(int sex, int smoker) {
    return (sex == 0 ? 3 : 1) + (smoker ? 1 : 0);
}

int16_t DotClass::ApplyProductRule(int16_t notPreferred, TFraggle& fraggle, JointAgeEntry& entry,
                                   JointProductEngine& engine) {
    // Cleared first, so that a refused product does not show the age found for the one before it.
    EquivalentAge = 0;
    auto bothLives = [&]() -> int16_t {
        EquivalentAge = -1;
        entry.Age = -1;
        return 1;
    };
    if (engine.IsProdCodeIn({"NOSR", "INSD", "NORW", "INDU", "INPU", "INUP", "NOTW", "NOWT"}) &&
        (JointType == '1' || JointType == '2'))
        return bothLives();
    // The group above also takes joint type '2'; everything below is for type '1' alone.
    if (JointType != '1') return 0;
    if (engine.IsProdCodeIn({"STAT", "STAP", "STAX", "CATN", "GREA", "CAUN", "CANR", "CASN", "MASN",
                             "MANT", "CAVN", "GRAE", "CAWN", "MAPN", "MAQN", "MARN", "MAWN", "LAUU",
                             "LASU", "SSQA", "SSPQ", "SSTA", "SSPT", "AXPL", "AXCB", "AXBP", "AXLA",
                             "WEPC", "WESC", "TOZZ", "TOAR", "TOBR", "TOCR", "TOFR", "TOIR", "WECT",
                             "EQNX", "EQYN", "EQZN", "EMPI", "EQTU", "EQUJ", "EQUT", "EQPT", "SUNL",
                             "SUPN", "TORD", "FORE", "FOPR", "COTL", "COLE", "AMEM", "AMSE", "AMES",
                             "SUTL", "SUPT"}))
        return bothLives();
    if (engine.IsProdCodeIn({"ROYA", "ROPY", "ROYD", "ROEY"})) {
        // A gap of 24 years is accepted, as with ages 40 and 64; ages 40 and 65 are refused.
        if (std::abs(Clients[0]->NearestAge - Clients[1]->NearestAge) > 24) return 0;
        return bothLives();
    }
    if (engine.IsProdCodeIn({"TRPA", "TRAE", "TRRA", "TRNE", "TRPN", "TRSA"})) {
        if (!FindEquivalentAge(notPreferred, fraggle, entry, engine)) return 0;
        entry.Category = 'Z';
        return 1;
    }
    return 0;
}

// The premium search needs single-life premiums from the premium calculation;
// until the engine supplies them no equivalent is found and the product is refused.
int16_t DotClass::FindEquivalentAge(int16_t, TFraggle&, JointAgeEntry&, JointProductEngine&) {
    return 0;
}

int16_t DotClass::SingleLifePremium(TFraggle&, int, int, double& premium, JointProductEngine&) {
    premium = 0.0;
    return 0;
}
