/*
 * Passes engine error texts to one process-wide callback and lets no exception out on the way. The
 * other two reporting functions end in ReportEngineError: ReportFailure after joining operation
 * and message, ReportOncePerFile after comparing the text and the file's state with those last
 * reported for that path.
 */
#include "engine/base/error_hook.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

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
        // Joining the parts can itself throw, for instance when memory runs out; the bare
        // operation needs no new string.
        ReportEngineError(operation);
    }
}

void ReportOncePerFile(const char* path, const char* text) noexcept {
    struct Said {
        std::string text;
        dev_t device = 0;
        ino_t inode = 0;
        int64_t changed = 0;
        off_t size = 0;
        bool operator==(const Said&) const = default;
    };
    try {
        static std::mutex mutex;
        static std::map<std::string, Said> last;
        struct stat info {};
        Said now{text ? text : ""};
        if (path && ::stat(path, &info) == 0)
            now = Said{now.text, info.st_dev, info.st_ino,
                       info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, info.st_size};
        {
            // The lock covers only the map and is released before the callback runs, so a callback
            // that reports again does not deadlock.
            std::lock_guard<std::mutex> guard(mutex);
            Said& said = last[path ? path : ""];
            if (now == said) return;
            said = now;
        }
        ReportEngineError(now.text.c_str());
    } catch (...) {
        ReportEngineError(text);
    }
}
