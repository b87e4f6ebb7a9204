#pragma once
// The binary form of a sectioned data file (layout in file_data_node.h) read
// from its bytes in memory: the same answers, checks and messages as
// FileDataNode, without a stream call for every field. For small files read
// whole (whole_file.h).

#include <cstddef>
#include <cstdint>

class SectionedBytes {
public:
    // bytes stay the caller's, as does name, which the messages quote.
    SectionedBytes(const char* bytes, size_t size, const char* name);

    // As FileDataNode::FindSection: from the current position, the first
    // section named name (over at most 99 characters). Found: the reader
    // stands at its fields and position is its header's offset; otherwise it
    // goes back to where the search began.
    bool FindSection(int32_t& position, const char* name);

    // One stored string into buffer (maximum + 1 bytes); its length.
    int ReadString(char* buffer, int maximum);
    uint8_t ReadByte(uint8_t& out);
    uint32_t ReadCount(uint32_t& out);

private:
    bool ReadSectionHeader(int32_t& endOffset, char* name);
    // The next count bytes; "Read past end of file:" when fewer remain.
    const unsigned char* Take(size_t count);
    bool AtEnd() const { return position_ >= size_; }

    const unsigned char* bytes_;
    size_t size_;
    size_t position_ = 0;
    const char* name_;
};
