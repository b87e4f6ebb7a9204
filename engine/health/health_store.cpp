/*
 * Stores product criteria records in a keyed node file and reads them back, with a record's header
 * in its own node and its parts in a chain of nodes, each nested in the one before. Writing
 * encodes a part into a BlockOut, then walks down to its level and stores the block. Reading loads
 * a block into the shared work buffer and decodes it through a bounds-checked BlockIn. ValidBits
 * in the header ties the two together: it selects the parts to write and, after a read, names
 * those that decoded. Keyed access remembers the last record reached, while sequential access
 * keeps its own position.
 */
#include "engine/health/health_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/xrfile.h"
#include "engine/health/bit_class.h"

namespace health {

namespace {

// Records are numbered from 1 under the root, so record 3 has the key "1.3".
std::string RecordKey(int n) { return "1." + std::to_string(n); }

// With a unisex table only sex index 0 is stored, and the slot at index 1 is neither written nor
// filled.
int Sexes(uint8_t isUniSex) { return isUniSex ? 1 : 2; }

// A table count outside 1 to 3 is stored and read as one unisex table.
void NormaliseTables(TBaseTableInfo& base, int16_t baseSize) {
    // This changes the caller's record as well, so the loops that follow and the stored base agree
    // on the count. A count of 0 or 4 becomes one unisex table.
    if (base.NumberOfTables == 0 || base.NumberOfTables > MaxCriteriaTables) {
        base.NumberOfTables = 1;
        base.IsUniSex = 1;
    }
    // The readers compare this byte with the size they expect and refuse the block when it
    // differs.
    base.BaseSizeWritten = static_cast<uint8_t>(baseSize);
}

// Disease k goes to bit k + 1 and bit 0 stays clear: diseases 0 and 2 give 2 + 8 = 10. The shift
// fits the 32-bit mask only while DiseaseCount is at most 31.
uint32_t PackMask(const TFamilyInfo& info, int flag) {
    uint32_t mask = 0;
    for (int k = 0; k < DiseaseCount; ++k)
        if (info.Diseases[k][flag]) mask |= 1u << (k + 1);
    return mask;
}

// Inverse of PackMask. It sets every flag of the column to 0 or 1, so nothing from an earlier
// record survives; a mask of 10 sets diseases 0 and 2 and clears the rest.
void UnpackMask(TFamilyInfo& info, int flag, uint32_t mask) {
    for (int k = 0; k < DiseaseCount; ++k) info.Diseases[k][flag] = (mask >> (k + 1)) & 1u ? 1 : 0;
}

// Bytes of one block as they are assembled for writing.
class BlockOut {
public:
    // Only the low 8 bits are kept, which lets Le32 pass a shifted value without masking it.
    void Byte(unsigned value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    // Copies the bytes as they lie in memory, so for a struct passed here the field order and
    // packing are the file format. Changing such a struct changes what is stored.
    void Raw(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    // Goes through uint16_t so that a negative value shifts as plain bits: -2 is 0xFFFE and is
    // stored as FE FF.
    void Le16(int16_t value) {
        Byte(static_cast<uint16_t>(value) & 0xFF);
        Byte(static_cast<uint16_t>(value) >> 8);
    }
    void Le32(uint32_t value) {
        for (int i = 0; i < 4; ++i) Byte(value >> (8 * i));
    }
    // The block is written to the node at the file's current position, so the caller must have
    // moved there first.
    bool WriteTo(_VFile& file) const { return file.WriteData(bytes_.data(), static_cast<int>(bytes_.size())); }

private:
    std::vector<uint8_t> bytes_;
};

// Reads a block from the work buffer; every take is checked against the
// block's length, and a short block makes the whole part fail.
class BlockIn {
public:
    // Keeps a pointer to the data without copying it, so the work buffer must not be refilled
    // while a block is being decoded.
    BlockIn(const uint8_t* data, int length) : data_(data), length_(length) {}

    bool Take(void* out, int count) {
        // Comparing with the bytes left, not with at_ + count, cannot overflow. At 8 of 10 bytes a
        // request for 4 fails, and the position stays where it was.
        if (count < 0 || count > length_ - at_) return false;
        std::memcpy(out, data_ + at_, static_cast<size_t>(count));
        at_ += count;
        return true;
    }
    bool Byte(uint8_t& out) { return Take(&out, 1); }
    // Leaves the position unchanged, so a count that is the first byte of a struct can be checked
    // before the whole struct is taken.
    bool Peek(uint8_t& out) const {
        if (at_ >= length_) return false;
        out = data_[at_];
        return true;
    }
    // Passes over bytes of a longer stored form that the current fields have no room for, with the
    // same bounds check as Take.
    bool Skip(int count) {
        if (count < 0 || count > length_ - at_) return false;
        at_ += count;
        return true;
    }
    bool Le16(int16_t& out) {
        uint8_t b[2];
        if (!Take(b, 2)) return false;
        out = static_cast<int16_t>(b[0] | (b[1] << 8));
        return true;
    }
    // The high byte comes first here; the driving tables by age store their periods this way.
    bool Be16(int16_t& out) {
        uint8_t b[2];
        if (!Take(b, 2)) return false;
        out = static_cast<int16_t>((b[0] << 8) | b[1]);
        return true;
    }
    bool Le32(uint32_t& out) {
        uint8_t b[4];
        if (!Take(b, 4)) return false;
        out = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
              static_cast<uint32_t>(b[3]) << 24;
        return true;
    }

private:
    const uint8_t* data_;
    int length_;
    int at_ = 0;
};

// Blood pressure and cholesterol share one layout: base, then per table and
// sex the info's first 6 bytes and NumRanges rows.
template <typename Info, size_t RowSize>
void WriteRangeTables(BlockOut& out, TBaseTableInfo& base, Info (&tables)[MaxCriteriaTables][2], int16_t baseSize) {
    // Must come before the base is copied out, because it settles the count, sex flag and base
    // size that the reader relies on.
    NormaliseTables(base, baseSize);
    out.Raw(&base, sizeof base);
    for (int t = 0; t < base.NumberOfTables; ++t)
        for (int s = 0; s < Sexes(base.IsUniSex); ++s) {
            const Info& info = tables[t][s];
            // The count sizes the copy below, so a bad one would read beyond the rows. Throwing
            // while the block is still being assembled means none of this part reaches the file.
            if (info.NumRanges == 0 || info.NumRanges > MaxRanges) throw ExceptionError("NumRanges is out of range");
            // Only the rows in use are stored. Blood pressure with 3 ranges takes 6 + 3 x 6 = 24
            // bytes for each table and sex.
            out.Raw(&info, static_cast<size_t>(baseSize) + info.NumRanges * RowSize);
        }
}

// Decodes straight into the record, so a block that fails halfway leaves some tables overwritten.
// The callers of DecodePart clear the part's bit in that case.
template <typename Info, size_t RowSize>
bool ReadRangeTables(BlockIn& in, TBaseTableInfo& base, Info (&tables)[MaxCriteriaTables][2], int16_t baseSize) {
    if (!in.Take(&base, sizeof base)) return false;
    if (base.NumberOfTables == 0 || base.NumberOfTables > MaxCriteriaTables) {
        // Mirrors NormaliseTables. The base size is replaced along with the count, so such a block
        // passes the size check below and is read as one unisex table.
        base.NumberOfTables = 1;
        base.IsUniSex = 1;
        base.BaseSizeWritten = static_cast<uint8_t>(baseSize);
    }
    // Another base size would shift the rows against the record's layout.
    if (base.BaseSizeWritten != baseSize) return false;
    for (int t = 0; t < base.NumberOfTables; ++t)
        for (int s = 0; s < Sexes(base.IsUniSex); ++s) {
            // NumRanges is the first byte of the info, so it is peeked to work out the length and
            // then taken again as part of the struct.
            uint8_t ranges = 0;
            if (!in.Peek(ranges) || ranges > MaxRanges) return false;
            if (!in.Take(&tables[t][s], baseSize + ranges * static_cast<int>(RowSize))) return false;
        }
    return true;
}

// Packs the five flags into one byte in array order: cigarettes and pipes alone give 1 + 4 = 5.
// ReadTobacco lists them in the same order, and the two arrays must stay in step.
void WriteTobacco(BlockOut& out, const TTobaccoInfo& info) {
    const uint8_t flags[] = {info.AllowCigarettes, info.AllowCigars, info.AllowPipes, info.AllowChewingTobacco,
                             info.AllowOtherNicotine};
    unsigned packed = 0;
    for (int i = 0; i < 5; ++i)
        if (flags[i]) packed |= 1u << i;
    out.Byte(packed);
    // Copies five bytes starting at this field, which relies on the five one-byte limits lying
    // next to each other in the struct.
    out.Raw(&info.MaxMinAllowCigarettes, 5);
}

bool ReadTobacco(BlockIn& in, TTobaccoInfo& info) {
    uint8_t packed = 0;
    if (!in.Byte(packed)) return false;
    // Flags and limits are both taken into locals before the record is touched, so a short block
    // leaves info as it was.
    uint8_t limits[5];
    if (!in.Take(limits, 5)) return false;
    uint8_t* flags[] = {&info.AllowCigarettes, &info.AllowCigars, &info.AllowPipes, &info.AllowChewingTobacco,
                        &info.AllowOtherNicotine};
    for (int i = 0; i < 5; ++i) *flags[i] = (packed >> i) & 1u;
    std::memcpy(&info.MaxMinAllowCigarettes, limits, 5);
    return true;
}

// The sex flag goes first because it fixes the length: one byte and 62 for a unisex table, or one
// byte and 124 for two sexes.
void WriteWeight(BlockOut& out, const TWeightInfoOld& info) {
    out.Byte(info.IsUniSex);
    for (int s = 0; s < Sexes(info.IsUniSex); ++s) out.Raw(&info.MaxWeight[s], sizeof info.MaxWeight[s]);
}

bool ReadWeight(BlockIn& in, TWeightInfoOld& info) {
    if (!in.Byte(info.IsUniSex)) return false;
    for (int s = 0; s < Sexes(info.IsUniSex); ++s)
        if (!in.Take(&info.MaxWeight[s], sizeof info.MaxWeight[s])) return false;
    return true;
}

// Writes one 3-byte row, the violation count and then the period. A period of 36 is stored as 24
// 00 in the single table and as 00 24 in the tables by age, so the reader must be given the same
// byte order.
void WriteDrivingRows(BlockOut& out, const TDrivingRow& row, bool bigEndian) {
    out.Byte(row.MaxViolations);
    const int16_t period = row.TimePeriod;
    if (bigEndian) {
        out.Byte(static_cast<uint16_t>(period) >> 8);
        out.Byte(static_cast<uint16_t>(period) & 0xFF);
    } else {
        out.Le16(period);
    }
}

bool ReadDrivingRow(BlockIn& in, TDrivingRow& row, bool bigEndian) {
    int16_t period = 0;
    if (!in.Byte(row.MaxViolations)) return false;
    if (!(bigEndian ? in.Be16(period) : in.Le16(period))) return false;
    row.TimePeriod = period;
    return true;
}

void WriteDriving(BlockOut& out, TDrivingDetails& details) {
    NormaliseTables(details.DBase, _Health::DrivingBaseSize);
    out.Raw(&details.DBase, sizeof details.DBase);
    // The four bytes starting at Reckless are stored once for the part, ahead of the rows for each
    // table and sex. Two tables for both sexes make 3 + 4 + 4 x 3 = 19 bytes.
    out.Raw(&details.di.Reckless, _Health::DrivingBaseSize);
    for (int t = 0; t < details.DBase.NumberOfTables; ++t)
        for (int s = 0; s < Sexes(details.DBase.IsUniSex); ++s) WriteDrivingRows(out, details.di.DrivingRow[t][s], false);
}

bool ReadDriving(BlockIn& in, TDrivingDetails& details) {
    TBaseTableInfo& base = details.DBase;
    if (!in.Take(&base, sizeof base)) return false;
    // An unusable count falls back to one unisex table, as WriteDriving would have stored it, and
    // the base size is set so that the check below accepts it.
    if (base.NumberOfTables == 0 || base.NumberOfTables > MaxCriteriaTables) {
        base.NumberOfTables = 1;
        base.IsUniSex = 1;
        base.BaseSizeWritten = _Health::DrivingBaseSize;
    }
    if (base.BaseSizeWritten != _Health::DrivingBaseSize) return false;
    if (!in.Take(&details.di.Reckless, _Health::DrivingBaseSize)) return false;
    for (int t = 0; t < base.NumberOfTables; ++t)
        for (int s = 0; s < Sexes(base.IsUniSex); ++s)
            if (!ReadDrivingRow(in, details.di.DrivingRow[t][s], false)) return false;
    return true;
}

void WriteFamily(BlockOut& out, TFamilyDetails& details) {
    details.SizeOfFamilyBase = 2;
    if (details.FHBase.NumberOfTables == 0 || details.FHBase.NumberOfTables > MaxCriteriaTables)
        details.FHBase.NumberOfTables = 1;
    for (int t = 0; t < details.FHBase.NumberOfTables; ++t) {
        const TFamilyInfo& info = details.fi[t];
        out.Raw(info.Cutoff, sizeof info.Cutoff);
        out.Le32(PackMask(info, 0));
        // Length of the extra data that follows, here the four bytes of the second mask.
        // ReadFamily uses it to tell blocks with a second mask from those without.
        out.Byte(4);
        out.Le32(PackMask(info, 1));
        // The table count sits after table 0, not at the front of the block, so two tables take 15
        // + 3 + 15 = 33 bytes.
        if (t == 0) {
            out.Byte(details.SizeOfFamilyBase);
            out.Byte(details.FHBase.NumberOfTables);
            out.Byte(details.FHBase.MustMeetAllTables);
        }
    }
}

bool ReadFamily(BlockIn& in, TFamilyDetails& details) {
    // The real count is known only once table 0 has been read, so the loop starts with one table
    // and count is raised inside it.
    int count = 1;
    for (int t = 0; t < count; ++t) {
        TFamilyInfo& info = details.fi[t];
        uint32_t first = 0, second = 0;
        if (!in.Take(info.Cutoff, sizeof info.Cutoff) || !in.Le32(first) || !in.Byte(info.SizeFixedExtraVars))
            return false;
        UnpackMask(info, 0, first);
        if (info.SizeFixedExtraVars != 0) {
            // The second mask takes at most its own 4 bytes of a longer extra part.
            uint8_t bytes[4] = {};
            // With a stored length of 6, four bytes are taken and two skipped. With a length of 2,
            // the missing high bytes stay zero and their diseases read as not set.
            const int taken = std::min<int>(info.SizeFixedExtraVars, 4);
            if (!in.Take(bytes, taken) || !in.Skip(info.SizeFixedExtraVars - taken)) return false;
            for (int i = 0; i < 4; ++i) second |= static_cast<uint32_t>(bytes[i]) << (8 * i);
            UnpackMask(info, 1, second);
        } else {
            // Written before the second mask existed, when ovarian cancer went
            // with the prostate flag.
            UnpackMask(info, 1, 0);
            info.Diseases[OvarianCancer][0] = info.Diseases[ProstateCancer][0];
        }
        if (t == 0) {
            if (!in.Byte(details.SizeOfFamilyBase)) return false;
            // Handled like the extra part: a shorter base leaves zeros and a longer one has its
            // tail skipped, so the next table starts at the right byte.
            uint8_t base[2] = {};
            const int taken = std::min<int>(details.SizeOfFamilyBase, 2);
            if (!in.Take(base, taken) || !in.Skip(details.SizeOfFamilyBase - taken)) return false;
            details.FHBase.NumberOfTables = base[0];
            details.FHBase.MustMeetAllTables = base[1];
            // Without a usable table count the block is read as a single table, and the rule about
            // meeting all tables is dropped.
            if (details.SizeOfFamilyBase == 0 || base[0] == 0 || base[0] > MaxCriteriaTables) {
                details.FHBase.NumberOfTables = 1;
                details.FHBase.MustMeetAllTables = 0;
            }
            count = details.FHBase.NumberOfTables;
        }
    }
    return true;
}

void WriteWeightByAge(BlockOut& out, TWeightDetailsNew& details) {
    // The clamp changes the caller's record and keeps the copy inside the array. ReadWeightByAge
    // refuses a larger count instead of cutting it down.
    details.NumTables = std::min<uint8_t>(details.NumTables, MaxAgeTables);
    out.Byte(details.IsUniSex);
    out.Byte(details.NumTables);
    out.Raw(details.WeightInfoNew, details.NumTables * sizeof(TWeightInfoNew));
}

// A count above the limit is refused before it sizes the copy, and Take then checks that the block
// really holds that many tables.
bool ReadWeightByAge(BlockIn& in, TWeightDetailsNew& details) {
    if (!in.Byte(details.IsUniSex) || !in.Byte(details.NumTables)) return false;
    if (details.NumTables > MaxAgeTables) return false;
    return in.Take(details.WeightInfoNew, details.NumTables * static_cast<int>(sizeof(TWeightInfoNew)));
}

void WriteFamilyByAge(BlockOut& out, TFamilyDetailsNew& details) {
    details.NumberOfAgeTables = std::min<uint8_t>(details.NumberOfAgeTables, MaxAgeTables);
    out.Byte(details.NumberOfAgeTables);
    for (int a = 0; a < details.NumberOfAgeTables; ++a) {
        TFamilyDetailsAge& age = details.fiAge[a];
        age.FHBase.NumberOfTables = std::min<uint8_t>(age.FHBase.NumberOfTables, MaxCriteriaTables);
        out.Byte(age.AgeFrom);
        out.Byte(age.AgeTo);
        out.Byte(age.SizeOfFamilyBase);
        out.Byte(age.FHBase.NumberOfTables);
        out.Byte(age.FHBase.MustMeetAllTables);
        // The family structs are stored whole here, unlike the packed masks WriteFamily uses for
        // the single table, so the two formats cannot share a reader.
        out.Raw(age.fi, age.FHBase.NumberOfTables * sizeof(TFamilyInfo));
    }
}

bool ReadFamilyByAge(BlockIn& in, TFamilyDetailsNew& details) {
    if (!in.Byte(details.NumberOfAgeTables) || details.NumberOfAgeTables > MaxAgeTables) return false;
    for (int a = 0; a < details.NumberOfAgeTables; ++a) {
        TFamilyDetailsAge& age = details.fiAge[a];
        if (!in.Byte(age.AgeFrom) || !in.Byte(age.AgeTo) || !in.Byte(age.SizeOfFamilyBase) ||
            !in.Byte(age.FHBase.NumberOfTables) || !in.Byte(age.FHBase.MustMeetAllTables))
            return false;
        // Checked separately for each age table, since this count sizes the copy into that table's
        // own fi array.
        if (age.FHBase.NumberOfTables > MaxCriteriaTables) return false;
        if (!in.Take(age.fi, age.FHBase.NumberOfTables * static_cast<int>(sizeof(TFamilyInfo)))) return false;
    }
    return true;
}

// Each age table takes a fixed 27 bytes: two ages, a base of 3, four bytes from Reckless and six
// rows of 3.
void WriteDrivingByAge(BlockOut& out, TDrivingDetailsNew& details) {
    details.NumberOfAgeTables = std::min<uint8_t>(details.NumberOfAgeTables, MaxAgeTables);
    out.Byte(details.NumberOfAgeTables);
    for (int a = 0; a < details.NumberOfAgeTables; ++a) {
        const TDrivingDetailsAge& age = details.ddAge[a];
        out.Byte(age.AgeFrom);
        out.Byte(age.AgeTo);
        out.Raw(&age.DBase, sizeof age.DBase);
        out.Raw(&age.di.Reckless, 4);
        // All six rows, whatever the table count says.
        for (int t = 0; t < MaxCriteriaTables; ++t)
            for (int s = 0; s < 2; ++s) WriteDrivingRows(out, age.di.DrivingRow[t][s], true);
    }
}

bool ReadDrivingByAge(BlockIn& in, TDrivingDetailsNew& details) {
    if (!in.Byte(details.NumberOfAgeTables) || details.NumberOfAgeTables > MaxAgeTables) return false;
    for (int a = 0; a < details.NumberOfAgeTables; ++a) {
        TDrivingDetailsAge& age = details.ddAge[a];
        if (!in.Byte(age.AgeFrom) || !in.Byte(age.AgeTo) || !in.Take(&age.DBase, sizeof age.DBase) ||
            !in.Take(&age.di.Reckless, 4))
            return false;
        // Reads all six rows to match the writer. Stopping at the table count would leave the next
        // age table starting in the middle of this one.
        for (int t = 0; t < MaxCriteriaTables; ++t)
            for (int s = 0; s < 2; ++s)
                if (!ReadDrivingRow(in, age.di.DrivingRow[t][s], true)) return false;
    }
    return true;
}

// A part writer's failure, named after the part.
template <typename Write>
bool WritePart(const char* failure, Write write) {
    try {
        return write();
    } catch (const ExceptionError& e) {
        // A null name marks a part whose errors go on unchanged; otherwise the original error data
        // is wrapped under the part's name.
        if (!failure) throw;
        throw ExceptionError(failure, e.GetData());
    }
}

}  // namespace

void _Health::OpenFile(_VFile& file, const char* name, bool readOnly) {
    if (file.IsOpen()) return;
    // The remembered record is matched by the address of the _VFile, so the same object opened on
    // another file would otherwise appear to be still at the old node.
    Forget();
    if (FileExists(name))
        file.Open(name, HealthFileVersion, false, readOnly);
    else
        file.Open(name, HealthFileVersion, true, true);
}

void _Health::CloseFile(_VFile& file) {
    Forget();
    file.Close();
}

// Tries the cheapest route first: the remembered node itself, then its next sibling, then a search
// by key. Walking records 1, 2, 3 in order therefore needs only the first search. On success the
// file stands at the record's node.
bool _Health::SeekRecord(_VFile& file, int n, bool create) {
    if (n < 1) return false;
    bool found = false;
    if (recordFile_ == &file && recordNumber_ == n) {
        file.Seek(recordNode_);
        found = true;
    } else if (recordFile_ == &file && recordNumber_ == n - 1) {
        file.Seek(recordNode_);
        found = file.NextSibling();
        // Writing one past the last record appends a sibling. Appending does not move the
        // position, hence the second NextSibling.
        if (!found && create) {
            file.AppendSibling();
            found = file.NextSibling();
        }
    }
    if (!found) {
        // Dropped before the search so that a failed or throwing lookup leaves no remembered
        // record behind.
        Forget();
        const std::string key = RecordKey(n);
        if (!(create ? file.FindOrCreate(key.c_str()) : file.Find(key.c_str()))) return false;
    }
    recordFile_ = &file;
    recordNumber_ = n;
    recordNode_ = file.Where();
    return true;
}

// Level 0 is the record's first child, so reaching a level takes level + 1 steps down; the single
// family table at level 5 takes six. With create, missing nodes on the way are made too, and they
// have no block until one is written.
bool _Health::SeekPart(_VFile& file, int32_t recordNode, int level, bool create) {
    file.Seek(recordNode);
    for (int i = 0; i <= level; ++i) {
        if (file.FirstChild()) continue;
        if (!create) return false;
        file.AppendChild();
        if (!file.FirstChild()) return false;
    }
    return true;
}

// Keeps the ten bytes in fileHeader, which WriteFileHeader writes back as it finds them. A caller
// that wants to preserve the existing header must read it before writing.
void _Health::ReadFileHeader(_VFile& file) {
    file.SeekRoot();
    file.ReadData(fileHeader, FileHeaderSize);
}

void _Health::WriteFileHeader(_VFile& file) {
    file.SeekRoot();
    file.WriteData(fileHeader, FileHeaderSize);
}

int _Health::ReadBlock(_VFile& file) {
    VFileNode node;
    file.ReadNode(node, true);
    // A node may exist only to hold deeper parts. The -1 sets that case apart from a block of
    // length 0, which is present but too short to decode.
    if (node.data == -1) return -1;
    // The length comes from the file, so it is limited to the work buffer. Of a block longer than
    // 5000 bytes only the first 5000 are read.
    const int length = std::clamp<int>(node.length, 0, WorkBufferSize);
    file.ReadData(work_, length);
    return length;
}

bool _Health::ReadHeader(_VFile& file, THealthProdRecord& record) {
    const int length = ReadBlock(file);
    if (length < 0) return false;
    BlockIn in(work_, length);
    THealthProdHeader& header = record.ProductHeader;
    TBaseHealthProdHeader base;
    if (!in.Take(&base, sizeof base)) return false;
    // Checked before the count sizes the copy into SecondaryCodes. HdrBase is assigned only after
    // both takes succeed.
    if (base.NumSecondaryCodes > MaxSecondaryCodes) return false;
    if (!in.Take(header.SecondaryCodes, base.NumSecondaryCodes * 5)) return false;
    header.HdrBase = base;
    // Codes are fixed 5-byte fields, and the last byte is forced to zero so that they can be used
    // as C strings whatever the file holds.
    header.HdrBase.ProdCode[4] = '\0';
    for (int i = 0; i < base.NumSecondaryCodes; ++i) header.SecondaryCodes[i][4] = '\0';
    return true;
}

// Works on whatever ReadBlock last placed in work_, so length must be that call's result and no
// other block may be read in between.
bool _Health::DecodePart(int level, int length, THealthProdRecord& record) {
    BlockIn in(work_, length);
    switch (PartAtLevel[level]) {
        case PartTobacco: return ReadTobacco(in, record.TobaccoInfo);
        case PartWeight: return ReadWeight(in, record.WeightInfo);
        case PartBloodPressure:
            return ReadRangeTables<TBPressureInfo, sizeof(TBPressureRow)>(in, record.BPDetails.BPBase,
                                                                          record.BPDetails.bpi, BloodPressureBaseSize);
        case PartCholesterol:
            return ReadRangeTables<TCholesterolInfo, sizeof(TCholesterolRow)>(in, record.CDetails.CBase,
                                                                              record.CDetails.ci, CholesterolBaseSize);
        case PartDriving: return ReadDriving(in, record.DDetails);
        case PartFamily: return ReadFamily(in, record.FHDetails);
        case PartSubstanceAbuse: return in.Take(&record.SADetails.sa, sizeof record.SADetails.sa);
        case PartWeightByAge: return ReadWeightByAge(in, record.WeightDetailsNew);
        case PartFamilyByAge: return ReadFamilyByAge(in, record.FHDetailsNew);
        case PartDrivingByAge: return ReadDrivingByAge(in, record.DrivingDetailsNew);
        default: return false;
    }
}

bool _Health::ReadHealthProdRecord(_VFile& file, int n, THealthProdRecord& record) {
    // The parts read so far; after a failure the record claims no other.
    _BitClass read;
    try {
        if (!SeekRecord(file, n, false)) return false;
        const int32_t node = file.Where();
        if (!ReadHeader(file, record)) return false;
        const _BitClass claimed(record.ProductHeader.HdrBase.ValidBits);
        // Starts from the claimed bits with every part stored in the chain cleared, so bits that
        // belong to no level are kept. A part's bit returns only once it has decoded.
        read = claimed;
        for (int level = 0; level < PartLevels; ++level) read.ClearBit(PartAtLevel[level]);
        for (int level = 0; level < PartLevels; ++level) {
            const int part = PartAtLevel[level];
            if (!claimed.TestBit(part)) continue;
            // Each part is reached afresh from the record node, so a block that does not decode
            // does not stop the parts below it. A missing node does, because they hang under it.
            if (SeekPart(file, node, level, false)) {
                const int length = ReadBlock(file);
                if (length >= 0 && DecodePart(level, length, record)) read.MarkBit(part);
            }
        }
        record.ProductHeader.HdrBase.ValidBits = read.GetData();
        // True only when every claimed part was read. A false result can still leave usable parts,
        // and ValidBits says which.
        return read.GetData() == claimed.GetData();
    } catch (const ExceptionError& e) {
        record.ProductHeader.HdrBase.ValidBits = read.GetData();
        ReportReadFailure("In ReadHealthProdRecord, ", e);
        return false;
    }
}

void _Health::ReportReadFailure(const char* operation, const ExceptionError& error) {
    if (readFailureReported_) return;
    // Set before the report goes out, so at most one read failure is reported for this store, even
    // when it serves several files.
    readFailureReported_ = true;
    ExceptionError report(operation, error.GetData());
    ReportEngineError(report.GetData());
}

bool _Health::WriteHealthProdRecord(_VFile& file, int n, THealthProdRecord& record) {
    try {
        THealthProdHeader& header = record.ProductHeader;
        // Clamped in the caller's record before the header is encoded, so the stored count matches
        // the number of codes that follow it.
        if (header.HdrBase.NumSecondaryCodes > MaxSecondaryCodes) header.HdrBase.NumSecondaryCodes = MaxSecondaryCodes;
        if (!SeekRecord(file, n, true)) return false;
        const int32_t node = file.Where();
        BlockOut head;
        head.Raw(&header.HdrBase, sizeof header.HdrBase);
        head.Raw(header.SecondaryCodes, header.HdrBase.NumSecondaryCodes * 5u);
        if (!head.WriteTo(file)) return false;

        // Parts are chosen by the bits just stored in the header, so the caller must set ValidBits
        // before the call. The parts are written after the header and without rollback: a failure
        // leaves the header and earlier parts in the file.
        const _BitClass bits(header.HdrBase.ValidBits);
        // Each part goes to its own level; a failed step fails every later one.
        auto part = [&](int level, const char* failure, auto encode) {
            return WritePart(failure, [&] {
                // Encoding comes before SeekPart, so a part that throws while being encoded
                // creates no nodes and leaves its old block alone.
                BlockOut out;
                encode(out);
                return SeekPart(file, node, level, true) && out.WriteTo(file);
            });
        };
        // Drops the block but keeps the node, because the deeper parts hang under it. It reports
        // success even when the level cannot be reached.
        auto detach = [&](int level) {
            if (SeekPart(file, node, level, true)) file.ClearData();
            return true;
        };
        bool ok = true;
        if (bits.TestBit(PartTobacco)) ok = part(0, nullptr, [&](BlockOut& out) { WriteTobacco(out, record.TobaccoInfo); });
        if (ok && bits.TestBit(PartWeight))
            ok = part(1, nullptr, [&](BlockOut& out) { WriteWeight(out, record.WeightInfo); });
        else if (ok && bits.TestBit(PartWeightByAge))
            ok = detach(1);  // no stale single table beside the tables by age
        if (ok && bits.TestBit(PartBloodPressure))
            ok = part(2, "Write Blood Pressure Failed", [&](BlockOut& out) {
                WriteRangeTables<TBPressureInfo, sizeof(TBPressureRow)>(out, record.BPDetails.BPBase,
                                                                        record.BPDetails.bpi, BloodPressureBaseSize);
            });
        if (ok && bits.TestBit(PartCholesterol))
            ok = part(3, "Write Cholesterol Failed", [&](BlockOut& out) {
                WriteRangeTables<TCholesterolInfo, sizeof(TCholesterolRow)>(out, record.CDetails.CBase,
                                                                            record.CDetails.ci, CholesterolBaseSize);
            });
        if (ok && bits.TestBit(PartDriving))
            ok = part(4, "Write Driving History Failed", [&](BlockOut& out) { WriteDriving(out, record.DDetails); });
        // The block by age is cleared before the single table is written. If the record claims
        // both, level 8 is written again further down, so this order must stay.
        if (ok && bits.TestBit(PartFamily))
            ok = detach(8) &&
                 part(5, "Write Family History Failed", [&](BlockOut& out) { WriteFamily(out, record.FHDetails); });
        else if (ok && bits.TestBit(PartFamilyByAge))
            ok = detach(5);
        if (ok && bits.TestBit(PartSubstanceAbuse))
            ok = part(6, "Write Substance Abuse Failed",
                      [&](BlockOut& out) { out.Raw(&record.SADetails.sa, sizeof record.SADetails.sa); });
        if (ok && bits.TestBit(PartWeightByAge))
            ok = part(7, nullptr, [&](BlockOut& out) { WriteWeightByAge(out, record.WeightDetailsNew); });
        if (ok && bits.TestBit(PartFamilyByAge))
            ok = part(8, "Write Family History Failed",
                      [&](BlockOut& out) { WriteFamilyByAge(out, record.FHDetailsNew); });
        if (ok && bits.TestBit(PartDrivingByAge))
            ok = part(9, "Write Driving Details Failed",
                      [&](BlockOut& out) { WriteDrivingByAge(out, record.DrivingDetailsNew); });
        return ok;
    } catch (const ExceptionError& e) {
        ExceptionError report("In WriteHealthProdRecord, ", e.GetData());
        ReportEngineError(report.GetData());
        return false;
    }
}

bool _Health::ReadNextProdRecord(_VFile& file, int n, THealthProdRecord& record) {
    // Cleared up front so that a record without a substance abuse block does not keep the previous
    // record's values.
    record.SADetails = {};
    if (n == 1) {
        file.SeekRoot();
        if (!file.FirstChild()) return false;
    } else {
        // The value of n is used only to tell the first record from a later one, so a pass must
        // begin with n = 1 to set the starting node.
        if (lastNode_ < 0) return false;
        file.Seek(lastNode_);
        if (!file.NextSibling()) return false;
    }
    // Stored before the header is read, so after a damaged header the next call moves on to the
    // following record. ReadProdHeaderAt shares this position, and mixing the two calls advances
    // both.
    lastNode_ = file.Where();
    if (!ReadHeader(file, record)) return false;
    _BitClass bits(record.ProductHeader.HdrBase.ValidBits);
    bool complete = true;
    int level = 0;
    // Goes one child deeper on each pass without returning to the record node, so the whole chain
    // is walked once. Decoding never sets a bit; it only clears those of parts that are absent or
    // do not fit.
    for (; level < PartLevels; ++level) {
        if (!file.FirstChild()) {
            complete = false;
            break;
        }
        const int length = ReadBlock(file);
        if (length < 0) {
            // A node kept without its block (the single table beside the
            // tables by age) stands for a part the record does not hold.
            bits.ClearBit(PartAtLevel[level]);
            continue;
        }
        if (!DecodePart(level, length, record)) {
            bits.ClearBit(PartAtLevel[level]);
            complete = false;
        }
    }
    // Parts below the last level reached would otherwise be judged on what an
    // earlier record left in the buffer.
    for (; level < PartLevels; ++level) bits.ClearBit(PartAtLevel[level]);
    record.ProductHeader.HdrBase.ValidBits = bits.GetData();
    return complete;
}

bool _Health::ReadProdHeaderAt(_VFile& file, int n, THealthProdRecord& record) {
    if (n == 1) {
        file.SeekRoot();
        if (!file.FirstChild()) return false;
    } else {
        if (lastNode_ < 0) return false;
        file.Seek(lastNode_);
        if (!file.NextSibling()) return false;
    }
    lastNode_ = file.Where();
    return ReadHeader(file, record);
}

bool _Health::DeleteProdRecord(_VFile& file, int n) {
    // Deleting shifts the numbers of the records that follow, so a remembered number could point
    // at the wrong node.
    Forget();
    if (n < 1) return false;
    // The node is unlinked through its predecessor: deleting record 3 looks up "1.2", and the
    // former record 4 then answers to "1.3".
    if (n > 1) return file.UnlinkNext(RecordKey(n - 1).c_str()) != -1;
    file.SeekRoot();
    VFileNode root;
    const int32_t rootAt = file.ReadNode(root, true);
    if (!file.FirstChild()) return false;
    VFileNode first;
    file.ReadNode(first, true);
    // The first record has no sibling before it, so the root's child link is moved to the second
    // record instead. The position is returned to the root before writing, because FirstChild had
    // moved it.
    root.child = first.next;
    file.Seek(rootAt);
    file.WriteNode(root, true);
    return true;
}

}  // namespace health
