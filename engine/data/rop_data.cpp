/*
 * Reads ROP records from an indexed file, keeps them decoded, and finds the factor that applies to
 * a client. RopBaseData_ holds one record, its fields plus a list of factor tables, and
 * ROPInfoFile_ adds the index and swaps the wanted record into its own fields. A file is loaded
 * with LoadFile or taken from stored records with Restore; LoadRecordFor then picks the record for
 * a product, and FindFactor reads whichever record is in use. The number in inUse_ has to agree
 * with those fields, because a repeated request is answered from it alone.
 */
#include "engine/data/rop_data.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/array_store.h"
#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"
#include "engine/data/category_file_cache.h"

namespace {

// The enum's numbers index FieldNames, so the two must keep the same order.
const char* FieldName(RopField field) { return rop_format::FieldNames[static_cast<int>(field)]; }
int IndexOf(RopField field) { return static_cast<int>(field); }

[[noreturn]] void ThrowCorrupt(FileDataNode& file) { throw ExceptionError("Corrupt file", file.FileName()); }

// Keeps the source's order: the first table of a list is the one a client
// finds first, so a copy that reversed it could quote another factor.
void CopyTablesInOrder(RatList_& to, const RatList_& from) {
    // The lookup puts another record in use at every product: as many tables
    // as before are overwritten where they stand, in the same order.
    if (to.Count() == from.Count()) {
        // Equal counts are what keep into from running off the end of its list.
        Rat* into = to.First();
        for (const Rat* table = from.First(); table; table = table->Next(), into = into->Next())
            into->AssignFrom(*table);
        return;
    }
    to.Clear();
    // Push adds at the front, so the tables are gathered first and pushed from the back: for A, B,
    // C the pushes are C, B, A, and the list reads A, B, C again.
    std::vector<const Rat*> tables;
    for (const Rat* table = from.First(); table; table = table->Next()) tables.push_back(table);
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) to.Push(std::make_unique<Rat>(**table));
}

// Marks a walk as running for as long as the guard lives, and clears the mark on an early return
// or an exception too. A copy would clear it too soon, hence no copying.
class WalkGuard {
public:
    explicit WalkGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~WalkGuard() { flag_ = false; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    bool& flag_;
};

// Issue ages from first to last, none for a reversed range. Worked out in 64
// bits: the bounds are whatever the file holds.
int32_t AgeCount(int32_t first, int32_t last) {
    // Both ends count: 20 to 65 is 46 ages, and 1 to 0 is none. The widest possible range, 2^32
    // ages, is held at INT32_MAX.
    const int64_t ages = static_cast<int64_t>(last) - first + 1;
    return ages <= 0 ? 0 : ages > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ages);
}

}  // namespace

// Walks sex, column, class, band and variant, from the outermost loop in, and hands each
// qualifying combination to AddRatForClass. Returns true as soon as that does, and false when the
// walk runs to its end. One combination object serves the whole walk and each loop sets only its
// own fields, so a callback that altered an outer field such as sex would carry the change into
// later calls.
bool BaseRateClass_::ForEachRateClass(int step, void* argument) {
    // A walk started from inside a callback on the same object is refused, with the same answer as
    // a walk that found nothing.
    if (walking_) return false;
    WalkGuard guard(walking_);
    ClassCombination combination;
    for (int sex = 0; sex <= 1; ++sex) {
        combination.sex = sex;
        for (int column = 0; column != Rat::ColumnsEnd; column = Rat::NextColumn(column)) {
            combination.column = column;
            for (int index = 0; index < Rat::ClassCount; ++index) {
                combination.classIndex = index;
                const char letter = Rat::ClassLetter(combination, UsesAllClasses());
                // No letter skips this index only; a later index may still have a class.
                if (!letter) continue;
                combination.classLetter = letter;
                Rat::ClassFlags(letter, combination.preferred, combination.smoker);
                combination.numBands = GetNumBands(column);
                for (int band = 0; band < combination.numBands; ++band) {
                    combination.band = band;
                    combination.bandLimit = static_cast<float>(GetBandLimit(column, band));
                    combination.numVariants = GetNumVariants();
                    for (int variant = 1; variant <= combination.numVariants; ++variant) {
                        combination.variant = variant;
                        // The order matters: GetAgeRange fills in the ages of a combination that
                        // has passed Qualifies, and AddRatForClass may build a table from them.
                        if (Qualifies(combination) && GetAgeRange(combination) &&
                            AddRatForClass(step, combination, argument))
                            return true;
                    }
                }
            }
        }
    }
    return false;
}

RopRateData_::RopRateData_(RopBaseData_* owner) : InfoData_(rop_format::RateTag), owner_(owner) {}

xrstring RopRateData_::ReadRecord(FileDataNode& file) {
    items_.Load(file);
    items_.GetTextByName(rop_format::RatNameField, name_, static_cast<int>(RopRateField::RatName));
    // Zeroed first, so a factor that GetValues does not set reads as 0 and not as one left by an
    // earlier read.
    std::memset(factors_, 0, sizeof factors_);
    ArrayStore factors;
    items_.GetArray(static_cast<int>(RopRateField::Factors), factors);
    factors.GetValues(rop_format::MaxFactors, factors_);
    return name_;
}

void RopRateData_::CopyFrom(const RopRateData_& other) {
    name_ = other.name_;
    std::memcpy(factors_, other.factors_, sizeof factors_);
}

void RopRateData_::CopyFrom(const Rat& table) {
    name_ = table.Name();
    // Copies the whole array whatever the table's count, so a Rat's value storage must be at least
    // as large as factors_.
    std::memcpy(factors_, table.Values(), sizeof factors_);
}

RopBaseData_::RopBaseData_() : InfoData_(rop_format::RecordTag) {}

RopBaseData_::~RopBaseData_() = default;

// Drops what the object held, reads the fields, then as many tables as they claim, and returns the
// key the index uses. The fields must come first: ReadTable takes its age range from them.
xrstring RopBaseData_::ReadRecord(FileDataNode& file) {
    rats_.Clear();
    reusable_.Clear();
    items_ = NoItems();
    TakeFields(file);
    for (int i = 0; i < numTables_; ++i) ReadTable(file);

    // The key: the category letter after every code of the list.
    if (category_) {
        const char letter[2] = {category_, '\0'};
        // Codes are 4 characters long, so the first separator is at 4, and each letter put in
        // moves the next one to 6 further on. With category T, "AB01,AB02" gets letters at 4 and
        // 10 and becomes "AB01T,AB02T". The loop includes the length itself so that the code
        // before the closing zero gets its letter as well.
        for (int at = 4; at <= codes_.Length(); at += 6) {
            const char c = codes_.GetData()[at];
            if (c == ',' || c == '\0') codes_.Insert(at, letter);
        }
    }
    return codes_;
}

// One empty item set, made on the first call and shared, so a record whose items are dropped or
// moved away still points at something.
const std::shared_ptr<const vStruct>& RopBaseData_::NoItems() {
    static const std::shared_ptr<const vStruct> none = std::make_shared<const vStruct>();
    return none;
}

void RopBaseData_::TakeFields(FileDataNode& file) {
    auto loaded = std::make_shared<vStruct>();
    loaded->Load(file);
    // Held as const from here on, which lets copies of a record share the items: CopyFields copies
    // this pointer, not the fields behind it.
    items_ = loaded;
    const vStruct& items = *loaded;
    auto text = [&](RopField field, xrstring& out) { items.GetTextByName(FieldName(field), out, IndexOf(field)); };
    auto letter = [&](RopField field, char& out) { items.GetCharByName(FieldName(field), out, IndexOf(field)); };
    // Only a capital Y sets a flag. Any other letter, or a field that leaves value at 0, clears
    // it, even if the record before had it set.
    auto flag = [&](RopField field, bool& out) {
        char value = 0;
        letter(field, value);
        out = value == 'Y';
    };
    // The value starts at 0, so a field the call does not set reads as 0 and not as the previous
    // record's number.
    auto number = [&](RopField field, int& out) {
        int32_t value = 0;
        items.GetIntByName(FieldName(field), value, IndexOf(field));
        out = value;
    };

    text(RopField::Code, codes_);
    letter(RopField::Category, category_);
    flag(RopField::AppliesToPremium, appliesToPremium_);
    letter(RopField::Rounding, rounding_);
    flag(RopField::ApplyFactorToPolicyFee, applyToFee_);
    flag(RopField::ApplyFactorToWaiver, applyToWaiver_);
    flag(RopField::UsesMaleAndFemale, usesMaleAndFemale_);
    flag(RopField::UsesUniSex, usesUniSex_);
    flag(RopField::SmokingTable, smokingTable_);
    flag(RopField::PrefTable, prefTable_);
    number(RopField::IssueAgeMin, issueAgeMin_);
    number(RopField::IssueAgeMax, issueAgeMax_);
    number(RopField::NumBands, numBands_);
    std::memset(bandLimits_, 0, sizeof bandLimits_);
    ArrayStore limits;
    items.GetArray(IndexOf(RopField::BandLimits), limits);
    limits.GetValues(rop_format::MaxBands, bandLimits_);
    number(RopField::NumberOfRats, numTables_);

    // Counts that size the tables in memory; the rest is the data's own business.
    if (numBands_ < 0 || numBands_ > rop_format::MaxBands) ThrowCorrupt(file);
    // Widened before subtracting, since the bounds come from the file and could overflow 32 bits.
    // A reversed range passes this check; AgeCount later makes it a table of no ages.
    const int64_t ages = static_cast<int64_t>(issueAgeMax_) - issueAgeMin_ + 1;
    if (ages > rop_format::MaxFactors) ThrowCorrupt(file);
}

// The record's next "ROPRATE" section, which must come before the next "ROP"
// record: a record that claims more tables than it has must not take another
// product's.
void RopBaseData_::ReadTable(FileDataNode& file) {
    const int32_t size = file.KnownSize();
    int32_t at = file.Where();
    int32_t end = 0;
    char name[record_format::SectionNameMax + 1];
    for (;;) {
        if (at >= size) ThrowCorrupt(file);
        file.Seek(at);
        file.ReadSectionHeader(end, name);
        // A section must end after its start and inside the file. That makes at rise on every
        // pass, so the search cannot loop forever on a bad length.
        if (end <= at || end > size) ThrowCorrupt(file);
        if (std::strcmp(name, rop_format::RateTag) == 0) break;
        if (std::strcmp(name, rop_format::RecordTag) == 0) ThrowCorrupt(file);
        at = end;
    }

    RopRateData_ rate(this);
    rate.ReadRecord(file);
    // Reading past the section's end means bytes of the next one were taken. Stopping short is
    // allowed, and the seek then moves to the end, where the next table's search starts.
    if (file.Where() > end) ThrowCorrupt(file);
    file.Seek(end);

    ClassCombination combination;
    // The class comes from the table's stored name but the ages from the record, so they are set
    // after parsing.
    Rat::ParseName(combination, rate.Name());
    combination.firstAge = issueAgeMin_;
    combination.numAges = AgeCount(issueAgeMin_, issueAgeMax_);
    auto table = std::make_unique<Rat>(combination);
    // TakeFields has refused more than MaxFactors ages, so this count stays within the factors
    // read.
    table->SetValues(combination.numAges, rate.Factors());
    // A later table of the same name replaces the earlier.
    rats_.RemoveByName(table->Name());
    rats_.Push(std::move(table));
}

// The position is that of the section header, which is read only to step past it: ReadRecord
// starts at the fields.
xrstring RopBaseData_::ReadRecordAt(FileDataNode& file, int32_t position) {
    file.Seek(position);
    int32_t end = 0;
    char name[record_format::SectionNameMax + 1];
    file.ReadSectionHeader(end, name);
    return ReadRecord(file);
}

// Leaves a record that matches no client: without bands GetBandIndex gives -1, and FindFactorRat
// then returns null. The range 1 to 0 is reversed on purpose, so it counts as no ages.
void RopBaseData_::ForgetRecord() {
    codes_ = "";
    category_ = 0;
    issueAgeMin_ = 1;
    issueAgeMax_ = 0;
    numBands_ = 0;
    numTables_ = 0;
    rats_.Clear();
}

// A limit is the lowest face amount of its band, so the answer is the band before the first limit
// above face. With limits 0, 100000 and 250000, a face of 100000 gives 1 and 300000 gives 2. A
// face under the first limit gives -1, and so does a record without bands. The limits must be
// ascending.
int RopBaseData_::GetBandIndex(double face) const {
    for (int i = 0; i < numBands_; ++i)
        if (face < bandLimits_[i]) return i - 1;
    return numBands_ - 1;
}

Rat* RopBaseData_::FindFactorRat(const TFraggle& client, int age) const {
    const int band = GetBandIndex(client.FaceAmount);
    if (band < 0) return nullptr;
    // Matching is done on a copy, so the caller's client stays as it is. Where the record does not
    // distinguish sex or smoking, the value is set to 0, and clients of either kind then match the
    // same table.
    TFraggle copy = client;
    if (!usesMaleAndFemale_) copy.SexNum = 0;
    if (!smokingTable_) copy.Smoker = 0;
    copy.WorkingAge = static_cast<int16_t>(age);
    for (Rat* table = rats_.First(); table; table = table->Next())
        if (table->Matches(copy, band)) return table;
    return nullptr;
}

std::optional<double> RopBaseData_::FindFactor(const TFraggle& client, int age) const {
    const Rat* table = FindFactorRat(client, age);
    if (!table) return std::nullopt;
    // The age the table was matched at: a working age of 0 stands for the issue age.
    const int16_t working = static_cast<int16_t>(age);
    const int matched = working ? working : client.OrigAge;
    // Values are counted from the table's first age: with first age 20, a client aged 45 reads
    // entry 25.
    return table->Value(matched - table->FirstAge());
}

double RopBaseData_::FactorPolicyFee(double fee, double factor) const {
    if (!applyToFee_) return fee;
    // The rounding rule is applied to hundredths: a fee of 50 at factor 1.2345 is 61.725, which is
    // rounded as 6172.5 and then scaled back.
    return RoundValue(fee * factor * 100, rounding_) * 0.01;
}

bool RopBaseData_::Qualifies(const ClassCombination& combination) {
    if (combination.column != 0) return false;
    // Sex 0 always has tables; sex 1 has its own only when the record separates the sexes and is
    // not unisex. The unisex flag wins when both are set.
    const bool sexOk = combination.sex == 0 || (usesMaleAndFemale_ && !usesUniSex_);
    const bool smokerOk = !combination.smoker || smokingTable_;
    const bool preferredOk = !combination.preferred || prefTable_;
    return sexOk && smokerOk && preferredOk && combination.band < numBands_;
}

bool RopBaseData_::GetAgeRange(ClassCombination& combination) {
    combination.firstAge = issueAgeMin_;
    combination.numAges = AgeCount(issueAgeMin_, issueAgeMax_);
    // The range is the same for every class, and a reversed one is reported as 0 ages, not
    // refused.
    return true;
}

int RopBaseData_::GetNumBands(int) { return numBands_; }

double RopBaseData_::GetBandLimit(int, int band) {
    return band >= 0 && band < rop_format::MaxBands ? bandLimits_[band] : 0;
}

void RopBaseData_::GetName(xrstring& name) {
    name = "ROP:";
    name += codes_;
}

// The clone is a plain RopBaseData_ with the numbers, the tables and the shared items; tables
// waiting in reusable_ are not carried over.
std::unique_ptr<BaseRateClass_> RopBaseData_::Clone() {
    auto copy = std::make_unique<RopBaseData_>();
    copy->CopyFields(*this);
    return copy;
}

void RopBaseData_::CopyFrom(const BaseRateClass_& other) {
    const auto* source = dynamic_cast<const RopBaseData_*>(&other);
    // Both the type code and the real class must fit, and they are checked before anything is
    // changed.
    if (other.GetType() != TypeCode || !source) throw ExceptionError("unexpected type in copy ");
    if (source != this) CopyFields(*source);
}

void RopBaseData_::CopyFields(const RopBaseData_& other) {
    CopyNumbers(other);
    items_ = other.items_;
    CopyTablesInOrder(rats_, other.rats_);
}

// Moves the tables and items out of other instead of copying them. The numbers and codes are
// copied, so other still has its key afterwards but no tables.
void RopBaseData_::TakeRecordFrom(RopBaseData_& other) {
    // Without this test, taking from itself would clear its own tables below.
    if (&other == this) return;
    CopyNumbers(other);
    items_ = std::move(other.items_);
    other.items_ = NoItems();
    // Emptied before the swap, so other is left with an empty list and not with the tables this
    // record had.
    rats_.Clear();
    rats_.Swap(other.rats_);
}

RopImageRecord RopBaseData_::ImageRecord(int32_t position) const {
    RopImageRecord record;
    record.position = position;
    record.key = std::string_view(codes_.GetData() ? codes_.GetData() : "", static_cast<size_t>(codes_.Length()));
    record.category = category_;
    record.rounding = rounding_;
    record.appliesToPremium = appliesToPremium_;
    record.applyToFee = applyToFee_;
    record.applyToWaiver = applyToWaiver_;
    record.usesMaleAndFemale = usesMaleAndFemale_;
    record.usesUniSex = usesUniSex_;
    record.smokingTable = smokingTable_;
    record.prefTable = prefTable_;
    record.issueAgeMin = issueAgeMin_;
    record.issueAgeMax = issueAgeMax_;
    record.numBands = numBands_;
    record.numTables = numTables_;
    // RestoreRecord copies the limits back with the same size, so this check covers both
    // directions.
    static_assert(sizeof record.bandLimits == sizeof bandLimits_);
    std::memcpy(record.bandLimits.data(), bandLimits_, sizeof bandLimits_);
    std::vector<std::pair<ClassCombination, std::vector<double>>> tables;
    // Tables go out in list order, newest first, which is the order RestoreRecord expects when it
    // rebuilds the list.
    for (const Rat* table = rats_.First(); table; table = table->Next())
        tables.emplace_back(table->Combination(), std::vector<double>(table->Values(), table->Values() + table->Count()));
    KeepRopTables(record, tables);
    return record;
}

// Rebuilds the record from its stored form without touching the file. The raw items are not part
// of that form, so items_ becomes the shared empty set.
void RopBaseData_::RestoreRecord(const StoredRop& stored) {
    const RopImageRecord record = stored.Numbers();
    rats_.Clear();
    reusable_.Clear();
    items_ = NoItems();
    // The stored key already has the category letters that ReadRecord put in, so it serves as the
    // code list unchanged.
    codes_ = xrstring(record.key);
    category_ = record.category;
    appliesToPremium_ = record.appliesToPremium;
    rounding_ = record.rounding;
    applyToFee_ = record.applyToFee;
    applyToWaiver_ = record.applyToWaiver;
    usesMaleAndFemale_ = record.usesMaleAndFemale;
    usesUniSex_ = record.usesUniSex;
    smokingTable_ = record.smokingTable;
    prefTable_ = record.prefTable;
    issueAgeMin_ = record.issueAgeMin;
    issueAgeMax_ = record.issueAgeMax;
    numBands_ = record.numBands;
    std::memcpy(bandLimits_, record.bandLimits.data(), sizeof bandLimits_);
    numTables_ = record.numTables;
    // The list is newest first: the last table is pushed first. A record has
    // few tables; more than fit here are gathered on the heap.
    constexpr size_t kFew = 8;
    RopImageTable few[kFew];
    std::vector<RopImageTable> many;
    std::span<const RopImageTable> tables;
    if (stored.tableCount <= kFew) {
        size_t at = 0;
        // Stays inside few as long as the walk visits no more than tableCount tables.
        stored.ForEachTable([&](const RopImageTable& table) { few[at++] = table; });
        tables = std::span<const RopImageTable>(few, at);
    } else {
        many.reserve(stored.tableCount);
        stored.ForEachTable([&](const RopImageTable& table) { many.push_back(table); });
        tables = many;
    }
    double values[Rat::ValueCapacity];
    for (auto kept = tables.rbegin(); kept != tables.rend(); ++kept) {
        auto table = std::make_unique<Rat>(kept->combination);
        const size_t count = kept->values.size();
        // The copy stops at the end of the buffer, but count is passed on whole, so SetValues
        // still sees that a table is too large.
        for (size_t i = 0; i < count && i < std::size(values); ++i) values[i] = kept->values[i].get();
        // More values than a table holds throw there, before any is taken.
        table->SetValues(static_cast<int>(count), values);
        rats_.Push(std::move(table));
    }
}

// Copies the plain fields only; the callers differ in how they treat items and tables, one sharing
// and copying, the other moving. A field added to the record must be added here, in ImageRecord
// and in RestoreRecord too, or it is lost on the way.
void RopBaseData_::CopyNumbers(const RopBaseData_& other) {
    codes_ = other.codes_;
    category_ = other.category_;
    appliesToPremium_ = other.appliesToPremium_;
    rounding_ = other.rounding_;
    applyToFee_ = other.applyToFee_;
    applyToWaiver_ = other.applyToWaiver_;
    usesMaleAndFemale_ = other.usesMaleAndFemale_;
    usesUniSex_ = other.usesUniSex_;
    smokingTable_ = other.smokingTable_;
    prefTable_ = other.prefTable_;
    issueAgeMin_ = other.issueAgeMin_;
    issueAgeMax_ = other.issueAgeMax_;
    numBands_ = other.numBands_;
    std::memcpy(bandLimits_, other.bandLimits_, sizeof bandLimits_);
    numTables_ = other.numTables_;
}

// The search goes by built name, so combinations for which BuildName gives the same name share one
// table.
Rat* RopBaseData_::FindRatForClass(const ClassCombination& combination) {
    xrstring name;
    Rat::BuildName(combination, name);
    return rats_.FindByName(name);
}

// A table of the same name is overwritten where it stands and keeps its place in the list; a new
// name goes to the front.
void RopBaseData_::AddOrUpdateRat(const Rat& table) {
    if (Rat* existing = rats_.FindByName(table.Name()))
        existing->SetValues(table.Count(), table.Values());
    else
        rats_.Push(std::make_unique<Rat>(table));
}

// Step 0 gives the class a table, taking one of that name back from reusable_ when there is one,
// and returns false so that the walk goes on. Steps 1 to 3 add nothing and return true, which ends
// the walk at the first qualifying class: the walk's result then says whether there is one.
bool RopBaseData_::AddRatForClass(int step, ClassCombination& combination, void*) {
    if (step == 0) {
        xrstring name;
        Rat::BuildName(combination, name);
        std::unique_ptr<Rat> table = reusable_.UnlinkByName(name);
        if (!table) table = std::make_unique<Rat>(combination);
        rats_.Push(std::move(table));
        numTables_ = rats_.Count();
        return false;
    }
    return step >= 1 && step <= 3;
}

// Code A gives "ROPFT.A00". The folder is put in front without a separator, so it must bring its
// own; a null folder leaves the bare name.
xrstring ROPInfoFile_::FileNameFor(const char* dataFolder, char criticalIllnessCode) {
    const char tail[] = {criticalIllnessCode, '0', '0', '\0'};
    xrstring name(dataFolder ? dataFolder : "");
    name += "ROPFT.";
    name += tail;
    return name;
}

// Empty because LoadFile calls InfoData_'s version by its qualified name, with the indexing_ flag
// set around it.
void ROPInfoFile_::BuildIndex(FileDataNode&) {}

void ROPInfoFile_::ForgetIndex(const char* dataFolder, char criticalIllnessCode) {
    fileName_ = FileNameFor(dataFolder, criticalIllnessCode);
    ForgetIndex();
}

void ROPInfoFile_::ForgetIndex() {
    loaded_ = false;
    damaged_ = false;
    source_ = {};
    sourceSettled_ = false;
    found_.clear();
    shortFound_.clear();
    holders_.clear();
    holdersKnown_ = false;
    // A wanted key has at least its category character, so an empty string matches none, and
    // lastFound_ needs no reset.
    lastWanted_.clear();
    decoded_.clear();
    restored_.reset();
    intact_.clear();
    // No record has the number -1, so the next lookup that finds one loads it instead of relying
    // on the fields left here.
    inUse_ = -1;
}

bool ROPInfoFile_::Load(const char* dataFolder, char criticalIllnessCode) {
    ForgetIndex(dataFolder, criticalIllnessCode);
    return LoadFile();
}

bool ROPInfoFile_::LoadFile() {
    // Taken before the file is read: a change while it is read shows later.
    source_ = ImageSource::Of(fileName_.GetData());
    sourceSettled_ = source_.SettledFor(CategoryFileCache::SettleSeconds);
    if (!FileExists(fileName_)) {
        missing_.NoteMissing(fileName_.GetData());
        return false;
    }
    // While this is set, SecondaryKey moves each record it is called for into decoded_.
    indexing_ = true;
    try {
        reader_.Open(fileName_, true);
        InfoData_::BuildIndex(reader_);
    } catch (...) {
        indexing_ = false;
        decoded_.clear();
        reader_.Close();
        // The partly built index gives way to an empty one and the half-read record is forgotten,
        // so a lookup finds neither.
        RestoreIndex(std::vector<KeptEntry>{});
        ForgetRecord();
        inUse_ = ForgottenRecord;
        damaged_ = true;
        throw;
    }
    indexing_ = false;
    reader_.Close();
    // A position in decoded_ must equal the record's number. If the counts differ that cannot
    // hold, so the copies are dropped and records are read from the file when asked for.
    if (decoded_.size() != static_cast<size_t>(Count())) decoded_.clear();
    // The record read last stays in use, as reading it left it.
    if (!decoded_.empty()) CopyFrom(*decoded_.back());
    loaded_ = true;
    return true;
}

// Returns true when the file was loaded anew, including when it turned out to be gone: the result
// of LoadFile is not passed on.
bool ROPInfoFile_::LoadIfChanged() {
    if (fileName_.Length() == 0) return false;
    if (source_.size < 0 && !damaged_ && missing_.KnownMissing(fileName_.GetData())) return false;
    const ImageSource now = ImageSource::Of(fileName_.GetData());
    // An equal source counts as unchanged only if it had settled when it was read, since a later
    // change might not show in it. A damaged file is left alone until its source differs;
    // otherwise every call would throw again.
    if (now == source_ && (sourceSettled_ || damaged_)) return false;
    ForgetIndex();
    LoadFile();
    return true;
}

// Has to follow Restore, not precede it: the ForgetIndex call in there clears both fields.
void ROPInfoFile_::NoteSource(const ImageSource& source) {
    source_ = source;
    sourceSettled_ = source.SettledFor(CategoryFileCache::SettleSeconds);
}

// Succeeds only if every record is held decoded. A false result can leave records partly filled,
// so callers must not use the list then.
bool ROPInfoFile_::ImageRecords(std::vector<RopImageRecord>& records) const {
    records.clear();
    if (!loaded_ || decoded_.size() != static_cast<size_t>(Count())) return false;
    for (int n = 0; n < Count(); ++n) {
        const RopBaseData_* record = decoded_[static_cast<size_t>(n)].get();
        if (!record) return false;
        records.push_back(record->ImageRecord(Position(n)));
    }
    return true;
}

void ROPInfoFile_::Restore(const char* dataFolder, char criticalIllnessCode,
                           const std::vector<StoredRop>& records, std::shared_ptr<const void> holder,
                           std::span<const char> bytes) {
    ForgetIndex(dataFolder, criticalIllnessCode);
    const auto entryAt = [&records](size_t i) { return KeptEntry{records[i].position, records[i].key, {}}; };
    InfoData_::RestoreIndexInPlace(records.size(), entryAt, bytes, holder);
    if (holder) {
        // Tables are made, and checked, only for the records a quote asks
        // for: a start would otherwise make every table of the file.
        restored_ = std::shared_ptr<const std::vector<StoredRop>>(std::move(holder), &records);
        intact_.assign(records.size(), 0);
    } else {
        // A record whose tables are damaged is read from the file when asked for.
        decoded_.reserve(records.size());
        for (const StoredRop& record : records) {
            std::unique_ptr<RopBaseData_> kept;
            if (record.Intact()) {
                kept = std::make_unique<RopBaseData_>();
                kept->RestoreRecord(record);
            }
            // A null is kept for a damaged record too, so that the positions after it still match
            // the record numbers.
            decoded_.push_back(std::move(kept));
        }
    }
    loaded_ = true;
    // As indexing leaves it: the record read last in use, its key current.
    if (records.empty()) return;
    const size_t last = records.size() - 1;
    if (restored_ ? RestoredIntact(last) : decoded_[last] != nullptr) {
        RestoreRecord(records.back());
        SetCurrentKey(xrstring(std::string(records.back().key).c_str()));
    } else {
        // With a holder decoded_ is still empty here, and ReadFromFile writes to the entry of the
        // record it reads.
        decoded_.resize(records.size());
        ReadFromFile(static_cast<int>(last));
    }
}

// Gives no secondary key; the call serves as the moment when a record has just been read and can
// be kept.
bool ROPInfoFile_::SecondaryKey(xrstring&, xrstring&) {
    if (indexing_) {
        // Taken rather than copied: reading the next record clears them anyway.
        auto kept = std::make_unique<RopBaseData_>();
        kept->TakeRecordFrom(*this);
        decoded_.push_back(std::move(kept));
    }
    return false;
}

int ROPInfoFile_::FirstHolding(const char* text) {
    const size_t length = std::strlen(text);
    // Every key holds the empty text, so the first record answers if there is one.
    if (length == 0) return Count() > 0 ? 0 : -1;
    // Every piece of that length of every key, with the first record holding
    // it: a lookup asks once for each product, and scanning every key for
    // each took longer than the rest of a product's first quote.
    if (!holdersKnown_ || holdersLength_ != length) {
        holders_.clear();
        size_t pieces = 0;
        for (int i = 0; i < Count(); ++i) {
            const size_t size = std::strlen(IndexKeyText(i));
            // An 11-character key has 11 - 5 + 1 = 7 pieces of length 5, and a key shorter than
            // the text has none. The sum is an upper limit, as repeated pieces share an entry.
            pieces += size >= length ? size - length + 1 : 0;
        }
        holders_.reserve(pieces);
        for (int i = 0; i < Count(); ++i) {
            const std::string_view key(IndexKeyText(i));
            // emplace leaves an existing entry alone, and records are taken in rising order, so a
            // piece found in records 3 and 7 stays with 3.
            for (size_t at = 0; at + length <= key.size(); ++at) holders_.emplace(key.substr(at, length), i);
        }
        holdersLength_ = length;
        holdersKnown_ = true;
    }
    const auto holder = holders_.find(std::string_view(text, length));
    return holder == holders_.end() ? -1 : holder->second;
}

// Puts the record for code and category in use and returns true, or leaves a forgotten record and
// returns false. A found record comes from decoded_ if kept there, else from the restored records,
// else from the file.
bool ROPInfoFile_::LoadRecordFor(const char* code, char category) {
    if (!loaded_) {
        // A damaged file has no records: no product takes factors left in use.
        if (inUse_ != ForgottenRecord) ForgetRecord();
        inUse_ = ForgottenRecord;
        return false;
    }
    if (!code) code = "";
    // A quote asks for its product's record twice running (its rates, then its
    // client checks): the last key asked is answered without building it.
    const size_t length = std::strlen(code);
    const bool sameAsLast = lastWanted_.size() == length + 1 && lastWanted_.back() == category &&
                            lastWanted_.compare(0, length, code) == 0;
    if (!sameAsLast) {
        lastWanted_.assign(code, length);
        lastWanted_ += category;
        if (lastWanted_.size() <= MaxShortKey) {
            // Product codes are 4 characters: the key and its length fit in a number.
            uint64_t key = lastWanted_.size();
            for (const char c : lastWanted_) key = key << 8 | static_cast<uint8_t>(c);
            auto known = shortFound_.find(key);
            // A miss is remembered as well, as -1. With a category of zero, c_str() ends after the
            // code, which fits records without a category, whose codes get no letter.
            if (known == shortFound_.end()) known = shortFound_.emplace(key, FirstHolding(lastWanted_.c_str())).first;
            lastFound_ = known->second;
        } else {
            auto known = found_.find(lastWanted_);
            if (known == found_.end()) known = found_.emplace(lastWanted_, FirstHolding(lastWanted_.c_str())).first;
            lastFound_ = known->second;
        }
    }
    const int record = lastFound_;
    if (record < 0) {
        // Most products have no record: one forgotten already stays so.
        if (inUse_ != ForgottenRecord) ForgetRecord();
        inUse_ = ForgottenRecord;
        return false;
    }
    if (record == inUse_) return true;
    if (decoded_.size() != static_cast<size_t>(Count())) decoded_.resize(static_cast<size_t>(Count()));
    std::unique_ptr<RopBaseData_>& kept = decoded_[static_cast<size_t>(record)];
    // Cleared while the fields are being replaced: if a step below throws, the old number must not
    // stand for a half-changed record.
    inUse_ = -1;
    if (kept) {
        CopyFrom(*kept);
        // A record's key is its code list as read.
        SetCurrentKey(kept->Codes());
    } else if (restored_ && static_cast<size_t>(record) < restored_->size() &&
               RestoredIntact(static_cast<size_t>(record))) {
        // The record is not added to decoded_, so it is built again the next time another record
        // has been in use in between.
        RestoreRecord((*restored_)[static_cast<size_t>(record)]);
        SetCurrentKey(Codes());
    } else {
        ReadFromFile(record);
    }
    inUse_ = record;
    return true;
}

// Checks a stored record once and remembers the answer: 0 is not yet checked, 1 intact, 2 damaged.
bool ROPInfoFile_::RestoredIntact(size_t record) {
    if (intact_[record] == 0) intact_[record] = (*restored_)[record].Intact() ? 1 : 2;
    return intact_[record] == 1;
}

// Reads the record into this object and keeps a copy for the next request. decoded_ must already
// have an entry for it. The reader is closed whether or not the read throws.
void ROPInfoFile_::ReadFromFile(int record) {
    reader_.Open(fileName_, true);
    try {
        LoadByIndex(record, reader_);
    } catch (...) {
        reader_.Close();
        throw;
    }
    reader_.Close();
    std::unique_ptr<RopBaseData_>& kept = decoded_[static_cast<size_t>(record)];
    // Reached only after a read that did not throw, so a failed one leaves the entry as it was and
    // the next request tries the file again.
    kept = std::make_unique<RopBaseData_>();
    kept->CopyFrom(*this);
}
