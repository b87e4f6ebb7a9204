// What an agent waits for, each beside the bare platform doing the same work
// in the same run, so that a busy machine weighs on both sides:
// - the engine in fresh processes: a start and exit against reading the files
//   a start reads; a start and a lookup of the biggest category against
//   reading those files and the category's too;
// - the windows on Qt's offscreen platform: the program's start to its main
//   window painted against a bare Qt program showing an empty main window; F3
//   to the comparison grid painted with every row of the category a new
//   session opens it on against a plain table view over a model of the same
//   rows of text; the first row opened in a single-product window against a
//   window of labels with the same texts; the print preview of a comparison
//   printout of up to ten pages, from the command to its first page painted,
//   against a bare QPainter drawing the same recorded page on a widget of
//   the same size; the printout saved as PDF against QPdfWriter writing the
//   same pages drawn by a bare QPainter;
// - the peak memory of a process with the set loaded and a comparison open.
// Ours and the baseline run by turns, each a fresh process; min and median.
// Run on the demo data and on the largest set, pinned to two cores.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/data_folder.h"
#include "bench/timing.h"
#include "tools/demo_data/demo_tables.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kEngineRuns = 21;
constexpr int kWindowRuns = 7;

int64_t NowNanoseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Child {
    int64_t spawned = 0;
    int64_t ended = 0;
    std::string output;
    long peakKilobytes = 0;
    double Milliseconds() const { return static_cast<double>(ended - spawned) / 1e6; }
};

// Runs a program in the current folder to its end, with its output.
Child Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // The children's notes go to a file, read when one fails.
    posix_spawn_file_actions_addopen(&actions, 2, "child-errors.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
    Child child;
    pid_t pid = 0;
    child.spawned = NowNanoseconds();
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed) throw std::runtime_error("cannot start " + arguments[0]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) child.output.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    child.ended = NowNanoseconds();
    child.peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : "") +
                                 " failed: see child-errors.txt in " + fs::current_path().string());
    return child;
}

Figures Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

struct Row {
    std::string what;
    Figures ours;
    Figures bare;
};

// Ours and the baseline by turns, after one of each unmeasured; each gives
// the milliseconds of one run.
Row Compare(const std::string& what, int runs, const std::function<double()>& ours,
            const std::function<double()>& bare) {
    ours();
    bare();
    std::vector<double> oursTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(ours());
        bareTimes.push_back(bare());
    }
    return {what, Summary(oursTimes), Summary(bareTimes)};
}

void PrintTable(const std::vector<Row>& rows) {
    std::printf("  %-46s %19s %19s %7s\n", "case", "ours min / median", "bare min / median", "ratio");
    for (const Row& row : rows)
        std::printf("  %-46s %8.2f / %8.2f %8.2f / %8.2f %7.2f\n", row.what.c_str(), row.ours.min, row.ours.median,
                    row.bare.min, row.bare.median, row.ours.median / row.bare.median);
}

std::vector<std::string> Existing(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (fs::exists(name)) found.push_back(name);
    return found;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The single-life category with the most rows, by the engine's own count.
char BiggestCategory(int& rows) {
    std::istringstream lines(Run({VELLOMARK_ENGINE_PROBE, "--probe", "rows"}).output);
    char letter = 0, biggest = 0;
    int count = 0;
    rows = -1;
    while (lines >> letter >> count)
        if (count > rows) {
            rows = count;
            biggest = letter;
        }
    if (!biggest) throw std::runtime_error("no category gave rows");
    return biggest;
}

void Measure(bool largest) {
    const std::string folder = bench_data::WriteDataSet("/tmp/vellomark-wait-bench-XXXXXX", largest);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    // The program finds its data beside itself.
    const std::string program = folder + "/vellomark";
    fs::copy_file(VELLOMARK_PROGRAM, program);
    // The downloader stands present, so that the start asks nothing; nothing
    // starts it, the data being recent.
    std::fclose(std::fopen("zebdown.exe", "w"));
    // The first start after an install rebuilds the index and writes the
    // start-up image; later starts find the folder settled again.
    bench_data::Settle(".");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Run({VELLOMARK_ENGINE_PROBE, "--probe", "start"});
    bench_data::SettleFolder(".");
    bench_data::AwaitNextTick();
    Run({VELLOMARK_ENGINE_PROBE, "--probe", "start"});

    int rows = 0;
    const char letter = BiggestCategory(rows);
    const DemoCategory* category = nullptr;
    for (const DemoCategory& each : DemoCategories())
        if (each.set == '0' && each.letter == letter) category = &each;
    if (!category) throw std::runtime_error("the biggest category is not a demo category");
    const std::string digits = std::string("0") + letter;
    std::vector<std::string> categoryFiles = {"COMP.D" + digits, "RATE.D" + digits, "COMPANY.DAT"};
    if (category->kind == PlanKind::ReturnOfPremium) categoryFiles.push_back("ROPFT.000");
    const std::vector<std::string> startFiles = Existing({"PELL.PRM", "ZEB.PRM", "PROVTAX.INI", "DECODED.000"});
    std::printf("%s data set, biggest category %c (%s): %d rows from the engine\n", largest ? "Largest" : "Demo",
                letter, category->name, rows);
    if (startFiles.back() != "DECODED.000") std::printf("  (no start-up image was written)\n");

    std::vector<Row> table;
    auto engine = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {VELLOMARK_ENGINE_PROBE, "--probe"});
        return [arguments] { return Run(arguments).Milliseconds(); };
    };
    table.push_back(Compare("engine start, fresh process", kEngineRuns, engine({"start"}),
                            engine(Joined({"read"}, startFiles))));
    table.push_back(Compare(std::string("engine start + lookup of ") + letter + ", fresh process", kEngineRuns,
                            engine({"lookup", std::string(1, letter)}),
                            engine(Joined(Joined({"read"}, startFiles), categoryFiles))));

    // A shown note: the child's clock at its paint, less the spawn.
    auto shown = [](std::vector<std::string> arguments) {
        return [arguments] {
            const Child child = Run(arguments);
            return static_cast<double>(std::stoll(child.output) - child.spawned) / 1e6;
        };
    };
    setenv("VELLOMARK_NOTE_SHOWN", "1", 1);
    table.push_back(Compare("program start to main window painted", kWindowRuns, shown({program}),
                            shown({VELLOMARK_BARE_QT, "main"})));
    unsetenv("VELLOMARK_NOTE_SHOWN");

    // F3 and the single-product window come from one probe run; the
    // baselines show the texts that run wrote.
    const std::string gridTexts = folder + "/grid-texts.txt";
    const std::string windowTexts = folder + "/window-texts.txt";
    std::vector<double> f3, single, table3, labels;
    std::vector<long> peaks;
    std::string width, height;
    int shownRows = 0;
    std::string shownCategory;
    auto probe = [&](bool measured) {
        std::istringstream out(
            Run({VELLOMARK_WINDOW_PROBE, "--probe", "f3", gridTexts, windowTexts}).output);
        std::string word;
        double f3Time = 0, singleTime = 0;
        long peak = 0;
        out >> word >> f3Time >> shownRows >> peak >> shownCategory >> word >> singleTime >> width >> height;
        if (!out) throw std::runtime_error("the window probe said nothing");
        if (!measured) return;
        f3.push_back(f3Time);
        single.push_back(singleTime);
        peaks.push_back(peak);
    };
    auto bare = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), VELLOMARK_BARE_QT);
        return std::stod(Run(arguments).output);
    };
    probe(false);
    bare({"table", gridTexts});
    bare({"labels", windowTexts, width, height});
    for (int i = 0; i < kWindowRuns; ++i) {
        probe(true);
        table3.push_back(bare({"table", gridTexts}));
        labels.push_back(bare({"labels", windowTexts, width, height}));
    }
    table.push_back({"F3 to grid painted, " + std::to_string(shownRows) + " rows", Summary(f3), Summary(table3)});
    table.push_back({"row to single-product window painted", Summary(single), Summary(labels)});

    // The preview and the PDF come from one probe run; the baselines draw
    // the pages that run recorded.
    const std::string printFolder = folder + "/printout";
    fs::create_directory(printFolder);
    std::vector<double> preview, page, pdf, writer;
    std::string pageWidth, pageHeight, orientation;
    int previewPages = 0, pdfPages = 0;
    auto printProbe = [&](bool measured) {
        std::istringstream out(Run({VELLOMARK_WINDOW_PROBE, "--probe", "print", printFolder}).output);
        std::string word;
        double previewTime = 0, pdfTime = 0;
        out >> word >> previewTime >> previewPages >> pageWidth >> pageHeight >> word >> pdfTime >> pdfPages >>
            orientation;
        if (!out) throw std::runtime_error("the print probe said nothing");
        if (!measured) return;
        preview.push_back(previewTime);
        pdf.push_back(pdfTime);
    };
    printProbe(false);
    std::vector<std::string> pdfArguments = {"pdf", printFolder + "/bare.pdf", orientation};
    for (int n = 1; n <= pdfPages; ++n) pdfArguments.push_back(printFolder + "/page-" + std::to_string(n) + ".pic");
    const std::vector<std::string> pageArguments = {"page", printFolder + "/preview.pic", pageWidth, pageHeight};
    bare(pageArguments);
    bare(pdfArguments);
    for (int i = 0; i < kWindowRuns; ++i) {
        printProbe(true);
        page.push_back(bare(pageArguments));
        writer.push_back(bare(pdfArguments));
    }
    table.push_back({"print preview to page 1 painted, " + std::to_string(previewPages) + " pages", Summary(preview),
                     Summary(page)});
    table.push_back({"printout saved as PDF, " + std::to_string(pdfPages) + " pages", Summary(pdf), Summary(writer)});
    PrintTable(table);
    std::replace(shownCategory.begin(), shownCategory.end(), '_', ' ');
    std::printf("  (the grid shows %s)\n", shownCategory.c_str());
    std::sort(peaks.begin(), peaks.end());
    std::printf("  peak memory with the set loaded and a comparison open: %.1f MB\n",
                static_cast<double>(peaks[peaks.size() / 2]) / 1024.0);

    fs::current_path(previous);
    fs::remove_all(folder);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    PinToTwoCores();
    setenv("TZ", "UTC", 1);
    if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::printf("What the agent waits for, ours against the bare platform; milliseconds, min and median of %d runs "
                "(windows %d), ratio of the medians\n",
                kEngineRuns, kWindowRuns);
    try {
        for (bool largest : {false, true}) Measure(largest);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
