// Company information (COMPANY.DAT): indexed, then every record loaded and its
// fields read as the company window shows them.

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/data/company_info.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("data/COMPANY.DAT", data, size);
    try {
        FileDataNodeIn node;
        CompInfoData_ info;
        info.OpenFile(node, "data", false);
        info.BuildIndex(node, false);
        for (int n = 0; n < info.GetNumCompanies() && n < 50; ++n) {
            if (!info.LoadCompany(n)) continue;
            for (int field = 0; field < CompanyTextFields; ++field)
                info.Text(static_cast<CompanyField>(field));
            info.LoadByCode(info.GetCode(n));
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
