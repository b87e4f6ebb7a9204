#pragma once
// The engine's keyed record file: a tree of 14-byte nodes behind a 100-byte
// version header, each node owning at most one data block. Nodes are addressed by
// dotted keys of 1-based positions ("1.3.2"). Blocks are rewritten in place or
// appended; the file only grows. A small file opened to read is read whole
// at its opening and walked in memory: a walk takes many small steps, and
// each was a seek and a read of the file.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/xrfile.h"

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

#pragma pack(push, 1)

// Version header at offset 0 of health.dat, pick.dat and the batch files (pick5c.000):
//   0  100  the version text, a zero byte, then 0x1A up to byte 99
struct VFileHeader {
    char text[100];
};
static_assert(sizeof(VFileHeader) == 100);

// Node of the same files; the root lies at offset 100, the others anywhere after it.
//   0   4  next    offset of the next node of the same chain, -1 for none
//   4   4  data    offset of the node's data block, -1 for none
//   8   4  child   offset of the first child, -1 for none
//  12   2  length  length of the data block in bytes (signed)
struct VFileNode {
    int32_t next = -1;
    int32_t data = -1;
    int32_t child = -1;
    int16_t length = 0;
};
static_assert(sizeof(VFileNode) == 14);
static_assert(offsetof(VFileNode, next) == 0);
static_assert(offsetof(VFileNode, data) == 4);
static_assert(offsetof(VFileNode, child) == 8);
static_assert(offsetof(VFileNode, length) == 12);

#pragma pack(pop)

class _VFile {
public:
    static constexpr int32_t RootOffset = sizeof(VFileHeader);
    static constexpr int32_t NodeSize = sizeof(VFileNode);
    // The length field is signed 16-bit: no block can be longer.
    static constexpr int MaxBlockLength = INT16_MAX;

    _VFile();
    ~_VFile();
    _VFile(const _VFile&) = delete;
    _VFile& operator=(const _VFile&) = delete;

    // For an object not yet holding a file object: a held one is dropped, not closed.
    void Clear();
    // create: make the file (flag = insist) with its header and an empty root.
    // Otherwise open it (flag = read-only) and check its version text.
    bool Open(const char* name, const char* version, bool create, bool flag);
    bool IsOpen();
    void Close();
    void AllocFile();
    void FreeFile();

    int32_t Seek(int32_t offset);
    int32_t Where();
    int32_t Size();
    int32_t SeekRoot();

    // Read or write the node at the current position. With stay the position comes
    // back to the node and is returned; without, the position after the node.
    int32_t ReadNode(VFileNode& node, bool stay);
    int32_t WriteNode(const VFileNode& node, bool stay);

    bool NextSibling();
    bool FirstChild();
    // Both return the new node's offset and leave the position at the current node.
    int32_t AppendSibling();
    // -1, and nothing changed, when the current node already has children.
    int32_t AppendChild();

    bool WriteData(const void* bytes, int count);
    bool ReadData(void* buffer, int maximum);
    void ClearData();

    bool Find(const char* key);
    bool FindOrCreate(const char* key);
    // The offset of the node taken out of the chain after the key's node, or -1.
    int32_t UnlinkNext(const char* key);

    // Files opened to read up to this size are walked in memory (a full
    // comparison store is a fraction of it).
    static constexpr int32_t MaxImageSize = 128 * 1024;

    // The version text given at creation; empty until then.
    const char* Version() const { return version_; }

    // The bytes of a file opened to read, null otherwise; and a number that
    // changes at every such opening, so that what was worked out from the
    // bytes can be kept while they are the same.
    const std::string* Image() const { return imaged_ ? &image_ : nullptr; }
    unsigned ImageNumber() const { return imageNumber_; }

protected:
    xrfile* file_ = nullptr;
    char version_[sizeof(VFileHeader)] = {};

private:
    xrfile& File();
    // The bytes of a file opened to read, and the position in them.
    bool imaged_ = false;
    std::string image_;
    int32_t at_ = 0;
    unsigned imageNumber_ = 0;
    void ReadBytes(void* buffer, int count);
    bool Walk(const char* key, bool create);
    // Checks that a link read from the file names a whole node inside it.
    void CheckNodeOffset(int32_t offset);
    [[noreturn]] void ThrowDamaged();
};
