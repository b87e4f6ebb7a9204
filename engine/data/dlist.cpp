#include "engine/data/dlist.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/data/product_file.h"

namespace {

// The folder's modification time in nanoseconds; -1 when it cannot be told
// or is within the last two seconds (a change in the same tick would not show).
int64_t SettledFolderTime(const char* dataFolder) {
    const std::string folder = dataFolder && *dataFolder ? NativePath(dataFolder) : std::string(".");
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return -1;
    if (st.st_mtim.tv_sec + 2 >= std::time(nullptr)) return -1;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

bool DList::Load(const char* dataFolder, char letter, int modalType) {
    if (modalType < 1 || modalType > 3) throw ExceptionError("Bad Modal Type to DList Load");
    char name[16];
    std::snprintf(name, sizeof name, "%s.D0%c", ProductFileBase(false, modalType), letter);
    // The lists outlive engines; the folder is part of what identifies the file.
    xrstring path(dataFolder ? dataFolder : "", name);
    if (name_ == path) return true;

    if (missing_ == path && missingFolderTime_ >= 0 && SettledFolderTime(dataFolder) == missingFolderTime_)
        return false;

    ProdLoader_ file(path);
    if (!file.OpenFile()) {
        missing_ = path;
        missingFolderTime_ = SettledFolderTime(dataFolder);
        return false;
    }
    missing_ = "";
    // A file too short for its header lists nothing, rather than a negative count.
    int count = file.ProductFileSize() / ProductRecordSize - 1;
    if (count < 0) count = 0;
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        file.ReadRecord(i);
        const ProductRecord& record = file.Record();
        Entry& entry = entries[static_cast<size_t>(i)];
        std::memset(&entry, 0, sizeof entry);
        std::memcpy(entry.companyCode, record.companyCode, 4);
        std::memcpy(entry.productCode, record.productCode, 4);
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
    if (!Load(dataFolder, letter, modalType)) return 0;
    return Find(companyCode, productCode, false);
}

DList& ModalProductList(int modalType) {
    static DList lists[3];
    if (modalType < 1 || modalType > 3) throw ExceptionError("Bad Modal Type to DList Load");
    return lists[modalType - 1];
}
