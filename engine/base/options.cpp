#include "engine/base/options.h"

namespace {

constexpr TOptionSet kModalModes = OptionBit(ODMonthly) | OptionBit(ODHalfYearly) | OptionBit(ODQuarterly);
constexpr TOptionSet kValueDisplays = OptionBit(ODAccumOn) | OptionBit(ODIntAdjIndex) | OptionBit(ODPresentValue);
// The bits with setters of their own, which the engine's construction may have set.
constexpr TOptionSet kOwnSetterBits = OptionBit(ODDoWaiver) | OptionBit(ODUsingJoint) | OptionBit(ODUseHighSide);

}  // namespace

void _Options::SetBit(TDOptionState option, int16_t flag) {
    if (flag != 0)
        set_ |= OptionBit(option);
    else
        set_ &= ~OptionBit(option);
}

void _Options::SetOptionSet(uint32_t flags) {
    flags &= AllOptions;
    const bool repeat = flags == lastFlags_ &&
                        HasOption(flags, ODPrintingFrench) == HasOption(set_, ODPrintingFrench);
    // The memory of the last flags is process-wide and outlives an engine. A new
    // engine given those same flags must still take its premium mode and values,
    // but keeps the joint, waiver and high-side bits its construction set.
    if (repeat && taken_) return;
    const TOptionSet constructed = set_ & kOwnSetterBits;
    lastFlags_ = flags;
    taken_ = true;

    TOptionSet set = flags;
    if (HasOption(set, ODAnnual) || (set & kModalModes) == 0) {
        set &= ~(kModalModes | OptionBit(ODModalPremiums));
        set |= OptionBit(ODAnnual);
    } else {
        set |= OptionBit(ODModalPremiums);
        if (HasOption(set, ODMonthly))
            set &= ~(OptionBit(ODHalfYearly) | OptionBit(ODQuarterly));
        else if (HasOption(set, ODQuarterly))
            set &= ~OptionBit(ODHalfYearly);
    }

    if (HasOption(set, ODIntAdjIndex)) set &= ~(OptionBit(ODAccumOn) | OptionBit(ODPresentValue));
    if (HasOption(set, ODAccumOn)) set &= ~OptionBit(ODPresentValue);
    if (set & kValueDisplays) set &= ~OptionBit(ODModalPremiums);

    if (HasOption(set, ODMonthly))
        mode_ = 1;
    else if (HasOption(set, ODQuarterly))
        mode_ = 2;
    else if (HasOption(set, ODHalfYearly))
        mode_ = 3;
    else
        mode_ = 0;

    if (set & kValueDisplays) {
        set |= OptionBit(ODPVOrAccum);
        set &= ~OptionBit(ODModalPremiums);
    } else {
        set &= ~OptionBit(ODPVOrAccum);
    }

    if (repeat) set = (set & ~kOwnSetterBits) | constructed;
    set_ = set;
}
