/*
 * Holds rate values by issue age for one risk-class combination and keeps such tables in an owning
 * linked list. The combination is encoded into a short name when a table is made, and rebuilt when
 * assignment changes it. Matching a client decodes that name again instead of reading the stored
 * combination, so building and parsing must agree on every character position. The list looks
 * tables up by the same name and passes ownership in and out through unique_ptr, while the links
 * between tables are raw pointers.
 */
#include "engine/data/rat.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/base/exception_error.h"

namespace {

// Names come from the data files, so a short one reads as zero bytes past its end.
char CharAt(const char* text, int index) {
    // Stopping at the first zero byte means text[index] is read only when every character before
    // it exists; at worst it is the terminator.
    for (int i = 0; i < index; ++i)
        if (!text[i]) return '\0';
    return text[index];
}

}  // namespace

Rat::Rat(const ClassCombination& combination) : combination_(combination) {
    // Only count_ is limited; combination_ keeps numAges as given, so the two can differ.
    count_ = combination.numAges < 0 ? 0 : combination.numAges > ValueCapacity ? ValueCapacity : combination.numAges;
    firstAge_ = combination.firstAge;
    BuildName(combination_, name_);
}

Rat::Rat(const Rat& other)
    : count_(other.count_), firstAge_(other.firstAge_), combination_(other.combination_) {
    std::memcpy(values_, other.values_, sizeof values_);
    BuildName(combination_, name_);
}

void Rat::AssignFrom(const Rat& other) {
    if (&other == this) return;
    count_ = other.count_;
    firstAge_ = other.firstAge_;
    std::memcpy(values_, other.values_, sizeof values_);
    // The name follows from the combination's bytes alone.
    static_assert(std::is_trivially_copyable_v<ClassCombination> && sizeof(ClassCombination) == 13 * 4);
    // Thirteen four-byte fields leave no padding, so comparing bytes cannot be upset by stray
    // values between fields.
    if (std::memcmp(&combination_, &other.combination_, sizeof combination_) != 0) {
        combination_ = other.combination_;
        BuildName(combination_, name_);
    }
}

void Rat::SetValues(int n, const double* values) {
    if (n > ValueCapacity) throw ExceptionError("Rate table holds at most 200 values:", n);
    if (n < 0) n = 0;
    // Clearing first makes entries past n read as 0 instead of keeping values from a longer
    // earlier set. The size check comes before it, so a throw leaves the table unchanged.
    std::memset(values_, 0, sizeof values_);
    if (n > 0) std::memcpy(values_, values, sizeof(double) * static_cast<size_t>(n));
    count_ = n;
}

// The stored form shortens the template "x:MN1101  .RAT" by its two blanks and
// its first two characters, which leaves ten.
void Rat::BuildName(const ClassCombination& combination, xrstring& name) {
    // Sex 0, no class letter, column 0, band 0 and variant 1 give "MN1101.RAT": column and band
    // are stored from '1', the variant as it is.
    char text[16];
    text[0] = combination.sex == 1 ? 'F' : combination.sex == 2 ? 'U' : 'M';
    text[1] = combination.classLetter ? static_cast<char>(combination.classLetter) : 'N';
    text[2] = static_cast<char>('1' + combination.column);
    text[3] = static_cast<char>('1' + combination.band);
    if (combination.variant >= 0 && combination.variant < 10) {
        text[4] = '0';
        text[5] = static_cast<char>('0' + combination.variant);
    } else {
        // A longer number keeps its first two digits.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", combination.variant);
        text[4] = digits[0];
        text[5] = digits[1];
    }
    // Five bytes, so the terminating zero is copied too.
    std::memcpy(text + 6, ".RAT", 5);
    name = text;
}

void Rat::ParseName(ClassCombination& combination, const char* name) {
    const char sex = CharAt(name, 0);
    combination.sex = sex == 'F' ? 1 : sex == 'U' ? 2 : 0;
    // The cast keeps a byte above 127 from becoming a negative letter.
    combination.classLetter = static_cast<unsigned char>(CharAt(name, 1));
    ClassFlags(static_cast<char>(combination.classLetter), combination.preferred, combination.smoker);
    combination.column = CharAt(name, 2) - '1';
    combination.band = CharAt(name, 3) - '1';
    combination.variant = (CharAt(name, 4) - '0') * 10 + (CharAt(name, 5) - '0');
}

void Rat::ClassFlags(char letter, int32_t& preferred, int32_t& smoker) {
    // X to Z lie in both sets, so they mean preferred and smoker; letters in neither set, such as
    // N, clear both flags.
    preferred = (letter >= 'E' && letter <= 'G') || letter == 'P' || (letter >= 'X' && letter <= 'Z');
    smoker = (letter >= 'S' && letter <= 'U') || (letter >= 'X' && letter <= 'Z');
}

bool Rat::Matches(const TFraggle& client, int band) const {
    if (CharAt(name_, 3) != '1' + band) return false;
    const int age = client.WorkingAge ? client.WorkingAge : client.OrigAge;
    // The last age is inclusive: first age 20 with 46 values covers 20 to 65. An empty table
    // matches no age.
    if (age < firstAge_ || age > firstAge_ + count_ - 1) return false;

    ClassCombination named;
    ParseName(named, name_);
    // A unisex table fits a client of either sex.
    if (named.sex != 2 && client.SexNum != named.sex) return false;
    if ((named.smoker != 0) != (client.Smoker != 0)) return false;
    // A preferred client may take the regular class's table, never the reverse.
    if (!client.Pref && named.preferred) return false;
    return true;
}

char Rat::ClassLetter(const ClassCombination& combination, bool usesAllClasses) {
    // The 0 returned here is a letter that BuildName writes as 'N'.
    if (combination.classIndex < 0 || combination.classIndex >= ClassCount) return 0;
    const char letter = RatClassLetters[combination.classIndex];
    if (!usesAllClasses && letter != 'N' && letter != 'P' && letter != 'S' && letter != 'X') return 0;
    return letter;
}

int Rat::NextColumn(int column) {
    if (column < 0 || column > 7) throw ExceptionError("PRTCOL out of range");
    return column + 1;
}

RatList_::~RatList_() { Clear(); }

void RatList_::Clear() {
    while (head_) {
        Rat* next = head_->next_;
        delete head_;
        head_ = next;
    }
}

int RatList_::Count() const {
    int n = 0;
    for (const Rat* table = head_; table; table = table->next_) ++n;
    return n;
}

void RatList_::CopyFrom(const RatList_& other) {
    // Copies go in ahead of the table being walked, so the loop ends even when other is this list.
    for (const Rat* table = other.First(); table; table = table->next_) Push(std::make_unique<Rat>(*table));
}

void RatList_::Push(std::unique_ptr<Rat> table) {
    if (!table) return;
    Rat* added = table.release();
    added->next_ = head_;
    head_ = added;
}

Rat* RatList_::FindByName(const char* name) const {
    // The search runs from the newest, so among equal names the last one pushed is found.
    for (Rat* table = head_; table; table = table->next_)
        if (table->name_ == name) return table;
    return nullptr;
}

std::unique_ptr<Rat> RatList_::Unlink(Rat* table) {
    // link addresses whichever pointer leads to the current table, head_ or a next_, so removing
    // the first table needs no separate case.
    for (Rat** link = &head_; *link; link = &(*link)->next_) {
        if (*link == table) {
            *link = table->next_;
            // Without this the detached table would still point into the list.
            table->next_ = nullptr;
            return std::unique_ptr<Rat>(table);
        }
    }
    return nullptr;
}

std::unique_ptr<Rat> RatList_::UnlinkByName(const char* name) {
    Rat* table = FindByName(name);
    return table ? Unlink(table) : nullptr;
}

// The returned unique_ptr is a temporary, so the table is deleted as soon as the comparison is
// done.
bool RatList_::RemoveByName(const char* name) { return UnlinkByName(name) != nullptr; }
