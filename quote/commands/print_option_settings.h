#pragma once
// Where the quote windows' print options live: the single-product window's
// check items (named settings, per window slot or one for all windows), its
// "Maximum premiums per page" and annual discount, and the integer dialogs of
// both windows' page counts with their ranges.
//
// The single-product window loads each item with SinglePrintOptions::Load(item,
// slot, info) at creation and calls Toggle(item, slot, checked) on a click; the
// comparison window opens the integer dialog from ComparisonPagesDialog() or
// SummaryPagesDialog() and stores OK's value with SavePages.

#include <string>

#include "frame/core/named_settings.h"

struct TInfoRec;
struct ProgramContext;

// An integer dialog (Part of the frame's small dialogs): caption and range.
struct IntegerDialogSpec {
    const char* caption;
    int minimum;
    int maximum;
    // Whether value may be stored.
    bool Accepts(int value) const { return value >= minimum && value <= maximum; }
};

class SinglePrintOptions {
public:
    enum Item {
        GuaranteedOnly,
        IntAdjIndexes,
        YearByYear,
        CurrentWhenGuaranteed,
        Waivers,
        SecondRenewalPage,
        AdditionalInfo,
        DollarSigns,
        ItemCount
    };
    struct Setting {
        const char* caption;  // the menu item's caption
        Util::TPrmName name;
        bool perWindow;  // keyed by the window's slot; else one value for all windows
    };
    static const Setting& SettingOf(Item item);
    // The key's index: the slot for per-window settings, else -1.
    static int IndexOf(Item item, int slot) { return SettingOf(item).perWindow ? slot : -1; }
    // The default when nothing is stored, from the settings record.
    static bool DefaultOf(Item item, const TInfoRec& info);
    static bool Load(const ProgramContext& context, Item item, int slot, const TInfoRec& info);
    // The item's new check after a click, saved.
    static bool Toggle(const ProgramContext& context, Item item, int slot, bool checked);

    static constexpr int DefaultMaxPerPage = 32;
    static IntegerDialogSpec MaxPerPageDialog() { return {"Max Premiums per Page", 20, 40}; }
    static int LoadMaxPerPage(const ProgramContext& context);
    // Saves an accepted value; false for one out of range.
    static bool SaveMaxPerPage(const ProgramContext& context, int value);
    // "Maximum premiums per page (32)".
    static std::string MaxPerPageCaption(int value);

    static constexpr const char* DiscountKey = "DiscountChecked";
    // Section "Prm" of the program ini (its path given), read and written directly.
    static bool GetDiscountFromIni(const std::string& iniFile);
    static void SaveDiscount(const std::string& iniFile, bool checked);
};

class ComparisonPrintOptions {
public:
    static IntegerDialogSpec ComparisonPagesDialog() { return {"Number of Comparison Pages To Print", 0, 3}; }
    static IntegerDialogSpec SummaryPagesDialog() { return {"Number of Summary Pages To Print", 0, 9}; }
    // COMP_PRINT and SUM_PRINT, defaults xnum_pages and xsummary_pages.
    static int LoadComparisonPages(const ProgramContext& context, const TInfoRec& info);
    static int LoadSummaryPages(const ProgramContext& context, const TInfoRec& info);
    // Saves an accepted value under the dialog's setting; false out of range.
    static bool SaveComparisonPages(const ProgramContext& context, int value);
    static bool SaveSummaryPages(const ProgramContext& context, int value);
    // "Print Guaranteed Premiums only" (COMPGUARONLY, default: the inverse of
    // NotCompareGuaranteesOnly) and "Print Vertical lines" (COMPPRINTVERTLINES,
    // default on).
    static bool LoadGuaranteedOnly(const ProgramContext& context, const TInfoRec& info);
    static bool LoadVerticalLines(const ProgramContext& context);
    // A click saves the inverted check; returns the item's new check.
    static bool ToggleGuaranteedOnly(const ProgramContext& context, bool checked);
    static bool ToggleVerticalLines(const ProgramContext& context, bool checked);
    // "Number of Comparison Pages To Print (2)", "Number of Summary Pages To Print (1)".
    static std::string ComparisonPagesCaption(int value);
    static std::string SummaryPagesCaption(int value);
};
