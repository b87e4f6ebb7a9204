// The program's own controls: the overwrite edit and the spin edit, as plain
// models and as widgets on Qt's offscreen platform.

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/widgets/edit_box_routines.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/frame_services.h"
#include "frame/core/spin_edit_model.h"
#include "frame/core/text_routines.h"
#include "frame/widgets/wait_cursor.h"
#include "frame/widgets/xr_edit.h"
#include "frame/widgets/xr_spin_edit.h"
#include "platform/ini_file.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace {

// The events of a spin edit model in the order they came.
struct SpinLog {
    std::vector<std::string> events;
    // Replaces the model's handlers with ones that hold this log's address, so the log must stay
    // in place while the model can still fire. Tests attach it after their setup to keep the
    // setup's own events out.
    void Attach(SpinEditModel& model) {
        model.OnChange = [this] { events.push_back("change"); };
        model.OnRangeBeforeFix = [this] { events.push_back("before"); };
        model.OnRangeAfterFix = [this] { events.push_back("after"); };
    }
};

// The step from 1 goes to 0, below the minimum. Putting it back to 1 fires the first change
// between the two range events, and the step itself fires the second one after them.
TEST(SpinEdit, AClickBelowTheMinimumFiresTheRangeEventsAndChangeTwice) {
    SpinEditModel model;
    model.SetMin(1);
    model.SetMax(11);
    model.SetValue(1);
    SpinLog log;
    log.Attach(model);
    model.SpinnerMouse(15, 30);  // the lower half: 15 is at least 30 / 2
    EXPECT_EQ(model.Direction(), btPrev);
    model.SpinnerClick();
    EXPECT_EQ(model.StoredValue(), 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"before", "change", "after", "change"}));
    EXPECT_EQ(model.EditText(), "1");

    // 14 is less than 30 / 2, so this is the upper half.
    model.SpinnerMouse(14, 30);
    EXPECT_EQ(model.Direction(), btNext);
    model.SpinnerMouse(15, 31);  // 31 / 2 is 15
    EXPECT_EQ(model.Direction(), btPrev);
}

TEST(SpinEdit, AnUnchangedValueOnlyRewritesTheEdit) {
    SpinEditModel model;
    model.SetValue(5);
    SpinLog log;
    log.Attach(model);
    std::vector<std::string> written;
    // Stands in for the widget's edit field: it collects each text the model wants shown.
    model.WriteEdit = [&](const std::string& text) { written.push_back(text); };
    model.SetValue(5);
    model.EditChanged("5");  // the same digits typed again
    EXPECT_TRUE(log.events.empty());
    // The single entry comes from SetValue. Text that arrived from the edit is not written back,
    // which would disturb the user's typing.
    EXPECT_EQ(written, (std::vector<std::string>{"5"}));

    model.EditChanged("7");
    // Empty text counts as 0 and raises no error, so going from 7 to nothing is a second change.
    model.EditChanged("");
    EXPECT_EQ(model.StoredValue(), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"change", "change"}));
}

TEST(SpinEdit, ReadingTheValueReplacesAnUnfinishedText) {
    SpinEditModel model;
    model.SetValue(12);
    // A lone minus is how a negative number begins. The conversion throws, but the text stays so
    // that typing can go on; reading the value is what puts the stored 12 back.
    EXPECT_THROW(model.EditChanged("-"), ConversionError);
    EXPECT_EQ(model.EditText(), "-");
    EXPECT_EQ(model.GetValue(), 12);
    EXPECT_EQ(model.EditText(), "12");
    // A text that cannot be converted leaves the stored value as it was.
    EXPECT_THROW(model.SetText_Edit("abc"), ConversionError);
    EXPECT_EQ(model.StoredValue(), 12);
}

TEST(SpinEdit, NewBoundsPullTheValueInside) {
    SpinEditModel model;
    model.SetValue(50);
    SpinLog log;
    log.Attach(model);
    // 50 lies above the new maximum and is pulled to 40, with one change between the range events.
    model.SetMax(40);
    EXPECT_EQ(model.StoredValue(), 40);
    EXPECT_EQ(log.events, (std::vector<std::string>{"before", "change", "after"}));
    log.events.clear();
    // Setting the same maximum again, or a minimum of 30 below the value 40, moves nothing and so
    // fires nothing.
    model.SetMax(40);
    model.SetMin(30);
    EXPECT_TRUE(log.events.empty());
    // A minimum above the maximum is taken: the value goes to the minimum,
    // then to the maximum, once each, and stays there.
    model.SetMin(60);
    EXPECT_EQ(model.StoredValue(), 40);
    EXPECT_EQ(log.events, (std::vector<std::string>{"before", "before", "change", "after", "change", "after"}));
    // With the minimum at 60 and the maximum at 40 the maximum wins: 70 drops to 40, and 10 is
    // raised to 60 and then lowered to 40.
    model.SetValue(70);
    EXPECT_EQ(model.StoredValue(), 40);
    model.SetValue(10);
    EXPECT_EQ(model.StoredValue(), 40);
}

TEST(SpinEdit, TextEditSetsTheValueWithoutBoundsOrEvents) {
    SpinEditModel model;
    SpinLog log;
    log.Attach(model);
    // Unlike EditChanged, this path stores the number without firing change.
    model.SetText_Edit("250");
    EXPECT_EQ(model.StoredValue(), 250);
    EXPECT_EQ(model.GetText_Edit(), "250");
    EXPECT_TRUE(log.events.empty());
    // Through SetValue, but the value already equals the text: still no bounds.
    model.SyncEditToValue();
    EXPECT_EQ(model.StoredValue(), 250);
    EXPECT_TRUE(log.events.empty());
}

TEST(SpinEdit, FormatAndSpinnerHandler) {
    SpinEditModel model;
    model.SetFormatString("%03d");
    model.SetValue(7);
    EXPECT_EQ(model.EditText(), "007");
    // A format that does not take an integer is not kept; the setter falls back to "%d".
    model.SetFormatString("%s");
    EXPECT_EQ(model.FormatString(), "%d");
    // The doubled percent sign prints as one, so it does not count as a second value.
    model.SetFormatString("Age %d%%");
    EXPECT_EQ(model.Formatted(), "Age 7%");

    std::vector<TUDBtnType> clicks;
    // A handler takes the place of the stepping: it receives the direction and the value stays at
    // 7.
    model.OnClick_Spinner = [&](TUDBtnType direction) { clicks.push_back(direction); };
    model.SpinnerMouse(0, 30);
    model.SpinnerClick();
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btNext}));
    EXPECT_EQ(model.StoredValue(), 7);

    // Clearing the handler brings the stepping back. The direction is still up from the click
    // above, so the next click tries to pass INT_MAX and must neither overflow nor wrap.
    model.OnClick_Spinner = nullptr;
    model.SetMax(INT_MAX);
    model.SetValue(INT_MAX);
    model.SpinnerClick();
    EXPECT_EQ(model.StoredValue(), INT_MAX);
}

// The widgets need a shown, active window for focus and keys.
class FrameControls : public ::testing::Test {
protected:
    // Error boxes raised by the controls or the helpers end up in prompter_, where a test can read
    // them.
    FrameControls() {
        TestProgram::Services().prompter = &prompter_;
        Util::NoteRunServices(&TestProgram::Services());
    }
    // Runs before the members are destroyed, so the shared services never keep a pointer to a
    // prompter that is gone.
    ~FrameControls() override {
        Util::NoteRunServices(nullptr);
        TestProgram::Services().prompter = nullptr;
    }

    // Parents the widget to the window, which then owns and deletes it, and waits for activation
    // because focus and key events depend on it. Returning the same pointer lets a test create and
    // show a control in one expression.
    template <typename W> W* Show(W* widget) {
        widget->setParent(&window_);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        return widget;
    }

    RecordingPrompter prompter_;
    // Declared after prompter_ and so destroyed first, together with the controls in it that were
    // given the prompter.
    QWidget window_;
};

class XREdit : public FrameControls {};

TEST_F(XREdit, TypingReplacesOneCharacterAtATime) {
    auto* edit = new TXREdit;
    edit->setText("45");
    Show(edit);  // the only control: it takes the focus
    ASSERT_TRUE(edit->hasFocus());
    // Overwrite mode works by selection: the character at the cursor is kept selected, so the next
    // key replaces it and the selection moves on. "45" becomes "35", then "39", and with nothing
    // left to select the 1 is added.
    EXPECT_EQ(edit->selectedText(), "4");
    QSignalSpy changes(edit, &TXREdit::OnChange);
    QTest::keyClick(edit, Qt::Key_3);
    EXPECT_EQ(edit->text(), "35");
    EXPECT_EQ(edit->selectedText(), "5");
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClick(edit, Qt::Key_9);
    QTest::keyClick(edit, Qt::Key_1);  // at the end it appends
    EXPECT_EQ(edit->text(), "391");
}

TEST_F(XREdit, ArrowsMoveTheSelectionAndInsertSwitchesMode) {
    auto* edit = new TXREdit;
    edit->setText("abc");
    Show(edit);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->selectionStart(), 0);  // not before the start
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->selectedText(), "b");
    QTest::keyClick(edit, Qt::Key_Right);
    // The third Right leaves the last character and puts a bare cursor at position 3, behind it,
    // where nothing can be selected.
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(edit->selectedText(), "a");

    // Insert mode drops the selection, so x goes in front of the a. Switching back selects the
    // character now at the cursor, which is again the a.
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_TRUE(edit->Insert());
    EXPECT_FALSE(edit->hasSelectedText());
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "xabc");
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_FALSE(edit->Insert());
    EXPECT_EQ(edit->selectedText(), "a");
}

// KeyDown returns true when the model has dealt with the key and false when the edit should handle
// it. Right moves from 1 to the end at 2 and is then passed on; in insert mode Home is passed on
// as well.
TEST(XREditKeys, RightAtTheEndGoesOnToTheEdit) {
    XREditModel model;
    const std::u16string text = u"45";
    EditSelection selection{1, 1};
    EXPECT_TRUE(model.KeyDown(text, selection, XREditModel::Key::Right));
    EXPECT_EQ(selection.start, 2);
    EXPECT_FALSE(model.KeyDown(text, selection, XREditModel::Key::Right));
    model.SetInsert(true);
    EXPECT_FALSE(model.KeyDown(text, selection, XREditModel::Key::Home));
}

class SpinEditWidget : public FrameControls {};

TEST_F(SpinEditWidget, TheSpinnerStepsByTheHalfClickedAndTypingSetsTheValue) {
    TxrSpinEdit* spin = Show(new TxrSpinEdit(&prompter_));
    spin->resize(102, 41);
    QSignalSpy changes(spin, &TxrSpinEdit::OnChange);
    SpinnerButton* spinner = spin->Spinner();
    EXPECT_LT(spin->Edit()->geometry().right(), spinner->geometry().left());
    EXPECT_LE(spinner->geometry().right(), spin->width() - 4);

    // A click near the top steps up and one near the bottom steps down, so the value runs 0, 1, 0
    // and then -1, corrected to 0.
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(12, 2));
    EXPECT_EQ(spin->GetValue(), 1);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(12, spinner->height() - 2));
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(12, spinner->height() - 2));
    EXPECT_EQ(spin->GetValue(), 0);  // held at the minimum
    EXPECT_EQ(changes.count(), 4);   // up, down, and twice for the corrected -1

    // Taking the focus selects the whole text, so the digits typed next replace the 0 and do not
    // follow it.
    spin->SetFocus();
    EXPECT_EQ(spin->Edit()->selectedText(), "0");
    QTest::keyClicks(spin->Edit(), "42");
    EXPECT_EQ(spin->GetValue(), 42);
    QTest::keyClick(spin->Edit(), Qt::Key_Up);
    EXPECT_EQ(spin->GetValue(), 43);
    QSignalSpy keys(spin, &TxrSpinEdit::OnKeyPress_Edit);
    QTest::keyClick(spin->Edit(), Qt::Key_Return);
    EXPECT_EQ(keys.count(), 1);
    // The x is added to 43, and the text 43x cannot be converted. One box is shown and the value
    // stays.
    QTest::keyClicks(spin->Edit(), "x");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].text, "'43x' is not a valid integer value");
    // This read comes before the check of the text for a reason: reading the value replaces the
    // unfinished text, as in the model.
    EXPECT_EQ(spin->GetValue(), 43);
    EXPECT_EQ(spin->Edit()->text(), "43");
}

TEST_F(SpinEditWidget, AConnectedSpinnerHandlerReplacesTheStepping) {
    TxrSpinEdit* spin = Show(new TxrSpinEdit(&prompter_));
    std::vector<TUDBtnType> clicks;
    // The widget tells whether a slot is connected: with one, the click is reported and the value
    // stays at 0.
    QObject::connect(spin, &TxrSpinEdit::OnClick_Spinner, [&](TUDBtnType d) { clicks.push_back(d); });
    QTest::mouseClick(spin->Spinner(), Qt::LeftButton, {}, QPoint(12, spin->Spinner()->height() - 1));
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btPrev}));
    EXPECT_EQ(spin->GetValue(), 0);
}

TEST_F(FrameControls, TheWaitCursorShowsUntilItGoes) {
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TWaitCursor busy;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The shape is exchanged rather than a second cursor stacked, so the end of the scope
        // leaves no override behind.
        busy.SetCursor(Qt::CrossCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

class AmountEdit : public FrameControls {};

// An amount edit as the windows wire one: the key-down rule, then the edit.
class AmountFilter : public QObject {
public:
    bool insert = false;
    // A filter sees the key before the edit does. Returning false lets the event go on to the edit
    // afterwards, as the key rule expects in the windows. The cast is unchecked, so install it on
    // line edits alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            Util::ebGeneralKeyDown(static_cast<QLineEdit*>(watched), insert, *static_cast<QKeyEvent*>(event));
        return false;
    }
};

TEST_F(AmountEdit, DigitsTypeOverAndTheFullStopCutsTheRest) {
    auto* edit = new QLineEdit("00,250,000");
    // Exactly the length of the starting text, so the edit is full when the first digit is typed.
    edit->setMaxLength(10);
    Show(edit);
    AmountFilter filter;
    edit->installEventFilter(&filter);
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_3);  // the leading zeros go, then 3 types over the 2
    EXPECT_EQ(edit->text(), "350,000");
    EXPECT_EQ(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClick(edit, Qt::Key_Right);  // the next character is followed by a comma: over both
    EXPECT_EQ(edit->cursorPosition(), 4);
    QTest::keyClick(edit, Qt::Key_Left);  // back over the comma
    EXPECT_EQ(edit->cursorPosition(), 2);
    // The cursor stands behind "35", so the point replaces everything from there on.
    QTest::keyClick(edit, Qt::Key_Period);
    EXPECT_EQ(edit->text(), "35.");

    // "35." still reads as a number and is left alone, while the zero amount "0.00" is shortened
    // to "0". Text that is no number stays as typed and raises one box.
    Util::ebZeroOutInvalid(edit, 10);
    EXPECT_EQ(edit->text(), "35.");
    edit->setText("0.00");
    Util::ebZeroOutInvalid(edit, 10);
    EXPECT_EQ(edit->text(), "0");
    edit->setText("x1");
    Util::ebZeroOutInvalid(edit, 10);
    EXPECT_EQ(edit->text(), "x1");
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    // rfind from position 0 tests how the message begins; what follows is not compared.
    EXPECT_EQ(prompter_.boxes[0].text.rfind("'x1' is not a valid floating point value Please call Vellomark at ", 0), 0u);
}

TEST_F(FrameControls, ListAndCellHelpers) {
    QListWidget list;
    // Blank lines and lines that begin with character 26 are both to be removed, which leaves
    // "one" and "two".
    list.addItems({"one", "", QString(QChar(26)) + "eof", "two"});
    Util::CleanUpWemb(&list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "two");

    const QFontMetrics metrics(QApplication::font());
    const QRect cell(10, 0, 200, 20);
    // The cell's right edge is 10 + 200 = 210, less a margin of 5. The width is measured with the
    // decimals as two zeros, so 12.5 and 12.25 would start at the same place and their points line
    // up. The second helper measures the text as it is.
    EXPECT_EQ(Util::DecimalAlign("12.5", metrics, cell), 210 - metrics.horizontalAdvance("12.00") - 5);
    EXPECT_EQ(Util::DecimalAlignNoDec("12.5", metrics, cell), 210 - metrics.horizontalAdvance("12.5") - 5);
}

// The two controls on a form as the entry windows place them; with
// VELLOMARK_SHOT_DIR set the form is saved as controls.png for a look.
TEST_F(FrameControls, BothControlsOnAForm) {
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    auto* name = new TXREdit;
    name->setText("Ann Lee");
    auto* age = new TxrSpinEdit(&prompter_);
    // The bounds come before the value, so 45 is checked against 18 to 85.
    age->SetMin(18);
    age->SetMax(85);
    age->SetValue(45);
    auto* nameLabel = new QLabel("&Name:");
    // The buddy is what the underlined letter of the label leads to: Alt+N reaches the name and
    // Alt+A the age.
    nameLabel->setBuddy(name);
    auto* ageLabel = new QLabel("&Age:");
    ageLabel->setBuddy(age);
    layout->addRow(nameLabel, name);
    layout->addRow(ageLabel, age);
    auto* outer = new QVBoxLayout(&window_);
    outer->addWidget(form);
    window_.resize(260, 110);
    Show(form);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClick(&window_, Qt::Key_A, Qt::AltModifier);
    // The buddy is the spin edit as a whole, so the focus has to be handed on to the edit inside
    // it.
    EXPECT_TRUE(age->Edit()->hasFocus());
    EXPECT_EQ(age->Edit()->text(), "45");
    const QRect spinner = age->Spinner()->geometry();
    EXPECT_GT(spinner.left(), age->Edit()->geometry().right());
    EXPECT_EQ(spinner.width(), 24);
    // QRect::right() is the last column inside the rectangle, so the 1 is taken off to count the
    // free pixels: 4 of them.
    EXPECT_EQ(age->width() - 1 - spinner.right(), 4);
    QWidget::setTabOrder(name, age);
    QTest::keyClick(age->Edit(), Qt::Key_Backtab);
    EXPECT_TRUE(name->hasFocus());
    // Coming back to the overwrite edit selects its first character again.
    EXPECT_EQ(name->selectedText(), "A");
    const QByteArray folder = qgetenv("VELLOMARK_SHOT_DIR");
    if (!folder.isEmpty()) window_.grab().save(QString::fromUtf8(folder) + "/controls.png");
}

}  // namespace

// The platform is chosen before QApplication is built, since that is when Qt reads it, and a
// platform already set in the environment is kept. The application object must exist before a test
// creates a widget.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Tests register themselves before main runs, so standing below it makes no difference. No spin
// edit access is added by this test: the layout code must reach TxrSpinEdit without its help.
TEST(SpinEditLayout, TheWindowLayoutKeepsTheProgramsOwnSpinEdit) {
    TempFolder folder;
    IniFile ini(folder.PathOf("Morva.prm"));
    {
        // The scope ends the first form, so the 42 below can come just from the file.
        QWidget form;
        form.setObjectName("frmYears");
        auto* spin = new TxrSpinEdit(nullptr, &form);
        spin->setObjectName("seYears");
        spin->SetValue(42);
        Util::SaveFormIni(form, ini);
    }
    EXPECT_EQ(ini.ReadString("frmYears", "seYears_v", ""), "42");
    QWidget form;
    form.setObjectName("frmYears");
    auto* spin = new TxrSpinEdit(nullptr, &form);
    spin->setObjectName("seYears");
    // The load gets a context of its own here and not the shared one.
    ProgramContext context;
    Util::LoadFormIni(context, form, ini);
    EXPECT_EQ(spin->GetValue(), 42);
}
