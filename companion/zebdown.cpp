// The downloader the program hands over to:
//   zebdown.exe M | U | cm | cu | d
// Run in the program folder. Walks the mirrors of MIRROR.PRM for the monthly
// ("M", "cm", "d") or the mid-month ("U", "cu") archive, stores it as
// monthly.cmp or updateU.cmp once complete, stamps download.dat and starts the
// program again with "M", which offers the waiting archive without asking.
// When no mirror gave the archive, download.dat stays as it was (the next
// start checks again) and the reasons go into update.result for the
// restarted program to show; the exit status is then 1.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/date_stamp.h"
#include "engine/base/mirror_list.h"
#include "platform/http_download.h"
#include "platform/launcher.h"
#include "updates/core/update_failure.h"

namespace {

std::string Trimmed(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

// A mirror ending in "/" is a folder: the file name goes after it.
std::string AddressOf(const std::string& mirror, const std::string& file) {
    return !mirror.empty() && mirror.back() == '/' ? mirror + file : mirror;
}

std::string ReasonOf(const DownloadResult& result) {
    if (result.outcome == DownloadOutcome::HttpError) return "HTTP " + std::to_string(result.httpStatus);
    if (result.outcome == DownloadOutcome::Cancelled) return "cancelled";
    if (result.outcome == DownloadOutcome::TooLarge && result.message.empty()) return "the file is too large";
    return result.message.empty() ? "the transfer failed" : result.message;
}

void StampCheck() {
    try {
        DownloadCheck check(".\\");
        check.Load();
        const int32_t days = check.GetNDays();
        check.DateStamp::SetNow();
        check.SetNDays(days);
        check.Save();
    } catch (...) {
        std::fprintf(stderr, "zebdown: could not write download.dat\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? Trimmed(argv[1]) : "M";
    const bool monthly = kind == "M" || kind == "cm" || kind == "d";
    if (!monthly && kind != "U" && kind != "cu") {
        std::fprintf(stderr, "zebdown: unknown argument \"%s\"\n", kind.c_str());
        return 2;
    }
    const std::string target = monthly ? "monthly.cmp" : "updateU.cmp";
    std::vector<std::string> addresses;
    UpdateFailure failure;
    failure.message = std::string("The ") + (monthly ? "monthly" : "mid-month") + " update could not be downloaded.";
    if (MirrorLoad("MIRROR.PRM") != 0) {
        int monthlyCount = 0, midCount = 0, fileCount = 0;
        MirrorCounts(&monthlyCount, &midCount, &fileCount, nullptr);
        const std::string file = !monthly && fileCount > 0 ? GetMirrorMidMonthFilename(0) : target;
        for (int i = 0; i < (monthly ? monthlyCount : midCount); ++i) {
            const char* mirror = monthly ? GetMirrorMonthly(i) : GetMirrorMidMonth(i);
            if (mirror != nullptr) addresses.push_back(AddressOf(mirror, file));
        }
        MirrorDestroy();
        if (addresses.empty()) failure.message += "\nMIRROR.PRM names no address for it.";
    } else {
        failure.message += "\nMIRROR.PRM could not be read.";
    }
    bool fetched = false;
    for (const std::string& address : addresses) {
        const DownloadResult result = DownloadToFile(address, target, DownloadOptions{});
        if (result.Ok()) {
            fetched = true;
            break;
        }
        failure.message += "\n" + address + ": " + ReasonOf(result);
    }
    if (fetched) {
        StampCheck();
    } else {
        std::fprintf(stderr, "zebdown: %s\n", failure.message.c_str());
        if (!SaveUpdateFailure(".", failure)) std::fprintf(stderr, "zebdown: could not write %s\n", UpdateResultFile);
    }
    ProcessLauncher launcher;
    launcher.Start("./vellomark", {"M"}, ".");
    return fetched ? 0 : 1;
}
