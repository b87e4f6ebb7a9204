// A window's layout in its ini section: geometry, grid widths, the values of
// combo boxes, masked edits and spin edits, fonts, and the special windows.

#include "frame/widgets/form_ini.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "frame/widgets/spin_edit_access.h"
#include "frame/core/program_context.h"
#include "platform/ini_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A spin edit of another kind, as the program's own adds itself.
class DialSpin : public QWidget {
public:
    using QWidget::QWidget;
    // A plain field without range or signal, so a stored number comes back exactly as it was
    // written.
    int value = 0;
};

// The adapter through which the layout code reads and writes a DialSpin without knowing the type.
// Value and SetValue cast without a check, so they may be called just for objects that Handles has
// accepted.
class DialSpinAccess : public SpinEditAccess {
public:
    // DialSpin has no Q_OBJECT macro, which rules out qobject_cast; dynamic_cast needs none.
    bool Handles(const QObject& object) const override { return dynamic_cast<const DialSpin*>(&object) != nullptr; }
    int Value(const QObject& object) const override { return static_cast<const DialSpin&>(object).value; }
    void SetValue(QObject& object, int value) const override { static_cast<DialSpin&>(object).value = value; }
};

// The form is owned here and the other pointers are its children, which Qt deletes together with
// it. They must not be used once form is gone.
struct Controls {
    std::unique_ptr<QWidget> form;
    QTableWidget* grid;
    QComboBox* combo;
    QLineEdit* masked;
    QSpinBox* spin;
    DialSpin* dial;
    QLabel* label;
    QCheckBox* check;
};

// The object names are what the tests depend on: the form's name becomes the ini section and the
// controls' names become the keys. Renaming a control here breaks the expected key lists.
Controls MakeForm(const char* name) {
    Controls c;
    c.form = std::make_unique<QWidget>();
    c.form->setObjectName(name);
    auto* layout = new QVBoxLayout(c.form.get());
    // Three columns, hence the keys colwidth0 to colwidth2 in the saved section.
    c.grid = new QTableWidget(2, 3, c.form.get());
    c.grid->setObjectName("sgResults");
    c.combo = new QComboBox(c.form.get());
    c.combo->setObjectName("cbMode");
    c.combo->addItems({"Annual", "Monthly", "Quarterly"});
    c.masked = new QLineEdit(c.form.get());
    c.masked->setObjectName("meRate");
    // Two digits, a fixed point and two digits, with an underscore shown for a blank.
    c.masked->setInputMask("99.99;_");
    c.spin = new QSpinBox(c.form.get());
    c.spin->setObjectName("seYears");
    c.dial = new DialSpin(c.form.get());
    c.dial->setObjectName("xsAge");
    c.label = new QLabel("Rate", c.form.get());
    c.label->setObjectName("Label1");
    c.check = new QCheckBox("Print", c.form.get());
    c.check->setObjectName("cbPrint");
    // The list type is spelled out because the pointers differ in type and a plain braced list
    // could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{c.grid, c.combo, c.masked, c.spin, c.dial, c.label, c.check})
        layout->addWidget(w);
    return c;
}

class FormLayout : public ::testing::Test {
protected:
    FormLayout() {
        // The context is shared by the whole process, so it is reset before and after each test to
        // keep one test's state out of the next.
        Util::Context() = {};
        // The fixture is built anew for each test, but the adapter should be added once per
        // process. Both statics outlive the fixtures, and the flag blocks a second registration.
        static const DialSpinAccess dial;
        static bool added = false;
        if (!added) Util::AddSpinEditAccess(dial);
        added = true;
    }
    ~FormLayout() override { Util::Context() = {}; }
    TempFolder folder_;
    // Uses folder_ in its initializer, so it must stay declared after it.
    IniFile ini_{folder_.PathOf("Morva.prm")};
};

TEST_F(FormLayout, SavesAndRestoresGridComboMaskedEditAndSpinEdits) {
    {
        // The inner scope destroys the first form before the second is made, so whatever the
        // second one shows must have come from the ini file.
        Controls c = MakeForm("frmState");
        c.form->show();
        c.form->move(40, 50);
        c.form->resize(640, 420);
        c.grid->setColumnWidth(0, 31);
        c.grid->setColumnWidth(2, 77);
        c.combo->setCurrentIndex(2);
        // The mask supplies the point: the digits 0650 read back as 06.50.
        c.masked->setText("0650");
        c.spin->setValue(17);
        c.dial->value = 63;
        Util::SaveFormIni(*c.form, ini_);
    }
    // The order of the keys is compared too. A combo box stores its index under _v and its text
    // under _s, spin edits use _v, and the masked edit uses its bare name. The label and the check
    // box leave no key, and column 1 is stored although its width was never set.
    EXPECT_EQ(ini_.ReadSection("frmState"),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Maximized", "colwidth0", "colwidth1",
                                        "colwidth2", "cbMode_v", "cbMode_s", "meRate", "seYears_v", "xsAge_v"}));
    EXPECT_EQ(ini_.ReadString("frmState", "cbMode_s", ""), "Quarterly");
    EXPECT_EQ(ini_.ReadString("frmState", "meRate", ""), "06.50");

    Controls c = MakeForm("frmState");
    Util::LoadFormIni(*c.form, ini_);
    EXPECT_EQ(c.form->pos(), QPoint(40, 50));
    EXPECT_EQ(c.form->size(), QSize(640, 420));
    EXPECT_EQ(c.grid->columnWidth(0), 31);
    EXPECT_EQ(c.grid->columnWidth(2), 77);
    EXPECT_EQ(c.combo->currentIndex(), 2);
    EXPECT_EQ(c.masked->text(), "06.50");
    EXPECT_EQ(c.spin->value(), 17);
    EXPECT_EQ(c.dial->value, 63);
}

TEST_F(FormLayout, NothingStoredLeavesControlsAndUsesTheDefaultGeometry) {
    Controls c = MakeForm("frmState");
    // Values other than the initial ones, so a load that reset the controls would be noticed.
    c.combo->setCurrentIndex(1);
    c.spin->setValue(5);
    Util::LoadFormIni(*c.form, ini_);
    // Just the size of the fallback geometry is checked, not its position.
    EXPECT_EQ(c.form->geometry().size(), QSize(707, 449));
    EXPECT_EQ(c.combo->currentIndex(), 1);
    EXPECT_EQ(c.spin->value(), 5);
}

TEST_F(FormLayout, AMaximisedWindowRewritesOnlyMaximized) {
    // 111 marks the normal geometry stored earlier; it must survive the save of a maximised
    // window, or the size to go back to would be lost.
    for (const char* key : {"Left", "Top", "Width", "Height"}) ini_.WriteInteger("JustForm", key, 111);
    QWidget form;
    form.setObjectName("JustForm");
    Util::LoadFormIni(form, ini_);
    form.showMaximized();
    // Showing a window takes effect through the event loop, so the state is checked after the
    // window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.isMaximized());
    Util::SaveFormIni(form, ini_);
    EXPECT_EQ(ini_.ReadSection("JustForm"), (std::vector<std::string>{"Left", "Top", "Width", "Height", "Maximized"}));
    for (const char* key : {"Left", "Top", "Width", "Height"}) EXPECT_EQ(ini_.ReadInteger("JustForm", key, 0), 111);
    EXPECT_TRUE(ini_.ReadBool("JustForm", "Maximized", false));

    QWidget again;
    again.setObjectName("JustForm");
    Util::LoadFormIni(again, ini_);
    // The second window has not been shown, so this tests the state flag that will apply when it
    // is.
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(FormLayout, ADialogKeepsItsSizeAndStoresNoSize) {
    QDialog dialog;
    dialog.setObjectName("intdialog");
    dialog.resize(150, 90);
    // A stored width that the dialog must ignore on loading. As it is written first, it also leads
    // the key list checked below.
    ini_.WriteInteger("intdialog", "Width", 999);
    Util::LoadFormIni(dialog, ini_);
    EXPECT_EQ(dialog.size(), QSize(150, 90));
    Util::SaveFormIni(dialog, ini_);
    // Saving adds Left and Top alone: no Height, no Maximized, and the Width is the one seeded
    // above.
    EXPECT_EQ(ini_.ReadSection("intdialog"), (std::vector<std::string>{"Width", "Left", "Top"}));
}

TEST_F(FormLayout, ClientformRestoresItsFaceAmounts) {
    QWidget form;
    form.setObjectName("Clientform");
    auto* faces = new QComboBox(&form);
    faces->setObjectName("TestFace");
    // An item that must disappear: if the list were added to and not replaced, the count below
    // would be 19.
    faces->addItem("left from before");
    // Reads the combo box afresh at each call, so the same lambda serves both loads.
    auto items = [faces] {
        QStringList list;
        for (int i = 0; i < faces->count(); ++i) list << faces->itemText(i);
        return list;
    };
    Util::LoadFormIni(form, ini_);
    QStringList list = items();
    // Asserted first because the lines below index into the list.
    ASSERT_EQ(list.size(), 18);
    EXPECT_EQ(list.front(), "0");
    EXPECT_EQ(list[1], "050,000");
    EXPECT_EQ(list.back(), "25,000,000");

    // "FaceCount" is the last index: 2 gives three amounts, missing ones 100,000.
    ini_.WriteInteger("Clientform", "FaceCount", 2);
    ini_.WriteString("Clientform", "Face0", "75,000");
    ini_.WriteString("Clientform", "Face2", "900,000");
    Util::LoadFormIni(form, ini_);
    EXPECT_EQ(items(), (QStringList{"75,000", "100,000", "900,000"}));
}

// Both sections store index 0 under the plain key cbMode, without the _v suffix. On frmState it
// replaces the 2 set beforehand, while on Clientform it is ignored and the 2 stays.
TEST_F(FormLayout, CombosReadTheirOwnKeyExceptOnTheClientWindowAndCategoryDefaultsToTwo) {
    struct Case {
        const char* form;
        int expected;
    } cases[] = {{"frmState", 0}, {"Clientform", 2}};
    ini_.WriteInteger("frmState", "cbMode", 0);
    ini_.WriteInteger("Clientform", "cbMode", 0);
    for (const Case& c : cases) {
        Controls controls = MakeForm(c.form);
        // Differs from the stored 0, so a value that was read can be told from one that was kept.
        controls.combo->setCurrentIndex(2);
        auto* category = new QComboBox(controls.form.get());
        category->setObjectName("cbxCategory");
        // A filled combo box starts at index 0 and nothing is stored for this one, so the 2
        // expected below is a default set by the load.
        category->addItems({"a", "b", "c", "d"});
        Util::LoadFormIni(*controls.form, ini_);
        EXPECT_EQ(controls.combo->currentIndex(), c.expected) << c.form;
        EXPECT_EQ(category->currentIndex(), 2) << c.form;
    }
}

// In each window tried both ways, small fonts take two points off: a label on frmState goes from
// 12 to 10, one on OptionsForm from 8 to 6, and the check box from 10 to 8. The label size depends
// on the window, the large check box size does not.
TEST_F(FormLayout, FontsFollowTheWindowAndSmallFontMode) {
    struct Case {
        const char* form;
        bool small;
        int label, check;
    } cases[] = {
        {"frmState", false, 12, 10},
        {"OptionsForm", false, 8, 10},
        {"Pick5Window", false, 8, 10},
        {"frmState", true, 10, 8},
        {"OptionsForm", true, 6, 8},
        {"Clientform", false, 10, 10},
        {"Clientform", true, 8, 8},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty context, so nothing remembered from the round before can
        // decide the fonts.
        Util::Context() = {};
        ini_.WriteBool("Prm", "pnSmall Fonts", c.small);
        Controls controls = MakeForm(c.form);
        Util::LoadFormIni(*controls.form, ini_);
        EXPECT_EQ(controls.label->font().pointSize(), c.label) << c.form << c.small;
        EXPECT_EQ(controls.check->font().pointSize(), c.check) << c.form << c.small;
    }
}

// Both grids write to the same colwidth keys of the window's section, so the one saved last
// decides what is stored.
TEST_F(FormLayout, ThePick12GridStoresAWidthForEachOfTwelveColumns) {
    QWidget form;
    form.setObjectName("Pick5Window");
    auto* grid = new QTableWidget(1, 2, &form);
    grid->setObjectName("StringGrid1");
    grid->setColumnWidth(1, 90);
    auto* empty = new QTableWidget(&form);
    empty->setObjectName("StringGrid2");
    Util::SaveFormIni(form, ini_);
    // The empty grid writes last: columns 0 to 11 at 67.
    EXPECT_EQ(ini_.ReadInteger("Pick5Window", "colwidth1", 0), 67);
    EXPECT_EQ(ini_.ReadInteger("Pick5Window", "colwidth11", 0), 67);
    // Without a name the empty grid no longer overwrites the keys, and the widths of StringGrid1
    // stay. That grid has two columns, yet colwidth11 also reads 90, the width of its last column.
    empty->setObjectName("");
    Util::SaveFormIni(form, ini_);
    EXPECT_EQ(ini_.ReadInteger("Pick5Window", "colwidth1", 0), 90);
    EXPECT_EQ(ini_.ReadInteger("Pick5Window", "colwidth11", 0), 90);
}

// The tag picks the section for the window's place: tag 1 gives SingleProduct_1, and the panel's
// height lies in a section of its own with the panel's name added. The combo box stays under the
// form's object name.
TEST_F(FormLayout, SingleProductWindowsUseTheirTagsSectionAndPanelHeight) {
    QWidget form;
    form.setObjectName("SingleZEBForm");
    form.setProperty("singleProductTag", 1);
    auto* panel = new QWidget(&form);
    panel->setObjectName("csvpuv");
    auto* combo = new QComboBox(&form);
    combo->setObjectName("cbYears");
    combo->addItems({"5", "10"});
    ini_.WriteInteger("SingleProduct_1csvpuv", "Height", 123);
    ini_.WriteInteger("SingleZEBForm", "cbYears_v", 1);
    Util::LoadFormIni(form, ini_);
    // No place is stored for SingleProduct_1, so this position and size are the defaults.
    EXPECT_EQ(form.pos(), QPoint(571, 0));
    EXPECT_EQ(form.size(), QSize(455, 431));
    EXPECT_EQ(panel->height(), 123);
    EXPECT_EQ(combo->currentIndex(), 1);
    form.show();
    Util::SaveFormIni(form, ini_);
    EXPECT_TRUE(ini_.ValueExists("SingleProduct_1", "Left"));
    EXPECT_EQ(ini_.ReadInteger("SingleProduct_1csvpuv", "Height", 0), 123);
    // Saving put no geometry here: the section holds the combo box's two keys and nothing else.
    EXPECT_EQ(ini_.ReadSection("SingleZEBForm"), (std::vector<std::string>{"cbYears_v", "cbYears_s"}));
}

// On this window radio buttons, spin edits and line edits are read from their bare names, unlike
// the _v keys used for spin edits elsewhere.
TEST_F(FormLayout, TableRatingKeepsRadioButtonsSpinEditsAndEditsUnderTheirNames) {
    QWidget form;
    form.setObjectName("TableRating");
    auto* radio = new QRadioButton(&form);
    radio->setObjectName("rbTable");
    auto* spin = new QSpinBox(&form);
    spin->setObjectName("seTable");
    auto* edit = new QLineEdit("4", &form);
    edit->setObjectName("ebFlat");
    auto* kept = new QLineEdit("keep", &form);
    kept->setObjectName("ebOther");
    ini_.WriteBool("TableRating", "rbTable", true);
    ini_.WriteInteger("TableRating", "seTable", 8);
    ini_.WriteString("TableRating", "ebFlat", "2.50");
    Util::LoadFormIni(form, ini_);
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(spin->value(), 8);
    EXPECT_EQ(edit->text(), "2.50");
    // Nothing stored keeps the text.
    EXPECT_EQ(kept->text(), "keep");

    // Changed after the load, so the 3 read below can come just from this save and not from the 8
    // seeded above. The spin edit is written twice, under its bare name and under the _v key.
    spin->setValue(3);
    Util::SaveFormIni(form, ini_);
    EXPECT_EQ(ini_.ReadInteger("TableRating", "seTable", 0), 3);
    EXPECT_EQ(ini_.ReadInteger("TableRating", "seTable_v", 0), 3);
    // This text was never in the file before, so saving also writes edits that had nothing stored.
    EXPECT_EQ(ini_.ReadString("TableRating", "ebOther", ""), "keep");
}

TEST_F(FormLayout, FontChoiceKeepsSizeAndName) {
    QWidget form;
    form.setObjectName("PrintPreview");
    QFont font;
    // The last argument chooses the direction: true fills the font from the ini file, false writes
    // it there. With nothing stored the font becomes Arial at 10 points.
    Util::LoadSaveIniFontTypeIni(ini_, form, font, true);
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(font.family(), "Arial");
    font.setPointSize(14);
    font.setFamily("Liberation Serif");
    Util::LoadSaveIniFontTypeIni(ini_, form, font, false);
    EXPECT_EQ(ini_.ReadString("PrintPreview", "Font Size", ""), "14");
    EXPECT_EQ(ini_.ReadString("PrintPreview", "Font Name", ""), "Liberation Serif");
    // A fresh font, so the values below must come from the file. family() returns the name asked
    // for, so the test does not need the font to be installed.
    QFont again;
    Util::LoadSaveIniFontTypeIni(ini_, form, again, true);
    EXPECT_EQ(again.pointSize(), 14);
    EXPECT_EQ(again.family(), "Liberation Serif");
}

}  // namespace
