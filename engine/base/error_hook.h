#pragma once
// The one process-wide slot for the callback that shows engine errors to the user.

using EngineErrorCallback = void (*)(const char* text);

// Replaces the callback (null switches reporting off) and returns the stored one.
EngineErrorCallback SetEngineErrorCallback(EngineErrorCallback callback);

// Hands the text to the callback, if any. Never throws.
void ReportEngineError(const char* text) noexcept;

class ExceptionError;
// Reports "operation message" (joined as ExceptionError joins its parts).
void ReportFailure(const char* operation, const ExceptionError& error) noexcept;

// Reports text about the file at path (a native path) unless the same text
// was reported about it last and the file has not changed since: a damaged
// file met at every opening, or by each new reader of it, is named once.
void ReportOncePerFile(const char* path, const char* text) noexcept;
