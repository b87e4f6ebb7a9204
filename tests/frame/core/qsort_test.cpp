// The owner-driven quicksort: what it calls, and that it sorts.

#include "frame/core/qsort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A list sorted through the events; elements are numbered from 1.
struct Owner {
    std::vector<int> values;
    int compares = 0;
    int swaps = 0;
    bool outside = false;

    // Both lambdas hold this, so the owner must stay in place while the sort can still call them.
    // The sender check expects DoQSort to hand back the pointer it was given.
    void Attach(TQSort& sort) {
        sort.Compare = [this](void* sender, uint16_t a, uint16_t b, int& action) {
            EXPECT_EQ(sender, this);
            ++compares;
            // An element outside the list leaves action as it came in and is only noted, so a bad
            // number fails the test instead of reading past the vector.
            if (!Inside(a) || !Inside(b)) return;
            // Elements count from 1, the vector from 0: with {2, 1}, comparing 1 and 2 reads
            // values[0] and values[1] and gives 1.
            action = values[a - 1] < values[b - 1] ? -1 : values[a - 1] > values[b - 1] ? 1 : 0;
        };
        sort.Swap = [this](void* sender, uint16_t a, uint16_t b) {
            EXPECT_EQ(sender, this);
            ++swaps;
            if (Inside(a) && Inside(b)) std::swap(values[a - 1], values[b - 1]);
        };
    }
    bool Inside(uint16_t e) {
        const bool inside = e >= 1 && e <= values.size();
        // Once set, outside stays set, so one check after the sort covers the whole run.
        outside = outside || !inside;
        return inside;
    }
};

TEST(QSort, NothingIsCalledForOneElementOrWithoutBothEvents) {
    Owner owner{{2, 1}};
    TQSort sort;
    owner.Attach(sort);
    EXPECT_TRUE(sort.DoQSort(&owner, 1));
    EXPECT_EQ(owner.compares + owner.swaps, 0);

    // Compare is still attached, so zero compares shows that a missing Swap alone stops the work;
    // the call still returns true.
    sort.Swap = nullptr;
    EXPECT_TRUE(sort.DoQSort(&owner, 2));
    EXPECT_EQ(owner.compares, 0);
    EXPECT_EQ(owner.values, (std::vector<int>{2, 1}));
}

TEST(QSort, ThreeElementsTakeAtMostThreeComparesAndThreeSwaps) {
    // The order must start ascending: next_permutation returns false on wrapping round to it, so
    // the loop sees all six orders.
    std::vector<int> order = {1, 2, 3};
    do {
        Owner owner{order};
        TQSort sort;
        owner.Attach(sort);
        sort.DoQSort(&owner, 3);
        EXPECT_EQ(owner.values, (std::vector<int>{1, 2, 3})) << order[0] << order[1] << order[2];
        EXPECT_LE(owner.compares, 3);
        EXPECT_LE(owner.swaps, 3);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(QSort, SortsListsWithManyEqualElements) {
    std::mt19937 random(7);
    for (int n : {2, 4, 5, 8, 17, 100, 1000}) {
        // A range of 2 over 1000 elements leaves only zeros and ones, hence long runs of equals;
        // the fixed seed repeats the same lists each run.
        for (int range : {2, 5, 1000}) {
            Owner owner;
            for (int i = 0; i < n; ++i) owner.values.push_back(static_cast<int>(random() % range));
            std::vector<int> expected = owner.values;
            std::sort(expected.begin(), expected.end());
            TQSort sort;
            owner.Attach(sort);
            ASSERT_TRUE(sort.DoQSort(&owner, n));
            EXPECT_EQ(owner.values, expected) << "n " << n << " range " << range;
            EXPECT_FALSE(owner.outside);
        }
    }
}

// At the top of the 16-bit range, element arithmetic must not wrap.
TEST(QSort, TheLargestCountSortsAndALargerOneIsRefused) {
    Owner owner;
    // Even at 65535 the product is 518,971,665, which fits an int. The values repeat after 1000
    // elements, so the list is full of duplicates.
    for (int i = 0; i < TQSort::MaxElements; ++i) owner.values.push_back((i * 7919) % 1000);
    std::vector<int> expected = owner.values;
    std::sort(expected.begin(), expected.end());
    TQSort sort;
    owner.Attach(sort);
    ASSERT_TRUE(sort.DoQSort(&owner, TQSort::MaxElements));
    EXPECT_EQ(owner.values, expected);
    EXPECT_FALSE(owner.outside);

    // The counters restart so that the last check sees the refused call alone, and the list grows
    // to match the larger count.
    owner.compares = owner.swaps = 0;
    owner.values.push_back(0);
    EXPECT_FALSE(sort.DoQSort(&owner, TQSort::MaxElements + 1));
    EXPECT_EQ(owner.compares + owner.swaps, 0);
}

}  // namespace
