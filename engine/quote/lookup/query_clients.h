#pragma once
// Which client a fraggle's client number names, and whether a quote's options
// price two lives; shared by the single-product query and its result rows.

#include "engine/base/option_set.h"

inline int ClientIndex(int clientNum) { return clientNum == 1 ? 1 : 0; }

inline bool TwoLives(TOptionSet options) {
    return HasOption(options, ODMultiLife) || HasOption(options, ODMultiSpouse);
}
