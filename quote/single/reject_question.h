#pragma once
// The answer to the engine's rejection of a product for the client: a kind-0
// rejection asks "Do you still want to quote?", a kind-1 rejection is told
// and refused, any other kind is accepted. A window asks once per lookup and
// repeats its first answer.

#include <cstdint>
#include <string>

class Prompter;
struct ProgramContext;

// One window's memory of the question during a lookup.
struct RejectQuestionState {
    bool StillIllustrateAsked = false;
    int16_t StillIllustrateYN = 0;
};

// window: the asking window's memory, null when no window is shown and
// enabled. queryUser: questions may be asked. stillIllustrate receives the
// answer of a kind-0 question.
int16_t AnswerRejection(RejectQuestionState* window, int16_t kind, const std::string& text, Prompter* prompter,
                        bool queryUser, bool& stillIllustrate);

// The same with the program's switches: questions are asked while QueryUser
// is set, and the answer of a kind-0 question becomes StillIllustrate.
int16_t AnswerRejection(RejectQuestionState* window, int16_t kind, const std::string& text, Prompter& prompter,
                        ProgramContext& context);
