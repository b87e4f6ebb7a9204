#include "engine/data/company_code_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

// Codes that crowd the same slots, repeated codes and codes never added are
// answered as a map keeping each code's first position would answer them.
TEST(CompanyCodeTable, FindsTheFirstPositionOfEveryCode) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{300}, size_t{1000}}) {
        CompanyCodeTable table;
        table.Reset(count);
        std::map<uint32_t, int> first;
        for (size_t i = 0; i < count; ++i) {
            // Every third code repeats an earlier one; steps of 2^24 share low bits.
            const uint32_t key = i % 3 == 2 ? static_cast<uint32_t>((i / 2) << 24) : static_cast<uint32_t>(i << 24 | i);
            table.Add(key, static_cast<int>(i));
            first.emplace(key, static_cast<int>(i));
        }
        for (const auto& [key, position] : first) EXPECT_EQ(table.Find(key), position) << count;
        for (uint32_t absent : {0xFFFFFFFFu, 0x12345678u}) {
            if (!first.count(absent)) {
                EXPECT_EQ(table.Find(absent), -1) << count;
            }
        }
    }
    EXPECT_EQ(CompanyCodeTable().Find(0), -1);
}
