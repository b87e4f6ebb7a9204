/*
 * Gives callers the engine's company and product data: codes, names, list lines, information pages
 * and the stored choices of what is disabled. Apart from the two page exports, which use
 * ShowPageFailure, the calls run through WithEngine and return a fallback when there is no engine
 * or it throws. Text outputs are emptied first, so a failed call leaves an empty string and not
 * old text. Several calls name no company or product and work on what the engine holds at that
 * moment, so the order of calls matters.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/exception_error.h"
#include "engine/base/text_codes.h"
#include "engine/quote/lookup/engine.h"

namespace {

// Four characters of code and the closing zero.
constexpr int kCodeSize = 5;
constexpr int kNameSize = 101;

// Answers that point into the exported layer, valid until the next call.
char g_companyCode[kCodeSize];
char g_companyName[kNameSize];

// The null test covers the clearing alone; the exports still pass the pointer on to the engine as
// it came.
char* Cleared(char* buffer) {
    if (buffer) buffer[0] = '\0';
    return buffer;
}

}  // namespace

extern "C" int GetNumOfCompanyDatCompanies() {
    return WithEngine("GetNumOfCompanyDatCompanies", 0,
                      [](_Engine& engine) { return engine.GetNumOfCompanyDatCompanies(); });
}

extern "C" int CompanyDataLoadIndex(int index) {
    // 0 stands for a refused index as well as for a missing engine or a reported failure.
    return WithEngine("CompanyDataLoadIndex", 0,
                      [index](_Engine& engine) { return engine.CompanyDataLoadIndex(index) ? 1 : 0; });
}

extern "C" void LoadCompInfo(int index, const char* code) {
    WithEngine("LoadCompInfo", 0, [=](_Engine& engine) {
        engine.LoadCompInfo(index, code);
        return 0;
    });
}

// Takes no index or code: the engine copies from the company information it already has, so that
// has to be in place before this call.
extern "C" void MoveCompInfo(char* name, char* address, char* city, char* state, char* zip, char* website,
                             char* email, char* phone, char* fax, char* tollFree, char* contact) {
    // The engine gets the fields by position, so this order is part of the agreement with it.
    // Should CompanyFieldLines grow past these eleven, the extra entries would be null, which
    // Cleared passes over.
    char* const fields[_VisibleEngine::CompanyFieldLines] = {name,  address, city, state,    zip,    website,
                                                             email, phone,   fax,  tollFree, contact};
    for (char* field : fields) Cleared(field);
    // Capturing the local array by reference works because WithEngine runs the body before it
    // returns.
    WithEngine("MoveCompInfo", 0, [&fields](_Engine& engine) {
        engine.MoveCompInfo(fields);
        return 0;
    });
}

extern "C" void GetCompID(int index, char* buffer) {
    Cleared(buffer);
    WithEngine("GetCompID", 0, [=](_Engine& engine) {
        // The engine is told it has CompanyIdSize bytes, so the caller's buffer must be at least
        // that long.
        engine.GetCompID(index, buffer, CompanyIdSize);
        return 0;
    });
}

extern "C" int GetNumberOfCompanies(int enabledOnly) {
    return WithEngine("GetNumberOfCompanies", 0,
                      [enabledOnly](_Engine& engine) { return engine.GetNumberOfCompanies(enabledOnly != 0); });
}

// The argument is ignored; the count is the same whatever is passed.
extern "C" int16_t GetNumberOfCompaniesCollected(int) {
    return WithEngine("GetNumberOfCompanies", static_cast<int16_t>(0),
                      [](_Engine& engine) { return static_cast<int16_t>(engine.NumCompanies()); });
}

extern "C" void GetCollectedCode(int index, char* buffer) {
    Cleared(buffer);
    WithEngine("GetCollectedCode", 0, [=](_Engine& engine) {
        engine.GetCollectedCode(index, buffer);
        return 0;
    });
}

extern "C" const char* GetCompanyCodeFromIndex(int index) {
    Cleared(g_companyCode);
    return WithEngine("GetCompanyCodeFromIndex", static_cast<const char*>(g_companyCode), [index](_Engine& engine) {
        // No size goes along, so the static buffer relies on the engine writing at most four
        // characters and the zero.
        engine.GetCollectedCode(index, g_companyCode);
        return static_cast<const char*>(g_companyCode);
    });
}

extern "C" int GetIndexFromCode(const char* code) {
    // The fallback is -1 because 0 would read as an index.
    return WithEngine("GetIndexFromCode", -1, [code](_Engine& engine) { return engine.GetIndexFromCode(code); });
}

extern "C" int SelectedCompanyIndex(const char* code) {
    return WithEngine("SelectedCompanyIndex", -1, [code](_Engine& engine) { return engine.SelectedCompanyIndex(code); });
}

// Returns the caller's buffer on failure too, so the test for success is whether the text is
// empty, not whether the pointer is null.
extern "C" char* SetCompanyCodeFromSelectedCompanyIndex(int index, char* buffer) {
    Cleared(buffer);
    return WithEngine("SetCompanyCodeFromSelectedCompanyIndex", buffer, [=](_Engine& engine) {
        engine.SetCompanyCodeFromSelectedComp(index, buffer);
        return buffer;
    });
}

extern "C" int IsCompDisabled(const char* code) {
    // Without an engine, or after a failure, a company counts as disabled, so callers leave it out
    // rather than offer it.
    return WithEngine("IsCompDisabled", 1, [code](_Engine& engine) { return engine.IsCompDisabled(code) ? 1 : 0; });
}

extern "C" void GetCompCode(char* buffer) {
    Cleared(buffer);
    WithEngine("GetCompCode", 0, [buffer](_Engine& engine) {
        // The precision stops reading after four characters, so the record's field needs no
        // closing zero; the caller's buffer needs five bytes. The qualified name picks the _Prod
        // version even if a derived class has its own.
        std::snprintf(buffer, kCodeSize, "%.4s", engine._Prod::RecordCompanyCode());
        return 0;
    });
}

extern "C" void GetThisProdCode(char* buffer) {
    Cleared(buffer);
    WithEngine("GetThisProdCode", 0, [buffer](_Engine& engine) {
        std::snprintf(buffer, kCodeSize, "%.4s", engine._Prod::RecordProductCode());
        return 0;
    });
}

extern "C" const char* GetCompanyName(const char* code) {
    Cleared(g_companyName);
    return WithEngine("GetCompanyName", static_cast<const char*>(g_companyName), [code](_Engine& engine) {
        const xrstring name = engine.GetCompanyName(code);
        // The engine's string is a local that ends with this body, so its text is copied out, cut
        // to 100 characters; a null text becomes an empty one.
        std::snprintf(g_companyName, kNameSize, "%s", name.GetData() ? name.GetData() : "");
        return static_cast<const char*>(g_companyName);
    });
}

extern "C" int GetCompanyNameLine(char* buffer, int listPosition, int16_t* productCount) {
    Cleared(buffer);
    return WithEngine("GetCompanyNameLine", 0, [=](_Engine& engine) {
        // The count is written straight through the caller's pointer, which must not be null. With
        // no engine it keeps its old value while the text is already empty.
        return engine.GetCompanyNameLine(buffer, listPosition, *productCount) ? 1 : 0;
    });
}

// Finds the company by code instead of list position and returns no text, only the count and
// whether the engine accepted it.
extern "C" int GetCompanyNameLine2(const char* code, int16_t* productCount, int disabledTest) {
    return WithEngine("GetCompanyNameLine", 0, [=](_Engine& engine) {
        return engine.GetCompanyNameLine2(code, *productCount, disabledTest != 0) ? 1 : 0;
    });
}

extern "C" void GetFirstProductNameLine(int listPosition, char* name, char* code, char* category, int entry) {
    // The category letter is not cleared with the texts, so after a failure it may be left from an
    // earlier line; an empty name is the sign to go by.
    Cleared(name), Cleared(code);
    WithEngine("GetFirstProductNameLine", 0, [=](_Engine& engine) {
        engine.GetFirstProductNameLine(listPosition, name, code, *category, entry);
        return 0;
    });
}

// Unlike GetFirstProductNameLine this gets no list position, so the engine must already know which
// company is meant.
extern "C" void GetProductNameLine(char* name, char* code, char* category, int entry) {
    Cleared(name), Cleared(code);
    WithEngine("GetProductNameLine", 0, [=](_Engine& engine) {
        engine.GetProductNameLine(name, code, *category, entry);
        return 0;
    });
}

extern "C" void FinishedProductNameLine() {
    WithEngine("FinishedProductNameLine", 0, [](_Engine& engine) {
        engine.FinishedProductNameLine();
        return 0;
    });
}

// Names the company by code in the call itself, where GetProductNameLine depends on what went
// before.
extern "C" void GetProductNameLine2(char* name, char* code, char* category, const char* companyCode, int entry) {
    Cleared(name), Cleared(code);
    WithEngine("GetProductNameLine2", 0, [=](_Engine& engine) {
        engine.GetProductNameLine2(name, code, *category, companyCode, entry);
        return 0;
    });
}

// The company pages show the bare message, its DOS characters made readable,
// where the other exports name their operation.
template <typename Body>
void ShowPageFailure(Body body) {
    _Engine* engine = ApiEngine();
    if (!engine) return;
    try {
        body(*engine);
    } catch (const ExceptionError& e) {
        // Works on a copy, since the characters are replaced in place; a null message becomes an
        // empty text.
        std::string text(e.GetData() ? e.GetData() : "");
        // The cast matters for characters above 127: where char is signed, byte 130 would
        // otherwise be passed as -126.
        for (char& c : text) c = static_cast<char>(OemToAnsiChar(static_cast<unsigned char>(c)));
        ReportEngineError(text.c_str());
    }
}

extern "C" void CompIndex2Html(int index) {
    ShowPageFailure([index](_Engine& engine) { engine.CompIndex2Html(index); });
}

extern "C" void CompInfo2Html(const char* code) {
    ShowPageFailure([code](_Engine& engine) { engine.CompInfo2Html(code); });
}

extern "C" int ROPAvailable() {
    return WithEngine("ROPAvailable", 0, [](_Engine& engine) { return engine.ROPOfferedToWindows() ? 1 : 0; });
}

extern "C" int GetFrenchInfo(char* companyName, char* productName) {
    Cleared(companyName), Cleared(productName);
    return WithEngine("GetCompanyNameLine", 0, [=](_Engine& engine) {
        return engine.GetFrenchInfo(companyName, productName) ? 1 : 0;
    });
}

extern "C" void SetIsPrintFrench(int flag) {
    WithEngine("SetIsPrintFrench", 0, [flag](_Engine& engine) {
        engine.SetIsPrintFrench(flag != 0);
        return 0;
    });
}

extern "C" void OpenCloseZEB(int flag) {
    WithEngine("OpenCloseZEB", 0, [flag](_Engine& engine) {
        engine.OpenCloseZEB(flag != 0);
        return 0;
    });
}

extern "C" int LoadProductIndex(int productNumber, int classFlag, int classBit) {
    // The fallback here is -1 but in GetProductIndexByOffset it is 0, so the two results cannot be
    // checked with the same test.
    return WithEngine("LoadProductIndex", -1, [=](_Engine& engine) {
        return engine.LoadProductIndex(productNumber, classFlag != 0, classBit);
    });
}

extern "C" int GetProductIndexByOffset(int productNumber, char category) {
    return WithEngine("GetProductIndexByOffset", 0, [=](_Engine& engine) {
        return engine.GetProductIndexByOffset(productNumber, category);
    });
}

extern "C" int CalcForListProductCategory(char category, int kind) {
    return WithEngine("CalcForListProductCategory", 0, [=](_Engine& engine) {
        // The kind must fit in sixteen bits: 70000 would arrive as 4464.
        return engine.CalcForListProductCategory(category, static_cast<int16_t>(kind));
    });
}

// The engine's pointer is handed on without a copy, so the line lives only as long as the engine
// keeps it. Null is the answer without an engine or after a failure.
extern "C" TListProdInfo* GetProductCategoryLine(int row) {
    return WithEngine("GetProductCategoryLine", static_cast<TListProdInfo*>(nullptr), [row](_Engine& engine) {
        return engine.GetProductCategoryLine(static_cast<int16_t>(row));
    });
}

extern "C" void DelListProdInfoFromMem() {
    WithEngine("DelListProdInfoFromMem", 0, [](_Engine& engine) {
        engine.DelListProdInfoFromMem();
        return 0;
    });
}

extern "C" void StoreDisabledCompProdChanges(const char* choices, int kind, int products) {
    // Nothing is returned, so a caller learns of a failed store only through the report; without
    // an engine the choices are dropped silently.
    WithEngine("StoreDisabledCompProdChanges", 0, [=](_Engine& engine) {
        engine.StoreDisabledCompProdChanges(choices, static_cast<int16_t>(kind), static_cast<int16_t>(products));
        return 0;
    });
}

extern "C" void StoreDisabledStates(const uint8_t* states, int row) {
    WithEngine("StoreDisabledStates", 0, [=](_Engine& engine) {
        // The length of the state array is not passed, so caller and engine must agree on it
        // beforehand.
        engine.StoreDisabledStates(states, static_cast<int16_t>(row));
        return 0;
    });
}

extern "C" void ReinitializeFromCompIncCompDis() {
    WithEngine("ReinitializeFromCompIncCompDis", 0, [](_Engine& engine) {
        engine.ReinitializeFromCompIncCompDis();
        return 0;
    });
}
