#pragma once
// Inside the demo data generator: what every file of the set is drawn from, and
// one function per kind of file.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_data/demo_data.h"

// The seed's streams, one per part of the set (DemoRandom::Stream), each far
// enough from the next for 299 companies.
namespace demo_stream {
constexpr uint64_t CompanyTerms = 1000;
constexpr uint64_t SingleLifePlan = 2000;
constexpr uint64_t IllnessPlan = 2500;
constexpr uint64_t CompanyInfo = 3000;
constexpr uint64_t TermRenewal = 4000;  // + company * 10 + level period / 10
constexpr uint64_t ProductPricing = 100000;  // + company * 1000 + prefix * 10 + family
constexpr uint64_t JointPricing = 500000;    // + company * 1000 + set * 100 + letter
constexpr uint64_t BandLayout = 900000;         // + company
constexpr uint64_t FirstYearDiscount = 901000;  // + company
}  // namespace demo_stream

// How one company prices and sells, drawn once from the seed.
struct CompanyTerms {
    double priceFactor = 1.0;  // a little cheaper or dearer than the market
    double policyFee = 60;
    bool nearestAge = false;
    bool preferredPlus = false;
    bool waiver = false;
    bool fewerBands = false;  // the top face band is not offered
    bool separateMonthly = false;  // whole life monthly premiums come from COMPM/RATEM
    float monthlyFactor = 0.0875f;
    float quarterlyFactor = 0.2625f;
    float semiAnnualFactor = 0.515f;
    int bestRating = 3;
    int bestCategory = 10;
    int bestOutlook = 2;
    int letterGrade = 5;
};

struct DemoContext {
    DemoOptions options;
    std::vector<DemoCompany> companies;
    std::vector<CompanyTerms> terms;
    std::vector<DemoProduct> products;
    DemoSummary summary;

    void Wrote(const std::string& name) { summary.files.push_back(name); }
};

CompanyTerms DrawCompanyTerms(uint64_t seed, int company);

// Unix time of a date at midnight UTC (no time zone enters the data).
int64_t UnixDate(int year, int month, int day);

// "A1HS": the category's prefix, the family digit, the company's first letter,
// and 'P' for the preferred plus record or 'S' for the standard one.
std::string ProductCode(const DemoContext& context, const DemoProduct& product);
std::string ProductName(const DemoContext& context, const DemoProduct& product);

void WriteSettingsFiles(DemoContext& context);
void WriteCategoryFiles(DemoContext& context);
void WriteCompanyFiles(DemoContext& context);
// COMP.D<set><letter> and RATE.D<set><letter> of every category, and the
// separate monthly pairs COMPM/RATEM.
void WriteProductFiles(DemoContext& context);
// The joint sets' COMP.D<set><letter> and RATE.D<set><letter> pairs.
void WriteJointProductFiles(DemoContext& context);
// The COMP.D<set><letter> and RATE.D<set><letter> pairs of the critical-illness
// variants, sets 5 to 7.
void WriteIllnessVariantFiles(DemoContext& context);
// joint.tab: the joint age tables of the joint products that look their
// equivalent ages up.
void WriteJointTables(DemoContext& context);
void WriteReturnOfPremiumFile(DemoContext& context);
void WriteProvincialTaxes(DemoContext& context);
void WriteDownloadSources(DemoContext& context);
void WriteUpdateDates(DemoContext& context);
void WriteIndexMarker(DemoContext& context);
void WriteRatingGuideTemplate(DemoContext& context);
// health.dat: the underwriting criteria of most products, through the health store.
void WriteHealthCriteria(DemoContext& context);
// medcomp.dat, medfact.dat and their critical-illness pair: invented medical
// underwriting requirements of most companies.
void WriteMedicalRequirements(DemoContext& context);
// compinf.arc: fictional rating-guide and disclosure pages, portrait and landscape.
void WriteGuideArchive(DemoContext& context);

// forms.dat, formscls.dat, formsweb.dat, Formseml.new and the fetched demo
// forms with Forms\FormLoc.dat.
void WriteFormsLibrary(DemoContext& context);
// A one-page PDF showing the title.
std::string DemoFormPdf(const std::string& title);
