/*
 * Reads a modal product file into a list of company and product codes and searches it in file
 * order. Load remembers which file the list came from, so asking for it again costs no reading,
 * and notes absent files apart. The lists from ModalProductList are shared, so each holds whatever
 * its last successful Load left.
 */
#include "engine/data/dlist.h"

#include <cstdio>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/data/product_file.h"

bool DList::Load(const char* dataFolder, char letter, int modalType) {
    if (modalType < 1 || modalType > 3) throw ExceptionError("Bad Modal Type to DList Load");
    char name[16];
    std::snprintf(name, sizeof name, "%s.D0%c", ProductFileBase(false, modalType), letter);
    // The lists outlive engines; the folder is part of what identifies the file.
    xrstring path(dataFolder ? dataFolder : "", name);
    if (name_ == path) return true;

    if (missing_.KnownMissing(path.GetData())) return false;

    ProdLoader_ file(path);
    if (!file.OpenFile()) {
        missing_.NoteMissing(path.GetData());
        return false;
    }
    // A file too short for its header lists nothing, rather than a negative count.
    int count = file.ProductFileSize() / ProductRecordSize - 1;
    if (count < 0) count = 0;
    // Filled aside and swapped in at the end, so that an exception while reading leaves the old
    // list and its name together.
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        file.ReadRecord(i);
        Entry& entry = entries[static_cast<size_t>(i)];
        // The fifth byte of each code stays zero and ends the text.
        std::memset(&entry, 0, sizeof entry);
        std::memcpy(entry.companyCode, file.RecordCompanyCode(), 4);
        std::memcpy(entry.productCode, file.RecordProductCode(), 4);
        // Counted from 1, as Find returns 0 for no match.
        entry.recordNumber = i + 1;
    }
    entries_.swap(entries);
    name_ = path;
    return true;
}

int DList::Find(const char* companyCode, const char* productCode, bool threeCharacters) const {
    const size_t codeLength = threeCharacters ? 3 : 4;
    for (const Entry& entry : entries_) {
        if (std::strncmp(entry.companyCode, companyCode, 4) == 0 &&
            std::strncmp(entry.productCode, productCode, codeLength) == 0)
            return entry.recordNumber;
    }
    return 0;
}

int DList::LoadAndFind(const char* dataFolder, char letter, int modalType, const char* companyCode,
                       const char* productCode) {
    // A failed Load keeps the previous file's entries, which must not be searched here.
    if (!Load(dataFolder, letter, modalType)) return 0;
    return Find(companyCode, productCode, false);
}

DList& ModalProductList(int modalType) {
    static DList lists[3];
    if (modalType < 1 || modalType > 3) throw ExceptionError("Bad Modal Type to DList Load");
    return lists[modalType - 1];
}
