/*
 * Answers questions about product categories by passing them to the shared engine. Every call goes
 * through WithEngine, so a missing engine or an exception gives the caller a fixed fallback: null,
 * 0, an empty text or 255. Text goes into the caller's buffer, or for CatNameText into one static
 * buffer, and is emptied before the engine is asked, so a stale name is not mistaken for an
 * answer.
 */
#include <cctype>
#include <cstring>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/quote/lookup/engine.h"

namespace {

constexpr int kCategoryNameSize = 101;
constexpr int kCategorySlots = 40;

// Shared by all callers of CatNameText: the next call overwrites the text, so whoever needs it
// longer must copy it.
char g_categoryName[kCategoryNameSize];

}  // namespace

extern "C" int GetWinCatCount() {
    return WithEngine("GetWinCatCount", 0, [](_Engine& engine) { return engine.WinCatCount(); });
}

extern "C" const TWinCat* GetWinCat(int index) {
    return WithEngine("GetWinCat", static_cast<const TWinCat*>(nullptr),
                      [index](_Engine& engine) { return engine.WinCatByIndex(index); });
}

extern "C" char GetCatILetter(int index) {
    return WithEngine("GetCatILetter", '\0', [index](_Engine& engine) { return engine.GetCatILetter(index); });
}

// Letters and digits are internal letters; any other number is a position.
extern "C" const TWinCat* GetWinCatFromILetter(int number) {
    return WithEngine("GetWinCatFromILetter", static_cast<const TWinCat*>(nullptr), [number](_Engine& engine) {
        // 65 is looked up as the letter A and 50 as the digit 2, while 12 and 200 are positions;
        // positions 48 to 57 therefore cannot be asked for here. The range test comes first
        // because isalnum is undefined for most negative numbers.
        const bool letter = number > 0 && number < 128 && std::isalnum(number);
        return letter ? engine.WinCatByNumber(static_cast<char>(number)) : engine.WinCatByIndex(number);
    });
}

extern "C" int CatBit(char letter) {
    return WithEngine("CatBit", 0, [letter](_Engine& engine) { return engine.CategoryPosition(letter); });
}

extern "C" int CategoryPresent(char letter) {
    return WithEngine("CategoryPresent", 0, [letter](_Engine& engine) { return engine.CategoryOffered(letter); });
}

// The buffer is written even without an engine, so it must not be null. No length is passed on;
// CatNameText gives the same engine call 101 bytes.
extern "C" char* CatName(char* buffer, int number) {
    buffer[0] = '\0';
    return WithEngine("CatName", buffer, [buffer, number](_Engine& engine) {
        engine.CategoryName(number, buffer);
        return buffer;
    });
}

extern "C" const char* CatNameText(int index) {
    g_categoryName[0] = '\0';
    return WithEngine("CatName", static_cast<const char*>(g_categoryName), [index](_Engine& engine) {
        engine.CategoryName(index, g_categoryName);
        return static_cast<const char*>(g_categoryName);
    });
}

extern "C" void CatNameFromIndex(int index, char* buffer) {
    buffer[0] = '\0';
    WithEngine("CatNameFromIndex", 0, [index, buffer](_Engine& engine) {
        // A different engine lookup from the one behind CatName and CatNameText, so the numbers
        // are not to be swapped between them.
        engine.CategoryNameByIndex(index, buffer);
        // WithEngine needs a result type; this 0 is dropped.
        return 0;
    });
}

extern "C" char CatLetter(int number) {
    return WithEngine("CatLetter", '\0', [number](_Engine& engine) { return engine.CategoryLetter(number); });
}

extern "C" uint8_t GetTermFromCat(char letter) {
    // The fallback is 255 and not 0, so a caller testing for 0 will not notice a missing engine.
    return WithEngine("GetTermFromCat", static_cast<uint8_t>(255),
                      [letter](_Engine& engine) { return engine.GetTermFromCat(letter); });
}

extern "C" int16_t GetNumProdsPerCat(int category) {
    // Categories 0 to 39 reach the engine; -1 or 40 gives 0 without a report.
    if (category < 0 || category >= kCategorySlots) return 0;
    return WithEngine("GetNumProdsPerCat", static_cast<int16_t>(0),
                      [category](_Engine& engine) { return engine.GetNumProdsPerCat(category); });
}

extern "C" void GetCurrentExtension(char* buffer) {
    buffer[0] = '\0';
    WithEngine("GetCurrentExtension", 0, [buffer](_Engine& engine) {
        engine.GetCurrentExtension(buffer);
        return 0;
    });
}

extern "C" void RebuildProductIndex() {
    WithEngine("RebuildProductIndex", 0, [](_Engine& engine) {
        engine.RebuildAllIndexes();
        return 0;
    });
}
