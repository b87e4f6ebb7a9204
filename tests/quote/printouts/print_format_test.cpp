// The formatter of the printed pages' number patterns.

#include <gtest/gtest.h>

#include "quote/printouts/print_format.h"

namespace {

TEST(PrintFormat, PatternsOfTheDetailPageAndFooter) {
    struct Case {
        const char* pattern;
        std::vector<PrintArg> args;
        const char* expected;
    } cases[] = {
        // "%8.0n": thousands separators, no decimals, right-aligned in 8.
        {"$%8.0n to $%8.0n", {100000.0, 249999.0}, "$ 100,000 to $ 249,999"},
        {"$%8.2n", {1234.5}, "$1,234.50"},
        {"$%8.2n", {7.0}, "$    7.00"},
        {"$%8.0n", {12345678.0}, "$12,345,678"},
        {"%.2n", {-1234.567}, "-1,234.57"},
        {"%.2n", {-0.001}, "0.00"},
        {"%27s%14s%12s%10s", {std::string("$1,200.00"), std::string("$612.00"), std::string("$310.00"),
                              std::string("$105.00")},
         "                  $1,200.00       $612.00     $310.00   $105.00"},
        {"$%8s", {std::string("250,000")}, "$ 250,000"},
        // "%f" shows two decimals.
        {"added %f%% to the premium", {12.5}, "added 12.50% to the premium"},
        {"$%f to the premium for %d years.", {2.5, 10LL}, "$2.50 to the premium for 10 years."},
        {"%-6s|", {std::string("ab")}, "ab    |"},
        {"%.3s", {std::string("abcdef")}, "abc"},
    };
    for (const Case& c : cases) {
        std::string got;
        switch (c.args.size()) {
            case 1: got = PrintFormat(c.pattern, {c.args[0]}); break;
            case 2: got = PrintFormat(c.pattern, {c.args[0], c.args[1]}); break;
            case 4: got = PrintFormat(c.pattern, {c.args[0], c.args[1], c.args[2], c.args[3]}); break;
        }
        EXPECT_EQ(got, c.expected) << c.pattern;
    }
}

TEST(PrintFormat, TextsFromTheDataAreNeverPatterns) {
    // A rating table name or class caption holding "%n" or "%s" prints as it is.
    EXPECT_EQ(PrintFormat("table %s which has added %f%%", {std::string("%n%s%n"), 12.5}),
              "table %n%s%n which has added 12.50%");
    // Too few arguments print nothing in their place; an unknown conversion stays.
    EXPECT_EQ(PrintFormat("[%5s][%n]", {}), "[     ][]");
    EXPECT_EQ(PrintFormat("100%q %", {}), "100%q %");
    // A number given for a text prints with two decimals, a text for a number as it is.
    EXPECT_EQ(PrintFormat("%s/%8.2n", {3.0, std::string("N/A")}), "3.00/     N/A");
    // Widths and decimals from a pattern stay bounded, and so do large figures.
    EXPECT_EQ(PrintFormat("%.999f", {1.5}).size(), 22u);
    EXPECT_EQ(PrintFormat("%.0n", {1e300}).size(), 301u + 100u);
}

}  // namespace
