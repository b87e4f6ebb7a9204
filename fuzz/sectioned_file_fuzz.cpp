// Sectioned data files in both forms: the first byte picks the form (bit 0 set:
// text), the rest is the file. Every section's fields are read as the readers
// would, strings, numbers, bytes and counts in turn.

#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::WriteInput("DATA.DAT", data + 1, size - 1);
    try {
        FileDataNodeIn node;
        node.Open("DATA.DAT", true);
        node.TextForm = data[0] & 1;
        int32_t endOffset = 0;
        char name[100];
        // Each section moves the file on or ends the walk, so this ends.
        for (int sections = 0; sections < 64 && node.ReadSectionHeader(endOffset, name); ++sections) {
            char text[256];
            uint16_t number = 0;
            uint8_t byte = 0;
            uint32_t count = 0;
            if (node.ReadString(text, sizeof text - 1) < 0) break;
            node.ReadInt16(number);
            node.ReadByte(byte);
            node.ReadCount(count);
            node.SkipLine();
            if (endOffset <= node.Where() || endOffset > node.Size()) break;
            node.Seek(endOffset);
        }
        node.Seek(0);
        int32_t position = 0;
        node.FindSection(position, "CI");
        node.Seek(0);
        node.FindSection(position, "CI", true);
        node.Seek(0);
        node.IsSection(endOffset, "ROP");
    } catch (const ExceptionError&) {
    }
    return 0;
}
