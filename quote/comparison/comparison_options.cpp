/*
 * Translates the Options menu's check marks into two separate results: the grid's option letter
 * and headers, and the engine's option set. PremiumModeOf lets later checks replace earlier ones
 * and ends with a single letter, while GetOptions adds a bit for each check that applies. Both
 * index the checks by menu position, so the item table, the enum and these two functions have to
 * change together. ShowingTextOf works from a quote choice instead and does not look at the
 * checks.
 */
#include "quote/comparison/comparison_options.h"

#include "frame/core/print_strings.h"

namespace {

constexpr const char* kAnnual = "A&nnual Premium";
constexpr const char* kMonthly = "&Monthly Premium";
constexpr const char* kHalf = "&Half Premium";
constexpr const char* kQuarterly = "&Quarterly Premium";

}  // namespace

// Each row's place must equal its ComparisonOptionItem value, separators included: "Show With
// Waivers" is row 15, as WaiversOn1 is. In the captions a single & marks the access key and &&
// shows one ampersand.
const std::array<ComparisonOptionItemText, OptionItemCount>& ComparisonOptionItems() {
    static const std::array<ComparisonOptionItemText, OptionItemCount> items{{
        {kAnnual, "Ctrl+N", true, "Annual1"},
        {kMonthly, "Ctrl+M", true, "Monthly1"},
        {kHalf, "Ctrl+H", true, "SemiAnnual1"},
        {kQuarterly, "Ctrl+Q", true, "Quarterly1"},
        {"Annual && Monthly", "", true, "AnnualMonthly1"},
        {"Annual && Half", "", true, "AnnualHalf1"},
        {"Annual && Quarterly", "", true, "AnnualQuarterly1"},
        {"", "", false, "N1"},
        {"Retain As Default Premium Mode", "", true, "RetainAsDefaultValue1"},
        {"", "", false, "N3"},
        {"&Accumulated premiums ...", "", true, "Accum1"},
        {"Present &Value Accumulated Cost ...", "", true, "PresentValueAccumulatedCost1"},
        {"&Interest-adjusted indexes ...", "", true, "Interestadjustedindexes1"},
        {"", "", false, "N4"},
        {"Show &A.M. Best Ratings", "Ctrl+A", true, "AMB1"},
        {"Show With Waivers", "Ctrl+W", true, "WaiversOn1"},
        {"", "", false, "N5"},
        {"Switch Clients (F4)", "", false, "SwitchClientsF41"},
        {"", "", false, "N6"},
        {"Mul&ti-Life (Discount#/Spouse)", "Ctrl+S", true, "TwoLivesSpouse1"},
        {"Multi-Life (Disc&ount#)", "", true, "TwolivesMultilife1"},
        {"", "", false, "N7"},
        {"Company Information", "", false, "CompanyInformation1"},
        {"Medical Underwriting", "", false, "MedicalUnderwriting1"},
        {"Quote All Companies", "", true, "QuoteAllCompanies1"},
        {"Joint Age Premium Combination", "", false, "JointAgePremiumCombination1"},
        {"Number Results", "", true, "NumberResults1"},
    }};
    return items;
}

// Later rows override earlier ones, in menu order.
ComparisonPremiumMode PremiumModeOf(const ComparisonOptionChecks& checks, bool valueFromLetter) {
    ComparisonPremiumMode mode;
    // With nothing checked the result stays the plain annual mode: letter 'N', the annual header
    // and one premium column.
    mode.accumHeader = kAnnual;
    struct Row {
        ComparisonOptionItem item;
        char option;
        const char* header;
        bool twoColumn;
    };
    static constexpr Row kModes[] = {
        {Annual1, 'N', kAnnual, false},          {Monthly1, 'M', kMonthly, false},
        {SemiAnnual1, 'H', kHalf, false},        {Quarterly1, 'Q', kQuarterly, false},
        {AnnualMonthly1, 'M', kMonthly, true},   {AnnualHalf1, 'H', kHalf, true},
        {AnnualQuarterly1, 'Q', kQuarterly, true},
    };
    // The loop does not stop at a match, so the last checked row wins: Annual1 with AnnualHalf1
    // gives 'H' in two columns.
    for (const Row& row : kModes) {
        if (!checks[row.item]) continue;
        mode.option = row.option;
        mode.accumHeader = row.header;
        mode.twoColumn = row.twoColumn;
        mode.aaccumHeader = row.twoColumn ? kAnnual : "";
    }
    // Has to be worked out before the checks below overwrite the letter: an annual quote with
    // waivers ends as 'W', which is not 'N' but is no modal mode either.
    mode.singleModal = !mode.twoColumn && mode.option != 'N';
    // From here the letter is replaced but the header grows. Monthly with waivers and spouse gives
    // the letter 'S' and the header "&Monthly Premium/W/Spouse".
    if (checks[WaiversOn1]) {
        mode.option = 'W';
        mode.accumHeader += "/W";
    }
    if (checks[TwoLivesSpouse1]) {
        mode.option = 'S';
        mode.accumHeader += "/Spouse";
    }
    if (checks[TwolivesMultilife1]) {
        mode.option = 'S';
        mode.accumHeader += "/ML";
    }
    struct Value {
        ComparisonOptionItem item;
        char option;
        const char* header;
    };
    static constexpr Value kValues[] = {
        {Accum1, 'A', "Accumulated"}, {PresentValueAccumulatedCost1, 'V', "PVAC"}, {Interestadjustedindexes1, 'I', "Index"}};
    for (const Value& value : kValues) {
        if (!checks[value.item]) continue;
        // A value item discards all that was gathered so far, the suffixes, the second column and
        // singleModal included. If several are checked, the last in the table stays, so the index
        // beats the other two.
        mode = {};
        mode.option = value.option;
        mode.accumHeader = value.header;
        if (valueFromLetter && value.option == 'V') mode.accumHeader = "Pvac";
    }
    return mode;
}

// Unlike PremiumModeOf, a value item here does not cancel the premium mode's bits or those for
// waivers and several lives.
TOptionSet GetOptions(const ComparisonOptionChecks& checks, bool joint, bool french, bool highSide,
                      const std::string& categoryText) {
    TOptionSet set = 0;
    auto add = [&set](bool on, TDOptionState option) {
        if (on) set |= OptionBit(option);
    };
    add(checks[Accum1], ODAccumOn);
    add(checks[PresentValueAccumulatedCost1], ODPresentValue);
    // The high side counts only with accumulated premiums or present value; with the index alone
    // the flag is dropped.
    add((checks[Accum1] || checks[PresentValueAccumulatedCost1]) && highSide, ODUseHighSide);
    add(checks[Interestadjustedindexes1], ODIntAdjIndex);
    add(checks[WaiversOn1], ODDoWaiver);
    add(checks[TwoLivesSpouse1], ODMultiSpouse);
    add(checks[TwolivesMultilife1], ODMultiLife);
    add(checks[Annual1], ODAnnual);
    // A two-column item sets this bit and its modal one, but not ODAnnual: AnnualMonthly1 gives
    // ODAnnualModal and ODMonthly.
    add(checks[AnnualMonthly1] || checks[AnnualHalf1] || checks[AnnualQuarterly1], ODAnnualModal);
    add(checks[Monthly1] || checks[AnnualMonthly1], ODMonthly);
    add(checks[Quarterly1] || checks[AnnualQuarterly1], ODQuarterly);
    add(checks[SemiAnnual1] || checks[AnnualHalf1], ODHalfYearly);
    add(joint, ODUsingJoint);
    add(french, ODPrintingFrench);
    // Only a name with the words after its start: "Return of Premium ..." itself does not count.
    add(categoryText.size() > 1 && categoryText.find("Return of Premium", 1) != std::string::npos, ODReturnOfPremium);
    return set;
}

std::string ShowingTextOf(const QuoteChoice& choice, bool french) {
    // The yearly text is the starting value, so the Annual case below has nothing to set.
    TPrintString showing = PS_SHOW_YEARLY;
    switch (choice.Mode()) {
        case PaymentMode::Monthly: showing = PS_SHOW_MONTHLY; break;
        case PaymentMode::HalfYearly: showing = PS_SHOW_SEMI; break;
        case PaymentMode::Quarterly: showing = PS_SHOW_QUARTERLY; break;
        case PaymentMode::Annual: break;
    }
    std::string text = Util::GetPrintString(french, showing);
    // The suffix is the same in both languages; only the text before it depends on french.
    if (choice.Waivers()) text += " W/Disability";
    return text;
}
