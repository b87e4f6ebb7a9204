// The category file images the engine keeps between quotes: one read per
// version of a file, a rewritten file read again, the least recently used
// images dropped to stay within the limit.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "engine/data/category_file_cache.h"
#include "engine/data/record_scramble.h"
#include "tests/support/temp_folder.h"

namespace {

using Content = CategoryFileCache::Content;

class CategoryFileCacheTest : public ::testing::Test {
protected:
    // The file's image through an open descriptor, as the file classes ask.
    std::shared_ptr<const CategoryFileCache::Image> Get(const std::string& name) {
        const int descriptor = ::open(folder.PathOf(name).c_str(), O_RDONLY);
        EXPECT_GE(descriptor, 0) << name;
        auto image = cache.Get(name, descriptor, Content::Rates);
        ::close(descriptor);
        return image;
    }
    // Written as an update installs it, some time before it is read.
    void Install(const std::string& name, const std::string& content, time_t secondsAgo = 3600) {
        folder.WriteFile(name, content);
        const struct timespec times[2] = {{time(nullptr) - secondsAgo, 0}, {time(nullptr) - secondsAgo, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf(name).c_str(), times, 0), 0);
        AwaitNextFileTimeTick();
    }
    static std::string Text(const CategoryFileCache::Image& image) {
        return std::string(reinterpret_cast<const char*>(image.Data()), static_cast<size_t>(image.Size()));
    }

    TempFolder folder;
    CategoryFileCache cache{10};
};

TEST_F(CategoryFileCacheTest, AnUnchangedFileIsReadOnceAndARewrittenOneAgain) {
    Install("RATE.D0A", "aaaa");
    EXPECT_EQ(Text(*Get("RATE.D0A")), "aaaa");
    EXPECT_EQ(Text(*Get("RATE.D0A")), "aaaa");
    EXPECT_EQ(cache.FileReads(), 1);

    // The same length, rewritten in place: its modification time tells.
    Install("RATE.D0A", "bbbb", 1800);
    EXPECT_EQ(Text(*Get("RATE.D0A")), "bbbb");
    EXPECT_EQ(cache.FileReads(), 2);
    EXPECT_EQ(cache.BytesHeld(), 4);

    // Rewritten in place again with that modification time put back: its
    // inode change time tells (and, being this recent, is not trusted yet).
    struct stat before {};
    ASSERT_EQ(::stat(folder.PathOf("RATE.D0A").c_str(), &before), 0);
    folder.WriteFile("RATE.D0A", "BBBB");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.PathOf("RATE.D0A").c_str(), times, 0), 0);
    EXPECT_EQ(Text(*Get("RATE.D0A")), "BBBB");
    EXPECT_EQ(cache.FileReads(), 3);
    Install("RATE.D0A", "bbbb", 1800);
    EXPECT_EQ(Text(*Get("RATE.D0A")), "bbbb");

    cache.Clear();
    EXPECT_EQ(cache.BytesHeld(), 0);
    EXPECT_EQ(Text(*Get("RATE.D0A")), "bbbb");
    EXPECT_EQ(cache.FileReads(), 5);

    // Written just now, a rewrite within the file system's time step would not
    // show: such a file is read at every use until its time is old enough.
    folder.WriteFile("RATE.D0A", "cccc");
    EXPECT_EQ(Text(*Get("RATE.D0A")), "cccc");
    EXPECT_EQ(Text(*Get("RATE.D0A")), "cccc");
    EXPECT_EQ(cache.FileReads(), 7);
}

TEST_F(CategoryFileCacheTest, TheLeastRecentlyUsedImagesGoToStayWithinTheLimit) {
    Install("RATE.D0A", "aaaa");
    Install("RATE.D0B", "bbbb");
    Install("RATE.D0C", "cccc");
    Install("RATE.D0D", "dddddddddddd");
    const auto a = Get("RATE.D0A");
    Get("RATE.D0B");
    Get("RATE.D0A");
    // A, B and C would take 12 bytes of 10: B, used longest ago, goes.
    Get("RATE.D0C");
    EXPECT_EQ(cache.BytesHeld(), 8);
    EXPECT_EQ(cache.FileReads(), 3);
    Get("RATE.D0A");
    EXPECT_EQ(cache.FileReads(), 3);
    Get("RATE.D0B");
    EXPECT_EQ(cache.FileReads(), 4);

    // A file larger than the whole cache is left to its stream.
    EXPECT_EQ(Get("RATE.D0D"), nullptr);
    EXPECT_LE(cache.BytesHeld(), 10);
    // An image handed out stays readable after the cache dropped it.
    cache.Clear();
    EXPECT_EQ(Text(*a), "aaaa");
}

// A product file's image is its bytes as stored, with the texts of each
// whole record in the clear beside it, whether the file is settled or was
// written just now.
TEST_F(CategoryFileCacheTest, AProductFileKeepsTheTextsOfItsWholeRecordsInTheClear) {
    CategoryFileCache large;
    const auto get = [&](const std::string& name, Content content) {
        const int descriptor = ::open(folder.PathOf(name).c_str(), O_RDONLY);
        auto image = large.Get(name, descriptor, content);
        ::close(descriptor);
        return image;
    };
    constexpr size_t kRecords = 3;
    const std::string rates(ProductFileHeaderSize + kRecords * ProductRecordSize, 'a');
    // The last record is a part one: it has no texts.
    std::string products = rates + std::string(ProductRecordSize / 2, 'p');
    products.replace(ProductFileHeaderSize + 2 * ProductRecordSize + 82, 5, std::string("ABCD", 5));
    ScrambleProductRecord(reinterpret_cast<uint8_t*>(products.data() + ProductFileHeaderSize + 2 * ProductRecordSize));
    Install("COMP.D0A", products);
    folder.WriteFile("COMP.D0B", products);
    for (const char* name : {"COMP.D0A", "COMP.D0B"}) {
        const auto image = get(name, Content::Products);
        EXPECT_EQ(Text(*image), products) << name;
        ASSERT_EQ(image->textCount, static_cast<int64_t>(kRecords));
        EXPECT_STREQ(image->texts[2].companyCode, "ABCD") << name;
        ProductRecordTexts texts;
        UnscrambleProductTexts(reinterpret_cast<const uint8_t*>(products.data() + ProductFileHeaderSize), texts);
        EXPECT_EQ(0, std::memcmp(&image->texts[0], &texts, sizeof texts)) << name;
    }
}

}  // namespace
