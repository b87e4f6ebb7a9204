#pragma once
// A 32-bit set of flags: how the parts of a criteria record are marked present.

#include <cstdint>

namespace health {

class _BitClass {
public:
    _BitClass() = default;
    explicit _BitClass(int32_t value) : data_(static_cast<uint32_t>(value)) {}

    void SetData(int32_t value) { data_ = static_cast<uint32_t>(value); }
    int32_t GetData() const { return static_cast<int32_t>(data_); }
    bool TestBit(int n) const { return n >= 0 && n < 32 && (data_ >> n) & 1u; }
    void MarkBit(int n) {
        if (n >= 0 && n < 32) data_ |= 1u << n;
    }
    void ClearBit(int n) {
        if (n >= 0 && n < 32) data_ &= ~(1u << n);
    }

private:
    uint32_t data_ = 0;
};

}  // namespace health
