/*
 * Both file bases receive this object's own EngineContext base, which is constructed before them.
 */
#include "engine/quote/list.h"

_List::_List(const char* settingsName, char modeChar)
    : _ProdRate(static_cast<EngineContext&>(*this)),
      _Index(settingsName, static_cast<EngineContext&>(*this)),
      modeChar_(modeChar) {}

_List::~_List() = default;
