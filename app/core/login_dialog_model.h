#pragma once
// The behaviour of the log-in dialog "Multi User Login", without widgets: the
// user ID's clean-up, the log-in of a known user, the choice of a model for a
// new one, the administrator's wait for the others to leave and his override.
// Tlogin_dlg shows what it says.

#include <string>
#include <vector>

class Prompter;
struct ProgramContext;

class LoginDialogModel {
public:
    enum class Result { Open, Ok, Cancel };

    // A log-in moves context into the user's folder and takes his agency and
    // agent; prompter answers the questions (none asked without one).
    LoginDialogModel(ProgramContext& context, Prompter* prompter) : context_(context), prompter_(prompter) {}

    // The command line's first and second arguments: "u:<ID>" fills the ID in;
    // "-U" (or "-USER") with a second argument fills it and makes a new user
    // from the MASTER's settings without asking.
    void ApplyLoginCommandLine(const std::vector<std::string>& arguments);

    // Upper case, the first 8 characters, then trimmed of blanks.
    void SetUserArray();
    // The OK button: SelectedModel once a new user is choosing a model.
    void Ok();
    void SelectedModel();
    // The 200 ms timer of the administrator's log-in.
    void Tick();
    void MasterOverride();
    void Cancel();
    // The first showing with an ID already filled in presses OK.
    void Shown();

    std::string userId;
    bool autoMasterTemplate = false;
    // New user: the model list is showing; models[selectedModel] is chosen.
    bool choosingModel = false;
    std::vector<std::string> models;
    int selectedModel = 0;
    // The administrator waits: the users still in, and the "Override" button.
    bool timerOn = false;
    bool usersShown = false;
    std::vector<std::string> users;
    Result result = Result::Open;
    // The main window's caption after a log-in.
    std::string mainCaption;

private:
    bool CleanAndCheck();
    void EnterUserFolder(const char* modelFolder);
    void FillModels();
    void TellUser(const std::string& text) const;

    ProgramContext& context_;
    Prompter* prompter_;
    bool notFirstTime_ = false;
    bool exitNeeded_ = false;
};

// The folder names a user ID may become.
bool ValidUserId(const std::string& id);
