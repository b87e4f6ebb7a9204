// Return-of-premium data (ROPFT.000): indexed, then each record loaded by its
// key with its tables and asked for bands, ages and factors.

#include <cstring>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/data/rop_data.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("ROPFT.000", data, size);
    try {
        ROPInfoFile_ rop;
        if (!rop.Load("", '0')) return 0;
        // The count comes from the input, so at most 20 records are tried, which bounds the work
        // for one input.
        for (int n = 0; n < rop.Count() && n < 20; ++n) {
            const std::string key = rop.IndexKeyText(n);
            // The first four characters and the fifth are passed separately, so a shorter key is
            // skipped before key[4] is read: "ACME5" becomes "ACME" and '5'.
            if (key.size() < 5) continue;
            if (!rop.LoadRecordFor(key.substr(0, 4).c_str(), key[4])) continue;
            for (int column = 0; column < 3; ++column) {
                const int bands = rop.GetNumBands(column);
                // The band count is capped at eight for the same reason as the records above.
                for (int band = 0; band < bands && band < 8; ++band) rop.GetBandLimit(column, band);
            }
            rop.GetNumVariants();
            rop.FindRat("MN1101.RAT");
            ClassCombination combination;
            rop.GetAgeRange(combination);
            rop.Qualifies(combination);
            rop.FindRatForClass(combination);
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
