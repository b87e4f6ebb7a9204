#pragma once
// The lowest engine layer above the data files: the pair of product and rate
// files of a category and the product index, with the engine's mode character.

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

protected:
    char modeChar_;
};
