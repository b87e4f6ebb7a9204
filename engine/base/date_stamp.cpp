#include "engine/base/date_stamp.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/file_replace.h"
#include "engine/base/mirror_list.h"
#include "engine/base/xrfile.h"
#include "engine/base/xrstring.h"

namespace {

constexpr const char* kStampPicture = "YYYY/0M/0D HH:ii";
constexpr size_t kStampLength = 16;
constexpr int kFirstLineMax = 28;
constexpr int kDaysLineMax = 298;

// True when the file already holds exactly these bytes; false when it
// cannot be read, so that it is written.
bool StampFileHolds(const char* path, const xrstring& bytes) {
    try {
        xrfile file;
        if (!file.OpenIfExists(path, true) || file.Size() != static_cast<int32_t>(bytes.Length())) return false;
        std::string held(static_cast<size_t>(bytes.Length()), '\0');
        return file.Read(held.data(), bytes.Length(), false) == bytes.Length() &&
               std::memcmp(held.data(), bytes.GetData(), held.size()) == 0;
    } catch (const ExceptionError&) {
        return false;
    }
}
// Stamp files of this size are taken as a request to restart the update checks
// as if the last one were a year ago.
constexpr int32_t kRestartStampSize = 13;

xrstring g_stampFolder(".\\");

std::string InStampFolder(const char* name) {
    std::string path = g_stampFolder.GetData();
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + (name ? name : "");
}

}  // namespace

DateStamp::DateStamp(const char* folder) { g_stampFolder = folder ? folder : ""; }

const char* DateStamp::Folder() { return g_stampFolder.GetData(); }

bool DateStamp::Read(xrfile& file) {
    file.Seek(0);
    fileSize_ = file.Size();
    char line[kFirstLineMax + 1];
    file.ReadText(line, kFirstLineMax, false);
    if (!date_.Parse(line)) {
        BadStampLine(file);
        return false;
    }
    return std::strlen(line) == kStampLength;
}

bool DateStamp::Write(xrfile& file) {
    file.Seek(0);
    xrstring text;
    date_.Format(kStampPicture, text);
    return file.Write(text.GetData(), text.Length()) == text.Length();
}

void DateStamp::SetNow() { date_.SetNow(); }

void DateStamp::BadStampLine(xrfile&) {}

void DateStamp::Rewrite(xrfile& file) {
    const bool readOnly = file.IsReadOnly();
    xrstring name(file.FileName());
    StoreAs(name);
    // The open stream still shows the file that was replaced.
    file.Reopen(readOnly);
}

void DateStamp::StoreAs(const char* path) {
    // The stamp is laid out in memory first, so the file is replaced whole and a
    // failure leaves the old one as it was.
    xrfile image;
    image.SetMemoryMode(true);
    Write(image);
    const xrstring& bytes = image.MemoryBuffer();
    // The interval is written back at every start: a file that already reads
    // so stays, as replacing it waits for the disk.
    if (StampFileHolds(path, bytes)) return;
    ReplaceFileContents(path, bytes.GetData(), static_cast<size_t>(bytes.Length()));
}

void DateStamp::Load() { LoadFile(DownloadStampFile); }

void DateStamp::LoadFile(const char* name) {
    const std::string path = InStampFolder(name);
    if (!FileExists(path.c_str())) {
        RestartAfterLoading(name);
        return;
    }
    {
        xrfile file;
        file.Open(path.c_str(), true);
        Read(file);
    }
    if (fileSize_ == kRestartStampSize) {
        RestartAfterLoading(name);
        MoveBackOneYear();
    }
}

void DateStamp::RestartAfterLoading(const char* name) {
    // Another stamp file must not overwrite an existing download.dat: a plain stamp
    // would drop its days between checks and every load would restart the checks.
    if (EqualNoCase(name, DownloadStampFile) || !FileExists(InStampFolder(DownloadStampFile).c_str()))
        MakeDownloadFile();
    else
        SetNow();
}

void DateStamp::MoveBackOneYear() {
    int year, month, day;
    date_.DecodeDate(year, month, day);
    // 29 February has no match a year earlier; the last day of that February stands in.
    if (!date_.SetDate(year - 1, month, day)) date_.SetDate(year - 1, month, day - 1);
}

void DateStamp::Save() { SaveFile(DownloadStampFile); }

void DateStamp::SaveFile(const char* name) { StoreAs(InStampFolder(name).c_str()); }

void DateStamp::MakeDownloadFile() {
    SetNow();
    StoreAs(InStampFolder(DownloadStampFile).c_str());
}

bool DownloadCheck::Read(xrfile& file) {
    if (!DateStamp::Read(file)) {
        days_ = 1;
        return false;
    }
    char line[kDaysLineMax + 1];
    file.ReadText(line, kDaysLineMax, false);
    char* end = nullptr;
    const long long days = std::strtoll(line, &end, 10);
    if (end == line) return false;
    days_ = static_cast<int32_t>(days < INT32_MIN ? INT32_MIN : days > INT32_MAX ? INT32_MAX : days);
    return true;
}

bool DownloadCheck::Write(xrfile& file) {
    const bool stamp = DateStamp::Write(file);
    char line[48];
    const int length = std::snprintf(line, sizeof line, "\n%d Days between checks", static_cast<int>(days_));
    return file.Write(line, length) == length && stamp;
}

void DownloadCheck::SetNow() {
    DateStamp::SetNow();
    days_ = 1;
}

void DownloadCheck::BadStampLine(xrfile& file) {
    SetNow();
    Rewrite(file);
}

void GetLastUpdatedDateText(char* buffer, int size) {
    DateStamp monthly(".\\");
    monthly.LoadFile(DownloadFileName(0, true, 2));
    DateStamp midMonth(".\\");
    midMonth.LoadFile(DownloadFileName(1, true, 2));

    xrstring text;
    if (midMonth.Date().GetValue() > monthly.Date().GetValue())
        midMonth.Date().Format("Dddd Mmmm dd yyyy", text);
    else if (monthly.Date().GetValue() != 0)
        monthly.Date().Format("Mmmm yyyy", text);

    if (!buffer || size <= 0) return;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.GetData() ? text.GetData() : "");
}
