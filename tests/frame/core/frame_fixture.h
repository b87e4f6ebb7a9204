#pragma once
// A program folder for the frame's tests: a temporary folder that is the
// working folder, optionally holding the demo data set, with a recording
// Prompter, a pinned clock, a context of its own and the frame's state reset
// before and after.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/core/frame_services.h"
#include "frame/core/program_context.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

// Records every box; answers Yes/No questions from yesAnswers (default yes).
class RecordingPrompter : public Prompter {
public:
    struct Box {
        std::string kind;  // "message", "error" or "question"
        std::string title;
        std::string text;
    };
    void Message(const std::string& title, const std::string& text) override {
        boxes.push_back({"message", title, text});
    }
    void Error(const std::string& title, const std::string& text) override { boxes.push_back({"error", title, text}); }
    bool AskYesNo(const std::string& title, const std::string& text) override {
        boxes.push_back({"question", title, text});
        return answerYes;
    }
    std::vector<Box> boxes;
    bool answerYes = true;
};

class FixedClock : public Clock {
public:
    LocalTime Now() const override { return now; }
    // Each reading a second after the last, so that work spaced out in time
    // never waits here.
    int64_t SteadyMilliseconds() const override { return steady += steadyStep; }
    LocalTime now{2026, 12, 16, 12, 0, 0};
    mutable int64_t steady = 0;
    int64_t steadyStep = 1000;
};

// A line of a forms index file: position, form code and name.
inline std::string IndexLine(long position, const std::string& code, const std::string& name) {
    char line[80];
    std::snprintf(line, sizeof line, "%08ld|%s|%40s\n", position, code.c_str(), name.c_str());
    return line;
}

class FrameTest : public ::testing::Test {
protected:
    FrameTest();
    ~FrameTest() override;

    // Writes the demo data set into the folder (the Canadian edition on request).
    void WriteDemoSet(bool canadian = false);
    // Runs the process set-up as a program in the folder on the test's context;
    // returns its exit code.
    int StartProgram(const std::string& programName = "vellomark");

    TempFolder folder_;
    RecordingPrompter prompter_;
    FixedClock clock_;
    PinnedTimeZone zone_{"UTC"};
    // The test program's context, which the windows the tests make share.
    ProgramContext& context_ = TestProgram::Context();
    FrameServices services_{&prompter_, &clock_, nullptr, nullptr, nullptr};
};
