/*
 * Passes the engine context to the data layers and owns the category product list.
 */
#include "engine/quote/premium/list.h"

_List::_List(const char* settingsName, char modeChar)
    : _ProdRate(static_cast<EngineContext&>(*this)),
      _Index(settingsName, static_cast<EngineContext&>(*this)),
      modeChar_(modeChar) {}

_List::~_List() = default;

TListProdInfo* _List::NewListProdInfo(int count) {
    // Pointers to the old list become invalid here, even when count is not positive.
    FreeListProdInfo();
    if (count <= 0) return nullptr;
    listProdInfo_ = std::make_unique<TListProdInfo[]>(static_cast<size_t>(count));
    listProdInfoCount_ = count;
    return listProdInfo_.get();
}

void _List::FreeListProdInfo() {
    listProdInfo_.reset();
    listProdInfoCount_ = 0;
}
