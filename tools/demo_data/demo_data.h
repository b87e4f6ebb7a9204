#pragma once
// The demo data set: a complete, plausible data folder in the real formats,
// written through the project's own fixture writers, the same bytes for the same
// seed. It holds the settings-and-index files, the category files, the company
// information, the company/product and rate files of every category (single
// life, critical illness as data set 4 and its three variants as sets 5 to 7),
// a few separate monthly products,
// the joint-life sets 1 to 3 with their joint age tables (joint.tab),
// the return-of-premium factors, the provincial taxes, the download sources and
// the update dates, the health criteria (health.dat), the medical underwriting requirements
// (medcomp.dat, medfact.dat and their critical-illness pair), and "index.tmp", so that
// the first engine built over the folder rebuilds the product indexes and
// stores the company checksum.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_data/demo_rates.h"
#include "tools/demo_data/demo_tables.h"

struct DemoOptions {
    uint64_t seed = 1;
    // The largest set the product index takes: 299 companies and 5,283 products
    // in the single-life set (the rebuild refuses the 300th and the 5,284th).
    bool largest = false;
    // The Canadian edition: the settings records say so (xCanadian), which
    // brings province codes, French printouts and the joint and
    // critical-illness modes.
    bool canadian = false;
};

constexpr int LargestCompanyCount = 299;
constexpr int LargestProductCount = 5283;

// One product record to write: its company, category, family and class variant.
struct DemoProduct {
    int company = 0;  // index into the company list
    const DemoCategory* category = nullptr;
    int family = 1;              // 1 to 9, the code's second character
    bool preferredPlus = false;  // the family's preferred plus record
    // A joint product's own code and name; empty for the drawn products.
    std::string code;
    std::string name;
    // A level term product that renews yearly after its level period, at rising
    // rates, up to this age (the last premium is due the year before); 0 when
    // the cover ends with the level period.
    int renewalEndAge = 0;
};

struct DemoSummary {
    int companies = 0;
    // Products of the single-life set and of the critical-illness set.
    int products = 0;
    int illnessProducts = 0;
    std::vector<std::string> files;
};

// Writes the whole set into the working folder, replacing files of the same
// names; throws ExceptionError when a file cannot be written.
DemoSummary WriteDemoData(const DemoOptions& options);

// The product records the set will hold, in file order; exposed for the tests.
std::vector<DemoProduct> PlanProducts(const DemoOptions& options, const std::vector<DemoCompany>& companies);

// The rate per thousand a single-life product's rate tables hold, before it is
// stored to the cent: sex 0 male, 1 female; band from 1. Table 0 holds the level
// rates by issue age; table 1, of a renewable product only, the yearly renewal
// rates by attained age, the same for every band.
double DemoProductRate(const DemoOptions& options, const DemoProduct& product, DemoClass riskClass, int sex,
                       int band, int table, int age);
// The lower face limits of a product's bands, band 1 first (1 to 6 of them).
// Each company draws its own, so that companies of one category break at
// different faces, often exactly on a face agents quote.
std::vector<double> DemoProductBandLimits(const DemoOptions& options, const DemoProduct& product);
// The yearly policy fee of a single-life product in a face band (from 1):
// larger policies pay a smaller fee.
double DemoProductPolicyFee(const DemoOptions& options, const DemoProduct& product, int band);
// The first-year discount of a single-life product in percent (0 for none): the
// first year's premium, fee included, is that much lower.
double DemoProductFirstYearDiscount(const DemoOptions& options, const DemoProduct& product);

// The monthly modal factor of a product's company.
float DemoMonthlyFactor(const DemoOptions& options, const DemoProduct& product);

// The joint products, in file order within each joint category.
std::vector<DemoProduct> PlanJointProducts();

// The rate per thousand a joint product's rate table holds, before it is
// stored to the cent: sex 0 male, 1 female; band from 1.
double DemoJointRate(const DemoOptions& options, const std::string& code, char set, int sex, DemoClass riskClass,
                     int band, int age);
// The policy fee of a joint product's company.
double DemoJointPolicyFee(const DemoOptions& options, const std::string& code, char set);

// The equivalent age a joint age table of the demo set holds for two lives of
// classes 0 MN, 1 MS, 2 FN, 3 FS at their ages (first life first as the table
// orders them); -1 for none. jointType '1' to '3'.
int DemoJointTableAge(char jointType, int firstClass, int firstAge, int secondClass, int secondAge);

// The data date of the set: rate cards, update stamps and quote dates.
constexpr int DemoDataYear = 2026;
constexpr int DemoDataMonth = 12;
constexpr int DemoDataDay = 1;
