#pragma once
// The result store of the engine and the premium and age tables of the current
// product: a layer of the engine object below the single-product calculation.

#include <cstdint>
#include <cstring>

class _Premium {
public:
    // The first set of per-client marks is cleared when the engine starts, the
    // second for each query.
    void ClearMarks() { std::memset(marks_, 0, sizeof marks_); }
    void ClearQueryMarks() { std::memset(queryMarks_, 0, sizeof queryMarks_); }

protected:
    uint8_t marks_[2] = {};
    uint8_t queryMarks_[2] = {};
};
