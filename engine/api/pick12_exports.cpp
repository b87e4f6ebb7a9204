#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/quote/lookup/engine.h"
#include "engine/pick12_filing/file_rates.h"
#include "engine/pick12/pick_window.h"

// The Pick 12 window's comparison store (OpenPick5 to ClosePick5) and the
// engine's own store answer these. Without the window's store each answers 0
// or leaves the caller's records as they were, except the column moves, which
// work through a store made for the call.

namespace {

// A quote filed for comparison is filed whatever the client checks found.
int16_t AcceptEveryRejection(int16_t, const char*) { return 1; }

std::unique_ptr<pickWindow>& Store() {
    static std::unique_ptr<pickWindow> store;
    return store;
}

PickSettings CurrentSettings() {
    PickSettings settings;
    if (_Engine* engine = ApiEngine()) {
        settings.info = engine->GetInfoRec();
        settings.joint = engine->_Options::IsUsingJoint();
        settings.french = engine->_Options::IsPrintingFrench();
    }
    return settings;
}

// Runs body on the window's store; without one, or when it throws, returns
// fallback. The store's own texts name the operation where they carry one
// ("CalcProdDetail,"); operation, when given, goes before the message.
template <typename Result, typename Body>
Result WithStore(const char* operation, Result fallback, Body body) {
    pickWindow* store = Store().get();
    if (!store) return fallback;
    try {
        store->SetSettings(CurrentSettings());
        return body(*store);
    } catch (const ExceptionError& e) {
        if (operation)
            ReportFailure(operation, e);
        else
            ReportEngineError(e.GetData());
        return fallback;
    } catch (const std::bad_alloc&) {
        ReportEngineError(operation ? ExceptionError(operation, "Out of memory").GetData() : "Out of memory");
        return fallback;
    }
}

// The window's store, or one made for the call with the options the moves use.
template <typename Body>
void WithAnyStore(Body body) {
    if (Store()) {
        Store()->SetSettings(CurrentSettings());
        body(*Store());
        return;
    }
    pickWindow temporary(CurrentSettings(), false, false, false, false, true, 51);
    body(temporary);
}

// The engine's own store, bound to the engine's settings.
pickWindow& EngineStore(_Engine& engine) {
    pickWindow& store = engine.PickStore();
    store.SetSettings(CurrentSettings());
    return store;
}

}  // namespace

// Replaces the pick window with a new one over "pick.dat" with these display options.
extern "C" void OpenPick5(int flag1, int flag2, int flag3, int flag4, int flag5, uint8_t option) {
    Store().reset();
    try {
        Store() = std::make_unique<pickWindow>(CurrentSettings(), flag1 != 0, flag2 != 0, flag3 != 0, flag4 != 0,
                                               flag5 != 0, option);
    } catch (const ExceptionError& e) {
        ReportFailure("OpenPick5", e);
    } catch (const std::bad_alloc&) {
        ReportEngineError("OpenPick5 Out of memory");
    }
}

// Destroys the pick window.
extern "C" void ClosePick5() { Store().reset(); }

// The number of the last filed column, 1 to 12.
extern "C" int GetNumColumns() { return Store() ? Store()->GetNumColumns() : 0; }

// Copies the store's result record.
extern "C" void GetResults(D_ResultT* results) {
    if (Store() && results) std::memcpy(static_cast<void*>(results), &Store()->Results(), sizeof *results);
}

// Marks the results stale and recomputes the columns' guarantees with the two rates.
extern "C" void ClearResultType(double interestRate, double taxRate) {
    WithStore("SetIsGuar,", 0, [&](pickWindow& store) {
        store.ResetColumns(interestRate, taxRate);
        return 0;
    });
}

// Recomputes the result record for client (negative: both), scale, payments a
// year, waiver, present values, column (-1 all) and years; 1 when it did.
extern "C" int CalcProdDetail(int16_t client, int16_t scale, int16_t mode, int16_t waiver, int16_t presentValue,
                              int16_t column, int16_t years) {
    return WithStore(nullptr, 0, [&](pickWindow& store) {
        return store.CalcProdDetail(client, scale, mode, waiver != 0, presentValue != 0, column, years);
    });
}

// The column's heading (815 bytes), renewal and conversion ages and nearest-age flag.
extern "C" void GetColInfo(int client, int column, _ColHeader* heading, int16_t* renAge, int16_t* convAge,
                           int16_t* isNearest) {
    if (!heading || !renAge || !convAge || !isNearest) return;
    WithStore(nullptr, 0, [&](pickWindow& store) {
        store.GetColInfo(client, column, *heading, *renAge, *convAge, *isNearest);
        return 0;
    });
}

// With the flag: the column's rating flag byte and its rating line and code texts.
extern "C" void GetRatingInfo(int flag, int client, int column, char* letter, char* text1, char* text2) {
    letter[0] = text1[0] = text2[0] = '\0';
    WithStore(nullptr, 0, [&](pickWindow& store) {
        uint8_t found = 0;
        store.GetRatingInfo(flag != 0, client, column, found, text1, text2);
        letter[0] = static_cast<char>(found);
        return 0;
    });
}

// The column's product family and rate category texts (TPick5ExtraInfo); 1 when filed.
extern "C" int16_t ReadExtraPickInfo(char* buffer, int client, int column) {
    std::memset(buffer, 0, sizeof(TPick5ExtraInfo));
    return WithStore("ReadExtraPickInfo,", int16_t{0}, [&](pickWindow& store) -> int16_t {
        TPick5ExtraInfo info;
        const bool found = store.ReadExtraPickInfo(info, client, column);
        std::memcpy(buffer, &info, sizeof info);
        return found ? 1 : 0;
    });
}

// The comparison heading with one client's data.
extern "C" void LoadPick5Header(TPick5Header* header, int client) {
    if (Store() && header) Store()->LoadPick5Header(*header, client);
}

// The largest yearly premium of the scale in the column's loaded detail over the years.
extern "C" double GetWidest(int column, int scale, int firstYear, int lastYear) {
    return Store() ? Store()->GetWidest(column, scale, firstYear, lastYear) : 0;
}

// 1 when every filed column is guaranteed.
extern "C" int CheckIsGuar() { return Store() ? (Store()->CheckIsGuar() ? 0 : 1) : 0; }

// On the engine's own store: 1 when the clients filed differ from the engine's.
extern "C" int CheckForRefile() {
    return WithEngine("CheckForRefile", 0, [](_Engine& engine) { return EngineStore(engine).CheckForRefile(); });
}

// The number of clients filed in "pick.dat", read through a temporary store.
extern "C" int NumPickClients() {
    try {
        pickWindow store;
        store.SetSettings(CurrentSettings());
        store.Open();
        store.Close();
        return store.FiledClients();
    } catch (const ExceptionError& e) {
        ReportFailure("NumPickClients", e);
        return 0;
    }
}

// Exchanges two of the client's columns ("SwapFromTo,").
extern "C" void SwapFromTo(int client, int from, int to) {
    try {
        WithAnyStore([&](pickWindow& store) { store.SwapFromTo(client, from, to); });
    } catch (const ExceptionError& e) {
        ReportEngineError(e.GetData());
    }
}

// Removes one of the client's columns, the later ones moving up.
extern "C" void DelCol(int client, int column) {
    try {
        WithAnyStore([&](pickWindow& store) { store.Del(client, column); });
    } catch (const ExceptionError&) {
        ReportEngineError("info onlyCould not Delete Row");
    }
}

// Empties every column of both clients, creating "pick.dat" as needed.
extern "C" void DelAllCol() {
    try {
        WithAnyStore([](pickWindow& store) { store.DelAllCol(); });
    } catch (const ExceptionError& e) {
        ReportFailure("Del,", e);
    }
}

// Quotes the selected product and files it into the column: column 0 of an
// emptied comparison when the comparison holds the other kind (one life or
// two). For a two-life quote the second client is filed into the same column,
// otherwise the second client's column is emptied.
extern "C" int FileInfoToPick5(TDCompProdIndexes* indexes, TDFraggleArray* clients, TOptionSet options,
                               int column) {
    if (!ApiEngine()) return column;
    return WithEngine("FileInfoToPick5", 0, [=](_Engine& engine) mutable -> int {
        // The option set goes back to the engine however the filing ends: the
        // quotes made for it may leave other options behind.
        struct RestoreOptions {
            _Engine& engine;
            TOptionSet options;
            ~RestoreOptions() { engine._Options::SetOptionSet(options); }
        } restore{engine, options};
        const bool twoLives = HasOption(options, ODMultiLife) || HasOption(options, ODMultiSpouse);
        clients->Fraggle[0].ClientNum = 0;
        TDFamilyRates work{};
        // A quote that failed (its settings could not be saved, say) leaves
        // another product's figures in the engine: nothing is filed from it.
        auto quote = [&]() {
            engine.QuoteSingleProduct(work, *clients, *indexes, options, false, AcceptEveryRejection, 0, false, true);
            if (engine.QueryFailed()) throw ExceptionError("The product could not be quoted; the column is unchanged.");
        };
        quote();
        std::unique_ptr<_FileRates> rates(new (std::nothrow) _FileRates(engine));
        if (!rates) throw ExceptionError("Out of memory");
        // Both clients' columns, or the emptied comparison and the new column,
        // reach pick.dat together or not at all.
        try {
            pickWindow::Change change(*rates);
            rates->Open();
            if (twoLives != rates->HasSecondClient()) {
                rates->DelAllCol();
                column = 0;
            }
            if (column < 0 || column >= Pick5Columns) column = 0;
            rates->FileToPick5(column, false, false, *clients, indexes->_ProductCategory);
            if (twoLives) {
                clients->Fraggle[0].ClientNum = 1;
                quote();
                rates->FileToPick5(column, false, false, *clients, indexes->_ProductCategory);
            } else {
                rates->ClearColumn(1, column);
            }
            rates->Close();
            change.Commit();
        } catch (const ExceptionError& e) {
            throw ExceptionError((std::string(e.GetData()) + "; nothing was filed.").c_str());
        }
        return column;
    });
}

// Re-quotes and re-files every filed column after the clients changed
// ("RefileIfAsked"); keepClasses keeps each column's product and class.
extern "C" void RefilePick5(int keepClasses, RejectCallback reject) {
    WithEngine("RefileIfAsked", 0, [=](_Engine& engine) -> int {
        struct RestoreOptions {
            _Engine& engine;
            TOptionSet options;
            ~RestoreOptions() { engine._Options::SetOptionSet(options); }
        } restore{engine, engine.OptionSet()};
        std::unique_ptr<_FileRates> rates(new (std::nothrow) _FileRates(engine));
        if (!rates) throw ExceptionError("Out of memory");
        rates->RefilePick5(keepClasses != 0, reject);
        return 0;
    });
}

// Writes the current quote into the settings record's IACA fields: 1 when
// written, 0 when the quote gives nothing to file.
extern "C" int File2IACA(TFraggle* fraggle, int slot, int scale, int row) {
    if (!fraggle) return 0;
    return WithEngine("File2IACA", 0, [=](_Engine& engine) -> int {
        std::unique_ptr<_FileRates> rates(new (std::nothrow) _FileRates(engine));
        if (!rates) throw ExceptionError("Out of memory");
        return rates->File2IACA(*fraggle, slot, scale, row) ? 1 : 0;
    });
}

// 1 when the batch descriptions were read from "pick5c.000".
extern "C" int BatchOk() {
    return WithStore("BatchOK,", 0, [](pickWindow& store) { return store.BatchOk() ? 1 : 0; });
}

// The batch-created flag of the pick window.
extern "C" int BatchCreated() {
    return WithStore("BatchCreated,", 0, [](pickWindow& store) { return store.BatchCreated() ? 1 : 0; });
}

// The batch's entry, its description first.
extern "C" char* GetDescription(int batch) {
    return WithStore("GetDescription,", static_cast<char*>(nullptr), [=](pickWindow& store) -> char* {
        BatchEntry* entry = store.Entry(batch);
        if (!entry) throw ExceptionError("No batch number", batch);
        return entry->Description;
    });
}

// Saves client 1's columns as the batch under the description; 1 when saved.
extern "C" int SaveBatch(int batch, const char* description) {
    const TOptionSet options = ApiEngine() ? ApiEngine()->OptionSet() : 0;
    return WithStore("SaveBatch,", 0, [=](pickWindow& store) {
        return store.SaveCurrentAsBatch(batch, description, options) ? 1 : 0;
    });
}

// Writes the batch's columns into "pick.dat"; 1 when restored.
extern "C" int RetrieveBatch(int batch) {
    return WithStore("RetrieveBatch,", 0, [=](pickWindow& store) { return store.Retrieve(batch) ? 1 : 0; });
}

// Re-reads the 40 batch descriptions.
extern "C" void ReloadBatch() {
    WithStore("ReloadBatch,", 0, [](pickWindow& store) {
        store.ReloadBatch();
        return 0;
    });
}

// Marks the batch deleted; 1 when deleted.
extern "C" int DelBatch(int batch) {
    return WithStore("DelBatch,", 0, [=](pickWindow& store) {
        return store.Save(batch, nullptr, true, nullptr, 0, 0) ? 1 : 0;
    });
}

// On the engine's own store: the client's 12 column headings from "pick.dat";
// 1 when read, 0 when there is no "pick.dat".
extern "C" int16_t GetPick5Heading(TPick5Headings* headings, int client) {
    if (!headings) return 0;
    return WithEngine("GetPick5Heading", int16_t{0}, [=](_Engine& engine) -> int16_t {
        return EngineStore(engine).GetPick5Heading(*headings, client) ? 1 : 0;
    });
}
