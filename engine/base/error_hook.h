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
