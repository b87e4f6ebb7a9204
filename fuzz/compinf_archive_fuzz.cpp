// The guide archive compinf.arc: every member the printouts ask for, and the
// first entry's name, looked up in any archive.

#include <string>

#include "print/archive/compinf_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CompinfArchiveReader reader;
    std::string text;
    for (const char* member : {"best.prn", "disc.prn", "besl.prn", "disl.prn", "BEST.PRN"}) {
        reader.ReadBytes(bytes, member, text);
    }
    if (bytes.size() > 2) reader.ReadBytes(bytes, bytes.substr(2, 12).c_str(), text);
    return 0;
}
