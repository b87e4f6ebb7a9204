#include "engine/base/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/exception_error.h"
#include "engine/base/folder_lock.h"
#include "engine/base/xrfile.h"

void ReplaceFileContents(const char* name, const void* bytes, size_t count) {
    std::string native = NativePath(name);
    // Every program on the folder writes through the same temporary name, so
    // only one of them may be between writing it and renaming it.
    FolderLock lock(name);
    std::string temp = native + ".tmp";
    struct stat old;
    bool haveMode = ::stat(native.c_str(), &old) == 0;
    try {
        xrfile out;
        out.Create(temp.c_str(), true);
        if (count) out.Write(bytes, static_cast<int>(count));
        out.Close();
        int fd = ::open(temp.c_str(), O_RDONLY);
        bool synced = fd >= 0 && ::fsync(fd) == 0;
        int error = errno;
        if (fd >= 0) ::close(fd);
        if (!synced) throw ExceptionError("Could not write ", name, std::strerror(error));
        if (haveMode) ::chmod(temp.c_str(), old.st_mode & 07777);
        if (std::rename(temp.c_str(), native.c_str()) != 0)
            throw ExceptionError("Could not replace ", name, std::strerror(errno));
    } catch (const ExceptionError&) {
        ::unlink(temp.c_str());
        throw;
    }
}
