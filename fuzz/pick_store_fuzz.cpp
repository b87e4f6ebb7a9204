// The comparison store over a pick.dat from outside: opened as the Pick 12
// window opens it, every column computed in every mode for each client and
// both, headings, extra information and ratings read, columns moved.

#include <cstring>

#include "engine/base/exception_error.h"
#include "fuzz/fuzz_file.h"
#include "engine/pick12/pick_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Clears the set-aside copies, 1 to SetAsideCopies, before pick.dat is written, so that none
    // left by an earlier input can affect this one.
    for (int n = 1; n <= pickWindow::SetAsideCopies; ++n) fuzz::RemoveInput(pickWindow::SetAsideNameOf(n).c_str());
    fuzz::WriteInput("pick.dat", data, size);
    // Static, so it is zeroed only once and outlives the store, which is given it through
    // settings.info. Only client 0 is filled in here; client 1 is computed from fields this code
    // leaves blank.
    static TInfoRec info{};
    std::strcpy(info.ClientInfo[0].Name, "Pat Doe");
    info.ClientInfo[0].ActualAge = info.ClientInfo[0].NearestAge = 35;
    info.ClientInfo[0].FaceAmount = 100000;
    PickSettings settings;
    settings.info = &info;
    try {
        pickWindow store(settings, false, false, true, false, true, '3');
        for (const int client : {0, 1, -1}) {
            for (const int mode : {1, 2, 4, 12}) {
                store.ResetColumns(5, 30);
                // The mode also drives other arguments: 4 passes 1 as the second, 12 sets the
                // first flag and 2 the second, so mode 1 runs with 0 and both flags false.
                store.CalcProdDetail(client, mode == 4 ? 1 : 0, mode, mode == 12, mode == 2, -1, 60);
            }
            // Runs after the mode loop, so these reads follow the mode 12 calculation.
            for (int k = 0; k < pickWindow::Columns; ++k) {
                _ColHeader heading;
                int16_t ren = 0, conv = 0, nearest = 0;
                store.GetColInfo(client, k, heading, ren, conv, nearest);
                TPick5ExtraInfo extra;
                store.ReadExtraPickInfo(extra, client, k);
                uint8_t flag = 0;
                char line[41], code[41];
                store.GetRatingInfo(true, client, k, flag, line, code);
                store.GetWidest(k, 0, 0, 59);
            }
            TPick5Header header;
            store.LoadPick5Header(header, client);
        }
        store.SwapFromTo(0, 0, 2);
        store.Del(0, 1);
        store.CheckForRefile();
    } catch (const ExceptionError&) {
    }
    return 0;
}
