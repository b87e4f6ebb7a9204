#include "engine/base/error_hook.h"

#include "engine/base/exception_error.h"

namespace {
EngineErrorCallback g_errorCallback = nullptr;
}

EngineErrorCallback SetEngineErrorCallback(EngineErrorCallback callback) {
    g_errorCallback = callback;
    return g_errorCallback;
}

void ReportEngineError(const char* text) noexcept {
    if (!g_errorCallback) return;
    try {
        g_errorCallback(text ? text : "");
    } catch (...) {
        // A failing error display must not take the engine down with it.
    }
}

void ReportFailure(const char* operation, const ExceptionError& error) noexcept {
    try {
        ReportEngineError(ExceptionError(operation, error.GetData()).GetData());
    } catch (...) {
        ReportEngineError(operation);
    }
}
