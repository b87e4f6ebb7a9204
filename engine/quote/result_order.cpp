/*
 * Orders two result rows through a chain of tests in which the first difference decides. Compare
 * runs the chain: missing premium, smoker, category, primary key, status, premium, secondary key,
 * tie-break. CompareKey supplies the verdict of a single key, and the small helpers turn row
 * fields into ranks or signs. Negative means the first row comes first throughout.
 */
#include "engine/quote/result_order.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/exception_error.h"

namespace {

constexpr int kCategoryTextLimit = 100;

// NaN needs its own test because it equals nothing, itself included; left in, it would find itself
// equal to every premium and break the ordering.
bool HasNoPremium(double value) { return value == NoPremium || std::isnan(value); }

int Sign(long long difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

// A row without premium goes after one with a premium; 0 when both or neither
// have one.
int NoPremiumLast(double a, double b) {
    bool noA = HasNoPremium(a), noB = HasNoPremium(b);
    return noA == noB ? 0 : noA ? 1 : -1;
}

// Premium values, a missing one last in either direction (it stands for "more
// than the other", which a reversed order must not bring to the top).
int ComparePremiums(double a, double b, bool reversed) {
    if (int missing = NoPremiumLast(a, b)) return missing;
    // Both are missing here, but one may be NaN and the other NoPremium, so the values themselves
    // must not be compared.
    if (HasNoPremium(a)) return 0;
    if (reversed) std::swap(a, b);
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompareCodes(const CompResult& a, const CompResult& b) {
    // Exactly 4 and 3 bytes are compared, so a terminating zero is not needed and bytes after a
    // shorter code count too.
    if (int company = std::memcmp(a.CompanyCode, b.CompanyCode, 4)) return Sign(company);
    return Sign(std::memcmp(a.ProductCode, b.ProductCode, 3));
}

bool IsSmoker(const CompResult& row) { return (row.ClientFlags[0] & RowSmoker) != 0; }

// Key 6: preferred plus, preferred, regular plus, regular.
int ClassRank(const CompResult& row) {
    switch (RowClassType(row, 0)) {
        case ClassPreferredPlus: return 0;
        case ClassPreferred: return 1;
        case ClassRegularPlus: return 2;
        default: return 3;
    }
}

// Letters rank by their byte value after merging: under key 8 'H' ties with 'M' and 'I' with 'N',
// under key 9 'H' and 'I' both tie with 'G'. The key must come without its reversing bit, as
// CompareKey passes it.
unsigned char HealthRank(char letter, int32_t key) {
    if (key == SortByHealthMerged) {
        if (letter == 'I') letter = 'N';
        else if (letter == 'H') letter = 'M';
    } else if (key == SortByHealthGo && (letter == 'H' || letter == 'I')) {
        letter = 'G';
    }
    return static_cast<unsigned char>(letter);
}

// 19 and 22 contain the bit 0x10 themselves, so stripping it would turn them into 3 and 6. Key 20
// does become 4.
int32_t BaseKey(int32_t key) {
    return key == SortByNameReversed || key == SortByClassNumber ? key : key & ~SortReversed;
}

// This is also true for 19 and 22, so as primary keys they reverse the status, premium and
// tie-break steps of Compare.
bool IsReversed(int32_t key) { return (key & SortReversed) != 0; }

// Keys that order by company or name rather than by what was quoted.
bool KeepsRowsWithoutPremiumInPlace(int32_t key) {
    int32_t base = BaseKey(key);
    return base == SortByCompany || base == SortByName || base == SortByNameReversed ||
           base == SortByClassNumber;
}

unsigned char Folded(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

// "A+" gives 2340 - 26 x 65 + 1 = 651, "A" 650, "A-" 649 and "B" 624, so a higher value is an
// earlier letter. Characters after the first other than signs are ignored, and size bounds the
// read when there is no terminating zero.
int RatingGradeValue(const char* grade, int size) {
    int i = 0;
    while (i < size && grade[i] == ' ') ++i;
    if (i == size || grade[i] == '\0') return 0;
    int value = 2340 - 26 * static_cast<unsigned char>(grade[i]);
    for (++i; i < size && grade[i] != '\0'; ++i) {
        if (grade[i] == '+') ++value;
        else if (grade[i] == '-') --value;
    }
    return value;
}

int CollateNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = Folded(*a), y = Folded(*b);
        if (x != y) return x < y ? -1 : 1;
        // Tested after the mismatch, so the loop ends at the shared terminator and neither pointer
        // runs past its text.
        if (x == 0) return 0;
    }
}

// The category text and the names are referred to, not copied, so both must outlive this object.
ResultOrder::ResultOrder(int32_t primary, int32_t secondary, const char* categoryText, const _StrArray& names)
    : primary_(primary), secondary_(secondary), categoryText_(categoryText ? categoryText : ""), names_(names) {}

int ResultOrder::CategoryPosition(char letter) const {
    for (int i = 0; i < kCategoryTextLimit && categoryText_[i]; ++i)
        if (categoryText_[i] == letter) return i;
    // Past every real position (0 to 99), so letters not in the text sort after those that are,
    // and tie with each other.
    return kCategoryTextLimit;
}

// Only the two premium keys heed the reversing bit here; 18, for example, orders ratings just as 2
// does.
int ResultOrder::CompareKey(const CompResult& a, const CompResult& b, int32_t key) const {
    int32_t base = BaseKey(key);
    switch (base) {
        case SortByCompany: return CompareCodes(a, b);
        case SortByRating: {
            if (HasNoPremium(a.Premium) && HasNoPremium(b.Premium)) return CompareCodes(a, b);
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            // Subtracting a from b puts the higher grade value first.
            return Sign(RatingGradeValue(b.RatingCodes[0], sizeof b.RatingCodes[0]) -
                        RatingGradeValue(a.RatingCodes[0], sizeof a.RatingCodes[0]));
        }
        // Index -1 reads as an empty name and sorts first; another index outside the array throws,
        // which Compare catches and passes on with its prefix.
        case SortByName: return CollateNames(names_.Get(a.NameIndex), names_.Get(b.NameIndex));
        case SortByNameReversed: return CollateNames(names_.Get(b.NameIndex), names_.Get(a.NameIndex));
        case SortByPremium: return ComparePremiums(a.Premium, b.Premium, IsReversed(key));
        case SortBySecondPremium: return ComparePremiums(a.SecondPremium, b.SecondPremium, IsReversed(key));
        case SortByClass:
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            return Sign(ClassRank(a) - ClassRank(b));
        case SortByHealth:
        case SortByHealthMerged:
        case SortByHealthGo:
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            return Sign(HealthRank(a.HealthLetter, base) - HealthRank(b.HealthLetter, base));
        case SortByClassNumber: return Sign(RowClassType(b, 0) - RowClassType(a, 0));
        default: return 0;
    }
}

int ResultOrder::Compare(const CompResult& a, const CompResult& b) const {
    try {
        bool reversed = IsReversed(primary_);
        // A row without premium goes after one with a premium across smoker
        // classes and categories. Taken as a pairwise rule beside the keys it is
        // not transitive, so it comes first, ahead of those groups; keys that order
        // by company or name keep such rows in place instead.
        if (!KeepsRowsWithoutPremiumInPlace(primary_))
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
        if (IsSmoker(a) != IsSmoker(b)) return IsSmoker(a) ? 1 : -1;
        // Two different letters can both be missing from the category text; they then tie at 100
        // and the keys decide.
        if (a.CategoryUsed != b.CategoryUsed)
            if (int order = Sign(CategoryPosition(a.CategoryUsed) - CategoryPosition(b.CategoryUsed)))
                return order;

        if (int byKey = CompareKey(a, b, primary_)) return byKey;

        // One operand is widened before subtracting, so far-apart 32-bit statuses cannot overflow
        // and flip the sign.
        if (a.Status != b.Status)
            return reversed ? Sign(static_cast<long long>(b.Status) - a.Status)
                            : Sign(static_cast<long long>(a.Status) - b.Status);

        // Only a secondary key of exactly 5 selects the second premium; the direction still comes
        // from the primary key.
        bool second = secondary_ == SortBySecondPremium;
        if (int premium = ComparePremiums(second ? a.SecondPremium : a.Premium,
                                          second ? b.SecondPremium : b.Premium, reversed))
            return premium;

        // With equal keys this comparison has already returned 0 above.
        if (primary_ != secondary_)
            if (int bySecondary = CompareKey(a, b, secondary_)) return bySecondary;

        return reversed ? Sign(b.TieBreak - a.TieBreak) : Sign(a.TieBreak - b.TieBreak);
    } catch (const ExceptionError& e) {
        throw ExceptionError("\nEngine::CompareByPremium", e.GetData());
    }
}
