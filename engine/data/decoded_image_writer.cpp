/*
 * Turns decoded company and return-of-premium records into the bytes of a start-up image and puts
 * them in a file. The bytes are built front to back in one buffer behind a zeroed header, while
 * the return-of-premium tables gather in a second buffer that is appended once all their records
 * are out. The header is filled in last, when the sizes are known, and sealing must follow it
 * because the checksum covers most of the header and takes its range from it.
 */
#include "engine/data/decoded_image_writer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"

namespace {

// Only ever appends, so the order of the calls is the order of the file.
class Output {
public:
    // Copies the object's memory as it stands, so Fixed must be a packed type of little-endian
    // fields without pointers or padding.
    template <typename Fixed>
    void Put(const Fixed& fixed) {
        const auto* p = reinterpret_cast<const uint8_t*>(&fixed);
        bytes.insert(bytes.end(), p, p + sizeof fixed);
    }
    // The length leaves out the ending zero: "ABC" is stored as 3, its three bytes and a zero, 8
    // bytes in all.
    void Text(std::string_view text) {
        LeU32 length;
        length.set(Length(text));
        Put(length);
        Bare(text);
    }
    // A text whose length stands elsewhere.
    void Bare(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // Throws instead of cutting the length short, since a reader finds whatever follows a text by
    // its length.
    static uint32_t Length(std::string_view text) {
        if (text.size() > UINT32_MAX) throw ExceptionError("Text too long for the start-up image");
        return static_cast<uint32_t>(text.size());
    }

    std::vector<uint8_t> bytes;
};

// An absent source keeps its size of -1, so a file that appears later does not match the stamp.
void PutStamp(ImageSourceStamp& stamp, const ImageSource& source) {
    stamp.size.set(source.size);
    stamp.modifiedSeconds.set(source.modifiedSeconds);
    stamp.modifiedNanoseconds.set(source.modifiedNanoseconds);
    stamp.changedSeconds.set(source.changedSeconds);
    stamp.changedNanoseconds.set(source.changedNanoseconds);
    stamp.inode.set(source.inode);
    stamp.device.set(source.device);
}

// The fixed part starts zeroed, so a record that did not decode keeps 0 for its 16 text lengths
// and is followed by its code and name only.
void PutCompany(Output& out, const CompanyImageRecord& record) {
    CompanyImageFixed fixed{};
    fixed.position.set(record.position);
    fixed.decoded.set(record.decoded ? 1 : 0);
    // The order is part of the file format. The assertion below catches a missing number but not
    // two that are swapped.
    const int32_t numbers[] = {record.figures.stateProv,  record.figures.bestRating, record.figures.bestCat,     record.figures.bestOutlook,
                               record.figures.bestAction, record.figures.bestMod,    record.figures.bestAffiliation, record.figures.spRating,
                               record.figures.spOutlook,  record.figures.spModifiers};
    static_assert(std::size(numbers) == sizeof(CompanyImageFixed::numbers) / sizeof(LeI32));
    for (size_t i = 0; i < std::size(numbers); ++i) fixed.numbers[i].set(numbers[i]);
    fixed.bestDate.set(record.figures.bestDate);
    fixed.spDate.set(record.figures.spDate);
    std::vector<std::string_view> texts = {record.code, record.name};
    if (record.decoded) texts.insert(texts.end(), record.texts.begin(), record.texts.end());
    // Lengths and texts are taken from the same list, so they cannot get out of step. textLengths
    // has 18 places: code, name and at most 16 fields.
    for (size_t i = 0; i < texts.size(); ++i) fixed.textLengths[i].set(Output::Length(texts[i]));
    out.Put(fixed);
    for (std::string_view text : texts) out.Bare(text);
}

// A table with 3 values takes 56 + 3 * 8 = 80 bytes.
void PutTable(Output& out, const RopImageTable& table) {
    RopImageTableFixed fixed{};
    const ClassCombination& c = table.combination;
    fixed.sex.set(c.sex);
    fixed.column.set(c.column);
    fixed.classIndex.set(c.classIndex);
    fixed.classLetter.set(c.classLetter);
    fixed.preferred.set(c.preferred);
    fixed.smoker.set(c.smoker);
    fixed.numBands.set(c.numBands);
    fixed.band.set(c.band);
    fixed.bandLimit.set(c.bandLimit);
    fixed.variant.set(c.variant);
    fixed.numVariants.set(c.numVariants);
    fixed.firstAge.set(c.firstAge);
    fixed.numAges.set(c.numAges);
    // ForEachTable steps to the next table by this count, so it must match the values written
    // below.
    fixed.count.set(static_cast<int32_t>(table.values.size()));
    out.Put(fixed);
    for (const LeF64& value : table.values) out.Put(value);
}

// The record to out, its tables to tables.
void PutRop(Output& out, Output& tables, const RopImageRecord& record) {
    RopImageFixed fixed{};
    fixed.position.set(record.position);
    fixed.category = static_cast<uint8_t>(record.category);
    fixed.rounding = static_cast<uint8_t>(record.rounding);
    // Each operand must be 0 or 1, or it would spill into its neighbours' bits. Premium, waiver
    // and male and female together give 1 + 4 + 8 = 13.
    fixed.flags = static_cast<uint8_t>(record.appliesToPremium | record.applyToFee << 1 | record.applyToWaiver << 2 |
                                       record.usesMaleAndFemale << 3 | record.usesUniSex << 4 |
                                       record.smokingTable << 5 | record.prefTable << 6);
    fixed.issueAgeMin.set(record.issueAgeMin);
    fixed.issueAgeMax.set(record.issueAgeMax);
    fixed.numBands.set(record.numBands);
    fixed.numTables.set(record.numTables);
    for (size_t i = 0; i < record.bandLimits.size(); ++i) fixed.bandLimits[i].set(record.bandLimits[i]);
    fixed.tableCount.set(static_cast<uint32_t>(record.tables.size()));
    // The buffer already holds the tables of earlier records. If it stands at 200 and this record
    // adds two tables of 80 bytes, size is 160 and the checksum covers bytes 200 to 359.
    const size_t first = tables.bytes.size();
    for (const RopImageTable& table : record.tables) PutTable(tables, table);
    const size_t size = tables.bytes.size() - first;
    if (size > UINT32_MAX) throw ExceptionError("The start-up image is too large");
    fixed.tablesSize.set(static_cast<uint32_t>(size));
    fixed.tablesChecksum.set(DecodedImageChecksum(tables.bytes.data() + first, size));
    // Written only now because it carries the size and checksum of the tables; these went to the
    // other buffer, so the record still precedes them in the file.
    out.Put(fixed);
    out.Text(record.key);
}

}  // namespace

std::vector<uint8_t> DecodedImageWriter::Bytes(const ImageSources& sources, const LastBestDateImage& lastBestDate,
                                               const std::vector<CompanyImageRecord>& companies,
                                               const std::vector<RopImageRecord>& rops, uint32_t folderRecordSize) {
    Output out;
    DecodedImageHeader header{};
    // Holds the header's place, so that every later section lands at its final offset.
    out.Put(header);
    LeF64 date;
    date.set(lastBestDate.date);
    out.Put(date);
    for (int32_t position : lastBestDate.positions) {
        LeI32 stored;
        stored.set(position);
        out.Put(stored);
    }
    for (const CompanyImageRecord& record : companies) PutCompany(out, record);
    size_t tables = 0;
    for (const RopImageRecord& record : rops) tables += record.tables.size();
    LeU32 tableCount;
    tableCount.set(static_cast<uint32_t>(tables));
    out.Put(tableCount);
    Output ropTables;
    for (const RopImageRecord& record : rops) PutRop(out, ropTables, record);
    out.bytes.insert(out.bytes.end(), ropTables.bytes.begin(), ropTables.bytes.end());
    // Empty room: no names recorded.
    out.bytes.resize(out.bytes.size() + folderRecordSize, 0);
    // Checked before the sizes are narrowed to 32 bits. Each record, position and table counted
    // takes bytes of its own, so the counts fit as well.
    if (out.bytes.size() > UINT32_MAX) throw ExceptionError("The start-up image is too large");

    std::memcpy(header.magic, "VMDECIMG", sizeof header.magic);
    header.version.set(DecodedImageVersion);
    header.fileSize.set(static_cast<uint32_t>(out.bytes.size()));
    PutStamp(header.company, sources.company);
    PutStamp(header.rop, sources.rop);
    header.companyChecksum.set(sources.companyChecksum);
    header.companyCount.set(static_cast<uint32_t>(companies.size()));
    header.ropCount.set(static_cast<uint32_t>(rops.size()));
    header.lastBestDateCount.set(static_cast<uint32_t>(lastBestDate.positions.size()));
    header.folderRecordSize.set(folderRecordSize);
    header.ropTablesSize.set(static_cast<uint32_t>(ropTables.bytes.size()));
    // Has to come before Seal, which reads the sizes of the room and the tables back from these
    // bytes.
    std::memcpy(out.bytes.data(), &header, sizeof header);
    Seal(out.bytes);
    return out.bytes;
}

// Works from the bytes alone and replaces only the checksum; bytes too short for a header are left
// as they are.
void DecodedImageWriter::Seal(std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof(DecodedImageHeader)) return;
    DecodedImageHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    // The room for the folder's names and the return-of-premium tables lie
    // outside the checksum.
    const size_t room = std::min<size_t>(header.folderRecordSize.get(), bytes.size() - sizeof header);
    const size_t tables = std::min<size_t>(header.ropTablesSize.get(), bytes.size() - sizeof header - room);
    // The checksum field lies at offset 8, before the range, so storing the result does not change
    // the sum.
    header.checksum.set(DecodedImageChecksum(bytes.data() + DecodedImageChecksumFrom,
                                             bytes.size() - room - tables - DecodedImageChecksumFrom));
    std::memcpy(bytes.data(), &header, sizeof header);
}

void DecodedImageWriter::Save(const char* path, const ImageSources& sources, const LastBestDateImage& lastBestDate,
                              const std::vector<CompanyImageRecord>& companies,
                              const std::vector<RopImageRecord>& rops, uint32_t folderRecordSize) {
    // The whole image is built before the file is touched, so an exception for an oversized image
    // leaves the file at path as it was.
    const std::vector<uint8_t> bytes = Bytes(sources, lastBestDate, companies, rops, folderRecordSize);
    ReplaceFileContents(path, bytes.data(), bytes.size());
}
