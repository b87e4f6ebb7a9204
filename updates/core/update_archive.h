#pragma once
// An update archive (".cmp"): the members, an Ed25519 signature, and the
// 19-byte trailer the main window reads before it hands the file over.
//
//   body       u32 member count, then per member:
//              u16 name length, name bytes, u32 size, u32 CRC-32 of the data,
//              u32 packed length, zlib data
//   signature  64 bytes, Ed25519 over the body followed by the trailer
//   trailer    19 bytes (ArchiveTrailer)
// All numbers little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr uint32_t ArchiveMarker = 0xDEADBEEF;
inline constexpr std::size_t ArchiveSignatureSize = 64;
inline constexpr std::size_t ArchiveKeySize = 32;

#pragma pack(push, 1)
struct ArchiveTrailer {
    uint32_t marker;    // -19 ArchiveMarker
    uint32_t unused;    // -15 not examined
    char date[11];      // -11 data edition, "YYYYMMDD", zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(ArchiveTrailer) == 19);
static_assert(offsetof(ArchiveTrailer, unused) == 4 && offsetof(ArchiveTrailer, date) == 8);

struct ArchiveMember {
    std::string name;
    std::vector<uint8_t> data;
};

using ArchiveKey = std::array<uint8_t, ArchiveKeySize>;

// The built-in public key that signs the maker's archives; the "Updates"
// setting "PublicKey" (64 hex digits) replaces it.
extern const char* const DefaultArchivePublicKey;
std::optional<ArchiveKey> KeyFromHex(const std::string& hex);
// The key as 64 lower-case hex digits, as the setting holds it.
std::string HexOfKey(const ArchiveKey& key);

// The trailer of a whole file image; nothing when the image is shorter.
std::optional<ArchiveTrailer> ReadArchiveTrailer(const std::vector<uint8_t>& image);
// Marker, size and signature are right.
bool ArchiveSignatureValid(const std::vector<uint8_t>& image, const ArchiveKey& publicKey);
// A single plain file name that is not a program: no folder part, no "..",
// no drive, no program or script extension.
bool SafeMemberName(const std::string& name);
// The member names of an image, read without unpacking; nothing (and why
// in error) when the member list is damaged.
std::optional<std::vector<std::string>> ReadArchiveMemberNames(const std::vector<uint8_t>& image,
                                                               std::string& error);
// The members of a signed image, each checked against its size and CRC.
// Nothing (and why in error) when the body is damaged.
std::optional<std::vector<ArchiveMember>> ReadArchiveMembers(const std::vector<uint8_t>& image,
                                                             std::string& error);

// The one writer of the format; privateKey is the Ed25519 seed.
std::vector<uint8_t> WriteUpdateArchive(const std::vector<ArchiveMember>& members, const std::string& date,
                                        const ArchiveKey& privateKey);
// The public half of a seed.
ArchiveKey PublicKeyOf(const ArchiveKey& privateKey);

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& image);
