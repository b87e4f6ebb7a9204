/*
 * Keeps the menu's checks and the option letter in step. Choose and Apply change the checks, and
 * Options turns them into the engine's flags. Options also rewrites the letter, so a caller that
 * needs the letter for the current checks reads it after Options has run. Annual is checked from
 * construction on, and both Choose and Apply fall back to it when no mode would be left.
 */
#include "quote/single/single_option_state.h"

#include "quote/single/single_year_lines.h"

SingleOptionState::SingleOptionState() { SetChecked(SingleOption::Annual, true); }

TOptionSet SingleOptionState::Options(bool joint, bool french) {
    TOptionSet options = 0;
    auto set = [&options](bool on, TDOptionState member) {
        if (on) options |= OptionBit(member);
    };
    set(Checked(SingleOption::Accum), ODAccumOn);
    set(Checked(SingleOption::Indexes), ODIntAdjIndex);
    set(Checked(SingleOption::PresentValue), ODPresentValue);
    set(Checked(SingleOption::Waivers), ODDoWaiver);
    set(Checked(SingleOption::Spouse), ODMultiSpouse);
    set(Checked(SingleOption::MultiLife), ODMultiLife);
    // Annual takes precedence: if another mode is checked beside it, only the annual flag goes
    // out, and the discount flag goes out only with annual.
    const bool annual = Checked(SingleOption::Annual);
    set(annual, ODAnnual);
    set(annual && Checked(SingleOption::AnnualDiscount), ODAnnualDiscountWanted);
    set(!annual && Checked(SingleOption::Monthly), ODMonthly);
    set(!annual && Checked(SingleOption::Quarterly), ODQuarterly);
    set(!annual && Checked(SingleOption::Half), ODHalfYearly);
    set(joint, ODUsingJoint);
    set(french, ODPrintingFrench);
    // With a value option checked the letter stays as Choose or Apply left it. Otherwise the last
    // match wins: monthly with waivers gives 'M', then 'W'.
    if (!Checked(SingleOption::Accum) && !Checked(SingleOption::Indexes) && !Checked(SingleOption::PresentValue)) {
        // Later checks win, as the menu's order reads.
        if (annual) letter_ = 'N';
        if (Checked(SingleOption::Monthly)) letter_ = 'M';
        if (Checked(SingleOption::Quarterly)) letter_ = 'Q';
        if (Checked(SingleOption::Half)) letter_ = 'H';
        if (Checked(SingleOption::Waivers)) letter_ = 'W';
        if (MultiLife()) letter_ = 'S';
    }
    return options;
}

void SingleOptionState::Choose(SingleOption item, char letter) {
    letter_ = letter;
    constexpr SingleOption modes[] = {SingleOption::Annual, SingleOption::Monthly, SingleOption::Half,
                                      SingleOption::Quarterly};
    constexpr SingleOption values[] = {SingleOption::Accum, SingleOption::PresentValue, SingleOption::Indexes};
    // For these two letters the item's own check is not set here; only the checks that conflict
    // with it change.
    const bool multiOrWaivers = letter == 'S' || letter == 'W';
    if (multiOrWaivers) {
        for (SingleOption value : values) SetChecked(value, false);
        bool anyMode = false;
        for (SingleOption mode : modes) anyMode = anyMode || Checked(mode);
        if (!anyMode) SetChecked(SingleOption::Annual, true);
    }
    if (IsValueLetter(letter)) {
        SetChecked(SingleOption::Waivers, false);
        SetChecked(SingleOption::Spouse, false);
        SetChecked(SingleOption::MultiLife, false);
    }
    if (!multiOrWaivers) {
        // All modes and values are cleared before the item is checked, so the item must come last
        // or it would clear itself.
        for (SingleOption mode : modes) SetChecked(mode, false);
        for (SingleOption value : values) SetChecked(value, false);
        SetChecked(item, true);
    }
    // The clearing above also removed the mode, so a value option gets annual back as its premium
    // mode.
    if (IsValueLetter(letter)) SetChecked(SingleOption::Annual, true);
}

void SingleOptionState::Apply(const SingleOptionChecks& checks) {
    SetChecked(SingleOption::Annual, checks.annual);
    SetChecked(SingleOption::Monthly, checks.monthly);
    SetChecked(SingleOption::Half, checks.half);
    SetChecked(SingleOption::Quarterly, checks.quarterly);
    SetChecked(SingleOption::Accum, checks.accum);
    SetChecked(SingleOption::PresentValue, checks.presentValue);
    SetChecked(SingleOption::Indexes, checks.indexes);
    SetChecked(SingleOption::Waivers, checks.waivers);
    SetChecked(SingleOption::Spouse, checks.spouse);
    SetChecked(SingleOption::MultiLife, checks.multiLife);
    // Must follow the copying above, which may have cleared every mode.
    if (!checks.annual && !checks.monthly && !checks.half && !checks.quarterly) SetChecked(SingleOption::Annual, true);
    // With several value options checked, accum comes before present value and present value
    // before indexes. With none, the old letter stays until Options works it out.
    if (checks.accum)
        letter_ = 'A';
    else if (checks.presentValue)
        letter_ = 'V';
    else if (checks.indexes)
        letter_ = 'I';
}
