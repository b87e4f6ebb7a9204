// The real windows of menu dispatch, log-in, start-up and the category list,
// offscreen: every button and menu item of the main window reaches its window,
// menu or recorder.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/windows/cat_list_form.h"
#include "forms/windows/forms_windows.h"
#include "forms/windows/company_forms_form.h"
#include "forms/windows/company_info_form.h"
#include "forms/windows/forms_use_agree_form.h"
#include "frame/core/engine_wrappers.h"
#include "app/windows/first_time_email_form.h"
#include "frame/core/frame_services.h"
#include "app/windows/login_dialog.h"
#include "app/windows/main_menu_form.h"
#include "app/core/menu_dispatch.h"
#include "app/core/shortcuts.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "platform/desktop_opener.h"
#include "updates/core/update_hooks.h"
#include "platform/ini_file.h"
#include "frame/subsystems/subsystems.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/recording_opener.h"
#include "tests/support/test_program.h"

namespace {

// Stands in for the file dialog so that "Show PDF File" and "Show Text File" run without a user.
// Both get the same path back, so the recorded filters are what tells the two requests apart.
class AnsweringChooser : public DocumentChooser {
public:
    std::string OpenFile(QWidget*, int filter) override {
        filters.push_back(filter);
        return "/tmp/chosen.pdf";
    }
    std::vector<int> filters;
};

// Finds a window that the program opened by itself, by going through the application's top-level
// widgets. A window that was closed but still exists does not count, because it must also be
// visible. The result is null when there is no such window, so callers assert on it or compare it
// with null.
template <typename T>
T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// Runs the real main window over a demo program folder. The subsystems, opener, prompter and file
// chooser are recorders, so a test acts on the window and then reads what was recorded. Tests that
// need the main window call Open first; the category list and log-in tests start the program
// themselves and build their own form.
class FrameWindows : public FrameTest {
protected:
    FrameWindows() {
        TestProgram::Services().opener = &opener_;
        folder_.MakeFolder("Desktop");
        // The desktop is redirected into the test folder, so the shortcut test writes there and
        // not on the real desktop.
        setenv("XDG_DESKTOP_DIR", folder_.PathOf("Desktop").c_str(), 1);
        // The update work's two buttons, recorded like the other subsystems.
        TestProgram::Updates().updateMenu = [this] { standIns_.log.Window("UpdateHooks::updateMenu", "Install Next Update"); };
        // Both hooks capture this fixture while the object that holds them is shared through
        // TestProgram, so the destructor has to clear them again.
        TestProgram::Updates().installMobile = [this] {
            standIns_.log.Window("UpdateHooks::installMobile", "Vellomark Mobile Quotes");
        };
    }
    ~FrameWindows() override {
        // The window goes first, while the hooks, the forms windows and the recorders it was built
        // with still exist.
        window_.reset();
        TestProgram::Updates().updateMenu = nullptr;
        TestProgram::Updates().installMobile = nullptr;
        unsetenv("XDG_DESKTOP_DIR");
    }
    // Starts the engine, builds the main window and waits until it has settled. The demo set is
    // written only when PELL.PRM is missing, so a second Open in the same test continues with the
    // files the first run left behind.
    void Open(bool keepEmailMarker = false) {
        if (!folder_.Exists("PELL.PRM")) WriteDemoSet();
        ASSERT_EQ(StartProgram(), 0);
        // While email.tmp exists, the start-up pass opens the email question and switches the main
        // buttons off. The marker is removed after the program start and before the window is
        // built, so that other tests find the buttons usable.
        if (!keepEmailMarker) std::remove(folder_.PathOf("email.tmp").c_str());
        window_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), TestProgram::Updates(),
                                                  forms_);
        window_->SetDocumentChooser(&chooser_);
        window_->show();
        window_->activateWindow();
        // Focus and key tests depend on an active window, since a Qt widget has the keyboard focus
        // only inside one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::qWait(20);  // the start-up pass
        // Calls and messages from the start-up are dropped here, so what a test reads later was
        // caused by its own actions.
        standIns_.log.calls.clear();
        prompter_.boxes.clear();
    }
    // Compares the whole recorded text including its arguments, so "QuoteWindows::RunListAction 1"
    // is not satisfied by "QuoteWindows::RunListAction 13 modal".
    bool Called(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Looks an item up by its exact caption, in which the "&" of the keyboard shortcut counts. A
    // missing item records a failure and yields null without ending the test, so the caller must
    // check before using the result.
    QAction* Item(QMenu* menu, const char* caption) const {
        for (QAction* action : menu->actions())
            if (action->text() == caption) return action;
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse. The recorders therefore outlive
    // the window, and formsServices_ exists before forms_ is built from it.
    RecordingSubsystems standIns_{&prompter_};
    RecordingOpener opener_;
    AnsweringChooser chooser_;
    // The program's forms windows, made over the main window.
    FrameServices formsServices_{&prompter_, nullptr, &opener_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    // Held by pointer because the window can be built only after the program has started, and
    // because one test destroys it and opens a second one.
    std::unique_ptr<TMainMenuForm> window_;
};

// What one button, key or menu item must reach.
struct Reach {
    // An empty call, box or opened text means that this result is not checked for the case, not
    // that it must be absent. The menu field is stricter in the button test: there an empty text
    // demands that none of the three menus is open.
    std::string call{};   // a recorded call, or empty
    std::string box{};    // the last message, or empty
    std::string menu{};   // "product", "bulletins", "help", or empty
    std::string opened{}; // the start of a document opened, or empty
};

// Clicks the buttons one after another in a single window. After each click it compares the
// recorded call, the last message and the open menus with the table, then requires the button to
// be enabled again.
TEST_F(FrameWindows, MenuDispatchEveryButtonReachesItsWindowMenuOrRecorder) {
    Open();
    struct Case {
        MenuButton button;
        Reach reach;
    } cases[] = {
        {MenuButton::Client, {"QuoteWindows::ClientMenuMessage", "Client Information: not built yet"}},
        {MenuButton::SingleZEB, {"QuoteWindows::ShowSingleProduct", "Single Product: not built yet"}},
        {MenuButton::MultiZEB, {"QuoteWindows::CompareNow", "Product Comparison: not built yet"}},
        {MenuButton::List, {"QuoteWindows::ForceComparisonResult", "", "product"}},
        {MenuButton::Pick5, {"", NoPick12Products}},
        {MenuButton::IACA, {"CalculatorWindows::ShowInterestAdjusted"}},
        {MenuButton::IFCA, {"CalculatorWindows::ShowIncomeCalculator 7", "Income Calculator: not built yet"}},
        {MenuButton::RIA, {"CalculatorWindows::ShowIncomeCalculator 8", "Retirement Calculator: not built yet"}},
        {MenuButton::ReturnOfPremium, {"CalculatorWindows::ShowReturnOfPremium"}},
        {MenuButton::BulletionsAndFileFinder, {"", "", "bulletins"}},
        {MenuButton::LifeCompanyForms, {}},
        {MenuButton::InstallMobile, {"UpdateHooks::installMobile", "Vellomark Mobile Quotes: not built yet"}},
        {MenuButton::Install, {"UpdateHooks::updateMenu", "Install Next Update: not built yet"}},
        {MenuButton::Help, {"", "", "help"}},
    };
    for (const Case& c : cases) {
        const std::string name = window_->Model().Button(c.button).name;
        // The records are cleared before the click, so a case cannot pass on what an earlier one
        // left behind.
        standIns_.log.calls.clear();
        prompter_.boxes.clear();
        QTest::mouseClick(window_->Button(c.button), Qt::LeftButton);
        // This button opens real windows instead of reaching a recorder, so its table row is empty
        // and the check happens here. Both windows must be dismissed before the common check below
        // that the button is enabled again.
        if (c.button == MenuButton::LifeCompanyForms) {
            // The forms library with the agreement of its first company on top.
            TFormsUseAgreement* agreement = Shown<TFormsUseAgreement>();
            TCompanyFormUnit* forms = Shown<TCompanyFormUnit>();
            ASSERT_TRUE(agreement && forms);
            // The main window's buttons are off while the forms library is open; Client stands for
            // them here.
            EXPECT_FALSE(window_->Button(MenuButton::Client)->isEnabled());
            // The agreement lies on top of the library, so it is dismissed first.
            agreement->reject();
            forms->reject();
        }
        if (!c.reach.call.empty()) {
            EXPECT_TRUE(Called(c.reach.call)) << name;
        }
        if (!c.reach.box.empty()) {
            ASSERT_FALSE(prompter_.boxes.empty()) << name;
            EXPECT_EQ(prompter_.boxes.back().text, c.reach.box) << name;
        }
        // The two arrays run in parallel: menus[m] must be the menu that names[m] stands for, in
        // the words used by the table.
        QMenu* menus[] = {window_->ProductDatabaseMenu(), window_->BulletinsMenu(), window_->HelpMenu()};
        const char* names[] = {"product", "bulletins", "help"};
        for (int m = 0; m < 3; ++m) {
            // Checks the three menus for each button, so a click that opens the wrong menu or an
            // extra one fails too. Hiding them afterwards lets the next case start with none open.
            EXPECT_EQ(menus[m]->isVisible(), c.reach.menu == names[m]) << name << " " << names[m];
            menus[m]->hide();
        }
        EXPECT_TRUE(window_->Button(c.button)->isEnabled()) << name;
    }
    // Close comes after the loop and is not in the table, because it takes away the window the
    // other cases need.
    QTest::mouseClick(window_->Button(MenuButton::bbClose), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
}

// Triggers the menu actions directly, without opening the menus, and compares the recorded call,
// message or opened document with the table. Items that open real windows are checked separately,
// in the loop or after it.
TEST_F(FrameWindows, MenuDispatchEveryMenuItemReachesItsWindowOrPage) {
    Open();
    const std::string us = "https://www.vellomark.example/";
    struct Case {
        const char* menu;
        const char* item;
        Reach reach;
    } cases[] = {
        {"product", "Rebuild Index of Products", {"QuoteWindows::RunListAction 1"}},
        {"product", "List all Companies in System", {"QuoteWindows::RunListAction 2 modal", "List all Companies in System: not built yet"}},
        {"product", "List all Products by Company", {"QuoteWindows::RunListAction 3 modal"}},
        {"product", "List Products for a Single Company", {"QuoteWindows::RunListAction 4 modal"}},
        {"product", "List all Products in a Category", {"QuoteWindows::RunListAction 5 modal"}},
        {"product", "List all Products by Product Code", {"QuoteWindows::RunListAction 13 modal"}},
        {"product", "Select a Group of Companies to Quote", {"QuoteWindows::RunListAction 6 modal"}},
        {"product", "Disable Products for a group of Companies", {"QuoteWindows::RunListAction 7 modal"}},
        {"product", "Disable Products by Category", {"QuoteWindows::RunListAction 8 modal"}},
        {"product", "Enable/Disable State Codes", {"QuoteWindows::RunListAction 9 modal"}},
        {"product", "Modify Face Amount Selection Values", {"QuoteWindows::ShowFaceAmountEditor"}},
        {"product", "Company Information Directory", {}},
        {"product", "Edit/Change State License Number", {"QuoteWindows::RunListAction 12"}},
        {"product", "Find downloaded file from Internet", {"QuoteWindows::RunListAction 11 modal"}},
        {"bulletins", "Update News - Monthly Bulletin", {"", "", "", us + "bulletins/"}},
        {"bulletins", "Mid-Month News - Product Change Log", {"", "", "", folder_.Path()}},
        {"bulletins", "Show PDF File", {"", "", "", "/tmp/chosen.pdf"}},
        {"bulletins", "Show Text File", {"", "", "", "/tmp/chosen.pdf"}},
        {"help", "&Toll Free Support", {"", " Help is a toll-free call away. Please call 1-800-555-0142 for assistance."}},
        {"help", "&Instructions", {"", "", "", us + "tutorials.php"}},
        {"help", "&Vellomark Home Page", {"", "", "", us}},
        {"help", "&Monthly Bulletins", {"", "", "", us + "bulletins/index.php"}},
        {"help", "&A.M. Best Company", {"", "", "", "https://www.ratings-guide.example/"}},
    };
    for (const Case& c : cases) {
        // Any menu word other than "product" and "bulletins" selects the help menu, so a misspelt
        // word in the table ends in a lookup failure there.
        QMenu* menu = std::string(c.menu) == "product"     ? window_->ProductDatabaseMenu()
                      : std::string(c.menu) == "bulletins" ? window_->BulletinsMenu()
                                                           : window_->HelpMenu();
        standIns_.log.calls.clear();
        prompter_.boxes.clear();
        // The exact count of opened documents is checked below, so the list has to start empty for
        // each item.
        opener_.opened.clear();
        QAction* action = Item(menu, c.item);
        ASSERT_TRUE(action);
        action->trigger();
        // The company directory is a real window and has an empty row in the table. If it shows
        // after another item, the caption comparison fails. It is closed at once so that it is not
        // found again in the next round.
        if (TCompinfoWindow* info = Shown<TCompinfoWindow>()) {
            EXPECT_EQ(std::string(c.item), "Company Information Directory");
            info->reject();
        }
        if (!c.reach.call.empty()) {
            EXPECT_TRUE(Called(c.reach.call)) << c.item;
        }
        if (!c.reach.box.empty()) {
            ASSERT_FALSE(prompter_.boxes.empty()) << c.item;
            EXPECT_EQ(prompter_.boxes.back().text, c.reach.box) << c.item;
        }
        if (!c.reach.opened.empty()) {
            ASSERT_EQ(opener_.opened.size(), 1u) << c.item;
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test. The table gives just the beginning, for instance the program folder for the
            // change log, and the rest of the path is free.
            EXPECT_EQ(opener_.opened[0].rfind(c.reach.opened, 0), 0u) << c.item << ": " << opener_.opened[0];
        }
    }
    // The chooser's filters are not cleared in the loop, so they show the whole run: first 0 from
    // the PDF item, then 1 from the text item. A new table row that asks for a file, or a changed
    // order, must be reflected here.
    EXPECT_EQ(chooser_.filters, (std::vector<int>{0, 1}));
    // "&About" opens the About box, a modal window of its own with tests of its own.
    EXPECT_TRUE(Item(window_->HelpMenu(), "&About"));

    // "List all Categories": the category list, the buttons off while it shows.
    Item(window_->ProductDatabaseMenu(), "List all Categories")->trigger();
    // The trigger returns while the category list is still open, which is why it can be inspected
    // and accepted from here.
    TCatListForm* list = Shown<TCatListForm>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(window_->Button(MenuButton::Client)->isEnabled());
    list->accept();
    EXPECT_TRUE(window_->Button(MenuButton::Client)->isEnabled());

    // The menu bar's own items.
    prompter_.boxes.clear();
    QAction* forms = nullptr;
    QAction* help = nullptr;
    // These two entries are actions of the menu bar itself, so they are looked up by their text
    // there and not in one of the menus.
    for (QAction* action : window_->menuBar()->actions()) {
        if (action->text() == "Forms") forms = action;
        if (action->text() == "&Help") help = action;
    }
    ASSERT_TRUE(forms && help);
    forms->trigger();
    ASSERT_TRUE(Shown<TCompanyFormUnit>());
    // Both windows are closed again before the help item is triggered.
    Shown<TFormsUseAgreement>()->reject();
    Shown<TCompanyFormUnit>()->reject();
    help->trigger();
    EXPECT_TRUE(window_->HelpMenu()->isVisible());
    window_->HelpMenu()->hide();

    window_->Action("Create Desktop Shortcut")->trigger();
    EXPECT_TRUE(folder_.Exists(std::string("Desktop/") + Util::ShortcutFileName));
    // Without a desktop folder the agent is told which folder failed.
    prompter_.boxes.clear();
    // This folder was not created, so writing the shortcut must fail. The fixture's destructor
    // removes the variable again.
    setenv("XDG_DESKTOP_DIR", folder_.PathOf("NoDesktop").c_str(), 1);
    window_->Action("Create Desktop Shortcut")->trigger();
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "The desktop shortcut could not be written into the folder " + folder_.PathOf("NoDesktop") + ".");
}

// The keys do not always take the way of the matching button: F1 shows the client form where a
// click on Client asks for the client menu message, and 3 calls ShowComparison where the button
// calls CompareNow. A digit and its function key can differ too, as 4 opens the product menu and
// F4 does nothing.
TEST_F(FrameWindows, MainMenuKeysReachTheirChoicesAndF4Nothing) {
    Open();
    struct Case {
        Qt::Key key;
        const char* call;
        const char* menu;
    } cases[] = {
        {Qt::Key_F1, "QuoteWindows::ShowClientForm", ""},
        {Qt::Key_1, "QuoteWindows::ShowClientForm", ""},
        {Qt::Key_F2, "QuoteWindows::ShowSingleProduct", ""},
        {Qt::Key_3, "QuoteWindows::ShowComparison", ""},
        {Qt::Key_F3, "QuoteWindows::ShowComparison", ""},
        {Qt::Key_4, "QuoteWindows::ForceComparisonResult", "product"},
        {Qt::Key_F4, "", ""},
        {Qt::Key_F6, "CalculatorWindows::ShowInterestAdjusted", ""},
        {Qt::Key_9, "CalculatorWindows::ShowReturnOfPremium", ""},
        {Qt::Key_V, "", "bulletins"},
    };
    for (const Case& c : cases) {
        standIns_.log.calls.clear();
        // Keys reach the window through whichever button has the focus.
        QTest::keyClick(window_->Button(MenuButton::IACA), c.key);
        // The table uses empty C strings for "nothing expected", so looking at the first character
        // is enough to tell.
        if (*c.call) {
            EXPECT_TRUE(Called(c.call)) << c.call;
        }
        // This applies to F4, the one row without a call or a menu. It is not enough that a
        // particular call is missing; the log must be empty.
        if (!*c.call && !*c.menu) {
            EXPECT_TRUE(standIns_.log.calls.empty());
        }
        EXPECT_EQ(window_->ProductDatabaseMenu()->isVisible(), std::string(c.menu) == "product");
        EXPECT_EQ(window_->BulletinsMenu()->isVisible(), std::string(c.menu) == "bulletins");
        // Both menus are hidden so that one opened by this key is not still visible when the next
        // key is checked.
        window_->ProductDatabaseMenu()->hide();
        window_->BulletinsMenu()->hide();
    }
}

// Moves from one button to another, because the red text has to follow the focus: the button left
// behind must lose it again.
TEST_F(FrameWindows, TheButtonUnderTheMouseTakesTheFocusInRed) {
    Open();
    QPushButton* iaca = window_->Button(MenuButton::IACA);
    QPushButton* client = window_->Button(MenuButton::Client);
    QEvent enter(QEvent::Enter);
    // The enter event is sent straight to the button, so the test does not depend on where a real
    // mouse pointer is.
    QApplication::sendEvent(iaca, &enter);
    EXPECT_TRUE(iaca->hasFocus());
    EXPECT_EQ(iaca->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QApplication::sendEvent(client, &enter);
    EXPECT_TRUE(client->hasFocus());
    EXPECT_EQ(client->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_NE(iaca->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

// Covers two things: the table with its row map and colours, and the text field where a click
// selects the whole code once per showing. The form is built on its own, without the main window.
TEST_F(FrameWindows, CategoryListShowsTheCategoriesInTheirColoursAndSelectsTheCodeOnce) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    TCatListForm owned(&prompter_);
    TCatListForm* form = &owned;
    form->show();
    QTableWidget* list = form->CatList();
    ASSERT_GT(list->rowCount(), 0);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Category");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Letter/Number Key");
    EXPECT_EQ(list->columnWidth(0), 517);
    bool french = false;
    const std::vector<const TWinCat*> categories = EngineCategories(french);
    // A table row is not the engine's category index. RowMap translates it, so the comparison uses
    // the category that row 0 really shows.
    const TWinCat& first = *categories[static_cast<size_t>(form->RowMap()[0])];
    // The engine's colour number holds red in the lowest byte, then green, then blue. For example
    // 0x0000FF becomes (255, 0, 0), pure red, and 0xFF0000 becomes pure blue.
    const QColor back(first.BackColor & 0xFF, (first.BackColor >> 8) & 0xFF, (first.BackColor >> 16) & 0xFF);
    EXPECT_EQ(list->item(0, 0)->background().color(), back);
    EXPECT_EQ(list->item(0, 1)->text(), QString(QChar(first.Letter)));

    QPlainTextEdit* memo = form->Memo1();
    EXPECT_TRUE(memo->toPlainText().startsWith("<SELECT name=\"NewCategory\">"));
    EXPECT_TRUE(memo->toPlainText().endsWith("</SELECT>"));
    form->Pages()->setCurrentIndex(1);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The lengths are compared and not the texts, because Qt returns a selection with paragraph
    // separators in place of line breaks, so the contents would differ even when everything is
    // selected.
    EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
    // The second click acts like an ordinary one and drops the selection, so the user can then
    // mark a part of the code.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(memo->textCursor().selectedText().isEmpty());
    // Hiding and showing the form arms the selection again, so the next click selects once more.
    form->hide();
    form->show();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(memo->textCursor().selectedText().isEmpty());
    form->hide();
}

// The widget side of the new-user log-in. The dialog runs its first OK by itself for an ID from
// the command line, shows the model list, and needs one click on OK to accept the model.
TEST_F(FrameWindows, LoginDialogFilledFromTheCommandLineMakesTheNewUser) {
    WriteDemoSet();
    ASSERT_EQ(StartProgram(), 0);
    Util::InfoRec()->Network = 1;
    // The network flag is stored as well as set in memory, so it survives a reload of the record.
    Util::LocSaveInfoRec();
    Tlogin_dlg dialog(TestProgram::Context(), &prompter_);
    dialog.Model().ApplyLoginCommandLine({"u:demo"});
    dialog.show();
    // Gives the event loop time for what the dialog does by itself after being shown.
    QTest::qWait(20);
    EXPECT_EQ(dialog.UserID()->text(), "DEMO");
    // OK pressed at the first showing: a new user, so the models.
    ASSERT_TRUE(dialog.List()->isVisible());
    EXPECT_TRUE(dialog.ModelLabel()->isVisible());
    EXPECT_EQ(dialog.List()->currentItem()->text(), "MASTER");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("users/DEMO")));
    // The length is given explicitly because a string built from a plain C string would end at the
    // first zero. Four letters and five zeros make one record of 9 bytes.
    EXPECT_EQ(folder_.ReadFile("UserID.Log"), std::string("DEMO\0\0\0\0\0", 9));
    // Logs the user off again, so the test does not end inside the user's folder with a record in
    // the log.
    EXPECT_EQ(LogOff(), 1);
}

// Goes through two program runs in one folder. The first finds the marker and asks; answering uses
// the marker up, so the second run opens no question although it also keeps whatever marker it
// finds.
TEST_F(FrameWindows, StartUpPassAsksTheEmailQuestionOnTheFirstStartOnly) {
    Open(true);
    TFirstTimeEmailForm* form = Shown<TFirstTimeEmailForm>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Email Configuration");
    EXPECT_TRUE(form->Item(1)->isChecked());
    EXPECT_FALSE(window_->Button(MenuButton::Client)->isEnabled());
    // The second choice is preselected. Taking the first one instead makes the stored result
    // differ from what the unchanged form would give.
    form->Item(0)->setChecked(true);
    form->accept();
    QTest::qWait(10);
    EXPECT_TRUE(window_->Button(MenuButton::Client)->isEnabled());
    window_->close();
    // The ini file is read after the window has been closed and destroyed, so settings written on
    // the way out are included.
    window_.reset();
    // The default given here is false, so a true result must have come from the file.
    EXPECT_TRUE(::IniFile(folder_.PathOf("Morva.prm")).ReadBool("Prm", "FORCE Outlook", false));
    EXPECT_FALSE(folder_.Exists("email.tmp"));

    Open(true);
    EXPECT_EQ(Shown<TFirstTimeEmailForm>(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is built, so the variable must be set
    // before that. A platform chosen from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets cannot exist without an application object, so it is created before the tests run
    // and lives until they have ended.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
