#pragma once
// What the tests that file demo products into the Pick 12 comparison share:
// the demo set's 20-year level term category and the engine's two clients.

#include "engine/api/exports.h"
#include "tools/demo_data/demo_data.h"

namespace demo_filing {

// The internal letter of the demo category of 20-year level term; 0 when missing.
inline char TwentyYearTerm() {
    for (const DemoCategory& category : DemoCategories()) {
        if (category.set != '0' || category.kind != PlanKind::LevelTerm || category.years != 20) continue;
        for (int i = 0; i < GetWinCatCount(); ++i)
            if (GetWinCat(i)->Letter == category.letter) return GetCatILetter(i);
    }
    return 0;
}

// Both lives' quote parameters as the engine holds them.
inline TDFraggleArray Clients() {
    TDFraggleArray clients{};
    LoadFraggle(&clients.Fraggle[0], 0);
    LoadFraggle(&clients.Fraggle[1], 1);
    return clients;
}

}  // namespace demo_filing
