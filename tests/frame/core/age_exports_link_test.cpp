// The age exports reached from C code, as outside programs call them.

#include <gtest/gtest.h>

#include <cstdint>

extern "C" {
int16_t ActualAgeFromC(int16_t day, int16_t month, int16_t year, int16_t onDay, int16_t onMonth, int16_t onYear);
int16_t NearestAgeFromC(int16_t day, int16_t month, int16_t year, int16_t onDay, int16_t onMonth, int16_t onYear);
}

namespace {

TEST(AgeFunctionsLink, GetActualAgeAndGetNearestAgeHaveCLinkage) {
    // Born 15 June 1970, on 14 June 2010: 39 last birthday, one day short of
    // 40, so 40 nearest.
    EXPECT_EQ(ActualAgeFromC(15, 6, 1970, 14, 6, 2010), 39);
    EXPECT_EQ(NearestAgeFromC(15, 6, 1970, 14, 6, 2010), 40);
}

}  // namespace
