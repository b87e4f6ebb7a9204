#pragma once
// What the quote engine reads of the health analysis: whether one exists and the
// health result of a product for a client's class.

#include <cstdint>

// Where the health results come from. The health analysis is a later part of
// the system than the engine; until it installs its source (and in tests that
// install their own) the engine sees no health analysis at all.
class HealthResultSource {
public:
    virtual ~HealthResultSource() = default;
    virtual int16_t GetHealthResult(const char* codeWithClass, int classCode, int16_t column) = 0;
};

// Installs the source the engine asks (null: no health analysis) and returns
// the one installed before. The source is not owned.
HealthResultSource* SetHealthResultSource(HealthResultSource* source);

class _HealthInfo {
public:
    // Whether a health analysis (its criteria file) is loaded.
    static bool Exists();
    // codeWithClass: the product code with the class letter (4 characters);
    // classCode 0 preferred non-smoker, 1 regular non-smoker, 2 preferred
    // smoker, 3 regular smoker. 2 when the product is not in the health file.
    static int16_t GetHealthResult(const char* codeWithClass, int classCode, int16_t column);
};
