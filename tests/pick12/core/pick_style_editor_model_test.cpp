// The style editor's rules over a style in memory.

#include <gtest/gtest.h>

#include "pick12/core/pick_style_editor_model.h"

namespace {

// The element is compared by address, so an edit through the returned pointer changes the style
// itself and not a copy. The last three cases pin the fallback: a name that matches no item gives
// the accumulations. Justifiable sees only the name, so "Column 13 Level Period" can be justified
// although "Accumulations", which has the same element, cannot.
TEST(PickStyleEditorItems, EachItemEditsItsElement) {
    PickStyleData style = PickStyleFile::Initial(PickStyleKind::Print);
    const struct {
        const char* item;
        PickElementStyle* element;
        bool justifiable;
    } cases[] = {
        {"Accumulations", &style.accum, false},
        {"PVAC", &style.pvac, false},
        {"Index", &style.index, false},
        {"Current Years Column", &style.currentCol, true},
        {"Guaranteed Years Column", &style.guaranteedCol, true},
        {"Highlight Lowest Column", &style.highlightLowest, false},
        {"Generic Policy Headings", &style.genericHead, false},
        {"Company/Product List", &style.prodhead, false},
        {"Column 1 Level Period", &style.column[0], true},
        {"Column 12 Level Period", &style.column[11], true},
        {"Column 7 Renewal Period", &style.renewal[6], true},
        {"Header on Printouts", &style.head, false},
        {"Footer on Printouts", &style.foot, false},
        {"Summary Page Body", &style.summaryBody, false},
        {"Column 3 Default", &style.accum, true},
        {"Column 13 Level Period", &style.accum, true},
        {"", &style.accum, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(&PickStyleItems::ElementOf(style, c.item), c.element) << c.item;
        EXPECT_EQ(PickStyleItems::Justifiable(c.item), c.justifiable) << c.item;
    }
    // The 24 is a level and a renewal item for each of the twelve columns.
    EXPECT_EQ(PickStyleItems::All().size(), 8u + 24u + 4u);
    // In column 0 the last two arguments decide: 3 against 0 is a current year, while 40 against
    // 40 already counts as guaranteed. Column 4 with the same pair keeps its own element.
    EXPECT_EQ(PickStyleItems::ForCell(0, 3, 0), "Current Years Column");
    EXPECT_EQ(PickStyleItems::ForCell(0, 40, 40), "Guaranteed Years Column");
    EXPECT_EQ(PickStyleItems::ForCell(4, 40, 40), "Column 4 Level Period");
}

TEST(PickStyleEditorModel, ColumnsTakeColumnOnesLookAndWidth) {
    PickStyles styles;
    PickStyleEditorModel model(styles);
    PickStyleData& style = styles.style;
    style.column[0].fontName = "Courier New";
    style.column[0].justify = PickJustify::Left;
    style.renewal[0].background = PickColours::Yellow;
    // Widths are indexed one higher than elements, because widths[0] belongs to the years column.
    // Column 1 is therefore column[0] but widths[1], and the 88 must reach widths[12] while the 40
    // stays.
    style.widths[1] = 88;
    style.widths[0] = 40;
    model.SetColumnsSameAsColumn1();
    EXPECT_EQ(style.column[11].fontName, "Courier New");
    EXPECT_EQ(style.column[5].justify, PickJustify::Left);
    EXPECT_EQ(style.renewal[3].background, PickColours::Yellow);
    EXPECT_EQ(style.widths[12], 88);
    EXPECT_EQ(style.widths[0], 40);
}

// PanelClick takes x, y and the panel's height. Trigger counts the corners hit in order, top left
// and then bottom left; a click elsewhere leaves the count as it is, and the click after the
// second corner does the reset and returns true.
TEST(PickStyleEditorModel, HiddenColourResetNeedsBothCorners) {
    PickStyles styles;
    PickStyleEditorModel model(styles);
    styles.style.column[2].background = PickColours::Blue;
    EXPECT_FALSE(model.PanelClick(3, 90, 100));  // bottom corner first: nothing
    EXPECT_FALSE(model.PanelClick(2, 2, 100));
    EXPECT_EQ(model.Trigger, 1);
    EXPECT_FALSE(model.PanelClick(50, 97, 100));  // not at the left edge
    EXPECT_FALSE(model.PanelClick(4, 97, 100));
    EXPECT_EQ(model.Trigger, 2);
    EXPECT_EQ(styles.style.column[2].background, PickColours::Blue);
    EXPECT_TRUE(model.PanelClick(60, 60, 100));
    EXPECT_EQ(styles.style.column[2].background, PickColours::White);
    EXPECT_EQ(styles.style.column[2].colour, PickColours::Black);
    EXPECT_EQ(styles.style.pvac.background, PickColours::Yellow);
    // The low byte of a colour is red, so 0x808000 is half blue and half green.
    EXPECT_EQ(styles.style.accum.background, 0x808000);
    EXPECT_EQ(styles.style.guaranteedCol.background, 0x008000);
    EXPECT_EQ(styles.style.genericHead.colour, PickColours::White);

    model.PrinterVisible = true;
    // Called directly, the reset needs no corner clicks. With PrinterVisible set it picks the
    // print colours, so the PVAC yellow of the display style turns white.
    model.ResetColours();
    EXPECT_EQ(styles.style.pvac.background, PickColours::White);
    EXPECT_EQ(model.Caption(), "Print Style Options");
    EXPECT_EQ(model.SaveCaption(), "Save Print Style");
}

}  // namespace
