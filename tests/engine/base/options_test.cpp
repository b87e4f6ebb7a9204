/*
 * Checks how _Options turns the flags it is given into a consistent option set and a premium mode
 * number. SetOptionSet settles conflicting flags and works out the derived bits, the single-bit
 * setters change the result afterwards, and the Is functions read it. Because the last flags are
 * remembered beyond one object, the outcome of SetOptionSet depends on earlier calls; tests that
 * need flags taken afresh call ForgetFlags first, and two tests repeat flags on purpose.
 */
#include "engine/base/options.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TOptionSet Bits(std::initializer_list<TDOptionState> options) {
    TOptionSet set = 0;
    for (TDOptionState option : options) set |= OptionBit(option);
    return set;
}

// The last flags are remembered process-wide; another object takes different
// ones first so that each case starts from a fresh normalisation.
void ForgetFlags(TOptionSet flags) {
    _Options other;
    // Flipping a bit gives a different set whatever the flags hold. Setting it instead would
    // change nothing for a case that already has ODReturnOfPremium, and that case would then run
    // against remembered flags.
    other.SetOptionSet(flags ^ OptionBit(ODReturnOfPremium));
}

// The mode is 0 for annual, 1 for monthly, 2 for quarterly and 3 for semi-annual.
struct NormaliseCase {
    const char* what;
    TOptionSet flags;
    TOptionSet expected;
    int mode;
};

}  // namespace

TEST(Options, ConstructionGivesAnEmptyOrdinaryQuote) {
    _Options options;
    // A new object has no bits at all, not even ODAnnual. That bit appears only once SetOptionSet
    // has run, as the case "no mode means annual" shows.
    EXPECT_EQ(options.OptionSet(), 0u);
    EXPECT_EQ(options.GetModeNumber(), 0);
    EXPECT_EQ(options.GetStateWord(), 0);
    EXPECT_EQ(options.GetCI(), '0');
}

TEST(Options, SetOptionSetNormalisesModesAndValueDisplays) {
    // Of several modes one is kept, in the order annual, monthly, quarterly, semi-annual.
    // ODPVOrAccum is set when index, accumulation or present value remains on. ODModalPremiums
    // needs a mode other than annual and no ODPVOrAccum: monthly alone gets it, while present
    // value with semi-annual keeps mode 3 but does not.
    const NormaliseCase cases[] = {
        {"monthly wins over quarterly", Bits({ODMonthly, ODQuarterly}), Bits({ODMonthly, ODModalPremiums}), 1},
        {"monthly wins over semi-annual", Bits({ODMonthly, ODHalfYearly}), Bits({ODMonthly, ODModalPremiums}), 1},
        {"quarterly wins over semi-annual", Bits({ODQuarterly, ODHalfYearly}),
         Bits({ODQuarterly, ODModalPremiums}), 2},
        {"semi-annual alone", Bits({ODHalfYearly}), Bits({ODHalfYearly, ODModalPremiums}), 3},
        {"annual wins over monthly", Bits({ODAnnual, ODMonthly}), Bits({ODAnnual}), 0},
        {"no mode means annual", 0, Bits({ODAnnual}), 0},
        {"index clears accumulation and modal premiums",
         Bits({ODIntAdjIndex, ODAccumOn, ODMonthly}), Bits({ODIntAdjIndex, ODMonthly, ODPVOrAccum}), 1},
        {"accumulation clears present value", Bits({ODAccumOn, ODPresentValue}),
         Bits({ODAccumOn, ODAnnual, ODPVOrAccum}), 0},
        {"present value with a modal mode", Bits({ODPresentValue, ODHalfYearly}),
         Bits({ODPresentValue, ODHalfYearly, ODPVOrAccum}), 3},
        {"derived bits handed in are worked out again", Bits({ODPVOrAccum, ODModalPremiums}), Bits({ODAnnual}), 0},
        {"stored-unchanged bits stay",
         Bits({ODMultiLife, ODDoWaiver, ODUsingJoint, ODUseHighSide, ODAnnualDiscountWanted, ODMultiSpouse,
               ODReturnOfPremium, ODBestComp, ODCherryPick, ODAnnualModal}),
         Bits({ODMultiLife, ODDoWaiver, ODUsingJoint, ODUseHighSide, ODAnnualDiscountWanted, ODMultiSpouse,
               ODReturnOfPremium, ODBestComp, ODCherryPick, ODAnnualModal, ODAnnual}),
         0},
        {"bits above the options are dropped", (TOptionSet{1} << 25) | Bits({ODMonthly}),
         Bits({ODMonthly, ODModalPremiums}), 1},
    };
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetFlags(c.flags);
        _Options options;
        // The 9 is no mode that the cases expect, so a mode of 0 must have been written by
        // SetOptionSet and cannot be left over from construction.
        options.SetModeNumber(9);
        options.SetOptionSet(c.flags);
        EXPECT_EQ(options.OptionSet(), c.expected);
        EXPECT_EQ(options.GetModeNumber(), c.mode);
        EXPECT_EQ(options.IsPVOrAccum(), HasOption(c.expected, ODPVOrAccum));
        EXPECT_EQ(options.IsModalPremiums(), HasOption(c.expected, ODModalPremiums));
    }
}

TEST(Options, SingleBitSettersChangeOnlyTheirBit) {
    struct SetterCase {
        // Pointers to the setters let one loop run the same checks on all four.
        void (_Options::*setter)(int16_t);
        TDOptionState bit;
    };
    const SetterCase cases[] = {{&_Options::SetDoWaiver, ODDoWaiver},
                                {&_Options::SetUsingJoint, ODUsingJoint},
                                {&_Options::SetPrintingFrench, ODPrintingFrench},
                                {&_Options::SetUseHighSide, ODUseHighSide}};
    const TOptionSet flags = Bits({ODMonthly, ODAccumOn, ODBestComp});
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.bit);
        ForgetFlags(flags);
        _Options options;
        options.SetOptionSet(flags);
        // The comparison starts from the normalised set, which also holds ODPVOrAccum because
        // accumulation is on, and not from the flags passed in. The setter is then called with 2,
        // since any value but zero should switch the bit on and not only 1.
        TOptionSet before = options.OptionSet();
        (options.*c.setter)(2);
        EXPECT_EQ(options.OptionSet(), before | OptionBit(c.bit));
        (options.*c.setter)(0);
        EXPECT_EQ(options.OptionSet(), before & ~OptionBit(c.bit));
        // The setters do not normalise again, so the monthly mode stays.
        EXPECT_EQ(options.GetModeNumber(), 1);
    }
}

TEST(Options, TestsReadTheirBits) {
    _Options options;
    // The setters work on a new object, before any flags were given.
    options.SetUsingJoint(1);
    options.SetPrintingFrench(1);
    EXPECT_TRUE(options.IsUsingJoint());
    EXPECT_TRUE(options.IsPrintingFrench());
    EXPECT_FALSE(options.IsMultiLifeOptions());

    ForgetFlags(Bits({ODMultiSpouse, ODAnnualDiscountWanted}));
    options.SetOptionSet(Bits({ODMultiSpouse, ODAnnualDiscountWanted}));
    // Either ODMultiSpouse or ODMultiLife is enough for this test; the second half tries the other
    // one alone.
    EXPECT_TRUE(options.IsMultiLifeOptions());
    EXPECT_TRUE(options.AnnualDiscountWanted());
    ForgetFlags(Bits({ODMultiLife}));
    options.SetOptionSet(Bits({ODMultiLife}));
    EXPECT_TRUE(options.IsMultiLifeOptions());
    // New flags replace the earlier set, so the discount bit from the first call is gone.
    EXPECT_FALSE(options.AnnualDiscountWanted());
}

TEST(Options, RepeatedFlagsAreLeftAloneUntilFrenchPrintingChanges) {
    const TOptionSet flags = Bits({ODMonthly, ODUsingJoint});
    ForgetFlags(flags);
    _Options options;
    options.SetOptionSet(flags);
    // The object's set now differs from the flags in the joint bit, but that difference alone does
    // not cause them to be taken again.
    options.SetUsingJoint(0);
    options.SetOptionSet(flags);
    EXPECT_FALSE(options.IsUsingJoint()) << "the same flags again change nothing";

    options.SetPrintingFrench(1);
    options.SetOptionSet(flags);
    EXPECT_FALSE(options.IsPrintingFrench()) << "bit 6 differs, so the flags are taken again";
    // Taking the flags again also brings back the joint bit switched off above, as the flags
    // contain it.
    EXPECT_TRUE(options.IsUsingJoint());
    EXPECT_EQ(options.GetModeNumber(), 1);
}

// The engine is re-created when the quoting mode changes; its construction sets
// the joint bit and the critical-illness code, and the windows then hand it the
// same flags as they gave the engine before.
TEST(Options, RecreatedEngineTakesRepeatedFlagsAndKeepsItsConstructionChoices) {
    const TOptionSet flags = Bits({ODMonthly, ODAccumOn, ODBestComp});
    ForgetFlags(flags);
    {
        // This object is gone before the next is made, so what is remembered afterwards does not
        // depend on it.
        _Options first;
        first.SetOptionSet(flags);
        EXPECT_EQ(first.GetModeNumber(), 1);
    }
    _Options joint;
    joint.SetUsingJoint(1);
    joint.SetCI('5');
    // The same flags arrive again, but this object has not taken any yet. Skipping them as a
    // repeat would leave its mode at 0, so they are applied, and the joint bit set before the call
    // is kept.
    joint.SetOptionSet(flags);
    EXPECT_EQ(joint.GetModeNumber(), 1) << "the premium mode is not lost";
    EXPECT_EQ(joint.OptionSet(), Bits({ODMonthly, ODAccumOn, ODBestComp, ODPVOrAccum, ODUsingJoint}));
    EXPECT_TRUE(joint.IsUsingJoint());
    EXPECT_EQ(joint.GetCI(), '5');

    // Given the same flags without SetUsingJoint, this object has no joint bit: the bit belongs to
    // the object above and is not carried over with the remembered flags.
    _Options single;
    single.SetOptionSet(flags);
    EXPECT_EQ(single.GetModeNumber(), 1);
    EXPECT_FALSE(single.IsUsingJoint());
}

TEST(Options, NewFlagsReplaceTheConstructionsJointBit) {
    // This makes the quarterly flags count as new. They then replace the whole set, joint bit
    // included, where repeated flags in the test above left that bit standing.
    ForgetFlags(Bits({ODQuarterly}));
    _Options options;
    options.SetUsingJoint(1);
    options.SetOptionSet(Bits({ODQuarterly}));
    EXPECT_FALSE(options.IsUsingJoint());
    EXPECT_EQ(options.GetModeNumber(), 2);
}
