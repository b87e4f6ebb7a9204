#include "tests/frame/core/frame_fixture.h"

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "frame/core/support_contact.h"
#include "engine/api/exports.h"
#include "tools/demo_data/demo_data.h"
#include "tests/support/test_program.h"

FrameTest::FrameTest() {
    folder_.Enter();
    context_ = {};
    SetClosingFlag(0);
    // The standard messages (the engine's callback among them) and today's date
    // come from the run's services, before the program is started too.
    TestProgram::Services() = services_;
    Util::NoteRunServices(&services_);
}

FrameTest::~FrameTest() {
    SetClosingFlag(0);
    CallEngineDestructor(-1);
    SetErrorCallBack(nullptr);
    Util::NoteRunContext(nullptr);
    Util::NoteRunServices(nullptr);
    TestProgram::Services() = {};
    context_ = {};
}

void FrameTest::WriteDemoSet(bool canadian) {
    DemoOptions options;
    options.canadian = canadian;
    WriteDemoData(options);
}

int FrameTest::StartProgram(const std::string& programName) {
    return Util::ProcessSetUp(context_, services_, folder_.PathOf(programName));
}
