/*
 * Checks a keyed node file by writing real files in a temporary folder and reading back both its
 * answers and its raw bytes. Such a file has a 100-byte header, then 14-byte nodes linked by file
 * offsets, with data blocks placed between them. Find and FindOrCreate turn a dotted key into a
 * current node, and ReadData, WriteData, ClearData and the append calls then work on that node, so
 * a key has to be looked up first. The later tests cover failed opens, files opened to read,
 * blocks too long for their length field and links damaged on purpose.
 */
#include "engine/base/vfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/exception_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// Saves the current position, reads the node at the offset and goes back, so a check can sit
// between two calls that depend on the current node without moving it.
VFileNode NodeAt(_VFile& file, int32_t offset) {
    int32_t here = file.Where();
    file.Seek(offset);
    VFileNode node;
    file.ReadNode(node, true);
    file.Seek(here);
    return node;
}

// The block of the key's node as text, or a marker when there is none.
std::string DataOf(_VFile& file, const char* key) {
    // Find moves the file to the key's node, and ReadData and ReadNode below rely on that. After a
    // successful lookup the key's node stays current for the caller too.
    if (!file.Find(key)) return "(no node)";
    char buffer[64];
    // At most 64 bytes are fetched, so a block of 1500 equal letters comes back as 64 of them.
    if (!file.ReadData(buffer, sizeof buffer)) return "(no block)";
    VFileNode node;
    file.ReadNode(node, true);
    // The node's stored length cuts off the unset rest of the buffer: a 5-byte block gives 5
    // characters, while one longer than the buffer gives 64.
    return std::string(buffer, std::min<size_t>(sizeof buffer, node.length));
}

// Returns void because the ASSERT macros need it. A failure leaves only this helper, and the
// calling test runs on. On success the key's node is current, which some tests use directly
// afterwards.
void Store(_VFile& file, const char* key, const std::string& bytes) {
    ASSERT_TRUE(file.FindOrCreate(key));
    ASSERT_TRUE(file.WriteData(bytes.data(), static_cast<int>(bytes.size())));
}

class VFile : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    // Passing true as the third argument starts the file over, so loops can call this again on the
    // pick.dat left by their previous pass.
    void Create(_VFile& file, const char* version = "Pick V4.00") {
        ASSERT_TRUE(file.Open("pick.dat", version, true, true));
    }
    // A fixture member outlives the locals of the test body, so each _VFile declared in a test is
    // destroyed before the folder is.
    TempFolder folder;
};

}  // namespace

TEST_F(VFile, NewFileHoldsHeaderAndEmptyRootNode) {
    {
        _VFile file;
        EXPECT_STREQ(file.Version(), "");
        Create(file);
        EXPECT_STREQ(file.Version(), "Pick V4.00");
        EXPECT_EQ(file.Where(), 100);
        // The root follows the 100-byte header and takes 14 bytes: three 4-byte links and a 2-byte
        // length.
        EXPECT_EQ(file.Size(), 114);
        file.Close();
    }
    // Text, zero, 0x1A fill to byte 99; then next, data, child -1 and length 0.
    std::string expected = "Pick V4.00";
    expected += '\0';
    // The text and its zero take 11 bytes, which leaves 89 bytes of fill.
    expected += std::string(100 - expected.size(), '\x1A');
    expected += std::string(12, '\xFF');
    expected += std::string(2, '\0');
    EXPECT_EQ(folder.ReadFile("pick.dat"), expected);

    _VFile reopened;
    // The name is given in capitals although the file was created in small letters, so the lookup
    // must ignore case.
    ASSERT_TRUE(reopened.Open("PICK.DAT", "Pick V4.00", false, true));
    EXPECT_EQ(reopened.Where(), 100);
    VFileNode root;
    // With false the call returns the position just after the node, 100 + 14.
    EXPECT_EQ(reopened.ReadNode(root, false), 114);
    EXPECT_EQ(root.next, -1);
    EXPECT_EQ(root.data, -1);
    EXPECT_EQ(root.child, -1);
    EXPECT_EQ(root.length, 0);
}

TEST_F(VFile, FindOrCreateAppendsMissingNodesOnce) {
    _VFile file;
    Create(file);
    // The root's first child goes to 114, its next node to 128: 28 bytes in all.
    ASSERT_TRUE(file.FindOrCreate("1.2"));
    EXPECT_EQ(file.Size(), 142);
    EXPECT_EQ(file.Where(), 128);
    EXPECT_EQ(NodeAt(file, 100).child, 114);
    // The node for 1.2 belongs to the child chain, so the root's own next link must stay empty.
    EXPECT_EQ(NodeAt(file, 100).next, -1);
    EXPECT_EQ(NodeAt(file, 114).next, 128);
    EXPECT_EQ(NodeAt(file, 128).next, -1);

    // Asking again must find the node at 128 and append nothing.
    ASSERT_TRUE(file.FindOrCreate("1.2"));
    EXPECT_EQ(file.Size(), 142);
    EXPECT_EQ(file.Where(), 128);
    EXPECT_TRUE(file.Find("1.2"));
    EXPECT_EQ(file.Where(), 128);
}

TEST_F(VFile, KeysWalkChainsThenChildren) {
    {
        _VFile file;
        Create(file);
        // Each node stores its own key as data, so the text read back tells which node a lookup
        // reached. Storing 1.3 also makes 1.2, and 1.3.2 makes 1.3.1, both without a block.
        for (const char* key : {"1", "2", "1.1", "1.3", "1.3.2"}) Store(file, key, key);
        file.Close();
    }
    _VFile file;
    ASSERT_TRUE(file.Open("pick.dat", "Pick V4.00", false, true));
    struct Case {
        const char* key;
        const char* data;
    } cases[] = {
        {"1", "1"},
        {"2", "2"},
        {"3", "(no node)"},  // the root has one next node only
        {"1.1", "1.1"},
        {"1.2", "(no block)"},  // made on the way to 1.3
        {"1.3", "1.3"},
        {"1.3.1", "(no block)"},
        {"1.3.2", "1.3.2"},
        {"1.3.3", "(no node)"},
        {"1.4", "(no node)"},
        {"2.1", "(no node)"},
        {"0", "1"},  // 0 and 1 both stay where they are
        {"", "1"},
        {"x1-3/2", "1.3.2"},  // any non-digit separates
        {"01.03.02", "1.3.2"},
    };
    // The first number walks along the root's chain, and each further number goes down to the
    // child and then along that chain. A number n takes n - 1 next links, so 1.3.2 is one child,
    // two nexts, one child and one next.
    for (const Case& c : cases) EXPECT_EQ(DataOf(file, c.key), c.data) << c.key;
}

TEST_F(VFile, WriteDataRewritesInPlaceUnlessTheBlockGrows) {
    _VFile file;
    Create(file);
    ASSERT_TRUE(file.FindOrCreate("1.1"));
    ASSERT_EQ(file.Where(), 114);

    // First block: appended at the end, 128.
    ASSERT_TRUE(file.WriteData("0123456789", 10));
    EXPECT_EQ(file.Where(), 114);
    // The node at 114 ends at 128, which was the end of the file, so the block starts there and
    // the file grows to 138.
    EXPECT_EQ(NodeAt(file, 114).data, 128);
    EXPECT_EQ(NodeAt(file, 114).length, 10);
    EXPECT_EQ(file.Size(), 138);

    // Shorter, then as long: same place, new length, the file does not grow.
    for (const char* text : {"ABCDEFGH", "abcdefgh"}) {
        ASSERT_TRUE(file.WriteData(text, 8));
        EXPECT_EQ(file.Where(), 114);
        EXPECT_EQ(NodeAt(file, 114).data, 128);
        EXPECT_EQ(NodeAt(file, 114).length, 8);
        EXPECT_EQ(file.Size(), 138);
    }

    // A buffer larger than the block gets the stored length and no more.
    char buffer[20];
    // The filler shows where ReadData stops: after eight stored characters the ninth must still be
    // '#'.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    ASSERT_TRUE(file.ReadData(buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer, 9), "abcdefgh#");
    EXPECT_EQ(file.Where(), 114);

    // Longer: appended at the end of the file, the node relinked.
    ASSERT_TRUE(file.WriteData("ABCDEFGHIJKL", 12));
    // Twelve bytes exceed the stored 8, so the block moves to the old end, 138, and the file ends
    // at 150.
    EXPECT_EQ(NodeAt(file, 114).data, 138);
    EXPECT_EQ(NodeAt(file, 114).length, 12);
    EXPECT_EQ(file.Size(), 150);

    // A buffer smaller than the block is no failure: it receives the first 3 of the 12 bytes.
    char small[3];
    ASSERT_TRUE(file.ReadData(small, sizeof small));
    EXPECT_EQ(std::string(small, 3), "ABC");
    file.Close();

    // The abandoned bytes stay where they were.
    EXPECT_EQ(folder.ReadFile("pick.dat").substr(128, 22), "abcdefgh89ABCDEFGHIJKL");
    _VFile reopened;
    ASSERT_TRUE(reopened.Open("pick.dat", "Pick V4.00", false, false));
    EXPECT_EQ(DataOf(reopened, "1.1"), "ABCDEFGHIJKL");
}

TEST_F(VFile, ClearDataDetachesTheBlockAndKeepsItsLength) {
    _VFile file;
    Create(file);
    Store(file, "1", "abcdef");
    // Works on the current node, which is the root because Store has just looked up key 1.
    file.ClearData();
    char buffer[8];
    EXPECT_FALSE(file.ReadData(buffer, sizeof buffer));
    EXPECT_EQ(NodeAt(file, 100).data, -1);
    // The old length stays in the node although no block is linked, so the length alone does not
    // tell whether there is data.
    EXPECT_EQ(NodeAt(file, 100).length, 6);

    // With no block even a shorter one goes to the end.
    int32_t size = file.Size();
    // Two bytes would fit the remembered length of 6, but there is no block to rewrite. The new
    // one therefore goes to 120, after the 114 bytes of header and root and the 6 abandoned ones.
    ASSERT_TRUE(file.WriteData("xy", 2));
    EXPECT_EQ(NodeAt(file, 100).data, size);
    EXPECT_EQ(file.Size(), size + 2);
}

TEST_F(VFile, AppendKeepsWhatTheNodeAlreadyLinks) {
    _VFile file;
    Create(file);
    Store(file, "1.1", "child");
    Store(file, "2", "second");

    file.SeekRoot();
    int32_t size = file.Size();
    // A refused append returns -1 and writes nothing, so the existing child chain is not cut off.
    EXPECT_EQ(file.AppendChild(), -1);  // the root has a child already
    EXPECT_EQ(file.Size(), size);
    EXPECT_EQ(DataOf(file, "1.1"), "child");

    // A sibling goes in right after the current node and takes over its next.
    file.SeekRoot();
    // The return value is the offset of the new node, the old end of the file, while the current
    // node remains the root.
    EXPECT_EQ(file.AppendSibling(), size);
    EXPECT_EQ(file.Where(), 100);
    // The new node now answers to 2 and the former 2 to 3: a key is a position in the chain and is
    // not stored in the node.
    EXPECT_EQ(DataOf(file, "2"), "(no block)");
    EXPECT_EQ(DataOf(file, "3"), "second");
}

TEST_F(VFile, UnlinkNextTakesTheFollowerOutOfItsChain) {
    {
        _VFile file;
        Create(file);
        file.Close();
    }
    std::string before = folder.ReadFile("pick.dat");
    {
        _VFile file;
        ASSERT_TRUE(file.Open("pick.dat", "Pick V4.00", false, false));
        // The root has no follower here, so the call reports -1, and the comparison below proves
        // that no byte was changed.
        EXPECT_EQ(file.UnlinkNext("1"), -1);
        file.Close();
    }
    EXPECT_EQ(folder.ReadFile("pick.dat"), before);

    _VFile file;
    Create(file);
    Store(file, "1", "a");
    Store(file, "2", "b");
    Store(file, "3", "c");
    ASSERT_TRUE(file.Find("2"));
    int32_t second = file.Where();

    // The key names the node before the one removed, and the result is the offset of the removed
    // node. Its successor moves up, so the old 3 becomes 2.
    EXPECT_EQ(file.UnlinkNext("1"), second);
    EXPECT_EQ(DataOf(file, "2"), "c");
    EXPECT_EQ(DataOf(file, "3"), "(no node)");
    EXPECT_EQ(file.UnlinkNext("2"), -1);  // now the last of the chain
    // A key without a node gives the same -1 as a node without a follower.
    EXPECT_EQ(file.UnlinkNext("1.1"), -1);
}

TEST_F(VFile, VersionMismatchClosesTheFileAndNamesHealthDat) {
    struct Case {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"Pick V4.00", "1.1"},
        {"Batch Version 2.0", "Pick V4.00"},
        {"1.1", "1.10"},
    };
    // The last case shows that versions must match as whole text: 1.1 is refused for 1.10 although
    // it is a prefix of it and equal as a number.
    for (const Case& c : cases) {
        {
            _VFile file;
            Create(file, c.stored);
        }
        _VFile file;
        EXPECT_EQ(MessageOf([&] { file.Open("pick.dat", c.expected, false, true); }),
                  std::string("Health.dat version is ") + c.stored + ", expecting version " + c.expected);
        // Open throws after it has read the header, so it must close the file again before the
        // exception leaves.
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(VFile, OpenFailuresComeFromTheFileLayer) {
    _VFile file;
    std::string missing = MessageOf([&] { file.Open("health.dat", "1.1", false, true); });
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the message is left open.
    EXPECT_EQ(missing.rfind("Could not open ", 0), 0u) << missing;
    EXPECT_NE(missing.find("(does not exist)"), std::string::npos) << missing;

    // With false as the last argument the failed creation is not reported itself, and the error
    // comes from the first call that needs an open file. With true the creation reports it.
    EXPECT_EQ(MessageOf([&] { file.Open("nofolder\\pick.dat", "Pick V4.00", true, false); }),
              "Where called on file not open");
    EXPECT_EQ(MessageOf([&] { file.Open("nofolder\\pick.dat", "Pick V4.00", true, true); }),
              "Could not Create nofolder\\pick.dat");

    // Shorter than its header.
    folder.WriteFile("pick.dat", "Pick V4.00");
    // The file holds 10 bytes where the header needs 100, so the read fails before any version is
    // compared.
    EXPECT_EQ(MessageOf([&] { file.Open("pick.dat", "Pick V4.00", false, true); }),
              "Read past end of file: pick.dat");
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(VFile, ReadOnlyFileRefusesToGrow) {
    {
        _VFile file;
        Create(file);
    }
    _VFile file;
    ASSERT_TRUE(file.Open("pick.dat", "Pick V4.00", false, true));
    // The file has only its root, so the key needs a new node, and the write fails because the
    // file was opened with false as the third argument.
    std::string message = MessageOf([&] { file.FindOrCreate("1.1"); });
    EXPECT_EQ(message.rfind("Write failed (disk full?) ", 0), 0u) << message;
    file.Close();
    EXPECT_EQ(folder.ReadFile("pick.dat").size(), 114u);
}

// A small file opened to read is read whole when it is opened: it answers
// as its bytes were then, a link past its end is damage as in the file, and
// a file above the size walked in memory is read from the disk as before.
TEST_F(VFile, AFileOpenedToReadAnswersAsItWasWhenOpened) {
    // Each record adds a 14-byte node and a 1500-byte block to the first 114 bytes. Three records
    // make 4,656 bytes and a hundred make 151,514, one on each side of the in-memory limit, which
    // the size check below confirms.
    for (const int records : {3, 100}) {
        SCOPED_TRACE(records);
        {
            _VFile file;
            Create(file);
            for (int k = 1; k <= records; ++k)
                Store(file, ("1." + std::to_string(k)).c_str(), std::string(1500, static_cast<char>('a' + k % 26)));
        }
        const bool inMemory = folder.ReadFile("pick.dat").size() <= static_cast<size_t>(_VFile::MaxImageSize);
        EXPECT_EQ(inMemory, records == 3);
        _VFile file;
        ASSERT_TRUE(file.Open("pick.dat", "Pick V4.00", false, true));
        EXPECT_EQ(file.Image() != nullptr, inMemory);
        // Record k is filled with the letter k places after 'a', so record 3 reads as 'd'.
        EXPECT_EQ(DataOf(file, "1.3"), std::string(64, 'd'));
        EXPECT_EQ(DataOf(file, "1.4"), records == 3 ? "(no node)" : std::string(64, 'e'));
        if (!inMemory) continue;
        // Replaced on disk meanwhile, as a change replaces pick.dat.
        folder.WriteFile("pick.dat.new", "Pick V4.00");
        std::rename("pick.dat.new", "pick.dat");
        // The name now leads to a file of 10 bytes, so this answer can only come from what was
        // read at opening.
        EXPECT_EQ(DataOf(file, "1.2"), std::string(64, 'c'));
        // A node read across the end of what was read.
        ASSERT_TRUE(file.Find("1.3"));
        const int32_t at = file.Where();
        // A node needs 14 bytes and only 4 are left before the end, so the read must fail even
        // from memory, with the same message as a read from the disk.
        EXPECT_EQ(MessageOf([&] { file.Seek(file.Size() - 4); VFileNode node; file.ReadNode(node, false); }),
                  "Read past end of file: pick.dat");
        file.Seek(at);
        file.Close();
        EXPECT_EQ(file.Image(), nullptr);
    }
}

TEST_F(VFile, BlockLongerThanTheLengthFieldIsRefused) {
    _VFile file;
    Create(file);
    ASSERT_TRUE(file.FindOrCreate("1"));
    std::vector<char> bytes(32768, 'z');

    // 32,768 would be stored as -32,768.
    for (int count : {32768, -1}) {
        // The length field is a signed 16-bit number, so 32,767 is the largest block. The refusal
        // comes before anything is written: the node keeps no block and the file stays at 114
        // bytes.
        EXPECT_EQ(MessageOf([&] { file.WriteData(bytes.data(), count); }),
                  "Data block of " + std::to_string(count) + " bytes cannot be stored in pick.dat");
        EXPECT_EQ(NodeAt(file, 100).data, -1);
        EXPECT_EQ(file.Size(), 114);
    }

    // Only the last byte differs, so a block that loses its end or is shifted by one does not
    // compare equal.
    bytes.back() = 'y';
    ASSERT_TRUE(file.WriteData(bytes.data() + 1, 32767));
    EXPECT_EQ(NodeAt(file, 100).length, 32767);
    std::vector<char> back(40000, 0);
    ASSERT_TRUE(file.ReadData(back.data(), static_cast<int>(back.size())));
    EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), back.begin()));
    // The buffer is larger than the block, and the first byte after the 32,767 copied must be
    // untouched.
    EXPECT_EQ(back[32767], 0);
}

TEST_F(VFile, DamagedLinksThrowInsteadOfWandering) {
    enum Field { Next, Data, Child, Length };
    // A node that would start 7 bytes before the end of the file.
    constexpr int32_t CutShort = -1000;
    // Each case overwrites one field of the node at damagedKey and then runs its action, which
    // must throw the message instead of following the bad value.
    struct Case {
        const char* what;
        const char* damagedKey;
        Field field;
        int32_t value;
        std::function<void(_VFile&)> action;
        const char* message;
    } cases[] = {
        {"negative next", "1", Next, -7, [](_VFile& f) { f.Find("2"); }, "Damaged node file: pick.dat"},
        {"next into the header", "1", Next, 50, [](_VFile& f) { f.Find("2"); },
         "Damaged node file: pick.dat"},
        {"next past the end", "1", Next, 100000, [](_VFile& f) { f.Find("2"); },
         "Damaged node file: pick.dat"},
        {"next cut short by the end", "1", Next, CutShort, [](_VFile& f) { f.Find("2"); },
         "Damaged node file: pick.dat"},
        {"child past the end", "1", Child, 100000, [](_VFile& f) { f.FindOrCreate("1.1.1"); },
         "Damaged node file: pick.dat"},
        // A loop is refused at the first node the walk comes back to, not
        // answered as if every key named the same node.
        {"next looping to itself", "1", Next, 100, [](_VFile& f) { f.Find("2"); }, "Damaged node file: pick.dat"},
        {"next looping back along the chain", "3", Next, 100, [](_VFile& f) { f.Find("4"); },
         "Damaged node file: pick.dat"},
        {"child looping to the root", "1.1", Child, 100, [](_VFile& f) { f.Find("1.1.1"); },
         "Damaged node file: pick.dat"},
        {"chain looping to the root", "1", Next, 100, [](_VFile& f) { f.Find("1000"); },
         "Damaged node file: pick.dat"},
        {"loop with a huge key", "1", Next, 100, [](_VFile& f) { f.FindOrCreate("99999999999"); },
         "Damaged node file: pick.dat"},
        {"negative block", "1.1", Data, -7,
         [](_VFile& f) {
             char b[8];
             f.Find("1.1");
             f.ReadData(b, sizeof b);
         },
         "Damaged node file: pick.dat"},
        {"block past the end", "1.1", Data, 100000,
         [](_VFile& f) {
             char b[8];
             f.Find("1.1");
             f.ReadData(b, sizeof b);
         },
         "Damaged node file: pick.dat"},
        {"negative length", "1.1", Length, -5,
         [](_VFile& f) {
             char b[8];
             f.Find("1.1");
             f.ReadData(b, sizeof b);
         },
         "Damaged node file: pick.dat"},
        {"length running past the end", "1.1", Length, 30000,
         [](_VFile& f) {
             // The block starts at 128 in a file of 166 bytes. The stored length is checked
             // against the end of the file even though this buffer asks for only 8 bytes.
             char b[8];
             f.Find("1.1");
             f.ReadData(b, sizeof b);
         },
         "Damaged node file: pick.dat"},
        {"rewrite of a block past the end", "1.1", Data, 100000,
         [](_VFile& f) {
             // Three bytes fit the stored length of 5, so this would be a rewrite in place, and
             // the damaged offset must be caught before anything is written there.
             f.Find("1.1");
             f.WriteData("xyz", 3);
         },
         "Damaged node file: pick.dat"},
    };
    for (const Case& c : cases) {
        _VFile file;
        Create(file);
        Store(file, "1.1", "block");
        Store(file, "3", "third");
        ASSERT_TRUE(file.Find(c.damagedKey));
        VFileNode node;
        file.ReadNode(node, true);
        // The end of the file is known only now, so the marker is replaced here. With 166 bytes
        // the link becomes 159, and a node there would need bytes up to 173.
        const int32_t value = c.value == CutShort ? file.Size() - 7 : c.value;
        if (c.field == Length)
            node.length = static_cast<int16_t>(value);
        else
            (c.field == Next ? node.next : c.field == Data ? node.data : node.child) = value;
        // Find left the damaged node current, so this writes the changed copy back over it.
        file.WriteNode(node, true);
        int32_t size = file.Size();

        EXPECT_EQ(MessageOf([&] { c.action(file); }), c.message) << c.what;
        // A lookup that meets damage must not append nodes on its way, not even through
        // FindOrCreate.
        EXPECT_EQ(file.Size(), size) << c.what;
        file.Close();
    }
}

TEST_F(VFile, FreedFileObjectIsMadeAgainOnUse) {
    _VFile file;
    Create(file);
    Store(file, "1", "kept");
    file.FreeFile();  // closes, so the block reaches the disk
    // The 114 bytes of header and root plus the 4 of the block.
    EXPECT_EQ(folder.ReadFile("pick.dat").size(), 118u);

    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open("pick.dat", "Pick V4.00", false, true));
    EXPECT_EQ(DataOf(file, "1"), "kept");
}
