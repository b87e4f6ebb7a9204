#pragma once
// The DesktopOpener of the running program: the desktop's handler for a file
// or a web address.

#include "platform/desktop_opener.h"

class QtDesktopOpener : public DesktopOpener {
public:
    bool open(const std::string& path) override;
};
