/*
 * Answers a request for the questionnaire with a message, when a prompter is installed, and
 * reports nothing as validated.
 */
#include "quote/client/client_health.h"

#include "frame/core/frame_services.h"
#include "frame/core/process_setup.h"
#include "platform/prompter.h"

bool NoHealthAnalysis::ShowQuestionnaire(int, const std::string& caption) {
    if (Prompter* prompter = Util::Services().prompter)
        prompter->Message(Util::ApplicationTitle, caption + ": not built yet");
    return false;
}
