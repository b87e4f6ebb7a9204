/*
 * Builds a product file and its rate file in memory and saves them. A RateBlockWriter collects the
 * texts, rates and values of one product; its Build lays them out as one block and notes flags and
 * offsets in the product record. ProductFileWriter joins the blocks and records of several
 * products. The packing functions turn numbers into decimal digits, two to a byte, and take table
 * sizes from the record, so its ages, bands, scales and class flags must be set before the product
 * is added.
 */
#include "engine/data/product_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "engine/data/record_scramble.h"

namespace {

// Cuts the text to size - 1 characters and fills the rest with zeros, so the field ends in a zero:
// "ABCDE" in 5 bytes is stored as "ABCD". Null gives an empty field; size must be at least 1.
void PutText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text ? text : "", size - 1);
}

void Append(std::vector<uint8_t>& out, const void* bytes, size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), p, p + count);
}

// 0xFFFF marks an absent table, so 0xFFFE is the highest real offset. A larger one throws instead
// of being cut to 16 bits.
uint16_t Offset16(size_t offset) {
    if (offset > 0xFFFE) throw ExceptionError("Rate block too large for 16-bit offsets");
    return static_cast<uint16_t>(offset);
}

void SaveBytes(const char* name, const std::vector<uint8_t>& bytes) {
    xrfile file;
    file.Create(name, true);
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<int>(bytes.size()));
    file.Close();
}

}  // namespace

RateBlockWriter::RateBlockWriter() = default;

// Besides storing the four texts, this makes Build write the class names in a second language.
void RateBlockWriter::SetFrenchTexts(const char* company, const char* product, const char* label1,
                                     const char* label2) {
    hasFrench_ = true;
    PutText(french_.companyName, sizeof french_.companyName, company);
    PutText(french_.productName, sizeof french_.productName, product);
    PutText(french_.label1, sizeof french_.label1, label1);
    PutText(french_.label2, sizeof french_.label2, label2);
}

// A comment is one digit character for the number of lines, then lines of fixed size: two lines
// give '2' and 2 * CommentLineSize bytes. Its directory entry gets its offset only in Build, where
// the position is known.
void RateBlockWriter::AddComment(const char* key, const std::vector<std::string>& lines) {
    if (lines.size() > 4) throw ExceptionError("A comment record holds at most 4 lines");
    Comment comment{};
    // A shorter key is padded with zeros rather than read past its end.
    std::memcpy(comment.entry.key, key, strnlen(key, CommentKeySize));
    comment.bytes.assign(1 + CommentLineSize * lines.size(), 0);
    comment.bytes[0] = static_cast<uint8_t>('0' + lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        PutText(reinterpret_cast<char*>(comment.bytes.data() + 1 + CommentLineSize * i), CommentLineSize,
                lines[i].c_str());
    comments_.push_back(comment);
}

// Table 1 goes to the second place, any other number to the first. Short input is padded with
// zeros and long input cut, because the block holds tables of fixed size.
void RateBlockWriter::SetPolicyFeeTable(int table, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t>& fee = feeTables_[table == 1 ? 1 : 0];
    fee.assign(PolicyFeeTableSize, 0);
    std::memcpy(fee.data(), bytes.data(), std::min<size_t>(bytes.size(), PolicyFeeTableSize));
}

void RateBlockWriter::SetClassName(int language, int slot, const char* name) {
    hasClassNames_ = true;
    classNames_[static_cast<size_t>(language)][static_cast<size_t>(slot)] = name;
}

// Takes bytes already packed. Build ignores them if a rate function is set for the same
// combination.
void RateBlockWriter::SetRateTables(int column, int sex, int preferred, int smoker, const std::vector<uint8_t>& bytes) {
    rateTables_[column][sex][preferred][smoker] = bytes;
}

void RateBlockWriter::SetExtraDigitTables(int column, int sex, int preferred, int smoker,
                                          const std::vector<uint8_t>& bytes) {
    extraTables_[column][sex][preferred][smoker] = bytes;
}

// The function is kept and called only in Build, once the record gives the ages and bands, so
// whatever it refers to must live until then.
void RateBlockWriter::SetRates(int column, int sex, int preferred, int smoker, RateFunction rate) {
    rateFunctions_[column][sex][preferred][smoker] = std::move(rate);
}

void RateBlockWriter::SetExtraDigits(int column, int sex, int preferred, int smoker, DigitFunction digits) {
    digitFunctions_[column][sex][preferred][smoker] = std::move(digits);
}

void RateBlockWriter::SetWholeLifeValues(const std::vector<uint8_t>& bytes) { wholeLife_ = bytes; }

// Once set, these values replace the bytes of both the other overload and SetDurationDigits.
void RateBlockWriter::SetWholeLifeValues(const WholeLifeValues& values) {
    hasWholeLifeValues_ = true;
    wholeLifeValues_ = values;
}

void RateBlockWriter::SetDurationDigits(const std::vector<uint8_t>& bytes) { durationDigits_ = bytes; }

// Appends the parts in a fixed order. French texts, the comment directory, fee tables and class
// names get no offset in the record, only flags or a count, so moving one shifts what a reader
// finds. The offsets that are stored count from the start of this block, not of the rate file.
std::vector<uint8_t> RateBlockWriter::Build(ProductRecord& record) const {
    record.frenchTexts = hasFrench_ ? 1 : 0;
    record.directoryCount = static_cast<uint8_t>(comments_.size());
    record.feeTablePresent[0] = feeTables_[0].empty() ? 0 : 1;
    record.feeTablePresent[1] = feeTables_[1].empty() ? 0 : 1;
    // Set before StoredClassSlots is given the record below. Without class names the record's own
    // flag stays.
    if (hasClassNames_) record.classNamesStored = 1;

    std::vector<uint8_t> out;
    if (hasFrench_) Append(out, &french_, sizeof french_);
    const size_t directoryAt = out.size();
    // The directory is reserved first and filled as comments are appended. It is addressed through
    // out.data() each time, because appending may move the buffer.
    out.resize(out.size() + sizeof(RateDirectoryEntry) * comments_.size());
    for (size_t i = 0; i < comments_.size(); ++i) {
        RateDirectoryEntry entry = comments_[i].entry;
        entry.offset.set(Offset16(out.size()));
        std::memcpy(out.data() + directoryAt + sizeof entry * i, &entry, sizeof entry);
        Append(out, comments_[i].bytes.data(), comments_[i].bytes.size());
    }
    for (const auto& fee : feeTables_) Append(out, fee.data(), fee.size());

    const int languages = hasFrench_ ? 2 : 1;
    for (int language = 0; language < languages; ++language) {
        for (int slot : StoredClassSlots(record)) {
            char name[ClassNameSize];
            PutText(name, sizeof name, classNames_[static_cast<size_t>(language)][static_cast<size_t>(slot)].c_str());
            Append(out, name, sizeof name);
        }
    }

    ExtraDigitTable extra{};
    bool anyExtra = false;
    record.extraDigits[0] = record.extraDigits[1] = 0;
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s < 3; ++s)
            for (int p = 0; p < 2; ++p)
                for (int m = 0; m < 2; ++m) {
                    // A function wins over ready bytes. The layout does not depend on sex, so the
                    // three sexes of a class have tables of equal shape.
                    const std::vector<uint8_t> rates =
                        rateFunctions_[c][s][p][m]
                            ? PackDurationTables(RateTableLayout(record, c, p, m), rateFunctions_[c][s][p][m])
                            : rateTables_[c][s][p][m];
                    const size_t ratesAt = out.size();
                    record.rateOffsets[c][s][p][m].set(rates.empty() ? 0xFFFF : Offset16(ratesAt));
                    Append(out, rates.data(), rates.size());
                    // Extra digits directly follow their rate tables: with 200 bytes of rates at
                    // offset 1000, the digits lie at 1200 and 200 is stored.
                    const std::vector<uint8_t> digits =
                        digitFunctions_[c][s][p][m]
                            ? PackExtraDigitTables(RateTableLayout(record, c, p, m), digitFunctions_[c][s][p][m])
                            : extraTables_[c][s][p][m];
                    // The locator adds this offset to the rate tables' own.
                    extra.offsets[c][s][p][m].set(digits.empty() ? 0xFFFF : Offset16(out.size() - ratesAt));
                    Append(out, digits.data(), digits.size());
                    if (!digits.empty()) {
                        anyExtra = true;
                        // Only columns 0 and 1 have a flag in the record; column 2 is found
                        // through the offset table alone.
                        if (c < 2) record.extraDigits[c] = 1;
                    }
                }
    if (anyExtra) {
        record.extraDigitTable.set(Offset16(out.size()));
        Append(out, &extra, sizeof extra);
    }
    const std::vector<uint8_t> geometry =
        hasWholeLifeValues_ ? PackValueGeometry(record, wholeLifeValues_) : wholeLife_;
    if (!geometry.empty()) {
        record.wholeLifeHeader.set(Offset16(out.size()));
        Append(out, geometry.data(), geometry.size());
    }
    const std::vector<uint8_t> data =
        hasWholeLifeValues_ ? PackWholeLifeData(record, wholeLifeValues_) : durationDigits_;
    // Structured values set the offset even when they pack to no bytes; raw bytes do so only when
    // there are some.
    if (!data.empty() || hasWholeLifeValues_) {
        record.durationDigits.set(Offset16(out.size()));
        Append(out, data.data(), data.size());
    }
    return out;
}

ProductFileWriter::ProductFileWriter() { std::memcpy(header_.version, ProductFileVersion, ProductFileVersionLength); }

// Works on a copy, so the caller's record gets neither offsets nor base. The base is the rate
// data's size before the block is added: after a first block of 5000 bytes, the second product
// gets 5000. If Build throws, nothing has been added.
int ProductFileWriter::AddProduct(ProductRecord record, const RateBlockWriter& block) {
    std::vector<uint8_t> bytes = block.Build(record);
    record.rateBase.set(static_cast<uint32_t>(rate_.size()));
    rate_.insert(rate_.end(), bytes.begin(), bytes.end());
    records_.push_back(record);
    return Count();
}

// An override of 0 or more changes only the count in the header; the records are written in full
// either way.
std::vector<uint8_t> ProductFileWriter::ProductFileBytes() const {
    ProductFileHeader header = header_;
    header.productCount.set(static_cast<int16_t>(countOverride_ >= 0 ? countOverride_ : Count()));
    std::vector<uint8_t> out;
    Append(out, &header, sizeof header);
    for (const ProductRecord& record : records_) Append(out, &record, sizeof record);
    return out;
}

void ProductFileWriter::Save(const char* productName, const char* rateName) const {
    SaveBytes(productName, ProductFileBytes());
    if (rateName) SaveBytes(rateName, rate_);
}

ProductRecord NewProductRecord(const char* companyCode, const char* productCode, const char* name) {
    ProductRecord record{};
    PutText(record.storedCompanyCode, sizeof record.storedCompanyCode, companyCode);
    PutText(record.storedProductCode, sizeof record.storedProductCode, productCode);
    PutText(record.storedName, sizeof record.storedName, name);
    ScrambleProductRecord(reinterpret_cast<uint8_t*>(&record));
    // Zero is a valid offset, so a new record must mark its tables as absent explicitly.
    for (auto& column : record.rateOffsets)
        for (auto& sex : column)
            for (auto& preferred : sex)
                for (auto& offset : preferred) offset.set(0xFFFF);
    return record;
}

ProductRecordTexts ProductTexts(const ProductRecord& record) {
    ProductRecordTexts texts;
    UnscrambleProductTexts(reinterpret_cast<const uint8_t*>(&record), texts);
    return texts;
}

// Replaces all three texts, since scrambling covers them together. To change one, start from the
// result of ProductTexts and pass the whole set back.
void SetProductTexts(ProductRecord& record, const ProductRecordTexts& texts) {
    std::memcpy(record.storedCompanyCode, texts.companyCode, sizeof texts.companyCode);
    std::memcpy(record.storedProductCode, texts.productCode, sizeof texts.productCode);
    std::memcpy(record.storedName, texts.name, sizeof texts.name);
    ScrambleProductRecord(reinterpret_cast<uint8_t*>(&record));
}

// Fills from the last byte backwards, two digits to a byte: 12345 in width 3 becomes 01 23 45
// (hex). Digits beyond the width are dropped from the left, and the value must not be negative.
void PackDigits(int64_t value, int width, uint8_t* out) {
    for (int i = width - 1; i >= 0; --i) {
        const int low = static_cast<int>(value % 10);
        value /= 10;
        const int high = static_cast<int>(value % 10);
        value /= 10;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
}

void PackFourDigits(int value, uint8_t* out) {
    out[0] = static_cast<uint8_t>(((value / 1000) % 10) << 4 | ((value / 100) % 10));
    out[1] = static_cast<uint8_t>(((value / 10) % 10) << 4 | (value % 10));
}

// Stores two bytes per age with the rate in cents modulo 10000, then optionally a half-byte per
// age for the hundreds. A rate of 123.45 is 12345 cents: 23 45 in the main part and 1 in the
// hundreds part. Ages without a rate get zero.
std::vector<uint8_t> PackRateTable(int firstAge, int lastAge, const std::vector<double>& rates,
                                   int hundredsFirstAge) {
    const int ages = lastAge - firstAge + 1;
    // Room comes in pairs of bytes, each for four ages: ages 60 to 65 need 2 * ((65 - 60 + 4) / 4)
    // = 4 bytes.
    const int hundredsBytes = hundredsFirstAge >= 0 ? 2 * ((lastAge - hundredsFirstAge + 4) / 4) : 0;
    std::vector<uint8_t> out(static_cast<size_t>(2 * ages + hundredsBytes), 0);
    for (int age = firstAge; age <= lastAge; ++age) {
        const double rate = static_cast<size_t>(age - firstAge) < rates.size() ? rates[static_cast<size_t>(age - firstAge)] : 0;
        // Rounded because products such as 0.29 * 100 fall just below the whole cent and would be
        // cut to 28.
        const long cents = std::lround(rate * 100);
        const int hundreds = static_cast<int>(cents / 10000);
        PackFourDigits(static_cast<int>(cents % 10000), out.data() + 2 * (age - firstAge));
        if (hundreds == 0) continue;
        if (hundredsFirstAge < 0 || age < hundredsFirstAge || hundreds > 9)
            throw ExceptionError("Rate needs a hundreds digit the table cannot hold, age", age);
        // An even distance takes the upper half-byte, an odd one the lower: with first age 60, age
        // 63 uses the lower half of the second byte.
        const int distance = age - hundredsFirstAge;
        uint8_t& digits = out[static_cast<size_t>(2 * ages + distance / 2)];
        digits = static_cast<uint8_t>(distance % 2 == 0 ? (digits | hundreds << 4) : (digits | hundreds));
    }
    return out;
}

// With first issue age 20, step 5 and setback 3, table 2 starts at 20 + 10 - 3 = 27.
int DurationTableLayout::FirstAge(int table) const { return std::max(0, firstIssueAge + table * ageStep - setback); }

DurationTableLayout RateTableLayout(const ProductRecord& record, int column, int preferred, int smoker) {
    DurationTableLayout layout;
    if (column == 2) {
        layout.firstIssueAge = record.waiverFirstAge;
        layout.lastAge = record.waiverLastRateAgePlus1 - 1;
        layout.bands = std::max<int>(1, record.waiver.bandCount);
        layout.ownTables = record.waiver.durationTables;
        layout.sharedTables = 0;
        return layout;
    }
    const RateScaleSection& scale = record.scale[column == 1 ? 1 : 0];
    layout.firstIssueAge = record.firstIssueAge[preferred][smoker];
    layout.ageStep = scale.ageStep;
    // A setback counts only where the scale has no rates of its own for that sex. The larger one
    // is kept, so the tables start early enough for both.
    if (!scale.femaleRates) layout.setback = scale.femaleSetback;
    if (!scale.unisexRates) layout.setback = std::max<int>(layout.setback, scale.unisexSetback);
    layout.lastAge = record.lastRateAge;
    if (scale.hundredsTable) layout.hundredsFirstAge = scale.hundredsFirstAge;
    layout.bands = scale.core.bandCount;
    // With 3 own tables, 5 in total and a preferred limit of 3, a preferred class gets own tables
    // 0 and 1 per band, then shared tables 3 and 4. Shared numbering starts at the uncut number.
    const int own = scale.ownDurationTables;
    layout.ownTables = own;
    // Preferred rates stop at their duration limit, so a band has fewer of them.
    if (preferred && scale.preferredLimit[0] > 0) layout.ownTables = std::min(own, scale.preferredLimit[0] - 1);
    layout.sharedFrom = own;
    layout.sharedTables = std::max(0, scale.core.durationTables - own);
    return layout;
}

namespace {

// Visits own tables band by band, then shared tables once with band 0. Two bands, two own tables
// and one shared give (1,0), (1,1), (2,0), (2,1), (0,2), so callbacks must accept band 0.
template <typename TableBytes>
std::vector<uint8_t> PackEveryTable(const DurationTableLayout& layout, TableBytes tableBytes) {
    std::vector<uint8_t> out;
    auto add = [&](int band, int table) {
        std::vector<uint8_t> bytes = tableBytes(band, table, layout.FirstAge(table));
        Append(out, bytes.data(), bytes.size());
    };
    for (int band = 1; band <= layout.bands; ++band)
        for (int table = 0; table < layout.ownTables; ++table) add(band, table);
    for (int table = 0; table < layout.sharedTables; ++table) add(0, layout.sharedFrom + table);
    return out;
}

}  // namespace

std::vector<uint8_t> PackDurationTables(const DurationTableLayout& layout, const RateFunction& rate) {
    return PackEveryTable(layout, [&](int band, int table, int firstAge) {
        std::vector<double> rates;
        for (int age = firstAge; age <= layout.lastAge; ++age) rates.push_back(rate(band, table, age));
        return PackRateTable(firstAge, layout.lastAge, rates, layout.hundredsFirstAge);
    });
}

std::vector<uint8_t> PackExtraDigitTables(const DurationTableLayout& layout, const DigitFunction& digits) {
    return PackEveryTable(layout, [&](int band, int table, int firstAge) {
        // Packing no rates gives a zeroed table of the same length as the rate table, hundreds
        // part included, so one added offset leads from a rate to its digits.
        std::vector<uint8_t> bytes = PackRateTable(firstAge, layout.lastAge, {}, layout.hundredsFirstAge);
        for (int age = firstAge; age <= layout.lastAge; ++age)
            PackFourDigits(digits(band, table, age), bytes.data() + 2 * (age - firstAge));
        return bytes;
    });
}

// The header and tables are chosen by the same record flags as in PackWholeLifeData; change both
// together, or geometry and data no longer match.
std::vector<uint8_t> PackValueGeometry(const ProductRecord& record, const WholeLifeValues& values) {
    std::vector<uint8_t> out;
    if (!record.noDurationGeometry) Append(out, &values.header, sizeof values.header);
    for (int table = 0; table < ValueTableCount; ++table)
        if (record.valueTables[table]) Append(out, &values.tables[table], sizeof values.tables[table]);
    return out;
}

std::vector<uint8_t> PackWholeLifeData(const ProductRecord& record, const WholeLifeValues& values) {
    const int first = ValueTablesFirstAge(record);
    const int last = record.lastRateAge;
    if (first < 0 || first > last) throw ExceptionError("Whole-life values need a class with issue ages");
    std::vector<uint8_t> out;

    if (!record.noDurationGeometry) {
        const ValueGeometryHeader& header = values.header;
        // The callback gets a running index: with unisex but no female tables it sees 0 and 1, not
        // 2.
        const int sexes = 1 + (header.femaleTables ? 1 : 0) + (header.unisexTables ? 1 : 0);
        struct Group {
            int preferred, smoker;
            bool present;
        };
        const bool smokers = header.smokerTables && (record.hasSmoker || record.hasPreferredSmoker);
        const Group groups[4] = {
            {0, 0, true},
            {0, 1, smokers && record.hasSmoker},
            {1, 0, header.preferredTables && record.hasPreferredNonSmoker},
            {1, 1, header.preferredTables && record.hasPreferredSmoker},
        };
        for (int band = 1; band <= header.bandCount; ++band)
            for (const Group& group : groups) {
                if (!group.present) continue;
                for (int sex = 0; sex < sexes; ++sex)
                    for (int age = first; age <= last; ++age) {
                        const int years = values.years ? values.years(band, group.preferred, group.smoker, sex, age) : 0;
                        // Two decimal digits in one byte: 15 years are stored as hex 15, and
                        // hundreds are dropped.
                        out.push_back(static_cast<uint8_t>((years / 10 % 10) << 4 | years % 10));
                    }
            }
    }

    for (int table = 0; table < ValueTableCount; ++table) {
        if (!record.valueTables[table]) continue;
        const ValueTableGeometry& geometry = values.tables[table];
        const int width = geometry.entryWidth;
        // The buffer below holds 8 bytes, which is 16 digits.
        if (width < 1 || width > 8) throw ExceptionError("Value entry width out of range", width);
        for (int band = 1; band <= geometry.bandCount; ++band)
            for (int position = 0; position < ValueEntryCount; ++position)
                for (int direction = 0; direction < 2; ++direction) {
                    const char kind = ValueLayoutChar(geometry, direction, position);
                    // 'D' writes two runs of ages, 'S' one, and any other character none. Only 'S'
                    // runs shift their end: with last age 99 and offset 1 they go to 100.
                    const int subs = kind == 'D' ? 2 : kind == 'S' ? 1 : 0;
                    const int lastAge = kind == 'S' ? last + geometry.singleAgeOffset : last;
                    for (int sub = 0; sub < subs; ++sub)
                        for (int age = first; age <= lastAge; ++age) {
                            uint8_t bytes[8] = {};
                            // Without a callback the table keeps its full size and holds zeros.
                            const int64_t value =
                                values.value ? values.value(table, band, position, direction, sub, age) : 0;
                            PackDigits(value, width, bytes);
                            Append(out, bytes, static_cast<size_t>(width));
                        }
                }
    }
    return out;
}
