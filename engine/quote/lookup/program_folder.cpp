#include "engine/quote/lookup/program_folder.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string MainProgramFileName() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path));
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(path)) return {};
    return std::string(path, static_cast<size_t>(length));
}

// Empty when the address lies in no loaded module.
std::string ModuleFileName(const void* module) {
    if (!module) return MainProgramFileName();
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(module, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map) return {};
    // The main program's entry carries no name of its own.
    if (!map->l_name || !map->l_name[0]) return MainProgramFileName();
    char resolved[PATH_MAX];
    if (!::realpath(map->l_name, resolved)) return {};
    return resolved;
}

}  // namespace

int GetProgramFolder(const void* module, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    std::string name = ModuleFileName(module);
    // A cut-off name would give a wrong folder; no folder is the safer answer.
    if (name.empty() || name.size() >= static_cast<size_t>(size)) return 0;
    std::replace(name.begin(), name.end(), '/', '\\');
    const size_t lastBackslash = name.rfind('\\');
    if (lastBackslash != std::string::npos) name.resize(lastBackslash + 1);
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<int>(name.size());
}
