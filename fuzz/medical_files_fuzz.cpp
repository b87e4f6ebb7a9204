// The medical underwriting files of the monthly update (medcomp.dat and
// medfact.dat): the input's first two bytes (little-endian) give the length of
// medcomp.dat, the rest after it is medfact.dat. Every company is read and
// looked up for a man and a woman, smoker and not, at three ages and faces.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "fuzz/fuzz_file.h"
#include "health/core/medu_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t compSize = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    fuzz::WriteInput("medcomp.dat", data + 2, compSize);
    fuzz::WriteInput("medfact.dat", data + 2 + compSize, size - 2 - compSize);
    try {
        TMeduInfo info("medcomp.dat", "medfact.dat");
        info.ReadCompanies();
        std::vector<std::string> lines;
        for (int record = 1; record <= info.GetNumberOfCompanies(); ++record) {
            if (!info.ReadOneCompany(record)) continue;
            for (int age : {0, 35, 120})
                for (int kind = 0; kind < 4; ++kind) {
                    const MedicalClient client{age, age + 1, kind % 2 == 0, kind >= 2, age * 10000.0};
                    MedicalRequirementLines(info, client, lines);
                }
        }
    } catch (const ExceptionError&) {
    }
    return 0;
}
