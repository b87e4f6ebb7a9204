// The touch keyboard item of the main window follows the touch screen.

#include <gtest/gtest.h>

#include "app/core/main_menu_model.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "frame/core/frame_services.h"
#include "frame/subsystems/subsystems.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

// Checks that the touch keyboard switch needs both a choice stored in the program ini and a touch
// screen: two models over the same context are created, shown and toggled in turn, the first told
// of a touch screen, the second not.
class TouchKeyboard : public FrameTest {
protected:
    RecordingSubsystems standIns_{&prompter_};
};

TEST_F(TouchKeyboard, TheStoredChoiceHoldsOnlyWithATouchScreen) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    {
        ::IniFile ini(TestProgram::Context().IniFile);
        // The block destroys this ini object before a model is created over the same file.
        ini.WriteBool("Main Menu", "TouchKeyboard", true);
    }

    MainMenuModel touch{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    touch.SetTouchScreen(true);
    touch.Create({0, 0, 304, 455, false});
    touch.Show();
    EXPECT_TRUE(touch.Switches().touchKeyboard);
    touch.ToggleTouchKeyboard();
    EXPECT_FALSE(touch.Switches().touchKeyboard);

    // This model is never told of a touch screen, so even a toggle must leave the switch off.
    MainMenuModel plain{TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates().menu};
    plain.Create({0, 0, 304, 455, false});
    plain.Show();
    EXPECT_FALSE(plain.Switches().touchKeyboard);
    plain.ToggleTouchKeyboard();
    EXPECT_FALSE(plain.Switches().touchKeyboard);
}

}  // namespace
