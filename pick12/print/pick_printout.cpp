/*
 * Draws the planned pages on the printer's canvas or, when printing to a file, writes the same
 * content as lines of text. Record opens one document and has Preview draw each page, which picks
 * the client view and then the page's kind. A grid page runs in a fixed order: heading, footer
 * plan, product list, grid, footer. These steps hand each other values through members: the column
 * unit, the margins, the footer's font and arrangement, the legend marks and the text file's
 * position. The drawing code therefore moves y for paper and ends text lines for the file side by
 * side.
 */
#include "pick12/print/pick_printout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/base/exception_error.h"
#include "frame/core/print_strings.h"
#include "frame/core/trimmed_text.h"
#include "pick12/core/pick_display_options.h"
#include "pick12/core/pick_grid_model.h"
#include "pick12/core/pick_print_options.h"
#include "pick12/core/pick_store.h"
#include "pick12/core/pick_strip.h"
#include "print/pages/page_printer.h"
#include "print/pages/print_fonts.h"
#include "print/pages/recorded_document.h"
#include "print/pages/text_measurer.h"

namespace {

std::string PickModeWord(int perYear) {
    switch (perYear) {
        case 2: return " Semi-Annual";
        case 4: return " Quarterly";
        case 12: return " Monthly";
        default: return " Annual";
    }
}

std::string PickFrenchModeWord(int perYear) {
    switch (perYear) {
        case 2: return "Demi-anuelle ";
        case 4: return "Trimestriel ";
        case 12: return "Mensuelle ";
        default: return "Annuelle ";
    }
}

// The first cell's texts under which a line closes the row.
bool PickLinedHeading(const std::string& text) {
    // The whole text must match, so the caller trims the cell first. English and French headings
    // stand in one list, and no language needs to be passed.
    static const std::set<std::string> lined = {"Guar.",    "Year",     "Accum.", "Amass.", "Index **", "Indice**",
                                                "PVAC **",  "VAPA **",  "PVAC",   "VAPA",   "Index",    "Indice"};
    return lined.count(text) > 0;
}

// A whole year number, or -1.
int PickYearOf(const std::string& text) {
    // Anything but digits gives -1, so blank cells, headings and labels never count as a year when
    // grid lines are chosen.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(text.c_str());
}

// A client's one-line description without the name it opens with: the
// heading prints the name in a column of its own.
std::string PickInfoAfterName(const std::string& info, const std::string& name) {
    // "Client 1  Male 45" with the name "Client 1" becomes "Male 45". A description that does not
    // open with the name comes back whole, and one that holds nothing else becomes empty.
    if (name.empty() || info.compare(0, name.size(), name) != 0) return info;
    const size_t rest = info.find_first_not_of(' ', name.size());
    return rest == std::string::npos ? std::string() : info.substr(rest);
}

}  // namespace

// A complete print style that needs no ini: Arial in black throughout, with sizes from 8 to 12
// points. The printer switches are not touched and keep the defaults of PickStyleData.
PickStyleData PickPrintStyleFallback() {
    PickStyleData style;
    style.kind = PickStyleKind::Print;
    auto element = [](int size, bool bold = false, bool italic = false) {
        PickElementStyle e;
        e.fontName = "Arial";
        e.size = size;
        e.bold = bold;
        e.italic = italic;
        e.colour = PickColours::Black;
        return e;
    };
    for (PickElementStyle& e : style.column) e = element(10);
    for (PickElementStyle& e : style.renewal) e = element(10);
    style.genericHead = style.grid = element(10);
    style.highlightLowest = element(10, true);
    style.guaranteedCol = element(8, true);
    style.guaranteedCol.justify = PickJustify::Centre;
    style.prodhead = element(10);
    style.currentCol = element(8);
    style.pvac = element(8, true);
    style.accum = element(10);
    style.index = element(8, false, true);
    style.head = element(12, true);
    style.summaryBody = element(12);
    style.foot = element(10, false, true);
    style.widths.fill(110);
    return style;
}

std::string PickFixed2(double value) { return PickGrid::Fixed(value, 2); }

std::string PickNoRowsMessage(const std::string& supportPhone) {
    return "Print Parameters caused divide by zero error. Please call Vellomark at " + supportPhone +
           " so we can correct this bug";
}

// An element without a font name or with a size of zero or less still gets a usable font, Arial or
// 10 points, each replaced on its own.
QFont PickPrintout::ElementFont(const PickElementStyle& element) {
    QFont font = PrintFont(QString::fromStdString(element.fontName.empty() ? "Arial" : element.fontName),
                           element.size > 0 ? element.size : 10, element.bold, element.italic);
    font.setUnderline(element.underline);
    font.setStrikeOut(element.strikeOut);
    return font;
}

QColor PickPrintout::ElementColour(PickColour colour) {
    // System colours print as black text.
    if (colour < 0) return Qt::black;
    // Red is the lowest byte: 0x0000FF gives red 255 and no green or blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

PickPrintout::PickPrintout(TPagePrinter& printer, Pick12Store& store, PickGridModel& grid,
                           const PickDisplayOptions& options, const PickPrintOptions& printOptions,
                           const PickStyleData& style, PickPrintoutSettings settings, Hooks hooks)
    : printer_(printer), store_(store), grid_(grid), options_(options), printOptions_(printOptions), style_(style),
      settings_(std::move(settings)), hooks_(std::move(hooks)) {
    // The two hooks that pages call without a test get a default that works on the grid itself;
    // the optional ones are tested where they are used. The defaults capture this, so a copied or
    // moved printout would still act on the first object.
    if (!hooks_.setGuaranteed)
        hooks_.setGuaranteed = [this](bool guaranteed) {
            grid_.SetGuaranteed(guaranteed);
            grid_.Refresh();
        };
    if (!hooks_.selectView)
        hooks_.selectView = [this](int view) {
            // Views 0 and 1 pass through as they are; view 2, which prints both clients, becomes
            // -1 like every other value.
            grid_.SetViewClient(view == 0 || view == 1 ? view : -1);
            grid_.Refresh();
        };
}

// Records the planned pages and then, when asked for, the rating guide and the disclosure. Those
// two are not part of the plan, so the "Page 1 of 4" texts do not count them.
void PickPrintout::Record(const PickPagePlan& plan, bool bestGuidePage, bool disclosurePage) {
    printer_.SetOrientation(style_.printer.portrait ? TPrinterOrientation::poPortrait
                                                    : TPrinterOrientation::poLandscape);
    grid_.SetPrinting(true);
    // The destructor takes the grid out of printing mode on every way out, also when Grid throws
    // because a page has no rows.
    struct PrintingEnds {
        PickGridModel& grid;
        ~PrintingEnds() { grid.SetPrinting(false); }
    } printingEnds{grid_};
    RecordDocument(printer_, [&] {
        for (int p = 1; p <= plan.NumPages; ++p) {
            if (p > 1) printer_.NewPage();
            Preview(p, plan);
        }
        // One hook draws both extra pages: true asks for the guide, false for the disclosure.
        // Without the hook no empty page is started either.
        if (bestGuidePage && hooks_.guideOrDisclosure) {
            printer_.NewPage();
            hooks_.guideOrDisclosure(true);
        }
        if (disclosurePage && hooks_.guideOrDisclosure) {
            printer_.NewPage();
            hooks_.guideOrDisclosure(false);
        }
    });
}

// Draws one page of the plan. The view is selected before anything is drawn, since heading,
// product list and cells all depend on it.
void PickPrintout::Preview(int p, const PickPagePlan& plan) {
    const PickPlannedPage page = plan.Page(p);
    int view = settings_.clientView;
    if (page.clientView >= 0) {
        view = page.clientView;
        hooks_.selectView(view);
        if (hooks_.settings) {
            // The fresh settings describe the page's view, but the view the user selected is put
            // back into them, so that a page planned with -1 still finds it.
            const int userView = settings_.clientView;
            settings_ = hooks_.settings(view);
            settings_.clientView = userView;
        }
    }
    switch (page.kind) {
        case PickPageKind::Summary:
            // The heading is an argument, so it is drawn before SummaryPage starts, and its result
            // is the y at which the summary begins.
            SummaryPage(p, plan, view, page.firstItem, PageHeading(p, plan, view));
            break;
        case PickPageKind::PvacSummary: PvacPage(p, plan, view); break;
        case PickPageKind::Current:
        case PickPageKind::Guaranteed:
            // Cleared for each grid page: Grid sets the marks it meets, and Footer then explains
            // only what this page shows.
            legend_ = {};
            GridPage(p, plan, page);
            break;
    }
}

// The pen is set with the font, so lines drawn afterwards take the element's colour as well.
void PickPrintout::UseFont(const PickElementStyle& element) {
    QPainter& canvas = printer_.GetCanvas();
    canvas.setFont(ElementFont(element));
    canvas.setPen(ElementColour(element.colour));
}

// In a text file x and y have no meaning: the text joins the current line, with one blank put in
// when neither side has one. Empty text writes nothing, not even that blank.
void PickPrintout::Text(int x, int y, const std::string& text) {
    if (!ToFile()) {
        printer_.TextOut(x, y, text);
        return;
    }
    if (text.empty()) return;
    if (!textEndsInBlank_ && text.front() != ' ') FileText(" ");
    FileText(text);
}

// On paper x is the text's right edge. In a file, column is the place behind its last character: 8
// characters ending at column 95 start at 87.
void PickPrintout::TextRightAt(int x, int y, const std::string& text, int column) {
    if (!ToFile()) {
        printer_.TextOut(x - static_cast<int>(std::lround(Width(text))), y, text);
        return;
    }
    PadTo(column - static_cast<int>(text.size()));
    FileText(text);
}

// Both conditions count: a preview of a job set to print to a file is still drawn as on paper.
bool PickPrintout::ToFile() const { return printer_.GetPrinting() && printer_.GetPrintToFile(); }

void PickPrintout::PadTo(int column) {
    // When the line is already at or past the column, one blank is still written to keep the texts
    // apart, unless the line is empty or ends in a blank. From column 90 to column 87 gives 1, not
    // -3.
    const int blanks = std::max(column - textColumn_, textColumn_ > 0 && !textEndsInBlank_ ? 1 : 0);
    if (blanks > 0) FileText(std::string(static_cast<size_t>(blanks), ' '));
}

void PickPrintout::FileText(const std::string& text) {
    if (text.empty()) return;
    printer_.Write(text);
    // The texts hold one byte for each character, accented letters included, so the byte count is
    // also the number of columns.
    textColumn_ += static_cast<int>(text.size());
    textEndsInBlank_ = text.back() == ' ';
}

void PickPrintout::EndTextLine() {
    // Does nothing on paper, so callers can pair it with every step of y without asking where the
    // output goes.
    if (!ToFile()) return;
    printer_.NewLine();
    textColumn_ = 0;
    textEndsInBlank_ = true;
}

// Measures in the font the canvas has at this moment; a caller that changes the font must measure
// again.
double PickPrintout::Width(const std::string& text) {
    return printer_.Measurer().Cp1252Width(PrintFont(printer_.GetCanvas().font()), text);
}

std::string PickPrintout::CutToWidth(const std::string& text, double room) {
    // A text file has no widths to keep to.
    if (ToFile() || Width(text) <= room) return text;
    // The ellipsis is a single character in Windows-1252, the code page the width is measured in.
    // When not even that fits, the ellipsis alone is returned and may pass the room given.
    const std::string ellipsis = "\x85";
    std::string cut = text;
    while (!cut.empty() && Width(cut + ellipsis) > room) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + ellipsis;
}

double PickPrintout::LineHeight() { return printer_.Measurer().Height(PrintFont(printer_.GetCanvas().font())); }

// Prints the heading lines and returns the y below them. It also sets unit_ and switches the grid
// between current and guaranteed premiums, so it must run before Grid reads any cell.
int PickPrintout::PageHeading(int p, const PickPagePlan& plan, int clientView) {
    UseFont(style_.head);
    const int left = printer_.StartingLeft();
    const int width = printer_.PixelPrintWidth();
    const int x0 = left + printer_.MeasureUnitsToPixelsH(settings_.logoLeft);
    const int x1 = width + left - printer_.MeasureUnitsToPixelsH(settings_.logoRight);
    const bool portrait = style_.printer.portrait;
    // The year column takes one unit too: 2400 pixels with 5 products give 2400 / 6 = 400 each.
    // Left-justified columns keep a seventh or a thirteenth of the width however few products
    // there are.
    unit_ = style_.printer.leftJustified ? width / (portrait ? 7 : 13) : width / (settings_.columns + 1);
    const int line = static_cast<int>(std::lround(LineHeight()));
    int y = ToFile() ? 0 : printer_.GetCanvasPosition().y();
    // The text file's right edge: wide landscape grids take a wider line.
    const int textRight = !portrait && settings_.columns > 7 ? 184 : 95;
    // The position in the text line starts afresh here, in case the page before ended in the
    // middle of a line.
    textColumn_ = 0;
    textEndsInBlank_ = true;

    std::string agency = Trimmed(settings_.agency);
    if (!settings_.licenceLine.empty()) agency += " " + settings_.licenceLine;
    Text(x0, y, agency);
    TextRightAt(x1, y, settings_.printDate, textRight);
    y += line;
    EndTextLine();

    const std::string caption = settings_.caption + " - ";
    const int afterCaption = x0 + static_cast<int>(std::lround(Width(caption)));
    const std::string of = Util::GetPrintString(settings_.french, PS_OF);
    Text(x0, y, caption);
    Text(afterCaption, y, "Page " + std::to_string(p) + " " + of + " " + std::to_string(plan.NumPages));
    const bool guaranteed = p >= plan.GuarPage;
    std::string kind;
    // Every summary page says so, its second half and each client's too:
    // none of them shows premiums.
    if (plan.Page(p).kind == PickPageKind::Summary) {
        kind = "(" + Util::GetLangStr(settings_.french, "Summary of Policies", "Sommaire des polices") + ")";
    } else if (settings_.french) {
        kind = std::string("(") + (guaranteed ? "Maximums " : "") + "primes " + PickFrenchModeWord(options_.perYear) +
               (guaranteed ? "garanties)" : "courant)");
    } else {
        kind = std::string(guaranteed ? "(GUARANTEED Maximum" : "(CURRENT") + PickModeWord(options_.perYear) +
               " Premiums)";
    }
    // Placed behind a fixed sample text and not behind the real page number, so it starts at the
    // same x on every page.
    Text(afterCaption + static_cast<int>(std::lround(Width("Page 1 " + of + " 4    "))), y, kind);
    y += line;
    EndTextLine();

    // When everything is guaranteed GuarPage is 1, so no page counts as current and the reference
    // is left out.
    const bool currentPage = plan.GuarPage > 0 && p < plan.GuarPage;
    if (currentPage)
        Text(afterCaption, y,
             Util::GetLangStr(settings_.french, "Guaranteed Premiums are Shown on Page ",
                              "Primes garantis sont sur page ") +
                 std::to_string(plan.GuarPage));
    // Summary and PVAC pages lie behind GuarPage and so also leave the grid in guaranteed mode;
    // the next current page switches it back.
    hooks_.setGuaranteed(!currentPage);
    y += 2 * line;
    EndTextLine();
    EndTextLine();

    const std::string preparedFor = Util::GetPrintString(settings_.french, PS_PREPARED_FOR);
    const std::string by = Util::GetPrintString(settings_.french, PS_BY);
    const std::string agent = TrimmedField(settings_.header.AgentName, sizeof settings_.header.AgentName);
    const std::string state = settings_.stateText;
    const std::string client = TrimmedField(settings_.header.ClientName, sizeof settings_.header.ClientName);
    const std::string info1 = PickInfoAfterName(settings_.client1Info, settings_.client1Name) + by + agent;
    // The names stand in a column of their own, the descriptions a gap
    // after the longer name.
    const auto infoX = [&] {
        // Measured in the canvas's font at each call, so the result moves left as the loop below
        // narrows the text.
        return x0 + static_cast<int>(std::lround(Width(preparedFor) +
                                                 std::max(Width(settings_.client1Name), Width(settings_.client2Name)) +
                                                 Width("  ")));
    };
    const auto clientLineEnd = [&] {
        return clientView == 2 ? infoX() + Width(info1) : x0 + Width(preparedFor + client + by + agent);
    };
    // The state text keeps the heading's font at the right; the client lines
    // narrow a point at a time until the first one ends a blank before it.
    const QFont headFont = printer_.GetCanvas().font();
    QFont clientFont = headFont;
    if (!ToFile() && !state.empty()) {
        const double stateLeft = x1 - Width(state) - Width(" ");
        // The new font has to be on the canvas before the test is repeated, because clientLineEnd
        // measures there. At 1 point the loop gives up, even if the line is still too long.
        while (clientLineEnd() > stateLeft && clientFont.pointSizeF() > 1) {
            clientFont.setPointSizeF(clientFont.pointSizeF() - 1);
            printer_.GetCanvas().setFont(clientFont);
        }
    }
    // A narrowed line keeps the state text's baseline.
    const int drop = static_cast<int>(std::lround(printer_.Measurer().Ascent(PrintFont(headFont)) -
                                                   printer_.Measurer().Ascent(PrintFont(clientFont))));
    // The client font is put back afterwards, because the lines that follow are placed and drawn
    // in it. The client texts are lowered by the difference in ascent: 30 for the heading and 24
    // for the narrowed font give a drop of 6.
    const auto stateAtRight = [&] {
        printer_.GetCanvas().setFont(headFont);
        TextRightAt(x1, y, state, textRight);
        printer_.GetCanvas().setFont(clientFont);
    };
    // View 2 names both clients, one under the other; any other view prints the one client of the
    // header with face amount and ages.
    if (clientView == 2) {
        // Taken after the narrowing, so that both descriptions line up in the font they are
        // printed in.
        const int column = infoX();
        Text(x0, y + drop, preparedFor + settings_.client1Name);
        Text(column, y + drop, info1);
        stateAtRight();
        y += line;
        EndTextLine();
        Text(x0 + static_cast<int>(std::lround(Width(preparedFor))), y + drop, settings_.client2Name);
        Text(column, y + drop, PickInfoAfterName(settings_.client2Info, settings_.client2Name));
    } else {
        Text(x0, y + drop, preparedFor + client + by + agent);
        stateAtRight();
        y += line;
        EndTextLine();
        const std::string face = PickStripText::FaceText(settings_.header.FaceAmount, sizeof settings_.header.FaceAmount);
        Text(x0, y + drop,
             Util::GetPrintString(settings_.french, PS_FACEAMOUNT) + ": " + face + "  Age " +
                 Util::GetLangStr(settings_.french, "Last", "dernier") + ": " +
                 std::to_string(settings_.header.ActualAge) + "  " +
                 Util::GetLangStr(settings_.french, "Nearest", "pr\xE8s") + ": " +
                 std::to_string(settings_.header.NearestAge) + "   " + settings_.malePref);
    }
    y += line;
    EndTextLine();
    return y + 1;
}

// The order matters: the heading sets the column unit, PlanFooter needs the margins and settles
// how many footer lines Grid must leave free, and Grid collects the legend marks that Footer
// prints. The y that Grid returns is not needed, as Footer is placed from the bottom of the page.
void PickPrintout::GridPage(int p, const PickPagePlan& plan, const PickPlannedPage& page) {
    int y = PageHeading(p, plan, page.clientView >= 0 ? page.clientView : settings_.clientView);
    x0_ = printer_.StartingLeft();
    x1_ = x0_ + printer_.PixelPrintWidth();
    PlanFooter();
    y = ProductList(y);
    Grid(y, page);
    Footer();
}

// Lists the products in one column or in two halves and returns the y at which the grid starts. It
// leaves the canvas in the heading font, from which Grid takes its line height and its first font.
int PickPrintout::ProductList(int y) {
    UseFont(style_.prodhead);
    QPainter& canvas = printer_.GetCanvas();
    std::vector<PickPrintProduct> rows;
    for (const PickPrintProduct& product : settings_.products) {
        // The first company that is empty or starts with a blank ends the list, even if filled
        // entries follow it.
        if (product.company.empty() || product.company[0] == ' ') break;
        rows.push_back(product);
    }
    const int count = static_cast<int>(rows.size());
    const bool single = style_.printer.singleColumn;
    const int width = printer_.PixelPrintWidth();
    const double half = width / 2.0;
    auto measureWidest = [&](double& wc, double& wp) {
        wc = wp = 0;
        for (const PickPrintProduct& row : rows) {
            // In a single column, company and product are placed apart and need separate widths.
            // Side by side they form one text, and the "WW" is the gap before the code.
            wc = std::max(wc, single ? Width(row.company) : Width(row.company + " - " + row.product + "WW"));
            wp = std::max(wp, Width(row.product));
        }
    };
    double wc = 0, wp = 0;
    measureWidest(wc, wp);
    // Side by side each name ends a blank before its code, which stands left
    // of the middle in the left half and at the right edge in the right one.
    const bool halves = !single && count > 6;
    const auto nameRoom = [&](const PickPrintProduct& row, bool rightHalf) {
        // With a half of 1200 pixels, a code of 90 and a blank of 10, a name has 1100. The right
        // half reserves a fixed sample width, because its codes start at that same distance from
        // the right edge.
        return half - Width(rightHalf ? "RgW " : row.code + "W ") - Width(" ");
    };
    if (!single && style_.printer.variableFontSize) {
        QFont font = canvas.font();
        // One font serves the whole list, so a single long name narrows every row. The loop takes
        // off a point at a time and stops when all fit or 1 point is reached.
        for (;;) {
            bool fits = true;
            for (int r = 0; r < count; ++r) {
                const std::string name = rows[r].company + " - " + rows[r].product;
                fits = fits && (halves ? Width(name) <= nameRoom(rows[r], r >= 6)
                                       : Width(rows[r].code + " - " + rows[r].company + " " + rows[r].product) < width);
            }
            if (fits || font.pointSizeF() <= 1) break;
            font.setPointSizeF(font.pointSizeF() - 1);
            canvas.setFont(font);
        }
        // The widths taken before the loop belong to the larger font; without measuring again, the
        // codes would stand too far to the right.
        measureWidest(wc, wp);
    }
    // A name still too long for its half (a fixed font size) ends in an ellipsis.
    const auto inHalf = [&](const PickPrintProduct& row, bool rightHalf) {
        const std::string name = row.company + " - " + row.product;
        return halves ? CutToWidth(name, nameRoom(row, rightHalf)) : name;
    };
    const int line = static_cast<int>(std::lround(LineHeight()));
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    y += line / 2;
    if (style_.printer.aboveBelow) canvas.drawLine(x0_, y - 1, x1_, y - 1);
    // Side by side, product r shares its line with product r + 6: with 8 products the first two
    // lines hold two each and the other four hold one. Six lines carry twelve products at most.
    const int lines = single ? count : std::min(count, 6);
    for (int r = 0; r < lines; ++r) {
        if (style_.printer.lineBetween && r > 0) canvas.drawLine(x0_, y, x1_, y);
        const PickPrintProduct& row = rows[r];
        if (single) {
            Text(x0_, y, row.company);
            Text(x0_ + px(wc) + 200, y, " - " + row.product);
            const std::string rateClass = Trimmed(row.rateClass);
            if (!rateClass.empty()) Text(x0_ + px(wc + wp) + 300, y, "  (" + rateClass + ")");
            Text(x1_ - px(Width("RgW ")), y, row.code);
        } else {
            Text(x0_, y, inHalf(row, false));
            // With more than six products the code ends before the middle of the page; with fewer
            // it can follow the widest name.
            const int codeX = count > 6 ? x0_ + px(half - Width(row.code + "W ")) : x0_ + px(wc + Width(row.code + "W "));
            Text(codeX, y, row.code);
            if (r + 6 < count) {
                const PickPrintProduct& right = rows[r + 6];
                // The file has no middle of the page, so the right half starts at column 90 there.
                if (ToFile()) PadTo(90);
                Text(x0_ + px(half), y, inHalf(right, true));
                Text(x1_ - px(Width("RgW ")), y, right.code);
            }
            if (count > 6) {
                // Each row draws its own piece of the divider; the pieces join into one line down
                // the list.
                const int divider = x0_ + px(half - Width(" "));
                canvas.drawLine(divider, y, divider, y + px(LineHeight()));
            }
        }
        y += line;
        EndTextLine();
    }
    if (style_.printer.aboveBelow) canvas.drawLine(x0_, y, x1_, y);
    y += line / 2;
    UseFont(style_.head);
    // With an outside edge this line is left out, since the frame that Grid draws starts just
    // below it.
    if (!style_.printer.outsideEdge) canvas.drawLine(x0_, y, x1_, y);
    return y + 1;
}

int PickPrintout::FooterLines() const {
    // The asterisk's line, the two lines of a summary row's explanation, and
    // the two notes beside or below them.
    const int legend = 1 + (options_.show5Summary.On() ? 2 : 0);
    return notesBeside_ ? std::max(legend, 2) : legend + 2;
}

namespace {

// The footer's texts: the legend's possible lines with their indents (in
// widths of the texts given), and the two notes.
struct PickFooterTexts {
    struct Line {
        std::vector<std::string> indent;
        std::string text;
    };
    std::vector<Line> legend;
    std::string note1, note2;
};

std::string PickPvacRate(double i, double t, bool french) {
    std::string rate = Util::GetLangStr(french, "upon a present value of ", "valeur present de ") +
                       PickFixed2(i - i * t / 100) +
                       Util::GetLangStr(french, "% (interest or growth of  ", "% (int\xE9r\xEAt de  ") +
                       PickFixed2(i) + "%";
    rate += t != 0 ? Util::GetLangStr(french, " less ", " moins ") + PickFixed2(t) +
                         Util::GetLangStr(french, "% tax)", "% des imp\xF4ts)")
                   : std::string(")");
    return rate;
}

const char* PickPvacLine(bool french) {
    // The French literal is split after \xE9 because a hex escape takes in every hex digit that
    // follows, and the next letter is an "e". Joined up, it would be read as a different, too
    // large code.
    return french ? "** VAPA est la \"Valeur Actuelle des prix Amass\xE9" "e\" des prime, avec la"
                  : "** PVAC is the \"Present Value Accumulated Cost\" of the premiums based";
}

const char* PickIndexLine(bool french, int line) {
    if (line == 0)
        return french ? "** indice: les indices Int\xE9r\xEAt-Ajust\xE9" "es qui refl\xE9tent le co\xFBt"
                      : "** index refers to the Interest Adjusted Payment Index which reflects";
    return french ? "moyen par mille avec un tarif d'int\xE9r\xEAt de 5%"
                  : "the average cost per thousand based upon an interest rate of 5%";
}

}  // namespace

// Settles the footer's font and whether the notes stand beside the legend, before Grid asks
// FooterLines for the room to keep free. It needs x0_ and x1_ and leaves the canvas as it is.
void PickPrintout::PlanFooter() {
    footFont_ = ElementFont(style_.foot);
    const bool french = settings_.french;
    // The legend lines the grid may call for: the asterisk's, and the
    // explanation of the summary rows the options show.
    PickFooterTexts texts;
    const std::string legendWord = "Legend: ";
    // Indents are kept as texts, not pixels, so that they can be measured again at each size
    // tried. They must match the offsets Footer uses, or the width planned here is not the width
    // printed.
    texts.legend.push_back({{legendWord, "*"}, Util::GetPrintString(french, PS_INDICATES)});
    if (options_.show5Summary.On()) {
        if (options_.ShowPVAccum()) {
            texts.legend.push_back({{legendWord}, PickPvacLine(french)});
            texts.legend.push_back({{legendWord, "** "}, PickPvacRate(options_.interestRate, options_.taxRate, french)});
        } else {
            texts.legend.push_back({{legendWord}, PickIndexLine(french, 0)});
            texts.legend.push_back({{legendWord, "** "}, PickIndexLine(french, 1)});
        }
    }
    texts.note1 = Util::GetPrintString(french, PS_EFFORT1);
    texts.note2 = Util::GetPrintString(french, PS_EFFORT2);
    const double room = x1_ - x0_;
    // Takes the font as an argument, since the footer's font is not on the canvas yet.
    auto measure = [this](const QFont& font, const std::string& text) {
        return printer_.Measurer().Cp1252Width(PrintFont(font), text);
    };
    auto widths = [&](const QFont& font, double& legend, double& notes) {
        legend = 0;
        for (const PickFooterTexts::Line& line : texts.legend) {
            double end = measure(font, line.text);
            for (const std::string& indent : line.indent) end += measure(font, indent);
            legend = std::max(legend, end);
        }
        notes = std::max(measure(font, texts.note1), measure(font, texts.note2));
    };
    double legend = 0, notes = 0;
    widths(footFont_, legend, notes);
    // A legend of 1300 pixels, a gap of 40 and notes of 900 make 2240 and fit side by side in
    // 2400. In portrait the notes go below, whatever the widths.
    notesBeside_ = !style_.printer.portrait && legend + measure(footFont_, "    ") + notes <= room;
    if (notesBeside_ || ToFile()) return;
    // One below the other, only the wider of the two has to fit, so the font shrinks until it does
    // or has come down to 1 point.
    while (std::max(legend, notes) > room && footFont_.pointSizeF() > 1) {
        footFont_.setPointSizeF(footFont_.pointSizeF() - 1);
        widths(footFont_, legend, notes);
    }
}

// Prints one page of the grid: picks a font size from the height, corrects it for the width, then
// draws row by row and adds the lines that span all rows. Returns the lower edge of the last row.
int PickPrintout::Grid(int y, const PickPlannedPage& page) {
    QPainter& canvas = printer_.GetCanvas();
    const PickPrintLayout& layout = style_.printer;
    const int top = printer_.StartingTop();
    const double line = LineHeight();
    // One line more than the footer needs, as a gap, counted in the heading font that is still on
    // the canvas.
    const int footerRoom = static_cast<int>(std::lround((FooterLines() + 1) * line));
    const int bottomLimit = printer_.PixelPrintHeight() + top - footerRoom;
    const int years = printOptions_.GetYearsToPrint();
    // Printing fewer years than a page holds lowers the count, so 10 years at 20 a page are sized
    // as a page of 10 and get larger rows.
    const int perPage = std::max(1, std::min(layout.yearsPerPage, years));
    const PickRowCounting counting = PickRowCounting::From(options_);
    // The rows of a full page set the font size, also on a shorter last page, so that all pages of
    // a run look alike.
    const int full = PickRowsForYears(perPage, 0, counting);
    const int gridTop = y;

    fontPixels_ = 0;
    if (layout.variableFontSize) {
        QFont font = canvas.font();
        // A first guess: 1450 pixels for 29 rows give 50, less the 2 pixels left between rows, so
        // 48. The loop below then lowers it by the font's real height, with one row to spare.
        int h = std::max(1, (bottomLimit - gridTop) / std::max(full, 1) - 2);
        font.setPixelSize(h);
        while (h > 1 && (full + 1) * printer_.Measurer().Height(PrintFont(font)) > bottomLimit - gridTop) {
            font.setPixelSize(--h);
        }
        canvas.setFont(font);
        fontPixels_ = h;
    }

    const int m = page.place;
    const int last = std::min(perPage * m, years);
    // The third page of 45 years at 20 a page covers years 41 to 45: 5 years, one accumulation
    // row, one summary row and the heading make 8 rows.
    const int rows = PickRowsForYears(last, perPage * (m - 1), counting);
    // Happens when the page's place lies beyond the years to print. It has to stop here, because
    // the row height below divides by this number.
    if (rows <= 0) {
        ExceptionError error(PickNoRowsMessage(settings_.supportPhone).c_str());
        error.AddContext = 0;
        throw error;
    }
    const double textHeight = printer_.Measurer().Height(PrintFont(canvas.font()));
    const int fixed = options_.ShowWaiver() ? 2 : 1;
    // The heading row, and the waiver row if shown, are repeated on each page and must not be
    // counted twice. With 29 rows on a full page and 1 fixed, the second page goes on at grid row
    // 1 + 28 = 29.
    const int firstData = fixed + (m - 1) * (full - fixed);
    std::vector<int> gridRows;
    for (int i = 0; i < rows; ++i) gridRows.push_back(i < fixed ? i : firstData + (i - fixed));
    if (!ToFile()) fontPixels_ = FitFiguresToColumns(gridRows, static_cast<int>(std::lround(textHeight)));
    // The setting's extra space is shared out over the rows: 58 pixels over 29 rows make each 2
    // higher.
    const int rowHeight = static_cast<int>(
        std::lround(textHeight + printer_.MeasureUnitsToPixelsV(settings_.removeSpaceAboveFooter) / double(rows)));
    const int columns = settings_.columns;
    // The year column counts as well, hence one unit more than there are products.
    const int right = x0_ + (columns + 1) * unit_;
    const int lineEnd = layout.leftJustified ? right : x1_;
    const bool horizontal = layout.horizontalGrid || layout.horizontalGridAll;
    std::set<int> verticals;
    int bottom = gridTop;
    const bool toFile = ToFile();
    for (int i = 0; i < rows; ++i) {
        const int gridRow = gridRows[static_cast<size_t>(i)];
        std::string first;
        for (int j = 0; j <= columns; ++j) {
            const PickCell cell = grid_.Cell(j, gridRow);
            const QRect rect(x0_ + j * unit_, y, unit_, rowHeight);
            if (toFile) {
                // Each cell right-aligned in a field of 13 characters; a text
                // that fills its field is still kept apart from the one before.
                const int blanks = 13 - static_cast<int>(cell.text.size());
                // A text of 6 characters gets 7 blanks before it. At 13 or more the count is 0,
                // and PadTo adds the one blank that separates it from its neighbour.
                PadTo(textColumn_ + std::max(blanks, 0));
                FileText(cell.text);
            } else if (hooks_.paintCell) {
                hooks_.paintCell(canvas, rect, cell, j == 0, fontPixels_);
            }
            if (j == 0) first = Trimmed(cell.text);
            if (cell.kind == PickCellKind::Premium && !cell.text.empty() && cell.text.back() == '*')
                legend_.asterisk = true;
            // The option is the same for every cell, so a page sets one of the two marks and never
            // both; FooterLines counts on that with its two lines.
            if (cell.kind == PickCellKind::SummaryLabel) (options_.ShowPVAccum() ? legend_.pvac : legend_.index) = true;
            if (cell.text.find("Policy ") != std::string::npos || cell.text.find("Guar.") != std::string::npos ||
                cell.text.find("Year") != std::string::npos) {
                // Neighbouring heading cells share an edge; the set keeps each x once, so no line
                // is drawn twice.
                verticals.insert(rect.left());
                verticals.insert(rect.left() + unit_);
            }
            bottom = std::max(bottom, y + rowHeight);
        }
        EndTextLine();
        if (horizontal) {
            // Year lines are left out of the text file; a heading's line ends a text line there.
            const int year = PickYearOf(first);
            // Without the option for all lines, only years 5, 10, 15 and so on are underlined. A
            // cell that is no plain year gives -1 and fails the first test.
            const bool yearLine = !toFile && year > 0 && (layout.horizontalGridAll || year % 5 == 0);
            if (PickLinedHeading(first) || yearLine) canvas.drawLine(x0_, y + rowHeight, lineEnd, y + rowHeight);
            if (PickLinedHeading(first)) EndTextLine();
        }
        // The 2 pixels leave room for the horizontal line, which is drawn just under the row.
        y += rowHeight + 2;
    }
    // These lines need the final bottom and so wait until all rows are done. The right edge is
    // skipped, as the two options below close it.
    if (layout.verticalGrid)
        for (int x : verticals)
            if (x != 0 && x != right) canvas.drawLine(x, gridTop, x, bottom);
    if (layout.leftJustified) canvas.drawLine(right, gridTop, right, bottom);
    if (layout.outsideEdge) canvas.drawRect(QRect(QPoint(x0_, gridTop), QPoint(right, bottom)));
    return bottom;
}

// Returns the pixel size at which the widest figure fits its column, or fontPixels_ unchanged when
// there is no hook to measure with, no column width, or nothing too wide. The canvas font alone
// does not tell, as the hook decides how each cell is set.
int PickPrintout::FitFiguresToColumns(const std::vector<int>& gridRows, int textHeight) {
    if (!hooks_.cellWidth || unit_ <= 0) return fontPixels_;
    QPainter& canvas = printer_.GetCanvas();
    // Column headings may lose their right end; figures and the year
    // column's labels must print whole.
    const auto widest = [&](int pixels) {
        int width = 0;
        for (int row : gridRows)
            for (int j = 0; j <= settings_.columns; ++j) {
                const PickCell cell = grid_.Cell(j, row);
                if (cell.kind == PickCellKind::ColumnHeading || cell.kind == PickCellKind::Waiver) continue;
                width = std::max(width, hooks_.cellWidth(canvas, cell, j == 0, pixels));
            }
        return width;
    };
    int needed = widest(fontPixels_);
    if (needed <= unit_) return fontPixels_;
    // With a fixed font size fontPixels_ is 0, so the text's height is the starting point, and a
    // result above 0 then replaces the fixed size.
    int pixels = fontPixels_ > 0 ? fontPixels_ : std::max(textHeight, 2);
    // Text narrows about in step with its height; the last steps are measured.
    const int start = pixels;
    // From 48 pixels with 400 needed and 300 there, the guess is 48 * 300 / 400 = 36. The loops
    // below go down while it is too wide, then up again while one pixel more still fits, staying
    // under the starting size.
    pixels = std::max(1, std::min(start - 1, start * unit_ / std::max(needed, 1)));
    while (pixels > 1 && widest(pixels) > unit_) --pixels;
    while (pixels + 1 < start && widest(pixels + 1) <= unit_) ++pixels;
    return pixels;
}

// Prints the legend lines this page calls for and then the two notes, in the arrangement
// PlanFooter chose.
void PickPrintout::Footer() {
    UseFont(style_.foot);
    // UseFont gives the pen its colour; the font it sets is replaced by the one PlanFooter may
    // have narrowed.
    printer_.GetCanvas().setFont(footFont_);
    const int line = static_cast<int>(std::lround(LineHeight()));
    // Counted up from the bottom margin by the same FooterLines that Grid kept free, so the footer
    // starts below the last row whatever the legend holds.
    const int first = printer_.PixelPrintHeight() + printer_.StartingTop() - FooterLines() * line;
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    int y = first;
    const bool french = settings_.french;
    const std::string legendWord = "Legend: ";
    const int textX = x0_ + px(Width(legendWord));
    // The text line is not ended here: the first explanation follows on the same line, in the file
    // as on paper.
    if (legend_.asterisk || legend_.pvac || legend_.index) Text(x0_, y, "Legend:");
    if (legend_.asterisk) {
        Text(textX + px(Width("*")), y, Util::GetPrintString(french, PS_INDICATES));
        y += line;
        EndTextLine();
    }
    // Moves y and the text line on by two, so whatever is printed next starts below the
    // explanation.
    const auto explanation = [&](const std::string& first, const std::string& second) {
        Text(textX, y, first);
        y += line;
        EndTextLine();
        Text(textX + px(Width("** ")), y, second);
        y += line;
        EndTextLine();
    };
    if (legend_.pvac) explanation(PickPvacLine(french), PickPvacRate(options_.interestRate, options_.taxRate, french));
    if (legend_.index) explanation(PickIndexLine(french, 0), PickIndexLine(french, 1));
    const std::string effort1 = Util::GetPrintString(french, PS_EFFORT1),
                      effort2 = Util::GetPrintString(french, PS_EFFORT2);
    if (ToFile()) {
        // Beside the legend on paper; below it, line by line, in the file.
        if (textColumn_ > 0) EndTextLine();
        Text(x0_, y, effort1);
        EndTextLine();
        Text(x0_, y, effort2);
        EndTextLine();
    } else if (notesBeside_) {
        // Right-aligned by the longer note, so that both end inside the margin.
        const int x = x1_ - px(std::max(Width(effort1), Width(effort2)));
        // Starts at the footer's first line, not at y, which the legend has already moved down.
        Text(x, first, effort1);
        Text(x, first + line, effort2);
    } else {
        // Follows the last legend line really printed, so the notes move up when the page has
        // fewer marks than were allowed for.
        Text(x0_, y, effort1);
        Text(x0_, y + line, effort2);
    }
}
