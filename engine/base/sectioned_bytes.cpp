/*
 * Decodes a sectioned data file from a block of memory. Every field read goes through Take, which
 * checks the remaining length and moves the one shared position. FindSection hops from header to
 * header by their end offsets and leaves the position at the matching section's fields, which must
 * then be read in the order they were stored.
 */
#include "engine/base/sectioned_bytes.h"

#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"

namespace {

constexpr int kNameBytes = record_format::SectionNameMax + 1;
// The multiplication repeats the mask in each of the eight bytes, so the result is the same on
// either byte order.
constexpr uint64_t kMaskWord = 0x0101010101010101ull * record_format::StoredStringMask;

uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

SectionedBytes::SectionedBytes(const char* bytes, size_t size, const char* name)
    : bytes_(reinterpret_cast<const unsigned char*>(bytes)), size_(size), name_(name ? name : "") {}

const unsigned char* SectionedBytes::Take(size_t count) {
    // Subtracting avoids the overflow that position_ + count could hit; it relies on position_
    // never exceeding size_.
    if (count > size_ - position_) throw ExceptionError("Read past end of file:", name_);
    const unsigned char* at = bytes_ + position_;
    position_ += count;
    return at;
}

bool SectionedBytes::ReadSectionHeader(int32_t& endOffset, char* name) {
    if (AtEnd()) return false;
    endOffset = static_cast<int32_t>(LittleEndian32(Take(4)));
    if (AtEnd()) throw ExceptionError("Section name without end...");
    ReadString(name, record_format::SectionNameMax);
    return true;
}

bool SectionedBytes::FindSection(int32_t& position, const char* name) {
    const size_t start = position_;
    char found[kNameBytes];
    // Offsets are 32-bit signed in the file, as the stream reader takes them.
    for (int64_t at = static_cast<int64_t>(start); at < static_cast<int64_t>(size_);) {
        position_ = static_cast<size_t>(at);
        int32_t end = 0;
        if (!ReadSectionHeader(end, found)) break;
        if (std::strncmp(found, name, record_format::SectionNameMax) == 0) {
            position = static_cast<int32_t>(at);
            return true;
        }
        // A damaged end offset that points back (or nowhere) would loop for ever.
        if (end <= at) break;
        // With a header at 0 whose end is 40, the next header is read at 40; offsets must grow, so
        // the search ends.
        at = end;
    }
    position_ = start;
    return false;
}

int SectionedBytes::ReadString(char* buffer, int maximum) {
    if (maximum < 0) maximum = 0;
    const uint32_t length = LittleEndian32(Take(4));
    // Checked before copying, so text and terminator fit in maximum + 1 bytes. The unsigned
    // comparison also rejects lengths with the top bit set.
    if (length > static_cast<uint32_t>(maximum)) throw ExceptionError("Corrupt file");
    const unsigned char* text = Take(length);
    // Eight bytes at a time: names of a hundred characters are common.
    uint32_t i = 0;
    for (; i + sizeof(uint64_t) <= length; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        word ^= kMaskWord;
        std::memcpy(buffer + i, &word, sizeof word);
    }
    // Takes the tail: for 21 characters the words cover 0 to 15 and this loop 16 to 20.
    for (; i < length; ++i) buffer[i] = static_cast<char>(text[i] ^ record_format::StoredStringMask);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

uint8_t SectionedBytes::ReadByte(uint8_t& out) {
    out = *Take(1);
    return out;
}

uint32_t SectionedBytes::ReadCount(uint32_t& out) {
    out = LittleEndian32(Take(4));
    return out;
}
