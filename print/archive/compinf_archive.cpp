/*
 * Reads and writes the archive of scrambled texts. Reading walks the directory to the first entry
 * with the wanted name, checks that its member lies within the bytes, then unscrambles and sums
 * the text. Writing lays down the whole directory first, with offsets worked out ahead, and the
 * members after it in the same order. Both sides must use the same key: the sum is taken over the
 * plain text, so a wrong key normally shows as Corrupted.
 */
#include "print/archive/compinf_archive.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Does no range check: the caller must have made sure that four bytes exist at this position.
uint32_t Get32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

void Put16(std::string& b, uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
}

void Put32(std::string& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b += char((v >> (8 * k)) & 0xFF);
}

// Folds only A to Z, so the match does not depend on the locale.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

CompinfResult CompinfArchiveReader::Read(const std::string& path, const std::string& member,
                                         std::string& text) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return CompinfResult::NotOpened;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadBytes(bytes, member, text);
}

// Every text is unscrambled and summed whatever its length, so a large one is
// checked like any other.
CompinfResult CompinfArchiveReader::ReadBytes(const std::string& bytes, const std::string& member,
                                              std::string& text) const {
    if (bytes.size() < CompinfCountSize) return CompinfResult::Corrupted;
    size_t count = uint8_t(bytes[0]) | size_t(uint8_t(bytes[1])) << 8;
    for (size_t k = 0; k < count; ++k) {
        size_t entry = CompinfCountSize + k * CompinfEntrySize;
        if (entry + CompinfEntrySize > bytes.size()) return CompinfResult::Corrupted;
        // strnlen stops at 13 bytes, so a name field without its zero does not run on into the
        // offset.
        std::string name(bytes.data() + entry, strnlen(bytes.data() + entry, CompinfNameSize));
        if (!SameName(name, member)) continue;
        // Held in 64 bits so that adding the head size and length to an offset near 4 GB cannot
        // wrap and pass the checks.
        uint64_t offset = Get32(bytes, entry + CompinfNameSize);
        if (offset + CompinfMemberHeadSize > bytes.size()) return CompinfResult::Corrupted;
        uint32_t length = Get32(bytes, offset + 2);
        uint32_t storedSum = Get32(bytes, offset + 6);
        if (length > CompinfMaxMemberSize || offset + CompinfMemberHeadSize + length > bytes.size()) {
            return CompinfResult::Corrupted;
        }
        std::string plain = bytes.substr(offset + CompinfMemberHeadSize, length);
        // Cannot overflow: the largest member, 1048576 bytes of 255, sums to 267386880.
        uint32_t sum = 0;
        for (char& c : plain) {
            c = char(uint8_t(c) ^ key_);
            sum += uint8_t(c);
        }
        if (sum != storedSum) return CompinfResult::Corrupted;
        // text is set only here; with any other result the caller's string is unchanged.
        text = std::move(plain);
        return CompinfResult::Found;
    }
    return CompinfResult::NotFound;
}

std::string WriteCompinfArchive(const std::vector<CompinfMember>& members, uint8_t key) {
    std::string out;
    Put16(out, static_cast<uint16_t>(members.size()));
    // The first member follows the directory. With two members it starts at 2 + 2 * 17 = 36; if
    // its text has 5 bytes, the second starts at 36 + 10 + 5 = 51.
    uint32_t offset = static_cast<uint32_t>(CompinfCountSize + members.size() * CompinfEntrySize);
    for (const CompinfMember& m : members) {
        // Cut to 12 characters so that at least one zero always ends the 13-byte field.
        std::string name = m.name.substr(0, CompinfNameSize - 1);
        name.resize(CompinfNameSize, '\0');
        out += name;
        Put32(out, offset);
        offset += static_cast<uint32_t>(CompinfMemberHeadSize + m.text.size());
    }
    for (const CompinfMember& m : members) {
        Put16(out, 0);
        Put32(out, static_cast<uint32_t>(m.text.size()));
        uint32_t sum = 0;
        for (char c : m.text) sum += uint8_t(c);
        Put32(out, sum);
        for (char c : m.text) out += char(uint8_t(c) ^ key);
    }
    return out;
}

void SaveCompinfArchive(const std::string& path, const std::vector<CompinfMember>& members, uint8_t key) {
    std::string bytes = WriteCompinfArchive(members, key);
    // Beside the target, so the rename stays within one file system and replaces the old archive
    // in a single step.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("Could not write " + path);
    }
    // The block above has closed the stream by now, so its buffer is flushed before the file takes
    // its final name.
    if (std::rename(temp.c_str(), path.c_str()) != 0) throw std::runtime_error("Could not write " + path);
}
