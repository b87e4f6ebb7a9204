#pragma once
// joint.tab: the joint age tables, one member per joint product and joint type
// (names such as "AETN.JL1"), and _JT, its reader. A member holds up to ten
// tables of equivalent ages, one per pair of risk classes of the two lives,
// optionally followed by male and smoker bitmaps of the same cells.

#include <cstdint>
#include <cstddef>

#include "engine/base/xrfile.h"

struct TInfoRec;
struct JointAgeEntry;

#pragma pack(push, 1)
// Member header, 17 bytes, repeated through joint.tab before each member's data:
//   0 MemberName (13, zero-terminated, any case)  13 MemberLength (int32, data bytes)
struct JointMemberHeader {
    char MemberName[13];
    int32_t MemberLength;
};
static_assert(sizeof(JointMemberHeader) == 17);
static_assert(offsetof(JointMemberHeader, MemberLength) == 13);

// Table header, 97 bytes, at the start of every member's data in joint.tab:
//   0 unused (81)  81 FirstMinAge  82 FirstMaxAge  83 SecondMinAge  84 SecondMaxAge
//   85 TablePresent (10, tables '1'..'9','0')  95 HasMaleBits  96 HasSmokerBits
struct JointTableHeader {
    uint8_t Unused[81];
    int8_t FirstMinAge;
    int8_t FirstMaxAge;
    int8_t SecondMinAge;
    int8_t SecondMaxAge;
    uint8_t TablePresent[10];
    uint8_t HasMaleBits;
    uint8_t HasSmokerBits;
};
static_assert(sizeof(JointTableHeader) == 97);
static_assert(offsetof(JointTableHeader, FirstMinAge) == 81);
static_assert(offsetof(JointTableHeader, SecondMaxAge) == 84);
static_assert(offsetof(JointTableHeader, TablePresent) == 85);
static_assert(offsetof(JointTableHeader, HasMaleBits) == 95);
static_assert(offsetof(JointTableHeader, HasSmokerBits) == 96);
#pragma pack(pop)

// The table codes in the order their tables are stored.
inline constexpr char kJointTableOrder[] = "1234567890";

// Position of a table code in the stored order '1'..'9','0'; anything else counts
// as the first position.
int JointTableIndex(char code);
// The same-class tables '1', '5', '8', '0' store only the cells from the diagonal on.
bool IsTriangularJointTable(char code);
// Cells in one row of a table: a triangular table's row k starts k ages further
// along the second life and is k cells shorter. Never negative.
int JointRowLength(const JointTableHeader& header, char code, int row);
// Cells of a whole table, summed row by row (the addressing depends on this).
int32_t JointTableCells(const JointTableHeader& header, char code);
// Bytes of one stored table: cells plus the bitmaps the header announces.
int32_t JointTableBytes(const JointTableHeader& header, char code);

// Reader of joint.tab. The file is opened for one build of the joint array and
// closed at its end; only the position of the current member is kept between calls.
class _JT : public xrfile {
public:
    // Opens joint.tab in the working folder, or two folders up for a network user
    // who is not the master. A missing file leaves the reader closed.
    void Open();
    void Close();
    // Positions at the member's data; 0 when the reader is closed or no member of
    // that name (any case) exists.
    int FindMember(const char* name);
    void Seek(int32_t offset);
    // Reads within the current member; the file's own read stays reachable.
    using xrfile::Read;
    void Read(void* buffer, int count);
    // Kind '1' the cell (an age), '2' the male bit, '3' the smoker bit; -1 none.
    int LookUp(char code, char kind, int firstAge, int secondAge);

    // Fills the array for the settings record's FirstToDie; the number of entries.
    int BuildJointArray(TInfoRec* info, JointAgeEntry* entries, int size);
    int BuildFirstToDie(JointAgeEntry* entries, int size);
    int BuildLastToDie(JointAgeEntry* entries, int size);
    int BuildLastToDieFirstDeath(JointAgeEntry* entries, int size);

    int32_t MemberStart = 0;

private:
    void Damaged(const char* what);

    TInfoRec* info_ = nullptr;
    int32_t memberLength_ = 0;
    int32_t fileSize_ = 0;
};
