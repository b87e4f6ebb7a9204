/*
 * Keeps a comparison of products for up to two clients in pick.dat and works out each column's
 * premiums, totals and cost indices from it. Open fills the header and heading tables,
 * LoadProdDetail brings one column's figures into detail_, and CalcProdDetail passes through
 * CalcClient to CalcColumn, which fills results_. CheckColumn stands between the file and those
 * tables, so that a damaged column is blanked and reported instead of shown. The methods that
 * write do so inside a Change: it copies pick.dat, directs StoreName() to the copy, and on Commit
 * renames the copy over the original. The tables are shared by all of these, so whoever alters the
 * file calls MarkStale or drops the cached column.
 */
#include "engine/pick12/pick_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include <zlib.h>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/error_hook.h"
#include "engine/base/exception_error.h"
#include "engine/base/folder_lock.h"
#include "engine/base/whole_file.h"
#include "engine/base/file_replace.h"
#include "engine/base/write_faults.h"
#include "engine/base/xrfile.h"
#include "engine/base/zebutil.h"
#include "engine/data/modal_factor.h"
#include "engine/data/modal_conversion.h"

namespace {

// Why the system will not let the file be read, empty when it will: such a
// file is not damaged and must not be moved or replaced.
std::string WhyNotReadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    std::string why;
    struct stat info {};
    char byte = 0;
    // An empty file gives a read of zero bytes and no error, so it counts as readable here;
    // whether its content makes sense is for the caller to find out.
    if (::fstat(fd, &info) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        why = "a folder, not a file";
    else if (::read(fd, &byte, 1) < 0)
        why = std::strerror(errno);
    ::close(fd);
    return why;
}

// A problem that leaves pick.dat where it is comes up at every open (the
// Pick 12 window opens the store many times while it shows): it is said
// again only when the text or the file has changed since.
void ReportOnce(const std::string& path, const std::string& text) { ReportOncePerFile(path.c_str(), text.c_str()); }

// Moves from to to unless something of that name is there; errno says why not.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    // The flag makes the kernel test for the name and rename in one step, so a file that appears
    // in between cannot be overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: looked at first, then renamed.
    struct stat info {};
    // lstat does not follow links, so a link that leads nowhere still counts as a taken name.
    // EEXIST is the error the flag would have given, and SetAside goes on to its next name when it
    // sees it.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

// Flushes a file (or a folder's entries) to the disk; errno says why not.
bool SyncToDisk(const std::string& path, bool folder) {
    // A rename is an entry in the folder, not in the file, so the folder itself has to be opened
    // and flushed for the new name to last through a crash.
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    // close may set errno anew, and callers turn errno into the message they show, so the fsync's
    // error is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

[[noreturn]] void ThrowNotChanged(const std::string& why) {
    throw ExceptionError(("pick.dat could not be changed (" + why + ")").c_str());
}

// Copies a fixed text field into another, cut to the destination's width.
void CopyText(char* to, size_t toSize, const char* from, size_t fromSize) {
    // The source needs no terminator within its width, but toSize must be at least 1, since toSize
    // - 1 would wrap around at zero. The rest of the destination is zeroed, so no bytes of an
    // earlier, longer text are left in a record that is written to disk or covered by a checksum.
    const size_t length = std::min(strnlen(from, fromSize), toSize - 1);
    std::memcpy(to, from, length);
    std::memset(to + length, 0, toSize - length);
}

// Strips spaces at both ends and no other characters; an empty text or one of spaces alone comes
// back empty. The text may fill its width without a terminator.
std::string Trim(const char* text, size_t width) {
    std::string value(text, strnlen(text, width));
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Stored faces are digits in a fixed field that may lack a terminator, so up to 15 characters go
// into a zeroed buffer first: "00250000" gives 250000. Text that does not start with a number
// gives 0.
double FaceOfText(const char* text, size_t width) {
    char copy[16] = {};
    std::memcpy(copy, text, std::min(width, sizeof copy - 1));
    return std::atof(copy);
}

bool Same(bool a, bool b) { return a == b; }

// The store's flags are 0 or 1.
StoredBool8 Bit(bool on) {
    StoredBool8 flag;
    flag.raw = on ? 1 : 0;
    return flag;
}

}  // namespace

// Every member starts as its initialiser says; the results start zeroed.
pickWindow::pickWindow() = default;

// The years code must be set before ResetColumns, which turns it into the span SetIsGuar looks at.
// Open comes first as well, because the ages used there come from the header it reads.
// ResetColumns closes the store again, so the file is not held open once the object is built.
pickWindow::pickWindow(const PickSettings& settings, bool flag1, bool flag2, bool genericTitles, bool flag4,
                       bool flag5, uint8_t yearsCode)
    : settings_(settings) {
    options_[0] = flag1;
    options_[1] = flag2;
    options_[2] = genericTitles;
    options_[3] = flag4;
    options_[4] = flag5;
    yearsCode_ = yearsCode;
    cachedColumn_ = -1;
    Open();
    ResetColumns(0.5, 0.5);
}

// Each AbandonChange lowers the depth by one before it does anything else, so the loop ends even
// when changes are nested. Exceptions stop here because one that leaves a destructor ends the
// program.
pickWindow::~pickWindow() {
    try {
        while (changeDepth_ > 0) AbandonChange();
    } catch (const ExceptionError&) {
    }
    FreeFile();
}

// If BeginChange throws, the object was not built and its destructor does not run; BeginChange
// therefore undoes its own work before it throws.
pickWindow::Change::Change(pickWindow& store) : store_(store) { store_.BeginChange(); }

// Leaving the scope without Commit gives the change up, whether by an exception or by an early
// return such as the one in Del when the store will not open.
pickWindow::Change::~Change() {
    if (done_) return;
    try {
        store_.AbandonChange();
    } catch (const ExceptionError&) {
    }
}

void pickWindow::Change::Commit() {
    // Set before the call, since CommitChange settles the depth itself even when it throws; the
    // destructor would otherwise abandon a second time and could end an outer change.
    done_ = true;
    store_.CommitChange();
}

// While a change runs, every open, existence test and removal that goes through this name reaches
// the work copy, and pick.dat stays as it was.
const char* pickWindow::StoreName() const { return changeDepth_ > 0 ? workName_.c_str() : FileName; }

void pickWindow::BeginChange() {
    // A change begun inside another shares its copy and its lock. CreatePick5Dat or WriteColumn
    // can thus be part of a larger change, and nothing reaches pick.dat until the outermost one
    // commits.
    if (changeDepth_ > 0) {
        ++changeDepth_;
        return;
    }
    // What is open was opened to read: the change reads its copy instead.
    const bool wasOpen = IsOpen();
    Close();
    // Two programs changing pick.dat at once would each replace the other's change.
    auto lock = std::make_unique<FolderLock>(FileName);
    // A link keeps leading where it led: its file is the one replaced.
    std::string path = NativePath(FileName);
    struct stat link {};
    // The link has to be looked at itself, which stat would not do. Renaming the copy over the
    // link's own path would put a plain file in the link's place and leave the file it leads to
    // unchanged.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }
    // What changes cut short by a kill left beside it goes now.
    RemoveDeadWorkCopies(path);
    const std::string work = WorkCopyName(path);
    // Without a pick.dat no copy is made: the name is only reserved, and a method that needs a
    // file creates it under that name.
    if (FileExists(FileName)) {
        // A comparison that may not be read or written is never replaced.
        std::string why = WhyNotReadable(path);
        // Renaming over a file needs write permission on its folder, not on the file, so a
        // read-only pick.dat would be replaced without complaint if it were not tested here.
        if (why.empty() && ::access(path.c_str(), W_OK) != 0) why = "the file is read-only";
        if (!why.empty()) ThrowNotChanged(why);
        std::string bytes;
        if (!ReadWholeFile(FileName, bytes)) bytes.clear();
        struct stat info {};
        const bool haveMode = ::stat(path.c_str(), &info) == 0;
        xrfile copy;
        copy.Create(work.c_str(), false);
        if (!copy.IsOpen()) ThrowNotChanged(std::strerror(errno));
        try {
            copy.Write(bytes.data(), static_cast<int>(bytes.size()));
            copy.Close();
        } catch (const ExceptionError& e) {
            // The first error is the one to report, so a second one from closing is dropped. The
            // part-written copy is removed before the throw because no change has been recorded
            // yet that could clean it up.
            try {
                copy.Close();
            } catch (const ExceptionError&) {
            }
            ::unlink(work.c_str());
            ThrowNotChanged(e.GetData());
        }
        // The copy takes the place of pick.dat, so it must carry the same permission bits;
        // otherwise a file shared with other users could become closed to them after the first
        // change.
        if (haveMode) ::chmod(work.c_str(), info.st_mode & 07777);
    }
    // The change exists from here on. Until now a throw releases the lock through the local
    // pointer and leaves the store's state alone; from now on AbandonChange has a copy, a lock and
    // a depth to undo.
    workName_ = work;
    replacedName_ = path;
    changeLock_ = std::move(lock);
    changeDepth_ = 1;
    changeFailed_ = false;
    // The copy holds what was open; the tables read from it stand.
    try {
        if (wasOpen) _VFile::Open(StoreName(), VersionText, false, false);
    } catch (const ExceptionError&) {
        // The Change under construction has no destructor call to come, so the copy and the lock
        // must be given back here.
        AbandonChange();
        throw;
    }
}

// Gives up the innermost change. For a nested one it only lowers the depth and marks the whole as
// failed; the outermost closes and deletes the copy, after which StoreName() means pick.dat again.
void pickWindow::AbandonChange() {
    if (changeDepth_ == 0) return;
    if (--changeDepth_ > 0) {
        // The outer change must not put a copy in place that a part of it gave up.
        changeFailed_ = true;
        return;
    }
    // A failure to write out the rest does not matter, because the copy is deleted next.
    try {
        Close();
    } catch (const ExceptionError&) {
    }
    ::unlink(workName_.c_str());
    workName_.clear();
    // Released after the copy is gone, so that another program's change does not begin while this
    // one is still clearing up.
    changeLock_.reset();
    changeFailed_ = false;
    // The tables may hold what was not kept.
    MarkStale();
}

// An inner commit only counts down. The outermost one closes the copy, flushes it, renames it over
// pick.dat and then releases the lock; if one of its steps throws, the copy is dropped and
// pick.dat is still the file it was.
void pickWindow::CommitChange() {
    if (changeDepth_ == 0) return;
    if (changeDepth_ > 1) {
        --changeDepth_;
        return;
    }
    // An inner part was abandoned, so the copy may hold half of the work. It is refused even
    // though the outer code asks to keep it.
    if (changeFailed_) {
        AbandonChange();
        ThrowNotChanged("a step of the change failed");
    }
    try {
        // Closing writes out what the stream still holds.
        Close();
        // No file under the work name means there is nothing to put in place, as when a change
        // began without pick.dat and created none. The commit then succeeds without touching
        // anything.
        struct stat info {};
        if (::stat(workName_.c_str(), &info) == 0) {
            const std::string& path = replacedName_;
            // The content must be on the disk before the name points to it. With the order turned
            // round, a power cut could leave pick.dat naming a file whose bytes were not yet
            // written.
            if (!SyncToDisk(workName_, false)) ThrowNotChanged(std::strerror(errno));
            if (CheckWrite(FileName) == WriteFault::DiskFull) ThrowNotChanged(std::strerror(errno));
            // The rename swaps the files in one step: a reader that opens pick.dat finds the old
            // comparison or the new one, not a mixture.
            if (std::rename(workName_.c_str(), path.c_str()) != 0) ThrowNotChanged(std::strerror(errno));
            // "data/pick.dat" gives "data/", and a name without a slash gives the current folder.
            const std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
            // The new file is already in place by now, so a failure to flush the folder does not
            // turn the commit into an error.
            SyncToDisk(folder, true);
        }
    } catch (const ExceptionError&) {
        changeDepth_ = 1;
        AbandonChange();
        throw;
    }
    changeDepth_ = 0;
    workName_.clear();
    changeLock_.reset();
}

void pickWindow::Key(char* key, int client, int column, int depth) {
    // "c", "c.k", "c.k.1" or "c.k.1.1": every read of a record starts here,
    // so the numbers are written without the formatting machinery.
    char* end = std::to_chars(key, key + 12, client + 1).ptr;
    if (column >= 0) {
        *end++ = '.';
        end = std::to_chars(end, end + 12, column + 1).ptr;
        for (int d = 0; d < depth && d < 2; ++d) {
            *end++ = '.';
            *end++ = '1';
        }
    }
    *end = '\0';
}

// The buffer is cleared first, so a record that is not there leaves zeros and not what the caller
// had before. Callers lean on this and often ignore the answer.
bool pickWindow::ReadKey(const char* key, void* buffer, int length) {
    std::memset(buffer, 0, length);
    if (!Find(key)) return false;
    return ReadData(buffer, length);
}

void pickWindow::WriteKey(const char* key, const void* buffer, int length) {
    if (!FindOrCreate(key)) throw ExceptionError("Could not make the record", key);
    WriteData(buffer, length);
}

// Reads the heading as it stands, without checking the column. The struct is cleared over its full
// size because the file supplies just its first 815 bytes. A closed store gives a zeroed heading
// and false.
bool pickWindow::ReadHeading(int client, int column, _ColHeader& out) {
    char key[32];
    Key(key, client, column);
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    return IsOpen() && ReadKey(key, &out, StoredHeadingLength);
}

// Says whether a column can be shown: Figures when the detail record fails its own checksum,
// Column when the heading or extra information is not what the seal was made for. A caller that
// already holds the detail or heading passes it to save a read. Verdicts are kept per client and
// column as long as the file's image has the same bytes.
pickWindow::ColumnDamage pickWindow::CheckColumn(int client, int column, const PickDetail* detail,
                                                 const _ColHeader* heading) {
    if (!IsOpen()) return ColumnDamage::None;
    const int c = client == 1 ? 1 : 0;
    const std::string* image = Image();
    // A new image number alone does not discard the verdicts. The bytes are compared, and only
    // different ones clear the table, so opening an unchanged file again costs no new checks.
    if (image && ImageNumber() != checkedImageNumber_) {
        checkedImageNumber_ = ImageNumber();
        if (*image != checkedImage_) {
            checkedImage_ = *image;
            std::memset(checks_, 0, sizeof checks_);
        }
    }
    // The table holds the verdict plus one, so that the zero left by memset means not checked yet.
    if (image && checks_[c][column] > 0) return static_cast<ColumnDamage>(checks_[c][column] - 1);
    const ColumnDamage damage = [&] {
        char key[32];
        // detail may be pointed at this local, and heading at the one below, so both must live
        // until the lambda returns.
        PickDetail read;
        if (!detail) {
            Key(key, c, column, 1);
            if (!ReadKey(key, &read, sizeof read)) return ColumnDamage::None;
            detail = &read;
        }
        // The checksum comes first because the seal is stored inside this record: if the record
        // has changed, its seal says nothing about the other two.
        if (DetailChecksum(*detail) != detail->Checksum) return ColumnDamage::Figures;
        if (!HasColumnSeal(*detail)) return ColumnDamage::None;
        _ColHeader stored;
        if (!heading) {
            ReadHeading(c, column, stored);
            heading = &stored;
        }
        TPick5ExtraInfo extra;
        Key(key, c, column, 2);
        // A missing extra record reads as zeros and is checked as such, so a column that lost it
        // fails unless it was sealed with zeros.
        ReadKey(key, &extra, sizeof extra);
        return ColumnSealHolds(*detail, *heading, extra) ? ColumnDamage::None : ColumnDamage::Column;
    }();
    if (image) checks_[c][column] = static_cast<uint8_t>(static_cast<int>(damage) + 1);
    return damage;
}

// Names a damage once for this store, until WriteColumn files the column anew, and once among all
// stores of the program that see the same bytes in the same folder.
void pickWindow::ReportDamage(int client, int column, ColumnDamage damage) {
    const int c = client == 1 ? 1 : 0;
    if (damage == ColumnDamage::None || damageReported_[c][column]) return;
    damageReported_[c][column] = true;
    // Column 2 of client 1 with damaged figures reads "Column 3 of the second client of the
    // comparison in pick.dat is damaged; its figures are not shown."
    const std::string text = "Column " + std::to_string(column + 1) + (c == 1 ? " of the second client" : "") +
                             " of the comparison in pick.dat is damaged; " +
                             (damage == ColumnDamage::Figures ? "its figures are not shown." : "it is not shown.");
    // The quote windows' store and the Pick 12 window's each meet the same
    // damage: it is named once while the file's bytes stay the same.
    if (const std::string* image = Image()) {
        static std::mutex mutex;
        static std::set<std::string> named;
        char folder[4096] = {};
        // pick.dat is a relative name, so the folder is part of what has been reported: the same
        // damage in another folder's file is a separate one. The CRC lets it be named again after
        // the file changes.
        if (!::getcwd(folder, sizeof folder)) folder[0] = '\0';
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(image->data()),
                                static_cast<uInt>(image->size()));
        std::lock_guard<std::mutex> guard(mutex);
        if (!named.insert(std::string(folder) + '\n' + text + '\n' + std::to_string(crc)).second) return;
    }
    ReportEngineError(text.c_str());
}

// The checked counterpart of ReadHeading, used wherever a heading is going to be shown or counted.
bool pickWindow::ReadCheckedHeading(int client, int column, _ColHeader& out) {
    const bool found = ReadHeading(client, column, out);
    const int c = client == 1 ? 1 : 0;
    const ColumnDamage damage = CheckColumn(c, column, nullptr, &out);
    // Damaged figures leave the heading as it was read; LoadProdDetail deals with them when the
    // figures are wanted.
    if (damage != ColumnDamage::Column) return found;
    // Which record changed cannot be told: nothing of the column is shown but
    // its place, which the figures' check marks damaged.
    damaged_[c][column] = damage;
    ReportDamage(c, column, damage);
    // Blank but valid: GetNumColumns and the search for filed clients in Open go by Valid, so the
    // column keeps its place, and a client whose only column is damaged still counts as filed.
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    out.Valid = StoredBool8(true);
    return true;
}

// Clears the two records below a heading so that a column no longer valid does not keep a former
// product's figures. The heading is the caller's to write; records that are not there are passed
// over.
void pickWindow::DropColumnRecords(int client, int column) {
    char key[32];
    for (const int depth : {1, 2}) {
        Key(key, client, column, depth);
        if (Find(key)) ClearData();
    }
}

void pickWindow::ReadHeadings(int client) {
    // Without pick.dat the comparison is empty.
    const bool open = IsOpen();
    for (int k = 0; k < Columns; ++k) {
        if (open)
            ReadCheckedHeading(client, k, headings_[k]);
        else
            std::memset(static_cast<void*>(&headings_[k]), 0, sizeof headings_[k]);
    }
    // headings_ holds one client at a time. ClearColumn asks this before it touches the table, so
    // as not to mark the other client's column empty.
    headingsClient_ = client;
}

// 1 gives the plain name and 3 gives "pick3.bad".
std::string pickWindow::SetAsideNameOf(int n) {
    return n <= 1 ? std::string(SetAsideName) : "pick" + std::to_string(n) + ".bad";
}

// Moves a damaged pick.dat out of the way under the first free name and reports it. True means the
// old file is kept elsewhere and a new comparison may start; on false it is still in place, and a
// caller about to file must stop, as StoredClientsMatch does.
bool pickWindow::SetAside() {
    try {
        Close();
    } catch (const ExceptionError&) {
    }
    // The original is what moves, even during a change, when the file that failed to open was its
    // copy.
    const std::string from = NativePath(FileName);
    std::string why = "every name for a copy is taken";
    for (int n = 1; n <= SetAsideCopies; ++n) {
        const std::string name = SetAsideNameOf(n);
        if (MoveWithoutReplacing(from, NativePath(name.c_str())) == 0) {
            // A change works on a copy of what was set aside: it starts anew,
            // and its comparison is put where pick.dat was. Through a link,
            // the link went aside and the damaged file it led to stays.
            if (changeDepth_ > 0) {
                ::unlink(workName_.c_str());
                replacedName_ = from;
            }
            const std::string text =
                "The comparison in pick.dat is damaged and was set aside as " + name + "; a new comparison is started.";
            ReportEngineError(text.c_str());
            return true;
        }
        // An earlier copy (or a folder) of that name is kept: the next name.
        if (errno == EEXIST || errno == ENOTEMPTY || errno == EISDIR) continue;
        why = std::strerror(errno);
        break;
    }
    ReportOnce(from, "The comparison in pick.dat is damaged and could not be set aside (" + why +
                         "); it is left as it is and nothing can be filed until it is moved.");
    return false;
}

// Tells a file that is there but will not open from having no file at all. It means something only
// after an attempt to open, since a store that is simply closed also answers true.
bool pickWindow::Unopenable() { return !IsOpen() && FileExists(StoreName()); }

// True only when this call did the opening, which tells the caller to close again afterwards.
// False covers both already open and could not be opened, so callers test IsOpen as well.
bool pickWindow::OpenIfClosed() {
    if (IsOpen()) return false;
    Open();
    return IsOpen();
}

// Opens the store and fills the header, the first client's headings and the client count. No file
// is not an error: the store stays closed and the comparison counts as empty. A file that cannot
// be understood is set aside, while one the system refuses to read is left where it is.
void pickWindow::Open() {
    if (IsOpen() || !FileExists(StoreName())) return;
    const std::string path = NativePath(StoreName());
    // Only a change writes, and only to its copy: pick.dat itself is read.
    const bool readOnly = changeDepth_ == 0 || ::access(path.c_str(), W_OK) != 0;
    try {
        _VFile::Open(StoreName(), VersionText, false, readOnly);
    } catch (const ExceptionError&) {
        // A file the system will not let us read is not damaged: it stays.
        const std::string why = WhyNotReadable(path);
        if (!why.empty()) {
            ReportOnce(path, "The comparison in pick.dat could not be opened (" + why + "); it is left as it is.");
            return;
        }
        SetAside();
        return;
    }
    if (!IsOpen()) {
        SetAside();
        return;
    }
    try {
        char key[32];
        Key(key, 0);
        ReadKey(key, &header_, StoredHeaderLength);
        ReadHeadings(0);
        secondClient_ = false;
        filedClients_ = 0;
        for (int i = 0; i < 2; ++i) {
            TPick5Header stored{};
            Key(key, i);
            if (!ReadKey(key, &stored, StoredHeaderLength)) continue;
            bool found = false;
            // A client counts as filed once one valid column turns up; a header with no such
            // column is passed over.
            for (int k = 0; k < Columns && !found; ++k) {
                _ColHeader scratch;
                found = ReadCheckedHeading(i, k, scratch) && scratch.Valid;
            }
            if (!found) continue;
            if (i == 1) secondClient_ = true;
            // With both clients filed, the second one's name is written last and stays; with one
            // client alone it is that client's.
            CopyText(secondName_, sizeof secondName_, stored.ClientName, sizeof stored.ClientName);
            ++filedClients_;
            // header_ was read from the first client's record, so each filed client's face, ages
            // and classes are copied into its own slot here. ClientAge and ClientFace take them
            // from there.
            TTMiniFraggle& mini = header_.MiniFraggle[i];
            std::memcpy(mini.FaceAmount, stored.FaceAmount, sizeof mini.FaceAmount);
            mini.ActualAge = stored.ActualAge;
            mini.NearestAge = stored.NearestAge;
            mini.Male = stored.Male;
            mini.Smoker = stored.Smoker;
            mini.Pref = stored.Pref;
            mini.PrefPlus = stored.Plus;
        }
        header_.FiledClients = static_cast<uint8_t>(filedClients_);
        // The records read later are reached now, so that a damaged link is
        // found while the file can be set aside, not at every computation;
        // bytes walked once need no second walk.
        const std::string* image = Image();
        if (!image || *image != walkedImage_) {
            for (int i = 0; i < 2; ++i) {
                for (int k = 0; k < Columns; ++k) {
                    for (const int depth : {1, 2}) {
                        Key(key, i, k, depth);
                        // One buffer serves both depths, the detail record being the larger of the
                        // two. Its content is not used; the reading itself is the test.
                        PickDetail scratch;
                        if (Find(key)) ReadData(&scratch, sizeof scratch);
                    }
                }
            }
            if (image) walkedImage_ = *image;
        }
        processed_ = Columns;
    } catch (const ExceptionError&) {
        // A file whose nodes lead nowhere is as unreadable as one of another
        // version: kept aside, and the comparison starts empty.
        SetAside();
        // Part of the tables may already be filled from the damaged file, so they are emptied to
        // match a comparison that starts anew.
        for (auto& heading : headings_) std::memset(static_cast<void*>(&heading), 0, sizeof heading);
        std::memset(static_cast<void*>(&header_), 0, sizeof header_);
        secondClient_ = false;
        filedClients_ = 0;
    }
}

void pickWindow::SetHeader(int client) {
    if (!settings_.info) throw ExceptionError("No settings for the comparison");
    const TInfoRec& info = *settings_.info;
    const _clientinfo& c = info.ClientInfo[std::clamp(client, 0, 4)];
    std::memset(header_.ClientName, 0, sizeof header_.ClientName);
    if (settings_.joint) {
        // For a joint quote the name field holds a phrase in place of the client's name, which is
        // why CheckForRefile does not compare names then.
        const char* text = info.FirstToDie == '3'   ? "last to die, premiums to 1st death"
                           : info.FirstToDie == '2' ? "Joint last to die"
                                                    : "Joint first to die";
        CopyText(header_.ClientName, sizeof header_.ClientName, text, std::strlen(text));
    } else {
        CopyText(header_.ClientName, sizeof header_.ClientName, c.Name, sizeof c.Name);
    }
    CopyText(header_.AgentName, sizeof header_.AgentName, info.xagent_name, sizeof info.xagent_name);
    // Cut down before printing because the format would round: 250000.75 must be filed as
    // "00250000", not "00250001". The cap keeps the text at eight digits. CheckForRefile and
    // StoredClientsMatch apply the same floor to the current face, so both sides of the comparison
    // agree.
    const double face = std::max(0.0, std::floor(static_cast<double>(c.FaceAmount)));
    char digits[32];
    std::snprintf(digits, sizeof digits, "%08.0f", std::min(face, 99999999.0));
    CopyText(header_.FaceAmount, sizeof header_.FaceAmount, digits, sizeof digits);
    header_.ActualAge = static_cast<uint8_t>(c.ActualAge);
    header_.NearestAge = static_cast<uint8_t>(c.NearestAge);
    header_.Male = Bit(c.Male != 0);
    header_.Smoker = Bit(c.Smoker != 0);
    header_.Pref = Bit(c.Preferred != 0);
    header_.Plus = Bit(c.Plus != 0);
    header_.StateNum = info.xstate_num;
}

// Starts an empty comparison that holds just the first client's header. The file removed here is
// the work copy, so the old pick.dat survives if a later step fails.
void pickWindow::CreatePick5Dat(int client) {
    try {
        Change change(*this);
        Close();
        if (FileExists(StoreName())) RemoveFile(StoreName());
        _VFile::Open(StoreName(), VersionText, true, true);
        std::memset(static_cast<void*>(&header_), 0, sizeof header_);
        for (auto& heading : headings_) std::memset(static_cast<void*>(&heading), 0, sizeof heading);
        secondClient_ = false;
        filedClients_ = 0;
        MarkStale();
        SetHeader(client);
        // The version text is stored with its terminator, and CheckForRefile compares both; a
        // header without it makes the file count as one to set aside.
        std::memcpy(header_.Header, VersionText, std::strlen(VersionText) + 1);
        char key[32];
        Key(key, 0);
        WriteKey(key, &header_, StoredHeaderLength);
        Close();
        change.Commit();
    } catch (const ExceptionError& e) {
        // The change has been abandoned by unwinding before this runs, so only the message is left
        // to complete.
        xrstring message(e.GetData());
        message += "\npickwind::CreatePick5Dat";
        throw ExceptionError(message);
    }
}

// Files the client's header and one column from the members header_, headings_, detail_ and
// extra_, which must be filled beforehand. A column out of range writes the header alone. An
// invalid heading is written too, but its detail and extra records are cleared instead of stored.
void pickWindow::WriteColumn(int client, int column) {
    Change change(*this);
    const bool opened = OpenIfClosed();
    if (!IsOpen()) _VFile::Open(StoreName(), VersionText, true, true);
    std::memset(header_.DummySpace, 0, StoredHeaderLength - offsetof(TPick5Header, DummySpace));
    // The seal's CRC covers the heading's 815 stored bytes, these among them, so they are cleared
    // before SealColumn runs. Clearing them afterwards would make a freshly filed column look
    // damaged. LoadProdDetail takes the two ages and IsNearest from the detail record.
    for (auto& heading : headings_) {
        heading.RenAge = heading.ConvAge = 0;
        heading.IsNearest = StoredBool8(false);
        std::memset(heading.DummySpace, 0, StoredHeadingLength - offsetof(_ColHeader, DummySpace));
    }
    std::memset(detail_.spare1359, 0, sizeof detail_.spare1359);
    char key[32];
    Key(key, client);
    WriteKey(key, &header_, StoredHeaderLength);
    if (column >= 0 && column < Columns) {
        const int c = client == 1 ? 1 : 0;
        // The column is new, so old damage no longer applies, and damage found later must be
        // reported again.
        damaged_[c][column] = ColumnDamage::None;
        damageReported_[c][column] = false;
        cachedColumn_ = -1;
        const _ColHeader& heading = headings_[column];
        Key(key, client, column);
        WriteKey(key, &heading, StoredHeadingLength);
        if (heading.Valid) {
            // Sealed after the last change to the heading and extra information and before the
            // detail is written, because seal and checksum are stored inside the detail record.
            SealColumn(detail_, heading, extra_);
            Key(key, client, column, 1);
            WriteKey(key, &detail_, sizeof detail_);
            Key(key, client, column, 2);
            WriteKey(key, &extra_, sizeof extra_);
        } else {
            DropColumnRecords(client, column);
        }
    }
    if (opened) Close();
    change.Commit();
}

// '?' is none of the letters CalcProdDetail uses and -1 is no column, so the next computation and
// the next LoadProdDetail both read the file again.
void pickWindow::MarkStale() {
    lastMode_ = '?';
    cachedColumn_ = -1;
}

// Puts one column's detail record into detail_, which SetIsGuar, CalcColumn and GetWidest then
// use. A missing or damaged record leaves zeros, and damaged_ tells the two apart.
void pickWindow::LoadProdDetail(int client, int column) {
    if (client == cachedClient_ && column == cachedColumn_) return;
    try {
        char key[32];
        Key(key, client, column, 1);
        // Dropped before the read: if it throws, a half-read detail_ must not pass for the column
        // that was cached before.
        cachedColumn_ = -1;
        const bool found = IsOpen() && ReadKey(key, &detail_, sizeof detail_);
        if (!found) std::memset(&detail_, 0, sizeof detail_);
        const int c = client == 1 ? 1 : 0;
        // A record that fails its checksum would show figures nobody filed;
        // one whose heading or extra information is not the one it was
        // filed with, another product's.
        damaged_[c][column] = found ? CheckColumn(c, column, &detail_) : ColumnDamage::None;
        if (damaged_[c][column] != ColumnDamage::None) {
            std::memset(&detail_, 0, sizeof detail_);
            ReportDamage(c, column, damaged_[c][column]);
        }
        cachedClient_ = client;
        cachedColumn_ = column;
        results_.RenAge[column] = detail_.RenAge;
        results_.ConvAge[column] = detail_.ConvAge;
        results_.IsNearest[column] = detail_.IsNearest;
    } catch (const ExceptionError& e) {
        xrstring message("LoadProdDetail of");
        message += xrstring(column);
        message += " ";
        message += e.GetData();
        throw ExceptionError(message);
    }
}

// The code is a digit character counting spans of twenty years: '1' gives 20, '2' gives 40, and
// '3' or above stops at 60. Anything up to '0' gives 0.
int pickWindow::YearsOfCode() const { return std::clamp((yearsCode_ - 48) * 20, 0, Years); }

// A client's slot without a face text was not filled, and the age in the header itself is used
// instead.
int pickWindow::ClientAge(int client, bool nearest) const {
    const TTMiniFraggle& mini = header_.MiniFraggle[client == 1 ? 1 : 0];
    int age = nearest ? mini.NearestAge : mini.ActualAge;
    if (mini.FaceAmount[0] == '\0') age = nearest ? header_.NearestAge : header_.ActualAge;
    return age;
}

double pickWindow::ClientFace(int client) const {
    // Each client's own face: the second client may ask for another amount.
    const TTMiniFraggle& mini = header_.MiniFraggle[client == 1 ? 1 : 0];
    if (mini.FaceAmount[0] != '\0') return FaceOfText(mini.FaceAmount, sizeof mini.FaceAmount);
    return FaceOfText(header_.FaceAmount, sizeof header_.FaceAmount);
}

// Works out, for each valid column in the range, whether its premiums are guaranteed over the
// given years, for how long they stay level and guaranteed, and which titles it shows. It works on
// headings_ and the clients' ages, so ReadHeadings for the same client must come first.
void pickWindow::SetIsGuar(int client, int first, int end, int years) {
    try {
        years = std::clamp(years, 0, Years);
        for (int a = std::max(first, 0); a < std::min(end, Columns); ++a) {
            _ColHeader& heading = headings_[a];
            if (!heading.Valid) continue;
            LoadProdDetail(client, a);
            // Read in place: the record is packed, so no pointer into it.
            const PickDetail& d = detail_;
            auto current = [&d](int i) { return d.Premium[0][i]; };
            auto guaranteed = [&d](int i) { return d.Premium[1][i]; };
            results_.IsGuar[a] = 1;
            results_.Title[a][0] = '\0';
            int guarFor = 0;
            for (int i = 0; i < years; ++i) {
                // The first year in which the current premium moves or parts from the guaranteed
                // one ends the span: 100 on both scales in years 0 to 9 and 300 guaranteed in year
                // 10 give 10. It stands before the test for zero, so premiums that stop at year 20
                // give 20.
                if (guarFor == 0 && i > 0 && (current(i) != current(i - 1) || current(i) != guaranteed(i)))
                    guarFor = i;
                if (current(i) == 0 || guaranteed(i) == 0) break;
                // A difference counts against the guarantee only in a year marked as beyond it.
                if (current(i) != guaranteed(i) && detail_.BeyondGuarantee[0][i]) {
                    results_.IsGuar[a] = 0;
                    break;
                }
            }
            // No end was found within the years asked for, so the search goes on to the end of the
            // arrays: premiums level and guaranteed through year 29 give 30, even if only 20 years
            // were asked for.
            if (guarFor == 0) {
                // The arrays end at year 59.
                for (int i = 1; i < Years && current(i) == current(i - 1) && current(i) == guaranteed(i); ++i)
                    guarFor = i + 1;
                const int age = ClientAge(client, detail_.IsNearest != 0);
                // Premiums level to the last stored year take their span from RenAge less the
                // client's age: RenAge 100 and age 30 give 70. The clamp keeps the result within
                // the byte it is stored in.
                if (guarFor == Years && detail_.RenAge + age > Years)
                    guarFor = std::clamp(detail_.RenAge - age, 0, 255);
            }
            results_.GuarFor[a] = static_cast<uint8_t>(guarFor);
            if (heading.ILetter != 0 && heading.Flag == 0) {
                heading.DataCategory = heading.WinCat.Letter;
                const TWinCat& category = results_.IsGuar[a] ? heading.GWinCat : heading.WinCat;
                const char* name = settings_.french ? category.FName : category.Name;
                const char* shortName = settings_.french ? category.FSFName : category.SFName;
                CopyText(results_._Title[a], 100, name, sizeof category.Name);
                CopyText(results_._TitleG[a], 100, shortName, sizeof category.SFName);
                CopyText(results_.TitleG[a], 100, shortName, sizeof category.SFName);
                if (options_[2]) CopyText(results_.Title[a], 100, results_._Title[a], 100);
            }
        }
    } catch (const ExceptionError& e) {
        throw ExceptionError("SetIsGuar11,", e.GetData());
    }
}

// Drops what was computed, sets up the discount table and reads the first client's headings again.
// It closes the store at the end even if it was open on entry, as it is when the constructor
// calls.
void pickWindow::ResetColumns(double interestRate, double taxRate) {
    MarkStale();
    const bool opened = OpenIfClosed();
    std::memset(widest_, 0, sizeof widest_);
    std::memset(yearLimit_, NoLimit, sizeof yearLimit_);
    // Interest after tax, as a fraction: 5 percent taxed at 20 percent gives 0.04, so
    // discount_[10] is about 1.48. Year 0 has the divisor 1, so a year's premiums count as paid at
    // its start.
    const double rate = interestRate * (1 - taxRate / 100) / 100;
    for (int k = 0; k < Years; ++k) discount_[k] = std::pow(1 + rate, k);
    try {
        ReadHeadings(0);
        SetIsGuar(0, 0, Columns, YearsOfCode());
    } catch (const ExceptionError&) {
        if (opened) Close();
        throw;
    }
    Close();
}

// Returns 0 when results_ already answers the same client, mode, scale, waiver and present value
// choice, and 1 after computing. A negative client means both together: each is computed in turn
// and the two sets are combined.
int pickWindow::CalcProdDetail(int client, int scale, int mode, bool waiver, bool presentValue, int column,
                               int years) {
    if (waiver != lastWaiver_ || presentValue != lastPresentValue_) {
        lastWaiver_ = waiver;
        lastPresentValue_ = presentValue;
        lastMode_ = '?';
    }
    // Modes 2, 4 and 12 have their own letters; any other number is treated as annual.
    const char letter = mode == 2 ? 'H' : mode == 4 ? 'Q' : mode == 12 ? 'M' : 'A';
    if (client == lastClient_ && letter == lastMode_ && scale == lastScale_) return 0;
    lastMode_ = letter;
    lastClient_ = client;
    lastScale_ = scale;
    try {
        if (client >= 0) return CalcClient(client == 1 ? 1 : 0, scale, mode, waiver, presentValue, column, years);
        CalcClient(0, scale, mode, waiver, presentValue, column, years);
        // CalcClient writes into results_, so the first client's answer is copied out before the
        // second one replaces it.
        const D_ResultT first = results_;
        CalcClient(1, scale, mode, waiver, presentValue, column, years);
        const D_ResultT second = results_;
        // The titles are the first client's.
        results_ = first;
        for (int c = 0; c < Columns; ++c) {
            for (int k = 0; k < Years; ++k) {
                results_.Results[c][k] += second.Results[c][k];
                // A mark of either client shows: the waiver's end first, then
                // a premium not guaranteed.
                const char a = first.AstResult[c][k], b = second.AstResult[c][k];
                results_.AstResult[c][k] = a == 'W' || b == 'W' ? 'W' : a == '*' || b == '*' ? '*' : a ? a : b;
            }
            for (int p = 0; p < 12; ++p) {
                results_.Accums[c][p] += second.Accums[c][p];
                results_.Indices[c][p] += second.Indices[c][p];
            }
            // The waiver mark and the guarantee span take the later of the two clients. The last
            // year shown and the ages take the earlier, since the combined figures hold only as
            // long as both do.
            results_.WaiverEnds[c] = static_cast<uint8_t>(std::max<int>(first.WaiverEnds[c], second.WaiverEnds[c]));
            results_.GuarFor[c] = static_cast<uint8_t>(std::max<int>(first.GuarFor[c], second.GuarFor[c]));
            results_.Display[c] = first.Display[c] && second.Display[c];
            results_.IsGuar[c] = first.IsGuar[c] && second.IsGuar[c];
            results_.LastDisplay[c] = static_cast<uint8_t>(std::min<int>(first.LastDisplay[c], second.LastDisplay[c]));
            results_.RenAge[c] = static_cast<int16_t>(std::min<int>(first.RenAge[c], second.RenAge[c]));
            results_.ConvAge[c] = static_cast<int16_t>(std::min<int>(first.ConvAge[c], second.ConvAge[c]));
        }
        return 1;
    } catch (const ExceptionError& e) {
        // The letter was noted before the computation, so without this the next identical call
        // would return 0 and leave half-made results standing.
        lastMode_ = '?';
        try {
            Close();
        } catch (const ExceptionError&) {
        }
        throw ExceptionError("CalcProdDetail,", e.GetData());
    }
}

int pickWindow::CalcClient(int client, int scale, int mode, bool waiver, bool presentValue, int column, int years) {
    OpenIfClosed();
    scale = scale == 1 ? 1 : 0;
    ReadHeadings(client);
    // Needs the headings just read, and has to run before CalcColumn: it empties the titles, which
    // would wipe the "Damaged" that CalcColumn puts there.
    SetIsGuar(client, 0, Columns, years);
    // A negative column means every column; one past the end is held to the last.
    const int first = column < 0 ? 0 : std::min(column, Columns - 1);
    const int end = column < 0 ? std::min(processed_, Columns) : first + 1;
    for (int c = first; c < end; ++c) CalcColumn(client, c, scale, mode, waiver, presentValue);
    Close();
    return 1;
}

// Fills one column of results_: the payment for each year, its mark, and running totals and an
// index at every fifth year. Display turns off when the column cannot be shown for this mode or
// waiver choice, but the loop still runs to the end.
void pickWindow::CalcColumn(int client, int c, int scale, int mode, bool waiver, bool presentValue) {
    D_ResultT& r = results_;
    r.LastDisplay[c] = Years;
    std::memset(r.Results[c], 0, sizeof r.Results[c]);
    std::memset(r.AstResult[c], 0, sizeof r.AstResult[c]);
    std::memset(r.Accums[c], 0, sizeof r.Accums[c]);
    std::memset(r.Indices[c], 0, sizeof r.Indices[c]);
    if (!headings_[c].Valid) {
        r.Display[c] = 0;
        return;
    }
    r.Display[c] = 1;
    LoadProdDetail(client, c);
    if (damaged_[client == 1 ? 1 : 0][c] != ColumnDamage::None) {
        r.Display[c] = 0;
        CopyText(r.Title[c], sizeof r.Title[c], "Damaged", 8);
        CopyText(r.TitleG[c], sizeof r.TitleG[c], "Damaged", 8);
        return;
    }
    yearLimit_[c][0] = yearLimit_[c][1] = NoLimit;
    // With the waiver asked for, a column that has no waiver premium in any year is not shown, as
    // its figures would not compare with the others.
    bool noWaiver = true;
    for (int k = 0; k < Years; ++k)
        if (detail_.Premium[2][k] != 0) noWaiver = false;
    if (waiver && noWaiver) r.Display[c] = 0;

    const int payments = mode == 2 || mode == 4 || mode == 12 ? mode : 1;
    const StoredModalBlock* block = mode == 12  ? &detail_.Monthly
                                    : mode == 4 ? &detail_.Quarterly
                                    : mode == 2 ? &detail_.SemiAnnual
                                                : nullptr;
    const double exact = mode == 12 ? detail_.ExactFactor[0]
                         : mode == 4 ? detail_.ExactFactor[1]
                         : mode == 2 ? detail_.ExactFactor[2]
                                     : 0;
    ModalFactorRecord record{};
    if (block) ExpandFactorRecord(record, *block);
    const double face = ClientFace(client);
    const int nearestAge = ClientAge(client, true);

    int band = 0;
    double s = 0, cumulative = 0, accumulated = 0, presentSum = 0;
    bool waiverMarked = false;
    for (int k = 0; k < Years; ++k) {
        // The band picks the policy fee and moves up in its filed year. With FeeBandYear 10 and
        // 'c', years 0 to 9 use band 0 and the rest band 1, because 'c' is 99 as a number and the
        // years stop at 59.
        if (k > 0 && band < 2 && k == detail_.FeeBandYear[scale][band]) ++band;
        // What 1 paid at the start of each year has grown to at 5 percent: 1.05 after one year,
        // about 5.802 after five. It is the divisor of the index below.
        s = (s + 1) * 1.05;
        // Premiums have ended: nothing more is paid, but what was accumulated goes on earning
        // interest, so the later index points stay correct.
        if (k >= yearLimit_[c][scale]) {
            accumulated *= 1.05;
        } else {
            if (r.Display[c]) r.LastDisplay[c] = static_cast<uint8_t>(k);
            double premium = detail_.Premium[scale][k];
            const double annual = premium;
            // Where both scales have the same premium, the current scale's fee belongs to it, even
            // when the guaranteed scale is being computed.
            const int feeScale = detail_.Premium[0][k] == detail_.Premium[1][k] ? 0 : scale;
            const double waiverPremium = detail_.Premium[2][k];
            const bool waiverEnds = waiverPremium == 0 || k + nearestAge == detail_.WaiverEndAge;
            if (block && premium != 0) {
                // A zero exact factor means none was filed, and the modal block's own factor
                // serves.
                const double factor = exact != 0 ? exact : static_cast<double>(block->factor.get());
                const double divisor = block->divisor.get() == 0 ? 1.0 : static_cast<double>(block->divisor.get());
                // A factor equal to its divisor counts as no conversion for this mode, so the
                // column is not shown in it.
                if (factor == divisor) {
                    r.Display[c] = 0;
                } else if (block->separateModalProduct == 0 || face <= 0) {
                    // Without a face there is no rate per thousand: the whole
                    // premium is converted.
                    premium = ModalPremiumWithFee(premium, record, false);
                } else if (detail_.NoRateAndFee[scale]) {
                    // The last year shown is noted while Display is still on; after the next line
                    // it would no longer be recorded.
                    if (r.Display[c]) r.LastDisplay[c] = static_cast<uint8_t>(k);
                    r.Display[c] = 0;
                } else {
                    const double fee = detail_.Fee[feeScale][band];
                    // The rate per thousand of face without the fee: a premium of 560 with a fee
                    // of 60 and a face of 250000 gives 500 / 250 = 2.00. Rate and fee are
                    // converted apart and then put together again with the modal fee.
                    const double rate = (premium - fee) / (face / 1000);
                    // A copy, since the waiver premium below is converted with the record as it
                    // was expanded.
                    ModalFactorRecord exactRecord = record;
                    exactRecord.factor = factor;
                    premium = record.modalFee + ConvertToModal(rate, exactRecord, false, true) * face / 1000 +
                              ConvertToModal(fee, exactRecord, true, true);
                    // The result equals the annual premium, so nothing was converted, and showing
                    // it as a modal payment would mislead.
                    if (premium == annual) {
                        if (r.Display[c]) r.LastDisplay[c] = static_cast<uint8_t>(k);
                        r.Display[c] = 0;
                    }
                }
            }
            // With WaiverEndAge 65 and nearest age 45 the waiver premium is added up to and
            // including k = 20, the year that waiverEnds picks for the mark unless the waiver
            // premiums stop sooner.
            if (waiver && detail_.WaiverEndAge >= k + nearestAge && waiverPremium != 0)
                premium += block ? ModalPremiumWithFee(waiverPremium, record, false) : waiverPremium;
            // Both premiums are brought to whole cents first, so that a difference too small to be
            // seen in the 32-bit figures does not set an asterisk.
            const bool marked = scale == 0 && k >= 1 && detail_.BeyondGuarantee[0][k] &&
                                RoundValue(detail_.Premium[1][k] * 100.0, 'U') * 0.01 !=
                                    RoundToCents(detail_.Premium[0][k]);
            // The first year without a premium becomes the limit for this scale, and the years
            // after it take the interest-only path above.
            if (premium == 0)
                yearLimit_[c][scale] = static_cast<uint8_t>(k);
            else
                r.Results[c][k] = premium;
            // The waiver's end is marked once and takes the place of an asterisk in that year.
            if (waiver && waiverEnds && !waiverMarked) {
                waiverMarked = true;
                r.WaiverEnds[c] = static_cast<uint8_t>(k);
                r.AstResult[c][k] = 'W';
            } else if (premium != 0) {
                r.AstResult[c][k] = marked ? '*' : ' ';
            }
            // A year's payments are discounted together: 12 of 50 in year 10 with a divisor of
            // 1.48 add about 405.
            presentSum += payments * premium / discount_[k];
            cumulative += payments * premium;
            // Uses the annual premium as filed, without modal loading or waiver, so the index is
            // the same in whichever mode the payments are shown.
            accumulated = (accumulated + annual) * 1.05;
        }
        const double s3 = std::floor(s * 1000 + 0.5) / 1000;
        // The years k = 4, 9 and so on to 59 fill slots 0 to 11, the totals after 5, 10 and up to
        // 60 years. A level premium of 500 on a face of 250000 gives an index of about 2.00 per
        // thousand; without a face the index is 0.
        if (k % 5 == 4) {
            r.Indices[c][k / 5] = presentValue ? presentSum : face > 0 ? accumulated * 1000 / face / s3 : 0;
            r.Accums[c][k / 5] = cumulative;
        }
    }
}

// Hands out a column's heading with its ages. A negative client asks for both clients as one
// column: joined product names, the lower of each age, and valid only if both are.
void pickWindow::GetColInfo(int client, int column, _ColHeader& out, int16_t& renAge, int16_t& convAge,
                            int16_t& nearest) {
    if (column < 0 || column >= Columns) throw ExceptionError("No such column");
    const bool opened = OpenIfClosed();
    try {
        if (client >= 0) {
            client = client == 1 ? 1 : 0;
            _ColHeader heading;
            // From the file, which a filing may have changed since the table was
            // read; without one the column is empty.
            ReadCheckedHeading(client, column, heading);
            if (heading.ILetter != 0 && heading.Flag == 0) heading.DataCategory = heading.WinCat.Letter;
            std::memcpy(static_cast<void*>(&out), &heading, StoredHeadingLength);
            LoadProdDetail(client, column);
            renAge = detail_.RenAge;
            convAge = detail_.ConvAge;
            nearest = detail_.IsNearest;
        } else {
            _ColHeader second;
            _ColHeader first;
            ReadCheckedHeading(1, column, second);
            ReadCheckedHeading(0, column, first);
            // The second client is loaded first and its ages kept, because each load overwrites
            // detail_; the first client's record is then the one left in it, and nearest is taken
            // from that.
            LoadProdDetail(1, column);
            const int renSecond = detail_.RenAge, convSecond = detail_.ConvAge;
            LoadProdDetail(0, column);
            renAge = static_cast<int16_t>(std::min<int>(detail_.RenAge, renSecond));
            convAge = static_cast<int16_t>(std::min<int>(detail_.ConvAge, convSecond));
            nearest = detail_.IsNearest;
            if (strncmp(first.P5ProdName, second.P5ProdName, 40) != 0) {
                std::string joined = Trim(first.P5ProdName, sizeof first.P5ProdName) + " and " +
                                     std::string(second.P5ProdName, strnlen(second.P5ProdName, 40));
                CopyText(first.P5ProdName, sizeof first.P5ProdName, joined.c_str(), joined.size() + 1);
            }
            if (!second.Valid) first.Valid = StoredBool8(false);
            std::memcpy(static_cast<void*>(&out), &first, StoredHeadingLength);
        }
        if (client != 0) {
            out.Pref2 = header_.MiniFraggle[1].Pref;
            out.Plus2 = header_.MiniFraggle[1].PrefPlus;
        }
    } catch (const ExceptionError& e) {
        if (opened) Close();
        throw ExceptionError("GetColInfo,", e.GetData());
    }
    if (opened) Close();
}

// The place of the last valid column, not a count: columns 0 and 3 valid give 4, so that a loop
// over the result reaches them both.
int pickWindow::GetNumColumns() const {
    for (int k = Columns; k > 0; --k)
        if (headings_[k - 1].Valid) return k;
    return 0;
}

// Goes by the flags SetIsGuar left, so it speaks for the client and the years of the last
// computation.
int pickWindow::CheckIsGuar() const {
    for (int k = 0; k < Columns; ++k)
        if (headings_[k].Valid && !results_.IsGuar[k]) return 1;
    return 0;
}

// Exchanges two columns by swapping what their heading nodes point to, without moving any records.
// If either column is missing or out of range nothing is exchanged, but the tables are still read
// again.
void pickWindow::SwapFromTo(int client, int from, int to) {
    if (from == to) return;
    client = client == 1 ? 1 : 0;
    if (!FileExists(StoreName())) return;
    Change change(*this);
    const bool opened = OpenIfClosed();
    if (!IsOpen()) return;
    try {
        char key[32];
        Key(key, client, from);
        if (from >= 0 && to >= 0 && from < Columns && to < Columns && Find(key)) {
            VFileNode a;
            const int32_t atA = Where();
            ReadNode(a, true);
            Key(key, client, to);
            if (Find(key)) {
                VFileNode b;
                const int32_t atB = Where();
                // Each node's next link is left alone, so both stay where they are in the client's
                // chain of columns and only their content changes places.
                ReadNode(b, true);
                // The detail and extra records hang below the heading and go with it.
                std::swap(a.data, b.data);
                std::swap(a.child, b.child);
                Seek(atA);
                WriteNode(a, true);
                Seek(atB);
                WriteNode(b, true);
            }
        }
        MarkStale();
        ReadHeadings(client);
        SetIsGuar(client, 0, Columns, YearsOfCode());
        Close();
        change.Commit();
    } catch (const ExceptionError& e) {
        if (opened) Close();
        throw ExceptionError("SwapFromTo,", e.GetData());
    }
}

// Takes a column out of the client's chain, so that the ones after it follow on directly;
// ClearColumn, by contrast, keeps the place and empties it.
void pickWindow::Del(int client, int column) {
    client = client == 1 ? 1 : 0;
    if (column < 0 || column >= Columns || !FileExists(StoreName())) return;
    Change change(*this);
    OpenIfClosed();
    if (!IsOpen()) return;
    try {
        char key[32];
        if (column == 0) {
            Key(key, client);
            if (Find(key)) {
                VFileNode owner;
                const int32_t at = Where();
                ReadNode(owner, true);
                if (FirstChild()) {
                    VFileNode firstColumn;
                    ReadNode(firstColumn, true);
                    // The first column has no sibling before it to unlink it from. It hangs from
                    // the client's header node, whose child link is moved on to the second column.
                    owner.child = firstColumn.next;
                    Seek(at);
                    WriteNode(owner, true);
                }
            }
        } else {
            Key(key, client, column - 1);
            UnlinkNext(key);
        }
        MarkStale();
        ReadHeadings(client);
        SetIsGuar(client, 0, Columns, YearsOfCode());
        Close();
        change.Commit();
    } catch (const ExceptionError& e) {
        Close();
        throw ExceptionError("Del,", e.GetData());
    }
}

void pickWindow::DelAllCol() {
    Change change(*this);
    bool opened = OpenIfClosed();
    // A file that is there but would not open must not be overwritten by the new one created
    // below; only a missing file may be.
    if (Unopenable()) throw ExceptionError("Could not open", FileName);
    if (!IsOpen()) {
        _VFile::Open(StoreName(), VersionText, true, true);
        opened = true;
    }
    try {
        char key[32];
        for (int k = 0; k < Columns; ++k) {
            headings_[k].Valid = StoredBool8(false);
            // Both clients get the heading with Valid turned off, and a heading record is made
            // where there was none, so every place exists afterwards.
            for (int c = 0; c < 2; ++c) {
                Key(key, c, k);
                WriteKey(key, &headings_[k], StoredHeadingLength);
                DropColumnRecords(c, k);
            }
        }
        secondClient_ = false;
        MarkStale();
    } catch (const ExceptionError&) {
        if (opened) Close();
        throw;
    }
    if (opened) Close();
    change.Commit();
}

void pickWindow::ClearColumn(int client, int column) {
    if (column < 0 || column >= Columns || !FileExists(StoreName())) return;
    Change change(*this);
    const bool opened = OpenIfClosed();
    if (!IsOpen()) return;
    _ColHeader heading;
    // Read without the check: a damaged column can then be cleared without being reported or
    // having its heading blanked first.
    ReadHeading(client, column, heading);
    heading.Valid = StoredBool8(false);
    char key[32];
    Key(key, client, column);
    WriteKey(key, &heading, StoredHeadingLength);
    DropColumnRecords(client, column);
    if (headingsClient_ == client) headings_[column].Valid = StoredBool8(false);
    // The second client lasts as long as one of its columns is valid, so clearing its last one
    // ends it.
    if (client == 1 && secondClient_) {
        secondClient_ = false;
        for (int k = 0; k < Columns && !secondClient_; ++k) {
            _ColHeader scratch;
            secondClient_ = ReadCheckedHeading(1, k, scratch) && scratch.Valid;
        }
    }
    if (opened) Close();
    change.Commit();
}

// line must have room for 31 characters and code for 12. Both are emptied and the flag zeroed
// before the first return, so a caller can use them whatever happens. A negative client means the
// first.
void pickWindow::GetRatingInfo(bool wanted, int client, int column, uint8_t& flag, char* line, char* code) {
    flag = 0;
    line[0] = code[0] = '\0';
    if (!wanted || column < 0 || column >= Columns) return;
    const bool opened = OpenIfClosed();
    if (!IsOpen()) return;
    try {
        LoadProdDetail(client < 0 ? 0 : client == 1 ? 1 : 0, column);
    } catch (const ExceptionError& e) {
        if (opened) Close();
        throw ExceptionError("GetRatingInfo,", e.GetData());
    }
    flag = detail_.RatingFlag;
    CopyText(line, sizeof detail_.RatingLine + 1, detail_.RatingLine, sizeof detail_.RatingLine);
    CopyText(code, sizeof detail_.RatingCode, detail_.RatingCode, sizeof detail_.RatingCode);
    if (opened) Close();
}

bool pickWindow::ReadExtraPickInfo(TPick5ExtraInfo& out, int client, int column) {
    std::memset(&out, 0, sizeof out);
    if (column < 0 || column >= Columns) return false;
    const bool opened = OpenIfClosed();
    if (!IsOpen()) return false;
    char key[32];
    bool found;
    // A column whose records do not hold together shows none of them.
    const auto whole = [this, column](int c) { return CheckColumn(c, column) != ColumnDamage::Column; };
    if (client >= 0) {
        const int c = client == 1 ? 1 : 0;
        Key(key, c, column, 2);
        // The check comes before the read, so the records of a column that fails it do not reach
        // the caller.
        found = whole(c) && ReadKey(key, &out, sizeof out);
        if (!found) std::memset(&out, 0, sizeof out);
    } else {
        TPick5ExtraInfo second;
        Key(key, 1, column, 2);
        found = whole(1) && ReadKey(key, &second, sizeof second);
        Key(key, 0, column, 2);
        const bool firstFound = whole(0) && ReadKey(key, &out, sizeof out);
        if (found && firstFound) {
            // Names that agree stay as they are; others become "first / second", cut to the 40
            // characters the field holds.
            auto join = [](char* a, const char* b) {
                if (strncmp(a, b, 41) == 0) return;
                const std::string joined = Trim(a, 41) + " / " + std::string(b, strnlen(b, 41));
                CopyText(a, 41, joined.c_str(), joined.size() + 1);
            };
            join(out.ProductFamName, second.ProductFamName);
            join(out.RateCategory, second.RateCategory);
        } else {
            std::memset(&out, 0, sizeof out);
        }
    }
    if (opened) Close();
    return found;
}

// Copies the 211 stored bytes and leaves the rest of out alone. With two clients filed, the wanted
// client's face, ages and classes replace those of the header, which are the first client's.
void pickWindow::LoadPick5Header(TPick5Header& out, int client) {
    std::memcpy(static_cast<void*>(&out), &header_, StoredHeaderLength);
    const int a = client == 1 ? 1 : 0;
    if (filedClients_ > 1) {
        const TTMiniFraggle& mini = header_.MiniFraggle[a];
        std::memcpy(out.FaceAmount, mini.FaceAmount, sizeof out.FaceAmount);
        out.ActualAge = mini.ActualAge;
        out.NearestAge = mini.NearestAge;
        out.Male = mini.Male;
        out.Smoker = mini.Smoker;
        out.Pref = mini.Pref;
        out.Plus = mini.PrefPlus;
    }
    if (client > 0) CopyText(out.ClientName, sizeof out.ClientName, secondName_, sizeof secondName_);
}

// Looks at detail_, so the column wanted must be the one loaded last; slot only says where the
// answer is kept. Both ends of the range count and are held to the stored years; an empty range
// gives 0.
double pickWindow::GetWidest(int slot, int scale, int from, int to) {
    if (slot < 0 || slot >= Columns) return 0;
    const int s = scale == 1 ? 1 : 0;
    double widest = 0;
    for (int k = std::max(from, 0); k <= std::min(to, Years - 1); ++k)
        widest = std::max<double>(widest, detail_.Premium[s][k]);
    widest_[slot] = widest;
    return widest;
}

bool pickWindow::GetPick5Heading(TPick5Headings& out, int client) {
    if (!FileExists(StoreName())) return false;
    Open();
    if (!IsOpen()) return false;
    client = client == 1 ? 1 : 0;
    try {
        for (int k = 0; k < Columns; ++k) {
            _ColHeader heading;
            ReadCheckedHeading(client, k, heading);
            std::memset(out.CompanyName[k], 0, sizeof out.CompanyName[k]);
            std::memset(out.ProductName[k], 0, sizeof out.ProductName[k]);
            if (!heading.Valid) {
                std::memset(out.CompanyName[k], ' ', 40);
                std::memset(out.ProductName[k], ' ', 40);
                continue;
            }
            CopyText(out.CompanyName[k], sizeof out.CompanyName[k], heading.P5CompName, sizeof heading.P5CompName);
            CopyText(out.ProductName[k], sizeof out.ProductName[k], heading.P5ProdName, sizeof heading.P5ProdName);
        }
    } catch (const ExceptionError&) {
        Close();
        throw;
    }
    Close();
    return true;
}

// Answers 1 when the comparison was filed for clients, an agent or a state other than the current
// settings, and 0 when it agrees, is empty or cannot be used. A file with another version text or
// unusable headings is set aside on the way.
int pickWindow::CheckForRefile() {
    if (!FileExists(StoreName())) return 0;
    Open();
    if (!IsOpen()) return 0;
    char key[32];
    Key(key, 0, 0);
    bool bad = std::memcmp(header_.Header, VersionText, std::strlen(VersionText) + 1) != 0;
    bool anyValid = false;
    if (Find(key)) {
        for (int k = 0; k < Columns; ++k) {
            if (!headings_[k].Valid) continue;
            anyValid = true;
            if (headings_[k].ILetter != 0 && headings_[k].Flag != 0) bad = true;
        }
    }
    // A comparison without a valid column has nothing to refile and is left in place, even if its
    // version text differs.
    if (!anyValid) {
        Close();
        return 0;
    }
    if (bad) {
        SetAside();
        return 0;
    }
    int differs = 0;
    const TInfoRec* info = settings_.info;
    for (int j = 0; info && j < filedClients_ && j < 2 && !differs; ++j) {
        const _clientinfo& c = info->ClientInfo[j];
        TPick5Header stored{};
        Key(key, j);
        ReadKey(key, &stored, StoredHeaderLength);
        const TTMiniFraggle& mini = header_.MiniFraggle[j];
        if (!settings_.joint && strncmp(stored.ClientName, c.Name, 41) != 0) differs = 1;
        if (strncmp(header_.AgentName, info->xagent_name, 41) != 0) differs = 1;
        if (FaceOfText(mini.FaceAmount, sizeof mini.FaceAmount) != std::floor(static_cast<double>(c.FaceAmount)))
            differs = 1;
        // The ages are narrowed as SetHeader narrows them, so both sides are compared in the form
        // in which they were filed.
        if (mini.ActualAge != static_cast<uint8_t>(c.ActualAge) || mini.NearestAge != static_cast<uint8_t>(c.NearestAge))
            differs = 1;
        if (!Same(bool(mini.Male), c.Male != 0) || !Same(bool(mini.Smoker), c.Smoker != 0) ||
            !Same(bool(mini.Pref), c.Preferred != 0) || !Same(bool(mini.PrefPlus), c.Plus != 0))
            differs = 1;
        if (header_.StateNum != info->xstate_num) differs = 1;
    }
    Close();
    return differs;
}

// Tells whether a column for this client can join the stored comparison or a new one has to be
// started. The store must be open. The first client's detail records are checked up to the first
// missing one, and a bad checksum sets the whole file aside.
bool pickWindow::StoredClientsMatch(int client) {
    char key[32];
    Key(key, 0);
    TPick5Header stored{};
    ReadKey(key, &stored, StoredHeaderLength);
    for (int i = 0; i < Columns; ++i) {
        Key(key, 0, i, 1);
        if (!Find(key)) break;
        PickDetail detail{};
        if (!ReadData(&detail, sizeof detail)) break;
        if (DetailChecksum(detail) != detail.Checksum) {
            // Filing starts a new comparison next, which must not replace this one.
            if (!SetAside()) throw ExceptionError("Could not set aside", FileName);
            return false;
        }
    }
    const TInfoRec* info = settings_.info;
    if (!info) return false;
    const _clientinfo& c = info->ClientInfo[std::clamp(client, 0, 4)];
    // Compared with the record just read and not with header_, which SetHeader may have filled
    // with the new client's data.
    return strncmp(stored.AgentName, info->xagent_name, 41) == 0 &&
           FaceOfText(stored.FaceAmount, sizeof stored.FaceAmount) == std::floor(static_cast<double>(c.FaceAmount)) &&
           stored.ActualAge == static_cast<uint8_t>(c.ActualAge) &&
           stored.NearestAge == static_cast<uint8_t>(c.NearestAge) && bool(stored.Male) == (c.Male != 0) &&
           bool(stored.Smoker) == (c.Smoker != 0) && stored.StateNum == info->xstate_num;
}

// Saves the first client's columns under a description. The headings are read again first because
// the table may hold the second client's; without an open store it is taken as it is.
bool pickWindow::SaveCurrentAsBatch(int index, const char* description, uint32_t options) {
    const bool opened = OpenIfClosed();
    if (IsOpen()) {
        try {
            ReadHeadings(0);
        } catch (const ExceptionError&) {
            if (opened) Close();
            throw;
        }
    }
    if (opened) Close();
    // A damaged column is not saved: it has no product to restore.
    _ColHeader columns[Columns];
    // Worked on as a copy, so that leaving out the damaged columns does not take them off the
    // comparison on show.
    std::memcpy(static_cast<void*>(columns), headings_, sizeof columns);
    for (int k = 0; k < Columns; ++k)
        if (damaged_[0][k] == ColumnDamage::Column) columns[k].Valid = StoredBool8(false);
    return Save(index, description, false, columns, options, filedClients_);
}
