#pragma once
// The rate-class popup of the single-product window as texts: which of its
// fifteen items show which class of the product family, with what price,
// which one is checked, and the current and highest premiums the table
// rating compares.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/quote_records.h"

struct RateClassItem {
    std::string caption;  // class text, price text, health mark
    std::string price;    // " $" and the premium
    std::string classText;     // the member's class, trimmed
    double premium = 0;        // the figure the price shows (0.01: not available)
    bool askedReject = false;  // rejected, and quoted on request
    int picture = -1;     // class picture 0 to 7
    int tag = -1;         // the family member shown
    bool checked = false;
    bool visible = false;
    bool enabled = false;
    bool IsSeparator() const { return caption == "-"; }
};

// A class's smoker, preferred and plus flags from its RGPFType bits.
struct RateClassFlags {
    bool smoker = false;
    bool pref = false;
    bool plus = false;
};
RateClassFlags FlagsOfClass(int16_t rgpfType);

// " (P+NS) " to " (RgSM) " for pictures 0 to 7; empty for others.
std::string ClassCodeText(int picture);

// The premium modes a family offers, against the checked mode items: an
// item the family does not offer is disabled and unchecked. True when one
// was unchecked (the window then falls back to annual premiums).
struct ModeItems {
    bool monthlyEnabled = true, quarterlyEnabled = true, halfEnabled = true;
    bool monthlyChecked = false, quarterlyChecked = false, halfChecked = false;
};
bool FollowFamilyModes(const TCommonProd& family, ModeItems& items);

// The parts of an item's caption as the popup draws them.
struct RateClassCaption {
    std::string classText;
    std::string price;       // "N/A" for " $0.01"
    std::string healthMark;  // "!Go", "!No", "!Nc", "!NA" or empty
    bool struckOut = false;  // the member was rejected and quoted on request
};
RateClassCaption SplitRateClassCaption(const std::string& caption);

class RateClassMenu {
public:
    static constexpr int ItemCount = 15;

    // Steps of the set-up that read the family: the items, the result text
    // and the premiums. highestPremium is the window's, replaced only when an
    // item of the same smoker status follows the checked one.
    void Build(TDFamilyRates family, bool annualChecked, bool waiversChecked, bool includeWaiversInAnnual,
               std::string& highestPremium);

    // The health mark after each class: validate answers for the class's
    // product code (the first three characters of productCode and the
    // member's class letter) and class group (0 to 3).
    using Validate = std::function<int(const std::string& code, int classGroup)>;
    void AddHealthMarks(const TDFamilyRates& family, const std::string& productCode, const Validate& validate);

    std::array<RateClassItem, ItemCount> items;
    std::string result;           // the checked class with its code
    std::string label;            // lbRateCategory
    std::string rateCategoryClass;
    std::string currentPremium;
};
