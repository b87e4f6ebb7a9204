/*
 * Joins the parts of an engine error message; constructors with several parts go through Append,
 * so the blanks between parts follow one rule.
 */
#include "engine/base/exception_error.h"

ExceptionError::ExceptionError(const char* text) : xrstring(text) {}

ExceptionError::ExceptionError(const char* text, int number) {
    Append(text);
    Append(xrstring(number));
}

ExceptionError::ExceptionError(const char* text, int number, const char* second) {
    Append(text);
    Append(xrstring(number));
    Append(second);
}

ExceptionError::ExceptionError(const char* a, const char* b) {
    Append(a);
    Append(b);
}

ExceptionError::ExceptionError(const char* a, const char* b, const char* c) {
    Append(a);
    Append(b);
    Append(c);
}

ExceptionError::ExceptionError(const char* a, const char* b, const char* c, const char* d) {
    Append(a);
    Append(b);
    Append(c);
    Append(d);
}

ExceptionError& ExceptionError::Append(const char* part) {
    if (Length() == 0) {
        *this += part;
        return *this;
    }
    // "Could not open" and "a.dat" give "Could not open a.dat", while "Near " and "x" give "Near
    // x" without a second blank.
    if (LastChar() != ' ') *this += " ";
    *this += part;
    return *this;
}
