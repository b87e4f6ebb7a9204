/*
 * Reads and writes ini files while keeping the lines it does not change, comments included. Reads
 * go through Current, which parses the file into lines with an index and parses it again only when
 * the file's stamp differs. Writes are edits, functions applied to the parsed lines: Apply saves
 * one at once or, inside a Batch, queues it for a single Save. Save takes a lock file, reads the
 * file anew, applies the edits and renames a finished copy over the target. Failures go to one
 * report function for the whole program, with repeats held back.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/file_replace.h"
#include "engine/base/write_faults.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(start, end - start));
}

// Names are compared as the engine's file names are: ASCII letters without
// regard to case, other bytes as they are.
std::string Folded(std::string_view name) {
    // Trimming is part of the comparison, so "[ Main ]" in a file is found under "main".
    std::string folded = Trimmed(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The line break keeps the two names apart: "ab" with "c" and "a" with "bc" give different keys. A
// name read from a file cannot contain one, as lines are split there.
std::string KeyOf(std::string_view section, std::string_view key) { return Folded(section) + '\n' + Folded(key); }

// Guards the report function, the action depth and both maps of told problems, which all IniFile
// objects share.
std::mutex g_reportMutex;
IniFile::ProblemReport& Report() {
    static IniFile::ProblemReport report;
    return report;
}
// While an action lives (its depth above 0), the failures told in it, so
// that one failure of a file is told once in the action.
int g_actionDepth = 0;
std::map<std::string, std::string>& Told() {
    static std::map<std::string, std::string> told;
    return told;
}
// The files found unfit to read, each with what was told of it.
std::map<std::string, std::string>& NotUsedTold() {
    static std::map<std::string, std::string> told;
    return told;
}

// An error of 0 means that no system call gave a reason, so a general text stands in.
std::string Reason(int error) { return error ? std::strerror(error) : "write failed"; }

// The lock file beside the ini file, taken with flock. It is removed by its
// holder before the lock is let go, so a waiter that got it checks that the
// name still leads to the file it locked. -1 with errno when it cannot be had.
constexpr int LockWaitMilliseconds = 10000;

// The lock file is never written, so one that another account left (and
// this user may only read) locks as well as one of this user's own.
int OpenLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EACCES) return fd;
    const int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Puts back the error of the first open, the one worth telling; the second may have failed for
    // another reason.
    if (readOnly < 0) errno = EACCES;
    return readOnly;
}

// Tries without blocking every 2 ms until about 10 seconds have passed, so a program that hangs
// with the lock cannot hang this one too. The caller owns the returned descriptor and gives it
// back through ReleaseLock.
int TakeLock(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LockWaitMilliseconds);
    for (;;) {
        const int fd = OpenLockFile(path);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Device and inode together identify a file. If the name now leads to another file, or
            // to none, the lock just taken is on a removed file and keeps nobody out.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino)
                return fd;
            ::close(fd);  // taken over while we waited: take the new one
            continue;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() > deadline) {
            // This errno is how LockProblem tells a timeout from a lock file that cannot be
            // opened.
            errno = EWOULDBLOCK;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The name has to go first. Were the lock let go before, another program could take it on this
// file and then lose the name to our unlink, and a third could create and lock a new file at the
// same time.
void ReleaseLock(const std::string& path, int fd) {
    ::unlink(path.c_str());
    ::close(fd);
}

// What the agent reads when the lock cannot be had: the lock file named,
// and what to do about it.
std::string LockProblem(const std::string& file, const std::string& lockName, int error) {
    if (error == EWOULDBLOCK)
        return "Cannot save \"" + file + "\": another program kept its lock file \"" + lockName +
               "\" for " + std::to_string(LockWaitMilliseconds / 1000) +
               " seconds. Close the other program, or try again when it is done.";
    return "Cannot save \"" + file + "\": its lock file \"" + lockName + "\" cannot be used (" + Reason(error) +
           "). Delete that file when no other program is using \"" + file + "\", then try again.";
}

// A name beside the target that no other writer uses.
int CreateTemporary(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = WorkCopyName(target);
        // O_EXCL makes the open fail when the name exists, so nobody's file is overwritten. Only
        // that failure leads to another name; any other is returned at once with its errno.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write may take only part of the bytes, so the loop goes on from done until all are out. An
// interrupted call is repeated.
bool WriteAll(int fd, const std::string& name, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // Asked before each piece, so that a DiskFull answer ends the save the way a real write
        // error does.
        if (CheckWrite(name.c_str()) == WriteFault::DiskFull) return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

void IniFile::SetProblemReport(ProblemReport report) {
    std::lock_guard<std::mutex> guard(g_reportMutex);
    Report() = std::move(report);
    // What the former report was told does not count for the new one, which hears of each problem
    // afresh.
    Told().clear();
    NotUsedTold().clear();
}

IniFile::Action::Action() {
    std::lock_guard<std::mutex> guard(g_reportMutex);
    // Actions may nest, and the count covers the whole program; the told failures are forgotten
    // when the outermost one ends.
    ++g_actionDepth;
}

IniFile::Action::~Action() {
    std::lock_guard<std::mutex> guard(g_reportMutex);
    if (--g_actionDepth == 0) Told().clear();
}

// Keeps the text as this object's problem and passes it to the report. It returns false in every
// case, so that callers can end with "return Fail(...)".
bool IniFile::Fail(const std::string& text) const {
    problem_ = text;
    ProblemReport report;
    {
        std::lock_guard<std::mutex> guard(g_reportMutex);
        if (!Report()) return false;
        if (g_actionDepth > 0) {
            // Told is kept by path, so two objects on the same file share it. Inside an action the
            // same text is passed on once, while a different text for that file is told again.
            std::string& told = Told()[path_];
            if (told == text) return false;
            told = text;
        }
        // Copied under the mutex and called after it is released, so a report that itself uses an
        // ini file does not block on the same mutex.
        report = Report();
    }
    report(text);
    return false;
}

void IniFile::Succeeded() const {
    problem_.clear();
    std::lock_guard<std::mutex> guard(g_reportMutex);
    // After a good save, the next failure of this file is news again, even within the same action.
    Told().erase(path_);
}

// --- Reading ---

void IniFile::Contents::Index() {
    // The index holds line numbers, so an edit that adds or removes a line has to call this again
    // before the next lookup.
    sections.clear();
    keys.clear();
    std::string section;
    bool first = false;  // inside the first occurrence of its section
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Section) {
            section = Folded(line.name);
            first = sections.emplace(section, static_cast<int>(i)).second;
        } else if (line.kind == Line::Entry && first) {
            keys.emplace(section + '\n' + Folded(line.name), static_cast<int>(i));
        }
    }
}

int IniFile::Contents::FindSection(std::string_view section) const {
    const auto found = sections.find(Folded(section));
    return found == sections.end() ? -1 : found->second;
}

int IniFile::Contents::FindKey(std::string_view section, std::string_view key) const {
    const auto found = keys.find(KeyOf(section, key));
    return found == keys.end() ? -1 : found->second;
}

int IniFile::Contents::SectionEnd(int header) const {
    // The result is one past the section's last line: the next header or the number of lines. The
    // header must be a valid index, not the -1 of a failed search.
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return static_cast<int>(i);
}

namespace {
std::atomic<unsigned long> filesRead{0};
}  // namespace

unsigned long IniFile::FilesRead() {
    return filesRead.load();
}

// Parses a file into lines and notes its stamp. Missing, unreadable and read are kept apart
// because Save may create a missing file but must not replace one it could not read.
IniFile::ReadResult IniFile::ReadFile(const std::string& native, Contents& into, Stamp& stamp, std::string& reason) {
    into = Contents{};
    stamp = Stamp{};
    // Not blocking: a pipe in the file's place must not hang the program.
    const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that part of the path is not a folder, so the file cannot exist either.
        if (native.empty() || errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        reason = std::strerror(errno);
        into.state = Contents::State::Unreadable;
        into.unreadable = reason;
        return ReadResult::Unreadable;
    }
    struct stat st {};
    // Asks about the open descriptor, not the name, so the answer is about the very file that is
    // read next.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
        into.state = Contents::State::Unreadable;
        into.unreadable = reason;
        ::close(fd);
        return ReadResult::Unreadable;
    }
    // File times tick coarsely: a file changed in the tick it was read in may
    // change again unseen, so its copy is trusted only once that tick is past.
    struct timespec readStart {};
    ::clock_gettime(CLOCK_REALTIME, &readStart);
    std::vector<std::string> texts;
    std::string text;
    bool cut = false;  // the rest of an over-long line is being skipped
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            // Drops what was set so far, so a file that failed halfway does not look like a short
            // one.
            into = Contents{};
            into.state = Contents::State::Unreadable;
            into.unreadable = reason;
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        const char* p = buffer;
        const char* end = buffer + n;
        while (p < end) {
            const char* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            const char* stop = newline ? newline : end;
            if (!cut) {
                // text never exceeds MaxLineLength, so this cannot go below zero. With room for 10
                // more characters and 25 left before the line break, 10 are kept and cut drops the
                // rest, even if it runs on into the next buffer.
                const size_t room = MaxLineLength - text.size();
                const size_t take = std::min(room, static_cast<size_t>(stop - p));
                text.append(p, take);
                cut = take < static_cast<size_t>(stop - p);
            }
            // The line goes on in the next buffer; text and cut carry its state over.
            if (!newline) break;
            texts.push_back(std::move(text));
            text.clear();
            cut = false;
            p = newline + 1;
        }
    }
    into.state = Contents::State::Read;
    into.empty = st.st_size == 0 && texts.empty() && text.empty();
    // Characters after the last line break mean that the file does not end with a complete line.
    // Save ends each line with a break, so a file it wrote in full does not show this.
    into.lastLineCut = !text.empty();
    if (!text.empty()) texts.push_back(std::move(text));
    ::close(fd);

    into.lines.reserve(texts.size());
    for (std::string& raw : texts) {
        // Save adds "\r\n" to each line, so a carriage return kept here would be doubled.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line;
        const std::string trimmed = Trimmed(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            line.kind = Line::Section;
            // Without a closing bracket the rest of the line is the name: "[Main" gives "Main".
            // Text after the bracket is not part of it.
            line.name = Trimmed(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            // The first equals sign divides the line, so "a = b=c" has the name "a" and the value
            // "b=c". A line without one has no name to look up, but stays in the file.
            const size_t equals = trimmed.find('=');
            if (equals != std::string::npos) {
                line.kind = Line::Entry;
                line.name = Trimmed(std::string_view(trimmed).substr(0, equals));
                line.value = Trimmed(std::string_view(trimmed).substr(equals + 1));
            }
        }
        // The raw text is what Save writes back, so lines that are not edited keep their spacing.
        line.text = std::move(raw);
        into.lines.push_back(std::move(line));
    }
    into.Index();
    ++filesRead;
    constexpr long long kTick = 50'000'000;  // ns, well above the file system's tick
    const long long started = static_cast<long long>(readStart.tv_sec) * 1000000000LL + readStart.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    // A file last changed at 1000 ms and read at 1030 ms is not trusted, since 1050 is not below
    // 1030, and the next lookup reads it again. Read at 1100 ms it is trusted.
    stamp.valid = std::max(stamp.modified, stamp.changed) + kTick < started;
    return ReadResult::Read;
}

// The file is parsed again only when it changed since it was last read, so
// asking for n keys of a file of m lines costs about n + m.
const IniFile::Contents& IniFile::Current() const {
    // Within a batch the held copy answers, so reads see the batch's own edits and no changes made
    // by others meanwhile.
    if (holding_) return held_;
    const std::string native = NativePath(path_.c_str());
    struct stat st {};
    if (stamp_.valid && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Starts as a copy so that the valid flag is equal on both sides, and just the file's
        // identity, size and times can differ.
        Stamp now = stamp_;
        now.device = st.st_dev;
        now.inode = st.st_ino;
        now.size = static_cast<unsigned long long>(st.st_size);
        now.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        now.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
        if (now == stamp_) return cache_;
    }
    std::string reason;
    // The result is not needed here: a missing or unreadable file leaves no lines, so every lookup
    // falls back, and the state in the cache says why.
    ReadFile(native, cache_, stamp_, reason);
    return cache_;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Contents& contents = Current();
    const int at = contents.FindKey(section, key);
    // The fallback is for a missing key only; a key with nothing after the equals sign gives an
    // empty text.
    return at < 0 ? std::string(fallback) : contents.lines[at].value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return fallback;
    const char* first = text.data();
    if (*first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // The whole text has to be a number that fits: "+12" gives 12, while "12px" or a number too
    // large for int gives the fallback.
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any number but 0 counts as true. Words are not understood, so "yes" gives the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return fallback;
    const char* first = text.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

bool IniFile::SectionExists(std::string_view section) const { return Current().FindSection(section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Current().FindKey(section, key) >= 0;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    const Contents& contents = Current();
    std::vector<std::string> keys;
    const int header = contents.FindSection(section);
    if (header < 0) return keys;
    const int end = contents.SectionEnd(header);
    // Gives the names as spelled, in file order, from the first section of that name; a key that
    // stands there twice is listed twice.
    for (int i = header + 1; i < end; ++i)
        if (contents.lines[i].kind == Line::Entry) keys.push_back(contents.lines[i].name);
    return keys;
}

// Says why the file cannot be used, or gives an empty text when nothing speaks against it.
// Emptiness and a cut last line matter only to callers that want the whole file.
std::string IniFile::Unfit(bool wholeWanted) const {
    const Contents& contents = Current();
    std::string why;
    if (contents.state == Contents::State::Unreadable)
        why = contents.unreadable;
    else if (wholeWanted && contents.empty)
        why = "it is empty";
    else if (wholeWanted && contents.lastLineCut)
        why = "it is cut short";
    return why;
}

void IniFile::Used() const {
    std::lock_guard<std::mutex> guard(g_reportMutex);
    // Once the file has been used, the same problem turning up later is told again.
    NotUsedTold().erase(path_);
}

void IniFile::TellNotUsed(const std::string& why, const std::string& instead) const {
    const std::string text = "Could not use \"" + path_ + "\" (" + why + "). " + instead;
    ProblemReport report;
    {
        std::lock_guard<std::mutex> guard(g_reportMutex);
        std::string& told = NotUsedTold()[path_];
        // The same text for a file is told once until Used clears it or the reason changes.
        // Without a report nothing is recorded, so the problem can still be told once one is set.
        if (told == text || !Report()) return;
        told = text;
        report = Report();
    }
    report(text);
}

bool IniFile::CheckReadable() const {
    // Reads into copies of its own, so neither the cache nor a batch in progress is disturbed. A
    // missing file counts as readable.
    Contents contents;
    Stamp stamp;
    std::string reason;
    if (ReadFile(NativePath(path_.c_str()), contents, stamp, reason) != ReadResult::Unreadable) return true;
    return Fail("Cannot read \"" + path_ + "\": " + reason + ". Nothing was saved to it.");
}

// --- Writing ---

IniFile::Batch::Batch(const IniFile& ini) : ini_(ini), outer_(!ini.holding_) {
    // A batch inside another does nothing itself; its edits join those of the outer one.
    if (!outer_) return;
    // Has to come before holding_ is set, because from then on Current returns held_ itself.
    ini_.held_ = ini_.Current();
    ini_.edits_.clear();
    ini_.holding_ = true;
}

bool IniFile::Batch::Commit() {
    // An inner batch answers true without saving, since the outer one does that.
    if (!outer_ || ini_.edits_.empty()) return true;
    const std::vector<Edit> edits = std::move(ini_.edits_);
    ini_.edits_.clear();
    return ini_.Save(edits);
}

IniFile::Batch::~Batch() {
    if (!outer_) return;
    // Saves whatever was not committed yet. A failure here can be learned only through the report
    // or the stored problem, as a destructor returns nothing.
    Commit();
    ini_.holding_ = false;
    ini_.held_ = Contents{};
}

bool IniFile::Apply(const Edit& edit) {
    if (holding_) {
        // The edit runs twice: now on the held copy, so that reads in the batch see it, and again
        // in Save on the file as it is then. It must therefore not rely on line numbers found
        // earlier.
        edit(held_);
        edits_.push_back(edit);
        return true;
    }
    return Save({edit});
}

// Edits are applied to a fresh read made under the lock, not to what this object read before.
// Changes that another program saved to other keys in the meantime therefore survive.
bool IniFile::Save(const std::vector<Edit>& edits) const {
    const std::string target = NativePath(path_.c_str());
    if (target.empty()) {
        problem_ = "No file name to save to";
        return false;
    }
    const std::string lockName = target + ".lck";
    const int lock = TakeLock(lockName);
    if (lock < 0) {
        // Taken at once, because the lstat below may change errno.
        const int error = errno;
        // A lock file that is there but cannot be had is named; without one,
        // the folder itself took no new file.
        struct stat there {};
        if (error == EWOULDBLOCK || ::lstat(lockName.c_str(), &there) == 0)
            return Fail(LockProblem(path_, path_ + ".lck", error));
        return Fail("Cannot save \"" + path_ + "\": " + Reason(error) + ".");
    }
    // Under the lock no other save is between writing its copy and renaming it.
    RemoveDeadWorkCopies(target);

    std::string reason;
    const ReadResult read = ReadFile(target, cache_, stamp_, reason);
    if (read == ReadResult::Unreadable) {
        ReleaseLock(lockName, lock);
        return Fail("Cannot read \"" + path_ + "\": " + reason + ". Nothing was saved to it.");
    }
    struct stat old {};
    const bool existed = read == ReadResult::Read && ::stat(target.c_str(), &old) == 0;
    // As Windows does, a read-only file is left alone rather than replaced
    // by a writable one.
    if (existed && (old.st_mode & 0222) == 0) {
        ReleaseLock(lockName, lock);
        return Fail("Cannot save \"" + path_ + "\": the file is read-only.");
    }
    // Edits run in the order they were made, so the last write to a key wins.
    for (const Edit& edit : edits) edit(cache_);
    std::string bytes;
    for (const Line& line : cache_.lines) {
        bytes += line.text;
        bytes += "\r\n";
    }

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    int error = errno;
    bool ok = fd >= 0;
    if (ok) {
        // The copy is created with default rights, so it gets the old file's mode before it takes
        // its place. A new file keeps the defaults.
        ok = WriteAll(fd, temporary, bytes) && (!existed || ::fchmod(fd, old.st_mode & 07777) == 0);
        error = errno;
        // Some file systems report a failed write only at close, so the copy is not put in place
        // before this succeeded.
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (ok && CheckWrite(target.c_str()) == WriteFault::DiskFull) {
            ok = false;
            error = errno;
        }
        // rename swaps the file in one step: a reader finds either the old contents or the new
        // ones, never half of them.
        if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
            ok = false;
            error = errno;
        }
        if (!ok) ::unlink(temporary.c_str());
    }
    // The file as written is read afresh by the next read.
    stamp_ = Stamp{};
    // Let go before Fail calls the report, so other programs need not wait for as long as that
    // takes.
    ReleaseLock(lockName, lock);
    if (!ok) return Fail("Cannot save \"" + path_ + "\": " + Reason(error) + ".");
    Succeeded();
    return true;
}

namespace {

bool IsBlankLine(const std::string& text) { return Trimmed(text).empty(); }

}  // namespace

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string sectionName = Trimmed(section);
    std::string keyName = Trimmed(key);
    std::string valueText = Trimmed(value);
    // The names are captured as strings of their own, because in a batch the edit runs again after
    // the caller's views may be gone.
    return Apply([sectionName, keyName, valueText](Contents& c) {
        Line entry;
        entry.kind = Line::Entry;
        entry.name = keyName;
        entry.value = valueText;
        // The line is built anew, so spaces that stood around the equals sign are not kept.
        entry.text = entry.name + "=" + entry.value;
        const int header = c.FindSection(sectionName);
        if (header < 0) {
            Line heading;
            heading.kind = Line::Section;
            heading.name = sectionName;
            heading.text = "[" + heading.name + "]";
            // Sets a new section off with one blank line, unless the file has no lines or already
            // ends with a blank one.
            if (!c.lines.empty() && !IsBlankLine(c.lines.back().text)) c.lines.push_back(Line{});
            c.lines.push_back(heading);
            c.lines.push_back(entry);
        } else if (const int at = c.FindKey(sectionName, keyName); at >= 0) {
            c.lines[at] = entry;
            return;  // no line moved: the index holds
        } else {
            // After the section's last non-blank line, so the blank line
            // before the next section stays where it was.
            int insert = c.SectionEnd(header);
            while (insert > header + 1 && IsBlankLine(c.lines[insert - 1].text)) --insert;
            c.lines.insert(c.lines.begin() + insert, entry);
        }
        c.Index();
    });
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    char text[64];
    // Fifteen significant digits keep 0.1 as "0.1" instead of showing its binary rounding.
    std::snprintf(text, sizeof text, "%.15g", value);
    return WriteString(section, key, text);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    // Nothing to delete counts as success, without taking the lock or rewriting the file.
    if (Current().FindKey(section, key) < 0) return true;
    std::string sectionName = Trimmed(section);
    std::string keyName = Trimmed(key);
    return Apply([sectionName, keyName](Contents& c) {
        // Looked up again because the file read by Save may differ from the one checked above.
        const int at = c.FindKey(sectionName, keyName);
        if (at < 0) return;
        c.lines.erase(c.lines.begin() + at);
        c.Index();
    });
}

bool IniFile::EraseSection(std::string_view section) {
    if (Current().FindSection(section) < 0) return true;
    std::string sectionName = Trimmed(section);
    // Every occurrence goes, as Windows erases a section: a second one of the
    // same name would otherwise come forward in its place.
    return Apply([sectionName](Contents& c) {
        for (int header = c.FindSection(sectionName); header >= 0; header = c.FindSection(sectionName)) {
            c.lines.erase(c.lines.begin() + header, c.lines.begin() + c.SectionEnd(header));
            // The next search relies on the index, so it is rebuilt after each removal. Every
            // round takes out at least the header line, so the loop ends.
            c.Index();
        }
    });
}
