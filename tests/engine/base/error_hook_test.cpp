/*
 * Checks the one slot through which engine errors are reported: registering a callback replaces
 * the previous one, and null empties the slot.
 */
#include "engine/base/error_hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_first, g_second;
void First(const char* text) { g_first.emplace_back(text); }
void Second(const char* text) { g_second.emplace_back(text); }
// Throws an int, so a handler for std::exception alone would not stop it.
void Throws(const char*) { throw 42; }
}  // namespace

TEST(ErrorHook, SilentWithoutCallbackAndLastRegisteredWins) {
    g_first.clear();
    g_second.clear();
    SetEngineErrorCallback(nullptr);
    ReportEngineError("nobody listens");

    // The result is the callback just registered, not the previous one, which was null.
    EXPECT_EQ(SetEngineErrorCallback(First), &First);
    ReportEngineError("one");
    SetEngineErrorCallback(Second);
    ReportEngineError("two");
    SetEngineErrorCallback(nullptr);
    ReportEngineError("three");

    EXPECT_EQ(g_first, std::vector<std::string>{"one"});
    EXPECT_EQ(g_second, std::vector<std::string>{"two"});
}

TEST(ErrorHook, ThrowingCallbackDoesNotEscape) {
    SetEngineErrorCallback(Throws);
    EXPECT_NO_THROW(ReportEngineError("x"));
    SetEngineErrorCallback(nullptr);
}
