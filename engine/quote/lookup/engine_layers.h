#pragma once
// The quote engine is one object built as a chain of layers, bottom up:
//   _ProdRate (+ _Index) -> _List -> _WholeLife -> _OneProd -> _Processer
//   -> _CheckIt -> zebWindow (+ EnableComps) -> _VisibleEngine (+ _Client) -> _Engine.
// A lower layer that needs what only the top can answer (settings record,
// clients, data folder) declares it pure; _VisibleEngine and _Engine define it.
// EngineContext is the part of that contract the data-file classes use.

#include "engine/base/vfile.h"
#include "engine/quote/lookup/enable_comps.h"
#include "engine/quote/lookup/check_it.h"
#include "engine/pick12/pick_window.h"

class zebWindow : public _CheckIt, public EnableComps {
public:
    zebWindow(const char* programFolder, const char* settingsName, char modeChar);
    ~zebWindow() override;

    bool IsIndexedCompany(const char* companyCode) override;
    void SetNoRedX(bool on) { noRedX_ = on; }
    bool NoRedX() const { return noRedX_; }
    pickWindow& PickStore() { return pick_; }

    // The health lookup record of the comparison in progress; the lookup copies
    // it in and the query reads its Valid and MappedID entries per row.
    void SetHealthLookup(const THealthLookupRecord& record) { query_.health = record; }
    const THealthLookupRecord& HealthLookup() const { return query_.health; }
    bool IsLookupMode() const { return query_.lookup; }
    int16_t QueryResult() const { return query_.result; }
    // The last single-product quote failed on the way (its settings not saved,
    // a file not read): its figures are not the product's.
    bool QueryFailed() const { return query_.failed; }
    int16_t QueryNumberOfLives() const { return query_.lives; }
    // Per-client class flags of the query: bit 0 preferred, bit 1 plus, bit 2 smoker.
    uint16_t QueryClassFlags(int client) const;
    void SetQueryClassFlags(int client, uint16_t flags);
    // Per-client row flags (the client flags of the result row being made).
    uint16_t QueryRowFlags(int client) const { return query_.rowFlags[client == 1 ? 1 : 0]; }
    int16_t CompanyProductCount() const { return query_.companyProducts; }
    bool SeparateWaiverColumn() const { return query_.separateWaiver; }
    bool AllRegular() const { return query_.allRegular; }

protected:
    // The state of the product query in progress.
    struct QueryState {
        bool lookup = false;
        int16_t result = 0;
        int16_t lives = 1;
        int16_t classBit = 0;
        // Class bytes in the layout the client checks take: two a client,
        // client n at 2n, the 16-bit flags low byte first.
        uint8_t classFlags[4] = {};
        uint8_t familyMarks[4] = {};
        bool keepLastUsed = false;
        THealthLookupRecord health{};
        uint16_t rowFlags[2] = {};
        int16_t companyProducts = -1;
        int16_t nextRow = 0;
        bool waiverAvailable = false;
        bool separateWaiver = false;
        bool allRegular = false;
        int16_t productCounter = 0;
        // The product was refused at its class check before its setup.
        bool rejectedUpFront = false;
        // A step of the quote failed and was reported.
        bool failed = false;
    };

    pickWindow pick_;
    bool noRedX_ = false;
    QueryState query_;
};

inline uint16_t zebWindow::QueryClassFlags(int client) const {
    const int c = client == 1 ? 1 : 0;
    return static_cast<uint16_t>(query_.classFlags[2 * c] | (query_.classFlags[2 * c + 1] << 8));
}

inline void zebWindow::SetQueryClassFlags(int client, uint16_t flags) {
    const int c = client == 1 ? 1 : 0;
    query_.classFlags[2 * c] = static_cast<uint8_t>(flags & 0xff);
    query_.classFlags[2 * c + 1] = static_cast<uint8_t>(flags >> 8);
}
