/*
 * Sorts in place through the owner's Compare and Swap, which see only element numbers. DoQSort
 * checks the count and keeps the sender for both events; Sort then partitions a range around a
 * median-of-three pivot, recursing into one part and looping on the other.
 */
#include "frame/core/qsort.h"

bool TQSort::DoQSort(void* sender, int n) {
    if (n > MaxElements) return false;
    if (!Compare || !Swap || n < 2) return true;
    sender_ = sender;
    Sort(1, n);
    return true;
}

int TQSort::Cmp(int e1, int e2) {
    int action = 0;
    Compare(sender_, static_cast<uint16_t>(e1), static_cast<uint16_t>(e2), action);
    return action;
}

void TQSort::Exchange(int e1, int e2) { Swap(sender_, static_cast<uint16_t>(e1), static_cast<uint16_t>(e2)); }

// Element numbers are worked in int so that nothing wraps at the end of the
// 16-bit range; only the events see 16-bit numbers.
void TQSort::Sort(int b, int n) {
    for (;;) {
        if (n == 2 && Cmp(b, b + 1) > 0) Exchange(b, b + 1);
        if (n <= 2) return;

        // These exchanges leave the median of the first, middle and last elements at b, where it
        // serves as the pivot. With three elements the smallest is then in the middle and the
        // largest last, so one more exchange finishes the range.
        int r = b + n - 1;
        const int m = b + n / 2;
        if (Cmp(m, r) > 0) Exchange(m, r);
        if (Cmp(m, b) > 0)
            Exchange(m, b);
        else if (Cmp(b, r) > 0)
            Exchange(b, r);
        if (n == 3) {
            Exchange(b, m);
            return;
        }

        int left = b + 1;
        int pe = b + 1;  // end of the run equal to the pivot, kept at the front
        bool scanned = false;
        while (!scanned && left < r) {
            for (int c; (c = Cmp(left, b)) <= 0;) {
                if (c == 0) Exchange(left, pe++);
                if (left < r) {
                    ++left;
                } else {
                    scanned = true;
                    break;
                }
            }
            if (scanned) break;
            while (left < r) {
                const int c = Cmp(b, r);
                if (c < 0) {
                    --r;
                    continue;
                }
                Exchange(left, r);
                // An element equal to the pivot is now at left; left stays put so that the next
                // scan moves it into the front run.
                if (c != 0) {
                    ++left;
                    --r;
                }
                break;
            }
        }
        // The scans can meet on an element not yet compared; afterwards left is the first element
        // greater than the pivot, or b + n when there is none.
        if (Cmp(left, b) <= 0) ++left;

        // Moves the pivot's run between the two parts. With b = 1, pe = 3 and left = 8, elements 1
        // and 2 change places with 7 and 6; elements 1 to 5 remain to be sorted, and 6 and 7 are
        // in their final place.
        for (int p = b, q = left - 1; p < pe && q >= pe; ++p, --q) Exchange(p, q);

        const int lower = left - pe;
        const int upper = b + n - left;
        // Recursing only into the smaller part at least halves the range each time, so the stack
        // stays shallow even on badly split lists.
        if (upper < lower) {
            Sort(left, upper);
            n = lower;
        } else {
            Sort(b, lower);
            b = left;
            n = upper;
        }
    }
}
