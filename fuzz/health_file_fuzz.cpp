// The health criteria file (health.dat): its header list loaded, every listed
// record read by key, one product and then every record validated for a client
// who answered every section, and the file re-optimised (the sequential reader).

#include <cstring>

#include "engine/base/exception_error.h"
#include "fuzz/fuzz_file.h"
#include "engine/health/health_info.h"

namespace {

THealthClient EveryAnswer() {
    THealthClient client;
    // Zeroed as raw bytes first, so each answer not set below is zero and the same client is built
    // for every input.
    std::memset(&client, 0, sizeof client);
    client.ci.ActualAge = 45;
    TQuestionnaireAnswers& qa = client.QA;
    qa.AllowTobacco = qa.AllowHeightWeight = qa.AllowBloodPressure = qa.AllowCholesterol = qa.AllowDriving =
        qa.AllowFamily = 1;
    qa.AllowCigars = qa.AllowPipes = 1;
    qa.CurrCigars = 1;
    qa.AvgCigars = 3;
    qa.Weight = 210;
    qa.HeightFeet = 5;
    qa.HeightInches = 10;
    qa.SystolicPressure = 135;
    qa.DystolicPressure = 85;
    qa.TreatedForHighBloodPressure = 1;
    qa.CholesterolLevel = 230;
    qa.HDLRatio = 4.5;
    qa.MovingViolations[0] = qa.MovingViolations[3] = 1;
    qa.DwiConviction = 1;
    qa.LastDwiConviction = 6;
    qa.NumDeaths = 2;
    qa.NumContracted = 1;
    // Each family member gets the same ages and diseases, so whichever entries are examined have
    // something to match.
    for (TFamilyAttrib& member : qa.FamilyAttrib) {
        member.AgeDied = member.AgeContracted = 55;
        member.IsParent = 1;
        member.Diseases[CVD] = member.Diseases[ProstateCancer] = 1;
    }
    qa.DrugAbuse = {1, 3};
    qa.AlcAbuse = {1, 8};
    return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("health.dat", data, size);
    // What an earlier input left under this name must not reach this run.
    fuzz::RemoveInput("health.new");
    try {
        health::_HealthInfo info("health.dat");
        THealthProdRecord record;
        // Room for a four-character product code and its terminating zero.
        char code[5];
        // The second argument cycles through 0 to 3 with the entry number: entry 5 is read with 1.
        // At most 40 entries are read.
        for (int i = 0; i < info.GetNumHeaders() && i < 40; ++i)
            info.ReadProdRecord(info.GetProdCode(i, code), i % 4, record, true);
        const THealthClient client = EveryAnswer();
        // Entry 0 is asked for its code, so the list must not be empty. The second call passes no
        // code and covers all records.
        if (info.GetNumHeaders() > 0) {
            info.DoProductValidation(false, info.GetProdCode(0, code), 0, client, 45, true);
            info.DoProductValidation(true, "", 0, client, 45, false);
        }
        // Runs last, and only if nothing before it threw.
        info.ReOptimize();
    } catch (const ExceptionError&) {
    }
    return 0;
}
