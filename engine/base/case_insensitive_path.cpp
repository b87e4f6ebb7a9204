/*
 * Maps a Windows-style file name to a path on a disk that tells upper from lower case. NativePath
 * rewrites the separators, returns the name at once when it is empty or exists, and otherwise
 * rebuilds it from left to right, asking FindNoCase about a component that is not there as
 * spelled. A corrected component becomes part of the folder searched for the next one, so the
 * order matters.
 */
#include "engine/base/case_insensitive_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/text_codes.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing and keeps its spelling.
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals component without regard to case; when
// several do, the first in byte order, so the choice does not depend on the disk.
bool FindNoCase(const std::string& folder, const std::string& component, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::vector<std::string> hits;
    while (dirent* entry = ::readdir(dir)) {
        if (EqualNoCase(entry->d_name, component.c_str())) hits.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (hits.empty()) return false;
    found = *std::min_element(hits.begin(), hits.end());
    return true;
}

}  // namespace

bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    // Equal only when both strings end together: "ab" against "abc" stops at the terminator
    // against 'c' and gives false.
    return *a == *b;
}

std::string NativeSeparators(const char* name) {
    std::string path = name ? name : "";
    // "C:\Data\x.dat" ends up as "/Data/x.dat", but "C:x.dat" as the relative "x.dat".
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        path.erase(0, 2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string NativePath(const char* name) {
    std::string path = NativeSeparators(name);
    if (path.empty() || Exists(path)) return path;

    // Walk the components; once one matches nothing, the rest are kept as given.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool resolving = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string component = path.substr(pos, slash - pos);
        bool last = slash == path.size();
        if (!component.empty()) {
            std::string folder = result;
            std::string candidate = result + component;
            if (resolving && component != "." && component != ".." && !Exists(candidate)) {
                std::string found;
                if (FindNoCase(folder, component, found))
                    candidate = result + found;
                else
                    resolving = false;
            }
            result = candidate;
        }
        if (!last) {
            if (!result.empty() && result.back() != '/') result += '/';
        }
        // After the last component slash is size(), so pos becomes size() + 1 and ends the loop.
        pos = slash + 1;
    }
    return result;
}
