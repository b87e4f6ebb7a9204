#pragma once
// Sorts a list it does not know: the owner compares and exchanges elements by
// their numbers (from 1). A quicksort with a median-of-three pivot that
// gathers the elements equal to the pivot in one run.

#include <cstdint>
#include <functional>

class TQSort {
public:
    // Sets action below 0, to 0 or above 0 when e1 belongs before, level with
    // or after e2.
    std::function<void(void* sender, uint16_t e1, uint16_t e2, int& action)> Compare;
    std::function<void(void* sender, uint16_t e1, uint16_t e2)> Swap;

    // The largest count the element numbers can hold.
    static constexpr int MaxElements = UINT16_MAX;

    // Sorts elements 1 to n. Nothing happens without both events or for n
    // below 2. A count above MaxElements is refused: returns false, touches
    // nothing.
    bool DoQSort(void* sender, int n);

private:
    int Cmp(int e1, int e2);
    void Exchange(int e1, int e2);
    void Sort(int base, int n);

    void* sender_ = nullptr;
};
