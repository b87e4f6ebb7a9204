/*
 * Finds equivalent ages and flag bits in joint.tab by working out their address, since the file
 * holds no index of its tables. FindMember walks the chain of member headers from the start of the
 * file and remembers where the wanted data begins and how long it is. LookUp then works inside
 * that member through Seek and Read, which refuse positions outside it. Open comes first and
 * FindMember must succeed before LookUp; a search that finds nothing leaves the earlier selection
 * in place, so its result has to be checked.
 */
#include "engine/quote/joint/joint_table.h"

#include <strings.h>

#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"

namespace {

// Both ends count, so ages 18 to 85 span 68; a reversed range spans 0 instead of going negative.
int AgeSpan(int lowest, int highest) {
    return highest >= lowest ? highest - lowest + 1 : 0;
}

}  // namespace

int JointTableIndex(char code) {
    // strchr also matches the closing zero byte of the list, hence the extra test of code.
    const char* at = std::strchr(kJointTableOrder, code);
    return at && code ? static_cast<int>(at - kJointTableOrder) : 0;
}

bool IsTriangularJointTable(char code) {
    return code == '1' || code == '5' || code == '8' || code == '0';
}

int JointRowLength(const JointTableHeader& header, char code, int row) {
    int length = AgeSpan(header.SecondMinAge, header.SecondMaxAge);
    if (IsTriangularJointTable(code)) length -= row;
    // Rows of a triangular table run out when the first life has more ages than the second; those
    // rows hold no cells.
    return length > 0 ? length : 0;
}

int32_t JointTableCells(const JointTableHeader& header, char code) {
    // Summed by rows rather than by the closed formula: with unequal age ranges
    // only the row sum agrees with where the rows really start.
    int rows = AgeSpan(header.FirstMinAge, header.FirstMaxAge);
    int32_t cells = 0;
    for (int row = 0; row < rows; ++row) cells += JointRowLength(header, code, row);
    return cells;
}

int32_t JointTableBytes(const JointTableHeader& header, char code) {
    int32_t cells = JointTableCells(header, code);
    // Rounded up to whole bytes: a triangular table for 18 to 85 has 2346 cells and needs 294
    // bytes per bitmap.
    int32_t bitmap = (cells + 7) / 8;
    return cells + (header.HasMaleBits ? bitmap : 0) + (header.HasSmokerBits ? bitmap : 0);
}

void _JT::Open() {
    const char* name = "joint.tab";
    if (info_ && info_->Network && !info_->Master) name = "..\\..\\joint.tab";
    // Damaged throws past the builders' Close, so the file can still be open from an earlier
    // build.
    if (IsOpen()) Close();
    if (!FileExists(name)) return;
    xrfile::Open(name, true);
    fileSize_ = Size();
    MemberStart = 0;
    memberLength_ = 0;
}

void _JT::Close() {
    if (IsOpen()) xrfile::Close();
    MemberStart = 0;
    memberLength_ = 0;
}

void _JT::Damaged(const char* what) {
    throw ExceptionError("Damaged joint age table", FileName(), what);
}

int _JT::FindMember(const char* name) {
    if (!IsOpen()) return 0;
    int32_t position = 0;
    for (;;) {
        xrfile::Seek(position);
        JointMemberHeader header;
        // A short read is the normal end of the search, met after the last member.
        if (filebase::Read(&header, sizeof header, false) != static_cast<int>(sizeof header)) return 0;
        // A full 13-character name has no room for its zero byte.
        char found[sizeof header.MemberName + 1];
        std::memcpy(found, header.MemberName, sizeof header.MemberName);
        found[sizeof header.MemberName] = '\0';
        int32_t dataStart = position + static_cast<int32_t>(sizeof header);
        // A negative length would walk backwards for ever, a long one past the end.
        if (header.MemberLength < 0 || header.MemberLength > fileSize_ - dataStart) Damaged(found);
        if (strcasecmp(found, name) == 0) {
            MemberStart = dataStart;
            memberLength_ = header.MemberLength;
            return 1;
        }
        position = dataStart + header.MemberLength;
    }
}

void _JT::Seek(int32_t offset) {
    // The position just behind the data is allowed; Read still refuses to take bytes there.
    if (offset < 0 || offset > memberLength_) Damaged("(position outside the member)");
    xrfile::Seek(MemberStart + offset);
}

void _JT::Read(void* buffer, int count) {
    int32_t offset = xrfile::Where() - MemberStart;
    // Compared by subtraction, so a huge count cannot overflow a sum.
    if (count < 0 || offset < 0 || count > memberLength_ - offset) Damaged("(read past the member)");
    filebase::Read(buffer, count, true);
}

int _JT::LookUp(char code, char kind, int firstAge, int secondAge) {
    if (!IsOpen() || memberLength_ == 0) return -1;
    JointTableHeader header;
    Seek(0);
    Read(&header, sizeof header);
    if (firstAge < header.FirstMinAge || firstAge > header.FirstMaxAge) return -1;
    if (secondAge < header.SecondMinAge || secondAge > header.SecondMaxAge) return -1;

    int index = JointTableIndex(code);
    if (!header.TablePresent[index]) return -1;
    // An unknown code was mapped to the first table, so the code is replaced to keep the triangle
    // test in step with it.
    code = kJointTableOrder[index];
    int32_t start = static_cast<int32_t>(sizeof header);
    // Absent tables take no room in the member and must not be counted.
    for (int before = 0; before < index; ++before)
        if (header.TablePresent[before]) start += JointTableBytes(header, kJointTableOrder[before]);

    int row = firstAge - header.FirstMinAge;
    int32_t cellsBefore = 0;
    // In a triangular table for 18 to 85, first age 20 is row 2 and has 68 + 67 = 135 cells before
    // it.
    for (int earlier = 0; earlier < row; ++earlier) cellsBefore += JointRowLength(header, code, earlier);
    int firstColumn = header.SecondMinAge + (IsTriangularJointTable(code) ? row : 0);
    int length = JointRowLength(header, code, row);
    int column = secondAge - firstColumn;
    // Below the diagonal of a triangular table there is no cell.
    if (column < 0 || column >= length) return -1;

    if (kind == '1') {
        char rowCells[700];
        if (length > static_cast<int>(sizeof rowCells)) Damaged("(row too long)");
        Seek(start + cellsBefore);
        Read(rowCells, length);
        return static_cast<int8_t>(rowCells[column]);
    }
    if (kind != '2' && kind != '3') return -1;
    if (kind == '2' && !header.HasMaleBits) return -1;
    if (kind == '3' && !header.HasSmokerBits) return -1;
    int32_t cells = JointTableCells(header, code);
    int32_t bitmapStart = start + cells;
    // The male bitmap, when there is one, lies between the cells and the smoker bitmap.
    if (kind == '3' && header.HasMaleBits) bitmapStart += (cells + 7) / 8;
    // Only the byte that holds the cell's bit is read, so a bitmap of any size works.
    int32_t bit = cellsBefore + column;
    uint8_t byte = 0;
    Seek(bitmapStart + bit / 8);
    Read(&byte, 1);
    // Bits run from the top of each byte: cell 10 is in byte 1, shifted down by 5.
    return (byte >> (7 - bit % 8)) & 1;
}
