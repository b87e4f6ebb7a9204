#pragma once
// The ordering of the engine's result rows (Engine::CompareByPremium): by the
// engine's primary and secondary sort keys, the smoker class of the first client
// and the order of the categories in the last lookup's category text.

#include <cstdint>
#include <vector>

#include "engine/quote/premium/comp_result.h"
#include "engine/quote/premium/str_array.h"

// The lookup's and the re-sort's progress report: a row count and a text.
using ProgressCallback = void (*)(int16_t count, const char* text);

// Sort keys. The bit SortReversed, added to a key, reverses the roles of the two
// rows for the premium values, the statuses and the tie-break numbers; 19 and 22
// are keys of their own (reverse name order, class type by number).
enum SortKey : int32_t {
    SortByCompany = 1,
    SortByRating = 2,
    SortByName = 3,
    SortByPremium = 4,
    SortBySecondPremium = 5,
    SortByClass = 6,
    SortByHealth = 7,
    SortByHealthMerged = 8,
    SortByHealthGo = 9,
    SortByNameReversed = 19,
    SortByClassNumber = 22,
};
constexpr int32_t SortReversed = 0x10;

// A row's place under an ordering as a list of unsigned numbers, made once for
// each row of a sort: two rows' lists, compared part by part, order them as
// ResultOrder::Compare does, so that a sort's comparisons are integer compares.
struct RowSortKey {
    static constexpr int MaxParts = 8;
    uint64_t parts[MaxParts];
};

// One comparison of rows under fixed keys. It is a strict weak order: the rules
// that put a row without premium last across smoker classes and categories are
// applied before those groups, except under the keys that order by company or
// name (1, 3, 19, 22), where such rows keep their place by the key instead.
class ResultOrder {
public:
    // categoryText: the internal letters of the last lookup's categories (read
    // up to 100 characters); names: the product names the rows' name indexes use.
    ResultOrder(int32_t primary, int32_t secondary, const char* categoryText, const _StrArray& names);

    // Negative puts a first, positive b first, 0 when the keys find them equal.
    // Errors are thrown with "\nEngine::CompareByPremium" in front.
    int Compare(const CompResult& a, const CompResult& b) const;
    // One key's comparison (CompareKey); an unknown key finds rows equal.
    int CompareKey(const CompResult& a, const CompResult& b, int32_t key) const;

    // The sort keys of count rows, into keys; the number of parts each key
    // has. 0 when a key orders by name and a row's name index lies outside the
    // names: the sort must then compare rows, so that the error comes from the
    // comparison that reaches that row.
    int SortKeysOf(const CompResult* rows, int count, std::vector<RowSortKey>& keys) const;

private:
    int CategoryPosition(char letter) const;
    bool UsesNames() const;
    // One key's parts (what CompareKey compares); nameRanks by name index + 1.
    void PutKeyParts(const CompResult& row, int32_t key, const std::vector<uint64_t>& nameRanks, uint64_t* parts,
                     int& count) const;

    int32_t primary_;
    int32_t secondary_;
    const char* categoryText_;
    const _StrArray& names_;
};

// The value of a rating grade text for key 2: 2340 - 26 x its first character,
// plus one for each '+' and minus one for each '-' after it; 0 when empty.
int RatingGradeValue(const char* grade, int size);

// Product names in collation order: ASCII letters compare without regard to
// case, every other byte by its unsigned value; a name that is the start of a
// longer one comes first. Independent of the locale.
int CollateNames(const char* a, const char* b);
