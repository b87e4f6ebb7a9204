/*
 * Translates option flags and comparison choices into the window's checks, and back into choices
 * to quote with. A comparison row passes through ChecksFromComparison, then SingleOptionState,
 * whose Options gives the flags for RowWindowChoice; Pick12RowChoice starts from that result and
 * replaces its premium mode. JointClientLine stands apart and only formats text from the records
 * it is handed.
 */
#include "quote/single/single_option_checks.h"

#include "quote/single/single_option_state.h"

#include "engine/base/info_rec.h"
#include "engine/base/quote_records.h"

SingleOptionChecks InitialModeChecks(TOptionSet flags) {
    SingleOptionChecks checks;
    if (HasOption(flags, ODMonthly))
        checks.monthly = true;
    else if (HasOption(flags, ODHalfYearly))
        checks.half = true;
    else if (HasOption(flags, ODQuarterly))
        checks.quarterly = true;
    else
        checks.annual = true;
    return checks;
}

SingleOptionChecks ChecksFromComparison(const QuoteChoice& comparison) {
    SingleOptionChecks checks;
    const PaymentMode mode = comparison.Mode();
    checks.annual = mode == PaymentMode::Annual;
    checks.monthly = mode == PaymentMode::Monthly;
    checks.half = mode == PaymentMode::HalfYearly;
    checks.quarterly = mode == PaymentMode::Quarterly;
    const TOptionSet options = comparison.options;
    checks.accum = HasOption(options, ODAccumOn);
    checks.presentValue = HasOption(options, ODPresentValue);
    checks.indexes = HasOption(options, ODIntAdjIndex);
    checks.waivers = comparison.Waivers();
    checks.spouse = HasOption(options, ODMultiSpouse);
    // Spouse wins when both flags are set, so at most one multi-life item comes out checked.
    checks.multiLife = HasOption(options, ODMultiLife) && !checks.spouse;
    return checks;
}

QuoteChoice RowWindowChoice(const QuoteChoice& comparison, bool annualDiscount) {
    SingleOptionState checks;
    // Apply does not touch the discount check, so it survives the next call. Options turns it into
    // a flag only when annual is checked.
    checks.SetChecked(SingleOption::AnnualDiscount, annualDiscount);
    checks.Apply(ChecksFromComparison(comparison));
    const TOptionSet options = checks.Options(comparison.Joint(), comparison.French());
    return QuoteChoice::Of(options, comparison.MultiLife() ? -1 : 0);
}

QuoteChoice Pick12RowChoice(const QuoteChoice& comparison, bool annualDiscount) {
    QuoteChoice choice = RowWindowChoice(comparison, annualDiscount);
    // Every mode bit has to go before annual is set, or a monthly row would carry two modes at
    // once. The discount bit is cleared too, then set again from the parameter whatever mode the
    // row had.
    constexpr TOptionSet modes = OptionBit(ODMonthly) | OptionBit(ODQuarterly) | OptionBit(ODHalfYearly) |
                                 OptionBit(ODAnnualModal) | OptionBit(ODAnnualDiscountWanted);
    choice.options = (choice.options & ~modes) | OptionBit(ODAnnual);
    if (annualDiscount) choice.options |= OptionBit(ODAnnualDiscountWanted);
    choice.client = QuotedClient::Client1;
    return choice;
}

// Both pointers must be set, and clients must hold two records. An English line for a man of 47
// and a woman of 43 with joint age 45, regular non-smokers and AllClientReg set, reads "(M/F) Age
// Last: 45 (47/43) RgNS (N/N)".
std::string JointClientLine(const JointLineInput& in) {
    const TFraggle& life = *in.life;
    const _clientinfo& one = in.clients[0];
    const _clientinfo& two = in.clients[1];
    std::string line;
    if (life.AllClientReg == 0) {
        if (life.SexNum == 0) line = in.male;
        else if (life.SexNum == 1) line = in.female;
    }
    const char* male = in.french ? "H" : "M";
    line += one.Male ? std::string("(") + male + "/" : std::string("(F/");
    line += two.Male ? std::string(male) + ") " : std::string("F) ");
    if (in.ageNearest) {
        // The hex escape is the Windows-1252 byte of the accented letter; it ends before the "s",
        // which is no hex digit.
        line += in.french ? "Age plus pr\xE8s: " : "Age Nearest: ";
        line += std::to_string(life.OrigAge) + " (" + std::to_string(one.NearestAge) + "/" +
                std::to_string(two.NearestAge) + ") ";
    } else {
        line += in.french ? "Age dernier: " : "Age Last: ";
        line += std::to_string(life.OrigAge) + " (" + std::to_string(one.ActualAge) + "/" +
                std::to_string(two.ActualAge) + ") ";
    }
    line += life.Pref ? "Pf" : "Rg";
    line += life.Smoker ? "SM " : "NS ";
    if (life.AllClientReg == 0) line += in.rateCategory + " ";
    line += one.Preferred ? "(P" : "(";
    line += one.Smoker ? "S/" : "N/";
    if (two.Preferred) line += "P";
    line += two.Smoker ? "S)" : "N)";
    return line;
}
