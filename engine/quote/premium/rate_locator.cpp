/*
 * Turns a client's sex, smoker and preferred marks, band and duration into a table's byte offset
 * in the rate file by adding up the sizes of the tables stored ahead of it. LocateRate loads the
 * value geometry for columns that need it, and LocateLoaded hands over to the calculation for the
 * column. A successful lookup leaves the table's age range in per-column fields that
 * ReadHundredsDigit and FillCSVPUV read afterwards, so another lookup of that column replaces it.
 * Columns 3 and up rest on header_ and tables_, which describe the product last given to
 * LoadValueGeometry. CalcPremDuration and FillCSVPUV load them once, then keep their results for
 * the getters.
 */
#include "engine/quote/premium/rate_locator.h"

#include <algorithm>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/zebutil.h"
#include "engine/data/engine_context.h"
#include "engine/data/prod_rate.h"

namespace {

// Marks a sex, preferred and smoker combination that has no table. Offset 0 is therefore a real
// position, at the very start of the rate block.
constexpr uint16_t kNoTable = 0xFFFF;
// Size of the buffer FillCSVPUV reads one value into; LoadValueGeometry refuses wider entries, so
// the two must change together.
constexpr int kMaxValueWidth = 8;

// Turns a null name into an empty string, so that the error texts built from it get a real
// pointer.
const char* RateFileName(const _ProdRate& product) {
    const char* name = static_cast<const _Rate&>(product).FileName().GetData();
    return name ? name : "";
}

[[noreturn]] void BadGeometry(const _ProdRate& product) {
    throw ExceptionError("Bad rate table geometry in", RateFileName(product));
}

// Sub-tables a layout character stands for, and the values in each.
int SubTables(char kind) { return kind == 'D' ? 2 : kind == 'S' ? 1 : 0; }

// Only the 'S' layout has a length of its own: with 101 ages and a singleAgeOffset of -1 it holds
// 100 values, while each 'D' sub-table holds 101.
int SubTableValues(char kind, int ages, const ValueTableGeometry& geometry) {
    return kind == 'S' ? ages + geometry.singleAgeOffset : ages;
}

}  // namespace

// Duration indexes count from 1, so 1 means the first table. The value -1 for the hundreds digits
// means none, because 0 is a possible age.
RateLocator::RateLocator() {
    for (int& index : durationIndex_) index = 1;
    for (int& age : firstAge_) age = 0;
    for (int& age : lastAge_) age = 0;
    for (int& age : hundredsFirstAge_) age = -1;
    for (int& years : premDuration_) years = 0;
    ClearCSVPUV();
}

// Other columns are ignored. The index is stored as given; the scale and waiver lookups raise
// anything below 1 to 1 when they use it.
void RateLocator::SetDurationIndex(int column, int index) {
    if (column >= 0 && column < 4) durationIndex_[column] = index;
}

int RateLocator::GetDurationIndex(int column) const {
    return column >= 0 && column < 4 ? durationIndex_[column] : 1;
}

int RateLocator::FirstAge(int column) const {
    return column >= 0 && column < ColumnCount ? firstAge_[column] : 0;
}

int RateLocator::LastAge(int column) const { return column >= 0 && column < ColumnCount ? lastAge_[column] : 0; }

int RateLocator::HundredsFirstAge(int column) const {
    return column == 0 || column == 1 ? hundredsFirstAge_[column] : -1;
}

// The geometry is read from the file again on each call for columns 3 to 7, which keeps it in step
// with the product. Code inside the class that has just loaded it calls LocateLoaded instead.
int64_t RateLocator::LocateRate(_ProdRate& product, int band, int index, int& firstAge, TFraggle& fraggle,
                                bool extra) {
    if (fraggle.PrColNum >= 3 && fraggle.PrColNum < ColumnCount) LoadValueGeometry(product);
    return LocateLoaded(product, band, index, firstAge, fraggle, extra);
}

// For columns 3 to 7 the geometry must already be loaded for this same product. A result of -1
// leaves firstAge and the column's stored ages as they were, so test the result before using them.
int64_t RateLocator::LocateLoaded(_ProdRate& product, int band, int index, int& firstAge, TFraggle& fraggle,
                                  bool extra) {
    // The fraggle may come from outside the engine: an unknown sex or column has
    // no table rather than an index past the record's arrays.
    if (fraggle.SexNum < 0 || fraggle.SexNum > 2) return -1;
    const int column = fraggle.PrColNum;
    if (column == 0 || column == 1) return LocateScaleRate(product, band, firstAge, fraggle, extra);
    // Extra digits exist for the two rate scales alone.
    if (extra) return -1;
    if (column == 2) return LocateWaiverRate(product, band, firstAge, fraggle);
    if (column == 3) return LocateDurationDigits(product, band, firstAge, fraggle);
    if (column >= 4 && column < ColumnCount) return LocateValueTable(product, band, index, firstAge, fraggle);
    return -1;
}

// The start of the table is what is tested: an offset equal to the file size already throws, since
// no byte lies there.
int64_t RateLocator::InsideRateFile(_ProdRate& product, int64_t offset) const {
    if (offset < 0 || offset >= product.RateFileSize())
        throw ExceptionError("Rate table outside the rate file", RateFileName(product));
    return offset;
}

// A scale's block holds the own duration tables of band 1, then those of band 2 and so on,
// followed by the later durations, which the bands share. The method finds the block for the sex,
// preferred and smoker combination, then skips the tables ahead of the wanted one.
int64_t RateLocator::LocateScaleRate(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle, bool extra) {
    const ProductRecord& record = product.Record();
    const int column = fraggle.PrColNum;
    const RateScaleSection& scale = record.scale[column];
    if (column == 1 && scale.core.durationTables == 0) return -1;
    if (extra && !record.extraDigits[column]) return -1;

    // Changes the caller's fraggle, and must come before sex is used as an index below. The
    // setback has to be taken from GetAgeShift beforehand, as it returns 0 once SexNum is 0.
    if ((fraggle.SexNum == 1 && !scale.femaleRates) || (fraggle.SexNum == 2 && !scale.unisexRates)) fraggle.SexNum = 0;
    const int sex = fraggle.SexNum;
    const int smoker = fraggle.Smoker ? 1 : 0;
    const int duration = std::max(1, durationIndex_[column]);

    int preferred = fraggle.Pref ? 1 : 0;
    const bool hasRegular = smoker ? record.hasSmoker : record.hasNonSmoker;
    // A preferred client falls back to regular rates when there is no preferred table or the
    // duration has reached the limit: with a limit of 4, durations 1 to 3 stay preferred and 4
    // turns regular. Without regular rates for the smoker class there is nothing to fall back to,
    // so preferred stays.
    if (preferred && hasRegular) {
        const int limit = scale.preferredLimit[smoker];
        if (record.rateOffsets[column][sex][1][smoker].get() == kNoTable || (limit > 0 && duration >= limit))
            preferred = 0;
    }
    const uint16_t tableOffset = record.rateOffsets[column][sex][preferred][smoker].get();
    if (tableOffset == kNoTable) return -1;
    int64_t offset = int64_t{record.rateBase.get()} + tableOffset;
    // The digits' offset counts from the start of the rates' block, not from the rate base, and
    // the same skipping of tables is then applied to it.
    if (extra) {
        const uint16_t digits = product.ExtraDigits().offsets[column][sex][preferred][smoker].get();
        if (digits == kNoTable) return -1;
        offset += digits;
    }

    const int lastAge = record.lastRateAge;
    int hundredsExtra = 0;
    // Reset first, so that a scale without hundreds digits does not keep the age of an earlier
    // product.
    hundredsFirstAge_[column] = -1;
    if (scale.hundredsTable) {
        // Number of two-byte units the digits take, at four ages a unit, rounded up. With digits
        // from age 60 to 75 there are 16 ages: (75 - 60 + 4) / 4 = 4 units, or 8 bytes.
        hundredsExtra = (lastAge - scale.hundredsFirstAge + 4) / 4;
        if (hundredsExtra < 0) BadGeometry(product);
        hundredsFirstAge_[column] = scale.hundredsFirstAge;
    }
    // The tables begin lower by the larger setback of the sexes without own rates, so that a
    // client read at a set-back age still finds an entry.
    int setback = scale.femaleRates ? 0 : scale.femaleSetback;
    if (!scale.unisexRates) setback = std::max<int>(setback, scale.unisexSetback);
    const int firstIssueAge = record.firstIssueAge[preferred][smoker];
    const int ageStep = scale.ageStep;

    // Each later table starts ageStep ages higher. With first issue age 18, step 5 and setback 3,
    // table 2 (counted from 0) starts at 18 + 10 - 3 = 25.
    auto tableFirstAge = [&](int table) { return std::max(0, firstIssueAge + table * ageStep - setback); };
    auto tableSize = [&](int table) {
        // Two bytes for each age plus the hundreds units. Ages 20 to 75 with 4 units give 2 * (75
        // + 4 - 20) + 2 = 120 bytes: 112 of rates and 8 of digits.
        const int64_t size = 2 * int64_t{lastAge + hundredsExtra - tableFirstAge(table)} + 2;
        if (size < 0) BadGeometry(product);
        return size;
    };

    const int bands = scale.core.bandCount;
    const int own = scale.ownDurationTables;
    // A band keeps preferred tables only below the preferred duration limit.
    const int ownOfEntry = preferred && scale.preferredLimit[0] > 0 ? std::min(own, scale.preferredLimit[0] - 1) : own;
    // Without own duration tables the bands do not differ, so the band asked for has no effect.
    if (own == 0 || band < 1) band = 1;

    int64_t skipped = 0;
    auto skipOwnTables = [&](int bandsToSkip) {
        for (int b = 0; b < bandsToSkip; ++b)
            for (int table = 0; table < ownOfEntry; ++table) skipped += tableSize(table);
    };
    // Past the own tables, those of all bands are skipped, then the shared ones before the wanted
    // duration. With 3 bands of 2 own tables, duration 4 skips 6 own tables and 1 shared one.
    // Duration 2 in band 3 takes the other branch: 4 tables of the earlier bands, then 1 of its
    // own.
    if (own < duration) {
        skipOwnTables(bands);
        for (int table = own; table <= duration - 2; ++table) skipped += tableSize(table);
    } else {
        skipOwnTables(band - 1);
        for (int table = 0; table <= duration - 2; ++table) skipped += tableSize(table);
    }
    // The located table itself must be one the record's ages allow.
    tableSize(duration - 1);

    // The table, like every other, starts no lower than age 0.
    firstAge = firstAge_[column] = tableFirstAge(duration - 1);
    lastAge_[column] = lastAge;
    return InsideRateFile(product, offset + skipped);
}

// Waiver tables of one block have equal size, so the position is a plain product. With ages 15 to
// 59 a table takes 90 bytes; with 3 duration tables a band takes 270, so band 2, duration 3 lies
// 270 + 180 = 450 bytes in.
int64_t RateLocator::LocateWaiverRate(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle) {
    const ProductRecord& record = product.Record();
    if ((fraggle.SexNum == 1 && !record.waiverFemale) || (fraggle.SexNum == 2 && !record.waiverUnisex))
        fraggle.SexNum = 0;
    // A mark without waiver tables of its own is dropped for this lookup only; unlike SexNum, the
    // fraggle's Pref and Smoker stay as they are.
    const int preferred = fraggle.Pref && record.waiverPreferred ? 1 : 0;
    const int smoker = fraggle.Smoker && record.waiverSmoker ? 1 : 0;
    const uint16_t tableOffset = record.rateOffsets[2][fraggle.SexNum][preferred][smoker].get();
    if (tableOffset == kNoTable) return -1;

    const int first = record.waiverFirstAge;
    const int last = record.waiverLastRateAgePlus1 - 1;
    if (last < first) BadGeometry(product);
    const int64_t tableBytes = 2 * int64_t{last - first + 1};
    const int64_t bandBytes = tableBytes * record.waiver.durationTables;
    const int duration = std::max(1, durationIndex_[2]);
    if (band < 1) band = 1;

    firstAge = firstAge_[2] = first;
    lastAge_[2] = last;
    return InsideRateFile(product, int64_t{record.rateBase.get()} + tableOffset + (band - 1) * bandBytes +
                                       (duration - 1) * tableBytes);
}

// Bytes the duration digits take, one for each age of each table. The value tables follow
// directly, so the table count here must match the one in LocateDurationDigits, or the value table
// offsets move.
int64_t RateLocator::DurationDigitsSize(const _ProdRate& product) const {
    const ProductRecord& record = product.Record();
    if (record.noDurationGeometry) return 0;
    const int first = ValueTablesFirstAge(record);
    if (first < 0) return 0;
    const int64_t ages = int64_t{record.lastRateAge} + 1 - first;
    const int sexes = 1 + (header_.femaleTables ? 1 : 0) + (header_.unisexTables ? 1 : 0);
    int tables = sexes;
    if (header_.smokerTables && record.hasSmoker) tables *= 2;
    if (header_.preferredTables)
        tables += sexes * ((record.hasPreferredNonSmoker ? 1 : 0) + (record.hasPreferredSmoker ? 1 : 0));
    return int64_t{header_.bandCount} * tables * std::max<int64_t>(ages, 0);
}

// Tables are nested by sex, then smoker, then preferred, then band, with one byte an age. With 101
// ages, male and female tables and smoker tables, a regular female smoker in band 1 is at 1 * 101
// + 2 * 101 = 303.
int64_t RateLocator::LocateDurationDigits(_ProdRate& product, int band, int& firstAge, TFraggle& fraggle) {
    const ProductRecord& record = product.Record();
    if (record.noDurationGeometry) return -1;
    const int first = ValueTablesFirstAge(record);
    if (first < 0) return -1;
    const int lastAge = record.lastRateAge;
    const int64_t ages = int64_t{lastAge} + 1 - first;
    if (ages <= 0) BadGeometry(product);
    if (band < 1 || band > header_.bandCount) return -1;

    // Without tables of their own, female and unisex clients read the male ones
    // at their setback age (GetAgeShift).
    if ((fraggle.SexNum == 1 && !header_.femaleTables) || (fraggle.SexNum == 2 && !header_.unisexTables))
        fraggle.SexNum = 0;
    const int sexes = 1 + (header_.femaleTables ? 1 : 0) + (header_.unisexTables ? 1 : 0);
    int64_t offset = int64_t{record.rateBase.get()} + record.durationDigits.get();
    offset += fraggle.SexNum * ages;
    // tables grows as the levels are passed: at each step it is the number of tables lying ahead
    // of the next level, and at the end the number in one band.
    int tables = sexes;
    if (fraggle.Smoker) offset += tables * ages;
    if (header_.smokerTables && record.hasSmoker) tables *= 2;
    if (fraggle.Pref) offset += tables * ages;
    if (header_.preferredTables)
        tables += sexes * ((record.hasPreferredNonSmoker ? 1 : 0) + (record.hasPreferredSmoker ? 1 : 0));
    offset += (band - 1) * tables * ages;

    firstAge = firstAge_[3] = first;
    lastAge_[3] = lastAge;
    return InsideRateFile(product, offset);
}

// Sums both directions of every entry position, as stored for one band, then multiplies by the
// value width and the bands. The first age must not be negative; LocateValueTable tests that
// before calling.
int64_t RateLocator::ValueTableSize(const _ProdRate& product, int table) const {
    const ProductRecord& record = product.Record();
    const ValueTableGeometry& geometry = tables_[table];
    const int64_t ages = int64_t{record.lastRateAge} + 1 - ValueTablesFirstAge(record);
    int64_t values = 0;
    for (int position = 0; position < ValueEntryCount; ++position)
        for (int direction = 0; direction < 2; ++direction) {
            const char kind = ValueLayoutChar(geometry, direction, position);
            values += SubTables(kind) * int64_t{SubTableValues(kind, static_cast<int>(ages), geometry)};
        }
    return values * geometry.entryWidth * geometry.bandCount;
}

// Value tables do not vary by sex, smoker or preferred mark; column, band and entry position
// choose them. They follow the duration digits in column order, and a table the record does not
// list takes no space.
int64_t RateLocator::LocateValueTable(_ProdRate& product, int band, int index, int& firstAge,
                                      const TFraggle& fraggle) {
    const ProductRecord& record = product.Record();
    const int column = fraggle.PrColNum;
    const int table = column - 4;
    if (!record.valueTables[table]) return -1;
    const int first = ValueTablesFirstAge(record);
    if (first < 0) return -1;
    const int lastAge = record.lastRateAge;
    const int ages = lastAge + 1 - first;
    if (ages <= 0) BadGeometry(product);
    const ValueTableGeometry& geometry = tables_[table];
    if (band < 1 || band > geometry.bandCount || index < 0 || index >= ValueEntryCount) return -1;
    // Even columns read direction 0 of the layout and odd columns direction 1, which matches the
    // row numbers in FillCSVPUV.
    const int direction = column % 2;
    if (SubTables(ValueLayoutChar(geometry, direction, index)) == 0) return -1;

    int64_t offset = int64_t{record.rateBase.get()} + record.durationDigits.get() + DurationDigitsSize(product);
    for (int before = 0; before < table; ++before)
        if (record.valueTables[before]) offset += ValueTableSize(product, before);

    // Within the table: whole bands, then whole entry positions, then direction 0
    // of the asked position when direction 1 is wanted.
    int64_t values = 0;
    // Both sums are made in one pass, because a band's full length is needed to skip earlier
    // bands. If each position and direction is 'S' with 101 values, entry 1 in direction 1 has 3 *
    // 101 = 303 values before it within its band.
    int64_t bandValues = 0;
    for (int position = 0; position < ValueEntryCount; ++position)
        for (int d = 0; d < 2; ++d) {
            const char kind = ValueLayoutChar(geometry, d, position);
            const int64_t count = SubTables(kind) * int64_t{SubTableValues(kind, ages, geometry)};
            bandValues += count;
            if (position < index || (position == index && d < direction)) values += count;
        }
    offset += ((band - 1) * bandValues + values) * geometry.entryWidth;

    firstAge = firstAge_[column] = first;
    lastAge_[column] = lastAge;
    return InsideRateFile(product, offset);
}

// Needs the column's last lookup to be the one that gave tableOffset, since the ages come from the
// fields it set.
int RateLocator::ReadHundredsDigit(_ProdRate& product, int column, int64_t tableOffset, int age) const {
    if (column != 0 && column != 1) return 0;
    const int hundredsFirst = hundredsFirstAge_[column];
    if (hundredsFirst < 0 || age < hundredsFirst || tableOffset < 0) return 0;
    // The digits follow the table's rates, two ages a byte, the even distance in
    // the high half.
    const int64_t digitsAt = tableOffset + 2 * int64_t{lastAge_[column] - firstAge_[column] + 1};
    // With digits from age 60, age 63 has distance 3: the second byte, low half.
    const int distance = age - hundredsFirst;
    const uint8_t digits = product.ReadByteAt(digitsAt + distance / 2);
    return distance % 2 == 0 ? digits >> 4 : digits & 0x0F;
}

// Returns 0 for a male client or one with own rates. With valueTables set, the column is not
// looked at.
int RateLocator::GetAgeShift(const _ProdRate& product, const TFraggle& fraggle, int column, bool valueTables) const {
    const ProductRecord& record = product.Record();
    if (valueTables) {
        const RateScaleSection& scale = record.scale[0];
        if (fraggle.SexNum == 1 && !header_.femaleTables) return scale.femaleSetback;
        if (fraggle.SexNum == 2 && !header_.unisexTables) return scale.unisexSetback;
        return 0;
    }
    if (column != 0 && column != 1) return 0;
    const RateScaleSection& scale = record.scale[column];
    if (fraggle.SexNum == 1 && !scale.femaleRates) return scale.femaleSetback;
    if (fraggle.SexNum == 2 && !scale.unisexRates) return scale.unisexSetback;
    return 0;
}

void RateLocator::LoadValueGeometry(_ProdRate& product) {
    const ProductRecord& record = product.Record();
    // Cleared first so that nothing of an earlier product remains where this one has no header or
    // table.
    header_ = ValueGeometryHeader{};
    for (ValueTableGeometry& geometry : tables_) geometry = ValueTableGeometry{};
    int64_t at = int64_t{record.rateBase.get()} + record.wholeLifeHeader.get();
    if (!record.noDurationGeometry) {
        product.ReadAt(at, sizeof header_, &header_);
        at += sizeof header_;
        if (!record.hasSmoker && !record.hasPreferredSmoker) header_.smokerTables = 0;
        if (header_.bandCount > ValueFaceBandCount) BadGeometry(product);
    }
    // The geometry records are packed: an absent table has none in the file, so the position moves
    // on only for tables that are present.
    for (int table = 0; table < ValueTableCount; ++table) {
        if (!record.valueTables[table]) continue;
        ValueTableGeometry& geometry = tables_[table];
        product.ReadAt(at, sizeof geometry, &geometry);
        at += sizeof geometry;
        // Bands are walked through faceLimits up to bandCount, and a value is read into a buffer
        // of kMaxValueWidth bytes, so larger figures must stop here.
        if (geometry.bandCount > ValueFaceBandCount || geometry.entryWidth < 1 || geometry.entryWidth > kMaxValueWidth)
            BadGeometry(product);
    }
}

int RateLocator::CalcPremDuration(_ProdRate& product, EngineContext& engine, const TFraggle& fraggle,
                                  const PremDurationQuote& quote) {
    const ProductRecord& record = product.Record();
    const int client = quote.joint ? 0 : std::clamp<int>(fraggle.ClientNum, 0, 1);
    const int issueAge = fraggle.OrigAge;

    // Here the years come from the record. With 20 years, end age 65 and issue age 50, the end age
    // leaves 15 years: the result is 20 when the larger is taken, otherwise 15. Unless the
    // category runs to its maximum age, the years are first cut to end at age 100.
    if (record.noDurationGeometry) {
        int years = record.durationYears;
        const bool toMaximumAge = quote.category && quote.category->Term != 0 && quote.category->MaxAge == 'y';
        if (!toMaximumAge) years = std::min(years, 100 - issueAge);
        const int toEndAge = record.durationEndAge - issueAge;
        premDuration_[client] = record.durationTakeLarger ? std::max(years, toEndAge) : std::min(years, toEndAge);
        return 0;
    }

    LoadValueGeometry(product);
    const double face = quote.joint ? quote.firstClientFace : fraggle.FaceAmount;
    // Counts the limits the face reaches: limits of 25,000, 100,000 and 250,000 put a face of
    // 150,000 in band 2. A face below the first limit has no duration, and the stored years stay
    // unchanged.
    int band = 0;
    for (int i = 0; i < header_.bandCount; ++i)
        if (header_.faceLimits[i].get() <= face) ++band;
    if (band == 0) return 1;

    // Worked on as a copy, since locating may change SexNum and the caller's fraggle must stay as
    // it was. The order below matters: a unisex state overrides the client's sex, and the joint
    // class overrides both.
    TFraggle located = fraggle;
    located.SexNum = static_cast<int16_t>(engine.ClientMale(located.ClientInfoNum) ? 0 : 1);
    if (engine.CheckUnisexState(located)) located.SexNum = 2;
    if (quote.joint && quote.jointSexNum >= 0) located.SexNum = static_cast<int16_t>(quote.jointSexNum ? 1 : 0);
    if (!header_.smokerTables) located.Smoker = 0;
    if (!header_.preferredTables) located.Pref = 0;
    durationIndex_[3] = 1;
    located.PrColNum = 3;
    // The shift goes by the client's own sex, which locating may turn to male.
    const int shift = GetAgeShift(product, located, 3, true);
    int first = 0;
    const int64_t offset = LocateLoaded(product, band, 0, first, located, false);
    if (offset < 0) return 1;
    const int distance = issueAge - shift - first;
    // An age outside the table would read a neighbouring table's digits.
    if (distance < 0 || distance > lastAge_[3] - first) return 1;
    const uint8_t digits = product.ReadByteAt(offset + distance);
    // One decimal digit in each half of the byte: 0x15 is 15 years.
    premDuration_[client] = (digits >> 4) * 10 + (digits & 0x0F);
    return 0;
}

int RateLocator::GetPremDuration(int client) const { return client == 1 ? premDuration_[1] : premDuration_[0]; }

void RateLocator::ClearCSVPUV() {
    for (auto& table : values_)
        for (auto& row : table)
            for (TValues& entry : row) entry = TValues{};
}

// Table and row pick the column, and each entry position is looked up on its own. A missing table
// or an age outside the values leaves the amounts cleared, though a position of a present table
// still gets its kind.
bool RateLocator::FillCSVPUV(_ProdRate& product, bool sort, int count, double face, const int16_t* ages,
                             const TFraggle& fraggle) {
    ClearCSVPUV();
    LoadValueGeometry(product);
    const ProductRecord& record = product.Record();
    count = std::clamp(count, 0, ValueEntryCount);
    bool anyValue = false;

    for (int table = 0; table < ValueTables; ++table)
        for (int row = 0; row < ValueRows; ++row) {
            const int column = (table == 0 ? 6 : 4) + row;
            if (!record.valueTables[column - 4]) continue;
            const ValueTableGeometry& geometry = tables_[column - 4];
            // Unlike CalcPremDuration, a face below the first limit uses band 1 here.
            int band = 0;
            for (int i = 0; i < geometry.bandCount; ++i)
                if (geometry.faceLimits[i].get() <= face) band = i + 1;
            band = std::max(band, 1);

            for (int position = 0; position < count; ++position) {
                TValues& entry = values_[table][row][position];
                entry.Age = static_cast<char>(ages ? ages[position] : 0);
                TFraggle located = fraggle;
                located.PrColNum = static_cast<int16_t>(column);
                int first = 0;
                const int64_t offset = LocateLoaded(product, band, position, first, located, false);
                if (offset < 0) continue;
                const char kind = ValueLayoutChar(geometry, row, position);
                // Reads the last age that the lookup just above stored for this column.
                const int values = SubTableValues(kind, lastAge_[column] + 1 - first, geometry);
                const int distance = fraggle.OrigAge - first;
                // Values are kept by issue age; an age outside them has none.
                if (distance < 0 || distance >= values) continue;
                const int width = geometry.entryWidth;
                // The second sub-table of a 'D' entry follows the whole first one. An 'S' entry
                // has one, so its second amount stays cleared.
                for (int sub = 0; sub < SubTables(kind); ++sub) {
                    unsigned char bytes[kMaxValueWidth];
                    product.ReadAt(offset + (int64_t{sub} * values + distance) * width, width, bytes);
                    double value = ReadPackedDigits(bytes, width, 0);
                    // Tested before the face is applied, so the return value tells whether the
                    // tables hold values, even for a face of 0.
                    if (value != 0) anyValue = true;
                    // Three-byte values are in hundredths, and the amounts are per 1,000 of face:
                    // 12345 becomes 123.45, which for a face of 250,000 gives 30,862.50.
                    if (width == 3) value *= 0.01;
                    entry.Values[sub] = value * face * 0.001;
                }
            }
        }

    // Whole rows are sorted, including the cleared entries past count, so an entry's position may
    // no longer match its index in ages.
    if (sort)
        for (auto& table : values_)
            for (auto& row : table)
                std::stable_sort(std::begin(row), std::end(row), [](const TValues& a, const TValues& b) {
                    return static_cast<unsigned char>(a.Age) < static_cast<unsigned char>(b.Age);
                });
    return anyValue;
}

double RateLocator::GetCSVPUVAmount(int table, int i, int j, int k) const {
    if (table < 0 || table >= ValueTables || i < 0 || i >= ValueRows || j < 0 || j >= ValueEntryCount || k < 0 ||
        k > 1)
        return 0;
    return values_[table][i][j].Values[k];
}

char RateLocator::GetCSVPUVKind(int table, int i, int j) const {
    if (table < 0 || table >= ValueTables || i < 0 || i >= ValueRows || j < 0 || j >= ValueEntryCount) return 0;
    return values_[table][i][j].Age;
}

// The two amounts may come from different entries. A row made up of 'S' entries alone gives false,
// as these have no second amount.
bool RateLocator::HasCSVPUVValues(int table, int i) const {
    if (table < 0 || table >= ValueTables || i < 0 || i >= ValueRows) return false;
    bool first = false;
    bool second = false;
    for (const TValues& entry : values_[table][i]) {
        if (entry.Values[0] != 0) first = true;
        if (entry.Values[1] != 0) second = true;
    }
    return first && second;
}

// The range error is thrown and caught here, so it ends in the report and does not reach the
// caller.
void RateLocator::GetCSVPUVStruct(int table, int row, int entry, TValues& out) const {
    try {
        if (table < 0 || table >= ValueTables || row < 0 || row >= ValueRows || entry < 0 || entry >= ValueEntryCount)
            throw ExceptionError("Value table entry out of range", entry);
        std::memcpy(&out, &values_[table][row][entry], sizeof out);
    } catch (const ExceptionError& e) {
        ReportEngineError(ExceptionError("GetCSVPUVStruct", e.GetData()).GetData());
    }
}
