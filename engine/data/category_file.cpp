#include "engine/data/category_file.h"

#include <algorithm>
#include <cstring>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_data_node.h"

namespace {

bool IsUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Internal letters of later records with a digit Letter.
constexpr int kDigitRaise = 150;
// Internal letters of later records with a letter: 32 per further record.
constexpr int kLetterRaise = 32;

// The fewest bytes a category takes: its section header (end offset and the
// name "Category") and its fields with every text empty.
constexpr size_t kSmallestCategory = 4 + 4 + 8 + 5 * 4 + 4 + 4 + 4 + 2 + 4 + 4 + 8;

uint8_t LowByte(FileDataNode& file) {
    uint32_t value = 0;
    return static_cast<uint8_t>(file.ReadCount(value));
}

char Character(FileDataNode& file) {
    uint8_t value = 0;
    return static_cast<char>(file.ReadByte(value));
}

void ReadCategory(FileDataNode& file, TWinCat& category) {
    using namespace category_format;
    std::memset(&category, 0, sizeof category);
    file.ReadString(category.Name, NameMax);
    file.ReadString(category.SFName, ShortNameMax);
    file.ReadString(category.FName, NameMax);
    file.ReadString(category.FSFName, ShortNameMax);
    file.ReadString(category.FontName, FontNameMax);
    category.FontStyle = LowByte(file);
    uint32_t colour = 0;
    category.FontColor = file.ReadCount(colour);
    category.BackColor = file.ReadCount(colour);
    category.GuarOnly = Character(file);
    category.Letter = Character(file);
    category.Term = static_cast<char>(LowByte(file));
    category.MaxAge = static_cast<char>(LowByte(file));
    category.ForMorva = Character(file);
    category.reserved340 = static_cast<uint8_t>(Character(file));
    category.ForFutureProd1 = Character(file);
    category.ForFutureProd2 = Character(file);
    category.ForFutureProd3 = Character(file);
    category.ForFutureProd4 = Character(file);
    category.SpecialCase = Character(file);
    category.SpecialCaseLetter = Character(file);
    // The engine tests SpecialCase for 'Y' and trusts SpecialCaseLetter only
    // then; anything unexpected becomes a plain category.
    if (category.SpecialCase != 'Y' && category.SpecialCase != 'N') {
        category.SpecialCase = 'N';
        category.SpecialCaseLetter = '0';
    }
}

}  // namespace

_WinCatBinIn::_WinCatBinIn(const char* path, char filter) : filter_(filter) { ReadFile(path); }

_WinCatBinIn::~_WinCatBinIn() = default;

void _WinCatBinIn::ReadFile(const char* path) {
    if (!path) return;
    FileDataNodeIn file;
    try {
        file.Open(path, true);
    } catch (const ExceptionError&) {
        // A missing or unreadable category file counts as none.
        return;
    }
    try {
        int32_t position = 0;
        if (!file.FindSection(position, category_format::CategoriesSection)) return;
        uint32_t wanted = 0;
        file.ReadCount(wanted);
        // The count is not trusted for allocation: every record needs a section
        // of its own, so a count larger than the file simply ends at its end.
        records_.reserve(std::min<size_t>(wanted, static_cast<size_t>(file.KnownSize()) / kSmallestCategory));
        for (uint32_t i = 0; i < wanted; ++i) {
            if (!file.FindSection(position, category_format::CategorySection)) break;
            TWinCat category;
            ReadCategory(file, category);
            if (filter_ == category_format::OwnCategoriesFilter && category.ForMorva != 'Y') continue;
            records_.push_back(category);
            count_ = static_cast<int>(records_.size());
        }
    } catch (const ExceptionError& error) {
        // The categories read so far stay usable; the user learns why the rest is missing.
        ExceptionError report("\n_WinCatBinIn", path, error.GetData());
        ReportEngineError(report.GetData());
    }
}

TWinCat* _WinCatBinIn::GetCategory(int index) const {
    if (index < 0 || index >= count_) throw ExceptionError("Wincat Index Out of Range");
    return Record(index);
}

TWinCat* _WinCatBinIn::FindNthByLetter(char letter, int n) const {
    for (int i = 0; i < count_; ++i) {
        TWinCat* category = Record(i);
        if (category->Letter == letter && --n == 0) return category;
    }
    return nullptr;
}

int _WinCatBinIn::CountWithLetter(char letter) const {
    int n = 0;
    for (int i = 0; i < count_; ++i)
        if (Record(i)->Letter == letter) ++n;
    return n;
}

TWinCat* _WinCatBinIn::FindByLetter(char letter) const { return FindNthByLetter(letter, 1); }

TWinCat* _WinCatBinIn::FindSecondByLetter(char letter) const { return FindNthByLetter(letter, 2); }

char _WinCatBinIn::GetILetter(int index) const {
    if (index < 0 || index >= count_) return '?';
    const char letter = Record(index)->Letter;
    if (FindByLetter(letter) == Record(index)) return letter;
    const unsigned char c = static_cast<unsigned char>(letter);
    // Every later record of a letter gets the same raised letter, which
    // denotes the last of them.
    if (IsUpperLetter(c)) return static_cast<char>(c + kLetterRaise * (CountWithLetter(letter) - 1));
    if (IsDigit(c)) return static_cast<char>(c + kDigitRaise);
    return letter;
}

TWinCat* _WinCatBinIn::GetNameFromILetter(char iLetter) const {
    unsigned char c = static_cast<unsigned char>(iLetter);
    if (IsUpperLetter(c) || IsDigit(c)) return FindByLetter(iLetter);
    // Only a raised digit means "second record of that digit"; the third and
    // later records of 'V' to 'Z' are raised to 150 and above too.
    if (c >= kDigitRaise && IsDigit(static_cast<unsigned char>(c - kDigitRaise)))
        return FindSecondByLetter(static_cast<char>(c - kDigitRaise));
    int steps = 0;
    while (c > 'Z') {
        c = static_cast<unsigned char>(c - kLetterRaise);
        ++steps;
    }
    return FindNthByLetter(static_cast<char>(c), steps + 1);
}
