/*
 * Builds a table of the class variants that neighbouring product records offer and marks which
 * entries suit a client. LoadProductFamily loads a product, lets ScanFamily walk the records
 * around it and AddToFamily file each variant under its class groups, then loads the chosen
 * product again. MarkFamilyForClients works later on the finished table. The table is family_, 18
 * entries in four fixed groups, where an Offset of 0 means an empty entry and any other value is
 * the product number.
 */
#include <algorithm>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/data/engine_context.h"
#include "engine/data/prod_rate.h"

namespace {

// The four class groups of a family table in slot order: where the group starts
// in the table, its size, the slot of its standard class name and its class bits.
struct FamilyGroup {
    int first;
    int size;
    int slot;
    int16_t bit;
    int16_t plusBit;
};
// The groups lie back to back, 6 + 6 + 3 + 3 = 18 entries, which must stay equal to FamilySize.
constexpr FamilyGroup kGroups[4] = {
    {0, 6, 3, ClassPreferredNonSmoker, ClassPreferredNonSmokerPlus},
    {6, 6, 7, ClassNonSmoker, ClassNonSmokerPlus},
    {12, 3, 10, ClassPreferredSmoker, ClassPreferredSmokerPlus},
    {15, 3, 13, ClassSmoker, ClassSmokerPlus},
};

bool GroupHasClass(const ProductRecord& record, int group) {
    const uint8_t flags[4] = {record.hasPreferredNonSmoker, record.hasNonSmoker, record.hasPreferredSmoker,
                              record.hasSmoker};
    return flags[group] != 0;
}

bool GroupHasPlus(const ProductRecord& record, int group) {
    const uint8_t flags[4] = {record.preferredPlus, record.nonSmokerPlus, record.preferredSmokerPlus,
                              record.smokerPlus};
    return flags[group] != 0;
}

// The destination needs five bytes; a four-character field may have no terminator of its own, so
// the cleared fifth byte supplies it.
void CopyCode(char* destination, const char* field) {
    std::memset(destination, 0, 5);
    std::memcpy(destination, field, strnlen(field, 4));
}

// The class bit of a client and the bit of the same class without "plus".
void AcceptedBits(const TFraggle& fraggle, int16_t accepted[2]) {
    const bool smoker = fraggle.Smoker != 0, preferred = fraggle.Pref != 0;
    const int16_t bit = smoker ? (preferred ? ClassPreferredSmoker : ClassSmoker)
                               : (preferred ? ClassPreferredNonSmoker : ClassNonSmoker);
    accepted[0] = bit;
    // A plus bit is half its plain bit: a preferred smoker has 32 and, with Plus set, also accepts
    // 16. Without Plus both places hold 32.
    accepted[1] = fraggle.Plus ? static_cast<int16_t>(bit >> 1) : bit;
}

// Deselects the entries the client cannot take; the others record the client.
void MarkForClient(TExpRisk* family, int size, const TFraggle& fraggle, int16_t client) {
    int16_t accepted[2];
    AcceptedBits(fraggle, accepted);
    for (int i = 0; i < size; ++i) {
        TExpRisk& entry = family[i];
        // An entry that was already deselected falls into the else branch too and records the
        // client; only one deselected right now keeps its old ClientNum.
        const bool takes = entry.RGPFType == accepted[0] || entry.RGPFType == accepted[1];
        if (entry.Selected && !takes)
            entry.Selected = false;
        else
            entry.ClientNum = client;
    }
}

}  // namespace

void _ProdRate::ClearFamily() {
    for (TExpRisk& entry : family_) entry = TExpRisk{};
    std::memset(familyName_, 0, sizeof familyName_);
}

// Variants of a family share the company code and the first three characters of the product code;
// the fourth tells them apart.
bool _ProdRate::IsFamilyRecord(const char* companyCode, const char* productCode) const {
    return std::strncmp(RecordCompanyCode(), companyCode, 4) == 0 &&
           std::strncmp(RecordProductCode(), productCode, 3) == 0;
}

void _ProdRate::AddToFamily(int recordNumber, const char* selectedCode) {
    const ProductRecord& record = Record();
    const int language = context_->QuoteOptions().IsPrintingFrench() && record.frenchTexts ? 1 : 0;
    for (int g = 0; g < 4; ++g) {
        if (!GroupHasClass(record, g)) continue;
        TExpRisk* group = family_ + kGroups[g].first;
        // New variants go to the front, so a group lists the highest record number first. When a
        // group is full its earliest variant drops out, in a group of three at the fourth.
        for (int i = kGroups[g].size - 1; i > 0; --i) group[i] = group[i - 1];
        TExpRisk& entry = group[0];
        entry = TExpRisk{};
        const char* name = ClassName(language, kGroups[g].slot);
        std::memcpy(entry.Text, name, strnlen(name, ClassNameSize - 1));
        // All four characters count here, so the variant the scan started from is the one
        // selected.
        entry.Selected = std::strncmp(RecordProductCode(), selectedCode, 4) == 0;
        entry.Available = entry.Text[0] != '\0';
        entry.RGPFType = GroupHasPlus(record, g) ? kGroups[g].plusBit : kGroups[g].bit;
        entry.Offset = static_cast<int16_t>(recordNumber);
    }
}

// Expects the record of product n to be loaded, and leaves another record and rate header current;
// the caller has to load the product it wants afterwards.
bool _ProdRate::ScanFamily(int n) {
    char company[5], code[5];
    // Copied because the reads below replace the current record.
    CopyCode(company, RecordCompanyCode());
    CopyCode(code, RecordProductCode());
    ClearFamily();
    // One record-sized slot is the file header.
    const int records = ProductFileSize() / ProductRecordSize - 1;

    // Back to the record before the family, at most 17 records.
    int k = n - 1;
    // With n = 20 and a family at 18 to 21, records 19 and 18 match and 17 ends the loop, so the
    // forward scan starts at 18 and looks no further than 37.
    for (int examined = 0; k >= 1 && examined < 17; ++examined, --k) {
        ReadProduct(k - 1);
        if (std::strncmp(RecordProductCode(), code, 3) != 0) break;
    }

    bool found = false;
    for (int r = k + 1; r <= n + 17; ++r) {
        if (r < 1 || r > records) continue;
        ReadProduct(r - 1);
        if (!IsFamilyRecord(company, code)) {
            // The family is one unbroken run: the first stranger after it ends the scan, while
            // strangers before it are passed over.
            if (found) break;
            continue;
        }
        // Each variant names its classes in its own rate block.
        LoadRateHeader();
        if (!found) std::memcpy(familyName_, GetProductName(), strnlen(GetProductName(), sizeof familyName_ - 1));
        found = true;
        AddToFamily(r, code);
    }
    return found;
}

// Raises the use count for the duration of the work, and both the normal and the failing path give
// it back. Without switchToClass, or when no entry fits, n is returned unchanged.
int _ProdRate::LoadProductFamily(int n, bool switchToClass, int classBit) {
    OpenFiles(CurrentCategory());
    try {
        LoadProduct(n, true);
        const bool found = ScanFamily(n);
        if (switchToClass && found) {
            // Drops the selection made by the scan so that at most the chosen entry ends up
            // selected.
            for (TExpRisk& entry : family_) entry.Selected = false;
            TExpRisk* chosen = nullptr;
            for (TExpRisk& entry : family_) {
                if (entry.Offset != 0 && entry.RGPFType == classBit) {
                    chosen = &entry;
                    break;
                }
            }
            if (!chosen) {
                // From the requested class's own group on, the first variant of a
                // group that has a name.
                const int start = classBit <= 1 ? 0 : classBit <= 4 ? 1 : classBit <= 16 ? 2 : 3;
                for (int g = start; g < 4 && !chosen; ++g) {
                    TExpRisk& first = family_[kGroups[g].first];
                    if (first.Available) chosen = &first;
                }
            }
            if (chosen) {
                chosen->Selected = true;
                n = chosen->Offset;
            }
        }
        // The scan moved on to other records, so the load is needed even when n did not change.
        LoadProduct(n, true);
    } catch (const ExceptionError&) {
        CloseFiles();
        throw;
    }
    CloseFiles();
    return n;
}

void _ProdRate::MarkFamilyForClients(const TDFraggleArray& fraggles) {
    const TFraggle& first = fraggles.Fraggle[0];
    if (first.ClientNum != -1) {
        // The quoted life's own class; the first fraggle only names it.
        MarkForClient(family_, FamilySize, fraggles.Fraggle[first.ClientNum == 1 ? 1 : 0], first.ClientNum);
        return;
    }
    int insured = context_->InfoRec().NumberInsured;
    if (insured < 1) insured = 1;
    if (insured > 2) insured = 2;

    // Both clients are judged against the same untouched table, so one client's deselections do
    // not hide entries from the other.
    const TExpRisk* before = family_;
    TExpRisk result[FamilySize];
    std::copy(before, before + FamilySize, result);
    bool keptByAny[FamilySize] = {};
    for (int client = 0; client < insured; ++client) {
        TExpRisk work[FamilySize];
        std::copy(before, before + FamilySize, work);
        MarkForClient(work, FamilySize, fraggles.Fraggle[client], static_cast<int16_t>(client));
        for (int i = 0; i < FamilySize; ++i) {
            if (work[i].Selected) keptByAny[i] = true;
            const bool deselected = before[i].Selected && !work[i].Selected;
            // With an entry selected beforehand that client 0 can take and client 1 cannot,
            // ClientNum stays 0 and the entry stays selected; if both can take it, ClientNum ends
            // as 1.
            if (!deselected) result[i].ClientNum = static_cast<int16_t>(client);
        }
    }
    for (int i = 0; i < FamilySize; ++i) result[i].Selected = keptByAny[i];
    std::copy(result, result + FamilySize, family_);
}
