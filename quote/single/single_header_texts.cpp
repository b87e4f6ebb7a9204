/*
 * Words the lines above the grid from a product's facts, the option checks and the first-to-die
 * code. ProductTermsOf fills two separate texts, and Label joins them for display. The print
 * strings follow the language flag, while the joint-quote kinds are fixed English texts. Nothing
 * is kept between calls.
 */
#include "quote/single/single_header_texts.h"

#include "frame/core/print_strings.h"
#include "quote/single/single_option_state.h"

std::string SingleProductTerms::Label() const {
    return convertibleTo.empty() ? renewableTo : renewableTo + ", " + convertibleTo;
}

SingleProductTerms ProductTermsOf(const TExtraProductInfo& info, bool toAge121, bool waivers, bool french) {
    SingleProductTerms terms;
    // A permanent product returns from this branch with convertibleTo empty, so Label shows
    // renewableTo alone.
    if (!info.IsTermProduct) {
        terms.renewableTo = Util::GetPrintString(french, PS_PREM_PAY) + std::to_string(info.PremDuration) + " " +
                            Util::GetPrintString(french, PS_SYEAR);
        // The waiver is given in years only when it is shorter than the premiums: 10 against 20
        // names the 10, but 20 against 20 names the age in WPRen2Age.
        if (waivers) {
            const std::string waiver = info.WaivDuration < info.PremDuration
                                           ? Util::GetPrintString(french, PS_WAIV_PAY) + std::to_string(info.WaivDuration) +
                                                 " " + Util::GetPrintString(french, PS_SYEAR)
                                           : Util::GetPrintString(french, PS_WAIV_REN) + std::to_string(info.WPRen2Age);
            terms.renewableTo += ", " + waiver;
        }
        return terms;
    }
    terms.renewableTo = Util::GetPrintString(french, PS_RENEWABLE) + (toAge121 ? "121" : std::to_string(info.RenAge));
    // A ConAge of 0 or less leaves the text empty, which is how Label knows to drop the comma.
    if (info.ConAge >= 1) terms.convertibleTo = Util::GetPrintString(french, PS_CONVERTABLE) + std::to_string(info.ConAge);
    return terms;
}

std::string ShowingText(const SingleOptionState& checks, bool french) {
    std::string showing = checks.Checked(SingleOption::Monthly)     ? Util::GetPrintString(french, PS_SHOW_MONTHLY)
                          : checks.Checked(SingleOption::Quarterly) ? Util::GetPrintString(french, PS_SHOW_QUARTERLY)
                          : checks.Checked(SingleOption::Half)      ? Util::GetPrintString(french, PS_SHOW_SEMI)
                                                                    : Util::GetPrintString(french, PS_SHOW_YEARLY);
    // French text is returned whole and without the waiver suffix. The empty test is needed
    // because pop_back on an empty string is undefined.
    if (!french) {
        if (!showing.empty()) showing.pop_back();
        if (checks.Checked(SingleOption::Waivers)) showing += " W/Disability";
    }
    return showing;
}

std::optional<std::string> FirstToDieText(char code) {
    switch (code) {
        case '1': return "Joint Life first-to-die";
        case '2': return "Joint Life last-to-die (premiums to 2nd death)";
        case '3': return "Joint Life last-to-die (premiums to 1st death)";
        default: return std::nullopt;
    }
}
