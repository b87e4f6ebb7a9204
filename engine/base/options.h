#pragma once
// The options of the quote in progress: the option set, the premium mode number,
// the state word and the critical-illness code. The engine keeps one as a base;
// SetOptionSet normalises what the windows hand over, the single-bit setters do not.

#include <cstdint>

#include "engine/base/option_set.h"

class _Options {
public:
    _Options() = default;

    // Keeps one premium mode (monthly before quarterly before semi-annual, annual
    // when none), one value display, and the derived ODPVOrAccum / ODModalPremiums.
    void SetOptionSet(uint32_t flags);
    TOptionSet OptionSet() const { return set_; }

    void SetCI(char code) { ci_ = code; }
    char GetCI() const { return ci_; }

    void SetUsingJoint(int16_t flag) { SetBit(ODUsingJoint, flag); }
    void SetPrintingFrench(int16_t flag) { SetBit(ODPrintingFrench, flag); }
    void SetDoWaiver(int16_t flag) { SetBit(ODDoWaiver, flag); }
    void SetUseHighSide(int16_t flag) { SetBit(ODUseHighSide, flag); }

    void SetModeNumber(int32_t mode) { mode_ = mode; }
    int32_t GetModeNumber() const { return mode_; }

    bool IsUsingJoint() const { return HasOption(set_, ODUsingJoint); }
    bool IsPrintingFrench() const { return HasOption(set_, ODPrintingFrench); }
    bool AnnualDiscountWanted() const { return HasOption(set_, ODAnnualDiscountWanted); }
    bool IsPVOrAccum() const { return HasOption(set_, ODPVOrAccum); }
    bool IsModalPremiums() const { return HasOption(set_, ODModalPremiums); }
    bool IsMultiLifeOptions() const { return HasOption(set_, ODMultiLife) || HasOption(set_, ODMultiSpouse); }

    int16_t GetStateWord() const { return stateWord_; }
    void SetStateWord(int16_t word) { stateWord_ = word; }

private:
    void SetBit(TDOptionState option, int16_t flag);

    TOptionSet set_ = 0;
    int32_t mode_ = 0;
    int16_t stateWord_ = 0;
    char ci_ = '0';
    // Whether this object has taken a set through SetOptionSet yet.
    bool taken_ = false;

    // The flags last given to any object; a repeat of them is not normalised again.
    static inline uint32_t lastFlags_ = 0;
};
