/*
 * Supplies the constant rate categories, companies and joint products of the demo data, plus a
 * company list of a requested length. The accessors return references to the file-level tables
 * without copying, while DemoCompanyList builds a new vector on each call. The tables depend on
 * each other: category rows copy one of the band lists, and joint products point at companies by
 * position and at joint categories by set and letter. Nothing here is random, so the same count
 * gives the same companies in the same order.
 */
#include "tools/demo_data/demo_tables.h"

#include <set>

namespace {

// The band lists must stay above the category tables. Objects in one source file are initialized
// from top to bottom and each category row copies its list, so a list moved below would be copied
// before its values exist. Limits ascend: a face of 300000 lies between the second limit, 250000,
// and the third, 500000.
const std::vector<double> kTermBands{100000, 250000, 500000, 1000000, 2000000};
// Shared by Term to 100, whole life and universal life, the joint universal rows included, so a
// change here reaches both tables.
const std::vector<double> kLifeBands{25000, 100000, 250000, 500000, 1000000};
const std::vector<double> kReturnBands{50000, 100000, 250000, 500000};
// The set 4 rows and their variants both copy this list, which keeps a variant's bands equal to
// those of its plain cover.
const std::vector<double> kIllnessBands{25000, 50000, 100000, 250000};

// French texts are Windows-1252, as the engine's texts are.
const std::vector<DemoCategory> kCategories{
    {'0', '3', "10 Year Level Term", "10 Yr Term", "Temporaire 10 ans", "Temp 10 ans", PlanKind::LevelTerm, 10, 0,
     'A', 75, 70, kTermBands},
    {'0', '4', "15 Year Level Term", "15 Yr Term", "Temporaire 15 ans", "Temp 15 ans", PlanKind::LevelTerm, 15, 0,
     'B', 70, 65, kTermBands},
    {'0', '5', "20 Year Level Term", "20 Yr Term", "Temporaire 20 ans", "Temp 20 ans", PlanKind::LevelTerm, 20, 0,
     'C', 65, 60, kTermBands},
    {'0', '6', "25 Year Level Term", "25 Yr Term", "Temporaire 25 ans", "Temp 25 ans", PlanKind::LevelTerm, 25, 0,
     'D', 55, 50, kTermBands},
    {'0', '7', "30 Year Level Term", "30 Yr Term", "Temporaire 30 ans", "Temp 30 ans", PlanKind::LevelTerm, 30, 0,
     'E', 50, 45, kTermBands},
    {'0', 'P', "Term to 100", "Term to 100", "Temporaire \xE0 100 ans", "T100", PlanKind::TermTo100, 0, 0, 'H', 80,
     75, kLifeBands},
    {'0', 'D', "Whole Life", "Whole Life", "Vie enti\xE8re", "Vie enti\xE8re", PlanKind::WholeLife, 0, 0, 'W', 80,
     75, kLifeBands},
    {'0', 'G', "Universal Life (No Lapse Guarantee)", "UL No Lapse", "Vie universelle (garantie)", "VU garantie",
     PlanKind::UniversalLife, 0, 0, 'U', 80, 75, kLifeBands},
    {'0', 'K', "20 Year Return of Premium", "20 Yr ROP", "Remboursement des primes 20 ans", "RP 20 ans",
     PlanKind::ReturnOfPremium, 20, 0, 'R', 55, 50, kReturnBands},
    {'0', 'M', "30 Year Return of Premium", "30 Yr ROP", "Remboursement des primes 30 ans", "RP 30 ans",
     PlanKind::ReturnOfPremium, 30, 0, 'Q', 50, 45, kReturnBands},
    {'4', '3', "10 Year Critical Illness", "10 Yr CI", "Maladies graves 10 ans", "MG 10 ans",
     PlanKind::CriticalIllness, 10, 0, 'I', 60, 55, kIllnessBands},
    {'4', '5', "20 Year Critical Illness", "20 Yr CI", "Maladies graves 20 ans", "MG 20 ans",
     PlanKind::CriticalIllness, 20, 0, 'J', 55, 50, kIllnessBands},
    {'4', 'T', "Critical Illness to Age 65", "CI to 65", "Maladies graves \xE0 65 ans", "MG \xE0 65 ans",
     PlanKind::CriticalIllness, 0, 65, 'L', 55, 50, kIllnessBands},
};

// The French texts are split after \xE9 and resumed at "c" because a hex escape takes in every hex
// digit that follows: \xE9c would be read as one escape too large for a char. Keep the split
// wherever an escape is followed by 0-9 or a-f. Code prefixes are not unique across tables: A is
// also the 10 year term and U the single-life universal plan, so a prefix alone does not identify
// a category.
const std::vector<DemoCategory> kJointCategories{
    {'1', '5', "20 Year Joint Level Term", "20 Yr Joint", "Temporaire conjointe 20 ans", "Conj. 20 ans",
     PlanKind::LevelTerm, 20, 0, 'A', 65, 60, kTermBands},
    {'1', 'G', "Joint Universal Life", "Joint UL", "Vie universelle conjointe", "VU conjointe",
     PlanKind::UniversalLife, 0, 0, 'U', 80, 75, kLifeBands},
    {'2', 'G', "Survivorship Universal Life", "Survivor UL", "Vie universelle au dernier d\xE9" "c\xE8" "s",
     "VU dernier d\xE9" "c\xE8" "s", PlanKind::UniversalLife, 0, 0, 'U', 85, 80, kLifeBands},
    {'3', 'G', "Survivorship UL, Premiums to First Death", "Survivor UL 1st", "VU dernier d\xE9" "c\xE8" "s, primes au premier",
     "VU primes 1er", PlanKind::UniversalLife, 0, 0, 'U', 85, 80, kLifeBands},
};

// Each row repeats the years, end age, prefix, issue ages and bands of the set 4 row with its
// letter, so a change there has to be made three times here. The last value overrides the default
// loading of 1.0: where the plain cover costs 100, sets 5, 6 and 7 stand at 112, 155 and 170.
const std::vector<DemoCategory> kIllnessVariantCategories{
    {'5', '3', "10 Year CI, ROP on Death", "10 Yr CI RPD", "Maladies graves 10 ans, RP au d\xE9" "c\xE8" "s",
     "MG 10a RPD", PlanKind::CriticalIllness, 10, 0, 'I', 60, 55, kIllnessBands, 1.12},
    {'5', '5', "20 Year CI, ROP on Death", "20 Yr CI RPD", "Maladies graves 20 ans, RP au d\xE9" "c\xE8" "s",
     "MG 20a RPD", PlanKind::CriticalIllness, 20, 0, 'J', 55, 50, kIllnessBands, 1.12},
    {'5', 'T', "CI to Age 65, ROP on Death", "CI 65 RPD", "Maladies graves \xE0 65 ans, RP au d\xE9" "c\xE8" "s",
     "MG 65 RPD", PlanKind::CriticalIllness, 0, 65, 'L', 55, 50, kIllnessBands, 1.12},
    {'6', '3', "10 Year CI with ROP", "10 Yr CI ROP", "Maladies graves 10 ans avec RP", "MG 10a RP",
     PlanKind::CriticalIllness, 10, 0, 'I', 60, 55, kIllnessBands, 1.55},
    {'6', '5', "20 Year CI with ROP", "20 Yr CI ROP", "Maladies graves 20 ans avec RP", "MG 20a RP",
     PlanKind::CriticalIllness, 20, 0, 'J', 55, 50, kIllnessBands, 1.55},
    {'6', 'T', "CI to Age 65 with ROP", "CI 65 ROP", "Maladies graves \xE0 65 ans avec RP", "MG 65 RP",
     PlanKind::CriticalIllness, 0, 65, 'L', 55, 50, kIllnessBands, 1.55},
    {'7', '3', "10 Year CI with ROP and ROP on Death", "10Y CI ROP+D", "Maladies graves 10 ans, RP et RP au d\xE9" "c\xE8" "s",
     "MG 10a RP+D", PlanKind::CriticalIllness, 10, 0, 'I', 60, 55, kIllnessBands, 1.70},
    {'7', '5', "20 Year CI with ROP and ROP on Death", "20Y CI ROP+D", "Maladies graves 20 ans, RP et RP au d\xE9" "c\xE8" "s",
     "MG 20a RP+D", PlanKind::CriticalIllness, 20, 0, 'J', 55, 50, kIllnessBands, 1.70},
    {'7', 'T', "CI to Age 65 with ROP and ROP on Death", "CI 65 ROP+D",
     "Maladies graves \xE0 65 ans, RP et RP au d\xE9" "c\xE8" "s", "MG 65 RP+D", PlanKind::CriticalIllness, 0, 65,
     'L', 55, 50, kIllnessBands, 1.70},
};

// Each joint product is sold by one of the ordinary companies; the codes are
// those the joint rules are keyed by.
const std::vector<DemoJointProduct> kJointProducts{
    {0, '1', '5', "AETN", "Harborview Joint Term 20"},
    {1, '1', '5', "STUT", "Northgate Joint Term 20"},
    {2, '1', 'G', "CAPH", "Cedar Hollow Joint UL"},
    {3, '1', 'G', "SUTL", "Bramblewood Joint UL"},
    {4, '1', 'G', "TORD", "Silverpine Joint UL"},
    {0, '2', 'G', "BMTR", "Harborview Survivor UL"},
    {1, '2', 'G', "DESJ", "Northgate Survivor UL"},
    {0, '3', 'G', "INDW", "Harborview Survivor UL 1st"},
    {1, '3', 'G', "DESJ", "Northgate Survivor UL 1st"},
};

// Invented names; none is, or is meant to recall, a real insurer.
const std::vector<DemoCompany> kCompanies{
    {"HRBV", "Harborview Life", "Portland", "ME", false, false},
    {"NGMU", "Northgate Mutual", "Columbus", "OH", false, false},
    {"CDHL", "Cedar Hollow Life", "Des Moines", "IA", false, false},
    {"BRMW", "Bramblewood Assurance", "Hartford", "CT", false, false},
    {"SLVP", "Silverpine Life", "Boise", "ID", false, false},
    {"LKMT", "Lakemont Mutual", "Madison", "WI", false, false},
    {"WRNF", "Wrenfield Life", "Richmond", "VA", false, false},
    {"QLMK", "Quillmark Assurance", "Omaha", "NE", false, false},
    {"AMBC", "Ambercroft Mutual", "Raleigh", "NC", false, false},
    {"FRNH", "Fernhollow Life", "Nashville", "TN", false, false},
    {"KSTB", "Kestrel Bay Life", "Tampa", "FL", false, false},
    {"MRGT", "Marrowgate Assurance", "Indianapolis", "IN", false, false},
    {"THSD", "Thistledown Life", "Louisville", "KY", false, false},
    {"OKHV", "Oakhaven Mutual", "Little Rock", "AR", false, false},
    {"LRKM", "Larkmoor Life", "Denver", "CO", false, false},
    {"CPBK", "Copperbrook Assurance", "Phoenix", "AZ", false, false},
    {"JNPC", "Juniper Crest Life", "Salt Lake City", "UT", false, false},
    {"WTLW", "Whitlow Mutual", "Harrisburg", "PA", false, false},
    {"RVSM", "Ravensmoor Life", "Springfield", "IL", false, false},
    {"ELMS", "Elmstead Assurance", "Trenton", "NJ", false, false},
    {"PNCF", "Pinecliff Mutual", "Winnipeg", "MB", false, true},
    {"GLWD", "Galewind Life", "Halifax", "NS", false, true},
    {"MSBK", "Mossbank Life", "Regina", "SK", true, false},
    {"LRNT", "Laurentide Mutual", "Quebec", "QC", true, false},
    {"STAL", "Saint-Alder Assurance", "London", "ON", true, false},
};

// Word lists for the largest data set's further companies.
const char* const kFirstWords[] = {
    "Alderbrook", "Ashcombe", "Birchmere",  "Blackthorn", "Bluewillow", "Briarstone", "Cloverdell", "Coldharbor",
    "Dovecrest",  "Eastmarsh", "Fallowfield", "Foxmere",   "Glenrook",   "Goldthorne", "Hazelmoor",  "Hollybank",
    "Ironwell",   "Kingsmead", "Linnetford", "Maplecote", "Meadowlark", "Millbrae",   "Nettlecombe", "Norcliffe",
    "Orchardvale", "Pebblecove", "Quarrytown", "Redfern",  "Rookwood",   "Rushmere",   "Sandhaven",  "Sorrelby",
    "Starlingford", "Summerleaze", "Tanglewood", "Thornbury", "Umberdale", "Valemont", "Westhollow", "Yarrowby"};
// The 40 first words and these 8 endings give 320 different names, which limits DemoCompanyList to
// 345 companies. A longer list raises that limit without other changes.
const char* const kSecondWords[] = {"Life", "Mutual", "Assurance", "Life & Annuity", "Benefit Life", "Mutual Life",
                                    "Family Life", "Life Company"};
const char* const kStateCodes[] = {"OH", "PA", "TX", "GA", "MN", "MO", "OR", "SC", "AL", "KS", "MI", "WA"};

}  // namespace

// The reference stays valid for the whole run. Call this and the other accessors only once main
// has started: during static initialization of another source file the tables may not be built
// yet.
const std::vector<DemoCategory>& DemoCategories() { return kCategories; }

// Order matters to callers, as joint products store positions in this list: index 0 is Harborview
// and 4 is Silverpine. Add companies at the end.
const std::vector<DemoCompany>& DemoCompanies() { return kCompanies; }

const std::vector<DemoCategory>& DemoJointCategories() { return kJointCategories; }

const std::vector<DemoCategory>& DemoIllnessVariantCategories() { return kIllnessVariantCategories; }

// A code can occur twice, as DESJ does in sets 2 and 3, so rows are told apart by set and letter
// as well.
const std::vector<DemoJointProduct>& DemoJointProducts() { return kJointProducts; }

// A count beyond what the word lists can name gives a shorter list, so callers should use the size
// of the result.
std::vector<DemoCompany> DemoCompanyList(int count) {
    std::vector<DemoCompany> list;
    std::set<std::string> codes;
    for (const DemoCompany& company : kCompanies) {
        // Testing before the copy makes a count of 0 return an empty list and a count of 3 the
        // first three companies. At exactly 25 the loop simply ends and the one below adds
        // nothing.
        if (static_cast<int>(list.size()) == count) return list;
        list.push_back(company);
        codes.insert(company.code);
    }
    constexpr int firstCount = static_cast<int>(std::size(kFirstWords));
    constexpr int secondCount = static_cast<int>(std::size(kSecondWords));
    for (int n = 0; static_cast<int>(list.size()) < count && n < firstCount * secondCount; ++n) {
        const std::string first = kFirstWords[n % firstCount];
        // The ending advances only after all 40 first words have been used, so no pair repeats: n
        // = 0 gives "Alderbrook Life", n = 39 "Yarrowby Life" and n = 40 "Alderbrook Mutual".
        const std::string second = kSecondWords[n / firstCount % secondCount];
        DemoCompany company;
        company.name = first + " " + second;
        company.city = "Springfield";
        // The states repeat every 12 companies. They are all American, which agrees with the two
        // country flags left at their false defaults.
        company.stateCode = kStateCodes[n % std::size(kStateCodes)];
        // Two letters of the name and two counting letters keep the codes unique.
        for (int k = 0; k < 26 * 26; ++k) {
            std::string code = first.substr(0, 2);
            // Works only for a lower-case ASCII second letter, so each first word must begin like
            // "Al", which becomes "AL".
            code[1] = static_cast<char>(code[1] - 'a' + 'A');
            // The counting letters are n + k in base 26: n = 0 gives ALAA and n = 40, being 1 * 26
            // + 14, gives ALBO. As n stays below 320, under the 676 possible pairs, generated
            // codes already differ at k = 0.
            code += static_cast<char>('A' + (n + k) / 26 % 26);
            code += static_cast<char>('A' + (n + k) % 26);
            // The insert both tests and reserves the code. A clash, possible with one of the fixed
            // codes, moves on to the next letter pair.
            if (codes.insert(code).second) {
                company.code = code;
                break;
            }
        }
        list.push_back(company);
    }
    return list;
}
