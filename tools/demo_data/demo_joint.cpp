// joint.tab of the demo set: the joint age tables of the joint products that
// look their equivalent single life up, one member per product and joint type.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/quote/joint/joint_table_writer.h"
#include "tools/demo_data/demo_files.h"

namespace {

// The two classes (0 MN, 1 MS, 2 FN, 3 FS) of each table code.
struct ClassPair {
    char code;
    int first;
    int second;
};
constexpr ClassPair kPairs[] = {{'1', 0, 0}, {'2', 0, 1}, {'3', 0, 2}, {'4', 0, 3}, {'5', 1, 1},
                                {'6', 1, 2}, {'7', 1, 3}, {'8', 2, 2}, {'9', 2, 3}, {'0', 3, 3}};

// A life's age on a male non-smoker basis: smokers are older, women younger.
int BasisAge(int riskClass, int age) {
    static constexpr int kShift[] = {0, 6, -4, 2};
    return age + kShift[std::clamp(riskClass, 0, 3)];
}

// Years added to the older age for first-to-die, by the difference of the
// two basis ages: the closer the lives, the likelier one of them dies soon.
int FirstDeathLoading(int difference) {
    if (difference <= 1) return 7;
    if (difference <= 3) return 6;
    if (difference <= 6) return 5;
    if (difference <= 9) return 4;
    if (difference <= 14) return 3;
    if (difference <= 19) return 2;
    return 1;
}

// Years taken off the younger age for last-to-die.
int SecondDeathCredit(int difference) {
    if (difference <= 1) return 9;
    if (difference <= 3) return 8;
    if (difference <= 6) return 7;
    if (difference <= 9) return 6;
    if (difference <= 14) return 5;
    if (difference <= 19) return 4;
    return 3;
}

// Members: product code, joint type, whether all ten class pairs are stored
// (an adjusted lookup reads only table '1').
struct DemoMember {
    const char* code;
    char jointType;
    bool allPairs;
};
constexpr DemoMember kMembers[] = {
    {"AETN", '1', true},
    {"STUT", '1', false},
    {"BMTR", '2', true},
    {"INDW", '3', true},
};

}  // namespace

int DemoJointTableAge(char jointType, int firstClass, int firstAge, int secondClass, int secondAge) {
    const int a = BasisAge(firstClass, firstAge);
    const int b = BasisAge(secondClass, secondAge);
    const int difference = std::abs(a - b);
    int age;
    switch (jointType) {
    case '1': age = std::max(a, b) + FirstDeathLoading(difference); break;
    case '2': age = std::min(a, b) - SecondDeathCredit(difference); break;
    // Premiums stop at the first death: fewer years pay for the same cover.
    case '3': age = std::min(a, b) - SecondDeathCredit(difference) + 5; break;
    default: return -1;
    }
    if (age > 90) return -1;
    return std::max(age, 18);
}

void WriteJointTables(DemoContext& context) {
    JointTableWriter writer;
    for (const DemoMember& member : kMembers) {
        std::map<char, JointCellSource> tables;
        for (const ClassPair& pair : kPairs) {
            if (!member.allPairs && pair.code != '1') continue;
            const char type = member.jointType;
            tables[pair.code] = [type, pair](int firstAge, int secondAge) {
                JointCell cell;
                cell.Age = static_cast<int8_t>(DemoJointTableAge(type, pair.first, firstAge, pair.second, secondAge));
                return cell;
            };
        }
        writer.AddMember(std::string(member.code) + ".JL" + member.jointType, JointMemberShape{}, tables);
    }
    writer.Write("joint.tab");
    context.Wrote("joint.tab");
}
