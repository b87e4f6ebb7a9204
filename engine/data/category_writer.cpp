/*
 * Lays out categories as sections on a borrowed SectionedWriter: first a section with the count,
 * then a section per category. WriteCount and WriteCategory close the section they open, so the
 * file's order is simply the order of the calls. No field names are written here, which makes the
 * sequence and width of the writes the format itself.
 */
#include "engine/data/category_writer.h"

#include <cstring>

#include "engine/base/sectioned_writer.h"
#include "engine/data/category_file.h"

void CategoryWriter::WriteCount(uint32_t count) {
    out_.BeginSection(category_format::CategoriesSection);
    out_.WriteCount(count);
    out_.EndSection();
}

void CategoryWriter::WriteText(const char* text, size_t bufferSize) {
    // The search is bounded because a filled buffer has no zero byte; "AB" in a larger buffer
    // gives length 2.
    const void* zero = std::memchr(text, 0, bufferSize);
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : bufferSize;
    out_.WriteString(text, static_cast<int>(length));
}

void CategoryWriter::WriteCategory(const TWinCat& category) {
    out_.BeginSection(category_format::CategorySection);
    WriteText(category.Name, sizeof category.Name);
    WriteText(category.SFName, sizeof category.SFName);
    WriteText(category.FName, sizeof category.FName);
    WriteText(category.FSFName, sizeof category.FSFName);
    WriteText(category.FontName, sizeof category.FontName);
    out_.WriteCount(category.FontStyle);
    out_.WriteCount(category.FontColor);
    out_.WriteCount(category.BackColor);
    out_.WriteByte(static_cast<unsigned char>(category.GuarOnly));
    out_.WriteByte(static_cast<unsigned char>(category.Letter));
    // The cast comes before the widening, so a byte of 0xC8 goes out as 200 and not as a
    // sign-extended negative number.
    out_.WriteCount(static_cast<unsigned char>(category.Term));
    out_.WriteCount(static_cast<unsigned char>(category.MaxAge));
    out_.WriteByte(static_cast<unsigned char>(category.ForMorva));
    out_.WriteByte(category.reserved340);
    out_.WriteByte(static_cast<unsigned char>(category.ForFutureProd1));
    out_.WriteByte(static_cast<unsigned char>(category.ForFutureProd2));
    out_.WriteByte(static_cast<unsigned char>(category.ForFutureProd3));
    out_.WriteByte(static_cast<unsigned char>(category.ForFutureProd4));
    out_.WriteByte(static_cast<unsigned char>(category.SpecialCase));
    out_.WriteByte(static_cast<unsigned char>(category.SpecialCaseLetter));
    out_.EndSection();
}

void CategoryWriter::Save(const char* name, const std::vector<TWinCat>& categories) {
    SectionedWriter out;
    CategoryWriter writer(out);
    writer.WriteCount(static_cast<uint32_t>(categories.size()));
    for (const TWinCat& category : categories) writer.WriteCategory(category);
    out.Save(name);
}
