#pragma once
// The client windows' health questionnaire as tests install it: no client
// holds a valid analysis, and showing the questionnaire tells the user
// "<caption>: not built yet", so that a test sees which caption it reached.

#include <string>

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "platform/prompter.h"
#include "quote/client/client_health.h"
#include "tests/support/test_program.h"

class RecordingClientHealth : public ClientHealth {
public:
    bool HasHealthClientChanged(int) override { return false; }
    bool HealthAnalysisValid(int) override { return false; }
    void ResetQA(int) override {}
    void SwapHealthClients() override {}
    bool ShowQuestionnaire(int, const std::string& caption) override {
        if (Prompter* prompter = TestProgram::Services().prompter)
            prompter->Message(Util::ApplicationTitle, caption + ": not built yet");
        return false;
    }
};
