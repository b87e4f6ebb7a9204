#pragma once
// compinf.arc, the archive of the stored rating-guide and disclosure pages.
// All integers little-endian:
//   0   2          number of members
//   2   17 each    directory entry: name, zero-terminated, in 13 bytes; then
//                  the member's offset from the start of the file, 4 bytes
// At a member's offset:
//   +0  2          not used
//   +2  4          text length in bytes
//   +6  4          sum of the plain text's bytes, unsigned
//   +10 length     the text, each byte exclusive-or'ed with the key byte
// The texts are TPrintText buffers. Members: "best.prn", "disc.prn" (portrait),
// "besl.prn", "disl.prn" (landscape).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t CompinfCountSize = 2;
inline constexpr size_t CompinfNameSize = 13;
inline constexpr size_t CompinfEntrySize = 17;
inline constexpr size_t CompinfMemberHeadSize = 10;
static_assert(CompinfNameSize + 4 == CompinfEntrySize);
static_assert(2 + 4 + 4 == CompinfMemberHeadSize);

// The key byte the archive is scrambled with, unless the reader is told another.
inline constexpr uint8_t CompinfDefaultKey = 0xA7;
// A member larger than this is taken for a damaged archive.
inline constexpr uint32_t CompinfMaxMemberSize = 1u << 20;

enum class CompinfResult { Found, NotOpened, NotFound, Corrupted };

struct CompinfMember {
    std::string name;
    std::string text;  // plain, Windows-1252 with the text layer's codes
};

class CompinfArchiveReader {
public:
    explicit CompinfArchiveReader(uint8_t key = CompinfDefaultKey) : key_(key) {}
    // Finds the member whatever its letter case. Every count, offset and length
    // is checked against the file; a bad archive or a wrong sum is Corrupted.
    CompinfResult Read(const std::string& path, const std::string& member, std::string& text) const;
    CompinfResult ReadBytes(const std::string& bytes, const std::string& member, std::string& text) const;

private:
    uint8_t key_;
};

// The archive's bytes; names longer than 12 characters are cut.
std::string WriteCompinfArchive(const std::vector<CompinfMember>& members, uint8_t key = CompinfDefaultKey);
// Written to a temporary file renamed over path; throws std::runtime_error.
void SaveCompinfArchive(const std::string& path, const std::vector<CompinfMember>& members,
                        uint8_t key = CompinfDefaultKey);
