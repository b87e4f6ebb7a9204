/*
 * Exercises the xrfile stream and the free helpers for paths and copying against real files. The
 * fixture's SetUp moves the process into a temporary folder before each test, so relative names
 * such as a.dat land there. Errors are checked through MessageOf, which yields the text of the
 * failure raised inside its lambda, so the exact wording is part of what is tested. Contents
 * written through a stream are compared on disk after Close, since writes may sit in the stream's
 * buffer until then.
 */
#include "engine/base/xrfile.h"

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/base/exception_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace {

// The count includes the descriptor the iterator itself holds on /proc/self/fd, so the number
// means something only when two calls are compared.
int OpenDescriptors() {
    int n = 0;
    for (auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

class XrFile : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    std::string Cwd() { return std::filesystem::current_path().string(); }
    TempFolder folder;
};

}  // namespace

TEST_F(XrFile, OpenFailureNamesWorkingFolderAndWhetherFileExists) {
    std::string missing = MessageOf([] {
        xrfile f;
        f.Open("nofile.dat", true);
    });
    EXPECT_EQ(missing, "Could not open PWD:\"" + Cwd().substr(0, 80) +
                           "\\\"\r\n   Filename:\"nofile.dat\" (does not exist)");

    // A folder exists but cannot be opened as a file, whoever we are.
    folder.MakeFolder("adir");
    std::string exists = MessageOf([] {
        xrfile f;
        // Passing false asks for write access too, which Linux refuses on a folder regardless of
        // permissions, so the failure doesn't depend on the user running the test.
        f.Open("adir", false);
    });
    EXPECT_NE(exists.find("Filename:\"adir\" (exists)"), std::string::npos) << exists;
}

TEST_F(XrFile, NamesMatchWithoutCaseAndBackslashesAreFolders) {
    folder.WriteFile("pell.prm", "settings");
    xrfile f;
    f.Open("PELL.PRM", true);
    char buffer[9] = {};
    f.Read(buffer, 8, true);
    EXPECT_STREQ(buffer, "settings");
    EXPECT_STREQ(f.FileName().GetData(), "PELL.PRM");  // the name stays as given
    f.Close();

    MakePath("users\\bob\\");
    f.Create("users\\bob\\x", true);
    f.WriteText("hello");
    f.Close();
    EXPECT_EQ(folder.ReadFile("users/bob/x"), "hello");
    EXPECT_TRUE(FileExists("USERS\\Bob\\X"));
    EXPECT_TRUE(FileExistsIn("users\\bob\\", "x"));
    EXPECT_TRUE(FileExistsIn("", "users\\bob\\x"));

    // Creating under another spelling truncates the one file rather than making a second.
    folder.WriteFile("Email.tmp", "old");
    f.Create("email.tmp", true);
    f.Close();
    EXPECT_EQ(folder.ReadFile("Email.tmp"), "");
    EXPECT_FALSE(folder.Exists("email.tmp"));
    RemoveFile("EMAIL.TMP");
    EXPECT_FALSE(folder.Exists("Email.tmp"));
}

TEST_F(XrFile, OpeningAnewDoesNotLeakAndOtherNamesAreRefused) {
    folder.WriteFile("a.dat", "a");
    folder.WriteFile("b.dat", "b");
    xrfile f;
    f.Open("a.dat", true);
    // Taken while the file is open, so it already counts one descriptor for f. Each later open
    // must give up the previous descriptor, or the count would rise by as many as five.
    int before = OpenDescriptors();
    for (int i = 0; i < 5; ++i) f.Open("a.dat", false);
    EXPECT_EQ(OpenDescriptors(), before);

    // The same name may be opened again at any time, but a different name needs a Close first, for
    // Open and Create alike.
    EXPECT_EQ(MessageOf([] {
                  xrfile g;
                  g.Open("a.dat", true);
                  g.Open("b.dat", true);
              }),
              "Trying to open b.dat which is already open as a.dat");
    EXPECT_EQ(MessageOf([] {
                  xrfile g;
                  g.Open("a.dat", true);
                  g.Create("c.dat", true);
              }),
              "Trying to Create c.dat which is already open as a.dat");
}

TEST_F(XrFile, ClosedFileAndShortReadErrors) {
    EXPECT_EQ(MessageOf([] {
                  xrfile f;
                  f.Write("x", 1);
              }),
              "Where called on file not open");
    EXPECT_EQ(MessageOf([] {
                  xrfile f;
                  f.Seek(3);
              }),
              "Seek on closed file");
    folder.WriteFile("short.dat", "abc");
    EXPECT_EQ(MessageOf([] {
                  xrfile f;
                  f.Open("short.dat", true);
                  char b[8];
                  f.Read(b, 8, true);
              }),
              "Read past end of file: short.dat");
    xrfile quiet;
    // With false as the last argument a failed Create raises nothing, so the caller must ask
    // IsOpen; with true the same failure throws.
    quiet.Create("nofolder\\x.dat", false);
    EXPECT_FALSE(quiet.IsOpen());
    EXPECT_EQ(MessageOf([] {
                  xrfile f;
                  f.Create("nofolder\\x.dat", true);
              }),
              "Could not Create nofolder\\x.dat");
}

TEST_F(XrFile, ReadOnlyFileEndsAtItsSizeWhenOpened) {
    folder.WriteFile("grow.dat", "1234");
    xrfile f;
    f.Open("grow.dat", true);
    // The file grows from 4 to 8 bytes behind the open stream. f took its size at Open, so it is
    // at its end after 4 bytes although more follow on disk.
    folder.WriteFile("grow.dat", "12345678");
    char b[4];
    f.Read(b, 4, true);
    EXPECT_TRUE(f.AtEnd());

    xrfile rw;
    rw.Open("grow.dat", false);
    rw.Seek(4);
    EXPECT_FALSE(rw.AtEnd());
    rw.Seek(8);
    EXPECT_TRUE(rw.AtEnd());
}

// A file opened to read keeps its own count of the position: it must follow
// every read, short ones at the end included, and every seek.
TEST_F(XrFile, PositionOfAFileOpenedToReadFollowsReadsAndSeeks) {
    folder.WriteFile("ten.dat", "0123456789");
    xrfile f;
    f.Open("ten.dat", true);
    char b[16];
    EXPECT_EQ(f.Where(), 0);
    f.Read(b, 3, true);
    EXPECT_EQ(f.Where(), 3);
    f.Seek(8);
    // Two bytes remain after position 8, so a read of 5 that may fall short answers 2, and the
    // position moves by 2, not by 5.
    EXPECT_EQ(f.Read(b, 5, false), 2);
    EXPECT_EQ(f.Where(), 10);
    f.Seek(1);
    f.Read(b, 2, true);
    EXPECT_EQ(f.Where(), 3);
    EXPECT_EQ(std::string(b, 2), "12");
    EXPECT_EQ(f.SeekFromEnd(-4), 6);
    EXPECT_EQ(f.Where(), 6);
    f.Read(b, 1, true);
    EXPECT_EQ(f.Where(), 7);
    EXPECT_EQ(b[0], '6');
}

TEST_F(XrFile, WriteThenReadSeekAndResize) {
    xrfile f;
    f.Create("rw.dat", true);
    EXPECT_EQ(f.WriteLine("ab"), 4);
    xrstring s("cd");
    EXPECT_EQ(f.WriteStringLine(s), 4);
    EXPECT_EQ(f.Where(), 8);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Where(), 8);  // Size leaves the position alone
    f.Seek(2);
    // XY replaces the CR and LF of the first line, so the file holds abXYcd and a line end, and
    // the position is 4, where cd begins.
    f.Write("XY", 2);
    char b[3] = {};
    EXPECT_EQ(f.Read(b, 2, true), 2);  // a read right after a write
    EXPECT_STREQ(b, "cd");
    EXPECT_EQ(f.SeekFromEnd(-1), 7);
    EXPECT_EQ(f.SetSize(3), 1);
    EXPECT_EQ(f.Size(), 3);
    // Cutting to 3 left abX; growing to 10 fills the 7 new bytes with zeros. The comparison below
    // needs its explicit length to keep them.
    EXPECT_EQ(f.SetSize(10), 1);
    EXPECT_EQ(f.Size(), 10);
    f.Close();
    EXPECT_EQ(folder.ReadFile("rw.dat"), std::string("abX\0\0\0\0\0\0\0", 10));
}

TEST_F(XrFile, ReadLineCutsLongLinesAndReportsLastLine) {
    folder.WriteFile("lines.txt", "abcdef\r\n\nxy\r\nlast");
    xrfile f;
    f.Open("lines.txt", true);
    char b[3];
    EXPECT_EQ(f.ReadLine(b, 3), 2);
    EXPECT_STREQ(b, "ab");  // the rest of the line is consumed
    EXPECT_EQ(f.ReadLine(b, 3), 0);
    EXPECT_STREQ(b, "");
    EXPECT_EQ(f.ReadLine(b, 3), 2);
    EXPECT_STREQ(b, "xy");
    EXPECT_EQ(f.ReadLine(b, 3), 3);  // a last line without line feed counts one more
    EXPECT_STREQ(b, "la");
    EXPECT_TRUE(f.AtEnd());
    // An empty line and the end of the file both give 0, so a reading loop has to ask AtEnd to
    // tell them apart.
    EXPECT_EQ(f.ReadLine(b, 3), 0);
}

TEST_F(XrFile, ReadTextStopsAtLineFeedZeroOrMaximum) {
    folder.WriteFile("text.dat", std::string("a\rb\ncd\0efghij", 13));
    xrfile f;
    f.Open("text.dat", true);
    char b[8];
    EXPECT_EQ(f.ReadText(b, 7, false), 3);  // "a", CR, "b" consumed; line feed not counted
    EXPECT_STREQ(b, "ab");
    EXPECT_EQ(f.ReadText(b, 7, false), 3);  // up to and with the zero byte
    EXPECT_STREQ(b, "cd");
    EXPECT_EQ(f.ReadText(b, 4, false), 4);
    EXPECT_STREQ(b, "efgh");
    EXPECT_EQ(f.ReadText(b, 7, false), 2);
    EXPECT_STREQ(b, "ij");
    EXPECT_THROW(f.ReadText(b, 7, true), ExceptionError);
}

TEST_F(XrFile, FolderJoiningAndSameFolderNames) {
    xrfile a, b;
    // There is no data folder, so both creations fail quietly. The name is stored all the same,
    // with one backslash between folder and file whether or not the folder brings its own.
    a.CreateIn("data\\", "x.dat", false);
    b.CreateIn("data", "x.dat", false);
    EXPECT_STREQ(a.FileName().GetData(), "data\\x.dat");
    EXPECT_STREQ(b.FileName().GetData(), "data\\x.dat");
    xrfile root;
    root.CreateIn("", "x.dat", false);
    EXPECT_STREQ(root.FileName().GetData(), "\\x.dat");

    struct Case {
        const char* file;
        const char* expected;
    };
    // The folder part ends at the last backslash or, failing that, at the drive colon; with
    // neither, the new name stands alone.
    const Case cases[] = {
        {"C:\\x\\y.dat", "C:\\x\\data.dat"}, {"A:y.dat", "A:data.dat"}, {"y.dat", "data.dat"}};
    for (const Case& c : cases) {
        xrfile f;
        f.Create(c.file, false);  // only the stored name matters here
        EXPECT_STREQ(f.PathInSameFolder("data.dat").GetData(), c.expected);
    }
}

TEST_F(XrFile, MakePathAndEnterFolders) {
    // Without a closing backslash the last part counts as a file name, so a and b are made and c
    // is not.
    MakePath("a\\b\\c");
    EXPECT_TRUE(folder.Exists("a/b"));
    EXPECT_FALSE(folder.Exists("a/b/c"));
    MakePath("a\\b\\c\\");
    EXPECT_TRUE(folder.Exists("a/b/c"));

    std::string start = Cwd();
    folder.MakeFolder("users");
    EXPECT_TRUE(EnterFolders("users", "bob"));  // the user's folder is made when missing
    EXPECT_EQ(Cwd(), start + "/users/bob");
    ASSERT_EQ(chdir(start.c_str()), 0);

    folder.WriteFile("users/carol", "a file, not a folder");
    // The folder users can be entered but carol cannot, and the failure must leave the process
    // where it was, not halfway in users.
    EXPECT_FALSE(EnterFolders("users", "carol"));
    EXPECT_EQ(Cwd(), start);
}

TEST_F(XrFile, CopyFileAndCopyModes) {
    folder.WriteFile("empty.dat", "");
    CopyFile("empty.dat", "copy.dat");
    EXPECT_TRUE(folder.Exists("copy.dat"));
    EXPECT_EQ(folder.ReadFile("copy.dat"), "");

    folder.WriteFile("src.dat", "0123456789");
    CopyFile("SRC.DAT", "copy.dat");
    EXPECT_EQ(folder.ReadFile("copy.dat"), "0123456789");

    std::string missing = MessageOf([] { CopyFile("none.dat", "copy.dat"); });
    EXPECT_EQ(missing.rfind("Copyfile source file, Could not open ", 0), 0u) << missing;
    std::string badDestination = MessageOf([] { CopyFile("src.dat", "nofolder\\copy.dat"); });
    EXPECT_EQ(badDestination, "CopyFile destination file, Could not Create nofolder\\copy.dat");

    xrfile source;
    source.Open("src.dat", true);
    // Modes 1 and 3 throw when both the destination and the callback are null. With a callback,
    // mode 3 needs no destination, as the copy below shows.
    EXPECT_THROW(source.CopyTo(nullptr, 1, -1, nullptr), ExceptionError);
    EXPECT_THROW(source.CopyTo(nullptr, 3, -1, nullptr), ExceptionError);

    static std::string collected;
    collected.clear();
    source.CopyTo(nullptr, 3, 6, [](int count, char* buffer, xrfile&, xrfile*) {
        collected.append(buffer, static_cast<size_t>(count));
    });
    EXPECT_EQ(collected, "012345");
    EXPECT_FALSE(source.IsOpen());
}

TEST_F(XrFile, ChecksumCoversAllButTheTailAndKeepsPosition) {
    // One byte 1: (0 + 1) doubled = 2, mixed with 0x5A3C gives 0x5A3E.
    // Then 0xFF counts -1: 0x5A3D doubled = 0xB47A, mixed gives 0xEE46.
    folder.WriteFile("sum.dat", std::string("\x01\xFF", 2));
    xrfile f;
    f.Open("sum.dat", true);
    // Starting at 1 shows that the sum begins at the file's first byte wherever the stream stands,
    // and that the position is put back.
    f.Seek(1);
    EXPECT_EQ(f.Checksum(0), 0xEE46u);
    EXPECT_EQ(f.Checksum(1), 0x5A3Eu);
    EXPECT_EQ(f.Where(), 1);
}

TEST_F(XrFile, MemoryModeCollectsWrites) {
    xrfile f;
    // In memory mode writes work without Open or Create and gather in MemoryBuffer: 5 bytes for
    // the line and 3 for the text make position 8. Seek answers the position asked for, even 42,
    // past the text.
    f.SetMemoryMode(true);
    f.WriteLine("one");
    f.WriteText("two");
    EXPECT_STREQ(f.MemoryBuffer().GetData(), "one\r\ntwo");
    EXPECT_EQ(f.Where(), 8);
    EXPECT_EQ(f.Seek(42), 42);
}

// The stream reads through a buffer the file object owns: every read must
// give the file's bytes, whether it lies within one block, crosses blocks,
// follows a seek inside what is buffered or ends at the file's end, and again
// after the same object opens the file anew.
TEST_F(XrFile, ReadsGiveTheFilesBytesAcrossBlocksSeeksAndReopening) {
    std::string bytes(20000, '\0');
    // i * 7 alone repeats after 256 bytes, so a block fetched from the wrong place could look
    // right. Adding i / 251 makes bytes 4096 apart differ by 16 or 17.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    folder.WriteFile("big.dat", bytes);
    struct Case {
        int position;
        int count;
    };
    // Several cases sit around multiples of 4096: {4095, 2} crosses one, and {8191, 4097} starts a
    // byte before 8192 and ends exactly at 12288. {19995, 20} gets 5 bytes and {20000, 4} none.
    const Case cases[] = {{0, 1},     {1, 4095},    {4095, 2},  {4096, 8},   {300, 5},   {100, 12288},
                          {8191, 4097}, {19990, 10}, {19995, 20}, {5, 20000}, {20000, 4}, {0, 20000}};
    xrfile f;
    for (int round = 0; round < 3; ++round) {
        // Opened anew while open, then after a close.
        if (round == 2) f.Close();
        f.Open("big.dat", true);
        EXPECT_EQ(f.KnownSize(), 20000);
        for (const Case& c : cases) {
            std::string got(static_cast<size_t>(c.count), '\0');
            f.Seek(c.position);
            const int n = f.Read(got.data(), c.count, false);
            const int expected = std::min(c.count, 20000 - c.position);
            ASSERT_EQ(n, expected) << round << " at " << c.position;
            EXPECT_EQ(got.substr(0, static_cast<size_t>(n)), bytes.substr(static_cast<size_t>(c.position), static_cast<size_t>(n)))
                << round << " at " << c.position;
        }
    }
    f.Close();

    // Written through the buffer, more than a block, then read back by the
    // same stream and by another.
    xrfile w;
    w.Create("written.dat", true);
    w.Write(bytes.data(), 9000);
    // Bytes 4090 to 4101 lie on both sides of 4096, and the file has not been closed since they
    // were written, so Read has to account for pending writes.
    w.Seek(4090);
    char block[12] = {};
    ASSERT_EQ(w.Read(block, 12, true), 12);
    EXPECT_EQ(std::string(block, 12), bytes.substr(4090, 12));
    w.Seek(8999);
    w.Write("!", 1);
    w.Close();
    std::string expected = bytes.substr(0, 9000);
    expected[8999] = '!';
    EXPECT_EQ(folder.ReadFile("written.dat"), expected);
    w.Open("written.dat", false);
    w.Seek(8999);
    // The ? must reach the disk although a seek and a read elsewhere come between this write and
    // Close.
    w.Write("?", 1);
    w.Seek(4096);
    ASSERT_EQ(w.Read(block, 4, true), 4);
    EXPECT_EQ(std::string(block, 4), bytes.substr(4096, 4));
    w.Close();
    EXPECT_EQ(folder.ReadFile("written.dat").substr(8999), "?");
}

// A file that is not there is the caller's to judge; one that is there but
// cannot be opened as a file is still an error.
TEST_F(XrFile, OpenIfExistsAnswersForAMissingFileOnly) {
    folder.WriteFile("Here.Dat", "abc");
    folder.MakeFolder("adir");
    // The link itself is present in the folder but its target is not, and that counts as a missing
    // file, since nothing can be opened through it.
    ASSERT_EQ(::symlink("nowhere", "dangling.lnk"), 0);
    xrfile f;
    EXPECT_FALSE(f.OpenIfExists("nofile.dat", true));
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.OpenIfExists("dangling.lnk", true));
    EXPECT_FALSE(f.OpenIfExists("nofolder\\here.dat", true));
    ASSERT_TRUE(f.OpenIfExists("HERE.DAT", true));
    char b[3];
    EXPECT_EQ(f.Read(b, 3, true), 3);
    EXPECT_EQ(std::string(b, 3), "abc");
    f.Close();

    EXPECT_EQ(MessageOf([] {
                  xrfile g;
                  // Linux lets a folder be opened for reading, so this refusal needs a check and a
                  // text of its own. Opening with write access fails by itself and gives the usual
                  // message.
                  g.OpenIfExists("adir", true);
              }),
              "Could not open adir (a folder, not a file)");
    const std::string exists = MessageOf([] {
        xrfile g;
        g.OpenIfExists("adir", false);
    });
    EXPECT_NE(exists.find("Filename:\"adir\" (exists)"), std::string::npos) << exists;
}
