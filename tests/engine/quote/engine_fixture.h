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
#include "engine/data/product_writer.h"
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
