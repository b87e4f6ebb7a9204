/*
 * Turns a file name pattern into a list of update archives and hands that list to the installer.
 * AcceptedArchives draws its candidates from OfferableArchives, which filters what
 * MatchingArchives finds, then asks one question and checks the files one by one. Its result is
 * the list of paths that StartInstaller passes on and InstallShowsBulletin inspects.
 */
#include "updates/core/update_offer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "updates/core/second_copy.h"
#include "updates/core/update_failure.h"
#include "updates/core/update_verify.h"
#include "platform/launcher.h"
#include "platform/prompter.h"

namespace {

bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    // The star first tries to stand for nothing, then swallows one character and tries again. With
    // "Update*.cmp" and "updateU.cmp" it takes the "U", after which ".cmp" matches the rest.
    if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
    if (*name == '\0') return false;
    const bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                             std::tolower(static_cast<unsigned char>(*name));
    return same && Matches(pattern + 1, name + 1);
}

std::string LowerName(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<std::string> MatchingArchives(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error argument, a folder that cannot be opened gives an empty loop and so an empty
    // list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (Matches(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the first name, which the question shows,
    // predictable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> OfferableArchives(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names = MatchingArchives(folder, pattern);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&folder](const std::string& name) {
                                   // The refusal check gets the full path because the bare name
                                   // would be resolved against the process's current directory.
                                   return ArchiveRefused((std::filesystem::path(folder) / name).string());
                               }),
                names.end());
    return names;
}

std::vector<std::string> AcceptedArchives(const UpdateOfferContext& context, const std::string& pattern) {
    const std::vector<std::string> found = OfferableArchives(context.folder, pattern);
    if (found.empty()) return {};
    const std::string first = (std::filesystem::path(context.folder) / found.front()).string();
    // A first argument of "M" replaces the question, but the check for a second copy and the check
    // of each archive still run.
    const bool restartedByDownloader = !context.arguments.empty() && context.arguments[0] == "M";
    if (!restartedByDownloader &&
        !context.prompter->AskYesNo(kUpdateCaption, "Internet file \"" + first + "\" detected, do you want to process the file?"))
        return {};
    if (context.copies != nullptr && !context.copies->OnlyOneOpen(context.prompter)) return {};
    std::vector<std::string> accepted;
    for (const std::string& name : found) {
        const std::string path = (std::filesystem::path(context.folder) / name).string();
        const int verdict = VerifyUpdateArchive(path, context.currentDate, context.publicKey, false, *context.prompter);
        // A file that is gone or unreadable (-1) abandons the whole batch, while a rejected one
        // (0) is merely left out: verdicts 1, 0, 1 give two paths, 1, -1 gives none.
        if (verdict < 0) return {};
        if (verdict == 1) accepted.push_back(path);
    }
    return accepted;
}

bool InstallShowsBulletin(const std::vector<std::string>& archives) {
    return std::any_of(archives.begin(), archives.end(), [](const std::string& path) {
        return LowerName(std::filesystem::path(path).filename().string()) == "monthly.cmp";
    });
}

// Both failures are reported here before false is returned, so a caller has no need to show its
// own message.
bool StartInstaller(const std::string& folder, const std::vector<std::string>& archives, Launcher& launcher,
                    Prompter& prompter) {
    const std::string program = (std::filesystem::path(folder) / "decompw.exe").string();
    std::error_code error;
    if (!std::filesystem::exists(program, error)) {
        prompter.Error(kUpdateCaption, "decompw.exe missing\r");
        return false;
    }
    std::vector<std::string> arguments = {"\x08", "w"};
    arguments.insert(arguments.end(), archives.begin(), archives.end());
    if (!launcher.Start(program, arguments, folder)) {
        prompter.Error(kUpdateCaption, "WinExec returned error # 0");
        return false;
    }
    return true;
}
