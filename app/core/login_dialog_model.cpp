/*
 * Runs the log-in as a small state machine that the dialog reads through public fields. Ok cleans
 * the user ID and then takes one of three ways: the administrator starts the timer and waits in
 * Tick, a known user is logged in, and an unknown one chooses a model whose settings he starts
 * with. A successful user log-in ends in EnterUserFolder, which moves the context into the user's
 * folder. The dialog stays open as long as result is Open.
 */
#include "app/core/login_dialog_model.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "frame/core/engine_wrappers.h"
#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "engine/api/login.h"
#include "engine/base/case_insensitive_path.h"
#include "platform/prompter.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void LoginDialogModel::TellUser(const std::string& text) const {
    if (prompter_) prompter_->Message(Util::ApplicationTitle, text);
}

bool ValidUserId(const std::string& id) {
    if (id.empty()) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

void LoginDialogModel::ApplyLoginCommandLine(const std::vector<std::string>& arguments) {
    // Upper case before the comparison, so "u:smith" and "U:Smith" both give SMITH.
    const std::string first = arguments.empty() ? "" : Upper(arguments[0]);
    if (first.rfind("U:", 0) == 0) {
        userId = first.substr(2);
    } else if (first.rfind("-U", 0) == 0) {
        // The ID is the second argument here; without one, neither the ID nor autoMasterTemplate
        // changes.
        const std::string second = arguments.size() > 1 ? Upper(arguments[1]) : "";
        if (!second.empty()) {
            userId = second;
            autoMasterTemplate = true;
        }
    }
}

void LoginDialogModel::SetUserArray() {
    if (userId.empty()) return;
    // The cut comes before the trimming, so leading blanks use up places: "  abcdefgh" is cut to "
    // ABCDEF" and ends as "ABCDEF".
    std::string id = Upper(userId).substr(0, 8);
    const size_t first = id.find_first_not_of(' ');
    id = first == std::string::npos ? "" : id.substr(first, id.find_last_not_of(' ') - first + 1);
    userId = id;
}

bool LoginDialogModel::CleanAndCheck() {
    SetUserArray();
    if (userId.empty()) {
        TellUser("\"Master\" is the User ID for System Administration");
        // Offers MASTER in the empty field but still returns false, so it takes a second OK to go
        // on as administrator.
        userId = "MASTER";
        return false;
    }
    // The ID becomes a folder below "users": nothing that leads elsewhere.
    if (!ValidUserId(userId)) {
        TellUser("A User ID may hold only letters, digits, \"_\" and \"-\"");
        return false;
    }
    return true;
}

// Needs an ID that passed CleanAndCheck and was added by AttemptLogIn. An empty modelFolder stands
// for the MASTER's settings.
void LoginDialogModel::EnterUserFolder(const char* modelFolder) {
    MoveUserIn(context_.IndexName, userId.c_str(), modelFolder);
    std::string folder = context_.cwd;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    folder += "users\\" + userId + "\\";
    std::snprintf(context_.cwd, 91, "%s", folder.c_str());
    Util::LocSetCWD(context_.cwd);
    mainCaption = std::string(Util::ApplicationTitle) + " (" + userId + ")";
    char agent[41] = {};
    // Read after the folder change, so that agency and agent are looked up with the user's folder
    // in force.
    Util::LocGetPutAgencyData(false, 0, context_.Agency, agent);
    std::snprintf(context_.Agent, sizeof context_.Agent, "%s", agent);
    exitNeeded_ = true;
    result = Result::Ok;
}

void LoginDialogModel::Ok() {
    if (choosingModel) {
        SelectedModel();
        return;
    }
    if (!CleanAndCheck()) return;
    // The administrator does not go through AttemptLogIn; from here on Tick decides when he gets
    // in.
    if (userId == "MASTER") {
        timerOn = true;
        return;
    }
    if (!UserExists(userId.c_str())) {
        FillModels();
        // FillModels has just selected entry 0, the MASTER, so the new user is made without a
        // choice.
        if (autoMasterTemplate) SelectedModel();
        return;
    }
    switch (AttemptLogIn(userId.c_str(), 1)) {
        case LoginAdded:
            EnterUserFolder("");
            break;
        case LoginMasterIn:
            TellUser("The \"MASTER\" system administrator is currently using the system\r"
                 "You may use the system later, when the administrator is finished.");
            // Ends the dialog, whereas the other refusals leave it open for another try.
            result = Result::Cancel;
            break;
        case 0:
            TellUser("UserID file couldn't be opened");
            break;
        case LoginAlreadyIn:
            TellUser("It appears that " + userId + " is already using the system");
            break;
        default:
            break;
    }
}

void LoginDialogModel::FillModels() {
    choosingModel = true;
    models.clear();
    // With an error code a missing "users" folder does not throw; the list then holds just MASTER.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath("users"), error))
        if (entry.is_directory(error)) models.push_back(entry.path().filename().string());
    std::sort(models.begin(), models.end());
    // Inserted after the sort so that MASTER stays first and is the preselected entry.
    models.insert(models.begin(), "MASTER");
    selectedModel = 0;
}

void LoginDialogModel::SelectedModel() {
    // The ID can have been edited while the model list was showing, so it is checked again.
    if (!CleanAndCheck()) return;
    if (UserExists(userId.c_str())) {
        // Must be cleared before Ok, which would otherwise come straight back here without end.
        choosingModel = false;
        Ok();
        return;
    }
    if (selectedModel < 0 || selectedModel >= static_cast<int>(models.size())) return;
    const std::string model = models[static_cast<size_t>(selectedModel)];
    if (AttemptLogIn(userId.c_str(), 1) != LoginAdded) return;
    const std::string modelFolder = model == "MASTER" ? "" : "users\\" + model + "\\";
    EnterUserFolder(modelFolder.c_str());
}

void LoginDialogModel::Tick() {
    if (!timerOn) return;
    // Set by EnterUserFolder: a log-in is already complete, so the wait for other users is
    // skipped.
    if (exitNeeded_) {
        result = Result::Ok;
        return;
    }
    // The administrator works in the program folder: the log there is his,
    // whether or not he has been in before.
    if (!OpenLogFile(1)) {
        TellUser("Log file Open Error, Please try again");
        return;
    }
    users.clear();
    // Shows up to nine users; the list is built anew on each tick, so those who left drop out.
    for (int i = 0; i < 9; ++i) {
        char record[LoginRecordSize + 1] = {};
        if (!GetUserIDNum(i, record)) break;
        users.emplace_back(record, strnlen(record, LoginRecordSize));
        usersShown = true;
    }
    // Nobody is left in the log: the administrator gets in by the same steps as MasterOverride,
    // without pressing the button.
    if (users.empty()) {
        result = Result::Ok;
        timerOn = false;
        MasterLoginOverride();
        Util::LocSaveInfoRec();
        mainCaption = Util::LocWhoami();
    }
    // Closes the log on each tick that opened it, so it is not held between ticks.
    CloseLogin();
}

// Lets the administrator in at once, even while users are still listed.
void LoginDialogModel::MasterOverride() {
    timerOn = false;
    MasterLoginOverride();
    Util::LocSaveInfoRec();
    mainCaption = Util::LocWhoami();
    result = Result::Ok;
}

void LoginDialogModel::Cancel() {
    timerOn = false;
    result = Result::Cancel;
}

void LoginDialogModel::Shown() {
    if (notFirstTime_) return;
    // Set before Ok, so that a further showing cannot press OK again.
    notFirstTime_ = true;
    if (!userId.empty()) Ok();
}
