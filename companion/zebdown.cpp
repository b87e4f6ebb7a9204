// The downloader the program hands over to:
//   zebdown.exe M | U | cm | cu | d
// Run in the program folder. Walks the mirrors of MIRROR.PRM for the monthly
// ("M", "cm", "d") or the mid-month ("U", "cu") archive, stores it as
// monthly.cmp or updateU.cmp once complete, stamps download.dat and starts the
// program again with "M", which offers the waiting archive without asking.
// When no mirror gave the archive, download.dat stays as it was (the next
// start checks again) and the reasons go into update.result for the
// restarted program to show; the exit status is then 1. With a display the
// download progress window shows each attempt and its status; its "Cancel"
// ends the attempts without a message.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_stamp.h"
#include "engine/base/mirror_list.h"
#include "platform/http_download.h"
#include "platform/launcher.h"
#include "updates/core/update_failure.h"
#include "updates/windows/dl_progress_form.h"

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

// Qt is started only where it can show something.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

DownloadResult Fetch(const std::string& address, const std::string& target, DownloadProgressView* view) {
    DownloadOptions options;
    if (view == nullptr) return DownloadToFile(address, target, options);
    view->Prepare(address);
    view->Update(0, 0, DownloadPercentText(0, 0), "Connecting to " + address);
    view->Show();
    options.progress = [view](uint64_t done, uint64_t total, const std::string& status) {
        const auto progress = static_cast<uint32_t>(done);
        const auto maximum = static_cast<uint32_t>(total);
        view->Update(progress, maximum, DownloadPercentText(progress, maximum), status);
        return view->Canceled();
    };
    const DownloadResult result = DownloadToFile(address, target, options);
    if (!result.Ok()) {
        view->Update(0, 0, DownloadPercentText(0, 0), ReasonOf(result));
        view->Canceled();
    }
    return result;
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
    std::unique_ptr<QApplication> application;
    std::unique_ptr<TDLProgressForm> window;
    if (DisplayAvailable()) {
        application = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<TDLProgressForm>();
    }
    bool fetched = false;
    bool cancelled = false;
    for (const std::string& address : addresses) {
        const DownloadResult result = Fetch(address, target, window.get());
        if (result.Ok()) {
            fetched = true;
            break;
        }
        failure.message += "\n" + address + ": " + ReasonOf(result);
        if (result.outcome == DownloadOutcome::Cancelled) {
            cancelled = true;
            break;
        }
    }
    if (window && !fetched && !cancelled) {
        // The last reason stays in view a moment before the program returns with it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    window.reset();
    if (fetched) {
        StampCheck();
    } else if (!cancelled) {
        std::fprintf(stderr, "zebdown: %s\n", failure.message.c_str());
        if (!SaveUpdateFailure(".", failure)) std::fprintf(stderr, "zebdown: could not write %s\n", UpdateResultFile);
    }
    ProcessLauncher launcher;
    launcher.Start("./vellomark", {"M"}, ".");
    return fetched ? 0 : 1;
}
