/*
 * Builds, reloads and destroys the single engine behind the C exports, and turns exceptions into
 * reported errors. VellomarkInit first mends a missing settings file and settles the program
 * folder, then either makes the engine or brings the existing one into line with the settings name
 * asked for. The state lives in the one ApiState that Api() returns. SetDataPathAsUser does
 * nothing without an engine, so it belongs after a successful VellomarkInit; CallEngineDestructor
 * clears the engine so that another start can follow.
 */
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "engine/calc/pvac.h"
#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/mirror_list.h"
#include "engine/base/xrfile.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/joint_class.h"
#include "engine/quote/lookup/program_folder.h"

namespace {

FocusHandOff g_focusHandOff = nullptr;

// A broken monthly update can leave the settings file missing with its backup
// beside it.
void RestoreSettingsFromBackup() {
    // Asked by the name the file is given, which a start finds without
    // reading the folder; any case matches either way.
    if (FileExists("PELL.PRM") || !FileExists("~pell.prm")) return;
    // Creating and copying fail separately: an error in the first is reported and the copy is
    // still tried, and neither stops the start.
    try {
        xrfile created;
        created.Create("pell.prm", true);
    } catch (const ExceptionError& e) {
        ReportEngineError(e.GetData());
    }
    try {
        CopyFile("~pell.prm", "pell.prm");
    } catch (const ExceptionError& e) {
        ReportEngineError(e.GetData());
    }
    // Reported whether or not the copy worked, since the user is asked to repeat the update either
    // way.
    ExceptionError message(
        "It would appear that there was a problem during the processing of the monthly update.\n\r\n\r"
        "Please get the monthly update again.\n\r\n\r",
        "%s if this occurs repeatedly");
    ReportEngineError(message.GetData());
}

void ReportConstructionFailure(const ExceptionError& e) {
    // The 15 characters are the line break plus "Bad Load Error". Such a text, or one whose
    // AddContext is 0, goes out as it is; others are wrapped with "Can't assign InfoRec".
    if (e.AddContext == 0 || std::strncmp(e.GetData(), "\nBad Load Error", 15) == 0) {
        ReportEngineError(e.GetData());
        return;
    }
    ExceptionError wrapped("Can't assign InfoRec", e.GetData());
    ReportEngineError(wrapped.GetData());
}

}  // namespace

ApiState& Api() {
    static ApiState state;
    return state;
}

void ReportCurrentException(const char* operation) {
    try {
        // Rethrows the exception being handled to sort it by type, so this must be called from
        // inside a catch block; with none being handled, the throw ends the program. bad_alloc has
        // to come before std::exception, its base class.
        throw;
    } catch (const ExceptionError& e) {
        ReportFailure(operation, e);
    } catch (const std::bad_alloc&) {
        ReportFailure(operation, ExceptionError("Out of memory"));
    } catch (const std::exception& e) {
        ReportFailure(operation, ExceptionError(e.what()));
    } catch (...) {
        ReportFailure(operation, ExceptionError("Unexpected error"));
    }
}

extern "C" int VellomarkInit(void* module, char modeChar, const char* programFolder,
                             const char* settingsName) {
    ApiState& api = Api();
    try {
        RestoreSettingsFromBackup();
        if (programFolder && *programFolder)
            std::snprintf(api.programFolder, 240, "%s", programFolder);
        else if (GetProgramFolder(module, api.programFolder, sizeof api.programFolder) == 0)
            throw ExceptionError("Program folder not found");

        // An engine made by this call has just read the settings and the
        // categories: reading them again would give the same.
        const bool madeNow = !api.engine;
        if (!api.engine) {
            try {
                // userFolder is not reset by CallEngineDestructor, so an engine made later starts
                // with the folder SetDataPathAsUser last chose.
                api.engine = new _Engine(api.programFolder, settingsName, modeChar,
                                         api.userFolder ? "..\\..\\" : "");
            } catch (const std::bad_alloc&) {
                ReportEngineError("Engine space could not be allocated");
                return 0;
            } catch (const ExceptionError& e) {
                // The caller ends the program; it does not happen in here.
                ReportConstructionFailure(e);
                return 0;
            }
        }

        _Engine& engine = *api.engine;
        if (!engine.SettingsLoaded()) {
            // Already reported; an engine without settings cannot quote.
            delete api.engine;
            // Cleared so that the next call builds a new engine instead of using the freed one.
            api.engine = nullptr;
            return 0;
        }
        if (madeNow) {
            engine.SetLastSettingsName(settingsName);
            return 1;
        }
        if (!(engine.LastSettingsName() == settingsName)) {
            if (!engine.load(settingsName)) return 0;
            // Stored only after the load worked, so a failed load is tried again when the same
            // name is asked for.
            engine.SetLastSettingsName(settingsName);
        }
        engine.RefillCategories();
        return 1;
    } catch (...) {
        ReportCurrentException("Initialization");
        return 0;
    }
}

extern "C" int WinInit(int) { return 1; }

extern "C" void SetDataPathAsUser() {
    ApiState& api = Api();
    if (!api.engine) return;
    const TInfoRec& record = api.engine->InfoRec();
    api.userFolder = record.Network != 0 && !record.Master;
    api.engine->SetDataFolder(api.userFolder ? "..\\..\\" : "");
}

extern "C" void SetErrorCallBack(EngineErrorCallBack callback) { SetEngineErrorCallback(callback); }

extern "C" void CSideSetErrorCallBack(EngineErrorCallBack callback) { SetEngineErrorCallback(callback); }

extern "C" void SetResetIniFlag() { Api().resetIni = 1; }

extern "C" void* DLLSetFocus(void* window) { return g_focusHandOff ? g_focusHandOff(window) : nullptr; }

extern "C" char* GetCompileDate(char* buffer) {
    // The buffer needs 21 bytes: 11 for the date, a blank, 8 for the time and the closing zero.
    std::snprintf(buffer, 21, "%s %s", __DATE__, __TIME__);
    return buffer;
}

extern "C" void CallEngineDestructor(int flag) {
    ApiState& api = Api();
    delete api.engine;
    api.engine = nullptr;
    api.calculator.reset();
    // The active pointer is cleared before the joint object is freed, so it is not left pointing
    // at it.
    SetActiveJointClass(nullptr);
    api.joint.reset();
    if (flag) MirrorDestroy();
}

extern "C" int test(int) { return 1; }

extern "C" void MarkDownloading() {}

int GetClosingFlag() { return Api().closingFlag; }

int SetClosingFlag(int value) { return Api().closingFlag = value; }

void SetFocusHandOff(FocusHandOff handOff) { g_focusHandOff = handOff; }
