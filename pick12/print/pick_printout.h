#pragma once
// The Pick 12 comparison printed as a proposal: every planned page recorded
// into the page recorder. Grid pages carry the heading, the product list,
// the grid (each cell drawn by the window's own cell painter, so the paper
// shows what the screen computes) and the legend; the summary of policies
// and the PVAC explanation are laid out through the text layer.

#include <QFont>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/quote_records.h"
#include "pick12/core/pick_grid.h"
#include "pick12/core/pick_style_data.h"
#include "pick12/print/pick_page_plan.h"

class PickDisplayOptions;
class PickGridModel;
class PickPrintOptions;
class Pick12Store;
class QPainter;
class TPagePrinter;
class TPrintText;

// One row of the window's product list.
struct PickPrintProduct {
    std::string company, product, rateClass, code;
};

// What the pages show of the window and the frame, as plain values.
struct PickPrintoutSettings {
    TPick5Header header{};
    std::string agency;
    std::string printDate;
    // The printouts are in French.
    bool french = false;
    // The agent's state licence line; empty when not printed.
    std::string licenceLine;
    // The client combo's index selected in the window (pages of the view selected).
    int clientView = 0;
    // The window's caption.
    std::string caption = "Pick ## Policy Analysis";
    // The client's state or province.
    std::string stateText;
    // The sex and class text of the single-client heading.
    std::string malePref;
    std::string client1Name, client1Info, client2Name, client2Info;
    std::vector<PickPrintProduct> products;
    // Comparison columns (grid columns less the year column).
    int columns = 0;
    std::string supportPhone;
    // Margins dialog values in measure units: the logo's room either side
    // of the heading, and the space taken from above the footer.
    double logoLeft = 0, logoRight = 0, removeSpaceAboveFooter = 0;
};

// Which legend lines the grid page needs: a projected premium, a PVAC row,
// an index row drawn.
struct PickLegendFlags {
    bool asterisk = false;
    bool pvac = false;
    bool index = false;
};

class PickPrintout {
public:
    struct Hooks {
        // Lays the printout's grid out for the client view (the client
        // combo's index); its view alone without.
        std::function<void(int clientView)> selectView;
        // The values of a client view: heading, product list and names follow
        // the view on its pages.
        std::function<PickPrintoutSettings(int clientView)> settings;
        // Current or guaranteed premiums in the printout's grid; the grid's
        // own switch without.
        std::function<void(bool guaranteed)> setGuaranteed;
        // Draws one grid cell; fontPixels above 0 sizes the grid's fonts.
        std::function<void(QPainter&, const QRect&, const PickCell&, bool yearColumn, int fontPixels)> paintCell;
        // The width one grid cell needs to show its text whole at fontPixels
        // (0: the style's sizes); the page's fonts narrow until the figures fit.
        std::function<int(QPainter&, const PickCell&, bool yearColumn, int fontPixels)> cellWidth;
        // Adds the rating guide (true) or the disclosure at the cursor.
        std::function<void(bool guide)> guideOrDisclosure;
    };

    PickPrintout(TPagePrinter& printer, Pick12Store& store, PickGridModel& grid, const PickDisplayOptions& options,
                 const PickPrintOptions& printOptions, const PickStyleData& style, PickPrintoutSettings settings,
                 Hooks hooks);

    // Records the document: the planned pages, then the guide and the
    // disclosure when asked. A failing page still ends the document.
    void Record(const PickPagePlan& plan, bool bestGuidePage, bool disclosurePage);
    // One page at the recorder's current page.
    void Preview(int p, const PickPagePlan& plan);

    // The element's font and colour, as the printout draws them.
    static QFont ElementFont(const PickElementStyle& element);
    static QColor ElementColour(PickColour colour);

private:
    int PageHeading(int p, const PickPagePlan& plan, int clientView);
    void GridPage(int p, const PickPagePlan& plan, const PickPlannedPage& page);
    int ProductList(int y);
    int Grid(int y, const PickPlannedPage& page);
    // The font height at which every figure and year-column label of the
    // page's rows fits its column; fontPixels_ when they fit already.
    int FitFiguresToColumns(const std::vector<int>& gridRows, int textHeight);
    // Lines kept free for the legend and the footer below the grid.
    int FooterLines() const;
    // Fits the footer to the page's width before the grid takes its room:
    // the notes beside the legend in landscape when both fit there, else
    // below it; the footer's font narrowed until its longest line fits.
    void PlanFooter();
    void Footer();
    void SummaryPage(int p, const PickPagePlan& plan, int clientView, int firstItem, int top);
    void PvacPage(int p, const PickPagePlan& plan, int clientView);

    struct ProductLines {
        std::string title, description, renewal, premium, modal;
        std::string rating1, rating2;
    };
    ProductLines DescribeProductLine(int client, int item, int years);

    // Text at (x, top y) in the canvas font, and its width. In text-file mode
    // the text goes to the file in reading order instead, a blank between two
    // texts that would otherwise run together.
    void Text(int x, int y, const std::string& text);
    // Text whose right edge is x on paper and the given text column in the file.
    void TextRightAt(int x, int y, const std::string& text, int column);
    // Text-file mode: blanks up to the column (at least one after other text),
    // the text as it stands, and the end of a text line.
    bool ToFile() const;
    void PadTo(int column);
    void FileText(const std::string& text);
    void EndTextLine();
    double Width(const std::string& text);
    // The text cut to end in an ellipsis within room (canvas pixels); whole
    // when it fits, and always in a text file.
    std::string CutToWidth(const std::string& text, double room);
    double LineHeight();
    void UseFont(const PickElementStyle& element);

    TPagePrinter& printer_;
    Pick12Store& store_;
    PickGridModel& grid_;
    const PickDisplayOptions& options_;
    const PickPrintOptions& printOptions_;
    const PickStyleData& style_;
    PickPrintoutSettings settings_;
    Hooks hooks_;
    PickLegendFlags legend_;
    // Heading's column width and the body's edges, in canvas pixels.
    int unit_ = 0, x0_ = 0, x1_ = 0;
    int fontPixels_ = 0;
    // The footer as PlanFooter fitted it.
    QFont footFont_;
    bool notesBeside_ = false;
    // Characters written on the text file's current line.
    int textColumn_ = 0;
    bool textEndsInBlank_ = true;
};

// A print style's elements as they stand before a stored print style is
// read: Arial at the print sizes.
PickStyleData PickPrintStyleFallback();

// A rate with two decimals, as the legend and the PVAC page show it.
std::string PickFixed2(double value);

// The divide-by-zero text of a page without rows.
std::string PickNoRowsMessage(const std::string& supportPhone);
