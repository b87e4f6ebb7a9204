#include "engine/base/file_ini.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/whole_file.h"

namespace {

constexpr size_t kLineMax = 4096;  // characters kept of a line

}  // namespace

FileIni::FileIni(const char* name) : name_(name) { Load(); }

void FileIni::Load() {
    lines_.clear();
    if (!ReadWholeFile(name_, text_)) {
        text_.clear();
        return;
    }
    Parse();
}

void FileIni::Parse() {
    const size_t size = text_.size();
    // Room for the zero byte that ends a last line without its line feed.
    text_.push_back('\0');
    lines_.reserve(static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
    char* const text = text_.data();
    std::string_view section;
    // Each line is copied down over itself: carriage returns anywhere in it
    // go, characters past the longest line go, and a zero byte ends it where
    // its line feed stood. A zero byte within a line ends it there too.
    size_t out = 0;
    for (size_t at = 0; at < size;) {
        char* const line = text + out;
        size_t stored = 0;
        while (at < size) {
            const char c = text[at++];
            if (c == '\r') continue;
            if (c == '\n') break;
            if (stored < kLineMax) line[stored++] = c;
        }
        line[stored] = '\0';
        out += stored + 1;
        if (const char* equals = std::strchr(line, '=')) {
            lines_.push_back({section, std::string_view(line, static_cast<size_t>(equals - line)), equals + 1});
        } else if (const char* open = std::strchr(line, '[')) {
            if (const char* close = std::strchr(open + 1, ']'))
                section = std::string_view(open + 1, static_cast<size_t>(close - open - 1));
        }
    }
}

const FileIni::Line* FileIni::Find(const char* section, const char* key) const {
    const std::string_view wantedSection = section ? section : "";
    const std::string_view wantedKey = key ? key : "";
    for (auto entry = lines_.rbegin(); entry != lines_.rend(); ++entry)
        if (entry->key == wantedKey && entry->section == wantedSection) return &*entry;
    return nullptr;
}

bool FileIni::GetString(const char* section, const char* key, xrstring& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    value = entry->value;
    return true;
}

bool FileIni::GetFloat(const char* section, const char* key, float& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    value = static_cast<float>(std::strtod(entry->value, nullptr));
    return true;
}
