#pragma once
// The joint array being filled by the builders: a cursor over a fixed number of
// JointAgeEntry slots that refuses an entry before it would be written past the end.

#include "engine/quote/joint/dot_class.h"

class JointArray {
public:
    static constexpr int Capacity = 400;

    JointArray(JointAgeEntry* entries, int size);

    // Every slot: no code, Category ' ', Age 0, male, not smoker, preferred, plus.
    void FillTemplate();
    // The slot the next entry goes into; a group writes its code here even when
    // it then makes no entry, and the next group overwrites it.
    JointAgeEntry& Slot();
    // Writes code into the current slot.
    JointAgeEntry& Start(const char* code);
    // Keeps the current slot as an entry and moves on. An array must keep one slot
    // free, so the last slot is refused ("Joint Array Entries Table exceeded").
    void Keep();
    // Keeps a copy of the last kept entry under another code.
    JointAgeEntry& AddCopy(const char* code);
    int Count() const { return count_; }
    JointAgeEntry* Entries() const { return entries_; }

private:
    JointAgeEntry* entries_;
    int size_;
    int count_ = 0;
};

// Copies each entry's Category into SavedCategory, from which quotes restore it.
void SaveJointCategories(JointAgeEntry* entries, int count);
// Orders the entries by product code (the order among equal codes is not fixed).
void SortJointEntries(JointAgeEntry* entries, int count);
// Entry order by the first four characters, bytes compared.
int CompareJointEntries(const JointAgeEntry& a, const JointAgeEntry& b);
