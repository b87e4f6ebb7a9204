// medcomp.dat and medfact.dat (and mdcicomp.dat, mdcifact.dat for the
// critical-illness mode): invented medical underwriting requirements of most
// demo companies, through the medical files' writer.

#include <algorithm>
#include <string>
#include <vector>

#include "health/core/medical_files.h"
#include "tools/demo_data/demo_files.h"
#include "tools/demo_data/demo_random.h"

namespace {

// Draws underwriting rules for four companies in every five and writes them, with one shared list
// of requirement texts, to two pairs of files. Each company has a random stream of its own, which
// first settles its layout and then helps fill one matrix per sex and smoker class, cell by cell.
// The cells hold 1-based numbers into the text list, so the list's order and the numbers must
// change together.
constexpr uint64_t kMedicalStream = 1100000;  // + company

// Text numbers 1 to 12; a cell lists the requirements of its band in order.
const std::vector<std::string>& RequirementTexts() {
    static const std::vector<std::string> texts = {
        "Non-medical application",        "Paramedical exam",
        "Blood profile",                  "Urinalysis",
        "Attending physician statement",  "Resting electrocardiogram",
        "Full medical exam",              "Treadmill electrocardiogram",
        "Chest X-ray",                    "Inspection report",
        "Financial questionnaire",        "Oral fluid test",
    };
    return texts;
}

// The requirements of a cell: more tests for older clients and larger faces.
std::vector<int> CellTexts(int faceBand, int ageBand, bool smoker, bool female, DemoRandom& random) {
    // Runs from 0 to 8. Face band 2 and age band 1 for a smoker give 4, hence texts 7, 3 and 5.
    const int weight = faceBand + ageBand + (smoker ? 1 : 0);
    if (weight == 0) return {1, smoker ? 12 : 4};
    std::vector<int> texts;
    texts.push_back(weight >= 4 ? 7 : 2);
    texts.push_back(3);
    if (weight >= 3) texts.push_back(ageBand >= 2 ? 6 : 5);
    if (weight >= 5) texts.push_back(ageBand >= 3 ? 8 : (female ? 9 : 11));
    if (weight == 2 && random.Chance(0.5)) texts.push_back(10);
    // The min leaves shorter lists as they are; a plain resize to 4 would pad them with 0, which
    // is no text number.
    texts.resize(std::min<size_t>(texts.size(), 4));
    return texts;
}

MedicalCompany DrawCompany(const DemoContext& context, int index) {
    DemoRandom random = DemoRandom::Stream(context.options.seed, kMedicalStream + static_cast<uint64_t>(index));
    const DemoCompany& demo = context.companies[static_cast<size_t>(index)];
    MedicalCompany company;
    company.code = demo.code;
    company.name1 = demo.name;
    company.name2 = demo.city;
    // The day falls between 10 and 28, so it has two digits without padding and exists in every
    // month.
    company.releaseDate = "202609" + std::to_string(10 + random.Between(0, 18));
    company.lastUpdate = "202611" + std::to_string(10 + random.Between(0, 18));
    company.smokerSeparate = random.Chance(0.4);
    company.sexSeparate = random.Chance(0.3);
    company.nearestAge = context.terms[static_cast<size_t>(index)].nearestAge;
    company.maxIssueAge = 80;
    company.minIssueMale = 18;
    // Without separate tables for the sexes, women start at 21, which the set-back of 3 brings to
    // the male minimum of 18.
    company.minIssueFemale = company.sexSeparate ? 18 : 21;
    company.ageSetBack = company.sexSeparate ? 0 : 3;
    company.ageBands = {40, 50, 60, random.Chance(0.5) ? 70 : 80};
    company.faceBands = {100000, 250000, random.Chance(0.5) ? 500000.0 : 1000000.0, 5000000, 25000000};
    for (int sex = 0; sex < (company.sexSeparate ? 2 : 1); ++sex)
        for (int smoker = 1; smoker >= (company.smokerSeparate ? 0 : 1); --smoker) {
            std::vector<std::vector<int>> matrix;
            // Faces are the outer loop, so with four age bands face 2 and age 1 land in cell 2 * 4
            // + 1 = 9 of 20.
            for (int f = 0; f < static_cast<int>(company.faceBands.size()); ++f)
                for (int a = 0; a < static_cast<int>(company.ageBands.size()); ++a)
                    matrix.push_back(CellTexts(f, a, smoker == 1 && company.smokerSeparate, sex == 1, random));
            company.matrices.push_back(matrix);
        }
    return company;
}

}  // namespace

void WriteMedicalRequirements(DemoContext& context) {
    std::vector<MedicalCompany> companies;
    const int count = std::min<int>(static_cast<int>(context.companies.size()), MedicalFiles::MaxCompanies);
    // Every fifth company has no medical data.
    for (int i = 0; i < count; ++i)
        if (i % 5 != 4) companies.push_back(DrawCompany(context, i));
    WriteMedicalFiles("medcomp.dat", "medfact.dat", companies, RequirementTexts());
    WriteMedicalFiles("mdcicomp.dat", "mdcifact.dat", companies, RequirementTexts());
    for (const char* name : {"medcomp.dat", "medfact.dat", "mdcicomp.dat", "mdcifact.dat"}) context.Wrote(name);
}
