#pragma once
// What the product index and the company/product file classes need from the
// engine that owns them: its data folder, settings record, options, category file
// and company information, and two answers about a client. The engine implements
// it; tests implement it with plain fields.

#include <memory>

#include "engine/base/info_rec.h"
#include "engine/base/options.h"
#include "engine/base/quote_records.h"

class _WinCatBinIn;
class CategoryFileCache;
class CompInfoData_;

class EngineContext {
public:
    virtual ~EngineContext() = default;

    // The prefix put in front of the data files' names: empty, or "..\\..\\" for
    // a user working in a user folder.
    virtual const char* DataFolder() = 0;
    virtual bool IsCanadian() = 0;
    // The data-set digit the engine was built for ('0' single life, '1'-'3'
    // joint, '4'-'7' critical illness).
    virtual char ModeChar() = 0;
    virtual _Options& QuoteOptions() = 0;
    virtual TInfoRec& InfoRec() = 0;
    virtual bool ClientMale(int client) = 0;
    // Whether the client takes the product's unisex rates.
    virtual bool CheckUnisexState(const TFraggle& fraggle) = 0;

    // The engine's category file reader; null when it has none.
    virtual _WinCatBinIn* CategoryFile() = 0;
    // A new reader of the data set's category file (ZEB.PRM, ZEB.PR<set>).
    virtual std::unique_ptr<_WinCatBinIn> OpenCategoryFile(char set, char filter) = 0;
    // The category record of the product files opened last.
    virtual void SetCurrentCategory(const TWinCat* category) = 0;

    // The English or French company information; null when there is none.
    virtual const CompInfoData_* CompanyInfo(bool french) = 0;

    // The images of the category files kept across quotes; null when the
    // files are read through their streams each time.
    virtual CategoryFileCache* CategoryFiles() { return nullptr; }
};
