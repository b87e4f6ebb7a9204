#pragma once
// A modal product list: which products of a category are also published as
// separate monthly (COMPM), quarterly (COMPQ) or semi-annual (COMPH) products,
// and where. Three lists live for the whole process, one per modal type.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/xrstring.h"
#include "engine/data/missing_files.h"

class DList {
public:
#pragma pack(push, 1)
    // One listed product, 14 bytes: 0 company code (4 characters, zero),
    // 5 product code (4 characters, zero), 10 record number (from 1).
    struct Entry {
        char companyCode[5];
        char productCode[5];
        int32_t recordNumber;
    };
#pragma pack(pop)

    // Loads COMPM/COMPQ/COMPH.D0<letter> (modal type 1/2/3) of the data folder.
    // A list already loaded from that file is kept. False, the list unchanged,
    // when the file does not exist.
    bool Load(const char* dataFolder, char letter, int modalType);
    // The record number of the first entry whose company code (4 characters) and
    // product code (4, or 3 with threeCharacters) match; 0 when none.
    int Find(const char* companyCode, const char* productCode, bool threeCharacters) const;
    // Load, then Find on 4 characters; 0 when the list is not available.
    int LoadAndFind(const char* dataFolder, char letter, int modalType, const char* companyCode,
                    const char* productCode);

    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry& At(int i) const { return entries_[static_cast<size_t>(i)]; }
    const xrstring& Name() const { return name_; }

private:
    xrstring name_;
    std::vector<Entry> entries_;
    // Every category a lookup opens asks for its three lists, mostly absent.
    MissingFiles missing_;
};
static_assert(sizeof(DList::Entry) == 14);
static_assert(offsetof(DList::Entry, recordNumber) == 10);

// The process-wide list of modal type 1, 2 or 3.
DList& ModalProductList(int modalType);
