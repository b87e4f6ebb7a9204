#pragma once
// A desktop opener that opens nothing and keeps what it was asked to open.

#include <string>
#include <vector>

#include "platform/desktop_opener.h"

class RecordingOpener : public DesktopOpener {
public:
    bool open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    std::vector<std::string> opened;
};
