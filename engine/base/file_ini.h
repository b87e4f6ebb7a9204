#pragma once
// Reader of Windows-style ini files ("[Section]" lines and "key=value" lines),
// used for the provincial tax file. Keys and sections compare byte for byte.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/xrstring.h"

class FileIni {
public:
    // One "key=value" line: views into the file's bytes, which the reader
    // keeps, so that a line costs no allocation of its own.
    struct Line {
        std::string_view section;
        std::string_view key;
        const char* value = "";  // to the end of its line
    };

    // Stores the name and loads the file.
    explicit FileIni(const char* name);
    FileIni(const FileIni&) = delete;
    FileIni& operator=(const FileIni&) = delete;

    // Drops every entry and reads the file again; a missing file leaves none.
    void Load();
    bool IsLoaded() const { return !lines_.empty(); }

    // Of several equal keys of a section, the last in the file.
    const Line* Find(const char* section, const char* key) const;
    bool GetString(const char* section, const char* key, xrstring& value) const;
    // The value as a C floating-point number (0 when it does not parse); false
    // and value unchanged when the entry is absent.
    bool GetFloat(const char* section, const char* key, float& value) const;

private:
    void Parse();

    xrstring name_;
    // The file's bytes, each line cut to what it holds and ended by a zero
    // byte in place.
    std::string text_;
    std::vector<Line> lines_;  // in file order
};
