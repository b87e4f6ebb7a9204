#pragma once
// A data set for the benches: written by the demo data program into a
// temporary folder, its files dated an hour back as an installed set is some
// time after its install (the engine trusts only settled times).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace bench_data {

inline struct timespec HourBack() { return {time(nullptr) - 3600, 0}; }

inline void SettleFolder(const std::string& folder) {
    const struct timespec times[2] = {HourBack(), HourBack()};
    ::utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

inline void Settle(const std::string& folder) {
    const struct timespec times[2] = {HourBack(), HourBack()};
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
    SettleFolder(folder);
}

// Dating the folder back stamps its change time now; a folder settled long
// ago bears one from before the file system's current tick.
inline void AwaitNextTick() {
    struct timespec changed {}, now {};
    ::clock_gettime(CLOCK_REALTIME, &changed);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (now.tv_sec < changed.tv_sec || (now.tv_sec == changed.tv_sec && now.tv_nsec <= changed.tv_nsec));
}

// A new temporary folder holding the demo data (the largest set with largest).
inline std::string WriteDataSet(const char* pattern, bool largest) {
    std::string name = pattern;
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    const std::string command = std::string("\"") + VELLOMARK_DEMO_DATA_PROGRAM + "\" " +
                                (largest ? "--largest " : "") + "\"" + name + "\" > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the demo data program failed");
    return name;
}

}  // namespace bench_data
