/*
 * Builds the engine's layers by passing the settings name and mode character down the constructor
 * chain, and answers the product and company questions that the layers leave to virtual methods or
 * to the fraggle's sex number.
 */
#include "engine/quote/engine_layers.h"

// Both bases receive this object as their context before the upper layers exist, so their
// constructors must not call its pure virtual functions.
_List::_List(const char* settingsName, char modeChar)
    : _ProdRate(static_cast<EngineContext&>(*this)),
      _Index(settingsName, static_cast<EngineContext&>(*this)),
      modeChar_(modeChar) {}

_List::~_List() = default;

_WholeLife::_WholeLife(const char* settingsName, char modeChar) : _List(settingsName, modeChar) {
    ClearCSVPUV();
}

_WholeLife::~_WholeLife() = default;

void _WholeLife::ClearCSVPUV() {}

_OneProd::_OneProd(const char* settingsName, char modeChar) : _WholeLife(settingsName, modeChar) {}

_OneProd::~_OneProd() = default;

bool _OneProd::UsesNearestAge() { return _Prod::Record().nearestAge != 0; }

void _OneProd::SetSexNum(TFraggle& fraggle) {
    fraggle.SexNum = ClientMale(fraggle.ClientInfoNum) ? 0 : 1;
    // The unisex answer overrides the client's sex, so it has to come last.
    if (CheckUnisexState(fraggle)) fraggle.SexNum = 2;
}

bool _OneProd::CheckUnisexState(const TFraggle& fraggle) {
    unisex_ = false;
    if (IsCanadian() || GetStateWord() != 0 || fraggle.StateNum < 2) return unisex_;
    // State 10 gives bit 9, which is bit 1 of byte 1.
    int bit = fraggle.StateNum - 1;
    if (bit / 8 >= static_cast<int>(sizeof _Prod::Record().unisexStates)) return unisex_;
    unisex_ = (_Prod::Record().unisexStates[bit / 8] >> (bit % 8)) & 1;
    return unisex_;
}

zebWindow::zebWindow(const char* programFolder, const char* settingsName, char modeChar)
    : _CheckIt(settingsName, modeChar), EnableComps(programFolder, modeChar) {}

zebWindow::~zebWindow() = default;

bool zebWindow::IsIndexedCompany(const char* companyCode) { return FindCompany(companyCode) >= 0; }
