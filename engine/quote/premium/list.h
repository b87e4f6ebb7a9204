#pragma once
// The lowest engine layer above the data files: the pair of product and rate
// files of a category and the product index, with the engine's mode character.

#include <cstdint>
#include <memory>

#include "engine/base/quote_records.h"
#include "engine/data/engine_context.h"
#include "engine/data/prod_rate.h"
#include "engine/data/product_index.h"

// The mode character names the quoting mode and the data set: '0' single life,
// '1' to '3' joint life, '4' to '7' critical illness.
class _List : public EngineContext, public _ProdRate, public _Index {
public:
    _List(const char* settingsName, char modeChar);
    ~_List() override;

    char ModeChar() override { return modeChar_; }

    virtual bool IsPrintingFrench() = 0;
    virtual bool IsNetworkUser() = 0;

    // The category product list the windows read (one row per product record
    // of the category file it was built from); none until one is built.
    TListProdInfo* ListProdInfo() { return listProdInfo_.get(); }
    int ListProdInfoCount() const { return listProdInfoCount_; }
    // Frees the old list and makes one of count zeroed rows.
    TListProdInfo* NewListProdInfo(int count);
    void FreeListProdInfo();

protected:
    char modeChar_;

private:
    std::unique_ptr<TListProdInfo[]> listProdInfo_;
    int listProdInfoCount_ = 0;
};
