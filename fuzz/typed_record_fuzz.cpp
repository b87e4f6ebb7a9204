// Typed records: the first byte picks the form (bit 0 set: text), the rest is a
// file of records read one after the other, as the data update readers do.

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/typed_record.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::WriteInput("RECORD.DAT", data + 1, size - 1);
    try {
        FileDataNodeIn node;
        node.Open("RECORD.DAT", true);
        node.TextForm = data[0] & 1;
        for (int records = 0; records < 16 && node.Where() < node.Size(); ++records) {
            const int32_t before = node.Where();
            vStruct record;
            record.Load(node);
            if (node.Where() <= before) break;
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
