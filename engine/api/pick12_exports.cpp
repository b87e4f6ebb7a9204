#include <cstring>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"

// The comparison-column store is not part of the engine yet: no pick window is
// ever open, so every function answers as it does without one.

extern "C" void OpenPick5(int, int, int, int, int, uint8_t) {}

extern "C" void ClosePick5() {}

extern "C" int GetNumColumns() { return 0; }

extern "C" void GetResults(D_ResultT*) {}

extern "C" void ClearResultType(double, double) {}

extern "C" int CalcProdDetail(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }

extern "C" void GetColInfo(int, int, _ColHeader*, int16_t*, int16_t*, int16_t*) {}

extern "C" void GetRatingInfo(int, int, int, char* letter, char* text1, char* text2) {
    letter[0] = text1[0] = text2[0] = '\0';
}

extern "C" int16_t ReadExtraPickInfo(char* buffer, int, int) {
    buffer[0] = '\0';
    return 0;
}

extern "C" void LoadPick5Header(TPick5Header*, int) {}

extern "C" double GetWidest(int, int, int, int) { return 0; }

extern "C" int CheckIsGuar() { return 0; }

extern "C" int CheckForRefile() { return 0; }

extern "C" int NumPickClients() { return 0; }
