#pragma once
// The pairing of the client's two ages: actual age 0 to 99, nearest age
// within actual to actual + 1.

#include <optional>
#include <string>

inline constexpr int MaxAge = 99;

// The actual age a typed text gives: cut from the end while longer than 2
// characters unless it is "100", empty is 0, kept within 0 to 99. No value
// for a text that is no number.
std::optional<int> ActualAgeFromText(std::string text);
// The nearest age kept with the actual age: above actual + 1 or below actual
// it becomes the actual age.
int PairNearestAge(int actual, int nearest);
// A typed nearest age, kept within actual to actual + 1; no value for a text
// that is no number.
std::optional<int> NearestAgeFromText(const std::string& text, int actual);
// The text as the age fields cut it while typing ("123" shows "12").
std::string CutAgeText(std::string text);
