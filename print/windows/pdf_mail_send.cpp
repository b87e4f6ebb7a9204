/*
 * Mails a printout from a newly made folder. SendPrintedPdf runs Prepare, the print callback,
 * Written and the mail call in that order, and a failure in the first three returns false before
 * anything is mailed.
 */
#include "print/windows/pdf_mail_send.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "frame/core/program_context.h"
#include "frame/core/email_routines.h"
#include "frame/core/frame_services.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace {

// Cleanup is best effort: errors are swallowed so they cannot stop a send. Age is the folder's own
// last write time, loose files are left alone, and a folder whose time cannot be read is kept.
void RemoveOldSendFolders(const fs::path& parent) {
    std::error_code error;
    const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(24 * kSentPdfKeepDays);
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        std::error_code itemError;
        if (!it->is_directory(itemError)) continue;
        const auto written = fs::last_write_time(it->path(), itemError);
        if (!itemError && written < limit) fs::remove_all(it->path(), itemError);
    }
}

}  // namespace

PdfMailSend::PdfMailSend(std::string workingFolder, const Clock& clock)
    : workingFolder_(std::move(workingFolder)), clock_(clock) {}

bool PdfMailSend::Prepare() {
    const fs::path parent = fs::path(workingFolder_) / kSentPdfFolder;
    std::error_code error;
    // A parent folder that already exists is no error.
    fs::create_directories(parent, error);
    if (error) return false;
    RemoveOldSendFolders(parent);
    const LocalTime now = clock_.Now();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    // A new folder every time, also for sends within the same second.
    for (int n = 1; n < 10000; ++n) {
        const std::string name = std::string(stamp) + "-" + std::to_string(n);
        // For a folder that already exists this returns false without an error, so the loop tries
        // the next number: -1, then -2. A real error ends the search.
        if (fs::create_directory(parent / name, error)) {
            native_ = (parent / name / "Insurance.pdf").string();
            relative_ = std::string(kSentPdfFolder) + "\\" + name + "\\Insurance.pdf";
            return true;
        }
        if (error) return false;
    }
    return false;
}

bool PdfMailSend::Written() const {
    std::error_code error;
    // The path is empty until Prepare has succeeded, which makes this false.
    return !native_.empty() && fs::is_regular_file(native_, error) && fs::file_size(native_, error) > 0;
}

bool SendPrintedPdf(const ProgramContext& context, const FrameServices& services, const Clock* clock,
                    const std::function<bool(const std::string& nativePath)>& print) {
    // Declared before send, which keeps a reference to the clock it is given.
    SystemClock systemClock;
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return false;
    PdfMailSend send(folder, clock ? *clock : static_cast<const Clock&>(systemClock));
    if (!send.Prepare()) return false;
    if (!print(send.NativePath()) || !send.Written()) return false;
    Util::EmailFile(context, services, send.RelativePath());
    return true;
}
