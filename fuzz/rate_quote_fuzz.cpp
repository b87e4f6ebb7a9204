// The rate file read while quoting (RATE.D0A): the input replaces the rate file
// of a small engine data set with one ten-year term product, and the product is
// quoted as the single-product window quotes it, so the rate locator and the
// year-by-year rate reads walk the damaged block. Clients: a young non-smoker
// in band 1 with waiver and the modes, an older smoker in band 2, a woman at
// the oldest issue age.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/option_set.h"
#include "engine/quote/engine.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/seed_data.h"

namespace {

void Ignore(const char*) {}
int16_t AcceptAll(int16_t, const char*) { return 1; }

struct Client {
    int age;
    float face;
    bool male, smoker;
    TOptionSet options;
};

const Client kClients[] = {
    {35, 100000, true, false,
     OptionBit(ODAnnual) | OptionBit(ODMonthly) | OptionBit(ODQuarterly) | OptionBit(ODDoWaiver)},
    {50, 300000, true, true, OptionBit(ODAnnual) | OptionBit(ODHalfYearly)},
    {75, 60000, false, false, OptionBit(ODAnnual) | OptionBit(ODModalPremiums)},
};

// The engine over the good data set, made once; its settings record keeps the
// clients each input sets.
_Engine& TheEngine() {
    static std::unique_ptr<_Engine> engine = [] {
        fuzz::EnterFolder();
        seed_data::WriteQuoteDataSet();
        auto made = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        if (!made->SettingsLoaded()) {
            std::fprintf(stderr, "the quote data set does not load\n");
            std::abort();
        }
        return made;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    _Engine& engine = TheEngine();
    // The rate file is read whole when its category opens; a quote left open by
    // a failure must not keep the previous input's bytes.
    engine.ForceCloseFiles();
    fuzz::WriteInput("RATE.D0A", data, size);
    EngineErrorCallback previous = SetEngineErrorCallback(Ignore);
    for (const Client& client : kClients) {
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
        // The first (only) product of the company's list.
        indexes.ProductIndexes[0] = indexes.ProductIndexes[1] = 0;
        indexes.ProductOffsets[0] = indexes.ProductOffsets[1] = -1;
        indexes._ProductCategory = 'A';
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
