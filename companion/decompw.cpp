// The installer the main window hands waiting update archives to:
//   decompw.exe <character 8> w <archive> [<archive> ...]
// Run in the program folder. Checks and installs the archives, then starts
// the program again. A refusal also goes into the folder's update.result,
// which the restarted program shows with the offer to delete the archive;
// the exit status is then 1.

#include <cstdio>
#include <string>
#include <vector>

#include "updates/core/update_archive.h"
#include "updates/core/update_failure.h"
#include "updates/core/update_install.h"
#include "platform/ini_file.h"
#include "platform/launcher.h"
#include "platform/prompter.h"

namespace {

// No window here: messages go to the error stream, questions are declined.
class StreamPrompter : public Prompter {
public:
    void Message(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void Error(const std::string& title, const std::string& text) override { Message(title, text); }
    bool AskYesNo(const std::string& title, const std::string& text) override {
        Message(title, text);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> archives;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "\x08" || argument == "w") continue;
        archives.push_back(argument);
    }
    StreamPrompter prompter;
    IniFile settings("Morva.prm");
    const auto key = KeyFromHex(settings.ReadString("Updates", "PublicKey", DefaultArchivePublicKey));
    bool installed = false;
    UpdateFailure failure;
    if (!key) {
        failure.message = "The update key setting is not valid. Nothing was installed.";
        prompter.Error("Vellomark Quotation System", failure.message);
    } else if (!archives.empty()) {
        installed = InstallUpdateArchives(".", archives, *key, prompter, &failure);
    }
    if (!installed && !failure.message.empty() && !SaveUpdateFailure(".", failure))
        std::fprintf(stderr, "decompw: could not write %s\n", UpdateResultFile);
    ProcessLauncher launcher;
    launcher.Start("./vellomark", {}, ".");
    return installed ? 0 : 1;
}
