/*
 * Builds the bytes of a joint.tab in memory and writes them out in one step. MemberData lays out
 * one member as header, cells and bitmaps, using the same row rules as the reader so that both
 * agree on every address. AddMember wraps that data in a member header through AddRawMember, and
 * members lie in the file in the order they were added.
 */
#include "engine/quote/joint/joint_table_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/file_replace.h"

namespace {

void AppendBitmap(std::string& out, const std::vector<bool>& bits) {
    std::string bytes((bits.size() + 7) / 8, '\0');
    // The first cell takes the top bit, as LookUp expects: cell 10 sets 0x20 in byte 1.
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) bytes[i / 8] = static_cast<char>(bytes[i / 8] | (0x80 >> (i % 8)));
    out += bytes;
}

}  // namespace

std::string JointTableWriter::MemberData(const JointMemberShape& shape,
                                         const std::map<char, JointCellSource>& tables) {
    // Zeroed first, so the unused bytes and the flags of absent tables are written as 0.
    JointTableHeader header{};
    header.FirstMinAge = shape.FirstMinAge;
    header.FirstMaxAge = shape.FirstMaxAge;
    header.SecondMinAge = shape.SecondMinAge;
    header.SecondMaxAge = shape.SecondMaxAge;
    header.HasMaleBits = shape.HasMaleBits ? 1 : 0;
    header.HasSmokerBits = shape.HasSmokerBits ? 1 : 0;
    for (const auto& table : tables) header.TablePresent[JointTableIndex(table.first)] = 1;

    std::string out(reinterpret_cast<const char*>(&header), sizeof header);
    // Walks the stored order and not the map, which would put '0' first although its table is
    // stored last.
    for (int index = 0; index < 10; ++index) {
        char code = kJointTableOrder[index];
        auto table = tables.find(code);
        if (table == tables.end()) continue;
        std::vector<bool> male, smoker;
        int rows = shape.FirstMaxAge - shape.FirstMinAge + 1;
        for (int row = 0; row < rows; ++row) {
            // Has to match the first column LookUp computes, or ages would be read from the wrong
            // cells.
            int firstColumn = shape.SecondMinAge + (IsTriangularJointTable(code) ? row : 0);
            int length = JointRowLength(header, code, row);
            for (int column = 0; column < length; ++column) {
                JointCell cell = table->second(shape.FirstMinAge + row, firstColumn + column);
                out += static_cast<char>(cell.Age);
                male.push_back(cell.Male);
                smoker.push_back(cell.Smoker);
            }
        }
        if (shape.HasMaleBits) AppendBitmap(out, male);
        if (shape.HasSmokerBits) AppendBitmap(out, smoker);
    }
    return out;
}

JointTableWriter& JointTableWriter::AddMember(const std::string& name, const JointMemberShape& shape,
                                              const std::map<char, JointCellSource>& tables) {
    std::string data = MemberData(shape, tables);
    return AddRawMember(name, static_cast<int32_t>(data.size()), data);
}

JointTableWriter& JointTableWriter::AddRawMember(const std::string& name, int32_t declaredLength,
                                                 const std::string& data) {
    JointMemberHeader header{};
    // Longer names are cut at 13 bytes; shorter ones keep the zeros set above as their end.
    std::memcpy(header.MemberName, name.data(), std::min(name.size(), sizeof header.MemberName));
    header.MemberLength = declaredLength;
    bytes_.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes_ += data;
    return *this;
}

void JointTableWriter::Write(const char* fileName) const {
    ReplaceFileContents(fileName, bytes_.data(), bytes_.size());
}
