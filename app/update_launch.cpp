/*
 * Decides from facts gathered by the caller whether the downloader starts and with which argument,
 * and looks on disk for archives that make a launch needless.
 */
#include "app/update_launch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/start_up_switch.h"

std::string DecideUpdateLaunch(const UpdateLaunchInputs& in) {
    const bool suppressed = Util::CommandLineSwitch(in.arguments) || in.network != 0 || !in.downloaderPresent;
    if (suppressed || in.archiveWaiting) return {};
    // Only a capital M at the start of the first argument counts: "Mx" stops the launch, "m" does
    // not.
    if (!in.arguments.empty() && in.arguments[0].rfind('M', 0) == 0) return {};
    // The day rule wins: with both flags true the answer is "d", not "cu".
    if (in.after27Days) return "d";
    if (in.intervalDue) return "cu";
    return {};
}

std::vector<std::string> MissingDownloaderMessages(const std::string& programFolder) {
    return {"zebdown.exe is not present in your " + programFolder + " folder",
            "The most common reason for this problem is anti-virus software which has quarantined the file. "
            "Please go into your anti-virus software and remove zebdown.exe from quarantine. Otherwise you will "
            "need to delete vellomark and re-install Vellomark on your computer."};
}

bool UpdateArchiveWaiting(const std::string& folder) {
    // With the error code, a folder that cannot be opened gives an empty loop and so false, not an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "monthly.cmp" || name == "updateu.cmp" || name == "updatec.cmp") return true;
    }
    return false;
}
