/*
 * Takes a snapshot of a folder's matching files and then steps through it. FindFirst splits the
 * pattern at its last slash, filters the entries through WildcardMatchNoCase, sorts the names and
 * hands over to FindNext, so later changes in the folder do not show until FindFirst runs again.
 */
#include "engine/base/xrdir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "engine/base/case_insensitive_path.h"
#include "engine/base/text_codes.h"

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

}  // namespace

bool WildcardMatchNoCase(const char* pattern, const char* name) {
    // Iterative match with one backtrack point for the last "*".
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && AsciiLower(*pattern) == AsciiLower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            // The last star takes one character more and the match starts over behind it: "*ab" on
            // "aab" fails at the second "a", then succeeds from there.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // "*.*" also takes names without a dot, as the Windows listing does.
    if (*pattern == '.' && pattern[1] == '*' && pattern[2] == '\0') return true;
    return *pattern == '\0';
}

bool xrdir::FindFirst(const char* pattern) {
    found_.clear();
    next_ = 0;
    std::string text = NativeSeparators(pattern);
    size_t slash = text.rfind('/');
    // The slash stays on the folder, since entry names are appended without a separator.
    std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    std::string mask = slash == std::string::npos ? text : text.substr(slash + 1);
    std::string nativeFolder = folder.empty() ? std::string() : NativePath(folder.c_str());

    DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
    if (!dir) return false;
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        if (!WildcardMatchNoCase(mask.c_str(), entry->d_name)) continue;
        struct stat st;
        std::string full = nativeFolder + entry->d_name;
        // stat follows symbolic links, so a link to a regular file is listed too.
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found_.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(found_.begin(), found_.end(), LessNoCase);
    return FindNext();
}

bool xrdir::FindNext() {
    if (next_ >= found_.size()) return false;
    // next_ is one past the current name; at the end it stays put, so FoundName keeps giving the
    // last name.
    ++next_;
    return true;
}

// The pointer goes stale at the next FindFirst, which clears found_.
const char* xrdir::FoundName() const { return next_ ? found_[next_ - 1].c_str() : ""; }
