/*
 * Orders quote result rows by a primary and a secondary key, in two ways that have to agree.
 * Compare decides between two rows step by step: missing premium, smoker, category, primary key,
 * status, premium, secondary key and tie-break. SortKeysOf writes the same steps for each row as a
 * series of unsigned numbers, which compared part by part give the same order without calling
 * Compare. CompareKey and PutKeyParts hold the key-specific halves, so a change to a key or a step
 * in one has to be repeated in the other.
 */
#include "engine/quote/premium/result_order.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "engine/base/exception_error.h"

namespace {

// Also the position given to letters not found in the text, which puts them after every listed
// one.
constexpr int kCategoryTextLimit = 100;

// NaN equals nothing, itself included, so it needs its own test; left in, it would make the
// comparisons below inconsistent.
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
    // Missing values are settled before the swap below, so reversing the order cannot move them to
    // the front.
    if (int missing = NoPremiumLast(a, b)) return missing;
    if (HasNoPremium(a)) return 0;
    // Reversed, 120 against 95 is compared as 95 against 120 and gives -1, so the row with 120
    // comes first.
    if (reversed) std::swap(a, b);
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompareCodes(const CompResult& a, const CompResult& b) {
    // The fields are compared over their full width as unsigned bytes, without looking for a
    // terminator; Codes packs the same bytes for the sort keys.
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

unsigned char HealthRank(char letter, int32_t key) {
    if (key == SortByHealthMerged) {
        if (letter == 'I') letter = 'N';
        else if (letter == 'H') letter = 'M';
    } else if (key == SortByHealthGo && (letter == 'H' || letter == 'I')) {
        letter = 'G';
    }
    return static_cast<unsigned char>(letter);
}

// All keys but these two lose the SortReversed bit, so the switches can compare with the plain
// constants. IsReversed looks at the full key and makes no such exception.
int32_t BaseKey(int32_t key) {
    return key == SortByNameReversed || key == SortByClassNumber ? key : key & ~SortReversed;
}

bool IsReversed(int32_t key) { return (key & SortReversed) != 0; }

// Keys that order by company or name rather than by what was quoted.
bool KeepsRowsWithoutPremiumInPlace(int32_t key) {
    int32_t base = BaseKey(key);
    return base == SortByCompany || base == SortByName || base == SortByNameReversed ||
           base == SortByClassNumber;
}

// Folds only ASCII capitals, independent of the locale. Other bytes stay as they are and, being
// unsigned, those above 127 sort after all ASCII characters.
unsigned char Folded(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Order-keeping maps onto unsigned numbers.
uint64_t Ordered(long long value) { return static_cast<uint64_t>(value) ^ kSignBit; }

// A value that is not missing (no NaN); -0 and 0 compare equal, so map alike.
uint64_t Ordered(double value) {
    // -0.0 has its sign bit set and would otherwise map far from 0.0.
    if (value == 0) value = 0.0;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    // Among negative numbers a larger bit pattern means a smaller value, so they are inverted,
    // which also clears the top bit; the others get the top bit set. As a result -2.0 maps below
    // -1.0, and both map below 1.0.
    return bits & kSignBit ? ~bits : bits | kSignBit;
}

// Inverting all bits turns the order of unsigned numbers round and keeps equal values equal.
uint64_t Descending(uint64_t part, bool reversed) { return reversed ? ~part : part; }

// Seven bytes, first most significant: the order of CompareCodes.
uint64_t Codes(const CompResult& row) {
    uint64_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(row.CompanyCode[i]);
    for (int i = 0; i < 3; ++i) value = value << 8 | static_cast<unsigned char>(row.ProductCode[i]);
    return value;
}

// The part of ComparePremiums: a missing value last either way (no value maps
// to all ones), two missing ones equal.
uint64_t PremiumPart(double value, bool reversed) {
    return HasNoPremium(value) ? ~uint64_t{0} : Descending(Ordered(value), reversed);
}

// A rank under a row without premium last.
uint64_t RankPart(bool missing, unsigned rank) { return uint64_t{missing} << 32 | rank; }

}  // namespace

int RatingGradeValue(const char* grade, int size) {
    int i = 0;
    while (i < size && grade[i] == ' ') ++i;
    // A blank grade gives 0, which is below the value of any grade from A to F.
    if (i == size || grade[i] == '\0') return 0;
    // Each letter is 26 below the one before it and each sign moves the value by one, so A+ is
    // 2340 - 26 * 65 + 1 = 651, A is 650, A- is 649 and B++ is 626. Characters other than the two
    // signs add nothing.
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
        // The terminating zero takes part in the comparison and is the smallest byte, so "Acme"
        // comes before "Acme Life", and neither string is read past its end.
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

// A null category text is replaced because CategoryPosition reads it without a test.
ResultOrder::ResultOrder(int32_t primary, int32_t secondary, const char* categoryText, const _StrArray& names)
    : primary_(primary), secondary_(secondary), categoryText_(categoryText ? categoryText : ""), names_(names) {}

int ResultOrder::CategoryPosition(char letter) const {
    // With the text "PSR" the letter S gives 1, and X, which is not in it, gives 100.
    for (int i = 0; i < kCategoryTextLimit && categoryText_[i]; ++i)
        if (categoryText_[i] == letter) return i;
    return kCategoryTextLimit;
}

// Returns 0 for rows the key cannot separate, and for an unknown key, so that Compare goes on to
// its next step. Only the two premium keys take account of the SortReversed bit here.
int ResultOrder::CompareKey(const CompResult& a, const CompResult& b, int32_t key) const {
    int32_t base = BaseKey(key);
    switch (base) {
        case SortByCompany: return CompareCodes(a, b);
        case SortByRating: {
            if (HasNoPremium(a.Premium) && HasNoPremium(b.Premium)) return CompareCodes(a, b);
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            // b minus a puts the better grade first: for A+ against B it is 624 - 651, hence -1.
            return Sign(RatingGradeValue(b.RatingCodes[0], sizeof b.RatingCodes[0]) -
                        RatingGradeValue(a.RatingCodes[0], sizeof a.RatingCodes[0]));
        }
        case SortByName: return CollateNames(names_.Get(a.NameIndex), names_.Get(b.NameIndex));
        case SortByNameReversed: return CollateNames(names_.Get(b.NameIndex), names_.Get(a.NameIndex));
        case SortByPremium: return ComparePremiums(a.Premium, b.Premium, IsReversed(key));
        case SortBySecondPremium: return ComparePremiums(a.SecondPremium, b.SecondPremium, IsReversed(key));
        case SortByClass:
            // Compare has already settled this unless the primary key keeps rows without premium
            // in place; the test is for this key used as the secondary one then.
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            return Sign(ClassRank(a) - ClassRank(b));
        case SortByHealth:
        case SortByHealthMerged:
        case SortByHealthGo:
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
            return Sign(HealthRank(a.HealthLetter, base) - HealthRank(b.HealthLetter, base));
        // b minus a, so the higher class type comes first.
        case SortByClassNumber: return Sign(RowClassType(b, 0) - RowClassType(a, 0));
        default: return 0;
    }
}

int ResultOrder::Compare(const CompResult& a, const CompResult& b) const {
    try {
        // The direction of the primary key also governs status, premium and tie-break further
        // down, but not the smoker and category groups.
        bool reversed = IsReversed(primary_);
        // A row without premium goes after one with a premium across smoker
        // classes and categories. Taken as a pairwise rule beside the keys it is
        // not transitive, so it comes first, ahead of those groups; keys that order
        // by company or name keep such rows in place instead.
        if (!KeepsRowsWithoutPremiumInPlace(primary_))
            if (int missing = NoPremiumLast(a.Premium, b.Premium)) return missing;
        if (IsSmoker(a) != IsSmoker(b)) return IsSmoker(a) ? 1 : -1;
        // Two different letters that are both missing from the category text share position 100,
        // so they fall through to the keys.
        if (a.CategoryUsed != b.CategoryUsed)
            if (int order = Sign(CategoryPosition(a.CategoryUsed) - CategoryPosition(b.CategoryUsed)))
                return order;

        if (int byKey = CompareKey(a, b, primary_)) return byKey;

        // Widened before subtracting, so that statuses far apart cannot overflow and change the
        // sign.
        if (a.Status != b.Status)
            return reversed ? Sign(static_cast<long long>(b.Status) - a.Status)
                            : Sign(static_cast<long long>(a.Status) - b.Status);

        // When the secondary key is the second premium, it takes the place of the first premium in
        // this step, still in the primary key's direction.
        bool second = secondary_ == SortBySecondPremium;
        if (int premium = ComparePremiums(second ? a.SecondPremium : a.Premium,
                                          second ? b.SecondPremium : b.Premium, reversed))
            return premium;

        // An equal secondary key has already come out as a tie above and could decide nothing.
        if (primary_ != secondary_)
            if (int bySecondary = CompareKey(a, b, secondary_)) return bySecondary;

        return reversed ? Sign(b.TieBreak - a.TieBreak) : Sign(a.TieBreak - b.TieBreak);
    } catch (const ExceptionError& e) {
        throw ExceptionError("\nEngine::CompareByPremium", e.GetData());
    }
}

bool ResultOrder::UsesNames() const {
    auto byName = [](int32_t key) {
        const int32_t base = BaseKey(key);
        return base == SortByName || base == SortByNameReversed;
    };
    return byName(primary_) || (primary_ != secondary_ && byName(secondary_));
}

// Appends what CompareKey would compare. How many parts a key adds may depend only on the key and
// not on the row, or the parts of two rows would no longer line up.
void ResultOrder::PutKeyParts(const CompResult& row, int32_t key, const std::vector<uint64_t>& nameRanks,
                              uint64_t* parts, int& count) const {
    const int32_t base = BaseKey(key);
    const bool missing = HasNoPremium(row.Premium);
    switch (base) {
        case SortByCompany: parts[count++] = Codes(row); break;
        case SortByRating:
            // Two parts in both branches: the flag keeps rows without premium last, so their codes
            // are never compared with a grade. The grade is negated to put higher ones first, -651
            // for A+ coming before -624 for B.
            parts[count++] = missing;
            parts[count++] = missing ? Codes(row)
                                     : Ordered(-static_cast<long long>(
                                           RatingGradeValue(row.RatingCodes[0], sizeof row.RatingCodes[0])));
            break;
        case SortByName: parts[count++] = nameRanks[static_cast<size_t>(row.NameIndex + 1)]; break;
        // Inverted ranks give the effect of the exchanged arguments in CompareKey.
        case SortByNameReversed: parts[count++] = ~nameRanks[static_cast<size_t>(row.NameIndex + 1)]; break;
        case SortByPremium: parts[count++] = PremiumPart(row.Premium, IsReversed(key)); break;
        case SortBySecondPremium: parts[count++] = PremiumPart(row.SecondPremium, IsReversed(key)); break;
        case SortByClass: parts[count++] = RankPart(missing, static_cast<unsigned>(ClassRank(row))); break;
        case SortByHealth:
        case SortByHealthMerged:
        case SortByHealthGo: parts[count++] = RankPart(missing, HealthRank(row.HealthLetter, base)); break;
        // Inverted so that the higher class type comes first.
        case SortByClassNumber: parts[count++] = ~static_cast<uint64_t>(RowClassType(row, 0)); break;
        default: break;
    }
}

int ResultOrder::SortKeysOf(const CompResult* rows, int count, std::vector<RowSortKey>& keys) const {
    // Ranks of the names in collation order, equal names alike; slot 0 is the
    // empty name of index -1.
    std::vector<uint64_t> nameRanks;
    if (UsesNames()) {
        const int names = names_.Count();
        // The index is used below to address nameRanks, so one row outside the table makes the
        // whole call return 0, with keys left untouched.
        for (int i = 0; i < count; ++i)
            if (rows[i].NameIndex < -1 || rows[i].NameIndex >= names) return 0;
        std::vector<int> byName(static_cast<size_t>(names) + 1);
        std::iota(byName.begin(), byName.end(), -1);
        // The sort need not be stable, because names that collate alike receive the same rank
        // below.
        std::sort(byName.begin(), byName.end(),
                  [&](int a, int b) { return CollateNames(names_.Get(a), names_.Get(b)) < 0; });
        nameRanks.resize(byName.size());
        uint64_t rank = 0;
        for (size_t i = 0; i < byName.size(); ++i) {
            // The rank grows only when the name changes. With Beta, Acme and acme at 0, 1 and 2,
            // the empty name gets 0, both spellings of Acme get 1 and Beta gets 2, so case
            // differences stay ties as in CollateNames.
            if (i > 0 && CollateNames(names_.Get(byName[i - 1]), names_.Get(byName[i])) != 0) ++rank;
            nameRanks[static_cast<size_t>(byName[i] + 1)] = rank;
        }
    }

    // The steps of Compare, in its order.
    const bool reversed = IsReversed(primary_);
    const bool secondPremium = secondary_ == SortBySecondPremium;
    keys.resize(static_cast<size_t>(count));
    int parts = 0;
    for (int i = 0; i < count; ++i) {
        const CompResult& row = rows[i];
        // A row uses at most eight parts: one for the groups, two for the primary key, status,
        // premium, two for the secondary key and the tie-break. A key with more parts needs room
        // in RowSortKey.
        uint64_t* out = keys[static_cast<size_t>(i)].parts;
        int n = 0;
        // Without premium, smoker, category: small numbers, one part.
        const bool missingFirst = !KeepsRowsWithoutPremiumInPlace(primary_) && HasNoPremium(row.Premium);
        // Bit 33 outweighs bit 32, and both outweigh the category position, which is at most 100.
        // A smoker with a premium at position 2 gets 4294967298, behind every non-smoker with a
        // premium.
        out[n++] = uint64_t{missingFirst} << 33 | uint64_t{IsSmoker(row)} << 32 |
                   static_cast<uint32_t>(CategoryPosition(row.CategoryUsed));
        PutKeyParts(row, primary_, nameRanks, out, n);
        // The cast selects the integer version of Ordered; a plain int would fit the double
        // version equally well and not compile.
        out[n++] = Descending(Ordered(static_cast<long long>(row.Status)), reversed);
        out[n++] = PremiumPart(secondPremium ? row.SecondPremium : row.Premium, reversed);
        if (primary_ != secondary_) PutKeyParts(row, secondary_, nameRanks, out, n);
        out[n++] = Descending(Ordered(static_cast<long long>(row.TieBreak)), reversed);
        parts = n;
    }
    // The number is the same for each row, as it depends on the two keys alone. It is 0 when there
    // are no rows.
    return parts;
}
