#include "engine/data/rate_file.h"

#include "engine/base/exception_error.h"

_Rate::~_Rate() = default;

void _Rate::OpenRateFile(const char* path) {
    Close();
    Open(path, true);
}

void _Rate::ReadAt(int64_t offset, int count, void* buffer) {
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
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}
