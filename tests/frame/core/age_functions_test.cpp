// The exported age functions, reached from C as outside callers reach them.

#include <gtest/gtest.h>

#include "tests/frame/core/age_cases.h"

// Runs each row of kAgeCases through AgesFromC, which returns the age last birthday and writes the
// nearest age through its last argument.
extern "C" int AgesFromC(int birthDay, int birthMonth, int birthYear, int day, int month, int year, int* nearest);

namespace {

TEST(AgeFunctions, AgeLastAndNearestBirthdayThroughCLinkage) {
    for (const AgeCase& c : kAgeCases) {
        // No row expects -1, so a result left unwritten fails.
        int nearest = -1;
        EXPECT_EQ(AgesFromC(c.birth[0], c.birth[1], c.birth[2], c.reference[0], c.reference[1], c.reference[2], &nearest),
                  c.actual)
            << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
        EXPECT_EQ(nearest, c.nearest) << c.birth[0] << "/" << c.birth[1] << "/" << c.birth[2];
    }
}

}  // namespace
