// How long an agent waits, against how long reading the files takes: for every
// single-life and critical-illness category of the demo data and of the largest
// set the product index takes, a steady whole-category lookup (a 35-year-old
// male non-smoker at 250,000) beside reading its category's files (COMP, RATE,
// COMPANY.DAT and, for return of premium, ROPFT.000) from the page cache in the
// same run; the first lookup after a warm start; the engine's start (VellomarkInit)
// warm and with an index rebuild, each beside reading the files it reads. Min
// and median of several runs, pinned to two cores. Each data set is written by
// the demo data program into a temporary folder, its files dated an hour back
// as an installed set is.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/data_folder.h"
#include "bench/engine_probe.h"
#include "bench/lookup_call.h"
#include "bench/timing.h"
#include "engine/api/api_state.h"
#include "engine/api/exports.h"
#include "engine/base/xrdatetime.h"
#include "engine/quote/lookup/engine.h"
#include "engine/quote/lookup/lookup.h"
#include "tools/demo_data/demo_tables.h"

namespace {

namespace fs = std::filesystem;

// The machine is shared: enough runs that a busy moment does not set the minimum.
constexpr int kRuns = 41;
constexpr int kStartRuns = 21;

void ReadFiles(const std::vector<std::string>& names) { ReadWholeFiles(names); }

std::vector<std::string> Existing(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (fs::exists(name)) found.push_back(name);
    return found;
}

std::vector<std::string> Matching(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

void Print(const char* what, Figures work, Figures read) {
    std::printf("  %-34s %8.2f %8.2f ms   read %7.3f %7.3f ms   ratio %6.1f %6.1f\n", what, work.min, work.median,
                read.min, read.median, work.min / read.min, work.median / read.median);
}

class DataSet {
public:
    explicit DataSet(bool largest) : largest_(largest) {
        folder_ = bench_data::WriteDataSet("/tmp/vellomark-bench-XXXXXX", largest);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        Settle();
    }

    static void Settle() { bench_data::Settle("."); }
    static void SettleFolder() { bench_data::SettleFolder("."); }
    // Dating files back changes their change times, and the start-up image
    // stands for the files only as they were when it was written: one start,
    // a clock tick later, writes it again, as the first start after an
    // install does. Later starts find the folder as it is some time after
    // that: settled again (the first of them keeps its names in the image).
    void SettleAndImage() {
        Settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!Start('0')) throw std::runtime_error("the engine did not start");
        SettleFolder();
        AwaitNextTick();
    }
    static void AwaitNextTick() { bench_data::AwaitNextTick(); }

    ~DataSet() {
        CallEngineDestructor(0);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    bool Start(char set) {
        CallEngineDestructor(0);
        return VellomarkInit(nullptr, set, (folder_ + "/").c_str(), "PELL.PRM") == 1;
    }

    // VellomarkInit alone, as a program's start runs it: the engine started
    // before is ended, and prepare run, outside the time.
    Figures TimeStarts(const std::function<void()>& prepare, int runs = kStartRuns) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            CallEngineDestructor(0);
            prepare();
            bool started = false;
            times.push_back(Time(1, [&] {
                started = VellomarkInit(nullptr, '0', (folder_ + "/").c_str(), "PELL.PRM") == 1;
            }).min);
            if (!started) throw std::runtime_error("the engine did not start");
        }
        std::sort(times.begin(), times.end());
        return {times.front(), times[times.size() / 2]};
    }

    int LookUp(char letter) { return LookUpCategory(letter); }

    // Only lookups of one category, for a profiler to watch; with restart,
    // each the first after a start.
    void Repeat(char letter, int times, bool restart) {
        if (!Start('0')) throw std::runtime_error("the engine did not start");
        SettleAndImage();
        // Steady lookups run in a settled folder, as in the full run.
        if (!restart) Settle();
        std::vector<double> each;
        for (int i = 0; i < times; ++i) {
            if (restart) Start('0');
            each.push_back(Time(1, [&] { LookUp(letter); }).min);
        }
        std::sort(each.begin(), each.end());
        const Figures figures{each.front(), each[each.size() / 2]};
        std::printf("%d lookups of %c: min %.2f median %.2f ms\n", times, letter, figures.min, figures.median);
    }

    // Only warm starts, for a profiler to watch.
    void RepeatStarts(int times) {
        if (!Start('0')) throw std::runtime_error("the engine did not start");
        SettleAndImage();
        const Figures figures = TimeStarts([] {}, times);
        std::printf("%d warm starts: min %.3f median %.3f ms\n", times, figures.min, figures.median);
    }

    void Run() {
        std::printf("%s data set\n", largest_ ? "Largest" : "Demo");
        // What a warm start reads: the settings, index and tax files and the
        // start-up image, which stands for the company and return-of-premium
        // files while they are the ones it came from (those are only looked
        // at). A rebuild reads those two and every product file besides.
        const Figures rebuild = TimeStarts([] { std::fclose(std::fopen("index.tmp", "w")); });
        SettleAndImage();
        const Figures warm = TimeStarts([] {});
        const std::vector<std::string> startFiles = Existing({"PELL.PRM", "ZEB.PRM", "PROVTAX.INI", "DECODED.000"});
        if (startFiles.back() != "DECODED.000") std::printf("  (no start-up image was written)\n");
        std::vector<std::string> rebuildFiles = Existing({"PELL.PRM", "ZEB.PRM", "PROVTAX.INI", "COMPANY.DAT", "ROPFT.000"});
        for (const std::string& name : Matching("COMP")) rebuildFiles.push_back(name);
        for (const std::string& name : Matching("PELL.PR")) rebuildFiles.push_back(name);
        Print("start with index rebuild", rebuild, Time(kRuns, [&] { ReadFiles(rebuildFiles); }));
        Print("start, warm", warm, Time(kRuns, [&] { ReadFiles(startFiles); }));

        // The first lookup alone, each after a start of its own.
        int rows = 0;
        std::vector<double> firsts;
        for (int i = 0; i < kStartRuns; ++i) {
            Start('0');
            firsts.push_back(Time(1, [&] { rows = LookUp('5'); }).min);
        }
        std::sort(firsts.begin(), firsts.end());
        const Figures first{firsts.front(), firsts[firsts.size() / 2]};
        Figures steadyFive{};
        for (const DemoCategory& category : DemoCategories()) {
            if (!Start(category.set)) throw std::runtime_error("the engine did not start");
            Settle();
            const std::string letter(1, category.letter);
            std::string digit(1, category.set);
            std::vector<std::string> files = {"COMP.D" + digit + letter, "RATE.D" + digit + letter, "COMPANY.DAT"};
            // The largest set holds only the categories the index takes.
            if (!fs::exists(files[0])) continue;
            if (category.kind == PlanKind::ReturnOfPremium) files.push_back("ROPFT.000");
            LookUp(category.letter);
            const Figures steady = Time(kRuns, [&] { rows = LookUp(category.letter); });
            if (category.set == '0' && category.letter == '5') steadyFive = steady;
            char what[80];
            std::snprintf(what, sizeof what, "set %c %-16s %4d rows", category.set, category.shortName, rows);
            Print(what, steady, Time(kRuns, [&] { ReadFiles(files); }));
        }
        std::printf("  %-34s %8.2f %8.2f ms   steady %5.2f %5.2f ms   ratio %6.1f %6.1f\n",
                    "first lookup after start (set 0 5)", first.min, first.median, steadyFive.min, steadyFive.median,
                    first.min / steadyFive.min, first.median / steadyFive.median);
        CallEngineDestructor(0);
    }

private:
    bool largest_;
    std::string folder_;
    fs::path previous_;
};

}  // namespace

// With "--repeat <letter> <times>", only looks up one category of the largest
// set again and again; "--first" in place of "--repeat" starts the engine
// before each; "--starts <times>" only starts it.
// "--probe ..." is one fresh process of the wait bench (engine_probe.h).
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--probe") return RunEngineProbe(argc - 1, argv + 1);
    PinToTwoCores();
    setenv("TZ", "UTC", 1);
    SetEngineClock(BenchQuoteDay);
    std::printf("min and median of %d runs (starts %d); the last columns compare with reading the files\n", kRuns,
                kStartRuns);
    if (argc == 4 && (std::string(argv[1]) == "--repeat" || std::string(argv[1]) == "--first")) {
        DataSet(true).Repeat(argv[2][0], std::atoi(argv[3]), std::string(argv[1]) == "--first");
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--starts") {
        DataSet(true).RepeatStarts(std::atoi(argv[2]));
        return 0;
    }
    for (bool largest : {false, true}) DataSet(largest).Run();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
    SetEngineClock(nullptr);
    return 0;
}
