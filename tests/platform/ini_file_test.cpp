// The ini file as Windows profile files behave: what the program's settings
// and layouts depend on.

#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/base/write_faults.h"
#include "tests/support/file_permissions.h"
#include "tests/support/temp_folder.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    IniFileTest() { folder_.Enter(); }
    TempFolder folder_;
};

TEST_F(IniFileTest, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
    folder_.WriteFile("Morva.prm", "[Main Menu]\r\n  Icon Style =  1  \r\n[Prm]\r\nHint_3=0\r\n");
    const IniFile ini("morva.PRM");
    EXPECT_EQ(ini.ReadString("main menu", "ICON STYLE", "x"), "1");
    EXPECT_TRUE(ini.ReadBool("MAIN MENU", "icon style", false));
    EXPECT_FALSE(ini.ReadBool("prm", "hint_3", true));
    EXPECT_EQ(ini.ReadString("Prm", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Nowhere", "Hint_3", "fallback"), "fallback");
}

TEST_F(IniFileTest, ABatchWritesTheFileOnceWhenItGoes) {
    folder_.WriteFile("Pick12.prm", "[Grid]\r\nRow Height 0=16\r\n");
    IniFile ini("Pick12.prm");
    {
        const IniFile::Batch batch(ini);
        ini.WriteInteger("Grid", "Row Height 1", 18);
        {
            const IniFile::Batch inner(ini);
            ini.WriteString("Plans", "Number", "7");
        }
        EXPECT_EQ(ini.ReadInteger("Grid", "Row Height 1", 0), 18);
        EXPECT_EQ(ini.ReadInteger("Plans", "Number", 0), 7);
        EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[Grid]\r\nRow Height 0=16\r\n");
    }
    EXPECT_EQ(IniFile("Pick12.prm").ReadInteger("Plans", "Number", 0), 7);
    EXPECT_EQ(IniFile("Pick12.prm").ReadInteger("Grid", "Row Height 1", 0), 18);
    // A batch that only read leaves the file alone, and nothing is created for it.
    {
        const IniFile missing("Missing.prm");
        const IniFile::Batch reading(missing);
        EXPECT_EQ(missing.ReadString("Plans", "Number", "none"), "none");
    }
    EXPECT_FALSE(folder_.Exists("Missing.prm"));
}

TEST_F(IniFileTest, OfARepeatedKeyTheFirstIsReadReplacedAndDeleted) {
    folder_.WriteFile("a.ini", "[S]\r\nK=first\r\nk=second\r\n");
    IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "first");
    ini.WriteString("S", "K", "changed");
    EXPECT_EQ(folder_.ReadFile("a.ini"), "[S]\r\nK=changed\r\nk=second\r\n");
    ini.DeleteKey("s", "k");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "second");
}

TEST_F(IniFileTest, NumbersThatDoNotParseGiveTheFallback) {
    folder_.WriteFile("a.ini", "[S]\r\nI=12x\r\nJ=-7\r\nF=2.5\r\nG=abc\r\nE=\r\n");
    const IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadInteger("S", "I", 4), 4);
    EXPECT_EQ(ini.ReadInteger("S", "J", 4), -7);
    EXPECT_EQ(ini.ReadInteger("S", "E", 4), 4);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 1), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "G", 1), 1);
}

TEST_F(IniFileTest, WritesCreateTheFileAndAddSectionsAndKeysInPlace) {
    IniFile ini("new.ini");
    EXPECT_FALSE(folder_.Exists("new.ini"));
    ini.WriteBool("Main Menu", "Icon Style", true);
    ini.WriteInteger("MainMenuForm", "Width", 325);
    ini.WriteBool("main menu", "Allow MSPD", false);
    ini.WriteFloat("Prm", "Rate", 0.1);
    EXPECT_EQ(folder_.ReadFile("new.ini"),
              "[Main Menu]\r\nIcon Style=1\r\nAllow MSPD=0\r\n\r\n[MainMenuForm]\r\nWidth=325\r\n\r\n[Prm]\r\n"
              "Rate=0.1\r\n");
    // Written beside and renamed over: nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(IniFileTest, KeepsWindows1252BytesAsTheyAre) {
    IniFile ini("a.ini");
    ini.WriteString("Main Menu", "agency", "Assurances Fr\xE9" "chette");
    EXPECT_EQ(ini.ReadString("Main Menu", "agency", ""), "Assurances Fr\xE9" "chette");
}

TEST_F(IniFileTest, ErasesAWholeSectionAndListsKeysInOrder) {
    folder_.WriteFile("a.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    IniFile ini("a.ini");
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"x", "y"}));
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ValueExists("b", "Z"));
}

// --- The file under faults ---

int FilesIn(const std::string& folder) {
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    return files;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Fails writes past a few bytes as a full disk does.
class SmallDisk {
public:
    SmallDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(IniFileTest, ASaveThatCannotBeMadeSaysSoAndLosesNothing) {
    // An agent's settings of many keys; each case then tries to save one more.
    std::string earlier = "[Main Menu]\r\nIcon Style=1\r\n[ROP]\r\nBasic Premium=900\r\n";
    for (int i = 0; i < 200; ++i) earlier += "Key " + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    struct Case {
        const char* fault;
        std::function<void(TempFolder&)> arrange;
        std::function<void(TempFolder&)> undo;
        // What the agent is told, after the file's name.
        const char* told;
    };
    const Case cases[] = {
        {"unreadable file", [](TempFolder& f) { chmod(f.PathOf("Morva.prm").c_str(), 0000); },
         [](TempFolder& f) { chmod(f.PathOf("Morva.prm").c_str(), 0644); },
         "\": Permission denied. Nothing was saved to it."},
        {"read-only file", [](TempFolder& f) { chmod(f.PathOf("Morva.prm").c_str(), 0444); },
         [](TempFolder& f) { chmod(f.PathOf("Morva.prm").c_str(), 0644); }, "\": the file is read-only."},
        {"read-only folder", [](TempFolder& f) { chmod(f.Path().c_str(), 0555); },
         [](TempFolder& f) { chmod(f.Path().c_str(), 0755); }, "\": Permission denied."},
        {"full disk", nullptr, nullptr, "\": File too large."},
        {"folder in its place",
         [](TempFolder& f) {
             std::filesystem::remove(f.PathOf("Morva.prm"));
             f.MakeFolder("Morva.prm");
             f.WriteFile("Morva.prm/inside", "x");
         },
         nullptr, "\": Is a directory. Nothing was saved to it."},
    };
    std::vector<std::string> told;
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder folder;
        folder.WriteFile("Morva.prm", earlier);
        chmod(folder.PathOf("Morva.prm").c_str(), 0644);
        const std::string path = folder.PathOf("Morva.prm");
        told.clear();
        {
            const OrdinaryFileAccess asAnAgent;
            if (c.arrange) c.arrange(folder);
            IniFile ini(path);
            bool saved = true;
            size_t saves = 1;
            if (c.arrange) {
                saved = ini.WriteFloat("ROP", "Basic Premium", 1234.56);
                // The next save meets the same fault and says so again: it
                // was another action of the agent that did not happen.
                EXPECT_FALSE(ini.WriteInteger("ROP", "Age", 40));
                saves = 2;
            } else {
                const SmallDisk disk;
                saved = ini.WriteFloat("ROP", "Basic Premium", 1234.56);
            }
            EXPECT_FALSE(saved);
            const std::string expected = "\"" + path + c.told;
            EXPECT_NE(ini.Problem().find(expected), std::string::npos) << ini.Problem();
            EXPECT_EQ(told, std::vector<std::string>(saves, ini.Problem()));
            if (c.undo) c.undo(folder);
        }
        if (std::filesystem::is_directory(path)) {
            EXPECT_EQ(folder.ReadFile("Morva.prm/inside"), "x");
            EXPECT_EQ(FilesIn(path), 1);
        } else {
            EXPECT_EQ(folder.ReadFile("Morva.prm"), earlier);
            // Nothing left beside it: no temporary file, no lock file.
            EXPECT_EQ(FilesIn(folder.Path()), 1);
            // Once the fault is gone the save goes through and keeps every key.
            IniFile ini(path);
            EXPECT_TRUE(ini.WriteFloat("ROP", "Basic Premium", 1234.56));
            EXPECT_EQ(ini.Problem(), "");
            EXPECT_EQ(IniFile(path).ReadString("ROP", "Key 199", ""), "199");
            EXPECT_DOUBLE_EQ(IniFile(path).ReadFloat("ROP", "Basic Premium", 0), 1234.56);
        }
    }
    IniFile::SetProblemReport(nullptr);
}

// One action of the agent that saves many times (closing the program saves
// every window's layout) names a failure once; the next action says it again.
TEST_F(IniFileTest, OneActionNamesAFailureOnce) {
    folder_.WriteFile("Morva.prm", "[Prm]\r\nHint_3=0\r\n");
    std::vector<std::string> told;
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    {
        const OrdinaryFileAccess asAnAgent;
        chmod(folder_.PathOf("Morva.prm").c_str(), 0444);
        IniFile ini("Morva.prm");
        {
            const IniFile::Action closing;
            for (const char* window : {"MainMenuForm", "Clientform", "MultiZebForm"})
                EXPECT_FALSE(ini.WriteInteger(window, "Left", 10));
        }
        EXPECT_EQ(told.size(), 1u);
        EXPECT_FALSE(ini.WriteInteger("Prm", "Hint_3", 1));
        EXPECT_EQ(told.size(), 2u);
        chmod(folder_.PathOf("Morva.prm").c_str(), 0644);
    }
    IniFile::SetProblemReport(nullptr);
}

// A save killed at any of its writes leaves the file as it was or as saved,
// and its copy beside the file; the next save of that file removes what
// killed saves left, and keeps what a running program is writing.
TEST_F(IniFileTest, ASaveRemovesWhatKilledSavesLeftBesideTheFile) {
    static int writes = 0, killAt = 0;
    const auto killAtWrite = [](const char*) {
        if (++writes == killAt) _exit(77);
        return WriteFault::None;
    };
    for (const char* name : {"Morva.prm", "Health.prm"}) {
        SCOPED_TRACE(name);
        const std::string before = "[Prm]\r\nHint_3=0\r\n";
        const std::string saved = "[Prm]\r\nHint_3=1\r\n";
        // A copy of a program still running: its process is this one's parent.
        const std::string running = std::string(name) + "." + std::to_string(getppid()) + "-0.new~";
        folder_.WriteFile(running, "being written");
        int kills = 0;
        bool leftBeside = false;
        for (killAt = 1;; ++killAt) {
            folder_.WriteFile(name, before);
            const pid_t child = fork();
            if (child == 0) {
                writes = 0;
                SetWriteFaultHook(killAtWrite);
                IniFile(name).WriteBool("Prm", "Hint_3", true);
                _exit(78);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            const std::string after = folder_.ReadFile(name);
            EXPECT_TRUE(after == before || after == saved) << after;
            if (WEXITSTATUS(status) == 78) break;
            // The killed save's copy and lock file; the copy of the kill
            // before went with this save.
            EXPECT_LE(FilesIn(folder_.Path()), 4);
            leftBeside = leftBeside || FilesIn(folder_.Path()) == 4;
            ++kills;
        }
        // The temporary file's write, and its renaming.
        EXPECT_EQ(kills, 2);
        EXPECT_TRUE(leftBeside);
        // The save that went through left nothing of the killed ones.
        EXPECT_EQ(FilesIn(folder_.Path()), 2);
        EXPECT_EQ(folder_.ReadFile(running), "being written");
        std::filesystem::remove(folder_.PathOf(running));
        std::filesystem::remove(folder_.PathOf(name));
    }
}

// A lock file another account left, as the default umask leaves it (0644),
// is used as it is and goes with the save; one this user cannot even read
// is named, with what to do about it, rather than the file being saved.
TEST_F(IniFileTest, ALockFileOfAnotherAccountIsUsedOrNamed) {
    constexpr uid_t kOtherAccount = 65534;
    folder_.WriteFile("Morva.prm", "[Prm]\r\nHint_3=0\r\n");
    const std::string lock = folder_.PathOf("Morva.prm.lck");
    std::vector<std::string> told;
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    for (const mode_t mode : {0644, 0600}) {
        SCOPED_TRACE(mode);
        folder_.WriteFile("Morva.prm.lck", "");
        ASSERT_EQ(chown(lock.c_str(), kOtherAccount, kOtherAccount), 0);
        chmod(lock.c_str(), mode);
        told.clear();
        const OrdinaryFileAccess asAnAgent;
        IniFile ini("Morva.prm");
        const bool saved = ini.WriteBool("Prm", "Hint_3", true);
        if (mode == 0644) {
            EXPECT_TRUE(saved) << ini.Problem();
            EXPECT_TRUE(told.empty());
            EXPECT_FALSE(folder_.Exists("Morva.prm.lck"));
            EXPECT_TRUE(IniFile("Morva.prm").ReadBool("Prm", "Hint_3", false));
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(told, std::vector<std::string>{
                                "Cannot save \"Morva.prm\": its lock file \"Morva.prm.lck\" cannot be used "
                                "(Permission denied). Delete that file when no other program is using "
                                "\"Morva.prm\", then try again."});
            EXPECT_TRUE(folder_.Exists("Morva.prm.lck"));
        }
    }
    IniFile::SetProblemReport(nullptr);
}

TEST_F(IniFileTest, ASavedFileKeepsItsMode) {
    folder_.WriteFile("Health.prm", "[Health Analyzer Client 2]\r\nIs Valid=1\r\n");
    chmod(folder_.PathOf("Health.prm").c_str(), 0640);
    IniFile ini("Health.prm");
    EXPECT_TRUE(ini.WriteBool("Health Analyzer Client 1", "Is Valid", true));
    EXPECT_EQ(ModeOf(folder_.PathOf("Health.prm")), 0640u);
}

TEST_F(IniFileTest, ABatchThatCannotBeSavedSaysSoWhenCommitted) {
    folder_.WriteFile("Pick12.prm", "[Grid]\r\nRow Height 0=16\r\n");
    chmod(folder_.PathOf("Pick12.prm").c_str(), 0444);
    IniFile ini("Pick12.prm");
    {
        IniFile::Batch batch(ini);
        EXPECT_TRUE(ini.WriteInteger("Grid", "Row Height 1", 18));
        EXPECT_EQ(ini.ReadInteger("Grid", "Row Height 1", 0), 18);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_NE(ini.Problem().find("read-only"), std::string::npos);
    EXPECT_EQ(folder_.ReadFile("Pick12.prm"), "[Grid]\r\nRow Height 0=16\r\n");
    EXPECT_EQ(ModeOf(folder_.PathOf("Pick12.prm")), 0444u);
}

TEST_F(IniFileTest, ProgramsSavingAtOnceKeepEachOthersKeys) {
    folder_.WriteFile("Morva.prm", "[Main Menu]\r\nIcon Style=1\r\n");
    constexpr int kWriters = 4, kKeys = 30;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            IniFile ini("Morva.prm");
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                if (k % 3 == 0) {
                    IniFile::Batch batch(ini);
                    ini.WriteInteger("Writer " + std::to_string(w), "Key " + std::to_string(k), k);
                    ok = batch.Commit() && ok;
                } else {
                    ok = ini.WriteInteger("Writer " + std::to_string(w), "Key " + std::to_string(k), k) && ok;
                }
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const IniFile ini("Morva.prm");
    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            missing += ini.ReadInteger("Writer " + std::to_string(w), "Key " + std::to_string(k), -1) != k;
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(ini.ReadBool("Main Menu", "Icon Style", false));
    EXPECT_EQ(FilesIn(folder_.Path()), 1);
}

TEST_F(IniFileTest, ALongLineIsCutAndReadingManyKeysReadsTheFileOnce) {
    std::string text = "[Pick5]\r\nStyle=" + std::string(8 * 1024 * 1024, 'x') + "\r\n[Grid]\r\n";
    constexpr int kKeys = 2000;
    for (int i = 0; i < kKeys; ++i) text += "Row Height " + std::to_string(i) + "=" + std::to_string(i % 30) + "\r\n";
    folder_.WriteFile("Pick12.prm", text);
    // A copy is trusted once the file's time tick is past; a file read in the
    // tick it was written in is read again at the next key.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const IniFile ini("Pick12.prm");
    const unsigned long before = IniFile::FilesRead();
    int sum = 0;
    for (int i = 0; i < kKeys; ++i) sum += ini.ReadInteger("Grid", "Row Height " + std::to_string(i), 0);
    // One read of the file for all the keys (each read parsed all 8 MB again).
    EXPECT_EQ(IniFile::FilesRead() - before, 1u);
    // 66 whole rounds of 0..29 (435 each), then 0..19 (190).
    EXPECT_EQ(sum, 66 * 435 + 190);
    EXPECT_EQ(ini.ReadString("Pick5", "Style", "").size(), IniFile::MaxLineLength - std::string("Style=").size());
}

}  // namespace
