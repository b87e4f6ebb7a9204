// The whole monthly update through the real companion programs: the
// downloader fetches a signed archive of a changed demo set from a server on
// 127.0.0.1 named in MIRROR.PRM, the check before hand-over accepts it, and
// the installer puts the changed set in place.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "updates/core/update_archive.h"
#include "updates/core/update_install.h"
#include "updates/core/update_verify.h"
#include "engine/base/mirror_list_writer.h"
#include "engine/base/sectioned_writer.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/platform/loopback_http_server.h"
#include "tools/demo_data/demo_data.h"

namespace {

// Makes an old and a changed demo set from two seeds, signs the changed one and lets the
// downloader and the installer, run as separate processes, carry it into the folder of the old
// one. TestSeed signs the archive, and the public key derived from it is written to Morva.prm, so
// both must come from the same seed. Order matters: the mirror list, the key and the restart
// script have to be in place before the first program runs, and the installer needs the
// monthly.cmp that the downloader leaves. The restart files are read last, by polling.
ArchiveKey TestSeed() {
    ArchiveKey seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<uint8_t>(200 - i);
    return seed;
}

// The plain files of a demo set written into folder.
std::vector<ArchiveMember> DemoSet(const TempFolder& folder, uint64_t seed) {
    // WriteDemoData is given no folder here, so it is called from inside the wanted one. The
    // working directory belongs to the whole process and is put back straight after.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    DemoOptions options;
    options.seed = seed;
    WriteDemoData(options);
    std::filesystem::current_path(previous);
    std::vector<ArchiveMember> members;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (!entry.is_regular_file()) continue;
        ArchiveMember member;
        member.name = entry.path().filename().string();
        // The installer dates the update itself.
        if (!SafeMemberName(member.name) || member.name == "MONTHLY.DAT" || member.name == "UPDATE.DAT") continue;
        ReadWholeFile(entry.path().string(), member.data);
        members.push_back(std::move(member));
    }
    return members;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test checks the
// resulting files itself.
void RunIn(const std::string& folder, const std::string& command) {
    const std::string line = "cd '" + folder + "' && " + command;
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

}  // namespace

TEST(UpdateInstall, EndToEndMonthlyUpdateThroughBothPrograms) {
    TempFolder program;
    TempFolder changed;
    DemoSet(program, 1);
    const std::vector<ArchiveMember> changedSet = DemoSet(changed, 2);
    const ArchiveKey publicKey = PublicKeyOf(TestSeed());
    const std::string date = "20991201";
    const std::vector<uint8_t> archive = WriteUpdateArchive(changedSet, date, TestSeed());

    LoopbackHttpServer server;
    server.Serve("/data/monthly.cmp", {200, std::string(archive.begin(), archive.end()), 0, ""});
    {
        SectionedWriter out;
        // Nothing is served under /gone/, so the downloader has to move on to the second mirror.
        // The two requests counted below are one for each.
        WriteMirrorList(out, {{server.Url("/gone/"), server.Url("/data/")}, {}, {}, {}});
        out.Save(program.PathOf("MIRROR.PRM").c_str());
    }
    program.WriteFile("Morva.prm", "[Updates]\nPublicKey=" + HexOfKey(publicKey) + "\n");
    // The shell's process id in the file name keeps the two restarts from overwriting each other's
    // record.
    program.WriteFile("vellomark", "#!/bin/sh\necho \"$@\" > restart-$$.txt\n");
    ASSERT_EQ(chmod(program.PathOf("vellomark").c_str(), 0755), 0);

    RunIn(program.Path(), std::string("'") + ZEBDOWN_PROGRAM + "' ' M'");
    ASSERT_TRUE(program.Exists("monthly.cmp"));
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_TRUE(program.Exists("download.dat"));

    RecordingPrompter prompter;
    EXPECT_EQ(VerifyUpdateArchive(program.PathOf("monthly.cmp"), "20270101", publicKey, false, prompter), 1);
    EXPECT_TRUE(prompter.boxes.empty());

    const auto started = std::chrono::steady_clock::now();
    // printf makes the single byte 8 that is passed as the first argument; the double quotes keep
    // it one argument.
    RunIn(program.Path(), std::string("'") + DECOMPW_PROGRAM + "' \"$(printf '\\010')\" w '" +
                              program.PathOf("monthly.cmp") + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 2.0);
    std::printf("installed %zu files (%zu bytes of archive) in %.3f s\n", changedSet.size(), archive.size(), seconds);

    for (const ArchiveMember& member : changedSet) {
        std::vector<uint8_t> installed;
        ASSERT_TRUE(ReadWholeFile(program.PathOf(member.name), installed)) << member.name;
        EXPECT_TRUE(installed == member.data) << member.name;
    }
    EXPECT_EQ(program.ReadFile("MONTHLY.DAT"), "2099/12/01 00:00");
    EXPECT_TRUE(program.Exists("index.tmp"));
    EXPECT_FALSE(program.Exists("monthly.cmp"));

    // The downloader restarted the program with "M", the installer without.
    std::vector<std::string> restarts;
    // An empty file is one the shell has opened but echo has not yet filled, so it does not count.
    // 250 rounds of 20 ms give up after about 5 s.
    for (int i = 0; i < 250 && restarts.size() < 2; ++i) {
        restarts.clear();
        for (const auto& entry : std::filesystem::directory_iterator(program.Path()))
            if (entry.path().filename().string().rfind("restart-", 0) == 0) {
                std::vector<uint8_t> text;
                ReadWholeFile(entry.path().string(), text);
                if (!text.empty()) restarts.emplace_back(text.begin(), text.end());
            }
        if (restarts.size() < 2) usleep(20000);
    }
    // Folder order is not fixed; sorted, the bare newline (10) comes before M (77).
    std::sort(restarts.begin(), restarts.end());
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_EQ(restarts[0], "\n");
    EXPECT_EQ(restarts[1], "M\n");
}
