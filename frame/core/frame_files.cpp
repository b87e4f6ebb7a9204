/*
 * File operations that report failure through their result: they use error codes and stream states
 * where the library could otherwise throw. Names go through NativePath before they reach the
 * library.
 */
#include "frame/core/frame_files.h"

#include <filesystem>
#include <fstream>

#include "engine/base/case_insensitive_path.h"

namespace fs = std::filesystem;

namespace FrameFiles {

// A folder of that name counts as not existing.
bool Exists(const std::string& name) {
    std::error_code ignored;
    return fs::is_regular_file(NativePath(name.c_str()), ignored);
}

bool CopyIfMissing(const std::string& from, const std::string& to) {
    if (Exists(to) || !Exists(from)) return false;
    std::error_code error;
    // skip_existing keeps a target that appears after the test above.
    fs::copy_file(NativePath(from.c_str()), NativePath(to.c_str()), fs::copy_options::skip_existing, error);
    return !error;
}

// Also false when there was nothing to remove.
bool Delete(const std::string& name) {
    std::error_code error;
    return fs::remove(NativePath(name.c_str()), error);
}

bool CreateEmpty(const std::string& name) {
    std::ofstream out(NativePath(name.c_str()), std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

bool MakeFolder(const std::string& name) {
    std::error_code error;
    fs::create_directories(NativePath(name.c_str()), error);
    // The call's own result is false for a folder that already exists, so only the error decides.
    return !error;
}

std::string ReadHead(const std::string& name, size_t size) {
    std::ifstream in(NativePath(name.c_str()), std::ios::binary);
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the buffer to the bytes read; a file that cannot be opened gives an empty text.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace FrameFiles
