#pragma once
// Bookkeeping dates of the data updates, each kept as the first line of a small
// text file in the stamp folder: "MONTHLY.DAT" and "UPDATE.DAT" date the monthly and
// the mid-month data installed last; "download.dat" dates the last update check
// and, read as a DownloadCheck, holds the number of days between checks.
//
// Stamp file (single-byte text, written whole through a temporary file):
//   line 1  the date as "YYYY/0M/0D HH:ii", exactly 16 characters; no line end
//           when nothing follows
//   line 2  download.dat only: a line feed, then "%d Days between checks" (no
//           carriage return anywhere)

#include <cstdint>

#include "engine/base/xrdatetime.h"

class xrfile;

inline constexpr const char* DownloadStampFile = "download.dat";

class DateStamp {
public:
    // Date 0. Sets the process-wide stamp folder; the system gives ".\\", the
    // working folder.
    explicit DateStamp(const char* folder);
    virtual ~DateStamp() = default;

    // From position 0: records the file's size and reads the first line (at most 28
    // characters). True when it was a stamp of exactly 16 characters. A line that is
    // no stamp leaves the date as it was and the file untouched, as the data dates
    // are better unknown than taken for today; a DownloadCheck restarts instead.
    virtual bool Read(xrfile& file);
    // At position 0, the date in its 16-character form; true when all was written.
    virtual bool Write(xrfile& file);
    virtual void SetNow();

    // Load and Save work on download.dat.
    void Load();
    // Reads a stamp file of the stamp folder. A missing file gives the current time;
    // a file of exactly 13 bytes gives today's month and day a year ago. Both cases
    // write download.dat afresh when that is the file loaded or when it does not
    // exist yet; a download.dat that exists is not touched by loading another file,
    // so its days between checks survive.
    void LoadFile(const char* name);
    void Save();
    // Replaces the file with the stamp (Write); throws when it cannot be written.
    void SaveFile(const char* name);
    // Sets the stamp to now and stores it as download.dat; "Could not Create ..."
    // when that cannot be created.
    void MakeDownloadFile();

    XRDateTime& Date() { return date_; }
    const XRDateTime& Date() const { return date_; }
    // The size of the file read last.
    int32_t FileSize() const { return fileSize_; }
    static const char* Folder();

protected:
    // What Read does with a first line that is no stamp.
    virtual void BadStampLine(xrfile& file);
    // Replaces the file Read was given by the current stamp and reopens it.
    void Rewrite(xrfile& file);

private:
    void StoreAs(const char* path);
    void RestartAfterLoading(const char* name);
    void MoveBackOneYear();

    XRDateTime date_;
    int32_t fileSize_ = 0;
};

// download.dat: the date of the last update check and the days between checks.
class DownloadCheck : public DateStamp {
public:
    explicit DownloadCheck(const char* folder) : DateStamp(folder) {}

    // The stamp, then the number at the start of the next line (at most 298
    // characters); true when both were there. A failed stamp gives 1 day and false.
    bool Read(xrfile& file) override;
    // The stamp, then "\n%d Days between checks"; true when both were complete.
    bool Write(xrfile& file) override;
    // The current date and time, and 1 day between checks.
    void SetNow() override;

    int32_t GetNDays() const { return days_; }
    void SetNDays(int32_t days) { days_ = days; }

protected:
    // download.dat only keeps time for the update checks: an unreadable stamp
    // restarts them from now.
    void BadStampLine(xrfile& file) override;

private:
    int32_t days_ = 0;
};

// The date of the last data update, from "MONTHLY.DAT" and "UPDATE.DAT" of ".\\":
// the mid-month date as "Dddd Mmmm dd yyyy" when it is the later one, else the
// monthly date as "Mmmm yyyy"; empty when neither file holds a date. Copied into
// buffer and cut to size bytes, the terminator included. Loading the stamps may
// make download.dat (LoadFile) and throws ExceptionError when that fails.
void GetLastUpdatedDateText(char* buffer, int size);
