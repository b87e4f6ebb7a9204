/*
 * Creates and removes a uniquely named folder, moves the process in and out of it, and reads and
 * writes files by paths relative to it. The working folder and TZ belong to the whole process, so
 * objects that change them must be destroyed in reverse order of use.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vellomark-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Leaves before removing; an empty previous_ means Enter was never called.
    if (!previous_.empty()) {
        if (chdir(previous_.c_str()) != 0) std::abort();
    }
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::Enter() {
    // A second Enter keeps the folder saved by the first.
    if (previous_.empty()) previous_ = fs::current_path().string();
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

void TempFolder::WriteFile(const std::string& relative, const std::string& content) const {
    fs::path p = PathOf(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string TempFolder::ReadFile(const std::string& relative) const {
    std::ifstream in(PathOf(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::Exists(const std::string& relative) const { return fs::exists(PathOf(relative)); }

void TempFolder::MakeFolder(const std::string& relative) const {
    fs::create_directories(PathOf(relative));
}

PinnedTimeZone::PinnedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("TZ", zone, 1);
    tzset();
}

PinnedTimeZone::~PinnedTimeZone() {
    if (hadPrevious_)
        setenv("TZ", previous_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void AwaitNextFileTimeTick() {
    struct timespec changed {}, now {};
    ::clock_gettime(CLOCK_REALTIME, &changed);
    // The coarse clock lags the precise one: after a change at 5.003 s, a reading of 5.003 still
    // waits and 5.004 ends the loop.
    do {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (now.tv_sec < changed.tv_sec || (now.tv_sec == changed.tv_sec && now.tv_nsec <= changed.tv_nsec));
}
