#pragma once
// Lists the ordinary files of a folder whose names match a pattern such as
// "*.dis" or "users\\*.log", without regard to case. Dot-files, folders and other
// non-regular entries are skipped; names come in case-insensitive order.

#include <string>
#include <vector>

#include "engine/base/xrfile.h"

class xrdir : public xrfile {
public:
    xrdir() = default;
    ~xrdir() override = default;

    bool FindFirst(const char* pattern);
    bool FindNext();
    // The name found last, without its folder.
    const char* FoundName() const;

private:
    std::vector<std::string> found_;
    size_t next_ = 0;
};

// Windows wildcard match ("*" and "?"), letters compared without case.
bool WildcardMatchNoCase(const char* pattern, const char* name);
