/*
 * Writes two small data sets to disk through the engine's file writers. WriteProductDataSet puts
 * one category with two products in a given folder, saves the settings file and then rebuilds the
 * product index over them, so the index step comes last. WriteQuoteDataSet works in the current
 * folder and writes settings, companies and two categories, each with its own product and rate
 * file: A in the term layout, B with value tables. Most rates and values come from formulas, so a
 * figure read back can be worked out from its indexes.
 */
#include "fuzz/seed_data.h"

#include <cstring>
#include <string>

#include "engine/base/info_base.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_writer.h"
#include "engine/data/product_index.h"
#include "engine/data/product_writer.h"
#include "engine/data/value_geometry.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace seed_data {

void WriteProductDataSet(const char* folder) {
    // Used as a plain prefix, so the folder must end in its separator: "data\\" gives
    // "data\\ZEB.PRM".
    const std::string base(folder);
    CategoryWriter::Save((base + "ZEB.PRM").c_str(), {product_test::MakeCategory('A', "Ten Year Term")});

    ProductFileWriter writer;
    RateBlockWriter block;
    block.AddComment("CEMYY0", {"Level premiums for ten years"});
    block.SetClassName(0, 0, "Preferred");
    writer.AddProduct(NewProductRecord("ACME", "A1AA", "Acme Ten"), block);
    writer.AddProduct(NewProductRecord("BETA", "B1AA", "Beta Ten"));
    writer.Save((base + "COMP.D0A").c_str(), (base + "RATE.D0A").c_str());

    const std::string settings = base + "PELL.PRM";
    {
        // The inner scope ends this object's life before SaveAs is given the same path.
        xrfile created;
        created.Create(settings.c_str(), true);
    }
    InfoClass info;
    std::strcpy(info.GetInfoRec()->xagent_name, "Agent Smith");
    info.SaveAs(settings.c_str(), "", true);

    product_test::TestEngineContext context;
    context.dataFolder = base;
    _Index index("PELL.PRM", context);
    index.RebuildProductIndex('0');
}

void WriteQuoteDataSet() {
    using namespace engine_fixture;
    WriteSettings("PELL.PRM", SettingsToNormalise());
    CategoryWriter::Save("ZEB.PRM", {Category('A', "Ten Year Term"), Category('B', "Whole Life")});
    WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"MIDL", "Midland Mutual"}});

    // Rates per thousand rise 0.05 a year from 1.00 at 18; band 2 is 0.20 lower
    // and smokers pay double.
    RateBlockWriter term;
    for (int smoker = 0; smoker < 2; ++smoker)
        term.SetRates(0, 0, 0, smoker, [smoker](int band, int, int age) {
            // A smoker of 38 in band 2 pays (0.80 + 0.05 * 20) * 2 = 3.60; a non-smoker of 38 in
            // band 1 pays 2.00.
            return ((band == 2 ? 0.80 : 1.00) + 0.05 * (age - 18)) * (smoker ? 2 : 1);
        });
    // The remainder keeps the extra digits within 0 to 99: band 2 at age 35 gives 14 + 35 = 49.
    term.SetExtraDigits(0, 0, 0, 0, [](int band, int, int age) { return (band * 7 + age) % 100; });
    term.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.10; });
    term.AddComment("CEMYY0", {"Level premiums for ten years"});
    term.SetClassName(0, 0, "Preferred");

    // Non-smokers of 20 to 30 with rates to 45 only, so that its tables stay small.
    ProductRecord withValues = LevelTermRecord("ACME", "A20V", "Acme Values", {50000}, 0, false);
    withValues.lastRateAge = 45;
    withValues.renewalAge = 45;
    // Clears every maximum issue age first, so that only entry [0][0], set below, keeps a range.
    for (auto& preferred : withValues.maximumIssueAge)
        for (auto& age : preferred) age = 0;
    withValues.firstIssueAge[0][0] = 20;
    withValues.maximumIssueAge[0][0] = 30;
    // Marks tables 0 and 2 as present, the same two that get a geometry in tables.tables below;
    // keep the two places in step.
    withValues.valueTables[0] = withValues.valueTables[2] = 1;
    RateBlockWriter values;
    values.SetRates(0, 0, 0, 0, [](int, int, int age) { return 1.00 + 0.05 * (age - 20); });
    WholeLifeValues tables;
    tables.header.bandCount = 1;
    tables.years = [](int, int, int, int, int) { return 12; };
    auto geometry = [](int bands, const char* layout0, const char* layout1, int width) {
        ValueTableGeometry geometry{};
        geometry.bandCount = static_cast<uint8_t>(bands);
        geometry.faceLimits[1].set(100000);
        std::strcpy(geometry.layout[0], layout0);
        std::strcpy(geometry.layout[1], layout1);
        geometry.entryWidth = static_cast<uint8_t>(width);
        return geometry;
    };
    tables.tables[0] = geometry(1, "DSNDDD", "SSSSSS", 2);
    tables.tables[0].singleAgeOffset = 3;
    tables.tables[2] = geometry(2, "DDDDDD", "NNNNNN", 3);
    // Only table 2 counts the band: band 1, position 3, direction 1, sub 0 at age 25 gives 100 +
    // 30 + 5 + 0 + 5 = 140, and 40 in table 0.
    tables.value = [](int table, int band, int position, int direction, int sub, int age) -> int64_t {
        return (table == 2 ? band * 100 : 0) + position * 10 + direction * 5 + sub + (age - 20);
    };
    values.SetWholeLifeValues(tables);

    ProductFileWriter termFile;
    termFile.Header().termFile = 1;
    termFile.Header().yearLimit = 10;
    termFile.AddProduct(ModalWaiverTermRecord(), term);
    termFile.Save("COMP.D0A", "RATE.D0A");
    // Value tables are read only from files not in the term layout.
    ProductFileWriter valuesFile;
    valuesFile.AddProduct(withValues, values);
    valuesFile.Save("COMP.D0B", "RATE.D0B");
    xrfile marker;
    marker.Create("index.tmp", true);
}

}  // namespace seed_data
