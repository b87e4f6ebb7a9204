// The rate files read while quoting: a small engine data set
// (seed_data::WriteQuoteDataSet) is written once; the first byte picks the rate
// file the rest replaces (0 RATE.D0A, the term layout; 1 RATE.D0B, with value
// tables), and that category's product is quoted as the single-product window
// quotes it, so the rate locator and the year-by-year rate reads walk the
// damaged block. The term product gets a young non-smoker in band 1 with waiver
// and the modes, an older smoker in band 2 and a woman at the oldest issue age;
// the product with value tables a client within its issue ages in each band.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/option_set.h"
#include "engine/quote/lookup/engine.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/seed_data.h"

namespace {

const char* const kRateFiles[] = {"RATE.D0A", "RATE.D0B"};

void Ignore(const char*) {}
int16_t AcceptAll(int16_t, const char*) { return 1; }

struct Client {
    char category;
    // The product's position in the company's list.
    int product;
    int age;
    float face;
    bool male, smoker;
    TOptionSet options;
};

const Client kClients[] = {
    {'A', 0, 35, 100000, true, false,
     OptionBit(ODAnnual) | OptionBit(ODMonthly) | OptionBit(ODQuarterly) | OptionBit(ODDoWaiver)},
    {'A', 0, 50, 300000, true, true, OptionBit(ODAnnual) | OptionBit(ODHalfYearly)},
    {'A', 0, 75, 60000, false, false, OptionBit(ODAnnual) | OptionBit(ODModalPremiums)},
    {'B', 1, 25, 60000, true, false, OptionBit(ODAnnual)},
    {'B', 1, 30, 150000, false, false, OptionBit(ODAnnual) | OptionBit(ODMonthly)},
};

std::string ReadBack(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct GoodData {
    std::unique_ptr<_Engine> engine;
    std::string rateFiles[2];
};

// The data set and the engine over it, made once; the engine's settings record
// keeps the client each quote sets.
GoodData& Good() {
    static GoodData good = [] {
        fuzz::EnterFolder();
        seed_data::WriteQuoteDataSet();
        GoodData made;
        for (int i = 0; i < 2; ++i) made.rateFiles[i] = ReadBack(kRateFiles[i]);
        made.engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        if (!made.engine->SettingsLoaded()) {
            std::fprintf(stderr, "the quote data set does not load\n");
            std::abort();
        }
        return made;
    }();
    return good;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    GoodData& good = Good();
    _Engine& engine = *good.engine;
    // A rate file is read whole when its category opens; a quote a failure left
    // open must not keep the previous input's bytes.
    engine.ForceCloseFiles();
    for (int i = 0; i < 2; ++i)
        fuzz::WriteInput(kRateFiles[i], reinterpret_cast<const uint8_t*>(good.rateFiles[i].data()),
                         good.rateFiles[i].size());
    const int chosen = data[0] % 2;
    fuzz::WriteInput(kRateFiles[chosen], data + 1, size - 1);
    EngineErrorCallback previous = SetEngineErrorCallback(Ignore);
    for (const Client& client : kClients) {
        if (client.category != "AB"[chosen]) continue;
        _clientinfo& info = engine.GetInfoRec()->ClientInfo[0];
        info.ActualAge = info.NearestAge = static_cast<int16_t>(client.age);
        info.FaceAmount = client.face;
        info.Male = client.male ? 255 : 0;
        info.Smoker = client.smoker ? 1 : 0;
        info.Preferred = 0;
        info.Plus = 0;
        TDFraggleArray fraggles{};
        engine.GetClientFraggle(fraggles.Fraggle[0], 0);
        engine.GetClientFraggle(fraggles.Fraggle[1], 1);
        fraggles.Fraggle[0].ClientNum = 0;
        fraggles.Fraggle[1].ClientNum = 1;
        TDCompProdIndexes indexes{};
        std::snprintf(indexes.CompanyCode, sizeof indexes.CompanyCode, "ACME");
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = static_cast<int16_t>(client.product);
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = client.category;
        TDFamilyRates work{};
        try {
            engine.QuoteSingleProduct(work, fraggles, indexes, client.options, false, AcceptAll, 0, false, true);
        } catch (const ExceptionError&) {
        }
        engine.ForceCloseFiles();
    }
    SetEngineErrorCallback(previous);
    return 0;
}
