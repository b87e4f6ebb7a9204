// The client window, the birth date dialog and the face amount list editor
// on the demo data, offscreen: what the agent sees and what is stored.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "frame/core/frame_services.h"
#include "frame/core/engine_wrappers.h"
#include "app/windows/main_menu_form.h"
#include "forms/windows/forms_windows.h"
#include "tests/frame/subsystems/recording_subsystems.h"
#include "tests/quote/client/recording_client_health.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/frame_services.h"
#include "updates/core/update_hooks.h"
#include "frame/core/program_context.h"
#include "frame/widgets/xr_edit.h"
#include "platform/ini_file.h"
#include "quote/widgets/birth_day.h"
#include "quote/windows/client_form.h"
#include "print/pages/page_printer.h"
#include "print/text/text_placeholders.h"
#include "print/windows/print_preview.h"
#include "quote/client/client_choices.h"
#include "print/windows/print_windows.h"
#include "quote/windows/client_quote_windows.h"
#include "quote/widgets/edit_face_defaults.h"
#include "quote/windows/multi_zeb_form.h"
#include "tests/frame/core/frame_fixture.h"
#include "quote/comparison/comparison_service.h"
#include "quote/windows/single_product_windows.h"
#include "quote/windows/single_zeb_form.h"
#include "tests/support/test_program.h"

namespace {

// Reads client n, counted from 0, as the engine holds it; false as the first argument reads and
// true writes. The state number that comes with it is dropped.
_clientinfo StoredClient(int n) {
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, static_cast<int16_t>(n), client, state);
    return client;
}

// Reads the stored client first and changes only the name and the two ages, so sex, smoking and
// health stay as the demo data has them.
void PutClient(int n, const char* name, int actual, int nearest) {
    _clientinfo client = StoredClient(n);
    // The write takes a state number along with the client, so the current one is passed back to
    // keep the state unchanged.
    uint8_t state = Util::InfoRec()->xstate_num;
    std::memset(client.Name, 0, sizeof client.Name);
    // The buffer was cleared and one byte is held back, so a name that is too long is cut and
    // still ends in a zero.
    std::strncpy(client.Name, name, sizeof client.Name - 1);
    client.ActualAge = static_cast<int16_t>(actual);
    client.NearestAge = static_cast<int16_t>(nearest);
    Util::LocGetPutClientInfo(true, false, static_cast<int16_t>(n), client, state);
}

RatingInfo StoredRating() {
    RatingInfo rating{};
    Util::LocGetPutRatingInfo(false, rating);
    return rating;
}

// Runs the client window on a started program. Start writes the demo data and starts the engine,
// and Open then builds and shows the windows. Tests that need other stored data write it between
// the two, so that the window loads it when it opens.
class ClientEntryWindow : public FrameTest {
protected:
    ~ClientEntryWindow() override {
        // Left to the members' own order, windows_ would go first, because it is declared after
        // mainWindow_. The explicit resets take the main window down first, and both before the
        // base fixture is torn down.
        mainWindow_.reset();
        windows_.reset();
    }

    void Start(bool canadian = false) {
        // The demo set has to be on disk before the program starts from it. With canadian the
        // province list and the joint and critical illness modes can be tested.
        WriteDemoSet(canadian);
        ASSERT_EQ(StartProgram(), 0);
    }
    // The windows as the program makes them; withMain adds the main window,
    // whose engine restarts the joint mode needs.
    void Open(bool withMain = false) {
        // No first-start e-mail question from the main window's start-up pass.
        if (withMain) std::remove(folder_.PathOf("email.tmp").c_str());
        if (withMain)
            mainWindow_ = std::make_unique<TMainMenuForm>(TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(),
                                                          TestProgram::Updates(), forms_);
        windows_ = std::make_unique<ClientQuoteWindows>(
            TestProgram::Context(), TestProgram::Services(), TestProgram::Subsystems(), printing_, TestProgram::Subsystems().health,
            [this](QDialog& dialog) { return answer_ ? answer_(dialog) : dialog.exec(); });
        // From here the recorder stands in for the health subsystem passed to the constructor.
        windows_->SetHealth(&health_);
        // The shared subsystems get a plain pointer, while windows_ keeps the ownership. It is set
        // before the client form is created and shown.
        TestProgram::Subsystems().quote = windows_.get();
        windows_->CreateClientForm();
        windows_->CreateEditFaceDefaults();
        windows_->ShowClientForm();
        form_ = windows_->ClientForm();
        ASSERT_NE(form_, nullptr);
        ASSERT_TRUE(form_->HasBeenShown);
        // Several tests send keys or ask for the focus widget, and both depend on the window being
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    }
    bool Called(const std::string& call) const {
        const auto& calls = standIns_.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Sends real key presses, so that the field's handling of each key runs, which setText alone
    // would pass by.
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    RecordingSubsystems standIns_{&prompter_};
    RecordingClientHealth health_;
    FrameServices formsServices_{&prompter_};
    FormsWindows forms_{TestProgram::Context(), formsServices_, nullptr};
    std::unique_ptr<TMainMenuForm> mainWindow_;
    // The comparison's dialogs are answered here when set.
    std::function<int(QDialog&)> answer_;
    // The printing windows the quote windows print with, made as they are used.
    PrintWindowServices printing_{TestProgram::Context(), {&prompter_, &clock_, nullptr}, nullptr};
    std::unique_ptr<ClientQuoteWindows> windows_;
    TClientform* form_ = nullptr;
};

TEST_F(ClientEntryWindow, ShowsTheStoredClientInTheLaidOutWindow) {
    Start();
    Open();
    EXPECT_TRUE(form_->windowTitle().startsWith("Enter Client Information"));
    EXPECT_EQ(form_->ClientName->text(), "Client");
    EXPECT_EQ(form_->TestFace->currentText(), "250,000");
    EXPECT_EQ(form_->ActualAgeText->text(), "35");
    EXPECT_EQ(form_->ClientNumTab->count(), 2);
    EXPECT_EQ(form_->ClientNumTab->tabText(0), " Primary Insured ");
    // One more than the 17 that FaceCount holds after a restore of the factory values; the restore
    // test at the end shows the same pair.
    EXPECT_EQ(form_->TestFace->count(), 18);
    EXPECT_EQ(form_->TestFace->maxVisibleItems(), 25);
    EXPECT_EQ(form_->StateSF->count(), 57);
    EXPECT_TRUE(form_->StateSF->itemText(0).startsWith("ALL"));
    EXPECT_TRUE(form_->StateSF->itemText(0).endsWith("Quote all states"));
    EXPECT_FALSE(form_->jointgroup->isVisible());
    EXPECT_FALSE(form_->CIGroup->isVisible());
    EXPECT_FALSE(form_->BestCatagory->isVisible());
    // Laid out top to bottom: name, face, ages, then the agent and state below the panel.
    EXPECT_LT(form_->ClientName->mapTo(form_, QPoint()).y(), form_->TestFace->mapTo(form_, QPoint()).y());
    // mapTo turns each position into the form's coordinates. The plain y values of widgets with
    // different parents could not be compared.
    EXPECT_LT(form_->TestFace->mapTo(form_, QPoint()).y(), form_->ActualAgeText->mapTo(form_, QPoint()).y());
    EXPECT_LT(form_->SwitchClient->mapTo(form_, QPoint()).y(), form_->AgentName->mapTo(form_, QPoint()).y());
    EXPECT_LT(form_->AgentName->mapTo(form_, QPoint()).y(), form_->StateSF->mapTo(form_, QPoint()).y());
    // The face amount field has the focus with its text selected.
    EXPECT_EQ(QApplication::focusWidget(), form_->TestFace);
    // One font throughout: the lists and labels as the name field.
    for (QWidget* widget : std::initializer_list<QWidget*>{form_->cbBestRating, form_->BestCatagory,
                                                           form_->BestRatingLabel, form_->StateLabel, form_->Male}) {
        EXPECT_EQ(widget->font().family(), form_->ClientName->font().family()) << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().pointSize(), form_->ClientName->font().pointSize())
            << widget->objectName().toStdString();
    }
}

// The demo client is stored with Male 255, as settings files hold true.
TEST_F(ClientEntryWindow, AnyNonZeroSexIsMaleAndStaysMale) {
    Start();
    // int{} widens the byte, so that a failure prints a number and not a character.
    ASSERT_EQ(int{StoredClient(0).Male}, 255);
    Open();
    EXPECT_TRUE(form_->Male->isChecked());
    EXPECT_FALSE(form_->Female->isChecked());
    form_->FormSaveClient();
    // Loading takes 255 as male and saving writes 1, so the stored value changes while its meaning
    // stays.
    EXPECT_EQ(int{StoredClient(0).Male}, 1);
}

TEST_F(ClientEntryWindow, TypedFaceAmountIsStoredWithLeadingZeroAndReloads) {
    Start();
    Open();
    QLineEdit* face = form_->TestFace->lineEdit();
    face->clear();
    form_->TestFace->setFocus();
    for (const char c : std::string("1234567")) {
        QTest::keyClick(form_->TestFace, c);
        // Stands in for the tick of the face timer, so the text is regrouped after each key
        // without waiting for real time.
        form_->CallFromTimer();
    }
    EXPECT_EQ(face->text(), "1,234,567");
    form_->FormSaveClient();
    char stored[22] = {};
    Util::LocGetPutFaceAmount(false, stored, 0);
    // The stored text has a "0" in front that the field does not show: 1,234,567 is kept as
    // "01,234,567".
    EXPECT_STREQ(stored, "01,234,567");
    // Puts another amount in the field first, so that the right text afterwards can only come from
    // the store.
    face->setText("0");
    form_->FormLoadClientN(0);
    EXPECT_EQ(face->text(), "1,234,567");
    // Letters never reach the field.
    QTest::keyClicks(form_->TestFace, "ab");
    EXPECT_EQ(face->text(), "1,234,567");
}

// The window opens with the amount selected; digits typed over it show the
// typed amount whether or not the face timer refreshes the field between keys.
TEST_F(ClientEntryWindow, DigitsTypedOverTheSelectedAmountShowThatAmount) {
    Start();
    Open();
    QLineEdit* face = form_->TestFace->lineEdit();
    const struct {
        const char* keys;
        // The last case shows how a small entry is read: "100" ends up as 100,000.
        const char* shown;
    } cases[] = {{"500000", "500,000"}, {"750000", "750,000"}, {"5000000", "5,000,000"}, {"100", "100,000"}};
    for (const auto& c : cases) {
        for (bool refresh : {false, true}) {
            SCOPED_TRACE(std::string(c.keys) + (refresh ? " refreshed between keys" : " typed fast"));
            face->setText("250,000");
            form_->TestFace->setFocus();
            // Selects the whole amount by key, so the first digit replaces it, as it would for a
            // user who types straight after the window opens.
            QTest::keyClick(face, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(face->selectedText(), "250,000");
            for (const char key : std::string(c.keys)) {
                QTest::keyClick(form_->TestFace, key);
                if (refresh) form_->CallFromTimer();
                // Holds between keys too: replacing the selection must not let the field fall back
                // to "0" on the way.
                EXPECT_NE(face->text(), "0");
            }
            // Runs in both variants, since without it the fast one would never have its text
            // regrouped.
            form_->CallFromTimer();
            EXPECT_EQ(face->text(), c.shown);
        }
    }
}

TEST_F(ClientEntryWindow, ActualAgeTextIsCutAndNearestAgeFollows) {
    Start();
    Open();
    TypeInto(form_->ActualAgeText, "123");
    // The text is cut to two digits, so 123 leaves 12, and the nearest age follows the actual one.
    EXPECT_EQ(form_->ActualAgeText->text(), "12");
    EXPECT_EQ(form_->ActualAgePosition(), 12);
    EXPECT_EQ(form_->NearestAgePosition(), 12);
    TypeInto(form_->ActualAgeText, "100");
    // 100 is not cut to 10 like the entry above: the position becomes the highest age, 99. The
    // text is compared after Tab has left the field.
    EXPECT_EQ(form_->ActualAgePosition(), 99);
    QTest::keyClick(form_->ActualAgeText, Qt::Key_Tab);
    EXPECT_EQ(form_->ActualAgeText->text(), "99");
    // Up steps the age in its edit.
    TypeInto(form_->ActualAgeText, "40");
    QTest::keyClick(form_->ActualAgeText, Qt::Key_Up);
    EXPECT_EQ(form_->ActualAgePosition(), 41);
    EXPECT_EQ(form_->ActualAgeText->text(), "41");
}

TEST_F(ClientEntryWindow, StoredNearestAgeIsKeptWithinActualAndOneMore) {
    Start();
    // 45 is out of range for an actual age of 40, where only 40 or 41 may stand. It comes back as
    // 40, the actual age, and not as the nearer limit 41. The second client's 41 is within range
    // and stays.
    PutClient(0, "Forty", 40, 45);
    PutClient(1, "Other", 40, 41);
    Open();
    EXPECT_EQ(form_->ActualAgeText->text(), "40");
    EXPECT_EQ(form_->NearestAgeTExt->text(), "40");
    form_->ClientNumTab->setCurrentIndex(1);
    EXPECT_EQ(form_->ClientName->text(), "Other");
    EXPECT_EQ(form_->NearestAgeTExt->text(), "41");
}

TEST_F(ClientEntryWindow, JointModeDisablesTheSecondLifesFaceAndOffersTwoClasses) {
    Start(true);
    Open(true);
    // The mode is changed through the main window's model, which is why Open is called with the
    // main window.
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    ASSERT_NE(TestProgram::Context().IsJoint, 0);
    // The form takes on the new mode when it is shown again; the checks on tabs and groups depend
    // on this call.
    windows_->ReshowClientForm();
    EXPECT_EQ(form_->ClientNumTab->tabText(0), " First Life ");
    EXPECT_TRUE(form_->jointgroup->isVisible());
    EXPECT_FALSE(form_->cbBestRating->isVisible());
    const QString firstFace = form_->TestFace->currentText();
    form_->ClientNumTab->setCurrentIndex(1);
    EXPECT_FALSE(form_->TestFace->isEnabled());
    // The second life shows the first one's amount and cannot change it. Going back to the first
    // tab enables the field again.
    EXPECT_EQ(form_->TestFace->currentText(), firstFace);
    // Stops the test here if the count is wrong, so the two item texts are not read from a list of
    // another length.
    ASSERT_EQ(form_->Healthcb->count(), 2);
    EXPECT_EQ(form_->Healthcb->itemText(0), "Preferred");
    EXPECT_EQ(form_->Healthcb->itemText(1), "Regular");
    form_->ClientNumTab->setCurrentIndex(0);
    EXPECT_TRUE(form_->TestFace->isEnabled());
}

TEST_F(ClientEntryWindow, CriticalIllnessModeOffersItsVariantsAndRestartsOnAChoice) {
    Start(true);
    Open(true);
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQCILife);
    ASSERT_NE(TestProgram::Context().IsCI, 0);
    windows_->ReshowClientForm();
    EXPECT_TRUE(form_->CIGroup->isVisible());
    EXPECT_FALSE(form_->StateSF->isVisible());
    EXPECT_FALSE(form_->cbBestRating->isVisible());
    EXPECT_FALSE(form_->jointgroup->isVisible());
    EXPECT_EQ(form_->Healthcb->count(), 5);
    EXPECT_EQ(windows_->CriticalIllnessChoice(), 0);
    // Taken after the switch to this mode, which is a restart of its own, so that the difference
    // below belongs to the click alone.
    const int restarts = mainWindow_->Model().EngineRestarts();
    // On the button's circle: only it and the caption take clicks.
    QTest::mouseClick(form_->CIButtons->button(2), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(windows_->CriticalIllnessChoice(), 2);
    EXPECT_EQ(mainWindow_->Model().EngineRestarts(), restarts + 1);
}

TEST_F(ClientEntryWindow, RatingFilterStoresAndReloads) {
    Start();
    RatingInfo rating = StoredRating();
    // Stored before Open, so the first two checks are about loading: 16 selects entry 1 and makes
    // the size filter visible.
    rating.Rating = 16;
    Util::LocGetPutRatingInfo(true, rating);
    Open();
    EXPECT_EQ(form_->cbBestRating->currentIndex(), 1);
    EXPECT_TRUE(form_->BestCatagory->isVisible());
    // The last entry also stores 16 and stays selected after a reload.
    form_->cbBestRating->setCurrentIndex(17);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. The
    // tests emit it themselves so that the form's handler runs.
    emit form_->cbBestRating->activated(17);
    form_->FormSaveClient();
    EXPECT_EQ(int{StoredRating().Rating}, 16);
    form_->FormLoadClientN(0);
    // Entries 1 and 17 both store 16, so the rating number alone cannot tell them apart. The
    // reload must still find the one that was chosen.
    EXPECT_EQ(form_->cbBestRating->currentIndex(), 17);
    // "Quote all companies" hides the size filter and stores size 0.
    form_->cbBestRating->setCurrentIndex(3);
    form_->BestCatagory->setCurrentIndex(5);
    emit form_->BestCatagory->activated(5);
    // A size of 5 is stored first, so that the 0 after "Quote all companies" shows a real change.
    EXPECT_EQ(int{StoredRating().RatingCat}, 5);
    form_->cbBestRating->setCurrentIndex(0);
    emit form_->cbBestRating->activated(0);
    EXPECT_FALSE(form_->BestCatagory->isVisible());
    EXPECT_EQ(int{StoredRating().RatingCat}, 0);
    EXPECT_EQ(int{StoredRating().Rating}, 0);
    EXPECT_EQ(int{StoredRating().RatingType}, 'B');
}

TEST_F(ClientEntryWindow, AllStoresStateZero) {
    Start();
    Open();
    const int california = form_->StateSF->findText("CA", Qt::MatchStartsWith);
    // findText gives -1 when nothing matches, and index 0 is the "ALL" entry, so a real state has
    // to be above 0.
    ASSERT_GT(california, 0);
    form_->StateSF->setCurrentIndex(california);
    emit form_->StateSF->activated(california);
    EXPECT_NE(Util::InfoRec()->xstate_num, 0);
    EXPECT_EQ(form_->StateSF->currentIndex(), california);
    form_->StateSF->setCurrentIndex(0);
    emit form_->StateSF->activated(0);
    // Choosing "ALL" has to clear the state in the form's entry and in the stored record alike,
    // and without a message.
    EXPECT_EQ(form_->Entry().StateNumber, 0);
    EXPECT_EQ(Util::InfoRec()->xstate_num, 0);
    EXPECT_TRUE(prompter_.boxes.empty());
}

TEST_F(ClientEntryWindow, CanadianSettingListsTheProvinces) {
    Start(true);
    Open();
    EXPECT_EQ(form_->StateSF->count(), 13);
    // Unlike the state list, this one has no "ALL" entry: its 13 lines start with a province.
    EXPECT_TRUE(form_->StateSF->itemText(0).startsWith("AB "));
    EXPECT_TRUE(form_->StateSF->itemText(12).startsWith("YT "));
    // The label may hold an ampersand for its shortcut key, which is taken out before the texts
    // are compared.
    EXPECT_EQ(form_->StateLabel->text().remove('&'), "Province");
}

TEST_F(ClientEntryWindow, NamesAreCutAndTidied) {
    Start();
    Open();
    const std::string long45(45, 'x');
    form_->ClientName->setText(QString::fromStdString(long45));
    form_->AgentName->setText(QString::fromStdString(std::string(45, 'y')));
    form_->FormSaveClient();
    // Both names are given 45 characters but the limits differ: the client's is stored with 39,
    // the agent's with 40. The agent's name also has to reach the program context and the field
    // itself.
    EXPECT_EQ(std::string(StoredClient(0).Name), std::string(39, 'x'));
    EXPECT_EQ(std::string(Util::InfoRec()->xagent_name), std::string(40, 'y'));
    EXPECT_EQ(std::string(TestProgram::Context().Agent), std::string(40, 'y'));
    EXPECT_EQ(form_->AgentName->text().size(), 40);
    form_->ClientName->setText("A/B:C");
    // setText does not emit editingFinished, and the slash and colon are replaced in answer to
    // that signal.
    emit form_->ClientName->editingFinished();
    EXPECT_EQ(form_->ClientName->text(), "A-B-C");
}

TEST_F(ClientEntryWindow, FunctionKeys) {
    Start();
    PutClient(1, "Second", 50, 50);
    Open();
    // Typed but not saved. F4 therefore has to store the form before it swaps, or "First" would
    // not turn up as the second client.
    form_->ClientName->setText("First");
    // F4 swaps the two clients in the engine.
    QTest::keyClick(form_->ClientName, Qt::Key_F4);
    EXPECT_STREQ(StoredClient(0).Name, "Second");
    EXPECT_STREQ(StoredClient(1).Name, "First");
    EXPECT_EQ(form_->ClientName->text(), "Second");
    // F8 does nothing.
    Util::LocSetMenuChoice('x');
    // The marker 'x' and the number of recorded calls are taken before F8, so that either a stored
    // choice or a call to another subsystem would be noticed.
    const size_t calls = standIns_.log.calls.size();
    QTest::keyClick(form_->ClientName, Qt::Key_F8);
    EXPECT_EQ(Util::LocGetMenuChoice(), 'x');
    EXPECT_EQ(standIns_.log.calls.size(), calls);
    // Esc stores the blank choice.
    QTest::keyClick(form_->ClientName, Qt::Key_Escape);
    EXPECT_EQ(Util::LocGetMenuChoice(), ' ');
    // F3 stores '3' and hands the choice on: the comparison window answers it.
    QTest::keyClick(form_->ClientName, Qt::Key_F3);
    EXPECT_EQ(Util::LocGetMenuChoice(), '3');
    ASSERT_NE(windows_->ExistingComparison(), nullptr);
    EXPECT_TRUE(windows_->ExistingComparison()->isVisible());
    // F3 again, nothing changed: the comparison is still looked up afresh.
    windows_->ExistingComparison()->NumProdNum->setText("stale");
    QTest::keyClick(form_->ClientName, Qt::Key_F3);
    EXPECT_NE(windows_->ExistingComparison()->NumProdNum->text(), "stale");
}

// A menu choice sends every other quote window away at the next tick; the
// comparison sends the main menu's single-product window away.
TEST_F(ClientEntryWindow, MenuChoicesHideTheOtherQuoteWindowsAtTheNextTick) {
    Start();
    Open(true);
    // Asks for the window each time it is needed, so no pointer is kept across the menu choices.
    auto single = [this] { return windows_->SingleWindows().InUse(0); };
    windows_->ShowSingleProduct();
    ASSERT_NE(single(), nullptr);
    ASSERT_TRUE(single()->isVisible());
    windows_->ShowComparison();
    TMultiZebForm* comparison = windows_->ExistingComparison();
    // Called by hand in place of the next timer tick. Until it runs, a window has only been asked
    // to leave.
    windows_->CheckForQuickExit();
    EXPECT_FALSE(single()->isVisible());
    EXPECT_TRUE(comparison->isVisible());

    const struct {
        int key;
        bool comparisonStays;
        bool singleStays;
    } cases[] = {{Qt::Key_3, true, false}, {Qt::Key_4, false, false}, {Qt::Key_5, false, false},
                 {Qt::Key_2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key - Qt::Key_0);
        comparison->show();
        // Clears the request left by the round before; otherwise the window just shown again could
        // be hidden for the wrong reason.
        comparison->QuickExit = false;
        single()->show();
        mainWindow_->FormKeyDown(c.key, Qt::NoModifier);
        // A menu opened by the key would stay up and take the input of the next round.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        windows_->CheckForQuickExit();
        EXPECT_EQ(comparison->isVisible(), c.comparisonStays);
        EXPECT_EQ(single()->isVisible(), c.singleStays);
    }
}

// Joint quotes offer no waiver, spouse, multi-life or rate class in either
// window, and every switch goes back to annual premiums.
TEST_F(ClientEntryWindow, ModeSwitchSetsThePremiumOptionsOfBothWindows) {
    Start(true);
    Open(true);
    windows_->ShowComparison();
    TMultiZebForm* comparison = windows_->ExistingComparison();
    windows_->ShowSingleProduct();
    TSingleZEBForm* single = windows_->SingleWindows().InUse(0);
    ASSERT_NE(single, nullptr);
    // Options are switched on in both windows before the mode changes, so the unchecked items
    // below show that the switch cleared them.
    comparison->OptionItem(TwolivesMultilife1)->setChecked(true);
    comparison->OptionItem(Monthly1)->setChecked(true);
    single->WaiversOn1->setChecked(true);
    single->Monthly1->setChecked(true);
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    ASSERT_NE(TestProgram::Context().IsJoint, 0);
    for (ComparisonOptionItem item : {WaiversOn1, TwoLivesSpouse1, TwolivesMultilife1}) {
        EXPECT_FALSE(comparison->OptionItem(item)->isVisible()) << item;
        EXPECT_FALSE(comparison->OptionItem(item)->isChecked()) << item;
    }
    EXPECT_TRUE(comparison->OptionItem(Annual1)->isChecked());
    EXPECT_FALSE(comparison->OptionItem(Monthly1)->isChecked());
    for (QAction* item : {single->WaiversOn1, single->TwoLivesSpouse1, single->TwolivesMultilife1, single->RateCategory1}) {
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    }
    EXPECT_TRUE(single->Annual1->isChecked());
    EXPECT_FALSE(single->Monthly1->isChecked());
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQSingleLife);
    // Back in single life the hidden items have to return, so hiding them must not be permanent.
    EXPECT_TRUE(comparison->OptionItem(TwolivesMultilife1)->isVisible());
    EXPECT_TRUE(single->WaiversOn1->isVisible());
}

// The client window's function keys are the main window's choices, served
// by its dispatcher: F5 answers as key 5 does there, and the choice is used up.
TEST_F(ClientEntryWindow, FunctionKeysReachTheMainWindowsDispatcher) {
    Start();
    Open(true);
    const std::string noPick12 = "There are no products filed to pick 12, (Use F2 or F3 to select products to file).";
    // The same choice is made in the main window first, to show what its dispatcher answers. The
    // boxes are then cleared so that the F5 answer can be counted alone.
    mainWindow_->FormKeyDown(Qt::Key_5, Qt::NoModifier);
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, noPick12);
    prompter_.boxes.clear();
    windows_->ShowClientForm();
    QTest::keyClick(form_->ClientName, Qt::Key_F5);
    // Exactly one message: the choice must not be served a second time.
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes.back().text, noPick12);
    // The stored choice reads 'b' once it has been served, and no longer the one F5 stored.
    EXPECT_EQ(Util::LocGetMenuChoice(), 'b');
}

// The Canadian demo quotes joint lives in its default province; a joint
// comparison with no second life entered says so instead.
TEST_F(ClientEntryWindow, JointComparisonInTheDefaultProvinceNeedsTheSecondLife) {
    Start(true);
    // An empty name with ages of 0 counts as no second life. It is written before Open so that the
    // form does not load and save the demo's second client.
    PutClient(1, "", 0, 0);
    Open(true);
    mainWindow_->Model().ReInitializeEngine(SystemQuotes::SQJointLife);
    ASSERT_NE(TestProgram::Context().IsJoint, 0);
    windows_->ShowComparison();
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "Enter the second life before a joint life comparison.");
    // Either outcome will do: the comparison window was not made at all, or it was made and is not
    // showing.
    EXPECT_TRUE(windows_->ExistingComparison() == nullptr || !windows_->ExistingComparison()->isVisible());

    PutClient(1, "Second", 40, 40);
    // The stored category may be a multiple one: its dialog is cancelled.
    answer_ = [](QDialog&) { return int{QDialog::Rejected}; };
    windows_->ShowComparison();
    answer_ = nullptr;
    TMultiZebForm* form = windows_->ExistingComparison();
    ASSERT_NE(form, nullptr);
    const int count = form->NumProds();
    ASSERT_GT(count, 0);
    int available = 0;
    // Adds 1 for each line whose second premium is not marked "Not available"; a comparison made
    // up of such lines alone would leave the count at 0.
    for (const auto& line : ComparisonService::ReadTexts(count))
        available += line.premium2.find("Not available") == std::string::npos;
    EXPECT_GT(available, 0);
}

// Close on the main window ends the program, also with the client and
// comparison windows still showing.
TEST_F(ClientEntryWindow, CloseEndsTheProgramWithTheComparisonOpen) {
    Start();
    Open(true);
    windows_->ShowComparison();
    ASSERT_NE(windows_->ExistingComparison(), nullptr);
    ASSERT_TRUE(windows_->ExistingComparison()->isVisible());
    bool stillRunning = false;
    // Queued with no delay, so the close comes once exec is running, as a user's click would. With
    // the window as context, the call is dropped if the window is gone.
    QTimer::singleShot(0, mainWindow_.get(), [this] { mainWindow_->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing does not end the loop, this ends it after three seconds and sets the flag, so the
    // test fails and does not hang.
    QObject::connect(&guard, &QTimer::timeout, [&stillRunning] {
        stillRunning = true;
        QCoreApplication::quit();
    });
    guard.start(3000);
    QApplication::exec();
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(GetClosingFlag(), -1);
}

TEST_F(ClientEntryWindow, TypedClientIsThereAfterARestart) {
    Start();
    Open();
    TypeInto(form_->ClientName, "Pat Doe");
    TypeInto(form_->ActualAgeText, "35");
    // Leaving the field completes the typed age before the other fields are set.
    QTest::keyClick(form_->ActualAgeText, Qt::Key_Tab);
    QTest::mouseClick(form_->Male, Qt::LeftButton);
    QTest::mouseClick(form_->NonSmoker, Qt::LeftButton);
    const int newYork = form_->StateSF->findText("NY(B)", Qt::MatchStartsWith);
    ASSERT_GT(newYork, 0);
    form_->StateSF->setCurrentIndex(newYork);
    emit form_->StateSF->activated(newYork);
    form_->btOKClick();
    // The windows go before the engine they read from, and the engine is then started anew on the
    // same context. What the second Open shows can only come from what btOKClick stored.
    windows_.reset();
    CallEngineDestructor(0);
    ASSERT_TRUE(Util::LocWinInit(TestProgram::Context(), '0'));
    Open();
    EXPECT_EQ(form_->ClientName->text(), "Pat Doe");
    EXPECT_TRUE(form_->Male->isChecked());
    EXPECT_TRUE(form_->NonSmoker->isChecked());
    EXPECT_FALSE(form_->Smoker->isChecked());
    // The list is filled in the same order after the restart, so the index from before can be
    // compared.
    EXPECT_EQ(form_->StateSF->currentIndex(), newYork);
    EXPECT_TRUE(form_->StateSF->currentText().endsWith("New York"));
}

TEST_F(ClientEntryWindow, HealthAnalyzerStoresPreferredPlus) {
    Start();
    Open();
    form_->Healthcb->setCurrentIndex(4);
    emit form_->Healthcb->activated(4);
    // The one entry "Preferred Plus" is stored as two flags, and both have to be set for the
    // reload to find it again.
    EXPECT_EQ(int{StoredClient(0).Preferred}, 1);
    EXPECT_EQ(int{StoredClient(0).Plus}, 1);
    // The questionnaire's recorder tells the user which caption it was shown with.
    ASSERT_FALSE(prompter_.boxes.empty());
    EXPECT_EQ(prompter_.boxes.back().text, "Health Form Questionnaire for Primary Insured: not built yet");
    form_->FormLoadClientN(0);
    EXPECT_EQ(form_->Healthcb->currentText(), "Preferred Plus");
}

class BirthDateDialog : public FrameTest {
protected:
    TBirthDay dialog_{context_, &prompter_};
};

TEST_F(BirthDateDialog, BackspaceOnlyMovesTheSelection) {
    TBirthDay* dialog = &dialog_;
    BirthDateEntry start;
    start.ChooseCalendarDate(1970, 5, 15);
    dialog->Start(start);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // A hundred years back and the current one would make up such a list; the test fixes just its
    // length, 101.
    EXPECT_EQ(dialog->YearCB->count(), 101);
    EXPECT_EQ(dialog->obd->text(), "05/15/70");
    dialog->obd->setFocus();
    // Selects the second digit of the day, at index 4 of "05/15/70". Backspace moves the selection
    // to index 3 and leaves the text as it was.
    dialog->obd->setSelection(4, 1);
    QTest::keyClick(dialog->obd, Qt::Key_Backspace);
    EXPECT_EQ(dialog->obd->text(), "05/15/70");
    EXPECT_EQ(dialog->obd->selectionStart(), 3);
    // Letters are refused; a typed digit replaces the selected one.
    QTest::keyClick(dialog->obd, Qt::Key_A);
    EXPECT_EQ(dialog->obd->text(), "05/15/70");
    dialog->obd->setSelection(0, 1);
    // The selection moves on after each digit: 0 goes to index 0 and 2 to index 1, which turns 05
    // into 02. The tab, counted from 0, and the calendar follow the text.
    QTest::keyClicks(dialog->obd, "02");
    EXPECT_EQ(dialog->obd->text(), "02/15/70");
    EXPECT_EQ(dialog->MonthTab->currentIndex(), 1);
    EXPECT_EQ(dialog->MonthCalendar1->selectedDate(), QDate(1970, 2, 15));
    dialog->hide();
}

TEST_F(BirthDateDialog, FourDigitYearAfterTodayIsReadACenturyBackAndSaid) {
    TBirthDay* dialog = &dialog_;
    BirthDateEntry start;
    start.ChooseCalendarDate(1970, 5, 15);
    dialog->Start(start);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->YearCB->lineEdit()->setFocus();
    dialog->YearCB->lineEdit()->selectAll();
    QTest::keyClicks(dialog->YearCB->lineEdit(), "2030");
    emit dialog->YearCB->lineEdit()->editingFinished();
    EXPECT_EQ(dialog->obd->text(), "05/15/30");
    // A birth date after today is moved back 100 years, so 2030 becomes 1930. The date field shows
    // "05/15/30" for both, so only the year list and the message tell which century was taken.
    EXPECT_EQ(dialog->YearCB->currentText(), "1930");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Birth date after today: read as 1930");
    // The calendar says it too.
    emit dialog->MonthCalendar1->clicked(QDate(2031, 2, 3));
    ASSERT_EQ(prompter_.boxes.size(), 2u);
    EXPECT_EQ(prompter_.boxes[1].text, "Birth date after today: read as 1931");
    dialog->hide();
}

// Works on the list editor with a settings file in the test's folder. The context here hides the
// inherited one and is declared before editor_, because the editor is given it when it is built.
class FaceAmountListEditor : public FrameTest {
protected:
    FaceAmountListEditor() { context_.IniFile = folder_.PathOf("vellomark.ini"); }
    QStringList Shown() const {
        QStringList items;
        for (int i = 0; i < editor_.ListBox1->count(); ++i) items << editor_.ListBox1->item(i)->text();
        return items;
    }
    ProgramContext context_;
    TEditFaceDefaults editor_{&prompter_, context_};
};

TEST_F(FaceAmountListEditor, AddsOnceInOrderAndRefusesLetters) {
    // The values are tidied as they are loaded: "050,000" is shown as "50,000".
    editor_.LoadGrid({"0", "050,000", "750,000", "2,000,000"});
    editor_.Edit1->setText("1000000");
    editor_.AddClick();
    // The second click adds an amount already in the list and must change nothing. Sorting is by
    // value: as text, "1,000,000" would come before "50,000".
    editor_.AddClick();
    EXPECT_EQ(Shown(), (QStringList{"0", "50,000", "750,000", "1,000,000", "2,000,000"}));
    editor_.Edit1->setText("12a00");
    editor_.AddClick();
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "Only digits, or commas are allowed");
    // Digits only, but nine of them: the amount is not added and the list stays at five.
    editor_.Edit1->setText("123456789");
    editor_.AddClick();
    EXPECT_EQ(Shown().size(), 5);
    EXPECT_EQ(editor_.SaveGrid(), (std::vector<std::string>{"0", "50,000", "750,000", "1,000,000", "2,000,000"}));
}

TEST_F(FaceAmountListEditor, OkWithOneValueLeftKeepsTheDialogOpen) {
    editor_.LoadGrid({"100,000", "250,000"});
    editor_.show();
    // Deletes one of two values. The one that is left is not enough for OK, which shows the
    // message and keeps the dialog open.
    editor_.ListBox1->item(0)->setSelected(true);
    editor_.DelClick();
    editor_.SaveClick();
    EXPECT_TRUE(editor_.isVisible());
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text,
              "You have deleted all your values, maybe you should restore factory defaults instead.");
    editor_.hide();
}

TEST_F(FaceAmountListEditor, RestoreWritesTheFactoryValues) {
    editor_.LoadGrid({"100,000", "250,000"});
    editor_.show();
    editor_.RestoreClick();
    EXPECT_EQ(editor_.result(), QDialog::Accepted);
    // Opened on the file after the restore, so the values are read from disk and not from the
    // editor.
    IniFile ini(context_.IniFile);
    // The stored count is one less than the entries shown, 17 against 18, and Face1 holds 50,000.
    EXPECT_EQ(ini.ReadInteger("Clientform", "FaceCount", -1), 17);
    EXPECT_EQ(ini.ReadString("Clientform", "Face1", ""), "50,000");
    EXPECT_EQ(Shown().size(), 18);
}

}  // namespace

// The application lives for the whole run, and goes before the process ends.
int main(int argc, char** argv) {
    // Qt reads the platform when the application is made, so this has to come first. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need an application, and the fixtures create theirs while the tests run, so it is
    // made before them.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests register themselves before main starts, so the one written below this function is run
    // as well.
    return RUN_ALL_TESTS();
}

// The pages the program's preview renders sign "$14$" and "$15$" with the
// client window's rating filter, as the quote windows give it to the
// printing windows they are made with.
TEST_F(ClientEntryWindow, PrintedTextBlocksSignWithTheBestFilters) {
    Start();
    Open();
    // The filters are changed after the windows were opened, and printedBy is asked only after the
    // write. It therefore has to read the stored rating at that moment and not a copy made with
    // the windows.
    RatingInfo rating = StoredRating();
    rating.RatingCat = 3;
    rating.Rating = 5;
    Util::LocGetPutRatingInfo(true, rating);
    const PrintedBy by = printing_.Preview().Prn().printedBy();
    EXPECT_EQ(by.sizeFilter, BestCategoryText(3));
    EXPECT_EQ(by.ratingFilter, BestRatingText(5));
    // An empty text would equal another empty one, so the rating's text has to hold something.
    EXPECT_FALSE(by.ratingFilter.empty());
    // "$14$" is replaced by the size filter and "$15$" by the rating; the bar between them shows
    // that neither text takes the other's place.
    EXPECT_EQ(SubstitutePlaceholders("$14$|$15$", TPick5Header{}, by, 1, 1), BestCategoryText(3) + "|" + BestRatingText(5));
}
