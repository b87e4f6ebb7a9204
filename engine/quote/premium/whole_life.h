#pragma once
// The engine layer with the whole-life value tables, the rate geometry of each
// premium column and the premium durations of the current product.

#include "engine/base/info_rec.h"
#include "engine/quote/premium/list.h"
#include "engine/quote/premium/rate_locator.h"

class _WholeLife : public _List {
public:
    _WholeLife(const char* settingsName, char modeChar);
    ~_WholeLife() override;

    // Clears the cash-value and paid-up-value tables of the current product.
    void ClearCSVPUV();

    virtual TInfoRec* GetInfoRec() = 0;

    // Where the rates, premium-duration digits and value tables of a client lie
    // in the rate file, with the duration table index of each column.
    RateLocator& Locator() { return locator_; }
    const RateLocator& Locator() const { return locator_; }

protected:
    RateLocator locator_;
};
