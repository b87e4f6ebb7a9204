#pragma once
// Callbacks the tests hand to the engine: its error reports collected for the
// test to read, and an agent who answers yes to every question.

#include <cstdint>
#include <string>
#include <vector>

namespace engine_callbacks {

inline std::vector<std::string> g_reports;
inline void Collect(const char* text) { g_reports.emplace_back(text); }

inline int16_t AcceptAll(int16_t, const char*) { return 1; }

}  // namespace engine_callbacks
