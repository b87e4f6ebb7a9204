/*
 * Fills a caller-owned array through a cursor, count_, which moves forward only when an entry is
 * kept. FillTemplate comes before any entries, because it resets the cursor and Start writes only
 * the code, leaving the slot's other fields as the template set them.
 */
#include "engine/quote/joint/joint_array.h"

#include <algorithm>
#include <cstring>

#include "engine/base/exception_error.h"

JointArray::JointArray(JointAgeEntry* entries, int size) : entries_(entries), size_(size) {}

void JointArray::FillTemplate() {
    JointAgeEntry blank{};
    blank.Category = ' ';
    blank.SavedCategory = ' ';
    blank.Flags = kJointMale | kJointPreferred | kJointPlus;
    for (int i = 0; i < size_; ++i) entries_[i] = blank;
    count_ = 0;
}

JointAgeEntry& JointArray::Slot() {
    if (count_ >= size_) throw ExceptionError("Joint Array Entries Table exceeded");
    return entries_[count_];
}

JointAgeEntry& JointArray::Start(const char* code) {
    JointAgeEntry& slot = Slot();
    std::memcpy(slot.ProductCode, code, sizeof slot.ProductCode);
    return slot;
}

void JointArray::Keep() {
    // Checked before the builders can reach past the array, not after.
    if (count_ + 1 >= size_) throw ExceptionError("Joint Array Entries Table exceeded");
    ++count_;
}

JointAgeEntry& JointArray::AddCopy(const char* code) {
    // With nothing kept yet there is no entry to copy, so the code is written but the cursor stays
    // put and no entry is added.
    if (count_ == 0) return Start(code);
    JointAgeEntry copy = entries_[count_ - 1];
    JointAgeEntry& slot = Slot();
    slot = copy;
    // Copies exactly the field's size and adds no terminator, so code must have at least that many
    // readable bytes.
    std::memcpy(slot.ProductCode, code, sizeof slot.ProductCode);
    Keep();
    return entries_[count_ - 1];
}

void SaveJointCategories(JointAgeEntry* entries, int count) {
    for (int i = 0; i < count; ++i) entries[i].SavedCategory = entries[i].Category;
}

int CompareJointEntries(const JointAgeEntry& a, const JointAgeEntry& b) {
    return std::memcmp(a.ProductCode, b.ProductCode, sizeof a.ProductCode);
}

void SortJointEntries(JointAgeEntry* entries, int count) {
    std::sort(entries, entries + count, [](const JointAgeEntry& a, const JointAgeEntry& b) {
        return CompareJointEntries(a, b) < 0;
    });
}
