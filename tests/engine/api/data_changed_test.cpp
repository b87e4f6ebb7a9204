// Data files changed under a running engine, as an update copied over the
// data folder or a disk that cuts a file short leaves them: the next lookup in
// the same process quotes what a fresh engine on the changed folder quotes, or
// names the damaged file, and never crashes nor quotes yesterday's rates.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/quote/premium/reject.h"
#include "tests/engine/api/export_fixture.h"
#include "tools/demo_data/demo_tables.h"

namespace {

namespace fs = std::filesystem;
using export_fixture::DemoExportTest;
using export_fixture::g_reports;

// The demo set's 10-year term and 20-year return-of-premium categories.
constexpr char kTerm = '3';
constexpr char kRefund = 'K';

enum class Change { Truncate, SameSizeTimesPutBack, NewModificationTime, RenameOver };

const char* NameOf(Change change) {
    switch (change) {
        case Change::Truncate: return "cut short";
        case Change::SameSizeTimesPutBack: return "rewritten in place, same size, times put back";
        case Change::NewModificationTime: return "rewritten in place, new modification time";
        case Change::RenameOver: return "replaced by a rename";
    }
    return "";
}

class DataChanged : public DemoExportTest {
protected:
    void SetUp() override {
        DemoExportTest::SetUp();
        Settle();
    }

    // Every file dated an hour back, as an installed set is some time after
    // its install; then the start that writes the start-up image and the one
    // that reads it, as an agent's program starts on such a set.
    void Settle() {
        const time_t when = time(nullptr) - 3600;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), times, 0), 0) << entry.path();
        AwaitNextFileTimeTick();
    }

    bool Start() {
        CallEngineDestructor(0);
        return VellomarkInit(nullptr, '0', (folder.Path() + "/").c_str(), "PELL.PRM") == 1;
    }

    bool Reported(const std::string& text) const {
        for (const std::string& report : g_reports)
            if (report.find(text) != std::string::npos) return true;
        return false;
    }

    std::string Lookup(char letter) { return export_fixture::DemoLookupRows(*ApiEngine(), letter); }
    std::string Lookups() { return Lookup(kTerm) + Lookup(kRefund); }

    std::string Read(const std::string& name) { return folder.ReadFile(name); }
    void Write(const std::string& name, const std::string& bytes, const char* mode) {
        std::FILE* out = std::fopen(folder.PathOf(name).c_str(), mode);
        ASSERT_TRUE(out) << name;
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
    }

    // The file as the change leaves it. Its rewritten bytes differ in the
    // second half: each digit of a packed rate moves to its neighbour, so that
    // a rate file holds other rates and every other file fails its checks.
    void Apply(Change change, const std::string& name) {
        const std::string path = folder.PathOf(name);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0) << name;
        std::string bytes = Read(name);
        if (change == Change::Truncate) {
            fs::resize_file(path, 200);
            return;
        }
        for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x11);
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        if (change == Change::RenameOver) {
            Write(name + ".NEW", bytes, "wb");
            ASSERT_EQ(std::rename(folder.PathOf(name + ".NEW").c_str(), path.c_str()), 0);
        } else {
            Write(name, bytes, "r+b");
        }
        if (change == Change::NewModificationTime) times[1].tv_sec += 60;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

}  // namespace

// For every kept file and every way of changing it: the lookup of the
// running engine right after the change quotes as a fresh engine on the
// changed folder does, and names the file when the fresh one does.
TEST_F(DataChanged, ALookupAfterAFileChangedInPlaceQuotesTheFilesAsTheyAreNow) {
    const char* const files[] = {"COMP.D03", "RATE.D03", "ROPFT.000", "DECODED.000", "COMPANY.DAT"};
    const Change changes[] = {Change::Truncate, Change::SameSizeTimesPutBack, Change::NewModificationTime,
                              Change::RenameOver};
    ASSERT_TRUE(Start());
    ASSERT_TRUE(folder.Exists("DECODED.000")) << "no start-up image";
    for (const char* file : files) {
        const std::string original = Read(file);
        for (const Change change : changes) {
            SCOPED_TRACE(std::string(file) + " " + NameOf(change));
            // From the start-up image, as a later start of the program is.
            ASSERT_TRUE(Start());
            g_reports.clear();
            const std::string term = Lookup(kTerm);
            const std::string before = term + Lookup(kRefund);
            ASSERT_TRUE(g_reports.empty()) << g_reports.front();
            ASSERT_NE(before, term);
            // Changed after a lookup of the term category only: its files
            // are kept, no return-of-premium record has been asked for yet.
            ASSERT_TRUE(Start());
            ASSERT_EQ(Lookup(kTerm), term);

            Apply(change, file);
            const std::string running = Lookups();
            const bool runningNamed = Reported(file);

            g_reports.clear();
            if (Start()) {
                const std::string fresh = Lookups();
                EXPECT_EQ(running, fresh);
                EXPECT_EQ(runningNamed, Reported(file)) << (g_reports.empty() ? "" : g_reports.front());
                // Only the start-up image is a copy of other files.
                if (std::string(file) != "DECODED.000") {
                    EXPECT_TRUE(fresh != before || Reported(file));
                }
            } else {
                // The company file no longer belongs to the product indexes:
                // no fresh engine starts; the running one quotes its products
                // from their own files.
                EXPECT_EQ(std::string(file), "COMPANY.DAT") << (g_reports.empty() ? "" : g_reports.front());
                EXPECT_TRUE(running == before || runningNamed);
            }

            Write(file, original, "wb");
            Settle();
        }
    }
}

// A return-of-premium file that is there but cannot be read or decoded
// refuses every return-of-premium product with "No ROP Factor" and no premium,
// in a fresh engine and in one that was running when the file was damaged, and
// names the file; the window stays hidden. A missing file makes them ordinary
// products: quoted at the premiums of their plain rates.
TEST_F(DataChanged, ReturnOfPremiumProductsAreRefusedWhenTheirFactorFileIsDamaged) {
    ASSERT_TRUE(Start());
    const std::string original = Read("ROPFT.000");
    const std::string quoted = Lookup(kRefund);
    ASSERT_FALSE(quoted.empty());
    int rows = 0;
    for (size_t at = 0; (at = quoted.find('\n', at)) != std::string::npos; ++at) ++rows;

    const auto expectRefused = [&](const std::string& how) {
        SCOPED_TRACE(how);
        const std::string refused = Lookup(kRefund);
        EXPECT_TRUE(Reported("ROPFT.000")) << (g_reports.empty() ? "no report" : g_reports.front());
        EXPECT_EQ(ROPAvailable(), 0);
        int count = 0;
        _Engine& engine = *ApiEngine();
        for (int i = 0; i < engine.GetRowCount(); ++i) {
            const CompResult* row = engine.RowAtOrder(i);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->Status, RejectNoROPFactor) << refused;
            EXPECT_LE(row->Premium, 0) << refused;
            ++count;
        }
        EXPECT_EQ(count, rows) << refused;
    };
    const struct {
        const char* how;
        const char* bytes;  // null: a folder in the file's place
    } damages[] = {{"undecodable", "[ROP]\nnot a record\n"}, {"cut short", nullptr}, {"unreadable", nullptr}};
    for (const auto& damage : damages) {
        const std::string how = damage.how;
        const auto damageFile = [&] {
            if (how == "cut short") {
                fs::resize_file(folder.PathOf("ROPFT.000"), original.size() / 3);
            } else if (damage.bytes) {
                Write("ROPFT.000", damage.bytes, "wb");
            } else {
                fs::remove(folder.PathOf("ROPFT.000"));
                fs::create_directory(folder.PathOf("ROPFT.000"));
            }
        };
        ASSERT_TRUE(Start());
        ASSERT_EQ(Lookup(kRefund), quoted);
        g_reports.clear();
        damageFile();
        expectRefused(how + ", running");
        g_reports.clear();
        ASSERT_TRUE(Start());
        expectRefused(how + ", fresh");
        fs::remove_all(folder.PathOf("ROPFT.000"));
        Write("ROPFT.000", original, "wb");
        Settle();
    }

    // Missing: the same products at their plain premiums, none refused.
    fs::remove(folder.PathOf("ROPFT.000"));
    g_reports.clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    EXPECT_EQ(ROPAvailable(), 0);
    const std::string plain = Lookup(kRefund);
    EXPECT_NE(plain, quoted);
    _Engine& engine = *ApiEngine();
    ASSERT_EQ(engine.GetRowCount(), rows);
    for (int i = 0; i < rows; ++i) {
        EXPECT_EQ(engine.RowAtOrder(i)->Status, 0) << plain;
        EXPECT_GT(engine.RowAtOrder(i)->Premium, 0) << plain;
    }
}
