#include "engine/base/xrfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/write_faults.h"

namespace {

// Fixed parameters of the stored checksum: the bit fed back and the mixing constant.
constexpr uint32_t kChecksumFeedbackBit = 0x80000000u;
constexpr uint32_t kChecksumMix = 0x5A3Cu;

std::string JoinFolder(const char* folder, const char* name) {
    std::string path = folder ? folder : "";
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + (name ? name : "");
}

constexpr int kSmallRead = 8;

// What the stream would take by itself: the file's block size, here the
// usual one when not known. A larger block size is not followed past a
// bound: the readers mostly seek and take small records.
constexpr size_t kUsualBlockSize = 4096;
constexpr size_t kMaxStreamBuffer = 64 * 1024;

size_t StreamBufferFor(const struct stat* info) {
    if (info && info->st_blksize > 0 && static_cast<size_t>(info->st_blksize) <= kMaxStreamBuffer)
        return static_cast<size_t>(info->st_blksize);
    return kUsualBlockSize;
}

std::string WorkingFolder() {
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return std::string();
    return buffer;
}

std::string FailedOpenDetail(const char* name) {
    std::string where = WorkingFolder().substr(0, 80);
    return "PWD:\"" + where + "\\\"\r\n   Filename:\"" + name + "\"";
}

}  // namespace

int32_t filebase::WhereImpl() const {
    if (memoryMode_) return memoryBuffer_.Length();
    if (!stream_) throw ExceptionError("Where called on file not open");
    if (readOnly_ && readPosition_ >= 0) return readPosition_;
    return static_cast<int32_t>(std::ftell(stream_));
}

void filebase::AttachBuffer(size_t bytes) {
    streamBuffer_.reset(new (std::nothrow) char[bytes]);
    // Without memory the stream finds a buffer of its own, as it always did.
    if (streamBuffer_ && std::setvbuf(stream_, streamBuffer_.get(), _IOFBF, bytes) != 0) streamBuffer_.reset();
}

int filebase::Read(void* buffer, int count, bool insist) {
    if (!stream_) throw ExceptionError("Read past end of file:", fileName_);
    if (lastWasWrite_) {
        std::fseek(stream_, std::ftell(stream_), SEEK_SET);
        lastWasWrite_ = false;
    }
    // A stream belongs to one file object and is never shared between
    // threads; the readers take a few bytes at a time, and the lock of each
    // fread cost more than the copy.
    int got = 0;
    if (count <= kSmallRead) {
        // Counts, flags and single bytes, taken from the stream's buffer
        // directly: a call of fread for each cost more than what it moved.
        auto* out = static_cast<unsigned char*>(buffer);
        for (int c; got < count && (c = ::getc_unlocked(stream_)) != EOF; ++got) out[got] = static_cast<unsigned char>(c);
    } else {
        got = static_cast<int>(::fread_unlocked(buffer, 1, static_cast<size_t>(count), stream_));
    }
    if (readPosition_ >= 0) readPosition_ += got;
    if (got < count && insist) throw ExceptionError("Read past end of file:", fileName_);
    return got;
}

int filebase::Write(const void* buffer, int count) {
    if (memoryMode_) {
        memoryBuffer_.Append(static_cast<const char*>(buffer), count);
        return count;
    }
    WhereImpl();
    readPosition_ = -1;
    if (!lastWasWrite_) {
        std::fseek(stream_, std::ftell(stream_), SEEK_SET);
        lastWasWrite_ = true;
    }
    if (count <= 0) return count;
    if (CheckWrite(fileName_.GetData()) == WriteFault::DiskFull)
        throw ExceptionError("Write failed (disk full?) ", std::strerror(errno));
    size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stream_);
    if (written < static_cast<size_t>(count))
        throw ExceptionError("Write failed (disk full?) ", std::strerror(errno));
    return count;
}

int filebase::WriteText(const char* text) { return Write(text, static_cast<int>(std::strlen(text))); }

int filebase::WriteLine(const char* text) { return WriteText(text) + Write("\r\n", 2); }

int filebase::WriteString(const xrstring& text) { return Write(text.GetData(), text.Length()); }

int filebase::WriteStringLine(const xrstring& text) { return WriteString(text) + Write("\r\n", 2); }

xrfile::~xrfile() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    DropBuffer();
}

void xrfile::Open(const char* name, bool readOnly) {
    if (!OpenIfExists(name, readOnly))
        throw ExceptionError("Could not open ", FailedOpenDetail(name).c_str(), "(does not exist)");
}

bool xrfile::OpenIfExists(const char* name, bool readOnly) {
    if (stream_) {
        if (!(fileName_ == name))
            throw ExceptionError("Trying to open ", name, "which is already open as ", fileName_);
        // Opened anew: the earlier stream goes first.
        std::fclose(stream_);
        stream_ = nullptr;
        DropBuffer();
    }
    TextForm = 0;
    fileName_ = name;
    lastWasWrite_ = false;
    readPosition_ = -1;
    // The name as given first: looking it up without regard to case takes a
    // system call more, and reads the folder when the name is spelt otherwise.
    const char* mode = readOnly ? "rb" : "r+b";
    std::string native = NativeSeparators(name);
    stream_ = std::fopen(native.c_str(), mode);
    if (!stream_) {
        const std::string resolved = NativePath(name);
        if (resolved != native) stream_ = std::fopen(resolved.c_str(), mode);
    }
    // A folder opens for reading on Linux but reads nothing: it is no file.
    struct stat info {};
    const bool stated = stream_ && ::fstat(::fileno(stream_), &info) == 0;
    if (stated && S_ISDIR(info.st_mode)) {
        std::fclose(stream_);
        stream_ = nullptr;
        throw ExceptionError("Could not open ", name, "(a folder, not a file)");
    }
    if (!stream_) {
        // Only now is the name looked for: a file that is there but cannot be
        // opened is an error, one that is not is the caller's to judge.
        if (!FileExists(name)) return false;
        throw ExceptionError("Could not open ", FailedOpenDetail(name).c_str(), "(exists)");
    }
    AttachBuffer(StreamBufferFor(stated ? &info : nullptr));
    readOnly_ = readOnly ? 1 : 0;
    sizeAtOpen_ = 0;
    // A plain file's size as the file system gives it: asking the stream
    // seeks to the end, which reads the file's last block, and back.
    if (readOnly && stated && S_ISREG(info.st_mode)) {
        sizeAtOpen_ = static_cast<int32_t>(info.st_size);
        readPosition_ = 0;
        return true;
    }
    if (readOnly) {
        std::fseek(stream_, 0, SEEK_END);
        sizeAtOpen_ = static_cast<int32_t>(std::ftell(stream_));
    }
    std::fseek(stream_, 0, SEEK_SET);
    return true;
}

void xrfile::OpenIn(const char* folder, const char* name, bool readOnly) {
    Open(JoinFolder(folder, name).c_str(), readOnly);
}

void xrfile::Reopen(bool readOnly) {
    xrstring name(fileName_);
    Open(name, readOnly);
}

void xrfile::Create(const char* name, bool insist) {
    if (stream_)
        throw ExceptionError("Trying to Create ", name, "which is already open as ", fileName_);
    TextForm = 0;
    fileName_ = name;
    readOnly_ = 0;
    lastWasWrite_ = false;
    readPosition_ = -1;
    std::string native = NativePath(name);
    stream_ = std::fopen(native.c_str(), "w+b");
    if (stream_) AttachBuffer(StreamBufferFor(nullptr));
    if (!stream_ && insist) throw ExceptionError("Could not Create ", name);
}

void xrfile::CreateIn(const char* folder, const char* name, bool insist) {
    Create(JoinFolder(folder, name).c_str(), insist);
}

void xrfile::Close() {
    if (!stream_) return;
    int failed = std::fclose(stream_);
    stream_ = nullptr;
    DropBuffer();
    readPosition_ = -1;
    if (failed) throw ExceptionError("could not close ", fileName_);
}

int32_t xrfile::Where() const { return WhereImpl(); }

int32_t xrfile::Seek(int32_t position) {
    if (memoryMode_) return position;
    if (!stream_) throw ExceptionError("Seek on closed file");
    // Already there: seeking a stream asks the system even so. At the end of
    // the file it still seeks, which clears the end mark for a file that grew.
    if (readOnly_ && readPosition_ >= 0 && position == readPosition_ && !std::feof(stream_)) return position;
    const bool moved = std::fseek(stream_, position, SEEK_SET) == 0;
    readPosition_ = moved && readOnly_ && position >= 0 ? position : -1;
    if (!moved && std::ferror(stream_)) throw ExceptionError(std::strerror(errno));
    lastWasWrite_ = false;
    return position;
}

int32_t xrfile::SeekFromEnd(int32_t offset) {
    if (memoryMode_) return offset;
    if (!stream_) throw ExceptionError("Seek on closed file");
    lastWasWrite_ = false;
    readPosition_ = -1;
    if (std::fseek(stream_, offset, SEEK_END) != 0) return -1;
    return static_cast<int32_t>(std::ftell(stream_));
}

int32_t xrfile::Size() {
    // Nothing of a file opened to read waits in the stream to be written.
    struct stat info {};
    if (stream_ && readOnly_ && ::fstat(::fileno(stream_), &info) == 0 && S_ISREG(info.st_mode))
        return static_cast<int32_t>(info.st_size);
    int32_t here = Where();
    std::fseek(stream_, 0, SEEK_END);
    int32_t size = static_cast<int32_t>(std::ftell(stream_));
    std::fseek(stream_, here, SEEK_SET);
    readPosition_ = -1;
    lastWasWrite_ = false;
    return size;
}

int xrfile::SetSize(int32_t size) {
    if (!stream_ || std::fflush(stream_) != 0 || size < 0 || ::ftruncate(::fileno(stream_), size) != 0)
        throw ExceptionError("Could not set new filesize", size);
    return 1;
}

bool xrfile::AtEnd() {
    if (readOnly_) return Where() >= sizeAtOpen_;
    return Where() == Size();
}

int xrfile::ReadLine(char* buffer, int maximum) {
    int stored = 0;
    bool any = false;
    char c;
    while (Read(&c, 1, false) == 1) {
        any = true;
        if (c == '\r') continue;
        if (c == '\n') {
            buffer[stored] = '\0';
            return stored;
        }
        if (stored < maximum - 1) buffer[stored++] = c;
    }
    if (maximum > 0) buffer[stored] = '\0';
    return any ? stored + 1 : 0;
}

int xrfile::ReadText(char* buffer, int maximum, bool insist) {
    int consumed = 0, stored = 0;
    char c;
    while (consumed < maximum) {
        if (Read(&c, 1, insist) != 1) break;
        ++consumed;
        if (c == '\n') {
            buffer[stored] = '\0';
            return consumed - 1;
        }
        if (c == '\r') continue;
        buffer[stored++] = c;
        if (c == '\0') return consumed;
    }
    buffer[stored] = '\0';
    return consumed;
}

void xrfile::CopyTo(xrfile* destination, int mode, int32_t size, CopyCallback callback) {
    if (size == -1) size = Size();
    if (size < 0) size = 0;
    size_t bufferSize = size > 0 ? static_cast<size_t>(size) : 1;
    char* buffer = nullptr;
    while (!(buffer = new (std::nothrow) char[bufferSize])) {
        if (bufferSize <= 999) throw ExceptionError("Could Not allocate memory");
        bufferSize = bufferSize / 4 * 3;
    }
    struct Release {
        char* p;
        ~Release() { delete[] p; }
    } release{buffer};
    const int32_t chunk = static_cast<int32_t>(bufferSize);

    if (mode == 0) {
        int32_t copied = 0;
        while (!AtEnd() && copied < size) {
            int32_t want = std::min(chunk, size - copied);
            int got = Read(buffer, want, false);
            if (got <= 0) break;  // the file shrank under us
            destination->Write(buffer, got);
            copied += got;
        }
        Close();
        destination->Close();
    } else if (mode == 1 || mode == 2) {
        throw ExceptionError("Cannot USE_COMMONFILE with Compress/Decompress. It just won't work");
    } else if (mode == 3) {
        if (!callback) throw ExceptionError("CopyFile DestFunction not found");
        while (!AtEnd() && Where() < size) {
            int32_t want = std::min(chunk, size - Where());
            int got = Read(buffer, want, false);
            if (got <= 0) break;
            callback(got, buffer, *this, destination);
        }
        Close();
        if (destination) destination->Close();
    }
}

uint32_t xrfile::Checksum(int32_t tail) {
    int32_t here = Where();
    int32_t end = Size() - tail;
    uint32_t sum = 0;
    char block[1024];
    Seek(0);
    for (int32_t position = 0; position < end;) {
        int n = static_cast<int>(std::min<int32_t>(sizeof block, end - position));
        Read(block, n, true);
        for (int i = 0; i < n; ++i) {
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(block[i])));
            bool feedback = (sum & kChecksumFeedbackBit) != 0;
            sum = (sum << 1) | (feedback ? 1u : 0u);
            sum ^= kChecksumMix;
        }
        position += n;
    }
    Seek(here);
    return sum;
}

xrstring xrfile::PathInSameFolder(const char* name) const {
    const char* text = fileName_.GetData();
    const char* cut = std::strrchr(text, '\\');
    if (!cut) cut = std::strchr(text, ':');
    xrstring result;
    if (cut) result.AssignText(text, 0, static_cast<int>(cut - text) + 1);
    result += name;
    return result;
}

bool FileExists(const char* name) {
    struct stat st;
    return ::stat(NativeSeparators(name).c_str(), &st) == 0 || ::stat(NativePath(name).c_str(), &st) == 0;
}

bool FileExistsIn(const char* folder, const char* name) {
    if (!folder || !*folder) return FileExists(name);
    return FileExists(JoinFolder(folder, name).c_str());
}

void RemoveFile(const char* name) { ::unlink(NativePath(name).c_str()); }

void RemoveFileIn(const char* folder, const char* name) {
    if (!folder || !*folder)
        RemoveFile(name);
    else
        RemoveFile(JoinFolder(folder, name).c_str());
}

void MakePath(const char* path) {
    std::string text(path ? path : "");
    if (text.size() > 1023) text.resize(1023);
    size_t start = 0;
    if (text.size() >= 2 && text[1] == ':') start = 2;
    if (start < text.size() && text[start] == '\\') ++start;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] != '\\' && text[i] != '/') continue;
        std::string prefix = text.substr(0, i);
        if (prefix.empty() || FileExists(prefix.c_str())) continue;
        ::mkdir(NativePath(prefix.c_str()).c_str(), 0777);
    }
}

bool EnterFolder(const char* path) {
    if (!FileExists(path)) {
        // The whole path is wanted, its last part included.
        std::string whole = path ? path : "";
        if (!whole.empty() && whole.back() != '\\' && whole.back() != '/') whole += '\\';
        MakePath(whole.c_str());
    }
    return ::chdir(NativePath(path).c_str()) == 0;
}

bool EnterFolders(const char* first, const char* second) {
    if (!EnterFolder(first)) return false;
    if (EnterFolder(second)) return true;
    if (::chdir("..") != 0) return false;
    return false;
}

void CopyFile(const char* source, const char* destination) {
    xrfile from, to;
    try {
        from.Open(source, true);
    } catch (const ExceptionError& e) {
        throw ExceptionError("Copyfile source file,", e);
    }
    try {
        to.Create(destination, true);
        from.CopyTo(&to, 0, -1, nullptr);
    } catch (const ExceptionError& e) {
        throw ExceptionError("CopyFile destination file,", e);
    }
}

void FlushAll() { std::fflush(nullptr); }
