/*
 * Passes the store interface's calls on to the engine's exports, converting between C++ types and
 * the engine's 16-bit integers, number flags and fixed character buffers. The object holds only
 * the reject callback; the columns and results are kept on the engine's side. The column functions
 * at the end work on any store and repeat a change for the second client when there is one.
 */
#include "pick12/core/pick_store.h"

#include <cstring>

#include "engine/api/exports.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/trimmed_text.h"

void EnginePick12Store::Open(bool presentValue, bool fiveYearSummary, bool genericHeadings, bool index,
                             char yearsCode) {
    Util::LocOpenPick5(presentValue, fiveYearSummary, genericHeadings, index, true, yearsCode);
}

void EnginePick12Store::Close() { Util::LocClosePick5(); }
int EnginePick12Store::NumColumns() { return Util::LocGetNumColumns(); }
int EnginePick12Store::NumClients() { return NumPickClients(); }

bool EnginePick12Store::Recompute(int client, bool guaranteed, int perYear, bool waiver, bool presentValue,
                                  int years) {
    return CalcProdDetail(static_cast<int16_t>(client), guaranteed ? 1 : 0, static_cast<int16_t>(perYear),
                          waiver ? 1 : 0, presentValue ? 1 : 0, -1, static_cast<int16_t>(years)) != 0;
}

void EnginePick12Store::Results(D_ResultT& results) { Util::LocGetResults(results); }
// The global qualifier in the body reaches the engine's export; without it the member would call
// itself without end.
void EnginePick12Store::ClearResultType(double interestRate, double taxRate) {
    ::ClearResultType(interestRate, taxRate);
}

_ColHeader EnginePick12Store::ColumnInfo(int client, int column) {
    _ColHeader heading{};
    // The export takes the column before the client, the reverse of this interface; both are plain
    // integers, so a mix-up would compile.
    Util::LocGetColInfo(column, client, heading);
    return heading;
}

bool EnginePick12Store::ExtraInfo(int client, int column, TPick5ExtraInfo& info) {
    // The engine writes into a zeroed buffer of the record's size, which is then copied over
    // whole. info is thus overwritten even when the result is false, so callers must not expect
    // its earlier content to survive.
    char buffer[sizeof(TPick5ExtraInfo)] = {};
    const bool found = ReadExtraPickInfo(buffer, client, column) != 0;
    std::memcpy(&info, buffer, sizeof info);
    return found;
}

TPick5Header EnginePick12Store::Header(int client) {
    TPick5Header header{};
    LoadPick5Header(&header, client);
    return header;
}

bool EnginePick12Store::AllGuaranteed() { return Util::LocCheckIsGuar(); }
bool EnginePick12Store::NeedsRefile() { return CheckForRefile() != 0; }
void EnginePick12Store::Swap(int client, int from, int to) { Util::LocSwapFromTo(static_cast<int16_t>(client), from, to); }
void EnginePick12Store::Delete(int client, int column) { DelCol(client, column); }
void EnginePick12Store::DeleteAll() { Util::Del11Col(); }
bool EnginePick12Store::Headings(TPick5Headings& headings) { return GetPick5Heading(&headings, 0) != 0; }

void EnginePick12Store::Refile(bool keepClasses) { RefilePick5(keepClasses ? 1 : 0, reject_); }

PickSettingsDefaults EnginePick12Store::Defaults() {
    // The export fills every one of these through its address, though only two flags and the two
    // rates are passed on.
    int16_t usePVAccum = 1, noShow5YearAcc = 0, genericTitles = 1, noShow5YearIdx = 0, bestRatings = 0,
            modalLine = 0, showDollar = 0, showDecimal = 1, highlight = 0, disclosure = 0, sumPage = 0,
            sumOfPolicy = 0;
    char pages[2] = {'1', '\0'};
    PickSettingsDefaults defaults;
    // The twelve flags are all int16_t pointers, so their order must match the export exactly; the
    // compiler would not notice two exchanged.
    Util::LocGetPick5Info(&usePVAccum, &noShow5YearAcc, &genericTitles, &noShow5YearIdx, &bestRatings, &modalLine,
                          &showDollar, &showDecimal, &highlight, &disclosure, &sumPage, &sumOfPolicy, pages,
                          &defaults.interestRate, &defaults.taxRate);
    defaults.usePVAccum = usePVAccum != 0;
    defaults.noShow5YearIdx = noShow5YearIdx != 0;
    return defaults;
}

int EnginePick12Store::Rating(int mode, int client, int column, std::string& first, std::string& second) {
    // Each text has room for 40 characters and a terminator, and starts zeroed.
    char letter[2] = {}, text1[41] = {}, text2[41] = {};
    GetRatingInfo(mode, client, column, letter, text1, text2);
    first = Trimmed(FieldText(text1, sizeof text1));
    second = Trimmed(FieldText(text2, sizeof text2));
    // Going through uint8_t keeps the flag within 0 to 255; a plain char could turn negative where
    // char is signed.
    return static_cast<uint8_t>(letter[0]);
}

namespace PickColumns {

void Delete(Pick12Store& store, int column) {
    // The count is read before the first delete, so that removing client 0's column cannot affect
    // whether client 1's is removed too.
    const bool both = store.NumClients() > 1;
    store.Delete(0, column);
    if (both) store.Delete(1, column);
}

void Swap(Pick12Store& store, int from, int to) {
    // Exchanging a column with itself leaves without touching the store.
    if (from == to) return;
    const bool both = store.NumClients() > 1;
    store.Swap(0, from, to);
    if (both) store.Swap(1, from, to);
}

}  // namespace PickColumns
