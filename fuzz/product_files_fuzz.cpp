// The company/product file, its rate file and the product index in the tail of
// PELL.PRM. A small good data set is written once by the fixture writers; the
// first byte picks which of its files the rest of the input replaces (0 the
// settings-and-index file, 1 the company/product file, 2 the rate file). The
// index is read company by company, every product loaded with its rate header;
// the products are read once more through a kept image of the file, which must
// give what the stream gave.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/category_file_cache.h"
#include "engine/data/prod_rate.h"
#include "engine/data/product_index.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/index_walk.h"
#include "fuzz/seed_data.h"
#include "tests/engine/data/product_test_support.h"

namespace {

const char* const kFiles[] = {"data/PELL.PRM", "data/COMP.D0A", "data/RATE.D0A"};

void Ignore(const char*) {}

std::string ReadBack(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The good files, made once.
const std::string* GoodFiles() {
    static std::string files[3];
    static bool made = false;
    if (!made) {
        fuzz::EnterFolder();
        std::filesystem::create_directories("data");
        seed_data::WriteProductDataSet("data\\");
        for (int i = 0; i < 3; ++i) files[i] = ReadBack(kFiles[i]);
        made = true;
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string* good = GoodFiles();
    for (int i = 0; i < 3; ++i)
        fuzz::WriteInput(kFiles[i], reinterpret_cast<const uint8_t*>(good[i].data()), good[i].size());
    fuzz::WriteInput(kFiles[data[0] % 3], data + 1, size - 1);
    EngineErrorCallback previous = SetEngineErrorCallback(Ignore);
    product_test::TestEngineContext context;
    context.dataFolder = "data\\";
    try {
        _Index index("PELL.PRM", context);
        fuzz::WalkProductIndex(index);
        index.Close();
    } catch (const ExceptionError&) {
    }
    try {
        _ProdRate prodRate(context);
        if (prodRate.OpenFiles('A')) {
            for (int n = 1; n <= prodRate.GetProductCount() && n <= 20; ++n) {
                if (!prodRate.TryLoadProduct(n)) continue;
                prodRate.LoadRateHeader();
                char nameCode[64];
                prodRate.CalcAndSetNameCode(nameCode);
                prodRate.GetCompanyName();
            }
            prodRate.ForceCloseFiles();
        }
    } catch (const ExceptionError&) {
    }
    try {
        CategoryFileCache cache;
        product_test::TestEngineContext kept;
        kept.dataFolder = "data\\";
        kept.categoryFiles = &cache;
        _ProdRate streamed(context), imaged(kept);
        if (streamed.OpenFiles('A') && imaged.OpenFiles('A')) {
            for (int n = 0; n < imaged.ProductFileSize() / ProductRecordSize - 1 && n < 20; ++n) {
                streamed.ReadProduct(n);
                imaged.ReadProduct(n);
                if (std::memcmp(&streamed.Record(), &imaged.Record(), sizeof(ProductRecord)) != 0 ||
                    std::memcmp(&streamed.RecordTexts(), &imaged.RecordTexts(), sizeof(ProductRecordTexts)) != 0)
                    std::abort();
            }
        }
    } catch (const ExceptionError&) {
    }
    SetEngineErrorCallback(previous);
    return 0;
}
