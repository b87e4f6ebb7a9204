// The settings record file (PELL.PRM): loaded as the engine loads it and read
// through the accessors that follow its counts and texts.

#include "engine/base/exception_error.h"
#include "engine/base/info_base.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("PELL.PRM", data, size);
    try {
        InfoClass info;
        info.LoadFrom("PELL.PRM", "");
        info.IsNetworkUser();
        info.IsCanadian();
        info.GetPVYears();
        info.GetPVInterestRate();
        for (int n = 0; n < 2; ++n) {
            info.ClientNearestAge(n);
            info.ClientActualAge(n);
            info.ClientMale(n);
        }
        char date[11], topDate[11];
        info.GetPutDateString(false, date, topDate);
        char line[53], agent[41];
        info.GetPutAgencyData(false, 0, line, agent);
    } catch (const ExceptionError&) {
    }
    return 0;
}
