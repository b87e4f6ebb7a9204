// French company information (COMPANYF.DAT): indexed, every record loaded and
// its fields read, and the first companies' pages made from a template that
// names every field, as the French printout does.

#include <cstring>
#include <string>

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrstring.h"
#include "engine/data/company_info.h"
#include "fuzz/fuzz_file.h"

namespace {

// The adjacent literals join into one string, so the page template is a single zero-terminated
// text whose first line sets the date and phone patterns.
const char kTemplate[] =
    "$DateFormat=\"0D/0M/YYYY\"$$PhoneFormat=\"NNN-NNN-NNNN\"$\n"
    "$Code$ $Name$ $Address$ $City$ $State$ $ZipCode$ $Website$ $Email$\n"
    "$Phone$ $Fax$ $Tollfree$ $Contact$ $OtherRatingInfo$ $Logo$ $Notes$\n"
    "$BestCode$ $NAICCode$ $ambestdate$ $BestDate$ $BestRating$ $BestFinancialSize$ $BestOutlook$\n"
    "$BestAction$ $BestModifiers$ $BestAffiliation$ $SPRating$ $SPDate$ $SPModifiers$ $SPOutlook$\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Written before the reader runs, and again for each input. strlen leaves the terminating zero
    // out of the file.
    fuzz::WriteInput("data/companyf.htm", reinterpret_cast<const uint8_t*>(kTemplate), std::strlen(kTemplate));
    fuzz::WriteInput("data/COMPANYF.DAT", data, size);
    XRDateTime ratingsDate;
    // A fixed date, so the pages made from one input do not change with the day of the run.
    ratingsDate.SetDate(2024, 4, 1);
    try {
        FileDataNodeIn node;
        CompInfoData_ info;
        info.OpenFile(node, "data", true);
        info.BuildIndex(node, true);
        // The cap of 50 keeps an input that claims a huge company count from running long. A
        // company that fails to load is skipped, page included.
        for (int n = 0; n < info.GetNumCompanies() && n < 50; ++n) {
            if (!info.LoadCompany(n)) continue;
            for (int field = 0; field < CompanyTextFields; ++field)
                info.Text(static_cast<CompanyField>(field));
            GetStateProvName(true, info.StateProv());
            // Pages are made for n = 0 to 4 only; later companies have just their fields read.
            if (n < 5) {
                xrstring page;
                info.WriteHtmlByCode(info.GetCode(n), page, ratingsDate);
            }
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
