/*
 * Writes, checks and reads signed update archives held whole in memory. An image is a member
 * count, then the members with their names, sizes, checksums and packed data, then the signature,
 * then a trailer with marker and date. The signature covers everything but itself, so writer and
 * checker must put the same message together. Both member readers go through one walk over the
 * list and do not look at the signature; that is left to ArchiveSignatureValid, just as judging
 * names is left to SafeMemberName.
 */
#include "updates/core/update_archive.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

const char* const DefaultArchivePublicKey = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";

namespace {

constexpr std::size_t kTrailerSize = sizeof(ArchiveTrailer);
// Larger members are refused: no update file comes near it.
constexpr uint32_t kMaxMemberSize = 512u * 1024u * 1024u;

// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads numbers and byte runs in order without owning the data, which must outlive it. at_ never
// passes size_, so size_ - at_ cannot wrap, and comparing that remainder with n avoids the
// overflow that at_ + n could have. A read that does not fit fails and leaves the position where
// it was.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool U16(uint16_t& v) {
        if (size_ - at_ < 2) return false;
        v = static_cast<uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (size_ - at_ < 4) return false;
        v = 0;
        // Goes from the highest byte down, the reverse of PutU32: bytes 02 01 00 00 give 0x0102,
        // or 258.
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[at_ + static_cast<std::size_t>(i)];
        at_ += 4;
        return true;
    }
    const uint8_t* Take(std::size_t n) {
        if (size_ - at_ < n) return nullptr;
        const uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }
    bool AtEnd() const { return at_ == size_; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Joins the part before the signature with the trailer after it. The image must be at least as
// long as signature and trailer together, or the subtraction wraps; ArchiveSignatureValid tests
// this beforehand.
std::vector<uint8_t> SignedMessage(const std::vector<uint8_t>& image) {
    const std::size_t body = image.size() - kTrailerSize - ArchiveSignatureSize;
    std::vector<uint8_t> message(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(body));
    message.insert(message.end(), image.end() - static_cast<std::ptrdiff_t>(kTrailerSize), image.end());
    return message;
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

// Takes exactly two digits for each key byte, in either case, with no prefix or spaces. "3d"
// becomes 3 * 16 + 13 = 61.
std::optional<ArchiveKey> KeyFromHex(const std::string& hex) {
    if (hex.size() != 2 * ArchiveKeySize) return std::nullopt;
    ArchiveKey key{};
    for (std::size_t i = 0; i < ArchiveKeySize; ++i) {
        unsigned value = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[2 * i + j])));
            if (c >= '0' && c <= '9') value = value * 16 + static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value = value * 16 + static_cast<unsigned>(c - 'a' + 10);
            else return std::nullopt;
        }
        key[i] = static_cast<uint8_t>(value);
    }
    return key;
}

std::string HexOfKey(const ArchiveKey& key) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : key) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::optional<ArchiveTrailer> ReadArchiveTrailer(const std::vector<uint8_t>& image) {
    if (image.size() < kTrailerSize) return std::nullopt;
    ArchiveTrailer trailer;
    // Copied rather than read in place, because the end of an image of any length need not be
    // aligned for the struct. The last byte of the date is then set to zero, so the date can be
    // read as a C string whatever the file holds.
    std::memcpy(&trailer, image.data() + image.size() - kTrailerSize, kTrailerSize);
    // Little-endian on the disk as on this machine.
    trailer.date[sizeof trailer.date - 1] = '\0';
    return trailer;
}

bool ArchiveSignatureValid(const std::vector<uint8_t>& image, const ArchiveKey& publicKey) {
    // The 4 is the member count, which even an archive without members has.
    if (image.size() < kTrailerSize + ArchiveSignatureSize + 4) return false;
    const auto trailer = ReadArchiveTrailer(image);
    if (!trailer || trailer->marker != ArchiveMarker) return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; it also takes the message in one
    // piece, which is why SignedMessage builds a joined copy.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    const std::vector<uint8_t> message = SignedMessage(image);
    const uint8_t* signature = image.data() + image.size() - kTrailerSize - ArchiveSignatureSize;
    // Only 1 means a match; 0 and negative results are both taken as invalid.
    return EVP_DigestVerify(ctx.get(), signature, ArchiveSignatureSize, message.data(), message.size()) == 1;
}

bool SafeMemberName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (const char c : name) {
        // Refuses the separators of both path styles, the colon and control characters, so that a
        // name stays a plain file name and cannot lead into another folder.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    }
    if (name.find("..") != std::string::npos) return false;
    static const char* const kPrograms[] = {".exe", ".com", ".bat", ".cmd", ".dll", ".so", ".sh", ".scr",
                                            ".pif", ".msi", ".vbs", ".js", ".ps1", ".py", ".pl"};
    // Lowered first, so that "Setup.EXE" is caught like "setup.exe".
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* ext : kPrograms) {
        const std::size_t n = std::strlen(ext);
        if (lower.size() >= n && lower.compare(lower.size() - n, n, ext) == 0) return false;
    }
    // Versioned libraries such as "libx.so.1" do not end in ".so" and would pass the loop above.
    if (lower.find(".so.") != std::string::npos) return false;
    // The program itself carries no extension.
    return lower != "vellomark";
}

namespace {

// One entry of the member list as it stands in the image, still packed.
struct PackedMember {
    std::string name;
    uint32_t size = 0, crc = 0;
    // Points into the image, so it is good only while the image exists unchanged.
    const uint8_t* data = nullptr;
    uint32_t packed = 0;
};

// Walks the member list ahead of the signature and trailer, checking every
// length against the image; each member goes to take, which may refuse it
// (setting error). False when the list is damaged or a member was refused.
template <typename Take>
bool WalkMembers(const std::vector<uint8_t>& image, std::string& error, Take take) {
    // Has to come first: the reader's size below is a subtraction that would wrap for a shorter
    // image.
    if (image.size() < kTrailerSize + ArchiveSignatureSize + 4) {
        error = "archive too short";
        return false;
    }
    // The reader stops short of the signature, so no length in the list can reach into it.
    Reader in(image.data(), image.size() - kTrailerSize - ArchiveSignatureSize);
    uint32_t count = 0;
    if (!in.U32(count)) {
        error = "archive too short";
        return false;
    }
    // The count is not used to reserve memory; one that is too high just fails at the first entry
    // that is not there.
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t nameLength = 0;
        PackedMember member;
        const uint8_t* name = nullptr;
        // The order must match WriteUpdateArchive: name length, name, size, checksum, packed
        // length, packed data. Each step runs only when the one before it succeeded, so no length
        // is used unread.
        if (!in.U16(nameLength) || !(name = in.Take(nameLength)) || !in.U32(member.size) || !in.U32(member.crc) ||
            !in.U32(member.packed) || !(member.data = in.Take(member.packed))) {
            error = "damaged member list";
            return false;
        }
        member.name.assign(reinterpret_cast<const char*>(name), nameLength);
        if (!take(std::move(member))) return false;
    }
    // Bytes left over after the last member mean that the count and the contents disagree.
    if (!in.AtEnd()) {
        error = "damaged member list";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadArchiveMemberNames(const std::vector<uint8_t>& image,
                                                               std::string& error) {
    std::vector<std::string> names;
    // Nothing is unpacked here, so a member with damaged contents or an excessive size is still
    // listed.
    const bool read = WalkMembers(image, error, [&](PackedMember member) {
        names.push_back(std::move(member.name));
        return true;
    });
    if (!read) return std::nullopt;
    return names;
}

std::optional<std::vector<ArchiveMember>> ReadArchiveMembers(const std::vector<uint8_t>& image,
                                                             std::string& error) {
    std::vector<ArchiveMember> members;
    const bool read = WalkMembers(image, error, [&](PackedMember packed) {
        // Tested before the buffer is made, since the 32-bit size field could otherwise ask for
        // nearly 4 GiB.
        if (packed.size > kMaxMemberSize) {
            error = "damaged member list";
            return false;
        }
        ArchiveMember member;
        member.name = std::move(packed.name);
        member.data.resize(packed.size);
        uLongf length = packed.size;
        // length goes in as the room available and comes out as the bytes unpacked. It must equal
        // the stated size, as a shorter result would leave zeros at the end. One bad member makes
        // the whole read fail, so callers never get a partial list.
        if (uncompress(member.data.data(), &length, packed.data, packed.packed) != Z_OK || length != packed.size ||
            crc32(0L, member.data.data(), packed.size) != packed.crc) {
            error = "damaged member " + member.name;
            return false;
        }
        members.push_back(std::move(member));
        return true;
    });
    if (!read) return std::nullopt;
    return members;
}

ArchiveKey PublicKeyOf(const ArchiveKey& privateKey) {
    ArchiveKey result{};
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
    std::size_t length = result.size();
    if (key) EVP_PKEY_get_raw_public_key(key.get(), result.data(), &length);
    return result;
}

// Name lengths are stored in 16 bits and data sizes in 32, so a name may have at most 65535 bytes.
// Names are written as given, without a check.
std::vector<uint8_t> WriteUpdateArchive(const std::vector<ArchiveMember>& members, const std::string& date,
                                        const ArchiveKey& privateKey) {
    std::vector<uint8_t> body;
    PutU32(body, static_cast<uint32_t>(members.size()));
    for (const ArchiveMember& member : members) {
        // compressBound gives the worst case for the buffer; compress2 then sets packedLength to
        // the real length, and only that many bytes go into the body.
        uLongf packedLength = compressBound(member.data.size());
        std::vector<uint8_t> packed(packedLength);
        compress2(packed.data(), &packedLength, member.data.data(), member.data.size(), Z_BEST_SPEED);
        PutU16(body, static_cast<uint16_t>(member.name.size()));
        body.insert(body.end(), member.name.begin(), member.name.end());
        PutU32(body, static_cast<uint32_t>(member.data.size()));
        PutU32(body, static_cast<uint32_t>(crc32(0L, member.data.data(), static_cast<uInt>(member.data.size()))));
        PutU32(body, static_cast<uint32_t>(packedLength));
        body.insert(body.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedLength));
    }
    ArchiveTrailer trailer{};
    trailer.marker = ArchiveMarker;
    // The trailer starts zeroed and the copy stops one byte short, so a date that is too long is
    // cut but still ends in a zero.
    std::strncpy(trailer.date, date.c_str(), sizeof trailer.date - 1);
    const auto* trailerBytes = reinterpret_cast<const uint8_t*>(&trailer);

    // Must equal what SignedMessage rebuilds from the finished image: the body followed directly
    // by the trailer.
    std::vector<uint8_t> message(body);
    message.insert(message.end(), trailerBytes, trailerBytes + sizeof trailer);
    uint8_t signature[ArchiveSignatureSize] = {};
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    std::size_t length = sizeof signature;
    if (key && ctx && EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1)
        EVP_DigestSign(ctx.get(), signature, &length, message.data(), message.size());

    std::vector<uint8_t> image(std::move(body));
    // The signature goes between body and trailer. The trailer must come last, because
    // ReadArchiveTrailer finds it by counting back from the end.
    image.insert(image.end(), signature, signature + sizeof signature);
    image.insert(image.end(), trailerBytes, trailerBytes + sizeof trailer);
    return image;
}

// Replaces whatever image held. An empty file counts as read and gives an empty image; false means
// that the file could not be opened or that reading broke off, and image may then hold a part of
// it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
