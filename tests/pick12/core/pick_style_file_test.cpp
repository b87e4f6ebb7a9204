// Pick 12 styles written to and read from ini files in a temporary folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "frame/core/program_context.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_styles.h"
#include "platform/ini_file.h"
#include "tests/support/file_permissions.h"
#include "tests/support/temp_folder.h"

namespace {

// The column count includes the years column, so 13 stands for twelve product columns. The fitted
// width is what a display column gets when the file stores none.
PickStyleGridShape StyleGrid(int columns, int fitted = 90) {
    PickStyleGridShape grid;
    grid.columns = columns;
    grid.rows = 4;
    grid.fittedWidth = fitted;
    return grid;
}

// A style unlike every default, so a value the reader drops shows.
PickStyleData UnusualStyle(PickStyleKind kind) {
    PickStyleData style = PickStyleFile::Initial(kind);
    int n = 0;
    // The counter runs on over every call, so each of the 36 elements gets its own font, size and
    // colours, and two elements swapped by the reader show. At n = 36 the largest colour byte is 3
    // * 36 = 108, so no byte overflows into the next and the colours stay in the range the reader
    // accepts.
    auto mark = [&n](PickElementStyle& e) {
        ++n;
        e.fontName = "Font " + std::to_string(n);
        e.size = 20 + n;
        e.bold = n % 2;
        // Bold, italic and strikeout follow different cycles, so flags mixed up with each other
        // show: element 3 is bold and italic, element 4 only struck out.
        e.italic = n % 3 == 0;
        e.underline = true;
        e.strikeOut = n % 4 == 0;
        e.colour = 0x010203 * n;
        e.background = 0x030201 * n;
        e.justify = PickJustify::Left;
    };
    for (PickElementStyle& e : style.column) mark(e);
    for (PickElementStyle& e : style.renewal) mark(e);
    for (PickElementStyle* e : {&style.genericHead, &style.grid, &style.highlightLowest, &style.guaranteedCol,
                                &style.prodhead, &style.currentCol, &style.pvac, &style.accum, &style.index,
                                &style.head, &style.summaryBody, &style.foot})
        mark(*e);
    // The loop includes Pick5Columns because index 0 is the years column. Width c is 50 + c, so a
    // width read into the wrong column is off by the distance.
    for (int c = 0; c <= Pick5Columns; ++c) style.widths[static_cast<size_t>(c)] = 50 + c;
    // One height for each of the four rows StyleGrid gives.
    style.rowHeights = {21, 22, 23, 24};
    style.plans = kind == PickStyleKind::Display ? 7 : 10;
    // Landscape, a horizontal grid and 20 years per page are the defaults, so these values differ
    // from what a reader falls back to.
    style.printer.portrait = true;
    style.printer.horizontalGrid = false;
    style.printer.yearsPerPage = 30;
    style.printer.lineBetween = true;
    return style;
}

// Comparing the two files whole catches a value that is written but not read back, without naming
// every field. A value that WriteStyle leaves out would be absent from both files, which is why a
// few fields are also checked directly.
TEST(PickStyleFile, StyleRoundTripsThroughSaveAndLoadOfEitherKind) {
    TempFolder folder;
    for (PickStyleKind kind : {PickStyleKind::Display, PickStyleKind::Print}) {
        const PickStyleGridShape grid = StyleGrid(Pick5Columns + 1);
        IniFile first(folder.PathOf("first.sty"));
        PickStyleFile::WriteStyle(first, UnusualStyle(kind), grid);
        // Reading starts from the initial style, so a value the reader skips stays at its default
        // and differs in the second file.
        PickStyleData read = PickStyleFile::Initial(kind);
        PickStyleFile::ReadStyle(first, kind, grid, read);
        IniFile second(folder.PathOf("second.sty"));
        PickStyleFile::WriteStyle(second, read, grid);
        EXPECT_EQ(folder.ReadFile("first.sty"), folder.ReadFile("second.sty"));
        EXPECT_EQ(read.column[4].fontName, "Font 5");
        EXPECT_TRUE(read.renewal[0].underline);
        EXPECT_EQ(read.widths[0], 50);
        EXPECT_EQ(read.widths[12], 62);
        EXPECT_EQ(read.rowHeights, (std::vector<int>{21, 22, 23, 24}));
        // The next kind writes to the same paths. Print sections carry a "Printer:" prefix, so
        // without this the display sections would not be overwritten and would stay beside them.
        folder.WriteFile("first.sty", "");
        folder.WriteFile("second.sty", "");
    }
}

TEST(PickStyleFile, UnderlineWrittenAsFsUnderlineReadsBack) {
    TempFolder folder;
    IniFile ini(folder.PathOf("u.sty"));
    PickStyleData style = PickStyleFile::Initial(PickStyleKind::Display);
    style.column[0].underline = true;
    PickStyleFile::WriteStyle(ini, style, StyleGrid(3));
    // The round trip would also pass if writer and reader agreed on another key, so the stored key
    // is looked up in the text itself.
    EXPECT_NE(folder.ReadFile("u.sty").find("fsUnderline=1"), std::string::npos);
    PickStyleData read = PickStyleFile::Initial(PickStyleKind::Display);
    PickStyleFile::ReadStyle(ini, PickStyleKind::Display, StyleGrid(3), read);
    EXPECT_TRUE(read.column[0].underline);
    // Column 2 was written without underline, so the flag must come from each column's own
    // section.
    EXPECT_FALSE(read.column[1].underline);
}

TEST(PickStyleFile, MissingColumnFontTakesTheDisplayDefaults) {
    TempFolder folder;
    IniFile ini(folder.PathOf("d.sty"));
    PickStyleData style = UnusualStyle(PickStyleKind::Display);
    PickStyleFile::WriteStyle(ini, style, StyleGrid(13));
    // Both sections of column 3 go, so neither its font nor its renewal font has anything stored
    // to read.
    ini.EraseSection("Column Font 3");
    ini.EraseSection("Column Ren Font 3");
    // Starting from the unusual style proves that ReadStyle sets the defaults itself. Had it
    // merely left the missing fields alone, "Font 3" and the width 53 would remain.
    PickStyleData read = UnusualStyle(PickStyleKind::Display);
    // The fitted width of 93 differs from the helper's usual 90 and from the stored 53, so the
    // width checked below can only come from this grid.
    PickStyleFile::ReadStyle(ini, PickStyleKind::Display, StyleGrid(13, 93), read);
    const PickElementStyle& c3 = read.column[2];
    EXPECT_EQ(c3.fontName, "MS Sans Serif");
    EXPECT_EQ(c3.size, 8);
    EXPECT_EQ(c3.colour, PickColours::WindowText);
    EXPECT_EQ(c3.background, PickColours::White);
    EXPECT_EQ(c3.justify, PickJustify::Right);
    EXPECT_EQ(read.widths[3], 93);
    // The renewal font starts as a copy of its column's, in size 8.
    EXPECT_EQ(read.renewal[2].fontName, "MS Sans Serif");
    EXPECT_EQ(read.renewal[2].size, 8);
    // A stored width of the generic headings goes to no column.
    EXPECT_EQ(read.widths[1], 51);
}

// On screen the style an empty file gives draws every figure of the twelve
// columns in one size: a product's level and renewal premiums (so year 1 of a
// premium that changes later stands out by nothing), the summary rows and
// the lowest premium alike.
TEST(PickStyleFile, DisplayDefaultsDrawEveryFigureInOneSize) {
    PickStyleData style = PickStyleFile::Initial(PickStyleKind::Display);
    PickStyleFile::ReadStyle(IniFile(""), PickStyleKind::Display, StyleGrid(13), style);
    // Only equality matters here: the accumulations' size is the yardstick, and a change of the
    // default size must be made to all these elements together.
    const int size = style.accum.size;
    for (size_t c = 0; c < style.column.size(); ++c) {
        EXPECT_EQ(style.column[c].size, size) << "column " << c + 1;
        EXPECT_EQ(style.renewal[c].size, size) << "column " << c + 1;
    }
    for (const PickElementStyle* element : {&style.pvac, &style.index, &style.highlightLowest})
        EXPECT_EQ(element->size, size);
}

TEST(PickStyleFile, PrintStyleSwitchesDefault) {
    TempFolder folder;
    IniFile ini(folder.PathOf("p.pty"));
    // One switch alone is stored, in the section named by the bare print prefix. Everything else
    // has to come from the print defaults.
    ini.WriteBool("Printer:", "Vertical Grid", true);
    PickStyleData read = UnusualStyle(PickStyleKind::Print);
    PickStyleFile::ReadStyle(ini, PickStyleKind::Print, StyleGrid(13), read);
    // The style passed in had portrait on, the horizontal grid off and 30 years per page, so these
    // results show that missing keys overwrite old values.
    EXPECT_FALSE(read.printer.portrait);
    EXPECT_TRUE(read.printer.horizontalGrid);
    EXPECT_FALSE(read.printer.horizontalGridAll);
    EXPECT_TRUE(read.printer.verticalGrid);
    EXPECT_TRUE(read.printer.variableFontSize);
    EXPECT_EQ(read.printer.yearsPerPage, 20);
    EXPECT_EQ(read.column[0].fontName, "Arial");
    EXPECT_FALSE(read.column[0].bold);
    // A print column without a stored width takes 110, not the grid's fitted width of 90 that a
    // display column would get.
    EXPECT_EQ(read.widths[5], 110);
    EXPECT_EQ(read.grid.size, 27);
    EXPECT_EQ(read.head.size, 12);
    EXPECT_TRUE(read.head.bold);
    // Missing row heights replace the 21 to 24 passed in; the second row is the taller one.
    EXPECT_EQ(read.rowHeights, (std::vector<int>{16, 18, 16, 16}));
}

TEST(PickStyleFile, WidthsOnlyForExistingGridColumns) {
    TempFolder folder;
    IniFile ini(folder.PathOf("w.sty"));
    PickStyleFile::WriteStyle(ini, UnusualStyle(PickStyleKind::Display), StyleGrid(8));
    for (int n = 1; n <= Pick5Columns; ++n) {
        const std::string section = "Column Font " + std::to_string(n);
        // Eight grid columns are the years column and seven products, so columns 8 to 12 get no
        // Width key.
        EXPECT_EQ(ini.ValueExists(section, "Width"), n <= 7) << section;
    }
    // Two widths are stored a second time under other elements: the generic headings carry
    // widths[1], which is 51, and the current years column carries widths[0], which is 50.
    EXPECT_EQ(ini.ReadInteger("Generic Policy Head", "Width", 0), 51);
    EXPECT_EQ(ini.ReadInteger("CurrentCol", "Width", 0), 50);
    // The generic headings cannot be justified, as the style editor's items also have it, so no
    // such key is written.
    EXPECT_FALSE(ini.ValueExists("Generic Policy Head", "Justify"));
    // Reading a wider file into the narrow grid leaves the missing columns alone.
    PickStyleData read = PickStyleFile::Initial(PickStyleKind::Display);
    // The value 5 matches neither a default nor the stored pattern, so any write to column 10
    // would show.
    read.widths[10] = 5;
    PickStyleFile::ReadStyle(ini, PickStyleKind::Display, StyleGrid(8), read);
    EXPECT_EQ(read.widths[7], 57);
    EXPECT_EQ(read.widths[10], 5);
}

// Saving is refused until a load has taken place, so a session that never read its style cannot
// replace the stored one with defaults. The refused save must not even create the file.
TEST(PickStyles, NothingIsWrittenBeforeAStyleWasRead) {
    const ProgramContext context{};
    TempFolder folder;
    PickStyles styles;
    PickDisplayOptions display;
    PickPrintOptions print;
    IniFile ini(folder.PathOf("Pick12.prm"));
    styles.DisplayOptionsSaveAsDefault = true;
    EXPECT_FALSE(styles.SaveIniStyle(context, ini, StyleGrid(3), display, print, 20));
    EXPECT_FALSE(folder.Exists("Pick12.prm"));
    // The file still does not exist here. Loading it falls back to the defaults and counts as a
    // successful load, after which saving is allowed.
    styles.LoadIniStyle(context, ini, StyleGrid(3), display, print, true);
    EXPECT_TRUE(styles.SaveIniStyle(context, ini, StyleGrid(3), display, print, 20));
    EXPECT_TRUE(ini.ValueExists("Payments", "Interest Rate"));
    // The request to save the display options holds for one save and is cleared by it. The print
    // options were not requested, so their section stays absent.
    EXPECT_FALSE(styles.DisplayOptionsSaveAsDefault);
    EXPECT_FALSE(ini.SectionExists("PrintOptions"));
}

TEST(PickStyles, OptionsRideOnTheStyleAndTheKindPicksThePrefix) {
    const ProgramContext context{};
    TempFolder folder;
    IniFile ini(folder.PathOf("Pick12.prm"));
    PickStyles styles;
    PickDisplayOptions display;
    display.showDollars = true;
    display.SetMode(4);
    display.interestRate = 5.5;
    PickPrintOptions print;
    print.title = "Proposal";
    print.SetSpinValue(35);
    print.license = true;
    // Set by hand in place of a load, because SaveIniStyle would otherwise refuse to write.
    styles.StyleSuccessfullyLoaded = true;
    styles.DisplayOptionsSaveAsDefault = styles.PrintOptionsSaveAsDefault = true;
    // The styles' switch and the kind of the style itself are set together, so the sections
    // written below carry the print prefix.
    styles.printerStyle = true;
    styles.style.kind = PickStyleKind::Print;
    ASSERT_TRUE(styles.SaveIniStyle(context, ini, StyleGrid(3), display, print, 35));
    EXPECT_TRUE(ini.SectionExists("Printer:Column Font 1"));
    EXPECT_TRUE(ini.SectionExists("Printer:Plans"));
    EXPECT_EQ(ini.ReadInteger("PrintOpt", "YearsToPrint_v", 0), 35);
    // Stored after the save so that the partial load below has a print option to pick up.
    ini.WriteBool("PrintOptions", "Summary", true);

    // Fresh objects, so whatever they hold after loading came from the file. printerStyle is not
    // set here, which makes this a display load from a file whose style sections are the print
    // ones.
    PickStyles later;
    PickDisplayOptions laterDisplay;
    PickPrintOptions laterPrint;
    // A display style read while not loading the default takes only "Summary".
    later.LoadIniStyle(context, ini, StyleGrid(3), laterDisplay, laterPrint, false);
    EXPECT_TRUE(laterDisplay.showDollars);
    EXPECT_EQ(laterDisplay.perYear, 4);
    EXPECT_DOUBLE_EQ(laterDisplay.interestRate, 5.5);
    EXPECT_TRUE(laterPrint.summary);
    // The stored title "Proposal" must not come through yet; the title is still that of a new
    // PickPrintOptions.
    EXPECT_EQ(laterPrint.title, PickPrintOptions().title);
    // The last argument asks for the defaults to be loaded, and now the remaining print options
    // follow: title, years to print and license.
    later.LoadIniStyle(context, ini, StyleGrid(3), laterDisplay, laterPrint, true);
    EXPECT_EQ(laterPrint.title, "Proposal");
    EXPECT_EQ(laterPrint.GetYearsToPrint(), 35);
    EXPECT_TRUE(laterPrint.license);
}

// A style file that cannot be read whole falls back to the defaults and says
// once which file it could not use. One that holds no style yet (the Pick 12
// ini starts as a copy of the program ini) is no fault, unless it was chosen
// by name.
TEST(PickStyles, AStyleFileThatCannotBeUsedIsNamedOnce) {
    TempFolder folder;
    ProgramContext context{};
    // This path marks the program's own Pick 12 ini. A file here may hold no style without a
    // message, while the same content in named.pty is reported because that file was chosen.
    context.Pick12IniFile = folder.PathOf("Pick12.prm");
    const PickStyleGridShape grid = StyleGrid(Pick5Columns + 1);
    {
        IniFile ini(folder.PathOf("whole.pty"));
        PickStyleFile::WriteStyle(ini, UnusualStyle(PickStyleKind::Print), grid);
    }
    // The complete file is the raw material for the damaged ones. Dropping its last 7 characters
    // ends it within a line; cutting it before "[Printer:Index]" leaves only whole lines, so just
    // the missing sections give that damage away.
    const std::string whole = folder.ReadFile("whole.pty");
    const std::string programIni = "[Prm]\r\nHint_3=0\r\n";
    struct Case {
        const char* fault;
        const char* file;
        std::function<void(TempFolder&)> arrange;
        // Why the file was not used; empty when it was.
        std::string why;
    };
    const Case cases[] = {
        {"empty", "Pick12.prm", [](TempFolder& f) { f.WriteFile("Pick12.prm", ""); }, "it is empty"},
        {"cut within a line", "Pick12.prm",
         [&whole](TempFolder& f) { f.WriteFile("Pick12.prm", whole.substr(0, whole.size() - 7)); }, "it is cut short"},
        {"cut at a line's end", "Pick12.prm",
         [&whole](TempFolder& f) { f.WriteFile("Pick12.prm", whole.substr(0, whole.find("[Printer:Index]"))); },
         "the Pick 12 print style in it is incomplete"},
        {"a folder", "Pick12.prm", [](TempFolder& f) { f.MakeFolder("Pick12.prm"); }, "Is a directory"},
        {"unreadable", "Pick12.prm",
         [&whole](TempFolder& f) {
             f.WriteFile("Pick12.prm", whole);
             // Mode 0 takes away every permission, which stops an ordinary account from reading
             // the file but not the superuser.
             chmod(f.PathOf("Pick12.prm").c_str(), 0);
         },
         "Permission denied"},
        {"chosen, holding none", "named.pty", [&](TempFolder& f) { f.WriteFile("named.pty", programIni); },
         "it holds no Pick 12 print style"},
        {"a copy of the program ini", "Pick12.prm", [&](TempFolder& f) { f.WriteFile("Pick12.prm", programIni); }, ""},
        {"whole", "Pick12.prm", [&whole](TempFolder& f) { f.WriteFile("Pick12.prm", whole); }, ""},
    };
    std::vector<std::string> told;
    // The report is shared by all IniFile objects and the lambda refers to the local vector, so it
    // has to be taken off again before this test returns.
    IniFile::SetProblemReport([&told](const std::string& text) { told.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // An earlier case may have left a file or a folder under this name, and remove_all clears
        // either; a folder left in place would block the next file.
        std::filesystem::remove_all(folder.PathOf("Pick12.prm"));
        c.arrange(folder);
        // Cleared after arranging, so only messages from the loads are compared.
        told.clear();
        {
            // Lives only in this inner block, so arranging the case before it and restoring
            // permissions after it run with the test's normal access.
            const OrdinaryFileAccess asAnAgent;
            // A new object for each case: five of the cases damage the same path, and each must
            // still produce its own message.
            PickStyles styles;
            styles.printerStyle = true;
            PickDisplayOptions display;
            PickPrintOptions print;
            // The window reads its style at every switch between display and print.
            for (int i = 0; i < 3; ++i)
                styles.LoadIniStyle(context, IniFile(folder.PathOf(c.file)), grid, display, print, false);
        }
        // Three loads lead to a single entry, or to none where the reason is empty.
        const std::vector<std::string> expected =
            c.why.empty() ? std::vector<std::string>{}
                          : std::vector<std::string>{"Could not use \"" + folder.PathOf(c.file) + "\" (" + c.why +
                                                     "). The Pick 12 print style's defaults are used."};
        EXPECT_EQ(told, expected);
        // Taking an error_code keeps the call from throwing when Pick12.prm does not exist, as in
        // the case that only writes named.pty.
        std::error_code ignored;
        std::filesystem::permissions(folder.PathOf("Pick12.prm"), std::filesystem::perms::owner_all, ignored);
    }
    IniFile::SetProblemReport(nullptr);
}

TEST(PickStyleFile, SystemColoursKeepTheirStoredValue) {
    TempFolder folder;
    IniFile ini(folder.PathOf("c.sty"));
    PickStyleData style = PickStyleFile::Initial(PickStyleKind::Display);
    style.column[0].colour = PickColours::WindowText;
    PickStyleFile::WriteStyle(ini, style, StyleGrid(2));
    // The value is 0x80000008 as a signed number, -2147483648 + 8: the high bit marks a system
    // colour and 8 is the window text's index. The file keeps this reference, and Rgb resolves it
    // to black.
    EXPECT_EQ(ini.ReadString("Column Font 1", "Color", ""), "-2147483640");
    PickStyleData read = PickStyleFile::Initial(PickStyleKind::Display);
    // Red is put in first so that a reader leaving the field untouched would show.
    read.column[0].colour = PickColours::Red;
    PickStyleFile::ReadStyle(ini, PickStyleKind::Display, StyleGrid(2), read);
    EXPECT_EQ(read.column[0].colour, PickColours::WindowText);
    EXPECT_EQ(PickStyleFile::Rgb(PickColours::WindowText), PickColours::Black);
}

TEST(PickStyleFile, EveryNumberReadIsHeldToWhatItsEditorAllows) {
    // A style file from elsewhere, damaged or hostile: each value read stays
    // within its editor's range, so the printout's page plan and the fonts
    // never see a number no agent could choose.
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        int read;  // what the style then holds
    };
    // The limits these cases pin are 10 to 40 years per page, row heights 5 to 32, font sizes 1 to
    // 512, widths 0 to 4096 and colour parts 0 to 255. Numbers outside are moved to the nearer
    // limit, so 0 years becomes 10. A whole colour is not clamped but refused: 16777216 is one
    // above white, 0xFFFFFF.
    const Case cases[] = {
        {"Printer:", "Years Per Page", "2147483647", 40},
        {"Printer:", "Years Per Page", "0", 10},
        {"Printer:", "Years Per Page", "-7", 10},
        {"Printer:", "Years Per Page", "25", 25},
        {"Printer:Grid", "Row Height 0", "-2147483648", 5},
        {"Printer:Grid", "Row Height 0", "100000", 32},
        {"Printer:Column Font 1", "Size", "2147483647", 512},
        {"Printer:Column Font 1", "Size", "0", 1},
        {"Printer:Column Font 1", "Width", "-5", 0},
        {"Printer:Column Font 1", "Width", "2147483647", 4096},
        {"Printer:Column Font 1", "bkColor R", "256", 255},
        {"Printer:Column Font 1", "bkColor R", "-1", 0},
        // A colour that is neither red-green-blue nor a system colour keeps
        // the default, the window-text colour.
        {"Printer:Column Font 1", "Color", "16777216", PickColours::WindowText},
        {"Printer:Column Font 1", "Color", "-1", PickColours::WindowText},
        {"Printer:Column Font 1", "Color", "255", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.stored);
        TempFolder folder;
        // The file holds this one key and nothing else, so every other value read is a default.
        folder.WriteFile("hostile.pty", std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
        const IniFile ini(folder.PathOf("hostile.pty"));
        PickStyleData read = PickStyleFile::Initial(PickStyleKind::Print);
        PickStyleFile::ReadStyle(ini, PickStyleKind::Print, StyleGrid(13), read);
        const std::string key = c.key;
        // Picks the field that belongs to the key. Column 1's width is at index 1, after the years
        // column, and red is the lowest byte of a colour; a key not named here is the text colour.
        int got = 0;
        if (key == "Years Per Page") got = read.printer.yearsPerPage;
        else if (key == "Row Height 0") got = read.rowHeights[0];
        else if (key == "Size") got = read.column[0].size;
        else if (key == "Width") got = read.widths[1];
        else if (key == "bkColor R") got = PickStyleFile::Rgb(read.column[0].background) & 0xFF;
        else got = read.column[0].colour;
        EXPECT_EQ(got, c.read);
    }
    // The display style's product list rows likewise.
    TempFolder folder;
    // The display style's section has no prefix, and its lowest permitted number of rows is 1.
    folder.WriteFile("hostile.sty", "[Plans]\r\nNumber=-2147483648\r\n");
    PickStyleData read = PickStyleFile::Initial(PickStyleKind::Display);
    PickStyleFile::ReadStyle(IniFile(folder.PathOf("hostile.sty")), PickStyleKind::Display, StyleGrid(13), read);
    EXPECT_EQ(read.plans, 1);
}

}  // namespace
