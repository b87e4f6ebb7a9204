// The download sources (MIRROR.PRM): loaded as the update check loads them, then
// every list read through the exported getters, and the mid-month file name
// taken from it.

#include <cstring>

#include "engine/base/mirror_list.h"
#include "fuzz/fuzz_file.h"

namespace {

// Touches every byte of an entry, so a text without its end shows.
size_t Touch(const char* text) { return text ? std::strlen(text) : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("MIRROR.PRM", data, size);
    if (MirrorLoad("MIRROR.PRM")) {
        int counts[4] = {};
        MirrorCounts(&counts[0], &counts[1], &counts[2], &counts[3]);
        const char* (*const getters[4])(int) = {GetMirrorMonthly, GetMirrorMidMonth, GetMirrorMidMonthFilename,
                                                GetMirrorSubScription};
        // One past each list's end too, which must give null.
        for (int list = 0; list < 4; ++list)
            for (int i = 0; i <= counts[list] && i < 50; ++i) Touch(getters[list](i));
        Touch(DownloadFileName(1, false, 0));
    }
    MirrorDestroy();
    return 0;
}
