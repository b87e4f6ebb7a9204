#include "engine/base/file_ini.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/xrfile.h"

namespace {

constexpr int kLineBytes = 4097;  // lines of up to 4,096 characters

}  // namespace

FileIni::FileIni(const char* name) : name_(name) { Load(); }

FileIni::~FileIni() { Free(); }

void FileIni::Free() {
    // Freed one by one: a long file must not recurse through its whole list.
    while (first_) {
        Line* next = first_->next;
        delete first_;
        first_ = next;
    }
}

void FileIni::Load() {
    Free();
    // Read whole, then taken line by line as xrfile::ReadLine would give
    // them: reading it through the stream asked the file's position at every line.
    std::string bytes;
    {
        xrfile file;
        // A missing file is no error; the failed opening tells, without a
        // look for the name before it.
        if (!file.OpenIfExists(name_, true)) return;
        // Opened to read: its size as it was opened, which the opening learnt.
        const int32_t size = file.KnownSize();
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        if (size > 0) bytes.resize(static_cast<size_t>(std::max(file.Read(bytes.data(), size, false), 0)));
        file.Close();
    }
    char line[kLineBytes];
    std::string section;
    for (size_t at = 0; at < bytes.size();) {
        int stored = 0;
        while (at < bytes.size()) {
            const char c = bytes[at++];
            if (c == '\r') continue;
            if (c == '\n') break;
            if (stored < kLineBytes - 1) line[stored++] = c;
        }
        line[stored] = '\0';
        if (const char* equals = std::strchr(line, '=')) {
            Line* entry = new Line;
            entry->section = section;
            entry->key.assign(line, static_cast<size_t>(equals - line));
            entry->value = equals + 1;
            entry->next = first_;
            first_ = entry;
        } else if (const char* open = std::strchr(line, '[')) {
            if (const char* close = std::strchr(open + 1, ']'))
                section.assign(open + 1, static_cast<size_t>(close - open - 1));
        }
    }
}

const FileIni::Line* FileIni::Find(const char* section, const char* key) const {
    if (!section) section = "";
    if (!key) key = "";
    for (const Line* entry = first_; entry; entry = entry->next)
        if (entry->section == section && entry->key == key) return entry;
    return nullptr;
}

bool FileIni::GetString(const char* section, const char* key, xrstring& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    value = entry->value.c_str();
    return true;
}

bool FileIni::GetFloat(const char* section, const char* key, float& value) const {
    const Line* entry = Find(section, key);
    if (!entry) return false;
    value = static_cast<float>(std::strtod(entry->value.c_str(), nullptr));
    return true;
}
