// The margins dialog's boxes against the recorder (letter at 300 dpi with
// quarter-inch gutters) and the "Printer:" section that keeps them.

#include "print/windows/margin_form_model.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/ini_file.h"
#include "print/windows/margin_form.h"
#include "print/pages/page_printer.h"
#include "print/windows/pick12_style_editor.h"
#include "frame/core/program_context.h"
#include "tests/frame/core/frame_fixture.h"
#include "tests/print/pages/print_test_support.h"

namespace {

// Runs the margins model, and once the dialog itself, against a recorded printer. Text put in a
// box reaches the printer through EditChange, which writes back the margin the printer ended up
// with; LoadFormIni and SaveFormIni carry the same values from and to an ini file. The model is
// built on the printer, prompter, style and context, so it must stay the last member: members are
// constructed in the order declared and destroyed in reverse.
struct Margins {
    Margins() { prn.SetTextMeasurer(std::make_unique<FixedPitchMeasurer>()); }
    FixedPrinter printer;
    TPagePrinter prn{printer};
    RecordingPrompter prompter;
    IniPick12StyleEditor style{""};
    ProgramContext context;
    MarginFormModel model{prn, &prompter, &style, context};
};

TEST(MarginForm, MarginBelowTheGutterComesBackAsTheGutter) {
    Margins m;
    m.model.Show();
    m.model.SetText(MarginEdit::Left, "0.1");
    m.model.SetText(MarginEdit::Right, "0.75");
    // 0.1 is less than the quarter-inch gutter and is raised to 0.25, in the box and in the
    // printer alike; 0.75 is clear of the gutter and stays.
    m.model.EditChange();
    EXPECT_EQ(m.model.Text(MarginEdit::Left), "0.25");
    EXPECT_EQ(m.model.Text(MarginEdit::Right), "0.75");
    EXPECT_EQ(m.prn.GetMarginLeft(), 0.25);
}

TEST(MarginForm, EmptyTopBecomesZeroThenTheGutter) {
    Margins m;
    m.model.Show();
    m.model.SetText(MarginEdit::Top, "");
    // A logo width has no gutter to respect, so an empty one ends as 0.0 where the empty top
    // margin ends as 0.25.
    m.model.SetText(MarginEdit::TopLeft, "");
    m.model.EditChange();
    EXPECT_EQ(m.prn.GetMarginTop(), 0.25);
    EXPECT_EQ(m.model.Text(MarginEdit::Top), "0.25");
    EXPECT_EQ(m.model.Text(MarginEdit::TopLeft), "0.0");
    m.model.SetText(MarginEdit::Bottom, "1,5");
    // A comma is not taken as a decimal point: the text is refused with an exception, not read as
    // 1.
    EXPECT_THROW(m.model.EditChange(), std::invalid_argument);
}

TEST(MarginForm, MillimetresConvertLogoWidthsAndMarginsAndBack) {
    Margins m;
    m.prn.SetMarginTop(0.5);
    m.model.Show();
    m.model.SetText(MarginEdit::TopLeft, "1");
    m.model.SetText(MarginEdit::AfterGrid, "2");
    // Inches are multiplied by 25.4: the logo width 1 gives 25.4 and the top margin 0.5 gives
    // 12.7. Changing back must give the first texts again, with no rounding left over.
    m.model.UnitChange(TMeasureUnit::muMillimeters);
    EXPECT_EQ(m.model.Text(MarginEdit::TopLeft), "25.4");
    EXPECT_EQ(m.model.Text(MarginEdit::Top), "12.7");
    EXPECT_EQ(m.model.Text(MarginEdit::AfterGrid), "2");  // not a width
    m.model.UnitChange(TMeasureUnit::muInches);
    EXPECT_EQ(m.model.Text(MarginEdit::TopLeft), "1");
    EXPECT_EQ(m.model.Text(MarginEdit::Top), "0.5");
}

TEST(MarginForm, RefusesWhileADocumentIsRecorded) {
    TempFolder folder;
    Margins m;
    m.prn.SetMarginTop(0.5);
    IniFile ini(folder.PathOf("Pick12.prm"));
    ini.WriteString("Printer:", "TopMargin", "2");
    // From here a document is open, so both the load and the edit below must leave the top margin
    // at 0.5, each with its own box.
    m.prn.BeginDoc();
    m.model.LoadFormIni(ini);
    EXPECT_EQ(m.prn.GetMarginTop(), 0.5);
    m.model.SetText(MarginEdit::Top, "1");
    m.model.EditChange();
    EXPECT_TRUE(m.model.CancelRequested);
    EXPECT_EQ(m.prn.GetMarginTop(), 0.5);
    ASSERT_EQ(m.prompter.boxes.size(), 2u);
    EXPECT_EQ(m.prompter.boxes[0].text, "At Margins LoadFormIni, Tried to load margins while printing");
    EXPECT_EQ(m.prompter.boxes[1].text, "Can't Change margins while printing");
    m.prn.EndDoc();
}

TEST(MarginForm, StoredMarginsComeBackInTheUnitTheyWereWrittenIn) {
    TempFolder folder;
    {
        // This set is gone before the file is read, so the values can reach the second set only
        // through the ini.
        Margins m;
        m.prn.SetMeasureUnit(TMeasureUnit::muMillimeters);
        m.prn.SetMarginLeft(25.4);
        m.model.SetText(MarginEdit::TopLeft, "50.8");
        m.model.ForceGutter = true;
        IniFile ini(folder.PathOf("Pick12.prm"));
        m.model.SaveFormIni(ini);
        EXPECT_EQ(ini.ReadString("Printer:", "MeasureUnit", ""), "Millimeters");
    }
    Margins inches;
    inches.model.LoadFormIni(IniFile(folder.PathOf("Pick12.prm")));
    // The stored unit decides the reading: 25.4 millimetres become 1 inch and the logo's 50.8
    // become 2.
    EXPECT_DOUBLE_EQ(inches.prn.GetMarginLeft(), 1);
    EXPECT_EQ(inches.model.Text(MarginEdit::TopLeft), "2");
    EXPECT_EQ(inches.model.Text(MarginEdit::Left), "1");
    EXPECT_TRUE(inches.model.ForceGutter);

    // Written before the unit was kept: inches.
    IniFile old(folder.PathOf("old.prm"));
    old.WriteString("Printer:", "LeftMargin", "0.75");
    Margins mm;
    mm.prn.SetMeasureUnit(TMeasureUnit::muMillimeters);
    mm.model.LoadFormIni(old);
    // With no unit in the file, 0.75 is read as inches and converted to the printer's unit: 0.75 x
    // 25.4 = 19.05.
    EXPECT_DOUBLE_EQ(mm.prn.GetMarginLeft(), 19.05);
}

TEST(MarginForm, OutlineHasTheLogoNotchesAtTwentyPixelsPerInch) {
    Margins m;
    m.prn.SetMarginTop(0.5);
    m.prn.SetMarginLeft(0.5);
    m.prn.SetMarginRight(0.5);
    m.prn.SetMarginBottom(0.5);
    m.model.Show();
    m.model.SetText(MarginEdit::TopLeft, "1");
    // 170 by 220 pixels is a letter page, 8.5 by 11 inches, at this scale; a half-inch margin is
    // 10 pixels.
    const QPolygon outline = m.model.MarginOutline(170, 220);
    ASSERT_EQ(outline.size(), 9);
    EXPECT_EQ(outline[0], QPoint(30, 10));  // logo 20 + left 10, top 10
    // The right edge is 170 - 10 = 160, and the notch ends 20 pixels below the top margin, at 30.
    EXPECT_EQ(outline[3], QPoint(160, 30));
    EXPECT_EQ(outline[5], QPoint(10, 210));
}

TEST(MarginForm, DialogPutsTheGutterBackWhenTheBoxIsLeft) {
    Margins m;
    TMarginForm form(m.prn, &m.prompter, &m.style, m.context);
    form.show();
    QLineEdit& left = form.Edit(MarginEdit::Left);
    left.setFocus();
    // Selected so that the typed text replaces the margin shown instead of being added to it.
    left.selectAll();
    QTest::keyClicks(&left, "0.1");
    // Return makes a QLineEdit report that editing has finished, as losing the focus does.
    QTest::keyClick(&left, Qt::Key_Return);  // leaving the box
    EXPECT_EQ(left.text(), "0.25");
    EXPECT_EQ(form.Edit(MarginEdit::Top).text().toStdString(), MarginText(m.prn.GetMarginTop()));
}

}  // namespace
