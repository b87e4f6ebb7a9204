// The user's company and product choices: COMP.INC, COMP.DIS and A.DIS. The
// first byte picks the file the rest becomes; each is read as the engine reads
// it at start-up and at every company and product test.

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/quote/lookup/enable_comps.h"
#include "fuzz/fuzz_file.h"

namespace {

const char* const kFiles[] = {"COMP.INC", "COMP.DIS", "A.DIS"};

void Ignore(const char*) {}

class FuzzComps : public EnableComps {
public:
    FuzzComps() : EnableComps("", '0') {}
    bool IsIndexedCompany(const char*) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    for (const char* name : kFiles) fuzz::RemoveInput(name);
    fuzz::WriteInput(kFiles[data[0] % 3], data + 1, size - 1);
    EngineErrorCallback previous = SetEngineErrorCallback(Ignore);
    FuzzComps comps;
    comps.InitializeComps();
    comps.IsCompanyIncluded("ACME");
    comps.IncludeList();
    try {
        comps.IsCompanyDisabled("ACME");
    } catch (const ExceptionError&) {
    }
    if (comps.OpenProdDis('A') > 0) {
        comps.IsProductDisabled("A1AA", "ACME", false);
        comps.IsProductDisabled("A1AA", "ACME", true);
    }
    SetEngineErrorCallback(previous);
    return 0;
}
