/*
 * Keeps the shared user log as fixed 9-byte records behind one locked file handle. OpenLog must
 * come first; its lock lasts until the file is closed, so a CheckForUser followed by an AddUser
 * has no other computer's change in between. The record methods position the file themselves and
 * can follow each other in any order.
 */
#include "engine/api/login.h"

#include <sys/file.h>

#include <cstring>
#include <string>

#include "engine/base/exception_error.h"

namespace {

void ToRecord(const char* id, char* record) {
    // Keeps at most 8 characters: "ABCDEFGHIJ" becomes "ABCDEFGH". A null ID gives an all-zero
    // record.
    std::memset(record, 0, LoginRecordSize);
    std::strncpy(record, id ? id : "", LoginRecordSize - 1);
}

bool SameUser(const char* record, const char* id) {
    char wanted[LoginRecordSize];
    // Cut the same way as the stored record, so an over-long ID still matches.
    ToRecord(id, wanted);
    return strncasecmp(record, wanted, LoginRecordSize) == 0;
}

}  // namespace

const char* LoginLogName(bool programFolder) { return programFolder ? "UserID.Log" : "..\\..\\UserID.Log"; }

void Login::OpenLog(bool programFolder) {
    const char* name = LoginLogName(programFolder);
    if (IsOpen()) return;
    if (!FileExists(name)) {
        xrfile created;
        created.Create(name, true);
        created.Close();
    }
    std::string last;
    for (int attempt = 0; attempt < LoginOpenAttempts; ++attempt) {
        try {
            Open(name, false);
            // Held until Close: the read-modify-write of one operation is whole.
            if (::flock(::fileno(stream_), LOCK_EX) != 0) {
                Close();
                last = "Could not lock ";
                last += name;
                continue;
            }
            return;
        } catch (const ExceptionError& e) {
            last = e.GetData();
        }
    }
    throw ExceptionError("In OpenLogFile", last.c_str());
}

void Login::AddUser(const char* id) {
    try {
        char record[LoginRecordSize];
        ToRecord(id, record);
        // Duplicates are not looked for; that is left to the caller.
        SeekFromEnd(0);
        Write(record, LoginRecordSize);
    } catch (const ExceptionError& e) {
        throw ExceptionError("AddUser", e.GetData());
    }
}

bool Login::CheckForUser(const char* id) {
    try {
        Seek(0);
        char record[LoginRecordSize];
        // A short read ends the search, so a partial record at the end is ignored.
        while (Read(record, LoginRecordSize, false) == LoginRecordSize)
            if (SameUser(record, id)) return true;
        return false;
    } catch (const ExceptionError& e) {
        throw ExceptionError("CheckForUser", e.GetData());
    }
}

bool Login::ReadUser(int n, char* record) {
    if (n < 0) return false;
    Seek(0);
    // n = 2 takes three reads; a false return can leave an earlier record in the buffer.
    for (int i = 0; i <= n; ++i)
        if (Read(record, LoginRecordSize, false) != LoginRecordSize) return false;
    return true;
}

void Login::RemoveUser(const char* id) {
    const int32_t size = Size();
    std::string image(static_cast<size_t>(size > 0 ? size : 0), '\0');
    Seek(0);
    if (size > 0) Read(image.data(), size, true);
    for (int32_t at = 0; at + LoginRecordSize <= size; at += LoginRecordSize) {
        if (!SameUser(image.data() + at, id)) continue;
        image.erase(static_cast<size_t>(at), LoginRecordSize);
        Seek(0);
        if (!image.empty()) Write(image.data(), static_cast<int>(image.size()));
        // Removing the second of three records writes 18 bytes over the 27; the stale last 9 are
        // cut here.
        SetSize(size - LoginRecordSize);
        return;
    }
}
