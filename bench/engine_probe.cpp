// One fresh process of the engine for the wait bench, run in a data set's
// folder (the lookup bench's program, linked as the program is).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine_probe.h"
#include "bench/lookup_call.h"
#include "engine/base/xrdatetime.h"
#include "tools/demo_data/demo_tables.h"

namespace {

// The time zone and clock are set before the engine starts, so it runs on the bench's fixed day,
// not today's date.
bool StartEngine() {
    setenv("TZ", "UTC", 1);
    SetEngineClock(BenchQuoteDay);
    const std::string folder = std::filesystem::current_path().string() + "/";
    return VellomarkInit(nullptr, '0', folder.c_str(), "PELL.PRM") == 1;
}

}  // namespace

int RunEngineProbe(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "read") {
        // With no file named the list is empty and nothing is read; a file that cannot be opened
        // throws.
        ReadWholeFiles(std::vector<std::string>(argv + 2, argv + argc));
        return 0;
    }
    if (mode == "start") return StartEngine() ? 0 : 1;
    // The lookup needs a started engine, and one that finds no rows exits 1, so the wait bench
    // stops instead of timing it.
    if (mode == "lookup" && argc == 3) return StartEngine() && LookUpCategory(argv[2][0]) > 0 ? 0 : 1;
    if (mode == "rows") {
        if (!StartEngine()) return 1;
        for (const DemoCategory& category : DemoCategories()) {
            // Letter 5 needs COMP.D05 in the folder; a category without its file is skipped.
            if (category.set != '0' || !std::filesystem::exists(std::string("COMP.D0") + category.letter)) continue;
            std::printf("%c %d\n", category.letter, LookUpCategory(category.letter));
        }
        return 0;
    }
    std::fputs("usage: --probe start | lookup LETTER | read FILE... | rows\n", stderr);
    return 2;
}
