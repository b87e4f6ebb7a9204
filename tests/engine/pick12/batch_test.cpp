// Named batches: saving the comparison's columns under a description and
// loading them back into pick.dat.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/pick12/pick_window.h"
#include "tests/engine/pick12/pick_fixture.h"

namespace {

using namespace pick_fixture;
using Names = std::vector<std::string>;

class Pick12Batch : public StoreTest {
protected:
    void Comparison(const Names& products) {
        std::remove("pick.dat");
        for (size_t k = 0; k < products.size(); ++k)
            File(0, static_cast<int>(k), LevelDetail(100.0f * (k + 1)), products[k].c_str());
    }
    void Save(int index, const std::string& description) {
        pickWindow store(settings, false, false, false, false, true, '3');
        ASSERT_TRUE(store.SaveCurrentAsBatch(index, description.c_str(), 0x400));
    }
};

TEST_F(Pick12Batch, ShorterResaveLoadsOnlyItsColumnsOverTheOthers) {
    Comparison({"A", "B", "C"});
    Save(3, "Morning proposal");
    Comparison({"A", "B"});
    Save(3, "Morning proposal");
    Comparison({"V", "W", "X", "Y", "Z"});

    pickWindow store(settings, false, false, false, false, true, '3');
    ASSERT_TRUE(store.Retrieve(3));
    EXPECT_EQ(ProductNames(0), (Names{"A", "B", "X", "Y", "Z"}));

    pickWindow loaded(settings, false, false, false, false, true, '3');
    TPick5Header header{};
    loaded.LoadPick5Header(header, 0);
    EXPECT_EQ(header.ActualAge, 255);
    EXPECT_EQ(header.NearestAge, 255);
    EXPECT_STREQ(header.ClientName, "Morning proposal");
    // The loaded columns wait for a refile: no premiums.
    EXPECT_EQ(loaded.CalcProdDetail(0, 0, 1, false, false, -1, 60), 1);
    const D_ResultT results = loaded.Results();
    EXPECT_EQ(results.Results[0][0], 0);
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
    EXPECT_STREQ(store.Entry(2)->Description, "delete");

    store.ReloadBatch();
    ASSERT_TRUE(store.BatchOk());
    EXPECT_EQ(std::string(store.Entry(0)->Description), std::string(66, 'd'));
    EXPECT_STREQ(store.Entry(1)->Description, "Kept");
    EXPECT_EQ(store.Entry(1)->InUse, 1);
    EXPECT_EQ(int{store.Entry(1)->FiledClients}, 1);
    EXPECT_EQ(uint32_t{store.Entry(1)->Options}, 0x400u);
    // Deleted and never used entries read as blank.
    EXPECT_STREQ(store.Entry(2)->Description, "");
    EXPECT_EQ(store.Entry(2)->InUse, 0);
    EXPECT_STREQ(store.Entry(39)->Description, "       ");
    EXPECT_EQ(store.Entry(40), nullptr);
}

}  // namespace
