#pragma once
// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes. EnterFolder makes it the working folder until the
// object goes, when the earlier working folder comes back.

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& relative) const { return path_ + "/" + relative; }
    void Enter();

    // Small helpers for arranging and inspecting fixtures.
    void WriteFile(const std::string& relative, const std::string& content) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

// Sets TZ for the life of the object and restores the earlier value.
class PinnedTimeZone {
public:
    explicit PinnedTimeZone(const char* zone);
    ~PinnedTimeZone();

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// Waits until the coarse clock the file system stamps inode change times with
// has passed now: a file changed before the call then bears a change time the
// engine trusts to show the next change.
void AwaitNextFileTimeTick();
