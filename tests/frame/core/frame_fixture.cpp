#include "tests/frame/core/frame_fixture.h"

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "tools/demo_data/demo_data.h"

FrameTest::FrameTest() {
    folder_.Enter();
    Util::Context() = {};
    SetClosingFlag(0);
    Util::Services() = {&prompter_, &clock_, nullptr, nullptr};
}

FrameTest::~FrameTest() {
    SetClosingFlag(0);
    CallEngineDestructor(-1);
    SetErrorCallBack(nullptr);
    Util::Services() = {};
    Util::Context() = {};
}

void FrameTest::WriteDemoSet(bool canadian) {
    DemoOptions options;
    options.canadian = canadian;
    WriteDemoData(options);
}

int FrameTest::StartProgram(const std::string& programName) { return Util::ProcessSetUp(folder_.PathOf(programName)); }
