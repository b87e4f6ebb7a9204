#pragma once
// Writes typed records (vStruct) in the binary form vStruct::Load reads (layout
// in typed_record.h) into a SectionedWriter: texts packed, blocks compressed with
// zlib, arrays in their ArrayStore encoding. For fixtures and the demo data.

#include <vector>

#include "engine/base/typed_record.h"

class SectionedWriter;

class TypedRecordWriter {
public:
    explicit TypedRecordWriter(SectionedWriter& out) : out_(out) {}

    // Marker, item count and every item; an empty entry cannot be written.
    void WriteRecord(const vStruct& record);
    void WriteRecordHeader(int count);
    // An item in its own kind: S and D with 16-bit lengths.
    void WriteItem(const vStruct::vItem& item);
    // The forms with a one-byte length, s and d, for texts and blocks that fit.
    void WriteShortText(const char* text);
    void WriteShortBlock(const void* bytes, int length);
    // Letter, count and the body bytes of the stored size.
    void WriteArray(const ArrayStore& array);

    // The bit stream xrstring::DecodePacked reads back as text: for the
    // character at alphabet entry k, k / 8 times "01", k % 8 times "1", then
    // "00", most significant bit first; the last byte is filled with 1 bits,
    // which decode to nothing.
    static std::vector<unsigned char> PackText(const char* text, int length);
    // zlib compress() of the bytes; throws when the result or the bytes exceed
    // what the reader takes (2,048 bytes).
    static std::vector<unsigned char> CompressBlock(const void* bytes, int length);

private:
    void WriteText(char kind, const xrstring& text, int maximum);
    void WriteBlock(char kind, const void* bytes, int length, int maximum);

    SectionedWriter& out_;
};
