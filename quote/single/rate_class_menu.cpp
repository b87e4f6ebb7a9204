/*
 * Turns the rates of one product family into the texts of the rate-class popup. Build fills the
 * items in sort order in a first pass, then adds the prices and picks out the checked class's code
 * and premium in a second. AddHealthMarks appends to those finished captions, so it has to run
 * after Build. SplitRateClassCaption takes a caption apart again by its "$" and "!" signs, and so
 * depends on the order in which the other two join the parts.
 */
#include "quote/single/rate_class_menu.h"

#include <cstring>

#include "engine/base/money_text.h"
#include "frame/core/trimmed_text.h"

namespace {

constexpr int kSmokerPosition = 12;
constexpr int kFamilySize = 18;

}  // namespace

// The low four bits are the non-smoker classes and the high four the smoker ones, in the order of
// ClassCodeText. For example 0x20 meets 0xF0 and 0x33 but not 0x55: smoker and preferred, not
// plus.
RateClassFlags FlagsOfClass(int16_t rgpfType) {
    return {(rgpfType & 0xF0) != 0, (rgpfType & 0x33) != 0, (rgpfType & 0x55) != 0};
}

std::string ClassCodeText(int picture) {
    static const char* const texts[] = {" (P+NS) ", " (PfNS) ", " (R+NS) ", " (RgNS) ",
                                        " (P+SM) ", " (PfSM) ", " (R+SM) ", " (RgSM) "};
    return picture >= 0 && picture < 8 ? texts[picture] : "";
}

bool FollowFamilyModes(const TCommonProd& family, ModeItems& items) {
    bool unchecked = false;
    // Reports only a mode that was checked and is now dropped. A mode offered again is enabled but
    // stays unchecked.
    auto follow = [&unchecked](bool offered, bool& enabled, bool& checked) {
        enabled = offered;
        if (!offered && checked) {
            checked = false;
            unchecked = true;
        }
    };
    follow(family.MonthlyAvail != 0, items.monthlyEnabled, items.monthlyChecked);
    follow(family.QuarterlyAvail != 0, items.quarterlyEnabled, items.quarterlyChecked);
    follow(family.HalfAvail != 0, items.halfEnabled, items.halfChecked);
    return unchecked;
}

// "Preferred $12.34!Go" gives the class "Preferred", the price " $12.34" padded with six blanks,
// and the mark "!Go". A caption without "$" is all class text.
RateClassCaption SplitRateClassCaption(const std::string& caption) {
    RateClassCaption parts;
    const size_t dollar = caption.find('$');
    std::string classPart = dollar == std::string::npos ? caption : caption.substr(0, dollar);
    if (dollar != std::string::npos) {
        // The price starts with the blank before the "$".
        const size_t start = dollar > 0 ? dollar - 1 : dollar;
        if (start < classPart.size()) classPart.resize(start);
        parts.price = caption.substr(start);
        if (const size_t mark = parts.price.find('!'); mark != std::string::npos) {
            parts.healthMark = parts.price.substr(mark);
            parts.price = parts.price.substr(0, mark) + "      ";
        }
        if (Trimmed(parts.price) == "$0.01") parts.price = "N/A";
    }
    // Build puts "!N/A" before the price, so it is looked for in the class part only and can't be
    // mistaken for the health mark "!NA".
    if (const size_t na = classPart.find("!N/A"); na != std::string::npos) {
        classPart.resize(na);
        parts.struckOut = true;
    }
    parts.classText = classPart;
    return parts;
}

void RateClassMenu::Build(TDFamilyRates family, bool annualChecked, bool waiversChecked,
                          bool includeWaiversInAnnual, std::string& highestPremium) {
    // The family is passed by value, so the caller's annual premiums stay without the waivers.
    if (annualChecked && waiversChecked && includeWaiversInAnnual)
        for (int m = 0; m < kFamilySize; ++m) family.PremiumAAmounts[m] += family.WaiverAmounts[m];

    items.fill({});
    result.clear();
    label.clear();
    size_t next = 0;
    for (int i = 0; i < kFamilySize && next < items.size(); ++i) {
        const int m = family.SortIndex[i];
        // The separator takes an item of its own before the member is tested, so it appears even
        // when the member at this position is not available.
        if (i == kSmokerPosition) {
            RateClassItem& separator = items[next++];
            separator.caption = "-";
            separator.visible = true;
            if (next >= items.size()) break;
        }
        if (m < 0 || m >= kFamilySize || !family.CommonProductFamily.ExpRisk[m].Available) continue;
        const TExpRisk& risk = family.CommonProductFamily.ExpRisk[m];
        RateClassItem& item = items[next++];
        const std::string text = Trimmed(std::string(family.MenuText[m].Text, strnlen(family.MenuText[m].Text, 51)));
        item.picture = family.ImageIndexs[m];
        item.checked = m == family.Selected;
        if (item.checked) result = text;
        item.caption = text + (risk.RejButWasAsked ? "!N/A" : "");
        item.classText = text;
        item.askedReject = risk.RejButWasAsked != 0;
        const double premium = annualChecked ? family.PremiumAAmounts[m] : family.PremiumMAmounts[m];
        item.premium = premium;
        item.price = " $" + MoneyText::SignedAmount(premium, 2);
        item.tag = m;
        item.enabled = true;
        item.visible = true;
    }

    currentPremium.clear();
    rateCategoryClass.clear();
    // The premium texts need the checked item found first: currentPremium stays empty, and
    // highestPremium untouched, until the loop reaches it.
    for (RateClassItem& item : items) {
        if (!item.visible) continue;
        if (item.checked) {
            label = Trimmed(result);
            rateCategoryClass = ClassCodeText(item.picture);
            result += rateCategoryClass;
            currentPremium = item.price;
        }
        if (item.IsSeparator()) continue;
        item.caption += item.price;
        // The checked item passes this test too, and each later item of the same smoker status
        // overwrites its price. The last match in menu order stands; amounts are not compared.
        if (!currentPremium.empty() && !item.price.empty()) {
            const bool nonSmokerClass = rateCategoryClass.find("NS") != std::string::npos;
            if ((item.picture > 3 && !nonSmokerClass) || (item.picture < 4 && nonSmokerClass))
                highestPremium = item.price;
        }
        if (const size_t odd = item.caption.find("$#$%"); odd != std::string::npos) item.caption.erase(odd + 1, 3);
    }
    for (RateClassItem& item : items) item.caption = Trimmed(item.caption);
}

void RateClassMenu::AddHealthMarks(const TDFamilyRates& family, const std::string& productCode,
                                   const Validate& validate) {
    int smokerPosition = kSmokerPosition;
    for (size_t i = 0; i < items.size(); ++i) {
        RateClassItem& item = items[i];
        if (!item.visible || item.IsSeparator() || item.picture < 0 || item.picture > 7) continue;
        // Pictures go in pairs: 0 and 1 are group 0, 6 and 7 are group 3.
        const int group = item.picture / 2;
        const int position = item.picture < 4 ? static_cast<int>(i) : smokerPosition++;
        if (position >= kFamilySize) continue;
        const int member = family.SortIndex[position];
        if (member < 0 || member >= kFamilySize || family.FamilyID[member] == 0) continue;
        const std::string code = productCode.substr(0, 3) + family.FamilyID[member];
        // The mark goes after the price, where SplitRateClassCaption looks for it. A second run
        // without a new Build would append a second mark.
        switch (validate(code, group)) {
            case 0: item.caption += "!Go"; break;
            case 1: item.caption += "!No"; break;
            case 3: item.caption += "!Nc"; break;
            default: item.caption += "!NA"; break;
        }
    }
}
