#pragma once
// Writes sectioned data files in the binary form FileDataNode reads (layout in
// file_data_node.h). The engine only reads these files; the writer makes test
// fixtures and the demo data, so that each format has one implementation.
// Bytes collect in memory until Save; sections may nest.

#include <cstdint>
#include <string>
#include <vector>

class SectionedWriter {
public:
    // Opens a section: its end offset is filled in by the matching EndSection.
    // A name longer than 99 characters throws.
    void BeginSection(const char* name);
    void EndSection();
    // A section header with a given end offset, for sections written by hand.
    void WriteSectionHeader(int32_t endOffset, const char* name);

    // A stored string: 32-bit length, then the masked bytes.
    void WriteString(const char* text);
    void WriteString(const char* text, int length);
    void WriteInt16(int value);
    void WriteByte(int value);
    void WriteCount(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    void WriteBytes(const void* bytes, int count);

    int32_t Position() const { return static_cast<int32_t>(bytes_.size()); }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

    // Writes the collected bytes to a file (Windows-form name), replacing it.
    // Throws when sections are still open.
    void Save(const char* name) const;

private:
    void PutLittleEndian(uint64_t value, int width);

    std::vector<unsigned char> bytes_;
    std::vector<int32_t> openSections_;
};
