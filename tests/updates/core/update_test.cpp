// Update archives: the format, the check before hand-over, the install (also
// through the real installer program), the launch decision at start and the
// second-copy test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "updates/core/second_copy.h"
#include "updates/core/update_archive.h"
#include "updates/core/update_install.h"
#include "updates/core/update_launch.h"
#include "updates/core/update_offer.h"
#include "updates/core/update_verify.h"
#include "tests/support/file_permissions.h"
#include "tests/support/recording_launcher.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Checks update archives from the bytes up to the decision to install them, mostly on small
// archives built in memory. Seed(7) gives the key the tests trust and Seed(9) a foreign one; the
// fixture signs archives into a temporary folder and records each message box, so a test can
// compare both the files left behind and what the user was told. The check before hand-over and
// the installer are given the same kinds of bad archive, since each has to refuse them by itself.
// The launch, interval and month-end rules are tables of plain inputs, while the second-copy tests
// fork real processes and so depend on the order in which the two sides act.
ArchiveKey Seed(uint8_t fill) {
    ArchiveKey seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<uint8_t>(fill + i);
    return seed;
}

// kPublic is computed from kSeed during static initialisation, which follows the order of
// definition within a file, so kSeed has to stay above it.
const ArchiveKey kSeed = Seed(7);
const ArchiveKey kPublic = PublicKeyOf(kSeed);

ArchiveMember Member(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

// Opening the stream truncates the file, so a shorter image leaves no tail of a longer one. The
// stream closes on return, which puts all bytes in the file before a check reads it.
void Store(const std::string& path, const std::vector<uint8_t>& image) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

}  // namespace

TEST(UpdateArchive, RoundTripsMembersAndTrailer) {
    // The second member has no data: it must come back as a member of length zero and not be
    // dropped.
    const auto image = WriteUpdateArchive({Member("RATES.DAT", "abc"), Member("empty.txt", "")}, "20270101", kSeed);
    const auto trailer = ReadArchiveTrailer(image);
    ASSERT_TRUE(trailer);
    EXPECT_EQ(trailer->marker, ArchiveMarker);
    EXPECT_STREQ(trailer->date, "20270101");
    EXPECT_TRUE(ArchiveSignatureValid(image, kPublic));
    std::string error;
    const auto members = ReadArchiveMembers(image, error);
    ASSERT_TRUE(members) << error;
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ((*members)[0].name, "RATES.DAT");
    EXPECT_EQ(std::string((*members)[0].data.begin(), (*members)[0].data.end()), "abc");
    EXPECT_TRUE((*members)[1].data.empty());
}

TEST(UpdateArchive, SignatureCoversEveryByteButItself) {
    const auto image = WriteUpdateArchive({Member("RATES.DAT", "some rates")}, "20270101", kSeed);
    EXPECT_FALSE(ArchiveSignatureValid(image, PublicKeyOf(Seed(9))));
    // The loop runs over the whole image, so members, trailer and the signature's own bytes are
    // each altered once. Flipping one bit always changes the byte, whatever its value.
    for (std::size_t at = 0; at < image.size(); ++at) {
        auto flipped = image;
        flipped[at] ^= 0x01;
        EXPECT_FALSE(ArchiveSignatureValid(flipped, kPublic)) << "byte " << at;
    }
    EXPECT_FALSE(ArchiveSignatureValid(std::vector<uint8_t>(image.end() - 19, image.end()), kPublic));
}

// Beyond path separators, the cases refuse a drive colon, two dots in a row even inside a name
// (x..y), a name without an extension (vellomark) and program or script extensions in either case.
// lib.so.1 shows that looking at the last extension alone is not enough.
TEST(UpdateArchive, MemberNames) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"RATES.DAT", true},   {"index.prm", true}, {"../x", false},       {"..", false},
                 {"a/b", false},        {"a\\b", false},     {"C:x.dat", false},    {"", false},
                 {"zebdown.exe", false}, {"Setup.EXE", false}, {"lib.so.1", false}, {"run.sh", false},
                 {"vellomark", false},  {"x..y", false}};
    for (const Case& c : cases) EXPECT_EQ(SafeMemberName(c.name), c.safe) << c.name;
}

// googletest builds a new fixture object for each test, so every test starts with its own folder
// and no recorded boxes.
class UpdateFolderTest : public ::testing::Test {
protected:
    // The defaults make an archive that passes the check for edition 20270101, so a test changes
    // only the argument it is about. The full path is returned because the messages quote it.
    std::string Put(const std::string& name, const std::vector<ArchiveMember>& members,
                    const std::string& date = "20270101", const ArchiveKey& seed = kSeed) {
        const std::string path = folder_.PathOf(name);
        Store(path, WriteUpdateArchive(members, date, seed));
        return path;
    }
    TempFolder folder_;
    RecordingPrompter prompter_;
};

// The check answers 1 for accepted, 0 for refused and -1 for an archive it could not read. Equal
// dates are accepted, as is an archive of 20270101 against a current edition of 20261201. A file
// that does not exist gives -1 without a box, unlike one that exists but may not be opened.
TEST_F(UpdateFolderTest, UpdateVerifyAcceptsSameOrLaterEdition) {
    const std::string path = Put("monthly.cmp", {Member("A.DAT", "x")});
    EXPECT_EQ(VerifyUpdateArchive(path, "20270101", kPublic, false, prompter_), 1);
    EXPECT_EQ(VerifyUpdateArchive(path, "20261201", kPublic, false, prompter_), 1);
    EXPECT_TRUE(prompter_.boxes.empty());
    EXPECT_EQ(VerifyUpdateArchive(folder_.PathOf("none.cmp"), "20270101", kPublic, false, prompter_), -1);
    EXPECT_TRUE(prompter_.boxes.empty());
}

TEST_F(UpdateFolderTest, UpdateVerifyRejectsOlderEditionWithItsMessage) {
    // The signature is right and only the date is a month too early, so the refusal can come from
    // nothing but the edition.
    const std::string path = Put("monthly.cmp", {Member("A.DAT", "x")}, "20261201");
    // No to the delete question has to leave the archive in the folder.
    prompter_.answerYes = false;
    EXPECT_EQ(VerifyUpdateArchive(path, "20270101", kPublic, false, prompter_), 0);
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[0].text, path + " is not Compatible with the current version of Vellomark, it appears "
                                              "to be for an older version of the software");
    EXPECT_EQ(prompter_.boxes[1].text, "Delete this file? (Recommended)");
    EXPECT_TRUE(folder_.Exists("monthly.cmp"));
}

// An archive cut short of its trailer is a bad download; one signed with
// another key, or altered after it was signed, is refused as not signed by
// the trusted key. Each message names the archive by its own name, and Yes
// to the question deletes the file; a search passes them over silently.
TEST_F(UpdateFolderTest, UpdateVerifyRefusesBadDownloadsAndForeignSignatures) {
    auto good = WriteUpdateArchive({Member("A.DAT", "x")}, "20270101", kSeed);
    auto flipped = good;
    // The changed byte lies near the start and the trailer at the end stays whole, so this counts
    // as a signature failure and not as a bad download.
    flipped[6] ^= 0x20;
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        bool signature;  // refused for its signature, not as a bad download
    };
    const Case cases[] = {
        {"another key", WriteUpdateArchive({Member("A.DAT", "x")}, "20270101", Seed(9)), true},
        {"altered after signing", flipped, true},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 18), false},
        {"shorter than a trailer", std::vector<uint8_t>(good.end() - 18, good.end()), false},
    };
    // Two names are tried because the message gives the full path first and the bare file name at
    // its end.
    for (const char* name : {"monthly.cmp", "updateU.cmp"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            RecordingPrompter prompter;
            const std::string path = folder_.PathOf(name);
            Store(path, c.image);
            EXPECT_EQ(VerifyUpdateArchive(path, "20270101", kPublic, false, prompter), 0);
            ASSERT_EQ(prompter.boxes.size(), 2u);
            EXPECT_EQ(prompter.boxes[0].text,
                      c.signature ? path + " is not signed by the trusted key of Vellomark. It may have been tampered "
                                           "with, so it will not be installed. Please download the newest " +
                                        name + " from Vellomark in order to use this update"
                                  : path + " is not Compatible with the current version  of Vellomark. It appears to be "
                                           "a bad download  Please download the newest " +
                                        name + " in order to use this update");
            EXPECT_FALSE(folder_.Exists(name));
            // The Yes above deleted the file, so it is stored again for the silent check, which
            // must still answer 0 but show nothing.
            Store(path, c.image);
            RecordingPrompter quiet;
            EXPECT_EQ(VerifyUpdateArchive(path, "20270101", kPublic, true, quiet), 0);
            EXPECT_TRUE(quiet.boxes.empty());
        }
    }
}

TEST_F(UpdateFolderTest, UpdateInstallReplacesFilesWithoutRegardToCase) {
    // The member is called RATES.DAT, so the installer has to find this lower-case file and write
    // into that name.
    folder_.WriteFile("rates.dat", "old");
    folder_.WriteFile("keep.dat", "kept");
    const std::string monthly = Put("monthly.cmp", {Member("RATES.DAT", "new rates"), Member("B.DAT", "b")});
    // The two archives carry different dates to show which goes where: the monthly one ends up in
    // MONTHLY.DAT, that of updateU.cmp in UPDATE.DAT.
    const std::string mid = Put("updateU.cmp", {Member("C.DAT", "c")}, "20270115");
    ASSERT_TRUE(InstallUpdateArchives(folder_.Path(), {monthly, mid}, kPublic, prompter_));
    EXPECT_TRUE(prompter_.boxes.empty());
    EXPECT_EQ(folder_.ReadFile("rates.dat"), "new rates");
    // Fails only if both spellings exist with different contents, that is, if a new file was put
    // beside the old one. On a file system that ignores case both names reach the same file and
    // the check passes.
    EXPECT_FALSE(folder_.Exists("RATES.DAT") && folder_.Exists("rates.dat") &&
                 folder_.ReadFile("RATES.DAT") != folder_.ReadFile("rates.dat"));
    EXPECT_EQ(folder_.ReadFile("B.DAT"), "b");
    EXPECT_EQ(folder_.ReadFile("C.DAT"), "c");
    EXPECT_EQ(folder_.ReadFile("keep.dat"), "kept");
    EXPECT_EQ(folder_.ReadFile("MONTHLY.DAT"), "2027/01/01 00:00");
    EXPECT_EQ(folder_.ReadFile("UPDATE.DAT"), "2027/01/15 00:00");
    EXPECT_TRUE(folder_.Exists("index.tmp"));
    EXPECT_FALSE(folder_.Exists("monthly.cmp"));
    EXPECT_FALSE(folder_.Exists("updateU.cmp"));
    EXPECT_FALSE(folder_.Exists(UpdateStagingFolder));
}

TEST_F(UpdateFolderTest, UpdateInstallRefusesUnsafeMembersAndInstallsNothing) {
    // Installing into a subfolder gives ../x a place to land inside the temporary folder, where
    // the test can look for it.
    folder_.MakeFolder("sub");
    const std::string good = Put("monthly.cmp", {Member("A.DAT", "a")});
    const std::string bad = Put("updateU.cmp", {Member("B.DAT", "b"), Member("../x", "escape")});
    // The good archive comes first in the list and still leaves no A.DAT behind, so all archives
    // must be checked before the first file is put in place. The good archive itself is kept.
    EXPECT_FALSE(InstallUpdateArchives(folder_.PathOf("sub"), {good, bad}, kPublic, prompter_));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_NE(prompter_.boxes[0].text.find("\"../x\""), std::string::npos);
    EXPECT_FALSE(folder_.Exists("x"));
    EXPECT_FALSE(folder_.Exists("sub/A.DAT"));
    EXPECT_FALSE(folder_.Exists("sub/B.DAT"));
    EXPECT_FALSE(folder_.Exists("sub/index.tmp"));
    EXPECT_TRUE(folder_.Exists("monthly.cmp"));
}

// An archive the agent may not read is named with the reason, by the check
// and by the installer, and is left where it is.
TEST_F(UpdateFolderTest, AnUnreadableArchiveIsNamedWithTheReason) {
    const std::string path = Put("updateU.cmp", {Member("A.DAT", "x")});
    chmod(path.c_str(), 0);
    // Both start with a value other than the one expected, so a call that did not set its result
    // would show up.
    int verified = 0;
    bool installed = true;
    {
        // The superuser can read a file of mode 0, so both calls are made while this guard is
        // alive.
        const OrdinaryFileAccess asAnAgent;
        verified = VerifyUpdateArchive(path, "20270101", kPublic, false, prompter_);
        installed = InstallUpdateArchives(folder_.Path(), {path}, kPublic, prompter_);
    }
    chmod(path.c_str(), 0644);
    EXPECT_EQ(verified, -1);
    EXPECT_FALSE(installed);
    // One box comes from the check and one from the installer, with the same text.
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    for (const auto& box : prompter_.boxes) EXPECT_EQ(box.text, "Could not open " + path + ": Permission denied.");
    EXPECT_TRUE(folder_.Exists("updateU.cmp"));
    EXPECT_FALSE(folder_.Exists("A.DAT"));
}

TEST_F(UpdateFolderTest, UpdateInstallRefusesBadDownloadsAndForeignSignatures) {
    auto image = WriteUpdateArchive({Member("A.DAT", "a")}, "20270101", kSeed);
    image[5] ^= 1;
    Store(folder_.PathOf("monthly.cmp"), image);
    EXPECT_FALSE(InstallUpdateArchives(folder_.Path(), {folder_.PathOf("monthly.cmp")}, kPublic, prompter_));
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, UntrustedSignatureMessage(folder_.PathOf("monthly.cmp")));
    // The image is still altered as well as cut, but without a whole trailer it must be reported
    // as a bad download and not as a foreign signature. The boxes add up, so this one is the
    // second.
    image.resize(image.size() - 10);
    Store(folder_.PathOf("monthly.cmp"), image);
    EXPECT_FALSE(InstallUpdateArchives(folder_.Path(), {folder_.PathOf("monthly.cmp")}, kPublic, prompter_));
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[1].text, BadDownloadMessage(folder_.PathOf("monthly.cmp")));
    EXPECT_FALSE(folder_.Exists("A.DAT"));
}

// The real installer program, started as the main window starts it, with a
// stand-in for the program that records how it was restarted.
TEST_F(UpdateFolderTest, UpdateInstallThroughInstallerProgram) {
    folder_.WriteFile("Morva.prm", "[Updates]\nPublicKey=" + HexOfKey(kPublic) + "\n");
    // The script records only the number of its arguments; the installer must restart the program
    // with none.
    folder_.WriteFile("vellomark", "#!/bin/sh\necho \"restarted $#\" > restarted.txt\n");
    ASSERT_EQ(chmod(folder_.PathOf("vellomark").c_str(), 0755), 0);
    Put("monthly.cmp", {Member("RATES.DAT", "new")});
    Put("updateC.cmp", {Member("C.DAT", "c")});
    // The same arguments as StartInstaller hands to its launcher: the byte 8, w, then each archive
    // path as an argument of its own. The single quotes keep a path with spaces whole.
    const std::string command = "cd '" + folder_.Path() + "' && '" + std::string(DECOMPW_PROGRAM) +
                                "' \"$(printf '\\010')\" w '" + folder_.PathOf("monthly.cmp") + "' '" +
                                folder_.PathOf("updateC.cmp") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder_.ReadFile("RATES.DAT"), "new");
    EXPECT_EQ(folder_.ReadFile("C.DAT"), "c");
    EXPECT_TRUE(folder_.Exists("index.tmp"));
    // The restart runs detached: its file may exist before its line is written.
    std::string restarted;
    // Waits for the newline and not just for the file, up to 500 times 20 ms, about 10 s.
    for (int i = 0; i < 500 && restarted.find('\n') == std::string::npos; ++i) {
        if (folder_.Exists("restarted.txt")) restarted = folder_.ReadFile("restarted.txt");
        if (restarted.find('\n') == std::string::npos) usleep(20000);
    }
    EXPECT_EQ(restarted, "restarted 0\n");
}

// Past day 27 the answer is d, even when the interval is due too; the interval alone gives cu. A
// first argument starting with capital M stops both, but of the lower-case ones only m by itself
// does: mx still launches. The -U switch, a non-zero network, a missing downloader and a waiting
// archive each stop the launch as well.
TEST(StartUpLaunch, DecisionTable) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool downloader;
        int network;
        bool waiting;
        bool after27;
        bool due;
        const char* expected;
    } cases[] = {
        {"day 28", {}, true, 0, false, true, false, "d"},
        {"day 28 and due", {}, true, 0, false, true, true, "d"},
        {"interval due", {}, true, 0, false, false, true, "cu"},
        {"nothing due", {}, true, 0, false, false, false, ""},
        {"restarted with M", {"M"}, true, 0, false, true, true, ""},
        {"Mx", {"Mx"}, true, 0, false, true, true, ""},
        {"lower m", {"m"}, true, 0, false, true, false, ""},
        {"lower mx", {"mx"}, true, 0, false, true, false, "d"},
        {"user switch", {"-U"}, true, 0, false, true, false, ""},
        {"multi-user", {}, true, 1, false, true, true, ""},
        {"no downloader", {}, false, 0, false, true, true, ""},
        {"archive waiting", {}, true, 0, true, true, true, ""},
    };
    for (const Case& c : cases) {
        UpdateLaunchInputs in;
        in.arguments = c.arguments;
        in.downloaderPresent = c.downloader;
        in.network = c.network;
        in.archiveWaiting = c.waiting;
        in.after27Days = c.after27;
        in.intervalDue = c.due;
        EXPECT_EQ(DecideUpdateLaunch(in), c.expected) << c.name;
    }
}

TEST(StartUpLaunch, WaitingArchiveMatchedWithoutCase) {
    TempFolder folder;
    EXPECT_FALSE(UpdateArchiveWaiting(folder.Path()));
    // The file is empty and still counts as waiting, so a signature is not asked for at this
    // point.
    folder.WriteFile("UPDATEC.CMP", "");
    EXPECT_TRUE(UpdateArchiveWaiting(folder.Path()));
    const auto messages = MissingDownloaderMessages("/opt/vm");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "zebdown.exe is not present in your /opt/vm folder");
}

// A second process runs a copy; this process is then a later copy.
TEST(SecondCopy, OnlyOneOpenWhileAnotherCopyRuns) {
    TempFolder runtime;
    // A folder of its own keeps a copy running elsewhere on the machine from being counted.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // ready carries the child's word that its guard exists, finish the parent's leave to end.
    int ready[2], finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    // The fork comes before the parent makes a guard of its own, so that the child can be the
    // first copy.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SecondCopyGuard first;
        char c = first.First() ? '1' : '0';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        if (read(finish[0], &c, 1) < 0) _exit(2);
        // _exit skips destructors and the test framework's own exit work. The child's guard is
        // thus never destroyed in the normal way, and the other copy has to notice that the
        // process is gone.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has its guard, which makes the parent's guard below surely the later
    // one.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    {
        SecondCopyGuard later;
        EXPECT_FALSE(later.First());
        RecordingPrompter prompter;
        EXPECT_FALSE(later.OnlyOneOpen(&prompter));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, SecondCopyMessage);
        ASSERT_EQ(write(finish[1], "x", 1), 1);
        int status = 0;
        // Only after the child has been waited for is it certain to be gone. OnlyOneOpen then has
        // to look again and answer true, although this guard was not the first, and add no second
        // box.
        waitpid(child, &status, 0);
        EXPECT_TRUE(later.OnlyOneOpen(&prompter));
        EXPECT_EQ(prompter.boxes.size(), 1u);
    }
    for (int fd : {ready[0], ready[1], finish[0], finish[1]}) close(fd);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(SecondCopy, FirstCopyAloneThenNotWhenALaterOneRuns) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    SecondCopyGuard first;
    EXPECT_TRUE(first.First());
    // Without a prompter the question is answered with no message shown.
    EXPECT_TRUE(first.OnlyOneOpen(nullptr));
    const pid_t child = fork();
    if (child == 0) {
        SecondCopyGuard later;
        // The child is killed as soon as the parent has seen it; the sleep merely has to outlast
        // the polling below, at most about 2 s of waiting.
        sleep(5);
        _exit(0);
    }
    bool refused = false;
    // There is no pipe here, so the parent asks until the child's guard shows up or 200 rounds of
    // 10 ms have passed.
    for (int i = 0; i < 200 && !refused; ++i) {
        refused = !first.OnlyOneOpen(nullptr);
        if (!refused) usleep(10000);
    }
    EXPECT_TRUE(refused);
    // SIGKILL gives the child no chance to tidy up, and the wait makes sure it has ended before
    // the last question.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(first.OnlyOneOpen(nullptr));
    unsetenv("XDG_RUNTIME_DIR");
}

// Two mid-month archives waiting: one question naming the first, both
// checked, both reach the installer as arguments of their own.
TEST_F(UpdateFolderTest, UpdateInstallOfferOfTwoWaitingArchives) {
    Put("updateU.cmp", {Member("U.DAT", "u")});
    // Stored second and in capitals, yet it must match Update*.cmp and come first, both in the
    // question and in the installer's arguments.
    Put("UPDATEC.CMP", {Member("C.DAT", "c")});
    UpdateOfferContext context{folder_.Path(), {}, "20270101", kPublic, &prompter_, nullptr};
    // No file matches this name, so the list is empty and nothing is asked.
    EXPECT_TRUE(AcceptedArchives(context, "monthly.cmp").empty());
    EXPECT_TRUE(prompter_.boxes.empty());
    const auto accepted = AcceptedArchives(context, "Update*.cmp");
    ASSERT_EQ(accepted.size(), 2u);
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "Internet file \"" + folder_.PathOf("UPDATEC.CMP") + "\" detected, do you want to process the file?");
    EXPECT_FALSE(InstallShowsBulletin(accepted));

    RecordingLauncher launcher;
    // Without decompw.exe in the folder nothing may be launched; the single recorded call further
    // down belongs to the second attempt. An empty file is enough there, because the launcher only
    // records.
    EXPECT_FALSE(StartInstaller(folder_.Path(), accepted, launcher, prompter_));
    EXPECT_EQ(prompter_.boxes.back().text, "decompw.exe missing\r");
    folder_.WriteFile("decompw.exe", "");
    ASSERT_TRUE(StartInstaller(folder_.Path(), accepted, launcher, prompter_));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].arguments,
              (std::vector<std::string>{"\x08", "w", folder_.PathOf("UPDATEC.CMP"), folder_.PathOf("updateU.cmp")}));
}

TEST_F(UpdateFolderTest, UpdateInstallOfferAnswers) {
    Put("monthly.cmp", {Member("A.DAT", "a")});
    // Restarted by the downloader: no question.
    UpdateOfferContext restarted{folder_.Path(), {"M"}, "20270101", kPublic, &prompter_, nullptr};
    const auto accepted = AcceptedArchives(restarted, "monthly.cmp");
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(prompter_.boxes.empty());
    EXPECT_TRUE(InstallShowsBulletin(accepted));
    // No to the question: nothing.
    prompter_.answerYes = false;
    UpdateOfferContext asked{folder_.Path(), {}, "20270101", kPublic, &prompter_, nullptr};
    EXPECT_TRUE(AcceptedArchives(asked, "monthly.cmp").empty());
    // No to the question ends the matter: there is no second box offering to delete the archive.
    EXPECT_EQ(prompter_.boxes.size(), 1u);
}

// Day 27 launches nothing but still uses up the check for this process. An automatic restart with
// M leaves the flag unset, so the check is still to come; the same restart without automatic
// download goes through as on any start. The callback returns true in each row and so never
// decides the outcome.
TEST(StartUpLaunch, MonthEndCheckOncePerProcessAfterDay27) {
    struct Case {
        const char* name;
        bool checked;
        bool autoDown;
        std::vector<std::string> arguments;
        int day;
        bool launches;
        bool checkedAfter;
    } cases[] = {
        {"day 28", false, false, {}, 28, true, true},
        {"day 27", false, false, {}, 27, false, true},
        {"already checked", true, false, {}, 31, false, true},
        {"downloader restart, automatic", false, true, {"M"}, 28, false, false},
        {"restart, manual", false, false, {"M"}, 28, true, true},
    };
    for (const Case& c : cases) {
        // A copy, because the call changes the flag it is given.
        bool checked = c.checked;
        EXPECT_EQ(MonthEndCheckLaunches(checked, c.autoDown, c.arguments, c.day, [] { return true; }), c.launches)
            << c.name;
        EXPECT_EQ(checked, c.checkedAfter) << c.name;
    }
}

TEST(MidMonth, QuestionDueAfterTheInterval) {
    const CalendarDay today{2027, 3, 10};
    EXPECT_TRUE(NeedForManualMidMonthCheck(today, today, 0));  // 0: every start, even on the day
    EXPECT_FALSE(NeedForManualMidMonthCheck(today, today, 1));
    // February 2027 has 28 days, so the 28th is exactly 10 days before 10 March and the question
    // is due; from 1 March it is only 9.
    EXPECT_TRUE(NeedForManualMidMonthCheck({2027, 2, 28}, today, 10));
    EXPECT_FALSE(NeedForManualMidMonthCheck({2027, 3, 1}, today, 10));
    EXPECT_TRUE(NeedForManualMidMonthCheck({2026, 12, 31}, {2027, 1, 1}, 1));
    // With no earlier check on record the date is taken two years back, here 10 March 2025. No 29
    // February lies between, so that is exactly 730 days and even an interval that long is due.
    const CalendarDay never = DefaultLastMidMonthCheck(today);
    EXPECT_EQ(never.year, 2025);
    EXPECT_TRUE(NeedForManualMidMonthCheck(never, today, 730));
    // Two years before 29 February 2028 there is no such day, so it becomes the 28th.
    EXPECT_EQ(DefaultLastMidMonthCheck({2028, 2, 29}).day, 28);
}
