// The product index rebuilt over a company/product file (COMP.D0A): the input
// replaces that file of a small good data set, the index in the tail of
// PELL.PRM is rebuilt from it and, when that succeeds, read back company by
// company as the engine reads it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/data/product_index.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/index_walk.h"
#include "fuzz/seed_data.h"
#include "tests/engine/data/product_test_support.h"

namespace {

void Ignore(const char*) {}

std::string ReadBack(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The settings file as the good data set has it, made once; every rebuild
// replaces it.
const std::string& GoodSettings() {
    static const std::string settings = [] {
        fuzz::EnterFolder();
        std::filesystem::create_directories("data");
        seed_data::WriteProductDataSet("data\\");
        return ReadBack("data/PELL.PRM");
    }();
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& settings = GoodSettings();
    fuzz::WriteInput("data/PELL.PRM", reinterpret_cast<const uint8_t*>(settings.data()), settings.size());
    fuzz::WriteInput("data/COMP.D0A", data, size);
    EngineErrorCallback previous = SetEngineErrorCallback(Ignore);
    product_test::TestEngineContext context;
    context.dataFolder = "data\\";
    try {
        _Index index("PELL.PRM", context);
        if (index.RebuildProductIndex('0')) fuzz::WalkProductIndex(index);
        index.Close();
    } catch (const ExceptionError&) {
    }
    SetEngineErrorCallback(previous);
    return 0;
}
