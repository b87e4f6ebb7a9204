/*
 * Tells the user through the prompter, if there is one, that the questionnaire is unavailable, and
 * returns false.
 */
#include "quote/client_health.h"

#include "app/frame_services.h"
#include "app/process_setup.h"
#include "platform/prompter.h"

bool NoHealthAnalysis::ShowQuestionnaire(int, const std::string& caption) {
    if (Prompter* prompter = Util::Services().prompter)
        prompter->Message(Util::ApplicationTitle, caption + ": not built yet");
    return false;
}
