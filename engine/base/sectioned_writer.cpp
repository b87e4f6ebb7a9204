/*
 * Builds a sectioned file in memory and writes it out in one go. Fields are appended between
 * BeginSection and EndSection, and openSections_ stacks the header offsets, so sections can nest
 * and the innermost closes first.
 */
#include "engine/base/sectioned_writer.h"

#include <bit>
#include <cstring>

#include "engine/base/exception_error.h"
#include "engine/base/record_format.h"
#include "engine/base/xrfile.h"

void SectionedWriter::PutLittleEndian(uint64_t value, int width) {
    // Low byte first whatever the host order: 0x1234 at width 2 gives 34, then 12.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void SectionedWriter::BeginSection(const char* name) {
    if (std::strlen(name) > static_cast<size_t>(record_format::SectionNameMax))
        throw ExceptionError("Section name longer than 99 characters:", name);
    // Taken before the header is written, because EndSection patches the four bytes at this
    // offset.
    openSections_.push_back(Position());
    WriteSectionHeader(0, name);
}

void SectionedWriter::EndSection() {
    if (openSections_.empty()) throw ExceptionError("EndSection without a section");
    const uint32_t end = static_cast<uint32_t>(Position());
    const size_t at = static_cast<size_t>(openSections_.back());
    openSections_.pop_back();
    // Replaces the placeholder zero. A section begun at 0 with a two-character name has a 10-byte
    // header; one count after it makes the end 14.
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<size_t>(i)] = static_cast<unsigned char>(end >> (8 * i));
}

void SectionedWriter::WriteSectionHeader(int32_t endOffset, const char* name) {
    WriteInt32(endOffset);
    WriteString(name);
}

void SectionedWriter::WriteString(const char* text) {
    WriteString(text, static_cast<int>(std::strlen(text)));
}

// The length is stored first and no terminator follows, so text may contain zero bytes.
void SectionedWriter::WriteString(const char* text, int length) {
    WriteCount(static_cast<uint32_t>(length));
    for (int i = 0; i < length; ++i)
        bytes_.push_back(static_cast<unsigned char>(text[i]) ^ record_format::StoredStringMask);
}

void SectionedWriter::WriteInt16(int value) { PutLittleEndian(static_cast<uint16_t>(value), 2); }

void SectionedWriter::WriteByte(int value) { bytes_.push_back(static_cast<unsigned char>(value)); }

void SectionedWriter::WriteCount(uint32_t value) { PutLittleEndian(value, 4); }

void SectionedWriter::WriteInt32(int32_t value) { PutLittleEndian(static_cast<uint32_t>(value), 4); }

void SectionedWriter::WriteDouble(double value) { PutLittleEndian(std::bit_cast<uint64_t>(value), 8); }

void SectionedWriter::WriteBytes(const void* bytes, int count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (count > 0) bytes_.insert(bytes_.end(), p, p + count);
}

void SectionedWriter::Save(const char* name) const {
    // An open section still holds a zero end offset, so this refuses before Create is called.
    if (!openSections_.empty()) throw ExceptionError("Section left open in", name);
    xrfile file;
    file.Create(name, true);
    file.Write(bytes_.data(), static_cast<int>(bytes_.size()));
    file.Close();
}
