/*
 * Passes construction on to _List and starts with the locator's value tables cleared.
 */
#include "engine/quote/premium/whole_life.h"

_WholeLife::_WholeLife(const char* settingsName, char modeChar) : _List(settingsName, modeChar) {
    ClearCSVPUV();
}

_WholeLife::~_WholeLife() = default;

void _WholeLife::ClearCSVPUV() { locator_.ClearCSVPUV(); }
