/*
 * Checks that result rows are put in one consistent order, from single keys up to a sort inside a
 * running engine. Tests describe a row as a Spec, and Make turns it into a CompResult. ResultOrder
 * then compares two rows, or makes integer sort keys for many, from a primary key, a secondary
 * key, a category text and the product names. The store sorts with the same object, and both ways
 * must agree on every pair tested. The last tests go through _Engine, which holds the keys and the
 * category text itself.
 */
#include "engine/quote/premium/result_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/quote_records.h"
#include "engine/quote/lookup/engine.h"
#include "tests/engine/quote/lookup/engine_fixture.h"
#include "tests/support/engine_callbacks.h"

namespace {

// Result rows live in memory only; tests describe them field by field.
struct Spec {
    const char* company = "ACME";
    const char* product = "T10";
    // A value of -1.0 stands for a row without a premium, which most keys put last; the same goes
    // for second.
    double premium = 100.0;
    double second = 10.0;
    uint16_t flags = 0;
    char health = 'G';
    const char* grade = "A";
    // An index into the product names; -1 means that the row has no name.
    int16_t name = -1;
    int32_t status = 0;
    int16_t tie = 0;
    char category = 'A';
};

// Starts from the empty row so that fields a Spec does not cover have settled values. The flags
// and grade go to the first client only, which leaves the second without any. snprintf cuts a text
// that is too long and still ends it with a zero.
CompResult Make(const Spec& s) {
    CompResult row = EmptyCompResult();
    std::snprintf(row.CompanyCode, sizeof row.CompanyCode, "%s", s.company);
    std::snprintf(row.ProductCode, sizeof row.ProductCode, "%s", s.product);
    row.Premium = s.premium;
    row.SecondPremium = s.second;
    row.ClientFlags[0] = s.flags;
    row.HealthLetter = s.health;
    std::snprintf(row.RatingCodes[0], sizeof row.RatingCodes[0], "%s", s.grade);
    row.NameIndex = s.name;
    row.Status = s.status;
    row.TieBreak = s.tie;
    row.Category = row.CategoryUsed = s.category;
    return row;
}

// A comparison promises only the sign of its result, so tests reduce it to -1, 0 or 1 before
// checking for equality.
int SignOf(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// The plus bit counts only together with a variant, so the plus classes here carry both.
constexpr uint16_t kPreferredPlus = RowPreferred | RowPlus | RowPlusVariantA;
constexpr uint16_t kPreferred = RowPreferred;
constexpr uint16_t kRegularPlus = RowPlus | RowPlusVariantA;
constexpr uint16_t kRegular = 0;

// Names 0 "alpha", 1 "Beta", 2 "gamma": byte order would put "Beta" first.
class Names {
public:
    Names() {
        names.Add("alpha");
        names.Add("Beta");
        names.Add("gamma");
    }
    _StrArray names;
};

}  // namespace

// A variant decides which class may carry the plus. In these cases A gives it to preferred and
// regular alike, B and D to regular but not to preferred, and C to preferred but not to regular. B
// is also lost by a smoker. A plus that does not count leaves the plain class, not an error.
TEST(ResultOrderRows, ClassTypeFollowsThePlusRule) {
    struct Case {
        uint16_t flags;
        int classType;
    } cases[] = {
        {0, ClassRegular},
        {RowPreferred, ClassPreferred},
        {RowPreferred | RowPlus, ClassPreferred},  // plus without a variant
        {RowPreferred | RowPlus | RowPlusVariantA, ClassPreferredPlus},
        {RowPlus | RowPlusVariantA, ClassRegularPlus},
        {RowPlus | RowPlusVariantB, ClassRegularPlus},
        {RowPlus | RowPlusVariantB | RowSmoker, ClassRegular},
        {RowPreferred | RowPlus | RowPlusVariantB, ClassPreferred},
        {RowPlus | RowPlusVariantD, ClassRegularPlus},
        {RowPreferred | RowPlus | RowPlusVariantD, ClassPreferred},
        {RowPreferred | RowPlus | RowPlusVariantC, ClassPreferredPlus},
        {RowPlus | RowPlusVariantC, ClassRegular},
        {RowPlusVariantA, ClassRegular},  // a variant without the plus bit
    };
    for (const Case& c : cases) {
        CompResult row = Make({.flags = c.flags});
        EXPECT_EQ(RowClassType(row, 0), c.classType) << std::hex << c.flags;
        // Make sets flags for the first client alone, so the second comes out regular whatever the
        // case says.
        EXPECT_EQ(RowClassType(row, 1), ClassRegular);
        EXPECT_EQ(RowClassType(row, 2), ClassRegular) << "no third client";
    }
}

// Letters that are not known, the zero byte included, get the same code as M. The codes are not
// the sort order of key 7, which puts H (4) before I (3).
TEST(ResultOrderRows, HealthCodesOfTheLetters) {
    const std::pair<char, int> cases[] = {{'G', 0}, {'N', 1}, {'M', 2}, {'I', 3}, {'H', 4}, {'x', 2}, {'\0', 2}};
    for (auto [letter, code] : cases) EXPECT_EQ(RowHealthCode(Make({.health = letter})), code) << letter;
}

// Fields a case leaves out are equal in both rows, so the result comes from the field under test.
// Adding 16 to a key reverses it, as in 3 and 19 or 4 and 20, but rows without a premium stay
// last: under key 20, -1.0 still goes after 50. Key 22 is not key 6 turned round: it puts regular
// plus first and regular last. Keys that are not known find the rows equal.
TEST(ResultOrderKeys, EachKeyComparesItsField) {
    struct Case {
        const char* what;
        int32_t key;
        Spec a, b;
        int expected;
    } cases[] = {
        {"company first", 1, {.company = "ACME"}, {.company = "MIDL"}, -1},
        {"then product", 1, {.product = "T10"}, {.product = "T05"}, 1},
        {"codes only", 1, {.premium = 900}, {.premium = 100}, 0},
        {"A++ before A+", 2, {.grade = "A++"}, {.grade = "A+"}, -1},
        {"A- before B++", 2, {.grade = "A-"}, {.grade = "B++"}, -1},
        {"leading blanks ignored", 2, {.grade = "  A+"}, {.grade = "A +"}, 0},
        {"no grade last", 2, {.grade = ""}, {.grade = "B"}, 1},
        {"rating: no premium last", 2, {.premium = -1.0, .grade = "A++"}, {.grade = "C"}, 1},
        {"rating: neither premium, as key 1", 2, {.company = "MIDL", .premium = -1.0}, {.premium = -1.0}, 1},
        {"names collate without case", 3, {.name = 1}, {.name = 0}, 1},
        {"no name first", 3, {.name = -1}, {.name = 0}, -1},
        {"names reversed", 19, {.name = 1}, {.name = 0}, -1},
        {"premium", 4, {.premium = 100}, {.premium = 200}, -1},
        {"premium: none last", 4, {.premium = -1.0}, {.premium = 50}, 1},
        {"premium: none last from the other side", 4, {.premium = 50}, {.premium = -1.0}, -1},
        {"premium: both none", 4, {.premium = -1.0}, {.premium = -1.0}, 0},
        {"premium reversed", 20, {.premium = 100}, {.premium = 200}, 1},
        {"premium reversed: none still last", 20, {.premium = -1.0}, {.premium = 50}, 1},
        {"second premium", 5, {.second = 30}, {.second = 20}, 1},
        {"second premium: none last", 5, {.second = -1.0}, {.second = 20}, 1},
        {"second premium reversed: none last", 21, {.second = 20}, {.second = -1.0}, -1},
        {"preferred plus before preferred", 6, {.flags = kPreferredPlus}, {.flags = kPreferred}, -1},
        {"preferred before regular plus", 6, {.flags = kPreferred}, {.flags = kRegularPlus}, -1},
        {"regular plus before regular", 6, {.flags = kRegularPlus}, {.flags = kRegular}, -1},
        {"same class equal", 6, {.flags = kRegular, .tie = 1}, {.flags = kRegular}, 0},
        {"class: no premium last", 6, {.premium = -1.0, .flags = kPreferredPlus}, {.flags = kRegular}, 1},
        {"class by number: regular plus first", 22, {.flags = kRegularPlus}, {.flags = kPreferredPlus}, -1},
        {"class by number: regular last", 22, {.flags = kRegular}, {.flags = kPreferred}, 1},
        {"health letters", 7, {.health = 'G'}, {.health = 'N'}, -1},
        {"health: H before I", 7, {.health = 'I'}, {.health = 'H'}, 1},
        {"health: no premium last", 7, {.premium = -1.0, .health = 'G'}, {.health = 'N'}, 1},
        {"merged: I is N", 8, {.health = 'I'}, {.health = 'N'}, 0},
        {"merged: H is M", 8, {.health = 'H'}, {.health = 'M'}, 0},
        {"merged: G before H", 8, {.health = 'G'}, {.health = 'H'}, -1},
        {"go: H is G", 9, {.health = 'H'}, {.health = 'G'}, 0},
        {"go: I before M", 9, {.health = 'I'}, {.health = 'M'}, -1},
        {"unknown key", 12, {.company = "ZZZZ"}, {.company = "AAAA"}, 0},
        {"no key", 0, {.premium = 900}, {.premium = 1}, 0},
    };
    Names names;
    // The keys given here play no part, since CompareKey is told which key to use; the object
    // supplies the names.
    ResultOrder order(4, 4, "", names.names);
    for (const Case& c : cases)
        EXPECT_EQ(SignOf(order.CompareKey(Make(c.a), Make(c.b), c.key)), c.expected) << c.what;
}

TEST(ResultOrderKeys, RatingGradeValues) {
    // 2340 - 26 x 'A' (65) = 650; each '+' adds one, each '-' takes one.
    EXPECT_EQ(RatingGradeValue("A", 6), 650);
    // The letters lie 26 apart and a six-character grade has room for five signs, so signs cannot
    // carry a grade past the next letter: A- is 649 and B++ is 626.
    EXPECT_EQ(RatingGradeValue("A++", 6), 652);
    // The blank is skipped: 2340 - 26 x 66 = 624, less one for the minus.
    EXPECT_EQ(RatingGradeValue("B -", 6), 623);
    // A blank grade is worth 0, below the letter grades, which is what puts it last.
    EXPECT_EQ(RatingGradeValue("   ", 3), 0);
    // Six characters and no zero, so the length passed in is what ends the reading: 650 + 5 = 655.
    const char full[6] = {'A', '+', '+', '+', '+', '+'};  // no terminating zero
    EXPECT_EQ(RatingGradeValue(full, 6), 655);
}

// A name that begins another goes before it. The last case needs bytes compared as unsigned: 0xE9
// read as a signed char would be negative and fall before the hyphen.
TEST(ResultOrderKeys, CollationIgnoresCaseAndThenUsesBytes) {
    EXPECT_LT(CollateNames("alpha", "Beta"), 0);
    EXPECT_EQ(CollateNames("ACME Term", "acme term"), 0);
    EXPECT_LT(CollateNames("Term", "Term 10"), 0);
    EXPECT_LT(CollateNames("Term-10", "Term\xE9"), 0);
}

TEST(ResultOrderCompare, NonSmokerFirstUnlessExactlyOneHasNoPremium) {
    // The non-smoker is the dearer of the two, so coming first can only be due to the smoker rule
    // and not to the premium.
    const Spec nonSmoker{.premium = 500}, smoker{.premium = 100, .flags = RowSmoker};
    const Spec nonSmokerNone{.premium = -1.0}, smokerNone{.premium = -1.0, .flags = RowSmoker};
    Names names;
    for (int32_t key : {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 22}) {
        ResultOrder order(key, 4, "", names.names);
        EXPECT_LT(order.Compare(Make(nonSmoker), Make(smoker)), 0) << key;
        EXPECT_GT(order.Compare(Make(smoker), Make(nonSmoker)), 0) << key;
        EXPECT_LT(order.Compare(Make(nonSmokerNone), Make(smokerNone)), 0) << key;
    }
    // Exactly one without premium: it goes last, for keys that order by what was
    // quoted; keys ordering by company or name keep the smoker order instead, as
    // the rule cannot be kept beside theirs without a cycle.
    for (int32_t key : {2, 4, 5, 6, 7, 8, 9, 20}) {
        ResultOrder order(key, 4, "", names.names);
        EXPECT_GT(order.Compare(Make(nonSmokerNone), Make(smoker)), 0) << key;
        EXPECT_LT(order.Compare(Make(smoker), Make(nonSmokerNone)), 0) << key;
    }
    // An example of the cycle under key 1: non-smoker A without premium, non-smoker Z with one,
    // and a smoker with one. A goes before Z by company and Z before the smoker. If the missing
    // premium then sent A behind the smoker, no order could satisfy all three.
    for (int32_t key : {1, 3, 19, 22}) {
        ResultOrder order(key, 4, "", names.names);
        EXPECT_LT(order.Compare(Make(nonSmokerNone), Make(smoker)), 0) << key;
    }
}

// A category ranks by its position in the text, so "CAB" gives C, A, B, and this outweighs the
// premium: C at 900 goes before A at 100, and Z at 1 still goes last.
TEST(ResultOrderCompare, CategoriesFollowTheLookupsCategoryText) {
    Names names;
    ResultOrder order(4, 4, "CAB", names.names);
    CompResult a = Make({.premium = 100, .category = 'A'});
    CompResult b = Make({.premium = 900, .category = 'B'});
    CompResult c = Make({.premium = 900, .category = 'C'});
    CompResult z = Make({.premium = 1, .category = 'Z'});  // not in the text: after those that are
    EXPECT_LT(order.Compare(c, a), 0);
    EXPECT_LT(order.Compare(a, b), 0);
    EXPECT_LT(order.Compare(b, z), 0);
    // C ranks before B, but a missing premium outweighs the category.
    CompResult none = Make({.premium = -1.0, .category = 'C'});
    EXPECT_GT(order.Compare(none, b), 0) << "a row without premium goes after the other category";
}

// What decides once the primary key is equal: the status, then the premium, then the secondary
// key, then the tie-break. Secondary key 5 puts the second premium in place of the premium.
// Reversing the primary key also turns the status, premium and tie-break round, so with 17 the row
// with status 3 goes before the one with 0. A secondary key equal to the primary is skipped, as it
// could not tell the rows apart.
TEST(ResultOrderCompare, StatusPremiumSecondaryKeyAndTieBreakInTurn) {
    Names names;
    struct Case {
        const char* what;
        int32_t primary, secondary;
        Spec a, b;
        int expected;
    } cases[] = {
        {"status after an equal key", 1, 4, {.premium = 900}, {.premium = 1, .status = 3}, -1},
        {"status reversed", 17, 4, {.premium = 900}, {.premium = 1, .status = 3}, 1},
        {"then premium", 1, 3, {.premium = 900, .name = 0}, {.premium = 1, .name = 2}, 1},
        {"then premium, reversed", 17, 3, {.premium = 900}, {.premium = 1}, -1},
        {"second premium when the secondary key is 5", 1, 5, {.premium = 900, .second = 1},
         {.premium = 1, .second = 2}, -1},
        {"then the secondary key", 7, 3, {.name = 2}, {.name = 0}, 1},
        {"no secondary comparison when the keys are equal", 3, 3, {.name = 0, .tie = 9}, {.name = 0, .tie = 1}, 1},
        {"tie-break last", 4, 4, {.tie = 1}, {.tie = 2}, -1},
        {"tie-break reversed", 20, 20, {.tie = 1}, {.tie = 2}, 1},
    };
    for (const Case& c : cases) {
        ResultOrder order(c.primary, c.secondary, "", names.names);
        EXPECT_EQ(SignOf(order.Compare(Make(c.a), Make(c.b))), c.expected) << c.what;
    }
}

// The names have indexes 0 to 2, so 3 cannot be looked up. The error is not swallowed, as a
// made-up result would spoil the sort; it passes on with the operation put in front.
TEST(ResultOrderCompare, ErrorsCarryTheOperationInFront) {
    Names names;
    ResultOrder order(3, 4, "", names.names);
    try {
        order.Compare(Make({.name = 0}), Make({.name = 3}));
        // Without this the test would pass quietly if nothing were thrown.
        FAIL() << "no error";
    } catch (const ExceptionError& e) {
        EXPECT_STREQ(e.GetData(), "\nEngine::CompareByPremium Index out of range for string");
    }
}

// Any mix of rows, under every key pair, must give a strict weak order, or the
// sort's result is undefined.
TEST(ResultOrderCompare, IsAStrictWeakOrderForEveryKeyPair) {
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 random(20151214);
    Names names;
    // The remainder is used instead of a standard distribution, whose numbers may differ from one
    // library to another for the same seed.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* companies[] = {"ACME", "MIDL", "ZETA"};
    const char* grades[] = {"A++", "A", "B+", ""};
    const uint16_t classes[] = {kPreferredPlus, kPreferred, kRegularPlus, kRegular};
    const char health[] = {'G', 'N', 'M', 'I', 'H'};
    std::vector<CompResult> rows;
    for (int i = 0; i < 28; ++i) {
        Spec s;
        s.company = companies[pick(3)];
        // Few different values on purpose: ties are what carry the comparison on to its later
        // steps, and a quarter of the draws give no premium at all.
        s.premium = pick(4) == 0 ? -1.0 : 100.0 * pick(3);
        s.second = pick(4) == 0 ? -1.0 : 10.0 * pick(3);
        s.flags = static_cast<uint16_t>(classes[pick(4)] | (pick(2) ? RowSmoker : 0));
        s.health = health[pick(5)];
        s.grade = grades[pick(4)];
        s.name = static_cast<int16_t>(pick(4) - 1);
        s.status = pick(3) == 0 ? 10 : 0;
        s.tie = static_cast<int16_t>(pick(3));
        // X is not in the category text "BA" used below, so rows outside the text are mixed in
        // too.
        s.category = "ABX"[pick(3)];
        rows.push_back(Make(s));
    }
    for (int32_t primary : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 19, 20, 21, 22, 23}) {
        for (int32_t secondary : {3, 4, 5, 6, 20}) {
            ResultOrder order(primary, secondary, "BA", names.names);
            const size_t n = rows.size();
            // Holds the result for each pair, so that the loop over triples, 28 x 28 x 28 = 21952
            // for each pair of keys, does not have to compare rows again.
            std::vector<int> cmp(n * n);
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) cmp[i * n + j] = SignOf(order.Compare(rows[i], rows[j]));
            for (size_t i = 0; i < n; ++i) {
                ASSERT_EQ(cmp[i * n + i], 0) << primary << "/" << secondary;
                for (size_t j = 0; j < n; ++j) {
                    // Swapping the rows must turn the sign round, and a tie must stay a tie.
                    ASSERT_EQ(cmp[i * n + j], -cmp[j * n + i]) << primary << "/" << secondary;
                    for (size_t k = 0; k < n; ++k) {
                        int ij = cmp[i * n + j], jk = cmp[j * n + k], ik = cmp[i * n + k];
                        if (ij < 0 && jk < 0) {
                            ASSERT_LT(ik, 0) << primary << "/" << secondary;
                        }
                        // Being equal has to carry over as well. If a ties with b and b with c but
                        // a goes before c, the sort may leave them in any order.
                        if (ij == 0 && jk == 0) {
                            ASSERT_EQ(ik, 0) << primary << "/" << secondary;
                        }
                    }
                }
            }
        }
    }
}

// A sort compares rows through keys made once for each row: for any two rows,
// under every key pair, the keys must order them as the comparison does, ties
// included (values such as NaN, -0 and names equal but for case among them).
TEST(ResultOrderSort, SortKeysOrderRowsAsTheComparison) {
    std::mt19937 random(20261216);
    _StrArray names;
    for (const char* name : {"alpha", "Beta", "gamma", "ALPHA", "alphabet", ""}) names.Add(name);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The short code "AC" begins "ACME", and the byte above 127 shows whether the keys and the
    // comparison agree on unsigned bytes.
    const char* companies[] = {"ACME", "MIDL", "ZETA", "AC", "\xe9TE"};
    const char* products[] = {"T10", "T1", "\x80Z", ""};
    // 0.0 and -0.0 are equal but have different bits, and NaN is neither less than nor greater
    // than anything, so a key made from the raw bits would go wrong on them.
    const double premiums[] = {-1.0, 0.0, -0.0, 12.5, 100.0, 1e9, -3.0, std::nan("")};
    const char* grades[] = {"A++", "A", "B+", "", " A-", "C"};
    const uint16_t classes[] = {kPreferredPlus, kPreferred, kRegularPlus, kRegular};
    const char health[] = {'G', 'N', 'M', 'I', 'H', 'Z'};
    std::vector<CompResult> rows;
    for (int i = 0; i < 60; ++i) {
        Spec s;
        s.company = companies[pick(5)];
        s.product = products[pick(4)];
        s.premium = premiums[pick(8)];
        s.second = premiums[pick(8)];
        s.flags = static_cast<uint16_t>(classes[pick(4)] | (pick(2) ? RowSmoker : 0));
        s.health = health[pick(6)];
        s.grade = grades[pick(6)];
        s.name = static_cast<int16_t>(pick(7) - 1);
        // Negative values matter here and in the tie-break: the key parts are unsigned, so a
        // signed number copied in unchanged would put -7 after 10.
        s.status = pick(3) == 0 ? (pick(2) ? 10 : -7) : 0;
        s.tie = static_cast<int16_t>(pick(5) - 2);
        s.category = "ABXC"[pick(4)];
        rows.push_back(Make(s));
    }
    const int32_t keys[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int32_t primary : keys) {
        for (int32_t secondary : keys) {
            ResultOrder order(primary, secondary, "BAC", names);
            std::vector<RowSortKey> sortKeys;
            // Returns how many parts of each key are in use under this pair of sort keys, or 0 if
            // the keys could not be made. Parts beyond that number must not be compared.
            const int parts = order.SortKeysOf(rows.data(), static_cast<int>(rows.size()), sortKeys);
            ASSERT_GT(parts, 0);
            ASSERT_LE(parts, RowSortKey::MaxParts);
            for (size_t i = 0; i < rows.size(); ++i)
                for (size_t j = 0; j < rows.size(); ++j) {
                    const uint64_t* a = sortKeys[i].parts;
                    const uint64_t* b = sortKeys[j].parts;
                    int byKeys = 0;
                    // The first part that differs decides, and the parts are compared as unsigned
                    // integers.
                    for (int p = 0; p < parts && byKeys == 0; ++p) byKeys = a[p] < b[p] ? -1 : a[p] > b[p] ? 1 : 0;
                    ASSERT_EQ(byKeys, SignOf(order.Compare(rows[i], rows[j])))
                        << primary << "/" << secondary << " rows " << i << ", " << j;
                }
        }
    }
}

// The store's sort, over enough rows for the sort's own partitioning, gives
// what a stable sort by the comparison gives, ties in storage order.
TEST(ResultOrderSort, StoreSortMatchesAStableSortByTheComparison) {
    std::mt19937 random(4217);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* companies[] = {"ACME", "MIDL", "ZETA"};
    // With five values for 300 rows there are many full ties, which show whether equal rows keep
    // their storage order.
    const double premiums[] = {-1.0, 100.0, 200.0, 0.0, -0.0};
    for (int32_t primary : {4, 4 | SortReversed, 1, 3, 7}) {
        _Premium store;
        store.ClearResults();
        // Names 0 and 2 differ only in case, so rows with either of them tie under the name key.
        for (const char* name : {"alpha", "Beta", "ALPHA"}) store.ProductNames().Add(name);
        std::vector<CompResult> rows;
        for (int i = 0; i < 300; ++i) {
            Spec s;
            s.company = companies[pick(3)];
            s.premium = premiums[pick(5)];
            s.second = premiums[pick(5)];
            s.flags = pick(2) ? RowSmoker : 0;
            s.health = "GNMIH"[pick(5)];
            s.name = static_cast<int16_t>(pick(4) - 1);
            s.tie = static_cast<int16_t>(pick(3));
            s.category = "AB"[pick(2)];
            rows.push_back(Make(s));
            store.PutRow(i, rows.back());
        }
        store.SetRowCount(300);
        const ResultOrder order(primary, SortByPremium, "BA", store.ProductNames());
        store.Sort(order);
        std::vector<int> expected(rows.size());
        // Starts from the storage positions in rising order, so that the stable sort leaves equal
        // rows as they were stored.
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return order.Compare(rows[a], rows[b]) < 0; });
        std::vector<int> sorted;
        // Gives the storage position of the row at sorted place i, which is the same kind of
        // number that expected holds.
        for (int i = 0; i < 300; ++i) sorted.push_back(store.GetAbsComp(i));
        EXPECT_EQ(sorted, expected) << primary;
    }
}

// A name index outside the names leaves the keys unmade (the sort then compares
// rows, which reports the error); under keys that do not read names they are made.
TEST(ResultOrderSort, SortKeysAreNotMadeOverAMissingNameUnderANameKey) {
    Names names;
    // One row with a bad index is enough: no keys are made for the good row either.
    const CompResult rows[] = {Make({.name = 0}), Make({.name = 3})};
    std::vector<RowSortKey> keys;
    EXPECT_EQ(ResultOrder(SortByName, SortByPremium, "", names.names).SortKeysOf(rows, 2, keys), 0);
    // A name key in second place counts too, even though the premium might settle the order before
    // it is reached.
    EXPECT_EQ(ResultOrder(SortByPremium, SortByNameReversed, "", names.names).SortKeysOf(rows, 2, keys), 0);
    EXPECT_GT(ResultOrder(SortByPremium, SortByPremium, "", names.names).SortKeysOf(rows, 2, keys), 0);
}

TEST(ResultOrderSort, RowsWithoutPremiumGoLastUnderPremiumKeysInEitherDirection) {
    for (int32_t key : {4, 20, 5, 21}) {
        _Premium store;
        store.ClearResults();
        // The values go into both premiums, so the same two expected lists serve keys 4 and 5 and
        // their reversed forms.
        const double values[] = {300, -1.0, 100, 200, -1.0, 50};
        for (int i = 0; i < 6; ++i)
            store.PutRow(i, Make({.premium = values[i], .second = values[i], .tie = static_cast<int16_t>(i)}));
        store.SetRowCount(6);
        store.Sort(ResultOrder(key, key, "", store.ProductNames()));
        std::vector<double> sorted;
        for (int i = 0; i < 6; ++i) sorted.push_back(store.RowAtOrder(i)->Premium);
        // Turning the whole rising list round would put the two -1.0 rows in front; only the rows
        // with a premium change direction.
        if (key & SortReversed)
            EXPECT_EQ(sorted, (std::vector<double>{300, 200, 100, 50, -1.0, -1.0})) << key;
        else
            EXPECT_EQ(sorted, (std::vector<double>{50, 100, 200, 300, -1.0, -1.0})) << key;
    }
}

TEST(ResultOrderSort, RowsEqualInEveryKeyKeepTheirTieBreakOrder) {
    _Premium store;
    store.ClearResults();
    // Stored out of tie-break order; the last two are equal even in that.
    const int16_t ties[] = {5, 2, 9, 2};
    for (int i = 0; i < 4; ++i) store.PutRow(i, Make({.tie = ties[i]}));
    store.SetRowCount(4);
    store.Sort(ResultOrder(4, 4, "", store.ProductNames()));
    std::vector<int> positions;
    // The tie-breaks 5, 2, 9, 2 give positions 1 and 3 for the two 2s, kept in storage order, then
    // 0 and then 2.
    for (int i = 0; i < 4; ++i) positions.push_back(store.GetAbsComp(i));
    EXPECT_EQ(positions, (std::vector<int>{1, 3, 0, 2}));
}

namespace {

using engine_callbacks::Collect;
using engine_callbacks::g_reports;

std::vector<std::string> g_progress;
void Progress(int16_t count, const char* text) {
    g_progress.push_back(std::to_string(count) + " " + text);
}

// Runs the ordering inside an engine that loads its settings from a data set written to a
// temporary folder.
class ResultOrderEngine : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        g_progress.clear();
        // The callback found here is kept and put back in TearDown, so the fixture leaves the hook
        // as it was.
        previous_ = SetEngineErrorCallback(Collect);
        // The files must be there before the engine is built, as its constructor loads the
        // settings from them.
        data.Write();
        engine = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        ASSERT_TRUE(engine->SettingsLoaded());
        engine->ClearResults();
    }
    void TearDown() override {
        // The engine goes first, while the error hook and its data folder are still in place.
        engine.reset();
        SetEngineErrorCallback(previous_);
    }

    // Rows are stored at positions 0 upwards, and then the row count is set to match, since the
    // readers go by that count.
    void Put(const std::vector<Spec>& specs) {
        for (size_t i = 0; i < specs.size(); ++i) engine->PutRow(static_cast<int>(i), Make(specs[i]));
        engine->SetRowCount(static_cast<int>(specs.size()));
    }

    // Reads in sorted order, not storage order, so the list shows what the last sort did.
    std::vector<std::string> Companies() {
        std::vector<std::string> out;
        for (int i = 0; i < engine->GetRowCount(); ++i) out.emplace_back(engine->RowAtOrder(i)->CompanyCode);
        return out;
    }

    PinnedTimeZone zone{"UTC"};
    TempFolder folder;
    engine_fixture::DataSet data{folder};
    std::unique_ptr<_Engine> engine;
    EngineErrorCallback previous_ = nullptr;
};

}  // namespace

TEST_F(ResultOrderEngine, SetSortKeyResortsOnlyWhenTheKeysChange) {
    Put({{.company = "ZETA", .premium = 100}, {.company = "ACME", .premium = 300}, {.company = "MIDL", .premium = 200}});
    EXPECT_EQ(engine->PrimarySortKey(), 4);
    EXPECT_EQ(engine->SecondarySortKey(), 4);
    // The keys the engine starts with: nothing is sorted, rows stay as stored.
    EXPECT_FALSE(engine->SetSortKey(Progress, 4, 4));
    EXPECT_EQ(Companies(), (std::vector<std::string>{"ZETA", "ACME", "MIDL"}));
    EXPECT_TRUE(engine->SetSortKey(Progress, 1, 4));
    EXPECT_EQ(Companies(), (std::vector<std::string>{"ACME", "MIDL", "ZETA"}));
    // The premiums are 100 for ZETA, 200 for MIDL and 300 for ACME, so the premium key gives the
    // opposite of the company order just checked.
    EXPECT_TRUE(engine->SetSortKey(Progress, 4, 1));
    EXPECT_EQ(Companies(), (std::vector<std::string>{"ZETA", "MIDL", "ACME"}));
    // Three pairs for three calls: the first call, which sorted nothing, reports its progress as
    // well.
    EXPECT_EQ(g_progress, (std::vector<std::string>{"3 Sorting", "3 Idle", "3 Sorting", "3 Idle", "3 Sorting",
                                                    "3 Idle"}));
    // Tells whether the keys changed, so the same pair given again returns false. The order is
    // read only after SortResults has run with them.
    EXPECT_TRUE(engine->SetSortKeys(20, 20));
    EXPECT_FALSE(engine->SetSortKeys(20, 20));
    engine->SortResults();
    EXPECT_EQ(Companies(), (std::vector<std::string>{"ACME", "MIDL", "ZETA"}));
}

TEST_F(ResultOrderEngine, CompareByPremiumUsesTheEnginesKeysAndCategoryText) {
    CompResult a = Make({.premium = 900, .category = 'B'});
    CompResult b = Make({.premium = 100, .category = 'A'});
    EXPECT_GT(engine->CompareByPremium(a, b), 0);
    // Puts B before A, which outweighs the premiums of 900 and 100 and turns the result round.
    engine->SetCategoryText("BA");
    EXPECT_STREQ(engine->CategoryText(), "BA");
    EXPECT_LT(engine->CompareByPremium(a, b), 0);
    // A longer text is cut to 100 characters and not refused.
    engine->SetCategoryText(std::string(150, 'C').c_str());
    EXPECT_EQ(std::string(engine->CategoryText()), std::string(100, 'C'));
}

TEST_F(ResultOrderEngine, SingleProductLineTexts) {
    // The row keeps only an index, so the name has to be among the engine's names before the row
    // is made.
    int16_t name = static_cast<int16_t>(engine->ProductNames().FindOrAdd("Acme Term 10"));
    CompResult quoted = Make({.company = "ACME", .premium = 1234.5, .second = -1.0, .flags = kPreferredPlus,
                              .health = 'N', .grade = "A++", .name = name});
    quoted.ClassLetters[0] = 'P';
    quoted.ClassLetters[1] = 'R';
    // The second client is regular, but its class appears in the line only once the multi-life
    // option is set: "P+" becomes "P+Rg".
    quoted.ClientFlags[1] = kRegular;
    // With no premium and a status that is a reject code, the line shows the short text of that
    // reason in both premium columns. The quoted row has status 0, so its missing second premium
    // reads "N/A" instead.
    CompResult rejected = Make({.company = "MIDL", .premium = -1.0, .second = -1.0, .status = DABOVE_AGE});
    engine->PutRow(0, quoted);
    engine->PutRow(1, rejected);
    engine->SetRowCount(2);

    ProductLineTexts line;
    engine->GetSingleProductLine(0, line);
    EXPECT_STREQ(line.ClassText, "P+");
    EXPECT_STREQ(line.CompanyCode, "ACME");
    EXPECT_STREQ(line.CompanyName, "Acme Life");
    EXPECT_STREQ(line.ProductName, "Acme Term 10");
    EXPECT_STREQ(line.ProductCode, "T10");
    EXPECT_STREQ(line.ClassLetters, "PR");
    EXPECT_STREQ(line.Premium, "1,234.50");
    EXPECT_STREQ(line.SecondPremium, "N/A");
    EXPECT_STREQ(line.HealthLetter, "N");
    EXPECT_STREQ(line.RatingGrade, "A++");

    engine->SetOptionSet(OptionBit(ODMultiLife));
    engine->GetSingleProductLine(0, line);
    EXPECT_STREQ(line.ClassText, "P+Rg");

    engine->GetSingleProductLine(1, line);
    EXPECT_STREQ(line.CompanyName, "Midland Mutual");
    EXPECT_STREQ(line.Premium, "Above Maximum Age");
    EXPECT_STREQ(line.SecondPremium, "Above Maximum Age");
    EXPECT_TRUE(g_reports.empty());
}

// Row 1 lies past the row count, while row 0 exists but has a blank company code that no company
// matches. Neither is thrown to the caller: each is reported, and the texts come out blank.
TEST_F(ResultOrderEngine, SingleProductLineReportsAMissingRowOrCompany) {
    engine->PutRow(0, EmptyCompResult());
    engine->SetRowCount(1);
    ProductLineTexts line;
    engine->GetSingleProductLine(1, line);
    engine->GetSingleProductLine(0, line);
    EXPECT_EQ(g_reports,
              (std::vector<std::string>{"GetSingleProductLine Bad Result Ptr", "GetSingleProductLine Unknown Company Name"}));
    EXPECT_STREQ(line.CompanyCode, "");
    EXPECT_STREQ(line.Premium, "");
}

// Tries both sides of each limit: -1 and 40 lie just outside, 0 and 39 just inside, and the inner
// ones are zero as well.
TEST_F(ResultOrderEngine, ProductCountsPerCategoryOutsideTheFortyAreZero) {
    for (int category : {-1, 0, 39, 40, 1000}) EXPECT_EQ(engine->GetNumProdsPerCat(category), 0) << category;
}
