// The "Batch Option" rules over batches kept in memory.

#include <gtest/gtest.h>

#include <map>

#include "pick12/core/pick_batches.h"

namespace {

class MemoryBatches : public BatchStore {
public:
    bool Reload() override { return readable; }
    // The count check comes first because indexing the map would insert an empty entry for each
    // batch asked about, and the test counts entries to prove that nothing was saved.
    std::string Description(int batch) override { return saved.count(batch) ? saved[batch] : ""; }
    bool Save(int batch, const std::string& description) override {
        saved[batch] = description;
        return true;
    }
    bool Retrieve(int batch) override {
        retrieved = batch;
        return true;
    }
    bool Delete(int batch) override {
        // The entry stays in the map with this word as its description, so a deleted batch still
        // counts as present here.
        saved[batch] = "delete";
        return true;
    }
    bool readable = true;
    int retrieved = -1;
    std::map<int, std::string> saved;
};

TEST(PickBatchRules, SaveLoadDeleteAndBlankLines) {
    MemoryBatches store;
    PickBatches batches(store);
    ASSERT_TRUE(batches.Load());
    ASSERT_EQ(batches.Lines().size(), 40u);
    EXPECT_EQ(batches.Lines()[0], " ");

    const std::string longName(70, 'n');
    // The 70 letters reach the store cut to 66.
    EXPECT_EQ(batches.Save(2, longName), "");
    EXPECT_EQ(store.saved[2], std::string(66, 'n'));
    batches.Load();
    bool loaded = false;
    EXPECT_EQ(batches.Retrieve(2, loaded), "");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(store.retrieved, 2);

    // The flag is still true from the load above, so this also shows that a refusal resets it.
    EXPECT_EQ(batches.Retrieve(0, loaded), "Blank entry is invalid          ");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(batches.Delete(2), "");
    // The line is blank straight after Delete, with no Load in between.
    EXPECT_EQ(batches.Lines()[2], " ");
    EXPECT_EQ(batches.Retrieve(2, loaded), "Blank entry is invalid          ");

    // A blank name would list as a blank line that cannot be loaded: nothing is saved.
    for (const char* blank : {"", "   "}) {
        EXPECT_EQ(batches.Save(3, blank), "Blank entry is invalid          ");
        EXPECT_EQ(store.saved.count(3), 0u) << '"' << blank << '"';
    }

    // A failed reload also drops the 40 lines read earlier, so no stale list remains.
    store.readable = false;
    EXPECT_FALSE(batches.Load());
    EXPECT_TRUE(batches.Lines().empty());
}

}  // namespace
