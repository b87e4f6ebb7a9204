// Updates that fail say so once: archives naming anything but a data file
// are refused before the hand-over, the installer's and the downloader's
// failures reach the restarted program through update.result, and an archive
// refused and kept is not offered again.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/mirror_list_writer.h"
#include "engine/base/sectioned_writer.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/platform/loopback_http_server.h"
#include "updates/core/update_archive.h"
#include "updates/core/update_failure.h"
#include "updates/core/update_launch.h"
#include "updates/core/update_offer.h"
#include "updates/core/update_verify.h"

// Named: the test programs are built as one unit with the other update tests.
namespace update_failure {
namespace {

ArchiveKey Seed() {
    ArchiveKey seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<uint8_t>(31 * i + 5);
    return seed;
}

const ArchiveKey kPublic = PublicKeyOf(Seed());

ArchiveMember Member(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

// The exit status of a shell command run in folder.
int RunIn(const std::string& folder, const std::string& command) {
    const int status = std::system(("cd '" + folder + "' && " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class UpdateFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteFile("Morva.prm", "[Updates]\nPublicKey=" + HexOfKey(kPublic) + "\n");
        // Stands in for the program the companions start again.
        folder_.WriteFile("vellomark", "#!/bin/sh\nexit 0\n");
        ASSERT_EQ(chmod(folder_.PathOf("vellomark").c_str(), 0755), 0);
        folder_.WriteFile("RATE.D07", "old rates");
    }
    std::string Put(const std::string& name, const std::vector<ArchiveMember>& members) {
        const std::string path = folder_.PathOf(name);
        const auto image = WriteUpdateArchive(members, "20270101", Seed());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                     static_cast<std::streamsize>(image.size()));
        return path;
    }
    std::vector<std::string> Offer(RecordingPrompter& prompter) {
        UpdateOfferContext context{folder_.Path(), {"M"}, "20270101", kPublic, &prompter, nullptr};
        return AcceptedArchives(context, "monthly.cmp");
    }
    std::string Installer() const {
        return std::string("'") + DECOMPW_PROGRAM + "' \"$(printf '\\010')\" w '" + folder_.PathOf("monthly.cmp") + "'";
    }
    TempFolder folder_;
};

}  // namespace

// Each archive is signed by the right key: only its member names are wrong.
// The program refuses it with the message and the delete offer, and a kept
// one is neither offered again nor counted as waiting until it is replaced.
TEST_F(UpdateFailureTest, ArchiveNamingMoreThanADataFileRefusedBeforeHandOver) {
    for (const char* name : {"../x", "/etc/cron.d/x", "zebdown.exe", "vellomark"}) {
        const std::string path = Put("monthly.cmp", {Member("RATE.D07", "new"), Member(name, "payload")});
        RecordingPrompter prompter;
        prompter.answerYes = false;
        EXPECT_TRUE(Offer(prompter).empty()) << name;
        ASSERT_EQ(prompter.boxes.size(), 2u) << name;
        EXPECT_EQ(prompter.boxes[0].text, path + " holds \"" + name +
                                              "\", which is not a data file of this folder. Nothing was installed.");
        EXPECT_EQ(prompter.boxes[1].text, "Delete this file? (Recommended)");
        EXPECT_TRUE(folder_.Exists("monthly.cmp")) << name;

        RecordingPrompter again;
        EXPECT_TRUE(Offer(again).empty()) << name;
        EXPECT_TRUE(again.boxes.empty()) << name;
        EXPECT_FALSE(UpdateArchiveWaiting(folder_.Path())) << name;

        // Yes to the question deletes it.
        Put("monthly.cmp", {Member(name, "payload"), Member("RATE.D07", "newer")});
        RecordingPrompter yes;
        EXPECT_TRUE(Offer(yes).empty()) << name;
        EXPECT_EQ(yes.boxes.size(), 2u) << name;
        EXPECT_FALSE(folder_.Exists("monthly.cmp")) << name;
    }
    EXPECT_EQ(folder_.ReadFile("RATE.D07"), "old rates");
    // A good archive downloaded afterwards is offered as before.
    Put("monthly.cmp", {Member("RATE.D07", "new")});
    RecordingPrompter prompter;
    EXPECT_EQ(Offer(prompter).size(), 1u);
    EXPECT_TRUE(UpdateArchiveWaiting(folder_.Path()));
}

// The installer given such an archive anyway (by an older program) refuses
// it; the restarted program shows that once, with the delete offer.
TEST_F(UpdateFailureTest, InstallerRefusalShownOnceByTheRestartedProgram) {
    const std::string path = Put("monthly.cmp", {Member("RATE.D07", "new"), Member("../x", "escape")});
    EXPECT_EQ(RunIn(folder_.Path(), Installer() + " 2>/dev/null"), 1);
    EXPECT_EQ(folder_.ReadFile("RATE.D07"), "old rates");
    ASSERT_TRUE(folder_.Exists(UpdateResultFile));

    RecordingPrompter prompter;
    prompter.answerYes = false;
    EXPECT_TRUE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter));
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text,
              path + " holds \"../x\", which is not a data file of this folder. Nothing was installed.");
    EXPECT_EQ(prompter.boxes[1].text, "Delete this file? (Recommended)");
    EXPECT_FALSE(folder_.Exists(UpdateResultFile));
    EXPECT_FALSE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter));
    EXPECT_EQ(prompter.boxes.size(), 2u);
    // Kept: not offered at the next start.
    EXPECT_TRUE(folder_.Exists("monthly.cmp"));
    RecordingPrompter offer;
    EXPECT_TRUE(Offer(offer).empty());
    EXPECT_TRUE(offer.boxes.empty());
}

// A write failure while unpacking (here a file-size limit stands in for a
// full disk) leaves the old data whole and is shown with its reason. The
// archive is sound: it is not offered for deletion nor remembered as
// refused, and the next start offers it again.
TEST_F(UpdateFailureTest, InstallerWriteFailureShownWithItsReasonAndOfferedAgain) {
    std::string big(600 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919u) >> 3);
    Put("monthly.cmp", {Member("RATE.D07", big)});
    // The limit is in blocks of 512 or 1024 bytes, depending on the shell: far below the member either way.
    EXPECT_EQ(RunIn(folder_.Path(), "trap '' XFSZ; ulimit -f 200; " + Installer() + " 2>/dev/null"), 1);
    EXPECT_EQ(folder_.ReadFile("RATE.D07"), "old rates");
    EXPECT_FALSE(folder_.Exists(UpdateStagingFolder));

    RecordingPrompter prompter;
    // An agent who would keep a refused archive.
    prompter.answerYes = false;
    EXPECT_TRUE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Could not write RATE.D07 (File too large). Nothing was installed.\n"
                                      "The update is kept and offered again at the next start.");
    EXPECT_TRUE(folder_.Exists("monthly.cmp"));
    EXPECT_FALSE(folder_.Exists(RefusedArchivesFile));
    RecordingPrompter next;
    EXPECT_EQ(Offer(next), std::vector<std::string>{folder_.PathOf("monthly.cmp")});
}

// The downloader's failures: nothing listening, a 404 page, a transfer cut
// halfway. Nothing is stored, download.dat keeps its stamp, and the restarted
// program names each address with its reason.
TEST_F(UpdateFailureTest, FailedDownloadsToldAfterTheRestartAndNotStamped) {
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.Port();
    }
    LoopbackHttpServer server;
    server.Serve("/missing/monthly.cmp", {404, "<html><body><h1>Not Found</h1></body></html>", 0, ""});
    server.Serve("/cut/monthly.cmp", {200, std::string(4000, 'c'), 6000, ""});
    const std::string nobody = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    struct Case {
        const char* name;
        std::string mirror;
        std::string reason;
    } cases[] = {
        {"nothing listening", nobody, "Couldn't connect to server"},
        {"404 page", server.Url("/missing/"), "HTTP 404"},
        {"cut halfway", server.Url("/cut/"), "Transferred a partial file"},
    };
    const std::string stamp = "2026/11/02 09:30\n7 Days between checks";
    for (const Case& c : cases) {
        folder_.WriteFile("download.dat", stamp);
        SectionedWriter out;
        WriteMirrorList(out, {{c.mirror}, {}, {}, {}});
        out.Save(folder_.PathOf("MIRROR.PRM").c_str());
        // With its progress window, drawn off screen.
        EXPECT_EQ(RunIn(folder_.Path(), std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen '") +
                                            ZEBDOWN_PROGRAM + "' ' M' 2>/dev/null"),
                  1)
            << c.name;
        EXPECT_FALSE(folder_.Exists("monthly.cmp")) << c.name;
        EXPECT_EQ(folder_.ReadFile("download.dat"), stamp) << c.name;

        RecordingPrompter prompter;
        EXPECT_TRUE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter)) << c.name;
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.name;
        EXPECT_EQ(prompter.boxes[0].text,
                  "The monthly update could not be downloaded.\n" + c.mirror + "monthly.cmp: " + c.reason)
            << c.name;
        EXPECT_FALSE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter)) << c.name;
    }
}

// The result file is ours, but what it names is still only deleted when it is
// an archive of the folder.
TEST_F(UpdateFailureTest, ResultFileDeletesOnlyArchivesOfTheFolder) {
    folder_.WriteFile(UpdateResultFile, "text Refused.\narchive ../RATE.D07\narchive RATE.D07\narchive /etc/hostname\n");
    RecordingPrompter prompter;
    EXPECT_TRUE(ReportUpdateFailure(folder_.Path(), kUpdateCaption, prompter));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Refused.");
    EXPECT_TRUE(folder_.Exists("RATE.D07"));
}

}  // namespace update_failure
