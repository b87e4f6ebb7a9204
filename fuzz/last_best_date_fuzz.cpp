// The date of the last ratings update: the "LastBestDate" record of
// COMPANY.DAT, found and read as at start-up, shown as the company window
// shows it, and every such record loaded again by number.

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/xrstring.h"
#include "engine/data/company_info.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("COMPANY.DAT", data, size);
    try {
        FileDataNodeIn node;
        node.Open("COMPANY.DAT", true);
        LastBestDate_ lastBest;
        lastBest.BuildIndex(node);
        xrstring text;
        lastBest.Date().Format("Mmm dd yyyy", text);
        CompanyDateToUnix(lastBest.Date());
        for (int n = 0; n < lastBest.Count() && n < 10; ++n) {
            lastBest.LoadByIndex(n, node);
            lastBest.Date().Format("Mmm dd yyyy", text);
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
