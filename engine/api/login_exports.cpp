/*
 * Exports log-in and log-off for a multi-user installation and keeps the user log open for
 * listing. AttemptLogIn and LogOff open a log of their own for the call, while OpenLogFile,
 * GetUserIDNum and CloseLogin share the one held in OpenLog(). The shared log keeps its file lock
 * between calls, so CloseLogin has to come before AttemptLogIn or LogOff on the same file, which
 * would otherwise wait for that lock.
 */
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/api/login.h"
#include "engine/quote/lookup/engine.h"

namespace {

// The one log kept open for the log-in dialog's list of users.
std::unique_ptr<Login>& OpenLog() {
    static std::unique_ptr<Login> log;
    return log;
}

// Like WithEngine, for the functions that need the log but no engine.
template <typename Result, typename Body>
Result WithLog(const char* operation, Result fallback, Body body) {
    try {
        return body();
    } catch (...) {
        ReportCurrentException(operation);
        return fallback;
    }
}

// The last part of the working folder, trimmed of blanks; empty when there is none.
std::string CurrentFolderName() {
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) throw ExceptionError("Current folder unknown");
    std::string path = folder;
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size()) return {};
    std::string name = path.substr(slash + 1);
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For " BOB " the first letter is at 1 and the last at 3, which gives 3 characters.
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

extern "C" int AttemptLogIn(const char* userId, int programFolder) {
    return WithLog("AttemptLogIn", 0, [=] {
        Login log;
        log.OpenLog(programFolder != 0);
        int result;
        // Nine records are 81 bytes and still pass, so a tenth can be added; at 90 bytes the log
        // counts as full, before any name is looked up.
        if (log.Size() > LoginFullSize)
            result = LoginLogFull;
        else if (log.CheckForUser("MASTER"))
            result = LoginMasterIn;
        else if (!log.CheckForUser(userId)) {
            log.AddUser(userId);
            result = LoginAdded;
        } else
            result = LoginAlreadyIn;
        log.Close();
        return result;
    });
}

extern "C" int LogOff() {
    return WithEngine("LogOff Error", 0, [](_Engine& engine) {
        const bool master = engine.GetInfoRec()->Master;
        Login log;
        // Opened before the chdir below, because a user's log is named relative to the folder he
        // works in.
        log.OpenLog(master);
        const std::string name = CurrentFolderName();
        if (name.empty()) return 0;
        if (master) {
            log.RemoveUser("MASTER");
        } else {
            // A user's working folder is named after his ID, so its name is the record to remove.
            log.RemoveUser(name.c_str());
            if (::chdir("../..") != 0) throw ExceptionError("Could not chdir");
        }
        log.Close();
        return 1;
    });
}

extern "C" int UserExists(const char* userId) {
    return WithLog("UserExists", 0, [=] {
        // Asking also creates the users folder when it is missing.
        if (!FileExists("users")) MakePath("users\\");
        const std::string folder = std::string("users\\") + (userId ? userId : "");
        return FileExists(folder.c_str()) ? 1 : 0;
    });
}

extern "C" int OpenLogFile(int programFolder) {
    return WithLog("OpenLogFile", 0, [=] {
        if (OpenLog()) throw ExceptionError("Login file Already Openned");
        auto log = std::make_unique<Login>();
        log->OpenLog(programFolder != 0);
        // Stored only once it is open, so a failed attempt leaves the slot empty and can be
        // repeated.
        OpenLog() = std::move(log);
        return 1;
    });
}

extern "C" int GetUserIDNum(int index, char* record) {
    return WithLog("GetUserIDNum", 0, [=] {
        if (!OpenLog() || !record) return 0;
        try {
            return OpenLog()->ReadUser(index, record) ? 1 : 0;
        } catch (...) {
            // A failed read drops the shared log; later calls return 0 until a log is opened
            // again.
            OpenLog().reset();
            throw;
        }
    });
}

extern "C" void CloseLogin() { OpenLog().reset(); }

extern "C" int MasterLoginOverride() {
    return WithEngine("MasterLoginOverride,", 0, [](_Engine& engine) {
        // The administrator always works in the program folder: his log is the one there.
        if (!OpenLog()) {
            auto log = std::make_unique<Login>();
            log->OpenLog(true);
            OpenLog() = std::move(log);
        }
        Login& log = *OpenLog();
        char record[LoginRecordSize] = "MASTER";
        // Removes the records of all users, so the administrator's becomes the only one. The seek
        // puts it at the start, whatever position earlier reads left.
        log.SetSize(0);
        log.Seek(0);
        const bool written = log.Write(record, LoginRecordSize) == LoginRecordSize;
        engine.GetInfoRec()->Master = true;
        OpenLog().reset();
        return written ? 1 : 0;
    });
}
