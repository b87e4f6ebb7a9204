#include "engine/base/vfile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

#include "engine/base/exception_error.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The nodes one key's walk has stood on. A walk of a sound file never comes
// back to a node: a link that does goes round a loop, and following it would
// answer for the wrong key. Most walks are short, so the first nodes are kept
// without allocating.
class VisitedNodes {
public:
    // False when the node was already visited.
    bool Add(int32_t offset) {
        if (!many_.empty()) return many_.insert(offset).second;
        if (std::find(few_.begin(), few_.begin() + count_, offset) != few_.begin() + count_) return false;
        if (count_ < few_.size()) {
            few_[count_++] = offset;
            return true;
        }
        many_.insert(few_.begin(), few_.end());
        return many_.insert(offset).second;
    }

private:
    std::array<int32_t, 32> few_{};
    size_t count_ = 0;
    std::unordered_set<int32_t> many_;
};

}  // namespace

_VFile::_VFile() {
    Clear();
    AllocFile();
}

_VFile::~_VFile() {
    try {
        FreeFile();
    } catch (const ExceptionError&) {
        // A failed close cannot be reported from a destructor.
    }
}

void _VFile::Clear() {
    file_ = nullptr;
    version_[0] = '\0';
}

void _VFile::AllocFile() {
    if (file_) return;  // an open file must not be dropped
    file_ = new (std::nothrow) xrfile;
}

void _VFile::FreeFile() {
    // Released first, so the object is gone even when closing fails.
    std::unique_ptr<xrfile> owned(file_);
    file_ = nullptr;
    if (owned && owned->IsOpen()) owned->Close();
}

xrfile& _VFile::File() {
    if (!file_) AllocFile();
    if (!file_) throw ExceptionError("Where called on file not open");
    return *file_;
}

bool _VFile::IsOpen() {
    if (!file_) AllocFile();
    return file_ && file_->IsOpen();
}

void _VFile::Close() {
    imaged_ = false;
    image_.clear();
    if (file_) file_->Close();
}

bool _VFile::Open(const char* name, const char* version, bool create, bool flag) {
    if (!version) version = "";
    xrfile& file = File();
    if (create) {
        file.Create(name, flag);
        VFileHeader header;
        std::memset(header.text, 0x1A, sizeof header.text);
        size_t length = strnlen(version, sizeof header.text - 1);
        std::memcpy(header.text, version, length);
        header.text[length] = '\0';
        // Without insist a failed create shows up here, as "Where called on file not open".
        file.Write(&header, sizeof header);
        VFileNode root;
        file.Write(&root, sizeof root);
        std::memset(version_, 0, sizeof version_);
        std::memcpy(version_, version, length);
        SeekRoot();
        return true;
    }

    imaged_ = false;
    image_.clear();
    file.Open(name, flag);
    VFileHeader header;
    try {
        file.Read(&header, sizeof header, true);
    } catch (const ExceptionError&) {
        try {
            file.Close();
        } catch (const ExceptionError&) {
        }
        throw;
    }
    // A header without its zero byte still ends at byte 99.
    xrstring stored;
    stored.AssignText(header.text, 0, static_cast<int>(strnlen(header.text, sizeof header.text)));
    if (!(stored == version)) {
        try {
            file.Close();
        } catch (const ExceptionError&) {
        }
        xrstring message("Health.dat version is ");
        message += stored;
        message += ", expecting version ";
        message += version;
        throw ExceptionError(message);
    }
    if (flag && file.KnownSize() <= MaxImageSize) {
        // The whole file, as long as it was when opened: it is only read.
        try {
            image_.resize(static_cast<size_t>(std::max<int32_t>(file.KnownSize(), 0)));
            file.Seek(0);
            file.Read(image_.data(), static_cast<int>(image_.size()), true);
        } catch (const ExceptionError&) {
            image_.clear();
            try {
                file.Close();
            } catch (const ExceptionError&) {
            }
            throw;
        }
        imaged_ = true;
        ++imageNumber_;
    }
    SeekRoot();
    return IsOpen();
}

int32_t _VFile::Seek(int32_t offset) {
    if (imaged_) return at_ = offset;
    return File().Seek(offset);
}

int32_t _VFile::Where() { return imaged_ ? at_ : File().Where(); }

int32_t _VFile::Size() { return imaged_ ? static_cast<int32_t>(image_.size()) : File().Size(); }

void _VFile::ReadBytes(void* buffer, int count) {
    if (!imaged_) {
        File().Read(buffer, count, true);
        return;
    }
    if (count < 0 || at_ < 0 || static_cast<int64_t>(at_) + count > static_cast<int64_t>(image_.size()))
        throw ExceptionError("Read past end of file:", File().FileName());
    std::memcpy(buffer, image_.data() + at_, static_cast<size_t>(count));
    at_ += count;
}

int32_t _VFile::SeekRoot() { return Seek(RootOffset); }

int32_t _VFile::ReadNode(VFileNode& node, bool stay) {
    int32_t at = Where();
    ReadBytes(&node, NodeSize);
    if (stay) return Seek(at);
    return at + NodeSize;
}

int32_t _VFile::WriteNode(const VFileNode& node, bool stay) {
    int32_t at = Where();
    File().Write(&node, NodeSize);
    if (stay) return Seek(at);
    return at + NodeSize;
}

void _VFile::ThrowDamaged() { throw ExceptionError("Damaged node file:", File().FileName()); }

void _VFile::CheckNodeOffset(int32_t offset) {
    // Below the root is the header, or a negative offset a seek would ignore;
    // past the end no node was ever written.
    if (offset < RootOffset || offset > Size() - NodeSize) ThrowDamaged();
}

bool _VFile::NextSibling() {
    VFileNode node;
    ReadNode(node, true);
    if (node.next == -1) return false;
    CheckNodeOffset(node.next);
    Seek(node.next);
    return true;
}

bool _VFile::FirstChild() {
    VFileNode node;
    ReadNode(node, true);
    if (node.child == -1) return false;
    CheckNodeOffset(node.child);
    Seek(node.child);
    return true;
}

int32_t _VFile::AppendSibling() {
    VFileNode current;
    int32_t at = ReadNode(current, true);
    VFileNode added;
    added.next = current.next;
    int32_t end = Size();
    // The new node is complete in the file before anything points at it.
    Seek(end);
    WriteNode(added, false);
    current.next = end;
    Seek(at);
    WriteNode(current, true);
    return end;
}

int32_t _VFile::AppendChild() {
    VFileNode current;
    int32_t at = ReadNode(current, true);
    // Replacing the link would lose the existing children.
    if (current.child != -1) return -1;
    VFileNode added;
    int32_t end = Size();
    Seek(end);
    WriteNode(added, false);
    current.child = end;
    Seek(at);
    WriteNode(current, true);
    return end;
}

bool _VFile::WriteData(const void* bytes, int count) {
    if (count < 0 || count > MaxBlockLength) {
        xrstring message("Data block of ");
        message += xrstring(count);
        message += " bytes cannot be stored in ";
        message += File().FileName();
        throw ExceptionError(message);
    }
    VFileNode node;
    int32_t at = ReadNode(node, true);
    int32_t block;
    if (node.data == -1 || count > node.length) {
        block = Size();
    } else {
        block = node.data;
        if (block < RootOffset || block > Size() - count) ThrowDamaged();
    }
    // The bytes go first, so the node never points at a block that is not there.
    Seek(block);
    bool written = File().Write(bytes, count) == count;
    node.data = block;
    node.length = static_cast<int16_t>(count);
    Seek(at);
    WriteNode(node, true);
    return written;
}

bool _VFile::ReadData(void* buffer, int maximum) {
    VFileNode node;
    int32_t at = ReadNode(node, true);
    if (node.data == -1) return false;
    // A negative length or a block outside the file was never written by a save.
    if (node.data < RootOffset || node.length < 0 || node.data > Size() - node.length) ThrowDamaged();
    int count = std::max(0, std::min<int>(maximum, node.length));
    Seek(node.data);
    ReadBytes(buffer, count);
    Seek(at);
    return true;
}

void _VFile::ClearData() {
    VFileNode node;
    ReadNode(node, true);
    node.data = -1;
    WriteNode(node, true);
}

bool _VFile::Walk(const char* key, bool create) {
    SeekRoot();
    VisitedNodes visited;
    visited.Add(RootOffset);
    // Each node moved to must be new to this walk.
    auto arrived = [&]() {
        if (!visited.Add(Where())) ThrowDamaged();
    };
    const char* p = key ? key : "";
    for (;;) {
        while (*p && !IsDigit(*p)) ++p;
        if (!*p) return true;
        int64_t number = 0;
        for (; IsDigit(*p); ++p) number = std::min<int64_t>(number * 10 + (*p - '0'), INT32_MAX);

        // No chain can hold more nodes than the file: a longer walk goes round a loop.
        int64_t limit = (Size() - RootOffset) / NodeSize;
        for (int64_t moved = 1; moved < number; ++moved) {
            if (moved > limit) {
                limit = (Size() - RootOffset) / NodeSize;
                if (moved > limit) ThrowDamaged();
            }
            if (NextSibling()) {
                arrived();
                continue;
            }
            if (!create) return false;
            AppendSibling();
            if (!NextSibling()) return false;
            arrived();
        }
        if (!*p) return true;
        if (FirstChild()) {
            arrived();
            continue;
        }
        if (!create) return false;
        AppendChild();
        if (!FirstChild()) return false;
        arrived();
    }
}

bool _VFile::Find(const char* key) { return Walk(key, false); }

bool _VFile::FindOrCreate(const char* key) { return Walk(key, true); }

int32_t _VFile::UnlinkNext(const char* key) {
    if (!Find(key)) return -1;
    VFileNode node;
    int32_t at = ReadNode(node, true);
    if (node.next == -1) return -1;
    CheckNodeOffset(node.next);
    int32_t removed = node.next;
    Seek(removed);
    VFileNode follower;
    ReadNode(follower, true);
    node.next = follower.next;
    Seek(at);
    WriteNode(node, true);
    return removed;
}
