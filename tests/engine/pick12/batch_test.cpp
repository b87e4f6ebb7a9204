// Named batches: saving the comparison's columns under a description and
// loading them back into pick.dat.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/exception_error.h"
#include "engine/pick12/pick_window.h"
#include "tests/engine/pick12/pick_fixture.h"
#include "tests/support/as_nobody.h"
#include "tests/support/error_text.h"

namespace {

using namespace pick_fixture;
using Names = std::vector<std::string>;

// Files comparisons into pick.dat, saves them as numbered batches, then loads, deletes or lists
// those batches and checks what pick.dat and the batch entries hold. Comparison has to run before
// Save, because a batch is made from the columns pick.dat holds at that moment. Stores are
// short-lived objects over files in the fixture's temporary folder, so what one step saves reaches
// the next store through disk.
class Pick12Batch : public StoreTest {
protected:
    void Comparison(const Names& products) {
        // Without the removal, File would add to the existing pick.dat and a shorter comparison
        // would keep the longer one's trailing columns.
        std::remove("pick.dat");
        // The premium tells a column's place: column 0 is filed with 100, column 2 with 300.
        for (size_t k = 0; k < products.size(); ++k)
            File(0, static_cast<int>(k), LevelDetail(100.0f * (k + 1)), products[k].c_str());
    }
    void Save(int index, const std::string& description) {
        pickWindow store(settings, false, false, false, false, true, '3');
        // A failed ASSERT here returns from Save only; the calling test carries on.
        ASSERT_TRUE(store.SaveCurrentAsBatch(index, description.c_str(), 0x400));
    }
};

TEST_F(Pick12Batch, ShorterResaveLoadsOnlyItsColumnsOverTheOthers) {
    Comparison({"A", "B", "C"});
    Save(3, "Morning proposal");
    // The second save to entry 3 has one column fewer, so a C left over from the first save would
    // show up in third place after the retrieval.
    Comparison({"A", "B"});
    Save(3, "Morning proposal");
    Comparison({"V", "W", "X", "Y", "Z"});

    pickWindow store(settings, false, false, false, false, true, '3');
    ASSERT_TRUE(store.Retrieve(3));
    EXPECT_EQ(ProductNames(0), (Names{"A", "B", "X", "Y", "Z"}));

    // A second store reads back what the retrieval wrote to pick.dat, apart from anything the
    // first still holds in memory.
    pickWindow loaded(settings, false, false, false, false, true, '3');
    TPick5Header header{};
    loaded.LoadPick5Header(header, 0);
    // The fixture's client 0 is Pat Doe, aged 35; after the retrieval both ages read 255 and the
    // batch description stands in place of the name.
    EXPECT_EQ(header.ActualAge, 255);
    EXPECT_EQ(header.NearestAge, 255);
    EXPECT_STREQ(header.ClientName, "Morning proposal");
    // The loaded columns wait for a refile: no premiums.
    EXPECT_EQ(loaded.CalcProdDetail(0, 0, 1, false, false, -1, 60), 1);
    const D_ResultT results = loaded.Results();
    EXPECT_EQ(results.Results[0][0], 0);
    // Column 2 is X, which the two-column batch did not reach, so it keeps its filed 100 * (2 + 1)
    // = 300.
    EXPECT_EQ(results.Results[2][0], 300);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(Pick12Batch, DescriptionsAsListed) {
    Comparison({"A"});
    const std::string longText(70, 'd');
    Save(0, longText);
    Save(1, "Kept");
    Save(2, "Dropped");
    pickWindow store(settings, false, false, false, false, true, '3');
    ASSERT_TRUE(store.Save(2, nullptr, true, nullptr, 0, 0));
    // The store that deleted the entry shows this word until ReloadBatch; after that the
    // description is empty.
    EXPECT_STREQ(store.Entry(2)->Description, "delete");

    store.ReloadBatch();
    ASSERT_TRUE(store.BatchOk());
    // Of the 70 characters saved, 66 come back.
    EXPECT_EQ(std::string(store.Entry(0)->Description), std::string(66, 'd'));
    EXPECT_STREQ(store.Entry(1)->Description, "Kept");
    EXPECT_EQ(store.Entry(1)->InUse, 1);
    EXPECT_EQ(int{store.Entry(1)->FiledClients}, 1);
    EXPECT_EQ(uint32_t{store.Entry(1)->Options}, 0x400u);
    // Deleted and never used entries read as blank.
    EXPECT_STREQ(store.Entry(2)->Description, "");
    EXPECT_EQ(store.Entry(2)->InUse, 0);
    EXPECT_STREQ(store.Entry(39)->Description, "       ");
    // Entries run from 0 to 39; an index past the end gives null, not a blank entry.
    EXPECT_EQ(store.Entry(40), nullptr);
}

// Two programs saving batches at the same moment: each save used to append
// nodes over the other's, and both reported "Damaged node file".
TEST_F(Pick12Batch, SavesOfTwoProgramsAtOnceAreKeptBoth) {
    // Filed before the fork, so both programs save from the same comparison and contend only over
    // the batches.
    Comparison({"A", "B"});
    constexpr int Rounds = 4;
    std::vector<pid_t> children;
    for (int program = 0; program < 2; ++program) {
        const pid_t child = ::fork();
        if (child == 0) {
            int failures = 0;
            for (int round = 0; round < Rounds; ++round) {
                for (int i = 0; i < 10; ++i) {
                    // Program 0 writes entries 0 to 9 and program 1 entries 10 to 19, so neither
                    // may overwrite the other and all twenty descriptions must survive.
                    const int index = program * 10 + i;
                    const std::string description = "Program " + std::to_string(program) + " batch " + std::to_string(i);
                    try {
                        pickWindow store(settings, false, false, false, false, true, '3');
                        if (!store.SaveCurrentAsBatch(index, description.c_str(), 0)) ++failures;
                    } catch (const ExceptionError&) {
                        ++failures;
                    }
                }
            }
            ::_exit(failures > 100 ? 100 : failures);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    pickWindow store(settings, false, false, false, false, true, '3');
    store.ReloadBatch();
    for (int program = 0; program < 2; ++program)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(std::string(store.Entry(program * 10 + i)->Description),
                      "Program " + std::to_string(program) + " batch " + std::to_string(i));
}

TEST_F(Pick12Batch, ReadOnlyBatchFileIsListed) {
    Comparison({"A"});
    Save(4, "Kept");
    namespace fs = std::filesystem;
    fs::permissions(folder.Path(), fs::perms::all);
    // Others may only read the file, while the folder itself stays open to them, so the file's own
    // mode is what the listing has to cope with.
    fs::permissions("pick5c.000", fs::perms::owner_read | fs::perms::others_read, fs::perm_options::replace);
    const std::vector<std::string> seen = as_nobody::Run([this]() -> std::vector<std::string> {
        try {
            pickWindow store(settings, false, false, false, false, true, '3');
            store.ReloadBatch();
            return {store.Entry(4)->Description};
        } catch (const ExceptionError& e) {
            return {e.GetData()};
        }
    });
    // Restored before the check, so a failed expectation cannot leave the file locked.
    fs::permissions("pick5c.000", fs::perms::all);
    EXPECT_EQ(seen, (Names{"Kept"}));
}

TEST_F(Pick12Batch, RetrievingABatchThatIsNotThereSaysSoAndKeepsTheComparison) {
    Comparison({"A", "B"});
    Save(1, "Kept");
    Save(2, "Dropped");
    {
        pickWindow store(settings, false, false, false, false, true, '3');
        ASSERT_TRUE(store.Save(2, nullptr, true, nullptr, 0, 0));
    }
    const std::string before = folder.ReadFile("pick.dat");
    // Entry 2 was deleted, while 7 and 39 were never saved; messages count from 1, so index 2 is
    // reported as number 3.
    for (const int index : {2, 7, 39}) {
        pickWindow store(settings, false, false, false, false, true, '3');
        EXPECT_EQ(MessageOf([&] { store.Retrieve(index); }), "In Batch Retrieve No batch number " + std::to_string(index + 1))
            << index;
        EXPECT_EQ(folder.ReadFile("pick.dat"), before) << index;
    }
    EXPECT_EQ(ProductNames(0), (Names{"A", "B"}));
}

}  // namespace
