#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"

extern "C" char* Insert(const char* text, char* buffer, int position) {
    constexpr int kLongest = InsertBufferSize - 1;
    if (position < 0 || position >= kLongest || !text) return buffer;
    std::string result(buffer, strnlen(buffer, kLongest));
    result.insert(std::min(static_cast<size_t>(position), result.size()), text);
    // The buffer's size is fixed; what would run past it is dropped.
    result.resize(std::min(result.size(), static_cast<size_t>(kLongest)));
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return buffer;
}

extern "C" double GetBCDValueExp(const uint8_t* bytes, int length, int n) {
    return ReadPackedDigits(bytes, length, n);
}

// Up to four digits fill the nibbles from the high one down; anything that is
// no digit (the decimal point) is skipped.
extern "C" uint8_t Put4DigitBCDValue(uint8_t* out, const char* text) {
    out[0] = out[1] = 0;
    int nibble = 0;
    for (const char* c = text; *c && nibble < 4; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) continue;
        const int digit = *c - '0';
        out[nibble / 2] |= static_cast<uint8_t>(nibble % 2 == 0 ? digit << 4 : digit);
        ++nibble;
    }
    return out[1];
}

extern "C" void XRCopyFile(const char* source, const char* destination) {
    try {
        CopyFile(source, destination);
    } catch (const ExceptionError& e) {
        ReportFailure("CopyFile,", e);
    }
}
