// Copies of the program folder for a flash drive and of the handheld edition
// for a memory card.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/api/exports.h"
#include "engine/base/info_rec.h"
#include "tests/engine/quote/lookup/engine_fixture.h"

namespace {

using namespace engine_fixture;
namespace fs = std::filesystem;

std::vector<int> g_steps;
int CancelAt = 0;
int Progress(int count) {
    g_steps.push_back(count);
    return CancelAt != 0 && count >= CancelAt;
}

// A program file as the handheld builds carry it: tagged fields from byte 8;
// a field of an unknown tag is 11 bytes long, so the marker's first ten
// characters ride in one and the 'r' tag right after it ends the marker. Then
// come a text starting at that 'r' and the two version texts.
std::string HandheldProgram(const std::string& first, const std::string& second) {
    std::string bytes(8, '\x01');
    bytes += "xtobiasfern";
    bytes += std::string("r-tag") + '\0' + first + '\0' + second + '\0';
    return bytes;
}

class PortableCopy : public ::testing::Test {
protected:
    void SetUp() override {
        g_steps.clear();
        CancelAt = 0;
        TInfoRec settings{};
        settings.Network = 1;
        program.Enter();
        WriteSettings("PELL.PRM", settings);
        program.WriteFile("notes.txt", "notes");
        program.WriteFile("rates.dat", "rates");
    }
    int Flash(const std::string& destination, int countOnly = 0) {
        return PopulateFlashDrive(Progress, destination.c_str(), message, countOnly);
    }
    int Card(int countOnly = 0) { return PopulateSDCard(Progress, drive.Path().c_str(), message, countOnly); }

    TempFolder program;
    TempFolder drive;
    char message[PortableMessageSize] = {};
};

}  // namespace

TEST_F(PortableCopy, FlashDriveGetsEveryFileAndASingleUserSettingsFile) {
    EXPECT_EQ(Flash(drive.Path()), 3);
    EXPECT_STREQ(message, "Flash Drive Updated, ready to use Vellomark on another computer");
    EXPECT_EQ(g_steps, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(drive.ReadFile("vellmark/notes.txt"), "notes");
    EXPECT_EQ(drive.ReadFile("vellmark/rates.dat"), "rates");

    const std::string copied = drive.ReadFile("vellmark/PELL.PRM");
    const std::string original = program.ReadFile("PELL.PRM");
    ASSERT_EQ(copied.size(), original.size());
    EXPECT_EQ(original[254], 1);
    EXPECT_EQ(copied[254], 0);
    EXPECT_EQ(copied.substr(255), original.substr(255));
    EXPECT_EQ(copied.substr(0, 254), original.substr(0, 254));
    // Nothing of a Windows drive's start-up is written.
    EXPECT_FALSE(drive.Exists("autorun.inf"));
}

TEST_F(PortableCopy, CountingWritesNothing) {
    EXPECT_EQ(Flash(drive.Path(), 1), 3);
    EXPECT_FALSE(drive.Exists("vellmark"));
    EXPECT_TRUE(g_steps.empty());
}

TEST_F(PortableCopy, RefusesTheRootTheHomeAndTheProgramFolder) {
    program.WriteFile("Vellmark.prc", HandheldProgram("1", "2"));
    program.WriteFile("pda.dat", "notes.txt\r\n");
    // A chosen folder whose copy folder is the program folder itself: the card's
    // copy would empty it.
    TempFolder parent;
    fs::create_directory_symlink(program.Path(), parent.PathOf("Vellmark"));
    fs::create_directory_symlink(program.Path(), parent.PathOf("vellmark"));

    const char* home = std::getenv("HOME");
    const std::string refused[] = {"/", "/tmp/..", home ? home : "/", "", drive.PathOf("missing"), program.Path(),
                                   parent.Path()};
    for (const auto populate : {PopulateFlashDrive, PopulateSDCard}) {
        for (const std::string& destination : refused) {
            message[0] = '\0';
            EXPECT_EQ(populate(Progress, destination.c_str(), message, 0), 0) << destination;
            EXPECT_EQ(std::string(message).find("Updated"), std::string::npos) << destination;
            EXPECT_NE(message[0], '\0') << destination;
        }
    }
    EXPECT_TRUE(g_steps.empty());
    EXPECT_EQ(program.ReadFile("notes.txt"), "notes");
    EXPECT_TRUE(program.Exists("PELL.PRM"));
    EXPECT_FALSE(program.Exists("PDAVer.dat"));
    EXPECT_FALSE(program.Exists("PALM"));
}

TEST_F(PortableCopy, ACancelStopsTheCopy) {
    CancelAt = 2;
    EXPECT_EQ(Flash(drive.Path()), 2);
    EXPECT_STREQ(message, "Canceled");
}

TEST_F(PortableCopy, MemoryCardGetsTheHandheldEditionAndItsVersions) {
    program.WriteFile("Vellmark.prc", HandheldProgram("3.1.4", "&A2.7"));
    // A version text longer than its field keeps the field's 50 characters.
    program.WriteFile("Pellmobile.exe", HandheldProgram(std::string(60, 'm'), "&B1"));
    program.WriteFile("pda.dat", "notes.txt\r\nrates.* extra words\r\n\r\n");
    drive.MakeFolder("Vellmark");
    drive.WriteFile("Vellmark/old.txt", "old");
    drive.MakeFolder("PALM/Launcher");
    drive.WriteFile("PALM/Launcher/LAUNCHER.DAT", "x");

    // handheld program, mobile program, the old file removed, notes.txt, rates.dat
    EXPECT_EQ(Card(), 5) << message;
    EXPECT_STREQ(message, "SD Card Updated, ready to plug into your PDA");
    EXPECT_EQ(g_steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(drive.ReadFile("Vellomark.exe"), program.ReadFile("Pellmobile.exe"));
    EXPECT_FALSE(drive.Exists("ZEB Phone.exe"));
    EXPECT_TRUE(drive.Exists("PALM/Launcher/Vellmark.prc"));
    EXPECT_FALSE(drive.Exists("PALM/Launcher/LAUNCHER.DAT"));
    EXPECT_FALSE(drive.Exists("Vellmark/old.txt"));
    EXPECT_EQ(drive.ReadFile("Vellmark/notes.txt"), "notes");
    EXPECT_EQ(drive.ReadFile("Vellmark/rates.dat"), "rates");

    const std::string versions = drive.ReadFile("Vellmark/PDAVer.dat");
    ASSERT_EQ(versions.size(), 336u);
    EXPECT_EQ(versions.substr(0, 12), std::string(12, ' '));
    EXPECT_EQ(std::string(versions.c_str() + 12), "3.1.4");
    EXPECT_EQ(std::string(versions.c_str() + 62), "2.7");
    EXPECT_EQ(versions.substr(112, 12), std::string(12, ' '));
    EXPECT_EQ(versions.substr(124, 50), std::string(50, 'm'));
    EXPECT_EQ(std::string(versions.c_str() + 174), "1");
    EXPECT_EQ(versions.substr(224, 12), std::string(12, ' '));
    EXPECT_EQ(versions[236], '\0');  // no phone program
}

TEST_F(PortableCopy, MemoryCardTakesOnlyFilesOfTheProgramFolder) {
    program.WriteFile("Vellmark.prc", HandheldProgram("1", "2"));
    for (const char* name : {"../secret.txt", "/etc/passwd", "c:\\autoexec.bat", "sub/../../x"}) {
        program.WriteFile("pda.dat", std::string(name) + "\r\n");
        message[0] = '\0';
        Card();
        EXPECT_EQ(std::string(message).rfind("Not a file of the program folder:", 0), 0u) << name << ": " << message;
    }
}

TEST_F(PortableCopy, AProgramWithoutVersionMarkerIsRefused) {
    program.WriteFile("Vellmark.prc", std::string(64, 'x'));
    program.WriteFile("pda.dat", "");
    Card();
    EXPECT_STREQ(message, "PDAVersion was not found!");
}
