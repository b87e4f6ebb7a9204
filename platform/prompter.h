#pragma once
// Questions and messages to the user. Texts are Windows-1252, as the rest of
// the system keeps them; the real one turns them into UTF-8 where Qt shows
// them. Tests pass a recorder that answers from a script.

#include <string>

class Prompter {
public:
    virtual ~Prompter() = default;
    // A plain box with one OK button; returns when the user has closed it.
    virtual void Message(const std::string& title, const std::string& text) = 0;
    // An error box with one OK button.
    virtual void Error(const std::string& title, const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
};
