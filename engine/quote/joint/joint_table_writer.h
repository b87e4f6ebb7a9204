#pragma once
// Writes joint.tab files in the layout joint_table.h declares, for fixtures and
// tools: members of age tables filled cell by cell from a function.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/quote/joint/joint_table.h"

// One cell of a joint age table: the equivalent age and its two bitmap bits.
struct JointCell {
    int8_t Age = -1;
    bool Male = false;
    bool Smoker = false;
};

using JointCellSource = std::function<JointCell(int firstAge, int secondAge)>;

struct JointMemberShape {
    int8_t FirstMinAge = 18;
    int8_t FirstMaxAge = 85;
    int8_t SecondMinAge = 18;
    int8_t SecondMaxAge = 85;
    bool HasMaleBits = false;
    bool HasSmokerBits = false;
};

class JointTableWriter {
public:
    // Tables are keyed by their code '0'..'9'; the absent ones are marked so.
    JointTableWriter& AddMember(const std::string& name, const JointMemberShape& shape,
                                const std::map<char, JointCellSource>& tables);
    // A member with the given name bytes (up to 13, no zero byte added when it has
    // 13) and a declared length that need not match the data.
    JointTableWriter& AddRawMember(const std::string& name, int32_t declaredLength,
                                   const std::string& data);
    // The data of one member: header, tables, bitmaps.
    static std::string MemberData(const JointMemberShape& shape,
                                  const std::map<char, JointCellSource>& tables);
    const std::string& Bytes() const { return bytes_; }
    void Write(const char* fileName) const;

private:
    std::string bytes_;
};
