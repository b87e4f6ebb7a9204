#pragma once
// The health store: reads and writes one product criteria record of health.dat
// at a time. The file is a keyed node file (version "1.1"); record n is the
// root's n-th child, key "1.n", and each further part of the record lies one
// level deeper than the one before:
//   1.n                       header: HdrBase, then NumSecondaryCodes codes of 5 bytes
//   1.n.1                     tobacco, 6 bytes: allow flags as bits 0-4, five limits
//   1.n.1.1                   single weight table: IsUniSex, 62 bytes a sex
//   1.n.1.1.1                 blood pressure: base (3), per table and sex 6 + 6 x NumRanges
//   1.n.1.1.1.1               cholesterol: base (3), per table and sex 6 + 8 x NumRanges
//   1.n.1.1.1.1.1             single driving table: base (3), four years, 3-byte rows
//   1.n.1.1.1.1.1.1           single family table: 15 bytes a table (two cutoffs,
//                             first disease mask, 4, second mask), the base after table 0
//   1.n.1.1.1.1.1.1.1         substance abuse, 4 bytes
//   1.n.1.1.1.1.1.1.1.1       weight by age: IsUniSex, NumTables, 126 bytes a table
//   1.n.1.1.1.1.1.1.1.1.1     family by age: count, per table 5 + 35 x NumberOfTables
//   1.n.1.1.1.1.1.1.1.1.1.1   driving by age: count, 27 bytes a table (TimePeriod big-endian)
// The root's data block is a 10-byte file header, kept but never interpreted.
// Counts read from a block are checked against the block and the record: a
// block that does not fit reads as a missing part.

#include <cstdint>

#include "engine/base/exception_error.h"
#include "engine/base/vfile.h"
#include "engine/health/health_records.h"

namespace health {

inline constexpr const char* HealthFileVersion = "1.1";
inline constexpr int FileHeaderSize = 10;

class _Health {
public:
    static constexpr int WorkBufferSize = 5000;
    static constexpr int16_t CholesterolBaseSize = 6;
    static constexpr int16_t BloodPressureBaseSize = 6;
    static constexpr int16_t DrivingBaseSize = 4;

    // Opens an existing file (read-only when asked) or creates it; nothing when
    // the file is open. A stored version other than "1.1" throws.
    void OpenFile(_VFile& file, const char* name, bool readOnly);
    void CloseFile(_VFile& file);
    void ReadFileHeader(_VFile& file);
    void WriteFileHeader(_VFile& file);

    // Reads record n by key. A part whose node or block is missing, or whose
    // block does not fit, has its bit cleared and makes the result false.
    // Errors are reported through the engine callback (ReportReadFailure) and
    // give false.
    bool ReadHealthProdRecord(_VFile& file, int n, THealthProdRecord& record);
    // Writes record n, creating nodes as needed. Normalises the caller's
    // counts the way they are stored. Errors are reported and give false.
    bool WriteHealthProdRecord(_VFile& file, int n, THealthProdRecord& record);
    // The sequential reader: n = 1 starts at the first record, any other n
    // takes the record after the one last reached. Reads every block down the
    // chain whatever ValidBits says; false at the first missing level.
    bool ReadNextProdRecord(_VFile& file, int n, THealthProdRecord& record);
    // Moves as ReadNextProdRecord does and reads only the header.
    bool ReadProdHeaderAt(_VFile& file, int n, THealthProdRecord& record);
    // Unlinks product node n; its blocks stay in the file until re-optimised.
    bool DeleteProdRecord(_VFile& file, int n);

    // A damaged file is named once for the life of the store: every product
    // read after the damage would otherwise say it again.
    void ReportReadFailure(const char* operation, const ExceptionError& error);

    uint8_t fileHeader[FileHeaderSize] = {};

private:
    // Moves to record n's node (made when create); remembers where the last
    // one was, so that records written or read one after another do not walk
    // the whole chain each time.
    bool SeekRecord(_VFile& file, int n, bool create);
    // From the record node at recordNode down to the part at level.
    bool SeekPart(_VFile& file, int32_t recordNode, int level, bool create);
    void Forget() { recordFile_ = nullptr; }

    // The block of the node at the current position into the work buffer;
    // -1 when the node has none.
    int ReadBlock(_VFile& file);
    bool ReadHeader(_VFile& file, THealthProdRecord& record);
    // Reads the part of one level (0 tobacco ... 10 driving by age) from the
    // work buffer's length bytes; false when the block does not fit.
    bool DecodePart(int level, int length, THealthProdRecord& record);

    int32_t lastNode_ = -1;
    const _VFile* recordFile_ = nullptr;
    int recordNumber_ = 0;
    int32_t recordNode_ = -1;
    bool readFailureReported_ = false;
    uint8_t work_[WorkBufferSize] = {};
};

// The part stored at each level below the header, in key order.
inline constexpr int PartLevels = 10;
inline constexpr int PartAtLevel[PartLevels] = {PartTobacco,     PartWeight,         PartBloodPressure, PartCholesterol,
                                                PartDriving,     PartFamily,         PartSubstanceAbuse, PartWeightByAge,
                                                PartFamilyByAge, PartDrivingByAge};

}  // namespace health
