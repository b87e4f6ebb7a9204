#include "quote/single/single_option_checks.h"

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

SingleOptionChecks ChecksFromComparison(const ComparisonOptionChecks& c, TOptionSet flags) {
    SingleOptionChecks checks;
    checks.annual = c[Annual1];
    checks.monthly = c[Monthly1] || c[AnnualMonthly1];
    checks.half = c[SemiAnnual1] || c[AnnualHalf1];
    checks.quarterly = c[Quarterly1] || c[AnnualQuarterly1];
    if (c[AnnualMonthly1] || c[AnnualHalf1] || c[AnnualQuarterly1]) checks.annual = false;
    checks.accum = c[Accum1];
    checks.presentValue = c[PresentValueAccumulatedCost1];
    checks.indexes = c[Interestadjustedindexes1];
    checks.waivers = c[WaiversOn1];
    checks.spouse = c[TwoLivesSpouse1];
    checks.multiLife = c[TwolivesMultilife1];
    if (HasOption(flags, ODMultiSpouse)) {
        checks.spouse = true;
        checks.multiLife = false;
    } else if (HasOption(flags, ODMultiLife)) {
        checks.multiLife = true;
        checks.spouse = false;
    }
    return checks;
}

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
