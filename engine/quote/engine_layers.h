#pragma once
// The quote engine is one object built as a chain of layers, bottom up:
//   _ProdRate (+ _Index) -> _List -> _WholeLife -> _OneProd -> _Processer
//   -> _CheckIt -> zebWindow (+ EnableComps) -> _VisibleEngine (+ _Client) -> _Engine.
// A lower layer that needs what only the top can answer (settings record,
// clients, data folder) declares it pure; _VisibleEngine and _Engine define it.
// EngineContext is the part of that contract the data-file classes use.

#include "engine/base/vfile.h"
#include "engine/quote/enable_comps.h"
#include "engine/quote/check_it.h"

// The comparison-column store the engine carries. Only what the engine's own
// life cycle needs exists until the comparison store is built.
class pickWindow : public _VFile {
public:
    pickWindow() = default;
    ~pickWindow() { FreeFile(); }
};

class zebWindow : public _CheckIt, public EnableComps {
public:
    zebWindow(const char* programFolder, const char* settingsName, char modeChar);
    ~zebWindow() override;

    bool IsIndexedCompany(const char* companyCode) override;
    void SetNoRedX(bool on) { noRedX_ = on; }
    bool NoRedX() const { return noRedX_; }
    pickWindow& PickStore() { return pick_; }

protected:
    pickWindow pick_;
    bool noRedX_ = false;
};
