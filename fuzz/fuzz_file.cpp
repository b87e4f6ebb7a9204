/*
 * Gives the process one temporary folder, made when first asked for and removed at normal exit.
 * WriteInput and RemoveInput both go through EnterFolder, so each call also makes that folder the
 * working one again. A folder or file that cannot be made aborts the run.
 */
#include "fuzz/fuzz_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellomark-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

struct Folder {
    std::string path = MakeFolder();
    ~Folder() {
        std::error_code ignored;
        // Steps out of the folder before deleting it; errors are dropped because a destructor must
        // not throw.
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(path, ignored);
    }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

}  // namespace

const std::string& EnterFolder() {
    const std::string& path = TheFolder().path;
    std::filesystem::current_path(path);
    return path;
}

void WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
    std::filesystem::path path = std::filesystem::path(EnterFolder()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::perror(path.c_str());
        std::abort();
    }
}

void RemoveInput(const std::string& relative) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(EnterFolder()) / relative, ignored);
}

}  // namespace fuzz
