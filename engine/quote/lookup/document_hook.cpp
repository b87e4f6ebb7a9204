#include "engine/quote/lookup/document_hook.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/error_hook.h"

extern char** environ;

namespace {

DocumentOpener g_opener = nullptr;
// Handlers started and not yet reaped; only our own children are waited for,
// so that no other part of the process loses a child's exit status.
std::vector<pid_t> g_started;

void ReapFinishedHandlers() {
    g_started.erase(std::remove_if(g_started.begin(), g_started.end(),
                                   [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                    g_started.end());
}

}  // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    DocumentOpener previous = g_opener;
    g_opener = opener;
    return previous;
}

bool OpenDocument(const char* path) {
    DocumentOpener opener = g_opener ? g_opener : OpenWithDesktopHandler;
    if (opener(path)) return true;
    const std::string text = std::string("Could not open ") + path;
    ReportEngineError(text.c_str());
    return false;
}

bool OpenWithDesktopHandler(const char* path) {
    ReapFinishedHandlers();
    std::string program = "xdg-open";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    g_started.push_back(child);
    return true;
}
