// The exported age functions, reached from C as outside callers reach them.

#include <gtest/gtest.h>

// Compares a table of dates, given as day, month, year, with the age at the last birthday, which
// is returned, and the nearest age, which comes back through the pointer.
extern "C" int AgesFromC(int birthDay, int birthMonth, int birthYear, int day, int month, int year, int* nearest);

namespace {

TEST(AgeFunctions, AgeLastAndNearestBirthdayThroughCLinkage) {
    struct Case {
        int birth[3];
        int reference[3];
        int actual, nearest;
    } cases[] = {
        {{15, 6, 1970}, {14, 6, 2010}, 39, 40},
        {{15, 6, 1970}, {15, 6, 2010}, 40, 40},
        {{10, 7, 1970}, {15, 1, 2010}, 39, 40},
        {{10, 7, 1970}, {5, 1, 2010}, 39, 39},
        {{10, 1, 1970}, {15, 7, 2010}, 40, 41},
        {{10, 1, 1970}, {5, 7, 2010}, 40, 40},
        {{31, 12, 1970}, {1, 6, 2010}, 39, 39},
        {{1, 1, 2011}, {1, 6, 2010}, 0, 0},
        {{0, 6, 1970}, {1, 6, 2010}, 0, 0},
    };
    // Born 10 July 1970, the nearest age on 15 January 2010 is already 40, on 5 January still 39.
    // A day of 0 or a birth after the reference date gives 0 for both.
    for (const Case& c : cases) {
        int nearest = -1;
        EXPECT_EQ(AgesFromC(c.birth[0], c.birth[1], c.birth[2], c.reference[0], c.reference[1], c.reference[2], &nearest),
                  c.actual)
            << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
        EXPECT_EQ(nearest, c.nearest) << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
    }
}

}  // namespace
