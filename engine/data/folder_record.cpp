/*
 * Keeps a folder's list of names as one checksummed block inside a larger file. FolderRecordRoom
 * says how much space to set aside, FolderRecordBytes turns a snapshot into the block,
 * WriteFolderRecord puts it at its offset in an existing file, and ReadFolderRecord turns it back
 * into a snapshot or gives nothing. Both directions must agree on the layout and on the bytes the
 * checksum covers.
 */
#include "engine/data/folder_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/data/decoded_image.h"

namespace {

constexpr size_t kHead = sizeof(FolderRecordHead);
constexpr size_t kChecksumFrom = offsetof(FolderRecordHead, namesSize);
constexpr uint32_t kMinimumRoom = 4096;
// Far more than a data folder holds; a larger one is simply read at each start.
constexpr uint32_t kMaximumRoom = 1u << 20;

}  // namespace

uint32_t FolderRecordRoom(const char* folder) {
    size_t bytes = 0;
    if (DIR* dir = ::opendir(NativeSeparators(folder && *folder ? folder : ".").c_str())) {
        while (dirent* entry = ::readdir(dir)) bytes += std::strlen(entry->d_name) + 1;
        ::closedir(dir);
    }
    // Names taking 5200 bytes with their zeros get 64 + 10400 = 10464 bytes; a folder that cannot
    // be opened counts 0 and gets the minimum.
    const size_t room = kHead + 2 * bytes;
    return room < kMinimumRoom ? kMinimumRoom : room > kMaximumRoom ? kMaximumRoom : static_cast<uint32_t>(room);
}

std::optional<FolderNames::Snapshot> ReadFolderRecord(std::span<const uint8_t> room) {
    if (room.size() < kHead) return std::nullopt;
    FolderRecordHead head;
    std::memcpy(&head, room.data(), kHead);
    const uint32_t namesSize = head.namesSize.get();
    if (namesSize == 0 || namesSize > room.size() - kHead) return std::nullopt;
    // Copied before it is checked: another start may be writing it.
    const std::vector<uint8_t> copy(room.begin(), room.begin() + static_cast<ptrdiff_t>(kHead + namesSize));
    // The head is taken again from the copy, since the room may have changed after the first look;
    // its size must still be the one the copy was cut to.
    std::memcpy(&head, copy.data(), kHead);
    if (head.namesSize.get() != namesSize ||
        head.checksum.get() != DecodedImageChecksum(copy.data() + kChecksumFrom, copy.size() - kChecksumFrom))
        return std::nullopt;
    // The last zero keeps strlen below within the copy.
    if (copy.back() != 0) return std::nullopt;
    auto names = std::make_shared<std::vector<std::string>>();
    // Each name takes at least its zero byte, so a count above namesSize cannot be true and must
    // not size an allocation.
    names->reserve(head.count.get() <= namesSize ? head.count.get() : 0);
    for (size_t at = kHead; at < copy.size();) {
        const char* name = reinterpret_cast<const char*>(copy.data() + at);
        const size_t length = std::strlen(name);
        names->emplace_back(name, length);
        at += length + 1;
    }
    if (names->size() != head.count.get()) return std::nullopt;
    FolderNames::Snapshot snapshot;
    snapshot.device = static_cast<uint64_t>(head.device.get());
    snapshot.inode = static_cast<uint64_t>(head.inode.get());
    snapshot.modified = {static_cast<time_t>(head.modifiedSeconds.get()), static_cast<long>(head.modifiedNanoseconds.get())};
    snapshot.changed = {static_cast<time_t>(head.changedSeconds.get()), static_cast<long>(head.changedNanoseconds.get())};
    snapshot.names = std::move(names);
    return snapshot;
}

std::optional<std::vector<uint8_t>> FolderRecordBytes(const FolderNames::Snapshot& snapshot, size_t size) {
    if (!snapshot.names) return std::nullopt;
    std::vector<uint8_t> bytes(kHead);
    for (const std::string& name : *snapshot.names) {
        // A name holding a zero could not be told from two.
        if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(0);
    }
    // Without names the size would be 0, which ReadFolderRecord takes as nothing recorded.
    if (bytes.size() > size || bytes.size() == kHead) return std::nullopt;
    FolderRecordHead head{};
    head.namesSize.set(static_cast<uint32_t>(bytes.size() - kHead));
    head.count.set(static_cast<uint32_t>(snapshot.names->size()));
    head.device.set(static_cast<int64_t>(snapshot.device));
    head.inode.set(static_cast<int64_t>(snapshot.inode));
    head.modifiedSeconds.set(snapshot.modified.tv_sec);
    head.modifiedNanoseconds.set(snapshot.modified.tv_nsec);
    head.changedSeconds.set(snapshot.changed.tv_sec);
    head.changedNanoseconds.set(snapshot.changed.tv_nsec);
    // The head goes in first without its checksum, as the sum covers its fields from byte 8 on;
    // the second copy adds the sum.
    std::memcpy(bytes.data(), &head, kHead);
    head.checksum.set(DecodedImageChecksum(bytes.data() + kChecksumFrom, bytes.size() - kChecksumFrom));
    std::memcpy(bytes.data(), &head, kHead);
    return bytes;
}

bool WriteFolderRecord(const char* path, uint64_t device, uint64_t inode, size_t offset, size_t size,
                       const FolderNames::Snapshot& snapshot) {
    const std::optional<std::vector<uint8_t>> bytes = FolderRecordBytes(snapshot, size);
    if (!bytes) return false;
    // Without O_CREAT a file that is gone is not made anew, and O_NOFOLLOW refuses a symbolic link
    // as the last part of the path.
    const int descriptor = ::open(NativeSeparators(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file written; the
    // length test keeps the write from extending it.
    const bool same = ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode) &&
                      static_cast<uint64_t>(st.st_dev) == device && static_cast<uint64_t>(st.st_ino) == inode &&
                      static_cast<uint64_t>(st.st_size) >= offset + size;
    const bool written = same && ::pwrite(descriptor, bytes->data(), bytes->size(), static_cast<off_t>(offset)) ==
                                     static_cast<ssize_t>(bytes->size());
    ::close(descriptor);
    return written;
}
