#pragma once
// The Prompter of the running program: Qt message boxes over the active
// window, texts shown as plain text.

#include "platform/prompter.h"

class QtPrompter : public Prompter {
public:
    void Message(const std::string& title, const std::string& text) override;
    void Error(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
};
