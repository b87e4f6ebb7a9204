#pragma once
// A small data set in a temporary working folder, written by the project's own
// writers, over which an engine can be built: settings file, category file,
// company information, one category's product file and "index.tmp", so that the
// first engine rebuilds the product index and stores the company checksum.

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/info_base.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_writer.h"
#include "engine/data/company_info_writer.h"
#include "engine/data/product_file.h"
#include "engine/data/product_writer.h"
#include "engine/quote/premium/reject.h"
#include "tests/support/temp_folder.h"

namespace engine_fixture {

inline TWinCat Category(char letter, const char* name) {
    TWinCat category{};
    std::strncpy(category.Name, name, sizeof category.Name - 1);
    category.Letter = letter;
    category.ForMorva = 'Y';
    category.SpecialCase = 'N';
    category.SpecialCaseLetter = '0';
    return category;
}

// A level term record: issue ages 18 to 75 in every class, rates to age 99,
// renewable to 95, face 50,000 to 1,000,000, one duration table, the given band
// limits, a single policy fee. Smoker rates only when asked.
inline ProductRecord LevelTermRecord(const char* company, const char* code, const char* name,
                                     const std::vector<float>& bandLimits, double fee, bool smoker) {
    ProductRecord record = NewProductRecord(company, code, name);
    for (auto& preferred : record.firstIssueAge)
        for (auto& age : preferred) age = 18;
    for (auto& preferred : record.maximumIssueAge)
        for (auto& age : preferred) age = 75;
    record.lastRateAge = 99;
    record.hasNonSmoker = 1;
    record.hasSmoker = smoker ? 1 : 0;
    record.fixedRenewal = 1;
    record.renewalAge = 95;
    record.maximumFace.set(1000000);
    for (auto& minimum : record.minimumFaces) minimum.set(50000);
    RateScaleSection& scale = record.scale[0];
    scale.core.durationTables = 1;
    scale.ownDurationTables = 1;
    scale.core.bandCount = static_cast<uint8_t>(bandLimits.size());
    for (size_t i = 0; i < bandLimits.size(); ++i) scale.core.bandLimits[i].set(bandLimits[i]);
    scale.singleFee = 1;
    scale.feeTable1[0].set(static_cast<float>(fee));
    return record;
}

// ACME's ten-year level term A10N over LevelTermRecord: non-smoker and smoker
// rates, bands 50,000 and 250,000, a policy fee of 60.00; modal factors monthly
// 0.0875, quarterly 0.26, semi-annual 0.51 (nearest cent); waiver to issue age
// 55 with rates from 18 to 59.
inline ProductRecord ModalWaiverTermRecord() {
    ProductRecord record = LevelTermRecord("ACME", "A10N", "Acme Term 10", {50000, 250000}, 60, true);
    record.monthly.factor.set(0.0875);
    record.monthly.divisor.set(1);
    record.monthly.rounding = 'N';
    record.quarterly.factor.set(0.26);
    record.quarterly.divisor.set(1);
    record.quarterly.rounding = 'N';
    record.semiAnnual.factor.set(0.51);
    record.semiAnnual.divisor.set(1);
    record.semiAnnual.rounding = 'N';
    record.waiverOffered = 1;
    record.waiverLastIssueAge = 55;
    record.waiverMaximumFace.set(1000000);
    record.waiver.durationTables = 1;
    record.waiver.bandCount = 1;
    record.waiverFirstAge = 18;
    record.waiverLastRateAgePlus1 = 60;
    return record;
}

// The product being computed given another product code (4 characters), as
// the company rules see it.
inline void SetCurrentProductCode(_Prod& product, const char* code) {
    ProductRecordTexts texts = product.RecordTexts();
    std::memcpy(texts.productCode, code, 4);
    const ProductRecord record = product.Record();
    product.TakeRecord(record, texts);
}

// Whether the reasons of the product being computed list the code.
inline bool Raised(const Reject_& reasons, int code) {
    for (int i = 0; i < reasons.Count(); ++i)
        if (reasons.Get(i) == code) return true;
    return false;
}

// Writes the settings record image as the engine keeps it.
inline void WriteSettings(const char* name, const TInfoRec& record) {
    xrfile created;
    created.Create(name, true);
    created.Close();
    InfoClass writer;
    *writer.GetInfoRec() = record;
    writer.SaveAs(name, "", true);
}

inline void WriteCompanies(const char* name, const std::vector<std::pair<std::string, std::string>>& companies) {
    CompanyInfoWriter writer;
    for (const auto& [code, title] : companies) {
        CompanyInfoRecord record;
        record.code = code;
        record.name = title;
        writer.AddCompany(record);
    }
    XRDateTime date;
    date.SetDate(2015, 12, 14);
    writer.AddLastBestDate(date);
    writer.Save(name);
}

// Settings chosen so that every start-up normalisation has something to do.
inline TInfoRec SettingsToNormalise() {
    TInfoRec record{};
    record.NumberInsured = 0;
    record.FirstToDie = '9';
    record.xbest_rating = 20;
    record.xbest_categ = -1;
    record.ProposalForNLives = 'X';
    record.ClientInfo[0].NearestAge = 35;
    record.ClientInfo[0].ActualAge = 35;
    record.ClientInfo[0].Male = 255;
    return record;
}

class DataSet {
public:
    explicit DataSet(TempFolder& folder) : folder_(folder) {}

    // The categories Write puts in ZEB.PRM; a test may change them first.
    std::vector<TWinCat> categories{Category('A', "Ten Year Term"), Category('B', "Twenty Year Term")};

    void Write(const TInfoRec& settings = SettingsToNormalise()) {
        folder_.Enter();
        WriteSettings("PELL.PRM", settings);
        CategoryWriter::Save("ZEB.PRM", categories);
        WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"MIDL", "Midland Mutual"}});
        ProductFileWriter products;
        products.AddProduct(NewProductRecord("ACME", "A10N", "Acme Term 10"));
        products.AddProduct(NewProductRecord("MIDL", "M10N", "Midland Term 10"));
        products.Save("COMP.D0A", "RATE.D0A");
        folder_.WriteFile("index.tmp", "");
    }

private:
    TempFolder& folder_;
};

}  // namespace engine_fixture
