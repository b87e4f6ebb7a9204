#pragma once
// The process-wide objects the exported functions work on, and the handler that
// turns an engine failure into a report. They stay process-wide because the
// exported functions carry no handle: every caller shares the one engine.

#include <memory>

#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"

class _Engine;
class _PVAC;
class JointClass;

struct ApiState {
    _Engine* engine = nullptr;
    char programFolder[261] = {};
    bool userFolder = false;
    std::unique_ptr<_PVAC> calculator;
    // The joint-life object; null while joint quoting has never been switched on.
    std::unique_ptr<JointClass> joint;
    int closingFlag = 0;
    int resetIni = 0;
};

ApiState& Api();

// The engine, or null.
inline _Engine* ApiEngine() { return Api().engine; }

// Inside a catch block: reports the exception in flight, whatever its type,
// under operation. Nothing thrown may cross the exported boundary.
void ReportCurrentException(const char* operation);

// Runs body on the engine; without one, or when it throws, returns fallback (a
// failure reported under operation).
template <typename Result, typename Body>
Result WithEngine(const char* operation, Result fallback, Body body) {
    _Engine* engine = ApiEngine();
    if (!engine) return fallback;
    try {
        return body(*engine);
    } catch (...) {
        ReportCurrentException(operation);
        return fallback;
    }
}
