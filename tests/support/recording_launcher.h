/*
 * Start copies its arguments to the end of calls and answers with starts, which a test can set to
 * false beforehand.
 */
#pragma once
// A Launcher that starts nothing and keeps every call.

#include <string>
#include <vector>

#include "platform/launcher.h"

class RecordingLauncher : public Launcher {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
        std::string folder;
    };
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override {
        calls.push_back({program, arguments, folder});
        // A call is recorded even when the answer is false.
        return starts;
    }
    std::vector<Call> calls;
    bool starts = true;
};
