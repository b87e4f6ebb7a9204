// How long an agent waits for a whole-category lookup: the 20-year level term
// category quoted for a 35-year-old male non-smoker at 250,000, over the demo
// data set and over the largest set the product index takes. Each data set is
// written by the demo data program into a temporary folder at set-up.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/xrdatetime.h"
#include "engine/quote/engine.h"
#include "engine/quote/lookup.h"

namespace {

constexpr char kTwentyYearTerm[] = "5";
constexpr float kFace = 250000;

// Two weeks after the demo data's date, 12:00 UTC, so that ages do not drift.
int64_t QuoteDay() { return 1797336000; }

class DataSet {
public:
    explicit DataSet(bool largest) {
        setenv("TZ", "UTC", 1);
        SetEngineClock(QuoteDay);
        char pattern[] = "/tmp/vellomark-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        const std::string command = std::string("\"") + VELLOMARK_DEMO_DATA_PROGRAM + "\" " +
                                    (largest ? "--largest " : "") + "\"" + folder_ + "\" > /dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the demo data program failed");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        engine_ = std::make_unique<_Engine>("", "PELL.PRM", '0', "");
        _clientinfo& client = engine_->GetInfoRec()->ClientInfo[0];
        client.FaceAmount = kFace;
        client.ActualAge = client.NearestAge = 35;
        client.Male = 255;
        client.Smoker = 0;
        client.Preferred = 0;
        client.Plus = 0;
        engine_->GetInfoRec()->NumberInsured = 1;
    }
    ~DataSet() {
        engine_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        SetEngineClock(nullptr);
    }

    // Rows of one lookup of the category.
    int LookUp() {
        TDFraggleArray clients{};
        clients.Fraggle[0].ClientNum = 0;
        clients.Fraggle[1].ClientNum = 1;
        THealthLookupRecord health{};
        int16_t count = 0;
        return LookUpAllCompanies(*engine_, 0, kTwentyYearTerm, OptionBit(ODAnnual), clients, count, nullptr, false,
                                  0, "", 0, health);
    }

    // Product records of the category: what one lookup quotes.
    int Products() {
        engine_->_ProdRate::OpenFiles(kTwentyYearTerm[0]);
        const int products = engine_->GetProductCount();
        engine_->ForceCloseFiles();
        return products;
    }

private:
    std::string folder_;
    std::filesystem::path previous_;
    std::unique_ptr<_Engine> engine_;
};

// One data set and one engine at a time (the engine is process-wide); kept
// while the runs of one benchmark repeat, since writing the set is the slow part.
DataSet& DataFor(bool largest) {
    static std::unique_ptr<DataSet> data;
    static bool dataLargest = false;
    if (!data || dataLargest != largest) {
        data.reset();
        data = std::make_unique<DataSet>(largest);
        dataLargest = largest;
    }
    return *data;
}

void LookUpCategory(benchmark::State& state, bool largest) {
    DataSet& data = DataFor(largest);
    const int products = data.Products();
    int rows = 0;
    for (auto _ : state) {
        rows = data.LookUp();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["products"] = products;
    state.counters["rows"] = rows;
    // Seconds per product record quoted (shown as a time per product).
    state.counters["per_product"] = benchmark::Counter(static_cast<double>(products) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(LookUpCategory, demo_data, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookUpCategory, largest_data, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
