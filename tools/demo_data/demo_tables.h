#pragma once
// The fixed tables the demo data set is drawn from: its rate categories and its
// fictional companies. Every name here is invented.

#include <cstdint>
#include <string>
#include <vector>

// What a category sells; it decides the product file's header and the rates.
enum class PlanKind { LevelTerm, TermTo100, WholeLife, UniversalLife, ReturnOfPremium, CriticalIllness };

struct DemoCategory {
    char set;       // data set digit: '0' single life, '4' critical illness, '5' to '7' its variants
    char letter;    // names the COMP.D<set><letter> and RATE.D<set><letter> pair
    const char* name;
    const char* shortName;
    const char* frenchName;
    const char* frenchShortName;
    PlanKind kind;
    int years;      // level period; 0 for products level to 100
    int coverToAge; // critical illness to a fixed age; 0 otherwise
    char codePrefix;
    int maxIssueAge;
    int maxSmokerIssueAge;
    std::vector<double> bandLimits;  // lower face limits, at most six
    double loading = 1.0;            // premiums against the plain cover's
};

const std::vector<DemoCategory>& DemoCategories();

// The categories of the joint-life data sets: '1' first-to-die, '2'
// last-to-die with premiums to the second death, '3' last-to-die with premiums
// to the first death.
const std::vector<DemoCategory>& DemoJointCategories();

// The categories of the critical-illness variants the client window offers
// beside "CI only" (set '4'): '5' with return of premium on death, '6' with
// return of premium, '7' with both. Each is a set-4 category of the same
// letter with the refund priced in.
const std::vector<DemoCategory>& DemoIllnessVariantCategories();

// A joint product of the demo set. Its code is one the joint rules know, so
// that the engine prices it as those rules say.
struct DemoJointProduct {
    int company;  // index into the company list
    char set;
    char letter;
    const char* code;
    const char* name;
};

const std::vector<DemoJointProduct>& DemoJointProducts();

struct DemoCompany {
    std::string code;  // four capital letters
    std::string name;
    std::string city;
    std::string stateCode;  // two-letter state or province code
    bool canadian = false;  // sells in Canada only
    bool bothCountries = false;
};

// The 25 companies of the ordinary data set.
const std::vector<DemoCompany>& DemoCompanies();
// count companies: the 25, then further invented names made from word lists;
// codes stay unique and four letters long.
std::vector<DemoCompany> DemoCompanyList(int count);
