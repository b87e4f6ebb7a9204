#pragma once
// The engine's exception: a message joined from one to four parts. Every engine
// failure is thrown as one and caught at the exported entry points.

#include "engine/base/xrstring.h"

class ExceptionError : public xrstring {
public:
    explicit ExceptionError(const char* text);
    ExceptionError(const char* text, int number);
    ExceptionError(const char* text, int number, const char* second);
    ExceptionError(const char* a, const char* b);
    ExceptionError(const char* a, const char* b, const char* c);
    ExceptionError(const char* a, const char* b, const char* c, const char* d);
    ExceptionError(const ExceptionError& other) = default;

    // Appends one part: a blank goes between unless the message is empty or
    // already ends in a blank.
    ExceptionError& Append(const char* part);

    // 1 unless the thrower meant the message to reach the user exactly as it stands.
    int AddContext = 1;
};
