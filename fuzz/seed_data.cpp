#include "fuzz/seed_data.h"

#include <cstring>
#include <string>

#include "engine/base/info_base.h"
#include "engine/base/xrfile.h"
#include "engine/data/category_writer.h"
#include "engine/data/product_index.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"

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

}  // namespace seed_data
