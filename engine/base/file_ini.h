#pragma once
// Reader of Windows-style ini files ("[Section]" lines and "key=value" lines),
// used for the provincial tax file. Keys and sections compare byte for byte.

#include <string>

#include "engine/base/xrstring.h"

class FileIni {
public:
    // Short texts, as an ini file's mostly are, are kept without an
    // allocation of their own.
    struct Line {
        Line* next = nullptr;
        std::string section;
        std::string key;
        std::string value;
    };

    // Stores the name and loads the file.
    explicit FileIni(const char* name);
    ~FileIni();
    FileIni(const FileIni&) = delete;
    FileIni& operator=(const FileIni&) = delete;

    // Drops every entry and reads the file again; a missing file leaves none.
    void Load();
    bool IsLoaded() const { return first_ != nullptr; }

    // The first entry in list order; entries are listed newest first, so of
    // several equal keys of a section the last in the file wins.
    const Line* Find(const char* section, const char* key) const;
    bool GetString(const char* section, const char* key, xrstring& value) const;
    // The value as a C floating-point number (0 when it does not parse); false
    // and value unchanged when the entry is absent.
    bool GetFloat(const char* section, const char* key, float& value) const;

private:
    void Free();

    xrstring name_;
    Line* first_ = nullptr;
};
