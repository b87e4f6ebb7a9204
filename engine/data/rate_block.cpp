/*
 * Turns a product record's class counts and flags into the ascending list of class-name slots
 * stored for it, so that an index into the result is also the position of that name among the
 * stored ones.
 */
#include "engine/data/rate_block.h"

std::vector<int> StoredClassSlots(const ProductRecord& record) {
    std::vector<int> slots;
    if (!record.classNamesStored) return slots;
    if (record.fullClassNames) {
        const int a = record.classCounts[0], b = record.classCounts[1];
        const int c = record.classCounts[2], d = record.classCounts[3];
        auto add = [&](int slot, bool stored) {
            if (stored) slots.push_back(slot);
        };
        // A group fills from its last slot backwards: a = 2 gives slots 2 and 3, and even a = 0
        // gives slot 3.
        add(0, a > 3);
        add(1, a > 2);
        add(2, a > 1);
        add(3, true);
        add(4, b > 3);
        add(5, b > 2);
        add(6, b > 1);
        add(7, true);
        // The smoker groups' second thresholds are 12, not 1, in the stored data.
        add(8, c > 2);
        add(9, c > 12);
        add(10, true);
        add(11, d > 2);
        add(12, d > 12);
        add(13, true);
        return slots;
    }
    if (record.hasPreferredNonSmoker) slots.push_back(3);
    if (record.hasNonSmoker) slots.push_back(7);
    if (record.hasPreferredSmoker) slots.push_back(10);
    if (record.hasSmoker) slots.push_back(13);
    return slots;
}
