// The versioned node file (pick.dat, health.dat, the batch files): opened read
// only, walked node by node and read by dotted keys.

#include "engine/base/exception_error.h"
#include "engine/base/vfile.h"
#include "fuzz/fuzz_file.h"

namespace {

// Visits the tree below the current node; the budget bounds a file whose links
// run in circles.
void Walk(_VFile& file, int depth, int& budget) {
    char block[512];
    do {
        if (--budget < 0) return;
        file.ReadData(block, sizeof block);
        const int32_t here = file.Where();
        if (depth < 8 && file.FirstChild()) {
            Walk(file, depth + 1, budget);
            file.Seek(here);
        }
    } while (file.NextSibling());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("pick.dat", data, size);
    try {
        _VFile file;
        if (!file.Open("pick.dat", "Pick V4.00", false, true)) return 0;
        char block[512];
        for (const char* key : {"1", "1.1", "2.3", "1.2.1", "3.1.1.1"})
            if (file.Find(key)) file.ReadData(block, sizeof block);
        file.SeekRoot();
        int budget = 2000;
        Walk(file, 0, budget);
        file.Close();
    } catch (const ExceptionError&) {
    }
    return 0;
}
