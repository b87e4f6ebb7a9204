#pragma once
// The rate file of a category (RATE.D<set><letter>, or RATEM, RATEQ, RATEH for
// the separately published modal products): bytes addressed by absolute offsets
// taken from the product records. Layout of one product's block: rate_block.h.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/xrfile.h"
#include "engine/data/category_file_cache.h"

class _Rate : public xrfile {
public:
    _Rate() = default;
    ~_Rate() override;

    // Whether modal product and rate files are in use, and which (1 monthly,
    // 2 quarterly, 3 semi-annual); none here.
    virtual bool IsModal() const { return false; }
    virtual int GetModalType() const { return 0; }

    // Opens the file read-only; one of at most InMemoryLimit bytes is read
    // whole, since a quote reads rates from all over it: taken from cache when
    // there is one and it holds the file unchanged.
    void OpenRateFile(const char* path, CategoryFileCache* cache = nullptr);
    static constexpr int32_t InMemoryLimit = 64 * 1024 * 1024;

    // Reads count bytes at offset; any part outside the file throws the file
    // layer's "Read past end of file:". Every rate a quote reads comes here:
    // the kept image is read in place.
    void ReadAt(int64_t offset, int count, void* buffer) {
        if (imageData_ && IsOpen() && offset >= 0 && count >= 0 && offset + count <= sizeAtOpen_) {
            std::memcpy(buffer, imageData_ + offset, static_cast<size_t>(count));
            return;
        }
        ReadThroughStream(offset, count, buffer);
    }
    uint8_t ReadByteAt(int64_t offset);
    int16_t ReadShortAt(int64_t offset);

    int32_t RateFileSize() const { return sizeAtOpen_; }

private:
    void ReadThroughStream(int64_t offset, int count, void* buffer);

    // The bytes ReadAt reads in place: the image's or bytes_', when either
    // holds the whole file.
    const uint8_t* imageData_ = nullptr;
    // The file's bytes when it was read whole; empty otherwise.
    std::vector<uint8_t> bytes_;
    // The file's bytes as the cache keeps them, in place of bytes_.
    std::shared_ptr<const CategoryFileCache::Image> image_;
};
