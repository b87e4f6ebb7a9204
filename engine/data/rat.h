#pragma once
// Rate tables by issue age for one risk-class combination (Rat), and the singly
// linked list that holds them (RatList_). A table's ten-character name, such as
// "MN1101.RAT", encodes its combination, so the table of a client's class is
// found again by building the name.
//
// Name: sex letter (M, F, U), class letter, '1' + column, '1' + band, the
// variant as two digits, ".RAT".

#include <memory>
#include <utility>

#include "engine/base/quote_records.h"
#include "engine/base/xrstring.h"

// The class combination a class walk fills and a table name is parsed into.
struct ClassCombination {
    int32_t sex = 0;  // 0 male, 1 female, 2 unisex
    int32_t column = 0;  // 0 to 7
    int32_t classIndex = 0;  // 0 to 13, into Rat::RatClassLetters
    int32_t classLetter = 0;  // 0: none, named as 'N'
    int32_t preferred = 0;
    int32_t smoker = 0;
    int32_t numBands = 0;
    int32_t band = 0;
    float bandLimit = 0;
    int32_t variant = 1;
    int32_t numVariants = 0;
    int32_t firstAge = 0;  // set by the table's owner
    int32_t numAges = 0;
};

class Rat {
public:
    static constexpr int ValueCapacity = 200;
    // Class letters by class index.
    static constexpr const char* RatClassLetters = "GFEPMLKNZYXUTS";
    static constexpr int ClassCount = 14;
    // Column that ends a walk over the columns.
    static constexpr int ColumnsEnd = 8;

    // Values cleared; first age and number of values (kept to 0 to 200) from
    // the combination.
    explicit Rat(const ClassCombination& combination);
    // Combination and values copied, the name rebuilt from the combination; not linked.
    Rat(const Rat& other);
    Rat& operator=(const Rat&) = delete;
    // Becomes a copy of other as the copy constructor makes one, staying where
    // it is linked; the name is rebuilt only for another combination.
    void AssignFrom(const Rat& other);

    // Clears all values, then stores the first n; more than 200 throws.
    void SetValues(int n, const double* values);

    static void BuildName(const ClassCombination& combination, xrstring& name);
    // Fills sex, class letter, preferred, smoker, column, band and variant.
    static void ParseName(ClassCombination& combination, const char* name);
    // Whether the table is the client's at the band; the client's age is its
    // WorkingAge, or its OrigAge when WorkingAge is 0.
    bool Matches(const TFraggle& client, int band) const;

    // The letter of the combination's class index; without all classes only
    // N, P, S and X, otherwise 0.
    static char ClassLetter(const ClassCombination& combination, bool usesAllClasses);
    // Preferred and smoker flags of a class letter.
    static void ClassFlags(char letter, int32_t& preferred, int32_t& smoker);
    // The column after column in a walk: 7 gives ColumnsEnd; outside 0 to 7
    // throws "PRTCOL out of range".
    static int NextColumn(int column);

    const xrstring& Name() const { return name_; }
    int Count() const { return count_; }
    int FirstAge() const { return firstAge_; }
    double Value(int index) const { return index >= 0 && index < ValueCapacity ? values_[index] : 0; }
    const double* Values() const { return values_; }
    const ClassCombination& Combination() const { return combination_; }
    Rat* Next() const { return next_; }

private:
    friend class RatList_;

    Rat* next_ = nullptr;
    xrstring name_;
    int count_ = 0;
    int firstAge_ = 0;
    double values_[ValueCapacity] = {};
    ClassCombination combination_;
};

// A list of tables, newest first. The list owns its tables.
class RatList_ {
public:
    RatList_() = default;
    RatList_(const RatList_&) = delete;
    RatList_& operator=(const RatList_&) = delete;
    virtual ~RatList_();

    virtual Rat* First() const { return head_; }

    void Clear();
    int Count() const;
    // A copy of each of other's tables is pushed in turn, so the copies stand
    // in reverse order ahead of the earlier tables.
    void CopyFrom(const RatList_& other);
    void Push(std::unique_ptr<Rat> table);
    // Trades tables with other, copying none.
    void Swap(RatList_& other) { std::swap(head_, other.head_); }
    Rat* FindByName(const char* name) const;
    // Takes the table out of the list and hands it over; null when it is not there.
    std::unique_ptr<Rat> Unlink(Rat* table);
    std::unique_ptr<Rat> UnlinkByName(const char* name);
    // Unlinks and deletes the table of that name; false when there is none.
    bool RemoveByName(const char* name);

private:
    Rat* head_ = nullptr;
};
