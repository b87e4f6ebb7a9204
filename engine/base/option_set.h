#pragma once
// The quote options as the windows hand them to the engine: bit n of a TOptionSet
// is member n of TDOptionState. Exports pass the set as a 32-bit word; bits 20 to
// 31 are always 0.

#include <cstdint>

enum TDOptionState : int {
    ODAccumOn = 0,
    ODIntAdjIndex = 1,
    ODPresentValue = 2,
    ODMultiLife = 3,
    ODDoWaiver = 4,
    ODUsingJoint = 5,
    ODPrintingFrench = 6,
    ODUseHighSide = 7,
    ODAnnualDiscountWanted = 8,
    ODMultiSpouse = 9,
    ODAnnual = 10,
    ODMonthly = 11,
    ODHalfYearly = 12,
    ODQuarterly = 13,
    ODReturnOfPremium = 14,
    ODPVOrAccum = 15,
    ODModalPremiums = 16,
    ODBestComp = 17,
    ODCherryPick = 18,
    ODAnnualModal = 19,
};

using TOptionSet = uint32_t;

constexpr int OptionCount = 20;
constexpr TOptionSet AllOptions = (TOptionSet{1} << OptionCount) - 1;

constexpr TOptionSet OptionBit(TDOptionState option) { return TOptionSet{1} << option; }

constexpr bool HasOption(TOptionSet set, TDOptionState option) { return (set & OptionBit(option)) != 0; }
