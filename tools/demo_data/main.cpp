// vellomark-demo-data: writes the demo data set into a folder.
//
//   vellomark-demo-data [--seed N] [--largest] [--canadian] FOLDER

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/exception_error.h"
#include "tools/demo_data/demo_data.h"

namespace {

// Returns the exit status so that main can end with it directly: 2 means a bad command line, 1 a
// failed run.
int Usage() {
    std::fprintf(stderr,
                 "usage: vellomark-demo-data [--seed N] [--largest] [--canadian] FOLDER\n"
                 "  --seed N    the same seed writes the same bytes (default 1)\n"
                 "  --largest   the largest set the product index takes (%d companies, %d products)\n"
                 "  --canadian  the Canadian edition (provinces, French printouts, joint and\n"
                 "              critical-illness modes)\n",
                 LargestCompanyCount, LargestProductCount);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        // A --seed without a value fails this test and reaches the dash check below, which prints
        // the usage.
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.seed = std::strtoull(argv[++i], &end, 10);
            // Text left after the digits, as in "12x", is rejected instead of being read as 12.
            if (!end || *end != 0) return Usage();
        } else if (std::strcmp(argv[i], "--largest") == 0) {
            options.largest = true;
        } else if (std::strcmp(argv[i], "--canadian") == 0) {
            options.canadian = true;
        } else if (argv[i][0] == '-' || !folder.empty()) {
            // Catches unknown options and a second folder; options may stand before or after the
            // folder.
            return Usage();
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty()) return Usage();

    try {
        // Creates missing parent folders too, and accepts a folder that already exists.
        std::filesystem::create_directories(folder);
        // WriteDemoData gets only the options, not the folder, so the working directory has to be
        // changed before it is called.
        std::filesystem::current_path(folder);
        const DemoSummary summary = WriteDemoData(options);
        std::printf("%s: %d companies, %d products, %d critical illness products, %zu files\n", folder.c_str(),
                    summary.companies, summary.products, summary.illnessProducts, summary.files.size());
    } catch (const ExceptionError& e) {
        std::fprintf(stderr, "vellomark-demo-data: %s\n", e.GetData());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        // Reports a folder that cannot be created or entered.
        std::fprintf(stderr, "vellomark-demo-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
