#pragma once
// Writes category files in the layout _WinCatBinIn reads (category_file.h), for
// test fixtures and the demo data.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/quote_records.h"

class SectionedWriter;

class CategoryWriter {
public:
    explicit CategoryWriter(SectionedWriter& out) : out_(out) {}

    // The "Categories" section holding the number of categories.
    void WriteCount(uint32_t count);
    // One "Category" section. Each text goes up to its first zero byte or the
    // end of its buffer, so a buffer filled to the end gives a text one
    // character longer than the reader takes.
    void WriteCategory(const TWinCat& category);

    // A whole file: the count, then every category in order (Windows-form name).
    static void Save(const char* name, const std::vector<TWinCat>& categories);

private:
    void WriteText(const char* text, size_t bufferSize);

    SectionedWriter& out_;
};
