// The joint age table file (joint.tab): members found by name, cells looked up
// across the table codes, and the joint array built for each joint type.

#include <vector>

#include "engine/base/exception_error.h"
#include "engine/base/info_rec.h"
#include "engine/quote/joint/dot_class.h"
#include "engine/quote/joint/joint_table.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("joint.tab", data, size);
    static const char* const kMembers[] = {"AETN.JL1", "amer.jl1", "SUNL.JL2", "EQUP.JL3"};
    try {
        _JT reader;
        reader.Open();
        // Lookups are made only after FindMember has found the member; one that is absent is
        // skipped.
        for (const char* member : kMembers) {
            if (reader.FindMember(member) == 0) continue;
            // Five codes, three kinds and seven ages make 105 lookups for each member found, with
            // ages from 0 up to 127 to go past both ends of a table.
            for (char code : {'1', '2', '4', '5', '0'})
                for (char kind : {'1', '2', '3'})
                    for (int ages : {0, 17, 18, 40, 85, 99, 127}) reader.LookUp(code, kind, ages, 40);
        }
        reader.Close();
    } catch (const ExceptionError&) {
    }
    for (char type : {'1', '2', '3'}) {
        // Each joint type has its own try block and reader, so an exception for one type still
        // lets the others run.
        try {
            TInfoRec info{};
            info.FirstToDie = type;
            info.ClientInfo[0].NearestAge = 45;
            info.ClientInfo[1].NearestAge = 40;
            info.ClientInfo[0].Male = 255;
            std::vector<JointAgeEntry> entries(400);
            _JT reader;
            reader.Open();
            // The array's size goes along with its pointer, which tells the builder that it has
            // 400 entries to fill.
            reader.BuildJointArray(&info, entries.data(), static_cast<int>(entries.size()));
            reader.Close();
        } catch (const ExceptionError&) {
        }
    }
    return 0;
}
