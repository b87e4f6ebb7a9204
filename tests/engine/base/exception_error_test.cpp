/*
 * Checks how ExceptionError joins text and numbers into one message and how its AddContext flag
 * survives copying and throwing. A blank goes in before each further part unless the text so far
 * is empty or already ends in one.
 */
#include "engine/base/exception_error.h"

#include <gtest/gtest.h>

TEST(ExceptionError, JoinsPartsWithOneBlankUnlessOneIsThere) {
    struct Case {
        ExceptionError error;
        const char* expected;
    };
    const Case cases[] = {
        {ExceptionError("Bad Load Error"), "Bad Load Error"},
        {ExceptionError("Could not set new filesize", 5), "Could not set new filesize 5"},
        {ExceptionError("Record", -12, "missing"), "Record -12 missing"},
        {ExceptionError("Could not Create ", "pell.prm"), "Could not Create pell.prm"},
        {ExceptionError("CopyFile,", "disk full"), "CopyFile, disk full"},
        {ExceptionError("a", "b", "c"), "a b c"},
        {ExceptionError("Trying to Create ", "x.dat", "which is already open as ", "y.dat"),
         "Trying to Create x.dat which is already open as y.dat"},
        {ExceptionError("", "second"), "second"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.error.GetData(), c.expected);
        EXPECT_EQ(c.error.AddContext, 1);
    }
}

TEST(ExceptionError, EmptyPartLeavesOneTrailingBlankOnly) {
    ExceptionError e("message");
    e.Append("");
    EXPECT_STREQ(e.GetData(), "message ");
    // The blank added with the empty part now serves as the separator, so no second one appears.
    e.Append("more");
    EXPECT_STREQ(e.GetData(), "message more");
}

TEST(ExceptionError, CopyKeepsTextAndContextFlag) {
    ExceptionError original("shown as is");
    // Moved off its initial 1, so a copy that started afresh would be caught.
    original.AddContext = 0;
    ExceptionError copy(original);
    EXPECT_STREQ(copy.GetData(), "shown as is");
    EXPECT_EQ(copy.AddContext, 0);
    try {
        throw copy;
    } catch (const ExceptionError& caught) {
        EXPECT_EQ(caught.AddContext, 0);
    }
}
