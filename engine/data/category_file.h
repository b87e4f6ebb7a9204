#pragma once
// The category file of a data set ("ZEB.PRM" for set 0, "ZEB.PR" + digit for the
// others): the rate categories with their names, colours, letters and flags,
// read into TWinCat records. CategoryWriter writes the same layout for fixtures.
//
// A sectioned data file in its binary form (file_data_node.h):
//   section "Categories"  uint32 N, the number of categories
//   N sections "Category", each following the last, fields in this order:
//     Name      stored string, at most 99 characters
//     SFName    stored string, at most 12
//     FName     stored string, at most 99
//     FSFName   stored string, at most 12
//     FontName  stored string, at most 99
//     FontStyle uint32 (low byte kept)
//     FontColor uint32
//     BackColor uint32
//     GuarOnly, Letter               byte each
//     Term, MaxAge                   uint32 each (low byte kept)
//     ForMorva, reserved, ForFutureProd1-4, SpecialCase, SpecialCaseLetter
//                                    byte each
// Sections of other names may lie between them; they are skipped.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/quote_records.h"

using _WinCat = TWinCat;

namespace category_format {

constexpr const char* CategoriesSection = "Categories";
constexpr const char* CategorySection = "Category";

// Longest text each field takes; the record's buffers hold one byte more.
constexpr int NameMax = sizeof(TWinCat::Name) - 1;
constexpr int ShortNameMax = sizeof(TWinCat::SFName) - 1;
constexpr int FontNameMax = sizeof(TWinCat::FontName) - 1;
static_assert(NameMax == 99 && ShortNameMax == 12 && FontNameMax == 99);
static_assert(sizeof(TWinCat::FName) == sizeof(TWinCat::Name));
static_assert(sizeof(TWinCat::FSFName) == sizeof(TWinCat::SFName));

// The filter letter that keeps only the categories marked 'Y' in ForMorva.
constexpr char OwnCategoriesFilter = 'G';

}  // namespace category_format

// The categories of one category file, in file order. A missing or unreadable
// file leaves the reader empty: the engine then uses the product index's own
// category table.
class _WinCatBinIn {
public:
    // Reads the file (Windows-form name). With filter 'G' only the categories
    // shown by this program are kept; any other filter keeps them all. A damaged
    // file keeps the records read before the damage and reports the error
    // through the engine's error hook.
    _WinCatBinIn(const char* path, char filter);
    ~_WinCatBinIn();
    _WinCatBinIn(const _WinCatBinIn&) = delete;
    _WinCatBinIn& operator=(const _WinCatBinIn&) = delete;

    int GetCount() const { return count_; }
    // "Wincat Index Out of Range" unless 0 <= index < GetCount().
    TWinCat* GetCategory(int index) const;
    // The first and the second record whose Letter is letter; null when none.
    TWinCat* FindByLetter(char letter) const;
    TWinCat* FindSecondByLetter(char letter) const;

    // The letter that names record index wherever the engine and the windows
    // name a category: its Letter for the first record with that Letter; for a
    // later record, a letter raised by 32 for each further record with it
    // ('b' for the second of two 'B'), a digit raised by 150. '?' for an index
    // outside the records.
    char GetILetter(int index) const;
    // The record an internal letter denotes, or null.
    TWinCat* GetNameFromILetter(char iLetter) const;

    char GetFilter() const { return filter_; }

private:
    void ReadFile(const char* path);
    // The n-th (from 1) record whose Letter is letter, or null.
    TWinCat* FindNthByLetter(char letter, int n) const;
    int CountWithLetter(char letter) const;
    // Records are handed out to be changed in place, as they always were.
    TWinCat* Record(int index) const { return const_cast<TWinCat*>(&records_[static_cast<size_t>(index)]); }

    int count_ = 0;
    // Filled once by the constructor, so pointers into it stay valid.
    std::vector<TWinCat> records_;
    char filter_;
};
