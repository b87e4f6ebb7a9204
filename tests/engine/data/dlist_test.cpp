/*
 * Checks how a DList fills itself from a product file on disk and looks records up by company and
 * product code. The fixture writes a three-record file for letter A into a temporary data folder
 * before each test, and the tests load it by folder, letter and modal type. Later ones replace,
 * shorten or add files around the loads, to pin down when the list changes and when it stays.
 */
#include "engine/data/dlist.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "engine/base/exception_error.h"
#include "engine/data/product_writer.h"
#include "tests/engine/data/product_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace product_test;

namespace fs = std::filesystem;

class DListFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Enter();
        folder.MakeFolder("data");
        ProductFileWriter monthly;
        monthly.AddProduct(NewProductRecord("ACME", "T10A", "Ten A"));
        monthly.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
        monthly.AddProduct(NewProductRecord("BETA", "T10A", "Beta Ten"));
        // The last character of the name is the letter given to Load, so letter A with modal type
        // 1 finds this file.
        monthly.Save("data\\COMPM.D0A", nullptr);
    }

    TempFolder folder;
    DList list;
};

TEST_F(DListFile, LoadListsEveryRecordWithItsNumber) {
    EXPECT_TRUE(list.Load("data\\", 'A', 1));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_STREQ(list.At(2).companyCode, "BETA");
    EXPECT_STREQ(list.At(2).productCode, "T10A");
    EXPECT_EQ(+list.At(2).recordNumber, 3);

    EXPECT_EQ(list.Find("BETA", "T10A", false), 3);
    EXPECT_EQ(list.Find("ACME", "T10B", false), 2);
    // Record numbers start at 1, which leaves 0 free to mean not found.
    EXPECT_EQ(list.Find("ACME", "T10C", false), 0);
    EXPECT_EQ(list.Find("GAMM", "T10A", false), 0);
}

// The three-character flag finds a family by its first three code characters,
// and the first one listed answers.
TEST_F(DListFile, FindWithThreeCharactersGivesTheFirstOfTheFamily) {
    list.Load("data\\", 'A', 1);
    EXPECT_EQ(list.Find("ACME", "T10X", true), 1);
    // The company still has to match: records 1 and 2 also begin with T10, yet the answer is 3.
    EXPECT_EQ(list.Find("BETA", "T10Z", true), 3);
    EXPECT_EQ(list.Find("ACME", "T10X", false), 0);
}

// A file found missing is not looked for again while its folder stays as it
// was; one published later into the folder is found at the next load.
TEST_F(DListFile, AFilePublishedAfterItWasFoundMissingIsFound) {
    const auto settle = [&] {
        const time_t when = time(nullptr) - 3600;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf("data").c_str(), times, 0), 0);
    };
    settle();
    EXPECT_FALSE(list.Load("data\\", 'B', 1));
    EXPECT_FALSE(list.Load("data\\", 'B', 1));

    ProductFileWriter monthly;
    monthly.AddProduct(NewProductRecord("GAMM", "T20A", "Gamma Twenty"));
    // Creating the file moves the folder's time from an hour ago to now, which ends the remembered
    // absence.
    monthly.Save("data\\COMPM.D0B", nullptr);
    EXPECT_TRUE(list.Load("data\\", 'B', 1));
    EXPECT_EQ(list.Find("GAMM", "T20A", false), 1);
}

TEST_F(DListFile, MissingFileLeavesTheListAsItWas) {
    list.Load("data\\", 'A', 1);
    EXPECT_FALSE(list.Load("data\\", 'B', 1));
    EXPECT_EQ(list.Count(), 3);
    // ACME T10A is still record 1 of the list held, but a failed load gives 0 instead of an answer
    // from that list.
    EXPECT_EQ(list.LoadAndFind("data\\", 'B', 1, "ACME", "T10A"), 0);
    EXPECT_EQ(list.LoadAndFind("data\\", 'A', 1, "ACME", "T10B"), 2);
    // The quarterly list of the same letter is another file.
    EXPECT_FALSE(list.Load("data\\", 'A', 2));
}

TEST_F(DListFile, ListAlreadyLoadedFromTheFileIsKept) {
    list.Load("data\\", 'A', 1);
    ProductFileWriter other;
    other.AddProduct(NewProductRecord("GAMM", "T10A", "Other"));
    other.Save("data\\COMPM.D0A", nullptr);
    // The file now holds one record, so a count of 3 shows that this load succeeded without taking
    // in the new content.
    EXPECT_TRUE(list.Load("data\\", 'A', 1));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(DListFile, FileShorterThanItsHeaderListsNothing) {
    fs::resize_file(folder.PathOf("data/COMPM.D0A"), 600);
    EXPECT_TRUE(list.Load("data\\", 'A', 1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find("ACME", "T10A", false), 0);

    // A last record cut short is left out.
    ProductFileWriter monthly;
    monthly.AddProduct(NewProductRecord("ACME", "T10A", "Ten A"));
    monthly.AddProduct(NewProductRecord("ACME", "T10B", "Ten B"));
    monthly.Save("data\\COMPM.D0B", nullptr);
    // 2058 bytes hold a 1024-byte header, one whole 1024-byte record and 10 bytes of the second,
    // so one record counts.
    fs::resize_file(folder.PathOf("data/COMPM.D0B"), 2 * 1024 + 10);
    EXPECT_TRUE(list.Load("data\\", 'B', 1));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(DListFile, ModalTypeOutsideOneToThreeIsRefused) {
    EXPECT_EQ(MessageOf([&] { list.Load("data\\", 'A', 0); }), "Bad Modal Type to DList Load");
    EXPECT_EQ(MessageOf([&] { list.Load("data\\", 'A', 4); }), "Bad Modal Type to DList Load");
    EXPECT_EQ(MessageOf([&] { ModalProductList(4); }), "Bad Modal Type to DList Load");
    // Types 1 and 2 must give two separate list objects.
    EXPECT_NE(&ModalProductList(1), &ModalProductList(2));
}

}  // namespace
