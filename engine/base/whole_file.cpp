#include "engine/base/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/xrfile.h"

namespace {

// Larger than the small files read this way, so that one read mostly takes
// them whole and the next is not needed.
constexpr size_t kChunkBytes = 4096;

// False on a failed read: a folder opens on Linux, then refuses to be read.
bool ReadDescriptor(int descriptor, std::string& bytes) {
    char chunk[kChunkBytes];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        bytes.append(chunk, static_cast<size_t>(got));
        // A plain file gives all it holds up to the count asked: a read that
        // leaves the buffer unfilled has met the end.
        if (static_cast<size_t>(got) < sizeof chunk) return true;
    }
}

// The way of every other file: the name looked up without regard to case,
// each failure worded as the engine words it.
bool ReadThroughStream(const char* name, std::string& bytes) {
    xrfile file;
    if (!file.OpenIfExists(name, true)) return false;
    const int32_t size = file.KnownSize();
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        const int got = file.Read(bytes.data(), size, false);
        bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
    }
    file.Close();
    return true;
}

}  // namespace

size_t ReadFileAt(int descriptor, void* buffer, size_t count, int64_t position) {
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, out + done, count - done, static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool ReadWholeFile(const char* name, std::string& bytes) {
    bytes.clear();
    const int descriptor = ::open(NativeSeparators(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        const bool read = ReadDescriptor(descriptor, bytes);
        ::close(descriptor);
        if (read) return true;
        bytes.clear();
    }
    // Not found as spelt, a folder in its place, or no right to it: rare, and
    // the stream knows how each is told.
    return ReadThroughStream(name, bytes);
}
