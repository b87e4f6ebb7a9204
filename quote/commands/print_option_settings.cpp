/*
 * Loads and stores the print options of single-product and comparison printouts and builds the
 * captions that show their values. Most go through the Util parameter functions, with a default
 * passed along that comes from the info record or is fixed here. The discount option is kept
 * directly in an INI file instead. Page counts are checked against the range of their dialog
 * before they are stored, and the toggles return the new state for the caller to show.
 */
#include "quote/commands/print_option_settings.h"

#include "frame/core/program_context.h"
#include "engine/base/info_rec.h"
#include "platform/ini_file.h"

namespace {

// Looked up by item value, so the rows must stay in the order of the Item values. A new item needs
// its row at the matching position, or the later options would be stored under the wrong names.
const SinglePrintOptions::Setting kSettings[SinglePrintOptions::ItemCount] = {
    {"Print Guaranteed Premiums Only", Util::SINGGUARONLY, true},
    {"Interest Adjusted Indexes on Printouts", Util::INTADJIND, true},
    {"Print year by year for all products", Util::SING_PRINT_YEARBYYEAR, true},
    {"Print current when same as guaranteed", Util::SING_PRINT_CURR_WHEN_GUAR, true},
    {"Waivers", Util::SHOW_WAIVERS, true},
    {"Print Second Renewal Page", Util::SING_SEC_REN_PAGE, false},
    {"Print Additional product Information", Util::PRTADDITIONALINFO, false},
    {"Print $ in front of values", Util::PRTDOLLAR, false},
};

constexpr const char* kPrmSection = "Prm";

}  // namespace

const SinglePrintOptions::Setting& SinglePrintOptions::SettingOf(Item item) { return kSettings[item]; }

bool SinglePrintOptions::DefaultOf(Item item, const TInfoRec& info) {
    switch (item) {
        // The record holds the opposite sense, so a set flag there means this option starts
        // unchecked.
        case GuaranteedOnly: return !info.NotSingleGuaranteesOnly;
        case IntAdjIndexes: return info.xauto_int_index;
        case YearByYear: return info.PrintYearByYear;
        case CurrentWhenGuaranteed: return info.PrintCurrentWhenGuaranteed;
        case SecondRenewalPage: return info.x2nd_ren_page;
        // Items without a field of their own in this switch, such as the waivers, start unchecked.
        default: return false;
    }
}

bool SinglePrintOptions::Load(const ProgramContext& context, Item item, int slot, const TInfoRec& info) {
    return Util::LoadPrmBool(context, IndexOf(item, slot), SettingOf(item).name, DefaultOf(item, info));
}

// Takes the state before the click and stores its opposite: checked true saves false and returns
// false.
bool SinglePrintOptions::Toggle(const ProgramContext& context, Item item, int slot, bool checked) {
    Util::SavePrmBool(context, IndexOf(item, slot), SettingOf(item).name, !checked);
    return !checked;
}

int SinglePrintOptions::LoadMaxPerPage(const ProgramContext& context) {
    // No item or slot takes part here, so -1 is passed where Load passes IndexOf.
    return Util::LoadPrmInt(context, -1, Util::SING_MAX_PER_PAGE, DefaultMaxPerPage);
}

bool SinglePrintOptions::SaveMaxPerPage(const ProgramContext& context, int value) {
    // A refused value leaves the stored one untouched, and false tells the caller that nothing was
    // saved.
    if (!MaxPerPageDialog().Accepts(value)) return false;
    Util::SavePrmInt(context, -1, Util::SING_MAX_PER_PAGE, value);
    return true;
}

std::string SinglePrintOptions::MaxPerPageCaption(int value) {
    return "Maximum premiums per page (" + std::to_string(value) + ")";
}

bool SinglePrintOptions::GetDiscountFromIni(const std::string& iniFile) {
    // Reads false when the key is absent. Reading and writing must use the same section and key,
    // or a saved discount would not be found again.
    return IniFile(iniFile).ReadBool(kPrmSection, DiscountKey, false);
}

void SinglePrintOptions::SaveDiscount(const std::string& iniFile, bool checked) {
    IniFile(iniFile).WriteBool(kPrmSection, DiscountKey, checked);
}

int ComparisonPrintOptions::LoadComparisonPages(const ProgramContext& context, const TInfoRec& info) {
    return Util::LoadPrmInt(context, -1, Util::COMP_PRINT, info.xnum_pages);
}

int ComparisonPrintOptions::LoadSummaryPages(const ProgramContext& context, const TInfoRec& info) {
    return Util::LoadPrmInt(context, -1, Util::SUM_PRINT, info.xsummary_pages);
}

bool ComparisonPrintOptions::SaveComparisonPages(const ProgramContext& context, int value) {
    // Checked against the comparison dialog's own range; the summary pages below have a separate
    // dialog and may accept other values.
    if (!ComparisonPagesDialog().Accepts(value)) return false;
    Util::SavePrmInt(context, -1, Util::COMP_PRINT, value);
    return true;
}

bool ComparisonPrintOptions::SaveSummaryPages(const ProgramContext& context, int value) {
    if (!SummaryPagesDialog().Accepts(value)) return false;
    Util::SavePrmInt(context, -1, Util::SUM_PRINT, value);
    return true;
}

std::string ComparisonPrintOptions::ComparisonPagesCaption(int value) {
    // The text comes from the dialog, so caption and dialog agree. A value of 3 adds " (3)" to it.
    return std::string(ComparisonPagesDialog().caption) + " (" + std::to_string(value) + ")";
}

std::string ComparisonPrintOptions::SummaryPagesCaption(int value) {
    return std::string(SummaryPagesDialog().caption) + " (" + std::to_string(value) + ")";
}

bool ComparisonPrintOptions::LoadGuaranteedOnly(const ProgramContext& context, const TInfoRec& info) {
    // Negated like the single-product default, because the record's flag says that guarantees are
    // not the only values compared.
    return Util::LoadPrmBool(context, -1, Util::COMPGUARONLY, !info.NotCompareGuaranteesOnly);
}

bool ComparisonPrintOptions::LoadVerticalLines(const ProgramContext& context) {
    // Starts checked whatever the record holds, which is why no record is passed in.
    return Util::LoadPrmBool(context, -1, Util::COMPPRINTVERTLINES, true);
}

bool ComparisonPrintOptions::ToggleGuaranteedOnly(const ProgramContext& context, bool checked) {
    // As in SinglePrintOptions::Toggle, checked is the old state, so passing the new one would
    // store the wrong value.
    Util::SavePrmBool(context, -1, Util::COMPGUARONLY, !checked);
    return !checked;
}

bool ComparisonPrintOptions::ToggleVerticalLines(const ProgramContext& context, bool checked) {
    Util::SavePrmBool(context, -1, Util::COMPPRINTVERTLINES, !checked);
    return !checked;
}
