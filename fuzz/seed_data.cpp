#include "fuzz/seed_data.h"

#include <cstring>
#include <string>

#include "engine/base/info_base.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_writer.h"
#include "engine/data/product_index.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/engine/quote/engine_fixture.h"

namespace seed_data {

void WriteProductDataSet(const char* folder) {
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
    CategoryWriter::Save("ZEB.PRM", {Category('A', "Ten Year Term"), Category('B', "Twenty Year Term")});
    WriteCompanies("COMPANY.DAT", {{"ACME", "Acme Life"}, {"MIDL", "Midland Mutual"}});

    // Rates per thousand rise 0.05 a year from 1.00 at 18; band 2 is 0.20 lower
    // and smokers pay double.
    RateBlockWriter block;
    for (int smoker = 0; smoker < 2; ++smoker)
        block.SetRates(0, 0, 0, smoker, [smoker](int band, int, int age) {
            return ((band == 2 ? 0.80 : 1.00) + 0.05 * (age - 18)) * (smoker ? 2 : 1);
        });
    block.SetExtraDigits(0, 0, 0, 0, [](int band, int, int age) { return (band * 7 + age) % 100; });
    block.SetRates(2, 0, 0, 0, [](int, int, int) { return 0.10; });
    block.AddComment("CEMYY0", {"Level premiums for ten years"});
    block.SetClassName(0, 0, "Preferred");

    ProductFileWriter products;
    products.Header().termFile = 1;
    products.Header().yearLimit = 10;
    products.AddProduct(ModalWaiverTermRecord(), block);
    products.Save("COMP.D0A", "RATE.D0A");
    xrfile marker;
    marker.Create("index.tmp", true);
}

}  // namespace seed_data
