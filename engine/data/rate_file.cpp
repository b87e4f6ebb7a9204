/*
 * Opens a rate file and reads numbers at absolute offsets, from a copy in memory when the size
 * allows it and otherwise through the stream. OpenRateFile has to run first, since it sets the
 * pointer that ReadAt tries before ReadThroughStream.
 */
#include "engine/data/rate_file.h"

#include <cstring>
#include <utility>

#include "engine/base/exception_error.h"

_Rate::~_Rate() = default;

void _Rate::OpenRateFile(const char* path, CategoryFileCache* cache) {
    // Cleared before the bytes it points into are released, so a failed open leaves no dangling
    // pointer.
    imageData_ = nullptr;
    bytes_.clear();
    image_.reset();
    Close();
    Open(path, true);
    if (sizeAtOpen_ <= 0 || sizeAtOpen_ > InMemoryLimit) return;
    if (cache) {
        image_ = cache->Get(fileName_.GetData(), fileno(stream_), CategoryFileCache::Content::Rates);
        if (image_ && image_->Size() == sizeAtOpen_) {
            imageData_ = image_->Data();
            return;
        }
        image_.reset();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(sizeAtOpen_));
    Seek(0);
    Read(bytes.data(), sizeAtOpen_, true);
    bytes_ = std::move(bytes);
    imageData_ = bytes_.data();
}

void _Rate::ReadThroughStream(int64_t offset, int count, void* buffer) {
    // Offsets come from the product records; one pointing outside the file must
    // fail here rather than seek to a position the stream cannot report.
    if (!IsOpen() || offset < 0 || count < 0 || offset + count > sizeAtOpen_)
        throw ExceptionError("Read past end of file:", fileName_);
    Seek(static_cast<int32_t>(offset));
    Read(buffer, count, true);
}

uint8_t _Rate::ReadByteAt(int64_t offset) {
    uint8_t value = 0;
    ReadAt(offset, 1, &value);
    return value;
}

int16_t _Rate::ReadShortAt(int64_t offset) {
    uint8_t bytes[2] = {0, 0};
    ReadAt(offset, 2, bytes);
    // Low byte first, then taken as signed: FE FF is 0xFFFE, which is -2.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}
