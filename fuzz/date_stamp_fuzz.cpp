// The dates of the data updates: MONTHLY.DAT, UPDATE.DAT and download.dat. The
// first byte picks the file the rest becomes (the others are absent); then the
// last-update text is made from the first two and the update check loads,
// reads and saves download.dat, as at every start.

#include <cstdint>

#include "engine/base/date_stamp.h"
#include "engine/base/exception_error.h"
#include "engine/base/xrdatetime.h"
#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"
#include "fuzz/fuzz_file.h"

namespace {

const char* const kFiles[] = {"MONTHLY.DAT", "UPDATE.DAT", DownloadStampFile};

// 2015-12-14 14:05:09 UTC, so that a run does not depend on the day.
int64_t PinnedClock() { return 1450101909; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    for (const char* name : kFiles) fuzz::RemoveInput(name);
    const char* name = kFiles[data[0] % 3];
    fuzz::WriteInput(name, data + 1, size - 1);
    SetEngineClock(PinnedClock);
    try {
        DateStamp stamp(".\\");
        xrfile file;
        file.Open(name, true);
        stamp.Read(file);
        file.Close();
        xrstring text;
        stamp.Date().Format("Dddd Mmmm dd yyyy", text);
    } catch (const ExceptionError&) {
    }
    try {
        char text[64];
        GetLastUpdatedDateText(text, sizeof text);
    } catch (const ExceptionError&) {
    }
    try {
        DownloadCheck check(".\\");
        check.Load();
        check.GetNDays();
        check.Save();
    } catch (const ExceptionError&) {
    }
    SetEngineClock(nullptr);
    return 0;
}
