/*
 * Checks how InfoClass loads, saves and hands out a settings record of fixed size, and how it sets
 * up a user's own copy. A test writes a file, loads it, changes the record through GetInfoRec or a
 * setter, then looks at the bytes on disk or at what a second InfoClass reads back. Only the first
 * InfoRecSize bytes of a file are the record; a save has to carry over what follows them. A
 * successful MoveUserIn also changes the working folder, so a test that needs the main folder
 * again calls Enter first.
 */
#include "engine/base/info_base.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/base/exception_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/error_text.h"

namespace fs = std::filesystem;

namespace {

// Writes a settings file the way the engine does: an empty file, then the record
// saved over it.
void WriteSettings(const char* name, const TInfoRec& rec) {
    // The writer is an InfoClass of its own, so one that a test is watching learns of this write
    // only by loading again.
    InfoClass writer;
    *writer.GetInfoRec() = rec;
    xrfile created;
    created.Create(name, true);
    created.Close();
    writer.SaveAs(name, "", true);
}

// Stands in for the product index that follows the record in PELL.PRM.
void AppendTail(const char* name, const std::string& tail) {
    xrfile file;
    file.Open(name, false);
    // Writing starts behind the last byte, so the record in front stays as it is.
    file.SeekFromEnd(0);
    file.Write(tail.data(), static_cast<int>(tail.size()));
    file.Close();
}

// Reads through a fresh InfoClass, so the answer comes from the file and not from a record already
// in memory. The record is returned as a copy because the reader ends with the call.
TInfoRec ReadSettings(const char* name) {
    InfoClass reader;
    reader.LoadFrom(name, "");
    return *reader.GetInfoRec();
}

// Makes bytes that show a shift or a cut: 1, 32, 63 and so on, modulo 256. As 31 is odd, 256 bytes
// in a row all differ before the pattern repeats.
std::string Tail(size_t length) {
    std::string tail(length, '\0');
    for (size_t i = 0; i < length; ++i) tail[i] = static_cast<char>(i * 31 + 1);
    return tail;
}

// Tells whether a file was rewritten even if its bytes are equal: a save puts a new file in place
// of the old one, and the name then leads to another inode.
ino_t Inode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

// Lists files and folders below root by relative name. Being a set, it compares equal whatever
// order the folder is read in; contents are not compared.
std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> entries;
    for (auto& entry : fs::recursive_directory_iterator(root))
        entries.insert(fs::relative(entry.path(), root).string());
    return entries;
}

class InfoBaseFile : public ::testing::Test {
protected:
    void SetUp() override { folder.Enter(); }
    std::string Cwd() { return fs::current_path().string(); }
    TempFolder folder;
};

// These add nothing to the fixture and only sort the tests into named groups.
class InfoBaseLoad : public InfoBaseFile {};
class InfoBaseSave : public InfoBaseFile {};
class InfoBaseAccessors : public InfoBaseFile {};
class InfoBaseMoveUserIn : public InfoBaseFile {};

}  // namespace

TEST_F(InfoBaseLoad, FileShorterThanTheRecordIsBadLoadError) {
    // One byte short is the longest file that must be refused; the next test loads the exact
    // length.
    folder.WriteFile("pell.prm", std::string(InfoRecSize - 1, 'x'));
    InfoClass info;
    info.GetInfoRec()->MenuChoice = 'k';
    EXPECT_EQ(MessageOf([&] { info.LoadFrom("pell.prm", ""); }), "Bad Load Error pell.prm");
    EXPECT_EQ(info.GetInfoRec()->MenuChoice, 'k') << "a failed load leaves the record as it was";
    EXPECT_NE(MessageOf([&] { info.LoadFrom("none.prm", ""); }).find("(does not exist)"), std::string::npos);
}

// The file as named, exactly as long as the record, and a folder in its place.
TEST_F(InfoBaseLoad, ExactRecordLoadsAndSavesAndAFolderIsReported) {
    TInfoRec rec{};
    std::strcpy(rec.xagent_name, "Exact");
    WriteSettings("PELL.PRM", rec);
    ASSERT_EQ(folder.ReadFile("PELL.PRM").size(), static_cast<size_t>(InfoRecSize));
    InfoClass info;
    info.LoadFrom("PELL.PRM", "");
    EXPECT_STREQ(info.GetInfoRec()->xagent_name, "Exact");
    EXPECT_FALSE(info.Changed());
    info.GetInfoRec()->MenuChoice = 'q';
    info.SaveIfChanged(false);
    // MenuChoice lies at byte 214. Looking at the raw byte checks its place in the file, which
    // writing and reading through the same struct cannot show.
    EXPECT_EQ(folder.ReadFile("PELL.PRM")[214], 'q');
    EXPECT_EQ(ReadSettings("PELL.PRM").MenuChoice, 'q');

    folder.MakeFolder("folder.prm");
    EXPECT_EQ(MessageOf([&] { info.LoadFrom("folder.prm", ""); }), "Could not open folder.prm (a folder, not a file)");
}

TEST_F(InfoBaseLoad, LongerFileLoadsItsRecordAndSavingKeepsWhatFollows) {
    TInfoRec rec{};
    std::strcpy(rec.xagent_name, "Pat Agent");
    WriteSettings("PELL.PRM", rec);
    // Brings the whole file to 4000 bytes, the size checked after the save.
    AppendTail("PELL.PRM", Tail(4000 - InfoRecSize));
    const std::string before = folder.ReadFile("PELL.PRM");

    folder.MakeFolder("data");
    // With the file moved away from the working folder, the load succeeds only if it uses the
    // folder argument.
    fs::rename(folder.PathOf("PELL.PRM"), folder.PathOf("data/PELL.PRM"));
    InfoClass info;
    info.LoadFrom("pell.prm", "data");  // names match without case
    EXPECT_STREQ(info.GetInfoRec()->xagent_name, "Pat Agent");

    info.GetInfoRec()->MenuChoice = 'z';
    info.SaveIfChanged(false);
    std::string after = folder.ReadFile("data/PELL.PRM");
    ASSERT_EQ(after.size(), 4000u);
    EXPECT_EQ(after[214], 'z');
    EXPECT_EQ(after.substr(InfoRecSize), before.substr(InfoRecSize));
    EXPECT_FALSE(folder.Exists("data/PELL.PRM.tmp"));
}

TEST_F(InfoBaseLoad, ReadOnlyFileLoads) {
    TInfoRec rec{};
    rec.MenuChoice = 'r';
    // Mode 0444 lets nobody write, so a load that opened the file for writing too would fail here,
    // unless run as root.
    WriteSettings("pell.prm", rec);
    ::chmod(folder.PathOf("pell.prm").c_str(), 0444);
    InfoClass info;
    info.LoadFrom("pell.prm", folder.Path().c_str());
    EXPECT_EQ(info.GetInfoRec()->MenuChoice, 'r');
}

TEST_F(InfoBaseLoad, ReloadReadsWhatAnotherWriterSaved) {
    WriteSettings("pell.prm", TInfoRec{});
    InfoClass info;
    info.LoadFrom("pell.prm", ".\\");
    TInfoRec changed{};
    changed.xstate_num = 33;
    WriteSettings("pell.prm", changed);
    // Reload takes no name: it goes back to the file given to LoadFrom. Afterwards record and file
    // agree again, so Changed is false.
    info.Reload();
    EXPECT_EQ(info.GetInfoRec()->xstate_num, 33);
    EXPECT_FALSE(info.Changed());
}

TEST_F(InfoBaseSave, UnchangedRecordIsNotWrittenChangedOneIs) {
    WriteSettings("pell.prm", TInfoRec{});
    AppendTail("pell.prm", Tail(100));
    const std::string original = folder.ReadFile("pell.prm");
    const ino_t inode = Inode(folder.PathOf("pell.prm"));

    InfoClass info;
    info.LoadFrom("pell.prm", "");
    info.SaveIfChanged(false);
    EXPECT_EQ(Inode(folder.PathOf("pell.prm")), inode) << "not rewritten";
    EXPECT_EQ(folder.ReadFile("pell.prm"), original);

    // No setter is called, so SaveIfChanged has to notice the change by looking at the record
    // itself.
    info.GetInfoRec()->xdata_drive = 'D';  // one byte changed in place
    info.SaveIfChanged(false);
    std::string saved = folder.ReadFile("pell.prm");
    EXPECT_EQ(saved[350], 'D');
    // With byte 350 put back in the copy, one comparison shows that no other byte moved, the tail
    // included.
    saved[350] = original[350];
    EXPECT_EQ(saved, original);

    const ino_t rewritten = Inode(folder.PathOf("pell.prm"));
    info.SaveIfChanged(true);
    // The new image is written to pell.prm.tmp while the old file still exists, so the two cannot
    // have the same inode.
    EXPECT_NE(Inode(folder.PathOf("pell.prm")), rewritten) << "forced saves write";
}

TEST_F(InfoBaseSave, FailedSaveLeavesTheOldFileWhole) {
    WriteSettings("pell.prm", TInfoRec{});
    AppendTail("pell.prm", Tail(500));
    const std::string original = folder.ReadFile("pell.prm");
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    info.GetInfoRec()->MenuChoice = 'q';

    folder.MakeFolder("pell.prm.tmp");  // the new image cannot be written
    EXPECT_NE(MessageOf([&] { info.SaveIfChanged(false); }), "(nothing thrown)");
    EXPECT_EQ(folder.ReadFile("pell.prm"), original);
    // If the record counted as saved before the write had succeeded, the second SaveIfChanged
    // below would find nothing to do and the change would be lost.
    EXPECT_TRUE(info.Changed()) << "the change is still waiting to be saved";

    fs::remove(folder.PathOf("pell.prm.tmp"));
    info.SaveIfChanged(false);
    EXPECT_EQ(folder.ReadFile("pell.prm")[214], 'q');
    EXPECT_EQ(folder.ReadFile("pell.prm").size(), original.size());
}

TEST_F(InfoBaseSave, MissingFileIsNotCreated) {
    WriteSettings("pell.prm", TInfoRec{});
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    fs::remove(folder.PathOf("pell.prm"));
    // Without a change there would be nothing to save, and the missing file could go unnoticed.
    info.GetInfoRec()->MenuChoice = 'm';
    EXPECT_NE(MessageOf([&] { info.SaveIfChanged(false); }).find("(does not exist)"), std::string::npos);
    EXPECT_FALSE(folder.Exists("pell.prm"));
    EXPECT_FALSE(folder.Exists("pell.prm.tmp"));
}

TEST_F(InfoBaseSave, KeepsTheFilesPermissions) {
    WriteSettings("pell.prm", TInfoRec{});
    ::chmod(folder.PathOf("pell.prm").c_str(), 0640);
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    // The save is forced because the record is unchanged. It puts a new file in place, so the mode
    // 0640 has to be carried over to it.
    info.SaveIfChanged(true);
    struct stat st {};
    ::stat(folder.PathOf("pell.prm").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(InfoBaseAccessors, GetMenuChoiceReturnsTheChoiceAndLeavesB) {
    TInfoRec rec{};
    rec.MenuChoice = 'x';
    WriteSettings("pell.prm", rec);
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    // A choice is handed out once: the call returns 'x', sets the field to 'b' and saves that. The
    // next call finds 'b' already there and has no reason to write.
    EXPECT_EQ(info.GetMenuChoice(), 'x');
    EXPECT_EQ(info.GetInfoRec()->MenuChoice, 'b');
    EXPECT_EQ(ReadSettings("pell.prm").MenuChoice, 'b');

    const ino_t inode = Inode(folder.PathOf("pell.prm"));
    EXPECT_EQ(info.GetMenuChoice(), 'b');
    EXPECT_EQ(Inode(folder.PathOf("pell.prm")), inode) << "nothing changed, nothing written";

    info.SetMenuChoice('p');
    EXPECT_EQ(ReadSettings("pell.prm").MenuChoice, 'p');
}

TEST_F(InfoBaseAccessors, ClientInfoStoresTheStateAndTheNewYorkFlag) {
    struct Case {
        uint8_t state;
        bool secondClient;
        bool newYorkNonBusiness;
    };
    // The order counts. The flag starts out true, so 33 has to clear it, the second 52 has to set
    // it again, and 1 has to clear it once more. The first case alone would pass even if the flag
    // were never written.
    const Case cases[] = {{52, false, true}, {33, false, false}, {52, true, true}, {1, true, false}};
    WriteSettings("pell.prm", TInfoRec{});
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    info.GetInfoRec()->xNewYorkNonBusinessd = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Zeroed first, so that the bytes behind the name are defined and memcmp can compare the
        // whole struct.
        _clientinfo client{};
        std::strcpy(client.Name, "Lee");
        client.ActualAge = c.state;
        uint8_t state = c.state;
        info.GetPutClientInfo(true, c.secondClient, 1, client, state);

        TInfoRec saved = ReadSettings("pell.prm");
        EXPECT_EQ(saved.xstate_num, c.state);
        EXPECT_EQ(static_cast<bool>(saved.xNewYorkNonBusinessd), c.newYorkNonBusiness);
        // For the second client the index 1 is not used: the data goes to IACAClientInfo and
        // ClientInfo[1] stays as it was.
        const _clientinfo& stored = c.secondClient ? saved.IACAClientInfo : saved.ClientInfo[1];
        EXPECT_EQ(std::memcmp(&stored, &client, sizeof client), 0);

        _clientinfo back{};
        uint8_t stateBack = 0;
        info.GetPutClientInfo(false, c.secondClient, 1, back, stateBack);
        EXPECT_EQ(std::memcmp(&back, &client, sizeof client), 0);
        EXPECT_EQ(stateBack, c.state);
    }
    // The last case stored in ClientInfo[1] was the one with 33; the two after it went to
    // IACAClientInfo.
    EXPECT_EQ(info.ClientActualAge(1), 33);
    _clientinfo any{};
    uint8_t state = 0;
    EXPECT_EQ(MessageOf([&] { info.GetPutClientInfo(false, false, 5, any, state); }),
              "Client number out of range 5");
}

TEST_F(InfoBaseAccessors, SwapClientsExchangesAndWrites) {
    TInfoRec rec{};
    rec.ClientInfo[0].NearestAge = 30;
    rec.ClientInfo[1].NearestAge = 60;
    rec.ClientInfo[1].Male = 1;
    WriteSettings("pell.prm", rec);
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    // Each place is checked once with an age: client 0 in memory must now have 60, and client 1 in
    // the file 30.
    info.SwapClients(0, 1);
    EXPECT_EQ(info.ClientNearestAge(0), 60);
    EXPECT_EQ(info.ClientMale(0), 1);
    EXPECT_EQ(ReadSettings("pell.prm").ClientInfo[1].NearestAge, 30);
    EXPECT_NE(MessageOf([&] { info.SwapClients(0, -1); }), "(nothing thrown)");
}

TEST_F(InfoBaseAccessors, TextsAreCutToTheirFields) {
    WriteSettings("pell.prm", TInfoRec{});
    InfoClass info;
    info.LoadFrom("pell.prm", "");
    const std::string longLine(60, 'L'), longName(50, 'N');
    // The casts are needed because the same parameters receive the texts when the first argument
    // is false. Of the 60 characters 52 are kept, and of the 50 in the name 40.
    info.GetPutAgencyData(true, 1, const_cast<char*>(longLine.c_str()), const_cast<char*>(longName.c_str()));
    EXPECT_EQ(std::string(info.GetInfoRec()->xagency[1]), std::string(52, 'L'));
    EXPECT_EQ(std::string(info.GetInfoRec()->xagent_name), std::string(40, 'N'));
    EXPECT_EQ(info.GetInfoRec()->xagency[0][0], '\0');

    char date[11] = "20240115", top[11] = "";
    info.GetPutDateString(true, date, top);
    EXPECT_STREQ(ReadSettings("pell.prm").xdate, "20240115");

    // A damaged file may lack the zero byte; what is copied out never runs on.
    std::memset(info.GetInfoRec()->xtop_date, '9', sizeof info.GetInfoRec()->xtop_date);
    // Eleven bytes hold ten characters and the zero byte, so the field filled with nines comes out
    // as ten of them.
    char dateOut[11], topOut[11];
    info.GetPutDateString(false, dateOut, topOut);
    EXPECT_STREQ(dateOut, "20240115");
    EXPECT_STREQ(topOut, "9999999999");

    char lineOut[53], nameOut[41];
    info.GetPutAgencyData(false, 1, lineOut, nameOut);
    EXPECT_EQ(std::string(lineOut), std::string(52, 'L'));
    EXPECT_NE(MessageOf([&] { info.GetPutAgencyData(false, 2, lineOut, nameOut); }), "(nothing thrown)");
}

TEST_F(InfoBaseAccessors, RatingUseWindowAndPick12Settings) {
    TInfoRec rec{};
    rec.UseVOSK = true;
    rec.xCanadian = true;
    rec.UseWindows = 0x0FE;
    rec.xpv_int_rate[0] = 0x05;  // 05 25: 5.25 %
    rec.xpv_int_rate[1] = 0x25;
    rec.xpv_tax_rate[0] = 0x30;  // 30 00: 30.00 %
    rec.Pick5DontShowDollar = true;
    rec.Pick5ShowDecimal = true;
    rec.Pick5NumPages = 3;
    rec.xpv_years = 20;
    WriteSettings("pell.prm", rec);
    InfoClass info;
    info.LoadFrom("pell.prm", "");

    RatingInfo rating{7, 4, 0, 'X', '2'};
    info.GetPutRatingInfo(true, rating);
    EXPECT_FALSE(info.GetInfoRec()->UseVOSK);
    EXPECT_EQ(info.GetInfoRec()->xbest_rating, 4);
    EXPECT_EQ(info.GetInfoRec()->xbest_categ, 7);
    EXPECT_EQ(info.GetInfoRec()->FirstToDie, '2');
    RatingInfo back{};
    info.GetPutRatingInfo(false, back);
    // The 'X' put in does not come back: it cleared UseVOSK, and the type is then read as 'B'.
    EXPECT_EQ(back.RatingType, 'B');
    EXPECT_EQ(back.Rating, 4);
    EXPECT_EQ(back.RatingCat, 7);
    EXPECT_EQ(back.Joint1st2Die, '2');
    EXPECT_EQ(back.US, 0);
    info.GetInfoRec()->xCanadian = false;
    info.GetPutRatingInfo(false, back);
    // US is the opposite of xCanadian, and its true value is -1, not 1: it was 0 while xCanadian
    // was set.
    EXPECT_EQ(back.US, -1);

    int16_t windows = 0;
    info.GetPutUseWindow(false, windows);
    EXPECT_EQ(windows, 0x0FE);
    // The top bit is set, so this is -512 as an int16_t; all 16 bits have to survive the save.
    windows = static_cast<int16_t>(0xFE00);
    info.GetPutUseWindow(true, windows);
    const int16_t saved = ReadSettings("pell.prm").UseWindows;  // a copy: the field is unaligned
    EXPECT_EQ(saved, static_cast<int16_t>(0xFE00));

    // Each half byte is one decimal digit: 0x05 and 0x25 give 5 and 25 hundredths. Taken as a
    // plain number, 0x25 would be 37 and the rate 5.37.
    EXPECT_DOUBLE_EQ(info.GetPVInterestRate(), 5.25);
    EXPECT_DOUBLE_EQ(info.GetPVTaxRate(), 30.0);
    EXPECT_EQ(info.GetPVYears(), 20);
    // The dollar flag is stored the other way round: Pick5DontShowDollar true gives showDollar
    // false. The four flags from highLightLowest to sumOfPolicy come out true although nothing is
    // set for them here.
    Pick5PrintInfo pick = info.GetPick5Info();
    EXPECT_FALSE(pick.showDollar);
    EXPECT_TRUE(pick.showDecimal);
    EXPECT_TRUE(pick.highLightLowest);
    EXPECT_TRUE(pick.includeDisclosure);
    EXPECT_TRUE(pick.sumPage);
    EXPECT_TRUE(pick.sumOfPolicy);
    EXPECT_EQ(pick.numPages, 3);
    EXPECT_DOUBLE_EQ(pick.interestRate, 5.25);
    EXPECT_DOUBLE_EQ(pick.taxRate, 30.0);
}

TEST_F(InfoBaseAccessors, MainFolderPrefixOnlyForNetworkUsers) {
    struct Case {
        bool master;
        uint8_t network;
        const char* prefix;
    };
    // A prefix needs both: Master false and Network not zero. It climbs two folders because a
    // user's folder, such as users\bob, lies two levels below the main one.
    const Case cases[] = {{true, 1, ""}, {false, 1, "..\\..\\"}, {false, 0, ""}, {true, 0, ""}};
    for (const Case& c : cases) {
        InfoClass info;
        info.GetInfoRec()->Master = c.master;
        info.GetInfoRec()->Network = c.network;
        EXPECT_STREQ(info.MainFolderPrefix(), c.prefix);
        EXPECT_EQ(info.IsNetworkUser(), *c.prefix != '\0');
    }
}

TEST_F(InfoBaseMoveUserIn, NewUserGetsTheMainSettingsAndFilesButKeepsTheirOwn) {
    TInfoRec main{};
    // Master and Network start out as the opposite of what a user gets, so the checks below show
    // that both were changed in the copy.
    main.Master = true;
    main.Network = 0;
    std::strcpy(main.xagent_name, "Main Agent");
    WriteSettings("pell.prm", main);
    AppendTail("pell.prm", Tail(200));  // the product index stays in the main folder
    const std::string mainImage = folder.ReadFile("pell.prm");
    folder.WriteFile("a.dis", "disabled a");
    folder.WriteFile("B.DIS", "disabled b");
    folder.WriteFile("comp.inc", "main include");
    folder.WriteFile("printer.dat", "printer");
    folder.WriteFile("state.lic", "licences");
    folder.WriteFile("Morva.prm", "[Prm]");
    // Bob has two files beforehand, and they fare differently: his comp.inc is kept, while
    // old.dis, which the main folder lacks, is removed.
    folder.WriteFile("users/bob/comp.inc", "bob's include");
    folder.WriteFile("users/bob/old.dis", "stale");

    InfoClass info;
    info.MoveUserIn("pell.prm", "bob", "");

    // From here on a bare name given to the engine means bob's folder, while the folder helpers
    // still count from the main one.
    EXPECT_EQ(Cwd(), fs::canonical(folder.PathOf("users/bob")).string());
    // The main file is 200 bytes longer; only its record goes to the user.
    EXPECT_EQ(folder.ReadFile("users/bob/pell.prm").size(), static_cast<size_t>(InfoRecSize));
    TInfoRec user = ReadSettings("pell.prm");
    EXPECT_FALSE(user.Master);
    EXPECT_NE(user.Network, 0);
    EXPECT_STREQ(user.xagent_name, "Main Agent");
    EXPECT_TRUE(info.IsNetworkUser());
    EXPECT_EQ(folder.ReadFile("users/bob/a.dis"), "disabled a");
    EXPECT_EQ(folder.ReadFile("users/bob/B.DIS"), "disabled b");
    EXPECT_FALSE(folder.Exists("users/bob/old.dis"));
    EXPECT_EQ(folder.ReadFile("users/bob/comp.inc"), "bob's include");
    EXPECT_EQ(folder.ReadFile("users/bob/printer.dat"), "printer");
    EXPECT_EQ(folder.ReadFile("users/bob/state.lic"), "licences");
    EXPECT_EQ(folder.ReadFile("users/bob/Morva.prm"), "[Prm]");
    // The main folder has no sys002.dat: a missing source is no error and leaves no empty file
    // behind.
    EXPECT_FALSE(folder.Exists("users/bob/sys002.dat"));
    EXPECT_EQ(folder.ReadFile("pell.prm"), mainImage);

    // Saves now go to the user's own file.
    info.SetMenuChoice('u');
    EXPECT_EQ(folder.ReadFile("users/bob/pell.prm")[214], 'u');
    EXPECT_EQ(folder.ReadFile("pell.prm"), mainImage);
}

TEST_F(InfoBaseMoveUserIn, ReturningUserOnlyLoadsAndModelFolderSeedsAnother) {
    TInfoRec main{};
    std::strcpy(main.xagent_name, "Main Agent");
    WriteSettings("pell.prm", main);
    folder.WriteFile("a.dis", "disabled a");
    folder.MakeFolder("users");

    {
        InfoClass first;
        first.MoveUserIn("pell.prm", "carol", "");
        // Makes her settings differ from the main ones, so that the names below tell which file
        // was loaded or copied.
        std::strcpy(first.GetInfoRec()->xagent_name, "Carol");
        first.SaveIfChanged(false);
    }
    // The move left the working folder at users/carol; the next one has to start from the main
    // folder.
    folder.Enter();
    // With the file gone from her folder, a second round of copying would show by its return.
    fs::remove(folder.PathOf("users/carol/a.dis"));
    const ino_t inode = Inode(folder.PathOf("users/carol/pell.prm"));

    InfoClass again;
    again.MoveUserIn("PELL.PRM", "carol", "");
    EXPECT_STREQ(again.GetInfoRec()->xagent_name, "Carol");
    EXPECT_FALSE(folder.Exists("users/carol/a.dis")) << "nothing copied the second time";
    EXPECT_EQ(Inode(folder.PathOf("users/carol/pell.prm")), inode) << "nothing written";

    folder.Enter();
    InfoClass modelled;
    // The third argument names the folder whose settings seed the new user. "Carol" instead of
    // "Main Agent" shows that it was used in place of the main folder.
    modelled.MoveUserIn("pell.prm", "dave", "users\\carol\\");
    EXPECT_STREQ(modelled.GetInfoRec()->xagent_name, "Carol");
    EXPECT_STREQ(ReadSettings("pell.prm").xagent_name, "Carol");
}

TEST_F(InfoBaseMoveUserIn, AFailedMoveLeavesBothFilesAndTheEngineAsTheyWere) {
    TInfoRec main{};
    main.Master = true;
    std::strcpy(main.xagent_name, "Main Agent");
    WriteSettings("pell.prm", main);
    const std::string mainImage = folder.ReadFile("pell.prm");
    folder.MakeFolder("users/erin");
    // The disk fills while the user's settings are written.
    fs::create_symlink("/dev/full", folder.PathOf("users/erin/pell.prm.tmp"));

    InfoClass info;
    // Loaded first, so that there is a main record and file to fall back on when the move fails.
    info.LoadFrom("pell.prm", "");
    EXPECT_NE(MessageOf([&] { info.MoveUserIn("pell.prm", "erin", ""); }), "(nothing thrown)");
    EXPECT_FALSE(folder.Exists("users/erin/pell.prm")) << "no empty settings file is left";
    // The engine stays on the main file: a client saved now goes there.
    std::strcpy(info.GetInfoRec()->ClientInfo[0].Name, "Client");
    info.SaveIfChanged(false);
    // The bare name also shows that the working folder is still the main one: users/erin has no
    // settings file to read.
    EXPECT_STREQ(ReadSettings("pell.prm").ClientInfo[0].Name, "Client");
    // The user's copy needs Master cleared. Had that stayed in memory after the failure, the save
    // above would have written it into the main file.
    EXPECT_TRUE(ReadSettings("pell.prm").Master);

    // With room again, the user moves in.
    fs::remove(folder.PathOf("users/erin/pell.prm.tmp"));
    info.MoveUserIn("pell.prm", "erin", "");
    EXPECT_FALSE(info.GetInfoRec()->Master);
    folder.Enter();
    EXPECT_EQ(folder.ReadFile("users/erin/pell.prm").size(), static_cast<size_t>(InfoRecSize));
}

TEST_F(InfoBaseMoveUserIn, AnEmptySettingsFileLeftByAnOlderFailureIsSetUpAgain) {
    WriteSettings("pell.prm", TInfoRec{});
    // A file shorter than the record cannot be loaded, so taking this one for a returning user's
    // settings would make the move fail.
    folder.WriteFile("users/fay/pell.prm", "");
    InfoClass info;
    info.MoveUserIn("pell.prm", "fay", "");
    folder.Enter();
    EXPECT_EQ(folder.ReadFile("users/fay/pell.prm").size(), static_cast<size_t>(InfoRecSize));
}

TEST_F(InfoBaseMoveUserIn, NamesThatLeaveTheUsersFolderAreRefused) {
    WriteSettings("pell.prm", TInfoRec{});
    // With the users folder there, a name such as ".." would lead to a real place, so the refusal
    // has to come from the name itself.
    folder.MakeFolder("users/bob");
    const std::set<std::string> before = Tree(folder.Path());
    const std::string home = Cwd();
    // Covers the empty name, names of dots alone, separators of both kinds, a colon, and control
    // characters, 0x7f among them.
    const char* names[] = {"", ".", "..", "...", "../x", "..\\x", "a/b", "a\\b", "\\abs", "/abs",
                           "C:", "C:x", "x\x01y", "x\ty", "\x7f"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        InfoClass info;
        std::string message = MessageOf([&] { info.MoveUserIn("pell.prm", name, ""); });
        // rfind from position 0 tests only the start of the message, since the rest depends on the
        // name.
        EXPECT_EQ(message.rfind("MoveUserIn Invalid user name \"", 0), 0u) << message;
        EXPECT_EQ(Cwd(), home);
        EXPECT_EQ(Tree(folder.Path()), before);
    }
}

TEST_F(InfoBaseMoveUserIn, FolderThatCannotBeEnteredIsReportedAndTheWorkingFolderKept) {
    WriteSettings("pell.prm", TInfoRec{});
    // The path exists but is no folder, so the move fails on entering it.
    folder.WriteFile("users/bob", "a file, not a folder");
    const std::string home = Cwd();
    InfoClass info;
    EXPECT_EQ(MessageOf([&] { info.MoveUserIn("pell.prm", "bob", ""); }), "MoveUserIn Could not chdir");
    EXPECT_EQ(Cwd(), home);
}
