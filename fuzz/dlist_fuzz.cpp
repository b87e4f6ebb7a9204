// The modal product lists (COMPM.D0<letter> and its kin): loaded and searched.

#include "engine/base/exception_error.h"
#include "engine/data/dlist.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("COMPM.D0A", data, size);
    try {
        DList list;
        if (list.Load("", 'A', 1)) {
            // Asks for a full four-character product code, then for its first three characters
            // with the flag set.
            list.Find("ACME", "A1AA", false);
            list.Find("ACME", "A1A", true);
            // Searches for codes the list itself holds, for 50 entries at most.
            for (int i = 0; i < list.Count() && i < 50; ++i) list.Find(list.At(i).companyCode, list.At(i).productCode, false);
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
