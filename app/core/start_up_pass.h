#pragma once
// The main window's deferred start-up pass, run when the message loop is
// first idle: the multi-user log-in, the first showing of the client window,
// and the one-time tasks the installer or a reset left behind as marker files
// (shortcuts, index rebuild, bulletin, the e-mail question), and the import
// of a client hand-over file.

#include <functional>
#include <string>
#include <vector>

struct FrameServices;
struct FrameSubsystems;
struct ProgramContext;
struct UpdateHooks;

// The main window's side of the pass.
class StartUpHost {
public:
    virtual ~StartUpHost() = default;
    // The log-in dialog, modal, with the command line applied; true for OK.
    // mainCaption: the caption the log-in gives the main window.
    virtual bool RunLoginDialog(const std::vector<std::string>& arguments, std::string& mainCaption) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The main window's creation step once more, on the user's settings.
    virtual void ReCreate() = 0;
    virtual bool EnabledAndVisible() const = 0;
    virtual void TakeFocus() = 0;
    // A logged-in user installs no updates.
    virtual void DisableUpdateControls() = 0;
    // "Email Configuration", modal; answered gets 0 "Outlook" or 1 "Outlook
    // Express or something else" once the user has chosen.
    virtual void AskFirstTimeEmail(std::function<void(int)> answered) = 0;
    // Ends the program at once (the log-in was cancelled).
    virtual void EndProgram() = 0;
};

class StartUpPass {
public:
    StartUpPass(StartUpHost& host, const ProgramContext& context, const FrameServices& services,
                const FrameSubsystems& subsystems, const UpdateHooks& updates)
        : host_(host), context_(context), services_(services), subsystems_(subsystems), updates_(updates) {}

    void FormPaint();
    // Set by the main window's show step for the administrator.
    bool manualMidMonthCheck = false;
    bool LoggedIn() const { return loggedIn_; }

    void CreatePendingShortcut();
    void RebuildPendingIndex();
    void ShowPendingBulletin();
    void FirstTimeEmailQuestion();

private:
    void LogInAtStartUp();

    StartUpHost& host_;
    const ProgramContext& context_;
    const FrameServices& services_;
    const FrameSubsystems& subsystems_;
    const UpdateHooks& updates_;
    bool busyPainting_ = false;
    bool loggedIn_ = false;
    bool clientFormShown_ = false;
    bool shortCutChecked_ = false;
    bool reindexChecked_ = false;
    bool bulletinChecked_ = false;
};
