#pragma once
// Opens a document (a PDF, a company page) with the desktop's own program.
// The real one lives in the frame; tests pass a recorder instead.

#include <string>

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // path is a local file (UTF-8) or an http(s) address; false when nothing opened it.
    virtual bool open(const std::string& path) = 0;
};
