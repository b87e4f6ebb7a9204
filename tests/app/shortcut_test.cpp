// Launchers on the desktop and in the applications menu.

#include "app/core/shortcuts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"

namespace {

// Points the desktop and data folders of the environment into the scratch folder, so that no
// launcher reaches the real desktop or menu.
class Shortcut : public FrameTest {
protected:
    // Only the desktop folder is made here; the one for the menu is left for SaveStartMenu to
    // create.
    Shortcut() {
        folder_.MakeFolder("Desktop");
        setenv("XDG_DESKTOP_DIR", folder_.PathOf("Desktop").c_str(), 1);
        setenv("XDG_DATA_HOME", folder_.PathOf("data").c_str(), 1);
    }
    // The environment belongs to the whole process, so the variables must not outlast the folder
    // they name.
    ~Shortcut() override {
        unsetenv("XDG_DESKTOP_DIR");
        unsetenv("XDG_DATA_HOME");
    }
};

// A $ becomes \$ by quoting and then \\$ by the doubling of backslashes, and %u becomes %%u so
// that it is not read as a field code. The Path line takes the folder unescaped.
TEST(ShortcutEntry, TheProgramIsQuotedSoThatNoCharacterOfItsPathIsRead) {
    const std::string entry = Util::DesktopEntry("/opt/my $apps/\"vm\"%u/vellomark", "/opt/my $apps");
    EXPECT_NE(entry.find("Name=Vellomark Quotation System\n"), std::string::npos);
    EXPECT_NE(entry.find("Type=Application\n"), std::string::npos);
    // Quoted, $ and " escaped, then every backslash doubled; % doubled.
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\\$apps/\\\\\"vm\\\\\"%%u/vellomark\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Path=/opt/my $apps\n"), std::string::npos);
    // A line break in the path must not begin a second Exec line.
    EXPECT_EQ(Util::DesktopEntry("/a\nExec=evil", "/a").find("\nExec=evil"), std::string::npos);
}

TEST_F(Shortcut, TheDesktopGetsAnExecutableLauncherForThisProgram) {
    ASSERT_TRUE(Util::SaveShortCut(""));
    const std::string name = std::string("Desktop/") + Util::ShortcutFileName;
    ASSERT_TRUE(folder_.Exists(name));
    const std::string entry = folder_.ReadFile(name);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    struct stat info {};
    ASSERT_EQ(stat(folder_.PathOf(name).c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
}

// Covers the default folder, a name from the settings, and a name that climbs out with dots, for
// which the default is used again.
TEST_F(Shortcut, TheMenuFolderIsASettingThatStaysBelowTheMenu) {
    Util::SaveStartMenu("", &prompter_);
    EXPECT_TRUE(folder_.Exists(std::string("data/applications/Vellomark/") + Util::ShortcutFileName));
    folder_.WriteFile("app.prm", "[Shortcuts]\r\nMenu Folder=Office Tools\r\n");
    const std::string appIni = folder_.PathOf("app.prm");
    Util::SaveStartMenu(appIni, &prompter_);
    EXPECT_TRUE(folder_.Exists(std::string("data/applications/Office Tools/") + Util::ShortcutFileName));
    folder_.WriteFile("app.prm", "[Shortcuts]\r\nMenu Folder=../../escape\r\n");
    EXPECT_EQ(Util::StartMenuFolder(appIni), folder_.PathOf("data/applications/Vellomark"));
}

TEST_F(Shortcut, AMenuFolderThatCannotBeMadeIsReported) {
    // A plain file under this name makes it impossible to create the folders below it.
    folder_.WriteFile("data", "a file where the folder would go");
    Util::SaveStartMenu("", &prompter_);
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "Unable to create Directory");
}

}  // namespace
