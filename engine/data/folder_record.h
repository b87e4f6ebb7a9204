#pragma once
// The names of the data folder as a settled start read them, kept in the room
// at the end of the start-up image (decoded_image.h) so that later starts
// need not read the folder while it bears the same times. Written in place by
// the start that read the folder, as writing a new file would change the
// folder again; the room has a checksum of its own, since a start may read it
// while another writes it.
//
// Layout, all numbers little-endian:
//   0   FolderRecordHead (64 bytes)
//   64  the names, each its bytes and a zero byte
// The checksum covers bytes 8 to 64 + the names' bytes; names bytes 0 means
// nothing is recorded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/folder_names.h"
#include "engine/data/little_endian.h"

#pragma pack(push, 1)

// 0 checksum, 8 bytes of the names, 12 how many, 16 device, 24 inode, 32
// modification and 48 change time (seconds, nanoseconds).
struct FolderRecordHead {
    LeU64 checksum;
    LeU32 namesSize;
    LeU32 count;
    LeI64 device;
    LeI64 inode;
    LeI64 modifiedSeconds;
    LeI64 modifiedNanoseconds;
    LeI64 changedSeconds;
    LeI64 changedNanoseconds;
};
static_assert(sizeof(FolderRecordHead) == 64);
static_assert(offsetof(FolderRecordHead, namesSize) == 8 && offsetof(FolderRecordHead, device) == 16);
static_assert(offsetof(FolderRecordHead, modifiedSeconds) == 32 && offsetof(FolderRecordHead, changedSeconds) == 48);

#pragma pack(pop)

// The room an image leaves for the names of folder: twice what they take now,
// so that the folder may grow, and at least 4 KB.
uint32_t FolderRecordRoom(const char* folder);

// The snapshot the room holds, or nothing when it holds none or is damaged.
std::optional<FolderNames::Snapshot> ReadFolderRecord(std::span<const uint8_t> room);

// The room's bytes holding snapshot, or nothing when it does not fit in size.
std::optional<std::vector<uint8_t>> FolderRecordBytes(const FolderNames::Snapshot& snapshot, size_t size);

// Writes snapshot into the room of the image at path, which must still be the
// file of that device and inode (an image replaced meanwhile is left alone).
bool WriteFolderRecord(const char* path, uint64_t device, uint64_t inode, size_t offset, size_t size,
                       const FolderNames::Snapshot& snapshot);
