#include <cstring>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/exception_error.h"
#include "engine/quote/engine.h"

// The comparison-column store is not part of the engine yet: no pick window is
// ever open and "pick.dat" is never read, so every function answers as it does
// with no comparison. Each comment says what the function does once the store
// exists.

namespace {

// A quote filed for comparison is filed whatever the client checks found.
int16_t AcceptEveryRejection(int16_t, const char*) { return 1; }

constexpr const char* kNoStore = "Comparison store not available";

}  // namespace

// Replaces the pick window with a new one over "pick.dat" with these display options.
extern "C" void OpenPick5(int, int, int, int, int, uint8_t) {}

// Destroys the pick window.
extern "C" void ClosePick5() {}

// The number of the last filed column, 1 to 12.
extern "C" int GetNumColumns() { return 0; }

// Copies the store's result record.
extern "C" void GetResults(D_ResultT*) {}

// Marks the results stale and recomputes the columns with the two rates.
extern "C" void ClearResultType(double, double) {}

// Recomputes the result record for these display choices; 1 when it did.
extern "C" int CalcProdDetail(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }

// The column's heading, rating limits and guaranteed flag.
extern "C" void GetColInfo(int, int, _ColHeader*, int16_t*, int16_t*, int16_t*) {}

// The column's rating letter and rating texts.
extern "C" void GetRatingInfo(int, int, int, char* letter, char* text1, char* text2) {
    letter[0] = text1[0] = text2[0] = '\0';
}

// The column's product family and rate category texts; 1 when filed.
extern "C" int16_t ReadExtraPickInfo(char* buffer, int, int) {
    buffer[0] = '\0';
    return 0;
}

// The comparison heading and one client's data.
extern "C" void LoadPick5Header(TPick5Header*, int) {}

// The column's largest yearly premium over the years.
extern "C" double GetWidest(int, int, int, int) { return 0; }

// 1 when every filed column is guaranteed.
extern "C" int CheckIsGuar() { return 0; }

// On the engine's own store: 1 when the clients filed differ from the engine's.
extern "C" int CheckForRefile() { return 0; }

// The number of clients filed in "pick.dat", read through a temporary store.
extern "C" int NumPickClients() { return 0; }

// Exchanges two of the client's columns, through a temporary store when no pick
// window is open ("SwapFromTo,").
extern "C" void SwapFromTo(int, int, int) {}

// Removes one of the client's columns, the later ones moving up, through a
// temporary store when no pick window is open ("info onlyCould not Delete Row").
extern "C" void DelCol(int, int) {}

// Empties every column of both clients, creating "pick.dat" as needed.
extern "C" void DelAllCol() {}

// Quotes the selected product and files it into the column. Until the filing
// object exists the quote runs, and the filing then fails.
extern "C" int FileInfoToPick5(TDCompProdIndexes* indexes, TDFraggleArray* clients, TOptionSet options,
                               int column) {
    if (!ApiEngine()) return column;
    return WithEngine("FileInfoToPick5", 0, [=](_Engine& engine) -> int {
        // The option set goes back to the engine however the filing ends: the
        // quotes made for it may leave other options behind.
        struct RestoreOptions {
            _Engine& engine;
            TOptionSet options;
            ~RestoreOptions() { engine._Options::SetOptionSet(options); }
        } restore{engine, options};
        clients->Fraggle[0].ClientNum = 0;
        TDFamilyRates work{};
        engine.QuoteSingleProduct(work, *clients, *indexes, options, false, AcceptEveryRejection, 0, false, true);
        // Filing: open "pick.dat", empty it when it holds the other kind of
        // comparison (column 0 then), file the quote, and for a two-life quote
        // the second client's quote, into the column.
        throw ExceptionError(kNoStore);
    });
}

// Re-quotes and re-files every filed column after the clients changed
// ("RefileIfAsked"). With no column filed there is nothing to re-file.
extern "C" void RefilePick5(int, RejectCallback) {}

// Writes the current quote into the settings record's IACA fields. Until the
// filing object exists nothing is written, and that is reported.
extern "C" int File2IACA(TFraggle*, int, int, int) {
    WithEngine("File2IACA", 0, [](_Engine&) -> int { throw ExceptionError(kNoStore); });
    return 0;
}

// 1 when the batch descriptions were read from "pick5c.000" ("BatchOK,").
extern "C" int BatchOk() { return 0; }

// The batch-created flag of the pick window ("BatchCreated,").
extern "C" int BatchCreated() { return 0; }

// The batch's entry, its description first ("GetDescription,").
extern "C" char* GetDescription(int) { return nullptr; }

// Saves the 12 columns as the batch under the description; 1 when saved ("SaveBatch,").
extern "C" int SaveBatch(int, const char*) { return 0; }

// Restores the batch into "pick.dat"; 1 when restored ("RetrieveBatch,").
extern "C" int RetrieveBatch(int) { return 0; }

// Re-reads the 40 batch descriptions ("ReloadBatch,").
extern "C" void ReloadBatch() {}

// Deletes the batch; 1 when deleted ("DelBatch,").
extern "C" int DelBatch(int) { return 0; }

// On the engine's own store: the client's 12 column headings from "pick.dat";
// 1 when read, 0 when there is no "pick.dat" ("GetPick5Heading").
extern "C" int16_t GetPick5Heading(TPick5Headings*, int) { return 0; }
