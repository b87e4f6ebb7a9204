/*
 * Reduces a rejection to 1 (quote) or 0 (refuse); the second overload supplies the switches from
 * the program context and stores the result there.
 */
#include "quote/single/reject_question.h"

#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "platform/prompter.h"

int16_t AnswerRejection(RejectQuestionState* window, int16_t kind, const std::string& text, Prompter* prompter,
                        bool queryUser, bool& stillIllustrate) {
    int16_t answer = 1;
    if (window) {
        // The remembered answer is returned before kind is looked at, so it also settles a later
        // rejection of another kind.
        if (window->StillIllustrateAsked) return window->StillIllustrateYN != 0 ? 1 : 0;
        window->StillIllustrateAsked = true;
    }
    // When nothing may be asked, kind 0 stays at 1 and leaves stillIllustrate alone, while kind 1
    // is still refused.
    const bool ask = queryUser && prompter;
    if (kind == 0) {
        if (ask) {
            answer = prompter->AskYesNo(Util::ApplicationTitle, text + "\r" + "Do you still want to quote?") ? 1 : 0;
            stillIllustrate = answer == 1;
        }
    } else if (kind == 1) {
        if (ask) prompter->Message(Util::ApplicationTitle, text);
        answer = 0;
    }
    if (window) window->StillIllustrateYN = answer;
    return answer;
}

int16_t AnswerRejection(RejectQuestionState* window, int16_t kind, const std::string& text, Prompter& prompter,
                        ProgramContext& context) {
    bool still = context.StillIllustrate;
    const int16_t answer = AnswerRejection(window, kind, text, &prompter, context.QueryUser, still);
    context.StillIllustrate = still;
    return answer;
}
